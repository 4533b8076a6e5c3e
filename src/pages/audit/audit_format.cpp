/*
 * Turns an audit's analysis JSON into the texts, maps and lists that the audit pages draw. Small
 * readers at the bottom answer a missing or wrongly typed value with empty text or null, and the
 * row and group builders above them turn lists into QVariant rows. overviewOf() and
 * userSectionsOf() combine these, the latter looking each section up under the user's id. Nothing
 * here keeps state: the readers' pointers lead into the report's own JSON, so they hold only while
 * the report does, and the results are copies.
 */
#include "pages/audit/audit_format.h"

#include <QLocale>
#include <cmath>

namespace {
const QString kAuditGreen = QStringLiteral("#0F7B0F");
const QString kAuditRed = QStringLiteral("#E53E3E");
const QString kAuditAmber = QStringLiteral("#CA5D00");

QString auditText(const ordered_json& j, const char* key)
{
    // The type is checked first because get_ref throws on a value that is not a string. A number
    // under the key therefore gives empty text here, while auditAnyText() would show it.
    const auto* f = Json::field(j, key);
    return f && f->is_string() ? Json::qstr(f->get_ref<const std::string&>()) : QString();
}

// The value as text: a text as it is, another value as its JSON, none as empty.
QString auditAnyText(const ordered_json* v)
{
    if (!v || v->is_null())
        return {};
    // Strings must be taken before dump(), which would put quotes around them. The number 5 comes
    // out as "5", and an object as its JSON text.
    if (v->is_string())
        return Json::qstr(v->get_ref<const std::string&>());
    return Json::qstr(v->dump());
}

const ordered_json* auditMapIn(const ordered_json& j, const char* key)
{
    // Null stands for both a missing key and a value of another type, so callers need only one
    // check. The pointer leads into `j` and is valid only as long as `j` is.
    const auto* f = Json::field(j, key);
    return f && f->is_object() ? f : nullptr;
}

const ordered_json* auditListIn(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    return f && f->is_array() ? f : nullptr;
}

// The value under the user's id in the analysis' `key` map, when that map holds the id.
const ordered_json* auditUserValue(const ordered_json& analysis, const char* key, const QString& userId, bool& present)
{
    // Cleared first, because userSectionsOf() passes the same flag for one section after another
    // and a true from the last one must not carry over.
    present = false;
    const auto* map = auditMapIn(analysis, key);
    if (!map)
        return nullptr;
    const auto it = map->find(Json::sstr(userId));
    if (it == map->end())
        return nullptr;
    present = true;
    return &*it;
}

int auditRounded(double v) { return int(std::round(v)); }  // halves away from zero

// Each object of `list` as `row` makes it, at most `max` rows (all when negative); anything else
// in the list keeps its place as a blank row.
template <typename Row>
QVariantList auditRows(const ordered_json* list, int max, Row row)
{
    QVariantList out;
    if (!list)
        return out;
    for (const auto& item : *list) {
        // Blank rows count towards the limit: with max 3, a list of one number followed by three
        // objects gives a blank row and two real ones.
        if (max >= 0 && out.size() >= max)
            break;
        out << (item.is_object() ? row(item) : QVariantMap{{QStringLiteral("blank"), true}});
    }
    return out;
}

// One kind of entry in a section's groups: the list's key, the group's heading and its tone.
struct AuditGroupKind {
    // The key and the heading are kept as bare pointers, so they have to be string literals or
    // other text that outlives the struct.
    const char* key;
    const char* heading;
    QString tone;
};

// A group per kind whose list `value` holds with entries (in the kinds' order), its entries made
// by `entries` under `entriesKey`.
template <typename Entries>
QVariantList auditGroups(const ordered_json& value, std::initializer_list<AuditGroupKind> kinds, const char* entriesKey,
                         Entries entries)
{
    QVariantList groups;
    for (const auto& kind : kinds) {
        // A missing key, a value that is no list and an empty list all give no group, so a heading
        // never stands without entries. `entries` can thus count on a list that is neither null
        // nor empty.
        const auto* list = auditListIn(value, kind.key);
        if (!list || list->empty())
            continue;
        groups << QVariantMap{{QStringLiteral("heading"), QString::fromLatin1(kind.heading)},
                              {QStringLiteral("tone"), kind.tone},
                              {QString::fromLatin1(entriesKey), entries(list)}};
    }
    return groups;
}

// A section whose items are the rows of a list (none when the value is no list).
template <typename Row>
QVariantMap auditRowsSection(const QString& title, const QString& kind, const ordered_json& value, Row row)
{
    // A value of another shape still gives the section with its title, only with no items. Leaving
    // the section out altogether is the caller's choice, made when the user has no value at all.
    return {{QStringLiteral("title"), title},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("items"), auditRows(value.is_array() ? &value : nullptr, -1, row)}};
}

QVariantList auditTopics(const ordered_json* list, int max = -1)
{
    return auditRows(list, max, [](const ordered_json& item) {
        QString detail;
        // The first key found ends the search, so the order is a ranking: an item with both
        // "details" and "reason" shows only its details.
        for (const char* key : {"details", "reason", "suggestedAction"})
            if (const auto* f = Json::field(item, key)) {
                detail = auditAnyText(f);
                break;
            }
        return QVariantMap{{QStringLiteral("topic"), auditText(item, "topic")}, {QStringLiteral("detail"), detail}};
    });
}

QVariantList auditPosts(const ordered_json* list)
{
    // At most three posts are shown per group.
    return auditRows(list, 3, [](const ordered_json& item) {
        // The second key is read when the first is missing, empty or not text. This lets one row
        // maker serve both the best and the underperforming posts.
        QString why = auditText(item, "whyItWorked");
        if (why.isEmpty())
            why = auditText(item, "whyItFailed");
        return QVariantMap{{QStringLiteral("text"), AuditFormat::postText(Json::field(item, "content"))},
                           {QStringLiteral("why"), why}};
    });
}
}  // namespace

namespace AuditFormat {

QString cardPeriod(const QDateTime& start, const QDateTime& end)
{
    // The C locale keeps the month names English whatever the system language. Only the end's year
    // is shown, so a range over New Year reads "Dec 20 — Jan 19, 2026".
    const QLocale c = QLocale::c();
    return c.toString(start.date(), QStringLiteral("MMM d")) + QStringLiteral(" — ") +
           c.toString(end.date(), QStringLiteral("MMM d")) + QStringLiteral(", ") + QString::number(end.date().year());
}

QString fieldDate(const QDateTime& day) { return QLocale::c().toString(day.date(), QStringLiteral("MMM d, yyyy")); }

QStringList tabLabels(const AuditReport& report)
{
    // The labels must keep the order of auditedUserIds, since the detail page maps tab n to user n
    // - 1. With three users of whom only the second has a name, the result is "Overview", "You",
    // that name and "Competitor 2".
    QStringList out{QStringLiteral("Overview")};
    for (int i = 0; i < report.auditedUserIds.size(); ++i) {
        if (i == 0) {
            out << QStringLiteral("You");
            continue;
        }
        const auto name = report.nameOf(report.auditedUserIds[i]);
        out << (name ? *name : QStringLiteral("Competitor ") + QString::number(i));
    }
    return out;
}

QString postText(const ordered_json* content)
{
    const QString text = auditAnyText(content);
    // A text of exactly 100 characters stays whole; one of 101 is cut and ends up 103 long with
    // the dots. Characters are QString's UTF-16 units.
    return text.size() > 100 ? text.left(100) + QStringLiteral("...") : text;
}

std::optional<SentimentShares> sentimentOf(const ordered_json& breakdown)
{
    // A missing value, one that is no number and one that is not finite each count as 0, so one
    // bad entry does not lose the others.
    auto value = [&](const char* key) {
        const auto* f = Json::field(breakdown, key);
        const double v = f && f->is_number() ? f->get<double>() : 0.0;
        return std::isfinite(v) ? v : 0.0;
    };
    const double pos = value("positive"), neu = value("neutral"), neg = value("negative");
    const double sum = pos + neu + neg;
    // A zero sum would divide by zero below. The sum is tested for being finite as well, because
    // three finite values can still overflow when added.
    if (sum == 0 || !std::isfinite(sum))
        return std::nullopt;
    SentimentShares s;
    // The shares are scaled to the sum while the labels print the values as they came: 1, 1 and 2
    // give shares of 25, 25 and 50 but labels of 1%, 1% and 2%. Each share is rounded on its own,
    // so they need not add up to 100: three equal values give 33 each, 99 in all.
    s.positive = auditRounded(pos / sum * 100);
    s.neutral = auditRounded(neu / sum * 100);
    s.negative = auditRounded(neg / sum * 100);
    auto label = [](const char* name, double v) {
        return QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(auditRounded(v)) + QLatin1Char('%');
    };
    s.positiveLabel = label("Positive", pos);
    s.neutralLabel = label("Neutral", neu);
    s.negativeLabel = label("Negative", neg);
    return s;
}

QVariantMap overviewOf(const AuditReport& report)
{
    if (!report.aiAnalysis)
        return {};
    const ordered_json& a = *report.aiAnalysis;
    QVariantMap out;
    // Trimmed, so a teaser of nothing but spaces counts as empty.
    out[QStringLiteral("teaser")] = auditText(a, "dashboardTeaser").trimmed();
    const auto* briefing = Json::field(a, "executiveBriefing");
    // The fallback text is for a briefing that is not found; one that is no text is shown as its
    // JSON.
    out[QStringLiteral("briefing")] = briefing ? auditAnyText(briefing) : QStringLiteral("No briefing available.");
    const auto* competitive = Json::field(a, "competitiveAnalysis");
    // True as soon as the field is found, even when it is no object. In that case "verdict" is not
    // set and "overlap" stays empty.
    out[QStringLiteral("hasCompetitive")] = competitive != nullptr;
    QVariantList overlap;
    if (competitive && competitive->is_object()) {
        out[QStringLiteral("verdict")] = auditText(*competitive, "headToHeadVerdict");
        if (const auto* items = auditListIn(*competitive, "narrativeOverlap"))
            for (const auto& item : *items)
                overlap << (item.is_object() ? QVariantMap{{QStringLiteral("topic"), auditText(item, "topic")},
                                                           {QStringLiteral("insight"), auditText(item, "insight")}}
                                             : QVariantMap{{QStringLiteral("blank"), true}});
    }
    out[QStringLiteral("overlap")] = overlap;
    return out;
}

QVariantList userSectionsOf(const AuditReport& report, const QString& userId)
{
    QVariantList out;
    if (!report.aiAnalysis)
        return out;
    const ordered_json& a = *report.aiAnalysis;
    bool present = false;

    // The same pattern opens each of the five sections: a user whose id is not in the section's
    // map gets no section, while a value of an unexpected shape gives one with an empty body. The
    // order of the blocks is the order on the page.
    if (const auto* v = auditUserValue(a, "narratives", userId, present); present) {
        out << auditRowsSection(QStringLiteral("Narratives"), QStringLiteral("narratives"), *v, [](const ordered_json& item) {
            const QString trend = auditText(item, "engagementTrend");
            return QVariantMap{{QStringLiteral("narrative"), auditText(item, "narrative")},
                               {QStringLiteral("trend"), trend},
                               {QStringLiteral("trendTone"), trend == u"rising"      ? kAuditGreen
                                                             : trend == u"declining" ? kAuditRed
                                                                                     : QString()},
                               {QStringLiteral("description"), auditText(item, "description")},
                               {QStringLiteral("recommendation"), auditText(item, "recommendation")}};
        });
    }

    if (const auto* v = auditUserValue(a, "opportunities", userId, present); present) {
        QVariantList groups;
        if (v->is_object())
            groups = auditGroups(
                *v,
                {{"captured", "Captured", kAuditGreen}, {"missed", "Missed", kAuditRed}, {"upcoming", "Upcoming", kAuditAmber}},
                "items", [](const ordered_json* list) { return auditTopics(list); });
        out << QVariantMap{{QStringLiteral("title"), QStringLiteral("Opportunities")},
                           {QStringLiteral("kind"), QStringLiteral("opportunities")},
                           {QStringLiteral("groups"), groups}};
    }

    if (const auto* v = auditUserValue(a, "contentEffectiveness", userId, present); present) {
        QVariantList groups;
        QString mix;
        // Kept apart from the text, since a content mix can be there without a recommendation:
        // hasMix is then true and mix empty.
        bool hasMix = false;
        if (v->is_object()) {
            groups = auditGroups(
                *v,
                {{"bestPerformingPosts", "Best Performing", kAuditGreen}, {"underperformingPosts", "Underperforming", kAuditRed}},
                "posts", [](const ordered_json* list) { return auditPosts(list); });
            if (const auto* m = Json::field(*v, "contentMix")) {
                hasMix = true;
                mix = m->is_object() ? auditText(*m, "recommendation") : QString();
            }
        }
        out << QVariantMap{{QStringLiteral("title"), QStringLiteral("Content Effectiveness")},
                           {QStringLiteral("kind"), QStringLiteral("content")},
                           {QStringLiteral("groups"), groups},
                           {QStringLiteral("hasMix"), hasMix},
                           {QStringLiteral("mix"), mix}};
    }

    if (const auto* v = auditUserValue(a, "audienceIntelligence", userId, present); present) {
        QVariantMap section{{QStringLiteral("title"), QStringLiteral("Audience Intelligence")},
                            {QStringLiteral("kind"), QStringLiteral("audience")}};
        QVariantList risks;
        if (v->is_object()) {
            section[QStringLiteral("profile")] = auditText(*v, "audienceProfile");
            // "sentiment" is set only when the breakdown is an object whose values do not add up
            // to 0. Without the key there is no bar to draw, which differs from a bar of three
            // zeros.
            if (const auto* b = auditMapIn(*v, "sentimentBreakdown"))
                if (const auto s = sentimentOf(*b))
                    section[QStringLiteral("sentiment")] = QVariantMap{
                        {QStringLiteral("positive"), s->positive},         {QStringLiteral("neutral"), s->neutral},
                        {QStringLiteral("negative"), s->negative},         {QStringLiteral("positiveLabel"), s->positiveLabel},
                        {QStringLiteral("neutralLabel"), s->neutralLabel}, {QStringLiteral("negativeLabel"), s->negativeLabel}};
            // Each signal keeps its place: one that is no text appears as its JSON and a null as
            // an empty line, so there are as many lines as signals.
            if (const auto* list = auditListIn(*v, "riskSignals"))
                for (const auto& item : *list)
                    risks << auditAnyText(&item);
        }
        section[QStringLiteral("risks")] = risks;
        out << section;
    }

    if (const auto* v = auditUserValue(a, "recommendations", userId, present); present) {
        out << auditRowsSection(QStringLiteral("Recommendations"), QStringLiteral("recommendations"), *v,
                                [](const ordered_json& item) {
                                    // The badge is upper-cased for display, but its tone is chosen
                                    // from the text as received: "high" gives "HIGH" in amber, and
                                    // "medium" gives "MEDIUM" without a tone.
                                    const QString priority = auditText(item, "priority");
                                    return QVariantMap{{QStringLiteral("badge"), priority.toUpper()},
                                                       {QStringLiteral("badgeTone"), priority == u"critical" ? kAuditRed
                                                                                     : priority == u"high"   ? kAuditAmber
                                                                                                             : QString()},
                                                       {QStringLiteral("action"), auditText(item, "action")},
                                                       {QStringLiteral("rationale"), auditText(item, "rationale")}};
                                });
    }
    return out;
}

}  // namespace AuditFormat
