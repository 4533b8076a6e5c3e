#include "models/audit_report.h"

#include "models/strict_json.h"
#include "utils/app_clock.h"

namespace {
QStringList auditTextList(const ordered_json& j, std::string_view key)
{
    QStringList out;
    if (const auto* list = StrictJson::optList(j, key))
        for (const auto& item : *list)
            out << StrictJson::stringOf(item, key);
    return out;
}

QString auditMonthDayYear(const QDateTime& t)
{
    const QDate d = t.date();
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year(), 4, 10, QLatin1Char('0'));
}
}  // namespace

AuditReport AuditReport::parse(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("an audit must be a map");
    AuditReport r;
    const QDateTime now = AppClock::now();
    r.id = StrictJson::string(j, "id");
    r.status = StrictJson::string(j, "status", QStringLiteral("PENDING"));
    r.startDate = StrictJson::optDateTime(j, "startDate").value_or(now);
    r.endDate = StrictJson::optDateTime(j, "endDate").value_or(now);
    r.platforms = auditTextList(j, "platforms");
    r.includeCompetitors = StrictJson::boolean(j, "includeCompetitors");
    r.auditedUserIds = auditTextList(j, "auditedUserIds");
    r.userCount = StrictJson::optInteger(j, "userCount").value_or(1);
    r.dashboardTeaser = StrictJson::optString(j, "dashboardTeaser");
    r.executiveBriefing = StrictJson::optString(j, "executiveBriefing");
    if (const auto* ai = StrictJson::optObject(j, "aiAnalysis"))
        r.aiAnalysis = *ai;
    r.errorMessage = StrictJson::optString(j, "errorMessage");
    r.createdAt = StrictJson::optDateTime(j, "createdAt").value_or(now);
    if (const auto* users = StrictJson::optObject(j, "auditedUsers"))
        for (auto it = users->begin(); it != users->end(); ++it) {
            // A null name is no name: the tab then reads "Competitor <n>".
            if (it->is_null())
                continue;
            const QString name = it->is_string() ? Json::qstr(it->get_ref<const std::string&>()) : Json::qstr(it->dump());
            r.auditedUsers.append({Json::qstr(it.key()), name});
        }
    r.pdfFileName = StrictJson::optString(j, "pdfFileName");
    r.warnings = auditTextList(j, "warnings");
    r.completedAt = StrictJson::optDateTime(j, "completedAt");
    return r;
}

std::optional<AuditReport> AuditReport::fromJson(const ordered_json& j)
{
    try {
        return parse(j);
    } catch (const ModelParseError&) {
        return std::nullopt;
    }
}

QString AuditReport::toneOf(const QString& status)
{
    if (status == u"COMPLETED")
        return QStringLiteral("#0F7B0F");
    if (status == u"FAILED")
        return QStringLiteral("#E53E3E");
    return QStringLiteral("#CA5D00");
}

QString AuditReport::statusLabelOf(const QString& status)
{
    if (status == u"COMPLETED")
        return QStringLiteral("Completed");
    if (status == u"FAILED")
        return QStringLiteral("Failed");
    return QStringLiteral("Processing");
}

std::optional<QString> AuditReport::displaySummary() const
{
    if (dashboardTeaser && !dashboardTeaser->isEmpty())
        return dashboardTeaser;
    if (executiveBriefing && !executiveBriefing->isEmpty())
        return executiveBriefing;
    return std::nullopt;
}

QString AuditReport::dateRangeLabel() const
{
    return auditMonthDayYear(startDate) + QStringLiteral(" - ") + auditMonthDayYear(endDate);
}

std::optional<QString> AuditReport::nameOf(const QString& userId) const
{
    for (const auto& [id, name] : auditedUsers)
        if (id == userId)
            return name;
    return std::nullopt;
}
