#include "pages/settings/privacy_settings_view_model.h"

#include "services/auth_service.h"
#include "services/user_feedback.h"

QString PrivacySettingsViewModel::passwordProblem(const QString& newPassword, const QString& confirmation)
{
    if (newPassword.isEmpty() || confirmation.isEmpty())
        return QStringLiteral("Please fill in all required fields");
    if (newPassword != confirmation)
        return QStringLiteral("New passwords do not match");
    if (newPassword.size() < 6)  // UTF-16 code units
        return QStringLiteral("Password must be at least 6 characters long");
    return {};
}

void PrivacySettingsViewModel::changePassword()
{
    if (busy())
        return;
    if (const QString problem = passwordProblem(newPassword(), confirmPassword()); !problem.isEmpty()) {
        notifyUser(problem, {}, ToastVariant::error);
        return;
    }
    const QString current = currentPassword();
    const QString next = newPassword();
    auto task = run(
        [this, current, next](const Alive& alive) -> QCoro::Task<QString> {
            auto change = AuthService::instance().updatePassword(current, next);
            const AuthService::PasswordChange outcome = co_await std::move(change);
            if (!alive)
                co_return {};
            switch (outcome) {
            case AuthService::PasswordChange::changed:
                setCurrentPassword({});
                setNewPassword({});
                setConfirmPassword({});
                notifyUser(changedText);
                break;
            case AuthService::PasswordChange::refused: notifyUser(refusedText, {}, ToastVariant::error); break;
            case AuthService::PasswordChange::failed: notifyUser(failedText, {}, ToastVariant::error); break;
            }
            co_return {};
        },
        [](const std::exception&) {
            notifyUser(failedText, {}, ToastVariant::error);
            return QString();
        });
}
