/*
 * Keeps queue cards and decided rows by key while the tiles are rebuilt around them. Cards are
 * stored under a key that holds the widget's id and its queue's length, so a queue of another
 * length gets another card. keepQueuesOf compares the stored keys with those of the current
 * widgets, drops the rest and passes what a dropped card has under way to its successor, while
 * fill copies the decided rows into a presentation's options.
 */
#include "widgets/home_v2/tile_local_state.h"

#include "widgets/home_v2/tile_logic.h"

#include <QPair>
#include <QQmlEngine>

#include <algorithm>

ActionQueueCardModel* TileLocalState::actionQueueCard(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    auto& card = _queueCards[key];
    // Null for a new key, and also when the stored card was destroyed meanwhile, since the
    // QPointer clears itself.
    if (!card) {
        card = new ActionQueueCardModel(_owner);
        // Keeps the QML engine's garbage collector from claiming a card that QML was handed.
        QQmlEngine::setObjectOwnership(card, QQmlEngine::CppOwnership);
    }
    return card;
}

void TileLocalState::decide(const QString& widgetId, const QString& section, const QString& rowId)
{
    (section == QStringLiteral("tracking") ? _decidedTracking : _decidedMemory)[widgetId].insert(rowId);
}

void TileLocalState::fill(TilePresenter::Options& options, const QString& widgetId) const
{
    options.decidedMemory = _decidedMemory.value(widgetId);
    options.decidedTracking = _decidedTracking.value(widgetId);
}

void TileLocalState::keepQueuesOf(const QList<HomeWidget>& widgets)
{
    QHash<QString, QString> keyOf;  // widget id → the key of its queue now
    for (const auto& w : widgets)
        if (const auto queue = SafePreview::actionQueue(w))
            keyOf.insert(w.id, TilePresenter::actionQueueKey(w.id, queue->items.size()));
    // Collected first and handled after the loop, because actionQueueCard may insert into
    // _queueCards, which would invalidate the iterator.
    QList<QPair<QString, QPointer<ActionQueueCardModel>>> gone;
    for (auto it = _queueCards.begin(); it != _queueCards.end();) {
        if (std::find(keyOf.cbegin(), keyOf.cend(), it.key()) != keyOf.cend()) {
            ++it;
            continue;
        }
        gone.append({it.key(), it.value()});
        it = _queueCards.erase(it);
    }
    for (const auto& [key, card] : gone) {
        if (!card)
            continue;
        // The same tile's queue of another length: its new card takes over what is under way.
        ActionQueueCardModel* next = nullptr;
        for (auto it = keyOf.cbegin(); it != keyOf.cend() && !next; ++it)
            if (ofWidget(key, it.key()))
                next = actionQueueCard(it.value());
        if (next)
            card->handOver(next);
        else
            card->deleteLater();
    }
}

bool TileLocalState::ofWidget(const QString& key, const QString& widgetId)
{
    // Keys read "<prefix><widget id>-<count>": the rest after the widget's own prefix is a count.
    QString prefix = TilePresenter::actionQueueKey(widgetId, 0);
    // Built with a count of 0, the key loses just that digit and keeps the dash. The dash and the
    // digit test tell ids apart: for widget "a", a key of widget "a-1" with 3 items leaves "1-3",
    // which isn't a count.
    prefix.chop(1);
    if (!key.startsWith(prefix) || key.size() == prefix.size())
        return false;
    for (qsizetype i = prefix.size(); i < key.size(); ++i)
        if (!key[i].isDigit())
            return false;
    return true;
}
