/*
 * Passes session calls on to AuthService and keeps no session itself. On top of that it derives
 * from the held session whom requests act for, as a leader id, a cache key and a comparable
 * snapshot. A fetcher installed by a test takes the place of the backend fetch.
 */
#include "services/session_access.h"

#include "services/auth_service.h"

namespace {
SessionAccess::Fetcher& testFetcher()
{
    static SessionAccess::Fetcher fetcher;
    return fetcher;
}
}  // namespace

std::optional<SessionContext> SessionAccess::sessionContext() { return AuthService::instance().sessionContext(); }

void SessionAccess::setSessionContext(std::optional<SessionContext> context)
{
    AuthService::instance().setSessionContext(std::move(context));
}

void SessionAccess::clearSessionContext() { AuthService::instance().clearSessionContext(); }

bool SessionAccess::isOffline() { return AuthService::instance().isOffline(); }

QCoro::Task<std::optional<SessionContext>> SessionAccess::fetchSessionContext(int maxRetries)
{
    if (testFetcher()) {
        auto ctx = co_await testFetcher()(maxRetries);
        // A test's empty result leaves the session held before in place.
        if (ctx)
            setSessionContext(ctx);
        co_return ctx;
    }
    co_return co_await AuthService::instance().fetchSessionContextWithRetry(maxRetries);
}

void SessionAccess::setFetcherForTesting(Fetcher fetcher) { testFetcher() = std::move(fetcher); }

std::optional<QString> SessionAccess::delegatedLeaderId(const SessionContext& session)
{
    return DelegatedLeader::forSession(session);
}

QString SessionAccess::actingLeaderId()
{
    const auto session = sessionContext();
    return session ? delegatedLeaderId(*session).value_or(QString()) : QString();
}

QString SessionAccess::actingCacheKey(const QString& base)
{
    const auto session = sessionContext();
    const QString user = session ? session->userId : QString();
    // Base "home" with leader "L1" and user "U2" gives "home::t=L1::u=U2"; for the own account it
    // is "home::t=::u=U2".
    return base + QStringLiteral("::t=") + actingLeaderId() + QStringLiteral("::u=") + user;
}

// The base is empty because just the leader and user parts matter for comparing.
SessionAccess::Acting SessionAccess::actingNow() { return {AuthService::instance().sessionSerial(), actingCacheKey(QString())}; }
