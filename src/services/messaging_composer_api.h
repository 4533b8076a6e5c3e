#pragma once
// Reply drafts of a messaging thread written by the assistant: a new draft from the thread and the
// user's guidance, or a rewrite of the pending one.
#include "models/pending_action_snapshot.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

// The thread has no context to draft from and no guidance was given.
class ColdStartNoSeedError : public std::runtime_error {
public:
    ColdStartNoSeedError() : std::runtime_error("cold_start_no_seed") {}
};

class MessagingComposerApi {
public:
    using DraftForThread = std::function<QCoro::Task<PendingActionSnapshot>(
        QString threadId, QString platform, std::optional<QString> platformAccountId, std::optional<QString> guidance)>;
    using RegenerateDraft =
        std::function<QCoro::Task<PendingActionSnapshot>(QString pendingActionId, std::optional<QString> guidance)>;

    // POST "/pending-actions/threads/<id>/draft".
    static QCoro::Task<PendingActionSnapshot>
    draftForThread(QString threadId, QString platform, std::optional<QString> platformAccountId, std::optional<QString> guidance);
    // POST "/pending-actions/<id>/regenerate-draft".
    static QCoro::Task<PendingActionSnapshot> regenerateDraft(QString pendingActionId, std::optional<QString> guidance);

    // Tests replace the calls; an empty function restores the real one.
    static void setForTesting(DraftForThread draft, RegenerateDraft regenerate);
    static DraftForThread& draftOverride();
    static RegenerateDraft& regenerateOverride();
};
