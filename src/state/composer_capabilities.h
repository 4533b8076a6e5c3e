#pragma once
// What the current page lets the composer do. Without a reply binding the composer only talks to
// the assistant; a messaging thread page declares one so the composer can answer the thread.
#include "models/literal_send_binding.h"
#include "state/composer_mode.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct ComposerCapabilities {
    std::shared_ptr<const LiteralSendBinding> literalBinding;
    bool paPending = false;
    ComposerMode defaultMode = ComposerMode::youPlusAiRefine;

    bool hasBinding() const { return bool(literalBinding); }
};
// Capabilities are compared by identity: the same object declared twice is one declaration.
using ComposerCapabilitiesPtr = std::shared_ptr<const ComposerCapabilities>;

namespace ComposerCapabilitiesFactory {
// The one shared value of a screen without a reply target.
const ComposerCapabilitiesPtr& aiOnly();
// A new value; the default mode is `you` with a binding, else `youPlusAiRefine`.
ComposerCapabilitiesPtr make(std::shared_ptr<const LiteralSendBinding> binding, bool paPending = false,
                             std::optional<ComposerMode> defaultMode = std::nullopt);
}  // namespace ComposerCapabilitiesFactory
