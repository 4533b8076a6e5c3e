#pragma once
// The live title and one-line status of an app record that an answer links to (a task, goal,
// decision, note, strategy, report, contact or team member), read from the body of the record's
// single-record request. Pure; a body that does not describe a record gives none.
#include "models/json_reader.h"
#include "utils/link_classifier.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct EntityDisplay {
    QString title;  // empty: the card shows the link's own text
    QString subtitle;
    bool operator==(const EntityDisplay&) const = default;
};

namespace EntityPreview {
// Whether the kind has a single-record request at all.
bool hasFetch(LinkKind kind);
// "5 Mar", with " 2027" when the year is not `currentYear`; the date as stored, not converted.
QString shortDate(const QDateTime& date, int currentYear);
QString prettyTaskStatus(const QString& status);
// The record of `kind` in a response body (each kind has its own envelope).
std::optional<EntityDisplay> describe(LinkKind kind, const ordered_json& body, int currentYear);
}  // namespace EntityPreview
