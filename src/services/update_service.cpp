#include "services/update_service.h"

UpdateService& UpdateService::instance()
{
    static UpdateService* service = new UpdateService();
    return *service;
}

QCoro::Task<void> UpdateService::checkForUpdate()
{
    ++_checks;
    co_return;
}
