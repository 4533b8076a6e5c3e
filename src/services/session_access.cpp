#include "services/session_access.h"

#include "services/dio_client.h"
#include "services/secure_store.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace {
std::optional<SessionContext>& held()
{
    static std::optional<SessionContext> context;
    return context;
}
SessionAccess::Fetcher& testFetcher()
{
    static SessionAccess::Fetcher fetcher;
    return fetcher;
}

QCoro::Task<void> sleepMs(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

// GET "/auth/me" on the API base; no delegation headers travel on "/auth/" paths.
QCoro::Task<std::optional<SessionContext>> fetchFromBackend(int maxRetries)
{
    const auto token = co_await SecureStore::instance().read(QStringLiteral("access_token"));
    if (!token || token->isEmpty())
        co_return std::nullopt;
    for (int i = 0; i < maxRetries; ++i) {
        try {
            RequestOptions options;
            options.sendTimeoutMs = 10000;
            options.receiveTimeoutMs = 10000;
            const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/auth/me"), options);
            const ordered_json body = response.json();
            const auto* data = Json::field(body, "data");
            if (response.statusCode == 200 && Json::string(body, "status") == QLatin1String("success") && data) {
                if (auto ctx = SessionContext::fromJson(*data)) {
                    held() = ctx;
                    co_return ctx;
                }
            }
        } catch (const DioException& e) {
            const bool transport = e.type == DioExceptionType::connectionError ||
                                   e.type == DioExceptionType::connectionTimeout ||
                                   e.type == DioExceptionType::sendTimeout || e.type == DioExceptionType::receiveTimeout;
            if (!transport && (e.statusCode() == 401 || e.statusCode() == 403))
                co_return std::nullopt;
        } catch (const std::exception&) {
        }
        if (i < maxRetries - 1)
            co_await sleepMs((i + 1) * 300);
    }
    co_return std::nullopt;
}
}  // namespace

std::optional<SessionContext> SessionAccess::sessionContext() { return held(); }

void SessionAccess::setSessionContext(std::optional<SessionContext> context) { held() = std::move(context); }

void SessionAccess::clearSessionContext() { held().reset(); }

QCoro::Task<std::optional<SessionContext>> SessionAccess::fetchSessionContext(int maxRetries)
{
    if (testFetcher()) {
        auto ctx = co_await testFetcher()(maxRetries);
        if (ctx)
            held() = ctx;
        co_return ctx;
    }
    co_return co_await fetchFromBackend(maxRetries);
}

void SessionAccess::setFetcherForTesting(Fetcher fetcher) { testFetcher() = std::move(fetcher); }
