#pragma once
// The latest social-media audit as the command center shows it.
#include "models/json_reader.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

struct AuditReport {
    QString id;
    QStringList platforms;
    QString startDate;
    QString endDate;
    QString dashboardTeaser;
    QString executiveBriefing;
    QString status;

    static std::optional<AuditReport> fromJson(const ordered_json& j);
    // The teaser, else the briefing, else none.
    std::optional<QString> displaySummary() const;
    // "12/1/2026 - 12/15/2026" (month/day/year, no leading zeros).
    QString dateRangeLabel() const;
};
