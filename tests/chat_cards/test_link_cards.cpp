// Link cards against the local service: which card a link becomes, the live title and status of
// a linked record fetched once, the fallback to the plain link, ids that could leave their path
// segment, and where each card's tap goes.
#include "settle_requests.h"
#include "local_service_fixture.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/entity_lookup_service.h"
#include "services/external_link_opener.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "test_main.h"
#include "view_models/chat/link_card_model.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QSignalSpy>

namespace {
class RecordingOpener final : public ExternalLinkOpener {
public:
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

// The paths of the requests the service received, leaving out the sign-in checks.
QStringList requestedPaths(LocalServiceFixture& service)
{
    QStringList out;
    for (const auto& entry : service.journal()) {
        const QString path = QString::fromStdString(entry.value("path", std::string()));
        out << path;
    }
    return out;
}

std::unique_ptr<LinkCardModel> cardFor(const QString& href, const QString& label, bool expanded = true,
                                       ArtifactPanelController* panel = nullptr)
{
    auto card = std::make_unique<LinkCardModel>();
    card->classBegin();
    card->setHref(href);
    card->setLabel(label);
    card->setExpanded(expanded);
    card->setPanel(panel);
    card->componentComplete();
    return card;
}
}  // namespace

class LinkCardsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    RecordingOpener opener;

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        ExternalLinkOpener::install(&opener);
    }
    void cleanupTestCase()
    {
        ExternalLinkOpener::install(nullptr);
        service.reset();
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->clearJournal();
        opener.opened.clear();
        apptest::holdToken(*env, *service);
    }

    void cardTypes_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("image with a label") << "https://a.example/p/photo.png"
                                            << "Photo"
                                            << "image"
                                            << "Photo"
                                            << "Image";
        QTest::newRow("image named by its file") << "https://a.example/p/photo.png"
                                                 << ""
                                                 << "image"
                                                 << "photo.png"
                                                 << "Image";
        QTest::newRow("video") << "https://a.example/v/clip.mp4?x=1"
                               << ""
                               << "video"
                               << "clip.mp4"
                               << "Video";
        QTest::newRow("csv file") << "https://a.example/d/data.csv"
                                  << "Data"
                                  << "file"
                                  << "Data"
                                  << "CSV";
        QTest::newRow("signed pdf") << "https://a.example/d/plan.pdf?sig=1"
                                    << "Plan"
                                    << "file"
                                    << "Plan"
                                    << "PDF · Temporary link. Open to view or download.";
        QTest::newRow("signed link ending in pdf") << "https://a.example/files/pdf?exp=1&uid=2"
                                                   << ""
                                                   << "file"
                                                   << "PDF document"
                                                   << "PDF · Temporary link. Open to view or download.";
        QTest::newRow("task") << "/tasks/task-m-1"
                              << "My task"
                              << "entity"
                              << "My task"
                              << "";
        QTest::newRow("entity without an id") << "/tasks/"
                                              << "Tasks"
                                              << "plain"
                                              << "Tasks"
                                              << "";
        QTest::newRow("outside page") << "https://a.example/page"
                                      << "Page"
                                      << "plain"
                                      << "Page"
                                      << "";
    }
    void cardTypes()
    {
        QFETCH(QString, href);
        QFETCH(QString, label);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, subtitle);
        auto card = cardFor(href, label);
        QCOMPARE(card->cardType(), type);
        QCOMPARE(card->name(), name);
        if (type != QLatin1String("entity"))
            QCOMPARE(card->subtitle(), subtitle);
        // A record card's lookup must land before the next case clears the journal, or it is
        // counted as that case's request.
        if (type == QLatin1String("entity") && card->loading()) {
            QSignalSpy settled(card.get(), &LinkCardModel::stateChanged);
            QVERIFY(settled.wait(5000));
        }
    }

    // A linked record of each kind with a lookup: its live title and status.
    void liveRecords_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("path");
        QTest::newRow("task") << "/tasks/task-m-3"
                              << "Draft the Ward 4 newsletter"
                              << "Working on it - due 15 Jan 2027"
                              << "/tasks/task-m-3";
        QTest::newRow("contact") << "/contacts/contact-m-1"
                                 << "Priya Raman"
                                 << "Editor at Riverside Gazette"
                                 << "/contacts/contact-m-1";
        QTest::newRow("goal") << "/goals/goal-m-1"
                              << "Grow the newsletter to 5,000 readers"
                              << "On pace - by 31 Mar 2027"
                              << "/goals/goal-m-1";
        QTest::newRow("report") << "/reports/rep-m-1"
                                << "Weekly mentions"
                                << "Ward 4 - Weekly"
                                << "/reports/rep-m-1";
        QTest::newRow("strategy") << "/strategies/strat-m-1"
                                  << "Spring push"
                                  << "Running"
                                  << "/strategies/strat-m-1";
        QTest::newRow("note") << "/notes/note-m-1?from=chat"
                              << "Hustings prep"
                              << "Bring the transport figures and the petition count."
                              << "/notes/note-m-1";
        QTest::newRow("decision") << "/decisions/dec-m-1"
                                  << "Answer press questions within the same day"
                                  << "Active - triggered 3 times"
                                  << "/decisions/dec-m-1";
    }
    void liveRecords()
    {
        QFETCH(QString, href);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, path);
        auto card = cardFor(href, QStringLiteral("link text"));
        QVERIFY(card->loading());
        QSignalSpy settled(card.get(), &LinkCardModel::stateChanged);
        QVERIFY(settled.wait(5000));
        QVERIFY(!card->loading());
        QVERIFY(!card->failed());
        QCOMPARE(card->title(), title);
        QCOMPARE(card->subtitle(), subtitle);
        QCOMPARE(requestedPaths(*service), QStringList{path});
        // Fetched once: new inputs keep the first result.
        card->setHref(QStringLiteral("/tasks/task-m-1"));
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(requestedPaths(*service).size(), 1);
        QCOMPARE(card->title(), title);
    }

    void missingRecordFallsBack()
    {
        auto card = cardFor(QStringLiteral("/tasks/no-such-task"), QStringLiteral("Old task"));
        QSignalSpy settled(card.get(), &LinkCardModel::stateChanged);
        QVERIFY(settled.wait(5000));
        QVERIFY(card->failed());
        QCOMPARE(card->title(), QStringLiteral("Old task"));
    }

    // Kinds without a lookup show the plain link at once and send nothing.
    void kindsWithoutLookup()
    {
        for (const char* href : {"/subjects/s1", "/input-streams/i1", "/playbooks/p1", "/calendar/e1", "/broadcast/b1"}) {
            auto card = cardFor(QString::fromLatin1(href), QStringLiteral("x"));
            QVERIFY2(card->failed(), href);
        }
        QVERIFY(apptest::waitUntilQuiet());
        QVERIFY(requestedPaths(*service).isEmpty());
    }

    // An id from a link stays one path segment: dot segments are refused, the rest is encoded.
    void idsStayOneSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("blank") << "  "
                               << "";
        QTest::newRow("encoded") << "a b%2F..;x"
                                 << "/tasks/a%20b%252F..%3Bx";
    }
    void idsStayOneSegment()
    {
        QFETCH(QString, id);
        QFETCH(QString, path);
        QCOMPARE(EntityLookupService::recordPath(LinkKind::task, id).value_or(QString()), path);
        if (path.isEmpty()) {
            const auto got = apptest::waitForOrThrow(EntityLookupService::fetch(LinkKind::task, id));
            QVERIFY(!got);
            QVERIFY(requestedPaths(*service).isEmpty());
        }
    }

    void teamMemberPath()
    {
        QCOMPARE(*EntityLookupService::recordPath(LinkKind::teamMember, "u 1"), QStringLiteral("/teams/members/u%201"));
    }

    // Taps: files, videos and images the panel can show open there in a wide window; outside
    // links go to the system only for http, https and mailto.
    void taps_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("panelTitle");  // empty: the panel stays closed
        QTest::addColumn<QString>("launched");
        QTest::newRow("csv wide") << "https://a.example/d/data.csv" << true << "Data"
                                  << "";
        QTest::newRow("csv narrow") << "https://a.example/d/data.csv" << false << ""
                                    << "https://a.example/d/data.csv";
        QTest::newRow("odt the panel cannot read") << "https://a.example/d/text.odt" << true << ""
                                                   << "https://a.example/d/text.odt";
        QTest::newRow("video wide") << "https://a.example/v/clip.mp4" << true << "Data"
                                    << "";
        QTest::newRow("video narrow") << "https://a.example/v/clip.mp4" << false << ""
                                      << "https://a.example/v/clip.mp4";
        QTest::newRow("file of another scheme") << "ftp://a.example/d/data.pdf" << false << ""
                                                << "";
        QTest::newRow("plain web link") << "https://a.example/page" << true << ""
                                        << "https://a.example/page";
        QTest::newRow("plain link of another scheme") << "javascript:alert(1)" << true << ""
                                                      << "";
    }
    void taps()
    {
        QFETCH(QString, href);
        QFETCH(bool, expanded);
        QFETCH(QString, panelTitle);
        QFETCH(QString, launched);
        ArtifactPanelController panel;
        auto card = cardFor(href, QStringLiteral("Data"), expanded, &panel);
        card->open();
        // Shown means loading or open: either way the document went to the panel.
        QCOMPARE(panel.isShown() ? panel.title() : QString(), panelTitle);
        QCOMPARE(opener.opened.isEmpty() ? QString() : opener.opened.first().toString(), launched);
    }

    void narrowImageOpensTheViewer()
    {
        ArtifactPanelController panel;
        auto card = cardFor(QStringLiteral("https://a.example/p/photo.png"), QString(), false, &panel);
        QSignalSpy viewer(card.get(), &LinkCardModel::mediaViewerRequested);
        card->open();
        QCOMPARE(viewer.count(), 1);
        QVERIFY(!panel.isShown());
        card->setExpanded(true);
        card->open();
        QCOMPARE(panel.title(), QStringLiteral("photo.png"));
    }
};

APP_TEST_CLASS(LinkCardsTest)
#include "test_link_cards.moc"
