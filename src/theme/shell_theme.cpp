#include "theme/shell_theme.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "providers/theme_provider.h"
#include "services/app_version.h"
#include "services/update_service.h"
#include "state/app_scope.h"

#include <QJSEngine>

ShellTheme& ShellTheme::instance()
{
    static ShellTheme* t = new ShellTheme();
    return *t;
}

ShellTheme* ShellTheme::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

ShellTheme::ShellTheme()
{
    connect(&AppScope::instance(), &AppScope::scopeChanged, this, [this] {
        watchTheme();
        emit changed();
    });
    connect(&UpdateService::instance(), &UpdateService::stateChanged, this, &ShellTheme::changed);
    watchTheme();
}

void ShellTheme::watchTheme()
{
    if (_theme)
        disconnect(_theme, nullptr, this, nullptr);
    _theme = AppScope::instance().theme();
    connect(_theme, &ThemeProvider::themeModeChanged, this, &ShellTheme::changed);
}

bool ShellTheme::isDark() const
{
    // "system" follows the light theme: Qt 6.4 reports no system colour scheme.
    return _theme && _theme->themeMode() == QLatin1String("dark");
}

QString ShellTheme::appName() const { return BrandConfig::isInitialized() ? BrandConfig::appName() : QStringLiteral("Mendara Nerio"); }
QString ShellTheme::brandId() const { return BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("mendara"); }
QString ShellTheme::madeInText() const
{
    return madeInIndia() ? QStringLiteral("Designed and Built in India") : QStringLiteral("Designed and Built in the USA");
}
QString ShellTheme::versionText() const { return AppVersion::displayString(); }
bool ShellTheme::updateRequired() const { return UpdateService::instance().isUpdateRequired(); }
bool ShellTheme::production() const { return EnvConfig::isProduction(); }
