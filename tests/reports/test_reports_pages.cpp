// The reports pages' view models against the local service: the four faces (sections by state,
// the goals, the special cards and the routes they open), the compile of a dossier (its toasts,
// the reload, one toast per failure, a refusal not reloading), overlapping loads (the newest
// wins), and one report read section by section with the clock given.
#include "pages/reports/report_detail_view_model.h"
#include "utils/conversation_handoff.h"
#include "pages/reports/reports_page_view_model.h"
#include "held_last.h"
#include "settle_requests.h"
#include "signed_in_service.h"
#include "test_main.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
// Counts exact matches of method and path, each comparison adding 0 or 1. The journal also holds a
// page's first load, so tests clear it after that load and before the action they count.
int pageRequests(LocalServiceFixture& service, const QString& method, const QString& path)
{
    int n = 0;
    for (const auto& e : service.journal())
        n += QString::fromStdString(e["method"].get<std::string>()) == method &&
             QString::fromStdString(e["path"].get<std::string>()) == path;
    return n;
}
// A card without a title gives an empty string, so the list keeps one entry per card.
QStringList cardTitles(const QVariantList& cards)
{
    QStringList out;
    for (const auto& c : cards)
        out << c.toMap().value(QStringLiteral("title")).toString();
    return out;
}
}  // namespace

// One service runs for the whole suite, while each test makes its own view model. A scripted
// answer stands in for the service's own and is used up by the request it answers, so the request
// after it gets the real data again.
class ReportsPagesTest : public QObject {
    Q_OBJECT
    SignedInService s;

    // The kind is set before start(), so the first load already reads the right list. The view
    // model comes back still loading, and callers wait for loading() to fall. It is owned by
    // pointer so that a test can destroy it halfway through a request.
    std::unique_ptr<ReportsPageViewModel> face(const QString& kind)
    {
        auto vm = std::make_unique<ReportsPageViewModel>();
        vm->setKind(kind);
        vm->start();
        return vm;
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    // Qt Test calls init() before each test and also before each data row, so every row begins
    // with a new sign-in.
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void subjectsFaceBySection()
    {
        auto vm = face(QStringLiteral("subjects"));
        // loading() must be true as soon as start() returns. Were it raised later, the wait below
        // would pass at once and the checks would read a page with nothing in it.
        QVERIFY(vm->loading());
        QTRY_VERIFY(!vm->loading());
        QCOMPARE(vm->errorMessage(), QString());
        QVERIFY(!vm->empty());
        QCOMPARE(vm->title(), QStringLiteral("Subjects I'm Tracking"));
        QStringList states;
        for (int i = 0; i < vm->sections()->count(); ++i)
            states << vm->sections()->get(i).toMap().value(QStringLiteral("name")).toString();
        // Sections are sorted by name, and "Other" takes its alphabetical place instead of going
        // last. The index 3 used further down relies on this order.
        QCOMPARE(states, QStringList({"Eastgate", "Harbourside", "Mill Ward", "Other", "Ward 4"}));
        // Every section starts closed.
        for (int i = 0; i < vm->sections()->count(); ++i)
            QVERIFY(!vm->sections()->get(i).toMap().value(QStringLiteral("open")).toBool());
        // Every subject with a region is counted under its state; the two without are plain cards.
        int counted = 0;
        // Takes the number off the front of the label: "1 Subject" is cut at the first space to
        // "1" and adds 1. A label that doesn't start with a number would add 0 and show up as a
        // wrong total.
        for (int i = 0; i < vm->sections()->count(); ++i)
            counted += vm->sections()
                           ->get(i)
                           .toMap()
                           .value(QStringLiteral("countLabel"))
                           .toString()
                           .section(QLatin1Char(' '), 0, 0)
                           .toInt();
        // These 28 and the 2 plain cards make the 30 subjects that the snapshot reports below.
        QCOMPARE(counted, 28);
        QCOMPARE(vm->sections()->get(3).toMap().value(QStringLiteral("countLabel")).toString(), QStringLiteral("1 Subject"));
        QCOMPARE(vm->plainCards().size(), 2);
        // A section opens and closes; its districts are in order, with "Other" for a missing one.
        vm->toggleSection(QStringLiteral("Ward 4"));
        // Sections are looked up by name here, so the check doesn't depend on their position.
        QVERIFY(vm->sections()->record(QStringLiteral("Ward 4")).toMap().value(QStringLiteral("open")).toBool());
        QStringList districts;
        for (const auto& d : vm->districtsOf(QStringLiteral("Ward 4")))
            districts << d.toMap().value(QStringLiteral("district")).toString();
        QCOMPARE(districts, QStringList({"Castle Hill", "Lune Bank", "Other", "Station Road"}));
        vm->toggleSection(QStringLiteral("Ward 4"));
        QVERIFY(!vm->sections()->record(QStringLiteral("Ward 4")).toMap().value(QStringLiteral("open")).toBool());
        // A strip row opens its report, as one encoded segment.
        QSignalSpy pushed(vm.get(), &ReportsPageViewModel::pushRoute);
        // Unencoded, the slash in "r/1" would split the id into two path segments. The empty id
        // that follows must push nothing, which is why one signal is expected from two calls.
        vm->openReport(QStringLiteral("r/1"));
        vm->openReport(QString());
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/reports/r%2F1"));
        // The snapshot tells the assistant what the face shows.
        const auto snapshot = vm->buildScreenSnapshot().toJson();
        QCOMPARE(snapshot["source"], "reports.subjects");
        // The count covers sections and plain cards together, whether or not a section is open.
        QCOMPARE(snapshot["modules"][0]["itemCount"], 30);
        QCOMPARE(snapshot["modules"][0]["summary"], "30 subjects tracked");
        // A subject in the snapshot carries seven fields; adding or removing one means changing
        // this number.
        QCOMPARE(snapshot["modules"][0]["envelope"]["subjects"][0].size(), 7u);
    }

    void goalsFace()
    {
        auto vm = face(QStringLiteral("goals"));
        QTRY_VERIFY(!vm->loading());
        const auto cards = vm->goalCards();
        QCOMPARE(cards.size(), 6);
        // The first goal is tied to a subject and the last is not. Without one the subtitle is
        // empty, not a bare "on".
        QCOMPARE(cards.first().toMap().value(QStringLiteral("subtitle")).toString(), QStringLiteral("on Station Road Residents"));
        QCOMPARE(cards.last().toMap().value(QStringLiteral("subtitle")).toString(), QString());
        // A goal without memos: three dashes and "None yet".
        const auto quiet = cards[4].toMap().value(QStringLiteral("strips")).toList();
        // Index 3 is the strip after the three periods, the one for older reports.
        QCOMPARE(quiet[3].toMap().value(QStringLiteral("summary")).toString(), QStringLiteral("None yet"));
        // Goals are listed flat, so the state sections stay empty on this face.
        QCOMPARE(vm->sections()->count(), 0);
        const auto snapshot = vm->buildScreenSnapshot().toJson();
        QCOMPARE(snapshot["modules"][0]["summary"], "6 goals tracked");
        QCOMPARE(snapshot["modules"][0]["envelope"]["goals"][0]["anchor"], "Station Road Residents");
    }

    void emptyPeriodicFaceIgnoresGroups()
    {
        // Subjects and goals gone, their memos still grouped: the empty state all the same.
        s.service->script(ordered_json{
            {"path", "/reports"},
            {"method", "GET"},
            {"status", 200},
            {"body",
             {{"status", "success"},
              {"data",
               {{"subjects", ordered_json::array()},
                {"subjectGroups", ordered_json::array({{{"subjectId", "x"}, {"reports", ordered_json::array()}}})}}}}}});
        // The page is made after the answer is scripted, because start() sends the request at
        // once.
        auto vm = face(QStringLiteral("subjects"));
        QTRY_VERIFY(!vm->loading());
        // The one group left belongs to no listed subject. Counting groups as content would make
        // this false and hide the empty state.
        QVERIFY(vm->empty());
        QCOMPARE(vm->buildScreenSnapshot().toJson()["modules"][0]["summary"], "Nothing reported yet.");
    }

    void specialFacesOpenTheirRoutes()
    {
        auto vm = face(QStringLiteral("socialMedia"));
        QTRY_VERIFY(!vm->loading());
        QCOMPARE(vm->title(), QStringLiteral("Your Social Media"));
        // This face offers no compile, unlike the mentions face that the compile tests use.
        QVERIFY(!vm->canCompile());
        const auto cards = vm->specialCards();
        QCOMPARE(cards.size(), 3);
        QSignalSpy pushed(vm.get(), &ReportsPageViewModel::pushRoute);
        // Four calls, one push: the card's own route goes through, while the empty route, the full
        // web address and the "//" form are dropped. The last also begins with a slash, so testing
        // for a leading slash alone would let it pass as a page of the app.
        vm->openSpecial(cards.first().toMap().value(QStringLiteral("detailRoute")).toString());
        vm->openSpecial(QString());
        vm->openSpecial(QStringLiteral("https://example.org/x"));
        vm->openSpecial(QStringLiteral("//example.org/x"));
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/audit/aud-rep-m-1"));
        const auto snapshot = vm->buildScreenSnapshot().toJson();
        QCOMPARE(snapshot["modules"][0]["moduleId"], "reports.socialMedia");
        QCOMPARE(snapshot["modules"][0]["summary"], "3 reports");
        QCOMPARE(snapshot["modules"][0]["envelope"]["reports"][0]["status"], "completed");
    }

    void loadFailureShowsTheErrorThenRetries()
    {
        // Scripted before the page exists so that its first load meets the failure. The answer is
        // spent on that load, and the reload below reaches the service's own list.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/reports/special"), 500,
                          {{"status", "error"}, {"message", "down"}});
        auto vm = face(QStringLiteral("mentions"));
        QTRY_VERIFY(!vm->loading());
        // The page shows its own sentence, not the "down" sent by the service.
        QCOMPARE(vm->errorMessage(), QStringLiteral("I couldn't load your reports."));
        vm->reload();
        QTRY_VERIFY(!vm->loading());
        // A load that succeeds clears the error left by the one before.
        QCOMPARE(vm->errorMessage(), QString());
        QCOMPARE(vm->specialCards().size(), 6);
    }

    // Another kind is another list: while it is read nothing of the former kind shows, and when it
    // fails the error shows in place of the former kind's sections or cards, which would read as its
    // own; the same kind read again that fails keeps them under the notice.
    void kindChangeThatFails_data()
    {
        // The last row has the same kind on both sides, and that equality is what the test uses to
        // tell a refresh from a change.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("path");
        QTest::newRow("subjects to goals") << "subjects"
                                           << "goals"
                                           << "/reports";
        QTest::newRow("subjects to mentions") << "subjects"
                                              << "mentions"
                                              << "/reports/special";
        QTest::newRow("mentions to social") << "mentions"
                                            << "socialMedia"
                                            << "/reports/special";
        QTest::newRow("refresh of the same kind") << "mentions"
                                                  << "mentions"
                                                  << "/reports/special";
    }
    void kindChangeThatFails()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, path);
        auto vm = face(from);
        QTRY_VERIFY(!vm->loading());
        // Adds up all four lists, so one number serves every kind and also catches cards of the
        // former kind left in a list that the new kind doesn't use.
        const auto shown = [&vm] {
            return vm->sections()->count() + vm->plainCards().size() + vm->goalCards().size() + vm->specialCards().size();
        };
        const int before = shown();
        // Without something on screen first, the later checks for 0 would prove nothing.
        QVERIFY(before > 0);
        // "held" keeps the answer back until releaseHeld(), which lets the test look at the page
        // while the request is still open.
        s.service->script(ordered_json{{"role", "api"},
                                       {"method", "GET"},
                                       {"path", path.toStdString()},
                                       {"status", 500},
                                       {"body", {{"status", "error"}, {"message", "down"}}},
                                       {"held", true}});
        // setKind() starts a load by itself when the kind changes; the same kind is read again
        // through reload().
        const bool another = from != to;
        if (another)
            vm->setKind(to);
        else
            vm->reload();
        QVERIFY(vm->loading());
        // Waits until the request has reached the service. Releasing earlier would find nothing
        // held.
        QTRY_COMPARE(s.service->heldCount(), 1);
        // From mentions to socialMedia the count falls from 6 to 0 while the answer is held and
        // stays 0 after the failure. From mentions to mentions it stays 6 throughout.
        QCOMPARE(shown(), another ? 0 : before);
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_VERIFY(!vm->loading());
        // A failure is told in one of two places: as the error when there is nothing left to show,
        // or as the refresh notice above content that was kept. The other one stays empty.
        QCOMPARE(vm->errorMessage(), another ? QStringLiteral("I couldn't load your reports.") : QString());
        QCOMPARE(vm->refreshNotice(), another ? QString() : AsyncViewModel::refreshFailedNotice);
        QCOMPARE(shown(), another ? 0 : before);
        // "Try again" reads the new kind.
        vm->reload();
        QTRY_VERIFY(!vm->loading());
        QCOMPARE(vm->errorMessage(), QString());
        // The failed load must not put the former kind back.
        QCOMPARE(vm->kind(), to);
        QVERIFY(shown() > 0);
    }

    void compileToastsAndReloads()
    {
        auto vm = face(QStringLiteral("mentions"));
        QTRY_VERIFY(!vm->loading());
        const int before = vm->specialCards().size();
        // Drops the first load's GET, which would otherwise count as the reload after the compile.
        s.service->clearJournal();
        vm->compile(QStringLiteral("7d"));
        // busy() rises within the call itself, and that is what lets the second press be turned
        // away before an answer has come.
        QVERIFY(vm->busy());
        vm->compile(QStringLiteral("1d"));  // a second press while it runs does nothing
        // busy() must last until the reload has landed, since the counts and the new card are
        // checked right after it falls.
        QTRY_VERIFY(!vm->busy());
        // One POST for two presses; a second would mean the press with "1d" got through.
        QCOMPARE(pageRequests(*s.service, "POST", "/dossier/mentions/self"), 1);
        QCOMPARE(pageRequests(*s.service, "GET", "/reports/special"), 1);
        // The service adds the new dossier to its list, so the extra card shows that the reload
        // was applied and not just sent.
        QCOMPARE(vm->specialCards().size(), before + 1);
        // Title and message are joined by " / ", and "7d" is worded as "the last 7 days".
        QCOMPARE(SignedInService::toastTitles(),
                 QStringList{"On it / I'm compiling your dossier for the last 7 days. It lands here when it's ready."});
    }

    void compileOutcomes_data()
    {
        // The body is kept as text and parsed in the test. "reloads" also tells the kind of toast
        // to expect: 1 goes with an information toast, 0 with a refusal.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("reloads");
        QTest::newRow("refused with a message")
            << 400 << R"({"status":"error","message":"period must be one of 1d, 7d, 30d or 1y"})"
            << "I couldn't start your dossier / period must be one of 1d, 7d, 30d or 1y" << 0;
        // A 200 is not enough to count as started: the status inside the body decides.
        QTest::newRow("refused in the envelope") << 200 << R"({"status":"error","message":"You already have one running."})"
                                                 << "I couldn't start your dossier / You already have one running." << 0;
        // Neither a known status nor a message: the toast falls back on the page's own sentence.
        QTest::newRow("refused without words")
            << 200 << R"({"status":"nope"})"
            << "I couldn't start your dossier / I couldn't start your dossier just now. Please try again." << 0;
        // Nothing was started: the service's words as information, and the list again.
        QTest::newRow("not dispatched")
            << 200 << R"({"status":"success","message":"One is already on its way.","data":{"dispatched":false}})"
            << "One is already on its way." << 1;
    }
    void compileOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        QFETCH(int, reloads);
        auto vm = face(QStringLiteral("mentions"));
        QTRY_VERIFY(!vm->loading());
        // A view on screen: the client toasts the failures nobody else toasts.
        QObject shown;
        // A static pointer to a local object, so it has to be cleared before that object dies. The
        // guard does this even when a failed check leaves the test early, and being declared after
        // the object it runs first.
        DioClient::appContext = &shown;
        const auto unmount = qScopeGuard([] { DioClient::appContext = nullptr; });
        s.service->clearJournal();
        // The POST alone is scripted; a reload's GET still goes to the service.
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/dossier/mentions/self"), status,
                          Json::parse(body.toUtf8()));
        vm->compile(QStringLiteral("7d"));
        QTRY_VERIFY(!vm->busy());
        // One failure, one toast: the client's own error toast stays away.
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
        // The check for an empty history comes first because constLast() must not be called on an
        // empty list.
        const bool info = !ToastQueue::instance().history().isEmpty() &&
                          ToastQueue::instance().history().constLast().variant == ToastVariant::info;
        // Holds both ways: a refusal must not look like information, and the "not dispatched"
        // answer must not look like a failure.
        QCOMPARE(info, reloads == 1);
        QCOMPARE(pageRequests(*s.service, "GET", "/reports/special"), reloads);
    }

    // The page left while the compile runs: a refusal that comes after is still told.
    void aCompileRefusedAfterLeavingIsTold()
    {
        auto vm = face(QStringLiteral("mentions"));
        QTRY_VERIFY(!vm->loading());
        s.service->script(ordered_json{{"role", "api"},
                                       {"method", "POST"},
                                       {"path", "/dossier/mentions/self"},
                                       {"status", 400},
                                       {"body", {{"status", "error"}, {"message", "You already have one running."}}},
                                       {"held", true}});
        vm->compile(QStringLiteral("7d"));
        // The request has to be at the service before the page goes, or the test would cover a
        // compile that was never sent.
        QTRY_COMPARE(s.service->heldCount(), 1);
        // Destroys the view model with its request still open. The code that handles the answer
        // therefore can't rely on the view model being alive when it raises the toast.
        vm.reset();
        // Clears earlier toasts, so the one found below can only have come after the page was
        // gone.
        ToastQueue::instance().clearHistory();
        QCOMPARE(s.service->releaseHeld(), 1);
        // With no view model left there is no busy() to wait on, so the toast itself is awaited.
        QTRY_COMPARE(SignedInService::toastTitles(),
                     QStringList{"I couldn't start your dossier / You already have one running."});
    }

    void newestLoadWins()
    {
        auto vm = face(QStringLiteral("mentions"));
        QTRY_VERIFY(!vm->loading());
        // The first reload's answer says there is one row and lands last; the second's is the real list.
        s.service->script(ordered_json{{"path", "/reports/special"},
                                       {"method", "GET"},
                                       {"status", 200},
                                       {"held", true},
                                       {"body", {{"rows", ordered_json::array({{{"id", "stale"}, {"title", "Stale"}}})}}}});
        // The first reload takes the scripted, held answer; the second finds the script used up
        // and gets the service's list. Both are open at once, and the older one is let go last.
        vm->reload();
        vm->reload();
        QVERIFY(apptest::releaseHeldLast(*s.service));
        QTRY_VERIFY(!vm->loading());
        // Gives a late answer one more turn of the event loop, so that a stale list would have
        // been applied before the checks.
        QCoreApplication::processEvents();
        // The stale answer would leave 1 card here in place of 6.
        QCOMPARE(vm->specialCards().size(), 6);
        QVERIFY(!cardTitles(vm->specialCards()).contains(QStringLiteral("Stale")));
    }

    // ----- one report -----------------------------------------------------------------------------

    void reportSectionsInOrder()
    {
        // The same instant goes to the view model's clock and to the parser, so the age in the
        // footer is fixed.
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        ReportDetailViewModel vm;
        vm.setClockForTesting([now] { return now; });
        // The sections are sent in the reverse of the order they are shown in, so the order
        // checked below can't come from the JSON. Padded texts, a blank title and an unknown tone
        // are mixed in to test how each is shown.
        vm.show(ReportDetail::fromJson(Json::parse(QByteArrayLiteral(R"({"id":"r1","title":"","period":"Daily",
            "generatedAt":"2026-12-17T11:58:30Z","periodLabel":"  ","anchorSubjectName":"Ward 4",
            "report":{
              "whatIdDoNextWeek":{"actions":[{"title":"Visit","rationale":"  Soon  ","tone":"urgent"}]},
              "whoElseMoved":{"framing":"who-else-moved","touchedSubjects":[{"subjectName":"Union","relationship":"rival","untracked":true}]},
              "whatMoved":{"notes":[{"id":"n/1","title":"N"}],"mentions":[{"conversationId":"c1","title":"M","sentiment":" hostile "}],"tasksCompleted":1},
              "whereYouStand":{"goals":[{"goalId":"g1","name":"G","metricName":"Signups","targetValue":1500.0,"status":"ON_PACE","daysToHorizon":10}]},
              "whatImSeeing":{"headline":"  Up  ","bullets":["b"]}}})")),
                                       now));
        // A blank title is replaced for display; the snapshot at the end keeps it as sent.
        QCOMPARE(vm.title(), QStringLiteral("Report"));
        QStringList labels;
        for (const auto& sec : vm.sections())
            labels << sec.toMap().value(QStringLiteral("label")).toString();
        // The last label follows the period: "today" for a daily report, and "next month" for the
        // monthly one in the next test.
        QCOMPARE(labels, QStringList({"What I am seeing", "Where you stand", "What moved this period", "Who else moved",
                                      "What I'd do today"}));
        const auto sections = vm.sections();
        QCOMPARE(sections[0].toMap()["headline"].toString(), QStringLiteral("Up"));
        const auto goal = sections[1].toMap()["goals"].toList()[0].toMap();
        QCOMPARE(goal["tone"].toString(), QStringLiteral("success"));
        // A whole target is written without decimals, so 1500.0 shows as "1500".
        QCOMPARE(goal["metricLine"].toString(), QStringLiteral("Signups  \u00B7  Target: 1500"));
        QCOMPARE(goal["daysLabel"].toString(), QStringLiteral("10d to go"));
        const auto mention = sections[2].toMap()["mentions"].toList()[0].toMap();
        QCOMPARE(mention["sentiment"].toString(), QStringLiteral("hostile"));
        // The tone comes from the trimmed word: " hostile " with its spaces still gives critical.
        QCOMPARE(mention["tone"].toString(), QStringLiteral("critical"));
        // One task takes the singular, and the counters that were not sent are left out of the
        // line.
        QCOMPARE(sections[2].toMap()["counters"].toString(), QStringLiteral("1 task completed"));
        const auto touched = sections[3].toMap()["subjects"].toList()[0].toMap();
        QCOMPARE(touched["relationshipLabel"].toString(), QStringLiteral("Rival"));
        const auto action = sections[4].toMap()["actions"].toList()[0].toMap();
        // "urgent" is not a known tone, so the action stays in the list with the neutral-sounding
        // chip "Note".
        QCOMPARE(action["chip"].toString(), QStringLiteral("Note"));
        QCOMPARE(action["rationale"].toString(), QStringLiteral("Soon"));
        // From 11:58:30 to 12:00:00 is 90 seconds, cut down to 1 whole minute.
        QCOMPARE(vm.footer(), QStringLiteral("Generated 1 minute ago"));
        QVERIFY(!vm.quiet() && !vm.contentMissing());
        // Links open their pages as one segment each.
        QSignalSpy pushed(&vm, &ReportDetailViewModel::pushRoute);
        // The ids hold a slash on purpose: "n/1" has to arrive as "n%2F1" in the path, and "g/1"
        // as "g%2F1" in the query.
        vm.openNote(QStringLiteral("n/1"));
        vm.openMention(QStringLiteral("c1"));
        vm.openGoal(QStringLiteral("g/1"));
        QCOMPARE(pushed.size(), 3);
        QCOMPARE(pushed[0][0].toString(), QStringLiteral("/notes/n%2F1"));
        QCOMPARE(pushed[1][0].toString(), QStringLiteral("/conversation/c1"));
        // No page shows one goal: the goals page, naming it.
        QCOMPARE(pushed[2][0].toString(), QStringLiteral("/goals?id=g%2F1"));
        // Tracking a subject starts in a new chat with the sentence begun; a blank name opens nothing.
        QSignalSpy chats(&vm, &ReportDetailViewModel::pushRouteWith);
        // The name is trimmed before it is tested, so two spaces count as blank and only the
        // second call emits.
        vm.startTracking(QStringLiteral("  "));
        vm.startTracking(QStringLiteral(" Mill Lane Traders "));
        QCOMPARE(chats.size(), 1);
        QCOMPARE(chats[0][0].toString(), QStringLiteral("/conversation/new"));
        // The draft ends in a dash and a space, so the user can go on typing right after it.
        QCOMPARE(chats[0][1].value<ConversationHandoff>().initialDraft,
                 std::optional<QString>(QStringLiteral("Start tracking Mill Lane Traders closely — ")));
        // The snapshot leaves out a blank label.
        const auto envelope = *vm.serialize();
        // Compared as text, so the order of the fields counts too. The blank periodLabel is
        // missing, "Daily" has become "daily", the kind is "subject" though none was sent, and the
        // time is written with milliseconds.
        QCOMPARE(
            QString::fromStdString(envelope.dump()),
            QStringLiteral(
                R"({"id":"r1","title":"","kind":"subject","period":"daily","anchorSubjectName":"Ward 4","generatedAt":"2026-12-17T11:58:30.000Z"})"));
    }

    void quietAndMissingBodies_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QStringList>("labels");
        // A section of the wrong type (an array for whatMoved) and one with an empty list both
        // count as absent, which makes the report quiet but not missing.
        QTest::newRow("every section absent")
            << R"({"report":{"whatMoved":[],"whereYouStand":{"goals":[]}}})" << true << false << QStringList();
        // An empty list of actions still keeps its section, unlike an empty list of goals, so this
        // report isn't quiet.
        QTest::newRow("only an empty what-next") << R"({"period":"monthly","report":{"whatIdDoNextWeek":{"actions":[]}}})"
                                                 << false << false << QStringList{"What I'd do next month"};
        // A report that isn't an object is no body at all: missing and quiet exclude each other.
        QTest::newRow("no body") << R"({"report":"x"})" << false << true << QStringList();
        // A headline of spaces and a count of "0" sent as text are both nothing to show.
        QTest::newRow("blank headline, no bullets")
            << R"({"report":{"whatImSeeing":{"headline":"   "},"whatMoved":{"tasksCompleted":"0"}}})" << true << false
            << QStringList();
    }
    void quietAndMissingBodies()
    {
        QFETCH(QString, json);
        ReportDetailViewModel vm;
        // Read without a clock: these bodies hold no times, so the result doesn't depend on the
        // current one.
        vm.show(ReportDetail::fromJson(Json::parse(json.toUtf8())));
        QTEST(vm.quiet(), "quiet");
        QTEST(vm.contentMissing(), "missing");
        QStringList labels;
        for (const auto& sec : vm.sections())
            labels << sec.toMap().value(QStringLiteral("label")).toString();
        QTEST(labels, "labels");
    }

    void reportAgainstTheService()
    {
        ReportDetailViewModel vm;
        // Setting the id starts the load by itself; this view model needs no start().
        vm.setReportId(QStringLiteral("missing-report"));
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QStringLiteral("I couldn't load this report."));
        // With no report loaded there is nothing to hand over, and serialize() comes back empty.
        QVERIFY(!vm.serialize());
        // The same view model is used again, so a new id must also clear the error left by the
        // failed one.
        vm.setReportId(QStringLiteral("rep-m-1"));
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.title(), QStringLiteral("Weekly mentions"));
        // The seed's first report has no body: the content-missing card, not an error.
        QVERIFY(vm.contentMissing());
    }
};

APP_TEST_CLASS(ReportsPagesTest)
#include "test_reports_pages.moc"
