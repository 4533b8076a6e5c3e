#include "pages/onboarding_v2/onboarding_conditional_connect_view_model.h"

#include "pages/onboarding_v2/onboarding_connect_rules.h"
#include "pages/onboarding_v2/onboarding_step_commit.h"
#include "services/oauth_connection_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/user_questions.h"
#include "utils/debug_print.h"

using StepCommit::snackBar;

OnboardingConditionalConnectViewModel::OnboardingConditionalConnectViewModel(QObject* parent)
    : WalkerConnectStepViewModel(QStringLiteral("OnboardingConditionalConnectPage"), parent)
{
    bootstrap();
}

bool OnboardingConditionalConnectViewModel::canContinue() const
{
    return !_ownerRuns && !loading() && !saving() && ConnectRules::allGapsSatisfied(_gaps, _connectionMap);
}

void OnboardingConditionalConnectViewModel::rebuildRows(bool reset)
{
    const QSet<QString> satisfied = ConnectRules::satisfiedGroups(_gaps, _connectionMap);
    QVariantList rows;
    for (int i = 0; i < _gaps.size(); ++i) {
        const auto& g = _gaps[i];
        const auto chrome = ConnectRules::chromeFor(g.provider, true);
        QStringList chips;
        for (const auto& type : g.achievementTypes.mid(0, 2))
            chips << ConnectRules::humanize(type);
        const QString category = g.category.value_or(QString());
        const bool connected = !g.isAssisted() && _connectionMap.value(g.provider, false);
        rows << QVariantMap{{"id", QString::number(i) + QLatin1Char(':') + g.provider},
                            {"provider", g.provider},
                            {"assisted", g.isAssisted()},
                            {"category", category},
                            {"name", g.isAssisted() ? ConnectRules::assistedName(g) : ConnectRules::gapName(g)},
                            {"color", chrome ? chrome->color : QString()},
                            {"asset", chrome ? chrome->asset : QString()},
                            {"hasChrome", chrome.has_value()},
                            {"neutral", chrome && chrome->neutral},
                            {"rationale", g.rationale},
                            {"chips", chips},
                            {"connected", connected},
                            {"covered", ConnectRules::isCovered(g, _connectionMap, satisfied)},
                            {"connecting", !g.isAssisted() && !_connecting.isEmpty() && _connecting == g.provider},
                            {"requested", g.isAssisted() && (_requested.contains(category) || g.requested)},
                            {"requesting", g.isAssisted() && _requesting && *_requesting == category}};
    }
    if (reset) {
        _rows.reset(rows);
        return;
    }
    for (const auto& row : rows)
        _rows.upsert(row.toMap().value(QStringLiteral("id")).toString(), row);
}

void OnboardingConditionalConnectViewModel::bootstrap()
{
    if (!_ownerRuns)
        bootstrapTask();
}

QCoro::Task<void> OnboardingConditionalConnectViewModel::bootstrapTask()
{
    struct Loaded {
        QList<ConditionalConnectionGap> gaps;
        QList<OAuthConnection> connections;
    };
    auto fetch = []() -> QCoro::Task<Loaded> {
        OnboardingWalkerApi api;
        auto stateTask = api.getState();
        const WalkerState state = co_await std::move(stateTask);
        Loaded loaded;
        loaded.gaps = ConditionalConnectionGap::listFromConfig(state.currentSubstep ? state.currentSubstep->config
                                                                                    : ordered_json::object());
        auto connectionsTask = OAuthConnectionService::fetchConnections();
        const auto connections = co_await std::move(connectionsTask);
        if (!connections)
            throw std::runtime_error("Couldn't read your connected accounts.");
        loaded.connections = *connections;
        co_return loaded;
    };
    auto apply = [this](Loaded loaded) {
        _gaps = std::move(loaded.gaps);
        _connectionMap = ConnectRules::connectionMap(loaded.connections);
        _requested = ConnectRules::requestedCategories(_gaps);
        _commitError.clear();
        rebuildRows(true);
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::ownMessage(loadFailure));
    const bool applied = co_await std::move(task);
    // Applied on this turn of the event loop: the view model is here.
    if (applied && _gaps.isEmpty())
        commit(false, true);
}

void OnboardingConditionalConnectViewModel::connectProvider(const QString& provider)
{
    if (_ownerRuns || busy() || loading() || provider.isEmpty())
        return;
    auto action = [this, provider](const Alive& alive) -> QCoro::Task<QString> {
        _connecting = provider;
        startWork(Work::connect);
        rebuildRows(false);
        auto connecting = OAuthConnectionService::attempt(provider);
        const OAuthConnectionService::Attempt outcome = co_await std::move(connecting);
        if (!alive)
            co_return {};
        if (!outcome.failed()) {
            auto reading = OAuthConnectionService::fetchConnections();
            const auto connections = co_await std::move(reading);
            if (!alive)
                co_return {};
            // A list that could not be read keeps the connections the page had.
            if (connections)
                _connectionMap = ConnectRules::connectionMap(*connections);
        }
        _connecting.clear();
        rebuildRows(false);
        startWork(Work::none);
        StepCommit::reportConnectFailure(outcome, page(), connectFailure);
        co_return {};
    };
    run(std::move(action), {});
}

void OnboardingConditionalConnectViewModel::requestAssisted(const QString& category)
{
    if (_ownerRuns || busy() || loading())
        return;
    auto action = [this, category](const Alive& alive) -> QCoro::Task<QString> {
        startWork(Work::request);
        auto ask = UserQuestions::ask(UserQuestion{
            .title = QStringLiteral("Get help connecting"),
            .confirmLabel = QStringLiteral("Yes, send for me"),
            .body = QStringLiteral("We'll send a request so a specialist can reach out and help you get this set up."),
            .cancelLabel = QStringLiteral("Not now")});
        const bool confirmed = co_await std::move(ask);
        if (!alive)
            co_return {};
        if (!confirmed) {
            startWork(Work::none);
            co_return {};
        }
        _requesting = category;
        rebuildRows(false);
        bool sent = true;
        try {
            OnboardingWalkerApi api;
            // Quiet: a failure is told once, by the page's own toast below.
            auto task = api.requestAssistedConnect(category, std::nullopt, true);
            co_await std::move(task);
        } catch (const std::exception& e) {
            sent = false;
            debugPrint(QStringLiteral("[OnboardingConditionalConnectPage] assisted request failed: ") +
                       QString::fromUtf8(e.what()));
        }
        if (!alive)
            co_return {};
        if (sent)
            _requested.insert(category);
        _requesting.reset();
        rebuildRows(false);
        startWork(Work::none);
        if (!sent)
            snackBar(requestFailure);
        co_return {};
    };
    run(std::move(action), {});
}

void OnboardingConditionalConnectViewModel::continueStep()
{
    if (busy() || !canContinue())
        return;
    commit(false, false);
}

void OnboardingConditionalConnectViewModel::skip()
{
    if (_ownerRuns || busy() || loading())
        return;
    commit(true, false);
}

void OnboardingConditionalConnectViewModel::commit(bool skipped, bool emptyAnswer)
{
    const QStringList picks = ConnectRules::gapPicks(_gaps, _connectionMap);
    // The empty answer's failure is the page's error, with "Retry": back on the walker the same
    // step would only be handed over again.
    commitStep([picks, skipped](OnboardingWalkerApi& api) { return api.commitConditionalConnect(picks, skipped); },
               [this, emptyAnswer] { return emptyAnswer || _gaps.isEmpty(); });
}

QCoro::Task<void> OnboardingConditionalConnectViewModel::rereadConnections(Alive alive)
{
    auto reading = OAuthConnectionService::fetchConnections();
    const auto connections = co_await std::move(reading);
    if (!alive)
        co_return;
    if (connections)
        _connectionMap = ConnectRules::connectionMap(*connections);
    rebuildRows(false);
}
