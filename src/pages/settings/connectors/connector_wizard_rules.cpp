#include "pages/settings/connectors/connector_wizard_rules.h"

#include "services/connector_key_service.h"

#include <QRegularExpression>

namespace {
const QString kWizardExceptionPrefix = QStringLiteral("Exception: ");
const QString kWizardUnreached = QStringLiteral("I couldn't reach the service. Check your connection and try again");

QString wizardWithoutExceptionPrefix(QString text)
{
    const int at = text.indexOf(kWizardExceptionPrefix);
    if (at >= 0)
        text.remove(at, kWizardExceptionPrefix.size());
    return text;
}
}  // namespace

QString ConnectorWizardRules::acceptedConnection(const ordered_json& reply, const QString& fallbackReason)
{
    const auto ok = reply.find("ok");
    const QString reason = Json::string(reply, "error", fallbackReason);
    if (ok == reply.end() || !ok->is_boolean() || !ok->get<bool>())
        throw Refusal(reason);
    const QString connectionId = Json::string(reply, "connectionId");
    if (connectionId.isEmpty())
        throw Refusal(reason);
    return connectionId;
}

QString ConnectorWizardRules::failureText(const std::exception& error)
{
    // A request that never got an answer: the client's own words for that are a socket's ("Connection
    // refused", "Host not found"), so the user is told in plain words what to do instead.
    if (!ConnectorKeyService::answered(error))
        return kWizardUnreached + QLatin1Char('.');
    return wizardWithoutExceptionPrefix(ConnectorKeyService::describeFailure(error));
}

QString ConnectorWizardRules::failureWords(const std::exception& error)
{
    const int status = failureStatus(error);
    const bool answered = ConnectorKeyService::answered(error);
    // Not a failed request (the wizard's own refusal, anything else): its description.
    if (answered && status == 0)
        return failureText(error);
    const QString said = ConnectorKeyService::serviceMessage(error);
    QString head;
    if (!answered)
        head = kWizardUnreached;
    else if (status == 400 || status == 422)
        head = QStringLiteral("The service didn't accept these details");
    else if (status == 401 || status == 403)
        head = QStringLiteral("The service refused this connection");
    else if (status == 404)
        head = QStringLiteral("The service doesn't offer this connection");
    else if (status == 409)
        head = QStringLiteral("This connection is already set up");
    else if (status == 429)
        head = QStringLiteral("Too many tries in a row. Wait a minute and try again");
    else if (status >= 500)
        head = QStringLiteral("The service ran into a problem. Try again in a minute");
    else
        head = QStringLiteral("The service couldn't save this connection");
    return said.isEmpty() ? head + QLatin1Char('.') : head + QStringLiteral(": ") + said;
}

int ConnectorWizardRules::failureStatus(const std::exception& error) { return ConnectorKeyService::failureStatus(error); }

bool ConnectorWizardRules::ascKeyValid(const QString& text)
{
    const QString t = text.trimmed();
    return t.contains(pemBeginLine) && t.contains(pemEndLine);
}

bool ConnectorWizardRules::ascCanAdvance(const QString& issuerId, const QString& keyId, const QString& keyHolder)
{
    return issuerId.trimmed().size() >= 20 && keyId.trimmed().size() >= 8 && keyHolder.contains(pemBeginLine);
}

QString ConnectorWizardRules::ascConnectLabel(int picked)
{
    if (picked <= 0)
        return QStringLiteral("Pick at least one app");
    return QStringLiteral("Connect %1 %2").arg(picked).arg(picked == 1 ? QStringLiteral("app") : QStringLiteral("apps"));
}

bool ConnectorWizardRules::playPackageNameValid(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z0-9_]*(\\.[a-z0-9_]+)+$"));
    return re.match(name.trimmed()).hasMatch();
}

std::optional<QString> ConnectorWizardRules::playServiceAccountEmail(const QString& text)
{
    const ordered_json key = Json::parse(text.toUtf8());
    if (!key.is_object())
        return std::nullopt;
    const auto type = key.find("type");
    if (type == key.end() || !type->is_string() || type->get<std::string>() != "service_account")
        return std::nullopt;
    const auto email = key.find("client_email");
    const auto privateKey = key.find("private_key");
    if (email == key.end() || !email->is_string() || email->get<std::string>().empty())
        return std::nullopt;
    if (privateKey == key.end() || !privateKey->is_string() ||
        privateKey->get<std::string>().find("BEGIN PRIVATE KEY") == std::string::npos)
        return std::nullopt;
    return QString::fromStdString(email->get<std::string>());
}

QString ConnectorWizardRules::playAccessText(const QString& packageName, const QString& serviceAccount)
{
    return QStringLiteral("Your Service Account doesn't have access to '") + packageName.trimmed() +
           QStringLiteral("' in Play Console. Open Play Console → Users and permissions → Invite new users, paste ") +
           serviceAccount + QStringLiteral(", and give them at least 'View app information' permission.");
}

bool ConnectorWizardRules::razorpayCanSubmit(const QString& keyId, const QString& keySecret)
{
    return razorpayFormGap(keyId, keySecret).isEmpty();
}

QString ConnectorWizardRules::razorpayFormGap(const QString& keyId, const QString& keySecret)
{
    if (!keyId.trimmed().startsWith(razorpayKeyPrefix))
        return QStringLiteral("The Key ID starts with rzp_live_ or rzp_test_: copy it from Account & Settings → API Keys "
                              "in your Razorpay dashboard.");
    if (keySecret.trimmed().size() < 16)
        return QStringLiteral("The Key Secret is at least 16 characters: copy the whole secret Razorpay showed beside the "
                              "Key ID.");
    return {};
}

QString ConnectorWizardRules::razorpayFailureText(const QString& failure)
{
    static const QString unreachable = QStringLiteral("I couldn't reach Razorpay right now. Try again in a minute.");
    static const std::pair<const char*, QString> codes[] = {
        {"razorpay_invalid_keys", QStringLiteral("Those keys didn't authenticate against Razorpay. Double-check you copied "
                                                 "both the Key ID and the Key Secret exactly.")},
        {"razorpay_unreachable", unreachable},
        {"razorpay_upstream_error", unreachable},
        {"missing_credentials", QStringLiteral("Key ID or Key Secret was blank.")},
    };
    for (const auto& [code, message] : codes)
        if (failure.contains(QLatin1String(code)))
            return message;
    return failure;
}

std::optional<QString> ConnectorWizardRules::apiKeyReplyError(const ordered_json& reply, const QString& fallbackCode)
{
    if (!reply.is_object())
        return fallbackCode;
    const auto status = reply.find("status");
    if (status != reply.end() && status->is_string() && status->get<std::string>() == "success")
        return std::nullopt;
    const auto message = reply.find("message");
    if (message == reply.end() || message->is_null())
        return fallbackCode;
    if (message->is_string())
        return QString::fromStdString(message->get<std::string>());
    return QString::fromStdString(message->dump());
}
