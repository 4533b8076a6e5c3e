#include "services/vertical_onboarding_service.h"

#include "services/preferences.h"

#include <stdexcept>

VerticalOnboardingState VerticalOnboardingService::decode(const QString& text)
{
    const ordered_json j = Json::parse(text.toUtf8());
    if (j.is_discarded() || !j.is_object())
        return {};
    return VerticalOnboardingState::fromJson(j).value_or(VerticalOnboardingState{});
}

QCoro::Task<VerticalOnboardingState> VerticalOnboardingService::loadState()
{
    const auto text = Preferences::instance().getString(storageKey);
    co_return text ? decode(*text) : VerticalOnboardingState{};
}

QCoro::Task<void> VerticalOnboardingService::saveState(VerticalOnboardingState state)
{
    auto& prefs = Preferences::instance();
    const QString text = QString::fromUtf8(Json::dump(state.toJson()));
    prefs.setString(storageKey, text);
    if (prefs.getString(storageKey) != text)
        throw std::runtime_error("the onboarding state was not saved");
    co_return;
}

QCoro::Task<void> VerticalOnboardingService::resetState()
{
    auto& prefs = Preferences::instance();
    prefs.remove(storageKey);
    if (prefs.contains(storageKey))
        throw std::runtime_error("the onboarding state was not removed");
    co_return;
}
