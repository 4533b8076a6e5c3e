// The push diagnostics against the local service over real sockets: the test push's body and the
// service's refusal of it without a device token, the credential check with the report, a 500 of
// either; the page's log lines for opening, each action and a tester run, its busy flag; the
// failed-notification records as the page shows them, the time in UTC for a text ending in Z.
#include "pages/debug/fcm_debug_page_view_model.h"
#include "services/fcm_diagnostics.h"
#include "services/notification_service.h"
#include "services/preferences.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

// One local service is started for the whole suite and shared through `_s`; QtTest runs init()
// before each test function and before each data row, so every case starts signed in, with an
// empty journal and no stored failure records. The exact counts below (one body sent, seven log
// lines) depend on that. The cases go from the service calls up to the page's view model, then to
// its two static formatting helpers, which need no request.
class PushDiagnosticsTest : public QObject {
    Q_OBJECT
    SignedInService _s;

private slots:
    void initTestCase() { _s.startForSuite(); }
    void init()
    {
        _s.signInAfresh();
        // Cleared after the sign-in, so that nothing the sign-in may send is found when a case
        // reads the journal.
        _s.service->clearJournal();
        // The records live in the preferences, not in the view model, so the two that
        // openingLines() stores would otherwise still be there for the cases after it.
        Preferences::instance().remove(NotificationService::failedNotificationsKey);
    }
    void cleanupTestCase() { _s.stop(); }

    void report()
    {
        const ordered_json r = FCMDiagnostics::getTokenDiagnostics();
        // Pins the report to exactly these three keys. The timestamp changes with each run, so it
        // is only required to parse as an ISO date.
        QCOMPARE(r.size(), size_t(3));
        QCOMPARE(r["platform"], "desktop");
        QCOMPARE(r["firebase"], "not_supported");
        QVERIFY(QDateTime::fromString(Json::qstr(r["timestamp"].get<std::string>()), Qt::ISODateWithMs).isValid());
    }

    // The desktop has no device token: the body carries nulls and the service refuses it.
    void testPushWithoutToken()
    {
        const ordered_json result = apptest::waitForOrThrow(FCMDiagnostics::sendTestNotification());
        QCOMPARE(result["success"], false);
        QVERIFY(Json::qstr(result["error"].get<std::string>()).contains("deviceToken is required"));
        // The error text has to carry both the service's own message and the HTTP status, since
        // the page shows this text as its error line.
        QVERIFY(Json::qstr(result["error"].get<std::string>()).contains("400"));
        QCOMPARE(result["diagnostics"]["platform"], "desktop");
        const auto bodies = _s.bodiesSent("POST", "/push-notification/send-test");
        QCOMPARE(bodies.size(), 1);
        // Compared as text, so the key order counts too, and the two nulls must be sent as nulls:
        // a body that left out `deviceToken` or `environment` would fail here.
        QCOMPARE(bodies.first().dump(), std::string(R"({"deviceToken":null,"platform":"ANDROID","environment":null})"));
    }

    // What the service checks of the two calls, and its 500.
    void serviceAnswers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("a test push to a device")
            << "/push-notification/send-test" << QByteArray(R"({"deviceToken":"tok-1","platform":"ANDROID","environment":null})")
            << 200;
        QTest::newRow("an unknown platform")
            << "/push-notification/send-test" << QByteArray(R"({"deviceToken":"tok-1","platform":"WEB"})") << 400;
        QTest::newRow("a report") << "/push-notification/verify-credentials"
                                  << QByteArray(R"({"timestamp":"2026-12-19T09:00:00","platform":"desktop"})") << 200;
        QTest::newRow("a report without platform")
            << "/push-notification/verify-credentials" << QByteArray(R"({"timestamp":"2026-12-19T09:00:00"})") << 400;
        // An empty array is valid JSON, so it gets through the parse in serviceAnswers() and
        // reaches the service, which has to refuse a body that is not an object.
        QTest::newRow("no report") << "/push-notification/verify-credentials" << QByteArray("[]") << 400;
    }
    void serviceAnswers()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Sent straight to the service and not through FCMDiagnostics, so bodies the app would not
        // build can be tried; the token and brand headers therefore have to be given here.
        const auto reply = _s.service->request(
            MicroserviceHost::api, "POST", path, ordered_json::parse(body.toStdString()),
            {{"Authorization", ("Bearer " + _s.ownerToken()).toUtf8()}, {"X-Brand", "mendara"}});
        QVERIFY2(reply.status == status, reply.body.constData());
        // A refusal for the brand is also a failed request and would let a 400 row pass without
        // its body being looked at. An answer without an `error` key reads as an empty text and
        // passes.
        if (status == 400)
            QVERIFY2(reply.json.value("error", std::string()) != "invalid_brand", reply.body.constData());
    }

    void verifyCredentials()
    {
        const ordered_json result = apptest::waitForOrThrow(FCMDiagnostics::verifyServerCredentials());
        QCOMPARE(result["success"], true);
        QCOMPARE(result["serverResponse"]["data"]["credentialsValid"], true);
        const auto bodies = _s.bodiesSent("POST", "/push-notification/verify-credentials");
        QCOMPARE(bodies.size(), 1);
        // The report handed back is the very one that was sent, timestamp included, so what the
        // page shows is what the service received.
        QCOMPARE(bodies.first(), result["diagnostics"]);
        // Scripted only now, because the script takes the next answer to this path and the call
        // above needs the service's own. A failed call reports its status in `error` and has no
        // `serverResponse` key at all.
        _s.service->script("api", "POST", "/push-notification/verify-credentials", 500, {{"message", "credentials store down"}});
        const ordered_json failed = apptest::waitForOrThrow(FCMDiagnostics::verifyServerCredentials());
        QCOMPARE(failed["success"], false);
        QVERIFY(!failed.contains("serverResponse"));
        QVERIFY(Json::qstr(failed["error"].get<std::string>()).contains("500"));
    }

    // Opening the page: both start lines first, then the desktop report and the history count.
    void openingLines()
    {
        // The records are stored as JSON texts. The second has no timestamp, notification or
        // message id, yet it still counts as a record and gets a row.
        Preferences::instance().setStringList(
            NotificationService::failedNotificationsKey,
            {R"({"timestamp":"2026-03-05T09:07:00Z","notification":{"title":"Digest","body":"Ready"},"error":"no route","messageId":"m-1"})",
             R"({"error":"bad payload"})"});
        FCMDebugPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.busy());
        // Waits for the full log as well as for busy to end: two start lines, four from the
        // diagnostics and one from the history make seven.
        QTRY_COMPARE(vm.log().size(), 7);
        QCOMPARE(vm.log(), (QStringList{"📊 Running initial FCM diagnostics...", "📋 Loading failed notifications history...",
                                        "✅ Initial diagnostics complete", "📱 Build mode: null", "🔧 Platform: desktop",
                                        "⚠️ FCM token not available", "✅ Loaded 2 failed notification records"}));
        QCOMPARE(vm.failedNotifications().size(), 2);
        vm.runInitialDiagnostics();  // the app bar's re-run adds a block
        QTRY_VERIFY(!vm.busy());
        // The re-run logs its start line and the four diagnostics lines but does not load the
        // history again: 7 + 5 = 12. Its block begins at index 7, with no history line between the
        // first two entries.
        QCOMPARE(vm.log().size(), 12);
        QCOMPARE(vm.log().mid(7, 2), (QStringList{"📊 Running initial FCM diagnostics...", "✅ Initial diagnostics complete"}));
    }

    // Each action's lines, and busy while a service call runs.
    void actions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("lines");  // a line ending in "*" is a prefix
        QTest::newRow("send test") << "sendTestNotification"
                                   << QStringList{"🔔 Sending test notification...", "❌ Test notification failed",
                                                  "❌ Error: *deviceToken is required*"};
        QTest::newRow("verify") << "verifyServerCredentials"
                                << QStringList{"🔍 Verifying server FCM credentials...",
                                               "✅ Server credentials verification successful",
                                               R"(📊 Server response: {"status":"success","data":{"credentialsValid":true,*)"};
        QTest::newRow("permissions") << "requestPermissions"
                                     << QStringList{"🔔 Requesting notification permissions...",
                                                    "❌ Error requesting permissions: *"};
        QTest::newRow("register") << "registerDevice"
                                  << QStringList{"📲 Registering device...", "✅ Device registration request sent"};
        QTest::newRow("clear, empty") << "clearFailedNotifications"
                                      << QStringList{"🧹 Clearing failed notifications history...",
                                                     "✅ Failed notifications history cleared"};
    }
    void actions()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, lines);
        FCMDebugPageViewModel vm;
        QSignalSpy busy(&vm, &AsyncViewModel::busyChanged);
        // The row's action is called by name. The view model lives in this thread, so the call is
        // direct and the action has begun before busy is first read. A name that does not resolve
        // would leave the signal count at 0 and fail the check for 2.
        QMetaObject::invokeMethod(&vm, action.toUtf8().constData());
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(busy.count(), 2);  // on, then off
        // Checked before the loop, so that `at(i)` stays within the log; a failed QCOMPARE leaves
        // the function.
        QCOMPARE(vm.log().size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QString want = lines.at(i);
            if (want.endsWith('*')) {
                // The last star is dropped and the rest split at the stars: "❌ Error: *deviceToken
                // is required*" gives "❌ Error: ", which must begin the line, and "deviceToken is
                // required", which may stand anywhere in it. With a single star at the end, only
                // the beginning is checked.
                const QStringList parts = want.chopped(1).split('*');
                QVERIFY2(vm.log().at(i).startsWith(parts.first()), qPrintable(vm.log().at(i)));
                for (const QString& part : parts.mid(1))
                    QVERIFY2(vm.log().at(i).contains(part), qPrintable(vm.log().at(i)));
            } else {
                QCOMPARE(vm.log().at(i), want);
            }
        }
    }

    // A tester button: the local notification shown through the presenter, busy untouched.
    void testerShowsLocalNotification()
    {
        QStringList shown;
        const auto before = NotificationPayloadTester::presenter;
        NotificationPayloadTester::presenter = [&](const QString& title, const QString& body) { shown << title + " / " + body; };
        FCMDebugPageViewModel vm;
        QCOMPARE(vm.notificationTypes().size(), 19);
        QCOMPARE(vm.notificationTypes().first(), QStringLiteral("NEW_TWEET"));
        QCOMPARE(vm.notificationTypes().last(), QStringLiteral("INCOMING_DM"));
        // Nothing is waited for afterwards: the presenter must have been called, and all three
        // lines logged, by the time this returns.
        vm.testNotificationType(QStringLiteral("PENDING_APPROVAL"));
        NotificationPayloadTester::presenter = before;
        QCOMPARE(shown, QStringList{"PENDING_APPROVAL Test / This is a test notification for PENDING_APPROVAL"});
        QCOMPARE(vm.log(),
                 (QStringList{"🔔 Testing PENDING_APPROVAL notification locally...",
                              "✅ Local PENDING_APPROVAL notification created", "📱 Tap the notification to test navigation"}));
        QVERIFY(!vm.busy());
    }

    void recordTime_data()
    {
        QTest::addColumn<QString>("timestamp");  // null: none
        QTest::addColumn<QString>("shown");
        // The day comes first and nothing is padded: 5 March, 09:07 reads "5/3 9:7". The hour is
        // not moved to the machine's zone; at UTC+5:30 that would give 14:37.
        QTest::newRow("UTC stays UTC") << "2026-03-05T09:07:00Z"
                                       << "5/3 9:7";
        // Close to midnight, so a shift to a zone further east would show in the date as well
        // (26/11). Seconds and milliseconds are dropped.
        QTest::newRow("UTC with milliseconds") << "2026-11-25T23:05:09.120Z"
                                               << "25/11 23:5";
        QTest::newRow("local time") << "2026-03-05T09:07:00"
                                    << "5/3 9:7";
        QTest::newRow("none: now") << QString() << "19/12 8:30";
        QTest::newRow("unreadable: now") << "yesterday"
                                         << "19/12 8:30";
    }
    void recordTime()
    {
        QFETCH(QString, timestamp);
        QFETCH(QString, shown);
        // A fixed "now" makes the two fallback rows predictable: both a missing and an unreadable
        // timestamp give "19/12 8:30".
        const QDateTime now(QDate(2026, 12, 19), QTime(8, 30));
        // Only a null QString, as in the "none: now" row, becomes an absent timestamp; "yesterday"
        // is passed on as text and has to fall back inside recordTime().
        QCOMPARE(FCMDebugPageViewModel::recordTime(timestamp.isNull() ? std::nullopt : std::optional<QString>(timestamp), now),
                 shown);
    }

    void recordRow_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("id");
        QTest::newRow("whole") << QByteArray(
                                      R"({"notification":{"title":"Digest","body":"Ready"},"error":"x","messageId":"m-1"})")
                               << "Digest"
                               << "Ready"
                               << "m-1";
        QTest::newRow("no notification") << QByteArray(R"({"error":"x"})") << "Unknown notification"
                                         << ""
                                         << "Unknown";
        QTest::newRow("a notification without title") << QByteArray(R"({"notification":{"body":"b"}})") << "Unknown notification"
                                                      << "b"
                                                      << "Unknown";
    }
    void recordRow()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, id);
        // No row has a timestamp, so the time shown would depend on the clock passed in; it is
        // left unchecked here, as recordTime() covers it.
        const QVariantMap row = FCMDebugPageViewModel::recordRow(ordered_json::parse(record.toStdString()),
                                                                 QDateTime::currentDateTime());
        QCOMPARE(row.value("title").toString(), title);
        QCOMPARE(row.value("body").toString(), body);
        QCOMPARE(row.value("id").toString(), id);
    }
};

APP_TEST_CLASS(PushDiagnosticsTest)
#include "test_push_diagnostics.moc"
