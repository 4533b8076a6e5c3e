// The floor pages' suite runs under an X server of its own: the camera's web engine does not run
// on the offscreen platform. Without Xvfb the web-view cases skip and the rest run offscreen.
#include "floor_fixtures.h"
#include "test_main.h"
#include "theme/logic/ui_logic.h"

#include <QGuiApplication>
#if !defined(_WIN32)
#include <unistd.h>
#endif

int main(int argc, char** argv)
{
    floortest::Xvfb xvfb;
    if (xvfb.start()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", xvfb.display.toUtf8());
        // The windows' graphics as the app picks them on a machine like this one (Mesa's software
        // rasteriser only: Qt Quick's software renderer, the web engine's context made with the
        // first camera); the scene graph on the GUI thread.
        qunsetenv("QT_QUICK_BACKEND");
        qputenv("QSG_RENDER_LOOP", "basic");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    }
#if !defined(_WIN32)
    // Chromium's sandbox refuses to start as root: CI runs these tests as root, so only there is
    // it turned off. The app never turns it off.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    WebGraphics::chooseForStart();
    QGuiApplication app(argc, argv);
    return apptest::runAll(argc, argv);
}
