// The inbox over eleven sources (ten Facebook pages and the WhatsApp inbox) answering at staggered
// delays (40 ms apart), 25 conversations each: from the accounts in hand to the first tile in the
// inbox's rows and to the last merge. Against a bare reference in the same run, alternating: the
// same eleven requests sent at once through the client, timed to the first and to the last answer.
// The figures are of the rows, not of a painted frame. Prints them and the ratio last; never fails.
#include "bench_figures.h"
#include "bench_service.h"
#include "local_service_fixture.h"
#include "pages/messaging/messaging_view_model.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "utils/app_clock.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;

constexpr int kPages = 10;
constexpr int kPerSource = 25;
constexpr int kStepMs = 40;

ordered_json conversations(const std::string& prefix)
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < kPerSource; ++i)
        list.push_back(
            {{"id", prefix + "-" + std::to_string(i)},
             {"snippet", "Message " + std::to_string(i)},
             {"updated_time", "2026-12-15T1" + std::to_string(i % 10) + ":00:00+0000"},
             {"unread_count", i % 3},
             {"participants",
              {{"data", ordered_json::array({{{"id", "u" + std::to_string(i)}, {"name", "Contact " + std::to_string(i)}}})}}}});
    return {{"status", "success"}, {"data", {{"data", list}, {"paging", {{"cursors", {{"after", nullptr}}}}}}}};
}

// Each round: the accounts, then every source's list after its own delay.
void script(LocalServiceFixture& service)
{
    bench::scriptInboxAccounts(service, kPages);
    for (int i = 0; i < kPages; ++i)
        service.script("api", "GET", "/social-messaging/conversations", 200, conversations("p" + std::to_string(i)), 1,
                       kStepMs * (i + 1));
    service.script("api", "GET", "/whatsapp/messaging/conversations", 200, conversations("wa"), 1, kStepMs * (kPages + 1));
}

struct Figures {
    double first = 0, last = 0;
};

Figures inboxRound(LocalServiceFixture& service)
{
    script(service);
    MessagingViewModel vm;
    QElapsedTimer clock;
    Figures f;
    QObject::connect(&vm, &MessagingViewModel::accountsChanged, &vm, [&] { clock.start(); });
    QObject::connect(&vm, &MessagingViewModel::conversationsChanged, &vm, [&] {
        if (!clock.isValid() || vm.rows()->count() == 0)
            return;
        if (f.first == 0)
            f.first = clock.nsecsElapsed() / 1e6;
        if (vm.rows()->count() == (kPages + 1) * kPerSource)
            f.last = clock.nsecsElapsed() / 1e6;
    });
    apptest::waitForOrThrow(vm.loadAccounts(false));
    QTest::qWaitFor([&] { return f.last > 0; }, 20000);
    return f;
}

Figures bareRound(LocalServiceFixture& service)
{
    script(service);
    // The accounts as the inbox reads them, outside the timing.
    RequestOptions q;
    q.query = {{QStringLiteral("category"), QStringLiteral("SOCIAL")}};
    apptest::waitForOrThrow(DioClient::instance().get(QStringLiteral("/sm-accounts/usr-mendara-owner"), q));
    apptest::waitForOrThrow(DioClient::instance().get(QStringLiteral("/sm-accounts/usr-mendara-owner"), q));
    const auto [first, last] = bench::askInboxBare(kPages);
    return {first, last};
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    bench::prepareServiceRun();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    TestEnv env;
    LocalServiceFixture service;
    if (!service.isRunning()) {
        std::fprintf(stderr, "local service: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    env.secureStore->values.insert(QStringLiteral("access_token"), service.issueToken("usr-mendara-owner", "mendara"));
    env.secureStore->values.insert(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() + 3600000));
    apptest::waitForOrThrow(AuthService::instance().fetchSessionContext());
    std::vector<double> inboxFirst, inboxLast, bareFirst, bareLast;
    for (int r = 0; r < rounds; ++r) {
        const Figures b = bareRound(service);
        bareFirst.push_back(b.first);
        bareLast.push_back(b.last);
        const Figures i = inboxRound(service);
        inboxFirst.push_back(i.first);
        inboxLast.push_back(i.last);
    }
    std::printf("messaging inbox, %d sources x %d conversations, answers %d ms apart, %d rounds (medians)\n", kPages + 1,
                kPerSource, kStepMs, rounds);
    std::printf("  bare requests: first answer %.1f ms, last answer %.1f ms\n", median(bareFirst), median(bareLast));
    std::printf("  inbox:         first tile   %.1f ms, last merge  %.1f ms\n", median(inboxFirst), median(inboxLast));
    std::printf("  ratio inbox/bare: first %.2f, last %.2f\n", median(inboxFirst) / std::max(0.001, median(bareFirst)),
                median(inboxLast) / std::max(0.001, median(bareLast)));
    return 0;
}
