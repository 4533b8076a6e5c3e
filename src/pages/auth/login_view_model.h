#pragma once
// The sign-in page's logic: e-mail and browser sign-in, the error banner's text and the routing
// of a freshly signed-in user. The QML page only binds to it.
#include "core/qml_properties.h"
#include "pages/auth/auth_page_view_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>

class DioException;

class LoginViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(email, setEmail)
    APP_TEXT_PROPERTY(password, setPassword)
    COMPUTED_PROPERTY(bool, canSignIn, stateChanged)
    READ_PROPERTY(bool, forgotPasswordShown, stateChanged, _forgot)
public:
    explicit LoginViewModel(QObject* parent = nullptr);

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
    // Marks the user signed in and routes them: by the session context when one came back, else
    // to onboarding or the breakpoint home, never back to the sign-in page.
    QCoro::Task<void> _enterApp(bool haveContext, Alive alive);
    bool _forgot = false;
};
