#include "services/update_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/app_version.h"
#include "services/console_log_service.h"
#include "services/preferences.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <algorithm>

namespace {

class ProcessInstallerLauncher : public InstallerLauncher {
public:
    bool start(const QString& program, const QStringList& arguments, QString* error) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        if (process.startDetached())
            return true;
        if (error)
            *error = process.errorString();
        return false;
    }
    void exitApplication(int code) override { QCoreApplication::exit(code); }
};

void removeQuietly(const QString& path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

constexpr int kManifestTimeoutMs = 8000;
constexpr int kInstallerTimeoutMs = 600000;

}  // namespace

UpdateService& UpdateService::instance()
{
    static UpdateService* service = new UpdateService();
    return *service;
}

UpdateService::UpdateService() : _launcher(std::make_shared<ProcessInstallerLauncher>()) {}

void UpdateService::resetForTesting()
{
    ++_generation;
    _available.reset();
    _forceRequired = false;
    _progress = {};
    _prepared.reset();
    _versionOverride.reset();
    _announced.reset();
    _launcher = std::make_shared<ProcessInstallerLauncher>();
}

void UpdateService::setStateForTesting(std::optional<UpdateInfo> available, bool forceRequired, UpdateProgress progress)
{
    _available = std::move(available);
    _forceRequired = forceRequired;
    _progress = std::move(progress);
    emit availableChanged();
    emit forceRequiredChanged();
    emit progressChanged();
}

QString UpdateService::manifestUrl()
{
#ifdef APP_UPDATE_HOST
    const QString host = QStringLiteral(APP_UPDATE_HOST);
#else
    // The local service stands in for the download host in local and development builds.
    const QString host = EnvConfig::isProduction() ? QStringLiteral("https://downloads.mendara.app") : EnvConfig::apiBaseUrl();
#endif
    // The download host keeps one folder per brand: a build reads its own brand's releases only.
    const QString brand = BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("mendara");
    return host + QLatin1Char('/') + brand + QStringLiteral("/latest.json");
}

QString UpdateService::installerPath()
{
    const QString brand = BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("app");
    return QDir::tempPath() + QLatin1Char('/') + brand + QStringLiteral("-update-setup.exe");
}

bool UpdateService::isAllowedDownloadUrl(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = u.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString UpdateService::runningVersion() const { return _versionOverride.value_or(AppVersion::version()); }

void UpdateService::setProgress(UpdateProgress progress)
{
    if (progress == _progress)
        return;
    _progress = std::move(progress);
    emit progressChanged();
}

void UpdateService::setAvailable(UpdateInfo info)
{
    if (_available == info)
        return;
    _available = std::move(info);
    emit availableChanged();
}

QCoro::Task<void> UpdateService::checkForUpdate()
{
    QPointer<UpdateService> self(this);
    try {
        QNetworkRequest request{QUrl(manifestUrl())};
        request.setTransferTimeout(kManifestTimeoutMs);
        std::unique_ptr<QNetworkReply> reply(_nam.get(request));
        co_await qCoro(reply.get()).waitForFinished();
        if (!self)
            co_return;
        if (reply->error() != QNetworkReply::NoError)
            throw std::runtime_error(reply->errorString().toStdString());
        const QByteArray body = reply->readAll();
        if (body.trimmed().isEmpty())
            co_return;
        const ordered_json json = Json::parse(body);
        if (json.is_discarded())
            throw std::runtime_error("manifest is not JSON");
        const UpdateManifest manifest = UpdateManifest::fromJson(json);
        const QString running = runningVersion();
        if (running.isEmpty() || manifest.version.isEmpty())
            co_return;
        if (!manifest.minSupported.isEmpty() && compareVersions(running, manifest.minSupported) < 0) {
            if (!_forceRequired) {
                _forceRequired = true;
                emit forceRequiredChanged();
            }
            setAvailable(UpdateInfo{manifest.version, true, manifest.notes, manifest.windows});
            co_return;
        }
        if (compareVersions(running, manifest.version) < 0)
            setAvailable(UpdateInfo{manifest.version, false, manifest.notes, manifest.windows});
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[UpdateService] manifest check failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> UpdateService::startDownloadAndPrepare()
{
    if (!_available || _progress.phase == UpdatePhase::downloading)
        co_return;
    if (!_available->descriptor) {
        debugPrint(QStringLiteral("[UpdateService] No platform descriptor in manifest — skipping self-download. "
                                  "The manifest needs a \"platforms\" map with a \"windows-x64\" entry."));
        co_return;
    }
    co_await _download(*_available->descriptor);
}

QCoro::Task<void> UpdateService::_download(PlatformDownloadDescriptor descriptor)
{
    QPointer<UpdateService> self(this);
    const int generation = _generation;
    auto current = [&] { return self && generation == _generation; };
    setProgress({UpdatePhase::downloading, 0.0, std::nullopt});
    // The download lands under a partial name and takes the installer's name only once its digest
    // matched, so a file that failed the check is never there to be started.
    const QString target = installerPath();
    const QString partial = target + QStringLiteral(".part");
    try {
        if (!isAllowedDownloadUrl(descriptor.url))
            throw std::runtime_error("installer URL must use https");
        removeQuietly(partial);
        QFile file(partial);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + partial.toStdString() + ": " + file.errorString().toStdString());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QNetworkRequest request{QUrl(descriptor.url)};
        request.setTransferTimeout(kInstallerTimeoutMs);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(_nam.get(request));
        bool writeFailed = false;
        connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
            const QByteArray chunk = reply->readAll();
            hash.addData(chunk);
            if (file.write(chunk) != chunk.size())
                writeFailed = true;
        });
        connect(reply.get(), &QNetworkReply::downloadProgress, this, [this, generation](qint64 received, qint64 total) {
            if (total > 0 && generation == _generation)
                setProgress({UpdatePhase::downloading, std::clamp(double(received) / double(total), 0.0, 1.0), std::nullopt});
        });
        co_await qCoro(reply.get()).waitForFinished();
        if (!current())
            co_return;
        const QByteArray rest = reply->readAll();
        hash.addData(rest);
        if (file.write(rest) != rest.size())
            writeFailed = true;
        file.close();
        if (reply->error() != QNetworkReply::NoError)
            throw std::runtime_error(reply->errorString().toStdString());
        if (writeFailed)
            throw std::runtime_error("could not write the installer file");
        const QString digest = QString::fromLatin1(hash.result().toHex());
        if (digest != descriptor.sha256.toLower()) {
            removeQuietly(partial);
            setProgress({UpdatePhase::error, std::nullopt, QStringLiteral("File verification failed. Please try again.")});
            debugPrint(QStringLiteral("[UpdateService] sha256 mismatch: got ") + digest + QStringLiteral(", expected ") +
                       descriptor.sha256);
            co_return;
        }
        removeQuietly(target);
        if (!QFile::rename(partial, target))
            throw std::runtime_error("could not move the verified installer into place");
        debugPrint(QStringLiteral("[UpdateService] Download verified: ") + target);
        _prepared = target;
        debugPrint(QStringLiteral("[UpdateService] _applyUpdate: artifact ready at ") + target +
                   QStringLiteral(" (platform=windows)"));
        setProgress({UpdatePhase::readyToInstall, 1.0, std::nullopt});
    } catch (const std::exception& e) {
        if (!current())
            co_return;
        removeQuietly(partial);
        setProgress({UpdatePhase::error, std::nullopt, QStringLiteral("Download failed. Please try again.")});
        debugPrint(QStringLiteral("[UpdateService] startDownloadAndPrepare failed: ") + QString::fromUtf8(e.what()));
    }
}

void UpdateService::restartToUpdate()
{
    if (!_prepared) {
        debugPrint(QStringLiteral("[UpdateService] restartToUpdate: no prepared installer — no-op."));
        return;
    }
    if (_progress.phase != UpdatePhase::readyToInstall) {
        debugPrint(QStringLiteral("[UpdateService] restartToUpdate: phase is ") + updatePhaseName(_progress.phase) +
                   QStringLiteral(", expected readyToInstall — no-op."));
        return;
    }
    try {
        const QString path = *_prepared;
        setProgress({UpdatePhase::installing, std::nullopt, std::nullopt});
        debugPrint(QStringLiteral("[UpdateService] restartToUpdate: starting apply on windows, artifact=") + path);
        debugPrint(QStringLiteral("[UpdateService] _applyWindows: launching ") + path + QStringLiteral(" /S"));
        QString error;
        if (!_launcher || !_launcher->start(path, {QStringLiteral("/S")}, &error)) {
            debugPrint(QStringLiteral("[UpdateService] _applyWindows: could not start the installer: ") + error);
            setProgress({UpdatePhase::error, std::nullopt, QStringLiteral("Couldn't start the installer. Please try again.")});
            return;
        }
        debugPrint(QStringLiteral("[UpdateService] _applyWindows: installer launched, exiting."));
        _launcher->exitApplication(0);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[UpdateService] restartToUpdate: unexpected error: ") + QString::fromUtf8(e.what()));
        setProgress({UpdatePhase::error, std::nullopt,
                     QStringLiteral("Something went wrong while applying the update. Please try again.")});
    }
}

namespace {
const QString kAnsweredVersion = QStringLiteral("update.answeredToastVersion");
}

std::optional<QString> UpdateService::answeredVersion() const { return Preferences::instance().getString(kAnsweredVersion); }

void UpdateService::setAnsweredVersion(const QString& version) { Preferences::instance().setString(kAnsweredVersion, version); }
