#pragma once
// A unit of work tracked for the user: status, priority, due date, assignee, tags, files, steps
// (child tasks), dependencies and its change history, as the task endpoints deliver it. Immutable;
// a change makes a new record. Also the texts every task view puts a status or a due date into.
#include "models/attachment.h"
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A light reference to another task inside `dependsOn` or `blocking`. Its dates never fail.
struct TaskRef {
    QString dependencyId;  // the dependency link itself; removing a dependency names it
    QString id;
    QString title;
    QString status = QStringLiteral("PENDING");
    std::optional<QDateTime> dueDate;
    std::optional<qint64> completionPercent;

    static TaskRef fromJson(const ordered_json& j);
};

// One change of a task. The values are kept as they came.
struct TaskHistoryEntry {
    std::optional<QString> id;
    std::optional<QString> taskId;
    std::optional<QString> userId;
    std::optional<QString> userName;
    QString changeType;
    ordered_json oldValue;
    ordered_json newValue;
    std::optional<QString> comment;
    QDateTime createdAt;

    // Throws ModelParseError on a malformed "createdAt".
    static TaskHistoryEntry fromJson(const ordered_json& j);
};

struct TaskProgressNotePreview {
    QString comment;
    QDateTime createdAt;
    std::optional<QString> authorName;

    static TaskProgressNotePreview fromJson(const ordered_json& j);
};

struct Task {
    QString id;
    QString title;
    std::optional<QString> description;
    QString status = QStringLiteral("PENDING");
    QString priority = QStringLiteral("MEDIUM");
    std::optional<QDateTime> dueDate;
    std::optional<QString> assignedTo;
    QString assignedBy;
    QString ownerId;
    std::optional<QString> assignedToName;
    std::optional<QString> assignedByName;
    std::optional<QString> ownerName;
    std::optional<QString> updatedBy;
    QString recordStatus = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<TaskProgressNotePreview> lastProgressNote;
    std::optional<QList<TaskHistoryEntry>> history;
    std::optional<QString> parentTaskId;
    qint64 depth = 0;
    qint64 completionPercent = 0;
    qint64 childCount = 0;
    QList<Attachment> attachments;
    QList<Task> childTasks;
    QStringList tags;
    QStringList effectiveTags;
    QList<TaskRef> dependsOn;
    QList<TaskRef> blocking;

    // Reads one task object. A present field of the wrong type, or a malformed date, makes the
    // whole task unreadable (throws ModelParseError); counts and lists are read leniently.
    static Task fromJson(const ordered_json& j);
    // The server's file record of a task: "fileType" upper-cased, ASSET and POSTER read as
    // DOCUMENT, then the shared attachment reading. The caller's object is untouched.
    static Attachment attachmentFromDto(const ordered_json& j);
    ordered_json toJson() const;

    Task copyWith(std::optional<QString> newStatus, std::optional<qint64> newChildCount = std::nullopt) const;
};

namespace TaskTexts {
// True for the statuses that mean the task is done ("COMPLETED", and "DONE" as some senders
// write it), in any letter case.
bool isCompletedStatus(const QString& status);
// The status's bucket among the five the app offers: COMPLETED for "DONE" too, the upper-cased
// text for the other four, PENDING for anything else.
QString canonicalStatus(const QString& status);
}  // namespace TaskTexts

// "Not started", "Working on it", "Stuck", "Done", "Cancelled"; any other value with "_" as
// blanks and each word capitalised ("ON_HOLD" reads "On Hold").
QString formatTaskStatus(const QString& status);
// "Today", "Tomorrow", "Yesterday" or "7 Mar" by the calendar day as written in the date against
// the local day of `now`; none for none.
std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& due, const QDateTime& now);
std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& due);

// The colour a status is drawn in: three fixed colours, or one of two theme text tokens.
enum class TaskStatusTone { secondary, tertiary, green, blue, red };
TaskStatusTone taskStatusTone(const QString& status);

// A due date before the start of the local day of `now`, on a task that is neither done,
// cancelled nor stuck.
bool isTaskOverdue(const Task& task, const QDateTime& now);
bool isTaskOverdue(const Task& task);
