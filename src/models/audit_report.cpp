#include "models/audit_report.h"

#include <QDateTime>

namespace {
QString monthDayYear(const QString& text)
{
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        if (const auto t = Json::parseDateTime(text))
            d = t->date();
    if (!d.isValid())
        return text;
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}
}  // namespace

std::optional<AuditReport> AuditReport::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    AuditReport r;
    r.id = Json::string(j, "id");
    r.platforms = Json::stringList(j, "platforms");
    r.startDate = Json::string(j, "startDate");
    r.endDate = Json::string(j, "endDate");
    r.dashboardTeaser = Json::string(j, "dashboardTeaser");
    r.executiveBriefing = Json::string(j, "executiveBriefing");
    r.status = Json::string(j, "status");
    return r;
}

std::optional<QString> AuditReport::displaySummary() const
{
    if (!dashboardTeaser.isEmpty())
        return dashboardTeaser;
    if (!executiveBriefing.isEmpty())
        return executiveBriefing;
    return std::nullopt;
}

QString AuditReport::dateRangeLabel() const { return monthDayYear(startDate) + QStringLiteral(" - ") + monthDayYear(endDate); }
