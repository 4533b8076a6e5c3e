#include "models/reports/special_reports_list.h"

#include "models/reports/report_detail.h"
#include "utils/app_clock.h"

namespace SpecialReportStatusNs {
SpecialReportStatus fromText(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).toUpper();
    if (t == u"PENDING")
        return SpecialReportStatus::pending;
    if (t == u"PROCESSING" || t == u"RUNNING")
        return SpecialReportStatus::processing;
    if (t == u"COMPLETED")
        return SpecialReportStatus::completed;
    if (t == u"FAILED")
        return SpecialReportStatus::failed;
    return SpecialReportStatus::unknown;
}

QString name(SpecialReportStatus status)
{
    switch (status) {
    case SpecialReportStatus::pending: return QStringLiteral("pending");
    case SpecialReportStatus::processing: return QStringLiteral("processing");
    case SpecialReportStatus::completed: return QStringLiteral("completed");
    case SpecialReportStatus::failed: return QStringLiteral("failed");
    case SpecialReportStatus::unknown: break;
    }
    return QStringLiteral("unknown");
}
}  // namespace SpecialReportStatusNs

SpecialReportItem SpecialReportItem::fromJson(const ordered_json& j, const QDateTime& now)
{
    SpecialReportItem item;
    item.id = ReportJson::optText(j, "id").value_or(QString());
    item.capabilityLabel = ReportJson::optText(j, "capabilityLabel").value_or(QString());
    item.title = ReportJson::optText(j, "title").value_or(QString());
    item.subtitle = ReportJson::optText(j, "subtitle");
    item.status = SpecialReportStatusNs::fromText(ReportJson::optText(j, "status"));
    item.generatedAt = ReportJson::date(j, "generatedAt").value_or(now);
    item.detailRoute = ReportJson::optText(j, "detailRoute").value_or(QString());
    (void)ReportJson::optText(j, "capability");
    return item;
}

SpecialReportsListResponse SpecialReportsListResponse::fromJson(const ordered_json& j) { return fromJson(j, AppClock::now()); }

SpecialReportsListResponse SpecialReportsListResponse::fromJson(const ordered_json& j, const QDateTime& now)
{
    SpecialReportsListResponse r;
    for (const auto& v : Json::list(j, "rows"))
        if (v.is_object())
            r.rows << SpecialReportItem::fromJson(v, now);
    return r;
}
