/*
 * Turns exceptions into wording and a suggested action for the user. translateError makes the
 * decision in a fixed order: transport failures first, then the error code in the reply, then the
 * HTTP status, and a general text last. The other helpers either take its message or narrow down
 * which failures deserve one. The exception_ptr overloads unwrap the pointer and hand over to the
 * overloads that take a reference.
 */
#include "services/error_translator.h"

#include "core/permission_labels.h"
#include "services/dio_client.h"

namespace {
// Treats a missing field, a field that is not a string and a blank string alike as none, so
// callers can fall back with value_or and never show an empty sentence.
std::optional<QString> trimmedText(const ordered_json& body, const char* key)
{
    const auto* f = Json::field(body, key);
    if (!f || !f->is_string())
        return std::nullopt;
    const QString t = Json::qstr(f->get_ref<const std::string&>()).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

const QString kRefusalTitle = QStringLiteral("You don't have access to this");
}  // namespace

QString providerTitleCase(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    s = s.trimmed();
    // A name made up only of separators, such as "__", is returned as it came rather than as an
    // empty label.
    if (s.isEmpty())
        return name;
    QStringList words;
    // Only the first letter of a word is changed and the rest is kept: "team_chat-app" becomes
    // "Team Chat App" and "myAPP" becomes "MyAPP". Empty parts are skipped, so doubled separators
    // leave a single space.
    for (const QString& w : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words << w.left(1).toUpper() + w.mid(1);
    return words.join(QLatin1Char(' '));
}

FriendlyError translateError(const std::exception& error, const std::optional<QString>& subject)
{
    const QString title = subject ? QStringLiteral("I had trouble loading ") + *subject : QStringLiteral("Something went wrong");
    const auto* dio = dynamic_cast<const DioException*>(&error);
    // Anything that is not a request failure gets the general text; its what() is not shown to the
    // user.
    if (!dio)
        return {title,
                QStringLiteral("Something went wrong on my end. Give it another try in a moment."),
                FriendlyErrorCta::retry,
                {}};

    // These types are settled without looking at a reply. The remaining ones go on to the code and
    // status checks below.
    switch (dio->type) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        return {title,
                QStringLiteral("That took too long to come back. Check your connection and try again."),
                FriendlyErrorCta::retry,
                {}};
    case DioExceptionType::badCertificate:
        return {title,
                QStringLiteral("I couldn't make a safe connection just now. Try again in a moment."),
                FriendlyErrorCta::retry,
                {}};
    case DioExceptionType::cancel:
        return {title,
                QStringLiteral("That got cancelled before it finished. Try again when you are ready."),
                FriendlyErrorCta::retry,
                {}};
    case DioExceptionType::connectionError:
        return {title,
                QStringLiteral("I couldn't get through just now. Check your connection and try again in a moment."),
                FriendlyErrorCta::retry,
                {}};
    default: break;
    }

    // Without a response the status is 0 and the body null. Then no code, provider or message is
    // found, no status case matches, and the last return gives the general retry text.
    const int status = dio->response ? dio->response->statusCode : 0;
    const ordered_json body = dio->response ? dio->response->json() : ordered_json(nullptr);
    std::optional<QString> code, provider, message;
    if (body.is_object()) {
        code = trimmedText(body, "code");
        provider = trimmedText(body, "provider");
        message = trimmedText(body, "message");
        // "error" is read only when "message" is missing, blank or not a string.
        if (!message)
            message = trimmedText(body, "error");
    }

    static const QStringList oauthCodes = {QStringLiteral("OAUTH_EXPIRED"), QStringLiteral("OAUTH_NOT_FOUND"),
                                           QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("TOKEN_REVOKED")};
    // Tested before the status, because a lost provider connection needs a reconnect and not a new
    // sign-in: a 401 with code TOKEN_EXPIRED ends here, while a 401 without such a code reaches
    // the sign-in case. The match is exact and case-sensitive.
    if (code && oauthCodes.contains(*code)) {
        const QString n = provider ? providerTitleCase(*provider) : QStringLiteral("that account");
        return {QStringLiteral("I lost my connection to ") + n,
                QStringLiteral("Reconnect ") + n + QStringLiteral(" and I'll pick up right where I left off."),
                FriendlyErrorCta::reconnect, provider};
    }
    // An absent code compares unequal and passes on. Because this precedes the status checks, a
    // 503 with this code keeps the service's message, which the branch for 500 and above would
    // drop.
    if (code == QStringLiteral("RATE_LIMITED"))
        return {title,
                message.value_or(QStringLiteral("We've hit a busy patch. Give it a moment and try again.")),
                FriendlyErrorCta::retry,
                {}};

    switch (status) {
    case 401:
        return {QStringLiteral("Please sign in again"),
                message.value_or(QStringLiteral("Your session has timed out. Sign in again to pick up where you left off.")),
                FriendlyErrorCta::signIn,
                {}};
    case 403:
        return {kRefusalTitle,
                message.value_or(QStringLiteral("This isn't available on your account. If that seems wrong, let the team know.")),
                FriendlyErrorCta::none,
                {}};
    case 404:
        return {title,
                message.value_or(QStringLiteral("I couldn't find that. It may have been moved or removed.")),
                FriendlyErrorCta::none,
                {}};
    case 409: return {title, message.value_or(QStringLiteral("That already exists.")), FriendlyErrorCta::none, {}};
    case 429:
        return {title,
                message.value_or(QStringLiteral("We've hit a busy patch. Give it a moment and try again.")),
                FriendlyErrorCta::retry,
                {}};
    default: break;
    }
    // Unlike the cases above, the service's own message is left out here and a fixed text is
    // shown.
    if (status >= 500)
        return {title,
                QStringLiteral("Something went wrong on my end. Give it a moment and try again."),
                FriendlyErrorCta::retry,
                {}};
    return {title, message.value_or(QStringLiteral("Something went wrong. Please try again.")), FriendlyErrorCta::retry, {}};
}

FriendlyError translateError(std::exception_ptr error, const std::optional<QString>& subject)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return translateError(e, subject);
    } catch (...) {
    }
    return translateError(std::runtime_error("unknown"), subject);
}

QString friendlyErrorMessage(const std::exception& error) { return translateError(error).message; }
QString friendlyErrorMessage(std::exception_ptr error) { return translateError(std::move(error)).message; }

std::optional<QString> missingRightText(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio || !dio->response || dio->response->statusCode != 403)
        return std::nullopt;
    const ordered_json body = dio->response->json();
    // None unless the 403 body names a non-blank "permission"; a caller then needs another text
    // for the refusal, such as the one translateError gives.
    const auto right = body.is_object() ? trimmedText(body, "permission") : std::nullopt;
    if (!right)
        return std::nullopt;
    return kRefusalTitle + QStringLiteral(". It needs the ") + PermissionLabels::permissionName(*right) +
           QStringLiteral(" permission.");
}

bool isTooManyAttempts(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    return dio && dio->statusCode() == 429;
}

QString requestFailureText(const std::exception& error)
{
    // Empty means the failure did not come from a request, which lets callers tell it from a
    // request failure; friendlyErrorMessage would give a general sentence instead.
    return dynamic_cast<const DioException*>(&error) ? friendlyErrorMessage(error) : QString();
}

namespace {
// The translation of a refusal that the service worded (its body carries a message) and whose
// status `counts`; `otherwise` for any other failure.
QString wordedRefusalText(const std::exception& error, bool (*counts)(int), const QString& otherwise)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio || !dio->response || !counts(dio->response->statusCode))
        return otherwise;
    const ordered_json body = dio->response->json();
    // Only "message" counts as the service's wording here; a body with just "error" gives
    // `otherwise`. The text still goes through translateError, so a 400 that has a message and the
    // code TOKEN_EXPIRED yields the reconnect text, not that message.
    return body.is_object() && trimmedText(body, "message") ? requestFailureText(error) : otherwise;
}
}  // namespace

QString refusedInputText(const std::exception& error, const QString& otherwise)
{
    // Of the statuses only 400 counts, so a 403 or 409 gives `otherwise` even when the service
    // worded it.
    return wordedRefusalText(
        error, [](int status) { return status == 400; }, otherwise);
}

QString refusalReasonText(const std::exception& error, const QString& otherwise)
{
    // Takes the whole range from 400 to 499; a 500 gives `otherwise`.
    return wordedRefusalText(
        error, [](int status) { return status >= 400 && status < 500; }, otherwise);
}

QString requestFailureText(std::exception_ptr error)
{
    // A null pointer or a value that is not a std::exception gives an empty string, as a failure
    // that is no request failure does.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return requestFailureText(e);
    } catch (...) {
    }
    return {};
}
