/*
 * Fetches reports over HTTP and turns the answers into list, special-list and detail records. The
 * three request methods await the client and hand the JSON to static readers that accept an
 * enveloped and a bare form; the lookup of a subject's latest report runs the full list request
 * and picks an id from it. The client is held by reference, so it must outlive the service and its
 * running calls.
 */
#include "services/reports_service.h"

#include "utils/debug_print.h"

namespace {
QString reportsErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }
}  // namespace

// An object under "data" wins even when "groups" stands beside it; a "data" of another kind falls
// through to the bare form.
ReportsListResponse ReportsService::listFromBody(const ordered_json& body)
{
    if (body.is_object()) {
        if (const auto* data = Json::field(body, "data"); data && data->is_object())
            return ReportsListResponse::fromJson(*data);
        if (const auto* groups = Json::field(body, "groups"); groups && groups->is_array())
            return ReportsListResponse::fromJson(body);
    }
    return ReportsListResponse::empty();
}

// The bare form is tried first here, the reverse of listFromBody: a body with both a "rows" array
// and a "data" object is read from its own rows.
SpecialReportsListResponse ReportsService::specialFromBody(const ordered_json& body)
{
    if (body.is_object()) {
        if (const auto* rows = Json::field(body, "rows"); rows && rows->is_array())
            return SpecialReportsListResponse::fromJson(body);
        if (const auto* data = Json::field(body, "data"); data && data->is_object())
            return SpecialReportsListResponse::fromJson(*data);
    }
    return {};
}

ReportDetail ReportsService::reportFromBody(const ordered_json& body)
{
    if (body.is_object()) {
        if (const auto* id = Json::field(body, "id"); id && id->is_string())
            return ReportDetail::fromJson(body);
        if (const auto* data = Json::field(body, "data"); data && data->is_object())
            return ReportDetail::fromJson(*data);
    }
    // Unlike the two lists, a report has no empty fallback here; getReport logs this throw and
    // passes it on.
    throw Json::FormatError("Unexpected /reports/:id response shape");
}

// The first group with the subject's id decides, even when it is empty. No dates are compared,
// list order picks the report: monthly A, weekly B, weekly C gives B, and a group without a weekly
// report gives its first.
std::optional<QString> ReportsService::latestReportIdIn(const ReportsListResponse& list, const QString& subjectId)
{
    for (const auto& group : list.groups()) {
        if (group.subjectId != subjectId)
            continue;
        if (group.reports.isEmpty())
            return std::nullopt;
        for (const auto& report : group.reports)
            if (report.period == ReportPeriod::weekly)
                return report.id;
        return group.reports.first().id;
    }
    return std::nullopt;
}

QCoro::Task<ReportsListResponse> ReportsService::list()
{
    try {
        const QString path = QStringLiteral("/reports");
        const auto response = co_await _client.get(path);
        co_return listFromBody(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ReportsService] list failed: ") + reportsErrorText(e));
        throw;
    }
}

QCoro::Task<SpecialReportsListResponse> ReportsService::listSpecial(std::optional<QString> capability)
{
    try {
        RequestOptions options;
        // Presence is tested, not content: an empty capability is still sent.
        if (capability)
            options.query.append({QStringLiteral("capability"), *capability});
        const QString path = QStringLiteral("/reports/special");
        const auto response = co_await _client.get(path, options);
        co_return specialFromBody(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ReportsService] listSpecial failed: ") + reportsErrorText(e));
        throw;
    }
}

QCoro::Task<ReportDetail> ReportsService::getReport(QString id)
{
    try {
        const QString path = DioClient::path({QStringLiteral("reports"), id});
        const auto response = co_await _client.get(path);
        co_return reportFromBody(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ReportsService] getReport(") + id + QStringLiteral(") failed: ") + reportsErrorText(e));
        throw;
    }
}

QCoro::Task<std::optional<QString>> ReportsService::getLatestReportIdForSubject(QString subjectId)
{
    try {
        auto task = list();
        const auto all = co_await std::move(task);
        co_return latestReportIdIn(all, subjectId);
    } catch (const std::exception& e) {
        // The failure ends here as none. A failed request leaves two log lines, since list() logs
        // it before rethrowing.
        debugPrint(QStringLiteral("[ReportsService] getLatestReportIdForSubject failed: ") + reportsErrorText(e));
    }
    co_return std::nullopt;
}
