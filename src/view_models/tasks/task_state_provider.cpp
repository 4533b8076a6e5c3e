/*
 * Keeps tasks in an index by id and, apart from it, the fetched child list of each parent, and
 * emits `changed` after an update. Expanding a task leads from toggleExpanded to loadChildren,
 * which awaits TaskService and then fills both stores. The loading set lets one fetch run per
 * parent, and a failed fetch undoes the expansion.
 */
#include "view_models/tasks/task_state_provider.h"

#include "services/task_service.h"

#include <QPointer>

// nullopt means no list is stored for this parent, while an empty list means a fetch found no
// children.
std::optional<QList<Task>> TaskStateProvider::getCachedChildren(const QString& id) const
{
    const auto it = _childrenByParent.constFind(id);
    if (it == _childrenByParent.cend())
        return std::nullopt;
    return *it;
}

std::optional<Task> TaskStateProvider::getCachedTask(const QString& id) const
{
    const auto it = _tasksById.constFind(id);
    if (it == _tasksById.cend())
        return std::nullopt;
    return *it;
}

void TaskStateProvider::cacheTasks(const QList<Task>& tasks)
{
    for (const Task& t : tasks)
        _tasksById.insert(t.id, t);
    emit changed();
}

void TaskStateProvider::cacheTask(const Task& task)
{
    _tasksById.insert(task.id, task);
    for (const Task& c : task.childTasks)
        _tasksById.insert(c.id, c);
    emit changed();
}

void TaskStateProvider::reset()
{
    _tasksById.clear();
    _expandedIds.clear();
    _childrenByParent.clear();
    _loadingChildren.clear();
    emit changed();
}

QCoro::Task<void> TaskStateProvider::toggleExpanded(QString id)
{
    if (_expandedIds.contains(id)) {
        _expandedIds.remove(id);
        emit changed();
        co_return;
    }
    _expandedIds.insert(id);
    emit changed();
    if (!_childrenByParent.contains(id)) {
        try {
            co_await loadChildren(id);
        } catch (const std::exception&) {
            // Already told on the console; the row folded again.
        }
    }
}

QCoro::Task<QList<Task>> TaskStateProvider::loadChildren(QString id)
{
    // A second call does not wait for the running fetch: it gets the list stored so far, empty on
    // a first load.
    if (_loadingChildren.contains(id))
        co_return _childrenByParent.value(id);
    // The provider may be deleted while the fetch is suspended, so no member may be touched
    // afterwards before this is checked.
    const QPointer<TaskStateProvider> alive(this);
    _loadingChildren.insert(id);
    emit changed();
    QList<Task> children;
    try {
        children = co_await TaskService::fetchChildren(id);
    } catch (...) {
        if (alive) {
            _loadingChildren.remove(id);
            _expandedIds.remove(id);
            emit changed();
        }
        throw;
    }
    if (!alive)
        co_return children;
    _childrenByParent.insert(id, children);
    for (const Task& c : children)
        _tasksById.insert(c.id, c);
    // Looked up after the inserts above, since an insert can rehash and invalidate iterators. A
    // parent counting 3 whose fetch brought 2 is stored again with 2.
    const auto parent = _tasksById.constFind(id);
    if (parent != _tasksById.cend() && parent->childCount != children.size())
        _tasksById.insert(id, parent->copyWith(std::nullopt, children.size()));
    _loadingChildren.remove(id);
    emit changed();
    co_return children;
}
