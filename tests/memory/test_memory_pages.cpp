// The memory and documents pages' view models against the local service: one search after the
// pause, the sections in their order, the error text; the rule editor's save and forget (with the
// question, the notes counter, the failure texts); the documents page's whole library, filters
// without requests, formats in the order picked, a failed read shown as an error, and openings
// in the panel that end there even when the page is gone.
#include "held_answer.h"
#include "queued_work.h"
#include "pages/documents/documents_page_view_model.h"
#include "pages/memory/memory_page_view_model.h"
#include "pages/memory/rule_editor_model.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "signed_in_service.h"
#include "state/entity_refresh_bus.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QtTest/QtTest>
#include <chrono>

namespace {
QStringList pageRequests(LocalServiceFixture& service, const QString& prefix)
{
    QStringList out;
    for (const auto& e : service.journal()) {
        const QString path = QString::fromStdString(e["path"].get<std::string>());
        if (path.startsWith(prefix))
            out << QString::fromStdString(e["method"].get<std::string>()) + QLatin1Char(' ') +
                       QUrl::fromPercentEncoding(QByteArray::fromStdString(e["target"].get<std::string>()));
    }
    return out;
}
QStringList sectionTitles(const MemoryPageViewModel& vm)
{
    QStringList out;
    for (const auto& s : vm.sections())
        out << s.toMap().value("title").toString();
    return out;
}
// A library whose answer for a held format choice comes when the case releases it; `delivered`
// counts the answers handed back.
class SlowLibrary : public DocumentRepository {
public:
    QMap<QString, int> delayMs;
    QSet<QString> heldChoices;
    apptest::HeldAnswer held;
    int delivered = 0;
    QCoro::Task<PaginatedResponse<Document>> getAvailableDocuments(QStringList formats, PaginationParams params) override
    {
        const QString key = formats.join(QLatin1Char(','));
        if (heldChoices.contains(key))
            co_await held;
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs.value(key)));
        Document d;
        d.id = key.isEmpty() ? QStringLiteral("all") : key;
        d.fileName = d.id + QStringLiteral(".md");
        d.createdAt = QDateTime::currentDateTimeUtc();
        PaginationMeta meta;
        meta.page = params.page;
        meta.limit = params.limit;
        ++delivered;
        co_return PaginatedResponse<Document>({d}, meta);
    }
};

QStringList shownNames(const DocumentsPageViewModel& vm)
{
    QStringList out;
    for (const auto& r : vm.documents()->rows())
        out << r.toMap().value("fileName").toString();
    return out;
}
}  // namespace

class MemoryPagesTest : public QObject {
    Q_OBJECT
    SignedInService s;
    UserQuestions::Asker previous;
    QList<UserQuestion> asked;
    bool answer = true;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        previous = UserQuestions::install([this](UserQuestion q) -> QCoro::Task<bool> {
            asked << q;
            co_return answer;
        });
    }
    void init()
    {
        s.signInAfresh();
        asked.clear();
        answer = true;
    }
    void cleanupTestCase()
    {
        UserQuestions::install(previous);
        s.stop();
    }

    void memorySearchDebounced()
    {
        MemoryPageViewModel vm;
        vm.start();
        QTRY_VERIFY_WITH_TIMEOUT(vm.hasInventory() && !vm.loading(), 10000);
        QCOMPARE(sectionTitles(vm), (QStringList{"Caught from chat", "Rules I keep", "Topic briefs", "Daily briefs"}));
        const auto firstRows = vm.sections().first().toMap().value("rows").toList();
        QVERIFY(!firstRows.isEmpty());
        s.service->clearJournal();
        for (const QString& t : {QStringLiteral("whatsap"), QStringLiteral("whatsapp"), QStringLiteral(" WhatsApp ")})
            vm.searchChanged(t);
        QTRY_COMPARE_WITH_TIMEOUT(pageRequests(*s.service, "/notes/memory").size(), 1, 5000);
        QCOMPARE(pageRequests(*s.service, "/notes/memory"), QStringList{"GET /notes/memory?search=WhatsApp"});
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 5000);
        QCOMPARE(sectionTitles(vm), QStringList{"Caught from chat"});
        // Nothing found: the empty state, no section at all.
        vm.searchChanged(QStringLiteral("zzzz-nothing"));
        QTRY_VERIFY_WITH_TIMEOUT(vm.empty() && !vm.loading(), 5000);
        QCOMPARE(sectionTitles(vm), QStringList{});
        s.service->clearJournal();
        vm.searchChanged(QString());
        QTRY_COMPARE_WITH_TIMEOUT(pageRequests(*s.service, "/notes/memory"), QStringList{"GET /notes/memory"}, 5000);
    }

    // Rows collapse their white space; only sections with items show, in the page's order.
    void memorySectionsOf()
    {
        MemoryInventory inv;
        inv.dailyBriefs.items << MemoryNote{"b1", "Brief", "Line one\n\n  line   two\tthree"};
        auto sections = MemoryPageRows::sectionsOf(inv);
        QCOMPARE(sections.size(), 1);
        const auto daily = sections[0].toMap();
        QCOMPARE(daily.value("title").toString(), QStringLiteral("Daily briefs"));
        QCOMPARE(daily.value("kind").toString(), QStringLiteral("brief"));
        const auto row = daily.value("rows").toList().first().toMap();
        QCOMPARE(row.value("preview").toString(), QStringLiteral("Line one line two three"));
        QCOMPARE(row.value("content").toString(), QStringLiteral("Line one\n\n  line   two\tthree"));
        inv.playbook.items << MemoryNote{"n1", "Rule", ""};
        inv.pendingReview.items << MemoryNote{"pa", "Capture", "x"};
        sections = MemoryPageRows::sectionsOf(inv);
        QStringList kinds;
        for (const auto& s : sections)
            kinds << s.toMap().value("kind").toString();
        QCOMPARE(kinds, (QStringList{"pendingReview", "playbook", "brief"}));
    }

    // A failed read shows the page's own text, after a good one too; retrying brings it back.
    void memoryLoadFailure()
    {
        MemoryPageViewModel vm;
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/notes/memory"), 500,
                          {{"status", "error"}, {"message", "down"}});
        vm.start();
        QTRY_COMPARE_WITH_TIMEOUT(vm.errorMessage(), MemoryPageViewModel::loadFailure, 10000);
        QVERIFY(!vm.hasInventory());
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
        vm.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(vm.hasInventory() && vm.errorMessage().isEmpty() && !vm.loading(), 10000);
    }

    // Another search whose read fails shows the error and none of the sections shown before,
    // which would read as its matches; the same search read again that fails keeps them.
    void memorySearchFails_data()
    {
        QTest::addColumn<bool>("anotherSearch");
        QTest::newRow("another search") << true;
        QTest::newRow("refresh") << false;
    }
    void memorySearchFails()
    {
        QFETCH(bool, anotherSearch);
        MemoryPageViewModel vm;
        bool fail = false;
        vm.setFetchForTesting([&fail](std::optional<QString>) -> QCoro::Task<MemoryInventory> {
            if (fail)
                throw std::runtime_error("down");
            MemoryInventory inv;
            inv.pendingReview.items << MemoryNote{"n", "Note", ""};
            co_return inv;
        });
        vm.start();
        QTRY_VERIFY_WITH_TIMEOUT(vm.hasInventory() && !vm.loading(), 10000);
        QCOMPARE(sectionTitles(vm), QStringList{"Caught from chat"});
        fail = true;
        if (anotherSearch)
            vm.searchChanged(QStringLiteral("x"));
        vm.refresh();  // the debounce's end, or the user's refresh
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
        QCOMPARE(vm.errorMessage(), anotherSearch ? MemoryPageViewModel::loadFailure : QString());
        QCOMPARE(sectionTitles(vm), anotherSearch ? QStringList{} : QStringList{"Caught from chat"});
        QCOMPARE(vm.hasInventory(), !anotherSearch);
        QCOMPARE(vm.refreshNotice(), anotherSearch ? QString() : AsyncViewModel::refreshFailedNotice);
    }

    // Loads overlap: the newest one wins, an older answer arriving after it is dropped.
    void memoryNewestLoadWins()
    {
        MemoryPageViewModel vm;
        bool lateDelivered = false;
        apptest::HeldAnswer first;
        vm.setFetchForTesting([&lateDelivered, &first](std::optional<QString> search) -> QCoro::Task<MemoryInventory> {
            MemoryInventory inv;
            if (!search) {
                co_await first;
                inv.playbook.items << MemoryNote{"old", "Old", ""};
                lateDelivered = true;
            } else {
                inv.pendingReview.items << MemoryNote{"new", "New", ""};
            }
            co_return inv;
        });
        vm.start();
        QTRY_COMPARE_WITH_TIMEOUT(first.asked(), 1, 10000);
        vm.searchChanged(QStringLiteral("x"));
        vm.refresh();
        QTRY_COMPARE_WITH_TIMEOUT(sectionTitles(vm), QStringList{"Caught from chat"}, 10000);
        first.release();  // the older answer arrives after the newer one
        QVERIFY(lateDelivered);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(sectionTitles(vm), QStringList{"Caught from chat"});
        QVERIFY(!vm.loading());
    }

    void documentsNewestLoadWins()
    {
        auto library = std::make_shared<SlowLibrary>();
        library->heldChoices = {QStringLiteral("images")};
        DocumentsPageViewModel vm;
        vm.setRepositoryForTesting(library);
        vm.start();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.documents()->count() == 1, 5000);
        vm.toggleFormat(QStringLiteral("images"));
        QTRY_COMPARE_WITH_TIMEOUT(library->held.asked(), 1, 10000);
        vm.toggleFormat(QStringLiteral("videos"));
        QTRY_COMPARE_WITH_TIMEOUT(library->delivered, 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(vm), QStringList{"images,videos.md"}, 10000);
        library->held.release();  // the older choice's answer arrives last
        QTRY_COMPARE_WITH_TIMEOUT(library->delivered, 3, 10000);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(shownNames(vm), QStringList{"images,videos.md"});
        QVERIFY(!vm.loading());
    }

    void ruleSaved()
    {
        RuleEditorModel editor;
        editor.setProperty("noteId", QStringLiteral("note-m-g5"));
        QSignalSpy done(&editor, &RuleEditorModel::done);
        const int notesBefore = EntityRefreshBus::instance().notes();
        editor.save(QStringLiteral("  "), QStringLiteral("  Reply within a day \n"));
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        QCOMPARE(pageRequests(*s.service, "/notes/"), QStringList{"PUT /notes/note-m-g5"});
        QCOMPARE(EntityRefreshBus::instance().notes(), notesBefore + 1);
        QVERIFY(editor.errorMessage().isEmpty());

        // A failure keeps the sheet open with its line; the counter stays.
        s.service->script(QStringLiteral("api"), QStringLiteral("PUT"), QStringLiteral("/notes/:id"), 500, {{"status", "error"}});
        editor.save(QStringLiteral("T"), QStringLiteral("C"));
        QTRY_COMPARE_WITH_TIMEOUT(editor.errorMessage(), RuleEditorModel::saveFailure, 10000);
        QCOMPARE(done.size(), 1);
        QCOMPARE(EntityRefreshBus::instance().notes(), notesBefore + 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
        QVERIFY(!editor.busy());
    }

    void ruleForgotten()
    {
        RuleEditorModel editor;
        editor.setProperty("noteId", QStringLiteral("note-m-g5"));
        QSignalSpy done(&editor, &RuleEditorModel::done);
        // Cancelled: nothing sent, the sheet stays.
        answer = false;
        editor.forget();
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
        QCOMPARE(asked[0].title, QStringLiteral("Forget this rule?"));
        QCOMPARE(asked[0].confirmLabel, QStringLiteral("Forget it"));
        QCOMPARE(asked[0].body, QStringLiteral("I'll stop following it. You can add it again later if you change your mind."));
        QCOMPARE(pageRequests(*s.service, "/notes/"), QStringList{});
        QCOMPARE(done.size(), 0);

        // A failure says so; confirmed again it goes.
        answer = true;
        s.service->script(QStringLiteral("api"), QStringLiteral("DELETE"), QStringLiteral("/notes/:id"), 500,
                          {{"status", "error"}});
        editor.forget();
        QTRY_COMPARE_WITH_TIMEOUT(editor.errorMessage(), RuleEditorModel::forgetFailure, 10000);
        const int notesBefore = EntityRefreshBus::instance().notes();
        editor.forget();
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        QCOMPARE(EntityRefreshBus::instance().notes(), notesBefore + 1);
        QCOMPARE(pageRequests(*s.service, "/notes/").last(), QStringLiteral("DELETE /notes/note-m-g5"));
    }

    // The whole library is read, so a document far past the first page is found; search and the
    // status apply without a request; the recent page keeps the last seven days.
    void documentsFilters()
    {
        DocumentsPageViewModel vm;
        vm.start();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.documents()->count() == 130, 10000);
        QCOMPARE(vm.title(), QStringLiteral("Documents"));
        s.service->clearJournal();
        // The oldest of the generated documents: well past the first 20 and the first 100.
        vm.setSearchText(QStringLiteral("Town Hall photo, Westgate"));
        QCOMPARE(shownNames(vm), QStringList{"Town hall photo, Westgate bridge.jpg"});
        QVERIFY(vm.searching());
        vm.setSearchText(QStringLiteral("finance"));
        QCOMPARE(shownNames(vm), QStringList{"Budget 2026.xlsx"});
        vm.setSearchText(QStringLiteral("nothing like it"));
        QVERIFY(vm.empty());
        QCOMPARE(vm.emptyTitle(), QStringLiteral("No documents found"));
        vm.setSearchText(QString());
        vm.chooseStatus(QStringLiteral("failed"));
        QCOMPARE(vm.statusLabel(), QStringLiteral("Failed"));
        QVERIFY(vm.documents()->count() > 0);
        for (const auto& r : vm.documents()->rows())
            QCOMPARE(r.toMap().value("status").toString(), QStringLiteral("FAILED"));
        QCOMPARE(pageRequests(*s.service, "/documents"), QStringList{});

        vm.chooseStatus(QString());
        vm.setRecentOnly(true);
        QCOMPARE(vm.title(), QStringLiteral("New Documents"));
        const int recent = vm.documents()->count();
        QVERIFY(recent > 0 && recent < 130);
        for (const auto& d : vm.loaded())
            if (d.createdAt < AppClock::now().addSecs(-DocumentsFilter::recentSeconds))
                QVERIFY(!shownNames(vm).contains(d.fileName));
    }

    // Formats in the order picked, one read each; the menu marks what is chosen.
    void documentsFormats()
    {
        DocumentsPageViewModel vm;
        vm.start();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.documents()->count() > 0, 10000);
        s.service->clearJournal();
        vm.toggleFormat(QStringLiteral("images"));
        QCOMPARE(vm.formatLabel(), QStringLiteral("Images"));
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
        vm.toggleFormat(QStringLiteral("videos"));
        QCOMPARE(vm.formatLabel(), QStringLiteral("2 formats"));
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
        QCOMPARE(pageRequests(*s.service, "/documents/available"),
                 (QStringList{"GET /documents/available?page=1&limit=100&formats=images",
                              "GET /documents/available?page=1&limit=100&formats=images,videos"}));
        const auto menu = vm.formatMenu();
        QCOMPARE(menu[0].toMap().value("selected").toBool(), true);
        QCOMPARE(menu[1].toMap().value("selected").toBool(), true);
        QCOMPARE(menu[2].toMap().value("selected").toBool(), false);
        vm.toggleFormat(QStringLiteral("images"));
        QCOMPARE(vm.formats(), QStringList{"videos"});
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
        for (const auto& r : vm.documents()->rows())
            QVERIFY(r.toMap().value("fileName").toString().endsWith(".mp4") ||
                    r.toMap().value("fileName").toString().endsWith(".mov"));

        // No spreadsheet is queued: filters that match nothing are no empty library.
        vm.toggleFormat(QStringLiteral("videos"));
        vm.toggleFormat(QStringLiteral("data"));
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.documents()->count() > 0, 10000);
        vm.chooseStatus(QStringLiteral("queued"));
        QVERIFY(vm.empty());
        QCOMPARE(vm.emptyTitle(), QStringLiteral("No documents found"));
        QCOMPARE(vm.emptyText(), QStringLiteral("Try adjusting your search terms or filters"));
    }

    // A failed read is an error with its retry, not an empty library; one failure, no toast.
    void documentsLoadFailure()
    {
        DocumentsPageViewModel vm;
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/documents/available"), 500,
                          {{"status", "error"}, {"message", "down"}});
        vm.start();
        QTRY_COMPARE_WITH_TIMEOUT(vm.errorMessage(), DocumentsPageViewModel::loadFailure, 10000);
        QVERIFY(!vm.empty());
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
        vm.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.errorMessage().isEmpty() && vm.documents()->count() == 130, 10000);
    }

    // A format the panel does not know: only a toast. A document without its address: the
    // panel says it is still processing, or why its processing failed. The page gone before the answer: the panel still ends
    // its loading state.
    void documentsOpen()
    {
        ArtifactPanelController panel;
        auto vm = std::make_unique<DocumentsPageViewModel>();
        vm->setPanel(&panel);
        vm->start();
        QTRY_VERIFY_WITH_TIMEOUT(!vm->loading() && vm->documents()->count() > 0, 10000);
        QString unknownId, unknownName;
        for (const auto& d : vm->loaded())
            if (!DocumentsFilter::formatFor(d) && unknownId.isEmpty()) {
                unknownId = d.id;
                unknownName = d.fileName;
            }
        if (unknownId.isEmpty()) {
            // Every seeded format is known to the panel: a library record of an unknown one.
            s.service->insertRecord(QStringLiteral("documents"),
                                    {{"id", "doc-odd"},
                                     {"fileName", "archive.zip"},
                                     {"format", "documents"},
                                     {"createdAt", "2026-12-18T00:00:00Z"},
                                     {"status", "READY"}},
                                    QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
            vm->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(!vm->loading() && vm->documents()->count() == 131, 10000);
            unknownId = QStringLiteral("doc-odd");
            unknownName = QStringLiteral("archive.zip");
        }
        s.service->clearJournal();
        vm->open(unknownId);
        QTRY_VERIFY(SignedInService::toastTitles().contains("Document: " + unknownName));
        QVERIFY(!panel.isLoading());
        QCOMPARE(pageRequests(*s.service, "/documents/"), QStringList{});

        vm->open(QStringLiteral("doc-m-g4"));
        QVERIFY(panel.isLoading());
        QTRY_COMPARE_WITH_TIMEOUT(panel.errorText(), DocumentsPageViewModel::stillProcessing, 10000);
        QVERIFY(!panel.isLoading());
        // One whose processing failed will never be ready: the panel gives the service's reason.
        vm->open(QStringLiteral("doc-m-g7"));
        QVERIFY(panel.isLoading());
        QTRY_COMPARE_WITH_TIMEOUT(panel.errorText(), QStringLiteral("The file could not be read: it looks damaged."), 10000);
        QVERIFY(!panel.isLoading());

        s.service->script(
            {{{"role", "api"}, {"method", "GET"}, {"path", "/documents/:id"}, {"passThrough", true}, {"delayMs", 300}}});
        vm->open(QStringLiteral("doc-m-g5"));
        QVERIFY(panel.isLoading());
        vm.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading() && panel.errorText() == DocumentsPageViewModel::stillProcessing, 10000);
    }
};

APP_TEST_CLASS(MemoryPagesTest)
#include "test_memory_pages.moc"
