/*
 * Pins how SessionContext and TeamMemberPermissions are read from JSON, what fills the gaps, what
 * is refused and what is written back. Tests parse a literal, hand it to a fromJson that answers
 * an optional, then compare its fields or the toJson result; one works on a permission set built
 * by hand. The class holds no state, so no test depends on another having run. Two tests take
 * their rows from the slot of the same name ending in _data.
 */
#include "models/session_context.h"
#include "test_main.h"
#include "utils/app_clock.h"

namespace {
// Parsing throws on malformed text, so a typo in a literal shows up as an exception and not as an
// empty optional from fromJson.
ordered_json j(const char* text) { return ordered_json::parse(text); }
}  // namespace

class SessionContextTest : public QObject {
    Q_OBJECT
private slots:
    void readsAFullContext()
    {
        const auto ctx = SessionContext::fromJson(j(R"({
            "userId": "u1",
            "subscription": {"status": "ACTIVE", "features": "BASIC", "isComp": true},
            "hasOwnWorkspace": true,
            "ownWorkspace": {"onboardingComplete": true, "onboardingStep": "done"},
            "supporterOf": [{"operatorId": "op9"}],
            "teamMemberships": [{
                "operatorId": "op1", "leaderId": "L1", "leaderName": "Lea", "leaderEmail": "lea@x.io",
                "role": "ADMIN", "isPrimary": true, "joinedAt": "2024-05-01T10:00:00Z",
                "permissions": {"task_view": true, "notes_view": false}
            }]})"));
        // QVERIFY leaves the test on failure, so the dereferences below are reached only when a
        // context was read.
        QVERIFY(ctx);
        QCOMPARE(ctx->userId, QStringLiteral("u1"));
        QCOMPARE(ctx->subscription.status, QStringLiteral("ACTIVE"));
        QVERIFY(ctx->subscription.isComp);
        QVERIFY(ctx->isOwnWorkspaceOnboarded());
        QCOMPARE(ctx->ownWorkspace->onboardingStep, std::optional<QString>(QStringLiteral("done")));
        QCOMPARE(ctx->supporterOf.size(), 1);
        QCOMPARE(ctx->supporterOf[0].operatorId, QStringLiteral("op9"));
        QVERIFY(ctx->hasTeamMemberships);
        const auto& m = ctx->teamMemberships.at(0);
        QCOMPARE(m.operatorId, QStringLiteral("op1"));
        QCOMPARE(m.role, QStringLiteral("ADMIN"));
        QVERIFY(m.isPrimary);
        // The trailing Z marks UTC, so the text must read as 10:00 UTC whatever the time zone of
        // the machine.
        QCOMPARE(m.joinedAt, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
        QCOMPARE(m.permissions.taskView, std::optional<bool>(true));
        QCOMPARE(m.permissions.notesView, std::optional<bool>(false));
        // A permission has three states: ai_chat is not in the body and stays unset, while
        // notes_view above was sent as false.
        QVERIFY(!m.permissions.aiChat.has_value());
        QVERIFY(ctx->canActFor(QStringLiteral("L1")));
        QVERIFY(!ctx->canActFor(QStringLiteral("L2")));
        QVERIFY(!ctx->canActFor(QString()));

        // Round trip: the written form reads back to the same record.
        const auto again = SessionContext::fromJson(ctx->toJson());
        QVERIFY(again);
        QCOMPARE(*again, *ctx);
    }

    void missingValuesTakeTheirDefaults()
    {
        // An absent joinedAt becomes the time of reading, which can't be known exactly, so it is
        // bracketed between two clock readings.
        const QDateTime before = AppClock::now();
        const auto ctx = SessionContext::fromJson(j(R"({"teamMemberships": [{}]})"));
        QVERIFY(ctx);
        QCOMPARE(ctx->userId, QString());
        // A missing subscription still gives a filled record: the status falls to INACTIVE, yet
        // the features default to ALL.
        QCOMPARE(ctx->subscription.status, QStringLiteral("INACTIVE"));
        QCOMPARE(ctx->subscription.features, QStringLiteral("ALL"));
        QVERIFY(!ctx->hasOwnWorkspace);
        QVERIFY(!ctx->ownWorkspace);
        QVERIFY(ctx->supporterOf.isEmpty());
        const auto& m = ctx->teamMemberships.at(0);
        QCOMPARE(m.role, QStringLiteral("MEMBER"));
        QCOMPARE(m.operatorId, QString());
        QVERIFY(!m.isPrimary);
        QVERIFY(m.joinedAt >= before && m.joinedAt <= AppClock::now());
        // No permissions object: nothing granted.
        QCOMPARE(m.permissions, TeamMemberPermissions{});
        QVERIFY(m.permissions.grantedKeys().isEmpty());
    }

    void operatorIdFallsBackToLeaderId()
    {
        // An empty operatorId counts as missing: "" gives L5 just as the absent key gives L6,
        // while "op" is kept over L7.
        const auto ctx = SessionContext::fromJson(j(R"({"teamMemberships": [
            {"operatorId": "", "leaderId": "L5"}, {"leaderId": "L6"}, {"operatorId": "op", "leaderId": "L7"}]})"));
        QVERIFY(ctx);
        QCOMPARE(ctx->teamMemberships[0].operatorId, QStringLiteral("L5"));
        QCOMPARE(ctx->teamMemberships[1].operatorId, QStringLiteral("L6"));
        QCOMPARE(ctx->teamMemberships[2].operatorId, QStringLiteral("op"));
    }

    void absentMembershipsStayAbsent()
    {
        const auto ctx = SessionContext::fromJson(j(R"({"userId": "u"})"));
        QVERIFY(ctx);
        // The flag tells a missing list from an empty one: missing is written back as null,
        // whereas [] sets the flag and stays an array.
        QVERIFY(!ctx->hasTeamMemberships);
        const ordered_json out = ctx->toJson();
        std::vector<std::string> keys;
        for (auto it = out.begin(); it != out.end(); ++it)
            keys.push_back(it.key());
        // Comparing the sequence catches a reordered key as well as a lost one. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(keys, (std::vector<std::string>{"userId", "subscription", "hasOwnWorkspace", "ownWorkspace", "supporterOf",
                                                 "teamMemberships"}));
        // The document is const, so looking up a key can't add it; the key comparison above has to
        // pass first.
        QVERIFY(out["teamMemberships"].is_null());
        QVERIFY(out["ownWorkspace"].is_null());
        QVERIFY(out["supporterOf"].is_array() && out["supporterOf"].empty());

        const auto empty = SessionContext::fromJson(j(R"({"teamMemberships": []})"));
        QVERIFY(empty->hasTeamMemberships);
        QVERIFY(empty->toJson()["teamMemberships"].is_array());
    }

    // Each row has one bad value, and that alone must make the whole context unreadable instead of
    // falling back to a default.
    void wrongTypesFailTheWholeContext_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("userId number") << R"({"userId": 5})";
        // Nothing is coerced: the text "true" is no boolean here, and neither is the number 1 in
        // the rows below.
        QTest::newRow("hasOwnWorkspace text") << R"({"hasOwnWorkspace": "true"})";
        QTest::newRow("ownWorkspace list") << R"({"ownWorkspace": []})";
        QTest::newRow("onboardingComplete number") << R"({"ownWorkspace": {"onboardingComplete": 1}})";
        QTest::newRow("supporterOf object") << R"({"supporterOf": {}})";
        QTest::newRow("supporter id number") << R"({"supporterOf": [{"operatorId": 3}]})";
        QTest::newRow("memberships object") << R"({"teamMemberships": {}})";
        QTest::newRow("leaderName number") << R"({"teamMemberships": [{"leaderName": 1}]})";
        QTest::newRow("isPrimary text") << R"({"teamMemberships": [{"isPrimary": "yes"}]})";
        QTest::newRow("permission text") << R"({"teamMemberships": [{"permissions": {"task_view": "true"}}]})";
        QTest::newRow("permission number camel") << R"({"teamMemberships": [{"permissions": {"taskView": 1}}]})";
        // The type is right but the text is no date. This is refused, unlike an absent joinedAt,
        // which takes the current time.
        QTest::newRow("joinedAt not a date") << R"({"teamMemberships": [{"joinedAt": "soon"}]})";
        QTest::newRow("subscription status number") << R"({"subscription": {"status": 1}})";
        QTest::newRow("not an object") << R"([1, 2])";
    }
    void wrongTypesFailTheWholeContext()
    {
        QFETCH(QString, body);
        QVERIFY(!SessionContext::fromJson(ordered_json::parse(body.toStdString())));
    }

    void snakeCaseWinsOverCamelCase_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("expected");  // -1 unset, 0 false, 1 true
        // Presence decides, not truth: a false under the snake_case key must still win, or a
        // denied permission would come back as granted.
        QTest::newRow("snake false beats camel true") << R"({"ai_chat": false, "aiChat": true})" << 0;
        QTest::newRow("camel alone") << R"({"aiChat": true})" << 1;
        // A null counts as absent, so the camelCase value is used.
        QTest::newRow("snake null falls to camel") << R"({"ai_chat": null, "aiChat": true})" << 1;
        QTest::newRow("snake true") << R"({"ai_chat": true})" << 1;
        QTest::newRow("neither") << R"({"task_view": true})" << -1;
    }
    void snakeCaseWinsOverCamelCase()
    {
        QFETCH(QString, body);
        QFETCH(int, expected);
        const auto p = TeamMemberPermissions::fromJson(ordered_json::parse(body.toStdString()));
        QVERIFY(p);
        // Maps the column to the three states: -1 gives unset, 0 gives false because 0 == 1 fails,
        // and 1 gives true.
        const std::optional<bool> want = expected < 0 ? std::nullopt : std::optional<bool>(expected == 1);
        QCOMPARE(p->aiChat, want);
    }

    void permissionsWriteAll61KeysInOrder()
    {
        // Adding or removing a flag means changing this count, the size below and the number of
        // nulls.
        QCOMPARE(TeamMemberPermissions::flags().size(), size_t(61));
        const auto p = TeamMemberPermissions::fromJson(j(R"({"task_view": true})"));
        const ordered_json out = p->toJson();
        QCOMPARE(out.size(), size_t(61));
        int nulls = 0;
        for (const auto& v : out)
            nulls += v.is_null() ? 1 : 0;
        // Unset flags are written as null, not left out: 61 keys less the one granted leaves 60.
        QCOMPARE(nulls, 60);
        QCOMPARE(out.begin().key(), std::string("ai_chat"));
        QCOMPARE((--out.end()).key(), std::string("skill_management"));
        QVERIFY(out["task_view"].get<bool>());
    }

    void hasPermissionIsExact()
    {
        TeamMemberPermissions p;
        p.taskView = true;
        p.notesView = false;
        QVERIFY(p.hasPermission(QStringLiteral("task_view")));
        // Names match by exact case and in snake_case only, even though fromJson also accepts the
        // camelCase spelling.
        QVERIFY(!p.hasPermission(QStringLiteral("TASK_VIEW")));
        QVERIFY(!p.hasPermission(QStringLiteral("taskView")));
        QVERIFY(!p.hasPermission(QStringLiteral("notes_view")));
        // An unset flag denies just like a false one, and an unknown name answers false too.
        QVERIFY(!p.hasPermission(QStringLiteral("calendar_view")));
        QVERIFY(!p.hasPermission(QStringLiteral("not_a_permission")));
        // Only flags set to true are listed, so notes_view, which is false, is left out.
        QCOMPARE(p.grantedKeys(), QStringList{QStringLiteral("task_view")});
        // Setting by name must reach the same field that code reads directly; an unknown name is
        // reported by returning false.
        QVERIFY(p.setFlag(QStringLiteral("skill_management"), true));
        QCOMPARE(p.skillManagement, std::optional<bool>(true));
        QVERIFY(!p.setFlag(QStringLiteral("bogus"), true));
    }
};

APP_TEST_CLASS(SessionContextTest)
#include "test_session_context.moc"
