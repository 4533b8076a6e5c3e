/*
 * Turns report data into the words, tones and card maps that the report pages show. The functions
 * keep no state between calls and take the current time as an argument, so the same input gives
 * the same text. Subject and goal cards are built in layers: a slot becomes a strip row, the rows
 * become a fixed set of four, and the set goes into a card with its title and subtitle. The label
 * and tone functions each end in a general answer, so a value they don't know still gets one.
 */
#include "pages/reports/report_format.h"

#include "theme/strip_palette.h"

#include <QVariantList>
#include <cmath>

namespace ReportFormat {

namespace {
// Shared by the goals and subjects faces, so a change of wording shows on both.
const QString kEmptyPeriodic = QStringLiteral(
    "I'll have your first reports here every Monday morning. The Sunday cron sweeps your goals and Subjects then.");

// Only exactly 1 is singular, so zero reads "0 Subjects".
QString pluralS(qint64 n) { return n == 1 ? QString() : QStringLiteral("s"); }

// A missing slot keeps its row but shows a dash, dimmed, with no chevron and an empty report id,
// so there is nothing to open. "active" and "chevron" agree here and are still separate keys,
// because the archive row sets them apart.
QVariantMap stripRow(const QString& label, const std::optional<ReportSlot>& slot)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("summary"), slot ? slot->summary : QStringLiteral("\u2014")},
            {QStringLiteral("active"), slot.has_value()},
            {QStringLiteral("chevron"), slot.has_value()},
            {QStringLiteral("reportId"), slot ? slot->id : QString()}};
}

// The colour is picked by id rather than by title, so renaming a subject or goal doesn't recolour
// its card.
QVariantMap reportCard(const QString& id, const QString& title, const QString& subtitle, QVariantList strips)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("color"), stripColorFor(id)},
            {QStringLiteral("strips"), strips}};
}
}  // namespace

// The texts are filled in by position, so each block must follow the field order of FaceTexts. The
// fourth value is empty for goals and subjects and set for mentions and social media.
FaceTexts faceOf(const QString& kind)
{
    if (kind == u"goals")
        return {kind,
                QStringLiteral("Goals we are pursuing"),
                QStringLiteral("reports.by-goal"),
                {},
                kEmptyPeriodic,
                QStringLiteral("Daily, weekly and monthly memos I write you on every Goal you're driving. Each card shows the "
                               "latest snapshot per period, with the older archive folded behind it."),
                QStringLiteral("Monday morning \u2014 open the Hire 3 senior ICs goal, scan last week's synth, drill in if a "
                               "hire is at risk.")};
    if (kind == u"mentions")
        return {kind,
                QStringLiteral("Your digital Mentions"),
                QStringLiteral("reports.mentions"),
                QStringLiteral("mentions_dossier"),
                QStringLiteral("No mentions dossiers yet. Tap below to have me compile a fresh one. Anything I find about you "
                               "across news and social lands here."),
                QStringLiteral("Every place I find you mentioned across news and social, gathered into one dossier. Who talked "
                               "about you, on which platform, and how the sentiment ran."),
                QStringLiteral("Friday afternoon \u2014 pull up the latest dossier, see which outlets and handles talked about "
                               "you this week and how the tone ran.")};
    if (kind == u"socialMedia")
        return {kind,
                QStringLiteral("Your Social Media"),
                QStringLiteral("reports.social"),
                QStringLiteral("sm_audit"),
                QStringLiteral("No audits yet. I run one when you ask, what's working on your accounts, what's slipping, and how "
                               "you stack against your competitors."),
                QStringLiteral("Full audit of your social-media accounts \u2014 what's working, what's slipping, and how you "
                               "stack against the competitors I'm watching alongside you."),
                QStringLiteral("Start of the month \u2014 open the latest audit, see which accounts are pulling their weight and "
                               "which need attention against your competitors.")};
    // Any other kind lands here, and the result then says "subjects" rather than repeating the
    // kind that was asked for.
    return {
        QStringLiteral("subjects"),
        QStringLiteral("Subjects I'm Tracking"),
        QStringLiteral("reports.by-subject"),
        {},
        kEmptyPeriodic,
        QStringLiteral("Daily, weekly and monthly memos I write you on each Subject you operate. Yesterday's snapshot, last "
                       "week's read, last month's wrap. Scroll to dig in."),
        QStringLiteral("Monday morning \u2014 open Vijayawada Central, scan last week's read, drill in if anything shifted on "
                       "the ground.")};
}

QString humanCategory(const QString& category)
{
    // Built on the first call and kept. The lookup is in upper case, so "person" gives "Person"; a
    // category not listed comes back exactly as it was passed, in its own case.
    static const QMap<QString, QString> labels = {
        {QStringLiteral("PERSON"), QStringLiteral("Person")}, {QStringLiteral("ORGANIZATION"), QStringLiteral("Organization")},
        {QStringLiteral("REGION"), QStringLiteral("Region")}, {QStringLiteral("SELF"), QStringLiteral("You")},
        {QStringLiteral("EVENT"), QStringLiteral("Event")},   {QStringLiteral("PHENOMENON"), QStringLiteral("Phenomenon")},
        {QStringLiteral("TOPIC"), QStringLiteral("Topic")},
    };
    return labels.value(category.toUpper(), category);
}

QString subjectCountLabel(int count) { return QString::number(count) + QStringLiteral(" Subject") + pluralS(count); }

// The count is worded as "1 older report in the archive" or "4 older reports in the archive"; zero
// has a text of its own.
QString olderSummary(qint64 count)
{
    if (count == 0)
        return QStringLiteral("None yet");
    return QString::number(count) + QStringLiteral(" older report") + pluralS(count) + QStringLiteral(" in the archive");
}

QVariantList stripRowsOf(const std::optional<ReportSlot>& yesterday, const std::optional<ReportSlot>& lastWeek,
                         const std::optional<ReportSlot>& lastMonth, qint64 olderCount)
{
    // All four rows are present whatever is missing, so cards keep the same height and order.
    QVariantList rows{stripRow(QStringLiteral("Yesterday"), yesterday), stripRow(QStringLiteral("Last Week"), lastWeek),
                      stripRow(QStringLiteral("Last Month"), lastMonth)};
    // The archive has no report of its own to open: active (not dimmed) but never a chevron.
    rows << QVariantMap{{QStringLiteral("label"), QStringLiteral("Older reports")},
                        {QStringLiteral("summary"), olderSummary(olderCount)},
                        {QStringLiteral("active"), olderCount > 0},
                        {QStringLiteral("chevron"), false},
                        {QStringLiteral("reportId"), QString()}};
    return rows;
}

QVariantMap subjectCard(const SubjectReportRow& row)
{
    // An empty category gives an empty subtitle.
    return reportCard(row.subjectId, row.subjectName,
                      row.subjectCategory.isEmpty() ? QString() : humanCategory(row.subjectCategory),
                      stripRowsOf(row.yesterday, row.lastWeek, row.lastMonth, row.olderCount));
}

QVariantMap goalCard(const GoalReportRow& row)
{
    // The "on " is added only when there is a subject to name, so it never stands alone.
    return reportCard(row.goalId, row.goalName,
                      row.anchorSubjectName.isEmpty() ? QString() : QStringLiteral("on ") + row.anchorSubjectName,
                      stripRowsOf(row.yesterday, row.lastWeek, row.lastMonth, row.olderCount));
}

// The result holds positions in the given list, not copies of the rows, so it is valid only
// against that same list in the same order. Within a group the positions stay in list order.
RegionGrouping groupByRegion(const QList<SubjectReportRow>& subjects)
{
    RegionGrouping out;
    const QString other = QStringLiteral("Other");
    for (int i = 0; i < subjects.size(); ++i) {
        const auto& region = subjects[i].region;
        const auto state = region ? region->state : std::nullopt;
        const auto district = region ? region->district : std::nullopt;
        // Only a subject with neither part is listed plainly; with one part missing, the gap is
        // filled by "Other". For row 0 with state "North" and no district and row 1 without a
        // region, states["North"]["Other"] holds 0 and plain holds 1.
        if (!state && !district) {
            out.plain << i;
            continue;
        }
        // QMap orders its keys as plain strings, "Other" among them.
        out.states[state.value_or(other)][district.value_or(other)] << i;
    }
    return out;
}

QString timeAgo(const QDateTime& then, const QDateTime& now)
{
    // A time later than now gives a negative number and so falls under "just now" as well, which
    // covers clocks that differ a little.
    const qint64 seconds = then.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    // The divisions before this call drop the remainder, so ages are rounded down: 90 minutes is
    // "1 hour ago".
    auto ago = [](qint64 n, const char* unit) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) + pluralS(n) + QStringLiteral(" ago");
    };
    if (seconds < 3600)
        return ago(seconds / 60, "minute");
    if (seconds < 86400)
        return ago(seconds / 3600, "hour");
    // From here on whole days are counted, with a month taken as 30 days and a year as 365. So 29
    // days is 29 / 7 = "4 weeks ago", 30 days is "1 month ago" and 364 days is "12 months ago".
    const qint64 days = seconds / 86400;
    if (days < 7)
        return ago(days, "day");
    if (days < 30)
        return ago(days / 7, "week");
    if (days < 365)
        return ago(days / 30, "month");
    return ago(days / 365, "year");
}

QString daysToHorizonLabel(const GoalProgressItem& goal, const QDateTime& now)
{
    // A day count that came with the goal wins; the end date is used only when there is none. If
    // that is missing too or can't be parsed, the label is empty.
    std::optional<qint64> days = goal.daysToHorizon;
    if (!days && goal.horizonEnd) {
        // With 36 hours left this is 129600 / 86400 = 1, "1d to go". Less than a full day on
        // either side of the end gives 0 and so "today", and "overdue 1d" starts a full day after
        // it.
        if (const auto end = Json::parseDateTime(*goal.horizonEnd))
            days = now.secsTo(*end) / 86400;  // truncated toward zero
    }
    if (!days)
        return {};
    if (*days > 0)
        return QString::number(*days) + QStringLiteral("d to go");
    // The sign is turned round because the word already says it: -3 reads "overdue 3d".
    if (*days < 0)
        return QStringLiteral("overdue ") + QString::number(-*days) + QLatin1Char('d');
    return QStringLiteral("today");
}

QString formatNumber(double value)
{
    // Whole numbers lose their decimals: 12.0 gives "12" and 12.5 gives "12.50". The bound keeps
    // the cast well inside what qint64 can hold; larger values take the two-decimal form below.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 2);
}

// Joins what is known, so a missing part leaves no stray separator: "Visits", 40 and "a week" give
// "Visits  ·  Target: 40 a week". With nothing known the line is empty.
QString metricLine(const GoalProgressItem& goal)
{
    QStringList parts;
    if (!goal.metricName.isEmpty())
        parts << goal.metricName;
    if (goal.targetValue) {
        QString target = QStringLiteral("Target: ") + formatNumber(*goal.targetValue);
        const QString unit = goal.metricUnit.value_or(QString()).trimmed();
        if (!unit.isEmpty())
            target += QLatin1Char(' ') + unit;
        parts << target;
    } else if (const QString description = goal.targetDescription.value_or(QString()).trimmed(); !description.isEmpty()) {
        // Used only when there is no target number. The description stands as written, so the unit
        // is not added to it.
        parts << QStringLiteral("Target: ") + description;
    }
    return parts.join(QStringLiteral("  \u00B7  "));
}

// Case doesn't matter, but spaces are not trimmed here as they are in sentimentTone(). A status
// not listed is "neutral".
QString goalStatusTone(const QString& status)
{
    const QString s = status.toLower();
    if (s == u"on_pace" || s == u"achieved")
        return QStringLiteral("success");
    if (s == u"off_pace")
        return QStringLiteral("warning");
    if (s == u"active")
        return QStringLiteral("info");
    return QStringLiteral("neutral");
}

// Several words share a tone, and anything else, an empty text included, is "info" rather than the
// "neutral" the other tone functions fall back to.
QString sentimentTone(const QString& sentiment)
{
    const QString s = sentiment.trimmed().toLower();
    if (s == u"positive" || s == u"supportive")
        return QStringLiteral("success");
    if (s == u"negative" || s == u"critical" || s == u"hostile")
        return QStringLiteral("critical");
    if (s == u"mixed" || s == u"concerned")
        return QStringLiteral("warning");
    return QStringLiteral("info");
}

// A relationship not listed has an empty label, and relationshipTone() gives "neutral" for it. A
// new kind has to be added to both, or it gets a tone without a word or a word in the neutral
// tone.
QString relationshipLabel(const QString& relationship)
{
    const QString r = relationship.toUpper();
    if (r == u"RIVAL")
        return QStringLiteral("Rival");
    if (r == u"VENDOR")
        return QStringLiteral("Vendor");
    if (r == u"DEPENDENCY")
        return QStringLiteral("Dependency");
    return {};
}

QString relationshipTone(const QString& relationship)
{
    const QString r = relationship.toUpper();
    if (r == u"RIVAL")
        return QStringLiteral("warning");
    if (r == u"VENDOR" || r == u"DEPENDENCY")
        return QStringLiteral("info");
    return QStringLiteral("neutral");
}

QString whoElseLabel(WhoElseMovedFraming framing)
{
    switch (framing) {
    case WhoElseMovedFraming::whoElseMoved: return QStringLiteral("Who else moved");
    case WhoElseMovedFraming::whatYourDependenciesDid: return QStringLiteral("What your dependencies did");
    // Leaves the switch for the return below, so this framing and any unexpected value share one
    // label.
    case WhoElseMovedFraming::whoElseMattered: break;
    }
    return QStringLiteral("Who else mattered");
}

// Daily speaks of today while weekly and monthly look to the next period; any other period gets
// the general wording.
QString whatNextLabel(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::daily: return QStringLiteral("What I'd do today");
    case ReportPeriod::weekly: return QStringLiteral("What I'd do next week");
    case ReportPeriod::monthly: return QStringLiteral("What I'd do next month");
    default: break;
    }
    return QStringLiteral("What I'd do next period");
}

// Chip text and chip tone are chosen apart from the same value, here and in actionChipTone(). The
// two lists must stay in step, or a chip could say "Now" in a calm colour.
QString actionChipText(NextWeekActionTone tone)
{
    switch (tone) {
    case NextWeekActionTone::critical: return QStringLiteral("Now");
    case NextWeekActionTone::warning: return QStringLiteral("Soon");
    case NextWeekActionTone::info: return QStringLiteral("Plan");
    case NextWeekActionTone::success: return QStringLiteral("Lean in");
    default: break;
    }
    return QStringLiteral("Note");
}

QString actionChipTone(NextWeekActionTone tone)
{
    switch (tone) {
    case NextWeekActionTone::critical: return QStringLiteral("critical");
    case NextWeekActionTone::warning: return QStringLiteral("warning");
    case NextWeekActionTone::info: return QStringLiteral("info");
    case NextWeekActionTone::success: return QStringLiteral("success");
    default: break;
    }
    return QStringLiteral("neutral");
}

QString countersLine(const WhatMoved& moved)
{
    QStringList parts;
    // A missing count is treated as zero, and a zero is left out rather than written. So 1 and 3
    // give "1 pending action resolved  ·  3 tasks completed", 0 and 3 only the second part, and
    // two zeros an empty line.
    const qint64 resolved = moved.pendingActionsResolved.value_or(0);
    const qint64 completed = moved.tasksCompleted.value_or(0);
    if (resolved > 0)
        parts << QString::number(resolved) + QStringLiteral(" pending action") + pluralS(resolved) + QStringLiteral(" resolved");
    if (completed > 0)
        parts << QString::number(completed) + QStringLiteral(" task") + pluralS(completed) + QStringLiteral(" completed");
    return parts.join(QStringLiteral("  \u00B7  "));
}

}  // namespace ReportFormat
