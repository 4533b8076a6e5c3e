#pragma once
// The one client of the mentions dossier endpoints: a dossier on the signed-in operator, an
// ad-hoc dossier on any subject (administrators), one dossier, and a signed link to its PDF. No
// state; HTTP failures reach the caller as the client's DioException, refusals inside an
// envelope as a DossierRefusal carrying the backend's message.
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <stdexcept>

// A refusal the backend gave inside its envelope. Its text form is "Exception: " and the message.
class DossierRefusal : public std::runtime_error {
public:
    explicit DossierRefusal(const QString& message)
        : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString()), _message(message)
    {}
    QString message() const { return _message; }

private:
    QString _message;
};

struct SelfDossierResult {
    bool dispatched = false;
    QString message;
    QString reportId;
};

struct DossierRequest {
    QString subjectName;
    QString recipientEmail;
    QStringList aliases;
    std::optional<QString> twitterHandle;
    std::optional<QString> linkedinHandle;
    QStringList regions;
    QStringList languages;
    QString period;
    // The body, keys in order, each only when it has something to say.
    ordered_json toJson() const;
};

class MentionsDossierService {
public:
    explicit MentionsDossierService(DioClient& client = DioClient::instance()) : _client(client) {}
    // A caller that toasts its own failure: the client's error toast stays away ("suppressErrorToast").
    void setOwnErrorToasts(bool own) { _ownErrorToasts = own; }

    // POST "/dossier/mentions/self" {"period": period}.
    QCoro::Task<SelfDossierResult> requestSelfDossier(QString period);
    // POST "/dossier/mentions" with the request's body; a refusal throws DossierRefusal.
    QCoro::Task<void> requestDossier(DossierRequest request);
    // GET "/dossier/mentions/reports/<id>": the "data" object of a "success" envelope, as sent.
    QCoro::Task<ordered_json> getReport(QString reportId);
    // GET "/dossier/mentions/reports/<id>/pdf": "signedUrl" of a "success" envelope, else none.
    QCoro::Task<std::optional<QString>> getReportPdfUrl(QString reportId);

    // The answers' readers, as the calls use them.
    static SelfDossierResult selfDossierFrom(const ordered_json& body);
    static void checkDossierAccepted(const ordered_json& body);
    static ordered_json reportFrom(const ordered_json& body);
    static std::optional<QString> pdfUrlFrom(const ordered_json& body);
    // What a failed request says to the user: a refusal's message, the backend's "message" of an
    // HTTP refusal, else the failure's text without its leading "Exception: ".
    static QString failureText(const std::exception& error);

    static inline const QString selfFallback = QStringLiteral("I couldn't start your dossier just now. Please try again.");

private:
    RequestOptions options() const;
    DioClient& _client;
    bool _ownErrorToasts = false;
};
