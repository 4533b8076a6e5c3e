#pragma once
// "/tasks/:id": one task, edited in place. Every change is sent at once and the task is read
// again after it; a failed change says "Could not ..." and keeps what is shown. The task is the one
// row of `record`: a change is a row action on it (the row is busy until the task is read again,
// and a change made meanwhile waits for it, then goes; a second press of a toggle meanwhile asks
// for the state the first did not). Its steps, the tasks it waits on and blocks, its
// notes and history; its files and voice note in `attachments`; the additions of "+ Add an
// update". The task changed elsewhere is read again (EntityChanges).
#include "core/qml_properties.h"
#include "models/task/task.h"
#include "pages/tasks/completion_asks.h"
#include "pages/tasks/task_attachments_model.h"
#include "services/team_service.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"
#include "view_models/tasks/task_detail_texts.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QHash>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EditorLeaveGuard;

class TaskDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, hasTask, changed, _task.has_value())
    // The task as the page draws it (see taskMap).
    Q_PROPERTY(QVariantMap task READ taskMap NOTIFY changed)
    COMPUTED_PROPERTY(QVariantList, steps, changed)
    // What "Done" and each step's box (by the step's id) show as done: while a press of it is out,
    // the state the user last asked for, else the task's own.
    COMPUTED_PROPERTY(bool, doneShown, boxesChanged)
    COMPUTED_PROPERTY(QVariantMap, stepsDoneShown, boxesChanged)
    COMPUTED_PROPERTY(QVariantList, waitingOn, changed)
    COMPUTED_PROPERTY(QVariantList, blocking, changed)
    // The task's files and the voice note playing among them.
    Q_PROPERTY(TaskAttachmentsModel* attachments READ attachments CONSTANT)
    // A change of the task is on its way.
    READ_PROPERTY(bool, changing, changingChanged, _record.isBusy(_id))
    COMPUTED_PROPERTY(QVariantList, notes, changed)
    COMPUTED_PROPERTY(QVariantList, history, changed)
    // "Yourself", then the other members: {"id", "title", "subtitle", "selected"}.
    COMPUTED_PROPERTY(QVariantList, assigneeRows, changed)
    // The dependency picker's rows, filtered by `dependencyQuery`.
    COMPUTED_PROPERTY(QVariantList, dependencyRows, candidatesChanged)
    WRITE_PROPERTY(QString, dependencyQuery, setDependencyQuery, candidatesChanged, _query)
    COMPUTED_PROPERTY(QVariant, snapshotRecord, changed)
    // What the user typed and the service has not taken (yet), by what it is for: "title" and
    // "description" (shown in place of the task's own while they are saved and after a refusal),
    // "note", "step" and "tag" (a refused addition, which its sheet opens with again). A field's
    // entry goes once the service takes it, or once the user makes it the saved text again.
    READ_PROPERTY(QVariantMap, unsaved, unsavedChanged, _unsaved)
public:
    explicit TaskDetailViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<QDateTime()> clock;
        std::function<QString()> selfId;
        // Whether the signed-in user acts for a leader (a team member working the leader's tasks).
        std::function<bool()> actingForLeader;
        std::function<bool()> mayManageTasks;
        // Hands a URL to the system's opener (http and https only); false when refused.
        std::function<bool(const QString& url)> openExternal;
        // Opens a document in the artifact panel; false when it cannot show it.
        std::function<QCoro::Task<bool>(QString url, QString title)> openInPanel;
        // Plays or pauses a voice note in the one shared player; false when it could not play.
        std::function<bool(const QString& url)> play;
        std::function<void()> stopPlayback;
    };
    // The file openers go on to `attachments`.
    void setDependencies(Dependencies deps);

    const std::optional<Task>& task() const { return _task; }
    QVariantMap taskMap() const;
    TaskAttachmentsModel* attachments() { return &_attachments; }
    void setDependencyQuery(const QString& q);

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
    Q_INVOKABLE void addNote(const QString& text);
    // The user let go of a kept text (closed its sheet without saving it).
    Q_INVOKABLE void forgetUnsaved(const QString& field);
    // What is kept of `field` as typed (empty when nothing is).
    Q_INVOKABLE QString unsavedText(const QString& field) const { return _unsaved.value(field).toString(); }
    // What the open editor of "title" or "description" holds as the user types (`open` false: the
    // editor closed, and what it commits comes through commitTitle / commitDescription).
    Q_INVOKABLE void setDraft(const QString& field, bool open, const QString& text);
    // Whether leaving now would lose something typed: an open editor's text that differs from the
    // task, a typed text on its way, or one the service refused.
    bool hasUnsavedEdits() const;
    // Opens the dependency picker once the candidates are known (signal `pickDependency`).
    Q_INVOKABLE void beginAddDependency();
    Q_INVOKABLE void addDependency(const QString& taskId);
    Q_INVOKABLE void removeDependency(const QString& dependencyId);
    // Leaving the page: stops a voice note it started.
    Q_INVOKABLE void leave();

    QCoro::Task<void> loadTask();
    // What sends one change (false: not taken).
    using Send = std::function<QCoro::Task<bool>()>;
    // One change of the task, then the task is read again. Made while another change of it is on
    // its way, it goes once that one (and every one made before it) has answered: `prepare` makes
    // the send then, from the task as it is by that time (an empty one: nothing is left to change).
    void change(std::function<Send()> prepare, QString failure);
    // The same for what the user typed as `field`: kept in `unsaved` (at once when `shownMeanwhile`,
    // else only once refused) until the service has taken it.
    void changeKeeping(const QString& field, const QString& typed, bool shownMeanwhile, std::function<Send()> prepare,
                       QString failure);
    QCoro::Task<void> confirmAndDelete();

signals:
    void changed();
    void changingChanged();
    void boxesChanged();
    void candidatesChanged();
    void unsavedChanged();
    // The picker opens with these candidates.
    void pickDependency();
    // Pictures and videos page in the media viewer from `index`.
    void mediaRequested(const QVariantList& assets, int index);
    void closeRequested();
    // The page is being left: the open editors close as losing the focus would, handing on what
    // they hold, so it is sent (and kept if refused) before the page goes.
    void commitDrafts();

protected:
    QCoro::Task<void> reloadAfterAction() override;
    QCoro::Task<std::optional<QVariant>> fetchRow(RecordListModel* list, QString id) override;

private:
    QDateTime now() const { return _deps.clock ? _deps.clock() : AppClock::now(); }
    bool actingForLeader() const { return _deps.actingForLeader && _deps.actingForLeader(); }
    // The row of the task the page shows as `id`: {"id", "task"}.
    static QVariantMap recordOf(const QString& id, const Task& task);
    // The task as its row has it now.
    void showRecord();
    void keepUnsaved(const QString& field, const QString& typed);
    // Leaving with changes the service refused: each is sent again; true once all went through.
    QCoro::Task<bool> saveBeforeLeaving();
    // Leaving with something typed: what the open editors hold is sent, and the changes on their
    // way are awaited; true when all went through, else the question (Save sends them again).
    QCoro::Task<bool> settleBeforeLeaving();
    // Whether `text` typed as `field` would change the task (as its commit would see it).
    bool draftChanges(const QString& field, const QString& text) const;
    // "Done" or a step's box (`key`) pressed for the state `done`: a change in turn, as change().
    void toggle(const QString& key, std::shared_ptr<const bool> done, std::function<Send()> prepare, QString failure);

    Dependencies _deps;
    QString _id;
    RecordListModel _record;
    TaskAttachmentsModel _attachments;
    std::optional<Task> _task;
    QList<TeamMemberUser> _members;
    QList<Task> _candidates;
    QString _query;
    QVariantMap _unsaved;
    // What "Done" (by the task's id) and each step's box were last pressed for while a change of
    // the task is out.
    CompletionAsks _completionAsks{[this](const QString&) { emit boxesChanged(); }};
    // The open editors' texts, by field.
    QHash<QString, QString> _drafts;
    // The refused changes among them, by field, each as it would be sent again.
    QHash<QString, std::function<QCoro::Task<bool>()>> _refused;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
