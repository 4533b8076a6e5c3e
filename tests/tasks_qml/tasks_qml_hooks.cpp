// What the tasks suite adds to the shared set-up: the local service with its seeded tasks and a
// signed-in token of the demo owner, and its journal for the cases ("localService"); a board of
// many made-up tasks the service answers instead of its own, with the answer to one change; and a
// router for the cases that go from the board to a task and back ("testRouter").
#include "quick_router_driver.h"
#include "quick_test_setup.h"
#include "models/json_reader.h"
#include "services/data_cache.h"
#include "services/preferences.h"
#include "services/secure_store.h"
#include "support/quick_service_hooks.h"
#include "support/wait_for.h"
#include "view_models/chat/answer_images.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class TasksQmlService : public QObject {
    Q_OBJECT
public:
    explicit TasksQmlService(LocalServiceFixture* service) : _service(service) {}
    // The requests of one method and path since the last clear.
    Q_INVOKABLE int count(const QString& method, const QString& path)
    {
        int n = 0;
        for (const auto& e : _service->journal())
            if (Json::string(e, "method") == method && Json::string(e, "path") == path)
                ++n;
        return n;
    }
    Q_INVOKABLE QString lastBody(const QString& method, const QString& path)
    {
        QString body;
        for (const auto& e : _service->journal())
            if (Json::string(e, "method") == method && Json::string(e, "path") == path)
                body = QString::fromStdString(e["body"].dump());
        return body;
    }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }
    // The next request of `method` `path` is refused with `status`, as a service in trouble does.
    Q_INVOKABLE void refuseNext(const QString& method, const QString& path, int status)
    {
        _service->script(QStringLiteral("api"), method, path, status, {{"status", "error"}, {"message", "Server error"}});
    }
    // The answer to the next request of `method` `path` (":id" for any id) waits until
    // releaseHeld(), as a slow service's does: what the page does while a change is out.
    Q_INVOKABLE void holdNext(const QString& method, const QString& path)
    {
        _service->script(
            ordered_json{{"method", method.toStdString()}, {"path", path.toStdString()}, {"passThrough", true}, {"held", true}});
    }
    Q_INVOKABLE int heldCount() { return _service->heldCount(); }
    Q_INVOKABLE int releaseHeld() { return _service->releaseHeld(); }
    Q_INVOKABLE QString preference(const QString& key) { return Preferences::instance().getString(key).value_or(QString()); }
    Q_INVOKABLE void removePreference(const QString& key) { Preferences::instance().remove(key); }
    // The seeds again; the reseed drops every issued token, so the owner signs in anew.
    Q_INVOKABLE void reset()
    {
        _service->reset();
        apptest::signInAgain(*_service);
    }
    // From now on the task list is `count` tasks "many-0", "many-1", ... of the five statuses in
    // turn, each due a day after the one before (without `dated`, none has a date), and no copy of
    // an older list is kept.
    Q_INVOKABLE void serveManyTasks(int count, bool dated = true)
    {
        ordered_json data = ordered_json::array();
        for (int i = 0; i < count; ++i) {
            data.push_back(manyTask(i, kStatuses[i % 5]));
            if (!dated)
                data.back().erase("dueDate");
        }
        _service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200,
                         {{"status", "success"}, {"data", data}}, 0);
        forgetCachedLists();
    }
    // Drops every copy of a list the data cache holds.
    Q_INVOKABLE void forgetCachedLists() { apptest::waitForOrThrow(DataCache::clearAll()); }
    // The next status change of "many-<index>" answers that task with `status`.
    Q_INVOKABLE void answerStatus(int index, const QString& status)
    {
        _service->script(QStringLiteral("api"), QStringLiteral("PUT"), QStringLiteral("/tasks/many-%1/status").arg(index), 200,
                         {{"status", "success"}, {"data", manyTask(index, status.toStdString())}});
    }
    // The next change of "many-<index>" answers that task (without a date) assigned to `userId`,
    // named `name`.
    Q_INVOKABLE void answerAssignee(int index, const QString& userId, const QString& name)
    {
        ordered_json task = manyTask(index, kStatuses[index % 5]);
        task.erase("dueDate");
        task["assignedTo"] = userId.toStdString();
        task["assignedToName"] = name.toStdString();
        _service->script(QStringLiteral("api"), QStringLiteral("PUT"), QStringLiteral("/tasks/many-%1").arg(index), 200,
                         {{"status", "success"}, {"data", task}});
    }

private:
    static constexpr const char* kStatuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};
    static ordered_json manyTask(int i, const std::string& status)
    {
        const QString due = QDateTime(QDate(2030, 1, 1).addDays(i), QTime(12, 0), Qt::UTC).toString(Qt::ISODateWithMs);
        return {{"id", "many-" + std::to_string(i)},
                {"title", "Task number " + std::to_string(i)},
                {"status", status},
                {"priority", "MEDIUM"},
                {"dueDate", due.toStdString()},
                {"createdAt", "2026-01-01T09:00:00.000Z"},
                {"updatedAt", "2026-01-02T09:00:00.000Z"}};
    }
    LocalServiceFixture* _service;
};

namespace {
class TasksQmlHooks : public apptest::QuickTestHooks {
public:
    explicit TasksQmlHooks(TestEnv& env)
    {
        _service = apptest::startServiceSignedIn(env);
        _control = std::make_unique<TasksQmlService>(_service.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("localService"), _control.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
        // The thumbnails and the viewer load pictures as the app's window does.
        engine->addImageProvider(QLatin1String(AnswerImages::kProviderId), new AnswerImageProvider);
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<TasksQmlService> _control;
    apptest::QuickRouterDriver _router;
};
}  // namespace

APP_QUICK_TEST_HOOKS(TasksQmlHooks)

#include "tasks_qml_hooks.moc"
