// File uploads: "/upload/single" takes one file ("file") as it is; "/upload/multiple" takes a multipart form ("files", "fileType", "metadata"), keeps
// each file in the data folder and answers with its record; "/storage/uploads/:id/:name" serves a
// stored file back. The backend answers uploads in several shapes; in test mode
// "/__test/upload-shape" picks the one the next replies use.
#include "service.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace ls;
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFileBytes = 26214400;  // 25 MiB

std::string g_shape = "successful";  // the reply shape; only test mode changes it

struct Part {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string data;
    bool isFile = false;
};

// A parameter of a header value: boundary=..., name="...", filename="...".
std::string headerParam(const std::string& value, const std::string& key)
{
    const std::string lv = lower(value);
    size_t pos = 0;
    while ((pos = lv.find(key + "=", pos)) != std::string::npos) {
        if (pos == 0 || lv[pos - 1] == ' ' || lv[pos - 1] == ';') {
            size_t start = pos + key.size() + 1;
            if (start < value.size() && value[start] == '"') {
                const size_t end = value.find('"', start + 1);
                return end == std::string::npos ? std::string() : value.substr(start + 1, end - start - 1);
            }
            const size_t end = value.find(';', start);
            std::string v = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
            while (!v.empty() && (v.back() == ' ' || v.back() == '\r')) v.pop_back();
            return v;
        }
        pos += key.size();
    }
    return {};
}

// Splits a multipart/form-data body; false when it is malformed.
bool parseMultipart(const std::string& body, const std::string& boundary, std::vector<Part>& parts)
{
    const std::string delimiter = "--" + boundary;
    size_t pos = body.find(delimiter);
    if (pos == std::string::npos) return false;
    while (true) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0) return true;  // the closing delimiter
        if (body.compare(pos, 2, "\r\n") != 0) return false;
        pos += 2;
        const size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string::npos) return false;
        Part part;
        std::istringstream headers(body.substr(pos, headersEnd - pos));
        std::string line;
        while (std::getline(headers, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = lower(line.substr(0, colon));
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            if (name == "content-disposition") {
                part.name = headerParam(value, "name");
                part.isFile = lower(value).find("filename=") != std::string::npos;
                part.fileName = headerParam(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        const size_t dataStart = headersEnd + 4;
        const size_t next = body.find("\r\n" + delimiter, dataStart);
        if (next == std::string::npos) return false;
        part.data = body.substr(dataStart, next - dataStart);
        parts.push_back(std::move(part));
        pos = next + 2;
    }
}

std::string baseUrl(const Request& req)
{
    const std::string host = req.header("Host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host);
}

fs::path uploadFolder() { return fs::path(dataDirectory()) / "uploads"; }

// The request's multipart form, split into its parts; false (the 400 answered) when the body is
// not one.
bool readForm(const Request& req, Response& res, std::vector<Part>& parts)
{
    const std::string boundary = headerParam(req.header("Content-Type"), "boundary");
    if (lower(req.header("Content-Type")).rfind("multipart/form-data", 0) != 0 || boundary.empty()) {
        res.error(400, "Expected a multipart/form-data body", "invalid_body");
        return false;
    }
    if (!parseMultipart(req.body, boundary, parts)) {
        res.error(400, "Malformed multipart body", "invalid_body");
        return false;
    }
    return true;
}

// Keeps one uploaded file in the data folder under a new id and records it for the caller: the
// record, or none with the refusal answered (too large, not written). `fileType`, when given, is
// recorded with it.
std::optional<Json> keepFile(const Request& req, Response& res, const Part& file, const std::string* fileType)
{
    if (file.data.size() > kMaxFileBytes) {
        res.error(413, "File exceeds 25MB limit", "file_too_large");
        return std::nullopt;
    }
    const std::string id = newId();
    std::error_code ec;
    fs::create_directories(uploadFolder(), ec);
    {
        std::ofstream out(uploadFolder() / id, std::ios::binary);
        out.write(file.data.data(), std::streamsize(file.data.size()));
        if (!out) {
            res.error(500, "Could not store the file", "storage_failed");
            return std::nullopt;
        }
    }
    const std::string fileName = file.fileName.empty() ? "file" : file.fileName;
    const std::string mime = file.contentType.empty() ? "application/octet-stream" : file.contentType;
    const std::string path = id + "/" + percentEncode(fileName);
    Json record{{"id", id}, {"url", baseUrl(req) + "/storage/uploads/" + path}, {"fileName", fileName}};
    if (fileType) record["fileType"] = *fileType;
    record["mimeType"] = mime;
    record["size"] = file.data.size();
    record["bucketName"] = "uploads";
    record["path"] = path;
    store().insert("uploads", callerScope(req), record);
    return record;
}

void answer(Response& res, const Json& record)
{
    Json noUrl = record;
    noUrl.erase("url");
    if (g_shape == "list") return res.json(200, Json::array({record}));
    if (g_shape == "files") return res.json(200, Json{{"files", Json::array({record})}});
    if (g_shape == "data-list") return res.json(200, Json{{"data", Json::array({record})}});
    if (g_shape == "data") return res.success(record);
    if (g_shape == "bucket")  // no "url": the client builds it from the bucket and the path
        return res.success(Json{{"successful", Json::array({noUrl})}, {"failed", Json::array()}});
    if (g_shape == "no-url") {
        Json bare = noUrl;
        bare.erase("bucketName");
        return res.success(bare);
    }
    if (g_shape == "empty-files") return res.json(200, Json{{"files", Json::array()}, {"data", record}});
    res.success(Json{{"successful", Json::array({record})}, {"failed", Json::array()}});
}

}  // namespace

LS_ROUTES(uploads)
{
    routes
        .add(Role::api, "POST", "/upload/multiple",
             [](Request& req, Response& res) {
                 std::vector<Part> parts;
                 if (!readForm(req, res, parts)) return;
                 const Part* file = nullptr;
                 std::string fileType = "DOCUMENT";
                 for (const auto& p : parts) {
                     if (p.name == "files" && p.isFile && !file)
                         file = &p;
                     else if (p.name == "fileType" && !p.data.empty())
                         fileType = p.data;
                 }
                 if (!file) return res.error(400, "Missing required fields: files", "invalid_body");
                 if (const auto record = keepFile(req, res, *file, &fileType)) answer(res, *record);
             })
        .auth();

    // One file ("file"), stored as it is (the task files ask "skipProcessing"): {"data": record}.
    routes
        .add(Role::api, "POST", "/upload/single",
             [](Request& req, Response& res) {
                 std::vector<Part> parts;
                 if (!readForm(req, res, parts)) return;
                 const Part* file = nullptr;
                 for (const auto& p : parts)
                     if (p.name == "file" && p.isFile && !file) file = &p;
                 if (!file) return res.error(400, "Missing required fields: file", "invalid_body");
                 if (const auto record = keepFile(req, res, *file, nullptr)) res.success(*record);
             })
        .auth();

    // Object-storage URLs are fetched without a bearer (image views, downloads); the random id is
    // what keeps one user's file from another.
    routes.add(Role::api, "GET", "/storage/uploads/:id/:name", [](Request& req, Response& res) {
        const auto record = store().findOne("uploads", Scope{}, "id", req.param("id"));
        if (!record) return res.error(404, "File not found", "not_found");
        std::ifstream in(uploadFolder() / record->value("id", std::string()), std::ios::binary);
        if (!in) return res.error(404, "File not found", "not_found");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.text(200, bytes.str(), record->value("mimeType", std::string("application/octet-stream")));
    });

    routes
        .add(Role::any, "POST", "/__test/upload-shape",
             [](Request& req, Response& res) {
                 const std::string shape = req.hasJson ? req.json.value("shape", std::string()) : std::string();
                 g_shape = shape.empty() ? "successful" : shape;
                 res.success(Json{{"shape", g_shape}});
             })
        .testOnly();
}
