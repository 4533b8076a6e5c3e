#pragma once
// What the voice tests share: a token source that answers at once, and the stand-in server made
// the AI role for a case.
#include "config/env_config.h"
#include "fake_voice_server.h"

#include <QCoro/QCoroTask>
#include <optional>

inline QCoro::Task<std::optional<QString>> fixedToken(QString token) { co_return token; }

// The AI role's base URL points at `server` until the case's cleanup clears the override.
inline void useAsAiRole(const FakeVoiceServer& server) { EnvConfig::overrideLocalPortsForTesting(1, 2, 3, server.port()); }
