#pragma once
// The updates feed's data: one page of a feed through the data cache, and one post by its id on
// a platform. Both answer nothing (nullopt) on failure, so a caller tells a failed read from an
// empty page.
#include "models/social_update.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class ContentService {
public:
    static constexpr int pageLimit = 20;
    static constexpr int cacheSeconds = 300;

    // "content_<type>_<page>_20", then "_<date>" when a date is given (an empty one too).
    static QString cacheKey(const QString& contentType, const std::optional<QString>& date, int page);
    // The data-cache entry the page is kept under: `cacheKey` for the signed-in account and the
    // team acted for (see SessionAccess::actingCacheKey), so the own account or another never
    // reads a team's feed from the cache.
    static QString storedKey(const QString& contentType, const std::optional<QString>& date, int page);
    // The platform name stored on an item: its own non-empty "platform", else the feed type's
    // ("newspaper" for "news"), else its "source", else its "type", else "updates". Throws
    // Json::FormatError when a "source" or "type" it reads is not a text.
    static QString itemPlatform(const ordered_json& item, const QString& contentType);
    // The items of a feed answer: the body when it is a list, else the first list among
    // "items", "data" and "content", else none; each read with its platform set.
    static QList<SocialUpdate> readPage(const ordered_json& body, const QString& contentType);

    // GET "/content/<type>?page&limit=20[&date]" (the cached page at once when younger than
    // 300 s and not forced, refreshed in the background); nullopt on any failure (logged).
    static QCoro::Task<std::optional<QList<SocialUpdate>>> fetchContent(QString contentType, std::optional<QString> date,
                                                                        bool forceRefresh, int page);
    // GET "/content/post/<encoded id>?platform=<PLATFORM>": an object body read as the post;
    // nullopt for any other body and on failure (logged).
    static QCoro::Task<std::optional<SocialUpdate>> fetchPostByPlatformId(QString platform, QString postId);
    // The same read, throwing on a failure other than "no such post" (404).
    static QCoro::Task<std::optional<SocialUpdate>> readPostByPlatformId(QString platform, QString postId);
};

// The single-post read the by-id page uses.
class SocialUpdateRepository {
public:
    QCoro::Task<std::optional<SocialUpdate>> getPostByPlatformId(QString platform, QString postId)
    {
        return ContentService::fetchPostByPlatformId(std::move(platform), std::move(postId));
    }
    // Throws when the read failed, so the page tells a failure from a post that is not there.
    QCoro::Task<std::optional<SocialUpdate>> readPostByPlatformId(QString platform, QString postId)
    {
        return ContentService::readPostByPlatformId(std::move(platform), std::move(postId));
    }
};
