// Documents: the library the conversation's document picker lists (the caller's own records, with
// their text inline) and the artifact panel's seeded files (server/seed/documents, every signed-in
// user sees them); their content with a SHA-256 content hash, write leases (one holder at a time: the signed-in account, so a token refresh keeps it),
// saving in place under the lease and the expected hash, and signed expiring download links
// (401 unsigned, 403 badly signed, 410 expired), and Markdown converted into PDF or Word files. A saved content is kept in the data folder and
// the document's record points at it, so the test reset brings the seeded bytes back.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <boost/crc.hpp>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

using namespace ls;
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxDocumentBytes = 26214400;  // 25 MiB
const Scope kShared{};                          // demo documents every signed-in user sees

long long nowSecs() { return nowSeconds(); }

std::string isoAt(long long unixSeconds) { return isoFromMillis(unixSeconds * 1000); }

std::optional<std::string> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path seedFolder() { return fs::path(builtInSeedDir()) / "documents"; }
fs::path savedFolder() { return fs::path(dataDirectory()) / "documents"; }

// The file name of a stored record, kept to a plain name so it never leaves its folder.
bool plainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
           name != "..";
}

std::optional<std::string> contentOf(const Json& record)
{
    const std::string saved = record.value("savedFile", std::string());
    if (plainName(saved)) return readBytes(savedFolder() / saved);
    if (record.contains("content") && record["content"].is_string()) return record["content"].get<std::string>();
    const std::string file = record.value("file", std::string());
    if (!plainName(file)) return std::nullopt;
    return readBytes(seedFolder() / file);
}

// A document the caller may see: one of their own library records, or a seeded file shared by all.
std::optional<Json> visibleDocument(const Request& req, const std::string& id)
{
    if (auto own = store().get("documents", callerScope(req), id)) return own;
    // An empty scope matches every owner's records too: a library record (one with its format
    // family) is never shared, so another account's document stays hidden.
    auto shared = store().get("documents", kShared, id);
    if (shared && shared->contains("file") && !shared->contains("format")) return shared;
    return std::nullopt;
}

int leaseTtlSeconds()
{
    const auto settings = store().get("document_settings", kShared, "lease");
    if (settings && settings->contains("ttlSeconds") && (*settings)["ttlSeconds"].is_number_integer())
        return std::clamp((*settings)["ttlSeconds"].get<int>(), 1, 86400);
    return 3600;
}

// The unexpired lease of a document, or none.
std::optional<Json> activeLease(const std::string& id)
{
    auto lease = store().get("document_leases", kShared, id);
    if (!lease) return std::nullopt;
    if (lease->value("expiresAtUnix", 0LL) <= nowSecs()) {
        store().remove("document_leases", kShared, id);
        return std::nullopt;
    }
    return lease;
}

// Whether a library record of the caller's own may be saved back in place: only the formats the
// panel edits as a buffer (Markdown or plain text, CSV, XLSX), told by the name's extension.
bool savableFormat(const Json& record)
{
    const std::string name = lower(record.value("fileName", std::string()));
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    return ext == "md" || ext == "markdown" || ext == "txt" || ext == "csv" || ext == "xlsx";
}

// One document as "GET /documents/:id" answers it. A document still being processed has no bytes
// yet: it answers without its links and hash, so the client can say it is not ready.
Json describe(const Request& req, const Json& record, const std::optional<std::string>& bytes, bool own)
{
    const std::string id = record.value("id", std::string());
    Json out{{"id", id},
             {"fileName", record.value("fileName", std::string())},
             {"kind", record.value("kind", std::string())},
             {"mimeType", record.value("mimeType", std::string())}};
    for (const char* key : {"description", "summary", "error"})
        if (record.contains(key) && record[key].is_string()) out[key] = record[key];
    out["tags"] = record.contains("tags") && record["tags"].is_array() ? record["tags"] : Json::array();
    out["status"] = record.contains("status") && record["status"].is_string() ? record["status"] : Json("READY");
    out["createdAt"] = record.value("createdAt", nowIso());
    if (record.contains("size") && record["size"].is_number_integer())
        out["size"] = record["size"];
    else if (bytes)
        out["size"] = bytes->size();
    out["canSave"] = own && bytes.has_value() && savableFormat(record);
    if (bytes) {
        const std::string contentPath = "/documents/" + percentEncode(id) + "/content";
        out["contentHash"] = sha256Hex(*bytes);
        out["contentUrl"] = contentPath;
        out["documentUrl"] = requestBaseUrl(req) + contentPath;
    }
    return out;
}

// ----- seed: the rest of each demo owner's library ---------------------------------------------

// Pictures, videos and office files of every processing state, named and described so that a
// search finds them by name, description, summary or tag. Only finished ones have bytes (a seeded
// file of their format); the others are waiting, being processed or failed.
void seedLibrary(Store& s)
{
    struct Family {
        const char* format;
        const char* extension;
        const char* mimeType;
        const char* file;
        const char* kind;
        const char* piece;  // what a file of the family is, in its name
    };
    // clang-format off
    static const Family kFamilies[] = {
        {"images", "png", "image/png", "pipeline_chart.png", "image", "poster"},
        {"images", "jpg", "image/jpeg", "pipeline_chart.png", "image", "photo"},
        {"videos", "mp4", "video/mp4", "weekly_highlights.mov", "video", "clip"},
        {"videos", "mov", "video/quicktime", "weekly_highlights.mov", "video", "recording"},
        {"documents", "pdf", "application/pdf", "weekly_brief.pdf", "pdf", "flyer"},
        {"documents", "docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "board_update.docx", "docx", "notes"},
    };
    // What each owner's files are about, and where they were made: a file is named for both, as
    // people name their photos and drafts ("Town hall photo, Mill Lane.jpg"), no two alike.
    static const char* const kCampaignTopics[] = {"Rally",       "Town hall",     "Door knocking", "Library petition",
                                                  "Bus timetable", "Newsletter",  "Volunteer day", "Hustings",
                                                  "Market stall", "Council meeting"};
    static const char* const kCampaignPlaces[] = {"Mill Lane",      "Eastgate library",     "Riverside Park", "the market square",
                                                  "St Anne's hall", "Station Road",         "the community centre",
                                                  "Eastgate school", "the high street",     "the depot site",
                                                  "Millbrook estate", "the town hall steps", "Westgate bridge"};
    static const char* const kUnionTopics[] = {"Rent freeze rally", "Members' meeting", "Door knocking", "Lift petition",
                                               "Repairs log",       "Bulletin",         "Reps' day",     "Housing committee",
                                               "Damp survey",       "Annual meeting"};
    static const char* const kUnionPlaces[] = {"Block A",       "Block B",      "Block C",          "Marina Court",  "Dockside Walk",
                                               "Ropery Court",  "Harbour View", "Pier Terrace",     "Old Quay Terrace",
                                               "Wharf Lane",    "the community room", "the church hall", "Customs House"};
    static_assert(std::size(kCampaignTopics) == 10 && std::size(kUnionTopics) == 10 && std::size(kCampaignPlaces) == 13 &&
                  std::size(kUnionPlaces) == 13);
    static const char* const kStatuses[] = {"READY", "Ready", "ready", "READY", "PROCESSING", "queued", "READY", "Failed"};
    static const char* const kTags[] = {"events", "press", "volunteers", "campaign", "archive"};
    // clang-format on
    constexpr int kPerOwner = 130;
    for (const auto& [brand, owner, prefix] :
         {std::tuple{"mendara", "usr-mendara-owner", "m"}, std::tuple{"quorvel", "usr-quorvel-owner", "q"}}) {
        const Scope scope{brand, owner};
        const bool campaign = std::string(prefix) == "m";
        const char* const* topics = campaign ? kCampaignTopics : kUnionTopics;
        const char* const* places = campaign ? kCampaignPlaces : kUnionPlaces;
        const int already = int(s.all("documents", scope).size());
        for (int n = 1; already + n <= kPerOwner; ++n) {
            const Family& family = kFamilies[n % std::size(kFamilies)];
            // Topic and place move on together: ten topics, then the next place, so the first 130
            // files are all named apart.
            const std::string topic = topics[n % 10];
            const std::string place = places[(n / 10) % 13];
            const std::string status = kStatuses[n % std::size(kStatuses)];
            // Spread over the last 60 days, one document every twelve hours from the newest.
            const long long created = nowSeconds() - 3600LL * (30 + 12 * n);
            Json record{{"id", std::string("doc-") + prefix + "-g" + std::to_string(n)},
                        {"fileName", topic + " " + family.piece + ", " + place + "." + family.extension},
                        {"mimeType", family.mimeType},
                        {"format", family.format},
                        {"kind", family.kind},
                        {"status", status},
                        {"size", 1024LL * (37 * n % 900 + 1) * (n % 3 == 0 ? 1024 : 1)},
                        {"tags", Json::array({kTags[n % std::size(kTags)], kTags[(n + 2) % std::size(kTags)]})},
                        {"createdAt", isoAt(created)}};
            if (n % 4 != 1) record["description"] = topic + " material from the " + (n % 2 ? "spring" : "autumn") + " campaign.";
            if (n % 5 == 0) record["summary"] = "What was said and shown at the " + lower(topic) + ".";
            if (lower(status) == "ready") record["file"] = family.file;
            if (lower(status) == "failed") record["error"] = "The file could not be read: it looks damaged.";
            s.insert("documents", scope, std::move(record));
        }
    }
}
const SeedRegistrar g_seedLibrary(&seedLibrary);

// ----- conversions of Markdown into the files the panel downloads -----

// The Markdown as plain lines: heading marks, emphasis and list bullets dropped, so the converted
// file reads as the document does.
std::vector<std::string> plainLines(const std::string& markdown)
{
    std::vector<std::string> lines;
    std::stringstream in(markdown);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = 0;
        while (start < line.size() && line[start] == '#') ++start;
        if (start > 0 && start < line.size() && line[start] == ' ') ++start;
        std::string text;
        for (size_t i = start; i < line.size(); ++i)
            if (line[i] != '*' && line[i] != '`') text += line[i];
        lines.push_back(text);
    }
    return lines;
}

// A PDF of the text in Helvetica, 50 lines a page.
std::string markdownToPdf(const std::string& markdown)
{
    std::vector<std::string> lines = plainLines(markdown);
    if (lines.empty()) lines.emplace_back();
    constexpr size_t perPage = 50;
    const size_t pages = (lines.size() + perPage - 1) / perPage;
    std::vector<std::string> objects;  // object n is objects[n - 1]
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (size_t p = 0; p < pages; ++p) kids += std::to_string(4 + 2 * p) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back(kPdfFont);
    for (size_t p = 0; p < pages; ++p) {
        std::string stream = "BT /F1 11 Tf 14 TL 56 790 Td\n";
        for (size_t i = p * perPage; i < std::min(lines.size(), (p + 1) * perPage); ++i)
            stream += "(" + pdfText(lines[i]) + ") Tj T*\n";
        stream += "ET";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
                          "/Contents " +
                          std::to_string(5 + 2 * p) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
    }
    return pdfDocument(objects);
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

void putLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
}

// A ZIP archive of stored (uncompressed) entries, which every reader of Office files accepts.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string zip, directory;
    for (const auto& [name, data] : entries) {
        boost::crc_32_type crc;
        crc.process_bytes(data.data(), data.size());
        const uint32_t sum = crc.checksum();
        const uint32_t offset = uint32_t(zip.size());
        putLe(zip, 0x04034b50, 4);
        putLe(zip, 20, 2);    // version needed
        putLe(zip, 0, 2);     // flags
        putLe(zip, 0, 2);     // stored
        putLe(zip, 0, 2);     // time
        putLe(zip, 0x21, 2);  // date: 1980-01-01
        putLe(zip, sum, 4);
        putLe(zip, uint32_t(data.size()), 4);
        putLe(zip, uint32_t(data.size()), 4);
        putLe(zip, uint32_t(name.size()), 2);
        putLe(zip, 0, 2);
        zip += name;
        zip += data;
        putLe(directory, 0x02014b50, 4);
        putLe(directory, 20, 2);
        putLe(directory, 20, 2);
        putLe(directory, 0, 2);
        putLe(directory, 0, 2);
        putLe(directory, 0, 2);
        putLe(directory, 0x21, 2);
        putLe(directory, sum, 4);
        putLe(directory, uint32_t(data.size()), 4);
        putLe(directory, uint32_t(data.size()), 4);
        putLe(directory, uint32_t(name.size()), 2);
        putLe(directory, 0, 2);
        putLe(directory, 0, 2);
        putLe(directory, 0, 2);
        putLe(directory, 0, 2);
        putLe(directory, 0, 4);
        putLe(directory, offset, 4);
        directory += name;
    }
    const uint32_t directoryOffset = uint32_t(zip.size());
    zip += directory;
    putLe(zip, 0x06054b50, 4);
    putLe(zip, 0, 2);
    putLe(zip, 0, 2);
    putLe(zip, uint32_t(entries.size()), 2);
    putLe(zip, uint32_t(entries.size()), 2);
    putLe(zip, uint32_t(directory.size()), 4);
    putLe(zip, directoryOffset, 4);
    putLe(zip, 0, 2);
    return zip;
}

// A Word document with one paragraph per line of the text.
std::string markdownToDocx(const std::string& markdown)
{
    std::string body;
    for (const std::string& line : plainLines(markdown))
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + xmlEscaped(line) + "</w:t></w:r></w:p>";
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                 "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                                 body + "</w:body></w:document>";
    const std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" "
                             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                             "Target=\"word/document.xml\"/></Relationships>";
    return storedZip({{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", document}});
}

}  // namespace

const char* const ls::kPdfFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

namespace {
// The code of `cp` in WinAnsiEncoding, 0 when the encoding has none (DEL and controls included).
unsigned winAnsiCode(char32_t cp)
{
    if ((cp >= 0x20 && cp < 0x7f) || (cp >= 0xa0 && cp <= 0xff)) return unsigned(cp);
    // 0x80 to 0x9F hold punctuation and letters from beyond Latin-1.
    static const std::pair<char32_t, unsigned> kBeyondLatin1[] = {
        {0x20ac, 0x80}, {0x201a, 0x82}, {0x0192, 0x83}, {0x201e, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
        {0x02c6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8a}, {0x2039, 0x8b}, {0x0152, 0x8c}, {0x017d, 0x8e}, {0x2018, 0x91},
        {0x2019, 0x92}, {0x201c, 0x93}, {0x201d, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02dc, 0x98},
        {0x2122, 0x99}, {0x0161, 0x9a}, {0x203a, 0x9b}, {0x0153, 0x9c}, {0x017e, 0x9e}, {0x0178, 0x9f}};
    for (const auto& [from, code] : kBeyondLatin1)
        if (from == cp) return code;
    return 0;
}

// The character that starts at `at` (moved past it), or none for a byte that starts no
// well-formed sequence (moved past that byte alone).
std::optional<char32_t> nextCodePoint(const std::string& s, size_t& at)
{
    const auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || at + length > s.size()) {
        ++at;
        return std::nullopt;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(at + i) & 0x3f);
    }
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return cp;
}
}  // namespace

std::string ls::pdfText(const std::string& utf8, bool* shown)
{
    std::string out;
    bool any = false;
    for (size_t at = 0; at < utf8.size();) {
        const auto cp = nextCodePoint(utf8, at);
        if (cp == U'\x7f') continue;  // DEL shows nothing
        const unsigned code = cp ? winAnsiCode(*cp) : 0;
        if (code == 0) {
            out += '?';
        } else if (code == '(' || code == ')' || code == '\\') {
            out += '\\';
            out += char(code);
        } else if (code < 0x80) {
            out += char(code);
        } else {
            // An octal escape of the code keeps the content stream in ASCII.
            out += '\\';
            for (int shift : {6, 3, 0}) out += char('0' + ((code >> shift) & 7));
        }
        any = any || (code != 0 && code != ' ' && code != 0xa0);
    }
    if (shown) *shown = any;
    return out;
}

std::string ls::pdfDocument(const std::vector<std::string>& objects)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", off);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    return pdf;
}

LS_ROUTES(documents)
{
    // The caller's library of the asked format families ("documents" for text and office files,
    // "data" for tables), newest first, one page at a time; a record with content gives its
    // "documentUrl".
    routes
        .add(Role::api, "GET", "/documents/available",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 std::set<std::string> formats;
                 std::stringstream asked(req.query.count("formats") ? req.query.at("formats") : std::string());
                 for (std::string f; std::getline(asked, f, ',');)
                     if (!f.empty()) formats.insert(f);
                 const int page = engine::intQuery(req, "page", 1, 1, 100000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 100);
                 std::vector<Json> chosen;
                 for (Json& d : store().all("documents", scope)) {
                     if (!formats.empty() &&
                         (!d.contains("format") || !d["format"].is_string() || !formats.count(d["format"].get<std::string>())))
                         continue;
                     d.erase("_brand");
                     d.erase("_owner");
                     // Every record with bytes behind it (its text, a saved copy or a seeded file)
                     // gives the link the panel opens it from.
                     if (const auto bytes = contentOf(d)) {
                         d["documentUrl"] = requestBaseUrl(req) + "/documents/" + percentEncode(d.value("id", std::string())) +
                                            "/content";
                         if (!d.contains("size")) d["size"] = bytes->size();
                     }
                     d.erase("content");
                     d.erase("file");
                     d.erase("savedFile");
                     chosen.push_back(std::move(d));
                 }
                 std::stable_sort(chosen.begin(), chosen.end(), [](const Json& a, const Json& b) {
                     return compareTimeTexts(a.value("createdAt", std::string()), b.value("createdAt", std::string())) > 0;
                 });
                 res.success(Page::slice(std::move(chosen), page, limit).toJson());
             })
        .auth();

    // Markdown converted into a PDF or a Word file, answered as the file's bytes. Only a signed-in
    // caller may convert; the text is bounded like a stored document.
    routes
        .add(Role::api, "POST", "/documents/convert",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) return res.error(400, "Expected a JSON body", "invalid_body");
                 if (!req.json.contains("markdown") || !req.json["markdown"].is_string() || !req.json.contains("target") ||
                     !req.json["target"].is_string())
                     return res.error(400, "Missing required fields: markdown, target", "invalid_body");
                 const std::string markdown = req.json["markdown"].get<std::string>();
                 if (markdown.size() > kMaxDocumentBytes) return res.error(413, "File exceeds 25MB limit", "file_too_large");
                 const std::string target = lower(req.json["target"].get<std::string>());
                 if (target == "pdf") return res.text(200, markdownToPdf(markdown), "application/pdf");
                 if (target == "docx")
                     return res.text(200, markdownToDocx(markdown),
                                     "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
                 res.error(400, "Unsupported conversion target: " + target, "invalid_target");
             })
        .auth();
    routes
        .add(Role::api, "GET", "/documents/:id",
             [](Request& req, Response& res) {
                 const std::string id = req.param("id");
                 const bool own = store().get("documents", callerScope(req), id).has_value();
                 const auto record = visibleDocument(req, id);
                 if (!record) return res.error(404, "Document not found", "not_found");
                 res.success(describe(req, *record, contentOf(*record), own));
             })
        .auth();

    routes
        .add(Role::api, "GET", "/documents/:id/content",
             [](Request& req, Response& res) {
                 const auto record = visibleDocument(req, req.param("id"));
                 if (!record) return res.error(404, "Document not found", "not_found");
                 const auto bytes = contentOf(*record);
                 if (!bytes) return res.error(404, "Document content not found", "not_found");
                 res.header("X-Content-Hash", sha256Hex(*bytes));
                 res.text(200, *bytes, record->value("mimeType", std::string("application/octet-stream")));
             })
        .auth();

    routes
        .add(Role::api, "PUT", "/documents/:id/content",
             [](Request& req, Response& res) {
                 const std::string id = req.param("id");
                 const auto record = visibleDocument(req, id);
                 if (!record) return res.error(404, "Document not found", "not_found");
                 // A library document of the caller's own is saved in place only in a format the
                 // panel edits; the shared demo files keep their own rules.
                 const bool own = store().get("documents", callerScope(req), id).has_value();
                 if (own && !savableFormat(*record))
                     return res.error(403, "This document cannot be edited in place", "forbidden");
                 if (req.body.empty()) return res.error(400, "Missing document content", "invalid_body");
                 if (req.body.size() > kMaxDocumentBytes) return res.error(413, "File exceeds 25MB limit", "file_too_large");
                 const auto lease = activeLease(id);
                 const std::string token = req.header("X-Lease-Token");
                 if (lease && lease->value("leaseToken", std::string()) != token)
                     return res.error(409, "Locked by another editor", "lease_conflict");
                 if (!lease && !token.empty())
                     return res.error(409, "Your edit lease has expired. Open the document again.", "lease_expired");
                 const auto current = contentOf(*record);
                 const std::string expected = req.header("X-Expected-Hash");
                 if (!expected.empty() && current && sha256Hex(*current) != expected)
                     return res.error(409, "This document changed elsewhere. Refresh to see the latest.", "stale_document");
                 std::error_code ec;
                 fs::create_directories(savedFolder(), ec);
                 const std::string savedFile = newId();
                 {
                     std::ofstream out(savedFolder() / savedFile, std::ios::binary);
                     out.write(req.body.data(), std::streamsize(req.body.size()));
                     if (!out) return res.error(500, "Could not store the document", "storage_failed");
                 }
                 // The record is patched where it lives: the caller's library, or the shared files.
                 store().patch("documents", own ? callerScope(req) : kShared, id,
                               Json{{"savedFile", savedFile}, {"size", req.body.size()}});
                 res.success(Json{{"id", id}, {"contentHash", sha256Hex(req.body)}, {"size", req.body.size()}});
             })
        .auth();

    // Taking and renewing are the same request: the holder gets a fresh lease, anyone else a 409
    // while the lease runs. The holder is the account, not its access token: the client refreshes
    // its token on its own schedule, and a renewal after a refresh must not lock its own editor out.
    routes
        .add(Role::api, "POST", "/documents/:id/write-lease",
             [](Request& req, Response& res) {
                 const std::string id = req.param("id");
                 if (!visibleDocument(req, id)) return res.error(404, "Document not found", "not_found");
                 const std::string holder = req.principal->brand + ":" + req.principal->userId;
                 const auto lease = activeLease(id);
                 if (lease && lease->value("holder", std::string()) != holder)
                     return res.error(409, "Locked by another editor", "lease_conflict");
                 const long long expires = nowSecs() + leaseTtlSeconds();
                 const std::string token = randomToken(24);
                 store().remove("document_leases", kShared, id);
                 store().insert("document_leases", kShared,
                                Json{{"id", id}, {"leaseToken", token}, {"holder", holder}, {"expiresAtUnix", expires}});
                 res.success(Json{{"leaseToken", token}, {"expiresAt", isoAt(expires)}});
             })
        .auth();

    routes
        .add(Role::api, "DELETE", "/documents/:id/write-lease",
             [](Request& req, Response& res) {
                 const std::string id = req.param("id");
                 const auto lease = activeLease(id);
                 if (!lease) return res.success(Json{{"released", false}});
                 if (lease->value("leaseToken", std::string()) != req.header("X-Lease-Token"))
                     return res.error(409, "Locked by another editor", "lease_conflict");
                 store().remove("document_leases", kShared, id);
                 res.success(Json{{"released", true}});
             })
        .auth();

    // A download link that works without the bearer until it expires ("ttlSeconds", default 600).
    routes
        .add(Role::api, "POST", "/documents/:id/link",
             [](Request& req, Response& res) {
                 const std::string id = req.param("id");
                 const auto record = visibleDocument(req, id);
                 if (!record) return res.error(404, "Document not found", "not_found");
                 const int ttl = engine::intQuery(req, "ttlSeconds", 600, -86400, 86400);
                 const std::string url = requestBaseUrl(req) + "/storage/documents/" + percentEncode(id) + "/" +
                                         percentEncode(record->value("fileName", std::string("file"))) + "?" +
                                         signedLinkQuery("document", id, nowSecs() + ttl, req.principal->userId);
                 res.success(Json{{"url", url}, {"expiresAt", isoAt(nowSecs() + ttl)}});
             })
        .auth();

    // The seeded files behind the demo conversation's artifact cards, as a file host would serve
    // them: no sign-in, and only a seeded record's own file (never a copy someone saved over it).
    // The last segment is the file's name as the link shows it; only the id picks the file.
    routes.add(Role::api, "GET", "/demo-files/:id/:name", [](Request& req, Response& res) {
        const auto record = store().get("documents", kShared, req.param("id"));
        const std::string file = record && !record->contains("format") ? record->value("file", std::string()) : std::string();
        if (!plainName(file)) return res.error(404, "File not found", "not_found");
        const auto bytes = readBytes(seedFolder() / file);
        if (!bytes) return res.error(404, "File not found", "not_found");
        res.text(200, *bytes, record->value("mimeType", std::string("application/octet-stream")));
    });

    routes.add(Role::api, "GET", "/storage/documents/:id/:name", [](Request& req, Response& res) {
        const std::string id = req.param("id");
        if (!checkSignedLink(req, res, "document", id)) return;
        const auto record = store().get("documents", kShared, id);
        if (!record) return res.error(404, "Document not found", "not_found");
        const auto bytes = contentOf(*record);
        if (!bytes) return res.error(404, "Document content not found", "not_found");
        res.text(200, *bytes, record->value("mimeType", std::string("application/octet-stream")));
    });

    // Tests shorten the lease so that its expiry can be watched.
    routes
        .add(Role::any, "POST", "/__test/document-lease",
             [](Request& req, Response& res) {
                 const int ttl = req.hasJson && req.json.contains("ttlSeconds") && req.json["ttlSeconds"].is_number_integer()
                                     ? std::clamp(req.json["ttlSeconds"].get<int>(), 1, 86400)
                                     : 3600;
                 store().remove("document_settings", kShared, "lease");
                 store().insert("document_settings", kShared, Json{{"id", "lease"}, {"ttlSeconds", ttl}});
                 res.success(Json{{"ttlSeconds", ttl}});
             })
        .testOnly();
}
