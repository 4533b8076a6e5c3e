/*
 * Exposes the form texts, two progress flags and two computed conditions to QML, with stateChanged
 * as the notifier of the flags and conditions; sendCode and resetPassword start the coroutines.
 */
#pragma once
// The forgot-password page's logic: send the reset code to the e-mail address, then set the new
// password with that code.
#include "core/qml_properties.h"
#include "pages/auth/auth_page_view_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class ForgotPasswordViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(code, setCode)
    APP_TEXT_PROPERTY(newPassword, setNewPassword)
    APP_TEXT_PROPERTY(confirmPassword, setConfirmPassword)
    READ_PROPERTY(bool, codeSent, stateChanged, _codeSent)
    READ_PROPERTY(bool, done, stateChanged, _done)
    COMPUTED_PROPERTY(bool, canSendCode, stateChanged)
    COMPUTED_PROPERTY(bool, canReset, stateChanged)
public:
    explicit ForgotPasswordViewModel(QObject* parent = nullptr);
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    Q_INVOKABLE void sendCode() { _handlePasswordReset(); }
    Q_INVOKABLE void resetPassword() { _handleResetPassword(); }
    QCoro::Task<void> _handlePasswordReset();
    QCoro::Task<void> _handleResetPassword();

signals:
    void stateChanged();

private:
    bool _codeSent = false;
    bool _done = false;
};
