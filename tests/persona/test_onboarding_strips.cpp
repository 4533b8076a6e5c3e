// The flavour strip's rotation (never the same line twice, one line never rotates, a new role
// only picks a new start) and the ingestion strip's polling (on while a source is queued or
// learning, over for good once all settled or an answer is empty), timers shortened.
#include "queued_work.h"
#include "held_answer.h"
#include "test_main.h"
#include "view_models/record_list_model.h"
#include "widgets/onboarding/ingestion_progress_strip_model.h"
#include "widgets/onboarding/onboarding_flavor_strip_model.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QtTest/QtTest>
#include <deque>

namespace {
IngestionConnectorStatus connector(const QString& name, const QString& state, const QString& label = {})
{
    IngestionConnectorStatus s;
    s.connector = name;
    s.state = state;
    s.label = label;
    return s;
}

// A fetch that gives `answers` in turn ("connector:state" each) and nothing once they run out,
// counting its calls in `asked`.
IngestionProgressStripModel::Fetch answersInTurn(const QList<QStringList>& answers, int& asked)
{
    return [&answers, &asked]() -> QCoro::Task<QList<IngestionConnectorStatus>> {
        const QStringList answer = answers.value(asked++);
        QList<IngestionConnectorStatus> out;
        for (const auto& a : answer)
            out << connector(a.section(QLatin1Char(':'), 0, 0), a.section(QLatin1Char(':'), 1));
        co_return out;
    };
}
}  // namespace

class OnboardingStripsTest : public QObject {
    Q_OBJECT
private slots:
    void nextIndex_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("next");
        QTest::newRow("another line is taken") << 2 << 6 << 4 << 4;
        QTest::newRow("the same line moves on") << 2 << 6 << 2 << 3;
        QTest::newRow("the last wraps to the first") << 5 << 6 << 5 << 0;
        QTest::newRow("two lines alternate") << 1 << 2 << 1 << 0;
        QTest::newRow("one line stays") << 0 << 1 << 0 << 0;
    }
    void nextIndex()
    {
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(int, drawn);
        QFETCH(int, next);
        QCOMPARE(OnboardingFlavorStripModel::nextIndex(current, count, drawn), next);
    }

    void flavorRotatesWithoutRepeats()
    {
        OnboardingFlavorStripModel strip;
        // The draws: the seed 3, then ticks drawing 3 (a repeat: moves on), 0, 0 (a repeat), 5.
        std::deque<int> draws{3, 3, 0, 0, 5};
        strip.setDraw([&](int n) {
            const int d = draws.empty() ? 0 : draws.front();
            if (!draws.empty())
                draws.pop_front();
            return d % n;
        });
        strip.setIntervalMs(60000);
        strip.setRoleId(QStringLiteral("founder"));
        strip.start();
        QVERIFY(strip.rotating());
        QCOMPARE(strip.line(), QStringLiteral("Stitching together your thought-leadership voice."));
        QList<int> seen{strip.index()};
        for (int i = 0; i < 4; ++i) {
            strip.tick();
            seen << strip.index();
        }
        QCOMPARE(seen, (QList<int>{3, 4, 0, 1, 5}));
    }

    void flavorTimerTicksEveryInterval()
    {
        OnboardingFlavorStripModel strip;
        strip.setIntervalMs(15);
        strip.setRoleId(QStringLiteral("politician"));
        strip.start();
        QString last = strip.line();
        int changes = 0;
        QObject::connect(&strip, &OnboardingFlavorStripModel::lineChanged, &strip, [&] {
            QVERIFY(strip.line() != last);  // never the same line twice in a row
            last = strip.line();
            ++changes;
        });
        QTRY_VERIFY(changes >= 5);
    }

    void flavorStates_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("rotates");
        QTest::newRow("a persona rotates") << "vc-fund" << true << true;
        QTest::newRow("something else rotates") << "freestyle" << true << true;
        QTest::newRow("no role shows nothing") << "" << false << false;
        QTest::newRow("unknown role shows nothing") << "astronaut" << false << false;
    }
    void flavorStates()
    {
        QFETCH(QString, role);
        QFETCH(bool, shows);
        QFETCH(bool, rotates);
        OnboardingFlavorStripModel strip;
        strip.setRoleId(role);
        strip.start();
        QCOMPARE(!strip.line().isEmpty(), shows);
        QCOMPARE(strip.rotating(), rotates);
    }

    // The walker hands the lines themselves; a role id, when set, wins over them.
    void givenLinesRotateUntilARoleComes()
    {
        OnboardingFlavorStripModel strip;
        strip.setDraw([](int) { return 0; });
        strip.setGivenLines({QStringLiteral("One."), QStringLiteral("Two.")});
        strip.start();
        QCOMPARE(strip.line(), QStringLiteral("One."));
        QVERIFY(strip.rotating());
        strip.tick();
        QCOMPARE(strip.line(), QStringLiteral("Two."));
        strip.setRoleId(QStringLiteral("poultry-farm"));
        QCOMPARE(strip.line(), QStringLiteral("Reading price reports and market news for your region."));
        strip.setGivenLines({QStringLiteral("Three.")});
        QCOMPARE(strip.lines().size(), 6);
    }

    void newRoleReseedsButKeepsTheTimer()
    {
        OnboardingFlavorStripModel strip;
        std::deque<int> draws{1, 3};
        strip.setDraw([&](int n) {
            const int d = draws.empty() ? 0 : draws.front();
            if (!draws.empty())
                draws.pop_front();
            return d % n;
        });
        strip.setIntervalMs(60000);
        strip.setRoleId(QStringLiteral("store"));
        strip.start();
        QCOMPARE(strip.line(), QStringLiteral("Mapping what needs a reply today."));
        strip.setRoleId(QStringLiteral("brand"));  // a new id: a new random start
        QCOMPARE(strip.line(), QStringLiteral("Stitching together your brand reputation brief."));
        QVERIFY(strip.rotating());
        strip.setRoleId(QStringLiteral("brand"));  // the same role keeps its line
        QCOMPARE(strip.line(), QStringLiteral("Stitching together your brand reputation brief."));
        strip.setRoleId(QString());  // none: nothing shown, the timer left as it is
        QVERIFY(strip.line().isEmpty());
        QVERIFY(strip.rotating());
    }

    void ingestionPolling_data()
    {
        QTest::addColumn<QList<QStringList>>("answers");  // each answer: "connector:state"
        QTest::addColumn<int>("requests");
        QTest::newRow("empty first answer: one request") << QList<QStringList>{{}} << 1;
        QTest::newRow("queued then done: two requests")
            << QList<QStringList>{{"linkedin:queued"}, {"linkedin:done"}, {"linkedin:done"}} << 2;
        QTest::newRow("queued, done, learning keep polling") << QList<QStringList>{{"a:queued", "b:done", "c:learning"},
                                                                                   {"a:done", "b:done", "c:learning"},
                                                                                   {"a:done", "b:done", "c:done"}}
                                                             << 3;
        QTest::newRow("done, not started, done stop at once") << QList<QStringList>{{"a:done", "b:not_started", "c:done"}} << 1;
        QTest::newRow("an unlisted state counts as settled") << QList<QStringList>{{"a:failed", "b:done"}} << 1;
        QTest::newRow("a failure mid-way ends it") << QList<QStringList>{{"a:learning"}, {}, {"a:learning"}} << 2;
    }
    void ingestionPolling()
    {
        QFETCH(QList<QStringList>, answers);
        QFETCH(int, requests);
        int asked = 0;
        IngestionProgressStripModel strip(answersInTurn(answers, asked), nullptr);
        strip.setIntervalMs(20);
        QCOMPARE(asked, 0);  // nothing before it is active
        strip.setActive(true);
        QTRY_COMPARE(asked, requests);
        QTRY_VERIFY(!strip.polling());
        QTest::qWait(100);  // five of its 20 ms intervals, the strip's own timer: no request after the polling ended
        QCOMPARE(asked, requests);
    }

    void ingestionRowsNameAndMarkEachSource()
    {
        IngestionProgressStripModel strip(
            []() -> QCoro::Task<QList<IngestionConnectorStatus>> {
                co_return QList<IngestionConnectorStatus>{connector("linkedin", "learning", "LinkedIn"),
                                                          connector("zoho_books", "done"), connector("mystery", "not_started")};
            },
            nullptr);
        strip.setActive(true);
        QTRY_COMPARE(strip.statuses().size(), 3);
        const auto rows = strip.statuses();
        QCOMPARE(rows[0].toMap().value("name").toString(), QStringLiteral("LinkedIn"));
        QVERIFY(rows[0].toMap().value("active").toBool());
        QVERIFY(!rows[0].toMap().value("icon").toString().isEmpty());
        QCOMPARE(rows[1].toMap().value("name").toString(), QStringLiteral("zoho_books"));  // no label: the connector
        QVERIFY(rows[1].toMap().value("done").toBool());
        QVERIFY(!rows[2].toMap().value("active").toBool() && !rows[2].toMap().value("done").toBool());
        QVERIFY(rows[2].toMap().value("icon").toString().isEmpty());  // the view draws its generic icon
        QVERIFY(strip.polling());
    }

    // The same sources again change only the rows whose state moved; other sources lay the list
    // out afresh.
    void ingestionRowsChangeOneAtATime()
    {
        QList<QStringList> answers{{"a:queued", "b:learning"}, {"a:done", "b:learning"}, {"c:learning"}, {}};
        int asked = 0;
        IngestionProgressStripModel strip(answersInTurn(answers, asked), nullptr);
        RecordListModel* rows = strip.rows();
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        strip.setIntervalMs(400);
        strip.setActive(true);
        QTRY_COMPARE(rows->count(), 2);
        QCOMPARE(resets.count(), 1);
        QTRY_COMPARE(asked, 2);
        QTRY_COMPARE(changed.count(), 1);  // "a" done; "b" untouched
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(resets.count(), 1);
        QVERIFY(rows->get(0).toMap().value("done").toBool());
        QTRY_COMPARE(asked, 3);
        QTRY_COMPARE(resets.count(), 2);
        QCOMPARE(rows->count(), 1);
        QVERIFY(rows->get(0).toMap().value("first").toBool());
    }

    // Switched off (the strip went away) while a request is out: the late answer changes nothing
    // and schedules nothing.
    void lateAnswerAfterStopIsDropped()
    {
        apptest::HeldAnswer held;
        IngestionProgressStripModel strip(
            [&]() -> QCoro::Task<QList<IngestionConnectorStatus>> {
                co_await held;
                co_return QList<IngestionConnectorStatus>{connector("linkedin", "queued")};
            },
            nullptr);
        strip.setActive(true);
        QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 1, 10000);
        strip.setActive(false);
        held.release();  // the answer arrives after the stop
        QCOMPARE(held.answered(), 1);
        QVERIFY(apptest::waitForQueuedWork());
        QVERIFY(strip.statuses().isEmpty());
        QVERIFY(!strip.polling());
    }
};

APP_TEST_CLASS(OnboardingStripsTest)
#include "test_onboarding_strips.moc"
