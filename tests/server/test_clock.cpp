// The local service's clock and its seed's dates: a test states the day, the seed follows it.
#include "local_service_fixture.h"
#include "service.h"
#include "test_main.h"
#include "utils/app_clock.h"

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

    void seedDatesMove_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        QTest::newRow("instant") << "2026-12-10T09:00:00.000Z" << 439 << "2028-02-22T09:00:00.000Z";
        QTest::newRow("day") << "2026-12-20" << 14 << "2027-01-03";
        QTest::newRow("offset kept") << "2026-12-31T23:00:00+05:30" << 1 << "2027-01-01T23:00:00+05:30";
        QTest::newRow("backwards") << "2026-03-01T00:00:00Z" << -1 << "2026-02-28T00:00:00Z";
        QTest::newRow("not a date") << "2026-12-20 at noon" << 3 << "2026-12-20 at noon";
        QTest::newRow("a number") << "2026-12" << 3 << "2026-12";
    }
    // A seed date moves by whole days and keeps its time and zone; other texts stay as they are.
    void seedDatesMove()
    {
        QFETCH(QString, text);
        QFETCH(int, days);
        QFETCH(QString, expected);
        AppClock::setNow(LocalServiceFixture::seedDay().addDays(days));
        ls::setClockNow(AppClock::msecsSinceEpoch());
        QCOMPARE(ls::seedDayShift(), days);
        QCOMPARE(QString::fromStdString(ls::seedDate(text.toStdString())), expected);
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

    // Seed dates keep their time of day as they move, so a past moment of the seed day must lie
    // before any hour of it: started at a minute past midnight, no seeded routine has run yet
    // later that day.
    void seededLastRunsAreInThePast()
    {
        LocalServiceFixture::Options options;
        options.now = QDateTime(QDate(2027, 3, 9), QTime(0, 1));
        LocalServiceFixture service(options);
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        const QDateTime now = AppClock::now();
        int seen = 0;
        for (const char* team : {"mendara", "quorvel"}) {
            for (const auto& routine : service.records("routines", team)) {
                const std::string at = routine.value("lastFiredAt", std::string());
                if (at.empty())
                    continue;
                ++seen;
                const QDateTime fired = QDateTime::fromString(QString::fromStdString(at), Qt::ISODate);
                QVERIFY2(fired.isValid() && fired <= now, qPrintable(QString::fromStdString(routine.value("id", std::string())) +
                                                                     " last ran at " + QString::fromStdString(at)));
            }
        }
        QVERIFY(seen > 0);
    }
};

APP_TEST_CLASS(LocalServiceClockTest)
#include "test_clock.moc"
