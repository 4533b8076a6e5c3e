/*
 * Drives the reviews list by turning the chosen filters and the operated subject into service
 * queries and the answers into rows. The list controller asks the fetcher for a page; the fetcher
 * builds a query from the current members and hands it to `fetchRows`, which makes the rows and
 * notes the cursor for the page after. The filter setters and a subject switch change their member
 * first and then have the controller query again, because the fetcher reads the members at that
 * moment. The labels and picker entries are worked out from the same members, while the summary
 * and the assistant's items come from the loaded rows.
 */
#include "pages/reviews/reviews_page_view_model.h"

#include "pages/reviews/review_rows.h"
#include "state/app_scope.h"
#include "utils/app_clock.h"
#include "utils/keyed_table.h"
#include "view_models/scope_context_view_model.h"

namespace {

// The states the list filters by, in the picker's order, with what the list says when none are in
// one; the first, drafted, is also the state of any other value.
struct StateWords {
    const char* label;
    const char* value;
    const char* emptyTitle;
    const char* emptyText;
};
// clang-format off
constexpr StateWords kStates[] = {
    {"Drafted", "drafted", "No drafts waiting on you", "I'll line one up here the moment a review needs your sign-off."},
    {"Replied", "replied", "No replies sent yet", "Once you approve a reply, it shows up here."},
    {"New", "new", "No new reviews", "Quiet on the review front \u2014 I'll surface the next one as soon as it lands."},
    {"All", "all", "No reviews this week", ""},
};
// clang-format on

const StateWords& stateWordsOf(const QString& state)
{
    const auto* words = entryKeyed(kStates, &StateWords::value, state);
    return words ? *words : kStates[0];
}

// One page of reviews as rows. It runs apart from the view model: everything it needs is given by
// value, and the cursor it learns goes into the map of its own first page.
QCoro::Task<ListPage> fetchRows(ReviewsPageViewModel::List list, std::function<QDateTime()> clock,
                                ReviewsService::ListQuery query, std::shared_ptr<std::map<int, QString>> cursors, int page)
{
    auto task = list(query);
    const auto answer = co_await std::move(task);
    // A missing answer becomes an exception, so the load fails instead of looking like an empty
    // page. It leaves before the cursor map is touched, so the cursors already learned stay usable
    // for another try.
    if (!answer)
        throw std::runtime_error("reviews not loaded");
    ListPage out;
    out.page = page;
    out.limit = 20;
    out.hasNext = answer->nextCursor.has_value();
    // The cursor is filed under the page it will fetch: the answer to page 1 writes entry 2, which
    // the fetcher looks up when page 2 is asked for.
    if (answer->nextCursor)
        (*cursors)[page + 1] = *answer->nextCursor;
    // One reading of the clock serves the whole page, so its relative times agree with each other.
    const QDateTime now = clock();
    for (const auto& review : answer->items)
        out.items << ReviewRows::row(review, now);
    // This counts the rows of this page only, not the reviews that match the query.
    out.total = int(out.items.size());
    co_return out;
}

}  // namespace

ReviewsPageViewModel::ReviewsPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _cursors(std::make_shared<std::map<int, QString>>()), _pages(new PaginatedListController(this))
{
    _listCall = [](ReviewsService::ListQuery q) { return ReviewsService::listReviews(std::move(q)); };
    _clock = [] { return AppClock::now(); };
    // Without a scope context the subject is empty, and `query` then sends no subject at all.
    _currentSubject = [] {
        auto* scope = AppScope::instance().scopeContext();
        return scope ? scope->currentSubjectIdText() : QString();
    };
    if (auto* scope = AppScope::instance().scopeContext())
        connect(scope, &ScopeContextViewModel::changed, this, &ReviewsPageViewModel::subjectChanged);
    _pages->setPageSize(20);
    // The fetcher runs for each page load, so it picks up the filters, the subject and the
    // replaceable calls as they are then. The limit is ignored; the page size is the 20 set above,
    // which `fetchRows` reports too.
    _pages->setFetcher([this](int page, int /*limit*/) {
        // The map is replaced, not cleared: a load still running holds the old map through its own
        // shared pointer and can't put a stale cursor into the new sequence.
        if (page == 1)
            _cursors = std::make_shared<std::map<int, QString>>();
        ReviewsService::ListQuery q = query();
        if (page > 1) {
            const auto it = _cursors->find(page);
            if (it != _cursors->end())
                q.cursor = it->second;
        }
        return fetchRows(_listCall, _clock, std::move(q), _cursors, page);
    });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::itemsChanged, this, &ReviewsPageViewModel::summaryChanged);
    // A reply decided on a detail page this list opened changes the review's state, and so
    // whether it belongs under the current filter: the list is read again, and is fresh when the
    // detail closes.
    followChanges(EntityKind::review, _pages->rows());
}

QCoro::Task<void> ReviewsPageViewModel::reloadAfterAction()
{
    // This only starts the load. The task ends at once, so whoever awaits it must not expect the
    // new rows to be there yet.
    reload();
    co_return;
}

ReviewsService::ListQuery ReviewsPageViewModel::query() const
{
    // The state goes out in each query, "all" included. The other filters are set only when
    // chosen, so an empty provider or a rating of 0 stays out of the query.
    ReviewsService::ListQuery q{_state};
    if (!_provider.isEmpty())
        q.provider = _provider;
    if (_rating > 0)
        q.rating = _rating;
    if (!_subject.isEmpty())
        q.subjectId = _subject;
    return q;
}

QString ReviewsPageViewModel::stateLabel() const { return QString::fromUtf8(stateWordsOf(_state).label); }

QString ReviewsPageViewModel::providerLabel() const
{
    if (_provider.isEmpty())
        return QStringLiteral("All providers");
    // A provider that has no label is shown by its raw value, so an active filter never reads as
    // blank.
    const QString label = ReviewProvider::listLabel(_provider);
    return label.isEmpty() ? _provider : label;
}

QString ReviewsPageViewModel::ratingLabel() const
{
    return _rating > 0 ? QString::number(_rating) + QStringLiteral("-star") : QStringLiteral("Any rating");
}

QVariantList ReviewsPageViewModel::stateEntries() const
{
    QVariantList out;
    for (const auto& c : kStates)
        out << QVariantMap{{QStringLiteral("label"), QString::fromUtf8(c.label)},
                           {QStringLiteral("value"), QString::fromUtf8(c.value)},
                           {QStringLiteral("selected"), _state == QLatin1String(c.value)}};
    return out;
}

QVariantList ReviewsPageViewModel::providerEntries() const
{
    QVariantList out;
    // The leading empty string is the "no filter" choice. Qt treats null and empty strings as
    // equal, so it is marked as selected however the provider was emptied.
    for (const QString& value : {QString(), ReviewProvider::googleBusiness, ReviewProvider::appStore, ReviewProvider::playStore})
        out << QVariantMap{
            {QStringLiteral("label"), value.isEmpty() ? QStringLiteral("All providers") : ReviewProvider::listLabel(value)},
            {QStringLiteral("value"), value},
            {QStringLiteral("googleMark"), value == ReviewProvider::googleBusiness},
            {QStringLiteral("selected"), _provider == value}};
    return out;
}

QVariantList ReviewsPageViewModel::ratingEntries() const
{
    // The value 0 matches what `setRatingFilter` takes as "any", so the picker can hand an entry's
    // value straight back.
    QVariantList out{QVariantMap{{QStringLiteral("label"), QStringLiteral("Any rating")},
                                 {QStringLiteral("value"), 0},
                                 {QStringLiteral("selected"), _rating == 0}}};
    for (int r = 5; r >= 1; --r)
        out << QVariantMap{{QStringLiteral("label"), QString::number(r) + QStringLiteral("-star")},
                           {QStringLiteral("value"), r},
                           {QStringLiteral("selected"), _rating == r}};
    return out;
}

QString ReviewsPageViewModel::emptyTitle() const { return QString::fromUtf8(stateWordsOf(_state).emptyTitle); }

QString ReviewsPageViewModel::emptyText() const { return QString::fromUtf8(stateWordsOf(_state).emptyText); }

QString ReviewsPageViewModel::summary() const
{
    // The rows carry what the summary counts: their state.
    int drafted = 0, replied = 0;
    const auto& rows = _pages->rows()->rows();
    for (const auto& r : rows) {
        // The comparisons add 0 or 1. Rows in the states drafted, replied and new give "3 reviews
        // · 1 drafted, 1 replied".
        const QString state = r.toMap().value(QStringLiteral("state")).toString();
        replied += state == QLatin1String("replied");
        drafted += state == QLatin1String("drafted");
    }
    if (rows.isEmpty())
        return QStringLiteral("No reviews to show.");
    QString out = QString::number(rows.size()) + QStringLiteral(" reviews");
    if (drafted > 0 || replied > 0)
        out += QStringLiteral(" · ") + QString::number(drafted) + QStringLiteral(" drafted, ") + QString::number(replied) +
               QStringLiteral(" replied");
    return out;
}

QVariantList ReviewsPageViewModel::snapshotItems() const
{
    QVariantList out;
    // The "context" entry was built by `ReviewRows::row` together with the row, so these items
    // match what the list shows.
    for (const auto& r : _pages->rows()->rows())
        out << r.toMap().value(QStringLiteral("context"));
    return out;
}

void ReviewsPageViewModel::start()
{
    _started = true;
    // The subject must be stored before the reload, since the query for page 1 reads it. A plain
    // `reload` keeps this subject and doesn't ask for it again.
    _subject = _currentSubject();
    _pages->reload();
}

void ReviewsPageViewModel::reload() { _pages->reload(); }

void ReviewsPageViewModel::setStateFilter(const QString& state)
{
    if (state == _state)
        return;
    // The labels follow the signal, so they change at once and don't wait for the new rows.
    _state = state;
    emit filtersChanged();
    _pages->requery();
}

void ReviewsPageViewModel::setProviderFilter(const QString& provider)
{
    if (provider == _provider)
        return;
    _provider = provider;
    emit filtersChanged();
    _pages->requery();
}

void ReviewsPageViewModel::setRatingFilter(int rating)
{
    // Clamping comes before the comparison, so 7 counts as 5 and causes no new load when 5 is
    // already set.
    rating = std::clamp(rating, 0, 5);
    if (rating == _rating)
        return;
    _rating = rating;
    emit filtersChanged();
    _pages->requery();
}

void ReviewsPageViewModel::onScroll(double position, double maxExtent)
{
    // With a largest position of 1000, 790 leaves 210 pixels and loads nothing, while 850 leaves
    // 150 and asks for the next page. A list too short to scroll has 0 left and asks as well.
    if (maxExtent - position < nextPageDistance)
        _pages->loadNextPage();
}

void ReviewsPageViewModel::open(int row)
{
    // A row without a route yields an empty string through the map lookup, and nothing is opened.
    const QString route = _pages->rows()->get(row).toMap().value(QStringLiteral("route")).toString();
    if (!route.isEmpty())
        emit pushRoute(route);
}

void ReviewsPageViewModel::subjectChanged()
{
    // Before `start` there is no list to refresh, and `start` reads the current subject itself.
    if (!_started)
        return;
    const QString current = _currentSubject();
    // The scope's signal doesn't say what changed, so the subject is compared to avoid loading the
    // list again for nothing.
    if (current == _subject)
        return;
    // A switch while page 1 loads: page 1 again for the new subject, the older answer dropped.
    _subject = current;
    _pages->requery();
}
