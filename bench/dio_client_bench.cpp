// The HTTP client's own cost: the same authenticated GET against the local service through
// DioClient (log appends, secure-store reads, header handlers) and through a bare
// QNetworkAccessManager, in rounds that alternate which side goes first, sequentially and all at
// once. It runs with the in-memory secure store, then again with the real keychain (a private
// session bus with an unlocked gnome-keyring, as the keychain test runs) when the tools for it are
// installed, where it also shows the cost of reading the keychain on every request (the cache
// emptied before each one). Prints figures, ratios last; never fails on them.
#include "build_paths.h"
#include "bench_figures.h"
#include "bench_service.h"
#include "child_process.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/dio_client.h"
#include "services/secure_store.h"
#include "test_env.h"
#include "wait_for.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;
const QString kPath = QStringLiteral("/user/profile");
const char* kRatioTag = "RATIO ";
QString g_token;
bool g_uncached = false;  // empty the store's cache before each request: every request asks the store
int g_failures = 0;       // answers other than 2xx: the figures would not mean what they say

QCoro::Task<void> viaDio(int* done)
{
    if (g_uncached)
        SecureStore::clearCache();
    try {
        co_await DioClient::instance().get(kPath);
    } catch (const std::exception&) {
        ++g_failures;
    }
    ++*done;
}

QCoro::Task<void> viaBare(QNetworkAccessManager* nam, const QUrl& url, int* done)
{
    QNetworkRequest req(url);
    req.setRawHeader("Authorization", "Bearer " + g_token.toUtf8());
    req.setRawHeader("x-client-type", "MOBILE");
    req.setRawHeader("X-Brand", "mendara");
    QNetworkReply* reply = nam->get(req);
    co_await qCoro(reply).waitForFinished();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 != 2)
        ++g_failures;
    reply->deleteLater();
    ++*done;
}

using One = std::function<QCoro::Task<void>(int*)>;

// Runs `count` requests, `concurrent` of them in flight at once; returns milliseconds per request.
double run(int count, bool concurrent, const One& one)
{
    int done = 0;
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    if (concurrent) {
        for (int i = 0; i < count; ++i)
            one(&done);
        while (done < count)
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        for (int i = 0; i < count; ++i) {
            const int target = done + 1;
            one(&done);
            while (done < target)
                loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    return double(t.nsecsElapsed()) / 1e6 / count;
}

struct Figures {
    double dio = 0, bare = 0;
    double ratio() const { return bare > 0 ? dio / bare : 0; }
};

// `rounds` rounds of `count` requests per side, alternating which side starts; medians per side.
Figures measure(int rounds, int count, bool concurrent, const One& dio, const One& bare)
{
    std::vector<double> d, b;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            d.push_back(run(count, concurrent, dio));
            b.push_back(run(count, concurrent, bare));
        } else {
            b.push_back(run(count, concurrent, bare));
            d.push_back(run(count, concurrent, dio));
        }
    }
    return {median(d), median(b)};
}

void print(const char* store, const char* mode, const Figures& f)
{
    std::printf("  %-24s %-10s DioClient %.3f ms/request  bare %.3f ms/request  ratio %.2f\n", store, mode, f.dio, f.bare,
                f.ratio());
    std::fflush(stdout);
}

// Runs the measurement in this process against whichever store is installed; returns the
// sequential ratio (and the uncached one through `uncachedRatio` when asked for).
double runRounds(LocalServiceFixture& service, int count, const char* storeName, double* uncachedRatio)
{
    QCoro::waitFor(DioClient::instance().init());
    QNetworkAccessManager nam;
    const QUrl url(service.baseUrl(MicroserviceHost::api) + kPath);
    One dio = [](int* done) { return viaDio(done); };
    One bare = [&](int* done) { return viaBare(&nam, url, done); };
    run(20, false, dio);  // warm both connection pools
    run(20, false, bare);
    const int rounds = 5;
    const Figures sequential = measure(rounds, count, false, dio, bare);
    print(storeName, "sequential", sequential);
    print(storeName, "concurrent", measure(rounds, count, true, dio, bare));
    if (uncachedRatio) {
        g_uncached = true;
        const Figures uncached = measure(rounds, count, false, dio, bare);
        g_uncached = false;
        print("keychain, read each time", "sequential", uncached);
        *uncachedRatio = uncached.ratio();
    }
    return sequential.ratio();
}

// The same measurement in a child process with a private session bus and an unlocked keyring.
// Returns its stdout; empty when the tools are missing or it failed.
QString runUnderSessionKeyring(int count)
{
    const auto run = apptest::runUnderSessionKeyring(QString::fromUtf8(build_paths::sessionKeyringScript),
                                                     {QString::number(count)}, 600000);
    if (!run.ran) {
        std::printf("  keychain: skipped (needs dbus-run-session and gnome-keyring-daemon)\n");
        return {};
    }
    if (!run.finished || run.exitCode != 0)
        std::printf("  keychain: the run under the session keyring failed (exit %d)\n", run.exitCode);
    return run.output;
}
}  // namespace

int main(int argc, char** argv)
{
    // Headless without extra variables: the client needs a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 300;
    const bool keyringChild = qEnvironmentVariable("APP_SESSION_KEYRING") == QLatin1String("1");
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", build_paths::localServiceBin);
    BrandConfig::initialize(QStringLiteral("mendara"));
    TestEnv env;
    LocalServiceFixture service;
    if (!bench::serviceStarted(service))
        return 1;
    g_token = service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
    if (keyringChild)  // a service name of its own, so no other entry of the keyring is touched
        SecureStore::setInstance(std::make_unique<KeychainSecureStore>(
            QStringLiteral("com.apptest.dio-bench-%1").arg(QCoreApplication::applicationPid())));
    const QString expiry = QString::number(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000);
    try {
        apptest::waitForOrThrow(SecureStore::instance().write(QStringLiteral("access_token"), g_token));
        apptest::waitForOrThrow(SecureStore::instance().write(QStringLiteral("refresh_token"), QStringLiteral("unused")));
        apptest::waitForOrThrow(SecureStore::instance().write(QStringLiteral("token_expires_at"), expiry));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the secure store refused the tokens: %s\n", e.what());
        return 1;
    }

    if (keyringChild) {
        double uncached = 0;
        const double cached = runRounds(service, count, "keychain", &uncached);
        for (const char* key : {"access_token", "refresh_token", "token_expires_at"})
            apptest::waitForOrThrow(SecureStore::instance().remove(QString::fromLatin1(key)));
        if (g_failures > 0)
            std::printf("  warning: %d requests were not answered with 2xx\n", g_failures);
        std::printf("%skeychain %.2f uncached %.2f\n", kRatioTag, cached, uncached);
        return 0;
    }

    std::printf("dio_client_bench: %d authenticated GET %s per round against the local service, medians of 5 rounds\n", count,
                qPrintable(kPath));
    const double memory = runRounds(service, count, "in-memory store", nullptr);
    if (g_failures > 0)
        std::printf("  warning: %d requests were not answered with 2xx\n", g_failures);
    QString keychain, uncached;
    for (const QString& line : runUnderSessionKeyring(count).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String(kRatioTag))) {
            const QStringList parts = line.split(QLatin1Char(' '));
            keychain = parts.value(2);
            uncached = parts.value(4);
        } else {
            std::printf("%s\n", qPrintable(line));
        }
    }
    std::printf("ratio DioClient/bare, sequential: in-memory store %.2f", memory);
    if (!keychain.isEmpty())
        std::printf("  keychain %s  (keychain read on every request %s)", qPrintable(keychain), qPrintable(uncached));
    std::printf("\n");
    return 0;
}
