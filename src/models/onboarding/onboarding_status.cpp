#include "models/onboarding/onboarding_status.h"

#include "models/wire_words.h"

#include <array>

namespace StepOnboarding {

namespace {
ordered_json optText(const std::optional<QString>& value)
{
    return value ? ordered_json(Json::sstr(*value)) : ordered_json(nullptr);
}
ordered_json optTime(const std::optional<QDateTime>& value)
{
    return value ? ordered_json(Json::sstr(StrictJson::isoString(*value))) : ordered_json(nullptr);
}
StepStatus* findIn(QList<std::pair<QString, StepStatus>>& map, const QString& id)
{
    for (auto& [key, value] : map)
        if (key == id)
            return &value;
    return nullptr;
}

struct LegacyKey {
    const char* key;
    const char* stepId;
};
constexpr std::array<LegacyKey, 11> kLegacyKeys{{{"introductionStatus", "introduction"},
                                                 {"researchStatus", "research"},
                                                 {"twitterStatus", "twitter"},
                                                 {"narrativeStatus", "narrative"},
                                                 {"promptsStatus", "prompts"},
                                                 {"discoveryStatus", "discovery"},
                                                 {"keywordsStatus", "keywords"},
                                                 {"newsFeedsStatus", "news_feeds"},
                                                 {"calendarStatus", "calendar"},
                                                 {"whatsappStatus", "whatsapp"},
                                                 {"goalsStatus", "goals"}}};
constexpr std::array<const char*, 3> kLegacySubstepMaps{"research", "twitter", "discovery"};

constexpr WireWords::Word<OnboardingState> kOverallWords[]{{OnboardingState::notStarted, "NOT_STARTED"},
                                                           {OnboardingState::inProgress, "IN_PROGRESS"},
                                                           {OnboardingState::completed, "COMPLETED"},
                                                           {OnboardingState::failed, "FAILED"}};
constexpr WireWords::Word<OnboardingState> kOverallLogNames[]{{OnboardingState::notStarted, "OnboardingState.notStarted"},
                                                              {OnboardingState::inProgress, "OnboardingState.inProgress"},
                                                              {OnboardingState::completed, "OnboardingState.completed"},
                                                              {OnboardingState::failed, "OnboardingState.failed"}};
constexpr WireWords::Word<OnboardingStepState> kStepWords[]{{OnboardingStepState::pending, "PENDING"},
                                                            {OnboardingStepState::inProgress, "IN_PROGRESS"},
                                                            {OnboardingStepState::completed, "COMPLETED"},
                                                            {OnboardingStepState::failed, "FAILED"},
                                                            {OnboardingStepState::skipped, "SKIPPED"}};
}  // namespace

OnboardingState overallStateFromWire(const QString& wire)
{
    return WireWords::valueOf(kOverallWords, wire.toUpper(), OnboardingState::notStarted);
}

QString overallStateToWire(OnboardingState state) { return WireWords::wordOf(kOverallWords, state, "NOT_STARTED"); }

QString overallStateLogName(OnboardingState state)
{
    return WireWords::wordOf(kOverallLogNames, state, "OnboardingState.notStarted");
}

OnboardingStepState stepStateFromWire(const QString& wire)
{
    return WireWords::valueOf(kStepWords, wire.toUpper(), OnboardingStepState::pending);
}

QString stepStateToWire(OnboardingStepState state) { return WireWords::wordOf(kStepWords, state, "PENDING"); }

std::optional<QDateTime> readDateTime(const ordered_json& j, std::string_view key)
{
    const auto text = StrictJson::optString(j, key);
    return text ? Json::parseDateTime(*text) : std::nullopt;
}

StepStatus StepStatus::fromJson(const ordered_json& j)
{
    StepStatus s;
    s.status = stepStateFromWire(StrictJson::string(j, "status"));
    s.message = StrictJson::optString(j, "message");
    s.error = StrictJson::optString(j, "error");
    s.startedAt = readDateTime(j, "startedAt");
    s.completedAt = readDateTime(j, "completedAt");
    return s;
}

ordered_json StepStatus::toJson() const
{
    ordered_json j = ordered_json::object();
    j["status"] = Json::sstr(stepStateToWire(status));
    j["message"] = optText(message);
    j["error"] = optText(error);
    j["startedAt"] = optTime(startedAt);
    j["completedAt"] = optTime(completedAt);
    return j;
}

const StepStatus* OnboardingStatus::find(const QString& stepId) const
{
    for (const auto& [key, value] : stepStatuses)
        if (key == stepId)
            return &value;
    return nullptr;
}

StepStatus OnboardingStatus::getStepStatus(const QString& stepId) const
{
    const auto* s = find(stepId);
    return s ? *s : StepStatus{};
}

bool OnboardingStatus::hasInProgressStep() const
{
    for (const auto& entry : stepStatuses)
        if (entry.second.status == OnboardingStepState::inProgress)
            return true;
    return false;
}

int OnboardingStatus::completedCount() const
{
    int n = 0;
    for (const auto& entry : stepStatuses)
        if (countsAsDone(entry.second.status))
            ++n;
    return n;
}

OnboardingStatus OnboardingStatus::fromJson(const ordered_json& j)
{
    const ordered_json& source = [&]() -> const ordered_json& {
        if (const auto* data = StrictJson::optObject(j, "data"))
            return *data;
        return j;
    }();
    OnboardingStatus s;
    if (const auto* entries = StrictJson::optObject(source, "stepStatuses")) {
        for (const auto& [key, value] : entries->items()) {
            if (value.is_object()) {
                s.stepStatuses.append({Json::qstr(key), StepStatus::fromJson(value)});
            } else if (value.is_string()) {
                StepStatus only;
                only.status = stepStateFromWire(Json::qstr(value.get<std::string>()));
                s.stepStatuses.append({Json::qstr(key), only});
            }
        }
    }
    for (const auto& legacy : kLegacyKeys) {
        if (!source.is_object() || !source.contains(legacy.key))
            continue;
        const ordered_json& value = source[legacy.key];
        if (!value.is_null() && !value.is_string())
            StrictJson::typeError(legacy.key, "a string", value);
        const QString stepId = QString::fromLatin1(legacy.stepId);
        if (findIn(s.stepStatuses, stepId))
            continue;
        StepStatus only;
        only.status = value.is_null() ? OnboardingStepState::pending : stepStateFromWire(Json::qstr(value.get<std::string>()));
        s.stepStatuses.append({stepId, only});
    }
    for (const char* mapKey : kLegacySubstepMaps) {
        const auto* map = Json::field(source, mapKey);
        if (!map || !map->is_object())
            continue;
        QList<SubstepStatus> substeps;
        for (const auto& [key, value] : map->items()) {
            if (!value.is_object())
                continue;
            const auto* state = Json::field(value, "status");
            if (!state || !state->is_string())
                continue;
            SubstepStatus sub;
            sub.substepId = Json::qstr(key);
            sub.status = stepStateFromWire(Json::qstr(state->get<std::string>()));
            sub.title = StrictJson::optString(value, "title");
            sub.error = StrictJson::optString(value, "error");
            substeps << sub;
        }
        if (substeps.isEmpty())
            continue;
        const QString stepId = QString::fromLatin1(mapKey);
        if (auto* existing = findIn(s.stepStatuses, stepId)) {
            existing->substeps = substeps;
        } else {
            StepStatus fresh;
            fresh.substeps = substeps;
            s.stepStatuses.append({stepId, fresh});
        }
    }
    s.userId = StrictJson::optString(source, "userId");
    s.overallStatus = overallStateFromWire(StrictJson::string(source, "overallStatus"));
    s.currentStepId = StrictJson::optString(source, "currentStepId");
    return s;
}

ordered_json OnboardingStatus::toJson() const
{
    ordered_json j = ordered_json::object();
    j["userId"] = optText(userId);
    j["overallStatus"] = Json::sstr(overallStateToWire(overallStatus));
    ordered_json entries = ordered_json::object();
    for (const auto& [key, value] : stepStatuses)
        entries[Json::sstr(key)] = value.toJson();
    j["stepStatuses"] = entries;
    j["currentStepId"] = optText(currentStepId);
    return j;
}

}  // namespace StepOnboarding
