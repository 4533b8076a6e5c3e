#pragma once
// The icon of a conversation by where it came from.
#include "models/wire_enums.h"

#include <QString>
#include <optional>

namespace ConversationSourceUtils {
// The icon asset path, or none when the caller should show its default.
std::optional<QString> assetFor(ConversationSource source);
}
