#pragma once
// What the persona pick writes into the user's profile: the profession of the persona, the
// account type and, when given, the business name and website.
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

struct PersonaProfileFields {
    QString professionType;
    std::optional<QString> accountType;      // "self" or "business"
    std::optional<QString> businessName;     // trimmed, never blank
    std::optional<QString> businessWebsite;  // normalised, never blank
};

class OnboardingProfileService {
public:
    // PUT "/user/profile" with the fields given; the cached profile is forgotten afterwards, so the
    // next read shows the new profession. A failure throws (DioException); with quiet options the
    // client shows no toast of its own for it.
    static QCoro::Task<void> savePersona(PersonaProfileFields fields, RequestOptions options = {});
};
