// The audit service and the audit and dossier pages' view models against the local service: the
// list (ten of eleven, newest first), one audit, its signed PDF link, the trigger's body and the
// service's refusals (dates, users, competitors, the analytics right inside a team); the audit
// page's trigger bodies, toasts and error state; the detail's polling driven tick by tick, an
// older answer that never wins, and the PDF opened only as a web address; the dossier form's
// request and clearing, and the dossier page's views.
#include "pages/audit/audit_detail_view_model.h"
#include "pages/audit/audit_page_view_model.h"
#include "pages/mentions/mentions_dossier_page_view_model.h"
#include "pages/mentions/mentions_dossier_report_view_model.h"
#include "services/audit_service.h"
#include "services/dio_client.h"
#include "signed_in_service.h"
#include "api_as.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
// Gathers the journal entries whose path starts with the prefix, in journal order, so last() is
// the latest of them. The match is a plain prefix: "/sm-audit" takes in the list, the details and
// the trigger alike, and a test that wants the trigger alone must also pass "POST". An empty
// method lets every method through.
QList<ordered_json> auditSent(LocalServiceFixture& service, const QString& prefix, const QString& method = {})
{
    QList<ordered_json> out;
    for (const auto& e : service.journal()) {
        // The entry is const here, so operator[] cannot add a missing key: a journal entry has to
        // hold "path" as a string, and "method" too once a method is asked for.
        const QString path = QString::fromStdString(e["path"].get<std::string>());
        if (path.startsWith(prefix) && (method.isEmpty() || QString::fromStdString(e["method"].get<std::string>()) == method))
            out << e;
    }
    return out;
}

// Keeps the event loop running until done() is true, so replies and timers are handled while the
// test waits. It returns false on a timeout instead of failing by itself, which is why callers
// wrap it in QVERIFY. The limit is ten seconds, above the five qWaitFor would use by default.
template <typename Done>
bool auditWaitUntil(Done done, int ms = 10000)
{
    return QTest::qWaitFor(done, ms);
}
}  // namespace

// The suite shares one local service through s. Tests script its replies, clear its journal and
// call its "/__test" hooks, then look at what was sent and what was toasted, so a test clears the
// journal or the toast history just before the step it means to measure.
class AuditServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { s.startForSuite(); }
    // QtTest calls init() before each test function and again before each data row, so a row
    // starts from a new sign-in and not from the session the row before it left.
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void listsTenNewestFirst()
    {
        AuditService service;
        const auto reports = apptest::waitForOrThrow(service.getReports());
        QVERIFY(reports);
        QCOMPARE(reports->size(), 10);
        // Neighbours are compared with >=, so two audits created at the same moment pass in either
        // order. The loop starts at 1 because each step looks back at i - 1.
        for (int i = 1; i < reports->size(); ++i)
            QVERIFY((*reports)[i - 1].createdAt >= (*reports)[i].createdAt);
        // One call of getReports() must send exactly one request. The entry is found by its path,
        // while the check reads "target", which also carries the query with page and limit.
        const auto sent = auditSent(*s.service, "/sm-audit");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromStdString(sent[0]["target"].get<std::string>()),
                 QStringLiteral("/sm-audit/reports?page=1&limit=10"));
        // The eleventh is on the second page.
        QCOMPARE(apptest::apiAsOwner(*s.service, "GET", "/sm-audit/reports?page=2&limit=10").json["data"].size(), 1u);
    }

    // The optional keeps the two cases apart: a 500 gives no value at all, while a 200 whose data
    // is null gives a value that holds an empty list. A caller that tested only for emptiness
    // would show a server failure as "no audits".
    void aFailedListIsNotAnEmptyOne()
    {
        s.service->script("api", "GET", "/sm-audit/reports", 500, {{"message", "down"}});
        AuditService service;
        service.setOwnErrorToasts(true);
        QVERIFY(!apptest::waitForOrThrow(service.getReports()));
        s.service->script("api", "GET", "/sm-audit/reports", 200, {{"status", "success"}, {"data", nullptr}});
        const auto none = apptest::waitForOrThrow(service.getReports());
        QVERIFY(none && none->isEmpty());
    }

    // The dossier row a user taps in the list and the page it opens give the same total.
    void dossierRowAndPageAgreeOnTheTotal()
    {
        // Both totals come from the service's own answers, with no view model between them. The
        // list holds its total only inside the subtitle's text, so the page's number is built into
        // the same sentence and the two strings are compared.
        const auto list = apptest::apiAsOwner(*s.service, "GET", "/reports/special?capability=mentions_dossier");
        QCOMPARE(list.status, 200);
        std::string subtitle;
        // When no row has this id the subtitle stays empty and the last comparison fails, so a
        // missing row cannot pass unnoticed.
        for (const auto& row : list.json["rows"])
            if (row.value("id", "") == "dos-m-1")
                subtitle = row.value("subtitle", "");
        const auto page = apptest::apiAsOwner(*s.service, "GET", "/dossier/mentions/reports/dos-m-1");
        QCOMPARE(page.status, 200);
        const int total = page.json["data"]["totalMentions"].get<int>();
        QCOMPARE(QString::fromStdString(subtitle), QString::number(total) + " mentions across news and social");
    }

    void readsOneAuditAndItsPdf()
    {
        AuditService service;
        const auto audit = apptest::waitForOrThrow(service.getReportDetail("aud-rep-m-1"));
        QVERIFY(audit);
        // Three audited ids, yet a name is not promised for each: nameOf() returns an optional,
        // and value_or() turns a missing name into a failed comparison instead of a read of an
        // empty optional.
        QCOMPARE(audit->auditedUserIds.size(), 3);
        QCOMPARE(audit->nameOf("cmp-mendara-brennan").value_or(QString()), QStringLiteral("Ada Brennan"));
        QVERIFY(audit->aiAnalysis);
        const auto url = apptest::waitForOrThrow(service.getPdfUrl("aud-rep-m-1"));
        QVERIFY(url && url->startsWith("http://"));
        // The signed link works without the bearer; a changed signature does not.
        const QUrl link(*url);
        // Path and query are taken out of the link and sent to the same local service. The query
        // has to go along, since it holds the signature being tested.
        QCOMPARE(s.service->request(MicroserviceHost::api, "GET", link.path() + "?" + link.query()).status, 200);
        // The signature's last two characters changed to two they are not (a signature that
        // already ends in "00" would be sent unchanged by a fixed replacement).
        QString forged = link.path() + "?" + link.query();
        const bool endsInZeros = forged.endsWith(QLatin1String("00"));
        // Two characters are taken off and two put on, so the length stays the same and the 403
        // answers a wrong value, not a short one. A link ending in "a1" ends in "00" after this,
        // and one ending in "00" ends in "ff".
        forged.chop(2);
        forged += endsInZeros ? QStringLiteral("ff") : QStringLiteral("00");
        QCOMPARE(s.service->request(MicroserviceHost::api, "GET", forged).status, 403);
        // A processing audit has no PDF; an unknown id gives none; the id travels encoded.
        QVERIFY(!apptest::waitForOrThrow(service.getPdfUrl("aud-rep-m-2")));
        // The slash inside the id is the point of this value: sent raw it would split the path
        // into two segments, "no" and "such". The target checked next must hold it as %2F, so the
        // id stays one segment.
        QVERIFY(!apptest::waitForOrThrow(service.getReportDetail("no/such")));
        QCOMPARE(QString::fromStdString(auditSent(*s.service, "/sm-audit/reports/no").last()["target"].get<std::string>()),
                 QStringLiteral("/sm-audit/reports/no%2Fsuch"));
    }

    // Each row is a raw JSON body with the status expected for it. The refused bodies are
    // well-formed JSON, so the 400 comes from the service's rules about the values and not from
    // parsing.
    void triggerRefusals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("accepted")
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true,"competitorUserIds":["cmp-mendara-brennan"]})"
            << 200;
        QTest::newRow("not yyyy-MM-dd")
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-3-7","endDate":"2026-04-06","includeCompetitors":false})"
            << 400;
        // This date has the right shape, four, two and two digits, but February has no 30th. A
        // check of the pattern alone would let it through, so the service must also check the
        // calendar.
        QTest::newRow("no such day")
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-02-30","endDate":"2026-04-06","includeCompetitors":false})"
            << 400;
        // The start is one day after the end, the smallest step that breaks the order.
        QTest::newRow("start after end")
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-04-07","endDate":"2026-04-06","includeCompetitors":false})"
            << 400;
        // Builds a body whose end depends on the app's clock, because the rule under test compares
        // the end with today. The start stays at 2026-03-07, so the "an end today" row needs a
        // clock that stands on that day or later; before it, the start would come after the end.
        const auto endingOn = [](const QDate& end) {
            return QStringLiteral(
                       R"({"userIds":["usr-mendara-owner"],"startDate":"2026-03-07","endDate":"%1","includeCompetitors":false})")
                .arg(end.toString(QStringLiteral("yyyy-MM-dd")));
        };
        QTest::newRow("an end next year") << endingOn(AppClock::today().addYears(1)) << 400;
        // The limit itself is allowed: an end equal to today is accepted, while the row above, a
        // year ahead, is refused.
        QTest::newRow("an end today") << endingOn(AppClock::today()) << 200;
        QTest::newRow("another user")
            << R"({"userIds":["usr-mendara-leader2"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":false})"
            << 400;
        QTest::newRow("unknown competitor")
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true,"competitorUserIds":["cmp-quorvel-harbour"]})"
            << 400;
    }
    // The body goes straight to the service and not through AuditService, so values the app's own
    // code might never send still reach the check. A refusal must carry a string message, since
    // that is the text the trigger's result hands on to the page.
    void triggerRefusals()
    {
        QFETCH(QString, body);
        const auto reply = apptest::apiAsOwner(*s.service, "POST", "/sm-audit", Json::parse(body.toUtf8()));
        QTEST(reply.status, "status");
        if (reply.status == 400)
            QVERIFY(reply.json["message"].is_string());
    }

    // Follows one audit through its states: triggered, found in the list as PENDING, advanced by
    // the test hook, then read again as completed with its analysis. The second trigger has a
    // start after its end and comes back as an ordinary result with success false, not as an
    // exception.
    void triggerMakesAPendingAuditTheHookMovesOn()
    {
        AuditService service;
        const auto result = apptest::waitForOrThrow(
            service.triggerAudit({"usr-mendara-owner"}, "2026-03-07", "2026-04-06", true, QStringList{"cmp-mendara-greenway"}));
        QVERIFY(result.success);
        const auto list = apptest::waitForOrThrow(service.getReports());
        QVERIFY(list);
        // The list is newest first, so the audit just made is the first entry. The trigger's
        // result is not used to find it.
        const AuditReport made = list->first();
        QCOMPARE(made.status, QStringLiteral("PENDING"));
        // The order counts: the requested users come first and the competitors after them.
        QCOMPARE(made.auditedUserIds, (QStringList{"usr-mendara-owner", "cmp-mendara-greenway"}));
        // One call of the hook is enough to finish a pending audit. Its status is checked here
        // because a failed call would otherwise show up only as an unfinished audit further down.
        QCOMPARE(s.service->request(MicroserviceHost::api, "POST", "/__test/audit/advance", {{"reportId", Json::sstr(made.id)}})
                     .status,
                 200);
        const auto done = apptest::waitForOrThrow(service.getReportDetail(made.id));
        QVERIFY(done && done->isCompleted() && done->aiAnalysis);
        // A refusal carries the service's message.
        const auto refused = apptest::waitForOrThrow(
            service.triggerAudit({"usr-mendara-owner"}, "2026-04-07", "2026-04-06", false));
        QVERIFY(!refused.success);
        QCOMPARE(refused.message.value_or(QString()), QStringLiteral("startDate must not be after endDate"));
    }

    // A competitor named twice is one audited user, counted once.
    void aCompetitorNamedTwiceIsAuditedOnce()
    {
        // Posted as raw JSON so that the repeated id reaches the service as it is, with nothing in
        // the app able to remove it first.
        const auto reply = apptest::apiAsOwner(*s.service, "POST", "/sm-audit",
                                               {{"userIds", {"usr-mendara-owner"}},
                                                {"startDate", "2026-03-07"},
                                                {"endDate", "2026-04-06"},
                                                {"includeCompetitors", true},
                                                {"competitorUserIds", {"cmp-mendara-brennan", "cmp-mendara-brennan"}}});
        QCOMPARE(reply.status, 200);
        const auto made = apptest::apiAsOwner(*s.service, "GET",
                                              "/sm-audit/reports/" + Json::qstr(reply.json["data"].value("id", std::string())));
        QCOMPARE(made.status, 200);
        QCOMPARE(made.json["data"]["auditedUserIds"], ordered_json({"usr-mendara-owner", "cmp-mendara-brennan"}));
        // The count follows the ids after duplicates are dropped: one owner and one competitor
        // make 2, where counting the ids as sent would make 3.
        QCOMPARE(made.json["data"].value("userCount", 0), 2);
    }

    // Two members of the same owner's team are compared: one may read the list, the other is
    // refused the list, a single audit and the trigger. All three are checked because a right
    // enforced only on the list would still leave the other two open.
    void teamMembersNeedTheAnalyticsRight()
    {
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-staff", "GET", "/sm-audit/reports").status, 200);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-multi", "GET", "/sm-audit/reports").status, 403);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-multi", "GET", "/sm-audit/reports/aud-rep-m-1").status,
                 403);
        // The answer has to be 403 and not 400: the member is turned away for the missing right,
        // not for something in the body.
        QCOMPARE(apptest::apiAsOwnersTeamMember(
                     *s.service, "usr-mendara-multi", "POST", "/sm-audit",
                     {{"userIds", {"usr-mendara-owner"}}, {"startDate", "2026-03-07"}, {"endDate", "2026-04-06"}})
                     .status,
                 403);
    }

    // ----- the audit page ---------------------------------------------------------------------

    void pageTriggerBodies_data()
    {
        QTest::addColumn<QString>("arrange");  // "", "noRows", "noneSelected", "off"
        QTest::addColumn<QString>("body");
        // Thirty days back from 6 April is 7 March: six days reach 31 March and twenty-four more
        // reach the 7th. The three ids stand for six rows on the page, since a person followed on
        // several platforms is sent once.
        QTest::newRow("30d on 6 April, all chosen")
            << ""
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true,"competitorUserIds":["cmp-mendara-brennan","cmp-mendara-greenway","cmp-mendara-okafor"]})";
        // With no competitor rows the competitorUserIds key is left out altogether, although the
        // switch is still on. Compare the next row, where the key is present.
        QTest::newRow("switch on, no rows")
            << "noRows"
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true})";
        // Here rows exist but none is chosen, so the key is sent as an empty array. Absent and
        // empty are two different requests, and a change that merged them would break one of these
        // two rows.
        QTest::newRow("all deselected")
            << "noneSelected"
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true,"competitorUserIds":[]})";
        // With the switch off the ids are left out even though all the rows are still selected.
        QTest::newRow("switch off")
            << "off"
            << R"({"userIds":["usr-mendara-owner"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":false})";
    }
    void pageTriggerBodies()
    {
        QFETCH(QString, arrange);
        if (arrange == u"noRows")
            s.service->script("api", "GET", "/competitors", 200,
                              {{"status", "success"}, {"data", {{"items", ordered_json::array()}}}});
        AuditPageViewModel page;
        // The first function gives the user the audit is for, the second the page's clock. The
        // fixed clock is what makes the dates in the expected bodies constant; the time of day,
        // 15:30, does not appear in them.
        page.setDependencies({[] { return std::optional<QString>("usr-mendara-owner"); },
                              [] { return QDateTime(QDate(2026, 4, 6), QTime(15, 30)); }});
        // Loading comes before any toggling: the selection starts as all the competitors found, so
        // there is nothing to deselect until the rows are in.
        apptest::waitForOrThrow(page.loadAll());
        QCOMPARE(page.reports().size(), 10);
        QCOMPARE(page.hasCompetitors(), arrange != u"noRows");
        if (arrange == u"noneSelected") {
            // Everything is selected at this point, so toggleAll() clears the selection, and the
            // link then offers the opposite step.
            page.toggleAll();
            QCOMPARE(page.selectLinkText(), QStringLiteral("Select all"));
        }
        if (arrange == u"off")
            page.setIncludeCompetitors(false);
        s.service->clearJournal();
        // Cleared after loading and just before the trigger, so the single toast expected below
        // can only come from the trigger.
        ToastQueue::instance().clearHistory();
        apptest::waitForOrThrow(page.runTrigger());
        const auto sent = auditSent(*s.service, "/sm-audit", "POST");
        QCOMPARE(sent.size(), 1);
        // Compared as dumped text and not as JSON values, so the order of the keys is checked
        // along with their content.
        QTEST(QString::fromStdString(sent[0]["body"].dump()), "body");
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Audit started / You'll be notified when it's ready."});
        // The reload shows the new audit first.
        QCOMPARE(page.reports().first().status, QStringLiteral("PENDING"));
    }

    // Selection works by person, while the chips are one for each person and platform. Toggling
    // one of Brennan's chips must therefore switch off both.
    void aPersonsChipsToggleTogether()
    {
        AuditPageViewModel page;
        apptest::waitForOrThrow(page.loadAll());
        QCOMPARE(page.competitors().size(), 6);  // Brennan on two platforms, Greenway on three
        page.toggleCompetitor("cmp-mendara-brennan");
        int off = 0;
        // Adds one for each chip whose competitor id is not among the selected ids. Only Brennan
        // is off, and that id stands on two chips, so the sum is 2.
        for (const auto& chip : page.competitorChips())
            off += !page.selectedIds().contains(chip.toMap()["competitorUserId"].toString());
        QCOMPARE(off, 2);
        QCOMPARE(page.selectLinkText(), QStringLiteral("Select all"));
        // From a partial selection toggleAll() selects everything instead of clearing it. The
        // result is 3 and not 6 because selection() counts persons: Brennan, Greenway and Okafor.
        page.toggleAll();
        QCOMPARE(page.selection().size(), 3);
    }

    // Presets count back from the clock at the moment they are chosen, and a picked date outside
    // its bounds is ignored, leaving the earlier value in place.
    void rangePresetsAndBoundedPickers()
    {
        QDateTime now(QDate(2026, 4, 6), QTime(15, 30));
        AuditPageViewModel page;
        // The clock captures now by reference, so assigning to now later in the test moves the
        // page's clock too.
        page.setDependencies({{}, [&now] { return now; }});
        page.selectPreset("7d");
        // The time of day is kept as well: 6 April 15:30 less seven days is 30 March 15:30, not
        // midnight.
        QCOMPARE(page.rangeStart(), now.addDays(-7));
        page.selectPreset("custom");
        QVERIFY(page.customShown());
        QCOMPARE(page.rangeStart(), now.addDays(-7));  // kept
        page.pickStart(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        QCOMPARE(page.startLabel(), QStringLiteral("Apr 1, 2026"));
        page.pickEnd(QDateTime(QDate(2026, 3, 30), QTime(0, 0)));  // before the start: out of bounds
        QCOMPARE(page.rangeEnd(), now);
        page.pickEnd(QDateTime(QDate(2026, 4, 7), QTime(0, 0)));  // after today
        QCOMPARE(page.rangeEnd(), now);
        // The end picker's lower bound follows the chosen start, 1 April. That is why 30 March was
        // refused above.
        QCOMPARE(page.endPickerBounds()["first"].toDateTime(), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        // The start can go back one year from the clock: from 6 April 2026 to 6 April 2025.
        QCOMPARE(page.startPickerBounds()["first"].toDateTime().date(), QDate(2025, 4, 6));
        now = now.addSecs(3600);
        // The clock has moved on by an hour, so the start must be 23 March 16:30. A page that kept
        // the time of its first preset would give 15:30.
        page.selectPreset("14d");
        QVERIFY(!page.customShown());
        QCOMPARE(page.rangeStart(), now.addDays(-14));
    }

    void aFailedListShowsTheErrorNotTheEmptyState()
    {
        // A scripted reply given without a count serves one request. The first load meets the 503
        // and the second, further down, gets the service's own ten audits again, which shows that
        // a good load clears the error.
        s.service->script("api", "GET", "/sm-audit/reports", 503, {{"message", "down"}});
        AuditPageViewModel page;
        apptest::waitForOrThrow(page.loadAll());
        QCOMPARE(page.errorMessage(), AuditPageViewModel::listFailure);
        QVERIFY(SignedInService::toastTitles().isEmpty());  // the error view says it once
        apptest::waitForOrThrow(page.loadAll());
        QVERIFY(page.errorMessage().isEmpty());
        QCOMPARE(page.reports().size(), 10);
    }

    // Both reads failing is still one failure: the error view, and no toast from either read.
    void bothReadsFailingSayItOnce()
    {
        s.service->script("api", "GET", "/sm-audit/reports", 503, {{"message", "down"}});
        s.service->script("api", "GET", "/competitors", 503, {{"message", "down"}});
        ToastQueue::instance().clearHistory();
        // A mounted app: the HTTP client toasts a failure unless the request says it is shown.
        const QPointer<QObject> mounted = DioClient::appContext;
        // With a context set, the client is able to toast. Without one, the empty toast list below
        // would prove nothing about the page.
        DioClient::appContext = this;
        AuditPageViewModel page;
        apptest::waitForOrThrow(page.loadAll());
        // Put back before the checks, because a failing QCOMPARE returns from the function at once
        // and would leave the shared pointer on this test object for the tests that follow.
        DioClient::appContext = mounted;
        QCOMPARE(page.errorMessage(), AuditPageViewModel::listFailure);
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    void aRefusedTriggerKeepsTheForm()
    {
        AuditPageViewModel page;
        page.setDependencies({[] { return std::optional<QString>("usr-mendara-owner"); }, {}});
        apptest::waitForOrThrow(page.loadAll());
        // Okafor is switched off so that the selection differs from the one a fresh load gives.
        // The 2 checked after the refusal then shows that the user's choice was kept and not
        // rebuilt as 3.
        page.toggleCompetitor("cmp-mendara-okafor");
        s.service->script("api", "POST", "/sm-audit", 400, {{"message", "Too many audits today"}});
        s.service->clearJournal();
        ToastQueue::instance().clearHistory();
        apptest::waitForOrThrow(page.runTrigger());
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Failed to start audit / Too many audits today"});
        // The prefix ends in "/reports", so the refused POST to "/sm-audit" is not counted, only a
        // read of the list would be.
        QCOMPARE(auditSent(*s.service, "/sm-audit/reports").size(), 0);  // no reload
        QCOMPARE(page.selection().size(), 2);
        // Without an effective user nothing is sent.
        AuditPageViewModel nobody;
        nobody.setDependencies({[] { return std::optional<QString>(); }, {}});
        s.service->clearJournal();
        // The wait ends normally although nothing is sent: having no user is a quiet return, not
        // an error thrown at the caller.
        apptest::waitForOrThrow(nobody.runTrigger());
        QCOMPARE(auditSent(*s.service, "/sm-audit", "POST").size(), 0);
    }

    // The page left while the trigger runs: a refusal that comes after is still told.
    void aTriggerRefusedAfterLeavingIsTold()
    {
        // Held by pointer so that the page can be destroyed in the middle of its own request.
        auto page = std::make_unique<AuditPageViewModel>();
        page->setDependencies({[] { return std::optional<QString>("usr-mendara-owner"); }, {}});
        apptest::waitForOrThrow(page->loadAll());
        // A held reply is kept back by the service until releaseHeld(), which lets the test choose
        // the moment the refusal arrives instead of relying on a delay.
        s.service->script(ordered_json{{"role", "api"},
                                       {"method", "POST"},
                                       {"path", "/sm-audit"},
                                       {"status", 400},
                                       {"body", {{"status", "error"}, {"message", "An audit covers only your own account"}}},
                                       {"held", true}});
        page->triggerAudit();
        // The request must have reached the service before the page goes away. Destroying the page
        // sooner could leave nothing to release.
        QTRY_COMPARE(s.service->heldCount(), 1);
        page.reset();
        // The history is emptied after the page is gone and before the reply is let go, so the
        // toast found below must come from the late refusal. It therefore cannot depend on the
        // page object still being alive.
        ToastQueue::instance().clearHistory();
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_COMPARE(SignedInService::toastTitles(),
                     QStringList{"Failed to start audit / An audit covers only your own account"});
    }

    void snapshotOfTheAuditPage()
    {
        AuditPageViewModel page;
        page.setDependencies({{}, [] { return QDateTime(QDate(2026, 4, 6), QTime(15, 30)); }});
        apptest::waitForOrThrow(page.loadAll());
        page.toggleCompetitor("cmp-mendara-okafor");
        const auto snap = page.buildScreenSnapshot();
        QCOMPARE(snap.source, QStringLiteral("audit"));
        QVERIFY2(snap.capturedAt.endsWith(QLatin1Char('Z')), qPrintable(snap.capturedAt));  // taken as it is asked for
        QCOMPARE(snap.modules.size(), 2);
        // The two numbers count different things: 2 is the persons still chosen once Okafor is
        // off, 6 is the competitor rows across all platforms.
        QCOMPARE(snap.modules[0].summary.value_or(QString()), QStringLiteral("Range 30d · 2/6 competitors selected"));
        QCOMPARE(snap.modules[1].summary.value_or(QString()), QStringLiteral("10 reports"));
        QCOMPARE(snap.modules[1].envelope["reports"].size(), 10u);
    }

    // ----- the audit detail -------------------------------------------------------------------

    void pollsWhileProducedThenStops()
    {
        // The ticks are driven by pollNow(), so the test does not wait for the timer. pollNow()
        // returns true when it starts a read and false once polling has ended.
        AuditDetailViewModel detail;
        detail.start("aud-rep-m-3");  // PENDING
        QVERIFY(auditWaitUntil([&] { return !detail.loading(); }));
        // PENDING and PROCESSING share the "processing" view; the page has no separate view for an
        // audit that has not begun.
        QCOMPARE(detail.view(), QStringLiteral("processing"));
        QVERIFY(detail.polling());
        QCOMPARE(detail.tabs(), QStringList());
        s.service->clearJournal();
        // A tick reads once; the audit is still pending: the timer runs on.
        QVERIFY(detail.pollNow());
        QVERIFY(auditWaitUntil([&] { return !detail.loading(); }));
        // The prefix ends in a slash, so only reads of a single audit count, not the list.
        QCOMPARE(auditSent(*s.service, "/sm-audit/reports/").size(), 1);
        QVERIFY(detail.polling());
        // The audit finishes: the next tick reads it and the timer stops.
        s.service->request(MicroserviceHost::api, "POST", "/__test/audit/advance", {{"reportId", "aud-rep-m-3"}});
        QVERIFY(detail.pollNow());
        QVERIFY(auditWaitUntil([&] { return detail.view() == u"report"; }));
        QVERIFY(!detail.polling());
        QVERIFY(!detail.pollNow());
        // The total is one read for the tick that found the audit pending and one for the tick
        // that found it finished. The pollNow() that returned false sent nothing.
        QCOMPARE(auditSent(*s.service, "/sm-audit/reports/").size(), 2);
        QVERIFY(detail.canDownloadPdf());
    }

    // A poll that fails (a server error) keeps the audit shown and the timer running, under the
    // notice that it could not refresh, without a toast; the next poll answered clears it. Only
    // an audit the service no longer has (a 404) ends polling as "Report not found". A first read
    // that fails is the error, never "Report not found".
    void aFailedPollKeepsTheAuditAndPolling()
    {
        AuditDetailViewModel detail;
        detail.start("aud-rep-m-2");  // PROCESSING
        // Polling begins only after the first answer shows an unfinished audit, so waiting for it
        // also guarantees that there is an audit on show to keep.
        QVERIFY(auditWaitUntil([&] { return detail.polling(); }));
        s.service->script("api", "GET", "/sm-audit/reports/:id", 500, {{"message", "down"}});
        ToastQueue::instance().clearHistory();
        detail.pollNow();
        QVERIFY(auditWaitUntil([&] { return !detail.loading(); }));
        QCOMPARE(detail.view(), QStringLiteral("processing"));
        QVERIFY(detail.polling());
        // The failure of a poll goes into refreshNotice() and not into errorMessage(), which stays
        // empty so that the error view does not replace the audit.
        QCOMPARE(detail.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        QCOMPARE(detail.errorMessage(), QString());
        QVERIFY(SignedInService::toastTitles().isEmpty());
        // The scripted 500 has been used up, so this poll gets the service's real answer. That the
        // call returns true also shows the failure did not end polling.
        QVERIFY(detail.pollNow());
        QVERIFY(auditWaitUntil([&] { return !detail.loading(); }));
        QCOMPARE(detail.refreshNotice(), QString());
        QVERIFY(detail.polling());

        s.service->script("api", "GET", "/sm-audit/reports/:id", 404, {{"message", "Report not found"}});
        detail.pollNow();
        QVERIFY(auditWaitUntil([&] { return detail.view() == u"notFound"; }));
        QVERIFY(!detail.polling());
        QVERIFY(SignedInService::toastTitles().isEmpty());

        s.service->script("api", "GET", "/sm-audit/reports/:id", 500, {{"message", "down"}});
        // A new view model has no audit to fall back on, so the same 500 that was only a notice
        // above is the whole view here. The reload afterwards shows that the error state can be
        // left.
        AuditDetailViewModel fresh;
        fresh.start("aud-rep-m-1");
        QVERIFY(auditWaitUntil([&] { return !fresh.loading(); }));
        QCOMPARE(fresh.view(), QStringLiteral("error"));
        QVERIFY(!fresh.errorMessage().isEmpty());
        fresh.reload();
        QVERIFY(auditWaitUntil([&] { return fresh.view() == u"report"; }));
    }

    // Two reads overlap: the first is slow and says PROCESSING, the second is quick and says
    // COMPLETED. The answer to the newer read must stand, whatever order the answers arrive in.
    void anOlderAnswerNeverWinsNorRestartsPolling()
    {
        AuditDetailViewModel detail;
        detail.start("aud-rep-m-2");
        QVERIFY(auditWaitUntil([&] { return detail.polling(); }));
        // A slow read still finds it processing; a later one finds it finished.
        s.service->script("api", "GET", "/sm-audit/reports/:id", 200,
                          {{"status", "success"}, {"data", {{"id", "aud-rep-m-2"}, {"status", "PROCESSING"}}}}, 1, 800);
        // This poll is sent while the slow reply is the one waiting, and the quick one is scripted
        // after it. Swapping these steps would give the poll the finished answer and leave nothing
        // old to arrive late.
        detail.pollNow();
        s.service->script("api", "GET", "/sm-audit/reports/:id", 200,
                          {{"status", "success"}, {"data", {{"id", "aud-rep-m-2"}, {"status", "COMPLETED"}}}});
        detail.reload();
        QVERIFY(auditWaitUntil([&] { return detail.view() == u"report"; }));
        // The slow answer lands after; it is dropped.
        QVERIFY(auditWaitUntil([] { return apptest::unfinishedRequests().isEmpty(); }, 10000));
        // Once no request is unfinished, handlers may still be queued. This runs them, so the
        // checks below see the page after the late answer was dealt with; a stale PROCESSING would
        // show as a changed view or a restarted timer.
        QCoreApplication::processEvents();
        QCOMPARE(detail.view(), QStringLiteral("report"));
        QVERIFY(!detail.polling());
    }

    void tabsForThreeUsersAndNoneForOne_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("sections");
        // The second competitor has no name and falls back to a label numbered by its place among
        // the competitors. It is "Competitor 2" even though no "Competitor 1" is shown, because
        // the first one has a name.
        QTest::newRow("three users") << "aud-rep-m-1" << QStringList{"Overview", "You", "Ada Brennan", "Competitor 2"} << 0;
        QTest::newRow("three, no names") << "aud-m-trio" << QStringList{"Overview", "You", "Competitor 1", "Competitor 2"} << 0;
        QTest::newRow("one user") << "aud-m-solo" << QStringList{} << 5;
        // An audit without an analysis still opens as a report, just with no tabs and no sections,
        // so neither list may be taken as never empty.
        QTest::newRow("no analysis") << "aud-m-bare" << QStringList{} << 0;
    }
    void tabsForThreeUsersAndNoneForOne()
    {
        QFETCH(QString, id);
        QFETCH(int, sections);
        AuditDetailViewModel detail;
        detail.start(id);
        QVERIFY(auditWaitUntil([&] { return !detail.loading(); }));
        QCOMPARE(detail.view(), QStringLiteral("report"));
        QTEST(detail.tabs(), "tabs");
        // Tab 0 is the overview and tab 1 the user, so index 2 is the first competitor. The
        // "sections" column is compared only for rows without tabs; its 0 in the tabbed rows is
        // not looked at.
        if (!detail.tabs().isEmpty())
            QCOMPARE(detail.sectionsOfTab(2).size(), 5);
        else
            QCOMPARE(detail.firstUserSections().size(), sections);
    }

    void pdfOpensOnlyAWebAddress_data()
    {
        QTest::addColumn<QString>("answer");  // "": the service's own
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("signed http link") << "" << true << QStringList{};
        // A link that is present but has another scheme is neither opened nor toasted, unlike the
        // rows below, where there is no link and the user is told so.
        QTest::newRow("a file address") << R"({"status":"success","data":{"signedUrl":"file:///etc/passwd"}})" << false
                                        << QStringList{};
        QTest::newRow("no link") << R"({"status":"success","data":{}})" << false << QStringList{"PDF not available"};
        QTest::newRow("refused") << R"({"status":"error"})" << false << QStringList{"PDF not available"};
    }
    void pdfOpensOnlyAWebAddress()
    {
        QFETCH(QString, answer);
        // Declared before the view model, which holds a lambda with a reference to it. Locals are
        // destroyed in reverse order, so the list outlives the view model.
        QList<QUrl> opened;
        AuditDetailViewModel detail;
        // Stands in for the system's way of opening an address: it records the address and reports
        // success, so no browser starts during the test.
        detail.setDependencies({[&opened](const QUrl& u) {
            opened << u;
            return true;
        }});
        detail.start("aud-rep-m-1");
        QVERIFY(auditWaitUntil([&] { return !detail.loading(); }));
        if (!answer.isEmpty())
            s.service->script("api", "GET", "/sm-audit/reports/:id/pdf", 200, Json::parse(answer.toUtf8()));
        ToastQueue::instance().clearHistory();
        apptest::waitForOrThrow(detail.fetchPdf());
        QTEST(!opened.isEmpty(), "opened");
        if (!opened.isEmpty())
            QCOMPARE(opened.first().scheme(), QStringLiteral("http"));
        QTEST(SignedInService::toastTitles(), "toasts");
    }

    // ----- the dossier pages ------------------------------------------------------------------

    void dossierFormSendsAndClears()
    {
        s.service->request(MicroserviceHost::api, "POST", "/__test/dossier/role",
                           {{"brand", "mendara"}, {"userId", "usr-mendara-owner"}, {"role", "admin"}});
        MentionsDossierPageViewModel form;
        // The role is set in two places on purpose: the hook above changes what the service
        // allows, and this function only tells the form who is using it. Setting one does not set
        // the other.
        form.setDependencies({[] { return std::optional<QString>("admin"); }});
        QVERIFY(form.isAdmin());
        form.setSubject("  Ada Brennan ");
        form.setRecipient(" comms@example.com ");
        // Split at the commas, each piece trimmed and the empty ones dropped: these seven pieces
        // leave "Ada B" and "Brennan".
        form.setAliases(" ,Ada B , ,  Brennan,,");
        form.setLinkedin(" in/ada ");
        // An empty field is left out of the request and not sent as an empty value: the expected
        // body has no regions key, and socialHandles holds only linkedin.
        form.setRegions("");
        form.setPeriod("30d");
        s.service->clearJournal();
        ToastQueue::instance().clearHistory();
        QVERIFY(apptest::waitForOrThrow(form.runSubmit()));
        const auto sent = auditSent(*s.service, "/dossier/mentions", "POST");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(
            QString::fromStdString(sent[0]["body"].dump()),
            QStringLiteral(
                R"({"subjectName":"Ada Brennan","recipientEmail":"comms@example.com","aliases":["Ada B","Brennan"],"socialHandles":{"linkedin":"in/ada"},"languages":["en"],"period":"30d"})"));
        QCOMPARE(SignedInService::toastTitles(),
                 QStringList{"Dossier requested / PDF will be emailed to comms@example.com (cc: " +
                             MentionsDossierPageViewModel::defaultCopyAddress() + ")."});
        QCOMPARE(form.subject(), QString());
        QCOMPARE(form.recipient(), QString());
        QCOMPARE(form.aliases(), QString());
        QCOMPARE(form.linkedin(), QString());
        // The fields typed for one subject end up empty, while languages and period hold "en" and
        // "30d", so the form is ready for the next request.
        QCOMPARE(form.languages(), QStringLiteral("en"));
        QCOMPARE(form.period(), QStringLiteral("30d"));
    }

    void dossierFormRefusals()
    {
        MentionsDossierPageViewModel form;
        // Both values fail together: "A" is one character where two are needed, and "a@bco" has no
        // dot after the @. Both messages must appear after one submit, and nothing may be sent.
        form.setSubject("A");
        form.setRecipient("a@bco");
        s.service->clearJournal();
        QVERIFY(!apptest::waitForOrThrow(form.runSubmit()));
        QCOMPARE(form.subjectError(), QStringLiteral("Enter at least 2 characters"));
        QCOMPARE(form.recipientError(), QStringLiteral("Enter a valid email address"));
        QCOMPARE(auditSent(*s.service, "/dossier").size(), 0);
        // Past the service's 200 characters (a letter outside the basic plane counts once).
        QCOMPARE(MentionsDossierPageViewModel::subjectProblem(QString(201, QLatin1Char('a'))),
                 QStringLiteral("Enter at most 200 characters"));
        // This character is one code point but two UTF-16 units in a QString, so 200 of them have
        // a size() of 400. They pass only because the limit counts code points.
        QCOMPARE(MentionsDossierPageViewModel::subjectProblem(QString::fromUtf8("\xF0\x9F\x93\xB0").repeated(200)), QString());
        // The owner is no administrator on the service: its refusal is one toast, the form kept.
        form.setSubject("Ada");
        // Both values now pass the form's own checks, so this submit gets as far as the service
        // and the failure is the service's answer.
        form.setRecipient("a@b.co");
        ToastQueue::instance().clearHistory();
        QVERIFY(!apptest::waitForOrThrow(form.runSubmit()));
        const auto toasts = SignedInService::toastTitles();
        QCOMPARE(toasts.size(), 1);
        // Only the beginning is compared, since the rest of the toast may hold the service's own
        // wording.
        QVERIFY(toasts.first().startsWith("Failed to dispatch dossier"));
        QCOMPARE(form.subject(), QStringLiteral("Ada"));
    }

    void dossierViews_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("heading");
        QTest::newRow("completed") << "dos-m-1"
                                   << "dossier"
                                   << "Dossier COMPLETED";
        // The heading shows the status in capitals, and the view is chosen without regard to case,
        // so a status stored in small letters still counts as pending.
        QTest::newRow("lower-case processing") << "dos-m-5"
                                               << "pending"
                                               << "Dossier PROCESSING";
        QTest::newRow("failed") << "dos-m-4"
                                << "failed"
                                << "Dossier FAILED";
        // The heading column is empty because the test does not compare it for the error view.
        QTest::newRow("unknown") << "nope"
                                 << "error"
                                 << "";
    }
    void dossierViews()
    {
        QFETCH(QString, id);
        MentionsDossierReportViewModel page;
        page.start(id);
        QVERIFY(auditWaitUntil([&] { return !page.loading(); }));
        QTEST(page.view(), "view");
        if (page.view() != u"error")
            QTEST(page.statusHeading(), "heading");
        // These checks need a loaded dossier with mentions: first() on an empty list is not
        // allowed, so they run only for the completed row.
        if (page.view() == u"dossier") {
            QCOMPARE(page.title(), QStringLiteral("Mentions of You"));
            QCOMPARE(page.mentionsHeading(), QStringLiteral("All mentions (3)"));
            QCOMPARE(page.mentions().first().toMap()["author"].toString(), QStringLiteral("@eastgate_watch"));
            QVERIFY(page.canDownloadPdf());
        }
    }

    void dossierRefusalShowsItsTextForm()
    {
        // The HTTP status is 200 and only the body says "error", so the page has to read the
        // body's status and cannot rely on the HTTP code.
        s.service->script("api", "GET", "/dossier/mentions/reports/:id", 200, {{"status", "error"}, {"message", "Not yours"}});
        MentionsDossierReportViewModel page;
        page.start("dos-m-1");
        QVERIFY(auditWaitUntil([&] { return !page.loading(); }));
        QCOMPARE(page.view(), QStringLiteral("error"));
        // The error is shown in its text form, with "Exception: " in front of the service's
        // message. A change that passes on the bare message would change what the user reads.
        QCOMPARE(page.loadError(), QStringLiteral("Exception: Not yours"));
    }

    void dossierLinksOpenOnlyOnTheWeb()
    {
        QList<QUrl> opened;
        MentionsDossierReportViewModel page;
        page.setDependencies({[&opened](const QUrl& u) {
            opened << u;
            return true;
        }});
        page.start("dos-m-1");
        QVERIFY(auditWaitUntil([&] { return !page.loading(); }));
        // Every mention is tried through the page and the opener records what gets past its check:
        // two of the three addresses.
        for (const auto& m : page.mentions())
            page.openMention(m.toMap()["url"].toString());
        QCOMPARE(opened.size(), 2);  // the "javascript:" link is not opened
        // Emptied so that the next count covers only the PDF, which goes through the same opener
        // as the mentions.
        opened.clear();
        ToastQueue::instance().clearHistory();
        apptest::waitForOrThrow(page.fetchPdf());
        QCOMPARE(opened.size(), 1);
        s.service->script("api", "GET", "/dossier/mentions/reports/:id/pdf", 200, {{"status", "success"}, {"data", {}}});
        apptest::waitForOrThrow(page.fetchPdf());
        // The history was cleared before the first fetch, so this single toast also shows that the
        // successful fetch raised none.
        QCOMPARE(SignedInService::toastTitles(), QStringList{"PDF not available yet"});
    }
};

APP_TEST_CLASS(AuditServicesTest)

#include "test_audit_services.moc"
