/*
 * Holds the state of the cards on which a chat asks the user to decide something, and sends the
 * answers. In the base, resolve finds the card's message, lets the subclass rebuild its own fields
 * in refresh and then emits changed; changes of service, message or transcript rows lead there.
 * Edits, decisions and busy marks live in an ApprovalDraftStore under the proposal's id, not in
 * the card, and a store notice for that id refreshes the card too. Typed and question cards answer
 * through sendWhileBusy, which marks the proposal busy and forgets its draft once the answer is
 * sent.
 */
#include "view_models/approvals/approval_card_models.h"

#include "core/permission_utils.h"

#include "models/approvals/proposal_specs.h"
#include "models/json_variant.h"
#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/entity_changes.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"

#include <QPointer>
#include <typeinfo>
#include <QSet>

namespace {
// Turns a message handed over as a variant into the JSON that Message::fromJson reads, going down
// through maps and lists. A QVariantMap is sorted by key, so the object's keys come out in that
// order.
ordered_json variantToJson(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QVariantMap: {
        ordered_json o = ordered_json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o[Json::sstr(it.key())] = variantToJson(it.value());
        return o;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        ordered_json a = ordered_json::array();
        for (const auto& e : v.toList())
            a.push_back(variantToJson(e));
        return a;
    }
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QString: return Json::sstr(v.toString());
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return nullptr;
    // A type that converts to a map or a list but not to text is unfolded: a QVariantHash becomes
    // an object. The rest become their text, so a QDate turns into its ISO form.
    default:
        if (v.canConvert<QVariantMap>() && !v.canConvert<QString>())
            return variantToJson(v.toMap());
        if (v.canConvert<QVariantList>() && !v.canConvert<QString>())
            return variantToJson(v.toList());
        return Json::sstr(v.toString());
    }
}

// A null event gives an empty map, so the listeners of responded can read a map either way.
QVariantMap eventVariant(const ChatResumeEventPtr& event)
{
    return event ? Json::toVariant(event->toJson()).toMap() : QVariantMap();
}

// The kind of record an approved proposal makes, for the lists and menu counts that follow it;
// "" where the answer stream itself reports the change (goals, subjects, source adapters) or the
// approval makes nothing the client lists.
QString recordKindOf(ChatPayloadKind kind)
{
    switch (kind) {
    case ChatPayloadKind::routineProposalV1: return EntityKind::routine;
    case ChatPayloadKind::sequenceProposalV1: return EntityKind::followUpPlan;
    case ChatPayloadKind::projectProposalV1: return EntityKind::project;
    case ChatPayloadKind::mandateProposalV1: return QStringLiteral("decision");
    case ChatPayloadKind::playbookProposalV1: return QStringLiteral("playbook");
    case ChatPayloadKind::inputStreamProposalV1: return QStringLiteral("inputStream");
    // The empty string tells _answer that there is nothing to announce.
    default: return {};
    }
}

// The right making an approved proposal's records asks of a team member on their own pages: an
// approval makes them in the account acted for. None where the approval asks nothing more than
// the chat itself.
std::optional<QString> rightToApprove(ChatPayloadKind kind)
{
    switch (kind) {
    case ChatPayloadKind::goalProposalV1: return QStringLiteral("goals_management");
    case ChatPayloadKind::routineProposalV1: return QStringLiteral("task_management");
    case ChatPayloadKind::sequenceProposalV1: return QStringLiteral("contacts_management");
    default: return std::nullopt;
    }
}

// Says that records of `kind` changed once `chat` has finished the answer that follows an
// approval (the service makes the record while it answers), at once when no answer runs. A chat
// that goes away mid-answer says it then.
void announceWhenAnswered(ChatService* chat, const QString& kind)
{
    // A null chat counts as one with no answer running.
    if (!chat || !chat->isStreaming()) {
        EntityChanges::instance().announce(kind);
        return;
    }
    struct Pending {
        QMetaObject::Connection ended, gone;
        bool done = false;
    };
    // Shared by both connections through their copies of finish, so whichever fires first can cut
    // the other.
    auto pending = std::make_shared<Pending>();
    auto finish = [pending, kind] {
        if (pending->done)
            return;
        // Set before the announcement, so a signal that arrives while listeners react cannot
        // announce a second time.
        pending->done = true;
        QObject::disconnect(pending->ended);
        QObject::disconnect(pending->gone);
        EntityChanges::instance().announce(kind);
    };
    pending->ended = QObject::connect(chat, &ChatService::isStreamingChanged, chat, [chat, finish] {
        if (!chat->isStreaming())
            finish();
    });
    // finish holds no pointer to the chat: by the time destroyed is emitted, only the QObject part
    // of it is left.
    pending->gone = QObject::connect(chat, &QObject::destroyed, finish);
}
}  // namespace

// ---------------------------------------------------------------- base

InterruptCardModel::InterruptCardModel(QObject* parent) : QObject(parent) {}

// The old service's connections are cut before the new ones are made, so a card never hears two
// chats. A null service is allowed: the card then falls back on its own store and can still show a
// message given to it directly or as a variant.
void InterruptCardModel::setService(ChatService* service)
{
    if (_service == service)
        return;
    for (const auto& c : std::as_const(_serviceConnections))
        QObject::disconnect(c);
    _serviceConnections.clear();
    _service = service;
    if (service) {
        // Only the card's own row can change what it shows: a streamed token edits the answer's
        // row and leaves every card alone. Inserts, removals and resets may bring or take the row.
        auto* rows = service->messageModel();
        _serviceConnections << connect(rows, &QAbstractItemModel::dataChanged, this, &InterruptCardModel::_onRowsChanged)
                            << connect(rows, &QAbstractItemModel::rowsInserted, this, &InterruptCardModel::_onRowsMoved)
                            << connect(rows, &QAbstractItemModel::rowsRemoved, this, &InterruptCardModel::_onRowsMoved)
                            << connect(rows, &QAbstractItemModel::modelReset, this, &InterruptCardModel::resolve);
        // A new conversation that learns its id, or another conversation shown by the same chat,
        // keeps its answers in the store the session holds for it.
        _serviceConnections << connect(service, &ChatService::conversationIdChanged, this, [this] {
            // The store is switched before changed goes out, so what listeners read and the
            // notices that follow come from the same store.
            _followStore();
            refresh();
            emit changed();
        });
    }
    _followStore();
    emit sourceChanged();
    resolve();
}

// Keeps one connection to the shared store. It has to run whenever the service or its conversation
// id changes, since either can make store() answer with another object.
void InterruptCardModel::_followStore()
{
    ApprovalDraftStore* s = store();
    if (s == _followed)
        return;
    QObject::disconnect(_storeConnection);
    _followed = s;
    if (s && s != _ownStore)  // the card's own store is listened to since it was made
        _storeConnection = connect(s, &ApprovalDraftStore::changed, this, &InterruptCardModel::_onStoreChanged);
}

void InterruptCardModel::_onRowsChanged(const QModelIndex& first, const QModelIndex& last)
{
    // A direct message or a variant wins over the transcript in resolve, so a card fed that way
    // need not look at the rows.
    if (!_service || _messageId.isEmpty() || _directMessage || !_messageVariant.isEmpty())
        return;
    const int row = _service->messageModel()->transcript().indexOf(_messageId);
    // The range includes both ends: with rows 3 to 5 changed, a card whose message is in row 4
    // resolves again. A message not in the transcript has index -1 and falls below any first row.
    if (row >= first.row() && row <= last.row())
        resolve();
}

void InterruptCardModel::_onRowsMoved()
{
    if (!_service || _messageId.isEmpty() || _directMessage || !_messageVariant.isEmpty())
        return;
    // Rows elsewhere moved; the card cares only whether its message came or went.
    const bool present = _service->messageModel()->transcript().indexOf(_messageId) >= 0;
    // A row inserted above the card leaves both sides true and rebuilds nothing; only a message
    // that appears or disappears makes them differ.
    if (present != _message.has_value())
        resolve();
}

void InterruptCardModel::setMessageId(const QString& id)
{
    if (_messageId == id)
        return;
    _messageId = id;
    emit sourceChanged();
    resolve();
}

void InterruptCardModel::setMessageVariant(const QVariantMap& message)
{
    // An empty map withdraws the variant, and resolve goes back to looking up the message id.
    _messageVariant = message;
    emit sourceChanged();
    resolve();
}

void InterruptCardModel::setMessage(const Message& message)
{
    // Takes first place in resolve, ahead of the variant and the transcript.
    _directMessage = message;
    resolve();
}

// Sends one answer with its proposal marked busy, and gives back whether it went out. The id and
// the send function are taken by value because the coroutine outlives the call that began it.
// Without a service it returns false and marks nothing.
QCoro::Task<bool> InterruptCardModel::sendWhileBusy(QString id, Send send)
{
    QPointer<ChatService> service = this->service();
    if (!service)
        co_return false;
    // Held from the start, because the conversation may change during the wait and store() would
    // then give another store than the one marked busy.
    QPointer<ApprovalDraftStore> answers = store();
    // Marked before the send starts, so a second tap finds busy() true and is turned away.
    answers->setBusy(id, true);
    // The answer in flight is the service's: once it is gone (its page left), the conversation's
    // card, opened again, may answer again.
    const auto gone = connect(service.data(), &QObject::destroyed, answers.data(),
                              [answers, id] { answers->setBusy(id, false); });
    auto task = send(*service, id);
    const bool sent = co_await std::move(task);
    QObject::disconnect(gone);
    // From here on only local values are used: the card itself may have been deleted during the
    // wait, and the store is checked.
    if (answers) {
        answers->setBusy(id, false);
        // The draft goes only after a successful send, so a failed one leaves the user's edits for
        // another try.
        if (sent)
            answers->forget(id);
    }
    co_return sent;
}

// With a service, the store is the session's and outlives the card, so a card opened again finds
// its edits. Without one, the card makes a store of its own.
ApprovalDraftStore* InterruptCardModel::store() const
{
    if (_service)
        return AppScope::instance().approvalDrafts()->storeOf(_service);
    if (!_ownStore) {
        // Made on first use, which may come from a const getter, hence the cast. The card is its
        // parent and deletes it.
        auto* self = const_cast<InterruptCardModel*>(this);
        self->_ownStore = new ApprovalDraftStore(self);
        connect(self->_ownStore, &ApprovalDraftStore::changed, self, &InterruptCardModel::_onStoreChanged);
    }
    return _ownStore;
}

void InterruptCardModel::_onStoreChanged(const QString& interruptId)
{
    // One store serves many proposals, so notices about other cards' ids are passed over.
    if (interruptId == proposalId()) {
        refresh();
        emit changed();
    }
}

QString InterruptCardModel::cardKind() const
{
    // A card without a message reports the name of none, so the page has a value to choose by even
    // before the message is found.
    return ApprovalCards::name(_message ? Approvals::interruptCardFor(*_message) : Approvals::InterruptCard::none);
}

bool InterruptCardModel::busy() const { return _message && store()->isBusy(proposalId()); }

void InterruptCardModel::setBusy(bool busy)
{
    if (_message)
        store()->setBusy(proposalId(), busy);
}

// Looks in one source only, in a fixed order: the direct message, then the variant, then the
// transcript by id. The first that is set decides, even when it turns out unreadable.
void InterruptCardModel::resolve()
{
    std::optional<Message> found;
    if (_directMessage) {
        found = _directMessage;
    } else if (!_messageVariant.isEmpty()) {
        try {
            // If this throws, the card ends up with no message; it does not go on to try the
            // transcript.
            found = Message::fromJson(variantToJson(_messageVariant));
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[ApprovalCard] unreadable message: ") + QString::fromUtf8(e.what()));
        }
    } else if (_service && !_messageId.isEmpty()) {
        const auto& transcript = _service->messageModel()->transcript();
        if (const int row = transcript.indexOf(_messageId); row >= 0)
            found = transcript.at(row);
    }
    _message = std::move(found);
    // Runs before changed, so listeners read fields that already match the new message. It also
    // runs when no message was found, so each refresh must clear what the previous message left.
    refresh();
    emit changed();
}

// ---------------------------------------------------------------- typed approval card

HitlInterruptCardModel::HitlInterruptCardModel(QObject* parent) : InterruptCardModel(parent) { registerDefaultPayloadKinds(); }

std::optional<ChatPayloadKind> HitlInterruptCardModel::_kind() const { return ChatPayloadKinds::fromWire(payloadKind()); }

// A kind set from outside wins over the one in the message's meta. With neither an override nor a
// message, the result is the empty override.
QString HitlInterruptCardModel::payloadKind() const
{
    if (!_kindOverride.isEmpty() || !currentMessage())
        return _kindOverride;
    return Json::string(currentMessage()->meta(), "payloadKind");
}

void HitlInterruptCardModel::setPayloadKind(const QString& kind)
{
    if (_kindOverride == kind)
        return;
    _kindOverride = kind;
    refresh();
    emit changed();
}

QString HitlInterruptCardModel::unhandledText() const
{
    return handled() ? QString() : QStringLiteral("(unhandled payload kind: ") + payloadKind() + QStringLiteral(")");
}

// Looks up the entry that knows this payload kind and lets it render the message. An unknown kind
// leaves the entry null, and the methods that build or send an answer test for that.
void HitlInterruptCardModel::refresh()
{
    const auto kind = _kind();
    _entry = kind ? PayloadKindRegistry::instance().lookup(*kind) : nullptr;
    // Cleared first, so a kind without an entry does not keep showing the rows of the one before.
    _body = {};
    if (_entry && currentMessage())
        _body = _entry->renderBody(*currentMessage(), _controller);
    ++_revision;
}

QVariantList HitlInterruptCardModel::entries() const
{
    QVariantList out;
    for (const auto& e : _body.entries)
        out << Json::toVariant(e);
    return out;
}

QString HitlInterruptCardModel::field(int entry, const QString& name) const
{
    if (entry < 0 || entry >= _body.entries.size())
        return {};
    // The rendered entry and the user's edits are kept apart and joined on each read, so an edit
    // never changes _body.
    return Approvals::fieldValue(_body.entries.at(entry), store()->entryEdits(proposalId(), entry), name);
}

// Lines worked out from the current edits come first, so a summary follows what the user types. If
// they lack the key or hold no text under it, the line rendered with the card is used, and failing
// that an empty string.
QString HitlInterruptCardModel::summary(int entry, const QString& key) const
{
    if (entry < 0 || entry >= _body.entries.size())
        return {};
    const std::string k = key.toStdString();
    if (_entry && _entry->summaries) {
        const ordered_json lines = _entry->summaries(_controller, entry, store()->entryEdits(proposalId(), entry));
        // The contains test must come first: reading a missing key from a const JSON object is
        // undefined behaviour.
        if (lines.contains(k) && lines[k].is_string())
            return Json::qstr(lines[k].get_ref<const std::string&>());
    }
    const ordered_json& view = _body.entries.at(entry);
    return view.contains(k) && view[k].is_string() ? Json::qstr(view[k].get_ref<const std::string&>()) : QString();
}

void HitlInterruptCardModel::setField(int entry, const QString& name, const QString& value)
{
    if (entry < 0 || entry >= _body.entries.size() || !currentMessage())
        return;
    // Written to the store under the proposal id and the entry's index, so the edit survives a
    // refresh, which rebuilds _body.
    store()->setField(proposalId(), entry, name, value);
}

int HitlInterruptCardModel::fieldLimit(const QString& name)
{
    // The match is exact and minds the case: "title" gets the shorter-text rule of maxNameChars,
    // while "Title" gets maxTextChars.
    static const QSet<QString> names = {QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("label")};
    return names.contains(name) ? maxNameChars : maxTextChars;
}

ChatResumeEventPtr HitlInterruptCardModel::confirmEvent() const
{
    if (!_entry || !currentMessage())
        return {};
    // Built from the message as it arrived plus the stored edits, not from the rendered rows.
    return _entry->confirmEvent(*currentMessage(), _controller, store()->edits(proposalId()));
}

ChatResumeEventPtr HitlInterruptCardModel::cancelEvent() const
{
    if (!_entry || !currentMessage())
        return {};
    // Takes no edits: what the user changed on the card plays no part in a refusal.
    return _entry->cancelEvent(*currentMessage(), _controller);
}

QCoro::Task<bool> HitlInterruptCardModel::approveTask()
{
    if (!_entry) {
        debugPrint(QStringLiteral("[HITLInterruptCard] No registry entry for ") + payloadKind());
        co_return false;
    }
    // Checked before the team right, so a card that cannot be approved or is already answering
    // raises no toast.
    if (!canApprove() || busy())
        co_return false;
    // A member who may chat for the account but not manage what the card makes there is told so
    // in the words of any refused right; nothing is sent (the service would refuse it too).
    if (const auto kind = _kind())
        if (const auto right = rightToApprove(*kind); right && !PermissionUtils::hasPermission(*right)) {
            PermissionUtils::_showPermissionDeniedToast(nullptr, *right);
            co_return false;
        }
    // Composed before anything changes: the event holds the cards exactly as they are now.
    co_return co_await _answer(QStringLiteral("APPROVE"), confirmEvent());
}

QCoro::Task<bool> HitlInterruptCardModel::declineTask()
{
    if (!_entry) {
        debugPrint(QStringLiteral("[HITLInterruptCard] No registry entry for ") + payloadKind());
        co_return false;
    }
    // Declining asks neither for canApprove nor for a team right, so a member who may not approve
    // can still turn the proposal down.
    if (!actionable() || busy())
        co_return false;
    co_return co_await _answer(QStringLiteral("REJECT"), cancelEvent());
}

// The shared end of approve and decline. It tells the page, sends the answer and, after a sent
// approval, has the record lists told of the change.
QCoro::Task<bool> HitlInterruptCardModel::_answer(QString action, ChatResumeEventPtr event)
{
    const QString id = proposalId();
    // Emitted before the send, so listeners hear the user's choice even when the send then fails.
    emit responded(action, eventVariant(event));
    // The service, the kind and the record kind are read before the wait, because the card may be
    // gone after it.
    QPointer<ChatService> service = this->service();
    const auto kind = _kind();
    // An approved routineProposalV1 gives EntityKind::routine; the same proposal rejected gives an
    // empty string, and nothing is announced.
    const QString recordKind = kind && action == QLatin1String("APPROVE") ? recordKindOf(*kind) : QString();
    auto task = sendWhileBusy(
        id, [action, event](ChatService& chat, QString proposal) { return chat.sendInterruptResponse(proposal, action, event); });
    const bool sent = co_await std::move(task);
    if (sent && !recordKind.isEmpty())
        announceWhenAnswered(service, recordKind);
    co_return sent;
}

// ---------------------------------------------------------------- batch card

MultiItemHitlCardModel::MultiItemHitlCardModel(QObject* parent) : InterruptCardModel(parent) {}

// Only the items are rebuilt here. The decisions on them stay in the store, so a refresh does not
// undo what the user has chosen.
void MultiItemHitlCardModel::refresh()
{
    _items.clear();
    if (currentMessage())
        for (const auto& item : currentMessage()->multiItemHitlItems())
            _items << MultiItemHitlItem::fromJson(item);
}

// The result points into the store, which owns it, so fetch it anew for each use rather than keep
// it. Null means there is no message, and callers test for that.
MultiItemDecisions* MultiItemHitlCardModel::_decisions() const
{
    if (!currentMessage())
        return nullptr;
    return &store()->decisions(proposalId(), _items);
}

QString MultiItemHitlCardModel::ruleName() const
{
    if (!currentMessage())
        return {};
    const auto context = currentMessage()->multiItemMandateContext();
    return context ? ProposalWire::optText(*context, "name").value_or(QString()) : QString();
}

QString MultiItemHitlCardModel::header() const
{
    if (!currentMessage())
        return {};
    // A message without a header of its own shows its content instead.
    return currentMessage()->multiItemHeader().value_or(currentMessage()->content);
}

// Joins each item with its decision and its open state from the store into one map per row. The
// rows are copies, so a change shows only when the list is read again.
QVariantList MultiItemHitlCardModel::items() const
{
    QVariantList out;
    const auto* decisions = _decisions();
    const bool banner = showBanner();
    const QString id = proposalId();
    for (int i = 0; i < _items.size(); ++i) {
        const auto& item = _items.at(i);
        QVariantMap m;
        m["index"] = i;
        m["id"] = item.id;
        m["summary"] = item.summary;
        m["metaLine"] = item.metaLine;
        const auto decision = decisions ? decisions->decision(item.id) : std::nullopt;
        // An undecided item has an empty decision and decided false, so the page need not tell the
        // two apart by the text.
        m["decision"] = decision.value_or(QString());
        m["decided"] = decision.has_value();
        m["expanded"] = store()->isExpanded(id, item.id);
        m["hasPayload"] = item.payload.has_value();
        m["hasPosts"] = !item.posts.isEmpty();
        // Counts the item's whole list of posts, not just those shown below.
        m["postsTitle"] = MultiItemHitl::postsTitle(int(item.posts.size()));
        m["detailsText"] = item.detailsText();
        // With the review banner shown, a long list is cut to its first two posts.
        const int shown = banner && item.posts.size() > 2 ? 2 : int(item.posts.size());
        QVariantList posts;
        for (int p = 0; p < shown; ++p)
            posts << QVariantMap{
                {"name", item.posts.at(p).name}, {"handle", item.posts.at(p).handle}, {"text", item.posts.at(p).text}};
        m["posts"] = posts;
        // With the banner and 5 posts, 2 are shown and the text reads "+ 3 more, see full review
        // above". Without the banner all 5 are shown, the rest is 0 and the text is empty.
        const int rest = int(item.posts.size()) - shown;
        m["remainderText"] = rest > 0 ? QStringLiteral("+ %1 more, see full review above").arg(rest) : QString();
        out << m;
    }
    return out;
}

bool MultiItemHitlCardModel::allDecided() const
{
    const auto* decisions = _decisions();
    return decisions && decisions->allDecided();
}

void MultiItemHitlCardModel::setDecision(const QString& itemId, const QString& decision)
{
    if (auto* d = _decisions()) {
        d->setDecision(itemId, decision);
        // The decision was written through a pointer into the store, so the notice has to be given
        // by hand.
        store()->notifyChanged(proposalId());
    }
}

void MultiItemHitlCardModel::setBlanket(const QString& decision)
{
    if (auto* d = _decisions()) {
        d->setBlanket(decision);
        store()->notifyChanged(proposalId());
    }
}

QString MultiItemHitlCardModel::feedback(const QString& itemId) const
{
    const auto* d = _decisions();
    return d ? d->feedback(itemId) : QString();
}

void MultiItemHitlCardModel::setFeedback(const QString& itemId, const QString& text)
{
    // Stored without a change notice: the field shows what is typed, and a notice per keystroke
    // would rebuild the list under the cursor.
    if (auto* d = _decisions())
        d->setFeedback(itemId, text.left(MultiItemHitl::maxFeedbackLength));
}

void MultiItemHitlCardModel::toggleExpanded(const QString& itemId)
{
    if (currentMessage())
        store()->toggleExpanded(proposalId(), itemId);
}

// The returned task is dropped on purpose of a plain call from the page: a QCoro task runs on
// without its handle.
void MultiItemHitlCardModel::openReview(ArtifactPanelController* panel) { openReviewTask(panel); }

QCoro::Task<void> MultiItemHitlCardModel::openReviewTask(ArtifactPanelController* given)
{
    const QString url = csvUrl();
    // A panel passed in wins over the app's own. The guarded pointer matters because the panel may
    // be closed for good while the file loads.
    QPointer<ArtifactPanelController> panel = given ? given : AppScope::instance().artifactPanel();
    if (url.isEmpty() || !panel)
        co_return;
    QPointer<MultiItemHitlCardModel> self(this);
    auto opening = panel->openFromUrl(url, DocumentFormat::csv, QStringLiteral("Broadcast review"));
    // Read before the wait, so the failure branch names this load and not one that was opened
    // later.
    const int generation = panel->loadGeneration();  // the load this open began
    try {
        co_await std::move(opening);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[MultiItemHitlCard] _openCsvInPanel failed: ") + QString::fromLatin1(typeid(e).name()) +
                   QStringLiteral(": ") + QString::fromUtf8(e.what()));
        if (panel)
            panel->closeIfStillOnGeneration(generation);
        // The panel is dealt with even when the card is gone, but the toast is shown only while
        // the card still exists.
        if (self)
            notifyUser(QStringLiteral("Could not open the review file"), QString::fromUtf8(e.what()), ToastVariant::error);
    }
}

QString MultiItemHitlCardModel::answerText() const
{
    const auto* d = _decisions();
    return d ? d->answerText() : QString();
}

QCoro::Task<bool> MultiItemHitlCardModel::submitTask()
{
    if (!canSubmit())
        co_return false;
    const QString id = proposalId();
    const QString answer = answerText();
    // The id and the text are composed first, and the signal goes out before the service is looked
    // for, so listeners hear the answer even when there is no chat to send it to.
    emit submitted(id, answer);
    QPointer<ChatService> service = this->service();
    if (!service)
        co_return false;
    QPointer<ApprovalDraftStore> answers = store();
    const bool sent = co_await service->sendInterruptResponse(id, answer);
    // After a failed send the decisions and feedback stay in the store, so the user need not enter
    // them again.
    if (sent && answers)
        answers->forget(id);
    co_return sent;
}

// ---------------------------------------------------------------- question card

QuestionCardMessageModel::QuestionCardMessageModel(QObject* parent) : InterruptCardModel(parent) {}

// Ends in one of three states: a payload and no reason, no payload with a reason, or neither when
// there is no message. fallbackText shows its line only when a reason is set.
void QuestionCardMessageModel::refresh()
{
    _payload.reset();
    _reason.clear();
    if (!currentMessage())
        return;
    const auto* payload = Json::field(currentMessage()->meta(), "payload");
    if (!payload || !payload->is_object()) {
        _reason = QStringLiteral("no payload");
        return;
    }
    try {
        _payload = QuestionCardPayloadV1::fromJson(*payload);
    } catch (const std::exception&) {
        // A payload that throws and one that yields nothing both end as "invalid payload" below.
        _payload.reset();
    }
    if (!_payload)
        _reason = QStringLiteral("invalid payload");
}

QString QuestionCardMessageModel::fallbackText() const
{
    return _reason.isEmpty() ? QString()
                             : QStringLiteral("(question card could not be rendered — ") + _reason + QStringLiteral(")");
}

QString QuestionCardMessageModel::kind() const
{
    if (!_payload)
        return {};
    // Indexed by the payload kind's value, so the order must follow that enum. An index outside
    // the list gives an empty string.
    static const QStringList names{"multiSelect", "radio", "prose", "confirmation"};
    return names.value(int(_payload->kind));
}

QVariantList QuestionCardMessageModel::options() const
{
    QVariantList out;
    if (_payload)
        for (const auto& o : _payload->options)
            out << QVariantMap{{"value", o.value}, {"label", o.label}};
    return out;
}

QVariant QuestionCardMessageModel::keptAnswer() const
{
    const ApprovalDraftStore* answers = store();
    const auto kept = answers && hasMessage() ? answers->questionAnswer(proposalId()) : std::nullopt;
    // An invalid variant means nothing was kept. An answer kept while still blank comes back as a
    // map with empty values, so the two can be told apart.
    if (!kept)
        return {};
    return QVariantMap{{QStringLiteral("selected"), kept->selected}, {QStringLiteral("text"), kept->text}};
}

void QuestionCardMessageModel::keepAnswer(const QStringList& selected, const QString& text)
{
    // Without a message there is no proposal to file the answer under, so nothing is kept.
    if (ApprovalDraftStore* answers = store(); answers && hasMessage())
        answers->keepQuestionAnswer(proposalId(), selected, text);
}

// Reads the card's response map into typed values. With selectedValues ["a"] and confirmed false,
// selected is "a", freeText stays unset and confirmed holds false.
QCoro::Task<bool> QuestionCardMessageModel::submitTask(QVariantMap response)
{
    if (!actionable() || busy())
        co_return false;
    const QString id = proposalId();
    QStringList selected;
    for (const auto& v : response.value(QStringLiteral("selectedValues")).toList())
        selected << v.toString();
    // A missing or null key leaves this unset, while an empty text is passed on as an empty text.
    std::optional<QString> freeText;
    if (const QVariant t = response.value(QStringLiteral("freeText")); t.isValid() && !t.isNull())
        freeText = t.toString();
    // Optional for the same reason: false is an answer in its own right and must not look like a
    // question that was never asked.
    std::optional<bool> confirmed;
    if (const QVariant c = response.value(QStringLiteral("confirmed")); c.isValid() && !c.isNull())
        confirmed = c.toBool();
    emit responded(eventVariant(std::make_shared<AnswerQuestionEventV1>(id, selected, freeText, confirmed)));
    // The values are captured by copy, so the send does not depend on this coroutine's locals.
    auto task = sendWhileBusy(id, [selected, freeText, confirmed](ChatService& chat, QString proposal) {
        return chat.sendQuestionResponse(proposal, selected, freeText, confirmed);
    });
    co_return co_await std::move(task);
}

// ---------------------------------------------------------------- plain card

void ChatInterruptCardModel::_respond(const QString& action)
{
    // Checked before the signal, so a card that can no longer be answered neither reports nor
    // sends anything.
    if (!actionable())
        return;
    emit responded(proposalId(), action);
    // The plain card has no busy state: the service itself refuses while it is answering.
    if (auto* s = service())
        s->sendInterruptResponse(proposalId(), action);
}

// ---------------------------------------------------------------- card choice

QString ApprovalCards::name(Approvals::InterruptCard card)
{
    // The position is the InterruptCard value, so a new card kind needs its name at the same place
    // here. cardKind hands these names to the page.
    static const QStringList names{"none", "resolvedBar", "typed", "question", "strategyDraft", "multiItem", "plain"};
    return names.value(int(card));
}
