#pragma once
// Background polling of a conversation while long work (a broadcast, an e-mail delivery) reports
// its progress into it: every tick fetches the conversation and reports the progress messages that
// are new or changed; a report that says the work ended stops the run.
#include "models/conversation.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

class BroadcastPoller : public QObject {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::optional<Conversation>>(QString conversationId)>;

    explicit BroadcastPoller(QObject* parent = nullptr);
    ~BroadcastPoller() override;

    // Starts a run as the request says ("conversationId", "interval", "maxDuration", "reason"), after
    // stopping the current one. The messages shown now count as seen. A field of the wrong type
    // throws ModelParseError; a request without a conversation id starts nothing.
    void start(const ordered_json& request, const QList<Message>& shown);
    void stop();
    bool isPolling() const { return _timer != nullptr; }
    // The one-line status while polling.
    const std::optional<QString>& status() const { return _status; }

    // The request that resumes polling after a load that shows a report still under way.
    static std::optional<ordered_json> resumeRequest(const QString& conversationId, const QList<Message>& loaded);

    // Where ticks read the conversation; the conversation service unless a test says otherwise.
    void setFetch(Fetch fetch) { _fetch = std::move(fetch); }

signals:
    void statusChanged();
    // A progress report that is new or changed since the last tick.
    void reportChanged(const Message& report);
    // A report said the work ended; the run has stopped.
    void completed();

private:
    QCoro::Task<void> _tick();

    Fetch _fetch;
    QTimer* _timer = nullptr;
    qint64 _startedAt = 0;
    bool _inFlight = false;
    std::optional<QString> _status;
    QString _conversationId;
    qint64 _maxDuration = 300000;
    QHash<QString, QString> _seen;  // message id -> content last seen
    bool _firstTick = true;
};
