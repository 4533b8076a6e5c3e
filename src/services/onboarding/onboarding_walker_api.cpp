#include "services/onboarding/onboarding_walker_api.h"

#include "models/json_fields.h"
#include "services/dio_client.h"
#include "utils/debug_print.h"

namespace {

QString walkerSubstepPath(const QString& moduleId, const QString& substepId, const char* action)
{
    return DioClient::path(
        {QStringLiteral("onboarding"), QStringLiteral("substep"), moduleId, substepId, QString::fromLatin1(action)});
}

// The reply as an object, or a shape error naming the call.
ordered_json walkerObjectOf(const DioResponse& response, const QString& shapeMessage)
{
    ordered_json body = response.json();
    if (!body.is_object())
        throw WalkerStateError(shapeMessage + OnboardingWalkerApi::replyText(response.body));
    return body;
}

QString walkerErrorText(const std::exception& e)
{
    if (const auto* dio = dynamic_cast<const DioException*>(&e))
        return dio->message;
    return QString::fromUtf8(e.what());
}

}  // namespace

QString OnboardingWalkerApi::replyText(const QByteArray& body)
{
    const ordered_json parsed = Json::parse(body);
    return parsed.is_discarded() ? QString::fromUtf8(body) : QString::fromUtf8(Json::dump(parsed));
}

QCoro::Task<WalkerState> OnboardingWalkerApi::getState(bool quiet)
{
    const RequestOptions options = RequestOptions::quiet(quiet);
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/onboarding/state"), options);
    co_return WalkerState::fromJson(walkerObjectOf(response, QStringLiteral("Unexpected GET /onboarding/state shape: ")));
}

QCoro::Task<SubstepGenerateResult> OnboardingWalkerApi::generateSubstep(QString moduleId, QString substepId)
{
    const DioResponse response = co_await DioClient::instance().post(walkerSubstepPath(moduleId, substepId, "generate"),
                                                                     ordered_json::object());
    co_return SubstepGenerateResult::fromJson(
        walkerObjectOf(response, QStringLiteral("Unexpected POST /onboarding/substep/.../generate shape: ")));
}

QCoro::Task<ordered_json> OnboardingWalkerApi::commitSubstep(ordered_json editedOutputs, QString moduleId, QString substepId,
                                                             bool quiet)
{
    ordered_json body = ordered_json::object();
    body["editedOutputs"] = std::move(editedOutputs);
    const RequestOptions options = RequestOptions::quiet(quiet);
    const DioResponse response = co_await DioClient::instance().post(walkerSubstepPath(moduleId, substepId, "commit"), body,
                                                                     options);
    ordered_json reply = response.json();
    co_return reply.is_object() ? reply : ordered_json::object();
}

QCoro::Task<WalkerCompletion> OnboardingWalkerApi::complete()
{
    const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/onboarding/complete"));
    co_return WalkerCompletion::fromJson(
        walkerObjectOf(response, QStringLiteral("Unexpected POST /onboarding/complete shape: ")));
}

QCoro::Task<void> OnboardingWalkerApi::goBack()
{
    co_await DioClient::instance().post(QStringLiteral("/onboarding/walker/back"));
}

QCoro::Task<void> OnboardingWalkerApi::markIntroComplete(std::optional<ordered_json> data, RequestOptions options)
{
    ordered_json body = ordered_json::object();
    if (data) {
        ordered_json introduction = ordered_json::object();
        introduction["data"] = std::move(*data);
        body["introduction"] = std::move(introduction);
    }
    body["introductionStatus"] = "COMPLETED";
    co_await DioClient::instance().put(QStringLiteral("/onboarding/step/introduction"), body, options);
}

QCoro::Task<QList<PersonaConnectionEntry>> OnboardingWalkerApi::listPersonaConnections(QString professionType)
{
    RequestOptions options;
    options.query = {{QStringLiteral("professionType"), professionType}};
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/onboarding/persona-connections"), options);
    const ordered_json body = walkerObjectOf(response, QStringLiteral("Unexpected GET /onboarding/persona-connections shape: "));
    co_return WalkerJson::records<PersonaConnectionEntry>(body, "connections", &PersonaConnectionEntry::fromJson);
}

QCoro::Task<QList<ResearchSubstepEntry>> OnboardingWalkerApi::listResearchSubsteps(QString professionType)
{
    RequestOptions options;
    options.query = {{QStringLiteral("professionType"), professionType}};
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/onboarding/config/substeps/research"),
                                                                    options);
    const ordered_json body = walkerObjectOf(response,
                                             QStringLiteral("Unexpected GET /onboarding/config/substeps/research shape: "));
    co_return WalkerJson::records<ResearchSubstepEntry>(body, "substeps", &ResearchSubstepEntry::fromJson);
}

QCoro::Task<std::optional<IdentityHint>> OnboardingWalkerApi::getIdentityHint()
{
    try {
        // Silent: most accounts have no hint, and a 404 says just that.
        const RequestOptions options = RequestOptions::quiet();
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/onboarding/identity-hint"), options);
        const ordered_json body = response.json();
        if (!body.is_object())
            co_return std::nullopt;
        IdentityHint hint = IdentityHint::fromJson(body);
        if (hint.isEmpty())
            co_return std::nullopt;
        co_return hint;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

QCoro::Task<bool> OnboardingWalkerApi::patchResearchContextIdentity(QString context)
{
    try {
        ordered_json body = ordered_json::object();
        body["context"] = Json::sstr(context);
        const RequestOptions options = RequestOptions::quiet();
        co_await DioClient::instance().patch(QStringLiteral("/onboarding/research-context/identity"), body, options);
        co_return true;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingWalkerApi] patchResearchContextIdentity soft-fail: ") + walkerErrorText(e));
    }
    co_return false;
}

QCoro::Task<void> OnboardingWalkerApi::triggerScrape()
{
    try {
        const RequestOptions options = RequestOptions::quiet();
        co_await DioClient::instance().post(QStringLiteral("/onboarding/scrape/trigger"), std::nullopt, options);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingWalkerApi] triggerScrape failed (fire-and-forget): ") + walkerErrorText(e));
    }
}

QCoro::Task<LinkedInCompanyAnchor> OnboardingWalkerApi::getLinkedInCompanies()
{
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/onboarding/linkedin/companies"));
    co_return LinkedInCompanyAnchor::fromJson(
        walkerObjectOf(response, QStringLiteral("Unexpected GET /onboarding/linkedin/companies shape: ")));
}

QCoro::Task<void> OnboardingWalkerApi::selectLinkedInCompany(QString slug)
{
    ordered_json body = ordered_json::object();
    body["slug"] = Json::sstr(slug);
    co_await DioClient::instance().post(QStringLiteral("/onboarding/linkedin/select-company"), body);
}

QCoro::Task<void> OnboardingWalkerApi::requestAssistedConnect(QString category, std::optional<QString> vendorNames, bool quiet)
{
    ordered_json body = ordered_json::object();
    body["category"] = Json::sstr(category);
    if (vendorNames && !vendorNames->isEmpty())
        body["vendorNames"] = Json::sstr(*vendorNames);
    const RequestOptions options = RequestOptions::quiet(quiet);
    co_await DioClient::instance().post(QStringLiteral("/onboarding/assisted-connect"), body, options);
}

namespace {}  // namespace

QCoro::Task<void> OnboardingWalkerApi::commitConnect(QStringList selectedProviders, bool skipped)
{
    ordered_json outputs = ordered_json::object();
    outputs["selectedProviders"] = JsonFields::wireValue(selectedProviders);
    if (skipped)
        outputs["skipped"] = true;
    // The connect page says a failed save in its own words, above its footer.
    co_await commitSubstep(std::move(outputs), QStringLiteral("connect"), QStringLiteral("connect"), true);
}

QCoro::Task<void> OnboardingWalkerApi::commitConditionalConnect(QStringList selectedProviders, bool skipped)
{
    ordered_json outputs = ordered_json::object();
    outputs["selectedProviders"] = JsonFields::wireValue(selectedProviders);
    outputs["skipped"] = skipped;
    // So does the conditional page, above its footer or in its error view.
    co_await commitSubstep(std::move(outputs), QStringLiteral("conditional-connect"), QStringLiteral("pick"), true);
}

QCoro::Task<void> OnboardingWalkerApi::commitAchievementPicks(QStringList picks)
{
    ordered_json outputs = ordered_json::object();
    outputs["picks"] = JsonFields::wireValue(picks);
    // The outcomes page says a failed save in its own words, above Continue.
    co_await commitSubstep(std::move(outputs), QStringLiteral("achievement-proposal"), QStringLiteral("pick"), true);
}

QCoro::Task<void> OnboardingWalkerApi::commitAchievementSkip()
{
    ordered_json outputs = ordered_json::object();
    outputs["picks"] = ordered_json::array();
    outputs["skipped"] = true;
    co_await commitSubstep(std::move(outputs), QStringLiteral("achievement-proposal"), QStringLiteral("pick"), true);
}

QCoro::Task<ModulePickerCatalog> OnboardingWalkerApi::generateModulePicker()
{
    const DioResponse response = co_await DioClient::instance().post(
        QStringLiteral("/onboarding/substep/module-picker/picker/generate"), ordered_json::object());
    co_return ModulePickerCatalog::fromJson(
        walkerObjectOf(response, QStringLiteral("Unexpected module-picker generate shape: ")));
}

QCoro::Task<QList<IngestionConnectorStatus>> OnboardingWalkerApi::getIngestionStatus()
{
    try {
        // Nothing is shown for a failure: the strip just stays hidden.
        const RequestOptions options = RequestOptions::quiet();
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/onboarding/ingestion-status"), options);
        const ordered_json body = response.json();
        if (!body.is_object())
            co_return {};
        co_return WalkerJson::records<IngestionConnectorStatus>(body, "connectors", &IngestionConnectorStatus::fromJson);
    } catch (const std::exception&) {
    }
    co_return {};
}

QCoro::Task<void> OnboardingWalkerApi::submitTeamInvites(QList<ordered_json> invites)
{
    ordered_json list = ordered_json::array();
    for (auto& invite : invites)
        list.push_back(std::move(invite));
    ordered_json body = ordered_json::object();
    body["invites"] = std::move(list);
    co_await DioClient::instance().post(QStringLiteral("/onboarding/team-invites"), body);
}
