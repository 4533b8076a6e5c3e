/*
 * Supplies JSON texts for different kinds of user and the helpers that parse them into session
 * models. A test passes one of the texts to session(), so it goes through the models' own fromJson
 * instead of setting fields by hand.
 */
#pragma once
// Sessions of every capacity, built from wire JSON the way "/auth/me" sends them.
#include "models/session_context.h"

#include <QString>

namespace idfix {

// The text must describe a valid session: malformed JSON throws from the parse, and a rejected one
// trips the assert.
inline SessionContext session(const char* json)
{
    auto ctx = SessionContext::fromJson(ordered_json::parse(json));
    Q_ASSERT(ctx);
    return *ctx;
}

inline SessionTeamMembership membership(const QString& leaderId, const QString& name, const char* permissions = "{}")
{
    ordered_json j = {{"leaderId", leaderId.toStdString()},
                      {"leaderName", name.toStdString()},
                      {"leaderEmail", (leaderId + QStringLiteral("@example.com")).toStdString()},
                      {"permissions", ordered_json::parse(permissions)}};
    return *SessionTeamMembership::fromJson(j);
}

inline const char* ownerOnboarded()
{
    return R"({"userId":"u","hasOwnWorkspace":true,"ownWorkspace":{"onboardingComplete":true}})";
}
inline const char* ownerNotOnboarded()
{
    return R"({"userId":"u","hasOwnWorkspace":true,"ownWorkspace":{"onboardingComplete":false}})";
}
// Claims a workspace but sends no "ownWorkspace" object, so its onboarding state is absent, not
// false.
inline const char* ownerWithoutWorkspaceObject()
{
    return R"({"userId":"u","hasOwnWorkspace":true,"teamMemberships":[{"leaderId":"L1"}]})";
}
inline const char* oneTeam() { return R"({"userId":"u","teamMemberships":[{"leaderId":"L1","leaderName":"Ana"}]})"; }
inline const char* twoTeams()
{
    return R"({"userId":"u","teamMemberships":[{"leaderId":"L1","leaderName":"Ana"},{"leaderId":"L2","leaderName":"Ben"}]})";
}
inline const char* supporter() { return R"({"userId":"u","supporterOf":[{"operatorId":"op"}]})"; }
inline const char* nothing() { return R"({"userId":"u"})"; }
inline const char* ownerOnboardedWithTeams()
{
    return R"({"userId":"u","hasOwnWorkspace":true,"ownWorkspace":{"onboardingComplete":true},"teamMemberships":[{"leaderId":"L1","leaderName":"Ana"},{"leaderId":"L2","leaderName":"Ben"}]})";
}

}  // namespace idfix
