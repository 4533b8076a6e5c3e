#pragma once
// The tree state of the tasks page: the latest known version of every task, which tasks are
// expanded, the steps fetched for each parent and the parents whose steps are being fetched.
// The page owns one; its list reads it and redraws on `changed`.
#include "models/task/task.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class TaskStateProvider : public QObject {
    Q_OBJECT
public:
    explicit TaskStateProvider(QObject* parent = nullptr) : QObject(parent) {}

    bool isExpanded(const QString& id) const { return _expandedIds.contains(id); }
    const QSet<QString>& expandedIds() const { return _expandedIds; }
    bool isLoadingChildren(const QString& id) const { return _loadingChildren.contains(id); }
    std::optional<QList<Task>> getCachedChildren(const QString& id) const;
    std::optional<Task> getCachedTask(const QString& id) const;

    void cacheTasks(const QList<Task>& tasks);
    // The task and its embedded steps.
    void cacheTask(const Task& task);
    void reset();

    // Folds an expanded task; expands a folded one and fetches its steps when none are stored.
    QCoro::Task<void> toggleExpanded(QString id);
    // Fetches the steps once at a time per parent. A failed fetch stores nothing and folds the
    // parent again, keeping its count, so the next expand fetches again; an empty answer is
    // stored and sets the parent's count to 0.
    QCoro::Task<QList<Task>> loadChildren(QString id);

signals:
    void changed();

private:
    QHash<QString, Task> _tasksById;
    QSet<QString> _expandedIds;
    QHash<QString, QList<Task>> _childrenByParent;
    QSet<QString> _loadingChildren;
};
