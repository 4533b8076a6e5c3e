#pragma once
// A document of the user's library.
#include "models/json_reader.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct Document {
    QString id;
    QString fileName;
    std::optional<QString> documentUrl;
    std::optional<QString> summary;
    std::optional<QString> mimeType;
    QDateTime createdAt;

    // "3d ago", "5h ago", "12m ago", "Just now", measured from `now`.
    QString formattedCreatedAt(const QDateTime& now = AppClock::now()) const;
    static Document fromJson(const ordered_json& j);
};
