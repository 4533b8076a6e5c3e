#pragma once
// The transcript of one assistant conversation, read from its chat service. The chat view loads
// and refreshes the conversation itself, so this source's loads do nothing; it has no approval
// cells (a chat's requests are messages of their own). It follows every change of the service.
#include "core/qml_properties.h"
#include "widgets/conversation/data_sources/conversation_data_source.h"

#include <QPointer>

class ChatServiceConversationDataSource : public ConversationDataSource {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(ChatService*, service, setService, rowsChanged, _service)
public:
    explicit ChatServiceConversationDataSource(QObject* parent = nullptr);
    explicit ChatServiceConversationDataSource(ChatService* service, QObject* parent = nullptr);
    ~ChatServiceConversationDataSource() override;

    void setService(ChatService* service);

    QList<ConversationMessage> messages() const override;
    QList<HitlInterruptCell> hitlCells() const override { return {}; }
    bool showsLoading() const override;
    // Only a conversation that could not be loaded replaces the rows; a turn's error shows beside
    // the input.
    std::optional<QString> errorMessage() const override;
    bool empty() const override;
    QAbstractItemModel* rows() const override;
    ChatService* chat() const override { return _service; }

    QCoro::Task<void> initialLoad() override { co_return; }
    QCoro::Task<void> refresh() override { co_return; }
    QCoro::Task<void> handleHitlAction(QString, HitlAction) override { co_return; }

private:
    QPointer<ChatService> _service;
};
