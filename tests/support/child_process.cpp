#include "child_process.h"

namespace apptest {

// The screen's path is compiled into this file alone: an absolute path on every test file's command
// line would keep a clone in another folder from reusing the compiler cache.
QString offscreenDesktopPlatform() { return QStringLiteral("offscreen:configfile=") + QStringLiteral(APP_DESKTOP_SCREEN_CONFIG); }

}  // namespace apptest
