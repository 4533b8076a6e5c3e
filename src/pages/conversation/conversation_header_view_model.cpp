#include "pages/conversation/conversation_header_view_model.h"

#include "services/chat_service.h"

ConversationHeaderViewModel::ConversationHeaderViewModel(QObject* parent) : AsyncViewModel(parent)
{
    connect(this, &ConversationHeaderViewModel::recordChanged, this, &ConversationHeaderViewModel::_updateShownTitle);
    connect(this, &ConversationHeaderViewModel::conversationIdChanged, this, &ConversationHeaderViewModel::_updateShownTitle);
    _updateShownTitle();
}

void ConversationHeaderViewModel::setChat(ChatService* chat)
{
    if (chat == _chat)
        return;
    for (const auto& c : _chatConnections)
        disconnect(c);
    _chatConnections.clear();
    _chat = chat;
    if (chat) {
        const auto update = [this] { _updateShownTitle(); };
        _chatConnections << connect(chat, &ChatService::conversationTitleChanged, this, update);
        _chatConnections << connect(chat, &ChatService::conversationIdChanged, this, update);
        _chatConnections << connect(chat->messageModel(), &QAbstractItemModel::rowsInserted, this, update);
        _chatConnections << connect(chat->messageModel(), &QAbstractItemModel::rowsRemoved, this, update);
        _chatConnections << connect(chat->messageModel(), &QAbstractItemModel::modelReset, this, update);
        _chatConnections << connect(chat, &QObject::destroyed, this, update);
    }
    emit chatChanged();
    _updateShownTitle();
}

QString ConversationHeaderViewModel::shownTitle() const { return _shownTitle; }

void ConversationHeaderViewModel::_updateShownTitle()
{
    QString shown;
    // The chat's title counts once it holds this conversation with messages (a new conversation's
    // once its first turn named it): the header's record came from one load, possibly before the
    // service had named it, or before it had messages.
    const ChatService* chat = _chat.data();
    const bool chatHolds = chat && !chat->isDisposed() && chat->conversationId() && !chat->messages().isEmpty() &&
                           (_conversationId.isEmpty() || *chat->conversationId() == _conversationId);
    const QString chatTitle = chatHolds ? chat->conversationTitle().value_or(QString()) : QString();
    if (!chatTitle.isEmpty())
        shown = chatTitle;
    else if (_title)
        shown = *_title;
    else
        shown = _conversationId.isEmpty() ? QStringLiteral("New Chat") : QStringLiteral("Chat");
    if (shown == _shownTitle)
        return;
    _shownTitle = shown;
    emit shownTitleChanged();
}

ConversationHeaderViewModel::~ConversationHeaderViewModel()
{
    if (_headerChatService)
        _headerChatService->release();
}

void ConversationHeaderViewModel::setConversationId(const QString& id)
{
    if (id == _conversationId)
        return;
    _conversationId = id;
    emit conversationIdChanged();
    if (_title) {
        _title.reset();
        emit recordChanged();
    }
    if (_headerChatService) {
        _headerChatService->release();
        _headerChatService->deleteLater();
    }
    _headerChatService = nullptr;
    dropPendingLoads();
    if (!_conversationId.isEmpty())
        _loadConversation();
}

QCoro::Task<void> ConversationHeaderViewModel::_loadConversation()
{
    auto* service = new ChatService(this);
    _headerChatService = service;
    const QString id = _conversationId;
    QPointer<ChatService> held(service);
    auto task = load(
        [held, id]() -> QCoro::Task<std::optional<QString>> {
            if (!held)
                co_return std::nullopt;
            auto init = held->initializeConversation(id);
            co_await std::move(init);
            // A conversation without messages has no record for the header.
            if (!held || held->messages().isEmpty())
                co_return std::nullopt;
            const QString title = held->conversationTitle().value_or(QString());
            co_return title.isEmpty() ? id : title;
        },
        [this](std::optional<QString> title) {
            if (title == _title)
                return;
            _title = std::move(title);
            emit recordChanged();
        });
    co_await std::move(task);
    // Its one load is done, kept or dropped: the service has nothing more to do.
    if (held) {
        held->release();
        held->deleteLater();
    }
}
