#pragma once
// The fonts the app ships: one external binary resource (app_fonts.rcc, mounted at :/fonts) and
// the icon font file, both in a "fonts" folder beside the executable (the build's own folder while
// developing and testing). The UI family is loaded before the first frame; the colour emoji and
// monospace families are loaded later, after the first frame or when first asked for, since
// together they are most of the bytes and the first page needs neither.
#include <QString>

namespace BundledFonts {
// Path of a file of the fonts folder, or empty when no candidate folder holds it.
QString file(const QString& name);
// Mounts the font resource (once) and loads the UI family's faces. True when they loaded.
bool loadUiFonts();
// Loads the emoji and monospace faces (once; mounts the resource first when needed).
void loadDeferredFonts();
// Whether loadDeferredFonts has run.
bool deferredFontsLoaded();
}  // namespace BundledFonts
