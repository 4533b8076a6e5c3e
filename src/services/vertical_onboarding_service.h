#pragma once
// Keeps the vertical-onboarding state on the device, as JSON text under one preference key.
// Stateless; a subclass stands in for the store in tests.
#include "models/vertical_onboarding/vertical_onboarding_state.h"

#include <QCoro/QCoroTask>
#include <QString>

class VerticalOnboardingService {
public:
    static inline const QString storageKey = QStringLiteral("vertical_onboarding_state");
    virtual ~VerticalOnboardingService() = default;

    // The stored state; a missing key, undecodable text, a non-object or an unreadable value give
    // the empty state. Never throws.
    virtual QCoro::Task<VerticalOnboardingState> loadState();
    // Writes the state's JSON text; throws std::runtime_error when the store did not keep it.
    virtual QCoro::Task<void> saveState(VerticalOnboardingState state);
    // Removes the key; throws std::runtime_error when it is still there.
    virtual QCoro::Task<void> resetState();

    // The state a stored text reads as (the empty state when it cannot be read).
    static VerticalOnboardingState decode(const QString& text);
};
