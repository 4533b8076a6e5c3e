#pragma once
// One picture or video shown by the media tiles, the strip and the full-screen media viewer. QML
// sees an asset as a map {"type": "image" | "video", "url", "thumbnailUrl"?, "aspectRatio"?};
// MediaAssets builds them. The JSON form is the one the records that carry assets hold (an ad's
// "assets" list).
#include "models/json_reader.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <QtQml/qqmlregistration.h>

enum class MediaAssetType { image, video };

struct MediaAsset {
    MediaAssetType type = MediaAssetType::image;
    QString url;
    std::optional<QString> thumbnailUrl;
    // Carried along for the callers; none of the media views reads it.
    std::optional<double> aspectRatio;

    bool isVideo() const { return type == MediaAssetType::video; }
    // The still a tile shows: a video's thumbnail when it has a non-empty one, else the url.
    QString stillUrl() const;
    QVariantMap toVariant() const;
    static MediaAsset fromVariant(const QVariant& v);

    // "type" ("video", else image), "url" (required), "thumbnailUrl", "aspectRatio", in that order.
    ordered_json toJson() const;
    // None for an object without a non-empty "url". A "type", "url" or "thumbnailUrl" that is not
    // text, or an "aspectRatio" that is not a number, throws: the carrying record fails to read.
    static std::optional<MediaAsset> fromJson(const ordered_json& j);
    // A list of assets: elements that are not objects, or have no url, are skipped.
    static QList<MediaAsset> listFromJson(const ordered_json& list);
};

class MediaAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MediaAssets(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QVariantMap image(const QString& url);
    Q_INVOKABLE static QVariantMap video(const QString& url, const QString& thumbnailUrl = {});
    // The index the viewer starts at: `index` clamped into the list (0 for an empty one).
    Q_INVOKABLE static int clampIndex(int index, int count);
    // What an Image may load for the asset's URL: the app's authenticated image source for http
    // and https, nothing for any other scheme.
    Q_INVOKABLE static QString imageSource(const QString& url);
    // The still of an asset map (see MediaAsset::stillUrl).
    Q_INVOKABLE static QString stillUrl(const QVariant& asset);
    // The viewer page's identity: "video:<index>:<url>" or "image:<index>:<url>".
    Q_INVOKABLE static QString pageKey(const QVariant& asset, int index);
    // Hands a video's address to the platform's application for it, without waiting for the
    // outcome. Only http and https addresses go out; anything else opens nothing (false).
    Q_INVOKABLE static bool launchVideo(const QString& url);
    // The URL the in-app player may open: http and https only, else "".
    Q_INVOKABLE static QString playableSource(const QString& url);
};
