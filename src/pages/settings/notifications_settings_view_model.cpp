/*
 * Shows the user's notification preferences and saves edits in small batches. An edit changes
 * `_shown` at once, is merged into the `_pending` patch and restarts a short timer; `flushSave`
 * then sends the patch, one request at a time. `_confirmed` holds what the service last answered,
 * and after each load or save the page shows that with the still unsent edits laid over it.
 * Setters do nothing until the first load has filled `_shown`, and the update helpers rely on that
 * check. Edits still unsent when the page goes are sent by a free coroutine that doesn't touch the
 * page.
 */
#include "pages/settings/notifications_settings_view_model.h"

#include "services/user_feedback.h"
#include "core/context_utils.h"
#include "utils/debug_print.h"

#include <algorithm>
#include <cmath>

namespace {
// The same names as the keys of the map `cardOf` builds; a field added to one belongs in the other
// too.
const QStringList kNotificationCardFields{
    QStringLiteral("key"),   QStringLiteral("label"),      QStringLiteral("description"), QStringLiteral("push"),
    QStringLiteral("email"), QStringLiteral("inApp"),      QStringLiteral("breaches"),    QStringLiteral("hasSlider"),
    QStringLiteral("score"), QStringLiteral("sliderValue")};

// A save that failed once the page had gone: the app-wide toast says so (the repository's
// requests are quiet, and the page's own message has nowhere to show), naming what was not saved.
void tellUnsavedAfterLeaving(const QString& failure)
{
    notifyUser(QStringLiteral("Your notification settings weren't saved"), failure, ToastVariant::error, 6000);
}

// Sends a change the page left with; nothing of the page is touched (it is gone).
QCoro::Task<void> sendLeftoverNotificationPatch(ordered_json patch)
{
    // The patch and the repository both live in this coroutine's frame. Nobody awaits the result,
    // so failures are caught here and turned into a toast.
    try {
        NotificationPreferencesRepository repository;
        co_await repository.update(std::move(patch));
    } catch (const NotificationPreferencesException& e) {
        tellUnsavedAfterLeaving(e.message);
    } catch (const std::exception&) {
        tellUnsavedAfterLeaving(NotificationsSettingsViewModel::saveFailedFallback);
    }
}
}  // namespace

NotificationsSettingsViewModel::NotificationsSettingsViewModel(QObject* parent)
    : AsyncViewModel(parent), _cards(QStringLiteral("key"), kNotificationCardFields, this)
{
    _saveTimer.setSingleShot(true);
    // Each edit starts the pause again: edits at 0, 100 and 200 ms go out together at about 500
    // ms.
    _saveTimer.setInterval(300);
    connect(&_saveTimer, &QTimer::timeout, this, &NotificationsSettingsViewModel::flushSave);
    connect(this, &AsyncViewModel::busyChanged, this, [this] {
        // A save ended: what was changed meanwhile goes out now (its pause is over or running).
        if (!busy() && !_pending.empty() && !_saveTimer.isActive())
            flushSave();
    });
    reload();
}

NotificationsSettingsViewModel::~NotificationsSettingsViewModel()
{
    // Only the edits not sent yet are handled here. A save already running finds the page gone
    // through its own `alive` check and reports its failure itself.
    _saveTimer.stop();
    if (!_pending.empty())
        sendLeftoverNotificationPatch(std::move(_pending));
}

void NotificationsSettingsViewModel::setSaveDelayMs(int ms)
{
    if (ms == _saveTimer.interval())
        return;
    // A negative delay becomes 0, which sends as soon as the event loop gets to the timer.
    _saveTimer.setInterval(std::max(0, ms));
    emit saveDelayMsChanged();
}

void NotificationsSettingsViewModel::reload()
{
    auto task = load(
        [repository = _repository]() mutable -> QCoro::Task<NotificationPreferencesResponse> {
            auto fetch = repository.fetch();
            co_return co_await std::move(fetch);
        },
        [this](NotificationPreferencesResponse response) {
            _catalog = response.catalog;
            _confirmed = response.prefs;
            // Edits made while the reply was on its way stay visible, because the unsent patch is
            // laid over it. The catalog is stored first, as the cards are built from it.
            _shown = withPatch(response.prefs, _pending);
            rebuildCards();
            emit prefsChanged();
        },
        LoadFailure::ownMessage(loadFailedFallback));
}

std::pair<int, int> NotificationsSettingsViewModel::minutesToTimeOfDay(int minutes)
{
    // Out-of-range input is pulled into the day: 450 gives 7:30, 1440 gives 23:59 and -5 gives
    // 0:00.
    const int m = std::clamp(minutes, 0, 1439);
    return {m / 60, m % 60};
}

QVariantMap NotificationsSettingsViewModel::quietHours() const
{
    // An empty map tells the page that nothing has been loaded yet.
    if (!_shown)
        return {};
    const QuietHours& q = _shown->quietHours;
    const auto [startHour, startMinute] = minutesToTimeOfDay(q.startMinutes);
    const auto [endHour, endMinute] = minutesToTimeOfDay(q.endMinutes);
    return {{QStringLiteral("enabled"), q.enabled},
            {QStringLiteral("startHour"), startHour},
            {QStringLiteral("startMinute"), startMinute},
            {QStringLiteral("endHour"), endHour},
            {QStringLiteral("endMinute"), endMinute},
            {QStringLiteral("suppressPush"), q.suppressedChannels.contains(QStringLiteral("push"))},
            {QStringLiteral("suppressEmail"), q.suppressedChannels.contains(QStringLiteral("email"))}};
}

QVariantMap NotificationsSettingsViewModel::digest() const
{
    if (!_shown)
        return {};
    const DigestPrefs& d = _shown->digest;
    return {{QStringLiteral("emailEnabled"), d.emailEnabled},
            {QStringLiteral("morningHour"), d.morningHour},
            {QStringLiteral("middayHour"), d.middayHour},
            {QStringLiteral("eveningHour"), d.eveningHour}};
}

QVariantMap NotificationsSettingsViewModel::cardOf(const NotificationCategoryCatalogEntry& entry, const NotificationPrefs& prefs)
{
    // A category the user never changed has no entry of its own and shows the catalog's defaults.
    const CategoryPrefs shown = prefs.category(entry.key).value_or(entry.defaultPrefs());
    const bool hasSlider = entry.defaultMinRelevance.has_value();
    // The user's own score comes first, then the catalog's, then 0. Whether there is a slider
    // depends on the catalog alone.
    const int score = shown.minRelevanceScore.value_or(entry.defaultMinRelevance.value_or(0));
    // The slider covers 5 to 10 while the score may be lower: a score of 3 is reported as 3 with
    // the slider at 5, and the stored score isn't changed by that.
    return {{QStringLiteral("key"), entry.key},
            {QStringLiteral("label"), entry.label},
            {QStringLiteral("description"), entry.description},
            {QStringLiteral("push"), shown.push},
            {QStringLiteral("email"), shown.email},
            {QStringLiteral("inApp"), shown.inApp},
            {QStringLiteral("breaches"), entry.breachesQuietHours},
            {QStringLiteral("hasSlider"), hasSlider},
            {QStringLiteral("score"), score},
            {QStringLiteral("sliderValue"), std::clamp(score, 5, 10)}};
}

void NotificationsSettingsViewModel::rebuildCards()
{
    // Replaces the whole list, which a fresh catalog needs. Single edits go through `show`, which
    // touches only what differs.
    QVariantList rows;
    if (_shown)
        for (const auto& entry : _catalog)
            if (entry.userConfigurable)
                rows << cardOf(entry, *_shown);
    _cards.reset(rows);
}

void NotificationsSettingsViewModel::show(const NotificationPrefs& prefs)
{
    _shown = prefs;
    for (const auto& entry : _catalog) {
        if (!entry.userConfigurable)
            continue;
        const QVariantMap card = cardOf(entry, prefs);
        // Comparing first leaves the other cards alone, so one switch doesn't refresh the whole
        // list.
        if (_cards.record(entry.key).toMap() != card)
            _cards.upsert(entry.key, card);
    }
    emit prefsChanged();
}

CategoryPrefs NotificationsSettingsViewModel::shownCategory(const QString& key) const
{
    // Callers have checked `_shown`. The order matches `cardOf`, so an edit starts from the values
    // the user sees; a key in neither place starts from a default-made entry.
    if (const auto own = _shown->category(key))
        return *own;
    for (const auto& entry : _catalog)
        if (entry.key == key)
            return entry.defaultPrefs();
    return {};
}

void NotificationsSettingsViewModel::setChannel(const QString& key, const QString& channel, bool on)
{
    if (!_shown)
        return;
    // The edit is applied to a copy of the full category, so the other channels and the score are
    // sent along unchanged. An unknown channel name changes nothing.
    const CategoryPrefs current = shownCategory(key);
    if (channel == QLatin1String("push"))
        updateCategory(key, current.copyWith(on));
    else if (channel == QLatin1String("email"))
        updateCategory(key, current.copyWith(std::nullopt, on));
    else if (channel == QLatin1String("inApp"))
        updateCategory(key, current.copyWith(std::nullopt, std::nullopt, on));
}

void NotificationsSettingsViewModel::setRelevance(const QString& key, double value)
{
    // NaN has to be stopped here: clamping would let it through, and rounding it gives no defined
    // number.
    if (!_shown || !std::isfinite(value))
        return;
    // 7.5 becomes 8 and 12 becomes 10. The lower bound is 0, not the slider's 5.
    const int score = int(std::lround(std::clamp(value, 0.0, 10.0)));  // halves away from zero
    updateCategory(key, shownCategory(key).copyWith(std::nullopt, std::nullopt, std::nullopt, score));
}

void NotificationsSettingsViewModel::setQuietHoursEnabled(bool on)
{
    if (_shown)
        updateQuietHours(_shown->quietHours.copyWith(on));
}

void NotificationsSettingsViewModel::setQuietTime(const QString& which, int hour, int minute)
{
    if (!_shown || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return;
    // Kept as minutes since midnight: 22:30 is 1350. Start and end aren't compared, so the start
    // may be the later of the two.
    const int minutes = hour * 60 + minute;
    if (which == QLatin1String("start"))
        updateQuietHours(_shown->quietHours.copyWith(std::nullopt, minutes));
    else if (which == QLatin1String("end"))
        updateQuietHours(_shown->quietHours.copyWith(std::nullopt, std::nullopt, minutes));
}

void NotificationsSettingsViewModel::toggleSuppressedChannel(const QString& channel)
{
    if (!_shown)
        return;
    // Works on a copy of the list. `removeAll` also clears a channel listed twice, so one tap is
    // enough to turn it off.
    QStringList channels = _shown->quietHours.suppressedChannels;
    if (channels.contains(channel))
        channels.removeAll(channel);
    else
        channels << channel;
    updateQuietHours(_shown->quietHours.copyWith(std::nullopt, std::nullopt, std::nullopt, channels));
}

void NotificationsSettingsViewModel::setDigestEnabled(bool on)
{
    if (_shown)
        updateDigest(_shown->digest.copyWith(on));
}

void NotificationsSettingsViewModel::setDigestTime(const QString& which, int hour, int /*minute*/)
{
    // Digest times are whole hours, so the picker's minute is dropped: 8:45 is saved as 8.
    if (!_shown || hour < 0 || hour > 23)
        return;
    if (which == QLatin1String("morning"))
        updateDigest(_shown->digest.copyWith(std::nullopt, hour));
    else if (which == QLatin1String("midday"))
        updateDigest(_shown->digest.copyWith(std::nullopt, std::nullopt, hour));
    else if (which == QLatin1String("evening"))
        updateDigest(_shown->digest.copyWith(std::nullopt, std::nullopt, std::nullopt, hour));
}

void NotificationsSettingsViewModel::updateCategory(const QString& key, const CategoryPrefs& prefs)
{
    // The page changes first and the save is queued after, so the switch answers at once. The
    // patch names just this category, while `show` gets the full set.
    show(_shown->copyWith(_shown->categoriesWith(key, prefs)));
    queueSave("categories", ordered_json{{Json::sstr(key), prefs.toJson()}});
}

void NotificationsSettingsViewModel::updateQuietHours(const QuietHours& quiet)
{
    show(_shown->copyWith(std::nullopt, quiet));
    queueSave("quietHours", quiet.toJson());
}

void NotificationsSettingsViewModel::updateDigest(const DigestPrefs& digest)
{
    show(_shown->copyWith(std::nullopt, std::nullopt, digest));
    queueSave("digest", digest.toJson());
}

void NotificationsSettingsViewModel::mergeIntoPatch(ordered_json& patch, const std::string& key, const ordered_json& value)
{
    // Quiet hours and the digest are sent whole, so the newest value replaces the waiting one.
    // Categories are merged by key: with "a" waiting, an edit of "b" keeps both, and a second edit
    // of "a" replaces the first.
    if (key != "categories" || !value.is_object()) {
        patch[key] = value;
        return;
    }
    ordered_json merged = ordered_json::object();
    if (const auto it = patch.find(key); it != patch.end() && it->is_object())
        merged = *it;
    for (const auto& [category, prefs] : value.items())
        merged[category] = prefs;
    patch[key] = std::move(merged);
}

NotificationPrefs NotificationsSettingsViewModel::withPatch(NotificationPrefs prefs, const ordered_json& patch)
{
    // The patch has the shape of the request body. A part that is absent or not an object leaves
    // the matching preferences as they came.
    if (!patch.is_object())
        return prefs;
    if (const auto it = patch.find("categories"); it != patch.end() && it->is_object())
        for (const auto& [key, value] : it->items())
            prefs.categories = prefs.categoriesWith(Json::qstr(key), CategoryPrefs::fromJson(value));
    if (const auto it = patch.find("quietHours"); it != patch.end() && it->is_object())
        prefs.quietHours = QuietHours::fromJson(*it);
    if (const auto it = patch.find("digest"); it != patch.end() && it->is_object())
        prefs.digest = DigestPrefs::fromJson(*it);
    return prefs;
}

void NotificationsSettingsViewModel::queueSave(const std::string& key, const ordered_json& value)
{
    mergeIntoPatch(_pending, key, value);
    // Starting a running timer restarts it, so the pause counts from the latest edit.
    _saveTimer.start();
}

void NotificationsSettingsViewModel::saveNow()
{
    // Skips the pause but not the queue: while a save is running, the patch waits for it to end.
    _saveTimer.stop();
    flushSave();
}

void NotificationsSettingsViewModel::flushSave()
{
    // One PUT at a time: what waits now goes out when the running one ends.
    if (_pending.empty() || busy())
        return;
    // Emptied before the request starts, so edits made during it gather in a new patch and are
    // neither lost nor sent twice.
    ordered_json body = std::exchange(_pending, ordered_json::object());
    auto task = run(
        [this, body, repository = _repository](const Alive& alive) mutable -> QCoro::Task<QString> {
            // An empty `saved` after the try means the request failed and `failure` says why.
            // Catching here lets the steps below run in both cases.
            std::optional<NotificationPrefs> saved;
            QString failure;
            try {
                auto update = repository.update(body);
                saved = co_await std::move(update);
            } catch (const NotificationPreferencesException& e) {
                failure = e.message;
            } catch (const std::exception&) {
                failure = saveFailedFallback;
            }
            // With the page gone, no member may be touched and only the app-wide toast can still
            // report a failure.
            if (!alive) {
                if (!saved)
                    tellUnsavedAfterLeaving(failure);
                co_return {};
            }
            // Either way the page shows the service's preferences with the changes still waiting.
            if (saved)
                _confirmed = *saved;
            // After a failure this takes the edit back: if push was confirmed off and turning it
            // on failed, the switch returns to off. The failed patch isn't queued again, but edits
            // made meanwhile stay shown and go out next.
            if (_confirmed)
                show(withPatch(*_confirmed, _pending));
            if (!saved)
                ContextUtils::safeShowSnackBar(alive, failure);
            co_return {};
        },
        {});
}
