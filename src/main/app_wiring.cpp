#include "main/app_wiring.h"

#include "core/app_router.h"
#include "core/post_auth_navigation.h"
#include "pages/auth/auth_state.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/auth_service.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/audio_capture.h"
#include "services/dio_client.h"
#include "services/oauth_connection_service.h"
#include "services/user_feedback.h"
#include "services/voice_note_recorder.h"
#include "state/app_scope.h"
#include "state/entity_refresh_bus.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "view_models/artifact_panel/panel_header_model.h"

#include <QCoro/QCoroTask>
#include <QDir>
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
// as the confirming one; a tap outside does not close it. Its title follows the alert icon.
QCoro::Task<void> presentBrandMismatch(BrandMismatchDialog dialog)
{
    if (dialog.actions.size() < 2)
        co_return;
    const auto choice = co_await DialogService::instance().confirm(dialog.title, dialog.actions[1].label, dialog.text,
                                                                   dialog.actions[0].label, false, false,
                                                                   QStringLiteral("assets/icons/ui_alert.svg"));
    if (!choice)
        co_return;
    const DialogAction& action = *choice ? dialog.actions[1] : dialog.actions[0];
    if (action.onPressed)
        action.onPressed();
}
// Where the panel's downloads and copies go: the user picks the place in the save dialog, which
// opens on the Downloads folder with the suggested name. Nothing is said here: the caller tells the
// user once the file is written.
QCoro::Task<std::optional<QString>> askSaveLocation(QString title, QString suggestedName, QString extension)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(downloads);
    co_return co_await DialogService::instance().saveLocation(title, suggestedName, extension, downloads);
}

// Before a document without a library copy is added to a conversation: may a snapshot be saved?
// Dismissing the dialog answers no.
QCoro::Task<bool> askSnapshot()
{
    const auto choice = co_await DialogService::instance().confirm(
        QStringLiteral("Save snapshot to your library?"), QStringLiteral("Save snapshot"),
        QStringLiteral("A copy of this document will be saved to your library so the agent can reference it. The snapshot "
                       "won't sync if the original changes."),
        QStringLiteral("Cancel"), true);
    co_return choice.value_or(false);
}

QCoro::Task<std::optional<ArtifactPanelController::UnsavedAnswer>> askAboutUnsaved(QString message)
{
    using Answer = ArtifactPanelController::UnsavedAnswer;
    const auto choice = co_await DialogService::instance().unsavedChanges(message);
    if (!choice)
        co_return std::nullopt;
    switch (*choice) {
    case UnsavedChangesChoice::save: co_return Answer::save;
    case UnsavedChangesChoice::discard: co_return Answer::discard;
    case UnsavedChangesChoice::cancel: co_return Answer::cancel;
    }
    co_return std::nullopt;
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
    DioClient::reconnector = [](QString provider) { return OAuthConnectionService::connect(std::move(provider)); };
    ArtifactIO::saveLocationPicker = askSaveLocation;
    ArtifactPanelController::askUnsaved = askAboutUnsaved;
    ArtifactPanelHeaderModel::confirmSnapshot = askSnapshot;
    // A restart routes on the session the last run kept; once the service has confirmed it, the
    // team acted for takes the rights it has now (or ends, when it is gone), and a home that has
    // changed meanwhile is routed to.
    QObject::connect(&AuthService::instance(), &AuthService::sessionConfirmed, &AuthService::instance(), [] {
        auto following = PostAuthNavigation::followConfirmedSession(
            [](const QString& path) {
                if (auto* router = AppScope::instance().router())
                    router->go(path);
            },
            [] {
                auto* router = AppScope::instance().router();
                return router ? router->path() : QString();
            },
            [](const QString& path) {
                if (auto* router = AppScope::instance().router())
                    router->goAfresh(path);
            });
    });
}
