/*
 * Shows connectors as cards grouped in sections, and runs connecting, disconnecting and opening
 * settings for them. `fetchConnections` loads the provider and product lists, and `showSections`
 * rebuilds the whole section model from them, the view mode, the filter and the key of the
 * connection in progress. A change to any of these therefore has to be followed by `showSections`.
 * Connecting goes through `connectFlow`, which takes either an in-app wizard or the browser and
 * reloads the lists afterwards. Actions that change a connection are gated by `_canManage`, which
 * `start` reads.
 */
#include "pages/settings/accounts_connections_view_model.h"

#include "config/vendor_tracking_surfaces.h"
#include "pages/settings/connection_routes.h"
#include "services/browser_connection_window.h"
#include "services/oauth_connection_service.h"
#include "services/oauth_sign_in_service.h"
#include "services/preferences.h"
#include "core/permission_utils.h"

#include <stdexcept>

namespace {
// Carries both answers as one result, so they are applied together or not at all.
struct ConnectionLists {
    QList<OAuthConnection> providers;
    QList<ProductConnection> products;
};
}  // namespace

AccountsConnectionsViewModel::AccountsConnectionsViewModel(QObject* parent)
    : AsyncViewModel(parent),
      _sections(new RecordListModel(QStringLiteral("id"), {QStringLiteral("label"), QStringLiteral("items")}, this))
{
    setLoading(true);
}

QVariantList AccountsConnectionsViewModel::viewModeOptions() const
{
    // The values are the two strings that `setViewMode` and `start` accept, and they are also what
    // gets stored as the preference.
    return {QVariantMap{{QStringLiteral("value"), QStringLiteral("function")},
                        {QStringLiteral("label"), QStringLiteral("By function")}},
            QVariantMap{{QStringLiteral("value"), QStringLiteral("provider")},
                        {QStringLiteral("label"), QStringLiteral("By provider")}}};
}

void AccountsConnectionsViewModel::start()
{
    // Read before the fetch, because the cards built from its result carry this right as
    // `manageable`.
    _canManage = PermissionUtils::hasPermission(QStringLiteral("social_media_accounts_management"));
    const auto saved = Preferences::instance().getString(viewModeKey);
    // A stored value that is neither known mode is ignored and the current mode stays. The
    // sections aren't rebuilt here, since the fetch below does that when it succeeds.
    if (saved && (*saved == QLatin1String("provider") || *saved == QLatin1String("function")) && *saved != _viewMode) {
        _viewMode = *saved;
        emit viewModeChanged();
    }
    fetchConnections();
}

void AccountsConnectionsViewModel::reload() { fetchConnections(); }

QCoro::Task<void> AccountsConnectionsViewModel::reloadAfterAction()
{
    auto task = fetchConnections();
    co_await std::move(task);
}

void AccountsConnectionsViewModel::setViewMode(const QString& mode)
{
    // An unknown mode is neither shown nor stored.
    if (mode != QLatin1String("provider") && mode != QLatin1String("function"))
        return;
    if (mode != _viewMode) {
        _viewMode = mode;
        emit viewModeChanged();
        showSections();
    }
    // Stored even when the mode is already the current one, so an explicit choice is kept as a
    // preference too.
    Preferences::instance().setString(viewModeKey, mode);
}

void AccountsConnectionsViewModel::setConnectedOnly(bool on)
{
    if (on == _connectedOnly)
        return;
    _connectedOnly = on;
    emit connectedOnlyChanged();
    // The filter works on the lists already held, so switching it needs no request.
    showSections();
}

void AccountsConnectionsViewModel::setConnectingKey(const QString& key)
{
    if (key == _connectingKey)
        return;
    _connectingKey = key;
    emit connectingKeyChanged();
    // Each card derives `busy` and `canConnect` from this key, so all of them have to be rebuilt
    // when it changes, not just the one being connected.
    showSections();
}

QCoro::Task<bool> AccountsConnectionsViewModel::fetchConnections()
{
    // A member without the right to view the account's connections is answered as an account
    // with none, which would show every connector as not connected: the page says why instead.
    const bool maySee = PermissionUtils::hasPermission(QStringLiteral("social_media_view"));
    auto fetch = [maySee]() -> QCoro::Task<ConnectionLists> {
        // Thrown before any request is made, so a refusal reaches `load` as a failure and not as
        // two empty lists.
        if (!maySee)
            throw LoadRefused();
        // Both requests are created before the first is awaited, so they needn't wait for each
        // other.
        auto providersTask = OAuthConnectionService::fetchConnections();
        auto productsTask = OAuthConnectionService::fetchProductConnections();
        auto providers = co_await std::move(providersTask);
        auto products = co_await std::move(productsTask);
        // One missing answer fails the whole load. `apply` then doesn't run, and the previous
        // lists stay in place instead of half of them turning to "not connected".
        if (!providers || !products)
            throw std::runtime_error("the connection lists could not be read");
        co_return ConnectionLists{*providers, *products};
    };
    auto apply = [this](ConnectionLists lists) {
        QHash<QString, bool> map;
        for (const auto& c : lists.providers)
            map.insert(c.provider, c.connected);  // a later entry of a provider replaces an earlier one
        _providers = std::move(map);
        _products = std::move(lists.products);
        showSections();
        // `std::exchange` returns the old value while setting the new one, so the signal goes out
        // on the first successful load and not on later reloads.
        if (!std::exchange(_shown, true))
            emit shownChanged();
    };
    auto task = load(fetch, apply, LoadFailure::orRefusal(QStringLiteral("I couldn't load your connections")));
    co_return co_await std::move(task);
}

// The pointer leads into `_products` and is invalid once a load replaces that list, so it must not
// be kept across a `co_await`. Null means there is no record for the product.
const ProductConnection* AccountsConnectionsViewModel::productStatus(const QString& productKey) const
{
    for (const auto& p : _products)
        if (p.product == productKey)
            return &p;
    return nullptr;
}

bool AccountsConnectionsViewModel::isConnected(const ConnectorItem& item) const
{
    if (item.isProduct()) {
        const ProductConnection* p = productStatus(item.product);
        return p && p->connected;
    }
    // A provider absent from the map counts as not connected.
    return _providers.value(item.providerKey(), false);
}

QVariantMap AccountsConnectionsViewModel::cardOf(const ConnectorItem& item) const
{
    const bool connected = isConnected(item);
    // Null for a provider-level item, which therefore shows a count of 0, no accounts and no
    // manage label.
    const ProductConnection* status = item.isProduct() ? productStatus(item.product) : nullptr;
    const int count = status ? status->accountCount : 0;
    QVariantList accounts;
    if (status)
        for (const auto& a : status->connections)
            accounts << a.toVariant();
    // The stored key is the product, or the provider when there is no product, so a card shows as
    // busy only if `item.key()` gives that same string.
    const bool busy = !_connectingKey.isEmpty() && _connectingKey == item.key();
    QString manage;
    // The label counts the listed accounts, not `accountCount`: one gives "Manage account", three
    // give "Manage 3 accounts". It stays empty if the user may not manage, the product isn't
    // connected or the list is empty.
    if (_canManage && item.isProduct() && connected && !accounts.isEmpty())
        manage = accounts.size() == 1 ? QStringLiteral("Manage account")
                                      : QStringLiteral("Manage %1 accounts").arg(accounts.size());
    return {
        {QStringLiteral("key"), item.key()},
        {QStringLiteral("title"), item.title},
        {QStringLiteral("subtitle"), item.subtitle},
        {QStringLiteral("icon"), item.icon},
        {QStringLiteral("iconSource"), ConnectorCatalog::iconAsset(item.icon)},
        {QStringLiteral("isProduct"), item.isProduct()},
        {QStringLiteral("product"), item.product},
        {QStringLiteral("provider"), item.providerKey()},
        {QStringLiteral("readOnly"), item.readOnly},
        {QStringLiteral("connected"), connected},
        {QStringLiteral("busy"), busy},
        // One browser connection at a time: the other connectors' Connect and Reconnect wait.
        {QStringLiteral("canConnect"), _connectingKey.isEmpty()},
        {QStringLiteral("count"), connected && count > 0 ? count : 0},
        {QStringLiteral("accounts"), accounts},
        {QStringLiteral("manageLabel"), manage},
        {QStringLiteral("hasSettings"), ConnectorCatalog::hasSettings(item)},
        // Connect, reconnect, disconnect, settings and the accounts sheet: whoever may change them.
        {QStringLiteral("manageable"), _canManage},
    };
}

QVariantList AccountsConnectionsViewModel::buildSections() const
{
    QVariantList out;
    for (const auto& [section, items] : ConnectorCatalog::grouped(_viewMode)) {
        QVariantList cards;
        for (const auto& item : items)
            if (!_connectedOnly || isConnected(item))
                cards << cardOf(item);
        // With the filter on, a section can lose all its cards; it is skipped so that no heading
        // stands over nothing.
        if (cards.isEmpty())
            continue;
        out << QVariantMap{{QStringLiteral("id"), section.key},
                           {QStringLiteral("label"), section.label.toUpper()},
                           {QStringLiteral("items"), cards}};
    }
    return out;
}

void AccountsConnectionsViewModel::showSections() { _sections->reset(buildSections()); }

// Searches the whole catalog, whatever the view mode or filter, so a key still resolves when its
// card is currently hidden. The result is a copy, or empty for an unknown key.
std::optional<ConnectorItem> AccountsConnectionsViewModel::itemFor(const QString& key) const
{
    for (const auto& group : ConnectorCatalog::groups())
        for (const auto& item : group)
            if (item.key() == key)
                return item;
    return std::nullopt;
}

void AccountsConnectionsViewModel::connectItem(const QString& key)
{
    if (!_canManage)
        return;
    const auto item = itemFor(key);
    if (!item)
        return;
    // A provider-level item passes no product at all, which makes `connectFlow` connect the
    // provider as a whole.
    handleConnectProduct(item->providerKey(), item->isProduct() ? std::optional<QString>(item->product) : std::nullopt);
}

void AccountsConnectionsViewModel::connectProduct(const QString& provider, const QString& product)
{
    if (!_canManage)
        return;
    // An empty string stands for "no product" here and is turned into an empty optional, since the
    // later steps tell the two apart.
    handleConnectProduct(provider, product.isEmpty() ? std::nullopt : std::optional<QString>(product));
}

// The connecting key isn't cleared here; `connectFlow` does that once its pending attempt returns.
void AccountsConnectionsViewModel::cancelConnecting() { BrowserConnectionWindow::instance().cancel(); }

QCoro::Task<void> AccountsConnectionsViewModel::handleConnectProduct(QString provider, std::optional<QString> product)
{
    if (!_connectingKey.isEmpty())
        co_return;  // a browser connection is open: its callback could not be told from this one's
    auto task = run([this, provider, product](const Alive& alive) { return connectFlow(alive, provider, product); },
                    [](const std::exception&) { return QString(); });
    co_await std::move(task);
}

// Runs one connection from start to finish. It takes its arguments by value because they must
// outlast the caller, and it tests `alive` after each wait before touching a member again, as the
// page may have closed meanwhile. Every exit returns an empty string, because the user has already
// been told through `notifyUser` where there was something to say.
QCoro::Task<QString> AccountsConnectionsViewModel::connectFlow(Alive alive, QString provider, std::optional<QString> product)
{
    auto guard = XLinkHijackGuard::guardOrProceed(this, provider);
    const bool proceed = co_await std::move(guard);
    if (!proceed || !alive)
        co_return QString();

    const QString wizard = ConnectionRoutes::wizardLocationFor(provider, product.value_or(QString()));
    // A non-empty location means this connector is set up in a wizard inside the app; the browser
    // steps further down are then skipped.
    if (!wizard.isEmpty()) {
        // The name may arrive as the provider or as the product. Comparing an empty optional with
        // a string is simply false, so a missing product needs no separate test.
        const bool razorpay = provider == QLatin1String("razorpay") || product == QStringLiteral("razorpay");
        const QString routeName = razorpay ? QStringLiteral("wizard:byok-razorpay") : QString();
        auto opened = ConnectionRoutes::open(wizard, routeName, QVariantMap());
        const QVariant result = co_await std::move(opened);
        if (!alive)
            co_return QString();
        // Reloaded whatever the wizard returned, so the cards reflect the server's state and not
        // the page's result.
        auto reloaded = fetchConnections();
        co_await std::move(reloaded);
        if (!alive)
            co_return QString();
        if (razorpay && result.toBool()) {
            auto setup = firstTimeSetup(alive, QStringLiteral("razorpay"), std::nullopt);
            co_await std::move(setup);
        }
        co_return QString();
    }

    // From here until the key is cleared, `handleConnectProduct` turns further attempts away.
    setConnectingKey(product.value_or(provider));
    BrowserConnectionWindow::instance().beginConnection();
    auto connecting = OAuthConnectionService::attempt(provider, product);
    const OAuthConnectionService::Attempt attempt = co_await std::move(connecting);
    if (!alive)
        co_return QString();
    // The attempt itself broke off, so there is nothing new to load. The key is cleared first to
    // free the other cards, and a cancellation stays silent because the user chose it.
    if (attempt.failed()) {
        setConnectingKey({});
        if (!OAuthConnectionService::isCancellation(attempt.failure))
            notifyUser(QStringLiteral("Failed to connect"), {}, ToastVariant::error);
        co_return QString();
    }
    // An attempt that came back is followed by a reload whether or not it succeeded. The key is
    // cleared only after that, so the card stays busy until the fresh state is there.
    auto reloaded = fetchConnections();
    co_await std::move(reloaded);
    if (!alive)
        co_return QString();
    setConnectingKey({});
    if (attempt.succeeded()) {
        notifyUser(QStringLiteral("Connected successfully!"));
        // Comes after the key is cleared, so the other connectors aren't held up while the
        // settings page is open.
        auto setup = firstTimeSetup(alive, provider, product);
        co_await std::move(setup);
    } else {
        notifyUser(attempt.message(), {}, ToastVariant::error);
    }
    co_return QString();
}

QCoro::Task<void> AccountsConnectionsViewModel::firstTimeSetup(Alive alive, QString provider, std::optional<QString> product)
{
    // A connector without tracking surfaces has nothing to set up at this point, so no page opens.
    if (trackingSurfacesFor(product, provider).isEmpty())
        co_return;
    const QString title = ConnectorCatalog::titleFor(provider, product);
    const QVariantMap arguments = ConnectionRoutes::settingsArguments(title, QString(), provider, product.value_or(QString()),
                                                                      true);
    auto opened = ConnectionRoutes::open(ConnectionRoutes::settingsLocation, ConnectionRoutes::settingsRouteName, arguments);
    // Resumes when the settings page closes, so the reload below picks up what was changed there.
    // The final `true` in the arguments sets this opening apart from `openSettings`, which passes
    // `false`.
    co_await std::move(opened);
    if (!alive)
        co_return;
    auto reloaded = fetchConnections();
    co_await std::move(reloaded);
}

void AccountsConnectionsViewModel::openSettings(const QString& key)
{
    if (!_canManage)
        return;
    const auto item = itemFor(key);
    if (!item)
        return;
    const QString title = item->isProduct() ? ConnectorCatalog::titleFor(item->provider, item->product) : item->platform;
    // Not awaited: the settings page reloads nothing here when it closes.
    ConnectionRoutes::open(ConnectionRoutes::settingsLocation, ConnectionRoutes::settingsRouteName,
                           ConnectionRoutes::settingsArguments(title, QString(), item->providerKey(), item->product, false));
}

void AccountsConnectionsViewModel::disconnectItem(const QString& key)
{
    if (!_canManage)
        return;
    if (const auto item = itemFor(key))
        confirmDisconnect(*item);
}

void AccountsConnectionsViewModel::confirmDisconnect(const ConnectorItem& item)
{
    if (item.isProduct()) {
        // The lambda runs only after the user confirms, when `item`, a reference to a local of
        // `disconnectItem`, no longer exists. It therefore captures its own copy of the string.
        const QString product = item.product;
        confirmThenAct(
            {QStringLiteral("Disconnect?"), QStringLiteral("Disconnect"),
             QStringLiteral("This will deactivate associated accounts for this product.")},
            [product]() -> QCoro::Task<void> {
                const bool done = co_await OAuthConnectionService::disconnectProduct(product);
                // The service reports failure as false, while the action reports it by throwing;
                // without this, a refused disconnect would be announced as a success.
                if (!done)
                    throw std::runtime_error("not disconnected");
            },
            Outcome{.successTitle = QStringLiteral("Disconnected successfully"),
                    .failTitle = QStringLiteral("Failed to disconnect")});
        return;
    }
    // Disconnecting a provider reaches further than a single product, so the question names the
    // platform and the text speaks of revoking access.
    const QString platform = item.platform;
    const QString provider = item.providerKey();
    confirmThenAct(
        {QStringLiteral("Disconnect ") + platform + QLatin1Char('?'), QStringLiteral("Disconnect"),
         QStringLiteral("This will revoke access and deactivate linked accounts.")},
        [provider]() -> QCoro::Task<void> {
            const bool done = co_await OAuthConnectionService::disconnectProvider(provider);
            if (!done)
                throw std::runtime_error("not disconnected");
        },
        Outcome{.successTitle = platform + QStringLiteral(" disconnected"),
                .failTitle = QStringLiteral("Failed to disconnect ") + platform});
}

QVariantMap AccountsConnectionsViewModel::manageSheetFor(const QString& productKey) const
{
    // The two lookups are independent. A key unknown to the catalog still gives a usable sheet,
    // with an empty provider and the key itself as title; a product without a record gives an
    // empty account list.
    const auto item = itemFor(productKey);
    const ProductConnection* status = productStatus(productKey);
    QVariantList accounts;
    if (status)
        for (const auto& a : status->connections)
            accounts << a.toVariant();
    return {{QStringLiteral("provider"), item ? item->providerKey() : QString()},
            {QStringLiteral("product"), productKey},
            {QStringLiteral("title"), item ? item->title : productKey},
            {QStringLiteral("accounts"), accounts}};
}
