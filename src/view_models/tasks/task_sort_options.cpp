#include "view_models/tasks/task_sort_options.h"

#include <QHash>
#include <algorithm>

namespace {
const QStringList sortOptKGroupOrder{"BLOCKED", "IN_PROGRESS", "PENDING", "COMPLETED", "CANCELLED"};
const QStringList sortOptKBoardOrder{"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};

// Keys counted in first-seen order, then ordered by count (most first), ties by key.
QStringList sortOptByCount(const QList<QPair<QString, int>>& counts)
{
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
    for (int i = 0; i <= int(TaskDueDateFilter::upcoming); ++i)
        if (dueFilterName(TaskDueDateFilter(i)) == name)
            return TaskDueDateFilter(i);
    return TaskDueDateFilter::all;
}
QString TaskSortOptions::sortName(TaskSortOption o)
{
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
    for (int i = 0; i <= int(TaskSortOption::alphabetical); ++i)
        if (sortName(TaskSortOption(i)) == name)
            return TaskSortOption(i);
    return TaskSortOption::dueDate;
}

QList<TaskGroup> TaskLists::groupTasksByStatus(const QList<Task>& tasks)
{
    QHash<QString, QList<Task>> buckets;
    for (const Task& t : tasks)
        buckets[TaskTexts::canonicalStatus(t.status)].append(t);
    QList<TaskGroup> groups;
    for (const QString& status : sortOptKGroupOrder) {
        const auto it = buckets.constFind(status);
        if (it == buckets.cend() || it->isEmpty())
            continue;
        TaskGroup g;
        g.status = status;
        g.label = formatTaskStatus(status);
        g.tasks = sortTasks(*it, TaskSortOption::dueDate, true);
        g.isBlocked = status == QLatin1String("BLOCKED");
        g.isCompleted = status == QLatin1String("COMPLETED");
        g.isCancelled = status == QLatin1String("CANCELLED");
        groups.append(g);
    }
    return groups;
}

QList<Task> TaskLists::filterTasks(const QList<Task>& tasks, const TaskFilters& filters, const QDateTime& now)
{
    const QDate todayDate = now.toLocalTime().date();
    const QDateTime today = todayDate.startOfDay();
    // Monday 00:00 after today; on a Monday, the Monday a week on.
    const QDateTime weekEnd = todayDate.addDays(8 - todayDate.dayOfWeek()).startOfDay();
    QList<Task> out;
    for (const Task& t : tasks) {
        const QString status = TaskTexts::canonicalStatus(t.status);
        if (!filters.statuses.isEmpty()) {
            bool match = filters.statuses.contains(t.status.toUpper());
            // "DONE" is a completed task wherever completion is asked about.
            if (!match && status == QLatin1String("COMPLETED"))
                match = filters.statuses.contains(QStringLiteral("COMPLETED"));
            if (!match)
                continue;
        }
        if (!filters.priorities.isEmpty() && !filters.priorities.contains(t.priority.toUpper()))
            continue;
        if (filters.assigneeId && t.assignedTo != filters.assigneeId)
            continue;
        if (!filters.tags.isEmpty()) {
            bool any = false;
            for (const QString& tag : t.effectiveTags)
                any = any || filters.tags.contains(tag);
            if (!any)
                continue;
        }
        if (filters.dueDateFilter != TaskDueDateFilter::all) {
            if (!t.dueDate)
                continue;
            const QDateTime& due = *t.dueDate;
            bool keep = false;
            switch (filters.dueDateFilter) {
            case TaskDueDateFilter::all: keep = true; break;
            case TaskDueDateFilter::overdue:
                keep = due < today && status != QLatin1String("COMPLETED") && status != QLatin1String("CANCELLED");
                break;
            case TaskDueDateFilter::today: keep = due.toLocalTime().date() == todayDate; break;
            case TaskDueDateFilter::thisWeek: keep = due >= today && due < weekEnd; break;
            case TaskDueDateFilter::upcoming: keep = due >= today; break;
            }
            if (!keep)
                continue;
        }
        out.append(t);
    }
    return out;
}

int TaskLists::priorityWeight(const QString& priority)
{
    const QString p = priority.toUpper();
    if (p == QLatin1String("HIGH") || p == QLatin1String("URGENT"))
        return 3;
    if (p == QLatin1String("MEDIUM") || p == QLatin1String("NORMAL"))
        return 2;
    if (p == QLatin1String("LOW"))
        return 1;
    return 0;
}

QList<Task> TaskLists::sortTasks(QList<Task> tasks, TaskSortOption option, bool ascending)
{
    // -1, 0, 1 in ascending order; descending flips it.
    auto compare = [option](const Task& a, const Task& b) -> int {
        switch (option) {
        case TaskSortOption::dueDate:
            if (a.dueDate && b.dueDate)
                return *a.dueDate < *b.dueDate ? -1 : (*b.dueDate < *a.dueDate ? 1 : 0);
            if (a.dueDate)
                return -1;
            if (b.dueDate)
                return 1;
            return 0;
        case TaskSortOption::priority: {
            const int wa = priorityWeight(a.priority), wb = priorityWeight(b.priority);
            return wa > wb ? -1 : (wa < wb ? 1 : 0);
        }
        case TaskSortOption::createdAt: return a.createdAt < b.createdAt ? -1 : (b.createdAt < a.createdAt ? 1 : 0);
        case TaskSortOption::alphabetical: {
            const int c = a.title.toLower().compare(b.title.toLower());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        }
        return 0;
    };
    std::stable_sort(tasks.begin(), tasks.end(), [&](const Task& a, const Task& b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    });
    return tasks;
}

QStringList TaskLists::availableTags(const QList<Task>& tasks)
{
    QList<QPair<QString, int>> counts;
    QHash<QString, int> index;
    for (const Task& t : tasks) {
        QSet<QString> seen;
        for (const QString& tag : t.effectiveTags) {
            if (seen.contains(tag))
                continue;
            seen.insert(tag);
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

QList<TaskColumn> TaskLists::boardColumns(const QList<Task>& tasks, TaskBoardDimension dimension)
{
    QList<TaskColumn> columns;
    if (dimension == TaskBoardDimension::status) {
        for (const QString& status : sortOptKBoardOrder) {
            TaskColumn c{status, formatTaskStatus(status), {}};
            for (const Task& t : tasks)
                // A status outside the five stands with the ones not started, as in the list.
                if (TaskTexts::canonicalStatus(t.status) == status)
                    c.tasks.append(t);
            columns.append(c);
        }
        return columns;
    }
    if (dimension == TaskBoardDimension::tag) {
        QHash<QString, TaskColumn> byTag;
        TaskColumn untagged{QString(), QStringLiteral("Untagged"), {}};
        for (const Task& t : tasks) {
            if (t.effectiveTags.isEmpty()) {
                untagged.tasks.append(t);
                continue;
            }
            QSet<QString> seen;
            for (const QString& tag : t.effectiveTags) {
                if (seen.contains(tag))
                    continue;
                seen.insert(tag);
                auto& c = byTag[tag];
                c.key = tag;
                c.label = tag;
                c.tasks.append(t);
            }
        }
        for (const QString& tag : availableTags(tasks))
            columns.append(byTag.value(tag));
        if (!untagged.tasks.isEmpty())
            columns.append(untagged);
        return columns;
    }
    QList<QPair<QString, int>> counts;
    QHash<QString, TaskColumn> byPerson;
    TaskColumn unassigned{QString(), QStringLiteral("Unassigned"), {}};
    for (const Task& t : tasks) {
        QString key;
        if (t.assignedToName && !t.assignedToName->trimmed().isEmpty())
            key = *t.assignedToName;
        else if (t.assignedTo && !t.assignedTo->trimmed().isEmpty())
            key = *t.assignedTo;
        if (key.isEmpty()) {
            unassigned.tasks.append(t);
            continue;
        }
        auto it = byPerson.find(key);
        if (it == byPerson.end()) {
            byPerson.insert(key, TaskColumn{key, key, {t}});
            counts.append({key, 1});
        } else {
            it->tasks.append(t);
            for (auto& p : counts)
                if (p.first == key)
                    ++p.second;
        }
    }
    for (const QString& key : sortOptByCount(counts))
        columns.append(byPerson.value(key));
    if (!unassigned.tasks.isEmpty())
        columns.append(unassigned);
    return columns;
}
