// The playbook rules page's view model against the local service: every rule read however many
// pages the notes fill, the sections in their order with only "Permanent rules" open, search and
// category filtering at once, an edit that keeps the title, tags and privacy, an edit that changes
// nothing sends nothing, removal after the question, and the silent reload on the goals counter.
#include "pages/profile/playbooks_page_view_model.h"
#include "services/user_questions.h"
#include "signed_in_service.h"
#include "state/app_scope.h"
#include "state/entity_refresh_bus.h"
#include "test_main.h"

#include <QJsonDocument>
#include <QtTest/QtTest>

namespace {
// The rows as "section title (count)" and "  content".
QStringList shown(const PlaybooksPageViewModel& vm)
{
    QStringList out;
    for (const auto& r : vm.rows()->rows()) {
        const QVariantMap m = r.toMap();
        if (m.value("kind") == QLatin1String("section"))
            out << m.value("title").toString() + " (" + m.value("count").toString() + ")" +
                       (m.value("open").toBool() ? " open" : "");
        else
            out << "  " + m.value("content").toString();
    }
    return out;
}
QVariantMap ruleRow(const PlaybooksPageViewModel& vm, const QString& noteId)
{
    return vm.rows()->record(QStringLiteral("rule:") + noteId).toMap();
}
}  // namespace

class PlaybooksPageTest : public QObject {
    Q_OBJECT
    SignedInService s;
    UserQuestions::Asker previous;
    bool confirm = true;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        previous = UserQuestions::install([this](UserQuestion) -> QCoro::Task<bool> { co_return confirm; });
    }
    void init()
    {
        s.signInAfresh();
        confirm = true;
    }
    void cleanupTestCase()
    {
        UserQuestions::install(previous);
        s.stop();
    }

    void sectionsInOrderOnlyPermanentOpen()
    {
        PlaybooksPageViewModel vm;
        vm.start();
        QVERIFY(vm.showPlaceholders());
        QTRY_VERIFY(!vm.loading());
        // Both pages of notes are read, so rules past the first 200 notes are there too.
        QCOMPARE(s.service->requestLines(QStringLiteral("/notes")),
                 (QStringList{"GET /notes?page=1&limit=200", "GET /notes?page=2&limit=200"}));
        QStringList sections;
        for (const auto& line : shown(vm))
            if (!line.startsWith("  "))
                sections << line.left(line.lastIndexOf(QStringLiteral(" (")));
        QCOMPARE(sections, (QStringList{"Permanent rules", "About the business", "How I should sound",
                                        "Preferences (notifications, scheduling, etc.)", "People + relationships",
                                        "How operations should run", "Temporary rules", "Other"}));
        const QStringList lines = shown(vm);
        QCOMPARE(lines[0], QStringLiteral("Permanent rules (2) open"));
        // Newest first inside a section.
        QCOMPARE(lines[1], QStringLiteral("  Never schedule meetings before 11am."));
        QVERIFY(!lines[3].endsWith(" open"));  // "About the business" starts closed
        QVERIFY(vm.showFilters());
        QVERIFY(!vm.isEmpty());
    }

    void searchAndCategoryFilterAtOnce()
    {
        PlaybooksPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        s.service->clearJournal();
        vm.setSearch(QStringLiteral("  SLACK "));
        // No request, every shown section open.
        QCOMPARE(shown(vm),
                 (QStringList{"Preferences (notifications, scheduling, etc.) (1) open", "  I prefer email over Slack."}));
        vm.setSearch(QStringLiteral("nothing like this"));
        QVERIFY(vm.noMatch());
        QVERIFY(vm.showFilters());
        vm.setSearch(QString());
        vm.setCategory(QStringLiteral("playbook:temporary"));
        QCOMPARE(vm.categoryLabel(), QStringLiteral("Temporary rules"));
        const QStringList temporary = shown(vm);
        QCOMPARE(temporary.first(), QStringLiteral("Temporary rules (2) open"));
        QCOMPARE(ruleRow(vm, "note-m-pb8").value("validity").toString(),
                 QStringLiteral("Valid from 1 Jan 2025 until 5 Mar 2025"));
        QCOMPARE(ruleRow(vm, "note-m-pb9").value("validity").toString(), QStringLiteral("Valid until 5 Mar 2025"));
        vm.setCategory(QString());
        QCOMPARE(vm.categoryLabel(), QStringLiteral("All categories"));
        QVERIFY(s.service->requestLines(QStringLiteral("/notes")).isEmpty());

        // The rows' own texts.
        vm.setSearch(QStringLiteral("e"));
        QCOMPARE(ruleRow(vm, "note-m-pb12").value("content").toString(), QStringLiteral("(no content)"));
        QCOMPARE(ruleRow(vm, "note-m-pb6").value("subject").toString(), QStringLiteral("Subject 01234567\u2026"));
        QCOMPARE(ruleRow(vm, "note-m-pb3").value("subject").toString(), QStringLiteral("Ward 4 campaign"));
        // The business rule tagged temporary too sits under its first tag, with no validity line.
        QCOMPARE(ruleRow(vm, "note-m-pb10").value("bucket").toString(), QStringLiteral("playbook:business"));
        QCOMPARE(ruleRow(vm, "note-m-pb11").value("bucket").toString(), QStringLiteral("__playbook:other__"));
    }

    void editKeepsTitleTagsAndPrivacy()
    {
        PlaybooksPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        s.service->clearJournal();
        vm.startEditing(QStringLiteral("note-m-pb1"));
        QCOMPARE(vm.editText(), QStringLiteral("Never schedule meetings before 11am."));
        QVERIFY(ruleRow(vm, "note-m-pb1").value("editing").toBool());
        // Unchanged but for outer blanks, or blank: closes without a request.
        vm.setEditText(QStringLiteral("  Never schedule meetings before 11am.  "));
        vm.saveEdit();
        QVERIFY(vm.editingId().isEmpty());
        vm.startEditing(QStringLiteral("note-m-pb1"));
        vm.setEditText(QStringLiteral("   "));
        vm.saveEdit();
        QVERIFY(vm.editingId().isEmpty());
        QVERIFY(s.service->requestLines(QStringLiteral("/notes")).isEmpty());

        vm.startEditing(QStringLiteral("note-m-pb2"));
        vm.setEditText(QStringLiteral(" Never quote prices to new vendors. "));
        vm.saveEdit();
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(s.service->requestLines(QStringLiteral("/notes")), QStringList{"PUT /notes/note-m-pb2"});
        const auto body = s.service->journal().back()["body"];
        QCOMPARE(
            Json::dump(body),
            QByteArray(
                R"({"title":"Vendor prices","content":"Never quote prices to new vendors.","tags":["playbook:permanent","pricing"],"isPrivate":false})"));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("Rule updated.")));
        QVERIFY(vm.editingId().isEmpty());
        // Its place in the section is kept.
        QCOMPARE(shown(vm)[2], QStringLiteral("  Never quote prices to new vendors."));

        // A refused save keeps the field open with the text, and says so once.
        ToastQueue::instance().clearHistory();
        s.service->script("api", "PUT", "/notes/note-m-pb1", 500, {{"status", "error"}, {"message", "down"}});
        vm.startEditing(QStringLiteral("note-m-pb1"));
        vm.setEditText(QStringLiteral("Not before noon."));
        vm.saveEdit();
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(vm.editingId(), QStringLiteral("note-m-pb1"));
        QCOMPARE(vm.editText(), QStringLiteral("Not before noon."));
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Could not save the rule. Try again."});
    }

    void removeAfterTheQuestion()
    {
        PlaybooksPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        confirm = false;
        s.service->clearJournal();
        vm.removeRule(QStringLiteral("note-m-pb4"));
        QTRY_VERIFY(!vm.busy());
        QVERIFY(s.service->requestLines(QStringLiteral("/notes")).isEmpty());
        confirm = true;
        vm.setCategory(QStringLiteral("playbook:brand-voice"));
        vm.removeRule(QStringLiteral("note-m-pb4"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("Rule removed.")));
        QCOMPARE(s.service->requestLines(QStringLiteral("/notes")), QStringList{"DELETE /notes/note-m-pb4"});
        // Its section had only that rule: it is gone, and the category shows nothing.
        QVERIFY(vm.noMatch());
        QVERIFY(vm.rows()->rows().isEmpty());
    }

    void goalsCounterReloadsSilently()
    {
        PlaybooksPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        s.service->clearJournal();
        QSignalSpy loading(&vm, &AsyncViewModel::loadingChanged);
        EntityRefreshBus::instance().notifyGoalsChanged();
        QVERIFY(vm.loading());
        QVERIFY(!vm.showPlaceholders());
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(s.service->requestLines(QStringLiteral("/notes")).size(), 2);
        // Another counter moving is not the page's business.
        s.service->clearJournal();
        EntityRefreshBus::instance().notifySubjectsChanged();
        QVERIFY(!vm.loading());
        QVERIFY(s.service->requestLines(QStringLiteral("/notes")).isEmpty());
    }

    // A reload that no longer holds the rule being edited (removed on another device) closes the
    // edit and says the rule was removed, and whether typed text went with it.
    void aRuleRemovedElsewhereWhileEditedIsTold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("typed text") << "Not before noon."
                                    << PlaybooksPageViewModel::editedRuleGoneTitle + " / " +
                                           PlaybooksPageViewModel::editedRuleGoneText;
        QTest::newRow("field emptied") << "  " << PlaybooksPageViewModel::editedRuleGoneTitle;
    }
    void aRuleRemovedElsewhereWhileEditedIsTold()
    {
        QFETCH(QString, typed);
        QFETCH(QString, toast);
        PlaybooksPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        vm.startEditing(QStringLiteral("note-m-pb1"));
        vm.setEditText(typed);
        NoteRepository elsewhere;
        QVERIFY(apptest::waitForOrThrow(elsewhere.deleteNote(QStringLiteral("note-m-pb1"))));
        ToastQueue::instance().clearHistory();
        EntityRefreshBus::instance().notifyGoalsChanged();
        QTRY_VERIFY(!vm.loading());
        QVERIFY(vm.editingId().isEmpty());
        QVERIFY(!vm.hasUnsavedChanges());
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
    }

    void failedLoadShowsItsText()
    {
        s.service->script("api", "GET", "/notes", 500, {{"status", "error"}, {"message", "down"}});
        PlaybooksPageViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QStringLiteral("Failed to load. Pull to retry."));
        QVERIFY(!vm.showFilters());
        QVERIFY(SignedInService::toastTitles().isEmpty());  // the error card says it; no toast too
    }

    void teachFocusesTheComposer()
    {
        PlaybooksPageViewModel vm;
        auto* composer = AppScope::instance().composer();
        if (!composer)
            QSKIP("no composer session in this scope");
        const int before = composer->focusRequests();
        vm.teachRule();
        QCOMPARE(composer->focusRequests(), before + 1);
        QCOMPARE(composer->draft(), QStringLiteral("I have a rule: "));
    }
};

APP_TEST_CLASS(PlaybooksPageTest)
#include "test_playbooks_page.moc"
