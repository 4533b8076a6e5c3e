/*
 * Reads the router's untyped extra by its exact stored type, without trying conversions, and falls
 * back to the shared empty hand-off.
 */
#include "utils/conversation_handoff.h"

const ConversationHandoff& ConversationHandoff::empty()
{
    static const ConversationHandoff none;
    return none;
}

ConversationHandoff ConversationHandoff::fromExtra(const QVariant& extra)
{
    if (extra.metaType() == QMetaType::fromType<ConversationHandoff>())
        return extra.value<ConversationHandoff>();
    if (extra.metaType() == QMetaType::fromType<QList<Attachment>>()) {
        ConversationHandoff handoff;
        // Even an empty list sets the optional, so isEmpty() is then false.
        handoff.attachments = extra.value<QList<Attachment>>();
        return handoff;
    }
    return empty();
}
