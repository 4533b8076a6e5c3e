#pragma once
// The command center's recent conversations: the first page of three, of which two show. A failed
// read is the view model's error, never an empty list.
#include "core/qml_properties.h"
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
    READ_PROPERTY(QVariantList, previews, changed, _previews)
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your conversations just now. Please try again.");
    explicit HubConversationsModel(QObject* parent = nullptr);
    Q_INVOKABLE void start() { auto task = loadConversations(); }
    QCoro::Task<void> loadConversations();
    // Title ("Untitled" when empty) and the last message cut to 50 ("No messages" without any).
    static QVariantMap previewOf(const Conversation& conversation);

signals:
    void changed();

private:
    QVariantList _previews;
};
