// The demo media host of the floor demonstration pages, for demo and test runs only: on port 8501
// the camera embed pages ("/?video=demo1" … "demo4", with "&mode=video_only"), each a muted,
// looping, autoplaying video of a clip made at build time, 404 for any other video; on port 8502
// the live floor metrics at GET "/api/metrics". Plain HTTP, unauthenticated, on one address
// (--address, loopback by default; tests give each host a 127.0.0.N of its own, since the ports
// are fixed).
//
// With --test-mode, on the metrics port: POST "/__test/metrics" sets the answer's body (a JSON
// object, sent as it is), POST "/__test/next" {"mode": "error500" | "hang" | "metrics_list" |
// "trickle", "times"?} makes the next answers of "/api/metrics" a 500, a hang of 6 s, a body whose
// `metrics` is a list, or the answer sent a byte every 400 ms; the modes "embed_404" and
// "embed_hang" make the next camera pages a 404 or a page that is never answered (held 120 s);
// GET "/__test/journal" lists the requests received (port, method, target, headers); POST
// "/__test/reset" puts everything back.
#include "service.h"

#include <utility>  // Boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include "models/nlohmann_json.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

// The clips this build made (app_build_paths() in CMakeLists.txt); --clip-dir names others.
namespace build_paths {
extern const char clipDir[];
}

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Json = nlohmann::ordered_json;

namespace {
constexpr unsigned short kEmbedPort = 8501;
constexpr unsigned short kMetricsPort = 8502;

struct State {
    std::mutex lock;
    std::optional<Json> metricsBody;  // set by the test hook; else the live demo numbers
    std::string nextMode;
    int nextTimes = 0;
    Json journal = Json::array();
};
State g_state;
bool g_testMode = false;
std::string g_clipDir;

std::string isoUtc(std::time_t t)
{
    char buf[32];
    std::tm tm{};
#if defined(_WIN32)
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The demo's numbers: the camera analysis runs every 30 s and reports when it last ran.
Json liveMetrics()
{
    const std::time_t now = static_cast<std::time_t>(ls::nowSeconds());
    return Json{{"metrics", {{"total_humans", 11}, {"avg_human_activity_score", 64}, {"alert_count", 1}}},
                {"zone_occupancy", {{"Seating Zone", 5}, {"Service Zone", 3}, {"Lounge Zone", 0}, {"Entry Zone", 3}}},
                {"last_updated", isoUtc(now - now % 30)}};
}

std::map<std::string, std::string> queryOf(const std::string& target)
{
    std::map<std::string, std::string> out;
    const auto q = target.find('?');
    if (q == std::string::npos) return out;
    std::stringstream ss(target.substr(q + 1));
    std::string pair;
    while (std::getline(ss, pair, '&')) {
        const auto eq = pair.find('=');
        out[pair.substr(0, eq)] = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
    }
    return out;
}

std::string pathOf(const std::string& target) { return target.substr(0, target.find('?')); }

bool isDemoVideo(const std::string& v) { return v == "demo1" || v == "demo2" || v == "demo3" || v == "demo4"; }

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

Response reply(const Request& req, http::status status, const std::string& type, std::string body)
{
    Response res{status, req.version()};
    res.set(http::field::server, "demo-media-host");
    res.set(http::field::content_type, type);
    res.set(http::field::cache_control, "no-store");
    res.keep_alive(req.keep_alive());
    res.body() = std::move(body);
    res.prepare_payload();
    return res;
}

std::string embedPage(const std::string& video)
{
    // The title turns "playing" with the first frame shown, for the benchmark's stopwatch.
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + video +
           "</title><style>html,body{margin:0;height:100%;background:#000;overflow:hidden}"
           "video{width:100%;height:100%;object-fit:cover}</style></head><body>"
           "<video id=\"feed\" src=\"/clip/" +
           video +
           ".webm\" autoplay muted loop playsinline></video>"
           "<script>const v=document.getElementById('feed');"
           "const shown=()=>{document.title='playing';};"
           "if(v.requestVideoFrameCallback)v.requestVideoFrameCallback(shown);else v.addEventListener('playing',shown);"
           "</script></body></html>";
}

Response embedAnswer(const Request& req, int& hangMs)
{
    const std::string target(req.target());
    const std::string path = pathOf(target);
    if (req.method() != http::verb::get && req.method() != http::verb::head)
        return reply(req, http::status::method_not_allowed, "text/plain", "method not allowed\n");
    if (path == "/") {
        const auto q = queryOf(target);
        auto v = q.find("video");
        if (v == q.end() || !isDemoVideo(v->second))
            return reply(req, http::status::not_found, "text/html; charset=utf-8",
                         "<!doctype html><html><body><p>No such camera.</p></body></html>");
        {
            std::lock_guard<std::mutex> guard(g_state.lock);
            if (g_state.nextMode == "embed_404" && g_state.nextTimes > 0) {
                if (--g_state.nextTimes == 0) g_state.nextMode.clear();
                return reply(req, http::status::not_found, "text/html; charset=utf-8",
                             "<!doctype html><html><body><p>Camera offline.</p></body></html>");
            }
            if (g_state.nextMode == "embed_hang" && g_state.nextTimes > 0) {
                if (--g_state.nextTimes == 0) g_state.nextMode.clear();
                hangMs = 120000;
            }
        }
        return reply(req, http::status::ok, "text/html; charset=utf-8", embedPage(v->second));
    }
    const std::string prefix = "/clip/";
    if (path.rfind(prefix, 0) == 0) {
        const std::string name = path.substr(prefix.size());
        const auto dot = name.find(".webm");
        if (dot == std::string::npos || dot + 5 != name.size() || !isDemoVideo(name.substr(0, dot)))
            return reply(req, http::status::not_found, "text/plain", "not found\n");
        std::ifstream in(g_clipDir + "/" + name, std::ios::binary);
        if (!in) return reply(req, http::status::not_found, "text/plain", "not found\n");
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // One byte range ("bytes=a-" or "bytes=a-b"), as the player asks when it seeks or loops.
        const std::string range(req[http::field::range]);
        size_t from = 0, to = bytes.size() ? bytes.size() - 1 : 0;
        bool partial = false;
        if (range.rfind("bytes=", 0) == 0 && !bytes.empty()) {
            const std::string spec = range.substr(6);
            const auto dash = spec.find('-');
            try {
                if (dash != std::string::npos && dash > 0) {
                    from = std::stoul(spec.substr(0, dash));
                    if (dash + 1 < spec.size()) to = std::min<size_t>(std::stoul(spec.substr(dash + 1)), bytes.size() - 1);
                    partial = from <= to && from < bytes.size();
                }
            } catch (const std::exception&) {
                partial = false;
            }
            if (!partial) from = 0, to = bytes.size() - 1;
        }
        Response res = reply(req, partial ? http::status::partial_content : http::status::ok, "video/webm",
                             bytes.substr(from, to - from + 1));
        res.set(http::field::accept_ranges, "bytes");
        if (partial)
            res.set(http::field::content_range,
                    "bytes " + std::to_string(from) + "-" + std::to_string(to) + "/" + std::to_string(bytes.size()));
        res.prepare_payload();
        return res;
    }
    return reply(req, http::status::not_found, "text/plain", "not found\n");
}

// The metrics port's answer; `hangMs` is set when the answer must wait first, `trickleMs` when it
// goes out a byte at a time.
Response metricsAnswer(const Request& req, int& hangMs, int& trickleMs)
{
    const std::string path = pathOf(std::string(req.target()));
    if (g_testMode && path.rfind("/__test/", 0) == 0) {
        std::lock_guard<std::mutex> guard(g_state.lock);
        Json body = Json::parse(req.body().empty() ? std::string("{}") : req.body(), nullptr, false);
        if (path == "/__test/journal" && req.method() == http::verb::get)
            return reply(req, http::status::ok, "application/json", g_state.journal.dump());
        if (req.method() != http::verb::post || body.is_discarded())
            return reply(req, http::status::bad_request, "application/json", R"({"error":"bad request"})");
        if (path == "/__test/metrics") {
            if (!body.is_object()) return reply(req, http::status::bad_request, "application/json", R"({"error":"an object"})");
            g_state.metricsBody = body;
        } else if (path == "/__test/next") {
            const std::string mode = body.value("mode", std::string());
            if (mode != "error500" && mode != "hang" && mode != "metrics_list" && mode != "trickle" && mode != "embed_404" &&
                mode != "embed_hang")
                return reply(req, http::status::bad_request, "application/json", R"({"error":"unknown mode"})");
            g_state.nextMode = mode;
            g_state.nextTimes = body.value("times", 1);
        } else if (path == "/__test/reset") {
            g_state.metricsBody.reset();
            g_state.nextMode.clear();
            g_state.nextTimes = 0;
            g_state.journal = Json::array();
        } else {
            return reply(req, http::status::not_found, "application/json", R"({"error":"not found"})");
        }
        return reply(req, http::status::ok, "application/json", R"({"ok":true})");
    }
    if (path != "/api/metrics") return reply(req, http::status::not_found, "application/json", R"({"error":"not found"})");
    if (req.method() != http::verb::get)
        return reply(req, http::status::method_not_allowed, "application/json", R"({"error":"method not allowed"})");
    std::lock_guard<std::mutex> guard(g_state.lock);
    Json body = g_state.metricsBody.value_or(liveMetrics());
    if (!body.contains("last_updated")) body["last_updated"] = liveMetrics()["last_updated"];
    std::string mode;
    if (g_state.nextTimes > 0 && g_state.nextMode.rfind("embed_", 0) != 0) {
        mode = g_state.nextMode;
        if (--g_state.nextTimes == 0) g_state.nextMode.clear();
    }
    if (mode == "error500") return reply(req, http::status::internal_server_error, "application/json", R"({"error":"internal"})");
    if (mode == "metrics_list") body["metrics"] = Json::array({1, 2, 3});
    if (mode == "hang") hangMs = 6000;
    if (mode == "trickle") trickleMs = 400;
    return reply(req, http::status::ok, "application/json", body.dump());
}

void record(unsigned short port, const Request& req)
{
    if (!g_testMode || std::string(req.target()).rfind("/__test/", 0) == 0) return;
    Json headers = Json::object();
    for (const auto& f : req) headers[std::string(f.name_string())] = std::string(f.value());
    std::lock_guard<std::mutex> guard(g_state.lock);
    if (g_state.journal.size() < 10000)
        g_state.journal.push_back({{"port", port},
                                   {"method", std::string(req.method_string())},
                                   {"target", std::string(req.target())},
                                   {"headers", headers}});
}

void serve(tcp::socket socket, unsigned short port)
{
    beast::error_code ec;
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(64 * 1024);
        http::read(socket, buffer, parser, ec);
        if (ec) break;
        Request req = parser.release();
        record(port, req);
        int hangMs = 0, trickleMs = 0;
        Response res = port == kEmbedPort ? embedAnswer(req, hangMs) : metricsAnswer(req, hangMs, trickleMs);
        if (hangMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(hangMs));
        if (req.method() == http::verb::head) res.body().clear();
        if (trickleMs > 0) {
            // The head at once, then the body a byte at a time; the connection closes after it.
            res.keep_alive(false);
            http::response_serializer<http::string_body> head(res);
            http::write_header(socket, head, ec);
            const std::string& bytes = res.body();
            for (size_t i = 0; i < bytes.size() && !ec; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs));
                net::write(socket, net::buffer(&bytes[i], 1), ec);
            }
            break;
        }
        http::write(socket, res, ec);
        if (ec || !res.keep_alive()) break;
    }
    socket.shutdown(tcp::socket::shutdown_send, ec);
}

void acceptLoop(net::io_context& ioc, tcp::acceptor& acceptor, unsigned short port)
{
    for (;;) {
        tcp::socket socket(ioc);
        beast::error_code ec;
        acceptor.accept(socket, ec);
        if (ec) continue;
        std::thread(serve, std::move(socket), port).detach();
    }
}
}  // namespace

int main(int argc, char** argv)
{
    std::string address = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--address" && i + 1 < argc)
            address = argv[++i];
        else if (a == "--clip-dir" && i + 1 < argc)
            g_clipDir = argv[++i];
        else if (a == "--test-mode")
            g_testMode = true;
        else {
            std::cerr << "usage: demo_media_host [--address A] [--clip-dir DIR] [--test-mode]\n";
            return 2;
        }
    }
    if (!ls::setClockFromEnvironment())
        std::cerr << "demo_media_host: APP_CLOCK_NOW is no date and time; the real clock is used\n";
    if (g_clipDir.empty()) g_clipDir = build_paths::clipDir;
    std::signal(SIGPIPE, SIG_IGN);
    net::io_context ioc;
    beast::error_code ec;
    const auto ip = net::ip::make_address(address, ec);
    if (ec) {
        std::cerr << "demo_media_host: bad address " << address << "\n";
        return 2;
    }
    tcp::acceptor embed(ioc), metrics(ioc);
    for (auto [acceptor, port] : {std::pair{&embed, kEmbedPort}, std::pair{&metrics, kMetricsPort}}) {
        acceptor->open(ip.is_v6() ? tcp::v6() : tcp::v4(), ec);
        if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor->bind(tcp::endpoint(ip, port), ec);
        if (!ec) acceptor->listen(net::socket_base::max_listen_connections, ec);
        if (ec) {
            std::cerr << "demo_media_host: cannot listen on " << address << ":" << port << ": " << ec.message() << "\n";
            return 1;
        }
    }
    std::cout << "demo_media_host: ready on " << address << " (" << kEmbedPort << ", " << kMetricsPort << ")" << std::endl;
    std::thread embedThread([&] { acceptLoop(ioc, embed, kEmbedPort); });
    acceptLoop(ioc, metrics, kMetricsPort);
    embedThread.join();
    return 0;
}
