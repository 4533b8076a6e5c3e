// A tile's top-right controls as a user meets them: the size picked in the "More options" menu,
// where the keys are in it, and the settings sheet's fields in both themes.
#include "quick_item_reach.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "visual_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <memory>

// The views' QML plugins are imported once for this executable, by the dashboard page test.

using apptest::findVisibleItem;

// Named, not anonymous: the suite is built in unity batches beside other tile tests.
namespace tilecontrols {
// A tile in the window, over a view model with no audio playing and the members the case adds.
#define TILE_QML(tile, members)                              \
    "import QtQuick\n"                                       \
    "import App.Views.Dashboard\n"                           \
    "WidgetTile {\n"                                         \
    "  width: 360\n"                                         \
    "  tile: (" tile ")\n"                                   \
    "  vm: QtObject {\n"                                     \
    "    property string activeItemId: ''\n"                 \
    "    property bool audioLoading: false\n"                \
    "    property bool playing: false\n"                     \
    "    property real durationMs: 0\n"                      \
    "    property real positionMs: 0\n"                      \
    "    property string positionText: ''\n"                 \
    "    property string durationText: ''\n" members "  }\n" \
    "}\n"

// A medium tile that may be resized; its view model keeps the sizes asked and changes nothing
// (the dashboard refused the change).
const char* const tileQml = TILE_QML(
    "{ id: 't1', rich: false, title: 'News watch', shapeId: 'news_watch', canResize: true, size: 'medium' }",
    "    property var asked: []\n"
    "    function setTileSize(id, size) { asked = asked.concat([size]) }\n");

// A tile with settings: its view model keeps the tiles it was asked to read again.
const char* const tunedTileQml = TILE_QML(
    "{ id: 't2', rich: false, title: 'Reviews', shapeId: 'reviews_queue', size: 'medium', canTune: true, "
    "settings: { widgetInstanceId: 'wi-1', synthesisFocus: 'Old focus' } }",
    "    property var reloaded: []\n"
    "    function reloadTile(id) { reloaded = reloaded.concat([id]) }\n");
// A tile whose menu has rows under its size header: refresh, dismiss and remove.
const char* const menuTileQml = TILE_QML(
    "{ id: 't3', rich: false, title: 'News watch', shapeId: 'news_watch', canResize: true, canResync: true, "
    "isDismissible: true, size: 'medium' }",
    "    property var asked: []\n"
    "    function setTileSize(id, size) { asked = asked.concat([size]) }\n");
#undef TILE_QML

// `top` laid over the opaque `under`, as the screen shows it.
QColor over(const QColor& top, const QColor& under)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a), top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

QPoint centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
}  // namespace tilecontrols

class TestTileControls : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> tile;
    apptest::QuickItemReach reach;

    QQuickItem* make(const char* qml)
    {
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/tile_controls_test.qml")));
        // In the window from the start: its menus find the window's overlay as they are made.
        tile.reset(qobject_cast<QQuickItem*>(component.beginCreate(engine->rootContext())));
        if (!tile) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        tile->setParentItem(window->contentItem());
        tile->setPosition(QPointF(20, 20));
        component.completeCreate();
        return tile.get();
    }
    // Waits until a user could press the named item, then presses it.
    bool press(const QString& name)
    {
        QQuickItem* item = nullptr;
        if (!QTest::qWaitFor([&] {
                item = findVisibleItem(window.get(), name);
                return item && reach.reachable(item);
            })) {
            qWarning().noquote() << name << (item ? reach.lastReason() : QStringLiteral("not shown"));
            return false;
        }
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, tilecontrols::centreOf(item));
        return true;
    }

private slots:
    void initTestCase()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { tile.reset(); }
    void cleanupTestCase() { window.reset(); }

    // A size the dashboard does not take leaves the control on the tile's size.
    void aRefusedSizeLeavesTheControlOnTheTilesSize()
    {
        QVERIFY(make(tilecontrols::tileQml));
        QVERIFY(press(QStringLiteral("tileMore")));
        QVERIFY(press(QStringLiteral("tileSizeLarge")));
        QObject* vm = tile->property("vm").value<QObject*>();
        QCOMPARE(vm->property("asked").toStringList(), QStringList{"large"});
        QQuickItem* medium = findVisibleItem(window.get(), QStringLiteral("tileSizeMedium"));
        QQuickItem* large = findVisibleItem(window.get(), QStringLiteral("tileSizeLarge"));
        QVERIFY(medium && large);
        QVERIFY(medium->property("selected").toBool());
        QVERIFY(!large->property("selected").toBool());
    }

    // The size picked from the keys alone: Tab to "More options", Enter opens the menu, Left
    // and Right ask for the next smaller or larger size (the size header was the pointer's only),
    // and Escape puts the menu away with the keys back on its button.
    void theSizeFromTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("Right: larger") << int(Qt::Key_Right) << QStringList{"large"};
        QTest::newRow("Left: smaller") << int(Qt::Key_Left) << QStringList{"small"};
    }
    void theSizeFromTheKeys()
    {
        QFETCH(int, key);
        QVERIFY(make(tilecontrols::tileQml));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QQuickItem* more = nullptr;
        QTRY_VERIFY((more = findVisibleItem(window.get(), QStringLiteral("tileMore"))) && reach.reachable(more));
        const auto keysOnMore = [&] {
            QQuickItem* held = window->activeFocusItem();
            return held == more && more->property("visualFocus").toBool();
        };
        for (int tabs = 0; tabs < 6 && !keysOnMore(); ++tabs)
            QTest::keyClick(window.get(), Qt::Key_Tab);
        QVERIFY2(keysOnMore(), "Tab reaches \"More options\"");
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTRY_VERIFY(findVisibleItem(window.get(), QStringLiteral("tileSizeMedium")));
        QTest::keyClick(window.get(), Qt::Key(key));
        QObject* vm = tile->property("vm").value<QObject*>();
        QTEST(vm->property("asked").toStringList(), "asked");
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!findVisibleItem(window.get(), QStringLiteral("tileSizeMedium")));
        QVERIFY(keysOnMore());
    }

    // Where the keys are in the menu shows the ring, in one place: on the row Up and Down reached,
    // or on the size Left and Right picked (the dashboard refused the change here, so it stays on
    // the tile's own size), until Up or Down goes back to the rows. A row under the pointer shows
    // only its highlight.
    void theMenuShowsWhereTheKeysAre_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("ringOn");  // what shows the ring afterwards
        QTest::newRow("Down: the first row") << QList<int>{Qt::Key_Down} << "popupRow0";
        QTest::newRow("Down twice: the second row") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "popupRow1";
        QTest::newRow("Right: the size") << QList<int>{Qt::Key_Right} << "tileSizeMedium";
        QTest::newRow("Down then Left: the size") << QList<int>{Qt::Key_Down, Qt::Key_Left} << "tileSizeMedium";
        QTest::newRow("Right then Down: back to the rows") << QList<int>{Qt::Key_Right, Qt::Key_Down} << "popupRow0";
    }
    void theMenuShowsWhereTheKeysAre()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, ringOn);
        QVERIFY(make(tilecontrols::menuTileQml));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QQuickItem* more = nullptr;
        QTRY_VERIFY((more = findVisibleItem(window.get(), QStringLiteral("tileMore"))) && reach.reachable(more));
        for (int tabs = 0; tabs < 6 && !(window->activeFocusItem() == more && more->property("visualFocus").toBool()); ++tabs)
            QTest::keyClick(window.get(), Qt::Key_Tab);
        QVERIFY2(more->property("visualFocus").toBool(), "Tab reaches \"More options\"");
        QTest::keyClick(window.get(), Qt::Key_Return);
        QQuickItem* menu = nullptr;
        QTRY_VERIFY((menu = findVisibleItem(window.get(), QStringLiteral("popupMenuLoader"))));
        QQuickItem* lastRow = nullptr;
        QTRY_VERIFY((lastRow = findVisibleItem(menu, QStringLiteral("popupRow2"))) && reach.reachable(lastRow));
        // The items of the menu that show a ring.
        const auto ringed = [menu] {
            QStringList owners;
            for (QQuickItem* ring : apptest::visibleItemsNamed(menu, QStringLiteral("focusRing")))
                for (QQuickItem* p = ring->parentItem(); p && p != menu; p = p->parentItem())
                    if (p->objectName().startsWith(QLatin1String("popupRow")) ||
                        p->objectName().startsWith(QLatin1String("tileSize"))) {
                        owners << p->objectName();
                        break;
                    }
            return owners;
        };
        QCOMPARE(ringed(), QStringList());
        for (int key : keys)
            QTest::keyClick(window.get(), Qt::Key(key));
        QTRY_COMPARE(ringed(), QStringList{ringOn});
        // The pointer over the last row: highlighted, with no ring of its own.
        QTest::mouseMove(window.get(), tilecontrols::centreOf(lastRow));
        auto* highlight = lastRow->findChild<QQuickItem*>(QStringLiteral("rowBackground"));
        QVERIFY(highlight);
        QTRY_VERIFY(highlight->property("color").value<QColor>().alpha() > 0);
        QCOMPARE(ringed(), QStringList{ringOn});
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!findVisibleItem(window.get(), QStringLiteral("popupMenuLoader")));
    }

    // The settings sheet's fields (the subject and both texts) are marked by their fill alone, and
    // show their bounds on the card in the dark theme as in the light: black at 2.5 % was lost on
    // the dark card, and a field's edges showed only while it had the keys.
    void settingsFieldsShowTheirBounds_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void settingsFieldsShowTheirBounds()
    {
        QFETCH(QString, theme);
        AppTheme::instance().setModeOverride(theme);
        const auto back = qScopeGuard([] { AppTheme::instance().setModeOverride(QString()); });
        // How far the light theme's field, as the design fills it, stands out from its card.
        const QColor lightCard = AppTheme::instance().tokenFor(false, QStringLiteral("bgCard"));
        const qreal asInLight = AppTheme::contrastRatio(tilecontrols::over(QColor::fromRgbF(0, 0, 0, 0.025), lightCard),
                                                        lightCard);
        QVERIFY(make(tilecontrols::tunedTileQml));
        QVERIFY(press(QStringLiteral("tileSettings")));
        QObject* sheet = nullptr;
        QTRY_VERIFY((sheet = tile->findChild<QObject*>(QStringLiteral("widgetSettingsSheet"))) &&
                    sheet->property("opened").toBool());
        QList<QQuickItem*> fields{sheet->findChild<QQuickItem*>(QStringLiteral("subjectField"))};
        for (const char* area : {"focusArea", "policyArea"}) {
            QQuickItem* editor = nullptr;
            if (QObject* column = sheet->findChild<QObject*>(QString::fromUtf8(area)))
                editor = column->findChild<QQuickItem*>(QStringLiteral("editor"));
            fields << (editor ? editor->parentItem() : nullptr);
        }
        for (QQuickItem* field : fields) {
            QVERIFY(field);
            // The card the field lies on.
            QQuickItem* card = field->parentItem();
            while (card && !card->property("elevation").isValid())
                card = card->parentItem();
            QVERIFY(card);
            const QColor surface = card->property("color").value<QColor>();
            const qreal ratio = AppTheme::contrastRatio(tilecontrols::over(field->property("color").value<QColor>(), surface),
                                                        surface);
            QVERIFY2(
                ratio >= asInLight - 1e-6,
                qPrintable(
                    QStringLiteral("%1: %2 against %3 on the light card").arg(field->objectName()).arg(ratio).arg(asInLight)));
        }
    }

    // Settings the service took are read back into the tile that opened them; a sheet left
    // without saving reads nothing.
    void savedSettingsReadTheTileAgain_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("left") << false;
    }
    void savedSettingsReadTheTileAgain()
    {
        QFETCH(bool, saved);
        QVERIFY(make(tilecontrols::tunedTileQml));
        QVERIFY(press(QStringLiteral("tileSettings")));
        QObject* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            sheet = tile->findChild<QObject*>(QStringLiteral("widgetSettingsSheet"));
            return sheet && sheet->property("opened").toBool();
        }));
        QObject* form = sheet->property("model").value<QObject*>();
        QVERIFY(form);
        QVERIFY(QMetaObject::invokeMethod(form, "closeRequested", Q_ARG(bool, saved)));
        QObject* vm = tile->property("vm").value<QObject*>();
        QCOMPARE(vm->property("reloaded").toStringList(), saved ? QStringList{"t2"} : QStringList{});
    }
};

APP_TEST_CLASS(TestTileControls)
#include "test_tile_controls.moc"
