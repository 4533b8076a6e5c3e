#include "services/auth_service.h"

AuthService& AuthService::instance()
{
    static AuthService* service = new AuthService();
    return *service;
}

QCoro::Task<void> AuthService::initialize()
{
    co_return;
}
