#pragma once
// Sessions as "/auth/me" sends them, for the shell's state tests.
#include "models/session_context.h"

namespace shelltest {
inline SessionContext twoTeams()
{
    return *SessionContext::fromJson(ordered_json::parse(
        R"({"userId":"u","hasOwnWorkspace":true,"ownWorkspace":{"onboardingComplete":true},
            "teamMemberships":[{"leaderId":"L1","leaderName":"Ana","permissions":{}},
                               {"leaderId":"L2","leaderName":"Ben","permissions":{"task_view":true}}]})"));
}
}  // namespace shelltest
