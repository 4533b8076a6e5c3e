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
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QLatin1String>
#include <QMetaObject>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace bench {

// Only warnings and errors on stderr, the Mendara brand.
void quietRun();

// The service this build made, unless LOCAL_SERVICE_BIN names another.
inline void useBuiltService()
{
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", build_paths::localServiceBin);
}

inline void prepareServiceRun()
{
    useBuiltService();
    quietRun();
}

// The whole number at `index` of the command line (at least 1), or `fallback` when it is not given.
int countArgument(int argc, char** argv, int index, int fallback);

// False, with the reason on stderr, when the local service did not start.
bool serviceStarted(const LocalServiceFixture& service);

// `userId` signed in through the environment's secure store for an hour, the HTTP client started
// on it; the token.
QString signIn(TestEnv& env, LocalServiceFixture& service, const QString& userId);

// Sets `at` to `t`'s nanoseconds whenever the HTTP client's reply to a path ending in `pathEnd`
// finishes: the moment its answer is in, before the client reads it. Disconnect it before `t` or
// `at` go.
QMetaObject::Connection markAnswers(QObject* context, const QElapsedTimer& t, QLatin1String pathEnd, qint64& at);

// The inbox's accounts for one load, as the local service answers them: the Facebook pages page-0 to
// page-<pages - 1>, then none (the inbox reads them twice).
void scriptInboxAccounts(LocalServiceFixture& service, int pages);

// The inbox's conversation requests asked through the client alone, all at once: the Facebook
// pages page-0 to page-<pages - 1> and WhatsApp, 25 conversations each; the milliseconds to the
// first answer and to the last (-1 when none or not all came).
std::pair<double, double> askInboxBare(int pages);

// The ports the app's local build reaches the service's roles on.
inline const QList<int> kLocalPorts{9999, 9998, 9997, 9996};

// True when nothing listens on any of kLocalPorts.
bool localPortsFree();

// What a benchmark's main() opens with, in this order: frames drawn as soon as a window asks for
// one (not after the platform's wait for more changes, so the figures hold the work and not that
// wait), the application, the number of runs (first argument) and of rows (second) and the quiet
// run. A bench that needs no service stops here.
class SceneBench {
    struct FramesAtOnce {
        FramesAtOnce();
    } framesAtOnce_;
    QGuiApplication app_;

public:
    const int runs;
    const int count;

private:
    struct QuietRun {
        QuietRun() { quietRun(); }
    } quietRun_;

public:
    SceneBench(int& argc, char** argv, int defaultRuns, int defaultCount = 1);
};

// The same, then a test environment and the local service on free ports.
class ServiceBench : public SceneBench {
    struct ServiceBin {
        ServiceBin() { useBuiltService(); }
    } serviceBin_;

public:
    TestEnv env;
    LocalServiceFixture service;

    ServiceBench(int& argc, char** argv, int defaultRuns, int defaultCount = 1)
        : SceneBench(argc, argv, defaultRuns, defaultCount)
    {}

    bool started() const { return serviceStarted(service); }
    QString signIn(const QString& userId) { return bench::signIn(env, service, userId); }
};

}  // namespace bench
