/*
 * Reads competitor persons, their accounts and their recent activity from JSON, and flattens a
 * person into one row per account. Values are looked up through the small helpers at the top,
 * which tell an absent key (an empty default) from a value of the wrong kind (an exception). A
 * detail builds its person from the very object it is reading, then adds the activity list and its
 * window. Nothing is caught here, so one bad account also fails the person and the detail around
 * it.
 */
#include "models/competitor.h"

namespace {
const ordered_json* competitorField(const ordered_json& j, const char* key) { return Json::field(j, key); }

QString competitorText(const ordered_json& j, const char* key)
{
    const auto* f = competitorField(j, key);
    if (!f)
        return {};
    if (!f->is_string())
        throw Json::FormatError(std::string("\"") + key + "\" is not text");
    return Json::qstr(f->get_ref<const std::string&>());
}
// Keeps an absent key apart from a present empty text: the first gives nullopt, the second an
// engaged empty string.
std::optional<QString> competitorOptText(const ordered_json& j, const char* key)
{
    if (!competitorField(j, key))
        return std::nullopt;
    return competitorText(j, key);
}
// The entries of a list key that are objects; a key that is no list fails.
QList<const ordered_json*> competitorObjects(const ordered_json& j, const char* key)
{
    // The pointers refer into `j` itself, so they hold only while `j` lives unchanged.
    QList<const ordered_json*> out;
    const auto* f = competitorField(j, key);
    if (!f)
        return out;
    if (!f->is_array())
        throw Json::FormatError(std::string("\"") + key + "\" is not a list");
    for (const auto& e : *f)
        if (e.is_object())
            out << &e;
    return out;
}
}  // namespace

CompetitorAccount CompetitorAccount::fromJson(const ordered_json& j)
{
    CompetitorAccount a;
    a.id = competitorText(j, "id");
    a.platform = competitorText(j, "platform");
    a.platformHandle = competitorText(j, "platformHandle");
    a.label = competitorOptText(j, "label");
    a.displayName = competitorOptText(j, "displayName");
    a.platformUsername = competitorOptText(j, "platformUsername");
    return a;
}

QStringList CompetitorPerson::platforms() const
{
    QStringList out;
    for (const auto& a : accounts) {
        // Accounts on "Linkedin", "TWITTER" and "LINKEDIN" give LINKEDIN, TWITTER; a set would
        // lose that order.
        const QString p = a.platform.toUpper();
        if (!out.contains(p))
            out << p;
    }
    return out;
}

QList<Competitor> CompetitorPerson::toFlatRows() const
{
    QList<Competitor> rows;
    // Filled by position, and all five members are texts: a swapped pair would still compile. The
    // name is the person's, not the account's displayName.
    for (const auto& a : accounts)
        rows << Competitor{a.id, competitorUserId, a.platform, a.platformHandle, name};
    return rows;
}

CompetitorPerson CompetitorPerson::fromJson(const ordered_json& j)
{
    CompetitorPerson p;
    p.competitorUserId = competitorText(j, "competitorUserId");
    p.name = competitorText(j, "name");
    for (const auto* a : competitorObjects(j, "accounts"))
        p.accounts << CompetitorAccount::fromJson(*a);
    return p;
}

CompetitorActivityItem CompetitorActivityItem::fromJson(const ordered_json& j)
{
    CompetitorActivityItem item;
    item.title = competitorText(j, "title");
    item.source = competitorText(j, "source");
    item.platform = competitorText(j, "platform");
    item.sourceUrl = competitorOptText(j, "sourceUrl");
    // Text that does not parse leaves the epoch default in place, while a value that is not text
    // throws.
    if (const auto when = Json::parseDateTime(competitorText(j, "createdAt")))
        item.createdAt = *when;
    return item;
}

CompetitorDetail CompetitorDetail::fromJson(const ordered_json& j)
{
    CompetitorDetail d;
    d.person = CompetitorPerson::fromJson(j);
    for (const auto* a : competitorObjects(j, "activity"))
        d.activity << CompetitorActivityItem::fromJson(*a);
    // An absent key keeps the default of 720 hours.
    if (const auto* w = competitorField(j, "activityWindowHours")) {
        if (!w->is_number())
            throw Json::FormatError("\"activityWindowHours\" is not a number");
        const auto hours = Json::asInt(*w);
        if (!hours)
            throw Json::FormatError("\"activityWindowHours\" is out of range");
        d.activityWindowHours = *hours;
    }
    return d;
}
