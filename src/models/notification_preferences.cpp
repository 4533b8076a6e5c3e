#include "models/notification_preferences.h"

#include "models/json_fields.h"
#include <limits>

namespace {
using Json::FormatError;

const ordered_json& emptyPrefsObject()
{
    static const ordered_json empty = ordered_json::object();
    return empty;
}

[[noreturn]] void wrongType(std::string_view key, const char* wanted)
{
    throw FormatError("\"" + std::string(key) + "\" must be " + wanted);
}

bool notifBool(const ordered_json& j, std::string_view key, bool fallback)
{
    const ordered_json* v = Json::field(j, key);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        wrongType(key, "a boolean");
    return v->get<bool>();
}

std::optional<int> notifOptionalInt(const ordered_json& j, std::string_view key)
{
    const ordered_json* v = Json::field(j, key);
    if (!v)
        return std::nullopt;
    std::optional<qint64> n;
    if (v->is_number_integer())
        n = v->get<qint64>();
    else if (v->is_number_unsigned())
        n = v->get<quint64>() <= quint64(std::numeric_limits<int>::max()) ? std::optional<qint64>(qint64(v->get<quint64>()))
                                                                          : std::nullopt;
    else if (v->is_number_float())
        n = Json::truncated(v->get<double>());
    else
        wrongType(key, "a number");
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        wrongType(key, "a number in range");
    return int(*n);
}

int notifInt(const ordered_json& j, std::string_view key, int fallback) { return notifOptionalInt(j, key).value_or(fallback); }

QString notifText(const ordered_json& j, std::string_view key)
{
    const ordered_json* v = Json::field(j, key);
    if (!v)
        return {};
    if (!v->is_string())
        wrongType(key, "a string");
    return Json::qstr(v->get_ref<const std::string&>());
}

// The object under `key`: absent or null gives the empty object; anything else throws.
const ordered_json& notifObject(const ordered_json& j, std::string_view key)
{
    const ordered_json* v = Json::field(j, key);
    if (!v)
        return emptyPrefsObject();
    if (!v->is_object())
        wrongType(key, "an object");
    return *v;
}
}  // namespace

CategoryPrefs CategoryPrefs::fromJson(const ordered_json& j)
{
    CategoryPrefs p;
    p.push = notifBool(j, "push", true);
    p.email = notifBool(j, "email", false);
    p.inApp = notifBool(j, "inApp", true);
    p.minRelevanceScore = notifOptionalInt(j, "minRelevanceScore");
    return p;
}

ordered_json CategoryPrefs::toJson() const
{
    ordered_json j{{"push", push}, {"email", email}, {"inApp", inApp}};
    if (minRelevanceScore)
        j["minRelevanceScore"] = *minRelevanceScore;
    return j;
}

CategoryPrefs CategoryPrefs::copyWith(std::optional<bool> push_, std::optional<bool> email_, std::optional<bool> inApp_,
                                      std::optional<int> minRelevanceScore_) const
{
    CategoryPrefs p = *this;
    if (push_)
        p.push = *push_;
    if (email_)
        p.email = *email_;
    if (inApp_)
        p.inApp = *inApp_;
    if (minRelevanceScore_)
        p.minRelevanceScore = minRelevanceScore_;
    return p;
}

QuietHours QuietHours::fromJson(const ordered_json& j)
{
    QuietHours q;
    q.enabled = notifBool(j, "enabled", false);
    q.startMinutes = notifInt(j, "startMinutes", 1380);
    q.endMinutes = notifInt(j, "endMinutes", 420);
    // Not a list: the default. A list keeps its texts in order, and may stay empty.
    if (const ordered_json* list = Json::field(j, "suppressedChannels"); list && list->is_array()) {
        q.suppressedChannels.clear();
        for (const auto& channel : *list)
            if (channel.is_string())
                q.suppressedChannels << Json::qstr(channel.get_ref<const std::string&>());
    }
    return q;
}

ordered_json QuietHours::toJson() const
{
    ordered_json channels = JsonFields::wireValue(suppressedChannels);
    return ordered_json{
        {"enabled", enabled}, {"startMinutes", startMinutes}, {"endMinutes", endMinutes}, {"suppressedChannels", channels}};
}

QuietHours QuietHours::copyWith(std::optional<bool> enabled_, std::optional<int> startMinutes_, std::optional<int> endMinutes_,
                                std::optional<QStringList> suppressedChannels_) const
{
    QuietHours q = *this;
    if (enabled_)
        q.enabled = *enabled_;
    if (startMinutes_)
        q.startMinutes = *startMinutes_;
    if (endMinutes_)
        q.endMinutes = *endMinutes_;
    if (suppressedChannels_)
        q.suppressedChannels = *suppressedChannels_;
    return q;
}

DigestPrefs DigestPrefs::fromJson(const ordered_json& j)
{
    DigestPrefs d;
    d.emailEnabled = notifBool(j, "emailEnabled", true);
    d.morningHour = notifInt(j, "morningHour", 8);
    d.middayHour = notifInt(j, "middayHour", 13);
    d.eveningHour = notifInt(j, "eveningHour", 19);
    return d;
}

ordered_json DigestPrefs::toJson() const
{
    return ordered_json{
        {"emailEnabled", emailEnabled}, {"morningHour", morningHour}, {"middayHour", middayHour}, {"eveningHour", eveningHour}};
}

DigestPrefs DigestPrefs::copyWith(std::optional<bool> emailEnabled_, std::optional<int> morningHour_,
                                  std::optional<int> middayHour_, std::optional<int> eveningHour_) const
{
    DigestPrefs d = *this;
    if (emailEnabled_)
        d.emailEnabled = *emailEnabled_;
    if (morningHour_)
        d.morningHour = *morningHour_;
    if (middayHour_)
        d.middayHour = *middayHour_;
    if (eveningHour_)
        d.eveningHour = *eveningHour_;
    return d;
}

NotificationPrefs NotificationPrefs::fromJson(const ordered_json& j)
{
    NotificationPrefs p;
    p.version = notifInt(j, "version", 1);
    // Not an object: no categories. Entries that are not objects are skipped.
    if (const ordered_json* cats = Json::field(j, "categories"); cats && cats->is_object())
        for (const auto& [key, value] : cats->items())
            if (value.is_object())
                p.categories.emplace_back(Json::qstr(key), CategoryPrefs::fromJson(value));
    p.quietHours = QuietHours::fromJson(notifObject(j, "quietHours"));
    p.digest = DigestPrefs::fromJson(notifObject(j, "digest"));
    return p;
}

ordered_json NotificationPrefs::toJson() const
{
    ordered_json cats = ordered_json::object();
    for (const auto& [key, prefs] : categories)
        cats[Json::sstr(key)] = prefs.toJson();
    return ordered_json{
        {"version", version}, {"categories", cats}, {"quietHours", quietHours.toJson()}, {"digest", digest.toJson()}};
}

NotificationPrefs NotificationPrefs::copyWith(std::optional<CategoryPrefsMap> categories_, std::optional<QuietHours> quietHours_,
                                              std::optional<DigestPrefs> digest_) const
{
    NotificationPrefs p = *this;
    if (categories_)
        p.categories = std::move(*categories_);
    if (quietHours_)
        p.quietHours = *quietHours_;
    if (digest_)
        p.digest = *digest_;
    return p;
}

std::optional<CategoryPrefs> NotificationPrefs::category(const QString& key) const
{
    for (const auto& [k, prefs] : categories)
        if (k == key)
            return prefs;
    return std::nullopt;
}

CategoryPrefsMap NotificationPrefs::categoriesWith(const QString& key, const CategoryPrefs& prefs) const
{
    CategoryPrefsMap out = categories;
    for (auto& [k, p] : out)
        if (k == key) {
            p = prefs;
            return out;
        }
    out.emplace_back(key, prefs);
    return out;
}

NotificationCategoryCatalogEntry NotificationCategoryCatalogEntry::fromJson(const ordered_json& j)
{
    NotificationCategoryCatalogEntry e;
    e.key = notifText(j, "key");
    e.label = notifText(j, "label");
    e.description = notifText(j, "description");
    e.defaultChannels = CategoryPrefs::fromJson(notifObject(j, "defaultChannels"));
    e.defaultMinRelevance = notifOptionalInt(j, "defaultMinRelevance");
    e.userConfigurable = notifBool(j, "userConfigurable", true);
    e.breachesQuietHours = notifBool(j, "breachesQuietHours", false);
    return e;
}

CategoryPrefs NotificationCategoryCatalogEntry::defaultPrefs() const
{
    CategoryPrefs p = defaultChannels;
    if (defaultMinRelevance)
        p.minRelevanceScore = defaultMinRelevance;
    return p;
}
