#pragma once
// The leader the signed-in user acts for, as the stored choice the session can still back. The
// HTTP client reads it for each request's delegation headers, the session's door and the team
// context for their own answers.
#include "models/session_context.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class DelegatedLeader {
public:
    // The preference holding the leader the user last chose to act for.
    static inline const QString preferenceKey = QStringLiteral("lastLeaderId");
    // The stored choice when one of the session's memberships holds it; a stale choice (the
    // session lists memberships without it) is removed and gives none. A session without a
    // membership list gives none and keeps the choice.
    static std::optional<QString> forSession(const SessionContext& session);
    // The headers of a request that acts for that leader: the leader (effected) and the signed-in
    // user (effector); none when the session acts for no leader. Every request takes them from
    // here, the HTTP client's and the chat's streamed turns alike.
    static QList<QPair<QByteArray, QByteArray>> headersFor(const SessionContext& session);
};
