#include "pages/onboarding_v2/onboarding_connect_view_model.h"

#include "data/onboarding_persona_catalog.h"
#include "pages/onboarding_v2/onboarding_connect_rules.h"
#include "pages/onboarding_v2/onboarding_step_commit.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/oauth_connection_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "state/app_scope.h"
#include "utils/debug_print.h"

#include <exception>

namespace {
// The walker is asked to start reading the accounts; its failures never reach the page.
QCoro::Task<void> startScrape()
{
    OnboardingWalkerApi api;
    co_await api.triggerScrape();
}

}  // namespace

using StepCommit::snackBar;

OnboardingConnectViewModel::OnboardingConnectViewModel(QObject* parent)
    : WalkerConnectStepViewModel(QStringLiteral("OnboardingConnectPage"), parent)
{
    _justConnectedTimer.setSingleShot(true);
    connect(&_justConnectedTimer, &QTimer::timeout, this, [this] {
        _justConnected.clear();
        rebuildTiles(false);
        emit changed();
    });
    bootstrap();
}

QString OnboardingConnectViewModel::resolveProfessionType(const QString& roleId)
{
    if (!roleId.isEmpty())
        if (const PersonaRole* role = PersonaCatalog::findRoleById(roleId))
            return role->professionType;
    return QStringLiteral("OTHER");
}

void OnboardingConnectViewModel::setJustConnectedMs(int ms)
{
    if (ms <= 0 || ms == _justConnectedMs)
        return;
    _justConnectedMs = ms;
    emit changed();
}

QList<bool> OnboardingConnectViewModel::connectedFlags() const
{
    QList<bool> flags;
    for (const auto& e : _entries)
        flags << ConnectRules::isConnected(e.provider, _connectionMap, _products);
    return flags;
}

bool OnboardingConnectViewModel::linkedInPending() const
{
    return _companyPickNeeded && !_companyConfirmed && !_companiesLoading;
}

bool OnboardingConnectViewModel::canContinue() const
{
    return ConnectRules::canContinue(_entries, connectedFlags(),
                                     {.loading = loading(), .saving = saving(), .linkedInPending = linkedInPending()});
}

QString OnboardingConnectViewModel::continueHint() const
{
    return ConnectRules::continueHint(_entries, connectedFlags(), linkedInPending());
}

bool OnboardingConnectViewModel::pickerShown() const
{
    // Shown whenever the page asks for the choice: LinkedIn connected elsewhere, with no LinkedIn
    // tile for this persona, still needs its page chosen before Continue.
    return _companyPickNeeded || _companiesLoading || _companyConfirmed;
}

bool OnboardingConnectViewModel::pickerAfterTiles() const
{
    for (const auto& e : _entries)
        if (ConnectRules::isLinkedIn(e.provider))
            return false;
    return pickerShown();
}

QVariantList OnboardingConnectViewModel::companies() const
{
    QVariantList out;
    for (const auto& c : _companies)
        out << QVariantMap{{"slug", c.slug}, {"displayName", c.displayName}, {"isCompany", c.isCompany}};
    return out;
}

QString OnboardingConnectViewModel::confirmedLine() const
{
    QString name = QStringLiteral("your page");
    for (const auto& c : _companies)
        if (c.slug == _selectedSlug) {
            name = c.displayName;
            break;
        }
    return QStringLiteral("I'll read ") + name + QLatin1Char('.');
}

void OnboardingConnectViewModel::rebuildTiles(bool reset)
{
    int lastLinkedIn = -1;
    for (int i = 0; i < _entries.size(); ++i)
        if (ConnectRules::isLinkedIn(_entries[i].provider))
            lastLinkedIn = i;
    QVariantList rows;
    for (int i = 0; i < _entries.size(); ++i) {
        const auto& e = _entries[i];
        const auto chrome = ConnectRules::chromeFor(e.provider);
        rows << QVariantMap{{"id", QString::number(i) + QLatin1Char(':') + e.provider},
                            {"provider", e.provider},
                            {"name", chrome ? chrome->label : ConnectRules::fallbackName(e.provider)},
                            {"color", chrome ? chrome->color : QString()},
                            {"asset", chrome ? chrome->asset : QString()},
                            {"hasChrome", chrome.has_value()},
                            {"badge", ConnectRules::badgeOf(e)},
                            {"rationale", e.rationale.value_or(QString())},
                            {"connected", ConnectRules::isConnected(e.provider, _connectionMap, _products)},
                            {"connecting", !_connecting.isEmpty() && _connecting == e.provider},
                            {"justConnected", !_justConnected.isEmpty() && _justConnected == e.provider},
                            {"pickerAfter", i == lastLinkedIn}};
    }
    if (reset) {
        _tiles.reset(rows);
        return;
    }
    // A tile changes alone: only the fields that differ reach the view.
    for (const auto& row : rows)
        _tiles.upsert(row.toMap().value(QStringLiteral("id")).toString(), row);
}

QCoro::Task<OnboardingConnectViewModel::Lists> OnboardingConnectViewModel::fetchLists()
{
    Lists lists;
    auto connections = OAuthConnectionService::fetchConnections();
    auto products = OAuthConnectionService::fetchProductConnections();
    lists.connections = co_await std::move(connections);
    lists.products = co_await std::move(products);
    co_return lists;
}

void OnboardingConnectViewModel::applyLists(const Lists& lists)
{
    // A list that could not be read keeps what the page had: a failure is no disconnection.
    if (lists.connections)
        _connectionMap = ConnectRules::connectionMap(*lists.connections);
    if (lists.products)
        _products = *lists.products;
}

void OnboardingConnectViewModel::bootstrap()
{
    if (!_ownerRuns)
        bootstrapTask();
}

QCoro::Task<void> OnboardingConnectViewModel::bootstrapTask()
{
    QString roleId;
    if (auto* provider = AppScope::instance().verticalOnboarding())
        roleId = provider->roleId();
    _professionType = resolveProfessionType(roleId);
    struct Loaded {
        QList<PersonaConnectionEntry> entries;
        QList<OAuthConnection> connections;
        QList<ProductConnection> products;
    };
    auto fetch = [profession = _professionType]() -> QCoro::Task<Loaded> {
        OnboardingWalkerApi api;
        // Started together, awaited in turn; the first failure fails the load once all answered.
        auto entriesTask = api.listPersonaConnections(profession);
        auto connectionsTask = OAuthConnectionService::fetchConnections();
        auto productsTask = OAuthConnectionService::fetchProductConnections();
        Loaded loaded;
        std::exception_ptr failure;
        try {
            loaded.entries = co_await std::move(entriesTask);
        } catch (...) {
            failure = std::current_exception();
        }
        const auto connections = co_await std::move(connectionsTask);
        const auto products = co_await std::move(productsTask);
        if (failure)
            std::rethrow_exception(failure);
        if (!connections || !products)
            throw std::runtime_error("Couldn't read your connected accounts.");
        loaded.connections = *connections;
        loaded.products = *products;
        co_return loaded;
    };
    auto apply = [this](Loaded loaded) {
        _entries = std::move(loaded.entries);
        _connectionMap = ConnectRules::connectionMap(loaded.connections);
        _products = std::move(loaded.products);
        _commitError.clear();
        rebuildTiles(true);
        setEmpty(_entries.isEmpty());
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::ownMessage(loadFailure));
    const bool applied = co_await std::move(task);
    if (!applied)
        co_return;
    // The load was applied just now, on this turn of the event loop: the view model is here.
    const QList<bool> flags = connectedFlags();
    if (!_scrapeTriggered && flags.contains(true)) {
        _scrapeTriggered = true;
        startScrape();
    }
    if (_connectionMap.value(QStringLiteral("linkedin")) || _connectionMap.value(QStringLiteral("linkedinCommunity")))
        fetchCompanies();
}

void OnboardingConnectViewModel::markJustConnected(const QString& provider)
{
    _justConnected = provider;
    _justConnectedTimer.stop();
    _justConnectedTimer.start(_justConnectedMs);
}

void OnboardingConnectViewModel::connectProvider(const QString& provider)
{
    if (_ownerRuns || busy() || loading() || provider.isEmpty())
        return;
    auto action = [this, provider](const Alive& alive) -> QCoro::Task<QString> {
        _connecting = provider;
        startWork(Work::connect);
        rebuildTiles(false);
        const auto target = ConnectRules::oauthTargetFor(provider);
        const QString oauthProvider = target ? target->oauthProvider : provider;
        std::optional<QString> product;
        if (target)
            product = target->productSent;
        auto connecting = OAuthConnectionService::attempt(oauthProvider, product);
        const OAuthConnectionService::Attempt outcome = co_await std::move(connecting);
        if (!alive)
            co_return {};
        if (outcome.failed()) {
            _connecting.clear();
            setWork(Work::none);
            rebuildTiles(false);
            emit changed();
            StepCommit::reportConnectFailure(outcome, page(), connectFailure);
            co_return {};
        }
        auto reading = fetchLists();
        const Lists lists = co_await std::move(reading);
        if (!alive)
            co_return {};
        applyLists(lists);
        _connecting.clear();
        const bool success = outcome.succeeded();
        if (success) {
            startScrape();
            markJustConnected(provider);
        } else {
            StepCommit::reportConnectFailure(outcome, page(), connectFailure);
        }
        rebuildTiles(false);
        emit changed();
        if (success && ConnectRules::isLinkedIn(provider)) {
            auto companies = fetchCompaniesSteps(alive);
            co_await std::move(companies);
            if (!alive)
                co_return {};
        }
        setWork(Work::none);
        emit changed();
        co_return {};
    };
    run(std::move(action), {});
}

void OnboardingConnectViewModel::fetchCompanies()
{
    if (busy() || _companiesLoading)
        return;
    auto action = [this](const Alive& alive) -> QCoro::Task<QString> {
        startWork(Work::companies);
        auto steps = fetchCompaniesSteps(alive);
        co_await std::move(steps);
        if (!alive)
            co_return {};
        startWork(Work::none);
        co_return {};
    };
    run(std::move(action), {});
}

QCoro::Task<void> OnboardingConnectViewModel::fetchCompaniesSteps(const Alive& alive)
{
    if (_companiesLoading)
        co_return;
    _companiesLoading = true;
    _companiesFailed = false;
    _companyError.clear();
    emit changed();
    std::optional<LinkedInCompanyAnchor> anchor;
    try {
        OnboardingWalkerApi api;
        auto task = api.getLinkedInCompanies();
        anchor = co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingConnectPage] LinkedIn pages failed: ") + QString::fromUtf8(e.what()));
    }
    if (!alive)
        co_return;
    _companiesLoading = false;
    if (!anchor && !_companyConfirmed) {
        // LinkedIn is connected but which page to read is unknown: the picker says so with Retry,
        // and Continue waits for a page as it does for a list that asks for one.
        _companyPickNeeded = true;
        _companiesFailed = true;
        _companies.clear();
        _companyError = companiesFailure;
    } else if (anchor) {
        if (!anchor->needsSelection) {
            _companyPickNeeded = false;
            _companies.clear();
        } else {
            _companyPickNeeded = true;
            _companies = anchor->options;
            if (anchor->target)
                for (const auto& c : _companies)
                    if (c.slug == *anchor->target) {
                        _selectedSlug = c.slug;
                        _companyConfirmed = true;
                    }
        }
    }
    emit changed();
}

void OnboardingConnectViewModel::retryCompanies()
{
    if (!_ownerRuns && _companiesFailed)
        fetchCompanies();
}

void OnboardingConnectViewModel::selectCompany(const QString& slug)
{
    if (_ownerRuns || confirmingCompany() || _companyConfirmed)
        return;
    _selectedSlug = slug;
    _companyError.clear();
    emit changed();
}

void OnboardingConnectViewModel::confirmCompany()
{
    if (_ownerRuns || _selectedSlug.isEmpty() || busy() || loading())
        return;
    auto action = [this, slug = _selectedSlug](const Alive& alive) -> QCoro::Task<QString> {
        _companyError.clear();
        startWork(Work::confirm);
        bool saved = true;
        try {
            OnboardingWalkerApi api;
            auto task = api.selectLinkedInCompany(slug);
            co_await std::move(task);
        } catch (const std::exception& e) {
            saved = false;
            debugPrint(QStringLiteral("[OnboardingConnectPage] select company failed: ") + QString::fromUtf8(e.what()));
        }
        if (!alive)
            co_return {};
        if (saved) {
            _companyConfirmed = true;
            _companyPickNeeded = false;
            startScrape();
        } else {
            _companyError = companyFailure;
        }
        startWork(Work::none);
        co_return {};
    };
    run(std::move(action), {});
}

void OnboardingConnectViewModel::continueStep()
{
    if (_ownerRuns || busy() || !canContinue())
        return;
    const QStringList providers = ConnectRules::connectedProviders(_entries, connectedFlags());
    if (providers.isEmpty())
        return;
    commit(providers, false);
}

void OnboardingConnectViewModel::skip()
{
    if (_ownerRuns || busy() || loading())
        return;
    commit({}, true);
}

void OnboardingConnectViewModel::commit(QStringList providers, bool skipped)
{
    // With tiles the text stands above the footer; on the empty view (nothing to show it by) it is
    // the page's error, with its Retry.
    commitStep([providers, skipped](OnboardingWalkerApi& api) { return api.commitConnect(providers, skipped); },
               [this] { return _entries.isEmpty(); });
}

QCoro::Task<void> OnboardingConnectViewModel::rereadConnections(Alive alive)
{
    auto reading = fetchLists();
    const Lists lists = co_await std::move(reading);
    if (!alive)
        co_return;
    applyLists(lists);
    rebuildTiles(false);
}
