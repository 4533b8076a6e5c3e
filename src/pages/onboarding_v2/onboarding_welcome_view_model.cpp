#include "pages/onboarding_v2/onboarding_welcome_view_model.h"

#include "models/json_fields.h"
#include "core/current_router_go.h"
#include "core/post_auth_navigation.h"
#include "services/data_cache.h"
#include "services/oauth_connection_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/user_service.h"
#include "view_models/chat/app_lifecycle_watch.h"

#include <exception>
#include <utility>

namespace {
struct WelcomePlatformDef {
    const char* id;
    const char* label;
    const char* icon;
};
// The two accounts the page offers, in display order.
constexpr WelcomePlatformDef welcomePlatformDefs[] = {
    {"twitter", "Twitter / X", "assets/icons/x.svg"},
    {"linkedin", "LinkedIn", "assets/icons/linkedin.svg"},
};

QString welcomeProfileText(const ordered_json& from, const char* key)
{
    const ordered_json* value = Json::field(from, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()).trimmed() : QString();
}

// What the first read gives: the prefill (none: nothing to prefill, or the profile could not be
// read) and the connections (none: they could not be read).
struct WelcomeFirstRead {
    std::optional<OnboardingWelcomeViewModel::Prefill> prefill;
    std::optional<QList<OAuthConnection>> connections;
};

}  // namespace

std::optional<OnboardingWelcomeViewModel::Prefill> OnboardingWelcomeViewModel::prefillFrom(const ordered_json& profile)
{
    if (!profile.is_object())
        return std::nullopt;
    const ordered_json* data = Json::field(profile, "data");
    const ordered_json& from = data && data->is_object() ? *data : profile;
    const QString name = welcomeProfileText(from, "name");
    QString introduction = welcomeProfileText(from, "introduction");
    if (name.isEmpty() && introduction.isEmpty())
        return std::nullopt;
    const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(" - ");
    // A stored introduction is the whole text of an earlier visit, which begins with the name.
    if (!prefix.isEmpty() && introduction.startsWith(prefix))
        introduction = introduction.mid(prefix.size());
    if (!introduction.isEmpty())
        return Prefill{prefix + introduction, true, {}};
    return Prefill{prefix, false, prefix};
}

bool OnboardingWelcomeViewModel::continueAllowed(const QString& text, const QString& namePrefix, int selectedCount)
{
    QString intro = text.trimmed();
    if (intro.isEmpty())
        return false;
    const QString prefix = namePrefix.trimmed();
    if (!prefix.isEmpty() && intro.startsWith(prefix) && intro.mid(prefix.size()).trimmed().isEmpty())
        return false;
    return selectedCount > 0;
}

OnboardingWelcomeViewModel::OnboardingWelcomeViewModel(QObject* parent)
    : AsyncViewModel(parent),
      _platforms(QStringLiteral("id"), {QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("icon"),
                                        QStringLiteral("selected"), QStringLiteral("connected"), QStringLiteral("error")})
{
    _navigate = goOnCurrentRouter;
    QVariantList rows;
    for (const auto& p : welcomePlatformDefs)
        rows << rowOf(QString::fromLatin1(p.id));
    _platforms.reset(rows);
    // The page shows nothing of the form before the first read has said who the owner is.
    setLoading(true);
    connect(this, &AsyncViewModel::busyChanged, this, &OnboardingWelcomeViewModel::canContinueChanged);
    watchAppLifecycle(
        this, [this] { leftForeground(); }, [this] { returnedToForeground(); });
}

void OnboardingWelcomeViewModel::setIntroduction(const QString& text)
{
    if (text == _introduction)
        return;
    _introduction = text;
    // Once the page is shown, a change is the owner's own (the prefill comes before): on a
    // restart's welcome page it is an answer the session's confirmation must not take them from.
    if (_shown)
        PostAuthNavigation::startPageAnswered();
    setError({});
    emit introductionChanged();
    emit canContinueChanged();
}

QString OnboardingWelcomeViewModel::title() const
{
    return _returning ? QStringLiteral("Welcome back. Here's what I have so far.")
                      : QStringLiteral("Hi. Let's get to know each other.");
}

QString OnboardingWelcomeViewModel::subtitle() const
{
    return _returning ? QStringLiteral("Confirm or update anything before we move on.")
                      : QStringLiteral("I'll ask a few quick things so I can be useful, fast. You can change any of this later.");
}

bool OnboardingWelcomeViewModel::canContinue() const
{
    return !busy() && continueAllowed(_introduction, _namePrefix, int(_selected.size()));
}

QVariantMap OnboardingWelcomeViewModel::rowOf(const QString& id) const
{
    for (const auto& p : welcomePlatformDefs) {
        if (id != QLatin1String(p.id))
            continue;
        return {{"id", id},
                {"label", QString::fromUtf8(p.label)},
                {"icon", QString::fromLatin1(p.icon)},
                {"selected", _selected.contains(id)},
                {"connected", _connected.contains(id)},
                {"error", _errors.value(id)}};
    }
    return {};
}

void OnboardingWelcomeViewModel::showRows()
{
    for (const auto& p : welcomePlatformDefs) {
        const QString id = QString::fromLatin1(p.id);
        _platforms.upsert(id, rowOf(id));
    }
}

void OnboardingWelcomeViewModel::select(const QString& id, bool on)
{
    if (on == _selected.contains(id))
        return;
    if (on)
        _selected << id;
    else
        _selected.removeAll(id);
    emit selectionChanged();
    emit canContinueChanged();
}

void OnboardingWelcomeViewModel::applyConnections(const QList<OAuthConnection>& connections)
{
    QStringList connected;
    for (const auto& c : connections)
        if (c.connected && !connected.contains(c.provider))
            connected << c.provider;
    _connected = connected;
    // A refresh adds every connected account to the selection and never removes one.
    for (const auto& p : welcomePlatformDefs) {
        const QString id = QString::fromLatin1(p.id);
        if (_connected.contains(id))
            select(id, true);
    }
    showRows();
}

void OnboardingWelcomeViewModel::setShown()
{
    if (!std::exchange(_shown, true))
        emit shownChanged();
}

void OnboardingWelcomeViewModel::start() { startTask(); }

QCoro::Task<bool> OnboardingWelcomeViewModel::startTask()
{
    auto fetch = []() -> QCoro::Task<WelcomeFirstRead> {
        // Both at once. A profile that could not be read fails the read: shown empty, the page
        // would greet an owner whose introduction is saved as a newcomer, and a new text typed
        // there would replace the saved one. The connections' failure keeps none.
        auto connectionsTask = OAuthConnectionService::fetchConnections();
        WelcomeFirstRead read;
        std::exception_ptr profileFailure;
        try {
            auto profileTask = UserService::fetchUserProfile();
            const ordered_json profile = co_await std::move(profileTask);
            read.prefill = prefillFrom(profile);
        } catch (...) {
            profileFailure = std::current_exception();
        }
        read.connections = co_await std::move(connectionsTask);
        if (profileFailure)
            std::rethrow_exception(profileFailure);
        co_return read;
    };
    auto apply = [this](WelcomeFirstRead read) {
        if (read.prefill) {
            _returning = read.prefill->returning;
            _namePrefix = read.prefill->namePrefix;
            emit prefillChanged();
            setIntroduction(read.prefill->text);
        }
        if (read.connections)
            applyConnections(*read.connections);
        setShown();
    };
    auto task = load(fetch, apply, LoadFailure(profileFailure));
    const bool applied = co_await std::move(task);
    co_return applied;
}

void OnboardingWelcomeViewModel::returnedToForeground()
{
    if (!std::exchange(_away, false))
        return;
    // Before the first read has ended, that read's own refresh is still on its way.
    if (_shown)
        refreshTask();
}

QCoro::Task<bool> OnboardingWelcomeViewModel::refreshTask()
{
    auto fetch = []() -> QCoro::Task<std::optional<QList<OAuthConnection>>> {
        auto task = OAuthConnectionService::fetchConnections();
        co_return co_await std::move(task);
    };
    auto apply = [this](std::optional<QList<OAuthConnection>> connections) {
        if (connections)
            applyConnections(*connections);
    };
    auto task = load(fetch, apply);
    const bool applied = co_await std::move(task);
    co_return applied;
}

void OnboardingWelcomeViewModel::tapPlatform(const QString& id) { connectTask(id); }

QCoro::Task<bool> OnboardingWelcomeViewModel::connectTask(QString id)
{
    if (!_platforms.contains(id) || _platforms.isBusy(id))
        co_return false;
    if (_connected.contains(id)) {
        // The last selected platform stays selected.
        if (!_selected.contains(id))
            select(id, true);
        else if (_selected.size() > 1)
            select(id, false);
        _errors.remove(id);
        _platforms.upsert(id, rowOf(id));
        co_return true;
    }
    // One browser connection at a time.
    for (int i = 0; i < _platforms.count(); ++i)
        if (_platforms.isBusy(_platforms.idAt(i)))
            co_return false;
    _errors.remove(id);
    _platforms.upsert(id, rowOf(id));
    auto call = [id]() -> QCoro::Task<Attempt> {
        Attempt attempt;
        auto connecting = OAuthConnectionService::attempt(id);
        const OAuthConnectionService::Attempt connected = co_await std::move(connecting);
        if (connected.failed()) {
            attempt.outcome = OAuthConnectionService::isCancellation(connected.failure) ? QStringLiteral("cancelled")
                                                                                        : QStringLiteral("failed");
            co_return attempt;
        }
        attempt.outcome = connected.succeeded() ? QStringLiteral("success") : QStringLiteral("failed");
        auto refresh = OAuthConnectionService::fetchConnections();
        attempt.connections = co_await std::move(refresh);
        co_return attempt;
    };
    auto toRow = [this, id](Attempt attempt) -> QVariant {
        if (attempt.connections)
            applyConnections(*attempt.connections);
        if (attempt.outcome == QLatin1String("success"))
            select(id, true);
        else if (attempt.outcome == QLatin1String("failed"))
            _errors.insert(id, connectFailure);
        return rowOf(id);
    };
    auto task = actOnRow(&_platforms, id, std::move(call), Outcome{}, std::move(toRow));
    const bool done = co_await std::move(task);
    co_return done;
}

void OnboardingWelcomeViewModel::continueStep() { continueTask(); }

QCoro::Task<bool> OnboardingWelcomeViewModel::continueTask()
{
    if (!canContinue())
        co_return false;
    ordered_json data = ordered_json::object();
    data["introduction"] = Json::sstr(_introduction.trimmed());
    ordered_json platforms = JsonFields::wireValue(_selected);
    data["onboardingPlatforms"] = std::move(platforms);
    auto call = [data]() -> QCoro::Task<void> {
        OnboardingWalkerApi api;
        // The page tells a refused save in its own words, once: the client's toast stays out.
        auto task = api.markIntroComplete(data, RequestOptions::quiet());
        co_await std::move(task);
        // The profile now holds the introduction: a later visit (back from the persona pick) reads
        // it afresh instead of the copy cached before.
        auto forget = DataCache::clear(UserService::profileCacheKey);
        co_await std::move(forget);
    };
    auto task = act(std::move(call), Outcome{.failText = saveFailure, .failAsError = true},
                    [this] { _navigate(QStringLiteral("/onboarding/persona-pick")); });
    const bool ok = co_await std::move(task);
    co_return ok;
}
