#pragma once
// The audit endpoints: the recent audits, the latest one, one audit, the signed address of its
// PDF, and starting one. No state, no cache. Every failure is caught and logged with its
// operation's prefix; the list tells a failed read (none) from an empty one. Audit ids travel as
// one encoded path segment.
#include "models/audit_report.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

class AuditService {
public:
    explicit AuditService(DioClient& client = DioClient::instance()) : _client(client) {}
    // A caller that shows its own failure (an error view or toast): the client's error toast stays
    // away, so one failure shows once.
    void setOwnErrorToasts(bool own) { _ownErrorToasts = own; }

    // GET "/sm-audit/reports?page&limit": the audits under "data" (absent or null: none yet);
    // nullopt when the read failed, was refused, or one entry does not parse.
    QCoro::Task<std::optional<QList<AuditReport>>> getReports(int page = 1, int limit = 10);
    // GET "/sm-audit/latest": the report under "data" of a "success" answer; none otherwise. A
    // failure (a refusal, a server error, no answer, an unreadable audit) is logged and thrown:
    // it is no "no audit yet".
    QCoro::Task<std::optional<AuditReport>> getLatestReport();
    // GET "/sm-audit/reports/<id>": none for a 404 or an answer without "success"; any other
    // failure (a refusal, a server error, no answer, an unreadable audit) is logged and thrown.
    QCoro::Task<std::optional<AuditReport>> getReportDetail(QString reportId);
    // GET "/sm-audit/reports/<id>/pdf": "signedUrl" inside "data"; none otherwise.
    QCoro::Task<std::optional<QString>> getPdfUrl(QString reportId);
    // POST "/sm-audit"; never throws.
    QCoro::Task<AuditTriggerResult> triggerAudit(QStringList userIds, QString startDate, QString endDate, bool includeCompetitors,
                                                 std::optional<QStringList> competitorUserIds = std::nullopt);

    // The trigger's body, keys in order; "competitorUserIds" only when a list is given.
    static ordered_json triggerBody(const QStringList& userIds, const QString& startDate, const QString& endDate,
                                    bool includeCompetitors, const std::optional<QStringList>& competitorUserIds);
    // The answers' readers, as the calls use them (they throw on a failed read).
    static std::optional<QList<AuditReport>> reportsFrom(const ordered_json& body);
    static std::optional<AuditReport> reportFrom(const ordered_json& body);
    static std::optional<QString> pdfUrlFrom(const ordered_json& body);
    // The result of a failed trigger: the "message" text of an HTTP refusal's map body, else the
    // fallback.
    static AuditTriggerResult triggerFailure(const std::exception& error);
    static inline const QString triggerFallback = QStringLiteral("Failed to start audit");

private:
    RequestOptions options() const;
    DioClient& _client;
    bool _ownErrorToasts = false;
};
