// The tiles' glyphs: named in today's numbering of the icon set, they land on the same glyph of
// the bundled font, which numbers them one hex digit shorter; a glyph the font lacks draws as
// nothing at all (a tile's chevrons and the dashboard's top-bar buttons were blank that way).
#include "test_main.h"
#include "theme/icon_glyphs.h"
#include "widgets/home_v2/tile_logic.h"

#include <QRawFont>

class TestIconGlyph : public QObject {
    Q_OBJECT
private slots:
    void iconFontCodePoint_data()
    {
        QTest::addColumn<int>("named");
        QTest::addColumn<uint>("font");
        QTest::newRow("chevron-down") << 0xF0140 << 0xF140u;
        QTest::newRow("pencil (edit widgets)") << 0xF03EB << 0xF3EBu;
        QTest::newRow("close") << 0xF0156 << 0xF156u;
        QTest::newRow("check") << 0xF012C << 0xF12Cu;
        QTest::newRow("lightbulb-outline") << 0xF0336 << 0xF336u;
        QTest::newRow("already in the font's numbering") << 0xF134 << 0xF134u;
        QTest::newRow("none") << 0 << 0u;
    }
    void iconFontCodePoint()
    {
        QFETCH(int, named);
        QFETCH(uint, font);
        const char32_t cp = TileLogic::iconFontCodePoint(named);
        QCOMPARE(uint(cp), font);
        if (font == 0)
            return;
        // The build's copy when the test finds it, else the file of the Debian package it comes from.
        QString file = IconGlyphs::fontFile();
        if (file.isEmpty())
            file = QStringLiteral("/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf");
        const QRawFont raw(file, 16);
        QVERIFY(raw.isValid());
        QVERIFY2(raw.supportsCharacter(cp), "the glyph is missing from the font");
    }
};

APP_TEST_CLASS(TestIconGlyph)
#include "test_icon_glyph.moc"
