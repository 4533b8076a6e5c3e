#pragma once
// "/tasks": the user's tasks with the team's members, narrowed and ordered by "Filter & Sort",
// shown as status groups with expandable steps (the list) or as columns (the board), and changed
// from their cards: completion, status, a missing due date, the assignee.
//
// Every task is one row of one RecordListModel (`records`), next to the list's five group headers
// and the steps of the tasks expanded there. The list and each board column are sorted, filtered
// views of it (RecordFilterModel, their rules in C++): a changed task is upserted into its row
// alone, and each view moves, adds or drops that row alone, so the other cards keep their
// delegates and the views their scroll positions. A task changed elsewhere (a task's own page,
// the chat) is read again into its row (EntityChanges).
// A row keeps its task and its place; a card's texts are made as a view hands the row out, for
// the cards a view makes, not for every task loaded.
#include "core/qml_properties.h"
#include "models/screen_snapshot.h"
#include "models/task/task.h"
#include "services/task_service.h"
#include "services/team_service.h"
#include "view_models/async_view_model.h"
#include "pages/tasks/completion_asks.h"
#include "pages/tasks/task_rows_view.h"
#include "view_models/record_filter_model.h"
#include "view_models/record_list_model.h"
#include "view_models/tasks/task_sort_options.h"
#include "view_models/tasks/task_state_provider.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QHash>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <memory>

class TasksPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The rows every view of the page reads: tasks, the list's group headers, shown steps.
    Q_PROPERTY(RecordListModel* records READ records CONSTANT)
    // The list: each status group's header, then its tasks, each with its steps when expanded.
    Q_PROPERTY(RecordFilterModel* list READ list CONSTANT)
    // The list's rows in order, each a map: {"kind": "header" | "folded" | "task" | "loading", ...}
    // (see shownRow). For reading them whole; the list view binds `list`.
    COMPUTED_PROPERTY(QVariantList, rows, rowsChanged)
    // The board's columns for the current dimension: {"key", "label", "status", "tasks"}, "tasks"
    // being the column's view of the rows (a RecordFilterModel). Changes only with the set of
    // columns, never with a task.
    READ_PROPERTY(QVariantList, columns, columnsChanged, _columns)
    READ_PROPERTY(int, taskCount, countsChanged, _shownCount)
    // "" (window decides), "grid" or "list".
    READ_PROPERTY(QString, viewModeChoice, viewModeChanged, _viewMode)
    Q_PROPERTY(QString boardDimension READ boardDimension WRITE setBoardDimension NOTIFY boardDimensionChanged)
    VALUE_PROPERTY(int, boardPage, setBoardPage, boardPageChanged, _boardPage)
    READ_PROPERTY(bool, showCompleted, sectionsChanged, _showCompleted)
    READ_PROPERTY(bool, showCancelled, sectionsChanged, _showCancelled)
    READ_PROPERTY(bool, hasActiveFilters, filtersChanged, _filter.filters().hasActiveFilters())
    // The filters as the sheet edits them: {"statuses", "priorities", "assigneeId", "dueDate",
    // "tags", "sort", "ascending"}.
    COMPUTED_PROPERTY(QVariantMap, filterState, filtersChanged)
    // The active-filters strip: "Status: 2 · Priority: 1 · Assignee: 1 · Overdue" (tags not told).
    COMPUTED_PROPERTY(QString, filterSummary, filtersChanged)
    // The dot on "Filter & Sort": filters are active or the order is not by due date.
    COMPUTED_PROPERTY(bool, showsFilterDot, filtersChanged)
    READ_PROPERTY(QStringList, availableTags, tagsChanged, _tags)
    // {"id", "name", "email", "initial"} of every member.
    COMPUTED_PROPERTY(QVariantList, members, membersChanged)
    COMPUTED_PROPERTY(bool, mayReassign, membersChanged)
public:
    explicit TasksPageViewModel(QObject* parent = nullptr);
    ~TasksPageViewModel() override;

    // What the page reads of the app; tests hand in their own.
    struct Dependencies {
        std::function<QDateTime()> clock;
        std::function<bool()> mayManageTasks;  // "task_management" (always outside a team)
        std::function<std::optional<QString>(const QString& key)> readPreference;
        std::function<void(const QString& key, const QString& value)> writePreference;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    RecordListModel* records() { return &_records; }
    RecordFilterModel* list() { return _list; }
    QString boardDimension() const;
    void setBoardDimension(const QString& d);
    static QString filterSummaryText(const TaskFilters& filters);
    TaskStateProvider& provider() { return _provider; }
    const TaskFilters& filters() const { return _filter.filters(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    // True when the board shows at this window width.
    Q_INVOKABLE bool effectiveIsGrid(qreal windowWidth) const;
    Q_INVOKABLE void toggleViewMode(qreal windowWidth);
    Q_INVOKABLE void toggleSection(const QString& status);
    // The task of the row `key` (a task's id, or the key of its row as a step) expands or folds,
    // on every row that shows it.
    Q_INVOKABLE void toggleExpanded(const QString& key);
    // The sheet's "Apply": the three values at once.
    Q_INVOKABLE void applyFilters(const QVariantMap& state);
    // The strip's close icon and the empty state's "Clear Filters": no filters; sort and direction
    // stay.
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void toggleCompletion(const QString& id);
    // A status picked from a card's menu; a refusal is told as the list card tells it, or, picked
    // on the board (`onBoard`), as the board's status picker does.
    Q_INVOKABLE void setStatus(const QString& id, const QString& status, bool onBoard = false);
    // A picked day saved as 12:00 UTC of it; an invalid date clears the due date.
    Q_INVOKABLE void setDueDate(const QString& id, const QDate& day);
    Q_INVOKABLE void clearDueDate(const QString& id);
    // "" unassigns.
    Q_INVOKABLE void assign(const QString& id, const QString& userId);
    Q_INVOKABLE QVariant buildScreenSnapshot() const;
    // Whether a change of that task is on its way.
    Q_INVOKABLE bool isUpdating(const QString& id) const { return _records.isBusy(id); }

    QCoro::Task<void> loadData();
    ScreenSnapshot screenSnapshot() const;

    // What a card shows of a task: the texts and flags its view draws, with the task itself under
    // "task" (the rules of the views read it there).
    struct CardContext {
        QDateTime now;
        QList<TeamMemberUser> members;
    };
    static QVariantMap cardOf(const std::shared_ptr<const Task>& task, const CardContext& context);

signals:
    void rowsChanged();
    void columnsChanged();
    void countsChanged();
    void viewModeChanged();
    void sectionsChanged();
    void filtersChanged();
    void tagsChanged();
    void membersChanged();
    void boardDimensionChanged();
    void boardPageChanged();

protected:
    QCoro::Task<void> reloadAfterAction() override;
    QCoro::Task<std::optional<QVariant>> fetchRow(RecordListModel* list, QString id) override;

private:
    using TaskPtr = std::shared_ptr<const Task>;
    // Where a row stands apart from its task: its key, depth, order and, for a step, the task it
    // is shown under.
    struct Placement {
        QString key;
        int depth = 0;
        int order = 0;  // a task's place in the list as loaded (ties of every sort keep it)
        bool expanded = false;
        std::optional<qint64> childCount;  // the steps fetched, when they were
        // Steps only: the top task and its order, the step's path under it ("0001.0000").
        TaskPtr root;
        int rootOrder = 0;
        QString path;
        QString parentKey;
    };
    // What each counted row added to the page's counts, to take away again when it changes.
    struct Counted {
        int group = -1;
        bool shown = false;
        QStringList tags;
        QStringList columnKeys;
    };

    // One row action each, in its turn behind the card's change on its way: the card is busy
    // meanwhile, the answer becomes its row.
    using TaskCall = std::function<QCoro::Task<std::optional<Task>>()>;
    void changeDueDate(const QString& key, std::optional<QDate> day);
    // A change through updateTask; an assignee the task already has by its turn is not sent.
    void changeTask(const QString& key, TaskChange change, Outcome outcome);

    CardContext cardContext() const { return {now(), _members}; }
    QDateTime now() const { return _deps.clock ? _deps.clock() : AppClock::now(); }
    // A task's row as stored: its task, where it stands, the clock of its card.
    static QVariantMap rowOf(const TaskPtr& task, const Placement& placement, const CardContext& context);
    // A stored row as the views hand it out: a task's with its card's texts (cardOf).
    QVariant shownRow(const QVariant& row) const;
    // The row `key` becomes with this version of its task (an action's answer), where it stands.
    QVariant rowFor(const QString& key, const Task& task);
    // Reads the task of the row `parentKey` again and shows it (after one of its steps changed).
    void refreshParent(const QString& parentKey);
    Placement placementOf(const QString& key);
    // The task of the row `key` (none for a header, a loading row or no row).
    const Task* taskAt(const QString& key) const;
    // The keys of every row showing the task `taskId`: its own row, and its rows as a step.
    QStringList rowsShowing(const QString& taskId) const;
    // What the card `key`'s box was pressed for changed: every view shows its row again.
    void boxAskChanged(const QString& key);

    void applyLoaded(QList<Task> tasks);
    // The steps shown under every expanded task, as the tree state has them now.
    void syncSteps();
    void appendSteps(QList<std::pair<QString, QVariantMap>>& out, const TaskPtr& root, int rootOrder, const QString& parentKey,
                     const Task& parent, const QString& path, int depth) const;
    // Counts, tags, group headers and the board's columns after rows changed.
    void rowsChangedAt(const QStringList& keys);
    void recountAll();
    void count(const QString& key, int sign);
    void afterCounts();
    // The board's columns for the dimension and the tasks shown, when they are other ones.
    void rebuildColumns();
    TaskRowsView* columnView(const QString& key);

    // Whether a row's new version stands elsewhere in a view's order than its old one.
    bool placedElsewhere(const TaskRowKey& before, const TaskRowKey& after) const;
    // What a row stands for in the views, read against the filter in use.
    TaskRowKey keyOf(const QVariant& row) const;
    void keysChanged(int first, int last);
    bool listAccepts(const TaskRowKey& row) const;
    bool listBefore(const TaskRowKey& a, const TaskRowKey& b) const;
    bool boardBefore(const TaskRowKey& a, const TaskRowKey& b) const;
    bool columnAccepts(const TaskRowKey& row, TaskBoardDimension dimension, const QString& key, TaskStatus::Kind status) const;
    bool groupOpen(int group) const;
    void refilterAll();

    Dependencies _deps;
    RecordListModel _records;
    QList<TaskRowKey> _keys;  // one per row of `_records`, in its order
    TaskRowsView* _list = nullptr;
    QHash<QString, TaskRowsView*> _columnViews;
    QVariantList _columns;
    QStringList _columnIds;  // the dimension's name and each column's key, in order
    bool _columnsBuilt = false;
    QList<TeamMemberUser> _members;
    TaskStateProvider _provider;
    TaskFilter _filter;
    TaskSortOption _sort = TaskSortOption::dueDate;
    bool _ascending = true;
    QString _viewMode;
    TaskBoardDimension _dimension = TaskBoardDimension::status;
    int _boardPage = 0;
    bool _showCompleted = false;
    bool _showCancelled = false;
    int _nextOrder = 0;
    QSet<QString> _treeRoots;  // top tasks whose steps have rows
    QSet<QString> _stepKeys;   // the rows of those steps (and of their loading rows)
    QHash<QString, Counted> _counted;
    std::array<int, 5> _groupCounts{};
    int _shownCount = 0;
    int _toldCount = -1;  // the count the page last said
    QHash<QString, int> _tagCounts;
    QHash<QString, int> _columnCounts;
    QStringList _tags;
    QStringList _pendingKeys;
    // What each card's box was last pressed for while a change of the card is out; the card shows
    // it meanwhile.
    CompletionAsks _completionAsks{[this](const QString& key) { boxAskChanged(key); }};
    int _quiet = 0;  // > 0 while the page changes many rows at once
};
