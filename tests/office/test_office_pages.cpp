// The office pages' view models: the calendar page's load and day list, the team list, the member
// page and the member editor, against the local service (the Mendara demo owner's team) or a
// fixed answer where the fault needs one.
#include "act_for_team.h"
#include "config/env_config.h"
#include "core/route_table.h"
#include "held_thread_pool.h"
#include "pages/office/calendar_page/calendar_page_view_model.h"
#include "pages/office/team_member_detail_page/team_member_detail_view_model.h"
#include "pages/office/team_member_edit_page/team_member_edit_view_model.h"
#include "pages/office/team_page/team_page_view_model.h"
#include "services/dio_client.h"
#include "services/event_service.h"
#include "utils/calendar/calendar_utils.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "tracked_event_record.h"
#include "wait_for.h"

#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {
// Without a zone argument the QDateTime is in local time, and minutes are zero: at(2025, 3, 5) is
// local midnight on 5 March 2025.
QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// The bodies of the requests to `path` the service received, oldest first.
QList<ordered_json> bodiesTo(LocalServiceFixture& service, const std::string& method, const std::string& path)
{
    // The match is on the exact target, so asking for "/teams/members/x" leaves out
    // "/teams/members/x/permissions" and anything with a query string. A request that carried no
    // body still adds a null entry, which keeps the size of the list equal to the number of
    // requests and lets callers count with it.
    QList<ordered_json> out;
    for (const auto& entry : service.journal())
        if (entry.value("method", "") == method && entry.value("target", "") == path)
            out << (entry.contains("body") ? entry["body"] : ordered_json());
    return out;
}

// One string serves as id, user id and name, so a card can be told by any of them. Role and status
// are stored as given, without a change of case, which the lower-case "active" row of teamList
// depends on.
TeamMember member(const QString& id, const QString& role, const QString& status = QStringLiteral("ACTIVE"))
{
    TeamMember m;
    m.id = id;
    m.userId = id;
    m.name = id;
    m.role = role;
    m.status = status;
    return m;
}
}  // namespace

// The pages are tested as view models, without a window: a case sets the user or a replaced fetch,
// waits for reload() or a task, then reads the properties a page would bind to. One local service
// is shared by the whole suite, while init() runs before each test function and again before each
// data row. Cases read what was sent from the service's journal and what the user was told from
// the toast history, so they clear those just before the step they measure.
class TestOfficePages : public QObject {
    Q_OBJECT
    SignedInService fx;

private slots:
    void initTestCase() { fx.startForSuite(SignedInService::NoService::Skips); }
    void init() { fx.signInAfresh(); }
    void cleanupTestCase() { fx.stop(); }

    // A read the service could not give shows the error state, never an empty calendar.
    void calendarLoadStates()
    {
        CalendarPageViewModel failed;
        // A nullopt stands for a read that failed, an optional holding an empty list for a good
        // answer with nothing in it. The view model has to keep the two apart, which is why this
        // test runs both.
        failed.setFetchForTesting([]() -> QCoro::Task<std::optional<QList<TrackedEvent>>> { co_return std::nullopt; });
        apptest::waitForOrThrow(failed.reload());
        QCOMPARE(failed.errorMessage(), QStringLiteral("Failed to load events"));
        QVERIFY(!failed.loading());

        // A fresh view model is used for each state, so that no error or list left by the one
        // before can make a check pass.
        CalendarPageViewModel none;
        none.setFetchForTesting([]() -> QCoro::Task<std::optional<QList<TrackedEvent>>> { co_return QList<TrackedEvent>{}; });
        apptest::waitForOrThrow(none.reload());
        QCOMPARE(none.errorMessage(), QString());
        QCOMPARE(none.emptyDayText(), QStringLiteral("No events today"));
        // The snapshot is checked on the empty load too: the summary becomes a sentence instead of
        // a count, and the envelope still has its "events" key with an empty array.
        const auto snapshot = none.screenSnapshot().toJson();
        QCOMPARE(snapshot["modules"][0]["summary"].get<std::string>(), std::string("Nothing on the calendar."));
        QCOMPARE(snapshot["modules"][0]["envelope"].dump(), std::string(R"({"events":[]})"));

        // An event the service cannot read fails the whole read: the error state again.
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/events"), 200,
                           ordered_json::parse(R"({"status":"success","data":{"items":[{"id":"e1","userId":"u","title":"T",
                               "date":"2025-03-05T10:00:00Z","updatedAt":"2025-03-05T10:00:00Z"}],"pagination":{}}})"));
        // No fetch is replaced here, so reload() takes the real path through the service and
        // receives the scripted answer. That answer has status 200, so the error must come from
        // reading the body and not from the HTTP status.
        CalendarPageViewModel unreadable;
        apptest::waitForOrThrow(unreadable.reload());
        QCOMPARE(unreadable.errorMessage(), QStringLiteral("Failed to load events"));
    }

    // The calendar's events are the service's: a client adding or rewriting one is refused and
    // the calendar reads as before (an event written without its user or stamps would leave the
    // whole calendar unreadable); another account's event is not found.
    void eventWritesAreRefused_data()
    {
        // The method and body are byte arrays because they go out as raw request parts; the status
        // is what the service has to answer.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString owner = QStringLiteral("usr-mendara-owner");
        // The target the owner's PATCH and PUT rows and the other account's DELETE share, so the
        // rows differ in who asks and how.
        const QString surgery = QStringLiteral("/events/evt-mendara-1");
        QTest::newRow("added") << owner << QByteArray("POST") << QStringLiteral("/events")
                               << QByteArray(R"({"title":"Hall","date":"2026-12-20"})") << 405;
        QTest::newRow("status unknown") << owner << QByteArray("PATCH") << surgery << QByteArray(R"({"status":"BOGUS"})") << 405;
        QTest::newRow("user cleared by PUT") << owner << QByteArray("PUT") << surgery << QByteArray(R"({"userId":null})") << 405;
        QTest::newRow("date made unreadable")
            << owner << QByteArray("PATCH") << surgery << QByteArray(R"({"date":"soon"})") << 405;
        // The other rows come from the owner and expect 405, the method being refused. This one
        // comes from a different account, for which the event does not exist, so it expects 404.
        // The body is empty, as a DELETE needs none.
        QTest::newRow("another account's, removed")
            << QStringLiteral("usr-mendara-leader2") << QByteArray("DELETE") << surgery << QByteArray() << 404;
    }
    void eventWritesAreRefused()
    {
        QFETCH(QString, user);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        fx.expectRefused(QStringLiteral("events"), user, method, target, body, status);
        // A check that fails inside a helper returns from the helper only. Without this line the
        // test would carry on to the page after a refusal that did not happen as expected.
        if (QTest::currentTestFailed())
            return;
        CalendarPageViewModel page;
        apptest::waitForOrThrow(page.reload());
        // One unreadable event fails the whole read, as calendarLoadStates shows, so an empty
        // error message here says that every active event of the account can still be read.
        QCOMPARE(page.errorMessage(), QString());
    }

    void calendarDaysAndSnapshot()
    {
        const QDateTime now = at(2025, 8, 15, 15);
        CalendarPageViewModel page;
        // The clock has to be in place before reload(), since a reload selects today by it. It is
        // fixed at 15:00 on 15 August 2025, so the result does not depend on the day the test
        // runs.
        page.setClockForTesting([now] { return now; });
        page.setFetchForTesting([]() -> QCoro::Task<std::optional<QList<TrackedEvent>>> {
            // The first date carries its own offset: midnight at +05:30 is 18:30 on 14 August in
            // UTC. The checks below expect the event on 15 August, the day as written.
            co_return QList<TrackedEvent>{trackedEvent("flag", "1947-08-15T00:00:00+05:30", EventType::patriotic),
                                          trackedEvent("post", "2025-03-05T09:05:00", EventType::contentPost)};
        });
        apptest::waitForOrThrow(page.reload());
        QCOMPARE(page.heading(), QStringLiteral("Today's Events"));
        // Of the two loaded events one falls on 15 August. The other belongs to 5 March, so it is
        // in the load but not in this day's list.
        QCOMPARE(page.dayEvents().size(), 1);
        // Its anniversary lists it, but the time chip counts days from the date it was written on.
        QCOMPARE(page.dayEvents()[0].toMap().value("timeText").toString(), QStringLiteral("15 Aug"));
        // Picking a date needs no new read: the list is worked out from the events already loaded.
        // The heading then names the date in full in place of "Today's Events".
        page.selectDate(at(2025, 3, 5));
        QCOMPARE(page.heading(), QStringLiteral("Events for March 5, 2025"));
        // value(0) on an empty list gives an invalid QVariant, so a missing card fails the
        // compares below with empty strings instead of reading past the end of the list.
        const auto card = page.dayEvents().value(0).toMap();
        QCOMPARE(card.value("typeLabel").toString(), QStringLiteral("Content Post"));
        QCOMPARE(card.value("icon").toString(), QStringLiteral("assets/icons/content_post.svg"));
        page.selectDate(at(2025, 3, 6));
        QVERIFY(page.dayEvents().isEmpty());
        // The wording of an empty day depends on the selected date: "No events today" on today, as
        // in calendarLoadStates, and "No events scheduled" on another day.
        QCOMPARE(page.emptyDayText(), QStringLiteral("No events scheduled"));
        // A reload starts on today again.
        apptest::waitForOrThrow(page.reload());
        QCOMPARE(page.heading(), QStringLiteral("Today's Events"));

        const auto snapshot = page.screenSnapshot().toJson();
        QCOMPARE(snapshot["source"].get<std::string>(), std::string("calendar"));
        const auto& module = snapshot["modules"][0];
        QCOMPARE(module["moduleId"].get<std::string>(), std::string("calendar.events"));
        // The summary counts the whole load and not the selected day. Today is selected again at
        // this point and lists one event, yet the snapshot says two.
        QCOMPARE(module["summary"].get<std::string>(), std::string("2 events"));
        // The envelope keeps the order of the fetch, so index 1 is "post". Its type is the code's
        // own name, contentPost, where the card shows the label "Content Post".
        QCOMPARE(module["envelope"]["events"][1]["type"].get<std::string>(), std::string("contentPost"));
        // Searching the dumped text pins the order of the keys id, title and date, which separate
        // compares of the values would not, and leaves the spelling of the date itself open.
        QCOMPARE(module["envelope"]["events"][1].dump().find(R"("id":"post","title":"Event post","date":)") != std::string::npos,
                 true);

        // The spy must exist before generate() is called, because it records only signals emitted
        // after it was connected.
        QSignalSpy pushed(&page, &CalendarPageViewModel::pushRoute);
        page.generate(QStringLiteral("post"), QStringLiteral("Tweet"));
        QCOMPARE(pushed.value(0).value(0).toString(), QStringLiteral("/speech"));
        // contentPrompt is static, so the wording can be checked without a loaded page. The type
        // goes in by its label and the date as a two-digit day with a short month, "05 Mar".
        QCOMPARE(CalendarPageViewModel::contentPrompt(trackedEvent("p", "2025-03-05T09:05:00", EventType::meeting),
                                                      QStringLiteral("Poster")),
                 QStringLiteral("Design content for a poster promoting the Meeting event: \"Event p\" on 05 Mar. "
                                "Include compelling headlines and key information."));
    }

    // The service's active events: the seed's demo owner reads all of them at once.
    // Each "Generate" action opens the voice page with its prompt for the event: the route's
    // extra carries it and the router hands it to the page as "initialText". An action on an
    // event the page no longer has opens the page with an empty field.
    void generateHandsItsPrompt_data()
    {
        QTest::addColumn<QString>("eventId");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("tweet") << "post"
                               << "Tweet"
                               << "Create a compelling tweet about the Content Post event: \"Event post\" happening on "
                                  "05 Mar. Keep it engaging and under 280 characters.";
        QTest::newRow("facebook post") << "post"
                                       << "Facebook Post"
                                       << "Write an engaging Facebook post about the Content Post event: \"Event post\" "
                                          "scheduled for 05 Mar. Make it informative and shareable.";
        QTest::newRow("video") << "post"
                               << "Video"
                               << "Create a video script about the Content Post event: \"Event post\" taking place on "
                                  "05 Mar. Include key talking points and a compelling narrative.";
        QTest::newRow("poster") << "post"
                                << "Poster"
                                << "Design content for a poster promoting the Content Post event: \"Event post\" on "
                                   "05 Mar. Include compelling headlines and key information.";
        // The id matches nothing in the load, so the expected prompt is empty. The action still
        // has to push the route once, and the router must still reach the page.
        QTest::newRow("event gone") << "gone"
                                    << "Tweet"
                                    << "";
    }
    void generateHandsItsPrompt()
    {
        QFETCH(QString, eventId);
        QFETCH(QString, action);
        QFETCH(QString, prompt);
        CalendarPageViewModel page;
        page.setFetchForTesting([]() -> QCoro::Task<std::optional<QList<TrackedEvent>>> {
            co_return QList<TrackedEvent>{trackedEvent("post", "2025-03-05T09:05:00", EventType::contentPost)};
        });
        apptest::waitForOrThrow(page.reload());
        QSignalSpy pushed(&page, &CalendarPageViewModel::pushRoute);
        // The clock is not replaced in this test, so the event of 5 March is normally not in the
        // day being shown. The prompt is still expected, so the event has to be looked up in the
        // whole load and not in the day's list.
        page.generate(eventId, action);
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.at(0).at(0).toString(), QStringLiteral("/speech"));
        // The signal's second argument is the route's extra. It is kept as a QVariant, because the
        // same value is handed to the router below just as the application would pass it on.
        const QVariant extra = pushed.at(0).at(1);
        QCOMPARE(extra.toMap().value(QStringLiteral("initialText")).toString(), prompt);

        // The least the router needs to let the route through: a signed-in user, a home route and
        // a permission check that answers with an empty optional, which raises no objection to
        // "/speech".
        RouteContext ctx;
        ctx.authenticated = true;
        ctx.homeRoute = [] { return QStringLiteral("/unified-home"); };
        ctx.checkRoutePermission = [](const QString&) { return std::optional<QString>(); };
        // The application's own route table is used, so the test also covers that "/speech" leads
        // to the page meant here and that its extra is mapped to that page's inputs.
        const ResolvedRoute route = resolveLocation(RouteTable::app(), QStringLiteral("/speech"), extra, ctx);
        // back() on an empty chain is undefined, so this check has to come before the two that use
        // it.
        QVERIFY(!route.chain.empty());
        QCOMPARE(route.chain.back().pageId, QStringLiteral("SpeechPage"));
        QCOMPARE(route.chain.back().inputs.value(QStringLiteral("initialText")).toString(), prompt);
    }

    void calendarFromTheService()
    {
        // The service class is called directly, without a page, so the list is checked as it is
        // read, before any choice of day.
        const auto events = apptest::waitForOrThrow(EventService::getActiveEvents());
        QVERIFY(events);
        // A lower bound, so further seeded events do not break the test. The number of distinct
        // types below is exact, so an event with a new type would.
        QVERIFY(events->size() >= 17);
        QSet<int> types;
        for (const auto& e : *events)
            types.insert(int(e.type));
        QCOMPARE(types.size(), 14);
        // The journal is read after the answer is in, so its last entry is this read. Its target
        // shows that the list is asked for in one request with limit=all and not page by page, and
        // that the service does the filtering by status.
        const auto journal = fx.service->journal();
        QCOMPARE(QString::fromStdString(journal.back()["target"].get<std::string>()),
                 QStringLiteral("/events?limit=all&status=ACTIVE"));
        QCOMPARE(CalendarUtils::getEventsForDate(QDate(2026, 12, 22), *events).size(), 5);
    }

    // Every active event comes in one answer: a long one is parsed and its events made off the
    // window's thread. While the thread pool is held, the list is not handed over however often
    // the event loop turns once the answer is in; let go, it is.
    void longEventListIsReadOffTheWindowsThread()
    {
        // A seeded event serves as the pattern, so the copies carry the fields a readable event
        // needs. One item that could not be read would fail the whole list.
        const ordered_json seeded = fx.service->records(QStringLiteral("events")).at(0);
        ordered_json items = ordered_json::array();
        for (int i = 0; i < 2000; ++i) {
            ordered_json e = seeded;
            // The two underscore keys belong to the stored record and are taken off, so the
            // scripted items carry just the event's own fields.
            e.erase("_brand");
            e.erase("_owner");
            e["id"] = "bulk-" + std::to_string(i);
            // The padding gives the answer its size: 2000 descriptions of 150 characters are
            // 300,000 characters, already more than the 262,144 checked below before the other
            // fields are counted.
            e["description"] = std::string(150, 'd');
            items.push_back(std::move(e));
        }
        // Keeps the test on a long answer should the seeded event or the padding shrink, because
        // the claim about the window's thread is made for long answers.
        QVERIFY(items.dump().size() > 256 * 1024);
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/events"), 200,
                           {{"status", "success"}, {"data", {{"items", items}}}});
        // The pool has to be held before the read starts. Held later, it could already have done
        // the parsing by the time the test looks.
        apptest::HeldThreadPool pool;
        bool answered = false;
        // The network manager's finished signal tells when the answer has arrived, which is a
        // separate moment from the task being ready. The test needs to look in between the two.
        const auto watch = connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, this,
                                   [&answered] { answered = true; });
        // A QCoro task starts running when it is called, so the request is on its way from here
        // without being awaited. The task is kept in a variable to be asked later whether it is
        // done.
        auto reading = EventService::getActiveEvents();
        QTRY_VERIFY(answered);
        // The lambda refers to a local variable, while the network manager lives on after the
        // test, so the connection is dropped as soon as it has served.
        disconnect(watch);
        // Gives continuations already queued on this thread their chance to run. If the list were
        // parsed here, the task would be ready after this, and the next check would catch it.
        apptest::turnEventLoop();
        QVERIFY2(!reading.isReady(), "the events were read on the window's thread");
        // The pool must be let go before the wait below, which otherwise would have nothing to
        // finish it.
        pool.release();
        const auto events = apptest::waitForOrThrow(std::move(reading));
        QVERIFY(events);
        QCOMPARE(events->size(), 2000);
    }

    // The team list: a failed read is the error view; statistics count the loaded members.
    void teamList()
    {
        TeamPageViewModel failing;
        failing.setFetchForTesting([](int, int) -> QCoro::Task<PaginatedResponse<TeamMember>> {
            // The co_return after the throw is never reached, but it is what makes the lambda a
            // coroutine. The exception is therefore stored in the task and comes out where the
            // task is awaited, as a failed request's would, instead of leaving the call itself.
            throw std::runtime_error("offline");
            co_return PaginatedResponse<TeamMember>({}, PaginationMeta{});
        });
        apptest::waitForOrThrow(failing.list()->loadInitialPageTask());
        QCOMPARE(failing.errorMessage(), QStringLiteral("Failed to load team members"));
        // A failed read leaves no members either, but it must not count as empty, or the page
        // could show its empty view in place of the error.
        QVERIFY(!failing.empty());

        TeamPageViewModel team;
        team.setFetchForTesting([](int page, int limit) -> QCoro::Task<PaginatedResponse<TeamMember>> {
            // Three roles and two spellings of the status: the lower-case "active" on the second
            // member and the role GUEST on the third are the edge cases checked below.
            QList<TeamMember> items{member("a", "ADMIN"), member("b", "MEMBER", "active"), member("c", "GUEST")};
            co_return PaginatedResponse<TeamMember>(items, PaginationMeta{page, limit, 3, 1});
        });
        apptest::waitForOrThrow(team.list()->loadInitialPageTask());
        QStringList labels;
        for (const auto& s : team.stats())
            labels << s.toMap().value("label").toString() + "=" + s.toMap().value("count").toString();
        // The guest counts in the total but has no figure of its own, so 3 is not the sum of 1 and
        // 1. The member with the lower-case status is counted like the rest.
        QCOMPARE(labels, (QStringList{"Total=3", "Admins=1", "Members=1"}));
        const auto cards = team.members();
        // The text shown is put in upper case, but statusActive goes by the status as it was sent.
        // "active" therefore reads ACTIVE on the card and still does not count as the active
        // state.
        QCOMPARE(cards[1].toMap().value("status").toString(), QStringLiteral("ACTIVE"));
        QCOMPARE(cards[1].toMap().value("statusActive").toBool(), false);
        // A role without a colour of its own gives an empty string, not some default colour.
        QCOMPARE(cards[2].toMap().value("roleColor").toString(), QString());
        QSignalSpy pushed(&team, &TeamPageViewModel::pushRoute);
        // The id becomes one segment of a path, so its slash has to be percent-encoded: "u/1"
        // turns into "u%2F1". Left as it is, it would split the route into one segment more.
        team.open(QStringLiteral("u/1"));
        QCOMPARE(pushed.value(0).value(0).toString(), QStringLiteral("/team/member/u%2F1"));
    }

    void memberDetail()
    {
        TeamMemberDetailViewModel detail;
        // The id has to be set before reload(), which reads the member it names.
        detail.setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(detail.reload());
        QCOMPARE(detail.errorMessage(), QString());
        QCOMPARE(detail.title(), QStringLiteral("Jonah Whitcombe"));
        QStringList tags;
        for (const auto& t : detail.header().value("tags").toList())
            tags << t.toMap().value("text").toString();
        // The order is part of the check: role, status, the primary mark, then the month of
        // joining. The role ADMIN reads "Administrator" on this page, while the editor calls it
        // "Admin".
        QCOMPARE(tags, (QStringList{"Administrator", "ACTIVE", "PRIMARY", "Joined Sep 2026"}));
        QCOMPARE(detail.permissionGroups().first().toMap().value("name").toString(), QStringLiteral("Office"));
        // The envelope: the route's id first, then what the details hold, in this order.
        const auto envelope = TeamMemberDetailViewModel::serialize(
            QStringLiteral("route-id"), ordered_json::parse(R"({"id":"x","role":"MEMBER","name":"N","phone":"1"})"));
        // The details' own id "x" gives way to the route's id, name comes before role although the
        // input has them the other way round, and the phone is left out.
        QCOMPARE(envelope.dump(), std::string(R"({"id":"route-id","name":"N","role":"MEMBER"})"));

        TeamMemberDetailViewModel missing;
        missing.setUserId(QStringLiteral("nobody"));
        apptest::waitForOrThrow(missing.reload());
        QCOMPARE(missing.errorMessage(), QStringLiteral("Member not found"));

        // Without the right to manage the team there is no way into the editor.
        TeamMemberDetailViewModel viewer;
        // The right is replaced by a fixed no. edit() has to check it itself, so calling it
        // directly pushes nothing either, and the page does not depend on its button being hidden.
        viewer.setCanEditForTesting([] { return false; });
        viewer.setUserId(QStringLiteral("usr-mendara-staff"));
        QSignalSpy pushed(&viewer, &TeamMemberDetailViewModel::pushRoute);
        viewer.edit();
        QCOMPARE(pushed.count(), 0);
        QVERIFY(!viewer.canEdit());
    }

    // A member read that fails is the error with Try again in its own words, never "Member not
    // found" (which is for a member the service does not have); Try again answered shows the
    // member.
    void aFailedMemberReadIsNoMissingMember_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("detail, server error") << false << 500 << TeamMemberDetailViewModel::loadFailedText;
        QTest::newRow("editor, server error") << true << 500 << TeamMemberEditViewModel::loadFailedText;
        // For the editor a 404 has a text of its own, so a member who does not exist is told apart
        // from a read that went wrong.
        QTest::newRow("editor, no such member") << true << 404 << TeamMemberEditViewModel::notFoundText;
    }
    void aFailedMemberReadIsNoMissingMember()
    {
        QFETCH(bool, editor);
        QFETCH(int, status);
        QFETCH(QString, error);
        // The script names the route by its pattern with ":userId", so it answers for whichever
        // member is asked for.
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/teams/members/:userId"), status,
                           ordered_json{{"message", "down"}});
        TeamMemberDetailViewModel detail;
        TeamMemberEditViewModel edit;
        // The two view models have different types, so the conditional needs one side cast to the
        // shared base before it can yield a single reference. The checks on the error message then
        // serve both pages.
        AsyncViewModel& page = editor ? static_cast<AsyncViewModel&>(edit) : detail;
        detail.setUserId(QStringLiteral("usr-mendara-staff"));
        edit.setUserId(QStringLiteral("usr-mendara-staff"));
        auto read = [&] { apptest::waitForOrThrow(editor ? edit.reload() : detail.reload()); };
        read();
        QCOMPARE(page.errorMessage(), error);
        // The scripted answer is used up by the first read. This one gets the member from the
        // service, and it also has to clear the error left by the first.
        read();
        QCOMPARE(page.errorMessage(), QString());
        QVERIFY(editor ? edit.role() == u"ADMIN" : detail.title() == u"Jonah Whitcombe");
    }

    // A member's role tag takes the team page's colour for the role: exact upper-case roles only.
    void memberRoleTags_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("colour");
        QTest::newRow("admin") << "ADMIN"
                               << "#0078d4";
        QTest::newRow("member") << "MEMBER"
                                << "#d97548";
        QTest::newRow("viewer") << "VIEWER"
                                << "#0f7b0f";
        QTest::newRow("lower case") << "viewer"
                                    << "";
        QTest::newRow("another role") << "GUEST"
                                      << "";
    }
    void memberRoleTags()
    {
        QFETCH(QString, role);
        TeamMemberDetailViewModel detail;
        // The fetch ignores the id it is given, so no user needs to be set. The details hold just
        // a name and a role, which also shows that the header can be built without status,
        // permissions or dates.
        detail.setFetchForTesting([role](QString) -> QCoro::Task<std::optional<ordered_json>> {
            co_return ordered_json{{"name", "Ada"}, {"role", Json::sstr(role)}};
        });
        apptest::waitForOrThrow(detail.reload());
        // QTEST compares with the "colour" column of the current row by itself, which is why that
        // column is not fetched above. The first tag is the role's.
        QTEST(detail.header().value("tags").toList().value(0).toMap().value("color").toString(), "colour");
    }

    void memberGroupsAndStats()
    {
        TeamMemberDetailViewModel detail;
        detail.setFetchForTesting([](QString) -> QCoro::Task<std::optional<ordered_json>> {
            // Each odd value tests a rule: the empty name has no initial, the role and status are
            // in lower case, and "team_view" is the string "yes", which is not the boolean true
            // and so must not count as granted.
            co_return ordered_json::parse(R"({"name":"","role":"admin","status":"active",
                "permissions":{"goals_view":true,"ai_chat":false,"team_view":"yes","task_view":true},
                "tasksByStatus":{"total":4,"pending":1,"inProgress":2,"completed":1}})");
        });
        apptest::waitForOrThrow(detail.reload());
        // The editor's nine groups with its labels, each permission once, granted only when true.
        QStringList groups, labels, granted;
        for (const auto& g : detail.permissionGroups()) {
            groups << g.toMap().value("name").toString();
            for (const auto& item : g.toMap().value("items").toList()) {
                labels << item.toMap().value("label").toString();
                if (item.toMap().value("granted").toBool())
                    granted << item.toMap().value("key").toString();
            }
        }
        QCOMPARE(groups, (QStringList{"Office", "Team", "Contacts", "Nerio", "Updates", "Analytics", "Your knowledge",
                                      "AI and content", "Leader support"}));
        QCOMPARE(labels.size(), 55);
        // Putting the labels in a set drops repeats. As 55 labels give 55 set entries, no
        // permission is listed in two groups and no two share a label.
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), 55);
        QVERIFY(labels.contains(QStringLiteral("Use AI Chat on your behalf")));
        QVERIFY(!labels.contains(QStringLiteral("ai_chat")));
        // The order is that of the groups and not of the answer, where goals_view came before
        // task_view. The refused ai_chat and the "yes" of team_view are both missing.
        QCOMPARE(granted, (QStringList{"task_view", "goals_view"}));
        const auto header = detail.header();
        QCOMPARE(header.value("initial").toString(), QStringLiteral("?"));
        QCOMPARE(header.value("roleColor").toString(), QString());
        // The label accepts the role in lower case while the colour does not: "admin" reads
        // "Administrator" but has an empty roleColor.
        QCOMPARE(header.value("tags").toList().value(0).toMap().value("text").toString(), QStringLiteral("Administrator"));
        QStringList stats;
        for (const auto& s : detail.taskStats())
            stats << s.toMap().value("label").toString() + "=" + s.toMap().value("count").toString();
        // The figures come from the service under its own names and are shown in the page's words,
        // for instance inProgress as "Working on it". In this sample the three states add up to
        // the total: 1 + 2 + 1 = 4.
        QCOMPARE(stats, (QStringList{"Total=4", "Not started=1", "Working on it=2", "Done=1"}));
    }

    // Each role's name, description and tone. A role the service sends empty is shown as it is (no
    // description, the neutral tone); only a missing one reads as MEMBER.
    void editorRoleAsSent_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("tone");
        QTest::newRow("admin") << QString(R"({"name":"Ana","role":"ADMIN","permissions":{}})") << QStringLiteral("Admin")
                               << QStringLiteral("Full access \u2014 can manage everything on your behalf.")
                               << QStringLiteral("info");
        QTest::newRow("viewer") << QString(R"({"name":"Ana","role":"VIEWER","permissions":{}})") << QStringLiteral("Viewer")
                                << QStringLiteral("Read-only \u2014 can see what is happening, cannot change it.")
                                << QStringLiteral("success");
        // The empty role and the absent one below differ by a single key in the details, and the
        // results must differ too: nothing at all against "Member" with its description.
        QTest::newRow("empty") << QString(R"({"name":"Ana","role":"","permissions":{}})") << QString() << QString()
                               << QStringLiteral("neutral");
        QTest::newRow("missing") << QString(R"({"name":"Ana","permissions":{}})") << QStringLiteral("Member")
                                 << QStringLiteral("Day-to-day access \u2014 can see and act on most things.")
                                 << QStringLiteral("neutral");
        // The editor matches roles by exact spelling, so "admin" is shown as sent, without
        // description or tone. This row also leaves out the permissions, and the read still has to
        // succeed.
        QTest::newRow("unknown") << QString(R"({"name":"Ana","role":"admin"})") << QStringLiteral("admin") << QString()
                                 << QStringLiteral("neutral");
    }
    void editorRoleAsSent()
    {
        QFETCH(QString, details);
        QFETCH(QString, role);
        QFETCH(QString, description);
        TeamMemberEditViewModel editor;
        // Only the call that reads the details is replaced. This test never saves or removes, so
        // the others are not needed.
        TeamMemberEditViewModel::Calls calls;
        const std::string body = details.toStdString();
        // The lambda keeps its own copy of the text and parses it on each call, so a further
        // reload would get a fresh object.
        calls.details = [body](QString) -> QCoro::Task<std::optional<ordered_json>> { co_return ordered_json::parse(body); };
        editor.setCallsForTesting(calls);
        editor.setUserId(QStringLiteral("u1"));
        apptest::waitForOrThrow(editor.reload());
        QCOMPARE(editor.errorMessage(), QString());
        QCOMPARE(editor.roleName(), role);
        QCOMPARE(editor.roleDescription(), description);
        QTEST(editor.roleTone(), "tone");
    }

    // Presets, implications and what "Save changes" sends.
    void editorRolesAndFlags()
    {
        TeamMemberEditViewModel editor;
        editor.setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(editor.reload());
        QCOMPARE(editor.errorMessage(), QString());
        // The role is checked before anything is changed: the choices and counts that follow start
        // from this member's stored state.
        QCOMPARE(editor.role(), QStringLiteral("ADMIN"));
        QStringList choices;
        for (const auto& c : editor.roleChoices())
            choices << c.toMap().value("value").toString() + "|" + c.toMap().value("label").toString() + "|" +
                           c.toMap().value("icon").toString();
        QCOMPARE(choices, (QStringList{QStringLiteral("ADMIN|Admin \u2014 full access|assets/icons/ui_seal_check.svg"),
                                       QStringLiteral("MEMBER|Member \u2014 day-to-day access|assets/icons/ui_person.svg"),
                                       QStringLiteral("VIEWER|Viewer \u2014 read-only|assets/icons/ui_eye.svg")}));
        // The second argument says whether the role's preset is to be applied. With false the
        // role's name changes at once and the count is 19 of 55; with true, as for MEMBER below,
        // the flags become that role's defaults, 32 of 55.
        editor.chooseRole(QStringLiteral("VIEWER"), false);
        QCOMPARE(editor.roleName(), QStringLiteral("Viewer"));
        const QString kept = editor.grantedText();
        QCOMPARE(kept, QStringLiteral("19 of 55 granted"));
        editor.chooseRole(QStringLiteral("MEMBER"), true);
        QCOMPARE(editor.grantedText(), QStringLiteral("32 of 55 granted"));
        // Makes sure the managing flag starts off, as otherwise switching it on next would change
        // nothing and prove nothing.
        QVERIFY(!editor.flags().value("task_management"));
        editor.toggle(QStringLiteral("task_management"), true);
        QVERIFY(editor.flags().value("task_view"));
        // A view flag can be on in its own right or because its managing flag needs it. The second
        // case is what isImplicitlyEnabled() reports, and it is what locks the switch.
        QVERIFY(editor.flags().isImplicitlyEnabled("task_view"));
        editor.toggle(QStringLiteral("task_view"), false);  // locked while the managing flag is on
        QVERIFY(editor.flags().value("task_view"));
        editor.toggle(QStringLiteral("task_management"), false);
        // Giving up the managing flag does not take the view flag along. It stays on, but no
        // longer counts as implied, so the lock is gone.
        QVERIFY(editor.flags().value("task_view"));
        QVERIFY(!editor.flags().isImplicitlyEnabled("task_view"));
        // MEMBER grants notes_management, so notes_view is locked on.
        editor.toggle(QStringLiteral("notes_view"), false);
        QVERIFY(editor.flags().value("notes_view"));
        QVERIFY(editor.flags().value("notes_management"));
        // Switching a view flag off takes its managing flag with it.
        MemberPermissions::Flags flags;
        // The flag set is used here without the editor and has no lock: the view flag goes off and
        // pulls the managing flag down. In the editor the same step was ignored, so the lock lies
        // in the editor's own toggle().
        flags.toggle(QStringLiteral("notes_management"), true);
        flags.toggle(QStringLiteral("notes_view"), false);
        QVERIFY(!flags.value("notes_view"));
        QVERIFY(!flags.value("notes_management"));
        // The first two words count and the third is passed over, while spaces before, after and
        // between words are ignored. "  ada  byron lovelace " gives "AB", a single word gives one
        // letter and an empty name a question mark.
        QCOMPARE(TeamMemberEditViewModel::initialsFor(QStringLiteral("  ada  byron lovelace ")), QStringLiteral("AB"));
        QCOMPARE(TeamMemberEditViewModel::initialsFor(QStringLiteral(" ada ")), QStringLiteral("A"));
        QCOMPARE(TeamMemberEditViewModel::initialsFor(QString()), QStringLiteral("?"));
        QCOMPARE(
            editor.presetQuestion(QStringLiteral("VIEWER")),
            QStringLiteral(
                "Reset all permissions to match the Viewer defaults? Your existing tweaks for this member will be replaced."));
    }

    void editorSaves()
    {
        TeamMemberEditViewModel editor;
        editor.setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(editor.reload());
        editor.toggle(QStringLiteral("calendar_management"), true);
        // The member is loaded with an introduction, so emptying it is a change that has to be
        // sent. The second half of this test covers one that was empty from the start.
        editor.setIntroduction(QString());
        // Cleared after the load and the edits, so the counts below see only the requests of the
        // save.
        fx.service->clearJournal();
        QSignalSpy closed(&editor, &TeamMemberEditViewModel::closeRequested);
        apptest::waitForOrThrow(editor.saveTask());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Member updated"});
        const auto flags = bodiesTo(*fx.service, "PATCH", "/teams/members/usr-mendara-staff/permissions");
        QCOMPARE(flags.size(), 1);
        QStringList keys;
        for (auto it = flags[0]["permissions"].begin(); it != flags[0]["permissions"].end(); ++it)
            keys << QString::fromStdString(it.key());
        // All the editor's flags go out, in the order of its own list, and not just the one that
        // was switched. Comparing lists rather than sets relies on ordered_json keeping the order
        // in which keys were added.
        QCOMPARE(keys, MemberPermissions::keys());
        // The test switched on only calendar_management; the view flag is on because managing
        // implies it. A flag that is off is sent as false and not left out.
        QCOMPARE(flags[0]["permissions"]["calendar_view"].get<bool>(), true);
        QCOMPARE(flags[0]["permissions"]["supporters_view"].get<bool>(), false);
        // The emptied introduction goes as "", and the service clears it.
        const auto profile = bodiesTo(*fx.service, "PATCH", "/teams/members/usr-mendara-staff");
        QCOMPARE(profile.value(0).dump(), std::string(R"({"role":"ADMIN","introduction":""})"));
        // Flags outside the editor's list stay on the member.
        const auto stored = fx.service->records(QStringLiteral("team_memberships"), QStringLiteral("mendara"));
        // The record is looked for by its id in a loop, and the checks sit inside the match.
        // Without this mark the test would pass if the record were not there at all.
        bool found = false;
        for (const auto& m : stored)
            if (m.value("id", "") == "tm-staff-owner") {
                found = true;
                QCOMPARE(m["permissions"]["analytics_view"].get<bool>(), true);
                QCOMPARE(m["permissions"]["calendar_management"].get<bool>(), true);
                QCOMPARE(m.value("introduction", "<none>"), std::string());
            }
        QVERIFY(found);
        // Read again, the member has none; saved again, an introduction empty all along stays out.
        TeamMemberEditViewModel again;
        // A new editor is needed, because what counts as a change is judged against what was
        // loaded, and this one loads the member with the introduction already empty.
        again.setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(again.reload());
        QCOMPARE(again.introduction(), QString());
        fx.service->clearJournal();
        QVERIFY(apptest::waitForOrThrow(again.saveTask()));
        // The role is sent even though it did not change, while the introduction is left out: it
        // was empty when loaded and is empty now.
        QCOMPARE(bodiesTo(*fx.service, "PATCH", "/teams/members/usr-mendara-staff").value(0).dump(),
                 std::string(R"({"role":"ADMIN"})"));
        ToastQueue::instance().clearHistory();

        // A failed flag write still writes the profile, and says it failed.
        fx.service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/teams/members/:userId/permissions"),
                           500, ordered_json::parse(R"({"status":"error","message":"down"})"));
        ToastQueue::instance().clearHistory();
        fx.service->clearJournal();
        // The first editor is used again. It asked to be closed earlier but is still alive here,
        // and it can save a second time.
        apptest::waitForOrThrow(editor.saveTask());
        // The count is still the one from the first save: a failed save must not ask for the page
        // to be closed.
        QCOMPARE(closed.count(), 1);
        QVERIFY(SignedInService::toastTitles().value(0).startsWith(QStringLiteral("Failed to save changes")));
        // The flags and the profile are two separate writes, and the failure of the first does not
        // hold back the second.
        QCOMPARE(bodiesTo(*fx.service, "PATCH", "/teams/members/usr-mendara-staff").size(), 1);
        QVERIFY(!editor.busy());
    }

    // A save the service refuses or never answers says why under "Failed to save changes": the
    // service's own message for a refusal, plain words for a failure on its side or for a service
    // out of reach. The page stays open with every edit kept for another try.
    void editorSaysWhyASaveFailed_data()
    {
        QTest::addColumn<int>("status");  // 0: the service is out of reach
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << 400 << QStringLiteral("A member cannot hold more rights than the owner gives");
        QTest::newRow("failed on the service's side")
            << 500 << QStringLiteral("Something went wrong on my end. Give it a moment and try again.");
        QTest::newRow("out of reach") << 0
                                      << QStringLiteral(
                                             "I couldn't get through just now. Check your connection and try again in a moment.");
    }
    void editorSaysWhyASaveFailed()
    {
        QFETCH(int, status);
        QFETCH(QString, reason);
        TeamMemberEditViewModel editor;
        editor.setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(editor.reload());
        editor.toggle(QStringLiteral("calendar_management"), true);
        editor.setIntroduction(QStringLiteral("Runs the office and the diary."));
        // The guard puts the real ports back on every way out of the function, a failed check
        // included. The port override applies to the whole process, so the next test would
        // otherwise still look for the service at the wrong place.
        const auto reachable = qScopeGuard([this] {
            EnvConfig::overrideLocalPortsForTesting(fx.service->apiPort(), fx.service->authPort(), fx.service->smPort(),
                                                    fx.service->aiPort());
        });
        // For status 0 just the first port, the api one, is changed. The others stay, so nothing
        // but the member calls is out of reach. It happens after the load, which needs the
        // service.
        if (status == 0)
            EnvConfig::overrideLocalPortsForTesting(1, fx.service->authPort(), fx.service->smPort(), fx.service->aiPort());
        else
            fx.service->script(QStringLiteral("api"), QStringLiteral("PATCH"),
                               QStringLiteral("/teams/members/:userId/permissions"), status,
                               ordered_json{{"status", "error"}, {"message", reason.toStdString()}});
        ToastQueue::instance().clearHistory();
        QSignalSpy closed(&editor, &TeamMemberEditViewModel::closeRequested);
        QVERIFY(!apptest::waitForOrThrow(editor.saveTask()));
        // The list has exactly one entry, title and reason joined by " / ", so a second toast for
        // the same failed save would be caught too.
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Failed to save changes / ") + reason});
        QCOMPARE(closed.count(), 0);
        // Both kinds of edit are looked at, a flag and a text, since they are sent in different
        // writes and either could be lost on its own.
        QVERIFY(editor.flags().value("calendar_management"));
        QCOMPARE(editor.introduction(), QStringLiteral("Runs the office and the diary."));
        QVERIFY(!editor.busy());
    }

    // A save whose first write is still on its way when the user goes back to their own account:
    // the second is not sent as that account, nothing is said there, and the edits stay.
    void editorSaveStopsWhenTheUserMovesOn()
    {
        // The result is kept in a named variable because it takes effect when it is destroyed at
        // the end of the function. It is made before the switch to acting, so that a failing check
        // leaves the user on their own account too.
        const auto backToOwn = apptest::ownAccountAtEnd();
        // calendar_management is among the rights because the edit below grants it, and a member
        // can give only permissions they hold themselves.
        QVERIFY(apptest::actAsMemberWith(*fx.service, {QStringLiteral("team_view"), QStringLiteral("team_management"),
                                                       QStringLiteral("calendar_management")}));
        TeamMemberEditViewModel editor;
        editor.setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(editor.reload());
        editor.toggle(QStringLiteral("calendar_management"), true);
        editor.setIntroduction(QStringLiteral("Runs the office and the diary."));
        fx.service->clearJournal();
        // The write is held on its way, so the test decides when it is answered. With passThrough
        // the service then deals with it itself instead of giving a scripted reply.
        fx.service->script(ordered_json{{"method", "PATCH"},
                                        {"path", "/teams/members/usr-mendara-staff/permissions"},
                                        {"passThrough", true},
                                        {"held", true}});
        ToastQueue::instance().clearHistory();
        QSignalSpy closed(&editor, &TeamMemberEditViewModel::closeRequested);
        auto saving = editor.saveTask();
        // Waits until the first write has really arrived. Changing the account earlier would test
        // a save that had not yet sent anything.
        QTRY_COMPARE(fx.service->heldCount(), 1);
        // The change of account is completed while the write is still held, so when the answer
        // comes the save finds itself under another account.
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        QCOMPARE(fx.service->releaseHeld(), 1);
        QVERIFY(!apptest::waitForOrThrow(saving));
        // This counts the PATCH requests under "/teams/members": the held write of the flags is
        // there, and the profile write that would follow it is not.
        QCOMPARE(fx.service->requests(QStringLiteral("PATCH"), QStringLiteral("/teams/members")).size(), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
        QCOMPARE(closed.count(), 0);
        QVERIFY(editor.flags().value("calendar_management"));
        QCOMPARE(editor.introduction(), QStringLiteral("Runs the office and the diary."));
        QVERIFY(!editor.busy());
    }

    // A save still on its way when its editor goes (the save closes it, or the user left): both
    // writes land, the outcome is told, and the save still answers whether it went through, which
    // a leave waiting on it goes by.
    void editorSaveOutlivesItsPage_data()
    {
        // Zero means that the flag write is held and then let through to the service; another
        // value is the status of the scripted reply.
        QTest::addColumn<int>("status");  // of the flag write; 0: it goes through
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("toast");
        QTest::newRow("saved") << 0 << true << QStringLiteral("Member updated");
        QTest::newRow("refused") << 400 << false
                                 << QStringLiteral(
                                        "Failed to save changes / A member cannot hold more rights than the owner gives");
    }
    void editorSaveOutlivesItsPage()
    {
        QFETCH(int, status);
        // A unique_ptr lets the test destroy the editor at a chosen moment, in the middle of its
        // save.
        auto editor = std::make_unique<TeamMemberEditViewModel>();
        editor->setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(editor->reload());
        editor->toggle(QStringLiteral("calendar_management"), true);
        fx.service->clearJournal();
        ordered_json held{{"method", "PATCH"}, {"path", "/teams/members/usr-mendara-staff/permissions"}, {"held", true}};
        if (status == 0)
            held["passThrough"] = true;
        else
            held.update({{"status", status},
                         {"body", {{"status", "error"}, {"message", "A member cannot hold more rights than the owner gives"}}}});
        fx.service->script(held);
        ToastQueue::instance().clearHistory();
        auto saving = editor->saveTask();
        QTRY_COMPARE(fx.service->heldCount(), 1);
        // Shows that the save is really under way when the editor goes, so the rest of the test is
        // about a running save and not a finished one.
        QVERIFY(editor->busy());
        // From here the task is all that is left. What it still needs for the second write and the
        // toast must not be read from the editor.
        editor.reset();
        QCOMPARE(fx.service->releaseHeld(), 1);
        // The result is compared with the "saved" column: true when the flag write went through,
        // false when it was refused, although the editor that started the save no longer exists.
        QTEST(apptest::waitForOrThrow(saving), "saved");
        QFETCH(QString, toast);
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
        // The profile is written in both rows, so neither the refusal of the flags nor the loss of
        // the editor stops the second write.
        QCOMPARE(bodiesTo(*fx.service, "PATCH", "/teams/members/usr-mendara-staff").size(), 1);
    }

    // A member who may manage the team, acting for its owner, edits and removes the others but is
    // offered neither on its own membership nor, being no admin, on an admin's (the service
    // refuses each); the owner is offered both, an admin's place too.
    void memberOwnPlaceWhileActing_data()
    {
        QTest::addColumn<bool>("acting");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("offered");
        // An admin's place is offered to the owner and withheld from the acting member, who
        // differs from the owner in this for the same user id. The rows are paired so that the
        // viewer, and not the member viewed, makes the difference.
        QTest::newRow("the owner, an admin") << false << "usr-mendara-staff" << true;
        QTest::newRow("the owner, a member") << false << "usr-mendara-multi" << true;
        QTest::newRow("acting, another member") << true << "usr-mendara-multi" << true;
        QTest::newRow("acting, an admin") << true << "usr-mendara-staff" << false;
        QTest::newRow("acting, its own membership") << true << "usr-mendara-limited" << false;
    }
    void memberOwnPlaceWhileActing()
    {
        QFETCH(bool, acting);
        QFETCH(QString, userId);
        QFETCH(bool, offered);
        const auto backToOwn = apptest::ownAccountAtEnd();
        // The acting member holds exactly the two team rights, so a refusal in these rows comes
        // from whose place it is and not from a missing right to manage the team.
        if (acting)
            QVERIFY(apptest::actAsMemberWith(*fx.service, {QStringLiteral("team_view"), QStringLiteral("team_management")}));
        TeamMemberDetailViewModel detail;
        detail.setUserId(userId);
        apptest::waitForOrThrow(detail.reload());
        // Checked first, because a page that failed to load might offer nothing as well, and the
        // rows expecting false would then pass for the wrong reason.
        QVERIFY(detail.loaded());
        QCOMPARE(detail.canEdit(), offered);
        QSignalSpy pushed(&detail, &TeamMemberDetailViewModel::pushRoute);
        detail.edit();
        // edit() has to agree with canEdit(): one push where editing is offered, none where it is
        // not, even when it is called directly.
        QCOMPARE(pushed.count(), offered ? 1 : 0);
        TeamMemberEditViewModel editor;
        editor.setUserId(userId);
        apptest::waitForOrThrow(editor.reload());
        QCOMPARE(editor.canRemove(), offered);
        if (!offered) {
            // Nothing is sent, so the member keeps the access its later requests ride on.
            fx.service->clearJournal();
            // removeTask() is run only where removal is not offered. Where it is, running it would
            // really take the member off the team.
            apptest::waitForOrThrow(editor.removeTask());
            QCOMPARE(bodiesTo(*fx.service, "DELETE", "/teams/members/" + userId.toStdString()).size(), 0);
            QVERIFY(SignedInService::toastTitles().isEmpty());
        }
    }

    // The service's own refusal of a save by a member acting for the owner reaches the editor's
    // failure toast in its words: its own membership, a right the member does not hold, or an admin
    // edited by a member who is none.
    void editorSaysWhyTheServiceRefusedASave_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("reason");
        QTest::newRow("its own membership") << "usr-mendara-limited"
                                            << "A team member cannot change their own role or permissions; ask the account owner";
        // The acting member below holds team_view and team_management but not
        // messaging_management, so the switch made in this test is the right it does not hold.
        QTest::newRow("a right it does not hold") << "usr-mendara-multi"
                                                  << "You can only give a member permissions you hold yourself";
        QTest::newRow("an admin") << "usr-mendara-staff"
                                  << "Only the account owner or an admin can change an admin";
    }
    void editorSaysWhyTheServiceRefusedASave()
    {
        QFETCH(QString, userId);
        QFETCH(QString, reason);
        const auto backToOwn = apptest::ownAccountAtEnd();
        QVERIFY(apptest::actAsMemberWith(*fx.service, {QStringLiteral("team_view"), QStringLiteral("team_management")}));
        TeamMemberEditViewModel editor;
        editor.setUserId(userId);
        apptest::waitForOrThrow(editor.reload());
        // Reading the member is allowed even where changing it is not, so the refusal is met at
        // the save and not at the load.
        QVERIFY(editor.errorMessage().isEmpty());
        // The same switch is used for all three rows. The acting member lacks this right each
        // time, yet its own membership and the admin get their own messages, so whose record it is
        // decides before which right is given.
        editor.toggle(QStringLiteral("messaging_management"), true);
        ToastQueue::instance().clearHistory();
        QVERIFY(!apptest::waitForOrThrow(editor.saveTask()));
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Failed to save changes / ") + reason});
        QVERIFY(editor.flags().value("messaging_management"));
    }

    // The member carries six flags the editor has no switch for; its save (the 55 keys it shows)
    // leaves each of them as it was, on or off, and later reads of the member still give them.
    void editorSaveKeepsFlagsItDoesNotShow()
    {
        // The values are mixed on purpose: a save that dropped the flags, or one that set them all
        // to the same value, would be noticed on at least one of them.
        const ordered_json hidden = ordered_json::parse(
            R"({"analytics_view":true,"brand_kit_view":false,"brand_kit_management":true,"leaders_view":true,"skill_usage":false,"skill_management":true})");
        QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + fx.ownerToken().toUtf8()},
                                                     {"X-Brand", "mendara"}};
        // These flags are written straight to the service with the owner's token, because the
        // editor has no switch that could set them.
        const auto seeded = fx.service->request(MicroserviceHost::api, "PATCH",
                                                QStringLiteral("/teams/members/usr-mendara-staff/permissions"),
                                                ordered_json{{"permissions", hidden}}, headers);
        QCOMPARE(seeded.status, 200);

        TeamMemberEditViewModel editor;
        editor.setUserId(QStringLiteral("usr-mendara-staff"));
        apptest::waitForOrThrow(editor.reload());
        editor.toggle(QStringLiteral("supporters_management"), true);
        fx.service->clearJournal();
        apptest::waitForOrThrow(editor.saveTask());
        const auto sent = bodiesTo(*fx.service, "PATCH", "/teams/members/usr-mendara-staff/permissions");
        QCOMPARE(sent.size(), 1);
        // The keys must be missing from the request altogether. Sending them with a guessed value
        // would overwrite what the member has.
        for (auto it = hidden.begin(); it != hidden.end(); ++it)
            QVERIFY2(!sent[0]["permissions"].contains(it.key()), it.key().c_str());

        const auto stored = fx.service->records(QStringLiteral("team_memberships"), QStringLiteral("mendara"));
        // Starts as null and is filled only when the record is found, so the is_object() check
        // below also catches a missing record.
        ordered_json flags;
        for (const auto& m : stored)
            if (m.value("id", "") == "tm-staff-owner")
                flags = m["permissions"];
        QVERIFY(flags.is_object());
        for (auto it = hidden.begin(); it != hidden.end(); ++it) {
            // Presence is checked before the value is read, because operator[] on a non-const JSON
            // object inserts a null for a key that is not there, which would also change the size
            // counted at the end.
            QVERIFY2(flags.contains(it.key()), it.key().c_str());
            QCOMPARE(flags[it.key()].get<bool>(), it.value().get<bool>());
        }
        // The written switch is there too: the save merged, it did not only keep the old object.
        QCOMPARE(flags["supporters_management"].get<bool>(), true);
        // The total is the 55 keys the editor sends and the six hidden ones. More would mean that
        // a key was added by the save, fewer that one was lost.
        QCOMPARE(flags.size(), std::size_t(61));
    }

    void editorRemoves()
    {
        TeamMemberEditViewModel editor;
        editor.setUserId(QStringLiteral("usr-mendara-multi"));
        apptest::waitForOrThrow(editor.reload());
        // The route is replaced and not pushed, so the editor of a member who is gone does not
        // stay behind in the history.
        QSignalSpy replaced(&editor, &TeamMemberEditViewModel::replaceRoute);
        apptest::waitForOrThrow(editor.removeTask());
        QCOMPARE(replaced.value(0).value(0).toString(), QStringLiteral("/team"));
        // The text before the ending is the member's name, which is left open here; the fixed part
        // of the message is what counts.
        QVERIFY(SignedInService::toastTitles().value(0).endsWith(QStringLiteral(" removed from team")));
        // Refused, the removal says why in the service's words, as a save does.
        apptest::waitForOrThrow(editor.removeTask());
        // The second removal runs on the same editor and fails because the member is already gone.
        // Its toast is at index 1, as the first one is still in the history.
        QCOMPARE(SignedInService::toastTitles().value(1), QStringLiteral("Failed to remove member / Team member not found"));
    }

    void editorGroupNamesFollowTheBrand()
    {
        // The group's name doubles as a key: it stays as it is under the brand the suite runs with
        // and is exchanged for the brand's own name under another.
        QCOMPARE(TeamMemberEditViewModel::groupTitle(QStringLiteral("Nerio")), QStringLiteral("Nerio"));
        // The brand is shared by the whole process and is reset before it is set anew, here and
        // again at the end, where the first brand is put back for the tests that follow.
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("quorvel"));
        QCOMPARE(TeamMemberEditViewModel::groupTitle(QStringLiteral("Nerio")), QStringLiteral("Quorvel"));
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
    }
};
// The class is declared in a .cpp file with Q_OBJECT, so the code moc generates for it has to be
// included below the class, where its full declaration is known.
APP_TEST_CLASS(TestOfficePages)
#include "test_office_pages.moc"
