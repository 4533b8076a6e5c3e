// The page chrome around every page, in small QML scenes: the navigator's back transition, the
// zoom scope's media width, the scaffold's top-bar registration and its wheel hand-off.
#include "queued_work.h"
#include "theme/shell_chrome.h"
#include "test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {
QVariantMap entry(const QString& key, const QString& transition)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("pageId"), key}, {QStringLiteral("transition"), transition}};
}
}  // namespace

class PageChromeTest : public QObject {
    Q_OBJECT
    QQmlEngine engine;
    QTemporaryDir dir;
    std::unique_ptr<QQuickWindow> window;

    // A window holding `body` (QML items), shown at the given size.
    QQuickWindow* scene(const QByteArray& body, int width, int height)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Window\nimport App.Core\nimport App.Theme\nimport App.Views\n"
                          "Window { visible: true; width: " +
                              QByteArray::number(width) + "; height: " + QByteArray::number(height) + "\n" + body + "\n}",
                          QUrl::fromLocalFile(dir.filePath(QStringLiteral("Scene.qml"))));
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window)
            qWarning() << component.errors();
        if (window)
            (void)QTest::qWaitForWindowExposed(window.get());
        return window.get();
    }
    QQuickItem* item(const char* name) { return window->findChild<QQuickItem*>(QLatin1String(name)); }
    QQuickItem* topPage(QQuickItem* stack) { return stack->property("currentItem").value<QQuickItem*>(); }
    void wheel(QQuickItem* over, int angleY)
    {
        const QPointF local(over->width() / 2, over->height() / 2);
        const QPointF scenePos = over->mapToScene(local);
        QWheelEvent e(scenePos, window->mapToGlobal(scenePos), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.get(), &e);
    }

private slots:
    void initTestCase()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QFile blank(dir.filePath(QStringLiteral("Blank.qml")));
        QVERIFY(blank.open(QIODevice::WriteOnly));
        blank.write("import QtQuick\nRectangle { property var route; color: \"white\" }\n");
        QFile named(dir.filePath(QStringLiteral("Named.qml")));
        QVERIFY(named.open(QIODevice::WriteOnly));
        named.write("import QtQuick\nRectangle { property var route; objectName: \"page_\" + route.key }\n");
    }
    void cleanup() { window.reset(); }

    // Going back plays the leaving page's transition in reverse, not the revealed page's.
    void backPlaysTheLeavingPagesTransition_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<bool>("slidesOut");
        QTest::newRow("sliding page over a fading one") << "fade"
                                                        << "slideFromRight" << true;
        QTest::newRow("fading page over a sliding one") << "slideFromRight"
                                                        << "fade" << false;
    }
    void backPlaysTheLeavingPagesTransition()
    {
        QFETCH(QString, below);
        QFETCH(QString, leaving);
        QFETCH(bool, slidesOut);
        const QByteArray url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Blank.qml"))).toString().toUtf8();
        QVERIFY(scene("RouteStackView { objectName: \"stack\"; anchors.fill: parent\n"
                      "  registry: QtObject { function build(e) { return { url: \"" +
                          url + "\", properties: { route: e } } } } }",
                      400, 300));
        QQuickItem* stack = item("stack");
        QVERIFY(stack);
        stack->setProperty("pages", QVariantList{entry(QStringLiteral("a"), below)});
        stack->setProperty("pages", QVariantList{entry(QStringLiteral("a"), below), entry(QStringLiteral("b"), leaving)});
        QTRY_COMPARE(stack->property("busy").toBool(), false);
        QPointer<QQuickItem> top = topPage(stack);
        QVERIFY(top);
        QCOMPARE(top->x(), 0.0);
        stack->setProperty("pages", QVariantList{entry(QStringLiteral("a"), below)});
        // Mid-way through the 300 ms: the leaving page has started to move or to fade.
        QVERIFY(QTest::qWaitFor([&] { return !top || top->x() > 10 || top->opacity() < 0.95; }, 20000));
        QVERIFY(top);
        if (slidesOut) {
            QVERIFY2(top->x() > 10, qPrintable(QString::number(top->x())));
            QCOMPARE(top->opacity(), 1.0);
        } else {
            QCOMPARE(top->x(), 0.0);
            QVERIFY2(top->opacity() < 0.95, qPrintable(QString::number(top->opacity())));
        }
        QTRY_COMPARE(stack->property("busy").toBool(), false);
    }

    // The first page of a navigator that makes it over the following frames: its skeleton is on top
    // at once, the page replaces it when made, and a navigation made before then lands where it
    // was sent, with no page made twice left over.
    void firstPageFollowsItsSkeleton_data()
    {
        QTest::addColumn<QStringList>("then");  // the pages asked for right after the first, "" = none
        QTest::addColumn<QString>("top");       // the page on top once all is made
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("pagesA");  // how many "a" pages are in the scene: one, or none until needed
        QTest::newRow("left alone") << QStringList() << "page_a" << 1 << 1;
        QTest::newRow("a page pushed at once") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << "page_b" << 2 << 0;
        QTest::newRow("replaced at once") << QStringList{QStringLiteral("c")} << "page_c" << 1 << 0;
    }
    void firstPageFollowsItsSkeleton()
    {
        QFETCH(QStringList, then);
        QFETCH(QString, top);
        QFETCH(int, depth);
        QFETCH(int, pagesA);
        const QByteArray url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Named.qml"))).toString().toUtf8();
        QVERIFY(scene("RouteStackView { objectName: \"stack\"; anchors.fill: parent\n"
                      "  property int readyCount: 0\n  onFirstPageReady: readyCount++\n"
                      "  incubatesFirstPage: true\n"
                      "  firstPageSkeleton: Component { Item { objectName: \"skeleton\" } }\n"
                      "  registry: QtObject { function build(e) { return { url: \"" +
                          url + "\", properties: { route: e } } } } }",
                      400, 300));
        QQuickItem* stack = item("stack");
        QVERIFY(stack);
        stack->setProperty("pages", QVariantList{entry(QStringLiteral("a"), QStringLiteral("default"))});
        QCOMPARE(topPage(stack)->objectName(), QStringLiteral("skeleton"));
        if (!then.isEmpty()) {
            QVariantList pages;
            for (const QString& key : then)
                pages << entry(key, QStringLiteral("default"));
            stack->setProperty("pages", pages);
        }
        QTRY_COMPARE(topPage(stack)->objectName(), top);
        QTRY_COMPARE(stack->property("busy").toBool(), false);
        QCOMPARE(stack->property("depth").toInt(), depth);
        // Every page being made has been made (a page made for nothing would have appeared by
        // then), and what the stack let go of is gone: none is left in the scene.
        QQmlIncubationController* incubation = qmlEngine(stack) ? qmlEngine(stack)->incubationController() : nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(!incubation || incubation->incubatingObjectCount() == 0, 10000);
        QVERIFY(apptest::waitForQueuedWork());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(stack->findChildren<QQuickItem*>(QStringLiteral("page_a")).size(), pagesA);
        QCOMPARE(stack->findChildren<QQuickItem*>(QStringLiteral("skeleton")).size(), 0);
        QCOMPARE(stack->property("readyCount").toInt(), then.isEmpty() ? 1 : 0);
        QVERIFY(topPage(stack)->isVisible());
        // The page it made itself goes when the stack lets it go.
        stack->setProperty("pages", QVariantList{entry(QStringLiteral("d"), QStringLiteral("default"))});
        QTRY_COMPARE(topPage(stack)->objectName(), QStringLiteral("page_d"));
        QTRY_COMPARE(stack->findChildren<QQuickItem*>(QStringLiteral("page_a")).size(), 0);
    }

    // A page inside the zoom scope lays out for the zoomed pane's width; at exactly 1.0 it keeps
    // the window's width.
    void zoomScopeGivesTheZoomedWidth_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("mediaWidth");
        QTest::addColumn<bool>("expanded");
        QTest::newRow("1.0: the window") << 1.0 << 1440.0 << true;
        QTest::newRow("1.25: pane narrower than expanded") << 1.25 << 800.0 << false;
        QTest::newRow("0.8: pane widened") << 0.8 << 1250.0 << true;
    }
    void zoomScopeGivesTheZoomedWidth()
    {
        QFETCH(double, zoom);
        QFETCH(double, mediaWidth);
        QFETCH(bool, expanded);
        QVERIFY(scene("ZoomScope { objectName: \"zoom\"; width: 1000; height: 800; zoom: " + QByteArray::number(zoom) +
                          "\n  AppScaffold { objectName: \"scaffold\"; anchors.fill: parent; title: \"Tasks\" } }",
                      1440, 900));
        QQuickItem* scaffold = item("scaffold");
        QVERIFY(scaffold);
        QCOMPARE(scaffold->property("mediaWidth").toDouble(), mediaWidth);
        QCOMPARE(scaffold->property("expanded").toBool(), expanded);
    }

    // Only the expanded scaffold hands a chrome to the shell's top bar; a narrow one registers none,
    // and narrowing the window takes the registration away.
    void narrowScaffoldRegistersNoChrome()
    {
        auto& registry = PageChromeRegistry::instance();
        QCOMPARE(registry.current(), QVariantMap{});
        QVERIFY(scene("AppScaffold { objectName: \"scaffold\"; anchors.fill: parent; title: \"Tasks\" }", 700, 600));
        QCOMPARE(registry.current(), QVariantMap{});
        window->setWidth(1200);
        QTRY_COMPARE(registry.current().value(QStringLiteral("title")).toString(), QStringLiteral("Tasks"));
        window->setWidth(700);
        QTRY_COMPARE(registry.current(), QVariantMap{});
        window->setWidth(1200);
        QTRY_VERIFY(!registry.current().isEmpty());
        window.reset();
        QCOMPARE(registry.current(), QVariantMap{});
    }

    // Below the breakpoint the shell has no top bar, so a page on the bare scaffold draws its own
    // app bar over its content: its title and the drawer's button (or a back arrow when it has
    // one); at desktop widths the bar is gone and the content starts at the top.
    void pageScaffoldDrawsItsAppBarWhenNarrow_data()
    {
        QTest::addColumn<QString>("showBack");
        QTest::addColumn<bool>("back");
        QTest::newRow("nothing said, nowhere to go back to") << "undefined" << false;
        QTest::newRow("a back arrow asked for") << "true" << true;
    }
    void pageScaffoldDrawsItsAppBarWhenNarrow()
    {
        QFETCH(QString, showBack);
        QFETCH(bool, back);
        QVERIFY(scene(
            "PageScaffold { objectName: \"scaffold\"; anchors.fill: parent; title: \"Calendar\"; showBack: " + showBack.toUtf8() +
                "\n"
                "  Item { objectName: \"content\"; anchors.fill: parent } }",
            700, 600));
        QQuickItem* content = item("content");
        QVERIFY(content);
        QTRY_COMPARE(content->mapToScene(QPointF()).y(), 56.0);
        QQuickItem* title = item("narrowAppBarTitle");
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->property("text").toString(), QStringLiteral("Calendar"));
        QCOMPARE(item("narrowBackButton")->isVisible(), back);
        QCOMPARE(item("drawerButton")->isVisible(), !back);
        window->setWidth(1200);
        QTRY_COMPARE(content->mapToScene(QPointF()).y(), 0.0);
        QVERIFY(!item("narrowAppBar")->isVisible());
    }

    // On the desktop a body that does not scroll itself hands the wheel to the scroll view around
    // the page, within that view's extent; a scrolling body keeps it.
    void wheelGoesToTheEnclosingScrollView()
    {
        QVERIFY(scene("Flickable { objectName: \"outer\"; anchors.fill: parent; contentHeight: 1000\n"
                      "  AppScaffold { objectName: \"scaffold\"; width: 1200; height: 1000; title: \"Tasks\"\n"
                      "    MouseArea { anchors.fill: parent } } }",
                      1200, 600));
        QQuickItem* outer = item("outer");
        QQuickItem* scaffold = item("scaffold");
        QVERIFY(outer && scaffold);
        wheel(scaffold, -120);
        QTRY_VERIFY2(outer->property("contentY").toDouble() > 0, qPrintable(outer->property("contentY").toString()));
        for (int i = 0; i < 40; ++i)
            wheel(scaffold, -120);
        QTRY_COMPARE(outer->property("contentY").toDouble(), 400.0);
        for (int i = 0; i < 40; ++i)
            wheel(scaffold, 120);
        QTRY_COMPARE(outer->property("contentY").toDouble(), 0.0);
    }
};

APP_TEST_CLASS(PageChromeTest)
#include "test_page_chrome.moc"
