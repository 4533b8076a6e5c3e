#pragma once
// The answer of GET "/reports/special": the mentions dossiers and social-media audits, each with
// the in-app route that opens it. Every key read as optional text fails the whole response
// (Json::FormatError) when it holds another type.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class SpecialReportStatus { pending, processing, completed, failed, unknown };

namespace SpecialReportStatusNs {
SpecialReportStatus fromText(const std::optional<QString>& text);
QString name(SpecialReportStatus status);
}  // namespace SpecialReportStatusNs

struct SpecialReportItem {
    QString id;
    QString capabilityLabel;
    QString title;
    std::optional<QString> subtitle;
    SpecialReportStatus status = SpecialReportStatus::unknown;
    QDateTime generatedAt;
    QString detailRoute;
    static SpecialReportItem fromJson(const ordered_json& j, const QDateTime& now);
};

struct SpecialReportsListResponse {
    QList<SpecialReportItem> rows;
    static SpecialReportsListResponse fromJson(const ordered_json& j, const QDateTime& now);
    static SpecialReportsListResponse fromJson(const ordered_json& j);
};
