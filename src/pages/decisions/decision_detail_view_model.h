#pragma once
// "/decisions/:id": one decision in full. With "mandates_management" it is paused or activated,
// deleted, and its options added, edited, moved and removed; each option change is shown at once
// and saved whole. Saves run one at a time (the option controls wait on `busy`), and a refusal
// shows again the options the service last confirmed.
#include "models/decision.h"
#include "repositories/decision_repository.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "widgets/mixins/screen_context_mixins.h"

class DecisionDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString decisionId READ decisionId WRITE setDecisionId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(QString priorityLabel READ priorityLabel NOTIFY changed)
    Q_PROPERTY(QString priorityColor READ priorityColor NOTIFY changed)
    Q_PROPERTY(QString triggerLine READ triggerLine NOTIFY changed)
    Q_PROPERTY(QString statusAction READ statusAction NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString condition READ condition NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
public:
    explicit DecisionDetailViewModel(QObject* parent = nullptr);

    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    QString decisionId() const { return _id; }
    void setDecisionId(const QString& id);
    bool found() const { return _decision.has_value(); }
    bool canManage() const { return _canManage; }
    QString status() const;
    QString statusLabel() const;
    QString statusColor() const;
    QString priorityLabel() const;
    QString priorityColor() const;
    QString triggerLine() const;
    // "Pause" for an active decision, else "Activate".
    QString statusAction() const;
    QString description() const { return _decision ? _decision->description : QString(); }
    QString condition() const { return _decision ? _decision->condition : QString(); }
    QString action() const { return _decision ? _decision->action : QString(); }
    QVariantList options() const;
    // [{label, value}] for "Created", "Last Updated" and (when it fired) "Last Triggered".
    QVariantList details() const;
    std::optional<Decision> decision() const { return _decision; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleStatus();
    Q_INVOKABLE void moveOption(int from, int to);
    Q_INVOKABLE void removeOption(int index);
    // index -1: a new option at the end; else that option with new prose and score.
    Q_INVOKABLE void saveOption(int index, const QString& prose, int score);
    Q_INVOKABLE void deleteDecision();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

signals:
    void changed();
    void goTo(const QString& location);

protected:
    // After an option save: the options the service last confirmed (a refusal's undo).
    QCoro::Task<void> reloadAfterAction() override;

private:
    void persist(QList<DecisionAction> next);
    std::shared_ptr<DecisionRepository> _repository;       // page's own toasts
    std::shared_ptr<DecisionRepository> _plainRepository;  // the client's toasts
    std::function<QDateTime()> _clock;
    QString _id;
    std::optional<Decision> _decision;
    QList<DecisionAction> _confirmed;
    bool _canManage = true;
};
