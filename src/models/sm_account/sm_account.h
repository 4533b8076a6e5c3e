#pragma once
// The connected social and messaging accounts and what the social-media host tells of them:
// posts, comments and profiles of Instagram accounts and Facebook pages. Where a member has
// several wire keys the first one not null wins; a text member must hold text when present (any
// other type fails the record, and with it the read); counts are read leniently (whole numbers,
// reals truncated, decimal text); a time that does not parse is no time, never an error.
#include "models/strict_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace SMParse {
// An integer as is, a real truncated toward zero, decimal text parsed ("12.5" gives none).
std::optional<qint64> parseInt(const ordered_json* v);
// The count under `key`: a number or decimal text (text that does not parse: 0), an object's
// "summary"."total_count", else `key`+"Count" or `key`+"_count"; 0 when none gives one.
qint64 extractCount(const ordered_json& j, std::string_view key);
// "imageUrls" (its non-empty texts), else "imageUrl" or "full_picture" as one element.
QStringList extractImageUrls(const ordered_json& j);
// picture.data.url as text, when there.
std::optional<QString> extractPictureUrl(const ordered_json* v);
// The first of `keys` that is present and not null, checked to be text.
std::optional<QString> text(const ordered_json& j, std::initializer_list<std::string_view> keys);
std::optional<qint64> count(const ordered_json& j, std::initializer_list<std::string_view> keys);
std::optional<QDateTime> time(const ordered_json& j, std::initializer_list<std::string_view> keys);
}  // namespace SMParse

struct SMAccount {
    QString id;
    QString platform;  // as stored; compare after changing case
    std::optional<QString> platformUserId;
    std::optional<QString> username;
    std::optional<QString> displayName;
    std::optional<QString> accountStatus;
    std::optional<ordered_json> metadata;  // an object, else none
    static SMAccount fromJson(const ordered_json& j);
    bool isActive() const { return accountStatus && accountStatus->toUpper() == QLatin1String("ACTIVE"); }
};

struct InstagramPost {
    QString id;
    std::optional<QString> caption, mediaUrl, thumbnailUrl, mediaType;
    std::optional<QDateTime> timestamp;
    qint64 likeCount = 0;
    qint64 commentCount = 0;
    static InstagramPost fromJson(const ordered_json& j);
};

struct FacebookPost {
    QString id;
    std::optional<QString> message, type, imageUrl;
    QStringList imageUrls;
    std::optional<QString> videoUrl;
    std::optional<QDateTime> createdTime;
    qint64 likeCount = 0, commentCount = 0, shareCount = 0;
    static FacebookPost fromJson(const ordered_json& j);
    bool isVideo() const;
};

struct InstagramComment {
    QString id;
    std::optional<QString> text;
    std::optional<QDateTime> timestamp;
    std::optional<QString> username;
    qint64 likeCount = 0;
    bool hidden = false;
    static InstagramComment fromJson(const ordered_json& j);
};

struct FacebookComment {
    QString id;
    std::optional<QString> message;
    std::optional<QDateTime> createdTime;
    std::optional<QString> fromName;
    qint64 likeCount = 0;
    bool isHidden = false;
    QList<FacebookComment> replies;
    static FacebookComment fromJson(const ordered_json& j);
};

struct InstagramProfile {
    std::optional<QString> name, biography;
    std::optional<qint64> followerCount, followingCount, mediaCount;
    std::optional<QString> profilePicture, username;
    static InstagramProfile fromJson(const ordered_json& j);
};

struct FacebookProfile {
    std::optional<QString> name, bio;
    std::optional<qint64> followerCount, fanCount;
    std::optional<QString> profilePicture;
    static FacebookProfile fromJson(const ordered_json& j);
};
