// The rich tile's height in its two homes: in the carousel's card it takes the card's height and
// its tail (the later section headers, or the flat form's analysis and next step) sits on the
// card's inner bottom edge; on the dashboard it keeps its natural height with the zones stacked
// one after another. With APP_RENDER_DIR set, the carousel card is saved in both themes.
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

namespace {
constexpr double tileHeight = 600;
constexpr double cardBottomPadding = 8;  // the rich card's padding under its body

const char* const tilesQml = "import QtQuick\n"
                             "import App.Views.Dashboard\n"
                             "Row {\n"
                             "  spacing: 10\n"
                             "  property var tileData: ({ id: 't1', rich: true, title: 'Revenue watch',\n"
                             "    color: '#3D4A94', hasData: true, dataSummary: '2 items', footerCount: 0,\n"
                             "    rows: [ { id: 'a', title: 'Invoice A', subtitle: 'due today', hasSubtitle: true },\n"
                             "            { id: 'b', title: 'Invoice B', subtitle: 'due Friday', hasSubtitle: true } ],\n"
                             "    analysis: { headline: 'Two invoices are late', bullets: [ 'A is a week late' ] },\n"
                             "    seeingSummary: 'Two invoices are late', nextStep: { kind: 'none' } })\n"
                             "  WidgetTile { objectName: 'carouselTile'; width: 360; height: 600; tile: parent.tileData;\n"
                             "               sectioned: true; fillHeight: true }\n"
                             "  WidgetTile { objectName: 'flatFilledTile'; width: 360; height: 600; tile: parent.tileData;\n"
                             "               fillHeight: true }\n"
                             "  WidgetTile { objectName: 'dashboardTile'; width: 360; tile: parent.tileData }\n"
                             "}\n";

}  // namespace

class TestTileFillHeight : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> tiles;

private slots:
    void initTestCase()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(engine.get());
        component.setData(tilesQml, QUrl(QStringLiteral("qrc:/tile_fill_height_test.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        tiles.reset(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY(tiles);
        window = std::make_unique<QQuickWindow>();
        window->resize(1120, 640);
        tiles->setParentItem(window->contentItem());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(apptest::waitForFrame(window.get()));
    }

    void carouselSectionsAfterTheFirstSitOnTheCardsBottom()
    {
        QQuickItem* tile = findVisibleItem(tiles.get(), QStringLiteral("carouselTile"));
        QVERIFY(tile);
        const auto headers = apptest::visibleItemsNamed(tile, QStringLiteral("tileSectionHeader"));
        QCOMPARE(headers.size(), 2);
        QQuickItem* data = findVisibleItem(tile, QStringLiteral("tileDataZone"));
        QVERIFY(data);
        // The first section stays at the top, right under its header; the last header meets the
        // card's inner bottom.
        QCOMPARE(apptest::topIn(data, tile), apptest::bottomIn(headers.first(), tile));
        QVERIFY(apptest::topIn(headers.last(), tile) > apptest::bottomIn(data, tile) + 100);
        QCOMPARE(apptest::bottomIn(headers.last(), tile), tileHeight - cardBottomPadding);
        QCOMPARE(tile->implicitHeight(), tileHeight);
    }

    void flatFilledTilePushesTheAnalysisDown()
    {
        QQuickItem* tile = findVisibleItem(tiles.get(), QStringLiteral("flatFilledTile"));
        QVERIFY(tile);
        QQuickItem* analysis = findVisibleItem(tile, QStringLiteral("tileAnalysisZone"));
        QVERIFY(analysis);
        QCOMPARE(apptest::bottomIn(analysis, tile), tileHeight - cardBottomPadding);
    }

    void dashboardTileKeepsItsNaturalHeight()
    {
        QQuickItem* tile = findVisibleItem(tiles.get(), QStringLiteral("dashboardTile"));
        QVERIFY(tile);
        QVERIFY(apptest::visibleItemsNamed(tile, QStringLiteral("tileFillSpacer")).isEmpty());
        QQuickItem* data = findVisibleItem(tile, QStringLiteral("tileDataZone"));
        QQuickItem* analysis = findVisibleItem(tile, QStringLiteral("tileAnalysisZone"));
        QVERIFY(data && analysis);
        // The analysis follows the rows directly and the card ends under it.
        QCOMPARE(apptest::topIn(analysis, tile), apptest::bottomIn(data, tile));
        QCOMPARE(tile->height(), apptest::bottomIn(analysis, tile) + cardBottomPadding);
        QVERIFY(tile->height() < tileHeight - 100);
    }

    void render()
    {
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (dir.isEmpty())
            QSKIP("APP_RENDER_DIR not set");
        apptest::saveInBothThemes(window.get(), dir, QStringLiteral("tile_fill_height"));
    }
};

APP_TEST_CLASS(TestTileFillHeight)
#include "test_tile_fill_height.moc"
