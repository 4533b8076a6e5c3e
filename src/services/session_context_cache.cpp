/*
 * Serves one stored session context until it is too old, then asks the caller's fetch for a new
 * one and stores that with its time. The state is static, so callers share a single entry
 * whichever fetch they pass.
 */
#include "services/session_context_cache.h"

#include "utils/debug_print.h"
#include "utils/app_clock.h"

namespace {
QDateTime now() { return SessionContextCache::clock ? SessionContextCache::clock() : AppClock::now(); }
}

void SessionContextCache::clear()
{
    _context.reset();
    _storedAt.reset();
}

bool SessionContextCache::hasEntry() { return _context.has_value(); }

QCoro::Task<std::optional<SessionContext>> SessionContextCache::getSessionContext(Fetch fetch)
{
    if (_context && _storedAt) {
        const qint64 age = _storedAt->secsTo(now());
        // An age of 299 seconds is still served; at 300 the context is fetched again.
        if (age < maxAgeSeconds) {
            debugPrint(QStringLiteral("[SessionCache] Using cached context (age: %1s)").arg(age));
            // A copy: the cached context handed to co_return as it is would be moved out of the cache.
            std::optional<SessionContext> cached = _context;
            co_return cached;
        }
        debugPrint(QStringLiteral("[SessionCache] Cache expired (age: %1s)").arg(age));
    }
    debugPrint(QStringLiteral("[SessionCache] Fetching fresh session context"));
    auto fresh = co_await fetch();
    if (!fresh) {
        debugPrint(QStringLiteral("[SessionCache] Failed to fetch context"));
        // The expired entry stays stored, so hasEntry can still give true after a failed fetch.
        co_return std::nullopt;
    }
    _context = fresh;
    // Taken after the await, so the age counts from the answer's arrival.
    _storedAt = now();
    debugPrint(QStringLiteral("[SessionCache] Context cached successfully"));
    co_return fresh;
}
