#pragma once
// The start of a benchmark that drives the client against the local service: the service this
// build made (unless LOCAL_SERVICE_BIN names another), only warnings and errors on stderr (the
// client's console lines would drown the figures), the Mendara brand. The bench's target names
// the service's path (app_build_paths(... localServiceBin ...)).
#include "build_paths.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "quick_service_hooks.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>

namespace bench {

inline void prepareServiceRun()
{
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", build_paths::localServiceBin);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type >= QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    BrandConfig::initialize(QStringLiteral("mendara"));
}

// The whole number at `index` of the command line (at least 1), or `fallback` when it is not given.
inline int countArgument(int argc, char** argv, int index, int fallback)
{
    return argc > index ? std::max(1, QString::fromLocal8Bit(argv[index]).toInt()) : fallback;
}

// What a service benchmark's main() opens with, in this order: frames drawn as soon as a window
// asks for one (not after the platform's wait for more changes, so the figures hold the work and
// not that wait), the application, the number of runs (first argument) and of rows (second), the
// quiet service run, a test environment and the local service on free ports.
class ServiceBench {
    struct FramesAtOnce {
        FramesAtOnce()
        {
            if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
                qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
        }
    } framesAtOnce_;
    QGuiApplication app_;

public:
    const int runs;
    const int count;

private:
    struct QuietRun {
        QuietRun() { prepareServiceRun(); }
    } quietRun_;

public:
    TestEnv env;
    LocalServiceFixture service;

    ServiceBench(int& argc, char** argv, int defaultRuns, int defaultCount = 1)
        : app_(argc, argv), runs(countArgument(argc, argv, 1, defaultRuns)), count(countArgument(argc, argv, 2, defaultCount))
    {}

    // False, with the reason on stderr, when the service did not start.
    bool started() const
    {
        if (!service.isRunning())
            std::fprintf(stderr, "local service did not start: %s\n", qPrintable(service.errorString()));
        return service.isRunning();
    }

    // `userId` signed in through the environment's secure store, the HTTP client started on it; the token.
    QString signIn(const QString& userId)
    {
        const QString token = service.issueToken(userId, QStringLiteral("mendara"));
        env.secureStore->values.insert(QStringLiteral("access_token"), token);
        env.secureStore->values.insert(QStringLiteral("token_expires_at"), apptest::tokenExpiryInAnHour());
        QCoro::waitFor(DioClient::instance().init());
        return token;
    }
};

}  // namespace bench
