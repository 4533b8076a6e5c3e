#pragma once
#include "core/qml_properties.h"
#include "services/sign_in_status.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The app-wide sign-in flags as the sign-in pages use them. The flags themselves live in the
// services' SignInStatus, which the router and the authentication service use without knowing
// the pages.
class AuthState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("process-wide; use authState()")
    READ_PROPERTY(bool, isAuthenticated, changed, SignInStatus::instance().isAuthenticated())
public:
    static AuthState& instance();
    // Notifies only when the value changes.
    void setAuthenticated(bool value) { SignInStatus::instance().setAuthenticated(value); }
    // Set by the sign-in flows while they route a freshly signed-in user; no notification.
    bool& isSigningIn = SignInStatus::instance().isSigningIn;

signals:
    void changed();

private:
    AuthState();
};

inline AuthState& authState() { return AuthState::instance(); }
