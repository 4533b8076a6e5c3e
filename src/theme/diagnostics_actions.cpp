#include "theme/diagnostics_actions.h"

#include "services/app_version.h"
#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/logging_http_client.h"
#include "services/service_locator.h"
#include "state/app_scope.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "services/error_translator.h"
#include "view_models/team_context_view_model.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QMimeData>
#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QJSEngine>
#include <QTimer>
#include <memory>
#include <stdexcept>

namespace {
// The end of an upload attempt: its own completion or the time limit, whichever comes first.
class UploadOutcome : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    QString error;     // empty: success
    QString friendly;  // the error in the translator's words
    void finish(const QString& e, const QString& f)
    {
        if (finished)
            return;
        finished = true;
        error = e;
        friendly = f;
        emit done();
    }
signals:
    void done();
};
}  // namespace

DiagnosticsActions& DiagnosticsActions::instance()
{
    static DiagnosticsActions* actions = new DiagnosticsActions();
    return *actions;
}

DiagnosticsActions* DiagnosticsActions::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void DiagnosticsActions::setUploads(int n)
{
    const bool was = uploading();
    _uploads = n;
    if (was != uploading())
        emit uploadingChanged();
}

DiagnosticsActions::UploadStyle DiagnosticsActions::menuStyle()
{
    return {QStringLiteral("Uploading logs\u2026\nTap back to cancel"), false, true};
}

DiagnosticsActions::UploadStyle DiagnosticsActions::commandCenterStyle()
{
    return {QStringLiteral("Uploading logs..."), true, false};
}

QCoro::Task<void> DiagnosticsActions::handleUploadLogs(QPointer<QObject> context, UploadStyle style)
{
    auto& self = instance();
    if (style.onlyOne && self.uploading()) {
        debugPrint(QStringLiteral("[Diagnostics] Log upload already running; ignoring the second request"));
        co_return;
    }
    self.setUploads(self._uploads + 1);
    QPointer<DialogRequest> dialog = DialogService::instance().openLoading(style.message, true);

    auto outcome = std::make_shared<UploadOutcome>();
    auto cancel = std::make_shared<DioCancelToken>();
    [](std::shared_ptr<UploadOutcome> outcome, std::shared_ptr<DioCancelToken> cancel) -> QCoro::Task<void> {
        QString error, friendly;
        try {
            co_await FileLogger::uploadLogFileToBackend(cancel);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            if (error.isEmpty())
                error = QStringLiteral("Upload failed");
            friendly = friendlyErrorMessage(e);
        }
        outcome->finish(error, friendly);
    }(outcome, cancel);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, outcome.get(), [outcome, cancel] {
        if (outcome->finished)
            return;
        // Given up on: the request is aborted so it cannot succeed later and empty the log.
        const std::runtime_error timedOut("Upload timed out after 30 seconds");
        outcome->finish(QString::fromUtf8(timedOut.what()), friendlyErrorMessage(timedOut));
        cancel->cancel();
    });
    if (!outcome->finished) {
        limit.start(uploadTimeoutMs);
        co_await qCoro(outcome.get(), &UploadOutcome::done);
    }
    limit.stop();
    self.setUploads(self._uploads - 1);

    if (!context)
        co_return;
    if (dialog && !dialog->isFinished())
        dialog->requestClose();
    if (outcome->error.isEmpty())
        showToast(QStringLiteral("Logs uploaded"), {}, ToastVariant::success);
    else
        showToast(QStringLiteral("Failed to upload logs"), style.friendlyFailure ? outcome->friendly : outcome->error,
                  ToastVariant::error);
}

QVariantMap DiagnosticsActions::copyOptions() const
{
    QString id;
    QString name;
    const auto* team = AppScope::instance().teamContext();
    if (team && team->currentLeaderId()) {
        id = *team->currentLeaderId();
        name = team->currentTeam() && !team->currentTeam()->leaderName.isEmpty() ? team->currentTeam()->leaderName
                                                                                 : QStringLiteral("Leader");
    } else if (const auto& user = ServiceLocator::instance().authService().currentUser()) {
        id = user->id;
        name = user->name && !user->name->isEmpty() ? *user->name : QStringLiteral("You");
    }
    return {{QStringLiteral("userId"), id},
            {QStringLiteral("displayName"), name},
            {QStringLiteral("version"), AppVersion::displayString()}};
}

void DiagnosticsActions::copyUserId()
{
    const QVariantMap o = copyOptions();
    const QString id = o.value(QStringLiteral("userId")).toString();
    if (id.isEmpty())
        return;
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(id);
    showToast(QStringLiteral("Copied ") + o.value(QStringLiteral("displayName")).toString() + QStringLiteral("'s User ID"), {},
              ToastVariant::success);
}

void DiagnosticsActions::copyVersion()
{
    const QString version = AppVersion::displayString();
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(version);
    if (version.isEmpty())
        showToast(QStringLiteral("No version available"), {}, ToastVariant::error);
    else
        showToast(QStringLiteral("Copied ") + version, {}, ToastVariant::success);
}

void DiagnosticsActions::copySecret(const QString& text)
{
    auto* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    data->setText(text);
    // KDE's and other managers' hint, and the Windows formats that keep it out of the clipboard
    // history, the cloud clipboard and monitoring tools.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
    const QByteArray zero(4, '\0');
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"ExcludeClipboardContentFromMonitorProcessing\""), zero);
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"CanIncludeInClipboardHistory\""), zero);
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"CanUploadToCloudClipboard\""), zero);
#endif
    clipboard->setMimeData(data);
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    QTimer::singleShot(secretClipboardLifetimeMs, clipboard, [clipboard, digest] {
        if (QCryptographicHash::hash(clipboard->text().toUtf8(), QCryptographicHash::Sha256) == digest)
            clipboard->clear();
    });
}

void DiagnosticsActions::copyAuthToken() { _copyAuthToken(); }

QCoro::Task<void> DiagnosticsActions::_copyAuthToken()
{
    if (tokenBusy())
        co_return;
    ++_tokenReads;
    emit tokenBusyChanged();
    std::optional<QString> token;
    try {
        token = co_await ServiceLocator::instance().authService().getAccessToken();
    } catch (const std::exception&) {
    }
    --_tokenReads;
    emit tokenBusyChanged();
    if (!token || token->isEmpty()) {
        showToast(QStringLiteral("No value to copy"), {}, ToastVariant::error);
        co_return;
    }
    copySecret(*token);
    showToast(QStringLiteral("Copied Auth Token"), {}, ToastVariant::success);
}

#include "diagnostics_actions.moc"
