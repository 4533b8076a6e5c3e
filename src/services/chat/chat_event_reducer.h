#pragma once
// What each event of an answer stream does to the transcript. Plain functions over the transcript
// and the turn's bookkeeping: no network, no timers, no observers. What an event asks of the rest
// of the chat (end the turn, reload, poll, announce artifacts) comes back as an outcome for the
// caller to carry out.
#include "models/chat_substrate_contract.h"
#include "models/chat_transcript.h"

#include <QSet>

// The bookkeeping of the turn being answered.
struct ChatTurn {
    QString placeholderId;   // the assistant message the answer streams into; empty between turns
    QString conversationId;  // written into the messages the answer makes; empty while none
    QSet<QString> announcedArtifactIds;
    QSet<QString> preOpenedFileNames;

    // A new turn announces its artifacts and pre-opens its files afresh.
    void begin(const QString& placeholder)
    {
        placeholderId = placeholder;
        announcedArtifactIds.clear();
        preOpenedFileNames.clear();
    }
};

struct ChatEventOutcome {
    bool endTurn = false;  // the answer is over (an interrupt or an error event)
    bool reload = false;   // the service stored something the transcript must show
    std::optional<QString> assignedConversationId;
    std::optional<std::optional<QString>> workflowStatus;  // when set: the new status (none clears it)
    std::optional<QString> error;
    std::optional<ordered_json> poll;  // start background polling with this request
    QList<BoundArtifact> announcedArtifacts;
    std::optional<ArtifactPreOpenSignal> preOpen;
    std::optional<ChatEntityChangedSseEvent> entityChanged;
};

namespace ChatEventReducer {
// Applies one event object. A present field of the wrong type throws ModelParseError: that event
// is skipped, the stream goes on. `decodedText`, when given, is the event's "text" already decoded
// (a long event's, read off the main thread); the event's own "text" is then not read.
ChatEventOutcome reduce(ChatTranscript& transcript, ChatTurn& turn, const ordered_json& event,
                        const std::optional<QString>& decodedText = std::nullopt);

// The transcript at the end of a turn: optimistic messages are settled, a placeholder that
// received nothing is dropped.
QList<Message> settle(const QList<Message>& messages);

// The host of a URL without "www.", or the text as given when it is no URL.
QString domainFromUrl(const QString& url);
}  // namespace ChatEventReducer
