#pragma once
// "/tasks/:id": one task, edited in place. Every change is sent at once and the task is read
// again after it; a failed change says "Could not ..." and keeps what is shown. Its steps, the
// tasks it waits on and blocks, its files, notes and history; the additions of "+ Add an update".
#include "models/task/task.h"
#include "services/team_service.h"
#include "view_models/async_view_model.h"
#include "view_models/tasks/task_detail_texts.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class TaskDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasTask READ hasTask NOTIFY changed)
    // The task as the page draws it (see taskMap).
    Q_PROPERTY(QVariantMap task READ taskMap NOTIFY changed)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QVariantList waitingOn READ waitingOn NOTIFY changed)
    Q_PROPERTY(QVariantList blocking READ blocking NOTIFY changed)
    Q_PROPERTY(QVariantList files READ files NOTIFY changed)
    Q_PROPERTY(QVariantList notes READ notes NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    // "Yourself", then the other members: {"id", "title", "subtitle", "selected"}.
    Q_PROPERTY(QVariantList assigneeRows READ assigneeRows NOTIFY changed)
    // The dependency picker's rows, filtered by `dependencyQuery`.
    Q_PROPERTY(QVariantList dependencyRows READ dependencyRows NOTIFY candidatesChanged)
    Q_PROPERTY(QString dependencyQuery READ dependencyQuery WRITE setDependencyQuery NOTIFY candidatesChanged)
    Q_PROPERTY(QVariant snapshotRecord READ snapshotRecord NOTIFY changed)
    // The id of the voice note playing in place ("" for none).
    Q_PROPERTY(QString playingId READ playingId NOTIFY playingChanged)
public:
    explicit TaskDetailViewModel(QObject* parent = nullptr);
    ~TaskDetailViewModel() override;

    struct Dependencies {
        std::function<QDateTime()> clock;
        std::function<QString()> selfId;
        std::function<bool()> mayManageTasks;
        // Hands a URL to the system's opener (http and https only); false when refused.
        std::function<bool(const QString& url)> openExternal;
        // Opens a document in the artifact panel; false when it cannot show it.
        std::function<QCoro::Task<bool>(QString url, QString title)> openInPanel;
        // Plays or pauses a voice note in the one shared player; false when it could not play.
        std::function<bool(const QString& url)> play;
        std::function<void()> stopPlayback;
        std::function<QCoro::Task<std::optional<bool>>(QString title, QString confirm, QString body, QString cancel)> confirm;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    bool hasTask() const { return _task.has_value(); }
    const std::optional<Task>& task() const { return _task; }
    QVariantMap taskMap() const;
    QVariantList steps() const;
    QVariantList waitingOn() const;
    QVariantList blocking() const;
    QVariantList files() const;
    QVariantList notes() const;
    QVariantList history() const;
    QVariantList assigneeRows() const;
    QVariantList dependencyRows() const;
    QString dependencyQuery() const { return _query; }
    void setDependencyQuery(const QString& q);
    QVariant snapshotRecord() const;
    QString playingId() const { return _playingId; }

    Q_INVOKABLE void start(const QString& id);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void commitTitle(const QString& text);
    Q_INVOKABLE void commitDescription(const QString& text);
    Q_INVOKABLE void setStatus(const QString& status);
    Q_INVOKABLE void setPriority(const QString& priority);
    // "" assigns to yourself (no explicit assignee).
    Q_INVOKABLE void assign(const QString& userId);
    // A picked day saved as 12:00 UTC of it.
    Q_INVOKABLE void setDueDate(const QDate& day);
    Q_INVOKABLE void clearDueDate();
    Q_INVOKABLE void addTag(const QString& text);
    Q_INVOKABLE void removeTag(const QString& tag);
    Q_INVOKABLE void toggleDone();
    Q_INVOKABLE void cancelTask();
    Q_INVOKABLE void deleteTask();
    Q_INVOKABLE void toggleStep(const QString& stepId);
    // Whether a step may be added here; says "Can't nest steps any deeper." when not.
    Q_INVOKABLE bool beginAddStep();
    Q_INVOKABLE void addStep(const QString& title);
    // A recorded or picked file by its path.
    Q_INVOKABLE void uploadPath(const QString& path, const QString& kind) { upload(path, kind); }
    Q_INVOKABLE void addNote(const QString& text);
    // Opens the dependency picker once the candidates are known (signal `pickDependency`).
    Q_INVOKABLE void beginAddDependency();
    Q_INVOKABLE void addDependency(const QString& taskId);
    Q_INVOKABLE void removeDependency(const QString& dependencyId);
    // A file from disk (a photo re-encoded at quality 85 where its format allows).
    Q_INVOKABLE void uploadFile(const QUrl& file, const QString& kind);
    Q_INVOKABLE void openFile(const QString& attachmentId);
    Q_INVOKABLE void removeFile(const QString& attachmentId);
    // The shared player's clip ended: the mark clears.
    Q_INVOKABLE void playbackEnded();
    // Leaving the page: stops a voice note it started.
    Q_INVOKABLE void leave();
    // The media viewer's list and start for a picture or video: {"assets", "index"}.
    Q_INVOKABLE QVariantMap mediaFor(const QString& attachmentId) const;

    QCoro::Task<void> loadTask();
    QCoro::Task<void> change(std::function<QCoro::Task<bool>()> call, QString failure);
    QCoro::Task<void> confirmAndCancel();
    QCoro::Task<void> confirmAndDelete();
    QCoro::Task<void> confirmAndRemoveFile(QString attachmentId);
    QCoro::Task<void> loadCandidates();
    QCoro::Task<void> upload(QString path, QString kind);
    QCoro::Task<void> open(QString attachmentId);

    // The photo as uploaded: re-encoded at quality 85 for JPEG and WebP, else as it is.
    static QString preparePhoto(const QString& path, const QString& tempDir);

signals:
    void changed();
    void candidatesChanged();
    void playingChanged();
    // The picker opens with these candidates.
    void pickDependency();
    // Pictures and videos page in the media viewer from `index`.
    void mediaRequested(const QVariantList& assets, int index);
    void closeRequested();

private:
    std::optional<Attachment> attachment(const QString& id) const;
    QDateTime now() const { return _deps.clock ? _deps.clock() : AppClock::now(); }

    Dependencies _deps;
    QString _id;
    std::optional<Task> _task;
    QList<TeamMemberUser> _members;
    QList<Task> _candidates;
    QString _query;
    QString _playingId;
};
