/*
 * Drives the state behind question cards, dialogs and intro cards without any view, by calling the
 * setters, taps and finish calls a view would make and reading back the result. The question tests
 * each build their own QuestionAnswerState, so they do not depend on each other. The dialog tests
 * share the one DialogService: those that need an open dialog attach a host, answer or close the
 * request, await the task and detach again. That last step matters because another test expects
 * the service to have no host. The intro card test goes through the stored preferences, which two
 * separate card objects both read.
 */
#include "test_env.h"
#include "test_main.h"
#include "state/modal_presence.h"
#include "theme/dialog_service.h"
#include "theme/logic/intro_card_state.h"
#include "theme/question_card/question_card_models.h"
#include "theme/unsaved_edits.h"
#include "wait_for.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>

class TestQuestionAndDialogs : public QObject {
    Q_OBJECT
    TestEnv env;

    // Builds options whose label is the value in upper case, so "a" gives value "a" and label "A".
    // The text is read as Latin-1, so keep the values to that range.
    static QVariantList options(std::initializer_list<const char*> values)
    {
        QVariantList out;
        for (const char* v : values)
            out << QVariantMap{{"value", QString::fromLatin1(v)}, {"label", QString::fromLatin1(v).toUpper()}};
        return out;
    }

private slots:
    void kindsAndOptionsFromTheWire()
    {
        // The kind is an optional: an unknown or empty name gives no kind at all, not a default
        // one.
        QCOMPARE(questionCardKindFromWire("multiSelect"), std::optional(QuestionCardKind::multiSelect));
        QVERIFY(!questionCardKindFromWire("checkbox"));
        QVERIFY(!questionCardKindFromWire(""));
        // Of the five entries only the first and the last are kept: the second has no label, the
        // third no value, and the fourth has a number as its value. A missing description does not
        // drop an entry, as "e" shows.
        const auto json = nlohmann::ordered_json::parse(
            R"([{"value":"a","label":"A","description":"d"},{"value":"b"},{"label":"C"},{"value":1,"label":"x"},{"value":"e","label":"E"}])");
        const auto list = questionCardOptionsFromJson(json);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).value, QStringLiteral("a"));
        QCOMPARE(list.at(0).label, QStringLiteral("A"));
        QCOMPARE(list.at(1).value, QStringLiteral("e"));
    }

    void multiSelectHintsAndOrder()
    {
        QuestionAnswerState s;
        s.setKind("multiSelect");
        s.setOptions(options({"a", "b", "c"}));
        QCOMPARE(s.hintLine(), QStringLiteral("Pick at least one to continue."));
        QVERIFY(!s.canSubmit());
        s.tap("b");
        QVERIFY(s.hintLine().isEmpty());
        QVERIFY(s.canSubmit());
        // The picks go from [b] to [b, a], then [a] as b is unpicked, then [a, b].
        s.tap("a");
        s.tap("b");
        s.tap("b");  // unpicked and picked again: moves to the end
        QCOMPARE(s.response().selectedValues, (QStringList{"a", "b"}));
        // The minimum blocks and the maximum only advises: two picks against a minimum of 3 stop
        // the submit, while the same two against a maximum of 1 change the hint and still go
        // through.
        s.setMinSelections(3);
        QCOMPARE(s.hintLine(), QStringLiteral("Pick at least 3 to continue."));
        QVERIFY(!s.canSubmit());
        s.setMinSelections(0);
        s.setMaxSelections(1);
        QCOMPARE(s.hintLine(), QStringLiteral("Picked 2. The AI suggested up to 1 — you can still continue."));
        QVERIFY(s.canSubmit());
        QVERIFY(!s.response().freeText);
    }

    void freeTextAnswers()
    {
        QuestionAnswerState s;
        s.setKind("multiSelect");
        s.setAllowFreeText(true);
        s.setText("   ");
        QVERIFY(!s.canSubmit());
        QVERIFY(!s.response().freeText);  // blank is absent, never empty
        // Typed text is an answer by itself, with no option picked, and is handed on without the
        // blanks around it.
        s.setText("  my own  ");
        QVERIFY(s.canSubmit());
        QCOMPARE(*s.response().freeText, QStringLiteral("my own"));
        QVERIFY(s.response().selectedValues.isEmpty());
        QVERIFY(!s.responseMap().contains("confirmed"));

        QuestionAnswerState prose;
        prose.setKind("prose");
        prose.setText("\n \t");
        QVERIFY(!prose.canSubmit());
        prose.setText(" words ");
        QCOMPARE(prose.responseMap().value("freeText").toString(), QStringLiteral("words"));
    }

    void radioInitialValue()
    {
        QuestionAnswerState s;
        s.setKind("radio");
        s.setOptions(options({"a", "b"}));
        // A value that is not among the options selects nothing, so the card still waits for an
        // answer.
        s.setInitialValue("zzz");
        QVERIFY(s.selected().isEmpty());
        QVERIFY(!s.canSubmit());
        QuestionAnswerState t;
        t.setKind("radio");
        // Here the initial value is set before the options exist. It has to be remembered until
        // they arrive, so both orders of the setters work.
        t.setInitialValue("b");
        t.setOptions(options({"a", "b"}));
        QCOMPARE(t.selected(), QStringList{"b"});
        t.tap("a");
        t.tap("a");  // tapping the selected pill keeps it
        QCOMPARE(t.response().selectedValues, QStringList{"a"});
    }

    // An answer taken up again on a card made anew: only the question's own options come back,
    // once each, a single choice keeps the first, and what was chosen stands over the option the
    // question pre-picks.
    void restoredAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("several, in the order kept") << "multiSelect"
                                                    << "" << QStringList{"b", "a"} << QStringList{"b", "a"};
        QTest::newRow("several, unknown and twice dropped") << "multiSelect"
                                                            << "" << QStringList{"z", "a", "a"} << QStringList{"a"};
        QTest::newRow("one keeps the first") << "radio"
                                             << "" << QStringList{"b", "a"} << QStringList{"b"};
        QTest::newRow("one over the pre-picked") << "radio"
                                                 << "a" << QStringList{"b"} << QStringList{"b"};
        QTest::newRow("none over the pre-picked") << "radio"
                                                  << "a" << QStringList{} << QStringList{};
    }
    void restoredAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, initial);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, selected);
        QuestionAnswerState s;
        s.setKind(kind);
        // In the last row no option is selected, so the text "mine" alone makes the answer ready
        // to submit; without free text allowed that row could not pass the final check.
        s.setAllowFreeText(true);
        s.setInitialValue(initial);
        s.setOptions(options({"a", "b"}));
        // Restoring comes after the initial value and the options, so in the pre-picked rows it
        // has to replace "a", even with an empty list.
        s.restore(kept, "mine");
        QCOMPARE(s.selected(), selected);
        QCOMPARE(s.text(), QStringLiteral("mine"));
        QVERIFY(s.canSubmit());
    }

    void confirmation()
    {
        QuestionAnswerState s;
        s.setKind("confirmation");
        const QVariantMap yes = s.confirmationMap(true);
        QCOMPARE(yes.value("confirmed").toBool(), true);
        QVERIFY(yes.value("selectedValues").toStringList().isEmpty());
        QVERIFY(!yes.contains("freeText"));
        QCOMPARE(s.confirmationMap(false).value("confirmed").toBool(), false);
    }

    void confirmResumesWithTheChoice()
    {
        auto& service = DialogService::instance();
        service.attachHost();
        // A QCoro task runs at once up to its first wait, so the request is already open when
        // confirm() returns and can be checked without an event loop.
        auto task = service.confirm("Delete?", "Delete");
        QCOMPARE(service.openRequests().size(), 1);
        DialogRequest* r = service.openRequests().first();
        QCOMPARE(r->kind(), QStringLiteral("confirm"));
        QCOMPARE(r->cancelLabel(), QStringLiteral("Cancel"));
        r->finish(true);
        r->finish(false);  // once only
        QCOMPARE(apptest::waitForOrThrow(task), std::optional<bool>(true));
        QCOMPARE(service.rowCount(), 0);

        auto task2 = service.confirm("Again?", "Yes", "body");
        // Closing without a choice gives an empty optional, which differs from the false of a
        // refused question; callers have to tell the three results apart.
        service.closeAll();  // a page change
        QCOMPARE(apptest::waitForOrThrow(task2), std::optional<bool>());

        auto task3 = service.unsavedChanges("Save your changes?");
        QCOMPARE(service.openRequests().first()->title(), QStringLiteral("Unsaved Changes"));
        // The view answers with a plain string, and the task turns it into the enum value.
        service.openRequests().first()->finish(QStringLiteral("discard"));
        QCOMPARE(apptest::waitForOrThrow(task3), std::optional(UnsavedChangesChoice::discard));
        service.detachHost();
    }

    // An editor's back control asks once: Discard lets go at once, Save saves only after the
    // asking action has ended (from the event loop), Cancel or a dialog closed another way keep
    // the page as it is.
    void backQuestionDoesWhatTheAnswerSays_data()
    {
        QTest::addColumn<QString>("answer");  // "": the dialog closed with no choice
        QTest::addColumn<bool>("discarded");
        QTest::addColumn<bool>("saved");
        QTest::newRow("discard") << "discard" << true << false;
        QTest::newRow("save") << "save" << false << true;
        QTest::newRow("cancel") << "cancel" << false << false;
        QTest::newRow("closed") << "" << false << false;
    }
    void backQuestionDoesWhatTheAnswerSays()
    {
        QFETCH(QString, answer);
        QFETCH(bool, discarded);
        QFETCH(bool, saved);
        auto& service = DialogService::instance();
        service.attachHost();
        QObject editor;
        bool wentAway = false;
        int saves = 0;
        // The question comes in two halves: call() opens the dialog and waits for the answer,
        // then() acts on it and so must run after call() has finished.
        const BackQuestion question = askOnBack(
            &editor, QStringLiteral("Save your note?"), [&] { wentAway = true; }, [&] { ++saves; });
        auto asking = question.call();
        QCOMPARE(service.openRequests().size(), 1);
        QCOMPARE(service.openRequests().first()->kind(), QStringLiteral("unsaved"));
        if (answer.isEmpty())
            service.closeAll();
        else
            service.openRequests().first()->finish(answer);
        apptest::waitForOrThrow(asking);
        question.then();
        QCOMPARE(wentAway, discarded);
        QCOMPARE(saves, 0);  // never inside the action that asked
        // Only events posted to the editor itself are delivered here, so the count rises only if
        // the save was queued on that object.
        QCoreApplication::sendPostedEvents(&editor);
        QCOMPARE(saves, saved ? 1 : 0);
        service.detachHost();
    }

    void withoutHostDialogsCloseAtOnce()
    {
        // With no host there is nobody to answer, so both tasks must end by themselves with an
        // empty result; waiting for a choice would never finish.
        QCOMPARE(apptest::waitForOrThrow(showElegantConfirm("t", "ok")), std::optional<bool>());
        QCOMPARE(apptest::waitForOrThrow(showElegantUnsavedChanges("m")), std::optional<UnsavedChangesChoice>());
    }

    void loadingClosesAndPassesFailuresOn()
    {
        auto& service = DialogService::instance();
        service.attachHost();
        // An action that ends at once: the request is asked to close; the view closes it after its first frame.
        DialogRequest* seen = nullptr;
        // Connected before the call, because the dialog opens while the call runs and the signal
        // would otherwise be missed.
        auto conn = connect(&service, &DialogService::opened, this, [&seen](DialogRequest* r) { seen = r; });
        const int value = apptest::waitForOrThrow(withElegantLoading<int>("Working", []() -> QCoro::Task<int> { co_return 7; }));
        QCOMPARE(value, 7);
        QVERIFY(seen);
        QVERIFY(seen->closeRequested());
        // Plays the view's part: the request stays around with its close flag set until finish()
        // is called.
        seen->finish();
        // The lambda writes to a local variable while the connection is tied to the test object,
        // which outlives it, so the connection has to go before this function ends.
        disconnect(conn);
        service.closeAll();
        service.detachHost();
    }

    void introCardFlag()
    {
        IntroCardState a;
        QVERIFY(!a.known());
        a.setCardId("goals");
        QVERIFY(a.known());
        QVERIFY(a.visible());
        a.dismiss();
        QVERIFY(!a.visible());
        QCOMPARE(Preferences::instance().getBool("pageIntroCard.dismissed.goals"), std::optional(true));
        // The second card shares nothing with the first but its id, so finding it dismissed shows
        // that the flag was read from the preferences, under a key ending in that id.
        IntroCardState b;
        b.setCardId("goals");
        QVERIFY(b.dismissed());
        QVERIFY(!b.visible());
    }
};

APP_TEST_CLASS(TestQuestionAndDialogs)
#include "test_question_and_dialogs.moc"
