/*
 * Holds a draft of task filters and sort order that travels in and out as a plain map: reset()
 * loads one, the choose and toggle methods edit it, and state() gives it back under the same keys.
 * Edits end in changed(), with no finer signal for what moved. The member list is separate from
 * the draft: setMembers() supplies it, and matching() narrows it by the query for the rows, the
 * overflow text and the first-match choice alike, so these three agree.
 */
#include "pages/tasks/task_filter_sheet_model.h"

namespace {
// A QSet iterates in no defined order, so sorting makes equal sets give equal lists.
QVariantList sheetSortedList(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    QVariantList out;
    for (const auto& x : l)
        out << x;
    return out;
}
void sheetToggle(QSet<QString>& set, const QString& value)
{
    if (set.contains(value))
        set.remove(value);
    else
        set.insert(value);
}
QSet<QString> sheetSetOf(const QVariant& v)
{
    QSet<QString> out;
    for (const auto& s : v.toStringList())
        out.insert(s);
    return out;
}
}  // namespace

QVariantMap TaskFilterSheetModel::state() const
{
    // No assignee is written as an empty string, which reset() reads back as no filter.
    return {{QStringLiteral("statuses"), sheetSortedList(_filters.statuses)},
            {QStringLiteral("priorities"), sheetSortedList(_filters.priorities)},
            {QStringLiteral("assigneeId"), _filters.assigneeId.value_or(QString())},
            {QStringLiteral("dueDate"), TaskSortOptions::dueFilterName(_filters.dueDateFilter)},
            {QStringLiteral("tags"), sheetSortedList(_filters.tags)},
            {QStringLiteral("sort"), TaskSortOptions::sortName(_sort)},
            {QStringLiteral("ascending"), _ascending}};
}

void TaskFilterSheetModel::reset(const QVariantMap& state)
{
    // Start from empty filters, since the assignee is set below only when the map names one;
    // otherwise the previous one would survive.
    _filters = {};
    _filters.statuses = sheetSetOf(state.value(QStringLiteral("statuses")));
    _filters.priorities = sheetSetOf(state.value(QStringLiteral("priorities")));
    const QString assignee = state.value(QStringLiteral("assigneeId")).toString();
    if (!assignee.isEmpty())
        _filters.assigneeId = assignee;
    _filters.dueDateFilter = TaskSortOptions::dueFilterFromName(state.value(QStringLiteral("dueDate")).toString());
    _filters.tags = sheetSetOf(state.value(QStringLiteral("tags")));
    _sort = TaskSortOptions::sortFromName(state.value(QStringLiteral("sort")).toString());
    // A map without this key means ascending; a plain toBool() on the missing value would give
    // false.
    _ascending = state.value(QStringLiteral("ascending"), true).toBool();
    _query.clear();
    emit changed();
}

void TaskFilterSheetModel::setMembers(const QVariantList& m)
{
    _members = m;
    emit changed();
}

QList<QVariantMap> TaskFilterSheetModel::matching() const
{
    QList<QVariantMap> out;
    const QString q = _query.toLower();
    for (const auto& v : _members) {
        const QVariantMap m = v.toMap();
        const QString name = m.value(QStringLiteral("name")).toString();
        // A member without a name is listed only while the query is empty; the email is not
        // searched.
        if (q.isEmpty() || (!name.isEmpty() && name.toLower().contains(q)))
            out << m;
    }
    return out;
}

QVariantList TaskFilterSheetModel::memberRows() const
{
    QVariantList out;
    const auto all = matching();
    for (int i = 0; i < all.size() && i < kMemberRows; ++i) {
        QVariantMap m = all[i];
        const QString name = m.value(QStringLiteral("name")).toString();
        // Rows fall back to the email as label, but the initial is then "?" and not the email's
        // first letter.
        m.insert(QStringLiteral("label"), name.isEmpty() ? m.value(QStringLiteral("email")).toString() : name);
        m.insert(QStringLiteral("initial"), name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
        m.insert(QStringLiteral("selected"),
                 _filters.assigneeId && *_filters.assigneeId == m.value(QStringLiteral("id")).toString());
        out << m;
    }
    return out;
}

QString TaskFilterSheetModel::moreMembersText() const
{
    const auto n = matching().size();
    // Counts what memberRows() cut off: with kMemberRows + 3 matches the text is "3 more
    // members...", and with kMemberRows or fewer it is empty.
    return n > kMemberRows ? QString::number(n - kMemberRows) + QStringLiteral(" more members...") : QString();
}

void TaskFilterSheetModel::chooseSort(const QString& option)
{
    const TaskSortOption o = TaskSortOptions::sortFromName(option);
    // Choosing the current option again flips the direction; a different one starts ascending,
    // whatever the direction was before.
    if (o == _sort) {
        _ascending = !_ascending;
    } else {
        _sort = o;
        _ascending = true;
    }
    emit changed();
}

void TaskFilterSheetModel::toggleStatus(const QString& status)
{
    sheetToggle(_filters.statuses, status);
    emit changed();
}

void TaskFilterSheetModel::togglePriority(const QString& priority)
{
    sheetToggle(_filters.priorities, priority);
    emit changed();
}

void TaskFilterSheetModel::toggleTag(const QString& tag)
{
    sheetToggle(_filters.tags, tag);
    emit changed();
}

void TaskFilterSheetModel::chooseDueDate(const QString& filter)
{
    _filters.dueDateFilter = TaskSortOptions::dueFilterFromName(filter);
    emit changed();
}

void TaskFilterSheetModel::chooseAssignee(const QString& userId)
{
    if (userId.isEmpty())
        _filters.assigneeId.reset();
    else
        _filters.assigneeId = userId;
    emit changed();
}

void TaskFilterSheetModel::chooseFirstMatch()
{
    // A blank query must stop here: an empty one matches all members, so the first in the list
    // would be chosen unasked.
    if (_query.trimmed().isEmpty())
        return;
    const auto found = matching();
    if (!found.isEmpty())
        chooseAssignee(found.first().value(QStringLiteral("id")).toString());
}

void TaskFilterSheetModel::clearAll()
{
    // The query and the members stay as they are; only filters and sorting go back to their
    // defaults.
    _filters = {};
    _sort = TaskSortOption::dueDate;
    _ascending = true;
    emit changed();
}
