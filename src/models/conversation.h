#pragma once
// The conversation records: one message, one conversation page and a setup session's context.
#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/json_reader.h"
#include "models/screen_snapshot.h"
#include "models/wire_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One entry of a conversation. Immutable: every change is a new record made with copyWith.
struct Message {
    QString id;
    QString conversationId;
    QString content;
    MessageType type = MessageType::TEXT;
    MessageDirection direction = MessageDirection::OUTBOUND;
    std::optional<ordered_json> metadata;  // a JSON object when present
    Status status = Status::ACTIVE;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QString> messageType;
    std::optional<QString> interruptId;
    std::optional<QString> reasoning;
    std::optional<QList<Attachment>> attachments;
    std::optional<QString> sentBy;
    std::optional<QString> senderName;

    // Lenient about missing keys, strict about types: throws ModelParseError.
    static Message fromJson(const ordered_json& j);
    ordered_json toJson() const;

    // A field given here replaces the old value; one left unset keeps it.
    struct Changes {
        std::optional<QString> content = std::nullopt;
        std::optional<QString> conversationId = std::nullopt;
        std::optional<QString> interruptId = std::nullopt;
        std::optional<QString> messageType = std::nullopt;
        std::optional<ordered_json> metadata = std::nullopt;
        std::optional<QString> reasoning = std::nullopt;
        std::optional<Status> status = std::nullopt;
        std::optional<QDateTime> updatedAt = std::nullopt;
    };
    Message copyWith(Changes changes) const;

    // The metadata, or an empty object.
    const ordered_json& meta() const;

    QString role() const;
    QStringList suggestedPrompts() const;
    std::optional<qint64> thinkingDuration() const;
    std::optional<QString> thinkingDurationLabel() const;
    QList<ordered_json> toolProgressSources() const;
    QList<BoundArtifact> artifacts() const;
    QList<ordered_json> reasoningSteps() const;
    bool isProgress() const;
    QList<ordered_json> multiItemHitlItems() const;
    bool isMultiItemInterrupt() const;
    std::optional<ordered_json> multiItemMandateContext() const;
    std::optional<QString> multiItemHeader() const;
    bool isPendingInterrupt() const;

    static QString humanizeToolName(const QString& name);
    static QString toolIcon(const QString& name);
    static QString thinkingLabelFor(qint64 ms);
};

struct SetupSessionContext {
    QString kind = QStringLiteral("strategy");
    std::optional<QString> originHint;
    std::optional<QString> goalName;
    std::optional<QString> existingStrategyName;

    QString kindLabel() const;
    static SetupSessionContext fromMetadata(const ordered_json& metadata);
};

struct Conversation {
    QString id;
    QString userId;
    QString title;
    ConversationSource source = ConversationSource::OTHERS;
    std::optional<QString> sourceUrl;
    std::optional<QString> sourceId;
    Status status = Status::ACTIVE;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QList<Message>> messages;
    std::optional<qint64> totalMessages;
    std::optional<qint64> page;
    std::optional<qint64> limit;
    QList<BoundArtifact> openArtifacts;
    std::optional<ordered_json> metadata;
    // Messages of the page that could not be read; they are skipped and logged, not fatal.
    int skippedMessages = 0;

    // Strict about types; a message that fails its parse is skipped and logged.
    static Conversation fromJson(const ordered_json& j);
    ordered_json toJson() const;

    std::optional<SetupSessionContext> setupSessionContext() const;
    std::optional<ScreenSnapshot> screenSnapshot() const;
    QString sourceAsString() const { return WireEnum::name(source); }
};
