#pragma once
// Plugs the identity layer into the rest of the app at start-up: the router's home and permission
// guard, and the delivery of browser sign-in callbacks.
#include <QStringList>

class IdentityModule {
public:
    // Before the window is created. True when this process only carried a sign-in callback to the
    // running app and must exit now.
    static bool handleStartup(const QStringList& arguments);
    // The router's home route and permission guard.
    static void install();
};
