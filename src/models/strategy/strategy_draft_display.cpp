/*
 * Turns strategy drafts into the plain values the cards show and keeps no state, so each call
 * rereads the draft it is given. For version 1, accounts, topics and reasoning are collected
 * across subjects and decisions, and actions and routines become one numbered list of bullets,
 * with action titles cut by summary(). For version 2, typed lock-in texts win over the proposal's,
 * and the entities are sorted into titled groups. Both collectors read identifiers through
 * coerceList, since an identifier may hold one text or a list.
 */
#include "models/strategy/strategy_draft_display.h"

#include <algorithm>

namespace StrategyDraftDisplay {

QStringList coerceList(const ordered_json* value)
{
    QStringList out;
    if (!value)
        return out;
    if (value->is_array()) {
        for (const auto& e : *value)
            if (e.is_string())
                if (const QString t = Json::qstr(e.get_ref<const std::string&>()).trimmed(); !t.isEmpty())
                    out << t;
    } else if (value->is_string()) {
        if (const QString t = Json::qstr(value->get_ref<const std::string&>()).trimmed(); !t.isEmpty())
            out << t;
    }
    return out;
}

QList<Account> allAccounts(const StrategyDraftPayloadV1& draft)
{
    QList<Account> out;
    for (const auto& s : draft.subjects) {
        if (!s.identifiers)
            continue;
        // The order is subject first, then this platform list. A handle named by two subjects
        // appears twice, unlike a topic in allTopics.
        for (const char* platform : {"twitter", "linkedin", "youtube", "website"})
            for (const auto& handle : coerceList(Json::field(*s.identifiers, platform)))
                out << Account{handle, QString::fromLatin1(platform)};
    }
    return out;
}

QStringList allTopics(const StrategyDraftPayloadV1& draft)
{
    QStringList out;
    // Keeps the first occurrence and its place. The comparison is case-sensitive, so "AI" and "ai"
    // both stay.
    auto add = [&out](const QString& t) {
        if (!t.isEmpty() && !out.contains(t))
            out << t;
    };
    for (const auto& s : draft.subjects)
        if (s.identifiers)
            for (const auto& k : coerceList(Json::field(*s.identifiers, "keywords")))
                add(k);
    for (const auto& d : draft.decisions) {
        if (!d.boundTo)
            continue;
        for (const auto& entry : *d.boundTo) {
            // Splits at the first colon only: "keyword: a:b" gives the topic "a:b". The test for a
            // negative index has to come first, because left(-1) returns the whole string and a
            // bare "keyword" would then pass as a topic.
            const int colon = entry.indexOf(QLatin1Char(':'));
            if (colon < 0 || entry.left(colon) != QLatin1String("keyword"))
                continue;
            add(entry.mid(colon + 1).trimmed());
        }
    }
    return out;
}

namespace {
template <typename List>
std::optional<QString> firstReasoning(const List& list)
{
    for (const auto& item : list)
        if (item.reasoning && !item.reasoning->trimmed().isEmpty())
            return item.reasoning->trimmed();
    return std::nullopt;
}
}  // namespace

std::optional<QString> accountsReasoning(const StrategyDraftPayloadV1& draft) { return firstReasoning(draft.subjects); }
std::optional<QString> topicsReasoning(const StrategyDraftPayloadV1& draft) { return firstReasoning(draft.decisions); }

qint64 minCadenceMinutes(const StrategyDraftPayloadV1& draft)
{
    // 0 means "none yet" here as well as "no cadence" in the result, hence the best == 0 test:
    // without it no positive value would ever be below the start. Cadences of 0, 240 and 60 give
    // 60.
    qint64 best = 0;
    for (const auto& d : draft.decisions)
        if (d.cadence.clampedMinutes > 0 && (best == 0 || d.cadence.clampedMinutes < best))
            best = d.cadence.clampedMinutes;
    return best;
}

QString cadencePhrase(qint64 m)
{
    // Bounds are inclusive and tested in rising order, so 60 reads as "every hour", 61 as "every
    // few hours" and 1441 as "every week".
    if (m <= 5)
        return QStringLiteral("in near real-time");
    if (m <= 60)
        return QStringLiteral("every hour");
    if (m <= 240)
        return QStringLiteral("every few hours");
    if (m <= 1440)
        return QStringLiteral("every day");
    if (m <= 10080)
        return QStringLiteral("every week");
    return QStringLiteral("occasionally");
}

QString cadenceObject(bool hasAccounts, bool hasTopics)
{
    if (hasAccounts && hasTopics)
        return QStringLiteral("these accounts and topics");
    if (hasAccounts)
        return QStringLiteral("these accounts");
    if (hasTopics)
        return QStringLiteral("these topics");
    return QStringLiteral("these for you");
}

QString summary(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return t;
    // Each delimiter is tried at its first occurrence only, the sentence end before the dash: with
    // ". " at 120 and " — " at 40 the cut falls at 40. Position 0 is refused because it would
    // leave an empty title. The delimiter is dropped, so "Reply to mentions. Log them" gives
    // "Reply to mentions".
    for (const QString& delimiter : {QStringLiteral(". "), QStringLiteral(" — ")}) {
        const int at = t.indexOf(delimiter);
        if (at >= 1 && at <= 90)
            return t.left(at).trimmed();
    }
    // A comma needs at least 36 characters before it, so a short opening such as "Every morning, "
    // does not become the whole title. This runs before the length test, so even a text that would
    // fit is cut at such a comma.
    if (const int at = t.indexOf(QStringLiteral(", ")); at >= 36 && at <= 90)
        return t.left(at).trimmed();
    if (t.size() <= 90)
        return t;
    return t.left(87).trimmed() + QStringLiteral("…");
}

QList<Bullet> bullets(const StrategyDraftPayloadV1& draft)
{
    QList<Bullet> out;
    // Numbering runs on from actions into routines: three actions take 0 to 2 and the first
    // routine takes 3.
    int index = 0;
    for (const auto& d : draft.decisions)
        for (const auto& a : d.actions) {
            const QString body = a.prose.trimmed();
            const QString title = summary(body);
            // A title equal to the body means nothing was cut, so there is nothing to expand.
            out << Bullet{index++, title, body, std::nullopt, body != title};
        }
    for (const auto& r : draft.routines) {
        const QString description = r.description.trimmed();
        const QString cadence = r.cadence.trimmed();
        out << Bullet{index++, r.routineType, description.isEmpty() ? r.routineType : r.description,
                      cadence.isEmpty() ? std::nullopt : std::optional(cadence),
                      !description.isEmpty() && description != r.routineType};
    }
    return out;
}

QString displayHandle(const QString& platform, const QString& handle)
{
    return platform == QLatin1String("twitter") || platform == QLatin1String("linkedin") ? QStringLiteral("@") + handle : handle;
}

QString platformColor(const QString& platform)
{
    if (platform == QLatin1String("linkedin"))
        return QStringLiteral("#0A66C2");
    if (platform == QLatin1String("twitter") || platform == QLatin1String("x"))
        return QStringLiteral("#0F1419");
    if (platform == QLatin1String("youtube"))
        return QStringLiteral("#CC0000");
    if (platform == QLatin1String("facebook"))
        return QStringLiteral("#1877F2");
    if (platform == QLatin1String("instagram"))
        return QStringLiteral("#C13584");
    if (platform == QLatin1String("reddit"))
        return QStringLiteral("#FF4500");
    return {};
}

QString heroTitle(const StrategyDraftPayloadV1& draft)
{
    const QString t = draft.goalSummary.value_or(QString()).trimmed();
    return t.isEmpty() ? QStringLiteral("A plan I would put in motion") : t;
}

QString lockInName(const QString& typed, const StrategyDraftPayloadV2& draft)
{
    const QString t = typed.trimmed();
    // With both texts blank the result is empty; no further default steps in.
    return t.isEmpty() ? draft.proposedName.trimmed() : t;
}

QString lockInNarrative(const QString& typed, const StrategyDraftPayloadV2& draft)
{
    const QString t = typed.trimmed();
    return t.isEmpty() ? draft.proposedNarrative.trimmed() : t;
}

QList<EntityGroup> entityGroups(const StrategyDraftPayloadV2& draft)
{
    QList<EntityGroup> out;
    // Appends straight to out, so the order of the steps below is the order of the groups. An
    // empty list adds no group, so no title stands without entries.
    auto named = [&out](const QString& title, const QList<CommittedEntityRef>& list) {
        if (list.isEmpty())
            return;
        EntityGroup g{title, {}};
        for (const auto& e : list)
            g.entries << qMakePair(e.name, std::optional<QString>());
        out << g;
    };
    named(QStringLiteral("Who and what I watch"), draft.subjects);
    named(QStringLiteral("Rules I follow"), draft.decisions);
    if (!draft.routines.isEmpty()) {
        EntityGroup g{QStringLiteral("Scheduled check-ins"), {}};
        for (const auto& r : draft.routines) {
            const QString cadence = r.cadenceLabel.trimmed();
            g.entries << qMakePair(r.name, cadence.isEmpty() ? std::nullopt : std::optional(cadence));
        }
        out << g;
    }
    named(QStringLiteral("Playbooks I follow"), draft.playbooks);
    if (!draft.streams.isEmpty()) {
        EntityGroup g{QStringLiteral("Where I check"), {}};
        for (const auto& s : draft.streams)
            g.entries << qMakePair(s.label, std::optional<QString>());
        out << g;
    }
    return out;
}

QString ribbonCaption(const QString& brandId)
{
    // Just one id is tested; any other, an empty one included, gets the second name.
    return (brandId == QLatin1String("quorvel") ? QStringLiteral("Quorvel") : QStringLiteral("Mendara")) +
           QStringLiteral(" · just now");
}

}  // namespace StrategyDraftDisplay
