#include "state/app_scope.h"

#include "core/app_router.h"
#include "providers/theme_provider.h"
#include "providers/vertical_onboarding_provider.h"
#include "providers/zoom_provider.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "state/active_screen_context.h"
#include "state/floating_composer_session.h"
#include "view_models/ads_view_model.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "services/service_locator.h"
#include "services/vertical_onboarding_service.h"
#include "services/widget_orchestrator.h"
#include "core/permission_utils.h"

AppScope& AppScope::instance()
{
    static AppScope* scope = [] {
        auto* made = new AppScope();
        // The permission checks and home routing that are given no team context or view use the app's.
        TeamContextViewModel::appWideSource = [made] { return made->teamContext(); };
        PermissionUtils::appViewContext = [made]() -> QObject* { return made->router(); };
        made->followAccount();
        return made;
    }();
    return *scope;
}

void AppScope::followAccount()
{
    auto& auth = AuthService::instance();
    _accountId = auth.currentUser() ? auth.currentUser()->id : QString();
    connect(&auth, &AuthService::signedOut, this, [this] {
        _accountId.clear();
        endTeamContext();
    });
    connect(&auth, &AuthService::currentUserChanged, this, [this] {
        const auto& user = AuthService::instance().currentUser();
        const QString id = user ? user->id : QString();
        if (id == _accountId)
            return;
        // Signed out (by any path), or another account in place of the one before.
        const bool ended = !_accountId.isEmpty();
        _accountId = id;
        if (ended)
            endTeamContext();
    });
    // A start that showed the kept session while the service was out of reach.
    connect(&auth, &AuthService::serviceAnswered, this, &AppScope::reloadAfterOffline);
}

// What a start offline could not load, once the service answers: the subjects the user acts for
// (the rail's scope entry and picker), the home's layout, and the home's modules with their stream
// (the pages showing them follow the orchestrator's updates). Each keeps what it shows on failure.
void AppScope::reloadAfterOffline()
{
    if (!AuthService::instance().hasUser())
        return;
    if (_scope)
        _scope->loadAvailable();
    if (_dashboard)
        _dashboard->load(false);  // does nothing once a layout has loaded
    if (ServiceLocator::instance().hasWidgetOrchestrator()) {
        GetAllWidgetsOptions options;
        options.fullRefresh = true;
        [](QPointer<WidgetOrchestrator> orchestrator, GetAllWidgetsOptions options) -> QCoro::Task<void> {
            try {
                if (orchestrator)
                    co_await orchestrator->getAllWidgets(options);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[AppScope] Home modules after the service answered: ") + QString::fromUtf8(e.what()));
            }
        }(&ServiceLocator::instance().widgetOrchestrator(), options);
    }
}

void AppScope::endTeamContext()
{
    if (_team)
        _team->reset();
    if (_scope)
        _scope->reset();
    // What the last account typed and did not send is its own: the next one starts with none.
    if (_composer)
        _composer->forgetDrafts();
    // And what it typed on the approval cards of its conversations.
    if (_approvalDrafts)
        _approvalDrafts->forgetAll();
    // So is its dashboard layout: kept loaded, the next account's home would show it and never
    // read its own.
    if (_dashboard)
        _dashboard->reset();
    // And the persona it picked during onboarding, in memory and on the device: kept, the next
    // account's onboarding would skip its own question and pick its connections by it.
    forgetOnboardingChoices();
}

void AppScope::forgetOnboardingChoices()
{
    [](QPointer<VerticalOnboardingProvider> provider) -> QCoro::Task<void> {
        try {
            if (provider) {
                auto reset = provider->reset();
                co_await std::move(reset);
            } else {
                // No provider in this scope yet: the one made later reads the device's copy.
                VerticalOnboardingService store;
                auto reset = store.resetState();
                co_await std::move(reset);
            }
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[AppScope] Forgetting the onboarding choices failed: ") + QString::fromUtf8(e.what()));
        }
    }(_onboarding);
}

QObject* AppScope::holder()
{
    if (!_holder)
        _holder = new QObject(this);
    return _holder;
}

template <typename T>
T* AppScope::lazy(QPointer<T>& slot)
{
    if (!slot)
        slot = new T(holder());
    return slot.data();
}

TeamContextViewModel* AppScope::teamContext() { return lazy(_team); }
ScopeContextViewModel* AppScope::scopeContext() { return lazy(_scope); }
ArtifactPanelController* AppScope::artifactPanel() { return lazy(_panel); }
ThemeProvider* AppScope::theme() { return lazy(_theme); }
ZoomProvider* AppScope::zoom() { return lazy(_zoom); }
VerticalOnboardingProvider* AppScope::verticalOnboarding() { return lazy(_onboarding); }
DashboardConfigViewModel* AppScope::dashboardConfig() { return lazy(_dashboard); }
AdsViewModel* AppScope::ads()
{
    if (_ads)
        return _ads.data();
    AdsViewModel* ads = lazy(_ads);
    // Another leader acted for is another set of ad accounts: the ads state starts afresh.
    TeamContextViewModel* team = teamContext();
    auto follow = [ads, team] {
        const auto& user = AuthService::instance().currentUser();
        ads->setViewer(user ? user->id : QString(), team->currentLeaderIdText());
    };
    connect(team, &TeamContextViewModel::changed, ads, follow);
    follow();
    return ads;
}
FloatingComposerSession* AppScope::composer() { return lazy(_composer); }
ActiveScreenContext* AppScope::screenContext() { return lazy(_screen); }
ApprovalDraftRegistry* AppScope::approvalDrafts() { return lazy(_approvalDrafts); }

void AppScope::renew(int generation)
{
    _generation = generation;
    delete _holder;  // disposes every object of the old scope; the QPointers clear themselves
    _holder = nullptr;
    emit scopeChanged();
}

void AppScope::setRouter(AppRouter* router)
{
    _router = router;
    emit routerChanged();
}

QCoro::Task<void> AppScope::restoreSelections()
{
    QPointer<TeamContextViewModel> team = teamContext();
    QPointer<ScopeContextViewModel> scope = scopeContext();
    try {
        co_await team->restoreFromStorage();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AppScope] Team restore failed: ") + QString::fromUtf8(e.what()));
    }
    if (!scope)
        co_return;
    // The stored subject is taken at once; the list of subjects follows when it has loaded.
    [](QPointer<ScopeContextViewModel> scope) -> QCoro::Task<void> {
        try {
            if (scope)
                co_await scope->restoreFromStorage();
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[AppScope] Scope restore failed: ") + QString::fromUtf8(e.what()));
        }
    }(scope);
}
