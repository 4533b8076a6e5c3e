#include "widgets/media/media_asset.h"

#include "view_models/chat/answer_images.h"

#include <QUrl>

QVariantMap MediaAsset::toVariant() const
{
    return {{QStringLiteral("type"), isVideo() ? QStringLiteral("video") : QStringLiteral("image")},
            {QStringLiteral("url"), url}};
}

MediaAsset MediaAsset::fromVariant(const QVariant& v)
{
    const QVariantMap m = v.toMap();
    MediaAsset a;
    a.type = m.value(QStringLiteral("type")).toString() == QLatin1String("video") ? MediaAssetType::video : MediaAssetType::image;
    a.url = m.value(QStringLiteral("url")).toString();
    return a;
}

QVariantMap MediaAssets::image(const QString& url) { return MediaAsset{MediaAssetType::image, url}.toVariant(); }

QVariantMap MediaAssets::video(const QString& url) { return MediaAsset{MediaAssetType::video, url}.toVariant(); }

int MediaAssets::clampIndex(int index, int count)
{
    if (count <= 0)
        return 0;
    return qBound(0, index, count - 1);
}

QString MediaAssets::imageSource(const QString& url) { return AnswerImages::imageSource(url); }

QString MediaAssets::playableSource(const QString& url)
{
    const QUrl u(url.trimmed());
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file")))
        return {};
    return u.toString(QUrl::FullyEncoded);
}
