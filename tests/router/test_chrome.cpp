/*
 * Tests two process-wide singletons: a registry of page chrome, in which the latest registration
 * still held is the current one, and the shell's console and middle-column switches. As both
 * instances outlive each test, every test pops what it pushed and toggles each switch back, so
 * that the next one finds the same state.
 */
#include "theme/shell_chrome.h"
#include "test_main.h"

#include <QSignalSpy>

class ChromeRegistryTest : public QObject {
    Q_OBJECT
    static QVariantMap chrome(const QString& title) { return {{QStringLiteral("title"), title}}; }
private slots:
    void mostRecentRegistrationShows()
    {
        auto& r = PageChromeRegistry::instance();
        const int a = r.push(chrome("A"));
        const int b = r.push(chrome("B"));
        r.pop(a);  // removed wherever it stands
        QCOMPARE(r.current(), chrome("B"));
        r.pop(b);
        QCOMPARE(r.current(), QVariantMap{});
    }

    void replacingACoveredRegistrationShowsOnceUncovered()
    {
        auto& r = PageChromeRegistry::instance();
        const int a = r.push(chrome("A"));
        const int b = r.push(chrome("B"));
        QSignalSpy spy(&r, &PageChromeRegistry::currentChanged);
        r.replace(a, chrome("A2"));
        QCOMPARE(r.current(), chrome("B"));
        // Token a is covered by b, so its new value changes nothing that current() returns and no
        // signal is due until b is popped.
        QCOMPARE(spy.count(), 0);
        r.replace(b, chrome("B"));  // the same value notifies nobody
        QCOMPARE(spy.count(), 0);
        r.pop(b);
        QCOMPARE(r.current(), chrome("A2"));
        r.pop(a);
    }

    void shellSwitchesToggle()
    {
        auto& s = ShellChromeState::instance();
        QCOMPARE(s.consoleHeight(), 240.0);
        const bool console = s.consoleVisible();
        s.toggleConsole();
        QCOMPARE(s.consoleVisible(), !console);
        s.toggleConsole();
        const bool collapsed = s.middleColumnCollapsed();
        s.toggleMiddleColumn();
        QCOMPARE(s.middleColumnCollapsed(), !collapsed);
        s.toggleMiddleColumn();
    }
};

APP_TEST_CLASS(ChromeRegistryTest)
#include "test_chrome.moc"
