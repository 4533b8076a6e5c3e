#pragma once
// The one client of the onboarding walker's endpoints on the API base. It holds nothing but the
// shared HTTP client, so every page, card and strip makes its own instance. Each call performs
// exactly one request and neither retries nor caches. Unless a call says otherwise, the HTTP
// client's failure (DioException) reaches the caller, and a reply of the wrong shape fails with
// WalkerStateError ("Bad state: Unexpected ... shape: <the reply>"), a present key of the wrong
// type with ModelParseError. Path segments from outside (module and substep ids) are encoded.
#include "models/onboarding/walker_models.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class OnboardingWalkerApi {
public:
    // GET "/onboarding/state"; `quiet` keeps the client's error toast from showing (a header strip
    // that fails only stays hidden).
    QCoro::Task<WalkerState> getState(bool quiet = false);
    // POST ".../substep/<module>/<substep>/generate" with {}.
    QCoro::Task<SubstepGenerateResult> generateSubstep(QString moduleId, QString substepId);
    // POST ".../substep/<module>/<substep>/commit" with {"editedOutputs": outputs}; the reply as a
    // map, an empty one when it is no object.
    // `quiet`: the caller shows its own message for a failure (one failure, one message).
    QCoro::Task<ordered_json> commitSubstep(ordered_json editedOutputs, QString moduleId, QString substepId, bool quiet = false);
    // POST "/onboarding/complete", no body.
    QCoro::Task<WalkerCompletion> complete();
    // POST "/onboarding/walker/back", no body; the reply is ignored.
    QCoro::Task<void> goBack();
    // PUT "/onboarding/step/introduction": {"introduction": {"data": data}} when data is given,
    // then "introductionStatus": "COMPLETED". `options` for a caller that reports failures itself.
    QCoro::Task<void> markIntroComplete(std::optional<ordered_json> data = std::nullopt, RequestOptions options = {});
    // GET "/onboarding/persona-connections?professionType=...": the "connections" entries.
    QCoro::Task<QList<PersonaConnectionEntry>> listPersonaConnections(QString professionType);
    // GET "/onboarding/config/substeps/research?professionType=...": the "substeps" entries.
    QCoro::Task<QList<ResearchSubstepEntry>> listResearchSubsteps(QString professionType);
    // GET "/onboarding/identity-hint"; never fails: any error, and an empty hint, give none.
    QCoro::Task<std::optional<IdentityHint>> getIdentityHint();
    // PATCH "/onboarding/research-context/identity" {"context": text}; never throws: false when the
    // service did not take it (logged, no toast: the caller says so in its own words).
    QCoro::Task<bool> patchResearchContextIdentity(QString context);
    // POST "/onboarding/scrape/trigger", no body; never fails (logged).
    QCoro::Task<void> triggerScrape();
    // GET "/onboarding/linkedin/companies".
    QCoro::Task<LinkedInCompanyAnchor> getLinkedInCompanies();
    // POST "/onboarding/linkedin/select-company" {"slug": slug}.
    QCoro::Task<void> selectLinkedInCompany(QString slug);
    // POST "/onboarding/assisted-connect" {"category"} plus "vendorNames" when given and not empty.
    QCoro::Task<void> requestAssistedConnect(QString category, std::optional<QString> vendorNames = std::nullopt,
                                             bool quiet = false);
    // The commits of the dedicated pages, each through commitSubstep; their replies are dropped.
    // They are quiet: each page tells a failed save itself.
    QCoro::Task<void> commitConnect(QStringList selectedProviders, bool skipped = false);
    QCoro::Task<void> commitConditionalConnect(QStringList selectedProviders, bool skipped);
    QCoro::Task<void> commitAchievementPicks(QStringList picks);
    QCoro::Task<void> commitAchievementSkip();
    // POST "/onboarding/substep/module-picker/picker/generate" with {}.
    QCoro::Task<ModulePickerCatalog> generateModulePicker();
    // GET "/onboarding/ingestion-status": the "connectors" entries; never fails (empty list).
    QCoro::Task<QList<IngestionConnectorStatus>> getIngestionStatus();
    // POST "/onboarding/team-invites" {"invites": [...]} (an empty list when the owner skips).
    QCoro::Task<void> submitTeamInvites(QList<ordered_json> invites);

    // The text form of a reply body in a shape error: its JSON text, or the raw text when it is
    // no JSON.
    static QString replyText(const QByteArray& body);
};
