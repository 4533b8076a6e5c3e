// The panel controller: what opens and when (generations, media without fetch, bytes sniffed),
// closing and leaving a conversation, bound files, discarding and saving under the lease, and
// never dropping unsaved edits silently.
#include "settle_requests.h"
#include "queued_work.h"
#include "held_last.h"
#include "local_service_fixture.h"
#include "panel_test_support.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth_service.h"
#include "services/user_feedback.h"
#include "test_env.h"
#include "test_main.h"

#include <QCoro/QCoroTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

using apptest::waitForOrThrow;

namespace {
BoundArtifact bound(const QString& id, const QString& kind, BoundArtifactRole role, const QString& url)
{
    BoundArtifact b;
    b.artifactId = id;
    b.kind = kind;
    b.fileName = id + QStringLiteral(".file");
    b.role = role;
    b.downloadUrl = url;
    return b;
}
}  // namespace

class PanelControllerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    int requestCount(const QString& path, const char* method)
    {
        int n = 0;
        for (const auto& e : service->journal())
            if (QString::fromStdString(e.value("path", "")) == path && e.value("method", "") == method)
                ++n;
        return n;
    }
    void openCsv(ArtifactPanelController& panel)
    {
        BoundArtifact csv = bound(QStringLiteral("doc-pipeline-csv"), QStringLiteral("csv"), BoundArtifactRole::created,
                                  QStringLiteral("/documents/doc-pipeline-csv/content"));
        waitForOrThrow(panel.openFromBoundArtifact(csv, QStringLiteral("conv-1")));
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        paneltest::freshOwnerSession(*service, env);
        ArtifactPanelController::askUnsaved = {};
        ArtifactIO::saveLocationPicker = {};
    }
    void cleanup() { QVERIFY(paneltest::leasesGivenBack()); }

    // A document open at sign-out gives its lease back as the user who held it: the next editor
    // (staff, here) can take the document at once. Given back only when the panel went, after
    // the sign-out had cleared the token, the request was refused and the document stayed locked.
    void signingOutGivesTheLeaseBack()
    {
        ArtifactPanelController panel;
        openCsv(panel);
        QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
        waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
        QVERIFY(!panel.current());
        QVERIFY(paneltest::leasesGivenBack());
        const auto taken = service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/documents/doc-pipeline-csv/write-lease"),
            nlohmann::ordered_json::object(),
            {{"Authorization", "Bearer " + service->issueToken("usr-mendara-staff", "mendara").toUtf8()},
             {"X-Brand", "mendara"}});
        QCOMPARE(taken.status, 200);
    }

    // The documents one account brought into its conversations are gone when it signs out: the
    // next account's view of the same conversation shows no chip of the last one's files.
    void signingOutForgetsTheBoundDocuments()
    {
        ArtifactPanelController panel;
        panel.bindToConversation(QStringLiteral("c1"), bound(QStringLiteral("doc-pipeline-csv"), QStringLiteral("csv"),
                                                             BoundArtifactRole::referenced, {}));
        panel.bindToConversation(QStringLiteral("c2"), bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"),
                                                             BoundArtifactRole::referenced, {}));
        panel.setActiveConversation(QStringLiteral("c1"));
        const int revision = panel.boundRevision();
        QSignalSpy boundChanged(&panel, &ArtifactPanelController::boundChanged);
        waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
        QVERIFY(panel.boundFor(QStringLiteral("c1")).isEmpty());
        QVERIFY(panel.boundList(QStringLiteral("c2")).isEmpty());
        QVERIFY(panel.boundRevision() != revision);  // the chip strips read again
        QCOMPARE(boundChanged.count(), 2);
        QVERIFY(!panel.activeConversationId());
    }

    void newPanelIsVisibleButNotShown()
    {
        ArtifactPanelController panel;
        QVERIFY(panel.isVisible());
        QVERIFY(!panel.isShown());
        QSignalSpy changed(&panel, &ArtifactPanelController::changed);
        QSignalSpy column(&panel, &ArtifactPanelController::middleColumnCollapseWanted);
        panel.close();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(column.count(), 0);
    }

    // Of two loads in flight only the newer opens, even when the older answers last.
    void newerLoadWins()
    {
        service->script(ordered_json{
            {"method", "GET"}, {"path", "/documents/slow/content"}, {"status", 200}, {"text", "a,b,c\n1,2,3\n"}, {"held", true}});
        ArtifactPanelController panel;
        auto slow = panel.openFromUrl(QStringLiteral("/documents/slow/content"), DocumentFormat::csv, QStringLiteral("slow.csv"));
        waitForOrThrow(
            panel.openFromUrl(QStringLiteral("/documents/doc-plan-md/content"), std::nullopt, QStringLiteral("plan.md")));
        QCOMPARE(panel.title(), QStringLiteral("plan.md"));
        QCOMPARE(panel.kind(), QStringLiteral("markdown"));
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);
        QVERIFY(apptest::releaseHeldLast(*service));  // the older load answers after the newer opened
        waitForOrThrow(std::move(slow));
        QCOMPARE(panel.title(), QStringLiteral("plan.md"));
    }

    // Closing while a fetch is on its way: the late bytes never reopen the panel.
    void lateFetchAfterClose()
    {
        service->script(ordered_json{
            {"method", "GET"}, {"path", "/documents/slow/content"}, {"status", 200}, {"text", "a,b\n1,2\n"}, {"delayMs", 300}});
        ArtifactPanelController panel;
        auto load = panel.openFromUrl(QStringLiteral("/documents/slow/content"), DocumentFormat::csv);
        QVERIFY(panel.isLoading());
        panel.close();
        waitForOrThrow(std::move(load));
        QVERIFY(!panel.hasOpenArtifact());
        QVERIFY(!panel.isShown());
    }

    void generationGuard()
    {
        ArtifactPanelController panel;
        const int before = panel.loadGeneration();
        auto load = panel.openFromUrl(QStringLiteral("/documents/doc-plan-md/content"));
        panel.closeIfStillOnGeneration(before);
        QVERIFY(panel.isLoading());
        waitForOrThrow(std::move(load));
        QVERIFY(panel.hasOpenArtifact());
    }

    // Media open at once from their URL: no fetch, no lease, even with a save URL.
    void mediaOpenWithoutFetch_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("kind");
        QTest::newRow("mp4 path") << "/storage/clip.mp4"
                                  << "video";
        QTest::newRow("format query") << "/documents/doc-brief-pdf/content?format=pdf"
                                      << "pdf";
    }
    void mediaOpenWithoutFetch()
    {
        QFETCH(QString, url);
        QFETCH(QString, kind);
        ArtifactPanelController panel;
        service->clearJournal();
        ArtifactPanelController::OpenOptions options;
        options.saveUrl = QStringLiteral("/documents/x/content");
        options.backendArtifactId = QStringLiteral("x");
        waitForOrThrow(panel.openFromUrl(url, std::nullopt, std::nullopt, options));
        QCOMPARE(panel.kind(), kind);
        QCOMPARE(panel.mediaUrl(), url);
        QVERIFY(!panel.editSession());
        QVERIFY(service->journal().empty());
    }

    // Without an extension the bytes decide: a PDF opens as a PDF of its URL; a CSV by its commas.
    void bytesDecide()
    {
        ArtifactPanelController panel;
        waitForOrThrow(panel.openFromUrl(QStringLiteral("/documents/doc-brief-pdf/content")));
        QCOMPARE(panel.kind(), QStringLiteral("pdf"));
        QCOMPARE(panel.mediaUrl(), QStringLiteral("/documents/doc-brief-pdf/content"));
        waitForOrThrow(panel.openFromUrl(QStringLiteral("/documents/doc-pipeline-csv/content?format=csv")));
        QCOMPARE(panel.kind(), QStringLiteral("csv"));
        QCOMPARE(panel.title(), QStringLiteral("content"));
    }

    void failures()
    {
        ArtifactPanelController panel;
        QVERIFY_THROWS_EXCEPTION(std::exception, waitForOrThrow(panel.openFromUrl(QStringLiteral("/documents/nothing/content"))));
        QVERIFY(!panel.isLoading());
        QVERIFY(panel.isShown());
        QVERIFY(!panel.errorText().isEmpty());
        // A media artifact that cannot be built leaves the loading state too.
        QVERIFY_THROWS_EXCEPTION(
            ArtifactError, waitForOrThrow(panel.openFromUrl(QStringLiteral("http://[bad/clip.mp4"), DocumentFormat::video)));
        QVERIFY(!panel.isLoading());
        QVERIFY(panel.errorText().contains(QLatin1String("not a valid URL")));
    }

    // A refusal that names the right the member lacks reads as the app words refusals, by the
    // right's name; any other failed answer keeps its own account of what went wrong.
    void failedOpenSays_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused, naming the right")
            << 403
            << R"({"message":"This needs the files_management permission of the account you act for","permission":"files_management"})"
            << "You don't have access to this. It needs the Manage Files permission.";
        QTest::newRow("refused, an unknown right by its key")
            << 403 << R"({"message":"No","permission":"archive_view"})"
            << "You don't have access to this. It needs the archive_view permission.";
        QTest::newRow("server failure") << 500 << R"({"message":"Storage is down"})"
                                        << "Fetch failed (HTTP 500) for url: Storage is down";
    }
    void failedOpenSays()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        service->script(ordered_json{
            {"method", "GET"}, {"path", "/documents/refused/content"}, {"status", status}, {"text", body.toStdString()}});
        ArtifactPanelController panel;
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 waitForOrThrow(panel.openFromUrl(QStringLiteral("/documents/refused/content"),
                                                                  DocumentFormat::markdown, QStringLiteral("plan.md"))));
        QCOMPARE(panel.errorText(), expected);
    }

    // Created or derived Markdown and CSV files can be saved back; referenced ones and
    // spreadsheets cannot.
    void boundArtifacts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("saveable");
        QTest::newRow("created csv") << "csv" << int(BoundArtifactRole::created) << true;
        QTest::newRow("derived markdown") << "markdown" << int(BoundArtifactRole::derived) << true;
        QTest::newRow("referenced csv") << "csv" << int(BoundArtifactRole::referenced) << false;
    }
    void boundArtifacts()
    {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QFETCH(bool, saveable);
        const QString id = kind == QLatin1String("csv") ? QStringLiteral("doc-pipeline-csv") : QStringLiteral("doc-plan-md");
        ArtifactPanelController panel;
        waitForOrThrow(panel.openFromBoundArtifact(
            bound(id, kind, BoundArtifactRole(role), QStringLiteral("/documents/") + id + QStringLiteral("/content")),
            QStringLiteral("c1")));
        QCOMPARE(panel.canSaveToSource(), saveable);
        QCOMPARE(panel.editSession() != nullptr, saveable);
        QCOMPARE(panel.current()->openedFromConversationId.value_or(QString()), QStringLiteral("c1"));
        if (saveable) {
            QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
            const auto* url = std::get_if<UrlSource>(&panel.current()->source);
            QCOMPARE(url->saveUrl.value_or(QString()), QStringLiteral("/documents/") + id + QStringLiteral("/content"));
        }
    }

    void titlesAndIds_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("id");
        QTest::newRow("file with query") << "https://api.mendara.app/documents/d1/report.csv?x=1"
                                         << "report.csv"
                                         << "d1";
        QTest::newRow("available is no id") << "https://api.quorvel.com/documents/available"
                                            << "available"
                                            << "";
        QTest::newRow("other host") << "https://cdn.example/documents/d1"
                                    << "d1"
                                    << "";
        QTest::newRow("documents last") << "http://127.0.0.1:9999/x/documents"
                                        << "documents"
                                        << "";
        QTest::newRow("loopback") << "http://localhost:9999/v1/documents/abc/content"
                                  << "content"
                                  << "abc";
        QTest::newRow("backslashes") << "C:\\Users\\ana\\plan.md"
                                     << "plan.md"
                                     << "";
        QTest::newRow("lone slash") << "/"
                                    << "Document"
                                    << "";
        QTest::newRow("empty") << ""
                               << "Document"
                               << "";
    }
    void titlesAndIds()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, id);
        QCOMPARE(ArtifactPanelController::_titleFromPath(url), title);
        QCOMPARE(ArtifactPanelController::_idFromQuorvelDocUrl(url).value_or(QString()), id);
    }

    void leavingTheConversation()
    {
        ArtifactPanelController panel;
        panel.setActiveConversation(QStringLiteral("c1"));
        panel.openFromBytes("a\n1\n", QStringLiteral("t.csv"));
        panel.setActiveConversation(QStringLiteral("c2"));  // switching keeps the panel
        QVERIFY(apptest::waitForQueuedWork());
        QVERIFY(panel.hasOpenArtifact());
        panel.setActiveConversation(std::nullopt);
        QVERIFY(panel.hasOpenArtifact());  // not during the frame
        QTRY_VERIFY(!panel.hasOpenArtifact());

        panel.setActiveConversation(QStringLiteral("c3"));
        panel.openFromBytes("a\n1\n", QStringLiteral("t.csv"));
        panel.setActiveConversation(std::nullopt);
        panel.openFromBytes("b\n2\n", QStringLiteral("u.csv"));  // opened in between: stays
        QVERIFY(apptest::waitForQueuedWork());                   // the leave's deferred close has run
        QCOMPARE(panel.title(), QStringLiteral("u.csv"));
    }

    void bindings()
    {
        ArtifactPanelController panel;
        QSignalSpy changed(&panel, &ArtifactPanelController::changed);
        const BoundArtifact a = bound(QStringLiteral("doc-pipeline-csv"), QStringLiteral("csv"), BoundArtifactRole::created, {});
        panel.bindToConversation(QStringLiteral("c1"), a);
        panel.bindToConversation(QStringLiteral("c1"), a);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.boundFor(QStringLiteral("c1")).size(), 1);
        panel.unbindFromConversation(QStringLiteral("c1"), QStringLiteral("other"));
        panel.unbindFromConversation(QStringLiteral("c9"), QStringLiteral("doc-pipeline-csv"));
        QCOMPARE(changed.count(), 1);
        panel.setActiveConversation(QStringLiteral("c1"));
        openCsv(panel);
        QVERIFY(panel.currentIsBoundToActiveConversation());
        panel.unbindFromConversation(QStringLiteral("c1"), QStringLiteral("doc-pipeline-csv"));
        QVERIFY(!panel.currentIsBoundToActiveConversation());
    }

    // Discarding rebuilds the buffer from the bytes as loaded and keeps the lease.
    void discardKeepsTheLease()
    {
        ArtifactPanelController panel;
        openCsv(panel);
        QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
        auto* csv = static_cast<CsvBuffer*>(panel.current()->artifact.get());
        const QString before = csv->cell(0, 0);
        csv->deleteRowById(0);
        QVERIFY(panel.isDirty());
        DocumentEditSession* session = panel.editSession();
        waitForOrThrow(panel.discardChanges());
        auto* fresh = static_cast<CsvBuffer*>(panel.current()->artifact.get());
        QCOMPARE(fresh->cell(0, 0), before);
        QCOMPARE(fresh->rows().first().id, 0);
        QVERIFY(!panel.isDirty());
        QCOMPARE(panel.editSession(), session);
    }

    // Saved under the lease with the loaded content's hash; a second save after the first
    // carries the new hash; an edit made while a save runs stays dirty.
    void saveInPlace()
    {
        ArtifactPanelController panel;
        waitForOrThrow(
            panel.openFromBoundArtifact(bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"),
                                              BoundArtifactRole::created, QStringLiteral("/documents/doc-plan-md/content")),
                                        std::nullopt));
        QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
        auto* md = static_cast<MarkdownBuffer*>(panel.current()->artifact.get());
        md->setText(QStringLiteral("# Plan v2"));
        auto save = panel.saveToSource();
        QVERIFY(panel.isSaving());
        md->setText(QStringLiteral("# Plan v3"));
        waitForOrThrow(std::move(save));
        QVERIFY(!panel.isSaving());
        QVERIFY(panel.isDirty());
        QCOMPARE(panel.editSession()->contentHash().value_or(QString()), ArtifactIO::contentHash("# Plan v2"));
        waitForOrThrow(panel.saveToSource());
        QVERIFY(!panel.isDirty());
        QCOMPARE(waitForOrThrow(ArtifactIO::fetchUrl(QStringLiteral("/documents/doc-plan-md/content"))), QByteArray("# Plan v3"));

        // Someone else's save in between makes ours stale.
        service->rawRequest(MicroserviceHost::api, "PUT", QStringLiteral("/documents/doc-plan-md/content"), "other",
                            {{"Authorization", "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8()},
                             {"X-Brand", "mendara"},
                             {"X-Lease-Token", panel.editSession()->leaseToken()->toUtf8()}});
        md->setText(QStringLiteral("# Plan v4"));
        QVERIFY_THROWS_EXCEPTION(StaleDocumentException, waitForOrThrow(panel.saveToSource()));
        QVERIFY(panel.isDirty());
        QVERIFY(!panel.errorText().isEmpty());
    }

    // A CSV saved in place is written from what it held when the save began: a cell edited while
    // the rows are written out and sent is not in the saved file, and the document stays dirty.
    void csvEditedWhileSaving()
    {
        ArtifactPanelController panel;
        openCsv(panel);
        QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
        auto* csv = static_cast<CsvBuffer*>(panel.current()->artifact.get());
        const int rowId = csv->rows()[0].id;
        csv->setCellById(rowId, 0, QStringLiteral("saved"));
        const QByteArray expected = csv->serialize();
        auto save = panel.saveToSource();
        QVERIFY(panel.isSaving());
        csv->setCellById(rowId, 0, QStringLiteral("typed meanwhile"));
        waitForOrThrow(std::move(save));
        QVERIFY(!panel.isSaving());
        QVERIFY(panel.isDirty());
        const QString path = QStringLiteral("/documents/doc-pipeline-csv/content");
        QCOMPARE(waitForOrThrow(ArtifactIO::fetchUrl(path)), expected);
        waitForOrThrow(panel.saveToSource());
        QVERIFY(!panel.isDirty());
        QCOMPARE(waitForOrThrow(ArtifactIO::fetchUrl(path)), csv->serialize());
    }

    // A CSV whose padded rows would pass the limit is refused with a message, before anything is
    // built, asked or sent: in place, Save as / Download, and as a Markdown table.
    void csvOverTheLimitIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save in place") << "save";
        QTest::newRow("save as") << "export";
        QTest::newRow("markdown table") << "markdown";
    }
    void csvOverTheLimitIsRefused()
    {
        QFETCH(QString, action);
        ArtifactPanelController panel;
        openCsv(panel);
        QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
        auto* csv = static_cast<CsvBuffer*>(panel.current()->artifact.get());
        csv->setCellById(csv->rows()[0].id, 0, QStringLiteral("edited"));
        const qint64 size = CsvBuffer::writtenSize(csv->snapshot(), CsvBuffer::Output::file);
        panel.maxWrittenBytes = size / 2;
        int picked = 0;
        ArtifactIO::saveLocationPicker = [&](QString, QString, QString) -> QCoro::Task<std::optional<QString>> {
            ++picked;
            co_return env->path() + QStringLiteral("/copy");
        };
        const int putsBefore = requestCount(QStringLiteral("/documents/doc-pipeline-csv/content"), "PUT");
        QString message;
        try {
            if (action == QLatin1String("save"))
                waitForOrThrow(panel.saveToSource());
            else
                waitForOrThrow(panel.exportAs(action == QLatin1String("markdown")
                                                  ? std::optional<DocumentFormat>(DocumentFormat::markdown)
                                                  : std::nullopt));
        } catch (const ArtifactError& e) {
            message = e.message;
        }
        QVERIFY2(message.contains(QStringLiteral("too large")), qPrintable(message));
        QCOMPARE(picked, 0);
        QCOMPARE(requestCount(QStringLiteral("/documents/doc-pipeline-csv/content"), "PUT"), putsBefore);
        QVERIFY(!panel.isSaving());
        QVERIFY(panel.isDirty());
    }

    void cannotSaveInline()
    {
        ArtifactPanelController panel;
        panel.openFromBytes("x,y\n1,2\n", QStringLiteral("sheet.csv"));
        QVERIFY(!panel.canSaveToSource());
        QVERIFY_THROWS_EXCEPTION(ArtifactError, waitForOrThrow(panel.saveToSource()));
    }

    // A CSV exported from the panel (Save as, Download) is a copy for a spreadsheet: cells it
    // would run as formulas are written as text. Saving in place keeps the cells as they are.
    void exportWritesFormulasAsText()
    {
        ArtifactPanelController panel;
        panel.openFromBytes("name,total\n=1+2,-5\n@cmd,+1\n", QStringLiteral("sheet.csv"));
        const QString target = env->path() + QStringLiteral("/exported.csv");
        ArtifactIO::saveLocationPicker = [&](QString, QString, QString) -> QCoro::Task<std::optional<QString>> {
            co_return target;
        };
        waitForOrThrow(panel.exportAs());
        ArtifactIO::saveLocationPicker = {};
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("name,total\r\n'=1+2,'-5\r\n'@cmd,'+1"));
        QCOMPARE(panel.current()->editable()->serialize(), QByteArray("name,total\r\n=1+2,-5\r\n@cmd,+1"));
    }

    // Download and Save as write the chosen file off the window's thread, and say "Saved to"
    // only once the file is there with all its bytes; a write that fails says so instead.
    void savedIsSaidOnceTheFileIsWritten_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("said");
        QTest::newRow("written") << "budget.csv"
                                 << "Saved to";
        QTest::newRow("folder missing") << "missing/budget.csv"
                                        << "Could not download";
    }
    void savedIsSaidOnceTheFileIsWritten()
    {
        QFETCH(QString, target);
        QFETCH(QString, said);
        const QString path = env->path() + QLatin1Char('/') + target;
        struct Notices : UserFeedback {
            QString path;
            QStringList shown;  // title, message, and the file as it was then
            void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
            {
                QFile file(path);
                shown << title << message << (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
            }
            bool navigate(const QString&) override { return false; }
        } notices;
        notices.path = path;
        UserFeedback::install(&notices);
        auto uninstall = qScopeGuard([] { UserFeedback::install(nullptr); });
        ArtifactPanelController panel;
        panel.openFromBytes("item,cost\nrent,1200\nfood,300\n", QStringLiteral("budget.csv"));
        // Once the place is chosen every worker is kept busy: a write made on one waits for it,
        // a write made on this thread would be done and said at once.
        QThreadPool* pool = QThreadPool::globalInstance();
        const int workers = pool->maxThreadCount();
        QSemaphore busy, go;
        bool freed = false;
        auto freeWorkers = qScopeGuard([&] {
            if (!freed)
                go.release(workers);
            pool->waitForDone();
        });
        bool picked = false;
        ArtifactIO::saveLocationPicker = [&](QString, QString, QString) -> QCoro::Task<std::optional<QString>> {
            for (int i = 0; i < workers; ++i)
                pool->start([&] {
                    busy.release();
                    go.acquire();
                });
            busy.acquire(workers);
            picked = true;
            co_return path;
        };
        panel.download();
        QTRY_VERIFY(picked);
        QCoreApplication::processEvents();
        QVERIFY2(notices.shown.isEmpty(), qPrintable(notices.shown.join(QStringLiteral(" / "))));
        QVERIFY(!QFile::exists(path));
        freed = true;
        go.release(workers);
        QTRY_VERIFY(!notices.shown.isEmpty());
        QCOMPARE(notices.shown.size(), 3);
        QVERIFY2(notices.shown.at(0).startsWith(said), qPrintable(notices.shown.join(QStringLiteral(" / "))));
        if (said == QLatin1String("Saved to")) {
            QCOMPARE(notices.shown.at(1), QStringLiteral("budget.csv"));
            QCOMPARE(notices.shown.at(2).toUtf8(), panel.current()->editable()->serialize());
            QVERIFY(notices.shown.at(2).contains(QStringLiteral("food,300")));
        } else {
            QVERIFY2(notices.shown.at(1).contains(QStringLiteral("Could not write")), qPrintable(notices.shown.at(1)));
            QVERIFY(!QFile::exists(path));
        }
    }

    // Every path that would drop the open document's edits asks first (save, discard or cancel):
    // the header's close, a double click on the panel's handle (both requestClose), leaving the
    // conversation, opening another document and playing a post's video. Cancel, or a question closed without a choice,
    // keeps the document as it was; discard goes on; save writes in place under the lease and then
    // goes on.
    void unsavedEditsAskFirst_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("answer");  // -1: closed without a choice
        QTest::addColumn<bool>("goesOn");
        using A = ArtifactPanelController::UnsavedAnswer;
        for (const char* path : {"close", "leave conversation", "open another", "open a video"}) {
            QTest::addRow("%s, cancel", path) << path << int(A::cancel) << false;
            QTest::addRow("%s, no choice", path) << path << -1 << false;
            QTest::addRow("%s, discard", path) << path << int(A::discard) << true;
            QTest::addRow("%s, save", path) << path << int(A::save) << true;
        }
    }
    void unsavedEditsAskFirst()
    {
        QFETCH(QString, path);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        ArtifactPanelController panel;
        panel.setActiveConversation(QStringLiteral("conv-1"));
        waitForOrThrow(
            panel.openFromBoundArtifact(bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"),
                                              BoundArtifactRole::created, QStringLiteral("/documents/doc-plan-md/content")),
                                        QStringLiteral("conv-1")));
        QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
        auto* md = static_cast<MarkdownBuffer*>(panel.current()->artifact.get());
        md->setText(QStringLiteral("# Plan, edited"));
        QVERIFY(panel.isDirty());

        QStringList asked;
        ArtifactPanelController::askUnsaved =
            [&](QString message) -> QCoro::Task<std::optional<ArtifactPanelController::UnsavedAnswer>> {
            asked << message;
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));  // answered later, as a dialog is
            if (answer < 0)
                co_return std::nullopt;
            co_return ArtifactPanelController::UnsavedAnswer(answer);
        };
        if (path == QLatin1String("close")) {
            panel.requestClose();
        } else if (path == QLatin1String("leave conversation")) {
            panel.setActiveConversation(std::nullopt);
        } else if (path == QLatin1String("open a video")) {
            panel.openVideo(QStringLiteral("https://cdn.example/clips/launch.mp4"));
        } else {
            auto open = panel.openFromUrl(QStringLiteral("/documents/doc-pipeline-csv/content"), DocumentFormat::csv,
                                          QStringLiteral("pipeline.csv"));
            waitForOrThrow(std::move(open));
        }
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked[0], QStringLiteral("\u201Cdoc-plan-md.file\u201D has edits that are not saved."));
        if (!goesOn) {
            QVERIFY(apptest::waitUntilQuiet());  // the answer has been acted on, and nothing was fetched for it
            QCOMPARE(panel.title(), QStringLiteral("doc-plan-md.file"));
            QVERIFY(!panel.isLoading());
            QVERIFY(panel.isDirty());
            QCOMPARE(md->rawMarkdown(), QStringLiteral("# Plan, edited"));
            return;
        }
        if (path == QLatin1String("open another"))
            QTRY_COMPARE(panel.title(), QStringLiteral("pipeline.csv"));
        else if (path == QLatin1String("open a video"))
            QTRY_COMPARE(panel.mediaUrl(), QStringLiteral("https://cdn.example/clips/launch.mp4"));
        else
            QTRY_VERIFY(!panel.hasOpenArtifact());
        const QByteArray stored = waitForOrThrow(ArtifactIO::fetchUrl(QStringLiteral("/documents/doc-plan-md/content")));
        QCOMPARE(stored == "# Plan, edited", answer == int(ArtifactPanelController::UnsavedAnswer::save));
        QCOMPARE(asked.size(), 1);
    }

    // The shown document stays editable while the next one is fetched: edits typed meanwhile are
    // asked about once the fetch is back, also after edits made before were let go of. Cancel
    // keeps them and opens nothing; discard opens the fetched one.
    void editsTypedWhileTheNextLoads_data()
    {
        QTest::addColumn<bool>("editedBefore");  // edited, and discarded when the open began
        QTest::addColumn<int>("answer");
        using A = ArtifactPanelController::UnsavedAnswer;
        QTest::newRow("cancel") << false << int(A::cancel);
        QTest::newRow("discard") << false << int(A::discard);
        QTest::newRow("discarded before, cancel") << true << int(A::cancel);
    }
    void editsTypedWhileTheNextLoads()
    {
        QFETCH(bool, editedBefore);
        QFETCH(int, answer);
        using A = ArtifactPanelController::UnsavedAnswer;
        ArtifactPanelController panel;
        panel.openFromBytes("name\nAna\n", QStringLiteral("people.csv"));
        auto* shown = static_cast<CsvBuffer*>(panel.current()->artifact.get());
        if (editedBefore)
            shown->setCellById(0, 0, QStringLiteral("Bea"));
        QList<A> answers;
        if (editedBefore)
            answers << A::discard;
        answers << A(answer);
        int asked = 0;
        ArtifactPanelController::askUnsaved = [&](QString) -> QCoro::Task<std::optional<A>> {
            ++asked;
            co_return answers.isEmpty() ? A::cancel : answers.takeFirst();
        };
        const QString next = QStringLiteral("/documents/doc-pipeline-csv/content");
        service->script(ordered_json{{"method", "GET"}, {"path", next.toStdString()}, {"passThrough", true}, {"held", true}});
        auto load = panel.openFromUrl(next, DocumentFormat::csv, QStringLiteral("pipeline.csv"));
        QTRY_COMPARE(service->heldCount(), 1);
        QCOMPARE(asked, editedBefore ? 1 : 0);
        shown->setCellById(0, 0, QStringLiteral("Ren\u00e9"));
        QVERIFY(panel.isDirty());
        QCOMPARE(service->releaseHeld(), 1);
        waitForOrThrow(std::move(load));
        QCOMPARE(asked, editedBefore ? 2 : 1);
        QVERIFY(!panel.isLoading());
        if (A(answer) == A::cancel) {
            QCOMPARE(panel.title(), QStringLiteral("people.csv"));
            QCOMPARE(panel.current()->artifact.get(), shown);
            QVERIFY(panel.isDirty());
            QCOMPARE(shown->cell(0, 0), QStringLiteral("Ren\u00e9"));
        } else {
            QCOMPARE(panel.title(), QStringLiteral("pipeline.csv"));
            QVERIFY(!panel.isDirty());
        }
    }

    // A document that cannot be saved in place is saved through the save dialog; a cancelled
    // dialog keeps it open. Nothing is asked when nothing is edited; where nobody can be asked
    // (the session ended) the edits are kept in a recovery file.
    void unsavedEditsWithoutASource()
    {
        ArtifactPanelController panel;
        panel.recoveryFolder = env->path() + QStringLiteral("/recovered");
        panel.openFromBytes("name\nJos\xe9\n", QStringLiteral("people.csv"));
        QVERIFY(waitForOrThrow(panel.closeAsking()));  // nothing edited: closes without asking
        QVERIFY(!panel.hasOpenArtifact());
        panel.openFromBytes("name\nJos\xe9\n", QStringLiteral("people.csv"));
        static_cast<CsvBuffer*>(panel.current()->artifact.get())->setCellById(0, 0, QStringLiteral("Ren\u00e9"));
        QVERIFY(!waitForOrThrow(panel.closeAsking()));  // nobody to ask: nothing is dropped
        QVERIFY(panel.hasOpenArtifact());

        ArtifactPanelController::askUnsaved = [](QString) -> QCoro::Task<std::optional<ArtifactPanelController::UnsavedAnswer>> {
            co_return ArtifactPanelController::UnsavedAnswer::save;
        };
        std::optional<QString> picked;
        QString suggested;
        ArtifactIO::saveLocationPicker = [&](QString, QString name, QString) -> QCoro::Task<std::optional<QString>> {
            suggested = name;
            const std::optional<QString> answer = picked;  // a copy: co_return would move from `picked`
            co_return answer;
        };
        QVERIFY(!waitForOrThrow(panel.closeAsking()));
        QCOMPARE(suggested, QStringLiteral("people.csv"));
        QVERIFY(panel.hasOpenArtifact());
        picked = env->path() + QStringLiteral("/people copy.csv");
        QVERIFY(waitForOrThrow(panel.closeAsking()));
        QVERIFY(!panel.hasOpenArtifact());
        QFile copy(*picked);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("name\r\nRen\xe9"));

        panel.openFromBytes("name\nJos\xe9\n", QStringLiteral("people.csv"));
        static_cast<CsvBuffer*>(panel.current()->artifact.get())->setCellById(0, 0, QStringLiteral("Ren\u00e9"));
        panel.closeKeepingEdits();
        QVERIFY(!panel.hasOpenArtifact());
        const QStringList files = QDir(panel.recoveryFolder).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].startsWith(QLatin1String("people (recovered ")));
        QFile f(QDir(panel.recoveryFolder).filePath(files[0]));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("name\r\nRen\xe9"));
    }

    void widthIsRemembered()
    {
        {
            ArtifactPanelController panel;
            QCOMPARE(panel.storedWidthOrNone(), -1.0);
            panel.setWidth(612);
        }
        ArtifactPanelController again;
        QCOMPARE(again.storedWidthOrNone(), 612.0);
    }
};

APP_TEST_CLASS(PanelControllerTest)
#include "test_panel_controller.moc"
