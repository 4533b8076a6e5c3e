#pragma once
// The files of one task's page: one row per file (a picture or video thumbnail, a voice note, a
// document), the voice note playing in place, a file opened as its kind says, one added (a photo
// re-encoded at quality 85 where its format allows) or removed after a question. The task's page
// holds one and hands it the task's files whenever it reads the task; adding or removing a file
// changes the task, which the page then reads again (EntityChanges).
#include "core/qml_properties.h"
#include "models/attachment.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class TaskAttachmentsModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by a task's page")
    // {"id", "name", "url", "type", "glyph", "asset"} per file, in the task's order.
    Q_PROPERTY(RecordListModel* files READ files CONSTANT)
    READ_PROPERTY(int, count, countChanged, _files.count())
    // The id of the voice note playing in place ("" for none).
    READ_PROPERTY(QString, playingId, playingChanged, _playingId)
public:
    explicit TaskAttachmentsModel(QObject* parent = nullptr);
    ~TaskAttachmentsModel() override;

    // What opening a file reaches outside the page; tests hand in their own.
    struct Dependencies {
        // Hands a URL to the system's opener (http and https only); false when refused.
        std::function<bool(const QString& url)> openExternal;
        // Opens a document in the artifact panel; false when it cannot show it.
        std::function<QCoro::Task<bool>(QString url, QString title)> openInPanel;
        // Plays or pauses a voice note in the one shared player; false when it could not play.
        std::function<bool(const QString& url)> play;
        std::function<void()> stopPlayback;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }
    static Dependencies appDependencies();

    // The files of the task `taskId` as it was read.
    void setFiles(const QString& taskId, const QList<Attachment>& files);

    RecordListModel* files() { return &_files; }

    // A picture or video pages in the media viewer; a voice note plays in place or stops; a
    // document opens in the panel; anything else goes to the system's opener.
    Q_INVOKABLE void open(const QString& attachmentId);
    // Asks first; the file's row goes when the service has removed it.
    Q_INVOKABLE void remove(const QString& attachmentId);
    // A recorded or picked file by its path; "photo", "voice" or "file". One over the service's
    // limit is not sent (the toast says so); a refusal the service words says why.
    Q_INVOKABLE void upload(const QString& path, const QString& kind);
    // The toast of a failed upload of that kind ("photo", "voice", "file").
    static QString uploadFailure(const QString& kind);
    // A file from disk.
    Q_INVOKABLE void uploadFile(const QUrl& file, const QString& kind);
    // The media viewer's list and start for a picture or video: {"assets", "index"}.
    Q_INVOKABLE QVariantMap mediaFor(const QString& attachmentId) const;
    // The shared player's clip ended: the mark clears.
    Q_INVOKABLE void playbackEnded();
    // Leaving the page: stops a voice note it started.
    void stop();

    // The photo as uploaded: re-encoded at quality 85 for JPEG and WebP, else as it is.
    static QString preparePhoto(const QString& path, const QString& tempDir);

signals:
    void countChanged();
    void playingChanged();
    // Pictures and videos page in the media viewer from `index`.
    void mediaRequested(const QVariantList& assets, int index);

private:
    std::optional<Attachment> attachment(const QString& id) const;
    QCoro::Task<void> openDocument(QString url, QString title);

    Dependencies _deps;
    RecordListModel _files;
    QList<Attachment> _attachments;
    QString _taskId;
    QString _playingId;
};
