#pragma once
// The conversation page's header record: a chat service of the header's own loads the opened
// conversation once and the page names it by that load (its title, or its id when it has none).
// A conversation without messages, a new one, or a failed load leave no record, and the header
// falls back to "Chat" or "New Chat". The service does nothing after that load: it is released,
// so it polls and streams nothing beside the chat view's own.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Complete here: the held service is a QPointer.
#include "services/chat_service.h"

class ConversationHeaderViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, conversationId, setConversationId, conversationIdChanged, _conversationId)
    READ_PROPERTY(bool, hasRecord, recordChanged, _title.has_value())
    READ_PROPERTY(QString, title, recordChanged, _title.value_or(QString()))
    // The chat view's own service, which keeps the conversation current after the header's one
    // load (its reloads, the first turn of a new conversation and the name the service gives it).
    WRITE_PROPERTY(ChatService*, chat, setChat, chatChanged, _chat)
    // What the page is called: the conversation's title as soon as either load has one; else the
    // header's record (the id of an untitled conversation); else "Chat", or "New Chat" without an id.
    COMPUTED_PROPERTY(QString, shownTitle, shownTitleChanged)
public:
    explicit ConversationHeaderViewModel(QObject* parent = nullptr);
    ~ConversationHeaderViewModel() override;

    // Another conversation: the record is dropped at once and the new one loaded.
    void setConversationId(const QString& id);
    // The service the header loads with; null once released.
    ChatService* headerChatService() const { return _headerChatService; }
    void setChat(ChatService* chat);

signals:
    void conversationIdChanged();
    void recordChanged();
    void chatChanged();
    void shownTitleChanged();

private:
    QCoro::Task<void> _loadConversation();

    QString _conversationId;
    std::optional<QString> _title;
    QPointer<ChatService> _headerChatService;
    QPointer<ChatService> _chat;
    QList<QMetaObject::Connection> _chatConnections;
    QString _shownTitle;
    void _updateShownTitle();
};
