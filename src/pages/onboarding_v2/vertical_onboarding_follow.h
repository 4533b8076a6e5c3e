#pragma once
// A page of the vertical onboarding follows one state object: the app scope's, unless a test gives
// its own. Following another lets go of the former, so its changes no longer reach the page.
#include "providers/vertical_onboarding_provider.h"

#include <QObject>
#include <QPointer>

template <typename Model>
void followVerticalOnboarding(Model* model, QPointer<VerticalOnboardingProvider>& followed, VerticalOnboardingProvider* provider,
                              void (Model::*onStateChanged)())
{
    if (followed)
        QObject::disconnect(followed, nullptr, model, nullptr);
    followed = provider;
    if (followed)
        QObject::connect(followed, &VerticalOnboardingProvider::stateChanged, model, onStateChanged);
}
