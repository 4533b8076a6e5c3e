// The one entry point for outside JSON: hostile texts give a clean refusal, never a crash.
#include "hostile_json.h"
#include "models/json_reader.h"
#include "models/json_variant.h"
#include "test_main.h"

class JsonEntryTest : public QObject {
    Q_OBJECT
private slots:
    void hostileTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("why");  // part of the error text when refused
        using HostileJson::nestedArrays;
        using HostileJson::nestedObjects;
        QTest::newRow("deep objects") << nestedObjects(15000) << false << "deeper than 256";
        QTest::newRow("deep arrays") << nestedArrays(100000) << false << "deeper than 256";
        QTest::newRow("at the limit") << nestedArrays(Json::kMaxNesting) << true << "";
        QTest::newRow("one past the limit") << nestedArrays(Json::kMaxNesting + 1) << false << "deeper";
        QTest::newRow("objects at the limit") << nestedObjects(Json::kMaxNesting) << true << "";
        QTest::newRow("brackets inside a string") << QByteArray("[\"" + QByteArray(1000, '{') + "\"]") << true << "";
        QTest::newRow("escaped quote keeps the string open")
            << QByteArray("[\"\\\"" + QByteArray(1000, '[') + "\"]") << true << "";
        QTest::newRow("deep after a string") << QByteArray("[\"]\"," + nestedArrays(300) + "]") << false << "deeper";
        QTest::newRow("number overflow") << QByteArray("{\"n\":1e999}") << false << "overflow";
        QTest::newRow("huge integer becomes real") << QByteArray("{\"n\":123456789012345678901234567890}") << true << "";
        QTest::newRow("invalid utf-8") << QByteArray("{\"s\":\"\xff\xfe\"}") << false << "UTF-8";
        QTest::newRow("lone surrogate") << QByteArray("{\"s\":\"\\ud800\"}") << false << "surrogate";
        QTest::newRow("truncated") << QByteArray("{\"a\":[1,2") << false << "parse error";
        QTest::newRow("unterminated string") << QByteArray("{\"a\":\"") << false << "parse error";
        QTest::newRow("empty") << QByteArray() << false << "parse error";
        QTest::newRow("nul inside") << QByteArray("{\"a\":1}\0{", 9) << false << "parse error";
        QTest::newRow("trailing garbage") << QByteArray("{} x") << false << "parse error";
    }
    void hostileTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QFETCH(QString, why);
        QString error;
        const ordered_json value = Json::parse(text, &error);
        QCOMPARE(!value.is_discarded(), accepted);
        if (accepted) {
            // What the app does with an accepted value: copy, dump and hand it to QML.
            const ordered_json copy = value;
            QCOMPARE(copy, value);
            QVERIFY(!Json::dump(copy).isEmpty());
            Json::toVariant(copy);
        } else {
            QVERIFY2(error.contains(why), qPrintable(error));
        }
    }
};

APP_TEST_CLASS(JsonEntryTest)
#include "test_json_entry.moc"
