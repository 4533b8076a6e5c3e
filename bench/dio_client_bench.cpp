// The HTTP client's own cost: the same authenticated GET against the local service through
// DioClient (log appends, secure-store reads, header handlers) and through a bare
// QNetworkAccessManager, sequentially and all at once. Prints figures; never fails on them.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkReply>
#include <cstdio>

namespace {
const QString kPath = QStringLiteral("/user/profile");
QString g_token;
int g_failures = 0;  // answers other than 2xx: the figures would not mean what they say

QCoro::Task<void> viaDio(int* done)
{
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

// Runs `count` requests, `concurrent` of them in flight at once; returns the elapsed milliseconds.
double run(int count, bool concurrent, const std::function<QCoro::Task<void>(int*)>& one)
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
    return double(t.nsecsElapsed()) / 1e6;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", LOCAL_SERVICE_BIN_PATH);
    BrandConfig::initialize(QStringLiteral("mendara"));
    TestEnv env;
    LocalServiceFixture service;
    if (!service.isRunning()) {
        std::fprintf(stderr, "local service did not start: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    g_token = service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
    env.secureStore->values.insert(QStringLiteral("access_token"), g_token);
    env.secureStore->values.insert(QStringLiteral("refresh_token"), QStringLiteral("unused"));
    env.secureStore->values.insert(QStringLiteral("token_expires_at"),
                                   QString::number(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000));
    QCoro::waitFor(DioClient::instance().init());

    QNetworkAccessManager nam;
    const QUrl url(service.baseUrl(MicroserviceHost::api) + kPath);
    auto dio = [](int* done) { return viaDio(done); };
    auto bare = [&](int* done) { return viaBare(&nam, url, done); };
    run(20, false, dio);  // warm both connection pools
    run(20, false, bare);

    std::printf("dio_client_bench: %d authenticated GET %s against the local service\n", count, qPrintable(kPath));
    for (bool concurrent : {false, true}) {
        const double d = run(count, concurrent, dio);
        const double b = run(count, concurrent, bare);
        std::printf("  %-10s DioClient %8.1f ms (%.3f ms/request)  bare %8.1f ms (%.3f ms/request)  ratio %.2f\n",
                    concurrent ? "concurrent" : "sequential", d, d / count, b, b / count, b > 0 ? d / b : 0.0);
    }
    if (g_failures > 0)
        std::printf("  warning: %d requests were not answered with 2xx\n", g_failures);
    return 0;
}
