#pragma once
// The app-wide dashboard layout kept on the service: one entry per widget shape with order, size
// and hidden flag. Every change shows at once and is then saved; a failed save takes that change
// back out and shows the service's message.
//
// Saves run one at a time, in the order the changes were made, and each sends the layout the
// service last confirmed with that one change applied. A failed change is therefore never sent
// as part of a later one, and taking it back keeps every later change on screen.
#include "core/qml_properties.h"
#include "models/dashboard_config.h"
#include "services/dashboard_config_service.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class DashboardConfigViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    READ_PROPERTY(bool, loading, changed, _loading)
    READ_PROPERTY(bool, isLoaded, changed, _loaded)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList customizations READ customizationsForQml NOTIFY changed)
    Q_PROPERTY(QVariantList visibleCustomizations READ visibleCustomizationsForQml NOTIFY changed)
public:
    explicit DashboardConfigViewModel(QObject* parent = nullptr);
    // Tests and the start-up wiring hand in the service; the default one talks to the backend.
    void setService(std::shared_ptr<DashboardConfigService> service) { _service = std::move(service); }

    const std::optional<QString>& error() const { return _error; }
    QString errorText() const { return _error.value_or(QString()); }
    const QList<WidgetCustomization>& customizations() const { return _shown; }
    // The entries not hidden, lowest order first (equal orders keep their stored order).
    QList<WidgetCustomization> visibleCustomizations() const;
    std::optional<WidgetCustomization> findByShapeId(const QString& shapeId) const;

    QCoro::Task<void> load(bool force = false);
    QCoro::Task<bool> hide(QString shapeId);
    QCoro::Task<bool> add(QString shapeId);
    // A shape the layout does not list yet gets its entry in the same save, so the change stays.
    QCoro::Task<bool> setSize(QString shapeId, WidgetSizeOption size);
    QCoro::Task<bool> reorderVisible(QStringList shapeIds);
    QCoro::Task<bool> resetToSeed();
    // Forgets the loaded layout (team switch); saves still under way no longer apply.
    void reset();

    Q_INVOKABLE QCoro::QmlTask loadFromQml(bool force = false) { return load(force); }
    Q_INVOKABLE QCoro::QmlTask hideFromQml(const QString& shapeId) { return hide(shapeId); }
    Q_INVOKABLE QCoro::QmlTask addFromQml(const QString& shapeId) { return add(shapeId); }
    Q_INVOKABLE QCoro::QmlTask setSizeFromQml(const QString& shapeId, const QString& size)
    {
        return setSize(shapeId, WidgetEnums::sizeOptionFromName(size));
    }
    Q_INVOKABLE QCoro::QmlTask reorderVisibleFromQml(const QStringList& shapeIds) { return reorderVisible(shapeIds); }
    Q_INVOKABLE QCoro::QmlTask resetToSeedFromQml() { return resetToSeed(); }
    Q_INVOKABLE QVariantMap findByShapeIdForQml(const QString& shapeId) const;

    QVariantList customizationsForQml() const;
    QVariantList visibleCustomizationsForQml() const;

    // The layout changes themselves, as pure functions of a layout.
    static QList<WidgetCustomization> hiddenIn(QList<WidgetCustomization> layout, const QString& shapeId);
    static QList<WidgetCustomization> sizedIn(QList<WidgetCustomization> layout, const QString& shapeId, WidgetSizeOption size);
    static QList<WidgetCustomization> addedTo(QList<WidgetCustomization> layout, const QString& shapeId);
    static QList<WidgetCustomization> reordered(const QList<WidgetCustomization>& layout, const QStringList& shapeIds);
    // An entry for each of `shapeIds` the layout lacks (a widget the dashboard shows without one),
    // as the dashboard shows it: medium, after the others.
    static QList<WidgetCustomization> withEntriesFor(QList<WidgetCustomization> layout, const QStringList& shapeIds);

signals:
    void changed();
    void turnTaken();

private:
    using Edit = std::function<QList<WidgetCustomization>(QList<WidgetCustomization>)>;
    struct Pending {
        quint64 id;
        Edit edit;
    };
    QCoro::Task<bool> _commit(Edit edit);
    QCoro::Task<void> _waitForTurn(quint64 ticket);
    void _endTurn();
    void _reshow();
    QList<WidgetCustomization> _withPending(QList<WidgetCustomization> base) const;

    std::shared_ptr<DashboardConfigService> _service;
    bool _loading = false;
    bool _loaded = false;
    std::optional<QString> _error;
    QList<WidgetCustomization> _confirmed;  // as the service last answered
    QList<WidgetCustomization> _shown;      // the confirmed layout with the pending changes applied
    QList<Pending> _pending;
    quint64 _nextId = 0;
    quint64 _nextTicket = 0;
    quint64 _serving = 0;
    int _resetGeneration = 0;
    int _loadingGeneration = -1;  // the reset generation the load under way belongs to
};
