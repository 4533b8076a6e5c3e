// An icon drawn by SvgIcon: each item shows its own tint at its own size, whatever another item
// with the same picture drew before it (the drawn icons are kept and shared between items).
#include "test_main.h"
#include "theme/painted_items.h"

#include <QImage>
#include <QPainter>

namespace {
// The item's picture as it paints it, on a transparent image of its size.
QImage painted(SvgIcon& icon)
{
    QImage out(QSize(int(icon.width()), int(icon.height())), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    icon.paint(&p);
    return out;
}

// The most opaque pixel's colour, unpremultiplied: the icon's tint.
QColor strongest(const QImage& img)
{
    QRgb best = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > qAlpha(best))
                best = img.pixel(x, y);
    return QColor::fromRgba(qUnpremultiply(best));
}
}  // namespace

class SvgIconTest : public QObject {
    Q_OBJECT
private slots:
    void eachItemShowsItsOwnTintAndSize_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<int>("firstSize");
        QTest::addColumn<int>("secondSize");
        QTest::newRow("two tints, one size") << "assets/icons/facebook.svg" << QColor(Qt::red) << QColor(Qt::blue) << 14 << 14;
        QTest::newRow("one tint, two sizes") << "assets/icons/whatsapp.svg" << QColor(Qt::red) << QColor(Qt::red) << 12 << 24;
        QTest::newRow("the same look twice")
            << "assets/icons/instagram.svg" << QColor(Qt::darkGreen) << QColor(Qt::darkGreen) << 16 << 16;
    }
    void eachItemShowsItsOwnTintAndSize()
    {
        QFETCH(QString, source);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(int, firstSize);
        QFETCH(int, secondSize);
        SvgIcon a, b;
        for (auto [icon, tint, size] : {std::tuple{&a, first, firstSize}, std::tuple{&b, second, secondSize}}) {
            icon->setSource(source);
            icon->setColor(tint);
            icon->setSize(QSizeF(size, size));
        }
        QVERIFY2(a.valid() && b.valid(), qPrintable(source));
        const QImage one = painted(a);
        const QImage two = painted(b);
        QCOMPARE(strongest(one).rgb(), first.rgb());
        QCOMPARE(strongest(two).rgb(), second.rgb());
        // Drawn afresh, each item gives the same picture as its first time.
        QCOMPARE(painted(a), one);
        QCOMPARE(painted(b), two);
        if (first == second && firstSize == secondSize)
            QCOMPARE(two, one);
    }
};

APP_TEST_CLASS(SvgIconTest)
#include "test_svg_icon.moc"
