/*
 * Builds immutable capability values behind shared pointers, one kept for the whole process and
 * the others made per call.
 */
#include "state/composer_capabilities.h"

const ComposerCapabilitiesPtr& ComposerCapabilitiesFactory::aiOnly()
{
    static const ComposerCapabilitiesPtr none = std::make_shared<const ComposerCapabilities>();
    return none;
}

ComposerCapabilitiesPtr ComposerCapabilitiesFactory::make(std::shared_ptr<const LiteralSendBinding> binding, bool paPending,
                                                          std::optional<ComposerMode> defaultMode)
{
    ComposerCapabilities c;
    // The binding is tested before the next line moves it away; afterwards it is null and would
    // pick youPlusAiRefine.
    c.defaultMode = defaultMode.value_or(binding ? ComposerMode::you : ComposerMode::youPlusAiRefine);
    c.literalBinding = std::move(binding);
    c.paPending = paPending;
    return std::make_shared<const ComposerCapabilities>(std::move(c));
}
