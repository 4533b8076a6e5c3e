#pragma once
// Images shipped in the app's resources, read as the format their file name gives. Qt otherwise
// asks every image format plugin about an image before its own PNG reader, which loads them all
// (the PDF one brings a PDF engine): about 10 ms and several megabytes before the first picture.
#include <QImage>
#include <QQuickImageProvider>
#include <QString>

// `path` is a resource path (":/assets/...") or a file. A null image when it is missing or
// unreadable; a name whose suffix is no image format's falls back to probing.
QImage readBundledImage(const QString& path);

// "image://bundled/<path in the resources>", e.g. "image://bundled/assets/decor/auth_dots_light.png",
// scaled to the source size asked for, if any: larger than the image, its "@2x" variant where one
// is shipped. AppTheme gives every engine that uses it one.
class BundledImageProvider : public QQuickImageProvider {
public:
    static constexpr const char* kProviderId = "bundled";
    BundledImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
