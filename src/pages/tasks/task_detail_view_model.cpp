#include "pages/tasks/task_detail_view_model.h"

#include "models/json_variant.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format.h"
#include "services/audio_player.h"
#include "services/auth_service.h"
#include "services/task_service.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "theme/dialog_service.h"
#include "theme/logic/ui_logic.h"
#include "utils/format_utils.h"
#include "utils/permission_utils.h"
#include "widgets/media/media_asset.h"
#include "utils/app_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUrl>

namespace {

// The one player of the voice notes of every task page, and the note it last started.
class detailVoicePlayer : public QObject {
public:
    static detailVoicePlayer& instance()
    {
        static auto* p = new detailVoicePlayer();
        return *p;
    }
    AudioPlayer* player()
    {
        if (!_player) {
            _player = AudioPlayer::create(this);
            if (_player)
                connect(_player.get(), &AudioPlayer::completed, this, [this] {
                    if (_onEnded)
                        _onEnded();
                });
        }
        return _player.get();
    }
    std::function<void()> _onEnded;

private:
    std::unique_ptr<AudioPlayer> _player;
};

QString detailFileTypeName(AttachmentFileType t) { return AttachmentFileTypes::name(t); }

}  // namespace

TaskDetailViewModel::TaskDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _deps.clock = [] { return AppClock::now(); };
    _deps.selfId = [] {
        const auto& user = AuthService::instance().currentUser();
        return user ? user->id : QString();
    };
    _deps.mayManageTasks = [] { return PermissionUtils::hasPermission(QStringLiteral("task_management")); };
    _deps.openExternal = [](const QString& url) { return UiLogic::instance().openExternal(url); };
    _deps.openInPanel = [](QString url, QString title) -> QCoro::Task<bool> {
        ArtifactPanelController* panel = AppScope::instance().artifactPanel();
        const auto format = DocumentFormatDetector::fromUrl(url);
        if (!panel || !format)
            co_return false;
        panel->beginLoading(title);
        const int generation = panel->loadGeneration();
        try {
            co_await panel->openFromUrl(url, format, title);
        } catch (const std::exception&) {
            panel->closeIfStillOnGeneration(generation);
            notifyUser(QStringLiteral("Could not open that file"), {}, ToastVariant::error);
        }
        co_return true;
    };
    _deps.play = [](const QString& url) {
        AudioPlayer* p = detailVoicePlayer::instance().player();
        if (!p)
            return false;
        p->pause();
        p->setSource(url);
        p->play();
        return true;
    };
    _deps.stopPlayback = [] {
        if (AudioPlayer* p = detailVoicePlayer::instance().player())
            p->pause();
    };
    _deps.confirm = [](QString title, QString confirm, QString body, QString cancel) {
        return showElegantConfirm(title, confirm, body, cancel);
    };
    setLoading(true);
}

TaskDetailViewModel::~TaskDetailViewModel()
{
    if (!_playingId.isEmpty() && _deps.stopPlayback)
        _deps.stopPlayback();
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
            auto read = TaskService::getTaskById(id);
            auto members = TeamService::getTeamMembersAsUsers();
            auto t = co_await std::move(read);
            auto m = co_await std::move(members);
            if (!t)
                throw std::runtime_error("Task not found.");
            co_return Loaded{*t, m.value_or(QList<TeamMemberUser>())};
        },
        [this](Loaded loaded) {
            _task = loaded.task;
            _members = loaded.members;
            emit changed();
        },
        QStringLiteral("Task not found."));
    co_await std::move(task);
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
            {QStringLiteral("status"), t.status},
            {QStringLiteral("statusKey"), TaskTexts::canonicalStatus(t.status)},
            {QStringLiteral("completed"), TaskTexts::isCompletedStatus(t.status)},
            {QStringLiteral("cancelled"), t.status.toUpper() == QLatin1String("CANCELLED")},
            {QStringLiteral("priority"), p},
            {QStringLiteral("priorityLabel"), p == QLatin1String("HIGH")  ? QStringLiteral("High")
                                              : p == QLatin1String("LOW") ? QStringLiteral("Low")
                                                                          : QStringLiteral("Medium")},
            {QStringLiteral("priorityTone"), p == QLatin1String("HIGH")  ? QStringLiteral("warning")
                                             : p == QLatin1String("LOW") ? QStringLiteral("neutral")
                                                                         : QStringLiteral("info")},
            {QStringLiteral("assignee"), TaskDetailTexts::assigneeLabel(t, _deps.selfId ? _deps.selfId() : QString(), refs)},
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
                           {QStringLiteral("completed"), TaskTexts::isCompletedStatus(c.status)},
                           {QStringLiteral("closed"),
                            TaskTexts::isCompletedStatus(c.status) || c.status.toUpper() == QLatin1String("CANCELLED")},
                           {QStringLiteral("hasSteps"), c.childCount > 0},
                           {QStringLiteral("percent"), c.completionPercent}};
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
                               {QStringLiteral("status"), r.status},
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
                               {QStringLiteral("status"), r.status},
                               {QStringLiteral("dueText"), formatTaskDueDate(r.dueDate, now()).value_or(QString())}};
    return out;
}

QVariantList TaskDetailViewModel::files() const
{
    QVariantList out;
    if (!_task)
        return out;
    for (const Attachment& a : _task->attachments) {
        const QString ext = a.extension();
        const bool sheet = ext == QLatin1String("csv") || ext == QLatin1String("xls") || ext == QLatin1String("xlsx");
        out << QVariantMap{{QStringLiteral("id"), a.id},
                           {QStringLiteral("name"), a.fileName},
                           {QStringLiteral("url"), a.url.value_or(QString())},
                           {QStringLiteral("type"), detailFileTypeName(a.fileType)},
                           {QStringLiteral("glyph"), a.fileType == AttachmentFileType::AUDIO ? QStringLiteral("audio")
                                                     : sheet                                 ? QStringLiteral("sheet")
                                                                                             : QStringLiteral("file")},
                           {QStringLiteral("asset"), a.fileType == AttachmentFileType::VIDEO
                                                         ? MediaAssets::video(a.url.value_or(QString()))
                                                         : MediaAssets::image(a.url.value_or(QString()))}};
    }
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
    out << QVariantMap{{QStringLiteral("id"), QString()},
                       {QStringLiteral("title"), QStringLiteral("Yourself")},
                       {QStringLiteral("subtitle"), QString()},
                       {QStringLiteral("selected"), assigned.isEmpty() || assigned == self}};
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
                           {QStringLiteral("status"), t.status},
                           {QStringLiteral("dueText"), formatTaskDueDate(t.dueDate, now()).value_or(QString())}};
    }
    return out;
}

QVariant TaskDetailViewModel::snapshotRecord() const
{
    return _task ? Json::toVariant(TaskDetailTexts::serialize(*_task)) : QVariant();
}

QCoro::Task<void> TaskDetailViewModel::change(std::function<QCoro::Task<bool>()> call, QString failure)
{
    const Alive alive = lifetime();
    setBusy(true);
    auto task = call();
    const bool ok = co_await std::move(task);
    if (!alive)
        co_return;
    setBusy(false);
    if (!ok) {
        notifyUser(failure, {}, ToastVariant::error);
        co_return;
    }
    auto reloading = loadTask();
    co_await std::move(reloading);
}

namespace {
// A change through updateTask, as the page's change() takes it.
std::function<QCoro::Task<bool>()> detailUpdating(QString id, TaskChange c)
{
    return [id, c]() -> QCoro::Task<bool> {
        auto t = TaskService::updateTask(id, c);
        co_return (co_await std::move(t)).has_value();
    };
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
    if (!_task || title.isEmpty() || title == _task->title)
        return;
    TaskChange c;
    c.title = title;
    change(detailUpdating(_id, c), QStringLiteral("Could not save the title"));
}

void TaskDetailViewModel::commitDescription(const QString& text)
{
    const QString description = text.trimmed();
    if (!_task || description == _task->description.value_or(QString()).trimmed())
        return;
    TaskChange c;
    c.description = description;
    change(detailUpdating(_id, c), QStringLiteral("Could not save the description"));
}

void TaskDetailViewModel::setStatus(const QString& status)
{
    if (!_task || TaskTexts::canonicalStatus(_task->status) == status.toUpper())
        return;
    change(detailRestatus(_id, status), QStringLiteral("Could not change status"));
}

void TaskDetailViewModel::setPriority(const QString& priority)
{
    if (!_task || _task->priority.toUpper() == priority.toUpper())
        return;
    TaskChange c;
    c.priority = priority;
    change(detailUpdating(_id, c), QStringLiteral("Could not change priority"));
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
    if (userId == _task->assignedTo.value_or(QString()))
        return;
    TaskChange c;
    c.assignedTo = userId;
    change(detailUpdating(_id, c), QStringLiteral("Could not assign"));
}

void TaskDetailViewModel::setDueDate(const QDate& day)
{
    if (!_task || !day.isValid())
        return;
    TaskChange c;
    c.dueDate = QDateTime(day, QTime(12, 0), QTimeZone::utc());
    change(detailUpdating(_id, c), QStringLiteral("Could not set due date"));
}

void TaskDetailViewModel::clearDueDate()
{
    if (!_task)
        return;
    TaskChange c;
    c.clearDueDate = true;
    change(detailUpdating(_id, c), QStringLiteral("Could not clear due date"));
}

void TaskDetailViewModel::addTag(const QString& text)
{
    const QString tag = text.trimmed().toLower();
    if (!_task || tag.isEmpty() || _task->tags.contains(tag))
        return;
    TaskChange c;
    c.tags = _task->tags + QStringList{tag};
    change(detailUpdating(_id, c), QStringLiteral("Could not add tag"));
}

void TaskDetailViewModel::removeTag(const QString& tag)
{
    if (!_task || !_task->tags.contains(tag))
        return;
    QStringList rest = _task->tags;
    rest.removeAll(tag);
    TaskChange c;
    c.tags = rest;
    change(detailUpdating(_id, c), QStringLiteral("Could not remove tag"));
}

void TaskDetailViewModel::toggleDone()
{
    if (!_task)
        return;
    const bool done = TaskTexts::isCompletedStatus(_task->status);
    change(detailRestatus(_id, done ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED")),
           done ? QStringLiteral("Could not reopen") : QStringLiteral("Could not mark done"));
}

void TaskDetailViewModel::cancelTask() { confirmAndCancel(); }

QCoro::Task<void> TaskDetailViewModel::confirmAndCancel()
{
    const Alive alive = lifetime();
    auto asking = _deps.confirm(QStringLiteral("Cancel this task?"), QStringLiteral("Cancel task"),
                                QStringLiteral("It closes without being marked done. You can still see it in history."),
                                QStringLiteral("Keep it"));
    const auto answer = co_await std::move(asking);
    if (!alive || !answer.value_or(false))
        co_return;
    auto changing = change(detailRestatus(_id, QStringLiteral("CANCELLED")), QStringLiteral("Could not cancel the task"));
    co_await std::move(changing);
}

void TaskDetailViewModel::deleteTask() { confirmAndDelete(); }

QCoro::Task<void> TaskDetailViewModel::confirmAndDelete()
{
    if (!_task)
        co_return;
    const Alive alive = lifetime();
    auto asking = _deps.confirm(QStringLiteral("Delete this task?"), QStringLiteral("Delete"),
                                QLatin1Char('"') + _task->title +
                                    QStringLiteral("\" will be removed. Any steps under it go too."),
                                QStringLiteral("Keep it"));
    const auto answer = co_await std::move(asking);
    if (!alive || !answer.value_or(false))
        co_return;
    auto call = TaskService::deleteTask(_id);
    const bool ok = co_await std::move(call);
    if (!alive)
        co_return;
    if (!ok) {
        notifyUser(QStringLiteral("Could not delete the task"), {}, ToastVariant::error);
        co_return;
    }
    emit closeRequested();
}

void TaskDetailViewModel::toggleStep(const QString& stepId)
{
    if (!_task)
        return;
    for (const Task& c : _task->childTasks)
        if (c.id == stepId)
            change(detailRestatus(stepId, TaskTexts::isCompletedStatus(c.status) ? QStringLiteral("PENDING")
                                                                                 : QStringLiteral("COMPLETED")),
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
    change(
        [id, text]() -> QCoro::Task<bool> {
            auto t = TaskService::createTask(text, id);
            co_return (co_await std::move(t)).has_value();
        },
        QStringLiteral("Could not add the step"));
}

void TaskDetailViewModel::addNote(const QString& text)
{
    const QString note = text.trimmed();
    if (!_task || note.isEmpty())
        return;
    const QString id = _id;
    change(
        [id, note]() -> QCoro::Task<bool> {
            auto t = TaskService::addTaskUpdate(note, id);
            co_return (co_await std::move(t)).has_value();
        },
        QStringLiteral("Could not add the note"));
}

void TaskDetailViewModel::beginAddDependency() { loadCandidates(); }

QCoro::Task<void> TaskDetailViewModel::loadCandidates()
{
    if (!_task)
        co_return;
    const Alive alive = lifetime();
    auto reading = TaskService::getAllUserTasks();
    const auto all = co_await std::move(reading);
    if (!alive)
        co_return;
    if (!all) {
        notifyUser(QStringLiteral("Couldn't load your tasks"), {}, ToastVariant::error);
        co_return;
    }
    _candidates = TaskDetailTexts::dependencyCandidates(*_task, *all);
    if (_candidates.isEmpty()) {
        notifyUser(QStringLiteral("No other tasks to link"), {}, ToastVariant::error);
        co_return;
    }
    _query.clear();
    emit candidatesChanged();
    emit pickDependency();
}

void TaskDetailViewModel::addDependency(const QString& taskId)
{
    const QString id = _id;
    change(
        [id, taskId]() -> QCoro::Task<bool> {
            auto t = TaskService::addDependency(taskId, id);
            co_return (co_await std::move(t)).has_value();
        },
        QStringLiteral("Couldn't add the dependency"));
}

void TaskDetailViewModel::removeDependency(const QString& dependencyId)
{
    const QString id = _id;
    change(
        [id, dependencyId]() -> QCoro::Task<bool> {
            auto t = TaskService::removeDependency(dependencyId, id);
            co_return (co_await std::move(t)).has_value();
        },
        QStringLiteral("Could not remove the dependency"));
}

QString TaskDetailViewModel::preparePhoto(const QString& path, const QString& tempDir)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // JPEG and WebP take a quality; other formats go as they are.
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg") && suffix != QLatin1String("webp"))
        return path;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return path;
    const QString out = QDir(tempDir).filePath(QStringLiteral("photo-") + QString::number(AppClock::msecsSinceEpoch()) +
                                               QLatin1Char('.') +
                                               (suffix == QLatin1String("webp") ? suffix : QStringLiteral("jpg")));
    QImageWriter writer(out);
    writer.setQuality(85);
    if (!writer.write(image))
        return path;
    return out;
}

void TaskDetailViewModel::uploadFile(const QUrl& file, const QString& kind)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty())
        return;
    upload(path, kind);
}

QCoro::Task<void> TaskDetailViewModel::upload(QString path, QString kind)
{
    const Alive alive = lifetime();
    const QString id = _id;
    setBusy(true);
    bool ok = true;
    QString prepared = path;
    if (kind == QLatin1String("photo"))
        prepared = preparePhoto(path, QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    try {
        std::optional<QString> mime;
        if (kind == QLatin1String("voice"))
            mime = QStringLiteral("audio/mp4");
        auto sending = TaskService::uploadTaskAttachment(prepared, id, mime);
        co_await std::move(sending);
    } catch (const std::exception&) {
        ok = false;
    }
    if (prepared != path)
        QFile::remove(prepared);
    if (!alive)
        co_return;
    setBusy(false);
    if (!ok) {
        notifyUser(QStringLiteral("Could not upload the file"), {}, ToastVariant::error);
        co_return;
    }
    auto reloading = loadTask();
    co_await std::move(reloading);
}

std::optional<Attachment> TaskDetailViewModel::attachment(const QString& id) const
{
    if (_task)
        for (const Attachment& a : _task->attachments)
            if (a.id == id)
                return a;
    return std::nullopt;
}

QVariantMap TaskDetailViewModel::mediaFor(const QString& attachmentId) const
{
    QVariantList assets;
    int index = 0;
    if (_task)
        for (const Attachment& a : _task->attachments) {
            if ((a.fileType != AttachmentFileType::IMAGE && a.fileType != AttachmentFileType::VIDEO) ||
                a.url.value_or(QString()).isEmpty())
                continue;
            if (a.id == attachmentId)
                index = int(assets.size());
            assets << (a.fileType == AttachmentFileType::VIDEO ? MediaAssets::video(*a.url) : MediaAssets::image(*a.url));
        }
    return {{QStringLiteral("assets"), assets}, {QStringLiteral("index"), index}};
}

void TaskDetailViewModel::openFile(const QString& attachmentId) { open(attachmentId); }

QCoro::Task<void> TaskDetailViewModel::open(QString attachmentId)
{
    const auto a = attachment(attachmentId);
    if (!a || a->url.value_or(QString()).isEmpty())
        co_return;
    const QString url = *a->url;
    if (a->fileType == AttachmentFileType::IMAGE || a->fileType == AttachmentFileType::VIDEO) {
        const QVariantMap media = mediaFor(attachmentId);
        emit mediaRequested(media.value(QStringLiteral("assets")).toList(), media.value(QStringLiteral("index")).toInt());
        co_return;
    }
    if (a->fileType == AttachmentFileType::AUDIO) {
        if (_playingId == a->id) {
            if (_deps.stopPlayback)
                _deps.stopPlayback();
            _playingId.clear();
            emit playingChanged();
            co_return;
        }
        if (!_deps.play || !_deps.play(url)) {
            notifyUser(QStringLiteral("Could not play that voice note"), {}, ToastVariant::error);
            co_return;
        }
        _playingId = a->id;
        // The mark clears when the note ends.
        const Alive alive = lifetime();
        detailVoicePlayer::instance()._onEnded = [alive, this] {
            if (alive)
                playbackEnded();
        };
        emit playingChanged();
        co_return;
    }
    const Alive alive = lifetime();
    if (DocumentFormatDetector::fromUrl(url) && _deps.openInPanel) {
        auto opening = _deps.openInPanel(url, a->fileName);
        if (co_await std::move(opening))
            co_return;
    }
    if (!alive)
        co_return;
    // Anything else goes to the system's opener, for web addresses only.
    if (!_deps.openExternal || !_deps.openExternal(url))
        notifyUser(QStringLiteral("Could not open that file"), {}, ToastVariant::error);
}

void TaskDetailViewModel::playbackEnded()
{
    if (_playingId.isEmpty())
        return;
    _playingId.clear();
    emit playingChanged();
}

void TaskDetailViewModel::leave()
{
    if (!_playingId.isEmpty() && _deps.stopPlayback)
        _deps.stopPlayback();
    _playingId.clear();
}

void TaskDetailViewModel::removeFile(const QString& attachmentId) { confirmAndRemoveFile(attachmentId); }

QCoro::Task<void> TaskDetailViewModel::confirmAndRemoveFile(QString attachmentId)
{
    const auto a = attachment(attachmentId);
    if (!a)
        co_return;
    const Alive alive = lifetime();
    auto asking = _deps.confirm(QStringLiteral("Remove file?"), QStringLiteral("Remove"),
                                QLatin1Char('"') + a->fileName + QStringLiteral("\" will be removed from this task."),
                                QStringLiteral("Cancel"));
    const auto answer = co_await std::move(asking);
    if (!alive || !answer.value_or(false))
        co_return;
    const QString id = _id;
    auto changing = change(
        [attachmentId, id]() -> QCoro::Task<bool> { return TaskService::removeTaskAttachment(attachmentId, id); },
        QStringLiteral("Could not remove the file"));
    co_await std::move(changing);
}
