#include "models/brand_kit/brand_kit.h"

#include "models/json_fields.h"
#include "models/strict_json.h"
#include "utils/app_clock.h"

namespace {
QDateTime brandKitDate(const ordered_json& j, std::string_view key)
{
    const auto text = StrictJson::optString(j, key);
    if (text)
        if (auto dt = Json::parseDateTime(*text))
            return *dt;
    return AppClock::now();
}
QString brandKitExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}
}  // namespace

BrandKit BrandKit::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("a brand kit must be an object");
    BrandKit k;
    k.id = StrictJson::string(j, "id");
    k.userId = StrictJson::string(j, "userId");
    k.name = StrictJson::string(j, "name");
    k.isDefault = StrictJson::boolean(j, "isDefault");
    k.logoFileId = StrictJson::optString(j, "logoFileId");
    k.monogramFileId = StrictJson::optString(j, "monogramFileId");
    k.letterheadTemplateFileId = StrictJson::optString(j, "letterheadTemplateFileId");
    k.deckTemplateFileId = StrictJson::optString(j, "deckTemplateFileId");
    k.watermarkFileId = StrictJson::optString(j, "watermarkFileId");
    if (const auto* fonts = StrictJson::optList(j, "fontFileIds")) {
        QStringList ids;
        for (const auto& f : *fonts)
            ids << StrictJson::stringOf(f, "fontFileIds");
        k.fontFileIds = ids;
    }
    if (const auto* colors = StrictJson::optObject(j, "brandColors"))
        k.brandColors = *colors;
    k.bodyFont = StrictJson::optString(j, "bodyFont");
    k.headingFont = StrictJson::optString(j, "headingFont");
    k.legalFooter = StrictJson::optString(j, "legalFooter");
    k.houseTone = StrictJson::optString(j, "houseTone");
    k.fontLicenseAttested = StrictJson::optBool(j, "fontLicenseAttested");
    k.status = StrictJson::string(j, "status", QStringLiteral("ACTIVE"));
    k.createdAt = brandKitDate(j, "createdAt");
    k.updatedAt = brandKitDate(j, "updatedAt");
    return k;
}

ordered_json BrandKit::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["userId"] = Json::sstr(userId);
    j["name"] = Json::sstr(name);
    j["isDefault"] = isDefault;
    auto text = [&j](const char* key, const std::optional<QString>& v) {
        if (v)
            j[key] = Json::sstr(*v);
    };
    text("logoFileId", logoFileId);
    text("monogramFileId", monogramFileId);
    text("letterheadTemplateFileId", letterheadTemplateFileId);
    text("deckTemplateFileId", deckTemplateFileId);
    text("watermarkFileId", watermarkFileId);
    if (fontFileIds) {
        ordered_json ids = JsonFields::wireValue(*fontFileIds);
        j["fontFileIds"] = std::move(ids);
    }
    if (brandColors)
        j["brandColors"] = *brandColors;
    text("bodyFont", bodyFont);
    text("headingFont", headingFont);
    text("legalFooter", legalFooter);
    text("houseTone", houseTone);
    if (fontLicenseAttested)
        j["fontLicenseAttested"] = *fontLicenseAttested;
    j["status"] = Json::sstr(status);
    j["createdAt"] = Json::sstr(StrictJson::isoString(createdAt));
    j["updatedAt"] = Json::sstr(StrictJson::isoString(updatedAt));
    return j;
}

QString BrandKit::color(const char* key) const
{
    if (!brandColors)
        return {};
    const auto* v = Json::field(*brandColors, key);
    return v && v->is_string() ? Json::qstr(v->get<std::string>()) : QString();
}

QString brandKitAssetMime(const QString& fileName)
{
    const QString ext = brandKitExtension(fileName);
    if (ext == QLatin1String("docx"))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    if (ext == QLatin1String("pptx"))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation");
    if (ext == QLatin1String("svg"))
        return QStringLiteral("image/svg+xml");
    if (ext == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("application/octet-stream");
}

QString brandKitFontMime(const QString& fileName)
{
    const QString ext = brandKitExtension(fileName);
    if (ext == QLatin1String("otf"))
        return QStringLiteral("font/otf");
    if (ext == QLatin1String("woff"))
        return QStringLiteral("font/woff");
    if (ext == QLatin1String("woff2"))
        return QStringLiteral("font/woff2");
    return QStringLiteral("font/ttf");
}
