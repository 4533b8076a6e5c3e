#pragma once
// "/strategies/:id": one strategy and its lifecycle. A draft shows as a proposal to accept; any
// other strategy shows its header, narrative, scope, approvals, review history, the strategy it
// replaced and, for those who manage strategies, the controls and the actions menu. One
// transition or delete runs at a time; each answer replaces the strategy shown.
#include "core/qml_properties.h"
#include "models/strategy/strategy.h"
#include "pages/strategies/restrategize_flow.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class StrategyDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phase READ phase NOTIFY changed)  // "loading", "error", "missing", "draft", "full"
    COMPUTED_PROPERTY(QString, title, changed)
    READ_PROPERTY(bool, canManage, changed, _permission(QStringLiteral("strategies_management")))
    Q_PROPERTY(QVariantMap strategy READ strategyView NOTIFY changed)
    COMPUTED_PROPERTY(QVariantList, menuItems, changed)
    COMPUTED_PROPERTY(QVariantList, scopes, changed)
    COMPUTED_PROPERTY(QStringList, cadenceLines, changed)
    COMPUTED_PROPERTY(QStringList, proposalCadenceLines, changed)
    COMPUTED_PROPERTY(QStringList, proposalScope, changed)
    COMPUTED_PROPERTY(QStringList, reviewLines, changed)
    Q_PROPERTY(QString controlLabel READ controlLabel NOTIFY changed)  // empty: no button
    COMPUTED_PROPERTY(QVariant, snapshotRecord, changed)
public:
    explicit StrategyDetailViewModel(QObject* parent = nullptr);

    using Get = std::function<QCoro::Task<std::optional<Strategy>>(QString id)>;
    using Transition = std::function<QCoro::Task<std::optional<Strategy>>(QString id, QString action)>;
    using Delete = std::function<QCoro::Task<bool>(QString id)>;
    using Confirm = std::function<QCoro::Task<std::optional<bool>>(QString title, QString body, QString confirmLabel)>;
    using Permission = std::function<bool(const QString&)>;
    void setGetForTesting(Get get) { _get = std::move(get); }
    void setTransitionForTesting(Transition t) { _transition = std::move(t); }
    void setDeleteForTesting(Delete d) { _delete = std::move(d); }
    void setConfirmForTesting(Confirm c) { _confirm = std::move(c); }
    void setPermissionForTesting(Permission p) { _permission = std::move(p); }
    void setOpenSessionForTesting(RestrategizeFlow::OpenSession open) { _openSession = std::move(open); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    QString phase() const;
    const std::optional<Strategy>& current() const { return _strategy; }
    QVariantMap strategyView() const;
    QString controlLabel() const;
    // The serialised strategy for the screen context; none while none is loaded.
    std::optional<ordered_json> serialize() const;

    Q_INVOKABLE void start(const QString& id);
    Q_INVOKABLE void reload();
    // "activate", "pause", "resume", "markAchieved", "abandon" or "delete".
    Q_INVOKABLE void run(const QString& action) { runTask(action); }
    Q_INVOKABLE void control();  // the controls row's button
    Q_INVOKABLE void restrategize() { restrategizeTask(); }
    Q_INVOKABLE void openReference(const QString& prefix, const QString& id);
    Q_INVOKABLE void openApprovals();
    Q_INVOKABLE void openParent();
    Q_INVOKABLE void toggleScope(const QString& key);

    QCoro::Task<void> runTask(QString action);
    QCoro::Task<void> restrategizeTask();

signals:
    void changed();
    void pushRoute(const QString& location);
    void goBack();

private:
    QCoro::Task<void> _runTransition(QString action, QString failure, QString success);
    QCoro::Task<void> _deleteStrategy();

    Get _get;
    Transition _transition;
    Delete _delete;
    Confirm _confirm;
    Permission _permission;
    RestrategizeFlow::OpenSession _openSession;
    std::function<QDateTime()> _clock;
    QString _id;
    std::optional<Strategy> _strategy;
    bool _loaded = false;
    QStringList _openScopes;
};
