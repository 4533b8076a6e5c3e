#pragma once
// A Quick suite's move to another account: a member signs in and acts for a leader's team, with
// the flags that membership holds, as the team switcher sets it.
#include "quick_service_hooks.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "view_models/team_context_view_model.h"

#include <QJSValue>
#include <QScopeGuard>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace apptest {

// `userId` signs in and acts for `leaderId`'s team; true when the session holds that membership.
inline bool actForTeam(LocalServiceFixture& service, const QString& userId, const QString& leaderId)
{
    signInAgain(service, userId);
    const auto session = waitForOrThrow(SessionAccess::fetchSessionContext());
    if (!session)
        return false;
    for (const auto& m : session->teamMemberships)
        if (m.leaderId == leaderId) {
            waitForOrThrow(AppScope::instance().teamContext()->setCurrentTeam(leaderId, m));
            return true;
        }
    return false;
}

// Acts for the demo owner's team as a member holding only the rights `granted`.
inline void actAsMemberHolding(const QStringList& granted)
{
    SessionTeamMembership m;
    m.leaderId = QStringLiteral("usr-mendara-owner");
    for (const QString& key : granted)
        m.permissions.setFlag(key, true);
    waitForOrThrow(AppScope::instance().teamContext()->setCurrentTeam(m.leaderId, m));
}

// A member of the demo owner's team whom the service grants only `granted` signs in and acts for
// the team. The app holds the flags its session read, unless `believed` says which: a session read
// before the owner changed the member's rights, so the app offers what the service refuses. Once
// per reseed of the service; true when the session holds the membership.
inline bool actAsMemberWith(LocalServiceFixture& service, const QStringList& granted,
                            const std::optional<QStringList>& believed = std::nullopt)
{
    const QString member = QStringLiteral("usr-mendara-limited");
    const QString leader = QStringLiteral("usr-mendara-owner");
    nlohmann::ordered_json flags = nlohmann::ordered_json::object();
    for (const QString& key : granted)
        flags[key.toStdString()] = true;
    const auto user = service.insertRecord(QStringLiteral("users"),
                                           {{"id", member.toStdString()},
                                            {"email", "limited@mendara.example"},
                                            {"name", "Lee Marsh"},
                                            {"role", "MEMBER"},
                                            {"hasOwnWorkspace", false}},
                                           QStringLiteral("mendara"), member);
    const auto membership = service.insertRecord(QStringLiteral("team_memberships"),
                                                 {{"leaderId", leader.toStdString()},
                                                  {"memberUserId", member.toStdString()},
                                                  {"role", "MEMBER"},
                                                  {"isPrimary", true},
                                                  {"status", "ACTIVE"},
                                                  {"permissions", flags}},
                                                 QStringLiteral("mendara"));
    if (user.is_null() || membership.is_null())
        return false;
    signInAgain(service, member);
    const auto session = waitForOrThrow(SessionAccess::fetchSessionContext());
    if (!session)
        return false;
    for (auto m : session->teamMemberships)
        if (m.leaderId == leader) {
            if (believed) {
                m.permissions = {};
                for (const QString& key : *believed)
                    m.permissions.setFlag(key, true);
            }
            waitForOrThrow(AppScope::instance().teamContext()->setCurrentTeam(leader, m));
            return true;
        }
    return false;
}

// Back on the own account when the case ends, whatever account it acted for.
[[nodiscard]] inline auto ownAccountAtEnd()
{
    return qScopeGuard([] { waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal()); });
}

// The same with `believed` as a Qt Quick case hands it: a list, or nothing (undefined or null)
// for the flags the session read.
inline bool actAsMemberWithQmlList(LocalServiceFixture& service, const QStringList& granted, const QVariant& believed)
{
    QVariant list = believed;
    if (list.userType() == qMetaTypeId<QJSValue>())
        list = list.value<QJSValue>().toVariant();
    const bool given = list.isValid() && !list.isNull();
    return actAsMemberWith(service, granted, given ? std::optional<QStringList>(list.toStringList()) : std::nullopt);
}

}  // namespace apptest
