/*
 * Turns the contact form's texts into one JSON lead and posts it through the shared HTTP client.
 * submitContact looks up the signed-in user's name, contactBody builds the body without touching
 * shared state, and _post sends it, logs a failure and throws it on. The answer's body is not
 * read, so completion means only that the request did not throw.
 */
#include "services/lead_service.h"

#include "services/auth_service.h"
#include "services/dio_client.h"
#include "utils/debug_print.h"

LeadService& LeadService::instance()
{
    static LeadService service;
    return service;
}

ordered_json LeadService::contactBody(const QString& email, const QString& message, const QString& name, const QString& phone,
                                      const QString& storedName)
{
    ordered_json payload = ordered_json::object();
    payload["email"] = email.trimmed().toStdString();
    const QString typedName = name.trimmed();
    const QString fallbackName = storedName.trimmed();
    // A name of blanks counts as absent: "  " typed with a stored "Ann " sends "Ann", and with no
    // stored name the key is left out.
    if (!typedName.isEmpty())
        payload["name"] = typedName.toStdString();
    else if (!fallbackName.isEmpty())
        payload["name"] = fallbackName.toStdString();
    if (const QString p = phone.trimmed(); !p.isEmpty())
        payload["phone"] = p.toStdString();
    if (const QString m = message.trimmed(); !m.isEmpty())
        payload["message"] = m.toStdString();
    ordered_json body = ordered_json::object();
    body["kind"] = kind.toStdString();
    body["payload"] = std::move(payload);
    return body;
}

QCoro::Task<void> LeadService::submitContact(QString email, QString message, QString name, QString phone)
{
    const auto& user = AuthService::instance().currentUser();
    // Copied before the coroutine first suspends, so a sign-out while the request runs cannot
    // change the name being sent.
    const QString storedName = user && user->name ? *user->name : QString();
    co_await _post(contactBody(email, message, name, phone, storedName));
}

QCoro::Task<void> LeadService::_post(ordered_json body)
{
    // The form shows every failure in its own error box.
    RequestOptions options = RequestOptions::quiet();
    options.headers.insert("Content-Type", "application/json");
    try {
        auto task = DioClient::instance().post(QStringLiteral("/lead/submit"), std::move(body), std::move(options));
        co_await std::move(task);
    } catch (const DioException& e) {
        debugPrint(QStringLiteral("[LeadService] submit (") + kind + QStringLiteral(") failed: ") + e.message);
        throw;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[LeadService] submit (") + kind + QStringLiteral(") unexpected error: ") +
                   QString::fromUtf8(e.what()));
        throw;
    }
}
