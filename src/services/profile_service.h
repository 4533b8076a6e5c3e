#pragma once
// The signed-in user's profile and content prompts, and the assistant's context of a leader the
// user acts for. The reads the profile page shows go through the data cache for two hours; the
// research context editor reads the profile afresh. Stateless. A failed request throws
// DioException.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class ProfileService {
public:
    static constexpr int cacheSeconds = 7200;
    // The prompts are the team's acted for: kept per account and team (see
    // SessionAccess::actingCacheKey), so the own account's editor never opens on a team's text.
    static QString promptsCacheKey();
    static QString leaderContextCacheKey(const QString& leaderId) { return QStringLiteral("leader_context_") + leaderId; }

    // The user's own profile: the "data" of GET "/user/profile" (or the body itself), through the
    // data cache "profile" that UserService reads too. Throws std::runtime_error when that is not
    // a map.
    static QCoro::Task<ordered_json> ownProfile();
    // The assistant's context of the leader `leaderId`: the "data" of GET "/user/context-for-llm"
    // (or the body itself when it is a map, else an empty map), cached per leader. The request
    // names that leader as acted for by `actingUserId` (no such headers when it is empty), so what
    // is cached under the leader's key is that leader's whichever team is current.
    static QCoro::Task<ordered_json> leaderContext(QString leaderId, QString actingUserId);
    // The body of GET "/user/prompts" as it is, cached.
    static QCoro::Task<ordered_json> prompts();
    // PUT "/user/prompts" {key: text}; once it went through, the cached prompts are forgotten.
    // `ownToasts`: the caller tells the user about a failure itself, so the client shows none.
    static QCoro::Task<void> savePrompt(QString key, QString text, bool ownToasts = false);

    // The research context as saved now: the "researchContext" of GET "/user/profile", uncached.
    static QCoro::Task<QString> researchContext();
    // PUT "/user/profile" {"researchContext": text}.
    static QCoro::Task<void> saveResearchContext(QString text, bool ownToasts = false);

    // Forgets the cached own profile and, when given, that leader's cached context: the next read
    // asks the backend.
    static QCoro::Task<void> forgetProfile(std::optional<QString> leaderId = std::nullopt);
};
