#include "pages/tasks/tasks_page_view_model.h"

#include "models/json_variant.h"
#include "models/screen_snapshot.h"
#include "services/preferences.h"
#include "services/task_service.h"
#include "services/user_feedback.h"
#include "utils/permission_utils.h"
#include "utils/task_visuals.h"
#include "utils/app_clock.h"

#include <QTimeZone>

namespace {
const QString pageKViewModeKey = QStringLiteral("tasks_view_mode");
const QString pageKDimensionKey = QStringLiteral("tasks_kanban_dimension_v2");

QString pageDimensionName(TaskBoardDimension d)
{
    return d == TaskBoardDimension::tag        ? QStringLiteral("tag")
           : d == TaskBoardDimension::assignee ? QStringLiteral("assignee")
                                               : QStringLiteral("status");
}

QVariantList pageTextList(const QStringList& l)
{
    QVariantList out;
    for (const auto& s : l)
        out << s;
    return out;
}

QSet<QString> pageTextSet(const QVariant& v)
{
    QSet<QString> out;
    for (const auto& s : v.toStringList())
        out.insert(s);
    return out;
}

QStringList pageSorted(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l;
}

// "Just now", "5m ago", "3h ago", "2d ago", else the day and month.
QString pageCompletedText(const QDateTime& updatedAt, const QDateTime& now)
{
    const qint64 secs = updatedAt.secsTo(now);
    if (secs < 60)
        return QStringLiteral("Just now");
    if (secs < 3600)
        return QString::number(secs / 60) + QStringLiteral("m ago");
    if (secs < 86400)
        return QString::number(secs / 3600) + QStringLiteral("h ago");
    if (secs < 7 * 86400)
        return QString::number(secs / 86400) + QStringLiteral("d ago");
    return formatTaskDueDate(updatedAt, now).value_or(QString());
}
}  // namespace

TasksPageViewModel::TasksPageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _deps.clock = [] { return AppClock::now(); };
    _deps.mayManageTasks = [] { return PermissionUtils::hasPermission(QStringLiteral("task_management")); };
    _deps.readPreference = [](const QString& key) { return Preferences::instance().getString(key); };
    _deps.writePreference = [](const QString& key, const QString& value) { Preferences::instance().setString(key, value); };
    connect(&_provider, &TaskStateProvider::changed, this, &TasksPageViewModel::rebuild);
    setLoading(true);
}

QString TasksPageViewModel::boardDimension() const { return pageDimensionName(_dimension); }

void TasksPageViewModel::setBoardDimension(const QString& d)
{
    const TaskBoardDimension next = d == QLatin1String("tag")        ? TaskBoardDimension::tag
                                    : d == QLatin1String("assignee") ? TaskBoardDimension::assignee
                                                                     : TaskBoardDimension::status;
    if (next == _dimension)
        return;
    _dimension = next;
    _boardPage = 0;
    if (_deps.writePreference)
        _deps.writePreference(pageKDimensionKey, pageDimensionName(next));
    emit boardDimensionChanged();
    emit boardPageChanged();
    rebuild();
}

void TasksPageViewModel::setBoardPage(int page)
{
    if (page == _boardPage)
        return;
    _boardPage = page;
    emit boardPageChanged();
}

void TasksPageViewModel::start()
{
    if (_deps.readPreference) {
        if (const auto mode = _deps.readPreference(pageKViewModeKey)) {
            _viewMode = *mode == QLatin1String("grid") ? QStringLiteral("grid") : QStringLiteral("list");
            emit viewModeChanged();
        }
        if (const auto d = _deps.readPreference(pageKDimensionKey)) {
            if (*d == QLatin1String("tag"))
                _dimension = TaskBoardDimension::tag;
            else if (*d == QLatin1String("assignee"))
                _dimension = TaskBoardDimension::assignee;
            emit boardDimensionChanged();
        }
    }
    loadData();
}

void TasksPageViewModel::refresh()
{
    _provider.reset();
    loadData();
}

QCoro::Task<void> TasksPageViewModel::loadData()
{
    struct Loaded {
        QList<Task> tasks;
        QList<TeamMemberUser> members;
    };
    auto task = load(
        []() -> QCoro::Task<Loaded> {
            auto tasks = TaskService::getAllUserTasks();
            auto members = TeamService::getTeamMembersAsUsers();
            auto t = co_await std::move(tasks);
            // A failed task read is the page's error, never "No tasks yet".
            if (!t)
                throw std::runtime_error("tasks not loaded");
            // A failed member read just leaves no members.
            auto m = co_await std::move(members);
            co_return Loaded{*t, m.value_or(QList<TeamMemberUser>())};
        },
        [this](Loaded loaded) {
            _tasks = loaded.tasks;
            _members = loaded.members;
            _provider.cacheTasks(_tasks);
            rebuild();
        },
        QStringLiteral("Failed to load tasks"));
    co_await std::move(task);
}

bool TasksPageViewModel::effectiveIsGrid(qreal windowWidth) const
{
    if (!_viewMode.isEmpty())
        return _viewMode == QLatin1String("grid");
    return windowWidth >= 900;
}

void TasksPageViewModel::toggleViewMode(qreal windowWidth)
{
    _viewMode = effectiveIsGrid(windowWidth) ? QStringLiteral("list") : QStringLiteral("grid");
    if (_deps.writePreference)
        _deps.writePreference(pageKViewModeKey, _viewMode);
    // The folded groups close again when the list comes back.
    _showCompleted = false;
    _showCancelled = false;
    emit viewModeChanged();
    rebuild();
}

void TasksPageViewModel::toggleSection(const QString& status)
{
    if (status == QLatin1String("COMPLETED"))
        _showCompleted = !_showCompleted;
    else if (status == QLatin1String("CANCELLED"))
        _showCancelled = !_showCancelled;
    rebuild();
}

void TasksPageViewModel::toggleExpanded(const QString& id) { expand(id); }

QCoro::Task<void> TasksPageViewModel::expand(QString id)
{
    const Alive alive = lifetime();
    auto task = _provider.toggleExpanded(id);
    co_await std::move(task);
    Q_UNUSED(alive);
}

QVariantMap TasksPageViewModel::filterState() const
{
    return {{QStringLiteral("statuses"), pageTextList(pageSorted(_filters.statuses))},
            {QStringLiteral("priorities"), pageTextList(pageSorted(_filters.priorities))},
            {QStringLiteral("assigneeId"), _filters.assigneeId.value_or(QString())},
            {QStringLiteral("dueDate"), TaskSortOptions::dueFilterName(_filters.dueDateFilter)},
            {QStringLiteral("tags"), pageTextList(pageSorted(_filters.tags))},
            {QStringLiteral("sort"), TaskSortOptions::sortName(_sort)},
            {QStringLiteral("ascending"), _ascending}};
}

QString TasksPageViewModel::filterSummary() const
{
    if (!_filters.hasActiveFilters())
        return {};
    QStringList parts;
    for (const QString& s : pageSorted(_filters.statuses))
        parts << formatTaskStatus(s);
    for (const QString& p : pageSorted(_filters.priorities))
        parts << p.left(1) + p.mid(1).toLower();
    if (_filters.dueDateFilter != TaskDueDateFilter::all)
        parts << TaskSortOptions::dueFilterLabel(_filters.dueDateFilter);
    if (_filters.assigneeId) {
        QString name = *_filters.assigneeId;
        for (const auto& m : _members)
            if (m.id == *_filters.assigneeId && !m.name.isEmpty())
                name = m.name;
        parts << name;
    }
    for (const QString& t : pageSorted(_filters.tags))
        parts << t;
    return QString::number(_processed.size()) + (_processed.size() == 1 ? QStringLiteral(" task") : QStringLiteral(" tasks")) +
           QStringLiteral(" · ") + parts.join(QStringLiteral(", "));
}

void TasksPageViewModel::applyFilters(const QVariantMap& state)
{
    TaskFilters f;
    f.statuses = pageTextSet(state.value(QStringLiteral("statuses")));
    f.priorities = pageTextSet(state.value(QStringLiteral("priorities")));
    const QString assignee = state.value(QStringLiteral("assigneeId")).toString();
    if (!assignee.isEmpty())
        f.assigneeId = assignee;
    f.dueDateFilter = TaskSortOptions::dueFilterFromName(state.value(QStringLiteral("dueDate")).toString());
    f.tags = pageTextSet(state.value(QStringLiteral("tags")));
    _filters = f;
    _sort = TaskSortOptions::sortFromName(state.value(QStringLiteral("sort")).toString());
    _ascending = state.value(QStringLiteral("ascending"), true).toBool();
    emit filtersChanged();
    rebuild();
}

QVariantList TasksPageViewModel::members() const
{
    QVariantList out;
    for (const auto& m : _members)
        out << QVariantMap{{QStringLiteral("id"), m.id},
                           {QStringLiteral("name"), m.name},
                           {QStringLiteral("email"), m.email},
                           {QStringLiteral("initial"), m.name.isEmpty() ? QStringLiteral("?") : m.name.left(1).toUpper()}};
    return out;
}

bool TasksPageViewModel::mayReassign() const { return !_deps.mayManageTasks || _deps.mayManageTasks(); }

std::optional<Task> TasksPageViewModel::taskById(const QString& id) const
{
    if (auto cached = _provider.getCachedTask(id))
        return cached;
    for (const Task& t : _tasks)
        if (t.id == id)
            return t;
    return std::nullopt;
}

void TasksPageViewModel::handleTaskChanged(const Task& task)
{
    for (Task& t : _tasks)
        if (t.id == task.id)
            t = task;
    _provider.cacheTask(task);
}

void TasksPageViewModel::toggleCompletion(const QString& id)
{
    const auto task = taskById(id);
    if (!task || _updating.contains(id))
        return;
    if (task->status.toUpper() == QLatin1String("BLOCKED")) {
        notifyUser(QStringLiteral("Change status from the badge to keep the blocker context"), {}, ToastVariant::info);
        return;
    }
    changeStatus(id, TaskTexts::isCompletedStatus(task->status) ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED"));
}

void TasksPageViewModel::setStatus(const QString& id, const QString& status)
{
    const auto task = taskById(id);
    if (!task || _updating.contains(id) || task->status.toUpper() == status.toUpper())
        return;
    changeStatus(id, status);
}

QCoro::Task<void> TasksPageViewModel::changeStatus(QString id, QString status)
{
    const Alive alive = lifetime();
    _updating.insert(id);
    emit updatingChanged();
    rebuild();
    auto call = TaskService::updateTaskStatus(status, id);
    const auto updated = co_await std::move(call);
    if (!alive)
        co_return;
    _updating.remove(id);
    emit updatingChanged();
    // No task back means the service did not take the change: nothing is handed on.
    if (!updated) {
        notifyUser(QStringLiteral("Failed to update status"), {}, ToastVariant::error);
        rebuild();
        co_return;
    }
    handleTaskChanged(*updated);
}

void TasksPageViewModel::setDueDate(const QString& id, const QDate& day)
{
    changeDueDate(id, day.isValid() ? std::optional<QDate>(day) : std::nullopt);
}

void TasksPageViewModel::clearDueDate(const QString& id) { changeDueDate(id, std::nullopt); }

QCoro::Task<void> TasksPageViewModel::changeDueDate(QString id, std::optional<QDate> day)
{
    const Alive alive = lifetime();
    TaskChange change;
    if (day)
        change.dueDate = QDateTime(*day, QTime(12, 0), QTimeZone::utc());
    else
        change.clearDueDate = true;
    auto call = TaskService::updateTask(id, change);
    const auto updated = co_await std::move(call);
    if (!alive)
        co_return;
    if (!updated) {
        notifyUser(day ? QStringLiteral("Could not set due date") : QStringLiteral("Could not clear due date"), {},
                   ToastVariant::error);
        co_return;
    }
    handleTaskChanged(*updated);
}

void TasksPageViewModel::assign(const QString& id, const QString& userId)
{
    if (!mayReassign()) {
        notifyUser(QStringLiteral("You don't have permission to reassign tasks"), {}, ToastVariant::error);
        return;
    }
    const auto task = taskById(id);
    if (!task)
        return;
    if (task->assignedTo.value_or(QString()) == userId)
        return;
    changeAssignee(id, userId);
}

QCoro::Task<void> TasksPageViewModel::changeAssignee(QString id, QString userId)
{
    const Alive alive = lifetime();
    TaskChange change;
    change.assignedTo = userId;
    auto call = TaskService::updateTask(id, change);
    const auto updated = co_await std::move(call);
    if (!alive)
        co_return;
    if (!updated) {
        notifyUser(QStringLiteral("Could not change the assignee"), {}, ToastVariant::error);
        co_return;
    }
    notifyUser(userId.isEmpty() ? QStringLiteral("Task unassigned") : QStringLiteral("Task reassigned"));
    handleTaskChanged(*updated);
}

void TasksPageViewModel::detailClosed(const QString& id, bool changed)
{
    Q_UNUSED(id);
    // The task may have changed there: read the list again, keeping what is expanded.
    if (changed)
        loadData();
}

QVariantMap TasksPageViewModel::cardOf(const Task& t, int depth) const
{
    const QDateTime clock = now();
    const QString upper = t.status.toUpper();
    const bool completed = TaskTexts::isCompletedStatus(t.status);
    QString shownName;
    bool assigned = false;
    if (t.assignedTo)
        for (const auto& m : _members)
            if (m.id == *t.assignedTo) {
                assigned = true;
                shownName = m.name;
                break;
            }
    if (shownName.isEmpty() && t.assignedToName) {
        shownName = *t.assignedToName;
        assigned = true;
    }
    QString timeKind;  // "completed", "due", "none" (cancelled without a date), "noDeadline"
    QString timeText;
    if (completed) {
        timeKind = QStringLiteral("completed");
        timeText = QStringLiteral("Completed ") + pageCompletedText(t.updatedAt, clock);
    } else if (t.dueDate) {
        timeKind = QStringLiteral("due");
        timeText = formatTaskDueDate(t.dueDate, clock).value_or(QString());
    } else if (upper == QLatin1String("CANCELLED")) {
        timeKind = QStringLiteral("none");
    } else {
        timeKind = QStringLiteral("noDeadline");
        timeText = QStringLiteral("No deadline");
    }
    return {{QStringLiteral("kind"), QStringLiteral("task")},
            {QStringLiteral("id"), t.id},
            {QStringLiteral("title"), t.title},
            {QStringLiteral("description"), t.description.value_or(QString())},
            {QStringLiteral("status"), t.status},
            {QStringLiteral("priority"), t.priority.toUpper()},
            {QStringLiteral("completed"), completed},
            {QStringLiteral("blocked"), upper == QLatin1String("BLOCKED")},
            {QStringLiteral("overdue"), isTaskOverdue(t, clock)},
            {QStringLiteral("hasDueDate"), t.dueDate.has_value()},
            {QStringLiteral("dueIso"), t.dueDate ? t.dueDate->toString(Qt::ISODate) : QString()},
            {QStringLiteral("timeKind"), timeKind},
            {QStringLiteral("timeText"), timeText},
            {QStringLiteral("assigneeName"), shownName.isEmpty() ? QStringLiteral("Unassigned") : shownName},
            {QStringLiteral("assigneeInitial"), shownName.isEmpty() ? QStringLiteral("U") : shownName.left(1).toUpper()},
            {QStringLiteral("assigneeId"), t.assignedTo.value_or(QString())},
            {QStringLiteral("assigned"), assigned},
            {QStringLiteral("note"), !completed && t.lastProgressNote ? t.lastProgressNote->comment : QString()},
            {QStringLiteral("tags"), pageTextList(t.effectiveTags)},
            {QStringLiteral("childCount"), t.childCount},
            {QStringLiteral("percent"), t.completionPercent},
            {QStringLiteral("depth"), depth},
            {QStringLiteral("expanded"), _provider.isExpanded(t.id)},
            {QStringLiteral("updating"), _updating.contains(t.id)}};
}

void TasksPageViewModel::appendTaskRows(QVariantList& rows, const Task& task, int depth, int guard) const
{
    const Task shown = _provider.getCachedTask(task.id).value_or(task);
    rows << cardOf(shown, depth);
    if (guard > 32 || !_provider.isExpanded(shown.id))
        return;
    if (const auto steps = _provider.getCachedChildren(shown.id)) {
        for (const Task& step : *steps)
            appendTaskRows(rows, step, depth + 1, guard + 1);
    } else if (_provider.isLoadingChildren(shown.id)) {
        rows << QVariantMap{{QStringLiteral("kind"), QStringLiteral("loading")}, {QStringLiteral("depth"), depth + 1}};
    }
}

QVariantList TasksPageViewModel::rowsOf(const QList<TaskGroup>& groups) const
{
    QVariantList rows;
    for (const TaskGroup& g : groups) {
        const bool folded = g.isCompleted || g.isCancelled;
        const bool open = !folded || (g.isCompleted ? _showCompleted : _showCancelled);
        rows << QVariantMap{{QStringLiteral("kind"), folded ? QStringLiteral("folded") : QStringLiteral("header")},
                            {QStringLiteral("status"), g.status},
                            {QStringLiteral("label"), g.label},
                            {QStringLiteral("count"), int(g.tasks.size())},
                            {QStringLiteral("open"), open}};
        if (!open)
            continue;
        for (const Task& t : g.tasks)
            appendTaskRows(rows, t, 0, 0);
    }
    return rows;
}

void TasksPageViewModel::rebuild()
{
    // The page's list holds the latest version of each task the provider knows.
    QList<Task> current;
    current.reserve(_tasks.size());
    for (const Task& t : _tasks)
        current << _provider.getCachedTask(t.id).value_or(t);
    _processed = TaskLists::sortTasks(TaskLists::filterTasks(current, _filters, now()), _sort, _ascending);
    _tags = TaskLists::availableTags(current);
    _rows = rowsOf(TaskLists::groupTasksByStatus(_processed));
    _columns.clear();
    for (const TaskColumn& c : TaskLists::boardColumns(_processed, _dimension)) {
        QVariantList cards;
        for (const Task& t : c.tasks)
            cards << cardOf(t, 0);
        _columns << QVariantMap{{QStringLiteral("key"), c.key},
                                {QStringLiteral("label"), c.label},
                                {QStringLiteral("status"), _dimension == TaskBoardDimension::status ? c.key : QString()},
                                {QStringLiteral("tasks"), cards}};
    }
    setEmpty(_processed.isEmpty());
    emit rowsChanged();
    emit filtersChanged();
}

ScreenSnapshot TasksPageViewModel::screenSnapshot() const
{
    ScreenSnapshot s;
    s.source = QStringLiteral("tasks.list");
    s.capturedAt = ScreenSnapshot::capturedNow();
    ScreenSnapshotModule m;
    m.title = QStringLiteral("Tasks");
    if (_processed.isEmpty()) {
        m.moduleId = QStringLiteral("tasks.empty");
        m.itemCount = 0;
        m.summary = QStringLiteral("No tasks yet.");
    } else {
        m.moduleId = QStringLiteral("tasks.list");
        m.itemCount = _processed.size();
        QStringList labels;
        QHash<QString, int> counts;
        ordered_json list = ordered_json::array();
        for (const Task& t : _processed) {
            const QString label = formatTaskStatus(t.status);
            if (!counts.contains(label))
                labels << label;
            ++counts[label];
            ordered_json item = {{"id", Json::sstr(t.id)}, {"title", Json::sstr(t.title)}, {"status", Json::sstr(t.status)}};
            if (t.assignedToName)
                item["assignedTo"] = Json::sstr(*t.assignedToName);
            if (t.dueDate)
                item["dueDate"] = Json::sstr(t.dueDate->toString(Qt::ISODateWithMs));
            list.push_back(std::move(item));
        }
        QStringList parts;
        for (const QString& l : labels)
            parts << QString::number(counts.value(l)) + QLatin1Char(' ') + l;
        m.summary = parts.join(QStringLiteral(", "));
        m.envelope = {{"tasks", std::move(list)}};
    }
    s.modules << m;
    return s;
}

QVariant TasksPageViewModel::buildScreenSnapshot() const { return Json::toVariant(screenSnapshot().toJson()); }
