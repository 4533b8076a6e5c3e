// The local service's clock and its seed's dates: a test states the day, the seed follows it.
#include "local_service_fixture.h"
#include "service.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "zone_scope.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
using ordered_json = nlohmann::ordered_json;

ordered_json recordWithId(const ordered_json& records, const std::string& id)
{
    for (const auto& r : records)
        if (r.value("id", std::string()) == id)
            return r;
    return nullptr;
}

// The special day of a seeded contact with that label (the first contact that has one).
QString specialDay(const ordered_json& contacts, const std::string& label)
{
    for (const auto& c : contacts)
        if (c.contains("specialDays"))
            for (const auto& d : c["specialDays"])
                if (d.value("label", std::string()) == label)
                    return QString::fromStdString(d.value("date", std::string()));
    return {};
}

// The data of one module of the demo owner's home, as the one-module refresh sends it.
ordered_json homeModule(LocalServiceFixture& service, const QString& module)
{
    const QList<QPair<QByteArray, QByteArray>> headers{
        {"X-Brand", "mendara"},
        {"Authorization",
         "Bearer " + service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara")).toUtf8()}};
    const auto r = service.request(MicroserviceHost::api, "GET", QStringLiteral("/dashboard/refresh/") + module, nullptr,
                                   headers);
    ordered_json update;
    for (const QByteArray& line : r.body.split('\n'))
        if (line.startsWith("data:"))
            update = ordered_json::parse(line.mid(5).trimmed().toStdString(), nullptr, false);
    return update.is_object() ? update["data"] : ordered_json();
}
}  // namespace

class LocalServiceClockTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppClock::setNow(LocalServiceFixture::seedDay()); }

    void instantsAreRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: refused
        const QDate day(2028, 2, 29);
        QTest::newRow("utc") << "2028-02-29T23:30:00Z" << QDateTime(day, QTime(23, 30), Qt::UTC);
        QTest::newRow("fraction") << "2028-02-29T23:30:00.250Z" << QDateTime(day, QTime(23, 30, 0, 250), Qt::UTC);
        QTest::newRow("offset +13:00") << "2028-02-29T12:00:00+13:00" << QDateTime(day, QTime(12, 0), QTimeZone(13 * 3600));
        QTest::newRow("offset -0500") << "2028-02-29T12:00:00-0500" << QDateTime(day, QTime(12, 0), QTimeZone(-5 * 3600));
        QTest::newRow("no seconds") << "2028-02-29T12:00Z" << QDateTime(day, QTime(12, 0), Qt::UTC);
        QTest::newRow("local time") << "2028-02-29T08:15:00" << QDateTime(day, QTime(8, 15));
        QTest::newRow("bare day is local noon") << "2028-02-29" << QDateTime(day, QTime(12, 0));
        QTest::newRow("no such day") << "2027-02-29T12:00:00Z" << QDateTime();
        QTest::newRow("no such hour") << "2027-02-28T25:00:00Z" << QDateTime();
        QTest::newRow("words after a day") << "2027-02-28 is a Sunday" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    // The service and the app read the same texts (APP_CLOCK_NOW, --now) as the same instant.
    void instantsAreRead()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto service = ls::parseInstantMs(text.toStdString());
        const QDateTime app = AppClock::parseInstant(text);
        if (!expected.isValid()) {
            QVERIFY(!service);
            QVERIFY(!app.isValid());
            return;
        }
        QVERIFY(service);
        QCOMPARE(*service, expected.toMSecsSinceEpoch());
        QCOMPARE(app.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    // The service's stamps are UTC text with milliseconds, as Qt writes the instant, and read
    // back to the instant they came from.
    void instantsAreWritten_data()
    {
        QTest::addColumn<qint64>("epochMs");
        QTest::newRow("the epoch") << qint64(0);
        QTest::newRow("a moment with milliseconds")
            << QDateTime(QDate(2026, 12, 15), QTime(3, 43, 51, 123), QTimeZone::utc()).toMSecsSinceEpoch();
        QTest::newRow("the last millisecond of a leap day")
            << QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59, 999), QTimeZone::utc()).toMSecsSinceEpoch();
        QTest::newRow("before the epoch") << qint64(-1);
        QTest::newRow("past 2038") << QDateTime(QDate(2040, 1, 1), QTime(0, 0, 0, 7), QTimeZone::utc()).toMSecsSinceEpoch();
    }

    void instantsAreWritten()
    {
        QFETCH(qint64, epochMs);
        const std::string text = ls::isoFromMillis(epochMs);
        QCOMPARE(QString::fromStdString(text), QDateTime::fromMSecsSinceEpoch(epochMs, Qt::UTC).toString(Qt::ISODateWithMs));
        QCOMPARE(ls::parseInstantMs(text), std::optional<long long>(epochMs));
    }

    // Local times the clocks skip or pass twice, read alike by both: a skipped one with the offset
    // in force before the change (02:30 on the night Berlin jumps from 02:00 to 03:00 is 03:30).
    void localTimesAroundAChangeAreRead_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("skipped, Berlin") << QByteArray("Europe/Berlin") << "2027-03-28T02:30:00"
                                         << QDateTime(QDate(2027, 3, 28), QTime(1, 30), Qt::UTC);
        QTest::newRow("skipped, Los Angeles") << QByteArray("America/Los_Angeles") << "2027-03-14T02:30:00"
                                              << QDateTime(QDate(2027, 3, 14), QTime(10, 30), Qt::UTC);
        QTest::newRow("an hour after the skip")
            << QByteArray("Europe/Berlin") << "2027-03-28T03:30:00" << QDateTime(QDate(2027, 3, 28), QTime(1, 30), Qt::UTC);
    }
    void localTimesAroundAChangeAreRead()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        ZoneScope inZone(zone.constData());
        const auto service = ls::parseInstantMs(text.toStdString());
        QVERIFY(service);
        QCOMPARE(*service, expected.toMSecsSinceEpoch());
        const QDateTime app = AppClock::parseInstant(text);
        QVERIFY2(app.isValid(), "the app refused a local time the service reads");
        QCOMPARE(app.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    void seedDatesMove_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("field");  // the record's field the text stands in
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        QTest::newRow("instant") << QByteArray("UTC") << "updatedAt"
                                 << "2026-12-10T09:00:00.000Z" << 439 << "2028-02-22T09:00:00.000Z";
        QTest::newRow("day") << QByteArray("UTC") << "updatedAt"
                             << "2026-12-20" << 14 << "2027-01-03";
        QTest::newRow("offset kept") << QByteArray("UTC") << "updatedAt"
                                     << "2026-12-31T23:00:00+05:30" << 1 << "2027-01-01T23:00:00+05:30";
        QTest::newRow("backwards") << QByteArray("UTC") << "updatedAt"
                                   << "2026-03-01T00:00:00Z" << -1 << "2026-02-28T00:00:00Z";
        QTest::newRow("not a date") << QByteArray("UTC") << "updatedAt"
                                    << "2026-12-20 at noon" << 3 << "2026-12-20 at noon";
        QTest::newRow("a number") << QByteArray("UTC") << "updatedAt"
                                  << "2026-12" << 3 << "2026-12";
        // Yesterday's noon of the seed is yesterday's noon on the user's clock, in any zone, written
        // in the user's offset (so a time the app shows as written reads the same everywhere).
        QTest::newRow("instant at UTC+13") << QByteArray("Pacific/Tongatapu") << "lastFiredAt"
                                           << "2026-12-16T12:00:00Z" << 82 << "2027-03-08T12:00:00+13:00";
        QTest::newRow("instant at UTC-12") << QByteArray("Etc/GMT+12") << "createdAt"
                                           << "2026-12-16T12:00:00.000Z" << 82 << "2027-03-08T12:00:00.000-12:00";
        QTest::newRow("Graph's zero offset at UTC+13") << QByteArray("Pacific/Tongatapu") << "created_time"
                                                       << "2026-12-15T13:52:00+0000" << 1 << "2026-12-16T13:52:00+1300";
        // A time in an offset of its own names its zone, and is shown as written: days alone.
        QTest::newRow("own offset at UTC-12") << QByteArray("Etc/GMT+12") << "updatedAt"
                                              << "2026-12-31T23:00:00+05:30" << 1 << "2027-01-01T23:00:00+05:30";
        QTest::newRow("no seconds at UTC+14") << QByteArray("Pacific/Kiritimati") << "updatedAt"
                                              << "2026-12-17T08:05Z" << 0 << "2026-12-17T08:05+14:00";
        // The hour the clocks skip: the wall clock an hour on, as the zone's own clock goes.
        QTest::newRow("into summer time") << QByteArray("Europe/Berlin") << "createdAt"
                                          << "2026-12-17T02:30:00.000Z" << 101 << "2027-03-28T03:30:00.000+02:00";
        // A local time is the user's wall clock already, and a due day is read as written.
        QTest::newRow("local time at UTC+13") << QByteArray("Pacific/Tongatapu") << "publishedAt"
                                              << "2026-12-16T18:40:00" << 2 << "2026-12-18T18:40:00";
        QTest::newRow("due day at UTC+13") << QByteArray("Pacific/Tongatapu") << "dueDate"
                                           << "2026-12-17T12:00:00.000Z" << 82 << "2027-03-09T12:00:00.000Z";
        QTest::newRow("event day at UTC-12") << QByteArray("Etc/GMT+12") << "date"
                                             << "2026-12-22T10:30:00+05:30" << 3 << "2026-12-25T10:30:00+05:30";
    }
    // A seed date moves by whole days; a moment in UTC keeps its time of day on the user's clock,
    // a day or a time in an offset of its own keeps its text; other texts stay as they are.
    void seedDatesMove()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, days);
        QFETCH(QString, expected);
        ZoneScope inZone(zone.constData());
        AppClock::setNow(QDateTime(QDate(2026, 12, 17), QTime(12, 0)).addDays(days));
        ls::setClockNow(AppClock::msecsSinceEpoch());
        QCOMPARE(ls::seedDayShift(), days);
        ls::Json record{{field.toStdString(), text.toStdString()}};
        ls::shiftSeedDates(record);
        QCOMPARE(QString::fromStdString(record[field.toStdString()].get<std::string>()), expected);
    }

    // Religious and patriotic days come back on their month and day each year: their day is kept
    // as written wherever the seed's today moves; any other event's day moves with it.
    void yearlyDaysKeepTheirDay_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Christmas") << "RELIGIOUS"
                                   << "2000-12-25T00:00:00"
                                   << "2000-12-25T00:00:00";
        QTest::newRow("a leap day") << "RELIGIOUS"
                                    << "2024-02-29T00:00:00"
                                    << "2024-02-29T00:00:00";
        QTest::newRow("in an offset") << "PATRIOTIC"
                                      << "1947-08-15T00:00:00+05:30"
                                      << "1947-08-15T00:00:00+05:30";
        QTest::newRow("a meeting moves") << "MEETING"
                                         << "2026-12-22T00:00:00"
                                         << "2027-01-14T00:00:00";
        QTest::newRow("a one-off special day moves") << "SPECIAL"
                                                     << "2027-01-01T00:00:00.000Z"
                                                     << "2027-01-24T00:00:00.000Z";
    }
    void yearlyDaysKeepTheirDay()
    {
        QFETCH(QString, type);
        QFETCH(QString, date);
        QFETCH(QString, expected);
        ZoneScope inZone("UTC");
        AppClock::setNow(QDateTime(QDate(2026, 12, 17), QTime(12, 0)).addDays(23));
        ls::setClockNow(AppClock::msecsSinceEpoch());
        ls::Json record{{"type", type.toStdString()}, {"date", date.toStdString()}, {"createdAt", "2026-11-20T09:00:00.000Z"}};
        ls::shiftSeedDates(record);
        QCOMPARE(QString::fromStdString(record["date"].get<std::string>()), expected);
        QCOMPARE(QString::fromStdString(record["createdAt"].get<std::string>()), QStringLiteral("2026-12-13T09:00:00.000Z"));
    }

    void seedFollowsTheDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("noteUpdated");      // a seed file's date
        QTest::addColumn<QString>("dueToday");         // a generated "due today"
        QTest::addColumn<QString>("workAnniversary");  // a generated occasion of 2019, tomorrow
        QTest::newRow("the seed's own day") << QDate(2026, 12, 17) << "2026-12-10T09:00:00.000Z"
                                            << "2026-12-17T12:00:00.000Z"
                                            << "2019-12-18";
        QTest::newRow("year end") << QDate(2026, 12, 31) << "2026-12-24T09:00:00.000Z"
                                  << "2026-12-31T12:00:00.000Z"
                                  << "2019-01-01";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "2028-02-22T09:00:00.000Z"
                                  << "2028-02-29T12:00:00.000Z"
                                  << "2019-03-01";
        // Tomorrow is 29 February, which 2019 has not: the anniversary is the 28th.
        QTest::newRow("eve of a leap day") << QDate(2028, 2, 28) << "2028-02-21T09:00:00.000Z"
                                           << "2028-02-28T12:00:00.000Z"
                                           << "2019-02-28";
    }
    // Started on another day, the service's seed stands where it stood on its own day, moved by
    // the days between; the seeded today is the user's local today.
    void seedFollowsTheDay()
    {
        QFETCH(QDate, day);
        QFETCH(QString, noteUpdated);
        QFETCH(QString, dueToday);
        QFETCH(QString, workAnniversary);
        // The texts are as a user at UTC reads them (elsewhere a moment keeps its local time of day).
        ZoneScope inZone("UTC");
        LocalServiceFixture::Options options;
        options.now = QDateTime(day, QTime(9, 30));
        LocalServiceFixture service(options);
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        QCOMPARE(AppClock::today(), day);
        const ordered_json note = recordWithId(service.records("notes", "mendara"), "note-m-1");
        QCOMPARE(QString::fromStdString(note.value("updatedAt", std::string())), noteUpdated);
        const ordered_json task = recordWithId(service.records("tasks", "mendara"), "task-m-10");
        QCOMPARE(QString::fromStdString(task.value("dueDate", std::string())), dueToday);
        QCOMPARE(specialDay(service.records("contacts", "mendara"), "Work Anniversary"), workAnniversary);
    }

    void seededTimesKeepTheirPlaceInTheDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");  // local, in that zone
        const struct {
            const char* name;
            const char* zone;
        } zones[] = {{"UTC-12", "Etc/GMT+12"},     {"UTC-5", "America/Bogota"},     {"UTC", "UTC"},
                     {"UTC+5:30", "Asia/Kolkata"}, {"UTC+13", "Pacific/Tongatapu"}, {"UTC+14", "Pacific/Kiritimati"}};
        const struct {
            const char* name;
            QTime time;
        } times[] = {{"a minute past midnight", QTime(0, 1)}, {"a minute to midnight", QTime(23, 59)}};
        for (const auto& z : zones)
            for (const auto& t : times)
                QTest::addRow("%s, %s", z.name, t.name) << QByteArray(z.zone) << QDateTime(QDate(2027, 3, 9), t.time);
        // The seed's own day needs no move at all, and still its moments are the user's.
        QTest::newRow("UTC+13, the seed's day, a minute past midnight")
            << QByteArray("Pacific/Tongatapu") << QDateTime(QDate(2026, 12, 17), QTime(0, 1));
        QTest::newRow("UTC-12, the seed's day, a minute to midnight")
            << QByteArray("Etc/GMT+12") << QDateTime(QDate(2026, 12, 17), QTime(23, 59));
    }
    // Started at any hour in any zone, a seeded past (a routine's last run, on an earlier day) has
    // passed, a seeded future (its next run, tomorrow) is still to come and a seeded today is
    // today: seed moments keep their time of day on the user's clock as they move.
    void seededTimesKeepTheirPlaceInTheDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        ZoneScope inZone(zone.constData());
        LocalServiceFixture::Options options;
        options.now = QDateTime(now.date(), now.time());  // local time of the zone now in force
        LocalServiceFixture service(options);
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        const QDateTime started = AppClock::now();
        QCOMPARE(started.toLocalTime().date(), now.date());
        auto instant = [](const std::string& text) { return QDateTime::fromString(QString::fromStdString(text), Qt::ISODate); };
        int past = 0, future = 0;
        for (const char* team : {"mendara", "quorvel"}) {
            for (const auto& routine : service.records("routines", team)) {
                const QString id = QString::fromStdString(routine.value("id", std::string()));
                if (const std::string at = routine.value("lastFiredAt", std::string()); !at.empty()) {
                    ++past;
                    QVERIFY2(instant(at).isValid() && instant(at) <= started,
                             qPrintable(id + " last ran at " + QString::fromStdString(at)));
                }
                if (const std::string at = routine.value("nextFireAt", std::string()); !at.empty()) {
                    ++future;
                    QVERIFY2(instant(at).isValid() && instant(at) > started,
                             qPrintable(id + " runs next at " + QString::fromStdString(at)));
                }
            }
        }
        QVERIFY(past > 0);
        QVERIFY(future > 0);
        // A due day is written as its UTC noon and read as written: today's is today's date.
        const ordered_json task = recordWithId(service.records("tasks", "mendara"), "task-m-10");
        QCOMPARE(instant(task.value("dueDate", std::string())).date(), now.date());
        // The evening brief came in at eleven this morning: on today's local date, whatever the hour.
        const ordered_json digest = recordWithId(service.records("notifications", "mendara"), "ntf-rule-digest");
        const QDateTime digestAt = instant(digest["wire"].value("timestamp", std::string()));
        QVERIFY(digestAt.isValid());
        QCOMPARE(digestAt.toLocalTime().date(), now.date());
        QCOMPARE(digestAt.toLocalTime().time(), QTime(11, 0));
    }

    // Newest-first lists order by the instant a time names: the seed writes its moments in the
    // local offset, the service stamps what it writes in UTC, and in Kolkata one saved at noon
    // ("…T06:30:00.000Z") came below one of 11:00 ("…T11:00:00.000+05:30").
    void newestFirstByTheInstant_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("the collection engine") << "__test_items"
                                               << "/__test/collections/items" << QByteArray(R"({"title":"Fresh"})");
        QTest::newRow("notes, by their last change") << "notes"
                                                     << "/notes" << QByteArray(R"({"title":"Fresh","content":"Written now"})");
    }
    void newestFirstByTheInstant()
    {
        QFETCH(QString, collection);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        ZoneScope inZone("Asia/Kolkata");
        LocalServiceFixture service;
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        const QDateTime now = AppClock::now();
        const std::string hourAgo =
            now.addSecs(-3600).toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
        QVERIFY(hourAgo.ends_with("+05:30"));
        service.insertRecord(collection,
                             ordered_json{{"id", "hour-ago"},
                                          {"name", "An hour ago"},
                                          {"title", "An hour ago"},
                                          {"content", "Written an hour ago"},
                                          {"createdAt", hourAgo},
                                          {"updatedAt", hourAgo}},
                             QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        const QList<QPair<QByteArray, QByteArray>> headers{
            {"X-Brand", "mendara"},
            {"Authorization",
             "Bearer " + service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara")).toUtf8()}};
        const auto created = service.request(MicroserviceHost::api, "POST", path, ordered_json::parse(body.toStdString()),
                                             headers);
        QCOMPARE(created.status, 201);
        const std::string id = created.json["data"].value("id", std::string());
        const auto listed = service.request(MicroserviceHost::api, "GET", path + QStringLiteral("?limit=5"), nullptr, headers);
        QCOMPARE(listed.status, 200);
        const auto& items = listed.json["data"]["items"];
        QVERIFY2(items.size() >= 2, listed.body.constData());
        QCOMPARE(QString::fromStdString(items[0].value("id", std::string())), QString::fromStdString(id));
        QCOMPARE(QString::fromStdString(items[1].value("id", std::string())), QStringLiteral("hour-ago"));
    }

    // The home's tiles count by the user's day as the pages do: in Los Angeles after four in the
    // afternoon (midnight UTC) the task due today was counted overdue beside the two that are,
    // and tomorrow's all-day event had left the upcoming events.
    void homeTilesByTheUsersDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QTime>("time");
        QTest::newRow("UTC, noon") << QByteArray("UTC") << QTime(12, 0);
        QTest::newRow("Los Angeles, evening") << QByteArray("America/Los_Angeles") << QTime(17, 0);
        QTest::newRow("Tonga, morning") << QByteArray("Pacific/Tongatapu") << QTime(9, 0);
    }
    void homeTilesByTheUsersDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, time);
        ZoneScope inZone(zone.constData());
        LocalServiceFixture::Options options;
        options.now = QDateTime(LocalServiceFixture::seedDay().date(), time);
        LocalServiceFixture service(options);
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        QCOMPARE(homeModule(service, QStringLiteral("tasks")).value("overdueCount", -1), 2);

        // An all-day event as the app writes one: its day's midnight in UTC.
        const std::string tomorrow = AppClock::today().addDays(1).toString(Qt::ISODate).toStdString() + "T00:00:00.000Z";
        service.insertRecord(QStringLiteral("events"),
                             ordered_json{{"id", "evt-tomorrow"},
                                          {"userId", "usr-mendara-owner"},
                                          {"title", "Tomorrow, all day"},
                                          {"date", tomorrow},
                                          {"type", "EVENT"},
                                          {"status", "ACTIVE"}},
                             QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        // Timed events written with another zone's offset, as the seed writes them: the one an
        // hour gone reads later than now as text, the one an hour ahead earlier.
        const QDateTime now = AppClock::now().toUTC();
        const auto at = [&](const char* id, const char* title, const QDateTime& when) {
            service.insertRecord(QStringLiteral("events"),
                                 ordered_json{{"id", id},
                                              {"userId", "usr-mendara-owner"},
                                              {"title", title},
                                              {"date", when.toString(Qt::ISODate).toStdString()},
                                              {"type", "EVENT"},
                                              {"status", "ACTIVE"}},
                                 QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        };
        at("evt-gone", "An hour gone", now.addSecs(-3600).toOffsetFromUtc(5 * 3600));
        at("evt-ahead", "An hour ahead", now.addSecs(3600).toOffsetFromUtc(-8 * 3600));
        const ordered_json calendar = homeModule(service, QStringLiteral("calendar"));
        QStringList upcoming;
        for (const auto& e : calendar["upcomingEvents"])
            upcoming << QString::fromStdString(e.value("title", std::string()));
        QVERIFY2(upcoming.contains(QStringLiteral("Tomorrow, all day")), qPrintable(upcoming.join(u',')));
        QVERIFY2(upcoming.contains(QStringLiteral("An hour ahead")), qPrintable(upcoming.join(u',')));
        QVERIFY2(!upcoming.contains(QStringLiteral("An hour gone")), qPrintable(upcoming.join(u',')));
    }
};

APP_TEST_CLASS(LocalServiceClockTest)
#include "test_clock.moc"
