#pragma once
// What the inline reply-draft card of a messaging thread shows for one draft: its form (pending
// with its two answers, sending while an answer awaits the service, or the one-line resolved
// status), the draft text, the recipient chip and the resolved row's glyph and title. The card
// itself only draws these.
#include "models/pending_action_snapshot.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace DmReplyCardFacts {
// "pending", "sending" or "resolved".
QString formOf(const PendingActionSnapshot& snapshot);
// {"id", "status", "form", "draftText" (trimmed), "chip", "glyph", "title"}.
QVariantMap of(const PendingActionSnapshot& snapshot);
}  // namespace DmReplyCardFacts

// The facts for QML that holds a draft record of its own (previews, the card's tests).
class DmReplyCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // `optimistic`: the record as a local change the service has not confirmed yet.
    Q_INVOKABLE QVariantMap facts(const QVariantMap& record, bool optimistic = false) const;
};
