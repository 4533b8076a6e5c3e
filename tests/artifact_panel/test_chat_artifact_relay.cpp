// Files the conversation's answers announce, brought into the panel: a file about to be made shows
// the loading state; an arrived file opens, replacing the same document unless it has unsaved
// edits (then only the file list reloads), and a media file already shown says it was updated, by
// the assistant of the brand the app runs as.
#include "settle_requests.h"
#include "brand_scope.h"
#include "local_service_fixture.h"
#include "panel_test_support.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/user_feedback.h"
#include "test_env.h"
#include "test_main.h"
#include "view_models/artifact_panel/chat_artifact_relay.h"
#include "view_models/artifact_panel/document_links.h"

#include <QWindow>
#include <optional>

using apptest::waitForOrThrow;

namespace {
struct RelayToasts : UserFeedback {
    QStringList titles;
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { titles << title; }
    bool navigate(const QString&) override { return false; }
};

BoundArtifact bound(const QString& id, const QString& kind, const QString& fileName)
{
    BoundArtifact b;
    b.artifactId = id;
    b.kind = kind;
    b.fileName = fileName;
    b.role = BoundArtifactRole::created;
    b.downloadUrl = QStringLiteral("/documents/") + id + QStringLiteral("/content");
    return b;
}
}  // namespace

class ChatArtifactRelayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    RelayToasts toasts;

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        paneltest::freshOwnerSession(*service, env);
        toasts.titles.clear();
        UserFeedback::install(&toasts);
        ArtifactPanelController::askUnsaved = {};
    }
    void cleanup()
    {
        UserFeedback::install(nullptr);
        QVERIFY(paneltest::leasesGivenBack());
    }

    void preOpenShowsLoading()
    {
        ArtifactPanelController panel;
        ChatArtifactRelay relay;
        relay.setPanel(&panel);
        relay.preOpen(QStringLiteral("forecast.csv"));
        QVERIFY(panel.isLoading());
        QVERIFY(panel.isShown());
        QCOMPARE(panel.title(), QStringLiteral("forecast.csv"));
    }

    // A window without room for the panel (under 840 px, where the shell lays out no panel) opens
    // nothing by itself: a file about to be made shows no loading state, a file that came opens
    // no document (its card in the answer opens it when asked), and the conversation's file list
    // still reloads. Wide again, the panel shows the next one.
    void narrowWindowOpensNothing()
    {
        QWindow window;  // the app's window
        window.resize(700, 800);
        ArtifactPanelController panel;
        ChatArtifactRelay relay;
        relay.setPanel(&panel);
        relay.setConversationId(QStringLiteral("conv-narrow"));
        const int refreshes = panel.conversationArtifactsRefresh();
        relay.preOpen(QStringLiteral("plan.md"));
        QVERIFY(!panel.isLoading());
        QVERIFY(!panel.isShown());
        relay.artifactsArrived({bound(QStringLiteral("art-plan"), QStringLiteral("markdown"), QStringLiteral("plan.md"))});
        QVERIFY(!panel.isLoading());
        QVERIFY(!panel.hasOpenArtifact());
        QCOMPARE(panel.conversationArtifactsRefresh(), refreshes + 1);
        relay.answerEnded();
        QVERIFY(!panel.isShown());
        window.resize(1280, 800);
        relay.preOpen(QStringLiteral("plan.md"));
        QVERIFY(panel.isLoading());
        panel.close();
    }

    // An answer that ends (stopped) before its announced file came leaves the loading state for
    // the failed one, whether the panel was empty or still showed another document; a file that
    // arrives after all still opens.
    void announcedFileThatNeverCame_data()
    {
        QTest::addColumn<bool>("documentOpen");
        QTest::newRow("empty panel") << false;
        QTest::newRow("a document open") << true;
    }
    void announcedFileThatNeverCame()
    {
        QFETCH(bool, documentOpen);
        ArtifactPanelController panel;
        ChatArtifactRelay relay;
        relay.setPanel(&panel);
        relay.setConversationId(QStringLiteral("conv-7"));
        if (documentOpen)
            panel.openFromBytes("name\nAna\n", QStringLiteral("people.csv"));
        relay.preOpen(QStringLiteral("plan.md"));
        QVERIFY(panel.isLoading());
        relay.answerEnded();
        QVERIFY(!panel.isLoading());
        QVERIFY(panel.isShown());
        QCOMPARE(panel.error(),
                 std::optional<QString>(QStringLiteral("plan.md didn't come through: the answer ended before it was ready.")));
        QCOMPARE(panel.title(), documentOpen ? QStringLiteral("people.csv") : QStringLiteral("plan.md"));
        relay.artifactsArrived(
            {bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"), QStringLiteral("launch_plan.md"))});
        QVERIFY(QTest::qWaitFor([&] { return panel.kind() == QLatin1String("markdown"); }, 5000));
        // An answer that ends with its file arrived changes nothing.
        relay.preOpen(QStringLiteral("next.md"));
        relay.artifactsArrived(
            {bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"), QStringLiteral("launch_plan.md"))});
        QVERIFY(QTest::qWaitFor([&] { return !panel.isLoading(); }, 5000));
        relay.answerEnded();
        QVERIFY(!panel.error());
    }

    // An arrived file opens in the panel, which takes the conversation as its active one and
    // reloads that conversation's file list.
    void arrivedFileOpens()
    {
        ArtifactPanelController panel;
        ChatArtifactRelay relay;
        relay.setPanel(&panel);
        relay.setConversationId(QStringLiteral("conv-7"));
        relay.artifactsArrived(
            {bound(QStringLiteral("doc-brief-pdf"), QStringLiteral("pdf"), QStringLiteral("weekly_brief.pdf")),
             bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"), QStringLiteral("launch_plan.md"))});
        QVERIFY(QTest::qWaitFor([&] { return panel.hasOpenArtifact(); }, 5000));
        QCOMPARE(panel.kind(), QStringLiteral("pdf"));
        QCOMPARE(panel.activeConversationId(), std::optional<QString>(QStringLiteral("conv-7")));
        QCOMPARE(panel.conversationArtifactsRefresh(), 1);
        QCOMPARE(panel.lastRefreshedConversationId(), std::optional<QString>(QStringLiteral("conv-7")));
        QVERIFY(toasts.titles.isEmpty());
    }

    // An answer that goes on while the user opened another conversation over its page leaves the
    // panel to that one: its file about to be made shows no loading state, the file that came
    // opens nothing there (its card in the answer opens it), and its own file list still reloads.
    void anotherConversationKeepsThePanel()
    {
        ArtifactPanelController panel;
        ChatArtifactRelay relay;
        relay.setPanel(&panel);
        relay.setConversationId(QStringLiteral("conv-left"));
        panel.setActiveConversationId(QStringLiteral("conv-open"));
        const int refreshes = panel.conversationArtifactsRefresh();
        relay.preOpen(QStringLiteral("plan.md"));
        QVERIFY(!panel.isLoading());
        QVERIFY(!panel.isShown());
        relay.artifactsArrived(
            {bound(QStringLiteral("doc-plan-md"), QStringLiteral("markdown"), QStringLiteral("launch_plan.md"))});
        QVERIFY(apptest::waitUntilQuiet());
        QVERIFY(!panel.isLoading());
        QVERIFY(!panel.hasOpenArtifact());
        QCOMPARE(panel.activeConversationId(), std::optional<QString>(QStringLiteral("conv-open")));
        QCOMPARE(panel.conversationArtifactsRefresh(), refreshes + 1);
        QCOMPARE(panel.lastRefreshedConversationId(), std::optional<QString>(QStringLiteral("conv-left")));
        relay.answerEnded();
        QVERIFY(!panel.isShown());
    }

    // The same document arriving again while it is open.
    void sameDocumentAgain_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("brand");  // the app's brand as the file arrives; "" the fixture's
        QTest::newRow("edited markdown stays") << "doc-plan-md"
                                               << "markdown"
                                               << "launch_plan.md" << true << false << ""
                                               << "";
        QTest::newRow("clean markdown reopens") << "doc-plan-md"
                                                << "markdown"
                                                << "launch_plan.md" << false << true << ""
                                                << "";
        QTest::newRow("edited csv stays") << "doc-pipeline-csv"
                                          << "csv"
                                          << "pipeline_by_region.csv" << true << false << ""
                                          << "";
        QTest::newRow("pdf reopens, said") << "doc-brief-pdf"
                                           << "pdf"
                                           << "weekly_brief.pdf" << false << true << "Updated by Nerio"
                                           << "mendara";
        QTest::newRow("pdf reopens, said by the Quorvel assistant") << "doc-brief-pdf"
                                                                    << "pdf"
                                                                    << "weekly_brief.pdf" << false << true << "Updated by Quorvel"
                                                                    << "quorvel";
    }
    void sameDocumentAgain()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(bool, edited);
        QFETCH(bool, reopened);
        QFETCH(QString, toast);
        QFETCH(QString, brand);
        ArtifactPanelController panel;
        ChatArtifactRelay relay;
        relay.setPanel(&panel);
        relay.setConversationId(QStringLiteral("conv-7"));
        const BoundArtifact artifact = bound(id, kind, file);
        waitForOrThrow(panel.openFromBoundArtifact(artifact, QStringLiteral("conv-7")));
        if (edited) {
            if (auto* md = qobject_cast<MarkdownBuffer*>(panel.artifactObject()))
                md->setText(QStringLiteral("# mine\n"));
            if (auto* csv = qobject_cast<CsvBuffer*>(panel.artifactObject()))
                csv->setCellById(csv->rows().first().id, 0, QStringLiteral("mine"));
            QVERIFY(panel.isDirty());
        }
        // Edits are left alone without a question (a question answered "discard" would drop them).
        int asked = 0;
        ArtifactPanelController::askUnsaved = [&](QString) -> QCoro::Task<std::optional<ArtifactPanelController::UnsavedAnswer>> {
            ++asked;
            co_return ArtifactPanelController::UnsavedAnswer::discard;
        };
        QObject* before = panel.artifactObject();
        const int refreshes = panel.conversationArtifactsRefresh();
        {
            // Only while the relay takes the file: the reopen it starts asks the fixture's service.
            std::optional<BrandScope> runAs;
            if (!brand.isEmpty())
                runAs.emplace(brand);
            relay.artifactsArrived({artifact});
        }
        if (reopened)
            QVERIFY(QTest::qWaitFor([&] { return panel.artifactObject() && panel.artifactObject() != before; }, 10000));
        else
            QVERIFY(apptest::waitUntilQuiet());  // the relay's refresh and any reopen it asked for are done
        QCOMPARE(panel.artifactObject() != before, reopened);
        QCOMPARE(panel.isDirty(), edited);
        QCOMPARE(panel.conversationArtifactsRefresh(), refreshes + 1);
        QCOMPARE(toasts.titles.join(QLatin1Char(',')), toast);
        QCOMPARE(asked, 0);
        ArtifactPanelController::askUnsaved = {};
    }

    // A link in an answer that names a document opens in the panel on a wide window only.
    void documentLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("title");
        QTest::newRow("pdf file, wide") << "https://files.example/q3/brief.pdf?sig=abc" << 840.0 << true << "brief.pdf";
        QTest::newRow("pdf file, narrow") << "https://files.example/q3/brief.pdf" << 839.0 << false << "";
        QTest::newRow("signed link ending in pdf")
            << "https://files.example/docs/42/pdf?exp=1&sig=ab12" << 1200.0 << true << "PDF document";
        QTest::newRow("format query") << "https://files.example/download?id=7&format=pdf" << 1200.0 << true << "download";
        QTest::newRow("web page") << "https://www.example.com/about" << 1200.0 << false << "";
    }
    void documentLinks()
    {
        QFETCH(QString, url);
        QFETCH(double, width);
        QFETCH(bool, taken);
        QFETCH(QString, title);
        ArtifactPanelController panel;
        QCOMPARE(DocumentLinks::tryOpenInArtifactPanel(&panel, url, width), taken);
        QCOMPARE(panel.hasOpenArtifact() || panel.isLoading(), taken);
        if (taken)
            QCOMPARE(panel.title(), title);
    }

    // A document link that fails to open closes the panel and says so; a newer load stays.
    void documentLinkFailure()
    {
        ArtifactPanelController panel;
        QVERIFY(DocumentLinks::tryOpenInArtifactPanel(&panel, QStringLiteral("http://127.0.0.1:1/sheet.csv"), 1200));
        QVERIFY(QTest::qWaitFor([&] { return !toasts.titles.isEmpty(); }, 10000));
        QCOMPARE(toasts.titles, QStringList{QStringLiteral("Could not open document")});
        QVERIFY(!panel.isShown());

        QVERIFY(DocumentLinks::tryOpenInArtifactPanel(&panel, QStringLiteral("http://127.0.0.1:1/other.csv"), 1200));
        panel.beginLoading(QStringLiteral("newer.csv"));
        QVERIFY(QTest::qWaitFor([&] { return toasts.titles.size() == 2; }, 10000));
        QVERIFY(panel.isLoading());
        QCOMPARE(panel.title(), QStringLiteral("newer.csv"));
    }
};

APP_TEST_CLASS(ChatArtifactRelayTest)
#include "test_chat_artifact_relay.moc"
