#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include "config/app_router.h"

// Notification routing. The desktop has no push service: the critical part has nothing to do,
// and the full start-up only marks the service ready.
class NotificationService : public QObject {
    Q_OBJECT
public:
    static NotificationService& instance();
    QCoro::Task<void> initCritical();
    QCoro::Task<void> init();
    bool isInitialized() const { return _initialized; }

    // The current router, published by the root view.
    QPointer<AppRouter> router;

private:
    NotificationService() = default;
    bool _initialized = false;
};
