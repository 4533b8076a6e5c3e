#include "test_env.h"
#include "test_main.h"
#include "theme/elegant_toast.h"

#include <QSignalSpy>

// The queue's order, timers and dismissal, without a view: the test stands in for the host.
class TestToastQueue : public QObject {
    Q_OBJECT
    TestEnv env;
    ToastQueue& queue = ToastQueue::instance();

    QStringList titles() const
    {
        QStringList out;
        for (const ToastItem& i : queue.items())
            out << i.title;
        return out;
    }

private slots:
    void init()
    {
        queue.attachHost();
        queue.clearHistory();
    }
    void cleanup() { queue.detachHost(); }

    void withoutHostNothingIsQueued()
    {
        queue.detachHost();
        QSignalSpy shown(&queue, &ToastQueue::toastShown);
        showError("Nowhere");
        QCOMPARE(queue.items().size(), 0);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(queue.history().last().title, QStringLiteral("Nowhere"));
        QCOMPARE(queue.history().last().variant, ToastVariant::error);
        queue.attachHost();
    }

    void stacksOldestFirstAndKeepsOthersOnRemoval()
    {
        showSuccess("one");
        showInfo("two", "message");
        showWarning("three");
        QCOMPARE(titles(), (QStringList{"one", "two", "three"}));
        QCOMPARE(queue.items().at(1).message, QStringLiteral("message"));
        QCOMPARE(queue.items().at(2).variant, ToastVariant::warning);
        QCOMPARE(queue.items().at(0).durationMs, 4000);
        const int middle = queue.items().at(1).id;
        queue.dismiss(middle);
        QVERIFY(queue.isLeaving(middle));
        QTRY_COMPARE(titles(), (QStringList{"one", "three"}));
    }

    void durationCountsFromFirstDraw()
    {
        showToast("timed", {}, ToastVariant::success, 150);
        const int id = queue.items().last().id;
        QTest::qWait(250);  // past its 150 ms: the length is what is tested, the timer must not have run
        QVERIFY2(!queue.isLeaving(id), "the timer must not run before the toast is drawn");
        QElapsedTimer clock;
        clock.start();
        queue.markDrawn(id);
        QTRY_VERIFY(queue.isLeaving(id));
        QVERIFY(clock.elapsed() >= 140);
        QTRY_COMPARE(queue.items().size(), 0);
        // The removal waits for the slide-out.
        QVERIFY(clock.elapsed() >= 150 + ToastQueue::kAnimationMs - 20);
    }

    void actionRunsOnceThenDismisses()
    {
        int calls = 0;
        showToast("with action", {}, ToastVariant::error, 100, {ToastAction{"Retry", [&calls] { ++calls; }}});
        const int id = queue.items().last().id;
        queue.markDrawn(id);
        queue.pressAction(id, 0);
        queue.pressAction(id, 0);
        QCOMPARE(calls, 1);
        QVERIFY(queue.isLeaving(id));
        QSignalSpy removed(&queue, &ToastQueue::toastDismissed);
        QTRY_COMPARE(removed.count(), 1);
        QTest::qWait(150);  // past the cancelled 100 ms auto-dismiss: its length is what is tested, it must not fire
        QCOMPARE(removed.count(), 1);
    }

    void closeJustBeforeTheTimerDismissesOnce()
    {
        showToast("close", {}, ToastVariant::info, 60);
        const int id = queue.items().last().id;
        queue.markDrawn(id);
        QTest::qWait(50);  // just before its 60 ms timer: the closeness is the case
        QSignalSpy removed(&queue, &ToastQueue::toastDismissed);
        queue.dismiss(id);
        QTRY_COMPARE_WITH_TIMEOUT(queue.items().size(), 0, 10000);
        QTest::qWait(ToastQueue::kAnimationMs);  // a slide-out more, the queue's own timing: a second removal would come in it
        QCOMPARE(removed.count(), 1);
        QCOMPARE(queue.items().size(), 0);
    }

    void lastHostLeavingClearsTheQueue()
    {
        showSuccess("a");
        showSuccess("b");
        queue.detachHost();
        QCOMPARE(queue.items().size(), 0);
        queue.attachHost();
        showSuccess("c");
        QCOMPARE(titles(), QStringList{"c"});
    }

    void modelExposesRoles()
    {
        showToast("role", "msg", ToastVariant::warning, 4000, {ToastAction{"A", {}}, ToastAction{"B", {}}}, "assets/icons/x.svg");
        const QModelIndex idx = queue.index(queue.rowCount() - 1);
        QCOMPARE(queue.data(idx, ToastQueue::VariantRole).toString(), QStringLiteral("warning"));
        QCOMPARE(queue.data(idx, ToastQueue::VariantColorRole).value<QColor>(), QColor(0xCA, 0x5D, 0x00));
        QCOMPARE(queue.data(idx, ToastQueue::ActionLabelsRole).toStringList(), (QStringList{"A", "B"}));
        QCOMPARE(queue.data(idx, ToastQueue::IconAssetRole).toString(), QStringLiteral("assets/icons/x.svg"));
    }

    // A toast asked for again while the same one shows (one failure met by several requests) is
    // shown once; one that differs in any way, carries actions, or comes after the first left, is
    // shown again. Each case asks for the first toast, the second, then the first once more.
    void identicalToastsShowOnce_data()
    {
        QTest::addColumn<QString>("second");  // how the second request differs from the first
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("onScreen");
        QTest::newRow("identical") << "" << 1 << 1;
        QTest::newRow("another title") << "title" << 2 << 2;
        QTest::newRow("another message") << "message" << 2 << 2;
        QTest::newRow("another variant") << "variant" << 2 << 2;
        QTest::newRow("with an action") << "action" << 2 << 2;
        QTest::newRow("after the first left") << "left" << 2 << 1;
    }
    void identicalToastsShowOnce()
    {
        QFETCH(QString, second);
        const QString title = QStringLiteral("Unable to reach the server. Please try again later.");
        QSignalSpy shown(&queue, &ToastQueue::toastShown);
        showError(title);
        if (second == QLatin1String("left")) {
            queue.dismiss(queue.items().last().id);
            QTRY_COMPARE(queue.items().size(), 0);
        }
        QList<ToastAction> actions;
        if (second == QLatin1String("action"))
            actions << ToastAction{"Retry", [] {}};
        showToast(second == QLatin1String("title") ? QStringLiteral("Request timed out. Please try again.") : title,
                  second == QLatin1String("message") ? QStringLiteral("tasks") : QString(),
                  second == QLatin1String("variant") ? ToastVariant::warning : ToastVariant::error, 4000, actions);
        showError(title);
        QTEST(int(shown.count()), "shown");
        QTEST(int(queue.items().size()), "onScreen");
        QCOMPARE(queue.history().size(), 3);  // every request is still kept for checks
        queue.clear();
    }
};

APP_TEST_CLASS(TestToastQueue)
#include "test_toast_queue.moc"
