/*
 * Reads social media accounts, profiles, posts, comments and insights from the backend, and hides,
 * deletes or answers comments. A read usually gives smRead two lambdas, one that starts the
 * request and one that turns the JSON answer into models with the help of SMAccountResults.
 * Moderation calls build a body and hand it to smModerate, which ignores the answer. Failures are
 * logged and rethrown. The user id sent along is looked up anew for each call that needs it.
 */
#include "services/sm_account_service.h"

#include "models/json_variant.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/service_locator.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {

void logSmError(const QString& operation, const std::exception& e)
{
    debugPrint(QStringLiteral("[SMAccountService] ") + operation + QStringLiteral(" error: ") + QString::fromUtf8(e.what()));
}

// Addresses the sm host; getAccounts is the exception and gives DioClient a path without naming a
// host.
QString smUrl(const char* path) { return DioClient::url(QLatin1String(path), MicroserviceHost::sm); }

// One read: sends what `send` starts and reads the answer with `read`; a failure (of the request
// or of the reading) is logged under `operation` and goes on to the caller.
template <typename T, typename Send, typename Read>
QCoro::Task<T> smRead(QString operation, Send send, Read read)
{
    // send runs inside the try, so an exception thrown while the request is still being built,
    // such as the one for a missing user in getAccounts, is logged like a failed request. Both
    // lambdas are taken by value and so live in this coroutine's frame, which lets callers return
    // the task without awaiting it.
    try {
        auto sending = send();
        const DioResponse response = co_await std::move(sending);
        // The parsed answer is a temporary that lasts until read returns. A reader may follow
        // pointers into it, as those using nestedList do, but has to return values of its own.
        co_return read(response.json());
    } catch (const std::exception& e) {
        logSmError(operation, e);
        throw;
    }
}

RequestOptions smQuery(const QList<QPair<QString, QString>>& pairs)
{
    RequestOptions o;
    o.query = pairs;
    return o;
}

ordered_json smItem(const char* key, const QString& value)
{
    ordered_json j = ordered_json::object();
    j[key] = value.toStdString();
    return j;
}

// Reads a list strictly: an element that is no object is reported as a type error, where
// publicPosts would skip it. A null list gives an empty result, so the pointer from nestedList can
// be passed in unchecked.
template <typename T>
QList<T> smParseEach(const ordered_json* list)
{
    QList<T> out;
    if (!list)
        return out;
    for (const auto& element : *list) {
        if (!element.is_object())
            StrictJson::typeError("data", "a list of objects", element);
        out << T::fromJson(element);
    }
    return out;
}

// Builds an object body from key/value pairs in order (outside the coroutines: GCC 12 and braced
// lists in coroutine bodies do not mix).
ordered_json smBody(std::initializer_list<std::pair<const char*, ordered_json>> pairs)
{
    // Starting from an object makes an empty list of pairs come out as {} and not as null. A key
    // given twice keeps its first place and takes the last value.
    ordered_json j = ordered_json::object();
    for (const auto& [k, v] : pairs)
        j[k] = v;
    return j;
}
// The JSON library holds text as UTF-8 in a std::string, which is what toStdString produces.
ordered_json smText(const QString& s) { return s.toStdString(); }

}  // namespace

namespace SMAccountResults {

// Expects {"data": {"accounts": [...]}}. Another shape gives an empty list and no error, but an
// element of the list that is no object is still reported by smParseEach.
QList<SMAccount> accounts(const ordered_json& body)
{
    const ordered_json* data = Json::field(body, "data");
    const ordered_json* list = data ? Json::field(*data, "accounts") : nullptr;
    return list && list->is_array() ? smParseEach<SMAccount>(list) : QList<SMAccount>{};
}

// Accepts the list directly, as in {"data": [...]}, or one level deeper, as in {"data": {"data":
// [...]}}. The result points into body and must not be used after body is gone; null means neither
// shape was found.
const ordered_json* nestedList(const ordered_json& body)
{
    const ordered_json* data = Json::field(body, "data");
    if (!data)
        return nullptr;
    if (data->is_array())
        return data;
    if (data->is_object()) {
        const ordered_json* inner = Json::field(*data, "data");
        return inner && inner->is_array() ? inner : nullptr;
    }
    return nullptr;
}

// Takes the first entry when "data" is a list, so {"data": [{"a": 1}, {"a": 2}]} gives {"a": 1}.
// An empty list, or a first entry that is no object, ends as {}, which the caller's fromJson then
// has to read.
ordered_json singleProfile(const ordered_json& body)
{
    const ordered_json* data = Json::field(body, "data");
    if (data && data->is_array() && !data->empty())
        data = &data->front();
    return data && data->is_object() ? *data : ordered_json::object();
}

// Gives "data" as an untyped map. The map is also empty when "data" is absent or no object, so an
// empty result does not by itself mean that an empty object was sent.
QVariantMap object(const ordered_json& body)
{
    const ordered_json* data = Json::field(body, "data");
    return data && data->is_object() ? Json::toVariant(*data).toMap() : QVariantMap{};
}

QList<QVariantMap> publicPosts(const ordered_json& body)
{
    const ordered_json* data = Json::field(body, "data");
    const ordered_json* list = nullptr;
    // The shape of "data" decides where the posts are looked for: a list is taken as it is, an
    // object is asked for its "posts", and just when it is neither does the top-level "posts"
    // count. So {"data": {}, "posts": [...]} gives no posts.
    if (data && data->is_array())
        list = data;
    else if (data && data->is_object())
        list = Json::field(*data, "posts");
    else
        list = Json::field(body, "posts");
    QList<QVariantMap> out;
    if (list && list->is_array())
        for (const auto& post : *list)
            if (post.is_object())
                out << Json::toVariant(post).toMap();
    return out;
}

QList<FacebookPost> facebookPosts(const ordered_json& body)
{
    // The top-level "posts" is a fallback for a missing "data" and nothing else: a "data" that is
    // present but no list gives an empty result without looking at "posts".
    const ordered_json* list = Json::field(body, "data");
    if (!list)
        list = Json::field(body, "posts");
    return list && list->is_array() ? smParseEach<FacebookPost>(list) : QList<FacebookPost>{};
}

ordered_json facebookProfile(const ordered_json& body)
{
    const ordered_json* data = Json::field(body, "data");
    // Without a "data" field the whole body is taken as the profile. The result is a copy, so it
    // outlives body.
    const ordered_json& source = data ? *data : body;
    return source.is_object() ? source : ordered_json::object();
}

}  // namespace SMAccountResults

namespace SMAccountService {

// Prefers the id of the session context and falls back to the current user's when there is no
// context or its id is empty. With neither the result is an empty string, which getAccounts
// refuses and the other calls send on as it is.
QString userId()
{
    auto& auth = ServiceLocator::instance().authService();
    if (const auto& context = auth.sessionContext(); context && !context->userId.isEmpty())
        return context->userId;
    if (const auto& user = auth.currentUser())
        return user->id;
    return {};
}

QCoro::Task<QList<SMAccount>> getAccounts(QString category)
{
    return smRead<QList<SMAccount>>(
        QStringLiteral("getAccounts"),
        [category] {
            const QString user = userId();
            // An empty id would ask for the collection itself.
            if (user.isEmpty())
                throw std::invalid_argument("nobody is signed in");
            const QString path = DioClient::path({QStringLiteral("sm-accounts"), user});
            const RequestOptions o = smQuery({{QStringLiteral("category"), category}});
            return DioClient::instance().get(path, o);
        },
        [](const ordered_json& answer) { return SMAccountResults::accounts(answer); });
}

QCoro::Task<QList<InstagramPost>> getInstagramPosts(QString accountId)
{
    return smRead<QList<InstagramPost>>(
        QStringLiteral("getInstagramPosts"),
        [accountId] {
            // The limit is a JSON number here, while getFacebookPosts sends its 25 as text in the
            // query.
            const ordered_json b = smBody({{"userId", smText(userId())}, {"accountId", smText(accountId)}, {"limit", 25}});
            return DioClient::instance().post(smUrl("/instagram/media"), b);
        },
        [](const ordered_json& answer) { return smParseEach<InstagramPost>(SMAccountResults::nestedList(answer)); });
}

QCoro::Task<QList<FacebookPost>> getFacebookPosts(QString pageId)
{
    return smRead<QList<FacebookPost>>(
        QStringLiteral("getFacebookPosts"),
        [pageId] {
            const RequestOptions o = smQuery({{QStringLiteral("userId"), userId()},
                                              {QStringLiteral("pageId"), pageId},
                                              {QStringLiteral("limit"), QStringLiteral("25")}});
            return DioClient::instance().get(smUrl("/facebook/get-user-posts"), o);
        },
        [](const ordered_json& answer) { return SMAccountResults::facebookPosts(answer); });
}

QCoro::Task<InstagramProfile> getInstagramProfile(QString accountId)
{
    return smRead<InstagramProfile>(
        QStringLiteral("getInstagramProfile"),
        [accountId] {
            // The endpoint is given a list of handles, here holding the account id alone, which
            // also goes out as "accountId". In the answer singleProfile picks the first entry to
            // match.
            ordered_json handles = ordered_json::array();
            handles.push_back(smText(accountId));
            const ordered_json b = smBody({{"handles", handles}, {"userId", smText(userId())}, {"accountId", smText(accountId)}});
            return DioClient::instance().post(smUrl("/instagram/profiles"), b);
        },
        [](const ordered_json& answer) { return InstagramProfile::fromJson(SMAccountResults::singleProfile(answer)); });
}

QCoro::Task<FacebookProfile> getFacebookProfile(QString pageId)
{
    // Read once before the try so that the handler can log the same id that was sent. That log
    // line, with user and page in it, is why this read has its own try and does not go through
    // smRead.
    const QString user = userId();
    try {
        const RequestOptions o = smQuery({{QStringLiteral("userId"), user}, {QStringLiteral("pageId"), pageId}});
        const DioResponse response = co_await DioClient::instance().get(smUrl("/facebook/get-user-profile"), o);
        co_return FacebookProfile::fromJson(SMAccountResults::facebookProfile(response.json()));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SMAccountService] getFacebookProfile error (userId=") + user + QStringLiteral(", pageId=") +
                   pageId + QStringLiteral("): ") + QString::fromUtf8(e.what()));
        throw;
    }
}

// The comments' reads are quiet too: the post they open under says itself that they did not load.
QCoro::Task<QList<InstagramComment>> getInstagramComments(QString accountId, QString mediaId)
{
    return smRead<QList<InstagramComment>>(
        QStringLiteral("getInstagramComments"),
        [accountId, mediaId] {
            // The account id goes out as "igUserId" here and in the moderation calls, where
            // getInstagramPosts names it "accountId".
            const ordered_json b = smBody(
                {{"userId", smText(userId())}, {"igUserId", smText(accountId)}, {"mediaId", smText(mediaId)}});
            return DioClient::instance().post(smUrl("/instagram/get-comments"), b, RequestOptions::quiet());
        },
        [](const ordered_json& answer) { return smParseEach<InstagramComment>(SMAccountResults::nestedList(answer)); });
}

QCoro::Task<QList<FacebookComment>> getFacebookComments(QString pageId, QString postId)
{
    return smRead<QList<FacebookComment>>(
        QStringLiteral("getFacebookComments"),
        [pageId, postId] {
            // Not const, unlike the options of the other list reads, because setQuiet is called on
            // it below.
            RequestOptions o = smQuery(
                {{QStringLiteral("userId"), userId()}, {QStringLiteral("pageId"), pageId}, {QStringLiteral("postId"), postId}});
            return DioClient::instance().get(smUrl("/facebook/get-comments"), o.setQuiet());
        },
        [](const ordered_json& answer) { return smParseEach<FacebookComment>(SMAccountResults::nestedList(answer)); });
}

namespace {
// One moderation call: POST the body, ignore the answer. The comment list that hid, deleted or
// replied tells a failure itself ("Failed to send reply"): the request shows no toast beside it.
QCoro::Task<void> smModerate(QString operation, QString path, ordered_json b)
{
    // Operation, path and body are parameters by value, so they stay alive in this coroutine's
    // frame while the request runs and the name is still there for the log.
    try {
        co_await DioClient::instance().post(path, b, RequestOptions::quiet());
    } catch (const std::exception& e) {
        logSmError(operation, e);
        throw;
    }
}
}  // namespace

QCoro::Task<void> hideInstagramComment(QString accountId, QString commentId, bool hidden)
{
    // The flag is sent as a JSON boolean in both states: false goes out as "hidden": false and is
    // not left out.
    const ordered_json b = smBody(
        {{"userId", smText(userId())}, {"igUserId", smText(accountId)}, {"commentId", smText(commentId)}, {"hidden", hidden}});
    co_await smModerate(QStringLiteral("hideInstagramComment"), smUrl("/instagram/hide-comment"), b);
}

QCoro::Task<void> hideFacebookComment(QString pageId, QString commentId, bool hidden)
{
    // Facebook's body names the page as "pageId" where Instagram's names the account as
    // "igUserId"; the remaining keys are the same.
    const ordered_json b = smBody(
        {{"userId", smText(userId())}, {"pageId", smText(pageId)}, {"commentId", smText(commentId)}, {"hidden", hidden}});
    co_await smModerate(QStringLiteral("hideFacebookComment"), smUrl("/facebook/hide-comment"), b);
}

QCoro::Task<void> deleteInstagramComment(QString accountId, QString commentId)
{
    // The comment is named in the body of a POST, with user and account beside it, and not in the
    // path.
    const ordered_json b = smBody(
        {{"userId", smText(userId())}, {"igUserId", smText(accountId)}, {"commentId", smText(commentId)}});
    co_await smModerate(QStringLiteral("deleteInstagramComment"), smUrl("/instagram/delete-comment"), b);
}

QCoro::Task<void> deleteFacebookComment(QString pageId, QString commentId)
{
    const ordered_json b = smBody({{"userId", smText(userId())}, {"pageId", smText(pageId)}, {"commentId", smText(commentId)}});
    co_await smModerate(QStringLiteral("deleteFacebookComment"), smUrl("/facebook/delete-comment"), b);
}

QCoro::Task<void> replyToInstagramComment(QString accountId, QString commentId, QString message)
{
    // The reply's text is passed on unchanged, without trimming or a test for emptiness.
    const ordered_json b = smBody({{"userId", smText(userId())},
                                   {"igUserId", smText(accountId)},
                                   {"commentId", smText(commentId)},
                                   {"message", smText(message)}});
    co_await smModerate(QStringLiteral("replyToInstagramComment"), smUrl("/instagram/reply-to-comment"), b);
}

QCoro::Task<void> replyToFacebookComment(QString pageId, QString commentId, QString message)
{
    const ordered_json b = smBody({{"userId", smText(userId())},
                                   {"pageId", smText(pageId)},
                                   {"commentId", smText(commentId)},
                                   {"message", smText(message)}});
    co_await smModerate(QStringLiteral("replyToFacebookComment"), smUrl("/facebook/reply-to-comment"), b);
}

QCoro::Task<QVariantMap> getInstagramPostInsights(QString accountId, QString mediaId)
{
    // Insights stay an untyped map, so a caller has to look up each metric and allow for its
    // absence.
    return smRead<QVariantMap>(
        QStringLiteral("getInstagramPostInsights"),
        [accountId, mediaId] {
            const ordered_json b = smBody(
                {{"userId", smText(userId())}, {"igUserId", smText(accountId)}, {"mediaId", smText(mediaId)}});
            return DioClient::instance().post(smUrl("/instagram/get-post-insights"), b);
        },
        [](const ordered_json& answer) { return SMAccountResults::object(answer); });
}

QCoro::Task<QVariantMap> getFacebookPostInsights(QString pageId, QString postId, std::optional<QString> contentType)
{
    return smRead<QVariantMap>(
        QStringLiteral("getFacebookPostInsights"),
        [pageId, postId, contentType] {
            RequestOptions o = smQuery(
                {{QStringLiteral("userId"), userId()}, {QStringLiteral("pageId"), pageId}, {QStringLiteral("postId"), postId}});
            // Appended just when a type was given. An empty string counts as given and is sent as
            // an empty parameter.
            if (contentType)
                o.query.append({QStringLiteral("contentType"), *contentType});
            return DioClient::instance().get(smUrl("/facebook/get-post-insights"), o);
        },
        [](const ordered_json& answer) { return SMAccountResults::object(answer); });
}

QCoro::Task<QVariantMap> getLinkedInPostInsights(QString providerId, QString postUrn)
{
    return smRead<QVariantMap>(
        QStringLiteral("getLinkedInPostInsights"),
        [providerId, postUrn] {
            // The LinkedIn account goes out as "providerId" and the post as "postUrn", next to the
            // same "userId" the other insights reads send.
            const ordered_json b = smBody(
                {{"userId", smText(userId())}, {"postUrn", smText(postUrn)}, {"providerId", smText(providerId)}});
            return DioClient::instance().post(smUrl("/linkedin/post-analytics"), b);
        },
        [](const ordered_json& answer) { return SMAccountResults::object(answer); });
}

QCoro::Task<QList<QVariantMap>> getPublicInstagramPosts(QString handle)
{
    return smRead<QList<QVariantMap>>(
        QStringLiteral("getPublicInstagramPosts"),
        [handle] {
            // The handle is the whole body: no user id is looked up, so this read does not depend
            // on a session context or current user.
            const ordered_json b = smItem("handle", handle);
            return DioClient::instance().post(smUrl("/instagram/public-posts"), b);
        },
        [](const ordered_json& answer) { return SMAccountResults::publicPosts(answer); });
}

QCoro::Task<QList<QVariantMap>> getPublicFacebookPosts(QString pageUrl)
{
    return smRead<QList<QVariantMap>>(
        QStringLiteral("getPublicFacebookPosts"),
        [pageUrl] {
            // Uses the same endpoint as getFacebookPosts but names the page by "url" alone,
            // without user, page id or limit. The answer goes through publicPosts, which skips
            // entries that are no objects and returns plain maps.
            const RequestOptions o = smQuery({{QStringLiteral("url"), pageUrl}});
            return DioClient::instance().get(smUrl("/facebook/get-user-posts"), o);
        },
        [](const ordered_json& answer) { return SMAccountResults::publicPosts(answer); });
}

}  // namespace SMAccountService
