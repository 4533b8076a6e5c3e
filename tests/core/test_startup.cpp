// The start-up sequence as a user's machine runs it: the real executable, offscreen, in a
// throwaway home, without a session bus (so the secure store is absent and start-up must go on).
#include "build_paths.h"
#include "app_run.h"
#include "child_process.h"
#include "test_main.h"
#include "xvfb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <barrier>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using apptest::checkOrder;
using apptest::Run;
using apptest::runApp;

class StartupTest : public QObject {
    Q_OBJECT
    // The app started in `env` until its deferred start-up ends, and what it has mapped then
    // (/proc/<pid>/maps): `read` false when it did not get that far; `output` is what it printed.
    static QByteArray mappedOnceStarted(const QProcessEnvironment& env, QByteArray& output, bool& read)
    {
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QString::fromUtf8(build_paths::appMainMendara), {QStringLiteral("--quit-after-startup")});
        QDeadlineTimer deadline(60000);
        while (!output.contains("[MAIN] \xE2\x9C\x85 Deferred initialization complete") && !deadline.hasExpired() &&
               app.state() != QProcess::NotRunning) {
            app.waitForReadyRead(100);
            output += app.readAll();
        }
        QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
        read = app.state() == QProcess::Running && maps.open(QIODevice::ReadOnly);
        const QByteArray mapped = read ? maps.readAll() : QByteArray();
        app.waitForFinished(10000);
        return mapped;
    }
private slots:
    void realStartRunsTheStepsInOrder_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QString>("brand");
        QTest::newRow("mendara") << QString::fromUtf8(build_paths::appMainMendara) << QStringLiteral("mendara");
        QTest::newRow("quorvel") << QString::fromUtf8(build_paths::appMainQuorvel) << QStringLiteral("quorvel");
    }
    void realStartRunsTheStepsInOrder()
    {
        QFETCH(QString, binary);
        QFETCH(QString, brand);
        QTemporaryDir home;
        const Run run = runApp(binary, home.path());
        QCOMPARE(run.exitCode, 0);
        const QString all = run.console.join(QLatin1Char('\n'));

        // The brand is fixed before anything else runs.
        const QString brandLine = QStringLiteral("[BrandConfig] Initialized with brand: ") + brand;
        QVERIFY2(!run.console.isEmpty() && run.console.indexOf(brandLine) >= 0, qPrintable(all));
        QVERIFY2(run.console.indexOf(brandLine) < run.console.indexOf(QStringLiteral("[MAIN] 🚀 App starting...")),
                 qPrintable(all));

        const QStringList startUp{
            QStringLiteral("[MAIN] 🚀 App starting..."),
            QStringLiteral("[MAIN] ⏭️ Firebase skipped (not supported on this platform)"),
            QStringLiteral("[MAIN] About to initialize DioClient..."),
            QStringLiteral("[MAIN] ✅ DioClient initialization completed successfully"),
            QStringLiteral("[MAIN] About to initialize NotificationService (critical only)..."),
            QStringLiteral("[MAIN] ✅ NotificationService critical initialization complete"),
            QStringLiteral("[MAIN] About to initialize AuthService..."),
            QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: false"),
            QStringLiteral("[MAIN] AppModules and FileLogger will initialize after first frame"),
            QStringLiteral("[MAIN] 🎉 Running app..."),
            QStringLiteral("[MAIN] 🎉 App is now running!"),
        };
        // The first connectivity reading is the machine's own (a machine with only loopback, or
        // none at all, reads as disconnected): the start-up logs it either way, in its place.
        QString reading;
        for (const QString& line : run.console)
            if (line.startsWith(QLatin1String("[ConnectivityService] Initial state: ")))
                reading = line;
        QVERIFY2(reading.endsWith(QLatin1String(": connected")) || reading.endsWith(QLatin1String(": disconnected")),
                 qPrintable(all));
        const QStringList deferred{
            QStringLiteral("[MAIN] 🔄 Starting deferred initialization..."),
            QStringLiteral("[MAIN] ✅ NotificationService fully initialized (deferred)"),
            reading,
            QStringLiteral("[ConnectivityService] Started monitoring connectivity"),
            QStringLiteral("[MAIN] ✅ ConnectivityService initialized (deferred)"),
            QStringLiteral("[AppModules] Initializing app modules..."),
            QStringLiteral("[AppModules] ✅ Registered 41 widget providers"),
            QStringLiteral("[AppModules] ✅ App modules initialized successfully"),
            QStringLiteral("[MAIN] ✅ AppModules initialized (deferred)"),
            QStringLiteral("[MAIN] ✅ Deferred initialization complete"),
        };
        const QString orderError = checkOrder(run.console, startUp + deferred);
        QVERIFY2(orderError.isEmpty(), qPrintable(orderError + QStringLiteral("\n") + all));
        for (const QString& line : startUp + deferred)
            QVERIFY2(run.console.count(line) == 1, qPrintable(QStringLiteral("not exactly once: ") + line));

        // The file log: the cold-start probe (the store is absent here, so it reports the
        // failure), push skipped, the start marker, then the lifecycle.
        const QString fileText = run.fileLog.join(QLatin1Char('\n'));
        const QString fileOrder = checkOrder(run.fileLog,
                                             {QStringLiteral("[COLD_START] Keychain probe"),
                                              QStringLiteral("[MAIN] Firebase skipped (not supported on this platform)"),
                                              QStringLiteral("[APP_START] Application started - logging system initialized"),
                                              QStringLiteral("[LIFECYCLE] state=")},
                                             true);
        QVERIFY2(fileOrder.isEmpty(), qPrintable(fileOrder + QStringLiteral("\n") + fileText));
        static const QRegularExpression lifecycle(
            QStringLiteral("^\\[LIFECYCLE\\] state=(resumed|inactive|hidden|paused|detached)$"));
        for (const QString& line : run.fileLog)
            if (line.startsWith(QLatin1String("[LIFECYCLE] ")))
                QVERIFY2(lifecycle.match(line).hasMatch(), qPrintable(line));
        QVERIFY(run.fileLog.contains(QStringLiteral("[LIFECYCLE] state=detached")));
        // No token value ever reaches the log; the probe reports presence only.
        for (const QString& line : run.fileLog)
            if (line.startsWith(QLatin1String("[COLD_START]")))
                QVERIFY2(line.startsWith(QLatin1String("[COLD_START] Keychain probe: access=")) ||
                             line.startsWith(QLatin1String("[COLD_START] Keychain probe FAILED: ")),
                         qPrintable(line));
    }

    // The instance the browser starts with a callback URL hands it to the running app (here a
    // socket standing in for it, named as the app names it for that home folder) and exits
    // cleanly, several times over: no abort on the way out.
    void callbackHandOffExitsCleanly()
    {
        QTemporaryDir home;
        const QByteArray hash = QCryptographicHash::hash(home.path().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        const QString name = QStringLiteral("mendara-auth-") + QString::fromLatin1(hash);
        QLocalServer running;
        QLocalServer::removeServer(name);
        QVERIFY2(running.listen(name), qPrintable(running.errorString()));
        const QString callback = QStringLiteral("mendara-auth://oauth/connect?status=success&provider=linkedin");
        for (int i = 0; i < 3; ++i) {
            QProcess handOff;
            handOff.setProcessEnvironment(apptest::userMachineEnvironment(home.path(), false));
            handOff.setProcessChannelMode(QProcess::MergedChannels);
            handOff.start(QString::fromUtf8(build_paths::appMainMendara), {callback});
            QVERIFY(handOff.waitForFinished(60000));
            const QByteArray output = handOff.readAll();
            QCOMPARE(handOff.exitStatus(), QProcess::NormalExit);
            QVERIFY2(handOff.exitCode() == 0, output.constData());
            QVERIFY2(output.contains("Sign-in callback passed to the running app"), output.constData());
            QVERIFY(running.waitForNewConnection(10000));
            QLocalSocket* socket = running.nextPendingConnection();
            QVERIFY(socket);
            QTRY_VERIFY(socket->canReadLine() || socket->bytesAvailable() > 0);
            QCOMPARE(socket->readLine().trimmed(), callback.toUtf8());
            delete socket;
        }
    }

    // The media libraries (libmpv, FFmpeg) and their codecs, libzip with its cryptography library and
    // the microphone's module with Qt Multimedia are opened on first use (playback, a voice note, a
    // workbook, a recording), never by a start: linked, they load with every start and its first
    // frame waits for them.
    void startUpOpensNoLibraryKeptForFirstUse()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mappings from /proc");
#endif
        QTemporaryDir home;
        QByteArray output;
        bool read = false;
        const QByteArray mapped = mappedOnceStarted(apptest::userMachineEnvironment(home.path(), false), output, read);
        QVERIFY2(read, output.constData());
        // Nor the image format plugins (the sign-in page's own pictures are read as PNG), the PDF
        // one and its PDF engine above all.
        for (const char* library :
             {"libmpv", "libavcodec", "libavformat", "libavutil", "libzip", "libcrypto.so", "libQt6Multimedia", "libpulse",
              "app_qt_audio", "libQt6Pdf", "app_qt_pdf", "imageformats/libq"})
            QVERIFY2(!mapped.contains(library), library);
    }

    // Two runs of this suite on one machine (two checkouts tested at once) start their X servers
    // at the same moment on the same range: each must get a server of its own, never the other's
    // display, which goes away under it when the other run ends.
    void serversStartedAtOnceEachGetTheirOwn()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("needs Xvfb");
        for (int round = 0; round < 5; ++round) {
            // A barrier a phase: had both phases shared one pair of counters, a quick thread
            // could take the slow one's turn through the next gate, leaving that one waiting.
            std::barrier bothAtStart(2);
            std::barrier bothLooked(2);
            QString displays[2];
            bool started[2] = {false, false};
            std::vector<std::unique_ptr<QThread>> threads;
            for (int i = 0; i < 2; ++i)
                threads.emplace_back(QThread::create([&, i] {
                    apptest::Xvfb xvfb;
                    bothAtStart.arrive_and_wait();
                    started[i] = xvfb.start(241, 270, QStringLiteral("320x240x24"));
                    displays[i] = xvfb.display;
                    // Both hold their servers until both have looked.
                    bothLooked.arrive_and_wait();
                }));
            for (auto& thread : threads)
                thread->start();
            for (auto& thread : threads)
                QVERIFY(thread->wait());
            QVERIFY2(started[0] && started[1], qPrintable(displays[0] + QLatin1Char(' ') + displays[1]));
            QVERIFY2(displays[0] != displays[1], qPrintable(QStringLiteral("both on ") + displays[0]));
        }
    }

    // Servers killed in an earlier run leave their lock (naming a process gone) and their socket
    // behind: those numbers are no one's, and a new server takes one of them rather than finding
    // the range used up.
    void leftoversOfKilledServersAreTakenAgain()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("needs Xvfb");
        QProcess gone;
        gone.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        gone.kill();
        QVERIFY(gone.waitForFinished());
        // Three numbers of this run's own, far above the suites' ranges: claimed by making their
        // locks only where none exists, so runs side by side never share (or clobber) one.
        int first = 0;
        for (int base = 1000; base < 4000 && first == 0; base += 3) {
            int made = 0;
            for (; made < 3; ++made) {
                QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(base + made));
                if (!lock.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    break;
                lock.write(QByteArray::number(deadPid).rightJustified(10, ' ') + '\n');
            }
            if (made == 3) {
                first = base;
                break;
            }
            for (int k = 0; k < made; ++k)
                QFile::remove(QStringLiteral("/tmp/.X%1-lock").arg(base + k));
        }
        QVERIFY(first > 0);
        for (int n = first; n < first + 3; ++n) {
            // A socket file nobody listens on, as a killed server leaves it: bound, then closed.
            const QByteArray socketPath = QStringLiteral("/tmp/.X11-unix/X%1").arg(n).toLocal8Bit();
            ::unlink(socketPath.constData());
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            QVERIFY(bound);
        }
        apptest::Xvfb xvfb;
        const bool started = xvfb.start(first, first + 3, QStringLiteral("320x240x24"));
        const QString display = xvfb.display;
        // The leftovers made here go again, whatever became of them.
        for (int n = started ? first + 1 : first; n < first + 3; ++n) {
            QFile::remove(QStringLiteral("/tmp/.X%1-lock").arg(n));
            QFile::remove(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
        }
        QVERIFY(started);
        QCOMPARE(display, QStringLiteral(":%1").arg(first));
    }

    // A server that ends at once (here on a screen it cannot make; on a busy machine, one that
    // lost its number to another run's server) is given up at once and the next number tried:
    // its end was noticed only through an event loop, which a suite's thread lacks, so each such
    // number held the start for two minutes and the suite ran past its time-out.
    void serverThatEndsAtOnceIsGivenUp()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("needs Xvfb");
        apptest::Xvfb xvfb;
        QVERIFY(!xvfb.start(4100, 4103, QStringLiteral("no-such-screen")));
        QVERIFY(xvfb.display.isEmpty());
    }

    // A desktop whose only OpenGL is Mesa's software rasteriser (no GPU render node): a start that
    // never opens a camera page maps no OpenGL stack (libLLVM and the DRI driver, some 50 MB); the
    // windows draw in software and the web engine gets its context with the first camera.
    void desktopStartLoadsNoSoftwareOpenGL()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mappings from /proc");
#endif
        if (!QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty())
            QSKIP("this machine has a GPU: its windows draw through its OpenGL");
        apptest::Xvfb xvfb;
        if (!xvfb.start(200, 240, QStringLiteral("1440x900x24")))
            QSKIP("needs Xvfb");
        QTemporaryDir home;
        QProcessEnvironment env = apptest::userMachineEnvironment(home.path(), false);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), xvfb.display);
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        env.remove(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"));
        QByteArray output;
        bool read = false;
        const QByteArray mapped = mappedOnceStarted(env, output, read);
        QVERIFY2(read, output.constData());
        QVERIFY2(output.contains("Splash window painted"), output.constData());
        for (const char* library : {"libLLVM", "/dri/", "libGLX_mesa", "libEGL_mesa"})
            QVERIFY2(!mapped.contains(library), library);
    }
};

APP_TEST_CLASS(StartupTest)
#include "test_startup.moc"
