#pragma once
// What the PDF and download-only viewers do with a document's link: save a copy where the user
// picks (one at a time, one toast for the outcome), copy the link, open it outside the app (http
// and https only).
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class DocumentActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    // "pdf", "docx", ...: the format of the saved copy, and which texts the toasts use.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
public:
    using QObject::QObject;
    QString url() const { return _url; }
    void setUrl(const QString& url);
    QString title() const { return _title; }
    void setTitle(const QString& title);
    QString kind() const { return _kind; }
    void setKind(const QString& kind);
    bool downloading() const { return _downloading; }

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
