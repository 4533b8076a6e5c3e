// A goal carrying every key, written back in the service's order with each value as read, from
// the service's own form and from the same goal with its keys shuffled and other spellings.
#include "models/goal/goal.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// Serves both as the first input and as the expected output. The comparison is of plain text, so
// the pieces join without spaces or line breaks, as dump() writes them, and a changed key order, a
// 12 for 12.0 or a date without its milliseconds would fail.
const char* const kWrittenGoal =
    R"({"id":"g1","userId":"u1","anchorSubjectId":"s1","anchorSubjectName":"Acme","touches":["a","2"],"parentGoalId":"g0",)"
    R"("name":"Grow","metricName":"Eggs","metricUnit":"eggs","metricDirection":"lower_is_better","targetKind":"qualitative",)"
    R"("targetValue":168.5,"targetDescription":"Full coop","horizonKind":"window","horizonStart":"2026-01-05T10:00:00.000Z",)"
    R"("horizonEnd":"2026-06-30T00:00:00.000Z","derivationRaw":"raw","status":"off_pace","currentValue":12.0,)"
    R"("projectedAttainment":0.5,"lastAttainmentAt":"2026-02-01T00:00:00.000Z","lastTransitionAt":"2026-02-02T00:00:00.000Z",)"
    R"("authoredAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-03T00:00:00.000Z","deletedAt":"2026-03-01T00:00:00.000Z"})";
}  // namespace

class GoalKeysTest : public QObject {
    Q_OBJECT
private slots:
    void everyKeyWrittenBackInOrder_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::newRow("as written") << QString::fromLatin1(kWrittenGoal);
        // The same values in the loose forms the reader takes: 12 is written back as 12.0, the
        // number 2 in touches as "2", OFF-PACE as off_pace, and a date ending in 00Z gains .000
        // before the Z. The line breaks inside the raw string are plain JSON whitespace.
        QTest::newRow("keys shuffled, other spellings")
            << R"({"deletedAt":"2026-03-01T00:00:00Z","updatedAt":"2026-01-03T00:00:00Z","authoredAt":"2026-01-01T00:00:00Z",
                "lastTransitionAt":"2026-02-02T00:00:00Z","lastAttainmentAt":"2026-02-01T00:00:00Z","projectedAttainment":0.5,
                "currentValue":12,"status":"OFF-PACE","derivationRaw":"raw","horizonEnd":"2026-06-30T00:00:00Z",
                "horizonStart":"2026-01-05T10:00:00Z","horizonKind":"WINDOW","targetDescription":"Full coop","targetValue":168.5,
                "targetKind":"Qualitative","metricDirection":"lower-is-better","metricUnit":"eggs","metricName":"Eggs",
                "name":"Grow","parentGoalId":"g0","touches":["a",2],"anchorSubjectName":"Acme","anchorSubjectId":"s1",
                "userId":"u1","id":"g1"})";
    }
    void everyKeyWrittenBackInOrder()
    {
        QFETCH(QString, goal);
        const Goal g = Goal::fromJson(ordered_json::parse(goal.toStdString()));
        // Dumped text is compared because it pins the spelling of numbers too: as parsed values,
        // 12 and 12.0 would be equal.
        QCOMPARE(QString::fromStdString(g.toJson().dump()), QString::fromLatin1(kWrittenGoal));
    }
};

APP_TEST_CLASS(GoalKeysTest)
#include "test_goal_keys.moc"
