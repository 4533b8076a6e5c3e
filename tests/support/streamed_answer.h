#pragma once
// Scripted answers of the assistant's event stream, for the local service's script().
#include "models/nlohmann_json.h"

#include <QList>
#include <QPair>

namespace apptest {

// A scripted answer stream: each event's data, and how long it waits after the one before.
inline nlohmann::ordered_json streamedReply(const QList<QPair<nlohmann::ordered_json, int>>& events)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [data, delayMs] : events)
        list.push_back(nlohmann::ordered_json{{"data", data}, {"delayMs", delayMs}});
    return nlohmann::ordered_json{
        {"role", "ai"}, {"method", "POST"}, {"path", "/conversation/respond"}, {"status", 200}, {"events", list}};
}

// The same stream with its event `index` held on the service until releaseHeld(): a case that
// looks while the answer is still coming keeps the rest back rather than racing a delay.
inline nlohmann::ordered_json holdingEvent(nlohmann::ordered_json reply, size_t index)
{
    reply["events"].at(index)["held"] = true;
    return reply;
}

// One token of the answer's text, as the stream sends it.
inline nlohmann::ordered_json answerToken(const char* text)
{
    return nlohmann::ordered_json{{"text", text}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}};
}

}  // namespace apptest
