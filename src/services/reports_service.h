#pragma once
// The one client of the report endpoints: the reports grouped per subject and per goal, the
// special reports (mentions dossiers, social-media audits) of one capability, one report, and the
// latest report of a subject. No state; every page or caller makes its own.
#include "models/reports/report_detail.h"
#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <optional>

class ReportsService {
public:
    explicit ReportsService(DioClient& client = DioClient::instance()) : _client(client) {}

    // GET "/reports": "data" when it is an object, else a bare body carrying a "groups" array,
    // else the empty response. Failures are logged and thrown on.
    QCoro::Task<ReportsListResponse> list();
    // GET "/reports/special", with "capability" in the query when given.
    QCoro::Task<SpecialReportsListResponse> listSpecial(std::optional<QString> capability = std::nullopt);
    // GET "/reports/<id>" (one encoded segment): the bare report, else "data"; another shape
    // throws "Unexpected /reports/:id response shape".
    QCoro::Task<ReportDetail> getReport(QString id);
    // The subject's weekly report, else the first of its group; none on any failure (logged).
    QCoro::Task<std::optional<QString>> getLatestReportIdForSubject(QString subjectId);

    // The answers' readers, as the calls use them.
    static ReportsListResponse listFromBody(const ordered_json& body);
    static SpecialReportsListResponse specialFromBody(const ordered_json& body);
    static ReportDetail reportFromBody(const ordered_json& body);
    static std::optional<QString> latestReportIdIn(const ReportsListResponse& list, const QString& subjectId);

private:
    DioClient& _client;
};
