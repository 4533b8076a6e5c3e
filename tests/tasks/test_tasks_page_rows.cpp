// The tasks page's rows against the local service: a task changed on its card changes its own row
// alone (the list and every board column move that row, nothing is made again); a task changed
// elsewhere is read again into its row, and its open page reads it again; a task the page does not
// show reloads the page.
#include "answered_questions.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "quick_service_hooks.h"
#include "task_requests.h"
#include "models/json_reader.h"
#include "pages/tasks/task_detail_view_model.h"
#include "pages/tasks/tasks_page_view_model.h"
#include "services/data_cache.h"
#include "services/entity_changes.h"
#include "services/task_service.h"
#include "test_env.h"
#include "services/user_feedback.h"
#include "services/user_questions.h"
#include "settle_requests.h"
#include "test_main.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QSignalSpy>

namespace {
QVariantMap rowsRow(const TasksPageViewModel& page, const QString& id)
{
    for (const QVariant& r : page.rows())
        if (r.toMap().value("kind") == QLatin1String("task") && r.toMap().value("id") == id)
            return r.toMap();
    return {};
}

// The page loaded, with `parent` unfolded until `step` shows under it.
bool unfoldedTo(TasksPageViewModel& page, const QString& parent, const QString& step)
{
    page.start();
    if (!QTest::qWaitFor([&] { return !page.loading(); }, 10000))
        return false;
    page.toggleExpanded(parent);
    return QTest::qWaitFor([&] { return !rowsRow(page, step).isEmpty(); }, 10000);
}

QString rowsHeaderBefore(const TasksPageViewModel& page, const QString& id)
{
    QString header;
    for (const QVariant& r : page.rows()) {
        const QVariantMap row = r.toMap();
        if (row.value("kind") == QLatin1String("header") || row.value("kind") == QLatin1String("folded"))
            header = row.value("status").toString();
        else if (row.value("id") == id)
            return header;
    }
    return {};
}
RecordFilterModel* rowsColumn(const TasksPageViewModel& page, const QString& key)
{
    for (const QVariant& c : page.columns())
        if (c.toMap().value("key") == key)
            return qobject_cast<RecordFilterModel*>(c.toMap().value("tasks").value<QObject*>());
    return nullptr;
}
// The toasts' titles while it is installed.
struct ToastTitles : UserFeedback {
    ToastTitles() { UserFeedback::install(this); }
    ~ToastTitles() override { UserFeedback::install(nullptr); }
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { titles << title; }
    bool navigate(const QString&) override { return false; }
    QStringList titles;
};
// The page, with the re-read of one row a change from elsewhere asks for in reach of the cases.
struct RereadingTasksPage : TasksPageViewModel {
    using TasksPageViewModel::refreshRow;
};
QVariantMap rowWithKey(const TasksPageViewModel& page, const QString& key)
{
    for (const QVariant& r : page.rows())
        if (r.toMap().value("key") == key)
            return r.toMap();
    return {};
}
// Every signal of a view that makes its delegates again.
struct RowsRemade {
    explicit RowsRemade(QAbstractItemModel* model)
        : reset(model, &QAbstractItemModel::modelReset), layout(model, &QAbstractItemModel::layoutChanged)
    {}
    int count() const { return int(reset.size() + layout.size()); }
    QSignalSpy reset;
    QSignalSpy layout;
};
}  // namespace

class TasksPageRowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    int requests(const char* method, const QString& path) { return requestsTo(*service, method, path); }
    // The task `id` as the service holds it (null when it has none).
    nlohmann::ordered_json stored(const QString& id)
    {
        for (const auto& r : service->records(QStringLiteral("tasks"), QStringLiteral("mendara")))
            if (Json::string(r, "id") == id)
                return r;
        return {};
    }

    // The tasks page loaded, with `status` picked on the card of `id` and its answer held (none when
    // the page did not load or the pick did not go).
    std::unique_ptr<TasksPageViewModel> pageBehindHeldStatus(const QString& id, const QString& status)
    {
        auto page = std::make_unique<TasksPageViewModel>();
        page->start();
        if (!QTest::qWaitFor([&] { return !page->loading(); }, 10000))
            return nullptr;
        service->clearJournal();
        service->script(
            nlohmann::ordered_json{{"method", "PUT"}, {"path", "/tasks/:id/status"}, {"passThrough", true}, {"held", true}});
        page->setStatus(id, status);
        if (!QTest::qWaitFor([&] { return service->heldCount() == 1; }, 5000))
            return nullptr;
        return page;
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        apptest::reseedSignedIn(*service, env);
        apptest::waitForOrThrow(DataCache::clearAll());
    }

    // "Book the library room" (a status outside the five: not started) goes to "Stuck": in the
    // list it leaves its group for the other one, on the board its column for the other one, and
    // no view makes its rows again.
    void oneStatusChangeMovesOneRow()
    {
        TasksPageViewModel page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        const QString id = QStringLiteral("task-m-2");
        QCOMPARE(rowsHeaderBefore(page, id), QStringLiteral("PENDING"));
        RecordFilterModel* pending = rowsColumn(page, QStringLiteral("PENDING"));
        RecordFilterModel* blocked = rowsColumn(page, QStringLiteral("BLOCKED"));
        QVERIFY(pending && blocked);
        QVERIFY(pending->ids().contains(id) && !blocked->ids().contains(id));
        const int pendingCount = pending->count();
        RowsRemade records(page.records()), list(page.list()), left(pending), joined(blocked);
        QSignalSpy columns(&page, &TasksPageViewModel::columnsChanged);
        QSignalSpy inserted(page.list(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(page.list(), &QAbstractItemModel::rowsRemoved);

        page.setStatus(id, QStringLiteral("BLOCKED"));
        QVERIFY(page.isUpdating(id));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isUpdating(id), 5000);

        QCOMPARE(rowsRow(page, id).value("statusKey").toString(), QStringLiteral("BLOCKED"));
        QCOMPARE(rowsHeaderBefore(page, id), QStringLiteral("BLOCKED"));
        QVERIFY(blocked->ids().contains(id) && !pending->ids().contains(id));
        QCOMPARE(pending->count(), pendingCount - 1);
        // One row left the list and one came back; no view started over or reordered itself.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(records.count() + list.count() + left.count() + joined.count(), 0);
        QCOMPARE(columns.size(), 0);
        QCOMPARE(requests("GET", QStringLiteral("/tasks")), 1);
    }

    // A step ticked or unticked on its card under an expanded task: the task's card shows its new
    // share of steps done at once (the service's figure, read again), not the one it was loaded with.
    void stepDoneMovesParentPercent_data()
    {
        QTest::addColumn<QStringList>("expand");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("a top task's step") << QStringList{"task-m-10"} << "task-m-12"
                                           << "task-m-10" << 50 << 100;
        QTest::newRow("a top task's step reopened") << QStringList{"task-m-10"} << "task-m-11"
                                                    << "task-m-10" << 50 << 0;
        QTest::newRow("a step's only step") << QStringList{"task-m-10", "task-m-12"} << "task-m-13"
                                            << "task-m-12" << 0 << 100;
    }
    void stepDoneMovesParentPercent()
    {
        QFETCH(QStringList, expand);
        QFETCH(QString, step);
        QFETCH(QString, parent);
        QFETCH(int, before);
        QFETCH(int, after);
        TasksPageViewModel page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        // Each task expanded once the one above it shows its steps.
        for (qsizetype i = 0; i < expand.size(); ++i) {
            page.toggleExpanded(expand.at(i));
            const QString shows = i + 1 < expand.size() ? expand.at(i + 1) : step;
            QTRY_VERIFY_WITH_TIMEOUT(!rowsRow(page, shows).isEmpty(), 10000);
        }
        QCOMPARE(rowsRow(page, parent).value("percent").toInt(), before);
        const bool wasDone = rowsRow(page, step).value("completed").toBool();

        page.toggleCompletion(step);
        QTRY_COMPARE_WITH_TIMEOUT(rowsRow(page, step).value("completed").toBool(), !wasDone, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(rowsRow(page, parent).value("percent").toInt(), after, 10000);
        // Read again, the parent's card keeps the steps it shows under it.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isUpdating(step), 5000);
        QCOMPARE(rowsRow(page, parent).value("childCount").toInt(), parent == QLatin1String("task-m-10") ? 2 : 1);
    }

    // The task changed somewhere else while the page is open (its own page, the chat): the page
    // reads that task again, into its row, and not its whole list; the task's open page reads it
    // again too. A change of a task the page does not show reads the list again.
    void changesFromElsewhere()
    {
        TasksPageViewModel page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        TaskDetailViewModel detail;
        detail.start(QStringLiteral("task-m-2"));
        QTRY_VERIFY_WITH_TIMEOUT(detail.hasTask() && !detail.loading(), 10000);
        RowsRemade records(page.records());
        service->clearJournal();

        TaskChange change;
        change.title = QStringLiteral("Book the library room for February");
        QVERIFY(apptest::waitForOrThrow(TaskService::updateTask(QStringLiteral("task-m-2"), change)));
        QTRY_COMPARE_WITH_TIMEOUT(rowsRow(page, QStringLiteral("task-m-2")).value("title").toString(), *change.title, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(detail.taskMap().value("title").toString(), *change.title, 5000);
        QCOMPARE(records.count(), 0);
        QCOMPARE(requests("GET", QStringLiteral("/tasks")), 0);
        QCOMPARE(requests("GET", QStringLiteral("/tasks/task-m-2")), 2);  // the page's row, the task's page

        // A step of a task, which the list does not show: the list is read again.
        service->clearJournal();
        EntityChanges::instance().announce(EntityKind::task, QStringLiteral("task-m-12"));
        QTRY_COMPARE_WITH_TIMEOUT(requests("GET", QStringLiteral("/tasks")), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 5000);
        QCOMPARE(rowsRow(page, QStringLiteral("task-m-2")).value("title").toString(), *change.title);
        QCOMPARE(detail.taskMap().value("title").toString(), *change.title);
    }

    // A step changed on its own page (ticked, renamed or deleted there): the task it belongs to,
    // expanded on the tasks page, shows its new share of steps done, and that task's page, still
    // open under the step's, lists the step as it now is, or no more.
    void stepChangedElsewhereShowsOnItsTask_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("title");  // the step's title shown after it ("" : not shown)
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("percent");
        QTest::newRow("ticked") << "tick"
                                << "Confirm the speakers" << true << 100;
        QTest::newRow("renamed") << "rename"
                                 << "Confirm the two speakers" << false << 50;
        QTest::newRow("deleted") << "delete"
                                 << "" << false << 100;
    }
    void stepChangedElsewhereShowsOnItsTask()
    {
        QFETCH(QString, change);
        QFETCH(QString, title);
        QFETCH(bool, done);
        QFETCH(int, percent);
        const QString parent = QStringLiteral("task-m-10");
        const QString step = QStringLiteral("task-m-12");
        TasksPageViewModel page;
        QVERIFY(unfoldedTo(page, parent, step));
        QCOMPARE(rowsRow(page, parent).value("percent").toInt(), 50);
        TaskDetailViewModel parentPage;
        parentPage.start(parent);
        QTRY_VERIFY_WITH_TIMEOUT(parentPage.hasTask() && !parentPage.loading(), 10000);
        const auto stepShown = [&] {
            for (const QVariant& s : parentPage.steps())
                if (s.toMap().value("id") == step)
                    return s.toMap();
            return QVariantMap();
        };
        QCOMPARE(stepShown().value("title").toString(), QStringLiteral("Confirm the speakers"));
        QCOMPARE(stepShown().value("completed").toBool(), false);

        if (change == QLatin1String("tick")) {
            QVERIFY(apptest::waitForOrThrow(TaskService::updateTaskStatus(QStringLiteral("COMPLETED"), step)));
        } else if (change == QLatin1String("rename")) {
            TaskChange rename;
            rename.title = title;
            QVERIFY(apptest::waitForOrThrow(TaskService::updateTask(step, rename)));
        } else {
            TaskDetailViewModel stepPage;
            stepPage.start(step);
            QTRY_VERIFY_WITH_TIMEOUT(stepPage.hasTask() && !stepPage.loading(), 10000);
            QSignalSpy closed(&stepPage, &TaskDetailViewModel::closeRequested);
            apptest::AnsweredQuestions confirmed(true);
            stepPage.deleteTask();
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rowsRow(page, parent).value("percent").toInt(), percent, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(stepShown().value("title").toString(), title, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(stepShown().value("completed").toBool(), done, 5000);
    }

    // A row read again alone asks the service for the task it shows, whatever the row's key: a
    // task that is also listed as a step of another (here "Book the library room" under "Plan the
    // spring fair") has a second row, keyed apart from its id. Asked for by its key, the service
    // knows no such task and the row was dropped from the page.
    void rowReadAgainAsksForItsTask_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("a row keyed by its task's id") << "task-m-2";
        QTest::newRow("the task's row as a step") << "task-m-10/task-m-2";
    }
    void rowReadAgainAsksForItsTask()
    {
        QFETCH(QString, key);
        const QString id = QStringLiteral("task-m-2");
        RereadingTasksPage page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        // The steps of "task-m-10" as the service lists them, and "task-m-2" with them.
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        for (const auto& r : service->records(QStringLiteral("tasks"), QStringLiteral("mendara")))
            if (Json::string(r, "parentTaskId") == QLatin1String("task-m-10"))
                steps.push_back(r);
        QVERIFY(!steps.empty());
        steps.push_back(stored(id));
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, {{"data", steps}});
        page.toggleExpanded(QStringLiteral("task-m-10"));
        QTRY_VERIFY_WITH_TIMEOUT(!rowWithKey(page, QStringLiteral("task-m-10/task-m-2")).isEmpty(), 10000);
        QCOMPARE(rowWithKey(page, key).value("id").toString(), id);

        const QString title = QStringLiteral("Book the library room for March");
        QVERIFY(!service->patchRecord(QStringLiteral("tasks"), id, {{"title", title.toStdString()}}).is_null());
        service->clearJournal();
        apptest::waitForOrThrow(page.refreshRow(page.records(), key));
        QCOMPARE(service->requestLines(QStringLiteral("/tasks")), QStringList{QStringLiteral("GET /tasks/") + id});
        QCOMPARE(rowWithKey(page, key).value("id").toString(), id);
        QCOMPARE(rowWithKey(page, key).value("title").toString(), title);
    }

    // A step changed elsewhere is read again into its row; folded and unfolded again, its task
    // shows it as read, not as the steps were first fetched (no fetch goes: the steps are kept).
    void stepReadAgainStaysReadWhenShownAgain()
    {
        const QString parent = QStringLiteral("task-m-10");
        const QString step = QStringLiteral("task-m-12");
        TasksPageViewModel page;
        QVERIFY(unfoldedTo(page, parent, step));

        const QString title = QStringLiteral("Confirm the stall holders by Friday");
        QVERIFY(!service->patchRecord(QStringLiteral("tasks"), step, {{"title", title.toStdString()}}).is_null());
        EntityChanges::instance().announce(EntityKind::task, step);
        QTRY_COMPARE_WITH_TIMEOUT(rowsRow(page, step).value("title").toString(), title, 10000);

        service->clearJournal();
        page.toggleExpanded(parent);
        QTRY_VERIFY_WITH_TIMEOUT(rowsRow(page, step).isEmpty(), 10000);
        page.toggleExpanded(parent);
        QTRY_VERIFY_WITH_TIMEOUT(!rowsRow(page, step).isEmpty(), 10000);
        QCOMPARE(rowsRow(page, step).value("title").toString(), title);
        QCOMPARE(service->requestLines(QStringLiteral("/tasks")), QStringList{});
    }

    // A task shown on two rows, its own and as a step of an expanded task (here scripted as one of
    // "Prepare the Ward 4 town hall"'s steps), changed elsewhere: both rows take the change, not
    // only the one keyed by its id.
    void changeShowsOnEveryRowOfItsTask_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expandBy");        // the row whose chevron shows the task's steps ("" none)
        QTest::addColumn<QStringList>("stepsShown");  // those steps, as fetched
        QTest::newRow("a task also a step") << QStringLiteral("task-m-10") << QStringLiteral("task-m-2") << QString()
                                            << QStringList{};
        // A task with steps shown also as a step of "Reply to the bus-route petition", expanded
        // from either row: each row shows it expanded with the one step fetched, before and after
        // the change (read again by the row's key, the row under the other task lost its chevron's
        // state and its count of steps; expanded from that row, nothing expanded).
        QTest::newRow("expanded from its own row") << QStringLiteral("task-m-1") << QStringLiteral("task-m-10")
                                                   << QStringLiteral("task-m-10") << QStringList{"task-m-11"};
        QTest::newRow("expanded from its row as a step") << QStringLiteral("task-m-1") << QStringLiteral("task-m-10")
                                                         << QStringLiteral("task-m-1/task-m-10") << QStringList{"task-m-11"};
    }
    void changeShowsOnEveryRowOfItsTask()
    {
        QFETCH(QString, parent);
        QFETCH(QString, id);
        QFETCH(QString, expandBy);
        QFETCH(QStringList, stepsShown);
        const auto rowsOf = [](const TasksPageViewModel& page, const QString& task) {
            QList<QVariantMap> out;
            for (const QVariant& r : page.rows())
                if (r.toMap().value("kind") == QLatin1String("task") && r.toMap().value("id") == task)
                    out << r.toMap();
            return out;
        };
        const auto stepsOf = [this](const QString& task) {
            nlohmann::ordered_json steps = nlohmann::ordered_json::array();
            for (const auto& r : service->records(QStringLiteral("tasks"), QStringLiteral("mendara")))
                if (Json::string(r, "parentTaskId") == task)
                    steps.push_back(r);
            return steps;
        };
        TasksPageViewModel page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        nlohmann::ordered_json steps = stepsOf(parent);
        nlohmann::ordered_json shown = stored(id);
        shown["childCount"] = stepsOf(id).size();
        steps.push_back(shown);
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, {{"data", steps}});
        page.toggleExpanded(parent);
        QTRY_VERIFY_WITH_TIMEOUT(!rowWithKey(page, parent + QLatin1Char('/') + id).isEmpty(), 10000);
        if (!expandBy.isEmpty()) {
            // The task's steps, as the service answers them now: fewer than the task counted when
            // it was listed, so each of its rows says the steps it shows.
            nlohmann::ordered_json fetched = nlohmann::ordered_json::array();
            for (const QString& step : stepsShown)
                fetched.push_back(stored(step));
            service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, {{"data", fetched}});
            page.toggleExpanded(expandBy);
            // Expanded, the task shows its steps under each of its rows.
            QTRY_COMPARE_WITH_TIMEOUT(rowsOf(page, stepsShown.first()).size(), 2, 10000);
        }
        QCOMPARE(rowsOf(page, id).size(), 2);
        for (const QVariantMap& row : rowsOf(page, id))
            QCOMPARE(row.value("expanded").toBool(), !expandBy.isEmpty());

        const QString title = QStringLiteral("Now with the speakers confirmed");
        QVERIFY(!service->patchRecord(QStringLiteral("tasks"), id, {{"title", title.toStdString()}, {"status", "BLOCKED"}})
                     .is_null());
        service->clearJournal();
        EntityChanges::instance().announce(EntityKind::task, id);
        for (int i = 0; i < 2; ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(rowsOf(page, id).value(i).value("title").toString(), title, 10000);
            const QVariantMap row = rowsOf(page, id).value(i);
            QCOMPARE(row.value("statusKey").toString(), QStringLiteral("BLOCKED"));
            QCOMPARE(row.value("expanded").toBool(), !expandBy.isEmpty());
            if (!expandBy.isEmpty())
                QCOMPARE(row.value("childCount").toInt(), stepsShown.size());
        }
        // Each row read its task again, none the list.
        QCOMPARE(service->requestLines(QStringLiteral("/tasks")),
                 (QStringList{QStringLiteral("GET /tasks/") + id, QStringLiteral("GET /tasks/") + id}));
    }

    // A priority, day or assignee picked on the task's page while another change of it is on its
    // way (a priority picked first, its answer held) goes once that change has answered, instead of
    // being turned away unsent. Each change is read again once, by its own action (not again
    // because it was told); a first change that fails says so, and the pick still goes.
    void detailPickedWhileChangingIsSent_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("firstFails");
        for (const char* pick : {"priority", "day", "assignee"}) {
            QTest::addRow("%s behind a change that lands", pick) << QString::fromLatin1(pick) << false;
            QTest::addRow("%s behind a change that fails", pick) << QString::fromLatin1(pick) << true;
        }
    }
    void detailPickedWhileChangingIsSent()
    {
        QFETCH(QString, pick);
        QFETCH(bool, firstFails);
        const QString id = QStringLiteral("task-m-2");
        const QString path = QStringLiteral("/tasks/") + id;
        TaskDetailViewModel detail;
        detail.start(id);
        QTRY_VERIFY_WITH_TIMEOUT(detail.hasTask() && !detail.loading(), 10000);
        // Two priorities the task does not have, so that each of them is a change whatever came before.
        const QString original = detail.task()->priority.toUpper();
        QStringList priorities{"LOW", "MEDIUM", "HIGH"};
        priorities.removeAll(original);
        service->clearJournal();
        ToastTitles toasts;
        if (firstFails)
            service->script(nlohmann::ordered_json{{"method", "PUT"},
                                                   {"path", "/tasks/:id"},
                                                   {"status", 500},
                                                   {"body", {{"status", "error"}, {"message", "Database unavailable"}}},
                                                   {"held", true}});
        else
            service->script(
                nlohmann::ordered_json{{"method", "PUT"}, {"path", "/tasks/:id"}, {"passThrough", true}, {"held", true}});
        detail.setPriority(priorities.at(0));
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 5000);
        if (pick == QLatin1String("priority"))
            detail.setPriority(priorities.at(1));
        else if (pick == QLatin1String("day"))
            detail.setDueDate(QDate(2027, 1, 20));
        else
            detail.assign(QStringLiteral("usr-mendara-staff"));
        QVERIFY(detail.changing());
        QVERIFY(detail.hasUnsavedEdits());  // leaving now waits for the pick to go
        QCOMPARE(requests("PUT", path), 1);
        QCOMPARE(service->releaseHeld(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(requests("PUT", path) == 2 && !detail.changing(), 10000);
        const auto task = stored(id);
        QVERIFY(!task.is_null());
        if (pick == QLatin1String("priority")) {
            QCOMPARE(Json::string(task, "priority"), priorities.at(1));
            QCOMPARE(detail.taskMap().value("priority").toString(), priorities.at(1));
        } else if (pick == QLatin1String("day")) {
            QVERIFY(Json::string(task, "dueDate").startsWith(QLatin1String("2027-01-20")));
            QCOMPARE(detail.taskMap().value("dueDate").toDate(), QDate(2027, 1, 20));
        } else {
            QCOMPARE(Json::string(task, "assignedTo"), QStringLiteral("usr-mendara-staff"));
        }
        if (pick != QLatin1String("priority"))
            QCOMPARE(detail.taskMap().value("priority").toString(), firstFails ? original : priorities.at(0));
        QCOMPARE(toasts.titles, firstFails ? QStringList{"Could not change priority"} : QStringList{});
        QCOMPARE(requests("GET", path), firstFails ? 1 : 2);
        QVERIFY(!detail.hasUnsavedEdits());
    }

    // "Done" and a step's box pressed on the task's page while another change of it is on its way
    // (the first change's answer held) go once it has answered, for the state each press asked
    // for: a second press asks for the other one, and a press the task already answers by its
    // turn is not sent. Meanwhile the box shows the state last asked for; once the presses ended,
    // the task's (also after a refusal).
    void detailCompletionPressedWhileChangingIsSent_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("refused");  // the box's change is refused
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("sent");
        QTest::newRow("done") << "priority"
                              << "task-m-10" << 1 << false << "COMPLETED" << 1;
        QTest::newRow("done, taken back") << "priority"
                                          << "task-m-10" << 2 << false << "PENDING" << 2;
        QTest::newRow("done, already done by its turn") << "COMPLETED"
                                                        << "task-m-10" << 1 << false << "COMPLETED" << 0;
        QTest::newRow("done, refused") << "priority"
                                       << "task-m-10" << 1 << true << "IN_PROGRESS" << 1;
        QTest::newRow("a step done") << "priority"
                                     << "task-m-12" << 1 << false << "COMPLETED" << 1;
        QTest::newRow("a step done, taken back") << "priority"
                                                 << "task-m-12" << 2 << false << "PENDING" << 2;
        QTest::newRow("a done step reopened") << "priority"
                                              << "task-m-11" << 1 << false << "PENDING" << 1;
        QTest::newRow("a step done, refused") << "priority"
                                              << "task-m-12" << 1 << true << "PENDING" << 1;
    }
    void detailCompletionPressedWhileChangingIsSent()
    {
        QFETCH(QString, first);
        QFETCH(QString, box);
        QFETCH(int, presses);
        QFETCH(bool, refused);
        QFETCH(QString, status);
        QFETCH(int, sent);
        const QString id = QStringLiteral("task-m-10");
        TaskDetailViewModel detail;
        detail.start(id);
        QTRY_VERIFY_WITH_TIMEOUT(detail.hasTask() && !detail.loading(), 10000);
        const auto boxShown = [&] { return box == id ? detail.doneShown() : detail.stepsDoneShown().value(box).toBool(); };
        const bool doneBefore = boxShown();
        service->clearJournal();
        ToastTitles toasts;
        const bool byStatus = first != QLatin1String("priority");
        service->script(nlohmann::ordered_json{
            {"method", "PUT"}, {"path", byStatus ? "/tasks/:id/status" : "/tasks/:id"}, {"passThrough", true}, {"held", true}});
        if (refused)
            service->script(nlohmann::ordered_json{{"method", "PUT"},
                                                   {"path", "/tasks/:id/status"},
                                                   {"status", 500},
                                                   {"body", {{"status", "error"}, {"message", "down"}}}});
        if (byStatus)
            detail.setStatus(first);
        else
            detail.setPriority(detail.task()->priority.toUpper() == QLatin1String("LOW") ? "HIGH" : "LOW");
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 5000);
        QSignalSpy told(&detail, &TaskDetailViewModel::boxesChanged);
        for (int i = 0; i < presses; ++i) {
            box == id ? detail.toggleDone() : detail.toggleStep(box);
            // The box reads as the press asked, the task as it stands.
            QCOMPARE(told.size(), i + 1);
            QCOMPARE(boxShown(), (i % 2 == 0) != doneBefore);
        }
        QVERIFY(detail.changing());
        QVERIFY(detail.hasUnsavedEdits());  // leaving now waits for the presses to go
        const QString boxPath = QStringLiteral("/tasks/") + box + QStringLiteral("/status");
        QCOMPARE(requests("PUT", boxPath), int(byStatus));
        QCOMPARE(service->releaseHeld(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(!detail.changing() && !detail.hasUnsavedEdits(), 10000);
        QCOMPARE(requests("PUT", boxPath), sent + int(byStatus));
        QCOMPARE(Json::string(stored(box), "status").toUpper(), status);
        QCOMPARE(toasts.titles,
                 refused ? QStringList{box == id ? "Could not mark done" : "Could not update the step"} : QStringList{});
        // The page shows the task as the service now has it, its box too.
        const bool done = status == QLatin1String("COMPLETED");
        QVariantMap shown = detail.taskMap();
        for (const QVariant& step : detail.steps())
            if (step.toMap().value("id") == box)
                shown = step.toMap();
        QCOMPARE(shown.value("id").toString(), box);
        QCOMPARE(shown.value("completed").toBool(), done);
        QTRY_COMPARE_WITH_TIMEOUT(boxShown(), done, 10000);
    }

    // "Cancel task" and "Delete" chosen on the task's page while another change of it is on its way
    // (that change's answer held) still ask, and what the user confirms goes once that change has
    // answered, also when the page is left meanwhile; a delete behind another delete is not sent,
    // the page left or not (nothing is told of it either), but behind a refused one it goes.
    void detailConfirmedWhileChangingGoesInTurn_data()
    {
        QTest::addColumn<QString>("first");   // the change on its way: "priority", "delete" or "refused delete"
        QTest::addColumn<QString>("action");  // "cancel" or "delete"
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("sent");  // the action's requests
        QTest::newRow("cancel") << "priority"
                                << "cancel" << true << false << 1;
        QTest::newRow("cancel, declined") << "priority"
                                          << "cancel" << false << false << 0;
        QTest::newRow("cancel, the page left") << "priority"
                                               << "cancel" << true << true << 1;
        QTest::newRow("delete") << "priority"
                                << "delete" << true << false << 1;
        QTest::newRow("delete behind a delete") << "delete"
                                                << "delete" << true << false << 0;
        QTest::newRow("delete behind a delete, the page left") << "delete"
                                                               << "delete" << true << true << 0;
        QTest::newRow("delete behind a refused delete, the page left") << "refused delete"
                                                                       << "delete" << true << true << 1;
    }
    void detailConfirmedWhileChangingGoesInTurn()
    {
        QFETCH(QString, first);
        QFETCH(QString, action);
        QFETCH(bool, confirmed);
        QFETCH(bool, left);
        QFETCH(int, sent);
        const QString id = QStringLiteral("task-m-10");
        const QString path = QStringLiteral("/tasks/") + id;
        apptest::AnsweredQuestions questions(confirmed);
        const QStringList& asked = questions.titles;
        auto detail = std::make_unique<TaskDetailViewModel>();
        detail->start(id);
        QTRY_VERIFY_WITH_TIMEOUT(detail->hasTask() && !detail->loading(), 10000);
        const QString before = Json::string(stored(id), "status");
        QSignalSpy closing(detail.get(), &TaskDetailViewModel::closeRequested);
        service->clearJournal();
        ToastTitles toasts;
        const bool deleting = first.endsWith(QLatin1String("delete"));
        if (first.startsWith(QLatin1String("refused")))
            service->script(nlohmann::ordered_json{{"method", "DELETE"},
                                                   {"path", "/tasks/:id"},
                                                   {"status", 403},
                                                   {"body", {{"status", "error"}, {"message", "Not yours to delete"}}},
                                                   {"held", true}});
        else
            service->script(nlohmann::ordered_json{
                {"method", deleting ? "DELETE" : "PUT"}, {"path", "/tasks/:id"}, {"passThrough", true}, {"held", true}});
        if (deleting)
            detail->deleteTask();
        else
            detail->setPriority(detail->task()->priority.toUpper() == QLatin1String("LOW") ? "HIGH" : "LOW");
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 5000);
        questions.titles.clear();
        action == QLatin1String("cancel") ? detail->cancelTask() : detail->deleteTask();
        QCOMPARE(asked, QStringList{action == QLatin1String("cancel") ? "Cancel this task?" : "Delete this task?"});
        const char* method = action == QLatin1String("cancel") ? "PUT" : "DELETE";
        const QString actionPath = action == QLatin1String("cancel") ? path + QStringLiteral("/status") : path;
        QCOMPARE(requests(method, actionPath), int(deleting));
        if (left)
            detail.reset();
        QCOMPARE(service->releaseHeld(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(requests(method, actionPath) == sent + int(deleting) && !(detail && detail->changing()), 10000);
        // Everything asked has been answered: a delete sent late would be in the journal by now.
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(requests(method, actionPath), sent + int(deleting));
        QCOMPARE(toasts.titles, QStringList{});
        if (action == QLatin1String("cancel")) {
            QCOMPARE(Json::string(stored(id), "status").toUpper(), confirmed ? QStringLiteral("CANCELLED") : before.toUpper());
            if (detail && confirmed)
                QTRY_COMPARE_WITH_TIMEOUT(detail->taskMap().value("cancelled").toBool(), true, 10000);
        } else {
            QVERIFY(stored(id).is_null());
            QCOMPARE(closing.size(), left ? 0 : 1);
        }
    }

    // Words typed on the task's page while another change of it is on its way go once that change
    // has answered, instead of standing on the page (or an addition's sheet closing) as if saved
    // while nothing was sent; leaving meanwhile counts them as unsaved. A tag added behind a
    // removal of another keeps the removal.
    void typedWhileChangingIsSent_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sent");
        QTest::newRow("title") << "title"
                               << "PUT"
                               << "/tasks/task-m-2"
                               << R"("title":"Book the hall for March")";
        QTest::newRow("description") << "description"
                                     << "PUT"
                                     << "/tasks/task-m-2"
                                     << R"("description":"Ask for the side room")";
        QTest::newRow("note") << "note"
                              << "POST"
                              << "/tasks/task-m-2/updates"
                              << R"("note":"Called the caretaker")";
        QTest::newRow("step") << "step"
                              << "POST"
                              << "/tasks"
                              << R"("title":"Pay the deposit")";
        QTest::newRow("tag behind a removal") << "tag"
                                              << "PUT"
                                              << "/tasks/task-m-2"
                                              << R"("tags":["q3"])";
    }
    void typedWhileChangingIsSent()
    {
        QFETCH(QString, field);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, sent);
        TaskChange tagged;
        tagged.tags = QStringList{QStringLiteral("venue")};
        QVERIFY(apptest::waitForOrThrow(TaskService::updateTask(QStringLiteral("task-m-2"), tagged)));
        TaskDetailViewModel detail;
        detail.start(QStringLiteral("task-m-2"));
        QTRY_VERIFY_WITH_TIMEOUT(detail.hasTask() && !detail.loading(), 10000);
        service->clearJournal();
        if (field == QLatin1String("tag"))
            detail.removeTag(QStringLiteral("venue"));
        else
            detail.setPriority(detail.task()->priority.toUpper() == QLatin1String("LOW") ? QStringLiteral("HIGH")
                                                                                         : QStringLiteral("LOW"));
        QVERIFY(detail.changing());
        if (field == QLatin1String("title"))
            detail.commitTitle(QStringLiteral("Book the hall for March"));
        else if (field == QLatin1String("description"))
            detail.commitDescription(QStringLiteral("Ask for the side room"));
        else if (field == QLatin1String("note"))
            detail.addNote(QStringLiteral("Called the caretaker"));
        else if (field == QLatin1String("step"))
            detail.addStep(QStringLiteral("Pay the deposit"));
        else
            detail.addTag(QStringLiteral("Q3"));
        QVERIFY(detail.hasUnsavedEdits());

        const auto sentWith = [&] {
            int n = 0;
            for (const auto& e : service->journal())
                if (Json::string(e, "method") == method && Json::string(e, "path") == path && e.contains("body") &&
                    Json::qstr(e["body"].dump()).contains(sent))
                    ++n;
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(sentWith() == 1 && !detail.changing(), 10000);
        QVERIFY(detail.unsaved().isEmpty());
        QVERIFY(!detail.hasUnsavedEdits());
        if (field == QLatin1String("title"))
            QCOMPARE(detail.taskMap().value("title").toString(), QStringLiteral("Book the hall for March"));
        if (field == QLatin1String("tag"))
            QCOMPARE(detail.task()->tags, QStringList{QStringLiteral("q3")});
    }

    // A status, day or assignee picked on a card while another change of it is on its way (a status
    // picked first, its answer held) goes once that change has answered, against the task as it
    // answered, instead of being turned away unsent while the card stays as it was. The page left
    // before that answer, the picks still go in turn, and one the service refuses is told.
    void pickedWhileChangingIsSent_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("day") << QStringList{"day"} << false << QStringList{};
        QTest::newRow("no day") << QStringList{"no day"} << false << QStringList{};
        QTest::newRow("assignee") << QStringList{"assignee"} << false << QStringList{"Task reassigned"};
        QTest::newRow("status") << QStringList{"status"} << false << QStringList{};
        QTest::newRow("day, then assignee") << QStringList{"day", "assignee"} << false << QStringList{"Task reassigned"};
        QTest::newRow("day, then assignee, the page left") << QStringList{"day", "assignee"} << true << QStringList{};
        QTest::newRow("status, the page left") << QStringList{"status"} << true << QStringList{};
        QTest::newRow("a day refused, the page left")
            << QStringList{"refused day"} << true << QStringList{"Could not set due date"};
    }
    void pickedWhileChangingIsSent()
    {
        QFETCH(QStringList, picks);
        QFETCH(bool, left);
        const QString id = QStringLiteral("task-m-2");
        ToastTitles toasts;
        auto owned = pageBehindHeldStatus(id, QStringLiteral("IN_PROGRESS"));
        QVERIFY(owned);
        TasksPageViewModel& page = *owned;
        if (picks.contains("refused day"))
            service->script(nlohmann::ordered_json{{"method", "PUT"},
                                                   {"path", "/tasks/:id"},
                                                   {"status", 500},
                                                   {"body", {{"status", "error"}, {"message", "down"}}}});
        for (const QString& pick : picks) {
            if (pick.endsWith(QLatin1String("day")) && pick != QLatin1String("no day"))
                page.setDueDate(id, QDate(2027, 1, 20));
            else if (pick == QLatin1String("no day"))
                page.clearDueDate(id);
            else if (pick == QLatin1String("assignee"))
                page.assign(id, QStringLiteral("usr-mendara-staff"));
            else
                page.setStatus(id, QStringLiteral("BLOCKED"));
        }
        QVERIFY(page.isUpdating(id));
        QCOMPARE(requests("PUT", QStringLiteral("/tasks/") + id), 0);
        if (left)
            owned.reset();
        QCOMPARE(service->releaseHeld(), 1);

        if (picks.contains("refused day")) {
            QTRY_COMPARE_WITH_TIMEOUT(toasts.titles, QStringList{"Could not set due date"}, 10000);
            QCOMPARE(requests("PUT", QStringLiteral("/tasks/") + id), 1);
            QVERIFY(!Json::string(stored(id), "dueDate").startsWith(QLatin1String("2027-01-20")));
            return;
        }
        const auto settled = [&] {
            const auto task = stored(id);
            if ((owned && page.isUpdating(id)) || task.is_null())
                return false;
            if (picks.contains("day") && !Json::string(task, "dueDate").startsWith(QLatin1String("2027-01-20")))
                return false;
            if (picks.contains("no day") && task.contains("dueDate") && !task["dueDate"].is_null())
                return false;
            if (picks.contains("assignee") && Json::string(task, "assignedTo") != QLatin1String("usr-mendara-staff"))
                return false;
            return Json::string(task, "status") == QLatin1String(picks.contains("status") ? "BLOCKED" : "IN_PROGRESS");
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        const int updates = int(picks.size()) - int(picks.contains("status"));
        QCOMPARE(requests("PUT", QStringLiteral("/tasks/") + id), updates);
        QCOMPARE(requests("PUT", QStringLiteral("/tasks/") + id + QStringLiteral("/status")), picks.contains("status") ? 2 : 1);
        QTEST(toasts.titles, "toasts");
        if (left)
            return;
        // The card shows what was picked.
        const QVariantMap card = rowsRow(page, id);
        QCOMPARE(card.value("statusKey").toString(), QLatin1String(picks.contains("status") ? "BLOCKED" : "IN_PROGRESS"));
        if (picks.contains("assignee"))
            QVERIFY(card.value("assigned").toBool());
        if (picks.contains("day") || picks.contains("no day"))
            QCOMPARE(card.value("timeKind").toString(), QLatin1String(picks.contains("day") ? "due" : "noDeadline"));
    }

    // A card's box pressed while another change of the task is on its way (a status picked first,
    // its answer held) goes once that change has answered, for the state it was pressed for,
    // instead of being dropped: a second press asks for the other state, a press the task already
    // answers by its turn is not sent, and the page left meanwhile, the press still goes.
    void completionPressedWhileChangingIsSent_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("refused");  // the box's change is refused
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("sent");
        QTest::newRow("done") << "IN_PROGRESS" << 1 << false << false << "COMPLETED" << 1;
        QTest::newRow("done, taken back") << "IN_PROGRESS" << 2 << false << false << "PENDING" << 2;
        QTest::newRow("done, already done by its turn") << "COMPLETED" << 1 << false << false << "COMPLETED" << 0;
        QTest::newRow("done, refused") << "IN_PROGRESS" << 1 << false << true << "IN_PROGRESS" << 1;
        QTest::newRow("done, the page left") << "IN_PROGRESS" << 1 << true << false << "COMPLETED" << 1;
    }
    void completionPressedWhileChangingIsSent()
    {
        QFETCH(QString, first);
        QFETCH(int, presses);
        QFETCH(bool, left);
        QFETCH(bool, refused);
        QFETCH(QString, status);
        QFETCH(int, sent);
        const QString id = QStringLiteral("task-m-2");
        const QString path = QStringLiteral("/tasks/") + id + QStringLiteral("/status");
        ToastTitles toasts;
        auto owned = pageBehindHeldStatus(id, first);
        QVERIFY(owned);
        TasksPageViewModel& page = *owned;
        if (refused)
            service->script(nlohmann::ordered_json{{"method", "PUT"},
                                                   {"path", "/tasks/:id/status"},
                                                   {"status", 500},
                                                   {"body", {{"status", "error"}, {"message", "down"}}}});
        QSignalSpy told(page.list(), &QAbstractItemModel::dataChanged);
        for (int i = 0; i < presses; ++i) {
            page.toggleCompletion(id);
            // The card's box reads as the press asked (its view is told), the card the task as it stands.
            QCOMPARE(told.size(), i + 1);
            QCOMPARE(rowsRow(page, id).value("boxDone").toBool(), i % 2 == 0);
            QVERIFY(!rowsRow(page, id).value("completed").toBool());
        }
        QVERIFY(page.isUpdating(id));
        QCOMPARE(requests("PUT", path), 1);
        if (left)
            owned.reset();
        QCOMPARE(service->releaseHeld(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(requests("PUT", path) == 1 + sent && !(owned && page.isUpdating(id)), 10000);
        QCOMPARE(Json::string(stored(id), "status").toUpper(), status);
        QCOMPARE(toasts.titles, refused ? QStringList{"Failed to update status"} : QStringList{});
        if (left)
            return;
        // The board shows the card in the column of that status, its box the task's state.
        RecordFilterModel* column = rowsColumn(page, status);
        QVERIFY(column->ids().contains(id));
        QTRY_COMPARE_WITH_TIMEOUT(column->get(column->indexOf(id)).toMap().value("boxDone").toBool(),
                                  status == QLatin1String("COMPLETED"), 10000);
    }
};

APP_TEST_CLASS(TasksPageRowsTest)
#include "test_tasks_page_rows.moc"
