// The tile's decisions as tables: body choice, row de-duplication, leading marks, trailing texts,
// relative times, durations, the chart scales, number formats and route opening.
#include "test_main.h"
#include "widgets/home_v2/tile_logic.h"
#include "widgets/home_v2/tile_presenter.h"

#include <QTest>

using nlohmann::ordered_json;
using namespace TileLogic;

namespace {
// The id and title are fixed, so two widgets built here differ only in their metadata, and any
// difference in an expected result comes from that JSON.
HomeWidget widgetWith(const ordered_json& metadata)
{
    HomeWidget w;
    w.id = QStringLiteral("news_watch");
    w.title = QStringLiteral("News");
    w.metadata = metadata;
    return w;
}
// Rows are read through fromJson, so tests state them in the JSON shape that a widget's
// previewItems use.
HomeWidgetPreviewItem item(const ordered_json& j) { return HomeWidgetPreviewItem::fromJson(j); }
// Keeps the order of the list, so comparing the result checks which rows were kept and also their
// sequence.
QStringList ids(const QList<HomeWidgetPreviewItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.id;
    return out;
}
// Passed as the current time wherever a relative text is checked, so the expected words do not
// depend on the day or zone of the run. Against this noon, 10:00Z reads "2h ago".
const QDateTime kNow = QDateTime(QDate(2025, 3, 7), QTime(12, 0), QTimeZone::utc());
}  // namespace

// Qt Test runs a slot once for each row of the _data slot of the same name, and QFETCH finds a
// column by its name, so a column and its QFETCH must be renamed together. The class has no
// fields, so no slot relies on another having run first.
class TestTileLogic : public QObject {
    Q_OBJECT
private slots:
    // showVisual and rowCap are compared only in rows where rich is true. In the compact rows
    // their values are fillers and say nothing about what chooseBody returns.
    void bodyChoice_data()
    {
        QTest::addColumn<QByteArray>("metadata");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<bool>("showVisual");
        QTest::addColumn<int>("rowCap");
        // Holds rows, a stat grid and an analysis at once, so in the three rows that use it only
        // the size changes the answer: compact at small, rich with a cap of 3 at medium, rich with
        // a cap of 7 at large.
        const QByteArray full = "{\"previewItems\":[{\"id\":\"a\",\"title\":\"A\"}],\"previewVisual\":{\"kind\":\"statGrid\","
                                "\"stats\":[{\"label\":\"x\",\"value\":1}]},\"analysis\":{}}";
        QTest::newRow("small with rows, stats and analysis stays compact") << full << "small" << false << false << 3;
        QTest::newRow("the same at medium is rich") << full << "medium" << true << true << 3;
        QTest::newRow("large caps at seven") << full << "large" << true << true << 7;
        // A queue with an item makes even the small tile rich, where rows, stats and an analysis
        // together did not. The visual stays off at this size.
        QTest::newRow("small with a queue of items is rich without its visual")
            << QByteArray("{\"actionQueue\":{\"items\":[{\"id\":\"q\",\"source\":\"Ann\"}]}}") << "small" << true << false << 3;
        // The item list is empty here, so the synthesis text alone has to be enough to make the
        // small tile rich.
        QTest::newRow("small with only a synthesis line is rich")
            << QByteArray("{\"actionQueue\":{\"items\":[],\"synthesisOnEmpty\":\"All clear\"}}") << "small" << true << false << 3;
        // Large is the roomiest size in this table, and still a lone sparkline leaves the body
        // compact. The true and 7 in this row are not compared.
        QTest::newRow("a sparkline alone never makes a rich body")
            << QByteArray("{\"previewVisual\":{\"kind\":\"sparkline\",\"series\":[1,2,3]}}") << "large" << false << true << 7;
        // The presence of the analysis key decides, not its content. showVisual is expected true
        // although this metadata has no visual: it says that the size allows one, not that one
        // exists.
        QTest::newRow("an empty analysis map counts") << QByteArray("{\"analysis\":{}}") << "medium" << true << true << 3;
        // The kind is a number instead of text. The bad visual must not spoil the rest of the
        // metadata: row "a" is still read and makes the medium tile rich.
        QTest::newRow("a wrongly typed visual is read as none, the rows still count")
            << QByteArray("{\"previewVisual\":{\"kind\":5},\"previewItems\":[{\"id\":\"a\",\"title\":\"A\"}]}") << "medium"
            << true << true << 3;
    }
    void bodyChoice()
    {
        QFETCH(QByteArray, metadata);
        QFETCH(QString, size);
        QFETCH(bool, rich);
        QFETCH(bool, showVisual);
        QFETCH(int, rowCap);
        const auto choice = chooseBody(widgetWith(ordered_json::parse(metadata.toStdString())),
                                       WidgetEnums::tileSizeFromName(size));
        QCOMPARE(choice.rich, rich);
        // A compact choice is checked for its rich flag alone, since the other two fields matter
        // only to a rich body.
        if (rich) {
            QCOMPARE(choice.showVisual, showVisual);
            QCOMPARE(choice.rowCap, rowCap);
        }
    }

    void maxItemsOverridesTheCap()
    {
        // Without the third argument a large tile caps at 7, as the bodyChoice table shows. The
        // given 4 replaces that number instead of being combined with it.
        const auto w = widgetWith(ordered_json::parse("{\"previewItems\":[{\"id\":\"a\",\"title\":\"A\"}]}"));
        QCOMPARE(chooseBody(w, WidgetTileSize::large, 4).rowCap, 4);
    }

    void badRowsAreSkippedNotFatal()
    {
        // The second row has a numeric title: only it is left out, and the tile still builds.
        const auto w = widgetWith(
            ordered_json::parse("{\"previewItems\":[{\"id\":\"a\",\"title\":\"A\"},{\"id\":\"b\",\"title\":7},{\"id\":\"c\","
                                "\"title\":\"C\"}], \"suggestedActions\":[{\"title\":\"ok\"},{\"title\":3}]}"));
        // Row "c" stands after the bad one, so its presence shows that reading goes on past a bad
        // element and does not just stop there.
        QCOMPARE(ids(SafePreview::previewItems(w)), QStringList({"a", "c"}));
        QCOMPARE(SafePreview::suggestedActions(w).size(), 1);
        // The same metadata goes through the whole presenter with default options, which has to
        // drop the bad row as well and end with two.
        const auto tile = TilePresenter::present(w, {});
        QCOMPARE(tile.value("rows").toList().size(), 2);
    }

    // The input is a, b, a, c in each case, so three ids are unique. The hidden count is the
    // remainder plus the unique rows beyond the cap: with cap 2 and remainder 5, "c" is left over
    // and 1 + 5 gives 6. The repeated "a" is not counted, which is why cap 3 with no remainder
    // gives 0.
    void rowSelection_data()
    {
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("remainder");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("hidden");
        QTest::newRow("cap 3 keeps the first of each id") << 3 << 0 << QStringList({"a", "b", "c"}) << 0;
        QTest::newRow("remainder adds to the footer") << 3 << 5 << QStringList({"a", "b", "c"}) << 5;
        QTest::newRow("cap 2 counts the unshown unique row") << 2 << 5 << QStringList({"a", "b"}) << 6;
    }
    void rowSelection()
    {
        QFETCH(int, cap);
        QFETCH(int, remainder);
        QFETCH(QStringList, shown);
        QFETCH(int, hidden);
        QList<HomeWidgetPreviewItem> rows;
        // The repeat sits before "c" on purpose of the order: repeats have to go before the cap is
        // applied. Cutting to three first would leave a, b, a and lose "c".
        for (const char* id : {"a", "b", "a", "c"})
            rows << item({{"id", id}, {"title", id}});
        const auto s = selectRows(rows, cap, remainder);
        QCOMPARE(ids(s.shown), shown);
        QCOMPARE(int(s.hiddenCount), hidden);
    }

    // The rows show an order of precedence: marker, then playable audio, then source, then
    // platform, with a dot when nothing better fits. The detail column holds the asset path for a
    // source icon or the extension for a file icon, and stays empty for the other kinds.
    void leadingMark_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("neutralAsAccent");
        QTest::addColumn<QString>("detail");
        using K = LeadingKind;
        // The item offers a marker and playable audio, and audio is enabled, so only precedence
        // can decide. A marker's dot keeps neutralAsAccent false, unlike the dots further down
        // that come from a priority or from nothing at all.
        QTest::newRow("a marker wins over audio")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"marker\":{\"tone\":\"success\"},\"meta\":{\"audioPlayable\":true}}")
            << true << int(K::dot) << int(PreviewTone::success) << false << "";
        QTest::newRow("audio with a player") << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"audioPlayable\":true}}")
                                             << true << int(K::audio) << 0 << false << "";
        // This item and the next are the same; only the audio argument differs. With false the
        // audio mark is passed over and the item, having nothing else to show, ends as an accent
        // dot.
        QTest::newRow("audio without a player falls through")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"audioPlayable\":true}}") << false << int(K::dot) << 0 << true
            << "";
        QTest::newRow("source before platform")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"source\":\"NEW_NEWS\",\"platform\":\"facebook\"}}") << true
            << int(K::sourceIcon) << 0 << false << "assets/icons/newspaper.svg";
        // A source without an icon does not end the search. The platform is tried next and gives
        // its own icon.
        QTest::newRow("an unknown source gives the platform")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"source\":\"OTHER\",\"platform\":\"facebook\"}}") << true
            << int(K::sourceIcon) << 0 << false << "assets/icons/facebook.svg";
        QTest::newRow("an event with a zoned time gives a date chip")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"eventType\":\"meeting\"},\"trailing\":{\"kind\":\"time\","
                          "\"value\":\"2025-03-07T09:30:00Z\"}}")
            << true << int(K::dateChip) << 0 << false << "";
        // The flag is false and the badge still appears, so it is the presence of "processed" that
        // marks a file, not its value. The extension comes from the title and is upper-cased, xlsx
        // to XLSX.
        QTest::newRow("a processed file gives its badge")
            << QByteArray("{\"id\":\"1\",\"title\":\"Q3 plan.xlsx\",\"meta\":{\"processed\":false}}") << true << int(K::fileIcon)
            << 0 << false << "XLSX";
        // The flag is there, but "markdown" has eight letters and is too long for a badge, while
        // the four of "xlsx" fit. The result is the plain accent dot, not a shortened extension.
        QTest::newRow("a long extension falls to the dot")
            << QByteArray("{\"id\":\"1\",\"title\":\"notes.markdown\",\"meta\":{\"processed\":true}}") << true << int(K::dot) << 0
            << true << "";
        // The trailing value offers the success tone, yet the priority decides and gives critical.
        // The priority is written with a capital here and is still recognised.
        QTest::newRow("priority beats the trailing tone")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"priority\":\"Urgent\"},\"trailing\":{\"kind\":\"count\","
                          "\"value\":1,\"tone\":\"success\"}}")
            << true << int(K::dot) << int(PreviewTone::critical) << true << "";
        // A priority that is not recognised is no error: the tone stays 0 and the dot takes the
        // accent.
        QTest::newRow("an unknown priority is the accent dot")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"priority\":\"someday\"}}") << true << int(K::dot) << 0
            << true << "";
        // The flag is the text "true", not a boolean. It is not converted, so the item is treated
        // as if it had no flag, even with audio enabled.
        QTest::newRow("a text audio flag is absent")
            << QByteArray("{\"id\":\"1\",\"title\":\"t\",\"meta\":{\"audioPlayable\":\"true\"}}") << true << int(K::dot) << 0
            << true << "";
    }
    void leadingMark()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, audio);
        QFETCH(int, kind);
        QFETCH(int, tone);
        QFETCH(bool, neutralAsAccent);
        QFETCH(QString, detail);
        const auto m = resolveLeading(item(ordered_json::parse(json.toStdString())), audio);
        QCOMPARE(int(m.kind), kind);
        // Each group of fields is compared only for the kind that uses it, so the tone and detail
        // values in rows of another kind are fillers.
        if (m.kind == LeadingKind::dot) {
            QCOMPARE(int(m.tone), tone);
            QCOMPARE(m.neutralAsAccent, neutralAsAccent);
        }
        if (m.kind == LeadingKind::sourceIcon)
            QCOMPARE(m.assetPath, detail);
        if (m.kind == LeadingKind::fileIcon)
            QCOMPARE(m.extension, detail);
    }

    void dateChipShowsTheLocalDayOfAZonedTime()
    {
        // 23:30 UTC on 6 March is 7 March wherever the clock is ahead of UTC by an hour or more.
        const QString text = QStringLiteral("2025-03-06T23:30:00Z");
        const auto m = resolveLeading(item({{"id", "1"},
                                            {"title", "t"},
                                            {"meta", {{"eventType", "birthday"}}},
                                            {"trailing", {{"kind", "time"}, {"value", Json::sstr(text)}}}}),
                                      true);
        QCOMPARE(int(m.kind), int(LeadingKind::dateChip));
        // The expected day is worked out in the zone of the machine running the test, so the test
        // holds in any zone: two hours ahead of UTC it is 7 March, in UTC itself 6 March. Only the
        // day is compared, as that is what the chip shows.
        const QDateTime local = parseTimestamp(text)->toLocalTime();
        QCOMPARE(m.date.date(), local.date());
        QCOMPARE(m.chipColour, 0xFF8B7BB8u);
        QCOMPARE(dateChipAccent(QStringLiteral("Meeting")), 0xFFD97548u);
    }

    // Seconds are counted from kNow, negative for the past. Units are cut down, not rounded: 3599
    // s is 59.98 minutes and reads 59m, and 90000 s is 1.04 days and reads 1d. The pair -59 and
    // -60 pins the edge where minutes start.
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("-59") << qint64(-59) << "just now";
        QTest::newRow("-60") << qint64(-60) << "1m ago";
        QTest::newRow("-3599") << qint64(-3599) << "59m ago";
        QTest::newRow("-90000") << qint64(-90000) << "1d ago";
        QTest::newRow("-40 days") << qint64(-40 * 86400) << "1mo ago";
        // Less than a minute ahead reads "now", while the same distance back reads "just now", so
        // the two directions need their own texts.
        QTest::newRow("+30") << qint64(30) << "now";
        QTest::newRow("+7200") << qint64(7200) << "in 2h";
        // Exactly 30 days already counts as a month, so the change from days to months lies at 30
        // days or earlier.
        QTest::newRow("+30 days") << qint64(30 * 86400) << "in 1mo";
    }
    void relativeTimes()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(relativeTime(kNow.addSecs(seconds), kNow), text);
    }

    // The values are kept as JSON text and parsed in the test, because the parser then tells 12
    // from 3.0. A whole real has to keep its decimal, "3.0", while an integer shows none.
    void trailingTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("count") << QByteArray("{\"kind\":\"count\",\"value\":12}") << "12";
        QTest::newRow("whole real keeps a decimal") << QByteArray("{\"kind\":\"badge\",\"value\":3.0}") << "3.0";
        QTest::newRow("real, shortest form") << QByteArray("{\"kind\":\"delta\",\"value\":0.1}") << "0.1";
        QTest::newRow("boolean") << QByteArray("{\"kind\":\"status\",\"value\":true}") << "true";
        QTest::newRow("absent") << QByteArray("{\"kind\":\"count\"}") << "";
        QTest::newRow("time parses") << QByteArray("{\"kind\":\"time\",\"value\":\"2025-03-07T10:00:00Z\"}") << "2h ago";
        // A time that cannot be parsed is shown as it came, so the reader still gets the sender's
        // word instead of a blank.
        QTest::newRow("time that does not parse stays") << QByteArray("{\"kind\":\"time\",\"value\":\"tomorrow\"}") << "tomorrow";
        // A number is not taken as a count of seconds since some start; it is printed like any
        // other value.
        QTest::newRow("a number under time is its text") << QByteArray("{\"kind\":\"time\",\"value\":5}") << "5";
    }
    void trailingTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(formatTrailing(PreviewItemTrailing::fromJson(ordered_json::parse(json.toStdString())), kNow), text);
    }

    void timestamps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<qint64>("utcSecs");  // -1: local, not checked
        QTest::newRow("Z") << "2025-03-07T09:30:00Z" << true
                           << QDateTime(QDate(2025, 3, 7), QTime(9, 30), QTimeZone::utc()).toSecsSinceEpoch();
        // 11:30 at two hours ahead is 09:30 UTC, so this row expects the same instant as the one
        // with Z.
        QTest::newRow("offset") << "2025-03-07T11:30:00+02:00" << true
                                << QDateTime(QDate(2025, 3, 7), QTime(9, 30), QTimeZone::utc()).toSecsSinceEpoch();
        // A blank may stand in place of the T. The quarter second disappears in the comparison,
        // which is in whole seconds.
        QTest::newRow("fraction and blank") << "2025-03-07 09:30:00.250Z" << true
                                            << QDateTime(QDate(2025, 3, 7), QTime(9, 30), QTimeZone::utc()).toSecsSinceEpoch();
        // A date without a zone is read as local, so its instant depends on the machine and only
        // the fact that it parses is checked.
        QTest::newRow("date only") << "2025-03-07" << true << qint64(-1);
        QTest::newRow("not a date") << "07/03/2025" << false << qint64(-1);
        // The text has the right form but February 2025 has 28 days. It has to be refused, not
        // carried over into March.
        QTest::newRow("no such day") << "2025-02-30" << false << qint64(-1);
    }
    void timestamps()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(qint64, utcSecs);
        const auto t = parseTimestamp(text);
        QCOMPARE(t.has_value(), parses);
        // The rows that must not parse reach this point with an empty optional, so it is tested
        // before it is read.
        if (t && utcSecs >= 0)
            QCOMPARE(t->toSecsSinceEpoch(), utcSecs);
    }

    // Seconds have two digits throughout; minutes get two only behind an hour. 65000 ms is 65 s,
    // 1:05, while 3725000 ms is 3600 + 120 + 5 s, 1:02:05. The row 59:59 is the last second before
    // the hours appear.
    void durations_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("65 s") << qint64(65000) << "1:05";
        QTest::newRow("under an hour") << qint64(59 * 60000 + 59000) << "59:59";
        QTest::newRow("an hour or more shows its hours") << qint64(3725000) << "1:02:05";
        QTest::newRow("75 minutes") << qint64(75 * 60000) << "1:15:00";
        QTest::newRow("negative reads zero") << qint64(-5) << "0:00";
    }
    void durations()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatDuration(ms), text);
    }

    // A flat series would have a range of zero height, so it gets room on both sides: 5 around
    // 100, which is 5 percent, but 1 around 5, where 5 percent would be only 0.25. A series that
    // varies gets a tenth of its span on each side: 2 to 8 spans 6, so 0.6 is added and the range
    // is 1.4 to 8.6.
    void sparklineRanges_data()
    {
        QTest::addColumn<QList<double>>("series");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("flat 5") << QList<double>{5, 5, 5} << 4.0 << 6.0;
        QTest::newRow("flat 100") << QList<double>{100, 100} << 95.0 << 105.0;
        QTest::newRow("2 to 8") << QList<double>{2, 8} << 1.4 << 8.6;
    }
    void sparklineRanges()
    {
        QFETCH(QList<double>, series);
        QFETCH(double, min);
        QFETCH(double, max);
        const auto r = sparklineRange(series);
        // The range is optional and QVERIFY leaves the slot when it is empty, so the reads below
        // never touch a missing value.
        QVERIFY(r);
        QVERIFY(qAbs(r->min - min) < 1e-9);
        QVERIFY(qAbs(r->max - max) < 1e-9);
        // One point has no line to scale, so there is no range for it.
        QVERIFY(!sparklineRange({1}));
    }

    // The base is the first positive point and reads as 100; each point becomes its percentage of
    // it. In 0, 0, 50, 100 the base is 50, so 100 becomes 200, and the zeros before the base are
    // lifted to 100. Once the base has been met, a zero stays 0.
    void trendNormalisation_data()
    {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<QList<double>>("normalized");
        QTest::newRow("leading zeros read as the base") << QList<double>{0, 0, 50, 100} << QList<double>{100, 100, 100, 200};
        QTest::newRow("a later zero is a real drop") << QList<double>{50, 0, 100} << QList<double>{100, 0, 200};
        QTest::newRow("a dip below the base") << QList<double>{10, 5, 20} << QList<double>{100, 50, 200};
    }
    void trendNormalisation()
    {
        QFETCH(QList<double>, points);
        QFETCH(QList<double>, normalized);
        const auto out = normalizeTrend({HomeWidgetMultiSeries{QStringLiteral("twitter"), points}});
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().normalized, normalized);
        // The original points travel along unchanged beside the normalised ones.
        QCOMPARE(out.first().raw, points);
    }

    void trendDropsSeriesWithoutAPositivePointAndNamesPlatforms()
    {
        // The first series has no positive point, so it has no base and is left out. The three
        // others move up by one: out[0] is the second input. Two spellings of one platform get the
        // same label but stay two series.
        const auto out = normalizeTrend({{QStringLiteral("facebook"), {0, -3}},
                                         {QStringLiteral("LinkedIn"), {1, 2}},
                                         {QStringLiteral("linkedin"), {1, 2}},
                                         {QStringLiteral("tiktok"), {1, 2}}});
        QCOMPARE(out.size(), 3);
        QCOMPARE(out[0].label, QStringLiteral("LinkedIn"));
        QCOMPARE(out[1].label, QStringLiteral("LinkedIn"));
        QCOMPARE(out[0].colour, 0xFF0077B5u);
        // A platform without a known label keeps the name it came with and gets a colour all the
        // same.
        QCOMPARE(out[2].label, QStringLiteral("tiktok"));
        QCOMPARE(out[2].colour, 0xFF0078D4u);
        QCOMPARE(platformLabel(QStringLiteral("twitter")), QStringLiteral("X"));
    }

    // The limits are in normalised units. Four equal points all read 100, and the scale opens by
    // 0.5 each way. Points 10 and 20 read 100 and 200: a quarter of the span of 100 is added on
    // both sides, giving 75 to 225, while the interval is a third of the span before that padding,
    // 33.3 and not 50.
    void trendScales_data()
    {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<int>("labels");
        QTest::addColumn<double>("yMin");
        QTest::addColumn<double>("yMax");
        QTest::addColumn<double>("interval");
        QTest::addColumn<int>("step");
        QTest::newRow("all at the base") << QList<double>{5, 5, 5, 5} << 4 << 99.5 << 100.5 << 1.0 << 1;
        QTest::newRow("twelve labels step two") << QList<double>{10, 20} << 12 << 75.0 << 225.0 << (100.0 / 3) << 2;
    }
    void trendScales()
    {
        QFETCH(QList<double>, points);
        QFETCH(int, labels);
        QFETCH(double, yMin);
        QFETCH(double, yMax);
        QFETCH(double, interval);
        QFETCH(int, step);
        // The label count is passed on its own and does not have to match the points: the second
        // row has two points and twelve labels. Twelve labels are thinned to every second one,
        // four are all kept.
        const auto s = trendScale(normalizeTrend({{QStringLiteral("x"), points}}), labels);
        QVERIFY(qAbs(s.y.min - yMin) < 1e-9);
        QVERIFY(qAbs(s.y.max - yMax) < 1e-9);
        QVERIFY(qAbs(s.interval - interval) < 1e-9);
        QCOMPARE(s.labelStep, step);
    }

    // One decimal is kept with a suffix, so 1234567 reads 1.2M; below a thousand there is none and
    // 12.4 reads 12.
    void compactNumbers_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("millions") << 1234567.0 << "1.2M";
        QTest::newRow("thousands") << 1500.0 << "1.5K";
        QTest::newRow("hundreds") << 999.0 << "999";
        QTest::newRow("a real") << 12.4 << "12";
        // The size of a negative number is not looked at: -5000 is printed in full, where 5000
        // would be shortened.
        QTest::newRow("negative never gets a suffix") << -5000.0 << "-5000";
    }
    void compactNumbers()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(formatCompactNumber(x), text);
    }

    // Each inner list is one row of the grid, holding indexes into the stats. Two go in a row, an
    // odd last one stands alone, and there are at most two rows: of six stats, indexes 4 and 5 are
    // not placed.
    void statGrid()
    {
        QCOMPARE(statGridRows(3), (QList<QList<int>>{{0, 1}, {2}}));
        QCOMPARE(statGridRows(6), (QList<QList<int>>{{0, 1}, {2, 3}}));
        QCOMPARE(statGridRows(2), (QList<QList<int>>{{0, 1}}));
        QVERIFY(statGridRows(0).isEmpty());
    }

    void accordion()
    {
        int open = 0;
        // The first argument is the open section, the second the tapped one. Tapping the open
        // section goes back to section 0, and tapping section 0 while it is open leaves it open.
        open = accordionOpenAfterTap(open, 2);
        QCOMPARE(open, 2);
        open = accordionOpenAfterTap(open, 2);
        QCOMPARE(open, 0);
        QCOMPARE(accordionOpenAfterTap(0, 0), 0);
        // When the number of sections shrinks, the open index may no longer exist: 2 is past the
        // end of two sections and falls back to 0. With no sections the answer is -1.
        QCOMPARE(accordionOpenForSections(2, 2), 0);
        QCOMPARE(accordionOpenForSections(1, 0), -1);
        // Three sections take 168 off the height: 600 leaves 432. At 250 that would leave 82, so
        // the lower limit of 120 applies. At 80 even that limit is taller than the space, and the
        // body gets the whole 80.
        QCOMPARE(accordionBodyBudget(600, 3), 432.0);
        QCOMPARE(accordionBodyBudget(250, 3), 120.0);
        QCOMPARE(accordionBodyBudget(80, 3), 80.0);
    }

    void summaries()
    {
        QCOMPARE(countSummary(3), QStringLiteral("3 items"));
        QCOMPARE(countSummary(1), QStringLiteral("1 item"));
        QCOMPARE(countSummary(0), QString());
        QList<SuggestedAction> three(3);
        // Only the first action has a title, which shows that the summary names the first and
        // merely counts the rest: three actions give "+2 more".
        three[0].title = QStringLiteral("X");
        QCOMPARE(nextStepSummary(std::nullopt, three), QStringLiteral("X  \u00B7  +2 more"));
        QCOMPARE(nextStepSummary(std::nullopt, three.mid(0, 1)), QStringLiteral("X"));
        // The queue exists but has no items and its line is only blanks. The summary is empty and
        // does not fall back to the three suggestions, so a queue takes their place even when it
        // has nothing to say.
        ActionQueue blank;
        blank.synthesisOnEmpty = QStringLiteral("   ");
        QCOMPARE(nextStepSummary(blank, three), QString());
        QCOMPARE(moreSuggestionsLabel(1), QStringLiteral("1 more suggestion"));
        QCOMPARE(moreSuggestionsLabel(3), QStringLiteral("3 more suggestions"));
    }

    // Only http and https go outside, and a leading slash stays in the app. Everything else maps
    // to none, so a route is matched against known forms and a new scheme has to be added
    // explicitly.
    void routes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("target");
        QTest::newRow("empty") << "" << int(RouteTarget::none);
        QTest::newRow("https") << "https://example.org/a" << int(RouteTarget::external);
        QTest::newRow("http") << "http://example.org" << int(RouteTarget::external);
        QTest::newRow("in app") << "/tasks" << int(RouteTarget::inApp);
        QTest::newRow("another scheme opens nothing") << "file:///etc/passwd" << int(RouteTarget::none);
        QTest::newRow("javascript opens nothing") << "javascript:alert(1)" << int(RouteTarget::none);
    }
    void routes()
    {
        QFETCH(QString, route);
        QFETCH(int, target);
        QCOMPARE(int(classifyRoute(route)), target);
    }

    // An empty expected asset means the icon is refused. An accepted one loses its "svg:" prefix
    // and keeps the rest of the path.
    void markAssetsStayInsideTheBundle_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("asset");
        QTest::newRow("bundled") << "svg:assets/icons/email.svg"
                                 << "assets/icons/email.svg";
        QTest::newRow("absolute") << "svg:/etc/passwd"
                                  << "";
        // This path does begin with assets/, so checking the beginning is not enough; the steps
        // upward have to be caught too.
        QTest::newRow("climbing out") << "svg:assets/../../secret.svg"
                                      << "";
        QTest::newRow("a web address") << "svg:https://evil.example/x.svg"
                                       << "";
        // After the prefix is taken off, ":/x.svg" is left, which Qt would read as a path into the
        // compiled resources.
        QTest::newRow("a resource path") << "svg::/x.svg"
                                         << "";
        QTest::newRow("no prefix") << "email"
                                   << "";
    }
    void markAssetsStayInsideTheBundle()
    {
        QFETCH(QString, icon);
        QFETCH(QString, asset);
        QCOMPARE(svgIconAsset(icon).value_or(QString()), asset);
    }

    void postersAndEmbedsOpenOnlyWebAddresses()
    {
        const auto w = widgetWith(ordered_json::parse("{\"previewItems\":[{\"id\":\"a\",\"title\":\"A\"}], "
                                                      "\"previewVisual\":{\"kind\":\"stream\",\"embedUrl\":\"file:///tmp/"
                                                      "x\",\"posterUrl\":\"https://cdn.example/p.jpg\"}}"));
        // The refused embed address is blanked by itself: the visual keeps its kind and its web
        // poster, so the tile can still show the picture.
        const auto visual = TilePresenter::present(w, {}).value("visual").toMap();
        QCOMPARE(visual.value("kind").toString(), QStringLiteral("stream"));
        QCOMPARE(visual.value("embedUrl").toString(), QString());
        QCOMPARE(visual.value("posterUrl").toString(), QStringLiteral("https://cdn.example/p.jpg"));
    }

    void playbarWithoutADigestIdIsHidden()
    {
        const auto with = widgetWith(
            ordered_json::parse("{\"analysis\":{\"headline\":\"h\"},\"playbar\":{\"digestId\":\"d1\"}}"));
        const auto without = widgetWith(
            ordered_json::parse("{\"analysis\":{\"headline\":\"h\"},\"playbar\":{\"title\":\"Brief\"}}"));
        // This playbar has an id but no title, and gets the default title. The other one has a
        // title but no id, and its key yields an invalid value, so the id alone decides whether
        // the bar appears.
        QCOMPARE(TilePresenter::present(with, {}).value("playbar").toMap().value("title").toString(),
                 QStringLiteral("Audio summary"));
        QVERIFY(!TilePresenter::present(without, {}).value("playbar").isValid());
    }

    void settingsCapture()
    {
        // Each key is bad or good in its own way: the focus is a number instead of text and the
        // subject has an empty id. Both are left without a usable value, while the two good texts
        // beside them come through.
        const auto w = widgetWith(ordered_json::parse("{\"widgetInstanceId\":\"wi-1\",\"synthesisFocus\":7,\"actionPolicy\":"
                                                      "\"ping me\",\"subject\":{\"id\":\"\",\"name\":\"x\"}}"));
        const auto s = TilePresenter::settingsOf(w);
        QCOMPARE(s.value("widgetInstanceId").toString(), QStringLiteral("wi-1"));
        QVERIFY(!s.value("synthesisFocus").isValid());
        QCOMPARE(s.value("actionPolicy").toString(), QStringLiteral("ping me"));
        QVERIFY(!s.contains("subject"));
        // An empty instance id counts as absent, so nothing is captured and the map has no keys.
        QVERIFY(TilePresenter::settingsOf(widgetWith(ordered_json::parse("{\"widgetInstanceId\":\"\"}"))).isEmpty());
    }
};

APP_TEST_CLASS(TestTileLogic)
#include "test_tile_logic.moc"
