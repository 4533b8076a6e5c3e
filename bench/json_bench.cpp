// The JSON entry point over answers whose one object holds many keys (a floor answer's zone counts,
// 1,000 to 1,000,000 zones) and over a list of many small objects (a task list): Json::parse
// against two readings of the same text in the same run, alternating which goes first: nlohmann's
// own ordered reader (what Json::parse did before it built objects with a key index) and, as the
// bare reference, nlohmann's unordered reader (a tree map, no key order kept). The old ordered
// reader is left out past a size where one reading of it takes more than a few seconds. Prints
// medians in milliseconds and the ratios last; never fails on them.
//   json_bench [rounds]
#include "bench_figures.h"
#include "models/json_reader.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::median;

std::string zonesAnswer(int zones)
{
    std::string out = R"({"metrics":{"total_humans":812,"avg_human_activity_score":64,"alert_count":1},"zone_occupancy":{)";
    char key[32];
    for (int i = 0; i < zones; ++i) {
        std::snprintf(key, sizeof key, "%s\"zone-%07d\":%d", i ? "," : "", i, i % 97);
        out += key;
    }
    out += R"(},"last_updated":"2026-12-17T12:00:00Z"})";
    return out;
}

std::string taskList(int tasks)
{
    std::string out = R"({"data":[)";
    for (int i = 0; i < tasks; ++i) {
        if (i)
            out += ',';
        const std::string n = std::to_string(i);
        out += R"({"id":"task-)" + n + R"(","title":"Follow up with supplier )" + n +
               R"(","description":"Something to do about item )" + n +
               R"(","status":"PENDING","priority":"MEDIUM","tags":["ops","q4"],"dueDate":"2026-12-20T09:00:00Z",)"
               R"("createdAt":"2026-12-01T09:00:00Z","updatedAt":"2026-12-02T09:00:00Z","depth":0,"childCount":0})";
    }
    out += "]}";
    return out;
}

double timeMs(const std::function<bool()>& read)
{
    QElapsedTimer t;
    t.start();
    if (!read()) {
        std::fprintf(stderr, "json_bench: a reading refused the text\n");
        std::exit(1);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

struct Figures {
    std::string what;
    double entry = 0, ordered = -1, bare = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // One reading of the old ordered reader past this is not repeated at a larger size.
    constexpr double kOrderedGiveUpMs = 4000;
    bool orderedGaveUp = false;
    std::vector<Figures> all;

    struct Case {
        std::string what;
        std::string text;
    };
    std::vector<Case> cases;
    for (int zones : {1000, 10000, 30000, 100000, 1000000})
        cases.push_back({std::to_string(zones) + " zones in one object", zonesAnswer(zones)});
    cases.push_back({"10000 tasks in a list", taskList(10000)});

    for (const Case& c : cases) {
        const std::string_view text = c.text;
        std::vector<double> entry, ordered, bare;
        const bool tryOrdered = !orderedGaveUp || c.what.find("tasks") != std::string::npos;
        for (int r = 0; r < rounds; ++r) {
            auto viaEntry = [&] { entry.push_back(timeMs([&] { return !Json::parse(text).is_discarded(); })); };
            auto viaBare = [&] { bare.push_back(timeMs([&] { return !nlohmann::json::parse(text).is_discarded(); })); };
            auto viaOrdered = [&] {
                if (!tryOrdered || (r > 0 && ordered.back() > kOrderedGiveUpMs))
                    return;
                ordered.push_back(timeMs([&] { return !nlohmann::ordered_json::parse(text).is_discarded(); }));
            };
            if (r % 2 == 0) {
                viaEntry();
                viaOrdered();
                viaBare();
            } else {
                viaBare();
                viaOrdered();
                viaEntry();
            }
        }
        Figures f{c.what, median(entry), ordered.empty() ? -1 : median(ordered), median(bare)};
        if (!ordered.empty() && ordered.back() > kOrderedGiveUpMs && c.what.find("zones") != std::string::npos)
            orderedGaveUp = true;
        char orderedText[32] = "(left out)";
        if (f.ordered >= 0)
            std::snprintf(orderedText, sizeof orderedText, "%.1f ms", f.ordered);
        std::printf("json_bench: %s (%.1f MB): Json::parse %.1f ms, old ordered reader %s, bare map reader %.1f ms\n",
                    c.what.c_str(), double(c.text.size()) / 1e6, f.entry, orderedText, f.bare);
        std::fflush(stdout);
        all.push_back(f);
    }
    for (const Figures& f : all) {
        std::printf("RATIO %s: Json::parse / bare map %.2f", f.what.c_str(), f.entry / f.bare);
        if (f.ordered >= 0)
            std::printf(", old ordered reader / Json::parse %.1f", f.ordered / f.entry);
        std::printf("\n");
    }
    return 0;
}
