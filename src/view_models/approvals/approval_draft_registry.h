#pragma once
// The unsent answers to the approval cards of every conversation opened in this session, one
// ApprovalDraftStore per conversation as the account and team acted for see it. A conversation
// left and opened again finds what was typed on its cards (the details opened to read are
// closed again); another account or team never does.
// The app scope holds it; the end of the account (sign-out, another account) forgets them all,
// as it does the composer's drafts.
#include "view_models/approvals/approval_draft_store.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class ChatService;

class ApprovalDraftRegistry : public QObject {
    Q_OBJECT
public:
    explicit ApprovalDraftRegistry(QObject* parent = nullptr) : QObject(parent) {}

    // The store the cards of `chat` keep their answers in. A conversation with an id: the one kept
    // for it (for the account and team acted for when the chat first asked), made on first use; a
    // chat keeps the store it was given while it shows that conversation, even should the team
    // change under it. A new conversation (no id yet): the chat's own, which the conversation
    // keeps once it has its id.
    ApprovalDraftStore* storeOf(ChatService* chat);
    // Every conversation's answers go (the account ended).
    void forgetAll();

private:
    static QString keyOf(const QString& conversationId);
    // `chat` is gone: the store it took no longer shows on its page.
    void _release(const QObject* chat);
    QHash<QString, QPointer<ApprovalDraftStore>> _stores;
    struct Bound {
        QString conversationId;
        QPointer<ApprovalDraftStore> store;
    };
    QHash<const QObject*, Bound> _bound;
};
