// Attempt counters behind the sign-in and one-time-code limits.
#include "internal.h"

#include <chrono>
#include <deque>
#include <unordered_map>

namespace ls {
namespace {

using Clock = std::chrono::steady_clock;

// Recent attempt times per key. Keys come from requests (e-mail addresses), so old entries are
// pruned as the map grows: memory stays bounded by what the last windows saw.
std::unordered_map<std::string, std::deque<Clock::time_point>>& table()
{
    static std::unordered_map<std::string, std::deque<Clock::time_point>> map;
    return map;
}

constexpr int kLongestWindowSeconds = 3600;
constexpr size_t kPruneAbove = 10000;

void prune(std::deque<Clock::time_point>& times, int windowSeconds)
{
    const auto cutoff = Clock::now() - std::chrono::seconds(windowSeconds);
    while (!times.empty() && times.front() < cutoff) times.pop_front();
}

void pruneAll()
{
    for (auto it = table().begin(); it != table().end();) {
        prune(it->second, kLongestWindowSeconds);
        it = it->second.empty() ? table().erase(it) : std::next(it);
    }
}

}  // namespace

namespace attempts {

std::string signInKey(const std::string& email) { return "login:" + lower(email); }

int recent(const std::string& key, int windowSeconds)
{
    auto it = table().find(key);
    if (it == table().end()) return 0;
    const auto cutoff = Clock::now() - std::chrono::seconds(windowSeconds);
    int n = 0;
    for (auto t : it->second) n += t >= cutoff ? 1 : 0;
    return n;
}

void record(const std::string& key)
{
    if (table().size() > kPruneAbove) pruneAll();
    auto& times = table()[key];
    prune(times, kLongestWindowSeconds);
    times.push_back(Clock::now());
}

bool over(const std::string& key, int limit, int windowSeconds)
{
    const bool already = recent(key, windowSeconds) >= limit;
    record(key);
    return already;
}

void forget(const std::string& key) { table().erase(key); }

void clear() { table().clear(); }

}  // namespace attempts

void tooManyAttempts(Response& res, int retryAfterSeconds)
{
    res.error(429, "Too many attempts. Please wait and try again.", "too_many_attempts");
    res.header("Retry-After", std::to_string(retryAfterSeconds));
}

}  // namespace ls
