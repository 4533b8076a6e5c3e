#pragma once
// A page-level cache of one session context, served for 300 seconds after it was stored.
#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <functional>
#include <optional>

class SessionContextCache {
public:
    static constexpr int maxAgeSeconds = 300;
    // The fetch reads a fresh context from the session's owner (the authentication service).
    using Fetch = std::function<QCoro::Task<std::optional<SessionContext>>()>;
    static QCoro::Task<std::optional<SessionContext>> getSessionContext(Fetch fetch);
    // Sign-out forgets the cached context so the next account never sees it.
    static void clear();
    static bool hasEntry();

    // The clock the age is measured with (tests move it).
    static inline std::function<QDateTime()> clock;

private:
    static inline std::optional<SessionContext> _context;
    static inline std::optional<QDateTime> _storedAt;
};
