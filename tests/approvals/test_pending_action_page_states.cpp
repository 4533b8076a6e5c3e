// The two pending-action pages drawn against the local service in each of their states, in both
// themes: the skeleton while the answer is out, the error with its message and "Try Again" (which
// loads again), the inbox's empty state, and the content. With APP_RENDER_DIR set, every state is
// saved there as PNG, so a change of the page states can be looked at against an earlier build.
#include "core/app_router.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "page_window.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "visual_tree.h"
#include "utils/app_clock.h"

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// These QML modules come from statically linked plugins. The macro refers to each plugin class by
// name, which makes the linker keep it; without it, the engine could not resolve the modules when
// a page is loaded.
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

using apptest::findVisibleItem;

namespace {
// The visible item showing `text` under `item` (hidden branches skipped).
QQuickItem* visibleText(QQuickItem* item, const QString& text)
{
    // The opacity read here is the item's own, but the walk starts at the root, so a faded
    // ancestor cuts off its whole branch. A text still fading in at 0.5 does not count yet, which
    // makes waitForText() wait for the end of the fade.
    if (!item || !item->isVisible() || item->opacity() < 0.99)
        return nullptr;
    // An item without a `text` property reads as an empty string, so searching for "" would match
    // the first visible item. Callers must pass a real text.
    if (item->property("text").toString() == text)
        return item;
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = visibleText(child, text))
            return found;
    return nullptr;
}
}  // namespace

// Each data row is one case: init() reseeds the service, the body scripts the answer for its
// state, open() builds a new engine, window and page, and cleanup() takes them down. Only the
// service process state started in initTestCase() spans the rows.
class PendingActionPageStatesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> page;

    // Fills `window` and `page`, which the checks then read. The service must be scripted before
    // this call, because the page starts loading as soon as it is shown.
    bool open(const QString& file, const QVariantMap& inputs)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        // The scope is a singleton while the engine is new in each case, so the router has to be
        // made again for the engine that the page will run in.
        AppScope::instance().setRouter(AppRouter::createRouter(engine.get()));
        const QVariantMap route{{QStringLiteral("inputs"), inputs}};
        return apptest::showPageInWindow(*engine, QUrl(QStringLiteral("qrc:/App/Views/PendingActions/pages/") + file),
                                         QSize(720, 900), {{QStringLiteral("route"), route}}, window, page);
    }
    // Returns null on a timeout. `found` is written at every poll, so it already holds the outcome
    // and the result of the wait can be dropped. The item belongs to the scene, not to the caller.
    QQuickItem* waitForText(const QString& text, int ms = 10000)
    {
        QQuickItem* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = visibleText(window->contentItem(), text)) != nullptr; }, ms);
        return found;
    }
    void render(const QString& name)
    {
        // Unset and empty are treated alike: nothing is saved, and the run is spared the wait
        // below.
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(300);  // pictures for a person only, checked by nobody: fades and images end first
        window->grabWindow().save(dir + QStringLiteral("/page_") + name + QStringLiteral(".png"));
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init() { apptest::reseedSignedIn(*service, env); }
    void cleanup()
    {
        // The theme singleton outlives the case, and cleanup() also runs after a failed check, so
        // a dark row cannot leak its override into the next one.
        AppTheme::instance().setModeOverride(QString());
        // The order matters: the page sits in the window and its QML objects depend on the engine,
        // so the engine goes after both. The environment goes last, once nothing on screen can
        // still use it.
        page.reset();
        window.reset();
        engine.reset();
        env.reset();
    }

    void statesInBothThemes_data()
    {
        QTest::addColumn<QString>("pageFile");
        QTest::addColumn<QString>("id");  // the detail page's record
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("shown");  // a text that only that state shows
        QTest::addColumn<QString>("theme");
        const QString list = QStringLiteral("pending_actions_list_page/PendingActionsListPage.qml");
        const QString detail = QStringLiteral("pending_action_detail_page/PendingActionDetailPage.qml");
        // Eight rows for each theme, sixteen cases in all, with names such as "inbox error dark".
        for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            const auto row = [&](const char* name, const QString& file, const QString& id, const char* state, const char* shown) {
                QTest::newRow(qPrintable(QString::fromUtf8(name) + u' ' + theme))
                    << file << id << QString::fromUtf8(state) << QString::fromUtf8(shown) << theme;
            };
            // `shown` stays empty where no text is looked for: the inbox's content is recognised
            // by its list item, and the loading rows return before the text check.
            row("inbox content", list, {}, "content", "");
            row("inbox loading", list, {}, "loading", "");
            row("inbox error", list, {}, "error", "Failed to load pending actions");
            row("inbox empty", list, {}, "empty", "Nothing waiting on you");
            row("detail content", detail, QStringLiteral("pa-mendara-email-1"), "content", "Street lighting on Alder Road");
            row("detail loading", detail, QStringLiteral("pa-mendara-email-1"), "loading", "");
            row("detail error", detail, QStringLiteral("pa-mendara-email-1"), "error", "Failed to load pending action");
            // A member without the right is told so, and is offered no retry of the same refusal.
            row("detail refused", detail, QStringLiteral("pa-mendara-email-1"), "refused", "You don't have access to this");
        }
    }
    void statesInBothThemes()
    {
        QFETCH(QString, pageFile);
        QFETCH(QString, id);
        QFETCH(QString, state);
        QFETCH(QString, shown);
        QFETCH(QString, theme);
        // Set before the page exists, so that its first frame is already drawn in the theme under
        // test.
        AppTheme::instance().setModeOverride(theme);
        const bool isList = pageFile.startsWith(QLatin1String("pending_actions_list_page"));
        const QString path = isList ? QStringLiteral("/pending-actions") : QStringLiteral("/broadcast/pending-actions/") + id;
        // The "content" state scripts nothing and gets the seeded records. The error answer has to
        // be used up by the first load, since the retry at the end expects real content from the
        // same path.
        if (state == QLatin1String("loading"))
            service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 500, ordered_json::object(), 1,
                            20000);  // held while the case looks
        else if (state == QLatin1String("error"))
            service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 500, ordered_json{{"message", "down"}});
        else if (state == QLatin1String("refused"))
            service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 403,
                            ordered_json{{"status", "error"},
                                         {"code", "forbidden"},
                                         {"message", "This needs the content_approval permission"}});
        else if (state == QLatin1String("empty"))
            service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 200,
                            ordered_json{{"success", true},
                                         {"data", {{"items", ordered_json::array()}, {"pagination", {{"totalPages", 1}}}}}});
        QVariantMap inputs;
        if (isList)
            inputs.insert(QStringLiteral("filter"), QStringLiteral("all"));
        else
            inputs.insert(QStringLiteral("id"), id);
        QVERIFY(open(pageFile, inputs));
        // Gives, for example, "PendingActionsListPage_error_dark", which render() saves as
        // page_PendingActionsListPage_error_dark.png.
        const QString name = QFileInfo(pageFile).baseName() + u'_' + state + u'_' + theme;

        if (state == QLatin1String("loading")) {
            // The page's read is at the service, which holds it; the page has drawn what it shows meanwhile.
            const auto asked = [&] {
                for (const auto& e : service->journal())
                    if (e.value("path", "") == path.toStdString())
                        return true;
                return false;
            };
            // The checks below are about absent items and would also pass on a page that had not
            // begun to load. Waiting for the request and then for a frame makes them speak about
            // the loading state.
            QTRY_VERIFY_WITH_TIMEOUT(asked(), 10000);
            QVERIFY(apptest::waitForFrame(window.get()));
            QVERIFY(!findVisibleItem(window.get(), QStringLiteral("tryAgain")));
            QVERIFY(isList ? !findVisibleItem(window.get(), QStringLiteral("inboxList"))
                           : !visibleText(window->contentItem(), QStringLiteral("Street lighting on Alder Road")));
            render(name);
            return;
        }
        if (state == QLatin1String("content") && isList) {
            QVERIFY(apptest::waitForVisibleItem(window.get(), QStringLiteral("inboxList"), 10000));
        } else {
            QVERIFY2(waitForText(shown), qPrintable(shown));
        }
        // Runs after the wait above, so the state has settled. Only "error" may offer the retry;
        // "refused" and "empty" must not.
        QVERIFY(state == QLatin1String("error") ? findVisibleItem(window.get(), QStringLiteral("tryAgain")) != nullptr
                                                : !findVisibleItem(window.get(), QStringLiteral("tryAgain")));
        // Has to come before the retry, which replaces the error on screen.
        render(name);

        if (state == QLatin1String("error")) {
            // "Try Again" loads again, and the answer that comes now is shown.
            QQuickItem* button = findVisibleItem(window.get(), QStringLiteral("tryAgain"));
            QVERIFY(button);
            // Emits the signal by name, so the button's handler runs without a simulated mouse
            // press or its position.
            QMetaObject::invokeMethod(button, "clicked");
            if (isList)
                QVERIFY(apptest::waitForVisibleItem(window.get(), QStringLiteral("inboxList"), 10000));
            else
                QVERIFY(waitForText(QStringLiteral("Street lighting on Alder Road")));
            QVERIFY(!findVisibleItem(window.get(), QStringLiteral("tryAgain")));
        }
    }
};

APP_TEST_CLASS(PendingActionPageStatesTest)
#include "test_pending_action_page_states.moc"
