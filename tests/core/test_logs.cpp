/*
 * Checks the in-memory console log, which records lines the program and Qt print, and the log
 * file, which gets timestamped entries. The console tests share one ConsoleLogService instance, so
 * it is cleared before each of them; capture, once a test has switched it on, is not switched off
 * here. The file tests each build a TestEnv, write through FileLogger and read the text back with
 * logText(). UI errors join the two: reportUiError prints four lines and writes one file entry,
 * and the installed hook produces the same for errors a QML engine reports.
 */
#include "services/console_log_service.h"
#include "services/logging_http_client.h"
#include "services/ui_error_reporter.h"
#include "test_env.h"
#include "test_main.h"
#include "utils/log_redaction.h"

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

namespace {
// Counts entries whose whole text matches. A result of 1 therefore proves both that a line arrived
// and that it was not recorded twice.
int countMessages(const QString& text)
{
    int n = 0;
    for (const auto& e : ConsoleLogService::instance().logs())
        n += e.message == text ? 1 : 0;
    return n;
}
}  // namespace

class ConsoleLogTest : public QObject {
    Q_OBJECT
private slots:
    // The service outlives the tests, so without this the size checks below would count entries of
    // earlier ones.
    void init() { ConsoleLogService::instance().clear(); }

    void ringKeepsTheNewest2000()
    {
        auto& service = ConsoleLogService::instance();
        for (int i = 0; i <= ConsoleLogService::maxEntries; ++i)
            service.record(QStringLiteral("line %1").arg(i), LogLevel::info);
        const auto logs = service.logs();
        QCOMPARE(logs.size(), 2000);
        QCOMPARE(logs.first().message, QStringLiteral("line 1"));
        QCOMPARE(logs.last().message, QStringLiteral("line 2000"));
    }

    void clearSendsNothingAndLaterEntriesAreSent()
    {
        auto& service = ConsoleLogService::instance();
        service.record(QStringLiteral("before"), LogLevel::info);
        // The spy starts after the first entry is in, so it counts only signals from clear() and
        // from what follows. The earlier entry gives clear() something to remove.
        QSignalSpy spy(&service, &ConsoleLogService::entryAdded);
        service.clear();
        QVERIFY(service.logs().isEmpty());
        QCOMPARE(spy.count(), 0);
        service.info(QStringLiteral("after"));
        QCOMPARE(spy.count(), 1);
    }

    void messagingLogIsPrefixedAtItsLevel_data()
    {
        // The number picks the method in the switch below. Row 0 passes its level as an argument,
        // the others imply it by the method called.
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("level");
        QTest::newRow("log warning") << 0 << int(LogLevel::warning);
        QTest::newRow("info") << 1 << int(LogLevel::info);
        QTest::newRow("warn") << 2 << int(LogLevel::warning);
        QTest::newRow("error") << 3 << int(LogLevel::error);
    }
    void messagingLogIsPrefixedAtItsLevel()
    {
        QFETCH(int, call);
        QFETCH(int, level);
        auto& service = ConsoleLogService::instance();
        const QString text = QStringLiteral("thread loaded");
        switch (call) {
        case 0: service.log(text, LogLevel::warning); break;
        case 1: service.info(text); break;
        case 2: service.warn(text); break;
        default: service.error(text); break;
        }
        QCOMPARE(service.logs().size(), 1);
        // The prefix comes from log, info, warn and error alike; record(), used above, keeps the
        // text as given.
        QCOMPARE(service.logs().first().message, QStringLiteral("[Messaging] thread loaded"));
        QCOMPARE(int(service.logs().first().level), level);
        QVERIFY(service.logs().first().timestamp.isValid());
    }

    void captureRecordsPrintedAndQtLinesOnce()
    {
        auto& service = ConsoleLogService::instance();
        service.initialize();
        service.initialize();  // a second call installs nothing more
        QVERIFY(service.isCapturing());

        debugPrint(QStringLiteral("[Probe] printed line"));
        qWarning("Qt's own warning line");
        // Each line must be found exactly once even after two initialize() calls; a doubled
        // capture would give 2.
        QCOMPARE(countMessages(QStringLiteral("[Probe] printed line")), 1);
        QCOMPARE(countMessages(QStringLiteral("Qt's own warning line")), 1);
        // The counts above have shown that both lines exist, so these conditions cannot skip the
        // level checks unnoticed.
        for (const auto& e : service.logs()) {
            if (e.message == QLatin1String("[Probe] printed line"))
                QCOMPARE(e.level, LogLevel::info);
            if (e.message == QLatin1String("Qt's own warning line"))
                QCOMPARE(e.level, LogLevel::warning);
        }
    }

    // The toolkit prints the whole address of a link it could not open (no browser here): a
    // sign-in link's one-time state, a socket's token or a signed download's signature must not
    // reach the console, which any user can copy, nor the standard error it forwards to.
    void printedAddressesKeepNoSecret()
    {
        auto& service = ConsoleLogService::instance();
        // Repeated here so that the test also works when run alone; without capture the warning
        // would not be recorded.
        service.initialize();
        qWarning("Unable to detect a web browser to launch '%s'",
                 "https://auth.example/connect?provider=linkedin&state=St4te0neTime&code_challenge=Ch4llenge");
        const auto logs = service.logs();
        QVERIFY(!logs.isEmpty());
        const QString kept = logs.last().message;
        // Only the value of state is replaced. The other parameters and the closing quote stay, so
        // the line can still be used to see what failed.
        QCOMPARE(kept,
                 QStringLiteral("Unable to detect a web browser to launch "
                                "'https://auth.example/connect?provider=linkedin&state=<hidden>&code_challenge=Ch4llenge'"));
    }

    void addressSecretsHidden_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        // A name and value outside an address are left alone, even when the name is one that is
        // hidden inside an address.
        QTest::newRow("no address") << "token=abc and state=1"
                                    << "token=abc and state=1";
        QTest::newRow("address without a query") << "GET https://api.example/tasks/12 200"
                                                 << "GET https://api.example/tasks/12 200";
        // The hidden value runs up to the space, dots included, and the word after it survives.
        QTest::newRow("socket token") << "open wss://ai.example/quorvel/ws/transcribe?token=eyJhbGci.x.y failed"
                                      << "open wss://ai.example/quorvel/ws/transcribe?token=<hidden> failed";
        // The percent-encoded credential is hidden whole, and the date between the two secrets is
        // kept.
        QTest::newRow("signed download, other parameters kept")
            << "xdg-open: https://files.example/a.pdf?X-Amz-Credential=AK%2F1&X-Amz-Date=20270102&X-Amz-Signature=9f8e"
            << "xdg-open: https://files.example/a.pdf?X-Amz-Credential=<hidden>&X-Amz-Date=20270102&X-Amz-Signature=<hidden>";
        // Parameters after # are treated like those after ?, since a sign-in redirect can carry
        // its token there.
        QTest::newRow("fragment") << "redirect http://127.0.0.1:9/cb#access_token=tok&expires_in=3600"
                                  << "redirect http://127.0.0.1:9/cb#access_token=<hidden>&expires_in=3600";
        // A value ends at the quote around the address, and the search goes on to the second
        // address in the line.
        QTest::newRow("two addresses, quoted")
            << "'https://a.example/?client_secret=s1' then \"https://b.example/?page=2\""
            << "'https://a.example/?client_secret=<hidden>' then \"https://b.example/?page=2\"";
        // With no value there is nothing to hide, so neither token= nor the bare flag gains a
        // <hidden>.
        QTest::newRow("empty value and bare name") << "https://a.example/?token=&flag&q=1"
                                                   << "https://a.example/?token=&flag&q=1";
    }
    void addressSecretsHidden()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QCOMPARE(LogRedaction::hideUrlSecrets(line), shown);
    }

    void linesPrintedOnOtherThreadsLandOnTheServiceThread()
    {
        auto& service = ConsoleLogService::instance();
        service.initialize();
        QThread* worker = QThread::create([] {
            for (int i = 0; i < 50; ++i)
                qWarning("worker line %d", i);
        });
        worker->start();
        // wait() blocks this thread without running its event loop, so entries handed over by
        // queued calls cannot arrive until QTRY_COMPARE below processes events. The thread must
        // also have ended before it is deleted.
        QVERIFY(worker->wait(5000));
        delete worker;
        QTRY_COMPARE(countMessages(QStringLiteral("worker line 49")), 1);
        QCOMPARE(countMessages(QStringLiteral("worker line 0")), 1);
    }
};

class FileLoggerTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, also one that failed midway, so a folder set by one test does not stay
    // in force for the next. The test's own TestEnv is already gone by then.
    void cleanup() { FileLogger::setDirectoryForTesting({}); }

    void firstWriteCreatesTheFolderAndTheFile()
    {
        TestEnv env;
        const QString path = FileLogger::logFilePath();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("http_logs.txt"));
        // Asking for the path must not create anything; the folder appears with the first write.
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));  // the documents folder is missing
        QVERIFY(FileLogger::log(QStringLiteral("[APP_START] first")));
        QVERIFY(FileLogger::log(QStringLiteral("[LIFECYCLE] state=resumed")));
        const QStringList lines = env.logText().split(QLatin1Char('\n'));
        // Splitting "a\nb\n" gives "a", "b" and an empty last piece, so three pieces mean two
        // entries, each ended by one line feed.
        QCOMPARE(lines.size(), 3);  // two lines and the final line feed
        QVERIFY(lines.last().isEmpty());
        // Matches a bracketed time with three digits of milliseconds, then a space; group 1 is the
        // message, as in "[2026-03-04T05:06:07.089] text".
        static const QRegularExpression shape(QStringLiteral(R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\] (.*)$)"));
        const auto first = shape.match(lines.at(0));
        QVERIFY2(first.hasMatch(), qPrintable(lines.at(0)));
        QCOMPARE(first.captured(1), QStringLiteral("[APP_START] first"));
        QCOMPARE(shape.match(lines.at(1)).captured(1), QStringLiteral("[LIFECYCLE] state=resumed"));
    }

    // The log stays open between lines; a line after the file was removed, emptied or moved to
    // another folder still lands in the file the log names now, alone.
    void lineAfterTheFileChangedLandsInTheCurrentFile_data()
    {
        QTest::addColumn<int>("change");  // 0 removed, 1 emptied, 2 another folder
        QTest::newRow("removed") << 0;
        QTest::newRow("emptied") << 1;
        QTest::newRow("another folder") << 2;
    }
    void lineAfterTheFileChangedLandsInTheCurrentFile()
    {
        QFETCH(int, change);
        TestEnv env;
        // This write makes the logger open its file; without it the changes below would hit a file
        // it never held.
        QVERIFY(FileLogger::log(QStringLiteral("[TEST] before")));
        // On Unix a removed file lives on for whoever has it open, so a logger that kept its old
        // handle would write the next line where nobody can read it.
        if (change == 0)
            QVERIFY(QFile::remove(FileLogger::logFilePath()));
        else if (change == 1)
            QVERIFY(QFile(FileLogger::logFilePath()).resize(0));
        else
            FileLogger::setDirectoryForTesting(env.path() + QStringLiteral("/Elsewhere"));
        QVERIFY(FileLogger::log(QStringLiteral("[TEST] after")));
        const QStringList lines = env.logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly one line means that the old entry did not come along and that the new one was
        // not written twice.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(QStringLiteral("] [TEST] after")), qPrintable(lines.first()));
    }

    void timestampIsLocalIsoWithMilliseconds()
    {
        const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        // 89 milliseconds are padded to .089, and no zone letter or offset follows the time.
        QCOMPARE(FileLogger::formatTimestamp(t), QStringLiteral("2026-03-04T05:06:07.089"));
    }

    void multiLineMessageIsWrittenInOneLineEntry()
    {
        TestEnv env;
        QVERIFY(FileLogger::log(QStringLiteral("[UI_ERROR] boom\nframe 1")));
        // Only the first line carries a timestamp. Whoever reads the log has to take a line
        // without one as part of the entry before it.
        QVERIFY(env.logText().endsWith(QStringLiteral("] [UI_ERROR] boom\nframe 1\n")));
    }

    void unwritableLocationReturnsFalse()
    {
        TestEnv env;
        // A folder below a plain file can never be created, whoever runs the test.
        QFile blocker(env.path() + QStringLiteral("/not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FileLogger::setDirectoryForTesting(blocker.fileName() + QStringLiteral("/Documents"));
        // Starts as true so that only a false returned by log() can pass.
        bool ok = true;
        try {
            ok = FileLogger::log(QStringLiteral("[MAIN] lost"));
        } catch (...) {
            // A failed write is reported by the return value alone, so callers need no try block
            // around logging.
            QFAIL("FileLogger::log threw");
        }
        QVERIFY(!ok);
    }

    void uiErrorIsFourConsoleLinesAndOneFileLine()
    {
        TestEnv env;
        // ignoreMessage has to come before the message it names, and Qt Test fails the test if
        // that message never arrives. These four lines are therefore expectations, not just
        // silencing.
        QTest::ignoreMessage(QtInfoMsg, "[UI_ERROR] ReferenceError: x is not defined");
        QTest::ignoreMessage(QtInfoMsg, "[UI_ERROR] library=qml");
        QTest::ignoreMessage(QtInfoMsg, "[UI_ERROR] context=qrc:/Page.qml:12");
        QTest::ignoreMessage(QtInfoMsg, "[UI_ERROR] stack:\n<no stack>");
        reportUiError(QStringLiteral("ReferenceError: x is not defined"), QStringLiteral("qml"),
                      QStringLiteral("qrc:/Page.qml:12"), QString());
        // The file gets one timestamp for the whole error: message, library and context joined by
        // bars, then the stack on its own line.
        QVERIFY(env.logText().endsWith(QStringLiteral(
            "] [UI_ERROR] ReferenceError: x is not defined | library=qml | context=qrc:/Page.qml:12\n<no stack>\n")));
    }

    void uiErrorStackKeepsTwelveLines()
    {
        TestEnv env;
        QStringList frames;
        for (int i = 1; i <= 20; ++i)
            frames << QStringLiteral("frame %1").arg(i);
        // The stack is printed as one message however many frames it has, so four lines are
        // expected here as well.
        for (int i = 0; i < 4; ++i)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[UI_ERROR\\] ")));
        reportUiError(QStringLiteral("boom"), QStringLiteral("qml"), QStringLiteral("ctx"), frames.join(QLatin1Char('\n')));
        const QString text = env.logText();
        // Of the 20 frames the twelfth must still be there and the thirteenth gone, which fixes
        // the cut exactly.
        QVERIFY(text.contains(QStringLiteral("\nframe 12\n")));
        QVERIFY(!text.contains(QStringLiteral("frame 13")));
    }

    // Once the hook is in, what a QML engine reports as an error is a UI error with the engine's
    // location as its stack; what QML code or C++ print themselves is not.
    void uiErrorHookReportsEngineErrors_data()
    {
        QTest::addColumn<QString>("qml");    // "" = a C++ warning instead
        QTest::addColumn<QString>("error");  // "" = no UI error
        QTest::addColumn<int>("line");
        // The number is the line in the QML text where the failing code stands: nope() is on the
        // third.
        QTest::newRow("uncaught error in a handler") << "import QtQml\nQtObject {\n    Component.onCompleted: nope()\n}\n"
                                                     << "ReferenceError: nope is not defined" << 3;
        // n is an int, so n.missing is undefined, and reading deeper from that throws on the
        // fourth line.
        QTest::newRow("error in a binding") << "import QtQml\nQtObject {\n    property int n: 0\n"
                                               "    property int m: n.missing.deeper\n}\n"
                                            << "TypeError: Cannot read property 'deeper' of undefined" << 4;
        // console.error has error severity too, so severity alone cannot tell the page's own
        // output from an engine error.
        QTest::newRow("console line of the page") << "import QtQml\nQtObject { Component.onCompleted: console.error(\"said\") }\n"
                                                  << "" << 0;
        QTest::newRow("C++ warning") << ""
                                     << "" << 0;
    }
    void uiErrorHookReportsEngineErrors()
    {
        QFETCH(QString, qml);
        QFETCH(QString, error);
        QFETCH(int, line);
        TestEnv env;
        UiErrorHook::install();
        QVERIFY(UiErrorHook::isInstalled());
        // Expected only when the row has an error: in the other rows an expected message that
        // never came would itself fail the test.
        if (!error.isEmpty())
            for (int i = 0; i < 4; ++i)
                QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[UI_ERROR\\] ")));
        const QString document = QStringLiteral("file:///virtual/Page.qml");
        if (qml.isEmpty()) {
            qWarning("a plain warning from C++");
        } else {
            QQmlEngine engine;
            QQmlComponent component(&engine);
            // No such file needs to exist. The text comes from the row, and the URL gives the
            // engine the location it names in its errors.
            component.setData(qml.toUtf8(), QUrl(document));
            // create() hands the object to the caller. Declared after the engine and the
            // component, it is destroyed before them. Errors raised while it runs do not make it
            // null, so a null here means the QML did not load.
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
        }
        // Lets a report that was queued reach the file before it is read; otherwise a row
        // expecting no error could pass too early.
        QCoreApplication::processEvents();
        const QString text = env.logText();
        if (error.isEmpty()) {
            QVERIFY2(!text.contains(QStringLiteral("[UI_ERROR]")), qPrintable(text));
            return;
        }
        const QString at = document + QLatin1Char(':') + QString::number(line);
        const QRegularExpression entry(QRegularExpression::escape(QStringLiteral("] [UI_ERROR] ") + error +
                                                                  QStringLiteral(" | library=qml | context=") + at +
                                                                  QStringLiteral("\nat ") + at) +
                                       QStringLiteral("(:\\d+)?\n"));
        QVERIFY2(entry.match(text).hasMatch(), qPrintable(text));
    }
};

APP_TEST_CLASS(ConsoleLogTest)
APP_TEST_CLASS(FileLoggerTest)
#include "test_logs.moc"
