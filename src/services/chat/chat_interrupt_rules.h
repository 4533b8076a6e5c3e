#pragma once
// The rules of approval requests in a transcript: the pass over a loaded list (expiry, the
// resolutions shown before the service confirms them), superseding open requests when a new turn
// starts, and the optimistic resolution an answer writes into its card.
#include "models/chat_substrate_contract.h"
#include "models/chat_transcript.h"

#include <QHash>

class ChatInterruptRules {
public:
    static constexpr qint64 interruptExpiryMs = 3600000;

    struct OptimisticResolution {
        std::optional<QString> kind;
        std::optional<ordered_json> payload;
    };
    // A multi-item card's answer ({"type": "multi_item_decisions", "decisions": {...}}) settles as
    // what was decided: "approved" or "declined" when every item went that way, else "answered";
    // the payload holds the decisions and their counts. None for any other answer text.
    static std::optional<OptimisticResolution> multiItemOutcome(const QString& answer);
    static OptimisticResolution deriveOptimisticResolution(const QString& action, const std::optional<QString>& payloadKind,
                                                           const ChatResumeEvent* event);

    // The interrupt pass over a loaded list. Forgets an optimistic resolution once the service
    // settled that request itself.
    QList<Message> processInterrupts(const QList<Message>& list);
    // The same pass appending into `out`, so that several lists make one result without a copy
    // of their concatenation.
    void processInterruptsInto(const QList<Message>& list, const QDateTime& now, QList<Message>& out);
    // Marks every open request of the transcript superseded by a new turn.
    static void supersedePendingInterrupts(ChatTranscript& transcript);
    // Shows the answer to a request in its card at once and remembers it for the next loads.
    void resolveOptimistically(ChatTranscript& transcript, const QString& interruptId, const QString& action,
                               const ChatResumeEvent* resumeEvent);

    void clear() { _optimisticResolutions.clear(); }
    bool hasOptimisticResolution(const QString& interruptId) const { return _optimisticResolutions.contains(interruptId); }

private:
    QHash<QString, ordered_json> _optimisticResolutions;
};
