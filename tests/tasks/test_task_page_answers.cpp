// What the two task pages say and send against the local service: a task's page tells a task the
// service does not have from a read that failed; a dependency added or removed replaces the task
// as it came back, without reading it again; each failed addition says what did not happen; the
// tasks page's console lines and its active-filters text.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "quick_service_hooks.h"
#include "task_requests.h"
#include "models/json_reader.h"
#include "pages/tasks/task_attachments_model.h"
#include "pages/tasks/task_detail_view_model.h"
#include "pages/tasks/tasks_page_view_model.h"
#include "services/data_cache.h"
#include "services/file_upload_service.h"
#include "test_env.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// The console lines written while it lives.
struct ConsoleLines {
    // Qt takes a plain function pointer as handler, so the lambda can't capture the object and
    // finds it through current(). For that reason at most one ConsoleLines may be alive at a time.
    ConsoleLines()
    {
        // The object is made known before the handler goes in, so a line arriving straight after
        // the installation already finds its collector.
        current() = this;
        // Each line is stored and then passed on to the handler that was there before, so the
        // test's usual output is not lost. That pointer is checked because it is still null until
        // this assignment is done.
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (current())
                current()->lines << text;
            if (current() && current()->previous)
                current()->previous(type, context, text);
        });
    }
    // The old handler goes back first and the pointer is cleared after it, so the lambda isn't
    // left installed with nobody to collect for.
    ~ConsoleLines()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    // Matches a whole line exactly. Tests that know only the start of a line search the list
    // themselves.
    bool has(const QString& line) const { return lines.contains(line); }
    // A static inside the function, returned by reference, gives the handler one shared slot that
    // the constructor and destructor can assign.
    static ConsoleLines*& current()
    {
        static ConsoleLines* c = nullptr;
        return c;
    }
    QStringList lines;
    QtMessageHandler previous = nullptr;
};

// The titles come from the queue's history, which init() empties, so toasts raised by an earlier
// test don't count.
QStringList toastTitles()
{
    QStringList titles;
    for (const auto& t : ToastQueue::instance().history())
        titles << t.title;
    return titles;
}
}  // namespace

// One service runs for the whole class, while its data, the cache and the toast history are reset
// before each test. The tests can therefore name seeded tasks such as task-m-10 and change them
// freely.
class TaskPageAnswersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    int requests(const char* method, const QString& path) { return requestsTo(*service, method, path); }
    // Counts journal entries whose path merely starts with the prefix, so "/teams" also covers a
    // team's members. That makes a count of 0 a broad promise that nothing below it was asked for.
    int requestsUnder(const char* method, const QString& prefix)
    {
        int n = 0;
        for (const auto& e : service->journal())
            if (Json::string(e, "method") == QLatin1String(method) && Json::string(e, "path").startsWith(prefix))
                ++n;
        return n;
    }
    // On a timeout QTRY_VERIFY_WITH_TIMEOUT marks the test failed but returns only from this
    // helper, so the caller runs on. Tests that need the task check hasTask() after it.
    void openDetail(TaskDetailViewModel& detail, const QString& id)
    {
        detail.start(id);
        QTRY_VERIFY_WITH_TIMEOUT(!detail.loading(), 10000);
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        // Runs before each test, after which the service is back at its seed and a user is signed
        // in, whatever the test before it changed.
        apptest::reseedSignedIn(*service, env);
        // With the cache left full, a page could be served from an earlier test's read and never
        // meet the answer scripted for it.
        apptest::waitForOrThrow(DataCache::clearAll());
        ToastQueue::instance().clearHistory();
    }

    // A task the service does not have, and one whose read failed, end in different words.
    void detailLoadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // Only a 404 means the task doesn't exist. The 403 row shows that another refusal in the
        // 4xx range is still told as a failed load.
        QTest::newRow("no such task") << 404 << QStringLiteral("Task not found.");
        QTest::newRow("service failed") << 500 << QStringLiteral("Failed to load task.");
        QTest::newRow("refused") << 403 << QStringLiteral("Failed to load task.");
    }
    void detailLoadFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        // The answer is scripted before the page opens, since opening is what sends the read. Its
        // message "nope" must not reach the page, which shows its own words.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks/task-m-10"), status,
                        {{"status", "error"}, {"message", "nope"}});
        TaskDetailViewModel detail;
        openDetail(detail, QStringLiteral("task-m-10"));
        QVERIFY(!detail.hasTask());
        QCOMPARE(detail.errorMessage(), error);
    }

    // Removing and adding a dependency: the task the service answers with replaces the page's
    // task in place; no second read of it, no read of the members, no loading state.
    void dependencyChangesReplaceTheTask()
    {
        TaskDetailViewModel detail;
        openDetail(detail, QStringLiteral("task-m-10"));
        // The test needs exactly one seeded dependency: it removes that one, and the empty list is
        // then the starting point for the addition.
        QCOMPARE(detail.waitingOn().size(), 1);
        const QString dependencyId = detail.waitingOn().first().toMap().value("dependencyId").toString();
        // The spy is set up after the page has opened, so the loading change of the opening itself
        // isn't counted. It is never cleared and covers both halves of the test.
        QSignalSpy loading(&detail, &AsyncViewModel::loadingChanged);
        // Forgets the requests made by opening, so the counts below belong to the removal alone.
        service->clearJournal();

        detail.removeDependency(dependencyId);
        QTRY_VERIFY_WITH_TIMEOUT(detail.waitingOn().isEmpty(), 5000);
        // The list and the changing flag are waited for separately: the request counts mean
        // something only once the whole change has finished.
        QTRY_VERIFY_WITH_TIMEOUT(!detail.changing(), 5000);
        QCOMPARE(requests("DELETE", QStringLiteral("/tasks/task-m-10/dependencies/") + dependencyId), 1);
        // The one read seen here does not come from the page; a page that read the task again
        // would make it 2.
        QCOMPARE(requests("GET", QStringLiteral("/tasks/task-m-10")), 1);  // the service's own read
        QCOMPARE(requestsUnder("GET", QStringLiteral("/teams")), 0);
        QCOMPARE(loading.size(), 0);
        QVERIFY(detail.hasTask());

        // Starts the counts afresh. Otherwise the read already seen during the removal would be
        // added to this one and give 2.
        service->clearJournal();
        detail.addDependency(QStringLiteral("task-m-15"));
        QTRY_COMPARE_WITH_TIMEOUT(detail.waitingOn().size(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!detail.changing(), 5000);
        QCOMPARE(requests("GET", QStringLiteral("/tasks/task-m-10")), 1);
        QCOMPARE(requestsUnder("GET", QStringLiteral("/teams")), 0);
        QCOMPARE(loading.size(), 0);
    }

    // Each addition that failed says which: the service answers 500 to the call.
    void failedAdditionsSayWhich_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::newRow("step") << "step"
                              << "POST"
                              << "/tasks"
                              << "Couldn't add the step";
        QTest::newRow("note") << "note"
                              << "POST"
                              << "/tasks/task-m-10/updates"
                              << "Could not save the note";
        // ":dep" takes the place of the dependency's id in the scripted path, because the row
        // can't know the id: the test takes it from the page at run time.
        QTest::newRow("remove dependency") << "undepend"
                                           << "DELETE"
                                           << "/tasks/task-m-10/dependencies/:dep"
                                           << "Couldn't remove the dependency";
        // The three upload rows fail on the same route, so the toast can differ only through the
        // kind handed to upload().
        QTest::newRow("photo") << "photo"
                               << "POST"
                               << "/upload/single"
                               << "Could not add the photo";
        QTest::newRow("voice note") << "voice"
                                    << "POST"
                                    << "/upload/single"
                                    << "Could not save the voice note";
        QTest::newRow("file") << "file"
                              << "POST"
                              << "/upload/single"
                              << "Could not add the file";
    }
    void failedAdditionsSayWhich()
    {
        QFETCH(QString, what);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        TaskDetailViewModel detail;
        openDetail(detail, QStringLiteral("task-m-10"));
        QVERIFY(detail.hasTask());
        // Scripted only after the page has opened. The method is part of the script, so for the
        // step it is the POST to "/tasks" that fails and not a read of the list.
        service->script(QStringLiteral("api"), method, path, 500, {{"status", "error"}, {"message", "down"}});
        QTemporaryDir dir;
        // The file is made for every row, though only the three uploads use it. The directory
        // removes itself at the end of the test, after the waits are over.
        const QString file = dir.filePath(what == QLatin1String("photo") ? QStringLiteral("p.png") : QStringLiteral("a.pdf"));
        {
            // The inner block closes the file, which flushes its one byte to disk before an upload
            // can open it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // Collecting starts just before the action, so lines written while the page opened can't
        // satisfy the check below.
        ConsoleLines console;
        if (what == QLatin1String("step"))
            detail.addStep(QStringLiteral("Ring the caretaker"));
        else if (what == QLatin1String("note"))
            detail.addNote(QStringLiteral("Hall booked"));
        else if (what == QLatin1String("undepend"))
            detail.removeDependency(detail.waitingOn().first().toMap().value("dependencyId").toString());
        else
            detail.attachments()->upload(file, what);
        // The wait runs the event loop until the answer has come back and the toast is recorded.
        // If it doesn't appear, the failure lists the titles that did.
        QTRY_VERIFY2_WITH_TIMEOUT(toastTitles().contains(toast), qPrintable(toastTitles().join(" | ")), 5000);
        QVERIFY(detail.hasTask());  // the page keeps what it showed
        // A picked photo or file that did not go leaves its console line.
        if (what == QLatin1String("photo") || what == QLatin1String("file")) {
            // For a photo the line must start with "[TaskDetail] _pickPhoto failed: ". Only the
            // start is fixed, as the rest depends on the error.
            const QString start = QStringLiteral("[TaskDetail] _pick") + (what == QLatin1String("photo") ? "Photo" : "File") +
                                  QStringLiteral(" failed: ");
            QVERIFY2(
                std::any_of(console.lines.cbegin(), console.lines.cend(), [&](const QString& l) { return l.startsWith(start); }),
                qPrintable(console.lines.join('\n')));
        }
    }

    // A text the service refuses as it stands says why under the failure's title, in the
    // service's words; a failure of the service itself adds nothing to the title.
    void refusedTextSaysWhy_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("serviceFails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Each refused length is one more than the limit named in its message, 2001 against 2000,
        // so the row also fails if the limit moves up.
        QTest::newRow("title") << "title" << 2001 << false << "Could not save the title"
                               << "Field title is longer than 2000 characters";
        QTest::newRow("description") << "description" << 100001 << false << "Could not save the description"
                                     << "Field description is longer than 100000 characters";
        // A step is created as a task of its own, with a POST to /tasks, so the reason speaks of
        // the field "title" although the user wrote a step.
        QTest::newRow("step") << "step" << 2001 << false << "Couldn't add the step"
                              << "Field title is longer than 2000 characters";
        QTest::newRow("note") << "note" << 100001 << false << "Could not save the note"
                              << "Field note is longer than 100000 characters";
        // Twenty characters are well within the limit, so the scripted 500 is the only cause of
        // failure. Its message "down" must not be shown, hence the empty text.
        QTest::newRow("title, service down") << "title" << 20 << true << "Could not save the title"
                                             << "";
    }
    void refusedTextSaysWhy()
    {
        QFETCH(QString, what);
        QFETCH(int, length);
        QFETCH(bool, serviceFails);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TaskDetailViewModel detail;
        openDetail(detail, QStringLiteral("task-m-10"));
        QVERIFY(detail.hasTask());
        if (serviceFails)
            service->script(QStringLiteral("api"), QStringLiteral("PUT"), QStringLiteral("/tasks/task-m-10"), 500,
                            {{"status", "error"}, {"message", "down"}});
        // Repeating a plain ASCII letter makes the length the same in characters and in bytes, so
        // the row's number is exact whichever the service counts.
        const QString text(length, QLatin1Char('a'));
        if (what == QLatin1String("title"))
            detail.commitTitle(text);
        else if (what == QLatin1String("description"))
            detail.commitDescription(text);
        else if (what == QLatin1String("step"))
            detail.addStep(text);
        else
            detail.addNote(text);
        QTRY_VERIFY2_WITH_TIMEOUT(toastTitles().contains(title), qPrintable(toastTitles().join(" | ")), 5000);
        const auto shown = ToastQueue::instance().history();
        // The search can't come up empty: the wait above leaves the test unless a toast with this
        // title is in the history.
        const auto toast = std::find_if(shown.cbegin(), shown.cend(), [&](const ToastItem& t) { return t.title == title; });
        QCOMPARE(toast->message, message);
        // One failure gives one toast, so the reason belongs under the title and not in a second
        // toast beside it.
        QCOMPARE(shown.size(), 1);
        // The unsaved text is looked up by the same word that names the field in the row. It must
        // be the full text, not one cut to the limit.
        QCOMPARE(detail.unsavedText(what), text);  // kept for another try
    }

    // A file over the service's 25 MiB is not sent: the composer's words say why at once. One the
    // service refuses with its reason says that reason under the failure's title.
    void oversizedUploadsSayWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("serviceRefuses");
        QTest::addColumn<QString>("toast");
        // The number of upload requests expected: 0 shows the file was stopped before sending, 1
        // that the service itself answered.
        QTest::addColumn<int>("sent");
        // One byte past the limit is the smallest size that must be turned away, so a check that
        // is off by one shows here.
        const qint64 over = FileUploadService::maxFileBytes + 1;
        QTest::newRow("a file over the limit") << "file"
                                               << "big.pdf" << over << false << "File too large / Max 25MB." << 0;
        QTest::newRow("a photo over the limit") << "photo"
                                                << "big.png" << over << false << "File too large / Max 25MB." << 0;
        // A file of one byte passes the check on this side, so the request is sent and the
        // scripted 413 supplies the reason.
        QTest::newRow("refused by the service")
            << "file"
            << "a.pdf" << qint64(1) << true << "Could not add the file / File exceeds 25MB limit" << 1;
    }
    void oversizedUploadsSayWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(bool, serviceRefuses);
        QFETCH(QString, toast);
        QFETCH(int, sent);
        TaskDetailViewModel detail;
        openDetail(detail, QStringLiteral("task-m-10"));
        if (serviceRefuses)
            service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/upload/single"), 413,
                            {{"status", "error"}, {"error", "file_too_large"}, {"message", "File exceeds 25MB limit"}});
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        {
            // The block closes the file before the upload starts, so its final size is on disk
            // when it is looked at.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(size));  // sparse: the size without the bytes
        }
        service->clearJournal();
        detail.attachments()->upload(file, kind);
        // Title and message are joined into one text, "title / message", so a single comparison
        // covers both; the slash is left out when there is no message.
        const auto shown = [] {
            QStringList texts;
            for (const auto& t : ToastQueue::instance().history())
                texts << t.title + (t.message.isEmpty() ? QString() : QStringLiteral(" / ") + t.message);
            return texts;
        };
        // Waiting for busy() to drop covers both paths: the file stopped at once and the one that
        // goes to the service and back.
        QTRY_VERIFY_WITH_TIMEOUT(!detail.attachments()->busy(), 20000);
        // The whole list is compared, so a second toast for the same file would fail as well as a
        // wrong one.
        QCOMPARE(shown(), QStringList{toast});
        QCOMPARE(requests("POST", QStringLiteral("/upload/single")), sent);
    }

    // The tasks page says what it loads and what it got.
    void tasksPageConsoleLines()
    {
        // The collector must exist before the page starts, as the first line checked is written
        // when loading begins.
        ConsoleLines console;
        TasksPageViewModel page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QVERIFY2(console.has(QStringLiteral("\U0001F4CB [TasksPage] Loading tasks and team members...")),
                 qPrintable(console.lines.join('\n')));
        // The two counts depend on the seeded data, so only the fixed start and end of the line
        // are matched; the middle is checked below.
        const auto loaded = std::find_if(console.lines.cbegin(), console.lines.cend(), [](const QString& l) {
            return l.startsWith(QStringLiteral("\U0001F4CB [TasksPage] Loaded ")) && l.endsWith(QStringLiteral(" team members"));
        });
        // This must come before loaded is used: if no line matched, it is the end iterator and
        // can't be dereferenced.
        QVERIFY2(loaded != console.lines.cend(), qPrintable(console.lines.join('\n')));
        QVERIFY(loaded->contains(QStringLiteral(" tasks and ")));

        // A list that could not be read says so.
        apptest::waitForOrThrow(DataCache::clearAll());
        // The cache was emptied just before: otherwise the second page could show the list read by
        // the first and never meet this 500.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 500, {{"status", "error"}});
        // Drops the lines of the successful load, so the error line found below can only have been
        // written after this point.
        console.lines.clear();
        // A fresh view model is used, so the error can't be mixed with tasks the first page
        // already holds.
        TasksPageViewModel failed;
        failed.start();
        QTRY_VERIFY_WITH_TIMEOUT(!failed.loading(), 10000);
        QCOMPARE(failed.errorMessage(), QStringLiteral("Failed to load tasks"));
        QVERIFY2(
            std::any_of(console.lines.cbegin(), console.lines.cend(),
                        [](const QString& l) { return l.startsWith(QStringLiteral("\u274C [TasksPage] Error loading data: ")); }),
            qPrintable(console.lines.join('\n')));
    }

    // The strip's text: counts in a fixed order, tags not told.
    void filterSummaryText_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("priorities");
        QTest::addColumn<QString>("assignee");
        QTest::addColumn<int>("due");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("text");
        const QStringList none;
        QTest::newRow("one status") << QStringList{"BLOCKED"} << none << QString() << 0 << none << "Status: 1";
        // Each part is a count, except the due filter, which is named. Parts follow a fixed order
        // with a middle dot between them, and the tag "a" leaves no trace.
        QTest::newRow("everything") << QStringList{"BLOCKED", "PENDING"} << QStringList{"HIGH"} << "usr-1"
                                    << int(TaskDueDateFilter::overdue) << QStringList{"a"}
                                    << "Status: 2 \u00B7 Priority: 1 \u00B7 Assignee: 1 \u00B7 Overdue";
        QTest::newRow("this week") << none << none << QString() << int(TaskDueDateFilter::thisWeek) << none << "This Week";
        // Tags alone give an empty text although a filter is set, so an empty summary doesn't mean
        // that nothing is filtered.
        QTest::newRow("only tags") << none << none << QString() << 0 << QStringList{"a", "b"} << "";
    }
    void filterSummaryText()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, priorities);
        QFETCH(QString, assignee);
        QFETCH(int, due);
        QFETCH(QStringList, tags);
        QFETCH(QString, text);
        TaskFilters f;
        // The filters are sets, so order and repeats in a row's list don't matter: "Status: 2"
        // counts distinct statuses.
        f.statuses = QSet<QString>(statuses.cbegin(), statuses.cend());
        f.priorities = QSet<QString>(priorities.cbegin(), priorities.cend());
        // An empty text means no assignee in the table. The field is then left untouched, so that
        // an empty id isn't counted as a choice.
        if (!assignee.isEmpty())
            f.assigneeId = assignee;
        // The column holds an int, so the row's value is turned back into the enum here. Rows with
        // 0 expect no due text.
        f.dueDateFilter = TaskDueDateFilter(due);
        f.tags = QSet<QString>(tags.cbegin(), tags.cend());
        QCOMPARE(TasksPageViewModel::filterSummaryText(f), text);
    }
};

APP_TEST_CLASS(TaskPageAnswersTest)
#include "test_task_page_answers.moc"
