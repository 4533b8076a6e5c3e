/*
 * Runs the two server steps of a password reset by code: one coroutine asks for the code, the
 * other sends it back with the new password. Each checks its input, copies the form, then hands
 * runAnswered a request, a failure text and a completion step. The completion steps set the two
 * flags the page reads.
 */
#include "pages/auth/forgot_password_view_model.h"

ForgotPasswordViewModel::ForgotPasswordViewModel(QObject* parent) : AuthPageViewModel(parent)
{
    // canSendCode and canReset depend on the form and on busy(), so both changes must raise
    // stateChanged or bindings would keep a stale value.
    connect(this, &AuthPageViewModel::formChanged, this, &ForgotPasswordViewModel::stateChanged);
    connect(this, &AsyncViewModel::busyChanged, this, &ForgotPasswordViewModel::stateChanged);
}

bool ForgotPasswordViewModel::canSendCode() const
{
    return !email().trimmed().isEmpty() && email().contains(QLatin1Char('@')) && !busy();
}

bool ForgotPasswordViewModel::canReset() const
{
    // A code of "1234 " passes, as it trims to 4 characters; the password is measured untrimmed.
    return code().trimmed().size() >= 4 && newPassword().size() >= 8 && confirmPassword() == newPassword() && !busy();
}

QCoro::Task<void> ForgotPasswordViewModel::_handlePasswordReset()
{
    if (email().trimmed().isEmpty()) {
        setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    const QString mail = email().trimmed();
    auto task = runAnswered([mail] { return api().requestPasswordReset(mail); },
                            QStringLiteral("Failed to send password reset email"),
                            [this] {
                                _codeSent = true;
                                emit stateChanged();
                            });
    co_await std::move(task);
}

QCoro::Task<void> ForgotPasswordViewModel::_handleResetPassword()
{
    const QString problem = code().trimmed().isEmpty() ? QStringLiteral("Please enter the OTP")
                                                       : passwordProblem(newPassword(), confirmPassword());
    if (!problem.isEmpty()) {
        setError(problem);
        co_return;
    }
    // Copies, so the request keeps these values even if the fields are edited while it runs.
    const QString mail = email().trimmed();
    const QString password = newPassword();
    const QString otp = code().trimmed();
    auto task = runAnswered([mail, password, otp] { return api().resetPassword(mail, password, otp); },
                            QStringLiteral("Invalid or expired OTP. Please try again."),
                            [this] {
                                _done = true;
                                emit stateChanged();
                            });
    co_await std::move(task);
}
