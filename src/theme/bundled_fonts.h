#pragma once
// The fonts the app ships: one external binary resource (app_fonts.rcc, mounted at :/fonts) and
// the icon font file, both in a "fonts" folder beside the executable (the build's own folder while
// developing and testing). All of them are registered before the first text is drawn: registering a
// font later makes Qt Quick drop and rebuild its font engines while a render thread may hold them.
#include <QString>

namespace BundledFonts {
// Path of a file of the fonts folder, or empty when no candidate folder holds it.
QString file(const QString& name);
// Mounts the font resource (once) and loads the UI family's faces. True when they loaded.
bool loadUiFonts();
// Loads the emoji and monospace faces (once; mounts the resource first when needed).
void loadExtraFonts();
// Whether loadExtraFonts has run.
bool extraFontsLoaded();
}  // namespace BundledFonts
