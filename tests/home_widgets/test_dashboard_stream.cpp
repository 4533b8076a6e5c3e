// The dashboard's event stream: cutting bodies into events, and the stream and one-module refresh
// against the local service, which computes the modules from its own records.
#include "queued_work.h"
#include "home_widget_fixture.h"
#include "services/dashboard_sse_client.h"
#include "test_main.h"

using namespace homewidgets;

namespace {
// Holds just the two fields that the parsing rows compare. The defaulted operator== lets QCOMPARE
// set whole lists of events against each other, so a wrong count, order, type or text fails in one
// comparison.
struct Event {
    QString type;
    QString data;
    bool operator==(const Event&) const = default;
};
// Runs one body through a fresh parser, so no half-read line passes from one row to the next. The
// chunks go in as they are, in order, and whatever finish() returns is added after them; the rows
// therefore don't tell whether an event came out of feed() or out of finish().
QList<Event> parse(const QList<QByteArray>& chunks)
{
    DashboardEventParser parser;
    QList<Event> out;
    for (const auto& c : chunks)
        for (const auto& e : parser.feed(c))
            out << Event{e.type, e.data};
    for (const auto& e : parser.finish())
        out << Event{e.type, e.data};
    return out;
}

// Reads the client's stream into a list. A negative stopAfter reads until the stream ends; with 1
// the loop leaves after the first update and the stream is dropped half read. The client is held
// by reference across the awaits, so it must outlive the task. An error in the stream comes out of
// the awaited task.
QCoro::Task<QList<DashboardModuleUpdate>> collect(DashboardSseClient& client, bool full, std::optional<QString> subject,
                                                  int stopAfter = -1)
{
    QList<DashboardModuleUpdate> out;
    auto updates = client.streamAllModules(full, subject);
    auto it = co_await updates.begin();
    while (it != updates.end()) {
        out << *it;
        if (stopAfter >= 0 && out.size() >= stopAfter)
            break;
        // Awaited after the stop check, so that a caller who wants one update doesn't wait for a
        // second one, which on a held-open stream may be long in coming.
        co_await ++it;
    }
    co_return out;
}

QStringList modulesOf(const QList<DashboardModuleUpdate>& updates)
{
    QStringList out;
    for (const auto& u : updates)
        out << u.module;
    return out;
}
}  // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace that holds
// Event.
Q_DECLARE_METATYPE(Event)

class DashboardStreamTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { QVERIFY2(s.start(), qPrintable(s.service->errorString())); }
    // Qt Test calls init() before every test function and again before every data row, so the
    // reset also separates the rows of one table, while the service itself is started once for the
    // whole class.
    void init() { s.reset(); }
    void cleanupTestCase() { s.stop(); }

    void events_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<Event>>("events");
        const QByteArray update = "event: module-update\ndata: {\"a\":1}\n\n";
        QTest::newRow("one event") << QList<QByteArray>{update} << QList<Event>{{"module-update", "{\"a\":1}"}};
        // The parser has to keep an unfinished line between calls: the JSON text is cut after "a",
        // its line feed comes with the second chunk, and the blank line that ends the event is a
        // chunk of its own.
        QTest::newRow("data line split across chunks") << QList<QByteArray>{"event: module-update\ndata: {\"a\"", ":1}\n", "\n"}
                                                       << QList<Event>{{"module-update", "{\"a\":1}"}};
        // The character é is the two bytes C3 A9 in UTF-8. The first chunk ends after C3, its 19th
        // byte, and the second begins with A9, so decoding each chunk by itself would spoil the
        // character.
        QTest::newRow("multi-byte character split")
            << QList<QByteArray>{QByteArray("event: e\ndata: caf\xC3", 19), QByteArray("\xA9\n\n", 3)}
            << QList<Event>{{"e", QString::fromUtf8("café")}};
        // Several data lines of one event join with a line feed, as the event-stream format says.
        QTest::newRow("two data lines join")
            << QList<QByteArray>{"event: e\ndata: first\ndata: second\n\n"} << QList<Event>{{"e", "first\nsecond"}};
        // A line holding only a carriage return is an empty line.
        QTest::newRow("CR-only line") << QList<QByteArray>{"event: e\ndata: x\n\r"} << QList<Event>{{"e", "x"}};
        // A lone carriage return ends a line too. The first one after x closes the data line and
        // the second makes the blank line that ends the event, although it is the last byte of the
        // body and could have been the first half of a CRLF.
        QTest::newRow("CR line ends") << QList<QByteArray>{"event: e\rdata: x\r\r"} << QList<Event>{{"e", "x"}};
        // The line feeds that open the second and third chunks complete a carriage return from the
        // chunk before. Read that way, the body is two field lines and one blank line, which makes
        // one event.
        QTest::newRow("CRLF split between chunks")
            << QList<QByteArray>{"event: e\r", "\ndata: x\r", "\n\r\n"} << QList<Event>{{"e", "x"}};
        // The blank line after "data: early" finds data but no type. It neither gives out an event
        // nor clears the data, so the text waits and goes out with the type e that follows.
        QTest::newRow("blank line before any event")
            << QList<QByteArray>{"\n\ndata: early\n\nevent: e\n\n"} << QList<Event>{{"e", "early"}};
        // A comment is skipped both in front of an event and between the lines of one: ": note"
        // separates neither the type from its data nor ends the event.
        QTest::newRow("comments ignored") << QList<QByteArray>{": keep-alive\n\nevent: e\n: note\ndata: x\n\n"}
                                          << QList<Event>{{"e", "x"}};
        // The data line is complete, but no blank line follows it. An event still open when the
        // body ends is dropped, by finish() as well, so a body cut short doesn't yield a half
        // event.
        QTest::newRow("last line without line feed") << QList<QByteArray>{"event: e\ndata: x\n"} << QList<Event>{};
        // Blanks are taken off both ends of type and data, so spaces at the edge of a value don't
        // reach the reader.
        QTest::newRow("values trimmed") << QList<QByteArray>{"event:  e \ndata:   x  \n\n"} << QList<Event>{{"e", "x"}};
    }
    void events()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<Event>, events);
        QCOMPARE(parse(chunks), events);
    }

    // An event of any size within the bound arrives whole, however it is chunked; a line or an
    // event's data past the bound is dropped with that event, reported, and the next event is read.
    void eventSizeBound_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qsizetype>("bigData");  // the size of the big event's data; -1 when it is dropped
        // The rows need a bound of at least 8 MiB, for the first one to arrive whole, and one that
        // 17 lines of 1 MiB exceed together. A change of the constant outside that range calls for
        // new sizes here.
        const qsizetype max = DashboardEventParser::maxEventChars;
        const QByteArray next = "event: e\ndata: next\n\n";
        QTest::newRow("8 MB in one line") << "event: big\ndata: " + QByteArray(8 << 20, 'x') + "\n\n" + next
                                          << qsizetype(8 << 20);
        // The value by itself is one character over the bound, so the row holds whether or not the
        // "data: " in front of it is counted.
        QTest::newRow("a line past the bound")
            << "event: big\ndata: " + QByteArray(max + 1, 'x') + "\n\n" + next << qsizetype(-1);
        // No single line here is near the size of the whole: 17 lines of 1048576 characters and
        // the 16 line feeds that join them make 17825808. The parser has to add up the data of an
        // event, not just measure its lines.
        QByteArray lines = "event: big\n";
        for (int i = 0; i < 17; ++i)
            lines += "data: " + QByteArray(1 << 20, 'y') + "\n";
        QTest::newRow("data lines past the bound together") << lines + "\n" + next << qsizetype(-1);
    }
    void eventSizeBound()
    {
        QFETCH(QByteArray, body);
        QFETCH(qsizetype, bigData);
        DashboardEventParser parser;
        QList<DashboardSseEvent> got;
        // Feeds slices of 64 KiB. The 8 MiB row is 8388648 bytes long, which gives 128 full slices
        // and one of 40 bytes; the std::min keeps that last slice inside the body, as sliced()
        // must not reach past the end.
        for (qsizetype at = 0; at < body.size(); at += 64 * 1024)
            got += parser.feed(QByteArrayView(body).sliced(at, std::min<qsizetype>(64 * 1024, body.size() - at)));
        got += parser.finish();
        // Asked after the whole body was read, so the report of a dropped event must still stand
        // when a good event has followed it.
        QCOMPARE(parser.hasOversizedEvent(), bigData < 0);
        // A dropped event leaves nothing in the list, not even an empty entry: one event then
        // remains, and it is "next".
        QCOMPARE(got.size(), bigData < 0 ? 1 : 2);
        if (bigData >= 0) {
            QCOMPARE(got.first().type, QStringLiteral("big"));
            QCOMPARE(got.first().data.size(), bigData);
        }
        QCOMPARE(got.last().data, QStringLiteral("next"));
    }

    void paths_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << false << QString() << "/dashboard/stream";
        QTest::newRow("full and subject") << true << "sub-1"
                                          << "/dashboard/stream?full=true&subject_id=sub-1";
        // An empty text is a subject that is present but empty, unlike the null text of the first
        // row, which is passed on as no subject. Both leave subject_id out of the path.
        QTest::newRow("empty subject") << true << ""
                                       << "/dashboard/stream?full=true";
        // Unencoded, the & would start a second parameter and the = would split it. The space
        // becomes %20, not a plus sign.
        QTest::newRow("subject encoded") << false << "a&b=c d"
                                         << "/dashboard/stream?subject_id=a%26b%3Dc%20d";
    }
    void paths()
    {
        QFETCH(bool, full);
        QFETCH(QString, subject);
        QFETCH(QString, path);
        QCOMPARE(DashboardSseClient::streamPath(full, subject.isNull() ? std::nullopt : std::optional<QString>(subject)), path);
        // The module is one path segment, so its slash and question mark must be encoded, or the
        // path would gain a segment and a query. The # in the subject would otherwise start a
        // fragment.
        QCOMPARE(DashboardSseClient::refreshPath(QStringLiteral("a/b?c"), QStringLiteral("s#1")),
                 QStringLiteral("/dashboard/refresh/a%2Fb%3Fc?subject_id=s%231"));
    }

    // The service computes the modules from its records and sends each with its hash.
    void streamDeliversTheModulesOfTheAccount()
    {
        DashboardSseClient client;
        const auto updates = wait(collect(client, true, std::nullopt));
        const QStringList modules = modulesOf(updates);
        QVERIFY2(modules.contains(QStringLiteral("tasks")) && modules.contains(QStringLiteral("calendar")) &&
                     modules.contains(QStringLiteral("party_voter_concerns_inbox")),
                 qPrintable(modules.join(',')));
        QVERIFY(!modules.contains(QStringLiteral("invoices")));  // the other brand's workspace
        for (const auto& u : updates) {
            QVERIFY(!u.hash.isEmpty());
            QVERIFY(u.computedAt.isValid());
        }
        // The index is good because the check above returns from the function when "tasks" is
        // missing.
        const auto tasks = updates[modules.indexOf(QStringLiteral("tasks"))];
        QCOMPARE(tasks.shapeId.value_or(QString()), QStringLiteral("tasks"));
        // Other writers store statuses in any case; closed ones are not counted, blocked ones are
        // counted as blocked even when past due.
        QCOMPARE(tasks.data["overdueCount"].get<int>(), 2);
        QCOMPARE(tasks.data["blockedCount"].get<int>(), 2);  // the seeded blocked task and the one put on hold

        const auto request = s.requests(QStringLiteral("/dashboard/stream")).last();
        QCOMPARE(Json::qstr(request["target"]), QStringLiteral("/dashboard/stream?full=true"));
        QCOMPARE(Json::qstr(request["headers"]["Accept"]), QStringLiteral("text/event-stream"));
        QCOMPARE(Json::qstr(request["headers"]["Cache-Control"]), QStringLiteral("no-cache"));
        QVERIFY(Json::qstr(request["headers"]["Authorization"]).startsWith(QStringLiteral("Bearer ")));
    }

    // While a stream is open, a change of the account's data is sent as it happens.
    void changedDataFollowsOnAnOpenStream()
    {
        s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/dashboard/stream"),
                           nlohmann::ordered_json{{"holdOpenMs", 4000}, {"pollMs", 50}});
        DashboardSseClient client;
        QList<DashboardModuleUpdate> updates;
        bool done = false;
        // Leaves a first stream after one update. The client must cope with a stream dropped in
        // the middle and open another one after it.
        const int initial = int(wait(collect(client, false, std::nullopt, 1)).size());
        QCOMPARE(initial, 1);
        // The lambda is a coroutine, and its captures live in the lambda object, not in the
        // coroutine's frame. It must therefore stay a named local that outlives the task; called
        // as a temporary, it would leave the resumed code with dangling references.
        auto run = [&]() -> QCoro::Task<void> {
            updates = co_await collect(client, false, std::nullopt);
            done = true;
        };
        // Counted before run(), which starts the request at once. The first stream is already in
        // the count, so the wait below looks for exactly one more.
        const auto streamsBefore = s.requests(QStringLiteral("/dashboard/stream")).size();
        auto task = run();
        // The second stream is open at the service, and nothing has changed: it stays open.
        QTRY_COMPARE_WITH_TIMEOUT(s.requests(QStringLiteral("/dashboard/stream")).size(), streamsBefore + 1, 10000);
        QVERIFY(apptest::waitForQueuedWork());
        QVERIFY(!done);
        // Changed only after the stream is open. Made earlier, the change would already be in the
        // first set of modules and "goals" would come once, with 9.
        s.changeModule(QStringLiteral("goals"), nlohmann::ordered_json{{"activeCount", 9}});
        // done is set when the stream ends, not when the update arrives, so this limit has to be
        // longer than the 4000 ms of holdOpenMs.
        QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
        int goals = 0;
        for (const auto& u : updates)
            if (u.module == QLatin1String("goals"))
                ++goals;
        QCOMPARE(goals, 2);  // once at the start, once after the change
        QCOMPARE(updates.last().module, QStringLiteral("goals"));
        QCOMPARE(updates.last().data["activeCount"].get<int>(), 9);
    }

    void subjectScopesTheModules()
    {
        DashboardSseClient client;
        const auto updates = wait(collect(client, true, QStringLiteral("sub-owner-ward4")));
        for (const auto& u : updates)
            QCOMPARE(Json::qstr(u.data["subject"]["id"]), QStringLiteral("sub-owner-ward4"));
        const auto goals = updates[modulesOf(updates).indexOf(QStringLiteral("goals"))];
        QCOMPARE(goals.data["activeCount"].get<int>(), 2);  // Ward 4's two goals, not the workspace's four
        // Another account's subject is refused: the stream fails with the client's error.
        QVERIFY_THROWS_EXCEPTION(DioException, wait(collect(client, true, QStringLiteral("sub-quorvel-union"))));
    }

    void badUpdatesAreSkippedAndErrorsDoNotEndTheStream()
    {
        // Of the six events one gets through: broken JSON is skipped, the error event is passed
        // over, an update whose data is a list is skipped, "goals" is delivered, and complete ends
        // the stream, so "late" is not read as an update any more.
        s.service->script(nlohmann::ordered_json{
            {"path", "/dashboard/stream"},
            {"text",
             "event: module-update\ndata: {oops\n\n"
             "event: error\ndata: recompute failed\n\n"
             "event: module-update\ndata: {\"module\": \"goals\", \"data\": []}\n\n"
             "event: module-update\ndata: {\"module\": \"goals\", \"data\": {}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\n"
             "event: complete\ndata: {}\n\n"
             "event: module-update\ndata: {\"module\": \"late\", \"data\": {}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\n"}});
        DashboardSseClient client;
        const auto updates = wait(collect(client, false, std::nullopt));
        QCOMPARE(modulesOf(updates), QStringList{"goals"});
        // The accepted update has no hash key, which reads as an empty text and doesn't make the
        // update invalid.
        QCOMPARE(updates[0].hash, QString());
    }

    void bodyEndingWithoutCompleteEndsNormally()
    {
        s.service->script(nlohmann::ordered_json{
            {"path", "/dashboard/stream"},
            {"text",
             "event: module-update\ndata: {\"module\": \"goals\", \"data\": {}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\n"}});
        DashboardSseClient client;
        QCOMPARE(modulesOf(wait(collect(client, false, std::nullopt))), QStringList{"goals"});
    }

    void refresh_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("answer");
        // Unlike in the full stream, complete doesn't end the reading here: the update that
        // follows it is the answer, and "second" is never looked at.
        QTest::newRow("first update answers, error and complete ignored")
            << "event: error\ndata: x\n\nevent: complete\ndata: {}\n\n"
               "event: module-update\ndata: {\"module\": \"goals\", \"data\": {}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\n"
               "event: module-update\ndata: {\"module\": \"second\", \"data\": {}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\n"
            << "goals";
        QTest::newRow("module error") << "event: module-error\ndata: boom\n\n"
                                      << "none";
        QTest::newRow("unparseable update") << "event: module-update\ndata: {\"module\": 1}\n\n"
                                            << "none";
        QTest::newRow("body ends first") << "event: error\ndata: x\n\n"
                                         << "none";
        // The event ends at a line holding only a carriage return.
        QTest::newRow("CR-only line dispatches")
            << "event: module-update\ndata: {\"module\": \"goals\", \"data\": {}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\r\n"
            << "goals";
        // The empty body marks this row for refresh(), which then scripts a 500 answer in place of
        // an event text. A failing status gives no update, where the stream throws.
        QTest::newRow("server error status") << ""
                                             << "none";
    }
    void refresh()
    {
        QFETCH(QString, body);
        QFETCH(QString, answer);
        if (body.isEmpty())
            s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/dashboard/refresh/goals"), 500,
                              nlohmann::ordered_json{{"message", "down"}});
        else
            s.service->script(nlohmann::ordered_json{{"path", "/dashboard/refresh/goals"}, {"text", Json::sstr(body)}});
        DashboardSseClient client;
        const auto update = wait(client.refreshModule(QStringLiteral("goals")));
        // No update is written as "none" so that one text column can hold both outcomes.
        QCOMPARE(update ? update->module : QStringLiteral("none"), answer);
    }

    void refreshAgainstTheServiceData()
    {
        DashboardSseClient client;
        const auto update = wait(client.refreshModule(QStringLiteral("goals"), QStringLiteral("sub-owner-ward4")));
        QVERIFY(update);
        QCOMPARE(update->data["activeCount"].get<int>(), 2);  // Ward 4's, not the workspace's
        // A module the service doesn't know gives no update instead of an exception. Its request
        // goes to another path, so the last "goals" request read below is still the one with the
        // subject.
        QVERIFY(!wait(client.refreshModule(QStringLiteral("no_such_module"))));
        const auto request = s.requests(QStringLiteral("/dashboard/refresh/goals")).last();
        QCOMPARE(Json::qstr(request["target"]), QStringLiteral("/dashboard/refresh/goals?subject_id=sub-owner-ward4"));
    }
};

APP_TEST_CLASS(DashboardStreamTest)
#include "test_dashboard_stream.moc"
