#pragma once
// Page logic of the signed-out pages (sign-in, forgot and reset password, e-mail collection):
// validation, the busy flag, the error banner's text and the routing after a sign-in. The QML
// pages only bind to these.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DioException;

#define APP_TEXT_PROPERTY(name, setter)                                \
    Q_PROPERTY(QString name READ name WRITE setter NOTIFY formChanged) \
public:                                                                \
    QString name() const { return _##name; }                           \
    void setter(const QString& v)                                      \
    {                                                                  \
        if (v == _##name)                                              \
            return;                                                    \
        _##name = v;                                                   \
        emit formChanged();                                            \
    }                                                                  \
                                                                       \
private:                                                               \
    QString _##name;

// The busy flag and error message every identity page keeps.
class AuthPageViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the identity pages' view models")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    explicit AuthPageViewModel(QObject* parent = nullptr) : QObject(parent) {}
    bool busy() const { return _busy; }
    QString errorMessage() const { return _error; }

signals:
    void busyChanged();
    void errorMessageChanged();
    void formChanged();

protected:
    void setBusy(bool v);
    void setError(const QString& v);
    // The signed-in user's home for this window; never the sign-in page while signed in.
    static QString signedInHome();
    static void navigate(const QString& location);
    // Up to three fetches of the session context, 500 ms apart; whether one came back.
    static QCoro::Task<bool> fetchSessionContextWithRetry(const QString& logPrefix);

private:
    bool _busy = false;
    QString _error;
};

class LoginViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(password, setPassword)
    Q_PROPERTY(bool canSignIn READ canSignIn NOTIFY stateChanged)
    Q_PROPERTY(bool forgotPasswordShown READ forgotPasswordShown NOTIFY stateChanged)
public:
    explicit LoginViewModel(QObject* parent = nullptr);
    bool canSignIn() const;
    bool forgotPasswordShown() const { return _forgot; }

    Q_INVOKABLE void signInWithEmail() { _handleEmailSignIn(); }
    Q_INVOKABLE void signInWithMicrosoft() { _handleProviderSignIn(QStringLiteral("microsoft-signin")); }
    Q_INVOKABLE void signInWithX() { _handleXSignIn(); }
    Q_INVOKABLE void showForgotPassword();
    Q_INVOKABLE void backToLogin();

    // The banner text for a failed sign-in; empty for a brand mismatch (the HTTP client reports it).
    static QString messageForFailure(const DioException& e);
    static QString messageForFailure(const std::exception& e);

    QCoro::Task<void> _handleEmailSignIn();
    QCoro::Task<void> _handleProviderSignIn(QString providerId);
    QCoro::Task<void> _handleXSignIn();

signals:
    void stateChanged();
    void accountNotFound();  // the page shows the "Account Not Found" dialog

private:
    QCoro::Task<void> routeSignedInUser(bool haveContext);
    bool _forgot = false;
};

class ForgotPasswordViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(code, setCode)
    APP_TEXT_PROPERTY(newPassword, setNewPassword)
    APP_TEXT_PROPERTY(confirmPassword, setConfirmPassword)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY stateChanged)
    Q_PROPERTY(bool done READ done NOTIFY stateChanged)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY stateChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY stateChanged)
public:
    explicit ForgotPasswordViewModel(QObject* parent = nullptr);
    bool codeSent() const { return _codeSent; }
    bool done() const { return _done; }
    bool canSendCode() const;
    bool canReset() const;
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

class ResetPasswordViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(token, setToken)
    APP_TEXT_PROPERTY(newPassword, setNewPassword)
    APP_TEXT_PROPERTY(confirmPassword, setConfirmPassword)
    Q_PROPERTY(bool done READ done NOTIFY stateChanged)
public:
    explicit ResetPasswordViewModel(QObject* parent = nullptr);
    bool done() const { return _done; }
    Q_INVOKABLE void resetPassword() { _handleResetPassword(); }
    QCoro::Task<void> _handleResetPassword();

signals:
    void stateChanged();

private:
    bool _done = false;
};

class CollectEmailViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(stateKey, setStateKey)
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(code, setCode)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY stateChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY stateChanged)
public:
    explicit CollectEmailViewModel(QObject* parent = nullptr);
    bool codeSent() const { return _codeSent; }
    QString emailError() const { return _emailError; }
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
    bool _codeSent = false;
    QString _emailError;
    std::optional<QString> _verificationKey;
};

class AccountDeletionViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(code, setCode)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY stateChanged)
    Q_PROPERTY(QString sentToText READ sentToText CONSTANT)
public:
    explicit AccountDeletionViewModel(QObject* parent = nullptr);
    bool codeSent() const { return _codeSent; }
    QString sentToText() const;
    Q_INVOKABLE void requestDeletion() { _requestDeletion(); }
    Q_INVOKABLE void confirmDeletion() { _confirmDeletion(); }
    Q_INVOKABLE void goBack();
    QCoro::Task<void> _requestDeletion();
    QCoro::Task<void> _confirmDeletion();

signals:
    void stateChanged();

private:
    bool _codeSent = false;
};
