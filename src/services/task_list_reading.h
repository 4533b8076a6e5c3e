#pragma once
// How the task list's answer becomes tasks: its rows as they came (kept for the data cache) and
// the tasks made of them. A long list is read in runs of rows on several threads at once, its text
// split between the rows; the result, and the error of an answer that cannot be read, are those
// of reading it whole, one row after another (`readBodyInOrder`).
#include "models/task/task.h"

#include <QByteArray>
#include <QList>

namespace TaskListReading {

struct Read {
    ordered_json rows = ordered_json::array();
    QList<Task> tasks;
};

// The list's "data" read; an answer that is no JSON, or has no "data" (or a null one), is an
// empty list. Throws ModelParseError when its "data" is no list or one of its rows cannot be
// shown (the first such row).
Read readBody(const QByteArray& body);
// The same, the text parsed whole and its rows read one after another.
Read readBodyInOrder(const QByteArray& body);
// Tasks made of rows already parsed (a cached copy); the same errors.
Read readRows(ordered_json rows);

}  // namespace TaskListReading
