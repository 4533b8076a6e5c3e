/*
 * Checks that the theme and zoom providers load their stored preference on construction, fall back
 * when it is absent or unusable, and write each change back. Each case creates a TestEnv, puts a
 * value in Preferences if the row has one, and only then builds the provider. It then drives the
 * provider through cycle() or synthetic key events and compares its state with expected values.
 */
#include "providers/theme_provider.h"
#include "providers/zoom_provider.h"
#include "services/preferences.h"
#include "test_env.h"
#include "test_main.h"

#include <QKeyEvent>
#include <QSignalSpy>

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row, so
// the two must be renamed together.
class ThemeZoomTest : public QObject {
    Q_OBJECT
private slots:
    void themeLoadsAndCycles_data()
    {
        QTest::addColumn<QString>("stored");  // "-": nothing stored
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("afterCycle");
        // The rows together cover the whole ring: system goes to light, light to dark, dark to
        // system.
        QTest::newRow("nothing") << "-"
                                 << "system"
                                 << "light";
        QTest::newRow("dark") << "dark"
                              << "dark"
                              << "system";
        // An unrecognised stored mode loads as system, so the next cycle gives light.
        QTest::newRow("unknown") << "sepia"
                                 << "system"
                                 << "light";
        QTest::newRow("light") << "light"
                               << "light"
                               << "dark";
    }
    void themeLoadsAndCycles()
    {
        QFETCH(QString, stored);
        QFETCH(QString, mode);
        QFETCH(QString, afterCycle);
        TestEnv env;
        if (stored != QLatin1String("-"))
            Preferences::instance().setString("theme_mode", stored);
        ThemeProvider theme;
        QCOMPARE(theme.themeMode(), mode);
        theme.cycle();
        QCOMPARE(theme.themeMode(), afterCycle);
        // A cycle must reach the preferences too; value_or turns a missing entry into a failed
        // comparison.
        QCOMPARE(Preferences::instance().getString("theme_mode").value_or(QString()), afterCycle);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<double>("stored");  // < 0: nothing stored
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("writes");
        // Ten steps of 0.1 take 1.0 to 2.0; the eleventh press is still handled but changes and
        // writes nothing.
        QTest::newRow("plus to max") << -1.0 << int(Qt::Key_Plus) << 11 << 2.0 << 10;
        QTest::newRow("equals") << -1.0 << int(Qt::Key_Equal) << 1 << 1.1 << 1;
        QTest::newRow("minus to min") << -1.0 << int(Qt::Key_Minus) << 5 << 0.6 << 4;
        QTest::newRow("reset") << 1.5 << int(Qt::Key_0) << 1 << 1.0 << 1;
        // 3.5 is already brought down to 2.0 on loading, so plus has nowhere to go.
        QTest::newRow("stored above max") << 3.5 << int(Qt::Key_Plus) << 1 << 2.0 << 0;
        // 1.234 plus 0.1 is 1.334, which is kept to two decimals as 1.33.
        QTest::newRow("stored odd value") << 1.234 << int(Qt::Key_Plus) << 1 << 1.33 << 1;
    }
    void zoomSteps()
    {
        QFETCH(double, stored);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(double, zoom);
        QFETCH(int, writes);
        TestEnv env;
        if (stored >= 0)
            Preferences::instance().setDouble("desktop_zoom_v1", stored);
        ZoomProvider provider;
        // Attached after construction, so only changes made by the keys are counted.
        QSignalSpy spy(&provider, &ZoomProvider::zoomChanged);
        for (int i = 0; i < presses; ++i) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QVERIFY(provider._handleKey(&press));
        }
        QCOMPARE(provider.zoom(), zoom);
        QCOMPARE(spy.count(), writes);  // every change is written, nothing else
        // With no write expected, nothing is claimed about what the preference holds.
        if (writes)
            QCOMPARE(*Preferences::instance().getDouble("desktop_zoom_v1"), zoom);
    }

    // A hand-edited file's text that reads as no finite number leaves the pane at the default
    // zoom, and the keys step from there.
    void storedZoomThatIsNoFiniteNumberIsTheDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
        QTest::newRow("-inf") << "-inf";
    }
    void storedZoomThatIsNoFiniteNumberIsTheDefault()
    {
        QFETCH(QString, stored);
        TestEnv env;
        Preferences::instance().setString("desktop_zoom_v1", stored);
        ZoomProvider provider;
        QCOMPARE(provider.zoom(), 1.0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(provider._handleKey(&press));
        QCOMPARE(provider.zoom(), 1.1);
    }

    void keysWithoutControlOrOnReleaseAreLeftAlone()
    {
        TestEnv env;
        ZoomProvider provider;
        // Each of these three events differs in one respect from the Ctrl+Plus press that would
        // zoom: modifier, event type or key.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Plus, Qt::ControlModifier);
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!provider._handleKey(&plain));
        QVERIFY(!provider._handleKey(&release));
        QVERIFY(!provider._handleKey(&other));
        QCOMPARE(provider.zoom(), 1.0);
    }
};

APP_TEST_CLASS(ThemeZoomTest)
#include "test_providers.moc"
