/*
 * Maps a conversation's source to an icon path: network and news sources go through the theme's
 * provider icons, two others name their asset directly, and the rest have none.
 */
#include "utils/conversation_source_utils.h"

#include "theme/provider_icons.h"

namespace ConversationSourceUtils {

std::optional<QString> assetFor(ConversationSource source)
{
    // An empty path from the lookup becomes nullopt, so the caller shows its default icon instead
    // of trying to load an empty path.
    const auto provider = [](const char* key) -> std::optional<QString> {
        const QString asset = providerIconAsset(QString::fromLatin1(key));
        if (asset.isEmpty())
            return std::nullopt;
        return asset;
    };
    switch (source) {
    case ConversationSource::NEW_NEWS: return provider("news");
    case ConversationSource::NEW_TWEET: return provider("twitter");
    case ConversationSource::NEW_LINKEDIN_POST: return provider("linkedin");
    case ConversationSource::NEW_YOUTUBE_VIDEO: return provider("youtube");
    case ConversationSource::NEW_FACEBOOK_POST: return provider("facebook");
    case ConversationSource::NEW_INSTAGRAM_POST: return provider("instagram");
    case ConversationSource::NEW_REDDIT_POST: return provider("reddit");
    case ConversationSource::USER_INITIATED: return QStringLiteral("assets/icons/conversation.svg");
    case ConversationSource::NEW_EVENT: return QStringLiteral("assets/icons/calendar.svg");
    // These leave the switch and return none. With no default label, a compiler that checks
    // switches can warn about an enumerator not handled here.
    case ConversationSource::CONTENT_PROPOSAL:
    case ConversationSource::SETUP_SESSION:
    case ConversationSource::OTHERS: break;
    }
    return std::nullopt;
}

}  // namespace ConversationSourceUtils
