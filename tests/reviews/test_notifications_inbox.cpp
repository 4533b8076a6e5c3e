// The notifications inbox: the entry's wire rules (read flag, time, payload), the inbox service
// calls against the local service (its answer, the read-state results, the unread badge counted
// as the inbox counts), and the inbox page's view model: a tap shows the row read before the PUT
// and opens it only after, a refused PUT puts every row of that id back, mark-all marks only what
// the service marked (and a single mark failing after it leaves the rows read), and a failed load
// is an error, not an empty inbox.
#include "clock_scope.h"
#include "models/notification/notification_model.h"
#include "pages/notifications_page/notifications_page_view_model.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/notification_service.h"
#include "services/service_locator.h"
#include "services/user_feedback.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
QList<ordered_json> inboxRequests(LocalServiceFixture& service, const std::string& method = {})
{
    QList<ordered_json> out;
    for (const auto& e : service.journal()) {
        const std::string path = e.value("path", "");
        if (path.rfind("/push-notification", 0) == 0 && (method.empty() || e.value("method", "") == method))
            out << e;
    }
    return out;
}

QStringList readFlags(const RecordListModel* rows)
{
    QStringList out;
    for (int i = 0; i < rows->count(); ++i) {
        const QVariantMap row = rows->get(i).toMap();
        out << row.value(QStringLiteral("id")).toString() + (row.value(QStringLiteral("read")).toBool() ? "=read" : "=unread");
    }
    return out;
}

bool rowsOfIdRead(const RecordListModel* rows, const QString& id, bool read)
{
    int seen = 0;
    for (int i = 0; i < rows->count(); ++i) {
        const QVariantMap row = rows->get(i).toMap();
        if (row.value(QStringLiteral("id")).toString() != id)
            continue;
        ++seen;
        if (row.value(QStringLiteral("read")).toBool() != read)
            return false;
    }
    return seen > 0;
}

int indexOfId(const RecordListModel* rows, const QString& id)
{
    for (int i = 0; i < rows->count(); ++i)
        if (rows->get(i).toMap().value(QStringLiteral("id")).toString() == id)
            return i;
    return -1;
}
}  // namespace

// The entry as the inbox reads it off the wire: no service needed.
class NotificationRecordsTest : public QObject {
    Q_OBJECT
    std::optional<ClockScope> _clock;  // each case's clock moves go back at its end

private slots:
    void init() { _clock.emplace(); }
    void cleanup() { _clock.reset(); }

    void entryRules_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hasRoute");
        // The read flag: "read", else "isRead", else "readAt" being set.
        QTest::newRow("readAt alone") << R"({"id":"a","readAt":"2026-12-01T10:00:00Z"})" << false << true << ""
                                      << "" << false;
        QTest::newRow("none of the three") << R"({"id":"a"})" << false << false << ""
                                           << "" << false;
        QTest::newRow("isRead false beats readAt")
            << R"({"id":"a","isRead":false,"readAt":"2026-12-01T10:00:00Z"})" << false << false << ""
            << "" << false;
        QTest::newRow("read beats isRead") << R"({"id":"a","read":true,"isRead":false})" << false << true << ""
                                           << "" << false;
        QTest::newRow("null read passes to isRead") << R"({"id":"a","read":null,"isRead":true})" << false << true << ""
                                                    << "" << false;
        QTest::newRow("read as text fails") << R"({"id":"a","read":"yes"})" << true << false << ""
                                            << "" << false;
        QTest::newRow("isRead as number fails") << R"({"id":"a","isRead":1})" << true << false << ""
                                                << "" << false;
        // Texts: null or absent is empty; another kind fails.
        QTest::newRow("null title") << R"({"id":"a","title":null,"body":"b"})" << false << false << ""
                                    << "" << false;
        QTest::newRow("number title fails") << R"({"id":"a","title":5})" << true << false << ""
                                            << "" << false;
        QTest::newRow("number id as text") << R"({"id":42,"title":"t"})" << false << false << "t"
                                           << "" << false;
        QTest::newRow("no id fails") << R"({"title":"t"})" << true << false << ""
                                     << "" << false;
        QTest::newRow("object id fails") << R"({"id":{"x":1}})" << true << false << ""
                                         << "" << false;
        // The payload: an object or nothing; its type names the row's icon.
        QTest::newRow("data as list fails") << R"({"id":"a","data":[1]})" << true << false << ""
                                            << "" << false;
        QTest::newRow("empty data goes nowhere") << R"({"id":"a","data":{}})" << false << false << ""
                                                 << "" << false;
        QTest::newRow("notificationType before type")
            << R"({"id":"a","data":{"type":"NEWS","notificationType":"CONTENT_READY"}})" << false << false << ""
            << "CONTENT_READY" << true;
        QTest::newRow("type alone") << R"({"id":"a","data":{"type":"NEWS"}})" << false << false << ""
                                    << "NEWS" << true;
        QTest::newRow("null data") << R"({"id":"a","data":null})" << false << false << ""
                                   << "" << false;
    }
    void entryRules()
    {
        QFETCH(QString, wire);
        QFETCH(bool, fails);
        const ordered_json j = ordered_json::parse(wire.toStdString());
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, NotificationModel::fromJson(j));
            return;
        }
        QFETCH(bool, read);
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(bool, hasRoute);
        const NotificationModel n = NotificationModel::fromJson(j);
        QCOMPARE(n.read, read);
        QCOMPARE(n.title, title);
        QCOMPARE(n.notificationType(), type);
        QCOMPARE(n.hasRoute(), hasRoute);
    }

    void entryTimes_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("expected");  // ISO, or "now"
        QTest::newRow("timestamp first") << R"({"id":"a","timestamp":"2026-12-02T08:00:00Z","createdAt":"2026-01-01T00:00:00Z"})"
                                         << false << "2026-12-02T08:00:00Z";
        QTest::newRow("createdAt without timestamp")
            << R"({"id":"a","createdAt":"2026-11-30T23:15:00Z"})" << false << "2026-11-30T23:15:00Z";
        QTest::newRow("null timestamp passes on")
            << R"({"id":"a","timestamp":null,"createdAt":"2026-11-30T23:15:00Z"})" << false << "2026-11-30T23:15:00Z";
        QTest::newRow("neither: the time of reading") << R"({"id":"a"})" << false << "now";
        QTest::newRow("no ISO text fails") << R"({"id":"a","timestamp":"yesterday"})" << true << "";
        QTest::newRow("epoch number fails") << R"({"id":"a","createdAt":1765000000})" << true << "";
    }
    void entryTimes()
    {
        QFETCH(QString, wire);
        QFETCH(bool, fails);
        QFETCH(QString, expected);
        const QDateTime now(QDate(2026, 12, 17), QTime(9, 30));
        AppClock::setNow(now);
        const ordered_json j = ordered_json::parse(wire.toStdString());
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, NotificationModel::fromJson(j));
            return;
        }
        const NotificationModel n = NotificationModel::fromJson(j);
        if (expected == QLatin1String("now"))
            QVERIFY(qAbs(n.timestamp.secsTo(now)) < 60);
        else
            QCOMPARE(n.timestamp, QDateTime::fromString(expected, Qt::ISODate));
    }

    void entryWritesAndCopies()
    {
        const auto n = NotificationModel::fromJson(ordered_json::parse(
            R"({"data":{"digestId":"d"},"read":false,"body":"b","id":"n1","title":"t","timestamp":"2026-12-02T08:00:00.000Z"})"));
        QCOMPARE(QString::fromStdString(n.toJson().dump()),
                 QStringLiteral(R"({"id":"n1","title":"t","body":"b","timestamp":"2026-12-02T08:00:00.000Z","read":false})"));
        const auto read = n.withRead(true);
        QVERIFY(read.read);
        QCOMPARE(read.id, n.id);
        QCOMPARE(read.timestamp, n.timestamp);
        QVERIFY(read.data == n.data);
        // A list that is not a list, or one bad element, fails the whole answer.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, NotificationModel::listFromJson(ordered_json::parse(R"({"items":[]})")));
        QVERIFY_THROWS_EXCEPTION(Json::FormatError,
                                 NotificationModel::listFromJson(ordered_json::parse(R"([{"id":"a"},{"id":"b","data":[]}])")));
        QCOMPARE(NotificationModel::listFromJson(ordered_json::array()).size(), 0);
    }
};

class NotificationsInboxTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // What the app says (the HTTP client's error toasts come through here).
    struct Said : UserFeedback {
        QStringList toasts;
        void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { toasts << title; }
        bool navigate(const QString&) override { return false; }
    } said;
    UserFeedback* before = nullptr;

    // The page's view model on the real service, with the route it opens recorded.
    struct Page {
        std::unique_ptr<NotificationsPageViewModel> vm = std::make_unique<NotificationsPageViewModel>();
        QStringList opened;
        Page()
        {
            vm->setNavigateForTesting([this](const ordered_json& data) { opened << NotificationService::routeFor(data); });
        }
        bool loaded()
        {
            vm->start();
            return QTest::qWaitFor([&] { return !vm->loading(); }, 10000);
        }
    };

    void signInForReal()
    {
        auto user = apptest::waitForOrThrow(ServiceLocator::instance().authService().signInWithEmail(
            QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026")));
        QVERIFY(user.has_value());
        s.service->clearJournal();
        said.toasts.clear();
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init()
    {
        s.signInAfresh();
        ServiceLocator::instance().authService().resetForTesting();
        said.toasts.clear();
        before = &UserFeedback::current();
        UserFeedback::install(&said);
        DioClient::appContext = this;  // as with a window shown, so the client toasts its failures
    }
    void cleanup()
    {
        DioClient::appContext = nullptr;
        UserFeedback::install(before);
    }
    void cleanupTestCase() { s.stop(); }

    // ----- the service ----------------------------------------------------------------------

    // The demo inbox as the client reads it: newest first, every read rule, the shared id twice;
    // the menu's badge counts what the inbox shows unread.
    void inboxFromTheService()
    {
        signInForReal();
        const auto inbox = apptest::waitForOrThrow(NotificationService::instance().fetchNotifications());
        QVERIFY(inbox.size() >= 10);
        QHash<QString, bool> readOf;
        int shared = 0, unread = 0;
        for (const auto& n : inbox) {
            readOf.insert(n.id, n.read);
            shared += n.id == QLatin1String("ntf-shared");
            unread += n.read ? 0 : 1;
        }
        QCOMPARE(shared, 2);
        QCOMPARE(readOf.value("ntf-rule-read-at"), true);
        QCOMPARE(readOf.value("ntf-rule-is-read-false"), false);
        QCOMPARE(readOf.value("ntf-rule-is-read"), true);
        QCOMPARE(readOf.value("ntf-rule-read-null"), false);
        for (int i = 1; i < inbox.size(); ++i)
            QVERIFY2(inbox.at(i - 1).timestamp >= inbox.at(i).timestamp || inbox.at(i).id == QLatin1String("ntf-rule-no-time"),
                     qPrintable(inbox.at(i).id));
        const auto request = inboxRequests(*s.service, "GET").value(0);
        QCOMPARE(QString::fromStdString(request["headers"].value("content-type", request["headers"].value("Content-Type", ""))),
                 QStringLiteral("application/json"));

        const auto counts = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/dashboard/menu-counts"), nullptr,
                                               {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(int(counts.json["data"]["notificationsUnread"].get<int>()), unread);
    }

    // Every seeded entry says what it is about, and an approval opens the pending action it names
    // (one the service has), not the inbox again or some other action.
    void seededEntriesOpenWhatTheyName()
    {
        signInForReal();
        const auto inbox = apptest::waitForOrThrow(NotificationService::instance().fetchNotifications());
        int approvals = 0;
        for (const auto& n : inbox) {
            QVERIFY2(!n.title.trimmed().isEmpty(), qPrintable(n.id));
            if (n.notificationType() != QLatin1String("PENDING_APPROVAL"))
                continue;
            ++approvals;
            const QString route = NotificationService::routeFor(n.data.value_or(ordered_json::object()));
            QVERIFY2(route.startsWith(QLatin1String("/pending-action/")), qPrintable(n.id + u' ' + route));
            const QString id = route.mid(QStringLiteral("/pending-action/").size());
            const auto got = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/broadcast/pending-actions/") + id,
                                                nullptr,
                                                {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
            QVERIFY2(got.status == 200, qPrintable(n.id + u' ' + id));
        }
        QVERIFY(approvals >= 2);
    }

    // Each read-state call says how it ended; the id is one path segment.
    void readStateResults()
    {
        auto& service = NotificationService::instance();
        // Signed out: nothing to mark, nothing sent, a success.
        QVERIFY(apptest::waitForOrThrow(service.markNotificationAsRead(QStringLiteral("ntf-mendara-1"))).succeeded);
        QVERIFY(inboxRequests(*s.service).isEmpty());

        signInForReal();
        QVERIFY(apptest::waitForOrThrow(service.markNotificationAsRead(QStringLiteral("ntf-shared"))).succeeded);
        auto inbox = apptest::waitForOrThrow(service.fetchNotifications());
        for (const auto& n : inbox)
            if (n.id == QLatin1String("ntf-shared"))
                QVERIFY(n.read);  // both rows of the id

        const auto missing = apptest::waitForOrThrow(service.markNotificationAsRead(QStringLiteral("no such/one")));
        QVERIFY(!missing.succeeded);
        QVERIFY(!missing.error.isEmpty());
        QCOMPARE(QString::fromStdString(inboxRequests(*s.service, "PUT").last()["target"].get<std::string>()),
                 QStringLiteral("/push-notification/no%20such%2Fone/read"));

        s.service->script("api", "PUT", QStringLiteral("/push-notification/read-all"), 500,
                          ordered_json::parse(R"({"message":"down"})"));
        QVERIFY(!apptest::waitForOrThrow(service.markAllAsRead()).succeeded);
        QVERIFY(apptest::waitForOrThrow(service.markAllAsRead()).succeeded);
        for (const auto& n : apptest::waitForOrThrow(service.fetchNotifications()))
            QVERIFY2(n.read, qPrintable(n.id));
    }

    // ----- the page -------------------------------------------------------------------------

    // An unread row reads as read at once, before its PUT has left; the row opens only once the
    // PUT has answered; both rows of a shared id change together.
    void tapShowsReadFirstAndOpensAfterThePut()
    {
        signInForReal();
        Page page;
        QVERIFY(page.loaded());
        const int row = indexOfId(page.vm->rows(), QStringLiteral("ntf-shared"));
        QVERIFY(row >= 0);
        const int unreadBefore = page.vm->unreadCount();
        s.service->script(ordered_json::parse(
            R"([{"role":"api","method":"PUT","path":"/push-notification/ntf-shared/read","passThrough":true,"held":true}])"));
        s.service->clearJournal();
        // Read on return from the tap, before the event loop has run: the PUT has not left yet.
        page.vm->tap(row);
        QVERIFY(rowsOfIdRead(page.vm->rows(), QStringLiteral("ntf-shared"), true));
        QCOMPARE(page.vm->unreadCount(), unreadBefore - 2);
        QVERIFY(page.opened.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(inboxRequests(*s.service, "PUT").size(), 1, 10000);
        QTRY_COMPARE(s.service->heldCount(), 1);
        QVERIFY(page.opened.isEmpty());  // the service holds its answer
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page.opened, QStringList{QStringLiteral("/broadcast/activity")}, 10000);
        QVERIFY(rowsOfIdRead(page.vm->rows(), QStringLiteral("ntf-shared"), true));
        QVERIFY(said.toasts.isEmpty());

        // A read row opens at once, with no request.
        s.service->clearJournal();
        page.vm->tap(row);
        QCOMPARE(page.opened.size(), 2);
        QVERIFY(inboxRequests(*s.service).isEmpty());
    }

    // A refused PUT puts every row of the id back to unread and still opens the notification;
    // the HTTP client's toast is the one thing said.
    void refusedReadPutsTheRowsBack()
    {
        signInForReal();
        Page page;
        QVERIFY(page.loaded());
        s.service->script("api", "PUT", QStringLiteral("/push-notification/ntf-shared/read"), 500,
                          ordered_json::parse(R"({"message":"down"})"));
        const int unread = page.vm->unreadCount();
        page.vm->tap(indexOfId(page.vm->rows(), QStringLiteral("ntf-shared")));
        QVERIFY(rowsOfIdRead(page.vm->rows(), QStringLiteral("ntf-shared"), true));
        QTRY_COMPARE_WITH_TIMEOUT(page.opened.size(), 1, 10000);
        QVERIFY(rowsOfIdRead(page.vm->rows(), QStringLiteral("ntf-shared"), false));
        QCOMPARE(page.vm->unreadCount(), unread);
        QCOMPARE(said.toasts.size(), 1);
        const QString log = s.env->logText();
        QVERIFY(log.contains(
            QStringLiteral("[NOTIFICATIONS_PAGE] ❌ Failed to mark notification as read on server: ntf-shared, Error: ")));
        QVERIFY(log.contains(
            QStringLiteral("[NOTIFICATIONS_PAGE] 🔄 Reverted UI state due to server error for notification: ntf-shared")));
    }

    // A second tap while the first tap's PUT is out, on the same row or on the other row of its
    // id (already shown read): nothing more is sent, and the notification opens once, when the
    // PUT has answered.
    void tapAgainWhileTheReadIsOutOpensOnce_data()
    {
        QTest::addColumn<bool>("twin");
        QTest::newRow("same row") << false;
        QTest::newRow("other row of the id") << true;
    }
    void tapAgainWhileTheReadIsOutOpensOnce()
    {
        QFETCH(bool, twin);
        signInForReal();
        Page page;
        QVERIFY(page.loaded());
        const QString id = QStringLiteral("ntf-shared");
        const int first = indexOfId(page.vm->rows(), id);
        int other = -1;
        for (int i = first + 1; i < page.vm->rows()->count() && other < 0; ++i)
            if (page.vm->rows()->get(i).toMap().value(QStringLiteral("id")).toString() == id)
                other = i;
        QVERIFY(other > first);
        s.service->script(ordered_json::parse(
            R"([{"role":"api","method":"PUT","path":"/push-notification/ntf-shared/read","passThrough":true,"held":true}])"));
        s.service->clearJournal();
        page.vm->tap(first);
        QTRY_COMPARE_WITH_TIMEOUT(s.service->heldCount(), 1, 10000);
        page.vm->tap(twin ? other : first);
        QVERIFY(page.opened.isEmpty());
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page.opened, QStringList{QStringLiteral("/broadcast/activity")}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.vm->rows()->isBusy(QString::number(first)), 10000);
        QCOMPARE(inboxRequests(*s.service, "PUT").size(), 1);
        QCOMPARE(page.opened.size(), 1);
        QVERIFY(rowsOfIdRead(page.vm->rows(), id, true));
    }

    // A tap's PUT still out while "Mark all as read" goes through: when that PUT then fails, the
    // rows stay read, as the service holds them after the mark-all, and the unread count with them.
    void failedReadAfterMarkAllKeepsTheRowsRead()
    {
        signInForReal();
        Page page;
        QVERIFY(page.loaded());
        s.service->script(ordered_json::parse(
            R"([{"role":"api","method":"PUT","path":"/push-notification/ntf-shared/read","status":500,
                 "body":{"message":"down"},"held":true}])"));
        page.vm->tap(indexOfId(page.vm->rows(), QStringLiteral("ntf-shared")));
        QTRY_COMPARE_WITH_TIMEOUT(s.service->heldCount(), 1, 10000);
        page.vm->markAllAsRead();
        QTRY_VERIFY_WITH_TIMEOUT(!page.vm->busy(), 10000);
        QCOMPARE(page.vm->unreadCount(), 0);
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page.opened.size(), 1, 10000);
        QVERIFY(rowsOfIdRead(page.vm->rows(), QStringLiteral("ntf-shared"), true));
        QCOMPARE(page.vm->unreadCount(), 0);
        for (const auto& n : apptest::waitForOrThrow(NotificationService::instance().fetchNotifications()))
            QVERIFY2(n.read, qPrintable(n.id));
        QCOMPARE(said.toasts.size(), 1);  // the failed PUT, told once
    }

    // An empty payload marks the row read and stays; a page gone before the answer changes nothing.
    void emptyPayloadStaysAndLateAnswersAreDropped()
    {
        signInForReal();
        Page page;
        QVERIFY(page.loaded());
        page.vm->tap(indexOfId(page.vm->rows(), QStringLiteral("ntf-rule-empty-data")));
        QTRY_VERIFY_WITH_TIMEOUT(
            s.env->logText().contains(QStringLiteral("[NOTIFICATIONS_PAGE] ❓ No data payload, cannot navigate")), 10000);
        QVERIFY(page.opened.isEmpty());
        QVERIFY(rowsOfIdRead(page.vm->rows(), QStringLiteral("ntf-rule-empty-data"), true));

        s.service->script("api", "PUT", QStringLiteral("/push-notification/ntf-mendara-1/read"), 500,
                          ordered_json::parse(R"({"message":"down"})"), 1, 300);
        page.vm->tap(indexOfId(page.vm->rows(), QStringLiteral("ntf-mendara-1")));
        page.vm.reset();
        QTRY_VERIFY_WITH_TIMEOUT(s.env->logText().contains(QStringLiteral("❌ Mark notification as read failed: ntf-mendara-1")),
                                 10000);
        QVERIFY(page.opened.isEmpty());
    }

    // Mark all: the rows change only once the service marked them; a refusal leaves them unread
    // under the client's one toast.
    void markAllFollowsTheService()
    {
        signInForReal();
        Page page;
        QVERIFY(page.loaded());
        QVERIFY(page.vm->unreadCount() > 0);
        const QStringList before = readFlags(page.vm->rows());
        s.service->script("api", "PUT", QStringLiteral("/push-notification/read-all"), 500,
                          ordered_json::parse(R"({"message":"down"})"), 1, 200);
        page.vm->markAllAsRead();
        QVERIFY(page.vm->busy());
        QCOMPARE(readFlags(page.vm->rows()), before);
        QTRY_VERIFY_WITH_TIMEOUT(!page.vm->busy(), 10000);
        QCOMPARE(readFlags(page.vm->rows()), before);
        QCOMPARE(said.toasts.size(), 1);
        QVERIFY(page.vm->errorMessage().isEmpty());

        page.vm->markAllAsRead();
        QTRY_COMPARE_WITH_TIMEOUT(page.vm->unreadCount(), 0, 10000);
        QVERIFY(!readFlags(page.vm->rows()).join(',').contains(QStringLiteral("=unread")));
        QCOMPARE(said.toasts.size(), 1);
    }

    // A failed load is an error with Retry, written to the file log; only a truly empty inbox is
    // empty.
    void loadFailuresAreNotAnEmptyInbox_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("failed");
        QTest::newRow("server error") << 500 << R"({"message":"down"})" << true;
        QTest::newRow("not a list") << 200 << R"({"items":[]})" << true;
        QTest::newRow("a payload that is a list") << 200 << R"([{"id":"a"},{"id":"b","data":["x"]}])" << true;
        QTest::newRow("truly empty") << 200 << R"([])" << false;
    }
    void loadFailuresAreNotAnEmptyInbox()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, failed);
        signInForReal();
        s.service->script("api", "GET", QStringLiteral("/push-notification"), status, ordered_json::parse(body.toStdString()));
        Page page;
        QVERIFY(page.loaded());
        QCOMPARE(!page.vm->errorMessage().isEmpty(), failed);
        QCOMPARE(page.vm->empty(), !failed);
        QCOMPARE(page.vm->rows()->count(), 0);
        QCOMPARE(page.vm->unreadCount(), 0);
        QCOMPARE(s.env->logText().contains(QStringLiteral("[NOTIFICATIONS_PAGE] ❌ Failed to fetch notifications: ")), failed);
        if (!failed)
            return;
        page.vm->reload();
        QTRY_VERIFY_WITH_TIMEOUT(!page.vm->loading() && page.vm->rows()->count() > 0, 10000);
        QVERIFY(page.vm->errorMessage().isEmpty());
    }
};

APP_TEST_CLASS(NotificationRecordsTest)
APP_TEST_CLASS(NotificationsInboxTest)
#include "test_notifications_inbox.moc"
