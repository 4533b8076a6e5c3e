#include "pages/landing/leader/leader_profile_view_model.h"

#include "pages/unified_home_page/home_surface_rules.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/service_locator.h"
#include "state/app_scope.h"
#include "theme/elegant_toast.h"
#include "utils/debug_print.h"
#include "utils/permission_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/session_context_cache.h"
#include "view_models/team_context_view_model.h"

namespace {

QCoro::Task<ordered_json> getJson(QString path, RequestOptions options = {})
{
    const auto response = co_await DioClient::instance().get(path, options);
    co_return response.json();
}

// The answer of "/user/context-for-llm": its "data" when that is set, else the body itself.
ordered_json contextOf(const ordered_json& body)
{
    if (const auto* data = Json::field(body, "data"))
        return *data;
    return body.is_object() ? body : ordered_json::object();
}

}  // namespace

LeaderProfileViewModel::LeaderProfileViewModel(QObject* parent) : AsyncViewModel(parent)
{
    setLoading(true);
    Dependencies d;
    d.sessionContext = [] { return SessionContextCache::getSessionContext(ServiceLocator::instance().authService()); };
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
    if (auto* team = AppScope::instance().teamContext())
        connect(team, &TeamContextViewModel::changed, this, &LeaderProfileViewModel::changed);
}

bool LeaderProfileViewModel::allowed(const char* flag) const
{
    const bool member = _deps.isTeamMember && _deps.isTeamMember();
    return !member || (_deps.hasPermission && _deps.hasPermission(QString::fromUtf8(flag)));
}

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
    if (!leaderId || user.isEmpty() || *leaderId == user)
        return {};
    return QStringLiteral("Acting on behalf of ") + (_deps.currentLeaderName ? _deps.currentLeaderName() : QString());
}

QCoro::Task<void> LeaderProfileViewModel::startPage()
{
    const Alive alive = lifetime();
    std::optional<SessionContext> context;
    try {
        auto task = _deps.sessionContext();
        context = co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ProfilePage] Session context failed: ") + QString::fromUtf8(e.what()));
    }
    if (!alive)
        co_return;
    _session = std::move(context);
    emit changed();
    auto task = fetchData();
    co_await std::move(task);
}

QCoro::Task<void> LeaderProfileViewModel::fetchData()
{
    struct Fetched {
        std::optional<ordered_json> profile;
        QVariantMap prompts;
    };
    const auto member = leader();
    const QString userId = _deps.userId ? _deps.userId() : QString();
    auto fetch = [member, userId]() -> QCoro::Task<Fetched> {
        Fetched f;
        try {
            if (member) {
                // The request names the leader shown (the client names the same one while that
                // team is current), so what is cached under the leader's key is that leader's.
                RequestOptions options;
                if (!userId.isEmpty()) {
                    options.headers.insert("X-Quorvel-Effected-Id", member->leaderId.toUtf8());
                    options.headers.insert("X-Quorvel-Effector-Id", userId.toUtf8());
                }
                std::function<QCoro::Task<ordered_json>()> fetcher = [options]() -> QCoro::Task<ordered_json> {
                    auto get = getJson(QStringLiteral("/user/context-for-llm"), options);
                    const ordered_json body = co_await std::move(get);
                    co_return contextOf(body);
                };
                auto task = DataCache::getOrFetch<ordered_json>(cacheSeconds, fetcher,
                                                                QStringLiteral("leader_context_") + member->leaderId);
                const ordered_json context = co_await std::move(task);
                f.profile = HomeSurfaceRules::mergedProfile(context);
            } else {
                std::function<QCoro::Task<ordered_json>()> fetcher = []() -> QCoro::Task<ordered_json> {
                    co_return co_await getJson(QStringLiteral("/user/profile"));
                };
                auto task = DataCache::getOrFetch<ordered_json>(cacheSeconds, fetcher, QStringLiteral("profile"));
                const ordered_json body = co_await std::move(task);
                const auto* data = Json::field(body, "data");
                const ordered_json& profile = data ? *data : body;
                if (!profile.is_object())
                    throw std::runtime_error("the profile is not a map");
                f.profile = profile;
            }
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Error fetching profile data: ") + QString::fromUtf8(e.what()));
            co_return f;
        }
        try {
            std::function<QCoro::Task<ordered_json>()> fetcher = []() -> QCoro::Task<ordered_json> {
                co_return co_await getJson(QStringLiteral("/user/prompts"));
            };
            auto task = DataCache::getOrFetch<ordered_json>(cacheSeconds, fetcher, QStringLiteral("user_prompts"));
            const ordered_json prompts = co_await std::move(task);
            for (const char* key : promptKeys) {
                const auto* v = Json::field(prompts, key);
                f.prompts.insert(QString::fromUtf8(key), v ? Json::asString(*v).value_or(QString()) : QString());
            }
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Error fetching prompts: ") + QString::fromUtf8(e.what()));
            for (const char* key : promptKeys)
                f.prompts.insert(QString::fromUtf8(key), QString());
        }
        co_return f;
    };
    auto apply = [this](Fetched f) {
        // A failed profile load keeps what was shown before.
        if (f.profile) {
            _profile = std::move(f.profile);
            _prompts = std::move(f.prompts);
        }
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply));
    co_await std::move(task);
}

QCoro::Task<void> LeaderProfileViewModel::onSavePrompt(QString key, QString text)
{
    const Alive alive = lifetime();
    const QString previous = _prompts.value(key).toString();
    _prompts.insert(key, text);
    emit changed();
    ordered_json body = ordered_json::object();
    body[Json::sstr(key)] = Json::sstr(text);
    bool saved = false;
    try {
        co_await DioClient::instance().put(QStringLiteral("/user/prompts"), body);
        saved = true;
    } catch (const std::exception&) {
    }
    if (saved) {
        co_await DataCache::clear(QStringLiteral("user_prompts"));
        co_return;
    }
    if (!alive)
        co_return;
    _prompts.insert(key, previous);
    emit changed();
    showError(QStringLiteral("Failed to update"), QStringLiteral("Please try again."));
}

QCoro::Task<void> LeaderProfileViewModel::onResearchClosed()
{
    const Alive alive = lifetime();
    co_await DataCache::clear(QStringLiteral("profile"));
    // The member view reads the research context from the leader's context: that entry goes too.
    if (const auto l = leader())
        co_await DataCache::clear(QStringLiteral("leader_context_") + l->leaderId);
    if (!alive)
        co_return;
    auto task = fetchData();
    co_await std::move(task);
}
