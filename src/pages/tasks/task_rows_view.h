#pragma once
// One view of the tasks page's rows (the list, or a board column): a RecordFilterModel whose
// filter and order read what each row stands for from a table kept beside the rows, one entry
// per row, instead of reading the rows' maps on every comparison. The page keeps the table in
// step with its rows before any view hears of a change. A row is kept lean (its task and where it
// stands); what a card shows is made from it when a delegate or a reader asks for that row, so a
// load of thousands of tasks makes the texts of the few cards in sight only.
#include "models/task/task.h"
#include "view_models/record_filter_model.h"

#include <QList>
#include <QString>
#include <functional>

// What a row of the tasks page stands for, as its views sort and filter it.
struct TaskRowKey {
    const Task* task = nullptr;  // the row's task (none for a group header or a loading row)
    const Task* root = nullptr;  // the top task it shows under (its own for a top task)
    bool header = false;
    int rank = 0;          // a header's group; else the group of its top task
    int count = 0;         // a header's count of tasks shown
    int order = 0;         // its top task's place as loaded
    QString path;          // a step's place under its top task ("0001.0000"); "" for a top task
    bool passes = false;   // its top task passes "Filter & Sort"
    bool leaving = false;  // about to stand elsewhere: no view shows it until it does
    bool isTop() const { return task && task == root; }
};

class TaskRowsView : public RecordFilterModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using Accepts = std::function<bool(const TaskRowKey& row)>;
    using Before = std::function<bool(const TaskRowKey& a, const TaskRowKey& b)>;
    // The row as its card reads it, made from the stored row.
    using Shown = std::function<QVariant(const QVariant& row)>;

    TaskRowsView(RecordListModel* rows, const QList<TaskRowKey>* keys, Accepts accepts, Before before, Shown shown,
                 QObject* parent);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The filter's inputs changed for a few rows: those join or leave alone, the others stay.
    void refilterRows() { invalidateRowsFilter(); }
    // What the row `sourceRow` shows changed with state kept beside it, the row itself unchanged:
    // its card reads it again (nothing when this view does not show it).
    void shownChanged(int sourceRow);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const QList<TaskRowKey>* _keys;
    Accepts _accepts;
    Before _before;
    Shown _shown;
};
