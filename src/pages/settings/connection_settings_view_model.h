#pragma once
// "How I keep an eye on this": the stream settings of one connection. The ordinary mode tunes an
// existing connection (account health with sync and reconnect, "Save changes" once something
// changed); the first-time mode follows a new connection (the surfaces on by default, 5 and 5
// minutes, "Start watching" at once, then the stream put on the dashboard).
#include "services/oauth_connection_service.h"
#include "config/vendor_tracking_surfaces.h"
#include "models/connection_stream_settings.h"
#include "view_models/async_view_model.h"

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
    Q_PROPERTY(bool hasForm READ hasForm NOTIFY formChanged)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY formChanged)
    Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY formChanged)
    Q_PROPERTY(bool showsDelivery READ showsDelivery NOTIFY formChanged)
    Q_PROPERTY(bool showsCadence READ showsCadence NOTIFY formChanged)
    Q_PROPERTY(QString webhookMode READ webhookMode NOTIFY formChanged)
    Q_PROPERTY(bool aggregated READ aggregated NOTIFY formChanged)
    Q_PROPERTY(QString windowText READ windowText NOTIFY windowTextChanged)
    Q_PROPERTY(bool windowValid READ windowValid NOTIFY windowTextChanged)
    Q_PROPERTY(int cadenceMinutes READ cadenceMinutes NOTIFY formChanged)
    Q_PROPERTY(QVariantList surfaces READ surfaces NOTIFY formChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY formChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY healthChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY healthChanged)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY healthChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY argumentsChanged)
    Q_PROPERTY(QString introTitle READ introTitle NOTIFY argumentsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY argumentsChanged)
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
    Q_INVOKABLE void save();
    Q_INVOKABLE void syncNow();
    Q_INVOKABLE void reconnect();
    // The user gave up on the reconnect's browser (closed it): the button reads as before, silently.
    Q_INVOKABLE void cancelConnecting() { OAuthConnectionService::cancelConnecting(); }

    QVariant connectionIdValue() const { return _connectionId ? QVariant(*_connectionId) : QVariant(); }
    void setConnectionIdValue(const QVariant& v);
    bool hasForm() const { return _working.has_value(); }
    QString headerLine() const;
    QString sourceLine() const;
    bool showsDelivery() const { return _working && _working->isWebhookKind(); }
    bool showsCadence() const { return _working && _working->isPollKind(); }
    QString webhookMode() const { return _working ? _working->webhookMode : QString(); }
    bool aggregated() const { return _working && _working->isAggregated(); }
    QString windowText() const { return _windowText; }
    bool windowValid() const;
    int cadenceMinutes() const { return _working ? _working->cadenceMinutes : 60; }
    QVariantList surfaces() const;
    bool failed() const { return _working && _working->isFailed(); }
    QString statusLine() const;
    bool syncing() const { return busy() && _running == Running::sync; }
    bool reconnecting() const { return busy() && _running == Running::reconnect; }
    bool saving() const { return busy() && _running == Running::save; }
    bool isDirty() const;
    // What leaving would lose: a change not saved yet (the page's leave guard asks about it).
    Q_INVOKABLE bool hasUnsavedChanges() const { return isDirty() && !saving(); }
    bool canSave() const;
    QString saveLabel() const { return _firstTime ? QStringLiteral("Start watching") : QStringLiteral("Save changes"); }
    QString introTitle() const { return QStringLiteral("Connected ") + _title; }
    QString emptyText() const;

    const std::optional<ConnectionStreamSettings>& loaded() const { return _loaded; }
    const std::optional<ConnectionStreamSettings>& working() const { return _working; }
    QList<TrackingSurface> catalogue() const;

    // "just now", "45 seconds ago", "1 minute ago", "2 hours ago", "3 days ago".
    static QString humanizeAgo(qint64 elapsedMs);
    // A watched-surface list with `key` toggled: removed when present, else appended; repeats collapse.
    static QStringList toggled(const QStringList& watched, const QString& key);

    QCoro::Task<bool> loadSettings();
    QCoro::Task<bool> saveSettings();

signals:
    void argumentsChanged();
    void formChanged();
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
    // Which action the busy flag stands for.
    enum class Running { none, save, sync, reconnect };
    Running _running = Running::none;
    std::optional<QDateTime> _lastSync;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
