#pragma once
// The desktop self-update: reads the release manifest, offers a newer version (or demands one
// below the minimum supported version), downloads the installer with progress, checks its SHA-256
// digest and, when the user agrees, starts it in silent mode and exits.
#include "models/update_info.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// Starts the verified installer and ends the process. The real one runs the installer detached;
// tests put a fake in its place.
class InstallerLauncher {
public:
    virtual ~InstallerLauncher() = default;
    // False (with the reason) when the process could not be started.
    virtual bool start(const QString& program, const QStringList& arguments, QString* error) = 0;
    virtual void exitApplication(int code) = 0;
};

class UpdateService : public QObject {
    Q_OBJECT
public:
    static UpdateService& instance();

    QCoro::Task<void> checkForUpdate();
    QCoro::Task<void> startDownloadAndPrepare();
    QCoro::Task<void> triggerDesktopUpdate() { return startDownloadAndPrepare(); }
    void restartToUpdate();

    const std::optional<UpdateInfo>& available() const { return _available; }
    bool forceRequired() const { return _forceRequired; }
    const UpdateProgress& progress() const { return _progress; }
    // Writing the phase back to idle dismisses the progress card.
    void setProgress(UpdateProgress progress);
    std::optional<QString> preparedInstaller() const { return _prepared; }

    // Where the manifest lives: the build's download host followed by "/<brand>/latest.json".
    static QString manifestUrl();
    // The installer's own fixed name in the temporary folder; nothing of the URL shapes the path.
    static QString installerPath();
    // https, or http to this machine only (the local service).
    static bool isAllowedDownloadUrl(const QString& url);

    // The version the user was last told about with the update toast, for the whole run of the
    // app: the shell's desktop layout is rebuilt on every narrowing, bare path and team switch,
    // and a rebuilt layout must not announce the same version again.
    std::optional<QString> announcedVersion() const { return _announced; }
    void setAnnouncedVersion(const QString& version) { _announced = version; }
    // The version whose toast the user answered ("Install" or "Later"), kept across runs: a
    // later start does not announce it again, while a toast that only timed out comes back.
    std::optional<QString> answeredVersion() const;
    void setAnsweredVersion(const QString& version);

    void setLauncher(std::shared_ptr<InstallerLauncher> launcher) { _launcher = std::move(launcher); }
    // Tests: the running version in place of AppVersion (nullopt restores it) and a fresh state.
    void setRunningVersionForTesting(std::optional<QString> version) { _versionOverride = std::move(version); }
    void resetForTesting();
    // Tests of the update views put a state in place without a manifest.
    void setStateForTesting(std::optional<UpdateInfo> available, bool forceRequired, UpdateProgress progress);

signals:
    void availableChanged();
    void forceRequiredChanged();
    void progressChanged();

private:
    UpdateService();
    QString runningVersion() const;
    void setAvailable(UpdateInfo info);
    QCoro::Task<void> _download(PlatformDownloadDescriptor descriptor);

    QNetworkAccessManager _nam;  // plain client: none of the shared client's headers or handlers
    std::optional<UpdateInfo> _available;
    bool _forceRequired = false;
    UpdateProgress _progress;
    std::optional<QString> _prepared;
    std::optional<QString> _versionOverride;
    std::optional<QString> _announced;
    std::shared_ptr<InstallerLauncher> _launcher;
    int _generation = 0;  // a reset drops the results of a download still running
};
