// The panel's header against the local service: Markdown downloaded as PDF and Word through the
// service's conversion, copies saved to the library, documents added to a conversation (with the
// snapshot question when they have no library copy), saving in place with the tooltip that says
// why it cannot, a sheet exported as CSV, and the copy-link glyph; each with the toast it shows.
#include "local_service_fixture.h"
#include "main/app_wiring.h"
#include "panel_test_support.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/user_feedback.h"
#include "test_env.h"
#include "theme/dialog_service.h"
#include "test_main.h"
#include "view_models/artifact_panel/panel_header_model.h"

#include <QClipboard>
#include <QTemporaryDir>
#include <QUrl>
#include <QStandardPaths>
#include <QScopeGuard>

using apptest::waitForOrThrow;

namespace {
// Stands in for the app's feedback sink. Variant, duration and actions are dropped, so tests
// compare text only; a toast without a message is still recorded with the separator, as in "Copied
// | ".
struct HeaderToasts : UserFeedback {
    QStringList shown;  // "title | message"
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        shown << title + QStringLiteral(" | ") + message;
    }
    bool navigate(const QString&) override { return false; }
};

// The download URL is derived from the id, so "doc-plan-md" gives
// "/documents/doc-plan-md/content". copyLink expects exactly that string on the clipboard, and
// saveInPlace scripts its failures for the same path.
BoundArtifact bound(const QString& id, const QString& kind, const QString& fileName, BoundArtifactRole role)
{
    BoundArtifact b;
    b.artifactId = id;
    b.kind = kind;
    b.fileName = fileName;
    b.role = role;
    b.downloadUrl = QStringLiteral("/documents/") + id + QStringLiteral("/content");
    return b;
}

// Tests search the joined string with a case-sensitive contains, so looking for "Add to
// conversation" does not match an item labelled "Save and add to conversation".
QString itemLabels(const QVariantList& items)
{
    QStringList labels;
    for (const QVariant& item : items)
        labels << item.toMap().value(QStringLiteral("label")).toString();
    return labels.join(QStringLiteral(" / "));
}
}  // namespace

// One service runs for the whole suite, while init gives each test row a new session, folder and
// set of hooks. Tests declare the panel before the header that points to it, so the header is
// destroyed first.
class PanelHeaderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    // Replaced in init, which deletes the folder of the previous row with the files written there.
    // A download therefore cannot be mistaken for one left by an earlier row.
    std::unique_ptr<QTemporaryDir> saved;
    HeaderToasts toasts;
    // Bearer token of the current session, for requests a test sends to the service itself instead
    // of through the panel.
    QString ownerToken;
    struct Picked {
        QString title, name, extension;
    };
    // One entry for each call of the save location hook. An empty list proves that the user was
    // never asked where to save.
    QList<Picked> picked;
    // The app's own snapshot question and save dialog, as wired.
    ArtifactPanelHeaderModel::SnapshotQuestion wiredSnapshot;
    // Both wired hooks are kept here because init overwrites the static ones before every test.
    // Only snapshotQuestion and saveDialogAsWired call these copies.
    ArtifactIO::SaveLocationPicker wiredPicker;

    // Returns the journal entries that match both path and method; an entry lacking either key
    // counts as an empty string and is passed over. Tests compare the count with exact numbers on
    // every data row, which relies on the journal holding no matching requests from earlier rows.
    QList<ordered_json> requestsTo(const QString& path, const char* method)
    {
        QList<ordered_json> out;
        for (const auto& e : service->journal())
            if (QString::fromStdString(e.value("path", "")) == path && e.value("method", "") == method)
                out << e;
        return out;
    }
    void openBound(ArtifactPanelController& panel, const BoundArtifact& artifact, const QString& conversation)
    {
        waitForOrThrow(panel.openFromBoundArtifact(artifact, conversation));
        QVERIFY(panel.hasOpenArtifact());
    }
    void openPlan(ArtifactPanelController& panel)
    {
        openBound(panel,
                  bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"), QStringLiteral("launch_plan.md"),
                        BoundArtifactRole::created),
                  QStringLiteral("conv-1"));
    }
    // Gives null when the open artifact is not Markdown. Callers use the result unchecked, so a
    // Markdown document must be open first.
    static MarkdownBuffer* markdown(ArtifactPanelController& panel)
    {
        return qobject_cast<MarkdownBuffer*>(panel.artifactObject());
    }
    // Same precondition as markdown(): null unless a CSV document is open.
    static CsvBuffer* csv(ArtifactPanelController& panel) { return qobject_cast<CsvBuffer*>(panel.artifactObject()); }

private slots:
    void initTestCase()
    {
        // Suites before this one replace the hooks and leave them cleared: wire them again.
        wireServicesToViews();
        // Has to run after the wiring and before the first init, which clears this hook; a later
        // copy would be empty and snapshotQuestion would fail at its first check.
        wiredSnapshot = ArtifactPanelHeaderModel::confirmSnapshot;
        wiredPicker = ArtifactIO::saveLocationPicker;
        APP_START_LOCAL_SERVICE(service, "mendara");
    }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        ownerToken = paneltest::freshOwnerSession(*service, env);
        saved = std::make_unique<QTemporaryDir>();
        picked.clear();
        toasts.shown.clear();
        // The sink is a member and outlives each test, but the installed pointer is global, so
        // cleanup takes it out again.
        UserFeedback::install(&toasts);
        // These hooks are static and survive from one test to the next. Emptying them here keeps
        // an answer set by one test, such as the one in addToConversation, out of another.
        ArtifactPanelController::askUnsaved = {};
        ArtifactPanelHeaderModel::confirmSnapshot = {};
        // Answers at once with a path in the temporary folder, so no dialog opens. The arguments
        // are taken by value and therefore live in the coroutine's own frame. The lambda captures
        // this, which is why cleanup clears the hook.
        ArtifactIO::saveLocationPicker = [this](QString title, QString name,
                                                QString extension) -> QCoro::Task<std::optional<QString>> {
            picked << Picked{title, name, extension};
            co_return saved->filePath(name);
        };
    }
    void cleanup()
    {
        UserFeedback::install(nullptr);
        ArtifactIO::saveLocationPicker = {};
        ArtifactPanelHeaderModel::confirmSnapshot = {};
        // Checked last, when the panels, being local to the tests, are already destroyed: a lease
        // still held at this point was not returned by its panel.
        QVERIFY(paneltest::leasesGivenBack());
    }

    // The edited text, converted by the service, lands where the save dialog points, named after
    // the document with the target's extension; both menu buttons spin while it converts.
    void downloadConverted_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("inside");
        // In a PDF content stream, Tj shows the string in brackets before it. Finding this text in
        // the raw bytes proves that the edited heading was drawn, and needs a stream that is not
        // compressed.
        QTest::newRow("pdf") << "pdf" << QByteArray("%PDF-") << QByteArray("(Edited first line) Tj");
        // A Word file is a ZIP archive, which starts with these four bytes and stores its entry
        // names as plain text, so the part name can be found without unpacking.
        QTest::newRow("docx") << "docx" << QByteArray("PK\x03\x04", 4) << QByteArray("word/document.xml");
    }
    void downloadConverted()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, inside);
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        openPlan(panel);
        QCOMPARE(itemLabels(header.downloadItems()), QStringLiteral("Markdown (.md) / PDF (.pdf) / Word (.docx)"));
        // The edit is never saved. The request checked below must carry this text, which shows
        // that the conversion works from the buffer and not from the stored file.
        markdown(panel)->setText(QStringLiteral("# Edited first line\n\nSecond (with brackets)\n"));
        // The task is kept instead of awaited here, because the busy flags can only be seen
        // between its start and its end. They must be set before the first suspension, since no
        // event loop runs before the two checks.
        auto run = header.downloadNow(target);
        QVERIFY(header.converting());
        QVERIFY(header.moreBusy());
        waitForOrThrow(std::move(run));
        QVERIFY(!header.converting());
        QVERIFY(!header.moreBusy());
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0].title, QStringLiteral("Save document"));
        // The source extension is replaced and not appended: launch_plan.md with target pdf
        // suggests launch_plan.pdf.
        QCOMPARE(picked[0].name, QStringLiteral("launch_plan.") + target);
        QCOMPARE(picked[0].extension, target);
        QFile file(saved->filePath(picked[0].name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(signature));
        // The second argument is the failure message: the first 400 bytes of the file, enough to
        // tell what came back instead.
        QVERIFY2(bytes.contains(inside), bytes.left(400).constData());
        const auto sent = requestsTo(QStringLiteral("/documents/convert"), "POST");
        QCOMPARE(sent.size(), 1);
        // The service gets the original file name along with the target, so "launch_plan.md" is
        // expected here even though the saved file has another extension.
        QCOMPARE(sent[0]["body"].value("target", ""), target.toStdString());
        QCOMPARE(sent[0]["body"].value("fileName", ""), std::string("launch_plan.md"));
        QCOMPARE(sent[0]["body"].value("markdown", ""), std::string("# Edited first line\n\nSecond (with brackets)\n"));
        // Only failure wording is ruled out; a success toast may appear without breaking this
        // test.
        QVERIFY(!toasts.shown.join(QLatin1Char('\n')).contains(QStringLiteral("Couldn't")));
    }

    // A refused conversion names the file it could not make, with no message of the server's.
    void conversionFailure_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("toast");
        // Nothing follows the separator, so the comparison also fails if the scripted "Converter
        // is down" leaks into the toast.
        QTest::newRow("pdf") << "pdf"
                             << "Couldn't prepare the PDF just now | ";
        QTest::newRow("docx") << "docx"
                              << "Couldn't prepare the Word file just now | ";
    }
    void conversionFailure()
    {
        QFETCH(QString, target);
        QFETCH(QString, toast);
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        openPlan(panel);
        // Makes the service answer the conversion with 503, and has to be set before the download
        // starts.
        service->script(ordered_json{
            {"method", "POST"}, {"path", "/documents/convert"}, {"status", 503}, {"body", {{"message", "Converter is down"}}}});
        waitForOrThrow(header.downloadNow(target));
        QCOMPARE(toasts.shown, QStringList{toast});
        // The save location is asked for only once the converted bytes have arrived, so a failed
        // conversion never shows a save dialog.
        QVERIFY(picked.isEmpty());
        QVERIFY(!header.converting());
    }

    // The service converts only for a signed-in caller and only into the formats it knows.
    void convertEndpointChecks_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The body is the same valid one as in the "pdf" row, so the missing bearer is the only
        // possible cause of the 401.
        QTest::newRow("no bearer") << false << QByteArray("{\"markdown\":\"# x\",\"target\":\"pdf\",\"fileName\":\"x.md\"}")
                                   << 401;
        QTest::newRow("unknown target") << true << QByteArray("{\"markdown\":\"# x\",\"target\":\"exe\",\"fileName\":\"x.md\"}")
                                        << 400;
        // Leaves out the file name as well as the Markdown; the target is a known one, so the 400
        // does not come from the format.
        QTest::newRow("no markdown") << true << QByteArray("{\"target\":\"pdf\"}") << 400;
        QTest::newRow("pdf") << true << QByteArray("{\"markdown\":\"# x\",\"target\":\"pdf\",\"fileName\":\"x.md\"}") << 200;
    }
    void convertEndpointChecks()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // The brand header goes with every row and the bearer only with signed-in ones, so the
        // rows differ in nothing but the bearer and the body.
        QList<QPair<QByteArray, QByteArray>> headers{{"X-Brand", "mendara"}};
        if (signedIn)
            headers << qMakePair(QByteArray("Authorization"), "Bearer " + ownerToken.toUtf8());
        const auto reply = service->request(MicroserviceHost::api, "POST", QStringLiteral("/documents/convert"),
                                            ordered_json::parse(body.toStdString()), headers);
        QCOMPARE(reply.status, status);
    }

    // A copy goes to the library under the document's name with " (copy)", its bytes as edited,
    // and its temporary file is gone afterwards.
    void saveAsNewDocument()
    {
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        openBound(panel,
                  bound(QStringLiteral("doc-pipeline-csv"), QStringLiteral("csv"), QStringLiteral("pipeline_by_region.csv"),
                        BoundArtifactRole::created),
                  QStringLiteral("conv-1"));
        // Changes column 0 of the first row, addressed by row id. The new text is looked for in
        // the upload below, which tells the edited bytes from the stored ones.
        csv(panel)->setCellById(csv(panel)->rows().first().id, 0, QStringLiteral("Edited region"));
        QVERIFY(itemLabels(header.moreItems()).contains(QStringLiteral("Save as new document")));
        waitForOrThrow(header.runMoreActionNow(QStringLiteral("saveAsNew")));
        // The suffix goes before the extension: pipeline_by_region.csv becomes pipeline_by_region
        // (copy).csv, so the copy keeps its type.
        QCOMPARE(toasts.shown,
                 QStringList{QStringLiteral("Saved as new document | pipeline_by_region (copy).csv was added to your library.")});
        const auto uploads = requestsTo(QStringLiteral("/upload/multiple"), "POST");
        QCOMPARE(uploads.size(), 1);
        // For this upload the journal holds the body as one string, unlike the JSON object of a
        // conversion, so file name and contents are both found by text search.
        const std::string body = uploads[0]["body"].get<std::string>();
        QVERIFY(body.find("pipeline_by_region (copy).csv") != std::string::npos);
        QVERIFY(body.find("Edited region") != std::string::npos);
        // The star covers the part of the temporary name that varies. The pattern has to follow
        // the real naming: if that changes, this check passes without testing anything.
        QVERIFY(QDir::temp().entryList({QStringLiteral("saveasnew_*pipeline_by_region (copy).csv")}).isEmpty());
    }

    // A document without a library copy asks first; "Cancel" uploads nothing, "Save snapshot"
    // uploads it and binds the uploaded copy. One with a library id is bound as it is.
    void addToConversation_data()
    {
        QTest::addColumn<bool>("fromLibrary");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("uploads");
        QTest::addColumn<QString>("toast");
        // An empty toast also means that nothing gets bound; the test derives the expected number
        // of bound documents from it.
        QTest::newRow("snapshot refused") << false << false << "Save and add to conversation" << 0 << "";
        QTest::newRow("snapshot saved") << false << true << "Save and add to conversation" << 1
                                        << "Added to conversation | Regions.csv is now in scope.";
        // The answer is false but never used, because a library document raises no question. Were
        // it asked after all, the count of questions would show it.
        QTest::newRow("library document") << true << false << "Add to conversation" << 0
                                          << "Added to conversation | pipeline_by_region.csv is now in scope.";
    }
    void addToConversation()
    {
        QFETCH(bool, fromLibrary);
        QFETCH(bool, answer);
        QFETCH(QString, label);
        QFETCH(int, uploads);
        QFETCH(QString, toast);
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        int asked = 0;
        // Captures the test's locals by reference, so the hook must not be called once the test
        // has returned; cleanup empties it.
        ArtifactPanelHeaderModel::confirmSnapshot = [&]() -> QCoro::Task<bool> {
            ++asked;
            co_return answer;
        };
        if (fromLibrary)
            openBound(panel,
                      bound(QStringLiteral("doc-pipeline-csv"), QStringLiteral("csv"), QStringLiteral("pipeline_by_region.csv"),
                            BoundArtifactRole::referenced),
                      QStringLiteral("conv-1"));
        else
            panel.openFromBytes(QByteArray("region,amount\nNorth,10\n"), QStringLiteral("Regions.csv"));
        // The library document was opened under conv-1. Switching to conv-9 gives a conversation
        // it is not yet bound to, without which there would be nothing to add.
        panel.setActiveConversation(QStringLiteral("conv-9"));
        QCOMPARE(header.moreItems().first().toMap().value(QStringLiteral("label")).toString(), label);
        waitForOrThrow(header.runMoreActionNow(QStringLiteral("addToConversation")));
        QCOMPARE(asked, fromLibrary ? 0 : 1);
        QCOMPARE(requestsTo(QStringLiteral("/upload/multiple"), "POST").size(), uploads);
        QCOMPARE(toasts.shown.join(QLatin1Char('\n')), toast);
        // The busy flag has to drop on every route, including the refused question where no upload
        // takes place.
        QVERIFY(!header.moreBusy());
        const QList<BoundArtifact> inConversation = panel.boundFor(QStringLiteral("conv-9"));
        QCOMPARE(inConversation.size(), toast.isEmpty() ? 0 : 1);
        if (!inConversation.isEmpty()) {
            QCOMPARE(inConversation[0].role, BoundArtifactRole::referenced);
            QCOMPARE(inConversation[0].kind, QStringLiteral("csv"));
            // A snapshot must be bound under the id of its uploaded copy, so neither an empty id
            // nor the literal "pending" will do.
            QVERIFY(!inConversation[0].artifactId.isEmpty() && inConversation[0].artifactId != QLatin1String("pending"));
            // Bound now: the menu no longer offers it.
            if (fromLibrary)
                QVERIFY(!itemLabels(header.moreItems()).contains(QStringLiteral("Add to conversation")));
        }
    }

    // Saving in place: the tooltip follows the lease and the edits; a stale document shows the
    // service's message, another failure "Could not save".
    void saveInPlace()
    {
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        openPlan(panel);
        // Must be read before the event loop runs again: opening has finished, but the lease is
        // not settled yet.
        QCOMPARE(header.saveTooltip(), QStringLiteral("Preparing to edit"));
        // Gives the lease up to five seconds and goes on as soon as it is held. The tooltips below
        // depend on it, since without the lease even an edited document cannot be saved.
        QVERIFY(QTest::qWaitFor([&] { return panel.leaseState() == QLatin1String("holding"); }, 5000));
        QCOMPARE(header.saveTooltip(), QStringLiteral("Nothing to save"));
        QVERIFY(!header.saveEnabled());
        markdown(panel)->setText(QStringLiteral("# Saved from the header\n"));
        QCOMPARE(header.saveTooltip(), QStringLiteral("Save"));
        QVERIFY(header.saveEnabled());
        waitForOrThrow(header.saveNow());
        QVERIFY(!header.unsaved());
        // Reads the document back from the service with a request of its own, so the check covers
        // what was stored and not just what the panel believes.
        const auto content = service->request(MicroserviceHost::api, "GET", QStringLiteral("/documents/doc-plan-md/content"),
                                              nullptr,
                                              {{"Authorization", "Bearer " + ownerToken.toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(content.body, QByteArray("# Saved from the header\n"));
        // A successful save in place shows no toast; the cleared unsaved mark is the only sign.
        QVERIFY(toasts.shown.isEmpty());

        // The save above left the document clean, so a new edit is needed before a save can be
        // refused.
        markdown(panel)->setText(QStringLiteral("# Again\n"));
        // For a 409 the service's message becomes the toast's title and the message stays empty.
        service->script(ordered_json{{"method", "PUT"},
                                     {"path", "/documents/doc-plan-md/content"},
                                     {"status", 409},
                                     {"body", {{"message", "Someone saved a newer version."}}}});
        waitForOrThrow(header.saveNow());
        QCOMPARE(toasts.shown, QStringList{QStringLiteral("Someone saved a newer version. | ")});
        // No new edit is needed, as the refused save left the document unsaved. For a 500 the
        // title is fixed and the service's message moves to the second part: "Could not save |
        // Disk full".
        service->script(ordered_json{{"method", "PUT"},
                                     {"path", "/documents/doc-plan-md/content"},
                                     {"status", 500},
                                     {"body", {{"message", "Disk full"}}}});
        waitForOrThrow(header.saveNow());
        QCOMPARE(toasts.shown.last(), QStringLiteral("Could not save | Disk full"));
        QVERIFY(header.unsaved());
    }

    // A workbook's active sheet opens as a CSV document of its own, titled after both, which
    // has no link to copy and cannot be saved back.
    void exportSheetAsCsv()
    {
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        openBound(panel,
                  bound(QStringLiteral("doc-revenue-xlsx"), QStringLiteral("xlsx"), QStringLiteral("quarterly_revenue.xlsx"),
                        BoundArtifactRole::created),
                  QStringLiteral("conv-1"));
        auto* workbook = qobject_cast<XlsxBuffer*>(panel.artifactObject());
        QVERIFY(workbook);
        // Takes the second sheet, so an export that ignored the active sheet and used the first
        // would get the wrong title. With fewer than two sheets, value(1) would give an empty
        // string.
        const QString sheet = workbook->sheetNames().value(1);
        workbook->setActiveSheetName(sheet);
        QVERIFY(!header.downloadHasMenu());
        QVERIFY(!header.showCopy());
        QVERIFY(
            itemLabels(header.moreItems()).contains(QStringLiteral("Export \u201C") + sheet + QStringLiteral("\u201D as CSV")));
        waitForOrThrow(header.runMoreActionNow(QStringLiteral("exportSheetAsCsv")));
        // From here the panel holds the exported CSV in place of the workbook, so the checks use
        // the copied sheet name and leave the workbook pointer alone.
        QCOMPARE(panel.kind(), QStringLiteral("csv"));
        // The workbook's extension is dropped before the names are joined: a sheet called North
        // would give "quarterly_revenue - North.csv".
        QCOMPARE(panel.title(), QStringLiteral("quarterly_revenue - ") + sheet + QStringLiteral(".csv"));
        QVERIFY(!panel.canSaveToSource());
        QCOMPARE(header.saveTooltip(), QStringLiteral("Saved copy only"));
        QCOMPARE(header.shareUrl(), QString());
        // Without a link the tooltip is the bare title, with no invitation to click.
        QCOMPARE(header.glyphTooltip(), panel.title());
        QCOMPARE(header.glyph(), QStringLiteral("table"));
    }

    // The glyph copies the document's link and says so for a moment.
    void copyLink()
    {
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        openPlan(panel);
        QCOMPARE(header.glyphTooltip(), QStringLiteral("Click to copy link to\nlaunch_plan.md"));
        header.copyLink();
        QCOMPARE(header.glyphTooltip(), QStringLiteral("Link copied"));
        if (QGuiApplication::clipboard())
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("/documents/doc-plan-md/content"));
        // The limit is the display time plus ten seconds of slack for a slow machine; the wait
        // ends as soon as the flag drops, so a normal run does not take that long.
        QVERIFY(QTest::qWaitFor([&] { return !header.linkCopied(); }, ArtifactPanelHeaderModel::linkCopiedMs + 10000));
        QCOMPARE(header.glyphTooltip(), QStringLiteral("Click to copy link to\nlaunch_plan.md"));
    }

    // "Copy" puts the document as edited on the clipboard, Markdown as its text and a CSV as CSV,
    // and says so; a workbook has no Copy.
    void copyContent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("markdown") << "markdown"
                                  << "# Edited\n\nBody\n";
        // The source ends with a line break but the copied text does not: rows are joined by line
        // breaks, with none after the last.
        QTest::newRow("csv") << "csv"
                             << "region,amount\nEdited,10";
    }
    void copyContent()
    {
        QFETCH(QString, kind);
        QFETCH(QString, clipboard);
        ArtifactPanelController panel;
        ArtifactPanelHeaderModel header;
        header.setPanel(&panel);
        if (kind == QLatin1String("markdown")) {
            OpenArtifact a;
            a.localId = QStringLiteral("plan");
            a.title = QStringLiteral("plan.md");
            a.format = DocumentFormat::markdown;
            // Opened from memory with no document on the service behind it, which shows that
            // copying needs neither a link nor a library id.
            a.source = InlineSource{};
            // release() hands the buffer over to the shared pointer, which becomes its only owner.
            a.artifact = std::shared_ptr<Artifact>(MarkdownBuffer::fromBytes("# Plan\n").release());
            panel.open(std::move(a));
            markdown(panel)->setText(QStringLiteral("# Edited\n\nBody\n"));
        } else {
            panel.openFromBytes(QByteArray("region,amount\nNorth,10\n"), QStringLiteral("regions.csv"));
            csv(panel)->setCellById(csv(panel)->rows().first().id, 0, QStringLiteral("Edited"));
        }
        QVERIFY(header.showCopy());
        // Empties the clipboard first, so text left by the previous row or another program cannot
        // satisfy the comparison.
        if (auto* board = QGuiApplication::clipboard())
            board->clear();
        waitForOrThrow(header.copyContentNow());
        QCOMPARE(toasts.shown, QStringList{QStringLiteral("Copied | ")});
        // Some platforms return clipboard text with CRLF line ends, so these are reduced to LF
        // before comparing.
        if (auto* board = QGuiApplication::clipboard())
            QCOMPARE(board->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), clipboard);
    }

    // The app's snapshot question: its title, text and buttons; "Save snapshot" answers yes,
    // Cancel or dismissing no.
    void snapshotQuestion_data()
    {
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<bool>("yes");
        QTest::newRow("save snapshot") << QVariant(true) << true;
        QTest::newRow("cancel") << QVariant(false) << false;
        // An invalid QVariant stands for a dialog closed without a choice, which has to count as a
        // no.
        QTest::newRow("dismissed") << QVariant() << false;
    }
    void snapshotQuestion()
    {
        QFETCH(QVariant, choice);
        QFETCH(bool, yes);
        QVERIFY(wiredSnapshot);
        auto& dialogs = DialogService::instance();
        dialogs.attachHost();
        // A failed QCOMPARE returns from the test early; the guard detaches the host on that way
        // out too, so the next test does not find it still attached.
        auto drop = qScopeGuard([&] { dialogs.detachHost(); });
        // The task runs up to its wait for an answer as soon as it is called, so the request is
        // already open on the next line.
        auto ask = wiredSnapshot();
        QCOMPARE(dialogs.openRequests().size(), 1);
        DialogRequest* r = dialogs.openRequests().first();
        QCOMPARE(r->kind(), QStringLiteral("confirm"));
        QCOMPARE(r->title(), QStringLiteral("Save snapshot to your library?"));
        QCOMPARE(r->body(), QStringLiteral("A copy of this document will be saved to your library so the agent can reference "
                                           "it. The snapshot won't sync if the original changes."));
        QCOMPARE(r->confirmLabel(), QStringLiteral("Save snapshot"));
        QCOMPARE(r->cancelLabel(), QStringLiteral("Cancel"));
        QVERIFY(r->barrierDismissible());
        // The answer has to be given before waiting on the task: nobody else would close the
        // dialog, and the wait could not succeed.
        r->finish(choice);
        QCOMPARE(waitForOrThrow(std::move(ask)), yes);
    }

    // The app's save dialog: titled as asked, the suggested name in the downloads folder, only
    // the asked extension; a chosen local file is the path written, a cancel none.
    void saveDialogAsWired_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void saveDialogAsWired()
    {
        QFETCH(bool, chosen);
        QVERIFY(wiredPicker);
        auto& dialogs = DialogService::instance();
        dialogs.attachHost();
        auto drop = qScopeGuard([&] { dialogs.detachHost(); });
        auto pick = wiredPicker(QStringLiteral("Save document"), QStringLiteral("launch_plan.pdf"), QStringLiteral("pdf"));
        QCOMPARE(dialogs.openRequests().size(), 1);
        DialogRequest* r = dialogs.openRequests().first();
        QCOMPARE(r->kind(), QStringLiteral("saveFile"));
        QCOMPARE(r->title(), QStringLiteral("Save document"));
        QCOMPARE(r->details().value("fileName").toString(), QStringLiteral("launch_plan.pdf"));
        QCOMPARE(r->details().value("extension").toString(), QStringLiteral("pdf"));
        // The dialog takes its folder as a URL, not a path, so it is turned back into a local path
        // before being compared with the downloads location.
        const QUrl folder(r->details().value("folder").toString());
        QVERIFY(folder.isLocalFile());
        QCOMPARE(folder.toLocalFile(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        const QString target = saved->filePath(QStringLiteral("launch_plan.pdf"));
        // The dialog answers with a file URL, while the picker must return a plain path. Nothing
        // is written here; the target only has to come back unchanged.
        r->finish(chosen ? QVariant(QUrl::fromLocalFile(target)) : QVariant());
        QCOMPARE(waitForOrThrow(std::move(pick)), chosen ? std::optional<QString>(target) : std::nullopt);
    }

    // Checks the choice of tooltip by itself, without a panel or service. The order of precedence
    // shows in the rows: the destination comes first, then whether the lease has settled, then
    // lock and token, and only with a token do the edits count.
    void saveTooltips_data()
    {
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("holding, edited") << true << true << true << true << false << true << "Save";
        QTest::newRow("holding, clean") << true << true << true << true << false << false << "Nothing to save";
        // The lock explains the missing token, so it is named; with the same flags but no lock,
        // the "lease failed" row gives "Saved copy only".
        QTest::newRow("locked") << true << true << true << false << true << true << "Locked by another editor";
        QTest::newRow("acquiring") << true << true << false << false << false << true << "Preparing to edit";
        QTest::newRow("lease failed") << true << true << true << false << false << true << "Saved copy only";
        // Not settled either, like "acquiring", yet it must not say "Preparing to edit", because
        // without a destination no lease will ever come.
        QTest::newRow("no destination") << false << false << false << false << false << true << "Saved copy only";
    }
    void saveTooltips()
    {
        QFETCH(bool, canSave);
        QFETCH(bool, session);
        QFETCH(bool, settled);
        QFETCH(bool, token);
        QFETCH(bool, locked);
        QFETCH(bool, unsaved);
        QFETCH(QString, tooltip);
        // The flags are passed by position, five of them adjacent booleans of the same meaning to
        // the compiler, so their order here must match the struct's.
        QCOMPARE(ArtifactPanelHeaderModel::saveTooltipFor({canSave, session, settled, token, locked, unsaved}), tooltip);
    }

    // The rule the rows pin down: drop a short extension, turn runs of dashes, underscores and
    // blanks into one space, trim, and raise the first letter. "q3_budget--final.csv" loses
    // ".csv", becomes "q3 budget final" and ends as "Q3 budget final".
    void prettifiedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pretty");
        QTest::newRow("dashes and underscores") << "q3_budget--final.csv"
                                                << "Q3 budget final";
        // Only the first letter is ever changed; the rest is not lowered, so REPORT stays in
        // capitals.
        QTest::newRow("own capitals kept") << "Sales_REPORT.xlsx"
                                           << "Sales REPORT";
        // Dropping the extension would leave nothing to show, so the name is returned as it came.
        QTest::newRow("only an extension") << ".md"
                                           << ".md";
        QTest::newRow("long suffix is not an extension") << "notes.markdown1"
                                                         << "Notes.markdown1";
        // The blank before the dot goes too, so trimming has to take place after the extension is
        // removed.
        QTest::newRow("blanks") << "  weekly   plan .md"
                                << "Weekly plan";
    }
    void prettifiedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, pretty);
        QCOMPARE(ArtifactPanelHeaderModel::prettifyFileName(name), pretty);
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included below, after the class is complete.
APP_TEST_CLASS(PanelHeaderTest)
#include "test_panel_header.moc"
