/*
 * Turns one snapshot of a reasoning turn into the map of values a box needs to draw itself. The
 * derive method picks a form first, and the short forms return early with few keys; the full form
 * then fills a live half (timeline, chips) or a settled half (steps, bullets, source rows),
 * leaving the other half's lists empty. The loosely typed step and source maps are read through
 * small helpers that replace bad values with fallbacks. No state is kept between calls apart from
 * constant lookup lists.
 */
#include "view_models/chat/reasoning_box_state.h"

#include <QStringList>

namespace {
// A missing key or a value of another type, such as a number, gives an empty string instead of a
// converted one.
QString text(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}
}  // namespace

QString ReasoningBoxState::markOf(const QVariant& state)
{
    // A source without a string state counts as still running, whereas an unlisted string, even an
    // empty one, falls through to "done".
    if (state.typeId() != QMetaType::QString)
        return QStringLiteral("inFlight");
    static const QStringList inFlight{"fetching", "querying", "planning", "sending", "analyzing"};
    const QString s = state.toString();
    if (inFlight.contains(s))
        return QStringLiteral("inFlight");
    if (s == QLatin1String("failed"))
        return QStringLiteral("failed");
    return QStringLiteral("done");
}

QString ReasoningBoxState::iconOf(const QVariant& key)
{
    static const QStringList known{"thinking", "search",    "social", "profile", "team", "post",
                                   "calendar", "analytics", "task",   "contact", "news", "settings"};
    const QString k = key.typeId() == QMetaType::QString ? key.toString() : QString();
    return known.contains(k) ? k : QStringLiteral("settings");
}

QString ReasoningBoxState::sourcesHeader(const QVariantList& sources)
{
    const qsizetype n = sources.size();
    qsizetype done = 0;
    // Failed sources count as finished here, so one failure can't keep the header at "Working on".
    for (const auto& s : sources)
        if (markOf(s.toMap().value(QStringLiteral("state"))) != QLatin1String("inFlight"))
            ++done;
    const QString noun = n == 1 ? QStringLiteral(" source") : QStringLiteral(" sources");
    if (done == n)
        return QStringLiteral("Read ") + QString::number(n) + noun;
    // Each arg() fills every occurrence of the lowest marker left, so the total is passed once for
    // both places of %1: three sources, one of them fetching, give "Working on 3 sources (2/3)".
    return QStringLiteral("Working on %1%2 (%3/%1)").arg(n).arg(noun).arg(done);
}

QVariantMap ReasoningBoxState::derive(const ReasoningBoxInput& in)
{
    // The live phase ends as soon as content arrives, even while streaming goes on.
    const bool live = in.isStreaming && !in.hasContent;
    const bool hasDetail = !in.reasoning.isEmpty() || !in.steps.isEmpty() || !in.sources.isEmpty();
    const bool hasStatus = !in.statusMessage.isEmpty();
    QVariantMap out{{QStringLiteral("live"), live}};
    // In this form the map holds just "live" and "form", so a reader must check the form before
    // using other keys.
    if (!live && !hasDetail && in.durationLabel.isEmpty() && !hasStatus) {
        out[QStringLiteral("form")] = QStringLiteral("none");
        return out;
    }
    const QString settledLabel = in.durationLabel.isEmpty() ? QStringLiteral("Thought for a moment") : in.durationLabel;
    if (!hasDetail && hasStatus) {
        out[QStringLiteral("form")] = QStringLiteral("minimal");
        out[QStringLiteral("minimalText")] = live ? in.statusMessage : settledLabel;
        return out;
    }
    out[QStringLiteral("form")] = QStringLiteral("full");

    QString capsule;
    if (hasStatus) {
        capsule = in.statusMessage;
    } else if (live) {
        // A blank message on the last step falls back to "Thinking", so the capsule is not left
        // empty.
        const QString last = in.steps.isEmpty() ? QString() : text(in.steps.last().toMap(), "message").trimmed();
        capsule = last.isEmpty() ? QStringLiteral("Thinking") : last;
    } else {
        capsule = settledLabel;
    }
    out[QStringLiteral("capsuleText")] = capsule;
    // Five steps is the first count at which the live timeline hides one, so the limit here must
    // move together with the three-row cut below.
    out[QStringLiteral("expandable")] = live ? in.steps.size() > 4 : hasDetail;

    // The live timeline: the steps before the one the capsule names, the latest three unless
    // expanded, with the source chips below.
    const bool showSources = !in.sources.isEmpty();
    QVariantList timeline;
    if (live && (in.steps.size() >= 2 || showSources)) {
        const qsizetype earlier = std::max<qsizetype>(0, in.steps.size() - 1);
        // With six steps, earlier is 5 and first is 2, so steps 2, 3 and 4 are listed; up to four
        // earlier-free cases need no cut, as with four steps, where earlier is 3 and all three
        // show.
        const qsizetype first = in.expanded || earlier < 4 ? 0 : earlier - 3;
        for (qsizetype i = first; i < earlier; ++i) {
            const QVariantMap step = in.steps.at(i).toMap();
            timeline << QVariantMap{{QStringLiteral("index"), int(i)},
                                    {QStringLiteral("message"), text(step, "message")},
                                    {QStringLiteral("icon"), iconOf(step.value(QStringLiteral("icon")))},
                                    {QStringLiteral("connector"), i + 1 < earlier || showSources}};
        }
    }
    out[QStringLiteral("timeline")] = timeline;
    QVariantList chips;
    if (live)
        for (qsizetype i = 0; i < std::min<qsizetype>(in.sources.size(), maxChips); ++i) {
            const QVariantMap s = in.sources.at(i).toMap();
            chips << QVariantMap{{QStringLiteral("label"), text(s, "label")},
                                 {QStringLiteral("mark"), markOf(s.value(QStringLiteral("state")))}};
        }
    out[QStringLiteral("chips")] = chips;
    // Counts the sources beyond the chips made above, and stays 0 when they all fit.
    out[QStringLiteral("overflow")] = live ? int(std::max<qsizetype>(0, in.sources.size() - maxChips)) : 0;

    // After the turn, opened: every step, or the reasoning's lines as bullets, then the sources.
    QVariantList expandedSteps, bullets, rows;
    if (!live && hasDetail && in.expanded) {
        for (qsizetype i = 0; i < in.steps.size(); ++i) {
            const QVariantMap step = in.steps.at(i).toMap();
            const bool last = i + 1 == in.steps.size();
            expandedSteps << QVariantMap{
                {QStringLiteral("message"), text(step, "message")},
                {QStringLiteral("icon"), iconOf(step.value(QStringLiteral("icon")))},
                {QStringLiteral("connector"), !last || !in.reasoning.isEmpty() || !in.sources.isEmpty()}};
        }
        // The reasoning text is listed only when there are no steps; blank lines are dropped,
        // while the kept ones retain their indentation.
        if (in.steps.isEmpty())
            for (const QString& line : in.reasoning.split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty())
                    bullets << line;
        for (const auto& v : in.sources) {
            const QVariantMap s = v.toMap();
            const QString label = text(s, "label");
            rows << QVariantMap{{QStringLiteral("label"), label.isEmpty() ? QStringLiteral("progress") : label},
                                {QStringLiteral("title"), text(s, "title")},
                                {QStringLiteral("mark"), markOf(s.value(QStringLiteral("state")))}};
        }
    }
    out[QStringLiteral("expandedSteps")] = expandedSteps;
    out[QStringLiteral("bulletLines")] = bullets;
    out[QStringLiteral("sourceRows")] = rows;
    // An empty list is caught here because the helper would return "Read 0 sources" for it.
    out[QStringLiteral("sourcesHeader")] = in.sources.isEmpty() ? QString() : sourcesHeader(in.sources);
    return out;
}
