/*
 * Talks to the server about brand kits: listing, creating, updating and deleting them, and
 * uploading the files they refer to. BrandKitValues turns a set of edits into a request body, the
 * repository sends it with the shared client, and local helpers unwrap the reply envelope before
 * BrandKit parses it. Uploading is separate: it yields a file id, which a caller can then put into
 * the values of a kit. Failures are logged and rethrown by list, create and update, while remove
 * reports them as false and uploadFile turns request errors into its own exception.
 */
#include "repositories/brand_kit_repository.h"

#include "models/strict_json.h"
#include "utils/debug_print.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
void brandKitLog(const QString& line) { debugPrint(QStringLiteral("[BrandKitRepository] ") + line); }
// The envelope says yes: "success" true, "status" "success", or a "data" that is not null.
bool brandKitOk(const ordered_json& body)
{
    // Each field's type is checked before it is read, because get throws on a mismatch; a
    // "success" of "yes" is passed over instead of failing the call.
    const auto* success = Json::field(body, "success");
    const auto* status = Json::field(body, "status");
    return (success && success->is_boolean() && success->get<bool>()) ||
           (status && status->is_string() && status->get<std::string>() == "success") || Json::field(body, "data");
}
// Accepts replies with and without an envelope: the content of "data" if there is one, else the
// body itself. The result refers into the body, so the caller must keep the body alive while using
// it.
const ordered_json& brandKitData(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    return data ? *data : body;
}
// An empty body reads as an empty object; anything but an object fails.
ordered_json brandKitObjectBody(const DioResponse& response)
{
    // list and remove accept a reply without content through this branch; kitOf does not use this
    // helper, since it needs a kit to parse.
    if (response.body.trimmed().isEmpty())
        return ordered_json::object();
    ordered_json body = response.json();
    if (!body.is_object())
        throw Json::FormatError("the reply is not a JSON object");
    return body;
}
// The upload form: the file, then its type and tags, as the file store reads them. Checks first that
// the file can be read and the MIME type is one.
QList<MultipartField> brandKitUploadForm(const QString& fileName, const QString& localPath, const QString& mimeType)
{
    // Matches a bare type and subtype: "image/png" passes, while "image/png; charset=x" fails
    // because the semicolon and the space are outside the allowed set. Static, so the pattern is
    // built once.
    static const QRegularExpression mediaType(
        QStringLiteral(R"(^[A-Za-z0-9][A-Za-z0-9!#$&^_.+-]*/[A-Za-z0-9][A-Za-z0-9!#$&^_.+-]*$)"));
    const QFileInfo file(localPath);
    // A directory fails here too, since isFile is false for it. Both checks run before any field
    // is built.
    if (!file.isFile() || !file.isReadable())
        throw std::runtime_error("Cannot read the file " + localPath.toStdString());
    if (!mediaType.match(mimeType).hasMatch())
        throw std::invalid_argument("Not a media type: " + mimeType.toStdString());
    MultipartField part;
    part.name = QStringLiteral("files");
    part.filePath = localPath;
    part.fileName = fileName;
    part.contentType = mimeType;
    MultipartField type;
    type.name = QStringLiteral("fileType");
    type.value = QStringLiteral("DOCUMENT");
    MultipartField metadata;
    metadata.name = QStringLiteral("metadata");
    // The form field is plain text that itself holds JSON, so the braces and quotes must stay
    // valid JSON.
    metadata.value = QStringLiteral(R"({"tags":["brand-kit"]})");
    return {part, type, metadata};
}
}  // namespace

ordered_json BrandKitValues::body() const
{
    // "isDefault" is sent in each body, while "name" is left out when unset and is never sent as
    // null.
    ordered_json j = ordered_json::object();
    if (name)
        j["name"] = Json::sstr(*name);
    j["isDefault"] = isDefault;
    // Gives each optional field three outcomes: a set value is sent, a key listed in cleared is
    // sent as null, and anything else is left out. With isDefault false, logoFileId "a1" and
    // "legalFooter" in cleared, the body is
    // {"isDefault":false,"logoFileId":"a1","legalFooter":null}. A set value wins over a cleared
    // mark.
    auto put = [&](const char* key, const std::optional<ordered_json>& v) {
        if (v)
            j[key] = *v;
        else if (cleared.contains(QLatin1String(key)))
            j[key] = nullptr;
    };
    auto text = [](const std::optional<QString>& v) { return v ? std::optional<ordered_json>(Json::sstr(*v)) : std::nullopt; };
    put("logoFileId", text(logoFileId));
    put("monogramFileId", text(monogramFileId));
    put("letterheadTemplateFileId", text(letterheadTemplateFileId));
    put("deckTemplateFileId", text(deckTemplateFileId));
    put("watermarkFileId", text(watermarkFileId));
    std::optional<ordered_json> fonts;
    if (fontFileIds) {
        // Starting from an empty array keeps two cases apart: an empty font list is sent as [],
        // while an unset one is left out or sent as null.
        fonts = ordered_json::array();
        for (const auto& f : *fontFileIds)
            fonts->push_back(Json::sstr(f));
    }
    put("fontFileIds", fonts);
    put("brandColors", brandColors);
    put("bodyFont", text(bodyFont));
    put("headingFont", text(headingFont));
    put("legalFooter", text(legalFooter));
    put("houseTone", text(houseTone));
    put("fontLicenseAttested", fontLicenseAttested ? std::optional<ordered_json>(*fontLicenseAttested) : std::nullopt);
    return j;
}

RequestOptions BrandKitRepository::options() { return RequestOptions::quiet(); }

// Reads the single kit that create and update get back, either under "data" or as the body itself.
// Anything but an object on either level is an error, so the caller never gets a kit made from a
// list or a plain value.
BrandKit BrandKitRepository::kitOf(const DioResponse& response)
{
    const ordered_json body = response.json();
    if (!body.is_object())
        throw Json::FormatError("the reply is not a JSON object");
    const ordered_json& data = brandKitData(body);
    if (!data.is_object())
        throw Json::FormatError("the reply holds no brand kit");
    return BrandKit::fromJson(data);
}

QCoro::Task<QList<BrandKit>> BrandKitRepository::list()
{
    try {
        const auto response = co_await _client.get(QStringLiteral("/brand-kits"), options());
        const ordered_json body = brandKitObjectBody(response);
        QList<BrandKit> kits;
        // A reply without a sign of success gives an empty list, not an error; so does an empty
        // body, which reads as {}.
        if (!brandKitOk(body))
            co_return kits;
        const ordered_json& data = brandKitData(body);
        if (!data.is_array())
            co_return kits;
        // The kits keep the server's order. An entry whose parsing throws fails the whole call,
        // and no partial list is returned.
        for (const auto& item : data)
            kits << BrandKit::fromJson(item);
        co_return kits;
    } catch (const std::exception& e) {
        brandKitLog(QStringLiteral("list error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<BrandKit> BrandKitRepository::create(BrandKitValues values)
{
    try {
        // Works on this method's own copy, so the caller's values keep their cleared marks.
        values.cleared.clear();  // a new kit holds nothing to clear
        const auto response = co_await _client.post(QStringLiteral("/brand-kits"), values.body(), options());
        co_return kitOf(response);
    } catch (const std::exception& e) {
        brandKitLog(QStringLiteral("create error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<BrandKit> BrandKitRepository::update(QString id, BrandKitValues values)
{
    try {
        // Here the cleared marks stay in, because a null in the patch is how the body names a
        // field to be emptied.
        const auto response = co_await _client.patch(pathOf(id), values.body(), options());
        co_return kitOf(response);
    } catch (const std::exception& e) {
        brandKitLog(QStringLiteral("update error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<bool> BrandKitRepository::remove(QString id)
{
    try {
        const auto response = co_await _client.del(pathOf(id), std::nullopt, options());
        const ordered_json body = brandKitObjectBody(response);
        const auto* success = Json::field(body, "success");
        const auto* status = Json::field(body, "status");
        // Stricter than the check in list: the presence of "data" does not count as success, just
        // an explicit "success" or "status".
        co_return (success && success->is_boolean() && success->get<bool>()) ||
            (status && status->is_string() && status->get<std::string>() == "success");
    } catch (const std::exception& e) {
        brandKitLog(QStringLiteral("delete error: ") + QString::fromUtf8(e.what()));
        // Errors end as false, so a caller cannot tell a refused delete from a failed request; the
        // log line holds the difference.
        co_return false;
    }
}

QString BrandKitRepository::extractErrorMessage(const ordered_json* body)
{
    if (!body || !body->is_object())
        return uploadFailedText;
    // The first key found in this order wins, so {"error":"Too large","detail":"Limit reached"}
    // gives "Too large".
    for (const char* key : {"message", "error", "detail"})
        if (const auto* v = Json::field(*body, key)) {
            if (v->is_string())
                return Json::qstr(v->get<std::string>());
            // A message that is an object, array or number is shown as its JSON text:
            // {"error":{"code":5}} gives {"code":5}.
            return Json::qstr(v->dump());
        }
    return uploadFailedText;
}

std::optional<QString> BrandKitRepository::uploadedId(const ordered_json& reply)
{
    const ordered_json* list = nullptr;
    const auto* data = Json::field(reply, "data");
    // Three reply shapes are tried in turn: "data" with a "successful" array, "data" as an array,
    // and a bare array. The field lookup must come before the index, because indexing a const
    // object with a missing key is undefined.
    if (data && data->is_object() && Json::field(*data, "successful") && (*data)["successful"].is_array())
        list = &(*data)["successful"];
    else if (data && data->is_array())
        list = data;
    else if (reply.is_array())
        list = &reply;
    if (!list || list->empty())
        return std::nullopt;
    // One file is sent per upload, so the first entry is the one that matters.
    const ordered_json& first = list->front();
    if (!first.is_object())
        throw Json::FormatError("an uploaded file's entry is not an object");
    const auto id = StrictJson::optString(first, "id");
    // An empty id counts as no id, which uploadFile then reports as a failed upload.
    if (id && id->isEmpty())
        return std::nullopt;
    return id;
}

QCoro::Task<QString> BrandKitRepository::uploadFile(QString fileName, QString localPath, QString mimeType)
{
    // Stands outside the try block, so an unreadable file or a malformed type reaches the caller
    // as its own exception, before any request is made.
    const QList<MultipartField> fields = brandKitUploadForm(fileName, localPath, mimeType);
    DioResponse response;
    try {
        response = co_await _client.upload(QStringLiteral("/upload/multiple"), fields, options());
    } catch (const DioException& e) {
        // Without a response, as when the connection fails, there is no body to quote and the
        // general failure text is used.
        const ordered_json body = e.response ? e.response->json() : ordered_json();
        throw BrandKitUploadException(extractErrorMessage(e.response ? &body : nullptr));
    }
    // A request that went through can still lack a usable id; that counts as a failure too, so a
    // returned id is never empty.
    const auto id = uploadedId(response.json());
    if (!id)
        throw BrandKitUploadException(uploadFailedText);
    co_return *id;
}
