#include "services/task_service.h"

#include "config/env_config.h"
#include "services/data_cache.h"
#include "models/strict_json.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "services/session_access.h"
#include "services/task_list_reading.h"
#include "services/worker_thread.h"
#include "utils/debug_print.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <functional>
#include <memory>

namespace {

QString taskErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

void taskLogFailure(const QString& line, const std::exception& e)
{
    debugPrint(QStringLiteral("[TaskService] ") + line + taskErrorText(e));
}

// The caller of every task change toasts its own failure: the requests are quiet.

QString taskPath(const QStringList& rest) { return DioClient::path(QStringList{QStringLiteral("tasks")} + rest); }

// The reply's "data", or nullptr when the body or its "data" is missing or null.
const ordered_json* taskDataOf(const ordered_json& body) { return Json::field(body, "data"); }

// Success rule of the changes: a body with a "data" clears the cached lists, then "data" must be
// one readable task.
QCoro::Task<std::optional<Task>> readChangedTask(DioResponse response)
{
    const ordered_json body = response.json();
    const ordered_json* data = taskDataOf(body);
    if (!data)
        co_return std::nullopt;
    co_await TaskService::invalidateListCaches();
    if (!data->is_object())
        throw ModelParseError("the task reply's \"data\" is not an object");
    co_return Task::fromJson(*data);
}

// Says that `task` changed (when there is one) and gives it back. A step's task changed with it:
// it lists its steps (their titles, done or not) and its share of steps done, so an open page or
// card of that task reads it again too.
std::optional<Task> announced(std::optional<Task> task)
{
    if (task) {
        EntityChanges::instance().announce(EntityKind::task, task->id);
        if (task->parentTaskId && !task->parentTaskId->isEmpty())
            EntityChanges::instance().announce(EntityKind::task, *task->parentTaskId);
    }
    return task;
}

void announceTask(const QString& id) { EntityChanges::instance().announce(EntityKind::task, id); }

// A DELETE of `path` that changes task `id` (the task itself, or one of its parts): the lists'
// caches dropped and the task announced. The client raises for every status outside 200-299: any
// answer that gets here, 200 and 204 alike, means it is gone. `failure` begins the log line.
QCoro::Task<bool> deleteOfTask(QString id, QString path, QString failure, QString parentTaskId = {})
{
    try {
        auto call = DioClient::instance().del(path, std::nullopt, RequestOptions::quiet());
        co_await std::move(call);
        co_await TaskService::invalidateListCaches();
        announceTask(id);
        if (!parentTaskId.isEmpty())
            announceTask(parentTaskId);
        co_return true;
    } catch (const std::exception& e) {
        taskLogFailure(failure, e);
    }
    co_return false;
}

// A change of one task: `send` writes it, the reply is read as a changed task and announced.
// None when the change failed; `failure` begins the log line, and `failed` (when given) takes what
// failed.
QCoro::Task<std::optional<Task>> changeTask(std::function<QCoro::Task<DioResponse>()> send, QString failure,
                                            std::exception_ptr* failed = nullptr)
{
    try {
        auto call = send();
        auto read = readChangedTask(co_await std::move(call));
        co_return announced(co_await std::move(read));
    } catch (const std::exception& e) {
        taskLogFailure(failure, e);
        if (failed)
            *failed = std::current_exception();
    }
    co_return std::nullopt;
}

// A dependency of task `id` posted (with a body) or deleted (without) at the task's path and
// `tail`: then the lists' caches dropped, the task announced and read again. None when the change
// failed; `failure` begins the log line.
QCoro::Task<std::optional<Task>> changeDependency(QString id, QStringList tail, std::optional<ordered_json> body, QString failure)
{
    try {
        const QString path = taskPath(QStringList{id} + tail);
        auto call = body ? DioClient::instance().post(path, *body, RequestOptions::quiet())
                         : DioClient::instance().del(path, std::nullopt, RequestOptions::quiet());
        co_await std::move(call);
        co_await TaskService::invalidateListCaches();
        announceTask(id);
    } catch (const std::exception& e) {
        taskLogFailure(failure, e);
        co_return std::nullopt;
    }
    auto reread = TaskService::getTaskById(id);
    co_return co_await std::move(reread);
}

// A list past these sizes (a few hundred tasks) is read on a worker thread, so the window keeps
// drawing while a large one is parsed and its tasks are made; a short one is read at once.
constexpr qsizetype kReadOffThreadBytes = 256 * 1024;
constexpr size_t kReadOffThreadRows = 300;

}  // namespace

ordered_json TaskChange::toBody() const
{
    ordered_json body = ordered_json::object();
    if (title)
        body["title"] = Json::sstr(*title);
    if (description)
        body["description"] = Json::sstr(*description);
    if (clearDueDate)
        body["dueDate"] = nullptr;
    else if (dueDate)
        body["dueDate"] = Json::sstr(dueDate->toUTC().toString(Qt::ISODateWithMs));
    if (assignedTo)
        body["assignedTo"] = assignedTo->isEmpty() ? ordered_json(nullptr) : ordered_json(Json::sstr(*assignedTo));
    if (priority)
        body["priority"] = Json::sstr(*priority);
    if (tags) {
        auto list = ordered_json::array();
        for (const auto& t : *tags)
            list.push_back(Json::sstr(t));
        body["tags"] = std::move(list);
    }
    return body;
}

QCoro::Task<void> TaskService::invalidateListCaches()
{
    auto lists = DataCache::clearByPrefix(QStringLiteral("all_user_tasks::"));
    co_await std::move(lists);
    auto team = DataCache::clearByPrefix(QStringLiteral("team_tasks_"));
    co_await std::move(team);
}

QString TaskService::listCacheKey() { return SessionAccess::actingCacheKey(QStringLiteral("all_user_tasks::p=::flat=false")); }

QCoro::Task<std::optional<QList<Task>>> TaskService::getAllUserTasks()
{
    try {
        // The rows are read before the fetcher answers, so an answer with an unreadable row never
        // reaches the cache (a Retry would be served it again for the list's lifetime); the
        // tasks made of a fetched answer are kept for the caller, not made twice.
        auto fetched = std::make_shared<std::optional<QList<Task>>>();
        std::function<QCoro::Task<ordered_json>()> fetch = [fetched]() -> QCoro::Task<ordered_json> {
            RequestOptions options = RequestOptions::quiet();
            options.maxResponseBytes = RequestOptions::kOffThreadMaxResponseBytes;
            auto call = DioClient::instance().get(QStringLiteral("/tasks"), options);
            const DioResponse r = co_await std::move(call);
            const bool large = r.body.size() > kReadOffThreadBytes;
            // Handed back under a shared pointer: the future's result is copied on the way out,
            // and a copy of thousands of rows would cost the window's thread what the worker saved.
            auto reading = WorkerThread::call(
                [body = r.body] { return std::make_shared<TaskListReading::Read>(TaskListReading::readBody(body)); }, large);
            const std::shared_ptr<TaskListReading::Read> list = co_await std::move(reading);
            *fetched = std::move(list->tasks);
            co_return std::move(list->rows);
        };
        auto reading = DataCache::getOrFetch<ordered_json>(kListTtlSeconds, std::move(fetch), listCacheKey());
        ordered_json value = co_await std::move(reading);
        if (*fetched) {
            // The rows are the cache's now; this copy of thousands of them is freed off the
            // window's thread.
            if (value.is_array() && value.size() > kReadOffThreadRows)
                WorkerThread::run([rows = std::make_shared<ordered_json>(std::move(value))] { return rows->size(); });
            co_return std::move(**fetched);
        }
        // The cached copy, read like a fetched one.
        const bool manyRows = value.is_array() && value.size() > kReadOffThreadRows;
        auto modelling = WorkerThread::call(
            [rows = std::move(value)]() mutable {
                return std::make_shared<TaskListReading::Read>(TaskListReading::readRows(std::move(rows)));
            },
            manyRows);
        const std::shared_ptr<TaskListReading::Read> list = co_await std::move(modelling);
        co_return std::move(list->tasks);
    } catch (const std::exception& e) {
        taskLogFailure(QStringLiteral("Failed to fetch all user tasks: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::getTaskById(QString id)
{
    try {
        const QString path = taskPath(QStringList{id});
        auto call = DioClient::instance().get(path, RequestOptions::quiet());
        const DioResponse r = co_await std::move(call);
        const ordered_json body = r.json();
        const ordered_json* data = taskDataOf(body);
        if (!data)
            co_return std::nullopt;
        if (!data->is_object())
            throw ModelParseError("the task reply's \"data\" is not an object");
        co_return Task::fromJson(*data);
    } catch (const std::exception& e) {
        taskLogFailure(QStringLiteral("Failed to fetch task: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::readTaskById(QString id)
{
    DioResponse r;
    try {
        auto call = DioClient::instance().get(taskPath(QStringList{id}), RequestOptions::quiet());
        r = co_await std::move(call);
    } catch (const DioException& e) {
        if (e.statusCode() == 404)
            co_return std::nullopt;
        taskLogFailure(QStringLiteral("Failed to fetch task: "), e);
        throw;
    }
    const ordered_json body = r.json();
    const ordered_json* data = taskDataOf(body);
    if (!data)
        co_return std::nullopt;
    if (!data->is_object()) {
        const ModelParseError e("the task reply's \"data\" is not an object");
        taskLogFailure(QStringLiteral("Failed to fetch task: "), e);
        throw e;
    }
    co_return Task::fromJson(*data);
}

QCoro::Task<std::optional<Task>> TaskService::createTask(QString title, QString parentTaskId, std::exception_ptr* failure)
{
    auto change = changeTask(
        [title, parentTaskId] {
            const ordered_json body = {{"title", Json::sstr(title)},
                                       {"teamId", ""},
                                       {"status", "PENDING"},
                                       {"priority", "MEDIUM"},
                                       {"parentTaskId", Json::sstr(parentTaskId)}};
            return DioClient::instance().post(QStringLiteral("/tasks"), body, RequestOptions::quiet());
        },
        QStringLiteral("Failed to create task: "), failure);
    co_return co_await std::move(change);
}

QCoro::Task<std::optional<Task>> TaskService::updateTask(QString id, TaskChange change, std::exception_ptr* failure)
{
    auto write = changeTask(
        [id, change] { return DioClient::instance().put(taskPath(QStringList{id}), change.toBody(), RequestOptions::quiet()); },
        QStringLiteral("Failed to update task: "), failure);
    co_return co_await std::move(write);
}

QCoro::Task<std::optional<Task>> TaskService::updateTaskStatus(QString status, QString id)
{
    auto write = changeTask(
        [status, id] {
            const ordered_json body = {{"status", Json::sstr(status)}};
            return DioClient::instance().put(taskPath(QStringList{id, QStringLiteral("status")}), body, RequestOptions::quiet());
        },
        QStringLiteral("Failed to update task status: "));
    co_return co_await std::move(write);
}

QCoro::Task<bool> TaskService::deleteTask(QString id, QString parentTaskId)
{
    return deleteOfTask(id, taskPath(QStringList{id}), QStringLiteral("Failed to delete task: "), parentTaskId);
}

QCoro::Task<std::optional<Task>> TaskService::addDependency(QString dependsOnTaskId, QString id)
{
    return changeDependency(id, {QStringLiteral("dependencies")}, ordered_json{{"dependsOnTaskId", Json::sstr(dependsOnTaskId)}},
                            QStringLiteral("Failed to add dependency: "));
}

QCoro::Task<std::optional<Task>> TaskService::removeDependency(QString dependencyId, QString id)
{
    return changeDependency(id, {QStringLiteral("dependencies"), dependencyId}, std::nullopt,
                            QStringLiteral("Failed to remove dependency: "));
}

QCoro::Task<std::optional<TaskHistoryEntry>> TaskService::addTaskUpdate(QString note, QString id, std::exception_ptr* failure)
{
    try {
        const ordered_json body = {{"note", Json::sstr(note)}};
        const QString path = taskPath(QStringList{id, QStringLiteral("updates")});
        auto call = DioClient::instance().post(path, body, RequestOptions::quiet());
        const DioResponse r = co_await std::move(call);
        const ordered_json reply = r.json();
        const ordered_json* data = taskDataOf(reply);
        if (!data || !data->is_object())
            co_return std::nullopt;
        co_await invalidateListCaches();
        announceTask(id);
        co_return TaskHistoryEntry::fromJson(*data);
    } catch (const std::exception& e) {
        taskLogFailure(QStringLiteral("Failed to add task update: "), e);
        if (failure)
            *failure = std::current_exception();
    }
    co_return std::nullopt;
}

QString TaskService::mimeFromPath(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    static const QHash<QString, QString> types{
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"heic", "image/heic"},
        {"heif", "image/heic"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"csv", "text/csv"},
        {"txt", "text/plain"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    };
    return types.value(ext, QStringLiteral("application/octet-stream"));
}

QCoro::Task<Attachment> TaskService::uploadTaskAttachment(QString localPath, QString id, std::optional<QString> mimeType)
{
    const QFileInfo info(localPath);
    if (!info.exists() || !info.isFile())
        throw TaskUploadError(("[TaskService] uploadTaskAttachment: file does not exist (" + localPath + ")").toStdString());
    const QString uriPath = QUrl::fromLocalFile(info.absoluteFilePath()).path();
    QString fileName = uriPath.section(QLatin1Char('/'), -1);
    if (fileName.isEmpty())
        fileName = QStringLiteral("attachment");
    const QString type = mimeType.value_or(mimeFromPath(fileName));
    const QStringList typeParts = type.split(QLatin1Char('/'));
    if (typeParts.size() != 2 || typeParts[0].trimmed().isEmpty() || typeParts[1].trimmed().isEmpty())
        throw TaskUploadError(("[TaskService] uploadTaskAttachment: not a media type (" + type + ")").toStdString());

    MultipartField file;
    file.name = QStringLiteral("file");
    file.filePath = info.absoluteFilePath();
    file.fileName = fileName;
    file.contentType = type;
    MultipartField skip;
    skip.name = QStringLiteral("skipProcessing");
    skip.value = QStringLiteral("true");
    const QList<MultipartField> fields{file, skip};
    const SessionAccess::Acting acting = SessionAccess::actingNow();
    auto sending = DioClient::instance().upload(QStringLiteral("/upload/single"), fields, RequestOptions::quiet());
    const DioResponse uploaded = co_await std::move(sending);
    // The file was stored for the account and team the upload went out for: attached after a
    // sign-out or a switch, the attach would go out as, or for, another.
    if (!SessionAccess::stillActing(acting))
        throw SessionAccess::MovedOn();
    const ordered_json uploadBody = uploaded.json();
    const ordered_json* data = taskDataOf(uploadBody);
    const ordered_json* uploadId = data && data->is_object() ? Json::field(*data, "id") : nullptr;
    if (!uploadId)
        throw TaskUploadError(
            ("[TaskService] /upload/single did not return a FileUpload id (response=" + QString::fromUtf8(uploaded.body) + ")")
                .toStdString());
    const QString fileUploadId = Json::asString(*uploadId).value_or(Json::qstr(uploadId->dump()));

    const ordered_json body = {{"fileUploadId", Json::sstr(fileUploadId)}};
    const QString attachPath = taskPath(QStringList{id, QStringLiteral("attachments")});
    auto attaching = DioClient::instance().post(attachPath, body, RequestOptions::quiet());
    const DioResponse attached = co_await std::move(attaching);
    const ordered_json attachedBody = attached.json();
    const ordered_json* dto = taskDataOf(attachedBody);
    if (!dto || !dto->is_object())
        throw TaskUploadError(("[TaskService] POST /tasks/" + id +
                               "/attachments returned no DTO (response=" + QString::fromUtf8(attached.body) + ")")
                                  .toStdString());
    co_await invalidateListCaches();
    announceTask(id);
    co_return Task::attachmentFromDto(*dto);
}

QCoro::Task<QList<Task>> TaskService::fetchChildren(QString parentId)
{
    QList<Task> children;
    try {
        RequestOptions o;
        o.query.append({QStringLiteral("parentTaskId"), parentId});
        auto call = DioClient::instance().get(QStringLiteral("/tasks"), o);
        const DioResponse r = co_await std::move(call);
        const ordered_json body = r.json();
        const ordered_json* data = taskDataOf(body);
        if (!data || !data->is_array())
            co_return children;
        for (const auto& element : *data)
            if (element.is_object())
                children.append(Task::fromJson(element));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TaskService] Failed to fetch children of ") + parentId + QStringLiteral(": ") +
                   taskErrorText(e));
        throw;
    }
    co_return children;
}

QCoro::Task<bool> TaskService::removeTaskAttachment(QString attachmentId, QString id)
{
    return deleteOfTask(id, taskPath(QStringList{id, QStringLiteral("attachments"), attachmentId}),
                        QStringLiteral("Failed to remove attachment: "));
}
