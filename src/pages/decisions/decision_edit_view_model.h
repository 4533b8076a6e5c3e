#pragma once
// "/decisions/:id/edit": the five fields of a decision. A decision that cannot be read shows the
// not-found view, never an empty form that could overwrite it. Every back path (the back
// controls, the mouse's back button) asks first when something changed: save, discard or stay.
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
    Q_PROPERTY(QString decisionId READ decisionId WRITE setDecisionId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage CONSTANT)
    Q_PROPERTY(QString descriptionText READ descriptionText WRITE setDescriptionText NOTIFY changed)
    Q_PROPERTY(QString conditionText READ conditionText WRITE setConditionText NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText WRITE setActionText NOTIFY changed)
    Q_PROPERTY(QString priority READ priority WRITE setPriority NOTIFY changed)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY changed)
    Q_PROPERTY(QString descriptionError READ descriptionError NOTIFY changed)
    Q_PROPERTY(QString conditionError READ conditionError NOTIFY changed)
    Q_PROPERTY(QString actionError READ actionError NOTIFY changed)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY changed)
    // Whether one of the three text fields holds the keyboard focus (the fields report it); the
    // top bar offers "Hide keyboard" while it does.
    Q_PROPERTY(bool keyboardShown READ keyboardShown WRITE setKeyboardShown NOTIFY keyboardShownChanged)
public:
    explicit DecisionEditViewModel(QObject* parent = nullptr);

    QString decisionId() const { return _id; }
    void setDecisionId(const QString& id);
    bool found() const { return _loaded.has_value(); }
    bool canManage() const { return _canManage; }
    QString descriptionText() const { return _description; }
    void setDescriptionText(const QString& t);
    QString conditionText() const { return _condition; }
    void setConditionText(const QString& t);
    QString actionText() const { return _action; }
    void setActionText(const QString& t);
    QString priority() const { return DecisionEnums::priorityName(_priority); }
    void setPriority(const QString& name);
    QString status() const { return DecisionEnums::statusName(_status); }
    void setStatus(const QString& name);
    QString descriptionError() const { return _errors[0]; }
    QString conditionError() const { return _errors[1]; }
    QString actionError() const { return _errors[2]; }
    bool hasUnsavedChanges() const;
    bool keyboardShown() const { return _keyboardShown; }
    void setKeyboardShown(bool shown);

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
