#pragma once
// The e-mail collection page's logic, for a browser sign-in that gave no e-mail address: send a
// verification code to the address, then create the account with the code and route the user in.
#include "core/qml_properties.h"
#include "pages/auth/auth_page_view_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CollectEmailViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(stateKey, setStateKey)
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(code, setCode)
    READ_PROPERTY(bool, codeSent, stateChanged, _codeSent)
    READ_PROPERTY(QString, emailError, stateChanged, _emailError)
public:
    explicit CollectEmailViewModel(QObject* parent = nullptr);
    // The e-mail field's validator: empty when the address is accepted.
    Q_INVOKABLE static QString validateEmail(const QString& text);
    Q_INVOKABLE void sendOTP() { _sendOTP(); }
    Q_INVOKABLE void verifyOTP() { _verifyOTP(); }
    Q_INVOKABLE void changeEmail();
    QCoro::Task<void> _sendOTP();
    QCoro::Task<void> _verifyOTP();

signals:
    void stateChanged();

private:
    // The account exists: mark the user signed in and route them in.
    QCoro::Task<void> _enterApp(Alive alive);
    bool _codeSent = false;
    QString _emailError;
    std::optional<QString> _verificationKey;
};
