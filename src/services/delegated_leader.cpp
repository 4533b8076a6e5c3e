#include "services/delegated_leader.h"

#include "services/preferences.h"
#include "utils/debug_print.h"

std::optional<QString> DelegatedLeader::forSession(const SessionContext& session)
{
    const auto stored = Preferences::instance().getString(preferenceKey);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    if (session.canActFor(*stored))
        return stored;
    // A session without a membership list says nothing about the leader: keep the choice, and
    // send no delegation it cannot back.
    if (!session.hasTeamMemberships)
        return std::nullopt;
    Preferences::instance().remove(preferenceKey);
    debugPrint(QStringLiteral("[TeamContext] Cleared stale lastLeaderId: ") + *stored);
    return std::nullopt;
}

QList<QPair<QByteArray, QByteArray>> DelegatedLeader::headersFor(const SessionContext& session)
{
    const auto leader = forSession(session);
    if (!leader)
        return {};
    return {qMakePair(QByteArray("X-Quorvel-Effected-Id"), leader->toUtf8()),
            qMakePair(QByteArray("X-Quorvel-Effector-Id"), session.userId.toUtf8())};
}
