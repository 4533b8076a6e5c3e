// A tile's action queue: which items show, what a bulk operator picks and says, the age of an
// item, and sending: an item leaves only once its approval succeeded, a failed send keeps it
// with a note; then the approval through the local service, which decides the pending action
// once, refuses another account's, and drops the decided item from the widget's next data.
#include "home_widgets/home_widget_fixture.h"
#include "models/json_variant.h"
#include "services/dio_client.h"
#include "home_surfaces/action_queue_rows.h"
#include "test_main.h"
#include "widgets/home_v2/action_queue_card_model.h"
#include "utils/app_clock.h"

#include <QSignalSpy>
#include <QTest>

using homewidgets::wait;
using namespace ActionQueueLogic;

namespace {

ActionItem item(const char* id, ActionItemContextStatus status = ActionItemContextStatus::sufficient, const char* mode = nullptr,
                const char* draft = "Thanks!")
{
    ActionItem i;
    i.id = QString::fromUtf8(id);
    i.source = i.id.toUpper();
    i.sourceTimestamp = AppClock::now();
    i.context = QStringLiteral("Asked about opening hours");
    if (draft)
        i.draft = QString::fromUtf8(draft);
    i.contextStatus = status;
    if (mode)
        i.payload = ordered_json{{"messageMode", mode}};
    return i;
}
BulkOperator op(BulkOperatorScope scope, qint64 count)
{
    BulkOperator o;
    o.label = QStringLiteral("Send the ready ones");
    o.count = count;
    o.appliesTo = scope;
    return o;
}
QStringList idsOf(const QList<ActionItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.id;
    return out;
}
QStringList rowIds(const ActionQueueCardModel& m)
{
    QStringList out;
    for (const auto& r : m.rows())
        out << r.toMap().value(QStringLiteral("id")).toString();
    return out;
}
QList<qint64> linkCounts(const ActionQueueCardModel& m)
{
    QList<qint64> out;
    for (const auto& link : m.bulkLinks())
        out << link.toMap().value(QStringLiteral("count")).toLongLong();
    return out;
}
using homequeue::rowOf;

// Approvals that answer when the case says so, failing for the ids it names.
struct FakeApprovals {
    QStringList calls;
    QSet<QString> failing;
    ActionQueueCardModel::Approve call()
    {
        return [this](QString id) -> QCoro::Task<void> {
            calls << id;
            if (failing.contains(id))
                throw DioException(DioExceptionType::badResponse, QStringLiteral("Request failed (500)"));
            co_return;
        };
    }
};

}  // namespace

class TestActionQueue : public QObject {
    Q_OBJECT
    homewidgets::SignedInService s;

private slots:
    void visibleAndPicked_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("picked");
        QTest::newRow("ready replies only") << "sufficientContext" << QStringList{"ok", "free", "tpl", "thin", "cold"}
                                            << QStringList{"ok", "free"};
        QTest::newRow("all") << "all" << QStringList{"ok", "free", "tpl", "thin", "cold"}
                             << QStringList{"ok", "free", "tpl", "thin", "cold"};
    }
    void visibleAndPicked()
    {
        QFETCH(QString, scope);
        ActionQueue q;
        q.items = {item("ok"),
                   item("free", ActionItemContextStatus::sufficient, "freeform"),
                   item("tpl", ActionItemContextStatus::sufficient, "template-required"),
                   item("thin", ActionItemContextStatus::insufficient),
                   item("cold", ActionItemContextStatus::coldStart),
                   item("closed", ActionItemContextStatus::sufficient, "window-closed")};
        const auto visible = visibleItems(q, {});
        QTEST(idsOf(visible), "visible");
        const auto o = op(scope == QStringLiteral("all") ? BulkOperatorScope::all : BulkOperatorScope::sufficientContext, 9);
        QTEST(idsOf(pickForOperator(o, visible)), "picked");
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("age");
        QTest::newRow("30 s") << qint64(30) << "now";
        QTest::newRow("in the future") << qint64(-600) << "now";
        QTest::newRow("59 min") << qint64(59 * 60) << "59m ago";
        QTest::newRow("60 min") << qint64(60 * 60) << "1h ago";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
        QTest::newRow("24 h") << qint64(24 * 3600) << "1d ago";
        QTest::newRow("49 h") << qint64(49 * 3600) << "2d ago";
    }
    void texts()
    {
        QFETCH(qint64, secondsAgo);
        const QDateTime now = AppClock::now();
        QTEST(age(now.addSecs(-secondsAgo), now), "age");
    }
    void bulkWordingAndBadges()
    {
        QCOMPARE(bulkBody(1), QStringLiteral("1 draft ready to send."));
        QCOMPARE(bulkConfirmLabel(1), QStringLiteral("Send 1"));
        QCOMPARE(bulkBody(3), QStringLiteral("3 drafts ready to send."));
        // A template-required item is never "Reply drafted", whatever its draft.
        QVERIFY(!replyDrafted(item("tpl", ActionItemContextStatus::sufficient, "template-required")));
        QVERIFY(!replyDrafted(item("thin", ActionItemContextStatus::insufficient)));
        QVERIFY(!replyDrafted(item("empty", ActionItemContextStatus::sufficient, nullptr, "")));
        QVERIFY(replyDrafted(item("ok")));
    }

    // Edit opens the item's own pending action; an id never reaches past its one path segment.
    void editOpensThePendingAction()
    {
        ActionQueueCardModel m;
        ActionQueue q;
        q.items = {item("pa-1"), item("../a b/?x")};
        m.setQueue(q);
        QCOMPARE(rowOf(m, QStringLiteral("pa-1")).value(QStringLiteral("editRoute")).toString(),
                 QStringLiteral("/pending-action/pa-1"));
        QCOMPARE(rowOf(m, QStringLiteral("../a b/?x")).value(QStringLiteral("editRoute")).toString(),
                 QStringLiteral("/pending-action/..%2Fa%20b%2F%3Fx"));
    }

    void aSentItemLeavesOnlyAfterItsApproval()
    {
        ActionQueueCardModel m;
        FakeApprovals approvals;
        m.setApprove(approvals.call());
        ActionQueue q;
        q.items = {item("a"), item("b")};
        m.setQueue(q);
        m.toggle(QStringLiteral("a"));
        QVERIFY(rowOf(m, QStringLiteral("a")).value(QStringLiteral("expanded")).toBool());

        auto task = m.sendItem(q.items[0], false);
        m.send(QStringLiteral("a"));  // a second press while it is on its way starts nothing
        wait(std::move(task));
        QCOMPARE(approvals.calls, QStringList{QStringLiteral("a")});
        QCOMPARE(rowOf(m, QStringLiteral("a")).value(QStringLiteral("phase")).toString(), QStringLiteral("sent"));
        QVERIFY(!rowOf(m, QStringLiteral("a")).value(QStringLiteral("expanded")).toBool());
        m.send(QStringLiteral("a"));  // nor once sent
        QCOMPARE(approvals.calls.size(), 1);
        QTRY_COMPARE(rowIds(m), QStringList{QStringLiteral("b")});

        // Delivered again unchanged it stays hidden; with another draft it is back, idle and closed.
        m.setQueue(q);
        QCOMPARE(rowIds(m), QStringList{QStringLiteral("b")});
        q.items[0].draft = QStringLiteral("Thanks, see you Thursday!");
        m.setQueue(q);
        QCOMPARE(rowIds(m), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(rowOf(m, QStringLiteral("a")).value(QStringLiteral("phase")).toString(), QStringLiteral("idle"));
        QVERIFY(!rowOf(m, QStringLiteral("a")).value(QStringLiteral("expanded")).toBool());
    }

    void aFailedSendKeepsTheItem()
    {
        ActionQueueCardModel m;
        FakeApprovals approvals;
        approvals.failing = {QStringLiteral("a")};
        m.setApprove(approvals.call());
        ActionQueue q;
        q.items = {item("a"), item("b")};
        m.setQueue(q);
        wait(m.sendItem(q.items[0], false));
        QCOMPARE(rowOf(m, QStringLiteral("a")).value(QStringLiteral("phase")).toString(), QStringLiteral("idle"));
        QCOMPARE(rowOf(m, QStringLiteral("a")).value(QStringLiteral("error")).toString(),
                 QStringLiteral("Not sent \u2014 try again."));
        // A row sent after the failure leaves once its hold is over; a hold started by the failure
        // would have ended first, so the failed row still being there shows it has none.
        wait(m.sendItem(q.items[1], false));
        QTRY_COMPARE(rowIds(m), QStringList{QStringLiteral("a")});
        QVERIFY(m.hasVisible());

        // The retry that goes through clears the note and sends it.
        approvals.failing.clear();
        wait(m.sendItem(q.items[0], false));
        QCOMPARE(rowOf(m, QStringLiteral("a")).value(QStringLiteral("error")).toString(), QString());
        QTRY_VERIFY(rowIds(m).isEmpty());
    }

    void bulkOperators()
    {
        ActionQueueCardModel m;
        FakeApprovals approvals;
        approvals.failing = {QStringLiteral("free")};
        m.setApprove(approvals.call());
        ActionQueue q;
        q.items = {item("ok"), item("free", ActionItemContextStatus::sufficient, "freeform"),
                   item("tpl", ActionItemContextStatus::sufficient, "template-required")};
        q.bulkOperators = {op(BulkOperatorScope::sufficientContext, 0), op(BulkOperatorScope::sufficientContext, 5)};
        q.synthesisOnEmpty = QStringLiteral("Nothing waiting");
        m.setQueue(q);

        QVERIFY(m.bulkDialog(0).isEmpty());  // a count of 0 cannot be used
        m.confirmBulk(0);
        QVERIFY(approvals.calls.isEmpty());
        const QVariantMap ask = m.bulkDialog(1);
        QCOMPARE(ask.value(QStringLiteral("body")).toString(), QStringLiteral("2 drafts ready to send."));
        QCOMPARE(ask.value(QStringLiteral("confirmLabel")).toString(), QStringLiteral("Send 2"));

        m.confirmBulk(1);
        QTRY_COMPARE(approvals.calls, (QStringList{QStringLiteral("ok"), QStringLiteral("free")}));
        QTRY_COMPARE(rowIds(m), (QStringList{QStringLiteral("free"), QStringLiteral("tpl")}));
        QVERIFY(!rowOf(m, QStringLiteral("free")).value(QStringLiteral("error")).toString().isEmpty());

        // With nothing eligible left there is nothing to ask.
        approvals.failing.clear();
        wait(m.sendItem(q.items[1], false));
        QTRY_COMPARE(rowIds(m), QStringList{QStringLiteral("tpl")});
        QVERIFY(m.bulkDialog(1).isEmpty());
        QCOMPARE(m.bulkLinks().size(), 2);

        // All gone: the empty sentence alone, no bulk links.
        wait(m.sendItem(q.items[2], false));
        QTRY_VERIFY(!m.hasVisible());
        QVERIFY(m.bulkLinks().isEmpty());
        QCOMPARE(m.emptyText(), QStringLiteral("Nothing waiting"));
    }

    // A bulk send confirmed for the drafts its dialog counted sends those, not drafts delivered
    // while the dialog was open, which the user has not seen.
    void aBulkSendSendsWhatItsDialogAsked()
    {
        ActionQueueCardModel m;
        FakeApprovals approvals;
        m.setApprove(approvals.call());
        ActionQueue q;
        q.items = {item("a"), item("b")};
        q.bulkOperators = {op(BulkOperatorScope::all, 2)};
        m.setQueue(q);
        const QVariantMap ask = m.bulkDialog(0);
        QCOMPARE(ask.value(QStringLiteral("confirmLabel")).toString(), QStringLiteral("Send 2"));

        q.items = {item("a"), item("b"), item("new")};
        q.bulkOperators = {op(BulkOperatorScope::all, 3)};
        m.setQueue(q);
        m.confirmBulk(0, ask.value(QStringLiteral("ids")).toStringList());
        QTRY_COMPARE(rowIds(m), QStringList{QStringLiteral("new")});
        QCOMPARE(approvals.calls, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(rowOf(m, QStringLiteral("new")).value(QStringLiteral("phase")).toString(), QStringLiteral("idle"));
    }

    // A tile's queue holds one kind of action: sending one of its replies takes the right the
    // approvals ask for that kind, so a member without it reads the reply and cannot send it.
    void aTilesRepliesNeedTheRightOfTheirKind_data()
    {
        QTest::addColumn<QString>("widgetId");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("maySend");
        QTest::newRow("reviews, no reviews right") << "reviews_queue" << QStringList{QStringLiteral("content_approval")} << false;
        QTest::newRow("reviews, the reviews right") << "reviews_queue" << QStringList{QStringLiteral("reviews_manage")} << true;
        QTest::newRow("comments, no engagement right")
            << "engagement_queue" << QStringList{QStringLiteral("reviews_manage")} << false;
        QTest::newRow("comments, the engagement right")
            << "engagement_queue" << QStringList{QStringLiteral("engagement_management")} << true;
        QTest::newRow("messages, no messaging right")
            << "messaging_queue" << QStringList{QStringLiteral("reviews_manage")} << false;
        // A tile of several kinds leaves each to its own page's rule.
        QTest::newRow("inbox of several kinds") << "inbox_queue" << QStringList{} << true;
    }
    void aTilesRepliesNeedTheRightOfTheirKind()
    {
        QFETCH(QString, widgetId);
        QFETCH(QStringList, granted);
        QFETCH(bool, maySend);
        ActionQueueCardModel m;
        m.setPermissionForTesting([granted](const QString& p) { return granted.contains(p); });
        FakeApprovals approvals;
        m.setApprove(approvals.call());
        ActionQueue q;
        q.items = {item("one"), item("two")};
        q.bulkOperators = {op(BulkOperatorScope::all, 2)};
        // As the tile hands it to its card.
        QVariantMap map = Json::toVariant(q.toJson()).toMap();
        if (const QString type = itemsActionTypeOf(widgetId); !type.isEmpty())
            map.insert(itemsActionTypeKey, type);
        m.setQueue(map);
        const QVariantMap row = rowOf(m, QStringLiteral("one"));
        QCOMPARE(row.value(QStringLiteral("canSend")).toBool(), maySend);
        QCOMPARE(row.value(QStringLiteral("viewOnly")).toString(), maySend ? QString() : viewOnlyText);
        QCOMPARE(linkCounts(m), maySend ? QList<qint64>{2} : QList<qint64>{0});
        wait(m.sendItem(q.items[0], false));
        QCOMPARE(approvals.calls, maySend ? QStringList{QStringLiteral("one")} : QStringList{});
    }

    // A reply in a messaging thread goes out under the account's messaging credentials: a member
    // without that right reads it with the reason and cannot send it, alone or in bulk; other
    // items stay theirs to send.
    void aThreadReplyNeedsTheMessagingRight_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("mayReply");
        QTest::newRow("without it") << QStringList{QStringLiteral("reviews_manage")} << false;
        QTest::newRow("with it") << QStringList{QStringLiteral("messaging_management")} << true;
    }
    void aThreadReplyNeedsTheMessagingRight()
    {
        QFETCH(QStringList, granted);
        QFETCH(bool, mayReply);
        ActionQueueCardModel m;
        m.setPermissionForTesting([granted](const QString& p) { return granted.contains(p); });
        FakeApprovals approvals;
        m.setApprove(approvals.call());
        ActionQueue q;
        q.items = {item("review"), item("wa", ActionItemContextStatus::sufficient, "freeform"),
                   item("tpl", ActionItemContextStatus::sufficient, "template-required")};
        q.bulkOperators = {op(BulkOperatorScope::all, 3), op(BulkOperatorScope::sufficientContext, 2)};
        m.setQueue(q);
        // The links count what this member may send: the module's counts with the right, the
        // review alone without it.
        QCOMPARE(linkCounts(m), mayReply ? (QList<qint64>{3, 2}) : (QList<qint64>{1, 1}));
        QCOMPARE(rowOf(m, QStringLiteral("review")).value(QStringLiteral("canSend")).toBool(), true);
        QCOMPARE(rowOf(m, QStringLiteral("review")).value(QStringLiteral("viewOnly")).toString(), QString());
        for (const char* id : {"wa", "tpl"}) {
            const QVariantMap row = rowOf(m, QString::fromLatin1(id));
            QCOMPARE(row.value(QStringLiteral("canSend")).toBool(), mayReply);
            QCOMPARE(row.value(QStringLiteral("viewOnly")).toString(), mayReply ? QString() : viewOnlyText);
        }
        QCOMPARE(m.bulkDialog(0).value(QStringLiteral("confirmLabel")).toString(),
                 mayReply ? QStringLiteral("Send 3") : QStringLiteral("Send 1"));

        wait(m.sendItem(q.items[1], false));
        QCOMPARE(approvals.calls, mayReply ? QStringList{QStringLiteral("wa")} : QStringList{});
        if (!mayReply) {
            QCOMPARE(rowOf(m, QStringLiteral("wa")).value(QStringLiteral("phase")).toString(), QStringLiteral("idle"));
            m.confirmBulk(0);
            QTRY_COMPARE(approvals.calls, QStringList{QStringLiteral("review")});
            // Only replies they may not send are left: no link offers to send, none asks.
            QTRY_COMPARE(rowIds(m), (QStringList{QStringLiteral("wa"), QStringLiteral("tpl")}));
            QCOMPARE(linkCounts(m), (QList<qint64>{0, 0}));
            for (const auto& link : m.bulkLinks())
                QVERIFY(!link.toMap().value(QStringLiteral("enabled")).toBool());
            QVERIFY(m.bulkDialog(0).isEmpty());
        }
    }

    void throughTheLocalService()
    {
        QVERIFY(s.start());
        s.reset();
        auto approve = [](const char* id) {
            ActionQueueCardModel m;
            ActionQueue q;
            q.items = {item(id)};
            m.setQueue(q);
            wait(m.sendItem(q.items[0], false));
            return rowOf(m, QString::fromUtf8(id)).value(QStringLiteral("phase")).toString();
        };
        QCOMPARE(approve("pa-mendara-review-1"), QStringLiteral("sent"));
        const auto sent = s.requests(QStringLiteral("/pending-actions/pa-mendara-review-1/approve"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(Json::qstr(sent[0]["method"]), QStringLiteral("POST"));

        // Decided once: a second approval is refused and the item is not shown as sent.
        QCOMPARE(approve("pa-mendara-review-1"), QStringLiteral("idle"));
        // Another account's item, and one that does not exist, are refused.
        QCOMPARE(approve("pa-quorvel-review-1"), QStringLiteral("idle"));
        QCOMPARE(approve("pa-nothing"), QStringLiteral("idle"));

        // The widget's next data no longer holds the decided item.
        const auto stream = s.service->request(
            MicroserviceHost::api, "GET", QStringLiteral("/dashboard/stream"), nullptr,
            {{"Authorization",
              "Bearer " + s.service->issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara")).toUtf8()},
             {"X-Brand", "mendara"}});
        QVERIFY(stream.body.contains("pa-mendara-review-2"));
        QVERIFY(!stream.body.contains("pa-mendara-review-1"));
        s.stop();
    }
};

APP_TEST_CLASS(TestActionQueue)
#include "test_action_queue.moc"
