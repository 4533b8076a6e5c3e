// What a team member reaches in the local service while acting for its leader, and what any caller
// reads of records another domain owns: a path spelled another way is the same path under the same
// check, and a record shown inside another shows only what the caller may read directly.
#include "local_service_fixture.h"
#include "test_main.h"

#include <QTcpSocket>

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

namespace {
const char* const kOwner = "usr-mendara-owner";

// The owner leaves staff only these flags of the ones the seed gave it.
void grantStaffOnlyOn(LocalServiceFixture& service, const QStringList& flags)
{
    ordered_json permissions = ordered_json::object();
    for (const auto& m : service.records("team_memberships", "mendara"))
        if (m["id"] == "tm-staff-owner")
            for (const auto& [flag, on] : m["permissions"].items())
                permissions[flag] = false;
    for (const auto& flag : flags)
        permissions[flag.toStdString()] = true;
    const auto r = service.request(
        MicroserviceHost::api, "PATCH", "/teams/members/usr-mendara-staff/permissions",
        ordered_json{{"permissions", permissions}},
        {{"Authorization", "Bearer " + service.issueToken(kOwner, "mendara").toUtf8()}, {"X-Brand", "mendara"}});
    QCOMPARE(r.status, 200);
}

// One request sent byte for byte as written, its path untouched by any URL library; the status.
int statusOfRaw(int port, const QByteArray& method, const QByteArray& target, const QList<Header>& headers,
                const QByteArray& body)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!socket.waitForConnected(5000))
        return 0;
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    if (!body.isEmpty())
        request += "Content-Type: application/json\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket.write(request);
    QByteArray answer;
    while (!answer.contains("\r\n") && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

// Ways to write a path that name it all the same, and one that names another path.
struct Spelling {
    const char* name;
    QByteArray (*spell)(const QByteArray& path);
    int status;  // what a member without the route's flag is answered
};
const Spelling kSpellings[] = {
    {"as it is", [](const QByteArray& p) { return p; }, 403},
    {"doubled slash", [](const QByteArray& p) { return "/" + p; }, 403},
    {"tripled slash", [](const QByteArray& p) { return "//" + p; }, 403},
    {"doubled slash inside",
     [](const QByteArray& p) { return p.indexOf('/', 1) < 0 ? p + "//" : QByteArray(p).insert(p.indexOf('/', 1), '/'); }, 403},
    {"dot segment", [](const QByteArray& p) { return "/." + p; }, 403},
    {"trailing slash", [](const QByteArray& p) { return p + "/"; }, 403},
    {"dot-dot segment", [](const QByteArray& p) { return "/elsewhere/.." + p; }, 403},
    {"encoded dots", [](const QByteArray& p) { return "/%2e%2E/%2E" + p; }, 403},
    // An encoded slash is data inside its segment ("/contacts" as one segment): no route has it.
    {"encoded slash", [](const QByteArray& p) { return "/%2F" + p.mid(1); }, 404},
};

struct GuardedRoute {
    MicroserviceHost host;
    const char* method;
    const char* path;
    const char* body;
    const char* query = "";  // after the path however it is spelled
};
// One or more routes of every domain whose delegated calls need a permission flag.
const GuardedRoute kGuardedRoutes[] = {
    {MicroserviceHost::api, "GET", "/tasks", ""},
    {MicroserviceHost::api, "POST", "/tasks", R"({"title":"Taken over"})"},
    {MicroserviceHost::api, "PUT", "/tasks/task-m-10", R"({"assignedTo":"usr-mendara-supporter"})"},
    {MicroserviceHost::api, "GET", "/projects", ""},
    {MicroserviceHost::api, "GET", "/projects/prj-library/members", ""},
    {MicroserviceHost::api, "PATCH", "/projects/prj-library", R"({"status":"done"})"},
    {MicroserviceHost::api, "PUT", "/projects/prj-library", R"({"status":"done"})"},
    {MicroserviceHost::api, "GET", "/teams/members", ""},
    {MicroserviceHost::api, "PATCH", "/teams/members/usr-mendara-supporter/permissions",
     R"({"permissions":{"team_management":true,"contacts_management":true}})"},
    {MicroserviceHost::api, "DELETE", "/teams/members/usr-mendara-staff", ""},
    {MicroserviceHost::api, "GET", "/events", ""},
    {MicroserviceHost::api, "POST", "/events", R"({"title":"Taken over","date":"2026-12-20"})"},
    {MicroserviceHost::api, "GET", "/notes/note-1", ""},
    {MicroserviceHost::api, "GET", "/contacts/mine", ""},
    {MicroserviceHost::api, "GET", "/contacts/contact-m-g-003", ""},
    {MicroserviceHost::api, "POST", "/contacts", R"({"name":"Taken over"})"},
    {MicroserviceHost::api, "PUT", "/contacts/contact-m-g-001", R"({"name":"Taken over"})"},
    {MicroserviceHost::api, "DELETE", "/contacts/contact-m-g-001", ""},
    {MicroserviceHost::api, "GET", "/contact-lists/mine", ""},
    {MicroserviceHost::api, "GET", "/contact-lists/list-m-01/members", ""},
    {MicroserviceHost::api, "POST", "/contact-lists", R"({"name":"Taken over"})"},
    {MicroserviceHost::api, "PUT", "/routines/rtn-mendara-1", R"({"status":"PAUSED"})"},
    {MicroserviceHost::api, "DELETE", "/routines/rtn-mendara-2", ""},
    {MicroserviceHost::api, "GET", "/goals", ""},
    {MicroserviceHost::api, "PATCH", "/goals/goal-m-1", R"({"status":"abandoned"})"},
    {MicroserviceHost::api, "GET", "/strategies", ""},
    {MicroserviceHost::api, "POST", "/strategies/strat-m-1/pause", ""},
    {MicroserviceHost::api, "GET", "/decisions", ""},
    {MicroserviceHost::api, "GET", "/documents/available", ""},
    {MicroserviceHost::api, "POST", "/user/operates-subjects", R"({"name":"Taken over"})"},
    {MicroserviceHost::api, "GET", "/dashboard/widget-observations", "", "?subjectId=sub-leader2-bakery&templateName=prospects"},
    {MicroserviceHost::ai, "POST", "/conversation/respond", R"({"history":[],"command":"hello"})"},
};
}  // namespace

// The permission check reads the route that answers, so every spelling of a guarded path is
// refused to a team member that lacks the route's flag, and no spelling reaches another route.
class LocalServicePathSpellingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    QByteArray memberToken, staffToken, ownerToken;

    QList<Header> actingForOwner(const QByteArray& token) const
    {
        return {{"Authorization", "Bearer " + token}, {"X-Brand", "mendara"}, {"X-Quorvel-Effected-Id", kOwner}};
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        // A member of the owner's team that holds no permission flag at all.
        service->insertRecord("team_memberships",
                              ordered_json{{"id", "tm-flagless"},
                                           {"leaderId", kOwner},
                                           {"memberUserId", "usr-mendara-supporter"},
                                           {"role", "MEMBER"},
                                           {"status", "ACTIVE"},
                                           {"permissions", ordered_json::object()}},
                              "mendara");
        memberToken = service->issueToken("usr-mendara-supporter", "mendara").toUtf8();
        staffToken = service->issueToken("usr-mendara-staff", "mendara").toUtf8();
        ownerToken = service->issueToken(kOwner, "mendara").toUtf8();
        QVERIFY(!memberToken.isEmpty() && !staffToken.isEmpty() && !ownerToken.isEmpty());
    }
    void cleanupTestCase() { service.reset(); }

    void everySpellingOfAGuardedRouteIsRefused_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        for (const auto& route : kGuardedRoutes)
            for (const auto& spelling : kSpellings)
                QTest::addRow("%s %s%s, %s", route.method, route.path, route.query, spelling.name)
                    << int(route.host) << QByteArray(route.method) << spelling.spell(route.path) + route.query
                    << QByteArray(route.body) << spelling.status;
    }
    void everySpellingOfAGuardedRouteIsRefused()
    {
        QFETCH(int, host);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QCOMPARE(statusOfRaw(service->port(MicroserviceHost(host)), method, target, actingForOwner(memberToken), body), status);
    }

    // What the member tried above left everything as it was: no flag granted, nothing written.
    void nothingWasGranted()
    {
        for (const auto& m : service->records("team_memberships", "mendara"))
            if (m["id"] == "tm-flagless")
                QCOMPARE(m["permissions"], ordered_json::object());
        for (const char* collection : {"contacts", "contact_lists", "tasks", "events", "operated_subjects"})
            for (const auto& r : service->records(collection, "mendara", kOwner))
                QVERIFY2(r.value("name", std::string()) != "Taken over" && r.value("title", std::string()) != "Taken over",
                         r.dump().c_str());
    }

    // A member with team_view but not team_management cannot grant itself more through any
    // spelling, and its writes elsewhere stay refused afterwards.
    void aMemberCannotGrantItselfMore()
    {
        const QByteArray grant = R"({"permissions":{"team_management":true,"contacts_management":true}})";
        for (const auto& spelling : kSpellings) {
            const QByteArray target = spelling.spell("/teams/members/usr-mendara-staff/permissions");
            QCOMPARE(statusOfRaw(service->apiPort(), "PATCH", target, actingForOwner(staffToken), grant), spelling.status);
        }
        QCOMPARE(statusOfRaw(service->apiPort(), "POST", "/contacts", actingForOwner(staffToken), R"({"name":"Staff's"})"), 403);
        QCOMPARE(statusOfRaw(service->apiPort(), "POST", "//contacts", actingForOwner(staffToken), R"({"name":"Staff's"})"), 403);
    }

    // The same path however spelled: the owner's own reads all reach their route.
    void everySpellingReachesTheSameRoute()
    {
        const QList<Header> own{{"Authorization", "Bearer " + ownerToken}, {"X-Brand", "mendara"}};
        for (const char* path : {"/contacts/mine", "/teams/members", "/tasks/task-m-10", "/projects/prj-library/members"})
            for (const auto& spelling : kSpellings)
                QCOMPARE(statusOfRaw(service->apiPort(), "GET", spelling.spell(path), own, {}),
                         spelling.status == 403 ? 200 : 404);
    }
};

// A record shown inside another (a list's members, a contact's lists, a project's linked items, a
// team's members, a plan's enrolments, a strategy's goals) shows only what the caller may read
// directly: its own records and the brand's public ones, and nothing of a domain a member acting
// for a leader has no flag to read there.
class LocalServiceEmbeddedRecordsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

    // A request's headers signed in as `userId`, acting for the owner when asked.
    QList<Header> headersOf(const QString& userId, bool actingForOwner = false) const
    {
        QList<Header> h{{"Authorization", "Bearer " + service->issueToken(userId, "mendara").toUtf8()}, {"X-Brand", "mendara"}};
        if (actingForOwner)
            h.append(Header("X-Quorvel-Effected-Id", kOwner));
        return h;
    }
    LocalServiceFixture::Reply get(const QString& target, const QString& userId, bool actingForOwner = false)
    {
        return service->request(MicroserviceHost::api, "GET", target, nullptr, headersOf(userId, actingForOwner));
    }
    // Every item of a paged list, page by page.
    ordered_json allItems(const QString& path, const QString& userId, bool actingForOwner = false)
    {
        ordered_json out = ordered_json::array();
        for (int page = 1; page < 100; ++page) {
            const auto r = get(path + "?limit=100&page=" + QString::number(page), userId, actingForOwner);
            if (r.status != 200)
                return out;
            for (const auto& item : r.json["data"]["items"])
                out.push_back(item);
            if (!r.json["data"]["pagination"]["hasNext"].get<bool>())
                break;
        }
        return out;
    }
    void grantStaffOnly(const QStringList& flags) { grantStaffOnlyOn(*service, flags); }
    static bool isPublic(const ordered_json& record)
    {
        return QString::fromStdString(record.value("type", std::string())).compare("public", Qt::CaseInsensitive) == 0;
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void init() { service->reset(); }
    void cleanupTestCase() { service.reset(); }

    // The dashboard's two computed modules are made of tasks and events: a member acting for the
    // owner sees each only with the flag that reads them.
    void aDashboardShowsTasksAndEventsOnlyToTheirReaders_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<bool>("tasks");
        QTest::addColumn<bool>("calendar");
        QTest::newRow("neither flag") << QStringList{} << false << false;
        QTest::newRow("tasks only") << QStringList{"task_view"} << true << false;
        QTest::newRow("calendar only") << QStringList{"calendar_view"} << false << true;
        QTest::newRow("both") << QStringList{"task_view", "calendar_view"} << true << true;
    }
    void aDashboardShowsTasksAndEventsOnlyToTheirReaders()
    {
        QFETCH(QStringList, flags);
        QFETCH(bool, tasks);
        QFETCH(bool, calendar);
        grantStaffOnly(flags);
        const auto shown = [&](const QString& module) {
            const auto r = get("/dashboard/refresh/" + module, "usr-mendara-staff", true);
            return r.status == 200 && r.body.contains("module-update") && !r.body.contains("module-error");
        };
        QCOMPARE(shown("tasks"), tasks);
        QCOMPARE(shown("calendar"), calendar);
        // The owner always sees both.
        QVERIFY(get("/dashboard/refresh/tasks", kOwner).body.contains("module-update"));
    }

    // Every other module is the leader's stored tile, made of one area's records (the inbox's
    // drafted e-mails and captured memories, the reviews, the analytics, the competitors): a member
    // acting for the owner sees it, streamed or refreshed, only with the right to read that area's
    // list. A tile of no area is every member's; one the table does not know yet is the owner's.
    void aDashboardShowsAStoredTileOnlyToItsAreasReaders_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("shown");
        QTest::newRow("inbox, no deciding right") << QStringList{"ai_chat", "task_view"} << "inbox_queue" << false;
        QTest::newRow("inbox, a deciding right") << QStringList{"content_approval"} << "inbox_queue" << true;
        QTest::newRow("reviews, no reviews right") << QStringList{"ai_chat"} << "reviews_queue" << false;
        QTest::newRow("reviews, reviews viewer") << QStringList{"reviews_view"} << "reviews_queue" << true;
        QTest::newRow("analytics, no analytics right") << QStringList{"goals_view"} << "analytics" << false;
        QTest::newRow("analytics, analytics viewer") << QStringList{"analytics_access"} << "analytics" << true;
        QTest::newRow("competitors, no social right") << QStringList{"ai_chat"} << "competitors" << false;
        QTest::newRow("competitors, social viewer") << QStringList{"social_media_view"} << "competitors" << true;
        QTest::newRow("stories, no social right") << QStringList{"ai_chat"} << "news_watch" << false;
        QTest::newRow("strategies, no goals right") << QStringList{"ai_chat"} << "strategies" << false;
        QTest::newRow("strategies, goals viewer") << QStringList{"goals_view"} << "strategies" << true;
        QTest::newRow("engine activity, no decisions right") << QStringList{"ai_chat"} << "mandate_executions" << false;
        QTest::newRow("today, events without the brief") << QStringList{"calendar_view"} << "today_briefing" << false;
        QTest::newRow("today, events and the brief") << QStringList{"calendar_view", "digest_view"} << "today_briefing" << true;
        QTest::newRow("a tile of no area") << QStringList{} << "retail_footfall" << true;
        QTest::newRow("a tile of an unknown area") << QStringList{"ai_chat", "analytics_access"} << "unknown_tile" << false;
    }
    void aDashboardShowsAStoredTileOnlyToItsAreasReaders()
    {
        QFETCH(QStringList, flags);
        QFETCH(QString, module);
        QFETCH(bool, shown);
        for (const char* extra : {"retail_footfall", "unknown_tile"})
            QCOMPARE(service
                         ->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/dashboard/modules/") + extra,
                                   ordered_json{{"_brand", "mendara"},
                                                {"_owner", kOwner},
                                                {"data", ordered_json::parse(R"({"previewItems":[{"id":"i0","title":"Own"}]})")}})
                         .status,
                     201);
        grantStaffOnly(flags);
        const auto refreshed = [&](const char* userId, bool acting) {
            const auto r = get("/dashboard/refresh/" + module, userId, acting);
            return r.status == 200 && r.body.contains("module-update") && !r.body.contains("module-error");
        };
        const auto streamed = [&](const char* userId, bool acting) {
            const auto r = get("/dashboard/stream", userId, acting);
            return r.status == 200 && r.body.contains(("\"module\":\"" + module + "\"").toUtf8());
        };
        QVERIFY(refreshed(kOwner, false) && streamed(kOwner, false));
        QCOMPARE(refreshed("usr-mendara-staff", true), shown);
        QCOMPARE(streamed("usr-mendara-staff", true), shown);
    }

    // A widget's settings on the owner's dashboard are the owner's widget: a member acting for
    // the owner changes it (and the tile it shows) with the right to change the widget's area,
    // and is refused, naming that right, without it.
    void aMemberSetsUpTheLeadersWidgetWithItsAreasRight_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("permission");
        QTest::newRow("reviews viewer") << QStringList{"reviews_view"} << 403 << "reviews_manage";
        QTest::newRow("reviews manager") << QStringList{"reviews_view", "reviews_manage"} << 200 << "";
    }
    void aMemberSetsUpTheLeadersWidgetWithItsAreasRight()
    {
        QFETCH(QStringList, flags);
        QFETCH(int, status);
        QFETCH(QString, permission);
        grantStaffOnly(flags);
        const auto r = service->request(
            MicroserviceHost::api, "PATCH", "/dashboard/widget-instance/wi-mendara-reviews",
            ordered_json{{"synthesisFocus", "One-star reviews first"}, {"subjectId", "sub-owner-ward4"}},
            headersOf("usr-mendara-staff", true));
        QVERIFY2(r.status == status, r.body.constData());
        if (status == 403)
            QCOMPARE(QString::fromStdString(r.json.value("permission", std::string())), permission);
        const bool changed = status == 200;
        std::string focus;
        for (const auto& w : service->records("widget_instances", "mendara", kOwner))
            if (w["id"] == "wi-mendara-reviews")
                focus = w.value("synthesisFocus", std::string());
        QCOMPARE(focus == "One-star reviews first", changed);
        QCOMPARE(get("/dashboard/refresh/reviews_queue", kOwner).body.contains("One-star reviews first"), changed);
    }

    // Onboarding finished, skipped or started again by a member acting for the owner is the
    // owner's workspace's, the one whose walk it answered; the member's own account is untouched.
    void anOnboardingEndedByAMemberIsTheLeaders_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("onboarded");  // the owner's workspace afterwards (the reverse before)
        QTest::newRow("walk finished") << QByteArray("POST") << "/onboarding/complete" << QByteArray("{}") << true;
        QTest::newRow("walk skipped") << QByteArray("PUT") << "/onboarding/complete" << QByteArray(R"({"reason":"skip"})")
                                      << true;
        QTest::newRow("walk restarted") << QByteArray("POST") << "/onboarding/reset" << QByteArray("{}") << false;
    }
    void anOnboardingEndedByAMemberIsTheLeaders()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, onboarded);
        const auto userRecord = [&](const char* id) {
            for (const auto& u : service->records("users", "mendara"))
                if (u["id"] == id)
                    return u;
            return ordered_json();
        };
        // The owner's walk has nothing left to answer; its workspace starts the other way round.
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "POST", "/__test/onboarding/walk",
                               ordered_json{{"brand", "mendara"}, {"userId", kOwner}, {"substeps", ordered_json::array()}})
                     .status,
                 200);
        if (onboarded)
            QCOMPARE(service
                         ->request(MicroserviceHost::api, "POST", "/__test/onboarding/steps",
                                   ordered_json{{"brand", "mendara"}, {"userId", kOwner}, {"notOnboarded", true}})
                         .status,
                     200);
        const ordered_json staffBefore = userRecord("usr-mendara-staff");
        grantStaffOnly({"profile_view", "profile_manage"});
        QList<Header> h = headersOf("usr-mendara-staff", true);
        h.append(Header("Content-Type", "application/json"));
        const auto r = service->rawRequest(MicroserviceHost::api, method, path, body, h);
        QVERIFY2(r.status == 200, r.body.constData());
        QCOMPARE(userRecord(kOwner).value("onboardingComplete", !onboarded), onboarded);
        QCOMPARE(userRecord("usr-mendara-staff"), staffBefore);
    }

    // The team invites answer a step of the owner's onboarding: a member who may manage the team
    // but not the owner's profile (the right the rest of the walk asks) is refused, and the walk
    // stays on that step with no invite stored; with both rights the walk goes on.
    void teamInvitesByAMemberTakeTheOnboardingsRight_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("status");
        QTest::newRow("the team's right alone") << QStringList{"team_view", "team_management"} << 403;
        QTest::newRow("the team's and the profile's") << QStringList{"team_view", "team_management", "profile_manage"} << 200;
    }
    void teamInvitesByAMemberTakeTheOnboardingsRight()
    {
        QFETCH(QStringList, flags);
        QFETCH(int, status);
        const auto walk = ordered_json::array(
            {ordered_json{{"moduleId", "team-invites"}, {"substepId", "invite"}, {"kind", "meta"}},
             ordered_json{{"moduleId", "connect"}, {"substepId", "connect"}, {"kind", "meta"}}});
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "POST", "/__test/onboarding/walk",
                               ordered_json{{"brand", "mendara"}, {"userId", kOwner}, {"substeps", walk}})
                     .status,
                 200);
        const size_t invitesBefore = service->records("team_invites", "mendara").size();
        grantStaffOnly(flags);
        const auto r = service->request(
            MicroserviceHost::api, "POST", "/onboarding/team-invites",
            ordered_json{{"invites", ordered_json::array({ordered_json{{"email", "kim@example.com"}, {"role", "EDITOR"}}})}},
            headersOf("usr-mendara-staff", true));
        QVERIFY2(r.status == status, r.body.constData());
        const auto state = get("/onboarding/state", kOwner);
        QCOMPARE(state.json["currentSubstep"]["moduleId"], status == 200 ? "connect" : "team-invites");
        QCOMPARE(service->records("team_invites", "mendara").size(), invitesBefore + (status == 200 ? 1 : 0));
    }

    // The research's guess about who is walked, and the words that correct it, are the owner's
    // while a member walks the owner's onboarding: the member's own record is untouched.
    void anIdentityLookedUpByAMemberIsTheLeaders()
    {
        const auto userRecord = [&](const char* id) {
            for (const auto& u : service->records("users", "mendara"))
                if (u["id"] == id)
                    return u;
            return ordered_json();
        };
        const ordered_json staffBefore = userRecord("usr-mendara-staff");
        grantStaffOnly({"profile_view", "profile_manage"});
        const QList<Header> h = headersOf("usr-mendara-staff", true);
        const auto hint = service->request(MicroserviceHost::api, "GET", "/onboarding/identity-hint", nullptr, h);
        QVERIFY2(hint.status == 200, hint.body.constData());
        QCOMPARE(hint.json["data"]["name"], "Avery Lindqvist");
        const auto patch = service->request(MicroserviceHost::api, "PATCH", "/onboarding/research-context/identity",
                                            ordered_json{{"context", "Avery, Eastgate ward"}}, h);
        QVERIFY2(patch.status == 200, patch.body.constData());
        QCOMPARE(userRecord(kOwner).value("researchIdentity", std::string()), "Avery, Eastgate ward");
        QCOMPARE(userRecord("usr-mendara-staff"), staffBefore);
    }

    // The menus' badges number only what each area's own list shows a member acting for the
    // owner: no count (and no source's menu entry) for an area whose list it cannot read, while
    // what every member reads is counted whatever the flags.
    void menuCountsFollowTheReadRights_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("counted");
        QTest::addColumn<QStringList>("notCounted");
        const QStringList everyMembers{"operatesSubjects", "routines"};
        QTest::newRow("no flag") << QStringList{} << everyMembers
                                 << QStringList{"tasks",     "contacts", "decisions", "goals",       "notes",
                                                "documents", "projects", "team",      "competitors", "inputStreamsByProvider"};
        QTest::newRow("the sources watched")
            << QStringList{"social_media_view"} << (everyMembers + QStringList{"competitors", "inputStreamsByProvider"})
            << QStringList{"tasks", "contacts", "decisions"};
        QTest::newRow("tasks, contacts, decisions") << QStringList{"task_view", "contacts_view", "mandates_view"}
                                                    << (everyMembers + QStringList{"tasks", "contacts", "decisions"})
                                                    << QStringList{"inputStreamsByProvider", "competitors", "notes", "team"};
    }
    void menuCountsFollowTheReadRights()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, counted);
        QFETCH(QStringList, notCounted);
        grantStaffOnly(flags);
        const auto countsOf = [&](const char* userId, bool acting) {
            const auto r = get("/dashboard/menu-counts", userId, acting);
            return r.status == 200 ? r.json["data"] : ordered_json();
        };
        const auto some = [](const ordered_json& v) { return v.is_object() ? !v.empty() : v.is_number() && v.get<int>() > 0; };
        const ordered_json owner = countsOf(kOwner, false);
        const ordered_json staff = countsOf("usr-mendara-staff", true);
        QVERIFY(staff.is_object());
        for (const auto& key : counted + notCounted)
            QVERIFY2(some(owner[key.toStdString()]), qPrintable("the owner has no " + key + " to count"));
        for (const auto& key : counted)
            QCOMPARE(staff[key.toStdString()], owner[key.toStdString()]);
        for (const auto& key : notCounted)
            QVERIFY2(!some(staff[key.toStdString()]),
                     qPrintable(key + ": " + QString::fromStdString(staff[key.toStdString()].dump())));
    }

    // The ad campaigns and the digests are read with their own viewing rights: the analytics right
    // (under whose guard the ads page opens) does not show the spend, nor does the content right
    // (under whose guard the digest pages open) show the digests. The social host's reads sent as
    // POST are reads all the same: viewing the social data is enough, while moderating a comment
    // still takes the right to manage it. The competitors are read with the social data, but adding
    // or removing one takes the right to manage them.
    void anAreaTakesItsOwnRight_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("permission");
        const int api = int(MicroserviceHost::api);
        const int sm = int(MicroserviceHost::sm);
        const QString adSets = QStringLiteral(
            "/ads-management/adsets?platform=meta&startDate=2026-12-01&endDate=2026-12-10&campaignId=g-771");
        const QString stats = QStringLiteral("/ads-analytics/stats?platform=meta");
        const QByteArray days = R"({"startDate":"2026-12-01","endDate":"2026-12-10"})";
        const QByteArray get = "GET", post = "POST";
        QTest::newRow("ad sets, analytics only")
            << QStringList{"analytics_access"} << api << get << adSets << QByteArray() << 403 << "ads_view";
        QTest::newRow("ad sets, ads viewer") << QStringList{"ads_view"} << api << get << adSets << QByteArray() << 200 << "";
        QTest::newRow("ad spend, analytics only")
            << QStringList{"analytics_access"} << api << post << stats << days << 403 << "ads_view";
        QTest::newRow("ad spend, ads viewer") << QStringList{"ads_view"} << api << post << stats << days << 200 << "";
        QTest::newRow("digests, content only")
            << QStringList{"content_management"} << api << get << "/digest/history" << QByteArray() << 403 << "digest_view";
        QTest::newRow("digests, digest viewer")
            << QStringList{"digest_view"} << api << get << "/digest/history" << QByteArray() << 200 << "";
        QTest::newRow("latest digest, content only")
            << QStringList{"content_management"} << api << get << "/digest/latest" << QByteArray() << 403 << "digest_view";
        // The pipeline's prospects are the account's contacts; the dashboard's other observations
        // stay every member's.
        const QString observations = QStringLiteral("/dashboard/widget-observations?subjectId=sub-m-1&templateName=");
        QTest::newRow("prospects, analytics only") << QStringList{"analytics_access"} << api << get << observations + "prospects"
                                                   << QByteArray() << 403 << "contacts_view";
        QTest::newRow("prospects, contacts viewer")
            << QStringList{"contacts_view"} << api << get << observations + "prospects" << QByteArray() << 200 << "";
        QTest::newRow("other observations, analytics only")
            << QStringList{"analytics_access"} << api << get << observations + "weekly_reach" << QByteArray() << 200 << "";
        const QStringList social{"social_media_view"};
        const QByteArray media = R"({"igUserId":"ig-lindqvist","mediaId":"ig-media-1"})";
        QTest::newRow("instagram posts, social viewer")
            << social << sm << post << "/instagram/media" << QByteArray(R"({"accountId":"ig-lindqvist"})") << 200 << "";
        QTest::newRow("instagram profile, social viewer")
            << social << sm << post << "/instagram/profiles" << QByteArray(R"({"accountId":"ig-lindqvist"})") << 200 << "";
        QTest::newRow("instagram comments, social viewer")
            << social << sm << post << "/instagram/get-comments" << media << 200 << "";
        QTest::newRow("instagram insights, social viewer")
            << social << sm << post << "/instagram/get-post-insights" << media << 200 << "";
        QTest::newRow("instagram public posts, social viewer")
            << social << sm << post << "/instagram/public-posts" << QByteArray(R"({"handle":"lindqvist.council"})") << 200 << "";
        QTest::newRow("linkedin analytics, social viewer")
            << social << sm << post << "/linkedin/post-analytics" << QByteArray(R"({"postUrn":"urn:li:share:1"})") << 200 << "";
        QTest::newRow("instagram posts, no social right")
            << QStringList{"ai_chat"} << sm << post << "/instagram/media" << QByteArray(R"({"accountId":"ig-lindqvist"})") << 403
            << "social_media_view";
        QTest::newRow("instagram hide, social viewer")
            << social << sm << post << "/instagram/hide-comment"
            << QByteArray(R"({"igUserId":"ig-lindqvist","commentId":"ig-c-1","hidden":true})") << 403
            << "social_media_management";
        const QByteArray rival = R"({"platform":"TWITTER","handle":"newrival"})";
        QTest::newRow("competitors, social viewer") << social << api << get << "/competitors" << QByteArray() << 200 << "";
        QTest::newRow("competitor added, social viewer")
            << social << api << post << "/competitors" << rival << 403 << "competitors_management";
        QTest::newRow("competitor added, competitors manager")
            << QStringList{"social_media_view", "competitors_management"} << api << post << "/competitors" << rival << 201 << "";
        QTest::newRow("competitor removed, social viewer")
            << social << api << QByteArray("DELETE") << "/competitors/cac-okafor-li" << QByteArray() << 403
            << "competitors_management";
        QTest::newRow("competitor removed, competitors manager")
            << QStringList{"social_media_view", "competitors_management"} << api << QByteArray("DELETE")
            << "/competitors/cac-okafor-li" << QByteArray() << 200 << "";
        // The connected accounts name the analytics' accounts and platforms: the analytics right
        // reads them as the social one does.
        const QString accounts = QStringLiteral("/user/social-media-accounts?category=SOCIAL");
        QTest::newRow("connected accounts, analytics only")
            << QStringList{"analytics_access"} << api << get << accounts << QByteArray() << 200 << "";
        QTest::newRow("connected accounts, social viewer") << social << api << get << accounts << QByteArray() << 200 << "";
        QTest::newRow("connected accounts, neither")
            << QStringList{"ai_chat"} << api << get << accounts << QByteArray() << 403 << "social_media_view";
        // Viewing the tasks is not deleting one: that takes the right to manage them.
        const QByteArray del = "DELETE";
        QTest::newRow("task deleted, task viewer")
            << QStringList{"task_view"} << api << del << "/tasks/task-m-15" << QByteArray() << 403 << "task_management";
        QTest::newRow("task deleted, task manager")
            << QStringList{"task_view", "task_management"} << api << del << "/tasks/task-m-15" << QByteArray() << 200 << "";
    }
    void anAreaTakesItsOwnRight()
    {
        QFETCH(QStringList, flags);
        QFETCH(int, host);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, permission);
        grantStaffOnly(flags);
        const QList<Header> staff{{"Authorization", "Bearer " + service->issueToken("usr-mendara-staff", "mendara").toUtf8()},
                                  {"X-Brand", "mendara"},
                                  {"X-Quorvel-Effected-Id", kOwner}};
        const ordered_json json = body.isEmpty() ? ordered_json(nullptr) : ordered_json::parse(body.toStdString());
        const auto r = service->request(MicroserviceHost(host), method, target, json, staff);
        QVERIFY2(r.status == status, r.json.dump().c_str());
        if (status == 403)
            QCOMPARE(QString::fromStdString(r.json.value("permission", "")), permission);
    }

    // The profile a member reads while acting for the owner is the one its edits write: "About
    // You" shows the owner's text and a save changes the owner's, not the member's; the session's
    // own record ("user") stays the member's.
    void aMemberReadsTheProfileItWrites()
    {
        grantStaffOnly({"research_view", "research_management"});
        const QList<Header> owner{{"Authorization", "Bearer " + service->issueToken(kOwner, "mendara").toUtf8()},
                                  {"X-Brand", "mendara"}};
        QList<Header> staff{{"Authorization", "Bearer " + service->issueToken("usr-mendara-staff", "mendara").toUtf8()},
                            {"X-Brand", "mendara"}};
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "PUT", "/user/profile",
                               ordered_json{{"researchContext", "The owner's own words"}}, owner)
                     .status,
                 200);
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "PUT", "/user/profile",
                               ordered_json{{"researchContext", "Staff's own words"}}, staff)
                     .status,
                 200);
        staff.append(Header("X-Quorvel-Effected-Id", kOwner));
        const auto read = service->request(MicroserviceHost::api, "GET", "/user/profile", nullptr, staff);
        QCOMPARE(read.status, 200);
        QCOMPARE(read.json["researchContext"], "The owner's own words");
        QCOMPARE(read.json["data"]["researchContext"], "The owner's own words");
        QCOMPARE(read.json["user"]["id"], "usr-mendara-staff");
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "PUT", "/user/profile",
                               ordered_json{{"researchContext", "Edited for the owner"}}, staff)
                     .status,
                 200);
        QCOMPARE(get("/user/profile", kOwner).json["researchContext"], "Edited for the owner");
        QCOMPARE(get("/user/profile", "usr-mendara-staff").json["researchContext"], "Staff's own words");
    }

    // A member's save of the owner's profile takes the right of each key sent: the research
    // context the research right, the account's name, picture, introduction, persona and business
    // the profile right (as finishing the onboarding asks). A refused save changes nothing.
    void eachProfileFieldTakesItsOwnRight_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("permission");
        const QStringList research{"research_view", "research_management"};
        const QStringList profile{"profile_manage"};
        const QStringList both{"research_view", "research_management", "profile_manage"};
        const QByteArray context = R"({"researchContext":"Ward 4 housing"})";
        const QByteArray rename = R"({"name":"Renamed by staff"})";
        const QByteArray business =
            R"({"accountType":"business","businessName":"Staff Ltd","businessWebsite":"https://staff.example"})";
        const QByteArray persona = R"({"avatar":"https://staff.example/a.png","introduction":"Hi","professionType":"mayor"})";
        const QByteArray mixed = R"({"researchContext":"Ward 4 housing","name":"Renamed by staff"})";
        QTest::newRow("research manager, research context") << research << context << 200 << "";
        QTest::newRow("research manager, name") << research << rename << 403 << "profile_manage";
        QTest::newRow("research manager, business") << research << business << 403 << "profile_manage";
        QTest::newRow("research manager, persona") << research << persona << 403 << "profile_manage";
        QTest::newRow("research manager, context and name") << research << mixed << 403 << "profile_manage";
        QTest::newRow("profile manager, name") << profile << rename << 200 << "";
        QTest::newRow("profile manager, business") << profile << business << 200 << "";
        QTest::newRow("profile manager, persona") << profile << persona << 200 << "";
        QTest::newRow("profile manager, research context") << profile << context << 403 << "research_management";
        QTest::newRow("profile manager, context and name") << profile << mixed << 403 << "research_management";
        QTest::newRow("both, context and name") << both << mixed << 200 << "";
    }
    void eachProfileFieldTakesItsOwnRight()
    {
        QFETCH(QStringList, flags);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, permission);
        grantStaffOnly(flags);
        const ordered_json before = get("/user/profile", kOwner).json["data"];
        const ordered_json changes = ordered_json::parse(body.toStdString());
        const auto r = service->request(MicroserviceHost::api, "PUT", "/user/profile", changes,
                                        headersOf("usr-mendara-staff", true));
        QVERIFY2(r.status == status, r.body.constData());
        const ordered_json after = get("/user/profile", kOwner).json["data"];
        if (status == 403) {
            QCOMPARE(QString::fromStdString(r.json.value("permission", "")), permission);
            QVERIFY2(QString::fromStdString(r.json.value("message", "")).contains(permission), r.body.constData());
            QCOMPARE(after, before);
            return;
        }
        for (const auto& [key, value] : changes.items())
            QCOMPARE(after[key], value);
    }

    // The account's research data ("About You") reaches a member acting for it only with the right
    // to view it, from the profile and from what the assistant holds; the rest of the profile and
    // the member's own record come all the same.
    void theResearchDataNeedsItsViewingRight_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no research right") << QStringList{"task_view"} << false;
        QTest::newRow("research viewer") << QStringList{"research_view"} << true;
    }
    void theResearchDataNeedsItsViewingRight()
    {
        QFETCH(QStringList, flags);
        QFETCH(bool, shown);
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "PUT", "/user/profile",
                               ordered_json{{"researchContext", "The owner's own words"}}, headersOf(kOwner))
                     .status,
                 200);
        grantStaffOnly(flags);
        const auto profile = get("/user/profile", "usr-mendara-staff", true);
        QCOMPARE(profile.status, 200);
        QCOMPARE(profile.json["user"]["id"], "usr-mendara-staff");
        QCOMPARE(profile.json["data"]["id"], kOwner);
        QCOMPARE(profile.json.contains("researchContext"), shown);
        QCOMPARE(profile.json["data"].contains("researchContext"), shown);
        const auto context = get("/user/context-for-llm", "usr-mendara-staff", true);
        QCOMPARE(context.status, 200);
        QCOMPARE(context.json["data"]["profile"].contains("researchContext"), shown);
        if (shown)
            QCOMPARE(profile.json["researchContext"], "The owner's own words");
    }

    // Staff, signed in as itself, reads the owner's public lists: their members are the owner's
    // public contacts only, as a direct read would give, and the lists count those.
    void aListShowsOnlyTheMembersTheCallerMayRead()
    {
        int hidden = 0;
        const ordered_json lists = allItems("/contact-lists/public", "usr-mendara-staff");
        int ownersLists = 0;
        for (const auto& list : lists) {
            if (list["ownerId"] != kOwner)
                continue;
            ++ownersLists;
            const QString members = "/contact-lists/" + QString::fromStdString(list["id"].get<std::string>()) + "/members";
            const ordered_json seen = allItems(members, "usr-mendara-staff");
            for (const auto& m : seen)
                QVERIFY2(isPublic(m["contact"]), m["contact"].dump().c_str());
            QCOMPARE(list["memberCount"].get<size_t>(), seen.size());
            const size_t all = allItems(members, kOwner).size();
            QVERIFY(all >= seen.size());
            hidden += int(all - seen.size());
        }
        QCOMPARE(ownersLists, 10);
        QVERIFY2(hidden > 0, "the seed puts private contacts on the owner's public lists");
        QCOMPARE(get("/contacts/contact-m-g-003", "usr-mendara-staff").status, 404);  // private, read directly
    }

    // A contact names only the lists its reader may read: staff sees the owner's public contacts
    // without the owner's private lists they are on.
    void aContactNamesOnlyTheListsTheCallerMayRead()
    {
        QSet<std::string> readableLists;
        for (const auto& l : allItems("/contact-lists/combined", "usr-mendara-staff"))
            readableLists.insert(l["id"].get<std::string>());
        int named = 0;
        for (const auto& c : allItems("/contacts/public", "usr-mendara-staff"))
            for (const auto& l : c["lists"]) {
                ++named;
                QVERIFY2(readableLists.contains(l["id"].get<std::string>()), c.dump().c_str());
            }
        QVERIFY(named > 0);
        bool privateListNamed = false;
        for (const auto& c : allItems("/contacts/public", kOwner))
            for (const auto& l : c["lists"])
                privateListNamed = privateListNamed || !readableLists.contains(l["id"].get<std::string>());
        QVERIFY2(privateListNamed, "the owner's public contacts are on lists staff may not read");
    }

    // Staff acting for the owner may read contacts but not contact lists: the contacts name none.
    void aDelegateWithoutTheListsFlagSeesNoLists()
    {
        const ordered_json asOwner = allItems("/contacts/mine", kOwner);
        const ordered_json asStaff = allItems("/contacts/mine", "usr-mendara-staff", true);
        QCOMPARE(asStaff.size(), asOwner.size());
        bool ownerSeesLists = false;
        for (const auto& c : asOwner)
            ownerSeesLists = ownerSeesLists || !c["lists"].empty();
        QVERIFY(ownerSeesLists);
        for (const auto& c : asStaff)
            QVERIFY2(c["lists"].empty(), c.dump().c_str());
        const auto one = get("/contacts/contact-m-g-001", "usr-mendara-staff", true);
        QCOMPARE(one.status, 200);
        QCOMPARE(one.json["data"]["lists"], ordered_json::array());
    }

    // The viewer acting for the owner may read tasks but not notes: the project links no notes.
    void aProjectLinksOnlyItemsOfKindsTheCallerMayRead()
    {
        auto kinds = [](const LocalServiceFixture::Reply& r) {
            QStringList out;
            for (const auto& m : r.json["data"]["items"])
                out << QString::fromStdString(m.value("memberKind", std::string()));
            return out;
        };
        const QStringList all = kinds(get("/projects/prj-library/members", kOwner));
        const QStringList viewer = kinds(get("/projects/prj-library/members", "usr-mendara-multi", true));
        QVERIFY(all.contains("note") && all.contains("task"));
        QVERIFY2(!viewer.contains("note"), qPrintable(viewer.join(',')));
        QCOMPARE(viewer.count("task"), all.count("task"));
        QCOMPARE(viewer.size(), all.size() - all.count("note"));
    }

    // A project counts the linked items its page lists for the caller, on the projects list and on
    // the project itself, and shows its files only to a caller who may view files.
    void aProjectCountsWhatItListsAndShowsFilesToFileViewers_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QStringList>("staffRights");  // the flags staff is left with
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("files");
        QTest::newRow("the owner") << kOwner << QStringList{} << true << true;
        QTest::newRow("the viewer: tasks only") << "usr-mendara-multi" << QStringList{} << false << false;
        QTest::newRow("staff viewing tasks and files")
            << "usr-mendara-staff" << QStringList{"task_view", "files_view"} << false << true;
        QTest::newRow("staff managing notes, no files")
            << "usr-mendara-staff" << QStringList{"task_view", "notes_management"} << true << false;
    }
    void aProjectCountsWhatItListsAndShowsFilesToFileViewers()
    {
        QFETCH(QString, caller);
        QFETCH(QStringList, staffRights);
        QFETCH(bool, notes);
        QFETCH(bool, files);
        if (!staffRights.isEmpty())
            grantStaffOnly(staffRights);
        const bool acting = caller != kOwner;
        auto total = [](const ordered_json& project) {
            long long n = 0;
            for (const auto& [kind, count] : project["memberCounts"].items())
                n += count.get<long long>();
            return n;
        };
        const auto members = get("/projects/prj-library/members", caller, acting);
        QCOMPARE(members.status, 200);
        const auto& items = members.json["data"]["items"];
        bool noteListed = false;
        for (const auto& m : items)
            noteListed = noteListed || m.value("memberKind", std::string()) == "note";
        QCOMPARE(noteListed, notes);
        const auto one = get("/projects/prj-library", caller, acting);
        QCOMPARE(one.status, 200);
        QCOMPARE(total(one.json["data"]), qint64(items.size()));
        QCOMPARE(one.json["data"]["memberCounts"].contains("note"), notes);
        bool listed = false;
        for (const auto& p : allItems("/projects", caller, acting))
            if (p["id"] == "prj-library") {
                listed = true;
                QCOMPARE(total(p), qint64(items.size()));
            }
        QVERIFY(listed);
        const auto context = get("/projects/prj-library/context", caller, acting);
        QCOMPARE(context.status, 200);
        QCOMPARE(!context.json["data"]["files"].empty(), files);
        QVERIFY(context.json["data"].contains("summary"));
    }

    // A member that may see the team but not the tasks sees the members without their task counts.
    void aTeamShowsTaskCountsOnlyToTaskReaders()
    {
        QVERIFY(get("/teams/members", kOwner).json["data"]["items"][0].contains("tasksByStatus"));
        grantStaffOnly({"team_view"});
        const auto team = get("/teams/members", "usr-mendara-staff", true);
        QCOMPARE(team.status, 200);
        QVERIFY(!team.json["data"]["items"].empty());
        for (const auto& m : team.json["data"]["items"])
            QVERIFY2(!m.contains("tasksByStatus"), m.dump().c_str());
        const auto one = get("/teams/members/usr-mendara-staff", "usr-mendara-staff", true);
        QCOMPARE(one.status, 200);
        QVERIFY(!one.json["data"].contains("tasksByStatus"));
    }

    // A member's task counts read the task's status in whatever case its writer stored it: the
    // seeded "In_Progress" and "Pending" count as working on it and not started.
    void aMembersTaskCountsReadStatusesInAnyCase_data()
    {
        QTest::addColumn<QString>("first");   // task-m-10's status, empty: as seeded
        QTest::addColumn<QString>("second");  // task-m-16's
        QTest::addColumn<qint64>("pending");
        QTest::addColumn<qint64>("inProgress");
        QTest::addColumn<qint64>("completed");
        QTest::newRow("as seeded") << QString() << QString() << qint64(1) << qint64(1) << qint64(0);
        QTest::newRow("lower case") << "in_progress"
                                    << "completed" << qint64(0) << qint64(1) << qint64(1);
        QTest::newRow("mixed case") << "Done"
                                    << "todo" << qint64(1) << qint64(0) << qint64(1);
        QTest::newRow("upper case") << "PENDING"
                                    << "COMPLETED" << qint64(1) << qint64(0) << qint64(1);
    }
    void aMembersTaskCountsReadStatusesInAnyCase()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(qint64, pending);
        QFETCH(qint64, inProgress);
        QFETCH(qint64, completed);
        if (!first.isEmpty())
            QVERIFY(!service->patchRecord("tasks", "task-m-10", ordered_json{{"status", first.toStdString()}}).is_null());
        if (!second.isEmpty())
            QVERIFY(!service->patchRecord("tasks", "task-m-16", ordered_json{{"status", second.toStdString()}}).is_null());
        const auto team = get("/teams/members", kOwner);
        QCOMPARE(team.status, 200);
        ordered_json counts;
        for (const auto& m : team.json["data"]["items"])
            if (m.value("userId", std::string()) == "usr-mendara-staff")
                counts = m["tasksByStatus"];
        QVERIFY2(counts.is_object(), team.json.dump().c_str());
        QCOMPARE(counts.value("total", qint64(-1)), qint64(2));
        QCOMPARE(counts.value("pending", qint64(-1)), pending);
        QCOMPARE(counts.value("inProgress", qint64(-1)), inProgress);
        QCOMPARE(counts.value("completed", qint64(-1)), completed);
    }

    // A plan's enrolments carry their people's contact details only for a reader of contacts.
    void aPlanShowsEnrolledContactsOnlyToContactReaders()
    {
        auto contactsShown = [&](const QString& userId, bool acting) {
            const auto enrolments = get("/sequences/seq-mendara-1/enrollments", userId, acting);
            int n = 0;
            for (const auto& e : enrolments.json["data"]["items"])
                n += e.contains("contact") ? 1 : 0;
            return n;
        };
        const int all = contactsShown(kOwner, false);
        QVERIFY(all > 0);
        QCOMPARE(contactsShown("usr-mendara-staff", true), all);  // staff holds contacts_view
        QCOMPARE(contactsShown("usr-mendara-multi", true), 0);    // the viewer does not
        const auto enrolments = get("/sequences/seq-mendara-1/enrollments", "usr-mendara-multi", true);
        QVERIFY(!enrolments.json["data"]["items"].empty());
    }

    // A report names the notes, conversations and goals it draws on only to a member who may read
    // them directly; the rest of it is every member's.
    void aReportNamesOnlyWhatTheCallerMayRead_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("mentions");
        QTest::addColumn<bool>("goals");
        QTest::newRow("no right of theirs") << QStringList{"task_view"} << false << false << false;
        QTest::newRow("notes") << QStringList{"notes_management"} << true << false << false;
        QTest::newRow("chat") << QStringList{"ai_chat"} << false << true << false;
        QTest::newRow("goals") << QStringList{"goals_view"} << false << false << true;
    }
    void aReportNamesOnlyWhatTheCallerMayRead()
    {
        QFETCH(QStringList, flags);
        QFETCH(bool, notes);
        QFETCH(bool, mentions);
        QFETCH(bool, goals);
        std::string id;
        for (const auto& r : service->records("reports", "mendara", kOwner))
            if (r.contains("report") && r["report"].contains("whatMoved")) {
                id = r["id"].get<std::string>();
                break;
            }
        QVERIFY(!id.empty());
        const QString target = "/reports/" + QString::fromStdString(id);
        const auto owner = get(target, kOwner);
        QCOMPARE(owner.status, 200);
        const auto& full = owner.json["report"];
        QVERIFY(!full["whatMoved"]["notes"].empty());
        QVERIFY(!full["whatMoved"]["mentions"].empty());
        QVERIFY(!full["whereYouStand"]["goals"].empty());
        grantStaffOnly(flags);
        const auto staff = get(target, "usr-mendara-staff", true);
        QCOMPARE(staff.status, 200);
        const auto& shown = staff.json["report"];
        QCOMPARE(shown["whatMoved"]["notes"] == full["whatMoved"]["notes"], notes);
        QCOMPARE(shown["whatMoved"]["mentions"] == full["whatMoved"]["mentions"], mentions);
        QCOMPARE(shown["whereYouStand"]["goals"] == full["whereYouStand"]["goals"], goals);
        QCOMPARE(shown["whatMoved"]["tasksCompleted"], full["whatMoved"]["tasksCompleted"]);
        QCOMPARE(shown["whatIdDoNextWeek"], full["whatIdDoNextWeek"]);
    }

    // A strategy read with its goals and playbooks names only those the caller may read.
    void aStrategyNamesOnlyWhatTheCallerMayRead()
    {
        const QString target = "/strategies/strat-m-1?expand=goals,subjects,playbooks";
        const auto owner = get(target, kOwner);
        QCOMPARE(owner.status, 200);
        const auto& full = owner.json["data"]["hydrated"];
        QVERIFY(!full["goals"][0]["name"].get<std::string>().empty());
        QVERIFY(!full["playbooks"][0]["name"].get<std::string>().empty());
        grantStaffOnly({"strategies_view"});
        const auto staff = get(target, "usr-mendara-staff", true);
        QCOMPARE(staff.status, 200);
        const auto& shown = staff.json["data"]["hydrated"];
        QCOMPARE(shown["goals"].size(), full["goals"].size());
        QCOMPARE(shown["goals"][0]["id"], full["goals"][0]["id"]);
        QCOMPARE(shown["goals"][0]["name"], "");
        QCOMPARE(shown["playbooks"][0]["name"], "");
        QCOMPARE(shown["subjects"], full["subjects"]);  // subjects need no flag to read
    }

    // An audit with competitors reads the account's competitors: a member acting for the owner
    // starts one only with the right to read them, and without it is refused, naming the right;
    // an audit of the account alone needs no more than the audits' own right.
    void anAuditWithCompetitorsTakesTheRightToReadThem_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<bool>("include");
        QTest::addColumn<int>("status");
        QTest::newRow("competitors, no social right") << QStringList{"analytics_access"} << true << 403;
        QTest::newRow("the account alone, no social right") << QStringList{"analytics_access"} << false << 200;
        QTest::newRow("competitors, social viewer") << QStringList{"analytics_access", "social_media_view"} << true << 200;
    }
    void anAuditWithCompetitorsTakesTheRightToReadThem()
    {
        QFETCH(QStringList, flags);
        QFETCH(bool, include);
        QFETCH(int, status);
        grantStaffOnly(flags);
        const auto r = service->request(
            MicroserviceHost::api, "POST", "/sm-audit",
            ordered_json{
                {"userIds", {kOwner}}, {"startDate", "2025-12-01"}, {"endDate", "2025-12-07"}, {"includeCompetitors", include}},
            headersOf("usr-mendara-staff", true));
        QVERIFY2(r.status == status, r.body.constData());
        if (status == 403) {
            QCOMPARE(r.json["permission"], "social_media_view");
            return;
        }
        const auto audit = get("/sm-audit/reports/" + QString::fromStdString(r.json["data"]["id"].get<std::string>()), kOwner);
        QCOMPARE(audit.status, 200);
        QCOMPARE(audit.json["data"]["auditedUserIds"].size() > 1, include);
    }
};

// Deciding a drafted action while acting for the owner takes the right of the action's kind; a
// refusal names that right, as the table's own refusals do.
class LocalServiceDecisionRightsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

    LocalServiceFixture::Reply decide(const QString& userId, const QString& id, const QString& verb)
    {
        return service->request(MicroserviceHost::api, "POST", "/pending-actions/" + id + "/" + verb, ordered_json::object(),
                                {{"Authorization", "Bearer " + service->issueToken(userId, "mendara").toUtf8()},
                                 {"X-Brand", "mendara"},
                                 {"X-Quorvel-Effected-Id", kOwner},
                                 {"X-Quorvel-Effector-Id", userId.toUtf8()}});
    }
    QString statusOf(const QString& id)
    {
        for (const auto& r : service->records("pending_actions", "mendara"))
            if (r["id"] == id.toStdString())
                return QString::fromStdString(r.value("status", std::string()));
        return {};
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void init() { service->reset(); }
    void cleanupTestCase() { service.reset(); }

    void aDecisionTakesTheRightOfItsKind_data()
    {
        QTest::addColumn<QStringList>("granted");  // empty: the flags the seed gives the staff member
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("permission");  // named by a refusal
        QTest::newRow("WhatsApp reply, no messaging right") << QStringList{} << "pa-mendara-review-3"
                                                            << "approve" << 403 << "messaging_management";
        QTest::newRow("WhatsApp reply declined, no messaging right") << QStringList{} << "pa-mendara-review-3"
                                                                     << "reject" << 403 << "messaging_management";
        QTest::newRow("WhatsApp reply, the messaging right")
            << QStringList{"messaging_view", "messaging_management"} << "pa-mendara-review-3"
            << "approve" << 200 << "";
        QTest::newRow("review reply, reviews right") << QStringList{} << "pa-mendara-review-1"
                                                     << "approve" << 200 << "";
        QTest::newRow("budget shift, no ads right") << QStringList{} << "pa-mendara-shift-1"
                                                    << "approve" << 403 << "ads_management";
        // A captured memory joins what the assistant knows of the account: its own right, not
        // the content's.
        QTest::newRow("captured memory declined, content right only") << QStringList{"content_approval"} << "pa-mendara-memory-2"
                                                                      << "reject" << 403 << "memory_management";
        QTest::newRow("captured memory, the memory right") << QStringList{"memory_management"} << "pa-mendara-memory-1"
                                                           << "approve" << 200 << "";
    }
    void aDecisionTakesTheRightOfItsKind()
    {
        QFETCH(QStringList, granted);
        QFETCH(QString, id);
        QFETCH(QString, verb);
        QFETCH(int, status);
        QFETCH(QString, permission);
        if (!granted.isEmpty())
            grantStaffOnlyOn(*service, granted);
        const auto r = decide(QStringLiteral("usr-mendara-staff"), id, verb);
        QVERIFY2(r.status == status, r.body.constData());
        if (status == 403) {
            QCOMPARE(QString::fromStdString(r.json.value("permission", std::string())), permission);
            QVERIFY2(QString::fromStdString(r.json.value("message", std::string())).contains(permission), r.body.constData());
            QCOMPARE(statusOf(id), QStringLiteral("PENDING"));
        } else {
            QCOMPARE(statusOf(id), QStringLiteral("APPROVED"));
        }
    }

    // The inbox lists what a member may decide of any kind; opening one of them reads it with the
    // same right, not only with the content approval right.
    void anActionOpensWithAnyDecidingRight_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<int>("status");
        QTest::newRow("reviews right") << QStringList{"reviews_manage"} << 200;
        QTest::newRow("content approval") << QStringList{"content_approval"} << 200;
        QTest::newRow("chat only") << QStringList{"ai_chat"} << 403;
    }
    void anActionOpensWithAnyDecidingRight()
    {
        QFETCH(QStringList, granted);
        QFETCH(int, status);
        grantStaffOnlyOn(*service, granted);
        const QByteArray staff = "usr-mendara-staff";
        const QList<QPair<QByteArray, QByteArray>> headers{
            {"Authorization", "Bearer " + service->issueToken(staff, "mendara").toUtf8()},
            {"X-Brand", "mendara"},
            {"X-Quorvel-Effected-Id", kOwner},
            {"X-Quorvel-Effector-Id", staff}};
        const auto list = service->request(MicroserviceHost::api, "GET", "/pending-actions", nullptr, headers);
        QCOMPARE(list.status, status);
        const auto one = service->request(MicroserviceHost::api, "GET", "/broadcast/pending-actions/pa-mendara-review-1", nullptr,
                                          headers);
        QCOMPARE(one.status, status);
    }

    // A rewrite of a draft shows the draft and, for a thread's reply, replaces it: it takes the
    // right of deciding the action, whichever route asks for it.
    void aRewriteTakesTheRightOfItsKind_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");  // the action rewritten
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("permission");  // named by a refusal
        const QString regenerate = QStringLiteral("/dummy/regenerate-pending-action");
        const QByteArray emailRewrite = R"({"pendingActionId":"pa-mendara-email-1","prompt":"warm"})";
        QTest::newRow("e-mail rewritten, chat only") << QStringList{"ai_chat"} << int(MicroserviceHost::ai) << regenerate
                                                     << emailRewrite << "pa-mendara-email-1" << 403 << "content_approval";
        QTest::newRow("e-mail rewritten, the approval right")
            << QStringList{"ai_chat", "content_approval"} << int(MicroserviceHost::ai) << regenerate << emailRewrite
            << "pa-mendara-email-1" << 200 << "";
        const QString threadDraft = QStringLiteral("/pending-actions/pa-mendara-dm-wa/regenerate-draft");
        QTest::newRow("thread reply rewritten, reviews right only")
            << QStringList{"reviews_manage"} << int(MicroserviceHost::api) << threadDraft << QByteArray("{}")
            << "pa-mendara-dm-wa" << 403 << "messaging_management";
        QTest::newRow("thread reply rewritten, the messaging right")
            << QStringList{"messaging_view", "messaging_management"} << int(MicroserviceHost::api) << threadDraft
            << QByteArray("{}") << "pa-mendara-dm-wa" << 201 << "";
    }
    void aRewriteTakesTheRightOfItsKind()
    {
        QFETCH(QStringList, granted);
        QFETCH(int, host);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QString, permission);
        grantStaffOnlyOn(*service, granted);
        const QString staff = QStringLiteral("usr-mendara-staff");
        const auto r = service->rawRequest(MicroserviceHost(host), "POST", path, body,
                                           {{"Authorization", "Bearer " + service->issueToken(staff, "mendara").toUtf8()},
                                            {"X-Brand", "mendara"},
                                            {"X-Quorvel-Effected-Id", kOwner},
                                            {"X-Quorvel-Effector-Id", staff.toUtf8()},
                                            {"Content-Type", "application/json"}});
        QVERIFY2(r.status == status, r.body.constData());
        if (status == 403) {
            QCOMPARE(QString::fromStdString(r.json.value("permission", std::string())), permission);
            QVERIFY2(!r.json.contains("text") && !r.json.contains("data"), r.body.constData());
        }
        // Refused, the draft stays the one waiting; a thread's new draft supersedes it.
        QCOMPARE(statusOf(id), status == 201 ? QStringLiteral("SUPERSEDED") : QStringLiteral("PENDING"));
    }
};

// A member who may manage the team, acting for its owner, manages the other members: never its own
// place in the team, and it gives no right (nor the admin role) it does not hold itself; an admin is
// changed only by an admin. The owner changes anything.
class LocalServiceDelegatedTeamTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

    QByteArray memberships() const
    {
        ordered_json out = ordered_json::array();
        for (const auto& m : service->records("team_memberships", "mendara"))
            if (m["leaderId"] == kOwner)
                out.push_back(m);
        return QByteArray::fromStdString(out.dump());
    }

    // The staff member may manage the team, in the role given; `owner` gets the owner's headers.
    void staffManagesTheTeamAs(const QString& staffRole, QList<Header>* owner)
    {
        grantStaffOnlyOn(*service, {"team_view", "team_management", "task_view"});
        *owner = {{"Authorization", "Bearer " + service->issueToken(kOwner, "mendara").toUtf8()}, {"X-Brand", "mendara"}};
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "PATCH", "/teams/members/usr-mendara-staff",
                               ordered_json{{"role", staffRole.toStdString()}}, *owner)
                     .status,
                 200);
    }

    QList<Header> staffActingForOwner() const
    {
        const QByteArray staffId = "usr-mendara-staff";
        return {{"Authorization", "Bearer " + service->issueToken(staffId, "mendara").toUtf8()},
                {"X-Brand", "mendara"},
                {"X-Quorvel-Effected-Id", kOwner},
                {"X-Quorvel-Effector-Id", staffId}};
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void init() { service->reset(); }
    void cleanupTestCase() { service.reset(); }

    void aMemberManagesOthersWithTheRightsItHolds_data()
    {
        QTest::addColumn<bool>("acting");  // false: the owner's own call
        QTest::addColumn<QString>("staffRole");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString staff = QStringLiteral("/teams/members/usr-mendara-staff");
        const QString multi = QStringLiteral("/teams/members/usr-mendara-multi");  // a viewer: ai_chat, tasks, calendar, goals
        const QByteArray patch = "PATCH", remove = "DELETE";
        QTest::newRow("own rights raised") << true << "MEMBER" << patch << staff + "/permissions"
                                           << QByteArray(R"({"permissions":{"contacts_management":true}})") << 403;
        QTest::newRow("own rights, only held ones")
            << true << "ADMIN" << patch << staff + "/permissions" << QByteArray(R"({"permissions":{"task_view":true}})") << 403;
        QTest::newRow("own role") << true << "MEMBER" << patch << staff << QByteArray(R"({"role":"ADMIN"})") << 403;
        QTest::newRow("a right it lacks, to another") << true << "ADMIN" << patch << multi + "/permissions"
                                                      << QByteArray(R"({"permissions":{"messaging_management":true}})") << 403;
        QTest::newRow("a right it holds, to another")
            << true << "MEMBER" << patch << multi + "/permissions" << QByteArray(R"({"permissions":{"team_view":true}})") << 200;
        // The editor sends every switch: one the other member holds already is no new grant.
        QTest::newRow("another's right it lacks, kept")
            << true << "MEMBER" << patch << multi + "/permissions"
            << QByteArray(R"({"permissions":{"ai_chat":true,"goals_view":true,"contacts_management":false}})") << 200;
        QTest::newRow("admin role given by a member")
            << true << "MEMBER" << patch << multi << QByteArray(R"({"role":"ADMIN"})") << 403;
        QTest::newRow("admin role given by an admin")
            << true << "ADMIN" << patch << multi << QByteArray(R"({"role":"ADMIN"})") << 200;
        QTest::newRow("another role given by a member")
            << true << "MEMBER" << patch << multi << QByteArray(R"({"role":"MEMBER"})") << 200;
        QTest::newRow("removing itself") << true << "ADMIN" << remove << staff << QByteArray() << 403;
        QTest::newRow("removing another") << true << "MEMBER" << remove << multi << QByteArray() << 200;
        QTest::newRow("the owner gives any right") << false << "MEMBER" << patch << staff + "/permissions"
                                                   << QByteArray(R"({"permissions":{"messaging_management":true}})") << 200;
        QTest::newRow("the owner makes an admin")
            << false << "MEMBER" << patch << staff << QByteArray(R"({"role":"ADMIN"})") << 200;
    }
    void aMemberManagesOthersWithTheRightsItHolds()
    {
        QFETCH(bool, acting);
        QFETCH(QString, staffRole);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QList<Header> owner;
        staffManagesTheTeamAs(staffRole, &owner);
        if (QTest::currentTestFailed())
            return;
        const QList<Header> headers = acting ? staffActingForOwner() : owner;
        const QByteArray before = memberships();
        const ordered_json json = body.isEmpty() ? ordered_json(nullptr) : ordered_json::parse(body.toStdString());
        const auto r = service->request(MicroserviceHost::api, method, target, json, headers);
        QVERIFY2(r.status == status, r.body.constData());
        if (status == 403) {
            // Said in words the editor shows, and nothing of the team changed.
            QVERIFY2(!QString::fromStdString(r.json.value("message", std::string())).trimmed().isEmpty(), r.body.constData());
            QCOMPARE(memberships(), before);
        }
    }

    // The member editor sends the role with every save: a member whose stored role is none of the
    // three (Quorvel's guest) keeps it while the introduction changes, but no one is given a role
    // outside the three.
    void aStoredRoleIsKeptButOnlyTheThreeAreGiven_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString guest = QStringLiteral("usr-quorvel-m13");
        QTest::newRow("the guest's role kept, its introduction changed")
            << guest << QByteArray(R"({"role":"GUEST","introduction":"Runs the Saturday stall"})") << 200;
        QTest::newRow("the guest made a member") << guest << QByteArray(R"({"role":"MEMBER"})") << 200;
        QTest::newRow("the guest made an owner") << guest << QByteArray(R"({"role":"OWNER"})") << 400;
        QTest::newRow("a member made a guest") << QStringLiteral("usr-quorvel-m12") << QByteArray(R"({"role":"GUEST"})") << 400;
    }
    void aStoredRoleIsKeptButOnlyTheThreeAreGiven()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const QList<Header> owner = {
            {"Authorization", "Bearer " + service->issueToken(QStringLiteral("usr-quorvel-owner"), "quorvel").toUtf8()},
            {"X-Brand", "quorvel"}};
        const ordered_json json = ordered_json::parse(body.toStdString());
        const auto r = service->request(MicroserviceHost::api, "PATCH", "/teams/members/" + member, json, owner);
        QVERIFY2(r.status == status, r.body.constData());
        int found = 0;
        for (const auto& m : service->records("team_memberships", "quorvel")) {
            if (m.value("memberUserId", std::string()) != member.toStdString() || m["leaderId"] != "usr-quorvel-owner")
                continue;
            ++found;
            if (status == 200) {
                QCOMPARE(QString::fromStdString(m.value("role", std::string())), QString::fromStdString(json["role"]));
                if (json.contains("introduction"))
                    QCOMPARE(m.value("introduction", std::string()), json["introduction"].get<std::string>());
            } else {
                QVERIFY(m.value("role", std::string()) != json["role"].get<std::string>());
            }
        }
        QCOMPARE(found, 1);
    }

    // An admin stays the owner's or another admin's to change: a member below may neither take the
    // role, nor rights, nor the place in the team away from one.
    void anAdminIsChangedOnlyByAnAdmin_data()
    {
        QTest::addColumn<QString>("staffRole");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString multi = QStringLiteral("/teams/members/usr-mendara-multi");
        const QByteArray patch = "PATCH", remove = "DELETE";
        const QByteArray demote = R"({"role":"VIEWER"})", revoke = R"({"permissions":{"ai_chat":false}})";
        QTest::newRow("demoted by a member") << "MEMBER" << patch << multi << demote << 403;
        QTest::newRow("rights taken by a member") << "MEMBER" << patch << multi + "/permissions" << revoke << 403;
        QTest::newRow("removed by a member") << "MEMBER" << remove << multi << QByteArray() << 403;
        QTest::newRow("demoted by an admin") << "ADMIN" << patch << multi << demote << 200;
        QTest::newRow("rights taken by an admin") << "ADMIN" << patch << multi + "/permissions" << revoke << 200;
        QTest::newRow("removed by an admin") << "ADMIN" << remove << multi << QByteArray() << 200;
    }
    void anAdminIsChangedOnlyByAnAdmin()
    {
        QFETCH(QString, staffRole);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QList<Header> owner;
        staffManagesTheTeamAs(staffRole, &owner);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "PATCH", "/teams/members/usr-mendara-multi",
                               ordered_json{{"role", "ADMIN"}}, owner)
                     .status,
                 200);
        const QList<Header> acting = staffActingForOwner();
        const QByteArray before = memberships();
        const ordered_json json = body.isEmpty() ? ordered_json(nullptr) : ordered_json::parse(body.toStdString());
        const auto r = service->request(MicroserviceHost::api, method, target, json, acting);
        QVERIFY2(r.status == status, r.body.constData());
        if (status == 403) {
            QCOMPARE(QString::fromStdString(r.json.value("message", std::string())),
                     QStringLiteral("Only the account owner or an admin can change an admin"));
            QCOMPARE(memberships(), before);
        }
    }
};

APP_TEST_CLASS(LocalServicePathSpellingTest)
APP_TEST_CLASS(LocalServiceEmbeddedRecordsTest)
APP_TEST_CLASS(LocalServiceDecisionRightsTest)
APP_TEST_CLASS(LocalServiceDelegatedTeamTest)
#include "test_delegated_access.moc"
