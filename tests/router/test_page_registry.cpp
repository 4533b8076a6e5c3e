// The QML page registry against the route table, both ways: every page id it maps is one the
// router can give, every page it maps loads, and every page id the router can give is mapped, so
// every route opens its own page. A typo, or a page built without its registry line, would
// otherwise show the placeholder page (or a blank one) without a word.
#include "core/app_router.h"
#include "core/route_table.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <memory>

namespace {
// Registered pages with a typed field and a save that are not editors, each with why.
const QHash<QString, QString> notEditors = {
    // A full-screen onboarding step: no rail or menu leads away, and "Continue" commits the pick.
    {QStringLiteral("OnboardingPage"), QStringLiteral("an onboarding step")},
};

// Editors whose save the scan below cannot see: the template form's one action is "Submit for
// review" or "Save changes", named by its model; an approval's reply editor and its "Send reply"
// are blocks its view model makes, drawn by the pending-action widgets; a task's page sends each
// field as it is left (its edits to lose are those the service refused); the onboarding walker's
// fields are those of the step cards it shows, and "Continue" sends them; the persona pick sends
// its business name and website with "Continue"; the password page sends its three passwords with
// "Update Password"; the team invites send their addresses with "Send invites"; the capability
// picker's notes for hand-made setups are fields of its card, sent with "Continue".
const QStringList savedUnderAnotherName = {QStringLiteral("WhatsAppTemplateFormPage"),  QStringLiteral("PendingActionDetailPage"),
                                           QStringLiteral("TaskDetailPageV2"),          QStringLiteral("OnboardingWalkerPage"),
                                           QStringLiteral("OnboardingPersonaPickPage"), QStringLiteral("PrivacySettingsPage"),
                                           QStringLiteral("TeamInvitesPage"),           QStringLiteral("ModulePickerPage")};

// The QML text of a page and of the components of its own folder it is made of, the way a user
// meets them on the page. Dialogs and sheets are left out: they are modal, nothing leaves the page
// while one is open, and each asks or keeps its own text.
QString pageSource(const QString& file, QSet<QString>& seen)
{
    if (seen.contains(file))
        return {};
    seen.insert(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    const QDir dir = QFileInfo(file).dir();
    static const QRegularExpression type(QStringLiteral("\\b([A-Z][A-Za-z0-9_]*)\\s*\\{"));
    QString all = text;
    for (auto it = type.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (name.endsWith(QLatin1String("Dialog")) || name.endsWith(QLatin1String("Sheet")))
            continue;
        const QString component = dir.filePath(name + QStringLiteral(".qml"));
        if (QFile::exists(component))
            all += pageSource(component, seen);
    }
    return all;
}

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

    // Every page on the list of editors, built through the registry, holds the leave guard as it
    // shows: without it the rail drops an edit with no question.
    void everyEditorHoldsTheLeaveGuard_data()
    {
        QTest::addColumn<QString>("pageId");
        for (const QString& id : RouteTable::editorPageIds())
            QTest::newRow(qPrintable(id)) << id;
    }
    void everyEditorHoldsTheLeaveGuard()
    {
        QFETCH(QString, pageId);
        QString base;
        const QVariantMap pages = registeredPages(engine.get(), &base);
        QVERIFY2(pages.contains(pageId), "an editor the registry does not know");
        QQmlComponent component(engine.get(), QUrl(base + pages.value(pageId).toString()));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        const QVariantMap route{{QStringLiteral("pageId"), pageId},
                                {QStringLiteral("inputs"), QVariantMap{{QStringLiteral("title"), QStringLiteral("Test")}}}};
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("route"), route}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        QCoreApplication::processEvents();
        QVERIFY2(AppScope::instance().router()->holdsLeaveGuardUnder(page.get()), "the page sets no leave guard");
    }

    // A registered page that has a field to type in and a save is an editor, so it is on the list
    // (or, with its reason, on the list of pages that are not): a new form with a save cannot
    // leave the guard out unnoticed.
    void everyPageWithATypedFieldAndASaveIsAnEditor()
    {
        QString base;
        const QVariantMap pages = registeredPages(engine.get(), &base);
        QVERIFY(!pages.isEmpty());
        static const QRegularExpression field(QStringLiteral(
            "\\b(ElegantTextField|ElegantSecretField|ElegantTextArea|TextField|TextArea|AppTextArea|TextEditorBody)\\s*\\{"));
        // A save: a call that keeps what was typed (saved, approved to be posted as typed, or
        // submitted), or a "Save" control. A page whose typed text goes out by "Approve" or
        // "Submit" is as much an editor as one with "Save".
        static const QRegularExpression save(QStringLiteral("\\b([sS]ave|[aA]pprove|[sS]ubmit)\\w*\\s*\\(|\"Save\""));
        QStringList missing, listedWithout;
        int scanned = 0;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            QString file = QUrl(base + it.value().toString()).toString(QUrl::RemoveScheme);
            file.prepend(QLatin1Char(':'));
            QSet<QString> seen;
            const QString source = pageSource(file, seen);
            if (source.isEmpty())
                continue;
            ++scanned;
            const bool editor = field.match(source).hasMatch() && save.match(source).hasMatch();
            if (editor && !RouteTable::editorPageIds().contains(it.key()) && !notEditors.contains(it.key()))
                missing << it.key();
            if (!editor && RouteTable::editorPageIds().contains(it.key()) && !savedUnderAnotherName.contains(it.key()))
                listedWithout << it.key();
        }
        QCOMPARE(scanned, pages.size());
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("pages with a typed field and a save that are not on the list of "
                                                              "editors: ") +
                                               missing.join(QStringLiteral(", "))));
        QVERIFY2(listedWithout.isEmpty(),
                 qPrintable(QStringLiteral("editors whose page shows no typed field or no save (the scan misses them): ") +
                            listedWithout.join(QStringLiteral(", "))));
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
