// Notification kinds, the routes a tapped notification opens, the read-state calls against the
// local service, the failed-notification history and the sample payloads.
#include "services/notification_service.h"
#include "services/user_feedback.h"
#include "services/preferences.h"
#include "shell_fixtures.h"
#include "test_main.h"
#include "wait_for.h"

// Tests that only work on text or payloads make no use of an account. The one that needs an
// account signs in itself, because init() leaves the session signed out. The local service is
// shared by the whole class, while the environment and the session are made new for every test.
class NotificationsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    // Besides isolating a test, this gives access to the file log through logText(), which several
    // tests use to see what was or was not logged.
    std::unique_ptr<TestEnv> env;
    NotificationService& notifications() { return NotificationService::instance(); }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    // Qt Test runs this before every data row too, not just before every test function, so a row
    // can't inherit log lines or service records from the row before it.
    void init()
    {
        env = std::make_unique<TestEnv>();
        ServiceLocator::instance().authService().resetForTesting();
        service->reset();
    }

    void kindFromText_data()
    {
        QTest::addColumn<QString>("text");
        // A QString column can't carry "no value", so this flag says when kindFromText() must pass
        // std::nullopt instead of the text.
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("kind");
        QTest::newRow("older text, any case") << "digest_ready" << false << "CONTENT_READY";
        QTest::newRow("dash form") << "PENDING-APPROVAL" << false << "PENDING_APPROVAL";
        QTest::newRow("long form") << "contact_special_day_reminder" << false << "CONTACT_SPECIAL_DAY";
        QTest::newRow("direct message") << "dm" << false << "INCOMING_DM";
        // An unknown text falls back to ACCOUNT rather than failing, so a kind this build has not
        // heard of still gives a usable notification.
        QTest::newRow("unheard of") << "SOMETHING_NEW" << false << "ACCOUNT";
        QTest::newRow("absent") << "" << true << "ACCOUNT";
    }
    void kindFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, absent);
        QFETCH(QString, kind);
        // The second branch names std::optional<QString> in full because std::nullopt and a plain
        // QString have no common type for the conditional.
        const auto type = NotificationTypes::fromString(absent ? std::nullopt : std::optional<QString>(text));
        QCOMPARE(NotificationTypes::name(type), kind);
    }

    void allNineteenKindsInOrder()
    {
        // The count and both ends of the list are pinned, so adding, removing or moving a kind at
        // either end has to be matched here. The loop below also fails if two kinds accept the
        // same text, since that text can map back to just one of them.
        QCOMPARE(NotificationTypes::all().size(), 19);
        QCOMPARE(NotificationTypes::name(NotificationTypes::all().first()), QStringLiteral("NEW_TWEET"));
        QCOMPARE(NotificationTypes::name(NotificationTypes::all().last()), QStringLiteral("INCOMING_DM"));
        // Every accepted text maps back to its own member.
        for (NotificationType t : NotificationTypes::all())
            for (const QString& text : NotificationTypes::acceptedTexts(t))
                QCOMPARE(NotificationTypes::fromString(text), t);
    }

    void routes_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("route");
        // There is no "notificationType" here, so the kind is taken from "type". Without a
        // conversation id, NEWS opens its own page.
        QTest::newRow("older kind key, no conversation") << R"({"type":"NEWS"})"
                                                         << "/feed/news";
        QTest::newRow("conversation") << R"({"notificationType":"NEW_TWEET","conversationId":"c-1"})"
                                      << "/conversation/c-1?from=notifications";
        // Slash, question mark, equals sign and hash are escaped, so the id stays one path
        // segment. Left raw, "../settings?x=1#y" would bring its own path, query and fragment into
        // the route.
        QTest::newRow("conversation id is percent-encoded")
            << R"({"notificationType":"NEW_TWEET","conversationId":"../settings?x=1#y"})"
            << "/conversation/..%2Fsettings%3Fx%3D1%23y?from=notifications";
        // For conversations the presence of the key decides, not its content: an empty id still
        // gives a conversation route with an empty segment. The empty pending action id below is
        // treated the other way and falls back to the inbox.
        QTest::newRow("empty conversation id still counts") << R"({"notificationType":"REEL","conversationId":""})"
                                                            << "/conversation/?from=notifications";
        QTest::newRow("digest") << R"({"notificationType":"CONTENT_READY","digestId":"d 7"})"
                                << "/digest/d%207";
        QTest::newRow("digest without id") << R"({"notificationType":"CONTENT_READY"})"
                                           << "/digest/latest";
        QTest::newRow("pending action") << R"({"notificationType":"PENDING_APPROVAL","pendingActionId":"pa/1"})"
                                        << "/pending-action/pa%2F1";
        QTest::newRow("empty pending action id") << R"({"notificationType":"PENDING_APPROVAL","pendingActionId":""})"
                                                 << "/notifications";
        // A JSON number is accepted as an id and written as its digits, so 42 becomes the segment
        // "42".
        QTest::newRow("numeric id turned into text") << R"({"notificationType":"PENDING_APPROVAL","pendingActionId":42})"
                                                     << "/pending-action/42";
        // For a broadcast the saga takes the path and the conversation moves to the query, so here
        // the conversation id does not win the route as it does for NEW_TWEET. Its "&" becomes
        // %26, as otherwise "2" would read as a separate parameter.
        QTest::newRow("broadcast saga with conversation")
            << R"({"notificationType":"BROADCAST_COMPLETE","sagaId":"s1","conversationId":"c&2"})"
            << "/broadcast/saga/s1?conversationId=c%262";
        QTest::newRow("broadcast without saga") << R"({"notificationType":"BROADCAST_COMPLETION"})"
                                                << "/broadcast/activity";
        QTest::newRow("engagement without post")
            << R"({"notificationType":"ENGAGEMENT_ALERT","platform":"instagram","platformUserId":"u/9"})"
            << "/your-activity/instagram/u%2F9";
        // The post is optional and goes to the query, while platform and user form the path. The
        // row after this one shows that a platform without a user drops back to the bare activity
        // page.
        QTest::newRow("engagement with post")
            << R"({"notificationType":"ENGAGEMENT","platform":"x","platformUserId":"9","postId":"p?1"})"
            << "/your-activity/x/9?post=p%3F1";
        QTest::newRow("engagement missing user") << R"({"notificationType":"ENGAGEMENT_ALERT","platform":"x"})"
                                                 << "/your-activity";
        QTest::newRow("special day") << R"({"notificationType":"SPECIAL_DAY"})"
                                     << "/contacts";
        QTest::newRow("proposal") << R"({"notificationType":"CONTENT_PROPOSAL"})"
                                  << "/notifications";
        QTest::newRow("suggestion") << R"({"notificationType":"RESPONSE_SUGGESTION"})"
                                    << "/chat";
        QTest::newRow("onboarding") << R"({"notificationType":"ONBOARDING"})"
                                    << "/onboarding";
        QTest::newRow("dm") << R"({"notificationType":"DIRECT_MESSAGE"})"
                            << "/messaging";
        // With no keys at all the kind is the ACCOUNT fallback, whose route is the inbox.
        QTest::newRow("nothing") << R"({})"
                                 << "/notifications";
    }
    void routes()
    {
        QFETCH(QString, data);
        QFETCH(QString, route);
        QCOMPARE(NotificationService::routeFor(ordered_json::parse(data.toStdString())), route);
    }

    // Navigation replaces the location and writes only the marked lines to the file log.
    void navigationAndItsLines()
    {
        // It stands in for the real user interface: toasts are swallowed, and a navigation is
        // written down and reported as done by returning true.
        struct RecordingFeedback : UserFeedback {
            QStringList went;
            void toast(const QString&, const QString&, ToastVariant, int, QList<ToastAction>) override {}
            bool navigate(const QString& location) override
            {
                went << location;
                return true;
            }
        } feedback;
        QStringList& went = feedback.went;
        // Installs a pointer to an object on this function's stack, so it must be taken out again
        // before the function returns.
        UserFeedback::install(&feedback);
        notifications().navigateBasedOnNotification(ordered_json::parse(R"({"notificationType":"ACCOUNT"})"));
        QCOMPARE(went, QStringList{QStringLiteral("/notifications")});
        const QString log = env->logText();
        QVERIFY(log.contains(QStringLiteral("🧭 Starting navigation")));
        QVERIFY(log.contains(QStringLiteral("🏷️ Parsed notification type: ACCOUNT")));
        QVERIFY(log.contains(QStringLiteral("Navigating to notifications page")));
        QVERIFY(!log.contains(QStringLiteral("Navigation handling completed")));  // no marker

        // Removes the recorder and at the same time sets up the second case, navigating with no
        // feedback installed. The size staying at 1 shows that nothing reached the recorder, and
        // the log says why.
        UserFeedback::install(nullptr);
        notifications().navigateBasedOnNotification(ordered_json::parse(R"({"notificationType":"ACCOUNT"})"));
        QCOMPARE(went.size(), 1);
        QVERIFY(env->logText().contains(QStringLiteral("Cannot navigate")));
    }

    void failedNotificationHistory()
    {
        auto& prefs = Preferences::instance();
        // The history is kept in the preferences as a list of strings, one JSON object per entry,
        // so the test can write it directly.
        prefs.setStringList(NotificationService::failedNotificationsKey,
                            {QStringLiteral(R"({"id":"a"})"), QStringLiteral(R"({"id":"b"})")});
        QCOMPARE(notifications().getFailedNotifications().size(), 2);
        QVERIFY(notifications().getFailedNotifications().at(1)["id"] == "b");
        // "[1]" parses as JSON but is not an object. One such entry empties the whole result, the
        // good entry "a" included.
        prefs.setStringList(NotificationService::failedNotificationsKey,
                            {QStringLiteral(R"({"id":"a"})"), QStringLiteral("[1]")});
        QVERIFY(notifications().getFailedNotifications().isEmpty());
        notifications().clearFailedNotifications();
        QVERIFY(!prefs.contains(NotificationService::failedNotificationsKey));
        // "failed" in lower case is no marker: the clearing line stays out of the file log.
        QVERIFY(!env->logText().contains(QStringLiteral("Cleared failed notifications history")));
    }

    // Read-state calls reach the service only while signed in, with the id as one path segment.
    void readStateAgainstTheService()
    {
        // Nobody is signed in yet. The call must still finish without throwing, and the journal
        // shows that no request was sent.
        apptest::waitForOrThrow(notifications().markAllAsRead());
        QVERIFY(shellfix::requestsTo(*service, "/push-notification/read-all").isEmpty());

        QVERIFY(shellfix::signIn());
        service->clearJournal();
        apptest::waitForOrThrow(notifications().markNotificationAsRead(QStringLiteral("ntf-mendara-1")));
        // Reads the service's own records instead of the client's view, so the check does not
        // depend on the code under test.
        const auto one = service->records("notifications", "mendara", "usr-mendara-owner");
        // Looks up a record's "read" field by id. A missing record and a record without that field
        // both give false.
        auto readOf = [&](const ordered_json& records, const std::string& id) {
            for (const auto& r : records)
                if (r.value("id", "") == id)
                    return r.value("read", false);
            return false;
        };
        QVERIFY(readOf(one, "ntf-mendara-1"));
        QVERIFY(!readOf(one, "ntf-mendara-2"));

        // If this id were put into the URL unescaped, the path would resolve to the read-all route
        // and mark everything. The second notification staying unread shows that it did not, and
        // the failed call leaves a log line with the raw id.
        apptest::waitForOrThrow(notifications().markNotificationAsRead(QStringLiteral("a/../read-all")));
        QVERIFY(!readOf(service->records("notifications", "mendara", "usr-mendara-owner"), "ntf-mendara-2"));
        QVERIFY(env->logText().contains(QStringLiteral("❌ Mark notification as read failed: a/../read-all")));

        QVERIFY(apptest::waitForOrThrow(notifications().markAllAsRead()).succeeded);
        // Read back as the inbox reads it (some rows say "read" through "isRead" or "readAt").
        for (const auto& n : apptest::waitForOrThrow(notifications().fetchNotifications()))
            QVERIFY2(n.read, qPrintable(n.id));
        // Exactly one PUT is expected, the one from markAllAsRead() above. The id ending in
        // "read-all" must not have produced another.
        QCOMPARE(shellfix::requestsTo(*service, "/push-notification/read-all", "PUT").size(), 1);
    }

    void samplePayloads()
    {
        // The body comes first and the title second: "t" turns up below as the alert title.
        const ordered_json p = NotificationPayloadTester::generatePayload(QStringLiteral("b"), QStringLiteral("t"),
                                                                          NotificationType::CONTENT_PROPOSAL_READY);
        QVERIFY(p["data"]["notificationType"] == "CONTENT_PROPOSAL_READY");
        // The payload carries two kind keys with different spellings, the exact member name in
        // "notificationType" and a shorter lower-case text in "type".
        QVERIFY(p["data"]["type"] == "content_proposal");
        QVERIFY(p["data"]["conversationId"] == "test-conversation-123");
        QVERIFY(p["data"]["platform"] == "LINKEDIN");
        QVERIFY(p["apns"]["payload"]["data"] == p["data"]);
        QVERIFY(p["apns"]["payload"]["aps"]["alert"]["title"] == "t");
        QVERIFY(p["android"]["notification"]["channel_id"] == "high_importance_channel");

        QString shown;
        // The presenter is a static hook and this lambda captures a local by reference, so it is
        // cleared straight after use. The text is compared without waiting, which relies on
        // simulateKind() calling the hook before it returns.
        NotificationPayloadTester::presenter = [&](const QString& title, const QString& body) { shown = title + "|" + body; };
        const ordered_json approval = NotificationPayloadTester::simulateKind(NotificationType::PENDING_APPROVAL);
        NotificationPayloadTester::presenter = {};
        QCOMPARE(shown, QStringLiteral("PENDING_APPROVAL Test|This is a test notification for PENDING_APPROVAL"));
        // A sample approval has no pending action id: opening it goes to the inbox.
        QCOMPARE(NotificationService::routeFor(approval["data"]), QStringLiteral("/notifications"));
    }
};

APP_TEST_CLASS(NotificationsTest)
#include "test_notifications.moc"
