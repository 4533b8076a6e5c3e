/*
 * Converts media assets between JSON, the variant maps QML handles and MediaAsset, and answers the
 * views' questions about stills, page keys and playable links. JSON is read strictly and can
 * throw, while variant maps are read leniently with defaults. Helpers that receive an asset from a
 * view turn it back with fromVariant() first, so toVariant() and fromVariant() must agree on their
 * keys.
 */
#include "widgets/media/media_asset.h"

#include "services/external_link_opener.h"
#include "view_models/chat/answer_images.h"
#include "utils/web_address.h"

#include <QUrl>
#include <stdexcept>

namespace {
// A missing field gives a null pointer, which callers must check; a field of another type throws.
const ordered_json* mediaTextField(const ordered_json& j, std::string_view key)
{
    const ordered_json* v = Json::field(j, key);
    if (v && !v->is_string())
        throw std::runtime_error("media asset: \"" + std::string(key) + "\" must be text");
    return v;
}
}  // namespace

// A video without a usable thumbnail falls back to its own address, and an image ignores any
// thumbnail it has.
QString MediaAsset::stillUrl() const { return isVideo() && thumbnailUrl && !thumbnailUrl->isEmpty() ? *thumbnailUrl : url; }

QVariantMap MediaAsset::toVariant() const
{
    QVariantMap m{{QStringLiteral("type"), isVideo() ? QStringLiteral("video") : QStringLiteral("image")},
                  {QStringLiteral("url"), url}};
    // Unset values leave their key out, and fromVariant() relies on that to tell "not given" from
    // an empty text or 0.
    if (thumbnailUrl)
        m.insert(QStringLiteral("thumbnailUrl"), *thumbnailUrl);
    if (aspectRatio)
        m.insert(QStringLiteral("aspectRatio"), *aspectRatio);
    return m;
}

// Anything that is not a map becomes an image with an empty address, and any type but exactly
// "video" counts as an image.
MediaAsset MediaAsset::fromVariant(const QVariant& v)
{
    const QVariantMap m = v.toMap();
    MediaAsset a;
    a.type = m.value(QStringLiteral("type")).toString() == QLatin1String("video") ? MediaAssetType::video : MediaAssetType::image;
    a.url = m.value(QStringLiteral("url")).toString();
    if (m.contains(QStringLiteral("thumbnailUrl")))
        a.thumbnailUrl = m.value(QStringLiteral("thumbnailUrl")).toString();
    if (m.contains(QStringLiteral("aspectRatio")))
        a.aspectRatio = m.value(QStringLiteral("aspectRatio")).toDouble();
    return a;
}

ordered_json MediaAsset::toJson() const
{
    ordered_json j = ordered_json::object();
    j["type"] = isVideo() ? "video" : "image";
    j["url"] = Json::sstr(url);
    if (thumbnailUrl)
        j["thumbnailUrl"] = Json::sstr(*thumbnailUrl);
    if (aspectRatio)
        j["aspectRatio"] = *aspectRatio;
    return j;
}

std::optional<MediaAsset> MediaAsset::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const ordered_json* type = mediaTextField(j, "type");
    const ordered_json* url = mediaTextField(j, "url");
    const ordered_json* thumb = mediaTextField(j, "thumbnailUrl");
    const ordered_json* ratio = Json::field(j, "aspectRatio");
    if (ratio && !ratio->is_number())
        throw std::runtime_error("media asset: \"aspectRatio\" must be a number");
    // This comes after the type checks, so a malformed thumbnail or ratio throws even when the
    // address is missing.
    if (!url || url->get_ref<const std::string&>().empty())
        return std::nullopt;
    MediaAsset a;
    a.type = type && type->get_ref<const std::string&>() == "video" ? MediaAssetType::video : MediaAssetType::image;
    a.url = Json::qstr(url->get_ref<const std::string&>());
    if (thumb)
        a.thumbnailUrl = Json::qstr(thumb->get_ref<const std::string&>());
    if (ratio)
        a.aspectRatio = ratio->get<double>();
    return a;
}

QList<MediaAsset> MediaAsset::listFromJson(const ordered_json& list)
{
    QList<MediaAsset> out;
    if (!list.is_array())
        return out;
    // Entries without an address are skipped: [{"url": "a"}, {}, "x"] gives one asset. A wrongly
    // typed field is not caught here and ends the reading of the whole list.
    for (const auto& e : list)
        if (auto a = fromJson(e))
            out << *a;
    return out;
}

QVariantMap MediaAssets::image(const QString& url) { return MediaAsset{MediaAssetType::image, url}.toVariant(); }

QVariantMap MediaAssets::video(const QString& url, const QString& thumbnailUrl)
{
    MediaAsset a{MediaAssetType::video, url};
    if (!thumbnailUrl.isEmpty())
        a.thumbnailUrl = thumbnailUrl;
    return a.toVariant();
}

int MediaAssets::clampIndex(int index, int count)
{
    // With no pages the upper bound would be -1, below the lower one. Otherwise index 7 of 3 gives
    // 2 and -1 gives 0.
    if (count <= 0)
        return 0;
    return qBound(0, index, count - 1);
}

QString MediaAssets::imageSource(const QString& url) { return AnswerImages::imageSource(url); }

QString MediaAssets::stillUrl(const QVariant& asset) { return MediaAsset::fromVariant(asset).stillUrl(); }

// The index keeps two pages with the same address apart. Thumbnail and ratio are not part of the
// key, so changing them leaves it the same.
QString MediaAssets::pageKey(const QVariant& asset, int index)
{
    const MediaAsset a = MediaAsset::fromVariant(asset);
    return (a.isVideo() ? QStringLiteral("video:") : QStringLiteral("image:")) + QString::number(index) + QLatin1Char(':') +
           a.url;
}

bool MediaAssets::launchVideo(const QString& url)
{
    if (!isWebAddress(url))
        return false;
    ExternalLinkOpener::current().open(QUrl(url.trimmed()));
    // True means the address was handed on, not that a player opened.
    return true;
}

QString MediaAssets::playableSource(const QString& url)
{
    if (!isWebAddress(url))
        return {};
    // Full encoding yields plain ASCII, for instance a space in the path becomes %20.
    return QUrl(url.trimmed()).toString(QUrl::FullyEncoded);
}
