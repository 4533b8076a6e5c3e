#pragma once
// The two actions support asks a user for: upload the local log file, and copy the ids that
// identify the account and the build.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class DiagnosticsActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
public:
    static DiagnosticsActions& instance();
    static DiagnosticsActions* create(QQmlEngine*, QJSEngine*);

    // Shows the progress dialog, uploads the log and toasts the outcome while `context` lives.
    // After 30 s the upload is cancelled (the log stays) and reported as timed out; while one
    // upload runs a second request does nothing.
    static QCoro::Task<void> handleUploadLogs(QPointer<QObject> context);
    Q_INVOKABLE void uploadLogs(QObject* context)
    {
        handleUploadLogs(context ? QPointer<QObject>(context) : QPointer<QObject>(this));
    }
    bool uploading() const { return _uploading; }

    // What the "Copy" sheet offers: userId (empty: none), displayName, version.
    Q_INVOKABLE QVariantMap copyOptions() const;
    Q_INVOKABLE void copyUserId();
    Q_INVOKABLE void copyVersion();

    static inline int uploadTimeoutMs = 30000;  // tests shorten it

signals:
    void uploadingChanged();

private:
    DiagnosticsActions() = default;
    void setUploading(bool v);
    bool _uploading = false;
};
