// The local service paging back through a long conversation: the seeded conversation of 10,000
// messages read 50 at a time from the newest page to the oldest, each page timed, against the same
// request for a conversation that holds a single page (the bare cost of one page over loopback),
// alternated request by request. Prints the time per page at the start and at the end of the walk,
// and the ratios last. Figures only; never fails on them.
#include "build_paths.h"
#include "bench_figures.h"
#include "bench_service.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;
using ordered_json = nlohmann::ordered_json;

ordered_json conversation(const std::string& id, int messages)
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < messages; ++i)
        list.push_back({{"id", id + "-m" + std::to_string(i)},
                        {"content", "Message " + std::to_string(i) +
                                        ": the weekly numbers look steady, with a few notes on "
                                        "staffing and the supplier call on Thursday."},
                        {"role", i % 2 ? "assistant" : "user"},
                        {"createdAt", "2026-12-01T09:00:00.000Z"},
                        {"metadata", {{"role", i % 2 ? "assistant" : "user"}}}});
    return {{"id", id}, {"title", "Paging " + id}, {"source", "USER_INITIATED"}, {"status", "ACTIVE"}, {"messages", list}};
}

double mean(const std::vector<double>& v, size_t from, size_t to)
{
    to = std::min(to, v.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += v[i];
    return to > from ? sum / double(to - from) : 0;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int total = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    const int limit = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 50;
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", build_paths::localServiceBin);
    BrandConfig::initialize(QStringLiteral("mendara"));
    LocalServiceFixture service;
    if (!bench::serviceStarted(service))
        return 1;
    const QString owner = QStringLiteral("usr-mendara-owner");
    service.insertRecord(QStringLiteral("conversations"), conversation("bench-long", total), QStringLiteral("mendara"), owner);
    service.insertRecord(QStringLiteral("conversations"), conversation("bench-short", limit), QStringLiteral("mendara"), owner);
    const QList<QPair<QByteArray, QByteArray>> headers{
        {"X-Brand", "mendara"}, {"Authorization", "Bearer " + service.issueToken(owner, QStringLiteral("mendara")).toUtf8()}};

    int failures = 0;
    auto timed = [&](const QString& target, int expected) {
        QElapsedTimer t;
        t.start();
        const auto reply = service.request(MicroserviceHost::api, "GET", target, nullptr, headers);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (reply.status != 200 || int(reply.json["data"]["messages"].size()) != expected)
            ++failures;
        return ms;
    };
    const QString limitText = QString::number(limit);
    for (int i = 0; i < 5; ++i)  // warm the connection path and the database pages
        timed(QStringLiteral("/conversations/bench-short?page=1&limit=") + limitText, limit);

    const int pages = (total + limit - 1) / limit;
    std::vector<double> paged, bare;
    QElapsedTimer walk;
    walk.start();
    double walkBare = 0;
    for (int page = 1; page <= pages; ++page) {
        const int expected = std::min(limit, total - (page - 1) * limit);
        // Alternate which goes first, so neither side always follows the other.
        if (page % 2) {
            paged.push_back(timed(QStringLiteral("/conversations/bench-long?page=%1&limit=%2").arg(page).arg(limit), expected));
            bare.push_back(timed(QStringLiteral("/conversations/bench-short?page=1&limit=") + limitText, limit));
        } else {
            bare.push_back(timed(QStringLiteral("/conversations/bench-short?page=1&limit=") + limitText, limit));
            paged.push_back(timed(QStringLiteral("/conversations/bench-long?page=%1&limit=%2").arg(page).arg(limit), expected));
        }
        walkBare += bare.back();
    }
    const double walkMs = double(walk.nsecsElapsed()) / 1e6 - walkBare;

    const size_t edge = std::min<size_t>(10, paged.size());
    const double start = mean(paged, 0, edge);
    const double end = mean(paged, paged.size() - edge, paged.size());
    const double reference = median(bare);
    std::printf("conversation_paging_bench: %d messages, %d per page, %d pages, newest to oldest\n", total, limit, pages);
    std::printf("  first %zu pages   %8.3f ms/page\n", edge, start);
    std::printf("  last %zu pages    %8.3f ms/page\n", edge, end);
    std::printf("  median page      %8.3f ms/page, whole walk %.1f ms\n", median(paged), walkMs);
    std::printf("  one-page conversation (bare) %8.3f ms/request (median)\n", reference);
    if (failures > 0)
        std::printf("  warning: %d requests did not give the expected page\n", failures);
    std::printf("  ratio start/bare %.2f  end/bare %.2f\n", reference > 0 ? start / reference : 0.0,
                reference > 0 ? end / reference : 0.0);
    return 0;
}
