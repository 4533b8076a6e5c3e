/*
 * Carries a password change from the typed fields to the toast that tells its outcome. Both
 * `changePassword` and the save of the leave guard go through `sendChange`, which stops when the
 * model is busy or a check fails and otherwise awaits the auth service inside `run`. The fields
 * are emptied only after a successful change, so a refused or failed one can be tried again
 * without retyping.
 */
#include "pages/settings/privacy_settings_view_model.h"

#include "services/auth_service.h"
#include "services/user_feedback.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

#include <memory>

PrivacySettingsViewModel::PrivacySettingsViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Save on the question sends the change; it lets the page go only once the password changed.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
        [this] { return sendChange(); });
}

bool PrivacySettingsViewModel::hasUnsavedChanges() const
{
    // Text in a single field is enough to count. While the model is busy the answer is false, even
    // with the fields still filled.
    return !busy() && !(currentPassword().isEmpty() && newPassword().isEmpty() && confirmPassword().isEmpty());
}

QString PrivacySettingsViewModel::passwordProblem(const QString& newPassword, const QString& confirmation)
{
    // The order of the checks picks the message: "abc" against "abd" is told as a mismatch,
    // although both are also too short.
    if (newPassword.isEmpty() || confirmation.isEmpty())
        return QStringLiteral("Please fill in all required fields");
    if (newPassword != confirmation)
        return QStringLiteral("New passwords do not match");
    if (newPassword.size() < 6)  // UTF-16 code units
        return QStringLiteral("Password must be at least 6 characters long");
    return {};
}

void PrivacySettingsViewModel::changePassword() { auto task = sendChange(); }

QCoro::Task<bool> PrivacySettingsViewModel::sendChange()
{
    if (busy())
        co_return false;
    if (const QString problem = passwordProblem(newPassword(), confirmPassword()); !problem.isEmpty()) {
        notifyUser(problem, {}, ToastVariant::error);
        co_return false;
    }
    // Copied before the wait, so typing in the fields meanwhile can't alter what is sent.
    const QString current = currentPassword();
    const QString next = newPassword();
    // The task given to `run` yields a string, so success travels through this flag, shared by the
    // lambda and this coroutine.
    auto changed = std::make_shared<bool>(false);
    auto change = run(
        [this, current, next, changed](const Alive& alive) -> QCoro::Task<QString> {
            auto change = AuthService::instance().updatePassword(current, next);
            const AuthService::PasswordChange outcome = co_await std::move(change);
            // The view model may be destroyed during the wait; past this point the fields are
            // touched only if it still lives.
            if (!alive)
                co_return {};
            switch (outcome.outcome) {
            case AuthService::PasswordChange::changed:
                *changed = true;
                setCurrentPassword({});
                setNewPassword({});
                setConfirmPassword({});
                notifyUser(changedText);
                break;
            case AuthService::PasswordChange::refused:
                // Only a refused current password is told as one; any other refusal says its reason.
                notifyUser(outcome.reason.isEmpty() ? refusedText : outcome.reason, {}, ToastVariant::error);
                break;
            case AuthService::PasswordChange::failed: notifyUser(failedText, {}, ToastVariant::error); break;
            }
            co_return {};
        },
        [](const std::exception&) {
            notifyUser(failedText, {}, ToastVariant::error);
            return QString();
        });
    co_await std::move(change);
    co_return *changed;
}
