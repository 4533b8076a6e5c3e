#pragma once
// The app-wide state of the vertical-onboarding choices (the vertical, the answers by question
// key, when the flow was completed), kept on the device. The root view's scope makes one per
// start of the app. The persona pick page writes the picked persona into it; the walker pages
// read it back from the answer "role".
//
// Every writer waits for the first load from the store, so a write made right at start-up never
// lands on the empty state and is then overwritten by the stored one. Each change is saved before
// anyone is told; a save that fails leaves the state as it was and reaches the caller.
#include "core/qml_properties.h"
#include "models/vertical_onboarding/vertical_config.h"
#include "models/vertical_onboarding/vertical_onboarding_state.h"
#include "services/vertical_onboarding_service.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class VerticalOnboardingProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    READ_PROPERTY(bool, hydrated, hydratedChanged, _hydrated)
    Q_PROPERTY(QString verticalId READ verticalIdText NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap selections READ selectionsMap NOTIFY stateChanged)
    Q_PROPERTY(QDateTime completedAt READ completedAtTime NOTIFY stateChanged)
    // The persona picked on the persona pick page (the answer "role"); empty when none.
    READ_PROPERTY(QString, roleId, stateChanged, _state.selections.value(QStringLiteral("role")))
    // The catalogue of verticals for the views: {id, label, description, icon, color, step: {id,
    // title, subtitle, options: [{id, label, description, icon, color}]}}.
    Q_PROPERTY(QVariantList verticals READ verticals CONSTANT)
public:
    explicit VerticalOnboardingProvider(QObject* parent = nullptr);
    // With its own store (tests).
    VerticalOnboardingProvider(std::unique_ptr<VerticalOnboardingService> service, QObject* parent = nullptr);
    ~VerticalOnboardingProvider() override;

    const VerticalOnboardingState& state() const { return _state; }
    const VerticalOnboarding::VerticalConfig& config() const { return VerticalOnboarding::config(); }

    // Sets the answer `key` to `value`.
    QCoro::Task<void> select(QString key, QString value);
    // Chooses a vertical; the answers are dropped, the completion time stays.
    QCoro::Task<void> selectVertical(QString id);
    // Stamps the completion time (now, local time).
    QCoro::Task<void> complete();
    // Removes the stored copy, then the state is empty.
    QCoro::Task<void> reset();
    // One step back: the answer of the chosen vertical's question, else the vertical itself; an id
    // outside the catalogue ("default") clears everything; without a vertical nothing happens.
    QCoro::Task<void> goBack();

    Q_INVOKABLE QCoro::QmlTask selectFromQml(const QString& key, const QString& value) { return select(key, value); }
    Q_INVOKABLE QCoro::QmlTask selectVerticalFromQml(const QString& id) { return selectVertical(id); }
    Q_INVOKABLE QCoro::QmlTask completeFromQml() { return complete(); }
    Q_INVOKABLE QCoro::QmlTask resetFromQml() { return reset(); }
    Q_INVOKABLE QCoro::QmlTask goBackFromQml() { return goBack(); }

    QString verticalIdText() const { return _state.verticalId.value_or(QString()); }
    QVariantMap selectionsMap() const;
    QDateTime completedAtTime() const { return _state.completedAt.value_or(QDateTime()); }
    QVariantList verticals() const;

signals:
    void stateChanged();
    void hydratedChanged();

private:
    void _hydrate();
    QCoro::Task<void> _afterFirstLoad();
    // Saves `next`, then makes it the state and tells the listeners; a failed save keeps the state.
    QCoro::Task<void> _commit(VerticalOnboardingState next);

    std::unique_ptr<VerticalOnboardingService> _service;
    VerticalOnboardingState _state;
    bool _hydrated = false;
};
