/*
 * Sends the audit requests through the shared HTTP client and turns each JSON answer into reports,
 * an address or a trigger result. The coroutines do the network part, while the static readers
 * check the answer's status first and then the shape of "data", throwing Json::FormatError when
 * the shape is wrong. Those errors land in the coroutine's own catch together with transport
 * errors. What happens next differs: the list and the PDF address log and give nullopt, the latest
 * report and the detail log and rethrow, and the trigger builds a result with a message.
 */
#include "services/audit_service.h"

#include "models/json_fields.h"
#include "services/answer_status.h"
#include "utils/debug_print.h"

namespace {
// An empty tail adds no segment, so id "7" gives the segments sm-audit, reports, 7, and the tail
// "pdf" adds a fourth. The id stays a list element of its own until DioClient::path joins them.
QString auditReportPath(const QString& reportId, const QString& tail = {})
{
    QStringList segments{QStringLiteral("sm-audit"), QStringLiteral("reports"), reportId};
    if (!tail.isEmpty())
        segments << tail;
    return DioClient::path(segments);
}

void auditLog(const char* prefix, const std::exception& e)
{
    debugPrint(QString::fromUtf8(prefix) + QString::fromUtf8(e.what()));
}
}  // namespace

// Built anew for each request, so a change through setOwnErrorToasts applies from the next call
// on.
RequestOptions AuditService::options() const { return RequestOptions::quiet(_ownErrorToasts); }

ordered_json AuditService::triggerBody(const QStringList& userIds, const QString& startDate, const QString& endDate,
                                       bool includeCompetitors, const std::optional<QStringList>& competitorUserIds)
{
    auto texts = [](const QStringList& list) {
        ordered_json out = JsonFields::wireValue(list);
        return out;
    };
    ordered_json body = ordered_json::object();
    body["userIds"] = texts(userIds);
    body["startDate"] = Json::sstr(startDate);
    body["endDate"] = Json::sstr(endDate);
    body["includeCompetitors"] = includeCompetitors;
    // Only nullopt drops the key; a list that is given but empty is still sent.
    if (competitorUserIds)
        body["competitorUserIds"] = texts(*competitorUserIds);
    return body;
}

// Three outcomes to keep apart: nullopt for an answer without success, an empty list when there is
// no "data", and an exception for "data" of another type.
std::optional<QList<AuditReport>> AuditService::reportsFrom(const ordered_json& body)
{
    if (!ServiceAnswer::statusIsSuccess(body))
        return std::nullopt;
    QList<AuditReport> out;
    const auto* data = Json::field(body, "data");
    if (!data)
        return out;
    if (!data->is_array())
        throw Json::FormatError("\"data\" must be a list of audits");
    // An entry that fails to parse throws out of the loop, so a partial list is never returned.
    for (const auto& item : *data)
        out << AuditReport::parse(item);
    return out;
}

std::optional<AuditReport> AuditService::reportFrom(const ordered_json& body)
{
    if (!ServiceAnswer::statusIsSuccess(body))
        return std::nullopt;
    const auto* data = Json::field(body, "data");
    // Unlike in the list, missing "data" is an error here: a successful answer about one audit has
    // to carry it.
    if (!data || !data->is_object())
        throw Json::FormatError("\"data\" must be an audit");
    return AuditReport::parse(*data);
}

std::optional<QString> AuditService::pdfUrlFrom(const ordered_json& body)
{
    if (!ServiceAnswer::statusIsSuccess(body))
        return std::nullopt;
    const auto* data = Json::field(body, "data");
    if (!data)
        return std::nullopt;
    if (!data->is_object())
        throw Json::FormatError("\"data\" must be a map");
    const auto* url = Json::field(*data, "signedUrl");
    if (!url)
        return std::nullopt;
    // A missing address means none, but one of another type is an error; the check also has to
    // precede get_ref, which throws its own type error on a mismatch.
    if (!url->is_string())
        throw Json::FormatError("\"signedUrl\" must be a text");
    return Json::qstr(url->get_ref<const std::string&>());
}

AuditTriggerResult AuditService::triggerFailure(const std::exception& error)
{
    AuditTriggerResult result;
    // Set first, so every path below that finds no usable text leaves a message to show.
    result.message = triggerFallback;
    // The response is null when no answer arrived, hence the second test before the body is read.
    if (const auto* request = dynamic_cast<const DioException*>(&error); request && request->response) {
        const ordered_json body = request->response->json();
        if (const auto* message = body.is_object() ? Json::field(body, "message") : nullptr; message && message->is_string())
            result.message = Json::qstr(message->get_ref<const std::string&>());
    }
    return result;
}

QCoro::Task<std::optional<QList<AuditReport>>> AuditService::getReports(int page, int limit)
{
    try {
        RequestOptions o = options();
        o.query = {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
        const auto response = co_await _client.get(QStringLiteral("/sm-audit/reports"), o);
        const auto reports = reportsFrom(response.json());
        // A refusal in the body raises no exception, so it is logged here rather than in the
        // catch.
        if (!reports)
            debugPrint(QStringLiteral("[AuditService] Failed to fetch reports: the service refused"));
        co_return reports;
    } catch (const std::exception& e) {
        auditLog("[AuditService] Failed to fetch reports: ", e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<AuditReport>> AuditService::getLatestReport()
{
    try {
        const auto response = co_await _client.get(QStringLiteral("/sm-audit/latest"), options());
        const ordered_json body = response.json();
        if (!ServiceAnswer::statusIsSuccess(body))
            co_return std::nullopt;
        const auto* data = Json::field(body, "data");
        // A success without "data" means no audit yet, where reportFrom would throw; that is why
        // this call reads the body itself.
        if (!data)
            co_return std::nullopt;
        if (!data->is_object())
            throw Json::FormatError("\"data\" must be an audit");
        co_return AuditReport::parse(*data);
    } catch (const std::exception& e) {
        auditLog("[AuditService] Failed to fetch latest report: ", e);
        // The bare throw keeps the exception's own type, so a caller can still tell a DioException
        // from a parse error.
        throw;
    }
}

// The id is taken by value: the coroutine's frame then owns it across the suspension, even when
// the caller passed a temporary.
QCoro::Task<std::optional<AuditReport>> AuditService::getReportDetail(QString reportId)
{
    try {
        const auto response = co_await _client.get(auditReportPath(reportId), options());
        co_return reportFrom(response.json());
    } catch (const DioException& e) {
        // This handler must stand before the std::exception one, which would otherwise catch the
        // 404 as well and rethrow it. A 404 is logged, then falls through to the nullopt at the
        // end.
        auditLog("[AuditService] Failed to fetch report detail: ", e);
        // No such audit is an answer; any other failure is the caller's to show.
        if (e.statusCode() != 404)
            throw;
    } catch (const std::exception& e) {
        auditLog("[AuditService] Failed to fetch report detail: ", e);
        throw;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AuditService::getPdfUrl(QString reportId)
{
    try {
        const auto response = co_await _client.get(auditReportPath(reportId, QStringLiteral("pdf")), options());
        co_return pdfUrlFrom(response.json());
    } catch (const std::exception& e) {
        // Not rethrown, so the caller sees the same nullopt for a failed request as for an answer
        // without an address.
        auditLog("[AuditService] Failed to get PDF URL: ", e);
    }
    co_return std::nullopt;
}

QCoro::Task<AuditTriggerResult> AuditService::triggerAudit(QStringList userIds, QString startDate, QString endDate,
                                                           bool includeCompetitors, std::optional<QStringList> competitorUserIds)
{
    const ordered_json body = triggerBody(userIds, startDate, endDate, includeCompetitors, competitorUserIds);
    try {
        const auto response = co_await _client.post(QStringLiteral("/sm-audit"), body, options());
        AuditTriggerResult result;
        // An answer that arrives without an exception is not yet a success; the status in its body
        // decides.
        result.success = ServiceAnswer::statusIsSuccess(response.json());
        co_return result;
    } catch (const std::exception& e) {
        auditLog("[AuditService] Failed to trigger audit: ", e);
        co_return triggerFailure(e);
    }
}
