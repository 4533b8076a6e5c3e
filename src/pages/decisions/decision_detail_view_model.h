#pragma once
// "/decisions/:id": one decision in full. With "mandates_management" it is paused or activated,
// deleted, and its options added, edited, moved and removed; each option change is shown at once
// and saved whole. Saves run one at a time (the option controls wait on `busy`), and a refusal
// shows again the options the service last confirmed, while what was written in the option sheet
// is kept for its next opening.
#include "core/qml_properties.h"
#include "models/decision.h"
#include "repositories/decision_repository.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "widgets/mixins/screen_context_mixins.h"

class DecisionDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, decisionId, setDecisionId, changed, _id)
    READ_PROPERTY(bool, found, changed, _decision.has_value())
    CONSTANT_PROPERTY(bool, canManage, _canManage)
    COMPUTED_PROPERTY(QString, status, changed)
    COMPUTED_PROPERTY(QString, statusLabel, changed)
    COMPUTED_PROPERTY(QString, statusColor, changed)
    COMPUTED_PROPERTY(QString, priorityLabel, changed)
    COMPUTED_PROPERTY(QString, priorityColor, changed)
    // The priority is the red one (critical), whose words take the theme's red for words.
    COMPUTED_PROPERTY(bool, priorityCritical, changed)
    COMPUTED_PROPERTY(QString, triggerLine, changed)
    // "Pause" for an active decision, else "Activate".
    COMPUTED_PROPERTY(QString, statusAction, changed)
    READ_PROPERTY(QString, description, changed, _decision ? _decision->description : QString())
    READ_PROPERTY(QString, condition, changed, _decision ? _decision->condition : QString())
    READ_PROPERTY(QString, action, changed, _decision ? _decision->action : QString())
    COMPUTED_PROPERTY(QVariantList, options, changed)
    // [{label, value}] for "Created", "Last Updated" and (when it fired) "Last Triggered".
    COMPUTED_PROPERTY(QVariantList, details, changed)
public:
    explicit DecisionDetailViewModel(QObject* parent = nullptr);

    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    void setDecisionId(const QString& id);
    std::optional<Decision> decision() const { return _decision; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleStatus();
    Q_INVOKABLE void moveOption(int from, int to);
    Q_INVOKABLE void removeOption(int index);
    // index -1: a new option at the end; else that option with new prose and score.
    Q_INVOKABLE void saveOption(int index, const QString& prose, int score);
    // What the option sheet opens with for option `index` (-1: a new one), {"prose", "score"}:
    // what was written for it and not saved (the service refused it), else the option as it is
    // (a new one empty, at 6).
    Q_INVOKABLE QVariantMap optionToEdit(int index) const;
    // The user let go of what was written for option `index` (closed its sheet without saving).
    Q_INVOKABLE void forgetOptionDraft(int index);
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
    // What was written for one option and is not saved yet, with the option as it was (none for a
    // new one): it is offered again only while that option is still the one there.
    struct OptionDraft {
        QString prose;
        int score = 6;
        std::optional<DecisionAction> original;
    };
    // Shows `next` at once and saves it; true once the service took it.
    QCoro::Task<bool> persist(QList<DecisionAction> next);
    std::shared_ptr<DecisionRepository> _repository;       // page's own toasts
    std::shared_ptr<DecisionRepository> _plainRepository;  // the client's toasts
    std::function<QDateTime()> _clock;
    QString _id;
    std::optional<Decision> _decision;
    QList<DecisionAction> _confirmed;
    QHash<int, OptionDraft> _drafts;
    bool _canManage = true;
};
