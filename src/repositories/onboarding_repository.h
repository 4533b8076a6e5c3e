#pragma once
// The onboarding's server state, as far as the shell needs it: completing it without walking it.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QString>

class OnboardingRepository {
public:
    // PUT "/onboarding/complete" with the reason; gives the resulting status and then refreshes
    // the session context (a failed refresh is only written). Any other failure is written and
    // rethrown.
    QCoro::Task<ordered_json> completeOnboarding(QString reason);
    // POST "/onboarding/reset": the new status ("data" of the answer). A failure is written and
    // rethrown.
    QCoro::Task<ordered_json> reset();
};
