#pragma once
// The app-wide observable state objects that the root view offers to every page. Each is made on
// first use and lives until the app-restart counter changes; then the whole scope is replaced.
#include <QCoro/QCoroTask>
#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "core/app_router.h"
#include "core/qml_properties.h"
#include "providers/theme_provider.h"
#include "providers/vertical_onboarding_provider.h"
#include "providers/zoom_provider.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "state/active_screen_context.h"
#include "state/floating_composer_session.h"
#include "view_models/ads_view_model.h"
#include "view_models/approvals/approval_draft_registry.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

class QQmlEngine;

class AppScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(int, generation, scopeChanged, _generation)
    Q_PROPERTY(TeamContextViewModel* teamContext READ teamContext NOTIFY scopeChanged)
    Q_PROPERTY(ScopeContextViewModel* scopeContext READ scopeContext NOTIFY scopeChanged)
    Q_PROPERTY(ArtifactPanelController* artifactPanel READ artifactPanel NOTIFY scopeChanged)
    Q_PROPERTY(ThemeProvider* theme READ theme NOTIFY scopeChanged)
    Q_PROPERTY(ZoomProvider* zoom READ zoom NOTIFY scopeChanged)
    Q_PROPERTY(VerticalOnboardingProvider* verticalOnboarding READ verticalOnboarding NOTIFY scopeChanged)
    Q_PROPERTY(DashboardConfigViewModel* dashboardConfig READ dashboardConfig NOTIFY scopeChanged)
    Q_PROPERTY(AdsViewModel* ads READ ads NOTIFY scopeChanged)
    Q_PROPERTY(FloatingComposerSession* composer READ composer NOTIFY scopeChanged)
    Q_PROPERTY(ActiveScreenContext* screenContext READ screenContext NOTIFY scopeChanged)
    READ_PROPERTY(AppRouter*, router, routerChanged, _router)
public:
    static AppScope& instance();
    static AppScope* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }

    TeamContextViewModel* teamContext();
    ScopeContextViewModel* scopeContext();
    ArtifactPanelController* artifactPanel();
    ThemeProvider* theme();
    ZoomProvider* zoom();
    VerticalOnboardingProvider* verticalOnboarding();
    DashboardConfigViewModel* dashboardConfig();
    AdsViewModel* ads();
    FloatingComposerSession* composer();
    ActiveScreenContext* screenContext();
    // What was typed on the approval cards of the conversations opened and not sent yet.
    ApprovalDraftRegistry* approvalDrafts();

    void setRouter(AppRouter* router);

    // Restores the team acted for and its scope selection from storage. Start-up awaits it before
    // the router resolves its first route, so every client-side guard sees the same team that the
    // requests act for; the scope's subject list loads in the background. Never throws.
    QCoro::Task<void> restoreSelections();

    // Disposes every object of the current scope; fresh ones are made on next use.
    void renew(int generation);

signals:
    void scopeChanged();
    void routerChanged();

private:
    AppScope() = default;
    // Sign-out, a refused session and another account signing in end the account's state: the team
    // acted for, its scope and the memberships are forgotten in memory (the stored ones go with the
    // sign-out), and so is every composer draft and every unsent answer to an approval card.
    void followAccount();
    void endTeamContext();
    void forgetOnboardingChoices();
    void reloadAfterOffline();
    QString _accountId;          // the signed-in user's id, empty while signed out
    QObject* _holder = nullptr;  // parent of the current scope's objects
    QObject* holder();
    template <typename T>
    T* lazy(QPointer<T>& slot);

    int _generation = 0;
    QPointer<TeamContextViewModel> _team;
    QPointer<ScopeContextViewModel> _scope;
    QPointer<ArtifactPanelController> _panel;
    QPointer<ThemeProvider> _theme;
    QPointer<ZoomProvider> _zoom;
    QPointer<VerticalOnboardingProvider> _onboarding;
    QPointer<DashboardConfigViewModel> _dashboard;
    QPointer<AdsViewModel> _ads;
    QPointer<FloatingComposerSession> _composer;
    QPointer<ActiveScreenContext> _screen;
    QPointer<ApprovalDraftRegistry> _approvalDrafts;
    QPointer<AppRouter> _router;
};
