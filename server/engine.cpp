// The route table, the response helpers, authentication and the generic collection engine.
#include "internal.h"

#include "models/json_nesting.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace ls {

// ----- basics ---------------------------------------------------------------------------------

const char* roleName(Role role)
{
    switch (role) {
    case Role::api: return "api";
    case Role::auth: return "auth";
    case Role::sm: return "sm";
    case Role::ai: return "ai";
    case Role::any: return "any";
    }
    // Reached when the value is none of the enumerators, as after a cast. The switch has no
    // default, so a compiler can still warn about a role added to the enum and not named here.
    return "any";
}

// Compares with roleName's own texts, so the two directions cannot drift apart, but a role added
// to the enum must join this list too or its name is not found. The match is exact: "API" gives
// nullopt.
std::optional<Role> roleFromName(const std::string& name)
{
    for (Role r : {Role::api, Role::auth, Role::sm, Role::ai, Role::any})
        if (name == roleName(r)) return r;
    return std::nullopt;
}

// Orders by lowered bytes, so "X-Brand" and "x-brand" are equivalent keys. The casts to unsigned
// char are needed because std::tolower is undefined for a negative char.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// An absent header and an empty one both come back as "", so callers cannot tell them apart and
// treat both as not sent.
std::string Request::header(const std::string& name) const
{
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

// The fallback stands in for a missing key alone: "?page=" yields "" and leaves the caller to deal
// with the empty text.
std::string Request::queryValue(const std::string& name, const std::string& fallback) const
{
    auto it = query.find(name);
    return it == query.end() ? fallback : it->second;
}

std::string Request::param(const std::string& name) const
{
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// Takes the scheme in any letter case and trims spaces around the token. Anything else, including
// "Bearer" followed by spaces alone, gives "", which defaultAuthenticate reports as a missing
// token.
std::string Request::bearerToken() const
{
    std::string value = header("Authorization");
    std::string scheme = value.substr(0, 7);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (value.size() > 7 && scheme == "bearer ") {
        std::string token = value.substr(7);
        while (!token.empty() && token.front() == ' ') token.erase(token.begin());
        while (!token.empty() && token.back() == ' ') token.pop_back();
        return token;
    }
    return {};
}

namespace {
// Builds the value as the parser reads it, in time linear in the text: an object's members are
// appended as they come (a duplicate key, rare, replaces the earlier value in place, as the stock
// parser does) instead of being looked up one by one in the insertion-ordered object, which costs
// the number of members already there for every member and made a 100,000-key body a matter of
// seconds on the service's one thread. An object with more than `maxKeys` members stops the parse.
class LinearBuilder {
public:
    using Members = std::vector<std::pair<const std::string, Json>>;
    // The limit counts the distinct keys of one object, not those of the whole text; each nested
    // object starts its own count.
    explicit LinearBuilder(size_t maxKeys) : _maxKeys(maxKeys) {}

    // The methods from here to parse_error are the callbacks of the library's SAX interface.
    // Returning true lets the parse go on and false stops it; plain values cannot stop it, since
    // put returns true every time.
    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return put(Json(v)); }
    // The parser hands over its own buffer by reference, so the text can be moved out instead of
    // copied.
    bool string(std::string& v) { return put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json(Json::value_t::object)); }
    // Holds the key back until its value arrives, because the member is appended by place when
    // both are known.
    bool key(std::string& k)
    {
        auto& keys = _keys.back();
        // The key is copied into the set here and moved into _key below, so the order of the two
        // matters. With {"a":1,"b":2,"a":3} the second "a" fails to insert, sets _duplicate, and 3
        // replaces 1: the result is {"a":3,"b":2}.
        if (!keys.insert(k).second) {
            _duplicate = true;
        } else if (keys.size() > _maxKeys) {
            // Checked after the insert: with a limit of 2, the third distinct key stops the parse,
            // while a repeated key leaves the size as it was. This message is what parseJson
            // passes on, since stopping here raises no parse error.
            error = "a JSON object holds more than " + std::to_string(_maxKeys) + " keys";
            return false;
        }
        _key = std::move(k);
        return true;
    }
    // An object leaves both stacks. end_array pops _stack alone, because open adds a key set for
    // objects only; the two must stay matched or key() would look in the wrong object's set.
    bool end_object()
    {
        _keys.pop_back();
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return open(Json(Json::value_t::array)); }
    bool end_array()
    {
        _stack.pop_back();
        return true;
    }
    // Returning false ends the parse without an exception, so the position and cause in the
    // library's message reach the caller as plain text.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        error = e.what();
        return false;
    }

    // Holds a complete value only if the parse succeeded; after a stop it is whatever had been
    // built so far.
    Json root;
    std::string error;

private:
    // Appends the value where the parse is and gives its place.
    Json* place(Json&& value)
    {
        // With no container open this is the outermost value, be it a container or a bare number
        // or string.
        if (_stack.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& top = *_stack.back();
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // Seen as the vector beneath the ordered object, so emplace_back appends at once without
        // the search for an equal key. That is correct only because key() has already looked for a
        // duplicate.
        Members& members = top.get_ref<Json::object_t&>();
        // The flag is cleared before anything else is placed, since the value may itself be an
        // object whose own members must be appended normally. The linear search is paid for
        // repeated keys alone.
        if (_duplicate) {
            _duplicate = false;
            for (auto& member : members)
                if (member.first == _key) {
                    member.second = std::move(value);
                    return &member.second;
                }
        }
        members.emplace_back(std::move(_key), std::move(value));
        return &members.back().second;
    }
    bool put(Json&& value)
    {
        place(std::move(value));
        return true;
    }
    // Puts the empty container in its parent first and fills it there. The pointer kept in _stack
    // stays valid because new values go into the innermost open container, so a parent's vector
    // does not grow, and move its items, until the child is closed.
    bool open(Json&& container)
    {
        // Read before the move, which leaves the moved-from value null and would make it look like
        // no object.
        const bool object = container.is_object();
        _stack.push_back(place(std::move(container)));
        if (object) _keys.emplace_back();
        return true;
    }

    size_t _maxKeys;
    // The open containers, outermost first; the pointers lead into the tree under root and own
    // nothing.
    std::vector<Json*> _stack;
    // One set of seen keys for each open object, the innermost last; arrays have no entry.
    std::vector<std::unordered_set<std::string>> _keys;
    std::string _key;
    // Set by key() when the coming value belongs to a key already present, and used up by the next
    // call of place.
    bool _duplicate = false;
};
}  // namespace

// Gives a discarded value on failure, so callers test is_discarded() and not for null, which is a
// valid JSON text. The reason goes to `error`, which may be a null pointer.
Json parseJson(std::string_view text, int maxNesting, std::string* error, size_t maxKeys)
{
    // Depth is checked on the raw text, before any value is built, so a text nested too deeply
    // costs no tree and no deep recursion when one is destroyed.
    if (!JsonNesting::within(text, maxNesting)) {
        if (error) *error = "JSON nested deeper than " + std::to_string(maxNesting) + " levels";
        return Json(Json::value_t::discarded);
    }
    // The parser takes a NUL byte for the end of the text and would accept what comes before it.
    if (text.find('\0') != std::string_view::npos) {
        if (error) *error = "NUL byte in JSON text";
        return Json(Json::value_t::discarded);
    }
    LinearBuilder builder(maxKeys);
    bool parsed = false;
    try {
        // False comes from a callback that stopped the parse, and then builder.error already says
        // why. Exceptions of the library are turned into the same outcome below.
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        builder.error = e.what();
    }
    if (!parsed) {
        if (error) *error = builder.error;
        return Json(Json::value_t::discarded);
    }
    // A member of a local is not moved by a plain return, so without std::move the whole tree
    // would be copied.
    return std::move(builder.root);
}

// A key that is missing or holds another type reads as "", as does a value that is no object, so
// callers can read loosely shaped records without checks or exceptions.
std::string text(const Json& j, const char* key)
{
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Reverses the order of compareTimeTexts: texts that are no time come first, then times from
// latest to earliest, then records without a createdAt. The sort is stable, so records with equal
// times keep the order they came in.
void newestFirst(std::vector<Json>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const Json& a, const Json& b) {
        return compareTimeTexts(text(a, "createdAt"), text(b, "createdAt")) > 0;
    });
}

std::string lower(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 are the ones that start a
// character: "é" is the two bytes C3 A9 and counts once. Malformed text is counted by the same
// rule, not refused.
size_t characterCount(const std::string& text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {
bool hasBlankOrControl(const std::string& s)
{
    // Bytes from 0x80 up pass, so UTF-8 letters are allowed. Without the cast a signed char would
    // make them negative, and they would all count as control characters.
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// A dotted host name: labels of letters, digits and "-" (not at a label's ends), none empty.
bool isHostName(const std::string& host)
{
    if (host.empty() || host.size() > 253) return false;
    // The one name accepted without a dot; any other single label is refused on the next line.
    if (lower(host) == "localhost") return true;
    if (host.find('.') == std::string::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing dot is seen as an empty last label: in "a.com." the start
    // reaches 6, equal to the size, and the empty label is refused. For "a.com" the start ends at
    // 6, past the size of 5, and the loop stops.
    while (start <= host.size()) {
        const size_t end = std::min(host.find('.', start), host.size());
        const std::string label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

bool isEmailAddress(const std::string& s)
{
    if (s.empty() || characterCount(s) > kMaxEmailChars || hasBlankOrControl(s)) return false;
    const size_t at = s.rfind('@');
    // The last "@" and the first must be the same one, which rules out a second.
    if (at == std::string::npos || at == 0 || s.find('@') != at) return false;
    const std::string domain = s.substr(at + 1);
    const size_t dot = domain.find('.');
    // The tests run left to right: a dot having been found proves the domain is not empty, which
    // domain.back() needs.
    return dot != std::string::npos && dot != 0 && domain.back() != '.' && domain.find("..") == std::string::npos;
}

// Judges the scheme, the host and the port. What follows the first "/", "?" or "#" is held only to
// having no blanks or control characters.
bool isWebAddress(const std::string& s)
{
    if (hasBlankOrControl(s)) return false;
    // The lowered copy serves to recognise the scheme in any case. Lowering works byte by byte and
    // keeps the length, so `start` fits the original text as well.
    const std::string l = lower(s);
    size_t start = 0;
    if (l.rfind("https://", 0) == 0)
        start = 8;
    else if (l.rfind("http://", 0) == 0)
        start = 7;
    else
        return false;
    const size_t end = std::min(s.find_first_of("/?#", start), s.size());
    std::string authority = s.substr(start, end - start);
    if (authority.find('@') != std::string::npos) return false;  // no user names in a site's address
    // Splits at the first colon and wants one to five digits after it, so a bracketed IPv6 address
    // is refused here too: what follows its first colon is not all digits.
    if (const size_t colon = authority.find(':'); colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        authority.resize(colon);
    }
    return isHostName(authority);
}

// The route must have required authentication. Without a principal there is no owner to narrow the
// records to, so it throws instead of giving a wide scope; thrown in a handler, that becomes a 500
// in runHandler.
Scope callerScope(const Request& req)
{
    if (!req.principal) throw std::logic_error("callerScope on a request nobody authenticated: " + req.method + " " + req.path);
    return Scope{req.principal->brand, req.principal->scopeUserId()};
}

// On false the 400 is already in `res` and the handler must return at once. An empty body and a
// JSON null both count as an object without fields, so handlers with optional fields need no case
// of their own for them.
bool bodyObject(const Request& req, Response& res, Json& body)
{
    body = Json::object();
    if (req.body.empty()) return true;
    if (!req.hasJson) {
        res.error(400, "The body must be JSON", "validation_error");
        return false;
    }
    if (req.json.is_null()) return true;
    if (!req.json.is_object()) {
        res.error(400, "The body must be a JSON object", "validation_error");
        return false;
    }
    body = req.json;
    return true;
}

// The replace handler puts U+FFFD where a string holds invalid UTF-8. The default handler would
// throw, and one bad byte in a record would make every answer that holds it fail.
std::string dumpSafe(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Decodes in one pass and does not look at its output again, so "%2541" becomes "%41" and not "A".
// A broken escape such as "%zz", or a "%" at the end, stays as written.
std::string percentDecode(const std::string& text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must lie inside the text: in "%41", i + 2 is 2 and the size is 3.
        if (c == '%' && i + 2 < text.size()) {
            int hi = hex(text[i + 1]);
            int lo = hex(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                // Skips the two digits; the loop's own step passes the "%".
                i += 2;
                continue;
            }
        }
        // A "+" turns into a space only when written as such. "%2B" was handled above, so an
        // encoded plus stays a plus in form fields.
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

// Both kinds of quote are escaped as well, so the result can stand inside an attribute value and
// not just between tags.
std::string htmlEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays part of its value: "a=1&b&c=x%26y" gives
// a = "1", b = "" and c = "x&y". When a name comes twice the later value wins.
std::map<std::string, std::string> formFields(const std::string& body)
{
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start <= body.size()) {
        const size_t amp = body.find('&', start);
        const std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            out[percentDecode(pair.substr(0, eq), true)] = eq == std::string::npos ? std::string()
                                                                                   : percentDecode(pair.substr(eq + 1), true);
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

// A server-sent event is a run of field lines ended by a blank line. A line break in the data
// therefore needs a "data: " line for each part, which the client joins again; left as it is, the
// text after the break would be read as another field.
void Stream::event(const std::string& data, const std::string& eventName)
{
    std::string chunk;
    if (!eventName.empty()) chunk += "event: " + eventName + "\n";
    size_t start = 0;
    while (true) {
        size_t nl = data.find('\n', start);
        chunk += "data: " + data.substr(start, nl == std::string::npos ? std::string::npos : nl - start) + "\n";
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    chunk += "\n";
    // The event goes out as one chunk, so nothing else written to the stream can land in the
    // middle of it.
    write(std::move(chunk));
}

// ----- responses ------------------------------------------------------------------------------

void Response::json(int code, const Json& value)
{
    // Overwrites the kind, status and body, so the last call on a response decides the answer,
    // while headers set earlier remain, apart from Content-Type.
    kind = Kind::body;
    status = code;
    body = dumpSafe(value);
    headers["Content-Type"] = "application/json; charset=utf-8";
}

void Response::success(const Json& data, int code) { json(code, Json{{"status", "success"}, {"data", data}}); }

// An empty errorCode leaves the "error" field out altogether, so clients must not count on its
// being there.
void Response::error(int code, const std::string& message, const std::string& errorCode)
{
    Json value{{"status", "error"}};
    if (!errorCode.empty()) value["error"] = errorCode;
    value["message"] = message;
    json(code, value);
}

void Response::text(int code, std::string value, std::string contentType)
{
    kind = Kind::body;
    status = code;
    body = std::move(value);
    headers["Content-Type"] = std::move(contentType);
}

// Stores `start` without calling it; nothing is sent until the stream is opened and handed to it.
void Response::stream(std::function<void(const std::shared_ptr<Stream>&)> start, std::string contentType, int code)
{
    kind = Kind::stream;
    status = code;
    onStream = std::move(start);
    headers["Content-Type"] = std::move(contentType);
    headers["Cache-Control"] = "no-cache";
}

namespace {
// Sends prepared events one after another; each pending pause holds the runner.
struct SseRunner : std::enable_shared_from_this<SseRunner> {
    // Not changed once the runner has started, so the reference that `send` takes into it stays
    // valid.
    std::vector<SseStep> steps;
    std::shared_ptr<Stream> out;
    // The index of the step to send next. It moves on in `send`, not when a pause begins.
    size_t next = 0;

    // Each call arranges one event, and its sending calls step again for the next, until the list
    // is used up or the client has gone.
    void step()
    {
        if (!out->isOpen()) return;
        if (next >= steps.size()) {
            out->end();
            return;
        }
        // The closures own the runner, which nobody else holds while a pause or a hold is pending.
        // This needs the runner to be owned by a shared_ptr already, as sse() makes it.
        auto self = shared_from_this();
        auto send = [self] {
            // Checked a second time because the stream may have closed during the pause.
            if (!self->out->isOpen()) return;
            const SseStep& s = self->steps[self->next++];
            self->out->event(s.data, s.eventName);
            self->step();
        };
        const int delayMs = steps[next].delayMs;
        // A step that is both held and delayed waits for its release first and then for its delay,
        // since the timer is started in here.
        auto go = [self, send, delayMs] {
            if (delayMs > 0)
                self->out->after(delayMs, send);
            else
                send();
        };
        if (steps[next].held)
            holdUntilReleased(go);
        else
            go();
    }
};
}  // namespace

namespace {
// Built on first use and shared by the three functions below. It has no lock, so they must all be
// called from the service's one thread.
std::vector<std::function<void()>>& heldAnswers()
{
    static std::vector<std::function<void()>> held;
    return held;
}
}  // namespace

void holdUntilReleased(std::function<void()> resume) { heldAnswers().push_back(std::move(resume)); }
// Empties the list before the caller runs what it took. A resumed stream whose next step is held
// again then adds to a fresh list and not to the one being walked.
std::vector<std::function<void()>> takeHeldAnswers() { return std::exchange(heldAnswers(), {}); }
size_t heldAnswerCount() { return heldAnswers().size(); }

// The steps sit behind a shared pointer so that the stored callback is cheap to copy. Each opening
// of the stream makes a runner with a copy of the steps and a position of its own.
void Response::sse(std::vector<SseStep> steps)
{
    auto shared = std::make_shared<std::vector<SseStep>>(std::move(steps));
    stream([shared](const std::shared_ptr<Stream>& out) {
        auto runner = std::make_shared<SseRunner>();
        runner->steps = *shared;
        runner->out = out;
        runner->step();
    });
}

void Response::webSocket(WebSocketHandlers handlers)
{
    kind = Kind::webSocket;
    // 101 is the HTTP status for switching protocols, with which a WebSocket handshake is
    // accepted.
    status = 101;
    wsHandlers = std::move(handlers);
}

// ----- route table ----------------------------------------------------------------------------

std::vector<std::string> splitPath(const std::string& path)
{
    // Empty segments are dropped, so "/a//b/" and "/a/b" give the same two parts and "/" gives
    // none. Nothing is decoded here: a "%2F" does not split.
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) out.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

namespace {
std::string upperCase(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Two patterns match the same paths when their literal segments agree and their parameters sit
// in the same places, whatever the parameters are called.
bool samePattern(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // "/goals/:id" and "/goals/:goalId" are the same pattern; "/goals/stats" and "/goals/:id" are
    // not, although both match the path "/goals/stats". matchRoute settles that case by score.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool paramA = !a[i].empty() && a[i][0] == ':', paramB = !b[i].empty() && b[i][0] == ':';
        if (paramA != paramB || (!paramA && a[i] != b[i])) return false;
    }
    return true;
}

std::string joinPath(const std::vector<std::string>& segments)
{
    std::string out;
    for (const auto& s : segments) out += "/" + s;
    return out.empty() ? "/" : out;
}
}  // namespace

// Resolves "." and ".." before routing: "/a/./b/%2e%2e/c" becomes "/a/c". A ".." with nothing left
// to remove is ignored, so the path cannot climb above the root.
std::string normalisePath(const std::string& rawPath)
{
    std::vector<std::string> kept;
    for (auto& segment : splitPath(rawPath)) {
        // Decoded for the comparison alone. The segment is kept as it was sent, because a decoded
        // "%2F" would turn into a separator and change the number of segments.
        const std::string decoded = percentDecode(segment, false);
        if (decoded == ".") continue;
        if (decoded == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(std::move(segment));
    }
    return joinPath(kept);
}

std::string routePattern(const Routes::Route& route) { return joinPath(route.segments); }

// Refuses a second route for the same port, method and pattern, so a clash between two domains
// stops the start-up with both named instead of leaving one handler unreachable.
Routes::RouteRef Routes::add(Role role, const std::string& method, const std::string& pattern, Handler handler)
{
    const std::string m = upperCase(method);
    auto segments = splitPath(pattern);
    for (const auto& r : routes) {
        // Role::any listens on every port, so it clashes with each role and not only with itself.
        const bool samePort = r.role == role || r.role == Role::any || role == Role::any;
        if (!samePort || r.method != m || !samePattern(r.segments, segments)) continue;
        const auto named = [](const std::string& d) { return d.empty() ? std::string("(unnamed)") : "\"" + d + "\""; };
        throw std::logic_error(m + " " + joinPath(segments) + " on the " + roleName(role) + " port is registered twice: as " + m +
                               " " + joinPath(r.segments) + " by the domain " + named(r.domain) + " and again by " +
                               named(domain));
    }
    routes.push_back(Route{role, m, std::move(segments), std::move(handler), {}, domain, {}});
    // Refers to the route by index, since a later add may move the vector's items and leave a
    // pointer to one dangling.
    return RouteRef{this, routes.size() - 1};
}

// Sets the brand option either way, so auth(false) called after brand() switches the brand check
// off again.
Routes::RouteRef& Routes::RouteRef::auth(bool brandToo)
{
    routes->routes[index].options.requireAuth = true;
    routes->routes[index].options.requireBrand = brandToo;
    return *this;
}

Routes::RouteRef& Routes::RouteRef::brand()
{
    routes->routes[index].options.requireBrand = true;
    return *this;
}

// Among other things this exempts the route from the text and record size limits in runHandler.
Routes::RouteRef& Routes::RouteRef::testOnly()
{
    routes->routes[index].options.testOnly = true;
    return *this;
}

// Lets AnswerCache answer a GET until the store is next written. It fits only a handler whose
// answer depends on the store and on what keyFor puts in the key, not on the clock or on state
// kept elsewhere.
Routes::RouteRef& Routes::RouteRef::sameUntilWritten()
{
    routes->routes[index].options.sameUntilWritten = true;
    return *this;
}

// Registers the six usual routes on `base` and `base/:id`, all demanding a token and a brand. PUT
// runs the same merge as PATCH, so fields left out of a PUT keep their values.
CollectionRoutes Routes::collection(Role role, const std::string& base, const std::string& collectionName)
{
    auto spec = std::make_shared<CollectionSpec>();
    spec->collection = collectionName;
    std::string item = base + "/:id";
    std::vector<size_t> indices;
    auto bind = [&](const std::string& method, const std::string& pattern,
                    void (*fn)(const CollectionSpec&, Request&, Response&)) {
        // The handlers share one spec through the pointer, so a change made through the returned
        // CollectionRoutes after this point, as noAuth makes, still reaches them.
        auto ref = add(role, method, pattern, [spec, fn](Request& req, Response& res) { fn(*spec, req, res); });
        ref.auth(true);
        indices.push_back(ref.index);
    };
    bind("GET", base, &engine::list);
    routes[indices.back()].options.sameUntilWritten = true;
    bind("POST", base, &engine::create);
    bind("GET", item, &engine::get);
    bind("PATCH", item, &engine::patch);
    bind("PUT", item, &engine::patch);
    bind("DELETE", item, &engine::remove);
    return CollectionRoutes(this, std::move(indices), std::move(spec));
}

// Swaps the handler of one route and keeps its authentication options. The pattern must be spelled
// as registered, ":id" included, and PATCH and PUT are separate routes: replacing one leaves the
// engine's patch on the other.
CollectionRoutes& CollectionRoutes::handle(const std::string& method, const std::string& pattern, Handler handler)
{
    const std::string m = upperCase(method);
    const auto segments = splitPath(pattern);
    for (size_t i : _indices) {
        auto& route = _routes->routes[i];
        if (route.method == m && route.segments == segments) {
            route.handler = std::move(handler);
            route.options.sameUntilWritten = false;  // a handler of its own says so itself
            return *this;
        }
    }
    // A mistyped method or pattern fails at registration; otherwise the engine's handler would go
    // on answering unnoticed.
    throw std::logic_error("the collection " + _spec->collection + " has no route " + m + " " + joinPath(segments));
}

CollectionRoutes& CollectionRoutes::noAuth()
{
    for (size_t i : _indices) {
        _routes->routes[i].options.requireAuth = false;
        _routes->routes[i].options.requireBrand = false;
    }
    // An owner scope has to go with the authentication, because scopeUsable answers 401 to an
    // owner-scoped request without a principal. A brand scope stays and then takes its brand from
    // the X-Brand header.
    if (_spec->scope == ScopeKind::owner) _spec->scope = ScopeKind::none;
    return *this;
}

// A local static is built on its first use, so registrars that are static objects in other source
// files find the list ready whatever order they are constructed in.
std::vector<std::pair<const char*, RouteRegistration>>& routeRegistrations()
{
    static std::vector<std::pair<const char*, RouteRegistration>> list;
    return list;
}

// Runs during static initialisation and only notes the function down; buildRouteTable calls it
// later. The name is kept as a pointer, so it must live until then, as a string literal does.
RouteRegistrar::RouteRegistrar(const char* domain, RouteRegistration registration)
{
    routeRegistrations().emplace_back(domain, registration);
}

std::vector<SeedGenerator>& seedGenerators()
{
    static std::vector<SeedGenerator> list;
    return list;
}

SeedRegistrar::SeedRegistrar(SeedGenerator generator) { seedGenerators().push_back(generator); }

std::vector<ResetHook>& resetHooks()
{
    static std::vector<ResetHook> list;
    return list;
}

ResetRegistrar::ResetRegistrar(ResetHook hook) { resetHooks().push_back(hook); }

Routes& routeTable()
{
    static Routes table;
    return table;
}

// To be called once, after static initialisation and before requests are matched: a second call
// would add each route again, and Routes::add throws on the first repeat.
void buildRouteTable()
{
    auto& regs = routeRegistrations();
    // Registration order is the order of the domain names, whatever the link order was.
    std::sort(regs.begin(), regs.end(), [](const auto& a, const auto& b) { return std::string(a.first) < b.first; });
    Routes& table = routeTable();
    for (auto& [name, fn] : regs) {
        // Set before the domain's function runs, because add copies it into each route and names
        // it when two clash.
        table.domain = name;
        fn(table);
    }
    table.domain.clear();
}

// Splits the path before decoding its parts, so "/goals/a%2Fb" matches "/goals/:id" with the id
// "a/b". `params` may be null and is written on a full match only.
bool matchPattern(const std::vector<std::string>& pattern, const std::string& path, std::map<std::string, std::string>* params)
{
    auto parts = splitPath(path);
    if (parts.size() != pattern.size()) return false;
    std::map<std::string, std::string> found;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!pattern[i].empty() && pattern[i][0] == ':')
            found[pattern[i].substr(1)] = percentDecode(parts[i], false);
        else if (pattern[i] != parts[i] && pattern[i] != percentDecode(parts[i], false))
            return false;
    }
    if (params) *params = std::move(found);
    return true;
}

// Looks through the whole table instead of stopping at the first match, since a later route may
// fit better. The method must be in upper case, as add stores it.
RouteMatch matchRoute(Role role, const std::string& method, const std::string& path)
{
    RouteMatch best;
    std::vector<int> bestScore;
    for (const auto& route : routeTable().routes) {
        if (route.role != Role::any && route.role != role) continue;
        std::map<std::string, std::string> params;
        if (!matchPattern(route.segments, path, &params)) continue;
        // Set before the method is compared, so a path that exists under another method can be
        // told from one that does not exist at all.
        best.pathMatched = true;
        if (route.method != method) continue;
        // Literal segments beat parameters, position by position ("/goals/stats" before "/goals/:id").
        std::vector<int> score;
        for (const auto& seg : route.segments) score.push_back(!seg.empty() && seg[0] == ':' ? 1 : 2);
        // Vectors compare from the left: for "/goals/stats" the literal route scores {2, 2} and
        // "/goals/:id" scores {2, 1}, so the literal one wins. A tie keeps the route registered
        // earlier.
        if (!best.route || score > bestScore) {
            // Points into the table's vector, so a match holds only as long as no route is added.
            best.route = &route;
            best.params = std::move(params);
            bestScore = std::move(score);
        }
    }
    return best;
}

// ----- authentication -------------------------------------------------------------------------

namespace {
Authenticator& authenticator()
{
    static Authenticator fn = &defaultAuthenticate;
    return fn;
}
DelegationCheck& delegationCheck()
{
    // The default lets an account act for itself alone. As runRoute asks only about another
    // account, it refuses all delegation until a check is installed.
    static DelegationCheck fn = [](const Principal& p, const std::string& leaderId) { return leaderId == p.userId; };
    return fn;
}
}  // namespace

// An empty function brings the default back, so requests are not left without an authenticator.
void setAuthenticator(Authenticator fn) { authenticator() = fn ? std::move(fn) : Authenticator(&defaultAuthenticate); }
// Here an empty function is stored as it is, and runRoute and mayRead take it for a refusal.
void setDelegationCheck(DelegationCheck check) { delegationCheck() = std::move(check); }

bool isKnownBrand(const std::string& brand) { return brand == "mendara" || brand == "quorvel"; }

// On nullopt `failure` holds the status, code and message that runRoute sends. The steps go from
// token to brand to user, so a request with several problems reports the first.
std::optional<Principal> defaultAuthenticate(const Request& req, AuthFailure& failure)
{
    std::string token = req.bearerToken();
    if (token.empty()) {
        failure = {401, "unauthorized", "Missing bearer token"};
        return std::nullopt;
    }
    auto info = store().lookupToken(token);
    // Tokens of other kinds are refused with the same answer as unknown ones, so the client does
    // not learn that the token exists.
    if (!info || info->kind != "access") {
        failure = {401, "invalid_token", "Invalid or expired token"};
        return std::nullopt;
    }
    std::string brand = req.header("X-Brand");
    // The header may be missing, as the brand is taken from the token in any case; if sent, it
    // must agree with it.
    if (!brand.empty() && brand != info->brand) {
        failure = {401, "token_brand_mismatch", "Token was issued for a different brand"};
        return std::nullopt;
    }
    Principal p;
    p.userId = info->userId;
    p.brand = info->brand;
    // A token whose user has no record still authenticates: the principal then has no email and no
    // "user" claim, and code that reads them must allow for that.
    if (auto user = store().get("users", Scope{info->brand, {}}, info->userId)) {
        if (user->contains("email") && (*user)["email"].is_string()) p.email = (*user)["email"];
        p.claims["user"] = publicRecord(*user);
    }
    p.claims["tokenKind"] = info->kind;
    return p;
}

// Asks whether the caller could GET `pattern` as well, for an answer that includes another route's
// data. Callers acting for themselves may; for a delegate, a pattern with no access rule or an
// open one counts as not readable.
bool mayRead(const Request& req, const std::string& pattern)
{
    if (!req.principal || req.principal->actingFor.empty()) return true;
    const auto rule = accessRuleFor("GET", pattern);
    if (!rule || rule->kind == Access::open) return false;
    if (rule->kind == Access::own) return true;
    // Works on a copy, because the claims of the request being handled must go on describing that
    // request.
    Principal asking = *req.principal;
    asking.claims["requestMethod"] = "GET";
    asking.claims["requestPath"] = pattern;
    asking.claims["requestRoute"] = pattern;
    asking.claims["requiredRights"] = rule->rightsFor("GET", Json(nullptr));
    // The body belongs to the request being handled, not to the read asked about, and must not
    // sway the check.
    asking.claims.erase("requestBody");
    return delegationCheck() && delegationCheck()(asking, asking.actingFor);
}

namespace {
std::string joined(const std::vector<std::string>& rights)
{
    std::string out;
    for (const auto& r : rights) out += (out.empty() ? "" : " or ") + r;
    return out;
}
}  // namespace

namespace {
// Declared ahead because runRoute calls it and the answer cache it uses is defined further down.
void runHandler(const Routes::Route& route, Request& req, Response& res);

// No account has this id: a scope under it holds no records.
const std::string kNoRecordsOf = "\x1fno-records-of:";

// The caller is an active member of the account's team, whatever rights it holds.
bool memberWithoutRights(const Principal& principal, const std::string& leader)
{
    // Asks the same check with an empty list of rights, on a copy so that the refusal still sees
    // the real ones. The caller must first have made sure that a check is installed.
    Principal member = principal;
    member.claims["requiredRights"] = Json::array();
    return delegationCheck()(member, leader);
}
}  // namespace

// Runs the gates in order: brand header, authentication, delegation, then the handler. Each
// refusal fills `res` and returns, so a handler can rely on whatever its route options demand.
void runRoute(const Routes::Route& route, Request& req, Response& res)
{
    // Set first because the delegation claims below carry it.
    req.route = routePattern(route);
    if (route.options.requireBrand && !isKnownBrand(req.header("X-Brand"))) {
        res.error(400, "Missing or unknown X-Brand header", "invalid_brand");
        return;
    }
    if (route.options.requireAuth) {
        AuthFailure failure;
        auto principal = authenticator()(req, failure);
        if (!principal) {
            res.error(failure.status, failure.message, failure.code);
            return;
        }
        std::string leader = req.header("X-Quorvel-Effected-Id");
        // Naming oneself in the header is the same as not sending it.
        if (!leader.empty() && leader != principal->userId) {
            // The check sees what is asked and who claims to ask for it. What is asked is the route
            // that answers, whichever spelling of its path was sent.
            principal->claims["requestMethod"] = req.method;
            principal->claims["requestPath"] = req.path;
            principal->claims["requestRoute"] = req.route;
            // Some changes need more than others of the same path: the rights read the body too.
            const Json body = req.hasJson && req.json.is_object() ? req.json : Json(nullptr);
            if (body.is_object()) principal->claims["requestBody"] = body;
            const auto rights = route.access.rightsFor(req.method, body);
            // Claims must be complete before the check is called, since it gets the principal and
            // the leader's id and nothing else of the request.
            principal->claims["requiredRights"] = rights;
            principal->claims["effectorId"] = req.header("X-Quorvel-Effector-Id");
            // With no check installed the answer is a refusal.
            if (!delegationCheck() || !delegationCheck()(*principal, leader)) {
                if (delegationCheck() && route.access.noneWithoutRight && !rights.empty() &&
                    memberWithoutRights(*principal, leader)) {
                    // The member sees what the rights show of the account's list: nothing. The
                    // handler answers for an account that has no records.
                    principal->actingFor = kNoRecordsOf + leader;
                    // actingFor is part of the cache key, so this empty answer is kept apart from
                    // the one given to members who hold the right.
                    req.principal = std::move(principal);
                    return runHandler(route, req, res);
                }
                // With no rights to name, the refusal is about the account itself. Returning here
                // also guarantees that rights.front() below has an element to give.
                if (rights.empty()) return res.error(403, "You do not have permission to act for this account", "forbidden");
                // The refusal names the right, so a client (and a reader of the journal) sees what is missing.
                res.json(403, Json{{"status", "error"},
                                   {"error", "forbidden"},
                                   {"message", "This needs the " + joined(rights) + " permission of the account you act for"},
                                   {"permission", rights.front()}});
                return;
            }
            // A route of the account's own answers the caller's own records whoever it acts for
            // (the header still has to name a team the caller belongs to).
            principal->workingFor = leader;
            // workingFor names the team in either case, while actingFor is what marks the caller
            // as a delegate. Leaving it unset on an `own` route keeps the caller's own records in
            // view.
            if (route.access.kind != Access::own) principal->actingFor = leader;
        }
        // Handed to the request after the checks, so a refused request is not left with a
        // principal that looks accepted.
        req.principal = std::move(principal);
    }
    runHandler(route, req, res);
}

namespace {
// Answers of routes that are the same until the store is written, by caller and target, for as
// long as the store has not been written. Every client shares the one thread: a thousand callers
// asking for one list while none of them reads would otherwise have it built a thousand times
// before the next request is looked at.
class AnswerCache {
public:
    // 32u << 20 is 33,554,432 bytes, counting bodies and keys but not headers.
    static constexpr size_t kMaxBytes = 32u << 20;

    // Gives no key for a request that must not be answered from the cache. The key joins what
    // tells two answers apart, the port's role, brand header, caller, account acted for and
    // target, so one caller's list is not given to another.
    static std::optional<std::string> keyFor(const Routes::Route& route, const Request& req)
    {
        if (!route.options.sameUntilWritten || req.method != "GET" || !req.body.empty()) return std::nullopt;
        std::string key = roleName(req.role);
        key += '\n';
        key += req.header("X-Brand");
        key += '\n';
        if (req.principal) {
            key += req.principal->userId + '\n' + req.principal->actingFor + '\n' + req.principal->brand;
        }
        key += '\n';
        key += req.target;
        return key;
    }
    const Response* find(const std::string& key, unsigned long long generation)
    {
        // A single write to the store makes all kept answers stale, whatever it changed. The
        // pointer returned lasts until the next call that changes the map, so runHandler copies
        // from it at once.
        if (generation != _generation) {
            _entries.clear();
            _bytes = 0;
            _generation = generation;
        }
        auto it = _entries.find(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    // Keeps plain 200 answers alone. Errors, streams and answers that are held or delayed are
    // built anew, since a copy would lose their timing. The generation must be the one last given
    // to find.
    void keep(const std::string& key, unsigned long long generation, const Response& res)
    {
        if (generation != _generation || res.kind != Response::Kind::body || res.status != 200 || res.held || res.delayMs > 0)
            return;
        // Drops everything instead of choosing what to evict; the next requests simply fill the
        // cache again.
        if (_bytes + res.body.size() + key.size() > kMaxBytes) {
            _entries.clear();
            _bytes = 0;
        }
        Response kept;
        kept.kind = res.kind;
        kept.status = res.status;
        kept.body = res.body;
        kept.headers = res.headers;
        _bytes += kept.body.size() + key.size();
        _entries.insert_or_assign(key, std::move(kept));
    }

private:
    unsigned long long _generation = 0;
    size_t _bytes = 0;
    std::unordered_map<std::string, Response> _entries;
};

AnswerCache& answerCache()
{
    static AnswerCache cache;
    return cache;
}

// Answers from the cache if it can, checks the body's limits, runs the handler and turns its
// exceptions into answers. Kept answers come before the limits because a request with a body has
// no cache key.
void runHandler(const Routes::Route& route, Request& req, Response& res)
{
    const auto cacheKey = AnswerCache::keyFor(route, req);
    // Read before the handler runs, to be compared afterwards. Without a generation from the store
    // the cache is left out for this request.
    const auto generation = cacheKey ? store().writeGeneration() : std::nullopt;
    if (generation)
        if (const Response* kept = answerCache().find(*cacheKey, *generation)) {
            res.kind = kept->kind;
            res.status = kept->status;
            res.body = kept->body;
            res.headers = kept->headers;
            return;
        }
    // The test hooks arrange records as tests need them; every other route takes text within limits.
    if (req.hasJson && !route.options.testOnly && !engine::checkTextLimits(req.json, res)) return;
    // A body that becomes a record stays small enough that a page of twenty of them fits what the
    // client reads; the routes that take whole files and documents are held to their body limit.
    if (req.hasJson && !route.options.testOnly && bodyLimitFor(&route, true) != kLargeBodyLimit &&
        !engine::checkRecordSize(req.json, req.body.size(), res))
        return;
    try {
        route.handler(req, res);
    } catch (const Json::type_error& e) {
        // A handler read a field of the body as the type it expects and it was another: the
        // request is at fault, not the service.
        if (!req.hasJson) throw;
        // Starts over, so that headers or a status the handler had already set do not leak into
        // the error. The same holds for the 500 below.
        res = Response();
        res.error(400, "A field of the request body has the wrong type", "validation_error");
    } catch (const std::exception& e) {
        // The cause goes to the log; the client gets a fixed message without internal detail.
        std::cerr << "[local_service] handler of " << req.method << " " << req.path << " failed: " << e.what() << "\n";
        res = Response();
        res.error(500, "Internal server error", "internal");
    }
    // Catches a handler that returned without choosing any kind of answer, which would otherwise
    // leave nothing to send.
    if (res.kind == Response::Kind::none) res.error(500, "The handler gave no answer", "internal");
    // Kept only when building it wrote nothing: a read that records something is built each time.
    if (generation && store().writeGeneration() == generation) answerCache().keep(*cacheKey, *generation, res);
}
}  // namespace

// ----- the collection engine ------------------------------------------------------------------

Json Page::toJson() const
{
    Json list = Json::array();
    for (const auto& item : items) list.push_back(item);
    return Json{{"items", list},
                {"pagination",
                 {{"page", page},
                  {"limit", limit},
                  {"total", total},
                  {"totalPages", totalPages},
                  {"hasNext", hasNext},
                  {"hasPrevious", hasPrevious}}}};
}

// With 45 records, a limit of 20 and page 3, there are (45 + 19) / 20 = 3 pages, and items 40 to
// 44 are returned. A page past the end keeps its number and comes back empty, with hasNext false.
Page Page::slice(std::vector<Json> all, int pageNumber, int limitPerPage)
{
    Page out;
    out.total = static_cast<int>(std::min<size_t>(all.size(), std::numeric_limits<int>::max()));
    out.page = std::max(1, pageNumber);
    // A limit of 0 means everything on one page, or no pages when there are no records.
    if (limitPerPage <= 0) {
        out.page = 1;
        out.limit = out.total;
        out.totalPages = out.total > 0 ? 1 : 0;
        out.items = std::move(all);
    } else {
        out.limit = limitPerPage;
        out.totalPages = static_cast<int>((static_cast<long long>(out.total) + out.limit - 1) / out.limit);
        // Computed as long long, since page times limit could overflow an int for a caller that
        // does not clamp them.
        const long long first = (out.page - 1LL) * out.limit;
        const long long last = std::min<long long>(out.total, first + out.limit);
        for (long long i = first; i < last; ++i) out.items.push_back(std::move(all[static_cast<size_t>(i)]));
    }
    out.hasNext = out.page < out.totalPages;
    out.hasPrevious = out.page > 1;
    return out;
}

namespace engine {

// A principal's brand outranks the header. For an owner-scoped collection without a principal the
// owner stays empty, so handlers call scopeUsable first.
Scope scopeFor(const CollectionSpec& spec, const Request& req)
{
    Scope scope;
    if (spec.scope == ScopeKind::none) return scope;
    scope.brand = req.principal ? req.principal->brand : req.header("X-Brand");
    if (spec.scope == ScopeKind::owner && req.principal) scope.owner = req.principal->scopeUserId();
    return scope;
}

namespace {
// An owner-scoped collection without a principal would show everyone's records: refuse instead.
bool scopeUsable(const CollectionSpec& spec, const Request& req, Response& res)
{
    if (spec.scope == ScopeKind::owner && !req.principal) {
        res.error(401, "Authentication required", "unauthorized");
        return false;
    }
    if (spec.scope == ScopeKind::brand && !req.principal && !isKnownBrand(req.header("X-Brand"))) {
        res.error(400, "Missing or unknown X-Brand header", "invalid_brand");
        return false;
    }
    return true;
}

// Pages and page sizes stay small enough that page * limit fits an int with room to spare.
constexpr int kMaxPage = 1000000;
// At most 1,000,000 * 1,000 = 1,000,000,000, against an int's 2,147,483,647.
constexpr int kMaxLimit = 1000;

// Text to int; beyond the int range it is clamped (the callers clamp further), not wrapped.
int parseInt(const std::string& text, int fallback)
{
    if (text.empty()) return fallback;
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        // The whole text must be a number: "12abc" stops after two characters and gives the
        // fallback, not 12.
        if (used != text.size()) return fallback;
        return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } catch (const std::out_of_range&) {
        // Too large even for long long, so the sign picks the end of the range. A huge page number
        // thus means the last allowed page and not the fallback.
        return text[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    } catch (...) {
        return fallback;
    }
}

// Path parameters other than the record id tie records to their parent ("/goals/:goalId/tasks").
std::map<std::string, std::string> parentParams(const Request& req)
{
    std::map<std::string, std::string> out = req.params;
    out.erase("id");
    return out;
}
}  // namespace

// Missing means absent, null or an empty string. Zero, false and an empty array count as given. A
// body that is no object misses every field.
std::vector<std::string> missingFields(const Json& body, const std::vector<std::string>& fields)
{
    std::vector<std::string> missing;
    for (const auto& f : fields) {
        if (!body.is_object() || !body.contains(f) || body[f].is_null() ||
            (body[f].is_string() && body[f].get<std::string>().empty()))
            missing.push_back(f);
    }
    return missing;
}

bool checkRequired(const Json& body, const std::vector<std::string>& fields, Response& res)
{
    auto missing = missingFields(body, fields);
    if (missing.empty()) return true;
    std::string names;
    for (const auto& m : missing) names += (names.empty() ? "" : ", ") + m;
    res.error(400, "Missing required fields: " + names, "validation_error");
    return false;
}

// The fallback passes through the clamp too, so the result lies within min and max whatever was
// sent: with a maximum of 1000, "5000" gives 1000.
int intQuery(const Request& req, const std::string& key, int fallback, int min, int max)
{
    return std::clamp(parseInt(req.queryValue(key), fallback), min, max);
}

namespace {
// 400 for a field whose value is not among the allowed types; true when it is (or nothing is said).
bool typeFits(const std::string& key, const Json& value, const std::set<std::string>& allowed, Response& res)
{
    // The names are those of the JSON library, which calls integers and fractions alike "number".
    // Null passes for any type, because it clears a field.
    if (value.is_null() || allowed.empty() || allowed.count(value.type_name())) return true;
    std::string names;
    for (const auto& a : allowed) names += (names.empty() ? "" : " or ") + a;
    res.error(400, "Field " + key + " must be " + (allowed.size() == 1 ? "a" : "one of") + " " + names, "validation_error");
    return false;
}
}  // namespace

// A field may have the type the spec names or any type the store reports for the collection's
// seed. A field known to neither has an empty set and passes.
bool checkTypes(const CollectionSpec& spec, const Json& body, Response& res)
{
    if (!body.is_object()) return true;
    const auto seeded = store().seedTypes(spec.collection);
    for (const auto& [key, value] : body.items()) {
        std::set<std::string> allowed;
        if (auto it = spec.types.find(key); it != spec.types.end()) allowed.insert(it->second);
        if (auto it = seeded.find(key); it != seeded.end()) allowed.insert(it->second.begin(), it->second.end());
        if (!typeFits(key, value, allowed, res)) return false;
    }
    return true;
}

// Absent and null fields pass, so a handler that needs a value must call checkRequired as well.
bool checkFieldTypes(const Json& body, const std::map<std::string, std::string>& types, Response& res)
{
    if (!body.is_object()) return true;
    for (const auto& [key, type] : types)
        if (auto it = body.find(key); it != body.end() && !typeFits(key, *it, {type}, res)) return false;
    return true;
}

namespace {
// The fields whose text is a name, a title, a label, a contact point, a password or a tag.
bool isNameField(const std::string& key)
{
    static const std::set<std::string> names = {
        "name",  "title", "firstName",    "lastName",   "fullName", "displayName", "userName",        "username", "email",
        "phone", "label", "organization", "memberName", "password", "newPassword", "currentPassword", "tags"};
    return names.count(key) > 0;
}

// Goes by the field's own name wherever it is nested, so a "title" deep inside a record has the
// same limit as one at the top.
size_t textLimit(const std::string& key)
{
    if (isNameField(key)) return kMaxNameChars;
    if (key == "markdown") return kMaxDocumentChars;
    return kMaxTextChars;
}

// UTF-8 characters: every byte that does not continue a character starts one.
size_t characters(const std::string& text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first text under `value` over its limit, named by its path; "" when all fit. An array's items
// are held to the limit of the field that holds the array.
std::string overLimit(const Json& value, const std::string& key, const std::string& where)
{
    // Walks the tree depth first and stops at the first problem. `key` picks the limit, while
    // `where` is the path shown to the caller, such as "profile.tags[0]".
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        const size_t limit = textLimit(key);
        // Bytes first: a text of fewer bytes than the limit has fewer characters too.
        if (s.size() > limit && characters(s) > limit)
            return (where.empty() ? std::string("The request body") : "Field " + where) + " is longer than " +
                   std::to_string(limit) + " characters";
        return {};
    }
    if (value.is_array()) {
        if (value.size() > kMaxListItems)
            return (where.empty() ? std::string("The request body") : "Field " + where) + " holds more than " +
                   std::to_string(kMaxListItems) + " items";
        size_t i = 0;
        for (const auto& item : value) {
            std::string problem = overLimit(item, key, where + "[" + std::to_string(i++) + "]");
            if (!problem.empty()) return problem;
        }
        return {};
    }
    if (value.is_object())
        for (const auto& [k, v] : value.items()) {
            // Names are measured too, since a limit on values alone would let long text in as
            // keys.
            if (k.size() > kMaxNameChars && characters(k) > kMaxNameChars)
                return "A field name is longer than " + std::to_string(kMaxNameChars) + " characters";
            std::string problem = overLimit(v, k, where.empty() ? k : where + "." + k);
            if (!problem.empty()) return problem;
        }
    return {};
}
}  // namespace

bool checkTextLimits(const Json& body, Response& res)
{
    // The empty key selects the general limit and the empty path makes the message speak of the
    // request body itself.
    const std::string problem = overLimit(body, {}, {});
    if (problem.empty()) return true;
    res.error(400, problem, "validation_error");
    return false;
}

bool checkRecordSize(const Json& body, size_t bodyBytes, Response& res)
{
    // Judged by the size of the body as received. The fields are serialised and measured below
    // only once the request is refused, so ordinary requests do not pay for it.
    if (bodyBytes <= kMaxRecordBytes) return true;
    // Named by the field that holds most of it, so the caller sees what to shorten.
    std::string largest;
    size_t largestBytes = 0;
    if (body.is_object())
        for (const auto& [k, v] : body.items())
            if (const size_t n = dumpSafe(v).size(); n > largestBytes) {
                largest = k;
                largestBytes = n;
            }
    res.error(400,
              (largest.empty() ? std::string("The request body") : "Field " + largest) + " makes the record larger than " +
                  std::to_string(kMaxRecordBytes) + " bytes",
              "validation_error");
    return false;
}

ListQuery listQuery(const Request& req, int defaultLimit)
{
    ListQuery q;
    q.page = intQuery(req, "page", 1, 1, kMaxPage);
    // "all" becomes the limit 0, which Page::slice reads as no limit. A "limit=0" in the query is
    // clamped to 1, so the word is the one way to ask for everything.
    if (req.queryValue("limit") == "all")
        q.limit = 0;
    else
        q.limit = intQuery(req, "limit", defaultLimit, 1, kMaxLimit);
    return q;
}

// Turns the query into a ListQuery and leaves the filtering, sorting and paging to the store. Only
// parameters the spec names as filters count; others are ignored and not refused.
void list(const CollectionSpec& spec, Request& req, Response& res)
{
    if (!scopeUsable(spec, req, res)) return;
    ListQuery q = listQuery(req);
    for (const auto& key : spec.filters) {
        auto it = req.query.find(key);
        if (it != req.query.end() && !it->second.empty()) q.equals[key] = it->second;
    }
    for (const auto& key : spec.anyOfFilters) {
        auto it = req.query.find(key);
        if (it == req.query.end() || it->second.empty()) continue;
        std::vector<std::string> values;
        size_t from = 0;
        // Splits at commas and skips empty parts: "a,,b" gives a and b, while "," gives none and
        // so sets no filter.
        while (from <= it->second.size()) {
            const size_t comma = std::min(it->second.find(',', from), it->second.size());
            if (comma > from) values.push_back(it->second.substr(from, comma - from));
            from = comma + 1;
        }
        if (!values.empty()) q.anyOf[key] = std::move(values);
    }
    // Comes after the filters so that the parent in the path overrides a query parameter of the
    // same name.
    for (const auto& [key, value] : parentParams(req)) q.equals[key] = value;
    q.search = req.queryValue(spec.searchParam);
    q.searchFields = spec.searchFields;
    q.sortField = spec.sortField;
    q.descending = spec.descending;
    Page page = store().list(spec.collection, scopeFor(spec, req), q);
    // The hook sees the items of this page alone, after the store has filtered and sorted, so what
    // it adds cannot be searched or sorted by.
    if (spec.listed)
        for (auto& item : page.items) spec.listed(item);
    res.success(page.toJson());
}

void get(const CollectionSpec& spec, Request& req, Response& res)
{
    if (!scopeUsable(spec, req, res)) return;
    auto record = store().get(spec.collection, scopeFor(spec, req), req.param("id"));
    // A record under another parent is answered like one that does not exist: "/goals/7/tasks/3"
    // finds task 3 only if its own field holds "7".
    bool parentOk = record && std::all_of(req.params.begin(), req.params.end(), [&](const auto& kv) {
                        if (kv.first == "id") return true;
                        return record->contains(kv.first) && (*record)[kv.first].is_string() && (*record)[kv.first] == kv.second;
                    });
    if (!record || !parentOk) {
        res.error(404, "Not found", "not_found");
        return;
    }
    res.success(publicRecord(*record));
}

// Builds the record from the spec's defaults, the body over them, and the parent and owner over
// both, then checks and stores it.
void create(const CollectionSpec& spec, Request& req, Response& res)
{
    if (!scopeUsable(spec, req, res)) return;
    if (!req.hasJson || !req.json.is_object()) {
        res.error(400, "The request body must be a JSON object", "validation_error");
        return;
    }
    if (!checkTypes(spec, req.json, res)) return;
    Json body = req.json;
    // Fields that the service sets itself are dropped from the body, so a client can choose
    // neither its record's id nor its stamps or password hash.
    body.erase("id");
    body.erase("createdAt");
    body.erase("updatedAt");
    body.erase("passwordHash");
    body.erase("passwordSalt");
    // Written after the body was copied, so the parent in the path and the caller's account win
    // over whatever the body claimed.
    for (const auto& [key, value] : parentParams(req)) body[key] = value;
    if (!spec.ownerField.empty() && req.principal) body[spec.ownerField] = req.principal->scopeUserId();
    Json record = spec.defaults.is_object() ? spec.defaults : Json::object();
    record.merge_patch(body);
    // With the default {"status":"open"} and the body {"status":null}, the merge removes status
    // and this loop puts it back as null. Otherwise the record would lack the field the client
    // named.
    for (const auto& [key, value] : body.items())
        if (value.is_null()) record[key] = nullptr;  // merge_patch drops nulls; a create keeps them
    // Checked on the merged record, so a default can supply a required field.
    if (!checkRequired(record, spec.required, res)) return;
    Json stored = store().insert(spec.collection, scopeFor(spec, req), std::move(record));
    res.success(publicRecord(stored), 201);
}

void patch(const CollectionSpec& spec, Request& req, Response& res)
{
    if (!scopeUsable(spec, req, res)) return;
    if (!req.hasJson || !req.json.is_object()) {
        res.error(400, "The request body must be a JSON object", "validation_error");
        return;
    }
    Scope scope = scopeFor(spec, req);
    auto current = store().get(spec.collection, scope, req.param("id"));
    // The parent comparison uses the stored record, before any change is applied to it.
    auto parents = parentParams(req);
    bool parentOk = current && std::all_of(parents.begin(), parents.end(), [&](const auto& kv) {
                        return current->contains(kv.first) && (*current)[kv.first] == kv.second;
                    });
    if (!current || !parentOk) {
        res.error(404, "Not found", "not_found");
        return;
    }
    if (!checkTypes(spec, req.json, res)) return;
    Json changes = req.json;
    changes.erase("passwordHash");
    changes.erase("passwordSalt");
    changes.erase("updatedAt");
    // The record's parent and owner cannot be changed by a patch. Such fields are dropped
    // silently, so a client may send a whole record back.
    for (const auto& [key, value] : parents) changes.erase(key);
    if (!spec.ownerField.empty()) changes.erase(spec.ownerField);
    // A required field may change but not vanish.
    Json after = *current;
    // A trial run on a copy: merge_patch removes a field set to null, and checkRequired then finds
    // it missing. The store is given the changes themselves, not this copy.
    after.merge_patch(changes);
    if (!checkRequired(after, spec.required, res)) return;
    auto updated = store().patch(spec.collection, scope, req.param("id"), changes);
    // The store may still report that it patched nothing, which is answered like a record not
    // found.
    if (!updated) {
        res.error(404, "Not found", "not_found");
        return;
    }
    res.success(publicRecord(*updated));
}

void remove(const CollectionSpec& spec, Request& req, Response& res)
{
    if (!scopeUsable(spec, req, res)) return;
    Scope scope = scopeFor(spec, req);
    auto current = store().get(spec.collection, scope, req.param("id"));
    auto parents = parentParams(req);
    bool parentOk = current && std::all_of(parents.begin(), parents.end(), [&](const auto& kv) {
                        return current->contains(kv.first) && (*current)[kv.first] == kv.second;
                    });
    // The tests run left to right, so nothing is deleted until the record has been found in the
    // caller's scope and under the parent in the path.
    if (!current || !parentOk || !store().remove(spec.collection, scope, req.param("id"))) {
        res.error(404, "Not found", "not_found");
        return;
    }
    // Answers with the id as it was asked for, since the record itself is gone.
    res.success(Json{{"id", req.param("id")}});
}

}  // namespace engine
}  // namespace ls
