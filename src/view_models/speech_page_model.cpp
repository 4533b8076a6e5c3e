/*
 * Presents the shared speech service to the voice page and decides when that page closes. The
 * service's state is the single source for the texts, the colours and the ring, and its changed
 * signal is passed on so that the view reads them again. Starting the service, starting a
 * conversation and leaving are coroutines launched through run(); they check their Alive token
 * after the wait, before they touch the model again. The page leaves either through cancel() or
 * through reportError(), and _closing, shared by both and by the destructor, keeps one way out
 * from following another.
 */
#include "view_models/speech_page_model.h"

#include "config/brand_config.h"
#include "services/user_feedback.h"
#include "services/deferred_delete.h"
#include "utils/debug_print.h"

#include <QCoro/QCoroSignal>
#include <QTimer>
#include <exception>

using S = SpeechService::State;

namespace {
// Turns the end of a stop into a signal, because a signal can be awaited with a time limit. As a
// Q_OBJECT class declared in a .cpp, it needs the .moc include at the end.
class StopRelay : public QObject {
    Q_OBJECT
signals:
    void done();
};
}  // namespace

SpeechPageModel::SpeechPageModel(SpeechService* service, QObject* parent)
    : AsyncViewModel(parent), _service(service ? service : &SpeechService::instance())
{
    // Errors count here only once _initialized is set; an error that arises while the service
    // initializes is picked up by startService().
    connect(_service, &SpeechService::changed, this, [this] {
        emit changed();
        // Reported after the change that showed it, never during it.
        if (_service->state() == S::error && _initialized)
            QTimer::singleShot(0, this, [this] {
                // The state is read again because a turn of the event loop has passed: an error
                // that has already given way to another state is not reported.
                if (_service && _service->state() == S::error)
                    reportError(QStringLiteral("Voice service encountered an error"));
            });
    });
}

SpeechPageModel::~SpeechPageModel()
{
    // After cancel() or reportError() _closing is set and the stop has been requested already, so
    // it is not asked for twice. The returned task is dropped, since a destructor cannot wait for
    // it.
    if (_service && !_closing && _initialized && _service->state() != S::idle) {
        auto stop = _service->stopConversation();
        Q_UNUSED(stop);
    }
}

QString SpeechPageModel::statusText() const
{
    // Idle and error share the default text; an error is told by the toast of reportError(), not
    // by this line.
    switch (_service->state()) {
    case S::connecting: return QStringLiteral("Connecting...");
    case S::listening: return QStringLiteral("Listening...");
    case S::processing: return QStringLiteral("Thinking...");
    case S::speaking: return QStringLiteral("Speaking...");
    default: return QStringLiteral("Ready");
    }
}

QColor SpeechPageModel::statusColor() const
{
    // Idle and error give an invalid colour, and statusSecondary() is true for exactly those two,
    // which tells the view to take the theme's colour instead. The literals read 0xAARRGGBB, and
    // this QColor constructor ignores the alpha byte and makes the colour opaque.
    switch (_service->state()) {
    case S::connecting: return QColor(0xFF42A5F5u);
    case S::listening: return QColor(0xFF6A3D94u);
    case S::processing: return QColor(0xFFFFA726u);
    case S::speaking: return QColor(0xFF4CAF50u);
    default: return QColor();
    }
}

bool SpeechPageModel::statusSecondary() const { return _service->state() == S::idle || _service->state() == S::error; }

QString SpeechPageModel::instructionText() const
{
    switch (_service->state()) {
    case S::connecting: return QStringLiteral("Establishing connection...");
    case S::listening: return QStringLiteral("Ask me anything");
    case S::processing: return QStringLiteral("Processing your request");
    case S::speaking: return QStringLiteral("I'm responding");
    default: return QStringLiteral("Tap anywhere to start speaking with ") + BrandConfig::appName();
    }
}

bool SpeechPageModel::ringActive() const
{
    const S s = _service->state();
    // The active states are listed one by one, so a state added to the service leaves the ring off
    // until it is named here.
    return s == S::connecting || s == S::listening || s == S::processing || s == S::speaking;
}

void SpeechPageModel::initialize()
{
    auto task = run([this](const Alive& alive) { return startService(alive); }, noShownError);
    Q_UNUSED(task);
}

QCoro::Task<QString> SpeechPageModel::startService(Alive alive)
{
    try {
        auto init = _service->initialize();
        co_await std::move(init);
        if (!alive)
            co_return {};
        // From here on tap() and speakFromInput() respond and the changed handler reports errors.
        // It is set only after the wait, so a tap during start-up does nothing.
        _initialized = true;
        emit changed();
        // The changed handler skipped any error raised before _initialized was set, so a service
        // that ended its start in the error state is caught here. Should the handler queue a
        // report as well, _errorShown lets only the first one through.
        if (_service->state() == S::error)
            QTimer::singleShot(0, this, [this] { reportError(QStringLiteral("Voice service encountered an error")); });
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("SpeechPage: initialize failed: ") + QString::fromUtf8(e.what()));
        // A refusal can come back before the page has finished being pushed (the page starts
        // this while it is created): closing then would pop the route under a page that stays
        // on screen, so the report waits for the next turn of the event loop.
        if (alive)
            QTimer::singleShot(0, this, [this] { reportError(QStringLiteral("Unable to start voice service")); });
    }
    co_return {};
}

void SpeechPageModel::beginConversation()
{
    auto task = run([this](const Alive& alive) { return startConversation(alive); }, noShownError);
    Q_UNUSED(task);
}

QCoro::Task<QString> SpeechPageModel::startConversation(Alive alive)
{
    auto start = _service->startConversation();
    const bool ok = co_await std::move(start);
    // The page may have gone during the wait, so the token is checked before any member is read.
    if (!alive)
        co_return {};
    if (!ok) {
        // A start stopped or overtaken by a newer one fails nothing: only a failed connection says so.
        if (_service->state() == S::error)
            reportError(QStringLiteral("Connection failed"));
        co_return {};
    }
    // A conversation left muted comes up unmuted.
    if (_service->isMuted())
        _service->toggleMute();
    co_return {};
}

void SpeechPageModel::tap()
{
    if (!_initialized)
        return;
    // While connecting, listening or in error a tap does nothing. While the service is processing
    // or speaking it interrupts the reply but keeps the conversation, and only if the connection
    // is up.
    switch (_service->state()) {
    case S::idle: beginConversation(); break;
    case S::processing:
    case S::speaking:
        if (_service->isConnected())
            _service->sendInterrupt();
        break;
    default: break;
    }
}

void SpeechPageModel::speakFromInput()
{
    if (!_initialized)
        return;
    // Unlike tap(), this does not look at the state, so it also starts over while a conversation
    // is running.
    beginConversation();
}

void SpeechPageModel::sendText(const QString& text)
{
    // Empty text neither opens a conversation nor reaches the service. Blanks are not trimmed
    // here; the caller does that. The state connecting counts as a conversation under way, so text
    // sent during it does not start a second one.
    if (text.isEmpty())
        return;
    // Without a conversation the turn opens one; the service holds it until the socket is open
    // (one that never opens drops it).
    if (!_service->isConnected() && _service->state() != S::connecting)
        beginConversation();
    _service->sendTextInput(text);
}

void SpeechPageModel::cancel()
{
    // A second press, or a press after reportError() has begun closing the page, does nothing.
    if (_closing)
        return;
    auto task = run([this](const Alive& alive) { return runCancel(alive); }, noShownError);
    Q_UNUSED(task);
}

QCoro::Task<QString> SpeechPageModel::runCancel(Alive alive)
{
    // Set before the first wait, so that a repeated cancel() returns at once, an error raised by
    // the stop itself shows no toast, and the destructor does not stop the conversation again.
    _closing = true;
    debugPrint(QStringLiteral("SpeechPage: Starting conversation cancellation..."));
    auto relay = makeDeferred<StopRelay>();
    // The stop may finish after the wait has timed out and the relay is gone; the guard is null by
    // then and done() is not emitted.
    QPointer<StopRelay> guard(relay.get());
    // Listening starts before the stop does. A stop that finishes without suspending emits done()
    // inside the lambda call below, and a wait set up after it would miss the signal and last the
    // full 5000 ms.
    auto wait = qCoro(relay.get(), &StopRelay::done, std::chrono::milliseconds(5000));
    // Runs on its own next to the wait, so a slow stop can outlast it. The pointers are passed as
    // parameters because those are copied into the coroutine's frame, whereas captures would die
    // with the temporary lambda at its first suspension.
    [](QPointer<SpeechService> service, QPointer<StopRelay> r) -> QCoro::Task<void> {
        // A stop that throws still ends the wait: the user leaves now, not at the time-out.
        if (service) {
            try {
                auto stop = service->stopConversation();
                co_await std::move(stop);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("SpeechPage: stopConversation failed: ") + QString::fromUtf8(e.what()));
            }
        }
        if (r)
            emit r->done();
    }(_service, guard);
    const auto finished = co_await std::move(wait);
    // No value means that the 5000 ms ran out before done() came; the page closes all the same.
    if (!finished.has_value())
        debugPrint(QStringLiteral("SpeechPage: stopConversation timed out, forcing close"));
    if (!alive) {
        debugPrint(QStringLiteral("SpeechPage: Widget no longer mounted, skipping navigation"));
        co_return {};
    }
    emit closeRequested();
    co_return {};
}

void SpeechPageModel::reportError(const QString& message)
{
    // One report per page: the first one closes it, and later ones, or any that come after
    // cancel(), are dropped.
    if (_errorShown || _closing)
        return;
    // Set before the stop, so that a state change the stop brings about cannot lead to a second
    // report.
    _errorShown = true;
    notifyUser(message, {}, ToastVariant::error, 2000);
    auto stop = _service->stopConversation();
    Q_UNUSED(stop);
    // Set before the signal, so that a cancel() called in answer to closeRequested() returns at
    // once.
    _closing = true;
    emit closeRequested();
}

#include "speech_page_model.moc"
