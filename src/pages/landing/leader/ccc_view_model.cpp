/*
 * Answers what the command center may show and carries out its actions through a set of functions
 * that the constructor fills from the app's services. Most properties are worked out again at each
 * read, so one changed signal refreshes them all; the set of connected platforms is what is kept
 * between reads. Logout and the onboarding restart follow the same path: ask, act, then emit a
 * route for the page to follow.
 */
#include "pages/landing/leader/ccc_view_model.h"

#include "pages/landing/leader/hub_menus.h"
#include "providers/theme_provider.h"
#include "repositories/onboarding_repository.h"
#include "services/analytics_service.h"
#include "services/auth_service.h"
#include "services/service_locator.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"
#include "core/permission_utils.h"
#include "core/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

CccViewModel::CccViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Each function looks its service up when it is called, not here, so a later change of user,
    // team or theme is seen without building the model again.
    Dependencies d;
    d.isTeamMember = [] { return PermissionUtils::isTeamMember(AppScope::instance().teamContext()); };
    d.hasPermission = [](const QString& flag) {
        return PermissionUtils::hasPermission(AppScope::instance().teamContext(), flag);
    };
    d.themeMode = [] {
        return AppScope::instance().theme() ? AppScope::instance().theme()->themeMode() : QStringLiteral("system");
    };
    d.cycleTheme = [] {
        if (auto* theme = AppScope::instance().theme())
            theme->cycle();
    };
    // An empty string stands both for nobody signed in and for a user without a role.
    d.role = [] {
        const auto& user = ServiceLocator::instance().authService().currentUser();
        return user && user->role ? *user->role : QString();
    };
    d.userId = [] {
        const auto& user = ServiceLocator::instance().authService().currentUser();
        return user ? user->id : QString();
    };
    d.currentLeader = []() -> std::optional<QPair<QString, QString>> {
        auto* team = AppScope::instance().teamContext();
        if (!team || !team->currentTeam())
            return std::nullopt;
        return QPair<QString, QString>(team->currentTeam()->leaderId, team->currentTeam()->leaderName);
    };
    d.homeRoute = [] { return RoleBasedNavigation::getHomeRouteSync(); };
    // The service is a local of the coroutine, so it lives until the read ends. Turning the list
    // into a set drops repeats: two entries of one platform count once.
    d.connectedPlatforms = []() -> QCoro::Task<QSet<QString>> {
        AnalyticsService service;
        const SocialAccountsResult accounts = co_await service.readConnectedAccounts();
        co_return QSet<QString>(accounts.platforms.begin(), accounts.platforms.end());
    };
    d.confirm = [](QString title, QString confirmLabel, QString body) { return showElegantConfirm(title, confirmLabel, body); };
    d.signOut = [](QString reason) { return ServiceLocator::instance().authService().signOut(reason); };
    d.resetOnboarding = []() -> QCoro::Task<void> {
        std::function<QCoro::Task<void>()> reset = []() -> QCoro::Task<void> {
            OnboardingRepository repository;
            co_await repository.reset();
        };
        co_await withElegantLoading<void>(QStringLiteral("Restarting onboarding..."), reset, false);
    };
    _deps = std::move(d);
    // A change of team can alter permissions, the banner and the home route together, so it is
    // passed on as this model's own changed.
    if (auto* team = AppScope::instance().teamContext())
        connect(team, &TeamContextViewModel::changed, this, &CccViewModel::changed);
}

bool CccViewModel::allows(const char* flag) const
{
    // Built anew for each question, from the same two inputs as in sections(), so both follow the
    // current team's permissions.
    HubMenus::Access access{isTeamMember(), _deps.hasPermission};
    return access.allows(flag);
}

QVariantList CccViewModel::sections() const
{
    HubMenus::Access access{isTeamMember(), _deps.hasPermission};
    return HubMenus::sections(access, HubMenus::themeLabel(themeMode()));
}

QVariantList CccViewModel::analyticsRows() const { return HubMenus::analyticsRows(_connected); }

bool CccViewModel::showUploadLogs() const
{
    // Upper case makes the comparison ignore case: "admin" and "Debug" pass, while "leader" or an
    // empty role does not.
    const QString role = _deps.role ? _deps.role().toUpper() : QString();
    return role == u"ADMIN" || role == u"DEBUG";
}

QString CccViewModel::bannerText() const
{
    if (!isTeamMember() || !_deps.currentLeader)
        return {};
    const auto leader = _deps.currentLeader();
    const QString user = _deps.userId ? _deps.userId() : QString();
    // Leaders see no banner on their own team: user "u1" with leader "u1" gets an empty text,
    // while user "u2" under leader "u1" gets the leader's name.
    if (!leader || user.isEmpty() || leader->first == user)
        return {};
    return QStringLiteral("Acting on behalf of ") + leader->second;
}

void CccViewModel::cycleTheme()
{
    if (_deps.cycleTheme)
        _deps.cycleTheme();
    // The constructor connects to the team but not to the theme, so this emit is what makes
    // themeMode and the theme label inside sections be read again.
    emit changed();
}

void CccViewModel::openAnalytics(const QString& label, const QString& route, bool connected)
{
    if (connected) {
        emit pushRoute(route);
        return;
    }
    ToastAction connect;
    connect.label = QStringLiteral("Connect");
    // The toast can outlast the page, so the action tests the lifetime token before it uses this
    // model.
    connect.onPressed = [this, alive = lifetime()] {
        if (alive)
            emit goRoute(QStringLiteral("/settings"));
    };
    QList<ToastAction> actions{connect};
    notifyUser(QStringLiteral("Not connected"),
               QStringLiteral("Connect your ") + label + QStringLiteral(" account to see analytics."), ToastVariant::warning,
               4000, std::move(actions));
}

QCoro::Task<void> CccViewModel::loadConnectedPlatforms()
{
    // A copy, so the fetch does not need this model while it runs.
    auto source = _deps.connectedPlatforms;
    // A failed read is the analytics section's error with "Try again": every platform would
    // otherwise read as not connected. A refused one is no such failure: the member may see the
    // analytics but not the accounts list, so the rows stay, "Overview" opens, and the platforms,
    // whose state cannot be known, keep their dots ("Not connected" when tapped).
    auto fetch = [source]() -> QCoro::Task<QSet<QString>> {
        try {
            auto task = source();
            co_return co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[CCC] Error loading connected platforms: ") + QString::fromUtf8(e.what()));
            if (!refusalText(e))
                throw;
        }
        // Reached only after a refusal. The empty set then goes through apply like a good read, so
        // it also replaces platforms found by an earlier load.
        co_return QSet<QString>();
    };
    auto apply = [this](QSet<QString> set) {
        _connected = std::move(set);
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure(platformsFailedText));
    co_await std::move(task);
}

QCoro::Task<void> CccViewModel::handleLogout()
{
    const Alive alive = lifetime();
    // The first "Logout" is the dialog's title, the second its confirm button.
    auto confirm = _deps.confirm(QStringLiteral("Logout"), QStringLiteral("Logout"),
                                 QStringLiteral("Are you sure you want to logout?"));
    const std::optional<bool> answer = co_await std::move(confirm);
    // The token is tested first because the page may have closed while the question was open. An
    // empty answer also differs from true, so a dialog closed without a choice counts as no.
    if (!alive || answer != true)
        co_return;
    auto signOut = _deps.signOut(QStringLiteral("user_manual_ccc"));
    co_await std::move(signOut);
    if (alive)
        emit goRoute(QStringLiteral("/login"));
}

QCoro::Task<void> CccViewModel::handleOnboarding()
{
    const Alive alive = lifetime();
    auto confirm = _deps.confirm(QStringLiteral("Restart Onboarding"), QStringLiteral("Restart"),
                                 QStringLiteral("This will restart onboarding from the beginning. All insights the system has "
                                                "built about you (introduction, research, narrative, news preferences) will be "
                                                "replaced with new data."));
    const std::optional<bool> answer = co_await std::move(confirm);
    if (!alive || answer != true)
        co_return;
    // Carries the outcome past the catch: empty means the reset succeeded.
    QString failure;
    try {
        auto reset = _deps.resetOnboarding();
        co_await std::move(reset);
    } catch (const std::exception& e) {
        failure = friendlyErrorMessage(e);
        // Without this fallback, an error that has no friendly text would leave the string empty
        // and be taken for success.
        if (failure.isEmpty())
            failure = QStringLiteral("Please try again.");
    }
    if (!alive)
        co_return;
    if (failure.isEmpty())
        emit goRoute(QStringLiteral("/onboarding"));
    else
        notifyUser(QStringLiteral("Failed to restart onboarding"), failure, ToastVariant::error);
}
