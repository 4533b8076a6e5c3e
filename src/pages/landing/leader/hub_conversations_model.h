#pragma once
// The command center's recent conversations: the first page of three, of which two show. A failed
// read is the view model's error, never an empty list.
#include "pages/landing/leader/first_page_previews_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

struct Conversation;

// `previews`: {id, title, subtitle} for the first two conversations.
class HubConversationsModel : public FirstPagePreviewsModel {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your conversations just now. Please try again.");
    explicit HubConversationsModel(QObject* parent = nullptr);
    Q_INVOKABLE void start() { auto task = loadConversations(); }
    QCoro::Task<void> loadConversations();
    // Title ("Untitled" when empty) and the last message cut to 50 ("No messages" without any).
    static QVariantMap previewOf(const Conversation& conversation);
};
