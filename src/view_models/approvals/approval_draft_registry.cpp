#include "view_models/approvals/approval_draft_registry.h"

#include "services/chat_service.h"
#include "services/session_access.h"

QString ApprovalDraftRegistry::keyOf(const QString& conversationId) { return SessionAccess::actingCacheKey(conversationId); }

ApprovalDraftStore* ApprovalDraftRegistry::storeOf(ChatService* chat)
{
    if (!chat)
        return nullptr;
    const QString id = chat->conversationIdText();
    if (id.isEmpty())
        return ApprovalDraftStore::forOwner(chat);
    if (const auto bound = _bound.constFind(chat); bound != _bound.cend() && bound->conversationId == id && bound->store)
        return bound->store;

    const QString key = keyOf(id);
    ApprovalDraftStore* store = _stores.value(key).data();
    if (!store) {
        // What was typed while the conversation was new stays with it now that it has its id.
        store = chat->findChild<ApprovalDraftStore*>(QString(), Qt::FindDirectChildrenOnly);
        if (store)
            store->setParent(this);
        else
            store = new ApprovalDraftStore(this);
        _stores.insert(key, store);
    }
    if (!_bound.contains(chat))
        connect(chat, &QObject::destroyed, this, [this, chat] { _release(chat); });
    _bound.insert(chat, {id, store});
    return store;
}

void ApprovalDraftRegistry::_release(const QObject* chat)
{
    const Bound left = _bound.take(chat);
    if (!left.store)
        return;
    for (const Bound& other : std::as_const(_bound))
        if (other.store == left.store)
            return;
    // The details opened to read were the page's: its conversation opened again shows them as a
    // card first does. What was answered stays.
    left.store->closeDetails();
}

void ApprovalDraftRegistry::forgetAll()
{
    _bound.clear();
    const auto stores = std::exchange(_stores, {});
    for (const auto& store : stores)
        delete store.data();
}
