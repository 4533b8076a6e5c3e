/*
 * Keeps the chosen theme mode in memory and in the preferences, and tells listeners when it
 * changes. The constructor loads the stored mode; cycle and toggleShown then work out a next mode
 * and hand it to setThemeMode, the one place that stores it.
 */
#include "providers/theme_provider.h"

#include "services/preferences.h"

#include <QStringList>

namespace {
const QString kKey = QStringLiteral("theme_mode");
// The order matters, since cycle steps through this list by index.
const QStringList kModes = {QStringLiteral("system"), QStringLiteral("light"), QStringLiteral("dark")};
}  // namespace

ThemeProvider::ThemeProvider(QObject* parent) : QObject(parent) { _load(); }

void ThemeProvider::_load()
{
    const auto stored = Preferences::instance().getString(kKey);
    if (!stored)
        return;
    // An unknown stored name falls back to "system" in memory; the stored text is left alone.
    _mode = kModes.contains(*stored) ? *stored : QStringLiteral("system");
    emit themeModeChanged();  // also when unchanged
}

void ThemeProvider::setThemeMode(const QString& mode)
{
    if (mode == _mode || !kModes.contains(mode))
        return;
    // Set before the signal, so a listener that reads the mode gets the new one.
    _mode = mode;
    emit themeModeChanged();
    Preferences::instance().setString(kKey, mode);
}

// The remainder wraps the end round: "dark" is index 2, and (2 + 1) % 3 is 0, "system".
void ThemeProvider::cycle() { setThemeMode(kModes.at((kModes.indexOf(_mode) + 1) % kModes.size())); }

void ThemeProvider::toggleShown(bool shownDark)
{
    const QString light = QStringLiteral("light"), dark = QStringLiteral("dark");
    if (_mode == QLatin1String("system")) {
        _systemDark = shownDark;
        setThemeMode(shownDark ? light : dark);
        return;
    }
    if (!_systemDark) {
        cycle();
        return;
    }
    // The other look than the system's → the system's own look; that one → the system mode.
    const bool onOtherLook = (_mode == dark) != *_systemDark;
    setThemeMode(onOtherLook ? (*_systemDark ? dark : light) : QStringLiteral("system"));
}
