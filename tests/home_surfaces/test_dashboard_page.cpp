// The dashboard page as it is drawn against the local service: the briefing and the grid are
// handed the page's view model (a child's own "vm" property once shadowed it, and every tile
// drew blank), rich tiles draw their decision sections and their action queue, and a decision
// takes its row out of the tile. With APP_RENDER_DIR set, the grid is saved in both themes at a
// wide and a narrow window.
#include "home_widgets/home_widget_fixture.h"
#include "providers/widget_providers.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "visual_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

using apptest::findVisibleItem;
using apptest::waitForVisibleItem;
using homewidgets::wait;

class TestDashboardPage : public QObject {
    Q_OBJECT
    homewidgets::SignedInService s;
    std::unique_ptr<WidgetOrchestrator> orchestrator;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> page;

    QObject* open(int width, int height)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(engine.get(),
                                QUrl(QStringLiteral("qrc:/App/Views/Dashboard/pages/dashboard/V2DashboardPage.qml")));
        if (!component.isReady()) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(width, height);
        page.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!page)
            return nullptr;
        page->setParentItem(window->contentItem());
        page->setSize(QSizeF(width, height));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return page->findChild<QObject*>(QStringLiteral("dashboardViewModel"));
    }
    void render(const QString& name)
    {
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(300);
        window->grabWindow().save(dir + QStringLiteral("/dashboard_") + name + QStringLiteral(".png"));
    }

private slots:
    void initTestCase() { QVERIFY(s.start()); }
    void init()
    {
        s.reset();
        orchestrator = std::make_unique<WidgetOrchestrator>();
        wait(orchestrator->initialize());
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        for (const char* id : {"inbox_queue", "news_watch"})
            orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
                QString::fromUtf8(id), 10, QString::fromUtf8(id), 0xF0219, QStringLiteral("items")));
        orchestrator->registerProvider(std::make_unique<ReviewsWidgetProvider>());
    }
    void cleanup()
    {
        AppTheme::instance().setModeOverride(QString());
        page.reset();
        window.reset();
        engine.reset();
        orchestrator.reset();
    }
    void cleanupTestCase() { s.stop(); }

    void tilesDrawTheirZones_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("width");
        QTest::newRow("light, wide") << "light" << 1440;
        QTest::newRow("dark, wide") << "dark" << 1440;
        QTest::newRow("light, narrow") << "light" << 1000;
        QTest::newRow("dark, narrow") << "dark" << 1000;
    }
    void tilesDrawTheirZones()
    {
        QFETCH(QString, theme);
        QFETCH(int, width);
        AppTheme::instance().setModeOverride(theme);
        QObject* vm = open(width, 1400);
        QVERIFY(vm);
        QTRY_COMPARE_WITH_TIMEOUT(vm->property("body").toString(), QStringLiteral("widgets"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!vm->property("streaming").toBool(), 10000);

        // The briefing is handed the page's view model, not its own empty property.
        QQuickItem* briefing = waitForVisibleItem(window.get(), QStringLiteral("dashboardBriefing"));
        QVERIFY(briefing);
        QCOMPARE(briefing->property("vm").value<QObject*>(), vm);

        QMetaObject::invokeMethod(vm, "setViewMode", Q_ARG(QString, QStringLiteral("grid")));
        QVERIFY(waitForVisibleItem(window.get(), QStringLiteral("memory-review-pa-mendara-memory-1"), 5000));
        render(QStringLiteral("grid_") + theme + u'_' + QString::number(width));
        QVERIFY(findVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-4")));
        QVERIFY(findVisibleItem(window.get(), QStringLiteral("queue-row-pa-mendara-review-2")));

        // A tap on a row opens its sheet; Escape closes it without a decision, and the row stays.
        for (const auto& [row, sheet] : {std::pair{"memory-review-pa-mendara-memory-1", "memoryReviewSheet"},
                                         std::pair{"tracking-health-ins-mendara-4", "trackingHealthSheet"}}) {
            // A tile rebuilt by a late update can swallow a click: the tap is tried again then.
            for (int attempt = 0; attempt < 4 && !findVisibleItem(window.get(), QStringLiteral("sheetTitle")); ++attempt) {
                QQuickItem* line = waitForVisibleItem(window.get(), QString::fromUtf8(row));
                QVERIFY(line);
                const QPointF at = line->mapToScene(QPointF(line->width() / 2, 18));
                QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
                waitForVisibleItem(window.get(), QStringLiteral("sheetTitle"), 2000);
            }
            QVERIFY(findVisibleItem(window.get(), QStringLiteral("sheetTitle")));
            QCOMPARE(findVisibleItem(window.get(), QStringLiteral("sheetTitle"))->property("text").toString(),
                     QString::fromUtf8(sheet) == QStringLiteral("memoryReviewSheet") ? QStringLiteral("Keep this?")
                                                                                     : QStringLiteral("Tracker check-in"));
            render(QString::fromUtf8(sheet) + u'_' + theme + u'_' + QString::number(width));
            QTest::keyClick(window.get(), Qt::Key_Escape);
            QTRY_VERIFY(!findVisibleItem(window.get(), QStringLiteral("sheetTitle")));
            QVERIFY(findVisibleItem(window.get(), QString::fromUtf8(row)));
        }

        // A decided tracker leaves its tile at once; the other stays.
        QMetaObject::invokeMethod(vm, "reviewDecided", Q_ARG(QString, QStringLiteral("inbox_queue")),
                                  Q_ARG(QString, QStringLiteral("tracking")), Q_ARG(QString, QStringLiteral("ins-mendara-4")));
        QTRY_VERIFY(!findVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-4")));
        // The tile rebuilds after the decision: on a loaded machine that takes a while.
        QVERIFY(waitForVisibleItem(window.get(), QStringLiteral("tracking-health-ins-mendara-3"), 10000));
        // and the tile asks the service to recompute it.
        QTRY_COMPARE(s.requests(QStringLiteral("/dashboard/widgets/inbox_queue/resync")).size(), 1);
    }
};

APP_TEST_CLASS(TestDashboardPage)
#include "test_dashboard_page.moc"
