#pragma once
// The command center's recent conversations: the first page of three, of which two show.
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct Conversation;

class HubConversationsModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // {id, title, subtitle} for the first two conversations.
    Q_PROPERTY(QVariantList previews READ previews NOTIFY changed)
public:
    explicit HubConversationsModel(QObject* parent = nullptr);
    QVariantList previews() const { return _previews; }
    Q_INVOKABLE void start() { auto task = loadConversations(); }
    QCoro::Task<void> loadConversations();
    // Title ("Untitled" when empty) and the last message cut to 50 ("No messages" without any).
    static QVariantMap previewOf(const Conversation& conversation);

signals:
    void changed();

private:
    QVariantList _previews;
};
