#include "services/app_version.h"

#include <QCoreApplication>

QCoro::Task<void> AppVersion::initialize()
{
    if (_initialized)
        co_return;
    // The package information of a desktop build is the version compiled into it.
    _version = QCoreApplication::applicationVersion();
    if (_version.isEmpty())
        _version = QStringLiteral(APP_VERSION_STRING);
    _buildNumber = QStringLiteral(APP_BUILD_NUMBER);
    _initialized = true;
    co_return;
}

QString AppVersion::displayString()
{
    if (_version.isEmpty())
        return {};
    return QStringLiteral("v") + _version + QStringLiteral(" (") + _buildNumber + QStringLiteral(")");
}
