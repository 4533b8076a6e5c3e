/*
 * Loads the widget catalogue, narrows it to registered modules and splits it against the layout
 * into what is on the dashboard and what can be added. The free functions do the sorting on plain
 * values; the model adds the asynchronous work and derives its lists afresh on each read. Adds,
 * removals and reorders are written through the layout view model, whose change signal makes the
 * lists be read again. After an await, a coroutine checks that the model still exists and is open
 * before it goes on.
 */
#include "widgets/dashboard/widget_catalog_drawer_model.h"

#include "services/dashboard_config_service.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "state/app_scope.h"
#include "view_models/dashboard_config_view_model.h"

#include <QHash>
#include <exception>
#include <memory>

namespace WidgetCatalog {

QList<CatalogEntry> registeredOnly(const QList<CatalogEntry>& entries, const QSet<QString>& moduleIds)
{
    QList<CatalogEntry> out;
    for (const auto& e : entries)
        if (e.moduleId && moduleIds.contains(*e.moduleId))
            out << e;
    return out;
}

Sections sections(const QList<CatalogEntry>& entries, const QList<WidgetCustomization>& visible, const QStringList& shown)
{
    QSet<QString> onDash;
    for (const auto& c : visible)
        onDash.insert(c.shapeId);
    QStringList outsideLayout;
    // Inserting the id while walking also drops repeats in `shown`, so a shape is collected once.
    for (const QString& id : shown)
        if (!onDash.contains(id)) {
            onDash.insert(id);
            outsideLayout << id;
        }
    QHash<QString, CatalogEntry> byShape;
    for (const auto& e : entries)
        byShape.insert(e.shapeId, e);  // a later entry of a shape replaces an earlier one

    Sections s;
    // Driven by the layout, not the catalogue, to keep the layout's order. A shape without a
    // catalogue entry gives no row.
    for (const auto& c : visible) {
        const auto it = byShape.constFind(c.shapeId);
        if (it != byShape.constEnd())
            s.onDashboard << *it;
    }
    for (const QString& id : outsideLayout) {
        const auto it = byShape.constFind(id);
        if (it != byShape.constEnd())
            s.onDashboard << *it;
    }
    // Walks the list instead of the hash, which has no order, so each group keeps catalogue order.
    for (const auto& e : entries) {
        if (onDash.contains(e.shapeId))
            continue;
        switch (e.group) {
        case CatalogGroup::operating: s.operating << e; break;
        case CatalogGroup::watching: s.watching << e; break;
        case CatalogGroup::general: s.general << e; break;
        }
    }
    return s;
}

QStringList moved(QStringList ids, int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= ids.size())
        return ids;
    // Clamped before the removal, since slots are counted with the row still in the list. With [a,
    // b, c], moving 0 to 9 becomes slot 3, then position 2 once a is out: [b, c, a].
    newIndex = std::clamp(newIndex, 0, int(ids.size()));
    const QString id = ids.takeAt(oldIndex);
    ids.insert(newIndex > oldIndex ? newIndex - 1 : newIndex, id);
    return ids;
}

QString heading(CatalogGroup group)
{
    switch (group) {
    case CatalogGroup::operating: return QStringLiteral("Suggested for your business");
    case CatalogGroup::watching: return QStringLiteral("Suggested for who you follow");
    case CatalogGroup::general: break;
    }
    return QStringLiteral("General");
}

}  // namespace WidgetCatalog

WidgetCatalogDrawerModel::WidgetCatalogDrawerModel(QObject* parent) : QObject(parent)
{
    Dependencies d;
    d.config = AppScope::instance().dashboardConfig();
    d.catalog = []() -> QCoro::Task<QList<CatalogEntry>> {
        // Lives in the coroutine's frame, so the service lasts until the catalogue has arrived.
        auto service = std::make_shared<DashboardConfigService>();
        co_return co_await service->getWidgetCatalog();
    };
    // Looks the orchestrator up when called, not when the model is built.
    d.registeredModuleIds = [] { return ServiceLocator::instance().widgetOrchestrator().registeredProviderModuleIds(); };
    setDependencies(std::move(d));
}

void WidgetCatalogDrawerModel::setDependencies(Dependencies deps)
{
    // Drops the link to the previous layout first, so its changes no longer refresh this model.
    if (_config)
        disconnect(_config, nullptr, this, nullptr);
    _deps = std::move(deps);
    _config = _deps.config;
    if (_config)
        connect(_config, &DashboardConfigViewModel::changed, this, &WidgetCatalogDrawerModel::contentChanged);
}

QCoro::Task<void> WidgetCatalogDrawerModel::load()
{
    // Turns null if the model is destroyed while the coroutine is suspended; `this` alone could
    // not tell.
    QPointer<WidgetCatalogDrawerModel> self(this);
    _loading = true;
    _error.reset();
    emit contentChanged();
    std::optional<QString> failure;
    QList<CatalogEntry> entries;
    try {
        auto task = _deps.catalog();
        entries = co_await std::move(task);
        if (_gone(self))
            co_return;
        // Inside the try block because this call can throw too; the drawer then shows its error
        // state.
        const QStringList ids = _deps.registeredModuleIds();
        entries = WidgetCatalog::registeredOnly(entries, QSet<QString>(ids.begin(), ids.end()));
    } catch (const DashboardConfigException& e) {
        failure = e.toString();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Needed again here, since an exception skips the check inside the try block.
    if (_gone(self))
        co_return;
    _loading = false;
    // A failure leaves entries from an earlier load in place, but state() reports the error ahead
    // of them.
    if (failure)
        _error = failure->isEmpty() ? QStringLiteral("failed") : *failure;
    else
        _entries = std::move(entries);
    emit contentChanged();
}

QString WidgetCatalogDrawerModel::_configError(const char* fallback) const
{
    const QString e = _config ? _config->errorText() : QString();
    return e.isEmpty() ? QString::fromUtf8(fallback) : e;
}

// Takes the id by value: a reference could dangle once the coroutine suspends and the caller's
// string is gone.
QCoro::Task<void> WidgetCatalogDrawerModel::toggle(QString shapeId, bool add)
{
    QPointer<WidgetCatalogDrawerModel> self(this);
    if (!_config)
        co_return;
    // A widget the dashboard shows without a layout entry gets one first, so it can be hidden.
    if (!add && !_config->findByShapeId(shapeId)) {
        auto entry = _config->add(shapeId);
        // If the entry cannot be created there is nothing to hide, so the removal ends with a
        // message.
        if (!co_await std::move(entry)) {
            if (!_gone(self))
                emit snack(_configError("Couldn't update dashboard"));
            co_return;
        }
        if (_gone(self))
            co_return;
    }
    auto task = _reportWrite(add ? _config->add(shapeId) : _config->hide(shapeId), "Couldn't update dashboard");
    co_await std::move(task);
}

QCoro::Task<void> WidgetCatalogDrawerModel::onReorder(int oldIndex, int newIndex)
{
    if (!_config)
        co_return;
    // The indices refer to the section as displayed, so the ids come from it too, including shapes
    // shown without a layout entry.
    QStringList ids;
    for (const auto& e : currentSections().onDashboard)
        ids << e.shapeId;
    if (oldIndex < 0 || oldIndex >= ids.size())
        co_return;
    auto task = _reportWrite(_config->reorderVisible(WidgetCatalog::moved(ids, oldIndex, newIndex)), "Couldn't reorder widgets");
    co_await std::move(task);
}

// Closing the drawer does not cancel the write; the check after the await just keeps its outcome
// from being signalled.
QCoro::Task<void> WidgetCatalogDrawerModel::_reportWrite(QCoro::Task<bool> write, const char* failure)
{
    QPointer<WidgetCatalogDrawerModel> self(this);
    const bool ok = co_await std::move(write);
    if (_gone(self))
        co_return;
    if (ok)
        emit dashboardChanged();
    else
        emit snack(_configError(failure));
}

// Gives empty sections until a load has succeeded. Without a layout, the shapes in _shown alone
// count as on the dashboard.
WidgetCatalog::Sections WidgetCatalogDrawerModel::currentSections() const
{
    if (!_entries)
        return {};
    return WidgetCatalog::sections(*_entries, _config ? _config->visibleCustomizations() : QList<WidgetCustomization>(), _shown);
}

// The order of the tests sets the priority: loading hides an older error, and an error hides older
// entries. As _loading starts out true, "loading" is reported even before load() runs. "empty"
// refers to the filtered catalogue; if every entry is already on the dashboard the state is still
// "sections".
QString WidgetCatalogDrawerModel::state() const
{
    if (_loading)
        return QStringLiteral("loading");
    if (_error)
        return QStringLiteral("error");
    if (!_entries || _entries->isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("sections");
}

namespace {
QVariantMap rowOf(const CatalogEntry& e)
{
    return {{QStringLiteral("shapeId"), e.shapeId},
            {QStringLiteral("title"), e.title},
            {QStringLiteral("matches"), e.matches.join(QStringLiteral(" \u00B7 "))}};
}
QVariantList rowsOf(const QList<CatalogEntry>& entries)
{
    QVariantList out;
    for (const auto& e : entries)
        out << rowOf(e);
    return out;
}
}  // namespace

QVariantList WidgetCatalogDrawerModel::onDashboard() const { return rowsOf(currentSections().onDashboard); }

QVariantList WidgetCatalogDrawerModel::groups() const
{
    const auto s = currentSections();
    QVariantList out;
    // Fixes the order of the groups on screen. The pointers refer to the local `s`, which outlives
    // the loop, and a group without entries gets no heading.
    const std::pair<CatalogGroup, const QList<CatalogEntry>*> order[] = {
        {CatalogGroup::operating, &s.operating}, {CatalogGroup::watching, &s.watching}, {CatalogGroup::general, &s.general}};
    for (const auto& [group, list] : order)
        if (!list->isEmpty())
            out << QVariantMap{{QStringLiteral("heading"), WidgetCatalog::heading(group)},
                               {QStringLiteral("rows"), rowsOf(*list)}};
    return out;
}
