// The supporter invite PDF of the help hub: "/supporters/onboarding-pdf" builds a one-page PDF
// naming the account and its join link and answers {"data": {"signedUrl"}}, a link that works
// without the bearer until it expires, signed like the documents' download links (401 unsigned,
// 403 badly signed, 410 expired).
#include "internal.h"

using namespace ls;

namespace {

const char* const kInvites = "invite_pdfs";
constexpr long long kInviteTtlSeconds = 600;

const std::string& inviteSecret()
{
    static const std::string secret = randomToken(32);
    return secret;
}
std::string inviteSignature(const std::string& id, const std::string& exp)
{
    return sha256Hex(inviteSecret() + "|invite|" + id + "|" + exp);
}
std::string inviteBase(const Request& req)
{
    const std::string host = req.header("Host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host);
}
// One page, Helvetica, two lines: whom to support and the link to join.
std::string invitePdf(const std::string& name, const std::string& link)
{
    // A name of which the font shows nothing (written in another script, or blank) reads "me".
    bool shown = false;
    std::string whom = pdfText(name, &shown);
    if (!shown) whom = "me";
    const std::string content = "BT /F1 20 Tf 72 720 Td (Support " + whom + ") Tj 0 -32 Td /F1 12 Tf (" + pdfText(link) +
                                ") Tj ET";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        kPdfFont,
    };
    return pdfDocument(objects);
}

}  // namespace

LS_ROUTES(help)
{
    routes
        .add(Role::api, "POST", "/supporters/onboarding-pdf",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 const auto user = store().findOne("users", Scope{p.brand, ""}, "id", p.scopeUserId());
                 const std::string name = user ? text(*user, "name") : std::string();
                 const std::string link = inviteBase(req) + "/support-join/" + percentEncode(p.scopeUserId());
                 Json record{{"pdf", invitePdf(name, link)}};
                 const Json stored = store().insert(kInvites, Scope{}, std::move(record));
                 const std::string id = text(stored, "id");
                 const std::string exp = std::to_string(nowSeconds() + kInviteTtlSeconds);
                 res.json(200, Json{{"data",
                                     {{"signedUrl", inviteBase(req) + "/storage/invites/" + id + ".pdf?exp=" + exp +
                                                        "&sig=" + inviteSignature(id, exp)}}}});
             })
        .auth();

    routes.add(Role::api, "GET", "/storage/invites/:file", [](Request& req, Response& res) {
        std::string id = req.param("file");
        if (id.size() > 4 && id.compare(id.size() - 4, 4, ".pdf") == 0) id.resize(id.size() - 4);
        const std::string exp = req.queryValue("exp");
        const std::string sig = req.queryValue("sig");
        if (exp.empty() || sig.empty()) return res.error(401, "This link is not signed", "unauthorized");
        if (sig != inviteSignature(id, exp)) return res.error(403, "This link's signature is not valid", "forbidden");
        long long expires = 0;
        try {
            expires = std::stoll(exp);
        } catch (...) {
            return res.error(403, "This link's signature is not valid", "forbidden");
        }
        if (expires <= nowSeconds()) return res.error(410, "This link has expired", "link_expired");
        const auto record = store().get(kInvites, Scope{}, id);
        if (!record) return res.error(404, "File not found", "not_found");
        res.text(200, text(*record, "pdf"), "application/pdf");
    });
}
