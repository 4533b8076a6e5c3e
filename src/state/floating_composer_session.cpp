#include "state/floating_composer_session.h"

#include "services/chat_service.h"
#include "services/pending_actions_for_thread_service.h"

FloatingComposerSession::FloatingComposerSession(QObject* parent)
    : QObject(parent), _capabilities(ComposerCapabilitiesFactory::aiOnly())
{}

FloatingComposerSession::~FloatingComposerSession() = default;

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

void FloatingComposerSession::focus(const std::optional<QString>& seed)
{
    if (seed)
        setDraft(*seed);
    ++_focusRequests;
    emit focusRequested();
}

void FloatingComposerSession::attach(ChatService* chat, std::optional<QString> conversationId, PickFromLibraryCallback onPick)
{
    if (chat == _chatService.data() && onPick == _onPickFromLibrary && conversationId == _conversationId)
        return;
    _chatService = chat;
    _conversationId = std::move(conversationId);
    _onPickFromLibrary = std::move(onPick);
    emit changed();
}

void FloatingComposerSession::attachChat(ChatService* chat, const QString& conversationId, const QJSValue& onPick)
{
    PickFromLibraryCallback pick;
    if (onPick.isCallable()) {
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
    _capabilities = ComposerCapabilitiesFactory::aiOnly();
    _mode = ComposerMode::youPlusAiRefine;
    _activePaId.reset();
    _pendingActionsService = nullptr;
    emit changed();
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
    _mode = _capabilities->defaultMode;
    emit changed();
}

void FloatingComposerSession::resetCapabilities()
{
    if (_capabilities == ComposerCapabilitiesFactory::aiOnly() && !_activePaId && !_pendingActionsService)
        return;
    _capabilities = ComposerCapabilitiesFactory::aiOnly();
    _mode = ComposerMode::youPlusAiRefine;
    _activePaId.reset();
    _pendingActionsService = nullptr;
    emit changed();
}

void FloatingComposerSession::setMode(ComposerMode mode)
{
    if (mode == _mode)
        return;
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
