// The dashboard page as it is drawn against the local service: the briefing and the grid are
// handed the page's view model (a child's own "vm" property once shadowed it, and every tile
// drew blank), rich tiles draw their decision sections and their action queue, and a decision
// takes its row out of the tile. With APP_RENDER_DIR set, the grid is saved in both themes at a
// wide and a narrow window.
#include "act_for_team.h"
#include "home_widgets/home_widget_fixture.h"
#include "import_log.h"
#include "models/session_context.h"
#include "pages/dashboard/dashboard_view_model.h"
#include "quick_item_reach.h"
#include "services/session_access.h"
#include "services/audio_player.h"
#include "state/app_scope.h"
#include "state/screen_context_registry.h"
#include "providers/widget_providers.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "services/pending_action_api.h"
#include "page_window.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "theme/elegant_toast.h"
#include "visual_tree.h"

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QCoro/QCoroTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

using apptest::findVisibleItem;
using apptest::waitForVisibleItem;
using homewidgets::wait;

class TestDashboardPage : public QObject {
    Q_OBJECT
    homewidgets::SignedInService s;
    std::unique_ptr<WidgetOrchestrator> orchestrator;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> page;

    QObject* open(int width, int height)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        if (!apptest::showPageInWindow(*engine,
                                       QUrl(QStringLiteral("qrc:/App/Views/Dashboard/pages/dashboard/V2DashboardPage.qml")),
                                       QSize(width, height), {}, window, page))
            return nullptr;
        return page->findChild<QObject*>(QStringLiteral("dashboardViewModel"));
    }
    // The page opened at `width` × `height` with its widgets in and no longer streaming, shown as
    // the grid; none if its widgets did not come in.
    QObject* openOnGrid(int width, int height)
    {
        QObject* vm = open(width, height);
        if (!vm)
            return nullptr;
        if (!QTest::qWaitFor(
                [vm] {
                    return vm->property("body").toString() == QLatin1String("widgets") && !vm->property("streaming").toBool();
                },
                10000)) {
            qWarning("the dashboard's widgets did not come in (its body: %s)", qPrintable(vm->property("body").toString()));
            return nullptr;
        }
        QMetaObject::invokeMethod(vm, "setViewMode", Q_ARG(QString, QStringLiteral("grid")));
        return vm;
    }
    void render(const QString& name)
    {
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(300);  // pictures for a person only, checked by nobody: fades and images end first
        window->grabWindow().save(dir + QStringLiteral("/dashboard_") + name + QStringLiteral(".png"));
    }

    // The page's view model over the test's orchestrator with the given session context getter.
    void replaceSession(DashboardViewModel* vm, std::function<QCoro::Task<std::optional<SessionContext>>()> session)
    {
        DashboardViewModel::Dependencies d;
        WidgetOrchestrator* o = orchestrator.get();
        d.orchestrator = [o]() -> QCoro::Task<WidgetOrchestrator*> { co_return o; };
        d.config = AppScope::instance().dashboardConfig();
        d.registry = &ScreenContextRegistry::dashboard();
        d.sessionContext = std::move(session);
        d.openExternal = [](const QUrl&) {};
        d.player = [](QObject* parent) { return AudioPlayer::create(parent); };
        vm->setDependencies(std::move(d));
    }
    // The map a tile item draws ("tile"), as QML holds it.
    static QVariantMap tileOf(QQuickItem* item)
    {
        QVariant v = item->property("tile");
        if (v.metaType() == QMetaType::fromType<QJSValue>())
            v = v.value<QJSValue>().toVariant();
        return v.toMap();
    }
    // The shown item that draws the tile of `id`, once it is laid out in the window.
    QQuickItem* shownTile(const QString& id) const
    {
        std::function<QQuickItem*(QQuickItem*)> seek = [&](QQuickItem* item) -> QQuickItem* {
            if (!item->isVisible())
                return nullptr;
            if (item->property("tile").isValid() && tileOf(item).value("id") == id)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = seek(child))
                    return found;
            return nullptr;
        };
        return seek(window->contentItem());
    }
    static void addThemeAndWidthRows()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("width");
        for (const char* theme : {"light", "dark"})
            for (int width : {1440, 800})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(theme)).arg(width))) << theme << width;
    }

    // The page at `width` with "Edit widgets" open and its catalogue listed; null when it did not
    // come to that.
    QObject* openedCatalog(int width)
    {
        if (!open(width, 900))
            return nullptr;
        QVariant result;
        if (!QMetaObject::invokeMethod(page.get(), "openCatalog", Q_RETURN_ARG(QVariant, result)))
            return nullptr;
        QObject* drawer = result.value<QObject*>();
        QObject* model = drawer ? drawer->property("model").value<QObject*>() : nullptr;
        if (!model)
            return nullptr;
        const bool listed = QTest::qWaitFor(
            [&] { return model->property("state").toString() == u"sections" && drawer->property("opened").toBool(); }, 10000);
        return listed ? drawer : nullptr;
    }

    // The shape of the first widget the drawer lists as on the dashboard; empty when none is.
    static QString firstShapeOnDashboard(QObject* model)
    {
        const QVariantList onDashboard = model->property("onDashboard").toList();
        return onDashboard.isEmpty() ? QString() : onDashboard.first().toMap().value(QStringLiteral("shapeId")).toString();
    }

    // Whether `a` is drawn over `b`: below their nearest shared ancestor, the branch holding `a`
    // comes later in the drawing order (a higher z, or the same z and a later child); an item is
    // drawn over its ancestors.
    static bool drawnOver(QQuickItem* a, QQuickItem* b)
    {
        QList<QQuickItem*> upFromA;
        for (QQuickItem* p = a; p; p = p->parentItem())
            upFromA.prepend(p);
        QList<QQuickItem*> upFromB;
        for (QQuickItem* p = b; p; p = p->parentItem())
            upFromB.prepend(p);
        qsizetype shared = 0;
        while (shared < upFromA.size() && shared < upFromB.size() && upFromA[shared] == upFromB[shared])
            ++shared;
        if (shared == 0)
            return false;  // not in one scene
        if (shared == upFromB.size())
            return shared < upFromA.size();  // b holds a
        if (shared == upFromA.size())
            return false;  // a holds b
        QQuickItem* branchA = upFromA[shared];
        QQuickItem* branchB = upFromB[shared];
        if (!qFuzzyCompare(branchA->z(), branchB->z()))
            return branchA->z() > branchB->z();
        const QList<QQuickItem*> kids = upFromA[shared - 1]->childItems();
        return kids.indexOf(branchA) > kids.indexOf(branchB);
    }

    // Puts the seed's layout back once what it returns goes: for a case that changes the app's own.
    auto seedLayoutAfter()
    {
        return qScopeGuard([this] {
            s.service->reset();
            wait(AppScope::instance().dashboardConfig()->load(true));
        });
    }

private slots:
    void initTestCase() { QVERIFY(s.start()); }
    void init()
    {
        s.reset();
        orchestrator = std::make_unique<WidgetOrchestrator>();
        wait(orchestrator->initialize());
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        for (const char* id : {"inbox_queue", "news_watch"})
            orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
                QString::fromUtf8(id), 10, QString::fromUtf8(id), 0xF0219, QStringLiteral("items")));
        orchestrator->registerProvider(std::make_unique<ReviewsWidgetProvider>());
    }
    void cleanup()
    {
        AppTheme::instance().setModeOverride(QString());
        page.reset();
        window.reset();
        engine.reset();
        orchestrator.reset();
    }
    void cleanupTestCase() { s.stop(); }

    // While the session context is obtained the page shows its compiling body and no controls;
    // when that fails, the error body with "Unable to load session".
    void sessionStage_data() { addThemeAndWidthRows(); }
    void sessionStage()
    {
        QFETCH(QString, theme);
        QFETCH(int, width);
        AppTheme::instance().setModeOverride(theme);
        auto* vm = qobject_cast<DashboardViewModel*>(open(width, 900));
        QVERIFY(vm);
        // The session answers (with nothing) only once the test has seen the compiling body.
        const auto answer = std::make_shared<bool>(false);
        replaceSession(vm, [answer]() -> QCoro::Task<std::optional<SessionContext>> {
            const auto gate = answer;  // the frame's own copy: the lambda may go before the answer
            for (int i = 0; !*gate && i < 1000; ++i)
                co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            co_return std::nullopt;
        });
        auto stage = vm->loadSessionContext();
        QVERIFY(waitForVisibleItem(window.get(), QStringLiteral("dashboardCompiling")));
        QVERIFY(!vm->sessionReady());
        render(QStringLiteral("session_loading_") + theme + u'_' + QString::number(width));
        *answer = true;
        wait(std::move(stage));
        QQuickItem* error = waitForVisibleItem(window.get(), QStringLiteral("dashboardError"));
        QVERIFY(error);
        QCOMPARE(vm->errorText(), QStringLiteral("Unable to load session"));
        render(QStringLiteral("session_failed_") + theme + u'_' + QString::number(width));
    }

    // A member whose team grants none of the shown widgets' permissions sees the empty body.
    void memberWithNoWidgetsSeesTheEmptyBody_data() { addThemeAndWidthRows(); }
    void memberWithNoWidgetsSeesTheEmptyBody()
    {
        QFETCH(QString, theme);
        QFETCH(int, width);
        AppTheme::instance().setModeOverride(theme);
        orchestrator = std::make_unique<WidgetOrchestrator>();
        wait(orchestrator->initialize());
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
            QStringLiteral("analytics"), 10, QStringLiteral("analytics"), 0xF0219, QStringLiteral("items")));
        auto* vm = qobject_cast<DashboardViewModel*>(open(width, 900));
        QVERIFY(vm);
        replaceSession(vm, []() -> QCoro::Task<std::optional<SessionContext>> {
            SessionContext c;
            SessionTeamMembership m;
            m.leaderId = QStringLiteral("leader-1");
            c.teamMemberships = {m};
            c.hasTeamMemberships = true;
            co_return c;
        });
        wait(vm->loadSessionContext());
        wait(vm->refreshWidgets());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->streaming(), 10000);
        QVERIFY(waitForVisibleItem(window.get(), QStringLiteral("dashboardEmpty")));
        render(QStringLiteral("member_empty_") + theme + u'_' + QString::number(width));
    }

    // "Edit widgets": every switch lies inside the drawer, a tap on the backdrop leaves it open
    // and Escape closes it.
    void editWidgetsDrawer_data() { addThemeAndWidthRows(); }
    void editWidgetsDrawer()
    {
        QFETCH(QString, theme);
        QFETCH(int, width);
        AppTheme::instance().setModeOverride(theme);
        QObject* drawer = openedCatalog(width);
        QVERIFY(drawer);
        auto* content = drawer->property("contentItem").value<QQuickItem*>();
        QVERIFY(content && content->parentItem());
        const QRectF drawerRect = content->parentItem()->mapRectToScene(content->parentItem()->boundingRect());
        QList<QQuickItem*> switches;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName() == u"switch" && item->isVisible())
                switches << item;
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        collect(content);
        QVERIFY(switches.size() > 2);
        for (QQuickItem* sw : switches) {
            auto* track = sw->property("indicator").value<QQuickItem*>();
            QVERIFY(track);
            const QRectF r = track->mapRectToScene(track->boundingRect());
            QVERIFY2(r.left() >= drawerRect.left() && r.right() <= drawerRect.right() - 8,
                     qPrintable(QStringLiteral("track %1..%2 in drawer %3..%4")
                                    .arg(r.left())
                                    .arg(r.right())
                                    .arg(drawerRect.left())
                                    .arg(drawerRect.right())));
        }
        render(QStringLiteral("edit_widgets_") + theme + u'_' + QString::number(width));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(10, 450));
        QVERIFY(apptest::waitForFrame(window.get()));  // the click has been handled and drawn
        QVERIFY(drawer->property("visible").toBool());
        QPointer<QObject> alive(drawer);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!alive || !alive->property("visible").toBool());
    }

    // "Edit widgets" opened from the keys shows where they are: its close button holds them with
    // its ring, so the user sees what Return or Space will press; opened by a click, the ring
    // waits for Tab, as everywhere else.
    void editWidgetsOpensWithItsKeysShown_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("by the keys") << true;
        QTest::newRow("by a click") << false;
    }
    void editWidgetsOpensWithItsKeysShown()
    {
        QFETCH(bool, byKeys);
        // Narrower than 840, the page draws the top bar's controls itself.
        QVERIFY(openOnGrid(800, 800));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        apptest::QuickItemReach reach;
        const auto button = [this] { return findVisibleItem(window->contentItem(), QStringLiteral("editWidgets")); };
        QTRY_VERIFY_WITH_TIMEOUT(reach.reachable(button()), 10000);
        if (byKeys) {
            for (int tabs = 0; tabs < 150 && !button()->hasActiveFocus(); ++tabs)
                QTest::keyClick(window.get(), Qt::Key_Tab);
            QVERIFY2(button()->property("visualFocus").toBool(), "Tab reaches Edit widgets");
            QTest::keyClick(window.get(), Qt::Key_Return);
        } else {
            QTest::mouseClick(window.get(), Qt::LeftButton, {},
                              button()->mapToScene(QPointF(button()->width() / 2, button()->height() / 2)).toPoint());
        }
        QPointer<QObject> drawer;
        QTRY_VERIFY_WITH_TIMEOUT((drawer = page->findChild<QObject*>(QStringLiteral("widgetCatalogDrawer"))) &&
                                     drawer->property("opened").toBool(),
                                 10000);
        QQuickItem* close = findVisibleItem(window->contentItem(), QStringLiteral("catalogClose"));
        QVERIFY(close);
        QVERIFY2(close->hasActiveFocus(), "the drawer's close button has the keys");
        QCOMPARE(close->property("visualFocus").toBool(), byKeys);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!drawer || !drawer->property("visible").toBool());
    }

    // A removal the service refuses leaves the widget on the dashboard, and its switch says so:
    // on again, so that the next switch off asks again (it once stayed off and did nothing).
    void refusedRemovalTurnsItsSwitchBackOn()
    {
        // The layout this case changes is the app's own: the next case starts from the seed's.
        const auto seedLayout = seedLayoutAfter();
        QObject* drawer = openedCatalog(1440);
        QVERIFY(drawer);
        QObject* model = drawer->property("model").value<QObject*>();
        const QString shapeId = firstShapeOnDashboard(model);
        QVERIFY(!shapeId.isEmpty());
        auto* content = drawer->property("contentItem").value<QQuickItem*>();
        const auto theSwitch = [&] {
            QQuickItem* row = findVisibleItem(content, QStringLiteral("on-") + shapeId);
            return row ? findVisibleItem(row, QStringLiteral("switch")) : nullptr;
        };
        apptest::QuickItemReach reach;
        QTRY_VERIFY_WITH_TIMEOUT(reach.reachable(theSwitch()), 10000);
        const auto clickSwitch = [&] {
            QQuickItem* sw = theSwitch();
            QTest::mouseClick(window.get(), Qt::LeftButton, {},
                              sw->mapToScene(QPointF(sw->width() / 2, sw->height() / 2)).toPoint());
        };
        s.service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), 500,
                          ordered_json{{"status", "error"}, {"message", "Layout is locked"}});
        QSignalSpy snack(model, SIGNAL(snack(QString)));
        clickSwitch();
        QTRY_COMPARE_WITH_TIMEOUT(snack.size(), 1, 10000);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Layout is locked"));
        QVERIFY(apptest::waitForFrame(window.get()));
        QVERIFY(theSwitch());
        QVERIFY2(theSwitch()->property("checked").toBool(), "the refused widget's switch stayed off");
        // Off again: this time the service takes it and the row leaves the dashboard's list.
        QTRY_VERIFY_WITH_TIMEOUT(reach.reachable(theSwitch()), 10000);
        clickSwitch();
        QTRY_VERIFY_WITH_TIMEOUT(!findVisibleItem(content, QStringLiteral("on-") + shapeId), 10000);
        // And the dashboard, read again after the change, no longer shows it. (Read while the add
        // below waits, it would show the widget that add proposes.)
        QTRY_VERIFY_WITH_TIMEOUT(!model->property("shownShapeIds").toStringList().contains(shapeId), 10000);
        // Offered to add now; an add the service refuses leaves its switch off.
        const auto addSwitch = [&] {
            QQuickItem* row = findVisibleItem(content, QStringLiteral("add-") + shapeId);
            return row ? findVisibleItem(row, QStringLiteral("switch")) : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reach.reachable(addSwitch()), 10000);
        s.service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), 500,
                          ordered_json{{"status", "error"}, {"message", "Too many widgets"}});
        QQuickItem* sw = addSwitch();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sw->mapToScene(QPointF(sw->width() / 2, sw->height() / 2)).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(snack.size(), 2, 10000);
        QCOMPARE(snack[1][0].toString(), QStringLiteral("Too many widgets"));
        QVERIFY(apptest::waitForFrame(window.get()));
        QVERIFY(addSwitch());
        QVERIFY2(!addSwitch()->property("checked").toBool(), "the refused widget's switch stayed on");
    }

    // A save that fails while "Edit widgets" is open tells its message on the page's snack bar,
    // drawn over the drawer and its dimmed backdrop, as the toasts are: it once stood under the
    // dim, greyed and half hidden behind the drawer. It covers none of the drawer's rows nor its
    // close button (it once lay over the last rows): beside the drawer where the page shows enough
    // of itself there, else at the drawer's foot with the list ending above it. A toast shown with
    // it stands clear of it.
    void snackShowsOverTheOpenDrawer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");  // in the page's part left of the drawer, else on its foot
        QTest::newRow("wide") << 1440 << true;
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("narrow") << 800 << true;
        QTest::newRow("the drawer across the window") << 600 << false;
    }
    void snackShowsOverTheOpenDrawer()
    {
        QFETCH(int, width);
        QFETCH(bool, beside);
        ToastQueue::instance().clear();
        const auto cleared = qScopeGuard([] { ToastQueue::instance().clear(); });
        QObject* drawer = openedCatalog(width);
        QVERIFY(drawer);
        QObject* model = drawer->property("model").value<QObject*>();
        const QString shapeId = firstShapeOnDashboard(model);
        QVERIFY(!shapeId.isEmpty());
        auto* content = drawer->property("contentItem").value<QQuickItem*>();
        QQuickItem* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = findVisibleItem(content, QStringLiteral("on-") + shapeId)), 10000);
        QQuickItem* sw = nullptr;
        apptest::QuickItemReach reach;
        QTRY_VERIFY_WITH_TIMEOUT(reach.reachable(sw = findVisibleItem(row, QStringLiteral("switch"))), 10000);
        s.service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), 500,
                          ordered_json{{"status", "error"}, {"message", "Layout is locked"}});
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sw->mapToScene(QPointF(sw->width() / 2, sw->height() / 2)).toPoint());
        auto* snack = page->findChild<QQuickItem*>(QStringLiteral("dashboardSnack"));
        QVERIFY(snack);
        QTRY_VERIFY_WITH_TIMEOUT(snack->isVisible(), 10000);
        QCOMPARE(snack->property("message").toString(), QStringLiteral("Layout is locked"));
        // Held on screen for the looks below, however long a loaded machine takes over them.
        QObject* hideTimer = snack->findChild<QObject*>(QStringLiteral("snackHideTimer"));
        QVERIFY(hideTimer);
        hideTimer->setProperty("running", false);
        QVERIFY(snack->isVisible());
        QVERIFY(apptest::waitForFrame(window.get()));

        // The drawer's backdrop is the overlay's dimming item just below the drawer.
        QQuickItem* panel = content;
        while (panel && panel->parentItem() && !panel->parentItem()->inherits("QQuickOverlay"))
            panel = panel->parentItem();
        QVERIFY(panel && panel->parentItem());
        QQuickItem* dim = nullptr;
        for (QQuickItem* kid : panel->parentItem()->childItems())
            if (const QColor c = kid->property("color").value<QColor>();
                kid != panel && kid->isVisible() && c.isValid() && c.black() == 255 && qAbs(c.alphaF() - 0.25) < 0.01)
                dim = kid;
        QVERIFY2(dim, "no dimmed backdrop behind the drawer");
        QVERIFY2(drawnOver(snack, dim), "the snack bar is drawn under the drawer's dimmed backdrop");
        QVERIFY2(drawnOver(snack, panel), "the snack bar is drawn under the drawer");
        const auto inScene = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        const QRectF bar = inScene(snack);
        const QRectF panelRect = inScene(panel);
        QVERIFY2(bar.width() >= 200, qPrintable(QStringLiteral("the bar is %1 wide").arg(bar.width())));
        // Neither the rows the drawer shows nor its close button lie under the bar.
        auto* list = findVisibleItem(content, QStringLiteral("catalogList"));
        QVERIFY(list);
        const QRectF viewport = inScene(list);
        QVERIFY2(!viewport.intersects(bar), qPrintable(QStringLiteral("the bar (%1..%2) covers the drawer's list (%3..%4)")
                                                           .arg(bar.top())
                                                           .arg(bar.bottom())
                                                           .arg(viewport.top())
                                                           .arg(viewport.bottom())));
        QQuickItem* close = findVisibleItem(content, QStringLiteral("catalogClose"));
        QVERIFY(close);
        QVERIFY2(!inScene(close).intersects(bar), "the bar covers the drawer's close button");
        if (beside) {
            // In the page's part left of the drawer: 24 from the page's left and bottom edges and
            // from the drawer.
            const QRectF shown = snack->mapRectToItem(page.get(), QRectF(0, 0, snack->width(), snack->height()));
            QCOMPARE(shown.left(), 24.0);
            QCOMPARE(shown.bottom(), page->height() - 24);
            QCOMPARE(bar.right(), panelRect.left() - 24);
        } else {
            QVERIFY2(bar.left() >= panelRect.left() && bar.right() <= panelRect.right() && bar.bottom() <= panelRect.bottom(),
                     "the bar is not on the drawer's foot");
        }
        // Scrolled to its end, the list shows its last row whole, above the bar.
        list->setProperty("contentY", std::max(0.0, list->property("contentHeight").toDouble() - list->height()));
        QQuickItem* lastRow = nullptr;
        std::function<void(QQuickItem*)> seekLast = [&](QQuickItem* item) {
            if (!item->isVisible())
                return;
            if ((item->objectName().startsWith(u"on-") || item->objectName().startsWith(u"add-")) &&
                (!lastRow || inScene(item).bottom() > inScene(lastRow).bottom()))
                lastRow = item;
            for (QQuickItem* child : item->childItems())
                seekLast(child);
        };
        seekLast(content);
        QVERIFY(lastRow);
        QTRY_VERIFY2_WITH_TIMEOUT(inScene(lastRow).top() >= viewport.top() && inScene(lastRow).bottom() <= viewport.bottom() &&
                                      !inScene(lastRow).intersects(bar),
                                  qPrintable(QStringLiteral("the last row %1..%2, the list %3..%4, the bar %5..%6")
                                                 .arg(inScene(lastRow).top())
                                                 .arg(inScene(lastRow).bottom())
                                                 .arg(viewport.top())
                                                 .arg(viewport.bottom())
                                                 .arg(bar.top())
                                                 .arg(bar.bottom())),
                                  10000);

        // The app's toast, shown with the bar, stands clear of it.
        QQmlComponent hostComponent(engine.get());
        hostComponent.setData("import App.Theme\nToastHost {}", QUrl());
        std::unique_ptr<QObject> host(hostComponent.beginCreate(engine->rootContext()));
        QVERIFY2(host, qPrintable(hostComponent.errorString()));
        qobject_cast<QQuickItem*>(host.get())->setParentItem(window->contentItem());
        hostComponent.completeCreate();
        ToastQueue::instance().show(QStringLiteral("Unable to reach the server. Please try again later."), {},
                                    ToastVariant::error);
        // Looked up at each look, once the card has come in and the column has taken its place.
        const auto toastClear = [&] {
            QQuickItem* toast = findVisibleItem(window->contentItem(), QStringLiteral("toast"));
            return toast && toast->property("progress").toDouble() == 1.0 && snack->isVisible() &&
                   !inScene(toast).intersects(inScene(snack));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(toastClear(), "the toast lies over the snack bar", 10000);
        // Nor does it lie over the drawer's rows: it stands left of the drawer where the window
        // leaves it room there.
        if (beside) {
            QQuickItem* toast = findVisibleItem(window->contentItem(), QStringLiteral("toast"));
            QVERIFY(toast);
            QVERIFY2(!inScene(toast).intersects(viewport),
                     qPrintable(QStringLiteral("the toast (%1..%2) covers the drawer's list (%3..%4)")
                                    .arg(inScene(toast).left())
                                    .arg(inScene(toast).right())
                                    .arg(viewport.left())
                                    .arg(viewport.right())));
        }
    }

    // A row moved by the arrow keys keeps them: each move lists the rows anew, and the moved
    // row's grip has the keys again, so the next arrow moves it on (they once fell off).
    void arrowsMoveADrawerRowOn()
    {
        // The layout this case changes is the app's own: the next case starts from the seed's.
        const auto seedLayout = seedLayoutAfter();
        QObject* drawer = openedCatalog(1440);
        QVERIFY(drawer);
        QObject* model = drawer->property("model").value<QObject*>();
        const auto order = [model] {
            QStringList ids;
            for (const QVariant& row : model->property("onDashboard").toList())
                ids << row.toMap().value(QStringLiteral("shapeId")).toString();
            return ids;
        };
        QVERIFY(order().size() >= 3);
        const QString moving = order().first();
        const auto onGrip = [this] {
            QQuickItem* held = window->activeFocusItem();
            return held && held->objectName() == QLatin1String("grip") ? held : nullptr;
        };
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        for (int tabs = 0; tabs < 8 && !onGrip(); ++tabs)
            QTest::keyClick(window.get(), Qt::Key_Tab);
        QVERIFY2(onGrip(), "Tab reaches the first row's grip");
        QCOMPARE(onGrip()->parentItem()->objectName(), QStringLiteral("on-") + moving);
        QTest::keyClick(window.get(), Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(order().indexOf(moving), 1, 10000);
        QTRY_VERIFY2(onGrip() && onGrip()->parentItem()->objectName() == QStringLiteral("on-") + moving,
                     "the moved row's grip has the keys again");
        QTest::keyClick(window.get(), Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(order().indexOf(moving), 2, 10000);
        QTRY_VERIFY(onGrip() && onGrip()->parentItem()->objectName() == QStringLiteral("on-") + moving);
        QVERIFY(onGrip()->property("visualFocus").toBool());

        // Dragged by the pointer, the row is lifted over the others on a surface of its own.
        QPointer<QQuickItem> row = onGrip()->parentItem();
        QVERIFY(!findVisibleItem(row, QStringLiteral("dragSurface")));
        const QPoint from = onGrip()->mapToScene(QPointF(onGrip()->width() / 2, onGrip()->height() / 2)).toPoint();
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int dy = 10; dy <= 50; dy += 10)
            QTest::mouseMove(window.get(), from + QPoint(0, dy));
        QTRY_VERIFY(findVisibleItem(row, QStringLiteral("dragSurface")));
        QCOMPARE(row->z(), 2.0);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + QPoint(0, 50));
        // Dropped: the rows are listed anew, or the lifted one is set down.
        QTRY_VERIFY(!row || !findVisibleItem(row, QStringLiteral("dragSurface")));
    }

    // A widget switched off or added from the keys moves to the drawer's other section, and the
    // keys go with it: its row there has them, with their ring, once the dashboard has been read
    // again, so the next key acts on it (they once fell with the old row, and the next Tab
    // started again at the close button).
    void keysFollowASwitchedRow_data()
    {
        QTest::addColumn<bool>("adding");  // Return on an addable row, else Space on a dashboard row's switch
        // The user takes the keys back to the close button while a removal is saved: they stay there.
        QTest::addColumn<bool>("movedOn");
        QTest::newRow("switched off") << false << false;
        QTest::newRow("added") << true << false;
        QTest::newRow("switched off, keys moved on meanwhile") << false << true;
    }
    void keysFollowASwitchedRow()
    {
        QFETCH(bool, adding);
        QFETCH(bool, movedOn);
        // The layout this case changes is the app's own: the next case starts from the seed's.
        const auto seedLayout = seedLayoutAfter();
        QObject* drawer = openedCatalog(1440);
        QVERIFY(drawer);
        QObject* model = drawer->property("model").value<QObject*>();
        auto* content = drawer->property("contentItem").value<QQuickItem*>();
        const QString shapeId = firstShapeOnDashboard(model);
        QVERIFY(!shapeId.isEmpty());
        const auto shown = [model, shapeId] { return model->property("shownShapeIds").toStringList().contains(shapeId); };
        // Every widget of the seed is on the dashboard: one is taken off first, to be added.
        if (adding) {
            QVERIFY(QMetaObject::invokeMethod(model, "remove", Q_ARG(QString, shapeId)));
            QTRY_VERIFY_WITH_TIMEOUT(!shown(), 10000);
        }
        const QString from = (adding ? QStringLiteral("add-") : QStringLiteral("on-")) + shapeId;
        const QString to = (adding ? QStringLiteral("on-") : QStringLiteral("add-")) + shapeId;
        // What takes the keys in a row: an addable row itself, a dashboard row's switch.
        const auto control = [content](const QString& row) -> QQuickItem* {
            QQuickItem* item = findVisibleItem(content, row);
            return item && row.startsWith(QLatin1String("on-")) ? findVisibleItem(item, QStringLiteral("switch")) : item;
        };
        const auto keysOn = [this](QQuickItem* item) {
            QQuickItem* held = window->activeFocusItem();
            return item && held == item && held->property("visualFocus").toBool();
        };
        QCOMPARE(shown(), !adding);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(control(from));
        for (int tabs = 0; tabs < 80 && !keysOn(control(from)); ++tabs)
            QTest::keyClick(window.get(), Qt::Key_Tab);
        QVERIFY2(keysOn(control(from)), "Tab reaches the row");
        if (movedOn)
            s.service->script(nlohmann::ordered_json{
                {"method", "PATCH"}, {"path", "/dashboard/config"}, {"passThrough", true}, {"held", true}});
        QTest::keyClick(window.get(), adding ? Qt::Key_Return : Qt::Key_Space);
        if (movedOn) {
            QTRY_COMPARE_WITH_TIMEOUT(s.service->heldCount(), 1, 10000);
            // Back to the close button (the rows are all made again when the dashboard is read).
            QQuickItem* chosen = findVisibleItem(content, QStringLiteral("catalogClose"));
            QVERIFY(chosen);
            for (int tabs = 0; tabs < 80 && !keysOn(chosen); ++tabs)
                QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(keysOn(chosen));
            // The drawer's hand-over has seen where the keys went before the answer comes.
            auto* handOver = drawer->findChild<QQuickItem*>(QStringLiteral("switchedKeys"));
            QVERIFY(handOver);
            QTRY_VERIFY(!handOver->property("waiting").toBool());
            QCOMPARE(s.service->releaseHeld(), 1);
            QTRY_COMPARE_WITH_TIMEOUT(shown(), adding, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(control(to), 10000);
            QVERIFY2(keysOn(chosen), "the keys stay on the close button");
            return;
        }
        // Saved, and the dashboard read again shows the change.
        QTRY_COMPARE_WITH_TIMEOUT(shown(), adding, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(keysOn(control(to)), "the widget's row in its other section has the keys", 10000);
        // The next key acts there: it takes the change back.
        QTest::keyClick(window.get(), adding ? Qt::Key_Space : Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), !adding, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(keysOn(control(from)), "the row back in its first section has the keys", 10000);
    }

    // The sheets the page opens on a tap are not loaded with it: a restored start shows this page
    // first and waits for every file the page's own files name, and the add-widget sheet alone
    // brings the whole conversation view. Each stays a file that loads once it is asked for.
    void sheetsLoadWhenFirstOpened()
    {
        const QStringList sheets{QStringLiteral("qrc:/App/Views/Dashboard/widgets/dashboard/AddWidgetChatSheet.qml"),
                                 QStringLiteral("qrc:/App/Views/Chat/widgets/chat/ChatTranscriptView.qml"),
                                 QStringLiteral("qrc:/App/Views/Dashboard/widgets/home_v2/WidgetSettingsSheet.qml"),
                                 QStringLiteral("qrc:/App/Views/Dashboard/widgets/home_v2/MemoryReviewSheet.qml"),
                                 QStringLiteral("qrc:/App/Views/Dashboard/widgets/home_v2/TrackingHealthSheet.qml")};
        QString loaded;
        {
            const apptest::ImportLog log;
            QVERIFY(open(1440, 900));
            loaded = log.lines().join(u'\n');
        }
        // The log names each file the engine loaded (by the imports it read for it).
        QVERIFY(loaded.contains(QStringLiteral("qrc:/App/Views/Dashboard/pages/dashboard/V2DashboardPage.qml")));
        QVERIFY(loaded.contains(QStringLiteral("qrc:/App/Views/Dashboard/widgets/home_v2/WidgetTile.qml")));
        for (const QString& sheet : sheets) {
            QVERIFY2(!loaded.contains(sheet), qPrintable(sheet + QStringLiteral(" was loaded with the page")));
            QQmlComponent later(engine.get(), QUrl(sheet));
            QCOMPARE(later.status(), QQmlComponent::Ready);
        }
    }

    // Switched from the grid to the list at 1600 px, the tiles stand one under the other, each as
    // wide as the list (820), and no title is cut (the grid's three columns once stayed on).
    void listViewGivesEachTileTheListsWidth()
    {
        QObject* vm = openOnGrid(1600, 1200);
        QVERIFY(vm);
        QQuickItem* flick = waitForVisibleItem(window.get(), QStringLiteral("dashboardMasonry"), 5000);
        QVERIFY(flick);
        QQuickItem* masonry = nullptr;
        for (QQuickItem* child : flick->property("contentItem").value<QQuickItem*>()->childItems())
            if (child->property("columns").isValid())
                masonry = child;
        QVERIFY(masonry);
        QTRY_COMPARE(masonry->property("columns").toInt(), 3);
        const auto tiles = [&] {
            QList<QQuickItem*> out;
            for (QQuickItem* child : masonry->childItems())
                if (child->isVisible() && child->width() > 0)
                    out << child;
            return out;
        };
        QTRY_VERIFY(tiles().size() >= 3);
        // The switch of the top bar's view-mode control: grid to list.
        QMetaObject::invokeMethod(vm, "cycleViewMode");
        QCOMPARE(vm->property("viewMode").toString(), QStringLiteral("list"));
        QTRY_COMPARE(masonry->property("columns").toInt(), 1);
        QCOMPARE(masonry->width(), 820.0);
        const auto allListWide = [&] {
            const QList<QQuickItem*> shown = tiles();
            return std::all_of(shown.begin(), shown.end(), [](QQuickItem* t) { return t->width() == 820.0; });
        };
        QTRY_VERIFY(allListWide());
        QList<QQuickItem*> titles;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName() == QLatin1String("tileTitle") && item->isVisible())
                titles << item;
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        collect(masonry);
        QVERIFY(!titles.isEmpty());
        for (QQuickItem* title : titles)
            QVERIFY2(!title->property("truncated").toBool(), qPrintable(title->property("text").toString()));
        render(QStringLiteral("list_1600"));
    }

    // The inbox queue's e-mail rows stand under a caption of their own, below the tracking
    // section, not under its "Tracking Health" caption.
    void emailRowsStandUnderTheirOwnCaption()
    {
        QObject* vm = openOnGrid(1440, 1400);
        QVERIFY(vm);
        QVERIFY(waitForVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-4"), 5000));
        QQuickItem* content = window->contentItem();
        // The items as they stand (a tile rebuilt by a late update makes them anew), laid out.
        QString seen;
        const auto ordered = [&] {
            QQuickItem* tracker = findVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-4"));
            QQuickItem* caption = findVisibleItem(window.get(), QStringLiteral("tileRowsCaption"));
            QQuickItem* email = nullptr;
            std::function<void(QQuickItem*)> seek = [&](QQuickItem* item) {
                if (email || !item->isVisible())
                    return;
                if (item->property("text").toString() == QLatin1String("Ruth Adeyemi: street lighting on Alder Road"))
                    email = item;
                for (QQuickItem* child : item->childItems())
                    seek(child);
            };
            seek(content);
            if (!tracker || !caption || !email)
                return false;
            seen = caption->property("text").toString();
            return apptest::topIn(caption, content) >= apptest::bottomIn(tracker, content) - 0.5 &&
                   apptest::bottomIn(caption, content) <= apptest::topIn(email, content) + 0.5;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ordered(), 10000);
        QCOMPARE(seen, QStringLiteral("Emails ready for your decision"));
    }

    // A drafted e-mail reply sent (from its pending action's page) leaves the inbox tile of the
    // open dashboard: its row goes and the headline counts the one left; with the last one sent
    // the tile stays for its review sections and says the inbox is clear.
    void sentReplyLeavesTheInboxTile()
    {
        QObject* vm = openOnGrid(1440, 1400);
        QVERIFY(vm);
        const QString ruth = QStringLiteral("Ruth Adeyemi: street lighting on Alder Road");
        const QString two = QStringLiteral("2 emails ready for your decision");
        const QString one = QStringLiteral("1 email ready for your decision");
        // The texts shown, as they stand.
        const auto shows = [&](const QString& text) {
            bool found = false;
            std::function<void(QQuickItem*)> seek = [&](QQuickItem* item) {
                if (found || !item->isVisible())
                    return;
                if (item->property("text").toString() == text)
                    found = true;
                for (QQuickItem* child : item->childItems())
                    seek(child);
            };
            seek(window->contentItem());
            return found;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shows(ruth) && shows(two), 10000);
        wait(PendingActionApi::approve(QStringLiteral("pa-mendara-email-1"), ordered_json::object(), true));
        QTRY_VERIFY_WITH_TIMEOUT(!shows(ruth) && shows(one), 10000);
        QVERIFY(!shows(two));
        QVERIFY(shows(QStringLiteral("Mill Lane Primary: open evening invitation")));
        // The last one sent too: the tile stays, with what it still asks about.
        wait(PendingActionApi::approve(QStringLiteral("pa-mendara-email-2"), ordered_json::object(), true));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("Inbox is clear")), 10000);
        QVERIFY(!shows(QStringLiteral("Mill Lane Primary: open evening invitation")));
        QVERIFY(findVisibleItem(window.get(), QStringLiteral("memory-review-pa-mendara-memory-1")));
    }

    // "Tune this widget" on the reviews tile (set up by the assistant) is offered to whom the
    // service lets save its settings: the owner, and a member acting for the owner with the right
    // to manage the reviews, never one who may only read them.
    void tuningIsOfferedToWhomMayChangeTheWidget_data()
    {
        QTest::addColumn<QStringList>("rights");  // none: the owner in the own account
        QTest::addColumn<bool>("offered");
        QTest::newRow("owner") << QStringList{} << true;
        QTest::newRow("reviews viewer") << QStringList{"reviews_view"} << false;
        QTest::newRow("reviews manager") << QStringList{"reviews_view", "reviews_manage"} << true;
    }
    void tuningIsOfferedToWhomMayChangeTheWidget()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, offered);
        const auto own = apptest::ownAccountAtEnd();
        const auto session = qScopeGuard([] { SessionAccess::clearSessionContext(); });
        if (!rights.isEmpty())
            QVERIFY(apptest::actAsMemberWith(*s.service, rights));
        QObject* vm = openOnGrid(1440, 1400);
        QVERIFY(vm);
        // The reviews tile, laid out where a user reaches it.
        const auto reviewsTile = [this] { return shownTile(QStringLiteral("reviews_queue")); };
        apptest::QuickItemReach reach;
        QQuickItem* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = reviewsTile()) && reach.reachable(findVisibleItem(tile, QStringLiteral("tileMore"))),
                                 10000);
        QCOMPARE(tileOf(tile).value("settings").toMap().value("widgetInstanceId").toString(),
                 QStringLiteral("wi-mendara-reviews"));
        QCOMPARE(findVisibleItem(tile, QStringLiteral("tileSettings")) != nullptr, offered);
        // The service agrees: the same caller's save of the widget's settings.
        QList<QPair<QByteArray, QByteArray>> headers{{"X-Brand", "mendara"}};
        if (rights.isEmpty()) {
            headers << qMakePair(QByteArray("Authorization"),
                                 "Bearer " + s.service->issueToken(QStringLiteral("usr-mendara-owner"), "mendara").toUtf8());
        } else {
            headers << qMakePair(QByteArray("Authorization"),
                                 "Bearer " + s.service->issueToken(QStringLiteral("usr-mendara-limited"), "mendara").toUtf8())
                    << qMakePair(QByteArray("X-Quorvel-Effected-Id"), QByteArray("usr-mendara-owner"));
        }
        const auto save = s.service->request(MicroserviceHost::api, "PATCH",
                                             QStringLiteral("/dashboard/widget-instance/wi-mendara-reviews"),
                                             ordered_json{{"synthesisFocus", "Every review"}}, headers);
        QCOMPARE(save.status, offered ? 200 : 403);
    }

    // A user of the keys alone acts on the dashboard and keeps their place: the keys and their
    // ring stay on Refresh while the dashboard refreshes, on "Tune this widget" after the settings
    // typed in its sheet were saved (the tiles were once all drawn anew by the tile's reload, and
    // the next Tab started again at the top, the page scrolled back up), and after a memory was
    // discarded in its sheet they go on to the next memory of the tile.
    void keysStayWhereTheyActed_data()
    {
        QTest::addColumn<QString>("tileId");   // the tile of the control, "" for the top bar's
        QTest::addColumn<QString>("control");  // what the keys open or press
        QTest::addColumn<QString>("typed");    // typed into the sheet's first field, "" for nothing
        QTest::addColumn<QString>("press");    // the sheet's button pressed by keys, "" for no sheet
        QTest::addColumn<QString>("landsOn");  // where the keys are afterwards
        QTest::addColumn<int>("width");        // narrower than 840, the page draws the top bar's controls itself
        QTest::newRow("Refresh, 800 wide") << ""
                                           << "dashboardRefresh"
                                           << ""
                                           << ""
                                           << "dashboardRefresh" << 800;
        QTest::newRow("Tune this widget, saved") << "reviews_queue"
                                                 << "tileSettings"
                                                 << " and every complaint"
                                                 << "settingsSave"
                                                 << "tileSettings" << 1280;
        QTest::newRow("a memory discarded") << "inbox_queue"
                                            << "memory-review-pa-mendara-memory-1"
                                            << ""
                                            << "memoryDiscard"
                                            << "memory-review-pa-mendara-memory-2" << 1280;
    }
    void keysStayWhereTheyActed()
    {
        QFETCH(QString, tileId);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, press);
        QFETCH(QString, landsOn);
        QFETCH(int, width);
        QObject* vm = openOnGrid(width, 800);
        QVERIFY(vm);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The tile drawing `id`, or the window for the top bar.
        const auto within = [this, &tileId]() -> QQuickItem* {
            return tileId.isEmpty() ? window->contentItem() : shownTile(tileId);
        };
        const auto named = [&](const QString& name) -> QQuickItem* {
            QQuickItem* in = within();
            return in ? findVisibleItem(in, name) : nullptr;
        };
        // The keys on the item or the part of it that takes them, with their ring.
        const auto keysOn = [this](QQuickItem* item) {
            QQuickItem* held = window->activeFocusItem();
            return item && held && (held == item || item->isAncestorOf(held)) && held->property("visualFocus").toBool();
        };
        const auto tabTo = [&](const std::function<QQuickItem*()>& find) {
            for (int tabs = 0; tabs < 150 && !keysOn(find()); ++tabs)
                QTest::keyClick(window.get(), Qt::Key_Tab);
            return keysOn(find());
        };
        apptest::QuickItemReach reach;
        QTRY_VERIFY_WITH_TIMEOUT(reach.reachable(named(control)), 10000);
        QVERIFY2(tabTo([&] { return named(control); }), "Tab reaches the control");
        // Whether the press started a refresh (Refresh is disabled while it runs).
        bool refreshed = false;
        auto* dashboard = qobject_cast<DashboardViewModel*>(vm);
        QVERIFY(dashboard);
        const auto looking = connect(dashboard, &DashboardViewModel::stateChanged, this,
                                     [&] { refreshed = refreshed || vm->property("streaming").toBool(); });
        const auto stopLooking = qScopeGuard([looking] { disconnect(looking); });
        QTest::keyClick(window.get(), Qt::Key_Return);
        if (press.isEmpty()) {
            // Refresh: disabled while the dashboard is read again, it has the keys back after.
            QTRY_VERIFY_WITH_TIMEOUT(refreshed && !vm->property("streaming").toBool(), 10000);
        } else {
            QQuickItem* popup = nullptr;
            // The sheet's own item, in the window's overlay.
            const auto openPopup = [&]() -> QQuickItem* {
                const auto shown = apptest::visibleItemsOfKind(window->contentItem(), "QQuickPopupItem");
                return shown.isEmpty() ? nullptr : shown.first();
            };
            QTRY_VERIFY((popup = openPopup()));
            for (QChar c : typed)
                QTest::keyClick(window.get(), c.toLatin1());
            QVERIFY2(tabTo([&] { return findVisibleItem(popup, press); }), "Tab reaches the sheet's button");
            QTest::keyClick(window.get(), Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!openPopup(), 10000);
        }
        // Once what the press started has ended (the tile read again after a save or a decision).
        QTRY_VERIFY_WITH_TIMEOUT(!vm->property("streaming").toBool() && vm->property("refreshingIds").toStringList().isEmpty(),
                                 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(keysOn(named(landsOn)), "the keys where they acted", 10000);
        if (!typed.isEmpty()) {
            const auto saved = s.requests(QStringLiteral("/dashboard/widget-instance/wi-mendara-reviews"));
            QCOMPARE(saved.size(), 1);
            // Typed at the end of what the widget watched for.
            QVERIFY(Json::qstr(saved[0]["body"]["synthesisFocus"]).endsWith(typed.trimmed()));
        }
    }

    // Tab goes once round the grid without stopping on a tile's drag grip: it is the pointer's
    // (the keys can do nothing with it), and was a stop on every tile.
    void tabPassesTheDragGripsBy()
    {
        QObject* vm = openOnGrid(1280, 800);
        QVERIFY(vm);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        apptest::QuickItemReach reach;
        QTRY_VERIFY_WITH_TIMEOUT(reach.reachable(findVisibleItem(window.get(), QStringLiteral("dragHandle"))), 10000);
        QTest::keyClick(window.get(), Qt::Key_Tab);
        QQuickItem* first = window->activeFocusItem();
        QVERIFY(first);
        int stops = 0;
        QStringList grips;
        do {
            if (window->activeFocusItem() && window->activeFocusItem()->objectName() == u"dragHandle")
                grips << QString::number(stops);
            QTest::keyClick(window.get(), Qt::Key_Tab);
        } while (window->activeFocusItem() != first && ++stops < 400);
        QVERIFY2(stops > 10 && stops < 400, "Tab goes round the page's controls");
        QVERIFY2(grips.isEmpty(), qPrintable(QStringLiteral("grips at stops ") + grips.join(u',')));
    }

    // The hero card reads in the card colour of the theme, as every card does: its lifted shadow
    // lies under it and never shows through it as a grey wash.
    void heroCardIsDrawnOnTheCardColour_data() { addThemeAndWidthRows(); }
    void heroCardIsDrawnOnTheCardColour()
    {
        QFETCH(QString, theme);
        QFETCH(int, width);
        AppTheme::instance().setModeOverride(theme);
        QObject* vm = open(width, 900);
        QVERIFY(vm);
        QTRY_COMPARE_WITH_TIMEOUT(vm->property("body").toString(), QStringLiteral("widgets"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!vm->property("streaming").toBool(), 10000);
        QQuickItem* hero = waitForVisibleItem(window.get(), QStringLiteral("briefingHeroCard"));
        QVERIFY(hero);
        QTRY_VERIFY(hero->width() > 0 && hero->height() > 0);
        QVERIFY(apptest::waitForFrame(window.get()));
        const QImage image = window->grabWindow();
        // In the card's right padding, half way down, where nothing is written.
        const QPointF p = hero->mapToScene(QPointF(hero->width() - 12, hero->height() / 2));
        const QColor drawn = image.pixelColor(int(p.x() * image.devicePixelRatio()), int(p.y() * image.devicePixelRatio()));
        const QColor card = AppTheme::instance().bgCard();
        const int off = std::max(
            {qAbs(drawn.red() - card.red()), qAbs(drawn.green() - card.green()), qAbs(drawn.blue() - card.blue())});
        QVERIFY2(off <= 3, qPrintable(QStringLiteral("drawn %1, the card is %2").arg(drawn.name(), card.name())));
    }

    void tilesDrawTheirZones_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("width");
        QTest::newRow("light, wide") << "light" << 1440;
        QTest::newRow("dark, wide") << "dark" << 1440;
        QTest::newRow("light, narrow") << "light" << 1000;
        QTest::newRow("dark, narrow") << "dark" << 1000;
    }
    void tilesDrawTheirZones()
    {
        QFETCH(QString, theme);
        QFETCH(int, width);
        AppTheme::instance().setModeOverride(theme);
        QObject* vm = open(width, 1400);
        QVERIFY(vm);
        QTRY_COMPARE_WITH_TIMEOUT(vm->property("body").toString(), QStringLiteral("widgets"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!vm->property("streaming").toBool(), 10000);

        // The briefing is handed the page's view model, not its own empty property.
        QQuickItem* briefing = waitForVisibleItem(window.get(), QStringLiteral("dashboardBriefing"));
        QVERIFY(briefing);
        QCOMPARE(briefing->property("vm").value<QObject*>(), vm);

        QMetaObject::invokeMethod(vm, "setViewMode", Q_ARG(QString, QStringLiteral("grid")));
        QVERIFY(waitForVisibleItem(window.get(), QStringLiteral("memory-review-pa-mendara-memory-1"), 5000));
        render(QStringLiteral("grid_") + theme + u'_' + QString::number(width));
        QVERIFY(findVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-4")));
        QVERIFY(findVisibleItem(window.get(), QStringLiteral("queue-row-pa-mendara-review-2")));

        // A tap on a row opens its sheet; Escape closes it without a decision, and the row stays.
        for (const auto& [row, sheet] : {std::pair{"memory-review-pa-mendara-memory-1", "memoryReviewSheet"},
                                         std::pair{"tracking-health-ins-mendara-4", "trackingHealthSheet"}}) {
            // A tile rebuilt by a late update can swallow a click: the tap is tried again then.
            for (int attempt = 0; attempt < 4 && !findVisibleItem(window.get(), QStringLiteral("sheetTitle")); ++attempt) {
                QQuickItem* line = waitForVisibleItem(window.get(), QString::fromUtf8(row));
                QVERIFY(line);
                // A row is made before its tile is laid out; a click before then lands elsewhere.
                QTRY_VERIFY(line->width() > 0 && line->height() > 0);
                const QPointF at = line->mapToScene(QPointF(line->width() / 2, 18));
                QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
                waitForVisibleItem(window.get(), QStringLiteral("sheetTitle"), 2000);
            }
            QVERIFY(findVisibleItem(window.get(), QStringLiteral("sheetTitle")));
            QCOMPARE(findVisibleItem(window.get(), QStringLiteral("sheetTitle"))->property("text").toString(),
                     QString::fromUtf8(sheet) == QStringLiteral("memoryReviewSheet") ? QStringLiteral("Keep this?")
                                                                                     : QStringLiteral("Tracker check-in"));
            render(QString::fromUtf8(sheet) + u'_' + theme + u'_' + QString::number(width));
            QTest::keyClick(window.get(), Qt::Key_Escape);
            QTRY_VERIFY(!findVisibleItem(window.get(), QStringLiteral("sheetTitle")));
            QVERIFY(findVisibleItem(window.get(), QString::fromUtf8(row)));
        }

        // A decided tracker leaves its tile at once; the other stays.
        QMetaObject::invokeMethod(vm, "reviewDecided", Q_ARG(QString, QStringLiteral("inbox_queue")),
                                  Q_ARG(QString, QStringLiteral("tracking")), Q_ARG(QString, QStringLiteral("ins-mendara-4")));
        QTRY_VERIFY(!findVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-4")));
        // The tile rebuilds after the decision: on a loaded machine that takes a while.
        QVERIFY(waitForVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-3"), 10000));
        // and the tile asks the service to recompute it.
        QTRY_COMPARE(s.requests(QStringLiteral("/dashboard/widgets/inbox_queue/resync")).size(), 1);
    }
};

APP_TEST_CLASS(TestDashboardPage)
#include "test_dashboard_page.moc"
