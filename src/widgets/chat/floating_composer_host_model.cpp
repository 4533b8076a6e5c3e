#include "widgets/chat/floating_composer_host_model.h"

#include "services/chat_service.h"
#include "services/console_log_service.h"
#include "services/literal_dispatcher.h"
#include "services/messaging_composer_api.h"
#include "services/pending_actions_for_thread_service.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "state/composer_handoff.h"
#include "state/floating_composer_policy.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "services/error_translator.h"
#include "core/permission_utils.h"
#include "view_models/team_context_view_model.h"
#include "widgets/composer/input_bar_model.h"

#include <QTimer>

namespace {
void log(const QString& line) { debugPrint(QStringLiteral("[FloatingComposerHost] ") + line); }

void finish(const QPointer<InputBarModel>& bar, bool sent)
{
    if (bar)
        bar->finishSend(sent);
}

// Why a draft could not be written, under its title. A request the service refused as it stands
// (guidance too long, say) is refused again however often it is tried: the service's own words
// say what to change. Anything else may well pass on another try.
QString draftFailureText(const std::exception& error)
{
    return refusedInputText(error, QStringLiteral("Please try again in a moment."));
}
}  // namespace

// The send of `text` for `target` ended: the text leaves its draft when it went out (what was
// typed after it stays), also when the user works for another team by then and the draft waits
// with the team it was typed for. The bar's field shows the draft of whichever target and team
// are current now; only when that is still the send's own does the bar take the text out of it.
void FloatingComposerHostModel::finishFor(const QString& target, int owner, const QString& text,
                                          const QPointer<InputBarModel>& bar, bool sent, bool keepAttachments)
{
    // The field shows the shown target's draft: what is left of it is what the bar keeps, worked
    // out once (the sent words typed again after them are not taken a second time).
    std::optional<QString> left;
    if (sent && _session)
        left = _session->dropSentFromDraft(target, text, owner);
    const bool shown = !_session || (_session->targetKey() == target && _session->ownsShownDrafts(owner));
    // The send's attachments went aside with its target's draft when the composer turned to
    // another: the sent ones leave from there, and the bar keeps the files of the target it shows.
    if (!shown && sent && !keepAttachments)
        _session->takeAttachments(target, owner);
    // A bar let go of this send as the composer turned away may be waiting on the shown
    // target's own send by now.
    const bool letGo = _barLetGoOf.remove(target);
    if (!bar)
        return;
    if (!shown) {
        if (!letGo)
            bar->finishSendElsewhere();
        return;
    }
    if (letGo)
        return;
    if (keepAttachments)
        bar->finishSendKeepingAttachments(sent, left);
    else
        bar->finishSend(sent, left);
}

FloatingComposerHostModel::FloatingComposerHostModel(QObject* parent) : QObject(parent)
{
    connect(&ModalPresence::instance(), &ModalPresence::countChanged, this, &FloatingComposerHostModel::shownChanged);
    connect(this, &FloatingComposerHostModel::pathChanged, this, &FloatingComposerHostModel::shownChanged);
    connect(this, &FloatingComposerHostModel::pathChanged, this, &FloatingComposerHostModel::updatePresence);
    connect(this, &FloatingComposerHostModel::sessionStateChanged, this, &FloatingComposerHostModel::watchAttachedChat);
    // A binding to a thread, or the member's rights, decide whether a member without the
    // assistant's right sees the composer at all.
    connect(this, &FloatingComposerHostModel::sessionStateChanged, this, &FloatingComposerHostModel::shownChanged);
    connect(&AppScope::instance(), &AppScope::scopeChanged, this, &FloatingComposerHostModel::watchTeam);
    watchTeam();
}

void FloatingComposerHostModel::watchTeam()
{
    TeamContextViewModel* team = AppScope::instance().teamContext();
    if (team != _watchedTeam) {
        if (_watchedTeam)
            disconnect(_watchedTeam, nullptr, this, nullptr);
        _watchedTeam = team;
        if (team)
            connect(team, &TeamContextViewModel::changed, this, &FloatingComposerHostModel::shownChanged);
    }
    emit shownChanged();
}

FloatingComposerHostModel::~FloatingComposerHostModel()
{
    if (_session)
        _session->setHostShowing(this, false);
}

void FloatingComposerHostModel::updatePresence()
{
    if (_session)
        _session->setHostShowing(this, _pathSeen && policyShown());
}

bool FloatingComposerHostModel::busy() const
{
    // Only the shown target's own send: a reply on its way to one thread leaves the composer free
    // for another thread's.
    if (_session && _sendsInFlight.value(_session->targetKey()) > 0)
        return true;
    return _watchedChat && (_watchedChat->isSending() || _watchedChat->isStreaming());
}

bool FloatingComposerHostModel::answering() const { return _watchedChat && _watchedChat->isStreaming(); }

void FloatingComposerHostModel::relayBusy()
{
    if (busy() == _busyShown && answering() == _answeringShown)
        return;
    _busyShown = busy();
    _answeringShown = answering();
    emit busyChanged();
}

void FloatingComposerHostModel::stopFromBar()
{
    if (_watchedChat)
        _watchedChat->stopAnswer();
}

void FloatingComposerHostModel::watchAttachedChat()
{
    ChatService* chat = _session ? _session->chatService() : nullptr;
    if (chat != _watchedChat.data()) {
        if (_watchedChat)
            disconnect(_watchedChat, nullptr, this, nullptr);
        _watchedChat = chat;
        if (chat) {
            connect(chat, &ChatService::isSendingChanged, this, &FloatingComposerHostModel::relayBusy);
            connect(chat, &ChatService::isStreamingChanged, this, &FloatingComposerHostModel::relayBusy);
            connect(chat, &QObject::destroyed, this, [this] {
                _watchedChat = nullptr;
                relayBusy();
            });
        }
    }
    relayBusy();
}

void FloatingComposerHostModel::setSession(FloatingComposerSession* session)
{
    if (session == _session)
        return;
    if (_session) {
        disconnect(_session, nullptr, this, nullptr);
        _session->setHostShowing(this, false);
    }
    _session = session;
    if (_session) {
        connect(_session, &FloatingComposerSession::changed, this, &FloatingComposerHostModel::sessionStateChanged);
        connect(_session, &FloatingComposerSession::targetChanged, this, [this](const QString& previous, const QString& current) {
            relayBusy();
            if (!_bar || !_session)
                return;
            // The reply on its way belongs to the target left: the bar, showing another's draft
            // now, no longer waits on it, and that target's field sends again when its send ends.
            if (_sendsInFlight.value(previous) > 0) {
                _barLetGoOf.insert(previous);
                _bar->finishSendElsewhere();
            }
            // Words still being dictated were meant for the draft left: they never go on into
            // the one shown now.
            if (_bar->voice())
                _bar->voice()->release();
            _session->keepAttachments(previous, _bar->takeAttachmentsAside());
            _bar->addAttachmentsBack(_session->takeAttachments(current));
        });
        connect(_session, &FloatingComposerSession::attachmentsReturned, this, [this](const QString& target) {
            if (_bar && _session && _session->targetKey() == target)
                _bar->addAttachmentsBack(_session->takeAttachments(target));
        });
        connect(_session, &FloatingComposerSession::draftsForgotten, this, [this] {
            if (_bar)
                _bar->clearAttachments();
        });
        connect(_session, &FloatingComposerSession::teamLeaving, this, [this](const QString& target) {
            if (_bar && _bar->voice())
                _bar->voice()->release();
            if (_bar && _session)
                _session->keepAttachments(target, _bar->takeAttachmentsAside());
        });
        connect(_session, &FloatingComposerSession::teamEntered, this, [this](const QString& target) {
            if (_bar && _session)
                _bar->addAttachmentsBack(_session->takeAttachments(target));
        });
    }
    updatePresence();
    emit sessionChanged();
    emit sessionStateChanged();
}

void FloatingComposerHostModel::setBar(InputBarModel* bar)
{
    if (bar == _bar)
        return;
    if (_bar)
        disconnect(_bar, &InputBarModel::attachmentSettledElsewhere, this, nullptr);
    _bar = bar;
    // An upload that ends after its file went aside with its target's draft reaches the kept copy.
    if (_bar)
        connect(_bar, &InputBarModel::attachmentSettledElsewhere, this, [this](const QString& id, const Attachment& done) {
            if (_session)
                _session->settleKeptAttachment(id, done);
        });
    emit barChanged();
}

void FloatingComposerHostModel::setPath(const QString& path)
{
    if (_pathSeen && path == _path)
        return;
    const bool changed = _pathSeen;
    _path = path;
    _pathSeen = true;
    if (changed) {
        // After the current event, so a page declaring its capabilities as it shows is seen to
        // have them reset and declares them again.
        QPointer<FloatingComposerHostModel> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->_session)
                self->_session->resetCapabilities();
        });
    }
    emit pathChanged();
}

bool FloatingComposerHostModel::policyShown() const { return policyForRoute(_path) == FloatingComposerPolicy::always; }

bool FloatingComposerHostModel::shown() const
{
    if (!policyShown() || ModalPresence::instance().depth() != 0)
        return false;
    return assistantOffered() || (_session && _session->hasBinding());
}

QString FloatingComposerHostModel::assistantRight()
{
    return PermissionUtils::getRequiredPermission(QStringLiteral("/chat")).value_or(QString());
}

bool FloatingComposerHostModel::assistantOffered() const
{
    const QString right = assistantRight();
    return right.isEmpty() || PermissionUtils::hasPermission(right);
}

bool FloatingComposerHostModel::paPending() const { return _session && _session->activePaId(); }

int FloatingComposerHostModel::textLimit() const
{
    // Only "You + AI" on a bound thread sends what is typed as guidance (see handleComposerSend).
    const bool guidance = _session && _session->hasBinding() && _session->mode() == ComposerMode::youPlusAiRefine;
    return guidance ? MessagingComposerApi::maxGuidanceChars : -1;
}

bool FloatingComposerHostModel::drafting() const
{
    // Only while a draft is being written: once the thread's draft was declined the mode has no
    // draft and none coming, and a spinner would have the user wait for nothing.
    return _session && _draftingFor.contains(_session->targetKey()) && _session->mode() == ComposerMode::aiRegen &&
           _session->hasBinding() && !_session->activePaId();
}

void FloatingComposerHostModel::beginSend(const QString& target)
{
    ++_sendsInFlight[target];
    watchAttachedChat();
}

void FloatingComposerHostModel::endSend(const QString& target)
{
    const auto it = _sendsInFlight.find(target);
    if (it != _sendsInFlight.end() && --it.value() <= 0)
        _sendsInFlight.erase(it);
    watchAttachedChat();
}

void FloatingComposerHostModel::shellSend(const QString& text, const QList<Attachment>& attachments)
{
    if (_shellSend)
        _shellSend(text, attachments);
    else
        ComposerHandoff::send(AppScope::instance().router(), text, attachments);
}

// The field keeps the keyboard after a send: on a desktop nothing hides a keyboard, and taking
// the focus away would drop the keys the user types next for a reply after this one.
void FloatingComposerHostModel::clearInputAfterSuccess()
{
    if (_session)
        _session->clearDraft();
}

SendOutcome FloatingComposerHostModel::handleComposerSend(const QString& rawText,
                                                          const std::optional<QList<Attachment>>& attachments, InputBarModel* bar)
{
    const QString text = rawText.trimmed();
    if (text.isEmpty() || !_session)
        return SendOutcome::kept;
    switch (_session->mode()) {
    case ComposerMode::you: {
        if (!_session->hasBinding()) {
            notifyUser(QStringLiteral("Cannot send — You mode lost its target."), {}, ToastVariant::error);
            return SendOutcome::kept;
        }
        sendVerbatim(text, attachments, bar);
        return SendOutcome::pending;
    }
    case ComposerMode::youPlusAiRefine:
        // A turn for the assistant (not a draft for a bound thread) from a member it would refuse.
        if (!_session->hasBinding() && !assistantOffered())
            return SendOutcome::kept;
        return dispatchComposerCall(attachments, text, bar);
    case ComposerMode::aiRegen: break;  // no input is shown in this mode
    }
    return SendOutcome::kept;
}

QCoro::Task<void> FloatingComposerHostModel::sendVerbatim(QString text, std::optional<QList<Attachment>> attachments,
                                                          QPointer<InputBarModel> bar)
{
    QPointer<FloatingComposerHostModel> self(this);
    const QPointer<FloatingComposerSession> session = _session;
    const auto binding = _session->capabilities()->literalBinding;
    const QString target = _session->targetKey();
    const int owner = _session->draftsOwner();
    const std::optional<QString> draftId = _session->activePaId();
    QPointer<PendingActionsForThreadService> drafts = _session->pendingActionsService();
    beginSend(target);
    bool sent = false;
    try {
        co_await LiteralDispatcher::send(*binding, text, attachments);
        sent = true;
    } catch (const std::exception& e) {
        if (self)
            notifyUser(QStringLiteral("Failed to send"), friendlyErrorMessage(e), ToastVariant::error);
    }
    if (!self) {
        // Its composer went (the shell left for a full-window page, as a team switch does): the
        // words that went out still leave the draft they were typed in, wherever it waits now.
        if (sent && session)
            session->dropSentFromDraft(target, text, owner);
        finish(bar, sent);
        co_return;
    }
    // The user took over from the assistant's draft only once their own text went out.
    if (sent && draftId && drafts) {
        [](QPointer<PendingActionsForThreadService> service, QString id) -> QCoro::Task<void> {
            try {
                co_await service->decline(id, QStringLiteral("user-sent-own-message"));
            } catch (const std::exception& e) {
                log(QStringLiteral("decline after take-over failed: ") + QString::fromUtf8(e.what()));
            }
        }(drafts, *draftId);
    }
    // The page that bound the thread appends the bubble; a page bound to another thread by now
    // hears nothing of it.
    if (sent && _session && _session->targetKey() == target)
        _session->announceLiteralSent(text);
    // A direct-message reply carries text only: the attachments stay in the bar, and the user is told.
    const bool attachmentsKept = sent && LiteralDispatcher::sentWithoutAttachments(attachments);
    if (attachmentsKept)
        notifyUser(QStringLiteral("Attachments were not sent"),
                   QStringLiteral("This conversation takes text only; your attachments are still in the composer."),
                   ToastVariant::warning);
    finishFor(target, owner, text, bar, sent, attachmentsKept);
    endSend(target);
}

SendOutcome FloatingComposerHostModel::dispatchComposerCall(const std::optional<QList<Attachment>>& attachments,
                                                            const QString& text, InputBarModel* bar)
{
    if (!_session->hasBinding()) {
        if (text.trimmed().isEmpty())
            return SendOutcome::kept;
        if (ChatService* chat = _session->chatService()) {
            // The chat takes no turn while it answers one: keep the text for when it has.
            if (chat->isSending() || chat->isStreaming())
                return SendOutcome::kept;
            // The chat shows the turn; the text leaves the input only once the turn went out.
            sendToChat(chat, text, attachments.value_or(QList<Attachment>{}), bar);
            return SendOutcome::pending;
        }
        shellSend(text, attachments.value_or(QList<Attachment>{}));
        clearInputAfterSuccess();
        return SendOutcome::cleared;
    }
    if (_session->capabilities()->literalBinding->threadId().isEmpty()) {
        notifyUser(QStringLiteral("Cannot reach this conversation."), {}, ToastVariant::error);
        return SendOutcome::kept;
    }
    requestDraft(text, bar);
    return SendOutcome::pending;
}

QCoro::Task<void> FloatingComposerHostModel::requestDraft(QString text, QPointer<InputBarModel> bar)
{
    QPointer<FloatingComposerHostModel> self(this);
    const auto binding = _session->capabilities()->literalBinding;
    QPointer<PendingActionsForThreadService> drafts = _session->pendingActionsService();
    const std::optional<QString> draftId = _session->activePaId();
    const QString target = _session->targetKey();
    const int owner = _session->draftsOwner();
    beginSend(target);
    bool done = false;
    try {
        PendingActionSnapshot snapshot;
        if (draftId)
            snapshot = co_await MessagingComposerApi::regenerateDraft(*draftId, text);
        else
            snapshot = co_await MessagingComposerApi::draftForThread(binding->threadId(), binding->platform(),
                                                                     binding->platformAccountId(), text);
        if (self) {
            if (drafts)
                drafts->upsertSnapshot(snapshot);
            done = true;
        }
    } catch (const ColdStartNoSeedError&) {
        if (self)
            notifyUser(QStringLiteral("No conversation to draft from"), QStringLiteral("Type your reply directly."),
                       ToastVariant::error);
    } catch (const std::exception& e) {
        if (self) {
            notifyUser(QStringLiteral("Could not draft the reply"), draftFailureText(e), ToastVariant::error);
            log(QStringLiteral("composer dispatch failed: ") + QString::fromUtf8(e.what()));
        }
    }
    if (!self) {
        finish(bar, done);
        co_return;
    }
    finishFor(target, owner, text, bar, done);
    endSend(target);
}

QCoro::Task<void> FloatingComposerHostModel::sendToChat(QPointer<ChatService> chat, QString text, QList<Attachment> attachments,
                                                        QPointer<InputBarModel> bar)
{
    QPointer<FloatingComposerHostModel> self(this);
    const QString target = _session ? _session->targetKey() : QString();
    const int owner = _session ? _session->draftsOwner() : 0;
    bool sent = false;
    if (chat) {
        // A new chat opened from a page (adding a goal, asking about a list) keeps that page's
        // snapshot for its first turn, which the user finishes here: without it the assistant
        // would get the begun sentence but not the page it is about.
        std::optional<ScreenSnapshot> pageSnapshot = chat->conversationId() ? std::nullopt : chat->screenSnapshot();
        auto turn = chat->sendMessage(text, std::move(attachments), std::move(pageSnapshot));
        sent = co_await std::move(turn);
    }
    // A failed turn leaves the draft where it was; the chat shows why beside the input.
    if (!self) {
        finish(bar, sent);
        co_return;
    }
    // A new chat learns its id from the answer to this very turn: still the same conversation.
    const bool stillAttached = chat && _session && _session->chatService() == chat.data();
    finishFor(stillAttached ? _session->targetKey() : target, owner, text, bar, sent);
}

void FloatingComposerHostModel::changeMode(ComposerModes::Mode mode)
{
    [](QPointer<FloatingComposerHostModel> self, ComposerMode m) -> QCoro::Task<void> {
        if (!self)
            co_return;
        try {
            co_await self->handleModeChange(m);
        } catch (const std::logic_error& e) {
            log(QString::fromUtf8(e.what()));
        }
    }(this, mode);
}

QCoro::Task<void> FloatingComposerHostModel::handleModeChange(ComposerMode mode)
{
    if (!_session)
        co_return;
    QPointer<FloatingComposerHostModel> self(this);
    QPointer<FloatingComposerSession> session = _session;
    const ComposerMode previous = _session->mode();
    _session->setMode(mode);  // throws for a mode that needs a missing binding
    // The draft belongs to the thread it was asked for: the user may open another thread while
    // it is written, and that thread's drafts and mode are not this one's, nor its draft in flight.
    const QString target = _session->targetKey();
    if (mode != ComposerMode::aiRegen || !_session->hasBinding() || _session->activePaId() || _draftingFor.contains(target))
        co_return;
    const auto binding = _session->capabilities()->literalBinding;
    QPointer<PendingActionsForThreadService> drafts = _session->pendingActionsService();
    if (binding->threadId().isEmpty()) {
        notifyUser(QStringLiteral("Cannot reach this conversation."), {}, ToastVariant::error);
        _session->trySetMode(previous);
        co_return;
    }
    _draftingFor.insert(target);
    emit busyChanged();
    emit sessionStateChanged();  // the status line: drafting
    try {
        const PendingActionSnapshot snapshot = co_await MessagingComposerApi::draftForThread(
            binding->threadId(), binding->platform(), binding->platformAccountId(), std::nullopt);
        if (!self)
            co_return;
        if (drafts)
            drafts->upsertSnapshot(snapshot);
    } catch (const ColdStartNoSeedError&) {
        if (!self)
            co_return;
        notifyUser(QStringLiteral("No conversation to draft from yet — type your first reply."), {}, ToastVariant::error);
        if (session && session->targetKey() == target)
            session->trySetMode(previous);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        notifyUser(QStringLiteral("Could not draft the reply"), QStringLiteral("Please try again in a moment."),
                   ToastVariant::error);
        log(QStringLiteral("autonomous AI draft failed: ") + QString::fromUtf8(e.what()));
        if (session && session->targetKey() == target)
            session->trySetMode(previous);
    }
    _draftingFor.remove(target);
    emit busyChanged();
    emit sessionStateChanged();
}

void FloatingComposerHostModel::suggestionTapped(const QString& text)
{
    if (!_session)
        return;
    if (ChatService* chat = _session->chatService()) {
        chat->sendMessage(text);
        // The chip sends its own words: what the user had typed stays for them to finish, and
        // only a draft that held nothing but the chip's words goes with it.
        if (_session->draft().trimmed() == text.trimmed())
            clearInputAfterSuccess();
    } else {
        shellSend(text, {});
    }
}
