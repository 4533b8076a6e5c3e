// The memory and document services against the local service: what each call sends (query
// strings, bodies, encoded ids, no body for a capture's rejection), what the service answers
// (the inventory's sections, a document's save permission, another account's document), reading
// the whole library page by page, and a document saved back through the panel under its lease.
#include "pages/documents/documents_page_view_model.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifacts.h"
#include "services/document_service.h"
#include "services/memory_api.h"
#include "services/pending_action_api.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
// The ids come in the order of the section, so comparing the list also checks order and
// duplicates.
QStringList idsOf(const MemorySection& section)
{
    QStringList ids;
    for (const auto& n : section.items)
        ids << n.id;
    return ids;
}
}  // namespace

// One local service is shared by the whole class, and several tests change what it stores or
// script its answers. Tests therefore rely on init to start from a fresh sign-in, and they read
// the service's journal of requests to check what was really sent. A test that needs to look at a
// later request on the same path clears the journal in between.
class MemoryServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { s.startForSuite(); }
    // QtTest calls this before each test and each data row. Rows that expect exactly one request
    // on a path depend on the requests of the row before being gone.
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void inventoryQueries_data()
    {
        QTest::addColumn<QVariant>("search");  // invalid: none
        QTest::addColumn<QString>("target");
        // No search and a search of blanks send the same address, without a search parameter at
        // all.
        QTest::newRow("none") << QVariant() << "/notes/memory";
        QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << "/notes/memory";
        // The blanks at both ends are removed, and the one between the words is kept and sent as
        // %20.
        QTest::newRow("trimmed") << QVariant(QStringLiteral("  whats app ")) << "/notes/memory?search=whats%20app";
    }
    void inventoryQueries()
    {
        QFETCH(QVariant, search);
        QFETCH(QString, target);
        const auto text = search.isValid() ? std::optional(search.toString()) : std::nullopt;
        // The wait either hands over the result or throws the failure, so a failed request ends
        // the test here and does not reach the comparison.
        apptest::waitForOrThrow(MemoryApi().getInventory(text));
        // The whole list is compared, so a second request to the inventory would fail as well.
        QCOMPARE(s.service->requestLines("/notes/memory"), QStringList{"GET " + target});
    }

    // The seed's rules, briefs and waiting captures, each where it belongs; a search narrows all
    // four; a capture decided leaves the inventory.
    void inventoryFromTheService()
    {
        const auto all = apptest::waitForOrThrow(MemoryApi().getInventory());
        // Both captures must be waiting now; otherwise the checks further down that one of them is
        // found and then gone would prove nothing.
        QVERIFY(idsOf(all.pendingReview).contains("pa-mendara-memory-1"));
        QVERIFY(idsOf(all.pendingReview).contains("pa-mendara-memory-2"));
        QVERIFY(!all.playbook.items.isEmpty());
        QVERIFY(!all.dailyBriefs.items.isEmpty());
        QVERIFY(!all.topicBriefs.items.isEmpty());
        // Rules have ids that begin with "note-" and captures ids that begin with "pa-", so a
        // capture listed among the rules would be caught.
        for (const auto& n : all.playbook.items)
            QVERIFY2(n.id.startsWith("note-"), qPrintable(n.id));

        // The search is written in capitals to show that the match does not depend on case. The
        // other capture has to drop out, as do the daily briefs that were there a moment ago.
        const auto found = apptest::waitForOrThrow(MemoryApi().getInventory(QStringLiteral("WHATSAPP")));
        QCOMPARE(idsOf(found.pendingReview), QStringList{"pa-mendara-memory-2"});
        QVERIFY(found.dailyBriefs.items.isEmpty());

        // Rejected with no body at all, and gone from the next read.
        apptest::waitForOrThrow(MemoryReviewApi::reject(QStringLiteral("pa-mendara-memory-2")));
        // A request sent without a body is recorded as an empty text, which differs from an empty
        // object such as approving sends.
        QCOMPARE(s.service->lastBody("/pending-actions/pa-mendara-memory-2/reject"), ordered_json(""));
        const auto after = apptest::waitForOrThrow(MemoryApi().getInventory());
        QVERIFY(!idsOf(after.pendingReview).contains("pa-mendara-memory-2"));

        // Another brand's account sees its own memory only.
        auto other = s.service->request(
            MicroserviceHost::api, "GET", QStringLiteral("/notes/memory"), nullptr,
            {{"Authorization", "Bearer " + s.service->issueToken("usr-quorvel-owner", "quorvel").toUtf8()},
             {"X-Brand", "quorvel"}});
        // The other account is answered normally; what matters is that the raw body nowhere
        // mentions the capture of the first account.
        QCOMPARE(other.status, 200);
        QVERIFY(!other.body.contains("pa-mendara-memory-1"));
        auto unsigned_ = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/notes/memory"), nullptr,
                                            {{"X-Brand", "mendara"}});
        // The brand header alone does not identify anyone: without a token the service answers
        // 401.
        QCOMPARE(unsigned_.status, 401);
    }

    // Saved with exactly the two keys as given, then forgotten; a second forget is refused; an id
    // is one encoded segment.
    void ruleSavedAndForgotten()
    {
        const auto inv = apptest::waitForOrThrow(MemoryApi().getInventory());
        // The first rule is picked, whatever its id, so there has to be one before items[0] is
        // touched.
        QVERIFY(!inv.playbook.items.isEmpty());
        const QString id = inv.playbook.items[0].id;
        // The empty title is given on purpose, to see that it is sent as it is and not left out or
        // replaced.
        apptest::waitForOrThrow(MemoryApi().updatePlaybook(id, QString(), QStringLiteral("Always reply within a quarter hour")));
        QCOMPARE(s.service->requestLines("/notes/" + id), QStringList{"PUT /notes/" + id});
        // The dumped text is compared, so the title must come before the content and no third key
        // may be sent.
        QCOMPARE(s.service->lastBody("/notes/" + id).dump(),
                 std::string(R"({"title":"","content":"Always reply within a quarter hour"})"));
        // The search uses words from the new content, so finding the rule shows that the service
        // stored the change.
        const auto saved = apptest::waitForOrThrow(MemoryApi().getInventory(QStringLiteral("within a quarter hour")));
        QCOMPARE(idsOf(saved.playbook), QStringList{id});
        // The placeholder is made while reading: the service holds an empty title, and the client
        // shows it as untitled.
        QCOMPARE(saved.playbook.items[0].title, QStringLiteral("(Untitled)"));

        // The PUT above went to the same path, so without clearing it would appear beside the
        // DELETE.
        s.service->clearJournal();
        apptest::waitForOrThrow(MemoryApi().deleteNote(id));
        QCOMPARE(s.service->requestLines("/notes/" + id), QStringList{"DELETE /notes/" + id});
        QCOMPARE(s.service->lastBody("/notes/" + id), ordered_json(""));
        // The note is already gone, so the service's refusal arrives as an exception. This comes
        // after the journal checks because it adds another DELETE to the same path.
        QVERIFY_THROWS_EXCEPTION(DioException, apptest::waitForOrThrow(MemoryApi().deleteNote(id)));

        s.service->clearJournal();
        // Sent as it stands, this id would be read as the path a/b with the query c. Encoded, the
        // slash becomes %2F and the question mark %3F, and the id remains one segment.
        QVERIFY_THROWS_EXCEPTION(DioException, apptest::waitForOrThrow(MemoryApi().deleteNote(QStringLiteral("a/b?c"))));
        // requestLines matches the beginning of a path, so "/notes/a" is enough to find the
        // encoded address.
        QCOMPARE(s.service->requestLines("/notes/a"), QStringList{"DELETE /notes/a%2Fb%3Fc"});
    }

    // A failure reaches the caller as the client's request error, without a toast of its own.
    void inventoryFailureIsQuiet()
    {
        // The service is told to answer 500 here, so the failure comes from the HTTP status.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/notes/memory"), 500,
                          {{"status", "error"}, {"message", "down"}});
        QVERIFY_THROWS_EXCEPTION(DioException, apptest::waitForOrThrow(MemoryApi().getInventory()));
        // This time the status is 200 and the body is an empty list. The request itself succeeds
        // and the reading fails, yet the caller gets the same exception type and needs only one
        // handler.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/notes/memory"), 200,
                          ordered_json::array());
        try {
            apptest::waitForOrThrow(MemoryApi().getInventory());
            QFAIL("a list was read");
        } catch (const DioException& e) {
            QCOMPARE(e.message, QStringLiteral("Unexpected memory inventory response shape"));
        }
        // Checked after both failures, so neither the 500 nor the unreadable body may have shown a
        // toast.
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
    }

    void libraryQueries_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("target");
        // Page and limit are sent in each case, while an empty choice of formats leaves the
        // parameter out instead of sending it empty.
        QTest::newRow("no formats") << QStringList{} << "/documents/available?page=1&limit=20";
        // The formats travel in the order the caller gave them, without sorting, joined by a comma
        // into one value.
        QTest::newRow("two in the order given")
            << QStringList{"videos", "images"} << "/documents/available?page=1&limit=20&formats=videos%2Cimages";
    }
    void libraryQueries()
    {
        QFETCH(QStringList, formats);
        QFETCH(QString, target);
        DocumentRepository repository;
        const auto page = apptest::waitForOrThrow(repository.getAvailableDocuments(formats, PaginationParams(1, 20)));
        const QStringList sent = s.service->requestLines("/documents/available");
        // This also guards sent[0] below, since QCOMPARE leaves the slot when it fails.
        QCOMPARE(sent.size(), 1);
        // The comma may travel encoded or not; the service reads the same list.
        QCOMPARE(QUrl::fromPercentEncoding(sent[0].toUtf8()), QUrl::fromPercentEncoding(("GET " + target).toUtf8()));
        // A full page is expected in both rows, so the seeded library needs at least 20 pictures
        // and videos together.
        QCOMPARE(page.items.size(), 20);
        // The service's choice is checked against the client's own formatFor, so the two sides
        // must agree on what a picture or a video is.
        for (const auto& d : page.items)
            if (!formats.isEmpty())
                QVERIFY2(DocumentsFilter::formatFor(d) == DocumentFormat::image ||
                             DocumentsFilter::formatFor(d) == DocumentFormat::video,
                         qPrintable(d.fileName));
    }

    // The whole library, 100 a page until the service says there is no next page; an answer
    // that is not "success" is an empty page; a document that fails to parse fails the read.
    void wholeLibrary()
    {
        DocumentRepository repository;
        const auto all = apptest::waitForOrThrow(repository.getWholeLibrary({}, 100));
        // With 130 documents and 100 a page, the first page brings 100 and the second 30. The
        // second says that nothing follows, so there is no third request.
        QCOMPARE(all.size(), 130);
        QCOMPARE(s.service->requestLines("/documents/available"),
                 (QStringList{"GET /documents/available?page=1&limit=100", "GET /documents/available?page=2&limit=100"}));
        // A set keeps each name once, so its size is the number of different statuses in the
        // library.
        QSet<QString> statuses;
        for (const auto& d : all)
            statuses.insert(DocumentStatuses::wireName(d.status));
        QCOMPARE(statuses.size(), 4);

        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/documents/available"), 200,
                          {{"status", "error"}});
        // Page 3 and limit 7 are unusual values, which shows that the empty page repeats what was
        // asked for. hasNext must be false, or a reader going page by page would not stop.
        const auto refused = apptest::waitForOrThrow(repository.getAvailableDocuments({}, PaginationParams(3, 7)));
        QVERIFY(refused.items.isEmpty());
        QCOMPARE(refused.pagination.page, 3);
        QCOMPARE(refused.pagination.limit, 7);
        QVERIFY(!refused.pagination.hasNext);

        // The size is a text where a number is required. The read of the whole library fails with
        // it; the document is not quietly left out.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/documents/available"), 200,
                          {{"status", "success"},
                           {"data", {{"items", {{{"id", "x"}, {"size", "big"}, {"createdAt", "2026-12-01T00:00:00Z"}}}}}}});
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, apptest::waitForOrThrow(repository.getWholeLibrary({}, 100)));
        // The picker's service hands a failed read on, never as an empty library.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/documents/available"), 500,
                          {{"status", "error"}});
        DocumentService service(std::make_shared<DocumentRepository>());
        QVERIFY_THROWS_EXCEPTION(DioException,
                                 apptest::waitForOrThrow(service.getAvailableDocuments({}, PaginationParams(1, 20))));
    }

    // One document: its links, hash and save permission as the service decides them.
    void documentById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("hasUrl");
        QTest::addColumn<bool>("canSave");
        // The rows cover three outcomes: a document with an address that may be saved, one with an
        // address that may not, and one still processing that has neither. Another account's
        // document looks just like an unknown one, so the answer does not reveal that it exists.
        QTest::newRow("own markdown") << "doc-plan-mendara" << true << true << true;
        QTest::newRow("own csv") << "doc-volunteers-mendara" << true << true << true;
        QTest::newRow("own xlsx") << "doc-budget-mendara" << true << true << true;
        QTest::newRow("own pdf") << "doc-brochure-mendara" << true << true << false;
        QTest::newRow("still processing") << "doc-m-g4" << true << false << false;
        QTest::newRow("another account's") << "doc-plan-quorvel" << false << false << false;
        QTest::newRow("another account's seeded file") << "doc-q-g1" << false << false << false;
        // The slash in the id must not split the address; the request still has to count as one
        // under "/documents/".
        QTest::newRow("unknown") << "nothing/here" << false << false << false;
    }
    void documentById()
    {
        QFETCH(QString, id);
        QFETCH(bool, found);
        QFETCH(bool, hasUrl);
        QFETCH(bool, canSave);
        DocumentService service(std::make_shared<DocumentRepository>());
        // The service turns a document that is not found into an empty optional, while the
        // repository below it throws, as unknownIdIsOneSegment shows.
        const auto d = apptest::waitForOrThrow(service.getDocumentById(id));
        QCOMPARE(d.has_value(), found);
        // Placed before the early return so that it also covers the ids that are not found: one
        // request each, with no second try.
        QCOMPARE(s.service->requestLines("/documents/").size(), 1);
        if (!d)
            return;
        QCOMPARE(d->id, id);
        QCOMPARE(d->documentUrl.has_value(), hasUrl);
        // The hash comes and goes with the address, so one column serves both.
        QCOMPARE(d->contentHash.has_value(), hasUrl);
        QCOMPARE(d->canSave, canSave);
        QVERIFY(d->createdAt.isValid());
        QVERIFY(d->size.has_value());
    }

    void unknownIdIsOneSegment()
    {
        DocumentRepository repository;
        QVERIFY_THROWS_EXCEPTION(DioException, apptest::waitForOrThrow(repository.getDocumentById(QStringLiteral("../notes/x"))));
        // Unencoded, "../notes/x" could be resolved to an address outside the documents. With its
        // slashes encoded it stays one odd id, which the service does not know. The dots need no
        // encoding.
        QCOMPARE(s.service->requestLines("/documents/"), QStringList{"GET /documents/..%2Fnotes%2Fx"});
    }

    // The library's budget workbook opens as a budget, not as another seeded workbook.
    void budgetWorkbookIsItsOwn()
    {
        // The panel is declared before the view model that gets a pointer to it. Locals are
        // destroyed in reverse order, so the panel outlives its user.
        ArtifactPanelController panel;
        DocumentsPageViewModel vm;
        vm.setPanel(&panel);
        vm.start();
        // Waiting for loading to end is not enough by itself, so the list must also hold documents
        // before one of them is opened by id.
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.documents()->count() > 0, 10000);
        vm.open(QStringLiteral("doc-budget-mendara"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.hasOpenArtifact() && !panel.isLoading(), 10000);
        QCOMPARE(panel.kind(), QStringLiteral("xlsx"));
        // The cast is not checked at run time. It is valid because the comparison above leaves the
        // test unless the open artifact is a workbook.
        auto* book = static_cast<XlsxBuffer*>(panel.current()->artifact.get());
        QCOMPARE(book->sheetNames(), QStringList{QStringLiteral("Budget")});
        QCOMPARE(book->headersFor(QStringLiteral("Budget")), (QStringList{"Month", "Channel", "Spend"}));
    }

    // Opened from the documents page, a Markdown document saves back under the lease; a PDF of
    // the library opens with no save address, and the service refuses a write to it.
    void savedBackThroughThePanel()
    {
        ArtifactPanelController panel;
        DocumentsPageViewModel vm;
        vm.setPanel(&panel);
        vm.start();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.documents()->count() > 0, 10000);
        vm.open(QStringLiteral("doc-plan-mendara"));
        // Checked without waiting: right after open the panel must already be loading or showing
        // the document.
        QVERIFY(panel.isLoading() || panel.hasOpenArtifact());
        // Having the document open is not enough to save it. The lease is obtained separately, so
        // the test waits until it is held.
        QTRY_VERIFY_WITH_TIMEOUT(panel.hasOpenArtifact() && panel.leaseState() == QLatin1String("holding"), 10000);
        QVERIFY(panel.canSaveToSource());
        // The panel remembers the library's own id, which ties the save to the document that was
        // opened.
        QCOMPARE(panel.openBackendArtifactId(), QStringLiteral("doc-plan-mendara"));
        auto* md = static_cast<MarkdownBuffer*>(panel.current()->artifact.get());
        md->setText(QStringLiteral("# Q3 plan, edited"));
        apptest::waitForOrThrow(panel.saveToSource());
        // A successful save makes the edited text the new baseline, so the panel no longer reports
        // unsaved changes.
        QVERIFY(!panel.isDirty());
        // The content is read straight from the service, past the panel and its buffers, to show
        // that the new text was really stored.
        auto stored = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/documents/doc-plan-mendara/content"),
                                         nullptr,
                                         {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(stored.body, QByteArray("# Q3 plan, edited"));

        vm.open(QStringLiteral("doc-brochure-mendara"));
        // The kind is part of the wait because the Markdown document was open in the same panel,
        // and a check for just any open artifact could be met by the old one.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading() && panel.kind() == QLatin1String("pdf"), 10000);
        QVERIFY(!panel.canSaveToSource());
        // The write skips the panel, which offers no saving here, and carries the owner's token.
        // The 403 is therefore the service's own decision about this document and not a matter of
        // signing in.
        auto refused = s.service->rawRequest(MicroserviceHost::api, "PUT",
                                             QStringLiteral("/documents/doc-brochure-mendara/content"), "x",
                                             {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(refused.status, 403);
    }
};

APP_TEST_CLASS(MemoryServicesTest)
#include "test_memory_services.moc"
