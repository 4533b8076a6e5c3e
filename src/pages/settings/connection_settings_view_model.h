#pragma once
// "How I keep an eye on this": the stream settings of one connection. The ordinary mode tunes an
// existing connection (account health with sync and reconnect, "Save changes" once something
// changed); the first-time mode follows a new connection (the surfaces on by default, 5 and 5
// minutes, "Start watching" at once, then the stream put on the dashboard; a tile that could not be
// put there is told, with "Try again"). The form takes no change while its save runs.
#include "services/oauth_connection_service.h"
#include "config/vendor_tracking_surfaces.h"
#include "models/connection_stream_settings.h"
#include "view_models/async_view_model.h"
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class EditorLeaveGuard;

class ConnectionSettingsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER _title NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant connectionId READ connectionIdValue WRITE setConnectionIdValue NOTIFY argumentsChanged)
    Q_PROPERTY(QString provider MEMBER _provider NOTIFY argumentsChanged)
    Q_PROPERTY(QString product MEMBER _product NOTIFY argumentsChanged)
    Q_PROPERTY(bool firstTime MEMBER _firstTime NOTIFY argumentsChanged)
    READ_PROPERTY(bool, hasForm, formChanged, _working.has_value())
    COMPUTED_PROPERTY(QString, headerLine, formChanged)
    COMPUTED_PROPERTY(QString, sourceLine, formChanged)
    READ_PROPERTY(bool, showsDelivery, formChanged, _working && _working->isWebhookKind())
    READ_PROPERTY(bool, showsCadence, formChanged, _working && _working->isPollKind())
    READ_PROPERTY(QString, webhookMode, formChanged, _working ? _working->webhookMode : QString())
    READ_PROPERTY(bool, aggregated, formChanged, _working && _working->isAggregated())
    READ_PROPERTY(QString, windowText, windowTextChanged, _windowText)
    COMPUTED_PROPERTY(bool, windowValid, windowTextChanged)
    // Its own signal, not formChanged: the cadence picker reports its validity while it takes this
    // value, and that report changes the form; a shared signal would feed the picker's binding back.
    READ_PROPERTY(int, cadenceMinutes, cadenceChanged, _working ? _working->cadenceMinutes : 60)
    COMPUTED_PROPERTY(QVariantList, surfaces, formChanged)
    READ_PROPERTY(bool, failed, formChanged, _working && _working->isFailed())
    COMPUTED_PROPERTY(QString, statusLine, healthChanged)
    READ_PROPERTY(bool, syncing, healthChanged, busy() && _running == Running::sync)
    READ_PROPERTY(bool, reconnecting, healthChanged, busy() && _running == Running::reconnect)
    READ_PROPERTY(bool, saving, formChanged, busy() && _running == Running::save)
    COMPUTED_PROPERTY(bool, canSave, formChanged)
    READ_PROPERTY(QString, saveLabel, argumentsChanged,
                  _firstTime ? QStringLiteral("Start watching") : QStringLiteral("Save changes"))
    READ_PROPERTY(QString, introTitle, argumentsChanged, QStringLiteral("Connected ") + _title)
    COMPUTED_PROPERTY(QString, emptyText, argumentsChanged)
public:
    explicit ConnectionSettingsViewModel(QObject* parent = nullptr);

    // Sets the arguments from the route's inputs (title, connectionId, provider, product, firstTime).
    Q_INVOKABLE void setArguments(const QVariantMap& arguments);
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { start(); }

    Q_INVOKABLE void toggleSurface(const QString& key);
    Q_INVOKABLE void setWebhookMode(const QString& mode);
    Q_INVOKABLE void setWindowText(const QString& text);
    Q_INVOKABLE void setCadence(int minutes);
    // The picker holds a custom number outside its bounds: Save waits for a valid cadence.
    Q_INVOKABLE void setCadenceValid(bool valid);
    Q_INVOKABLE void save();
    Q_INVOKABLE void syncNow();
    Q_INVOKABLE void reconnect();
    // The user gave up on the reconnect's browser (closed it): the button reads as before, silently.
    Q_INVOKABLE void cancelConnecting() { OAuthConnectionService::cancelConnecting(); }

    QVariant connectionIdValue() const { return _connectionId ? QVariant(*_connectionId) : QVariant(); }
    void setConnectionIdValue(const QVariant& v);
    bool isDirty() const;
    // What leaving would lose: a change not saved yet (the page's leave guard asks about it). A
    // change being saved is not lost by leaving: the save goes on, and a failure is still told.
    Q_INVOKABLE bool hasUnsavedChanges() const { return isDirty() && !saving(); }

    const std::optional<ConnectionStreamSettings>& loaded() const { return _loaded; }
    const std::optional<ConnectionStreamSettings>& working() const { return _working; }
    QList<TrackingSurface> catalogue() const;

    // "just now", "45 seconds ago", "1 minute ago", "2 hours ago", "3 days ago".
    static QString humanizeAgo(qint64 elapsedMs);
    // A watched-surface list with `key` toggled: removed when present, else appended; repeats collapse.
    static QStringList toggled(const QStringList& watched, const QString& key);

    // Reads the stream settings. `keepEdits`: the changes made to the form and not saved stay over
    // the new read (after a reconnect, which refreshes the account's status under an open form).
    QCoro::Task<bool> loadSettings(bool keepEdits = false);
    QCoro::Task<bool> saveSettings();

signals:
    void argumentsChanged();
    void formChanged();
    void cadenceChanged();
    void windowTextChanged();
    void healthChanged();

private:
    void setWorking(const ConnectionStreamSettings& settings);
    QCoro::Task<void> runSync();
    QCoro::Task<void> runReconnect();
    QCoro::Task<QString> reconnectFlow(Alive alive, QString provider, std::optional<QString> product);

    QString _title;
    std::optional<QString> _connectionId;
    QString _provider;
    QString _product;
    bool _firstTime = false;
    std::optional<ConnectionStreamSettings> _loaded;
    std::optional<ConnectionStreamSettings> _working;
    QString _windowText;
    bool _cadenceValid = true;  // the cadence picker's custom number within its bounds
    // Which action the busy flag stands for.
    enum class Running { none, save, sync, reconnect };
    Running _running = Running::none;
    std::optional<QDateTime> _lastSync;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
