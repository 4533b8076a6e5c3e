// The decision and note pages' view models against the local service: option saves one at a
// time with a refusal showing the options last confirmed, the edit page's not-found state, the
// notes search debounce, selection and bulk delete, and the back guard on every back path.
#include "settle_requests.h"
#include "core/app_router.h"
#include "pages/decisions/decision_detail_view_model.h"
#include "pages/decisions/decision_edit_view_model.h"
#include "pages/decisions/decisions_page_view_model.h"
#include "pages/notes/note_detail_view_model.h"
#include "pages/notes/notes_page_view_model.h"
#include "services/user_questions.h"
#include "signed_in_service.h"
#include "state/app_scope.h"
#include "state/entity_refresh_bus.h"
#include "state/page_back_guard.h"
#include "test_main.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
QStringList optionProse(const QVariantList& options)
{
    QStringList out;
    for (const auto& o : options)
        out << o.toMap().value(QStringLiteral("prose")).toString();
    return out;
}
}  // namespace

class DecisionNotePagesTest : public QObject {
    Q_OBJECT
    SignedInService s;
    UserQuestions::Asker previous;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        previous = UserQuestions::install([](UserQuestion) -> QCoro::Task<bool> { co_return true; });
    }
    void init() { s.signInAfresh(); }
    void cleanupTestCase()
    {
        UserQuestions::install(previous);
        s.stop();
    }

    // A refused save shows the options the service last confirmed; a second change while one
    // saves is not started.
    void detailOptionSavesOneAtATime()
    {
        DecisionDetailViewModel vm;
        vm.setDecisionId(QStringLiteral("dec-m-g3"));  // three options
        QTRY_VERIFY(vm.found());
        const QStringList confirmed = optionProse(vm.options());
        QCOMPARE(confirmed.size(), 3);

        s.service->script(
            {{"method", "PUT"}, {"path", "/decisions/:id"}, {"status", 500}, {"body", {{"status", "error"}}}, {"delayMs", 300}});
        vm.moveOption(1, 0);
        QCOMPARE(optionProse(vm.options()), (QStringList{confirmed[1], confirmed[0], confirmed[2]}));  // shown at once
        QVERIFY(vm.busy());
        vm.removeOption(0);  // while the first runs: not started
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(optionProse(vm.options()), confirmed);
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("Couldn't save / Please try again.")));
        // One failure, one toast: the shared client says nothing of its own.
        QCOMPARE(SignedInService::toastTitles().size(), 1);
        QCOMPARE(s.service->requestLines("/decisions/dec-m-g3").count(QStringLiteral("PUT /decisions/dec-m-g3")), 1);

        vm.removeOption(1);
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(optionProse(vm.options()), (QStringList{confirmed[0], confirmed[2]}));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("Saved")));
    }

    void detailStatusAndDelete()
    {
        DecisionDetailViewModel vm;
        vm.setDecisionId(QStringLiteral("dec-m-g1"));
        QTRY_VERIFY(vm.found());
        QCOMPARE(vm.statusAction(), QStringLiteral("Pause"));
        vm.toggleStatus();
        QTRY_COMPARE(vm.status(), QStringLiteral("PAUSED"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("Decision paused")));
        QSignalSpy goTo(&vm, &DecisionDetailViewModel::goTo);
        QTRY_VERIFY(!vm.busy());
        vm.deleteDecision();
        QTRY_COMPARE(goTo.size(), 1);
        QCOMPARE(goTo.first().first().toString(), QStringLiteral("/decisions"));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("Decision deleted")));
    }

    // The edit page of a decision the service does not have shows "not found" and never saves a form.
    void editOfAMissingDecisionSavesNothing()
    {
        DecisionEditViewModel vm;
        vm.setDecisionId(QStringLiteral("nope"));
        QTRY_VERIFY(!vm.loading());
        QVERIFY(!vm.found());
        QVERIFY(vm.empty());
        vm.setDescriptionText(QStringLiteral("x"));
        vm.setConditionText(QStringLiteral("x"));
        vm.setActionText(QStringLiteral("x"));
        vm.save();
        QVERIFY(apptest::waitUntilQuiet());
        QVERIFY(s.service->requestLines("/decisions").filter(QStringLiteral("PUT")).isEmpty());
    }

    void editSendsTrimmedFieldsAndKeepsCompleted()
    {
        DecisionEditViewModel vm;
        vm.setDecisionId(QStringLiteral("dec-m-g3"));  // COMPLETED, "urgent"
        QTRY_VERIFY(vm.found());
        QCOMPARE(vm.status(), QStringLiteral("COMPLETED"));
        QVERIFY(!vm.hasUnsavedChanges());
        const QString condition = vm.conditionText();
        // Blanks at the ends are no edit (the service keeps the text trimmed); a word is one.
        vm.setConditionText(QStringLiteral("  ") + condition + QStringLiteral("  "));
        QVERIFY(!vm.hasUnsavedChanges());
        vm.setConditionText(condition + QStringLiteral(" now  "));
        QVERIFY(vm.hasUnsavedChanges());
        QSignalSpy goTo(&vm, &DecisionEditViewModel::goTo);
        vm.save();
        QTRY_COMPARE(goTo.size(), 1);
        QCOMPARE(goTo.first().first().toString(), QStringLiteral("/decisions/dec-m-g3"));
        const auto body = s.service->journal().back()["body"];
        QCOMPARE(QByteArray::fromStdString(body.dump()).left(14), QByteArray("{\"condition\":\""));
        QCOMPARE(body["status"], "COMPLETED");
        QCOMPARE(body["priority"], "CRITICAL");
        QVERIFY(!QString::fromStdString(body["condition"].get<std::string>()).endsWith(QLatin1Char(' ')));
    }

    // The list shows a decision changed on another page as it is now: a condition edited there
    // is read again into its row, a decision paused there leaves the "Active" list, one deleted
    // there goes when the list reads itself again.
    void listFollowsDecisionsChangedElsewhere()
    {
        DecisionsPageViewModel list;
        list.start();
        list.setFilter(QStringLiteral("ACTIVE"));
        QTRY_VERIFY(!list.loading() && list.list()->rows()->count() >= 3);
        RecordListModel* rows = list.list()->rows();
        const QString edited = rows->idAt(0), paused = rows->idAt(1), deleted = rows->idAt(2);

        DecisionEditViewModel edit;
        edit.setDecisionId(edited);
        QTRY_VERIFY(edit.found());
        edit.setConditionText(QStringLiteral("If a donor writes twice in one week"));
        edit.save();
        QTRY_COMPARE(rows->record(edited).toMap().value(QStringLiteral("condition")).toString(),
                     QStringLiteral("If a donor writes twice in one week"));

        DecisionDetailViewModel detail;
        detail.setDecisionId(paused);
        QTRY_VERIFY(detail.found());
        detail.toggleStatus();
        QTRY_VERIFY(!rows->contains(paused));

        DecisionDetailViewModel other;
        other.setDecisionId(deleted);
        QTRY_VERIFY(other.found());
        other.deleteDecision();
        QTRY_VERIFY(!rows->contains(deleted));
        QVERIFY(rows->contains(edited));
    }

    // Decisions paused on their page leave the "Active" list in place; the next pages then bring
    // every active decision after the ones shown, none skipped and none twice, in the service's
    // order. One paused, or more than a page's worth spread over both pages.
    void nextPageAfterDecisionsLeftTheFilter_data()
    {
        QTest::addColumn<QList<int>>("paused");  // rows of the loaded pages
        QTest::newRow("one on the first page") << QList<int>{3};
        QTest::newRow("one on each page, and the last row") << QList<int>{0, 24, 26};
    }
    void nextPageAfterDecisionsLeftTheFilter()
    {
        QFETCH(QList<int>, paused);
        for (int i = 0; i < 30; ++i)
            s.service->insertRecord(QStringLiteral("decisions"),
                                    {{"id", "dec-paging-" + std::to_string(i)},
                                     {"userId", "usr-mendara-owner"},
                                     {"description", "Paged rule " + std::to_string(i)},
                                     {"condition", "If the paged rule " + std::to_string(i) + " fires"},
                                     {"action", "Tell me"},
                                     {"status", "ACTIVE"},
                                     {"priority", "MEDIUM"},
                                     {"triggerCount", 0},
                                     {"actions", ordered_json::array()},
                                     {"createdAt", "2026-12-0" + std::to_string(1 + i % 9) + "T10:" + (i < 10 ? "0" : "") +
                                                       std::to_string(i) + ":00.000Z"}},
                                    QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        DecisionsPageViewModel list;
        list.start();
        list.setFilter(QStringLiteral("ACTIVE"));
        PaginatedListController* pages = list.list();
        RecordListModel* rows = pages->rows();
        QTRY_VERIFY(!list.loading() && rows->count() == DecisionsPageViewModel::pageSize);
        if (paused.last() >= rows->count()) {
            pages->loadNextPage();
            QTRY_VERIFY(!pages->isLoadingMore() && rows->count() == 2 * DecisionsPageViewModel::pageSize);
        }
        const int loadedPages = rows->count() / DecisionsPageViewModel::pageSize;
        QStringList gone;
        for (int row : paused)
            gone << rows->idAt(row);
        for (const QString& id : gone) {
            DecisionDetailViewModel detail;
            detail.setDecisionId(id);
            QTRY_VERIFY(detail.found());
            detail.toggleStatus();
            QTRY_VERIFY(!rows->contains(id));
        }
        QCOMPARE(rows->count(), loadedPages * DecisionsPageViewModel::pageSize - paused.size());

        // The user scrolls on to the end of the list.
        for (int asked = 0; !pages->hasReachedEnd() && asked < 5; ++asked) {
            const int before = rows->count();
            pages->loadNextPage();
            QTRY_VERIFY(!pages->isLoadingMore() && (rows->count() > before || pages->hasReachedEnd()));
        }
        QVERIFY(pages->hasReachedEnd());
        QStringList shown;
        for (int i = 0; i < rows->count(); ++i)
            shown << rows->idAt(i);
        const auto active = apptest::waitForOrThrow(
            DecisionRepository().getDecisions(PaginationParams(1, 200), QStringLiteral("ACTIVE")));
        QStringList expected;
        for (const auto& d : active.items)
            expected << d.id;
        QCOMPARE(shown, expected);
    }

    // Another decisions filter, or another notes search, whose page fails shows the error and none
    // of the former query's rows, which would read as the new query's own; a refresh of the same
    // query that fails keeps its rows under the notice.
    void listPageOneFails_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("anotherQuery");
        QTest::newRow("decisions, another filter") << "decisions" << true;
        QTest::newRow("decisions, refresh") << "decisions" << false;
        QTest::newRow("notes, another search") << "notes" << true;
        QTest::newRow("notes, refresh") << "notes" << false;
    }
    void listPageOneFails()
    {
        QFETCH(QString, page);
        QFETCH(bool, anotherQuery);
        const bool notesPage = page == u"notes";
        std::unique_ptr<DecisionsPageViewModel> decisions;
        std::unique_ptr<NotesPageViewModel> notes;
        AsyncViewModel* vm = nullptr;
        PaginatedListController* list = nullptr;
        if (notesPage) {
            notes = std::make_unique<NotesPageViewModel>();
            vm = notes.get();
            list = notes->list();
            notes->start();
        } else {
            decisions = std::make_unique<DecisionsPageViewModel>();
            vm = decisions.get();
            list = decisions->list();
            decisions->start();
        }
        QTRY_VERIFY(!vm->loading() && list->count() > 0);
        const int shown = list->count();
        s.service->clearJournal();
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"),
                          notesPage ? QStringLiteral("/notes") : QStringLiteral("/decisions"), 500,
                          {{"status", "error"}, {"message", "down"}});
        if (!anotherQuery)
            notesPage ? notes->refresh() : decisions->refresh();
        else if (notesPage)
            notes->searchChanged(QStringLiteral("quarterly"));
        else
            decisions->setFilter(QStringLiteral("PAUSED"));
        if (anotherQuery) {
            const QString failed = notesPage ? QStringLiteral("We couldn't load your notes")
                                             : QStringLiteral("We couldn't load your decisions");
            QTRY_COMPARE(vm->errorMessage(), failed);
            QCOMPARE(list->count(), 0);
            QCOMPARE(vm->refreshNotice(), QString());
            const QStringList asked = s.service->requestLines(notesPage ? QStringLiteral("/notes")
                                                                        : QStringLiteral("/decisions"));
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked.first().contains(notesPage ? QStringLiteral("search=quarterly") : QStringLiteral("status=PAUSED")),
                     qPrintable(asked.first()));
        } else {
            QTRY_COMPARE(vm->refreshNotice(), AsyncViewModel::refreshFailedNotice);
            QCOMPARE(list->count(), shown);
            QCOMPARE(vm->errorMessage(), QString());
        }
    }

    // The keyboard flag follows the fields' focus as they report it; hiding the keyboard, and
    // every back, clears it and asks the page to take the focus away.
    void editKeyboardFlag()
    {
        DecisionEditViewModel vm;
        vm.setDecisionId(QStringLiteral("dec-m-g1"));
        QTRY_VERIFY(vm.found());
        QSignalSpy dismissed(&vm, &DecisionEditViewModel::keyboardDismissed);
        QVERIFY(!vm.keyboardShown());
        vm.setKeyboardShown(true);
        QVERIFY(vm.keyboardShown());
        vm.dismissKeyboard();
        QVERIFY(!vm.keyboardShown());
        QCOMPARE(dismissed.size(), 1);
        vm.setKeyboardShown(true);
        QSignalSpy back(&vm, &DecisionEditViewModel::navigateBack);
        vm.back();
        QCOMPARE(back.size(), 1);
        QVERIFY(!vm.keyboardShown());
        QCOMPARE(dismissed.size(), 2);
    }

    void notesSearchWaitsForTheLastKey()
    {
        NotesPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        s.service->clearJournal();
        vm.searchChanged(QStringLiteral("a"));
        vm.searchChanged(QStringLiteral("ab"));
        QElapsedTimer pause;
        pause.start();
        QTest::qWait(200);  // typing on, inside the debounce: the debounce's length is what is tested
        vm.searchChanged(QStringLiteral("abc"));
        // A machine that stalled past the debounce between two keys paused as a user would: that
        // pause's query goes out too.
        const bool pausedPastDebounce = pause.elapsed() >= NotesPageViewModel::debounceMs;
        QTRY_COMPARE_WITH_TIMEOUT(vm.query(), QStringLiteral("abc"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
        QVERIFY(apptest::waitUntilQuiet());
        QStringList expected{QStringLiteral("GET /notes?page=1&limit=25&search=abc")};
        if (pausedPastDebounce)
            expected.prepend(QStringLiteral("GET /notes?page=1&limit=25&search=ab"));
        QCOMPARE(s.service->requestLines("/notes"), expected);
        // A blank behind the query: nothing new.
        vm.searchChanged(QStringLiteral("abc "));
        QTest::qWait(NotesPageViewModel::debounceMs + 150);  // past the debounce: its length is what is tested
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(s.service->requestLines("/notes").size(), expected.size());
    }

    // The notes the assistant's snapshot reads follow the rows: a next page adds its own notes
    // after the others, a row removed takes its note along, a reload starts over.
    void notesLoadedFollowTheRows()
    {
        for (int i = 0; i < 40; ++i)
            s.service->insertRecord(QStringLiteral("notes"),
                                    {{"id", "paged-note-" + std::to_string(i)},
                                     {"title", "Paged note " + std::to_string(i)},
                                     {"content", "Kept for the second page"},
                                     {"ownerId", "usr-mendara-owner"},
                                     {"userId", "usr-mendara-owner"},
                                     {"tags", ordered_json::array()},
                                     {"isPrivate", false}},
                                    QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        NotesPageViewModel vm;
        vm.start();
        QTRY_COMPARE(vm.list()->count(), NotesPageViewModel::pageSize);
        const auto ids = [&vm] {
            QStringList rows, notes;
            for (int i = 0; i < vm.list()->count(); ++i)
                rows << vm.list()->rows()->idAt(i);
            for (const auto& n : vm.loaded())
                notes << n.id;
            return std::pair{rows, notes};
        };
        QCOMPARE(ids().second, ids().first);
        vm.list()->loadNextPage();
        QTRY_COMPARE(vm.list()->count(), 2 * NotesPageViewModel::pageSize);
        QCOMPARE(ids().second, ids().first);
        vm.list()->rows()->remove(vm.list()->rows()->idAt(3));
        QCOMPARE(ids().second, ids().first);
        QCOMPARE(vm.loaded().size(), 2 * NotesPageViewModel::pageSize - 1);
        vm.list()->reload();
        QTRY_COMPARE(vm.list()->count(), NotesPageViewModel::pageSize);
        QCOMPARE(ids().second, ids().first);
    }

    void notesSelectionAndBulkDelete()
    {
        AppRouter::setHomeRouteProvider([](double) { return QStringLiteral("/notes"); });
        NotesPageViewModel vm;
        vm.start();
        QTRY_VERIFY(vm.list()->count() > 3);
        const QString a = vm.list()->rows()->idAt(2), b = vm.list()->rows()->idAt(0);
        vm.longPress(a);
        QCOMPARE(vm.title(), QStringLiteral("1 selected"));
        vm.open(b);  // a tap in selection mode picks
        QCOMPARE(vm.selectedIds(), (QStringList{a, b}));
        const int before = EntityRefreshBus::instance().notes();
        s.service->clearJournal();
        vm.deleteSelected();
        QTRY_VERIFY(!vm.selectionMode());
        QCOMPARE(s.service->journal().front()["body"]["noteIds"], ordered_json({a.toStdString(), b.toStdString()}));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("2 notes deleted")));
        // The bus moved, and the list loads page 1 again.
        QCOMPARE(EntityRefreshBus::instance().notes(), before + 1);
        QTRY_COMPARE(s.service->requestLines("/notes").filter(QStringLiteral("GET")).size(), 1);
        AppRouter::setHomeRouteProvider({});
    }

    // The user's back runs the shown page's guard instead of popping; a guard of another page,
    // or of an owner that is gone, holds nothing.
    void backGuardHoldsForItsPageOnly()
    {
        QPointer<AppRouter> router = AppRouter::createRouter(this);
        auto drop = qScopeGuard([&] { delete router; });
        const QString start = router->path();
        router->push(QStringLiteral("/contact?from=login"));
        QCOMPARE(router->path(), QStringLiteral("/contact"));
        int ran = 0;
        auto owner = std::make_unique<QObject>();
        QObject other;
        router->setBackGuard(&other, start, [&] { ran += 100; });
        router->setBackGuard(owner.get(), QStringLiteral("/contact"), [&] { ++ran; });
        QVERIFY(router->backGuarded());
        router->back();
        router->back();
        QCOMPARE(ran, 2);
        QCOMPARE(router->path(), QStringLiteral("/contact"));
        // The page's own way out (its handler decided to leave) is a plain pop.
        router->pop();
        QCOMPARE(router->path(), start);
        router->push(QStringLiteral("/contact?from=login"));
        owner.reset();
        QVERIFY(!router->backGuarded());
        router->back();
        QCOMPARE(router->path(), start);
        QCOMPARE(ran, 2);
    }
};

APP_TEST_CLASS(DecisionNotePagesTest)
#include "test_decision_note_pages.moc"
