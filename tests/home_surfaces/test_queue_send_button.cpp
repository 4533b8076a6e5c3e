// The white-labelled buttons on a tile (the action queue's Send, a suggested next step's button):
// in the dark theme the white label reads on its fill at 4.5:1 or more. The tile hands the card its accent's text form, which the dark theme lightens
// for words on the dark card; the fill is not that pale shade. The light theme draws the fill in
// the tile's colour as it is.
#include "page_window.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "visual_tree.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The views' QML plugins are imported once for this executable, by the dashboard page test.

namespace queuesend {
const char* const cardQml =
    "import QtQuick\n"
    "import App.Theme\n"
    "import App.Views.Dashboard\n"
    "ActionQueueCard {\n"
    "  property color tint: AppTheme.accent\n"
    "  width: 360\n"
    "  accent: AppTheme.accentTextFor(AppTheme.isDark, tint)\n"
    "  queue: ({ items: [ { id: 'q1', source: 'Priya', context: 'Asked about opening hours', draft: 'Thanks!',\n"
    "                       contextStatus: 'sufficient', primaryAction: { label: 'Send', kind: 'send' } } ] })\n"
    "}\n";
const char* const suggestedQml = "import QtQuick\n"
                                 "import App.Theme\n"
                                 "import App.Views.Dashboard\n"
                                 "Item {\n"
                                 "  property color tint: AppTheme.accent\n"
                                 "  width: 360; height: 120\n"
                                 "  SuggestedActionsBlock {\n"
                                 "    accent: AppTheme.accentTextFor(AppTheme.isDark, parent.tint)\n"
                                 "    actions: [ { title: 'Reply to the Gazette', actionLabel: 'Draft reply', route: '' } ]\n"
                                 "  }\n"
                                 "}\n";

void tintRows()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("tint");
    for (const char* mode : {"light", "dark"})
        for (const char* tint : {"#D97548", "#3D4A94", "#0F7B0F"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(mode), QLatin1String(tint))))
                << QString::fromLatin1(mode) << QString::fromLatin1(tint);
}

// Light: the fill is the tile's colour as it is; dark: white reads on it.
QString fillFault(const QString& mode, const QString& tint, const QColor& drawn)
{
    if (mode == u"light")
        return drawn == QColor(tint) ? QString() : QStringLiteral("light fill %1, not %2").arg(drawn.name(), tint);
    const qreal ratio = AppTheme::contrastRatio(Qt::white, drawn);
    return ratio >= 4.5 ? QString() : QStringLiteral("white on %1: %2:1").arg(drawn.name()).arg(ratio, 0, 'f', 2);
}
}  // namespace queuesend

class TestQueueSendButton : public QObject {
    Q_OBJECT
    apptest::ItemWindow shown;

private slots:
    void initTestCase() { QVERIFY(shown.show(QSize(400, 400))); }
    void cleanupTestCase() { AppTheme::instance().setModeOverride(QString()); }

    void whiteReadsOnTheFill_data() { queuesend::tintRows(); }
    void whiteReadsOnTheFill()
    {
        QFETCH(QString, mode);
        QFETCH(QString, tint);
        AppTheme::instance().setModeOverride(mode);
        const auto card = shown.make(queuesend::cardQml, QStringLiteral("queue_send_test.qml"),
                                     {{QStringLiteral("tint"), QColor(tint)}});
        QVERIFY(card);
        QVERIFY(apptest::waitForFrame(shown.window.get()));
        // The Send button shows once the item is opened, by a click on its head.
        QQuickItem* head = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (head = apptest::findVisibleItem(card.get(), QStringLiteral("queueHead"))); }));
        QTest::mouseClick(shown.window.get(), Qt::LeftButton, {},
                          head->mapToScene(QPointF(head->width() / 2, head->height() / 2)).toPoint());
        QQuickItem* fill = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (fill = apptest::findVisibleItem(card.get(), QStringLiteral("queueSendFill"))); }));
        const QString fault = queuesend::fillFault(mode, tint, fill->property("color").value<QColor>());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void suggestedStepReadsOnTheFill_data() { queuesend::tintRows(); }
    void suggestedStepReadsOnTheFill()
    {
        QFETCH(QString, mode);
        QFETCH(QString, tint);
        AppTheme::instance().setModeOverride(mode);
        const auto block = shown.make(queuesend::suggestedQml, QStringLiteral("suggested_step_test.qml"),
                                      {{QStringLiteral("tint"), QColor(tint)}});
        QVERIFY(block);
        QQuickItem* fill = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (fill = apptest::findVisibleItem(block.get(), QStringLiteral("suggestedActionFill"))); }));
        const QString fault = queuesend::fillFault(mode, tint, fill->property("color").value<QColor>());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

APP_TEST_CLASS(TestQueueSendButton)
#include "test_queue_send_button.moc"
