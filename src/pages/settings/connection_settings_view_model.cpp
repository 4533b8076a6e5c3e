/*
 * Reads one connection's stream settings, lets the form edit them and writes them back. Two copies
 * carry the state: `_loaded` is what the service last answered, `_working` is what the form shows,
 * and their difference decides whether there is something to save. Setters replace `_working` as a
 * whole and emit the signals the properties follow. Save, sync and reconnect share the base
 * class's one busy flag, so `_running` has to be set before each starts to tell which of them it
 * stands for. Results reach the user as toasts, and a finished save closes the setup routes.
 */
#include "pages/settings/connection_settings_view_model.h"

#include "pages/settings/connection_routes.h"
#include "services/connection_settings_service.h"
#include "services/oauth_connection_service.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"

#include <QSet>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {
// Used for both the aggregation window and the cadence of a new connection.
constexpr int kFirstTimeMinutes = 5;

AsyncViewModel::Outcome syncOutcome()
{
    return {.successTitle = QStringLiteral("I'm pulling the latest now"),
            .failTitle = QStringLiteral("I couldn't kick off a sync"),
            .failText = QStringLiteral("Please try again in a moment.")};
}

AsyncViewModel::Outcome saveOutcome()
{
    // Leaving while the save runs asks nothing (the form is off meanwhile and its changes are on
    // their way): a save that fails after the page has gone is told all the same.
    return {.failTitle = QStringLiteral("Could not save"),
            .failTextOf = [](const std::exception& e) { return friendlyErrorMessage(e); },
            .toldAfterGone = true};
}

// What the first-time setup says once the stream is watched and its tile is on the dashboard.
QString watchingText(const QString& title, const AttachedWidget& widget)
{
    return widget.isNew() ? QStringLiteral("I'll watch ") + title + QStringLiteral(" on your dashboard.")
                          : QStringLiteral("Watching ") + title + QLatin1Char('.');
}

// Declared ahead because it and attachAgain() lead to each other: a failed attempt offers the
// button again, and the button starts another attempt.
void offerAttachAgain(const QString& streamId, const QString& title);

// Asks for the stream's dashboard tile again. The settings page has closed by then, so this needs
// nothing of it; what came of it is a toast.
QCoro::Task<void> attachAgain(QString streamId, QString title)
{
    // Nothing awaits this task, so a failure has to be caught here to reach the user. The
    // parameters are taken by value because they must outlive the toast that started the call.
    try {
        auto attaching = ConnectionSettingsService::attachWidget(streamId, title);
        const AttachedWidget widget = co_await std::move(attaching);
        notifyUser(watchingText(title, widget));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ConnectionSettingsPage] attachWidget failed: ") + QString::fromUtf8(e.what()));
        offerAttachAgain(streamId, title);
    }
}

// The stream is watched, but its tile could not be put on the dashboard: says so, with "Try again".
void offerAttachAgain(const QString& streamId, const QString& title)
{
    // The button holds its own copies of both strings, since it may be pressed long after the view
    // model has gone.
    ToastAction again{QStringLiteral("Try again"), [streamId, title] { attachAgain(streamId, title); }};
    notifyUser(QStringLiteral("Watching ") + title + QStringLiteral(", but not on your dashboard"),
               QStringLiteral("I couldn't add its tile just now."), ToastVariant::warning, 8000, {again});
}
}  // namespace

ConnectionSettingsViewModel::ConnectionSettingsViewModel(QObject* parent) : AsyncViewModel(parent)
{
    setLoading(true);
    // Saving is allowed only while no save runs; the health line follows a sync or reconnect.
    connect(this, &AsyncViewModel::busyChanged, this, &ConnectionSettingsViewModel::formChanged);
    connect(this, &AsyncViewModel::busyChanged, this, &ConnectionSettingsViewModel::healthChanged);
    // Back, a menu or a sign-out with a change not saved asks first, as every editor does.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
        [this] { return saveSettings(); });
}

void ConnectionSettingsViewModel::setArguments(const QVariantMap& a)
{
    _title = a.value(QStringLiteral("title")).toString();
    // A missing or null id clears the member rather than storing an empty string: loadSettings()
    // chooses its lookup by whether the optional holds a value.
    if (a.contains(QStringLiteral("connectionId")) && !a.value(QStringLiteral("connectionId")).isNull())
        _connectionId = a.value(QStringLiteral("connectionId")).toString();
    else
        _connectionId.reset();
    _provider = a.value(QStringLiteral("provider")).toString();
    _product = a.value(QStringLiteral("product")).toString();
    _firstTime = a.value(QStringLiteral("firstTime")).toBool();
    emit argumentsChanged();
}

void ConnectionSettingsViewModel::setConnectionIdValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        _connectionId.reset();
    else
        _connectionId = v.toString();
    emit argumentsChanged();
}

void ConnectionSettingsViewModel::start() { loadSettings(); }

QList<TrackingSurface> ConnectionSettingsViewModel::catalogue() const
{
    if (!_working)
        return {};
    // The provider comes from the settings read, not from `_provider`, which may be empty when the
    // page was opened with a connection id alone.
    return trackingSurfacesFor(_product.isEmpty() ? std::nullopt : std::optional<QString>(_product), _working->provider);
}

QCoro::Task<bool> ConnectionSettingsViewModel::loadSettings(bool keepEdits)
{
    // Copied before the read begins, so the lookup keeps to these arguments even if the properties
    // change while it runs.
    const std::optional<QString> connectionId = _connectionId;
    const QString provider = _provider;
    const QString product = _product;
    auto fetch = [connectionId, provider, product]() -> QCoro::Task<std::optional<ConnectionStreamSettings>> {
        // The connection id wins when there is one; provider and product serve only without it.
        if (connectionId) {
            auto byConnection = ConnectionSettingsService::fetchByConnectionId(*connectionId);
            co_return co_await std::move(byConnection);
        }
        // Thrown inside the fetch, so having nothing to look up takes the same path as a failed
        // read.
        if (provider.isEmpty())
            throw std::runtime_error("no connection to look up");
        const std::optional<QString> narrowed = product.isEmpty() ? std::nullopt : std::optional<QString>(product);
        auto byProduct = ConnectionSettingsService::fetchByProduct(provider, narrowed);
        co_return co_await std::move(byProduct);
    };
    auto apply = [this, keepEdits](std::optional<ConnectionStreamSettings> found) {
        // The defaults replace the window, cadence and surfaces the service sent, and do so before
        // `found` is stored. Both copies therefore hold them, the form starts out unchanged, and
        // canSave() has to let the first-time mode through on its own.
        if (found && _firstTime) {
            QStringList defaults;
            for (const auto& s :
                 trackingSurfacesFor(_product.isEmpty() ? std::nullopt : std::optional<QString>(_product), found->provider))
                if (s.defaultOn)
                    defaults << s.key;
            *found = found->copyWith(std::nullopt, kFirstTimeMinutes, kFirstTimeMinutes, defaults);
        }
        // The earlier read is kept as the base while the new one takes its place: without it, the
        // user's edits could not be told from values that merely differ from the new read.
        const std::optional<ConnectionStreamSettings> base = std::exchange(_loaded, found);
        // Edits are carried over only when there is an old read, a new one and a form; otherwise
        // the new read replaces the form, or clears it when nothing was found.
        const bool rebase = keepEdits && found && base && _working;
        // The window's text as typed stays too, a number not yet valid included.
        const bool windowTyped = rebase && _windowText != QString::number(base->aggregationWindowMinutes);
        _working = rebase ? found->withEditsOf(*base, *_working) : found;
        // With 10 loaded and "abc" in the field, a rebase leaves "abc" standing; with "10" still
        // there, a new read of 15 shows "15".
        if (!windowTyped)
            _windowText = found ? QString::number(found->aggregationWindowMinutes) : QString();
        setEmpty(!found);
        emit formChanged();
        emit cadenceChanged();
        emit windowTextChanged();
    };
    auto task = load(fetch, apply, LoadFailure(QStringLiteral("I couldn't load this")));
    co_return co_await std::move(task);
}

void ConnectionSettingsViewModel::setWorking(const ConnectionStreamSettings& settings)
{
    // The window text is left alone here, since setWindowText() owns it and it may hold something
    // that is not a valid number.
    _working = settings;
    emit formChanged();
    emit cadenceChanged();
}

QString ConnectionSettingsViewModel::headerLine() const
{
    return _working && _working->isWebhookKind()
               ? QStringLiteral("Tell me how often I should tap you on the shoulder when things happen here.")
               : QStringLiteral("Tell me how often I should check in on this for you.");
}

QString ConnectionSettingsViewModel::sourceLine() const
{
    if (!_working)
        return {};
    return _working->provider + QStringLiteral(" · ") + _working->source;
}

QString ConnectionSettingsViewModel::emptyText() const
{
    return QStringLiteral("Once ") + _title +
           QStringLiteral(" starts sending me events, this is where you'll tune how often I tell you about them.");
}

QVariantList ConnectionSettingsViewModel::surfaces() const
{
    QVariantList out;
    if (!_working)
        return out;
    for (const auto& s : catalogue())
        out << QVariantMap{{QStringLiteral("key"), s.key},
                           {QStringLiteral("label"), s.label},
                           {QStringLiteral("description"), s.description},
                           {QStringLiteral("watched"), _working->watchedSurfaces.contains(s.key)}};
    return out;
}

QStringList ConnectionSettingsViewModel::toggled(const QStringList& watched, const QString& key)
{
    QStringList out;
    QSet<QString> seen;
    const bool present = watched.contains(key);
    for (const auto& k : watched) {
        // Skips the toggled key and any repeat, keeping the order of first appearance. From [a, b,
        // a], toggling b gives [a], and toggling c gives [a, b, c].
        if (k == key || seen.contains(k))
            continue;
        seen.insert(k);
        out << k;
    }
    if (!present)
        out << key;
    return out;
}

void ConnectionSettingsViewModel::toggleSurface(const QString& key)
{
    // The copyWith() arguments are by position: mode, window, cadence, surfaces. A std::nullopt
    // leaves that value as it is.
    if (_working && !saving())
        setWorking(_working->copyWith(std::nullopt, std::nullopt, std::nullopt, toggled(_working->watchedSurfaces, key)));
}

void ConnectionSettingsViewModel::setWebhookMode(const QString& mode)
{
    if (_working && !saving() && _working->webhookMode != mode)
        setWorking(_working->copyWith(mode));
}

void ConnectionSettingsViewModel::setWindowText(const QString& text)
{
    if (text == _windowText || saving())
        return;
    // The text is stored even when it is no valid number, so the field keeps what was typed.
    // `_working` then stays at the last valid window: typing "1441" over "10" leaves 10 in the
    // settings, and windowValid() holds Save back until the text is between 1 and 1440.
    _windowText = text;
    emit windowTextChanged();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (_working && ok && n >= 1 && n <= 1440 && n != _working->aggregationWindowMinutes)
        setWorking(_working->copyWith(std::nullopt, n));
    else
        emit formChanged();  // the save button follows the field's validity
}

bool ConnectionSettingsViewModel::windowValid() const
{
    // Without this, invalid text left in a field that has since been hidden would block Save with
    // nothing on screen to correct.
    if (!aggregated() || !showsDelivery())
        return true;  // the field is not shown
    bool ok = false;
    const int n = _windowText.toInt(&ok);
    return ok && n >= 1 && n <= 1440;
}

void ConnectionSettingsViewModel::setCadence(int minutes)
{
    if (_working && !saving() && _working->cadenceMinutes != minutes)
        setWorking(_working->copyWith(std::nullopt, std::nullopt, minutes));
}

void ConnectionSettingsViewModel::setCadenceValid(bool valid)
{
    if (_cadenceValid == valid)
        return;
    // Only the flag changes; `_working` keeps its cadence, and canSave() reads the flag while the
    // cadence is shown.
    _cadenceValid = valid;
    emit formChanged();
}

bool ConnectionSettingsViewModel::isDirty() const { return _loaded && _working && _working->differsFrom(*_loaded); }

bool ConnectionSettingsViewModel::canSave() const
{
    // A running sync or reconnect does not refuse here, only a running save. The cadence counts
    // only when its picker is shown.
    if ((busy() && _running == Running::save) || !_working || !windowValid() || (showsCadence() && !_cadenceValid))
        return false;
    // A new connection may be saved untouched, because accepting the defaults is what starts the
    // watching.
    return _firstTime || isDirty();
}

QString ConnectionSettingsViewModel::humanizeAgo(qint64 elapsedMs)
{
    // A negative span, as when the clock was set back, counts as zero and reads "just now".
    const qint64 seconds = std::max<qint64>(0, elapsedMs / 1000);
    auto plural = [](qint64 n, const char* unit) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s")) +
               QStringLiteral(" ago");
    };
    if (seconds < 30)
        return QStringLiteral("just now");
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral(" seconds ago");
    // Each step rounds down: 90 seconds read "1 minute ago", and 47 hours read "1 day ago".
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return plural(minutes, "minute");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return plural(hours, "hour");
    return plural(hours / 24, "day");
}

QString ConnectionSettingsViewModel::statusLine() const
{
    // The order is the precedence: a running sync hides the last one, and a sync made from this
    // page hides the account's failed state.
    if (syncing())
        return QStringLiteral("Syncing…");
    if (_lastSync)
        return QStringLiteral("Synced ") + humanizeAgo(_lastSync->msecsTo(AppClock::now()));
    if (failed())
        return QStringLiteral("I can't reach this account right now");
    return QStringLiteral("I'm watching this account");
}

void ConnectionSettingsViewModel::save() { saveSettings(); }

// The leave guard uses this too, and the result tells it whether the changes were saved. A form
// that cannot be saved answers false without a request.
QCoro::Task<bool> ConnectionSettingsViewModel::saveSettings()
{
    if (!_working || !canSave())
        co_return false;
    const ConnectionStreamSettings w = *_working;
    const bool firstTime = _firstTime;
    const QString title = _title;
    struct Saved {
        ConnectionStreamSettings settings;
        std::optional<AttachedWidget> widget;
    };
    // Carries the answer from the request to `onSaved`. The request captures this and plain copies
    // but not the view model, so it can finish after the page has gone.
    auto saved = std::make_shared<Saved>();
    auto call = [w, firstTime, title, saved]() -> QCoro::Task<void> {
        saved->settings = co_await ConnectionSettingsService::patch(w.id, w.webhookMode, w.aggregationWindowMinutes,
                                                                    w.cadenceMinutes, w.status, w.watchedSurfaces);
        // Reached only once the patch has succeeded, as the tile needs the id of the saved stream.
        // A caught failure leaves `widget` empty, which `onSaved` reads as "offer the tile again".
        if (firstTime) {
            // The stream is watched whatever comes of its tile: a failure here is told on its own.
            try {
                saved->widget = co_await ConnectionSettingsService::attachWidget(saved->settings.id, title);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[ConnectionSettingsPage] attachWidget failed: ") + QString::fromUtf8(e.what()));
            }
        }
    };
    auto onSaved = [this, saved] {
        // Both copies take the service's answer before the routes close, so isDirty() is already
        // false when the page goes.
        _loaded = saved->settings;
        _working = saved->settings;
        emit formChanged();
        emit cadenceChanged();
        if (!_firstTime)
            notifyUser(QStringLiteral("Saved"));
        else if (saved->widget)
            notifyUser(watchingText(_title, *saved->widget));
        else
            offerAttachAgain(saved->settings.id, _title);
        // The page and every setup step beneath it close together.
        ConnectionRoutes::closeWizardRoutes();
    };
    // Set before act() raises the busy flag, so that listeners to busyChanged already see a save
    // and lock the form.
    _running = Running::save;
    emit formChanged();
    const Outcome outcome = saveOutcome();
    auto task = act(call, outcome, onSaved);
    const bool ok = co_await std::move(task);
    co_return ok;
}

void ConnectionSettingsViewModel::syncNow() { runSync(); }

QCoro::Task<void> ConnectionSettingsViewModel::runSync()
{
    // The id is absent when the page was opened by provider and product; a sync has no other way
    // to name the account.
    if (!_connectionId || _connectionId->isEmpty()) {
        notifyUser(QStringLiteral("I don't know which account to sync"),
                   QStringLiteral("Open this from the connections list so I can sync the right one."), ToastVariant::warning);
        co_return;
    }
    if (busy())
        co_return;
    // Set only after the busy check: changing it earlier would relabel the action already under
    // way, for instance showing a save as a sync.
    _running = Running::sync;
    const QString id = *_connectionId;
    auto call = [id]() { return ConnectionSettingsService::syncNow(id); };
    auto synced = [this] { _lastSync = AppClock::now(); };
    const Outcome outcome = syncOutcome();
    auto task = act(call, outcome, synced);
    co_await std::move(task);
}

void ConnectionSettingsViewModel::reconnect() { runReconnect(); }

QCoro::Task<void> ConnectionSettingsViewModel::runReconnect()
{
    if (!_working || busy())
        co_return;
    _running = Running::reconnect;
    const QString provider = _working->provider;
    const std::optional<QString> product = _product.isEmpty() ? std::nullopt : std::optional<QString>(_product);
    auto task = run([this, provider, product](const Alive& alive) { return reconnectFlow(alive, provider, product); },
                    [](const std::exception&) { return QString(); });
    co_await std::move(task);
}

// Tells the outcome by its own toasts, so every path returns an empty string. After a success it
// reads the settings again for the account's new status.
QCoro::Task<QString> ConnectionSettingsViewModel::reconnectFlow(Alive alive, QString provider, std::optional<QString> product)
{
    auto connecting = OAuthConnectionService::attempt(provider, product);
    const OAuthConnectionService::Attempt attempt = co_await std::move(connecting);
    // The browser step can outlast the page. From here on `this` is used again, so a view model
    // that has gone must end the flow first.
    if (!alive)
        co_return QString();
    if (attempt.failed()) {
        // Giving up on the browser is the user's own choice and stays silent; other failures are
        // told.
        if (!OAuthConnectionService::isCancellation(attempt.failure))
            notifyUser(QStringLiteral("Reconnect didn't complete"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return QString();
    }
    // The attempt ended without an error yet did not connect, so its own message is shown instead
    // of the general advice.
    if (!attempt.succeeded()) {
        notifyUser(QStringLiteral("Reconnect didn't complete"), attempt.message(), ToastVariant::error);
        co_return QString();
    }
    notifyUser(QStringLiteral("Back online"));
    auto task = loadSettings(true);
    co_await std::move(task);
    co_return QString();
}
