// The sectioned tile as the carousel shows it (its card's height, sections one open at a time):
// the open section takes its zone's height up to what the card leaves it once every header has
// its 56 px (never under 120 px), a taller zone scrolls inside its section while the headers
// stay put, and a section grows or shrinks over 220 ms when a header is tapped. With
// APP_RENDER_DIR set, a capped tile is saved in both themes.
#include "test_main.h"
#include "theme/app_theme.h"
#include "theme_renders.h"
#include "visual_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The views' QML plugins are imported once for this executable, by the dashboard page test.

using apptest::findVisibleItem;

// Named, not anonymous: the suite is built in unity batches beside other tile tests.
namespace tileaccordion {
constexpr double headerAndPadding = 56 + 8;  // the rich card's header over the group, its padding under it

const char* const tileQml =
    "import QtQuick\n"
    "import App.Views.Dashboard\n"
    "WidgetTile {\n"
    "  property int rowCount: 20\n"
    "  property int sectionCount: 3\n"
    "  width: 360\n"
    "  sectioned: true; fillHeight: true\n"
    "  tile: {\n"
    "    const rows = []\n"
    "    for (let i = 0; i < rowCount; ++i)\n"
    "      rows.push({ id: 'r' + i, title: 'Invoice ' + i, subtitle: 'due in ' + i + ' days', hasSubtitle: true })\n"
    "    return { id: 't1', rich: true, title: 'Revenue watch', color: '#3D4A94', hasData: true,\n"
    "      dataSummary: rowCount + ' items', footerCount: 0, rows: rows,\n"
    "      analysis: sectionCount >= 2 ? { headline: 'Two invoices are late', bullets: [ 'A is a week late' ] } : null,\n"
    "      seeingSummary: 'Two invoices are late',\n"
    "      nextStep: sectionCount >= 3 ? { kind: 'suggestions', actions: [ { title: 'Chase invoice A', route: '/tasks' } ],\n"
    "                                      moreLabel: '' } : { kind: 'none' },\n"
    "      nextSummary: 'Chase invoice A' }\n"
    "  }\n"
    "}\n";

QPoint centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

// The item under `item` with that name, shown or not.
QQuickItem* anyNamed(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = anyNamed(child, name))
            return found;
    return nullptr;
}

QQuickItem* scrollerOf(QQuickItem* slot) { return anyNamed(slot, QStringLiteral("sectionScroller")); }

// A vertical drag by `dy` through `steps` moves, as a finger pulls it.
void drag(QQuickWindow* window, QPoint from, int dy, int steps = 12)
{
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(16);  // a finger's pace, one move a frame: the drag's speed is what the flick reads
        QTest::mouseMove(window, from + QPoint(0, dy * i / steps));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy));
}
}  // namespace tileaccordion

class TestTileAccordion : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> tile;

    // A fresh sectioned tile of that height with that many sections and rows, laid out.
    QQuickItem* makeTile(double height, int sections, int rows)
    {
        tile.reset(qobject_cast<QQuickItem*>(component->createWithInitialProperties({{QStringLiteral("rowCount"), rows},
                                                                                     {QStringLiteral("sectionCount"), sections},
                                                                                     {QStringLiteral("height"), height}})));
        if (!tile)
            return nullptr;
        tile->setParentItem(window->contentItem());
        tile->setPosition(QPointF(20, 20));
        if (!apptest::waitForFrame(window.get()))
            return nullptr;
        return tile.get();
    }

private slots:
    void initTestCase()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(tileaccordion::tileQml, QUrl(QStringLiteral("qrc:/tile_accordion_test.qml")));
        QVERIFY2(component->isReady(), qPrintable(component->errorString()));
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 1000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { tile.reset(); }

    void theOpenSectionIsCappedByTheCard_data()
    {
        QTest::addColumn<double>("tileHeight");
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("rows");
        // The open zone's height; -1: the zone's own height (it is under the cap).
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("scrolls");
        // 600 px card: 536 px offered to the group, 56 px a section.
        QTest::newRow("600 px, three sections") << 600.0 << 3 << 20 << 536.0 - 168 << true;
        QTest::newRow("600 px, one section") << 600.0 << 1 << 20 << 536.0 - 56 << true;
        QTest::newRow("900 px, two sections") << 900.0 << 2 << 20 << 836.0 - 112 << true;
        // 236 - 168 is 68: the cap never goes under 120.
        QTest::newRow("300 px, three sections: 120 at least") << 300.0 << 3 << 20 << 120.0 << true;
        QTest::newRow("900 px, a short zone keeps its height") << 900.0 << 3 << 2 << -1.0 << false;
    }
    void theOpenSectionIsCappedByTheCard()
    {
        QFETCH(double, tileHeight);
        QFETCH(int, sections);
        QFETCH(int, rows);
        QFETCH(double, expected);
        QFETCH(bool, scrolls);
        QQuickItem* t = makeTile(tileHeight, sections, rows);
        QVERIFY(t);
        QQuickItem* slot = findVisibleItem(t, QStringLiteral("tileDataSlot"));
        QQuickItem* zone = findVisibleItem(t, QStringLiteral("tileDataZone"));
        QVERIFY(slot && zone);
        QQuickItem* scroller = tileaccordion::scrollerOf(slot);
        QVERIFY(scroller);
        QCOMPARE(slot->height(), expected < 0 ? zone->height() : expected);
        QCOMPARE(scroller->property("interactive").toBool(), scrolls);
        QCOMPARE(apptest::visibleItemsNamed(t, QStringLiteral("tileSectionHeader")).size(), sections);
        // Where the card leaves room for it, every header is on the card: the tile keeps the
        // card's height and a later section's header meets its inner bottom.
        if (tileHeight - tileaccordion::headerAndPadding - 56 * sections >= 120) {
            QCOMPARE(t->implicitHeight(), tileHeight);
            if (sections > 1)
                QCOMPARE(apptest::bottomIn(apptest::visibleItemsNamed(t, QStringLiteral("tileSectionHeader")).last(), t),
                         tileHeight - 8);
        }
    }

    void aTallSectionScrollsInsideItself()
    {
        QQuickItem* t = makeTile(600, 3, 20);
        QVERIFY(t);
        QQuickItem* slot = findVisibleItem(t, QStringLiteral("tileDataSlot"));
        QQuickItem* scroller = tileaccordion::scrollerOf(slot);
        QVERIFY(slot && scroller);
        const auto headers = apptest::visibleItemsNamed(t, QStringLiteral("tileSectionHeader"));
        QCOMPARE(headers.size(), 3);
        const double lastHeaderTop = apptest::topIn(headers.last(), t);
        const double room = scroller->property("contentHeight").toDouble() - scroller->height();
        QVERIFY2(room > 300, "the zone is well taller than its section");

        // Up: the rows move under the section's top, the section and the headers stay.
        tileaccordion::drag(window.get(), tileaccordion::centreOf(slot), -200);
        QTRY_VERIFY(!scroller->property("moving").toBool());
        const double scrolled = scroller->property("contentY").toDouble();
        QVERIFY2(scrolled > 100, qPrintable(QString::number(scrolled)));
        QCOMPARE(slot->height(), 536.0 - 168);
        QCOMPARE(apptest::topIn(headers.last(), t), lastHeaderTop);

        // Far up: it stops at the zone's end. Far down: back at its top, no overshoot.
        for (int i = 0; i < 6; ++i)
            tileaccordion::drag(window.get(), tileaccordion::centreOf(slot), -300);
        QTRY_VERIFY(!scroller->property("moving").toBool());
        QCOMPARE(scroller->property("contentY").toDouble(), room);
        for (int i = 0; i < 6; ++i)
            tileaccordion::drag(window.get(), tileaccordion::centreOf(slot), 300);
        QTRY_VERIFY(!scroller->property("moving").toBool());
        QCOMPARE(scroller->property("contentY").toDouble(), 0.0);
    }

    void aSectionOpensAndClosesOver220ms()
    {
        QQuickItem* t = makeTile(600, 3, 20);
        QVERIFY(t);
        QQuickItem* data = findVisibleItem(t, QStringLiteral("tileDataSlot"));
        QQuickItem* next = tileaccordion::anyNamed(t, QStringLiteral("tileNextSlot"));
        QVERIFY(data && next);
        QVERIFY(!next->isVisible());
        QCOMPARE(next->height(), 0.0);
        for (QQuickItem* slot : {data, next}) {
            QObject* animation = slot->findChild<QObject*>(QStringLiteral("sectionSlotAnimation"), Qt::FindDirectChildrenOnly);
            QVERIFY(animation);
            QCOMPARE(animation->property("duration").toInt(), 220);
            QCOMPARE(animation->property("easing").value<QEasingCurve>().type(), QEasingCurve::OutCubic);
        }

        // The third header: the next step opens while the data closes, both gradually.
        const auto headers = apptest::visibleItemsNamed(t, QStringLiteral("tileSectionHeader"));
        QCOMPARE(headers.size(), 3);
        // The click may let a frame or two of the slide through, no more.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, tileaccordion::centreOf(headers.last()));
        QVERIFY(next->isVisible());
        QVERIFY2(data->height() > 100, qPrintable(QString::number(data->height())));
        QQuickItem* nextZone = tileaccordion::anyNamed(next, QStringLiteral("tileNextStep"));
        QVERIFY(nextZone);
        QTRY_COMPARE(next->height(), nextZone->height());
        QVERIFY(nextZone->height() > 0);
        QTRY_VERIFY(!data->isVisible());
        QCOMPARE(data->height(), 0.0);

        // The open third header again: back to the first section, again gradually.
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          tileaccordion::centreOf(apptest::visibleItemsNamed(t, QStringLiteral("tileSectionHeader")).last()));
        QVERIFY(data->isVisible());
        QVERIFY2(data->height() < 536.0 - 168 - 100, qPrintable(QString::number(data->height())));
        QVERIFY2(next->height() > 0, "the next step shrinks, it does not vanish");
        QTRY_COMPARE(data->height(), 536.0 - 168);
        QTRY_VERIFY(!next->isVisible());
    }

    // The carousel refreshes on a pull-down of its card's own scroll view: a section that scrolls
    // inside itself hands a pull at its top on to the card.
    void aPullAtTheTopOfASectionReachesTheCard()
    {
        QQmlComponent card(engine.get());
        card.setData("import QtQuick\n"
                     "import App.Views.Dashboard\n"
                     "Flickable {\n"
                     "  width: 360; height: 600; contentHeight: height + 1\n"
                     "  boundsBehavior: Flickable.DragOverBounds\n"
                     "  property real pulled: 0\n"
                     "  onContentYChanged: if (-contentY > pulled) pulled = -contentY\n"
                     "  WidgetTile {\n"
                     "    width: 360; height: 600; sectioned: true; fillHeight: true\n"
                     "    tile: ({ id: 't', rich: true, title: 'Revenue watch', hasData: true, footerCount: 0,\n"
                     "      rows: Array.from({ length: 20 }, (_, i) => ({ id: 'r' + i, title: 'Invoice ' + i,\n"
                     "                                                 subtitle: 'due', hasSubtitle: true })),\n"
                     "      analysis: { headline: 'Two invoices are late', bullets: [] }, nextStep: { kind: 'none' } })\n"
                     "  }\n"
                     "}\n",
                     QUrl(QStringLiteral("qrc:/tile_accordion_card_test.qml")));
        QVERIFY2(card.isReady(), qPrintable(card.errorString()));
        tile.reset(qobject_cast<QQuickItem*>(card.create()));
        QVERIFY(tile);
        tile->setParentItem(window->contentItem());
        QVERIFY(apptest::waitForFrame(window.get()));
        QQuickItem* slot = findVisibleItem(tile.get(), QStringLiteral("tileDataSlot"));
        QVERIFY(slot);
        QVERIFY(tileaccordion::scrollerOf(slot)->property("interactive").toBool());
        tileaccordion::drag(window.get(), tileaccordion::centreOf(slot), 200);
        QVERIFY2(tile->property("pulled").toDouble() > 60, qPrintable(tile->property("pulled").toString()));
        QCOMPARE(tileaccordion::scrollerOf(slot)->property("contentY").toDouble(), 0.0);
    }

    void render()
    {
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (dir.isEmpty())
            QSKIP("APP_RENDER_DIR not set");
        QQuickItem* t = makeTile(600, 3, 20);
        QVERIFY(t);
        tileaccordion::drag(window.get(), tileaccordion::centreOf(findVisibleItem(t, QStringLiteral("tileDataSlot"))), -150);
        QTest::qWait(400);  // pictures for a person only, checked by nobody: the drag's settle ends first
        apptest::saveInBothThemes(window.get(), dir, QStringLiteral("tile_accordion"));
    }
};

APP_TEST_CLASS(TestTileAccordion)
#include "test_tile_accordion.moc"
