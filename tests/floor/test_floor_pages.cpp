// The three floor pages and their camera feeds as drawn, under the suite's X server with the real
// web engine and the demo media host: the farm page's texts, tones and layouts (the camera keeps
// its state across them), its cards in the dark theme, the zone pages' live caption, zones and
// expanded layout, and the camera tile's web view: it loads, a 404 gives "Feed unreachable",
// "Reload" recovers, a return from a hidden window reloads (a focus change does not), and "Copy
// embed URL" copies with its toast. With APP_RENDER_DIR set, every page is saved at 1440 and 800
// px in both themes.
#include "floor_fixtures.h"
#include "pages/farm/farm_shed_view_model.h"
#include "pages/floor/floor_zone_view_model.h"
#include "state/app_scope.h"
#include "state/composer_handoff.h"
#include "state/floating_composer_session.h"
#include "state/screen_context_registry.h"
#include "test_env.h"
#include "page_window.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "theme/elegant_toast.h"
#include "visual_tree.h"
#include "widgets/chat/floating_composer_host_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

using floortest::waitUntil;

namespace {
const char* farmUrl = "qrc:/App/Views/Floor/pages/farm/FarmShedDetailPage.qml";
const char* restaurantUrl = "qrc:/App/Views/Floor/pages/restaurant/RestaurantFloorDetailPage.qml";
const char* retailUrl = "qrc:/App/Views/Floor/pages/retail/RetailFloorDetailPage.qml";
}  // namespace

class TestFloorPages : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<floortest::DemoMediaHost> host;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> page;

    QQuickItem* open(const char* url, const QVariantMap& inputs, int width, int height = 900)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        const QVariantMap route{{QStringLiteral("pageId"), QStringLiteral("TestPage")}, {QStringLiteral("inputs"), inputs}};
        if (!apptest::showPageInWindow(*engine, QUrl(QString::fromUtf8(url)), QSize(width, height),
                                       {{QStringLiteral("route"), route}}, window, page))
            return nullptr;
        return page.get();
    }
    QQuickItem* item(const QString& name) const { return apptest::findVisibleItem(window.get(), name); }
    // Every item of that name in the visual tree, hidden ones included.
    static void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
    {
        if (!root)
            return;
        if (root->objectName() == name)
            out << root;
        for (QQuickItem* c : root->childItems())
            collect(c, name, out);
    }
    void resizeTo(int width)
    {
        window->resize(width, window->height());
        page->setWidth(width);
        QVERIFY(apptest::waitForFrame(window.get()));
    }
    void click(QQuickItem* target)
    {
        QVERIFY(target);
        const QPointF p = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, p.toPoint());
    }
    // The camera (tile or card) has its player page loaded.
    static bool loaded(QQuickItem* camera)
    {
        return camera && !camera->property("isLoading").toBool() && !camera->property("hasError").toBool() &&
               camera->property("webView").value<QQuickItem*>();
    }
    // The camera's web view, shown or not.
    static QQuickItem* webViewIn(QQuickItem* root)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == QLatin1String("cameraWebView"))
            return root;
        const auto children = root->childItems();
        for (QQuickItem* child : children)
            if (QQuickItem* found = webViewIn(child))
                return found;
        return nullptr;
    }
    static QStringList texts(QQuickItem* root)
    {
        QStringList out;
        for (QQuickItem* text : apptest::visibleItemsOfKind(root, "QQuickText"))
            out << text->property("text").toString();
        return out;
    }
    void render(const QString& name)
    {
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(400);  // pictures for a person only, checked by nobody: fades and images end first
        window->grabWindow().save(dir + QStringLiteral("/floor_") + name + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        if (!floortest::webEngineAvailable())
            QSKIP("needs Xvfb: the web engine does not run on the offscreen platform");
        env = std::make_unique<TestEnv>();
        host = std::make_unique<floortest::DemoMediaHost>();
        if (!host->running)
            QSKIP("the demo media host did not start (DEMO_MEDIA_HOST_BIN)");
    }
    void init()
    {
        host->reset();
        host->setMetrics(R"({"metrics":{"total_humans":9,"avg_human_activity_score":85,"alert_count":1},
            "zone_occupancy":{"Seating Zone":4,"Service Zone":3,"Entry Zone":2}})");
        ToastQueue::instance().clearHistory();
    }
    void cleanup()
    {
        AppTheme::instance().setModeOverride(QString());
        page.reset();
        window.reset();
        engine.reset();
    }
    void cleanupTestCase()
    {
        host.reset();
        env.reset();
    }

    void farmShedTexts()
    {
        QVERIFY(open(farmUrl, {{"shedId", "site-2-shed-d"}}, 1440));
        auto* vm = page->property("viewModel").value<FarmShedDetailViewModel*>();
        QVERIFY(vm);
        QCOMPARE(page->property("title").toString(), QStringLiteral("Shed D — Site 2"));
        QCOMPARE(item("cameraLabel")->property("text").toString(), QStringLiteral("Site 2 · Shed D · Layer batch 4"));
        const QStringList shown = texts(page.get());
        for (const char* t : {"6", "Mortality / 24h", "3", "Active alerts", "Activity", "What I am seeing",
                              "What I would do next", "Vaccination round — 80% complete. 4 staff on floor.", "Now (4h)", "Today",
                              "Tomorrow", "Cooling pads not yet deployed (pattern match w/ May heatwave)"})
            QVERIFY2(shown.contains(QString::fromUtf8(t)), t);
        // Mortality 6 and 3 alerts in the critical tone.
        for (int i : {1, 2}) {
            auto* value = apptest::findVisibleItem(item(QStringLiteral("shedStat_%1").arg(i)), QStringLiteral("statValue"));
            QVERIFY(value);
            QCOMPARE(value->property("color").value<QColor>(), QColor(0xFF5A5A));
        }
        QVERIFY(item("alertsSection"));
        // The camera loads its player page and is tinted in the shed's tone.
        QQuickItem* camera = item("shedCameraCard");
        QCOMPARE(camera->property("accentColor").value<QColor>(), QColor(0xFF5A5A));
        QVERIFY(waitUntil([&] { return loaded(camera); }, 30000));
        QCOMPARE(camera->property("webView").value<QQuickItem*>()->property("url").toUrl(),
                 QUrl(EnvConfig::demoMediaEmbedUrl("video=demo2&mode=video_only")));
    }

    void unknownShedShowsTheFallback()
    {
        QVERIFY(open(farmUrl, {{"shedId", "barn-7"}}, 1440));
        QCOMPARE(page->property("title").toString(), QStringLiteral("Unknown shed"));
        QVERIFY(item("nextHeading"));
        QVERIFY(!item("shedAdvisory_0"));
        QVERIFY(!item("alertsSection"));
        QVERIFY(texts(page.get()).contains(QStringLiteral("No data for this shed.")));
    }

    // 880 px of body (inside the page padding) gives two columns, 879 one; the camera card, and
    // its web view with its loaded or failed state, stays the same across the switch.
    void farmLayoutKeepsTheCamera_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("loaded") << false;
        QTest::newRow("failed") << true;
    }
    void farmLayoutKeepsTheCamera()
    {
        QFETCH(bool, failing);
        if (failing)
            host->next("embed_404", 5);
        // At 840 and wider the scaffold centres the body at the width less 192; the page pads 24 a side.
        QVERIFY(open(farmUrl, {{"shedId", "site-1-shed-a"}}, 880 + 240));
        QQuickItem* camera = item("shedCameraCard");
        QVERIFY(waitUntil([&] { return failing ? camera->property("hasError").toBool() : loaded(camera); }, 30000));
        auto* view = camera->property("webView").value<QQuickItem*>();
        QQuickItem* left = item("leftColumn");
        QQuickItem* right = item("rightColumn");
        QCOMPARE(left->width(), (880 - 20) * 3.0 / 5);
        QCOMPARE(right->width(), (880 - 20) * 2.0 / 5);
        QCOMPARE(right->y(), left->y());
        resizeTo(879 + 240);
        QCOMPARE(left->width(), 879.0);
        QCOMPARE(right->width(), 879.0);
        QCOMPARE(right->y(), left->y() + left->height() + 20);
        QCOMPARE(item("shedCameraCard"), camera);
        QCOMPARE(camera->property("webView").value<QQuickItem*>(), view);
        QCOMPARE(camera->property("hasError").toBool(), failing);
        resizeTo(880 + 240);
        QCOMPARE(camera->property("hasError").toBool(), failing);
        QCOMPARE(camera->property("webView").value<QQuickItem*>(), view);
        if (failing) {
            QVERIFY(item("errorText"));
            QVERIFY(!item("reloadButton"));  // the farm's card has no retry
        }
    }

    // The farm's cards keep their paper fill in the light theme and take the card surface in the
    // dark one, where the theme's light text would otherwise sit on near-white.
    void farmCardsFollowTheTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("light") << "light" << QColor(0xFAF8F4);
        QTest::newRow("dark") << "dark" << QColor(0x2D2D2D);
    }
    void farmCardsFollowTheTheme()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, fill);
        AppTheme::instance().setModeOverride(theme);
        QVERIFY(open(farmUrl, {{"shedId", "site-1-shed-b"}}, 1440));
        QList<QQuickItem*> cards;
        for (const char* name : {"shedCard", "shedStat_0", "shedStat_1", "shedStat_2", "shedAdvisory_0", "shedAdvisory_1"})
            collect(page.get(), QString::fromUtf8(name), cards);
        QCOMPARE(cards.size(), 8);  // activity, synthesis, one alert, three stats, two actions
        for (QQuickItem* card : cards)
            QCOMPARE(card->property("color").value<QColor>(), fill);
        QCOMPARE(AppTheme::instance().token("bgCard"), fill);
    }

    void zonePageGoesLive_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("zoneId");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("firstStat");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("restaurant") << restaurantUrl << FloorZoneViewModel::restaurantZoneKey() << "Saffron Table · Front floor"
                                    << "People on floor"
                                    << QStringList{"Seating Zone", "Service Zone", "Lounge Zone", "Entry Zone"};
        QTest::newRow("retail") << retailUrl << FloorZoneViewModel::retailZoneKey() << "Riverside Mall · Main concourse"
                                << "Footfall" << QStringList{"Entry Zone", "Service Zone", "Lounge Zone", "Seating Zone"};
        QTest::newRow("fallback zone") << retailUrl << "somewhere"
                                       << "—"
                                       << "Footfall" << QStringList{"Entry Zone", "Service Zone", "Lounge Zone", "Seating Zone"};
    }
    void zonePageGoesLive()
    {
        QFETCH(QString, url);
        QFETCH(QString, zoneId);
        QFETCH(QString, label);
        QFETCH(QString, firstStat);
        QFETCH(QStringList, order);
        host->setMetrics(R"({"metrics":{"total_humans":9,"avg_human_activity_score":85,"alert_count":1},
            "zone_occupancy":{"Seating Zone":4,"Service Zone":3,"Entry Zone":2},"last_updated":"2026-12-17T11:59:48Z"})");
        host->next("error500");  // the first poll fails: the caption stays at "connecting"
        QVERIFY(open(url.toUtf8().constData(), {{"zoneId", zoneId}}, 1440));
        auto* vm = page->property("viewModel").value<FloorZoneViewModel*>();
        QVERIFY(vm);
        QVERIFY(waitUntil([&] { return host->metricsRequests() == 1 && !vm->fetchInFlight(); }));
        QQuickItem* camera = item("cameraTile");
        QCOMPARE(camera->property("title").toString(), label + QStringLiteral(" · connecting…"));
        QCOMPARE(item("stat_0")->property("value").toString(), QStringLiteral("0"));
        vm->setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC); });
        vm->fetch();
        QVERIFY(waitUntil([&] { return vm->hasMetrics(); }));
        QTRY_COMPARE_WITH_TIMEOUT(camera->property("title").toString(), label + QStringLiteral(" · live · updated 12s ago"),
                                  10000);
        QCOMPARE(camera->property("accentColor").value<QColor>(), QColor(0xD97548));  // one alert
        QCOMPARE(item("stat_0")->property("label").toString(), firstStat);
        QCOMPARE(item("stat_1")->property("tone").toString(), QStringLiteral("success"));
        QCOMPARE(item("stat_2")->property("tone").toString(), QStringLiteral("warning"));
        // The zones in the page's order; an empty one faded. The rows are laid out anew for the
        // metrics on a later polish: wait until they stand in order.
        QQuickItem* block = item("statsBlock");
        QVERIFY(block);
        const auto laidOutInOrder = [&] {
            qreal y0 = -1;
            for (const QString& zone : order) {
                QQuickItem* row = apptest::findVisibleItem(block, "zoneRow_" + zone);
                if (!row || row->mapToItem(block, QPointF(0, 0)).y() <= y0)
                    return false;
                y0 = row->mapToItem(block, QPointF(0, 0)).y();
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(laidOutInOrder(), 10000);
        qreal previousY = -1;
        for (const QString& zone : order) {
            QQuickItem* row = apptest::findVisibleItem(block, "zoneRow_" + zone);
            QVERIFY2(row, qPrintable(zone));
            const qreal y = row->mapToItem(block, QPointF(0, 0)).y();
            QVERIFY2(y > previousY, qPrintable(zone));
            previousY = y;
            auto* count = apptest::findVisibleItem(row, QStringLiteral("zoneCount"));
            QVERIFY(count);
            const bool empty = row->property("count").toInt() < 1;
            const QColor expected = empty ? AppTheme::withAlpha(AppTheme::instance().token("txtSecondary"), 0.55)
                                          : AppTheme::instance().token("txtPrimary");
            QCOMPARE(count->property("color").value<QColor>().name(QColor::HexArgb), expected.name(QColor::HexArgb));
        }
        auto* screenContext = page->property("screenContext").value<SingleEntityScreenContext*>();
        QVERIFY(screenContext);
        const auto snapshot = screenContext->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(Json::integer(snapshot->modules.first().envelope, "liveHeadcount"), 9);
        QCOMPARE(Json::integer(snapshot->modules.first().envelope, "liveAlertCount"), 1);
    }

    // The composer is offered on each zone page, and a question typed there goes to a new
    // conversation carrying the page's snapshot: the zone and its live numbers.
    void questionFromAZoneCarriesItsNumbers_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("zoneId");
        QTest::addColumn<QString>("module");
        QTest::newRow("restaurant") << restaurantUrl << "/restaurant/zone/" + FloorZoneViewModel::restaurantZoneKey()
                                    << FloorZoneViewModel::restaurantZoneKey() << "restaurant_floor.detail";
        QTest::newRow("retail") << retailUrl << "/retail/zone/" + FloorZoneViewModel::retailZoneKey()
                                << FloorZoneViewModel::retailZoneKey() << "retail_floor.detail";
    }
    void questionFromAZoneCarriesItsNumbers()
    {
        QFETCH(QString, url);
        QFETCH(QString, path);
        QFETCH(QString, zoneId);
        QFETCH(QString, module);
        QVERIFY(open(url.toUtf8().constData(), {{"zoneId", zoneId}}, 1440));
        auto* vm = page->property("viewModel").value<FloorZoneViewModel*>();
        QVERIFY(vm);
        QVERIFY(waitUntil([&] { return vm->hasMetrics(); }));
        QVERIFY(waitUntil([&] { return page->property("screenContext").value<SingleEntityScreenContext*>()->registered(); }));

        FloatingComposerSession session;
        FloatingComposerHostModel composer;
        composer.setSession(&session);
        composer.setPath(path);
        QVERIFY(composer.shown());
        std::optional<ComposerHandoffTarget> sent;
        composer.setShellSend([&](const QString& text, const QList<Attachment>& files) {
            sent = ComposerHandoff::targetFor(path, text, files, ScreenContextRegistry::dashboard(),
                                              AppScope::instance().screenContext());
        });
        QCOMPARE(composer.handleComposerSend(QStringLiteral("How busy is the service zone?"), std::nullopt),
                 SendOutcome::cleared);
        QVERIFY(sent);
        QCOMPARE(sent->location, QStringLiteral("/conversation/new?query=How+busy+is+the+service+zone%3F"));
        QVERIFY(sent->handoff && sent->handoff->screenSnapshot);
        const ScreenSnapshot& snapshot = *sent->handoff->screenSnapshot;
        QCOMPARE(snapshot.source, module);
        QCOMPARE(snapshot.targetEntityId.value_or(QString()), zoneId);
        const ordered_json& envelope = snapshot.modules.first().envelope;
        QCOMPARE(Json::string(envelope, "id"), zoneId);
        QCOMPARE(Json::integer(envelope, "liveHeadcount"), 9);
        QCOMPARE(Json::integer(envelope, "liveAlertCount"), 1);
    }

    // Wide and not expanded: two columns; expanded, or narrow: the camera across the width, then
    // the two blocks side by side (wide) or stacked (narrow). The tile stays the same throughout.
    void zoneLayouts()
    {
        QVERIFY(open(restaurantUrl, {{"zoneId", FloorZoneViewModel::restaurantZoneKey()}}, 880 + 240));
        QQuickItem* camera = item("cameraTile");
        QQuickItem* stats = item("statsBlock");
        QQuickItem* synthesis = item("synthesisBlock");
        QCOMPARE(camera->width(), (880 - 20) * 3.0 / 5);
        QCOMPARE(synthesis->y(), camera->y());
        click(apptest::findVisibleItem(camera, "expandToggle"));
        QVERIFY(page->property("expanded").toBool());
        QCOMPARE(apptest::findVisibleItem(camera, "expandToggle")->property("tip").toString(), QStringLiteral("Collapse"));
        QCOMPARE(item("cameraTile"), camera);
        QCOMPARE(camera->width(), 880.0);
        QCOMPARE(stats->width(), (880 - 20) / 2.0);
        QCOMPARE(synthesis->y(), stats->y());
        QCOMPARE(synthesis->x(), stats->x() + stats->width() + 20);
        resizeTo(879 + 240);
        QCOMPARE(camera->width(), 879.0);
        QCOMPARE(stats->width(), 879.0);
        QCOMPARE(synthesis->y(), stats->y() + stats->height() + 20);
        click(apptest::findVisibleItem(camera, "expandToggle"));
        QVERIFY(!page->property("expanded").toBool());
        QCOMPARE(synthesis->y(), stats->y() + stats->height() + 20);  // narrow stays stacked
    }

    // The tile's web view: a 404 gives "Feed unreachable" with "Reload", which loads a fresh view.
    // The failed view is hidden at once and taken away only a moment later, never inside the web
    // engine's report of the failure; "Reload" works before it has gone and after.
    void tileFailsAndReloads_data()
    {
        QTest::addColumn<bool>("afterTheViewWent");
        QTest::newRow("reload at once") << false;
        QTest::newRow("reload once the failed view went") << true;
    }
    void tileFailsAndReloads()
    {
        QFETCH(bool, afterTheViewWent);
        host->next("embed_404", 1);
        QVERIFY(open(retailUrl, {{"zoneId", FloorZoneViewModel::retailZoneKey()}}, 1440));
        QQuickItem* camera = item("cameraTile");
        // The failed view's going is held here and released by the case.
        QObject* retire = camera->findChild<QObject*>("retireView");
        QVERIFY(retire);
        retire->setProperty("interval", 24 * 3600 * 1000);
        QVERIFY(waitUntil([&] { return camera->property("hasError").toBool(); }, 30000));
        QQuickItem* failed = webViewIn(camera);
        QVERIFY(failed);
        QVERIFY(!failed->isVisible());
        QVERIFY(!camera->property("isLoading").toBool());
        QVERIFY(!camera->property("webView").value<QQuickItem*>());
        QCOMPARE(item("errorText")->property("text").toString(), QStringLiteral("Feed unreachable"));
        if (afterTheViewWent) {
            QVERIFY(QMetaObject::invokeMethod(retire, "triggered"));
            QVERIFY(waitUntil([&] { return !webViewIn(camera); }, 30000));
        }
        click(item("reloadButton"));
        QCOMPARE(camera->property("reloadCount").toInt(), 1);
        QVERIFY(!item("errorText"));
        QVERIFY(item("spinner"));
        QVERIFY(waitUntil([&] { return loaded(camera); }, 30000));
        QVERIFY(!item("spinner"));
    }

    // A camera host that takes the page request and never answers: the spinner gives way to
    // "Feed unreachable" once the load limit passes (the zone tile then reloads on "Reload"; the
    // farm's card has no retry).
    void feedThatNeverLoadsFails_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QVariantMap>("inputs");
        QTest::addColumn<QString>("camera");
        QTest::newRow("zone tile") << retailUrl << QVariantMap{{"zoneId", FloorZoneViewModel::retailZoneKey()}} << "cameraTile";
        QTest::newRow("farm card") << farmUrl << QVariantMap{{"shedId", "site-1-shed-a"}} << "shedCameraCard";
    }
    void feedThatNeverLoadsFails()
    {
        QFETCH(QString, url);
        QFETCH(QVariantMap, inputs);
        QFETCH(QString, camera);
        host->next("embed_hang", 1);
        QVERIFY(open(url.toUtf8().constData(), inputs, 1440));
        QQuickItem* feed = item(camera);
        QVERIFY(feed);
        feed->setProperty("loadTimeoutMs", 2000);
        QVERIFY(item("spinner"));
        QVERIFY(waitUntil([&] { return feed->property("hasError").toBool(); }, 20000));
        QVERIFY(!feed->property("isLoading").toBool());
        QVERIFY(!item("spinner"));
        QCOMPARE(item("errorText")->property("text").toString(), QStringLiteral("Feed unreachable"));
        if (camera == QLatin1String("cameraTile")) {
            click(item("reloadButton"));
            QVERIFY(waitUntil([&] { return loaded(feed); }, 30000));
        } else {
            QVERIFY(!item("reloadButton"));
        }
    }

    // A return after the window was hidden reloads the feed; a change of focus alone does not.
    void tileReloadsOnResume()
    {
        QVERIFY(open(restaurantUrl, {{"zoneId", FloorZoneViewModel::restaurantZoneKey()}}, 1440));
        QQuickItem* camera = item("cameraTile");
        QVERIFY(waitUntil([&] { return loaded(camera); }, 30000));
        auto* first = camera->property("webView").value<QQuickItem*>();
        // X11 reports every change of focus as a change of the application's state: no reload.
        auto announce = [](Qt::ApplicationState state) {
            QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Qt::DirectConnection,
                                      Q_ARG(Qt::ApplicationState, state));
        };
        announce(Qt::ApplicationInactive);
        announce(Qt::ApplicationActive);
        QCOMPARE(camera->property("reloadCount").toInt(), 0);
        // Back from hidden: one reload.
        announce(Qt::ApplicationHidden);
        announce(Qt::ApplicationActive);
        QCOMPARE(camera->property("reloadCount").toInt(), 1);
        QVERIFY(waitUntil([&] { return loaded(camera); }, 30000));
        first = camera->property("webView").value<QQuickItem*>();
        // The window hidden (or minimised) and shown again: one reload more.
        window->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isExposed(), 10000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(waitUntil([&] { return camera->property("reloadCount").toInt() == 2; }));
        QVERIFY(waitUntil([&] { return loaded(camera); }, 30000));
        QVERIFY(camera->property("webView").value<QQuickItem*>() != first);
    }

    void copyEmbedUrl()
    {
        QVERIFY(open(restaurantUrl, {{"zoneId", FloorZoneViewModel::restaurantZoneKey()}}, 1440));
        QQuickItem* camera = item("cameraTile");
        click(apptest::findVisibleItem(camera, "copyUrl"));
        QCOMPARE(QGuiApplication::clipboard()->text(), EnvConfig::demoMediaEmbedUrl("video=demo3&mode=video_only"));
        const auto history = ToastQueue::instance().history();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().title, QStringLiteral("Camera embed URL copied"));
    }

    void renders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QVariantMap>("inputs");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("width");
        const QList<std::tuple<QString, QString, QVariantMap>> pages{
            {"farm", farmUrl, {{"shedId", "site-2-shed-d"}}},
            {"restaurant", restaurantUrl, {{"zoneId", FloorZoneViewModel::restaurantZoneKey()}}},
            {"retail", retailUrl, {{"zoneId", FloorZoneViewModel::retailZoneKey()}}}};
        for (const auto& [name, url, inputs] : pages)
            for (const char* theme : {"light", "dark"})
                for (int width : {1440, 800})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(name, QString::fromUtf8(theme)).arg(width)))
                        << name << url << inputs << QString::fromUtf8(theme) << width;
    }
    void renders()
    {
        if (qEnvironmentVariable("APP_RENDER_DIR").isEmpty())
            QSKIP("APP_RENDER_DIR not set");
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QVariantMap, inputs);
        QFETCH(QString, theme);
        QFETCH(int, width);
        AppTheme::instance().setModeOverride(theme);
        QVERIFY(open(url.toUtf8().constData(), inputs, width, 1000));
        QQuickItem* camera = item(name == "farm" ? "shedCameraCard" : "cameraTile");
        QVERIFY(waitUntil([&] { return loaded(camera); }, 30000));
        auto* view = camera->property("webView").value<QQuickItem*>();
        QVERIFY(waitUntil([&] { return view->property("title").toString() == QLatin1String("playing"); }, 15000));
        render(QStringLiteral("%1_%2_%3").arg(name, theme).arg(width));
    }
};

APP_TEST_CLASS(TestFloorPages)
#include "test_floor_pages.moc"
