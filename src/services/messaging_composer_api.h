#pragma once
// Reply drafts of a messaging thread written by the assistant: a new draft from the thread and the
// user's guidance, or a rewrite of the pending one.
#include "models/pending_action_snapshot.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

// The thread has no context to draft from and no guidance was given; `message` is the service's
// text, when it gave one.
class ColdStartNoSeedError : public std::runtime_error {
public:
    explicit ColdStartNoSeedError(std::optional<QString> message = std::nullopt)
        : std::runtime_error(message ? message->toStdString() : std::string(kDefaultText)), message(std::move(message))
    {}
    QString toString() const { return QString::fromUtf8(what()); }
    std::optional<QString> message;
    static constexpr const char* kDefaultText = "cold_start_no_seed: no thread context and no guidance";
};

class MessagingComposerApi {
public:
    using DraftForThread = std::function<QCoro::Task<PendingActionSnapshot>(
        QString threadId, QString platform, std::optional<QString> platformAccountId, std::optional<QString> guidance)>;
    using RegenerateDraft =
        std::function<QCoro::Task<PendingActionSnapshot>(QString pendingActionId, std::optional<QString> guidance)>;

    // The most characters of guidance the service takes for either call.
    static constexpr int maxGuidanceChars = 2000;

    // POST "/pending-actions/threads/<key>/draft" with "platform", the trimmed "guidance" and
    // "platformAccountId" (each only when not blank). Both calls fail with ColdStartNoSeedError
    // when the service's error body has the code "cold_start_no_seed", with Json::FormatError
    // when a success answer carries no draft, and with the client's failure otherwise.
    static QCoro::Task<PendingActionSnapshot>
    draftForThread(QString threadId, QString platform, std::optional<QString> platformAccountId, std::optional<QString> guidance);
    // POST "/pending-actions/<id>/regenerate-draft" with the trimmed "guidance" when not blank.
    static QCoro::Task<PendingActionSnapshot> regenerateDraft(QString pendingActionId, std::optional<QString> guidance);

    // Tests replace the calls; an empty function restores the real one.
    static void setForTesting(DraftForThread draft, RegenerateDraft regenerate);
    static DraftForThread& draftOverride();
    static RegenerateDraft& regenerateOverride();
};
