/*
 * Maps one draft snapshot to display strings: the status picks glyph and title, while status and
 * optimistic flag together pick the form. A record held by QML is parsed into a snapshot first, so
 * both routes build the same map.
 */
#include "widgets/conversation/dm_reply_card_facts.h"

#include "models/json_variant.h"

namespace DmReplyCardFacts {

QString formOf(const PendingActionSnapshot& snapshot)
{
    // Tested before the optimistic flag, so a PENDING snapshot stays "pending" even with that flag
    // set.
    if (snapshot.status == QLatin1String("PENDING"))
        return QStringLiteral("pending");
    // A decided status the service has not confirmed is no outcome yet: "Approved — sent to"
    // would read as sent before anything went out.
    if (snapshot.isOptimistic)
        return QStringLiteral("sending");
    return QStringLiteral("resolved");
}

QVariantMap of(const PendingActionSnapshot& snapshot)
{
    const QString status = snapshot.status;
    // These defaults stay for PENDING and any status not matched below; the raw status is then the
    // title.
    QString glyph = QStringLiteral("ℹ️");
    QString title = status;
    if (status == QLatin1String("APPROVED")) {
        glyph = QStringLiteral("✅");
        // Chosen by status alone: an optimistic approval already carries this title while its form
        // is "sending".
        title = QStringLiteral("Approved — sent to ") + snapshot.recipientDisplay() + QStringLiteral(" on ") +
                snapshot.channelDisplay();
    } else if (status == QLatin1String("REJECTED")) {
        glyph = QStringLiteral("—");
        title = QStringLiteral("Declined");
    } else if (status == QLatin1String("EXPIRED")) {
        glyph = QStringLiteral("⏰");
        title = QStringLiteral("Expired — window closed");
    } else if (status == QLatin1String("SUPERSEDED")) {
        glyph = QStringLiteral("↻");
        title = QStringLiteral("Updated by a fresher draft");
    }
    return {{QStringLiteral("id"), snapshot.id},
            {QStringLiteral("status"), status},
            {QStringLiteral("form"), formOf(snapshot)},
            {QStringLiteral("draftText"), snapshot.draftText().value_or(QString()).trimmed()},
            {QStringLiteral("chip"), snapshot.recipientDisplay() + QStringLiteral(" · ") + snapshot.channelDisplay()},
            {QStringLiteral("glyph"), glyph},
            {QStringLiteral("title"), title}};
}

}  // namespace DmReplyCardFacts

QVariantMap DmReplyCards::facts(const QVariantMap& record, bool optimistic) const
{
    PendingActionSnapshot s = PendingActionSnapshot::fromJson(Json::fromVariant(record));
    // Set after parsing, so the argument decides the flag whatever the record holds.
    s.isOptimistic = optimistic;
    return DmReplyCardFacts::of(s);
}
