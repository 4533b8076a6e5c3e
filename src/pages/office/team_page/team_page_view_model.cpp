/*
 * Turns pages of team members into card maps and keeps them in one paged controller, whose rows
 * feed both the cards and the statistics. The constructor must set the page size, row key and
 * fetcher before start() asks for the first page. Scrolling then asks for further pages, while
 * refresh() and a change to a member read the list again. The controller's signals are passed on
 * as `changed`, which tells the view to read the derived properties anew.
 */
#include "pages/office/team_page/team_page_view_model.h"

#include "utils/url_path.h"
#include "services/entity_changes.h"
#include "services/team_service.h"
#include "utils/debug_print.h"

#include <algorithm>

namespace {
// `fetch` is taken by value so that the coroutine's frame owns the callable while the request is
// awaited.
QCoro::Task<ListPage> fetchCards(TeamPageViewModel::Fetch fetch, int page, int limit)
{
    auto task = fetch(page, limit);
    const PaginatedResponse<TeamMember> response = co_await std::move(task);
    ListPage out;
    out.page = page;
    out.limit = limit;
    out.hasNext = response.pagination.hasNext;
    for (const auto& member : response.items)
        out.items << TeamPageViewModel::card(member);
    out.total = int(out.items.size());
    debugPrint(QStringLiteral("[TeamPage] Loaded %1 team members").arg(out.items.size()));
    co_return out;
}
}  // namespace

TeamPageViewModel::TeamPageViewModel(QObject* parent) : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _fetch = [](int page, int limit) { return TeamService::getTeamMembers(PaginationParams{page, limit}); };
    _pages->setPageSize(pageSize);
    // Must stay the key under which card() stores the user id, since the row model tells cards
    // apart by it.
    _pages->setIdKey(QStringLiteral("userId"));
    // `_fetch` is looked up at each call, not copied here, so a fetch set after construction
    // serves the next page asked for.
    _pages->setFetcher([this](int page, int limit) { return fetchCards(_fetch, page, limit); });
    followList(_pages, loadFailedText);
    // A member changed on their own page (role, permissions, removed): the list is read again.
    followChanges(EntityKind::teamMember, _pages->rows());
    // Both signals are needed: paging state drives hasMore and loadingMore, the items drive
    // members and stats, and all of these notify through `changed`.
    connect(_pages, &PaginatedListController::stateChanged, this, &TeamPageViewModel::changed);
    connect(_pages, &PaginatedListController::itemsChanged, this, &TeamPageViewModel::changed);
}

QColor TeamPageViewModel::roleColor(const QString& role, const QColor& fallback)
{
    if (role == QLatin1String("ADMIN"))
        return QColor(0x00, 0x78, 0xD4);
    if (role == QLatin1String("MEMBER"))
        return QColor(0xD9, 0x75, 0x48);
    if (role == QLatin1String("VIEWER"))
        return QColor(0x0F, 0x7B, 0x0F);
    // An unknown role, or a known one in other case such as "admin", ends here. card() passes an
    // invalid colour as fallback to recognise this case and stores an empty text.
    return fallback;
}

QVariantMap TeamPageViewModel::card(const TeamMember& member)
{
    const QString name = member.name;
    const QString avatar = member.avatar.value_or(QString()).trimmed();
    return QVariantMap{
        {QStringLiteral("userId"), member.userId},
        {QStringLiteral("name"), name},
        {QStringLiteral("email"), member.email},
        {QStringLiteral("avatar"), avatar},
        {QStringLiteral("initial"), name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper()},
        {QStringLiteral("role"), member.role},
        // Empty: the theme's secondary text colour.
        {QStringLiteral("roleColor"),
         roleColor(member.role, QColor()).isValid() ? roleColor(member.role, QColor()).name() : QString()},
        {QStringLiteral("status"), member.status.toUpper()},
        {QStringLiteral("statusActive"), member.status == QLatin1String("ACTIVE")},
        {QStringLiteral("isPrimary"), member.isPrimary},
    };
}

// Counts come from the loaded cards, so they grow as pages arrive. A role outside the three is
// counted in Total alone: one ADMIN, three MEMBER and one other role give Total 5, Admins 1,
// Members 3 and no Viewers tile.
QVariantList TeamPageViewModel::stats() const
{
    int admins = 0, members = 0, viewers = 0;
    const auto items = _pages->rows()->rows();
    for (const auto& item : items) {
        const QString role = item.toMap().value(QStringLiteral("role")).toString();
        admins += role == QLatin1String("ADMIN");
        members += role == QLatin1String("MEMBER");
        viewers += role == QLatin1String("VIEWER");
    }
    auto tile = [](const QString& label, int count, const QString& colour) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("count"), count}, {QStringLiteral("color"), colour}};
    };
    // The role tiles repeat the values of roleColor() as text; change both together to keep tiles
    // and cards alike.
    QVariantList out{tile(QStringLiteral("Total"), int(items.size()), QStringLiteral("#3d4a94")),
                     tile(QStringLiteral("Admins"), admins, QStringLiteral("#0078d4")),
                     tile(QStringLiteral("Members"), members, QStringLiteral("#d97548"))};
    if (viewers > 0)
        out << tile(QStringLiteral("Viewers"), viewers, QStringLiteral("#0f7b0f"));
    return out;
}

void TeamPageViewModel::start()
{
    debugPrint(QStringLiteral("[TeamPage] Loading team members..."));
    _pages->loadInitialPage();
}

void TeamPageViewModel::refresh()
{
    debugPrint(QStringLiteral("[TeamPage] Loading team members..."));
    _pages->reload();
}

// Nothing is awaited here, so the end of this task does not mean that the new rows have arrived.
QCoro::Task<void> TeamPageViewModel::reloadAfterAction()
{
    _pages->reload();
    co_return;
}

void TeamPageViewModel::scrolled(double contentY, double viewHeight, double contentHeight)
{
    // With content 1600 high in a view of 600 the extent is 1000, so the next page is asked for
    // from 800 on. Content shorter than the view gives 0, and the threshold of -200 is then met
    // without scrolling.
    const double maxExtent = std::max(0.0, contentHeight - viewHeight);
    if (contentY >= maxExtent - 200)
        _pages->loadNextPage();
}

void TeamPageViewModel::open(const QString& userId)
{
    if (!userId.isEmpty())
        emit pushRoute(UrlPath::join({QStringLiteral("team"), QStringLiteral("member"), userId}));
}
