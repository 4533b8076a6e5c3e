#pragma once
// The analytics page's state: the chosen range, the social data of that range (the snapshots
// folded into one entry per account and a summary), and what the social section draws of it.
// Each page makes its own. A range change starts a load at once, even while one runs; an answer
// that comes after a newer load began is dropped (the kit's load). Before the first load it shows
// as loading.
#include "core/qml_properties.h"
#include "models/analytics/social_analytics.h"
#include "view_models/async_view_model.h"
#include "view_models/social_chart.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QMap>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AnalyticsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, timeRange, timeRangeChanged, labelOf(_range))
    COMPUTED_PROPERTY(QVariantList, ranges, timeRangeChanged)
    READ_PROPERTY(bool, isSocialLoaded, dataChanged, _loaded)
    COMPUTED_PROPERTY(QVariantList, tiles, dataChanged)
    READ_PROPERTY(bool, chartVisible, dataChanged, _chart.visible)
    COMPUTED_PROPERTY(QVariantList, chartLines, dataChanged)
    READ_PROPERTY(QVariantList, chartBottomLabels, dataChanged, _chart.bottomLabels())
    READ_PROPERTY(QVariantList, chartGrid, dataChanged, _chart.gridLines())
    READ_PROPERTY(QVariantList, cardGroups, dataChanged, SocialChart::cardGroups(_platforms))
public:
    enum class TimeRange { day, week, month, quarter, year };
    static inline const QString loadFailedText = QStringLiteral("Failed to load social analytics");

    explicit AnalyticsViewModel(QObject* parent = nullptr);

    static QString labelOf(TimeRange range);
    // The range's start for a given now: 1, 7, 30, 90 or 365 days of seconds before it.
    static QDateTime startDate(TimeRange range, const QDateTime& now);

    TimeRange range() const { return _range; }
    const std::optional<SocialMediaSummary>& summary() const { return _summary; }
    const QList<PlatformMetricData>& platforms() const { return _platforms; }
    const QMap<QString, QString>& accountNames() const { return _accountNames; }

    Q_INVOKABLE QVariantList linePoints(int line, double width, double height) const
    {
        return _chart.linePoints(line, width, height);
    }
    Q_INVOKABLE QVariantList areaPoints(int line, double width, double height) const
    {
        return _chart.areaPoints(line, width, height);
    }

    // The first load (the page opened): only when the range's data is not in place.
    Q_INVOKABLE void start() { loadTabIfNeeded(); }
    // A pill: the selected range does nothing; another starts its load.
    Q_INVOKABLE void setTimeRange(const QString& label);
    void setRange(TimeRange range);
    // Pull to refresh: the range's data again.
    Q_INVOKABLE void refresh();
    QCoro::Task<bool> refreshTask();
    Q_INVOKABLE void bindScreenContext(ScreenContextRegistrar* registrar);
    ScreenSnapshot buildScreenSnapshot() const;

signals:
    void timeRangeChanged();
    void dataChanged();

private:
    void loadTabIfNeeded();
    QCoro::Task<bool> fetchSocialData();

    TimeRange _range = TimeRange::month;
    bool _loaded = false;
    std::optional<SocialMediaSummary> _summary;
    QList<PlatformMetricData> _platforms;
    QMap<QString, QString> _accountNames;
    SocialChart::Chart _chart;
};
