// A box's shadow drawn in nine pieces from a small blurred image is the shadow blurred whole:
// the pieces meet without a seam, the stretched middle repeats the right pixels, and the far edges
// keep the box's fraction of a pixel.
#include "test_main.h"
#include "theme/painted_items.h"

#include <QPainter>
#include <QQuickWindow>
#include <QVariantMap>

namespace {
// One shadow as AppTheme's shadow lists give it.
QVariantMap shadow(QRgb color, qreal dx, qreal dy, qreal blur, qreal spread)
{
    return QVariantMap{{QStringLiteral("color"), QColor::fromRgba(color)},
                       {QStringLiteral("dx"), dx},
                       {QStringLiteral("dy"), dy},
                       {QStringLiteral("blur"), blur},
                       {QStringLiteral("spread"), spread}};
}
// The blur as three plain box passes (a division per pixel, each column walked down): what
// blurAlpha must give to the byte.
QImage referenceBlur(QImage img, int radius)
{
    const int w = img.width(), h = img.height();
    std::vector<int> a(size_t(w) * size_t(h)), t(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y * w + x)] = qAlpha(img.pixel(x, y));
    const auto pass = [&](const std::vector<int>& src, std::vector<int>& dst, int n, int count, int step, int lineStep) {
        for (int line = 0; line < count; ++line)
            for (int i = 0; i < n; ++i) {
                int sum = 0;
                for (int k = i - radius; k <= i + radius; ++k)
                    sum += src[size_t(line * lineStep + std::clamp(k, 0, n - 1) * step)];
                dst[size_t(line * lineStep + i * step)] = sum / (2 * radius + 1);
            }
    };
    for (int i = 0; i < 3; ++i) {
        pass(a, t, w, h, 1, w);
        pass(t, a, h, w, w, 1);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(0, 0, 0, a[size_t(y * w + x)]));
    return img;
}
}  // namespace

class TestBoxShadow : public QObject {
    Q_OBJECT
private slots:
    void blurMatchesPlainBoxPasses_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("radius");
        QTest::newRow("a card's corner") << QSize(120, 90) << 16;
        QTest::newRow("radius past both sides") << QSize(7, 5) << 9;
        QTest::newRow("one pixel") << QSize(1, 1) << 3;
        QTest::newRow("one row") << QSize(40, 1) << 2;
        QTest::newRow("radius one") << QSize(33, 17) << 1;
        QTest::newRow("wide radius") << QSize(64, 300) << 60;
    }
    void blurMatchesPlainBoxPasses()
    {
        QFETCH(QSize, size);
        QFETCH(int, radius);
        // Opaque and transparent runs with every alpha between, as a box's edge gives after painting.
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        quint32 seed = 7;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                const int alpha = (x + y) % 11 < 4 ? 255 : (x * 3 + y) % 7 == 0 ? 0 : int((seed >> 16) & 0xFF);
                img.setPixel(x, y, qRgba(0, 0, 0, alpha));
            }
        const QImage expected = referenceBlur(img, radius);
        BoxShadowRaster::blurAlpha(img, radius);
        QCOMPARE(img, expected);
    }
    void ninePiecesMatchTheWholeBlur_data()
    {
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("bottom");
        QTest::addColumn<int>("blur");
        QTest::newRow("sign-in card") << QSizeF(392, 520) << 16.0 << 16.0 << 16;
        QTest::newRow("fraction of a pixel tall") << QSizeF(392, 287.4) << 16.0 << 16.0 << 8;
        QTest::newRow("fraction of a pixel wide") << QSizeF(300.6, 200) << 12.0 << 12.0 << 2;
        QTest::newRow("only the top rounded") << QSizeF(400, 300) << 24.0 << 0.0 << 5;
        QTest::newRow("no blur") << QSizeF(200, 180) << 10.0 << 10.0 << 0;
        QTest::newRow("tall and narrow: cut along one axis") << QSizeF(40, 500) << 12.0 << 12.0 << 8;
        QTest::newRow("small tile: nothing to cut") << QSizeF(56, 56) << 12.0 << 12.0 << 16;
    }
    void ninePiecesMatchTheWholeBlur()
    {
        QFETCH(QSizeF, box);
        QFETCH(qreal, top);
        QFETCH(qreal, bottom);
        QFETCH(int, blur);
        const QColor color = QColor::fromRgba(0x40000000);
        const int pad = BoxShadowRaster::margin(blur);
        const QImage whole = BoxShadowRaster::blurred(box, top, bottom, blur, color);
        QImage pieces(whole.size(), QImage::Format_ARGB32_Premultiplied);
        pieces.fill(Qt::transparent);
        {
            QPainter p(&pieces);
            // As the item paints: antialiased and with smooth scaling, which the pieces must not use.
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            BoxShadowRaster::draw(&p, QRectF(QPointF(pad, pad), box), top, bottom, blur, color);
        }
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (pieces.pixel(x, y) != whole.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 against %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(pieces.pixel(x, y), 8, 16)
                                         .arg(whole.pixel(x, y), 8, 16)));
        // The shadow is there: dark under the box, clear at the image's corner.
        QVERIFY(qAlpha(whole.pixel(whole.width() / 2, whole.height() / 2)) > 0);
        QCOMPARE(qAlpha(whole.pixel(0, 0)), 0);
    }

    // Shadows drawn before are reused, never one of another colour, radius or size.
    void aDrawnShadowIsNotReusedForAnother()
    {
        const QSizeF box(392, 520);
        const int pad = BoxShadowRaster::margin(8);
        const auto drawn = [&](QSizeF size, qreal radius, const QColor& color) {
            QImage out(QSize(int(box.width()) + 2 * pad, int(box.height()) + 2 * pad), QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::transparent);
            QPainter p(&out);
            BoxShadowRaster::draw(&p, QRectF(QPointF(pad, pad), size), radius, radius, 8, color);
            return out;
        };
        const auto whole = [&](QSizeF size, qreal radius, const QColor& color) {
            QImage out(QSize(int(box.width()) + 2 * pad, int(box.height()) + 2 * pad), QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::transparent);
            QPainter p(&out);
            p.drawImage(QPointF(0, 0), BoxShadowRaster::blurred(size, radius, radius, 8, color));
            return out;
        };
        const QColor first = QColor::fromRgba(0x40000000);
        QCOMPARE(drawn(box, 16, first), whole(box, 16, first));
        QCOMPARE(drawn(box, 16, first), whole(box, 16, first));
        const QColor second = QColor::fromRgba(0x20000000);
        QCOMPARE(drawn(box, 16, second), whole(box, 16, second));
        QCOMPARE(drawn(box, 4, second), whole(box, 4, second));
        QCOMPARE(drawn(QSizeF(200.5, 300), 16, second), whole(QSizeF(200.5, 300), 16, second));
    }

    // The item draws its shadows as scene-graph pieces over the shared small image: on screen they
    // are what painting the same shadows gives, a pixel's rounding at most, for one shadow and for
    // two (an offset one and a spread one), at whole and fractional sizes.
    void theItemShowsWhatThePiecesPaint_data()
    {
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QVariantList>("shadows");
        QTest::newRow("one card shadow") << QSizeF(300, 220) << QVariantList{shadow(0x40000000, 0, 4, 24, 0)};
        QTest::newRow("two shadows, fractional size")
            << QSizeF(250.5, 180.4) << QVariantList{shadow(0x30102040, 2, 6, 16, 0), shadow(0x20000000, 0, 0, 4, 2)};
        QTest::newRow("small box: one piece") << QSizeF(30, 30) << QVariantList{shadow(0x50000000, 0, 2, 8, 0)};
    }
    void theItemShowsWhatThePiecesPaint()
    {
        QFETCH(QSizeF, box);
        QFETCH(QVariantList, shadows);
        const qreal extent = 48;
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(int(box.width() + 2 * extent) + 20, int(box.height() + 2 * extent) + 20);
        BoxShadowItem item(window.contentItem());
        item.setPosition(QPointF(10, 10));
        item.setSize(box + QSizeF(2 * extent, 2 * extent));
        item.setExtent(extent);
        item.setRadius(16);
        item.setShadows(shadows);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grabWindow().convertToFormat(QImage::Format_ARGB32);

        QImage painted(shown.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::white);
        {
            QPainter p(&painted);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            for (const auto& shadow : item.shadowPieces())
                for (const auto& piece : shadow.pieces)
                    p.drawImage(piece.target.translated(10, 10), shadow.image, piece.source);
        }
        painted = painted.convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!item.shadowPieces().empty());
        int worst = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = painted.pixel(x, y);
                worst = std::max(
                    {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
        // And the shadow is there: darker than the window under the box's lower edge.
        const QPoint belowBox(10 + int(extent + box.width() / 2), 10 + int(extent + box.height()) + 2);
        QVERIFY(qRed(shown.pixel(belowBox)) < 250);
    }

    // Under an opaque box the pieces it hides whole are left out, and only those: with the box
    // painted over both, the shadows look the same. A card's three faint shadows lose their large
    // stretched middles; an offset that takes a middle out past the box keeps it.
    void anOpaqueBoxLeavesOutOnlyWhatItHides_data()
    {
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QVariantList>("shadows");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("a card's three shadows")
            << QSizeF(700, 760)
            << QVariantList{shadow(0x30000000, 0, 1, 4, 0), shadow(0x40000000, 0, 4, 16, -2), shadow(0x30000000, 0, 10, 32, -4)}
            << 3;
        QTest::newRow("offset below the box") << QSizeF(300, 220) << QVariantList{shadow(0x60000000, 0, 200, 4, 0)} << 0;
        // Its near side is under the box; its middle reaches out past the far side.
        QTest::newRow("offset to the side") << QSizeF(300, 220) << QVariantList{shadow(0x60000000, 30, 0, 2, 0)} << 1;
        QTest::newRow("spread: the middle still under the box")
            << QSizeF(300, 220) << QVariantList{shadow(0x60000000, 0, 0, 2, 40)} << 1;
        QTest::newRow("small box: one piece") << QSizeF(30, 30) << QVariantList{shadow(0x50000000, 0, 2, 8, 0)} << 0;
    }
    void anOpaqueBoxLeavesOutOnlyWhatItHides()
    {
        QFETCH(QSizeF, box);
        QFETCH(QVariantList, shadows);
        QFETCH(int, leftOut);
        const qreal extent = 64;
        BoxShadowItem item;
        item.setSize(box + QSizeF(2 * extent, 2 * extent));
        item.setExtent(extent);
        item.setRadius(12);
        item.setShadows(shadows);
        const auto count = [](const std::vector<BoxShadowRaster::Pieces>& all) {
            int n = 0;
            for (const auto& shadow : all)
                n += int(shadow.pieces.size());
            return n;
        };
        const auto shown = [&](const std::vector<BoxShadowRaster::Pieces>& all) {
            QImage out(item.size().toSize() + QSize(0, 260), QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::white);
            QPainter p(&out);
            for (const auto& shadow : all)
                for (const auto& piece : shadow.pieces)
                    p.drawImage(piece.target, shadow.image, piece.source);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFA, 0xFA, 0xF7));
            p.drawRoundedRect(QRectF(QPointF(extent, extent), box), 12, 12);
            return out;
        };
        const auto whole = item.shadowPieces();
        item.setBoxOpaque(true);
        const auto covered = item.shadowPieces();
        QCOMPARE(count(whole) - count(covered), leftOut);
        QCOMPARE(shown(covered), shown(whole));
    }
};

APP_TEST_CLASS(TestBoxShadow)
#include "test_box_shadow.moc"
