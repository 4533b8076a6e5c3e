#pragma once
// The conversation page's header record: a chat service of the header's own loads the opened
// conversation once and the page names it by that load (its title, or its id when it has none).
// A conversation without messages, a new one, or a failed load leave no record, and the header
// falls back to "Chat" or "New Chat". The service does nothing after that load: it is released,
// so it polls and streams nothing beside the chat view's own.
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Complete here: the held service is a QPointer.
#include "services/chat_service.h"

class ConversationHeaderViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY conversationIdChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    // The chat view's own service, which keeps the conversation current after the header's one
    // load (its reloads, the first turn of a new conversation and the name the service gives it).
    Q_PROPERTY(ChatService* chat READ chat WRITE setChat NOTIFY chatChanged)
    // What the page is called: the conversation's title as soon as either load has one; else the
    // header's record (the id of an untitled conversation); else "Chat", or "New Chat" without an id.
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY shownTitleChanged)
public:
    explicit ConversationHeaderViewModel(QObject* parent = nullptr);
    ~ConversationHeaderViewModel() override;

    QString conversationId() const { return _conversationId; }
    // Another conversation: the record is dropped at once and the new one loaded.
    void setConversationId(const QString& id);
    bool hasRecord() const { return _title.has_value(); }
    QString title() const { return _title.value_or(QString()); }
    // The service the header loads with; null once released.
    ChatService* headerChatService() const { return _headerChatService; }
    ChatService* chat() const { return _chat; }
    void setChat(ChatService* chat);
    QString shownTitle() const;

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
