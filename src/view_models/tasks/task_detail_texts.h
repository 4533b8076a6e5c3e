#pragma once
// The words of one task's page: a history entry as a sentence, who the task is assigned to, the
// tasks it may be made to wait on, and the record the page's screen context carries.
#include "models/task/task.h"

#include <QList>
#include <QString>

struct TaskMemberRef {
    QString id;
    QString name;
    QString email;
};

namespace TaskDetailTexts {
// "<actor> created this", "<actor> changed the status to 'Stuck'", "<actor> moved the deadline
// to 5 Mar", ... The actor is the trimmed user name, or "Someone".
QString historySentence(const TaskHistoryEntry& entry, const QDateTime& now);
// "Yourself" for none or the signed-in user, else the name the task carries, the member's name
// (or e-mail), else "Assigned". A member acting for a leader reads none as "Unassigned": a task
// without an assignee is not theirs.
QString assigneeLabel(const Task& task, const QString& selfId, const QList<TaskMemberRef>& members, bool actingForLeader = false);
// The tasks this one may wait on, in the list's order: not itself, not its direct steps, not the
// tasks it already waits on.
QList<Task> dependencyCandidates(const Task& task, const QList<Task>& all);
// {"id", "title", "status", "description" (when not blank), "dueDate" (when set)}.
ordered_json serialize(const Task& task);
}  // namespace TaskDetailTexts
