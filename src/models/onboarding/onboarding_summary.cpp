#include "models/onboarding/onboarding_summary.h"

#include <limits>

namespace StepOnboarding {

namespace {
constexpr qint64 kMaxCount = std::numeric_limits<int>::max();
ordered_json summaryText(const std::optional<QString>& value)
{
    return value ? ordered_json(Json::sstr(*value)) : ordered_json(nullptr);
}
ordered_json summaryTime(const std::optional<QDateTime>& value)
{
    return value ? ordered_json(Json::sstr(StrictJson::isoString(*value))) : ordered_json(nullptr);
}
}  // namespace

OnboardingStepSummary OnboardingStepSummary::fromJson(const ordered_json& j)
{
    OnboardingStepSummary s;
    s.stepId = StrictJson::optString(j, "stepId").value_or(StrictJson::string(j, "id"));
    s.title = StrictJson::string(j, "title");
    s.status = stepStateFromWire(StrictJson::string(j, "status"));
    s.message = StrictJson::optString(j, "message");
    s.durationMs = StrictJson::optInteger(j, "durationMs", 0);
    return s;
}

ordered_json OnboardingStepSummary::toJson() const
{
    ordered_json j = ordered_json::object();
    j["stepId"] = Json::sstr(stepId);
    j["title"] = Json::sstr(title);
    j["status"] = Json::sstr(stepStateToWire(status));
    j["message"] = summaryText(message);
    j["durationMs"] = durationMs ? ordered_json(*durationMs) : ordered_json(nullptr);
    return j;
}

SupporterCardSummary SupporterCardSummary::fromJson(const ordered_json& j)
{
    SupporterCardSummary s;
    s.cardId = StrictJson::string(j, "cardId");
    s.supportLink = StrictJson::string(j, "supportLink");
    s.qrCodeDataUrl = StrictJson::optString(j, "qrCodeDataUrl");
    return s;
}

ordered_json SupporterCardSummary::toJson() const
{
    ordered_json j = ordered_json::object();
    j["cardId"] = Json::sstr(cardId);
    j["supportLink"] = Json::sstr(supportLink);
    j["qrCodeDataUrl"] = summaryText(qrCodeDataUrl);
    return j;
}

QString OnboardingSummary::formattedDuration() const
{
    if (!totalDurationMs)
        return {};
    const qint64 seconds = *totalDurationMs / 1000;
    const qint64 minutes = seconds / 60;
    if (minutes < 1)
        return QString::number(seconds) + QLatin1Char('s');
    return QString::number(minutes) + QStringLiteral("m ") + QString::number(seconds % 60) + QLatin1Char('s');
}

OnboardingSummary OnboardingSummary::fromJson(const ordered_json& j)
{
    const ordered_json& source = [&]() -> const ordered_json& {
        if (const auto* data = StrictJson::optObject(j, "data"))
            return *data;
        return j;
    }();
    OnboardingSummary s;
    if (const auto* steps = StrictJson::optList(source, "steps")) {
        for (const auto& step : *steps) {
            if (!step.is_object())
                StrictJson::typeError("steps", "a list of maps", step);
            s.steps << OnboardingStepSummary::fromJson(step);
        }
    }
    qint64 completed = 0, skipped = 0, failed = 0;
    for (const auto& step : s.steps) {
        completed += step.status == OnboardingStepState::completed;
        skipped += step.status == OnboardingStepState::skipped;
        failed += step.status == OnboardingStepState::failed;
    }
    s.completedCount = StrictJson::optInteger(source, "completedCount", 0, kMaxCount).value_or(completed);
    s.skippedCount = StrictJson::optInteger(source, "skippedCount", 0, kMaxCount).value_or(skipped);
    s.failedCount = StrictJson::optInteger(source, "failedCount", 0, kMaxCount).value_or(failed);
    s.totalCount = StrictJson::optInteger(source, "totalCount", 0, kMaxCount).value_or(s.steps.size());
    s.totalDurationMs = StrictJson::optInteger(source, "totalDurationMs", 0);
    s.startedAt = readDateTime(source, "startedAt");
    s.completedAt = readDateTime(source, "completedAt");
    if (const auto* card = StrictJson::optObject(source, "supporterCard"))
        s.supporterCard = SupporterCardSummary::fromJson(*card);
    return s;
}

ordered_json OnboardingSummary::toJson() const
{
    ordered_json j = ordered_json::object();
    ordered_json list = ordered_json::array();
    for (const auto& step : steps)
        list.push_back(step.toJson());
    j["steps"] = list;
    j["completedCount"] = completedCount;
    j["skippedCount"] = skippedCount;
    j["failedCount"] = failedCount;
    j["totalCount"] = totalCount;
    j["totalDurationMs"] = totalDurationMs ? ordered_json(*totalDurationMs) : ordered_json(nullptr);
    j["startedAt"] = summaryTime(startedAt);
    j["completedAt"] = summaryTime(completedAt);
    j["supporterCard"] = supporterCard ? supporterCard->toJson() : ordered_json(nullptr);
    return j;
}

}  // namespace StepOnboarding
