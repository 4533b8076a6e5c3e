/*
 * Keeps one sign-in flag for the whole process and stores a new value before emitting changed, so
 * directly connected slots read the new state.
 */
#include "services/sign_in_status.h"

SignInStatus& SignInStatus::instance()
{
    static SignInStatus* status = new SignInStatus();
    return *status;
}

void SignInStatus::setAuthenticated(bool value)
{
    if (_isAuthenticated == value)
        return;
    _isAuthenticated = value;
    emit changed();
}
