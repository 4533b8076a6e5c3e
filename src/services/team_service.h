#pragma once
// The team endpoints. Requests name no team: it follows from the delegation headers the HTTP
// client adds while the user acts for a leader. No operation throws.
#include "models/team_member.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <optional>

// One page of members with the server's paging figures.
struct TeamMembersPage {
    QList<TeamMember> items;
    int page = 1;
    int limit = 20;
    int total = 0;
    int totalPages = 0;
    bool hasNext = false;
    bool hasPrevious = false;
};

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

    static QCoro::Task<TeamMembersPage> getTeamMembers(int page = 1, int limit = 20);
    // Through a 300 s cache of the raw rows (cleared by a team switch); none on failure.
    static QCoro::Task<std::optional<QList<TeamMemberUser>>> getTeamMembersAsUsers();
    static QCoro::Task<std::optional<ordered_json>> getTeamMemberDetails(QString userId);
    static QCoro::Task<bool> updateMemberProfile(QString userId, QString role, std::optional<QString> introduction = {});
    static QCoro::Task<bool> updateMemberPermissions(QString userId, QMap<QString, bool> permissions);
    static QCoro::Task<bool> removeTeamMember(QString userId);
};
