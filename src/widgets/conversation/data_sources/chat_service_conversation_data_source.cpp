/*
 * Presents a ChatService as a transcript source. The service and its message model stay the only
 * store: the getters read them on demand, and their signals are merged into changed(). Replacing
 * or losing the service also emits rowsChanged(), because rows() then returns another model or
 * null.
 */
#include "widgets/conversation/data_sources/chat_service_conversation_data_source.h"

#include "models/json_variant.h"

ChatServiceConversationDataSource::ChatServiceConversationDataSource(QObject* parent) : ConversationDataSource(parent) {}

ChatServiceConversationDataSource::ChatServiceConversationDataSource(ChatService* service, QObject* parent)
    : ConversationDataSource(parent)
{
    setService(service);
}

ChatServiceConversationDataSource::~ChatServiceConversationDataSource() = default;

void ChatServiceConversationDataSource::setService(ChatService* service)
{
    if (service == _service)
        return;
    if (_service) {
        disconnect(_service, nullptr, this, nullptr);
        // The model is a sender of its own, so disconnecting the service alone would leave its row
        // signals attached.
        disconnect(_service->messageModel(), nullptr, this, nullptr);
    }
    _service = service;
    if (_service) {
        const auto notify = [this] { emit changed(); };
        // The loop works because these signals have the same signature. One with other parameters
        // needs its own connect.
        for (auto signal : {&ChatService::isLoadingChanged, &ChatService::errorChanged, &ChatService::workflowStatusChanged,
                            &ChatService::pollingStatusChanged, &ChatService::pagingChanged, &ChatService::screenSnapshotChanged,
                            &ChatService::setupSessionContextChanged, &ChatService::conversationIdChanged})
            connect(_service, signal, this, notify);
        auto* model = _service->messageModel();
        connect(model, &QAbstractItemModel::rowsInserted, this, notify);
        connect(model, &QAbstractItemModel::rowsRemoved, this, notify);
        connect(model, &QAbstractItemModel::modelReset, this, notify);
        // Qt clears QPointers before it emits destroyed, so listeners that read back from here
        // find no service and get empty results.
        connect(_service, &QObject::destroyed, this, [this] {
            emit rowsChanged();
            emit changed();
        });
    }
    emit rowsChanged();
    emit changed();
}

QList<ConversationMessage> ChatServiceConversationDataSource::messages() const
{
    QList<ConversationMessage> out;
    if (!_service)
        return out;
    for (const Message& m : _service->messages()) {
        ConversationMessage row;
        row.createdAt = m.createdAt;
        row.text = m.content;
        // A message without metadata gets an empty map.
        row.metadata = m.metadata ? Json::toVariant(*m.metadata).toMap() : QVariantMap();
        row.message = m;
        out << row;
    }
    return out;
}

bool ChatServiceConversationDataSource::showsLoading() const { return _service && _service->isLoading(); }

std::optional<QString> ChatServiceConversationDataSource::errorMessage() const
{
    // An error without a failed load is withheld here, so the rows stay visible.
    if (!_service || !_service->loadFailed())
        return std::nullopt;
    return _service->error();
}

bool ChatServiceConversationDataSource::empty() const { return !_service || _service->messageModel()->rowCount() == 0; }

QAbstractItemModel* ChatServiceConversationDataSource::rows() const { return _service ? _service->messageModel() : nullptr; }
