#pragma once
// The team endpoints. Requests name no team: it follows from the delegation headers the HTTP
// client adds while the user acts for a leader. No operation throws.
#include "models/pagination/pagination_models.h"
#include "models/team_member.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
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
    static inline const QString cacheKey = QStringLiteral("team_members_raw");
    static constexpr int cacheTtlSeconds = 300;

    // One page of members; the empty page (total pages 0) on any failure.
    static QCoro::Task<PaginatedResponse<TeamMember>> getTeamMembers(PaginationParams params = {1, 20});
    // Through the data cache's 300 s entry of the raw rows (cleared by a team switch); none on
    // failure. A fetch that began under another team, or before the cache was last cleared,
    // never stores its rows.
    static QCoro::Task<std::optional<QList<TeamMemberUser>>> getTeamMembersAsUsers();
    static QCoro::Task<std::optional<ordered_json>> getTeamMemberDetails(QString userId);
    static QCoro::Task<bool> updateMemberProfile(QString userId, QString role, std::optional<QString> introduction = {});
    static QCoro::Task<bool> updateMemberPermissions(QString userId, QMap<QString, bool> permissions);
    static QCoro::Task<bool> removeTeamMember(QString userId);
};
