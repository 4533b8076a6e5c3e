#include "pages/tasks/tasks_page_view_model.h"

#include "models/json_variant.h"
#include "models/screen_snapshot.h"
#include "services/entity_changes.h"
#include "services/preferences.h"
#include "services/task_service.h"
#include "services/user_feedback.h"
#include "core/permission_utils.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"

#include <QTimeZone>
#include <algorithm>

Q_DECLARE_METATYPE(std::shared_ptr<const Task>)

namespace {
using TaskPtr = std::shared_ptr<const Task>;

const QString pageKViewModeKey = QStringLiteral("tasks_view_mode");
const QString pageKDimensionKey = QStringLiteral("tasks_kanban_dimension_v2");
const QString pageKKey = QStringLiteral("key");
const QString pageKKind = QStringLiteral("kind");
const QString pageKTask = QStringLiteral("task");
const QString pageKRoot = QStringLiteral("root");
const QString pageKOrder = QStringLiteral("order");
const QString pageKRootOrder = QStringLiteral("rootOrder");
const QString pageKPath = QStringLiteral("path");
const QString pageKRank = QStringLiteral("rank");
const QString pageKCount = QStringLiteral("count");
const QString pageKDepth = QStringLiteral("depth");
const QString pageKParentKey = QStringLiteral("parentKey");
const QString pageKLeaving = QStringLiteral("leaving");
// The clock a task row's card texts ("Due today", "Completed 5m ago", overdue) are read against:
// the one of the load or the answer that made the row.
const QString pageKReadAt = QStringLiteral("readAt");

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

// The task a row holds under `field` (none for a header or a loading row).
const Task* pageTaskIn(const QVariantMap& row, const QString& field)
{
    const auto it = row.constFind(field);
    if (it == row.cend() || it->metaType() != QMetaType::fromType<TaskPtr>())
        return nullptr;
    return static_cast<const TaskPtr*>(it->constData())->get();
}
const Task* pageTaskOf(const QVariantMap& row) { return pageTaskIn(row, pageKTask); }
// The top task a row stands under: its own task for a top task, the task it is a step of for a
// step or a loading row.
const Task* pageRootOf(const QVariantMap& row)
{
    const Task* root = pageTaskIn(row, pageKRoot);
    return root ? root : pageTaskOf(row);
}
bool pageIsTopTask(const QVariantMap& row) { return !row.contains(pageKRoot) && pageTaskOf(row); }
bool pageIsHeader(const QVariantMap& row)
{
    const QString kind = row.value(pageKKind).toString();
    return kind == QLatin1String("header") || kind == QLatin1String("folded");
}
int pageInt(const QVariantMap& row, const QString& field) { return row.value(field).toInt(); }

QString pageHeaderKey(TaskStatus::Kind kind) { return QStringLiteral("group:") + TaskStatus::keyOf(kind); }

}  // namespace

TasksPageViewModel::TasksPageViewModel(QObject* parent) : AsyncViewModel(parent), _records(pageKKey, {})
{
    _deps.clock = [] { return AppClock::now(); };
    _deps.mayManageTasks = [] { return PermissionUtils::hasPermission(QStringLiteral("task_management")); };
    _deps.readPreference = [](const QString& key) { return Preferences::instance().getString(key); };
    _deps.writePreference = [](const QString& key, const QString& value) { Preferences::instance().setString(key, value); };
    _filter = TaskFilter({}, now());

    // The views' table follows the rows first (these connections come before any view's), so a
    // view that hears of a change reads the new entries.
    connect(&_records, &QAbstractItemModel::modelReset, this, [this] {
        _keys.clear();
        _keys.reserve(_records.count());
        for (const QVariant& row : _records.rows())
            _keys.append(keyOf(row));
    });
    connect(&_records, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            _keys.insert(row, keyOf(_records.rows().at(row)));
    });
    connect(&_records, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { _keys.remove(first, last - first + 1); });
    connect(&_records, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& top, const QModelIndex& bottom) { keysChanged(top.row(), bottom.row()); });

    // The page's counts follow its rows, whoever changed them: a card's action, a change told
    // from elsewhere, the tree of steps.
    connect(&_records, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& top, const QModelIndex& bottom, const QList<int>& roles) {
                if (roles.size() == 1 && roles.first() == RecordListModel::RowBusyRole)
                    return;
                for (int row = top.row(); row <= bottom.row(); ++row)
                    _pendingKeys << _records.idAt(row);
            });
    connect(&_records, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            _pendingKeys << _records.idAt(row);
    });
    connect(&_records, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            count(_records.idAt(row), -1);
    });
    connect(&_records, &RecordListModel::rowsChanged, this, [this] {
        if (_quiet > 0)
            return;
        const QStringList keys = std::exchange(_pendingKeys, {});
        rowsChangedAt(keys);
    });
    _list = new TaskRowsView(
        &_records, &_keys, [this](const TaskRowKey& row) { return listAccepts(row); },
        [this](const TaskRowKey& a, const TaskRowKey& b) { return listBefore(a, b); },
        [this](const QVariant& row) { return shownRow(row); }, this);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(_list, signal, this, &TasksPageViewModel::rowsChanged);
    connect(_list, &QAbstractItemModel::dataChanged, this, &TasksPageViewModel::rowsChanged);
    connect(_list, &QAbstractItemModel::layoutChanged, this, &TasksPageViewModel::rowsChanged);
    connect(_list, &QAbstractItemModel::modelReset, this, &TasksPageViewModel::rowsChanged);

    connect(&_provider, &TaskStateProvider::changed, this, &TasksPageViewModel::syncSteps);
    // A task changed elsewhere is read again into every row that shows it (its own, and its rows
    // as a step of expanded tasks); one the page does not show reloads it.
    followChanges(EntityKind::task, &_records, [this](const QString& id) { return rowsShowing(id); });
    rebuildColumns();
    setLoading(true);
}

TasksPageViewModel::~TasksPageViewModel()
{
    // The views (those of columns gone too) go before the rows and the table they read.
    _columnViews.clear();
    qDeleteAll(findChildren<TaskRowsView*>(Qt::FindDirectChildrenOnly));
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
    // Counted again for the new dimension; the columns follow.
    recountAll();
    rebuildColumns();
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
            rebuildColumns();
        }
    }
    loadData();
}

void TasksPageViewModel::refresh()
{
    _provider.reset();
    loadData();
}

QCoro::Task<void> TasksPageViewModel::reloadAfterAction()
{
    auto task = loadData();
    co_await std::move(task);
}

QCoro::Task<void> TasksPageViewModel::loadData()
{
    struct Loaded {
        QList<Task> tasks;
        QList<TeamMemberUser> members;
    };
    auto task = load(
        []() -> QCoro::Task<Loaded> {
            debugPrint(QStringLiteral("\U0001F4CB [TasksPage] Loading tasks and team members..."));
            auto tasks = TaskService::getAllUserTasks();
            auto members = TeamService::getTeamMembersAsUsers();
            auto t = co_await std::move(tasks);
            // A failed member read just leaves no members.
            auto m = co_await std::move(members);
            // A failed task read is the page's error, never "No tasks yet".
            if (!t) {
                debugPrint(QStringLiteral("\u274C [TasksPage] Error loading data: the tasks were not read"));
                throw std::runtime_error("tasks not loaded");
            }
            Loaded loaded{std::move(*t), m.value_or(QList<TeamMemberUser>())};
            debugPrint(QStringLiteral("\U0001F4CB [TasksPage] Loaded %1 tasks and %2 team members")
                           .arg(loaded.tasks.size())
                           .arg(loaded.members.size()));
            co_return loaded;
        },
        [this](Loaded loaded) {
            _members = loaded.members;
            emit membersChanged();
            applyLoaded(std::move(loaded.tasks));
        },
        QStringLiteral("Failed to load tasks"));
    co_await std::move(task);
}

void TasksPageViewModel::applyLoaded(QList<Task> tasks)
{
    const CardContext context = cardContext();
    QVariantList rows;
    rows.reserve(tasks.size() + 5);
    for (const TaskStatus::Kind kind : TaskLists::groupOrder())
        rows << QVariantMap{{pageKKey, pageHeaderKey(kind)},
                            {pageKKind, QStringLiteral("header")},
                            {QStringLiteral("status"), TaskStatus::keyOf(kind)},
                            {QStringLiteral("label"), TaskStatus(TaskStatus::keyOf(kind)).label()},
                            {pageKCount, 0},
                            {QStringLiteral("open"), true},
                            {pageKRank, TaskLists::groupRank(kind)}};
    _nextOrder = 0;
    _treeRoots.clear();
    _stepKeys.clear();
    // "Today" and "This Week" are read against the clock of the latest load.
    _filter = TaskFilter(_filter.filters(), context.now);
    // Each task is moved into its row, not copied: the list is the page's alone by now.
    for (Task& t : tasks) {
        Placement placement;
        placement.key = t.id;
        placement.order = _nextOrder++;
        placement.expanded = _provider.isExpanded(t.id);
        if (const auto steps = _provider.getCachedChildren(t.id))
            placement.childCount = steps->size();
        rows << rowOf(std::make_shared<const Task>(std::move(t)), placement, context);
    }
    ++_quiet;
    _records.reset(rows);
    _pendingKeys.clear();
    syncSteps();
    --_quiet;
    _pendingKeys.clear();
    recountAll();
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
    emit viewModeChanged();
    // The folded groups close again when the list comes back.
    if (_showCompleted || _showCancelled) {
        _showCompleted = false;
        _showCancelled = false;
        emit sectionsChanged();
        afterCounts();
        _list->refilterRows();
    }
}

void TasksPageViewModel::toggleSection(const QString& status)
{
    if (status == QLatin1String("COMPLETED"))
        _showCompleted = !_showCompleted;
    else if (status == QLatin1String("CANCELLED"))
        _showCancelled = !_showCancelled;
    else
        return;
    emit sectionsChanged();
    afterCounts();
    // The rows of that group join or leave the list alone.
    _list->refilterRows();
}

void TasksPageViewModel::toggleExpanded(const QString& key)
{
    // A card names its row; the tree expands the row's task.
    const Task* task = taskAt(key);
    _provider.toggleExpanded(task ? task->id : key);
}

QVariantMap TasksPageViewModel::filterState() const
{
    const TaskFilters& f = _filter.filters();
    return {{QStringLiteral("statuses"), pageTextList(pageSorted(f.statuses))},
            {QStringLiteral("priorities"), pageTextList(pageSorted(f.priorities))},
            {QStringLiteral("assigneeId"), f.assigneeId.value_or(QString())},
            {QStringLiteral("dueDate"), TaskSortOptions::dueFilterName(f.dueDateFilter)},
            {QStringLiteral("tags"), pageTextList(pageSorted(f.tags))},
            {QStringLiteral("sort"), TaskSortOptions::sortName(_sort)},
            {QStringLiteral("ascending"), _ascending}};
}

QString TasksPageViewModel::filterSummary() const { return filterSummaryText(_filter.filters()); }

QString TasksPageViewModel::filterSummaryText(const TaskFilters& f)
{
    // Counts, not names; tags are left out (with only tags the strip reads empty).
    QStringList parts;
    if (!f.statuses.isEmpty())
        parts << QStringLiteral("Status: ") + QString::number(f.statuses.size());
    if (!f.priorities.isEmpty())
        parts << QStringLiteral("Priority: ") + QString::number(f.priorities.size());
    if (f.assigneeId)
        parts << QStringLiteral("Assignee: 1");
    if (f.dueDateFilter != TaskDueDateFilter::all)
        parts << TaskSortOptions::dueFilterLabel(f.dueDateFilter);
    return parts.join(QStringLiteral(" \u00B7 "));
}

bool TasksPageViewModel::showsFilterDot() const
{
    return _filter.filters().hasActiveFilters() || _sort != TaskSortOption::dueDate;
}

void TasksPageViewModel::clearFilters()
{
    if (!_filter.filters().hasActiveFilters())
        return;
    _filter = TaskFilter(TaskFilters{}, now());
    recountAll();
    refilterAll();
    emit filtersChanged();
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
    _filter = TaskFilter(f, now());
    _sort = TaskSortOptions::sortFromName(state.value(QStringLiteral("sort")).toString());
    _ascending = state.value(QStringLiteral("ascending"), true).toBool();
    recountAll();
    refilterAll();
    emit filtersChanged();
}

void TasksPageViewModel::refilterAll()
{
    // A new filter or order: each view places all its rows again (one reset each, not a change
    // per row).
    _list->refilter();
    for (TaskRowsView* view : std::as_const(_columnViews))
        view->refilter();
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

QStringList TasksPageViewModel::rowsShowing(const QString& taskId) const
{
    QStringList keys;
    for (const QVariant& value : _records.rows()) {
        const QVariantMap& row = *static_cast<const QVariantMap*>(value.constData());
        if (const Task* task = pageTaskOf(row); task && task->id == taskId)
            keys << row.value(pageKKey).toString();
    }
    return keys;
}

const Task* TasksPageViewModel::taskAt(const QString& key) const
{
    const int row = _records.indexOf(key);
    if (row < 0)
        return nullptr;
    const QVariant& value = _records.rows().at(row);
    return pageTaskOf(*static_cast<const QVariantMap*>(value.constData()));
}

void TasksPageViewModel::boxAskChanged(const QString& key)
{
    const int at = _records.indexOf(key);
    if (at < 0)
        return;
    _list->shownChanged(at);
    for (TaskRowsView* view : std::as_const(_columnViews))
        view->shownChanged(at);
}

// Pressed while another change of the card is out, the box waits its turn like a picked status:
// it asks for the state it was pressed for, and goes only if the task is not in it by then.
void TasksPageViewModel::toggleCompletion(const QString& key)
{
    const Task* task = taskAt(key);
    if (!task)
        return;
    if (task->status.isBlocked()) {
        notifyUser(QStringLiteral("Change status from the badge to keep the blocker context"), {}, ToastVariant::info);
        return;
    }
    const std::shared_ptr<const bool> done = _completionAsks.press(key, task->status.isCompleted());
    auto sending = actOnRowInTurn(
        &_records, key,
        [this, key, done]() -> TaskCall {
            const Task* now = taskAt(key);
            if (!now || now->status.isCompleted() == *done)
                return {};
            const QString status = *done ? QStringLiteral("COMPLETED") : QStringLiteral("PENDING");
            return [id = now->id, status] { return TaskService::updateTaskStatus(status, id); };
        },
        Outcome{.failTitle = QStringLiteral("Failed to update status")}, [this, key](Task task) { return rowFor(key, task); });
    QCoro::connect(std::move(sending), this, [this, key, done](bool) { _completionAsks.settle(key, done); });
}

// One change of a card goes at a time: a status, day or assignee picked while another change of it
// is on its way waits for that change's answer and then goes against the task as it answered,
// instead of being turned away unsent while the card stays as it was. A pick the task already
// holds by then is not sent again.
void TasksPageViewModel::setStatus(const QString& key, const QString& status, bool onBoard)
{
    // No task back means the service did not take the change: the card stays as it was.
    actOnRowInTurn(
        &_records, key,
        [this, key, status]() -> TaskCall {
            const Task* task = taskAt(key);
            if (!task || task->status.sameChoiceAs(TaskStatus(status)))
                return {};
            return [id = task->id, status] { return TaskService::updateTaskStatus(status, id); };
        },
        Outcome{.failTitle = onBoard ? QStringLiteral("Could not change status") : QStringLiteral("Failed to update status")},
        [this, key](Task task) { return rowFor(key, task); });
}

void TasksPageViewModel::setDueDate(const QString& id, const QDate& day)
{
    changeDueDate(id, day.isValid() ? std::optional<QDate>(day) : std::nullopt);
}

void TasksPageViewModel::clearDueDate(const QString& id) { changeDueDate(id, std::nullopt); }

void TasksPageViewModel::changeDueDate(const QString& key, std::optional<QDate> day)
{
    TaskChange change;
    if (day)
        change.dueDate = QDateTime(*day, QTime(12, 0), QTimeZone::utc());
    else
        change.clearDueDate = true;
    changeTask(key, change,
               Outcome{.failTitle = day ? QStringLiteral("Could not set due date") : QStringLiteral("Could not clear due date")});
}

void TasksPageViewModel::assign(const QString& id, const QString& userId)
{
    if (!mayReassign()) {
        notifyUser(QStringLiteral("You don't have permission to reassign tasks"), {}, ToastVariant::error);
        return;
    }
    TaskChange change;
    change.assignedTo = userId;
    changeTask(id, change,
               Outcome{.successTitle = userId.isEmpty() ? QStringLiteral("Task unassigned") : QStringLiteral("Task reassigned"),
                       .failTitle = QStringLiteral("Could not change the assignee")});
}

void TasksPageViewModel::changeTask(const QString& key, TaskChange change, Outcome outcome)
{
    actOnRowInTurn(
        &_records, key,
        [this, key, change]() -> TaskCall {
            const Task* task = taskAt(key);
            if (!task || (change.assignedTo && task->assignedTo.value_or(QString()) == *change.assignedTo))
                return {};
            return [id = task->id, change] { return TaskService::updateTask(id, change); };
        },
        std::move(outcome), [this, key](Task task) { return rowFor(key, task); });
}

QVariant TasksPageViewModel::rowFor(const QString& key, const Task& task)
{
    // A step done or reopened changes its parent's share of steps done, which only the service
    // works out: the parent's card reads its task again, so its percentage follows at once.
    if (const Task* before = taskAt(key); before && before->status.isCompleted() != task.status.isCompleted())
        if (const int at = _records.indexOf(key); at >= 0)
            if (const QString parentKey = _records.rows().at(at).toMap().value(pageKParentKey).toString(); !parentKey.isEmpty())
                refreshParent(parentKey);
    // The tree state keeps the latest version too, for the steps it shows again later.
    _provider.cacheTask(task);
    const QVariant row = rowOf(std::make_shared<const Task>(task), placementOf(key), cardContext());
    // A row that changes its place in the views leaves them first: each view drops it, and adds it
    // where it belongs when the action puts the new version in. No view reorders all its rows for
    // it (a view told that a row moved redraws every row it shows).
    const int at = _records.indexOf(key);
    if (at >= 0 && placedElsewhere(_keys.at(at), keyOf(row)))
        _records.patch(key, {{pageKLeaving, true}});
    return row;
}

void TasksPageViewModel::refreshParent(const QString& parentKey)
{
    const Task* parent = taskAt(parentKey);
    if (!parent)
        return;
    step([id = parent->id] { return TaskService::getTaskById(id); },
         [this, parentKey](std::optional<Task> fresh) {
             // Unreadable now, or no longer shown: the card keeps what it had.
             if (fresh && taskAt(parentKey))
                 _records.upsert(parentKey, rowFor(parentKey, *fresh));
         });
}

bool TasksPageViewModel::placedElsewhere(const TaskRowKey& before, const TaskRowKey& after) const
{
    if (!before.root || !after.root)
        return false;
    return before.rank != after.rank || TaskLists::compareDue(*before.root, *after.root) != 0 ||
           TaskLists::compareTasks(*before.root, *after.root, _sort) != 0;
}

QCoro::Task<std::optional<QVariant>> TasksPageViewModel::fetchRow(RecordListModel* list, QString id)
{
    // `id` is the row's key: a step shown under two tasks, or a task shown also as a step, has a
    // key of its own that is no task's id. The task read is the one the row shows.
    const Task* shown = list == &_records ? taskAt(id) : nullptr;
    if (!shown)
        co_return std::nullopt;
    // Everything the row needs of the page is read now: after the answer only these copies are.
    const QString taskId = shown->id;
    const Placement placement = placementOf(id);
    const CardContext context = cardContext();
    const Alive alive(this);
    auto reading = TaskService::getTaskById(taskId);
    std::optional<Task> task = co_await std::move(reading);
    // Gone or unreadable, the two are not told apart here: the page reads its list again.
    if (!task)
        co_return std::nullopt;
    // The tree state keeps the version read, as an action's answer does: a step shown again
    // after its task is folded and unfolded is drawn from it, not from the copy it was listed with.
    if (alive)
        _provider.cacheTask(*task);
    co_return QVariant(rowOf(std::make_shared<const Task>(std::move(*task)), placement, context));
}

TasksPageViewModel::Placement TasksPageViewModel::placementOf(const QString& key)
{
    Placement p;
    p.key = key;
    // The tree state keeps what is expanded and the steps fetched by task, not by row: a task
    // shown twice is expanded on both of its rows, as the rows of its steps under each say.
    const Task* shown = taskAt(key);
    const QString taskId = shown ? shown->id : key;
    p.expanded = _provider.isExpanded(taskId);
    if (const auto steps = _provider.getCachedChildren(taskId))
        p.childCount = steps->size();
    const int at = _records.indexOf(key);
    if (at < 0) {
        // A task the page did not have: it comes last among equals.
        p.order = _nextOrder++;
        return p;
    }
    const QVariantMap row = _records.rows().at(at).toMap();
    p.depth = pageInt(row, pageKDepth);
    p.order = pageInt(row, pageKOrder);
    if (const auto it = row.constFind(pageKRoot); it != row.cend()) {
        p.root = *static_cast<const TaskPtr*>(it->constData());
        p.rootOrder = pageInt(row, pageKRootOrder);
        p.path = row.value(pageKPath).toString();
        p.parentKey = row.value(pageKParentKey).toString();
    }
    return p;
}

QVariantMap TasksPageViewModel::cardOf(const TaskPtr& task, const CardContext& context)
{
    const Task& t = *task;
    const bool completed = t.status.isCompleted();
    QString shownName;
    bool assigned = false;
    if (t.assignedTo)
        for (const auto& m : context.members)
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
        timeText = QStringLiteral("Completed ") + pageCompletedText(t.updatedAt, context.now);
    } else if (t.dueDate) {
        timeKind = QStringLiteral("due");
        timeText = formatTaskDueDate(t.dueDate, context.now).value_or(QString());
    } else if (t.status.isCancelled()) {
        timeKind = QStringLiteral("none");
    } else {
        timeKind = QStringLiteral("noDeadline");
        timeText = QStringLiteral("No deadline");
    }
    return {{pageKKind, QStringLiteral("task")},
            {QStringLiteral("id"), t.id},
            {QStringLiteral("title"), t.title},
            {QStringLiteral("description"), t.description.value_or(QString())},
            {QStringLiteral("status"), t.status.text()},
            // The status's own of the five, and "" for a status outside them (which the list
            // shows with the ones not started but no menu marks as chosen).
            {QStringLiteral("statusKey"), t.status.key()},
            {QStringLiteral("statusChoice"), t.status.isKnown() ? t.status.key() : QString()},
            {QStringLiteral("statusLabel"), t.status.label()},
            {QStringLiteral("priority"), t.priority.toUpper()},
            {QStringLiteral("completed"), completed},
            {QStringLiteral("overdue"), isTaskOverdue(t, context.now)},
            {QStringLiteral("timeKind"), timeKind},
            {QStringLiteral("timeText"), timeText},
            // The board's card shows the due date whatever the status.
            {QStringLiteral("dueText"), formatTaskDueDate(t.dueDate, context.now).value_or(QString())},
            {QStringLiteral("assigneeName"), shownName.isEmpty() ? QStringLiteral("Unassigned") : shownName},
            {QStringLiteral("assigneeInitial"), shownName.isEmpty() ? QStringLiteral("U") : shownName.left(1).toUpper()},
            {QStringLiteral("assigned"), assigned},
            {QStringLiteral("note"), !completed && t.lastProgressNote ? t.lastProgressNote->comment : QString()},
            {QStringLiteral("tags"), pageTextList(t.effectiveTags)},
            {QStringLiteral("childCount"), t.childCount},
            {QStringLiteral("percent"), t.completionPercent},
            {pageKTask, QVariant::fromValue(task)}};
}

QVariantMap TasksPageViewModel::rowOf(const TaskPtr& task, const Placement& placement, const CardContext& context)
{
    // What the page itself reads of a row; the card's texts are made when a view hands the row out
    // (shownRow).
    QVariantMap row{{pageKKind, QStringLiteral("task")}, {pageKKey, placement.key},
                    {pageKDepth, placement.depth},       {QStringLiteral("expanded"), placement.expanded},
                    {pageKReadAt, context.now},          {pageKTask, QVariant::fromValue(task)}};
    // The steps fetched say how many there are, over the count the task came with.
    if (placement.childCount)
        row.insert(QStringLiteral("childCount"), *placement.childCount);
    if (placement.root) {
        row.insert(pageKRoot, QVariant::fromValue(placement.root));
        row.insert(pageKRootOrder, placement.rootOrder);
        row.insert(pageKPath, placement.path);
        row.insert(pageKParentKey, placement.parentKey);
    } else {
        row.insert(pageKOrder, placement.order);
    }
    return row;
}

QVariant TasksPageViewModel::shownRow(const QVariant& value) const
{
    if (value.typeId() != QMetaType::QVariantMap)
        return value;
    const QVariantMap& row = *static_cast<const QVariantMap*>(value.constData());
    const auto task = row.constFind(pageKTask);
    if (task == row.cend() || task->metaType() != QMetaType::fromType<TaskPtr>())
        return value;
    QVariantMap shown = cardOf(*static_cast<const TaskPtr*>(task->constData()), {row.value(pageKReadAt).toDateTime(), _members});
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key() != pageKReadAt)
            shown.insert(it.key(), it.value());
    // The box as last pressed while that press is out, so a second press reads as taking it back.
    shown.insert(QStringLiteral("boxDone"),
                 _completionAsks.shown(row.value(pageKKey).toString(), shown.value(QStringLiteral("completed")).toBool()));
    return shown;
}

// ----- the tree of steps ---------------------------------------------------------------------

void TasksPageViewModel::syncSteps()
{
    // Nothing expanded now or before: no step to show or to take away.
    if (_provider.expandedIds().isEmpty() && _treeRoots.isEmpty() && _stepKeys.isEmpty())
        return;
    ++_quiet;
    const CardContext context = cardContext();
    QList<std::pair<QString, QVariantMap>> wanted;
    QSet<QString> roots;
    // Every top task the tree state has something for: expanded now, or shown expanded before.
    QSet<QString> candidates = _provider.expandedIds();
    candidates.unite(_treeRoots);
    for (const QString& key : std::as_const(candidates)) {
        const int at = _records.indexOf(key);
        if (at < 0)
            continue;
        const QVariantMap row = _records.rows().at(at).toMap();
        if (!pageIsTopTask(row))
            continue;
        const TaskPtr root = *static_cast<const TaskPtr*>(row.value(pageKTask).constData());
        // The top task's own card: its chevron and its count of steps.
        _records.upsert(key, rowOf(root, placementOf(key), context));
        const qsizetype before = wanted.size();
        appendSteps(wanted, root, pageInt(row, pageKOrder), key, *root, QString(), 1);
        if (wanted.size() > before)
            roots.insert(key);
    }
    // Rows of steps no longer shown go; the others are placed (a step keeps the version its row
    // has, which its own changes keep up to date).
    QSet<QString> wantedKeys;
    for (const auto& w : std::as_const(wanted))
        wantedKeys.insert(w.first);
    for (const QString& key : std::as_const(_stepKeys))
        if (!wantedKeys.contains(key))
            _records.remove(key);
    for (const auto& w : std::as_const(wanted))
        _records.upsert(w.first, w.second);
    _stepKeys = wantedKeys;
    _treeRoots = roots;
    --_quiet;
    // Steps are not counted, and a top task's card changed only in its chevron and its count of
    // steps here: nothing the page counts.
    _pendingKeys.clear();
}

void TasksPageViewModel::appendSteps(QList<std::pair<QString, QVariantMap>>& out, const TaskPtr& root, int rootOrder,
                                     const QString& parentKey, const Task& parent, const QString& path, int depth) const
{
    if (depth > 33 || !_provider.isExpanded(parent.id))
        return;
    const auto steps = _provider.getCachedChildren(parent.id);
    if (!steps) {
        if (_provider.isLoadingChildren(parent.id))
            out.append({QStringLiteral("loading:") + parentKey,
                        QVariantMap{{pageKKey, QStringLiteral("loading:") + parentKey},
                                    {pageKKind, QStringLiteral("loading")},
                                    {pageKDepth, depth},
                                    {pageKRoot, QVariant::fromValue(root)},
                                    {pageKRootOrder, rootOrder},
                                    {pageKPath, path.isEmpty() ? QStringLiteral("0000") : path + QStringLiteral(".0000")},
                                    {pageKParentKey, parentKey}}});
        return;
    }
    const CardContext context = cardContext();
    for (int i = 0; i < steps->size(); ++i) {
        const Task step = _provider.getCachedTask(steps->at(i).id).value_or(steps->at(i));
        // A step is keyed by its id, unless that id already names another row.
        QString key = step.id;
        const int at = _records.indexOf(key);
        const bool ownRow = at >= 0 && _records.rows().at(at).toMap().value(pageKParentKey).toString() == parentKey;
        if ((at >= 0 && !ownRow) || std::any_of(out.cbegin(), out.cend(), [&](const auto& w) { return w.first == key; }))
            key = parentKey + QLatin1Char('/') + step.id;
        TaskPtr shown;
        if (const int mine = _records.indexOf(key); mine >= 0)
            if (const auto row = _records.rows().at(mine).toMap(); row.contains(pageKRoot))
                shown = *static_cast<const TaskPtr*>(row.value(pageKTask).constData());
        if (!shown)
            shown = std::make_shared<const Task>(step);
        Placement p;
        p.key = key;
        p.depth = depth;
        p.expanded = _provider.isExpanded(step.id);
        if (const auto below = _provider.getCachedChildren(step.id))
            p.childCount = below->size();
        p.root = root;
        p.rootOrder = rootOrder;
        p.path = (path.isEmpty() ? QString() : path + QLatin1Char('.')) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        p.parentKey = parentKey;
        out.append({key, rowOf(shown, p, context)});
        appendSteps(out, root, rootOrder, key, *shown, p.path, depth + 1);
    }
}

// ----- counts, headers and columns -----------------------------------------------------------

void TasksPageViewModel::count(const QString& key, int sign)
{
    if (sign < 0) {
        const auto it = _counted.constFind(key);
        if (it == _counted.cend())
            return;
        const Counted c = *it;
        _counted.erase(it);
        if (c.shown) {
            --_groupCounts[c.group];
            --_shownCount;
            for (const QString& k : c.columnKeys)
                if (--_columnCounts[k] <= 0)
                    _columnCounts.remove(k);
        }
        for (const QString& tag : c.tags)
            if (--_tagCounts[tag] <= 0)
                _tagCounts.remove(tag);
        return;
    }
    const int at = _records.indexOf(key);
    if (at < 0 || at >= _keys.size() || !_keys[at].isTop())
        return;
    const TaskRowKey& row = _keys[at];
    const Task& task = *row.task;
    Counted c;
    c.group = row.rank;
    c.shown = row.passes;
    c.tags = task.effectiveTags;
    c.tags.removeDuplicates();
    if (c.shown) {
        ++_groupCounts[c.group];
        ++_shownCount;
        if (_dimension != TaskBoardDimension::status) {
            c.columnKeys = TaskLists::columnKeysOf(task, _dimension);
            for (const QString& k : c.columnKeys)
                ++_columnCounts[k];
        }
    }
    for (const QString& tag : c.tags)
        ++_tagCounts[tag];
    _counted.insert(key, c);
}

void TasksPageViewModel::rowsChangedAt(const QStringList& keys)
{
    bool treeTouched = false;
    for (const QString& key : keys) {
        count(key, -1);
        count(key, +1);
        treeTouched = treeTouched || _treeRoots.contains(key);
    }
    // A top task whose steps show moved or changed: its steps follow it.
    if (treeTouched)
        syncSteps();
    afterCounts();
}

void TasksPageViewModel::recountAll()
{
    // The filter may be new: each row is read against it again.
    for (TaskRowKey& key : _keys)
        key.passes = key.root && _filter.accepts(*key.root);
    _counted.clear();
    _groupCounts = {};
    _shownCount = 0;
    _tagCounts.clear();
    _columnCounts.clear();
    for (int i = 0; i < _records.count(); ++i)
        count(_records.idAt(i), +1);
    afterCounts();
}

void TasksPageViewModel::afterCounts()
{
    ++_quiet;
    for (const TaskStatus::Kind kind : TaskLists::groupOrder()) {
        const QString key = pageHeaderKey(kind);
        const int at = _records.indexOf(key);
        if (at < 0)
            continue;
        QVariantMap header = _records.rows().at(at).toMap();
        const bool folded = kind == TaskStatus::completed || kind == TaskStatus::cancelled;
        header.insert(pageKKind, folded ? QStringLiteral("folded") : QStringLiteral("header"));
        header.insert(pageKCount, _groupCounts[TaskLists::groupRank(kind)]);
        header.insert(QStringLiteral("open"), groupOpen(TaskLists::groupRank(kind)));
        _records.upsert(key, header);
    }
    --_quiet;
    _pendingKeys.clear();

    // Every tag once, most used first, ties by text.
    QList<QPair<QString, int>> tags;
    for (auto it = _tagCounts.cbegin(); it != _tagCounts.cend(); ++it)
        tags.append({it.key(), it.value()});
    std::sort(tags.begin(), tags.end(),
              [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    QStringList names;
    for (const auto& t : tags)
        names << t.first;
    if (names != _tags) {
        _tags = names;
        emit tagsChanged();
    }
    if (_shownCount != _toldCount) {
        _toldCount = _shownCount;
        emit countsChanged();
        emit filtersChanged();  // the summary says the count
    }
    setEmpty(_shownCount == 0);
    if (_dimension != TaskBoardDimension::status)
        rebuildColumns();
}

void TasksPageViewModel::rebuildColumns()
{
    QStringList keys;
    QStringList labels;
    if (_dimension == TaskBoardDimension::status) {
        for (const TaskColumn& c : TaskLists::boardColumnHeads({}, _dimension)) {
            keys << c.key;
            labels << c.label;
        }
    } else {
        // Most tasks first, ties by key; then the tasks without a tag or an assignee.
        QList<QPair<QString, int>> counts;
        for (auto it = _columnCounts.cbegin(); it != _columnCounts.cend(); ++it)
            if (!it.key().isEmpty())
                counts.append({it.key(), it.value()});
        std::sort(counts.begin(), counts.end(),
                  [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
        for (const auto& c : counts) {
            keys << c.first;
            labels << c.first;
        }
        if (_columnCounts.value(QString()) > 0) {
            keys << QString();
            labels << (_dimension == TaskBoardDimension::tag ? QStringLiteral("Untagged") : QStringLiteral("Unassigned"));
        }
    }
    // The same columns in the same order: nothing changes, the board keeps its columns.
    const QString prefix = pageDimensionName(_dimension) + QLatin1Char(':');
    QStringList ids;
    for (const QString& key : std::as_const(keys))
        ids << prefix + key;
    if (_columnsBuilt && ids == _columnIds)
        return;
    _columnsBuilt = true;
    _columnIds = ids;
    QHash<QString, TaskRowsView*> kept;
    QVariantList columns;
    for (int i = 0; i < keys.size(); ++i) {
        TaskRowsView* view = columnView(keys[i]);
        kept.insert(prefix + keys[i], view);
        columns << QVariantMap{{QStringLiteral("key"), keys[i]},
                               {QStringLiteral("label"), labels[i]},
                               {QStringLiteral("status"), _dimension == TaskBoardDimension::status ? keys[i] : QString()},
                               {QStringLiteral("tasks"), QVariant::fromValue(view)}};
    }
    for (auto it = _columnViews.cbegin(); it != _columnViews.cend(); ++it)
        if (!kept.contains(it.key()))
            it.value()->deleteLater();
    _columnViews = kept;
    _columns = columns;
    emit columnsChanged();
}

TaskRowsView* TasksPageViewModel::columnView(const QString& key)
{
    const QString id = pageDimensionName(_dimension) + QLatin1Char(':') + key;
    if (TaskRowsView* view = _columnViews.value(id))
        return view;
    auto* view = new TaskRowsView(
        &_records, &_keys,
        [this, dimension = _dimension, key, status = TaskStatus(key).kind()](const TaskRowKey& row) {
            return columnAccepts(row, dimension, key, status);
        },
        [this](const TaskRowKey& a, const TaskRowKey& b) { return boardBefore(a, b); },
        [this](const QVariant& row) { return shownRow(row); }, this);
    _columnViews.insert(id, view);
    return view;
}

// ----- the views' rules ----------------------------------------------------------------------

bool TasksPageViewModel::groupOpen(int group) const
{
    const TaskStatus::Kind kind = TaskLists::groupOrder().at(group);
    if (kind == TaskStatus::completed)
        return _showCompleted;
    if (kind == TaskStatus::cancelled)
        return _showCancelled;
    return true;
}

TaskRowKey TasksPageViewModel::keyOf(const QVariant& value) const
{
    const QVariantMap& row = *static_cast<const QVariantMap*>(value.constData());
    TaskRowKey key;
    if (pageIsHeader(row)) {
        key.header = true;
        key.rank = pageInt(row, pageKRank);
        key.count = pageInt(row, pageKCount);
        return key;
    }
    key.leaving = row.contains(pageKLeaving);
    key.task = pageTaskOf(row);
    key.root = pageRootOf(row);
    if (key.root) {
        key.rank = TaskLists::groupRank(key.root->status.kind());
        key.passes = _filter.accepts(*key.root);
    }
    const bool step = row.contains(pageKRoot);
    key.order = pageInt(row, step ? pageKRootOrder : pageKOrder);
    if (step)
        key.path = row.value(pageKPath).toString();
    return key;
}

void TasksPageViewModel::keysChanged(int first, int last)
{
    for (int row = first; row <= last && row < _keys.size(); ++row)
        _keys[row] = keyOf(_records.rows().at(row));
}

bool TasksPageViewModel::listAccepts(const TaskRowKey& row) const
{
    if (row.header)
        return row.count > 0;
    return row.passes && !row.leaving && groupOpen(row.rank);
}

bool TasksPageViewModel::listBefore(const TaskRowKey& a, const TaskRowKey& b) const
{
    // By group; a group's header first; then its top tasks by due date, then in the board's
    // order, then as loaded; each step under its top task in the order of its path.
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.header || b.header)
        return a.header && !b.header;
    if (!a.root || !b.root)
        return a.root && !b.root;
    if (a.root != b.root) {
        if (const int due = TaskLists::compareDue(*a.root, *b.root); due != 0)
            return due < 0;
        if (const int c = TaskLists::compareTasks(*a.root, *b.root, _sort); c != 0)
            return _ascending ? c < 0 : c > 0;
    }
    if (a.order != b.order)
        return a.order < b.order;
    return a.path < b.path;
}

bool TasksPageViewModel::boardBefore(const TaskRowKey& a, const TaskRowKey& b) const
{
    if (!a.task || !b.task)
        return a.task && !b.task;
    if (const int c = TaskLists::compareTasks(*a.task, *b.task, _sort); c != 0)
        return _ascending ? c < 0 : c > 0;
    return a.order < b.order;
}

bool TasksPageViewModel::columnAccepts(const TaskRowKey& row, TaskBoardDimension dimension, const QString& key,
                                       TaskStatus::Kind status) const
{
    if (!row.isTop() || !row.passes || row.leaving)
        return false;
    const Task& task = *row.task;
    switch (dimension) {
    case TaskBoardDimension::status: return task.status.kind() == status;
    case TaskBoardDimension::tag: return key.isEmpty() ? task.effectiveTags.isEmpty() : task.effectiveTags.contains(key);
    case TaskBoardDimension::assignee: return TaskLists::columnKeysOf(task, dimension).value(0) == key;
    }
    return false;
}

QVariantList TasksPageViewModel::rows() const
{
    QVariantList out;
    out.reserve(_list->rowCount());
    for (int i = 0; i < _list->rowCount(); ++i)
        out << _list->get(i);
    return out;
}

ScreenSnapshot TasksPageViewModel::screenSnapshot() const
{
    // The tasks shown, in the board's order.
    QList<std::pair<const Task*, int>> shown;
    for (const QVariant& value : _records.rows()) {
        const QVariantMap& row = *static_cast<const QVariantMap*>(value.constData());
        if (pageIsTopTask(row) && _filter.accepts(*pageTaskOf(row)))
            shown.append({pageTaskOf(row), pageInt(row, pageKOrder)});
    }
    std::sort(shown.begin(), shown.end(), [this](const auto& a, const auto& b) {
        if (const int c = TaskLists::compareTasks(*a.first, *b.first, _sort); c != 0)
            return _ascending ? c < 0 : c > 0;
        return a.second < b.second;
    });
    ScreenSnapshot s;
    s.source = QStringLiteral("tasks.list");
    s.capturedAt = ScreenSnapshot::capturedNow();
    ScreenSnapshotModule m;
    m.title = QStringLiteral("Tasks");
    if (shown.isEmpty()) {
        m.moduleId = QStringLiteral("tasks.empty");
        m.itemCount = 0;
        m.summary = QStringLiteral("No tasks yet.");
    } else {
        m.moduleId = QStringLiteral("tasks.list");
        m.itemCount = shown.size();
        QStringList labels;
        QHash<QString, int> counts;
        ordered_json list = ordered_json::array();
        for (const auto& entry : shown) {
            const Task* t = entry.first;
            const QString label = t->status.label();
            if (!counts.contains(label))
                labels << label;
            ++counts[label];
            ordered_json item = {
                {"id", Json::sstr(t->id)}, {"title", Json::sstr(t->title)}, {"status", Json::sstr(t->status.text())}};
            if (t->assignedToName)
                item["assignedTo"] = Json::sstr(*t->assignedToName);
            if (t->dueDate)
                item["dueDate"] = Json::sstr(t->dueDate->toString(Qt::ISODateWithMs));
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
