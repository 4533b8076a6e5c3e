// The files icon's list: loads per conversation, reloads on the panel's refresh tick for its own
// conversation (or for all), keeps the previous files while reloading, and lets only the last of
// overlapping loads set the list.
#include "settle_requests.h"
#include "queued_work.h"
#include "held_answer.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/external_link_opener.h"
#include "services/user_feedback.h"
#include "view_models/chat/card_tools.h"
#include "test_main.h"
#include "view_models/chat/conversation_files_model.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

namespace {
BoundArtifact file(const QString& id)
{
    BoundArtifact a;
    a.artifactId = id;
    a.fileName = id + QStringLiteral(".md");
    a.kind = QStringLiteral("markdown");
    a.downloadUrl = QStringLiteral("https://files.example.org/") + id + QStringLiteral(".md");
    return a;
}

QCoro::Task<void> sleep(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

QStringList idsOf(const ConversationFilesModel& m)
{
    QStringList out;
    for (const auto& f : m.files())
        out << f.artifactId;
    return out;
}
struct AttachmentToasts : UserFeedback {
    QStringList shown;  // "title|message"
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        shown << title + QLatin1Char('|') + message;
    }
    bool navigate(const QString&) override { return false; }
};
struct AttachmentOpener : ExternalLinkOpener {
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};
}  // namespace

class ConversationFilesTest : public QObject {
    Q_OBJECT
private slots:
    // A tapped attachment: in a wide window a file the panel reads opens there, anything else
    // (and every file in a narrow window) outside the app; without an address nothing happens.
    void attachmentOpens_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("hasUrl");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("wide, csv") << "rows.csv" << true << true << "panel";
        QTest::newRow("narrow, csv") << "rows.csv" << true << false << "external";
        QTest::newRow("wide, unknown format") << "tool.exe" << true << true << "external";
        QTest::newRow("no address") << "rows.csv" << false << true << "none";
    }
    void attachmentOpens()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, hasUrl);
        QFETCH(bool, expanded);
        QFETCH(QString, outcome);
        AttachmentOpener opener;
        ExternalLinkOpener::install(&opener);
        AttachmentToasts toasts;
        UserFeedback::install(&toasts);
        ArtifactPanelController panel;
        QVariantMap attachment{{"id", "att-1"}, {"fileName", fileName}, {"fileType", "DOCUMENT"}};
        if (hasUrl)
            attachment["url"] = "http://127.0.0.1:9/files/" + fileName;  // nothing listens there
        QCOMPARE(CardTools::openAttachment(&panel, attachment, expanded, QStringLiteral("conv-7")), outcome);
        QCOMPARE(opener.opened.size(), outcome == QLatin1String("external") ? 1 : 0);
        if (outcome == QLatin1String("panel")) {
            // The panel's load fails: the chat says so.
            QTRY_COMPARE_WITH_TIMEOUT(toasts.shown.size(), 1, 10000);
            QVERIFY(toasts.shown.first().startsWith(QStringLiteral("Could not open attachment|")));
            QVERIFY(toasts.shown.first().size() > QStringLiteral("Could not open attachment|").size());
        } else {
            QVERIFY(apptest::waitUntilQuiet());
            QVERIFY(toasts.shown.isEmpty());
        }
        UserFeedback::install(nullptr);
        ExternalLinkOpener::install(nullptr);
    }

    void ticksReloadTheirConversationOnly()
    {
        ArtifactPanelController panel;
        ConversationFilesModel model;
        QStringList calls;
        QList<BoundArtifact> served;
        model.setLoader([&](QString id) -> QCoro::Task<QList<BoundArtifact>> {
            calls << id;
            // A copy: GCC 12 moves from a captured reference named in co_return.
            co_return QList<BoundArtifact>(served);
        });
        model.setPanel(&panel);
        model.setConversationId(QStringLiteral("c1"));
        QTRY_VERIFY(!model.loading());
        QCOMPARE(model.count(), 0);

        served = {file("a")};
        panel.bumpConversationArtifactsRefresh(QStringLiteral("c2"));
        QCOMPARE(calls, QStringList{"c1"});
        panel.bumpConversationArtifactsRefresh(QStringLiteral("c1"));
        QTRY_COMPARE(model.count(), 1);
        panel.bumpConversationArtifactsRefresh(std::nullopt);
        QCOMPARE(calls, (QStringList{"c1", "c1", "c1"}));

        // A new panel takes the listener with it.
        ArtifactPanelController other;
        model.setPanel(&other);
        panel.bumpConversationArtifactsRefresh(std::nullopt);
        QCOMPARE(calls.size(), 3);
        other.bumpConversationArtifactsRefresh(QStringLiteral("c1"));
        QCOMPARE(calls.size(), 4);
        QCOMPARE(model.filesVariant().first().toMap().value("boundText").toString(), QStringLiteral("Never"));
    }

    void reloadKeepsTheCount()
    {
        ConversationFilesModel model;
        int round = 0;
        model.setLoader([&](QString) -> QCoro::Task<QList<BoundArtifact>> {
            const int mine = ++round;
            if (mine == 2)
                co_await sleep(50);
            co_return QList<BoundArtifact>{file("a"), file("b")};
        });
        model.setConversationId(QStringLiteral("c1"));
        QTRY_COMPARE(model.count(), 2);
        model.reload();
        QVERIFY(model.loading());
        QCOMPARE(model.count(), 2);
        QTRY_VERIFY(!model.loading());
    }

    // The first of two overlapping loads ends last: its older answer is dropped.
    void lastStartedLoadWins()
    {
        ConversationFilesModel model;
        int round = 0;
        apptest::HeldAnswer firstLoad;
        model.setLoader([&](QString) -> QCoro::Task<QList<BoundArtifact>> {
            const int mine = ++round;
            if (mine == 1)
                co_await firstLoad;
            co_return mine == 1 ? QList<BoundArtifact>{file("old")} : QList<BoundArtifact>{file("old"), file("new")};
        });
        model.setConversationId(QStringLiteral("c1"));
        QTRY_COMPARE_WITH_TIMEOUT(firstLoad.asked(), 1, 10000);
        model.reload();
        QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
        QCOMPARE(idsOf(model), (QStringList{"old", "new"}));
        firstLoad.release();  // the older answer arrives last
        QCOMPARE(firstLoad.answered(), 1);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(idsOf(model), (QStringList{"old", "new"}));
    }

    void openGoesToThePanel()
    {
        ArtifactPanelController panel;
        ConversationFilesModel model;
        model.setLoader([&](QString) -> QCoro::Task<QList<BoundArtifact>> { co_return QList<BoundArtifact>{file("a")}; });
        model.setPanel(&panel);
        model.setConversationId(QStringLiteral("c1"));
        QTRY_COMPARE(model.count(), 1);
        model.open(0);
        QCOMPARE(panel.openBackendArtifactId(), QStringLiteral("a"));
        model.open(5);
    }
};

APP_TEST_CLASS(ConversationFilesTest)
#include "test_conversation_files.moc"
