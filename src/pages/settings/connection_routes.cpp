/*
 * Opens and closes the connection pages' routes, through an installed hook when there is one and
 * through the current AppRouter otherwise. Each hook is a single slot for the whole process, so
 * installing one changes every later call. The previous hook is handed back on install, which lets
 * a caller restore it. The same code builds the argument map of the settings page and picks a
 * connector's wizard location.
 */
#include "pages/settings/connection_routes.h"

#include "core/app_router.h"

namespace {
ConnectionRoutes::Opener& installedOpener()
{
    // Built on first use, so the slot exists however early in static initialisation it is asked
    // for; it starts empty, which means "use the router".
    static ConnectionRoutes::Opener opener;
    return opener;
}
ConnectionRoutes::Closer& installedCloser()
{
    static ConnectionRoutes::Closer closer;
    return closer;
}
}  // namespace

QCoro::Task<QVariant> ConnectionRoutes::open(QString location, QString name, QVariantMap arguments)
{
    if (installedOpener())
        co_return co_await installedOpener()(location, name, arguments);
    AppRouter* router = AppRouter::current();
    // With no router nothing opens, and the awaiting caller gets an invalid QVariant.
    if (!router)
        co_return QVariant();
    co_return co_await router->pushForResult(location, name, arguments);
}

void ConnectionRoutes::closeWizardRoutes()
{
    if (installedCloser())
        return installedCloser()();
    if (AppRouter* router = AppRouter::current())
        router->popNamedPrefix(wizardPrefix);
}

ConnectionRoutes::Opener ConnectionRoutes::install(Opener opener) { return std::exchange(installedOpener(), std::move(opener)); }
ConnectionRoutes::Closer ConnectionRoutes::installCloser(Closer closer)
{
    return std::exchange(installedCloser(), std::move(closer));
}

QVariantMap ConnectionRoutes::settingsArguments(const QString& title, const QString& connectionId, const QString& provider,
                                                const QString& product, bool firstTime)
{
    QVariantMap args{{QStringLiteral("title"), title}, {QStringLiteral("firstTime"), firstTime}};
    // Only a null id is left out, while provider and product are also dropped when empty. A
    // missing id makes the settings page look the stream up by provider.
    if (!connectionId.isNull())
        args.insert(QStringLiteral("connectionId"), connectionId);
    if (!provider.isEmpty())
        args.insert(QStringLiteral("provider"), provider);
    if (!product.isEmpty())
        args.insert(QStringLiteral("product"), product);
    return args;
}

QString ConnectionRoutes::wizardLocationFor(const QString& p, const QString& q)
{
    auto either = [&](const char* key) { return p == QLatin1String(key) || q == QLatin1String(key); };
    if (either("app_store_connect"))
        return QStringLiteral("/settings/accounts/connectors/app-store-connect");
    if (either("google_play_console"))
        return QStringLiteral("/settings/accounts/connectors/google-play-console");
    if (either("razorpay"))
        return QStringLiteral("/settings/accounts/connectors/razorpay");
    // From here only `p` decides; `q` is no longer looked at. A key not in the table gives a null
    // string.
    static const QHash<QString, QString> byProvider = {
        {QStringLiteral("alohaa"), QStringLiteral("/settings/accounts/connectors/alohaa")},
        {QStringLiteral("bolna"), QStringLiteral("/settings/accounts/connectors/bolna")},
        {QStringLiteral("heygen"), QStringLiteral("/settings/accounts/connectors/heygen")},
        {QStringLiteral("azure_openai"), QStringLiteral("/settings/accounts/connectors/azure-openai")},
        {QStringLiteral("openai"), QStringLiteral("/settings/accounts/connectors/openai")},
    };
    return byProvider.value(p);
}
