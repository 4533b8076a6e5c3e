#pragma once
// The registry of typed approval kinds. Each kind turns an interrupt message into a card body (the
// parsed entries, what the embedded cards show and the values their fields start from) and composes
// the resume events that Approve and Decline send, from the entries and the operator's edits.
// No view and no I/O here: the card's view model owns the edits and calls these functions.
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The field values of one embedded card, by field name, as the operator left them. A field that is
// not in the map keeps the value the card started from.
using ProposalEdits = QHash<QString, QString>;

// The parsed entries of the latest body, kept for the composers; one subclass per kind.
class HitlKindState {
public:
    virtual ~HitlKindState() = default;
};

// One per card: the kind state of its latest body.
struct HitlPayloadController {
    std::shared_ptr<const HitlKindState> kindState;
};

struct ProposalBody {
    QString cardType;          // the embedded card: "GoalProposalCard", "ConnectionPrerequisiteCard", ...
    QString heading;           // given to each embedded card
    QString fallbackSentence;  // shown in place of the cards when there is no entry
    bool prerequisite = false;
    // One object per embedded card, in payload order: {"spec": ..., the display-only extras,
    // "fields": the values the card's editable fields start from}. Empty: the fallback shows.
    QList<ordered_json> entries;

    bool showsFallback() const { return entries.isEmpty(); }
    // Nobody approves what they cannot see: a proposal whose payload gave no entry can only be
    // declined. Prerequisites keep both answers.
    bool canApprove() const { return prerequisite || !entries.isEmpty(); }
};

struct PayloadKindEntry {
    using Render = std::function<ProposalBody(const Message&, HitlPayloadController&)>;
    using Compose = std::function<ChatResumeEventPtr(const Message&, const HitlPayloadController&, const QList<ProposalEdits>&)>;
    using Cancel = std::function<ChatResumeEventPtr(const Message&, const HitlPayloadController&)>;
    // The summary lines of one entry's card as its fields now stand (its edits included): an
    // object of texts, empty for kinds whose summaries never change.
    using Summarise = std::function<ordered_json(const HitlPayloadController&, int entry, const ProposalEdits&)>;
    Render renderBody;
    Compose confirmEvent;
    Cancel cancelEvent;
    Summarise summaries;
};

class PayloadKindRegistry {
public:
    static PayloadKindRegistry& instance();
    // Stores an entry for the kind, replacing an earlier one; without a cancel composer the kind
    // declines with the default cancel-proposal event.
    void registerKind(ChatPayloadKind kind, PayloadKindEntry::Render renderBody, PayloadKindEntry::Compose confirmEvent,
                      PayloadKindEntry::Cancel cancelEvent = {}, PayloadKindEntry::Summarise summaries = {});
    const PayloadKindEntry* lookup(ChatPayloadKind kind) const;
    // Kinds in registration order.
    QList<ChatPayloadKind> registeredKinds() const { return _order; }
    int size() const { return int(_entries.size()); }

private:
    PayloadKindRegistry() = default;
    std::map<ChatPayloadKind, PayloadKindEntry> _entries;
    QList<ChatPayloadKind> _order;
};

// Registers the twelve typed kinds once per process; later calls return at once.
void registerDefaultPayloadKinds();

namespace Approvals {
// The interrupt id when present and not empty, else the message id.
QString proposalIdOf(const Message& m);
// Settled: metadata "interruptStatus" is present and anything but "PENDING". A settled interrupt
// is never actionable, whatever else its metadata says.
bool isSettledInterrupt(const Message& m);
// The values an embedded card's fields start from, and the edits laid over them.
QString fieldValue(const ordered_json& entry, const ProposalEdits& edits, const QString& field);
// The shortest decimal text of a number that reads back as the same number (168, 2.5).
QString shortestDecimal(double v);
// The same with ".0" on a whole one (168.0).
QString decimalText(double v);

// Which card stands for a transcript message.
enum class InterruptCard { none, resolvedBar, typed, question, strategyDraft, multiItem, plain };
InterruptCard interruptCardFor(const Message& m);

// The answer of a plain approval card: the bare word, no resume event.
inline QString plainApprove() { return QStringLiteral("APPROVE"); }
inline QString plainReject() { return QStringLiteral("REJECT"); }
}  // namespace Approvals
