// The self-update against the local service: manifest, version rules, the installer download with
// its digest check, and the restart through a fake launcher.
#include "brand_scope.h"
#include "queued_work.h"
#include "services/update_service.h"
#include "shell_fixtures.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "theme/shell/update_surfaces.h"
#include "wait_for.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
class FakeLauncher : public InstallerLauncher {
public:
    bool startOk = true;
    QString program;
    QStringList arguments;
    int exitCode = -1;
    bool start(const QString& p, const QStringList& a, QString* error) override
    {
        program = p;
        arguments = a;
        if (!startOk && error)
            *error = QStringLiteral("no such program");
        return startOk;
    }
    void exitApplication(int code) override { exitCode = code; }
};
}  // namespace

class UpdateServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    QTemporaryDir tempDir;
    QByteArray previousTmp;
    std::shared_ptr<FakeLauncher> launcher;

    UpdateService& updates() { return UpdateService::instance(); }
    void scriptManifest(const ordered_json& manifest)
    {
        service->script("api", "GET", QStringLiteral("/mendara/latest.json"), 200, manifest, 0);
    }
    // The manifest the service itself publishes (real URL and digest of its installer).
    ordered_json servedManifest()
    {
        auto reply = service->request(MicroserviceHost::api, "GET", QStringLiteral("/mendara/latest.json"));
        // The fixture's requests name no port in their Host header; the app's would.
        reply.json["platforms"]["windows-x64"]["url"] =
            (service->baseUrl(MicroserviceHost::api) + QStringLiteral("/downloads/mendara-setup.exe")).toStdString();
        return reply.json;
    }
    void check() { apptest::waitForOrThrow(updates().checkForUpdate()); }
    bool waitPhase(UpdatePhase p)
    {
        return QTest::qWaitFor([&] { return updates().progress().phase == p; }, 15000);
    }

private slots:
    void initTestCase()
    {
        // The installer is written to the temporary folder under a fixed name: a folder of this
        // run's own, so runs side by side never move one another's installer.
        QVERIFY(tempDir.isValid());
        previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempDir.path().toUtf8());
        APP_START_LOCAL_SERVICE(service, "mendara");
    }
    void cleanupTestCase()
    {
        service.reset();
        if (previousTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTmp);
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->clearScripts();
        service->clearJournal();
        updates().resetForTesting();
        launcher = std::make_shared<FakeLauncher>();
        updates().setLauncher(launcher);
        updates().setRunningVersionForTesting(QStringLiteral("1.0.0"));
        QFile::remove(UpdateService::installerPath());
        QFile::remove(UpdateService::installerPath() + QStringLiteral(".part"));
    }
    void cleanup() { updates().resetForTesting(); }

    void versionsCompareAsNumbers_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("numeric, not text") << "1.2.10"
                                           << "1.2.9" << 1;
        QTest::newRow("missing piece is 0") << "1.2"
                                            << "1.2.0" << 0;
        QTest::newRow("fourth piece ignored") << "1.2.3"
                                              << "1.2.3.1" << 0;
        QTest::newRow("non-number piece is 0") << "1.2.3-beta"
                                               << "1.2.0" << 0;
        QTest::newRow("lower") << "1.9.9"
                               << "2.0.0" << -1;
        QTest::newRow("empty") << ""
                               << "0.0.1" << -1;
    }
    void versionsCompareAsNumbers()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int r = compareVersions(a, b);
        QCOMPARE(r < 0 ? -1 : (r > 0 ? 1 : 0), sign);
    }

    // What a manifest check makes of the running version and the manifest.
    void manifestCheck_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("descriptor");
        QTest::newRow("newer version") << "1.0.0"
                                       << R"({"version":"1.1.0","notes":"n"})" << true << false << false;
        QTest::newRow("1.2.10 is newer than 1.2.9") << "1.2.10"
                                                    << R"({"version":"1.2.9"})" << false << false << false;
        QTest::newRow("below minimum") << "1.9.9"
                                       << R"({"version":"1.9.9","minSupported":"2.0.0"})" << true << true << false;
        QTest::newRow("no running version") << ""
                                            << R"({"version":"9.0.0","minSupported":"8.0.0"})" << false << false << false;
        QTest::newRow("wrong kind of field") << "1.0.0"
                                             << R"({"version":2})" << false << false << false;
        QTest::newRow("descriptor needs url and digest")
            << "1.0.0"
            << "{\"version\":\"2.0.0\",\"platforms\":{\"windows-x64\":{\"url\":\"https://x/y.exe\"}}}" << true << false << false;
        QTest::newRow("complete descriptor")
            << "1.0.0"
            << "{\"version\":\"2.0.0\",\"platforms\":{\"windows-x64\":{\"url\":\"https://x/y.exe\",\"sha256\":\"AB\"}}}" << true
            << false << true;
    }
    void manifestCheck()
    {
        QFETCH(QString, running);
        QFETCH(QString, manifest);
        QFETCH(bool, available);
        QFETCH(bool, force);
        QFETCH(bool, descriptor);
        updates().setRunningVersionForTesting(running);
        scriptManifest(ordered_json::parse(manifest.toStdString()));
        check();
        QCOMPARE(updates().available().has_value(), available);
        QCOMPARE(updates().forceRequired(), force);
        if (available) {
            QCOMPARE(updates().available()->mandatory, force);
            QCOMPARE(updates().available()->descriptor.has_value(), descriptor);
        }
    }

    // A later check never takes back an offer or the force flag.
    void laterChecksNeverClear()
    {
        updates().setRunningVersionForTesting(QStringLiteral("1.0.0"));
        scriptManifest(ordered_json::parse(R"({"version":"2.0.0","minSupported":"1.5.0"})"));
        check();
        QVERIFY(updates().forceRequired());
        service->clearScripts();
        scriptManifest(ordered_json::parse(R"({"version":"1.0.0"})"));
        check();
        QVERIFY(updates().forceRequired());
        QCOMPARE(updates().available()->version, QStringLiteral("2.0.0"));
    }

    void downloadUrlMustBeHttpsOrLoopback_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://downloads.example.com/setup.exe" << true;
        QTest::newRow("loopback http") << "http://127.0.0.1:9999/downloads/x.exe" << true;
        QTest::newRow("localhost http") << "http://localhost:9999/x.exe" << true;
        QTest::newRow("plain http elsewhere") << "http://downloads.example.com/setup.exe" << false;
        QTest::newRow("file") << "file:///C:/setup.exe" << false;
        QTest::newRow("no host") << "https:///setup.exe" << false;
    }
    void downloadUrlMustBeHttpsOrLoopback()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UpdateService::isAllowedDownloadUrl(url), allowed);
    }

    // The whole road: manifest from the service, download with progress, digest, restart. Each
    // brand's build reads its own brand's releases and fetches its own installer.
    void downloadVerifyAndRestart_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::newRow("mendara") << "mendara";
        QTest::newRow("quorvel") << "quorvel";
    }
    void downloadVerifyAndRestart()
    {
        QFETCH(QString, brand);
        BrandScope asBrand(brand);
        QFile::remove(UpdateService::installerPath());
        check();
        QCOMPARE(shellfix::requestsTo(*service, "/" + brand.toStdString() + "/latest.json").size(), 1);
        QVERIFY(updates().available());
        QCOMPARE(updates().available()->version, QStringLiteral("1.1.0"));
        QList<double> fractions;
        QObject watcher;
        connect(&updates(), &UpdateService::progressChanged, &watcher, [&] {
            if (updates().progress().phase == UpdatePhase::downloading && updates().progress().fraction)
                fractions << *updates().progress().fraction;
        });
        updates().startDownloadAndPrepare();
        QCOMPARE(updates().progress().phase, UpdatePhase::downloading);
        updates().startDownloadAndPrepare();  // one download at a time
        updates().restartToUpdate();          // nothing to restart while downloading
        QCOMPARE(launcher->program, QString());
        QVERIFY(waitPhase(UpdatePhase::readyToInstall));
        QCOMPARE(shellfix::requestsTo(*service, "/downloads/" + brand.toStdString() + "-setup.exe").size(), 1);
        QVERIFY(!fractions.isEmpty());
        QCOMPARE(fractions.last(), 1.0);
        QCOMPARE(updates().preparedInstaller().value_or(QString()), UpdateService::installerPath());
        QVERIFY(QFile::exists(UpdateService::installerPath()));
        QVERIFY(!QFile::exists(UpdateService::installerPath() + QStringLiteral(".part")));

        updates().restartToUpdate();
        QCOMPARE(launcher->program, UpdateService::installerPath());
        QCOMPARE(launcher->arguments, QStringList{QStringLiteral("/S")});
        QCOMPARE(launcher->exitCode, 0);
        QCOMPARE(updates().progress().phase, UpdatePhase::installing);
    }

    // A digest that does not match leaves no file that could be started.
    void digestMismatchIsRefused()
    {
        ordered_json manifest = servedManifest();
        std::string digest = manifest["platforms"]["windows-x64"]["sha256"].get<std::string>();
        digest[0] = digest[0] == '0' ? '1' : '0';
        manifest["platforms"]["windows-x64"]["sha256"] = digest;
        scriptManifest(manifest);
        check();
        updates().startDownloadAndPrepare();
        QVERIFY2(waitPhase(UpdatePhase::error), qPrintable(updatePhaseName(updates().progress().phase)));
        QCOMPARE(updates().progress().message.value_or(QString()), QStringLiteral("File verification failed. Please try again."));
        QVERIFY(!QFile::exists(UpdateService::installerPath()));
        QVERIFY(!QFile::exists(UpdateService::installerPath() + QStringLiteral(".part")));
        QVERIFY(!updates().preparedInstaller());
        updates().restartToUpdate();
        QCOMPARE(launcher->program, QString());
    }

    // The digest matches in any letter case; the file name comes from the client, never the URL.
    void upperCaseDigestAndHostileFileName()
    {
        ordered_json manifest = servedManifest();
        std::string digest = manifest["platforms"]["windows-x64"]["sha256"].get<std::string>();
        for (auto& c : digest)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        manifest["platforms"]["windows-x64"]["sha256"] = digest;
        const std::string url = manifest["platforms"]["windows-x64"]["url"].get<std::string>();
        manifest["platforms"]["windows-x64"]["url"] = url + "?name=..%5C..%5Cevil.exe";
        scriptManifest(manifest);
        check();
        updates().startDownloadAndPrepare();
        QVERIFY(waitPhase(UpdatePhase::readyToInstall));
        QCOMPARE(*updates().preparedInstaller(), UpdateService::installerPath());
        QCOMPARE(QFileInfo(UpdateService::installerPath()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    }

    // An installer offered over plain http to another host is never fetched.
    void plainHttpInstallerIsNotFetched()
    {
        scriptManifest(ordered_json::parse("{\"version\":\"2.0.0\",\"platforms\":{\"windows-x64\":{\"url\":\"http://"
                                           "example.invalid/setup.exe\",\"sha256\":\"ab\"}}}"));
        check();
        updates().startDownloadAndPrepare();
        QVERIFY(waitPhase(UpdatePhase::error));
        QCOMPARE(updates().progress().message.value_or(QString()), QStringLiteral("Download failed. Please try again."));
    }

    // A launcher that cannot start the installer reports it and keeps the process running.
    void installerThatCannotStart()
    {
        check();
        updates().startDownloadAndPrepare();
        QVERIFY(waitPhase(UpdatePhase::readyToInstall));
        launcher->startOk = false;
        updates().restartToUpdate();
        QCOMPARE(updates().progress().phase, UpdatePhase::error);
        QCOMPARE(updates().progress().message.value_or(QString()),
                 QStringLiteral("Couldn't start the installer. Please try again."));
        QCOMPARE(launcher->exitCode, -1);
        // From the error a restart does nothing; a new download makes it ready again.
        launcher->startOk = true;
        updates().restartToUpdate();
        QCOMPARE(launcher->exitCode, -1);
    }

    // Without a download for this platform nothing starts.
    void noDescriptorNoDownload()
    {
        scriptManifest(ordered_json::parse(R"({"version":"2.0.0"})"));
        check();
        QVERIFY(updates().available());
        updates().startDownloadAndPrepare();
        QCOMPARE(updates().progress().phase, UpdatePhase::idle);
    }

    // The update toast names a version once a run of the app: the desktop layout built again
    // (after a narrow window, a bare path or a team switch) does not announce it again, while a
    // newer version is announced.
    void updateToastAnnouncesAVersionOnce()
    {
        ToastQueue::instance().clearHistory();
        auto toasts = [] {
            QStringList titles;
            for (const auto& t : ToastQueue::instance().history())
                if (t.title.endsWith(QLatin1String(" is ready")))
                    titles << t.title;
            return titles;
        };
        auto available = [](const char* version) {
            return UpdateInfo{QString::fromUtf8(version), false, QStringLiteral("Fixes."),
                              PlatformDownloadDescriptor{"https://x/y.exe", "ab"}};
        };
        auto buildLayout = [] {
            UpdateToastObserver observer;
            observer.start();
            QVERIFY(apptest::waitForQueuedWork());
        };
        updates().setStateForTesting(available("2.0.0"), false, {});
        buildLayout();
        buildLayout();
        QCOMPARE(toasts().size(), 1);
        QVERIFY(toasts().constFirst().endsWith(QLatin1String("2.0.0 is ready")));
        updates().setStateForTesting(available("2.1.0"), false, {});
        buildLayout();
        buildLayout();
        QCOMPARE(toasts().size(), 2);
        QVERIFY(toasts().constLast().endsWith(QLatin1String("2.1.0 is ready")));
    }
};

APP_TEST_CLASS(UpdateServiceTest)
#include "test_update_service.moc"
