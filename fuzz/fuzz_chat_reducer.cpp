// The conversation's answer streams: bytes framed into events, each event applied to the transcript
// the way the chat applies it, turn after turn. An event may be refused (the chat skips it); no
// sequence of events may crash, read out of bounds or overflow, and the end of every turn settles
// the transcript and runs the list passes a loaded transcript gets.
#include "fuzz_input.h"
#include "services/chat/chat_event_reducer.h"
#include "services/chat/chat_interrupt_rules.h"
#include "services/chat/chat_stream_framer.h"

#include <cstddef>
#include <cstdint>

namespace {
struct StreamedConversation {
    ChatTranscript transcript;
    ChatTurn turn;
    ChatInterruptRules interrupts;

    void beginTurn()
    {
        ChatInterruptRules::supersedePendingInterrupts(transcript);
        Message question;
        question.id = QStringLiteral("temp-user-%1").arg(ChatTranscript::uniqueMs());
        question.conversationId = turn.conversationId;
        question.content = QStringLiteral("question");
        question.direction = MessageDirection::OUTBOUND;
        question.status = Status::PENDING;
        transcript.append(question);
        const Message placeholder = ChatTranscript::assistantPlaceholder(turn.conversationId);
        transcript.append(placeholder);
        turn.begin(placeholder.id);
    }

    void endTurn()
    {
        turn.placeholderId.clear();
        const QList<Message> settled = ChatEventReducer::settle(transcript.messages());
        transcript.assign(ChatTranscript::applyBroadcastOrdering(interrupts.processInterrupts(settled)));
        for (const Message& m : transcript.messages())
            (void)m.toJson();
    }

    void apply(const ChatStreamFrame& frame)
    {
        if (turn.placeholderId.isEmpty())
            beginTurn();
        if (frame.kind == ChatStreamFrame::done) {
            endTurn();
            return;
        }
        if (frame.kind != ChatStreamFrame::event)
            return;
        try {
            const ChatEventOutcome outcome = ChatEventReducer::reduce(transcript, turn, frame.json);
            if (outcome.endTurn)
                endTurn();
        } catch (const std::exception&) {
            // a refused event is skipped, as the chat skips it
        }
    }
};
}  // namespace

// The chat's console lines, one per event, would make the fuzzer crawl.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInput::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ChatStreamFramer framer;
    StreamedConversation conversation;
    for (const ChatStreamFrame& frame : FuzzInput::fedInChunks(framer, data, size))
        conversation.apply(frame);
    conversation.endTurn();
    return 0;
}
