/*
 * Lets the sign-in hand-off look at the arguments first, and registers the callback scheme only
 * when this process goes on to run.
 */
#include "services/identity_module.h"

#include "utils/debug_print.h"
#include "services/oauth_callback_handoff.h"

#include <QCoreApplication>

bool IdentityModule::handleStartup(const QStringList& arguments)
{
    if (OAuthCallbackHandoff::instance().handleStartup(arguments))
        return true;
    if (!registerCallbackScheme(QCoreApplication::applicationFilePath()))
        debugPrint(QStringLiteral("[OAuthHandoff] Could not register the sign-in callback scheme"));
    return false;
}
