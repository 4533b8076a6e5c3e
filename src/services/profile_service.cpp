#include "services/profile_service.h"

#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/session_access.h"
#include "services/user_service.h"

#include <functional>
#include <stdexcept>

QString ProfileService::promptsCacheKey() { return SessionAccess::actingCacheKey(QStringLiteral("user_prompts")); }

QCoro::Task<ordered_json> ProfileService::ownProfile()
{
    auto task = UserService::fetchUserProfile();
    const ordered_json body = co_await std::move(task);
    const auto* data = Json::field(body, "data");
    const ordered_json& profile = data ? *data : body;
    if (!profile.is_object())
        throw std::runtime_error("the profile is not a map");
    co_return profile;
}

QCoro::Task<ordered_json> ProfileService::leaderContext(QString leaderId, QString actingUserId)
{
    RequestOptions options;
    if (!actingUserId.isEmpty()) {
        options.headers.insert("X-Quorvel-Effected-Id", leaderId.toUtf8());
        options.headers.insert("X-Quorvel-Effector-Id", actingUserId.toUtf8());
    }
    std::function<QCoro::Task<ordered_json>()> fetcher = [options]() -> QCoro::Task<ordered_json> {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/user/context-for-llm"), options);
        const ordered_json body = response.json();
        if (const auto* data = Json::field(body, "data"))
            co_return *data;
        co_return body.is_object() ? body : ordered_json::object();
    };
    auto task = DataCache::getOrFetch<ordered_json>(cacheSeconds, fetcher, leaderContextCacheKey(leaderId));
    co_return co_await std::move(task);
}

QCoro::Task<ordered_json> ProfileService::prompts()
{
    std::function<QCoro::Task<ordered_json>()> fetcher = []() -> QCoro::Task<ordered_json> {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/user/prompts"));
        co_return response.json();
    };
    auto task = DataCache::getOrFetch<ordered_json>(cacheSeconds, fetcher, promptsCacheKey());
    co_return co_await std::move(task);
}

static RequestOptions profileSaveOptions(bool ownToasts) { return RequestOptions::quiet(ownToasts); }

QCoro::Task<void> ProfileService::savePrompt(QString key, QString text, bool ownToasts)
{
    ordered_json body = ordered_json::object();
    body[Json::sstr(key)] = Json::sstr(text);
    // The entry of the team the save acts for, whatever is acted for once it has gone through.
    const QString cached = promptsCacheKey();
    co_await DioClient::instance().put(QStringLiteral("/user/prompts"), body, profileSaveOptions(ownToasts));
    co_await DataCache::clear(cached);
}

QCoro::Task<QString> ProfileService::researchContext()
{
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/user/profile"));
    const ordered_json body = response.json();
    const auto* data = Json::field(body, "data");
    co_return Json::string(data ? *data : body, "researchContext");
}

QCoro::Task<void> ProfileService::saveResearchContext(QString text, bool ownToasts)
{
    ordered_json body = ordered_json::object();
    body["researchContext"] = Json::sstr(text);
    co_await DioClient::instance().put(QStringLiteral("/user/profile"), body, profileSaveOptions(ownToasts));
}

QCoro::Task<void> ProfileService::forgetProfile(std::optional<QString> leaderId)
{
    co_await DataCache::clear(UserService::profileCacheKey);
    if (leaderId)
        co_await DataCache::clear(leaderContextCacheKey(*leaderId));
}
