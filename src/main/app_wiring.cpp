#include "main/app_wiring.h"

#include "config/app_router.h"
#include "pages/auth/auth_state.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/audio_capture.h"
#include "services/dio_client.h"
#include "services/user_feedback.h"
#include "services/voice_note_recorder.h"
#include "state/entity_refresh_bus.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
class ViewFeedback : public UserFeedback {
public:
    void toast(const QString& title, const QString& message, ToastVariant variant, int durationMs,
               QList<ToastAction> actions) override
    {
        ToastQueue::instance().show(title, message, variant, durationMs, std::move(actions));
    }
    bool navigate(const QString& location) override
    {
        AppRouter* router = AppRouter::current();
        if (!router)
            return false;
        router->go(location);
        return true;
    }
};

// The "Wrong App" dialog: its first action ("OK") as the dismissing choice, its second ("Get <app>")
// as the confirming one; a tap outside does not close it.
QCoro::Task<void> presentBrandMismatch(BrandMismatchDialog dialog)
{
    if (dialog.actions.size() < 2)
        co_return;
    const auto choice = co_await DialogService::instance().confirm(dialog.title, dialog.actions[1].label, dialog.text,
                                                                   dialog.actions[0].label, false);
    if (!choice)
        co_return;
    const DialogAction& action = *choice ? dialog.actions[1] : dialog.actions[0];
    if (action.onPressed)
        action.onPressed();
}
// Where the panel's downloads go: the Downloads folder, under the suggested name, numbered when a
// file of that name is there already.
QCoro::Task<std::optional<QString>> downloadsLocation(QString, QString suggestedName, QString)
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    QDir().mkpath(folder.path());
    const QFileInfo name(suggestedName);
    QString path = folder.filePath(suggestedName);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).%3").arg(name.completeBaseName()).arg(n).arg(name.suffix()));
    notifyUser(QStringLiteral("Saved to Downloads"), QFileInfo(path).fileName(), ToastVariant::success);
    co_return path;
}

QCoro::Task<bool> askToDiscard(QString title, QString body)
{
    const auto choice = co_await DialogService::instance().confirm(title, QStringLiteral("Discard"), body);
    co_return choice.value_or(false);
}
}  // namespace

void wireServicesToViews()
{
    // The voice services capture through Qt Multimedia's default input (tests feed their own).
    if (!AudioCapture::factory)
        AudioCapture::factory = createQtAudioCapture;
    if (!VoiceNoteRecorder::factory)
        VoiceNoteRecorder::factory = [](QObject* parent) { return createAacVoiceNoteRecorder(nullptr, parent); };
    static ViewFeedback feedback;
    UserFeedback::install(&feedback);
    // Both exist from the start, so that no change of the sign-in flag or of an entity is missed.
    AuthState::instance();
    EntityRefreshBus::instance();
    DioClient::brandMismatchDialogPresenter = [](const BrandMismatchDialog& dialog) { presentBrandMismatch(dialog); };
    ArtifactIO::saveLocationPicker = downloadsLocation;
    ArtifactPanelController::askDiscard = askToDiscard;
}
