/*
 * Feed pages and single posts are fetched here and turned into SocialUpdate objects. A feed page
 * goes through DataCache under a key tied to the acting account; on a fetch the answer's item list
 * is located, each item gets its platform name written in, and the list is converted. A single
 * post skips the cache. Exceptions carry errors up from the reading helpers, and the two fetch
 * calls are where they end as a debug line and nullopt.
 */
#include "services/content_service.h"

#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/session_access.h"
#include "utils/debug_print.h"

namespace {

// The feed's pages show their own error state, so its requests are quiet: one failure, one message.

const char* feedBodyShape(const ordered_json& body)
{
    // Used just for the debug line in readPage; "other" stands for texts, numbers, booleans and
    // unparsable bodies.
    if (body.is_array())
        return "list";
    if (body.is_object())
        return "object";
    return body.is_null() ? "null" : "other";
}

}  // namespace

QString ContentService::cacheKey(const QString& contentType, const std::optional<QString>& date, int page)
{
    // The page size is part of the key, so entries stored under another size are not mistaken for
    // this one. Page 2 of "news" without a date gives "content_news_2_20".
    QString key = QStringLiteral("content_") + contentType + QLatin1Char('_') + QString::number(page) + QLatin1Char('_') +
                  QString::number(pageLimit);
    if (date)
        key += QLatin1Char('_') + *date;
    return key;
}

QString ContentService::storedKey(const QString& contentType, const std::optional<QString>& date, int page)
{
    return SessionAccess::actingCacheKey(cacheKey(contentType, date, page));
}

QString ContentService::itemPlatform(const ordered_json& item, const QString& contentType)
{
    // A "platform" that is empty or not a text does not count, and the search goes on below.
    if (const auto* own = Json::field(item, "platform"))
        if (const auto text = Json::asString(*own); text && !text->isEmpty())
            return *text;
    static const char* const direct[] = {"twitter", "youtube", "instagram", "reddit", "facebook"};
    for (const char* t : direct)
        if (contentType == QLatin1String(t))
            return contentType;
    if (contentType == QLatin1String("news"))
        return QStringLiteral("newspaper");
    // The first of the two keys found decides: an empty "source" is returned as it is and "type"
    // is not tried.
    for (const char* key : {"source", "type"})
        if (const auto* f = Json::field(item, key)) {
            // Tested before get_ref, which would throw the JSON library's own type error; this
            // message names the offending key instead.
            if (!f->is_string())
                throw Json::FormatError(std::string("feed item \"") + key + "\" is not a text");
            return Json::qstr(f->get_ref<const std::string&>());
        }
    return QStringLiteral("updates");
}

QList<SocialUpdate> ContentService::readPage(const ordered_json& body, const QString& contentType)
{
    const ordered_json* items = nullptr;
    const char* branch = "none";
    if (body.is_array()) {
        items = &body;
        branch = "body";
    } else {
        // A key whose value is not a list is passed over, so {"items": {}, "data": [...]} is read
        // from "data". The pointer refers into the caller's body, which must not change during the
        // loop.
        for (const char* key : {"items", "data", "content"})
            if (const auto* f = Json::field(body, key); f && f->is_array()) {
                items = f;
                branch = key;
                break;
            }
    }
    debugPrint(QStringLiteral("[ContentService] %1 answer: %2, items from %3")
                   .arg(contentType, QLatin1String(feedBodyShape(body)), QLatin1String(branch)));
    QList<SocialUpdate> out;
    // No list is treated as an empty page, not as a failure.
    if (!items)
        return out;
    int position = 0;
    for (const auto& item : *items) {
        // One bad item rejects the whole page; through fetchContent the caller then gets nullopt,
        // not a shortened list.
        if (!item.is_object())
            throw Json::FormatError("feed item is not an object");
        // The body is const, so the platform is set on a copy, and it must be there before
        // fromJson reads the item. Positions count from 0 in answer order.
        ordered_json copy = item;
        copy["platform"] = Json::sstr(itemPlatform(item, contentType));
        out << SocialUpdate::fromJson(copy, position++);
    }
    debugPrint(QStringLiteral("[ContentService] %1: %2 items").arg(contentType).arg(out.size()));
    return out;
}

QCoro::Task<std::optional<QList<SocialUpdate>>> ContentService::fetchContent(QString contentType, std::optional<QString> date,
                                                                             bool forceRefresh, int page)
{
    const QString path = DioClient::path({QStringLiteral("content"), contentType});
    RequestOptions options = RequestOptions::quiet();
    options.query = {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(pageLimit)}};
    if (date && !date->isEmpty())
        options.query.append({QStringLiteral("date"), *date});
    // Captures are by value because a background refresh can run after fetchContent has returned.
    // The lambda is a coroutine that reads contentType after its await, and captures live in the
    // function object, not in the coroutine frame, so that object must stay alive until the fetch
    // ends.
    std::function<QCoro::Task<QList<SocialUpdate>>()> fetch = [path, options, contentType]() -> QCoro::Task<QList<SocialUpdate>> {
        const auto response = co_await DioClient::instance().get(path, options);
        const ordered_json body = response.json();
        // Without this test an unparsable answer would hold no list and pass for an empty page.
        if (body.is_discarded())
            throw Json::FormatError("feed answer is not JSON");
        co_return readPage(body, contentType);
    };
    try {
        auto task = DataCache::getOrFetch<QList<SocialUpdate>>(cacheSeconds, std::move(fetch), storedKey(contentType, date, page),
                                                               forceRefresh);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ContentService] Failed to fetch ") + contentType + QStringLiteral(" content: ") +
                   QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<SocialUpdate>> ContentService::readPostByPlatformId(QString platform, QString postId)
{
    RequestOptions options = RequestOptions::quiet();
    // The service gets the platform in capitals, so "twitter" is sent as "TWITTER".
    options.query = {{QStringLiteral("platform"), platform.toUpper()}};
    const QString path = DioClient::path({QStringLiteral("content"), QStringLiteral("post"), postId});
    try {
        const auto response = co_await DioClient::instance().get(path, options);
        const ordered_json body = response.json();
        if (body.is_object())
            co_return SocialUpdate::fromJson(body);
        co_return std::nullopt;
    } catch (const DioException& e) {
        // No such post is an answer, not a failure.
        if (e.statusCode() == 404)
            co_return std::nullopt;
        // Other statuses and network failures go to the caller; errors from SocialUpdate::fromJson
        // are not caught here either.
        throw;
    }
}

QCoro::Task<std::optional<SocialUpdate>> ContentService::fetchPostByPlatformId(QString platform, QString postId)
{
    try {
        // Awaited inside the try so that a failure arrives in this handler; returning the task
        // itself would skip it.
        co_return co_await readPostByPlatformId(platform, postId);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ContentService] fetchPostByPlatformId(") + platform + QStringLiteral(", ") + postId +
                   QStringLiteral("): ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
