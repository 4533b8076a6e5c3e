/*
 * Feeds a paginated list with updates filtered by one platform and optionally one day, and derives
 * the labels, empty-state texts and summary from the same two filters. The list controller asks
 * for pages through a fetcher that reads the filters at that moment, and fetchFeedPage turns each
 * answer into row maps. Filter changes therefore store the new value first, notify, and then
 * requery. Opening a row sends its stored JSON along with the location, so the receiver has the
 * whole update at hand.
 */
#include "pages/updates/updates_page_view_model.h"

#include "services/content_service.h"
#include "theme/provider_icons.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"

#include <QUrl>

namespace {

struct FeedChoice {
    const char* label;
    const char* type;
    const char* icon;
};
// `_platform` is an index into this table, and the menu shows it in this order. "All" has to stay
// first because the empty-state methods treat index 0 as no platform filter.
constexpr FeedChoice kFeedChoices[] = {
    {"All", "all", "updates"},           {"News", "news", "newspaper"},           {"Twitter", "twitter", "x"},
    {"YouTube", "youtube", "youtube"},   {"Instagram", "instagram", "instagram"}, {"Reddit", "reddit", "reddit"},
    {"Facebook", "facebook", "facebook"}};
constexpr int kFeedChoiceCount = int(std::size(kFeedChoices));

QCoro::Task<ListPage> fetchFeedPage(UpdatesPageViewModel::Fetch fetch, QString type, std::optional<QString> date, int page)
{
    // The controller counts pages from 1, the feed from 0; a first page always asks the service.
    const int feedPage = page - 1;
    debugPrint(QStringLiteral("[UpdatesPage] _loadUpdates: Fetching updates with contentType=%1, page=%2, isInitial=%3")
                   .arg(type)
                   .arg(feedPage)
                   .arg(page == 1 ? QStringLiteral("true") : QStringLiteral("false")));
    // The third argument is the force flag, true for the controller's page 1 only.
    auto call = fetch(type, date, page == 1, feedPage);
    const auto answer = co_await std::move(call);
    // No answer is a failure and must throw, since an empty list is a valid page that simply ends
    // the feed.
    if (!answer)
        throw std::runtime_error("the feed page was not read");
    ListPage out;
    out.page = page;
    out.limit = ContentService::pageLimit;
    // A full page is taken to mean more may follow. With a limit of 20, a feed of exactly 40 items
    // needs a third, empty page before hasNext turns false.
    out.hasNext = answer->size() >= ContentService::pageLimit;
    // The key joins feed page and position: the third row of the controller's page 2 is "1-2". The
    // same update on two pages thus gets two different keys.
    for (int i = 0; i < answer->size(); ++i)
        out.items << UpdatesPageViewModel::rowOf(answer->at(i),
                                                 QString::number(feedPage) + QLatin1Char('-') + QString::number(i));
    // Counts this page's rows only, not the whole feed.
    out.total = int(out.items.size());
    debugPrint(QStringLiteral("[UpdatesPage] _loadUpdates: API response received, newUpdates: %1").arg(answer->size()));
    co_return out;
}

}  // namespace

UpdatesPageViewModel::UpdatesPageViewModel(QObject* parent) : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _fetch = [](QString type, std::optional<QString> date, bool force, int page) {
        return ContentService::fetchContent(std::move(type), std::move(date), force, page);
    };
    _pages->setPageSize(ContentService::pageLimit);
    // Nothing is de-duplicated: an item two pages hold is shown twice, so rows key by place.
    _pages->setIdKey(QStringLiteral("rowKey"));
    _pages->setFetcher([this](int page, int) {
        // The day goes out in ISO form, for example "2025-03-05"; without a valid day no date is
        // sent at all.
        const std::optional<QString> date = _date.isValid() ? std::optional<QString>(_date.toString(Qt::ISODate)) : std::nullopt;
        return fetchFeedPage(_fetch, contentType(), date, page);
    });
    followList(_pages, loadFailedText);
    // The summary and snapshot are computed from the loaded rows, so they must be announced again
    // whenever the rows change.
    connect(_pages, &PaginatedListController::itemsChanged, this, &UpdatesPageViewModel::summaryChanged);
}

QVariantMap UpdatesPageViewModel::rowOf(const SocialUpdate& update, const QString& rowKey)
{
    // Absent texts become empty strings, but an absent score becomes an invalid QVariant, which
    // keeps it distinct from a real score of 0.
    QVariantMap row{{QStringLiteral("rowKey"), rowKey},
                    {QStringLiteral("id"), update.id},
                    {QStringLiteral("title"), update.title},
                    {QStringLiteral("story"), update.story},
                    {QStringLiteral("imageUrl"), update.imageUrl.value_or(QString())},
                    {QStringLiteral("source"), update.source.value_or(QString())},
                    {QStringLiteral("platform"), update.platform()},
                    {QStringLiteral("feedPlatform"), update.feedPlatform()},
                    {QStringLiteral("date"), update.formattedDate()},
                    {QStringLiteral("relevanceScore"), update.relevanceScore ? QVariant(*update.relevanceScore) : QVariant()},
                    {QStringLiteral("relevanceReason"), update.relevanceReason.value_or(QString())},
                    {QStringLiteral("json"), Json::qstr(update.toJson().dump())}};
    // What a question asked from the feed tells the assistant of this row.
    QVariantMap context{{QStringLiteral("id"), update.id},
                        {QStringLiteral("title"), update.title},
                        {QStringLiteral("platform"), update.platform()}};
    // Unlike the row itself, the context leaves out a missing or empty source and a missing score
    // instead of carrying blank values.
    if (update.source && !update.source->isEmpty())
        context.insert(QStringLiteral("source"), *update.source);
    context.insert(QStringLiteral("date"), update.formattedDate());
    if (update.relevanceScore)
        context.insert(QStringLiteral("relevance"), *update.relevanceScore);
    row.insert(QStringLiteral("context"), context);
    return row;
}

// Indexes the table unchecked; selectPlatform is the only place that changes `_platform`, and it
// refuses values outside the table.
QString UpdatesPageViewModel::platformLabel() const { return QString::fromUtf8(kFeedChoices[_platform].label); }

QString UpdatesPageViewModel::contentType() const { return QString::fromUtf8(kFeedChoices[_platform].type); }

QVariantList UpdatesPageViewModel::platformEntries() const
{
    QVariantList out;
    for (int i = 0; i < kFeedChoiceCount; ++i)
        out << QVariantMap{{QStringLiteral("label"), QString::fromUtf8(kFeedChoices[i].label)},
                           {QStringLiteral("value"), i},
                           {QStringLiteral("svgAsset"),
                            QStringLiteral("assets/icons/") + QString::fromUtf8(kFeedChoices[i].icon) + QStringLiteral(".svg")},
                           {QStringLiteral("selected"), i == _platform}};
    return out;
}

QString UpdatesPageViewModel::dateFilterText() const
{
    if (!_date.isValid())
        return QStringLiteral("All Dates");
    return _date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString UpdatesPageViewModel::emptyTitle() const
{
    // The day takes precedence over the platform: News with 5 March 2025 chosen reads "No updates
    // for 05/03/2025" and does not mention News. emptyText checks in the same order, so title and
    // hint agree.
    if (_date.isValid())
        return QStringLiteral("No updates for ") + dateFilterText();
    if (_platform == 0)
        return QStringLiteral("No updates available");
    return QStringLiteral("No ") + platformLabel() + QStringLiteral(" updates available");
}

QString UpdatesPageViewModel::emptyText() const
{
    if (_date.isValid())
        return QStringLiteral("Try selecting a different date or clear the date filter");
    if (_platform == 0)
        return QStringLiteral("Your latest updates will appear here when available");
    return platformLabel() + QStringLiteral(" updates will appear here when available");
}

QString UpdatesPageViewModel::emptyIcon() const
{
    if (_platform == 0)
        return QStringLiteral("assets/icons/updates.svg");
    QString key = contentType();
    // The icon lookup is given "newspaper", while the feed's own type for the same choice is
    // "news".
    if (key == QLatin1String("news"))
        key = QStringLiteral("newspaper");
    return providerIconAsset(key, QStringLiteral("assets/icons/updates.svg"));
}

QString UpdatesPageViewModel::summary() const
{
    // Counts the rows loaded so far, so the number grows as pages arrive: 20 rows under Reddit
    // read "20 Reddit updates".
    const int n = _pages->count();
    if (n == 0)
        return QStringLiteral("No updates in this window.");
    if (n == 1)
        return QStringLiteral("1 ") + platformLabel() + QStringLiteral(" update");
    return QString::number(n) + QLatin1Char(' ') + platformLabel() + QStringLiteral(" updates");
}

QVariantList UpdatesPageViewModel::snapshotItems() const
{
    QVariantList out;
    for (const auto& r : _pages->rows()->rows())
        out << r.toMap().value(QStringLiteral("context"));
    return out;
}

void UpdatesPageViewModel::selectPlatform(int index)
{
    // Choosing the current platform again does nothing, which avoids throwing away the loaded
    // pages for the same query.
    if (index < 0 || index >= kFeedChoiceCount || index == _platform)
        return;
    _platform = index;
    emit filtersChanged();
    // The summary contains the platform label, so it changes here even before the rows do.
    emit summaryChanged();
    _pages->requery();
}

void UpdatesPageViewModel::selectDate(const QDate& date)
{
    // An invalid date is ignored rather than taken as "no filter"; clearDateFilter is the way to
    // remove the day.
    if (!date.isValid())
        return;
    _date = date;
    emit filtersChanged();
    _pages->requery();
}

void UpdatesPageViewModel::clearDateFilter()
{
    _date = QDate();
    emit filtersChanged();
    _pages->requery();
}

void UpdatesPageViewModel::onScroll(double position, double maxExtent)
{
    // With an extent of 1000, position 850 leaves 150 and asks for the next page, while 800 leaves
    // exactly 200 and does not. A list too short to scroll has extent 0 and passes the test at
    // once.
    if (maxExtent - position < nextPageDistance)
        _pages->loadNextPage();
}

QDate UpdatesPageViewModel::dialogDate() const { return _date.isValid() ? _date : AppClock::today(); }

void UpdatesPageViewModel::open(int row)
{
    // A row that yields no map, or an empty one, ends the call without a signal.
    const QVariantMap r = _pages->rows()->get(row).toMap();
    if (r.isEmpty())
        return;
    // Both values are percent-encoded so that reserved characters cannot split the location: an id
    // "a/b" becomes "a%2Fb" and stays one path segment.
    const QString location = QStringLiteral("/updates/") +
                             QString::fromLatin1(QUrl::toPercentEncoding(r.value(QStringLiteral("id")).toString())) +
                             QStringLiteral("?platform=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(r.value(QStringLiteral("feedPlatform")).toString()));
    emit openUpdate(location, r.value(QStringLiteral("json")).toString());
}
