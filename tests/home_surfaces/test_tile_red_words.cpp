// The critical tone on a tile as its words and its marks show it: a row's trailing text and an
// expanded meter's percentage are the plain red on the light theme and read at 4.5:1 on the dark
// (on the wash of a hovered row and of the expansion, the lightest they sit on),
// while the row's dot and the meter's bar keep the plain red in both; other tones are unchanged.
// The tile is the presenter's own output for a widget with such rows.
#include "page_window.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "visual_tree.h"
#include "widgets/home_v2/tile_presenter.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The views' QML plugins are imported once for this executable, by the dashboard page test.

using nlohmann::ordered_json;

// Named, not anonymous: the suite is built in unity batches beside other tile tests.
namespace tileredwords {
const QColor plainRed(0xE5, 0x3E, 0x3E);

HomeWidget alertsWidget()
{
    HomeWidget w;
    w.id = QStringLiteral("alerts");
    w.title = QStringLiteral("Alerts");
    w.color = 0xFF3D4A94;
    w.metadata = ordered_json::parse(R"({"previewItems": [
        {"id": "r1", "title": "Card payment failed", "marker": {"tone": "critical"},
         "trailing": {"kind": "status", "value": "Failed", "tone": "critical"},
         "expansion": {"blocks": [{"kind": "meter", "label": "Retries used", "value": 0.8, "tone": "critical"}]}},
        {"id": "r2", "title": "Nightly backup", "trailing": {"kind": "status", "value": "Done", "tone": "success"}}]})");
    return w;
}

QQuickItem* textNamed(QQuickItem* root, const QString& name, const QString& text)
{
    for (QQuickItem* item : apptest::visibleItemsNamed(root, name))
        if (item->property("text").toString() == text)
            return item;
    return nullptr;
}

// The preview row holding `item`.
QQuickItem* rowOf(QQuickItem* item)
{
    for (QQuickItem* p = item; p; p = p->parentItem())
        if (p->property("expanded").isValid() && p->property("row").isValid())
            return p;
    return nullptr;
}

QColor colorOf(QQuickItem* item) { return item ? item->property("color").value<QColor>() : QColor(); }
}  // namespace tileredwords

class TestTileRedWords : public QObject {
    Q_OBJECT
    apptest::ItemWindow shown;

private slots:
    void initTestCase() { QVERIFY(shown.show(QSize(420, 700))); }
    void cleanup() { AppTheme::instance().setModeOverride(QString()); }

    void criticalWordsAndMarks_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    void criticalWordsAndMarks()
    {
        QFETCH(QString, theme);
        AppTheme::instance().setModeOverride(theme);
        const bool dark = theme == u"dark";
        TilePresenter::Options options;
        options.hasAudioState = false;
        const QVariantMap tileMap = TilePresenter::present(tileredwords::alertsWidget(), options);

        const auto tile = shown.make("import QtQuick\nimport App.Views.Dashboard\nWidgetTile { width: 400 }\n",
                                     QStringLiteral("tile_red_words_test.qml"), {{QStringLiteral("tile"), tileMap}});
        QVERIFY(tile);
        QVERIFY(apptest::waitForFrame(shown.window.get()));

        QQuickItem* failed = tileredwords::textNamed(tile.get(), QStringLiteral("rowTrailingText"), QStringLiteral("Failed"));
        QQuickItem* done = tileredwords::textNamed(tile.get(), QStringLiteral("rowTrailingText"), QStringLiteral("Done"));
        QVERIFY(failed && done);
        QQuickItem* row = tileredwords::rowOf(failed);
        QVERIFY(row);
        row->setProperty("expanded", true);
        QVERIFY(apptest::waitForFrame(shown.window.get()));
        QQuickItem* percent = tileredwords::textNamed(row, QStringLiteral("meterPercent"), QStringLiteral("80%"));
        QQuickItem* fill = apptest::findVisibleItem(row, QStringLiteral("meterFill"));
        QQuickItem* dot = apptest::findVisibleItem(row, QStringLiteral("leadingDot"));
        QVERIFY(percent && fill && dot);

        const QColor card = AppTheme::instance().property("bgCard").value<QColor>();
        const QColor overlay = AppTheme::subtleOverlayFor(dark, 0.03);
        // The wash over the card, as it is drawn under a hovered row and under the expansion.
        const QColor washed = QColor::fromRgbF(overlay.redF() * overlay.alphaF() + card.redF() * (1 - overlay.alphaF()),
                                               overlay.greenF() * overlay.alphaF() + card.greenF() * (1 - overlay.alphaF()),
                                               overlay.blueF() * overlay.alphaF() + card.blueF() * (1 - overlay.alphaF()));
        struct Words {
            const char* what;
            QQuickItem* item;
            QColor under;
        };
        QStringList wrong;
        for (const Words& w : {Words{"the trailing \"Failed\"", failed, washed}, Words{"the meter's \"80%\"", percent, washed}}) {
            const QColor c = tileredwords::colorOf(w.item);
            const qreal ratio = AppTheme::contrastRatio(c, w.under);
            if (dark ? ratio < 4.5 : c != tileredwords::plainRed)
                wrong << QStringLiteral("%1: %2 at %3:1 on %4")
                             .arg(QString::fromLatin1(w.what), c.name())
                             .arg(ratio, 0, 'f', 2)
                             .arg(w.under.name());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        // The marks keep the plain red, and another tone's words keep their colour.
        QCOMPARE(tileredwords::colorOf(dot), tileredwords::plainRed);
        QCOMPARE(tileredwords::colorOf(fill), tileredwords::plainRed);
        QCOMPARE(tileredwords::colorOf(done), QColor(0x0F, 0x7B, 0x0F));
    }
};

APP_TEST_CLASS(TestTileRedWords)
#include "test_tile_red_words.moc"
