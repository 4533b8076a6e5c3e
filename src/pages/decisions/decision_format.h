#pragma once
// How the decision pages word and colour a decision: the status and priority chips, the trigger
// line, the dates (in local time, "Today"/"Yesterday" by local calendar day), the option rows,
// and the re-ranking of an option list (sort orders 0..n-1 in display order).
#include "models/decision.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace DecisionFormat {

// The list page's chips: "Active" in the success tone, the others in the warning tone.
QString statusTone(DecisionStatus s);
// The list page's priority chip: "Filter out", "Digest worthy", "High priority", "Urgent".
QString listPriorityLabel(DecisionPriority p);
QString listPriorityTone(DecisionPriority p);
// The detail page's colours.
QString statusColor(DecisionStatus s);
QString priorityColor(DecisionPriority p);
// "Triggered 2 times"; empty for 0.
QString triggerLine(qint64 count);
// "Today at 09:05", "Yesterday at 18:30", "3 days ago" or "12/11/2026", in local time.
QString dateTime(const QDateTime& when, const QDateTime& now);

QVariantList optionRows(const QList<DecisionAction>& options);
// Copies in the given order with sort orders 0, 1, 2...; id, prose and score kept.
QList<DecisionAction> resequence(QList<DecisionAction> options);
// One list-page row.
QVariantMap listRow(const Decision& d);
// The summary of the list's snapshot: "3 active", or "3 active, 1 paused" when others are loaded.
QString summary(const QList<Decision>& loaded);

}  // namespace DecisionFormat
