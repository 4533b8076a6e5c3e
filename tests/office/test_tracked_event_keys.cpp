// A tracked event written back as the service stores it: every key, in the service's order, with
// the defaults an absent key stands for, and read again to the same event.
#include "models/calendar/tracked_event.h"
#include "test_main.h"

#include <QtTest/QtTest>

// Each row pairs an event's JSON text with the exact text expected after parsing and dumping it,
// so a moved key fails as surely as a wrong value. One row leaves the optional keys out and the
// other gives them all. The written text then goes through the same two steps once more and must
// come out unchanged.
class TrackedEventKeysTest : public QObject {
    Q_OBJECT
private slots:
    void writtenBack_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("written");
        QTest::newRow("defaults") << R"({"id":"e1","userId":"u1","title":"T","date":"2026-05-01T09:30:00Z",
            "createdAt":"2026-04-01T00:00:00Z","updatedAt":"2026-04-02T00:00:00Z"})"
                                  << R"({"id":"e1","userId":"u1","title":"T","description":null,)"
                                     R"("date":"2026-05-01T09:30:00.000Z","type":"SPECIAL","source":"MANUAL","notes":null,)"
                                     R"("assets":[],"addedBy":null,"status":"ACTIVE","createdAt":"2026-04-01T00:00:00.000Z",)"
                                     R"("updatedAt":"2026-04-02T00:00:00.000Z"})";
        // The keys arrive shuffled but must leave in the same order as in the row above. The type
        // "deadline" is written back in upper case, and the number 3 among the assets becomes the
        // text "3".
        QTest::newRow("every key") << R"({"status":"DONE","updatedAt":"2026-04-02T00:00:00Z","addedBy":"ann",
            "assets":["a.png",3],"notes":"n","source":"IMPORT","type":"deadline","date":"2026-05-01T09:30:00Z",
            "description":"d","title":"T","userId":"u1","id":"e1","createdAt":"2026-04-01T00:00:00Z"})"
                                   << R"({"id":"e1","userId":"u1","title":"T","description":"d",)"
                                      R"("date":"2026-05-01T09:30:00.000Z","type":"DEADLINE","source":"IMPORT","notes":"n",)"
                                      R"("assets":["a.png","3"],"addedBy":"ann","status":"DONE",)"
                                      R"("createdAt":"2026-04-01T00:00:00.000Z","updatedAt":"2026-04-02T00:00:00.000Z"})";
    }
    void writtenBack()
    {
        QFETCH(QString, event);
        QFETCH(QString, written);
        const TrackedEvent e = TrackedEvent::fromJson(Json::parse(event.toUtf8()));
        QCOMPARE(QString::fromStdString(e.toJson().dump()), written);
        QCOMPARE(QString::fromStdString(TrackedEvent::fromJson(e.toJson()).toJson().dump()), written);
        // The expected instant is fixed here, not a column, so a new row must carry this same
        // date.
        QCOMPARE(e.writtenDate, QDateTime(QDate(2026, 5, 1), QTime(9, 30), Qt::UTC));
    }
};

APP_TEST_CLASS(TrackedEventKeysTest)
#include "test_tracked_event_keys.moc"
