/*
 * Runs one conversation: it posts turns, writes the streamed answers into the transcript, pages
 * through stored messages and follows background reports. A turn goes through _beginTurn,
 * _openTurnStream and _beginAnswer; its bytes then pass the framer, a queue of steps and the event
 * reducer, whose outcome _apply carries out, and _finishStreaming closes it. Counters for turns,
 * streams and loads let work that comes back late see that it has been overtaken. Stored pages
 * count from 1, the newest, and the transcript shows the stretch from `_newestPage` to
 * `_currentPage`.
 */
#include "services/chat_service.h"
#include "services/worker_thread.h"
#include "utils/app_clock.h"

#include "config/env_config.h"
#include "models/json_variant.h"
#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "services/conversation_service.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QFutureWatcher>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QHash>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {
const QString invalidUtf8 = QStringLiteral("FormatException: the answer stream is not valid UTF-8");
const QString oversizedEvent =
    QStringLiteral("an event of the answer stream is larger than %1 MB").arg(ChatStreamFramer::maxLineChars / (1024 * 1024));

// A rejected line in the log: its start only, however long the line was.
QString logExcerpt(const QString& line)
{
    constexpr qsizetype shown = 300;
    return line.size() <= shown ? line : line.left(shown) + QStringLiteral("… (%1 characters)").arg(line.size());
}

// A turn's "history": the conversation's newest messages, oldest first, and the new text last,
// as many as keep the request (`bodyBytes` without them) inside ChatService::turnBodyBytes and
// its list inside ChatService::historyLimit. The service keeps the conversation: the older turns
// left out are not lost, where a request over its limits would be refused and no turn taken. A
// new text whose copy here would not fit (a very long one) is left out of the history: it goes as
// the command all the same. The walk back stops at the first message that does not fit, so what
// is sent is the end of the conversation without a gap.
ordered_json turnHistory(const QList<Message>& messages, const QString& text, qsizetype bodyBytes)
{
    // A body that already fills the limit leaves a room of 0 instead of a negative one. No entry
    // fits then, and the history goes out as an empty list.
    qsizetype room = qMax<qsizetype>(0, ChatService::turnBodyBytes - bodyBytes);
    std::vector<ordered_json> newestFirst;
    // The count and the length in characters are tested first, so an overlong message is refused
    // without being serialized. The size is that of the JSON text, quotes and escapes included: a
    // user message "hi" makes a 30-byte entry and takes 31 from the room.
    const auto fits = [&](const QString& role, const QString& content) {
        if (newestFirst.size() >= size_t(ChatService::historyLimit) || content.size() > ChatService::maxMessageChars)
            return false;
        ordered_json entry{{"role", Json::sstr(role)}, {"content", Json::sstr(content)}};
        const qsizetype bytes = qsizetype(entry.dump().size()) + 1;  // with the comma before it
        if (bytes > room)
            return false;
        room -= bytes;
        newestFirst.push_back(std::move(entry));
        return true;
    };
    // The new text goes first and so takes its place and its bytes before any older message does.
    // Its result is not looked at: whether or not it fits, the walk through the older messages
    // follows.
    fits(QStringLiteral("user"), text);
    for (auto it = messages.crbegin(); it != messages.crend(); ++it)
        if (!fits(it->role(), it->content))
            break;
    ordered_json history = ordered_json::array();
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        history.push_back(std::move(*it));
    return history;
}
}  // namespace

// ---------------------------------------------------------------- construction

ChatService::ChatService(QObject* parent) : QObject(parent), _model(this), _stream(this), _poller(this)
{
    // The limit is set once, because the framer's reset() between streams leaves it in place.
    // Longer lines come back unread, and _runSteps sends them to the worker thread.
    _framer.setReadLimit(offThreadEventChars);
    connect(&_model, &QAbstractItemModel::dataChanged, this, &ChatService::_onRowsChanged);
    connect(&_stream, &ChatStreamClient::bytesArrived, this, [this](const QByteArray& bytes) {
        // Only a running timer is started again. Bytes that come after the turn has ended must not
        // set it going, or it would fire with no answer to wait for.
        if (_stallTimer.isActive())
            _stallTimer.start();  // anything from the service shows the answer is still alive
        processStreamBytes(bytes);
    });
    _stallTimer.setSingleShot(true);
    _stallTimer.setInterval(_stallTimeoutMs);
    connect(&_stallTimer, &QTimer::timeout, this, &ChatService::_onStalled);
    // A long answer is written by many appends and read by its views frame after frame: the
    // allocator keeps the pages that churn freed in the middle of its heap, so the process would
    // keep the answer's peak for good. A second after the answer ends they go back.
    _releaseTimer.setSingleShot(true);
    _releaseTimer.setInterval(1000);
    connect(&_releaseTimer, &QTimer::timeout, this, [] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
    connect(&_stream, &ChatStreamClient::ended, this, &ChatService::processStreamEnd);
    connect(&_stream, &ChatStreamClient::failed, this, &ChatService::processStreamError);
    connect(&_poller, &BroadcastPoller::statusChanged, this, [this] { _emit(&ChatService::pollingStatusChanged); });
    connect(&_poller, &BroadcastPoller::reportChanged, this, &ChatService::_onReportChanged);
    // The poller may complete while the user is starting a turn. The state is checked here, and
    // `true` makes loadMessages check it again after its fetch, so this refresh does not replace
    // the transcript under an answer that began in between.
    connect(&_poller, &BroadcastPoller::completed, this, [this] {
        if (!_isStreaming && _conversationId && !_disposed)
            loadMessages(true);
    });
}

ChatService::~ChatService() { release(); }

// One notifier is shared by all chat services of the process. It is created on first use and never
// deleted, so it stays valid for listeners that outlive the service which announced an id, also
// while the process shuts down.
ConversationIdNotifier& ChatService::newConversationNotifier()
{
    static ConversationIdNotifier* notifier = new ConversationIdNotifier();
    return *notifier;
}

// May be called more than once, and the destructor calls it too. `_disposed` goes up before the
// rest, so nothing that follows reaches a listener through _emit, and coroutines still waiting
// find the flag when they resume and leave the members alone.
void ChatService::release()
{
    if (_disposed)
        return;
    _disposed = true;
    _stallTimer.stop();
    _stream.cancel();
    _stopPolling();
    _artifacts.clear();
    _artifactPreOpen.reset();
}

// Stores first and signals afterwards, so a slot that reads the property back finds the new value.
// An equal value causes no signal, which keeps bindings from being evaluated for nothing.
template <typename T>
void ChatService::_set(T& field, T value, void (ChatService::*signal)())
{
    if (field == value)
        return;
    field = std::move(value);
    _emit(signal);
}

// An empty text clears the error and both flags. The flags count as part of the error: if a turn
// fails with the very text a failed load left, `_loadFailed` goes from true to false and
// errorChanged is still sent, so a view can change what it offers beside the same words.
void ChatService::_setError(const QString& e, bool fromLoad, bool offerRetry)
{
    std::optional<QString> value = e.isEmpty() ? std::nullopt : std::optional(e);
    const bool kindChanged = _loadFailed != (value && fromLoad) || _retryOffered != (value && offerRetry);
    _loadFailed = value && fromLoad;
    _retryOffered = value && offerRetry;
    if (_error == value && !kindChanged)
        return;
    _error = std::move(value);
    _emit(&ChatService::errorChanged);
}

// Values below 1 are raised to 1, so -5 becomes 1 ms. Setting the interval of a running QTimer
// starts its wait anew, so an answer already being waited for gets the full new time from this
// moment.
void ChatService::setStallTimeoutMs(int ms)
{
    ms = std::max(1, ms);
    if (ms == _stallTimeoutMs)
        return;
    _stallTimeoutMs = ms;
    _stallTimer.setInterval(ms);
    emit stallTimeoutChanged();
}

// Signals handed over as member pointers pass through here, so one test silences them all once the
// service has been released.
void ChatService::_emit(void (ChatService::*signal)())
{
    if (!_disposed)
        (this->*signal)();
}

// The turn keeps its own copy, an empty string standing for no conversation, since the reducer is
// given the turn and not this service. It is written before the signal goes out, and also before
// `id` is moved from.
void ChatService::_setConversationId(std::optional<QString> id)
{
    _turn.conversationId = id.value_or(QString());
    _set(_conversationId, std::move(id), &ChatService::conversationIdChanged);
}

QString ChatService::respondUrl() const { return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/respond"); }

// ---------------------------------------------------------------- observable extras

QString ChatService::streamingReasoning() const
{
    const int i = _turnIndex();
    return i < 0 ? QString() : messages().at(i).reasoning.value_or(QString());
}

QVariantList ChatService::toolProgressVariant() const
{
    QVariantList out;
    const int i = _turnIndex();
    if (i >= 0)
        for (const auto& s : messages().at(i).toolProgressSources())
            out << Json::toVariant(s);
    return out;
}

QVariantMap ChatService::screenSnapshotVariant() const
{
    return _screenSnapshot ? Json::toVariant(_screenSnapshot->toJson()).toMap() : QVariantMap();
}

QVariantMap ChatService::setupSessionContextVariant() const
{
    // No context gives an empty map. With one, all five keys are present and a missing optional is
    // an empty string, so a view can tell "no session" from "a session without a goal name".
    QVariantMap m;
    if (!_setupSessionContext)
        return m;
    m.insert(QStringLiteral("kind"), _setupSessionContext->kind);
    m.insert(QStringLiteral("kindLabel"), _setupSessionContext->kindLabel());
    m.insert(QStringLiteral("originHint"), _setupSessionContext->originHint.value_or(QString()));
    m.insert(QStringLiteral("goalName"), _setupSessionContext->goalName.value_or(QString()));
    m.insert(QStringLiteral("existingStrategyName"), _setupSessionContext->existingStrategyName.value_or(QString()));
    return m;
}

QVariantList ChatService::artifactsVariant() const
{
    QVariantList out;
    for (const auto& a : _artifacts)
        out << Json::toVariant(a.toJson());
    return out;
}

QVariantMap ChatService::artifactPreOpenVariant() const
{
    QVariantMap m;
    if (!_artifactPreOpen)
        return m;
    m.insert(QStringLiteral("fileName"), _artifactPreOpen->fileName);
    m.insert(QStringLiteral("kind"), _artifactPreOpen->kind);
    // Unlike the other two keys, this one is left out when there is no summary.
    if (_artifactPreOpen->summary)
        m.insert(QStringLiteral("summary"), *_artifactPreOpen->summary);
    return m;
}

// Passes changes of the turn's row on as changes of the properties derived from it. Without a turn
// the index is negative and lies before the first changed row, so nothing is sent. An empty role
// list means, by Qt's convention, that any role may have changed.
void ChatService::_onRowsChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles)
{
    const int turn = _turnIndex();
    if (turn < first.row() || turn > last.row())
        return;
    if (roles.isEmpty() || roles.contains(ChatMessageListModel::ReasoningRole))
        _emit(&ChatService::streamingReasoningChanged);
    if (roles.isEmpty() || roles.contains(ChatMessageListModel::ToolProgressRole))
        _emit(&ChatService::toolProgressChanged);
}

// The reasoning and the tool progress depend on which message the turn points at, so both are
// looked at before and after the switch. The old state has to be read before the id is
// overwritten. A signal goes out when either side has content; from empty to empty nothing is
// sent.
void ChatService::_setTurnPlaceholder(const QString& id)
{
    if (_turn.placeholderId == id)
        return;
    const bool hadReasoning = !streamingReasoning().isEmpty();
    const bool hadSources = !toolProgressVariant().isEmpty();
    _turn.placeholderId = id;
    if (hadReasoning || !streamingReasoning().isEmpty())
        _emit(&ChatService::streamingReasoningChanged);
    if (hadSources || !toolProgressVariant().isEmpty())
        _emit(&ChatService::toolProgressChanged);
}

// ---------------------------------------------------------------- transcript

void ChatService::_setNormalizedMessages(const QList<Message>& list)
{
    QList<Message> normalized = processInterrupts(list);
    ChatTranscript::orderBroadcastsInPlace(normalized);
    _transcript().assign(std::move(normalized));
}

// Works on a copy, so the body that is sent keeps its addresses. The flag is true for the value of
// an "attachments" key and is handed on through arrays, which makes it hold for each attachment
// object in the list. There the whole address is replaced; in other strings only the query is, so
// "?k=1" becomes "?[redacted]".
QString ChatService::redactedBodyForLog(const ordered_json& body)
{
    static const QRegularExpression urlQuery(QStringLiteral("(https?://[^\\s?#\"]+)\\?[^\\s\"]*"));
    std::function<void(ordered_json&, bool)> walk = [&](ordered_json& v, bool inAttachment) {
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (inAttachment && (it.key() == "url" || it.key() == "downloadUrl") && it.value().is_string())
                    it.value() = "[redacted]";
                else
                    walk(it.value(), it.key() == "attachments");
            }
        } else if (v.is_array()) {
            for (auto& e : v)
                walk(e, inAttachment);
        } else if (v.is_string()) {
            QString s = Json::qstr(v.get_ref<const std::string&>());
            // Strings without both marks cannot match the expression, so they are left untouched
            // and not converted back.
            if (s.contains(QLatin1String("://")) && s.contains(QLatin1Char('?'))) {
                s.replace(urlQuery, QStringLiteral("\\1?[redacted]"));
                v = Json::sstr(s);
            }
        }
    };
    ordered_json copy = body;
    walk(copy, false);
    return Json::qstr(copy.dump());
}

// ---------------------------------------------------------------- the answer stream

void ChatService::_attachStream(QNetworkReply* reply, StreamKind kind)
{
    _streamKind = kind;
    _framer.reset();
    _stallTimer.start();
    _stream.attach(reply);
}

// Puts the service in the state of an answer under way without a request, so bytes can be fed to
// processStreamBytes by hand. The row is appended before the turn is pointed at it, as in
// _beginAnswer. The stall timer is not started.
void ChatService::beginStreamForTesting()
{
    _setSending(false);
    _setStreaming(true);
    _framer.reset();
    const Message placeholder = ChatTranscript::assistantPlaceholder(_conversationId.value_or(QString()));
    _turn.begin(QString());
    _transcript().append(placeholder);
    _setTurnPlaceholder(placeholder.id);
}

// Turns a chunk into steps and leaves applying them to the queue. With a decoding error the frames
// of this chunk are discarded. With an oversized line, the lines completed in the same chunk are
// queued ahead of the failure, so they still reach the transcript.
void ChatService::processStreamBytes(QByteArrayView bytes)
{
    if (_turn.placeholderId.isEmpty() && !_isStreaming)
        return;
    const auto frames = _framer.feed(bytes);
    if (_framer.hasDecodeError()) {
        _queueStep({StreamStep::failure, {}, invalidUtf8});
        return;
    }
    _queueStep({StreamStep::events, frames, {}});
    if (_framer.hasOversizedLine())
        _queueStep({StreamStep::failure, {}, oversizedEvent});
}

// The remaining events and the end of the body are queued as two steps. If one of those events, or
// an earlier one, is still being read on the worker thread, the end waits behind it and the turn
// does not close before its text is in.
void ChatService::processStreamEnd()
{
    if (!_isStreaming)
        return;
    // The last event may end without a line break; it is still an event of this answer.
    const auto frames = _framer.finish();
    if (_framer.hasDecodeError()) {
        _queueStep({StreamStep::failure, {}, invalidUtf8});
        return;
    }
    _queueStep({StreamStep::events, frames, {}});
    _queueStep({StreamStep::bodyEnd, {}, {}});
}

// The failure takes its place in the queue as well, so events that arrived before the connection
// broke are applied before the turn is marked as failed.
void ChatService::processStreamError(const QString& description)
{
    if (!_isStreaming)
        return;
    _queueStep({StreamStep::failure, {}, description});
}

void ChatService::_queueStep(StreamStep step)
{
    // A chunk that completes no line brings no frames. Leaving it out keeps the queue from filling
    // with empty steps while a long line is being read.
    if (step.kind == StreamStep::events && step.frames.isEmpty())
        return;
    _waitingSteps.append(std::move(step));
    _runSteps();
}

// Applies the waiting steps in the order they came in and pauses while a long line is being read.
// Take frames a, b, U, c with U unread: a and b apply now, U goes to the worker, and the step
// keeps only c. _onEventRead applies U and calls this again, which then gets to c.
void ChatService::_runSteps()
{
    while (!_reading && !_waitingSteps.isEmpty() && _isStreaming && !_disposed) {
        StreamStep& step = _waitingSteps.first();
        if (step.kind == StreamStep::bodyEnd) {
            _waitingSteps.removeFirst();
            _endStream();
        } else if (step.kind == StreamStep::failure) {
            // `step` refers to the first element of the queue, so its text is copied before that
            // element is removed.
            const QString description = step.error;
            _waitingSteps.removeFirst();
            _failStream(description);
        } else {
            // The frames before the first unread one apply now; that one is read off the main
            // thread and the rest wait for it.
            qsizetype unread = 0;
            while (unread < step.frames.size() && step.frames.at(unread).kind != ChatStreamFrame::unread)
                ++unread;
            const QList<ChatStreamFrame> ready = step.frames.first(unread);
            QString line;
            if (unread < step.frames.size()) {
                line = step.frames.at(unread).line;
                step.frames.remove(0, unread + 1);
                if (step.frames.isEmpty())
                    _waitingSteps.removeFirst();
            } else
                _waitingSteps.removeFirst();
            // By now the queue no longer holds the frames about to be applied. That matters
            // because one of them may end the turn, which empties the queue and raises the
            // counter, so `step` is not used past this point.
            const quint64 generation = _streamGeneration;
            _dispatchFrames(ready);
            if (generation != _streamGeneration || _disposed)
                return;  // the stream ended within those frames; what waited belongs to no turn
            // An unread line is longer than the read limit and therefore never null, so a null
            // string reliably means that this step had no unread frame.
            if (!line.isNull())
                _readOffThread(line);
        }
    }
}

// Parses one long line on the worker thread so that the interface keeps responding. `_reading`
// holds _runSteps back until the result is in, which keeps the events in order. The counter's
// value goes along, so the result can be matched to the stream it was read for.
void ChatService::_readOffThread(const QString& line)
{
    _reading = true;
    const quint64 generation = _streamGeneration;
    // The watcher is a child: a service that goes away takes it along, and the reading's result
    // then reaches nobody.
    auto* watcher = new QFutureWatcher<std::optional<ChatStreamFrame>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const auto future = watcher->future();
        // A future that finished without a result counts as a line without an event: nothing is
        // applied, and the queue moves on instead of waiting for ever.
        _onEventRead(generation, future.resultCount() > 0 ? future.result() : std::nullopt);
    });
    // The watcher gets its future only after the signal is connected, so a reading that finishes
    // at once is noticed too.
    watcher->setFuture(WorkerThread::run([line] { return ChatStreamFramer::readLongLine(line); }));
}

// Carries the queue on after a long line. For an outdated stream it returns before touching
// `_reading`: _finishStreaming has cleared that flag already, and by now it may stand for a
// reading of the next stream, whose steps would otherwise run out of order.
void ChatService::_onEventRead(quint64 generation, const std::optional<ChatStreamFrame>& frame)
{
    if (generation != _streamGeneration || _disposed)
        return;  // read for a stream that has ended, or for a released service
    _reading = false;
    if (frame)
        _dispatchFrames({*frame});
    // The frame just applied may itself have ended the stream. Whatever is queued by then does not
    // belong to this reading.
    if (generation == _streamGeneration)
        _runSteps();
}

void ChatService::_endStream()
{
    if (_isStreaming)
        _finishStreaming();
}

// Keeps the text received so far, shows the error and closes the turn. A question is stored so
// that retry() can send it again; the answer to an interrupt is not stored. The mark has to be set
// before _finishStreaming, which clears the placeholder id by which the turn's message is found.
void ChatService::_failStream(const QString& description)
{
    if (!_isStreaming)
        return;
    if (_streamKind == StreamKind::interruptAnswer) {
        debugPrint(QStringLiteral("[ChatService] Interrupt response stream error: ") + description);
        _setError(QStringLiteral("Error receiving interrupt response: ") + description);
    } else {
        debugPrint(QStringLiteral("[ChatService] Stream error: ") + description);
        // What arrived stays; the question can be asked again.
        if (_turnRequest)
            _lastFailedSend = _turnRequest;
        _setError(QStringLiteral("Error receiving response: ") + description, false, _turnRequest.has_value());
    }
    // What arrived reads as cut short, not as the whole answer, once the error beside the input
    // has gone with the next turn.
    _markTurnEnded(endedFailed);
    _finishStreaming();
}

// Applies frames one after another, and an unusable one costs only itself: rejected lines are
// logged and passed over, and an exception from the reducer is caught inside the loop, so later
// events still count. At the end marker the stream is closed first; the title is then read in a
// task that nobody waits for.
void ChatService::_dispatchFrames(const QList<ChatStreamFrame>& frames)
{
    for (const auto& frame : frames) {
        if (frame.kind == ChatStreamFrame::done) {
            _finishStreaming();
            _readTitleIfMissing();
            return;  // the rest of this chunk belongs to no turn
        }
        if (frame.kind == ChatStreamFrame::invalid) {
            debugPrint(QStringLiteral("[ChatService] Error parsing JSON: ") + frame.error + QStringLiteral(", line: ") +
                       logExcerpt(frame.line));
            continue;
        }
        try {
            _apply(ChatEventReducer::reduce(_transcript(), _turn, frame.json, frame.text));
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[ChatService] Error parsing JSON: ") + QString::fromUtf8(e.what()) +
                       QStringLiteral(", line: ") + logExcerpt(frame.line));
        }
        // Applying an event sends signals, and a listener may release the service in response.
        if (_disposed)
            return;
    }
}

// Carries out what the reducer could not do on the transcript alone. The conversation id comes
// first, because a reload does nothing without one. An error and its mark precede the end of the
// turn, which forgets the message to be marked. Polling starts last: _onReportChanged ignores
// reports while an answer streams, so the turn should be closed by then.
void ChatService::_apply(const ChatEventOutcome& outcome)
{
    if (outcome.assignedConversationId) {
        _setConversationId(*outcome.assignedConversationId);
        newConversationNotifier().setValue(*outcome.assignedConversationId);
    }
    if (outcome.workflowStatus)
        _setWorkflowStatus(*outcome.workflowStatus);
    if (outcome.entityChanged)
        _handleEntityChanged(*outcome.entityChanged);
    if (outcome.preOpen) {
        _artifactPreOpen = outcome.preOpen;
        _emit(&ChatService::artifactPreOpenChanged);
    }
    // An empty list means that the event announced none, so the artifacts shown earlier stay.
    if (!outcome.announcedArtifacts.isEmpty()) {
        _artifacts = outcome.announcedArtifacts;
        _emit(&ChatService::artifactsChanged);
    }
    if (outcome.reload)
        loadMessages();
    if (outcome.error) {
        _setError(*outcome.error);
        if (outcome.endTurn)
            _markTurnEnded(endedFailed);
    }
    if (outcome.endTurn)
        _finishStreaming();
    if (outcome.poll)
        _startAsyncPolling(*outcome.poll);
}

void ChatService::_handleEntityChanged(const ChatEntityChangedSseEvent& change)
{
    debugPrint(QStringLiteral("[ChatService] entity_changed — kind: %1, ids: [%2]")
                   .arg(change.entityKind, change.entityIds.join(QStringLiteral(", "))));
    // One announcement per event: the id when it names one record, else "some records of the kind".
    const QString id = change.entityIds.size() == 1 ? change.entityIds.first() : QString();
    // The stream's own name for this kind is replaced by the application's constant, while other
    // names pass on as they came. An event without a kind is logged but not announced.
    if (change.entityKind == QLatin1String("source-adapter"))
        EntityChanges::instance().announce(EntityKind::sourceAdapter, id);
    else if (!change.entityKind.isEmpty())
        EntityChanges::instance().announce(change.entityKind, id);
}

// Works in both phases of a turn. If the request is still waiting for its status, the raised turn
// counter makes _openTurnStream drop the reply when it comes, so it is not attached to a turn that
// is over. If text is already arriving, the message keeps it and is marked as stopped.
void ChatService::stopAnswer()
{
    if (!_isStreaming || _disposed)
        return;
    debugPrint(QStringLiteral("[ChatService] Answer stopped by the user"));
    ++_turnGeneration;
    _markTurnEnded(endedStopped);
    _finishStreaming();
}

// Fires when a full interval passes without bytes, before the first one or between two. With 1000
// ms and chunks at 900 and 1800, it fires at 2800. The turn counter is raised for the same reason
// as in stopAnswer, and only a question, not an interrupt's answer, is kept for another try.
void ChatService::_onStalled()
{
    if (!_isStreaming || _disposed)
        return;
    debugPrint(QStringLiteral("[ChatService] No part of the answer arrived for %1 ms: giving up").arg(_stallTimeoutMs));
    ++_turnGeneration;
    _markTurnEnded(endedStalled);
    const bool again = _streamKind == StreamKind::turn && _turnRequest.has_value();
    if (again)
        _lastFailedSend = _turnRequest;
    _setError(QStringLiteral("The answer stopped coming in."), false, again);
    _finishStreaming();
}

// Records in the message's metadata why its answer is incomplete. The existing metadata is copied
// and gets one more key, so its other entries survive. A turn that has no message yet has nothing
// to mark, and the call does nothing.
void ChatService::_markTurnEnded(const char* how)
{
    const int i = _turnIndex();
    if (i < 0)
        return;
    const Message& m = messages().at(i);
    ordered_json meta = m.meta();
    meta[endedEarlyKey] = how;
    _transcript().replace(i, m.copyWith({.metadata = meta}), MessageField::metadata);
}

// The common end of a turn, whether it completed, failed, stalled, was stopped or was never
// opened. The timer and the stream stop first so that nothing more comes in. The transcript is
// settled before the flags fall, so a listener that reacts to the end of streaming finds the final
// messages.
void ChatService::_finishStreaming()
{
    _stallTimer.stop();
    _stream.cancel();
    // Whatever still waited (or is being read) belonged to this stream.
    ++_streamGeneration;
    _waitingSteps.clear();
    // An old reading may still be running on the worker. Its result is recognised by the counter
    // raised above, so the flag can fall now and the next stream need not wait for it.
    _reading = false;
    _setTurnPlaceholder(QString());
    _framer.reset();
    _clearWorkflowStatus();
    _setNormalizedMessages(ChatEventReducer::settle(messages()));
    _setSending(false);
    _setStreaming(false);
    _releaseTimer.start();
}

// Asks the service for the missing title and record, again after a pause while there is no title.
// The two tests look at the current members on each call, so a value set by a load in the meantime
// ends the search. `_readingTitle` keeps a second search from starting beside this one.
QCoro::Task<void> ChatService::_readTitleIfMissing()
{
    // A conversation begun here learns its title and its record (created, source) from the
    // service once its first turn has made it; the details show them without a reopen.
    const auto titleMissing = [this] { return !_conversationTitle || _conversationTitle->isEmpty(); };
    const auto recordMissing = [this] { return !_conversationCreatedAt.isValid(); };
    if (!_conversationId || (!titleMissing() && !recordMissing()) || _disposed || _readingTitle)
        co_return;
    const QString id = *_conversationId;
    QPointer<ChatService> self(this);
    _readingTitle = true;
    for (size_t attempt = 0;; ++attempt) {
        // One message of the first page is requested, because only the data of the conversation
        // itself is used here.
        const ConversationFetch fetch = co_await ConversationService::fetchConversation(id, 1, 1);
        if (!self)
            co_return;
        // Another conversation may have been opened during the wait. The loop is left with a break
        // rather than a return, so that `_readingTitle` is cleared below and the next conversation
        // can look for its title.
        if (_disposed || _conversationId != id)
            break;
        if (fetch.outcome == ConversationFetch::found) {
            // A load meanwhile may have brought either.
            const Conversation& c = *fetch.conversation;
            if (titleMissing() && !c.title.isEmpty())
                _set(_conversationTitle, std::optional<QString>(c.title), &ChatService::conversationTitleChanged);
            if (recordMissing() && c.createdAt.isValid()) {
                _conversationCreatedAt = c.createdAt;
                _conversationSource = c.sourceAsString();
                _emit(&ChatService::conversationRecordChanged);
            }
        }
        // Only a missing title causes another round; a missing record alone does not. The list of
        // pauses sets the number of fetches: with two entries, attempts 0 and 1 are followed by a
        // pause and attempt 2 ends the loop, which makes three.
        if (!titleMissing() || attempt >= titleRetryMs.size())
            break;
        co_await QCoro::sleepFor(std::chrono::milliseconds(titleRetryMs[attempt]));
        if (!self)
            co_return;
        if (_disposed || _conversationId != id)
            break;
    }
    _readingTitle = false;
}

// ---------------------------------------------------------------- posting a turn

void ChatService::_beginTurn(const QString& workflowStatus)
{
    ++_turnGeneration;
    _setSending(true);
    _setStreaming(true);
    _clearError();
    _setWorkflowStatus(workflowStatus);
    _stallTimer.start();  // also while the service has not begun to answer
    _turn.begin(QString());
}

QCoro::Task<bool> ChatService::sendMessage(QString text, QList<Attachment> attachments,
                                           std::optional<ScreenSnapshot> screenSnapshot)
{
    co_return co_await sendMessageStreamed(std::move(text), std::move(attachments), std::move(screenSnapshot));
}

// Sends a question and returns true once its answer stream is open, not when the answer is
// complete. It refuses blank text and a start while another turn or a commit is under way. After a
// failure the transcript is put back and the question is kept for retry().
QCoro::Task<bool> ChatService::sendMessageStreamed(QString text, QList<Attachment> attachments,
                                                   std::optional<ScreenSnapshot> screenSnapshot)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || _isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    // New rows go to the end of the list, so the newest page must be shown first. The conditions
    // are tested again after the wait, because another turn may have begun during it.
    if (_newestPage > 1) {
        QPointer<ChatService> guard(this);
        const bool back = co_await _atNewestEnd();
        if (!guard || !back || _isSending || _isStreaming || _finalizing || _disposed)
            co_return false;
    }
    _stopPolling();
    // A send that fails leaves the transcript as it was, the interrupts it superseded included.
    const QList<Message> before = messages();
    _beginTurn(QStringLiteral("Thinking..."));
    const quint64 turn = _turnGeneration;
    // Kept as long as the turn may still fail. If the stream breaks or stalls, this is what
    // becomes the question to send again, with the text as typed and not the trimmed form.
    _turnRequest = FailedSend{attachments, text, screenSnapshot};
    ChatInterruptRules::supersedePendingInterrupts(_transcript());

    const QDateTime now = AppClock::now();
    const QString convId = _conversationId.value_or(QString());
    Message user;
    // The "temp-user-" start marks the row as local. _withStreamingMessagesKept looks for it to
    // carry the question over a reload, and the merging code compares such rows by role and text,
    // since the stored message has another id.
    user.id = QStringLiteral("temp-user-%1").arg(ChatTranscript::uniqueMs());
    user.conversationId = convId;
    user.content = trimmed;
    user.direction = MessageDirection::OUTBOUND;
    user.status = Status::PENDING;
    user.metadata = ordered_json{{"role", "user"}};
    user.createdAt = user.updatedAt = now;
    user.attachments = attachments;
    const Message placeholder = ChatTranscript::assistantPlaceholder(convId);

    ordered_json body = ordered_json::object();
    body["history"] = ordered_json::array();  // first on the wire; filled once the rest is known
    body["command"] = Json::sstr(trimmed);
    // A first turn sends an explicit null here; the id then comes back with the events of the
    // answer.
    body["conversationId"] = _conversationId ? ordered_json(Json::sstr(*_conversationId)) : ordered_json(nullptr);
    if (!_conversationId && screenSnapshot) {
        body["screenSnapshot"] = screenSnapshot->toJson();
        debugPrint(QStringLiteral("[SnapshotDebug] ChatService: First-turn screenSnapshot attached (source: %1, modules: %2)")
                       .arg(screenSnapshot->source)
                       .arg(screenSnapshot->modules.size()));
    } else if (!screenSnapshot) {
        debugPrint(QStringLiteral("[SnapshotDebug] ChatService: sendMessage called with screenSnapshot=NULL (conversationId=%1)")
                       .arg(_conversationId.value_or(QStringLiteral("null"))));
    } else {
        debugPrint(QStringLiteral("[SnapshotDebug] ChatService: Dropping screenSnapshot — conversation already has id %1 "
                                  "(locked-snapshot contract)")
                       .arg(*_conversationId));
    }
    if (!attachments.isEmpty()) {
        debugPrint(QStringLiteral("[ChatService] Received %1 attachment(s):").arg(attachments.size()));
        for (const auto& a : attachments)
            debugPrint(QStringLiteral("[ChatService]   \"%1\" status=%2, url=%3, isUploaded=%4")
                           .arg(a.fileName, Attachment::uploadStatusName(a.status),
                                a.url ? QStringLiteral("[redacted]") : QStringLiteral("null"),
                                a.isUploaded() ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Only attachments whose upload is complete go to the service. The local message keeps the
    // whole list, and the key is left out when nothing was uploaded.
    ordered_json uploaded = ordered_json::array();
    for (const auto& a : attachments)
        if (a.isUploaded())
            uploaded.push_back(a.toJson());
    if (!attachments.isEmpty())
        debugPrint(QStringLiteral("[ChatService] %1 uploaded attachment(s) will be sent").arg(uploaded.size()));
    if (!uploaded.empty())
        body["attachments"] = std::move(uploaded);
    // Built before the user's row is appended, because turnHistory adds the new text itself and
    // would otherwise list it twice. The body is measured with everything else already in it, so
    // the history gets just the bytes that remain.
    body["history"] = turnHistory(messages(), trimmed, Json::dump(body).size());
    _transcript().append(user);
    debugPrint(QStringLiteral("[ChatService] Sending request to %1 with body: %2").arg(respondUrl(), redactedBodyForLog(body)));

    const QString failurePrefix = QStringLiteral("Failed to stream response: ");
    const std::optional<ChatStreamClient::StreamOpen> opened = co_await _openTurnStream(Json::dump(body), failurePrefix, turn);
    // No value means that the turn was stopped or the service released while waiting. Either has
    // done its own clean-up, so nothing is restored or reported here.
    if (!opened)
        co_return false;
    const ChatStreamClient::StreamOpen& open = *opened;
    if (!open.failure.isEmpty()) {
        // Restoring the old list takes away the user's row and brings back the interrupts
        // superseded above. The answer's placeholder has not been appended yet, so there is none
        // to remove.
        _transcript().update(before);
        _turnRequest.reset();
        _lastFailedSend = FailedSend{attachments, text, screenSnapshot};
        _setError(QStringLiteral("Failed to send message: ") + open.failure);
        debugPrint(QStringLiteral("[ChatService] Error sending streamed message: ") + open.failure);
        _finishStreaming();
        co_return false;
    }
    _beginAnswer(placeholder, open.reply, StreamKind::turn);
    co_return true;
}

// ---------------------------------------------------------------- interrupt answers

QCoro::Task<bool> ChatService::sendInterruptResponse(QString interruptId, QString action, ChatResumeEventPtr resumeEvent)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Sending interrupt response: %1 for %2").arg(action, interruptId));
    const QString command = action == QLatin1String("APPROVE")  ? QStringLiteral("HITL_ACTION::APPROVE")
                            : action == QLatin1String("REJECT") ? QStringLiteral("HITL_ACTION::REJECT")
                                                                : action;
    co_return co_await _sendInterruptResponseToAPI(command, interruptId, action, std::move(resumeEvent));
}

// An answered question travels as an approval. What the user chose or typed is carried by the
// resume event, which is why the command is the same for any answer.
QCoro::Task<bool> ChatService::sendQuestionResponse(QString interruptId, QStringList selectedValues,
                                                    std::optional<QString> freeText, std::optional<bool> confirmed)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Sending question-card response for ") + interruptId);
    auto event = std::make_shared<AnswerQuestionEventV1>(interruptId, std::move(selectedValues), std::move(freeText), confirmed);
    co_return co_await _sendInterruptResponseToAPI(QStringLiteral("HITL_ACTION::APPROVE"), interruptId, QStringLiteral("APPROVE"),
                                                   event);
}

// A request for changes is sent as a rejection of the draft, with the instructions in the resume
// event.
QCoro::Task<bool> ChatService::refineStrategyDraft(QString interruptId, QString instructions)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Refining strategy draft for ") + interruptId);
    auto event = std::make_shared<RefineProposalEventV1>(interruptId, std::move(instructions));
    co_return co_await _sendInterruptResponseToAPI(QStringLiteral("HITL_ACTION::REJECT"), interruptId, QStringLiteral("REJECT"),
                                                   event);
}

// Makes a strategy final in two requests: a commit of the setup session, then the approval that
// lets the conversation go on. The approval is sent only after the commit has succeeded. A missing
// conversation is reported as an error, since its id is part of the commit's address.
QCoro::Task<bool> ChatService::finalizeStrategyDraft(QString interruptId, std::optional<QString> name,
                                                     std::optional<QString> narrative)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    if (!_conversationId) {
        _setError(QStringLiteral("No active conversation — cannot finalize strategy."));
        co_return false;
    }
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Finalizing strategy draft for ") + interruptId);
    // A session commits once: after a commit that went through, a failed approval is retried
    // alone, never with a second commit.
    if (!_committedDrafts.contains(interruptId)) {
        // While the commit is in flight no other turn or answer may start: the confirmation that
        // follows needs the stream slot.
        _finalizing = true;
        QPointer<ChatService> self(this);
        ordered_json body = ordered_json::object();
        // Blank names and narratives are left out of the body instead of being sent as empty
        // strings.
        if (name && !name->trimmed().isEmpty())
            body["name"] = Json::sstr(name->trimmed());
        if (narrative && !narrative->trimmed().isEmpty())
            body["narrative"] = Json::sstr(narrative->trimmed());
        const QString url = EnvConfig::apiBaseUrl() + QStringLiteral("/setup/sessions/") +
                            DioClient::encodePathSegment(*_conversationId) + QStringLiteral("/commit");
        // Stays empty when the commit succeeds, and the code below relies on that. Status 0 takes
        // the transport's description, and a 409 with the body "busy" reads "409 busy"; 201 lies
        // within the accepted range and leaves it empty.
        QString failure;
        try {
            const ChatStreamClient::Reply reply = co_await _stream.postJson(url, Json::dump(body));
            if (!self)
                co_return false;
            // Any success counts: a backend may answer the commit 200 or 201 Created.
            if (reply.status == 0)
                failure = reply.description;
            else if (reply.status < 200 || reply.status > 299)
                failure = QStringLiteral("%1 %2").arg(reply.status).arg(QString::fromUtf8(reply.body));
            if (!failure.isEmpty())
                debugPrint((reply.status == 0 ? QStringLiteral("[ChatService] commit error: ")
                                              : QStringLiteral("[ChatService] commit failed: ")) +
                           failure);
        } catch (const std::exception& e) {
            // The exception also arrives after the wait, so the service may be gone here just as
            // on the normal path. That is tested before a member is touched.
            if (!self)
                co_return false;
            failure = QString::fromUtf8(e.what());
            debugPrint(QStringLiteral("[ChatService] commit error: ") + failure);
        }
        // Cleared on success and failure alike; left set, it would turn away each later message
        // and answer.
        _finalizing = false;
        if (!failure.isEmpty())
            _setError(QStringLiteral("Failed to commit strategy: ") + failure);
        if (!failure.isEmpty() || _disposed)
            co_return false;
        // Noted before the approval is sent, so that if the approval fails, the next call skips
        // the commit.
        _committedDrafts.insert(interruptId);
    }
    auto event = std::make_shared<ConfirmProposalEventV1>(interruptId);
    co_return co_await _sendInterruptResponseToAPI(QStringLiteral("HITL_ACTION::APPROVE"), interruptId, QStringLiteral("APPROVE"),
                                                   event);
}

// The shared path of all answers to an interrupt. It resembles sending a question, with three
// differences: no user row is added, the history stays empty, and a failure is not kept for
// retry(). The card is shown as decided only once the service has accepted the request, so after a
// refusal it can still be answered.
QCoro::Task<bool> ChatService::_sendInterruptResponseToAPI(QString command, QString interruptId, QString action,
                                                           ChatResumeEventPtr resumeEvent)
{
    if (_newestPage > 1) {
        QPointer<ChatService> guard(this);
        const bool back = co_await _atNewestEnd();
        if (!guard || !back || _isSending || _isStreaming || _disposed)
            co_return false;
    }
    _beginTurn(QStringLiteral("Processing..."));
    const quint64 turn = _turnGeneration;
    // Forgets the question of an earlier turn. Without this, a failure of the present stream could
    // offer that old question for sending again.
    _turnRequest.reset();
    const Message placeholder = ChatTranscript::assistantPlaceholder(_conversationId.value_or(QString()));

    ordered_json body = ordered_json::object();
    body["history"] = ordered_json::array();
    body["command"] = Json::sstr(command);
    body["conversationId"] = _conversationId ? ordered_json(Json::sstr(*_conversationId)) : ordered_json(nullptr);
    body["isInterruptResponse"] = true;
    body["interruptId"] = Json::sstr(interruptId);
    if (resumeEvent)
        body["resumeEvent"] = resumeEvent->toJson();
    debugPrint(QStringLiteral("[ChatService] Sending interrupt response to %1 with empty history").arg(respondUrl()));

    const QString failurePrefix = QStringLiteral("Failed to stream interrupt response: ");
    bool taken = false;
    const std::optional<ChatStreamClient::StreamOpen> opened = co_await _openTurnStream(Json::dump(body), failurePrefix, turn,
                                                                                        &taken);
    if (!opened) {
        // Stopped while its answer opened, the card's answer went through all the same: the card
        // shows it decided, as the service keeps it, instead of offering the decision again.
        if (taken)
            _interrupts.resolveOptimistically(_transcript(), interruptId, action, resumeEvent.get());
        co_return false;
    }
    const ChatStreamClient::StreamOpen& open = *opened;
    if (!open.failure.isEmpty()) {
        _setError(QStringLiteral("Failed to send interrupt response: ") + open.failure);
        debugPrint(QStringLiteral("[ChatService] Error sending interrupt response: ") + open.failure);
        _finishStreaming();
        co_return false;
    }

    // An open reply means that the service has taken the answer. The card is updated before the
    // placeholder is appended and the new text begins below it.
    _interrupts.resolveOptimistically(_transcript(), interruptId, action, resumeEvent.get());
    _beginAnswer(placeholder, open.reply, StreamKind::interruptAnswer);
    co_return true;
}

// Posts the body and waits for the stream. A value is returned only while the turn is still
// wanted, and it holds either an open reply or a failure text; exceptions are turned into such a
// text. No value tells the caller to leave the turn alone. `turn` is the counter's value from
// before the wait.
QCoro::Task<std::optional<ChatStreamClient::StreamOpen>> ChatService::_openTurnStream(QByteArray body, QString failurePrefix,
                                                                                      quint64 turn, bool* takenWhenStopped)
{
    QPointer<ChatService> self(this);
    ChatStreamClient::StreamOpen open;
    try {
        open = co_await _stream.open(respondUrl(), std::move(body), _conversationId, std::move(failurePrefix));
    } catch (const std::exception& e) {
        open.failure = QString::fromUtf8(e.what());
    }
    // Tested ahead of the flags, because they are members and may be read only while the service
    // exists.
    if (!self)
        co_return std::nullopt;
    // Disposed, or stopped before the answer began: the question went out, its answer is not read.
    if (_disposed || turn != _turnGeneration) {
        // An open reply has status 200, so the service accepted the request even though its answer
        // is not wanted any more. A released service reports nothing, as it has no card left to
        // update.
        if (takenWhenStopped)
            *takenWhenStopped = !_disposed && open.reply;
        // Until it is attached, a reply belongs to whoever opened it. It is aborted to end the
        // transfer and then deleted through the event loop.
        if (open.reply) {
            open.reply->abort();
            open.reply->deleteLater();
        }
        co_return std::nullopt;
    }
    co_return open;
}

// Appends the empty answer, points the turn at it and only then attaches the stream, so the first
// event finds a message to write into. Afterwards the sending flag falls while streaming stays
// set.
void ChatService::_beginAnswer(const Message& placeholder, QNetworkReply* reply, StreamKind kind)
{
    _transcript().append(placeholder);
    _setTurnPlaceholder(placeholder.id);
    _attachStream(reply, kind);
    if (_isStreaming)
        _setSending(false);
}

// ---------------------------------------------------------------- loading and paging

QList<Message> ChatService::_withStreamingMessagesKept(QList<Message> loaded) const
{
    // A reload while an answer streams keeps the turn's local messages, so that the rest of the
    // stream still has its assistant message to write into.
    if (!_isStreaming || _turn.placeholderId.isEmpty())
        return loaded;
    // The row the stream writes into. Only rows above it are searched for the pending question,
    // since the question was appended before its answer.
    const int p = _turnIndex();
    if (p < 0)
        return loaded;
    QSet<QString> ids;
    for (const auto& m : loaded)
        ids.insert(m.id);
    for (int i = 0; i < p; ++i) {
        const Message& m = messages().at(i);
        if (m.status != Status::PENDING || !m.id.startsWith(QLatin1String("temp-user-")) || ids.contains(m.id))
            continue;
        // The service may already hold this turn's user message.
        bool stored = false;
        // The stored question has another id, so it is recognised by role and text, and only among
        // the last three rows: of 20 loaded rows, 19, 18 and 17 are compared. The same words
        // further back belong to an earlier turn and do not hide the new one.
        for (int k = int(loaded.size()) - 1; k >= 0 && k >= int(loaded.size()) - 3; --k)
            if (loaded.at(k).role() == QLatin1String("user") && loaded.at(k).content == m.content)
                stored = true;
        if (!stored)
            loaded << m;
    }
    // The answer goes after the question, which restores the order of the turn. If the loaded page
    // already holds this id, no second row is added.
    if (!ids.contains(_turn.placeholderId))
        loaded << messages().at(p);
    return loaded;
}

// Joins a freshly loaded newest page with the rows on display. With o, a, x, b shown and a, b, c
// loaded, `a` is the first shared row: o stays in front as older history, x is remembered as
// following a, and the result is o, a, x, b, c. The page's version of a shared row replaces the
// one shown.
QList<Message> ChatService::_mergedWithNewestPage(const QList<Message>& page) const
{
    const QList<Message>& shown = messages();
    QSet<QString> pageIds;
    QSet<QString> pageInterrupts;
    for (const auto& m : page) {
        pageIds.insert(m.id);
        if (m.interruptId && !m.interruptId->isEmpty())
            pageInterrupts.insert(*m.interruptId);
    }
    qsizetype firstShared = -1;
    for (qsizetype i = 0; i < shown.size() && firstShared < 0; ++i)
        if (pageIds.contains(shown.at(i).id))
            firstShared = i;
    if (firstShared < 0)
        return page;  // another conversation, or nothing shown in common: the page as it is

    // Whether the page holds its own copy of a row it lacks by id: the stored turn of a local
    // user message or answer, or the stored card of an interrupt.
    const auto storedCopy = [&](const Message& m) {
        if (m.interruptId && pageInterrupts.contains(*m.interruptId))
            return true;
        if (!m.id.startsWith(QLatin1String("temp-")))
            return false;
        // Local rows have ids the service does not know, so role and trimmed text decide. Without
        // this comparison a question would appear twice after the refresh, once as typed and once
        // as stored.
        for (const auto& p : page)
            if (p.role() == m.role() && p.content.trimmed() == m.content.trimmed())
                return true;
        return false;
    };
    // Rows the page lacks follow the page row that came before them in the transcript.
    QHash<QString, QList<Message>> after;
    QString anchor = shown.at(firstShared).id;
    for (qsizetype i = firstShared + 1; i < shown.size(); ++i) {
        const Message& m = shown.at(i);
        if (pageIds.contains(m.id))
            anchor = m.id;
        else if (!storedCopy(m))
            after[anchor] << m;
    }
    QList<Message> merged;
    merged.reserve(shown.size() + page.size());
    for (qsizetype i = 0; i < firstShared; ++i)
        merged << shown.at(i);  // older pages the reader brought in
    for (const auto& m : page) {
        merged << m;
        if (const auto it = after.constFind(m.id); it != after.cend())
            merged << *it;
    }
    return merged;
}

// Loads the newest page and merges it into what is shown. Each call raises the load counter, so of
// several overlapping loads only the last one changes the transcript. Only a load into an empty
// transcript shows the loading state; a refresh happens quietly and, if it fails, leaves the rows
// as they are.
QCoro::Task<void> ChatService::loadMessages(bool skipIfStreaming)
{
    if (!_conversationId || _disposed)
        co_return;
    const quint64 generation = ++_loadGeneration;
    const bool initial = messages().isEmpty();
    if (initial)
        _setLoading(true);
    if (_loadFailed)
        _clearError();  // a turn's error stays beside the input until the next turn
    QPointer<ChatService> self(this);
    const ConversationFetch fetch = co_await ConversationService::fetchConversation(*_conversationId, 1, pageSize);
    if (!self || _disposed)
        co_return;
    if (generation != _loadGeneration)
        co_return;  // a newer load or a rebind owns the transcript now
    // A turn began while the page was on its way. A caller that asked for this gives way to it,
    // and the fetched page is dropped.
    if (skipIfStreaming && _isStreaming) {
        if (initial)
            _setLoading(false);
        co_return;
    }
    if (fetch.outcome != ConversationFetch::found || !fetch.conversation->messages) {
        const QString why = fetch.outcome == ConversationFetch::failed ? QStringLiteral("Conversation could not be loaded")
                                                                       : QStringLiteral("Conversation not found");
        // A refresh that fails leaves the transcript shown as it is.
        if (messages().isEmpty())
            _setError(why, true);
        else
            debugPrint(QStringLiteral("[ChatService] Refresh failed: ") + why);
    } else {
        try {
            const Conversation& c = *fetch.conversation;
            const QList<Message>& received = *c.messages;
            _set(_conversationTitle, std::optional<QString>(c.title), &ChatService::conversationTitleChanged);
            if (c.createdAt != _conversationCreatedAt || c.sourceAsString() != _conversationSource) {
                _conversationCreatedAt = c.createdAt;
                _conversationSource = c.sourceAsString();
                _emit(&ChatService::conversationRecordChanged);
            }
            _totalMessages = int(c.totalMessages.value_or(received.size()));
            _screenSnapshot = c.screenSnapshot();
            _emit(&ChatService::screenSnapshotChanged);
            _setupSessionContext = c.setupSessionContext();
            _emit(&ChatService::setupSessionContextChanged);
            // The local rows of a running turn are added before anything is merged or ordered, so
            // they pass through the same steps as the loaded ones.
            QList<Message> list = _withStreamingMessagesKept(received);
            if (_newestPage > 1) {
                // The window had left the newest end: it comes back to the newest page alone.
                // Rows of this session the service does not give stay, after it.
                QSet<QString> ids;
                for (const auto& m : list)
                    ids.insert(m.id);
                for (const auto& m : messages())
                    if (!_pageOf.contains(m.id) && !ids.contains(m.id))
                        list << m;
                // Rows set aside when the newest pages were dropped come back at the end, unless
                // the page holds them already.
                list << _keptRowsNotIn(received);
            } else {
                list = _mergedWithNewestPage(list);
            }
            // Interrupts are processed before broadcasts are ordered, the same sequence as in
            // _setNormalizedMessages.
            QList<Message> merged = processInterrupts(list);
            ChatTranscript::orderBroadcastsInPlace(merged);
            _transcript().update(std::move(merged));
            // Older pages the reader brought in stay when the newest page met them.
            bool olderKept = false;
            // The merge keeps older pages only if the loaded page overlapped the rows shown. The
            // first row tells: recorded under a page above 1, it is such an older row, and the
            // page numbers stay valid. Otherwise the count starts again at page 1.
            if (_newestPage <= 1 && !messages().isEmpty()) {
                const auto it = _pageOf.constFind(messages().first().id);
                olderKept = it != _pageOf.cend() && *it > 1;
            }
            if (olderKept)
                _notePage(received, 1);
            else
                _resetPages(received);
            // With only the newest page shown, the received rows are compared with the total. With
            // more, the pages down to `_currentPage` are taken as covered: if a page held 50, page
            // 3 would cover 150, and a total of 160 would leave more to load. The product is
            // computed in 64 bits.
            _setHasMoreMessages(_currentPage <= 1 ? received.size() < _totalMessages
                                                  : qint64(_currentPage) * pageSize < _totalMessages);
            _resumeBroadcastPollingIfNeeded(received);
        } catch (const std::exception& e) {
            _setError(QStringLiteral("Failed to load messages"), messages().isEmpty());
            debugPrint(QStringLiteral("[ChatService] Error loading messages: ") + QString::fromUtf8(e.what()));
        }
    }
    if (initial)
        _setLoading(false);
}

// Adds the next older page in front and then drops pages at the newest end if the window has grown
// too wide. Loading older and newer pages exclude each other, because both move the window's
// borders. `_currentPage` advances only once rows have arrived, so a failed request can be
// repeated for the same page.
QCoro::Task<bool> ChatService::loadOlderMessages()
{
    if (!_conversationId || !_hasMoreMessages || _isLoadingOlder || _isLoadingNewer || _disposed)
        co_return false;
    _setLoadingOlder(true);
    const int next = _currentPage + 1;
    QPointer<ChatService> self(this);
    const std::optional<ConversationFetch> answer = co_await _fetchPage(next);
    if (!self)
        co_return false;
    auto done = [this](bool result) {
        _setLoadingOlder(false);
        return result;
    };
    if (!answer)
        co_return done(false);
    const ConversationFetch& fetch = *answer;
    if (fetch.outcome == ConversationFetch::failed) {
        debugPrint(QStringLiteral("[ChatService] Error loading older messages: ") + fetch.error);
        co_return done(false);
    }
    // An answer without rows is taken as the beginning of the conversation, and no further page is
    // offered.
    if (!fetch.conversation || !fetch.conversation->messages || fetch.conversation->messages->isEmpty()) {
        _setHasMoreMessages(false);
        co_return done(false);
    }
    _currentPage = next;
    // Messages that arrived since the first page shift the service's pages: drop what is shown.
    const QList<Message> older = _rowsNotShown(*fetch.conversation->messages);
    _insertPage(older, next, true);
    _setHasMoreMessages(qint64(next) * pageSize < _totalMessages);
    _dropNewestPages();
    co_return done(true);
}

// Compares the load counter without raising it: reading a page does not make a running load
// outdated, but a load started meanwhile makes this page outdated, since it may have changed the
// window. No value means exactly that, or that the service is gone.
QCoro::Task<std::optional<ConversationFetch>> ChatService::_fetchPage(int page)
{
    const quint64 generation = _loadGeneration;
    QPointer<ChatService> self(this);
    ConversationFetch fetch = co_await ConversationService::fetchConversation(*_conversationId, page, pageSize);
    if (!self || _disposed || generation != _loadGeneration)
        co_return std::nullopt;
    co_return fetch;
}

// The set grows as rows are taken, so a row repeated within the page is taken once as well. Rows
// without an id cannot be compared and always pass.
QList<Message> ChatService::_rowsNotShown(const QList<Message>& page) const
{
    QSet<QString> shown;
    for (const auto& m : messages())
        shown.insert(m.id);
    QList<Message> out;
    for (const auto& m : page)
        if (m.id.isEmpty() || !shown.contains(m.id)) {
            out << m;
            if (!m.id.isEmpty())
                shown.insert(m.id);
        }
    return out;
}

void ChatService::_insertPage(const QList<Message>& rows, int page, bool atFront)
{
    // The interrupt pass reads one row at a time, so the page goes through it alone; the broadcast
    // ordering reaches across the seam, and the transcript orders only the stretch that meets
    // there (an acknowledgement shown first still moves in front of reports at the end of an
    // older page). The rows shown stay as they are.
    QList<Message> normalized;
    normalized.reserve(rows.size());
    _interrupts.processInterruptsInto(rows, AppClock::now(), normalized);
    if (!_transcript().insertPage(normalized, atFront)) {
        // The rows shown were not in order at the seam: the whole list is ordered once.
        QList<Message> combined = atFront ? normalized + messages() : messages() + normalized;
        ChatTranscript::orderBroadcastsInPlace(combined);
        _transcript().update(std::move(combined));
    }
    // Only the rows passed in are recorded. A row that was already shown keeps the page number it
    // had.
    _notePage(rows, page);
}

// Moves the window one page towards the newest end, the mirror image of loadOlderMessages. When
// page 1 is reached, the rows that _dropNewestPages set aside are appended again, apart from those
// the page now holds itself.
QCoro::Task<bool> ChatService::loadNewerMessages()
{
    if (!_conversationId || _newestPage <= 1 || _isLoadingNewer || _isLoadingOlder || _disposed)
        co_return false;
    _setLoadingNewer(true);
    const int next = _newestPage - 1;
    QPointer<ChatService> self(this);
    const std::optional<ConversationFetch> answer = co_await _fetchPage(next);
    if (!self)
        co_return false;
    auto done = [this](bool result) {
        _setLoadingNewer(false);
        return result;
    };
    if (!answer)
        co_return done(false);
    const ConversationFetch& fetch = *answer;
    if (fetch.outcome == ConversationFetch::failed || !fetch.conversation || !fetch.conversation->messages) {
        debugPrint(QStringLiteral("[ChatService] Error loading newer messages: ") + fetch.error);
        co_return done(false);
    }
    // Page numbers count from the newest message. If the total goes from 120 to 121, each stored
    // row moves back by one, and the fetched page would no longer join the rows shown.
    const int total = int(fetch.conversation->totalMessages.value_or(_totalMessages));
    if (total != _totalMessages) {
        // Messages came or went since the pages were counted: the page numbers no longer meet the
        // rows shown, so the newest page comes back on its own.
        _setLoadingNewer(false);
        co_await loadMessages();
        co_return self && !_disposed;
    }
    const QList<Message> newer = _rowsNotShown(*fetch.conversation->messages);
    _insertPage(newer, next, false);
    if (next == 1) {
        for (const Message& m : _keptRowsNotIn(*fetch.conversation->messages))
            _transcript().append(m);
        _keptNewest.clear();
    }
    _setNewestPage(next);
    _dropOldestPages();
    co_return done(true);
}

QCoro::Task<void> ChatService::showNewestMessages()
{
    if (_newestPage > 1)
        co_await loadMessages();
}

// Tells a sender whether new rows can be appended. The page number is read again after the load: a
// failed fetch leaves the window where it was, so the result is false and the message is not sent.
QCoro::Task<bool> ChatService::_atNewestEnd()
{
    if (_newestPage <= 1)
        co_return true;
    QPointer<ChatService> self(this);
    co_await showNewestMessages();
    co_return self && !_disposed && _newestPage <= 1;
}

// Remembers which page a row came from. Rows missing from this record are local ones, and the code
// that drops pages relies on that; a row without an id therefore counts as local too.
void ChatService::_notePage(const QList<Message>& rows, int page)
{
    for (const auto& m : rows)
        if (!m.id.isEmpty())
            _pageOf.insert(m.id, page);
}

QList<Message> ChatService::_keptRowsNotIn(const QList<Message>& page) const
{
    QList<Message> out;
    for (const Message& m : _keptNewest)
        if (!_pageHoldsCopy(page, m))
            out << m;
    return out;
}

// Looks for a stored version of a row by three signs: the same id, the same interrupt, or, for
// local "temp-" rows only, the same role and trimmed text. Stored rows are not compared by text,
// since two messages may well say the same.
bool ChatService::_pageHoldsCopy(const QList<Message>& page, const Message& m)
{
    for (const auto& p : page) {
        if (p.id == m.id || (m.interruptId && !m.interruptId->isEmpty() && p.interruptId == m.interruptId))
            return true;
        if (m.id.startsWith(QLatin1String("temp-")) && p.role() == m.role() && p.content.trimmed() == m.content.trimmed())
            return true;
    }
    return false;
}

// Starts the bookkeeping afresh with page 1 as the whole window. The rows set aside are discarded
// here, so a caller that wants them has to fetch them out beforehand, as loadMessages does.
void ChatService::_resetPages(const QList<Message>& newest)
{
    _keptNewest.clear();
    _pageOf.clear();
    _notePage(newest, 1);
    _currentPage = 1;
    _setNewestPage(1);
}

// Narrows the window from its newest end. With pages 1 to 5 shown and room for 4, the width is 5 -
// 1 + 1 = 5, so page 1 goes and `_newestPage` becomes 2. The cut runs back from the end to the
// last row of an older page; local rows met on the way go with the page.
void ChatService::_dropNewestPages()
{
    // A turn being written and its pending rows live at the newest end: nothing leaves meanwhile.
    while (_currentPage - _newestPage + 1 > windowPages && !_isStreaming && !_isSending) {
        const QList<Message>& rows = messages();
        int cut = int(rows.size());
        for (; cut > 0; --cut) {
            const auto it = _pageOf.constFind(rows.at(cut - 1).id);
            if (it != _pageOf.cend() && *it > _newestPage)
                break;
        }
        // Rows of this session the service may not give again wait here for the newest end.
        QList<Message> kept;
        for (int i = cut; i < rows.size(); ++i)
            if (!_pageOf.remove(rows.at(i).id))
                kept << rows.at(i);
        // The rows set aside now stood before those set aside earlier, so they go in front to keep
        // the order of the conversation.
        _keptNewest = kept + _keptNewest;
        _transcript().removeRows(cut, int(rows.size()) - cut);
        _setNewestPage(_newestPage + 1);
    }
}

// Narrows the window from its oldest end, at the front of the list. A row without a recorded page
// stops the work at once, because it could not be fetched again once dropped; the window then
// stays wider than usual.
void ChatService::_dropOldestPages()
{
    while (_currentPage - _newestPage + 1 > windowPages) {
        const QList<Message>& rows = messages();
        int cut = 0;
        for (; cut < rows.size(); ++cut) {
            const auto it = _pageOf.constFind(rows.at(cut).id);
            if (it == _pageOf.cend())
                return;
            if (*it < _currentPage)
                break;
        }
        for (int i = 0; i < cut; ++i)
            _pageOf.remove(rows.at(i).id);
        _transcript().removeRows(0, cut);
        --_currentPage;
        // The page just dropped can be loaded again, so older messages are offered even if the
        // beginning of the conversation had been reached before.
        _setHasMoreMessages(true);
    }
}

// Sends the last failed question again or, if there is none, reloads the conversation. The
// question is copied and cleared before sending, because a new failure stores it anew and that
// entry must not be wiped afterwards.
QCoro::Task<void> ChatService::retry()
{
    if (_lastFailedSend) {
        FailedSend again = *_lastFailedSend;
        _lastFailedSend.reset();
        _clearError();
        co_await sendMessageStreamed(again.text, again.attachments, again.screenSnapshot);
    } else if (_conversationId) {
        co_await loadMessages();
    }
}

// Rebinds the service to a stored conversation and loads it. The record of pages is cleared before
// the load, so page numbers of the previous conversation are not applied to the new rows. Opening
// the same conversation again keeps its rows on display until the load has merged them.
QCoro::Task<void> ChatService::initializeConversation(QString conversationId)
{
    // Another conversation's rows and errors do not carry over.
    if (_conversationId != conversationId && !_isStreaming)
        _transcript().reset({});
    _clearError();
    _setConversationId(conversationId);
    _lastFailedSend.reset();
    _interrupts.clear();
    _resetPages({});
    co_await loadMessages();
}

// Returns to the state before a first turn, without a request. Raising the load counter makes a
// fetch that is still out outdated, so its rows cannot appear in the empty chat.
void ChatService::initializeNewChat()
{
    ++_loadGeneration;
    _setConversationId(std::nullopt);
    _screenSnapshot.reset();
    _emit(&ChatService::screenSnapshotChanged);
    _setupSessionContext.reset();
    _emit(&ChatService::setupSessionContextChanged);
    _lastFailedSend.reset();
    _transcript().reset({});
    _interrupts.clear();
    _resetPages({});
    _clearError();
    // An outdated load returns without lowering this flag, so it is lowered here.
    _setLoading(false);
}

// Sets a snapshot without asking the service. The next successful load replaces it with the one
// stored in the conversation.
void ChatService::seedScreenSnapshot(const ScreenSnapshot& snapshot)
{
    _screenSnapshot = snapshot;
    _emit(&ChatService::screenSnapshotChanged);
}

// ---------------------------------------------------------------- polling

void ChatService::_onReportChanged(const Message& report)
{
    // A running answer owns the end of the transcript, so a report that changes meanwhile is not
    // applied from here.
    if (_isStreaming || _disposed)
        return;
    if (const int i = _transcript().indexOf(report.id); i >= 0) {
        const Message& old = messages().at(i);
        // The row is updated in place, and only content and metadata are named as changed, so a
        // view need not rebuild the rest of it.
        _transcript().replace(
            i, old.copyWith({.content = report.content, .metadata = report.metadata, .updatedAt = report.updatedAt}),
            MessageField::content | MessageField::metadata);
    } else if (_newestPage > 1) {
        loadMessages();  // a new row belongs after the newest page, which is not shown
    } else {
        // A new report goes through the full pass, because the ordering of broadcasts may have to
        // move it or its neighbours.
        QList<Message> list = messages();
        list << report;
        _setNormalizedMessages(list);
    }
}

// Decides from the loaded rows whether a report is still being awaited, so polling resumes after a
// conversation is reopened.
void ChatService::_resumeBroadcastPollingIfNeeded(const QList<Message>& loaded)
{
    if (!_conversationId)
        return;
    if (const auto request = BroadcastPoller::resumeRequest(*_conversationId, loaded))
        _startAsyncPolling(*request);
}

// ---------------------------------------------------------------- view entry points

void ChatService::send(const QString& text) { sendMessage(text); }
// Like the other entry points for views, this starts a coroutine and lets its task go. QCoro runs
// it at once and it goes on by itself; the caller gets no result and learns the outcome from the
// service's signals.
void ChatService::answerInterrupt(const QString& interruptId, const QString& action)
{
    sendInterruptResponse(interruptId, action);
}
void ChatService::answerQuestion(const QString& interruptId, const QStringList& selectedValues, const QVariant& freeText,
                                 const QVariant& confirmed)
{
    // An invalid or null variant becomes "no value" instead of an empty string or false. That
    // keeps an unanswered confirmation apart from a "no".
    std::optional<QString> text;
    if (freeText.isValid() && !freeText.isNull())
        text = freeText.toString();
    std::optional<bool> yes;
    if (confirmed.isValid() && !confirmed.isNull())
        yes = confirmed.toBool();
    sendQuestionResponse(interruptId, selectedValues, text, yes);
}
void ChatService::refineDraft(const QString& interruptId, const QString& instructions)
{
    refineStrategyDraft(interruptId, instructions);
}
void ChatService::finalizeDraft(const QString& interruptId, const QString& name, const QString& narrative)
{
    // Empty strings become absent values, so the commit body leaves those keys out.
    finalizeStrategyDraft(interruptId, name.isEmpty() ? std::nullopt : std::optional(name),
                          narrative.isEmpty() ? std::nullopt : std::optional(narrative));
}
void ChatService::reload() { loadMessages(); }
void ChatService::loadOlder() { loadOlderMessages(); }
void ChatService::loadNewer() { loadNewerMessages(); }
void ChatService::showNewest() { showNewestMessages(); }
void ChatService::retryLast() { retry(); }
void ChatService::openConversation(const QString& conversationId) { initializeConversation(conversationId); }
void ChatService::startNewChat() { initializeNewChat(); }
