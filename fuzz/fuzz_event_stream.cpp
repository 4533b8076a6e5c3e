// The answer stream: bytes cut into chunks at the positions the input chooses, framed into
// events, and each event read the way the conversation engine reads it.
#include "fuzz_input.h"
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "services/chat/chat_stream_framer.h"

#include <cstddef>
#include <cstdint>

namespace {
using FuzzInput::attempt;

void readEvent(const ordered_json& event)
{
    attempt([&] { (void)Message::fromJson(event); });
    // The payloads an event's metadata carries.
    const ordered_json& metadata = Json::object(event, "metadata");
    attempt([&] { (void)QuestionCardPayloadV1::fromJson(metadata); });
    attempt([&] { (void)ChatEntityChangedSseEvent::fromJson(metadata); });
    attempt([&] { (void)StrategyDraftPayloadV2::fromJson(metadata); });
    attempt([&] { (void)ProposedActionManifest::fromJson(metadata); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ChatStreamFramer framer;
    for (const ChatStreamFrame& frame : FuzzInput::fedInChunks(framer, data, size))
        if (frame.kind == ChatStreamFrame::event)
            readEvent(frame.json);
    return 0;
}
