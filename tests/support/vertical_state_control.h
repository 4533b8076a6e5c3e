#pragma once
// The control of a Quick suite whose pages read the vertical onboarding state the device keeps:
// the failure control, plus a look at the stored state and a new app scope that reads it afresh.
#include "quick_service_control.h"
#include "services/preferences.h"
#include "services/vertical_onboarding_service.h"
#include "state/app_scope.h"

namespace apptest {

class VerticalStateServiceControl : public QuickFailureServiceControl {
    Q_OBJECT
public:
    using QuickFailureServiceControl::QuickFailureServiceControl;

    // The onboarding state as the device keeps it (empty when none).
    Q_INVOKABLE QString storedVerticalState() const
    {
        return Preferences::instance().getString(VerticalOnboardingService::storageKey).value_or(QString());
    }
    // A new app scope: the next page gets a fresh onboarding state read from the device.
    Q_INVOKABLE void renewScope(const QString& storedState = {})
    {
        if (storedState.isEmpty())
            Preferences::instance().remove(VerticalOnboardingService::storageKey);
        else
            Preferences::instance().setString(VerticalOnboardingService::storageKey, storedState);
        AppScope::instance().renew(AppScope::instance().generation() + 1);
    }
};

}  // namespace apptest
