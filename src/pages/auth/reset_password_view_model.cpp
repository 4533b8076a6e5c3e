#include "pages/auth/reset_password_view_model.h"

ResetPasswordViewModel::ResetPasswordViewModel(QObject* parent) : AuthPageViewModel(parent) {}

QCoro::Task<void> ResetPasswordViewModel::_handleResetPassword()
{
    if (const QString problem = passwordProblem(newPassword(), confirmPassword()); !problem.isEmpty()) {
        setError(problem);
        co_return;
    }
    const QString mail = email();
    const QString password = newPassword();
    const QString linkToken = token();
    auto task = run(
        [this, mail, password, linkToken](const Alive& alive) -> QCoro::Task<QString> {
            const bool ok = co_await api().resetPassword(mail, password, linkToken);
            if (!alive)
                co_return {};
            if (!ok)
                co_return QStringLiteral("Failed to reset password. The link may be expired.");
            _done = true;
            emit stateChanged();
            co_return {};
        },
        errorOccurred);
    co_await std::move(task);
}
