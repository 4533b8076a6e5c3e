#pragma once
// Wire enumerations shared across subsystems. Each travels as its member name; reading a text that
// names no member gives no value and the caller picks its default.
#include <QString>
#include <QStringList>
#include <optional>

enum class MessageType { TEXT, IMAGE, DOCUMENT, AUDIO, VIDEO, LOCATION };
enum class MessageDirection { INBOUND, OUTBOUND };
enum class Status { ACTIVE, PENDING, DELETED, DRAFT, PUBLISHED, SCHEDULED, COMPLETED, CANCELLED, EXPIRED, INACTIVE, FAILED };
enum class ConversationSource {
    NEW_NEWS, NEW_TWEET, NEW_LINKEDIN_POST, NEW_YOUTUBE_VIDEO, NEW_FACEBOOK_POST, NEW_INSTAGRAM_POST,
    NEW_REDDIT_POST, USER_INITIATED, NEW_EVENT, CONTENT_PROPOSAL, SETUP_SESSION, OTHERS
};

namespace WireEnum {
const QStringList& names(MessageType*);
const QStringList& names(MessageDirection*);
const QStringList& names(Status*);
const QStringList& names(ConversationSource*);

template <typename E> QString name(E value) { return names(static_cast<E*>(nullptr)).value(int(value)); }
template <typename E> std::optional<E> fromName(const QString& text)
{
    const int i = names(static_cast<E*>(nullptr)).indexOf(text);
    return i < 0 ? std::nullopt : std::optional<E>(E(i));
}
}  // namespace WireEnum
