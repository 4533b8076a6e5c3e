#pragma once
// The process singleton of the signed-in identity.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class AuthService : public QObject {
    Q_OBJECT
public:
    static AuthService& instance();
    // Restores the signed-in user from the secure store when it can.
    QCoro::Task<void> initialize();
    bool hasUser() const { return _hasUser; }

private:
    AuthService() = default;
    bool _hasUser = false;
};
