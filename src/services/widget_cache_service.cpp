/*
 * Stores dashboard module data and widget dismissals as JSON text in two boxes, under the current
 * owner's key. Module entries also carry the operated subject in their key, so setSubject()
 * decides which of them are read and written. The public operations open the boxes on first use,
 * so none depends on an earlier initialize(). Their bodies await nothing: they are coroutines in
 * form, but the box work is done before the call returns. Reading checks an entry's shape and age
 * before handing out its data.
 */
#include "services/widget_cache_service.h"

#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "services/session_access.h"

#include <algorithm>

namespace {
// Divides module id and subject in a cache key. getAllValidModules() cuts at the first one, so a
// module id must not contain it.
const QChar kSubjectSeparator(0x1F);

QString isoLocal(const QDateTime& t) { return t.toLocalTime().toString(Qt::ISODateWithMs); }

// An absent field, a value that is not text and an unparsable date all throw, which makes the
// readers treat the whole entry as unusable.
QDateTime requiredDate(const ordered_json& j, const char* key)
{
    const auto* v = Json::field(j, key);
    if (!v || !v->is_string())
        throw Json::FormatError(std::string("\"") + key + "\" is not a date text");
    const auto parsed = Json::parseDateTime(Json::qstr(v->get_ref<const std::string&>()));
    if (!parsed)
        throw Json::FormatError(std::string("\"") + key + "\" is not an ISO-8601 date");
    return *parsed;
}
}  // namespace

ordered_json CacheEntry::toJson() const
{
    return ordered_json{{"data", data},
                        {"cachedAt", Json::sstr(isoLocal(cachedAt))},
                        {"hash", Json::sstr(hash)},
                        {"computedAt", Json::sstr(computedAt.toString(Qt::ISODateWithMs))},
                        {"ttlMinutes", ttlMinutes}};
}

CacheEntry CacheEntry::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("cache entry is not a map");
    CacheEntry e;
    const auto* data = Json::field(j, "data");
    if (!data || !data->is_object())
        throw Json::FormatError("\"data\" is not a map");
    e.data = *data;
    e.cachedAt = requiredDate(j, "cachedAt").toLocalTime();
    if (const auto* h = Json::field(j, "hash"); h && h->is_string())
        e.hash = Json::qstr(h->get_ref<const std::string&>());
    // An entry without computedAt falls back to the time it was cached; one that has the field but
    // no valid date in it is refused.
    e.computedAt = Json::field(j, "computedAt") ? requiredDate(j, "computedAt") : e.cachedAt;
    const auto* ttl = Json::field(j, "ttlMinutes");
    if (!ttl || !ttl->is_number_integer())
        throw Json::FormatError("\"ttlMinutes\" is not an integer");
    // Unsigned values are clipped to 2^31 before the conversion to a signed type. That is still
    // above the 2^30 limit below, so an oversized number is refused instead of wrapping round.
    const bool unsignedValue = ttl->is_number_unsigned();
    const qint64 minutes = unsignedValue ? qint64(std::min<unsigned long long>(ttl->get<unsigned long long>(), 1ull << 31))
                                         : qint64(ttl->get<long long>());
    // The upper bound also makes the conversion to int lossless. Zero is accepted: such an entry
    // expires as soon as the clock passes cachedAt.
    if (minutes < 0 || minutes > (1 << 30))
        throw Json::FormatError("\"ttlMinutes\" is out of range");
    e.ttlMinutes = int(minutes);
    return e;
}

WidgetCacheService::WidgetCacheService() = default;

int WidgetCacheService::ttlSecondsFor(const QString& moduleId)
{
    static const QHash<QString, int> table = {
        {QStringLiteral("tasks"), 300},     {QStringLiteral("supporters"), 300}, {QStringLiteral("conversations"), 300},
        {QStringLiteral("team"), 600},      {QStringLiteral("calendar"), 600},   {QStringLiteral("documents"), 600},
        {QStringLiteral("analytics"), 900}, {QStringLiteral("digest"), 1800},
    };
    return table.value(moduleId, 600);
}

QString WidgetCacheService::defaultOwnerKey()
{
    const auto& user = AuthService::instance().currentUser();
    // The team the dashboard's requests act for, not the stored choice as it stands: a choice the
    // session cannot back sends them for the own account, and their widgets are the own account's.
    const QString leader = SessionAccess::actingLeaderId();
    // With no signed-in user the part before the bar is empty, which still gives a usable key.
    return (user ? user->id : QString()) + QLatin1Char('|') + leader;
}

QString WidgetCacheService::_moduleKey(const QString& moduleId) const
{
    // Without a subject the key still ends in the separator. Reading relies on that: a key with no
    // separator at all is discarded.
    return moduleId + kSubjectSeparator + _subject.value_or(QString());
}

void WidgetCacheService::_ensureOpen()
{
    if (_initialized)
        return;
    auto& store = BoxStore::instance();
    _cache = store.openBox(QStringLiteral("widget_cache"));
    _dismissed = store.openBox(QStringLiteral("dismissed_widgets"));
    _initialized = true;
    // The count covers the current owner's entries of all subjects, expired ones included.
    debugPrint(QStringLiteral("[WidgetCacheService] ✅ Initialized with ") + QString::number(_cache.count(_owner())) +
               QStringLiteral(" cached modules"));
}

QCoro::Task<void> WidgetCacheService::initialize()
{
    _ensureOpen();
    co_return;
}

QCoro::Task<void> WidgetCacheService::saveModuleData(QString moduleId, ordered_json data, QDateTime computedAt, QString hash)
{
    _ensureOpen();
    // The table is in seconds and the entry in whole minutes: 300 becomes 5, and a table value
    // that is not a multiple of 60 would be rounded down.
    const int ttlMinutes = ttlSecondsFor(moduleId) / 60;
    // Age is counted from the moment of saving, not from computedAt, so data computed long ago
    // still gets its full time.
    CacheEntry entry{std::move(data), _now(), hash, computedAt, ttlMinutes};
    _cache.put(_owner(), _moduleKey(moduleId), Json::qstr(entry.toJson().dump()));
    debugPrint(QStringLiteral("[WidgetCacheService] 💾 Saved ") + moduleId + QStringLiteral(" (TTL: ") +
               QString::number(ttlMinutes) + QStringLiteral("min, hash: ") + hash + QLatin1Char(')'));
    co_return;
}

QCoro::Task<QMap<QString, ordered_json>> WidgetCacheService::getAllValidModules()
{
    _ensureOpen();
    // Owner, subject and time are read once, so the whole pass, removals included, works on the
    // same values.
    const QString owner = _owner();
    const QString subject = _subject.value_or(QString());
    const QDateTime now = _now();
    QMap<QString, ordered_json> result;
    QStringList unusable;
    for (const QString& key : _cache.keys(owner)) {
        const auto text = _cache.get(owner, key);
        if (!text)
            continue;
        try {
            const CacheEntry entry = CacheEntry::fromJson(Json::parse(text->toUtf8()));
            // Age is tested before the subject, so expired entries of other subjects are removed
            // too. A valid entry of another subject stays in the box and is merely left out of the
            // result.
            if (entry.isExpired(now)) {
                unusable << key;
                continue;
            }
            // "tasks", the separator and "s1" give module "tasks" for subject "s1".
            const qsizetype cut = key.indexOf(kSubjectSeparator);
            if (cut < 0) {
                unusable << key;
                continue;
            }
            if (key.mid(cut + 1) == subject)
                result.insert(key.left(cut), entry.data);
        } catch (const std::exception&) {
            unusable << key;
        }
    }
    // Removed after the walk, so the box does not change while its keys are being read.
    for (const QString& key : unusable)
        _cache.remove(owner, key);
    debugPrint(QStringLiteral("[WidgetCacheService] 📦 Loaded ") + QString::number(result.size()) +
               QStringLiteral(" valid modules from cache"));
    co_return result;
}

QCoro::Task<std::optional<QString>> WidgetCacheService::getModuleHash(QString moduleId)
{
    _ensureOpen();
    const auto text = _cache.get(_owner(), _moduleKey(moduleId));
    if (!text)
        co_return std::nullopt;
    try {
        const CacheEntry entry = CacheEntry::fromJson(Json::parse(text->toUtf8()));
        // An expired entry counts as having no hash. It is not removed here; getAllValidModules()
        // does that.
        if (entry.isExpired(_now()))
            co_return std::nullopt;
        co_return entry.hash;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<QHash<QString, QString>> WidgetCacheService::getDismissedWidgetsWithHashes()
{
    _ensureOpen();
    const QString owner = _owner();
    QHash<QString, QString> out;
    for (const QString& key : _dismissed.keys(owner)) {
        const auto text = _dismissed.get(owner, key);
        if (!text)
            continue;
        const ordered_json record = Json::parse(text->toUtf8());
        const auto* hash = Json::field(record, "contentHash");
        // A record without a text hash yields an empty one, the same value addDismissedWidget()
        // stores when no hash is given.
        out.insert(key, (hash && hash->is_string()) ? Json::qstr(hash->get_ref<const std::string&>()) : QString());
    }
    co_return out;
}

QCoro::Task<void> WidgetCacheService::addDismissedWidget(QString widgetId, std::optional<QString> hash)
{
    _ensureOpen();
    // No hash at dismissal is stored as empty text. The orchestrator compares it with the module's
    // current hash, so a widget dismissed that way returns once the module has one.
    const QString stored = hash.value_or(QString());
    const ordered_json record{{"dismissedAt", Json::sstr(isoLocal(_now()))}, {"contentHash", Json::sstr(stored)}};
    _dismissed.put(_owner(), widgetId, Json::qstr(record.dump()));
    debugPrint(QStringLiteral("[WidgetCacheService] ✖️ Added ") + widgetId + QStringLiteral(" to dismissed list (hash: ") +
               stored + QLatin1Char(')'));
    co_return;
}

QCoro::Task<void> WidgetCacheService::removeDismissedWidget(QString widgetId)
{
    _ensureOpen();
    _dismissed.remove(_owner(), widgetId);
    debugPrint(QStringLiteral("[WidgetCacheService] ♻️ Removed ") + widgetId + QStringLiteral(" from dismissed list"));
    co_return;
}

QCoro::Task<void> WidgetCacheService::clearAll()
{
    _ensureOpen();
    // Every owner's: by the time a team switch clears, the stored team may already be the new one.
    _cache.clearAll();
    debugPrint(QStringLiteral("[WidgetCacheService] 🧹 Cleared all cached modules"));
    co_return;
}

QCoro::Task<void> WidgetCacheService::clearEverything()
{
    _ensureOpen();
    _cache.clearAll();
    _dismissed.clearAll();
    debugPrint(QStringLiteral("[WidgetCacheService] 🧹 Cleared cached modules and dismissals"));
    co_return;
}
