#include "pages/settings/connectors/api_key_setup_view_model.h"

#include "pages/settings/connectors/connector_wizard_rules.h"
#include "services/connector_key_service.h"
#include "services/user_feedback.h"

#include <memory>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace R = ConnectorWizardRules;

ApiKeySetupViewModel::ApiKeySetupViewModel(QObject* parent) : ConnectorWizardViewModel(3, parent)
{
    connect(this, &AsyncViewModel::busyChanged, this, &ApiKeySetupViewModel::formChanged);
}

ApiKeySetupViewModel::~ApiKeySetupViewModel() { wipe(_apiKey); }

// The providers' wizards differ only in their texts: they are data, compiled in beside the page,
// read once. "{endpoint}" in a step stands for the example endpoint the form hints at.
const QList<ApiKeySetupViewModel::Member>& ApiKeySetupViewModel::members()
{
    static const QList<Member> table = [] {
        QFile file(QStringLiteral(":/App/Views/Settings/pages/settings/connectors/api_key_members.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The API-key wizard's providers are missing from the binary");
        // The texts of a provider, by their key in the file.
        static const QList<QPair<const char*, QString Member::*>> texts{
            {"key", &Member::key},
            {"purpose", &Member::purpose},
            {"fallback", &Member::fallback},
            {"title", &Member::title},
            {"instructionsHeading", &Member::instructionsHeading},
            {"instructionsIntro", &Member::instructionsIntro},
            {"storageNote", &Member::storageNote},
            {"formHeading", &Member::formHeading},
            {"formExplanation", &Member::formExplanation},
            {"keyHint", &Member::keyHint},
            {"doneHeading", &Member::doneHeading},
            {"doneSentence", &Member::doneSentence},
        };
        QList<Member> out;
        for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject o = v.toObject();
            Member m;
            for (const auto& [key, field] : texts)
                m.*field = o.value(QLatin1String(key)).toString();
            for (const QJsonValue& step : o.value(QLatin1String("instructions")).toArray()) {
                const QJsonArray pair = step.toArray();
                m.instructions.append(
                    {pair.at(0).toString(), pair.at(1).toString().replace(QStringLiteral("{endpoint}"), exampleEndpoint)});
            }
            m.needsEndpoint = o.value(QLatin1String("needsEndpoint")).toBool();
            out << m;
        }
        return out;
    }();
    return table;
}

const ApiKeySetupViewModel::Member* ApiKeySetupViewModel::memberFor(const QString& key)
{
    for (const Member& m : members())
        if (m.key == key)
            return &m;
    return nullptr;
}

void ApiKeySetupViewModel::setMember(const QString& key)
{
    const Member* m = memberFor(key);
    if (m == _member)
        return;
    _member = m;
    emit memberChanged();
    emit formChanged();
}

QVariantList ApiKeySetupViewModel::instructions() const
{
    QVariantList out;
    if (!_member)
        return out;
    for (const auto& [title, detail] : _member->instructions)
        out << QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("detail"), QString(detail).replace(QStringLiteral("{brand}"), brandName())}};
    return out;
}

void ApiKeySetupViewModel::setApiKey(const QString& value)
{
    if (replaceSecret(_apiKey, value))
        emit formChanged();
}

bool ApiKeySetupViewModel::canSubmit() const { return _member && !busy() && formGap().isEmpty(); }

QString ApiKeySetupViewModel::formGap() const
{
    if (_apiKey.trimmed().isEmpty())
        return QStringLiteral("Paste your API key.");
    if (_member && _member->needsEndpoint && _endpoint.trimmed().isEmpty())
        return QStringLiteral("Enter the Resource Endpoint of your Azure OpenAI resource, for example ") + exampleEndpoint;
    return {};
}

ordered_json ApiKeySetupViewModel::saveBody(const Member& member, const QString& apiKey, const QString& endpoint)
{
    ordered_json body{{"provider", Json::sstr(member.key)},
                      {"purpose", Json::sstr(member.purpose)},
                      {"authType", "API_KEY"},
                      {"credentials", {{"apiKey", Json::sstr(apiKey.trimmed())}}}};
    if (member.needsEndpoint)
        body["config"] = ordered_json{{"baseUrl", Json::sstr(endpoint.trimmed())}};
    return body;
}

bool ApiKeySetupViewModel::hasTypedInput() const
{
    return !_apiKey.trimmed().isEmpty() || (needsEndpoint() && !_endpoint.trimmed().isEmpty());
}

QCoro::Task<bool> ApiKeySetupViewModel::sendTyped()
{
    return sendFormFromStep(
        canSubmit(), formGap(), formStep, [this](const Alive& alive) { return runSubmit(alive); }, &R::failureWords);
}

void ApiKeySetupViewModel::submit()
{
    if (!canSubmit())
        return;
    runSave([this](const Alive& alive) { return runSubmit(alive); }, &R::failureWords);
}

QCoro::Task<QString> ApiKeySetupViewModel::runSubmit(Alive alive)
{
    const Member member = *_member;
    auto request = ConnectorKeyService::saveUserConnection(saveBody(member, _apiKey, _endpoint));
    const ordered_json reply = co_await std::move(request);
    if (auto error = R::apiKeyReplyError(reply, member.fallback))
        co_return *error;  // shown exactly as the service sent it
    if (!alive)
        co_return QString();
    go(2);
    co_return QString();
}
