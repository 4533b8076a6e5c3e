#pragma once
// One picture or video shown by the media tiles and the full-screen media viewer. QML sees an
// asset as a map {"type": "image" | "video", "url"}; MediaAssets builds them.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

enum class MediaAssetType { image, video };

struct MediaAsset {
    MediaAssetType type = MediaAssetType::image;
    QString url;

    bool isVideo() const { return type == MediaAssetType::video; }
    QVariantMap toVariant() const;
    static MediaAsset fromVariant(const QVariant& v);
};

class MediaAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MediaAssets(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QVariantMap image(const QString& url);
    Q_INVOKABLE static QVariantMap video(const QString& url);
    // The index the viewer starts at: `index` clamped into the list (0 for an empty one).
    Q_INVOKABLE static int clampIndex(int index, int count);
    // What an Image may load for the asset's URL: the app's authenticated image source for http
    // and https, nothing for any other scheme.
    Q_INVOKABLE static QString imageSource(const QString& url);
    // The URL a video player may open: http, https and local files only, else "".
    Q_INVOKABLE static QString playableSource(const QString& url);
};
