// Contact leads left on the contact form, signed in or not. The body is checked as the real
// backend checks it; accepted leads are kept per brand in "leads".
#include "service.h"

using namespace ls;

namespace {
// The optional payload fields a lead may carry besides "email", each with the words a refusal
// names it by; each must be text when present, of at most kMaxFieldChars characters (not bytes:
// a message in Cyrillic or Greek takes two bytes a letter).
struct OptionalField {
    const char* key;
    const char* words;
};
const OptionalField kOptionalFields[] = {{"name", "Your name"}, {"phone", "Your phone number"}, {"message", "Your message"}};
constexpr size_t kMaxFieldChars = 5000;
static_assert(kMaxFieldChars == 5000, "the refusal below says 5,000");
}  // namespace

LS_ROUTES(lead)
{
    routes
        .add(Role::api, "POST", "/lead/submit",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) return res.error(400, "Request body must be a JSON object");
                 const Json& body = req.json;
                 if (!body.contains("kind") || !body["kind"].is_string()) return res.error(400, "\"kind\" is required");
                 if (body["kind"].get<std::string>() != "CONTACT") return res.error(422, "Unsupported lead kind");
                 if (!body.contains("payload") || !body["payload"].is_object())
                     return res.error(400, "\"payload\" must be an object");
                 const Json& payload = body["payload"];
                 if (!payload.contains("email") || !payload["email"].is_string()) return res.error(400, "\"email\" is required");
                 const std::string email = payload["email"].get<std::string>();
                 const auto at = email.find('@');
                 if (email.empty() || at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos ||
                     email.find(' ') != std::string::npos || email.size() > 320)
                     return res.error(422, "Please enter a valid email address");
                 Json lead{{"kind", "CONTACT"}, {"email", email}};
                 for (const auto& [field, words] : kOptionalFields) {
                     if (!payload.contains(field) || payload[field].is_null()) continue;
                     if (!payload[field].is_string()) return res.error(400, std::string("\"") + field + "\" must be text");
                     if (characterCount(payload[field].get_ref<const std::string&>()) > kMaxFieldChars)
                         return res.error(422, std::string(words) + " can be up to 5,000 characters");
                     lead[field] = payload[field];
                 }
                 const Json stored = store().insert("leads", Scope{req.header("X-Brand"), {}}, lead);
                 res.success(Json{{"id", stored.value("id", "")}}, 201);
             })
        .brand();
}
