#pragma once
// What the signed-in user may do: own workspace, supporter-of links, team memberships.
// Minimal form (the identity area replaces it with the full record).
#include "models/json_reader.h"

#include <QList>
#include <QString>
#include <optional>

struct SessionTeamMembership {
    QString operatorId;
    QString leaderId;
    QString role = QStringLiteral("MEMBER");
    bool isPrimary = false;
};

struct SessionContext {
    QString userId;
    QList<SessionTeamMembership> teamMemberships;

    static std::optional<SessionContext> fromJson(const ordered_json& j)
    {
        if (!j.is_object())
            return std::nullopt;
        SessionContext c;
        c.userId = Json::string(j, "userId");
        for (const auto& m : Json::list(j, "teamMemberships")) {
            SessionTeamMembership t;
            t.leaderId = Json::string(m, "leaderId");
            t.operatorId = Json::string(m, "operatorId");
            if (t.operatorId.isEmpty())
                t.operatorId = t.leaderId;
            t.role = Json::string(m, "role", QStringLiteral("MEMBER"));
            t.isPrimary = Json::boolean(m, "isPrimary");
            c.teamMemberships << t;
        }
        return c;
    }
    ordered_json toJson() const
    {
        ordered_json j = ordered_json::object();
        j["userId"] = Json::sstr(userId);
        ordered_json list = ordered_json::array();
        for (const auto& t : teamMemberships)
            list.push_back({{"operatorId", Json::sstr(t.operatorId)}, {"leaderId", Json::sstr(t.leaderId)},
                            {"role", Json::sstr(t.role)}, {"isPrimary", t.isPrimary}});
        j["teamMemberships"] = list;
        return j;
    }
};
