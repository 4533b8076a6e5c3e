#include "theme/shell_theme.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "providers/theme_provider.h"
#include "services/app_version.h"
#include "services/update_service.h"
#include "state/app_scope.h"
#include "theme/app_theme.h"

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
    connect(&UpdateService::instance(), &UpdateService::forceRequiredChanged, this, &ShellTheme::changed);
    connect(&AppTheme::instance(), &AppTheme::themeChanged, this, &ShellTheme::changed);
    watchTheme();
}

void ShellTheme::watchTheme()
{
    if (_theme)
        disconnect(_theme, nullptr, this, nullptr);
    _theme = AppScope::instance().theme();
    connect(_theme, &ThemeProvider::themeModeChanged, this, &ShellTheme::changed);
}

bool ShellTheme::isDark() const { return AppTheme::instance().isDark(); }

QColor ShellTheme::bg() const { return AppTheme::instance().bg(); }
QColor ShellTheme::card() const { return AppTheme::instance().bgCard(); }
QColor ShellTheme::txtPrimary() const { return AppTheme::instance().txtPrimary(); }
QColor ShellTheme::txtSecondary() const { return AppTheme::instance().txtSecondary(); }
QColor ShellTheme::txtTertiary() const { return AppTheme::instance().txtTertiary(); }
QColor ShellTheme::border() const { return AppTheme::instance().bdrMedium(); }
QColor ShellTheme::sidebarBorder() const { return AppTheme::instance().sidebarBorderColor(); }
QColor ShellTheme::hover() const { return AppTheme::instance().subtleOverlay(isDark() ? 0.04 : 0.055); }
QColor ShellTheme::accent() const { return AppTheme::accent(); }
QColor ShellTheme::error() const { return AppTheme::error(); }

QString ShellTheme::appName() const
{
    return BrandConfig::isInitialized() ? BrandConfig::appName() : QStringLiteral("Mendara Nerio");
}
QString ShellTheme::brandId() const { return BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("mendara"); }
QString ShellTheme::madeInText() const
{
    return madeInIndia() ? QStringLiteral("Designed and Built in India") : QStringLiteral("Designed and Built in the USA");
}
QString ShellTheme::versionText() const { return AppVersion::displayString(); }
bool ShellTheme::updateRequired() const { return UpdateService::instance().forceRequired(); }
bool ShellTheme::production() const { return EnvConfig::isProduction(); }
