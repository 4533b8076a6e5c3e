// The subjects repository, the input-stream repository and the competitor service against the
// local service: what they send (ids as one encoded segment, the streams' query, the bodies),
// what they make of its answers and failures, and the service's own checks (another account's
// records, validation, the team flags).
#include "pages/subjects/operates_add_dialog_model.h"
#include "repositories/input_stream_repository.h"
#include "repositories/subject_repository.h"
#include "services/competitor_service.h"
#include "services/entity_changes.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "view_models/scope_context_view_model.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

class WatchingServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;

    QStringList targets(const QString& prefix, const QString& method = {})
    {
        QStringList out;
        for (const auto& e : s.service->journal()) {
            const QString path = QString::fromStdString(e["path"].get<std::string>());
            if (path.startsWith(prefix) && (method.isEmpty() || QString::fromStdString(e["method"].get<std::string>()) == method))
                out << QString::fromStdString(e["method"].get<std::string>()) + " " +
                           QString::fromStdString(e["target"].get<std::string>());
        }
        return out;
    }
    ordered_json lastBody(const QString& prefix)
    {
        ordered_json body;
        for (const auto& e : s.service->journal())
            if (QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix) && e.contains("body"))
                body = e["body"];
        return body;
    }
    // A delegated call for the owner by a member of the owner's team.
    LocalServiceFixture::Reply asMember(const QByteArray& member, const QByteArray& method, const QString& path,
                                        const ordered_json& body = nullptr)
    {
        const QString token = s.service->issueToken(QString::fromLatin1(member), QStringLiteral("mendara"));
        return s.service->request(MicroserviceHost::api, method, path, body,
                                  {{"Authorization", "Bearer " + token.toUtf8()},
                                   {"X-Brand", "mendara"},
                                   {"X-Quorvel-Effected-Id", "usr-mendara-owner"},
                                   {"X-Quorvel-Effector-Id", member}});
    }
    LocalServiceFixture::Reply asStaff(const QByteArray& method, const QString& path, const ordered_json& body = nullptr)
    {
        return asMember("usr-mendara-staff", method, path, body);
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    // "Pick a constituency": a search that fails says so with Try again, never "No matches yet"
    // (which sends the user to a custom constituency), nor the matches of the search before it;
    // Try again answered shows the matches.
    void aFailedConstituencySearchIsNoEmptyOne()
    {
        ScopeContextViewModel scope;
        OperatesAddDialogModel dialog;
        dialog.setScopeForTesting(&scope);
        s.service->script("api", "GET", "/catalog/constituencies", 500, {{"message", "down"}});
        dialog.setCountry(QStringLiteral("GB"));
        QTRY_VERIFY(!dialog.loading());
        QVERIFY(dialog.searchFailed());
        QCOMPARE(dialog.errorMessage(), OperatesAddDialogModel::searchFailedText);
        QVERIFY(dialog.results().isEmpty());
        dialog.search();
        QTRY_VERIFY(!dialog.loading());
        QVERIFY(!dialog.searchFailed());
        QCOMPARE(dialog.results().size(), 3);
        s.service->script("api", "GET", "/catalog/constituencies", 500, {{"message", "down"}});
        dialog.submitState(QStringLiteral("England"));
        QTRY_VERIFY(!dialog.loading());
        QVERIFY(dialog.searchFailed());
    }

    // Another search (another state, country or text) that fails shows none of the matches shown
    // before, which would read as its own; the same search asked again that fails keeps them.
    void aFailedSearchShowsNoFormerMatches_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("notice");
        QTest::newRow("another state") << "state" << 0 << false;
        QTest::newRow("another text") << "text" << 0 << false;
        QTest::newRow("the same search again") << "again" << 3 << true;
    }
    void aFailedSearchShowsNoFormerMatches()
    {
        QFETCH(QString, change);
        ScopeContextViewModel scope;
        OperatesAddDialogModel dialog;
        dialog.setScopeForTesting(&scope);
        dialog.setCountry(QStringLiteral("GB"));
        QTRY_VERIFY(!dialog.loading());
        QCOMPARE(dialog.results().size(), 3);
        s.service->script("api", "GET", "/catalog/constituencies", 500, {{"message", "down"}});
        if (change == QLatin1String("state")) {
            dialog.submitState(QStringLiteral("England"));
        } else if (change == QLatin1String("text")) {
            dialog.setQuery(QStringLiteral("ward"));
            dialog.search();  // the debounce's end
        } else {
            dialog.search();
        }
        QVERIFY(dialog.loading());
        QTRY_VERIFY(!dialog.loading());
        QVERIFY(dialog.searchFailed());
        QTEST(int(dialog.results().size()), "shown");
        QFETCH(bool, notice);
        QCOMPARE(dialog.errorMessage(), notice ? QString() : OperatesAddDialogModel::searchFailedText);
        QCOMPARE(dialog.refreshNotice(), notice ? AsyncViewModel::refreshFailedNotice : QString());
    }

    void subjectsListedAndStoppedWhereTheyCameFrom()
    {
        const auto list = apptest::waitForOrThrow(SubjectRepository::listSubjects());
        QVERIFY(list);
        QCOMPARE(list->source, SubjectRepository::Source::watched);
        QCOMPARE(list->items.size(), 11);  // the owner's own, of every category
        QCOMPARE(targets("/subjects"), QStringList{"GET /subjects?limit=100"});
        QVERIFY(targets("/user/operates-subjects").isEmpty());

        // A watched subject the service refuses to delete (405) is not deleted from the scopes.
        s.service->clearJournal();
        s.service->script("api", "DELETE", "/subjects/:id", 405, {{"message", "not here"}});
        QVERIFY(!apptest::waitForOrThrow(
            SubjectRepository::stopWatching(QStringLiteral("sub-owner-ward4"), SubjectRepository::Source::watched)));
        QVERIFY(targets("/user/operates-subjects").isEmpty());
        QCOMPARE(s.service->records("operated_subjects", "mendara", "usr-mendara-owner").size(), size_t(2));

        QVERIFY(apptest::waitForOrThrow(
            SubjectRepository::stopWatching(QStringLiteral("wsub-mendara-buses"), SubjectRepository::Source::watched)));
        QCOMPARE(s.service->records("watched_subjects", "mendara", "usr-mendara-owner").size(), size_t(10));
        // Another account's subject is not the owner's to stop; an id with a slash stays one segment.
        QVERIFY(!apptest::waitForOrThrow(
            SubjectRepository::stopWatching(QStringLiteral("wsub-quorvel-rent"), SubjectRepository::Source::watched)));
        QVERIFY(!apptest::waitForOrThrow(
            SubjectRepository::stopWatching(QStringLiteral("a/b c"), SubjectRepository::Source::watched)));
        QCOMPARE(targets("/subjects", "DELETE").last(), QStringLiteral("DELETE /subjects/a%2Fb%20c"));
    }

    void subjectsFallBackToTheScopes()
    {
        s.service->script("api", "GET", "/subjects", 404, {{"message", "no such route"}});
        const auto list = apptest::waitForOrThrow(SubjectRepository::listSubjects());
        QVERIFY(list);
        QCOMPARE(list->source, SubjectRepository::Source::operated);
        QCOMPARE(list->items.size(), 2);
        // Listed from the scopes: stopping one removes the scope, and only there.
        QVERIFY(apptest::waitForOrThrow(
            SubjectRepository::stopWatching(QStringLiteral("sub-owner-council"), SubjectRepository::Source::operated)));
        QCOMPARE(targets("", "DELETE"), QStringList{"DELETE /user/operates-subjects/sub-owner-council"});

        // Both reads failing is a failure, not an empty list.
        s.service->script("api", "GET", "/subjects", 404, {{"message", "no such route"}});
        s.service->script("api", "GET", "/user/operates-subjects", 500, {{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(SubjectRepository::listSubjects()));
        // A body without a list falls back too.
        s.service->script("api", "GET", "/subjects", 200, {{"data", ordered_json::object()}});
        const auto fallback = apptest::waitForOrThrow(SubjectRepository::listSubjects());
        QVERIFY(fallback && fallback->source == SubjectRepository::Source::operated);
    }

    // The watched list failing any other way is that list's failure: the subjects the account
    // runs are never listed in its place (stopping one would delete it).
    void subjectsFailingOtherwiseDoNotFallBack_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})");
        QTest::newRow("unavailable") << 503 << QByteArray(R"({"message":"busy"})");
        QTest::newRow("refused") << 403 << QByteArray(R"({"message":"Forbidden"})");
        QTest::newRow("a malformed subject") << 200 << QByteArray(R"({"data":[{"id":"x","name":7}]})");
    }
    void subjectsFailingOtherwiseDoNotFallBack()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        s.service->clearJournal();
        s.service->script("api", "GET", "/subjects", status, ordered_json::parse(body.toStdString()));
        QVERIFY_THROWS_EXCEPTION(std::exception, apptest::waitForOrThrow(SubjectRepository::listSubjects()));
        QVERIFY(targets("/user/operates-subjects").isEmpty());
    }

    void stoppingNeedsTheSubjectsFlagInATeam()
    {
        QCOMPARE(asStaff("GET", "/subjects").status, 200);
        QCOMPARE(asStaff("DELETE", "/subjects/wsub-mendara-buses").status, 403);
    }

    void streamsListedByPageAndProvider()
    {
        const auto all = apptest::waitForOrThrow(InputStreamRepository::listStreams({}));
        QCOMPARE(all.total, 12);  // the owner's active and paused ones (not failing or stopped)
        const auto youtube = apptest::waitForOrThrow(InputStreamRepository::listStreams(QStringLiteral("youtube")));
        QCOMPARE(youtube.items.size(), 1);
        QCOMPARE(youtube.items[0].cadenceMinutes.value_or(0), 2880);
        QCOMPARE(targets("/bios/input-streams").last(),
                 QStringLiteral("GET /bios/input-streams?status=ACTIVE%2CPAUSED&limit=100&offset=0&provider=youtube"));
        // The comma sent raw selects the same.
        const auto raw = s.service->request(MicroserviceHost::api, "GET",
                                            "/bios/input-streams?status=ACTIVE,PAUSED&limit=5&offset=10", nullptr,
                                            {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(raw.status, 200);
        QCOMPARE(raw.json["data"]["total"].get<int>(), 12);
        QCOMPARE(raw.json["data"]["items"].size(), size_t(2));
        s.service->script("api", "GET", "/bios/input-streams", 500, {{"message", "down"}});
        QVERIFY_THROWS_EXCEPTION(std::exception, apptest::waitForOrThrow(InputStreamRepository::listStreams({})));
    }

    void streamsPatchedAndAnnounced()
    {
        QSignalSpy announced(&EntityChanges::instance(), &EntityChanges::changed);
        QVERIFY(apptest::waitForOrThrow(InputStreamRepository::pauseStream(QStringLiteral("ins-mendara-1"))));
        QCOMPARE(lastBody("/bios/input-streams/"), ordered_json::parse(R"({"status":"PAUSED"})"));
        QVERIFY(apptest::waitForOrThrow(InputStreamRepository::archiveStream(QStringLiteral("ins-mendara-1"))));
        QVERIFY(apptest::waitForOrThrow(InputStreamRepository::patchStream(QStringLiteral("ins-mendara-3"), std::nullopt, 360)));
        QCOMPARE(lastBody("/bios/input-streams/"), ordered_json::parse(R"({"cadenceMinutes":360})"));
        QCOMPARE(s.service->records("input_streams", "mendara", "usr-mendara-owner")[2]["cadenceMinutes"].get<int>(), 360);
        QCOMPARE(announced.count(), 3);
        QCOMPARE(announced.last().at(0).toString(), EntityKind::sourceAdapter);

        // Any 2xx is success; nothing to change sends nothing.
        s.service->script("api", "PATCH", "/bios/input-streams/:id", 204, nullptr);
        QVERIFY(apptest::waitForOrThrow(InputStreamRepository::resumeStream(QStringLiteral("ins-mendara-2"))));
        s.service->clearJournal();
        QVERIFY(apptest::waitForOrThrow(InputStreamRepository::patchStream(QStringLiteral("ins-mendara-2"), std::nullopt)));
        QVERIFY(targets("/bios/input-streams").isEmpty());
        // Another account's stream, and an id with a slash, are not found.
        QVERIFY(!apptest::waitForOrThrow(InputStreamRepository::pauseStream(QStringLiteral("ins-quorvel-1"))));
        QVERIFY(!apptest::waitForOrThrow(InputStreamRepository::pauseStream(QStringLiteral("x/y"))));
        QCOMPARE(targets("/bios/input-streams").last(), QStringLiteral("PATCH /bios/input-streams/x%2Fy"));
    }

    void streamPatchValidated_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("archive") << R"({"status":"ARCHIVED"})" << 200;
        QTest::newRow("cadence") << R"({"cadenceMinutes":90})" << 200;
        QTest::newRow("zero cadence") << R"({"cadenceMinutes":0})" << 400;
        QTest::newRow("text cadence") << R"({"cadenceMinutes":"15"})" << 400;
        QTest::newRow("unknown status") << R"({"status":"DELETED"})" << 400;
        QTest::newRow("nothing") << R"({})" << 400;
    }
    void streamPatchValidated()
    {
        QFETCH(QString, body);
        QFETCH(int, status);
        const auto r = s.service->request(MicroserviceHost::api, "PATCH", "/bios/input-streams/ins-mendara-2",
                                          ordered_json::parse(body.toStdString()),
                                          {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(r.status, status);
    }

    void competitorsReadAddedAndRemoved()
    {
        const auto persons = apptest::waitForOrThrow(CompetitorService::listPersons());
        QVERIFY(persons);
        QCOMPARE(persons->size(), 3);
        const auto rows = apptest::waitForOrThrow(CompetitorService::getCompetitors());
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].name, QStringLiteral("Ada Brennan"));

        const auto detail = apptest::waitForOrThrow(
            CompetitorService::getCompetitorDetail(QStringLiteral("cmp-mendara-brennan")));
        QVERIFY(detail);
        QCOMPARE(detail->activity.size(), 3);
        QCOMPARE(detail->person.platforms(), (QStringList{"TWITTER", "LINKEDIN"}));
        QVERIFY(!apptest::waitForOrThrow(CompetitorService::getCompetitorDetail(QStringLiteral("cmp-quorvel-harbour"))));
        QVERIFY(!apptest::waitForOrThrow(CompetitorService::getCompetitorDetail(QStringLiteral("a/b"))));
        QCOMPARE(targets("/competitors/person").last(), QStringLiteral("GET /competitors/person/a%2Fb"));

        // Added under a label: the channels join one person; an empty label is not sent.
        QVERIFY(apptest::waitForOrThrow(CompetitorService::addCompetitor("TWITTER", "newrival", QStringLiteral("New rival"))));
        QVERIFY(apptest::waitForOrThrow(CompetitorService::addCompetitor("YOUTUBE", "newrivaltv", QStringLiteral("new rival"))));
        QVERIFY(apptest::waitForOrThrow(CompetitorService::addCompetitor("LINKEDIN", "@in/solo", QString())));
        QCOMPARE(lastBody("/competitors"), ordered_json::parse(R"({"platform":"LINKEDIN","handle":"@in/solo"})"));
        const auto after = apptest::waitForOrThrow(CompetitorService::getCompetitorPersons());
        QCOMPARE(after.size(), 5);
        QCOMPARE(after[3].accounts.size(), 2);
        // The service checks the platform and the handle.
        QVERIFY(!apptest::waitForOrThrow(CompetitorService::addCompetitor("MYSPACE", "x")));
        QVERIFY(!apptest::waitForOrThrow(CompetitorService::addCompetitor("TWITTER", "   ")));

        QVERIFY(apptest::waitForOrThrow(CompetitorService::removeCompetitor(QStringLiteral("cac-okafor-li"))));
        QVERIFY(
            !apptest::waitForOrThrow(CompetitorService::removeCompetitor(QStringLiteral("cac-harbour-x"))));  // another account's
        QCOMPARE(apptest::waitForOrThrow(CompetitorService::getCompetitorPersons()).size(),
                 4);  // its last account: the person went

        // A failed list is told apart from an empty one; the flat rows stay a plain empty list.
        s.service->script("api", "GET", "/competitors", 500, {{"message", "down"}}, 2);
        QVERIFY(!apptest::waitForOrThrow(CompetitorService::listPersons()));
        QVERIFY(apptest::waitForOrThrow(CompetitorService::getCompetitors()).isEmpty());
        s.service->script("api", "DELETE", "/competitors/:id", 200, {{"status", "error"}});
        QVERIFY(!apptest::waitForOrThrow(CompetitorService::removeCompetitor(QStringLiteral("cac-brennan-x"))));
    }

    void competitorsNeedTheSocialFlagInATeam()
    {
        QCOMPARE(asStaff("GET", "/competitors").status, 403);
        QCOMPARE(asStaff("POST", "/competitors", {{"platform", "TWITTER"}, {"handle", "x"}}).status, 403);
        // The flag the menu entry names reads them; changing them takes "Manage competitors".
        s.service->insertRecord("team_memberships",
                                {{"id", "tm-social"},
                                 {"leaderId", "usr-mendara-owner"},
                                 {"memberUserId", "usr-mendara-social"},
                                 {"status", "ACTIVE"},
                                 {"permissions", {{"social_media_view", true}}}},
                                "mendara");
        QCOMPARE(asMember("usr-mendara-social", "GET", "/competitors").status, 200);
        QCOMPARE(asMember("usr-mendara-social", "DELETE", "/competitors/cac-okafor-li").status, 403);
        s.service->insertRecord("team_memberships",
                                {{"id", "tm-competitors"},
                                 {"leaderId", "usr-mendara-owner"},
                                 {"memberUserId", "usr-mendara-rivals"},
                                 {"status", "ACTIVE"},
                                 {"permissions", {{"social_media_view", true}, {"competitors_management", true}}}},
                                "mendara");
        QCOMPARE(asMember("usr-mendara-rivals", "DELETE", "/competitors/cac-okafor-li").status, 200);
    }
};

APP_TEST_CLASS(WatchingServicesTest)

#include "test_watching_services.moc"
