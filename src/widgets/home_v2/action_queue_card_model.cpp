/*
 * Shows a queue of drafted items and sends them, singly or in bulk, by approving their pending
 * actions. The free functions judge an item by its content; the model keeps state by item id
 * beside the queue: phases, errors, expanded rows and keys of sent content. sendItem() marks an
 * item as sending, awaits the approval and passes the result to _landed(), which updates the row
 * and later hides it. DecisionsInFlight tells the card of decisions made elsewhere. handOver()
 * gives sent keys, running sends and errors to a successor card, which then receives the late
 * answers.
 */
#include "widgets/home_v2/action_queue_card_model.h"

#include "core/pending_action_format.h"
#include "core/permission_utils.h"
#include "models/json_variant.h"
#include "services/decisions_in_flight.h"
#include "services/pending_action_api.h"
#include "utils/app_clock.h"

#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

namespace ActionQueueLogic {

// The separator keeps the fields apart: draft "ab" with context "c" and draft "a" with context
// "bc" give different texts. An absent draft or context counts as an empty one. The fixed seed
// makes equal texts hash alike, which the comparison in visibleItems() relies on.
QString contentKey(const ActionItem& item)
{
    // Indexed by the enum's numeric value, so the order here has to follow that of
    // ActionItemContextStatus.
    static const char* const statuses[] = {"sufficient", "insufficient", "coldStart"};
    const QString text = item.draft.value_or(QString()) + QChar(0x0001) + item.context.value_or(QString()) + QChar(0x0001) +
                         QString::fromLatin1(statuses[int(item.contextStatus)]);
    return QString::number(qHash(text, 0x5EED));
}

QList<ActionItem> visibleItems(const ActionQueue& queue, const QHash<QString, QString>& sentKeys)
{
    QList<ActionItem> out;
    for (const auto& item : queue.items) {
        const auto sent = sentKeys.constFind(item.id);
        if (sent != sentKeys.constEnd() && *sent == contentKey(item))
            continue;
        // An item without a message mode does not equal this string and stays in the list.
        if (item.messageMode() == QStringLiteral("window-closed"))
            continue;
        out << item;
    }
    return out;
}

// The scope `all` takes the visible items as they are. Any other scope takes only those with
// sufficient context that can be written freely, a missing message mode counting as free.
QList<ActionItem> pickForOperator(const BulkOperator& op, const QList<ActionItem>& visible)
{
    if (op.appliesTo == BulkOperatorScope::all)
        return visible;
    QList<ActionItem> out;
    for (const auto& item : visible) {
        const auto mode = item.messageMode();
        if (item.contextStatus == ActionItemContextStatus::sufficient && (!mode || *mode == QStringLiteral("freeform")))
            out << item;
    }
    return out;
}

QString bulkBody(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" draft") : QStringLiteral(" drafts")) +
           QStringLiteral(" ready to send.");
}

QString bulkConfirmLabel(int count) { return QStringLiteral("Send ") + QString::number(count); }

// Units are whole and rounded down: 59 seconds give "now", 150 give "2m ago", 7199 give "1h ago"
// and 172800 give "2d ago".
QString age(const QDateTime& at, const QDateTime& now)
{
    const qint64 seconds = at.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("now");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / 86400) + QStringLiteral("d ago");
}

bool templateRequired(const ActionItem& item) { return item.messageMode() == QStringLiteral("template-required"); }

bool replyDrafted(const ActionItem& item)
{
    return !templateRequired(item) && !item.draft.value_or(QString()).isEmpty() &&
           item.contextStatus == ActionItemContextStatus::sufficient;
}

QString note(const ActionItem& item)
{
    // The template note goes first, since a template is needed however much history the thread
    // has.
    if (templateRequired(item))
        return QStringLiteral("Last inbound was over 24 hours ago \u2014 a template is required to reach out.");
    switch (item.contextStatus) {
    case ActionItemContextStatus::coldStart: return QStringLiteral("New contact. Say hello in your own words.");
    case ActionItemContextStatus::insufficient: return QStringLiteral("We don't have enough history on this thread.");
    case ActionItemContextStatus::sufficient: break;
    }
    return {};
}

std::optional<QString> requiredPermission(const ActionItem& item, const QString& itemsActionType)
{
    // The queue knows such an item only by its message mode; its pending action is a
    // direct-message reply, decided under the approvals' rule for that kind.
    if (item.messageMode())
        return PendingActionFormat::approvalFlagForType(QStringLiteral("DM_REPLY"));
    if (!itemsActionType.isEmpty())
        return PendingActionFormat::approvalFlagForType(itemsActionType);
    return std::nullopt;
}

QString itemsActionTypeOf(const QString& widgetId)
{
    if (widgetId == QLatin1String("reviews_queue"))
        return QStringLiteral("REVIEW_REPLY");
    if (widgetId == QLatin1String("engagement_queue"))
        return QStringLiteral("COMMENT_REPLY");
    if (widgetId == QLatin1String("messaging_queue"))
        return QStringLiteral("DM_REPLY");
    return {};
}

}  // namespace ActionQueueLogic

using namespace ActionQueueLogic;

namespace {
QString phaseName(Phase p)
{
    switch (p) {
    case Phase::idle: return QStringLiteral("idle");
    case Phase::sending: return QStringLiteral("sending");
    case Phase::sent: return QStringLiteral("sent");
    }
    return QStringLiteral("idle");
}
}  // namespace

// Installs the default approval call, clock and permission check, which the setters can replace,
// and follows the decisions that begin and end outside this card.
ActionQueueCardModel::ActionQueueCardModel(QObject* parent) : QObject(parent)
{
    _approve = [](QString id) -> QCoro::Task<void> {
        auto task = PendingActionApi::approve(std::move(id), ordered_json::object());
        co_await std::move(task);
    };
    _clock = [] { return AppClock::now(); };
    _hasPermission = [](const QString& permission) { return PermissionUtils::hasPermission(permission); };
    // An item decided elsewhere (the card of a home left since, the action's page, a thread's
    // draft card) shows as being sent while that decision is out; once it has landed, its row
    // shows what became of it: an approval as if sent here, a decline leaves without the check
    // of a send (or, refused, the row stays as it was: nothing was sent from it).
    connect(&DecisionsInFlight::instance(), &DecisionsInFlight::began, this, [this](const QString& id) {
        // A signal is enough here: phaseOf() asks DecisionsInFlight itself, so no phase is stored
        // for a decision made elsewhere.
        if (!_handedOver && !_phases.contains(id) && _find(id))
            emit changed();
    });
    connect(&DecisionsInFlight::instance(), &DecisionsInFlight::ended, this,
            [this](const QString& id, bool decided, bool approving) {
                // An id in _phases is already followed here, be it this card's own send, one taken
                // over in handOver() or a check still showing. Handling it again would land the
                // same answer twice.
                if (_handedOver || _phases.contains(id))
                    return;
                const ActionItem* item = _find(id);
                if (!item)
                    return;
                if (approving) {
                    _landed(*item, decided, false);
                    return;
                }
                if (decided) {
                    // The key of the present content hides the declined draft at once; a different
                    // draft under the same id would show again.
                    _sentKeys.insert(id, contentKey(*item));
                    _expanded.remove(id);
                }
                emit changed();
            });
}

Phase ActionQueueCardModel::phaseOf(const QString& id) const
{
    if (const auto it = _phases.constFind(id); it != _phases.constEnd())
        return *it;
    // Sent from the card of a home left since: the row shows it on its way and takes no second send.
    return DecisionsInFlight::instance().contains(id) ? Phase::sending : Phase::idle;
}

bool ActionQueueCardModel::_maySend(const ActionItem& item) const
{
    const auto needed = requiredPermission(item, _itemsActionType);
    return !needed || _hasPermission(*needed);
}

// An index out of range gives an empty list with `withheld` false. The flag is set only by items
// the operator does pick, not by other items the user may not send.
QList<ActionItem> ActionQueueCardModel::_sendablePick(int index, bool* withheld) const
{
    QList<ActionItem> out;
    if (withheld)
        *withheld = false;
    if (index < 0 || index >= _queue.bulkOperators.size())
        return out;
    for (const auto& item : pickForOperator(_queue.bulkOperators[index], visibleItems(_queue, _sentKeys))) {
        if (_maySend(item))
            out << item;
        else if (withheld)
            *withheld = true;
    }
    return out;
}

// The index must be in range, since the operators are read here without a check; bulkLinks() and
// _bulkPick() see to that. Say the module counts 5 and three visible items are picked: if one of
// them is not permitted the link shows 2, if all three are it shows 5.
qint64 ActionQueueCardModel::_linkCount(int index) const
{
    bool withheld = false;
    const auto sendable = _sendablePick(index, &withheld);
    // The module counts every reply; once some of them are not this member's to send, the link
    // counts only those they may send, so it never offers what the send would skip.
    return withheld ? qint64(sendable.size()) : _queue.bulkOperators[index].count;
}

QList<ActionItem> ActionQueueCardModel::_bulkPick(int index) const
{
    if (index < 0 || index >= _queue.bulkOperators.size() || _linkCount(index) == 0)
        return {};
    return _sendablePick(index);
}

// Goes through compact JSON text to reach the parser's own type; JSON that is not an object gives
// an empty queue. Phases, errors, expanded rows and sent keys are left alone, so they apply again
// to delivered items with the same ids.
void ActionQueueCardModel::setQueue(const QVariantMap& queue)
{
    _queueMap = queue;
    const QByteArray text = QJsonDocument::fromVariant(queue).toJson(QJsonDocument::Compact);
    const ordered_json j = Json::parse(text);
    _queue = j.is_object() ? ActionQueue::fromJson(j) : ActionQueue{};
    _itemsActionType = queue.value(itemsActionTypeKey).toString();
    emit changed();
}

// Rebuilds the map as well, so that the `queue` property agrees with the typed queue. The action
// type travels under its own key, which is left out when it is empty.
void ActionQueueCardModel::setQueue(const ActionQueue& queue, const QString& itemsActionType)
{
    _queue = queue;
    _itemsActionType = itemsActionType;
    _queueMap = Json::toVariant(queue.toJson()).toMap();
    if (!itemsActionType.isEmpty())
        _queueMap.insert(itemsActionTypeKey, itemsActionType);
    emit changed();
}

// The pointer leads into _queue.items and holds only until the queue is replaced. Items that
// visibleItems() hides are found too; an unknown id gives null.
const ActionItem* ActionQueueCardModel::_find(const QString& id) const
{
    for (const auto& item : _queue.items)
        if (item.id == id)
            return &item;
    return nullptr;
}

QVariantList ActionQueueCardModel::rows() const
{
    QVariantList out;
    // One reading of the clock serves all rows, so their ages agree with each other.
    const QDateTime now = _clock();
    for (const auto& item : visibleItems(_queue, _sentKeys)) {
        const Phase phase = phaseOf(item.id);
        const bool maySend = _maySend(item);
        out << QVariantMap{{QStringLiteral("id"), item.id},
                           {QStringLiteral("source"), item.source},
                           {QStringLiteral("age"), age(item.sourceTimestamp, now)},
                           {QStringLiteral("context"), item.context.value_or(QString())},
                           {QStringLiteral("draft"), item.draft.value_or(QString())},
                           {QStringLiteral("note"), note(item)},
                           {QStringLiteral("vip"), item.isVip()},
                           {QStringLiteral("templateRequired"), templateRequired(item)},
                           {QStringLiteral("replyDrafted"), replyDrafted(item)},
                           {QStringLiteral("actionLabel"), item.primaryAction.label},
                           {QStringLiteral("canSend"), maySend},
                           {QStringLiteral("viewOnly"), maySend ? QString() : viewOnlyText},
                           {QStringLiteral("phase"), phaseName(phase)},
                           {QStringLiteral("expanded"), phase == Phase::idle && _expanded.contains(item.id)},
                           {QStringLiteral("error"), _errors.value(item.id)},
                           // Edit opens the item's pending action, where its draft is edited and sent.
                           {QStringLiteral("editRoute"),
                            QStringLiteral("/pending-action/") + QString::fromLatin1(QUrl::toPercentEncoding(item.id))}};
    }
    return out;
}

QVariantList ActionQueueCardModel::bulkLinks() const
{
    QVariantList out;
    // Without a visible item no link is shown, whatever counts the module gave.
    if (!hasVisible())
        return out;
    for (int i = 0; i < _queue.bulkOperators.size(); ++i) {
        const qint64 count = _linkCount(i);
        out << QVariantMap{{QStringLiteral("label"), _queue.bulkOperators[i].label},
                           {QStringLiteral("count"), count},
                           {QStringLiteral("enabled"), count != 0}};
    }
    return out;
}

// Only an idle row opens or closes; one being sent or showing its check ignores the call.
void ActionQueueCardModel::toggle(const QString& id)
{
    if (phaseOf(id) != Phase::idle)
        return;
    if (!_expanded.remove(id))
        _expanded.insert(id);
    emit changed();
}

void ActionQueueCardModel::send(const QString& id)
{
    if (const auto* item = _find(id))
        sendItem(*item, false);
}

// The ids record what the user is asked about; handed back to confirmBulk() as `asked`, they keep
// the send to that set.
QVariantMap ActionQueueCardModel::bulkDialog(int index) const
{
    const auto pick = _bulkPick(index);
    const int n = int(pick.size());
    if (n == 0)
        return {};
    QStringList ids;
    for (const auto& item : pick)
        ids << item.id;
    return {{QStringLiteral("title"), _queue.bulkOperators[index].label},
            {QStringLiteral("body"), bulkBody(n)},
            {QStringLiteral("confirmLabel"), bulkConfirmLabel(n)},
            {QStringLiteral("ids"), ids}};
}

// The picked list is made before the first send, so the phase changes and signals of each
// sendItem() do not disturb the loop. Items already on their way are passed over by sendItem()
// itself. No task is awaited here, so the approvals can overlap.
void ActionQueueCardModel::confirmBulk(int index, const QStringList& asked)
{
    for (const auto& item : _bulkPick(index))
        if (asked.isEmpty() || asked.contains(item.id))
            sendItem(item, true);
}

// Takes the item by value because send() passes an element of _queue, which may be replaced while
// the approval is out. Phase and permission are checked here, so single and bulk sends keep to the
// same rules.
QCoro::Task<void> ActionQueueCardModel::sendItem(ActionItem item, bool bulk)
{
    // begin() stands last because its success has to be matched by end(); an item refused by its
    // phase or permission does not get that far.
    if (phaseOf(item.id) != Phase::idle || !_maySend(item) || !DecisionsInFlight::instance().begin(item.id, true))
        co_return;
    QPointer<ActionQueueCardModel> self(this);
    ++_out;
    _phases.insert(item.id, Phase::sending);
    _expanded.remove(item.id);
    _errors.remove(item.id);
    emit changed();
    bool ok = false;
    try {
        auto task = _approve(item.id);
        co_await std::move(task);
        ok = true;
    } catch (const std::exception&) {
        // The HTTP client has shown its own toast; the row says what became of this item.
    }
    // Comes before the check of `self`, so the shared mark is cleared even when the card is gone.
    // The id is still in _phases at this point, which keeps the handler of `ended` from landing
    // the same answer.
    DecisionsInFlight::instance().end(item.id, ok);
    if (!self)
        co_return;
    --_out;
    ActionQueueCardModel* card = _current();
    // The last answer of a card that was handed over lets it go. deleteLater() only queues the
    // deletion, so the rest of this function can still run.
    if (_handedOver && _out == 0)
        deleteLater();
    if (card)
        card->_landed(item, ok, bulk);
}

// Also reached for approvals made elsewhere, whose id has no phase here yet; removing or inserting
// it works in both cases.
void ActionQueueCardModel::_landed(const ActionItem& item, bool ok, bool bulk)
{
    if (!ok) {
        // Nothing was sent: the item stays, ready to be sent again.
        _phases.remove(item.id);
        _errors.insert(item.id, QStringLiteral("Not sent \u2014 try again."));
        emit changed();
        return;
    }
    _phases.insert(item.id, Phase::sent);
    emit changed();
    // The check shows for a moment; then the item leaves the list with the content it was sent with.
    QTimer::singleShot(bulk ? bulkSentHoldMs : sentHoldMs, this, [this, item] {
        // `item` is a copy taken at the send, so a draft delivered during the hold has another
        // key, and its row stays and turns idle.
        _sentKeys.insert(item.id, contentKey(item));
        _phases.remove(item.id);
        _expanded.remove(item.id);
        emit changed();
    });
}

// Follows the chain of hand-overs: with A handed to B and B to C, a send begun on A lands on C. A
// destroyed heir ends the walk with null, and the answer is then shown nowhere.
ActionQueueCardModel* ActionQueueCardModel::_current()
{
    ActionQueueCardModel* card = this;
    while (card && card->_handedOver)
        card = card->_heir.data();
    return card;
}

void ActionQueueCardModel::handOver(ActionQueueCardModel* next)
{
    // A card is handed over once at most; a second call, like a null or identical `next`, changes
    // nothing.
    if (!next || next == this || _handedOver)
        return;
    for (auto it = _sentKeys.constBegin(); it != _sentKeys.constEnd(); ++it)
        next->_sentKeys.insert(it.key(), it.value());
    // A running send is copied as such, so the heir refuses a second one until the answer lands
    // there. A sent item becomes a key right away, because the hold timer writes only to this card
    // and dies with it.
    for (auto it = _phases.constBegin(); it != _phases.constEnd(); ++it) {
        if (it.value() == Phase::sending)
            next->_phases.insert(it.key(), Phase::sending);
        else if (const ActionItem* item = _find(it.key()); item && it.value() == Phase::sent)
            next->_sentKeys.insert(it.key(), contentKey(*item));  // its check has shown here
    }
    for (auto it = _errors.constBegin(); it != _errors.constEnd(); ++it)
        next->_errors.insert(it.key(), it.value());
    // The flag and the heir are set before the signal, so anything that runs on it already finds
    // answers directed to the new card.
    _handedOver = true;
    _heir = next;
    emit next->changed();
    // With sends still out the card lives on, and sendItem() deletes it after the last answer.
    if (_out == 0)
        deleteLater();
}
