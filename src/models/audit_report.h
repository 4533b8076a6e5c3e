#pragma once
// One social-media audit: its status (with the rules and tones both audit pages use), the audited
// range and users, and the analysis content the detail page renders. Parsing is strict about types
// and lenient about absence: a missing or null key takes its default, a key of another type (a
// number as a text, a date that is not ISO-8601, a list holding a non-text) fails the whole parse.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct AuditReport {
    QString id;
    QString status = QStringLiteral("PENDING");  // any other value is kept as sent
    QDateTime startDate;                         // the current local time when absent
    QDateTime endDate;
    QStringList platforms;
    bool includeCompetitors = false;
    QStringList auditedUserIds;  // the first is the operator, the others competitors
    qint64 userCount = 1;
    std::optional<QString> dashboardTeaser;
    std::optional<QString> executiveBriefing;
    std::optional<ordered_json> aiAnalysis;  // an object
    std::optional<QString> errorMessage;
    QDateTime createdAt;
    // Audited user id -> display name, in the order received; each value in its text form.
    QList<QPair<QString, QString>> auditedUsers;
    std::optional<QString> pdfFileName;
    QStringList warnings;
    std::optional<QDateTime> completedAt;

    // None when a key holds a value of another type than its own (the record is unreadable).
    static std::optional<AuditReport> fromJson(const ordered_json& j);
    // Throws ModelParseError (Json::FormatError) instead.
    static AuditReport parse(const ordered_json& j);

    // Exact, case-sensitive comparisons.
    bool isProcessing() const { return status == u"PENDING" || status == u"PROCESSING"; }
    bool isCompleted() const { return status == u"COMPLETED"; }
    bool isFailed() const { return status == u"FAILED"; }
    // The status's tone as "#RRGGBB": green when completed, red when failed, amber otherwise.
    static QString toneOf(const QString& status);
    // "Completed", "Failed", else "Processing" (the list cards' label).
    static QString statusLabelOf(const QString& status);

    // The top-level teaser when not empty, else the briefing when not empty, else none.
    std::optional<QString> displaySummary() const;
    // "3/7/2026 - 4/6/2026": month/day/year without leading zeros, in the stored times' own zone.
    QString dateRangeLabel() const;
    // The name "auditedUsers" gives an id, if any.
    std::optional<QString> nameOf(const QString& userId) const;
};

// The outcome of starting an audit.
struct AuditTriggerResult {
    bool success = false;
    std::optional<QString> message;
};
