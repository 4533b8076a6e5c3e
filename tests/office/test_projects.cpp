// Projects: reading the records and their envelopes, the list rows' texts, the grouping of linked
// items, and the list page's actions against the local service.
#include "act_for_team.h"
#include "pages/projects/project_detail_page/project_detail_view_model.h"
#include "pages/projects/projects_page/projects_page_view_model.h"
#include "services/dio_client.h"
#include "services/projects_service.h"
#include "services/task_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

// Checks project records from raw JSON up to what the pages show. The parsing and grouping tests
// feed literals straight to the model classes, while the others drive the list and detail view
// models, or plain requests, against the local service in the shared fixture. Those tests mostly
// script an answer or clear the journal and toast history, await the page's action, and then
// compare the page's state with what the service recorded. That order matters, because leftovers
// from an earlier step would otherwise be counted as the result of the next one. Slots ending in
// _data supply rows to the slot named without that ending.
class TestProjects : public QObject {
    Q_OBJECT
    SignedInService fx;

private slots:
    void initTestCase() { fx.startForSuite(SignedInService::NoService::Skips); }
    // Qt Test calls this before each test function and again before each data row. The tests lean
    // on that fresh start: listAndActions removes prj-library, and tests further down read the
    // same project with all its items.
    void init() { fx.signInAfresh(); }
    void cleanupTestCase() { fx.stop(); }

    void reading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("meta");
        // Three blanks count as no name, so the placeholder is used. The numeric id must not make
        // the read throw, and a missing status reads as unknown.
        QTest::newRow("blank name") << R"({"id":7,"name":"   "})"
                                    << "Untitled project"
                                    << "Unknown"
                                    << "";
        // Blanks decide only whether a name is empty; a name with other characters is not trimmed.
        // The upper-case status shows that case is ignored.
        QTest::newRow("name kept with its blanks") << R"({"name":" Launch ","status":"DONE"})"
                                                   << " Launch "
                                                   << "Done"
                                                   << "";
        QTest::newRow("archived is unknown") << R"({"name":"A","status":"archived"})"
                                             << "A"
                                             << "Unknown"
                                             << "";
        // The items figure is the sum over all kinds, here 2 + 1 = 3, and a middle dot joins it to
        // the date.
        QTest::newRow("due and items")
            << R"({"name":"A","status":"active","targetDate":"2025-03-05","memberCounts":{"task":2,"note":1}})"
            << "A"
            << "Active"
            << "Due 5 Mar 2025 \u00B7 3 items";
        // A fractional count is cut, not rounded: 1.9 becomes 1, which also selects the singular
        // "item". Without a date there is no leading dot.
        QTest::newRow("one item, counts cut") << R"({"name":"A","memberCounts":{"note":1.9}})"
                                              << "A"
                                              << "Unknown"
                                              << "1 item";
        // A target date that cannot be parsed is shown as it was received instead of being dropped
        // or failing the whole record.
        QTest::newRow("a date that is no date") << R"({"name":"A","targetDate":"soon"})"
                                                << "A"
                                                << "Unknown"
                                                << "Due soon";
        // A list in place of the counts object is read as no counts. This is milder than a text
        // inside the object, which throws in unreadable().
        QTest::newRow("counts not an object") << R"({"name":"A","memberCounts":[1]})"
                                              << "A"
                                              << "Unknown"
                                              << "";
    }
    void reading()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QString, meta);
        const Project p = Project::fromJson(ordered_json::parse(json.toStdString()));
        QCOMPARE(p.name, name);
        QCOMPARE(ProjectStatusX::label(p.status), status);
        QCOMPARE(ProjectText::metaLine(p), meta);
    }

    // A field that is present with the wrong type raises FormatError, whereas a missing field
    // falls back to a default. The empty objects below prove the second half for members and
    // context files.
    void unreadable()
    {
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, Project::fromJson(ordered_json::parse(R"({"name":3})")));
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, Project::fromJson(ordered_json::parse(R"({"memberCounts":{"task":"2"}})")));
        // The unknown status has no word of its own, so a project read as "archived" would be
        // written back as "active".
        QCOMPARE(ProjectStatusX::toWire(ProjectStatus::unknown), QStringLiteral("active"));
        QCOMPARE(ProjectMember::fromJson(ordered_json::object()).memberName, QStringLiteral("Unnamed"));
        QCOMPARE(ProjectContextFile::fromJson(ordered_json::object()).name, QStringLiteral("Unnamed file"));
    }

    // The count is the number of projects expected from each body; -1 marks a body that must
    // throw, a value no list size can take.
    void envelopes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");
        // The bare 3 between the two objects is skipped, so three elements give two projects and
        // one bad entry does not lose the list.
        QTest::newRow("data a list") << R"({"data":[{"name":"A"},3,{"name":"B"}]})" << 2;
        QTest::newRow("data with items") << R"({"data":{"items":[{"name":"A"},{"name":"B"}]}})" << 2;
        // Absent or null data, and data of another type, mean an empty list. An "items" that
        // exists but is not a list is an error, as the last row shows.
        QTest::newRow("items missing") << R"({"data":{}})" << 0;
        QTest::newRow("data null") << R"({"data":null})" << 0;
        QTest::newRow("data a text") << R"({"data":"x"})" << 0;
        QTest::newRow("no object") << R"([1,2])" << 0;
        QTest::newRow("items not a list") << R"({"data":{"items":4}})" << -1;
    }
    void envelopes()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        const auto json = ordered_json::parse(body.toStdString());
        // The throwing case has to return here, since the size check below would call parseList
        // again outside the exception check.
        if (count < 0) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, ProjectsService::parseList(json));
            return;
        }
        QCOMPARE(ProjectsService::parseList(json).size(), count);
    }

    // Known kinds come out in a fixed order whatever the input order, and unknown kinds follow in
    // order of first appearance. That is why "zeta" stays ahead of "alpha": the tail is not sorted
    // by name.
    void grouping()
    {
        QList<ProjectMember> members;
        // The input starts with a task and mixes unknown kinds in between, so output that merely
        // kept the input order would fail. The repeated "routine" must end up as one group of two.
        for (const char* kind : {"task", "zeta", "note", "alpha", "routine", "routine"}) {
            ProjectMember m;
            m.memberKind = QLatin1String(kind);
            m.memberName = QString::number(members.size());
            members << m;
        }
        QStringList labels, icons;
        // Each group is flattened to "label:count", so one comparison covers the order, the labels
        // and the sizes together.
        for (const auto& g : ProjectDetailViewModel::groupMembers(members)) {
            labels << g.toMap().value("label").toString() + ":" + QString::number(g.toMap().value("members").toList().size());
            // Taking the part after the last slash keeps the check independent of the folder the
            // icons are in.
            icons << g.toMap().value("icon").toString().section('/', -1);
        }
        QCOMPARE(labels, (QStringList{"Notes:1", "Scheduled check-ins:2", "Tasks:1", "zeta:1", "alpha:1"}));
        // Each known kind has its own glyph, any other kind a plain document.
        QCOMPARE(icons, (QStringList{"notes.svg", "calendar.svg", "tasks.svg", "ui_document.svg", "ui_document.svg"}));
    }

    // One page is carried through several changes, and the steps build on each other. Removing
    // prj-library has to come last, because earlier steps need its name and its row.
    void listAndActions()
    {
        ProjectsPageViewModel page;
        apptest::waitForOrThrow(page.reload());
        QCOMPARE(page.errorMessage(), QString());
        const auto rows = page.rows();
        // Four projects are used by id in this test: prj-library, prj-budget, prj-bus and
        // prj-winter.
        QVERIFY(rows.size() >= 4);
        // A project missing from the rows leaves its map empty, so the comparisons below fail with
        // a plain mismatch.
        QVariantMap library, done, blank;
        for (const auto& r : rows) {
            const auto m = r.toMap();
            if (m.value("id") == "prj-library")
                library = m;
            if (m.value("id") == "prj-budget")
                done = m;
            if (m.value("id") == "prj-bus")
                blank = m;
        }
        QCOMPARE(library.value("meta").toString(), QStringLiteral("Due 5 Mar 2027 \u00B7 6 items"));
        // An active project offers three actions, while the finished one below offers a single
        // action.
        QCOMPARE(library.value("actions").toList().size(), 3);
        QCOMPARE(done.value("status").toString(), QStringLiteral("Done"));
        QCOMPARE(done.value("tone").toString(), QStringLiteral("neutral"));
        QCOMPARE(done.value("actions").toList().size(), 1);
        QCOMPARE(blank.value("name").toString(), QStringLiteral("Untitled project"));

        // Clearing here ensures that a PATCH found below was sent by this action.
        fx.service->clearJournal();
        apptest::waitForOrThrow(page.performTask(QStringLiteral("prj-library"), QStringLiteral("markDone")));
        const auto journal = fx.service->journal();
        // The loop alone would pass on a journal without a matching entry, so the flag proves that
        // the request was made at all.
        bool sent = false;
        for (const auto& e : journal)
            if (e.value("method", "") == "PATCH" && e.value("target", "") == "/projects/prj-library") {
                // Comparing the whole dumped body shows that the status travels alone. The service
                // refuses a PATCH that also carries fields such as memberCounts, as
                // changesNoPageOffersAreRefused checks.
                QCOMPARE(e["body"].dump(), std::string(R"({"status":"done"})"));
                sent = true;
            }
        QVERIFY(sent);
        // Each entry holds the toast's title and message joined by " / ". Using value(0) yields an
        // empty string when no toast was shown, so the test fails without indexing past the end.
        QCOMPARE(SignedInService::toastTitles().value(0), QStringLiteral("Marked done / \"Save the Eastgate library\" is done."));
        QCOMPARE(page.removeTitle(QStringLiteral("prj-library")), QStringLiteral("Remove \"Save the Eastgate library\"?"));

        // A failed change says so and keeps the list.
        fx.service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/projects/:id"), 500,
                           ordered_json::parse(R"({"status":"error","message":"down"})"));
        // The next check compares the full list of toasts, so the "Marked done" one has to be gone
        // first.
        ToastQueue::instance().clearHistory();
        apptest::waitForOrThrow(page.performTask(QStringLiteral("prj-winter"), QStringLiteral("setAside")));
        QCOMPARE(SignedInService::toastTitles(), QStringList{"I couldn't update that / Please try again."});

        ToastQueue::instance().clearHistory();
        // The scripted failure was for PATCH and has been used by the step before; this removal
        // gets the service's own answer. The toast uses the placeholder, as this project's name is
        // blank.
        apptest::waitForOrThrow(page.performTask(QStringLiteral("prj-bus"), QStringLiteral("remove")));
        QCOMPARE(SignedInService::toastTitles().value(0), QStringLiteral("Removed / I removed \"Untitled project\"."));
        // The rows are read without another reload, so performTask itself must have taken the
        // project off the page.
        for (const auto& r : page.rows())
            QVERIFY(r.toMap().value("id") != "prj-bus");

        // A removed project's links and context go with it; the linked items stay.
        const auto tasksBefore = fx.service->records(QStringLiteral("tasks"), QStringLiteral("mendara")).size();
        // The task count was taken just before this call, so the final comparison shows that
        // removing a project deletes no tasks.
        apptest::waitForOrThrow(page.performTask(QStringLiteral("prj-library"), QStringLiteral("remove")));
        for (const auto& link : fx.service->records(QStringLiteral("project_members"), QStringLiteral("mendara")))
            QVERIFY2(link.value("projectId", std::string()) != "prj-library", link.dump().c_str());
        // Context records carry the project's id as their own "id", unlike the links, which name
        // it in "projectId".
        for (const auto& context : fx.service->records(QStringLiteral("project_contexts"), QStringLiteral("mendara")))
            QVERIFY2(context.value("id", std::string()) != "prj-library", context.dump().c_str());
        QCOMPARE(fx.service->records(QStringLiteral("tasks"), QStringLiteral("mendara")).size(), tasksBefore);
    }

    // Projects change with the tasks' managing right: a member without it reads them with no
    // action offered, and no change reaches the service; the staff member holding it gets them.
    void changesFollowTheTasksRight_data()
    {
        QTest::addColumn<bool>("holdsIt");
        QTest::newRow("member without it") << false;
        QTest::newRow("staff holding it") << true;
    }
    void changesFollowTheTasksRight()
    {
        QFETCH(bool, holdsIt);
        // The result is kept in a named local so that it lives until the function ends. QVERIFY
        // and QCOMPARE return early on failure, which would skip a restoring call written at the
        // bottom.
        const auto backToOwn = apptest::ownAccountAtEnd();
        if (holdsIt)
            QVERIFY(apptest::actForTeam(*fx.service, QStringLiteral("usr-mendara-staff"), QStringLiteral("usr-mendara-owner")));
        else
            QVERIFY(apptest::actAsMemberWith(*fx.service, {QStringLiteral("task_view")}));
        ProjectsPageViewModel page;
        apptest::waitForOrThrow(page.reload());
        QCOMPARE(page.errorMessage(), QString());
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!page.rows().isEmpty());
        // The list of actions must be empty exactly when the right is missing: with holdsIt false
        // each row expects true, with holdsIt true each expects false, so even a finished project
        // offers something.
        for (const auto& r : page.rows())
            QCOMPARE(r.toMap().value("actions").toList().isEmpty(), !holdsIt);
        if (holdsIt)
            return;
        fx.service->clearJournal();
        ToastQueue::instance().clearHistory();
        // The actions are called directly although the page offers none, which tests the check
        // inside performTask and not just the hidden buttons.
        for (const char* action : {"markDone", "setAside", "remove"})
            apptest::waitForOrThrow(page.performTask(QStringLiteral("prj-library"), QString::fromLatin1(action)));
        // Reads are allowed in the journal; any other method means a change got out.
        for (const auto& e : fx.service->journal())
            QVERIFY2(e.value("method", "") == "GET", e.dump().c_str());
        // The refusal is silent: neither a success nor a failure toast may appear.
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
    }

    // A failed read shows what went wrong on the page's error card: a request's message from the
    // local service, an unreadable answer's own text, "Something went wrong." for a failure that
    // says nothing. What the page showed before stays (the list, the project's title).
    void loadFailureText_data()
    {
        QTest::addColumn<QString>("page");  // "list" or "project"
        QTest::addColumn<int>("status");    // the scripted answer's status; 0: a failure without a message
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list, server error") << "list" << 500 << R"({"status":"error","message":"down"})"
                                            << "Bad response: status code 500";
        // The answer succeeds as a request, but parseList throws on it, so the text shown is that
        // of the format error and not a status code.
        QTest::newRow("list, unreadable answer") << "list" << 200 << R"({"data":{"items":4}})"
                                                 << "\"items\" is not a list";
        QTest::newRow("list, no message") << "list" << 0 << ""
                                          << "Something went wrong.";
        QTest::newRow("project, server error") << "project" << 500 << R"({"status":"error","message":"down"})"
                                               << "Bad response: status code 500";
        QTest::newRow("project, not found") << "project" << 404 << R"({"status":"error","message":"Not found"})"
                                            << "Bad response: status code 404";
        QTest::newRow("project, no message") << "project" << 0 << ""
                                             << "Something went wrong.";
    }
    void loadFailureText()
    {
        QFETCH(QString, page);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, shown);
        // An exception with an empty message cannot come from a scripted status, so the rows with
        // status 0 throw this one from a replaced read function.
        const auto silentFailure = [] { return DioException(DioExceptionType::unknown, QString()); };
        // Each page fails its first read (its error view shows the text), then reads, then fails a
        // reload: what it showed stays, under the notice that it could not refresh.
        if (page == "list") {
            ProjectsPageViewModel vm;
            // Prepares one failing read, and is called again before each reload that must fail.
            // The scripted answer has to be used up by that reload, because the one after it is
            // expected to succeed.
            const auto failNext = [&] {
                if (status == 0)
                    vm.setListForTesting([silentFailure]() -> QCoro::Task<QList<Project>> {
                        throw silentFailure();
                        // Never reached, but co_return makes the lambda a coroutine. The exception
                        // is then stored in the task and rethrown where it is awaited, as with a
                        // real failed read.
                        co_return {};
                    });
                else
                    fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/projects"), status,
                                       ordered_json::parse(body.toStdString()));
            };
            failNext();
            apptest::waitForOrThrow(vm.reload());
            QVERIFY(!vm.loading());
            QCOMPARE(vm.errorMessage(), shown);
            // Takes the replaced read function away so that the next reload asks the service
            // again. It changes nothing for the rows that scripted an answer.
            vm.setListForTesting({});
            apptest::waitForOrThrow(vm.reload());
            const int before = int(vm.rows().size());
            // With no rows before the second failure, an emptied list would pass as a kept one.
            QVERIFY(before > 0);
            failNext();
            apptest::waitForOrThrow(vm.reload());
            // The same failure now leaves the error text empty and sets the notice instead,
            // because there is content to keep on the page.
            QCOMPARE(vm.errorMessage(), QString());
            QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
            QCOMPARE(int(vm.rows().size()), before);
            return;
        }
        ProjectDetailViewModel vm;
        vm.setProjectId(QStringLiteral("prj-library"));
        // The counterpart for a single project: it replaces the project read or scripts the route
        // with an id, not the list's route.
        const auto failNext = [&] {
            if (status == 0)
                vm.setProjectForTesting([silentFailure](QString) -> QCoro::Task<std::optional<Project>> {
                    throw silentFailure();
                    co_return std::nullopt;
                });
            else
                fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/projects/:id"), status,
                                   ordered_json::parse(body.toStdString()));
        };
        failNext();
        apptest::waitForOrThrow(vm.reload());
        QVERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), shown);
        vm.setProjectForTesting({});
        apptest::waitForOrThrow(vm.reload());
        // The title has to be loaded before the second failure, or its survival below would prove
        // nothing.
        QCOMPARE(vm.title(), QStringLiteral("Save the Eastgate library"));
        failNext();
        apptest::waitForOrThrow(vm.reload());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        QCOMPARE(vm.title(), QStringLiteral("Save the Eastgate library"));
    }

    void detailLoads()
    {
        ProjectDetailViewModel detail;
        detail.setProjectId(QStringLiteral("prj-library"));
        apptest::waitForOrThrow(detail.reload());
        // Awaiting reload() does not guarantee that the items and files have arrived, so the test
        // polls both loading flags while the event loop runs.
        QTRY_VERIFY(!detail.loadingMembers() && !detail.loadingContext());
        QCOMPARE(detail.title(), QStringLiteral("Save the Eastgate library"));
        QCOMPARE(detail.header().value("due").toString(), QStringLiteral("Due 5 Mar 2027"));
        // The list shows six items for this project, so five groups mean that one kind holds two
        // of them.
        QCOMPARE(detail.groups().size(), 5);
        QCOMPARE(detail.files().size(), 2);
        QCOMPARE(detail.files()[1].toMap().value("name").toString(), QStringLiteral("Volunteer rota.csv"));

        // A failed items read leaves the header standing.
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/projects/:id/members"), 500,
                           ordered_json::parse(R"({"status":"error","message":"down"})"));
        // A new view model is used so that no groups from the successful load above can hide the
        // failure.
        ProjectDetailViewModel partial;
        partial.setProjectId(QStringLiteral("prj-library"));
        apptest::waitForOrThrow(partial.reload());
        QTRY_VERIFY(!partial.loadingMembers());
        // The failure belongs to the items' own state; the page-level error stays empty and the
        // header remains usable.
        QCOMPARE(partial.errorMessage(), QString());
        QVERIFY(partial.groups().isEmpty());
        // The items say they could not be read, and Try again reads them alone.
        QCOMPARE(partial.memberState()->errorMessage(), QStringLiteral("I couldn't load what is linked to this project."));
        fx.service->clearJournal();
        // This call is not awaited, so the wait below relies on loadingMembers being raised before
        // it returns. If it were raised later, the wait could end on the old state.
        partial.reloadMembers();
        QTRY_VERIFY(!partial.loadingMembers());
        QCOMPARE(partial.memberState()->errorMessage(), QString());
        QCOMPARE(partial.groups().size(), 5);
        QCOMPARE(partial.title(), QStringLiteral("Save the Eastgate library"));
        QStringList asked;
        for (const auto& e : fx.service->journal())
            asked << QString::fromStdString(e.value("target", std::string()));
        // The full list of requests is compared, so reading the project or its files again would
        // fail here.
        QCOMPARE(asked, QStringList{"/projects/prj-library/members"});

        // An id the service does not hold must give a page-level error; the test asks just for
        // some text, as the wording for a 404 is checked in loadFailureText.
        ProjectDetailViewModel missing;
        missing.setProjectId(QStringLiteral("nope"));
        apptest::waitForOrThrow(missing.reload());
        QVERIFY(!missing.errorMessage().isEmpty());
    }

    // What a team member reads of a project follows its rights: the list's count of items counts
    // the items its page lists (a viewer of tasks only is shown no notes, nor counts them), and the
    // files show, and are asked for, only to someone who may view files.
    void aMemberReadsTheItemsAndFilesItMaySee_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("files");
        QTest::newRow("the owner") << false << "Due 5 Mar 2027 \u00B7 6 items" << 6 << 2;
        // The viewer loses one item of six and both files, and the list and the detail page must
        // agree on the five that remain.
        QTest::newRow("a member viewing tasks only") << true << "Due 5 Mar 2027 \u00B7 5 items" << 5 << 0;
    }
    void aMemberReadsTheItemsAndFilesItMaySee()
    {
        QFETCH(bool, viewer);
        QFETCH(QString, meta);
        QFETCH(int, items);
        QFETCH(int, files);
        const auto backToOwn = apptest::ownAccountAtEnd();
        if (viewer)
            QVERIFY(apptest::actAsMemberWith(*fx.service, {QStringLiteral("task_view")}));
        ProjectsPageViewModel page;
        apptest::waitForOrThrow(page.reload());
        QString shown;
        for (const auto& r : page.rows())
            if (r.toMap().value("id") == "prj-library")
                shown = r.toMap().value("meta").toString();
        QCOMPARE(shown, meta);

        // Cleared after the list has loaded, so the journal below holds what the detail page asked
        // for.
        fx.service->clearJournal();
        ProjectDetailViewModel detail;
        detail.setProjectId(QStringLiteral("prj-library"));
        apptest::waitForOrThrow(detail.reload());
        QTRY_VERIFY(!detail.loadingMembers() && !detail.loadingContext());
        // The items are counted across all groups, because the detail page has no total to compare
        // with the list's figure.
        int listed = 0;
        for (const auto& g : detail.groups())
            listed += int(g.toMap().value("members").toList().size());
        QCOMPARE(listed, items);
        QCOMPARE(int(detail.files().size()), files);
        bool askedForFiles = false;
        for (const auto& e : fx.service->journal())
            askedForFiles = askedForFiles || e.value("path", std::string()) == "/projects/prj-library/context";
        // An empty file list is not enough: with files at 0 the context request must not have been
        // made, and with 2 it must have been.
        QCOMPARE(askedForFiles, files > 0);
    }

    // What no page offers is refused by the service, and the projects stay as they were: a
    // project's name, brief and counts come from its approved proposal and the service, its status
    // is one the page knows, and another account's projects are not found.
    void changesNoPageOffersAreRefused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString owner = QStringLiteral("usr-mendara-owner");
        const QString library = QStringLiteral("/projects/prj-library");
        // The rows expect three kinds of refusal: 400 for content that is not accepted, 405 for
        // creating on the collection, and 404 for a project of another account.
        QTest::newRow("status unknown by PUT")
            << owner << QByteArray("PUT") << library << QByteArray(R"({"status":"BOGUS"})") << 400;
        QTest::newRow("renamed by PUT") << owner << QByteArray("PUT") << library << QByteArray(R"({"name":"Mine now"})") << 400;
        // The status here is acceptable by itself, so the row shows that one forbidden field
        // refuses the whole body instead of being ignored.
        QTest::newRow("counts set by PATCH")
            << owner << QByteArray("PATCH") << library << QByteArray(R"({"status":"done","memberCounts":{"task":99}})") << 400;
        QTest::newRow("brief emptied by PATCH")
            << owner << QByteArray("PATCH") << library << QByteArray(R"({"brief":""})") << 400;
        QTest::newRow("created") << owner << QByteArray("POST") << QStringLiteral("/projects")
                                 << QByteArray(R"({"name":"Unapproved","status":"active"})") << 405;
        // These rows send requests that would be valid from the owner, so the account alone causes
        // the refusal. A 404 also does not reveal that the project exists.
        const QString other = QStringLiteral("usr-mendara-leader2");
        QTest::newRow("another account's, done")
            << other << QByteArray("PATCH") << library << QByteArray(R"({"status":"done"})") << 404;
        QTest::newRow("another account's, done by PUT")
            << other << QByteArray("PUT") << library << QByteArray(R"({"status":"done"})") << 404;
        QTest::newRow("another account's, removed") << other << QByteArray("DELETE") << library << QByteArray() << 404;
    }
    void changesNoPageOffersAreRefused()
    {
        QFETCH(QString, user);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        fx.expectRefused(QStringLiteral("projects"), user, method, target, body, status);
    }

    // A task deleted elsewhere leaves the projects it was linked to: the list's count of items
    // and the detail's "Tasks" no longer hold it, and its steps' links go with it.
    void deletedTaskLeavesItsProjects()
    {
        // The deletion goes through TaskService and not through a project page, so the links must
        // be cleaned up on the service's side.
        QVERIFY(apptest::waitForOrThrow(TaskService::deleteTask(QStringLiteral("task-m-3"))));

        ProjectsPageViewModel page;
        apptest::waitForOrThrow(page.reload());
        QString meta;
        for (const auto& r : page.rows())
            if (r.toMap().value("id") == "prj-library")
                meta = r.toMap().value("meta").toString();
        // The owner's list showed 6 items before; one linked task fewer gives 5.
        QCOMPARE(meta, QStringLiteral("Due 5 Mar 2027 \u00B7 5 items"));

        ProjectDetailViewModel detail;
        detail.setProjectId(QStringLiteral("prj-library"));
        apptest::waitForOrThrow(detail.reload());
        QTRY_VERIFY(!detail.loadingMembers());
        // If the "Tasks" group were missing, this list would stay empty and the comparison below
        // would fail, so the other task must still be there.
        QStringList tasks;
        for (const auto& g : detail.groups())
            if (g.toMap().value("label") == "Tasks")
                for (const auto& m : g.toMap().value("members").toList())
                    tasks << m.toMap().value("name").toString();
        QCOMPARE(tasks, QStringList{"Book the library room for January"});
    }
};
APP_TEST_CLASS(TestProjects)
#include "test_projects.moc"
