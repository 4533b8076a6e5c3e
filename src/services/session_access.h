#pragma once
// The identity layer's one door to the signed-in session: the cached session context, its fetch,
// and the signed-in user's id. Team context, home routing, permissions and team switching read the
// session only through here, so the authentication service stays the one owner of it and tests can
// put a session in place without a backend.
#include "models/session_context.h"
#include "services/delegated_leader.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class SessionAccess {
public:
    // The session context the authentication service holds, if any.
    static std::optional<SessionContext> sessionContext();
    // Replaces the held session context (the switch's revert puts the previous one back).
    static void setSessionContext(std::optional<SessionContext> context);
    static void clearSessionContext();
    // Whether the restored session runs on what was kept because the service cannot be reached.
    static bool isOffline();
    // Fetches "/auth/me" with up to `maxRetries` attempts; the result is also held.
    static QCoro::Task<std::optional<SessionContext>> fetchSessionContext(int maxRetries = 1);

    // The preference holding the leader the user last chose to act for.
    static inline const QString lastLeaderIdKey = DelegatedLeader::preferenceKey;
    // The leader requests act for (see DelegatedLeader::forSession).
    static std::optional<QString> delegatedLeaderId(const SessionContext& session);
    // The same for the session held now; empty when requests go out for the own account (or no
    // session is held).
    static QString actingLeaderId();
    // `base` as the cache key of what the signed-in account reads acting for the team requests
    // act for now: another account, another team or the own account reads its own entry.
    static QString actingCacheKey(const QString& base);

    // Who requests go out as, and for which team, at one moment. Work of several requests in a
    // row takes it before its first and stops before each next one once it has changed (a
    // sign-out, another account signed in, another team acted for): the rest would go out with
    // the new session's token or delegation and land in its account or team.
    struct Acting {
        int serial = 0;
        QString key;
        bool operator==(const Acting&) const = default;
    };
    static Acting actingNow();
    static bool stillActing(const Acting& begun) { return actingNow() == begun; }
    // Raised by such work when it stops for that reason.
    struct MovedOn : std::runtime_error {
        MovedOn() : std::runtime_error("the session or team this work began for has changed") {}
    };

    // Tests replace the fetch (a slow or failing server) and restore it with nullptr.
    using Fetcher = std::function<QCoro::Task<std::optional<SessionContext>>(int maxRetries)>;
    static void setFetcherForTesting(Fetcher fetcher);
};
