/*
 * Gives the chat views small helpers for text, links and dates, and builds the maps from which
 * their bars are drawn. A tapped link is first classed as "route", "external" or "none", and
 * openLink then goes to the router, the artifact panel or the system opener by that class. A
 * settled approval's metadata passes through resolvedBar, which turns wire strings into enums,
 * looks up emoji and tone in a table, and takes the summary line and the ending of the entity rows
 * from the helpers in the unnamed namespace. Missing or mistyped metadata falls back to defaults,
 * so the view finds the same keys in every bar. The class holds no data of its own; the clipboard,
 * router, panel and clock it reaches belong to the application.
 */
#include "view_models/chat/chat_view_tools.h"
#include "view_models/chat/answer_images.h"
#include "utils/app_clock.h"

#include "core/app_router.h"
#include "models/chat_substrate_contract.h"
#include "models/json_variant.h"
#include "services/external_link_opener.h"
#include "state/app_scope.h"
#include "utils/debug_print.h"
#include "view_models/artifact_panel/document_links.h"
#include "view_models/chat/reasoning_box_state.h"
#include "models/markdown/markdown_blocks.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QUrl>
#include <QWindow>
#include <algorithm>

void ChatViewTools::copyText(const QString& text) const
{
    // Without a clipboard the call does nothing, and the caller is not told.
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool ChatViewTools::hasVisibleText(const QString& text)
{
    // An empty text gives false, since any_of finds nothing in an empty range; " \n\t" gives false
    // as well.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
}

void ChatViewTools::copyCode(const QString& code) const
{
    // A fence's code ends in the line break before the closing fence, and often blanks: the copy
    // leaves them out, keeping the indentation at the start.
    QString trimmed = code;
    // The emptiness test must come first, as back() may not be called on an empty string. "  x =
    // 1;\n\n" becomes "  x = 1;", and code made of blanks alone ends up empty.
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    copyText(trimmed);
}

QString ChatViewTools::linkAction(const QString& url)
{
    // The in-app test runs first, so a link that both tests accept counts as a route. openExternal
    // and openLink compare these exact words, so a renamed class must change there too.
    if (Markdown::isInAppLink(url))
        return QStringLiteral("route");
    return Markdown::isOpenableLink(url) ? QStringLiteral("external") : QStringLiteral("none");
}

bool ChatViewTools::openExternal(const QString& url) const
{
    // Views can call this method directly, so it classes the link itself instead of relying on
    // openLink having done so.
    if (linkAction(url) != QLatin1String("external"))
        return false;
    return ExternalLinkOpener::current().open(QUrl(url));
}

QString ChatViewTools::openLink(const QString& url) const
{
    // "none" matches neither branch below: nothing opens and the word goes back to the caller.
    const QString action = linkAction(url);
    if (action == QLatin1String("route")) {
        if (auto* router = AppRouter::current())
            router->push(url);
        else
            debugPrint(QStringLiteral("[MarkdownLink] in-app push failed for ") + url + QStringLiteral(": no router"));
    } else if (action == QLatin1String("external")) {
        // A document link opens in the artifact panel on a wide window.
        const QWindow* window = QGuiApplication::focusWindow();
        // No window has the focus while the application is in the background, so the first
        // top-level window lends its width. With no window at all the panel is passed over and the
        // link goes to the system.
        if (!window && !QGuiApplication::topLevelWindows().isEmpty())
            window = QGuiApplication::topLevelWindows().first();
        // The window test guards the width() call. Returning here keeps a document the panel took
        // from opening a second time through the system.
        if (window && DocumentLinks::tryOpenInArtifactPanel(AppScope::instance().artifactPanel(), url, window->width()))
            return QStringLiteral("panel");
        if (!openExternal(url))
            debugPrint(QStringLiteral("Could not launch URL: ") + url);
    }
    // This tells the link's class, not the outcome: "route" also comes back when there was no
    // router, and "external" when the opener refused.
    return action;
}

QString ChatViewTools::imageSource(const QString& url) { return AnswerImages::imageSource(url); }

// An empty or unreadable time gives an empty string. With the local zone two hours ahead of UTC,
// "2025-03-05T15:07:00Z" reads "5 Mar 2025 at 5:07 PM".
QString ChatViewTools::formatResolvedDate(const QString& iso)
{
    // A time with a zone marker is the service's UTC or offset time: shown in the user's local time.
    QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(iso, Qt::ISODate);
    if (!t.isValid())
        return {};
    // Qt reads a string without a zone marker as local time already, so this leaves such a time
    // unchanged.
    t = t.toLocalTime();
    // Fixed English names keep the line independent of the system's locale. month() runs from 1 to
    // 12, hence the minus one below; an invalid date, whose month is 0, has already returned.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int hour = t.time().hour();
    // Twelve-hour clock: hour 0 gives 12 (AM), 12 stays 12 (PM) and 15 gives 3.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1 %2 %3 at %4:%5 %6")
        .arg(t.date().day())
        .arg(QLatin1String(months[t.date().month() - 1]))
        .arg(t.date().year())
        .arg(h12)
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

namespace {
// The one-line account of the answer: a question card's choices, words and confirmation, or the
// note a strategy draft is being refined by.
QString resolvedSummary(const QVariantMap& metadata, std::optional<ChatPayloadKind> payloadKind,
                        std::optional<ChatInterruptResolutionKind> kind)
{
    const QVariant rawPayload = metadata.value(QStringLiteral("resolutionPayload"));
    // A batch decided item by item: how many went each way.
    if (!payloadKind && rawPayload.typeId() == QMetaType::QVariantMap) {
        // A payload without a "counts" map falls through to the next check, which returns an empty
        // summary.
        const QVariant counts = rawPayload.toMap().value(QStringLiteral("counts"));
        if (counts.typeId() == QMetaType::QVariantMap) {
            const QVariantMap c = counts.toMap();
            QStringList parts;
            auto add = [&](const char* key, const char* label) {
                const int n = c.value(QString::fromLatin1(key)).toInt();
                // A missing or non-numeric count reads as 0 and is left out. Counts of 3 approved,
                // 1 declined and 0 rework give "3 approved • 1 declined"; all zeros give an empty
                // line.
                if (n > 0)
                    parts << QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(label);
            };
            add("approved", "approved");
            add("declined", "declined");
            add("rework", "sent back for rework");
            add("other", "decided otherwise");
            return parts.join(QStringLiteral(" • "));
        }
    }
    // Past this point payloadKind holds a value, so the code below may dereference it.
    if (!payloadKind || rawPayload.typeId() != QMetaType::QVariantMap)
        return {};
    // An exception from the typed parsers below is not caught here; resolvedBar turns it into an
    // empty summary.
    const ordered_json payload = Json::fromVariant(rawPayload);
    if (*payloadKind == ChatPayloadKind::questionCardV1 && kind == ChatInterruptResolutionKind::answered) {
        const auto answer = QuestionCardResolutionPayload::fromJson(payload);
        QStringList parts;
        if (!answer.selectedValues.isEmpty()) {
            // The answer carries only the chosen values, so their labels are looked up in the
            // options of the card that was asked.
            QHash<QString, QString> labels;
            const QVariant card = metadata.value(QStringLiteral("payload"));
            if (card.typeId() == QMetaType::QVariantMap) {
                for (const QVariant& option : card.toMap().value(QStringLiteral("options")).toList()) {
                    const QVariantMap o = option.toMap();
                    if (o.contains(QStringLiteral("value")))
                        labels.insert(o.value(QStringLiteral("value")).toString(), o.value(QStringLiteral("label")).toString());
                }
            }
            QStringList chosen;
            // A value the card does not list is shown as it is: with "a" labelled "Weekly" and "b"
            // unknown, the choices read "Weekly • b".
            for (const QString& value : answer.selectedValues)
                chosen << labels.value(value, value);
            parts << chosen.join(QStringLiteral(" • "));
        }
        if (answer.freeText && !answer.freeText->trimmed().isEmpty())
            parts << QStringLiteral("\"") + answer.freeText->trimmed() + QStringLiteral("\"");
        // The flag has three states: unset adds nothing, while an explicit false adds "Declined".
        if (answer.confirmed)
            parts << (*answer.confirmed ? QStringLiteral("Confirmed") : QStringLiteral("Declined"));
        // A choice, a remark and a confirmation together read: Weekly — "Mondays only" —
        // Confirmed.
        return parts.join(QStringLiteral(" — "));
    }
    // Both draft versions share one resolution payload, and only a refining answer has a note to
    // show; their other resolutions give an empty summary.
    const bool strategy = *payloadKind == ChatPayloadKind::strategyDraftV1 || *payloadKind == ChatPayloadKind::strategyDraftV2;
    if (strategy && kind == ChatInterruptResolutionKind::refining) {
        const auto note = StrategyDraftResolutionPayload::fromJson(payload).refinementNote;
        if (note && !note->trimmed().isEmpty())
            return QStringLiteral("\"") + note->trimmed() + QStringLiteral("\"");
    }
    return {};
}

// How a row of what the answer created ends: a link to where it lives ("link", "route") or a
// status tag ("tag"). Empty for kinds that list nothing.
QVariantMap resolvedEntityEnding(ChatPayloadKind kind)
{
    auto link = [](const char* label, const char* route) {
        return QVariantMap{{QStringLiteral("link"), QString::fromUtf8(label)},
                           {QStringLiteral("route"), QString::fromUtf8(route)}};
    };
    auto tag = [](const char* label) { return QVariantMap{{QStringLiteral("tag"), QString::fromUtf8(label)}}; };
    // There is no default case, so a compiler with switch warnings on can point out a new kind
    // that was not handled. The return after the switch covers a value no case names.
    switch (kind) {
    case ChatPayloadKind::goalProposalV1: return link("Open in Goals", "/goals");
    case ChatPayloadKind::mandateProposalV1: return link("Open in Decisions", "/decisions");
    case ChatPayloadKind::inputStreamProposalV1: return link("Open in Sources", "/input-streams");
    case ChatPayloadKind::widgetProposalV1: return tag("Pinned");
    case ChatPayloadKind::subjectProposalV1: return tag("Watching");
    case ChatPayloadKind::playbookProposalV1: return link("Open in Playbooks", "/profile/playbooks");
    case ChatPayloadKind::subjectCreatePrerequisiteV1: return tag("Created");
    case ChatPayloadKind::sourceAdapterPrerequisiteV1:
    case ChatPayloadKind::connectionPrerequisiteV1: return tag("Connected");
    case ChatPayloadKind::routineProposalV1: return tag("Scheduled");
    case ChatPayloadKind::sequenceProposalV1: return tag("Set up");
    case ChatPayloadKind::projectProposalV1: return link("Open in Projects", "/projects");
    case ChatPayloadKind::questionCardV1:
    case ChatPayloadKind::strategyDraftV1:
    // resolvedBar reads the empty map as nothing to list: no spacer and no rows.
    case ChatPayloadKind::strategyDraftV2: return {};
    }
    return {};
}
}  // namespace

QVariantMap ChatViewTools::resolvedBar(const QVariantMap& metadata)
{
    // Emoji and tone per resolution kind, in the order of ChatInterruptResolutionKind.
    struct Look {
        const char* emoji;
        const char* tone;
    };
    // The enum's integer value is the index, so a kind added in the middle of the enum shifts
    // every look after it unless a row is added here at the same place.
    static const Look looks[] = {
        {"✅", "positive"}, {"⏭", "neutral"},       {"✅", "positive"}, {"❌", "negative"}, {"✏️", "neutral"},
        {"✅", "positive"}, {"✏️", "progress"}, {"⏰", "neutral"},  {"⏰", "neutral"},  {"🚫", "neutral"},
    };
    // The type is checked before reading, so a number or a map counts as no kind instead of being
    // converted to text.
    const QVariant rawKind = metadata.value(QStringLiteral("resolutionKind"));
    const auto kind = rawKind.typeId() == QMetaType::QString ? ChatInterruptResolutionKinds::fromWire(rawKind.toString())
                                                             : std::optional<ChatInterruptResolutionKind>();
    QVariantMap out{{QStringLiteral("emoji"), QStringLiteral("✅")},
                    {QStringLiteral("label"), QStringLiteral("Resolved")},
                    {QStringLiteral("tone"), QStringLiteral("neutral")}};
    // A kind beyond the table's end keeps all three defaults above, the label included.
    if (kind && int(*kind) < int(std::size(looks))) {
        out[QStringLiteral("emoji")] = QString::fromUtf8(looks[int(*kind)].emoji);
        out[QStringLiteral("label")] = ChatInterruptResolutionKinds::label(*kind);
        out[QStringLiteral("tone")] = QString::fromLatin1(looks[int(*kind)].tone);
    }
    const QVariant rawPayloadKind = metadata.value(QStringLiteral("payloadKind"));
    const auto payloadKind = rawPayloadKind.typeId() == QMetaType::QString ? ChatPayloadKinds::fromWire(rawPayloadKind.toString())
                                                                           : std::optional<ChatPayloadKind>();
    try {
        out[QStringLiteral("summary")] = resolvedSummary(metadata, payloadKind, kind);
    } catch (const std::exception&) {
        out[QStringLiteral("summary")] = QString();  // an answer of the wrong shape gives no summary
    }
    QVariantList rows;
    bool entitySpacer = false;
    if (payloadKind) {
        const QVariantList ids = metadata.value(QStringLiteral("resolvedEntityIds")).toList();
        const QVariantList names = metadata.value(QStringLiteral("resolvedEntityNames")).toList();
        const QVariantMap ending = resolvedEntityEnding(*payloadKind);
        // Ids alone are enough for the spacer: one id and no names give entitySpacer true with no
        // rows.
        if (!ending.isEmpty() && (!ids.isEmpty() || !names.isEmpty())) {
            entitySpacer = true;
            for (const QVariant& name : names) {
                if (name.typeId() != QMetaType::QString)
                    continue;
                // Each row starts as its own copy of the ending, so adding the name leaves the
                // shared one untouched.
                QVariantMap row = ending;
                row[QStringLiteral("name")] = name.toString();
                rows << row;
            }
        }
    }
    out[QStringLiteral("entitySpacer")] = entitySpacer;
    out[QStringLiteral("entityRows")] = rows;
    // The match is exact; a missing status reads as an empty string and gives false.
    out[QStringLiteral("expired")] = metadata.value(QStringLiteral("interruptStatus")).toString() == QLatin1String("EXPIRED");
    out[QStringLiteral("resolvedBy")] = metadata.value(QStringLiteral("resolvedBy")).toString();
    out[QStringLiteral("date")] = formatResolvedDate(metadata.value(QStringLiteral("resolvedAt")).toString());
    return out;
}

QString ChatViewTools::truncateTitle(const QString& title)
{
    // Length is counted in UTF-16 units. A title of 25 stays whole, while one of 26 becomes 28
    // long with the dots.
    return title.size() <= 25 ? title : title.left(25) + QStringLiteral("...");
}

QString ChatViewTools::formatCreatedDate(const QDateTime& time) { return formatCreatedDate(time, AppClock::now()); }

QString ChatViewTools::formatCreatedDate(const QDateTime& time, const QDateTime& now)
{
    if (!time.isValid())
        return QStringLiteral("Unknown");
    const QDateTime local = time.toLocalTime();
    // Whole days toward zero as the wall clock reads them: across a change of clocks, three days
    // back at the same hour is 71 or 73 hours, and still three days.
    const QDateTime nowLocal = now.toLocalTime();
    const QDateTime wallThen(local.date(), local.time(), Qt::UTC), wallNow(nowLocal.date(), nowLocal.time(), Qt::UTC);
    // Days are full 24-hour spans, not calendar dates: 23:00 read at 01:00 the next night is two
    // hours, so 0 days. The division drops the remainder, so a time less than a day ahead is 0 as
    // well.
    const qint64 days = wallThen.msecsTo(wallNow) / (24LL * 3600 * 1000);
    // The hour is not padded but the minute is, on a 24-hour clock: "9:05", "18:30".
    const QString clock = QStringLiteral("%1:%2").arg(local.time().hour()).arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    if (days == 0)
        return QStringLiteral("Today at ") + clock;
    if (days == 1)
        return QStringLiteral("Yesterday at ") + clock;
    // A time in the future counts negative days and reads that way ("-3 days ago"): a clock
    // that ran ahead shows, instead of passing for a date a week or more back.
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    return QStringLiteral("%1/%2/%3").arg(local.date().day()).arg(local.date().month()).arg(local.date().year());
}

// Turns the view's loose map into the typed input; an absent key becomes an empty value or false,
// so a view may pass only what it has.
QVariantMap ChatViewTools::reasoningBox(const QVariantMap& input)
{
    ReasoningBoxInput in;
    in.reasoning = input.value(QStringLiteral("reasoning")).toString();
    in.steps = input.value(QStringLiteral("steps")).toList();
    in.sources = input.value(QStringLiteral("sources")).toList();
    in.statusMessage = input.value(QStringLiteral("statusMessage")).toString();
    in.durationLabel = input.value(QStringLiteral("durationLabel")).toString();
    in.isStreaming = input.value(QStringLiteral("isStreaming")).toBool();
    in.hasContent = input.value(QStringLiteral("hasContent")).toBool();
    in.expanded = input.value(QStringLiteral("expanded")).toBool();
    return ReasoningBoxState::derive(in);
}

bool ChatViewTools::isContentItem(const QVariantMap& metadata)
{
    // Having one of these keys is enough, whatever its value, even a null one.
    static const char* const keys[] = {"mandateId", "matchedMandateIds", "relevanceScore", "smartBrevitySummary",
                                       "tweet",     "newsItem",          "video"};
    for (const char* key : keys)
        if (metadata.contains(QLatin1String(key)))
            return true;
    return false;
}
