#include "pages/auth/forgot_password_view_model.h"

ForgotPasswordViewModel::ForgotPasswordViewModel(QObject* parent) : AuthPageViewModel(parent)
{
    connect(this, &AuthPageViewModel::formChanged, this, &ForgotPasswordViewModel::stateChanged);
    connect(this, &AsyncViewModel::busyChanged, this, &ForgotPasswordViewModel::stateChanged);
}

bool ForgotPasswordViewModel::canSendCode() const
{
    return !email().trimmed().isEmpty() && email().contains(QLatin1Char('@')) && !busy();
}

bool ForgotPasswordViewModel::canReset() const
{
    return code().trimmed().size() >= 4 && newPassword().size() >= 8 && confirmPassword() == newPassword() && !busy();
}

QCoro::Task<void> ForgotPasswordViewModel::_handlePasswordReset()
{
    if (email().trimmed().isEmpty()) {
        setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    const QString mail = email().trimmed();
    auto task = run(
        [this, mail](const Alive& alive) -> QCoro::Task<QString> {
            const bool ok = co_await api().requestPasswordReset(mail);
            if (!alive)
                co_return {};
            if (!ok)
                co_return QStringLiteral("Failed to send password reset email");
            _codeSent = true;
            emit stateChanged();
            co_return {};
        },
        errorOccurred);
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
    const QString mail = email().trimmed();
    const QString password = newPassword();
    const QString otp = code().trimmed();
    auto task = run(
        [this, mail, password, otp](const Alive& alive) -> QCoro::Task<QString> {
            const bool ok = co_await api().resetPassword(mail, password, otp);
            if (!alive)
                co_return {};
            if (!ok)
                co_return QStringLiteral("Invalid or expired OTP. Please try again.");
            _done = true;
            emit stateChanged();
            co_return {};
        },
        errorOccurred);
    co_await std::move(task);
}
