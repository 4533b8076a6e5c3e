// The floor pages' rules without a view: the metrics reader (numbers truncated, a wrongly typed
// answer refused, zone names matched exactly), how long ago an update was, the tones and accents,
// the shed table with its stat tones, and the zone tables.
#include "config/env_config.h"
#include "pages/farm/farm_shed_view_model.h"
#include "pages/floor/floor_metrics.h"
#include "pages/floor/floor_zone_view_model.h"
#include "test_main.h"

#include <QTest>

// Pins the pure logic behind the floor and shed pages: parsing a metrics body, wording an age, and
// turning numbers or ids into tones, colours, labels and URLs. Each _data slot fills a table that
// Qt Test feeds row by row to the slot of the same name without the suffix. Times are measured
// against the constant now, so no result depends on the real clock. View models are built fresh
// for each row and are not started, so they show their state before a first poll. The media host
// setting is the one piece of state that a test changes beyond its own scope.
class TestFloorRules : public QObject {
    Q_OBJECT
    const QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC);

private slots:
    // The rows fall into two groups: bodies the reader accepts, with the numbers and tones
    // expected from them, and bodies it must refuse as a whole. A refused row still fills every
    // column with a placeholder of the right type, because Qt Test needs complete rows.
    void metricsReader_data()
    {
        // Bodies are wrapped in QByteArray in each row because Qt Test stores a bare string
        // literal as a QString, which would not match this column's type.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<QString>("cameraTone");
        QTest::addColumn<QString>("activityTone");
        QTest::addColumn<int>("seating");  // the "Seating Zone" count
        QTest::addColumn<int>("service");  // the "Service Zone" count

        QTest::newRow("one alert, score 85")
            << QByteArray(R"({"metrics":{"total_humans":12,"avg_human_activity_score":85,"alert_count":1}})") << true << 12 << 85
            << 1 << "warning"
            << "success" << 0 << 0;
        // Truncation comes before the tone is chosen: 69.9 becomes 69 and stays info, whereas
        // rounding to 70 would make the activity tone success. The missing alert_count reads as 0.
        QTest::newRow("score 69.9 truncates")
            << QByteArray(R"({"metrics":{"total_humans":3.99,"avg_human_activity_score":69.9}})") << true << 3 << 69 << 0
            << "info"
            << "info" << 0 << 0;
        // Alerts outrank the score in the camera tone: two alerts give critical even though a
        // score of 90 alone earns the activity tone success. With a single alert the camera tone
        // is warning, as in the first row.
        QTest::newRow("two alerts") << QByteArray(R"({"metrics":{"alert_count":2,"avg_human_activity_score":90}})") << true << 0
                                    << 90 << 2 << "critical"
                                    << "success" << 0 << 0;
        // 29 is the last neutral score; zoneToneRules_data holds the other side of that edge, 30,
        // for the activity tone.
        QTest::newRow("score 29 neutral, 30 info")
            << QByteArray(R"({"metrics":{"avg_human_activity_score":29}})") << true << 0 << 29 << 0 << "neutral"
            << "neutral" << 0 << 0;
        // Different case, a doubled space and a trailing space each make a different key, so none
        // of the first four counts reaches "Seating Zone", which stays 0. They are not refused
        // either: the body is valid and "Service Zone" is read from it, 3.7 truncated to 3.
        QTest::newRow("zone names exactly")
            << QByteArray(
                   R"({"zone_occupancy":{"seating zone":4,"Seating  Zone":2,"Seating Zone ":1,"SEATING ZONE":7,"Service Zone":3.7}})")
            << true << 0 << 0 << 0 << "neutral"
            << "neutral" << 0 << 3;
        QTest::newRow("everything absent") << QByteArray("{}") << true << 0 << 0 << 0 << "neutral"
                                           << "neutral" << 0 << 0;
        // Null is accepted for a metrics number and for the whole zone_occupancy object, both
        // reading as absent. A null count inside zone_occupancy is treated differently, see "zone
        // count null".
        QTest::newRow("nulls count as absent")
            << QByteArray(R"({"metrics":{"total_humans":null,"alert_count":null},"zone_occupancy":null})") << true << 0 << 0 << 0
            << "neutral"
            << "neutral" << 0 << 0;
        // The two sections are read independently: with metrics null, the zone count of 5 still
        // comes through.
        QTest::newRow("metrics null") << QByteArray(R"({"metrics":null,"zone_occupancy":{"Seating Zone":5}})") << true << 0 << 0
                                      << 0 << "neutral"
                                      << "neutral" << 5 << 0;
        QTest::newRow("metrics a list") << QByteArray(R"({"metrics":[1,2,3]})") << false << 0 << 0 << 0 << ""
                                        << "" << 0 << 0;
        QTest::newRow("zones a list") << QByteArray(R"({"zone_occupancy":[["Seating Zone",3]]})") << false << 0 << 0 << 0 << ""
                                      << "" << 0 << 0;
        // A number sent as text is not converted. One wrongly typed field refuses the whole
        // answer, so a caller gets either a full set of numbers or none.
        QTest::newRow("people as text") << QByteArray(R"({"metrics":{"total_humans":"12"}})") << false << 0 << 0 << 0 << ""
                                        << "" << 0 << 0;
        QTest::newRow("score as boolean") << QByteArray(R"({"metrics":{"avg_human_activity_score":true}})") << false << 0 << 0
                                          << 0 << ""
                                          << "" << 0 << 0;
        QTest::newRow("zone count as text") << QByteArray(R"({"zone_occupancy":{"Seating Zone":"3"}})") << false << 0 << 0 << 0
                                            << ""
                                            << "" << 0 << 0;
        // Unlike a null metrics number, a null count for a zone that is present refuses the
        // answer. Leaving the zone out is the accepted way to say nothing about it.
        QTest::newRow("zone count null") << QByteArray(R"({"zone_occupancy":{"Seating Zone":null}})") << false << 0 << 0 << 0
                                         << ""
                                         << "" << 0 << 0;
        QTest::newRow("body a list") << QByteArray("[]") << false << 0 << 0 << 0 << ""
                                     << "" << 0 << 0;
        // A body that does not parse must come out of Json::parse as something fromJson can
        // refuse, so that bad text and a wrong shape end in the same empty result.
        QTest::newRow("body no JSON") << QByteArray("<html>") << false << 0 << 0 << 0 << ""
                                      << "" << 0 << 0;
        // Converting a double beyond the range of int is undefined behaviour in C++, so the value
        // has to be clamped before it is converted. 1e300 ends at 2147483647, the largest 32-bit
        // int.
        QTest::newRow("huge people held in range")
            << QByteArray(R"({"metrics":{"total_humans":1e300}})") << true << 2147483647 << 0 << 0 << "neutral"
            << "neutral" << 0 << 0;
    }
    void metricsReader()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        const auto m = FloorLiveMetrics::fromJson(Json::parse(body), now);
        QCOMPARE(m.has_value(), valid);
        // A refused answer has no value to look into, so the row ends here and its placeholder
        // columns are not compared.
        if (!valid)
            return;
        QFETCH(int, people);
        QFETCH(int, score);
        QFETCH(int, alerts);
        QFETCH(QString, cameraTone);
        QFETCH(QString, activityTone);
        QFETCH(int, seating);
        QFETCH(int, service);
        QCOMPARE(m->totalHumans, people);
        QCOMPARE(m->avgHumanActivityScore, score);
        QCOMPARE(m->alertCount, alerts);
        QCOMPARE(FloorRules::cameraTone(m->alertCount, m->avgHumanActivityScore), cameraTone);
        QCOMPARE(FloorRules::activityTone(m->avgHumanActivityScore), activityTone);
        QCOMPARE(m->occupancyOf(QStringLiteral("Seating Zone")), seating);
        QCOMPARE(m->occupancyOf(QStringLiteral("Service Zone")), service);
    }

    // The first three rows name an instant in different notations; the last three have no usable
    // time and fall back to the now passed to fromJson.
    void lastUpdated_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("UTC") << QByteArray(R"({"last_updated":"2026-12-17T11:59:48Z"})") << now.addSecs(-12);
        // 13:59:48 at +02:00 is 11:59:48 UTC, 12 seconds before now. Ignoring the offset would put
        // the update almost two hours in the future.
        QTest::newRow("offset") << QByteArray(R"({"last_updated":"2026-12-17T13:59:48+02:00"})") << now.addSecs(-12);
        QTest::newRow("milliseconds") << QByteArray(R"({"last_updated":"2026-12-17T11:59:48.500Z"})") << now.addMSecs(-11500);
        QTest::newRow("absent") << QByteArray("{}") << now;
        QTest::newRow("unparsable") << QByteArray(R"({"last_updated":"yesterday"})") << now;
        // The wrong type is tolerated here, while in the counts it refuses the answer: a bad
        // last_updated costs only the exact age, not the numbers.
        QTest::newRow("a number") << QByteArray(R"({"last_updated":12345})") << now;
    }
    void lastUpdated()
    {
        QFETCH(QByteArray, body);
        QFETCH(QDateTime, expected);
        const auto m = FloorLiveMetrics::fromJson(Json::parse(body), now);
        QVERIFY(m);
        // Comparing epoch milliseconds checks the instant itself, whatever offset the parsed time
        // carries.
        QCOMPARE(m->lastUpdated.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    // Each unit is truncated, and the rows sit on both sides of the steps at 60 and 3,600 seconds.
    // For example, 3,599 / 60 gives 59 whole minutes, and one second more switches to hours.
    void relativeTime_data()
    {
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 s") << qint64(0) << "0s ago";
        QTest::newRow("59.9 s") << qint64(59900) << "59s ago";
        QTest::newRow("60 s") << qint64(60000) << "1m ago";
        QTest::newRow("3,599 s") << qint64(3599000) << "59m ago";
        QTest::newRow("3,600 s") << qint64(3600000) << "1h ago";
        // Hours are the largest unit, so 172,800 seconds read as 48h and not as days.
        QTest::newRow("two days") << qint64(2 * 86400000LL) << "48h ago";
        // A time ahead of now is worded by its distance, so a host whose clock runs fast does not
        // produce a negative age: 90 seconds ahead reads 1m.
        QTest::newRow("90 s in the future") << qint64(-90000) << "1m ago";
        QTest::newRow("59 s in the future") << qint64(-59000) << "59s ago";
    }
    void relativeTime()
    {
        QFETCH(qint64, agoMs);
        QFETCH(QString, text);
        // A positive agoMs puts the update before now, and the negative rows put it after.
        QCOMPARE(FloorRules::relativeTime(now.addMSecs(-agoMs), now), text);
    }

    // One value goes through three separate rules, so a row shows where each changes: headcount at
    // 1, activity at 30 and 70, alerts at 1 and 2.
    void zoneToneRules_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("headcount");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("alerts");
        QTest::newRow("0 (before the first poll)") << 0 << "neutral"
                                                   << "neutral"
                                                   << "success";
        QTest::newRow("1") << 1 << "success"
                           << "neutral"
                           << "warning";
        QTest::newRow("2") << 2 << "success"
                           << "neutral"
                           << "critical";
        QTest::newRow("30") << 30 << "success"
                            << "info"
                            << "critical";
        QTest::newRow("69") << 69 << "success"
                            << "info"
                            << "critical";
        QTest::newRow("70") << 70 << "success"
                            << "success"
                            << "critical";
    }
    void zoneToneRules()
    {
        QFETCH(int, value);
        QFETCH(QString, headcount);
        QFETCH(QString, activity);
        QFETCH(QString, alerts);
        QCOMPARE(FloorRules::headcountTone(value), headcount);
        QCOMPARE(FloorRules::activityTone(value), activity);
        QCOMPARE(FloorRules::alertTone(value), alerts);
    }

    // The two pages differ only in critical, where the farm uses a brighter red. Neutral and
    // unknown tones share the warning colour on both, so a misspelt tone shows up as that colour
    // and not as an error.
    void toneColours_data()
    {
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QColor>("zoneAccent");
        QTest::addColumn<QColor>("farm");
        QTest::newRow("critical") << "critical" << QColor(0xD9534F) << QColor(0xFF5A5A);
        QTest::newRow("warning") << "warning" << QColor(0xD97548) << QColor(0xD97548);
        QTest::newRow("success") << "success" << QColor(0x2D8B3D) << QColor(0x2D8B3D);
        QTest::newRow("info") << "info" << QColor(0x0078D4) << QColor(0x0078D4);
        QTest::newRow("neutral") << "neutral" << QColor(0xD97548) << QColor(0xD97548);
        QTest::newRow("unknown") << "bogus" << QColor(0xD97548) << QColor(0xD97548);
    }
    void toneColours()
    {
        QFETCH(QString, tone);
        QFETCH(QColor, zoneAccent);
        QFETCH(QColor, farm);
        QCOMPARE(FloorRules::toneAccent(tone), zoneAccent);
        QCOMPARE(FarmShedDetailViewModel::toneColor(tone), farm);
    }

    // Values and tones are listed in the order of the stat tiles: people, mortality, alerts. The
    // number of alert rows equals the third value in every row here, so a change to a shed's
    // alerts has to change both columns.
    void shedLookup_data()
    {
        QTest::addColumn<QString>("shedId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("values");  // people, mortality, alerts
        QTest::addColumn<QStringList>("tones");
        QTest::addColumn<int>("alertRows");
        QTest::addColumn<int>("advice");
        QTest::addColumn<QString>("video");
        QTest::newRow("shed D") << "site-2-shed-d"
                                << "Shed D — Site 2"
                                << "Site 2 · Shed D · Layer batch 4" << QStringList{"4", "6", "3"}
                                << QStringList{"neutral", "critical", "critical"} << 3 << 3 << "demo2";
        // Nobody in the shed reads warning while two alerts are open. The unknown shed also has 0
        // people but no alerts, and stays neutral.
        QTest::newRow("shed C: nobody, alerts") << "site-1-shed-c"
                                                << "Shed C — Site 1"
                                                << "Site 1 · Shed C · Broiler batch 7" << QStringList{"0", "0", "2"}
                                                << QStringList{"warning", "success", "warning"} << 2 << 2 << "demo1";
        QTest::newRow("shed E") << "site-2-shed-e"
                                << "Shed E — Site 2"
                                << "Site 2 · Shed E · Layer batch 4" << QStringList{"1", "0", "0"}
                                << QStringList{"neutral", "success", "success"} << 0 << 1 << "demo2";
        QTest::newRow("shed B") << "site-1-shed-b"
                                << "Shed B — Site 1"
                                << "Site 1 · Shed B · Broiler batch 7" << QStringList{"3", "1", "1"}
                                << QStringList{"neutral", "success", "warning"} << 1 << 2 << "demo1";
        // A place without a mortality figure shows a dash and keeps the success tone, so a missing
        // number does not look like a problem.
        QTest::newRow("storage: no mortality") << "storage"
                                               << "Storage / Packing"
                                               << "Storage · Crate packing area" << QStringList{"1", "—", "0"}
                                               << QStringList{"neutral", "success", "success"} << 0 << 1 << "demo1";
        // An id outside the table still gives a complete page: placeholder texts, zero counts, no
        // alerts or advice, and the demo1 video.
        QTest::newRow("unknown shed") << "site-9-shed-z"
                                      << "Unknown shed"
                                      << "— · —" << QStringList{"0", "—", "0"} << QStringList{"neutral", "success", "success"}
                                      << 0 << 0 << "demo1";
        QTest::newRow("ids match exactly") << "Site-2-Shed-D"
                                           << "Unknown shed"
                                           << "— · —" << QStringList{"0", "—", "0"}
                                           << QStringList{"neutral", "success", "success"} << 0 << 0 << "demo1";
    }
    void shedLookup()
    {
        QFETCH(QString, shedId);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QStringList, values);
        QFETCH(QStringList, tones);
        QFETCH(int, alertRows);
        QFETCH(int, advice);
        QFETCH(QString, video);
        FarmShedDetailViewModel vm;
        vm.setShedId(shedId);
        QCOMPARE(vm.title(), title);
        QCOMPARE(vm.cameraLabel(), label);
        const QVariantList stats = vm.stats();
        // QCOMPARE leaves the test on a mismatch, so this check also guards the indexing in the
        // loop below.
        QCOMPARE(stats.size(), 3);
        const QStringList labels{"People in shed", "Mortality / 24h", "Active alerts"};
        for (int i = 0; i < 3; ++i) {
            const QVariantMap s = stats[i].toMap();
            QCOMPARE(s.value("label").toString(), labels[i]);
            QCOMPARE(s.value("value").toString(), values[i]);
            QCOMPARE(s.value("tone").toString(), tones[i]);
        }
        QCOMPARE(vm.alerts().size(), alertRows);
        QCOMPARE(vm.advisory().size(), advice);
        // The expected URL is built by EnvConfig too, so this checks which video is chosen,
        // independent of the configured host.
        QCOMPARE(vm.embedUrl(), EnvConfig::demoMediaEmbedUrl("video=" + video + "&mode=video_only"));
    }

    // Covers the values next to each threshold that the shed table does not reach. Mortality is
    // success up to 2, warning at 3 and 4, and critical from 5.
    void shedStatToneEdges()
    {
        QCOMPARE(FarmShedDetailViewModel::mortalityTone(2), QStringLiteral("success"));
        QCOMPARE(FarmShedDetailViewModel::mortalityTone(3), QStringLiteral("warning"));
        QCOMPARE(FarmShedDetailViewModel::mortalityTone(4), QStringLiteral("warning"));
        QCOMPARE(FarmShedDetailViewModel::mortalityTone(5), QStringLiteral("critical"));
        // Sheds are more lenient than floor zones: two alerts are a warning here, but critical in
        // FloorRules::alertTone. The two rules must not be merged.
        QCOMPARE(FarmShedDetailViewModel::alertsTone(2), QStringLiteral("warning"));
        QCOMPARE(FarmShedDetailViewModel::alertsTone(3), QStringLiteral("critical"));
        QCOMPARE(FarmShedDetailViewModel::peopleTone(0, 0), QStringLiteral("neutral"));
    }

    void zoneTables_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("zoneId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("advice");
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("firstStat");
        QTest::addColumn<QString>("firstZone");
        QTest::newRow("restaurant") << "restaurant"
                                    << "saffron-table-front-floor"
                                    << "Front Floor — Saffron Table"
                                    << "Saffron Table · Front floor" << 3 << "restaurant_floor.detail"
                                    << "video=demo3&mode=video_only"
                                    << "People on floor"
                                    << "Seating Zone";
        QTest::newRow("retail") << "retail"
                                << "riverside-mall-concourse"
                                << "Main Concourse — Riverside Mall"
                                << "Riverside Mall · Main concourse" << 3 << "retail_floor.detail"
                                << "video=demo4&mode=video_only"
                                << "Footfall"
                                << "Entry Zone";
        // Zones are looked up within their kind, so a key that is valid for the restaurant is
        // unknown on the retail page. Only the title, label and advice fall back; module id,
        // video, stat labels and zone order still come from the kind.
        QTest::newRow("restaurant's key on the retail page") << "retail"
                                                             << "saffron-table-front-floor"
                                                             << "Floor"
                                                             << "—" << 0 << "retail_floor.detail"
                                                             << "video=demo4&mode=video_only"
                                                             << "Footfall"
                                                             << "Entry Zone";
        QTest::newRow("unknown restaurant zone") << "restaurant"
                                                 << "back-kitchen"
                                                 << "Floor"
                                                 << "—" << 0 << "restaurant_floor.detail"
                                                 << "video=demo3&mode=video_only"
                                                 << "People on floor"
                                                 << "Seating Zone";
    }
    void zoneTables()
    {
        QFETCH(QString, kind);
        QFETCH(QString, zoneId);
        FloorZoneViewModel vm;
        vm.setKind(kind);
        vm.setZoneId(zoneId);
        QTEST(vm.title(), "title");
        QTEST(vm.label(), "label");
        // QTEST fetches the column as the type of its first argument, and size() is wider than int
        // in Qt 6, so the cast is needed to match the int column.
        QTEST(int(vm.advisory().size()), "advice");
        QTEST(vm.moduleId(), "moduleId");
        QFETCH(QString, query);
        QCOMPARE(vm.embedUrl(), EnvConfig::demoMediaEmbedUrl(query));
        QTEST(vm.stats().first().toMap().value("label").toString(), "firstStat");
        QTEST(vm.zones().first().toMap().value("name").toString(), "firstZone");
        // Before the first poll: zeros in the tones neutral, neutral, success, and "connecting".
        QStringList values, tones;
        for (const QVariant& s : vm.stats()) {
            values << s.toMap().value("value").toString();
            tones << s.toMap().value("tone").toString();
        }
        QCOMPARE(values, (QStringList{"0", "0", "0"}));
        // The third tone is success because zero alerts is good news, while zero people and a zero
        // score say nothing yet.
        QCOMPARE(tones, (QStringList{"neutral", "neutral", "success"}));
        QCOMPARE(vm.caption(), vm.label() + QStringLiteral(" · connecting…"));
        QCOMPARE(vm.cameraTone(), QStringLiteral("neutral"));
        for (const QVariant& z : vm.zones())
            QCOMPARE(z.toMap().value("count").toInt(), 0);
    }

    // Spells out the full URLs, which the other tests leave to EnvConfig. The embed page and the
    // metrics call share a host but use different ports, and the first two checks need the default
    // host to be in force.
    void embedUrlsFollowTheHostSetting()
    {
        QCOMPARE(EnvConfig::demoMediaEmbedUrl("video=demo1&mode=video_only"),
                 QStringLiteral("http://127.0.0.1:8501/?video=demo1&mode=video_only"));
        QCOMPARE(EnvConfig::demoMediaMetricsUrl(), QStringLiteral("http://127.0.0.1:8502/api/metrics"));
        EnvConfig::overrideDemoMediaHostForTesting("127.0.0.9");
        QCOMPARE(EnvConfig::demoMediaMetricsUrl(), QStringLiteral("http://127.0.0.9:8502/api/metrics"));
        // The override outlasts the call that sets it, so the test host is replaced before
        // leaving; otherwise later tests in the same process would build their URLs from it.
        EnvConfig::overrideDemoMediaHostForTesting({});
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included here, after
// the class definition. Qt Test finds the slots and their _data partners by name through that
// meta-object, so renaming one means renaming both.
APP_TEST_CLASS(TestFloorRules)
#include "test_floor_rules.moc"
