#pragma once
// The reply drafts of one messaging thread as the composer needs them: a new or refined draft is
// put into the list, and a draft the user took over from is declined.
#include "models/pending_action_snapshot.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

class PendingActionsForThreadService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Replaces the draft with the same id or appends it.
    virtual void upsertSnapshot(const PendingActionSnapshot& snapshot) = 0;
    // Throws when the service refuses; the draft is restored then.
    virtual QCoro::Task<void> decline(QString id, std::optional<QString> reason) = 0;
};
