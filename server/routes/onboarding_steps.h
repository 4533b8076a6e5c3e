#pragma once
// The step-based onboarding's state per account, for the two routes of other files that end or
// restart the onboarding as a whole.
#include "service.h"

namespace ls::onboarding_steps {
// Every step done as it stands (pending ones skipped), the onboarding COMPLETED: the status.
Json completeAll(const Principal& p);
// Back to the start: the fresh status.
Json restart(const Principal& p);
}  // namespace ls::onboarding_steps
