#pragma once
// The privacy page's password change: the three fields, the checks a change must pass before it
// is sent (in their order, on the text as typed), the change itself and the toast of its outcome.
// The theme row reads and cycles the app-wide ThemeProvider in the page. Leaving the page another
// way with a password typed and not yet changed asks first, as every editor does.
#include "view_models/async_view_model.h"
#include "view_models/text_property.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class EditorLeaveGuard;

class PrivacySettingsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(currentPassword, setCurrentPassword)
    APP_TEXT_PROPERTY(newPassword, setNewPassword)
    APP_TEXT_PROPERTY(confirmPassword, setConfirmPassword)
public:
    explicit PrivacySettingsViewModel(QObject* parent = nullptr);

    // Runs the checks, then the change; nothing while a change is in flight.
    Q_INVOKABLE void changePassword();
    // Something typed in a field that no change has taken yet.
    Q_INVOKABLE bool hasUnsavedChanges() const;

    // The first check the entries fail, as the toast says it; empty when they pass.
    static QString passwordProblem(const QString& newPassword, const QString& confirmation);

    static inline const QString changedText = QStringLiteral("Password changed successfully!");
    static inline const QString refusedText = QStringLiteral("Failed to change password. Please check your current password.");
    static inline const QString failedText = QStringLiteral("An error occurred. Please try again.");

signals:
    void formChanged();

private:
    // The checks and the change; true once the service changed the password.
    QCoro::Task<bool> sendChange();
    EditorLeaveGuard* _leaveGuard = nullptr;
};
