// Answer images against the local service: a picture over the size limit is refused by its
// stated length or as it streams, never waited for whole. The service's "/__test/bytes" stalls
// after the bytes it was asked to send, so a client that waits for the whole body first gets no
// answer before the wait below runs out.
#include "local_service_fixture.h"
#include "test_main.h"
#include "view_models/chat/answer_images.h"

#include <QQuickImageResponse>
#include <QSignalSpy>

class AnswerImagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }

    // An Image that sets only its width asks for (width, 0): the picture still decodes, at that
    // width with its height in proportion.
    void decodeSize_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("both sides") << QSize(400, 200) << QSize(100, 100) << QSize(100, 50);
        QTest::newRow("width only") << QSize(400, 200) << QSize(100, 0) << QSize(100, 50);
        QTest::newRow("height only") << QSize(400, 200) << QSize(0, 50) << QSize(100, 50);
        QTest::newRow("width only, a sliver stays a pixel") << QSize(4000, 2) << QSize(100, 0) << QSize(100, 1);
        QTest::newRow("nothing asked") << QSize(400, 200) << QSize() << QSize(400, 200);
        QTest::newRow("zero asked") << QSize(400, 200) << QSize(0, 0) << QSize(400, 200);
        QTest::newRow("unknown picture size") << QSize() << QSize(100, 0) << QSize();
    }
    void decodeSize()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, requested);
        QFETCH(QSize, decoded);
        QCOMPARE(AnswerImages::decodeSize(source, requested), decoded);
    }

    void sizeLimit_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("refused");
        // The limit is 1 MB; the stalls outlast the wait.
        QTest::newRow("a stated length over the limit, little sent")
            << "size=65536&stallAfter=65536&declare=4194304&stallMs=15000" << true;
        QTest::newRow("no stated length, streaming past the limit") << "size=4194304&stallAfter=1179648&stallMs=15000" << true;
        QTest::newRow("a true length over the limit") << "size=2097152&declare=2097152" << true;
        QTest::newRow("at the limit, read whole") << "size=1048576&declare=1048576" << false;
    }
    void sizeLimit()
    {
        QFETCH(QString, query);
        QFETCH(bool, refused);
        AnswerImageProvider provider(1024 * 1024);
        // Not the API base: no bearer, so no secure store is read.
        const QString source = AnswerImages::imageSource(service->baseUrl(MicroserviceHost::auth) +
                                                         QStringLiteral("/__test/bytes?") + query);
        const QString prefix = QStringLiteral("image://") + QLatin1String(AnswerImages::kProviderId) + QLatin1Char('/');
        QVERIFY(source.startsWith(prefix));
        std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(source.mid(prefix.size()), QSize()));
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        QVERIFY(finished.wait(10000));
        if (refused) {
            QCOMPARE(response->errorString(), QStringLiteral("image too large"));
        } else {
            // Read whole: bytes of "x" are no picture, so decoding is what fails.
            QVERIFY(!response->errorString().isEmpty());
            QVERIFY(response->errorString() != QStringLiteral("image too large"));
        }
    }
};

APP_TEST_CLASS(AnswerImagesTest)
#include "test_answer_images.moc"
