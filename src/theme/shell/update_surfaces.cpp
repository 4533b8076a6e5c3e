#include "theme/shell/update_surfaces.h"

#include "config/brand_config.h"
#include "services/update_service.h"
#include "theme/elegant_toast.h"
#include "theme/shell/shell_rules.h"

#include <QJSEngine>
#include <QTimer>
#include <algorithm>

UpdateSurfaces& UpdateSurfaces::instance()
{
    static UpdateSurfaces* surfaces = new UpdateSurfaces();
    return *surfaces;
}

UpdateSurfaces* UpdateSurfaces::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

UpdateSurfaces::UpdateSurfaces()
{
    auto& s = UpdateService::instance();
    connect(&s, &UpdateService::availableChanged, this, &UpdateSurfaces::changed);
    connect(&s, &UpdateService::forceRequiredChanged, this, &UpdateSurfaces::changed);
    connect(&s, &UpdateService::progressChanged, this, &UpdateSurfaces::changed);
}

namespace {
const UpdateService& service() { return UpdateService::instance(); }
}  // namespace

bool UpdateSurfaces::hasUpdate() const { return service().available().has_value(); }
QString UpdateSurfaces::version() const { return service().available() ? service().available()->version : QString(); }
bool UpdateSurfaces::mandatory() const { return service().available() && service().available()->mandatory; }
QString UpdateSurfaces::notes() const
{
    return service().available() ? service().available()->notes.value_or(QString()).trimmed() : QString();
}
bool UpdateSurfaces::forceRequired() const { return service().forceRequired(); }
QString UpdateSurfaces::phase() const { return updatePhaseName(service().progress().phase); }
double UpdateSurfaces::fraction() const { return std::clamp(service().progress().fraction.value_or(0.0), 0.0, 1.0); }
int UpdateSurfaces::percent() const { return ShellRules::updatePercent(service().progress().fraction); }
QString UpdateSurfaces::appName() const { return BrandConfig::appName(); }
QString UpdateSurfaces::monogramAsset() const { return BrandConfig::asset(QStringLiteral("monogram.svg")); }

bool UpdateSurfaces::cardVisible() const
{
    const UpdatePhase p = service().progress().phase;
    return p == UpdatePhase::downloading || p == UpdatePhase::readyToInstall || p == UpdatePhase::error;
}

QString UpdateSurfaces::cardTitle() const
{
    switch (service().progress().phase) {
    case UpdatePhase::readyToInstall: return QStringLiteral("Update ready");
    case UpdatePhase::error: return QStringLiteral("Update failed");
    case UpdatePhase::downloading:
        return version().isEmpty() ? QStringLiteral("Downloading update")
                                   : QStringLiteral("Downloading ") + appName() + QLatin1Char(' ') + version();
    default: return {};
    }
}

QString UpdateSurfaces::errorText() const
{
    return service().progress().message.value_or(QStringLiteral("Something went wrong."));
}

QString UpdateSurfaces::pillTooltip() const { return QStringLiteral("Update available: v") + version(); }

QString UpdateSurfaces::blockerText() const
{
    if (version().isEmpty())
        return QStringLiteral("This version is no longer supported. Please update to keep using ") + appName() + QLatin1Char('.');
    return QStringLiteral("Version ") + version() +
           QStringLiteral(" includes critical improvements. Please update to keep using ") + appName() + QLatin1Char('.');
}

QString UpdateSurfaces::toastTitle() const { return appName() + QLatin1Char(' ') + version() + QStringLiteral(" is ready"); }

std::optional<QString> UpdateSurfaces::toastMessage() const
{
    return ShellRules::updateToastMessage(service().available() ? service().available()->notes : std::nullopt);
}

void UpdateSurfaces::trigger() { UpdateService::instance().triggerDesktopUpdate(); }
void UpdateSurfaces::install() { UpdateService::instance().startDownloadAndPrepare(); }
void UpdateSurfaces::restart() { UpdateService::instance().restartToUpdate(); }
void UpdateSurfaces::dismiss() { UpdateService::instance().setProgress({}); }

UpdateToastObserver::UpdateToastObserver(QObject* parent) : QObject(parent) {}

void UpdateToastObserver::start()
{
    if (_started)
        return;
    _started = true;
    connect(&UpdateService::instance(), &UpdateService::availableChanged, this, &UpdateToastObserver::_onAvailableChanged);
    // An update found before the shell was built is announced too, after the first frame.
    QTimer::singleShot(0, this, &UpdateToastObserver::_onAvailableChanged);
}

void UpdateToastObserver::_onAvailableChanged()
{
    const auto& available = UpdateService::instance().available();
    if (!available || !available->descriptor)
        return;
    auto& updates = UpdateService::instance();
    if (updates.announcedVersion() == available->version || updates.answeredVersion() == available->version)
        return;
    const QString version = available->version;
    updates.setAnnouncedVersion(version);
    _last = version;
    const auto& surfaces = UpdateSurfaces::instance();
    showToast(surfaces.toastTitle(), surfaces.toastMessage().value_or(QString()), ToastVariant::info, 12000,
              {ToastAction{QStringLiteral("Install"),
                           [version] {
                               UpdateService::instance().setAnsweredVersion(version);
                               UpdateService::instance().startDownloadAndPrepare();
                           }},
               ToastAction{QStringLiteral("Later"), [version] { UpdateService::instance().setAnsweredVersion(version); }}},
              surfaces.monogramAsset());
    emit announced();
}
