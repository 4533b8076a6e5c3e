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

// The colour a status is drawn in: three fixed colours, or one of two theme text tokens.
enum class TaskStatusTone { secondary, tertiary, green, blue, red };

// A task's status, read once from its text: what it means among the five statuses the app offers
// (in any letter case, "DONE" being done and any other text not started), and the text itself as
// it came, which is what goes back to the service and what names a status outside the five.
class TaskStatus {
public:
    enum Kind : quint8 { pending, inProgress, blocked, completed, cancelled };

    // A status is set from its text wherever one arrives.
    TaskStatus(QString text = QStringLiteral("PENDING"));  // NOLINT(google-explicit-constructor)

    const QString& text() const { return _text; }
    Kind kind() const { return _kind; }
    // One of the five (or "DONE"); another text reads as not started.
    bool isKnown() const { return _known; }
    bool isCompleted() const { return _kind == completed; }
    bool isCancelled() const { return _kind == cancelled; }
    bool isBlocked() const { return _kind == blocked; }
    // "PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED" or "CANCELLED": the kind's own text.
    QString key() const { return keyOf(_kind); }
    static QString keyOf(Kind kind);
    // "Not started", "Working on it", "Stuck", "Done", "Cancelled"; a text outside the five with
    // "_" as blanks and each word capitalised ("ON_HOLD" reads "On Hold").
    QString label() const;
    TaskStatusTone tone() const;
    // Whether choosing `other` changes nothing: both are the same one of the five.
    bool sameChoiceAs(const TaskStatus& other) const { return _known && other._known && _kind == other._kind; }

    friend bool operator==(const TaskStatus& a, const TaskStatus& b) { return a._text == b._text; }
    friend bool operator==(const TaskStatus& a, const QString& text) { return a._text == text; }

private:
    QString _text;
    Kind _kind = pending;
    bool _known = true;
};

// A light reference to another task inside `dependsOn` or `blocking`. Its dates never fail.
struct TaskRef {
    QString dependencyId;  // the dependency link itself; removing a dependency names it
    QString id;
    QString title;
    TaskStatus status;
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
    TaskStatus status;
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

// The label of a status given as text (see TaskStatus::label).
QString formatTaskStatus(const QString& status);
// The calendar day a due date falls on: the day as written in it. A day picked for a task is sent
// as that day's UTC noon, which in a zone 13 or 14 hours ahead (New Zealand's summer, Tonga,
// Kiribati) is already the next local day; the due text, the overdue mark and the due filters all
// count this day against the local today, so they agree with each other in every zone.
QDate taskDueDay(const QDateTime& due);
// "Today", "Tomorrow", "Yesterday" or "7 Mar" by the calendar day as written in the date against
// the local day of `now`; none for none.
std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& due, const QDateTime& now);
std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& due);

// The colour of a status given as text (see TaskStatus::tone).
TaskStatusTone taskStatusTone(const QString& status);

// A due day (taskDueDay) before the local day of `now`, on a task that is neither done,
// cancelled nor stuck.
bool isTaskOverdue(const Task& task, const QDateTime& now);
bool isTaskOverdue(const Task& task);
