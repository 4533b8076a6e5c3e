#pragma once
// What the PDF and download-only viewers do with a document's link: save a copy where the user
// picks (one at a time, one toast for the outcome), copy the link, open it outside the app (http
// and https only).
#include "core/qml_properties.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class DocumentActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, url, setUrl, changed, _url)
    VALUE_PROPERTY(QString, title, setTitle, changed, _title)
    // "pdf", "docx", ...: the format of the saved copy, and which texts the toasts use.
    VALUE_PROPERTY(QString, kind, setKind, changed, _kind)
    READ_PROPERTY(bool, downloading, changed, _downloading)
public:
    using QObject::QObject;

    // Nothing while a download runs.
    Q_INVOKABLE void download();
    Q_INVOKABLE void copyLink();
    // False when the link is not http or https, or nothing opens it.
    Q_INVOKABLE bool openExternally();

    // The link as the user sees it: a path of the service becomes an address on the API base.
    static QUrl absoluteUrl(const QString& url);

signals:
    void changed();

private:
    QString _url;
    QString _title;
    QString _kind;
    bool _downloading = false;
};
