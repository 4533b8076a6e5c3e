#pragma once
// The working copy of "Filter & Sort": the sheet edits it, "Apply" hands it to the page, closing
// the sheet any other way drops it. Also the member search of the sheet: at most 10 rows, then
// "N more members...".
#include "core/qml_properties.h"
#include "view_models/tasks/task_sort_options.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TaskFilterSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QVariantMap, state, changed)
    READ_PROPERTY(bool, showClearAll, changed, _filters.hasActiveFilters() || _sort != TaskSortOption::dueDate)
    VALUE_PROPERTY(QString, assigneeQuery, setAssigneeQuery, changed, _query)
    WRITE_PROPERTY(QVariantList, members, setMembers, changed, _members)
    COMPUTED_PROPERTY(QVariantList, memberRows, changed)
    COMPUTED_PROPERTY(QString, moreMembersText, changed)
public:
    static constexpr int kMemberRows = 10;
    explicit TaskFilterSheetModel(QObject* parent = nullptr) : QObject(parent) {}

    void setMembers(const QVariantList& m);

    // Takes the page's values when the sheet opens (the member search starts empty).
    Q_INVOKABLE void reset(const QVariantMap& state);
    // The selected sort chip flips the direction; another one is chosen ascending.
    Q_INVOKABLE void chooseSort(const QString& option);
    Q_INVOKABLE void toggleStatus(const QString& status);
    Q_INVOKABLE void togglePriority(const QString& priority);
    Q_INVOKABLE void toggleTag(const QString& tag);
    Q_INVOKABLE void chooseDueDate(const QString& filter);
    // "" chooses "All Team Members".
    Q_INVOKABLE void chooseAssignee(const QString& userId);
    // Enter in the member search: the first member it matches, none while it is empty.
    Q_INVOKABLE void chooseFirstMatch();
    Q_INVOKABLE void clearAll();

signals:
    void changed();

private:
    QList<QVariantMap> matching() const;
    TaskFilters _filters;
    TaskSortOption _sort = TaskSortOption::dueDate;
    bool _ascending = true;
    QString _query;
    QVariantList _members;
};
