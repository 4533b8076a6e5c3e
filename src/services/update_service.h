#pragma once
#include <QCoro/QCoroTask>
#include <QObject>

// The in-app update check. Not built yet: the check records that it ran and finds nothing.
class UpdateService : public QObject {
    Q_OBJECT
public:
    static UpdateService& instance();
    QCoro::Task<void> checkForUpdate();
    int checkCount() const { return _checks; }
    // Whether the running version is below the minimum supported one (the force-update gate).
    bool isUpdateRequired() const { return false; }

signals:
    void stateChanged();

private:
    UpdateService() = default;
    int _checks = 0;
};
