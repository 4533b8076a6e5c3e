/*
 * Ends the onboarding flow by choosing a hand-off from the provider's state, stamping completion
 * and navigating to the hand-off's route. proceed() treats both of its writes as optional, so a
 * failed one is logged and the user still moves on. Both actions work on copies of the provider
 * pointer and the navigate function, and navigate only while `alive` holds.
 */
#include "pages/onboarding_v2/onboarding_ready_view_model.h"

#include "core/current_router_go.h"
#include "pages/onboarding_v2/vertical_onboarding_follow.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "state/app_scope.h"
#include "utils/debug_print.h"

OnboardingReadyViewModel::OnboardingReadyViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _navigate = goOnCurrentRouter;
    setProvider(AppScope::instance().verticalOnboarding());
}

void OnboardingReadyViewModel::setProvider(VerticalOnboardingProvider* provider)
{
    // The signal is also emitted by hand, because swapping the provider can itself change what
    // handoff() returns.
    followVerticalOnboarding(this, _provider, provider, &OnboardingReadyViewModel::changed);
    emit changed();
}

const OnboardingReadyViewModel::_Handoff& OnboardingReadyViewModel::_resolveHandoff(const VerticalOnboardingState& state)
{
    // Both conditions must hold: "political" with role "politician" gets the walker, while
    // "political" with another role gets the stub.
    if (state.verticalId == QStringLiteral("political") &&
        state.selections.value(QStringLiteral("role")) == QLatin1String("politician"))
        return walkerHandoff;
    return stubHandoff;
}

const OnboardingReadyViewModel::_Handoff& OnboardingReadyViewModel::handoff() const
{
    return _provider ? _resolveHandoff(_provider->state()) : stubHandoff;
}

void OnboardingReadyViewModel::proceed()
{
    QPointer<VerticalOnboardingProvider> provider = _provider;
    auto navigate = _navigate;
    run(
        [provider, navigate](const Alive& alive) -> QCoro::Task<QString> {
            // Without a provider the press ends quietly, with no navigation.
            if (!provider)
                co_return QString();
            // The hand-off this press was made on.
            const _Handoff& target = _resolveHandoff(provider->state());
            // The target is settled before this await, so a state change made by complete() cannot
            // redirect the press.
            try {
                auto stamp = provider->complete();
                co_await std::move(stamp);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[OnboardingReadyPage] completion not stored: ") + QString::fromUtf8(e.what()));
            }
            if (target.markIntroComplete) {
                // Best effort, and quiet: the walker reads the introduction again on its own.
                try {
                    OnboardingWalkerApi api;
                    auto mark = api.markIntroComplete(std::nullopt, RequestOptions::quiet());
                    co_await std::move(mark);
                } catch (const std::exception& e) {
                    debugPrint(QStringLiteral("[OnboardingReadyPage] markIntroComplete failed: ") + QString::fromUtf8(e.what()));
                }
            }
            if (alive)
                navigate(QString::fromUtf8(target.route));
            co_return QString();
        },
        {});
}

void OnboardingReadyViewModel::back()
{
    QPointer<VerticalOnboardingProvider> provider = _provider;
    auto navigate = _navigate;
    run(
        [provider, navigate](const Alive& alive) -> QCoro::Task<QString> {
            // Unlike in proceed(), a missing provider still navigates, but an exception from
            // goBack() is not caught here and skips the navigation.
            if (provider) {
                auto task = provider->goBack();
                co_await std::move(task);
            }
            if (alive)
                navigate(flowLocation);
            co_return QString();
        },
        {});
}
