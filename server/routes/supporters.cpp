// Supporters: a leader's supporter card (a public support link and its QR code), the pledges people
// make through it, and the relations that follow. A relation belongs to its leader (the record's
// owner, "operatorId") and names its supporter ("supporterUserId"). The leader reads, tags and
// ends their supporters; the supporter reads the leaders they back, changes the level or
// withdraws. Anyone signed in may look a card up by id or slug to pledge. A new card retires the
// leader's previous one: its id and slug answer 404 from then on. "/auth/me" reads the relations
// that are not ended for "supporterOf".
#include "internal.h"
#include "qr_png.h"
#include "service.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

using namespace ls;

namespace {

// The seeds and the routes must use the same two collection names, since a record inserted under
// one name is looked up under that name alone.
constexpr const char* kCards = "supporter_cards";
constexpr const char* kRelations = "supporters";

// Matching is exact and case-sensitive, so "full" is refused. A further level would also need a
// branch in categoryOf, which otherwise files it under "II", and a key in the byLevel counter of
// the list route, which skips levels it does not hold.
const std::set<std::string> kLevels = {"SENSITIVE", "REGULAR", "FULL"};
// These are the statuses a leader may set through the status route. Which of them close a relation
// for good is decided in supportRelationEnded, not here.
const std::set<std::string> kStatuses = {"PENDING", "CONFIRMED", "DECLINED", "SUSPENDED", "TERMINATED"};

// An empty owner widens the scope to the whole brand, so records of other leaders are within
// reach. Code that uses it has to narrow the result to the caller itself, as ownRelationTo does;
// the leader's own routes use callerScope instead.
Scope brandScope(const Request& req) { return Scope{req.principal->brand, {}}; }

bool ended(const Json& relation) { return ls::supportRelationEnded(relation); }

// The category a relation of this level belongs to: "I" full office support, "II" regular
// support, "SENSITIVE" selective support.
std::string categoryOf(const std::string& level)
{
    // Whatever is neither FULL nor SENSITIVE falls through to "II". The routes check the level
    // against kLevels first, so there the fallthrough means REGULAR.
    if (level == "FULL") return "I";
    if (level == "SENSITIVE") return "SENSITIVE";
    return "II";
}

std::optional<Json> userOf(const std::string& brand, const std::string& id)
{
    // An empty id means there is no such user, and the store is not asked. Callers treat this the
    // same way as an id without an account.
    if (id.empty()) return std::nullopt;
    return store().get("users", Scope{brand, {}}, id);
}

std::string supportLinkFor(const std::string& brand, const std::string& slug)
{
    // Any brand other than "quorvel" gets the "mendara" host. The result is stored on the card and
    // drawn into its QR code when the card is made, so a change here reaches new cards and leaves
    // existing ones with their old link.
    return "https://" + std::string(brand == "quorvel" ? "quorvel" : "mendara") + ".example/support/" + slug;
}

// A card as it leaves the service: its leader's public face, never the slug's bookkeeping.
Json shownCard(const Json& card, const std::string& brand)
{
    // Fields are copied one by one, so a new field on the stored card stays hidden until it is
    // added here. The defaults cover records that lack a field; a card without "isActive" is shown
    // as active, which agrees with activeCard.
    Json out{{"id", text(card, "id")},
             {"cardId", text(card, "cardId")},
             {"leaderId", text(card, "leaderId")},
             {"supportLink", text(card, "supportLink")},
             {"qrCode", card.value("qrCode", Json(""))},
             {"qrCodeDataUrl", card.value("qrCodeDataUrl", Json(nullptr))},
             {"isActive", card.value("isActive", Json(true))},
             {"createdAt", card.value("createdAt", Json(nowIso()))},
             {"updatedAt", card.value("updatedAt", Json(nowIso()))}};
    // The leader is read at the time of the request, so a changed name or avatar shows at once on
    // existing cards. An introduction on the card wins over the one in the account, which is used
    // when the card has no such key. If the account is gone, the answer has no "leader" at all.
    if (auto leader = userOf(brand, text(card, "leaderId")))
        out["leader"] = {{"id", text(*leader, "id")},
                         {"name", text(*leader, "name")},
                         {"avatarUrl", leader->value("avatar", Json(nullptr))},
                         {"introduction",
                          card.contains("introduction") ? card["introduction"] : leader->value("introduction", Json(nullptr))}};
    return out;
}

// Finds the first live card in the brand whose field equals the value, whoever owns it. Retired
// cards stay in the store with "isActive" false and are passed over here, which is what makes an
// old card id answer 404; a missing flag counts as active.
std::optional<Json> activeCard(const std::string& brand, const std::string& field, const std::string& value)
{
    if (value.empty()) return std::nullopt;
    for (auto& c : store().allWhere(kCards, Scope{brand, {}}, field, value))
        if (c.value("isActive", true)) return c;
    return std::nullopt;
}

// Builds the card's fields without an id or timestamps: the seeds add their own, and the generate
// route shows the record that the insert returns. The caller is responsible for retiring earlier
// cards first.
Json makeCard(const std::string& brand, const std::string& leaderId, const std::string& slug, bool dataUrlPrefix)
{
    const std::string link = supportLinkFor(brand, slug);
    // The QR image encodes the same string that is stored as "supportLink", so the two have to
    // come from one value.
    const std::string png = base64(qrPng(link));
    std::string cardId = "MC-";
    // The cast to unsigned char is required because toupper is undefined for negative char values.
    // The resulting code is a field of its own: the card routes look a card up by the record's
    // "id", not by this "MC-" code.
    for (char c : randomToken(3)) cardId.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    return {{"cardId", cardId},
            {"leaderId", leaderId},
            {"slug", slug},
            {"supportLink", link},
            {"qrCode", dataUrlPrefix ? "data:image/png;base64," + png : png},
            {"qrCodeDataUrl", nullptr},
            {"isActive", true}};
}

// The person of a relation: the account when there is one, else the details the pledge recorded.
Json personOf(const Json& relation, const std::string& brand)
{
    // The account wins whenever it exists, so later changes to a name or email show on old
    // relations too. The confirm route stores no "person" block, so relations made there depend on
    // the account; the seeded ones carry the block for ids without one.
    const std::string id = text(relation, "supporterUserId");
    if (auto user = userOf(brand, id))
        return {{"id", id},
                {"name", text(*user, "name")},
                {"email", text(*user, "email")},
                {"phone", user->value("phone", Json(nullptr))},
                {"twitterId", user->value("twitterId", Json(nullptr))}};
    // A relation may have neither an account nor a "person" block. The empty object keeps the
    // lookups below valid in that case.
    const Json person = relation.value("person", Json::object());
    return {{"id", id},
            {"name", text(person, "name")},
            {"email", text(person, "email")},
            {"phone", person.value("phone", Json(nullptr))},
            {"twitterId", person.value("twitterId", Json(nullptr))}};
}

// The shape both sides receive: "operatorId" leaves as "leaderId" and "supporterUserId" as
// "supporterId". Tags are left out on purpose of this split, since supporters get this answer from
// the confirm and relationship routes; shownSupporter adds them for the leader's list.
Json shownRelation(const Json& r)
{
    return {{"id", text(r, "id")},
            {"leaderId", text(r, "operatorId")},
            {"supporterId", text(r, "supporterUserId")},
            {"status", text(r, "status")},
            {"supportLevel", r.value("supportLevel", Json("REGULAR"))},
            {"subcategory", r.value("subcategory", Json(nullptr))},
            {"message", r.value("message", Json(nullptr))},
            {"skills", r.value("skills", Json(nullptr))},
            {"availability", r.value("availability", Json(nullptr))},
            {"confirmedAt", r.value("confirmedAt", Json(nullptr))},
            // The store stamps both on every record it keeps: the list is built from the store alone.
            {"createdAt", r.value("createdAt", Json(nullptr))},
            {"updatedAt", r.value("updatedAt", r.value("createdAt", Json(nullptr)))}};
}

Json shownSupporter(const Json& r, const std::string& brand)
{
    Json out = shownRelation(r);
    out["supporter"] = personOf(r, brand);
    // Clients can rely on an array here: a relation with missing or malformed tags is shown with
    // an empty list.
    out["tags"] = r.contains("tags") && r["tags"].is_array() ? r["tags"] : Json::array();
    return out;
}

// The caller's relation to a leader that has not ended.
std::optional<Json> ownRelationTo(const Request& req, const std::string& leaderId)
{
    // The relation is owned by the leader, so the search has to run over the whole brand and is
    // narrowed by the caller's user id instead. Ended relations are skipped because a supporter
    // who withdrew and pledged again has an old record next to the live one, and only the live one
    // may be changed.
    for (auto& r : store().allWhere(kRelations, brandScope(req), "supporterUserId", req.principal->scopeUserId()))
        if (text(r, "operatorId") == leaderId && !ended(r)) return r;
    return std::nullopt;
}

bool hasTag(const Json& r, const std::string& tag)
{
    // Older or hand-made records may have no tags, or something other than an array; both count as
    // having none. Entries that are not strings are ignored, and the comparison is exact,
    // including case.
    if (!r.contains("tags") || !r["tags"].is_array()) return false;
    return std::any_of(r["tags"].begin(), r["tags"].end(), [&](const Json& t) { return t.is_string() && t == tag; });
}

std::vector<std::string> splitTags(const std::string& joined)
{
    std::vector<std::string> out;
    size_t at = 0;
    // The bound includes joined.size() so that a trailing comma is handled: for "a," the second
    // round starts at 2, where substr still allows the position and gives an empty part, which is
    // dropped. For "a,,b" the result is "a" and "b". An empty string gives an empty list, which
    // the list route reads as no tag filter. Spaces around a tag are kept.
    while (at <= joined.size()) {
        const size_t comma = joined.find(',', at);
        const std::string part = joined.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

// A body's list of non-empty texts under `key`; answers 400 and gives false otherwise.
bool textList(const Json& body, const char* key, std::vector<std::string>& out, Response& res)
{
    const auto it = body.find(key);
    // A missing key, a value of another type and an empty array get the same answer, so a tag
    // change with nothing to do is refused rather than reported as a success.
    if (it == body.end() || !it->is_array() || it->empty()) {
        res.error(400, std::string("Field ") + key + " must be a non-empty list of strings", "validation_error");
        return false;
    }
    for (const auto& v : *it) {
        if (!v.is_string() || v.get<std::string>().empty()) {
            res.error(400, std::string("Field ") + key + " must be a non-empty list of strings", "validation_error");
            return false;
        }
        // Texts are appended as they are checked, so after a false result the list may be partly
        // filled. The caller has to stop then, because the error answer is already written.
        out.push_back(v.get<std::string>());
    }
    return true;
}

// The leader's relations with the supporters named (by supporter user id); 404 when one is not
// the leader's.
bool leaderRelations(const Request& req, const std::vector<std::string>& supporterIds, std::vector<Json>& out, Response& res)
{
    // callerScope limits the search to relations the caller owns, so another leader's supporter is
    // reported as not found.
    const Scope own = callerScope(req);
    for (const auto& id : supporterIds) {
        auto found = store().allWhere(kRelations, own, "supporterUserId", id);
        if (found.empty()) {
            res.error(404, "Supporter not found", "not_found");
            return false;
        }
        // One supporter can have several relations with the same leader, for example a terminated
        // one and a newer pledge. They are all taken, ended ones included, so their tags stay
        // alike.
        for (auto& r : found) out.push_back(std::move(r));
    }
    return true;
}

// Shared body of the add and remove routes. Both lists are checked and all supporters resolved
// before the first write, so an unknown id in the middle of the list leaves every relation as it
// was.
void changeTags(Request& req, Response& res, bool add)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    std::vector<std::string> ids, tags;
    if (!textList(body, "supporterIds", ids, res) || !textList(body, "tags", tags, res)) return;
    std::vector<Json> relations;
    if (!leaderRelations(req, ids, relations, res)) return;
    for (const auto& r : relations) {
        // The patch replaces the whole "tags" array, so the new one starts from the existing
        // entries. Adding keeps them all; removing drops the strings that are named and keeps
        // anything that is not a string.
        Json next = Json::array();
        if (r.contains("tags") && r["tags"].is_array())
            for (const auto& t : r["tags"])
                if (add || !(t.is_string() && std::find(tags.begin(), tags.end(), t.get<std::string>()) != tags.end()))
                    next.push_back(t);
        // The check runs against the list being built, so a tag repeated in the request is added
        // once: "donor" on the relation plus a request for "donor", "press", "press" gives
        // "donor", "press". Existing order is kept and new tags go to the end.
        if (add)
            for (const auto& t : tags)
                if (!hasTag(Json{{"tags", next}}, t)) next.push_back(t);
        store().patch(kRelations, callerScope(req), text(r, "id"), Json{{"tags", next}});
    }
    // The number counts relations written, not supporters named or tags changed. A supporter with
    // two relations counts as two, and a relation that already had the tags counts as well.
    res.success(Json{{"updated", relations.size()}});
}

void seedSupporters(Store& s)
{
    // The LL suffix makes the arithmetic below 64-bit. A day is 86,400,000 ms, so the 40 days used
    // for the cards already come to 3,456,000,000, more than a 32-bit int can hold.
    const long long day = 24LL * 3600 * 1000;
    const long long now = nowMillis();
    // Cards: the Mendara owner's QR behind a data-URL prefix, the second leader's bare; the staff
    // member has none.
    struct CardSeed {
        const char* brand;
        const char* leader;
        const char* slug;
        const char* id;
        bool dataUrl;
        const char* introduction;
    };
    const CardSeed cards[] = {{"mendara", "usr-mendara-owner", "avery-lindqvist", "card-m-owner", true,
                               "Standing for Riverside council: cleaner streets, a library open late, a market on Sundays."},
                              {"mendara", "usr-mendara-leader2", "rosa-delacroix", "card-m-leader2", false, nullptr},
                              {"quorvel", "usr-quorvel-owner", "priya-okonkwo-hale", "card-q-owner", false,
                               "Organising the harbour clean-up, one Saturday a month."}};
    for (const auto& c : cards) {
        Json card = makeCard(c.brand, c.leader, c.slug, c.dataUrl);
        card["id"] = c.id;
        // A card without an introduction gets no key at all rather than a null. shownCard tests
        // for the key, so a null here would hide the introduction in the leader's account.
        if (c.introduction) card["introduction"] = c.introduction;
        card["createdAt"] = isoFromMillis(now - 40 * day);
        card["updatedAt"] = card["createdAt"];
        s.insert(kCards, Scope{c.brand, c.leader}, card);
    }
    // The owner's supporters: every level and status, tags and skills on some, one without a name.
    static const char* names[] = {"Joanna Pike",
                                  "Marcus Bell",
                                  "Petra Kovac",
                                  "Dev Raman",
                                  "Ines Moreau",
                                  "Tobias Klein",
                                  "Ruth Adeyemi",
                                  "Hugo Ferreira",
                                  "Maya Lindgren",
                                  "Omar Haddad",
                                  "Clara Voss",
                                  "Felix Brandt",
                                  "Nadia Petrova",
                                  "Samuel Okafor",
                                  "Greta Holm",
                                  "Leo Marchetti",
                                  "Priya Nair",
                                  "Jonas Weber",
                                  "Elena Ruiz",
                                  "Kwame Mensah",
                                  "Sofia Rossi",
                                  "Daniel Cho",
                                  "Freya Olsen",
                                  "Mateo Silva",
                                  "Aisha Bello",
                                  "Victor Lange",
                                  "Hana Sato",
                                  "Oskar Berg",
                                  "Zara Malik",
                                  "Theo Laurent",
                                  "Lucia Romano",
                                  "Ethan Park",
                                  "Mila Novak",
                                  "Ravi Kapoor",
                                  "Alma Jensen",
                                  "Noah Fischer",
                                  "Yara Haddad",
                                  "Emil Sandberg",
                                  "Chloe Martin",
                                  "Ivan Petrov",
                                  "Leila Farouk",
                                  "Arjun Mehta",
                                  "",
                                  "Beatriz Costa"};
    static const char* levels[] = {"REGULAR", "SENSITIVE", "FULL"};
    // Seven statuses against three levels: the cycles have no common factor, so each pairing of
    // the two comes up within 21 entries. CONFIRMED stands three times to make it the most
    // frequent.
    static const char* statuses[] = {"CONFIRMED", "PENDING", "CONFIRMED", "SUSPENDED", "DECLINED", "CONFIRMED", "TERMINATED"};
    static const char* tagPool[] = {"volunteer", "donor", "press", "door-knocker", "events"};
    static const char* skillPool[] = {"Photography", "Canvassing", "Social media", "Fundraising", "Translation"};
    const Scope owner{"mendara", "usr-mendara-owner"};
    // The number of seeded supporters follows from the names array, 44 at present, so adding a
    // name is enough to add a record. New names belong at the end: ids, levels, statuses, tags and
    // dates are derived from the position.
    const int count = int(sizeof names / sizeof names[0]);
    for (int i = 0; i < count; ++i) {
        char id[32], userId[32];
        std::snprintf(id, sizeof id, "sup-m-%02d", i + 1);
        std::snprintf(userId, sizeof userId, "usr-sup-m-%02d", i + 1);
        const std::string name = names[i];
        // One supporter writes from her work address, found by a search for "ann" that her name misses.
        std::string email = i == 2 ? "petra@annexbooks.example" : lower(name.empty() ? "anonymous" : name);
        std::replace(email.begin(), email.end(), ' ', '.');
        if (i != 2) email += "@example.org";
        const std::string level = levels[i % 3];
        const std::string status = statuses[i % 7];
        Json tags = Json::array();
        if (i % 2 == 0) tags.push_back(tagPool[i % 5]);
        // Whenever i % 5 is 1, (i + 2) % 5 is 3, so this adds "door-knocker". Entry 6 gets "donor"
        // from the line above and this one, entry 1 gets this one alone, and entry 3 stays without
        // tags.
        if (i % 5 == 1) tags.push_back(tagPool[(i + 2) % 5]);
        Json skills = nullptr;
        if (i % 3 == 0) skills = Json::array({skillPool[i % 5], skillPool[(i + 1) % 5]});
        // Entries lie at least nine days apart and grow older with i, so the newest-first list
        // shows them in the order of the array. Entry 0 is one day old; entry 5 is 46 days and one
        // hour old.
        const long long created = now - (i * 9 + 1) * day - (i % 4) * 3600 * 1000;
        Json r{{"id", id},
               {"operatorId", "usr-mendara-owner"},
               {"supporterUserId", userId},
               {"status", status},
               {"supportLevel", level},
               {"category", categoryOf(level)},
               {"subcategory", i % 4 == 0 ? Json(nullptr) : Json("General Supporter")},
               {"message", i % 6 == 0 ? Json("Happy to help on weekends.") : Json(nullptr)},
               {"skills", skills},
               {"availability", i % 5 == 0 ? Json("Weekends") : Json(nullptr)},
               {"confirmedAt", status == "CONFIRMED" ? Json(isoFromMillis(created + day)) : Json(nullptr)},
               {"createdAt", isoFromMillis(created)},
               {"tags", tags},
               {"person",
                {{"name", name},
                 {"email", email},
                 {"phone", i % 3 == 1 ? Json("+1 555 01" + std::to_string(10 + i)) : Json(nullptr)}}}};
        r["updatedAt"] = r["createdAt"];
        s.insert(kRelations, owner, r);
    }
    // The demo supporter's leaders, one of each category: the owner (regular, from the seed
    // file), the second leader (office), the multi-team member (selective) and the staff member
    // (a category the app does not know).
    struct Backing {
        const char* id;
        const char* leader;
        const char* level;
        const char* category;
        int daysAgo;
    };
    const Backing backings[] = {{"sup-lena-leader2", "usr-mendara-leader2", "FULL", "I", 400},
                                {"sup-lena-multi", "usr-mendara-multi", "SENSITIVE", "SENSITIVE", 45},
                                {"sup-lena-staff", "usr-mendara-staff", "REGULAR", "OBSERVER", 3}};
    for (const auto& b : backings) {
        Json r{{"id", b.id},
               {"operatorId", b.leader},
               {"supporterUserId", "usr-mendara-supporter"},
               {"status", "CONFIRMED"},
               {"supportLevel", b.level},
               {"category", b.category},
               {"subcategory", "General Supporter"},
               {"createdAt", isoFromMillis(now - b.daysAgo * day)},
               {"confirmedAt", isoFromMillis(now - b.daysAgo * day)},
               {"tags", Json::array()}};
        r["updatedAt"] = r["createdAt"];
        // The scope's owner has to match "operatorId": the leader finds the record through the
        // scope, the supporter's routes find the leader through the field.
        s.insert(kRelations, Scope{"mendara", b.leader}, r);
    }
}

// Constructing this constant during static initialisation registers the seed function, so nothing
// in this file calls it directly.
const SeedRegistrar supportersSeed(seedSupporters);

}  // namespace

LS_ROUTES(supporters)
{
    // These are the fields, besides "id", that the lookups in this file pass to allWhere. Cards
    // are searched by leader and by slug, relations by supporter.
    store().indexField(kCards, "leaderId");
    store().indexField(kCards, "slug");
    store().indexField(kRelations, "supporterUserId");

    // The caller's own card; a leader without one gets an answer without "success".
    routes
        .add(Role::api, "GET", "/supporters/card",
             [](Request& req, Response& res) {
                 auto card = activeCard(req.principal->brand, "leaderId", req.principal->scopeUserId());
                 if (!card)
                     return res.json(200, Json{{"status", "not_found"}, {"message", "No supporter card yet"}, {"data", nullptr}});
                 res.success(shownCard(*card, req.principal->brand));
             })
        .auth();

    // A new card in place of the caller's current one, whose link stops working.
    routes
        .add(Role::api, "POST", "/supporters/generate-card",
             [](Request& req, Response& res) {
                 const std::string brand = req.principal->brand;
                 const std::string leaderId = req.principal->scopeUserId();
                 // The leader's introduction belongs to the leader, not to one card: the new card
                 // keeps the one the active card carried.
                 Json introduction;
                 // The old cards must be retired before the new one is inserted, or this loop
                 // would find the new card and retire it too. The search also returns cards
                 // retired earlier; the "isActive" test keeps their introductions from coming
                 // back.
                 for (const auto& old : store().allWhere(kCards, Scope{brand, {}}, "leaderId", leaderId)) {
                     if (old.value("isActive", true) && old.contains("introduction")) introduction = old["introduction"];
                     // The record is kept, with its slug cleared so that the old link no longer
                     // matches. Clearing the flag is what stops lookups by id and by leader.
                     store().patch(kCards, Scope{brand, {}}, text(old, "id"), Json{{"isActive", false}, {"slug", nullptr}});
                 }
                 Json card = makeCard(brand, leaderId, randomToken(6), false);
                 // The key is set only when there is a text to carry over, since a null would keep
                 // shownCard from falling back to the account's introduction.
                 if (!introduction.is_null()) card["introduction"] = introduction;
                 const Json stored = store().insert(kCards, Scope{brand, leaderId}, card);
                 res.success(shownCard(stored, brand), 201);
             })
        .auth();

    routes
        .add(Role::api, "GET", "/supporters/card/:cardId",
             [](Request& req, Response& res) {
                 // The parameter is matched against the record's "id". Going through activeCard
                 // instead of a plain get by id is what turns a retired card into a 404.
                 auto card = activeCard(req.principal->brand, "id", req.param("cardId"));
                 if (!card) return res.error(404, "Card not found", "not_found");
                 res.success(shownCard(*card, req.principal->brand));
             })
        .auth();

    routes
        .add(Role::api, "GET", "/supporters/by-slug/:slug",
             [](Request& req, Response& res) {
                 auto card = activeCard(req.principal->brand, "slug", req.param("slug"));
                 if (!card) return res.error(404, "Support link not found", "not_found");
                 res.success(shownCard(*card, req.principal->brand));
             })
        .auth();

    // A pledge through a card. The same level again is refused; another level changes the
    // existing relation (a supporter who registers as office bot after pledging): its level, its
    // category and the details the pledge gives, while the details it leaves out (or sends as
    // null) stay as the supporter gave them before.
    routes
        .add(Role::api, "POST", "/supporters/confirm",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkRequired(body, {"cardId", "supportLevel"}, res)) return;
                 if (!engine::checkFieldTypes(body,
                                              {{"cardId", "string"},
                                               {"supportLevel", "string"},
                                               {"subcategory", "string"},
                                               {"message", "string"},
                                               {"skills", "array"},
                                               {"availability", "string"}},
                                              res))
                     return;
                 const std::string level = text(body, "supportLevel");
                 if (!kLevels.count(level)) return res.error(400, "Invalid support level", "validation_error");
                 // The type check above covers the array but not its elements. A null passes this
                 // test untouched and is treated further down as a detail left out.
                 if (body.contains("skills") && body["skills"].is_array())
                     for (const auto& s : body["skills"])
                         if (!s.is_string()) return res.error(400, "Field skills must be a list of strings", "validation_error");
                 const std::string brand = req.principal->brand;
                 auto card = activeCard(brand, "id", text(body, "cardId"));
                 if (!card) return res.error(404, "Card not found", "not_found");
                 const std::string leaderId = text(*card, "leaderId");
                 const std::string me = req.principal->scopeUserId();
                 if (leaderId == me) return res.error(400, "You cannot support yourself", "self_support");
                 static const char* const kDetails[] = {"subcategory", "message", "skills", "availability"};
                 // Only a relation that has not ended is changed in place. After a withdrawal or a
                 // refusal nothing is found here, and the pledge creates a fresh record beside the
                 // old one.
                 if (auto existing = ownRelationTo(req, leaderId)) {
                     if (text(*existing, "supportLevel") == level)
                         return res.error(409, "You are already supporting this leader", "already_supporting");
                     // Level and category are written together because the category is stored, not
                     // computed on reading. Going from REGULAR to FULL moves the category from
                     // "II" to "I". The status is left alone, so a suspended relation stays
                     // suspended after a change of level.
                     Json changes{{"supportLevel", level}, {"category", categoryOf(level)}};
                     for (const char* key : kDetails)
                         if (body.contains(key) && !body[key].is_null()) changes[key] = body[key];
                     auto updated = store().patch(kRelations, Scope{brand, leaderId}, text(*existing, "id"), changes);
                     return res.success(shownRelation(*updated));
                 }
                 Json fields{{"supportLevel", level}, {"category", categoryOf(level)}};
                 // A new relation stores each detail, with null for those the pledge leaves out.
                 // The update above must not do this, as it would wipe what the supporter gave
                 // earlier.
                 for (const char* key : kDetails) fields[key] = body.value(key, Json(nullptr));
                 fields["operatorId"] = leaderId;
                 fields["supporterUserId"] = me;
                 // A pledge counts as confirmed at once, without a step by the leader, who can
                 // change the status afterwards.
                 fields["status"] = "CONFIRMED";
                 fields["confirmedAt"] = nowIso();
                 fields["tags"] = Json::array();
                 // The record is stored under the leader's id although the supporter makes the
                 // request. Stored under the caller it would be missing from the leader's list and
                 // out of reach of the leader's tag and status routes.
                 const Json stored = store().insert(kRelations, Scope{brand, leaderId}, fields);
                 res.success(shownRelation(stored), 201);
             })
        .auth();

    // The caller's supporters, newest first, by level and tags (a supporter carrying any of the
    // tags), with the counts by level of all of them.
    routes
        .add(Role::api, "GET", "/supporters",
             [](Request& req, Response& res) {
                 const std::string brand = req.principal->brand;
                 const std::string level = req.queryValue("supportLevel");
                 if (!level.empty() && !kLevels.count(level)) return res.error(400, "Invalid support level", "validation_error");
                 const auto tags = splitTags(req.queryValue("tags"));
                 // Relations that have ended are part of this list and of its counts; clients tell
                 // them apart by "status".
                 std::vector<Json> all = store().all(kRelations, callerScope(req));
                 newestFirst(all);
                 Json byLevel{{"SENSITIVE", 0}, {"REGULAR", 0}, {"FULL", 0}};
                 std::vector<Json> chosen;
                 for (auto& r : all) {
                     const std::string l = r.value("supportLevel", std::string("REGULAR"));
                     // Counting comes before the filters, so the numbers do not change with the
                     // query. The 44 relations seeded above contribute 15 REGULAR, 15 SENSITIVE
                     // and 14 FULL even when only FULL is asked for. A level outside the three
                     // keys is not counted, which can leave their sum below the total.
                     if (byLevel.contains(l)) byLevel[l] = byLevel[l].get<int>() + 1;
                     if (!level.empty() && l != level) continue;
                     // Level and tags must both match, but within the tags one hit is enough:
                     // "donor,press" keeps a relation that carries just "press".
                     if (!tags.empty() &&
                         std::none_of(tags.begin(), tags.end(), [&](const std::string& t) { return hasTag(r, t); }))
                         continue;
                     chosen.push_back(std::move(r));
                 }
                 const int page = engine::intQuery(req, "page", 1, 1, 1000000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 100);
                 Page p = Page::slice(std::move(chosen), page, limit);
                 // Names and contact details are added after slicing, so accounts are looked up
                 // for the entries of one page and not for the whole list.
                 for (auto& item : p.items) item = shownSupporter(item, brand);
                 Json data = p.toJson();
                 // The loop above moved records out of "all", but that leaves the vector's length
                 // as it was, so the total still covers the relations that the filters dropped.
                 data["metadata"] = {{"byLevel", byLevel}, {"total", int(all.size())}};
                 res.success(data);
             })
        .auth()
        .sameUntilWritten();

    // The leaders the caller backs (relations not ended).
    routes
        .add(Role::api, "GET", "/supporters/my-leaders",
             [](Request& req, Response& res) {
                 const std::string brand = req.principal->brand;
                 auto relations = store().allWhere(kRelations, brandScope(req), "supporterUserId", req.principal->scopeUserId());
                 Json leaders = Json::array();
                 for (const auto& r : relations) {
                     if (ended(r)) continue;
                     const auto leader = userOf(brand, text(r, "operatorId"));
                     // A relation whose leader no longer has an account is left out, as there
                     // would be nobody to show.
                     if (!leader) continue;
                     // The outer "id" is the relation's, the inner one the leader's. The
                     // relationship routes below expect the leader's id. The introduction comes
                     // from the account here, not from the leader's card.
                     leaders.push_back({{"id", text(r, "id")},
                                        {"leader",
                                         {{"id", text(*leader, "id")},
                                          {"name", text(*leader, "name")},
                                          {"email", text(*leader, "email")},
                                          {"avatar", leader->value("avatar", Json(nullptr))},
                                          {"introduction", leader->value("introduction", Json(nullptr))}}},
                                        {"category", r.value("category", Json(categoryOf(text(r, "supportLevel"))))},
                                        {"supportLevel", r.value("supportLevel", Json("REGULAR"))},
                                        {"status", text(r, "status")},
                                        {"createdAt", r.value("createdAt", Json(nullptr))}});
                 }
                 res.success(Json{{"leaders", leaders}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/supporters/tags",
             [](Request& req, Response& res) {
                 Json tags = Json::array();
                 std::set<std::string> seen;
                 for (const auto& r : store().all(kRelations, callerScope(req)))
                     if (r.contains("tags") && r["tags"].is_array())
                         for (const auto& t : r["tags"])
                             if (t.is_string() && seen.insert(t.get<std::string>()).second) tags.push_back(t);
                 res.success(Json{{"tags", tags}});
             })
        .auth();

    routes.add(Role::api, "POST", "/supporters/tags/add", [](Request& req, Response& res) { changeTags(req, res, true); }).auth();
    routes.add(Role::api, "POST", "/supporters/tags/remove", [](Request& req, Response& res) { changeTags(req, res, false); })
        .auth();

    // The leader's side: a relation's status, by the relation's id; another leader's relation is
    // not found. A relation that was ended (the supporter withdrew, or it was declined or
    // terminated) stays ended: only a pledge of the supporter's own starts a new one.
    routes
        .add(Role::api, "PUT", "/supporters/:id/status",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkRequired(body, {"status"}, res)) return;
                 const std::string status = text(body, "status");
                 if (!kStatuses.count(status)) return res.error(400, "Invalid status", "validation_error");
                 const auto current = store().get(kRelations, callerScope(req), req.param("id"));
                 if (!current) return res.error(404, "Supporter not found", "not_found");
                 // Repeating the current status passes, but any other change to an ended relation
                 // is refused, even from DECLINED to TERMINATED. PENDING, CONFIRMED and SUSPENDED
                 // can follow each other freely.
                 if (ended(*current) && text(*current, "status") != status)
                     return res.error(409, "This support has ended and cannot be reopened", "relationship_ended");
                 Json changes{{"status", status}};
                 if (status == "TERMINATED") changes["terminatedAt"] = nowIso();
                 auto updated = store().patch(kRelations, callerScope(req), req.param("id"), changes);
                 if (!updated) return res.error(404, "Supporter not found", "not_found");
                 res.success(shownRelation(*updated));
             })
        .auth();

    // The supporter's side, by the leader's id: only the caller's own relation changes.
    routes
        .add(Role::api, "PUT", "/supporters/:leaderId/relationship",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkRequired(body, {"supportLevel"}, res)) return;
                 const std::string level = text(body, "supportLevel");
                 if (!kLevels.count(level)) return res.error(400, "Invalid support level", "validation_error");
                 // An ended relation counts as missing here, so a supporter who withdrew gets a
                 // 404 and has to pledge again through a card. Unlike a pledge, sending the
                 // current level again is accepted.
                 auto relation = ownRelationTo(req, req.param("leaderId"));
                 if (!relation) return res.error(404, "Relationship not found", "not_found");
                 // The caller does not own the record, so the patch needs the brand-wide scope.
                 // What limits it to the caller is the id, which comes from ownRelationTo and not
                 // from the request.
                 auto updated = store().patch(kRelations, brandScope(req), text(*relation, "id"),
                                              Json{{"supportLevel", level}, {"category", categoryOf(level)}});
                 res.success(shownRelation(*updated));
             })
        .auth();

    routes
        .add(Role::api, "DELETE", "/supporters/:leaderId/relationship",
             [](Request& req, Response& res) {
                 auto relation = ownRelationTo(req, req.param("leaderId"));
                 if (!relation) return res.error(404, "Relationship not found", "not_found");
                 // Withdrawing marks the record instead of deleting it, so the leader still sees
                 // it with its tags in the list. A second withdrawal finds no live relation and
                 // answers 404.
                 auto updated = store().patch(kRelations, brandScope(req), text(*relation, "id"),
                                              Json{{"status", "TERMINATED"}, {"terminatedAt", nowIso()}});
                 res.success(shownRelation(*updated));
             })
        .auth();
}

// The one place that decides which statuses end a relation; the routes here reach it through
// ended(). PENDING and SUSPENDED count as still running, so such a relation can still change level
// or be withdrawn. A new closing status has to be added here, or it could be reopened.
bool ls::supportRelationEnded(const Json& relation)
{
    const std::string status = text(relation, "status");
    return status == "TERMINATED" || status == "DECLINED";
}
