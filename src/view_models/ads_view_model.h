#pragma once
// The app-wide state of the ads pages: the platform filter and time range, the campaigns of every
// live platform with per-platform rollups, the daily series, the ad-set and ad caches, the written
// synthesis, and the five campaign changes with their one-change-per-campaign guard. One instance
// lives in the app scope; the ads page, the campaign page and the change dialogs share it.
//
// Loads: one at a time. A plain load asked while one runs (or after one has completed) is dropped;
// a forced load asked while one runs is kept, one at most, and runs next, so a new range shows
// its own window and a change's reload shows the change.
// Everything is cleared (data, caches, changes under way; late answers dropped) on sign-out and
// when the user or the leader acted for changes: no account sees another's ads.
#include "core/qml_properties.h"
#include "models/analytics/ads_analytics.h"
#include "services/analytics_service.h"
#include "view_models/async_view_model.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// One platform's totals. `currency` is the code all its accounts spend in; `mixedCurrency` when
// its accounts spend in several (its spend is then no single amount).
struct PlatformRollup {
    AdsPlatform platform = AdsPlatform::meta;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;
    std::optional<QString> currency;
    bool mixedCurrency = false;
    double clickRate() const { return impressions > 0 ? double(clicks) / double(impressions) : 0; }
};

struct AdSetsResult {
    QList<AdSet> adSets;
    QStringList errors;
    bool isEmpty() const { return adSets.isEmpty(); }
};
struct AdsResult {
    QList<Ad> ads;
    QStringList errors;
    bool isEmpty() const { return ads.isEmpty(); }
};

// The synthesis of the ads page, from the view model's figures (pure, for tests).
namespace AdsSynthesis {
struct Advisory {
    QString label;
    QString text;
    QString tone;  // "warning", "info"
};
struct Totals {
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;
    // The one currency of all the spend (none: "$"), or several (then spend is not a sum).
    std::optional<QString> currency;
    bool mixedCurrency = false;
};
// `rollups` in live-platform order (platforms without one left out).
QStringList observations(const Totals& totals, const QList<PlatformRollup>& rollups, const QList<AdCampaignMetrics>& visible);
QList<Advisory> recommendations(const Totals& totals, const QList<PlatformRollup>& rollups);
}  // namespace AdsSynthesis

class AdsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    READ_PROPERTY(QString, platform, changed, _platform ? AdsPlatforms::wireName(*_platform) : QString())
    READ_PROPERTY(QString, range, changed, AdsTimeRanges::key(_range))
    READ_PROPERTY(bool, isLoading, changed, _isLoading)
    READ_PROPERTY(bool, hasLoaded, changed, _hasLoaded)
    READ_PROPERTY(bool, isRefreshing, changed, _isRefreshing)
    READ_PROPERTY(QString, error, changed, _error)
    // The accounts whose figures did not come ("<account>: <its error>"): the totals, the written
    // read and the campaigns leave them out.
    READ_PROPERTY(QStringList, accountErrors, changed, _accountErrors)
    READ_PROPERTY(qint64, totalImpressions, changed, _totals.impressions)
    READ_PROPERTY(qint64, totalClicks, changed, _totals.clicks)
    // The spend of all platforms when they spend in one currency; 0 when in several.
    READ_PROPERTY(double, totalSpend, changed, _totals.mixedCurrency ? 0 : _totals.spend)
    // The campaign list and what is made of it change only with a load's answer, the platform
    // filter or a reset: they notify apart, so a change under way (or any other notice) does not
    // rebuild a table of thousands of rows.
    Q_PROPERTY(QVariantList visibleCampaigns READ visibleCampaignRows NOTIFY campaignsChanged)
    READ_PROPERTY(int, campaignsRevision, campaignsChanged, _campaignsRevision)
    Q_PROPERTY(QStringList observations READ observationTexts NOTIFY changed)
    Q_PROPERTY(QVariantList recommendations READ recommendationRows NOTIFY changed)
    Q_PROPERTY(QVariantList platformChips READ platformChips CONSTANT)
    COMPUTED_PROPERTY(bool, canManage, viewerChanged)
    READ_PROPERTY(QStringList, changing, changed, QStringList(_inFlight.begin(), _inFlight.end()))
    // What the page's screen snapshot holds of each visible campaign, and its summary.
    COMPUTED_PROPERTY(QVariantList, snapshotItems, campaignsChanged)
    COMPUTED_PROPERTY(QString, snapshotSummary, campaignsChanged)
public:
    explicit AdsViewModel(QObject* parent = nullptr);
    explicit AdsViewModel(AnalyticsService service, QObject* parent = nullptr);
    ~AdsViewModel() override;

    std::optional<AdsPlatform> platformFilter() const { return _platform; }
    AdsTimeRange timeRange() const { return _range; }
    const AdsSynthesis::Totals& totals() const { return _totals; }
    const QList<AdCampaignMetrics>& campaigns() const { return _campaigns; }
    QList<AdCampaignMetrics> visibleCampaigns() const;
    const QList<AdDailyMetric>& daily() const { return _daily; }
    std::optional<PlatformRollup> rollupFor(AdsPlatform p) const;
    QList<PlatformRollup> liveRollups() const;
    std::optional<AdSetsResult> adSetsFor(AdsPlatform p, const QString& campaignId) const;
    std::optional<AdsResult> adsFor(AdsPlatform p, const QString& adSetId) const;
    QVariantList visibleCampaignRows() const;
    QStringList observationTexts() const;
    QVariantList recommendationRows() const;
    static QVariantList platformChips();

    // A row's address ("/ads/<platform>/<encoded id>") and the record the route hands its page.
    Q_INVOKABLE static QString campaignLocation(const QVariant& campaign);
    Q_INVOKABLE static QVariant campaignExtra(const QVariant& campaign);
    // The row of a record handed by the route (null for anything else).
    Q_INVOKABLE static QVariant campaignRowOf(const QVariant& extra);

    // The campaign rows sorted by a column of the table (0 name … 6 CTR; another column, or an
    // empty direction, keeps the view model's order). `direction` "ascending" or "descending".
    Q_INVOKABLE QVariantList sortedCampaigns(int column, const QString& direction) const;
    static QList<AdCampaignMetrics> sortCampaigns(QList<AdCampaignMetrics> rows, int column, const QString& direction);
    // What a screen reader says for a campaign's row: "<name>, <account>, <platform>, <n> impressions",
    // "Untitled campaign" without a name, the account's id without its name, "unknown account"
    // without either.
    static QString campaignRowLabel(const AdCampaignMetrics& campaign);

    // ----- loads ---------------------------------------------------------------------------------
    QCoro::Task<void> load(bool force = false);
    Q_INVOKABLE void reload(bool force = false);
    Q_INVOKABLE void setPlatform(const QString& wireName);
    Q_INVOKABLE void setRange(const QString& key);
    void setTimeRange(AdsTimeRange range);
    QCoro::Task<void> loadAdSetsFor(AdsPlatform p, QString campaignId);
    QCoro::Task<void> loadAdsFor(AdsPlatform p, QString adSetId, QString campaignId);

    // ----- the QML face of the caches and the campaign page --------------------------------------
    Q_INVOKABLE void requestAdSets(const QString& platform, const QString& campaignId);
    Q_INVOKABLE void requestAds(const QString& platform, const QString& adSetId, const QString& campaignId);
    // {"state": "loading"|"empty"|"rows", "adSets"|"ads": [...], "errors": [...]}
    Q_INVOKABLE QVariantMap adSetsView(const QString& platform, const QString& campaignId) const;
    Q_INVOKABLE QVariantMap adsView(const QString& platform, const QString& adSetId) const;
    // The campaign of an address: found among all campaigns (not the filtered ones), or null.
    Q_INVOKABLE QVariant campaignAt(const QString& platform, const QString& campaignId) const;
    // {"dates": [...], "values": [...], "max": n, "labels": [...]} of one platform's daily rows.
    Q_INVOKABLE QVariantMap dailyTrend(const QString& platform) const;
    // The campaign page's texts of one campaign row: tiles, description.
    Q_INVOKABLE QVariantMap campaignDetail(const QVariant& campaign) const;
    static QString describe(const AdCampaignMetrics& c, AdsPlatform p);

    // ----- changes -------------------------------------------------------------------------------
    // Each answers (ok, reason); refused (not ok, no reason, nothing sent) without an ad account
    // id, on a failed precondition, or while another change of the same campaign runs. A success
    // answers after the forced reload it starts.
    QCoro::Task<AdsMutationResult> setCampaignActive(bool active, QString adAccountId, QString campaignId, QString platform);
    QCoro::Task<AdsMutationResult> setCampaignBudget(QString adAccountId, QString campaignId, std::optional<QString> currency,
                                                     QString platform, QString type, double amount);
    QCoro::Task<AdsMutationResult> setCampaignSchedule(QString adAccountId, QString campaignId, std::optional<QDate> startDate,
                                                       std::optional<QDate> endDate, QString platform);
    QCoro::Task<AdsMutationResult> setDayparting(QString adAccountId, QString audienceId, QString platform,
                                                 QList<AdsDaypartWindow> windows);
    QCoro::Task<AdsMutationResult> deleteCampaign(QString adAccountId, QString campaignId, QString platform);

    // The table menu's actions and the dialogs' saves, with their toasts. `campaign` is a row of
    // visibleCampaigns. Each emits changeDone(key, ok) once it has answered.
    Q_INVOKABLE void pause(const QVariant& campaign);
    Q_INVOKABLE void resume(const QVariant& campaign);
    Q_INVOKABLE void remove(const QVariant& campaign);
    Q_INVOKABLE void openEditor(const QVariant& campaign);
    // The dialogs' checks: an error text, or empty when the input may be sent.
    Q_INVOKABLE static QString budgetError(const QString& amountText);
    Q_INVOKABLE static QString scheduleError(const QVariant& start, const QVariant& end);
    // `windows`: [{days: [..], startMinute, endMinute}]
    Q_INVOKABLE static QString windowsError(const QVariantList& windows);
    // Only digits and "." of what was typed.
    Q_INVOKABLE static QString amountTyped(const QString& text);
    Q_INVOKABLE static QString currencyHintOf(const QVariant& campaign);
    Q_INVOKABLE static QString scheduleSummary(const QVariant& start, const QVariant& end);
    Q_INVOKABLE static QString actionKeyOf(const QVariant& campaign);
    Q_INVOKABLE void saveBudget(const QVariant& campaign, const QString& type, const QString& amountText);
    Q_INVOKABLE void saveSchedule(const QVariant& campaign, const QVariant& start, const QVariant& end);
    Q_INVOKABLE void saveDayparting(const QVariant& campaign, const QVariantList& windows);
    // The external editor's address of a campaign (none for a platform without one).
    static std::optional<QUrl> externalEditUrl(const AdCampaignMetrics& c);

    // Drops everything (sign-out, another user, another leader).
    Q_INVOKABLE void reset();
    // The viewer: the signed-in user and the leader acted for; a change resets.
    void setViewer(const QString& userId, const QString& leaderId);

    static QString actionKey(const QString& platform, const QString& id) { return platform + u':' + id; }

signals:
    void changed();
    void campaignsChanged();
    void viewerChanged();
    // A change of a campaign (its action key) has answered; the dialogs close on it.
    void changeDone(const QString& key, bool ok);
    // The loads under way are done (or were dropped by a reset).
    void loadFinished();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    struct LoadAnswer {
        QMap<AdsPlatform, QList<AdsAccountStatsResult>> stats;
        QMap<AdsPlatform, QList<AdsAccountDailyResult>> daily;
        int failedStats = 0;
    };
    static QCoro::Task<LoadAnswer> fetchAll(AnalyticsService service, QDateTime start, QDateTime end);
    // `range`: the window the answer is of.
    void applyAnswer(const LoadAnswer& answer, AdsTimeRange range);
    // Forgets the figures shown (another window's, which a failed read does not replace).
    void dropFigures();
    QCoro::Task<void> runLoad();
    QCoro::Task<AdsMutationResult> guarded(QString adAccountId, QString key,
                                           std::function<QCoro::Task<AdsMutationResult>(AnalyticsService&)> call);
    QCoro::Task<void> changeFlow(QString key, std::function<QCoro::Task<AdsMutationResult>()> call, QString successText,
                                 QString fallbackText);
    void toastOutcome(const AdsMutationResult& result, const QString& successText, const QString& fallbackText);
    QDateTime now() const;

    AnalyticsService _service;
    std::optional<AdsPlatform> _platform;
    AdsTimeRange _range = AdsTimeRange::last30Days;
    // The window of the figures shown (while hasLoaded).
    AdsTimeRange _shownRange = AdsTimeRange::last30Days;
    bool _isLoading = false;
    bool _hasLoaded = false;
    bool _isRefreshing = false;
    bool _forcedPending = false;
    QString _error;
    AdsSynthesis::Totals _totals;
    QMap<AdsPlatform, PlatformRollup> _rollups;
    QList<AdCampaignMetrics> _campaigns;
    QList<AdDailyMetric> _daily;
    QStringList _accountErrors;
    QHash<QString, AdSetsResult> _adSets;
    QHash<QString, AdsResult> _ads;
    // The request under way per cache key: an answer is stored only while its own ticket is still
    // the key's (a range change or a reset forgets the tickets, so older answers fall away).
    QHash<QString, std::shared_ptr<int>> _loadingAdSets;
    QHash<QString, std::shared_ptr<int>> _loadingAds;
    QSet<QString> _inFlight;
    // Renewed by reset(): a change that answers after it touches nothing it no longer owns.
    std::shared_ptr<int> _session = std::make_shared<int>(0);
    QString _viewer;
    int _campaignsRevision = 0;
    void campaignsReplaced()
    {
        ++_campaignsRevision;
        emit campaignsChanged();
    }
};
