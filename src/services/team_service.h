#pragma once
// The team endpoints. Requests name no team: it follows from the delegation headers the HTTP
// client adds while the user acts for a leader. Only the member list throws (its page shows the
// failure); the other operations answer none or false.
#include "models/pagination/pagination_models.h"
#include "models/team_member.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <exception>
#include <optional>

// A member as a pickable user: only these fields are set.
struct TeamMemberUser {
    QString id;  // the member's "userId"
    QString email;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> avatar;
};

class TeamService {
public:
    // The cached member rows of the signed-in account acting for the team requests act for now:
    // another account, another team or the own account (a switch, or a restored choice the
    // session no longer backs) reads its own entry, never this one's rows.
    static QString cacheKey();
    static constexpr int cacheTtlSeconds = 300;

    // One page of members; a failed request or an unsuccessful answer is logged and thrown.
    static QCoro::Task<PaginatedResponse<TeamMember>> getTeamMembers(PaginationParams params = {1, 20});
    // Through the data cache's 300 s entry of the raw rows (cleared by a team switch); none on
    // failure. A fetch that began under another account or team, or before the cache was last
    // cleared, never stores its rows.
    static QCoro::Task<std::optional<QList<TeamMemberUser>>> getTeamMembersAsUsers();
    // One member's details: none for a 404 or an answer without "success"; any other failure (an
    // unreadable answer too) is thrown.
    static QCoro::Task<std::optional<ordered_json>> getTeamMemberDetails(QString userId);
    // False on failure, logged; with `failure`, a failed request is left there too (none for an
    // answer that said no), for a caller that tells the user why.
    static QCoro::Task<bool> updateMemberProfile(QString userId, QString role, std::optional<QString> introduction = {},
                                                 std::exception_ptr* failure = nullptr);
    // The flags go in the body in the order given; `failure` as above.
    static QCoro::Task<bool> updateMemberPermissions(QString userId, QList<QPair<QString, bool>> permissions,
                                                     std::exception_ptr* failure = nullptr);
    static QCoro::Task<bool> removeTeamMember(QString userId, std::exception_ptr* failure = nullptr);
};
