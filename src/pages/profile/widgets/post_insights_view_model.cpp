/*
 * Fills the sheet for one post: start() copies the post's fields out of a map and publishes them,
 * then shows the metrics that came along or calls fetchInsights(). requestMap() builds the same
 * kind of map from a list's request, so its keys must match those start() reads. Either source
 * ends up in _insights as a raw map, which tiles() parses by platform on each call.
 */
#include "pages/profile/widgets/post_insights_view_model.h"

#include "pages/activity/social_post_list_view_model.h"
#include "pages/profile/post_insights.h"
#include "services/sm_account_service.h"
#include "utils/debug_print.h"

QVariantList PostInsightsViewModel::tiles() const { return PostInsights::tiles(PostInsights::parse(_platform, _insights)); }

void PostInsightsViewModel::start(const QVariantMap& post)
{
    // A missing key reads as an empty string, or as 0 for the counts below, so a partial map is
    // accepted.
    _platform = post.value(QStringLiteral("platform")).toString();
    _accountId = post.value(QStringLiteral("platformAccountId")).toString();
    _postId = post.value(QStringLiteral("postId")).toString();
    _postText = post.value(QStringLiteral("postText")).toString();
    _contentType = post.value(QStringLiteral("contentType")).toString();
    _engagement = PostInsights::engagement(post.value(QStringLiteral("likeCount")).toLongLong(),
                                           post.value(QStringLiteral("commentCount")).toLongLong(),
                                           post.value(QStringLiteral("shareCount")).toLongLong());
    const QVariantMap metrics = post.value(QStringLiteral("metrics")).toMap();
    // Cleared first, so a sheet started again does not show the previous post's tiles while the
    // new ones are read.
    _insights.clear();
    // An empty metrics map counts as none and leads to the fetch.
    _fromMetrics = !metrics.isEmpty();
    if (_fromMetrics)
        _insights = metrics;
    // Emitted before the fetch, so the text and the engagement counts need not wait for it.
    emit changed();
    if (!_fromMetrics && !_accountId.isEmpty())
        auto task = fetchInsights();
}

QCoro::Task<bool> PostInsightsViewModel::fetchInsights()
{
    // Upper-cased for the comparisons here, so "facebook" and "Facebook" both match; _platform
    // keeps its spelling for tiles().
    const QString platform = _platform.toUpper();
    const QString account = _accountId, post = _postId, type = _contentType;
    // Any other platform ends here without calling load(), so it gets no error message.
    if (platform != QLatin1String("FACEBOOK") && platform != QLatin1String("INSTAGRAM") && platform != QLatin1String("LINKEDIN"))
        co_return false;
    auto fetch = [platform, account, post, type]() -> QCoro::Task<QVariantMap> {
        try {
            if (platform == QLatin1String("FACEBOOK")) {
                // An empty content type is passed as no type at all, not as an empty string.
                auto task = SMAccountService::getFacebookPostInsights(
                    account, post, type.isEmpty() ? std::nullopt : std::optional<QString>(type));
                co_return co_await std::move(task);
            }
            if (platform == QLatin1String("INSTAGRAM")) {
                auto task = SMAccountService::getInstagramPostInsights(account, post);
                co_return co_await std::move(task);
            }
            // The check at the top leaves only LinkedIn for this point; a platform added there
            // needs its own branch above.
            auto task = SMAccountService::getLinkedInPostInsights(account, post);
            co_return co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[PostInsights] Fetch error: ") + QString::fromUtf8(e.what()));
            // Rethrown after logging so that load() still sees the failure.
            throw;
        }
    };
    auto apply = [this](QVariantMap insights) {
        _insights = std::move(insights);
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure(QStringLiteral("Could not load insights")));
    co_return co_await std::move(task);
}

QVariantMap PostInsightsViewModel::requestMap(const PostInsightsRequest& request)
{
    QVariantMap out{{QStringLiteral("platform"), request.platform},
                    {QStringLiteral("postId"), request.postId},
                    {QStringLiteral("likeCount"), request.likeCount},
                    {QStringLiteral("commentCount"), request.commentCount},
                    {QStringLiteral("shareCount"), request.shareCount}};
    // Unset optionals are left out of the map. Without an account id and metrics, start()
    // therefore shows the counts and fetches nothing.
    if (request.accountId)
        out.insert(QStringLiteral("platformAccountId"), *request.accountId);
    if (request.caption)
        out.insert(QStringLiteral("postText"), *request.caption);
    if (request.type)
        out.insert(QStringLiteral("contentType"), *request.type);
    if (request.metrics)
        out.insert(QStringLiteral("metrics"), *request.metrics);
    return out;
}
