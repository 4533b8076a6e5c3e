#pragma once
// One camera-watched zone of a business floor (the restaurant's and the mall's zone pages): the
// zone's texts from a constant table, and the live numbers polled from the demo media host at
// once and every 30 s. A poll is a plain GET (none of the app's headers or credentials) whose
// whole answer must come within 4 s, never two at once; a failed or malformed answer keeps the
// last numbers (the caption's age of them still moves on), and an answer that comes after
// dispose() is dropped.
#include "pages/floor/floor_metrics.h"
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"
#include "utils/app_clock.h"

#include <QColor>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <optional>

struct FloorZoneAdvice {
    QString window;
    QString text;
    QString tone;
};

struct FloorZoneConfig {
    QString title;
    QString label;
    QStringList synthesis;
    QList<FloorZoneAdvice> advisory;
};

class FloorZoneViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "restaurant" or "retail"; set before start().
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY zoneChanged)
    Q_PROPERTY(QString zoneId READ zoneId WRITE setZoneId NOTIFY zoneChanged)
    Q_PROPERTY(QString title READ title NOTIFY zoneChanged)
    Q_PROPERTY(QString label READ label NOTIFY zoneChanged)
    Q_PROPERTY(QStringList synthesis READ synthesis NOTIFY zoneChanged)
    // {window, text, tone} per entry.
    Q_PROPERTY(QVariantList advisory READ advisory NOTIFY zoneChanged)
    Q_PROPERTY(QString embedUrl READ embedUrl NOTIFY zoneChanged)
    Q_PROPERTY(QString moduleId READ moduleId NOTIFY zoneChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY metricsChanged)
    Q_PROPERTY(bool hasMetrics READ hasMetrics NOTIFY metricsChanged)
    Q_PROPERTY(QString cameraTone READ cameraTone NOTIFY metricsChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY metricsChanged)
    // {value, label, tone} for the three stat tiles.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY metricsChanged)
    // {name, count} in the page's zone order.
    Q_PROPERTY(QVariantList zones READ zones NOTIFY metricsChanged)
    Q_PROPERTY(bool fetchInFlight READ fetchInFlight NOTIFY fetchInFlightChanged)
public:
    static constexpr int pollIntervalMs = 30000;
    static constexpr int pollTimeoutMs = 4000;

    explicit FloorZoneViewModel(QObject* parent = nullptr);
    ~FloorZoneViewModel() override;

    QString kind() const { return _kind; }
    void setKind(const QString& kind);
    QString zoneId() const { return _zoneId; }
    void setZoneId(const QString& id);

    QString title() const { return config().title; }
    QString label() const { return config().label; }
    QStringList synthesis() const { return config().synthesis; }
    QVariantList advisory() const;
    QString embedUrl() const;
    QString moduleId() const;
    QString caption() const { return _caption; }
    bool hasMetrics() const { return _metrics.has_value(); }
    QString cameraTone() const;
    QColor accentColor() const { return FloorRules::toneAccent(cameraTone()); }
    QVariantList stats() const;
    QVariantList zones() const;
    bool fetchInFlight() const { return _inFlight; }

    // The zone's record, the fallback for an id not in the table.
    FloorZoneConfig config() const;
    static FloorZoneConfig configFor(const QString& kind, const QString& zoneId);
    // The zone keys of the deployment's demo businesses.
    static QString restaurantZoneKey();
    static QString retailZoneKey();
    static QStringList zoneOrder(const QString& kind);
    const std::optional<FloorLiveMetrics>& metrics() const { return _metrics; }
    // The screen-context envelope: id, title, label and, once polled, liveHeadcount and liveAlertCount.
    ordered_json serialize() const;

    // The page's start: the screen context's envelope, the first poll at once and the 30 s timer.
    Q_INVOKABLE void start(SingleEntityScreenContext* screenContext = nullptr);
    // One poll (nothing while one is in flight).
    Q_INVOKABLE void fetch();
    // The page goes: the timer stops, an answer still out is dropped.
    Q_INVOKABLE void dispose();

    // For tests: the clock the caption's relative time is measured with.
    void setClock(std::function<QDateTime()> now) { _now = std::move(now); }
    const QTimer& pollTimer() const { return _timer; }

signals:
    void zoneChanged();
    void metricsChanged();
    void fetchInFlightChanged();
    // A poll ended (whether or not it brought numbers).
    void fetchFinished(bool applied);

private:
    QCoro::Task<void> poll();
    void setInFlight(bool value);
    void updateCaption();
    QDateTime now() const { return _now ? _now() : AppClock::nowUtc(); }

    QString _kind = QStringLiteral("restaurant");
    QString _zoneId;
    QString _caption;
    std::optional<FloorLiveMetrics> _metrics;
    bool _inFlight = false;
    bool _disposed = false;
    QTimer _timer;
    QNetworkAccessManager _network;
    std::function<QDateTime()> _now;
};
