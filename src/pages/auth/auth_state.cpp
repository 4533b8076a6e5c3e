#include "pages/auth/auth_state.h"

AuthState& AuthState::instance()
{
    static AuthState* state = new AuthState();
    return *state;
}

void AuthState::setAuthenticated(bool value)
{
    if (_isAuthenticated == value)
        return;
    _isAuthenticated = value;
    emit changed();
}
