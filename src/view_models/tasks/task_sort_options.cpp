/*
 * Holds the rules that filter, sort and group tasks for the list and the board. TaskFilter
 * prepares the criteria and the dates once and then judges task after task, while compareTasks()
 * is the one comparison behind sortTasks(), which also orders the tasks inside each status group.
 * The board is built in two passes, first the column heads and then the tasks placed in them, and
 * both take their keys from columnKeysOf(), which must stay the single source for them. Tag lists
 * and column heads share one ordering by count.
 */
#include "view_models/tasks/task_sort_options.h"

#include <QHash>
#include <algorithm>

namespace {
// Keys counted in first-seen order, then ordered by count (most first), ties by key.
QStringList sortOptByCount(const QList<QPair<QString, int>>& counts)
{
    // Works on a copy. The counts c 5, b 2, a 2 come out as c, a, b. Keys are compared by
    // character code, so capitals come before small letters.
    QList<QPair<QString, int>> sorted = counts;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second)
            return a.second > b.second;
        return a.first < b.first;
    });
    QStringList out;
    for (const auto& p : sorted)
        out << p.first;
    return out;
}
}  // namespace

QString TaskSortOptions::dueFilterName(TaskDueDateFilter f)
{
    // Indexed by the enum's value, so the entries must follow the order of TaskDueDateFilter; a
    // new enumerator without an entry would read past the end. The label table below is bound by
    // the same rule.
    static const char* const n[] = {"all", "overdue", "today", "thisWeek", "upcoming"};
    return QLatin1String(n[int(f)]);
}
QString TaskSortOptions::dueFilterLabel(TaskDueDateFilter f)
{
    static const char* const n[] = {"All", "Overdue", "Today", "This Week", "Upcoming"};
    return QLatin1String(n[int(f)]);
}
TaskDueDateFilter TaskSortOptions::dueFilterFromName(const QString& name)
{
    // Searches through dueFilterName(), so both directions share one table. The bound names the
    // last enumerator and must move if one is added after it. Case matters, and an unknown name
    // means no due date filter.
    for (int i = 0; i <= int(TaskDueDateFilter::upcoming); ++i)
        if (dueFilterName(TaskDueDateFilter(i)) == name)
            return TaskDueDateFilter(i);
    return TaskDueDateFilter::all;
}
QString TaskSortOptions::sortName(TaskSortOption o)
{
    // In the order of TaskSortOption, as is the label table below.
    static const char* const n[] = {"dueDate", "priority", "createdAt", "alphabetical"};
    return QLatin1String(n[int(o)]);
}
QString TaskSortOptions::sortLabel(TaskSortOption o)
{
    static const char* const n[] = {"Due Date", "Priority", "Created", "A-Z"};
    return QLatin1String(n[int(o)]);
}
TaskSortOption TaskSortOptions::sortFromName(const QString& name)
{
    // The bound is the last enumerator; an unknown name gives the due date order.
    for (int i = 0; i <= int(TaskSortOption::alphabetical); ++i)
        if (sortName(TaskSortOption(i)) == name)
            return TaskSortOption(i);
    return TaskSortOption::dueDate;
}

const QList<TaskStatus::Kind>& TaskLists::groupOrder()
{
    // This order fixes both the sequence of the groups and the numbers that groupRank() returns.
    static const QList<TaskStatus::Kind> order{TaskStatus::blocked, TaskStatus::inProgress, TaskStatus::pending,
                                               TaskStatus::completed, TaskStatus::cancelled};
    return order;
}

// A kind missing from groupOrder() would give -1, which groupTasksByStatus() would use as an array
// index, so each TaskStatus::Kind has to be listed there.
int TaskLists::groupRank(TaskStatus::Kind kind) { return int(groupOrder().indexOf(kind)); }

QList<TaskGroup> TaskLists::groupTasksByStatus(const QList<Task>& tasks)
{
    // One bucket per entry of groupOrder(), indexed by rank; the size must grow with that list.
    QList<Task> buckets[5];
    for (const Task& t : tasks)
        buckets[groupRank(t.status.kind())].append(t);
    QList<TaskGroup> groups;
    for (const TaskStatus::Kind kind : groupOrder()) {
        const QList<Task>& bucket = buckets[groupRank(kind)];
        if (bucket.isEmpty())
            continue;
        TaskGroup g;
        g.status = TaskStatus::keyOf(kind);
        g.label = TaskStatus(g.status).label();
        // The sort is stable, so tasks with equal due dates, and those with none, keep the order
        // they were given in.
        g.tasks = sortTasks(bucket, TaskSortOption::dueDate, true);
        g.isBlocked = kind == TaskStatus::blocked;
        g.isCompleted = kind == TaskStatus::completed;
        g.isCancelled = kind == TaskStatus::cancelled;
        groups.append(g);
    }
    return groups;
}

// _weekEnd is computed from _today, which works because _today is declared before it in the class.
// dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday adds 8 - 3 = 5 days and a Sunday
// adds 1, both reaching the next Monday.
TaskFilter::TaskFilter(TaskFilters filters, const QDateTime& now)
    : _filters(std::move(filters)), _today(now.toLocalTime().date()),
      // The Monday after today; on a Monday, the Monday a week on.
      _weekEnd(_today.addDays(8 - _today.dayOfWeek()))
{
    // Reads the member, as the parameter has been moved from. Only a status spelled exactly like
    // its own key sets a flag, so an alias or another spelling selects nothing.
    for (const QString& chosen : std::as_const(_filters.statuses)) {
        const TaskStatus status(chosen);
        if (status.isKnown() && status.key() == chosen)
            _statusChosen[status.kind()] = true;
    }
}

// Each criterion in use must pass, while inside one criterion a single matching value is enough.
// An empty set or an unset assignee leaves that criterion out.
bool TaskFilter::accepts(const Task& t) const
{
    const TaskStatus& status = t.status;
    // A status outside the five is never one the sheet offers; "DONE" is a completed task
    // wherever completion is asked about.
    if (!_filters.statuses.isEmpty() && !(status.isKnown() && _statusChosen[status.kind()]))
        return false;
    // Compared one by one because case is ignored here, which a lookup in the set would not do.
    if (!_filters.priorities.isEmpty() &&
        std::none_of(_filters.priorities.cbegin(), _filters.priorities.cend(),
                     [&](const QString& p) { return t.priority.compare(p, Qt::CaseInsensitive) == 0; }))
        return false;
    // A task without an assignee differs from any chosen id and is refused.
    if (_filters.assigneeId && t.assignedTo != _filters.assigneeId)
        return false;
    if (!_filters.tags.isEmpty()) {
        bool any = false;
        // One shared tag is enough, and tags must match in case.
        for (const QString& tag : t.effectiveTags)
            any = any || _filters.tags.contains(tag);
        if (!any)
            return false;
    }
    if (_filters.dueDateFilter == TaskDueDateFilter::all)
        return true;
    // Any due date choice other than "all" leaves out undated tasks.
    if (!t.dueDate)
        return false;
    // The day the task's due text names, so "Due today" lists the tasks that read "Today".
    const QDate due = taskDueDay(*t.dueDate);
    // Whole days are compared, so a task due earlier today is not overdue. With today a Wednesday,
    // "This Week" covers that day through Sunday and "Upcoming" has no end. Only "Overdue" looks
    // at the status; the others also list completed and cancelled tasks.
    switch (_filters.dueDateFilter) {
    case TaskDueDateFilter::all: return true;
    case TaskDueDateFilter::overdue: return due < _today && !status.isCompleted() && !status.isCancelled();
    case TaskDueDateFilter::today: return due == _today;
    case TaskDueDateFilter::thisWeek: return due >= _today && due < _weekEnd;
    case TaskDueDateFilter::upcoming: return due >= _today;
    }
    return true;
}

QList<Task> TaskLists::filterTasks(const QList<Task>& tasks, const TaskFilters& filters, const QDateTime& now)
{
    // Built once for the whole list, so that all tasks are judged against the same day.
    const TaskFilter filter(filters, now);
    QList<Task> out;
    for (const Task& t : tasks)
        if (filter.accepts(t))
            out.append(t);
    return out;
}

int TaskLists::priorityWeight(const QString& priority)
{
    // Case is ignored and the pairs of synonyms weigh the same. Any other text weighs 0 and so
    // ranks after LOW.
    const QString p = priority.toUpper();
    if (p == QLatin1String("HIGH") || p == QLatin1String("URGENT"))
        return 3;
    if (p == QLatin1String("MEDIUM") || p == QLatin1String("NORMAL"))
        return 2;
    if (p == QLatin1String("LOW"))
        return 1;
    return 0;
}

int TaskLists::compareDue(const Task& a, const Task& b)
{
    // Two dated tasks are compared by time, not by day. The dated one goes before the undated, and
    // two undated tasks are equal.
    if (a.dueDate && b.dueDate)
        return *a.dueDate < *b.dueDate ? -1 : (*b.dueDate < *a.dueDate ? 1 : 0);
    if (a.dueDate)
        return -1;
    if (b.dueDate)
        return 1;
    return 0;
}

int TaskLists::compareTasks(const Task& a, const Task& b, TaskSortOption option)
{
    switch (option) {
    case TaskSortOption::dueDate: return compareDue(a, b);
    case TaskSortOption::priority: {
        const int wa = priorityWeight(a.priority), wb = priorityWeight(b.priority);
        // The heavier priority comes first in ascending order: URGENT (3) against LOW (1) gives
        // -1.
        return wa > wb ? -1 : (wa < wb ? 1 : 0);
    }
    case TaskSortOption::createdAt: return a.createdAt < b.createdAt ? -1 : (b.createdAt < a.createdAt ? 1 : 0);
    case TaskSortOption::alphabetical: {
        const int c = a.title.compare(b.title, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
    return 0;
}

QList<Task> TaskLists::sortTasks(QList<Task> tasks, TaskSortOption option, bool ascending)
{
    // Descending flips the order; equal tasks keep theirs either way.
    std::stable_sort(tasks.begin(), tasks.end(), [&](const Task& a, const Task& b) {
        // Both directions use a strict comparison, as std::stable_sort requires. Descending due
        // dates put the undated tasks first, since the whole order is flipped.
        const int c = compareTasks(a, b, option);
        return ascending ? c < 0 : c > 0;
    });
    return tasks;
}

QStringList TaskLists::availableTags(const QList<Task>& tasks)
{
    QList<QPair<QString, int>> counts;
    QHash<QString, int> index;
    for (const Task& t : tasks) {
        // Counts tasks, not occurrences: tags a, a on one task and a, b on another give a 2 and b
        // 1.
        QSet<QString> seen;
        for (const QString& tag : t.effectiveTags) {
            if (seen.contains(tag))
                continue;
            seen.insert(tag);
            // The hash holds each tag's position in counts, which spares a search through the list
            // for each tag.
            const auto it = index.constFind(tag);
            if (it == index.cend()) {
                index.insert(tag, int(counts.size()));
                counts.append({tag, 1});
            } else {
                ++counts[*it].second;
            }
        }
    }
    return sortOptByCount(counts);
}

QStringList TaskLists::columnKeysOf(const Task& t, TaskBoardDimension dimension)
{
    switch (dimension) {
    case TaskBoardDimension::status:
        // A status outside the five stands with the ones not started, as in the list.
        return {t.status.key()};
    case TaskBoardDimension::tag: {
        // The empty key stands for the column of tasks without a tag. Otherwise a task has one key
        // per distinct tag and appears in several columns.
        if (t.effectiveTags.isEmpty())
            return {QString()};
        QStringList keys = t.effectiveTags;
        keys.removeDuplicates();
        return keys;
    }
    case TaskBoardDimension::assignee:
        // The name comes before the id as the key, so tasks that carry the same name share a
        // column. Trimming only tests for blanks; the key keeps the text as it is.
        if (t.assignedToName && !t.assignedToName->trimmed().isEmpty())
            return {*t.assignedToName};
        if (t.assignedTo && !t.assignedTo->trimmed().isEmpty())
            return {*t.assignedTo};
        return {QString()};
    }
    return {};
}

QList<TaskColumn> TaskLists::boardColumnHeads(const QList<const Task*>& tasks, TaskBoardDimension dimension)
{
    QList<TaskColumn> heads;
    if (dimension == TaskBoardDimension::status) {
        // The board runs from not started towards finished, unlike groupOrder(), which puts
        // blocked tasks first. All five columns appear even when empty.
        for (const TaskStatus::Kind kind :
             {TaskStatus::pending, TaskStatus::inProgress, TaskStatus::blocked, TaskStatus::completed, TaskStatus::cancelled})
            heads.append(TaskColumn{TaskStatus::keyOf(kind), TaskStatus(TaskStatus::keyOf(kind)).label(), {}});
        return heads;
    }
    // Tags and people by how many tasks they have, most first, ties by key; then the tasks
    // without one.
    QList<QPair<QString, int>> counts;
    QHash<QString, int> index;
    bool none = false;
    for (const Task* t : tasks)
        for (const QString& key : columnKeysOf(*t, dimension)) {
            // Kept out of the counts, so that the column without a key comes last however many
            // tasks it holds.
            if (key.isEmpty()) {
                none = true;
                continue;
            }
            const auto it = index.constFind(key);
            if (it == index.cend()) {
                index.insert(key, int(counts.size()));
                counts.append({key, 1});
            } else {
                ++counts[*it].second;
            }
        }
    for (const QString& key : sortOptByCount(counts))
        heads.append(TaskColumn{key, key, {}});
    if (none)
        heads.append(TaskColumn{
            QString(), dimension == TaskBoardDimension::tag ? QStringLiteral("Untagged") : QStringLiteral("Unassigned"), {}});
    return heads;
}

QList<TaskColumn> TaskLists::boardColumns(const QList<Task>& tasks, TaskBoardDimension dimension)
{
    // Pointers into the caller's list, so that the heads are found without copying tasks; they are
    // used only during this call, while the list stays unchanged.
    QList<const Task*> shown;
    shown.reserve(tasks.size());
    for (const Task& t : tasks)
        shown.append(&t);
    QList<TaskColumn> columns = boardColumnHeads(shown, dimension);
    // Maps each key to its column's position. value() would return 0, the first column, for an
    // unknown key, so the heads must cover each key that columnKeysOf() gives for these tasks.
    QHash<QString, int> at;
    for (int i = 0; i < columns.size(); ++i)
        at.insert(columns[i].key, i);
    // Tasks keep the given order inside a column.
    for (const Task& t : tasks)
        for (const QString& key : columnKeysOf(t, dimension))
            columns[at.value(key)].tasks.append(t);
    return columns;
}
