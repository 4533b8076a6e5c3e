#pragma once
// The queue card suites read a card's rows by their item's id.
#include "widgets/home_v2/action_queue_card_model.h"

#include <QVariantMap>

namespace homequeue {

// The row the card shows for an item; empty when it shows none.
inline QVariantMap rowOf(const ActionQueueCardModel& m, const QString& id)
{
    for (const auto& r : m.rows())
        if (r.toMap().value(QStringLiteral("id")).toString() == id)
            return r.toMap();
    return {};
}

}  // namespace homequeue
