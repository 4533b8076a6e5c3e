// An approval as the server sends it: the value read as each proposal, mandate, playbook and
// multi-item payload, as a message whose interrupt picks its card and whose registered kind
// renders the card's body, and as a pending action record projected into the inbox row and
// its detail lines. A value may be refused (an exception or none); none may crash, read out of
// bounds or overflow.
#include "fuzz_input.h"
#include "models/approvals/multi_item_hitl.h"
#include "models/approvals/payload_kind_registry.h"
#include "models/approvals/proposal_specs.h"
#include "models/conversation.h"
#include "models/document.h"
#include "models/pending_action_snapshot.h"
#include "models/social_dm_message.h"
#include "models/update_info.h"
#include "core/pending_action_format.h"

#include <cstddef>
#include <cstdint>

namespace {
using FuzzInput::attempt;

// Puts one message through the card helpers and then through the hooks of each registered kind. It
// is called for a message built by hand and for one parsed from the input, so it must not assume
// that any field is set.
void readMessage(const Message& m)
{
    attempt([&] { (void)Approvals::interruptCardFor(m); });
    attempt([&] { (void)Approvals::proposalIdOf(m); });
    attempt([&] { (void)Approvals::isSettledInterrupt(m); });
    // The kinds come from the registry, not from the message, so each renderer also meets messages
    // meant for another kind. With an empty registry this loop would do nothing and report
    // nothing.
    for (const ChatPayloadKind kind : PayloadKindRegistry::instance().registeredKinds()) {
        const PayloadKindEntry* entry = PayloadKindRegistry::instance().lookup(kind);
        // A kind without renderBody is skipped together with its confirm and cancel hooks, because
        // the edits passed to confirm are sized from the rendered body.
        if (!entry || !entry->renderBody)
            continue;
        // One attempt spans the kind's whole sequence: a throw while rendering skips its confirm
        // and cancel, and a throw in confirm skips cancel. The next kind still runs.
        attempt([&] {
            // A new controller for each kind, so nothing set while handling one kind reaches the
            // next. Within a kind, render, confirm and cancel share it in that order.
            HitlPayloadController controller;
            const ProposalBody body = entry->renderBody(m, controller);
            for (const ordered_json& e : body.entries)
                (void)Approvals::fieldValue(e, {}, QStringLiteral("title"));
            // One default ProposalEdits per entry, so an index valid for the entries is valid here
            // too: three entries give three edits, and none gives an empty list.
            QList<ProposalEdits> edits(body.entries.size());
            if (entry->confirmEvent)
                (void)entry->confirmEvent(m, controller, edits);
            if (entry->cancelEvent)
                (void)entry->cancelEvent(m, controller);
        });
    }
}

// The value as an interrupt message's metadata, and as a whole message.
void readAsMessage(const ordered_json& j)
{
    // The fixed fields make this an interrupt message whatever the input holds, so the fuzzer only
    // has to find interesting metadata, not a whole valid message around it.
    Message m;
    m.id = QStringLiteral("m1");
    m.conversationId = QStringLiteral("c1");
    m.content = QStringLiteral("approve?");
    m.direction = MessageDirection::INBOUND;
    m.messageType = QStringLiteral("interrupt");
    m.interruptId = QStringLiteral("i1");
    // Only an object becomes metadata. For an input such as [1] the message keeps its default
    // metadata and is still read.
    if (j.is_object())
        m.metadata = j;
    readMessage(m);
    // The attempt is needed for Message::fromJson, which may refuse the value before readMessage
    // is reached.
    attempt([&] { readMessage(Message::fromJson(j)); });
}
}  // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInput::quietConsole();
    // Fills the registry that readMessage walks, so it has to happen before any input is run.
    registerDefaultPayloadKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    attempt([&] { (void)GoalSpec::fromJson(j); });
    attempt([&] { (void)GoalProposalEnvelope::fromJson(j); });
    attempt([&] { (void)MandateSpec::fromJson(j); });
    attempt([&] { (void)MandateProposalEnvelope::fromJson(j); });
    attempt([&] { (void)PlaybookValidity::fromJson(j); });
    attempt([&] { (void)PlaybookSpec::fromJson(j); });
    attempt([&] { (void)PlaybookConflict::fromJson(j); });
    attempt([&] { (void)PlaybookProposalEnvelope::fromJson(j); });
    attempt([&] { (void)ProjectProposalMemberLink::fromJson(j); });
    attempt([&] { (void)ProjectProposalSpec::fromJson(j); });
    attempt([&] { (void)ProjectProposalPayloadV1::fromJson(j); });
    attempt([&] { (void)SequenceProposalStepV1::fromJson(j); });
    attempt([&] { (void)SequenceProposalSpecV1::fromJson(j); });
    attempt([&] { (void)SequenceProposalPayloadV1::fromJson(j); });
    attempt([&] { (void)RoutineProposalSpecV1::fromJson(j); });
    attempt([&] { (void)RoutineProposalPayloadV1::fromJson(j); });
    attempt([&] { (void)SubjectSpec::fromJson(j); });
    attempt([&] { (void)SubjectProposalEnvelope::fromJson(j); });
    attempt([&] { (void)WidgetSpec::fromJson(j); });
    attempt([&] { (void)WidgetProposalEnvelope::fromJson(j); });
    attempt([&] { (void)InputStreamSpec::fromJson(j); });
    attempt([&] { (void)InputStreamProposalEnvelope::fromJson(j); });
    attempt([&] { (void)ProposalWire::ambiguityQuestions(j); });
    // An array is read item by item and any other value as a single item: a two-element array
    // gives two items, an object gives one, and an empty array runs the three helpers on an empty
    // list. The items share one attempt, so a throw from any of them skips the helpers.
    attempt([&] {
        QList<MultiItemHitlItem> items;
        if (j.is_array())
            for (const ordered_json& e : j)
                items << MultiItemHitlItem::fromJson(e);
        else
            items << MultiItemHitlItem::fromJson(j);
        (void)MultiItemHitl::findCsvUrl(items);
        (void)MultiItemHitl::computeTotalActions(items);
        (void)MultiItemHitl::showsBanner(items, true);
    });
    // Called without an attempt of its own, since the readers it reaches are wrapped further down.
    readAsMessage(j);

    attempt([&] { (void)PendingActionSnapshot::fromJson(j); });
    attempt([&] { (void)PendingActionFormat::project(j); });
    attempt([&] { (void)PendingActionFormat::recipientsOf(j); });
    attempt([&] { (void)PendingActionFormat::approvalFlagFor(j); });
    // The second argument is left without a value, so only that case of mayDecide is run here.
    attempt([&] { (void)PendingActionFormat::mayDecide(j, std::nullopt); });
    attempt([&] { (void)PendingActionFormat::stringifyPayload(&j); });
    attempt([&] { (void)PendingActionFormat::formatChannelMix(j); });
    attempt([&] { (void)PendingActionFormat::conflictTitles(j); });
    attempt([&] { (void)PendingActionFormat::intFromPayload(j); });
    attempt([&] { (void)PendingActionFormat::confidenceFromPayload(j); });
    attempt([&] { (void)PendingActionFormat::toDouble(j); });

    attempt([&] { (void)Document::fromJson(j); });
    attempt([&] { (void)UpdateManifest::fromJson(j); });
    attempt([&] { (void)SocialMessages::fromResponse(j); });
    return 0;
}
