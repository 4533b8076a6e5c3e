#include "widgets/home_v2/tile_local_state.h"

#include "widgets/home_v2/tile_logic.h"

#include <QQmlEngine>

ActionQueueCardModel* TileLocalState::actionQueueCard(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    auto& card = _queueCards[key];
    if (!card) {
        card = new ActionQueueCardModel(_owner);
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
    QSet<QString> keys;
    for (const auto& w : widgets)
        if (const auto queue = SafePreview::actionQueue(w))
            keys.insert(TilePresenter::actionQueueKey(w.id, queue->items.size()));
    for (auto it = _queueCards.begin(); it != _queueCards.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.value())
            it.value()->deleteLater();
        it = _queueCards.erase(it);
    }
}
