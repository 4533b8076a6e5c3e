// The debug console's rows over the console log's ring: the level and text filters as a table,
// the time and copy text, a new line tested alone (and rows the ring let go dropped), Clear
// emptying the ring itself, the copied period restarting with each copy.
#include "services/console_log_service.h"
#include "test_main.h"
#include "theme/shell/console_lines_model.h"
#include "utils/app_clock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
ConsoleLogEntry entry(const QString& message, LogLevel level)
{
    return {message, level, QDateTime(QDate(2026, 12, 19), QTime(9, 5, 3, 42))};
}
QStringList messages(const ConsoleLines& lines)
{
    QStringList out;
    for (int i = 0; i < lines.rowCount(); ++i)
        out << lines.data(lines.index(i), ConsoleLines::MessageRole).toString();
    return out;
}
// Lets the queued rows in.
void settle() { QCoreApplication::processEvents(); }
}  // namespace

class DebugConsoleTest : public QObject {
    Q_OBJECT
    ConsoleLogService& ring() { return ConsoleLogService::instance(); }

private slots:
    void init() { ring().clear(); }

    void filters_data()
    {
        QTest::addColumn<int>("minLevel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ALL shows debug") << -1 << ""
                                         << "x" << int(LogLevel::debug) << true;
        QTest::newRow("warning hides info") << 2 << ""
                                            << "x" << int(LogLevel::info) << false;
        QTest::newRow("warning hides debug") << 2 << ""
                                             << "x" << int(LogLevel::debug) << false;
        QTest::newRow("warning shows warning") << 2 << ""
                                               << "x" << int(LogLevel::warning) << true;
        QTest::newRow("warning shows error") << 2 << ""
                                             << "x" << int(LogLevel::error) << true;
        QTest::newRow("error hides warning") << 3 << ""
                                             << "x" << int(LogLevel::warning) << false;
        QTest::newRow("text in any case") << -1 << "ERR"
                                          << "an error here" << int(LogLevel::info) << true;
        QTest::newRow("the tag is not searched") << -1 << "ERR"
                                                 << "disk full" << int(LogLevel::error) << false;
        QTest::newRow("the time is not searched") << -1 << "09:05"
                                                  << "disk full" << int(LogLevel::info) << false;
        QTest::newRow("both must pass") << 3 << "disk"
                                        << "disk full" << int(LogLevel::warning) << false;
    }
    void filters()
    {
        QFETCH(int, minLevel);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, level);
        QFETCH(bool, shown);
        QCOMPARE(ConsoleLines::passes(entry(message, LogLevel(level)), minLevel, text), shown);
    }

    void timeAndCopyText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("line");
        QTest::newRow("padded") << QTime(9, 5, 3, 42) << int(LogLevel::warning) << "09:05:03.042 [WRN] low disk";
        QTest::newRow("afternoon") << QTime(23, 59, 59, 999) << int(LogLevel::error) << "23:59:59.999 [ERR] low disk";
        QTest::newRow("midnight") << QTime(0, 0, 0, 0) << int(LogLevel::debug) << "00:00:00.000 [DBG] low disk";
    }
    void timeAndCopyText()
    {
        QFETCH(QTime, time);
        QFETCH(int, level);
        QFETCH(QString, line);
        const ConsoleLogEntry e{QStringLiteral("low disk"), LogLevel(level), QDateTime(QDate(2026, 3, 5), time)};
        QCOMPARE(ConsoleLines::copyLine(e), line);
    }

    void chipsToggle()
    {
        ConsoleLines lines;
        lines.chooseLevel(2);
        QCOMPARE(lines.minLevel(), 2);
        lines.chooseLevel(2);  // the chosen chip again
        QCOMPARE(lines.minLevel(), -1);
        lines.chooseLevel(3);
        lines.chooseLevel(-1);  // ALL
        QCOMPARE(lines.minLevel(), -1);
    }

    // A new line is tested alone: with a filter on, one that fails adds no row and one that passes
    // is appended; the whole ring is read again only when a filter changes.
    void newLinesFilteredAlone()
    {
        ConsoleLines lines;
        lines.setFilterText(QStringLiteral("disk"));
        ring().warn(QStringLiteral("low disk"));
        ring().info(QStringLiteral("tick"));
        ring().error(QStringLiteral("Disk gone"));
        QSignalSpy resets(&lines, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
        settle();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(messages(lines), (QStringList{"[Messaging] low disk", "[Messaging] Disk gone"}));
        lines.chooseLevel(3);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(messages(lines), QStringList{"[Messaging] Disk gone"});
    }

    // Lines recorded before a refilter and delivered after it are not shown twice.
    void refilterWithLinesInFlight()
    {
        ConsoleLines lines;
        ring().info(QStringLiteral("one"));
        ring().info(QStringLiteral("two"));
        lines.setFilterText(QStringLiteral("o"));  // reads both from the ring at once
        settle();
        QCOMPARE(messages(lines), (QStringList{"[Messaging] one", "[Messaging] two"}));
    }

    // The ring keeps the latest 2000: rows of lines it let go leave from the front.
    void ringDropsOldest()
    {
        ConsoleLines lines;
        for (int i = 0; i < ConsoleLogService::maxEntries + 5; ++i)
            ring().record(QStringLiteral("line %1").arg(i), LogLevel::info);
        settle();
        QCOMPARE(lines.rowCount(), ConsoleLogService::maxEntries);
        QCOMPARE(messages(lines).first(), QStringLiteral("line 5"));
        QCOMPARE(messages(lines).last(), QStringLiteral("line 2004"));
    }

    // Clear empties the service's ring, not only this view; later lines show again.
    void clearEmptiesTheRing()
    {
        ConsoleLines lines;
        ring().info(QStringLiteral("before"));
        settle();
        lines.clear();
        QCOMPARE(ring().logs().size(), 0);
        QCOMPARE(lines.rowCount(), 0);
        ring().info(QStringLiteral("after"));
        settle();
        QCOMPARE(messages(lines), QStringList{"[Messaging] after"});
        // A second console (opened earlier) drops the cleared rows with the next line.
        ConsoleLines other;
        ring().info(QStringLiteral("more"));
        settle();
        other.clear();
        ring().info(QStringLiteral("last"));
        settle();
        QCOMPARE(messages(lines), QStringList{"[Messaging] last"});
    }

    // Copy all puts the shown lines on the clipboard; copied lasts 1500 ms from the last copy.
    void copyAll()
    {
        ConsoleLines lines;
        ring().record(QStringLiteral("low disk"), LogLevel::warning);
        ring().record(QStringLiteral("tick"), LogLevel::info);
        settle();
        lines.chooseLevel(2);
        const QString text = lines.copyAll();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(text.count(QLatin1Char('\n')), 0);
        QVERIFY(text.endsWith(QStringLiteral(" [WRN] low disk")));
        QVERIFY(lines.copied());
        QTest::qWait(1000);  // a second copy well into the first one's period, as a person repeats it
        lines.copyAll();     // within the period: it starts again
        QElapsedTimer sinceSecond;
        sinceSecond.start();
        QTRY_VERIFY_WITH_TIMEOUT(!lines.copied(), 20000);
        // Counted from the second copy (a timer may end up to 5 % early, never later than late).
        QVERIFY2(sinceSecond.elapsed() >= ConsoleLines::copiedMs * 95 / 100, qPrintable(QString::number(sinceSecond.elapsed())));
        // No lines: an empty text.
        lines.setFilterText(QStringLiteral("nothing matches"));
        QCOMPARE(lines.copyAll(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }
};

APP_TEST_CLASS(DebugConsoleTest)
#include "test_debug_console.moc"
