#include "services/onboarding/onboarding_team_invites_api.h"

#include "services/dio_client.h"

#include <stdexcept>

QCoro::Task<TeamInvitesSaveResult> OnboardingTeamInvitesApi::save(QList<TeamInvite> invites, bool quiet)
{
    ordered_json list = ordered_json::array();
    for (const auto& invite : invites)
        list.push_back(invite.toJson());
    ordered_json body = ordered_json::object();
    body["invites"] = std::move(list);
    const RequestOptions options = RequestOptions::quiet(quiet);
    const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/onboarding/team-invites"), body, options);
    if (response.body.trimmed().isEmpty())
        throw std::runtime_error("POST /onboarding/team-invites returned no body");
    co_return TeamInvitesSaveResult::fromJson(response.json());
}
