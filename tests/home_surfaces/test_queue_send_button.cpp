// The action queue's Send button on a tile: in the dark theme its white label reads on its fill
// at 4.5:1 or more. The tile hands the card its accent's text form, which the dark theme lightens
// for words on the dark card; the fill is not that pale shade. The light theme draws the fill in
// the tile's colour as it is.
#include "test_main.h"
#include "theme/app_theme.h"
#include "visual_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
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
}  // namespace queuesend

class TestQueueSendButton : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;

private slots:
    void initTestCase()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanupTestCase() { AppTheme::instance().setModeOverride(QString()); }

    void whiteReadsOnTheFill_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("tint");
        for (const char* mode : {"light", "dark"})
            for (const char* tint : {"#D97548", "#3D4A94", "#0F7B0F"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(mode), QLatin1String(tint))))
                    << QString::fromLatin1(mode) << QString::fromLatin1(tint);
    }
    void whiteReadsOnTheFill()
    {
        QFETCH(QString, mode);
        QFETCH(QString, tint);
        AppTheme::instance().setModeOverride(mode);
        QQmlComponent component(engine.get());
        component.setData(queuesend::cardQml, QUrl(QStringLiteral("qrc:/queue_send_test.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QQuickItem> card(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{QStringLiteral("tint"), QColor(tint)}})));
        QVERIFY(card);
        card->setParentItem(window->contentItem());
        QVERIFY(apptest::waitForFrame(window.get()));
        // The Send button shows once the item is opened, by a click on its head.
        QQuickItem* head = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (head = apptest::findVisibleItem(card.get(), QStringLiteral("queueHead"))); }));
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          head->mapToScene(QPointF(head->width() / 2, head->height() / 2)).toPoint());
        QQuickItem* fill = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (fill = apptest::findVisibleItem(card.get(), QStringLiteral("queueSendFill"))); }));
        const QColor drawn = fill->property("color").value<QColor>();
        if (mode == u"light") {
            QCOMPARE(drawn, QColor(tint));
            return;
        }
        const qreal ratio = AppTheme::contrastRatio(Qt::white, drawn);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("white on %1: %2:1").arg(drawn.name()).arg(ratio, 0, 'f', 2)));
    }
};

APP_TEST_CLASS(TestQueueSendButton)
#include "test_queue_send_button.moc"
