/*
 * Follows the current router and team context and turns their signals into actions on the document
 * panel. start() subscribes to AppScope, and _syncDependencies() moves the connections whenever
 * either object is replaced, remembering the sign-in state and the leader so that the handlers can
 * tell a real change from a repeated signal. The router also gets a leave guard, which can hold a
 * navigation while a coroutine waits for unsaved edits to be settled. Deferred work holds these
 * objects through QPointer, as they can go away while it waits.
 */
#include "theme/shell/artifact_panel_session_guard.h"

#include "core/app_router.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/console_log_service.h"
#include "state/app_scope.h"
#include "theme/shell/shell_modes.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QTimer>

namespace {
void restoreScope()
{
    if (auto* scope = AppScope::instance().scopeContext()) {
        // The lambda takes the pointer as a parameter instead of capturing it: a coroutine's
        // parameters live in its own frame, while captures would die with this temporary lambda
        // once the first suspension returns here.
        [](QPointer<ScopeContextViewModel> scope) -> QCoro::Task<void> {
            try {
                if (scope)
                    co_await scope->restoreFromStorage();
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[ArtifactPanelSessionGuard] Scope restore failed: ") + QString::fromUtf8(e.what()));
            }
        }(scope);
    }
}
}  // namespace

ArtifactPanelSessionGuard::ArtifactPanelSessionGuard(QObject* parent) : QObject(parent) {}

ArtifactPanelSessionGuard::~ArtifactPanelSessionGuard()
{
    if (_router) {
        disconnect(_router, nullptr, this, nullptr);
        // The guard function captures `this`, so the router must let go of it here; disconnect()
        // does not reach it, as it is no signal connection.
        _router->setLeaveGuard({});
    }
    if (_team)
        disconnect(_team, nullptr, this, nullptr);
}

void ArtifactPanelSessionGuard::start()
{
    if (_started)
        return;
    _started = true;
    connect(&AppScope::instance(), &AppScope::scopeChanged, this, &ArtifactPanelSessionGuard::_syncDependencies);
    connect(&AppScope::instance(), &AppScope::routerChanged, this, &ArtifactPanelSessionGuard::_syncDependencies);
    _syncDependencies();
}

void ArtifactPanelSessionGuard::_syncDependencies()
{
    AppRouter* router = AppScope::instance().router();
    if (router != _router) {
        if (_router) {
            disconnect(_router, nullptr, this, nullptr);
            _router->setLeaveGuard({});
        }
        _router = router;
        if (_router) {
            _router->setLeaveGuard([this](const QString& from, const QString& to, std::function<void()> proceed) {
                return _holdLeave(from, to, std::move(proceed));
            });
            // Taken from the new router at once, so that _handleAuthChange() compares later
            // signals with this router's state and not with the previous one's.
            _signedIn = _router->signedIn();
            connect(_router, &AppRouter::locationChanged, this, &ArtifactPanelSessionGuard::_handleRouteChange);
            connect(_router, &AppRouter::signedInChanged, this, &ArtifactPanelSessionGuard::_handleAuthChange);
        }
    }
    TeamContextViewModel* team = AppScope::instance().teamContext();
    if (team != _team) {
        if (_team)
            disconnect(_team, nullptr, this, nullptr);
        _team = team;
        _leaderId = team->currentLeaderId();
        connect(team, &TeamContextViewModel::changed, this, &ArtifactPanelSessionGuard::_handleTeamChange);
        // After the frame: the team first, then its scope.
        QTimer::singleShot(0, this, [this] {
            // `_team` is read as the timer fires, so two replacements within one turn both restore
            // the latest context.
            [](QPointer<ArtifactPanelSessionGuard> self, QPointer<TeamContextViewModel> team) -> QCoro::Task<void> {
                try {
                    if (team)
                        co_await team->restoreFromStorage();
                } catch (const std::exception& e) {
                    debugPrint(QStringLiteral("[ArtifactPanelSessionGuard] Team restore failed: ") + QString::fromUtf8(e.what()));
                }
                // Reached after a failed team restore too, since the exception was caught above.
                if (self)
                    restoreScope();
            }(this, _team);
        });
    }
}

void ArtifactPanelSessionGuard::_handleAuthChange()
{
    // Having no router counts as signed out.
    const bool signedIn = _router ? _router->signedIn() : false;
    if (signedIn == _signedIn)
        return;
    _signedIn = signedIn;
    if (!signedIn)
        _closePanel();
}

void ArtifactPanelSessionGuard::_handleTeamChange()
{
    if (!_team)
        return;
    const auto leader = _team->currentLeaderId();
    if (leader == _leaderId)
        return;
    // Stored before the panel and the scope are touched, so a further `changed` with the same
    // leader ends at the comparison above.
    _leaderId = leader;
    _closePanel();
    restoreScope();
}

void ArtifactPanelSessionGuard::_handleRouteChange()
{
    if (!_router)
        return;
    if (!ShellModes::_isConversationSurface(_router->path()))
        if (auto* panel = AppScope::instance().artifactPanel())
            panel->setActiveConversation(std::nullopt);
}

bool ArtifactPanelSessionGuard::_holdLeave(const QString& fromPath, const QString& toPath, std::function<void()> proceed)
{
    // Another navigation while the question is up waits for its answer like the first.
    if (_askingBeforeLeave)
        return true;
    // A move from one conversation page to another returns false and goes straight on, edits or
    // not.
    auto* panel = AppScope::instance().artifactPanel();
    if (!panel || !panel->isDirty() || !ShellModes::_isConversationSurface(fromPath) ||
        ShellModes::_isConversationSurface(toPath))
        return false;
    _askingBeforeLeave = true;
    // The caller gets true as soon as this first suspends; `proceed` stays in the coroutine's
    // frame until the answer comes.
    [](QPointer<ArtifactPanelSessionGuard> self, QPointer<ArtifactPanelController> panel,
       std::function<void()> proceed) -> QCoro::Task<void> {
        auto settle = panel->settleUnsavedEdits();
        const bool settled = co_await std::move(settle);
        if (self)
            self->_askingBeforeLeave = false;
        // On cancel `proceed` is dropped uncalled, which leaves the page as it is.
        if (!settled || !panel)
            co_return;
        // Saved or discarded: the document goes with the conversation, before the page changes,
        // so that the detach on the route change has nothing left to ask about.
        panel->close();
        proceed();
    }(this, panel, std::move(proceed));
    return true;
}

void ArtifactPanelSessionGuard::_closePanel()
{
    auto* panel = AppScope::instance().artifactPanel();
    if (!panel || !panel->hasOpenArtifact())
        return;
    QPointer<ArtifactPanelController> target(panel);
    // Sign-out and a team switch have already happened: nobody is left to ask about unsaved
    // edits, so they are kept in a recovery file rather than dropped.
    QTimer::singleShot(0, this, [target] {
        if (target)
            target->closeKeepingEdits();
    });
}
