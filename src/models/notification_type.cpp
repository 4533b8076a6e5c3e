#include "models/notification_type.h"

#include <QHash>

namespace {
struct Row {
    NotificationType type;
    const char* name;
    QStringList texts;
    const char* legacy;
};

const QList<Row>& rows()
{
    using T = NotificationType;
    static const QList<Row> table = {
        {T::NEW_TWEET, "NEW_TWEET", {"NEW_TWEET", "TWEET"}, "relevance_alert"},
        {T::NEW_NEWS, "NEW_NEWS", {"NEW_NEWS", "NEWS"}, "relevance_alert"},
        {T::CONTENT_READY, "CONTENT_READY", {"CONTENT_READY", "DIGEST_READY"}, "digest_ready"},
        {T::RESPONSE_SUGGESTION, "RESPONSE_SUGGESTION", {"RESPONSE_SUGGESTION"}, "suggestion"},
        {T::ONBOARDING, "ONBOARDING", {"ONBOARDING"}, "onboarding"},
        {T::ACCOUNT, "ACCOUNT", {"ACCOUNT"}, "account"},
        {T::NEW_CONVERSATION, "NEW_CONVERSATION", {"NEW_CONVERSATION", "CONVERSATION"}, "conversation"},
        {T::NEW_REEL, "NEW_REEL", {"NEW_REEL", "REEL"}, "relevance_alert"},
        {T::NEW_YOUTUBE_VIDEO, "NEW_YOUTUBE_VIDEO", {"NEW_YOUTUBE_VIDEO", "YOUTUBE"}, "relevance_alert"},
        {T::NEW_FACEBOOK_POST, "NEW_FACEBOOK_POST", {"NEW_FACEBOOK_POST", "FACEBOOK"}, "relevance_alert"},
        {T::NEW_INSTAGRAM_POST, "NEW_INSTAGRAM_POST", {"NEW_INSTAGRAM_POST", "INSTAGRAM"}, "relevance_alert"},
        {T::NEW_REDDIT_POST, "NEW_REDDIT_POST", {"NEW_REDDIT_POST", "REDDIT"}, "relevance_alert"},
        {T::NEW_LINKEDIN_POST, "NEW_LINKEDIN_POST", {"NEW_LINKEDIN_POST", "LINKEDIN"}, "relevance_alert"},
        {T::PENDING_APPROVAL,
         "PENDING_APPROVAL",
         {"PENDING_APPROVAL", "PENDING-APPROVAL", "PENDING_APPROVAL_NOTIFICATION"},
         "PENDING_APPROVAL"},
        {T::CONTENT_PROPOSAL_READY, "CONTENT_PROPOSAL_READY", {"CONTENT_PROPOSAL_READY", "CONTENT_PROPOSAL"}, "content_proposal"},
        {T::CONTACT_SPECIAL_DAY,
         "CONTACT_SPECIAL_DAY",
         {"CONTACT_SPECIAL_DAY", "CONTACT_SPECIAL_DAY_REMINDER", "SPECIAL_DAY"},
         "contact_special_day"},
        {T::BROADCAST_COMPLETE, "BROADCAST_COMPLETE", {"BROADCAST_COMPLETE", "BROADCAST_COMPLETION"}, "broadcast_completion"},
        {T::ENGAGEMENT_ALERT, "ENGAGEMENT_ALERT", {"ENGAGEMENT_ALERT", "ENGAGEMENT"}, "engagement_alert"},
        {T::INCOMING_DM, "INCOMING_DM", {"INCOMING_DM", "DM", "DIRECT_MESSAGE"}, "incoming_dm"},
    };
    return table;
}

const Row& rowOf(NotificationType type) { return rows()[int(type)]; }
}  // namespace

namespace NotificationTypes {

const QList<NotificationType>& all()
{
    static const QList<NotificationType> list = [] {
        QList<NotificationType> out;
        for (const Row& r : rows())
            out << r.type;
        return out;
    }();
    return list;
}

QString name(NotificationType type) { return QString::fromLatin1(rowOf(type).name); }
QStringList acceptedTexts(NotificationType type) { return rowOf(type).texts; }
QString legacyTypeText(NotificationType type) { return QString::fromLatin1(rowOf(type).legacy); }

NotificationType fromString(const std::optional<QString>& text)
{
    if (!text)
        return NotificationType::ACCOUNT;
    static const QHash<QString, NotificationType> byText = [] {
        QHash<QString, NotificationType> map;
        for (const Row& r : rows())
            for (const QString& t : r.texts)
                map.insert(t, r.type);
        return map;
    }();
    return byText.value(text->toUpper(), NotificationType::ACCOUNT);
}

}  // namespace NotificationTypes
