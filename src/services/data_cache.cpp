#include "services/data_cache.h"

#include "utils/debug_print.h"
#include "services/preferences.h"
#include "utils/app_clock.h"
#include "services/worker_thread.h"

#include <QDateTime>
#include <QHash>
#include <memory>
#include <optional>
#include <string>

namespace {
std::function<qint64()> g_clock;
// Each key's latest write, numbered: a write done off the thread lands only if no other write of
// its key began after it.
QHash<QString, quint64> g_latestWrite;
quint64 g_writes = 0;

// Plain value equality: equal texts, numbers, flags (and nulls) are the same value; an object
// or a list is never equal to another one, so fetched objects and lists are always stored.
bool sameValue(const ordered_json& a, const ordered_json& b)
{
    if (a.is_structured() || b.is_structured())
        return false;
    return a == b;
}

// The entry's text, written until it would pass `limit` bytes: a list far over the limit (a
// 5,000-task answer is 1.5 MB) costs the main thread the limit's worth of writing, not its
// whole text, before it is turned away.
class BoundedText : public nlohmann::detail::output_adapter_protocol<char> {
public:
    struct Over {};
    BoundedText(std::string& out, std::size_t limit) : _out(out), _limit(limit) {}
    void write_character(char c) override
    {
        if (_out.size() + 1 > _limit)
            throw Over{};
        _out.push_back(c);
    }
    void write_characters(const char* s, std::size_t length) override
    {
        if (_out.size() + length > _limit)
            throw Over{};
        _out.append(s, length);
    }

private:
    std::string& _out;
    std::size_t _limit;
};

// A bound the compact text of `value` is never shorter than (escapes only lengthen a text), summed
// until it passes `stop`: without writing anything it tells a list far over the store's limit.
std::size_t textAtLeast(const ordered_json& value, std::size_t stop)
{
    switch (value.type()) {
    case ordered_json::value_t::string: return value.get_ref<const std::string&>().size() + 2;
    case ordered_json::value_t::array: {
        std::size_t n = 2 + (value.empty() ? 0 : value.size() - 1);
        for (const auto& v : value) {
            if (n > stop)
                break;
            n += textAtLeast(v, stop - n);
        }
        return n;
    }
    case ordered_json::value_t::object: {
        std::size_t n = 2 + (value.empty() ? 0 : value.size() - 1);
        for (auto it = value.cbegin(); it != value.cend() && n <= stop; ++it)
            n += it.key().size() + 3 + textAtLeast(it.value(), stop - n);
        return n;
    }
    case ordered_json::value_t::null:
    case ordered_json::value_t::boolean: return 4;
    default: return 1;
    }
}

// The compact text `dump()` writes, or none when it is longer than `limit` bytes.
std::optional<std::string> textWithin(const ordered_json& value, std::size_t limit)
{
    std::string text;
    try {
        nlohmann::detail::serializer<ordered_json> writer(std::make_shared<BoundedText>(text, limit), ' ',
                                                          nlohmann::detail::error_handler_t::strict);
        writer.dump(value, false, false, 0);
    } catch (const BoundedText::Over&) {
        return std::nullopt;
    }
    return text;
}
}  // namespace

void DataCache::setClockForTesting(std::function<qint64()> clock) { g_clock = std::move(clock); }

qint64 DataCache::_now() { return g_clock ? g_clock() : AppClock::secsSinceEpoch(); }

void DataCache::_store(const QString& key, const ordered_json& value, quint64 generation, const StillCurrent& stillCurrent,
                       ordered_json* spare)
{
    if (value.is_array() && value.size() > kWriteOffThreadRows) {
        // One sure to be over the limit is turned away here, neither copied nor written out.
        if (textAtLeast(value, std::size_t(kMaxEntryBytes)) > std::size_t(kMaxEntryBytes)) {
            g_latestWrite.remove(key);
            _put(key, std::nullopt);
            return;
        }
        const quint64 sequence = ++g_writes;
        g_latestWrite.insert(key, sequence);
        _storeOffThread(key, spare ? std::move(*spare) : ordered_json(value), sequence, generation, stillCurrent);
        return;
    }
    g_latestWrite.remove(key);  // a write still being made for the key is older than this one
    const std::optional<std::string> text = textWithin(value, std::size_t(kMaxEntryBytes));
    _put(key, text ? std::optional<QString>(Json::qstr(*text)) : std::nullopt);
}

QCoro::Task<void> DataCache::_storeOffThread(QString key, ordered_json value, quint64 sequence, quint64 generation,
                                             StillCurrent stillCurrent)
{
    try {
        auto writing = WorkerThread::call([value = std::move(value)]() -> std::optional<QString> {
            const std::optional<std::string> text = textWithin(value, std::size_t(kMaxEntryBytes));
            return text ? std::optional<QString>(Json::qstr(*text)) : std::nullopt;
        });
        const std::optional<QString> text = co_await std::move(writing);
        // A clear, or a newer write of the key, that came while the text was made wins.
        if (g_latestWrite.value(key) != sequence)
            co_return;
        g_latestWrite.remove(key);
        if (_mayStore(generation, stillCurrent))
            _put(key, text);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DataCache] Could not store \"%1\": ").arg(key) + QString::fromUtf8(e.what()));
    }
}

void DataCache::_put(const QString& key, const std::optional<QString>& text)
{
    auto& prefs = Preferences::instance();
    if (!text) {
        debugPrint(QStringLiteral("[DataCache] Not storing \"%1\": it is over the %2-byte limit").arg(key).arg(kMaxEntryBytes));
        prefs.remove(dataKey(key));
        prefs.remove(timeKey(key));
        return;
    }
    prefs.setString(dataKey(key), *text);
    prefs.setInt(timeKey(key), _now());
}

QCoro::Task<ordered_json> DataCache::getOrFetchJson(int ttlSeconds, JsonFetcher fetcher, QString key, bool forceRefresh,
                                                    StillCurrent stillCurrent)
{
    auto& prefs = Preferences::instance();
    const qint64 now = _now();
    const quint64 generation = _generation;
    const auto text = prefs.getString(dataKey(key));
    const auto storedAt = prefs.getInt(timeKey(key));
    // The stored time comes from a file anyone can edit: it is compared with bounds made from the
    // clock, never subtracted from it (a time far in the past would overflow the difference). A
    // time ahead of the clock is no proof of freshness either.
    const bool usable = !forceRefresh && text && storedAt && *storedAt <= now && *storedAt > now - ttlSeconds;

    if (!usable) {
        ordered_json fresh = co_await fetcher();
        // A clear that ran while the fetch was in flight wins: the caller gets the value, the
        // store does not.
        if (_mayStore(generation, stillCurrent))
            _store(key, fresh, generation, stillCurrent);
        co_return fresh;
    }

    ordered_json cached = Json::parse(text->toUtf8());
    if (cached.is_discarded())
        throw DataCacheError("cached entry \"" + Json::sstr(key) + "\" is not valid JSON");
    _revalidate(std::move(fetcher), key, cached, generation, std::move(stillCurrent));
    co_return cached;
}

QCoro::Task<void> DataCache::_revalidate(JsonFetcher fetcher, QString key, ordered_json given, quint64 generation,
                                         StillCurrent stillCurrent)
{
    try {
        ordered_json fresh = co_await fetcher();
        if (!_mayStore(generation, stillCurrent) || sameValue(fresh, given))
            co_return;
        _store(key, fresh, generation, stillCurrent, &fresh);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DataCache] Background fetch failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        debugPrint(QStringLiteral("[DataCache] Background fetch failed: unknown error"));
    }
}

QCoro::Task<void> DataCache::clear(QString key)
{
    ++_generation;
    auto& prefs = Preferences::instance();
    prefs.remove(dataKey(key));
    prefs.remove(timeKey(key));
    co_return;
}

QCoro::Task<void> DataCache::clearByPrefix(QString prefix)
{
    ++_generation;
    auto& prefs = Preferences::instance();
    QStringList baseKeys;
    for (const QString& name : prefs.keys()) {
        if (!name.endsWith(QLatin1String("_data")))
            continue;
        const QString base = name.left(name.size() - 5);
        if (base.startsWith(prefix))
            baseKeys << base;
    }
    for (const QString& base : baseKeys) {
        prefs.remove(dataKey(base));
        prefs.remove(timeKey(base));
    }
    if (!baseKeys.isEmpty())
        debugPrint(QStringLiteral("[DataCache] Cleared %1 entries with prefix \"%2\"").arg(baseKeys.size()).arg(prefix));
    co_return;
}

QCoro::Task<void> DataCache::clearAll()
{
    ++_generation;
    auto& prefs = Preferences::instance();
    // The signed-in user and the session context kept for the next start (the authentication
    // service's keys) share the entries' suffix but belong to the session, not to the cache: the
    // sign-out removes them itself.
    const auto kept = [](const QString& name) {
        return name == QLatin1String("user_data") || name == QLatin1String("session_context_data");
    };
    QStringList names;
    for (const QString& name : prefs.keys())
        if ((name.endsWith(QLatin1String("_data")) || name.endsWith(QLatin1String("_data_time"))) && !kept(name))
            names << name;
    for (const QString& name : names)
        prefs.remove(name);
    debugPrint(QStringLiteral("[DataCache] Cleared %1 cache entries").arg(names.size()));
    co_return;
}
