#include "pages/conversation/conversation_header_view_model.h"

#include "services/chat_service.h"

ConversationHeaderViewModel::ConversationHeaderViewModel(QObject* parent) : AsyncViewModel(parent) {}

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
