// Connections made with keys instead of a browser sign-in: App Store Connect (an API key: issuer,
// key ID and a PKCS #8 private key, then the apps to track), Google Play Console (a service-account
// JSON key and one package), Razorpay (a key pair) on the auth role, and the API-key services
// (OpenAI, Azure OpenAI, Alohaa, Bolna, HeyGen) as user connections on the API role.
//
// The stand-in checks what the vendors would: the shapes of the IDs, the PEM armour and its
// base64 body, the service-account fields, the package the demo developer account can see. A
// finished setup is one "connected_accounts" record (with its stream where the connector has
// one), so the accounts page shows it connected. No key material is kept: the record holds the
// last four characters of a key ID at most.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>

using namespace ls;

namespace {

const char* const kPemBegin = "-----BEGIN PRIVATE KEY-----";
const char* const kPemEnd = "-----END PRIVATE KEY-----";

std::string keySetupTrim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// A PKCS #8 PEM block: the armour lines around a body of base64 text of some length.
bool keySetupPemLooksValid(const std::string& pem)
{
    const auto begin = pem.find(kPemBegin);
    const auto end = pem.find(kPemEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    const std::string body = pem.substr(begin + std::strlen(kPemBegin), end - begin - std::strlen(kPemBegin));
    size_t chars = 0;
    for (unsigned char c : body) {
        if (std::isspace(c)) continue;
        if (!std::isalnum(c) && c != '+' && c != '/' && c != '=') return false;
        ++chars;
    }
    return chars >= 16;
}

// The apps of the demo App Store Connect account, as Apple lists them: one without a name (a
// new app not yet named in the store) and one without an id (a removed app still listed).
Json keySetupAscApps(const std::string& brand)
{
    const std::string app = brand == "quorvel" ? "Quorvel" : "Mendara Nerio";
    const std::string bundle = brand == "quorvel" ? "com.quorvel.app" : "com.mendara.nerio";
    return Json::array({Json{{"id", "1459000001"}, {"name", app}, {"bundleId", bundle}},
                        Json{{"id", "1459000002"}, {"name", app + " Studio"}, {"bundleId", bundle + ".studio"}},
                        Json{{"id", "1459000003"}, {"bundleId", bundle + ".beta"}}, Json{{"name", "Legacy companion"}}});
}

// The packages the demo Play developer account lets a service account see, with their store
// names; a package listed without a name has no store listing yet.
const std::map<std::string, std::string>& keySetupPlayPackages()
{
    static const std::map<std::string, std::string> packages = {
        {"com.example.myapp", "My App"},
        {"com.mendara.nerio", "Mendara Nerio"},
        {"com.quorvel.app", "Quorvel"},
        {"com.mendara.internal_tools", ""},
    };
    return packages;
}

// Longer than any package Android installs. The pattern below is matched by a recursive engine,
// one level per character: a name of some thousands of characters would overflow the stack.
constexpr size_t kMaxPackageNameChars = 255;

const std::regex& keySetupPackageRe()
{
    static const std::regex re("^[a-z][a-z0-9_]*(\\.[a-z0-9_]+)+$");
    return re;
}

// The record of a finished setup: a new connected account, or the one of the same connector
// (and label) again; with a stream when the connector feeds one.
Json keySetupConnect(const Scope& scope, const std::string& provider, const std::string& product, const std::string& label,
                     bool withStream)
{
    for (const auto& a : store().allWhere("connected_accounts", scope, "provider", provider))
        if (text(a, "product") == product && text(a, "accountLabel") == label) {
            store().patch("connected_accounts", scope, text(a, "id"), Json{{"reconnectedAt", nowIso()}});
            return a;
        }
    return addConnectedAccount(scope, provider, product, label, withStream);
}

// The pending setup of `connectionId` for `kind` ("asc", "play"), when the caller made it.
std::optional<Json> keySetupPending(const Scope& scope, const std::string& kind, const std::string& connectionId)
{
    if (connectionId.empty()) return std::nullopt;
    auto setup = store().get("connector_key_setups", scope, connectionId);
    if (!setup || text(*setup, "kind") != kind) return std::nullopt;
    return setup;
}

// The API-key services: their provider key, what the service uses them for, and whether a
// resource endpoint comes with the key.
struct ApiKeyService {
    const char* provider;
    const char* purpose;
    bool needsBaseUrl;
};
const ApiKeyService* keySetupApiService(const std::string& provider)
{
    static const ApiKeyService services[] = {
        {"openai", "VIDEO_GEN", false}, {"azure_openai", "IMAGE_GEN", true}, {"alohaa", "VOICE", false},
        {"bolna", "VOICE", false},      {"heygen", "VIDEO_GEN", false},
    };
    for (const auto& s : services)
        if (provider == s.provider) return &s;
    return nullptr;
}

bool keySetupStrings(const Json& body, std::initializer_list<const char*> fields, Response& res)
{
    for (const char* f : fields)
        if (!body.contains(f) || !body[f].is_string()) {
            res.error(400, std::string("\"") + f + "\" must be a string", "validation_error");
            return false;
        }
    return true;
}

}  // namespace

LS_ROUTES(connector_keys)
{
    // ----- App Store Connect ------------------------------------------------------------------------
    routes
        .add(Role::auth, "POST", "/oauth/asc-key-setup",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!keySetupStrings(body, {"issuerId", "keyId", "privateKeyPem"}, res)) return;
                 const std::string issuer = keySetupTrim(text(body, "issuerId"));
                 const std::string keyId = keySetupTrim(text(body, "keyId"));
                 const std::string pem = keySetupTrim(text(body, "privateKeyPem"));
                 static const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
                 static const std::regex keyIdRe("^[A-Z0-9]{10}$");
                 auto refuse = [&res](const std::string& why) { res.json(200, Json{{"ok", false}, {"error", why}}); };
                 if (!std::regex_match(issuer, uuid))
                     return refuse("The issuer ID is not in Apple's form (a UUID from the top of the API Keys page).");
                 if (!std::regex_match(keyId, keyIdRe))
                     return refuse("The key ID is not in Apple's form (10 capital letters and digits).");
                 if (!keySetupPemLooksValid(pem)) return refuse("The private key is not a PKCS #8 PEM block.");
                 const Scope scope = callerScope(req);
                 const Json apps = keySetupAscApps(scope.brand);
                 Json ids = Json::array();
                 for (const auto& a : apps) ids.push_back(a.contains("id") ? a["id"].get<std::string>() : std::string());
                 const Json setup = store().insert(
                     "connector_key_setups", scope,
                     Json{{"kind", "asc"}, {"keyIdTail", keyId.substr(keyId.size() - 4)}, {"appIds", ids}});
                 res.json(200, Json{{"ok", true}, {"connectionId", setup["id"]}, {"apps", apps}});
             })
        .auth();

    routes
        .add(Role::auth, "POST", "/oauth/asc-provision",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!keySetupStrings(body, {"connectionId"}, res)) return;
                 const Scope scope = callerScope(req);
                 const auto setup = keySetupPending(scope, "asc", text(body, "connectionId"));
                 if (!setup) return res.error(404, "No such App Store Connect connection", "not_found");
                 if (!body.contains("appIds") || !body["appIds"].is_array() || body["appIds"].empty())
                     return res.error(400, "\"appIds\" must list at least one app", "validation_error");
                 const Json& known = (*setup)["appIds"];
                 for (const auto& id : body["appIds"]) {
                     if (!id.is_string()) return res.error(400, "\"appIds\" must hold strings", "validation_error");
                     if (std::find(known.begin(), known.end(), id) == known.end())
                         return res.error(400, "Unknown app: " + id.get<std::string>(), "unknown_app");
                 }
                 const Json account = keySetupConnect(scope, "app_store_connect", "app_store_connect",
                                                      "Key " + text(*setup, "keyIdTail"), true);
                 store().patch("connected_accounts", scope, text(account, "id"), Json{{"appIds", body["appIds"]}});
                 res.success(Json{{"connectionId", text(*setup, "id")}, {"provisioned", body["appIds"].size()}});
             })
        .auth();

    // ----- Google Play Console ----------------------------------------------------------------------
    routes
        .add(Role::auth, "POST", "/oauth/play-key-setup",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!keySetupStrings(body, {"jsonKey", "packageName"}, res)) return;
                 auto refuse = [&res](const std::string& why) { res.json(200, Json{{"ok", false}, {"error", why}}); };
                 const std::string packageName = keySetupTrim(text(body, "packageName"));
                 if (packageName.size() > kMaxPackageNameChars)
                     return res.error(400,
                                      "\"packageName\" is longer than " + std::to_string(kMaxPackageNameChars) + " characters",
                                      "validation_error");
                 if (!std::regex_match(packageName, keySetupPackageRe())) return refuse("That is not a valid package name.");
                 const Json key = parseJson(keySetupTrim(text(body, "jsonKey")));
                 if (!key.is_object() || text(key, "type") != "service_account" || text(key, "client_email").empty() ||
                     text(key, "private_key").find(kPemBegin) == std::string::npos ||
                     !keySetupPemLooksValid(text(key, "private_key")))
                     return refuse("The JSON key is not a service-account key.");
                 const auto visible = keySetupPlayPackages().find(packageName);
                 if (visible == keySetupPlayPackages().end())
                     return res.error(403, "The service account has no access to " + packageName, "forbidden");
                 const Scope scope = callerScope(req);
                 const Json setup = store().insert("connector_key_setups", scope,
                                                   Json{{"kind", "play"}, {"packageName", packageName}});
                 Json reply{{"ok", true}, {"connectionId", setup["id"]}};
                 if (!visible->second.empty()) reply["app"] = Json{{"name", visible->second}, {"packageName", packageName}};
                 res.json(200, reply);
             })
        .auth();

    routes
        .add(Role::auth, "POST", "/oauth/play-provision",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!keySetupStrings(body, {"connectionId"}, res)) return;
                 const Scope scope = callerScope(req);
                 const auto setup = keySetupPending(scope, "play", text(body, "connectionId"));
                 if (!setup) return res.error(404, "No such Google Play connection", "not_found");
                 if (!body.contains("packageNames") || !body["packageNames"].is_array() || body["packageNames"].size() != 1 ||
                     !body["packageNames"][0].is_string())
                     return res.error(400, "\"packageNames\" must hold the one package", "validation_error");
                 if (body["packageNames"][0].get<std::string>() != text(*setup, "packageName"))
                     return res.error(400, "That package was not validated on this connection", "unknown_package");
                 keySetupConnect(scope, "google_play_console", "google_play_console", text(*setup, "packageName"), true);
                 res.success(Json{{"connectionId", text(*setup, "id")}, {"provisioned", 1}});
             })
        .auth();

    // ----- Razorpay ---------------------------------------------------------------------------------
    // Refusals answer 200 with the reason as a code in "message", as the real backend does.
    routes
        .add(Role::auth, "POST", "/oauth/razorpay/byok",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!keySetupStrings(body, {"keyId", "keySecret"}, res)) return;
                 const std::string keyId = keySetupTrim(text(body, "keyId"));
                 const std::string secret = keySetupTrim(text(body, "keySecret"));
                 auto refuse = [&res](const char* code) { res.json(200, Json{{"status", "error"}, {"message", code}}); };
                 if (keyId.empty() || secret.empty()) return refuse("missing_credentials");
                 static const std::regex idRe("^rzp_(live|test)_[A-Za-z0-9]{14}$");
                 static const std::regex secretRe("^[A-Za-z0-9]{16,64}$");
                 if (!std::regex_match(keyId, idRe) || !std::regex_match(secret, secretRe))
                     return refuse("razorpay_invalid_keys");
                 keySetupConnect(callerScope(req), "razorpay", "", "Key " + keyId.substr(keyId.size() - 4), true);
                 res.json(200, Json{{"status", "success"}});
             })
        .auth();

    // ----- API-key services (API role) --------------------------------------------------------------
    routes
        .add(Role::api, "POST", "/user-connections",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!keySetupStrings(body, {"provider", "purpose", "authType"}, res)) return;
                 const ApiKeyService* service = keySetupApiService(text(body, "provider"));
                 if (!service) return res.error(400, "Unknown provider: " + text(body, "provider"), "unknown_provider");
                 if (text(body, "purpose") != service->purpose)
                     return res.error(400, std::string("\"purpose\" must be ") + service->purpose + " for " + service->provider,
                                      "validation_error");
                 if (text(body, "authType") != "API_KEY")
                     return res.error(400, "\"authType\" must be API_KEY", "validation_error");
                 if (!body.contains("credentials") || !body["credentials"].is_object() ||
                     keySetupTrim(text(body["credentials"], "apiKey")).empty())
                     return res.error(400, "\"credentials.apiKey\" is required", "validation_error");
                 std::string baseUrl;
                 if (service->needsBaseUrl) {
                     if (!body.contains("config") || !body["config"].is_object())
                         return res.error(400, "\"config.baseUrl\" is required", "validation_error");
                     baseUrl = keySetupTrim(text(body["config"], "baseUrl"));
                     if (baseUrl.rfind("https://", 0) != 0 || baseUrl.size() <= 8)
                         return res.error(400, "\"config.baseUrl\" must be an https URL", "validation_error");
                 } else if (body.contains("config")) {
                     return res.error(400, std::string("\"config\" is not taken for ") + service->provider, "validation_error");
                 }
                 const Scope scope = callerScope(req);
                 const Json account = keySetupConnect(scope, service->provider, "", "", false);
                 Json stored{{"purpose", service->purpose}};
                 if (!baseUrl.empty()) stored["baseUrl"] = baseUrl;
                 store().patch("connected_accounts", scope, text(account, "id"), stored);
                 res.success(Json{{"id", account["id"]}, {"provider", service->provider}, {"purpose", service->purpose}}, 201);
             })
        .auth();
}
