/*
 * Drives the step-by-step onboarding: it loads the configuration and status, derives what the view
 * shows from them, sends the user's actions and polls while a step is running. _config and _status
 * are the shared state behind the derived values, and _applyStatus is the usual way in for a new
 * status, including the move to the summary. Actions leave their follow-up work in _refreshAfter
 * and _pollAfter, which reloadAfterAction consumes. Coroutines take lifetime() before waiting and
 * test it afterwards, because the provider can be gone by then.
 */
#include "providers/onboarding_provider.h"

#include "models/json_fields.h"
#include "core/app_router.h"
#include "theme/provider_icons.h"
#include "services/dio_client.h"
#include "services/logging_http_client.h"
#include "services/session_access.h"
#include "services/user_service.h"
#include "core/context_utils.h"
#include "utils/debug_print.h"

#include <QCoro/QCoroTimer>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace StepOnboarding;

namespace {

QString stateText(OnboardingStepState s) { return stepStateToWire(s); }

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A request error's own message is preferred when it is not blank, since what() is the general
// text shared by all exceptions.
QString errorText(const std::exception& e)
{
    if (const auto* request = dynamic_cast<const DioException*>(&e))
        if (!request->message.trimmed().isEmpty())
            return request->message;
    return QString::fromUtf8(e.what());
}

// The configuration and the status, asked together; whichever fails first fails the pair.
struct LoadPair {
    // Config and status are both filled once `settled` is true and `error` is empty; before that
    // either may be missing.
    std::optional<OnboardingConfig> config;
    std::optional<OnboardingStatus> status;
    std::exception_ptr error;
    // Tells the waiter whether the timer fired because of an answer or because the limit ran out.
    bool settled = false;
    std::shared_ptr<QTimer> wake;  // fired when the pair settles, or at the limit
};

// Runs detached from its caller. The shared pointer keeps the pair alive for answers that arrive
// after the caller has given up, and the repository is taken by value so that it lives in the
// coroutine.
QCoro::Task<void> awaitPair(std::shared_ptr<LoadPair> pair, OnboardingRepository repository)
{
    // Both tasks are created before either is awaited; QCoro tasks start at once, so the requests
    // run side by side.
    auto configTask = repository.getConfig();
    auto statusTask = repository.getStatus();
    try {
        pair->config = co_await std::move(configTask);
        pair->status = co_await std::move(statusTask);
    } catch (...) {
        pair->error = std::current_exception();
    }
    pair->settled = true;
    // Restarting the timer with 0 replaces the long limit and wakes the waiter on the next pass of
    // the event loop. A null `wake` means that nobody is waiting any more.
    if (pair->wake)
        pair->wake->start(0);
}

}  // namespace

OnboardingProvider::OnboardingProvider(QObject* parent) : AsyncViewModel(parent)
{
    // Single shot, because the next delay depends on the poll count and a new poll must not begin
    // before the last one has answered.
    _pollTimer.setSingleShot(true);
    connect(&_pollTimer, &QTimer::timeout, this, [this] { pollTick(); });
}

OnboardingProvider::~OnboardingProvider() { dispose(); }

// Used from lambdas that do not capture `this`, so it has to stay static.
void OnboardingProvider::_log(const QString& message)
{
    const QString line = QStringLiteral("[Onboarding] ") + message;
    debugPrint(line);
    FileLogger::log(line);
}

// ----- derived values --------------------------------------------------------------------------

QList<OnboardingStep> OnboardingProvider::steps() const { return _config ? _config->sortedSteps() : QList<OnboardingStep>(); }

std::optional<OnboardingStep> OnboardingProvider::currentStep() const
{
    // There is no current step until both parts are loaded, or when the status names none.
    if (!_config || !_status || !_status->currentStepId)
        return std::nullopt;
    return _config->getStepById(*_status->currentStepId);
}

double OnboardingProvider::progress() const
{
    // Also keeps the division below from dividing by zero.
    if (!_config || !_status || _config->steps.isEmpty())
        return 0;
    // Only configured steps count, each once: a status that lists more never takes the bar past
    // full.
    int done = 0;
    QStringList seen;
    for (const auto& step : _config->steps) {
        if (seen.contains(step.id))
            continue;
        seen << step.id;
        if (countsAsDone(_status->getStepStatus(step.id).status))
            ++done;
    }
    // With 5 distinct steps of which 2 count as done the result is 0.4.
    return std::min(1.0, double(done) / double(_config->steps.size()));
}

StepStatus OnboardingProvider::getStepStatus(const QString& stepId) const
{
    // Before a status is loaded, a default StepStatus stands in, so callers need no check of their
    // own.
    return _status ? _status->getStepStatus(stepId) : StepStatus{};
}

std::optional<OnboardingStep> OnboardingProvider::shownStepRecord() const
{
    // The step named by the status wins whatever its state, so a failed current step stays on
    // screen with its panel.
    if (auto current = currentStep())
        return current;
    // Otherwise the first step in sorted order that is pending or in progress is taken; completed,
    // skipped and failed ones are passed over.
    for (const auto& step : steps()) {
        const auto state = getStepStatus(step.id).status;
        if (state == OnboardingStepState::pending || state == OnboardingStepState::inProgress)
            return step;
    }
    return std::nullopt;
}

// No step to show is also what an unloaded or empty configuration looks like, so content and at
// least one step are required before this means "complete".
bool OnboardingProvider::allComplete() const { return hasContent() && !steps().isEmpty() && !shownStepRecord(); }

QString OnboardingProvider::percentLabel(double progress)
{
    // Rounds to the nearest whole percent: 1 of 3 steps gives "33%" and 2 of 3 gives "67%".
    return QString::number(qint64(std::round(progress * 100))) + QLatin1Char('%');
}

QString OnboardingProvider::progressLabel() const { return percentLabel(progress()); }

QVariantList OnboardingProvider::chips() const
{
    QVariantList list;
    const auto sorted = steps();
    // An empty id stands for "no current step"; the chips test for it so that it cannot match a
    // step whose id is empty.
    const QString current = _status ? _status->currentStepId.value_or(QString()) : QString();
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const auto state = getStepStatus(sorted[i].id).status;
        // The number is the position in the sorted list starting at 1, not a value from the
        // configuration.
        list << QVariantMap{{QStringLiteral("id"), sorted[i].id},
                            {QStringLiteral("title"), sorted[i].title},
                            {QStringLiteral("number"), int(i + 1)},
                            {QStringLiteral("isCurrent"), !current.isEmpty() && sorted[i].id == current},
                            {QStringLiteral("isCompleted"), state == OnboardingStepState::completed},
                            {QStringLiteral("isSkipped"), state == OnboardingStepState::skipped},
                            {QStringLiteral("isFailed"), state == OnboardingStepState::failed},
                            {QStringLiteral("isInProgress"), state == OnboardingStepState::inProgress}};
    }
    return list;
}

QString OnboardingProvider::stepGlyph(const std::optional<QString>& icon)
{
    // Matching ignores case, and a provider icon takes precedence over the names below. A missing
    // icon becomes an empty key and ends at the setup glyph.
    const QString key = icon.value_or(QString()).toLower();
    const QString asset = providerIconAsset(key);
    if (!asset.isEmpty())
        return asset;
    auto is = [&key](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (key == QLatin1String(k))
                return true;
        return false;
    };
    if (is({"person", "introduction"}))
        return QStringLiteral("assets/icons/ui_person.svg");
    if (is({"search", "research"}))
        return QStringLiteral("assets/icons/ui_search.svg");
    if (is({"article", "narrative"}))
        return QStringLiteral("assets/icons/article.svg");
    if (is({"rss_feed", "news_feeds"}))
        return QStringLiteral("assets/icons/ui_newspaper.svg");
    if (is({"calendar", "calendar_today"}))
        return QStringLiteral("assets/icons/ui_calendar.svg");
    if (is({"chat"}))
        return QStringLiteral("assets/icons/ui_chat.svg");
    if (is({"settings"}))
        return QStringLiteral("assets/icons/settings.svg");
    if (is({"check", "done"}))
        return QStringLiteral("assets/icons/ui_check.svg");
    return QStringLiteral("assets/icons/setup.svg");
}

// A step card's view of a step: its texts, its glyph, its state (the wire value), what its body
// shows ("pending", "input", "processing", "completed", "failed" or "skipped"), the panel's text,
// whether the header offers Skip, whether the failed panel offers Skip, and the substeps (shown
// under the processing and outcome panels only).
QVariantMap OnboardingProvider::stepCard(const OnboardingStep& step, const StepStatus& status)
{
    QString content;
    QString panelText;
    // Sets the body and the panel text together. A message from the status replaces the built-in
    // wording, and a failed step takes its text from `error` instead.
    switch (status.status) {
    case OnboardingStepState::pending:
        content = step.requiresUserInput ? QStringLiteral("input") : QStringLiteral("pending");
        break;
    case OnboardingStepState::inProgress:
        // A step that needs input keeps its form while in progress, so the panel text set below is
        // not the body shown for it.
        content = step.requiresUserInput ? QStringLiteral("input") : QStringLiteral("processing");
        panelText = status.message.value_or(QStringLiteral("Processing ") + step.title + QStringLiteral("..."));
        break;
    case OnboardingStepState::completed:
        content = QStringLiteral("completed");
        panelText = status.message.value_or(step.title + QStringLiteral(" Complete!"));
        break;
    case OnboardingStepState::failed:
        content = QStringLiteral("failed");
        panelText = status.error.value_or(QStringLiteral("Failed to complete ") + step.title);
        break;
    case OnboardingStepState::skipped:
        content = QStringLiteral("skipped");
        panelText = status.message.value_or(step.title + QStringLiteral(" Skipped"));
        break;
    }
    QVariantList substeps;
    // Testing the chosen content rather than the state also leaves out the substeps of an
    // in-progress step that shows its form.
    if (content != QLatin1String("input") && content != QLatin1String("pending")) {
        for (const auto& sub : status.substeps) {
            QString title = sub.title.value_or(QString());
            if (title.isEmpty()) {
                // Builds a readable title from the id: "fetch_news" becomes "Fetch News". The
                // empty check matters for ids such as "a__b", where splitting yields an empty part
                // without a first character.
                QStringList parts = sub.substepId.split(QLatin1Char('_'));
                for (auto& part : parts)
                    if (!part.isEmpty())
                        part[0] = part[0].toUpper();
                title = parts.join(QLatin1Char(' '));
            }
            // Error text on a substep that has not failed is held back, so the view can show the
            // "error" entry whenever it is not empty.
            const bool failedWithError = sub.status == OnboardingStepState::failed && !sub.error.value_or(QString()).isEmpty();
            substeps << QVariantMap{{QStringLiteral("id"), sub.substepId},
                                    {QStringLiteral("title"), title},
                                    {QStringLiteral("state"), stateText(sub.status)},
                                    {QStringLiteral("error"), failedWithError ? *sub.error : QString()}};
        }
    }
    // The introduction step has its own input texts, and submitInput sends it in its own shape.
    const bool isIntroduction = step.id == QLatin1String("introduction");
    return QVariantMap{
        {QStringLiteral("id"), step.id},
        {QStringLiteral("title"), step.title},
        {QStringLiteral("description"), step.description.value_or(QString())},
        {QStringLiteral("glyph"), stepGlyph(step.icon)},
        {QStringLiteral("state"), stateText(status.status)},
        {QStringLiteral("content"), content},
        {QStringLiteral("panelText"), panelText},
        {QStringLiteral("headerSkip"), step.canSkip && status.status == OnboardingStepState::pending},
        {QStringLiteral("failedSkip"), step.canSkip},
        {QStringLiteral("requiresUserInput"), step.requiresUserInput},
        {QStringLiteral("isIntroduction"), isIntroduction},
        {QStringLiteral("inputLabel"), isIntroduction ? QStringLiteral("Tell us about yourself") : QStringLiteral("Your input")},
        {QStringLiteral("inputHint"), isIntroduction
                                          ? QStringLiteral("Share your background, interests, and what you'd like to achieve...")
                                          : QStringLiteral("Enter your response...")},
        {QStringLiteral("inputHelper"), isIntroduction ? QStringLiteral("This helps us personalize your experience") : QString()},
        {QStringLiteral("substeps"), substeps},
    };
}

QVariantMap OnboardingProvider::shownStep() const
{
    const auto step = shownStepRecord();
    // An empty map tells the view that there is no card to draw.
    if (!hasContent() || !step)
        return {};
    return stepCard(*step, getStepStatus(step->id));
}

bool OnboardingProvider::canSubmitIntroduction() const
{
    // Without LinkedIn among the platforms no user name is needed; with it, a name of blanks does
    // not count.
    if (!_selectedPlatforms.contains(QStringLiteral("linkedin")))
        return true;
    return !_linkedinUsername.value_or(QString()).trimmed().isEmpty();
}

// ----- loading ---------------------------------------------------------------------------------

QCoro::Task<void> OnboardingProvider::initialize()
{
    // A second call during a load returns at once instead of starting another pair of requests.
    if (loading() || _disposed)
        co_return;
    _log(QStringLiteral("initialize: start"));
    // Copied into the lambda so that fetch needs no access to the provider while it waits.
    const int limitMs = loadLimitMs;
    auto fetch = [limitMs]() -> QCoro::Task<std::pair<OnboardingConfig, OnboardingStatus>> {
        auto pair = std::make_shared<LoadPair>();
        // One timer serves as both the time limit and the wake-up call. It is set before awaitPair
        // starts, so that even an immediate answer finds it.
        pair->wake = std::make_shared<QTimer>();
        pair->wake->setSingleShot(true);
        pair->wake->start(limitMs);
        awaitPair(pair, OnboardingRepository());
        // This copy keeps the timer alive throughout the wait, independently of the pointer inside
        // the pair.
        const auto wake = pair->wake;
        // An answer may already be in before the first wait; skipping the wait avoids an idle
        // turn.
        if (!pair->settled)
            co_await qCoro(*wake).waitForTimeout();
        // Tells a late awaitPair that there is nothing left to wake.
        pair->wake.reset();
        try {
            // Woken without a settled pair means that the limit was reached. It goes through the
            // same catch as a failed request, so both get the same log line and message prefix.
            if (!pair->settled)
                throw std::runtime_error(timeoutText.toStdString());
            if (pair->error)
                std::rethrow_exception(pair->error);
        } catch (const std::exception& e) {
            _log(QStringLiteral("initialize: ERROR ") + errorText(e));
            throw std::runtime_error((QStringLiteral("Failed to load onboarding: ") + errorText(e)).toStdString());
        }
        // Dereferencing is valid because a settled pair without an error holds both values.
        co_return std::make_pair(*pair->config, *pair->status);
    };
    auto apply = [this](std::pair<OnboardingConfig, OnboardingStatus> loaded) {
        // Both fields are set before anything below reads them, hasInProgressStep included.
        _config = std::move(loaded.first);
        _status = std::move(loaded.second);
        _log(QStringLiteral("initialize: loaded steps=") + QString::number(_config->steps.size()) +
             QStringLiteral(" currentStepId=") + _status->currentStepId.value_or(QStringLiteral("null")) +
             QStringLiteral(" overall=") + overallStateLogName(_status->overallStatus) + QStringLiteral(" inProgress=") +
             flag(hasInProgressStep()));
        // Not awaited: the steps can be shown while the profile is still on its way.
        _loadInitialIntroduction();
        // Polling starts here only if a step is already running; otherwise it begins after an
        // accepted submit or retry.
        if (hasInProgressStep()) {
            _log(QStringLiteral("initialize: starting poll loop (in-progress step detected)"));
            _startPolling();
        }
        // Comes last because it emits changed and may leave for the summary. The parameter is
        // taken by value, so handing over the stored status is a copy and not a move onto itself.
        _applyStatus(*_status);
    };
    auto task = load(fetch, apply, LoadFailure::ownMessage(QStringLiteral("Failed to load onboarding")));
    // Must be taken before the wait, since members may not be touched afterwards until it has been
    // tested.
    const Alive alive = lifetime();
    co_await std::move(task);
    if (!alive)
        co_return;
    emit changed();
    _log(QStringLiteral("initialize: done isLoading=false hasError=") + flag(!errorMessage().isEmpty()));
}

std::optional<QString> OnboardingProvider::introductionPrefill(const ordered_json& profile)
{
    // The profile may come bare or wrapped in a "data" object; the wrapped one is used when
    // present.
    const ordered_json* source = &profile;
    if (const auto* data = Json::field(profile, "data"); data && data->is_object())
        source = data;
    const QString name = Json::string(*source, "name").trimmed();
    QString intro = Json::string(*source, "introduction").trimmed();
    if (name.isEmpty() && intro.isEmpty())
        return std::nullopt;
    const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(" - ");
    // Removes a name that an earlier prefill has put in front, so that it is not doubled. Name "N"
    // with "N - editor" or with "editor" both give "N - editor", while a name alone gives "N - ".
    if (!prefix.isEmpty() && intro.startsWith(prefix))
        intro = intro.mid(prefix.size());
    if (name.isEmpty())
        return intro;
    return prefix + intro;
}

// A convenience that must not disturb the load: errors end in the log and the prefill stays as it
// was.
QCoro::Task<void> OnboardingProvider::_loadInitialIntroduction()
{
    const Alive alive = lifetime();
    try {
        const ordered_json profile = co_await UserService::fetchUserProfile();
        if (!alive || _disposed)
            co_return;
        const auto prefill = introductionPrefill(profile);
        // A profile with neither name nor introduction leaves the field untouched and emits
        // nothing.
        if (!prefill)
            co_return;
        _initialIntroduction = *prefill;
        _log(QStringLiteral("initialize: prefilled intro length=") + QString::number(prefill->size()));
        emit changed();
    } catch (const std::exception& e) {
        _log(QStringLiteral("initialize: profile fetch for prefill failed (non-fatal): ") + errorText(e));
    }
}

// Shows a given configuration and status without a request and without starting the poll loop. The
// configuration is set first, because _applyStatus emits changed and listeners then read both.
void OnboardingProvider::showLoaded(OnboardingConfig config, OnboardingStatus status)
{
    _config = std::move(config);
    _applyStatus(std::move(status));
}

void OnboardingProvider::_applyStatus(OnboardingStatus status)
{
    // The status is stored before the signal, so listeners already see the new one.
    _status = std::move(status);
    emit changed();
    // The server has finished the onboarding: on to the summary, a frame later (once).
    if (_status->overallStatus == OnboardingState::completed && !_leaving) {
        // The latch is needed because later polls and refreshes can report "completed" again, and
        // each would navigate anew.
        _leaving = true;
        // The session carries the workspace's onboarding state: read it again, so that going
        // home later (Back, a restart) does not lead into the onboarding once more.
        auto refresh = []() -> QCoro::Task<void> {
            try {
                co_await SessionAccess::fetchSessionContext();
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[Onboarding] session refresh after completion failed: ") +
                           QString::fromUtf8(e.what()));
            }
        }();
        // With `this` as context, the call is dropped if the provider is destroyed before it is
        // due.
        QTimer::singleShot(0, this, [this] { ContextUtils::safeNavigate(this, QStringLiteral("/onboarding/summary")); });
    }
}

// A failed request is logged and the last known status stays, so callers get no sign of the
// failure and the view does not change.
QCoro::Task<void> OnboardingProvider::refreshStatus()
{
    const Alive alive = lifetime();
    try {
        OnboardingRepository repository;
        auto status = co_await repository.getStatus();
        // The answer is dropped if the provider was destroyed or disposed of during the request.
        if (!alive || _disposed)
            co_return;
        _applyStatus(std::move(status));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingProvider] Refresh error: ") + errorText(e));
    }
}

QCoro::Task<void> OnboardingProvider::fetchSummary()
{
    const Alive alive = lifetime();
    try {
        OnboardingRepository repository;
        // The answer itself is not kept; a successful call is announced through summaryFetched.
        co_await repository.getSummary();
        if (!alive || _disposed)
            co_return;
        emit summaryFetched();
        emit changed();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingProvider] Summary error: ") + errorText(e));
    }
}

// ----- polling ---------------------------------------------------------------------------------

int OnboardingProvider::pollDelayMs(int count)
{
    // The count is the number of polls already begun, and the delays shrink as it grows. The first
    // poll comes after 20 s, polls 2 to 4 after 15 s each, polls 5 to 9 after 10 s each, and later
    // ones after 5 s. Poll 4 is thus due 65 s after the start, not counting the time of the
    // requests.
    if (count <= 0)
        return 20000;
    if (count <= 3)
        return 15000;
    if (count <= 8)
        return 10000;
    return 5000;
}

void OnboardingProvider::_startPolling()
{
    // Starting again during a running loop replaces it: the old timer is stopped and the delays
    // begin at 20 s once more.
    _stopPolling();
    _pollCount = 0;
    _polling = true;
    _scheduleNextPoll();
}

void OnboardingProvider::_scheduleNextPoll()
{
    if (_disposed)
        return;
    _pollTimer.stop();
    _polling = true;
    const int delay = pollDelayMs(_pollCount);
    // A scheduler that has been set receives the delay instead of the timer, so the timer will not
    // call pollTick and whoever set it has to.
    if (pollScheduler)
        pollScheduler(delay);
    else
        _pollTimer.start(delay);
}

void OnboardingProvider::_stopPolling()
{
    _pollTimer.stop();
    // Clearing the flag matters besides stopping the timer: a pollTick waiting for its answer sees
    // it and does not schedule another round.
    _polling = false;
}

QCoro::Task<void> OnboardingProvider::pollTick()
{
    // Covers a tick that arrives after the loop was stopped.
    if (_disposed || !_polling)
        co_return;
    const Alive alive = lifetime();
    // Counted before the request, so failed refreshes also move the delays forward.
    ++_pollCount;
    auto refresh = refreshStatus();
    co_await std::move(refresh);
    // All three are tested again because an action such as completeOnboarding may have stopped the
    // loop while the request was out.
    if (!alive || _disposed || !_polling)
        co_return;
    const bool complete = _status && _status->overallStatus == OnboardingState::completed;
    _log(QStringLiteral("poll #") + QString::number(_pollCount) + QStringLiteral(": currentStepId=") +
         (_status ? _status->currentStepId.value_or(QStringLiteral("null")) : QStringLiteral("null")) +
         QStringLiteral(" overall=") + (_status ? overallStateLogName(_status->overallStatus) : QStringLiteral("null")) +
         QStringLiteral(" inProgress=") + flag(hasInProgressStep()));
    // The loop goes on only while a step is running and the whole is not complete. After a failed
    // refresh the old status decides, so a step last seen running keeps the polling alive.
    if (!complete && hasInProgressStep()) {
        _scheduleNextPoll();
        co_return;
    }
    _log(QStringLiteral("poll: stopping (complete=") + flag(complete) + QLatin1Char(')'));
    _stopPolling();
    // The summary is asked for only after the loop has stopped on completion, not when it stopped
    // because no step is running.
    if (complete) {
        auto summary = fetchSummary();
        co_await std::move(summary);
    }
}

void OnboardingProvider::dispose()
{
    // Stops the loop before setting the flag; from then on the `_disposed` checks turn away new
    // loads, submits and polls, as well as answers still under way.
    _stopPolling();
    _disposed = true;
    dropPendingLoads();
}

// ----- actions ---------------------------------------------------------------------------------

QCoro::Task<void> OnboardingProvider::reloadAfterAction()
{
    const Alive alive = lifetime();
    // The exchange clears the flag before the wait, so one accepted action leads to one refresh
    // even if another action sets it again meanwhile.
    if (std::exchange(_refreshAfter, false)) {
        auto refresh = refreshStatus();
        co_await std::move(refresh);
        if (!alive)
            co_return;
    }
    // Comes after the refresh: the view gets the new state at once, whereas the first poll is 20 s
    // away.
    if (std::exchange(_pollAfter, false))
        _startPolling();
}

QCoro::Task<bool> OnboardingProvider::submitStep(QString stepId, ordered_json data)
{
    // One action at a time: a submit during another action returns false without a request.
    if (busy() || _disposed)
        co_return false;
    QStringList keys;
    // Collects the field names for the log; the values the user entered are left out.
    if (data.is_object())
        for (const auto& [key, value] : data.items())
            keys << Json::qstr(key);
    _log(QStringLiteral("submitStep: stepId=") + stepId + QStringLiteral(" dataKeys=[") + keys.join(QStringLiteral(", ")) +
         QLatin1Char(']'));
    Outcome outcome;
    outcome.failTitle = QStringLiteral("Failed to submit");
    // Replaces the error text for the user and is also where the failure gets logged; the step id
    // is captured by value because it runs later.
    outcome.failTextOf = [stepId](const std::exception& e) {
        _log(QStringLiteral("submitStep: ERROR stepId=") + stepId + QLatin1Char(' ') + errorText(e));
        return QStringLiteral("Failed to submit step: ") + errorText(e);
    };
    auto call = [stepId, data]() -> QCoro::Task<void> {
        OnboardingRepository repository;
        co_await repository.kickOff(stepId, data);
    };
    auto task = act(call, outcome, [this, stepId] {
        _log(QStringLiteral("submitStep: kickoff accepted stepId=") + stepId);
        // The kick-off yields no status, so one has to be fetched, and polling then follows the
        // step. Both flags wait for reloadAfterAction.
        _refreshAfter = true;
        _pollAfter = true;
    });
    co_return co_await std::move(task);
}

// Common path of retry, skip and complete: `call` makes the request, and `taken` receives the
// returned status after success. On failure `taken` is not run and the user gets the fail title
// followed by the error text.
QCoro::Task<bool> OnboardingProvider::_statusCall(StatusCall call, QString failTitle, QString logPrefix,
                                                  std::function<void(StepOnboarding::OnboardingStatus)> taken)
{
    if (busy() || _disposed)
        co_return false;
    // Shared between the sending coroutine, which fills it, and the success callback, which
    // empties it, since neither can return the status to the other.
    auto answer = std::make_shared<std::optional<OnboardingStatus>>();
    Outcome outcome;
    outcome.failTitle = failTitle;
    outcome.failTextOf = [failTitle, logPrefix](const std::exception& e) {
        debugPrint(logPrefix + errorText(e));
        return failTitle + QStringLiteral(": ") + errorText(e);
    };
    auto send = [call, answer]() -> QCoro::Task<void> {
        OnboardingRepository repository;
        *answer = co_await call(repository);
    };
    // Dereferences the answer without a check, which relies on act running this only after `send`
    // has finished without throwing.
    auto task = act(send, outcome, [answer, taken] { taken(std::move(**answer)); });
    co_return co_await std::move(task);
}

QCoro::Task<bool> OnboardingProvider::retryStep(QString stepId)
{
    auto task = _statusCall([stepId](OnboardingRepository& repository) { return repository.retryStep(stepId); },
                            QStringLiteral("Failed to retry step"), QStringLiteral("[OnboardingProvider] Retry error: "),
                            [this](OnboardingStatus status) {
                                _applyStatus(std::move(status));
                                // The answer already carries the new status, so unlike submitStep
                                // this needs polling but no extra refresh.
                                _pollAfter = true;
                            });
    co_return co_await std::move(task);
}

QCoro::Task<bool> OnboardingProvider::skipStep(QString stepId)
{
    auto task = _statusCall([stepId](OnboardingRepository& repository) { return repository.skipStep(stepId); },
                            QStringLiteral("Failed to skip step"), QStringLiteral("[OnboardingProvider] Skip error: "),
                            [this](OnboardingStatus status) { _applyStatus(std::move(status)); });
    co_return co_await std::move(task);
}

QCoro::Task<bool> OnboardingProvider::completeOnboarding()
{
    auto call = [](OnboardingRepository& repository) { return repository.completeOnboarding(QStringLiteral("user_skipped")); };
    // Leaving for home, not for the summary: the status is kept without its navigation.
    auto task = _statusCall(call, QStringLiteral("Failed to complete onboarding"),
                            QStringLiteral("[OnboardingProvider] Complete onboarding error: "), [this](OnboardingStatus status) {
                                // Stopping the loop and setting `_leaving` come before the signal
                                // and the navigation, so that neither a waiting poll nor a later
                                // "completed" status can send the user to the summary instead of
                                // home.
                                _stopPolling();
                                _leaving = true;
                                _status = std::move(status);
                                emit changed();
                                _goHome();
                            });
    co_return co_await std::move(task);
}

// The introduction is sent with the chosen platforms and, when filled, the LinkedIn name; other
// steps send their text as "input". canSubmitIntroduction is not consulted here, so the caller has
// to test it first.
void OnboardingProvider::submitInput(const QString& stepId, const QString& text)
{
    ordered_json data = ordered_json::object();
    if (stepId == QLatin1String("introduction")) {
        data["introduction"] = Json::sstr(text);
        ordered_json platforms = JsonFields::wireValue(_selectedPlatforms);
        data["onboardingPlatforms"] = platforms;
        // An empty name is omitted from the request rather than sent as an empty string.
        if (!_linkedinUsername.value_or(QString()).isEmpty())
            data["linkedinUsername"] = Json::sstr(*_linkedinUsername);
    } else {
        data["input"] = Json::sstr(text);
    }
    // The task is not awaited; success and failure reach the view through the outcome handling in
    // submitStep.
    submitStep(stepId, std::move(data));
}

void OnboardingProvider::_goHome()
{
    AppRouter* router = AppRouter::current();
    // The home route depends on the window width; 1280 is assumed while there is no router to ask.
    const QString home = AppRouter::breakpointHome(router ? router->windowWidth() : 1280);
    ContextUtils::safeNavigate(this, home);
}

// Sends no request and leaves the status as it is, in contrast to completeOnboarding.
void OnboardingProvider::skipForNow() { _goHome(); }

void OnboardingProvider::togglePlatform(const QString& platformId)
{
    if (_selectedPlatforms.contains(platformId)) {
        // The last selected platform cannot be removed, so once something is selected the list
        // never becomes empty here. Toggling the only one changes nothing, though changed is still
        // emitted.
        if (_selectedPlatforms.size() > 1)
            _selectedPlatforms.removeAll(platformId);
    } else {
        _selectedPlatforms << platformId;
    }
    emit changed();
}

void OnboardingProvider::setLinkedinUsername(const QString& text)
{
    // Kept exactly as typed, blanks included; canSubmitIntroduction trims it for its own test
    // only.
    _linkedinUsername = text;
    emit changed();
}
