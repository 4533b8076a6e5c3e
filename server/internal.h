#pragma once
// What the service's own files share beyond the route API.
#include "service.h"

namespace ls {

void openStore(const std::string& dataDir, const std::string& seedDir, bool reseed);
void closeStore();
std::string sha256Hex(const std::string& data);
void setTestMode(bool on);

// The built route table (every registration run once at start-up).
Routes& routeTable();
void buildRouteTable();

struct RouteMatch {
    const Routes::Route* route = nullptr;
    std::map<std::string, std::string> params;
    bool pathMatched = false;  // some route has this path, perhaps with another method
};
RouteMatch matchRoute(Role role, const std::string& method, const std::string& path);
bool matchPattern(const std::vector<std::string>& pattern, const std::string& path, std::map<std::string, std::string>* params);
std::vector<std::string> splitPath(const std::string& path);
// The path as it is routed and checked (Request::routedPath): empty segments ("//", a trailing
// "/") and dot segments dropped, ".." taking the segment before it, a segment spelled "%2E" read as
// the dot it names. An encoded "/" stays data inside its segment (an id may hold one): it never
// splits or joins segments.
std::string normalisePath(const std::string& rawPath);
// The pattern of a route, "/contacts/:id".
std::string routePattern(const Routes::Route& route);

// The access table (access.cpp): the rule of a route pattern ("/contacts/:id"), none when the
// table names no rule for it; and the check run on the built table, which gives every route its
// rule or throws std::logic_error naming each route without a fitting one.
std::optional<AccessRule> accessRuleFor(const std::string& method, const std::string& pattern);
void applyAccessRules(Routes& table);
const char* accessKindName(Access kind);
// How large a body a request to `route` (none: no route has its path) may send, by what the route
// takes: the sign-in and token routes a few kilobytes, a request without a token little more,
// uploads and whole documents much more, every other route a few megabytes.
unsigned long long bodyLimitFor(const Routes::Route* route, bool carriesToken);
constexpr unsigned long long kSignInBodyLimit = 16 * 1024;
constexpr unsigned long long kAnonymousBodyLimit = 64 * 1024;
constexpr unsigned long long kBodyLimit = 4 * 1024 * 1024;
constexpr unsigned long long kLargeBodyLimit = 64 * 1024 * 1024;

// Runs authentication, the brand check and the handler of one routed request.
void runRoute(const Routes::Route& route, Request& req, Response& res);

std::string percentDecode(const std::string& text, bool plusIsSpace);
// Text set into a page's HTML, its markup characters and both quotes escaped.
std::string htmlEscape(const std::string& s);
// An application/x-www-form-urlencoded body, as the stand-in sign-in and consent pages' forms post it.
std::map<std::string, std::string> formFields(const std::string& body);

// How many stored records the store has read since it opened: what a request costs, for the test
// hooks.
long long recordsRead();

// Whether a supporter relation has ended (withdrawn, terminated or declined): its supporter backs
// that leader no more.
bool supportRelationEnded(const Json& relation);

// Whether `memberId` belongs to the leader `leaderId`'s team (an active membership).
bool isTeamMember(const std::string& brand, const std::string& leaderId, const std::string& memberId);
// Whether the member `memberId` of the leader `leaderId`'s team holds the permission flag `flag`
// (an active membership whose flag is the boolean true).
bool memberHoldsFlag(const std::string& brand, const std::string& leaderId, const std::string& memberId, const std::string& flag);
// A call made while acting for a leader's team goes on only when the member holds `flag`: false,
// with the 403 answered, when the member lacks it; always true on the caller's own account.
bool holdsFlag(const Request& req, Response& res, const std::string& flag);

// A new connected account of the provider (with its product and label when given) and, with
// `withStream`, the polled stream a first-time setup tunes; answers the stored account.
Json addConnectedAccount(const Scope& scope, const std::string& provider, const std::string& product, const std::string& label,
                         bool withStream);

// A PDF file of these objects, numbered from 1 in order, the first the document's catalog.
std::string pdfDocument(const std::vector<std::string>& objects);
// The font of the generated PDFs: Helvetica in WinAnsiEncoding, which pdfText() writes for.
extern const char* const kPdfFont;
// UTF-8 text as the inside of a PDF string shown in kPdfFont: printable ASCII as it is with "(",
// ")" and "\" escaped, the Latin-1 letters and the encoding's punctuation and signs (é, ü, ’, “,
// –, …, €, Œ, Š, Ÿ) as octal escapes of their codes, DEL left out, and "?" for any other character
// (a control, a letter the font has not, a broken sequence). `shown` says whether any character
// but a blank came out as itself.
std::string pdfText(const std::string& utf8, bool* shown = nullptr);

// The messaging thread with this id (or, for WhatsApp, this contact phone) in the scope.
std::optional<Json> messagingThread(const Scope& scope, const std::string& key);
// Adds a message of the account's own to the end of a thread (an approved reply draft).
void appendOwnMessage(const Scope& scope, const std::string& threadId, const std::string& message);

// The JSON types of a goal's fields that its routes hold a write to (besides the seed's): a goal
// made by an approved proposal is held to them too.
const std::map<std::string, std::string>& goalFieldTypes();

// Opens a setup session of `kind` for one of the account's conversations and marks that
// conversation as the setup conversation it now is, as the chat reads one: its source, and the
// kind, origin and context in its metadata. Answers the session record.
Json openSetupSession(const Scope& scope, const std::string& conversationId, const std::string& kind,
                      const std::string& originHint, const Json& context);

// The caller's broadcast requests still waiting for a word (the broadcast posts among the pending
// actions): what "/broadcast/pending-actions" lists and the menu badge counts.
int pendingBroadcastRequests(const Scope& scope);
// The contacts the caller's contacts list holds: its own (the leader's while acting for one) and the
// brand's public ones, as GET /contacts/combined lists them.
int contactsShownTo(const Request& req);

// One request as raw HTTP/1.1 bytes through the service's own parsing, routing and handlers,
// without a network: the status it answers, or 0 when the bytes are no complete request. For the
// fuzz targets; `openForRawRequests` opens a store in `dataDir` and builds the route table first.
void openForRawRequests(const std::string& dataDir, bool testHooks);
int answerRawRequest(Role role, std::string_view bytes);
std::string dumpSafe(const Json& value);
// A task's status in the one spelling that every check and count compares: task records come from
// several writers with the status in any case ("In_Progress", "completed", "Pending").
std::string taskStatusKey(std::string status);

}  // namespace ls
