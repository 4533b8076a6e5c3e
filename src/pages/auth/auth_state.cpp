/*
 * Keeps one never-destroyed object that relays SignInStatus changes as its own signal.
 */
#include "pages/auth/auth_state.h"

AuthState& AuthState::instance()
{
    static AuthState* state = new AuthState();
    return *state;
}

AuthState::AuthState() { connect(&SignInStatus::instance(), &SignInStatus::changed, this, &AuthState::changed); }
