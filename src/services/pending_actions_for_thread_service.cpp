#include "services/pending_actions_for_thread_service.h"

#include "services/decisions_in_flight.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "services/pending_action_api.h"
#include "utils/debug_print.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace {

void log(const QString& line) { debugPrint(QStringLiteral("[PendingActionsForThreadService] ") + line); }

QString orNull(const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); }

// Built outside the coroutine (GCC 12 mishandles braced lists in coroutine bodies).
RequestOptions threadDraftsQuery(const QString& threadId, const QString& platform)
{
    PendingActionApi::ListQuery q;
    q.actionType = QStringLiteral("DM_REPLY");
    q.threadId = threadId;
    q.platform = platform;
    q.status = QStringLiteral("PENDING,APPROVED,REJECTED,EXPIRED,SUPERSEDED");
    q.limit = 10;
    RequestOptions o;
    o.query = PendingActionApi::listParameters(q);
    return o;
}

// The drafts of a list answer; none when the answer is not a success (the list then stays).
std::optional<QList<PendingActionSnapshot>> readDrafts(const ordered_json& body)
{
    if (!body.is_object() || Json::string(body, "status") != QLatin1String("success"))
        return std::nullopt;
    QList<PendingActionSnapshot> out;
    const auto* data = Json::field(body, "data");
    const auto* items = data ? Json::field(*data, "items") : nullptr;
    if (items && items->is_array())
        for (const auto& item : *items)
            if (item.is_object())
                out << PendingActionSnapshot::fromJson(item);
    return out;
}

QString describe(const QString& message, const std::optional<QString>& outcome, const std::optional<int>& status)
{
    return QStringLiteral("PendingActionApiError(status=") + (status ? QString::number(*status) : QStringLiteral("null")) +
           QStringLiteral(", outcome=") + orNull(outcome) + QStringLiteral(", message=") + message + QLatin1Char(')');
}

}  // namespace

PendingActionApiError::PendingActionApiError(QString message, std::optional<QString> outcome, std::optional<int> status)
    : std::runtime_error(describe(message, outcome, status).toStdString()), message(std::move(message)),
      outcome(std::move(outcome)), status(status)
{}

QString PendingActionApiError::toString() const { return describe(message, outcome, status); }

PendingActionApiError PendingActionApiError::fromDioError(const std::exception& error, const QString& fallbackMessage)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio)
        return PendingActionApiError(fallbackMessage);
    if (!dio->response)
        return PendingActionApiError(fallbackMessage);
    const int status = dio->response->statusCode;
    const ordered_json body = dio->response->json();
    if (!body.is_object())
        return PendingActionApiError(fallbackMessage, std::nullopt, status);
    QString message = fallbackMessage;
    if (const auto* m = Json::field(body, "message"); m && m->is_string() && !m->get_ref<const std::string&>().empty())
        message = Json::qstr(m->get_ref<const std::string&>());
    std::optional<QString> outcome;
    if (const auto* o = Json::field(body, "outcome"); o && o->is_string())
        outcome = Json::qstr(o->get_ref<const std::string&>());
    return PendingActionApiError(message, outcome, status);
}

// Announces the end of the refresh in flight to every caller waiting for it; shared with them so
// it outlives a service deleted meanwhile.
class PendingActionsRefreshCompletion : public QObject {
    Q_OBJECT
public:
    bool done = false;
    void complete()
    {
        done = true;
        emit completed();
    }
signals:
    void completed();
};

PendingActionsForThreadService::PendingActionsForThreadService(QString platform, QString threadId, QObject* parent)
    : QObject(parent), _platform(std::move(platform)), _threadId(std::move(threadId))
{
    // A draft answered elsewhere (this thread opened before and left since, the action's page, a
    // home queue card) shows as being answered while that answer is out, then what the service
    // made of it. This service's own answers follow themselves.
    connect(&DecisionsInFlight::instance(), &DecisionsInFlight::began, this, [this](const QString& id) {
        if (_disposed || _inFlightIds.contains(id) || !_find(id))
            return;
        _showAnswersOut();
        emit changed();
    });
    connect(&DecisionsInFlight::instance(), &DecisionsInFlight::ended, this, [this](const QString& id, bool) {
        if (!_disposed && !_inFlightIds.contains(id) && _find(id))
            refresh();
    });
}

PendingActionsForThreadService::~PendingActionsForThreadService() = default;

void PendingActionsForThreadService::dispose()
{
    _disposed = true;
    _inFlightIds.clear();
}

std::optional<PendingActionSnapshot> PendingActionsForThreadService::_find(const QString& id) const
{
    for (const auto& s : _snapshots)
        if (s.id == id)
            return s;
    return std::nullopt;
}

void PendingActionsForThreadService::_replace(const PendingActionSnapshot& snapshot)
{
    if (_disposed)
        return;
    QList<PendingActionSnapshot> next;
    bool matched = false;
    for (const auto& s : _snapshots) {
        if (s.id == snapshot.id) {
            next << snapshot;
            matched = true;
        } else {
            next << s;
        }
    }
    if (!matched)
        next << snapshot;
    _snapshots = std::move(next);
    emit changed();
}

void PendingActionsForThreadService::_showAnswersOut()
{
    const auto& out = DecisionsInFlight::instance();
    for (auto& s : _snapshots) {
        if (s.status != QLatin1String("PENDING"))
            continue;
        if (const auto approving = out.approving(s.id))
            s = s.copyWith(*approving ? QStringLiteral("APPROVED") : QStringLiteral("REJECTED"));
    }
}

void PendingActionsForThreadService::upsertSnapshot(const PendingActionSnapshot& snapshot)
{
    if (_disposed)
        return;
    // Another thread's draft never joins this thread's list: it would supersede this thread's
    // pending draft, and its Approve would send that text here.
    if (const auto* thread = Json::field(snapshot.payload, "threadId"); thread && thread->is_string() && !_threadId.isEmpty()) {
        const QString of = Json::qstr(thread->get_ref<const std::string&>());
        if (!of.isEmpty() && of != _threadId) {
            log(QStringLiteral("a draft of another thread was not taken: ") + snapshot.id);
            return;
        }
    }
    // A fresh draft replaces the thread's pending ones, as the service marked them when it wrote
    // it: their cards read "Updated by a fresher draft" and offer no Approve for a text that will
    // not go out, and the fresh one becomes the thread's pending draft. One being answered keeps
    // its answer.
    const bool fresh = snapshot.status == QLatin1String("PENDING") && !_find(snapshot.id);
    if (fresh) {
        for (auto& s : _snapshots)
            if (s.status == QLatin1String("PENDING") && !_inFlightIds.contains(s.id) &&
                !DecisionsInFlight::instance().contains(s.id)) {
                s.status = QStringLiteral("SUPERSEDED");
                s.isOptimistic = false;
            }
    }
    _replace(snapshot);
    if (fresh)
        emit draftArrived(snapshot.id);
}

QCoro::Task<void> PendingActionsForThreadService::refresh()
{
    if (_disposed)
        co_return;
    if (_refreshCompleter) {
        const auto waiting = _refreshCompleter;
        if (!waiting->done)
            co_await qCoro(waiting.get(), &PendingActionsRefreshCompletion::completed);
        co_return;
    }
    const auto completion = std::make_shared<PendingActionsRefreshCompletion>();
    _refreshCompleter = completion;
    QPointer<PendingActionsForThreadService> self(this);
    const RequestOptions options = threadDraftsQuery(_threadId, _platform);
    const QString path = QStringLiteral("/pending-actions");
    try {
        const DioResponse response = co_await DioClient::instance().get(path, options);
        if (self && !_disposed) {
            if (auto drafts = readDrafts(response.json())) {
                _snapshots = std::move(*drafts);
                _showAnswersOut();
                emit changed();
            }
        }
    } catch (const std::exception& e) {
        if (self)
            log(QStringLiteral("refresh failed: ") + QString::fromUtf8(e.what()));
    }
    if (self) {
        _refreshCompleter.reset();
        if (!_disposed)
            emit changed();
    }
    completion->complete();
}

QCoro::Task<void> PendingActionsForThreadService::approve(QString id)
{
    auto task = _answer(std::move(id), true, std::nullopt);
    co_await std::move(task);
}

QCoro::Task<void> PendingActionsForThreadService::decline(QString id, std::optional<QString> reason)
{
    auto task = _answer(std::move(id), false, std::move(reason));
    co_await std::move(task);
}

QCoro::Task<void> PendingActionsForThreadService::_answer(QString id, bool approving, std::optional<QString> reason)
{
    // A repeated tap while the first answer travels sends nothing, nor does an answer to a draft
    // whose answer, sent from elsewhere (this thread opened before, the action's page, a home
    // queue card), is still on its way.
    if (_inFlightIds.contains(id) || DecisionsInFlight::instance().contains(id))
        co_return;
    const std::optional<PendingActionSnapshot> before = _find(id);
    if (!before)
        co_return;
    // Ours before it is booked: the booking's news is for the other places that show the draft.
    _inFlightIds.insert(id);
    if (!DecisionsInFlight::instance().begin(id, approving)) {
        _inFlightIds.remove(id);
        co_return;
    }
    const QString decided = approving ? QStringLiteral("APPROVED") : QStringLiteral("REJECTED");
    const PendingActionSnapshot optimistic = before->copyWith(decided);
    _replace(optimistic);
    QPointer<PendingActionsForThreadService> self(this);
    const QString thread = _threadId;
    std::exception_ptr failure;
    std::optional<PendingActionApiError> refusal;
    QString errorText;
    try {
        // The card reports a failure itself: the client's own toast would say it a second time.
        if (approving)
            co_await PendingActionApi::approve(id, std::nullopt, true);
        else
            co_await PendingActionApi::reject(id, reason, true);
    } catch (const std::exception& e) {
        failure = std::current_exception();
        errorText = QString::fromUtf8(e.what());
        refusal = PendingActionApiError::fromDioError(e, approving ? QStringLiteral("Could not approve the draft")
                                                                   : QStringLiteral("Could not decline the draft"));
    }
    DecisionsInFlight::instance().end(id, !failure);
    // An approved draft went out as the thread's newest message, wherever it was approved from:
    // lists that show the thread's last message read it again, even once the thread is left.
    if (!failure && approving && !thread.isEmpty())
        EntityChanges::instance().announce(EntityKind::dmThread, thread);
    // A refusal that lands after the thread was left still reaches the caller, which tells it:
    // the user would otherwise take the reply for sent, or the draft for declined.
    if (!self) {
        if (failure)
            throw *refusal;
        co_return;
    }
    if (!failure) {
        _inFlightIds.remove(id);
        if (_disposed)
            co_return;
        // Confirmed: the status now stands, even when the reload below fails.
        PendingActionSnapshot confirmed = optimistic;
        confirmed.isOptimistic = false;
        _replace(confirmed);
        auto reload = refresh();
        co_await std::move(reload);
        co_return;
    }
    if (_disposed) {
        _inFlightIds.remove(id);
        throw *refusal;
    }
    if (refusal->outcome == QLatin1String("pa_not_pending")) {
        // Someone else decided it: show what the service holds, not the stale pending draft.
        auto reload = refresh();
        co_await std::move(reload);
        if (!self)
            co_return;
        const auto now = _find(id);
        if (now && now->isOptimistic)
            _replace(*before);
    } else {
        _replace(*before);
    }
    _inFlightIds.remove(id);
    log((approving ? QStringLiteral("approve failed: ") : QStringLiteral("decline failed: ")) + errorText);
    throw *refusal;
}

#include "pending_actions_for_thread_service.moc"
