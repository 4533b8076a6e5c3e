// The one entry point for outside JSON: hostile texts give a clean refusal, never a crash.
#include "hostile_json.h"
#include "models/json_reader.h"
#include "models/json_variant.h"
#include "models/pagination/pagination_models.h"
#include "models/strict_json.h"
#include "test_main.h"

// Qt Test calls a function ending in _data first, then runs its twin once per row. QFETCH finds
// the column by name and type, so a renamed or retyped column has to change in both.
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
        // These two rows spell out 256 in the expected error, while the rows at the limit take
        // Json::kMaxNesting. If the limit moves and the message follows it, the literal text has
        // to move too.
        QTest::newRow("deep objects") << nestedObjects(15000) << false << "deeper than 256";
        QTest::newRow("deep arrays") << nestedArrays(100000) << false << "deeper than 256";
        // With the next row this pins the boundary: exactly kMaxNesting levels are accepted and
        // one more is refused, so an off-by-one in either direction fails.
        QTest::newRow("at the limit") << nestedArrays(Json::kMaxNesting) << true << "";
        QTest::newRow("one past the limit") << nestedArrays(Json::kMaxNesting + 1) << false << "deeper";
        QTest::newRow("objects at the limit") << nestedObjects(Json::kMaxNesting) << true << "";
        // The thousand braces are string content, so they must not count as depth.
        QTest::newRow("brackets inside a string") << QByteArray("[\"" + QByteArray(1000, '{') + "\"]") << true << "";
        // The text starts with ["\" and goes on with brackets. Taking the escaped quote for the
        // end of the string would count 1001 levels here and refuse a valid text.
        QTest::newRow("escaped quote keeps the string open")
            << QByteArray("[\"\\\"" + QByteArray(1000, '[') + "\"]") << true << "";
        // The bracket in the string closes nothing, and counting has to resume after the closing
        // quote: the outer array plus 300 inner ones makes 301 levels.
        QTest::newRow("deep after a string") << QByteArray("[\"]\"," + nestedArrays(300) + "]") << false << "deeper";
        // A double ends near 1.8e308, so 1e999 has no value to become. The thirty-digit integer in
        // the next row is past 64 bits but well within a double, and is accepted.
        QTest::newRow("number overflow") << QByteArray("{\"n\":1e999}") << false << "overflow";
        QTest::newRow("huge integer becomes real") << QByteArray("{\"n\":123456789012345678901234567890}") << true << "";
        // The bytes 0xff and 0xfe occur in no valid UTF-8 sequence.
        QTest::newRow("invalid utf-8") << QByteArray("{\"s\":\"\xff\xfe\"}") << false << "UTF-8";
        QTest::newRow("lone surrogate") << QByteArray("{\"s\":\"\\ud800\"}") << false << "surrogate";
        QTest::newRow("truncated") << QByteArray("{\"a\":[1,2") << false << "parse error";
        QTest::newRow("unterminated string") << QByteArray("{\"a\":\"") << false << "parse error";
        QTest::newRow("empty") << QByteArray() << false << "parse error";
        // The length is given because a plain C string would stop at the NUL and leave a valid
        // object. {"a":1} takes 7 bytes, the NUL is the eighth and the brace the ninth.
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
        // Refusal shows as a discarded value, not as an exception.
        QCOMPARE(!value.is_discarded(), accepted);
        if (accepted) {
            // What the app does with an accepted value: copy, dump and hand it to QML.
            const ordered_json copy = value;
            QCOMPARE(copy, value);
            QVERIFY(!Json::dump(copy).isEmpty());
            Json::toVariant(copy);
        } else {
            // Only a fragment is matched, so positions and other details in the message may change
            // freely.
            QVERIFY2(error.contains(why), qPrintable(error));
        }
    }

    // Objects are built as nlohmann's own ordered reader builds them, small ones and ones past the
    // size where the reader keeps an index of the keys: keys in the order they first came, a
    // repeated key in its first place with its last value, nested values whole.
    void objectsReadAsTheOrderedReaderReadsThem_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Gives n members counting from zero and then extra, which must bring its own leading
        // comma: keys(2, ",\"x\":9") is {"k0":0,"k1":1,"x":9}.
        auto keys = [](int n, const QByteArray& extra) {
            QByteArray t = "{";
            for (int i = 0; i < n; ++i)
                t += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
            return t + extra + "}";
        };
        QTest::newRow("few keys, one repeated") << QByteArray(R"({"b":1,"a":2,"b":3})");
        QTest::newRow("many keys, the first repeated last") << keys(100, R"(,"k0":"last")");
        QTest::newRow("many keys, one repeated three times") << keys(40, R"(,"k7":[1],"x":0,"k7":{"y":2},"k7":null)");
        // k50 has to stay the fifty-first member and end up as true.
        QTest::newRow("a repeated key first seen past the index") << keys(64, R"(,"k50":true)");
        QTest::newRow("keys differing in one byte") << QByteArray(R"({"ab":1,"ac":2,"a":3,"":4,"":5})");
        // The second "outer" replaces the first whole, with no merging: the result has 60 keys and
        // k59 is -1.
        QTest::newRow("nested objects with many keys")
            << QByteArray("{\"outer\":" + keys(50, "") + ",\"list\":[" + keys(35, R"(,"k1":"again")") + "," + keys(3, "") +
                          "],\"outer\":" + keys(60, R"(,"k59":-1)") + "}");
        QTest::newRow("escaped keys") << QByteArray("{\"a\\u0062\":1,\"ab\":2,\"\\\"\":3}");
        QTest::newRow("scalar") << QByteArray("\"text\"");
    }
    void objectsReadAsTheOrderedReaderReadsThem()
    {
        QFETCH(QByteArray, text);
        // This parse throws on bad JSON, so the rows must hold valid texts.
        const ordered_json expected = nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size());
        const ordered_json got = Json::parse(text);
        // The dumped text shows key order and number form as well as the values. Comparing the
        // values directly would let 1 pass for 1.0.
        QCOMPARE(QByteArray::fromStdString(got.dump()), QByteArray::fromStdString(expected.dump()));
    }

    // One object of a million keys (a floor answer's zone counts) is read whole and in order. Its
    // cost follows the number of keys: a reader that looked each key up among those before it
    // would spend most of an hour on it.
    void objectOfAMillionKeys()
    {
        constexpr int n = 1000000;
        QByteArray text = "{\"zone_occupancy\":{";
        // The longest entry, ,"z999999":6 with its comma, is 12 bytes, so the text never has to
        // grow while it is built.
        text.reserve(20 * n);
        for (int i = 0; i < n; ++i) {
            if (i)
                text += ',';
            text += "\"z" + QByteArray::number(i) + "\":" + QByteArray::number(i % 7);
        }
        // The repeated z5 must overwrite the 5 in its old place. The size therefore stays n, and
        // the walk below still finds z5 at position 5.
        text += ",\"z5\":99}}";
        const ordered_json value = Json::parse(text);
        QVERIFY(!value.is_discarded());
        // On a const value nlohmann's operator[] cannot add a missing key and requires it to
        // exist.
        const ordered_json& zones = value["zone_occupancy"];
        QCOMPARE(zones.size(), size_t(n));
        int i = 0;
        for (auto it = zones.begin(); it != zones.end(); ++it, ++i)
            if (it.key() != "z" + std::to_string(i))
                QFAIL(qPrintable(QStringLiteral("key %1 is %2").arg(i).arg(Json::qstr(it.key()))));
        QCOMPARE(zones["z5"].get<int>(), 99);
        QCOMPARE(zones["z6"].get<int>(), 6);
    }
};

// Numbers beyond what a field can hold are refused (strict) or unreadable (lenient), never wrapped.
class NumberRangeTest : public QObject {
    Q_OBJECT
private slots:
    void lenientReader_data()
    {
        // The value is JSON source pasted into {"n":...}, which is why the text row carries its
        // own quotes.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");  // "none": unreadable
        QTest::newRow("int64 max") << QByteArray("9223372036854775807") << "9223372036854775807";
        // This is 2^64-1; squeezed into 64 signed bits it would turn into -1.
        QTest::newRow("uint64 max") << QByteArray("18446744073709551615") << "none";
        QTest::newRow("huge real") << QByteArray("1e300") << "none";
        QTest::newRow("huge negative real") << QByteArray("-1e300") << "none";
        // The real is exactly 2^63, one past the largest int64. That largest int64 itself rounds
        // up to 2^63 as a double, so a "not greater than" test against it would let this through.
        // The negative twin below is exactly the smallest int64 and must be read.
        QTest::newRow("two to the 63") << QByteArray("9223372036854775808.0") << "none";
        QTest::newRow("minus two to the 63") << QByteArray("-9223372036854775808.0") << "-9223372036854775808";
        QTest::newRow("huge text") << QByteArray("\"1e300\"") << "none";
        // Truncation goes toward zero: rounding down would give -3.
        QTest::newRow("real truncates") << QByteArray("-2.9") << "-2";
    }
    void lenientReader()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        const auto n = Json::optInt(Json::parse("{\"n\":" + value + "}"), "n");
        QCOMPARE(n ? QString::number(*n) : QStringLiteral("none"), expected);
    }

    void strictReader_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("int64 max") << QByteArray("9223372036854775807") << false;
        QTest::newRow("uint64 max") << QByteArray("18446744073709551615") << true;
        QTest::newRow("huge real truncated") << QByteArray("1e300") << true;
        QTest::newRow("small real truncated") << QByteArray("3.7") << false;
    }
    void strictReader()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, refused);
        const ordered_json j = Json::parse("{\"n\":" + value + "}");
        bool threw = false;
        try {
            // 1e300 and 3.7 are parsed as reals and go to optTruncated, the two integers go to
            // optInteger. The row checks whether the call throws, not the number it returns.
            if (j["n"].is_number_float())
                StrictJson::optTruncated(j, "n");
            else
                StrictJson::optInteger(j, "n");
        } catch (const ModelParseError&) {
            threw = true;
        }
        QCOMPARE(threw, refused);
    }

    // Page counters the client keeps as int: beyond int they fail the page instead of wrapping.
    void paginationCounters_data()
    {
        QTest::addColumn<QByteArray>("pagination");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ordinary") << QByteArray(R"({"page":2,"total":41,"totalPages":3,"limit":20})") << false;
        // 2147483648 is 2^31, one more than a 32-bit int holds.
        QTest::newRow("page past int") << QByteArray(R"({"page":2147483648})") << true;
        QTest::newRow("negative total") << QByteArray(R"({"total":-1})") << true;
        QTest::newRow("huge total pages") << QByteArray(R"({"totalPages":18446744073709551615})") << true;
        QTest::newRow("huge limit reads as none") << QByteArray(R"({"limit":99999999999})") << false;
    }
    void paginationCounters()
    {
        QFETCH(QByteArray, pagination);
        QFETCH(bool, refused);
        bool threw = false;
        try {
            // Refusal comes as Json::FormatError here, where strictReader catches ModelParseError.
            // An unrelated exception is not caught and fails the test.
            const PaginationMeta meta = PaginationMeta::fromJson(Json::parse(pagination));
            QVERIFY(meta.limit >= 0);
        } catch (const Json::FormatError&) {
            threw = true;
        }
        QCOMPARE(threw, refused);
    }

    // The flat list form computes "has more" from limit * page: huge counters must not overflow.
    void flatListCountersDoNotOverflow()
    {
        // Both factors are the largest int64, so a plain product would be signed overflow, which
        // is undefined in C++. With a total of 1 there can be no further page.
        const ordered_json data = PaginationDetail::extractData(
            Json::parse(QByteArray(R"({"items":[],"limit":9223372036854775807,"page":9223372036854775807,"total":1})")));
        QCOMPARE(data["pagination"]["hasMore"], false);
    }

    void epochDatesOutOfRange()
    {
        // Both ends of int64 are valid integers but not usable dates, so the reader has to give
        // nothing. The ordinary value after them comes back from toSecsSinceEpoch unchanged: it is
        // read as seconds.
        QVERIFY(!Json::optDateTime(Json::parse(QByteArray(R"({"d":-9223372036854775808})")), "d"));
        QVERIFY(!Json::optDateTime(Json::parse(QByteArray(R"({"d":9223372036854775807})")), "d"));
        QCOMPARE(Json::optDateTime(Json::parse(QByteArray(R"({"d":1700000000})")), "d")->toSecsSinceEpoch(), 1700000000);
    }
};

// Classes with Q_OBJECT in a .cpp file need the .moc include below, placed after their
// definitions; without it their meta-object code is missing at link time.
APP_TEST_CLASS(JsonEntryTest)
APP_TEST_CLASS(NumberRangeTest)
#include "test_json_entry.moc"
