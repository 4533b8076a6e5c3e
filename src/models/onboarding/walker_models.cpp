#include "models/onboarding/walker_models.h"

#include <algorithm>

using namespace StrictJson;

namespace {
// A present key must hold a string; the record does not keep it.
void requireStringIfPresent(const ordered_json& j, std::string_view key) { (void)optString(j, key); }
QString requiredString(const ordered_json& j, std::string_view key)
{
    const auto value = optString(j, key);
    if (!value)
        throw ModelParseError("missing required key \"" + std::string(key) + "\"");
    return *value;
}
}  // namespace

QStringList WalkerJson::texts(const ordered_json& j, std::string_view key)
{
    QStringList out;
    if (const auto* list = optList(j, key))
        for (const auto& e : *list)
            if (e.is_string())
                out << Json::qstr(e.get_ref<const std::string&>());
    return out;
}

WalkerSubstepKind walkerSubstepKindFromWire(const QString& wire)
{
    if (wire == QLatin1String("module"))
        return WalkerSubstepKind::module;
    if (wire == QLatin1String("research"))
        return WalkerSubstepKind::research;
    return WalkerSubstepKind::meta;
}

QString walkerSubstepKindWire(WalkerSubstepKind kind)
{
    switch (kind) {
    case WalkerSubstepKind::module: return QStringLiteral("module");
    case WalkerSubstepKind::research: return QStringLiteral("research");
    case WalkerSubstepKind::meta: break;
    }
    return QStringLiteral("meta");
}

WalkerProgress WalkerProgress::fromJson(const ordered_json& j)
{
    WalkerProgress p;
    p.completed = optTruncated(j, "completed").value_or(0);
    p.total = optTruncated(j, "total").value_or(0);
    return p;
}

WalkerCurrentSubstep WalkerCurrentSubstep::fromJson(const ordered_json& j)
{
    WalkerCurrentSubstep s;
    s.moduleId = requiredString(j, "moduleId");
    s.substepId = requiredString(j, "substepId");
    s.kind = walkerSubstepKindFromWire(string(j, "kind"));
    s.answerType = string(j, "answerType", QStringLiteral("text"));
    s.title = optString(j, "title");
    s.description = optString(j, "description");
    if (const auto* config = optObject(j, "config"))
        s.config = *config;
    return s;
}

WalkerState WalkerState::fromJson(const ordered_json& j)
{
    WalkerState state;
    if (const auto* current = optObject(j, "currentSubstep"))
        state.currentSubstep = WalkerCurrentSubstep::fromJson(*current);
    const auto* progress = optObject(j, "progress");
    state.progress = WalkerProgress::fromJson(progress ? *progress : ordered_json::object());
    requireStringIfPresent(j, "researchOutcome");
    return state;
}

SubstepCandidate SubstepCandidate::fromJson(const ordered_json& j)
{
    SubstepCandidate c;
    c.id = string(j, "id");
    c.label = string(j, "label");
    const auto* confidence = Json::field(j, "confidence");
    if (confidence && confidence->is_number())
        c.confidence = std::clamp(confidence->get<double>(), 0.0, 1.0);
    if (!(c.confidence >= 0.0))  // NaN
        c.confidence = 0;
    requireStringIfPresent(j, "source");
    return c;
}

OperatesCandidate OperatesCandidate::fromJson(const ordered_json& j)
{
    OperatesCandidate c;
    c.name = string(j, "name");
    c.canonicalId = optString(j, "canonical_id");
    (void)optNumber(j, "confidence");
    requireStringIfPresent(j, "source_evidence");
    return c;
}

OperatesCandidates OperatesCandidates::fromJson(const ordered_json& j)
{
    OperatesCandidates o;
    o.categoryHint = string(j, "category_hint", QStringLiteral("OTHER"));
    o.discoveryMode = string(j, "discovery_mode", QStringLiteral("DISCOVERED"));
    o.state = optString(j, "state");
    requireStringIfPresent(j, "country");
    requireStringIfPresent(j, "level");
    o.candidates = WalkerJson::records<OperatesCandidate>(j, "candidates", &OperatesCandidate::fromJson);
    return o;
}

SubstepGenerateResult SubstepGenerateResult::fromJson(const ordered_json& j)
{
    SubstepGenerateResult r;
    r.candidates = WalkerJson::records<SubstepCandidate>(j, "candidates", &SubstepCandidate::fromJson);
    if (const auto* hooks = optList(j, "pamperingHooks"))
        for (const auto& h : *hooks)
            r.pamperingHooks << h;
    r.summary = optString(j, "summary");
    if (const auto* operates = Json::field(j, "operatesCandidates"); operates && operates->is_object())
        r.operatesCandidates = OperatesCandidates::fromJson(*operates);
    r.source = string(j, "source", QStringLiteral("catalog-defaults"));
    return r;
}

WalkerCompletion WalkerCompletion::fromJson(const ordered_json& j)
{
    WalkerCompletion c;
    if (const auto* modules = optList(j, "modulesActivated"))
        for (const auto& m : *modules)
            c.modulesActivated << stringOf(m, "modulesActivated[]");
    c.mandatesCount = optTruncated(j, "mandatesCount").value_or(0);
    c.subjectsCount = optTruncated(j, "subjectsCount").value_or(0);
    c.streamsCount = optTruncated(j, "streamsCount").value_or(0);
    c.connectionsCount = optTruncated(j, "connectionsCount").value_or(0);
    c.firstBriefingAt = optString(j, "firstBriefingAt");
    return c;
}

IdentityHintHandle IdentityHintHandle::fromJson(const ordered_json& j) { return {string(j, "platform"), string(j, "handle")}; }

IdentityHint IdentityHint::fromJson(const ordered_json& reply)
{
    IdentityHint hint;
    const auto* data = optObject(reply, "data");
    if (!data)
        return hint;
    hint.name = optString(*data, "name");
    hint.handles = WalkerJson::records<IdentityHintHandle>(*data, "handles", &IdentityHintHandle::fromJson);
    hint.website = optString(*data, "website");
    hint.roleLabel = optString(*data, "roleLabel");
    return hint;
}

LinkedInCompanyOption LinkedInCompanyOption::fromJson(const ordered_json& j)
{
    LinkedInCompanyOption o;
    o.slug = string(j, "slug");
    o.displayName = string(j, "displayName");
    o.isCompany = boolean(j, "isCompany");
    o.logoUrl = optString(j, "logoUrl");
    return o;
}

LinkedInCompanyAnchor LinkedInCompanyAnchor::fromJson(const ordered_json& j)
{
    LinkedInCompanyAnchor a;
    a.needsSelection = boolean(j, "needsSelection");
    a.options = WalkerJson::records<LinkedInCompanyOption>(j, "options", &LinkedInCompanyOption::fromJson);
    a.target = optString(j, "target");
    return a;
}

ResearchSubstepEntry ResearchSubstepEntry::fromJson(const ordered_json& j)
{
    ResearchSubstepEntry e;
    e.id = requiredString(j, "id");
    e.title = string(j, "title");
    e.description = optString(j, "description");
    (void)optBool(j, "isOptional");
    return e;
}

ModulePickerCatalogEntry ModulePickerCatalogEntry::fromJson(const ordered_json& j)
{
    ModulePickerCatalogEntry e;
    e.id = string(j, "id");
    e.displayName = string(j, "displayName");
    e.userFacingDescription = string(j, "userFacingDescription");
    e.status = string(j, "status", QStringLiteral("shipped"));
    e.defaultChecked = boolean(j, "defaultChecked");
    e.isUserPickable = boolean(j, "isUserPickable", true);
    e.professionFit = WalkerJson::texts(j, "professionFit");
    if (optList(j, "cadenceOptions"))
        e.cadenceOptions = WalkerJson::texts(j, "cadenceOptions");
    e.outcomeGroup = optString(j, "outcomeGroup");
    e.requiresAssistedSetup = boolean(j, "requiresAssistedSetup");
    e.assistedCategory = optString(j, "assistedCategory");
    (void)optList(j, "requiredConnections");
    return e;
}

ModulePickerCatalog ModulePickerCatalog::fromJson(const ordered_json& j)
{
    ModulePickerCatalog c;
    c.entries = WalkerJson::records<ModulePickerCatalogEntry>(j, "entries", &ModulePickerCatalogEntry::fromJson);
    requireStringIfPresent(j, "professionType");
    return c;
}

std::optional<QString> PersonaConnectionEntry::atLeastOneOfGroup() const
{
    if (!requirementMap)
        return std::nullopt;
    const auto* group = Json::field(*requirementMap, "atLeastOneOf");
    if (!group || !group->is_string())
        return std::nullopt;
    return Json::qstr(group->get_ref<const std::string&>());
}

PersonaConnectionEntry PersonaConnectionEntry::fromJson(const ordered_json& j)
{
    PersonaConnectionEntry e;
    e.provider = string(j, "provider");
    e.recommended = boolean(j, "recommended");
    e.rationale = optString(j, "rationale");
    if (const auto* requirement = Json::field(j, "requirement")) {
        if (requirement->is_string())
            e.requirementText = Json::qstr(requirement->get_ref<const std::string&>());
        else if (requirement->is_object())
            e.requirementMap = *requirement;
    }
    return e;
}

IngestionConnectorStatus IngestionConnectorStatus::fromJson(const ordered_json& j)
{
    IngestionConnectorStatus s;
    s.connector = string(j, "connector");
    s.state = string(j, "state", QStringLiteral("not_started"));
    s.label = string(j, "label");
    (void)optNumber(j, "count");
    return s;
}
