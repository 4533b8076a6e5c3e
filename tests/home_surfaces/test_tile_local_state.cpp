// What a home keeps for its tiles across rebuilds: a queue's card lives while its queue does (the
// same card however often the tiles are presented), and starts afresh when the queue leaves or
// changes length; decided review rows stay left out of their own widget only.
#include "held_answer.h"
#include "services/dio_client.h"
#include "home_surfaces/action_queue_rows.h"
#include "test_main.h"
#include "widgets/home_v2/tile_local_state.h"
#include "widgets/home_v2/tile_logic.h"

#include <QSignalSpy>
#include <QTest>

using nlohmann::ordered_json;

namespace {
HomeWidget queueOf(const QString& id, int items)
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < items; ++i)
        list.push_back({{"id", "q" + std::to_string(i)}, {"source", "Ann"}});
    HomeWidget w;
    w.id = id;
    w.metadata = ordered_json{{"actionQueue", ordered_json{{"items", list}}}};
    return w;
}
HomeWidget queueWith(const QString& id, const QStringList& items)
{
    ordered_json list = ordered_json::array();
    for (const auto& item : items)
        list.push_back({{"id", item.toStdString()}, {"source", "Ann"}, {"draft", "Thanks!"}});
    HomeWidget w;
    w.id = id;
    w.metadata = ordered_json{{"actionQueue", ordered_json{{"items", list}}}};
    return w;
}
using homequeue::rowOf;
QCoro::Task<void> heldApproval(QString id, apptest::HeldAnswer& held, QStringList& calls, bool approved)
{
    calls << id;
    co_await held;
    if (!approved)
        throw DioException(DioExceptionType::badResponse, QStringLiteral("Request failed (500)"));
}
}  // namespace

class TestTileLocalState : public QObject {
    Q_OBJECT
private slots:
    void aQueueCardLivesWithItsQueue()
    {
        QObject owner;
        TileLocalState state(&owner);
        QCOMPARE(state.actionQueueCard(QString()), nullptr);
        const QString inbox = TilePresenter::actionQueueKey(QStringLiteral("inbox"), 2);
        const QString reviews = TilePresenter::actionQueueKey(QStringLiteral("reviews"), 1);
        ActionQueueCardModel* first = state.actionQueueCard(inbox);
        ActionQueueCardModel* second = state.actionQueueCard(reviews);
        QVERIFY(first && second && first != second);
        QCOMPARE(first->parent(), &owner);

        // The same widgets again: the same cards.
        state.keepQueuesOf({queueOf(QStringLiteral("inbox"), 2), queueOf(QStringLiteral("reviews"), 1)});
        QCOMPARE(state.actionQueueCard(inbox), first);
        QCOMPARE(state.actionQueueCard(reviews), second);

        // The inbox's queue grew and the reviews left: both cards go, the new queue gets its own.
        QSignalSpy firstGone(first, &QObject::destroyed);
        QSignalSpy secondGone(second, &QObject::destroyed);
        state.keepQueuesOf({queueOf(QStringLiteral("inbox"), 3)});
        QTRY_COMPARE(firstGone.count(), 1);
        QTRY_COMPARE(secondGone.count(), 1);
        ActionQueueCardModel* grown = state.actionQueueCard(TilePresenter::actionQueueKey(QStringLiteral("inbox"), 3));
        QVERIFY(grown);
        QVERIFY(state.actionQueueCard(reviews) != nullptr);
    }

    // A send still on its way when the tile's queue changes length (another draft decided or
    // delivered) goes on in the queue's new card: the row keeps its spinner there, takes no second
    // send, and shows what became of the first.
    void aSendOutlivesTheCardOfItsQueue_data()
    {
        QTest::addColumn<bool>("approved");
        QTest::newRow("approved") << true;
        QTest::newRow("failed") << false;
    }
    void aSendOutlivesTheCardOfItsQueue()
    {
        QFETCH(bool, approved);
        QObject owner;
        TileLocalState state(&owner);
        apptest::HeldAnswer held;
        QStringList calls;
        const ActionQueueCardModel::Approve approve = [&](QString id) -> QCoro::Task<void> {
            calls << id;
            co_await held;
            if (!approved)
                throw DioException(DioExceptionType::badResponse, QStringLiteral("Request failed (500)"));
        };
        const auto cardOf = [&](const HomeWidget& w) {
            const auto queue = SafePreview::actionQueue(w);
            ActionQueueCardModel* card = state.actionQueueCard(TilePresenter::actionQueueKey(w.id, queue->items.size()));
            card->setApprove(approve);
            card->setQueue(*queue);
            return card;
        };
        const HomeWidget three = queueWith(QStringLiteral("inbox"), {"q0", "q1", "q2"});
        state.keepQueuesOf({three});
        ActionQueueCardModel* first = cardOf(three);
        first->send(QStringLiteral("q1"));
        QCOMPARE(held.asked(), 1);

        const HomeWidget two = queueWith(QStringLiteral("inbox"), {"q1", "q2"});
        state.keepQueuesOf({two});
        ActionQueueCardModel* next = cardOf(two);
        QVERIFY(next != first);
        QCOMPARE(rowOf(*next, QStringLiteral("q1")).value(QStringLiteral("phase")).toString(), QStringLiteral("sending"));
        next->send(QStringLiteral("q1"));
        QCOMPARE(calls, QStringList{QStringLiteral("q1")});

        held.release();
        if (approved) {
            QCOMPARE(rowOf(*next, QStringLiteral("q1")).value(QStringLiteral("phase")).toString(), QStringLiteral("sent"));
            QTRY_VERIFY(rowOf(*next, QStringLiteral("q1")).isEmpty());
            QVERIFY(!rowOf(*next, QStringLiteral("q2")).isEmpty());
        } else {
            const QVariantMap row = rowOf(*next, QStringLiteral("q1"));
            QCOMPARE(row.value(QStringLiteral("phase")).toString(), QStringLiteral("idle"));
            QCOMPARE(row.value(QStringLiteral("error")).toString(), QStringLiteral("Not sent \u2014 try again."));
            next->send(QStringLiteral("q1"));  // and it may be sent again
            QCOMPARE(calls.size(), 2);
        }
    }

    // The home left while a send is on its way and opened again: the new home's card shows that
    // row being sent and takes no second send; once the first answers, the row shows its outcome.
    void aSendOutlivesTheHomeItWasSentFrom_data()
    {
        QTest::addColumn<bool>("approved");
        QTest::newRow("approved") << true;
        QTest::newRow("failed") << false;
    }
    void aSendOutlivesTheHomeItWasSentFrom()
    {
        QFETCH(bool, approved);
        apptest::HeldAnswer held;
        QStringList calls;
        // The first card goes with its home while its fake waits: the fake keeps nothing in it.
        const ActionQueueCardModel::Approve approve = [&](QString id) { return heldApproval(id, held, calls, approved); };
        const HomeWidget queue = queueWith(QStringLiteral("inbox"), {"left-q1", "left-q2"});
        const auto cardOf = [&](TileLocalState& state) {
            state.keepQueuesOf({queue});
            ActionQueueCardModel* card = state.actionQueueCard(TilePresenter::actionQueueKey(queue.id, 2));
            card->setApprove(approve);
            card->setQueue(*SafePreview::actionQueue(queue));
            return card;
        };
        {
            QObject home;
            TileLocalState state(&home);
            cardOf(state)->send(QStringLiteral("left-q1"));
            QCOMPARE(held.asked(), 1);
        }

        QObject home;
        TileLocalState state(&home);
        ActionQueueCardModel* again = cardOf(state);
        QCOMPARE(rowOf(*again, QStringLiteral("left-q1")).value(QStringLiteral("phase")).toString(), QStringLiteral("sending"));
        again->send(QStringLiteral("left-q1"));
        QCOMPARE(calls, QStringList{QStringLiteral("left-q1")});

        held.release();
        if (approved) {
            QCOMPARE(rowOf(*again, QStringLiteral("left-q1")).value(QStringLiteral("phase")).toString(), QStringLiteral("sent"));
            QTRY_VERIFY(rowOf(*again, QStringLiteral("left-q1")).isEmpty());
        } else {
            const QVariantMap row = rowOf(*again, QStringLiteral("left-q1"));
            QCOMPARE(row.value(QStringLiteral("phase")).toString(), QStringLiteral("idle"));
            QCOMPARE(row.value(QStringLiteral("error")).toString(), QStringLiteral("Not sent \u2014 try again."));
            again->send(QStringLiteral("left-q1"));  // and it may be sent again
            QCOMPARE(calls.size(), 2);
        }
        QVERIFY(!rowOf(*again, QStringLiteral("left-q2")).isEmpty());
    }

    void decidedRowsStayWithTheirWidget()
    {
        QObject owner;
        TileLocalState state(&owner);
        state.decide(QStringLiteral("inbox"), QStringLiteral("tracking"), QStringLiteral("t1"));
        state.decide(QStringLiteral("inbox"), QStringLiteral("memory"), QStringLiteral("m1"));
        state.decide(QStringLiteral("inbox"), QStringLiteral("memory"), QStringLiteral("m2"));
        TilePresenter::Options inbox;
        state.fill(inbox, QStringLiteral("inbox"));
        QCOMPARE(inbox.decidedTracking, QSet<QString>{QStringLiteral("t1")});
        QCOMPARE(inbox.decidedMemory, (QSet<QString>{QStringLiteral("m1"), QStringLiteral("m2")}));
        TilePresenter::Options other;
        state.fill(other, QStringLiteral("reviews"));
        QVERIFY(other.decidedTracking.isEmpty() && other.decidedMemory.isEmpty());
        // A rebuild of the tiles keeps what was decided.
        state.keepQueuesOf({});
        TilePresenter::Options again;
        state.fill(again, QStringLiteral("inbox"));
        QCOMPARE(again.decidedMemory.size(), 2);
    }
};

APP_TEST_CLASS(TestTileLocalState)
#include "test_tile_local_state.moc"
