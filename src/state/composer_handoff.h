#pragma once
// The shell's send path of the floating composer when no chat is open: a new conversation opened
// with the typed text as its query, carrying the attachments and the snapshot of the page the
// text was typed on.
#include "models/attachment.h"
#include "utils/conversation_handoff.h"

#include <QList>
#include <QString>
#include <optional>

class ActiveScreenContext;
class AppRouter;
class ScreenContextRegistry;

struct ComposerHandoffTarget {
    QString location;                            // "/conversation/new?query=..."
    std::optional<ConversationHandoff> handoff;  // none: push without an extra object
};

namespace ComposerHandoff {
// Form encoding of a query component: a space becomes "+", everything but letters, digits and
// "-._~" is percent-encoded ("&" as %26).
QString encodeQueryComponent(const QString& text);
// The dashboard paths ("/dashboard", "/scope", "/unified-home") answer from the dashboard
// registry; every other path from the page's builder for that path.
bool isDashboardPath(const QString& path);
ComposerHandoffTarget targetFor(const QString& path, const QString& text, const QList<Attachment>& attachments,
                                const ScreenContextRegistry& dashboard, const ActiveScreenContext* screenContext);
// Pushes the target on the router (nothing without a router).
void send(AppRouter* router, const QString& text, const QList<Attachment>& attachments);
}  // namespace ComposerHandoff
