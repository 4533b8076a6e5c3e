#pragma once
// "/decisions/:id/edit": the five fields of a decision. A decision the service does not have
// (a 404) shows the not-found view, never an empty form that could overwrite it; one it could not
// read shows the error with "Try Again", and no form either. An edit made while Update is on its
// way stays in the form, unsaved. Every back path (the back controls, the mouse's back button)
// asks first when something changed: save, discard or stay.
#include "core/qml_properties.h"
#include "models/decision.h"
#include "repositories/decision_repository.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class EditorLeaveGuard;
class PageBackGuard;

class DecisionEditViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, decisionId, setDecisionId, changed, _id)
    READ_PROPERTY(bool, found, changed, _loaded.has_value())
    CONSTANT_PROPERTY(bool, canManage, _canManage)
    VALUE_PROPERTY(QString, descriptionText, setDescriptionText, changed, _description)
    VALUE_PROPERTY(QString, conditionText, setConditionText, changed, _condition)
    VALUE_PROPERTY(QString, actionText, setActionText, changed, _action)
    WRITE_PROPERTY(QString, priority, setPriority, changed, DecisionEnums::priorityName(_priority))
    WRITE_PROPERTY(QString, status, setStatus, changed, DecisionEnums::statusName(_status))
    READ_PROPERTY(QString, descriptionError, changed, _errors[0])
    READ_PROPERTY(QString, conditionError, changed, _errors[1])
    READ_PROPERTY(QString, actionError, changed, _errors[2])
    COMPUTED_PROPERTY(bool, hasUnsavedChanges, changed)
    // Whether one of the three text fields holds the keyboard focus (the fields report it); the
    // top bar offers "Hide keyboard" while it does.
    VALUE_PROPERTY(bool, keyboardShown, setKeyboardShown, keyboardShownChanged, _keyboardShown)
public:
    explicit DecisionEditViewModel(QObject* parent = nullptr);

    void setDecisionId(const QString& id);
    void setPriority(const QString& name);
    void setStatus(const QString& name);

    // Reads the decision again (the error view's "Try Again").
    Q_INVOKABLE void reload();
    Q_INVOKABLE void save();
    // The user's back: leaves at once without changes, else asks save, discard or stay.
    Q_INVOKABLE void back();
    // Takes the focus away from the fields (the page does, on keyboardDismissed) and clears the flag.
    Q_INVOKABLE void dismissKeyboard();

signals:
    void changed();
    void goTo(const QString& location);
    void navigateBack();
    void keyboardShownChanged();
    void keyboardDismissed();

private:
    bool validate();
    QCoro::Task<bool> saveTask();
    std::shared_ptr<DecisionRepository> _repository;
    PageBackGuard* _backGuard = nullptr;
    // Leaving by the rail or a menu asks the same question as the back paths.
    EditorLeaveGuard* _leaveGuard = nullptr;
    QString _id;
    std::optional<Decision> _loaded;
    QString _description, _condition, _action;
    DecisionPriority _priority = DecisionPriority::MEDIUM;
    DecisionStatus _status = DecisionStatus::ACTIVE;
    QString _errors[3];
    bool _canManage = true;
    bool _keyboardShown = false;
};
