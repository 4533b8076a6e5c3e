// The files icon's list: loads per conversation, reloads on the panel's refresh tick for its own
// conversation (or for all), keeps the previous files while reloading, and lets only the last of
// overlapping loads set the list.
#include "services/artifact_panel/artifact_panel_controller.h"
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
}  // namespace

class ConversationFilesTest : public QObject {
    Q_OBJECT
private slots:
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
        model.setLoader([&](QString) -> QCoro::Task<QList<BoundArtifact>> {
            const int mine = ++round;
            co_await sleep(mine == 1 ? 120 : 10);
            co_return mine == 1 ? QList<BoundArtifact>{file("old")} : QList<BoundArtifact>{file("old"), file("new")};
        });
        model.setConversationId(QStringLiteral("c1"));
        model.reload();
        QTRY_VERIFY(!model.loading());
        QCOMPARE(idsOf(model), (QStringList{"old", "new"}));
        QTest::qWait(200);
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
