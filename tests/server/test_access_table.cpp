// The local service's access table walked as a table: every route a member reaches while acting
// for a leader is refused, before its handler, to a member without the route's right (and answered
// with the right's name), and a read of every row is served to the owner and to a member holding
// exactly that right. The rights the table names are the client's own permission names.
#include "local_service_fixture.h"
#include "models/session_context.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QSet>

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

namespace {
const char* const kTableOwner = "usr-mendara-owner";
const char* const kTableOutsider = "usr-access-outsider";

MicroserviceHost tableHostOf(const std::string& role)
{
    if (role == "auth")
        return MicroserviceHost::auth;
    if (role == "sm")
        return MicroserviceHost::sm;
    if (role == "ai")
        return MicroserviceHost::ai;
    return MicroserviceHost::api;
}

QStringList tableRightsOf(const ordered_json& list)
{
    QStringList out;
    for (const auto& r : list)
        out << QString::fromStdString(r.get<std::string>());
    return out;
}

// A member of the owner's team whose only right is `right`, and one holding every right but `rights`.
QString onlyMember(const QString& right) { return QStringLiteral("usr-access-only-") + right; }
// A member holding a row's right and the one its route's own check asks.
QString alsoHolding(const QString& right, const QString& also) { return onlyMember(right) + QLatin1Char('+') + also; }
QString allButMember(const QStringList& rights) { return QStringLiteral("usr-access-allbut-") + rights.join(QLatin1Char('-')); }

// Reads the table cannot pick by itself: a list that needs a query, a row whose routes all take an
// id. Keyed by the table's row.
struct TableSample {
    const char* row;
    const char* method;
    const char* target;
    MicroserviceHost host;
    const char* body;
    // What the owner's account must hold before each call (see arranged()): none when empty.
    const char* arrangement = "";
    // A right the route's own check asks beside the row's (the kind of the action named): the
    // row's holders hold it too.
    const char* alsoHeld = "";
};
const TableSample kTableSamples[] = {
    {"/content", "GET", "/content/news", MicroserviceHost::api, ""},
    {"/reviews", "GET", "/reviews?state=all&limit=5", MicroserviceHost::api, ""},
    {"/onboarding", "GET", "/onboarding/state", MicroserviceHost::api, ""},
    {"/conversation", "POST", "/conversation/respond", MicroserviceHost::ai, R"({"history":[],"command":"hello"})"},
    {"/dummy", "POST", "/dummy/regenerate-pending-action", MicroserviceHost::ai,
     R"({"pendingActionId":"pa-mendara-memory-1","prompt":"Shorter"})", "", "memory_management"},
    {"/whatsapp/messaging", "GET", "/whatsapp/messaging/conversations/wa-thread-priya/messages", MicroserviceHost::api, ""},
    {"/social-messaging", "GET",
     "/social-messaging/conversations/ig-thread-maya/messages?platform=instagram&pageId=fb-page-lindqvist", MicroserviceHost::api,
     ""},
    {"POST /linkedin/post-analytics", "POST", "/linkedin/post-analytics", MicroserviceHost::sm,
     R"({"postUrn":"urn:li:share:1"})"},
    {"/sm-accounts", "GET", "/sm-accounts/usr-mendara-owner", MicroserviceHost::api, ""},
    {"/pending-actions/threads", "POST", "/pending-actions/threads/wa-thread-priya/draft", MicroserviceHost::api, "{}"},
    {"/connections", "POST", "/connections/conn-m-zcrm-1/sync-now", MicroserviceHost::api, "{}"},
    {"/upload", "POST", "/upload/single", MicroserviceHost::api, "{}"},
    {"/ads-analytics", "POST", "/ads-analytics/stats?platform=meta", MicroserviceHost::api,
     R"({"startDate":"2026-12-01","endDate":"2026-12-10"})"},
    {"/analytics", "GET", "/analytics?analyticsType=ACCOUNT&startDate=2026-12-01&endDate=2026-12-10", MicroserviceHost::api, ""},
    {"/bios/input-streams", "GET", "/bios/input-streams/by-connection?connectionId=conn-m-zcrm-1", MicroserviceHost::api, ""},
    {"/dossier", "GET", "/dossier/mentions/reports/dos-m-5", MicroserviceHost::api, ""},
    {"/digest", "GET", "/digest/history", MicroserviceHost::api, ""},
    {"/tracking", "GET", "/tracking/twitter", MicroserviceHost::api, ""},
    {"PUT /user/profile", "PUT", "/user/profile", MicroserviceHost::api, R"({"introduction":"Hello"})"},
    {"DELETE /tasks/:id", "DELETE", "/tasks/%1", MicroserviceHost::api, "", "freshTask"},
    {"/setup/sessions", "POST", "/setup/sessions", MicroserviceHost::api, R"({"kind":"goal","originHint":"new"})"},
    {"POST /messaging/templates/sync", "POST", "/messaging/templates/sync", MicroserviceHost::api, "{}"},
    {"/broadcast", "GET", "/broadcast/messaging-summary", MicroserviceHost::api, ""},
    {"GET /broadcast/pending-actions/:id", "GET", "/broadcast/pending-actions/pa-mendara-review-1", MicroserviceHost::api, ""},
    {"/notes", "POST", "/notes", MicroserviceHost::api, R"({"title":"Sample","content":"A note of the walk"})"},
    {"GET /notes/:id", "GET", "/notes/note-m-1", MicroserviceHost::api, ""},
    // The seed's ad campaign and the owner's own Facebook and Instagram accounts.
    {"/ads-management", "GET", "/ads-management/adsets?platform=meta&startDate=2026-12-01&endDate=2026-12-10&campaignId=g-771",
     MicroserviceHost::api, ""},
    {"/facebook", "GET", "/facebook/get-user-profile?pageId=fb-user-avery", MicroserviceHost::sm, ""},
    {"/instagram", "POST", "/instagram/hide-comment", MicroserviceHost::sm,
     R"({"igUserId":"ig-lindqvist","commentId":"ig-c-2","hidden":false})"},
    // The Instagram reads the social host takes by POST.
    {"POST /instagram/profiles", "POST", "/instagram/profiles", MicroserviceHost::sm, R"({"accountId":"ig-avery-studio"})"},
    {"POST /instagram/media", "POST", "/instagram/media", MicroserviceHost::sm, R"({"accountId":"ig-lindqvist"})"},
    {"POST /instagram/get-comments", "POST", "/instagram/get-comments", MicroserviceHost::sm,
     R"({"igUserId":"ig-lindqvist","mediaId":"ig-media-1"})"},
    {"POST /instagram/get-post-insights", "POST", "/instagram/get-post-insights", MicroserviceHost::sm,
     R"({"igUserId":"ig-lindqvist","mediaId":"ig-media-1"})"},
    {"POST /instagram/public-posts", "POST", "/instagram/public-posts", MicroserviceHost::sm,
     R"({"handle":"lindqvist.council"})"},
    // Writes that answer their holders only with a whole body and, for two of them, an arrangement
    // made again before each call since a call uses it up: the walk standing on its team invites,
    // a strategy setup conversation to commit ("%1" is its id).
    {"/onboarding/team-invites", "POST", "/onboarding/team-invites", MicroserviceHost::api,
     R"({"invites":[{"email":"walk@mendara.example","role":"VIEWER"}]})", "walkOnTeamInvites", "profile_manage"},
    {"/user-connections", "POST", "/user-connections", MicroserviceHost::api,
     R"({"provider":"openai","purpose":"VIDEO_GEN","authType":"API_KEY","credentials":{"apiKey":"sk-walk-0000"}})"},
    {"/setup/sessions/:conversationId/commit", "POST", "/setup/sessions/%1/commit", MicroserviceHost::api,
     R"({"name":"Walked strategy"})", "strategySetup"},
};
}  // namespace

// Whether the route a sample calls (by method and target, a parameter matching any segment)
// answers a member without its right with no records instead of a refusal.
bool sampleTakesNoneWithoutRight(const ordered_json& routes, const char* method, const char* target)
{
    const QStringList wanted = QString::fromLatin1(target).section(QLatin1Char('?'), 0, 0).split(QLatin1Char('/'));
    for (const auto& r : routes) {
        if (r["method"] != method)
            continue;
        const QStringList pattern = QString::fromStdString(r["pattern"]).split(QLatin1Char('/'));
        if (pattern.size() != wanted.size())
            continue;
        bool same = true;
        for (int i = 0; i < pattern.size() && same; ++i)
            same = pattern[i].startsWith(QLatin1Char(':')) || pattern[i] == wanted[i];
        if (same)
            return r.value("noneWithoutRight", false);
    }
    return false;
}

class LocalServiceAccessTableTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    ordered_json routes;
    QHash<QString, QByteArray> tokens;

    QByteArray tokenOf(const QString& user)
    {
        if (!tokens.contains(user))
            tokens.insert(user, service->issueToken(user, "mendara").toUtf8());
        return tokens.value(user);
    }
    LocalServiceFixture::Reply call(const QString& user, MicroserviceHost host, const QByteArray& method, const QString& target,
                                    const QByteArray& body)
    {
        QList<Header> h{{"Authorization", "Bearer " + tokenOf(user)}, {"X-Brand", "mendara"}};
        if (user != QLatin1String(kTableOwner))
            h.append(Header("X-Quorvel-Effected-Id", kTableOwner));
        if (body.isEmpty())
            return service->request(host, method, target, nullptr, h);
        h.append(Header("Content-Type", "application/json"));
        return service->rawRequest(host, method, target, body, h);
    }
    // Makes what a sample's call needs in the owner's account; answers the call's target.
    QString arranged(const QString& arrangement, const QString& target)
    {
        if (arrangement == QLatin1String("walkOnTeamInvites")) {
            const auto walk = service->request(
                MicroserviceHost::api, "POST", "/__test/onboarding/walk",
                ordered_json{{"brand", "mendara"},
                             {"userId", kTableOwner},
                             {"substeps", ordered_json::array({ordered_json{
                                              {"moduleId", "team-invites"}, {"substepId", "invites"}, {"kind", "module"}}})}});
            return walk.status == 200 ? target : QString();
        }
        if (arrangement == QLatin1String("strategySetup")) {
            const auto made = call(kTableOwner, MicroserviceHost::api, "POST", QStringLiteral("/setup/sessions"),
                                   R"({"kind":"strategy","originHint":"new"})");
            if (made.status != 201)
                return QString();
            return target.arg(QString::fromStdString(made.json["data"].value("conversationId", std::string())));
        }
        // A task of the owner's of its own for each call that deletes one.
        if (arrangement == QLatin1String("freshTask")) {
            const auto made = call(kTableOwner, MicroserviceHost::api, "POST", QStringLiteral("/tasks"), R"({"title":"To go"})");
            if (made.status != 201)
                return QString();
            return target.arg(QString::fromStdString(made.json["data"].value("id", std::string())));
        }
        return target;
    }
    // The owner's walk back to the one a fresh account starts on.
    void restoreArrangement(const QString& arrangement)
    {
        if (arrangement == QLatin1String("walkOnTeamInvites"))
            QCOMPARE(service
                         ->request(MicroserviceHost::api, "POST", "/__test/onboarding/walk",
                                   ordered_json{{"brand", "mendara"}, {"userId", kTableOwner}, {"walk", "default"}})
                         .status,
                     200);
    }
    static bool refusedByTheTable(const LocalServiceFixture::Reply& r)
    {
        return r.status == 403 && r.json.is_object() && r.json.contains("permission");
    }
    // Every list in the answer is empty.
    static bool holdsNoRecords(const ordered_json& j)
    {
        if (j.is_array())
            return j.empty();
        if (j.is_object())
            for (const auto& [key, value] : j.items())
                if (!holdsNoRecords(value))
                    return false;
        return true;
    }
    static QString placeholders(const std::string& pattern)
    {
        return QString::fromStdString(pattern).replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("x"));
    }
    void addMember(ordered_json& list, const QString& user, const ordered_json& permissions)
    {
        list.push_back(ordered_json{{"id", "tm-" + user.toStdString()},
                                    {"leaderId", kTableOwner},
                                    {"memberUserId", user.toStdString()},
                                    {"role", "MEMBER"},
                                    {"status", "ACTIVE"},
                                    {"permissions", permissions},
                                    {"_brand", "mendara"}});
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        const auto table = service->request(MicroserviceHost::api, "GET", "/__test/access");
        QCOMPARE(table.status, 200);
        routes = table.json["data"];
        QVERIFY(routes.size() > 250);
        // One member per right and one per set of rights a route asks, made once for the walk.
        QSet<QString> singles;
        QSet<QStringList> sets;
        for (const auto& r : routes)
            for (const char* key : {"read", "write", "raisingRight"}) {
                const QStringList rights = tableRightsOf(r[key]);
                if (rights.isEmpty())
                    continue;
                sets.insert(rights);
                for (const auto& right : rights)
                    singles.insert(right);
            }
        ordered_json members = ordered_json::array();
        for (const auto& right : singles)
            addMember(members, onlyMember(right), ordered_json{{right.toStdString(), true}});
        for (const auto& sample : kTableSamples)
            if (*sample.alsoHeld)
                for (const auto& r : routes)
                    if (r["row"] == sample.row && r["method"] == sample.method)
                        for (const auto& right : tableRightsOf(std::string(sample.method) == "GET" ? r["read"] : r["write"]))
                            addMember(members, alsoHolding(right, QString::fromLatin1(sample.alsoHeld)),
                                      ordered_json{{right.toStdString(), true}, {sample.alsoHeld, true}});
        for (const auto& rights : sets) {
            ordered_json all = ordered_json::object();
            for (const auto& key : TeamMemberPermissions::wireKeys())
                all[key.toStdString()] = !rights.contains(key);
            addMember(members, allButMember(rights), all);
        }
        const auto stored = service->request(MicroserviceHost::api, "POST", "/__test/records/team_memberships", members);
        QCOMPARE(stored.status, 201);
    }
    void cleanupTestCase() { service.reset(); }

    // A right the table asks that is not one of the client's permission names would never be
    // granted to anyone: the route would be closed to every member.
    void everyRightIsAPermissionName()
    {
        const QStringList known = TeamMemberPermissions::wireKeys();
        for (const auto& r : routes)
            for (const char* key : {"read", "write", "raisingRight"})
                for (const auto& right : tableRightsOf(r[key]))
                    QVERIFY2(known.contains(right),
                             qPrintable(right + QStringLiteral(" of ") + QString::fromStdString(r["row"].get<std::string>())));
    }

    // Every route a delegated call reaches: a member holding every right but the route's is refused
    // with the route's right named, before the handler looks at the path's ids or the body; a member
    // holding just that right, and the owner, pass the table (the handler answers whatever it does).
    void everyRouteRefusesAMemberWithoutItsRight_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("noneWithoutRight");
        for (const auto& r : routes) {
            const std::string kind = r["kind"];
            if (kind != "right" && kind != "member")
                continue;
            const std::string method = r["method"];
            const QStringList rights = tableRightsOf(method == "GET" ? r["read"] : r["write"]);
            QTest::addRow("%s %s %s", r["role"].get<std::string>().c_str(), method.c_str(),
                          r["pattern"].get<std::string>().c_str())
                << QString::fromStdString(r["role"]) << QByteArray::fromStdString(method) << placeholders(r["pattern"]) << rights
                << QString::fromStdString(kind) << r.value("noneWithoutRight", false);
        }
    }
    void everyRouteRefusesAMemberWithoutItsRight()
    {
        QFETCH(QString, role);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QStringList, rights);
        QFETCH(QString, kind);
        QFETCH(bool, noneWithoutRight);
        const auto host = tableHostOf(role.toStdString());
        const QByteArray body = method == "GET" ? QByteArray() : QByteArray("{}");
        if (kind == QLatin1String("member") || rights.isEmpty()) {
            // The home of the account is any member's: only someone outside its team is refused.
            QCOMPARE(call(kTableOutsider, host, method, target, body).status, 403);
            QVERIFY(call(onlyMember(QStringLiteral("ai_chat")), host, method, target, body).status != 403);
            return;
        }
        if (noneWithoutRight) {
            // A list every member's page shows: without the right it answers, and holds nothing.
            const auto none = call(allButMember(rights), host, method, target, body);
            QCOMPARE(none.status, call(kTableOwner, host, method, target, body).status);
            QVERIFY2(holdsNoRecords(none.json), none.body.constData());
            QCOMPARE(call(kTableOutsider, host, method, target, body).status, 403);
            return;
        }
        const auto refused = call(allButMember(rights), host, method, target, body);
        QCOMPARE(refused.status, 403);
        QVERIFY2(rights.contains(QString::fromStdString(refused.json.value("permission", std::string()))),
                 refused.body.constData());
        QVERIFY2(QString::fromStdString(refused.json.value("message", std::string())).contains(rights.front()),
                 refused.body.constData());
        QCOMPARE(call(kTableOutsider, host, method, target, body).status, 403);
        const auto held = call(onlyMember(rights.front()), host, method, target, body);
        QVERIFY2(!refusedByTheTable(held), held.body.constData());
        const auto own = call(kTableOwner, host, method, target, body);
        QVERIFY2(!refusedByTheTable(own), own.body.constData());
    }

    // One call of every row of the table, real ids and bodies: 2xx for the owner and for a member
    // holding exactly the row's right, 403 for a member holding every other right. A row without a
    // list of its own takes its call from the samples above; each row needs one.
    // The playbooks page reads the notes list: a member who may view playbooks and not manage
    // notes reads the rules among them, and nothing else of the notes.
    void aPlaybookViewerReadsOnlyTheRules()
    {
        const auto all = call(kTableOwner, MicroserviceHost::api, "GET", QStringLiteral("/notes?limit=100"), {});
        QCOMPARE(all.status, 200);
        const auto rules = call(onlyMember(QStringLiteral("playbook_view")), MicroserviceHost::api, "GET",
                                QStringLiteral("/notes?limit=100"), {});
        QCOMPARE(rules.status, 200);
        const auto isRule = [](const ordered_json& note) {
            for (const auto& t : note.value("tags", ordered_json::array()))
                if (t.is_string() && t.get<std::string>().rfind("playbook:", 0) == 0)
                    return true;
            return false;
        };
        bool ownerHasOthers = false;
        for (const auto& n : all.json["data"]["items"])
            ownerHasOthers = ownerHasOthers || !isRule(n);
        QVERIFY(ownerHasOthers);
        QStringList ids;
        for (const auto& n : rules.json["data"]["items"]) {
            QVERIFY2(isRule(n), n.dump().c_str());
            ids << QString::fromStdString(n.value("id", std::string()));
        }
        QVERIFY2(ids.contains(QStringLiteral("note-m-pb1")), qPrintable(ids.join(QLatin1Char(' '))));
        // One note by its id stays the notes right's.
        QCOMPARE(
            call(onlyMember(QStringLiteral("playbook_view")), MicroserviceHost::api, "GET", QStringLiteral("/notes/note-m-1"), {})
                .status,
            403);
    }

    void everyRowAnswersItsHolders_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<bool>("noneWithoutRight");
        QTest::addColumn<QString>("alsoHeld");
        QMap<QString, const ordered_json*> rows;  // row -> a route it rules
        for (const auto& r : routes) {
            const std::string kind = r["kind"];
            if (kind != "right")
                continue;
            const QString row = QString::fromStdString(r["row"]);
            const bool plainRead = r["method"] == "GET" && r["pattern"].get<std::string>().find(':') == std::string::npos;
            if (!rows.contains(row) ||
                (plainRead && !(rows[row]->at("method") == "GET" &&
                                rows[row]->at("pattern").get<std::string>().find(':') == std::string::npos)))
                rows[row] = &r;
        }
        QMap<QString, const TableSample*> samples;
        for (const auto& s : kTableSamples)
            samples.insert(QString::fromLatin1(s.row), &s);
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            const ordered_json& r = *it.value();
            if (const TableSample* s = samples.value(it.key())) {
                const ordered_json* ruled = &r;
                for (const auto& other : routes)
                    if (other["row"] == it.key().toStdString() && other["method"] == s->method)
                        ruled = &other;
                QTest::addRow("%s", qPrintable(it.key()))
                    << int(s->host) << QByteArray(s->method) << QString::fromLatin1(s->target) << QByteArray(s->body)
                    << tableRightsOf(std::string(s->method) == "GET" ? (*ruled)["read"] : (*ruled)["write"])
                    << QString::fromLatin1(s->arrangement) << sampleTakesNoneWithoutRight(routes, s->method, s->target)
                    << QString::fromLatin1(s->alsoHeld);
                continue;
            }
            const bool plainRead = r["method"] == "GET" && r["pattern"].get<std::string>().find(':') == std::string::npos;
            QVERIFY2(plainRead, qPrintable(it.key() + QStringLiteral(" has no call of its own here: add a sample")));
            QTest::addRow("%s", qPrintable(it.key()))
                << int(tableHostOf(r["role"])) << QByteArray("GET") << QString::fromStdString(r["pattern"]) << QByteArray()
                << tableRightsOf(r["read"]) << QString() << r.value("noneWithoutRight", false) << QString();
        }
    }
    void everyRowAnswersItsHolders()
    {
        QFETCH(int, host);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, rights);
        QFETCH(QString, arrangement);
        QFETCH(bool, noneWithoutRight);
        QFETCH(QString, alsoHeld);
        const auto h = MicroserviceHost(host);
        // A read any member may make: someone outside the team is the one refused. A row that
        // takes one of several rights answers a member holding any one of them alone (the route's
        // own check agrees with its row).
        QStringList users{QString::fromLatin1(kTableOwner)};
        for (const QString& right : rights.isEmpty() ? QStringList{QStringLiteral("ai_chat")} : rights)
            users << (alsoHeld.isEmpty() ? onlyMember(right) : alsoHolding(right, alsoHeld));
        for (const QString& user : users) {
            const QString arrangedTarget = arranged(arrangement, target);
            QVERIFY2(!arrangedTarget.isEmpty(), qPrintable(arrangement + QStringLiteral(" could not be arranged")));
            const auto r = call(user, h, method, arrangedTarget, body);
            QVERIFY2(r.status >= 200 && r.status < 300,
                     qPrintable(user + QStringLiteral(": ") + QString::number(r.status) + QLatin1Char(' ') + r.body.left(300)));
        }
        const QString refusedTarget = arranged(arrangement, target);
        restoreArrangement(arrangement);
        if (noneWithoutRight) {
            const auto none = call(allButMember(rights), h, method, refusedTarget, body);
            QVERIFY2(none.status >= 200 && none.status < 300 && holdsNoRecords(none.json), none.body.constData());
            QCOMPARE(call(kTableOutsider, h, method, refusedTarget, body).status, 403);
            return;
        }
        QCOMPARE(
            call(rights.isEmpty() ? QString::fromLatin1(kTableOutsider) : allButMember(rights), h, method, refusedTarget, body)
                .status,
            403);
    }
};

APP_TEST_CLASS(LocalServiceAccessTableTest)
#include "test_access_table.moc"
