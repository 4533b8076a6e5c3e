/*
 * Sends the new password with the address and token held in the form, once passwordProblem finds
 * nothing to object to, and marks the page done from the completion step.
 */
#include "pages/auth/reset_password_view_model.h"

ResetPasswordViewModel::ResetPasswordViewModel(QObject* parent) : AuthPageViewModel(parent) {}

QCoro::Task<void> ResetPasswordViewModel::_handleResetPassword()
{
    if (const QString problem = passwordProblem(newPassword(), confirmPassword()); !problem.isEmpty()) {
        setError(problem);
        co_return;
    }
    // Copied as they stand, untrimmed, so later edits cannot alter the request in progress.
    const QString mail = email();
    const QString password = newPassword();
    const QString linkToken = token();
    auto task = runAnswered([mail, password, linkToken] { return api().resetPassword(mail, password, linkToken); },
                            QStringLiteral("Failed to reset password. The link may be expired."),
                            [this] {
                                _done = true;
                                emit stateChanged();
                            });
    co_await std::move(task);
}
