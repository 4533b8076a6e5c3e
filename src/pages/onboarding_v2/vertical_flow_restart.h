#pragma once
// Starting the vertical onboarding over, as the flow choice and the stub landing offer it: the
// provider forgets the answers given, then the page goes to `location` if it is still shown.
#include "providers/vertical_onboarding_provider.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <functional>

inline AsyncViewModel::Action restartVerticalFlow(QPointer<VerticalOnboardingProvider> provider,
                                                  std::function<void(const QString& location)> navigate, QString location)
{
    return [provider, navigate, location](const AsyncViewModel::Alive& alive) -> QCoro::Task<QString> {
        if (provider) {
            auto task = provider->reset();
            co_await std::move(task);
        }
        if (alive)
            navigate(location);
        co_return QString();
    };
}
