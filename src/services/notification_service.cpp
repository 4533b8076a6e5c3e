#include "services/notification_service.h"

NotificationService& NotificationService::instance()
{
    static NotificationService* service = new NotificationService();
    return *service;
}

QCoro::Task<void> NotificationService::initCritical() { co_return; }

QCoro::Task<void> NotificationService::init()
{
    _initialized = true;
    co_return;
}
