#pragma once
// The reply drafts of one open messaging thread: listed, kept fresh, approved and declined. An
// answer marks the draft at once (not yet confirmed) and undoes that when the service refuses;
// a draft the service says was already handled is read again instead. One refresh request runs
// at a time, and one answer per draft. The composer puts new and rewritten drafts in the list
// and declines the draft the operator took over from. An answer still on its way when the thread
// is left belongs to the app (DecisionsInFlight): the thread opened again shows it being sent and
// takes no second one until it lands, as it does for an answer sent from the action's page or a
// home queue card.
#include "models/pending_action_snapshot.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// A refused or failed approval or decline: the service's message (else the caller's fallback),
// its outcome code and the HTTP status, when they came.
class PendingActionApiError : public std::runtime_error {
public:
    PendingActionApiError(QString message, std::optional<QString> outcome = std::nullopt,
                          std::optional<int> status = std::nullopt);

    QString message;
    std::optional<QString> outcome;  // "requires_template_picker", "window_closed", "pa_not_pending", ...
    std::optional<int> status;

    // "PendingActionApiError(status=409, outcome=pa_not_pending, message=...)"; absent values read "null".
    QString toString() const;
    // From whatever a request threw: a request error of the HTTP client gives the answer's
    // "message", "outcome" and status; anything else the fallback alone.
    static PendingActionApiError fromDioError(const std::exception& error, const QString& fallbackMessage);
};

class PendingActionsRefreshCompletion;

class PendingActionsForThreadService : public QObject {
    Q_OBJECT
public:
    // `platform` as the thread page names it ("WHATSAPP", "INSTAGRAM-DM", "FACEBOOK-MESSENGER", ...).
    explicit PendingActionsForThreadService(QString platform = {}, QString threadId = {}, QObject* parent = nullptr);
    ~PendingActionsForThreadService() override;

    QString platform() const { return _platform; }
    QString threadId() const { return _threadId; }
    // In the order the service listed them, drafts added here at the end.
    const QList<PendingActionSnapshot>& snapshots() const { return _snapshots; }
    bool isDisposed() const { return _disposed; }

    // GET "/pending-actions" for this thread's drafts; never throws. A call while one runs waits
    // for that one.
    virtual QCoro::Task<void> refresh();
    // Throw PendingActionApiError when refused; a second call for a draft in flight does nothing.
    virtual QCoro::Task<void> approve(QString id);
    virtual QCoro::Task<void> decline(QString id, std::optional<QString> reason = std::nullopt);
    // Replaces the draft with the same id or appends it; a new pending draft supersedes the
    // thread's other pending ones.
    virtual void upsertSnapshot(const PendingActionSnapshot& snapshot);
    // Ends the service: requests still running complete, but their results are dropped.
    void dispose();

signals:
    void changed();
    // A new pending draft was put in the list (upsertSnapshot), after `changed`.
    void draftArrived(const QString& id);

private:
    QCoro::Task<void> _answer(QString id, bool approving, std::optional<QString> reason);
    void _replace(const PendingActionSnapshot& snapshot);
    // Shows a pending draft whose answer (sent from this thread opened before) is on its way as
    // that answer, not yet confirmed, until it lands.
    void _showAnswersOut();
    std::optional<PendingActionSnapshot> _find(const QString& id) const;

    QString _platform;
    QString _threadId;
    QList<PendingActionSnapshot> _snapshots;
    QSet<QString> _inFlightIds;
    std::shared_ptr<PendingActionsRefreshCompletion> _refreshCompleter;
    bool _disposed = false;
};
