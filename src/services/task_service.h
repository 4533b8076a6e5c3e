#pragma once
// The one client of the task endpoints: lists (through the data cache), reads, creates, changes,
// deletes, links, notes and files. Every operation but the file upload logs its failure as one
// "[TaskService] ..." line and answers with none, false or an empty list; callers tell the user.
// Requests whose failure a caller toasts itself pass "suppressErrorToast".
#include "models/attachment.h"
#include "models/task/task.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <stdexcept>

// The partial change of `updateTask`: only the given fields are sent.
struct TaskChange {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QDateTime> dueDate;
    bool clearDueDate = false;          // wins over dueDate: "dueDate": null
    std::optional<QString> assignedTo;  // "" unassigns: "assignedTo": null
    std::optional<QString> priority;
    std::optional<QStringList> tags;  // the task's complete own list

    ordered_json toBody() const;
};

class TaskUploadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TaskService {
public:
    // The cached task list of the signed-in account acting for the team requests act for now:
    // another account, another team or the personal account (a switch, or a restored choice the
    // session no longer backs) reads its own entry, never this one's rows.
    static QString listCacheKey();
    static constexpr int kListTtlSeconds = 300;

    static QCoro::Task<std::optional<QList<Task>>> getAllUserTasks();
    static QCoro::Task<std::optional<Task>> getTaskById(QString id);
    // The same read for a page that tells a missing task from a failed read: none when the service
    // has no such task (404, or no "data"); throws on any other failure.
    static QCoro::Task<std::optional<Task>> readTaskById(QString id);
    // `failure` (when given) takes the failed request of createTask, updateTask and addTaskUpdate,
    // for a caller that says why itself.
    static QCoro::Task<std::optional<Task>> createTask(QString title, QString parentTaskId,
                                                       std::exception_ptr* failure = nullptr);
    static QCoro::Task<std::optional<Task>> updateTask(QString id, TaskChange change, std::exception_ptr* failure = nullptr);
    static QCoro::Task<std::optional<Task>> updateTaskStatus(QString status, QString id);
    // `parentTaskId`: the task it is a step of, if any, which loses the step: it is announced too.
    static QCoro::Task<bool> deleteTask(QString id, QString parentTaskId = {});
    static QCoro::Task<std::optional<Task>> addDependency(QString dependsOnTaskId, QString id);
    static QCoro::Task<std::optional<Task>> removeDependency(QString dependencyId, QString id);
    static QCoro::Task<std::optional<TaskHistoryEntry>> addTaskUpdate(QString note, QString id,
                                                                      std::exception_ptr* failure = nullptr);
    // Uploads the file, then attaches it. Throws TaskUploadError (or the client's DioException).
    static QCoro::Task<Attachment> uploadTaskAttachment(QString localPath, QString id, std::optional<QString> mimeType = {});
    // The steps of one task (not cached): a reply without a list gives an empty list; a failed
    // request raises after its console line, so that a failure is never taken for "no steps".
    static QCoro::Task<QList<Task>> fetchChildren(QString parentId);
    static QCoro::Task<bool> removeTaskAttachment(QString attachmentId, QString id);

    // Clears every cached task list.
    static QCoro::Task<void> invalidateListCaches();
    // The MIME type of a file by its name's extension.
    static QString mimeFromPath(const QString& path);
};
