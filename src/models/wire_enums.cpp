#include "models/wire_enums.h"

namespace WireEnum {
const QStringList& names(MessageType*)
{
    static const QStringList n{"TEXT", "IMAGE", "DOCUMENT", "AUDIO", "VIDEO", "LOCATION"};
    return n;
}
const QStringList& names(MessageDirection*)
{
    static const QStringList n{"INBOUND", "OUTBOUND"};
    return n;
}
const QStringList& names(Status*)
{
    static const QStringList n{"ACTIVE",    "PENDING",   "DELETED", "DRAFT",    "PUBLISHED", "SCHEDULED",
                               "COMPLETED", "CANCELLED", "EXPIRED", "INACTIVE", "FAILED"};
    return n;
}
const QStringList& names(ConversationSource*)
{
    static const QStringList n{"NEW_NEWS",          "NEW_TWEET",          "NEW_LINKEDIN_POST", "NEW_YOUTUBE_VIDEO",
                               "NEW_FACEBOOK_POST", "NEW_INSTAGRAM_POST", "NEW_REDDIT_POST",   "USER_INITIATED",
                               "NEW_EVENT",         "CONTENT_PROPOSAL",   "SETUP_SESSION",     "OTHERS"};
    return n;
}
}  // namespace WireEnum
