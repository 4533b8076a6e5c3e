#pragma once
// What a home keeps for its tiles across their rebuilds: each action queue's card (its sends in
// flight, its sent items) and the review rows already decided on the page. The tiles are presented
// again whenever the widgets change; this state is not in the widgets and must outlive that.
#include "models/home_widget.h"
#include "widgets/home_v2/action_queue_card_model.h"
#include "widgets/home_v2/tile_presenter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class TileLocalState {
public:
    // The cards are children of `owner` (the page's view model, which QML reads them through).
    explicit TileLocalState(QObject* owner) : _owner(owner) {}
    // The card of the queue `key` (TilePresenter::actionQueueKey), made on first use; none for an
    // empty key.
    ActionQueueCardModel* actionQueueCard(const QString& key);
    // A review row decided in its sheet ("tracking", else the memory section): left out from now on.
    void decide(const QString& widgetId, const QString& section, const QString& rowId);
    // The rows decided for the widget, for its presentation.
    void fill(TilePresenter::Options& options, const QString& widgetId) const;
    // The widgets shown now: the cards of queues that are gone, or whose length changed, start
    // afresh; a queue of another length hands its sends under way to its new card.
    void keepQueuesOf(const QList<HomeWidget>& widgets);

private:
    // Whether `key` is the key of a queue of the widget `widgetId` (of any length).
    static bool ofWidget(const QString& key, const QString& widgetId);
    QObject* _owner;
    QHash<QString, QPointer<ActionQueueCardModel>> _queueCards;
    QHash<QString, QSet<QString>> _decidedMemory;
    QHash<QString, QSet<QString>> _decidedTracking;
};
