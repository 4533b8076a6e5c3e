#pragma once
// The "Edit widgets" drawer's state: the catalogue fetched once per opening (only the entries of
// modules the orchestrator knows), split against the saved layout into the widgets on the
// dashboard and those that can still be added, and the adds, removals and reorders, each saved
// at once through the app-wide dashboard layout. The lists are derived again on every layout
// change, so a reverted save puts a row back where it was. Answers that arrive after the drawer
// closed are dropped.
#include "core/qml_properties.h"
#include "models/dashboard_config.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class DashboardConfigViewModel;

namespace WidgetCatalog {
struct Sections {
    QList<CatalogEntry> onDashboard;  // in layout order
    QList<CatalogEntry> operating;    // the addable ones, each group in catalogue order
    QList<CatalogEntry> watching;
    QList<CatalogEntry> general;
    bool hasAddable() const { return !operating.isEmpty() || !watching.isEmpty() || !general.isEmpty(); }
};
// The entries whose module is present and registered, in their order.
QList<CatalogEntry> registeredOnly(const QList<CatalogEntry>& entries, const QSet<QString>& moduleIds);
// `visible`: the layout's visible entries, lowest order first. `shown`: the shapes the dashboard
// shows, in its order; those without a layout entry (the dashboard shows them after the laid-out
// ones) are on the dashboard too, listed last, and not offered to add.
Sections sections(const QList<CatalogEntry>& entries, const QList<WidgetCustomization>& visible, const QStringList& shown = {});
// A dragged row dropped at `newIndex` (a slot between rows: 0 … count, counted before the row
// left its place).
QStringList moved(QStringList ids, int oldIndex, int newIndex);
QString heading(CatalogGroup group);
}  // namespace WidgetCatalog

class WidgetCatalogDrawerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error", "empty" or "sections"
    COMPUTED_PROPERTY(QString, state, contentChanged)
    COMPUTED_PROPERTY(QVariantList, onDashboard, contentChanged)
    COMPUTED_PROPERTY(QVariantList, groups, contentChanged)
    // The shapes the dashboard shows, in its order; the page keeps it current.
    VALUE_PROPERTY(QStringList, shownShapeIds, setShownShapeIds, contentChanged, _shown)
public:
    explicit WidgetCatalogDrawerModel(QObject* parent = nullptr);

    struct Dependencies {
        DashboardConfigViewModel* config = nullptr;
        std::function<QCoro::Task<QList<CatalogEntry>>()> catalog;
        // Throws when no orchestrator exists yet.
        std::function<QStringList()> registeredModuleIds;
    };
    void setDependencies(Dependencies deps);

    bool loading() const { return _loading; }
    const std::optional<QString>& error() const { return _error; }
    WidgetCatalog::Sections currentSections() const;

    // Loads the catalogue; the drawer calls it once when it opens.
    Q_INVOKABLE void start() { load(); }
    Q_INVOKABLE void add(const QString& shapeId) { toggle(shapeId, true); }
    Q_INVOKABLE void remove(const QString& shapeId) { toggle(shapeId, false); }
    Q_INVOKABLE void reorder(int oldIndex, int newIndex) { onReorder(oldIndex, newIndex); }
    // The drawer is going away: answers still under way change nothing and say nothing.
    Q_INVOKABLE void close() { _closed = true; }

    QCoro::Task<void> load();
    QCoro::Task<void> toggle(QString shapeId, bool add);
    QCoro::Task<void> onReorder(int oldIndex, int newIndex);

signals:
    void contentChanged();
    // A change was saved: the dashboard refreshes.
    void dashboardChanged();
    void snack(const QString& message);

private:
    bool _gone(const QPointer<WidgetCatalogDrawerModel>& self) const { return !self || self->_closed; }
    QString _configError(const char* fallback) const;
    // Awaits a write of the dashboard's configuration: the dashboard reads it again once it went
    // through, a toast says `failure` (or the service's message) when not; nothing once closed.
    QCoro::Task<void> _reportWrite(QCoro::Task<bool> write, const char* failure);

    Dependencies _deps;
    QPointer<DashboardConfigViewModel> _config;
    bool _loading = true;
    bool _closed = false;
    std::optional<QString> _error;
    QStringList _shown;
    std::optional<QList<CatalogEntry>> _entries;
};
