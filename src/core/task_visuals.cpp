/*
 * Turns a task's raw status, due value or tag into the text and colour to show, leaving status
 * parsing to TaskStatus and date wording to formatTaskDueDate, and holding no state beyond the
 * constant palette.
 */
#include "core/task_visuals.h"

#include "models/json_reader.h"
#include "models/task/task.h"

const QList<QRgb>& TaskVisualRules::tagPalette()
{
    static const QList<QRgb> palette{0xFFD97548, 0xFF0F7B0F, 0xFF0078D4, 0xFFCA5D00, 0xFFE53E3E, 0xFF8B5CF6,
                                     0xFF14B8A6, 0xFF64748B, 0xFFEC4899, 0xFF6366F1, 0xFF10B981, 0xFFF59E0B};
    return palette;
}

QColor TaskVisualRules::tagColor(const QString& tag)
{
    // Without this return an empty tag would keep the starting hash, and 2166136261 % 12 is 1, the
    // second colour.
    if (tag.isEmpty())
        return QColor::fromRgba(tagPalette().first());
    quint32 hash = 2166136261u;
    for (const QChar unit : tag) {
        hash ^= quint32(unit.unicode());
        hash *= 16777619u;
    }
    // "a" hashes to 3826002220, and % 12 gives 4, so 0xFFE53E3E. The divisor must equal the
    // palette's length, and reordering the palette recolours existing tags.
    return QColor::fromRgba(tagPalette().at(int(hash % 12u)));
}

QString TaskVisuals::statusLabel(const QString& status) { return TaskStatus(status).label(); }

QColor TaskVisuals::statusColor(const QString& status, const QColor& secondary, const QColor& tertiary, const QColor& stuck)
{
    switch (TaskStatus(status).tone()) {
    case TaskStatusTone::green: return QColor::fromRgba(0xFF0F7B0F);
    case TaskStatusTone::blue: return QColor::fromRgba(0xFF0078D4);
    case TaskStatusTone::red: return stuck;
    case TaskStatusTone::tertiary: return tertiary;
    // Leaves the switch for the shared return below.
    case TaskStatusTone::secondary: break;
    }
    return secondary;
}

QString TaskVisuals::dueText(const QVariant& due)
{
    // Stays empty for an invalid or null value, which ends as "".
    std::optional<QDateTime> when;
    if (due.metaType().id() == QMetaType::QDateTime)
        when = due.toDateTime();
    else if (due.metaType().id() == QMetaType::QDate)
        when = due.toDate().startOfDay();
    else if (due.isValid() && !due.isNull())
        when = Json::parseDateTime(due.toString());
    return formatTaskDueDate(when).value_or(QString());
}

bool TaskVisuals::isCompleted(const QString& status) { return TaskStatus(status).isCompleted(); }

QColor TaskVisuals::tagColor(const QString& tag) { return TaskVisualRules::tagColor(tag); }
