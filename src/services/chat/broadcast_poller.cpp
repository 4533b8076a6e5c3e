/*
 * Runs one polling loop at a time: start() sets up the run's state and a repeating timer, each
 * timeout calls the coroutine _tick(), and stop() clears _timer, which is what marks the run as
 * over. Because a fetch can outlast its run, _tick() remembers the timer it began with and
 * compares it with _timer after the fetch and after each report it emits. _seen carries the known
 * content from tick to tick, so that unchanged reports stay silent.
 */
#include "services/chat/broadcast_poller.h"

#include "models/chat_transcript.h"
#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "services/conversation_service.h"
#include "utils/app_clock.h"

#include <QRegularExpression>
#include <climits>

namespace {
const QRegularExpression& completionPattern()
{
    static const QRegularExpression re(QStringLiteral("Completed|Failed|Partial"));
    return re;
}
}  // namespace

BroadcastPoller::BroadcastPoller(QObject* parent)
    : QObject(parent), _fetch([](QString id) { return ConversationService::getConversationById(std::move(id)); })
{}

BroadcastPoller::~BroadcastPoller() = default;

void BroadcastPoller::start(const ordered_json& request, const QList<Message>& shown)
{
    // Stopping comes before the request is read, so a request that throws on a wrong type still
    // leaves the earlier run ended.
    stop();
    const qint64 interval = StrictJson::optInteger(request, "interval").value_or(5000);
    const qint64 maxDuration = StrictJson::optInteger(request, "maxDuration").value_or(300000);
    const QString reason = StrictJson::string(request, "reason");
    const auto convId = StrictJson::optString(request, "conversationId");
    if (!convId)
        return;
    _startedAt = AppClock::msecsSinceEpoch();
    _status = reason.contains(QLatin1String("broadcast")) ? QStringLiteral("Waiting for broadcast results...")
              : reason.contains(QLatin1String("email"))   ? QStringLiteral("Waiting for email delivery...")
                                                          : QStringLiteral("Waiting for results...");
    emit statusChanged();
    _conversationId = *convId;
    _maxDuration = maxDuration;
    _firstTick = true;
    _seen.clear();
    for (const auto& m : shown)
        _seen.insert(m.id, m.content);
    _timer = new QTimer(this);
    // QTimer takes an int, so a 64-bit 3000000000 is cut to INT_MAX instead of wrapping, and a
    // negative interval becomes 0.
    _timer->setInterval(int(std::clamp<qint64>(interval, 0, INT_MAX)));
    connect(_timer, &QTimer::timeout, this, [this] { _tick(); });
    _timer->start();
}

void BroadcastPoller::stop()
{
    if (_timer) {
        _timer->stop();
        // stop() can run inside this timer's own timeout, through _tick(), so the timer must
        // outlive the signal: deleteLater() leaves the deletion to the event loop.
        _timer->deleteLater();
        _timer = nullptr;
    }
    _startedAt = 0;
    _inFlight = false;
    if (_status) {
        _status.reset();
        emit statusChanged();
    }
}

QCoro::Task<void> BroadcastPoller::_tick()
{
    if (_inFlight || !_timer)
        co_return;
    _inFlight = true;
    QPointer<QTimer> run(_timer);
    // The age is checked only at ticks and must exceed the limit: with 5000 and 300000, a tick at
    // exactly 300000 still fetches and one at 305000 ends the run, without completed().
    if (AppClock::msecsSinceEpoch() - _startedAt > _maxDuration) {
        stop();
        co_return;
    }
    QPointer<BroadcastPoller> self(this);
    std::optional<Conversation> conversation;
    try {
        conversation = co_await _fetch(_conversationId);
    } catch (const std::exception& e) {
        if (self)
            debugPrint(QStringLiteral("[ChatService] Polling error: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    // This run was stopped or replaced while the fetch was out.
    if (!run || run != _timer) {
        if (run == _timer)
            _inFlight = false;
        co_return;
    }
    // A failed fetch also gets here, with no conversation, so the next tick tries again and
    // _firstTick stays set.
    _inFlight = false;
    if (!conversation || !conversation->messages)
        co_return;
    const bool firstTick = _firstTick;
    _firstTick = false;
    for (const Message& m : *conversation->messages) {
        if (m.id.isEmpty() || m.content.isEmpty() || !ChatTranscript::isBroadcastProgress(m))
            continue;
        const auto seen = _seen.constFind(m.id);
        const bool isNew = seen == _seen.cend();
        const bool isChanged = !isNew && *seen != m.content;
        _seen.insert(m.id, m.content);
        if (isNew || isChanged) {
            emit reportChanged(m);
            if (!self || run != _timer)
                co_return;
        }
        // The first tick that has messages also tests unchanged reports: one already shown as
        // Completed when the run began ends it here.
        if ((firstTick || isNew || isChanged) && completionPattern().match(m.content).hasMatch()) {
            stop();
            emit completed();
            co_return;
        }
    }
}

std::optional<ordered_json> BroadcastPoller::resumeRequest(const QString& conversationId, const QList<Message>& loaded)
{
    for (const auto& m : loaded) {
        if (!ChatTranscript::isBroadcastProgress(m))
            continue;
        // These must stay the same three words as in completionPattern(), or a run could be
        // resumed for a report that ends it at once.
        if (!m.content.contains(QLatin1String("Completed")) && !m.content.contains(QLatin1String("Failed")) &&
            !m.content.contains(QLatin1String("Partial"))) {
            ordered_json request = ordered_json::object();
            request["conversationId"] = Json::sstr(conversationId);
            request["interval"] = 5000;
            request["maxDuration"] = 300000;
            request["reason"] = "broadcast_pending";
            return request;
        }
    }
    return std::nullopt;
}
