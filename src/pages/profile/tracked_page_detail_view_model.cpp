#include "pages/profile/tracked_page_detail_view_model.h"

#include "models/json_variant.h"
#include "services/sm_account_service.h"
#include "utils/debug_print.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <stdexcept>

namespace {
QString trackedFirstText(const QVariantMap& item, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString v = item.value(QLatin1String(key)).toString();
        if (!v.isEmpty())
            return v;
    }
    return {};
}
}  // namespace

QString TrackedPageDetailViewModel::title() const
{
    const QString name = trackedFirstText(_item, {"name", "username"});
    if (!name.isEmpty())
        return name;
    return _platform == QLatin1String("facebook") ? QStringLiteral("Facebook Page") : QStringLiteral("Instagram Account");
}

void TrackedPageDetailViewModel::start(const QString& platform, const QVariantMap& item)
{
    _platform = platform;
    _item = item;
    emit itemChanged();
    refresh();
}

QCoro::Task<bool> TrackedPageDetailViewModel::loadPosts()
{
    const QString platform = _platform;
    const QString address = trackedFirstText(_item, {"url", "pageUrl"});
    const QString handle = trackedFirstText(_item, {"username", "handle"});
    auto fetch = [platform, address, handle]() -> QCoro::Task<QVariantList> {
        QList<QVariantMap> posts;
        try {
            if (platform == QLatin1String("facebook")) {
                if (address.isEmpty())
                    throw std::runtime_error("No page URL available");
                auto task = SMAccountService::getPublicFacebookPosts(address);
                posts = co_await std::move(task);
            } else if (platform == QLatin1String("instagram")) {
                if (handle.isEmpty())
                    throw std::runtime_error("No handle available");
                auto task = SMAccountService::getPublicInstagramPosts(handle);
                posts = co_await std::move(task);
            }
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[TrackedPageDetail] Posts load error: ") + QString::fromUtf8(e.what()));
            throw;
        }
        QVariantList out;
        for (const auto& p : posts)
            out << p;
        co_return out;
    };
    auto apply = [this](QVariantList posts) {
        _posts = std::move(posts);
        emit postsChanged();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure(QStringLiteral("Could not load posts")));
    co_return co_await std::move(task);
}

ordered_json TrackedPageDetailViewModel::envelope(const QString& platform, const QVariantMap& item)
{
    QString id;
    for (const char* key : {"id", "username", "url"}) {
        const QVariant v = item.value(QLatin1String(key));
        if (v.isValid() && !v.isNull()) {
            id = v.toString();
            break;
        }
    }
    ordered_json out{{"id", Json::sstr(id)}, {"platform", Json::sstr(platform)}};
    for (const char* key : {"name", "username", "handle", "url", "followerCount"})
        if (item.contains(QLatin1String(key)))
            out[key] = Json::fromVariant(item.value(QLatin1String(key)));
    return out;
}

void TrackedPageDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The context is the page's, so it never outlives this view model's page.
    context->setSerializer(this, [this]() -> std::optional<ordered_json> { return envelope(_platform, _item); });
}
