#pragma once
// What a page hands to a new conversation it opens: files for the first turn, the snapshot of the
// page it was opened from, and a draft for the composer. It rides along as the router's extra
// object of the new-conversation route and lives only for that navigation.
#include "models/attachment.h"
#include "models/screen_snapshot.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

struct ConversationHandoff {
    std::optional<QList<Attachment>> attachments;
    std::optional<ScreenSnapshot> screenSnapshot;
    std::optional<QString> initialDraft;  // put into the composer, never sent by itself

    bool isEmpty() const { return !attachments && !screenSnapshot && !initialDraft; }

    // The one shared empty hand-off.
    static const ConversationHandoff& empty();
    // The router's extra: a hand-off as it is; a list of attachments as a hand-off carrying only
    // them; anything else (none included) as the empty hand-off.
    static ConversationHandoff fromExtra(const QVariant& extra);
};

Q_DECLARE_METATYPE(ConversationHandoff)
Q_DECLARE_METATYPE(QList<Attachment>)
