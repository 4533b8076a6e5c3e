// Brand kits of the account ("brand_kits", owned by the account): named sets of stored file ids,
// fonts, colours, typography, a legal footer and a house tone, one of them the default. Lists
// answer {"success": true, "data": [...]}; a change answers the kit under "data"; a JSON null in a
// change clears that key. Setting a kit as the default clears the flag on every other kit of the
// account, so at most one is the default at a time. Another account's kit is not found.
// The skills catalogue ("skills", one record per skill and account): listed, and switched on or
// off one at a time by key.
// Inside a team reading kits needs "brand_kit_view", changing them "brand_kit_management";
// reading skills needs "skill_usage", switching one "skill_management".
#include "internal.h"

#include <algorithm>

using namespace ls;

namespace {

const char* const kKits = "brand_kits";
const char* const kSkills = "skills";

bool brandKitBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The kinds a kit's fields hold; a body that gives another kind (null aside) is refused.
const std::map<std::string, std::string>& kitFieldTypes()
{
    static const std::map<std::string, std::string> types = {
        {"name", "string"},
        {"isDefault", "boolean"},
        {"logoFileId", "string"},
        {"monogramFileId", "string"},
        {"letterheadTemplateFileId", "string"},
        {"deckTemplateFileId", "string"},
        {"watermarkFileId", "string"},
        {"fontFileIds", "array"},
        {"brandColors", "object"},
        {"bodyFont", "string"},
        {"headingFont", "string"},
        {"legalFooter", "string"},
        {"houseTone", "string"},
        {"fontLicenseAttested", "boolean"},
    };
    return types;
}

// The fields of a create or change the service takes: known keys only, each of its kind, font ids
// all texts and colours all texts. False (answered 400) otherwise.
bool checkedKit(const Json& body, Json& out, Response& res)
{
    if (!engine::checkFieldTypes(body, kitFieldTypes(), res)) return false;
    for (const auto& [key, value] : body.items()) {
        if (!kitFieldTypes().count(key)) continue;
        if (key == "fontFileIds" && value.is_array() &&
            !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); }))
            return res.error(400, "Field fontFileIds must be a list of file ids", "validation_error"), false;
        if (key == "brandColors" && value.is_object())
            for (const auto& [name, colour] : value.items())
                if (!colour.is_string())
                    return res.error(400, "Field brandColors." + name + " must be a string", "validation_error"), false;
        out[key] = value;
    }
    if (out.contains("name") && !out["name"].is_null() && brandKitBlank(out["name"].get<std::string>()))
        return res.error(400, "Field name must not be blank", "validation_error"), false;
    return true;
}

// Whether every file id a create or change names is a file the caller's account uploaded, or one
// the kit already holds (`kept`: the stored kit, or none for a new one; the seeded kits' files are
// no uploads). False (answered 400 naming the field) otherwise: a kit must not point at another
// account's files.
bool ownFiles(const Request& req, const Json& fields, const std::optional<Json>& kept, Response& res)
{
    const Scope scope = callerScope(req);
    const auto own = [&](const std::string& key, const Json& id) {
        if (kept && kept->contains(key)) {
            const Json& stored = (*kept)[key];
            if (stored == id || (stored.is_array() && std::find(stored.begin(), stored.end(), id) != stored.end())) return true;
        }
        return store().get("uploads", scope, id.get<std::string>()).has_value();
    };
    for (const char* key : {"logoFileId", "monogramFileId", "letterheadTemplateFileId", "deckTemplateFileId", "watermarkFileId"})
        if (fields.contains(key) && fields[key].is_string() && !own(key, fields[key]))
            return res.error(400, std::string("Field ") + key + " must be a file uploaded by this account", "validation_error"),
                   false;
    if (fields.contains("fontFileIds") && fields["fontFileIds"].is_array())
        for (const auto& id : fields["fontFileIds"])
            if (!own("fontFileIds", id))
                return res.error(400, "Field fontFileIds must list files uploaded by this account", "validation_error"), false;
    return true;
}

// Clears the default flag on every kit of the scope but `keepId`.
void clearOtherDefaults(const Scope& scope, const std::string& keepId)
{
    for (const auto& kit : store().all(kKits, scope))
        if (text(kit, "id") != keepId && kit.value("isDefault", false))
            store().patch(kKits, scope, text(kit, "id"), Json{{"isDefault", false}});
}

void listKits(Request& req, Response& res)
{
    if (!holdsFlag(req, res, "brand_kit_view")) return;
    std::vector<Json> kits = store().all(kKits, callerScope(req));
    std::stable_sort(kits.begin(), kits.end(), [](const Json& a, const Json& b) {
        return compareTimeTexts(text(a, "createdAt"), text(b, "createdAt")) < 0;
    });
    Json data = Json::array();
    for (auto& k : kits) data.push_back(publicRecord(std::move(k)));
    res.json(200, Json{{"success", true}, {"data", data}});
}

void createKit(Request& req, Response& res)
{
    if (!holdsFlag(req, res, "brand_kit_management")) return;
    Json body;
    if (!bodyObject(req, res, body)) return;
    if (!body.contains("name") || body["name"].is_null() ||
        (body["name"].is_string() && brandKitBlank(body["name"].get<std::string>())))
        return res.error(400, "Field name is required", "validation_error");
    Json kit = Json::object();
    if (!checkedKit(body, kit, res) || !ownFiles(req, kit, std::nullopt, res)) return;
    kit["userId"] = req.principal->scopeUserId();
    if (!kit.contains("isDefault") || kit["isDefault"].is_null()) kit["isDefault"] = false;
    kit["status"] = "ACTIVE";
    const Scope scope = callerScope(req);
    Json stored = store().insert(kKits, scope, std::move(kit));
    if (stored.value("isDefault", false)) clearOtherDefaults(scope, text(stored, "id"));
    res.json(201, Json{{"success", true}, {"data", publicRecord(std::move(stored))}});
}

void patchKit(Request& req, Response& res)
{
    if (!holdsFlag(req, res, "brand_kit_management")) return;
    Json body;
    if (!bodyObject(req, res, body)) return;
    Json changes = Json::object();
    if (!checkedKit(body, changes, res)) return;
    // A kit always has a name and a default flag: null does not clear those two.
    for (const char* key : {"name", "isDefault"})
        if (changes.contains(key) && changes[key].is_null()) changes.erase(key);
    const Scope scope = callerScope(req);
    const std::string id = req.param("id");
    const auto stored = store().get(kKits, scope, id);
    if (!stored) return res.error(404, "Brand kit not found", "not_found");
    if (!ownFiles(req, changes, stored, res)) return;
    // The colours are one value: a change replaces them whole, so a colour left out is dropped.
    if (changes.contains("brandColors") && changes["brandColors"].is_object())
        store().patch(kKits, scope, id, Json{{"brandColors", nullptr}});
    const auto updated = store().patch(kKits, scope, id, changes);
    if (!updated) return res.error(404, "Brand kit not found", "not_found");
    if (updated->value("isDefault", false)) clearOtherDefaults(scope, id);
    res.json(200, Json{{"success", true}, {"data", publicRecord(*updated)}});
}

void deleteKit(Request& req, Response& res)
{
    if (!holdsFlag(req, res, "brand_kit_management")) return;
    if (!store().remove(kKits, callerScope(req), req.param("id"))) return res.error(404, "Brand kit not found", "not_found");
    res.json(200, Json{{"status", "success"}});
}

void listSkills(Request& req, Response& res)
{
    if (!holdsFlag(req, res, "skill_usage")) return;
    std::vector<Json> skills = store().all(kSkills, callerScope(req));
    std::stable_sort(skills.begin(), skills.end(),
                     [](const Json& a, const Json& b) { return a.value("order", 0) < b.value("order", 0); });
    Json data = Json::array();
    for (auto& s : skills) {
        Json out = publicRecord(std::move(s));
        for (const char* key : {"id", "order", "createdAt", "updatedAt"}) out.erase(key);
        data.push_back(std::move(out));
    }
    res.json(200, Json{{"success", true}, {"data", data}});
}

void switchSkill(Request& req, Response& res)
{
    if (!holdsFlag(req, res, "skill_management")) return;
    Json body;
    if (!bodyObject(req, res, body)) return;
    if (!body.contains("isEnabled") || !body["isEnabled"].is_boolean())
        return res.error(400, "Field isEnabled must be a boolean", "validation_error");
    const Scope scope = callerScope(req);
    const auto skill = store().findOne(kSkills, scope, "key", req.param("key"));
    if (!skill) return res.error(404, "Skill not found", "not_found");
    // A skill still being built cannot be switched on: the catalogue says it stays off.
    const bool value = text(*skill, "status") == "tbd" ? false : body["isEnabled"].get<bool>();
    const auto updated = store().patch(kSkills, scope, text(*skill, "id"), Json{{"isEnabled", value}});
    Json out = publicRecord(*updated);
    for (const char* key : {"id", "order", "createdAt", "updatedAt"}) out.erase(key);
    res.json(200, Json{{"data", out}});
}

// ----- seed -------------------------------------------------------------------------------------

// Two kits per demo owner (the default one with fonts and colours, an older plain one) and the
// skills catalogue in the categories documents, images, documents (one still being built).
void seedBrandKits(Store& s)
{
    for (const auto& [brand, owner, label] : {std::tuple{"mendara", "usr-mendara-owner", "Lindqvist campaign"},
                                              std::tuple{"quorvel", "usr-quorvel-owner", "Quorvel studio"}}) {
        const Scope scope{brand, owner};
        s.insert(kKits, scope,
                 Json{{"id", std::string("kit-") + brand + "-main"},
                      {"userId", owner},
                      {"name", label},
                      {"isDefault", true},
                      {"fontFileIds", Json::array({std::string("font-") + brand + "-1", std::string("font-") + brand + "-2"})},
                      {"fontLicenseAttested", true},
                      {"brandColors", {{"primary", "#1F3A5F"}, {"secondary", "#FFFFFF"}, {"accent", "#D97548"}}},
                      {"bodyFont", "Inter"},
                      {"headingFont", "Playfair Display"},
                      {"legalFooter", "Promoted by the campaign office, 12 High Street."},
                      {"houseTone", "Warm, direct and plain-spoken."},
                      {"logoFileId", std::string("logo-") + brand},
                      {"status", "ACTIVE"},
                      {"createdAt", seedDate("2026-11-02T09:00:00.000Z")},
                      {"updatedAt", seedDate("2026-12-10T09:00:00.000Z")}});
        s.insert(kKits, scope,
                 Json{{"id", std::string("kit-") + brand + "-events"},
                      {"userId", owner},
                      {"name", "Events line"},
                      {"isDefault", false},
                      {"houseTone", "Upbeat."},
                      {"status", "ACTIVE"},
                      {"createdAt", seedDate("2026-11-20T09:00:00.000Z")},
                      {"updatedAt", seedDate("2026-12-15T09:00:00.000Z")}});
        const Json skills[] = {
            {{"key", "proposal_document"},
             {"label", "Proposals"},
             {"description", "Two-page proposals you can download and send."},
             {"category", "documents"},
             {"status", "live"},
             {"isEnabled", true}},
            {{"key", "social_image"},
             {"label", "Social images"},
             {"description", "Square images for your posts, in your brand colours."},
             {"category", "images"},
             {"status", "live"},
             {"isEnabled", false}},
            {{"key", "letter_document"},
             {"label", "Letters"},
             {"description", "Letters on your letterhead."},
             {"category", "documents"},
             {"status", "tbd"},
             {"isEnabled", false}},
        };
        int order = 0;
        for (Json skill : skills) {
            skill["order"] = order++;
            s.insert(kSkills, scope, std::move(skill));
        }
    }
}
const SeedRegistrar g_seedBrandKits(&seedBrandKits);

}  // namespace

LS_ROUTES(brand_kits)
{
    store().indexField(kSkills, "key");
    routes.add(Role::api, "GET", "/brand-kits", listKits).auth();
    routes.add(Role::api, "POST", "/brand-kits", createKit).auth();
    routes.add(Role::api, "PATCH", "/brand-kits/:id", patchKit).auth();
    routes.add(Role::api, "DELETE", "/brand-kits/:id", deleteKit).auth();
    routes.add(Role::api, "GET", "/skills", listSkills).auth();
    routes.add(Role::api, "PATCH", "/skills/:key", switchSkill).auth();
}
