#pragma once
// The user's notification preferences as the service keeps them, and the catalogue of categories
// the service offers. Lenient about absent keys (each takes its default) and strict about types:
// a key that is present with the wrong JSON type throws Json::FormatError, except where a field
// says it is skipped or defaulted. Numbers may be integers or reals; reals are truncated toward
// zero.
#include "models/json_reader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct CategoryPrefs {
    bool push = true;
    bool email = false;
    bool inApp = true;
    std::optional<int> minRelevanceScore;

    static CategoryPrefs fromJson(const ordered_json& j);
    // "push", "email", "inApp", then "minRelevanceScore" only when set.
    ordered_json toJson() const;
    // An omitted argument keeps the old value, so a score can be set but never cleared here.
    CategoryPrefs copyWith(std::optional<bool> push = std::nullopt, std::optional<bool> email = std::nullopt,
                           std::optional<bool> inApp = std::nullopt, std::optional<int> minRelevanceScore = std::nullopt) const;
    bool operator==(const CategoryPrefs&) const = default;
};

struct QuietHours {
    bool enabled = false;
    int startMinutes = 1380;  // 23:00
    int endMinutes = 420;     // 07:00
    QStringList suppressedChannels{QStringLiteral("push")};

    static QuietHours fromJson(const ordered_json& j);
    ordered_json toJson() const;
    QuietHours copyWith(std::optional<bool> enabled = std::nullopt, std::optional<int> startMinutes = std::nullopt,
                        std::optional<int> endMinutes = std::nullopt,
                        std::optional<QStringList> suppressedChannels = std::nullopt) const;
    bool operator==(const QuietHours&) const = default;
};

struct DigestPrefs {
    bool emailEnabled = true;
    int morningHour = 8;
    int middayHour = 13;
    int eveningHour = 19;

    static DigestPrefs fromJson(const ordered_json& j);
    ordered_json toJson() const;
    DigestPrefs copyWith(std::optional<bool> emailEnabled = std::nullopt, std::optional<int> morningHour = std::nullopt,
                         std::optional<int> middayHour = std::nullopt, std::optional<int> eveningHour = std::nullopt) const;
    bool operator==(const DigestPrefs&) const = default;
};

// Category key -> its preferences, in wire order.
using CategoryPrefsMap = std::vector<std::pair<QString, CategoryPrefs>>;

struct NotificationPrefs {
    int version = 1;
    CategoryPrefsMap categories;
    QuietHours quietHours;
    DigestPrefs digest;

    static NotificationPrefs fromJson(const ordered_json& j);
    // "version", "categories", "quietHours", "digest".
    ordered_json toJson() const;
    // `version` is always carried over.
    NotificationPrefs copyWith(std::optional<CategoryPrefsMap> categories = std::nullopt,
                               std::optional<QuietHours> quietHours = std::nullopt,
                               std::optional<DigestPrefs> digest = std::nullopt) const;
    // The user's own entry for a category, if any.
    std::optional<CategoryPrefs> category(const QString& key) const;
    // A copy of the categories with `key` set (replaced in place, else appended).
    CategoryPrefsMap categoriesWith(const QString& key, const CategoryPrefs& prefs) const;
    bool operator==(const NotificationPrefs&) const = default;
};

struct NotificationCategoryCatalogEntry {
    QString key;
    QString label;
    QString description;
    CategoryPrefs defaultChannels;
    std::optional<int> defaultMinRelevance;
    bool userConfigurable = true;
    bool breachesQuietHours = false;

    static NotificationCategoryCatalogEntry fromJson(const ordered_json& j);
    // The preferences shown while the user has no entry: the default channels with the default
    // threshold when there is one.
    CategoryPrefs defaultPrefs() const;
};

struct NotificationPreferencesResponse {
    NotificationPrefs prefs;
    QList<NotificationCategoryCatalogEntry> catalog;
};
