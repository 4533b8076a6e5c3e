#include "theme/shell_theme.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/app_version.h"
#include "services/update_service.h"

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
    connect(&UpdateService::instance(), &UpdateService::forceRequiredChanged, this, &ShellTheme::changed);
}

QString ShellTheme::appName() const
{
    return BrandConfig::isInitialized() ? BrandConfig::appName() : QStringLiteral("Mendara Nerio");
}
QString ShellTheme::assistantName() const { return BrandConfig::assistantName(); }
QString ShellTheme::brandId() const { return BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("mendara"); }
QString ShellTheme::madeInText() const
{
    return madeInIndia() ? QStringLiteral("Designed and Built in India") : QStringLiteral("Designed and Built in the USA");
}
QString ShellTheme::versionText() const { return AppVersion::displayString(); }
bool ShellTheme::updateRequired() const { return UpdateService::instance().forceRequired(); }
bool ShellTheme::production() const { return EnvConfig::isProduction(); }
