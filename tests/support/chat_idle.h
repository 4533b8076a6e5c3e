#pragma once
// The wait of the cases that drive a chat: until its answer has streamed and nothing is sending.
#include "services/chat_service.h"

#include <QTest>

namespace apptest {
inline bool chatSettles(ChatService& chat)
{
    return QTest::qWaitFor([&] { return !chat.isStreaming() && !chat.isSending(); }, 10000);
}
}  // namespace apptest
