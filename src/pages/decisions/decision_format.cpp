/*
 * Turns decision values into the words, tones, colours and row maps that the decision pages show.
 * The functions keep no state: each result depends on the arguments, and dateTime() takes the
 * current time as one of them, though local time follows the system's zone. listRow() builds on
 * the label, tone and option helpers.
 */
#include "pages/decisions/decision_format.h"

namespace DecisionFormat {

QString statusTone(DecisionStatus s)
{
    return s == DecisionStatus::ACTIVE ? QStringLiteral("success") : QStringLiteral("warning");
}

QString listPriorityLabel(DecisionPriority p)
{
    // A new priority needs a case here, in listPriorityTone() and in priorityColor(); without one
    // it falls through to an empty string.
    switch (p) {
    case DecisionPriority::LOW: return QStringLiteral("Filter out");
    case DecisionPriority::MEDIUM: return QStringLiteral("Digest worthy");
    case DecisionPriority::HIGH: return QStringLiteral("High priority");
    case DecisionPriority::CRITICAL: return QStringLiteral("Urgent");
    }
    return {};
}

QString listPriorityTone(DecisionPriority p)
{
    switch (p) {
    case DecisionPriority::LOW: return QStringLiteral("neutral");
    case DecisionPriority::MEDIUM: return QStringLiteral("info");
    case DecisionPriority::HIGH: return QStringLiteral("warning");
    case DecisionPriority::CRITICAL: return QStringLiteral("critical");
    }
    return {};
}

QString statusColor(DecisionStatus s)
{
    return s == DecisionStatus::ACTIVE ? QStringLiteral("#0F7B0F") : QStringLiteral("#CA5D00");
}

QString priorityColor(DecisionPriority p)
{
    switch (p) {
    case DecisionPriority::LOW: return {};  // the theme's secondary text colour
    case DecisionPriority::MEDIUM: return QStringLiteral("#0078D4");
    case DecisionPriority::HIGH: return QStringLiteral("#CA5D00");
    case DecisionPriority::CRITICAL: return QStringLiteral("#E53E3E");
    }
    return {};
}

QString triggerLine(qint64 count)
{
    // Zero and negative counts give no line at all; 1 gives "Triggered 1 time" and 2 gives
    // "Triggered 2 times".
    if (count <= 0)
        return {};
    return QStringLiteral("Triggered ") + QString::number(count) +
           (count >= 2 ? QStringLiteral(" times") : QStringLiteral(" time"));
}

QString dateTime(const QDateTime& when, const QDateTime& now)
{
    const QDateTime local = when.toLocalTime();
    // Counts calendar days, not spans of 24 hours: 23:50 seen at 00:10 the next morning is 1, so
    // "Yesterday". Both sides are converted to local time first, or the day boundary could fall
    // elsewhere.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    const QString time = local.toString(QStringLiteral("HH:mm"));
    // A moment later than `now`, even on a coming day, gives a negative count and also reads
    // "Today at".
    if (days <= 0)
        return QStringLiteral("Today at ") + time;
    if (days == 1)
        return QStringLiteral("Yesterday at ") + time;
    // Reached with 2 to 6 days. From 7 on the date is written day first without padding, so 5
    // March 2026 becomes "5/3/2026".
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    return QString::number(local.date().day()) + QLatin1Char('/') + QString::number(local.date().month()) + QLatin1Char('/') +
           QString::number(local.date().year());
}

QVariantList optionRows(const QList<DecisionAction>& options)
{
    QVariantList out;
    // `index` is the position in the list passed in, not the option's sortOrder. A single option
    // is both first and last.
    for (int i = 0; i < options.size(); ++i) {
        const auto& a = options[i];
        out << QVariantMap{{QStringLiteral("index"), i},
                           {QStringLiteral("prose"), a.prose},
                           {QStringLiteral("score"), a.relevanceScore},
                           {QStringLiteral("relevance"),
                            QStringLiteral("Relevance ") + QString::number(a.relevanceScore) + QStringLiteral("/10")},
                           {QStringLiteral("first"), i == 0},
                           {QStringLiteral("last"), i == options.size() - 1}};
    }
    return out;
}

// Works on its own copy, so the caller's list keeps its old orders. Removing the middle of 0, 1, 2
// leaves 0, 2, which becomes 0, 1.
QList<DecisionAction> resequence(QList<DecisionAction> options)
{
    for (int i = 0; i < options.size(); ++i)
        options[i].sortOrder = i;
    return options;
}

// `triggerCount` stays a number, while `fired` is ready text that is empty until the first
// trigger.
QVariantMap listRow(const Decision& d)
{
    return {
        {QStringLiteral("id"), d.id},
        {QStringLiteral("condition"), d.condition},
        {QStringLiteral("status"), DecisionEnums::statusName(d.status)},
        {QStringLiteral("statusLabel"), Decision::statusLabel(d.status)},
        {QStringLiteral("statusTone"), statusTone(d.status)},
        {QStringLiteral("priorityLabel"), listPriorityLabel(d.priority)},
        {QStringLiteral("priorityTone"), listPriorityTone(d.priority)},
        {QStringLiteral("triggerCount"), d.triggerCount},
        {QStringLiteral("fired"), d.triggerCount >= 1 ? QString::number(d.triggerCount) + QStringLiteral(" fired") : QString()},
        {QStringLiteral("options"), optionRows(d.actions)}};
}

QString summary(const QList<Decision>& loaded)
{
    if (loaded.isEmpty())
        return QStringLiteral("No decisions yet.");
    // Counts just the decisions passed in, so the figures cover what is loaded. Three active out
    // of four give "3 active, 1 paused"; when all are active the second part is dropped.
    const auto active = std::count_if(loaded.begin(), loaded.end(),
                                      [](const Decision& d) { return d.status == DecisionStatus::ACTIVE; });
    const QString text = QString::number(active) + QStringLiteral(" active");
    if (active == loaded.size())
        return text;
    return text + QStringLiteral(", ") + QString::number(loaded.size() - active) + QStringLiteral(" paused");
}

}  // namespace DecisionFormat
