#pragma once
// The fonts the app ships: font files in a "fonts" folder beside the executable (the build's own
// folder while developing and testing). All of them are registered before the first text is drawn:
// registering a font later makes Qt Quick drop and rebuild its font engines while a render thread
// may hold them.
#include <QString>

namespace BundledFonts {
// Path of a file of the fonts folder, or empty when no candidate folder holds it.
QString file(const QString& name);
// The folder the font files are in, or empty when none is found.
QString folder();
// The icon font's file name (registered by the theme, not with the UI family).
QString iconFontFile();
// Loads the UI family's faces (once). True when they loaded.
bool loadUiFonts();
// Loads the emoji and monospace faces (once).
void loadExtraFonts();
// Whether loadExtraFonts has run.
bool extraFontsLoaded();
}  // namespace BundledFonts
