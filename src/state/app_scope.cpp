#include "state/app_scope.h"

#include "config/app_router.h"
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
#include "services/console_log_service.h"

AppScope& AppScope::instance()
{
    static AppScope* scope = new AppScope();
    return *scope;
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
AdsViewModel* AppScope::ads() { return lazy(_ads); }
FloatingComposerSession* AppScope::composer() { return lazy(_composer); }
ActiveScreenContext* AppScope::screenContext() { return lazy(_screen); }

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
