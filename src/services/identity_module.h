#pragma once
// Start-up of the browser sign-in: callback hand-off between processes and scheme registration.
#include <QStringList>

class IdentityModule {
public:
    // Before the window is created. True when this process only carried a sign-in callback to the
    // running app and must exit now.
    static bool handleStartup(const QStringList& arguments);
};
