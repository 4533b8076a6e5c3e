#pragma once
// Wire enumerations shared by conversation, message and updates-feed records. Each travels as its
// member name in upper case. `fromJson` gives nullopt for an absent or unknown text and never
// throws; the record that reads the field picks its own fallback.
#include "models/json_reader.h"

#include <QString>
#include <array>
#include <optional>

enum class Status { ACTIVE, PENDING, DELETED, DRAFT, PUBLISHED, SCHEDULED, COMPLETED, CANCELLED, EXPIRED, INACTIVE, FAILED };

enum class ConversationSource {
    NEW_NEWS,
    NEW_TWEET,
    NEW_LINKEDIN_POST,
    NEW_YOUTUBE_VIDEO,
    NEW_FACEBOOK_POST,
    NEW_INSTAGRAM_POST,
    NEW_REDDIT_POST,
    USER_INITIATED,
    NEW_EVENT,
    CONTENT_PROPOSAL,
    SETUP_SESSION,
    OTHERS
};

enum class ContentType { TEXT, IMAGE, VIDEO, AUDIO, DOCUMENT, LINK, OTHER };

enum class ContentProcessingStatus {
    PENDING,
    RELEVANCE_COMPUTED,
    RELEVANCE_NOTIFIED,
    CONTENT_GENERATED,
    CONTENT_NOTIFIED,
    FEEDBACK_RECEIVED,
    FEEDBACK_REVERTED,
    IRRELEVANT,
    NOTIFICATION_FAILED,
    PROCESSING_FAILED
};

enum class MessageType { TEXT, IMAGE, DOCUMENT, AUDIO, VIDEO, LOCATION };

enum class MessageDirection { INBOUND, OUTBOUND };

namespace ApiEnumDetail {
// The conversion pair over a table of (member, wire name) in declaration order.
template <typename E, std::size_t N>
struct Table {
    std::array<std::pair<E, const char*>, N> rows;

    QString toJson(E value) const
    {
        for (const auto& [member, name] : rows)
            if (member == value)
                return QString::fromLatin1(name);
        return {};
    }
    std::optional<E> fromJson(const QString& text) const
    {
        for (const auto& [member, name] : rows)
            if (text == QLatin1String(name))
                return member;
        return std::nullopt;
    }
    std::array<E, N> values() const
    {
        std::array<E, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = rows[i].first;
        return out;
    }
};
}  // namespace ApiEnumDetail

#define APP_DECLARE_WIRE_ENUM_EXTENSION(Enum, Count)                                                             \
    struct Enum##Extension {                                                                                     \
        static constexpr std::size_t count = Count;                                                              \
        static QString toJson(Enum value);                                                                       \
        /* Exact match of the member name (case matters, no trimming); nullopt otherwise. */                     \
        static std::optional<Enum> fromJson(const QString& text);                                                \
        static std::optional<Enum> fromJson(const std::optional<QString>& text)                                  \
        {                                                                                                        \
            return text ? fromJson(*text) : std::nullopt;                                                        \
        }                                                                                                        \
        /* A wire value: only a JSON text can name a member. */                                                  \
        static std::optional<Enum> fromJson(const ordered_json& value)                                           \
        {                                                                                                        \
            return value.is_string() ? fromJson(Json::qstr(value.get_ref<const std::string&>())) : std::nullopt; \
        }                                                                                                        \
        static std::array<Enum, Count> values();                                                                 \
    };

APP_DECLARE_WIRE_ENUM_EXTENSION(Status, 11)
APP_DECLARE_WIRE_ENUM_EXTENSION(ConversationSource, 12)
APP_DECLARE_WIRE_ENUM_EXTENSION(ContentType, 7)
APP_DECLARE_WIRE_ENUM_EXTENSION(ContentProcessingStatus, 10)
APP_DECLARE_WIRE_ENUM_EXTENSION(MessageType, 6)
APP_DECLARE_WIRE_ENUM_EXTENSION(MessageDirection, 2)

#undef APP_DECLARE_WIRE_ENUM_EXTENSION
