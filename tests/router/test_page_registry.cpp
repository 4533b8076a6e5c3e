// The QML page registry against the route table, both ways: every page id it maps is one the
// router can give, every page it maps loads, and every page id the router can give is mapped, so
// every route opens its own page. A typo, or a page built without its registry line, would
// otherwise show the placeholder page (or a blank one) without a word.
#include "config/app_router.h"
#include "config/route_table.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <memory>

namespace {
// A route's full pattern with its parameters filled in.
QString concrete(const QString& pattern)
{
    QString path = pattern;
    path.replace(QRegularExpression(QStringLiteral(":[A-Za-z0-9_]+")), QStringLiteral("x"));
    return path;
}

QString joined(const QString& parent, const QString& path)
{
    if (path.startsWith(QLatin1Char('/')) || parent.isEmpty())
        return path;
    return (parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/')) + path;
}

// Every page id of the table: those the routes name, and those their build steps choose, found by
// resolving each route at a narrow and a wide window, with and without its query inputs.
void collect(const std::vector<RouteDef>& routes, const QString& parent, QSet<QString>& ids)
{
    for (const RouteDef& route : routes) {
        const QString pattern = joined(parent, route.path);
        if (!route.pageId.isEmpty())
            ids.insert(route.pageId);
        QStringList query;
        for (const RouteInput& input : route.inputs)
            if (input.source == RouteInput::query)
                query << input.key + QStringLiteral("=x");
        for (const double width : {400.0, 1280.0}) {
            RouteContext ctx;
            ctx.authenticated = true;
            ctx.windowWidth = width;
            ctx.homeRoute = [] { return QStringLiteral("/unified-home"); };
            ctx.checkRoutePermission = [](const QString&) { return std::optional<QString>(); };
            for (const QString& location :
                 {concrete(pattern), concrete(pattern) + QLatin1Char('?') + query.join(QLatin1Char('&'))})
                for (const ResolvedPage& page : resolveLocation(RouteTable::app(), location, {}, ctx).chain)
                    ids.insert(page.pageId);
        }
        collect(route.children, pattern, ids);
    }
}
}  // namespace

class PageRegistryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QQmlEngine> engine;
    QStringList warnings;

    static QVariantMap registeredPages(QQmlEngine* engine, QString* base)
    {
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/App/Views/main/qml/PageRegistry.qml")));
        std::unique_ptr<QObject> registry(component.create());
        if (!registry)
            return {};
        *base = registry->property("base").toString();
        return registry->property("pages").toMap();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        warnings.clear();
        connect(engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& e : errors)
                warnings << e.toString();
        });
        AppScope::instance().setRouter(AppRouter::createRouter(engine.get()));
    }
    void cleanup()
    {
        engine.reset();
        env.reset();
    }

    void everyRegisteredPageIdIsOneTheRouterGives()
    {
        QString base;
        const QVariantMap pages = registeredPages(engine.get(), &base);
        QVERIFY(!pages.isEmpty());
        QSet<QString> known{QStringLiteral("ShellRoute"), QStringLiteral("NotFoundPage")};
        collect(RouteTable::app().fullScreen, {}, known);
        collect(RouteTable::app().shell, {}, known);
        QStringList unknown;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            if (!known.contains(it.key()))
                unknown << it.key();
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("not in the route table: ") + unknown.join(QStringLiteral(", "))));
    }

    void everyPageIdOfTheRouterIsRegistered()
    {
        QString base;
        const QVariantMap pages = registeredPages(engine.get(), &base);
        QVERIFY(!pages.isEmpty());
        QSet<QString> given;
        collect(RouteTable::app().fullScreen, {}, given);
        collect(RouteTable::app().shell, {}, given);
        QStringList unregistered;
        for (const QString& id : given)
            if (!pages.contains(id))
                unregistered << id;
        unregistered.sort();
        // One line each: the failure message alone is cut short when many are missing.
        for (const QString& id : unregistered)
            qWarning().noquote() << "not registered:" << id;
        QVERIFY2(unregistered.isEmpty(),
                 qPrintable(QStringLiteral("page ids of the route table not in PageRegistry.qml (they open the "
                                           "placeholder page): ") +
                            unregistered.join(QStringLiteral(", "))));
    }

    void everyRegisteredPageLoads_data()
    {
        QTest::addColumn<QString>("url");
        QQmlEngine reader;
        reader.addImportPath(QStringLiteral("qrc:/"));
        QString base;
        const QVariantMap pages = registeredPages(&reader, &base);
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            if (it.key() != QLatin1String("ShellRoute"))  // the shell: loaded by the app's own start-up tests
                QTest::newRow(qPrintable(it.key())) << base + it.value().toString();
    }
    void everyRegisteredPageLoads()
    {
        QFETCH(QString, url);
        QQmlComponent component(engine.get(), QUrl(url));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        const QVariantMap route{{QStringLiteral("pageId"), QStringLiteral("TestPage")},
                                {QStringLiteral("inputs"), QVariantMap{{QStringLiteral("title"), QStringLiteral("Test")}}}};
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("route"), route}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(qobject_cast<QQuickItem*>(page.get()));
        QCoreApplication::processEvents();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
};

APP_TEST_CLASS(PageRegistryTest)
#include "test_page_registry.moc"
