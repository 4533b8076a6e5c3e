#include "view_models/ads_view_model.h"

#include "services/auth_service.h"
#include "services/external_link_opener.h"
#include "services/user_feedback.h"
#include "services/user_questions.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"
#include "core/permission_utils.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QUrlQuery>
#include <algorithm>
#include <vector>
#include <cmath>

namespace {
const QString adsLoadFailed = QStringLiteral("Could not load your ads right now");

AdsPlatform adsPlatformOf(const QString& wire) { return AdsPlatforms::fromWire(wire); }
QString adsLabelOf(const QString& wire) { return AdsPlatforms::label(AdsPlatforms::fromWire(wire)); }

AdCampaignMetrics adsCampaignOf(const QVariant& v) { return AdCampaignMetrics::fromVariant(v.toMap()); }

std::optional<QDate> adsDateOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const QDateTime dt = v.toDateTime();
    if (dt.isValid())
        return dt.toLocalTime().date();
    const QDate d = v.toDate();
    return d.isValid() ? std::optional(d) : std::nullopt;
}
QString adsDisplayDate(const QDate& d)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2, %3").arg(QLatin1String(months[d.month() - 1])).arg(d.day()).arg(d.year());
}
}  // namespace

// ----- synthesis --------------------------------------------------------------------------------

namespace AdsSynthesis {
QStringList observations(const Totals& totals, const QList<PlatformRollup>& rollups, const QList<AdCampaignMetrics>& visible)
{
    QStringList out;
    // Amounts in different currencies are never added: with several, only the counts are told.
    const bool oneCurrency = !totals.mixedCurrency;
    const double spend = oneCurrency ? totals.spend : 0;
    if (spend != 0 || totals.impressions != 0) {
        const double rate = totals.impressions > 0 ? double(totals.clicks) / double(totals.impressions) : 0;
        if (spend > 0)
            out << QStringLiteral("You spent ") + AdsFormat::formatMoney(spend, true, totals.currency) +
                       QStringLiteral(" on ads in this window, reaching ") + AdsFormat::compact(totals.impressions) +
                       QStringLiteral(" impressions (") + AdsFormat::pct(rate) + QStringLiteral(" CTR).");
        else if (totals.impressions > 0)
            out << AdsFormat::compact(totals.impressions) + QStringLiteral(" impressions across your ads in this window (") +
                       AdsFormat::pct(rate) + QStringLiteral(" CTR).");
        if (oneCurrency && rollups.size() >= 2) {
            QList<PlatformRollup> bySpend = rollups;
            std::stable_sort(bySpend.begin(), bySpend.end(), [](const auto& a, const auto& b) { return a.spend > b.spend; });
            const PlatformRollup biggest = bySpend.first();
            out << AdsPlatforms::label(biggest.platform) + QStringLiteral(" is your biggest spend at ") +
                       AdsFormat::formatMoney(biggest.spend, true, totals.currency) + u'.';
            QList<PlatformRollup> byRate = bySpend;
            std::stable_sort(byRate.begin(), byRate.end(),
                             [](const auto& a, const auto& b) { return a.clickRate() > b.clickRate(); });
            const PlatformRollup best = byRate.first();
            if (best.platform != biggest.platform && best.clickRate() > 0)
                out << AdsPlatforms::label(best.platform) + QStringLiteral(" is converting the strongest at ") +
                           AdsFormat::pct(best.clickRate()) + QStringLiteral(" CTR.");
        }
        return out;
    }
    if (visible.isEmpty())
        return out;
    QStringList parts;
    for (CampaignStatus s : {CampaignStatus::active, CampaignStatus::paused, CampaignStatus::draft, CampaignStatus::inReview,
                             CampaignStatus::rejected, CampaignStatus::archived}) {
        const auto n = std::count_if(visible.begin(), visible.end(), [s](const auto& c) { return c.status == s; });
        if (n > 0)
            parts << QString::number(n) + u' ' + CampaignStatuses::label(s).toLower();
    }
    const auto noStatus = std::count_if(visible.begin(), visible.end(), [](const auto& c) { return !c.status; });
    if (noStatus > 0)
        parts << QString::number(noStatus) + QStringLiteral(" without status info");
    if (!parts.isEmpty())
        out << QStringLiteral("You have ") + QString::number(visible.size()) +
                   (visible.size() == 1 ? QStringLiteral(" campaign") : QStringLiteral(" campaigns")) +
                   QStringLiteral(" on file (") + parts.join(QStringLiteral(", ")) +
                   QStringLiteral(") — but none of them ran this window.");
    return out;
}

QList<Advisory> recommendations(const Totals& totals, const QList<PlatformRollup>& rollups)
{
    QList<Advisory> out;
    if (totals.mixedCurrency)
        return out;
    QList<PlatformRollup> spending;
    for (const auto& r : rollups)
        if (r.spend > 0)
            spending << r;
    if (spending.size() < 2)
        return out;
    QList<PlatformRollup> byRate = spending;
    std::stable_sort(byRate.begin(), byRate.end(), [](const auto& a, const auto& b) { return a.clickRate() > b.clickRate(); });
    const auto& best = byRate.first();
    const auto& worst = byRate.last();
    if (best.clickRate() > 0 && best.platform != worst.platform && worst.clickRate() < best.clickRate() / 2 &&
        worst.spend > 100) {
        const QString b = AdsPlatforms::label(best.platform);
        const QString w = AdsPlatforms::label(worst.platform);
        out << Advisory{QStringLiteral("This week"),
                        QStringLiteral("Shift some ") + w + QStringLiteral(" budget to ") + b + QStringLiteral(" — ") + b +
                            QStringLiteral("'s CTR is more than double ") + w + QStringLiteral("'s right now."),
                        QStringLiteral("warning")};
    }
    for (const auto& r : spending)
        if (r.spend < 100)
            out << Advisory{QStringLiteral("Soon"),
                            AdsPlatforms::label(r.platform) +
                                QStringLiteral(" spend is small — either grow it or pause it so it stops muddying the signal."),
                            QStringLiteral("info")};
    return out;
}
}  // namespace AdsSynthesis

// ----- the view model ---------------------------------------------------------------------------

AdsViewModel::AdsViewModel(QObject* parent) : AdsViewModel(AnalyticsService(), parent) {}

AdsViewModel::AdsViewModel(AnalyticsService service, QObject* parent) : AsyncViewModel(parent), _service(service)
{
    auto& auth = AuthService::instance();
    _viewer = auth.currentUser() ? auth.currentUser()->id + u'|' : QString(u'|');
    // A sign-out always starts afresh, also when the user was never told apart (a session restored
    // from its token alone).
    connect(&auth, &AuthService::signedOut, this, [this] {
        _viewer = QStringLiteral("|");
        reset();
        emit viewerChanged();
    });
    connect(&auth, &AuthService::currentUserChanged, this, [this] {
        const auto& user = AuthService::instance().currentUser();
        setViewer(user ? user->id : QString(), _viewer.section(u'|', 1));
    });
}

AdsViewModel::~AdsViewModel() = default;

QDateTime AdsViewModel::now() const { return AppClock::now(); }

void AdsViewModel::setViewer(const QString& userId, const QString& leaderId)
{
    const QString viewer = userId + u'|' + leaderId;
    if (viewer == _viewer)
        return;
    _viewer = viewer;
    reset();
    emit viewerChanged();
}

void AdsViewModel::reset()
{
    dropPendingLoads();
    _session = std::make_shared<int>(0);
    _platform.reset();
    _range = AdsTimeRange::last30Days;
    _isLoading = _hasLoaded = _isRefreshing = _forcedPending = false;
    _error.clear();
    _totals = {};
    _rollups.clear();
    _campaigns.clear();
    _daily.clear();
    _accountErrors.clear();
    _adSets.clear();
    _ads.clear();
    _loadingAdSets.clear();
    _loadingAds.clear();
    _inFlight.clear();
    emit changed();
    campaignsReplaced();
    emit loadFinished();
}

bool AdsViewModel::canManage() const { return PermissionUtils::hasPermission(QStringLiteral("ads_management")); }

QList<AdCampaignMetrics> AdsViewModel::visibleCampaigns() const
{
    if (!_platform)
        return _campaigns;
    QList<AdCampaignMetrics> out;
    const QString wire = AdsPlatforms::wireName(*_platform);
    for (const auto& c : _campaigns)
        if (c.platform == wire)
            out << c;
    return out;
}

std::optional<PlatformRollup> AdsViewModel::rollupFor(AdsPlatform p) const
{
    const auto it = _rollups.constFind(p);
    return it == _rollups.constEnd() ? std::nullopt : std::optional(*it);
}

QList<PlatformRollup> AdsViewModel::liveRollups() const
{
    QList<PlatformRollup> out;
    for (AdsPlatform p : AdsPlatforms::live())
        if (auto r = rollupFor(p))
            out << *r;
    return out;
}

QVariantList AdsViewModel::visibleCampaignRows() const
{
    QVariantList out;
    for (const auto& c : visibleCampaigns())
        out << c.toVariant();
    return out;
}

QStringList AdsViewModel::observationTexts() const
{
    return AdsSynthesis::observations(_totals, liveRollups(), visibleCampaigns());
}

QVariantList AdsViewModel::recommendationRows() const
{
    QVariantList out;
    for (const auto& a : AdsSynthesis::recommendations(_totals, liveRollups()))
        out << QVariantMap{
            {QStringLiteral("label"), a.label}, {QStringLiteral("text"), a.text}, {QStringLiteral("tone"), a.tone}};
    return out;
}

QVariantList AdsViewModel::platformChips()
{
    QVariantList out;
    for (AdsPlatform p : AdsPlatforms::all())
        out << QVariantMap{{QStringLiteral("value"), AdsPlatforms::wireName(p)},
                           {QStringLiteral("label"), AdsPlatforms::label(p)},
                           {QStringLiteral("live"), AdsPlatforms::isLive(p)}};
    return out;
}

QVariantList AdsViewModel::snapshotItems() const
{
    QVariantList out;
    for (const auto& c : visibleCampaigns()) {
        QVariantMap m{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}, {QStringLiteral("platform"), c.platform}};
        if (c.status)
            m.insert(QStringLiteral("status"), CampaignStatuses::name(*c.status));
        if (c.adAccountName)
            m.insert(QStringLiteral("account"), *c.adAccountName);
        m.insert(QStringLiteral("spend"), c.metrics.spend);
        m.insert(QStringLiteral("impressions"), c.metrics.impressions);
        m.insert(QStringLiteral("clicks"), c.metrics.clicks);
        out << m;
    }
    return out;
}

QString AdsViewModel::snapshotSummary() const
{
    const auto visible = visibleCampaigns();
    if (visible.isEmpty())
        return QStringLiteral("No campaigns in this window.");
    double spend = 0;
    for (const auto& c : visible)
        spend += c.metrics.spend;
    return QString::number(visible.size()) + QStringLiteral(" campaigns · spend ") + QString::number(spend, 'f', 0);
}

QString AdsViewModel::campaignLocation(const QVariant& campaign)
{
    const QVariantMap m = campaign.toMap();
    return QStringLiteral("/ads/") + m.value(QStringLiteral("platform")).toString() + u'/' +
           QString::fromUtf8(QUrl::toPercentEncoding(m.value(QStringLiteral("id")).toString()));
}

QVariant AdsViewModel::campaignExtra(const QVariant& campaign)
{
    return QVariant::fromValue(AdCampaignMetrics::fromVariant(campaign.toMap()));
}

QVariant AdsViewModel::campaignRowOf(const QVariant& extra)
{
    if (!extra.isValid() || extra.metaType() != QMetaType::fromType<AdCampaignMetrics>())
        return {};
    return extra.value<AdCampaignMetrics>().toVariant();
}

// ----- sorting ----------------------------------------------------------------------------------

QList<AdCampaignMetrics> AdsViewModel::sortCampaigns(QList<AdCampaignMetrics> rows, int column, const QString& direction)
{
    if (direction.isEmpty() || column < 0 || column > 6)
        return rows;
    using Key = std::optional<QVariant>;
    auto keyOf = [column](const AdCampaignMetrics& c) -> Key {
        switch (column) {
        case 0: return QVariant(c.name.toLower());
        case 1: {
            QString account = c.adAccountName.value_or(QString());
            if (account.isEmpty())
                account = c.adAccountId.value_or(QString());
            return QVariant(account.toLower());
        }
        case 2: return QVariant(c.platform);
        case 3: return QVariant(c.createdAt.value_or(QString()));
        case 4: return QVariant(c.metrics.impressions);
        case 5: return QVariant(c.metrics.spend);
        case 6: return QVariant(c.metrics.ctr);
        }
        return std::nullopt;
    };
    const bool descending = direction == QLatin1String("descending");
    std::stable_sort(rows.begin(), rows.end(), [&](const AdCampaignMetrics& a, const AdCampaignMetrics& b) {
        const Key ka = keyOf(a), kb = keyOf(b);
        if (!ka || !kb)
            return ka.has_value() && !kb.has_value();  // an absent key goes last either way
        int cmp = 0;
        if (ka->typeId() == QMetaType::QString)
            cmp = ka->toString().compare(kb->toString());  // by code units
        else
            cmp = ka->toDouble() < kb->toDouble() ? -1 : ka->toDouble() > kb->toDouble() ? 1 : 0;
        return descending ? cmp > 0 : cmp < 0;
    });
    return rows;
}

QString AdsViewModel::campaignRowLabel(const AdCampaignMetrics& campaign)
{
    QString account = campaign.adAccountName.value_or(QString());
    if (account.isEmpty())
        account = campaign.adAccountId.value_or(QString());
    if (account.isEmpty())
        account = QStringLiteral("unknown account");
    const QString name = campaign.name.isEmpty() ? QStringLiteral("Untitled campaign") : campaign.name;
    return name + QStringLiteral(", ") + account + QStringLiteral(", ") + campaign.platform + QStringLiteral(", ") +
           QString::number(campaign.metrics.impressions) + QStringLiteral(" impressions");
}

QVariantList AdsViewModel::sortedCampaigns(int column, const QString& direction) const
{
    QVariantList out;
    for (const auto& c : sortCampaigns(visibleCampaigns(), column, direction)) {
        QVariantMap row = c.toVariant();
        row.insert(QStringLiteral("rowLabel"), campaignRowLabel(c));
        out << row;
    }
    return out;
}

// ----- loads ------------------------------------------------------------------------------------

void AdsViewModel::reload(bool force)
{
    auto task = load(force);
    Q_UNUSED(task);
}

QCoro::Task<void> AdsViewModel::load(bool force)
{
    if (_isLoading) {
        // One forced load waits its turn; plain ones are dropped.
        if (force)
            _forcedPending = true;
        co_return;
    }
    if (_hasLoaded && !force)
        co_return;
    auto task = runLoad();
    co_await std::move(task);
}

QCoro::Task<void> AdsViewModel::runLoad()
{
    QPointer<AdsViewModel> self(this);
    const std::shared_ptr<int> session = _session;
    do {
        _forcedPending = false;
        _isLoading = true;
        _isRefreshing = _hasLoaded;
        _error.clear();
        emit changed();
        const QDateTime end = now();
        const QDateTime start = AdsTimeRanges::startDate(_range, end);
        const AnalyticsService service = _service;
        const AdsTimeRange range = _range;
        auto task = AsyncViewModel::load([service, start, end] { return fetchAll(service, start, end); },
                                         [this, range](LoadAnswer answer) { applyAnswer(answer, range); });
        co_await std::move(task);
        // A reset while the load ran has started afresh: it owns the flags now.
        if (!self || session != self->_session)
            co_return;
    } while (_forcedPending);
    _isLoading = false;
    _isRefreshing = false;
    emit changed();
    emit loadFinished();
}

QCoro::Task<AdsViewModel::LoadAnswer> AdsViewModel::fetchAll(AnalyticsService service, QDateTime start, QDateTime end)
{
    LoadAnswer answer;
    // All statistics first, started together; then all daily breakdowns. Each is awaited in turn
    // (QCoro 0.8 has no whenAll); a platform that fails counts as no accounts.
    std::vector<QCoro::Task<QList<AdsAccountStatsResult>>> stats;
    for (AdsPlatform p : AdsPlatforms::live())
        stats.push_back(service.getAdsStats(start, end, AdsPlatforms::wireName(p)));
    for (int i = 0; i < int(stats.size()); ++i) {
        const AdsPlatform p = AdsPlatforms::live().at(i);
        try {
            answer.stats.insert(p, co_await std::move(stats[i]));
        } catch (const std::exception& e) {
            ++answer.failedStats;
            debugPrint(QStringLiteral("[AdsVM] stats of ") + AdsPlatforms::wireName(p) + QStringLiteral(" failed: ") +
                       QString::fromUtf8(e.what()));
        }
    }
    std::vector<QCoro::Task<QList<AdsAccountDailyResult>>> daily;
    for (AdsPlatform p : AdsPlatforms::live())
        daily.push_back(service.getAdsDailyBreakdown(start, end, AdsPlatforms::wireName(p)));
    for (int i = 0; i < int(daily.size()); ++i) {
        const AdsPlatform p = AdsPlatforms::live().at(i);
        try {
            answer.daily.insert(p, co_await std::move(daily[i]));
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[AdsVM] daily of ") + AdsPlatforms::wireName(p) + QStringLiteral(" failed: ") +
                       QString::fromUtf8(e.what()));
        }
    }
    co_return answer;
}

void AdsViewModel::applyAnswer(const LoadAnswer& answer, AdsTimeRange range)
{
    // Nothing answered at all: the service is out of reach. The earlier data of the same window
    // stays on screen under the banner; another window's would read as this one's, so it goes.
    if (answer.failedStats == AdsPlatforms::live().size()) {
        debugPrint(QStringLiteral("[AdsVM] load failed: no platform answered"));
        _error = adsLoadFailed;
        if (_hasLoaded && _shownRange != range)
            dropFigures();
        return;
    }
    QStringList accountErrors;
    QList<AdCampaignMetrics> campaigns;
    QMap<AdsPlatform, PlatformRollup> rollups;
    AdsSynthesis::Totals totals;
    bool anySpend = false;
    for (AdsPlatform p : AdsPlatforms::live()) {
        const QString wire = AdsPlatforms::wireName(p);
        bool answered = false;
        PlatformRollup rollup;
        rollup.platform = p;
        bool currencySeen = false;
        for (const auto& account : answer.stats.value(p)) {
            if (account.error) {
                // Left out of every figure, and said so.
                const QString name = account.displayName.value_or(QString()).isEmpty() ? account.adAccountId
                                                                                       : *account.displayName;
                const QString why = account.error->trimmed();
                accountErrors << (name.isEmpty() || why.isEmpty() ? name + why : name + QStringLiteral(": ") + why);
                continue;
            }
            answered = true;
            if (account.totalStats) {
                rollup.impressions += account.totalStats->impressions;
                rollup.clicks += account.totalStats->clicks;
                rollup.spend += account.totalStats->spend;
            }
            // The account's currency: its totals', else its first campaign's that says one.
            std::optional<QString> currency = account.totalStats ? account.totalStats->currency : std::nullopt;
            for (const auto& c : account.campaigns)
                if (!currency && c.metrics.currency)
                    currency = c.metrics.currency;
            const bool spends = account.totalStats && account.totalStats->spend != 0;
            if (spends) {
                const std::optional<QString> code = currency ? std::optional(currency->toUpper()) : std::nullopt;
                if (!currencySeen) {
                    rollup.currency = code;
                    currencySeen = true;
                } else if (rollup.currency != code) {
                    rollup.mixedCurrency = true;
                }
            }
            for (auto c : account.campaigns) {
                c.platform = wire;
                c.adAccountId = account.adAccountId;
                c.adAccountName = account.displayName;
                c.accountLocked = account.accountLocked;
                c.accountLockReason = account.accountLockReason;
                campaigns << c;
            }
        }
        if (!answered)
            continue;
        rollups.insert(p, rollup);
        totals.impressions += rollup.impressions;
        totals.clicks += rollup.clicks;
        if (rollup.spend != 0) {
            if (rollup.mixedCurrency || (anySpend && totals.currency != rollup.currency))
                totals.mixedCurrency = true;
            if (!anySpend)
                totals.currency = rollup.currency;
            anySpend = true;
            totals.spend += rollup.spend;
        }
    }
    std::stable_sort(campaigns.begin(), campaigns.end(),
                     [](const auto& a, const auto& b) { return a.metrics.impressions > b.metrics.impressions; });
    QList<AdDailyMetric> daily;
    for (AdsPlatform p : AdsPlatforms::live()) {
        for (const auto& account : answer.daily.value(p)) {
            if (account.error)
                continue;
            for (auto row : account.daily) {
                row.platform = AdsPlatforms::wireName(p);
                daily << row;
            }
        }
    }
    _totals = totals;
    _rollups = rollups;
    _campaigns = campaigns;
    _daily = daily;
    _accountErrors = accountErrors;
    _hasLoaded = true;
    _shownRange = range;
    campaignsReplaced();
}

void AdsViewModel::dropFigures()
{
    _hasLoaded = false;
    _totals = {};
    _rollups.clear();
    _campaigns.clear();
    _daily.clear();
    _accountErrors.clear();
    campaignsReplaced();
}

QCoro::Task<void> AdsViewModel::reloadAfterAction()
{
    auto task = load(true);
    co_await std::move(task);
}

void AdsViewModel::setPlatform(const QString& wireName)
{
    const std::optional<AdsPlatform> next = wireName.isEmpty() ? std::nullopt : AdsPlatforms::exactly(wireName);
    if (!wireName.isEmpty() && !next)
        return;
    if (next == _platform)
        return;
    _platform = next;
    emit changed();
    campaignsReplaced();
}

void AdsViewModel::setRange(const QString& key)
{
    if (const auto r = AdsTimeRanges::fromKey(key))
        setTimeRange(*r);
}

void AdsViewModel::setTimeRange(AdsTimeRange range)
{
    if (range == _range)
        return;
    _range = range;
    _adSets.clear();
    _ads.clear();
    // Requests under way for the old window are forgotten: their answers are not stored.
    _loadingAdSets.clear();
    _loadingAds.clear();
    emit changed();
    reload(true);
}

// ----- ad sets and ads --------------------------------------------------------------------------

namespace {
QString adsCacheKey(AdsPlatform p, const QString& id) { return AdsPlatforms::wireName(p) + u':' + id; }
QString adsErrorLine(const std::optional<QString>& displayName, const QString& error)
{
    return displayName && !displayName->isEmpty() ? *displayName + QStringLiteral(": ") + error : error;
}
}  // namespace

QCoro::Task<void> AdsViewModel::loadAdSetsFor(AdsPlatform p, QString campaignId)
{
    const QString key = adsCacheKey(p, campaignId);
    if (_loadingAdSets.contains(key) || _adSets.contains(key))
        co_return;
    QPointer<AdsViewModel> self(this);
    const auto ticket = std::make_shared<int>(0);
    _loadingAdSets.insert(key, ticket);
    emit changed();
    const QDateTime end = now();
    const QDateTime start = AdsTimeRanges::startDate(_range, end);
    AdSetsResult result;
    try {
        AnalyticsService service = _service;
        auto task = service.listAdSetsForCampaign(campaignId, start, end, AdsPlatforms::wireName(p));
        const auto answer = co_await std::move(task);
        for (const auto& account : answer) {
            result.adSets << account.adSets;
            if (account.error && !account.error->isEmpty())
                result.errors << adsErrorLine(account.displayName, *account.error);
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AdsVM] loadAdSetsFor ") + key + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
        result = AdSetsResult{{}, {QStringLiteral("Could not load audiences right now")}};
    }
    if (!self || self->_loadingAdSets.value(key) != ticket)
        co_return;
    _loadingAdSets.remove(key);
    _adSets.insert(key, result);
    emit changed();
}

QCoro::Task<void> AdsViewModel::loadAdsFor(AdsPlatform p, QString adSetId, QString campaignId)
{
    const QString key = adsCacheKey(p, adSetId);
    if (_loadingAds.contains(key) || _ads.contains(key))
        co_return;
    QPointer<AdsViewModel> self(this);
    const auto ticket = std::make_shared<int>(0);
    _loadingAds.insert(key, ticket);
    emit changed();
    const QDateTime end = now();
    const QDateTime start = AdsTimeRanges::startDate(_range, end);
    AdsResult result;
    try {
        AnalyticsService service = _service;
        auto task = service.listAdsForAudience(adSetId, campaignId, start, end, AdsPlatforms::wireName(p));
        const auto answer = co_await std::move(task);
        for (const auto& account : answer) {
            result.ads << account.ads;
            if (account.error && !account.error->isEmpty())
                result.errors << adsErrorLine(account.displayName, *account.error);
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AdsVM] loadAdsFor ") + key + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
        result = AdsResult{{}, {QStringLiteral("Could not load ads right now")}};
    }
    if (!self || self->_loadingAds.value(key) != ticket)
        co_return;
    _loadingAds.remove(key);
    _ads.insert(key, result);
    emit changed();
}

std::optional<AdSetsResult> AdsViewModel::adSetsFor(AdsPlatform p, const QString& campaignId) const
{
    const auto it = _adSets.constFind(adsCacheKey(p, campaignId));
    return it == _adSets.constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<AdsResult> AdsViewModel::adsFor(AdsPlatform p, const QString& adSetId) const
{
    const auto it = _ads.constFind(adsCacheKey(p, adSetId));
    return it == _ads.constEnd() ? std::nullopt : std::optional(*it);
}

void AdsViewModel::requestAdSets(const QString& platform, const QString& campaignId)
{
    auto task = loadAdSetsFor(adsPlatformOf(platform), campaignId);
    Q_UNUSED(task);
}

void AdsViewModel::requestAds(const QString& platform, const QString& adSetId, const QString& campaignId)
{
    auto task = loadAdsFor(adsPlatformOf(platform), adSetId, campaignId);
    Q_UNUSED(task);
}

QVariantMap AdsViewModel::adSetsView(const QString& platform, const QString& campaignId) const
{
    const auto result = adSetsFor(adsPlatformOf(platform), campaignId);
    if (!result)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    QVariantList rows;
    for (const auto& s : result->adSets)
        rows << s.toVariant();
    return {
        {QStringLiteral("state"), rows.isEmpty() && result->errors.isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows")},
        {QStringLiteral("adSets"), rows},
        {QStringLiteral("errors"), result->errors}};
}

QVariantMap AdsViewModel::adsView(const QString& platform, const QString& adSetId) const
{
    const auto result = adsFor(adsPlatformOf(platform), adSetId);
    if (!result)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    QVariantList rows;
    for (const auto& a : result->ads)
        rows << a.toVariant();
    return {
        {QStringLiteral("state"), rows.isEmpty() && result->errors.isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows")},
        {QStringLiteral("ads"), rows},
        {QStringLiteral("errors"), result->errors}};
}

QVariant AdsViewModel::campaignAt(const QString& platform, const QString& campaignId) const
{
    for (const auto& c : _campaigns)
        if (c.id == campaignId && c.platform == platform)
            return c.toVariant();
    return {};
}

QVariantMap AdsViewModel::dailyTrend(const QString& platform) const
{
    QMap<QString, qint64> perDate;  // sorted by text: chronological for year-month-day dates
    for (const auto& row : _daily)
        if (row.platform == platform)
            perDate[row.date] += row.impressions;
    QVariantList dates, values, labels, valueLabels;
    qint64 max = 0;
    for (auto it = perDate.cbegin(); it != perDate.cend(); ++it) {
        dates << it.key();
        values << it.value();
        valueLabels << AdsFormat::compact(it.value());
        max = std::max(max, it.value());
        const QStringList parts = it.key().split(u'-');
        labels << (parts.size() >= 3 ? parts.at(1) + u'/' + parts.at(2) : it.key());
    }
    const double axisMax = max == 0 ? 1 : double(max) * 1.1;
    const double step = max == 0 ? 1 : double(max) / 3;
    QVariantList ticks;
    for (double v = 0; v <= axisMax + 1e-9 && ticks.size() < 8; v += step)
        ticks << QVariantMap{{QStringLiteral("value"), v},
                             {QStringLiteral("label"), AdsFormat::compact(qint64(std::llround(v)))}};
    const int labelEvery = std::max(1, int(std::ceil(double(dates.size()) / 5)));
    return {{QStringLiteral("dates"), dates},           {QStringLiteral("values"), values},
            {QStringLiteral("labels"), labels},         {QStringLiteral("max"), max},
            {QStringLiteral("axisMax"), axisMax},       {QStringLiteral("ticks"), ticks},
            {QStringLiteral("labelEvery"), labelEvery}, {QStringLiteral("valueLabels"), valueLabels}};
}

QString AdsViewModel::describe(const AdCampaignMetrics& c, AdsPlatform p)
{
    const QString L = AdsPlatforms::label(p);
    if (c.metrics.impressions == 0) {
        if (c.status) {
            switch (*c.status) {
            case CampaignStatus::metaPendingBillingInfo:
                return L + QStringLiteral(" paused this — billing info is missing. Update the card on file in ") + L +
                       QStringLiteral(" Ads Manager and it'll resume.");
            case CampaignStatus::metaCampaignPaused:
                return QStringLiteral("Parent campaign is paused on ") + L +
                       QStringLiteral(". This sub-row is fine — it'll start running again when the parent resumes.");
            case CampaignStatus::metaPreapproved:
                return L + QStringLiteral(
                               " approved this but it hasn't started running yet. Numbers will start showing once it goes live.");
            case CampaignStatus::metaInProcess:
                return QStringLiteral("Still spinning up on ") + L +
                       QStringLiteral(". Give it a few hours — it'll start serving once setup completes.");
            case CampaignStatus::metaWithIssues:
                return L + QStringLiteral(" flagged a policy issue. Fix it in Ads Manager before it can keep running.");
            case CampaignStatus::linkedInCompleted:
                return QStringLiteral("Finished its run on ") + L +
                       QStringLiteral(" — wound down on schedule, no further spend expected.");
            case CampaignStatus::linkedInCanceled:
                return QStringLiteral("Cancelled on ") + L +
                       QStringLiteral(" before completion. The numbers below are what it managed before being killed.");
            default: break;
            }
        }
        switch (c.bucket()) {
        case CampaignStatusBucket::paused:
            if (c.status)
                return QStringLiteral("This campaign is paused on ") + L +
                       QStringLiteral(" — nothing reached anyone in the current window. Resume it from ") + L +
                       QStringLiteral(" Ads Manager when you're ready.");
            break;
        case CampaignStatusBucket::draft:
            return QStringLiteral("This is still a draft on ") + L + QStringLiteral(". Nothing is reaching anyone yet.");
        case CampaignStatusBucket::archived:
        case CampaignStatusBucket::deleted:
            return QStringLiteral("This campaign is archived on ") + L +
                   QStringLiteral(". Numbers below are whatever ran before it was put away.");
        case CampaignStatusBucket::inReview:
            return L + QStringLiteral(" is still reviewing this campaign. It hasn't started spending yet — once approved, I'll "
                                      "start summarising it here.");
        case CampaignStatusBucket::rejected:
            return L + QStringLiteral(" rejected this campaign. You'll need to fix the policy issue in ") + L +
                   QStringLiteral(" Ads Manager and resubmit before it can run.");
        case CampaignStatusBucket::active:
            return QStringLiteral("Active on ") + L +
                   QStringLiteral(", but no impressions yet in the current window. Either it just went live, the audience hasn't "
                                  "been reached yet, or the numbers haven't synced.");
        case CampaignStatusBucket::other: break;
        }
        return L + QStringLiteral(" hasn't reported any impressions for this campaign in the current window. Either it's "
                                  "brand-new, paused, or the numbers haven't synced yet.");
    }
    QString text = QStringLiteral("Reached ") + AdsFormat::compact(c.metrics.impressions) + QStringLiteral(" people on ") + L;
    if (c.metrics.clicks > 0)
        text += QStringLiteral(", drew ") + AdsFormat::compact(c.metrics.clicks) + QStringLiteral(" clicks (") +
                AdsFormat::formatPct(c.metrics.ctr) + QStringLiteral(" CTR)");
    if (c.metrics.spend > 0)
        text += QStringLiteral(" and cost ") + AdsFormat::formatMoney(c.metrics.spend, false, c.metrics.currency);
    return text + u'.';
}

QVariantMap AdsViewModel::campaignDetail(const QVariant& campaign) const
{
    const AdCampaignMetrics c = adsCampaignOf(campaign);
    const AdsPlatform p = adsPlatformOf(c.platform);
    const auto& m = c.metrics;
    QVariantList tiles{
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Impressions")},
                    {QStringLiteral("value"), AdsFormat::compact(m.impressions)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Clicks")}, {QStringLiteral("value"), AdsFormat::compact(m.clicks)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("CTR")}, {QStringLiteral("value"), AdsFormat::formatPct(m.ctr)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Spend")},
                    {QStringLiteral("value"), AdsFormat::formatMoney(m.spend, false, m.currency)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("CPC")},
                    {QStringLiteral("value"), AdsFormat::formatMoney(m.cpc, false, m.currency)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("CPM")},
                    {QStringLiteral("value"), AdsFormat::formatMoney(m.cpm, false, m.currency)}},
    };
    if (m.conversions)
        tiles << QVariantMap{{QStringLiteral("label"), QStringLiteral("Conversions")},
                             {QStringLiteral("value"), AdsFormat::compact(*m.conversions)}};
    if (m.reach)
        tiles << QVariantMap{{QStringLiteral("label"), QStringLiteral("Reach")},
                             {QStringLiteral("value"), AdsFormat::compact(*m.reach)}};
    QString objective = c.objective.value_or(QString());
    objective = objective.replace(u'_', u' ').toLower();
    return {{QStringLiteral("tiles"), tiles},
            {QStringLiteral("description"), describe(c, p)},
            {QStringLiteral("platformLabel"), AdsPlatforms::label(p)},
            {QStringLiteral("objectiveText"), objective},
            {QStringLiteral("title"), c.name.isEmpty() ? QStringLiteral("Campaign") : c.name}};
}

// ----- changes ----------------------------------------------------------------------------------

QCoro::Task<AdsMutationResult> AdsViewModel::guarded(QString adAccountId, QString key,
                                                     std::function<QCoro::Task<AdsMutationResult>(AnalyticsService&)> call)
{
    if (adAccountId.isEmpty() || _inFlight.contains(key))
        co_return AdsMutationResult{};
    QPointer<AdsViewModel> self(this);
    const std::shared_ptr<int> session = _session;
    _inFlight.insert(key);
    emit changed();
    AnalyticsService service = _service;
    AdsMutationResult result;
    try {
        auto task = call(service);
        result = co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AdsVM] change ") + key + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
        result = AdsMutationResult{};
    }
    if (!self || session != self->_session)
        co_return result;
    if (result.ok) {
        auto reload = load(true);
        co_await std::move(reload);
        if (!self || session != self->_session)
            co_return result;
        // A load that was already running takes the change's reload as its pending one: wait
        // until the loads are done, so the caller speaks after the list shows the change.
        while (self && session == self->_session && self->_isLoading)
            co_await qCoro(self.data(), &AdsViewModel::loadFinished);
        if (!self || session != self->_session)
            co_return result;
    }
    _inFlight.remove(key);
    emit changed();
    co_return result;
}

QCoro::Task<AdsMutationResult> AdsViewModel::setCampaignActive(bool active, QString adAccountId, QString campaignId,
                                                               QString platform)
{
    auto task = guarded(adAccountId, actionKey(platform, campaignId),
                        [=](AnalyticsService& s) { return s.setCampaignStatus(active, adAccountId, campaignId, platform); });
    co_return co_await std::move(task);
}

QCoro::Task<AdsMutationResult> AdsViewModel::setCampaignBudget(QString adAccountId, QString campaignId,
                                                               std::optional<QString> currency, QString platform, QString type,
                                                               double amount)
{
    if (!(amount > 0))
        co_return AdsMutationResult{};
    auto task = guarded(adAccountId, actionKey(platform, campaignId), [=](AnalyticsService& s) {
        return s.setCampaignBudget(adAccountId, campaignId, currency, platform, type, amount);
    });
    co_return co_await std::move(task);
}

QCoro::Task<AdsMutationResult> AdsViewModel::setCampaignSchedule(QString adAccountId, QString campaignId,
                                                                 std::optional<QDate> startDate, std::optional<QDate> endDate,
                                                                 QString platform)
{
    if (!startDate && !endDate)
        co_return AdsMutationResult{};
    auto task = guarded(adAccountId, actionKey(platform, campaignId), [=](AnalyticsService& s) {
        return s.setCampaignSchedule(adAccountId, campaignId, startDate, endDate, platform);
    });
    co_return co_await std::move(task);
}

QCoro::Task<AdsMutationResult> AdsViewModel::setDayparting(QString adAccountId, QString audienceId, QString platform,
                                                           QList<AdsDaypartWindow> windows)
{
    if (windows.isEmpty())
        co_return AdsMutationResult{};
    auto task = guarded(adAccountId, actionKey(platform, audienceId),
                        [=](AnalyticsService& s) { return s.setDayparting(adAccountId, audienceId, platform, windows); });
    co_return co_await std::move(task);
}

QCoro::Task<AdsMutationResult> AdsViewModel::deleteCampaign(QString adAccountId, QString campaignId, QString platform)
{
    auto task = guarded(adAccountId, actionKey(platform, campaignId),
                        [=](AnalyticsService& s) { return s.deleteCampaign(adAccountId, campaignId, platform); });
    co_return co_await std::move(task);
}

void AdsViewModel::toastOutcome(const AdsMutationResult& result, const QString& successText, const QString& fallbackText)
{
    if (result.ok)
        notifyUser(successText, {}, ToastVariant::success);
    else
        notifyUser(result.reason.value_or(fallbackText), {}, ToastVariant::error);
}

QCoro::Task<void> AdsViewModel::changeFlow(QString key, std::function<QCoro::Task<AdsMutationResult>()> call, QString successText,
                                           QString fallbackText)
{
    QPointer<AdsViewModel> self(this);
    auto task = call();
    const AdsMutationResult result = co_await std::move(task);
    if (!self)
        co_return;
    emit changeDone(key, result.ok);
    toastOutcome(result, successText, fallbackText);
}

QString AdsViewModel::actionKeyOf(const QVariant& campaign)
{
    const QVariantMap m = campaign.toMap();
    return actionKey(m.value(QStringLiteral("platform")).toString(), m.value(QStringLiteral("id")).toString());
}

void AdsViewModel::pause(const QVariant& campaign)
{
    const AdCampaignMetrics c = adsCampaignOf(campaign);
    if (!c.adAccountId) {
        notifyUser(QStringLiteral("I can't pause this — the ad account context didn't come through."), {}, ToastVariant::error);
        return;
    }
    auto task = changeFlow(
        actionKey(c.platform, c.id), [=, this] { return setCampaignActive(false, *c.adAccountId, c.id, c.platform); },
        QStringLiteral("Paused on ") + c.platform + u'.', QStringLiteral("Couldn't pause this campaign. Try again in a moment."));
    Q_UNUSED(task);
}

void AdsViewModel::resume(const QVariant& campaign)
{
    const AdCampaignMetrics c = adsCampaignOf(campaign);
    if (!c.adAccountId) {
        notifyUser(QStringLiteral("I can't resume this — the ad account context didn't come through."), {}, ToastVariant::error);
        return;
    }
    auto task = changeFlow(
        actionKey(c.platform, c.id), [=, this] { return setCampaignActive(true, *c.adAccountId, c.id, c.platform); },
        QStringLiteral("Live again on ") + c.platform + u'.',
        QStringLiteral("Couldn't resume this campaign. Try again in a moment."));
    Q_UNUSED(task);
}

void AdsViewModel::remove(const QVariant& campaign)
{
    const AdCampaignMetrics c = adsCampaignOf(campaign);
    const QString named = c.name.isEmpty() ? QStringLiteral("this campaign") : u'"' + c.name + u'"';
    UserQuestion question{
        QStringLiteral("Delete this campaign?"), QStringLiteral("Delete"),
        QStringLiteral("I'll archive ") + named + QStringLiteral(" on ") + c.platform +
            QStringLiteral(". The platforms don't allow hard deletion, so the campaign stays in their records — "
                           "but it stops running and falls out of your list.")};
    auto flow = [](QPointer<AdsViewModel> self, UserQuestion question, AdCampaignMetrics c) -> QCoro::Task<void> {
        auto ask = UserQuestions::ask(std::move(question));
        const bool confirmed = co_await std::move(ask);
        if (!self || !confirmed)
            co_return;
        if (!c.adAccountId) {
            notifyUser(QStringLiteral("I can't delete this — the ad account context didn't come through."), {},
                       ToastVariant::error);
            co_return;
        }
        auto task = self->changeFlow(
            actionKey(c.platform, c.id), [self, c] { return self->deleteCampaign(*c.adAccountId, c.id, c.platform); },
            QStringLiteral("Deleted. The platform keeps a soft-archive copy."),
            QStringLiteral("Couldn't delete this campaign. Try again in a moment."));
        co_await std::move(task);
    };
    auto task = flow(QPointer<AdsViewModel>(this), std::move(question), c);
    Q_UNUSED(task);
}

namespace {
// The ad managers' hosts: settings (the environment may point them elsewhere).
QString adsEditorHost(const char* variable, const char* fallback)
{
    const QByteArray v = qgetenv(variable);
    return v.isEmpty() ? QString::fromLatin1(fallback) : QString::fromUtf8(v);
}
}  // namespace

std::optional<QUrl> AdsViewModel::externalEditUrl(const AdCampaignMetrics& c)
{
    const QString id = QString::fromUtf8(QUrl::toPercentEncoding(c.id));
    if (c.platform == QLatin1String("meta"))
        return QUrl(adsEditorHost("APP_ADS_META_MANAGER_HOST", "https://adsmanager.facebook.com") +
                    QStringLiteral("/adsmanager/manage/campaigns/edit?campaign_ids=") + id);
    if (c.platform == QLatin1String("google"))
        return QUrl(adsEditorHost("APP_ADS_GOOGLE_CONSOLE_HOST", "https://ads.google.com") +
                    QStringLiteral("/aw/campaigns?campaignId=") + id);
    if (c.platform == QLatin1String("linkedin"))
        // The account id is outside input too: it is encoded like the campaign id.
        return QUrl(adsEditorHost("APP_ADS_LINKEDIN_MANAGER_HOST", "https://www.linkedin.com") +
                        QStringLiteral("/campaignmanager/accounts/") +
                        QString::fromUtf8(QUrl::toPercentEncoding(c.adAccountId.value_or(QString()))) +
                        QStringLiteral("/campaigns/") + id + QStringLiteral("/edit"),
                    QUrl::StrictMode);
    return std::nullopt;
}

void AdsViewModel::openEditor(const QVariant& campaign)
{
    const auto url = externalEditUrl(adsCampaignOf(campaign));
    if (!url) {
        notifyUser(QStringLiteral("No external editor wired for this platform yet."), {}, ToastVariant::warning);
        return;
    }
    ExternalLinkOpener::current().open(*url);
}

// ----- the dialogs ------------------------------------------------------------------------------

QString AdsViewModel::amountTyped(const QString& text)
{
    QString out;
    for (QChar ch : text)
        if (ch.isDigit() && ch.unicode() < 128)
            out += ch;
        else if (ch == u'.')
            out += ch;
    return out;
}

QString AdsViewModel::budgetError(const QString& amountText)
{
    bool ok = false;
    const double amount = amountText.trimmed().toDouble(&ok);
    if (!ok || !(amount > 0) || !std::isfinite(amount))
        return QStringLiteral("Enter an amount greater than zero.");
    return {};
}

QString AdsViewModel::currencyHintOf(const QVariant& campaign)
{
    return AdsFormat::currencyHint(adsCampaignOf(campaign).metrics.currency);
}

QString AdsViewModel::scheduleError(const QVariant& start, const QVariant& end)
{
    const auto s = adsDateOf(start), e = adsDateOf(end);
    if (!s && !e)
        return QStringLiteral("Pick a start, an end, or both.");
    if (s && e && *e < *s)
        return QStringLiteral("End date must be after the start date.");
    return {};
}

QString AdsViewModel::scheduleSummary(const QVariant& start, const QVariant& end)
{
    const auto s = adsDateOf(start), e = adsDateOf(end);
    if (s && e)
        return QStringLiteral("running ") + adsDisplayDate(*s) + QStringLiteral(" → ") + adsDisplayDate(*e);
    if (e)
        return QStringLiteral("ending ") + adsDisplayDate(*e);
    if (s)
        return QStringLiteral("starting ") + adsDisplayDate(*s);
    return {};
}

QString AdsViewModel::windowsError(const QVariantList& windows)
{
    for (int i = 0; i < windows.size(); ++i) {
        const QVariantMap w = windows.at(i).toMap();
        const QString n = QString::number(i + 1);
        if (w.value(QStringLiteral("days")).toList().isEmpty())
            return QStringLiteral("Window ") + n + QStringLiteral(": pick at least one day.");
        if (w.value(QStringLiteral("startMinute")).toInt() >= w.value(QStringLiteral("endMinute")).toInt())
            return QStringLiteral("Window ") + n + QStringLiteral(": end time must be after the start time.");
    }
    return {};
}

void AdsViewModel::saveBudget(const QVariant& campaign, const QString& type, const QString& amountText)
{
    const AdCampaignMetrics c = adsCampaignOf(campaign);
    const QString key = actionKey(c.platform, c.id);
    const QString label = adsLabelOf(c.platform);
    if (!c.adAccountId || c.adAccountId->isEmpty()) {
        emit changeDone(key, false);
        notifyUser(QStringLiteral("I can't update the budget — the ad account context didn't come through."), {},
                   ToastVariant::error);
        return;
    }
    const double amount = amountText.trimmed().toDouble();
    const QString success = QStringLiteral("Bumped to ") + AdsFormat::formatMoney(amount, true, c.metrics.currency) + u'/' +
                            (type == QLatin1String("LIFETIME") ? QStringLiteral("lifetime cap") : QStringLiteral("day")) +
                            QStringLiteral(" on ") + label + u'.';
    auto task = changeFlow(
        key, [=, this] { return setCampaignBudget(*c.adAccountId, c.id, c.metrics.currency, c.platform, type, amount); }, success,
        QStringLiteral("Couldn't update the budget. Try again in a moment."));
    Q_UNUSED(task);
}

void AdsViewModel::saveSchedule(const QVariant& campaign, const QVariant& start, const QVariant& end)
{
    const AdCampaignMetrics c = adsCampaignOf(campaign);
    const QString key = actionKey(c.platform, c.id);
    if (!c.adAccountId || c.adAccountId->isEmpty()) {
        emit changeDone(key, false);
        notifyUser(QStringLiteral("I can't change the schedule — the ad account context didn't come through."), {},
                   ToastVariant::error);
        return;
    }
    const auto s = adsDateOf(start), e = adsDateOf(end);
    const QString success = QStringLiteral("Schedule updated on ") + adsLabelOf(c.platform) + QStringLiteral(" — ") +
                            scheduleSummary(start, end) + u'.';
    auto task = changeFlow(
        key, [=, this] { return setCampaignSchedule(*c.adAccountId, c.id, s, e, c.platform); }, success,
        QStringLiteral("Couldn't change the schedule. Try again in a moment."));
    Q_UNUSED(task);
}

void AdsViewModel::saveDayparting(const QVariant& campaign, const QVariantList& windows)
{
    const AdCampaignMetrics c = adsCampaignOf(campaign);
    const QString key = actionKey(c.platform, c.id);
    const QString label = adsLabelOf(c.platform);
    if (!c.adAccountId || c.adAccountId->isEmpty()) {
        emit changeDone(key, false);
        notifyUser(QStringLiteral("I can't set the dayparting — the ad account context didn't come through."), {},
                   ToastVariant::error);
        return;
    }
    QList<AdsDaypartWindow> list;
    for (const QVariant& v : windows) {
        const QVariantMap w = v.toMap();
        AdsDaypartWindow window;
        for (const QVariant& d : w.value(QStringLiteral("days")).toList())
            if (!window.days.contains(d.toInt()))
                window.days << d.toInt();
        std::sort(window.days.begin(), window.days.end());
        window.startMinute = w.value(QStringLiteral("startMinute")).toInt();
        window.endMinute = w.value(QStringLiteral("endMinute")).toInt();
        list << window;
    }
    QString fallback;
    if (c.platform == QLatin1String("meta"))
        fallback = QStringLiteral(
            "Couldn't set the time windows from the campaign view. On Meta these belong on the ad set — open "
            "the campaign, pick an ad set, and try again from there.");
    else if (c.platform == QLatin1String("google"))
        fallback = QStringLiteral(
            "Couldn't set the time windows from the campaign view. On Google these belong on the ad group — "
            "open the campaign, pick an ad group, and try again from there.");
    else
        fallback = QStringLiteral(
            "Couldn't set the time windows — this platform doesn't support time-of-day scheduling natively.");
    auto task = changeFlow(
        key, [=, this] { return setDayparting(*c.adAccountId, c.id, c.platform, list); },
        QStringLiteral("Time windows set on ") + label + QStringLiteral(" — I'll only run ads during the times you picked."),
        fallback);
    Q_UNUSED(task);
}
