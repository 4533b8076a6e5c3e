#pragma once
// The two actions support asks a user for: upload the local log file, and copy the ids that
// identify the account and the build.
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class DiagnosticsActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(bool, uploading, uploadingChanged, _uploads > 0)
    READ_PROPERTY(bool, tokenBusy, tokenBusyChanged, _tokenReads > 0)
public:
    static DiagnosticsActions& instance();
    static DiagnosticsActions* create(QQmlEngine*, QJSEngine*);

    // How an upload shows itself: the progress dialog's text, whether a failure is told in the
    // friendly words of the error translator (else the error's own text), and whether a second
    // request while one runs does nothing.
    struct UploadStyle {
        QString message;
        bool friendlyFailure = false;
        bool onlyOne = true;
    };
    // The menus' upload: "Uploading logs…" with its hint, the error's own text, one at a time.
    static UploadStyle menuStyle();
    // The command center's: "Uploading logs...", friendly failures; each request uploads (its
    // dialog may be dismissed and the action started again).
    static UploadStyle commandCenterStyle();

    // Shows the progress dialog, uploads the log and toasts the outcome while `context` lives.
    // After 30 s the upload is cancelled (the log stays) and reported as timed out.
    static QCoro::Task<void> handleUploadLogs(QPointer<QObject> context, UploadStyle style = menuStyle());
    Q_INVOKABLE void uploadLogs(QObject* context)
    {
        handleUploadLogs(context ? QPointer<QObject>(context) : QPointer<QObject>(this));
    }
    Q_INVOKABLE void uploadLogsFromCommandCenter(QObject* context)
    {
        handleUploadLogs(context ? QPointer<QObject>(context) : QPointer<QObject>(this), commandCenterStyle());
    }

    // What the "Copy" sheet offers: userId (empty: none), displayName, version.
    Q_INVOKABLE QVariantMap copyOptions() const;
    Q_INVOKABLE void copyUserId();
    Q_INVOKABLE void copyVersion();
    // Reads the access token at tap time and copies it as a secret: "Copied Auth Token", or "No
    // value to copy" when none is stored. `tokenBusy` while it is read.
    Q_INVOKABLE void copyAuthToken();
    QCoro::Task<void> _copyAuthToken();

    // Puts a secret (the auth token) on the clipboard marked for clipboard managers and the
    // system's clipboard history to leave out, and clears it after secretClipboardLifetimeMs when
    // it is still there. Only a hash of it is kept meanwhile.
    static void copySecret(const QString& text);
    static inline int secretClipboardLifetimeMs = 30000;  // tests shorten it

    static inline int uploadTimeoutMs = 30000;  // tests shorten it

signals:
    void uploadingChanged();
    void tokenBusyChanged();

private:
    DiagnosticsActions() = default;
    void setUploads(int n);
    int _uploads = 0;
    int _tokenReads = 0;
};
