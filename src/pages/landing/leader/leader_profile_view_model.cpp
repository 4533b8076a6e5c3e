/*
 * Loads and holds what the leader profile page shows. The start reads the session first, because
 * it decides whose profile is fetched; the profile and then the prompts follow in one load, and
 * their results are applied together. The properties are worked out from that state and from the
 * injected dependencies whenever they are read, so each change of state has to be followed by
 * changed(). Saving a prompt alters the local text at once and undoes it on failure, while closing
 * the research editor clears the cached profile and loads again.
 */
#include "pages/landing/leader/leader_profile_view_model.h"

#include "pages/unified_home_page/home_surface_rules.h"
#include "services/auth_service.h"
#include "services/profile_service.h"
#include "services/service_locator.h"
#include "state/app_scope.h"
#include "theme/elegant_toast.h"
#include "utils/debug_print.h"
#include "core/permission_utils.h"
#include "core/role_based_navigation.h"
#include "services/session_context_cache.h"
#include "view_models/team_context_view_model.h"

LeaderProfileViewModel::LeaderProfileViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Set before start() is called, so the page opens in its loading state and not as a blank
    // profile.
    setLoading(true);
    Dependencies d;
    d.sessionContext = [] {
        return SessionContextCache::getSessionContext(
            [] { return ServiceLocator::instance().authService().fetchSessionContext(); });
    };
    // The team context is looked up at each call and not captured, as it may be null and may name
    // another leader later.
    d.currentLeaderId = []() -> std::optional<QString> {
        auto* team = AppScope::instance().teamContext();
        return team ? team->currentLeaderId() : std::nullopt;
    };
    d.currentLeaderName = [] {
        auto* team = AppScope::instance().teamContext();
        return team && team->currentTeam() ? team->currentTeam()->leaderName : QString();
    };
    d.userId = [] {
        const auto& user = ServiceLocator::instance().authService().currentUser();
        return user ? user->id : QString();
    };
    d.hasPermission = [](const QString& flag) {
        return PermissionUtils::hasPermission(AppScope::instance().teamContext(), flag);
    };
    d.isTeamMember = [] { return PermissionUtils::isTeamMember(AppScope::instance().teamContext()); };
    d.homeRoute = [] { return RoleBasedNavigation::getHomeRouteSync(); };
    _deps = std::move(d);
    // Rights and banner depend on the team, so its changes are passed on for the bindings to read
    // again. This does not fetch anything: the profile stays the one last loaded.
    if (auto* team = AppScope::instance().teamContext())
        connect(team, &TeamContextViewModel::changed, this, &LeaderProfileViewModel::changed);
}

// Without an isTeamMember function the user counts as an own account and everything is allowed; a
// member without a hasPermission function is refused everything.
bool LeaderProfileViewModel::allowed(const char* flag) const
{
    const bool member = _deps.isTeamMember && _deps.isTeamMember();
    return !member || (_deps.hasPermission && _deps.hasPermission(QString::fromUtf8(flag)));
}

// Judged from the session, not from the team context that allowed() asks. It is false until the
// session has arrived, and also for a user who has a workspace of their own besides memberships.
bool LeaderProfileViewModel::memberView() const
{
    return _session && !_session->hasOwnWorkspace && !_session->teamMemberships.isEmpty();
}

std::optional<SessionTeamMembership> LeaderProfileViewModel::leader() const
{
    if (!memberView())
        return std::nullopt;
    return HomeSurfaceRules::profileLeader(_session->teamMemberships,
                                           _deps.currentLeaderId ? _deps.currentLeaderId() : std::nullopt);
}

// No profile yet, a missing key and a value that is not a string all give the empty string, so
// callers need only one test.
QString LeaderProfileViewModel::text(const char* key) const
{
    if (!_profile)
        return {};
    const auto* v = Json::field(*_profile, key);
    return v ? Json::asString(*v).value_or(QString()) : QString();
}

QString LeaderProfileViewModel::name() const
{
    const QString n = text("name");
    if (!n.isEmpty())
        return n;
    if (const auto l = leader(); l && !l->leaderName.isEmpty())
        return l->leaderName;
    return QStringLiteral("Leader");
}

// name() falls back to "Leader" only when it finds an empty name, so a name made of blanks gets
// through and is trimmed to nothing here: that case gives "?". " asha" gives "A".
QString LeaderProfileViewModel::initial() const
{
    const QString n = name().trimmed();
    return n.isEmpty() ? QStringLiteral("?") : n.left(1).toUpper();
}

QString LeaderProfileViewModel::researchPreview() const { return HomeSurfaceRules::truncateResearch(researchContext()); }

QString LeaderProfileViewModel::bannerText() const
{
    if (!(_deps.isTeamMember && _deps.isTeamMember()) || !_deps.currentLeaderId)
        return {};
    const auto leaderId = _deps.currentLeaderId();
    const QString user = _deps.userId ? _deps.userId() : QString();
    // No banner for users acting for themselves, nor while either id is unknown.
    if (!leaderId || user.isEmpty() || *leaderId == user)
        return {};
    return QStringLiteral("Acting on behalf of ") + (_deps.currentLeaderName ? _deps.currentLeaderName() : QString());
}

QCoro::Task<void> LeaderProfileViewModel::startPage()
{
    // Taken before the first co_await: the page may be closed during the wait, and afterwards this
    // token is the only thing that may be consulted before touching a member.
    const Alive alive = lifetime();
    std::optional<SessionContext> context;
    try {
        // A failure is only logged. The session then stays empty, memberView() is false and the
        // user's own profile is loaded.
        auto task = _deps.sessionContext();
        context = co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProfilePage] Session context failed: ") + QString::fromUtf8(e.what()));
    }
    if (!alive)
        co_return;
    _session = std::move(context);
    // Sent before the fetch, so that the page can switch to the member view while the profile is
    // still being read.
    emit changed();
    auto task = fetchData();
    co_await std::move(task);
}

QCoro::Task<void> LeaderProfileViewModel::fetchData()
{
    struct Fetched {
        ordered_json profile;
        // None when the prompts could not be read: nothing to show or to edit from.
        std::optional<QVariantMap> prompts;
    };
    // Leader and user are fixed before the first wait, so a change of team during the read cannot
    // mix two people's data.
    const auto member = leader();
    const QString userId = _deps.userId ? _deps.userId() : QString();
    auto fetch = [member, userId]() -> QCoro::Task<Fetched> {
        Fetched f;
        // A failed profile read is the page's failure: it shows the error (or keeps what it showed).
        try {
            if (member) {
                auto task = ProfileService::leaderContext(member->leaderId, userId);
                const ordered_json context = co_await std::move(task);
                f.profile = HomeSurfaceRules::mergedProfile(context);
            } else {
                auto task = ProfileService::ownProfile();
                f.profile = co_await std::move(task);
            }
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Error fetching profile data: ") + QString::fromUtf8(e.what()));
            throw;
        }
        try {
            auto task = ProfileService::prompts();
            const ordered_json prompts = co_await std::move(task);
            // Filled apart and moved into the result only when complete. Each of the prompt keys
            // gets an entry, blank where the answer has no string for it.
            QVariantMap texts;
            for (const char* key : promptKeys) {
                const auto* v = Json::field(prompts, key);
                texts.insert(QString::fromUtf8(key), v ? Json::asString(*v).value_or(QString()) : QString());
            }
            f.prompts = std::move(texts);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Error fetching prompts: ") + QString::fromUtf8(e.what()));
        }
        co_return f;
    };
    // When the prompts failed, the texts of an earlier load stay in _prompts, but _promptsLoaded
    // goes false and blocks saving until a later load succeeds.
    auto apply = [this](Fetched f) {
        _profile = std::move(f.profile);
        _promptsLoaded = f.prompts.has_value();
        if (f.prompts)
            _prompts = std::move(*f.prompts);
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::orRefusal(defaultLoadFailure));
    const bool applied = co_await std::move(task);
    // The profile came but the prompts did not: the page shows it, with the prompts' editors off
    // (an editor opened on a blank text would save it over the real prompt) and "Try Again". A
    // member shown no prompt section is not told (the service refuses them the read).
    if (applied && !_promptsLoaded && (showRelevance() || showContent()))
        setRefreshNotice(promptsFailedNotice);
}

// The parameters are taken by value because the coroutine goes on after savePrompt() has returned,
// when references to its arguments might no longer be valid.
QCoro::Task<void> LeaderProfileViewModel::onSavePrompt(QString key, QString text)
{
    // Until the prompts are read there is no text to change: a save would replace the real one.
    if (!_promptsLoaded)
        co_return;
    const Alive alive = lifetime();
    const QString previous = _prompts.value(key).toString();
    // The new text shows before the service answers. If "A" is stored and saving "B" fails,
    // promptText() goes back to "A" while editorText() gives "B".
    _prompts.insert(key, text);
    emit changed();
    bool saved = false;
    try {
        auto task = ProfileService::savePrompt(key, text);
        co_await std::move(task);
        saved = true;
    } catch (const std::exception&) {
    }
    // A saved text needs no undoing, so even a closed page can end here; only the words kept from
    // an earlier failure are dropped, and that needs the object alive.
    if (saved) {
        if (alive)
            _unsavedPrompts.remove(key);
        co_return;
    }
    if (!alive)
        co_return;
    _prompts.insert(key, previous);
    // The words typed are kept for the editor's next opening, so a failed save loses nothing.
    _unsavedPrompts.insert(key, text);
    emit changed();
    showError(QStringLiteral("Failed to update"), QStringLiteral("Please try again."));
}

QCoro::Task<void> LeaderProfileViewModel::onResearchClosed()
{
    const Alive alive = lifetime();
    // The member view reads the research context from the leader's context: that entry goes too.
    const auto l = leader();
    // The cached entry has to go before the fetch, or the reload could be answered with the
    // research text from before the edit. Without a leader the user's own entry is meant.
    auto forget = ProfileService::forgetProfile(l ? std::optional<QString>(l->leaderId) : std::nullopt);
    co_await std::move(forget);
    if (!alive)
        co_return;
    auto task = fetchData();
    co_await std::move(task);
}
