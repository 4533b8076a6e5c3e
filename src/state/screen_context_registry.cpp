/*
 * Keeps modules grouped by id and turns the newest registration of each id into a snapshot.
 * Registrations pass through put(), removals drop one holder's module or the whole id, and
 * modules() reads the last holding of each entry. Each change emits changed() after the lists are
 * updated, so a directly connected slot reads the new state.
 */
#include "state/screen_context_registry.h"

#include "models/json_variant.h"

ScreenContextRegistry& ScreenContextRegistry::dashboard()
{
    static ScreenContextRegistry* registry = new ScreenContextRegistry(QStringLiteral("dashboard"));
    return *registry;
}

// The pointer refers into _entries, so it must not be used after an entry is added or removed.
ScreenContextRegistry::Entry* ScreenContextRegistry::find(const QString& moduleId)
{
    for (auto& e : _entries)
        if (e.moduleId == moduleId)
            return &e;
    return nullptr;
}

void ScreenContextRegistry::put(const void* holder, const QString& moduleId, const ScreenSnapshotModule& module)
{
    if (moduleId.isEmpty())
        return;
    Entry* e = find(moduleId);
    if (!e) {
        _entries.append(Entry{moduleId, {}});
        e = &_entries.last();
    }
    // A holder keeps one registration per id; re-registering moves it to the front of the queue.
    e->holdings.removeIf([holder](const Holding& h) { return h.holder == holder; });
    // The last holding is the one shown. With holdings A, B the id shows B; when A registers again
    // the order becomes B, A and it shows A, while the entry keeps its place among the ids.
    e->holdings.append(Holding{holder, module});
    emit changed();
}

void ScreenContextRegistry::registerModule(const QString& moduleId, const ScreenSnapshotModule& module)
{
    // All registrations without a holder share the null key, so a second one replaces the first
    // but leaves holdings of real holders in place.
    put(nullptr, moduleId, module);
}

void ScreenContextRegistry::registerFor(const void* holder, const QString& moduleId, const ScreenSnapshotModule& module)
{
    put(holder, moduleId, module);
}

void ScreenContextRegistry::unregisterModule(const QString& moduleId)
{
    if (moduleId.isEmpty())
        return;
    if (_entries.removeIf([&](const Entry& e) { return e.moduleId == moduleId; }) > 0)
        emit changed();
}

void ScreenContextRegistry::unregisterFor(const void* holder, const QString& moduleId)
{
    if (moduleId.isEmpty())
        return;
    Entry* e = find(moduleId);
    if (!e || e->holdings.removeIf([holder](const Holding& h) { return h.holder == holder; }) == 0)
        return;
    // An entry must not stay without holdings, because modules() calls last() on each list. The
    // erase also leaves e dangling.
    if (e->holdings.isEmpty())
        _entries.removeIf([&](const Entry& x) { return x.moduleId == moduleId; });
    emit changed();
}

void ScreenContextRegistry::clearAll()
{
    if (_entries.isEmpty())
        return;
    _entries.clear();
    emit changed();
}

QList<ScreenSnapshotModule> ScreenContextRegistry::modules() const
{
    QList<ScreenSnapshotModule> out;
    out.reserve(_entries.size());
    for (const auto& e : _entries)
        out << e.holdings.last().module;
    return out;
}

std::optional<ScreenSnapshot> ScreenContextRegistry::snapshot() const
{
    if (_entries.isEmpty())
        return std::nullopt;
    ScreenSnapshot s;
    s.source = QStringLiteral("dashboard");
    s.capturedAt = ScreenSnapshot::capturedNow();
    s.modules = modules();
    return s;
}

ScreenSnapshotModule screenModuleFromVariant(const QString& moduleId, const QVariantMap& module)
{
    ScreenSnapshotModule m;
    m.moduleId = moduleId;
    m.title = module.value(QStringLiteral("title")).toString();
    m.itemCount = module.value(QStringLiteral("itemCount")).toLongLong();
    const QVariant summary = module.value(QStringLiteral("summary"));
    if (summary.isValid() && !summary.isNull())
        m.summary = summary.toString();
    const ordered_json env = Json::fromVariant(module.value(QStringLiteral("envelope")));
    // An envelope that is missing or not a JSON object, such as a list, becomes an empty object.
    m.envelope = env.is_object() ? env : ordered_json::object();
    return m;
}

void ScreenContextRegistry::registerModule(const QString& moduleId, const QVariantMap& module)
{
    registerModule(moduleId, screenModuleFromVariant(moduleId, module));
}

QVariantMap ScreenContextRegistry::snapshotJson() const
{
    const auto s = snapshot();
    // With nothing registered the result is an empty map.
    return s ? Json::toVariant(s->toJson()).toMap() : QVariantMap();
}
