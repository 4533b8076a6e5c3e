#pragma once
// The rules of the tasks page's lists: the status groups of the list, the filters and sort orders
// of "Filter & Sort", the tags found on the tasks and the columns of the board. Pure functions over
// task records; "now" is passed in so that tests fix the clock.
#include "models/task/task.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

enum class TaskDueDateFilter { all, overdue, today, thisWeek, upcoming };
enum class TaskSortOption { dueDate, priority, createdAt, alphabetical };

namespace TaskSortOptions {
QString dueFilterName(TaskDueDateFilter f);   // "all", "overdue", "today", "thisWeek", "upcoming"
QString dueFilterLabel(TaskDueDateFilter f);  // "All", "Overdue", "Today", "This Week", "Upcoming"
TaskDueDateFilter dueFilterFromName(const QString& name);
QString sortName(TaskSortOption o);   // "dueDate", "priority", "createdAt", "alphabetical"
QString sortLabel(TaskSortOption o);  // "Due Date", "Priority", "Created", "A-Z"
TaskSortOption sortFromName(const QString& name);
}  // namespace TaskSortOptions

struct TaskFilters {
    QSet<QString> statuses;
    QSet<QString> priorities;
    std::optional<QString> assigneeId;
    TaskDueDateFilter dueDateFilter = TaskDueDateFilter::all;
    QSet<QString> tags;

    bool hasActiveFilters() const
    {
        return !statuses.isEmpty() || !priorities.isEmpty() || assigneeId.has_value() || !tags.isEmpty() ||
               dueDateFilter != TaskDueDateFilter::all;
    }
    bool operator==(const TaskFilters&) const = default;
};

struct TaskGroup {
    QString status;  // the bucket: BLOCKED, IN_PROGRESS, PENDING, COMPLETED or CANCELLED
    QString label;
    QList<Task> tasks;
    bool isBlocked = false;
    bool isCompleted = false;
    bool isCancelled = false;
};

// One column of the board.
struct TaskColumn {
    QString key;  // the status, the tag or the assignee key; "" for "Untagged" and "Unassigned"
    QString label;
    QList<Task> tasks;
};

enum class TaskBoardDimension { status, tag, assignee };

// The criteria of "Filter & Sort" against one clock reading: whether one task passes them all.
class TaskFilter {
public:
    TaskFilter() = default;
    TaskFilter(TaskFilters filters, const QDateTime& now);
    const TaskFilters& filters() const { return _filters; }
    bool accepts(const Task& task) const;

private:
    TaskFilters _filters;
    bool _statusChosen[5] = {};  // per TaskStatus::Kind: one of the chosen statuses
    QDate _today;                // local
    QDate _weekEnd;              // the first day past "This Week"
};

namespace TaskLists {
// Stuck, Working on it, Not started (every other status), Done (COMPLETED and DONE), Cancelled;
// empty groups left out; each group by due date, undated last.
QList<TaskGroup> groupTasksByStatus(const QList<Task>& tasks);
// The tasks that pass every criterion in use, in order. "This Week" runs from today up to (not
// including) next Monday; "Overdue" lists only tasks still open.
QList<Task> filterTasks(const QList<Task>& tasks, const TaskFilters& filters, const QDateTime& now);
QList<Task> sortTasks(QList<Task> tasks, TaskSortOption option, bool ascending);
// -1, 0 or 1: `a` before, with or after `b` in the ascending order of `option`.
int compareTasks(const Task& a, const Task& b, TaskSortOption option);
// The list's order inside a status group: due soonest first, undated last.
int compareDue(const Task& a, const Task& b);
// Where the list shows a status: BLOCKED 0, IN_PROGRESS 1, PENDING 2, COMPLETED 3, CANCELLED 4.
int groupRank(TaskStatus::Kind kind);
// The status of each group of the list, in order.
const QList<TaskStatus::Kind>& groupOrder();
int priorityWeight(const QString& priority);
// Every effective tag once, most used first, ties by text.
QStringList availableTags(const QList<Task>& tasks);
// The board's columns: always the five statuses; by tag most used first then "Untagged"; by
// assignee most tasks first then "Unassigned". Tasks keep the given order inside a column.
QList<TaskColumn> boardColumns(const QList<Task>& tasks, TaskBoardDimension dimension);
// The board's columns as boardColumns gives them, without their tasks: key and label.
QList<TaskColumn> boardColumnHeads(const QList<const Task*>& tasks, TaskBoardDimension dimension);
// The keys of the columns a task stands in: its status, each of its tags (or "" for "Untagged"),
// its assignee (or "" for "Unassigned").
QStringList columnKeysOf(const Task& task, TaskBoardDimension dimension);
}  // namespace TaskLists
