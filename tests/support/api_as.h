#pragma once
// Requests a case sends the local service itself, past the app's services, to read what the
// service lets a user do: as a user of Mendara (the demo owner, say) on their own account, or as a
// member acting for the owner's team with the headers the app sends for a team.
#include "local_service_fixture.h"

namespace apptest {

// `user` of Mendara on their own account.
inline LocalServiceFixture::Reply apiAs(LocalServiceFixture& service, const QString& user, const QByteArray& method,
                                        const QString& path, const nlohmann::ordered_json& body = nullptr)
{
    const QString token = service.issueToken(user, QStringLiteral("mendara"));
    return service.request(MicroserviceHost::api, method, path, body,
                           {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
}

inline LocalServiceFixture::Reply apiAsOwner(LocalServiceFixture& service, const QByteArray& method, const QString& path,
                                             const nlohmann::ordered_json& body = nullptr)
{
    return apiAs(service, QStringLiteral("usr-mendara-owner"), method, path, body);
}

inline LocalServiceFixture::Reply apiAsOwnersTeamMember(LocalServiceFixture& service, const QString& member,
                                                        const QByteArray& method, const QString& path,
                                                        const nlohmann::ordered_json& body = nullptr)
{
    const QString token = service.issueToken(member, QStringLiteral("mendara"));
    return service.request(MicroserviceHost::api, method, path, body,
                           {{"Authorization", "Bearer " + token.toUtf8()},
                            {"X-Brand", "mendara"},
                            {"X-Quorvel-Effected-Id", "usr-mendara-owner"},
                            {"X-Quorvel-Effector-Id", member.toUtf8()}});
}

}  // namespace apptest
