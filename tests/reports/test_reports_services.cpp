// The reports and dossier services against the local service: what each call sends (encoded ids,
// the capability query, the dossier bodies in key order), how the answers read, and the service's
// own checks (the period, the administrator role, the analytics right inside a team, signed PDF
// links). The dossier service's readers of odd answers are tables.
#include "act_for_team.h"
#include "services/mentions_dossier_service.h"
#include "services/reports_service.h"
#include "services/session_access.h"
#include "signed_in_service.h"
#include "api_as.h"
#include "test_main.h"
#include "wait_for.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest/QtTest>

namespace {
// Lets the tables below keep a service answer as a plain JSON literal, turned into the same value
// type the dossier service's static readers take, so those readers run with no request behind
// them.
ordered_json dossierJson(const char* text) { return Json::parse(std::string_view(text)); }
}  // namespace

// One SignedInService is shared by every test. Qt Test runs initTestCase once, init before each
// test function and again before each row of a data table, and cleanupTestCase once at the end. A
// role or account switch that a row needs is therefore made inside the test body.
class ReportsServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void listReadsTheSeed()
    {
        ReportsService service;
        const auto list = apptest::waitForOrThrow(service.list());
        // The comparison takes the whole list of recorded lines, so a second request made by
        // list() would fail here as surely as a wrong path.
        QCOMPARE(s.service->requestLines("/reports"), QStringList{"GET /reports"});
        QCOMPARE(list.subjects.size(), 30);
        QCOMPARE(list.goals.size(), 6);
        QVERIFY(!list.subjectGroups.isEmpty());
        QVERIFY(!list.goalGroups.isEmpty());
        // Each bool counts as 0 or 1 when added. A subject whose region has a district but no
        // state adds one to onlyDistrict and nothing to the other two region counts; a region with
        // both adds to none of them.
        int withoutRegion = 0, onlyDistrict = 0, onlyState = 0, withSlots = 0;
        for (const auto& row : list.subjects) {
            withoutRegion += !row.region;
            onlyDistrict += row.region && !row.region->state && row.region->district;
            onlyState += row.region && row.region->state && !row.region->district;
            withSlots += row.yesterday.has_value();
        }
        QCOMPARE(withoutRegion, 2);
        QCOMPARE(onlyDistrict, 1);
        QCOMPARE(onlyState, 1);
        // The bounds are strict on both sides: at least one subject must have a report for
        // yesterday and at least one must lack it, so both readings of the optional slot are
        // exercised.
        QVERIFY(withSlots > 0 && withSlots < 30);
        // Each slot's id opens a report that is there.
        const QString weekly = list.subjects.first().lastWeek->id;
        const auto report = apptest::waitForOrThrow(service.getReport(weekly));
        QCOMPARE(report.id, weekly);
        QCOMPARE(report.period, ReportPeriod::weekly);
        QVERIFY(report.report);
    }

    // A member acting for the owner reads the memos on the subjects; the goals, their names and
    // the memos on them only with the goals' right, as a report's own page shows its goals. A memo
    // on a goal opened by its id takes that right too, and a refusal names it.
    void goalsListedToThoseWhoMayReadThem_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("goals");
        QTest::newRow("with the goals' right") << QStringList{"goals_view"} << true;
        QTest::newRow("with the goals' management") << QStringList{"goals_view", "goals_management"} << true;
        // This member still holds two other rights, so the empty goals and the 403 come from the
        // missing goals' right and not from having no rights at all.
        QTest::newRow("without it") << QStringList{"social_media_view", "strategies_view"} << false;
    }
    void goalsListedToThoseWhoMayReadThem()
    {
        QFETCH(QStringList, granted);
        QFETCH(bool, goals);
        // Both scope objects exist before the account is switched, because a failing QCOMPARE
        // returns from the function at once and their clean-up must still run. They are destroyed
        // in reverse order, so own goes first and the session context is cleared last.
        const auto session = qScopeGuard([] { SessionAccess::clearSessionContext(); });
        const auto own = apptest::ownAccountAtEnd();
        QVERIFY(apptest::actAsMemberWith(*s.service, granted));
        const auto list = apptest::waitForOrThrow(ReportsService().list());
        QCOMPARE(list.subjects.size(), 30);
        QVERIFY(!list.subjectGroups.isEmpty());
        // A missing right leaves the goals empty and does not fail the call: the same answer still
        // carries all 30 subjects.
        QCOMPARE(list.goals.size(), goals ? 6 : 0);
        QCOMPARE(list.goalGroups.isEmpty(), !goals);
        QString goalMemo;
        // The goal memo's id is taken from the service's stored records, since the list read above
        // holds no goals in the row without the right and could not supply one.
        for (const auto& r : s.service->records(QStringLiteral("reports"), QStringLiteral("mendara")))
            if (!Json::string(r, "goalId").isEmpty()) {
                goalMemo = Json::string(r, "id");
                break;
            }
        QVERIFY(!goalMemo.isEmpty());
        const QString subjectMemo = list.subjects.first().lastWeek->id;
        QCOMPARE(apptest::waitForOrThrow(ReportsService().getReport(subjectMemo)).id, subjectMemo);
        // Stays 0 when nothing is thrown, so the single comparison after the catch covers both
        // outcomes: 0 for a member who may read the memo, 403 for one who may not.
        int refused = 0;
        try {
            QCOMPARE(apptest::waitForOrThrow(ReportsService().getReport(goalMemo)).id, goalMemo);
        } catch (const DioException& e) {
            refused = e.statusCode();
        }
        QCOMPARE(refused, goals ? 0 : 403);
        if (!goals)
            QCOMPARE(
                apptest::apiAsOwnersTeamMember(*s.service, QStringLiteral("usr-mendara-limited"), "GET", "/reports/" + goalMemo)
                    .json["permission"],
                "goals_view");
        // Nor does any goal's name reach the member inside the answer.
        if (!goals) {
            // The raw bytes of the answer are searched, not the parsed list, so a goal's name
            // would be found in whatever field it appeared, including one the client ignores.
            const QByteArray answer =
                apptest::apiAsOwnersTeamMember(*s.service, QStringLiteral("usr-mendara-limited"), "GET", "/reports").body;
            const auto named = s.service->records(QStringLiteral("report_goals"), QStringLiteral("mendara"));
            // Fixes the number of names before the loop; with no records the loop would check
            // nothing and still pass.
            QCOMPARE(named.size(), size_t(6));
            for (const auto& g : named)
                QVERIFY2(!answer.contains(Json::string(g, "name").toUtf8()), g.dump().c_str());
        }
    }

    void specialByCapability_data()
    {
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("routePrefix");
        QTest::newRow("dossiers") << "mentions_dossier"
                                  << "/mentions/reports/";
        QTest::newRow("audits") << "sm_audit"
                                << "/audit/";
    }
    void specialByCapability()
    {
        QFETCH(QString, capability);
        QFETCH(QString, routePrefix);
        ReportsService service;
        const auto special = apptest::waitForOrThrow(service.listSpecial(capability));
        QCOMPARE(s.service->requestLines("/reports"), QStringList{"GET /reports/special?capability=" + capability});
        // Without this the two loops below would pass on an empty answer, having compared nothing.
        QVERIFY(!special.rows.isEmpty());
        // The route is the capability's own prefix followed by the row's id, so a dossier with the
        // id dos-m-1 opens at /mentions/reports/dos-m-1. The order check further down uses >=,
        // which lets two rows share the same time.
        for (const auto& row : special.rows)
            QCOMPARE(row.detailRoute, routePrefix + row.id);
        // Newest first.
        for (int i = 1; i < special.rows.size(); ++i)
            QVERIFY(special.rows[i - 1].generatedAt >= special.rows[i].generatedAt);
    }

    void specialRefusals()
    {
        // Another capability is refused; inside a team, the analytics right is asked.
        QCOMPARE(s.service
                     ->request(MicroserviceHost::api, "GET", "/reports/special?capability=ads", nullptr,
                               {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}})
                     .status,
                 400);
        // No capability is named here and the service accepts that, so the 403 for the other
        // member on the next line is about the member and not about the query.
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-staff", "GET", "/reports/special").status, 200);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-multi", "GET", "/reports/special").status, 403);
        QCOMPARE(
            apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-multi", "POST", "/dossier/mentions/self", {{"period", "7d"}})
                .status,
            403);
        // Knowing a dossier's id does not get round the right: opening one directly is refused
        // with the same 403 as listing them or asking for a new one.
        QCOMPARE(
            apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-multi", "GET", "/dossier/mentions/reports/dos-m-1").status,
            403);
        // The periodic memos are not the analytics right's.
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, "usr-mendara-multi", "GET", "/reports").status, 200);
    }

    // An id is data and must stay inside one path segment. Left as it is, the slashes in
    // ../goals/x?y would lead to another path and the question mark would begin a query; encoded,
    // they become %2F and %3F, the dots stay, and the service simply finds no such report.
    void reportIdIsOneSegment()
    {
        ReportsService service;
        bool failed = false;
        try {
            apptest::waitForOrThrow(service.getReport(QStringLiteral("../goals/x?y")));
        } catch (const DioException& e) {
            // Only a 404 counts. Any other status leaves failed false, so a refusal for another
            // reason does not pass as an unknown id.
            failed = e.statusCode() == 404;
        }
        QVERIFY(failed);
        QCOMPARE(s.service->requestLines("/reports"), QStringList{"GET /reports/..%2Fgoals%2Fx%3Fy"});
    }

    void latestReportOfASubject()
    {
        ReportsService service;
        const auto list = apptest::waitForOrThrow(service.list());
        // A reference into list, which has to stay alive to the end of the test because
        // row.subjectId is read again for the last call.
        const auto& row = list.subjects.first();
        QVERIFY(row.lastWeek);
        const auto id = apptest::waitForOrThrow(service.getLatestReportIdForSubject(row.subjectId));
        QVERIFY(id.has_value());
        const auto report = apptest::waitForOrThrow(service.getReport(*id));
        QCOMPARE(report.period, ReportPeriod::weekly);
        // An unknown subject gives an empty optional and no exception; waitForOrThrow would
        // otherwise end the test here.
        QCOMPARE(apptest::waitForOrThrow(service.getLatestReportIdForSubject(QStringLiteral("nobody"))), std::nullopt);
        // A failing list gives none, not a failure.
        s.service->script(
            ordered_json{{"path", "/reports"}, {"method", "GET"}, {"status", 500}, {"body", {{"message", "down"}}}});
        // The id is looked up through the same GET /reports that was just scripted to answer 500.
        // The same subject gave an id above, so the empty result can only come from the failed
        // list.
        QCOMPARE(apptest::waitForOrThrow(service.getLatestReportIdForSubject(row.subjectId)), std::nullopt);
    }

    void selfDossierRoundTrip()
    {
        MentionsDossierService dossiers;
        const auto result = apptest::waitForOrThrow(dossiers.requestSelfDossier(QStringLiteral("7d")));
        // The whole body is compared, so any key sent besides the period would fail the test.
        QCOMPARE(s.service->lastBody("/dossier"), ordered_json({{"period", "7d"}}));
        QVERIFY(result.dispatched);
        QVERIFY(result.message.contains(QStringLiteral("last 7 days")));
        QVERIFY(!result.reportId.isEmpty());
        // Listed as pending until it is finished.
        ReportsService reports;
        auto special = apptest::waitForOrThrow(reports.listSpecial(QStringLiteral("mentions_dossier")));
        // The special list runs newest first, which is why the dossier just asked for must be its
        // first row.
        QCOMPARE(special.rows.first().id, result.reportId);
        QCOMPARE(special.rows.first().status, SpecialReportStatus::pending);
        // Not finished: no PDF link yet (the HTTP refusal reaches the caller).
        int notReady = 0;
        // The refusal has to arrive as an exception carrying its status. If the call returned
        // instead, notReady would stay 0 and the comparison with 409 would fail.
        try {
            apptest::waitForOrThrow(dossiers.getReportPdfUrl(result.reportId));
        } catch (const DioException& e) {
            notReady = e.statusCode();
        }
        QCOMPARE(notReady, 409);
        // A dossier stays pending until this test route finishes it, so the refused link above and
        // the granted one below are both reached without waiting on a timer.
        QCOMPARE(
            s.service
                ->request(MicroserviceHost::api, "POST", "/__test/dossier/finish", {{"reportId", Json::sstr(result.reportId)}})
                .status,
            200);
        const auto dossier = apptest::waitForOrThrow(dossiers.getReport(result.reportId));
        QCOMPARE(dossier["status"], "COMPLETED");
        QVERIFY(dossier.contains("totalMentions"));
        const auto url = apptest::waitForOrThrow(dossiers.getReportPdfUrl(result.reportId));
        // The optional is tested before it is dereferenced, so a missing link fails the check and
        // does not crash the run.
        QVERIFY(url && url->startsWith(QStringLiteral("http://")));
        // The link works without the bearer, and only as signed.
        QNetworkAccessManager net;
        // Uses a plain network manager and sets no headers, so the signature in the link is all
        // that can admit the request. The wait runs the event loop for up to ten seconds; a reply
        // with no HTTP status reads as 0, which matches none of the expected codes. The body is
        // read before the reply is handed to deleteLater.
        auto fetch = [&net](const QUrl& u) {
            QNetworkReply* reply = net.get(QNetworkRequest(u));
            QSignalSpy done(reply, &QNetworkReply::finished);
            done.wait(10000);
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            return std::make_pair(status, body);
        };
        const auto signedFetch = fetch(QUrl(*url));
        QCOMPARE(signedFetch.first, 200);
        QVERIFY(signedFetch.second.startsWith("%PDF"));
        QUrl tampered(*url);
        // QUrlQuery works on a copy, so the change takes effect only through setQuery. The old sig
        // is removed first because addQueryItem appends and would leave both values in the link;
        // the other parameters stay as they were signed.
        QUrlQuery q(tampered);
        q.removeQueryItem(QStringLiteral("sig"));
        q.addQueryItem(QStringLiteral("sig"), QStringLiteral("0000"));
        tampered.setQuery(q);
        QCOMPARE(fetch(tampered).first, 403);
        QUrl unsignedUrl(*url);
        // A null string drops the query altogether. The service tells the two cases apart: a wrong
        // signature is 403, while no signature and no bearer is 401.
        unsignedUrl.setQuery(QString());
        QCOMPARE(fetch(unsignedUrl).first, 401);
    }

    void selfDossierPeriods_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("status");
        for (const char* p : {"1d", "7d", "30d", "1y"})
            QTest::newRow(p) << QString::fromLatin1(p) << 200;
        // Shaped like the accepted periods but not among them, which shows that the service checks
        // against a fixed set and not for a number followed by a unit.
        QTest::newRow("2d") << "2d" << 400;
        QTest::newRow("empty") << "" << 400;
    }
    void selfDossierPeriods()
    {
        QFETCH(QString, period);
        QFETCH(int, status);
        MentionsDossierService dossiers;
        // Starts at 200 because a successful call returns a result without a status; only a
        // DioException replaces it.
        int got = 200;
        try {
            apptest::waitForOrThrow(dossiers.requestSelfDossier(period));
        } catch (const DioException& e) {
            got = e.statusCode();
        }
        QCOMPARE(got, status);
    }

    void adHocDossier()
    {
        MentionsDossierService dossiers;
        DossierRequest request;
        request.subjectName = QStringLiteral("Guntur Traders Union");
        request.recipientEmail = QStringLiteral("desk@example.org");
        request.linkedinHandle = QStringLiteral("guntur-traders");
        // Set but empty, which is different from never set. The body expected below has no twitter
        // key, so an empty handle must be dropped and not sent as an empty string.
        request.twitterHandle = QString();
        request.languages = {QStringLiteral("te"), QStringLiteral("en")};
        request.period = QStringLiteral("30d");
        // Only an administrator may ask.
        int refused = 0;
        try {
            apptest::waitForOrThrow(dossiers.requestDossier(request));
        } catch (const DioException& e) {
            refused = e.statusCode();
        }
        QCOMPARE(refused, 403);
        // Read while the refused request is still the last one sent. The dump is compared as text,
        // so the order of the keys counts as well as their values, and the unset aliases and
        // regions must leave no key behind.
        const auto body = s.service->lastBody("/dossier/mentions");
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"subjectName":"Guntur Traders Union","recipientEmail":"desk@example.org",)"
                                R"("socialHandles":{"linkedin":"guntur-traders"},"languages":["te","en"],"period":"30d"})"));
        QCOMPARE(s.service
                     ->request(MicroserviceHost::api, "POST", "/__test/dossier/role",
                               {{"userId", "usr-mendara-owner"}, {"brand", "mendara"}, {"role", "admin"}})
                     .status,
                 200);
        // The very same request now goes through, so the role granted just above is the only thing
        // that changed between the 403 and the success.
        apptest::waitForOrThrow(dossiers.requestDossier(request));
        ReportsService reports;
        const auto special = apptest::waitForOrThrow(reports.listSpecial(QStringLiteral("mentions_dossier")));
        QCOMPARE(special.rows.first().title, QStringLiteral("Mentions of Guntur Traders Union"));
        // What the form refuses, the service refuses too.
        request.recipientEmail = QStringLiteral("not an address");
        int invalid = 0;
        try {
            apptest::waitForOrThrow(dossiers.requestDossier(request));
        } catch (const DioException& e) {
            invalid = e.statusCode();
        }
        QCOMPARE(invalid, 400);
    }

    // The dossier request's limits count characters, not bytes (a Devanagari letter is three),
    // and a refusal names the field and its rule.
    void dossierLimitsCountCharacters_data()
    {
        QTest::addColumn<QByteArray>("patch");  // fields over a valid request, as JSON
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Builds an object with one key and passes it on as text, so each row names only the field
        // it changes and the test lays that over a valid request.
        const auto with = [](const char* key, const ordered_json& value) {
            return QByteArray::fromStdString(ordered_json{{key, value}}.dump());
        };
        // The name comes to 200 characters but 600 bytes, so a limit of 200 counted in bytes would
        // refuse the rows that expect success.
        std::string name;  // 200 letters of 3 bytes each
        for (int i = 0; i < 200; ++i)
            name += "\xE0\xA4\xA8";
        const ordered_json fifty = ordered_json(std::vector<std::string>(50, name));
        // The entries are short on purpose: only the number of aliases is over its limit, so the
        // message has to be the one about the count and not the one about length.
        const ordered_json fiftyOne = ordered_json(std::vector<std::string>(51, "Ada"));
        QTest::newRow("200 Devanagari letters") << with("subjectName", name) << 200 << QString();
        // One ASCII letter more makes 201 characters in 601 bytes, the smallest step over the
        // limit.
        QTest::newRow("201 letters") << with("subjectName", name + "a") << 400
                                     << QStringLiteral("subjectName must be 1–200 characters");
        QTest::newRow("no subject") << with("subjectName", "") << 400 << QStringLiteral("subjectName is required");
        // Three spaces are within 1 to 200 characters, yet the answer is that the subject is
        // required: blank text counts as missing, as the empty string does in the row above.
        QTest::newRow("a subject of spaces") << with("subjectName", "   ") << 400 << QStringLiteral("subjectName is required");
        QTest::newRow("50 aliases of 200 letters") << with("aliases", fifty) << 200 << QString();
        QTest::newRow("51 aliases") << with("aliases", fiftyOne) << 400 << QStringLiteral("aliases must hold at most 50 entries");
        QTest::newRow("an alias of 201 letters") << with("aliases", ordered_json::array({name + "a"})) << 400
                                                 << QStringLiteral("each entry of aliases must be 1–200 characters");
        QTest::newRow("a handle of 201 letters") << with("socialHandles", ordered_json{{"twitter", name + "a"}}) << 400
                                                 << QStringLiteral("socialHandles.twitter must be 1–200 characters");
        // 309 letters and the 12 characters of @example.org make 321, one more than allowed, in an
        // address that is otherwise well formed.
        QTest::newRow("a recipient of 321 characters") << with("recipientEmail", std::string(309, 'a') + "@example.org") << 400
                                                       << QStringLiteral("recipientEmail must be 1–320 characters");
    }
    void dossierLimitsCountCharacters()
    {
        QFETCH(QByteArray, patch);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The administrator role is given in every row, since without it the answer would be 403
        // before any limit could show.
        s.service->request(MicroserviceHost::api, "POST", "/__test/dossier/role",
                           {{"userId", "usr-mendara-owner"}, {"brand", "mendara"}, {"role", "admin"}});
        ordered_json body{{"subjectName", "Ada Brennan"}, {"recipientEmail", "desk@example.org"}};
        const ordered_json fields = ordered_json::parse(patch.toStdString());
        // A key already in the body is overwritten and a new one is added, so a row for aliases
        // keeps the valid subject and recipient and can fail only on its own field.
        for (const auto& [key, value] : fields.items())
            body[key] = value;
        // Sent straight to the service and not through DossierRequest, so the body holds exactly
        // what the row describes and the refusal's message can be read from the reply.
        const auto reply = s.service->request(MicroserviceHost::api, "POST", "/dossier/mentions", body,
                                              {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(reply.status, status);
        if (!message.isEmpty())
            QCOMPARE(QString::fromStdString(reply.json.value("message", std::string())), message);
    }

    void dossierIdIsOneSegment()
    {
        MentionsDossierService dossiers;
        // Whether these ids exist does not matter here, so exceptions are swallowed; what is
        // checked is the two request lines the calls leave behind.
        try {
            apptest::waitForOrThrow(dossiers.getReport(QStringLiteral("a/b")));
        } catch (const std::exception&) {
        }
        try {
            apptest::waitForOrThrow(dossiers.getReportPdfUrl(QStringLiteral("a b")));
        } catch (const std::exception&) {
        }
        // The slash and the space inside the ids are encoded, while the slash before pdf stays
        // literal because it belongs to the route and not to the id.
        QCOMPARE(s.service->requestLines("/dossier"),
                 QStringList({"GET /dossier/mentions/reports/a%2Fb", "GET /dossier/mentions/reports/a%20b/pdf"}));
    }

    // ----- the readers of odd answers ---------------------------------------------------------------

    void selfDossierAnswers_data()
    {
        QTest::addColumn<QString>("body");
        // Decides which way the reader must end: with a result, or with a DossierRefusal. In the
        // failing rows only the message is compared, so their dispatched and reportId values are
        // fillers.
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("dispatched");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reportId");
        QTest::newRow("success, nothing else") << R"({"status":"success"})" << false << false << "I'm on it."
                                               << "";
        // The two fields are read with different strictness. The text "true" is not a JSON boolean
        // and gives false, while the number 7 is accepted as an id and becomes the text 7.
        QTest::newRow("dispatched as text") << R"({"status":"success","data":{"dispatched":"true","reportId":7}})" << false
                                            << false << "I'm on it."
                                            << "7";
        QTest::newRow("message from the top, not data")
            << R"({"status":"success","message":"Top","data":{"dispatched":true,"message":"Inner"}})" << false << true << "Top"
            << "";
        QTest::newRow("not an object") << R"("ok")" << true << false << MentionsDossierService::selfFallback << "";
        // The status is matched with its exact case, so Success is not success. The refusal still
        // carries the service's own message; the fallback text is used when there is none.
        QTest::newRow("capital S is a refusal") << R"({"status":"Success","message":"Busy"})" << true << false << "Busy"
                                                << "";
        QTest::newRow("refusal without message")
            << R"({"status":"error"})" << true << false << MentionsDossierService::selfFallback << "";
    }
    void selfDossierAnswers()
    {
        QFETCH(QString, body);
        QFETCH(bool, fails);
        QFETCH(QString, message);
        try {
            const auto r = MentionsDossierService::selfDossierFrom(dossierJson(body.toUtf8().constData()));
            // Reached only when the reader returned, so a row that should have been refused fails
            // here; the catch below makes the opposite check.
            QVERIFY(!fails);
            QTEST(r.dispatched, "dispatched");
            QCOMPARE(r.message, message);
            QTEST(r.reportId, "reportId");
        } catch (const DossierRefusal& e) {
            QVERIFY(fails);
            QCOMPARE(e.message(), message);
            // The two accessors differ: message() gives the bare text, while what() puts
            // "Exception: " in front of it.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Exception: ") + message);
        }
    }

    void otherAnswers()
    {
        // The ad-hoc request: an empty body or a list counts as accepted; another word refuses.
        MentionsDossierService::checkDossierAccepted(ordered_json());
        MentionsDossierService::checkDossierAccepted(dossierJson("[1]"));
        MentionsDossierService::checkDossierAccepted(dossierJson(R"({"status":"success"})"));
        // QFAIL returns from the test when no exception comes. The answer has a status but no
        // message, so the refusal must bring its own default text, which is not the one used for a
        // self dossier.
        try {
            MentionsDossierService::checkDossierAccepted(dossierJson(R"({"status":"queued"})"));
            QFAIL("accepted a refusal");
        } catch (const DossierRefusal& e) {
            QCOMPARE(e.message(), QStringLiteral("Unknown error"));
        }
        // A dossier whose data is a list fails; a PDF link that is a number is none.
        const ordered_json listData = dossierJson(R"({"status":"success","data":[1]})");
        QVERIFY_THROWS_EXCEPTION(DossierRefusal, MentionsDossierService::reportFrom(listData));
        ordered_json numberUrl = {{"status", "success"}, {"data", {{"signedUrl", 5}}}};
        // The link is well formed but the status is an error, so the reader must look at the
        // status first. It answers with an empty optional, where reportFrom throws on an answer it
        // cannot use.
        ordered_json refusedUrl = {{"status", "error"},
                                   {"data",
                                    {{"signedUrl", "http:"
                                                   "//x"}}}};
        ordered_json goodUrl = {{"status", "success"},
                                {"data",
                                 {{"signedUrl", "http:"
                                                "//x"}}}};
        QCOMPARE(MentionsDossierService::pdfUrlFrom(numberUrl), std::nullopt);
        QCOMPARE(MentionsDossierService::pdfUrlFrom(refusedUrl), std::nullopt);
        QCOMPARE(MentionsDossierService::pdfUrlFrom(goodUrl), std::optional<QString>(QStringLiteral("http:"
                                                                                                    "//x")));
        // Only what has something to say goes in the body.
        DossierRequest bare;
        bare.subjectName = QStringLiteral("S");
        bare.recipientEmail = QStringLiteral("a@b.c");
        bare.twitterHandle = QString();
        bare.period = QStringLiteral("7d");
        // The empty twitter handle is the only handle set, so the whole socialHandles object must
        // be left out and not sent empty. Aliases, languages and regions are absent for the same
        // reason.
        QCOMPARE(QString::fromStdString(bare.toJson().dump()),
                 QStringLiteral(R"({"subjectName":"S","recipientEmail":"a@b.c","period":"7d"})"));
        bare.aliases = {QStringLiteral("A")};
        bare.twitterHandle = QStringLiteral("t");
        bare.linkedinHandle = QStringLiteral("l");
        bare.regions = {QStringLiteral("R")};
        // The order of the keys comes from toJson and not from the order of assignment: period was
        // set before the aliases, handles and regions, yet it is written last.
        QCOMPARE(
            QString::fromStdString(bare.toJson().dump()),
            QStringLiteral(
                R"({"subjectName":"S","recipientEmail":"a@b.c","aliases":["A"],"socialHandles":{"twitter":"t","linkedin":"l"},)"
                R"("regions":["R"],"period":"7d"})"));
    }
};

APP_TEST_CLASS(ReportsServicesTest)
#include "test_reports_services.moc"
