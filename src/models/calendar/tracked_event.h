#pragma once
// A calendar event the service tracks for the user. Read strictly: a missing required key, a
// non-text where text is required or an unparsable date throws Json::FormatError.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

enum class EventType {
    event,
    deadline,
    milestone,
    reminder,
    contentPost,
    meeting,
    taskDue,
    automation,
    political,
    social,
    content,
    special,
    religious,
    patriotic
};

struct EventTypeExtension {
    static QString toApiString(EventType type);
    // Upper-cased, then matched against the wire texts; anything else is `special`.
    static EventType fromString(const QString& text);
};

struct TrackedEvent {
    QString id;
    QString userId;
    QString title;
    std::optional<QString> description;
    QDateTime date;
    // `date` as written, in the zone it was written in (local when it named none): whether the
    // event is an all-day one, and on which date, is read from this.
    QDateTime writtenDate;
    EventType type = EventType::special;
    QString source = QStringLiteral("MANUAL");
    std::optional<QString> notes;
    QStringList assets;
    std::optional<QString> addedBy;
    QString status = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;

    static TrackedEvent fromJson(const ordered_json& json);
    ordered_json toJson() const;
};
