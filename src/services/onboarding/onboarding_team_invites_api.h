#pragma once
// The team invites card's own client: one POST of the invites on the API base through the shared
// HTTP client.
#include "models/onboarding/team_invites.h"

#include <QCoro/QCoroTask>
#include <QList>

class OnboardingTeamInvitesApi {
public:
    // POST "/onboarding/team-invites" {"invites": [...]}; the answer read strictly. An empty body
    // fails with "POST /onboarding/team-invites returned no body".
    // `quiet`: the caller shows its own message for a failure.
    QCoro::Task<TeamInvitesSaveResult> save(QList<TeamInvite> invites, bool quiet = false);
};
