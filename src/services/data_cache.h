#pragma once
// Stale-while-revalidate cache of backend reads in the preferences store. An entry under base key
// K is two preferences: K + "_data" (the value as JSON text) and K + "_data_time" (epoch seconds).
// Every read runs the fetcher; the time-to-live decides only whether the caller waits for it.
//
// Clearing raises a generation counter, and a write that began under an older generation is
// dropped: a fetch started for one account can never put its data back after the cache was
// cleared for the next one (sign-out, team switch, task change).
#include "models/json_reader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <type_traits>

// Stored text that is not JSON, or JSON that is not of the caller's type.
class DataCacheError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a cached type goes to and from JSON. Specialised for JSON itself, texts, numbers, flags and
// lists; any other type uses its own `toJson()` / `static fromJson(json)` and must be an object.
template <typename T, typename = void>
struct DataCacheCodec {
    static ordered_json toJson(const T& value) { return value.toJson(); }
    static T fromJson(const ordered_json& j)
    {
        if (!j.is_object())
            throw DataCacheError("cached value is not an object");
        return T::fromJson(j);
    }
};
template <>
struct DataCacheCodec<ordered_json> {
    // Taken by value: a list of thousands of rows is moved through, not copied on the way.
    static ordered_json toJson(ordered_json value) { return value; }
    static ordered_json fromJson(ordered_json j) { return j; }
};
template <>
struct DataCacheCodec<QString> {
    static ordered_json toJson(const QString& value) { return Json::sstr(value); }
    static QString fromJson(const ordered_json& j)
    {
        if (!j.is_string())
            throw DataCacheError("cached value is not a text");
        return Json::qstr(j.get_ref<const std::string&>());
    }
};
template <>
struct DataCacheCodec<bool> {
    static ordered_json toJson(bool value) { return value; }
    static bool fromJson(const ordered_json& j)
    {
        if (!j.is_boolean())
            throw DataCacheError("cached value is not a flag");
        return j.get<bool>();
    }
};
template <typename T>
struct DataCacheCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static ordered_json toJson(T value) { return value; }
    static T fromJson(const ordered_json& j)
    {
        if (!j.is_number() || (std::is_integral_v<T> && !j.is_number_integer()))
            throw DataCacheError("cached value is not a number of the expected kind");
        // A stored number the type cannot hold is a corrupt entry, not a value to wrap.
        if constexpr (std::is_integral_v<T>) {
            const auto n = Json::asInt(j);
            if (!n || !std::in_range<T>(*n))
                throw DataCacheError("cached number is out of range");
            return T(*n);
        } else {
            const double d = j.get<double>();
            if (!(std::abs(d) <= double(std::numeric_limits<T>::max())))
                throw DataCacheError("cached number is out of range");
            return T(d);
        }
    }
};
template <typename E>
struct DataCacheCodec<QList<E>> {
    static ordered_json toJson(const QList<E>& values)
    {
        ordered_json out = ordered_json::array();
        for (const E& v : values)
            out.push_back(DataCacheCodec<E>::toJson(v));
        return out;
    }
    static QList<E> fromJson(const ordered_json& j)
    {
        if (!j.is_array())
            throw DataCacheError("cached value is not a list");
        QList<E> out;
        for (const auto& v : j)
            out.append(DataCacheCodec<E>::fromJson(v));
        return out;
    }
};

class DataCache {
public:
    using JsonFetcher = std::function<QCoro::Task<ordered_json>()>;
    using StillCurrent = std::function<bool()>;

    // The entry's value: the cached one at once when younger than `ttlSeconds` (and not
    // `forceRefresh`), the fetcher revalidating it in the background; otherwise the fetched one,
    // stored before it is returned. A failing fetcher fails the call only on the waiting path.
    // `stillCurrent`, when given, is asked just before a fetched value would be stored: false
    // drops the write (the caller still gets the value), for entries whose fetch depends on more
    // than the key, such as the team the request acted for.
    template <typename T>
    static QCoro::Task<T> getOrFetch(int ttlSeconds, std::function<QCoro::Task<T>()> fetcher, QString key,
                                     bool forceRefresh = false, StillCurrent stillCurrent = {})
    {
        JsonFetcher jsonFetcher = [fetcher = std::move(fetcher)]() -> QCoro::Task<ordered_json> {
            T value = co_await fetcher();
            co_return DataCacheCodec<T>::toJson(std::move(value));
        };
        auto task = getOrFetchJson(ttlSeconds, std::move(jsonFetcher), std::move(key), forceRefresh, std::move(stillCurrent));
        ordered_json j = co_await std::move(task);
        co_return DataCacheCodec<T>::fromJson(std::move(j));
    }
    static QCoro::Task<ordered_json> getOrFetchJson(int ttlSeconds, JsonFetcher fetcher, QString key, bool forceRefresh = false,
                                                    StillCurrent stillCurrent = {});

    // Removes both preferences of the entry.
    static QCoro::Task<void> clear(QString key);
    // Removes every entry whose base key starts with `prefix` ("user_data" included).
    static QCoro::Task<void> clearByPrefix(QString prefix);
    // Removes every entry, except the stored signed-in user "user_data" and the session context
    // kept for the next start.
    static QCoro::Task<void> clearAll();

    // The largest entry stored, as JSON text. The preferences store is one file read whole at
    // start and written whole at each change: a larger answer is handed to its caller but not
    // kept, and an older entry under its key goes, so it is not served in its place.
    static constexpr qsizetype kMaxEntryBytes = 1024 * 1024;
    // A list of more rows than this is written out to its text on the thread pool, after its
    // caller has it: turning a task list of thousands of rows into text takes the window's
    // thread milliseconds it needs for the page's first frame. Until the text lands the entry
    // holds what it held before; a clear, or a later write of the same key, drops it.
    static constexpr std::size_t kWriteOffThreadRows = 200;

    static QString dataKey(const QString& key) { return key + QStringLiteral("_data"); }
    static QString timeKey(const QString& key) { return key + QStringLiteral("_data_time"); }

    // Raised by every clear; writes begun under an older value are dropped.
    static quint64 generation() { return _generation; }
    // Tests fix "now" (epoch seconds); an empty function restores the wall clock.
    static void setClockForTesting(std::function<qint64()> clock);

private:
    static qint64 _now();
    static QCoro::Task<void> _revalidate(JsonFetcher fetcher, QString key, ordered_json given, quint64 generation,
                                         StillCurrent stillCurrent);
    // Whether a write begun under `generation` may still land.
    static bool _mayStore(quint64 generation, const StillCurrent& stillCurrent)
    {
        return generation == _generation && (!stillCurrent || stillCurrent());
    }
    // `spare`, when given, holds the same value and may be moved from (the caller is done with it).
    static void _store(const QString& key, const ordered_json& value, quint64 generation, const StillCurrent& stillCurrent,
                       ordered_json* spare = nullptr);
    static void _put(const QString& key, const std::optional<QString>& text);
    static QCoro::Task<void> _storeOffThread(QString key, ordered_json value, quint64 sequence, quint64 generation,
                                             StillCurrent stillCurrent);
    static inline quint64 _generation = 0;
};
