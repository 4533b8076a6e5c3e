// Connections to outside services: the register on the auth role (start a browser connection, the
// provider's consent page standing in for the real one, the provider and product lists, the three
// disconnects) and, on the API role, the input stream behind each connected account (read by
// connection or by product, shown on the dashboard, synced on demand). A connected account is one
// "connected_accounts" record; its stream is one "connection_streams" record naming it.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <set>

using namespace ls;

namespace {

// provider key -> the products it connects; an empty list: a provider connected as a whole.
const std::map<std::string, std::vector<std::string>>& connectionProviders()
{
    static const std::map<std::string, std::vector<std::string>> table = {
        {"google", {"google_youtube", "google_calendar", "google_gmail", "google_ads"}},
        {"facebook",
         {"meta_facebook", "meta_instagram", "meta_whatsapp", "meta_ads", "meta_pages_messaging", "meta_ig_messaging",
          "meta_messenger"}},
        {"zoho", {"zoho_books", "zoho_crm", "zoho_people", "zoho_desk", "zoho_projects", "zoho_inventory"}},
        {"microsoft", {"microsoft_outlook", "microsoft_calendar", "microsoft_onedrive", "microsoft_contacts"}},
        {"google_workspace",
         {"google_workspace_gmail", "google_workspace_calendar", "google_workspace_drive", "google_workspace_contacts"}},
        {"google_business_profile", {"google_business_profile"}},
        {"twitter", {}},
        {"linkedin", {}},
        {"linkedinCommunity", {}},
        {"tiktok", {}},
        {"snapchat", {}},
        {"reddit", {}},
    };
    return table;
}

const std::map<std::string, std::string>& productLabels()
{
    static const std::map<std::string, std::string> labels = {
        {"google_youtube", "YouTube"},
        {"google_calendar", "Google Calendar"},
        {"google_gmail", "Gmail"},
        {"google_ads", "Google Ads"},
        {"meta_facebook", "Facebook"},
        {"meta_instagram", "Instagram"},
        {"meta_whatsapp", "WhatsApp"},
        {"meta_ads", "Meta Ads"},
        {"meta_pages_messaging", "Pages Messaging"},
        {"meta_ig_messaging", "IG Messaging"},
        {"meta_messenger", "Messenger"},
        {"zoho_books", "Zoho Books"},
        {"zoho_crm", "Zoho CRM"},
        {"zoho_people", "Zoho People"},
        {"zoho_desk", "Zoho Desk"},
        {"zoho_projects", "Zoho Projects"},
        {"zoho_inventory", "Zoho Inventory"},
        {"microsoft_outlook", "Outlook Mail"},
        {"microsoft_calendar", "Outlook Calendar"},
        {"microsoft_onedrive", "OneDrive"},
        {"microsoft_contacts", "Outlook Contacts"},
        {"google_workspace_gmail", "Gmail (Workspace)"},
        {"google_workspace_calendar", "Google Calendar (Workspace)"},
        {"google_workspace_drive", "Google Drive"},
        {"google_workspace_contacts", "Google Contacts"},
        {"google_business_profile", "Google Business Profile"},
    };
    return labels;
}

Json withoutScope(Json record)
{
    record.erase("_brand");
    record.erase("_owner");
    return record;
}

// The stream as the client reads it: the record itself, without the store's bookkeeping.
Json streamView(const Json& stream)
{
    Json out = withoutScope(stream);
    out.erase("connectionId");
    out.erase("product");
    out.erase("createdAt");
    out.erase("updatedAt");
    out.erase("attachedSubjectId");
    out.erase("lastSyncRequestedAt");
    return out;
}

constexpr int kConsentTtlSeconds = 10 * 60;

void showConsentPage(Response& res, const Json& request, const std::string& problem, int status)
{
    const std::string provider = text(request, "provider");
    const std::string product = text(request, "product");
    const auto label = productLabels().find(product);
    const std::string what = label != productLabels().end() ? label->second : provider;
    const std::string hidden = "<input type=\"hidden\" name=\"token\" value=\"" + htmlEscape(text(request, "connectionToken")) +
                               "\">";
    std::string html = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Connect " + htmlEscape(what) +
                       "</title><style>body{font-family:sans-serif;max-width:26rem;margin:3rem auto;padding:0 1rem}"
                       "button{display:block;width:100%;margin:.4rem 0;font-size:1rem}.problem{color:#b00020}</style>"
                       "</head><body><h1>Connect " +
                       htmlEscape(what) + "</h1><p>Local stand-in for the provider's consent page (" +
                       htmlEscape(text(request, "brand")) + ").</p>";
    if (!problem.empty()) html += "<p class=\"problem\" role=\"alert\">" + htmlEscape(problem) + "</p>";
    html += "<form method=\"post\" action=\"/oauth/connect/consent\">" + hidden +
            "<input type=\"hidden\" name=\"decision\" value=\"allow\"><button type=\"submit\">Allow</button></form>";
    html += "<form method=\"post\" action=\"/oauth/connect/consent\">" + hidden +
            "<input type=\"hidden\" name=\"decision\" value=\"decline\"><button type=\"submit\">Decline</button></form>";
    html += "</body></html>";
    res.text(status, std::move(html), "text/html; charset=utf-8");
    res.header("Cache-Control", "no-store");
    res.header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self' " +
                                              text(request, "brand") + "-auth:; frame-ancestors 'none'");
}

// The pending connection of a consent token, when it is still valid.
std::optional<Json> pendingConnection(const std::string& token)
{
    if (token.empty()) return std::nullopt;
    auto request = store().findOne("connection_requests", Scope{}, "connectionToken", token);
    if (!request) return std::nullopt;
    if ((*request).value("expiresAt", 0LL) < nowSeconds()) return std::nullopt;
    return request;
}

}  // namespace

Json ls::addConnectedAccount(const Scope& scope, const std::string& provider, const std::string& product,
                             const std::string& label, bool withStream)
{
    Json account{{"provider", provider}, {"providerAccountId", provider + "-acct-" + randomToken(4)}};
    if (!product.empty()) account["product"] = product;
    if (!label.empty()) account["accountLabel"] = label;
    const Json stored = store().insert("connected_accounts", scope, account);
    if (withStream) {
        Json stream{{"kind", "POLL"},
                    {"provider", provider},
                    {"source", product.empty() ? provider : product},
                    {"schemaTag", product.empty() ? provider : product},
                    {"webhookMode", "AGGREGATED"},
                    {"aggregationWindowMinutes", 10},
                    {"cadenceMinutes", 60},
                    {"status", "ACTIVE"},
                    {"watchedSurfaces", Json::array()},
                    {"connectionId", stored["id"]}};
        if (!product.empty()) stream["product"] = product;
        store().insert("connection_streams", scope, stream);
    }
    return stored;
}

LS_ROUTES(connections)
{
    store().indexField("connected_accounts", "provider");
    store().indexField("connection_streams", "connectionId");
    store().indexField("connection_requests", "connectionToken");

    // ----- the register (auth role) ----------------------------------------------------------------
    routes
        .add(Role::auth, "POST", "/oauth/initiate-connection",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkRequired(body, {"provider"}, res)) return;
                 if (!engine::checkFieldTypes(
                         body, {{"provider", "string"}, {"product", "string"}, {"origin", "string"}, {"brand", "string"}}, res))
                     return;
                 const std::string provider = text(body, "provider");
                 const auto known = connectionProviders().find(provider);
                 if (known == connectionProviders().end())
                     return res.error(400, "Unknown provider: " + provider, "unknown_provider");
                 const std::string product = text(body, "product");
                 if (body.contains("product") && !body["product"].is_null() &&
                     std::find(known->second.begin(), known->second.end(), product) == known->second.end())
                     return res.error(400, "Unknown product for " + provider + ": " + product, "unknown_product");
                 if (text(body, "brand") != req.principal->brand)
                     return res.error(400, "\"brand\" must be the caller's brand", "invalid_brand");
                 const std::string token = randomToken(24);
                 Json pending{{"connectionToken", token},
                              {"provider", provider},
                              {"brand", req.principal->brand},
                              {"owner", req.principal->scopeUserId()},
                              {"expiresAt", nowSeconds() + kConsentTtlSeconds}};
                 if (!product.empty()) pending["product"] = product;
                 store().insert("connection_requests", Scope{}, pending);
                 res.json(200, Json{{"connectionToken", token},
                                    {"redirectUrl", "/oauth/connect/consent?token=" + percentEncode(token)}});
             })
        .auth();

    // The provider's consent page, reached in the browser (no bearer: the one-use token names the
    // pending connection). Its answer sends the browser to the brand's callback scheme.
    routes.add(Role::auth, "GET", "/oauth/connect/consent", [](Request& req, Response& res) {
        const auto pending = pendingConnection(req.queryValue("token"));
        if (!pending) return res.error(404, "This connection link has expired", "not_found");
        if (req.queryValue("brand") != text(*pending, "brand")) return res.error(400, "Unknown brand", "invalid_brand");
        showConsentPage(res, *pending, {}, 200);
    });
    routes.add(Role::auth, "POST", "/oauth/connect/consent", [](Request& req, Response& res) {
        const auto form = formFields(req.body);
        auto field = [&](const char* key) {
            auto it = form.find(key);
            return it == form.end() ? std::string() : it->second;
        };
        const auto pending = pendingConnection(field("token"));
        if (!pending) return res.error(404, "This connection link has expired", "not_found");
        const std::string decision = field("decision");
        const std::string brand = text(*pending, "brand");
        const std::string provider = text(*pending, "provider");
        const std::string product = text(*pending, "product");
        std::string target = brand + "-auth://oauth/connect";
        // The callback names its connection, so the app can tell it from a window it replaced.
        const std::string naming = "&connectionToken=" + percentEncode(text(*pending, "connectionToken"));
        if (decision == "allow") {
            addConnectedAccount(Scope{brand, text(*pending, "owner")}, provider, product, "", true);
            target += "?status=success&provider=" + percentEncode(provider);
            if (!product.empty()) target += "&product=" + percentEncode(product);
            target += naming;
        } else if (decision == "decline") {
            target += "?status=error&provider=" + percentEncode(provider) +
                      "&message=" + percentEncode("Access was not granted. Try again when you are ready.") + naming;
        } else if (decision == "bare" && testMode()) {
            // A provider that comes back without saying anything.
        } else {
            return showConsentPage(res, *pending, "Choose Allow or Decline.", 400);
        }
        store().remove("connection_requests", Scope{}, text(*pending, "id"));
        res.header("Location", target);
        res.header("Cache-Control", "no-store");
        res.text(303, "Redirecting to the app\n");
    });

    routes
        .add(Role::auth, "GET", "/oauth/connections",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 std::map<std::string, std::string> lastUpdated;
                 for (const auto& a : store().all("connected_accounts", scope)) {
                     const std::string provider = text(a, "provider");
                     lastUpdated[provider] = std::max(lastUpdated[provider], text(a, "updatedAt"));
                 }
                 Json list = Json::array();
                 for (const auto& [provider, updated] : lastUpdated)
                     list.push_back(
                         Json{{"provider", provider}, {"connected", true}, {"scope", "read write"}, {"lastUpdated", updated}});
                 res.success(list);
             })
        .auth();

    routes
        .add(Role::auth, "GET", "/oauth/product-connections",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 std::vector<std::string> order;
                 std::map<std::string, Json> byProduct;
                 for (const auto& a : store().all("connected_accounts", scope)) {
                     const std::string product = text(a, "product");
                     if (product.empty()) continue;
                     if (!byProduct.count(product)) {
                         order.push_back(product);
                         const auto label = productLabels().find(product);
                         byProduct[product] = Json{{"product", product},
                                                   {"provider", text(a, "provider")},
                                                   {"label", label == productLabels().end() ? product : label->second},
                                                   {"connected", true},
                                                   {"accountCount", 0},
                                                   {"connections", Json::array()}};
                     }
                     Json& p = byProduct[product];
                     Json account{{"id", a["id"]}, {"providerAccountId", text(a, "providerAccountId")}};
                     if (a.contains("accountLabel") && a["accountLabel"].is_string()) account["accountLabel"] = a["accountLabel"];
                     p["connections"].push_back(account);
                     p["accountCount"] = p["accountCount"].get<int>() + 1;
                 }
                 Json list = Json::array();
                 for (const auto& product : order) list.push_back(byProduct[product]);
                 res.success(list);
             })
        .auth();

    // Disconnecting drops the accounts and their streams; 404 when the caller has none of them.
    auto dropAccounts = [](const Scope& scope, const std::vector<Json>& accounts) {
        for (const auto& a : accounts) {
            const std::string id = text(a, "id");
            store().removeWhere("connection_streams", scope, "connectionId", id);
            store().remove("connected_accounts", scope, id);
        }
    };
    routes
        .add(Role::auth, "POST", "/oauth/disconnect/:provider",
             [dropAccounts](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const auto accounts = store().allWhere("connected_accounts", scope, "provider", req.param("provider"));
                 if (accounts.empty()) return res.error(404, "No connection for that provider", "not_found");
                 dropAccounts(scope, accounts);
                 res.success(Json{{"provider", req.param("provider")}, {"disconnected", true}});
             })
        .auth();
    routes
        .add(Role::auth, "POST", "/oauth/disconnect-product/:product",
             [dropAccounts](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 std::vector<Json> accounts;
                 for (const auto& a : store().all("connected_accounts", scope))
                     if (text(a, "product") == req.param("product")) accounts.push_back(a);
                 if (accounts.empty()) return res.error(404, "No connection for that product", "not_found");
                 dropAccounts(scope, accounts);
                 res.success(Json{{"product", req.param("product")}, {"disconnected", true}});
             })
        .auth();
    routes
        .add(Role::auth, "POST", "/oauth/disconnect-connection/:id",
             [dropAccounts](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const auto account = store().get("connected_accounts", scope, req.param("id"));
                 if (!account) return res.error(404, "No such connection", "not_found");
                 dropAccounts(scope, {*account});
                 res.success(Json{{"id", req.param("id")}, {"disconnected", true}});
             })
        .auth();

    // ----- the streams of the connections (API role) ------------------------------------------------
    // Their answers are the stream records themselves, without an envelope.
    routes
        .add(Role::api, "GET", "/bios/input-streams/by-connection",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string id = req.queryValue("connectionId");
                 if (id.empty()) return res.error(400, "Missing required query: connectionId", "validation_error");
                 const auto streams = store().allWhere("connection_streams", scope, "connectionId", id);
                 if (streams.empty()) return res.error(404, "No input stream for that connection", "not_found");
                 res.json(200, streamView(streams.front()));
             })
        .auth();
    routes
        .add(Role::api, "GET", "/bios/input-streams/by-product",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string provider = req.queryValue("provider");
                 const std::string product = req.queryValue("product");
                 if (provider.empty()) return res.error(400, "Missing required query: provider", "validation_error");
                 // The latest stream of the product (the account connected last), else of the provider.
                 std::optional<Json> found;
                 for (const auto& s : store().all("connection_streams", scope)) {
                     if (text(s, "provider") != provider) continue;
                     if (!product.empty() && text(s, "product") != product) continue;
                     if (!found || compareTimeTexts(text(s, "createdAt"), text(*found, "createdAt")) >= 0) found = s;
                 }
                 if (!found) return res.error(404, "No input stream for that product", "not_found");
                 res.json(200, streamView(*found));
             })
        .auth();
    routes
        .add(Role::api, "POST", "/bios/input-streams/:id/attach-widget",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const auto stream = store().get("connection_streams", scope, req.param("id"));
                 if (!stream) return res.error(404, "Input stream not found", "not_found");
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkRequired(body, {"subjectName"}, res)) return;
                 if (!engine::checkFieldTypes(body, {{"subjectName", "string"}}, res)) return;
                 const std::string name = text(body, "subjectName");
                 // A name of spaces names nobody: it would make a subject no one can tell apart.
                 if (name.find_first_not_of(" \t\r\n") == std::string::npos)
                     return res.error(400, "Missing required fields: subjectName", "validation_error");
                 if (!text(*stream, "attachedSubjectId").empty()) {
                     const auto subject = store().get("operated_subjects", scope, text(*stream, "attachedSubjectId"));
                     return res.json(200, Json{{"subjectId", text(*stream, "attachedSubjectId")},
                                               {"subjectName", subject ? text(*subject, "name") : name},
                                               {"subjectCreated", false},
                                               {"widgetInstanceId", "wid-" + text(*stream, "id")},
                                               {"shapeId", "shape-connection-feed"},
                                               {"outcome", "existing"}});
                 }
                 auto subject = store().findOne("operated_subjects", scope, "name", name);
                 const bool created = !subject;
                 if (!subject)
                     subject = store().insert("operated_subjects", scope,
                                              Json{{"name", name}, {"category", "CONNECTION"}, {"aliases", Json::array()}});
                 store().patch("connection_streams", scope, text(*stream, "id"), Json{{"attachedSubjectId", (*subject)["id"]}});
                 res.json(200, Json{{"subjectId", (*subject)["id"]},
                                    {"subjectName", text(*subject, "name")},
                                    {"subjectCreated", created},
                                    {"widgetInstanceId", "wid-" + text(*stream, "id")},
                                    {"shapeId", "shape-connection-feed"},
                                    {"outcome", "created"}});
             })
        .auth();
    routes
        .add(Role::api, "POST", "/connections/:id/sync-now",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const auto account = store().get("connected_accounts", scope, req.param("id"));
                 if (!account) return res.error(404, "No such connection", "not_found");
                 for (const auto& s : store().allWhere("connection_streams", scope, "connectionId", req.param("id")))
                     store().patch("connection_streams", scope, text(s, "id"), Json{{"lastSyncRequestedAt", nowIso()}});
                 res.success(Json{{"id", req.param("id")}, {"queued", true}});
             })
        .auth();
}
