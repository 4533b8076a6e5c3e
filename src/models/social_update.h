#pragma once
// One item of the updates feed (a news article, a social post), read leniently from the shapes
// the content endpoints give.
#include "models/api_enums.h"
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct SocialUpdate {
    QString id;
    QString url;
    QString title;
    QString story;
    QDateTime publishedAt;
    bool isFresh = false;
    ContentType contentType = ContentType::TEXT;
    std::optional<ContentProcessingStatus> processingStatus;
    std::optional<double> relevanceScore;
    std::optional<QString> relevanceReason;
    std::optional<QString> source;
    std::optional<QString> category;
    std::optional<QString> imageUrl;
    std::optional<ordered_json> engagement;   // an object
    std::optional<ordered_json> extraFields;  // an object

    // The member name of contentType (TEXT, VIDEO...), not the feed's platform.
    QString platform() const { return ContentTypeExtension::toJson(contentType); }
    // The platform name the feed stored under "platform" ("twitter", "newspaper"...), empty
    // when none was stored.
    QString feedPlatform() const;
    // "05 Mar @ 14:07": publishedAt's parts as held, 24-hour clock.
    QString formattedDate() const;

    // Never fails on a missing key. An item without "id", "_id" or "uuid" gets the epoch
    // milliseconds of now followed by "-" and `position` (its place in its page), so two such
    // items of one page never share an id. Throws Json::FormatError when `item` is no object or
    // its "engagement" is no object.
    static SocialUpdate fromJson(const ordered_json& item, int position = 0);
    ordered_json toJson() const;
};
