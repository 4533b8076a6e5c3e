#pragma once
// The cached reader of the signed-in user's profile.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>

class UserService {
public:
    static inline const QString profileCacheKey = QStringLiteral("profile");
    static constexpr int profileTtlSeconds = 7200;
    // The whole "/user/profile" response body (not unwrapped), through the data cache "profile".
    static QCoro::Task<ordered_json> fetchUserProfile();
    // Forgets every cached backend answer (sign-out).
    static void clearUserCaches();
};
