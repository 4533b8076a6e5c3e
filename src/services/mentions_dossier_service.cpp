/*
 * Each request builds its path, awaits the client and hands the answer's JSON to a static reader
 * that needs no network. The readers treat an answer that is no success differently:
 * selfDossierFrom and reportFrom throw DossierRefusal, checkDossierAccepted throws it only for a
 * JSON object, and pdfUrlFrom returns nullopt. failureText turns a caught exception into words for
 * the user. The client is held by reference and must outlive the service and its running requests.
 */
#include "services/mentions_dossier_service.h"

#include "models/json_fields.h"
#include "services/answer_status.h"
#include "utils/debug_print.h"

namespace {
// The envelope's "message" in its text form, when the body is an object and the key is not null.
std::optional<QString> dossierMessageOf(const ordered_json& body)
{
    const auto* message = Json::field(body, "message");
    if (!message)
        return std::nullopt;
    if (auto text = Json::asString(*message))
        return text;
    // A message that asString cannot turn into text is dumped as JSON, so the reader still has
    // something to show.
    return Json::qstr(message->dump());
}

// The pointer leads into `body`, which must stay alive and unchanged while the result is used.
// Null covers both a missing "data" and one that is no object.
const ordered_json* dossierDataOf(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    return data && data->is_object() ? data : nullptr;
}

QString dossierReportPath(const QString& reportId, const QString& tail = {})
{
    // Id "r1" with tail "pdf" gives the segments dossier, mentions, reports, r1, pdf; without a
    // tail the path ends at the id.
    QStringList segments{QStringLiteral("dossier"), QStringLiteral("mentions"), QStringLiteral("reports"), reportId};
    if (!tail.isEmpty())
        segments << tail;
    return DioClient::path(segments);
}
}  // namespace

ordered_json DossierRequest::toJson() const
{
    ordered_json body = ordered_json::object();
    // These two keys are written even when their texts are empty; the ones below are left out when
    // empty.
    body["subjectName"] = Json::sstr(subjectName);
    body["recipientEmail"] = Json::sstr(recipientEmail);
    auto texts = [](const QStringList& list) {
        ordered_json out = JsonFields::wireValue(list);
        return out;
    };
    if (!aliases.isEmpty())
        body["aliases"] = texts(aliases);
    // Collected apart so that "socialHandles" is left out, not sent as {}, when neither handle is
    // set. A handle holding an empty text counts as unset.
    ordered_json handles = ordered_json::object();
    if (twitterHandle && !twitterHandle->isEmpty())
        handles["twitter"] = Json::sstr(*twitterHandle);
    if (linkedinHandle && !linkedinHandle->isEmpty())
        handles["linkedin"] = Json::sstr(*linkedinHandle);
    if (!handles.empty())
        body["socialHandles"] = handles;
    if (!regions.isEmpty())
        body["regions"] = texts(regions);
    if (!languages.isEmpty())
        body["languages"] = texts(languages);
    if (!period.isEmpty())
        body["period"] = Json::sstr(period);
    return body;
}

QString MentionsDossierService::failureText(const std::exception& error)
{
    // Tested first because a refusal's what() carries the "Exception: " prefix, while message()
    // gives the bare text.
    if (const auto* refusal = dynamic_cast<const DossierRefusal*>(&error))
        return refusal->message();
    if (const auto* request = dynamic_cast<const DioException*>(&error)) {
        if (request->response) {
            const auto body = request->response->json();
            // Trimming serves only the blank test: " Busy " is returned with its spaces, while "
            // " falls through to the client's own message.
            if (const auto message = Json::optString(body, "message"); message && !message->trimmed().isEmpty())
                return *message;
        }
        return request->message;
    }
    QString text = QString::fromUtf8(error.what());
    const QString prefix = QStringLiteral("Exception: ");
    // The first occurrence is cut wherever it stands, so "Exception: timed out" becomes "timed
    // out"; a second one would stay.
    if (const auto at = text.indexOf(prefix); at >= 0)
        text.remove(at, prefix.size());
    return text;
}

// Built anew for each request, so a change of the toast setting applies to the calls made after
// it.
RequestOptions MentionsDossierService::options() const { return RequestOptions::quiet(_ownErrorToasts); }

SelfDossierResult MentionsDossierService::selfDossierFrom(const ordered_json& body)
{
    if (ServiceAnswer::statusIsSuccess(body)) {
        SelfDossierResult result;
        const auto* data = dossierDataOf(body);
        const auto* dispatched = data ? Json::field(*data, "dispatched") : nullptr;
        // Only a JSON true counts; the text "true" or the number 1 leaves dispatched false. A
        // success without a "data" object still returns a result, with dispatched false and an
        // empty reportId.
        result.dispatched = dispatched && dispatched->is_boolean() && dispatched->get<bool>();
        result.message = dossierMessageOf(body).value_or(QStringLiteral("I'm on it."));
        if (const auto* id = data ? Json::field(*data, "reportId") : nullptr)
            result.reportId = Json::asString(*id).value_or(QString());
        return result;
    }
    const QString message = body.is_object() ? dossierMessageOf(body).value_or(selfFallback) : selfFallback;
    debugPrint(QStringLiteral("[MentionsDossierService] Self-dossier rejected: ") + message);
    throw DossierRefusal(message);
}

void MentionsDossierService::checkDossierAccepted(const ordered_json& body)
{
    // A body that is no object passes as accepted here, unlike in selfDossierFrom; the throw is
    // kept for an object whose status is no success.
    if (!body.is_object() || ServiceAnswer::statusIsSuccess(body))
        return;
    const QString message = dossierMessageOf(body).value_or(QStringLiteral("Unknown error"));
    debugPrint(QStringLiteral("[MentionsDossierService] Backend rejected: ") + message);
    throw DossierRefusal(message);
}

ordered_json MentionsDossierService::reportFrom(const ordered_json& body)
{
    // A success whose "data" is missing or no object falls through to the throw as well, so a
    // returned report is always an object.
    if (ServiceAnswer::statusIsSuccess(body))
        if (const auto* data = dossierDataOf(body))
            return *data;
    throw DossierRefusal(body.is_object() ? dossierMessageOf(body).value_or(QStringLiteral("Unknown error"))
                                          : QStringLiteral("Unknown error"));
}

std::optional<QString> MentionsDossierService::pdfUrlFrom(const ordered_json& body)
{
    // Callers cannot tell a refusal from a success without a text "signedUrl": both give nullopt,
    // and neither is logged here.
    if (!ServiceAnswer::statusIsSuccess(body))
        return std::nullopt;
    const auto* data = dossierDataOf(body);
    const auto* url = data ? Json::field(*data, "signedUrl") : nullptr;
    if (!url || !url->is_string())
        return std::nullopt;
    return Json::qstr(url->get_ref<const std::string&>());
}

QCoro::Task<SelfDossierResult> MentionsDossierService::requestSelfDossier(QString period)
{
    const QString path = QStringLiteral("/dossier/mentions/self");
    ordered_json body = ordered_json::object();
    body["period"] = Json::sstr(period);
    const auto response = co_await _client.post(path, body, options());
    co_return selfDossierFrom(response.json());
}

QCoro::Task<void> MentionsDossierService::requestDossier(DossierRequest request)
{
    const QString path = QStringLiteral("/dossier/mentions");
    const ordered_json body = request.toJson();
    const auto response = co_await _client.post(path, body, options());
    checkDossierAccepted(response.json());
}

QCoro::Task<ordered_json> MentionsDossierService::getReport(QString reportId)
{
    const QString path = dossierReportPath(reportId);
    const auto response = co_await _client.get(path, options());
    co_return reportFrom(response.json());
}

QCoro::Task<std::optional<QString>> MentionsDossierService::getReportPdfUrl(QString reportId)
{
    const QString path = dossierReportPath(reportId, QStringLiteral("pdf"));
    const auto response = co_await _client.get(path, options());
    co_return pdfUrlFrom(response.json());
}
