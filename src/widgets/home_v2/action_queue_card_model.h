#pragma once
// The action queue inside a rich tile: the drafted items waiting for the user, each with its one
// primary action, and the bulk operators. Sending an item approves its pending action on the
// service; only an item whose approval succeeded shows its check and then leaves the list (it is
// remembered by its content, so the same draft delivered again stays hidden, a changed one comes
// back). A failed send puts the item back with a note on its row and keeps it in the list.
#include "core/qml_properties.h"
#include "models/widget_action_queue.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace ActionQueueLogic {
enum class Phase { idle, sending, sent };
// The content an item was sent with: its draft, context and context status.
QString contentKey(const ActionItem& item);
// The items shown now, in queue order: not yet sent with their current content, and not in a
// closed messaging window.
QList<ActionItem> visibleItems(const ActionQueue& queue, const QHash<QString, QString>& sentKeys);
// The visible items a bulk operator applies to.
QList<ActionItem> pickForOperator(const BulkOperator& op, const QList<ActionItem>& visible);
QString bulkBody(int count);
QString bulkConfirmLabel(int count);
// "now", "5m ago", "3h ago", "2d ago" (a future time reads "now").
QString age(const QDateTime& at, const QDateTime& now);
bool templateRequired(const ActionItem& item);
// "Reply drafted" shows for a drafted, freely writable item with enough context.
bool replyDrafted(const ActionItem& item);
// The note under an expanded item's context.
QString note(const ActionItem& item);
// The right a team member needs to send the item: a reply in a messaging thread (an item with a
// message mode) is a direct-message reply and needs what the approvals ask for one; any other
// item needs what the approvals ask for the kind of action the queue holds (`itemsActionType`, a
// reviews tile's "REVIEW_REPLY"). None: any member may.
std::optional<QString> requiredPermission(const ActionItem& item, const QString& itemsActionType = {});
// The kind of pending action a tile's queue holds, by the tile: a reviews tile's replies are
// review replies. Empty for a tile whose items are of several kinds.
QString itemsActionTypeOf(const QString& widgetId);
// The key of the queue's map that carries that kind to the card.
inline const QString itemsActionTypeKey = QStringLiteral("itemsActionType");
inline const QString viewOnlyText = QStringLiteral("View only \u2014 ask the owner to send this reply.");
inline constexpr int sentHoldMs = 650;      // the check shows this long after the approval
inline constexpr int bulkSentHoldMs = 500;  // ... and in a bulk send
}  // namespace ActionQueueLogic

class ActionQueueCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The queue as the tile presents it (the ActionQueue's JSON).
    WRITE_PROPERTY(QVariantMap, queue, setQueue, changed, _queueMap)
    COMPUTED_PROPERTY(QVariantList, rows, changed)
    COMPUTED_PROPERTY(QVariantList, bulkLinks, changed)
    READ_PROPERTY(bool, hasVisible, changed, !ActionQueueLogic::visibleItems(_queue, _sentKeys).isEmpty())
    READ_PROPERTY(QString, emptyText, changed, _queue.synthesisOnEmpty)
public:
    explicit ActionQueueCardModel(QObject* parent = nullptr);

    // Tests hand in the approval call and the clock; the defaults are the service's and now.
    using Approve = std::function<QCoro::Task<void>(QString pendingActionId)>;
    void setApprove(Approve approve) { _approve = std::move(approve); }
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }
    void setPermissionForTesting(std::function<bool(const QString&)> has) { _hasPermission = std::move(has); }

    void setQueue(const QVariantMap& queue);
    void setQueue(const ActionQueue& queue, const QString& itemsActionType = {});
    // An item decided elsewhere (the card of a home left since, the action's page, a thread's draft
    // card), its answer still out, is being sent here too.
    ActionQueueLogic::Phase phaseOf(const QString& id) const;
    QString errorOf(const QString& id) const { return _errors.value(id); }

    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void send(const QString& id);
    // The confirmation of a bulk operator: {title, body, confirmLabel, ids}, or an empty map when
    // it applies to nothing now (or its count is 0): then no dialog is shown.
    Q_INVOKABLE QVariantMap bulkDialog(int index) const;
    // Sends what the operator applies to now; with the `asked` ids of its dialog, only those of
    // them (the queue may have been delivered again, with more, while the dialog was open).
    Q_INVOKABLE void confirmBulk(int index, const QStringList& asked = {});

    QCoro::Task<void> sendItem(ActionItem item, bool bulk);
    // The tile's queue changed length and `next` is its new card: the items sent or on their way
    // carry over, and a send still out here lands on `next` when it answers (so its row neither
    // loses its spinner nor takes a second send). This card goes once none of its sends is out.
    void handOver(ActionQueueCardModel* next);

signals:
    void changed();

private:
    const ActionItem* _find(const QString& id) const;
    bool _maySend(const ActionItem& item) const;
    // The visible items a bulk operator applies to that the user may send; `withheld` tells
    // whether it applies to any they may not.
    QList<ActionItem> _sendablePick(int index, bool* withheld = nullptr) const;
    // The count a bulk operator's link shows: the module's, or what the user may send of it when
    // some of its items are not theirs to send. A link counting 0 is disabled.
    qint64 _linkCount(int index) const;
    // What a bulk operator sends now: nothing when its link counts 0, else its sendable items.
    QList<ActionItem> _bulkPick(int index) const;
    // The card a send's answer shows on: this one, or the one it was handed over to (none once
    // that one is gone as well).
    ActionQueueCardModel* _current();
    void _landed(const ActionItem& item, bool ok, bool bulk);

    ActionQueue _queue;
    QString _itemsActionType;
    QVariantMap _queueMap;
    QHash<QString, QString> _sentKeys;
    QHash<QString, ActionQueueLogic::Phase> _phases;
    QHash<QString, QString> _errors;
    QSet<QString> _expanded;
    Approve _approve;
    std::function<QDateTime()> _clock;
    std::function<bool(const QString&)> _hasPermission;
    int _out = 0;  // sends on their way
    bool _handedOver = false;
    QPointer<ActionQueueCardModel> _heir;
};
