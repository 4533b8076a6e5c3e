#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The app-wide sign-in flags the router listens to.
class AuthState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("process-wide; use authState()")
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY changed)
public:
    static AuthState& instance();
    bool isAuthenticated() const { return _isAuthenticated; }
    // Notifies only when the value changes.
    void setAuthenticated(bool value);
    // Set by the sign-in flows while they route a freshly signed-in user; no notification.
    bool isSigningIn = false;

signals:
    void changed();

private:
    AuthState() = default;
    bool _isAuthenticated = false;
};

inline AuthState& authState() { return AuthState::instance(); }
