/*
 * Loads the social figures of one time range, offers them to the page as lists and to the screen
 * context as a JSON envelope. fetchSocialData fixes the dates, fetchSocialLoad asks for records
 * and accounts and folds them, and the apply step stores the result before it emits dataChanged.
 * setRange empties the summary, platforms and chart before the next load starts, so the getters
 * have nothing of the old range to show. The page's lists are computed from those fields on each
 * read, which is why a change must be stored before its signal goes out.
 */
#include "view_models/analytics_view_model.h"

#include "models/screen_snapshot.h"
#include "services/analytics_service.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"
#include "widgets/mixins/screen_context_mixins.h"

namespace {

// The order here is the order of the pills. setTimeRange searches the same list, so a range left
// out could be neither shown nor chosen by its label.
const QList<AnalyticsViewModel::TimeRange> kAnalyticsRanges = {
    AnalyticsViewModel::TimeRange::day, AnalyticsViewModel::TimeRange::week, AnalyticsViewModel::TimeRange::month,
    AnalyticsViewModel::TimeRange::quarter, AnalyticsViewModel::TimeRange::year};

// What one load brings: the fold of its snapshots and the connected accounts' names.
struct SocialLoad {
    SocialFold fold;
    QMap<QString, QString> accountNames;
};

// Runs apart from the view model: the range's dates come in by value. Both requests run side by
// side and are both awaited, whatever the first answers.
QCoro::Task<SocialLoad> fetchSocialLoad(QDateTime start, QDateTime end)
{
    // Lives in the coroutine's frame, so it is still there while the two requests are awaited.
    AnalyticsService service;
    // A QCoro task starts when it is made, so this request is already under way while the records
    // are awaited below.
    auto accountsTask = service.getConnectedAccounts();
    // C++ allows no co_await inside a catch block, so the failure is kept here and thrown again
    // once the accounts have answered.
    std::exception_ptr failure;
    QList<AccountAnalyticsRecord> records;
    try {
        auto recordsTask = service.getAccountAnalytics(start, end);
        records = co_await std::move(recordsTask);
    } catch (...) {
        failure = std::current_exception();
    }
    const SocialAccountsResult accounts = co_await std::move(accountsTask);
    // The kept failure is thrown inside this block so that a failed request and a failed fold
    // share one log line and both reach the caller.
    try {
        if (failure)
            std::rethrow_exception(failure);
        debugPrint(QStringLiteral("[AnalyticsVM] Social: %1 records, %2 account names")
                       .arg(records.size())
                       .arg(accounts.accountNames.size()));
        co_return SocialLoad{SocialAnalytics::fold(records, accounts.accountNames, AppClock::now()), accounts.accountNames};
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AnalyticsVM] Social error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

}  // namespace

AnalyticsViewModel::AnalyticsViewModel(QObject* parent) : AsyncViewModel(parent) { setLoading(true); }

// The label is also the key by which setTimeRange finds a range, so each range needs a label of
// its own.
QString AnalyticsViewModel::labelOf(TimeRange range)
{
    switch (range) {
    case TimeRange::day: return QStringLiteral("1D");
    case TimeRange::week: return QStringLiteral("1W");
    case TimeRange::month: return QStringLiteral("1M");
    case TimeRange::quarter: return QStringLiteral("3M");
    case TimeRange::year: return QStringLiteral("1Y");
    }
    return QStringLiteral("1M");
}

QDateTime AnalyticsViewModel::startDate(TimeRange range, const QDateTime& now)
{
    // Indexed by the enum's value, so the order must match TimeRange. week is 1 and takes 604800
    // seconds, 7 times 86400; a month is a flat 30 days, so 31 March 12:00 UTC starts at 1 March
    // 12:00 UTC.
    static const qint64 seconds[] = {86400, 604800, 2592000, 7776000, 31536000};
    return now.addSecs(-seconds[int(range)]);
}

QVariantList AnalyticsViewModel::ranges() const
{
    QVariantList out;
    for (const auto r : kAnalyticsRanges)
        out << QVariantMap{{QStringLiteral("label"), labelOf(r)}, {QStringLiteral("active"), r == _range}};
    return out;
}

// No summary, as before the first load or just after a range change, gives an empty list rather
// than tiles of zeros.
QVariantList AnalyticsViewModel::tiles() const { return _summary ? SocialChart::tiles(*_summary) : QVariantList(); }

QVariantList AnalyticsViewModel::chartLines() const
{
    QVariantList out;
    for (const auto& line : _chart.lines)
        out << line;
    return out;
}

// An unknown label changes nothing.
void AnalyticsViewModel::setTimeRange(const QString& label)
{
    for (const auto r : kAnalyticsRanges)
        if (labelOf(r) == label)
            setRange(r);
}

void AnalyticsViewModel::setRange(TimeRange range)
{
    if (range == _range)
        return;
    // Set before the signals and the load, since the label and the start date are both read from
    // it.
    _range = range;
    _loaded = false;
    // The figures shown were another range's: they go, and a failed read of this one shows its
    // error rather than them under the new range's pill (or in what the assistant is told).
    _summary.reset();
    _platforms.clear();
    _chart = {};
    forgetShown();
    emit timeRangeChanged();
    emit dataChanged();
    loadTabIfNeeded();
}

void AnalyticsViewModel::loadTabIfNeeded()
{
    // The flag turns true only when an answer is applied, so a range whose load failed is asked
    // for again on the next call.
    if (!_loaded)
        fetchSocialData();
}

void AnalyticsViewModel::refresh() { refreshTask(); }

QCoro::Task<bool> AnalyticsViewModel::refreshTask()
{
    // Unlike setRange, this leaves the stored figures in place, as they belong to the range being
    // read again.
    _loaded = false;
    auto task = fetchSocialData();
    co_return co_await std::move(task);
}

QCoro::Task<bool> AnalyticsViewModel::fetchSocialData()
{
    // One reading of the clock serves as the end and as the base of the start, so the span is
    // exactly the range's length.
    const QDateTime now = AppClock::now();
    // The dates are captured by value, so a range chosen while this load runs does not alter what
    // it asks for.
    auto fetch = [start = startDate(_range, now), now]() { return fetchSocialLoad(start, now); };
    auto apply = [this](SocialLoad load) {
        _accountNames = std::move(load.accountNames);
        _summary = load.fold.summary;
        _platforms = std::move(load.fold.platforms);
        // Built from the member, because the load's own list has just been moved from.
        _chart = SocialChart::chartOf(_platforms);
        _loaded = true;
        // Empty means that all three totals are zero: an account with no followers but one post
        // still counts as data.
        setEmpty(_summary->totalFollowers == 0 && _summary->totalPosts == 0 && _summary->totalImpressions == 0);
        emit dataChanged();
    };
    auto task = load(fetch, apply, LoadFailure(loadFailedText));
    co_return co_await std::move(task);
}

ScreenSnapshot AnalyticsViewModel::buildScreenSnapshot() const
{
    ordered_json envelope = ordered_json::object();
    envelope["timeRange"] = Json::sstr(labelOf(_range));
    // Without a summary the totals are left out, so a reader can tell figures not yet known from
    // real zeros. The platforms key is there either way, as an empty array.
    if (_summary) {
        envelope["totalFollowers"] = _summary->totalFollowers;
        envelope["avgEngagementRate"] = _summary->avgEngagementRate;
        envelope["totalPosts"] = _summary->totalPosts;
        envelope["totalImpressions"] = _summary->totalImpressions;
    }
    ordered_json platforms = ordered_json::array();
    for (const auto& p : _platforms)
        platforms.push_back(ordered_json{{"platform", Json::sstr(p.platform)},
                                         {"account", Json::sstr(p.displayName())},
                                         {"followers", p.followers},
                                         {"posts", p.posts},
                                         {"impressions", p.impressions},
                                         {"engagementRate", p.engagementRate}});
    envelope["platforms"] = std::move(platforms);

    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("analytics.social");
    module.title = QStringLiteral("SM analytics");
    module.itemCount = _platforms.size();
    if (_summary)
        module.summary = QStringLiteral("%1 followers, %2 posts").arg(_summary->totalFollowers).arg(_summary->totalPosts);
    module.envelope = std::move(envelope);
    return ScreenSnapshot::takenNow(QStringLiteral("analytics.social"), {std::move(module)});
}

// The snapshot is built when it is asked for, not when it is bound, so it tells the range and
// figures of that moment.
void AnalyticsViewModel::bindScreenContext(ScreenContextRegistrar* registrar)
{
    if (!registrar)
        return;
    // The registrar is the page's, so it never outlives this view model's page.
    registrar->setBuildScreenSnapshot([this]() -> std::optional<ScreenSnapshot> { return buildScreenSnapshot(); });
}
