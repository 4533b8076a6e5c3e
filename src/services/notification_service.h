#pragma once
#include <QCoro/QCoroTask>
#include <QObject>

// Notification routing. The desktop has no push service: the critical part has nothing to do,
// and the full start-up only marks the service ready. A notification that opens a page goes
// through UserFeedback::navigate, never through the router itself.
class NotificationService : public QObject {
    Q_OBJECT
public:
    static NotificationService& instance();
    QCoro::Task<void> initCritical();
    QCoro::Task<void> init();
    bool isInitialized() const { return _initialized; }

private:
    NotificationService() = default;
    bool _initialized = false;
};
