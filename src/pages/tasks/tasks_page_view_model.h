#pragma once
// "/tasks": the user's tasks with the team's members, narrowed and ordered by "Filter & Sort",
// shown as status groups with expandable steps (the list) or as columns (the board), and changed
// from their cards: completion, status, a missing due date, the assignee. A changed task replaces
// its old version everywhere it shows.
#include "models/screen_snapshot.h"
#include "models/task/task.h"
#include "services/team_service.h"
#include "view_models/async_view_model.h"
#include "view_models/tasks/task_sort_options.h"
#include "view_models/tasks/task_state_provider.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class TasksPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The list's rows: {"kind": "header" | "folded" | "task" | "loading", ...} (see rowsOf).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The board's columns for the current dimension: {"key", "label", "status", "tasks"}.
    Q_PROPERTY(QVariantList columns READ columns NOTIFY rowsChanged)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY rowsChanged)
    // "" (window decides), "grid" or "list".
    Q_PROPERTY(QString viewModeChoice READ viewModeChoice NOTIFY viewModeChanged)
    Q_PROPERTY(QString boardDimension READ boardDimension WRITE setBoardDimension NOTIFY boardDimensionChanged)
    Q_PROPERTY(int boardPage READ boardPage WRITE setBoardPage NOTIFY boardPageChanged)
    Q_PROPERTY(bool showCompleted READ showCompleted NOTIFY rowsChanged)
    Q_PROPERTY(bool showCancelled READ showCancelled NOTIFY rowsChanged)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY filtersChanged)
    // The filters as the sheet edits them: {"statuses", "priorities", "assigneeId", "dueDate",
    // "tags", "sort", "ascending"}.
    Q_PROPERTY(QVariantMap filterState READ filterState NOTIFY filtersChanged)
    Q_PROPERTY(QString filterSummary READ filterSummary NOTIFY filtersChanged)
    Q_PROPERTY(QStringList availableTags READ availableTags NOTIFY rowsChanged)
    // {"id", "name", "email", "initial"} of every member.
    Q_PROPERTY(QVariantList members READ members NOTIFY rowsChanged)
    Q_PROPERTY(bool mayReassign READ mayReassign NOTIFY rowsChanged)
public:
    explicit TasksPageViewModel(QObject* parent = nullptr);

    // What the page reads of the app; tests hand in their own.
    struct Dependencies {
        std::function<QDateTime()> clock;
        std::function<bool()> mayManageTasks;  // "task_management" (always outside a team)
        std::function<std::optional<QString>(const QString& key)> readPreference;
        std::function<void(const QString& key, const QString& value)> writePreference;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    QVariantList rows() const { return _rows; }
    QVariantList columns() const { return _columns; }
    int taskCount() const { return int(_processed.size()); }
    QString viewModeChoice() const { return _viewMode; }
    QString boardDimension() const;
    void setBoardDimension(const QString& d);
    int boardPage() const { return _boardPage; }
    void setBoardPage(int page);
    bool showCompleted() const { return _showCompleted; }
    bool showCancelled() const { return _showCancelled; }
    bool hasActiveFilters() const { return _filters.hasActiveFilters(); }
    QVariantMap filterState() const;
    QString filterSummary() const;
    QStringList availableTags() const { return _tags; }
    QVariantList members() const;
    bool mayReassign() const;

    const QList<Task>& tasks() const { return _tasks; }
    const QList<Task>& processedTasks() const { return _processed; }
    TaskStateProvider& provider() { return _provider; }
    const TaskFilters& filters() const { return _filters; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    // True when the board shows at this window width.
    Q_INVOKABLE bool effectiveIsGrid(qreal windowWidth) const;
    Q_INVOKABLE void toggleViewMode(qreal windowWidth);
    Q_INVOKABLE void toggleSection(const QString& status);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    // The sheet's "Apply": the three values at once.
    Q_INVOKABLE void applyFilters(const QVariantMap& state);
    Q_INVOKABLE void toggleCompletion(const QString& id);
    Q_INVOKABLE void setStatus(const QString& id, const QString& status);
    // A picked day saved as 12:00 UTC of it; an invalid date clears the due date.
    Q_INVOKABLE void setDueDate(const QString& id, const QDate& day);
    Q_INVOKABLE void clearDueDate(const QString& id);
    // "" unassigns.
    Q_INVOKABLE void assign(const QString& id, const QString& userId);
    // What the detail page handed back when it closed: a task map replaces, anything else reloads.
    Q_INVOKABLE void detailClosed(const QString& id, bool changed);
    Q_INVOKABLE QVariant buildScreenSnapshot() const;
    Q_INVOKABLE bool isUpdating(const QString& id) const { return _updating.contains(id); }
    // The card of one task as the views draw it.
    QVariantMap cardOf(const Task& task, int depth) const;

    QCoro::Task<void> loadData();
    QCoro::Task<void> changeStatus(QString id, QString status);
    QCoro::Task<void> changeDueDate(QString id, std::optional<QDate> day);
    QCoro::Task<void> changeAssignee(QString id, QString userId);
    QCoro::Task<void> expand(QString id);

    // A task changed anywhere (a card, a picker, the detail page): it replaces the old version.
    void handleTaskChanged(const Task& task);
    ScreenSnapshot screenSnapshot() const;

signals:
    void rowsChanged();
    void viewModeChanged();
    void filtersChanged();
    void boardDimensionChanged();
    void boardPageChanged();
    void updatingChanged();

private:
    void rebuild();
    QVariantList rowsOf(const QList<TaskGroup>& groups) const;
    void appendTaskRows(QVariantList& rows, const Task& task, int depth, int guard) const;
    QDateTime now() const { return _deps.clock ? _deps.clock() : AppClock::now(); }
    std::optional<Task> taskById(const QString& id) const;

    Dependencies _deps;
    QList<Task> _tasks;
    QList<Task> _processed;
    QList<TeamMemberUser> _members;
    TaskStateProvider _provider;
    TaskFilters _filters;
    TaskSortOption _sort = TaskSortOption::dueDate;
    bool _ascending = true;
    QString _viewMode;
    TaskBoardDimension _dimension = TaskBoardDimension::status;
    int _boardPage = 0;
    bool _showCompleted = false;
    bool _showCancelled = false;
    QSet<QString> _updating;
    QStringList _tags;
    QVariantList _rows;
    QVariantList _columns;
};
