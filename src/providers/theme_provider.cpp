#include "providers/theme_provider.h"

#include "services/preferences.h"

ThemeProvider::ThemeProvider(QObject* parent) : QObject(parent)
{
    const auto stored = Preferences::instance().getString(QStringLiteral("theme_mode"));
    if (stored && (*stored == QLatin1String("light") || *stored == QLatin1String("dark") || *stored == QLatin1String("system")))
        _mode = *stored;
}

void ThemeProvider::setThemeMode(const QString& mode)
{
    if (mode == _mode)
        return;
    _mode = mode;
    Preferences::instance().setString(QStringLiteral("theme_mode"), mode);
    emit themeModeChanged();
}
