/*
 * Builds the text conversions of the wire enumerations from one table per enum, with a row for
 * each member and its name. The name is made from the member's own identifier, so the spelling in
 * the enum is the wire format. The macro at the end writes the three functions of each extension
 * struct, and they only pass the call on to the table. A lookup walks its table from the front,
 * and values() returns the members in row order.
 */
#include "models/api_enums.h"

// The # operator turns the identifier into text, so ROW(Status, ACTIVE) gives {Status::ACTIVE,
// "ACTIVE"}. Renaming a member therefore changes what is sent and what is recognised.
#define ROW(Enum, Member) \
    std::pair<Enum, const char*> { Enum::Member, #Member }

namespace {
using ApiEnumDetail::Table;

// A row too many fails to compile, but a missing one compiles and leaves a last pair of the first
// member and a null name, so values() would list ACTIVE twice.
const Table<Status, 11> statusTable{{ROW(Status, ACTIVE), ROW(Status, PENDING), ROW(Status, DELETED), ROW(Status, DRAFT),
                                     ROW(Status, PUBLISHED), ROW(Status, SCHEDULED), ROW(Status, COMPLETED),
                                     ROW(Status, CANCELLED), ROW(Status, EXPIRED), ROW(Status, INACTIVE), ROW(Status, FAILED)}};

const Table<ConversationSource, 12> conversationSourceTable{
    {ROW(ConversationSource, NEW_NEWS), ROW(ConversationSource, NEW_TWEET), ROW(ConversationSource, NEW_LINKEDIN_POST),
     ROW(ConversationSource, NEW_YOUTUBE_VIDEO), ROW(ConversationSource, NEW_FACEBOOK_POST),
     ROW(ConversationSource, NEW_INSTAGRAM_POST), ROW(ConversationSource, NEW_REDDIT_POST),
     ROW(ConversationSource, USER_INITIATED), ROW(ConversationSource, NEW_EVENT), ROW(ConversationSource, CONTENT_PROPOSAL),
     ROW(ConversationSource, SETUP_SESSION), ROW(ConversationSource, OTHERS)}};

const Table<ContentType, 7> contentTypeTable{{ROW(ContentType, TEXT), ROW(ContentType, IMAGE), ROW(ContentType, VIDEO),
                                              ROW(ContentType, AUDIO), ROW(ContentType, DOCUMENT), ROW(ContentType, LINK),
                                              ROW(ContentType, OTHER)}};

const Table<ContentProcessingStatus, 10> contentProcessingStatusTable{
    {ROW(ContentProcessingStatus, PENDING), ROW(ContentProcessingStatus, RELEVANCE_COMPUTED),
     ROW(ContentProcessingStatus, RELEVANCE_NOTIFIED), ROW(ContentProcessingStatus, CONTENT_GENERATED),
     ROW(ContentProcessingStatus, CONTENT_NOTIFIED), ROW(ContentProcessingStatus, FEEDBACK_RECEIVED),
     ROW(ContentProcessingStatus, FEEDBACK_REVERTED), ROW(ContentProcessingStatus, IRRELEVANT),
     ROW(ContentProcessingStatus, NOTIFICATION_FAILED), ROW(ContentProcessingStatus, PROCESSING_FAILED)}};

const Table<MessageType, 6> messageTypeTable{{ROW(MessageType, TEXT), ROW(MessageType, IMAGE), ROW(MessageType, DOCUMENT),
                                              ROW(MessageType, AUDIO), ROW(MessageType, VIDEO), ROW(MessageType, LOCATION)}};

const Table<MessageDirection, 2> messageDirectionTable{{ROW(MessageDirection, INBOUND), ROW(MessageDirection, OUTBOUND)}};
}  // namespace

#undef ROW

// The return type of values() takes its size from the header's count, so a count that differs from
// the table's size stops the build here.
#define APP_DEFINE_WIRE_ENUM_EXTENSION(Enum, table)                                                     \
    QString Enum##Extension::toJson(Enum value) { return table.toJson(value); }                         \
    std::optional<Enum> Enum##Extension::fromJson(const QString& text) { return table.fromJson(text); } \
    std::array<Enum, Enum##Extension::count> Enum##Extension::values() { return table.values(); }

APP_DEFINE_WIRE_ENUM_EXTENSION(Status, statusTable)
APP_DEFINE_WIRE_ENUM_EXTENSION(ConversationSource, conversationSourceTable)
APP_DEFINE_WIRE_ENUM_EXTENSION(ContentType, contentTypeTable)
APP_DEFINE_WIRE_ENUM_EXTENSION(ContentProcessingStatus, contentProcessingStatusTable)
APP_DEFINE_WIRE_ENUM_EXTENSION(MessageType, messageTypeTable)
APP_DEFINE_WIRE_ENUM_EXTENSION(MessageDirection, messageDirectionTable)
