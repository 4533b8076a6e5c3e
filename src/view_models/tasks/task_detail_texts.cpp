/*
 * Puts one task's data into words for its page and picks out the tasks it may depend on. History
 * values arrive as loose JSON, either an object with a named field or a bare string, so two local
 * helpers read both shapes and give nothing for the rest. historySentence() builds on them and
 * falls back to a vaguer sentence whenever a detail is absent. The functions keep no state; the
 * clock and the signed-in user's id are passed in.
 */
#include "view_models/tasks/task_detail_texts.h"

#include <QSet>

namespace {

// A value that is not an object, a missing field and a field that is not text all give nullopt, so
// callers need a single fallback for the three cases.
std::optional<QString> detailTextTextAt(const ordered_json& v, const char* key)
{
    if (v.is_object()) {
        const auto* f = Json::field(v, key);
        if (f && f->is_string())
            return Json::qstr(f->get_ref<const std::string&>());
        return std::nullopt;
    }
    return std::nullopt;
}

// A due date of a history value: an object's "dueDate", or the value itself when it is text. A
// bare calendar day ("2026-12-20") is a date like any other.
std::optional<QDateTime> detailTextDueOf(const ordered_json& v)
{
    std::optional<QString> text = detailTextTextAt(v, "dueDate");
    if (!text && v.is_string())
        text = Json::qstr(v.get_ref<const std::string&>());
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const QString t = text->trimmed();
    // The full date and time is tried first. A plain day that it refuses becomes the start of that
    // day in local time, and text that is neither gives nullopt.
    if (auto dt = Json::parseDateTime(t))
        return dt;
    const QDate day = QDate::fromString(t, Qt::ISODate);
    if (day.isValid())
        return day.startOfDay();
    return std::nullopt;
}

}  // namespace

QString TaskDetailTexts::historySentence(const TaskHistoryEntry& e, const QDateTime& now)
{
    // A missing name and one made only of blanks both end up as "Someone".
    const QString name = e.userName.value_or(QString()).trimmed();
    const QString actor = name.isEmpty() ? QStringLiteral("Someone") : name;
    // Lower-cased once, so "STATUS_CHANGED" and "status_changed" take the same branch; the
    // literals compared below must therefore stay in lower case.
    const QString type = e.changeType.toLower();
    if (type == QLatin1String("created") || type == QLatin1String("task_created"))
        return actor + QStringLiteral(" created this");
    if (type == QLatin1String("status_updated") || type == QLatin1String("status_changed")) {
        // Both {"status": "BLOCKED"} and the bare string "BLOCKED" name the new status. An empty
        // one falls through to the sentence without a status.
        std::optional<QString> status = detailTextTextAt(e.newValue, "status");
        if (!status && e.newValue.is_string() && !e.newValue.get_ref<const std::string&>().empty())
            status = Json::qstr(e.newValue.get_ref<const std::string&>());
        if (status && !status->isEmpty())
            return actor + QStringLiteral(" changed the status to '") + formatTaskStatus(*status) + QLatin1Char('\'');
        return actor + QStringLiteral(" changed the status");
    }
    if (type == QLatin1String("progress_note"))
        return actor + QStringLiteral(" added a note");
    if (type == QLatin1String("attachment_added"))
        return actor + QStringLiteral(" added a file");
    if (type == QLatin1String("attachment_removed"))
        return actor + QStringLiteral(" removed a file");
    if (type == QLatin1String("assignee_changed")) {
        // Two names give four sentences: both present is a reassignment, only the new one an
        // assignment, only the old one a removal that names who was removed, and neither a plain
        // "unassigned this".
        const QString oldName = detailTextTextAt(e.oldValue, "name").value_or(QString()).trimmed();
        const QString newName = detailTextTextAt(e.newValue, "name").value_or(QString()).trimmed();
        if (!oldName.isEmpty() && !newName.isEmpty())
            return actor + QStringLiteral(" reassigned this from ") + oldName + QStringLiteral(" to ") + newName;
        if (!newName.isEmpty())
            return actor + QStringLiteral(" assigned this to ") + newName;
        if (!oldName.isEmpty())
            return actor + QStringLiteral(" unassigned ") + oldName;
        return actor + QStringLiteral(" unassigned this");
    }
    if (type == QLatin1String("due_date_changed")) {
        const auto oldDue = detailTextDueOf(e.oldValue);
        const auto newDue = detailTextDueOf(e.newValue);
        // The new value is judged first: without a readable date there the deadline counts as
        // cleared, whatever the old value was. The old date only chooses between "set" and "moved"
        // and is never shown.
        if (!newDue)
            return actor + QStringLiteral(" cleared the deadline");
        const QString when = formatTaskDueDate(newDue, now).value_or(QString());
        if (!oldDue)
            return actor + QStringLiteral(" set the deadline to ") + when;
        return actor + QStringLiteral(" moved the deadline to ") + when;
    }
    // Any change type not handled above still gets a sentence.
    return actor + QStringLiteral(" updated this");
}

QString TaskDetailTexts::assigneeLabel(const Task& task, const QString& selfId, const QList<TaskMemberRef>& members,
                                       bool actingForLeader)
{
    const QString assigned = task.assignedTo.value_or(QString()).trimmed();
    if (assigned.isEmpty())
        return actingForLeader ? QStringLiteral("Unassigned") : QStringLiteral("Yourself");
    // Tested before the carried name, so the user's own task reads "Yourself" even when it carries
    // their name.
    if (assigned == selfId)
        return QStringLiteral("Yourself");
    const QString carried = task.assignedToName.value_or(QString()).trimmed();
    if (!carried.isEmpty())
        return carried;
    // Ids are matched exactly against the trimmed assignee id, and the first match decides.
    for (const auto& m : members)
        if (m.id == assigned)
            return m.name.isEmpty() ? m.email : m.name;
    // Somebody has the task, but neither the task nor the member list can name them.
    return QStringLiteral("Assigned");
}

QList<Task> TaskDetailTexts::dependencyCandidates(const Task& task, const QList<Task>& all)
{
    // With task A, its child B, a dependency on C and the list A, B, C, D, the set holds A, B and
    // C, and only D is returned.
    QSet<QString> excluded{task.id};
    for (const Task& c : task.childTasks)
        excluded.insert(c.id);
    for (const TaskRef& r : task.dependsOn)
        excluded.insert(r.id);
    QList<Task> out;
    for (const Task& t : all)
        if (!excluded.contains(t.id))
            out << t;
    return out;
}

ordered_json TaskDetailTexts::serialize(const Task& task)
{
    // ordered_json keeps the order of insertion, so id, title and status come first. Optional
    // fields are left out when unset rather than written as null.
    ordered_json j = {{"id", Json::sstr(task.id)}, {"title", Json::sstr(task.title)}, {"status", Json::sstr(task.status.text())}};
    // Trimming serves the blank test only; the description is written with its own spacing.
    if (task.description && !task.description->trimmed().isEmpty())
        j["description"] = Json::sstr(*task.description);
    if (task.dueDate)
        j["dueDate"] = Json::sstr(task.dueDate->toString(Qt::ISODateWithMs));
    return j;
}
