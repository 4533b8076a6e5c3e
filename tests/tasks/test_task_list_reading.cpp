// The task list's answer read in runs of rows on several threads: for every text, of the plain
// shape or near it, the rows, the tasks and the error are those of the text read whole, one row
// after another.
#include "models/strict_json.h"
#include "services/task_list_reading.h"
#include "test_main.h"

#include <functional>

namespace {

// A row as the service writes it, with texts that hold what the split must step over: commas,
// brackets and braces, escaped quotes and backslashes.
std::string rowText(int i)
{
    // Month and day each take one digit from i % 9, so months run 01 to 09 and days 10 to 18,
    // valid whatever i is: row 5 is due 2026-06-15. Every fourth row, starting with row 0, has a
    // null due date.
    std::string due = i % 4 ? "\"2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 9) + "T12:00:00.000Z\"" : "null";
    // The title ends in an escaped backslash right before its closing quote, so a scan that takes
    // every quote after a backslash as escaped would run past the end of the string.
    return "{\"id\": \"t" + std::to_string(i) + "\", \"title\": \"Row " + std::to_string(i) +
           ", [with] {marks} \\\"quoted\\\" and \\\\\", \"status\": \"PENDING\", \"tags\": [\"a,b\", \"]\"], \"dueDate\": " +
           due + ", \"createdAt\": \"2026-01-01T09:00:00.000Z\", \"updatedAt\": \"2026-01-02T09:00:00.000Z\"}";
}

// `n` rows; `edit(i, text)` may change row i's text.
QByteArray bodyOf(int n, const std::function<std::string(int, std::string)>& edit = {}, const char* sep = ",",
                  const char* before = "{\"status\": \"success\", \"data\": [", const char* after = "]}")
{
    std::string out = before;
    for (int i = 0; i < n; ++i) {
        // The separator goes between rows only. An edit that returns empty text therefore leaves
        // two separators side by side, which is how a case gets a missing row.
        if (i)
            out += sep;
        out += edit ? edit(i, rowText(i)) : rowText(i);
    }
    out += after;
    return QByteArray::fromStdString(out);
}

// What one reading gave, flattened to text so that two readings compare by value. After a failed
// read, `rows` and `tasks` stay empty.
struct Outcome {
    bool failed = false;
    QString error;
    std::string rows;
    QStringList tasks;  // each task's id, title and due date
};

// Runs `read` and turns a std::exception into part of the result, so that failures can be compared
// like answers.
Outcome outcomeOf(const std::function<TaskListReading::Read()>& read)
{
    Outcome o;
    try {
        const TaskListReading::Read r = read();
        o.rows = r.rows.dump();
        // The tags come last, joined by ";", and a task without a due date shows "-": row 5 ends
        // in "|a,b;]".
        for (const Task& t : r.tasks)
            o.tasks << t.id + QLatin1Char('|') + t.title + QLatin1Char('|') +
                           (t.dueDate ? t.dueDate->toString(Qt::ISODateWithMs) : QStringLiteral("-")) + QLatin1Char('|') +
                           t.tags.join(QLatin1Char(';'));
    } catch (const std::exception& e) {
        o.failed = true;
        o.error = QString::fromUtf8(e.what());
    }
    return o;
}

}  // namespace

class TaskListReadingTest : public QObject {
    Q_OBJECT
private slots:
    // `fails` means that the reader throws. Text that is not valid JSON, or that has no list under
    // the top-level `data`, is expected not to throw but to give zero rows.
    void readsAsTheWholeTextReads_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("rows");
        QTest::newRow("plain, 2,400 rows") << bodyOf(2400) << false << 2400;
        QTest::newRow("1,001 rows") << bodyOf(1001) << false << 1001;
        QTest::newRow("spaces and lines between rows") << bodyOf(1500, {}, " ,\n\t ") << false << 1500;
        // The nested `data` key before the list and the string "data" used as a value after it
        // must not be taken for the list's key.
        QTest::newRow("keys around the list")
            << bodyOf(1500, {}, ",", R"({"a": [1, {"data": 2}], "data": [)", R"(], "z": "data"})") << false << 1500;
        QTest::newRow("an empty row in the middle")
            << bodyOf(1500, [](int i, std::string t) { return i == 800 ? std::string() : t; }) << false << 0;
        QTest::newRow("a comma after the last row") << bodyOf(1500, {}, ",", "{\"data\": [", ",]}") << false << 0;
        QTest::newRow("a row that is no object, late")
            << bodyOf(1500, [](int i, std::string t) { return i == 1400 ? std::string("7") : t; }) << true << 0;
        QTest::newRow("an unreadable date, then a no-object row") << bodyOf(1500, [](int i, std::string t) {
            if (i == 1400)
                return std::string("7");
            if (i == 700)
                return std::string(R"({"id": "x", "dueDate": "soon"})");
            return t;
        }) << true << 0;
        // Broken syntax outranks a bad row: row 1 alone would throw, but row 1450 makes the whole
        // text invalid, so the outcome is an empty list without an error. A reader can't report
        // row 1 before the rest is known to parse.
        QTest::newRow("a bad row first, broken text last: no JSON at all") << bodyOf(1500, [](int i, std::string t) {
            if (i == 1)
                return std::string("7");
            if (i == 1450)
                return std::string("{\"id\": }");
            return t;
        }) << false << 0;
        // The numbers in the first list would fail as rows, so this passes only if that list is
        // discarded.
        QTest::newRow("two data keys: the last wins")
            << bodyOf(1500, {}, ",", "{\"data\": [1, 2], \"data\": [", "]}") << false << 1500;
        QTest::newRow("the list first, then another data")
            << bodyOf(1500, {}, ",", "{\"data\": [", "], \"data\": null}") << false << 0;
        QTest::newRow("an escaped data key") << bodyOf(1500, {}, ",", "{\"d\\u0061ta\": [", "]}") << false << 1500;
        QTest::newRow("data in a nested object only") << bodyOf(1500, {}, ",", "{\"inner\": {\"data\": [", "]}}") << false << 0;
        QTest::newRow("data is an object") << bodyOf(1, {}, ",", "{\"data\": {\"rows\": [", "]}}") << true << 0;
        QTest::newRow("text after the answer") << bodyOf(1500, {}, ",", "{\"data\": [", "]} x") << false << 0;
        QTest::newRow("a second answer after it") << bodyOf(1500, {}, ",", "{\"data\": [", "]}{}") << false << 0;
        QTest::newRow("the answer a list") << bodyOf(1500, {}, ",", "[", "]") << false << 0;
        QTest::newRow("an unclosed list") << bodyOf(1500, {}, ",", "{\"data\": [", "}") << false << 0;
        // The explicit length 10 keeps the NUL, at which a plain C string would end. JSON allows
        // no raw control character inside a string.
        QTest::newRow("a NUL in a row") << QByteArray(bodyOf(1500)).replace("Row 1000,", QByteArray("Row 1000\0,", 10)) << false
                                        << 0;
    }
    void readsAsTheWholeTextReads()
    {
        QFETCH(QByteArray, body);
        const Outcome split = outcomeOf([&] { return TaskListReading::readBody(body); });
        const Outcome whole = outcomeOf([&] { return TaskListReading::readBodyInOrder(body); });
        QCOMPARE(split.failed, whole.failed);
        QCOMPARE(split.error, whole.error);
        // Agreement alone would also pass if both readers were wrong in the same way; the `fails`
        // and `rows` columns pin the expected outcome itself.
        QTEST(split.failed, "fails");
        QVERIFY(split.rows == whole.rows);
        QCOMPARE(split.tasks, whole.tasks);
        QTEST(int(split.tasks.size()), "rows");
    }

    // Rows already parsed (a cached copy) are made into the same tasks, the first bad row failing.
    void cachedRowsReadInRuns_data()
    {
        QTest::addColumn<int>("bad");  // the row that is no object, or -1
        QTest::newRow("all good") << -1;
        QTest::newRow("the first") << 0;
        QTest::newRow("the last") << 2199;
    }
    void cachedRowsReadInRuns()
    {
        QFETCH(int, bad);
        // The number 7 is valid JSON, so the bad row survives this parse and can fail only when
        // tasks are made from the rows.
        const ordered_json rows = Json::parse(
            bodyOf(2200, [&](int i, std::string t) { return i == bad ? std::string("7") : t; }))["data"];
        const Outcome split = outcomeOf([&] { return TaskListReading::readRows(rows); });
        const Outcome whole = outcomeOf([&] {
            // The same rows, written back to text under `data`, give the in-order reader equal
            // input to compare with.
            return TaskListReading::readBodyInOrder(QByteArray::fromStdString(ordered_json{{"data", rows}}.dump()));
        });
        // With -1 no index matches, so no row is replaced and the read must succeed; 0 and 2199
        // are the two ends of the 2200 rows.
        QCOMPARE(split.failed, bad >= 0);
        QCOMPARE(split.error, whole.error);
        QCOMPARE(split.tasks, whole.tasks);
        QVERIFY(split.rows == whole.rows);
    }
};

APP_TEST_CLASS(TaskListReadingTest)
#include "test_task_list_reading.moc"
