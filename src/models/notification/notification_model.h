#pragma once
// One entry of the notifications inbox, read strictly where a wrong kind of value means the
// service sent something else (the whole inbox then fails to load, never shows half a list):
// the read flag comes from "read", else "isRead", else whether "readAt" is set; the time from
// "timestamp", else "createdAt", else the moment the entry was read.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct NotificationModel {
    QString id;
    QString title;
    QString body;
    QDateTime timestamp;
    bool read = false;
    std::optional<ordered_json> data;  // the routing payload, an object when present

    // Throws Json::FormatError for a value of the wrong kind or a missing id.
    static NotificationModel fromJson(const ordered_json& j);
    // "id", "title", "body", "timestamp" (ISO-8601), "read"; the payload is not written.
    ordered_json toJson() const;
    // A copy that differs only in the read flag.
    NotificationModel withRead(bool value) const;
    // The payload's "notificationType", else its "type"; empty without either.
    QString notificationType() const;
    // Whether tapping the entry has somewhere to go: a payload that is not empty.
    bool hasRoute() const { return data && !data->empty(); }

    // The inbox as the service answers it, a bare array; throws when the body is no array or
    // an element cannot be read.
    static QList<NotificationModel> listFromJson(const ordered_json& body);
};
