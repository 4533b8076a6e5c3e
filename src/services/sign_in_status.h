#pragma once
// Whether a user is signed in, as the services and the router need it: the authentication service
// clears it on sign-out, the router routes again on every change. The sign-in pages reach the same
// flags through their AuthState (pages/auth), which is the face of this object for the views.
#include <QObject>

class SignInStatus : public QObject {
    Q_OBJECT
public:
    static SignInStatus& instance();
    bool isAuthenticated() const { return _isAuthenticated; }
    // Notifies only when the value changes.
    void setAuthenticated(bool value);
    // Set by the sign-in flows while they route a freshly signed-in user; no notification.
    bool isSigningIn = false;

signals:
    void changed();

private:
    SignInStatus() = default;
    bool _isAuthenticated = false;
};
