// Customer reviews of the account's listings and apps ("reviews", owned by the account), each
// with the reply already published and the assistant's reply draft. A draft is a REVIEW_REPLY
// pending action (decided in pending_actions.cpp): while it is pending the review carries it as
// "draft"; once approved, the text it published is the review's "responseText"; a skipped draft
// leaves the review without one. Lists are paged by an opaque cursor and answered bare, without
// the envelope. Inside a team reading needs "reviews_view"; deciding a draft needs
// "reviews_manage", which the pending-action routes check.
#include "internal.h"

#include <algorithm>

using namespace ls;

namespace {

const char* const kCollection = "reviews";
const char* const kActions = "pending_actions";
constexpr int kMaxLimit = 100;

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// 403 while acting for a leader without the read flag.
bool mayReadReviews(const Request& req, Response& res)
{
    const Principal& p = *req.principal;
    if (!p.actingFor.empty() && !memberHoldsFlag(p.brand, p.actingFor, p.userId, "reviews_view")) {
        res.error(403, "You do not have permission to view reviews", "forbidden");
        return false;
    }
    return true;
}

// The review as the client reads it: the pending draft joined in, an approved draft's text as
// the published reply. The link to the action stays inside the service.
Json shaped(const Scope& scope, Json review)
{
    const std::string actionId = text(review, "pendingActionId");
    review.erase("pendingActionId");
    review.erase("id");
    review.erase("createdAt");
    review.erase("updatedAt");
    if (actionId.empty()) return review;
    const auto action = store().get(kActions, scope, actionId);
    if (!action) return review;
    const Json& payload = action->contains("payload") && (*action)["payload"].is_object() ? (*action)["payload"] : Json();
    const std::string status = text(*action, "status");
    if (status == "PENDING") {
        review["draft"] = Json{{"pendingActionId", actionId},
                               {"draftReplyText", text(payload, "draftReplyText")},
                               {"status", status},
                               {"createdAt", text(*action, "createdAt")}};
    } else if (status == "APPROVED" && !text(payload, "responseText").empty()) {
        review["responseText"] = text(payload, "responseText");
    }
    return review;
}

// The state the client derives: replied when a non-blank reply is published, else drafted when a
// draft waits, else new.
std::string stateOf(const Json& review)
{
    if (!blank(text(review, "responseText"))) return "replied";
    return review.contains("draft") ? "drafted" : "new";
}

// The rating as the client reads it (an integer, or the text of one), for the filter.
std::optional<long long> ratingOf(const Json& review)
{
    auto it = review.find("rating");
    if (it == review.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoll(s);
    }
    return std::nullopt;
}

// A field as the client reads it: in camelCase, else in snake_case (the seed writes some
// reviews each way).
std::string field(const Json& review, const char* camel, const char* snake)
{
    const std::string value = text(review, camel);
    return value.empty() ? text(review, snake) : value;
}

// Newest first by the vendor's last change, else by when it was written, whichever spelling.
std::string sortKey(const Json& review)
{
    const std::string updated = field(review, "vendorUpdatedAt", "vendor_updated_at");
    return updated.empty() ? field(review, "vendorCreatedAt", "vendor_created_at") : updated;
}

void listReviews(Request& req, Response& res)
{
    if (!mayReadReviews(req, res)) return;
    const std::string state = req.queryValue("state");
    if (state != "drafted" && state != "replied" && state != "new" && state != "all")
        return res.error(400, "\"state\" must be one of drafted, replied, new, all", "validation_error");
    const std::string ratingText = req.queryValue("rating");
    std::optional<long long> rating;
    if (!ratingText.empty()) {
        const int r = engine::intQuery(req, "rating", -1, 1, 5);
        if (r < 1 || std::to_string(r) != ratingText)
            return res.error(400, "\"rating\" must be a whole number from 1 to 5", "validation_error");
        rating = r;
    }
    const int limit = engine::intQuery(req, "limit", 20, 1, kMaxLimit);
    const std::string cursorText = req.queryValue("cursor");
    long long offset = 0;
    if (!cursorText.empty()) {
        // The cursor is the offset of the next page, as this service wrote it.
        if (cursorText.rfind("c", 0) != 0 || cursorText.size() > 10 ||
            !std::all_of(cursorText.begin() + 1, cursorText.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            cursorText.size() < 2)
            return res.error(400, "Unknown cursor", "validation_error");
        offset = std::stoll(cursorText.substr(1));
    }
    const std::string provider = req.queryValue("provider");
    const std::string subjectId = req.queryValue("subjectId");

    const Scope scope = callerScope(req);
    std::vector<Json> matched;
    for (Json review : store().all(kCollection, scope)) {
        if (!provider.empty() && text(review, "provider") != provider) continue;
        // Reviews come with either spelling of the subject's key, as the client reads them.
        if (!subjectId.empty() && field(review, "subjectId", "subject_id") != subjectId) continue;
        if (rating && ratingOf(review) != rating) continue;
        Json out = shaped(scope, std::move(review));
        if (state != "all" && stateOf(out) != state) continue;
        matched.push_back(std::move(out));
    }
    std::stable_sort(matched.begin(), matched.end(), [](const Json& a, const Json& b) { return sortKey(a) > sortKey(b); });
    Json items = Json::array();
    for (long long i = offset; i < (long long)matched.size() && i < offset + limit; ++i) items.push_back(matched[size_t(i)]);
    const long long next = offset + limit;
    res.json(200, Json{{"items", items},
                       {"nextCursor", next < (long long)matched.size() ? Json("c" + std::to_string(next)) : Json()},
                       {"totalApprox", matched.size()}});
}

void getReview(Request& req, Response& res)
{
    if (!mayReadReviews(req, res)) return;
    const Scope scope = callerScope(req);
    const std::string provider = req.param("provider");
    const std::string reviewId = req.param("reviewId");
    for (Json review : store().all(kCollection, scope)) {
        const std::string id = field(review, "reviewId", "review_id");
        if (id != reviewId || text(review, "provider") != provider) continue;
        return res.json(200, shaped(scope, std::move(review)));
    }
    res.error(404, "Review not found", "not_found");
}

// ----- seed -------------------------------------------------------------------------------------

// 45 reviews of the demo owner's two subjects: the three platforms and one the client does not
// know, both key spellings, ratings as integers, text, a real number, out of range and missing,
// a blank published reply, a draft beside a published reply, and ids holding "/" and spaces.
void seedReviews(Store& s)
{
    const Scope owner{"mendara", "usr-mendara-owner"};
    const char* providers[] = {"google_business_profile", "app_store_connect", "google_play_console"};
    const char* subjects[][2] = {{"sub-owner-ward4", "Ward 4"}, {"sub-owner-council", "Lindqvist for Council"}};
    const char* authors[] = {"Margaret Osei", "Tomas Lind",  "Priya Raman", "Jon Edwards", "Aiko Sato",    "Dev Malik",
                             "Ruth Okonjo",   "Sam Whitley", "Elena Varga", "Callum Reid", "Nadia Haddad", "Owen Price"};
    // Words that agree with their stars, three of each; a review with no usable rating reads as mixed.
    const char* bodies[][3] = {
        {"Waited forty minutes at the ward office and nobody answered the phone.",
         "Reported the broken street light on Mill Lane three times. Still dark.",
         "Nobody replied to my email about the bin collections."},
        {"The surgery was cancelled at the last minute and the notice went up an hour before.",
         "Hard to get an answer about the parking permits.\nThe form keeps timing out before I can send it.",
         "Polite, but the crossing is still not fixed after two months."},
        {"Useful surgery, though the queue was long.", "Some progress on the bus route, not much on the potholes.",
         "Answered in the end, after a reminder."},
        {"Came to the surgery at the library.\nAvery listened and followed up the same week, which I did not "
         "expect.",
         "Good turnout at the town hall and the questions were taken seriously.", "Quick answer about the library hours."},
        {"Great community event, well organised and friendly staff.",
         "The crossing on Mill Lane is finally in. Thank you for pushing it.", "Sorted our parking problem in a week."},
    };
    for (int i = 0; i < 45; ++i) {
        Json r;
        const bool snake = i % 4 == 1;
        const std::string id = i == 7 ? "rev/with slash 7" : (i == 8 ? "rev 8 with blanks" : "rev-" + std::to_string(i));
        const char* provider = i == 44 ? "yelp_business" : providers[i % 3];
        const auto& subject = subjects[i % 2];
        r[snake ? "review_id" : "reviewId"] = id;
        r["provider"] = provider;
        r[snake ? "subject_id" : "subjectId"] = subject[0];
        r[snake ? "subject_name" : "subjectName"] = subject[1];
        switch (i) {
        case 2: r["rating"] = "5"; break;
        case 3: r["rating"] = 4.0; break;
        case 4: r["rating"] = 0; break;
        case 5: r["rating"] = 7; break;
        case 6: break;  // no rating at all
        default: r["rating"] = 1 + (i * 3) % 5;
        }
        const int stars = r.contains("rating") ? (r["rating"].is_string() ? std::stoi(r["rating"].get<std::string>())
                                                                          : int(r["rating"].get<double>()))
                                               : 0;
        const char* titles[] = {"Nobody answered", "Slow to act", "Got there in the end", "Listened", "Quick response"};
        if (i % 3 == 0) r["title"] = i % 6 == 0 ? titles[stars >= 1 && stars <= 5 ? stars - 1 : 2] : "  ";
        const std::string author = i % 5 != 4 ? authors[i % 12] : "";
        // Every fifth review is stars only, by someone who gave no name.
        if (i % 5 != 4) {
            r["body"] = bodies[stars >= 1 && stars <= 5 ? stars - 1 : 2][(i / 5) % 3];
            r[snake ? "author_name" : "authorName"] = author;
        } else {
            r["body"] = "";
        }
        // Written as on the seed's day (the 17th) and moved to today like the seed files' dates.
        const std::string day = "2026-12-" + std::string(i % 16 < 9 ? "0" : "") + std::to_string(1 + i % 16);
        r[snake ? "vendor_created_at" : "vendorCreatedAt"] = seedDate(day + "T09:00:00.000Z");
        if (i % 2 == 0) r["vendorUpdatedAt"] = seedDate(day + "T10:" + std::to_string(10 + i) + ":00.000Z");
        if (std::string(provider) == "google_business_profile")
            r["vendorUrl"] = "https://business.google.com/reviews/" + std::to_string(i);
        if (i == 10) r["vendorUrl"] = "javascript:alert(1)";
        r["language"] = "en";
        r["vendorAccountId"] = "acct-" + std::to_string(i % 3);
        // Published replies: every fifth review, one of them only spaces.
        if (i % 5 == 0) r["responseText"] = i == 15 ? "   " : "Thank you for taking the time to write to us.";
        // Drafts: roughly half, one beside a published reply (review 20).
        if (i % 2 == 1 || i == 20 || i == 15) {
            Json action{{"id", "pa-review-" + std::to_string(i)},
                        {"actionType", "REVIEW_REPLY"},
                        {"kind", "REVIEW_REPLY"},
                        {"status", "PENDING"},
                        {"title", "Reply to a review"},
                        {"decidedIn", "reviews"},
                        {"platform", provider},
                        {"payload",
                         {{"provider", provider},
                          {"reviewId", id},
                          {"draftReplyText", author.empty() ? "Thank you for your review. We read every one."
                                                            : "Thank you for your review, " + author + ". We read every one."}}}};
            s.insert(kActions, owner, action);
            r["pendingActionId"] = "pa-review-" + std::to_string(i);
        }
        s.insert(kCollection, owner, r);
    }
    // The Quorvel owner's union: a few reviews, Kim Lee's waiting on the reply the home's review
    // queue offers (the same pending action), so the two never disagree.
    const Scope quorvel{"quorvel", "usr-quorvel-owner"};
    struct QuorvelReview {
        const char* id;
        const char* provider;
        int rating;
        const char* author;
        const char* body;
        const char* day;
        const char* reply;
        const char* actionId;
    };
    const QuorvelReview quorvelReviews[] = {
        {"rev-q-1", "google_business_profile", 4, "Kim Lee", "Helpful drop-in, sorted my deposit question.",
         "2026-12-14T10:00:00.000Z", nullptr, "pa-quorvel-review-1"},
        {"rev-q-2", "google_business_profile", 5, "Rosa Mendes",
         "The repairs clinic got our landlord to fix the boiler within a week.", "2026-12-11T16:20:00.000Z",
         "Thank you, Rosa. Glad the boiler is sorted before the cold snap.", nullptr},
        {"rev-q-3", "google_business_profile", 2, "Declan Hart",
         "Left two messages about the rent increase meeting and heard nothing back.", "2026-12-09T08:45:00.000Z", nullptr,
         nullptr},
        {"rev-q-4", "google_business_profile", 5, "", "", "2026-12-05T12:00:00.000Z", nullptr, nullptr},
    };
    for (const QuorvelReview& q : quorvelReviews) {
        Json r{{"reviewId", q.id},
               {"provider", q.provider},
               {"subjectId", "sub-quorvel-union"},
               {"subjectName", "Harbourside Tenants Union"},
               {"rating", q.rating},
               {"body", q.body},
               {"vendorCreatedAt", seedDate(q.day)},
               {"language", "en"},
               {"vendorAccountId", "acct-q-0"}};
        if (*q.author) r["authorName"] = q.author;
        if (q.reply) r["responseText"] = q.reply;
        if (q.actionId) r["pendingActionId"] = q.actionId;
        s.insert(kCollection, quorvel, r);
    }
    // One review of another account, under an id the owner's list also has.
    s.insert(kCollection, Scope{"mendara", "usr-mendara-leader2"},
             Json{{"reviewId", "rev-1"}, {"provider", "google_business_profile"}, {"rating", 3}, {"body", "Not yours."}});
}

const SeedRegistrar reviewsSeed(seedReviews);

}  // namespace

LS_ROUTES(reviews)
{
    routes.add(Role::api, "GET", "/reviews", listReviews).auth().sameUntilWritten();
    routes.add(Role::api, "GET", "/reviews/:provider/:reviewId", getReview).auth();
}
