#pragma once
// A scheduled check-in: work the assistant runs on a cron expression or a fixed interval. The
// client only reads routines (they are created through a conversation) and changes their status.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class RoutineStatus { scheduled, paused, completed, cancelled, unknown };

namespace RoutineStatusX {
// Case-insensitive; anything else is `unknown`.
RoutineStatus fromWire(const QString& text);
// What the client sends; `unknown` goes out as "SCHEDULED".
QString toWire(RoutineStatus status);
}  // namespace RoutineStatusX

namespace RecordDates {
// A non-empty ISO-8601 text; anything else (a text that does not parse, a number, null) is absent.
std::optional<QDateTime> read(const ordered_json& j, std::string_view key);
// The wire id as text: a number becomes its decimal text; absent gives "".
QString id(const ordered_json& j);
}  // namespace RecordDates

struct Routine {
    QString id;
    QString name;
    RoutineStatus status = RoutineStatus::unknown;
    std::optional<QString> description;
    std::optional<QString> cronExpression;
    std::optional<qint64> intervalMinutes;
    std::optional<QDateTime> lastFiredAt;
    std::optional<QString> lastErrorMessage;

    // Lenient about missing keys, strict about types: a text field holding a non-text or a number
    // field holding a non-number throws Json::FormatError.
    static Routine fromJson(const ordered_json& j);
};
