// The task client against the local service: the cached list (served at once and revalidated,
// waited for after a change, gone after a sign-out), the bodies of every change, deletes and file
// removals, uploads, the tree state of expanded tasks, and the service's own checks (who may
// change what when acting for a leader, dependency cycles, bad bodies).
#include "settle_requests.h"
#include "config/brand_config.h"
#include "held_thread_pool.h"
#include "local_service_fixture.h"
#include "quick_service_hooks.h"
#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "services/task_service.h"
#include "services/user_feedback.h"
#include "test_env.h"
#include "test_main.h"
#include "pages/tasks/task_attachments_model.h"
#include "pages/tasks/task_detail_view_model.h"
#include "services/audio_player.h"
#include "pages/tasks/tasks_page_view_model.h"
#include "view_models/tasks/task_state_provider.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {
template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
}  // namespace

class TaskServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    QList<ordered_json> requests(const QByteArray& method, const QString& path)
    {
        QList<ordered_json> out;
        for (const auto& e : service->journal())
            if (Json::string(e, "method") == QLatin1String(method) && Json::string(e, "path") == path)
                out << e;
        return out;
    }
    // The toasts shown while it is installed.
    struct Toasts : UserFeedback {
        QStringList titles;
        void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { titles << title; }
        bool navigate(const QString&) override { return false; }
    };
    QString tokenOf(const char* user) { return service->issueToken(QString::fromLatin1(user), QStringLiteral("mendara")); }
    // The staff member signs in and acts for `leader`'s team by the stored choice; true when the
    // session holds that membership.
    bool actAsStaffFor(const QString& leader)
    {
        env->put(QStringLiteral("access_token"), tokenOf("usr-mendara-staff"));
        const auto session = wait(SessionAccess::fetchSessionContext());
        if (!session || !session->membershipFor(leader))
            return false;
        Preferences::instance().setString(SessionAccess::lastLeaderIdKey, leader);
        return true;
    }
    static void backToOwnAccount()
    {
        Preferences::instance().remove(SessionAccess::lastLeaderIdKey);
        SessionAccess::clearSessionContext();
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        apptest::reseedSignedIn(*service, env);
        wait(DataCache::clearAll());
        service->clearJournal();
    }

    void listIsCachedAndRevalidated()
    {
        const auto first = wait(TaskService::getAllUserTasks());
        QVERIFY(first && !first->isEmpty());
        QVERIFY(std::any_of(first->cbegin(), first->cend(), [](const Task& t) { return t.id == QLatin1String("task-m-1"); }));
        // Within 300 s the stored list answers even while the service fails, and one GET goes out
        // in the background.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 500, {{"message", "down"}});
        const auto second = wait(TaskService::getAllUserTasks());
        QVERIFY(second);
        QCOMPARE(second->size(), first->size());
        // The background GET reaches the service and its answer comes back before the next step.
        QTRY_COMPARE_WITH_TIMEOUT(requests("GET", "/tasks").size(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(apptest::unfinishedRequests().isEmpty(), 10000);

        // After a change the next read waits for the service: a failing one gives none.
        QVERIFY(wait(TaskService::updateTaskStatus(QStringLiteral("COMPLETED"), QStringLiteral("task-m-2"))));
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 500, {{"message", "down"}});
        QVERIFY(!wait(TaskService::getAllUserTasks()));
        // A sign-out or a team switch empties the cache: nothing of it is shown again.
        QVERIFY(wait(TaskService::getAllUserTasks()));
        wait(DataCache::clearAll());
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 500, {{"message", "down"}});
        QVERIFY(!wait(TaskService::getAllUserTasks()));
    }

    // The cached list is the one of the account and team it was read for: back on the personal
    // account (a switch, or a restored team the session no longer backs) the team's rows are
    // not shown, while the team's own entry still answers for the team.
    void cachedListIsPerTeam()
    {
        const QString leader = QStringLiteral("usr-mendara-owner");
        auto& prefs = Preferences::instance();
        const auto personalAtEnd = qScopeGuard([] { backToOwnAccount(); });
        QVERIFY(actAsStaffFor(leader));
        const auto team = wait(TaskService::getAllUserTasks());
        QVERIFY(team && !team->isEmpty());

        prefs.remove(SessionAccess::lastLeaderIdKey);
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 500, {{"message", "down"}});
        QVERIFY(!wait(TaskService::getAllUserTasks()));

        prefs.setString(SessionAccess::lastLeaderIdKey, leader);
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 500, {{"message", "down"}});
        const auto again = wait(TaskService::getAllUserTasks());
        QVERIFY(again);
        QCOMPARE(again->size(), team->size());
        QTRY_VERIFY_WITH_TIMEOUT(apptest::unfinishedRequests().isEmpty(), 10000);
    }

    // What each shape of answer gives. One that cannot be shown is never cached: the Retry
    // after it asks the service again and shows its list.
    void listShapes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");  // -1: none
        QTest::newRow("data object") << R"({"data": {"id": "x"}})" << -1;
        QTest::newRow("no data") << R"({"status": "success"})" << 0;
        QTest::newRow("one unreadable task") << R"({"data": [{"id": "a"}, {"id": "b", "title": 4}]})" << -1;
        QTest::newRow("element no object") << R"({"data": [{"id": "a"}, 3]})" << -1;
        QTest::newRow("a bad date") << R"({"data": [{"id": "a", "dueDate": "soon"}]})" << -1;
    }
    void listShapes()
    {
        QFETCH(QString, body);
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200,
                        ordered_json::parse(body.toStdString()));
        const auto tasks = wait(TaskService::getAllUserTasks());
        QFETCH(int, count);
        QCOMPARE(tasks ? int(tasks->size()) : -1, count);
        QCOMPARE(Preferences::instance().contains(DataCache::dataKey(TaskService::listCacheKey())), count >= 0);
        if (count >= 0)
            return;
        const auto retried = wait(TaskService::getAllUserTasks());
        QVERIFY(retried && !retried->isEmpty());
        QCOMPARE(requests("GET", "/tasks").size(), 2);
    }

    // A long list is parsed and its tasks made off the window's thread, fetched or cached: while
    // the thread pool is held, the list is not handed over however often the event loop turns
    // once the answer is in; let go, it is.
    void longListIsReadOffTheWindowsThread()
    {
        constexpr int n = 2000;
        ordered_json rows = ordered_json::array();
        for (int i = 0; i < n; ++i)
            rows.push_back({{"id", "bulk-" + std::to_string(i)},
                            {"title", "Bulk task " + std::to_string(i)},
                            {"status", "PENDING"},
                            {"priority", "LOW"},
                            {"createdAt", "2026-12-01T09:00:00Z"},
                            {"description", std::string(120, 'd')}});
        QVERIFY(rows.dump().size() > 256 * 1024 && rows.dump().size() < size_t(DataCache::kMaxEntryBytes));
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, {{"data", rows}}, 0);

        auto pool = std::make_unique<apptest::HeldThreadPool>();
        bool answered = false;
        const auto watch = connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, this,
                                   [&answered] { answered = true; });
        auto fetched = TaskService::getAllUserTasks();
        QTRY_VERIFY(answered);
        disconnect(watch);
        apptest::turnEventLoop();
        QVERIFY2(!fetched.isReady(), "the fetched list was read on the window's thread");
        pool.reset();
        const auto first = wait(std::move(fetched));
        QVERIFY(first);
        QCOMPARE(first->size(), n);
        // The list's text is made off the window's thread too, and lands after its caller has it.
        QTRY_VERIFY(Preferences::instance().contains(DataCache::dataKey(TaskService::listCacheKey())));

        // The cached copy (within its 300 s) is made into tasks off the thread too.
        pool = std::make_unique<apptest::HeldThreadPool>();
        auto cached = TaskService::getAllUserTasks();
        apptest::turnEventLoop();
        QVERIFY2(!cached.isReady(), "the cached list was read on the window's thread");
        pool.reset();
        const auto tasks = wait(std::move(cached));
        QVERIFY(tasks);
        QCOMPARE(tasks->size(), n);
        QCOMPARE(tasks->last().id, QStringLiteral("bulk-1999"));
    }

    void updateBodies_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("body");
        QTest::newRow("clear wins over a date") << 0 << R"({"dueDate":null})";
        QTest::newRow("picked day at noon utc") << 1 << R"({"dueDate":"2025-03-05T12:00:00.000Z"})";
        QTest::newRow("empty assignee unassigns") << 2 << R"({"assignedTo":null})";
        QTest::newRow("tags only") << 3 << R"({"tags":["q3","design"]})";
        QTest::newRow("nothing") << 4 << R"({})";
        QTest::newRow("title") << 5 << R"({"title":"New title"})";
    }
    void updateBodies()
    {
        QFETCH(int, which);
        TaskChange c;
        switch (which) {
        case 0:
            c.clearDueDate = true;
            c.dueDate = AppClock::nowUtc();
            break;
        case 1: c.dueDate = QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC); break;
        case 2: c.assignedTo = QString(); break;
        case 3: c.tags = QStringList{"q3", "design"}; break;
        case 5: c.title = QStringLiteral("New title"); break;
        default: break;
        }
        const auto updated = wait(TaskService::updateTask(QStringLiteral("task-m-10"), c));
        QVERIFY(updated);
        const auto sent = requests("PUT", "/tasks/task-m-10");
        QCOMPARE(sent.size(), 1);
        QTEST(QString::fromStdString(sent[0]["body"].dump()), "body");
    }

    void createSendsFixedKeys()
    {
        const auto created = wait(TaskService::createTask(QStringLiteral("Step one"), QStringLiteral("task-m-10")));
        QVERIFY(created);
        QCOMPARE(created->parentTaskId, std::optional<QString>(QStringLiteral("task-m-10")));
        const auto sent = requests("POST", "/tasks");
        QCOMPARE(QString::fromStdString(sent.value(0)["body"].dump()),
                 QStringLiteral(
                     R"({"title":"Step one","teamId":"","status":"PENDING","priority":"MEDIUM","parentTaskId":"task-m-10"})"));
    }

    // Any 2xx answer to a delete or a file removal is a success, and the cached list goes.
    void deletesSucceedOnAny2xx_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("204") << 204;
    }
    void deletesSucceedOnAny2xx()
    {
        QFETCH(int, status);
        service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/tasks/delete-status"), {{"status", status}});
        QVERIFY(wait(TaskService::getAllUserTasks()));
        QVERIFY(wait(TaskService::removeTaskAttachment(QStringLiteral("att-6"), QStringLiteral("task-m-10"))));
        QVERIFY(!Preferences::instance().contains(DataCache::dataKey(TaskService::listCacheKey())));
        QVERIFY(wait(TaskService::getAllUserTasks()));
        QVERIFY(wait(TaskService::deleteTask(QStringLiteral("task-m-19"))));
        QVERIFY(!Preferences::instance().contains(DataCache::dataKey(TaskService::listCacheKey())));
        QVERIFY(!wait(TaskService::deleteTask(QStringLiteral("task-m-19"))));  // already gone: 404
        service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/tasks/delete-status"), {{"status", 200}});
    }

    void dependencies()
    {
        auto linked = wait(TaskService::addDependency(QStringLiteral("task-m-20"), QStringLiteral("task-m-17")));
        QVERIFY(linked);
        QCOMPARE(linked->dependsOn.size(), 1);
        QCOMPARE(linked->dependsOn[0].id, QStringLiteral("task-m-20"));
        // task-m-16 waits on task-m-10, which waits on task-m-15: the way back is a cycle.
        QVERIFY(!wait(TaskService::addDependency(QStringLiteral("task-m-16"), QStringLiteral("task-m-15"))));
        QVERIFY(!wait(TaskService::addDependency(QStringLiteral("task-m-17"), QStringLiteral("task-m-17"))));
        const auto removed = wait(TaskService::removeDependency(linked->dependsOn[0].dependencyId, QStringLiteral("task-m-17")));
        QVERIFY(removed && removed->dependsOn.isEmpty());
    }

    void updateNote()
    {
        const auto entry = wait(TaskService::addTaskUpdate(QStringLiteral("Called the hall"), QStringLiteral("task-m-10")));
        QVERIFY(entry);
        QCOMPARE(entry->changeType, QStringLiteral("progress_note"));
        QCOMPARE(entry->comment, std::optional<QString>(QStringLiteral("Called the hall")));
        const auto task = wait(TaskService::getTaskById(QStringLiteral("task-m-10")));
        QCOMPARE(task->lastProgressNote->comment, QStringLiteral("Called the hall"));
    }

    void mimeFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mime");
        QTest::newRow("HEIF upper") << "/tmp/photo.HEIF"
                                    << "image/heic";
        QTest::newRow("heic") << "a.heic"
                              << "image/heic";
        QTest::newRow("jpeg") << "a.jpeg"
                              << "image/jpeg";
        QTest::newRow("xlsx") << "a.b.XLSX"
                              << "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
        QTest::newRow("csv") << "x.csv"
                             << "text/csv";
        QTest::newRow("no extension") << "notes"
                                      << "application/octet-stream";
        QTest::newRow("unknown") << "deck.key"
                                 << "application/octet-stream";
        QTest::newRow("trailing dot") << "file."
                                      << "application/octet-stream";
    }
    void mimeFromPath()
    {
        QFETCH(QString, path);
        QTEST(TaskService::mimeFromPath(path), "mime");
    }

    void uploads()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("photo.HEIF"));
        QFile f(photo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not really a picture");
        f.close();
        const Attachment a = wait(TaskService::uploadTaskAttachment(photo, QStringLiteral("task-m-10")));
        QCOMPARE(a.fileName, QStringLiteral("photo.HEIF"));
        QCOMPARE(a.mimeType, QStringLiteral("image/heic"));
        QCOMPARE(a.fileType, AttachmentFileType::IMAGE);
        const auto upload = requests("POST", "/upload/single");
        QCOMPARE(upload.size(), 1);
        QVERIFY(
            QString::fromStdString(upload[0]["body"].get<std::string>()).contains(QStringLiteral("Content-Type: image/heic")));
        const auto attach = requests("POST", "/tasks/task-m-10/attachments");
        QCOMPARE(attach.size(), 1);
        QVERIFY(attach[0]["body"].contains("fileUploadId"));
        const auto task = wait(TaskService::getTaskById(QStringLiteral("task-m-10")));
        QVERIFY(std::any_of(task->attachments.cbegin(), task->attachments.cend(),
                            [](const Attachment& x) { return x.fileName == QLatin1String("photo.HEIF"); }));

        // A first answer without an id stops before the second request.
        service->clearJournal();
        service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/upload/single"), 200,
                        {{"data", ordered_json::object()}});
        bool raised = false;
        try {
            wait(TaskService::uploadTaskAttachment(photo, QStringLiteral("task-m-10")));
        } catch (const std::exception& e) {
            raised = QString::fromUtf8(e.what()).contains(QStringLiteral("/upload/single did not return a FileUpload id"));
        }
        QVERIFY(raised);
        QVERIFY(requests("POST", "/tasks/task-m-10/attachments").isEmpty());
        bool missing = false;
        try {
            wait(TaskService::uploadTaskAttachment(dir.filePath(QStringLiteral("gone.png")), QStringLiteral("task-m-10")));
        } catch (const TaskUploadError& e) {
            missing = QString::fromUtf8(e.what()).contains(QStringLiteral("file does not exist"));
        }
        QVERIFY(missing);
    }

    // A file stored while the user acted for a team is not attached once they have moved on while
    // it went (back to their own account, or another account signed in): the attach would go out
    // as, or for, someone else.
    void uploadStopsWhenTheUserMovesOn_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("own account") << "own";
        QTest::newRow("another account") << "usr-mendara-multi";
    }
    void uploadStopsWhenTheUserMovesOn()
    {
        QFETCH(QString, then);
        const QString leader = QStringLiteral("usr-mendara-owner");
        auto& prefs = Preferences::instance();
        const auto personalAtEnd = qScopeGuard([] { backToOwnAccount(); });
        QVERIFY(actAsStaffFor(leader));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("minutes.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("minutes");
        f.close();
        service->clearJournal();
        service->script(ordered_json{{"method", "POST"}, {"path", "/upload/single"}, {"passThrough", true}, {"held", true}});
        auto uploading = TaskService::uploadTaskAttachment(file, QStringLiteral("task-m-10"));
        QTRY_COMPARE(service->heldCount(), 1);
        if (then == QLatin1String("own")) {
            prefs.remove(SessionAccess::lastLeaderIdKey);
        } else {
            env->put(QStringLiteral("access_token"), tokenOf(qPrintable(then)));
            QVERIFY(wait(SessionAccess::fetchSessionContext()));
        }
        QCOMPARE(service->releaseHeld(), 1);
        QVERIFY_THROWS_EXCEPTION(SessionAccess::MovedOn, apptest::waitForOrThrow(uploading));
        QCOMPARE(requests("POST", "/upload/single").size(), 1);
        QVERIFY(requests("POST", "/tasks/task-m-10/attachments").isEmpty());
    }

    // Acting for a leader: seeing tasks is enough to work on them; only handing one to someone
    // needs the right to manage them.
    void delegatedWrites_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("read") << QByteArray("GET") << "/tasks"
                              << "" << 200;
        QTest::newRow("tick off") << QByteArray("PUT") << "/tasks/task-m-2/status"
                                  << R"({"status":"COMPLETED"})" << 200;
        QTest::newRow("retitle") << QByteArray("PUT") << "/tasks/task-m-2"
                                 << R"({"title":"Renamed"})" << 200;
        QTest::newRow("note") << QByteArray("POST") << "/tasks/task-m-2/updates"
                              << R"({"note":"Done"})" << 201;
        QTest::newRow("reassign") << QByteArray("PUT") << "/tasks/task-m-2"
                                  << R"({"assignedTo":"usr-mendara-staff"})" << 403;
        QTest::newRow("unassign") << QByteArray("PUT") << "/tasks/task-m-2"
                                  << R"({"assignedTo":null})" << 403;
    }
    void delegatedWrites()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        // Sami holds task_view only on the demo owner's team.
        const QByteArray bearer = "Bearer " + tokenOf("usr-mendara-multi").toUtf8();
        const auto reply = service->request(MicroserviceHost::api, method, path,
                                            body.isEmpty() ? ordered_json(nullptr) : ordered_json::parse(body.toStdString()),
                                            {{"Authorization", bearer},
                                             {"X-Brand", "mendara"},
                                             {"X-Quorvel-Effected-Id", "usr-mendara-owner"},
                                             {"X-Quorvel-Effector-Id", "usr-mendara-multi"}});
        QTEST(reply.status, "status");
    }

    // A task is handed to the account itself or to a member of its team; anyone else (a leader of
    // another team, a member of another team, an account in no team, no account) is answered
    // alike, and the task keeps its assignee.
    void assigneesOfTheTeamOnly_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("actingFor");
        QTest::addColumn<QString>("assignee");
        QTest::addColumn<bool>("taken");
        QTest::newRow("owner to own member") << "usr-mendara-owner"
                                             << ""
                                             << "usr-mendara-multi" << true;
        QTest::newRow("owner to self") << "usr-mendara-owner"
                                       << ""
                                       << "usr-mendara-owner" << true;
        QTest::newRow("owner to the leader of its other team") << "usr-mendara-owner"
                                                               << ""
                                                               << "usr-mendara-leader2" << false;
        QTest::newRow("owner to an account in no team") << "usr-mendara-owner"
                                                        << ""
                                                        << "usr-mendara-supporter" << false;
        QTest::newRow("owner to no account") << "usr-mendara-owner"
                                             << ""
                                             << "usr-nobody" << false;
        QTest::newRow("leader to own member") << "usr-mendara-leader2"
                                              << ""
                                              << "usr-mendara-multi" << true;
        QTest::newRow("leader to another team's member") << "usr-mendara-leader2"
                                                         << ""
                                                         << "usr-mendara-staff" << false;
        QTest::newRow("staff for the owner to a fellow member") << "usr-mendara-staff"
                                                                << "usr-mendara-owner"
                                                                << "usr-mendara-multi" << true;
        QTest::newRow("member for leader2 to a member of leader2's team") << "usr-mendara-multi"
                                                                          << "usr-mendara-leader2"
                                                                          << "usr-mendara-owner" << true;
        QTest::newRow("member for leader2 to a member of another team") << "usr-mendara-multi"
                                                                        << "usr-mendara-leader2"
                                                                        << "usr-mendara-staff" << false;
    }
    void assigneesOfTheTeamOnly()
    {
        QFETCH(QString, caller);
        QFETCH(QString, actingFor);
        QFETCH(QString, assignee);
        QFETCH(bool, taken);
        const QString account = actingFor.isEmpty() ? caller : actingFor;
        QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + tokenOf(qPrintable(caller)).toUtf8()},
                                                     {"X-Brand", "mendara"}};
        if (!actingFor.isEmpty())
            headers << qMakePair(QByteArray("X-Quorvel-Effected-Id"), actingFor.toUtf8());
        // A task of the account the call works for, made by its owner.
        const auto made = service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/tasks"), ordered_json{{"title", "Hand me on"}},
            {{"Authorization", "Bearer " + tokenOf(qPrintable(account)).toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(made.status, 201);
        const QString id = Json::string(made.json.value("data", ordered_json()), "id");
        const auto reply = service->request(MicroserviceHost::api, "PUT", QStringLiteral("/tasks/") + id,
                                            ordered_json{{"assignedTo", assignee.toStdString()}}, headers);
        const ordered_json& answer = reply.json;
        if (taken) {
            QCOMPARE(reply.status, 200);
            QCOMPARE(Json::string(answer.value("data", ordered_json()), "assignedTo"), assignee);
            return;
        }
        QCOMPARE(reply.status, 400);
        QCOMPARE(Json::string(answer, "message"), QStringLiteral("No such user"));
        for (const auto& t : service->records(QStringLiteral("tasks"), QStringLiteral("mendara")))
            if (Json::string(t, "id") == id) {
                QVERIFY(!t.contains("assignedTo") || t["assignedTo"].is_null());
                QVERIFY(!t.contains("assignedToName") || t["assignedToName"].is_null());
            }
    }

    void badBodies_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("status unknown") << QByteArray("PUT") << "/tasks/task-m-2/status"
                                        << R"({"status":"SOMEDAY"})";
        QTest::newRow("due no date") << QByteArray("PUT") << "/tasks/task-m-2"
                                     << R"({"dueDate":"tomorrow"})";
        QTest::newRow("tags no list") << QByteArray("PUT") << "/tasks/task-m-2"
                                      << R"({"tags":"a"})";
        QTest::newRow("unknown field") << QByteArray("PUT") << "/tasks/task-m-2"
                                       << R"({"colour":"red"})";
        QTest::newRow("no title") << QByteArray("POST") << "/tasks"
                                  << R"({"status":"PENDING"})";
        QTest::newRow("no link target") << QByteArray("POST") << "/tasks/task-m-2/dependencies"
                                        << R"({})";
        QTest::newRow("body no object") << QByteArray("PUT") << "/tasks/task-m-2"
                                        << R"([1])";
    }
    void badBodies()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        const QByteArray bearer = "Bearer " + tokenOf("usr-mendara-owner").toUtf8();
        const auto reply = service->request(MicroserviceHost::api, method, path, ordered_json::parse(body.toStdString()),
                                            {{"Authorization", bearer}, {"X-Brand", "mendara"}});
        QCOMPARE(reply.status, 400);
    }

    // The page on a failing service: a failed task read is the page's error, never an empty list;
    // a status save that gives no task back is told once and changes nothing on the page.
    void pageFailures_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("pageError");
        QTest::addColumn<bool>("onBoard");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("task read") << "GET /tasks" << true << false << QStringList{};
        QTest::newRow("status save") << "PUT /tasks/task-m-2/status" << false << false << QStringList{"Failed to update status"};
        // The board's status menu tells its refusal in its own words.
        QTest::newRow("status save on the board")
            << "PUT /tasks/task-m-2/status" << false << true << QStringList{"Could not change status"};
        // The team's read is not quiet: the client's own toast is the one shown.
        QTest::newRow("member read") << "GET /teams/members" << false << false
                                     << QStringList{"Server error. Please try again later."};
    }
    void pageFailures()
    {
        QFETCH(QString, failing);
        QFETCH(bool, pageError);
        const QString method = failing.section(QLatin1Char(' '), 0, 0);
        const QString path = failing.section(QLatin1Char(' '), 1);
        Toasts toasts;
        UserFeedback::install(&toasts);
        QObject window;  // the client toasts only while a window is up
        DioClient::appContext = &window;
        if (method == QLatin1String("GET"))
            service->script(QStringLiteral("api"), method, path, 500, {{"message", "down"}});
        TasksPageViewModel page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QCOMPARE(!page.errorMessage().isEmpty(), pageError);
        if (method == QLatin1String("GET") && !pageError) {
            QVERIFY(page.members().isEmpty());
            QVERIFY(page.taskCount() > 0);
        }
        if (method == QLatin1String("PUT")) {
            const auto statusOf = [&page] {
                for (const QVariant& r : page.rows())
                    if (r.toMap().value("id") == QStringLiteral("task-m-2"))
                        return r.toMap().value("status").toString();
                return QString();
            };
            const QString before = statusOf();
            QVERIFY(!before.isEmpty());
            service->script(QStringLiteral("api"), method, path, 500, {{"message", "down"}});
            QFETCH(bool, onBoard);
            page.setStatus(QStringLiteral("task-m-2"), QStringLiteral("BLOCKED"), onBoard);
            QTRY_VERIFY_WITH_TIMEOUT(!page.isUpdating(QStringLiteral("task-m-2")), 5000);
            QCOMPARE(statusOf(), before);
        }
        DioClient::appContext = nullptr;
        UserFeedback::install(nullptr);
        QTEST(toasts.titles, "toasts");
    }

    // A task's page with its outside effects stood in for: "Assign to" alone needs the right to
    // manage tasks; a file of no known kind goes to the system's opener and a refusal is told; a
    // voice note's mark clears when it ends and the note stops when the page goes.
    void detailEffects()
    {
        Toasts toasts;
        UserFeedback::install(&toasts);
        QStringList opened;
        int stops = 0;
        auto page = std::make_unique<TaskDetailViewModel>();
        TaskDetailViewModel::Dependencies deps;
        deps.selfId = [] { return QStringLiteral("usr-mendara-owner"); };
        deps.mayManageTasks = [] { return false; };
        deps.openExternal = [&opened](const QString& url) {
            opened << url;
            return false;
        };
        deps.play = [](const QString&) { return true; };
        deps.stopPlayback = [&stops] { ++stops; };
        page->setDependencies(deps);
        page->start(QStringLiteral("task-m-10"));
        QTRY_VERIFY_WITH_TIMEOUT(page->hasTask() && !page->loading(), 10000);
        service->clearJournal();

        page->assign(QStringLiteral("usr-mendara-member"));
        QCOMPARE(toasts.titles, QStringList{"You don't have permission to reassign tasks"});
        page->setPriority(QStringLiteral("LOW"));
        QTRY_COMPARE_WITH_TIMEOUT(requests("PUT", "/tasks/task-m-10").size(), 1, 5000);
        QVERIFY(!requests("PUT", "/tasks/task-m-10")[0]["body"].contains("assignedTo"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 5000);

        toasts.titles.clear();
        page->attachments()->open(QStringLiteral("att-8"));
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 5000);
        QVERIFY(opened[0].endsWith(QStringLiteral("speaker_deck.key")));
        QCOMPARE(toasts.titles, QStringList{"Could not open that file"});

        page->attachments()->open(QStringLiteral("att-4"));
        QTRY_COMPARE_WITH_TIMEOUT(page->attachments()->playingId(), QStringLiteral("att-4"), 5000);
        page->attachments()->playbackEnded();
        QCOMPARE(page->attachments()->playingId(), QString());
        page->attachments()->open(QStringLiteral("att-4"));
        QTRY_COMPARE_WITH_TIMEOUT(page->attachments()->playingId(), QStringLiteral("att-4"), 5000);
        page.reset();
        QCOMPARE(stops, 1);
        UserFeedback::install(nullptr);
    }

    // A voice note's address comes from the service, and the shared player reads whatever it is
    // given: only a web address reaches it, so a local file or a player protocol fails as "Could
    // not play that voice note" instead of being opened.
    void voiceNotesPlayOnlyFromTheWeb()
    {
        struct SourcesPlayer : AudioPlayer {
            QStringList* sources;
            explicit SourcesPlayer(QStringList* into, QObject* parent) : AudioPlayer(parent), sources(into) {}
            void setSource(const QString& url) override { *sources << url; }
            void play() override {}
            void pause() override {}
            void seek(qint64) override {}
            bool isPlaying() const override { return false; }
        };
        QStringList sources;
        AudioPlayer::factory = [&sources](QObject* parent) { return std::make_unique<SourcesPlayer>(&sources, parent); };
        auto resetFactory = qScopeGuard([] { AudioPlayer::factory = nullptr; });
        const auto play = TaskAttachmentsModel::appDependencies().play;
        for (const char* refused : {"file:///etc/passwd", "/home/someone/notes.m4a", "lavfi://sine", "av://alsa:default",
                                    "javascript:alert(1)", "https://", "ftp://files.example.org/note.m4a"})
            QVERIFY2(!play(QString::fromUtf8(refused)), refused);
        QVERIFY(sources.isEmpty());
        QVERIFY(play(QStringLiteral("https://cdn.example.org/voice/note-4.m4a")));
        QCOMPARE(sources, QStringList{QStringLiteral("https://cdn.example.org/voice/note-4.m4a")});
    }

    // A member acting for a leader: an unassigned task is not theirs. It reads "Unassigned", the
    // sheet offers "Unassigned" and "Yourself", and "Yourself" hands the task to the member.
    void memberActingForLeaderAssigns()
    {
        auto page = std::make_unique<TaskDetailViewModel>();
        TaskDetailViewModel::Dependencies deps;
        deps.selfId = [] { return QStringLiteral("usr-mendara-staff"); };
        deps.actingForLeader = [] { return true; };
        deps.mayManageTasks = [] { return true; };
        page->setDependencies(deps);
        page->start(QStringLiteral("task-m-2"));
        QTRY_VERIFY_WITH_TIMEOUT(page->hasTask() && !page->loading(), 10000);
        QCOMPARE(page->taskMap().value(QStringLiteral("assignee")).toString(), QStringLiteral("Unassigned"));
        const QVariantList rows = page->assigneeRows();
        QVERIFY(rows.size() >= 2);
        QCOMPARE(rows[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Unassigned"));
        QVERIFY(rows[0].toMap().value(QStringLiteral("selected")).toBool());
        QCOMPARE(rows[1].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Yourself"));
        QCOMPARE(rows[1].toMap().value(QStringLiteral("id")).toString(), QStringLiteral("usr-mendara-staff"));
        QVERIFY(!rows[1].toMap().value(QStringLiteral("selected")).toBool());
        service->clearJournal();

        page->assign(rows[1].toMap().value(QStringLiteral("id")).toString());
        QTRY_COMPARE_WITH_TIMEOUT(requests("PUT", "/tasks/task-m-2").size(), 1, 5000);
        QCOMPARE(requests("PUT", "/tasks/task-m-2")[0]["body"]["assignedTo"], "usr-mendara-staff");
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && !page->changing(), 5000);
        QCOMPARE(page->taskMap().value(QStringLiteral("assignee")).toString(), QStringLiteral("Yourself"));
    }

    void treeState()
    {
        const auto list = wait(TaskService::getAllUserTasks());
        QVERIFY(list);
        TaskStateProvider provider;
        provider.cacheTasks(*list);
        const auto top = provider.getCachedTask(QStringLiteral("task-m-10"));
        QVERIFY(top);
        QCOMPARE(top->childCount, 2);
        QCOMPARE(top->childTasks.size(), 2);
        service->clearJournal();

        auto task = provider.toggleExpanded(QStringLiteral("task-m-10"));
        QVERIFY(provider.isExpanded(QStringLiteral("task-m-10")));
        QVERIFY(provider.isLoadingChildren(QStringLiteral("task-m-10")));
        apptest::waitForOrThrow(std::move(task));
        QVERIFY(!provider.isLoadingChildren(QStringLiteral("task-m-10")));
        const auto steps = provider.getCachedChildren(QStringLiteral("task-m-10"));
        QVERIFY(steps);
        QCOMPARE(steps->size(), 2);
        QCOMPARE(steps->at(1).childCount, 1);
        const auto gets = requests("GET", "/tasks");
        QCOMPARE(gets.size(), 1);
        QCOMPARE(Json::string(gets[0]["query"], "parentTaskId"), QStringLiteral("task-m-10"));
        // Folding and opening again asks nothing.
        wait(provider.toggleExpanded(QStringLiteral("task-m-10")));
        wait(provider.toggleExpanded(QStringLiteral("task-m-10")));
        QCOMPARE(requests("GET", "/tasks").size(), 1);
        // Steps of steps, to any depth.
        wait(provider.toggleExpanded(QStringLiteral("task-m-12")));
        wait(provider.toggleExpanded(QStringLiteral("task-m-13")));
        QCOMPARE(provider.getCachedChildren(QStringLiteral("task-m-13"))->value(0).depth, 3);

        // A failed fetch stores nothing and folds the row, keeping its count; the next open asks again.
        service->clearJournal();
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 500, {{"message", "down"}});
        provider.cacheTask(top->copyWith(std::nullopt, 2));
        provider.reset();
        provider.cacheTasks(*list);
        wait(provider.toggleExpanded(QStringLiteral("task-m-10")));
        QVERIFY(!provider.isExpanded(QStringLiteral("task-m-10")));
        QVERIFY(!provider.getCachedChildren(QStringLiteral("task-m-10")));
        QCOMPARE(provider.getCachedTask(QStringLiteral("task-m-10"))->childCount, 2);
        wait(provider.toggleExpanded(QStringLiteral("task-m-10")));
        QCOMPARE(requests("GET", "/tasks").size(), 2);
        QCOMPARE(provider.getCachedChildren(QStringLiteral("task-m-10"))->size(), 2);

        // An empty answer is stored and corrects the count to 0.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200,
                        {{"data", ordered_json::array()}});
        wait(provider.toggleExpanded(QStringLiteral("task-m-15")));
        QCOMPARE(provider.getCachedChildren(QStringLiteral("task-m-15"))->size(), 0);
        QCOMPARE(provider.getCachedTask(QStringLiteral("task-m-15"))->childCount, 0);
    }
};

APP_TEST_CLASS(TaskServiceTest)
#include "test_task_service.moc"
