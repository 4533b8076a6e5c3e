// The network front: one io_context, a loopback listener per backend role, HTTP/1.1 sessions with
// keep-alive, chunked event streams and WebSocket upgrades; the test hooks (journal, scripted
// replies, streaming proofs) and the command line.
#include "internal.h"

#include <utility>  // Boost 1.74 asio uses std::exchange without including it
#include <boost/asio.hpp>
#include <array>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <cctype>
#include <chrono>
#include <csignal>
#include <deque>
#include <iostream>
#include <limits>
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace ls {
namespace {

net::io_context* g_ioc = nullptr;
bool g_testMode = false;

void runLater(int ms, std::function<void()> fn)
{
    auto timer = std::make_shared<net::steady_timer>(*g_ioc, std::chrono::milliseconds(std::max(0, ms)));
    timer->async_wait([timer, fn = std::move(fn)](beast::error_code ec) {
        if (!ec) fn();
    });
}

// ----- test hooks: journal and scripted replies -----------------------------------------------

constexpr size_t kJournalLimit = 10000;
std::deque<Json> g_journal;
long long g_journalSeq = 0;

struct Script {
    std::optional<Role> role;  // any when absent
    std::string method;        // any when empty
    std::vector<std::string> pattern;
    int status = 200;
    Json body;                        // JSON body, or
    std::optional<std::string> text;  // a raw body
    Headers headers;
    int delayMs = 0;
    bool passThrough = false;     // only holds the route's own answer for delayMs
    bool held = false;            // kept back until POST /__test/release (after delayMs, if any)
    bool hang = false;            // accepted and never answered (a backend that hangs)
    bool anyPath = false;         // "path": "*" matches every path
    int remaining = 1;            // <= 0: every time
    std::vector<SseStep> events;  // answer as an event stream instead
};
std::vector<Script> g_scripts;

// Sends every held answer; how many there were.
size_t releaseHeld()
{
    auto held = takeHeldAnswers();
    for (auto& send : held) runLater(0, std::move(send));
    return held.size();
}

// Whether a key names a secret, in any letter case: a password, token, secret or one-time code, a
// verification or reset code, and a key itself ("apiKey", "jsonKey", "privateKeyPem"), not a key's
// identifier ("keyId") nor a name that only begins with the letters ("keyword").
bool secretKey(const std::string& key)
{
    const std::string k = lower(key);
    for (const char* word : {"password", "token", "secret", "otp", "verificationcode", "resetcode", "privatekey", "apikey"})
        if (k.find(word) != std::string::npos) return true;
    const bool endsInKey = k.size() >= 3 && k.compare(k.size() - 3, 3, "key") == 0;
    return k == "code" || endsInKey;
}

// A secret as the journal keeps it: no more than its last four characters.
std::string maskedSecret(const std::string& value)
{
    if (value.empty()) return value;
    if (value.size() <= 8) return "****";
    return "****" + value.substr(value.size() - 4);
}

// The value with every secret in it masked, at any depth; a secret that is no text is masked whole.
Json maskSecrets(const Json& value)
{
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(maskSecrets(item));
        return out;
    }
    if (!value.is_object()) return value;
    Json out = Json::object();
    for (const auto& [k, v] : value.items()) {
        if (!secretKey(k) || v.is_null() || v.is_boolean())
            out[k] = maskSecrets(v);
        else
            out[k] = maskedSecret(v.is_string() ? v.get<std::string>() : v.dump());
    }
    return out;
}

// The target as sent, with the value of every secret in its query masked as the query's own are
// (a key is read decoded, as the query's keys are; the mask is written encoded).
std::string maskedTarget(const std::string& target)
{
    const auto mark = target.find('?');
    if (mark == std::string::npos) return target;
    std::string out = target.substr(0, mark + 1);
    const std::string query = target.substr(mark + 1);
    size_t start = 0;
    while (true) {
        const size_t amp = query.find('&', start);
        const std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos && secretKey(percentDecode(pair.substr(0, eq), true))) {
            out += pair.substr(0, eq + 1);
            static const char* const kHex = "0123456789ABCDEF";
            for (const unsigned char c : maskedSecret(percentDecode(pair.substr(eq + 1), true))) {
                if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_' || c == '~') {
                    out += char(c);
                } else {
                    out += '%';
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                }
            }
        } else {
            out += pair;
        }
        if (amp == std::string::npos) break;
        out += '&';
        start = amp + 1;
    }
    return out;
}

// A multipart body's boundary, from its Content-Type ("multipart/form-data; boundary=X", X
// perhaps quoted); empty for any other body.
std::string multipartBoundary(const std::string& contentType)
{
    if (lower(contentType).rfind("multipart/", 0) != 0) return {};
    const auto at = lower(contentType).find("boundary=");
    if (at == std::string::npos) return {};
    std::string boundary = contentType.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    return boundary;
}

// A raw body that is no JSON (a form, a text) is kept only when nothing in it names a secret. A
// multipart boundary is random text that may spell such a word by chance, so it is not read.
std::string maskedRawBody(const std::string& body, const std::string& contentType)
{
    std::string text = lower(body);
    if (const std::string boundary = lower(multipartBoundary(contentType)); !boundary.empty())
        for (auto at = text.find(boundary); at != std::string::npos; at = text.find(boundary, at))
            text.erase(at, boundary.size());
    for (const char* word : {"password", "token", "secret", "otp", "key", "code"})
        if (text.find(word) != std::string::npos) return "(" + std::to_string(body.size()) + " bytes, masked)";
    return body;
}

// The journal lets tests see what reached the service, never a secret in the clear: keys,
// passwords, tokens and codes keep their last four characters at most, as the app's own logs do.
void journalRecord(const Request& req)
{
    // The headers stay as sent: the bearer is a token the test issued itself, and which one the
    // client sent is what the client's tests check.
    Json headers = Json::object();
    for (const auto& [k, v] : req.headers) headers[k] = v;
    Json query = Json::object();
    for (const auto& [k, v] : req.query) query[k] = secretKey(k) ? Json(maskedSecret(v)) : Json(v);
    Json entry{{"seq", ++g_journalSeq}, {"time", nowIso()},  {"role", roleName(req.role)},
               {"method", req.method},  {"path", req.path},  {"target", maskedTarget(req.target)},
               {"query", query},        {"headers", headers}};
    entry["body"] = req.hasJson ? maskSecrets(req.json) : Json(maskedRawBody(req.body, req.header("Content-Type")));
    g_journal.push_back(std::move(entry));
    while (g_journal.size() > kJournalLimit) g_journal.pop_front();
}

// Routes match the normalised path with each segment still as received: a segment is decoded on
// its own, so an encoded "/" inside an id stays within its segment instead of splitting it.
const std::string& routedPath(const Request& req) { return req.routedPath; }

bool applyScript(const Request& req, Response& res)
{
    for (auto it = g_scripts.begin(); it != g_scripts.end(); ++it) {
        if (it->role && *it->role != Role::any && *it->role != req.role) continue;
        if (!it->method.empty() && it->method != req.method) continue;
        if (!it->anyPath && !matchPattern(it->pattern, routedPath(req), nullptr)) continue;
        Script s = *it;
        if (it->remaining > 0 && --it->remaining == 0) g_scripts.erase(it);
        if (s.hang) {
            // Held for as long as a timer can wait: the connection stays open, unanswered.
            res.json(504, Json::object());
            res.delayMs = std::numeric_limits<int>::max();
            return true;
        }
        res.held = s.held;
        if (s.passThrough) {
            res.delayMs = s.delayMs;
            return false;
        }
        if (!s.events.empty()) {
            res.sse(s.events);
            res.status = s.status;
        } else if (s.text) {
            res.text(s.status, *s.text);
        } else {
            res.json(s.status, s.body);
        }
        for (const auto& [k, v] : s.headers) res.headers[k] = v;
        res.delayMs = s.delayMs;
        return true;
    }
    return false;
}

std::optional<std::string> parseScript(const Json& j, Script& s)
{
    if (!j.is_object()) return "a script entry is a JSON object";
    if (!j.contains("path") || !j["path"].is_string()) return "a script entry needs a \"path\"";
    s.pattern = splitPath(j["path"].get<std::string>());
    s.anyPath = j["path"].get<std::string>() == "*";
    if (j.contains("role") && j["role"].is_string()) {
        s.role = roleFromName(j["role"].get<std::string>());
        if (!s.role) return "unknown role " + j["role"].get<std::string>();
    }
    if (j.contains("method") && j["method"].is_string()) {
        s.method = j["method"].get<std::string>();
        for (auto& c : s.method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    s.status = j.value("status", 200);
    s.body = j.contains("body") ? j["body"] : Json::object();
    if (j.contains("text") && j["text"].is_string()) s.text = j["text"].get<std::string>();
    if (j.contains("headers") && j["headers"].is_object())
        for (const auto& [k, v] : j["headers"].items()) s.headers[k] = v.is_string() ? v.get<std::string>() : v.dump();
    s.delayMs = j.value("delayMs", 0);
    s.passThrough = j.value("passThrough", false);
    s.hang = j.value("hang", false);
    s.held = j.value("held", false);
    s.remaining = j.value("times", 1);
    if (j.contains("events") && j["events"].is_array()) {
        for (const auto& e : j["events"]) {
            SseStep step;
            step.delayMs = e.value("delayMs", 0);
            step.held = e.value("held", false);
            if (e.contains("data")) step.data = e["data"].is_string() ? e["data"].get<std::string>() : dumpSafe(e["data"]);
            step.eventName = e.value("event", std::string());
            s.events.push_back(std::move(step));
        }
    }
    return std::nullopt;
}

void registerTestRoutes(Routes& routes)
{
    routes.domain = "test hooks";
    routes
        .add(Role::any, "GET", "/__test/journal",
             [](Request&, Response& res) {
                 Json list = Json::array();
                 for (const auto& e : g_journal) list.push_back(e);
                 res.success(list);
             })
        .testOnly();
    routes
        .add(Role::any, "DELETE", "/__test/journal",
             [](Request&, Response& res) {
                 g_journal.clear();
                 res.success(Json{{"cleared", true}});
             })
        .testOnly();
    routes
        .add(Role::any, "POST", "/__test/script",
             [](Request& req, Response& res) {
                 if (!req.hasJson) {
                     res.error(400, "The request body must be JSON", "validation_error");
                     return;
                 }
                 Json entries = req.json.is_array() ? req.json : Json::array({req.json});
                 std::vector<Script> parsed;
                 for (const auto& e : entries) {
                     Script s;
                     if (auto problem = parseScript(e, s)) {
                         res.error(400, *problem, "validation_error");
                         return;
                     }
                     parsed.push_back(std::move(s));
                 }
                 for (auto& s : parsed) g_scripts.push_back(std::move(s));
                 res.success(Json{{"pending", g_scripts.size()}});
             })
        .testOnly();
    routes
        .add(Role::any, "DELETE", "/__test/script",
             [](Request&, Response& res) {
                 g_scripts.clear();
                 releaseHeld();
                 res.success(Json{{"pending", 0}});
             })
        .testOnly();
    // The answers held by "held" scripts go out now; "released" says how many.
    routes
        .add(Role::any, "POST", "/__test/release",
             [](Request&, Response& res) {
                 res.success(Json{{"released", releaseHeld()}});
             })
        .testOnly();
    routes.add(Role::any, "GET", "/__test/held",
               [](Request&, Response& res) {
                   res.success(Json{{"held", heldAnswerCount()}});
               })
        .testOnly();
    routes
        .add(Role::any, "POST", "/__test/reset",
             [](Request&, Response& res) {
                 store().reseed();
                 attempts::clear();
                 g_scripts.clear();
                 releaseHeld();
                 g_journal.clear();
                 res.success(Json{{"reset", true}});
             })
        .testOnly();
    // A token for a seeded or test user, so suites can sign in without the sign-in flow.
    routes
        .add(Role::any, "POST", "/__test/token",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"userId", "brand"}, res)) return;
                 std::string userId = req.json["userId"].is_string() ? req.json["userId"].get<std::string>() : "";
                 std::string brand = req.json["brand"].is_string() ? req.json["brand"].get<std::string>() : "";
                 if (!isKnownBrand(brand)) {
                     res.error(400, "Unknown brand", "invalid_brand");
                     return;
                 }
                 int ttl = req.json.value("ttlSeconds", 3600);
                 res.success(Json{{"accessToken", store().issueToken(userId, brand, "access", ttl)}}, 201);
             })
        .testOnly();
    // Direct access to stored records, for tests that arrange or inspect the service's state.
    routes
        .add(Role::any, "GET", "/__test/records/:collection",
             [](Request& req, Response& res) {
                 Json list = Json::array();
                 for (auto& r : store().all(req.param("collection"), Scope{req.queryValue("brand"), req.queryValue("owner")}))
                     list.push_back(publicRecord(std::move(r)));
                 res.success(list);
             })
        .testOnly();
    // One record, or a list of them (a large arrangement in one request); a list answers the count.
    routes
        .add(Role::any, "POST", "/__test/records/:collection",
             [](Request& req, Response& res) {
                 const bool many = req.hasJson && req.json.is_array();
                 if (!req.hasJson || (!req.json.is_object() && !many)) {
                     res.error(400, "The request body must be a JSON object or a list of them", "validation_error");
                     return;
                 }
                 const Json records = many ? req.json : Json::array({req.json});
                 for (const auto& r : records) {
                     if (!r.is_object()) {
                         res.error(400, "Every record must be a JSON object", "validation_error");
                         return;
                     }
                     if (r.contains("id") && r["id"].is_string() && store().get(req.param("collection"), {}, r["id"])) {
                         res.error(409, "A record with this id exists", "conflict");
                         return;
                     }
                 }
                 Json stored;
                 store().inOneWrite([&] {
                     for (Json record : records) {
                         Scope scope{record.value("_brand", std::string()), record.value("_owner", std::string())};
                         record.erase("_brand");
                         record.erase("_owner");
                         std::string password = record.value("password", std::string());
                         record.erase("password");
                         stored = store().insert(req.param("collection"), scope, std::move(record));
                         if (!password.empty() && req.param("collection") == "users")
                             store().setPassword(scope.brand, stored["id"], password);
                     }
                 });
                 if (many)
                     res.success(Json{{"inserted", records.size()}}, 201);
                 else
                     res.success(publicRecord(stored), 201);
             })
        .testOnly();
    // Changes a stored record as the service itself would (its fields merged in, a null clearing
    // one): a test shows what the client sees when the record changes under it.
    routes
        .add(Role::any, "PATCH", "/__test/records/:collection/:id",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) {
                     res.error(400, "The request body must be a JSON object", "validation_error");
                     return;
                 }
                 const auto changed = store().patch(
                     req.param("collection"), Scope{req.queryValue("brand"), req.queryValue("owner")}, req.param("id"), req.json);
                 if (!changed) return res.error(404, "Not found", "not_found");
                 res.success(publicRecord(*changed));
             })
        .testOnly();
    // How many stored records the service has read so far: tests compare it around a request to
    // see what the request cost.
    routes
        .add(Role::any, "GET", "/__test/records-read",
             [](Request&, Response& res) {
                 res.success(Json{{"records", recordsRead()}});
             })
        .testOnly();
    // Every route with its access rule, for the tests that walk the table.
    routes
        .add(Role::any, "GET", "/__test/access",
             [](Request&, Response& res) {
                 Json list = Json::array();
                 for (const auto& route : routeTable().routes) {
                     if (route.options.testOnly) continue;
                     list.push_back(Json{{"role", roleName(route.role)},
                                         {"method", route.method},
                                         {"pattern", routePattern(route)},
                                         {"kind", accessKindName(route.access.kind)},
                                         {"read", route.access.read},
                                         {"write", route.access.write},
                                         {"raisingField", route.access.raisingField},
                                         {"raisingRight", route.access.raisingRight},
                                         {"noneWithoutRight", route.access.noneWithoutRight},
                                         {"row", route.access.row}});
                 }
                 res.success(list);
             })
        .testOnly();
    // A plain owner-scoped collection for exercising the engine without a domain's rules.
    routes.collection(Role::any, "/__test/collections/items", "__test_items")
        .required({"title"})
        .filters({"status", "priority"})
        .search({"title", "body"});
    routes.collection(Role::any, "/__test/collections/items/:itemId/parts", "__test_parts").required({"name"});
    for (size_t i = routes.routes.size() - 12; i < routes.routes.size(); ++i) routes.routes[i].options.testOnly = true;
    routes
        .add(Role::any, "GET", "/__test/stream",
             [](Request& req, Response& res) {
                 int count = engine::intQuery(req, "count", 3, 0, 1000);
                 int delay = engine::intQuery(req, "delayMs", 100, 0, 60000);
                 std::vector<SseStep> steps;
                 for (int k = 0; k < count; ++k) steps.push_back({k == 0 ? 0 : delay, Json{{"i", k}}.dump(), {}});
                 steps.push_back({count == 0 ? 0 : delay, "[DONE]", {}});
                 res.sse(std::move(steps));
             })
        .testOnly();
    // A body of `size` bytes for the clients' size limits: chunked, or raw under a stated
    // Content-Length of `declare` bytes, which may say more than is sent. With `stallAfter` the
    // sending stops after that many bytes and the connection is held for `stallMs`, then dropped:
    // a client that waits for the whole body before looking at its size never gets an answer.
    routes
        .add(Role::any, "GET", "/__test/bytes",
             [](Request& req, Response& res) {
                 constexpr int kMaxSize = 512 * 1024 * 1024;
                 const long long size = engine::intQuery(req, "size", 0, 0, kMaxSize);
                 const long long stallAfter = engine::intQuery(req, "stallAfter", kMaxSize, 0, kMaxSize);
                 const int stallMs = engine::intQuery(req, "stallMs", 20000, 0, 120000);
                 const int declared = engine::intQuery(req, "declare", -1, -1, kMaxSize);
                 struct Sender : std::enable_shared_from_this<Sender> {
                     std::shared_ptr<Stream> out;
                     long long left = 0, untilStall = 0;
                     int stallMs = 0;
                     void next()
                     {
                         if (!out->isOpen()) return;
                         if (untilStall <= 0 && left > 0) {
                             out->after(stallMs, [out = out] { out->abort(); });
                             return;
                         }
                         if (left <= 0) {
                             out->end();
                             return;
                         }
                         const long long n = std::min({left, untilStall, 64ll * 1024});
                         out->write(std::string(static_cast<size_t>(n), 'x'));
                         left -= n;
                         untilStall -= n;
                         out->after(0, [self = shared_from_this()] { self->next(); });
                     }
                 };
                 res.stream(
                     [size, stallAfter, stallMs](const std::shared_ptr<Stream>& out) {
                         auto sender = std::make_shared<Sender>();
                         sender->out = out;
                         sender->left = size;
                         sender->untilStall = stallAfter;
                         sender->stallMs = stallMs;
                         sender->next();
                     },
                     "application/octet-stream");
                 if (declared >= 0) res.streamLength = static_cast<unsigned long long>(declared);
             })
        .testOnly();
    routes
        .add(Role::any, "GET", "/__test/ws/echo",
             [](Request&, Response& res) {
                 WebSocketHandlers h;
                 h.onMessage = [](const WebSocketPtr& ws, const std::string& message, bool binary) {
                     if (binary)
                         ws->sendBinary(message);
                     else
                         ws->send(message);
                 };
                 res.webSocket(std::move(h));
             })
        .testOnly();
}

// ----- turning Beast messages into requests ---------------------------------------------------

Request toRequest(Role role, const http::request<http::string_body>& msg)
{
    Request r;
    r.role = role;
    r.method = std::string(msg.method_string());
    r.target = std::string(msg.target());
    std::string rawPath = r.target, rawQuery;
    if (auto q = r.target.find('?'); q != std::string::npos) {
        rawPath = r.target.substr(0, q);
        rawQuery = r.target.substr(q + 1);
    }
    // One spelling of the path from here on: the routing, the test gate, the scripts and the
    // delegation check all read this one.
    r.routedPath = normalisePath(rawPath);
    r.path = percentDecode(r.routedPath, false);
    size_t start = 0;
    while (start < rawQuery.size()) {
        size_t amp = rawQuery.find('&', start);
        std::string pair = rawQuery.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            std::string key = percentDecode(pair.substr(0, eq), true);
            std::string value = eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1), true);
            r.query[key] = value;
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    for (const auto& field : msg) {
        std::string name(field.name_string());
        std::string value(field.value());
        auto it = r.headers.find(name);
        if (it == r.headers.end())
            r.headers[name] = value;
        else
            it->second += ", " + value;
    }
    r.body = msg.body();
    if (!r.body.empty()) {
        Json parsed = parseJson(r.body, kMaxBodyNesting, &r.jsonError);
        if (!parsed.is_discarded()) {
            r.json = std::move(parsed);
            r.hasJson = true;
        }
    }
    r.isWebSocketUpgrade = websocket::is_upgrade(msg);
    return r;
}

// Journal, test gate, scripts, routing: what answers one request.
void dispatch(Request& req, Response& res)
{
    bool testPath = req.path == "/__test" || req.path.rfind("/__test/", 0) == 0;
    if (testPath && !g_testMode) {
        res.error(404, "Not found", "not_found");
        return;
    }
    if (g_testMode && !testPath) {
        journalRecord(req);
        if (applyScript(req, res)) return;
    }
    // A body that says it is JSON and is not is refused before any handler sees it.
    if (!req.body.empty() && !req.hasJson && req.header("Content-Type").find("json") != std::string::npos) {
        res.error(400, "The request body is not valid JSON", "invalid_json");
        return;
    }
    RouteMatch match = matchRoute(req.role, req.method, routedPath(req));
    if (!match.route || (match.route->options.testOnly && !g_testMode)) {
        if (match.pathMatched && !match.route)
            res.error(405, "Method not allowed", "method_not_allowed");
        else
            res.error(404, "Not found", "not_found");
        return;
    }
    req.params = match.params;
    runRoute(*match.route, req, res);
}

// ----- connection limit -----------------------------------------------------------------------

// Open connections (HTTP sessions and WebSockets). Past the limit new connections are refused at
// once while the open ones keep being served; the limit sits below the descriptor limit, so
// accepting never runs out of descriptors in normal use, and well above what one client holds
// (dashboard and chat streams, voice sockets).
int g_maxConnections = 1000;
int g_openConnections = 0;

// One descriptor held back for the moment the process runs out of them: given back, it lets the
// listener take the waiting connection and refuse it, then it is held again.
class SpareDescriptor {
public:
    bool take()
    {
#if !defined(_WIN32)
        if (_fd < 0) _fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
#endif
        return _fd >= 0;
    }
    bool release()
    {
#if !defined(_WIN32)
        if (_fd < 0) return false;
        ::close(_fd);
        _fd = -1;
        return true;
#else
        return false;
#endif
    }

private:
    int _fd = -1;
};
SpareDescriptor g_spareDescriptor;

struct ConnectionSlot {
    ConnectionSlot() { ++g_openConnections; }
    ~ConnectionSlot() { release(); }
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;
    void release()
    {
        if (_held) --g_openConnections;
        _held = false;
    }

private:
    bool _held = true;
};

// How long the service waits on a client before it closes the connection: for a request to begin
// on a fresh or kept-alive connection, for a request once begun to arrive whole, and for each
// write of an answer (a whole body, a stream's header, one chunk of a stream) to be taken. A stream
// waits between its writes without a clock, so an event stream or a held answer lives as long as
// it needs to; WebSockets keep their own timeouts.
std::chrono::milliseconds g_clientTimeout{30000};
// How long one write of an answer may wait for the client to take it: a client that does not read
// its answer is dropped after a few seconds, whatever the client timeout (the smaller one holds).
std::chrono::milliseconds g_writeTimeout{5000};

// ----- WebSocket session ----------------------------------------------------------------------

class WsSession final : public WebSocket, public std::enable_shared_from_this<WsSession> {
public:
    WsSession(beast::tcp_stream&& stream, WebSocketHandlers handlers) : _ws(std::move(stream)), _handlers(std::move(handlers)) {}

    void start(http::request<http::string_body> upgrade)
    {
        _upgrade = std::move(upgrade);
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        // A client that offers subprotocols gets its first one back, as a backend that speaks it would.
        std::string offered(_upgrade[http::field::sec_websocket_protocol]);
        if (!offered.empty()) {
            std::string first = offered.substr(0, offered.find(','));
            first.erase(0, first.find_first_not_of(' '));
            first.erase(first.find_last_not_of(' ') + 1);
            _ws.set_option(websocket::stream_base::decorator(
                [first](websocket::response_type& res) { res.set(http::field::sec_websocket_protocol, first); }));
        }
        _ws.async_accept(_upgrade, [self = shared_from_this()](beast::error_code ec) {
            if (ec) {
                self->closed();
                return;
            }
            self->_open = true;
            if (self->_handlers.onOpen) self->_handlers.onOpen(self);
            self->read();
        });
    }

    void send(std::string text) override { queue(std::move(text), false); }
    void sendBinary(std::string bytes) override { queue(std::move(bytes), true); }
    void after(int ms, std::function<void()> fn) override { runLater(ms, std::move(fn)); }
    bool isOpen() const override { return _open; }
    void close() override
    {
        if (!_open) return;
        _closing = true;
        if (!_writing) doClose();
    }

private:
    void read()
    {
        _ws.async_read(_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->closed();
                return;
            }
            std::string message = beast::buffers_to_string(self->_buffer.data());
            bool binary = !self->_ws.got_text();
            self->_buffer.consume(self->_buffer.size());
            try {
                if (self->_handlers.onMessage) self->_handlers.onMessage(self, message, binary);
            } catch (const std::exception& e) {
                std::cerr << "[local_service] WebSocket handler failed: " << e.what() << "\n";
            }
            if (self->_open) self->read();
        });
    }

    void queue(std::string data, bool binary)
    {
        if (!_open || _closing) return;
        _out.emplace_back(std::move(data), binary);
        if (!_writing) writeNext();
    }

    void writeNext()
    {
        if (_out.empty()) {
            _writing = false;
            if (_closing) doClose();
            return;
        }
        _writing = true;
        _ws.binary(_out.front().second);
        _ws.async_write(net::buffer(_out.front().first), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->closed();
                return;
            }
            self->_out.pop_front();
            self->writeNext();
        });
    }

    void doClose()
    {
        _ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->closed(); });
    }

    void closed()
    {
        bool wasOpen = _open;
        _open = false;
        _out.clear();
        if (wasOpen && !_closeReported) {
            _closeReported = true;
            if (_handlers.onClose) _handlers.onClose(shared_from_this());
        }
    }

    ConnectionSlot _slot;
    websocket::stream<beast::tcp_stream> _ws;
    WebSocketHandlers _handlers;
    http::request<http::string_body> _upgrade;
    beast::flat_buffer _buffer;
    std::deque<std::pair<std::string, bool>> _out;
    bool _open = false, _writing = false, _closing = false, _closeReported = false;
};

// ----- HTTP session ---------------------------------------------------------------------------

class HttpSession;
// Sessions that hold the first part of a request and wait for the rest, with when its first bytes
// came. At the connection limit the one that has waited longest is closed to make room for the
// new connection (a client that sends half a request and stops holds a slot for nothing); idle
// kept-alive connections and requests being answered are never displaced.
std::map<HttpSession*, std::pair<std::chrono::steady_clock::time_point, std::weak_ptr<HttpSession>>> g_partialRequests;
// Sessions whose answer waits for the client to take it, with when the write began. At the limit,
// when no half-sent request is left to close, the one that has waited longest gives way: a client
// that asked and stopped reading holds a slot for nothing.
std::map<HttpSession*, std::pair<std::chrono::steady_clock::time_point, std::weak_ptr<HttpSession>>> g_stalledWrites;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket&& socket, Role role) : _stream(std::move(socket)), _role(role)
    {
        beast::error_code ec;
        _stream.socket().set_option(tcp::no_delay(true), ec);  // event-stream parts leave at once
    }
    ~HttpSession()
    {
        g_partialRequests.erase(this);
        g_stalledWrites.erase(this);
    }

    // Closes the connection and gives its slot back at once.
    void displace()
    {
        g_partialRequests.erase(this);
        g_stalledWrites.erase(this);
        _slot.release();
        _stream.close();
    }

    void run() { read(); }

    // The chunked body of one streamed response. It keeps its session alive until the stream
    // ends or fails (timers between events hold only the stream).
    class ChunkStream final : public Stream {
    public:
        explicit ChunkStream(std::shared_ptr<HttpSession> session) : _session(std::move(session)) {}
        void write(std::string chunk) override
        {
            if (isOpen() && !chunk.empty()) _session->queueChunk(std::move(chunk));
        }
        void after(int ms, std::function<void()> fn) override { runLater(ms, std::move(fn)); }
        void end() override
        {
            if (!isOpen()) return;
            _ended = true;
            // Ending may drop this stream's hold on its session, as aborting does.
            const auto session = _session;
            session->queueEnd();
        }
        void abort() override
        {
            if (!isOpen()) return;
            _ended = true;
            // Aborting drops this stream's hold on its session at once, which may be the last:
            // the session stays alive until its abort has returned.
            const auto session = _session;
            session->queueAbort();
        }
        bool isOpen() const override { return _session && !_ended; }
        void detach() { _session.reset(); }

    private:
        std::shared_ptr<HttpSession> _session;
        bool _ended = false;
    };

private:
    void read()
    {
        _parser.emplace();
        _parser->body_limit(64 * 1024 * 1024);
        // The next request already begun (sent behind the last one) is read on at once.
        if (_buffer.size() > 0) return readRest();
        _stream.expires_after(g_clientTimeout);
        _stream.async_read_some(_buffer.prepare(16 * 1024), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            // Gone, or silent for the whole timeout: the connection closes with the session.
            if (ec) return;
            self->_buffer.commit(n);
            self->readRest();
        });
    }

    // A request whose first bytes are here arrives whole within the timeout, or the connection closes.
    // Its header comes first: the route it names (and whether it carries a token) decides how large
    // a body it may send, before a byte of the body is read or parsed.
    void readRest()
    {
        g_partialRequests[this] = {std::chrono::steady_clock::now(), weak_from_this()};
        _stream.expires_after(g_clientTimeout);
        http::async_read_header(_stream, _buffer, *_parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                g_partialRequests.erase(self.get());
                return self->onRead(ec);
            }
            const auto& header = self->_parser->get();
            std::string target(header.target());
            const auto query = target.find('?');
            const RouteMatch match = matchRoute(self->_role, std::string(header.method_string()),
                                                normalisePath(query == std::string::npos ? target : target.substr(0, query)));
            const bool token = header.find(http::field::authorization) != header.end();
            const auto limit = bodyLimitFor(match.route, token);
            // A stated length is held to the limit here; a chunked body as its chunks come.
            if (const auto length = self->_parser->content_length(); length && *length > limit) {
                g_partialRequests.erase(self.get());
                return self->writeError(413, "Request body too large");
            }
            self->_parser->body_limit(limit);
            http::async_read(self->_stream, self->_buffer, *self->_parser, [self](beast::error_code ec, std::size_t) {
                g_partialRequests.erase(self.get());
                self->onRead(ec);
            });
        });
    }

    // Every write of an answer is taken within the timeout; the clock stops once it is.
    void writeDeadline()
    {
        _stream.expires_after(std::min(g_clientTimeout, g_writeTimeout));
        g_stalledWrites[this] = {std::chrono::steady_clock::now(), weak_from_this()};
    }
    void writeDone()
    {
        _stream.expires_never();
        g_stalledWrites.erase(this);
    }

    void onRead(beast::error_code ec)
    {
        if (ec == http::error::end_of_stream) {
            shutdown();
            return;
        }
        // The client hung up half-way through its request: nobody is left to read an answer.
        if (ec == http::error::partial_message) return;
        if (ec) {
            if (ec == http::error::body_limit)
                writeError(413, "Request body too large");
            else if (ec.category() == beast::error_code(http::error::bad_target).category() || ec == http::error::header_limit)
                writeError(400, "Malformed HTTP request");  // then the connection closes
            return;
        }
        // Every client shares the one thread: work done for clients that have hung up (a thousand
        // sign-ins, each a key derivation, or lists read whole) would hold up the clients still
        // here. A request whose client hung up while it waited for its turn is dropped unanswered.
        if (clientHasGone()) return;
        http::request<http::string_body> msg = _parser->release();
        _stream.expires_never();
        _keepAlive = msg.keep_alive();
        _version = msg.version();
        Request req = toRequest(_role, msg);
        Response res;
        try {
            dispatch(req, res);
        } catch (const std::exception& e) {
            std::cerr << "[local_service] " << req.method << " " << req.path << " failed: " << e.what() << "\n";
            res = Response();
            res.error(500, "Internal server error", "internal");
        }

        if (res.kind == Response::Kind::webSocket) {
            if (!req.isWebSocketUpgrade) {
                Response refusal;
                refusal.error(426, "This endpoint needs a WebSocket upgrade", "upgrade_required");
                writeBody(refusal);
                return;
            }
            auto ws = std::make_shared<WsSession>(std::move(_stream), std::move(res.wsHandlers));
            ws->request = std::move(req);
            ws->start(std::move(msg));
            return;
        }
        // A held answer is sent late whole: a stream's headers too, so the client sees it still opening.
        if (res.held) {
            auto held = std::make_shared<Response>(std::move(res));
            const int delayMs = held->delayMs;
            holdUntilReleased(
                [self = shared_from_this(), held, delayMs] { runLater(delayMs, [self, held] { self->sendAnswer(*held); }); });
            return;
        }
        if (res.delayMs > 0) {
            auto held = std::make_shared<Response>(std::move(res));
            runLater(held->delayMs, [self = shared_from_this(), held] { self->sendAnswer(*held); });
            return;
        }
        sendAnswer(res);
    }

    void sendAnswer(Response& res)
    {
        if (res.kind == Response::Kind::stream)
            startStream(res);
        else
            writeBody(res);
    }

    // Whether the client closed or reset its side: the socket reads as ended, without waiting.
    // Bytes still to read (a next request) mean it is there.
    bool clientHasGone()
    {
        auto& socket = _stream.socket();
        beast::error_code ec;
        socket.non_blocking(true, ec);
        if (ec) return false;
        char probe = 0;
        const std::size_t peeked = socket.receive(net::buffer(&probe, 1), tcp::socket::message_peek, ec);
        if (ec == net::error::would_block || ec == net::error::try_again) return false;
        return ec || peeked == 0;
    }

    void applyHeaders(http::fields& fields, const Headers& headers)
    {
        fields.set(http::field::server, "local_service");
        for (const auto& [k, v] : headers) fields.set(k, v);
    }

    void writeBody(const Response& res)
    {
        auto msg = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(res.status), _version);
        applyHeaders(*msg, res.headers);
        // A reply of these statuses has no body in HTTP/1.1; Beast refuses to frame one, so a
        // handler's or a script's body is dropped rather than taking the whole service down.
        const bool bodiless = res.status == 204 || res.status == 304 || (res.status >= 100 && res.status < 200);
        if (bodiless)
            msg->erase(http::field::content_type);
        else
            msg->body() = res.body;
        msg->keep_alive(_keepAlive);
        msg->prepare_payload();
        writeDeadline();
        http::async_write(_stream, *msg, [self = shared_from_this(), msg](beast::error_code ec, std::size_t) {
            self->writeDone();
            if (ec) return;
            if (!msg->keep_alive()) {
                self->shutdown();
                self->drainThenClose();
                return;
            }
            self->read();
        });
    }

    // The client may still be sending a body the answer refused. A socket closed with its bytes
    // unread is reset, and the reset can destroy the answer before the client reads it, so the
    // refusal never arrives. What is still coming is read and dropped, for a moment at most, and
    // the socket closes when the client has closed its side or the moment is over.
    void drainThenClose()
    {
        _stream.expires_after(kDrainLimit);
        drainSome();
    }
    void drainSome()
    {
        _stream.async_read_some(net::buffer(_drain), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;  // the client's end, or the moment over: the session and its socket go
            self->drainSome();
        });
    }
    static constexpr std::chrono::seconds kDrainLimit{2};
    std::array<char, 16 * 1024> _drain{};

    void writeError(int status, const std::string& message)
    {
        Response res;
        res.error(status, message);
        _keepAlive = false;
        writeBody(res);
    }

    void startStream(Response& res)
    {
        _header = std::make_shared<http::response<http::empty_body>>(static_cast<http::status>(res.status), _version);
        applyHeaders(*_header, res.headers);
        _rawStream = res.streamLength.has_value();
        if (_rawStream) {
            // The body's end is the connection's: what was stated may not be what is sent.
            _keepAlive = false;
            _header->keep_alive(false);
            _header->content_length(*res.streamLength);
        } else {
            _header->keep_alive(_keepAlive);
            _header->chunked(true);
        }
        _serializer = std::make_shared<http::response_serializer<http::empty_body>>(*_header);
        _chunkStream = std::make_shared<ChunkStream>(shared_from_this());
        _streamEnded = false;
        _streamAborted = false;
        _writing = true;
        auto onStart = std::move(res.onStream);
        writeDeadline();
        http::async_write_header(_stream, *_serializer,
                                 [self = shared_from_this(), onStart = std::move(onStart)](beast::error_code ec, std::size_t) {
                                     self->writeDone();
                                     self->_writing = false;
                                     if (ec) {
                                         self->streamFailed();
                                         return;
                                     }
                                     try {
                                         if (onStart)
                                             onStart(self->_chunkStream);
                                         else
                                             self->_chunkStream->end();
                                     } catch (const std::exception& e) {
                                         std::cerr << "[local_service] stream handler failed: " << e.what() << "\n";
                                         self->_chunkStream->end();
                                     }
                                     self->pump();
                                 });
    }

    void queueChunk(std::string chunk)
    {
        _chunks.push_back(std::make_shared<std::string>(std::move(chunk)));
        pump();
    }

    void queueEnd()
    {
        _streamEnded = true;
        pump();
    }

    void queueAbort()
    {
        _streamAborted = true;
        pump();
    }

    void pump()
    {
        if (_writing || !_chunkStream) return;
        if (!_chunks.empty()) {
            auto data = _chunks.front();
            _chunks.pop_front();
            _writing = true;
            const auto written = [self = shared_from_this(), data](beast::error_code ec, std::size_t) {
                self->writeDone();
                self->_writing = false;
                if (ec) {
                    self->streamFailed();
                    return;
                }
                self->pump();
            };
            writeDeadline();
            if (_rawStream)
                net::async_write(_stream, net::buffer(*data), written);
            else
                net::async_write(_stream, http::make_chunk(net::buffer(*data)), written);
            return;
        }
        if (_streamAborted) {
            _streamAborted = false;
            streamFailed();
            return;
        }
        if (_streamEnded && _rawStream) {
            // Detaching the stream drops its hold on this session, which may be the last: the
            // session stays alive until its shutdown has returned.
            const auto self = shared_from_this();
            auto finished = std::move(_chunkStream);
            _serializer.reset();
            _header.reset();
            if (finished) finished->detach();
            shutdown();
            return;
        }
        if (_streamEnded) {
            _writing = true;
            writeDeadline();
            net::async_write(_stream, http::make_chunk_last(), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                self->writeDone();
                self->_writing = false;
                auto finished = std::move(self->_chunkStream);
                self->_serializer.reset();
                self->_header.reset();
                if (finished) finished->detach();
                if (ec) return;
                if (self->_keepAlive)
                    self->read();
                else
                    self->shutdown();
            });
        }
    }

    void streamFailed()
    {
        const auto self = shared_from_this();  // detaching the stream may drop the last other hold
        if (_chunkStream) _chunkStream->detach();
        _chunkStream.reset();
        _chunks.clear();
        beast::error_code ec;
        _stream.socket().close(ec);
    }

    void shutdown()
    {
        beast::error_code ec;
        _stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    ConnectionSlot _slot;
    beast::tcp_stream _stream;
    Role _role;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    bool _keepAlive = true;
    unsigned _version = 11;
    std::shared_ptr<http::response<http::empty_body>> _header;
    std::shared_ptr<http::response_serializer<http::empty_body>> _serializer;
    std::shared_ptr<ChunkStream> _chunkStream;
    std::deque<std::shared_ptr<std::string>> _chunks;
    bool _writing = false;
    bool _streamEnded = false;
    bool _streamAborted = false;
    bool _rawStream = false;  // the stream goes under a Content-Length, not in chunks
};

// ----- listeners ------------------------------------------------------------------------------

class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(net::io_context& ioc, unsigned short port, Role role) : _acceptor(ioc), _role(role)
    {
        tcp::endpoint endpoint(net::ip::address_v4::loopback(), port);  // never beyond this machine
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(net::socket_base::reuse_address(true));
        _acceptor.bind(endpoint);
        _acceptor.listen(net::socket_base::max_listen_connections);
    }
    unsigned short port() const { return _acceptor.local_endpoint().port(); }
    void run() { accept(); }

private:
    void accept()
    {
        _acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
            if (!self->_acceptor.is_open()) return;
            if (ec) {
                // Out of descriptors: the connection waiting in the backlog is taken with the spare
                // descriptor and refused at once, so its client hears an answer instead of waiting.
                if (self->refuseWithSpareDescriptor(ec)) {
                    self->accept();
                    return;
                }
                // Any other failure (or no spare to give back): try again shortly instead of
                // spinning on the same error; the connections already open keep their service.
                if (!self->_failing) std::cerr << "[local_service] accept failed: " << ec.message() << "\n";
                self->_failing = true;
                self->_retry.expires_after(std::chrono::milliseconds(100));
                self->_retry.async_wait([self](beast::error_code) { self->accept(); });
                return;
            }
            self->_failing = false;
            if (g_openConnections >= g_maxConnections && !makeRoom())
                refuse(std::move(socket));
            else
                std::make_shared<HttpSession>(std::move(socket), self->_role)->run();
            self->accept();
        });
    }
    // Closes the session that has waited longest for the rest of a request, else the one whose
    // answer has waited longest for its client to read it; false when none waits.
    static bool makeRoom() { return closeOldest(g_partialRequests) || closeOldest(g_stalledWrites); }
    template <typename Waiting>
    static bool closeOldest(Waiting& waiting)
    {
        auto oldest = waiting.end();
        for (auto it = waiting.begin(); it != waiting.end(); ++it)
            if (oldest == waiting.end() || it->second.first < oldest->second.first) oldest = it;
        if (oldest == waiting.end()) return false;
        const auto session = oldest->second.second.lock();
        waiting.erase(oldest);
        if (!session) return false;
        session->displace();
        return true;
    }
    static void refuse(tcp::socket socket)
    {
        static const std::string body = R"({"status":"error","error":"too_many_connections","message":"Too many connections"})";
        static const std::string answer =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nConnection: close\r\n"
            "Retry-After: 1\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        beast::error_code ec;
        socket.non_blocking(true, ec);
        socket.write_some(net::buffer(answer), ec);  // best effort, never waits
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
    }
    bool refuseWithSpareDescriptor(const beast::error_code& ec)
    {
#if defined(_WIN32)
        return false;
#else
        if (ec != net::error::no_descriptors && ec.value() != ENFILE) return false;
        if (!g_spareDescriptor.release()) return false;
        tcp::socket socket(_acceptor.get_executor());
        beast::error_code acceptError;
        _acceptor.non_blocking(true, acceptError);  // the waiting client may have gone: never block here
        _acceptor.accept(socket, acceptError);
        const bool refused = !acceptError;
        if (refused) refuse(std::move(socket));
        // Linux reports the shortage before it looks at the backlog: with nobody waiting, the
        // caller waits a moment instead of asking again at once.
        return g_spareDescriptor.take() && refused;
#endif
    }
    tcp::acceptor _acceptor;
    net::steady_timer _retry{_acceptor.get_executor()};
    bool _failing = false;  // the last accept failed: its error is logged once per run of failures
    Role _role;
};

#if !defined(LOCAL_SERVICE_NO_MAIN)  // the command line belongs to the executable only
struct Options {
    int ports[4] = {9999, 9998, 9997, 9996};  // api, auth, sm, ai
    std::string dataDir = "local-service-data";
    std::string seedDir = builtInSeedDir();
    bool reseed = false;
    bool testMode = false;
    int maxConnections = 0;          // 0: from the descriptor limit
    int clientTimeoutMs = 30000;     // how long a client may keep the service waiting
    int writeTimeoutMs = 5000;       // how long an answer may wait for its client to read it
    std::optional<long long> nowMs;  // --now; else APP_CLOCK_NOW; else the real clock
};

void usage()
{
    std::cerr << "usage: local_service [--api-port N] [--auth-port N] [--sm-port N] [--ai-port N]"
                 " [--data-dir DIR] [--seed-dir DIR] [--reseed] [--test-mode]"
                 " [--max-connections N] [--client-timeout-ms N] [--write-timeout-ms N] [--now YYYY-MM-DDTHH:MM:SS[Z|+HH:MM]]\n"
                 "  a port of 0 picks a free one; the chosen ports are printed as\n"
                 "  LISTENING api=<port> auth=<port> sm=<port> ai=<port>\n";
}

std::optional<Options> parseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto port = [&](int index) {
            auto v = value();
            if (!v) return false;
            try {
                size_t used = 0;
                int p = std::stoi(*v, &used);
                if (used != v->size() || p < 0 || p > 65535) return false;
                o.ports[index] = p;
                return true;
            } catch (...) {
                return false;
            }
        };
        auto folder = [&](std::string& into) {
            auto v = value();
            if (v) into = *v;
            return v.has_value();
        };
        // A count or a time in milliseconds: above zero.
        auto positive = [&](int& into) {
            auto v = value();
            if (!v) return false;
            try {
                into = std::stoi(*v);
                return into > 0;
            } catch (...) {
                return false;
            }
        };
        bool ok = true;
        if (a == "--api-port")
            ok = port(0);
        else if (a == "--auth-port")
            ok = port(1);
        else if (a == "--sm-port")
            ok = port(2);
        else if (a == "--ai-port")
            ok = port(3);
        else if (a == "--data-dir")
            ok = folder(o.dataDir);
        else if (a == "--seed-dir")
            ok = folder(o.seedDir);
        else if (a == "--max-connections")
            ok = positive(o.maxConnections);
        else if (a == "--now") {
            // The day and time the service's clock reads at start (tests state the day they run on).
            auto v = value();
            const auto at = v ? parseInstantMs(*v) : std::nullopt;
            ok = at.has_value();
            if (at) o.nowMs = *at;
        } else if (a == "--client-timeout-ms")
            ok = positive(o.clientTimeoutMs);
        else if (a == "--write-timeout-ms")
            ok = positive(o.writeTimeoutMs);
        else if (a == "--reseed")
            o.reseed = true;
        else if (a == "--test-mode")
            o.testMode = true;
        else if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else
            ok = false;
        if (!ok) {
            std::cerr << "local_service: bad argument " << a << "\n";
            usage();
            return std::nullopt;
        }
    }
    return o;
}

#endif
}  // namespace

// As many connections as asked for (1000 by default), but never more than the descriptor limit
// leaves room for (the database, the listeners and the log need some): past that, accepting would
// run out of descriptors instead of refusing.
int connectionLimit(int requested)
{
    int limit = requested > 0 ? requested : 1000;
#if !defined(_WIN32)
    rlimit fds{};
    if (getrlimit(RLIMIT_NOFILE, &fds) == 0 && fds.rlim_cur != RLIM_INFINITY)
        limit = static_cast<int>(std::min<long long>(limit, std::max<long long>(static_cast<long long>(fds.rlim_cur) - 64, 8)));
#endif
    return limit;
}

void openForRawRequests(const std::string& dataDir, bool testHooks)
{
    setTestMode(testHooks);
    openStore(dataDir, builtInSeedDir(), true);
    buildRouteTable();
    registerTestRoutes(routeTable());
    applyAccessRules(routeTable());
}

int answerRawRequest(Role role, std::string_view bytes)
{
    http::request_parser<http::string_body> parser;
    parser.body_limit(1024 * 1024);
    beast::error_code ec;
    parser.eager(true);
    size_t used = parser.put(net::buffer(bytes.data(), bytes.size()), ec);
    (void)used;
    if (!ec && !parser.is_done()) parser.put_eof(ec);
    if (ec || !parser.is_done()) return 0;
    http::request<http::string_body> msg = parser.release();
    Request req = toRequest(role, msg);
    Response res;
    try {
        dispatch(req, res);
    } catch (const std::exception&) {
        res = Response();
        res.error(500, "Internal server error", "internal");
    }
    return res.status;
}

bool testMode() { return g_testMode; }
void setTestMode(bool on) { g_testMode = on; }

}  // namespace ls

#if !defined(LOCAL_SERVICE_NO_MAIN)
int main(int argc, char** argv)
{
    using namespace ls;
    auto options = parseOptions(argc, argv);
    if (!options) return 2;
    setTestMode(options->testMode);
    if (options->nowMs)
        setClockNow(*options->nowMs);
    else if (!setClockFromEnvironment())
        std::cerr << "local_service: APP_CLOCK_NOW is no date and time; the real clock is used\n";
    g_maxConnections = connectionLimit(options->maxConnections);
    g_clientTimeout = std::chrono::milliseconds(options->clientTimeoutMs);
    g_writeTimeout = std::chrono::milliseconds(options->writeTimeoutMs);
    try {
        openStore(options->dataDir, options->seedDir, options->reseed);
    } catch (const std::exception& e) {
        std::cerr << "local_service: cannot open the data folder " << options->dataDir << ": " << e.what() << "\n";
        return 1;
    }
    try {
        buildRouteTable();
        registerTestRoutes(routeTable());
        applyAccessRules(routeTable());
    } catch (const std::logic_error& e) {
        std::cerr << "local_service: the route table is inconsistent: " << e.what() << "\n";
        return 1;
    }

    net::io_context ioc{1};
    g_ioc = &ioc;
    std::vector<std::shared_ptr<Listener>> listeners;
    const Role roles[4] = {Role::api, Role::auth, Role::sm, Role::ai};
    try {
        for (int i = 0; i < 4; ++i)
            listeners.push_back(std::make_shared<Listener>(ioc, static_cast<unsigned short>(options->ports[i]), roles[i]));
    } catch (const std::exception& e) {
        std::cerr << "local_service: cannot listen: " << e.what() << "\n";
        return 1;
    }
    g_spareDescriptor.take();
    for (auto& l : listeners) l->run();

    net::signal_set signals(ioc, SIGINT, SIGTERM);
    signals.async_wait([&](beast::error_code, int) { ioc.stop(); });

    std::cout << "LISTENING api=" << listeners[0]->port() << " auth=" << listeners[1]->port() << " sm=" << listeners[2]->port()
              << " ai=" << listeners[3]->port() << std::endl;
    ioc.run();
    listeners.clear();
    g_ioc = nullptr;
    closeStore();
    return 0;
}
#endif
