/*
 * Holds one shown draft and, beside it, the drafts and attachments put aside, keyed by target and,
 * for teams not shown, by team as well. Attaching a chat or changing capabilities recomputes the
 * target key and swaps the shown draft when the key differs; a team switch swaps whole sets
 * instead. A send that ends late finds its draft again through the owner number it started with.
 * The shown target's attachments live with the listener, so signals at fixed points in each swap
 * let it hand them over.
 */
#include "state/floating_composer_session.h"

#include "services/chat_service.h"
#include "services/pending_actions_for_thread_service.h"
#include "utils/text_after_send.h"

namespace {
// What a team leaves is kept under its id (nothing when it left nothing); what the team entered
// left on its last visit comes back.
template <typename Kept>
Kept parkAndTake(QHash<QString, Kept>& byTeam, Kept left, const QString& from, const QString& to)
{
    if (left.isEmpty())
        byTeam.remove(from);
    else
        byTeam.insert(from, std::move(left));
    // take() also removes the entry, so a team's set is either live or parked, never both. A team
    // that parked nothing gets an empty set.
    return byTeam.take(to);
}

// `sent` leaves the draft kept for `target` among `drafts` (gone once nothing is left of it).
QString dropSentFrom(QHash<QString, QString>& drafts, const QString& target, const QString& sent)
{
    const auto kept = drafts.find(target);
    if (kept == drafts.end())
        return {};
    const QString rest = textLeftAfterSend(kept.value(), sent);
    // Erasing the entry instead of storing an empty text lets dropSentFromDraft tell when a team
    // has no drafts left.
    if (rest.isEmpty())
        drafts.erase(kept);
    else
        kept.value() = rest;
    return rest;
}
}  // namespace

// _capabilities is set from the start and declareCapabilities replaces null with the AI-only set,
// so the other methods dereference it unchecked.
FloatingComposerSession::FloatingComposerSession(QObject* parent)
    : QObject(parent), _capabilities(ComposerCapabilitiesFactory::aiOnly())
{}

FloatingComposerSession::~FloatingComposerSession() = default;

// Null once the chat is destroyed, since the session only holds a QPointer to it.
ChatService* FloatingComposerSession::chatService() const { return _chatService.data(); }

PendingActionsForThreadService* FloatingComposerSession::pendingActionsService() const { return _pendingActionsService.data(); }

QString FloatingComposerSession::recipientName() const
{
    return _capabilities->literalBinding ? _capabilities->literalBinding->recipientName : QString();
}

QString FloatingComposerSession::channelLabel() const
{
    return _capabilities->literalBinding ? _capabilities->literalBinding->label : QString();
}

void FloatingComposerSession::setDraft(const QString& text)
{
    if (text == _draft)
        return;
    _draft = text;
    emit changed();
}

void FloatingComposerSession::clearDraft()
{
    if (_draft.isEmpty())
        return;
    _draft.clear();
    emit changed();
}

// A literal binding outranks an open conversation: with kind "mail" and thread "42" the key is
// "thread:mail:42", whatever chat is attached. An empty conversation id counts as none.
QString FloatingComposerSession::currentTarget() const
{
    if (const auto& binding = _capabilities->literalBinding)
        return QStringLiteral("thread:") + binding->kind + QLatin1Char(':') + binding->threadId();
    if (_conversationId && !_conversationId->isEmpty())
        return QStringLiteral("conversation:") + *_conversationId;
    return QStringLiteral("new");
}

void FloatingComposerSession::followTarget()
{
    const QString target = currentTarget();
    // Keys are compared, not objects, so new capabilities bound to the same thread leave the draft
    // alone.
    if (target == _targetKey)
        return;
    // The old draft must be stored before _draft is overwritten. The key is updated before the
    // signal, so listeners already read the new target; callers emit changed() themselves
    // afterwards.
    putAside(_targetKey, _draft);
    _draft = _keptDrafts.take(target);
    const QString previous = _targetKey;
    _targetKey = target;
    emit targetChanged(previous, target);
}

// Replaces whatever was kept for the target, whereas returnAttachments appends to it.
void FloatingComposerSession::keepAttachments(const QString& target, QList<Attachment> attachments)
{
    if (attachments.isEmpty())
        _keptAttachments.remove(target);
    else
        _keptAttachments.insert(target, std::move(attachments));
}

void FloatingComposerSession::returnAttachments(const QList<Attachment>& attachments)
{
    if (attachments.isEmpty())
        return;
    _keptAttachments[_targetKey] << attachments;
    emit attachmentsReturned(_targetKey);
}

void FloatingComposerSession::settleKeptAttachment(const QString& id, const Attachment& done)
{
    const auto settle = [&id, &done](QHash<QString, QList<Attachment>>& kept) {
        for (auto it = kept.begin(); it != kept.end(); ++it)
            for (Attachment& a : it.value())
                if (a.id == id) {
                    // The whole attachment is overwritten and the search ends at the first match.
                    a = done;
                    return true;
                }
        return false;
    };
    if (settle(_keptAttachments))
        return;
    // Its draft went with the team it was added for.
    for (auto team = _otherTeamsAttachments.begin(); team != _otherTeamsAttachments.end(); ++team)
        if (settle(team.value()))
            return;
}

// Two numbers can name one team: switching from A to B and back records 0 as A, 1 as B and 2 as A,
// so a send begun under 0 still owns the drafts shown under 2.
bool FloatingComposerSession::ownsShownDrafts(int owner) const
{
    if (owner == _owner)
        return true;
    const auto then = _ownerTeams.find(owner);
    const auto now = _ownerTeams.find(_owner);
    return then != _ownerTeams.end() && now != _ownerTeams.end() && then.value() == now.value();
}

// None means either shown or gone, so callers check ownsShownDrafts first to tell the two apart.
std::optional<QString> FloatingComposerSession::teamAsideFor(int owner) const
{
    if (ownsShownDrafts(owner))
        return std::nullopt;
    // An owner of an account that ended names no team any more: its drafts went with it.
    const auto team = _ownerTeams.find(owner);
    if (team == _ownerTeams.end())
        return std::nullopt;
    // May be an empty string, which is a real key (the own workspace); callers test the optional,
    // not the text.
    return team.value();
}

// Looks in one of three places: the parked set of the owner's team, the shown draft, or the shown
// team's drafts put aside. Returns what is left, empty when no draft is found.
QString FloatingComposerSession::dropSentFromDraft(const QString& target, const QString& sent, std::optional<int> owner)
{
    if (owner && !ownsShownDrafts(*owner)) {
        // Sent for a team left while it went: its words are no draft of that team's any more.
        const std::optional<QString> team = teamAsideFor(*owner);
        if (!team)
            return {};
        const auto aside = _otherTeamsDrafts.find(*team);
        if (aside == _otherTeamsDrafts.end())
            return {};
        const QString rest = dropSentFrom(aside.value(), target, sent);
        if (aside->isEmpty())
            _otherTeamsDrafts.erase(aside);
        return rest;
    }
    if (target == _targetKey) {
        setDraft(textLeftAfterSend(_draft, sent));
        return _draft;
    }
    return dropSentFrom(_keptDrafts, target, sent);
}

QList<Attachment> FloatingComposerSession::takeAttachments(const QString& target, int owner)
{
    if (ownsShownDrafts(owner))
        return takeAttachments(target);
    const std::optional<QString> team = teamAsideFor(owner);
    if (!team)
        return {};
    const auto aside = _otherTeamsAttachments.find(*team);
    if (aside == _otherTeamsAttachments.end())
        return {};
    QList<Attachment> taken = aside->take(target);
    // An emptied team entry is dropped, as parkAndTake does for a team that leaves nothing.
    if (aside->isEmpty())
        _otherTeamsAttachments.erase(aside);
    return taken;
}

QString FloatingComposerSession::draftFor(const QString& target) const
{
    return target == _targetKey ? _draft : _keptDrafts.value(target);
}

void FloatingComposerSession::keepDraftFor(const QString& target, const QString& text)
{
    if (target != _targetKey)
        putAside(target, text);
}

// Empty texts are never stored, so an empty set means that no drafts are kept, which parkAndTake
// relies on.
void FloatingComposerSession::putAside(const QString& target, const QString& text)
{
    if (text.isEmpty())
        _keptDrafts.remove(target);
    else
        _keptDrafts.insert(target, text);
}

void FloatingComposerSession::forgetDrafts()
{
    // A send of the account that ended finds none of its drafts any more.
    ++_owner;
    _ownerTeams.clear();
    _otherTeamsDrafts.clear();
    _otherTeamsAttachments.clear();
    _keptDrafts.clear();
    _keptAttachments.clear();
    // Sent after the sets are cleared, so a listener that asks for kept attachments finds none.
    emit draftsForgotten();
    if (_draft.isEmpty())
        return;
    _draft.clear();
    emit changed();
}

void FloatingComposerSession::switchAccount(const QString& from, const QString& to)
{
    if (from == to)
        return;
    // The number of the team left may have no name yet, as at the start or after forgetDrafts, so
    // it is recorded here before the count moves on.
    _ownerTeams.insert(_owner, from);
    _ownerTeams.insert(++_owner, to);
    QHash<QString, QString> left = std::move(_keptDrafts);
    // The shown draft joins the others under its target, so the team's drafts are parked as one
    // set.
    if (!_draft.isEmpty())
        left.insert(_targetKey, _draft);
    _keptDrafts = parkAndTake(_otherTeamsDrafts, std::move(left), from, to);
    // The files added to the drafts left go with them (the shown one's from the bar first), and
    // come back with them; they were uploaded for the team left and are never sent for another.
    emit teamLeaving(_targetKey);
    // Must run between the two signals: files handed over on teamLeaving have to be in
    // _keptAttachments before it is parked, and teamEntered must find the new team's set in place.
    _keptAttachments = parkAndTake(_otherTeamsAttachments, std::move(_keptAttachments), from, to);
    emit teamEntered(_targetKey);
    // The target key does not change with the team, so the new team's draft for that same target
    // becomes the shown one.
    const QString shown = _keptDrafts.take(_targetKey);
    if (shown == _draft)
        return;
    _draft = shown;
    emit changed();
}

void FloatingComposerSession::focus(const std::optional<QString>& seed)
{
    // The seed begins the draft; words already there are kept after it, and a draft that already
    // begins with it (the sentence begun, finished in part, then left) stays as it is.
    if (seed && !_draft.startsWith(*seed)) {
        // A blank draft is replaced. Otherwise seed "Add a goal:" before "run 5 km" gives "Add a
        // goal: run 5 km", with a space added only when the seed does not end in one.
        if (_draft.trimmed().isEmpty())
            setDraft(*seed);
        else
            setDraft(*seed + (seed->back().isSpace() ? QString() : QStringLiteral(" ")) + _draft);  // a seed is never empty here
    }
    // Counted on every call, so a repeated request still changes the property's value.
    ++_focusRequests;
    emit focusRequested();
}

void FloatingComposerSession::attach(ChatService* chat, std::optional<QString> conversationId, PickFromLibraryCallback onPick)
{
    if (chat == _chatService.data() && onPick == _onPickFromLibrary && conversationId == _conversationId)
        return;
    // A new chat that learnt its id from its first answer is still the same conversation: its
    // draft stays in the input.
    const bool named = chat && chat == _chatService.data() && !_conversationId && conversationId;
    _chatService = chat;
    _conversationId = std::move(conversationId);
    _onPickFromLibrary = std::move(onPick);
    // Only the key is renamed, for example from "new" to "conversation:42". followTarget would put
    // the words aside under "new" and show an empty draft.
    if (named)
        _targetKey = currentTarget();
    else
        followTarget();
    emit changed();
}

void FloatingComposerSession::attachChat(ChatService* chat, const QString& conversationId, const QJSValue& onPick)
{
    PickFromLibraryCallback pick;
    if (onPick.isCallable()) {
        // Callbacks are compared by pointer in attach, so the same JS function must keep its
        // existing wrapper; a fresh one would make each repeated call look like a change.
        if (_onPickFromLibrary && _pickFunction.strictlyEquals(onPick)) {
            pick = _onPickFromLibrary;
        } else {
            QJSValue fn = onPick;
            pick = std::make_shared<const std::function<void()>>([fn]() mutable { fn.call(); });
        }
    }
    _pickFunction = pick ? onPick : QJSValue();
    attach(chat, conversationId.isEmpty() ? std::nullopt : std::optional<QString>(conversationId), std::move(pick));
}

void FloatingComposerSession::detach()
{
    if (!_chatService && !_conversationId && !_onPickFromLibrary && _capabilities == ComposerCapabilitiesFactory::aiOnly())
        return;
    _chatService = nullptr;
    _conversationId.reset();
    _onPickFromLibrary.reset();
    _pickFunction = QJSValue();
    // Comes after the chat and conversation are cleared, because it recomputes the target from
    // them: with no binding left either, the key becomes "new".
    backToAiOnly();
}

bool FloatingComposerSession::stopAnswer()
{
    if (!_chatService || !_chatService->isStreaming())
        return false;
    _chatService->stopAnswer();
    return true;
}

void FloatingComposerSession::declareCapabilities(ComposerCapabilitiesPtr capabilities)
{
    if (!capabilities)
        capabilities = ComposerCapabilitiesFactory::aiOnly();
    if (capabilities == _capabilities)
        return;
    _capabilities = std::move(capabilities);
    // Assigned directly rather than through setMode, so one changed() covers capabilities and mode
    // together.
    _mode = _capabilities->defaultMode;
    followTarget();
    emit changed();
}

// Unlike detach, this keeps the chat and conversation, so the target falls back to the open
// conversation when there is one.
void FloatingComposerSession::resetCapabilities()
{
    if (_capabilities == ComposerCapabilitiesFactory::aiOnly() && !_activePaId && !_pendingActionsService)
        return;
    backToAiOnly();
}

void FloatingComposerSession::backToAiOnly()
{
    _capabilities = ComposerCapabilitiesFactory::aiOnly();
    _mode = ComposerMode::youPlusAiRefine;
    _activePaId.reset();
    _pendingActionsService = nullptr;
    followTarget();
    emit changed();
}

void FloatingComposerSession::setMode(ComposerMode mode)
{
    if (mode == _mode)
        return;
    // Both checks come before the assignment, so a refused mode leaves the session as it was.
    if (mode == ComposerMode::you && !hasBinding())
        throw std::logic_error("Cannot switch to You mode without a LiteralSendBinding");
    if (mode == ComposerMode::aiRegen && !hasBinding())
        throw std::logic_error("Cannot switch to AI Regen mode without a reply binding");
    _mode = mode;
    emit changed();
}

bool FloatingComposerSession::trySetMode(ComposerModes::Mode mode)
{
    try {
        setMode(mode);
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

void FloatingComposerSession::bindActivePa(const std::optional<QString>& id)
{
    // An unset id and an empty one count as different here, though QML reads both as empty text.
    if (id == _activePaId)
        return;
    _activePaId = id;
    emit changed();
}

void FloatingComposerSession::bindPendingActionsService(PendingActionsForThreadService* service)
{
    if (service == _pendingActionsService.data())
        return;
    _pendingActionsService = service;
    emit changed();
}

// Hosts form a set, so repeated reports from one host count once, and the signal fires only
// between none and some: with two showing, hiding one is silent. The pointer serves as identity
// only, so a host must report itself hidden before it goes.
void FloatingComposerSession::setHostShowing(const QObject* host, bool showing)
{
    const bool before = hosted();
    if (showing)
        _hosts.insert(host);
    else
        _hosts.remove(host);
    if (hosted() != before)
        emit hostedChanged();
}
