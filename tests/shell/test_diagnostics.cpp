// Log upload with its time limit and the copy of ids, against the local service.
#include "settle_requests.h"
#include "services/logging_http_client.h"
#include "shell_fixtures.h"
#include "test_main.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "theme/diagnostics_actions.h"
#include "wait_for.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

class DiagnosticsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    QObject page;  // the page that offers the action

    QString lastToast() const
    {
        const auto h = ToastQueue::instance().history();
        return h.isEmpty() ? QString() : h.last().title + QLatin1Char('|') + h.last().message;
    }
    int uploads() { return int(shellfix::requestsTo(*service, "/upload/system-logs").size()); }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        QVERIFY(shellfix::signInAfresh(*service, env));
        service->clearJournal();
        ToastQueue::instance().clearHistory();
        DiagnosticsActions::uploadTimeoutMs = 30000;
        FileLogger::log(QStringLiteral("a line support needs"));
    }

    void uploadSucceeds()
    {
        apptest::waitForOrThrow(DiagnosticsActions::handleUploadLogs(&page));
        QCOMPARE(lastToast(), QStringLiteral("Logs uploaded|"));
        QCOMPARE(uploads(), 1);
        QVERIFY(env->logText().isEmpty());
        QVERIFY(DialogService::instance().openRequests().isEmpty() ||
                DialogService::instance().openRequests().last()->closeRequested());
    }

    // After the limit the upload is cancelled: it reports the time-out and never empties the log
    // later, even when the service would have answered.
    void timeOutCancelsTheUpload()
    {
        DiagnosticsActions::uploadTimeoutMs = 300;
        service->script("api", "POST", QStringLiteral("/upload/system-logs"), 200,
                        ordered_json::parse(R"({"status":"success","data":{}})"), 1, 60000);  // long past the limit
        apptest::waitForOrThrow(DiagnosticsActions::handleUploadLogs(&page));
        QCOMPARE(lastToast(), QStringLiteral("Failed to upload logs|Upload timed out after 30 seconds"));
        QVERIFY(!DiagnosticsActions::instance().uploading());
        QVERIFY(apptest::waitUntilQuiet());  // the upload was cut off: its answer can no longer arrive
        QVERIFY(env->logText().contains(QStringLiteral("a line support needs")));
        // No "Network error" toast for a request the client gave up on.
        QCOMPARE(ToastQueue::instance().history().size(), 1);
    }

    // While one upload runs a second one does not start.
    void secondUploadWhileOneRuns()
    {
        service->script("api", "POST", QStringLiteral("/upload/system-logs"), 200,
                        ordered_json::parse(R"({"status":"success","data":{}})"), 1, 500);
        auto first = DiagnosticsActions::handleUploadLogs(&page);
        QVERIFY(DiagnosticsActions::instance().uploading());
        apptest::waitForOrThrow(DiagnosticsActions::handleUploadLogs(&page));
        apptest::waitForOrThrow(std::move(first));
        QCOMPARE(uploads(), 1);
        QCOMPARE(ToastQueue::instance().history().size(), 1);
    }

    // The two faces of the upload: the menus' dialog and the error's own text; the command
    // center's "Uploading logs..." and the friendly words for a refusal or the time limit.
    void uploadFaces_data()
    {
        QTest::addColumn<bool>("commandCenter");
        QTest::addColumn<int>("status");  // 0: the service does not answer in time
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("message");
        QTest::newRow("menu, time-out") << false << 0 << "Uploading logs\u2026\nTap back to cancel"
                                        << "Upload timed out after 30 seconds";
        QTest::newRow("command center, time-out") << true << 0 << "Uploading logs..."
                                                  << "Something went wrong on my end. Give it another try in a moment.";
        QTest::newRow("command center, refused") << true << 500 << "Uploading logs..."
                                                 << "Something went wrong on my end. Give it a moment and try again.";
    }
    void uploadFaces()
    {
        QFETCH(bool, commandCenter);
        QFETCH(int, status);
        QFETCH(QString, dialog);
        QFETCH(QString, message);
        DiagnosticsActions::uploadTimeoutMs = 300;
        // A view that shows dialogs is there, so the dialog is opened (and closed after).
        DialogService::instance().attachHost();
        const auto detach = qScopeGuard([] { DialogService::instance().detachHost(); });
        if (status == 0)
            service->script("api", "POST", QStringLiteral("/upload/system-logs"), 200,
                            ordered_json::parse(R"({"status":"success","data":{}})"), 1, 60000);  // long past the limit
        else
            service->script("api", "POST", QStringLiteral("/upload/system-logs"), status,
                            ordered_json{{"message", "Log store is down"}});
        auto task = DiagnosticsActions::handleUploadLogs(&page, commandCenter ? DiagnosticsActions::commandCenterStyle()
                                                                              : DiagnosticsActions::menuStyle());
        const auto open = DialogService::instance().openRequests();
        QVERIFY(!open.isEmpty());
        QCOMPARE(open.last()->kind(), QStringLiteral("loading"));
        QCOMPARE(open.last()->message(), dialog);
        apptest::waitForOrThrow(std::move(task));
        const auto toasts = ToastQueue::instance().history();
        bool found = false;
        for (const auto& t : toasts)
            found = found || (t.title == QStringLiteral("Failed to upload logs") && t.message == message);
        QVERIFY2(found, qPrintable(lastToast()));
    }

    // The command center starts an upload whenever asked: one running does not hold back another.
    void commandCenterUploadsEachTime()
    {
        service->script("api", "POST", QStringLiteral("/upload/system-logs"), 200,
                        ordered_json::parse(R"({"status":"success","data":{}})"), 2, 500);
        auto first = DiagnosticsActions::handleUploadLogs(&page, DiagnosticsActions::commandCenterStyle());
        auto second = DiagnosticsActions::handleUploadLogs(&page, DiagnosticsActions::commandCenterStyle());
        QVERIFY(DiagnosticsActions::instance().uploading());
        apptest::waitForOrThrow(std::move(first));
        apptest::waitForOrThrow(std::move(second));
        QVERIFY(!DiagnosticsActions::instance().uploading());
        QCOMPARE(uploads(), 2);
    }

    // The page gone before the answer: no toast.
    void noToastForAPageThatLeft()
    {
        auto* gone = new QObject;
        auto task = DiagnosticsActions::handleUploadLogs(gone);
        delete gone;
        apptest::waitForOrThrow(std::move(task));
        QVERIFY(ToastQueue::instance().history().isEmpty());
    }

    void copyIds()
    {
        const QVariantMap o = DiagnosticsActions::instance().copyOptions();
        QCOMPARE(o.value("userId").toString(), QStringLiteral("usr-mendara-owner"));
        DiagnosticsActions::instance().copyUserId();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("usr-mendara-owner"));
        QCOMPARE(lastToast(), QStringLiteral("Copied Avery Lindqvist's User ID|"));
    }
};

APP_TEST_CLASS(DiagnosticsTest)
#include "test_diagnostics.moc"
