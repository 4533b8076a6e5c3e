// The check-in and follow-up plan pages' view models against the local service: what each row
// shows of the seeded records, every action with its request, toasts and reload, the
// confirmations, one action at a time, ids that cannot reshape a path, and what an approval in a
// conversation adds to the pages.
#include "act_for_team.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "pages/routines/routines_view_model.h"
#include "pages/sequences/follow_up_plan_detail_view_model.h"
#include "pages/sequences/follow_up_plans_view_model.h"
#include "services/menu_counts_bus.h"
#include "services/routines_service.h"
#include "recorded_feedback.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "test_main.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {

// Gives the first row with that name. Without a match the map is empty, and its values then read
// as an empty string, false or an empty list.
QVariantMap rowNamed(const QVariantList& rows, const QString& name)
{
    for (const auto& r : rows)
        if (r.toMap().value(QStringLiteral("name")).toString() == name)
            return r.toMap();
    return {};
}

}  // namespace

// Exercises three view models without any page on screen. The helpers build one, wait until its
// first load is over and clear the recordings, so that requests(), the toasts and the asked titles
// hold what the case itself caused. The service and the feedback recorder last for the whole
// suite; init() puts the seeds back and empties the lists before each case, which lets cases
// change or remove records freely.
class RoutinePagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    // Records a toast as "title / message", the form the expected toasts below are written in.
    // UserFeedback holds a plain pointer to this member between initTestCase() and
    // cleanupTestCase().
    apptest::RecordedFeedback feedback{apptest::RecordedFeedback::Words::TitleAndMessage};
    QStringList asked;  // the confirmations shown, by title

    // The requests of the page (not the test's own reads), as "METHOD target body".
    QStringList requests()
    {
        // Built anew from the journal at each call, in journal order. Cases that expect an exact
        // list therefore also prove the order of action and reload.
        QStringList out;
        for (const auto& e : service->journal()) {
            const QString target = Json::string(e, "target");
            // Other traffic, such as sign-in, is left out, so it cannot disturb the exact
            // comparisons.
            if (!target.startsWith(QLatin1String("/routines")) && !target.startsWith(QLatin1String("/sequences")))
                continue;
            QString line = Json::string(e, "method") + QLatin1Char(' ') + target;
            // A body is added only if it is a JSON object, so a trigger or a DELETE ends after its
            // target. dump() writes without spaces, giving for example PATCH
            // /routines/rtn-mendara-1 {"status":"PAUSED"}.
            if (e.contains("body") && e["body"].is_object())
                line += QLatin1Char(' ') + QString::fromStdString(e["body"].dump());
            out << line;
        }
        return out;
    }
    // The owner's headers for a request the test sends itself (with the type of a body sent as it is).
    QList<QPair<QByteArray, QByteArray>> ownerHeaders(bool jsonBody = false)
    {
        return headersOf(QStringLiteral("usr-mendara-owner"), jsonBody);
    }
    // Issues a token for the given user, so a case can speak to the service as someone other than
    // the account signed in to the app. The content type is added for raw bodies, which carry none
    // of their own.
    QList<QPair<QByteArray, QByteArray>> headersOf(const QString& userId, bool jsonBody)
    {
        QList<QPair<QByteArray, QByteArray>> out{{"Authorization", "Bearer " + service->issueToken(userId, "mendara").toUtf8()},
                                                 {"X-Brand", "mendara"}};
        if (jsonBody)
            out.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        return out;
    }
    // Searches the service's records directly, past the view models. The result is a copy taken
    // now, and a missing id gives a null JSON value, which removeAnswers204() relies on.
    ordered_json stored(const QString& collection, const QString& id)
    {
        for (const auto& r : service->records(collection, QStringLiteral("mendara")))
            if (Json::string(r, "id") == id)
                return r;
        return {};
    }
    // Puts a stand-by answer in place of the dialog: true confirms, false is "Keep it" and an
    // empty optional is a dismissal. The title is noted even if the answer is no, so asked shows
    // whether the question came up at all.
    template <typename VM>
    void answerConfirm(VM& vm, std::optional<bool> answer)
    {
        // The body contains no co_await, so title and answer are dealt with in one go and the view
        // model does not wait for a user.
        vm.setConfirmForTesting([this, answer](QString title, QString) -> QCoro::Task<std::optional<bool>> {
            asked << title;
            co_return answer;
        });
    }
    // Waits for both flags, since loading covers the reads and busy the action. The condition is
    // tested before any waiting, so whatever was started must have raised its flag before this is
    // called. Gives false after ten seconds.
    template <typename VM>
    bool settle(VM& vm)
    {
        return QTest::qWaitFor([&] { return !vm.loading() && !vm.busy(); }, 10000);
    }
    // The usual opening of a check-in case: build, load, then forget the load. The caller owns the
    // view model.
    std::unique_ptr<RoutinesViewModel> routines()
    {
        auto vm = std::make_unique<RoutinesViewModel>();
        vm->start();
        // QVERIFY leaves by a plain return, which a function returning a pointer cannot contain;
        // the lambda gives it a void function to leave. A failure is recorded, and the helper
        // still hands back the view model.
        [&] { QVERIFY(settle(*vm)); }();
        // Cleared after the load has settled, otherwise the first GET /routines would count as
        // part of the action under test.
        service->clearJournal();
        feedback.toasts.clear();
        return vm;
    }
    // The same opening for the list of plans, with its own first GET /sequences dropped from the
    // journal.
    std::unique_ptr<FollowUpPlansViewModel> plans()
    {
        auto vm = std::make_unique<FollowUpPlansViewModel>();
        vm->start();
        [&] { QVERIFY(settle(*vm)); }();
        service->clearJournal();
        feedback.toasts.clear();
        return vm;
    }
    // Also works for an id that does not exist: settling means that loading has ended, whether or
    // not it found a plan.
    std::unique_ptr<FollowUpPlanDetailViewModel> detail(const QString& id)
    {
        auto vm = std::make_unique<FollowUpPlanDetailViewModel>();
        vm->start(id);
        [&] { QVERIFY(settle(*vm)); }();
        service->clearJournal();
        feedback.toasts.clear();
        return vm;
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        // Installed once for the suite; the cases empty its toasts instead of replacing it.
        UserFeedback::install(&feedback);
    }
    void cleanupTestCase()
    {
        // Taken out before this object goes, because the recorder is a member and the pointer
        // would otherwise outlive it.
        UserFeedback::install(nullptr);
        service.reset();
    }
    void init()
    {
        // Counts such as seven check-ins or four plans depend on this, as earlier cases remove,
        // archive and add records.
        apptest::reseedSignedIn(*service, env);
        // Comes after the reseeding, so a toast raised while signing in is dropped too.
        feedback.toasts.clear();
        asked.clear();
    }

    void routinesShowTheSeed()
    {
        auto vm = routines();
        QCOMPARE(vm->rows().size(), 7);
        QCOMPARE(vm->empty(), false);
        const auto triage = rowNamed(vm->rows(), QStringLiteral("Inbox triage"));
        const QString triageSchedule = triage.value(QStringLiteral("schedule")).toString();
        // The part after "Last run" depends on the clock, so only the beginning is compared; on a
        // failure the whole text is printed.
        QVERIFY2(triageSchedule.startsWith(QStringLiteral("Every 2 hours · Last run ")), qPrintable(triageSchedule));
        QCOMPARE(triage.value(QStringLiteral("failedLastRun")).toBool(), true);
        const auto board = rowNamed(vm->rows(), QStringLiteral("Monthly board pack"));
        // A check-in without a run says so in place of a time, and the next check makes sure that
        // this is not taken for a failed run.
        QCOMPARE(board.value(QStringLiteral("schedule")).toString(), QStringLiteral("On a custom schedule · Not run yet"));
        QCOMPARE(board.value(QStringLiteral("failedLastRun")).toBool(), false);
        const auto old = rowNamed(vm->rows(), QStringLiteral("Old competitor watch"));
        QCOMPARE(old.value(QStringLiteral("description")).toString(), QString());
        QCOMPARE(old.value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Stopped"));
        // section(" · ", 0, 0) keeps what stands before the first separator: "Weekdays at 7:30 AM
        // · Last run ..." becomes "Weekdays at 7:30 AM", free of the clock.
        QCOMPARE(rowNamed(vm->rows(), QStringLiteral("Weekday press sweep"))
                     .value(QStringLiteral("schedule"))
                     .toString()
                     .section(QStringLiteral(" · "), 0, 0),
                 QStringLiteral("Weekdays at 7:30 AM"));
    }

    // Each action: its request, its toast, then the list read again.
    void routineActions_data()
    {
        // A row holds the exact request line and toast. Resuming a check-in sends SCHEDULED,
        // whereas a plan is resumed with ACTIVE; malformedBodies() shows the service refusing
        // ACTIVE for a check-in.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("toast");
        QTest::newRow("pause") << "rtn-mendara-1"
                               << "pause"
                               << R"(PATCH /routines/rtn-mendara-1 {"status":"PAUSED"})"
                               << R"(Paused / I paused "Overnight numbers".)";
        QTest::newRow("resume") << "rtn-mendara-3"
                                << "resume"
                                << R"(PATCH /routines/rtn-mendara-3 {"status":"SCHEDULED"})"
                                << R"(Resumed / I resumed "Friday wrap-up".)";
        QTest::newRow("run now") << "rtn-mendara-5"
                                 << "runNow"
                                 << "POST /routines/rtn-mendara-5/trigger"
                                 << R"(Running now / I ran "Monthly board pack".)";
        QTest::newRow("remove") << "rtn-mendara-6"
                                << "remove"
                                << "DELETE /routines/rtn-mendara-6"
                                << R"(Removed / I removed "Launch countdown".)";
    }
    void routineActions()
    {
        QFETCH(QString, id);
        QFETCH(QString, action);
        QFETCH(QString, request);
        QFETCH(QString, toast);
        auto vm = routines();
        // The dialog would be confirmed for any of the actions, so the empty list expected in
        // asked proves that pause, resume and run now do not ask.
        answerConfirm(*vm, true);
        apptest::waitForOrThrow(vm->perform(id, action));
        // The whole list is compared: one change, then one read. A second reload, or a read sent
        // ahead of the change, fails.
        QCOMPARE(requests(), QStringList({request, QStringLiteral("GET /routines")}));
        QCOMPARE(feedback.toasts, QStringList({toast}));
        QCOMPARE(asked, action == QLatin1String("remove") ? QStringList({R"(Remove "Launch countdown"?)"}) : QStringList());
        // The seed shows this check-in as "Not run yet", so a "Last run" can only come from the
        // list read after the trigger.
        if (action == QLatin1String("runNow"))
            QVERIFY(rowNamed(vm->rows(), QStringLiteral("Monthly board pack"))
                        .value(QStringLiteral("schedule"))
                        .toString()
                        .contains(QLatin1String("Last run ")));
        // Seven seeded rows less the removed one; the row has to disappear without a new view
        // model.
        if (action == QLatin1String("remove"))
            QCOMPARE(vm->rows().size(), 6);
    }

    // A remove answers 204 without a body, and that is a success.
    void removeAnswers204()
    {
        // The first delete goes to the service directly, to pin down the bare answer: status 204
        // and no bytes.
        const auto reply = service->request(MicroserviceHost::api, "DELETE", QStringLiteral("/routines/rtn-mendara-2"), nullptr,
                                            ownerHeaders());
        QCOMPARE(reply.status, 204);
        QVERIFY(reply.body.isEmpty());
        RoutinesService routinesService;
        // The second goes through the app's service class, with another id because the first
        // record is gone. It must turn the empty body into true instead of failing to parse it.
        QCOMPARE(apptest::waitForOrThrow(routinesService.remove(QStringLiteral("rtn-mendara-4"))), true);
        // A null value from stored() means that the record really left the service, and not just
        // that the call reported success.
        QVERIFY(stored(QStringLiteral("routines"), QStringLiteral("rtn-mendara-4")).is_null());
    }

    void keepItSendsNothing_data()
    {
        QTest::addColumn<bool>("plan");
        // A QVariant can be invalid, which gives the table a third value that a bool column could
        // not hold: no answer at all.
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("remove, Keep it") << false << QVariant(false);
        QTest::newRow("remove, dismissed") << false << QVariant();
        QTest::newRow("archive, Keep it") << true << QVariant(false);
        QTest::newRow("archive, dismissed") << true << QVariant();
    }
    void keepItSendsNothing()
    {
        QFETCH(bool, plan);
        QFETCH(QVariant, answer);
        // QVariant(false) is valid and becomes an optional holding false, "Keep it"; QVariant() is
        // invalid and becomes an empty optional, a dismissal.
        const std::optional<bool> choice = answer.isValid() ? std::optional(answer.toBool()) : std::nullopt;
        if (plan) {
            auto vm = plans();
            answerConfirm(*vm, choice);
            apptest::waitForOrThrow(vm->perform(QStringLiteral("seq-mendara-1"), QStringLiteral("archive")));
            // The title proves that the dialog did come up, so the silence checked at the end is
            // the result of the answer.
            QCOMPARE(asked, QStringList({R"(Archive "Post-meeting follow-up"?)"}));
        } else {
            auto vm = routines();
            answerConfirm(*vm, choice);
            apptest::waitForOrThrow(vm->perform(QStringLiteral("rtn-mendara-1"), QStringLiteral("remove")));
            QCOMPARE(asked, QStringList({R"(Remove "Overnight numbers"?)"}));
        }
        // No change, no reload and no toast: declining leaves the page exactly as it was, for both
        // kinds of page.
        QCOMPARE(requests(), QStringList());
        QCOMPARE(feedback.toasts, QStringList());
    }

    // While one action runs every row waits: "Run now" pressed twice runs once.
    void oneActionAtATime()
    {
        auto vm = routines();
        // The route is given as a pattern, so it answers a trigger for whatever id is sent.
        service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/routines/:id/trigger"), 200,
                        ordered_json{{"status", "success"}, {"data", ordered_json::object()}}, 1, 300);
        // choose() starts the action and returns, where perform() gives a task to wait for. That
        // is what makes it possible to press again while the first action is still running.
        vm->choose(QStringLiteral("rtn-mendara-1"), QStringLiteral("runNow"));
        // busy must already be set when choose() returns; the two calls below depend on finding it
        // raised.
        QVERIFY(vm->busy());
        vm->choose(QStringLiteral("rtn-mendara-1"), QStringLiteral("runNow"));
        // A different row and a different action are turned down as well, so the lock covers the
        // whole list and not just one row.
        vm->choose(QStringLiteral("rtn-mendara-2"), QStringLiteral("pause"));
        QVERIFY(settle(*vm));
        // Read after everything has settled: the extra presses were dropped and not queued, or
        // their requests would be listed here.
        QCOMPARE(requests(),
                 QStringList({QStringLiteral("POST /routines/rtn-mendara-1/trigger"), QStringLiteral("GET /routines")}));
        QCOMPARE(feedback.toasts.size(), 1);
    }

    // A failed action keeps the list and says so; a failed reload after a success keeps the rows
    // shown under the kit's "Couldn't refresh" notice.
    void failures()
    {
        auto vm = routines();
        // Makes the change itself fail; the reads are not scripted.
        service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/routines/:id"), 500,
                        ordered_json{{"status", "error"}, {"message", "down"}});
        apptest::waitForOrThrow(vm->perform(QStringLiteral("rtn-mendara-1"), QStringLiteral("pause")));
        QVERIFY(feedback.toasts.contains(QStringLiteral("I couldn't pause that / Please try again.")));
        // The PATCH stands alone, so a failed change does not read the list again.
        QCOMPARE(requests(), QStringList({R"(PATCH /routines/rtn-mendara-1 {"status":"PAUSED"})"}));
        QCOMPARE(vm->rows().size(), 7);
        // The failure is told by the toast. An error message here would concern the page as a
        // whole, whose rows are still good.
        QCOMPARE(vm->errorMessage(), QString());

        // The second half starts with clean recordings, so that the first failure's toast cannot
        // satisfy the checks below.
        service->clearJournal();
        feedback.toasts.clear();
        // Now the reload fails while the trigger gets the service's own answer, so the action
        // counts as done and its success toast must still appear.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/routines"), 500,
                        ordered_json{{"status", "error"}, {"message", "down"}});
        apptest::waitForOrThrow(vm->perform(QStringLiteral("rtn-mendara-1"), QStringLiteral("runNow")));
        QVERIFY(feedback.toasts.contains(QStringLiteral(R"(Running now / I ran "Overnight numbers".)")));
        // The notice is waited for, since it belongs to the reload and may come later than the
        // action's own result.
        QTRY_COMPARE_WITH_TIMEOUT(vm->refreshNotice(), AsyncViewModel::refreshFailedNotice, 10000);
        QCOMPARE(vm->errorMessage(), QString());
        // The old rows stay although the latest read brought none.
        QCOMPARE(vm->rows().size(), 7);
    }

    // Ids go into the path as one segment each, whatever they hold.
    void idsStayOneSegment()
    {
        // The id holds the characters that matter in a URL: slashes, a parent step and a question
        // mark. Unescaped, the path could be read as /routines/b with the query x.
        service->insertRecord(QStringLiteral("routines"),
                              ordered_json{{"id", "a/../b?x"}, {"name", "Odd id"}, {"status", "SCHEDULED"}},
                              QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        auto vm = routines();
        apptest::waitForOrThrow(vm->perform(QStringLiteral("a/../b?x"), QStringLiteral("pause")));
        // The slashes become %2F and the question mark %3F. The dots stay as they are, because
        // between escaped slashes they are no longer a segment of their own.
        QCOMPARE(requests().value(0), QStringLiteral(R"(PATCH /routines/a%2F..%2Fb%3Fx {"status":"PAUSED"})"));
        // The service found the record by its raw id, so the escaped segment was decoded back to
        // the same text.
        QCOMPARE(Json::string(stored(QStringLiteral("routines"), QStringLiteral("a/../b?x")), "status"),
                 QStringLiteral("PAUSED"));

        service->clearJournal();
        // Built by hand and not by detail(), which clears the journal after loading; here the
        // requests of the load are what is checked.
        FollowUpPlanDetailViewModel oddPlan;
        oddPlan.start(QStringLiteral("seq/1"));
        QVERIFY(settle(oddPlan));
        QStringList reads = requests();
        // The two reads are sent together and may arrive in either order, so sorting makes the
        // comparison independent of it.
        reads.sort();
        QCOMPARE(reads, QStringList({"GET /sequences/seq%2F1", "GET /sequences/seq%2F1/enrollments"}));
    }

    void plansShowTheSeed()
    {
        auto vm = plans();
        QCOMPARE(vm->rows().size(), 4);
        const auto meeting = rowNamed(vm->rows(), QStringLiteral("Post-meeting follow-up"));
        // The size line joins two counts: the touches the plan will make and the people on it.
        QCOMPARE(meeting.value(QStringLiteral("size")).toString(), QStringLiteral("3 touches · 5 people"));
        // This plan has four steps but a maximum of two, as planDetail() shows, and the list
        // counts the two that can be sent.
        QCOMPARE(rowNamed(vm->rows(), QStringLiteral("Proposal nudges")).value(QStringLiteral("size")).toString(),
                 QStringLiteral("2 touches · 2 people"));
        const auto archived = rowNamed(vm->rows(), QStringLiteral("Volunteer thank-yous"));
        QCOMPARE(archived.value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Archived"));
        // The archive dialog says a plan can be brought back: its menu offers that, and only that.
        const QVariantList archivedMenu = archived.value(QStringLiteral("menu")).toList();
        QCOMPARE(archivedMenu.size(), 1);
        QCOMPARE(archivedMenu.value(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Bring back"));
        QCOMPARE(archivedMenu.value(0).toMap().value(QStringLiteral("destructive")).toBool(), false);
        // The spy has to be connected before open(), since it records only signals sent after
        // that.
        QSignalSpy pushed(vm.get(), &FollowUpPlansViewModel::pushRoute);
        vm->open(QStringLiteral("seq-mendara-1"));
        // value(0) on an empty list gives an empty value, so a missing signal shows up as a failed
        // comparison and not as a crash.
        QCOMPARE(pushed.value(0).value(0).toString(), QStringLiteral("/sequences/seq-mendara-1"));
    }

    // Archiving and bringing back are changes of status, so both are a PATCH and nothing is
    // deleted. Bringing back sends PAUSED, not ACTIVE, which keeps the plan quiet until someone
    // resumes it, as its toast says.
    void planActions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("toast");
        QTest::newRow("pause") << "seq-mendara-1"
                               << "pause"
                               << R"(PATCH /sequences/seq-mendara-1 {"status":"PAUSED"})"
                               << R"(Paused / I paused "Post-meeting follow-up".)";
        QTest::newRow("resume") << "seq-mendara-2"
                                << "resume"
                                << R"(PATCH /sequences/seq-mendara-2 {"status":"ACTIVE"})"
                                << R"(Resumed / I resumed "Proposal nudges".)";
        QTest::newRow("archive") << "seq-mendara-4"
                                 << "archive"
                                 << R"(PATCH /sequences/seq-mendara-4 {"status":"ARCHIVED"})"
                                 << R"(Archived / I archived "Speaker invitations".)";
        QTest::newRow("bring back, paused")
            << "seq-mendara-3"
            << "restore"
            << R"(PATCH /sequences/seq-mendara-3 {"status":"PAUSED"})"
            << R"(Brought back / I brought back "Volunteer thank-yous". It stays paused until you resume it.)";
    }
    void planActions()
    {
        QFETCH(QString, id);
        QFETCH(QString, action);
        QFETCH(QString, request);
        QFETCH(QString, toast);
        auto vm = plans();
        // Set for the archive row, which asks first; without an answer in place that row could not
        // go on.
        answerConfirm(*vm, true);
        apptest::waitForOrThrow(vm->perform(id, action));
        // As with the check-ins, one change and then one read of the list, in this order.
        QCOMPARE(requests(), QStringList({request, QStringLiteral("GET /sequences")}));
        QCOMPARE(feedback.toasts, QStringList({toast}));
    }

    // The menus' badge follows an archive and a plan brought back, without waiting for a reload.
    void menuCountFollowsThePlans()
    {
        // The bus is shared by the whole process. It is cleared here and again at the end, so
        // counts do not pass from one case to another.
        MenuCountsBus& bus = MenuCountsBus::instance();
        bus.clear();
        apptest::waitForOrThrow(bus.refresh());
        QVERIFY(bus.loaded());
        // The starting count is taken from the service and not written down; it must be above zero
        // for "one less" to mean anything.
        const int live = bus.counts().sequences;
        QVERIFY(live > 0);
        auto vm = plans();
        answerConfirm(*vm, true);
        apptest::waitForOrThrow(vm->perform(QStringLiteral("seq-mendara-4"), QStringLiteral("archive")));
        // Waits for the count and for the bus to be idle, so that a refresh still under way cannot
        // change the number afterwards. With a start of 3, archiving gives 2.
        QVERIFY(QTest::qWaitFor([&] { return !bus.inFlight() && bus.counts().sequences == live - 1; }, 10000));
        // The plan comes back paused and is counted again, so the badge covers paused plans too
        // and returns to its first value.
        apptest::waitForOrThrow(vm->perform(QStringLiteral("seq-mendara-4"), QStringLiteral("restore")));
        QVERIFY(QTest::qWaitFor([&] { return !bus.inFlight() && bus.counts().sequences == live; }, 10000));
        bus.clear();
    }

    void planDetail()
    {
        auto vm = detail(QStringLiteral("seq-mendara-1"));
        QCOMPARE(vm->title(), QStringLiteral("Post-meeting follow-up"));
        // Day and text are joined into one line per step, which checks wording, number and order
        // in a single comparison.
        QStringList steps;
        for (const auto& s : vm->steps())
            steps << s.toMap().value(QStringLiteral("day")).toString() + QLatin1Char(' ') +
                         s.toMap().value(QStringLiteral("brief")).toString();
        QCOMPARE(steps, QStringList({"Day 0 Thank them and recap the next steps.", "Day 3 A gentle nudge.",
                                     "Day 7 Last check-in before I close the loop."}));
        QCOMPARE(vm->replyLine(), QStringLiteral("Stops automatically for anyone who replies."));
        QCOMPARE(vm->sectionLabel(), QStringLiteral("Who's on this plan"));
        const auto rows = vm->enrollments();
        QCOMPARE(rows.size(), 5);
        // Progress is counted against the plan's three steps.
        QCOMPARE(rowNamed(rows, QStringLiteral("Priya Raman")).value(QStringLiteral("progress")).toString(),
                 QStringLiteral("Step 2 of 3"));
        QCOMPARE(rowNamed(rows, QStringLiteral("Ana Kovač")).value(QStringLiteral("menu")).toList().size(), 0);
        QCOMPARE(rowNamed(rows, QStringLiteral("Unnamed contact")).value(QStringLiteral("menu")).toList().size(), 0);

        // Four steps past maxSteps 2 are all shown; progress counts out of 2.
        auto nudges = detail(QStringLiteral("seq-mendara-2"));
        QCOMPARE(nudges->steps().size(), 4);
        // A note on the person, where there is one, follows the progress after the separator.
        QCOMPARE(rowNamed(nudges->enrollments(), QStringLiteral("Jordan Blake")).value(QStringLiteral("progress")).toString(),
                 QStringLiteral("Step 2 of 2 · proposal sent"));
        // The counterpart of the line checked above: this plan does not stop when someone replies.
        QCOMPARE(nudges->replyLine(), QStringLiteral("Keeps going even after someone replies."));

        // A plan with neither people nor steps is a normal result: the label changes, and no error
        // is involved.
        auto empty = detail(QStringLiteral("seq-mendara-4"));
        QCOMPARE(empty->sectionLabel(), QStringLiteral("Nobody on this plan yet"));
        QCOMPARE(empty->steps().size(), 0);

        // A plan that is not there: the error, and the title stays the generic one.
        auto missing = detail(QStringLiteral("seq-none"));
        QCOMPARE(missing->errorMessage(), FollowUpPlanDetailViewModel::loadFailedText);
        QCOMPARE(missing->title(), QStringLiteral("Follow-up plan"));
    }

    // Pausing and stopping take the promise of a next message away, and resuming brings it back.
    // Stopping a person asks nothing, unlike removing a check-in, so no answer to a dialog is
    // prepared in the case.
    void enrollmentActions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nextMessage");  // the reloaded row still promises a next message
        QTest::newRow("pause") << "enr-mendara-1"
                               << "pause"
                               << "PAUSED"
                               << "paused / Priya Raman paused."
                               << "Priya Raman" << false;
        QTest::newRow("resume") << "enr-mendara-2"
                                << "resume"
                                << "ACTIVE"
                                << "resumed / Tomás Ortega resumed."
                                << "Tomás Ortega" << true;
        QTest::newRow("stop, no dialog") << "enr-mendara-3"
                                         << "stop"
                                         << "STOPPED"
                                         << "stopped / lee@harbour.example stopped."
                                         << "lee@harbour.example" << false;
    }
    void enrollmentActions()
    {
        QFETCH(QString, id);
        QFETCH(QString, action);
        QFETCH(QString, status);
        QFETCH(QString, toast);
        QFETCH(QString, name);
        QFETCH(bool, nextMessage);
        auto vm = detail(QStringLiteral("seq-mendara-1"));
        apptest::waitForOrThrow(vm->perform(id, action));
        // Both values are filled in at one go: %1 takes the enrolment's id and %2 the status, for
        // example enr-mendara-1 and PAUSED.
        QCOMPARE(requests().value(0),
                 QStringLiteral("PATCH /sequences/seq-mendara-1/enrollments/%1 {\"status\":\"%2\"}").arg(id, status));
        // What follows the change is the reload: the plan and its people are two separate reads.
        QStringList reloads = requests().mid(1);
        reloads.sort();  // the two reads go out together
        QCOMPARE(reloads, QStringList({"GET /sequences/seq-mendara-1", "GET /sequences/seq-mendara-1/enrollments"}));
        QCOMPARE(feedback.toasts, QStringList({toast}));
        QCOMPARE(Json::string(stored(QStringLiteral("sequence_enrollments"), id), "status"), status);
        // The rows are looked at only after the reload is over, otherwise the timing could still
        // be that of the old status.
        QVERIFY(QTest::qWaitFor([&] { return !vm->loading(); }, 10000));
        const QString timing = rowNamed(vm->enrollments(), name).value(QStringLiteral("timing")).toString();
        // Compares two bools, so one line covers both directions: the promise must be there for a
        // resumed person and absent for the others.
        QCOMPARE(timing.startsWith(QStringLiteral("Next message ")), nextMessage);

        // The second half repeats the same action against a scripted 500, with the first half's
        // request and toast cleared away.
        service->clearJournal();
        feedback.toasts.clear();
        service->script(QStringLiteral("api"), QStringLiteral("PATCH"),
                        QStringLiteral("/sequences/:id/enrollments/:enrollmentId"), 500,
                        ordered_json{{"status", "error"}, {"message", "down"}});
        apptest::waitForOrThrow(vm->perform(id, action));
        QVERIFY(feedback.toasts.contains(QStringLiteral("I couldn't update that / Please try again.")));
        // The PATCH alone: after a server error the page does not read again. A refusal because
        // the record changed does, as anEnrolmentThatMovedOnShowsAsItStands() shows.
        QCOMPARE(requests().size(), 1);
    }

    // Check-ins change with the tasks' managing right: a member without it reads them and is
    // offered no change (nor does one reach the service); the staff member holding it gets the
    // menus.
    void checkInsFollowTheTasksRight_data()
    {
        QTest::addColumn<bool>("holdsIt");
        QTest::newRow("member without it") << false;
        QTest::newRow("staff holding it") << true;
    }
    void checkInsFollowTheTasksRight()
    {
        QFETCH(bool, holdsIt);
        // Holds the way back to the own account for the rest of the function, so it also applies
        // on the early return and after a failed check. It needs a name, since an unnamed object
        // would be destroyed at the end of this line.
        const auto backToOwn = apptest::ownAccountAtEnd();
        if (holdsIt)
            QVERIFY(apptest::actForTeam(*service, QStringLiteral("usr-mendara-staff"), QStringLiteral("usr-mendara-owner")));
        else
            QVERIFY(apptest::actAsMemberWith(*service, {QStringLiteral("task_view")}));
        // Loaded after the change of account, because the rows get their menus according to the
        // rights in force.
        auto list = routines();
        // Without this an empty list would let the loop below pass with nothing checked.
        QVERIFY(!list->rows().isEmpty());
        for (const auto& r : list->rows())
            QCOMPARE(r.toMap().value(QStringLiteral("menu")).toList().isEmpty(), !holdsIt);
        if (holdsIt)
            return;
        // perform() is called directly, past the missing menus, so it is the view model that has
        // to turn the change down.
        for (const char* action : {"pause", "runNow"})
            apptest::waitForOrThrow(list->perform(QStringLiteral("rtn-mendara-1"), QString::fromLatin1(action)));
        // The answer would be yes, which leaves the missing right as the reason that nothing is
        // sent.
        answerConfirm(*list, true);
        apptest::waitForOrThrow(list->perform(QStringLiteral("rtn-mendara-1"), QStringLiteral("remove")));
        // No title was noted: the right is checked before the question, so a member is not asked
        // to confirm something that cannot happen.
        QCOMPARE(asked, QStringList{});
        QCOMPARE(requests(), QStringList{});
        QCOMPARE(feedback.toasts, QStringList{});
    }

    // The service refuses bodies it cannot use.
    // Plans and the people on them change with the contacts' managing right: a member without it
    // reads them and is offered no change (nor does a change reach the service); with it, the
    // menus are there.
    void changesFollowTheContactsRight_data()
    {
        // The staff member is the one without the right here, while the same account holds the one
        // for check-ins in the case above.
        QTest::addColumn<bool>("asStaff");  // the seeded staff member, without the right
        QTest::addColumn<bool>("offered");
        QTest::newRow("staff without it") << true << false;
        QTest::newRow("member holding it") << false << true;
    }
    void changesFollowTheContactsRight()
    {
        QFETCH(bool, asStaff);
        QFETCH(bool, offered);
        const auto backToOwn = apptest::ownAccountAtEnd();
        if (asStaff)
            QVERIFY(apptest::actForTeam(*service, QStringLiteral("usr-mendara-staff"), QStringLiteral("usr-mendara-owner")));
        else
            apptest::actAsMemberHolding({QStringLiteral("contacts_view"), QStringLiteral("contacts_management")});
        auto list = plans();
        QCOMPARE(list->rows().size(), 4);
        // With the right, even the archived plan has a menu, since it offers "Bring back"; so the
        // rule can be the same for all four rows.
        for (const auto& r : list->rows())
            QCOMPARE(r.toMap().value(QStringLiteral("menu")).toList().isEmpty(), !offered);
        auto plan = detail(QStringLiteral("seq-mendara-1"));
        // The right covers the people inside a plan as well as the plan, so a running person's
        // menu follows it too.
        QCOMPARE(rowNamed(plan->enrollments(), QStringLiteral("Priya Raman")).value(QStringLiteral("menu")).toList().isEmpty(),
                 !offered);
        if (offered)
            return;
        // One change to a plan and one to a person, both made past the menus. The single check on
        // requests() covers the two view models, as they share the journal.
        apptest::waitForOrThrow(list->perform(QStringLiteral("seq-mendara-1"), QStringLiteral("pause")));
        apptest::waitForOrThrow(plan->perform(QStringLiteral("enr-mendara-1"), QStringLiteral("stop")));
        QCOMPARE(requests(), QStringList{});
        QCOMPARE(feedback.toasts, QStringList{});
    }

    // The bodies fail in different ways: status missing, status of another kind of record, status
    // of the wrong type, and text that is not JSON. ACTIVE is a good status for a plan but not for
    // a check-in.
    void malformedBodies_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("routine, no status") << "PATCH"
                                            << "/routines/rtn-mendara-1" << QByteArray(R"({"name":"x"})");
        QTest::newRow("routine, unknown status") << "PATCH"
                                                 << "/routines/rtn-mendara-1" << QByteArray(R"({"status":"ACTIVE"})");
        QTest::newRow("routine, not JSON") << "PATCH"
                                           << "/routines/rtn-mendara-1" << QByteArray("status=PAUSED");
        QTest::newRow("plan, status a number") << "PATCH"
                                               << "/sequences/seq-mendara-1" << QByteArray(R"({"status":3})");
        QTest::newRow("enrolment, unknown status")
            << "PATCH"
            << "/sequences/seq-mendara-1/enrollments/enr-mendara-1" << QByteArray(R"({"status":"REPLYING"})");
        QTest::newRow("routine, status a number by PUT") << "PUT"
                                                         << "/routines/rtn-mendara-1" << QByteArray(R"({"status":5})");
    }
    void malformedBodies()
    {
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        // rawRequest() sends the bytes as given, which a body that is not JSON needs; the headers
        // still declare it as JSON.
        const auto reply = service->rawRequest(MicroserviceHost::api, method.toUtf8(), target, body, ownerHeaders(true));
        QCOMPARE(reply.status, 400);
    }

    // Someone else stops a contact while the page still offers Resume: the refusal says it changed
    // and the page shows the row as it stands, instead of asking for a try that fails again.
    void anEnrolmentThatMovedOnShowsAsItStands()
    {
        auto vm = detail(QStringLiteral("seq-mendara-1"));
        QCOMPARE(rowNamed(vm->enrollments(), QStringLiteral("Tomás Ortega")).value(QStringLiteral("statusLabel")).toString(),
                 QStringLiteral("Paused"));
        // Changes the record at the service, behind the back of the view model, which goes on
        // showing "Paused".
        const auto stopped = service->request(MicroserviceHost::api, "PATCH",
                                              QStringLiteral("/sequences/seq-mendara-1/enrollments/enr-mendara-2"),
                                              ordered_json{{"status", "STOPPED"}}, ownerHeaders());
        QCOMPARE(stopped.status, 200);
        // The page's own copy still allows this; the service refuses, and perform() ends normally
        // with the refusal told as a toast.
        apptest::waitForOrThrow(vm->perform(QStringLiteral("enr-mendara-2"), QStringLiteral("resume")));
        QCOMPARE(feedback.toasts,
                 QStringList{QStringLiteral("I couldn't update that / It changed in the meantime. Here's where it stands now.")});
        // The same view model now shows the new status, so the refusal itself caused a fresh read.
        QCOMPARE(rowNamed(vm->enrollments(), QStringLiteral("Tomás Ortega")).value(QStringLiteral("statusLabel")).toString(),
                 QStringLiteral("Stopped"));
    }

    // What no page offers is refused by the service too, and the records stay as they were: a
    // plan's steps and people come from its approved proposal (no create, no rewrite, no delete),
    // and an enrolment's reply and completion are the plan's to record, an ended one stays ended,
    // and a contact who replied is not resumed.
    void changesNoPageOffersAreRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        // Three refusals are told apart: 400 for a body that may not be sent, 405 for a method the
        // address does not take, and 409 for a valid status that the record's present state does
        // not allow.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("id");
        QTest::newRow("plan rewritten by PUT")
            << "PUT"
            << "/sequences/seq-mendara-1" << QByteArray(R"({"status":"BOGUS","steps":[]})") << 400 << "sequences"
            << "seq-mendara-1";
        QTest::newRow("plan renamed by PUT")
            << "PUT"
            << "/sequences/seq-mendara-1" << QByteArray(R"({"name":"Mine now"})") << 400 << "sequences"
            << "seq-mendara-1";
        // The id is empty because there is no record to compare; for this row the unchanged number
        // of records is the proof.
        QTest::newRow("plan created") << "POST"
                                      << "/sequences" << QByteArray(R"({"name":"Unapproved","status":"ACTIVE"})") << 405
                                      << "sequences"
                                      << "";
        QTest::newRow("plan deleted") << "DELETE"
                                      << "/sequences/seq-mendara-2" << QByteArray() << 405 << "sequences"
                                      << "seq-mendara-2";
        // A check-in asks what its approved proposal said, and its runs are the service's to count.
        QTest::newRow("check-in rewritten by PUT")
            << "PUT"
            << "/routines/rtn-mendara-1" << QByteArray(R"({"status":"BOGUS","cronExpression":"* * * * *"})") << 400 << "routines"
            << "rtn-mendara-1";
        QTest::newRow("check-in's runs set by PUT")
            << "PUT"
            << "/routines/rtn-mendara-1" << QByteArray(R"({"fireCount":0,"lastFiredAt":null,"name":"Mine now"})") << 400
            << "routines"
            << "rtn-mendara-1";
        QTest::newRow("check-in created") << "POST"
                                          << "/routines" << QByteArray(R"({"name":"Unapproved","status":"SCHEDULED"})") << 405
                                          << "routines"
                                          << "";
        const QString enrolment = QStringLiteral("/sequences/seq-mendara-1/enrollments/");
        // ACTIVE is accepted for a paused person, as enrollmentActions() shows, so the 409 comes
        // from the enrolment having been stopped.
        QTest::newRow("stopped enrolment resumed")
            << "PATCH" << enrolment + "enr-mendara-5" << QByteArray(R"({"status":"ACTIVE"})") << 409 << "sequence_enrollments"
            << "enr-mendara-5";
        QTest::newRow("completed enrolment stopped")
            << "PATCH" << enrolment + "enr-mendara-4" << QByteArray(R"({"status":"STOPPED"})") << 409 << "sequence_enrollments"
            << "enr-mendara-4";
        // The person who replied can be stopped, as enrollmentActions() does with this same id,
        // but neither resumed nor paused.
        QTest::newRow("replied enrolment resumed")
            << "PATCH" << enrolment + "enr-mendara-3" << QByteArray(R"({"status":"ACTIVE"})") << 409 << "sequence_enrollments"
            << "enr-mendara-3";
        QTest::newRow("replied enrolment paused")
            << "PATCH" << enrolment + "enr-mendara-3" << QByteArray(R"({"status":"PAUSED"})") << 409 << "sequence_enrollments"
            << "enr-mendara-3";
        // COMPLETED and REPLIED are refused as values, hence 400: a client may not set them
        // whatever state the person is in.
        QTest::newRow("running enrolment marked completed")
            << "PATCH" << enrolment + "enr-mendara-1" << QByteArray(R"({"status":"COMPLETED"})") << 400 << "sequence_enrollments"
            << "enr-mendara-1";
        QTest::newRow("paused enrolment marked replied")
            << "PATCH" << enrolment + "enr-mendara-2" << QByteArray(R"({"status":"REPLIED"})") << 400 << "sequence_enrollments"
            << "enr-mendara-2";
    }
    void changesNoPageOffersAreRefused()
    {
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, collection);
        QFETCH(QString, id);
        // Taken before the request and kept until the end, since the record found below is an
        // iterator into this copy.
        const auto before = service->records(collection, QStringLiteral("mendara"));
        const auto reply = service->rawRequest(MicroserviceHost::api, method.toUtf8(), target, body, ownerHeaders(true));
        QCOMPARE(reply.status, status);
        // The type is tested first, so the message is looked up only in an object. A refusal has
        // to carry a text along with its status.
        QVERIFY(reply.json.is_object() && !Json::string(reply.json, "message").isEmpty());
        const auto after = service->records(collection, QStringLiteral("mendara"));
        // Catches a record added or removed in spite of the refusal.
        QCOMPARE(after.size(), before.size());
        if (!id.isEmpty()) {
            const auto was = std::find_if(before.begin(), before.end(),
                                          [&](const auto& r) { return Json::string(r, "id") == id; });
            QVERIFY(was != before.end());
            // Compares the whole record, so a request that was refused but had already written one
            // of its fields would fail here.
            QCOMPARE(stored(collection, id), *was);
        }
    }

    // Another account of the brand finds none of the owner's check-ins, whatever it sends, and
    // they stay as they were.
    void othersCheckInsStayTheirs_data()
    {
        // Covers reading and running as well as the changes, because a read that succeeded would
        // already reveal the check-in.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("paused") << "PATCH"
                                << "/routines/rtn-mendara-1" << QByteArray(R"({"status":"PAUSED"})");
        QTest::newRow("paused by PUT") << "PUT"
                                       << "/routines/rtn-mendara-1" << QByteArray(R"({"status":"PAUSED"})");
        QTest::newRow("run now") << "POST"
                                 << "/routines/rtn-mendara-1/trigger" << QByteArray();
        QTest::newRow("removed") << "DELETE"
                                 << "/routines/rtn-mendara-2" << QByteArray();
        QTest::newRow("read") << "GET"
                              << "/routines/rtn-mendara-1" << QByteArray();
    }
    void othersCheckInsStayTheirs()
    {
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        const auto before = service->records(QStringLiteral("routines"), QStringLiteral("mendara"));
        // The body is empty for the trigger, the delete and the read, and the content type is then
        // left out.
        const auto reply = service->rawRequest(MicroserviceHost::api, method.toUtf8(), target, body,
                                               headersOf(QStringLiteral("usr-mendara-leader2"), !body.isEmpty()));
        // 404 and not a refusal of rights: the other account does not learn that the id exists.
        QCOMPARE(reply.status, 404);
        // The complete collections are compared, so neither the target nor another record may have
        // changed.
        QVERIFY(service->records(QStringLiteral("routines"), QStringLiteral("mendara")) == before);
    }

    // Approving a proposed check-in or plan in a conversation puts it on its page, as edited.
    void approvalsLandOnThePages()
    {
        const QByteArray bearer = "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8();
        // Sends one turn of the conversation as the owner. Both the opening message and the
        // approval go through it.
        const auto respond = [&](const ordered_json& body) {
            return service->request(MicroserviceHost::ai, "POST", QStringLiteral("/conversation/respond"), body,
                                    {{"Authorization", bearer}});
        };
        // A proposal of each kind goes through the full exchange: ask, read the ids out of the
        // answer, then approve with edited contents.
        for (const char* kind : {"routine", "sequence"}) {
            const auto opened = respond({{"history", ordered_json::array()}, {"command", std::string("a ") + kind + " please"}});
            QCOMPARE(opened.status, 200);
            // The ids are cut out of the answer as text, so its body need not be one JSON
            // document.
            const QString text = QString::fromUtf8(opened.body);
            // Takes what follows the key and cuts at the next quote: from
            // "conversationId":"c-7","x" it keeps c-7. Without the key the result is empty, and
            // the check below stops the case.
            const QString conversationId =
                text.section(QStringLiteral("\"conversationId\":\""), 1).section(QLatin1Char('"'), 0, 0);
            QVERIFY(!conversationId.isEmpty());
            // The beginning of the interrupt's id is known from the kind; the service adds the
            // rest.
            const std::string interruptId = std::string("int-demo-") + kind;
            // Holds just the added part. For "interruptId":"int-demo-routine-42" the cut leaves
            // -42, and the two pieces are joined again in the approval.
            const QString realId =
                text.section(QString::fromStdString("\"interruptId\":\"" + interruptId), 1).section(QLatin1Char('"'), 0, 0);
            // The contents as the user edited them. The new names exist only here, so finding them
            // on the pages proves that the edit was stored and not the original proposal.
            ordered_json spec = std::string(kind) == "routine"
                                    ? ordered_json{{"name", "Morning brief, renamed"},
                                                   {"action", "Five bullets"},
                                                   {"clockCron", "0 8 * * 1-5"},
                                                   {"timezone", "Europe/Lisbon"}}
                                    : ordered_json{{"name", "Webinar follow-up, renamed"},
                                                   {"steps", {{{"order", 1}, {"offsetDays", 3}, {"brief", "Nudge"}}}},
                                                   {"stopOnReply", true},
                                                   {"maxSteps", 3},
                                                   {"enrollContactIds", {"contact-m-1"}}};
            // The approval belongs to the conversation opened above and names the same id twice,
            // as the interrupt being answered and as the proposal.
            const auto resumed = respond({{"history", ordered_json::array()},
                                          {"command", "HITL_ACTION::APPROVE"},
                                          {"conversationId", conversationId.toStdString()},
                                          {"interruptId", interruptId + realId.toStdString()},
                                          {"isInterruptResponse", true},
                                          {"resumeEvent",
                                           {{"kind", "confirm-proposal-v1"},
                                            {"proposalId", interruptId + realId.toStdString()},
                                            {"editedPayload", {spec}}}}});
            QCOMPARE(resumed.status, 200);
        }
        // The view models are built after both approvals, so their first load has to bring the new
        // records.
        auto checkIns = routines();
        // The cron expression 0 8 * * 1-5 means minute 0 of hour 8 from Monday to Friday, which
        // the page puts into words.
        QCOMPARE(
            rowNamed(checkIns->rows(), QStringLiteral("Morning brief, renamed")).value(QStringLiteral("schedule")).toString(),
            QStringLiteral("Weekdays at 8:00 AM · Not run yet"));
        auto followUps = plans();
        const auto plan = rowNamed(followUps->rows(), QStringLiteral("Webinar follow-up, renamed"));
        // One step with a maximum of three counts as one touch, so the maximum limits the number
        // and does not raise it. Both nouns appear in the singular.
        QCOMPARE(plan.value(QStringLiteral("size")).toString(), QStringLiteral("1 touch · 1 person"));
        // The id was given by the service, so it is taken from the list row in order to open the
        // plan.
        auto opened = detail(plan.value(QStringLiteral("id")).toString());
        // The step's offset of three days is what the page shows as its day.
        QCOMPARE(opened->steps().value(0).toMap().value(QStringLiteral("day")).toString(), QStringLiteral("Day 3"));
        QCOMPARE(opened->enrollments().value(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Priya Raman"));
    }

    // An approved plan enrols the account's own contacts only: another account's contact (private
    // or public, of the brand or the other one) and an id of no contact join nobody.
    void approvedPlansEnrolOwnContactsOnly()
    {
        // Builds the headers for a given user. Authorization stands first, which respond() below
        // depends on when it takes first().
        const auto as = [&](const char* user) {
            return QList<QPair<QByteArray, QByteArray>>{
                {"Authorization", "Bearer " + service->issueToken(QString::fromLatin1(user), "mendara").toUtf8()},
                {"X-Brand", "mendara"}};
        };
        std::vector<std::string> foreign{"contact-q-1", "contact-none"};
        // The other account's contacts are made through the service, so that they have a real
        // owner. A public one is included because being visible to others must not be enough to be
        // enrolled.
        for (const char* type : {"PRIVATE", "PUBLIC"}) {
            const auto made = service->request(MicroserviceHost::api, "POST", QStringLiteral("/contacts"),
                                               ordered_json{{"name", std::string("Rosa's ") + type}, {"type", type}},
                                               as("usr-mendara-leader2"));
            QCOMPARE(made.status, 201);
            // Missing keys fall back to an empty value instead of throwing; the status checked
            // above is what vouches for the answer.
            foreign.push_back(made.json.value("data", ordered_json()).value("id", std::string()));
        }
        const auto respond = [&](const ordered_json& body) {
            return service->request(MicroserviceHost::ai, "POST", QStringLiteral("/conversation/respond"), body,
                                    {as("usr-mendara-owner").first()});
        };
        const auto opened = respond({{"history", ordered_json::array()}, {"command", "a sequence please"}});
        QCOMPARE(opened.status, 200);
        const QString text = QString::fromUtf8(opened.body);
        const std::string conversationId =
            text.section(QStringLiteral("\"conversationId\":\""), 1).section(QLatin1Char('"'), 0, 0).toStdString();
        // The search text contains the known beginning of the id, so section() cuts it away and it
        // has to be put back in front.
        const std::string interruptId =
            "int-demo-sequence" +
            text.section(QStringLiteral("\"interruptId\":\"int-demo-sequence"), 1).section(QLatin1Char('"'), 0, 0).toStdString();
        // One contact of the owner followed by four foreign ids, so the approval carries five.
        ordered_json ids = ordered_json::array({"contact-m-1"});
        for (const auto& id : foreign)
            ids.push_back(id);
        // The steps are left empty, because this case is about who joins.
        const ordered_json spec{{"name", "Own people only"}, {"steps", ordered_json::array()}, {"enrollContactIds", ids}};
        const auto resumed = respond(
            {{"history", ordered_json::array()},
             {"command", "HITL_ACTION::APPROVE"},
             {"conversationId", conversationId},
             {"interruptId", interruptId},
             {"isInterruptResponse", true},
             {"resumeEvent",
              {{"kind", "confirm-proposal-v1"}, {"proposalId", interruptId}, {"editedPayload", ordered_json::array({spec})}}}});
        // The approval succeeds as a whole: foreign ids are left out and do not make it fail.
        QCOMPARE(resumed.status, 200);
        // The new plan's id is looked up by its name, which no seeded plan shares; the check after
        // the loop makes sure it was found.
        std::string planId;
        for (const auto& s : service->records(QStringLiteral("sequences"), QStringLiteral("mendara")))
            if (s.value("name", std::string()) == "Own people only")
                planId = s.value("id", std::string());
        QVERIFY(!planId.empty());
        // Collects the contacts enrolled in this plan alone, since the collection holds the people
        // of the seeded plans as well.
        QStringList enrolled;
        for (const auto& e : service->records(QStringLiteral("sequence_enrollments"), QStringLiteral("mendara")))
            if (e.value("sequenceId", std::string()) == planId)
                enrolled << QString::fromStdString(e.value("contactId", std::string()));
        // An exact list: five ids went in and one person came out. It would also fail if the own
        // contact were missing or enrolled twice.
        QCOMPARE(enrolled, QStringList{QStringLiteral("contact-m-1")});
    }
};

// The class is defined in this .cpp with Q_OBJECT, so its moc file is included after it.
APP_TEST_CLASS(RoutinePagesTest)
#include "test_routine_pages.moc"
