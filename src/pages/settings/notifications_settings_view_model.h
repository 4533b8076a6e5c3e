#pragma once
// The notifications settings page's logic: the preferences and the category catalogue, one card
// per configurable category (a row of `categories`, repainted alone when it changes), the quiet
// hours and the digest. Every change shows at once and is saved in the background: changes are
// gathered for `saveDelayMs` and sent as one PUT holding only the sections that changed. One PUT
// at a time; changes made meanwhile go into the next one. A failed save puts back what the
// service last confirmed (with the changes still waiting on top) and says so in a snack bar.
// Leaving the page sends a change still waiting at once; a save that fails after the page has gone
// is told by the app-wide toast.
#include "core/qml_properties.h"
#include "models/notification_preferences.h"
#include "repositories/notification_preferences_repository.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class NotificationsSettingsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, ready, prefsChanged, _shown.has_value())
    Q_PROPERTY(RecordListModel* categories READ categories CONSTANT)
    COMPUTED_PROPERTY(QVariantMap, quietHours, prefsChanged)
    COMPUTED_PROPERTY(QVariantMap, digest, prefsChanged)
    READ_PROPERTY(bool, saving, busyChanged, busy())
    WRITE_PROPERTY(int, saveDelayMs, setSaveDelayMs, saveDelayMsChanged, _saveTimer.interval())
public:
    explicit NotificationsSettingsViewModel(QObject* parent = nullptr);
    ~NotificationsSettingsViewModel() override;

    RecordListModel* categories() { return &_cards; }
    void setSaveDelayMs(int ms);

    Q_INVOKABLE void reload();
    // channel: "push", "email" or "inApp".
    Q_INVOKABLE void setChannel(const QString& key, const QString& channel, bool on);
    Q_INVOKABLE void setRelevance(const QString& key, double value);
    Q_INVOKABLE void setQuietHoursEnabled(bool on);
    // which: "start" or "end".
    Q_INVOKABLE void setQuietTime(const QString& which, int hour, int minute);
    Q_INVOKABLE void toggleSuppressedChannel(const QString& channel);
    Q_INVOKABLE void setDigestEnabled(bool on);
    // which: "morning", "midday" or "evening"; the minutes are dropped.
    Q_INVOKABLE void setDigestTime(const QString& which, int hour, int minute);
    // Sends what is waiting now instead of at the end of the pause.
    Q_INVOKABLE void saveNow();

    const std::optional<NotificationPrefs>& prefs() const { return _shown; }
    const QList<NotificationCategoryCatalogEntry>& catalog() const { return _catalog; }
    const ordered_json& pendingPatch() const { return _pending; }

    // The patch the page holds after `value` is queued under `key`: "categories" merges per
    // category (a later value for one category replaces the earlier one), the other keys replace.
    static void mergeIntoPatch(ordered_json& patch, const std::string& key, const ordered_json& value);
    // `prefs` with the sections of `patch` laid over it.
    static NotificationPrefs withPatch(NotificationPrefs prefs, const ordered_json& patch);
    // Minutes after midnight, clamped to a time of day.
    static std::pair<int, int> minutesToTimeOfDay(int minutes);
    // The card of a catalogue entry for the preferences shown.
    static QVariantMap cardOf(const NotificationCategoryCatalogEntry& entry, const NotificationPrefs& prefs);

    static inline const QString saveFailedFallback = QStringLiteral("I couldn't save that \u2014 try again.");
    static inline const QString loadFailedFallback = QStringLiteral("I couldn't load your notification settings.");

signals:
    void prefsChanged();
    void saveDelayMsChanged();

private:
    // The preferences a card shows for `key`: the user's entry, else the catalogue's defaults.
    CategoryPrefs shownCategory(const QString& key) const;
    void updateCategory(const QString& key, const CategoryPrefs& prefs);
    void updateQuietHours(const QuietHours& quiet);
    void updateDigest(const DigestPrefs& digest);
    void queueSave(const std::string& key, const ordered_json& value);
    void flushSave();
    // Shows `prefs` and repaints only the cards whose values changed.
    void show(const NotificationPrefs& prefs);
    void rebuildCards();

    NotificationPreferencesRepository _repository;
    std::optional<NotificationPrefs> _shown;
    std::optional<NotificationPrefs> _confirmed;  // what the service last answered
    QList<NotificationCategoryCatalogEntry> _catalog;
    RecordListModel _cards;
    QTimer _saveTimer;
    ordered_json _pending = ordered_json::object();
};
