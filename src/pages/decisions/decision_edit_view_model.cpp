/*
 * Loads one decision into editable fields, compares them with the loaded copy to tell whether
 * anything is unsaved, and writes them back trimmed. _loaded is the baseline for all of this:
 * reload() fills it, hasUnsavedChanges() compares against it, and a successful save replaces it
 * with the stored answer. Until it holds a decision, nothing counts as changed and saveTask()
 * refuses to run. The back and leave guards both rest on that comparison and on the same save
 * path.
 */
#include "pages/decisions/decision_edit_view_model.h"

#include "state/editor_leave_guard.h"
#include "state/page_back_guard.h"
#include "theme/dialog_service.h"
#include "theme/unsaved_edits.h"
#include "core/permission_utils.h"

#include <stdexcept>

DecisionEditViewModel::DecisionEditViewModel(QObject* parent)
    : AsyncViewModel(parent), _repository(std::make_shared<DecisionRepository>())
{
    _repository->setOwnErrorToasts(true);
    _canManage = PermissionUtils::hasPermission(QStringLiteral("mandates_management"));
    _backGuard = new PageBackGuard([this] { back(); }, this);
    // The leave guard gets saveTask() rather than save(), because it needs the bool that tells
    // whether the form is fully stored.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your decision before leaving?"),
        [this] { return saveTask(); });
}

void DecisionEditViewModel::setDecisionId(const QString& id)
{
    if (id == _id)
        return;
    // Set before the permission check, since the redirect path is built from it. Without the
    // permission nothing is read.
    _id = id;
    emit changed();
    if (!_canManage) {
        emit goTo(DecisionRepository::pathOf(_id));
        return;
    }
    reload();
}

void DecisionEditViewModel::reload()
{
    if (_id.isEmpty() || !_canManage)
        return;
    // The request owns its repository and a copy of the id, so it reads nothing from this object
    // while it runs.
    load([repository = std::make_shared<DecisionRepository>(), id = _id] { return repository->getDecision(id); },
         [this](std::optional<Decision> d) {
             _loaded = std::move(d);
             if (_loaded) {
                 _description = _loaded->description;
                 _condition = _loaded->condition;
                 _action = _loaded->action;
                 _priority = _loaded->priority;
                 _status = _loaded->status;
             }
             setEmpty(!_loaded);
             // Active only once there is a form to lose; a decision that was not found leaves the
             // guard off.
             _backGuard->setActive(_loaded.has_value());
             emit changed();
         });
}

void DecisionEditViewModel::setPriority(const QString& name)
{
    _priority = DecisionEnums::priorityFromString(name);
    emit changed();
}
void DecisionEditViewModel::setStatus(const QString& name)
{
    _status = DecisionEnums::statusFromString(name);
    emit changed();
}

bool DecisionEditViewModel::hasUnsavedChanges() const
{
    if (!_loaded)
        return false;
    // As the service keeps the texts, trimmed: blanks at either end typed after a save are no edit.
    const auto differs = [](const QString& typed, const QString& stored) { return typed.trimmed() != stored.trimmed(); };
    return differs(_description, _loaded->description) || differs(_condition, _loaded->condition) ||
           differs(_action, _loaded->action) || _priority != _loaded->priority || _status != _loaded->status;
}

// All three texts are checked on each call, so every missing field shows its message at once and a
// corrected one loses its old message. Blanks alone count as missing.
bool DecisionEditViewModel::validate()
{
    _errors[0] = _description.trimmed().isEmpty() ? QStringLiteral("Please enter a description") : QString();
    _errors[1] = _condition.trimmed().isEmpty() ? QStringLiteral("Please enter a condition") : QString();
    _errors[2] = _action.trimmed().isEmpty() ? QStringLiteral("Please enter an action") : QString();
    emit changed();
    return _errors[0].isEmpty() && _errors[1].isEmpty() && _errors[2].isEmpty();
}

void DecisionEditViewModel::save() { saveTask(); }

QCoro::Task<bool> DecisionEditViewModel::saveTask()
{
    if (!_loaded || !validate())
        co_return false;
    // Filled by the request and read by the success step, so both lambdas hold it by shared
    // pointer.
    auto stored = std::make_shared<std::optional<Decision>>();
    // Whether the form holds what was saved: a leave waits on it.
    auto allSaved = std::make_shared<bool>(false);
    auto task = act(
        [repository = _repository, id = _id, condition = _condition.trimmed(), action = _action.trimmed(),
         description = _description.trimmed(), priority = _priority, status = _status, stored]() -> QCoro::Task<void> {
            auto task = repository->updateDecision(id, condition, action, description, priority, status);
            *stored = co_await std::move(task);
            // An empty answer becomes an exception, so it counts as a failure and the success step
            // can dereference the result without a check.
            if (!*stored)
                throw std::runtime_error("the decision was not saved");
        },
        Outcome{.successTitle = QStringLiteral("Decision updated"), .failTitle = QStringLiteral("Failed to update decision")},
        [this, stored, allSaved] {
            // The baseline moves before the comparison, so only edits newer than the request
            // count. With "A" sent and stored while "AB" is typed, the form stays open holding
            // "AB" as unsaved.
            _loaded = **stored;
            // Typed or chosen while the save was on its way: the form stays with it, unsaved.
            if (hasUnsavedChanges()) {
                emit changed();
                return;
            }
            *allSaved = true;
            _backGuard->setActive(false);
            emit goTo(DecisionRepository::pathOf((*stored)->id));
        });
    const bool saved = co_await std::move(task);
    // A stored save still gives false when newer edits remain in the form.
    co_return saved&&* allSaved;
}

void DecisionEditViewModel::dismissKeyboard()
{
    emit keyboardDismissed();
    setKeyboardShown(false);
}

void DecisionEditViewModel::back()
{
    dismissKeyboard();
    if (!hasUnsavedChanges()) {
        emit navigateBack();
        return;
    }
    const BackQuestion question = askOnBack(
        this, QStringLiteral("Do you want to save your decision before leaving?"),
        [this] {
            // Discarding leaves the fields as typed, so hasUnsavedChanges() is still true here;
            // both guards are let go before navigating.
            _backGuard->setActive(false);
            _leaveGuard->release();
            emit navigateBack();
        },
        [this] { save(); });
    ask(question.call, question.then);
}
