#pragma once
// The composer as a thread page leaves it: a WhatsApp direct-message thread's binding and
// capabilities, and a session with the host that reads it.
#include "models/literal_send_binding.h"
#include "state/composer_capabilities.h"
#include "state/floating_composer_session.h"
#include "widgets/chat/floating_composer_host_model.h"

#include <memory>

namespace apptest {

// The binding a WhatsApp thread's page lends the composer (Dana's thread unless named).
inline std::shared_ptr<const LiteralSendBinding> whatsappBinding(const QString& name = QStringLiteral("Dana"),
                                                                 const QString& phone = QStringLiteral("+15550100"))
{
    return std::make_shared<const LiteralSendBinding>(LiteralSendBinding::whatsappDm(name, phone));
}

// The capabilities that page declares for it.
inline ComposerCapabilitiesPtr whatsappThread(const QString& name = QStringLiteral("Dana"),
                                              const QString& phone = QStringLiteral("+15550100"))
{
    return ComposerCapabilitiesFactory::make(whatsappBinding(name, phone));
}

// A composer session and the host bound to it; with a thread, that thread declared.
struct BoundComposer {
    FloatingComposerSession session;
    FloatingComposerHostModel host;

    BoundComposer() { host.setSession(&session); }
    explicit BoundComposer(ComposerCapabilitiesPtr thread) : BoundComposer() { session.declareCapabilities(std::move(thread)); }
};

}  // namespace apptest
