// WhatsApp message templates under "/messaging/templates": listed whole, created and edited (each
// goes to WhatsApp's review, status "PENDING_APPROVAL"), removed, and synced with WhatsApp's
// review. The checks are WhatsApp's own: a name of lowercase letters, digits and "_" not used
// before (a removed template's name stays taken for about a month), a body of at most 1,024
// characters whose numbered blanks each have an example, a header and footer of at most 60,
// buttons of WhatsApp's kinds with labels of at most 25, links of at most 2,000 and quick replies
// kept together; a template keeps its name and language, and an approved one its category.
//
// Review moves by itself: a template waiting for at least kReviewSeconds is approved by the next
// sync. A test hook scripts what the next sync does instead (templates moved to a status, brought
// in from WhatsApp, or gone there).
//
// A member acting for a leader reads with "messaging_view" and changes with
// "messaging_management".
#include "internal.h"

#include <algorithm>
#include <regex>
#include <set>

using namespace ls;

namespace {

// Records live here per brand and owner. Create and edit both put a template in "PENDING_APPROVAL"
// with a fresh "submittedAt"; a sync moves it on from there, and an edit is refused until that has
// happened. DELETE takes the record out and leaves its name in kRetiredNames, which create
// consults through nameRetired.
const char* const kCollection = "message_templates";
// Names of removed templates, which WhatsApp keeps from reuse for about a month.
const char* const kRetiredNames = "message_template_retired_names";
// 30 days come to 2,592,000,000 ms, more than a 32-bit int holds, so the product has to start as a
// long long.
constexpr long long kNameRetiredMs = 30LL * 24 * 3600 * 1000;
// In seconds, while instants are in milliseconds: runReviewSync multiplies by 1000 before it
// compares.
constexpr long long kReviewSeconds = 60;
// The limits named "Chars" are compared with chars(), so they count characters and not bytes. The
// refusals in contentProblem spell the same numbers out as text, so a changed limit needs its
// message changed too.
constexpr size_t kMaxBodyChars = 1024;
constexpr size_t kMaxHeaderChars = 60;
constexpr size_t kMaxFooterChars = 60;
constexpr size_t kMaxLabelChars = 25;
constexpr size_t kMaxUrlChars = 2000;
// Compared with the byte size; the name pattern admits ASCII only, so for an accepted name bytes
// and characters are the same number.
constexpr size_t kMaxNameLength = 512;

const char* const kStatuses[] = {"DRAFT", "PENDING_APPROVAL", "APPROVED", "REJECTED", "PAUSED", "FAILED"};
// Held in upper case: oneOf compares exactly, so callers pass a category through upper() first.
const char* const kCategories[] = {"MARKETING", "UTILITY", "AUTHENTICATION"};

// The next sync's script of an account (a test hook sets it; a reseed drops it).
const char* const kSyncPlans = "message_template_sync_plans";

// Counts UTF-8 characters by skipping continuation bytes, those whose top two bits are 10. "é" is
// the bytes C3 A9: C3 is counted, A9 is not, so the result is 1. An accent stored as a separate
// combining mark counts as one more.
size_t chars(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    // Text of blanks alone ends here; going on would call substr with npos as its start, which
    // throws std::out_of_range.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::string upper(std::string s)
{
    // The cast to unsigned char matters: a byte of a non-ASCII letter can be a negative char, and
    // std::toupper is undefined for negative values other than EOF.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Searches the half-open range from first up to, but not including, last, as std::begin and
// std::end of an array give it. The comparison is case-sensitive.
bool oneOf(const std::string& value, const char* const* first, const char* const* last)
{
    return std::any_of(first, last, [&](const char* v) { return value == v; });
}

// The numbered blanks of a text, each once, ascending; 0 and numbers too long are none.
std::vector<long long> blanksOf(const std::string& text)
{
    // Group 1 is the digits between the double braces, so "{{name}}" and "{{ 1 }}" are not blanks.
    // The expression is static because building a std::regex is costly and this runs for several
    // texts of each template.
    static const std::regex pattern(R"(\{\{(\d+)\}\})");
    // The set removes repeats and sorts: "{{2}} {{1}} {{2}}" gives 1, 2. The numbering check in
    // contentProblem relies on both.
    std::set<long long> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        const std::string digits = (*it)[1].str();
        // Nine digits fit a long long with room to spare; without this limit std::stoll would
        // throw on a very long number and end the request with an exception.
        if (digits.size() > 9) continue;
        const long long n = std::stoll(digits);
        if (n > 0) found.insert(n);
    }
    return {found.begin(), found.end()};
}

// Takes its own copy, so the stored scope keys can be erased without touching the caller's record.
// Handlers that answer with a stored record pass it through here.
Json shown(Json record)
{
    record.erase("_brand");
    record.erase("_owner");
    return publicRecord(std::move(record));
}

bool nameRetired(const Scope& scope, const std::string& name)
{
    // One recent entry is enough, and older entries for the same name do no harm: age is judged
    // here, when the name is asked for. An entry without "retiredAtMs" reads as 0, far in the
    // past, and does not block the name.
    for (const auto& r : store().allWhere(kRetiredNames, scope, "templateName", name))
        if (nowMillis() - r.value("retiredAtMs", 0LL) < kNameRetiredMs) return true;
    return false;
}

// The components of a content document, checked as WhatsApp checks them; "" when they pass, else
// the message. `variables` must name the body's blanks.
std::string contentProblem(const Json& body)
{
    // Stops at the first problem found, so the order of the checks decides which message the user
    // sees. Nothing is changed here: create and edit both call it before they write.
    const auto content = body.find("content");
    if (content == body.end() || !content->is_object()) return "\"content\" must be an object with \"components\"";
    const auto components = content->find("components");
    if (components == content->end() || !components->is_array()) return "\"content.components\" must be a list";
    // Points into `body`, which stays untouched for the whole call, so the pointer remains valid
    // after the loop.
    const Json* bodyComponent = nullptr;
    std::set<std::string> seen;
    for (const auto& c : *components) {
        if (!c.is_object()) return "Each component must be an object";
        // Types are compared in upper case, so "body" passes as "BODY"; the content itself is
        // stored with the letter case it was sent in.
        const std::string type = upper(text(c, "type"));
        if (type != "HEADER" && type != "BODY" && type != "FOOTER" && type != "BUTTONS")
            return "Unknown component type \"" + text(c, "type") + "\"";
        // insert() reports false in .second when the type was already there. This also means
        // bodyComponent can be set once at most.
        if (!seen.insert(type).second) return "A template has at most one " + type + " component";
        if (type == "BODY") bodyComponent = &c;
        if (type == "HEADER") {
            if (upper(text(c, "format")) != "TEXT") return "Only text headers are supported";
            const std::string t = trim(text(c, "text"));
            if (t.empty()) return "The header needs text";
            // The length is checked before blanksOf runs, which keeps the recursive pattern search
            // on short text; the footer and the body keep the same order.
            if (chars(t) > kMaxHeaderChars) return "The header can be at most 60 characters";
            if (!blanksOf(t).empty()) return "The header can't have blanks here";
        }
        if (type == "FOOTER") {
            const std::string t = trim(text(c, "text"));
            if (t.empty()) return "The footer needs text";
            if (chars(t) > kMaxFooterChars) return "The footer can be at most 60 characters";
            if (!blanksOf(t).empty()) return "The footer can't have blanks";
        }
        if (type == "BUTTONS") {
            const auto buttons = c.find("buttons");
            if (buttons == c.end() || !buttons->is_array() || buttons->empty()) return "\"buttons\" must be a list of buttons";
            if (buttons->size() > 10) return "A template can have at most 10 buttons";
            int urls = 0, phones = 0, switches = 0;
            // Empty until the first button has been seen, so that the first button never counts as
            // a switch.
            std::optional<bool> lastWasQuickReply;
            for (const auto& b : *buttons) {
                if (!b.is_object()) return "Each button must be an object";
                const std::string kind = upper(text(b, "type"));
                const std::string label = trim(text(b, "text"));
                if (label.empty()) return "Each button needs a label";
                if (chars(label) > kMaxLabelChars) return "A button label can be at most 25 characters";
                const bool quickReply = kind == "QUICK_REPLY";
                // Counts the changes between quick replies and other buttons. Quick, quick, link
                // makes 1 and passes; quick, link, quick makes 2 and is refused after the loop.
                if (lastWasQuickReply && *lastWasQuickReply != quickReply) ++switches;
                lastWasQuickReply = quickReply;
                // The branch is empty because a quick reply needs nothing beyond the label checked
                // above; it keeps the kind from falling through to the unknown-type refusal.
                if (quickReply) {
                } else if (kind == "URL") {
                    ++urls;
                    const std::string url = trim(text(b, "url"));
                    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
                        return "A link button needs a web address starting with http:// or https://";
                    // Checked before the blanks are looked for: the pattern search recurses once
                    // per digit, and a blank of tens of thousands of digits overflows the stack.
                    if (chars(url) > kMaxUrlChars) return "A link can be at most 2000 characters";
                    const auto blanks = blanksOf(url);
                    if (!blanks.empty()) {
                        if (blanks.size() > 1 || url.size() < 5 || url.substr(url.size() - 5) != "{{1}}")
                            return "A link can have one blank, {{1}}, at its end";
                        // The example is a list whose first entry must be text that is not blank;
                        // further entries are not looked at. The emptiness test has to come before
                        // the first entry is read.
                        const auto example = b.find("example");
                        if (example == b.end() || !example->is_array() || example->empty() || !(*example)[0].is_string() ||
                            trim((*example)[0].get<std::string>()).empty())
                            return "WhatsApp needs an example link when the URL has a blank";
                    }
                } else if (kind == "PHONE_NUMBER") {
                    ++phones;
                    // An optional "+", one digit, then 5 to 19 digits, spaces, brackets or
                    // hyphens. "123456" is therefore the shortest form that passes and "12345" is
                    // refused. A country code is asked for in the message, but the pattern can't
                    // tell whether one is there.
                    static const std::regex phone(R"(^\+?[0-9][0-9 ()-]{5,19}$)");
                    if (!std::regex_match(trim(text(b, "phone_number")), phone))
                        return "A phone button needs a phone number with its country code";
                } else {
                    return "Unknown button type \"" + text(b, "type") + "\"";
                }
            }
            // WhatsApp keeps quick replies together, apart from the other buttons.
            if (switches > 1) return "Quick replies must be grouped together, apart from the other buttons";
            // The totals are judged once all buttons have been read, so a fault in a single button
            // is reported ahead of too many links or phones.
            if (urls > 2) return "A template can have at most 2 link buttons";
            if (phones > 1) return "A template can have at most 1 phone button";
        }
    }
    // Reached after every component has passed its own checks: a faulty header is reported before
    // a missing body.
    if (!bodyComponent) return "Please add body text";
    // Trimmed for the checks only; the text is stored with its outer blanks as sent.
    const std::string bodyText = trim(text(*bodyComponent, "text"));
    if (bodyText.empty()) return "Please add body text";
    if (chars(bodyText) > kMaxBodyChars) return "The body can be at most 1024 characters";
    // As the list is sorted and free of repeats, entry i must equal i + 1. "{{1}} and {{3}}" gives
    // 1, 3: at i = 1 the value 3 is not 2, so the refusal asks for {{2}}. Order in the text is
    // free: "{{2}} {{1}}" passes.
    const auto blanks = blanksOf(bodyText);
    // WhatsApp fills blanks by position: they run 1, 2, 3 ... with none left out.
    for (size_t i = 0; i < blanks.size(); ++i)
        if (blanks[i] != static_cast<long long>(i + 1))
            return "Blanks must be numbered from {{1}} without gaps: add {{" + std::to_string(i + 1) + "}}";
    if (!blanks.empty()) {
        const auto example = bodyComponent->find("example");
        // Stays null unless the example has the nested shape "body_text": [["Ana", "Friday"]], one
        // outer entry holding a value per blank. A wrong shape and a wrong count then share one
        // refusal.
        const Json* values = nullptr;
        if (example != bodyComponent->end() && example->is_object()) {
            const auto bt = example->find("body_text");
            if (bt != example->end() && bt->is_array() && bt->size() == 1 && (*bt)[0].is_array()) values = &(*bt)[0];
        }
        if (!values || values->size() != blanks.size())
            return "WhatsApp needs one example for each blank (" + std::to_string(blanks.size()) + ")";
        for (const auto& v : *values)
            if (!v.is_string() || trim(v.get<std::string>()).empty()) return "Each blank's example needs text";
    }
    // Required even for a body without blanks, where it must be an empty list.
    const auto variables = body.find("variables");
    if (variables == body.end() || !variables->is_array()) return "\"variables\" must be a list";
    std::vector<std::string> expected;
    // The names are the blank numbers as text: blanks 1 and 2 expect ["1", "2"]. Numbers instead
    // of texts, or the order ["2", "1"], are refused.
    for (const long long n : blanks) expected.push_back(std::to_string(n));
    std::vector<std::string> given;
    for (const auto& v : *variables) {
        if (!v.is_string()) return "\"variables\" must be a list of texts";
        given.push_back(v.get<std::string>());
    }
    if (given != expected) return "\"variables\" must name the body's blanks in order";
    return {};
}

// Moves the caller's templates as the next sync's script says; the counts it answers.
Json runScriptedSync(const Scope& scope, const Json& plan)
{
    long long updated = 0, imported = 0, removed = 0, skipped = 0;
    // Read once, before any step, and not refreshed. All lookups by name and the "examined" count
    // refer to this state, so a template imported by this run is not found by its own "removed"
    // list and counts as skipped there.
    auto all = store().all(kCollection, scope);
    auto byName = [&](const std::string& name) -> std::optional<Json> {
        for (const auto& t : all)
            if (text(t, "templateName") == name) return t;
        return std::nullopt;
    };
    // A list the plan leaves out reads as empty, so a plan may hold any of the three. They run in
    // a fixed order: moves, imports, removals.
    for (const auto& move : plan.value("moves", Json::array())) {
        auto current = byName(text(move, "templateName"));
        if (!current) {
            ++skipped;
            continue;
        }
        Json changes{{"status", text(move, "status")}};
        const std::string status = text(move, "status");
        // Written on every move: without a new reason the null clears the one left from an earlier
        // rejection.
        changes["rejectionReason"] = move.contains("rejectionReason") ? move["rejectionReason"] : Json(nullptr);
        if (status == "APPROVED") changes["approvedAt"] = nowIso();
        if (status == "REJECTED") changes["rejectedAt"] = nowIso();
        store().patch(kCollection, scope, text(*current, "id"), changes);
        ++updated;
    }
    // Taken by value because the entry is completed below before it is stored; the plan itself is
    // const.
    for (Json t : plan.value("imported", Json::array())) {
        if (!t.is_object() || byName(text(t, "templateName"))) {
            ++skipped;
            continue;
        }
        t["channel"] = "WHATSAPP";
        t["vendor"] = "meta";
        // Builds a 13-digit id from the clock: at 1,700,000,123,456 ms the remainder is 123,456
        // and the id is "1000000123456". An id given in the plan is kept.
        if (!t.contains("templateId")) t["templateId"] = std::to_string(1000000000000LL + (nowMillis() % 1000000000LL));
        store().insert(kCollection, scope, t);
        ++imported;
    }
    for (const auto& name : plan.value("removed", Json::array())) {
        // An entry that is not text is passed over without being counted, unlike an unknown name,
        // which adds to "skipped".
        if (!name.is_string()) continue;
        if (auto current = byName(name.get<std::string>())) {
            // Removes the record alone. No retired name is written, so after a scripted removal
            // the name is free for a new template, unlike after DELETE.
            store().remove(kCollection, scope, text(*current, "id"));
            ++removed;
        } else {
            ++skipped;
        }
    }
    return Json{{"examined", static_cast<long long>(all.size())},
                {"updated", updated},
                {"imported", imported},
                {"removed", removed},
                {"skipped", skipped}};
}

// Without a script: templates that have waited their review time are approved.
Json runReviewSync(const Scope& scope)
{
    // Each template ends in exactly one of the two counts, so together they equal "examined". The
    // answer has the same keys as the scripted sync, with imports and removals fixed at 0.
    long long updated = 0, skipped = 0;
    const auto all = store().all(kCollection, scope);
    for (const auto& t : all) {
        if (text(t, "status") != "PENDING_APPROVAL") {
            ++skipped;
            continue;
        }
        // Falls back to "updatedAt" for a record without "submittedAt". If the chosen time can't
        // be parsed, the template is skipped and stays in review.
        const auto since = parseInstantMs(text(t, "submittedAt").empty() ? text(t, "updatedAt") : text(t, "submittedAt"));
        // The limit is inclusive: at 59,999 ms the template still waits, at 60,000 ms it is
        // approved.
        if (!since || nowMillis() - *since < kReviewSeconds * 1000) {
            ++skipped;
            continue;
        }
        store().patch(kCollection, scope, text(t, "id"),
                      Json{{"status", "APPROVED"}, {"approvedAt", nowIso()}, {"rejectionReason", nullptr}});
        ++updated;
    }
    return Json{{"examined", static_cast<long long>(all.size())},
                {"updated", updated},
                {"imported", 0},
                {"removed", 0},
                {"skipped", skipped}};
}

}  // namespace

LS_ROUTES(message_templates)
{
    // Create looks names up with allWhere on "templateName" in both collections, which is the
    // field indexed here.
    store().indexField(kCollection, "templateName");
    store().indexField(kRetiredNames, "templateName");

    routes
        .add(Role::api, "GET", "/messaging/templates",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "messaging_view")) return;
                 const std::string channel = upper(req.queryValue("channel"));
                 const std::string vendor = lower(req.queryValue("vendor"));
                 auto items = store().all(kCollection, callerScope(req));
                 // Sorted before the filters and the paging, so that page 1 holds the newest
                 // templates that match.
                 newestFirst(items);
                 std::vector<Json> out;
                 for (auto& t : items) {
                     // A missing query value filters nothing. Both sides are brought to one letter
                     // case, so "whatsapp" finds "WHATSAPP".
                     if (!channel.empty() && upper(text(t, "channel")) != channel) continue;
                     if (!vendor.empty() && lower(text(t, "vendor")) != vendor) continue;
                     out.push_back(shown(std::move(t)));
                 }
                 const std::string limit = req.queryValue("limit", "all");
                 // Stays 0 for "all"; a negative limit is raised to the same 0. Text that
                 // std::stoi can't read, or a number too large for int, throws and is answered
                 // with 400.
                 int perPage = 0;
                 if (limit != "all") {
                     try {
                         perPage = std::max(0, std::stoi(limit));
                     } catch (...) {
                         return res.error(400, "\"limit\" must be a number or \"all\"", "validation_error");
                     }
                 }
                 int page = 1;
                 // Unlike "limit", an unreadable page is no error: std::stoi throws before the
                 // assignment, so page keeps its 1.
                 try {
                     page = std::stoi(req.queryValue("page", "1"));
                 } catch (...) {
                 }
                 res.success(Page::slice(std::move(out), page, perPage).toJson());
             })
        .auth();

    routes
        .add(Role::api, "POST", "/messaging/templates",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "messaging_management")) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const Scope scope = callerScope(req);
                 if (upper(text(body, "channel")) != "WHATSAPP" || lower(text(body, "vendor")) != "meta")
                     return res.error(400, "Only WhatsApp templates (channel WHATSAPP, vendor meta) can be created here",
                                      "validation_error");
                 // Used exactly as sent, without trimming, so a name with a leading or trailing
                 // space fails the pattern below.
                 const std::string name = text(body, "templateName");
                 static const std::regex namePattern("^[a-z0-9_]+$");
                 if (name.empty()) return res.error(400, "Please enter a name", "validation_error");
                 // Comes before the match so that the regular expression never works on a name of
                 // unbounded length.
                 if (name.size() > kMaxNameLength)
                     return res.error(400, "A template name can be at most 512 characters", "validation_error");
                 if (!std::regex_match(name, namePattern))
                     return res.error(400, "Use only lowercase letters, numbers and underscores", "validation_error");
                 // Names are unique within one account whatever the language: "promo" in "en"
                 // blocks "promo" in "en_US".
                 if (!store().allWhere(kCollection, scope, "templateName", name).empty())
                     return res.error(400, "A template named " + name + " already exists", "duplicate_name");
                 if (nameRetired(scope, name))
                     return res.error(400,
                                      "The name " + name +
                                          " was used by a removed template. WhatsApp lets it be reused after about a month",
                                      "name_retired");
                 const std::string category = upper(text(body, "category"));
                 if (!oneOf(category, std::begin(kCategories), std::end(kCategories)))
                     return res.error(400, "\"category\" must be MARKETING, UTILITY or AUTHENTICATION", "validation_error");
                 const std::string language = text(body, "language");
                 // Two or three lowercase letters, optionally "_" and two capitals: "en", "fil"
                 // and "en_US" pass; "EN" and "en-US" do not.
                 static const std::regex languagePattern("^[a-z]{2,3}(_[A-Z]{2})?$");
                 if (!std::regex_match(language, languagePattern))
                     return res.error(400, "\"language\" must be a WhatsApp language code such as en or en_US",
                                      "validation_error");
                 // Must pass before the record is built, since the record reads body["content"]
                 // and body["variables"] on the strength of this check.
                 if (const std::string problem = contentProblem(body); !problem.empty())
                     return res.error(400, problem, "validation_error");
                 Json record{{"channel", "WHATSAPP"},
                             {"vendor", "meta"},
                             {"templateName", name},
                             {"category", category},
                             {"language", language},
                             {"status", "PENDING_APPROVAL"},
                             {"content", body["content"]},
                             {"variables", body["variables"]},
                             {"templateId", std::to_string(1000000000000LL + (nowMillis() % 1000000000LL))},
                             {"submittedAt", nowIso()}};
                 res.success(shown(store().insert(kCollection, scope, record)), 201);
             })
        .auth();

    routes
        .add(Role::api, "PUT", "/messaging/templates/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "messaging_management")) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const Scope scope = callerScope(req);
                 auto current = store().get(kCollection, scope, req.param("id"));
                 if (!current) return res.error(404, "Template not found", "not_found");
                 // Sending the unchanged name along is accepted, so a client may return the whole
                 // template; the language is treated alike.
                 if (body.contains("templateName") && text(body, "templateName") != text(*current, "templateName"))
                     return res.error(400, "WhatsApp doesn't allow changing a template's name", "validation_error");
                 if (body.contains("language") && text(body, "language") != text(*current, "language"))
                     return res.error(400, "WhatsApp doesn't allow changing a template's language after it's created.",
                                      "validation_error");
                 const std::string status = text(*current, "status");
                 if (status == "PENDING_APPROVAL")
                     return res.error(400, "This template is in review with WhatsApp. You can edit it once the review ends",
                                      "in_review");
                 // An edit always goes back to review, and the new "submittedAt" starts the wait
                 // afresh. Content or variables left out become null here, but that never reaches
                 // the store: contentProblem refuses such a body first.
                 Json changes{{"content", body.value("content", Json())},
                              {"variables", body.value("variables", Json())},
                              {"status", "PENDING_APPROVAL"},
                              {"rejectionReason", nullptr},
                              {"submittedAt", nowIso()}};
                 if (body.contains("category")) {
                     const std::string category = upper(text(body, "category"));
                     if (!oneOf(category, std::begin(kCategories), std::end(kCategories)))
                         return res.error(400, "\"category\" must be MARKETING, UTILITY or AUTHENTICATION", "validation_error");
                     // Compared with the stored category, so an approved template may carry its
                     // own category along. Rejected, paused or other templates outside review may
                     // change it.
                     if (status == "APPROVED" && category != upper(text(*current, "category")))
                         return res.error(400, "WhatsApp doesn't allow changing an approved template's category.",
                                          "validation_error");
                     changes["category"] = category;
                 }
                 // The last check before the two writes below. The first of them empties the
                 // content, so a refusal after that point would leave the template without any.
                 if (const std::string problem = contentProblem(body); !problem.empty())
                     return res.error(400, problem, "validation_error");
                 // Merge patch would merge the old components into the new: the content is replaced whole.
                 store().patch(kCollection, scope, req.param("id"), Json{{"content", nullptr}});
                 // The answer comes from the second patch, the one that fills in the new content;
                 // the record was found above, which is why the result is dereferenced directly.
                 res.success(shown(*store().patch(kCollection, scope, req.param("id"), changes)));
             })
        .auth();

    routes
        .add(Role::api, "DELETE", "/messaging/templates/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "messaging_management")) return;
                 const Scope scope = callerScope(req);
                 // Fetched before the removal, because the retired entry written afterwards needs
                 // the template's name.
                 auto current = store().get(kCollection, scope, req.param("id"));
                 if (!current) return res.error(404, "Template not found", "not_found");
                 store().remove(kCollection, scope, req.param("id"));
                 store().insert(kRetiredNames, scope,
                                Json{{"templateName", text(*current, "templateName")}, {"retiredAtMs", nowMillis()}});
                 res.success(Json{{"id", req.param("id")}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/messaging/templates/sync",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "messaging_view")) return;
                 const Scope scope = callerScope(req);
                 const auto plans = store().all(kSyncPlans, scope);
                 if (!plans.empty()) {
                     const Json plan = plans.front();
                     // Dropped before it is run, so a script serves one sync; the one after it
                     // finds no plan and falls to runReviewSync. The copy taken above keeps the
                     // plan usable after the removal.
                     store().remove(kSyncPlans, scope, text(plan, "id"));
                     return res.success(runScriptedSync(scope, plan));
                 }
                 res.success(runReviewSync(scope));
             })
        .auth();

    // ----- test hooks -----
    // What the next sync of an account does: {"brand", "owner", "moves": [{"templateName",
    // "status", "rejectionReason"?}], "imported": [templates], "removed": [names]}.
    routes
        .add(Role::any, "POST", "/__test/messaging/templates/sync-plan",
             [](Request& req, Response& res) {
                 if (!req.json.is_object()) return res.error(400, "A plan object is needed");
                 const Scope scope{text(req.json, "brand"), text(req.json, "owner")};
                 // Clears an earlier plan of the same account, so the newest one replaces it
                 // instead of queueing behind it.
                 store().removeWhere(kSyncPlans, scope, "kind", "sync");
                 Json plan = req.json;
                 // Brand and owner have already gone into the scope, which is where the sync looks
                 // the plan up; the stored plan keeps just the script.
                 plan.erase("brand");
                 plan.erase("owner");
                 // This is the mark removeWhere searches for above. It is set after the copy, so a
                 // "kind" sent in the request is overwritten and can't keep a plan from being
                 // replaced.
                 plan["kind"] = "sync";
                 res.success(shown(store().insert(kSyncPlans, scope, plan)));
             })
        .testOnly();
}
