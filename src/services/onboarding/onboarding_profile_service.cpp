#include "services/onboarding/onboarding_profile_service.h"

#include "models/json_reader.h"
#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/user_service.h"

QCoro::Task<void> OnboardingProfileService::savePersona(PersonaProfileFields fields, RequestOptions options)
{
    ordered_json body = ordered_json::object();
    body["professionType"] = Json::sstr(fields.professionType);
    if (fields.accountType)
        body["accountType"] = Json::sstr(*fields.accountType);
    if (fields.businessName)
        body["businessName"] = Json::sstr(*fields.businessName);
    if (fields.businessWebsite)
        body["businessWebsite"] = Json::sstr(*fields.businessWebsite);
    co_await DioClient::instance().put(QStringLiteral("/user/profile"), body, options);
    co_await DataCache::clear(UserService::profileCacheKey);
}
