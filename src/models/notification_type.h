#pragma once
// The kinds of notification the service sends, with the several texts it uses for each.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class NotificationType {
    NEW_TWEET,
    NEW_NEWS,
    CONTENT_READY,
    RESPONSE_SUGGESTION,
    ONBOARDING,
    ACCOUNT,
    NEW_CONVERSATION,
    NEW_REEL,
    NEW_YOUTUBE_VIDEO,
    NEW_FACEBOOK_POST,
    NEW_INSTAGRAM_POST,
    NEW_REDDIT_POST,
    NEW_LINKEDIN_POST,
    PENDING_APPROVAL,
    CONTENT_PROPOSAL_READY,
    CONTACT_SPECIAL_DAY,
    BROADCAST_COMPLETE,
    ENGAGEMENT_ALERT,
    INCOMING_DM,
};

namespace NotificationTypes {
// Every member, in declaration order.
const QList<NotificationType>& all();
QString name(NotificationType type);
// The texts that map to a member (compared upper-cased).
QStringList acceptedTexts(NotificationType type);
// The member for an incoming text; ACCOUNT when absent or unknown.
NotificationType fromString(const std::optional<QString>& text);
// The older kind text the sample payloads carry in "type".
QString legacyTypeText(NotificationType type);
}  // namespace NotificationTypes
