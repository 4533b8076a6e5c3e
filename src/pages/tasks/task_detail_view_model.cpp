#include "pages/tasks/task_detail_view_model.h"

#include "models/json_variant.h"
#include "services/auth_service.h"
#include "services/entity_changes.h"
#include "services/error_translator.h"
#include "services/session_access.h"
#include "services/task_service.h"
#include "services/user_feedback.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "utils/format_utils.h"
#include "core/permission_utils.h"
#include "utils/app_clock.h"
#include "utils/next_signal.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QTimeZone>
#include <stdexcept>

TaskDetailViewModel::TaskDetailViewModel(QObject* parent) : AsyncViewModel(parent), _record(QStringLiteral("id"), {})
{
    _deps.clock = [] { return AppClock::now(); };
    _deps.selfId = [] {
        const auto& user = AuthService::instance().currentUser();
        return user ? user->id : QString();
    };
    _deps.actingForLeader = [] { return !SessionAccess::actingLeaderId().isEmpty(); };
    _deps.mayManageTasks = [] { return PermissionUtils::hasPermission(QStringLiteral("task_management")); };
    const TaskAttachmentsModel::Dependencies files = TaskAttachmentsModel::appDependencies();
    _deps.openExternal = files.openExternal;
    _deps.openInPanel = files.openInPanel;
    _deps.play = files.play;
    _deps.stopPlayback = files.stopPlayback;
    // What the user typed and the service has not taken is the page's unsaved edits: leaving it by
    // the rail, a menu, a shortcut, signing out or closing the window first sends what an open
    // editor holds and waits for the answers; only what was refused asks, and Save sends it again.
    _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedEdits(); }, [this] { return settleBeforeLeaving(); }, this);
    _leaveGuard->arm();
    connect(&_record, &RecordListModel::rowsChanged, this, &TaskDetailViewModel::showRecord);
    connect(this, &TaskDetailViewModel::changed, this, &TaskDetailViewModel::boxesChanged);
    connect(&_record, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(RecordListModel::RowBusyRole))
                    emit changingChanged();
            });
    // The task changed elsewhere (or a change here was told, such as a finished upload): read it
    // again, unless a change of this page is still on its way and reads it itself. A task already
    // shown is read again in place, with no loading state: the page keeps its content, and a
    // title or description being typed stays open with what was typed.
    followChanges(
        EntityKind::task, [this] { return _id; },
        [this] {
            if (changing() || _id.isEmpty())
                return;
            if (_task && errorMessage().isEmpty() && _record.contains(_id))
                refreshRow(&_record, _id);
            else
                loadTask();
        });
    setLoading(true);
}

void TaskDetailViewModel::setDependencies(Dependencies deps)
{
    _deps = std::move(deps);
    _attachments.setDependencies({_deps.openExternal, _deps.openInPanel, _deps.play, _deps.stopPlayback});
}

void TaskDetailViewModel::start(const QString& id)
{
    _id = id;
    loadTask();
}

void TaskDetailViewModel::reload() { loadTask(); }

QCoro::Task<void> TaskDetailViewModel::loadTask()
{
    struct Loaded {
        Task task;
        QList<TeamMemberUser> members;
    };
    const QString id = _id;
    auto task = load(
        [id]() -> QCoro::Task<Loaded> {
            auto read = TaskService::readTaskById(id);
            auto members = TeamService::getTeamMembersAsUsers();
            // A task the service does not have is "not found"; a read that failed says so.
            bool failed = false;
            std::optional<Task> t;
            try {
                t = co_await std::move(read);
            } catch (const std::exception&) {
                failed = true;
            }
            auto m = co_await std::move(members);
            if (failed)
                throw std::runtime_error("Failed to load task.");
            if (!t)
                throw std::runtime_error("Task not found.");
            co_return Loaded{*t, m.value_or(QList<TeamMemberUser>())};
        },
        [this](Loaded loaded) {
            _members = loaded.members;
            _record.reset({recordOf(_id, loaded.task)});
        },
        LoadFailure::ownMessage(QStringLiteral("Failed to load task.")));
    co_await std::move(task);
}

QVariantMap TaskDetailViewModel::recordOf(const QString& id, const Task& task)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("task"), QVariant::fromValue(task)}};
}

void TaskDetailViewModel::showRecord()
{
    const QVariant row = _record.get(0);
    const QVariant task = row.toMap().value(QStringLiteral("task"));
    if (!task.canConvert<Task>())
        return;
    _task = task.value<Task>();
    _attachments.setFiles(_task->id, _task->attachments);
    emit changed();
}

QCoro::Task<void> TaskDetailViewModel::reloadAfterAction()
{
    auto task = loadTask();
    co_await std::move(task);
}

QCoro::Task<std::optional<QVariant>> TaskDetailViewModel::fetchRow(RecordListModel*, QString id)
{
    auto read = TaskService::getTaskById(id);
    const std::optional<Task> task = co_await std::move(read);
    // Not read: the page loads the task again, and says so if it cannot.
    if (!task)
        co_return std::nullopt;
    co_return QVariant(recordOf(id, *task));
}

QVariantMap TaskDetailViewModel::taskMap() const
{
    if (!_task)
        return {};
    const Task& t = *_task;
    QList<TaskMemberRef> refs;
    for (const auto& m : _members)
        refs << TaskMemberRef{m.id, m.name, m.email};
    QVariantList tags;
    for (int i = 0; i < t.effectiveTags.size() && i < 8; ++i)
        tags << QVariantMap{{QStringLiteral("tag"), t.effectiveTags[i]},
                            {QStringLiteral("own"), t.tags.contains(t.effectiveTags[i])}};
    const QString p = t.priority.toUpper();
    return {{QStringLiteral("id"), t.id},
            {QStringLiteral("title"), t.title},
            {QStringLiteral("description"), t.description.value_or(QString())},
            {QStringLiteral("status"), t.status.text()},
            {QStringLiteral("statusKey"), t.status.key()},
            {QStringLiteral("completed"), t.status.isCompleted()},
            {QStringLiteral("cancelled"), t.status.isCancelled()},
            {QStringLiteral("priority"), p},
            {QStringLiteral("priorityLabel"), p == QLatin1String("HIGH")  ? QStringLiteral("High")
                                              : p == QLatin1String("LOW") ? QStringLiteral("Low")
                                                                          : QStringLiteral("Medium")},
            {QStringLiteral("priorityTone"), p == QLatin1String("HIGH")  ? QStringLiteral("warning")
                                             : p == QLatin1String("LOW") ? QStringLiteral("neutral")
                                                                         : QStringLiteral("info")},
            {QStringLiteral("assignee"),
             TaskDetailTexts::assigneeLabel(t, _deps.selfId ? _deps.selfId() : QString(), refs, actingForLeader())},
            {QStringLiteral("dueText"), formatTaskDueDate(t.dueDate, now()).value_or(QString())},
            {QStringLiteral("hasDueDate"), t.dueDate.has_value()},
            {QStringLiteral("dueDate"), t.dueDate ? QVariant(t.dueDate->date()) : QVariant()},
            {QStringLiteral("tags"), tags},
            {QStringLiteral("hasTags"), !t.effectiveTags.isEmpty()},
            {QStringLiteral("depth"), t.depth},
            {QStringLiteral("mayAddSteps"), t.depth < 2}};
}

QVariantList TaskDetailViewModel::steps() const
{
    QVariantList out;
    if (!_task)
        return out;
    for (const Task& c : _task->childTasks)
        out << QVariantMap{{QStringLiteral("id"), c.id},
                           {QStringLiteral("title"), c.title},
                           {QStringLiteral("completed"), c.status.isCompleted()},
                           {QStringLiteral("closed"), c.status.isCompleted() || c.status.isCancelled()},
                           {QStringLiteral("hasSteps"), c.childCount > 0},
                           {QStringLiteral("percent"), c.completionPercent}};
    return out;
}

bool TaskDetailViewModel::doneShown() const { return _task && _completionAsks.shown(_id, _task->status.isCompleted()); }

QVariantMap TaskDetailViewModel::stepsDoneShown() const
{
    QVariantMap out;
    if (_task)
        for (const Task& c : _task->childTasks)
            out.insert(c.id, _completionAsks.shown(c.id, c.status.isCompleted()));
    return out;
}

QVariantList TaskDetailViewModel::waitingOn() const
{
    QVariantList out;
    if (_task)
        for (const TaskRef& r : _task->dependsOn)
            out << QVariantMap{{QStringLiteral("id"), r.id},
                               {QStringLiteral("dependencyId"), r.dependencyId},
                               {QStringLiteral("title"), r.title},
                               {QStringLiteral("status"), r.status.text()},
                               {QStringLiteral("dueText"), formatTaskDueDate(r.dueDate, now()).value_or(QString())}};
    return out;
}

QVariantList TaskDetailViewModel::blocking() const
{
    QVariantList out;
    if (_task)
        for (const TaskRef& r : _task->blocking)
            out << QVariantMap{{QStringLiteral("id"), r.id},
                               {QStringLiteral("title"), r.title},
                               {QStringLiteral("status"), r.status.text()},
                               {QStringLiteral("dueText"), formatTaskDueDate(r.dueDate, now()).value_or(QString())}};
    return out;
}

QVariantList TaskDetailViewModel::notes() const
{
    QVariantList out;
    if (!_task || !_task->history)
        return out;
    for (auto it = _task->history->crbegin(); it != _task->history->crend(); ++it) {
        if (it->changeType.toLower() != QLatin1String("progress_note"))
            continue;
        const QString comment = it->comment.value_or(QString()).trimmed();
        const QString author = it->userName.value_or(QString()).trimmed();
        out << QVariantMap{{QStringLiteral("text"), comment.isEmpty() ? QStringLiteral("\u2014") : comment},
                           {QStringLiteral("byline"), (author.isEmpty() ? QStringLiteral("Someone") : author) +
                                                          QStringLiteral(" \u00B7 ") + formatRelativeTime(it->createdAt, now())}};
    }
    return out;
}

QVariantList TaskDetailViewModel::history() const
{
    QVariantList out;
    if (!_task || !_task->history)
        return out;
    for (auto it = _task->history->crbegin(); it != _task->history->crend(); ++it)
        out << QVariantMap{{QStringLiteral("text"), TaskDetailTexts::historySentence(*it, now())},
                           {QStringLiteral("when"), formatRelativeTime(it->createdAt, now())}};
    return out;
}

QVariantList TaskDetailViewModel::assigneeRows() const
{
    QVariantList out;
    const QString self = _deps.selfId ? _deps.selfId() : QString();
    const QString assigned = _task ? _task->assignedTo.value_or(QString()).trimmed() : QString();
    const auto row = [](const QString& id, const QString& title, bool selected) {
        return QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("subtitle"), QString()},
                           {QStringLiteral("selected"), selected}};
    };
    if (actingForLeader()) {
        // No assignee is not the member's own task: "Unassigned" clears it, "Yourself" takes it.
        out << row(QString(), QStringLiteral("Unassigned"), assigned.isEmpty());
        if (!self.isEmpty())
            out << row(self, QStringLiteral("Yourself"), assigned == self);
    } else {
        out << row(QString(), QStringLiteral("Yourself"), assigned.isEmpty() || assigned == self);
    }
    QSet<QString> seen{self};
    for (const auto& m : _members) {
        if (seen.contains(m.id))
            continue;
        seen.insert(m.id);
        const QString title = m.name.isEmpty() ? m.email : m.name;
        const QString email = m.email.trimmed();
        out << QVariantMap{{QStringLiteral("id"), m.id},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("subtitle"), email.isEmpty() || email == title ? QString() : email},
                           {QStringLiteral("selected"), m.id == assigned}};
    }
    return out;
}

void TaskDetailViewModel::setDependencyQuery(const QString& q)
{
    _query = q;
    emit candidatesChanged();
}

QVariantList TaskDetailViewModel::dependencyRows() const
{
    QVariantList out;
    const QString q = _query.trimmed().toLower();
    for (const Task& t : _candidates) {
        if (!q.isEmpty() && !t.title.toLower().contains(q) && !t.description.value_or(QString()).toLower().contains(q))
            continue;
        out << QVariantMap{{QStringLiteral("id"), t.id},
                           {QStringLiteral("title"), t.title},
                           {QStringLiteral("status"), t.status.text()},
                           {QStringLiteral("dueText"), formatTaskDueDate(t.dueDate, now()).value_or(QString())}};
    }
    return out;
}

QVariant TaskDetailViewModel::snapshotRecord() const
{
    return _task ? Json::toVariant(TaskDetailTexts::serialize(*_task)) : QVariant();
}

void TaskDetailViewModel::change(std::function<Send()> prepare, QString failure)
{
    actOnRowInTurn(&_record, _id, std::move(prepare), Outcome{.failTitle = std::move(failure)});
}

void TaskDetailViewModel::keepUnsaved(const QString& field, const QString& typed)
{
    if (_unsaved.value(field) == typed && _unsaved.contains(field))
        return;
    _unsaved.insert(field, typed);
    emit unsavedChanged();
}

void TaskDetailViewModel::forgetUnsaved(const QString& field)
{
    _refused.remove(field);
    if (_unsaved.remove(field) > 0)
        emit unsavedChanged();
}

void TaskDetailViewModel::setDraft(const QString& field, bool open, const QString& text)
{
    if (open)
        _drafts.insert(field, text);
    else
        _drafts.remove(field);
}

bool TaskDetailViewModel::draftChanges(const QString& field, const QString& text) const
{
    if (!_task)
        return false;
    if (field == QLatin1String("title")) {
        const QString title = text.trimmed();
        return !title.isEmpty() && title != _task->title;
    }
    if (field == QLatin1String("description"))
        return text.trimmed() != _task->description.value_or(QString()).trimmed();
    return false;
}

bool TaskDetailViewModel::hasUnsavedEdits() const
{
    // A typed text is kept from the moment it is sent (title and description) or refused (the
    // additions) until the service takes it; a change waiting its turn is not sent yet either.
    if (!_unsaved.isEmpty() || rowChangeWaits(&_record, _id))
        return true;
    for (auto it = _drafts.cbegin(); it != _drafts.cend(); ++it)
        if (draftChanges(it.key(), it.value()))
            return true;
    return false;
}

QCoro::Task<bool> TaskDetailViewModel::settleBeforeLeaving()
{
    // One change of the task goes at a time: the change on its way and those waiting for it
    // answer first (the task stays `changing` until the last of them has), then what the editors
    // hold is sent. What is refused by then stays in `_refused`. (A wait on this view model's own
    // signal resumes only while it exists.)
    while (changing())
        co_await nextSignal(this, &TaskDetailViewModel::changingChanged);
    emit commitDrafts();
    while (changing())
        co_await nextSignal(this, &TaskDetailViewModel::changingChanged);
    if (_refused.isEmpty())
        co_return true;
    auto asking = settleUnsavedEdits(this, QStringLiteral("Do you want to save your changes to this task before leaving?"),
                                     [this] { return saveBeforeLeaving(); });
    co_return co_await std::move(asking);
}

QCoro::Task<bool> TaskDetailViewModel::saveBeforeLeaving()
{
    const auto refused = _refused;
    auto task = act(
        [refused]() -> QCoro::Task<void> {
            for (const auto& send : refused) {
                auto sending = send();
                if (!co_await std::move(sending))
                    throw std::runtime_error("a change was not taken");
            }
        },
        Outcome{.failTitle = QStringLiteral("Could not save your changes"),
                .failTextOf = [](const std::exception& e) { return refusedInputText(e); }},
        [this, refused] {
            for (auto it = refused.cbegin(); it != refused.cend(); ++it)
                forgetUnsaved(it.key());
        });
    co_return co_await std::move(task);
}

// A refused change must not take the user's words with it: they stay for another try. Typed
// while another change of the task is on its way, they wait for it, or they would stand on the
// page (or an addition's sheet close) as if saved while nothing went.
void TaskDetailViewModel::changeKeeping(const QString& field, const QString& typed, bool shownMeanwhile,
                                        std::function<Send()> prepare, QString failure)
{
    if (shownMeanwhile)
        keepUnsaved(field, typed);
    // What went, for another try once refused (none: nothing went, the task gone or already so).
    auto sent = std::make_shared<Send>();
    // A text the service refuses as it stands (longer than it takes) says why under the title.
    const Outcome outcome{.failTitle = std::move(failure),
                          .failTextOf = [](const std::exception& e) { return refusedInputText(e); }};
    auto sending = actOnRowInTurn(
        &_record, _id,
        [this, prepare = std::move(prepare), sent] {
            // A change that waits is made once more as it is picked, while the task is busy: only
            // the one made at its turn is what went.
            auto call = prepare();
            if (!_record.isBusy(_id))
                *sent = call;
            return call;
        },
        outcome);
    QCoro::connect(std::move(sending), this, [this, field, typed, sent](bool saved) {
        if (!*sent) {
            forgetUnsaved(field);
        } else if (!saved) {
            keepUnsaved(field, typed);
            _refused.insert(field, *sent);
        } else if (_unsaved.value(field).toString() == typed) {
            forgetUnsaved(field);
        }
    });
}

namespace {
// The step `id` of `task` as the page has it (none: not among its steps).
const Task* stepOf(const Task& task, const QString& id)
{
    for (const Task& step : task.childTasks)
        if (step.id == id)
            return &step;
    return nullptr;
}
// A task-service call that reports its failure through the pointer it is given, as the page's
// change() takes it: a failed request is thrown, so its toast can say why; a failure without one
// answers false.
template <typename Call>
std::function<QCoro::Task<bool>()> detailTaking(Call call)
{
    return [call]() -> QCoro::Task<bool> {
        auto failure = std::make_shared<std::exception_ptr>();
        auto t = call(failure.get());
        const auto answer = co_await std::move(t);
        const bool taken = answer.has_value();
        if (!taken && *failure)
            std::rethrow_exception(*failure);
        co_return taken;
    };
}
// A change through updateTask, as the page's change() takes it.
std::function<QCoro::Task<bool>()> detailUpdating(QString id, TaskChange c)
{
    return detailTaking([id, c](std::exception_ptr* failure) { return TaskService::updateTask(id, c, failure); });
}
std::function<QCoro::Task<bool>()> detailRestatus(QString id, QString status)
{
    return [id, status]() -> QCoro::Task<bool> {
        auto t = TaskService::updateTaskStatus(status, id);
        co_return (co_await std::move(t)).has_value();
    };
}
}  // namespace

void TaskDetailViewModel::commitTitle(const QString& text)
{
    const QString title = text.trimmed();
    if (!_task)
        return;
    if (title.isEmpty() || title == _task->title) {
        forgetUnsaved(QStringLiteral("title"));
        return;
    }
    TaskChange c;
    c.title = title;
    changeKeeping(
        QStringLiteral("title"), title, true, [id = _id, c] { return detailUpdating(id, c); },
        QStringLiteral("Could not save the title"));
}

void TaskDetailViewModel::commitDescription(const QString& text)
{
    const QString description = text.trimmed();
    if (!_task)
        return;
    if (description == _task->description.value_or(QString()).trimmed()) {
        forgetUnsaved(QStringLiteral("description"));
        return;
    }
    TaskChange c;
    c.description = description;
    changeKeeping(
        QStringLiteral("description"), description, true, [id = _id, c] { return detailUpdating(id, c); },
        QStringLiteral("Could not save the description"));
}

// A pick is read against the task as it is when it goes: one the task holds by then is not sent.
void TaskDetailViewModel::setStatus(const QString& status)
{
    change(
        [this, status]() -> Send {
            if (!_task || _task->status.sameChoiceAs(TaskStatus(status)))
                return {};
            return detailRestatus(_id, status);
        },
        QStringLiteral("Could not change status"));
}

void TaskDetailViewModel::setPriority(const QString& priority)
{
    change(
        [this, priority]() -> Send {
            if (!_task || _task->priority.toUpper() == priority.toUpper())
                return {};
            TaskChange c;
            c.priority = priority;
            return detailUpdating(_id, c);
        },
        QStringLiteral("Could not change priority"));
}

void TaskDetailViewModel::assign(const QString& userId)
{
    if (!_task)
        return;
    // Handing a task to someone needs the right to manage tasks; nothing else here does.
    if (_deps.mayManageTasks && !_deps.mayManageTasks()) {
        notifyUser(QStringLiteral("You don't have permission to reassign tasks"), {}, ToastVariant::error);
        return;
    }
    change(
        [this, userId]() -> Send {
            if (!_task || userId == _task->assignedTo.value_or(QString()))
                return {};
            TaskChange c;
            c.assignedTo = userId;
            return detailUpdating(_id, c);
        },
        QStringLiteral("Could not assign"));
}

void TaskDetailViewModel::setDueDate(const QDate& day)
{
    if (!_task || !day.isValid())
        return;
    TaskChange c;
    c.dueDate = QDateTime(day, QTime(12, 0), QTimeZone::utc());
    change([id = _id, c] { return detailUpdating(id, c); }, QStringLiteral("Could not set due date"));
}

void TaskDetailViewModel::clearDueDate()
{
    if (!_task)
        return;
    TaskChange c;
    c.clearDueDate = true;
    change([id = _id, c] { return detailUpdating(id, c); }, QStringLiteral("Could not clear due date"));
}

void TaskDetailViewModel::addTag(const QString& text)
{
    const QString tag = text.trimmed().toLower();
    if (!_task || tag.isEmpty() || _task->tags.contains(tag))
        return;
    forgetUnsaved(QStringLiteral("tag"));
    // The tags are sent whole: read from the task as it is when the addition goes, so a change of
    // them answered meanwhile is not written back over.
    changeKeeping(
        QStringLiteral("tag"), text, false,
        [this, tag]() -> Send {
            if (!_task || _task->tags.contains(tag))
                return {};
            TaskChange c;
            c.tags = _task->tags + QStringList{tag};
            return detailUpdating(_id, c);
        },
        QStringLiteral("Could not add tag"));
}

void TaskDetailViewModel::removeTag(const QString& tag)
{
    // The tags are sent whole, read from the task as it is when the removal goes.
    change(
        [this, tag]() -> Send {
            if (!_task || !_task->tags.contains(tag))
                return {};
            QStringList rest = _task->tags;
            rest.removeAll(tag);
            TaskChange c;
            c.tags = rest;
            return detailUpdating(_id, c);
        },
        QStringLiteral("Could not remove tag"));
}

// "Done" pressed while another change of the task is out waits its turn like a picked status: it
// asks for the state it was pressed for, and goes only if the task is not in it by then.
void TaskDetailViewModel::toggleDone()
{
    if (!_task)
        return;
    const std::shared_ptr<const bool> done = _completionAsks.press(_id, _task->status.isCompleted());
    toggle(
        _id, done,
        [this, done]() -> Send {
            if (!_task || _task->status.isCompleted() == *done)
                return {};
            return detailRestatus(_id, *done ? QStringLiteral("COMPLETED") : QStringLiteral("PENDING"));
        },
        *done ? QStringLiteral("Could not mark done") : QStringLiteral("Could not reopen"));
}

void TaskDetailViewModel::toggle(const QString& key, std::shared_ptr<const bool> done, std::function<Send()> prepare,
                                 QString failure)
{
    auto sending = actOnRowInTurn(&_record, _id, std::move(prepare), Outcome{.failTitle = std::move(failure)});
    QCoro::connect(std::move(sending), this, [this, key, done](bool) { _completionAsks.settle(key, done); });
}

void TaskDetailViewModel::cancelTask()
{
    confirmThenActOnRow(Question{QStringLiteral("Cancel this task?"), QStringLiteral("Cancel task"),
                                 QStringLiteral("It closes without being marked done. You can still see it in history."),
                                 QStringLiteral("Keep it")},
                        &_record, _id, detailRestatus(_id, QStringLiteral("CANCELLED")),
                        Outcome{.failTitle = QStringLiteral("Could not cancel the task")});
}

void TaskDetailViewModel::deleteTask() { confirmAndDelete(); }

QCoro::Task<void> TaskDetailViewModel::confirmAndDelete()
{
    if (!_task)
        co_return;
    const QString id = _id;
    // A step's task, open under it, lists it no more once it is gone.
    const QString parentId = _task->parentTaskId.value_or(QString());
    auto deleting = confirmThenActOnRow(
        Question{QStringLiteral("Delete this task?"), QStringLiteral("Delete"),
                 QLatin1Char('"') + _task->title + QStringLiteral("\" will be removed. Any steps under it go too."),
                 QStringLiteral("Keep it")},
        &_record, id, [id, parentId]() { return TaskService::deleteTask(id, parentId); },
        Outcome{.failTitle = QStringLiteral("Could not delete the task"), .deletesRecord = true}, dropRow);
    // True only for a page still shown whose task is gone. Its row went with its busy mark, which
    // said nothing: a leave waiting for the task's changes hears it now.
    if (co_await std::move(deleting)) {
        emit changingChanged();
        emit closeRequested();
    }
}

// A step checked off while its task has another change out waits its turn in the same way.
void TaskDetailViewModel::toggleStep(const QString& stepId)
{
    if (!_task)
        return;
    const auto step = stepOf(*_task, stepId);
    if (!step)
        return;
    const std::shared_ptr<const bool> done = _completionAsks.press(stepId, step->status.isCompleted());
    toggle(
        stepId, done,
        [this, stepId, done]() -> Send {
            const auto now = _task ? stepOf(*_task, stepId) : nullptr;
            if (!now || now->status.isCompleted() == *done)
                return {};
            return detailRestatus(stepId, *done ? QStringLiteral("COMPLETED") : QStringLiteral("PENDING"));
        },
        QStringLiteral("Could not update the step"));
}

bool TaskDetailViewModel::beginAddStep()
{
    if (!_task)
        return false;
    if (_task->depth >= 2) {
        notifyUser(QStringLiteral("Can't nest steps any deeper."), {}, ToastVariant::error);
        return false;
    }
    return true;
}

void TaskDetailViewModel::addStep(const QString& title)
{
    const QString text = title.trimmed();
    if (!_task || text.isEmpty())
        return;
    if (_task->depth >= 2) {
        notifyUser(QStringLiteral("Can't nest steps any deeper."), {}, ToastVariant::error);
        return;
    }
    const QString id = _id;
    forgetUnsaved(QStringLiteral("step"));
    changeKeeping(
        QStringLiteral("step"), title, false,
        [id, text]() -> Send {
            return detailTaking([id, text](std::exception_ptr* failure) { return TaskService::createTask(text, id, failure); });
        },
        QStringLiteral("Couldn't add the step"));
}

void TaskDetailViewModel::addNote(const QString& text)
{
    const QString note = text.trimmed();
    if (!_task || note.isEmpty())
        return;
    const QString id = _id;
    forgetUnsaved(QStringLiteral("note"));
    changeKeeping(
        QStringLiteral("note"), text, false,
        [id, note]() -> Send {
            return detailTaking(
                [id, note](std::exception_ptr* failure) { return TaskService::addTaskUpdate(note, id, failure); });
        },
        QStringLiteral("Could not save the note"));
}

void TaskDetailViewModel::beginAddDependency()
{
    if (!_task)
        return;
    // The answer is taken only while the page is still here.
    QCoro::connect(TaskService::getAllUserTasks(), this, [this](const std::optional<QList<Task>>& all) {
        if (!all) {
            notifyUser(QStringLiteral("Couldn't load your tasks"), {}, ToastVariant::error);
            return;
        }
        if (!_task)
            return;
        _candidates = TaskDetailTexts::dependencyCandidates(*_task, *all);
        if (_candidates.isEmpty()) {
            notifyUser(QStringLiteral("No other tasks to link"), {}, ToastVariant::error);
            return;
        }
        _query.clear();
        emit candidatesChanged();
        emit pickDependency();
    });
}

// A dependency change answers with the task read again: it replaces the page's task as it is,
// with no further read and no loading state (the members stay as they were).
void TaskDetailViewModel::addDependency(const QString& taskId)
{
    const QString id = _id;
    actOnRow(
        &_record, id, [id, taskId]() { return TaskService::addDependency(taskId, id); },
        Outcome{.failTitle = QStringLiteral("Couldn't add the dependency")}, [id](Task task) { return recordOf(id, task); });
}

void TaskDetailViewModel::removeDependency(const QString& dependencyId)
{
    const QString id = _id;
    actOnRow(
        &_record, id, [id, dependencyId]() { return TaskService::removeDependency(dependencyId, id); },
        Outcome{.failTitle = QStringLiteral("Couldn't remove the dependency")}, [id](Task task) { return recordOf(id, task); });
}

void TaskDetailViewModel::leave() { _attachments.stop(); }
