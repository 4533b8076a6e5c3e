#pragma once
// The reset-password page's logic, reached from the e-mailed link: the new password with the
// link's token.
#include "core/qml_properties.h"
#include "pages/auth/auth_page_view_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class ResetPasswordViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(token, setToken)
    APP_TEXT_PROPERTY(newPassword, setNewPassword)
    APP_TEXT_PROPERTY(confirmPassword, setConfirmPassword)
    READ_PROPERTY(bool, done, stateChanged, _done)
public:
    explicit ResetPasswordViewModel(QObject* parent = nullptr);
    Q_INVOKABLE void resetPassword() { _handleResetPassword(); }
    QCoro::Task<void> _handleResetPassword();

signals:
    void stateChanged();

private:
    bool _done = false;
};
