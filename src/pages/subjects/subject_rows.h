#pragma once
// What the watched subjects page shows of a subject: its row (name or "(Untitled)", the
// category's label and tone, the aliases cut to one line, the matched id and metadata lines a
// row opens to), the order of the rows, and what the assistant is told of the list.
#include "models/subject.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace SubjectRows {

// By name, compared lower-cased (code-unit order), ties in the service's order.
QList<Subject> sortedByName(QList<Subject> subjects);
// The aliases joined with ", "; longer than 80 characters: its first 77 and "…".
QString aliasesPreview(const QStringList& aliases);
// "success" for SELF, "info" for PHENOMENON and EVENT, else "neutral".
QString tone(const QString& category);
// {label, value} per metadata entry in the map's order, leaving out nulls and blank texts.
QVariantList metadataLines(const Subject& subject);
// The row a card binds to (the id under "id").
QVariantMap row(const Subject& subject);
// The assistant's view of one subject: id, name, category label, aliases when any.
ordered_json snapshotItem(const Subject& subject);
// "1 subject", "<n> subjects"; the list's empty text is "Not watching anything yet.".
QString summary(int count);

}  // namespace SubjectRows
