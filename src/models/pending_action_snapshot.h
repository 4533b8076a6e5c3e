#pragma once
// A reply draft the service keeps for one messaging thread, waiting for the operator's word, and
// what its payload says about where the reply goes. Read leniently: a record missing its status
// is pending, one whose creation time cannot be read is dated now.
#include "models/json_reader.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct PendingActionSnapshot {
    QString id;
    QString status = QStringLiteral("PENDING");  // "PENDING", "APPROVED", "REJECTED", "EXPIRED", "SUPERSEDED" or any other text
    QDateTime createdAt = AppClock::now();       // local time
    std::optional<QString> rejectionReason;
    ordered_json payload = ordered_json::object();
    // A local change of status the service has not confirmed yet; never set on a record read from the wire.
    bool isOptimistic = false;

    static PendingActionSnapshot fromJson(const ordered_json& j);
    // The same draft with another status, marked as not yet confirmed.
    PendingActionSnapshot copyWith(const QString& newStatus) const;

    std::optional<QString> draftText() const;
    std::optional<QString> contactDisplay() const;
    std::optional<QString> contactPhone() const;
    // The contact's name, else the phone number (each only when not blank), else "this contact".
    QString recipientDisplay() const;
    // payload "channel" as sent, else payload "platform" lower-cased; none when neither is a non-empty text.
    std::optional<QString> channel() const;
    // "WhatsApp", "Instagram DM", "Messenger", else "this channel".
    QString channelDisplay() const;
};
