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
#include "core/qml_properties.h"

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
    WRITE_PROPERTY(QString, kind, setKind, zoneChanged, _kind)
    WRITE_PROPERTY(QString, zoneId, setZoneId, zoneChanged, _zoneId)
    READ_PROPERTY(QString, title, zoneChanged, config().title)
    READ_PROPERTY(QString, label, zoneChanged, config().label)
    READ_PROPERTY(QStringList, synthesis, zoneChanged, config().synthesis)
    // {window, text, tone} per entry.
    COMPUTED_PROPERTY(QVariantList, advisory, zoneChanged)
    COMPUTED_PROPERTY(QString, embedUrl, zoneChanged)
    COMPUTED_PROPERTY(QString, moduleId, zoneChanged)
    READ_PROPERTY(QString, caption, metricsChanged, _caption)
    READ_PROPERTY(bool, hasMetrics, metricsChanged, _metrics.has_value())
    COMPUTED_PROPERTY(QString, cameraTone, metricsChanged)
    READ_PROPERTY(QColor, accentColor, metricsChanged, FloorRules::toneAccent(cameraTone()))
    // {value, label, tone} for the three stat tiles.
    COMPUTED_PROPERTY(QVariantList, stats, metricsChanged)
    // {name, count} in the page's zone order.
    COMPUTED_PROPERTY(QVariantList, zones, metricsChanged)
    READ_PROPERTY(bool, fetchInFlight, fetchInFlightChanged, _inFlight)
public:
    static constexpr int pollIntervalMs = 30000;
    static constexpr int pollTimeoutMs = 4000;

    explicit FloorZoneViewModel(QObject* parent = nullptr);
    ~FloorZoneViewModel() override;

    void setKind(const QString& kind);
    void setZoneId(const QString& id);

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
