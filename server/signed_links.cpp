// Download links that work without the bearer until they expire, as a storage host signs them.
#include "internal.h"
#include "service.h"

#include <stdexcept>

namespace ls {

namespace {

// Made at start: a link outlives neither the service nor a restart.
const std::string& linkSecret()
{
    static const std::string secret = randomToken(32);
    return secret;
}

// Hashes the process secret with the four fields joined by "|", so a different kind, id, expiry or
// user gives a different digest. Signing and checking both go through here and must pass the
// fields in the same order.
std::string signature(const std::string& kind, const std::string& id, const std::string& exp, const std::string& uid)
{
    return sha256Hex(linkSecret() + "|" + kind + "|" + id + "|" + exp + "|" + uid);
}

}  // namespace

std::string requestBaseUrl(const Request& req)
{
    // The base follows the host name the client used; a request without a Host header gets the
    // loopback address.
    const std::string host = req.header("Host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host);
}

std::string signedLinkQuery(const std::string& kind, const std::string& id, long long expiresAt, const std::string& userId)
{
    // The expiry is signed as this decimal text, so the check can sign the received characters
    // before reading them as a number.
    const std::string exp = std::to_string(expiresAt);
    // The user id is encoded only for the URL; the signature covers it unencoded.
    return "exp=" + exp + "&uid=" + percentEncode(userId) + "&sig=" + signature(kind, id, exp, userId);
}

// Writes the error response itself, so on false the caller has only to stop: 401 for a missing
// part, 403 for a wrong signature, 410 for an expired link.
bool checkSignedLink(const Request& req, Response& res, const std::string& kind, const std::string& id)
{
    const std::string exp = req.queryValue("exp");
    const std::string uid = req.queryValue("uid");
    const std::string sig = req.queryValue("sig");
    if (exp.empty() || uid.empty() || sig.empty()) {
        res.error(401, "This link is not signed", "unauthorized");
        return false;
    }
    long long expires = 0;
    try {
        // The throw shares the handler below with stoll's own failures, so a wrong signature and
        // an unreadable expiry both answer 403.
        if (sig != signature(kind, id, exp, uid)) throw std::invalid_argument("signature");
        expires = std::stoll(exp);
    } catch (...) {
        res.error(403, "This link's signature is not valid", "forbidden");
        return false;
    }
    // A link is already expired in the second its expiry names.
    if (expires <= nowSeconds()) {
        res.error(410, "This link has expired", "link_expired");
        return false;
    }
    return true;
}

std::optional<std::string> pdfFileId(const std::string& file)
{
    const std::string suffix = ".pdf";
    // "a.pdf" gives "a"; a bare ".pdf" has no id in front and is refused, as is ".PDF", since case
    // counts.
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    return file.substr(0, file.size() - suffix.size());
}

const std::string& placeholderPdf()
{
    static const std::string pdf =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
    return pdf;
}

}  // namespace ls
