#include "pages/settings/connectors/api_key_setup_view_model.h"

#include "pages/settings/connectors/connector_wizard_rules.h"
#include "services/connector_key_service.h"

#include <QVariantMap>

namespace R = ConnectorWizardRules;

ApiKeySetupViewModel::ApiKeySetupViewModel(QObject* parent) : ConnectorWizardViewModel(3, parent)
{
    connect(this, &AsyncViewModel::busyChanged, this, &ApiKeySetupViewModel::formChanged);
}

ApiKeySetupViewModel::~ApiKeySetupViewModel() { _apiKey.fill(QLatin1Char('\0')); }

const QList<ApiKeySetupViewModel::Member>& ApiKeySetupViewModel::members()
{
    static const QList<Member> table = [] {
        const QString comeBack = QStringLiteral("Come back here and paste it");
        Member openai;
        openai.key = QStringLiteral("openai");
        openai.purpose = QStringLiteral("VIDEO_GEN");
        openai.fallback = QStringLiteral("openai_save_failed");
        openai.title = QStringLiteral("Connect OpenAI");
        openai.instructionsHeading = QStringLiteral("Get your OpenAI API key");
        openai.instructionsIntro = QStringLiteral(
            "Walk through these on the OpenAI platform. Keep this screen open — you'll come back to paste the key.");
        openai.instructions = {
            {QStringLiteral("Sign in to platform.openai.com"), QStringLiteral("Use your OpenAI account credentials.")},
            {QStringLiteral("Open API Keys in the left navigation"), QStringLiteral("Find the API Keys section in the sidebar.")},
            {QStringLiteral("Click Create new secret key"), QStringLiteral("Give it a name so you can identify it later.")},
            {QStringLiteral("Copy the key — you can only see it once"),
             QStringLiteral("OpenAI shows the key only once. Copy it before closing the dialog.")},
            {comeBack, QStringLiteral("Paste your secret key on the next screen.")},
        };
        openai.storageNote = QStringLiteral(
            "Your key is stored encrypted. If you ever need to revoke it, do so from the OpenAI platform.");
        openai.formHeading = QStringLiteral("Paste your API key");
        openai.formExplanation = QStringLiteral("Paste the secret key you generated on the OpenAI platform.");
        openai.keyHint = QStringLiteral("sk-...");
        openai.doneHeading = QStringLiteral("OpenAI connected");
        openai.doneSentence = QStringLiteral("I can now generate Sora videos using your OpenAI key.");

        Member azure;
        azure.key = QStringLiteral("azure_openai");
        azure.purpose = QStringLiteral("IMAGE_GEN");
        azure.fallback = QStringLiteral("azure_openai_save_failed");
        azure.title = QStringLiteral("Connect Azure OpenAI");
        azure.instructionsHeading = QStringLiteral("Get your Azure OpenAI credentials");
        azure.instructionsIntro = QStringLiteral(
            "Walk through these in the Azure portal. Keep this screen open — you'll come back to paste both values.");
        azure.instructions = {
            {QStringLiteral("Sign in to the Azure portal"), QStringLiteral("portal.azure.com")},
            {QStringLiteral("Open your Azure OpenAI resource → Keys and Endpoint"),
             QStringLiteral("Navigate to your Azure OpenAI resource and find the Keys and Endpoint section.")},
            {QStringLiteral("Copy KEY 1 (or KEY 2) and the Endpoint URL"),
             QStringLiteral("The endpoint looks like ") + exampleEndpoint},
            {QStringLiteral("Come back here and paste both"),
             QStringLiteral("Paste your API key and endpoint URL on the next screen.")},
        };
        azure.storageNote = QStringLiteral(
            "Your key is stored encrypted. The endpoint URL is stored in plaintext as it is not a secret.");
        azure.formHeading = QStringLiteral("Paste your credentials");
        azure.formExplanation = QStringLiteral("Paste the API key and endpoint URL from your Azure OpenAI resource.");
        azure.keyHint = QStringLiteral("your azure openai api key");
        azure.needsEndpoint = true;
        azure.doneHeading = QStringLiteral("Azure OpenAI connected");
        azure.doneSentence = QStringLiteral("I can now use your Azure OpenAI key for image generation.");

        Member alohaa;
        alohaa.key = QStringLiteral("alohaa");
        alohaa.purpose = QStringLiteral("VOICE");
        alohaa.fallback = QStringLiteral("alohaa_save_failed");
        alohaa.title = QStringLiteral("Connect Alohaa");
        alohaa.instructionsHeading = QStringLiteral("Get your Alohaa API key");
        alohaa.instructionsIntro = QStringLiteral(
            "Walk through these in your Alohaa dashboard. Keep this screen open — you'll come back to paste the key.");
        alohaa.instructions = {
            {QStringLiteral("Sign in to your Alohaa dashboard"), QStringLiteral("app.alohaa.ai")},
            {QStringLiteral("Open Settings → Integrations → API Keys"),
             QStringLiteral("Find the API Keys section under Integrations.")},
            {QStringLiteral("Click Generate API Key"), QStringLiteral("A new key will be created for you.")},
            {comeBack, QStringLiteral("Copy the key and paste it on the next screen.")},
        };
        alohaa.storageNote = QStringLiteral(
            "Your key is stored encrypted in your account. Revoke it anytime from the Alohaa dashboard.");
        alohaa.formHeading = QStringLiteral("Paste your API key");
        alohaa.formExplanation = QStringLiteral("Paste the API key you generated in your Alohaa dashboard.");
        alohaa.keyHint = QStringLiteral("your alohaa api key");
        alohaa.doneHeading = QStringLiteral("Alohaa connected");
        alohaa.doneSentence = QStringLiteral("I can now make and receive voice calls on your behalf.");

        Member bolna;
        bolna.key = QStringLiteral("bolna");
        bolna.purpose = QStringLiteral("VOICE");
        bolna.fallback = QStringLiteral("bolna_save_failed");
        bolna.title = QStringLiteral("Connect Bolna");
        bolna.instructionsHeading = QStringLiteral("Get your Bolna API key");
        bolna.instructionsIntro = QStringLiteral(
            "Walk through these in your Bolna dashboard. Keep this screen open — you'll come back to paste the key.");
        bolna.instructions = {
            {QStringLiteral("Sign in to your Bolna dashboard"), QStringLiteral("platform.bolna.ai")},
            {QStringLiteral("Click your profile → API Keys"),
             QStringLiteral("Open your profile menu to find the API Keys section.")},
            {QStringLiteral("Create a new API key"), QStringLiteral("Generate a new key for {brand}.")},
            {comeBack, QStringLiteral("Copy the key and paste it on the next screen.")},
        };
        bolna.storageNote = QStringLiteral("Your key is stored encrypted in your account.");
        bolna.formHeading = QStringLiteral("Paste your API key");
        bolna.formExplanation = QStringLiteral("Paste the API key you generated in your Bolna dashboard.");
        bolna.keyHint = QStringLiteral("your bolna api key");
        bolna.doneHeading = QStringLiteral("Bolna connected");
        bolna.doneSentence = QStringLiteral("I can now run AI voice agents on your behalf.");

        Member heygen;
        heygen.key = QStringLiteral("heygen");
        heygen.purpose = QStringLiteral("VIDEO_GEN");
        heygen.fallback = QStringLiteral("heygen_save_failed");
        heygen.title = QStringLiteral("Connect HeyGen");
        heygen.instructionsHeading = QStringLiteral("Get your HeyGen API token");
        heygen.instructionsIntro = QStringLiteral(
            "Walk through these in your HeyGen account. Keep this screen open — you'll come back to paste the key.");
        heygen.instructions = {
            {QStringLiteral("Sign in to HeyGen"), QStringLiteral("app.heygen.com")},
            {QStringLiteral("Click your profile → API Token"),
             QStringLiteral("Open your profile menu and navigate to the API Token section.")},
            {QStringLiteral("Copy your API token"), QStringLiteral("Copy the token shown on that page.")},
            {comeBack, QStringLiteral("Paste your API token on the next screen.")},
        };
        heygen.storageNote = QStringLiteral("Your key is stored encrypted. Revoke it from the HeyGen dashboard anytime.");
        heygen.formHeading = QStringLiteral("Paste your API token");
        heygen.formExplanation = QStringLiteral("Paste the API token you copied from your HeyGen profile.");
        heygen.keyHint = QStringLiteral("your heygen api token");
        heygen.doneHeading = QStringLiteral("HeyGen connected");
        heygen.doneSentence = QStringLiteral("I can now create AI avatar videos using your account.");
        return QList<Member>{openai, azure, alohaa, bolna, heygen};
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

void ApiKeySetupViewModel::setEndpoint(const QString& value)
{
    if (_endpoint == value)
        return;
    _endpoint = value;
    emit formChanged();
}

void ApiKeySetupViewModel::setApiKey(const QString& value)
{
    if (_apiKey == value)
        return;
    _apiKey.fill(QLatin1Char('\0'));
    _apiKey = value;
    emit formChanged();
}

bool ApiKeySetupViewModel::canSubmit() const
{
    if (!_member || busy() || _apiKey.trimmed().isEmpty())
        return false;
    return !_member->needsEndpoint || !_endpoint.trimmed().isEmpty();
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

void ApiKeySetupViewModel::submit()
{
    if (!canSubmit())
        return;
    run([this](const Alive& alive) { return runSubmit(alive); }, &R::failureText);
}

QCoro::Task<QString> ApiKeySetupViewModel::runSubmit(Alive alive)
{
    const Member member = *_member;
    auto request = ConnectorKeyService::saveUserConnection(saveBody(member, _apiKey, _endpoint));
    const ordered_json reply = co_await std::move(request);
    if (!alive)
        co_return QString();
    if (auto error = R::apiKeyReplyError(reply, member.fallback))
        co_return *error;  // shown exactly as the service sent it
    go(2);
    co_return QString();
}
