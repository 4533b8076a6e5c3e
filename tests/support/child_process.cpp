#include "child_process.h"
#include "build_paths.h"

namespace apptest {

// The screen's path comes from the build's paths unit (app_build_paths()): an absolute path on a
// test file's command line would keep a clone in another folder from reusing the compiler cache.
QString offscreenDesktopPlatform()
{
    return QStringLiteral("offscreen:configfile=") + QString::fromUtf8(build_paths::desktopScreenConfig);
}

}  // namespace apptest
