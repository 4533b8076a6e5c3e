#pragma once
// One input stream as the streams list answers it (a source the assistant watches: a social
// account, a news topic, a camera, a mailbox...), one page of them, and the row status.
#include "models/approvals/proposal_specs.h"
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Archiving is how a stream is stopped.
enum class InputStreamRowStatus { active, paused, failed, archived };

namespace InputStreamEnums {
// Upper-cased: "PAUSED", "FAILED", "ARCHIVED"; anything else (null included) is active.
InputStreamRowStatus statusFromWire(const std::optional<QString>& text);
QString wire(InputStreamRowStatus v);  // "ACTIVE", ...
QString name(InputStreamRowStatus v);  // "active", ...
QString name(InputStreamKind v);       // "webhook", "poll", ...
}  // namespace InputStreamEnums

struct InputStreamRow {
    QString id;
    QString name;
    std::optional<QString> displayName;
    std::optional<QString> description;
    InputStreamProvider provider = InputStreamProvider::webhookGeneric;
    QString source;
    InputStreamKind kind = InputStreamKind::POLL;
    InputStreamRowStatus status = InputStreamRowStatus::active;
    std::optional<qint64> cadenceMinutes;
    std::optional<InputStreamWebhookMode> webhookMode;
    std::optional<qint64> aggregationWindowMinutes;
    std::optional<QString> subjectId;
    std::optional<QString> subjectName;
    QStringList tags;
    std::optional<QString> schemaTag;
    std::optional<qint64> failureCount;
    std::optional<QString> lastError;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // Throws Json::FormatError when an entry that must be of one kind holds another (a number as
    // "displayName", a text as "cadenceMinutes"): such a row fails the list it came in.
    static InputStreamRow fromJson(const ordered_json& j);
};

struct InputStreamListResult {
    QList<InputStreamRow> items;
    int total = 0;
};
