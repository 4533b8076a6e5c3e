// The answer stream: bytes cut into chunks at the positions the input chooses, framed into
// events, and each event read the way the conversation engine reads it.
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "services/chat/chat_stream_framer.h"

#include <cstddef>
#include <cstdint>

namespace {
void readEvent(const ordered_json& event)
{
    try {
        (void)Message::fromJson(event);
    } catch (const std::exception&) {
    }
    // The payloads an event's metadata carries.
    const ordered_json& metadata = Json::object(event, "metadata");
    auto attempt = [](auto&& read) {
        try {
            read();
        } catch (const std::exception&) {
        }
    };
    attempt([&] { (void)QuestionCardPayloadV1::fromJson(metadata); });
    attempt([&] { (void)ChatEntityChangedSseEvent::fromJson(metadata); });
    attempt([&] { (void)StrategyDraftPayloadV2::fromJson(metadata); });
    attempt([&] { (void)ProposedActionManifest::fromJson(metadata); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the chunk size, so frames and UTF-8 characters split anywhere.
    const size_t chunk = 1 + data[0] % 64;
    ++data;
    --size;
    ChatStreamFramer framer;
    QList<ChatStreamFrame> frames;
    for (size_t at = 0; at < size; at += chunk)
        frames += framer.feed(QByteArrayView(reinterpret_cast<const char*>(data) + at, qsizetype(std::min(chunk, size - at))));
    frames += framer.finish();
    for (const auto& frame : frames)
        if (frame.kind == ChatStreamFrame::event)
            readEvent(frame.json);
    return 0;
}
