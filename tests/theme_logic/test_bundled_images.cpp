// The app's own pictures through the bundled-image provider: the plain file at its own size, the
// "@2x" variant for a high-density request, scaled to what was asked for, and nothing for a name
// that is not shipped.
#include "test_main.h"
#include "theme/bundled_images.h"

class TestBundledImages : public QObject {
    Q_OBJECT
private slots:
    void providerPicksTheVariantForTheRequest_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("sameAs");  // the shipped file it must equal; empty: none
        const QString dots = QStringLiteral("assets/decor/auth_dots_light.png");
        QTest::newRow("its own size") << dots << QSize() << QSize(40, 40) << QStringLiteral(":/assets/decor/auth_dots_light.png");
        QTest::newRow("1x request") << dots << QSize(40, 40) << QSize(40, 40)
                                    << QStringLiteral(":/assets/decor/auth_dots_light.png");
        QTest::newRow("2x request") << dots << QSize(80, 80) << QSize(80, 80)
                                    << QStringLiteral(":/assets/decor/auth_dots_light@2x.png");
        QTest::newRow("1.5x request: the 2x scaled down") << dots << QSize(60, 60) << QSize(60, 60) << QString();
        QTest::newRow("no 2x shipped: scaled up")
            << QStringLiteral("assets/decor/auth_glow_top_light.png") << QSize(128, 128) << QSize(128, 128) << QString();
        QTest::newRow("not shipped") << QStringLiteral("assets/decor/nothing.png") << QSize() << QSize(0, 0) << QString();
    }
    void providerPicksTheVariantForTheRequest()
    {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        QFETCH(QSize, size);
        QFETCH(QString, sameAs);
        BundledImageProvider provider;
        QSize reported;
        const QImage image = provider.requestImage(id, &reported, requested);
        QCOMPARE(image.size(), size);
        QCOMPARE(reported, size);
        if (!sameAs.isEmpty())
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), QImage(sameAs).convertToFormat(QImage::Format_ARGB32));
    }
};

APP_TEST_CLASS(TestBundledImages)
#include "test_bundled_images.moc"
