#pragma once
// The local service's public surface for route files: requests, responses (plain, streamed,
// WebSocket), the route table, the authentication hook and the record store. Nothing here
// includes Boost: route files stay quick to compile and independent of the network layer.
#include "models/nlohmann_json.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

using Json = nlohmann::ordered_json;

// The one way JSON from outside becomes a value here: request bodies, WebSocket messages, seed and
// script files, stored records. A new handler that reads JSON calls this, never Json::parse: a
// text nested deeper than `maxNesting` levels is refused before anything is built (copying,
// merging or dumping a deeper value recurses past the machine stack). Invalid JSON or invalid
// UTF-8 gives a discarded value; never throws. `error`, when given, receives why.
// Request bodies get fewer levels than stored records, so a record stored from any accepted body
// still reads back with its envelope around it.
// Parsing takes time linear in the text, and an object of more than `maxKeys` members is refused
// while it is read: a request body's objects hold at most kMaxBodyKeys.
constexpr int kMaxBodyNesting = 200;
constexpr int kMaxStoredNesting = 256;
constexpr size_t kMaxBodyKeys = 1000;
constexpr size_t kMaxStoredKeys = 100000;
Json parseJson(std::string_view text, int maxNesting = kMaxBodyNesting, std::string* error = nullptr,
               size_t maxKeys = kMaxBodyKeys);

// The backend roles, one listener each.
enum class Role { api, auth, sm, ai, any };
const char* roleName(Role role);
std::optional<Role> roleFromName(const std::string& name);

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using Headers = std::map<std::string, std::string, CaseInsensitiveLess>;

// Who sent a request, as the authentication hook established it.
struct Principal {
    std::string userId;  // the signed-in account
    std::string brand;   // "mendara" or "quorvel"
    std::string email;
    std::string actingFor;  // leader id from "X-Quorvel-Effected-Id" once the delegation check allowed it
    // The same leader on every route the check allowed, the account's own routes too (whose
    // records stay the caller's, so `actingFor` stays empty there).
    std::string workingFor;
    Json claims = Json::object();  // anything else the hook wants to pass on (role, team, token kind...)
    // The account whose data the request reads and writes: the leader while acting for one.
    const std::string& scopeUserId() const { return actingFor.empty() ? userId : actingFor; }
};

struct Request {
    Role role = Role::api;
    std::string method;  // upper case
    std::string target;  // as received: path and query
    std::string path;    // decoded path, no query, normalised as routed
    // The path as routed: "//", "." and ".." segments and a trailing "/" folded away however they
    // are spelled ("%2E" too), each remaining segment still percent-encoded as received. Every
    // check reads this or `route`, never `target`.
    std::string routedPath;
    std::string route;                          // the pattern of the route that matched ("/contacts/:id")
    std::map<std::string, std::string> params;  // ":name" segments of the route pattern
    std::map<std::string, std::string> query;   // decoded query (the last of repeated keys wins)
    Headers headers;
    std::string body;  // raw body
    Json json;         // parsed body when it is JSON, else null
    bool hasJson = false;
    std::string jsonError;  // why a non-empty body did not parse as JSON
    bool isWebSocketUpgrade = false;
    std::optional<Principal> principal;  // set when the route asked for authentication

    std::string header(const std::string& name) const;
    std::string queryValue(const std::string& name, const std::string& fallback = {}) const;
    std::string param(const std::string& name) const;
    std::string bearerToken() const;  // "Authorization: Bearer X" -> X, else empty
};

// A chunked response written piece by piece (event streams). All calls happen on the service's
// one event loop; a stream whose client went away reports isOpen() false and drops writes.
class Stream {
public:
    virtual ~Stream() = default;
    virtual void write(std::string chunk) = 0;
    // One server-sent event: optional "event:" line, "data:" lines, blank line.
    void event(const std::string& data, const std::string& eventName = {});
    void event(const Json& data, const std::string& eventName = {}) { event(data.dump(), eventName); }
    virtual void after(int ms, std::function<void()> fn) = 0;  // runs fn later on the event loop
    virtual void end() = 0;
    // Drops the connection once the chunks already written are on the wire, without the closing
    // chunk: the client sees its body cut short.
    virtual void abort() = 0;
    virtual bool isOpen() const = 0;
};

class WebSocket {
public:
    virtual ~WebSocket() = default;
    virtual void send(std::string text) = 0;
    virtual void sendBinary(std::string bytes) = 0;
    virtual void after(int ms, std::function<void()> fn) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    Request request;  // the upgrade request (with principal when the route authenticated)
};
using WebSocketPtr = std::shared_ptr<WebSocket>;

struct WebSocketHandlers {
    std::function<void(const WebSocketPtr&)> onOpen;
    std::function<void(const WebSocketPtr&, const std::string& message, bool binary)> onMessage;
    std::function<void(const WebSocketPtr&)> onClose;
};

// One step of a prepared event stream: wait delayMs, then send the event.
struct SseStep {
    int delayMs = 0;
    std::string data;       // sent as "data: <data>"
    std::string eventName;  // optional "event:" line
    bool held = false;      // the stream waits here until the test releases held answers
};
// Answers of "held" scripts and paused scripted streams, each sent on when the test releases
// them: a case that shows a state while a request runs holds the answer instead of racing a delay
// against the machine's speed. `resume` is kept until POST /__test/release or a reset.
void holdUntilReleased(std::function<void()> resume);
std::vector<std::function<void()>> takeHeldAnswers();
size_t heldAnswerCount();

// What a handler answers. Exactly one of: a body (json/text), a stream, a WebSocket.
class Response {
public:
    void json(int status, const Json& body);
    void success(const Json& data, int status = 200);  // {"status":"success","data":...}
    void error(int status, const std::string& message, const std::string& code = {});
    void text(int status, std::string body, std::string contentType = "text/plain; charset=utf-8");
    void header(const std::string& name, const std::string& value) { headers[name] = value; }
    void delay(int ms) { delayMs = ms; }  // answer a full response only after ms

    // Opens a chunked response; start(stream) runs once the header is on the wire.
    void stream(std::function<void(const std::shared_ptr<Stream>&)> start, std::string contentType = "text/event-stream",
                int status = 200);
    // Sends the steps as server-sent events with their pauses, then ends the stream.
    void sse(std::vector<SseStep> steps);
    // Accepts the WebSocket upgrade (426 when the request is no upgrade).
    void webSocket(WebSocketHandlers handlers);

    // Read by the network layer.
    enum class Kind { none, body, stream, webSocket };
    Kind kind = Kind::none;
    int status = 200;
    std::string body;
    Headers headers;
    int delayMs = 0;
    bool held = false;  // a test script's answer kept back until the test releases it
    std::function<void(const std::shared_ptr<Stream>&)> onStream;
    // A stream sent raw under this Content-Length instead of in chunks, and its connection closed
    // at its end; the length need not match what is written (tests use it to state a wrong one).
    std::optional<unsigned long long> streamLength;
    WebSocketHandlers wsHandlers;
};

using Handler = std::function<void(Request&, Response&)>;

// ----- the record store -----------------------------------------------------------------------

// Which records a call sees: an empty field is not constrained (and, on insert, not recorded).
struct Scope {
    std::string brand;
    std::string owner;
};

struct ListQuery {
    std::map<std::string, std::string> equals;              // field -> value (compared as text; true/false/numbers too)
    std::map<std::string, std::vector<std::string>> anyOf;  // field -> values, one of which it must hold
    std::string search;                                     // case-insensitive substring
    std::vector<std::string> searchFields;                  // empty: every top-level text field
    int page = 1;
    int limit = 20;  // 0: everything on one page
    std::string sortField = "createdAt";
    bool descending = true;
};

struct Page {
    std::vector<Json> items;
    int page = 1, limit = 20, total = 0, totalPages = 0;
    bool hasNext = false, hasPrevious = false;
    // {"items": [...], "pagination": {page, limit, total, totalPages, hasNext, hasPrevious}}
    Json toJson() const;
    // Page `page` (from 1) of `limit` items out of all of `items`; a limit of 0 or less puts
    // everything on page 1. The one rule for every list the service pages: an empty list has no
    // pages (totalPages 0), a page below 1 is page 1, and a page past the end is empty and keeps
    // the counts of the whole list. Indices are 64-bit: no page and limit wrap them.
    static Page slice(std::vector<Json> items, int page, int limit);
};

struct TokenInfo {
    std::string token, userId, brand, kind;
    long long expiresAt = 0;  // unix seconds
    // The sign-in the token belongs to: a sign-in's access and refresh tokens, and the pairs its
    // refreshes hand out, share it.
    std::string session;
};

class Store {
public:
    virtual ~Store() = default;
    // A number that changes with every write (and every reset) and never comes back, or none when
    // the store cannot tell: answers built from it are then never reused.
    virtual std::optional<unsigned long long> writeGeneration() const { return std::nullopt; }
    // Runs `writes` as one write: all of it lands or none of it (a large arrangement written in one
    // request costs one commit, not one a record).
    virtual void inOneWrite(const std::function<void()>& writes) { writes(); }
    virtual Page list(const std::string& collection, const Scope& scope, const ListQuery& query) = 0;
    virtual std::vector<Json> all(const std::string& collection, const Scope& scope) = 0;
    virtual std::optional<Json> get(const std::string& collection, const Scope& scope, const std::string& id) = 0;
    // First record whose top-level field equals value (as text).
    virtual std::optional<Json> findOne(const std::string& collection, const Scope& scope, const std::string& field,
                                        const std::string& value) = 0;
    // Assigns "id" (unless given), "createdAt" and "updatedAt"; returns the stored record.
    virtual Json insert(const std::string& collection, const Scope& scope, Json record) = 0;
    // JSON merge patch ("id" and "createdAt" stay); nullopt when there is no such record in scope.
    virtual std::optional<Json> patch(const std::string& collection, const Scope& scope, const std::string& id,
                                      const Json& changes) = 0;
    virtual bool remove(const std::string& collection, const Scope& scope, const std::string& id) = 0;
    virtual int removeWhere(const std::string& collection, const Scope& scope, const std::string& field,
                            const std::string& value) = 0;
    // The records whose top-level field is the text `value`, oldest first. A field declared with
    // indexField is found through an index: the cost follows the records found, not the collection.
    virtual std::vector<Json> allWhere(const std::string& collection, const Scope& scope, const std::string& field,
                                       const std::string& value);
    // The records in scope of which some top-level field of `fields` (plain names) may hold
    // `needle`, already lower case, as a part, oldest first. The store picks these candidates from
    // the stored text without reading the other records; the caller checks each one it keeps (a
    // key or another field may make a candidate that holds nothing). The base class gives all.
    virtual std::vector<Json> allContaining(const std::string& collection, const Scope& scope,
                                            const std::vector<std::string>& fields, const std::string& needle);
    // Declares that `collection` is looked up by the top-level text `field` (letters, digits and
    // "_" only). Route files declare what they look up at registration.
    virtual void indexField(const std::string& /*collection*/, const std::string& /*field*/) {}
    // The records of `ids` that exist in scope, in no particular order.
    virtual std::vector<Json> getMany(const std::string& collection, const Scope& scope, const std::vector<std::string>& ids);
    // Which of `ids` name records in scope, without reading the records.
    virtual std::set<std::string> existing(const std::string& collection, const Scope& scope,
                                           const std::vector<std::string>& ids);
    // A record with its array `field` cut to the items [first, last) that `window` picks from the
    // array's length (clamped to it); the length comes back in `total`. A store that keeps the
    // array apart reads only those items.
    using ItemWindow = std::function<std::pair<long long, long long>(long long total)>;
    virtual std::optional<Json> getSlice(const std::string& collection, const Scope& scope, const std::string& id,
                                         const std::string& field, const ItemWindow& window, long long& total);

protected:
    // The same cut in memory, for a record that holds the array inline.
    static std::optional<Json> sliceInline(Json record, const std::string& field, const ItemWindow& window, long long& total);

public:
    // Opaque random tokens kept in SQLite (the default authentication uses them).
    // `session` names the sign-in the token belongs to; empty starts a session of its own.
    virtual std::string issueToken(const std::string& userId, const std::string& brand, const std::string& kind = "access",
                                   int ttlSeconds = 3600, const std::string& session = {}) = 0;
    virtual std::optional<TokenInfo> lookupToken(const std::string& token) = 0;
    virtual void revokeToken(const std::string& token) = 0;
    // Every token of the user in the brand, access and refresh alike (an account deleted).
    virtual void revokeTokensOf(const std::string& brand, const std::string& userId) = 0;
    // Every token of the user in the brand but those of the session `keptToken` belongs to (the
    // other devices signed out, the one that asked still signed in).
    virtual void revokeOtherSessionsOf(const std::string& brand, const std::string& userId, const std::string& keptToken) = 0;

    // Users ("users" collection): the seed's clear-text password is stored only as a salted hash.
    virtual std::optional<Json> verifyPassword(const std::string& brand, const std::string& email,
                                               const std::string& password) = 0;
    virtual void setPassword(const std::string& brand, const std::string& userId, const std::string& password) = 0;

    // Drops every record and token and loads the seed again.
    virtual void reseed() = 0;
    // The JSON types each top-level field has in the collection's seed records (null left out).
    virtual std::map<std::string, std::set<std::string>> seedTypes(const std::string& collection) = 0;
};

Store& store();
bool testMode();
// The service's data folder (state and stored uploads).
const std::string& dataDirectory();
// A record as it may leave the service: password hashes and salts removed.
Json publicRecord(Json record);
// ----- the clock (clock.cpp) --------------------------------------------------------------------
// The service's wall clock: the real one, moved by --now or APP_CLOCK_NOW so that client and
// service agree on the day a test runs on. Timeouts and waits use the steady clock, never this.
long long nowMillis();
long long nowSeconds();
std::string nowIso();  // "2026-12-15T03:43:51.123Z"
// An instant in milliseconds as UTC text: "2026-12-15T03:43:51.123Z".
std::string isoFromMillis(long long epochMs);
// Moves the clock so that it reads `epochMs` now and runs on from there.
void setClockNow(long long epochMs);
// APP_CLOCK_NOW, when set; false when it is set but no date and time.
bool setClockFromEnvironment();
// "2026-12-10", "2026-12-10T12:00:00" (local), with "Z" or an offset ("+13:00", "-0500"), with or
// without seconds and a fraction; a bare day is its local noon.
std::optional<long long> parseInstantMs(const std::string& text);
// -1, 0 or 1 as `a` is before, at or after `b`: by the instants they name when both are times;
// an empty text comes before every time and any other text after them all, by its characters. The seed writes its moments in the local offset and the service stamps its
// own in UTC, so the text of a later moment may sort first ("T05:30:00.000Z" before
// "T10:00:00.000+05:30", four hours earlier); newest-first lists order by this.
int compareTimeTexts(const std::string& a, const std::string& b);
// The seed is written as on one fixed day; at seeding its dates move by this many days, from that
// day to the service's local today.
int seedDayShift();
// A seed date ("YYYY-MM-DD", optionally with a time and zone) moved by seedDayShift(); any other
// text as it is. A zoned moment keeps its time of day on the service's local clock (the seed is
// written as a user at UTC saw it), so a past of the seed stays past and its today stays today in
// every zone; a bare day or a local time moves by whole days.
std::string seedDate(const std::string& text);
// A seed date the app reads as a calendar day as written (a due day's UTC noon): moved by whole
// days, its text kept.
std::string seedCalendarDay(const std::string& text);
// The seed folder of the checkout the service was built from (server/seed), the default of
// --seed-dir and where the route files read their seed media.
const char* builtInSeedDir();
// Every seed date inside a value moved by seedDayShift(): calendar-day fields (dueDate, date, ...)
// as seedCalendarDay(), the rest as seedDate().
void shiftSeedDates(Json& value);
// "YYYY-MM-DD" of the service's local day `offsetDays` from today, and today's weekday (0 Sunday).
std::string localDayFromToday(int offsetDays);
int localWeekday();
// Whether a text is exactly "YYYY-MM-DD" naming a day the calendar has (no 30 February).
bool isCalendarDay(const std::string& text);
// Random ids and tokens, their bytes from the operating system's generator (secure_random.cpp).
std::string newId();                      // random UUID v4
std::string randomToken(int bytes = 32);  // hex
// Lower-case hex of `n` bytes (tokens, digests).
std::string hexOf(const unsigned char* data, size_t n);
// Percent-encodes every byte but the unreserved ones (letters, digits, "-", ".", "_", "~").
std::string percentEncode(const std::string& s);
// ----- signed download links (signed_links.cpp) ------------------------------------------------
// "http://<the request's Host>" (127.0.0.1 without one): the address the caller reached.
std::string requestBaseUrl(const Request& req);
// "exp=…&uid=…&sig=…": a link of `kind` ("document", "audit", "dossier") to `id` that works without
// the bearer until `expiresAt` (seconds), for `userId` alone.
std::string signedLinkQuery(const std::string& kind, const std::string& id, long long expiresAt, const std::string& userId);
// Whether the request carries a valid, unexpired signature for `id`; else answers 401 (unsigned),
// 403 (a wrong signature) or 410 (expired) and gives false.
bool checkSignedLink(const Request& req, Response& res, const std::string& kind, const std::string& id);
// "<id>" of a file named "<id>.pdf"; none for any other name.
std::optional<std::string> pdfFileId(const std::string& file);
// A one-page PDF standing in for a generated report.
const std::string& placeholderPdf();

// ----- small helpers for handlers ---------------------------------------------------------------

// The text at `key` of an object; "" when `j` is no object or the field is absent or no text.
std::string text(const Json& j, const char* key);
// Records newest first by their "createdAt", by compareTimeTexts; records of one moment keep their order.
void newestFirst(std::vector<Json>& records);
// ASCII lower case (addresses, header values, search words).
std::string lower(std::string s);
// UTF-8 characters in a text (the limits below count these, not bytes).
size_t characterCount(const std::string& text);
// The longest e-mail address a mail path carries, and the longest LinkedIn profile name (the
// part after "linkedin.com/in/"), in characters.
constexpr size_t kMaxEmailChars = 254;
constexpr size_t kMaxLinkedInNameChars = 100;
// An address mail can be sent to: a name, one "@", a domain with a dot inside it, no blanks or
// control characters, at most kMaxEmailChars characters.
bool isEmailAddress(const std::string& s);
// An "http://" or "https://" address with a host name (letters, digits, "-" and "." with a dot
// inside, or "localhost"), then an optional ":port" and a path, query or fragment without blanks.
bool isWebAddress(const std::string& s);
// The records an authenticated caller reads and writes: its brand and the account it acts as (the
// leader while acting for one). Only for routes that authenticate: without a principal it throws
// (answered 500) instead of handing out a scope that would constrain nothing.
Scope callerScope(const Request& req);
// The body as a JSON object: {} when there is none or it is null. Anything else answers 400 and
// gives false.
bool bodyObject(const Request& req, Response& res, Json& body);
// Whether the caller may read what the route `pattern` ("/contacts/:id") answers: always its own
// records; while acting for a leader, when the delegation check lets it GET that route. A handler
// that embeds records of another domain shows them only when this holds for that domain's route.
bool mayRead(const Request& req, const std::string& pattern);

// ----- abuse limits ---------------------------------------------------------------------------

// Text in request bodies, in characters (not bytes), by the field that holds it: names, titles,
// labels, contact points, passwords and tags; a whole document to convert ("markdown"); any other
// text (descriptions, notes, message bodies). Every route's JSON body is held to these before its
// handler runs (400 naming the field); the service's own test hooks are not.
constexpr size_t kMaxNameChars = 2000;
constexpr size_t kMaxTextChars = 100000;
constexpr size_t kMaxDocumentChars = 2000000;
// Every list in a body holds at most kMaxListItems items (400 naming the field), and a body that
// becomes a record at most kMaxRecordBytes bytes (400 naming the field that holds most of it): a
// page of twenty records stays inside what the client reads of one answer (8 MiB).
constexpr size_t kMaxListItems = 500;
constexpr size_t kMaxRecordBytes = 384 * 1024;

// Attempt counters for brute-force and rate limits, kept in memory per key (for example
// "login:ana@example.com") over a sliding window. The test reset clears them.
namespace attempts {
// The key of the failed sign-ins of one e-mail address, whichever brand they name and whether by
// the app's form or the browser's page: a guess under the other brand checks the same password.
std::string signInKey(const std::string& email);
int recent(const std::string& key, int windowSeconds);  // attempts under key in the window
void record(const std::string& key);
// Records one attempt; true when the key already had `limit` attempts in the window.
bool over(const std::string& key, int limit, int windowSeconds);
void forget(const std::string& key);
void clear();
}  // namespace attempts
// 429 with Retry-After, as a real backend answers a caller over its limit.
void tooManyAttempts(Response& res, int retryAfterSeconds);

// ----- authentication -------------------------------------------------------------------------

// Filled by the hook to explain a refusal; answered as {"status":"error","error":code,"message":...}.
struct AuthFailure {
    int status = 401;
    std::string code = "unauthorized";
    std::string message = "Invalid or expired token";
};
// Decides who sent the request. nullopt refuses it with the failure.
using Authenticator = std::function<std::optional<Principal>(const Request&, AuthFailure&)>;
void setAuthenticator(Authenticator authenticator);
// The default: a bearer token issued by store().issueToken, not expired, of the request's brand.
std::optional<Principal> defaultAuthenticate(const Request& request, AuthFailure& failure);
// May `principal` act for the leader `leaderId` ("X-Quorvel-Effected-Id")? Default: only for itself.
using DelegationCheck = std::function<bool(const Principal& principal, const std::string& leaderId)>;
void setDelegationCheck(DelegationCheck check);
bool isKnownBrand(const std::string& brand);  // "mendara" or "quorvel"

// ----- route table ----------------------------------------------------------------------------

enum class ScopeKind { none, brand, owner };  // owner: brand and the principal's scopeUserId()

struct RouteOptions {
    bool requireAuth = false;   // valid bearer token (through the authenticator)
    bool requireBrand = false;  // "X-Brand" must be a known brand
    bool testOnly = false;      // answers only with --test-mode
    // The answer is a function of the store, the caller and the request's target alone (no clock,
    // no state of its own): a GET asked again before any write is answered as built the first time.
    bool sameUntilWritten = false;
};

// The generic collection engine's settings for one resource.
struct CollectionSpec {
    std::string collection;
    std::vector<std::string> required;      // create: 400 when absent, null or ""
    std::vector<std::string> filters;       // query keys compared for equality with record fields
    std::vector<std::string> anyOfFilters;  // query keys of comma-joined values: the field holds one of them
    std::string searchParam = "search";
    std::vector<std::string> searchFields;  // empty: every top-level text field
    ScopeKind scope = ScopeKind::owner;
    std::string sortField = "createdAt";
    bool descending = true;
    Json defaults = Json::object();  // merged under the body on create
    std::string ownerField;          // when set, create stamps the scope user id into this field
    // Top-level field -> JSON type ("string", "number", "boolean", "array", "object"). Create and
    // patch answer 400 when a body gives a field another type (null is always allowed: it clears
    // the field). Fields of the collection's seed records add their types to these.
    std::map<std::string, std::string> types;
    // When set, shapes each record a list answers with (a list shows less than a get).
    std::function<void(Json&)> listed;
};

// Who may call a route (server/access.cpp holds one rule for every route the service registers):
// anyone without signing in; the signed-in account itself (a delegation header must still name a
// team the caller belongs to, but the call reads and writes the caller's own records); any active member of the team of the account
// acted for; or a member holding the named right (read for GET, write for the other methods).
enum class Access { open, own, member, right };
struct AccessRule {
    Access kind = Access::right;
    std::vector<std::string> read, write;  // any one of them is enough
    // A write whose body holds this field needs these rights instead (handing a task to someone).
    std::string raisingField;
    std::vector<std::string> raisingRight;
    std::string row;  // the table's row that gave the rule, for messages
    // A list every member's page shows: a member without the read right is answered as for an
    // account with no records (the page shows its empty state), not refused.
    bool noneWithoutRight = false;
    // The rights a delegated call of `method` with `body` needs (any one); none for the other kinds.
    std::vector<std::string> rightsFor(const std::string& method, const Json& body) const;
};

class CollectionRoutes;

class Routes {
public:
    struct RouteRef {
        Routes* routes;
        size_t index;
        RouteRef& auth(bool brandToo = true);  // require a valid token (and a known X-Brand)
        RouteRef& brand();                     // require a known X-Brand only
        RouteRef& testOnly();
        RouteRef& sameUntilWritten();
    };
    // pattern: "/goals/:id/milestones"; method: GET, POST, PUT, PATCH, DELETE. A second route of
    // one method and pattern on a port (":params" alike whatever their names; Role::any shares
    // every port) is refused with std::logic_error naming both domains, so the service does not
    // start with one of them silently shadowed.
    RouteRef add(Role role, const std::string& method, const std::string& pattern, Handler handler);
    // list GET base, create POST base, get GET base/:id, patch PATCH (and PUT) base/:id,
    // delete DELETE base/:id; authenticated with brand by default. Other ":params" in `base`
    // filter the list and are stamped on created records.
    CollectionRoutes collection(Role role, const std::string& base, const std::string& collection);

    struct Route {
        Role role;
        std::string method;
        std::vector<std::string> segments;
        Handler handler;
        RouteOptions options;
        std::string domain;  // the registration that added it
        AccessRule access;   // from the access table, when the table is built
    };
    std::vector<Route> routes;
    std::string domain;  // the registration running now, recorded on the routes it adds
};

class CollectionRoutes {
public:
    CollectionRoutes(Routes* routes, std::vector<size_t> indices, std::shared_ptr<CollectionSpec> spec)
        : _routes(routes), _indices(std::move(indices)), _spec(std::move(spec))
    {}
    CollectionRoutes& required(std::vector<std::string> fields)
    {
        _spec->required = std::move(fields);
        return *this;
    }
    CollectionRoutes& filters(std::vector<std::string> keys)
    {
        _spec->filters = std::move(keys);
        return *this;
    }
    // ?source=A,B keeps the records whose field is A or B.
    CollectionRoutes& anyOf(std::vector<std::string> keys)
    {
        _spec->anyOfFilters = std::move(keys);
        return *this;
    }
    CollectionRoutes& search(std::vector<std::string> fields, std::string param = "search")
    {
        _spec->searchFields = std::move(fields);
        _spec->searchParam = std::move(param);
        return *this;
    }
    CollectionRoutes& scope(ScopeKind kind)
    {
        _spec->scope = kind;
        return *this;
    }
    CollectionRoutes& sort(std::string field, bool descending = true)
    {
        _spec->sortField = std::move(field);
        _spec->descending = descending;
        return *this;
    }
    CollectionRoutes& defaults(Json values)
    {
        _spec->defaults = std::move(values);
        return *this;
    }
    CollectionRoutes& ownerField(std::string field)
    {
        _spec->ownerField = std::move(field);
        return *this;
    }
    CollectionRoutes& types(std::map<std::string, std::string> fieldTypes)
    {
        _spec->types = std::move(fieldTypes);
        return *this;
    }
    CollectionRoutes& listed(std::function<void(Json&)> shape)
    {
        _spec->listed = std::move(shape);
        return *this;
    }
    CollectionRoutes& noAuth();  // open routes (a public catalogue)
    // Answers one of the collection's own routes (method and pattern as the collection made
    // them, "/conversations/:id") with a special handler instead of the engine's; its options
    // stay. Throws std::logic_error for a route the collection does not have.
    CollectionRoutes& handle(const std::string& method, const std::string& pattern, Handler handler);
    const CollectionSpec& spec() const { return *_spec; }

private:
    Routes* _routes;
    std::vector<size_t> _indices;
    std::shared_ptr<CollectionSpec> _spec;
};

// The engine's handlers, for special handlers that want the standard behaviour for part of a job.
namespace engine {
void list(const CollectionSpec& spec, Request& req, Response& res);
void get(const CollectionSpec& spec, Request& req, Response& res);
void create(const CollectionSpec& spec, Request& req, Response& res);
void patch(const CollectionSpec& spec, Request& req, Response& res);
void remove(const CollectionSpec& spec, Request& req, Response& res);
Scope scopeFor(const CollectionSpec& spec, const Request& req);
// Names of `fields` that are absent, null or "" in body.
std::vector<std::string> missingFields(const Json& body, const std::vector<std::string>& fields);
// 400 "Missing required fields: a, b" when something is missing; true when the body is complete.
bool checkRequired(const Json& body, const std::vector<std::string>& fields, Response& res);
// 400 "Field x must be a string" when a top-level field of body has a type the collection's
// records never hold there (declared types and the seed's); true when every field fits.
bool checkTypes(const CollectionSpec& spec, const Json& body, Response& res);
// The same for a special handler's own fields: field -> JSON type ("string", "number", "boolean",
// "array", "object"); null and absent fields pass.
bool checkFieldTypes(const Json& body, const std::map<std::string, std::string>& types, Response& res);
// 400 "Field x is longer than N characters" for the first text of body over its limit (see
// kMaxNameChars); nested fields are named by their path ("metadata.addresses[0].street").
bool checkTextLimits(const Json& body, Response& res);
// 400 "Field content makes the record larger than 393216 bytes" for a body over kMaxRecordBytes.
bool checkRecordSize(const Json& body, size_t bodyBytes, Response& res);
ListQuery listQuery(const Request& req, int defaultLimit = 20);
// A whole-number query parameter clamped into [min, max]; absent or not a number gives fallback.
// Every number a handler takes from the query goes through here before arithmetic.
int intQuery(const Request& req, const std::string& key, int fallback, int min, int max);
}  // namespace engine

// ----- registration ---------------------------------------------------------------------------

using RouteRegistration = void (*)(Routes&);
struct RouteRegistrar {
    RouteRegistrar(const char* domain, RouteRegistration registration);
};
std::vector<std::pair<const char*, RouteRegistration>>& routeRegistrations();

// Seed records too many or too regular for a seed file, made by code after the seed files load
// (every reseed).
using SeedGenerator = void (*)(Store&);
struct SeedRegistrar {
    explicit SeedRegistrar(SeedGenerator generator);
};
std::vector<SeedGenerator>& seedGenerators();
// What a domain keeps in memory that a reseed also puts back (its scripted faults and delays): run
// at every reseed, also when the seeded records are copied back rather than made again.
using ResetHook = void (*)();
struct ResetRegistrar {
    explicit ResetRegistrar(ResetHook hook);
};
std::vector<ResetHook>& resetHooks();

}  // namespace ls

// In server/routes/<domain>.cpp:   LS_ROUTES(goals) { routes.collection(ls::Role::api, "/goals", "goals"); }
#define LS_ROUTES(domain)                                                            \
    static void ls_register_##domain(ls::Routes& routes);                            \
    static ls::RouteRegistrar ls_registrar_##domain(#domain, &ls_register_##domain); \
    static void ls_register_##domain([[maybe_unused]] ls::Routes& routes)
