#include "services/user_service.h"

#include "services/data_cache.h"

#include "services/dio_client.h"
#include "services/preferences.h"

namespace {
QCoro::Task<ordered_json> fetchProfileBody()
{
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/user/profile"));
    co_return response.json();
}
}  // namespace

QCoro::Task<ordered_json> UserService::fetchUserProfile()
{
    auto task = DataCache::getOrFetchJson(profileTtlSeconds, fetchProfileBody, profileCacheKey);
    co_return co_await std::move(task);
}

void UserService::clearUserCaches()
{
    // The cache's own clear raises its generation, so a write begun for the previous account is
    // dropped; it runs to completion at once (it awaits nothing). The loop below also removes
    // entries of the same shape written outside the cache.
    DataCache::clearAll();
    // Data-cache entries are "<key>_data" with their "<key>_data_time" beside them.
    auto& prefs = Preferences::instance();
    const QString timeSuffix = QStringLiteral("_data_time");
    for (const QString& key : prefs.keys()) {
        if (!key.endsWith(timeSuffix))
            continue;
        const QString base = key.left(key.size() - timeSuffix.size());
        prefs.remove(base + QStringLiteral("_data"));
        prefs.remove(key);
    }
}
