/*
 * Feeds the strategies list, its status filter, its empty state and a snapshot of what is on
 * screen. `start` sets the goal and `setFilter` the status; both then have the paging controller
 * read again, and its fetcher picks up the two values at each read. Answers pass through
 * `fetchVisiblePage`, which drops abandoned setup drafts and turns the rest into the maps that the
 * page and `buildScreenSnapshot` read. The controller's state and item changes are passed on as
 * `changed`.
 */
#include "pages/strategies/strategies_page_view_model.h"

#include "models/json_fields.h"
#include "models/json_variant.h"
#include "models/screen_snapshot.h"
#include "models/strategy/strategy_labels.h"
#include "utils/label_counts.h"
#include "utils/url_path.h"
#include "services/entity_changes.h"
#include "services/strategy_service.h"
#include "core/permission_utils.h"

namespace {
// One filter: the key the page passes to `setFilter`, the text of its chip, and the status it
// stands for, with no value meaning no restriction.
struct FilterChoice {
    const char* key;
    const char* label;
    std::optional<StrategyStatus> status;
};
// The chips appear in this order. "all" holds an empty optional, which compares equal to an unset
// `_filter`, so lookups by status need no special case for it.
const FilterChoice kFilters[] = {
    {"all", "Everything", std::nullopt},
    {"active", "Running", StrategyStatus::active},
    {"pending", "Drafts", StrategyStatus::pending},
    {"paused", "Paused", StrategyStatus::paused},
    {"achieved", "Reached", StrategyStatus::achieved},
    {"abandoned", "Stopped", StrategyStatus::abandoned},
};

// Flattens a strategy into the map a row shows. `buildScreenSnapshot` reads "id", "name",
// "status", "statusLabel" and "goalIds" back by these names, so renaming a key here means changing
// it there too.
QVariantMap rowOf(const Strategy& s)
{
    const QString narrative = s.narrative.trimmed();
    return {{QStringLiteral("id"), s.id},
            {QStringLiteral("name"), s.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : s.name},
            {QStringLiteral("isDraft"), s.isDraft()},
            // The status chip of a pending strategy already reads "Draft": a second chip would
            // only repeat it.
            {QStringLiteral("showDraftChip"), s.isDraft() && s.status != StrategyStatus::pending},
            {QStringLiteral("statusLabel"), StrategyStatuses::label(s.status)},
            {QStringLiteral("statusTone"), StrategyStatuses::tone(s.status)},
            {QStringLiteral("status"), StrategyStatuses::wire(s.status)},
            {QStringLiteral("narrative"), narrative},
            {QStringLiteral("scopeLine"), StrategyLabels::scopeLine(s)},
            {QStringLiteral("goalIds"), s.goalIds}};
}
}  // namespace

StrategiesPageViewModel::StrategiesPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    // The list call, the permission check and the session opener are kept as function members, and
    // the methods below reach the services only through them.
    _listPage = [](std::optional<QString> goalId, PaginationParams params,
                   std::optional<QString> status) -> QCoro::Task<PaginatedResponse<Strategy>> {
        StrategyService service;
        co_return co_await service.listStrategiesPaginated(std::move(goalId), params, std::move(status));
    };
    _permission = [](const QString& p) { return PermissionUtils::hasPermission(p); };
    _openSession = RestrategizeFlow::defaultOpenSession();
    _pages->setPageSize(pageSize);
    _pages->setScrollThreshold(scrollThreshold);
    // Goal and filter are read when a page is fetched, not when the fetcher is set, so a change of
    // either needs only a new read. An empty string becomes `nullopt`, which leaves that
    // restriction out of the call.
    _pages->setFetcher([this](int page, int limit) {
        const QString wire = filterWire();
        return fetchVisiblePage(_listPage, _goalId.isEmpty() ? std::nullopt : std::optional(_goalId),
                                wire.isEmpty() ? std::nullopt : std::optional(wire), page, limit);
    });
    followList(_pages, QStringLiteral("I had trouble loading your strategies"));
    // A strategy paused, resumed, stopped or deleted on its own page may leave or join the
    // filter shown: the list is read again.
    followChanges(EntityKind::strategy, _pages->rows());
    connect(_pages, &PaginatedListController::stateChanged, this, &StrategiesPageViewModel::changed);
    connect(_pages, &PaginatedListController::itemsChanged, this, &StrategiesPageViewModel::changed);
}

// Reads from `page` on until a page has something to show. If page 1 holds only hidden drafts and
// more follow, page 2 is read in the same call and the result carries page number 2, so the pages
// passed over count as read.
QCoro::Task<ListPage> StrategiesPageViewModel::fetchVisiblePage(ListPageFn list, std::optional<QString> goalId,
                                                                std::optional<QString> status, int page, int limit)
{
    ListPage out;
    for (int next = page;; ++next) {
        auto task = list(goalId, PaginationParams(next, limit), status);
        const PaginatedResponse<Strategy> answer = StrategyLabels::hideAbandonedSetupDrafts(co_await std::move(task));
        // An answer without a positive page number is taken to be the page that was asked for.
        out.page = answer.pagination.page > 0 ? answer.pagination.page : next;
        out.limit = answer.pagination.limit;
        out.total = answer.pagination.total;
        out.hasNext = answer.pagination.hasNext;
        // Only the last page read can add rows, because the loop ends as soon as there are some.
        for (const auto& s : answer.items)
            out.items << rowOf(s);
        // A page that hiding emptied says nothing of the pages after it: read on.
        if (!out.items.isEmpty() || !out.hasNext || next >= 10000)
            break;
    }
    co_return out;
}

QVariantList StrategiesPageViewModel::filterChips()
{
    QVariantList out;
    for (const auto& f : kFilters)
        out << QVariantMap{{QStringLiteral("key"), QString::fromLatin1(f.key)},
                           {QStringLiteral("label"), QString::fromLatin1(f.label)}};
    return out;
}

QString StrategiesPageViewModel::filter() const
{
    for (const auto& f : kFilters)
        if (f.status == _filter)
            return QString::fromLatin1(f.key);
    return QStringLiteral("all");
}

// The status as the service spells it, or an empty string when no filter is set; the fetcher turns
// that into no status at all.
QString StrategiesPageViewModel::filterWire() const { return _filter ? StrategyStatuses::wire(*_filter) : QString(); }

void StrategiesPageViewModel::start(const QString& goalId)
{
    // Another goal's strategies are not this one's: they go at once. The same goal again keeps
    // them while they are read anew.
    const bool anotherGoal = goalId != _goalId;
    _goalId = goalId;
    // Emitted before the read, so texts that depend on the goal, such as `emptyTitle`, change
    // without waiting for the answer.
    emit changed();
    if (anotherGoal)
        _pages->requery();
    else
        _pages->reload();
}

void StrategiesPageViewModel::setFilter(const QString& key)
{
    // A key that is not in the table falls through the loop and leaves filter and list as they
    // are.
    for (const auto& f : kFilters) {
        if (key != QLatin1String(f.key))
            continue;
        // Choosing the filter already shown reads nothing, so the rows stay in place.
        if (f.status == _filter)
            return;
        _filter = f.status;
        emit changed();
        _pages->requery();
        return;
    }
}

QString StrategiesPageViewModel::emptyTitle() const
{
    return _goalId.isEmpty() ? QStringLiteral("No play in motion yet") : QStringLiteral("No strategy on this goal yet");
}

QString StrategiesPageViewModel::emptyBody() const
{
    return _goalId.isEmpty()
               ? QStringLiteral("Add a goal, then I'll draft a play to hit it. You ratify; I run it.")
               : QStringLiteral("I can draft one — you ratify it; I run it. Tell me anything to focus on, or skip and "
                                "I'll work from what I know.");
}

QString StrategiesPageViewModel::emptyButton() const
{
    // Without a goal the button leads to the goals page and needs no permission. With one it
    // restrategizes, and an empty text tells that the user may not.
    if (_goalId.isEmpty())
        return QStringLiteral("Go to goals");
    return _permission(QStringLiteral("strategies_management")) ? QStringLiteral("Restrategize") : QString();
}

QCoro::Task<void> StrategiesPageViewModel::reloadAfterAction()
{
    // The task is complete once the reload has been started; awaiting it does not wait for the new
    // rows.
    _pages->reload();
    co_return;
}

void StrategiesPageViewModel::open(const QString& id) { emit pushRoute(UrlPath::join({QStringLiteral("strategies"), id})); }

QCoro::Task<void> StrategiesPageViewModel::emptyActionTask()
{
    if (_goalId.isEmpty()) {
        emit pushRoute(QStringLiteral("/goals"));
        co_return;
    }
    // Asks the same method that names the button, so the permission is checked again when the
    // action runs and not only when the button is drawn.
    if (emptyButton().isEmpty())
        co_return;
    // Taken before the wait, as the model may be gone after it; `alive` is tested before the
    // signal is emitted. It also serves as the caller whose loss makes the flow give no location.
    const Alive alive = lifetime();
    auto task = RestrategizeFlow::showRestrategizeDialog(alive, _goalId, std::nullopt, std::nullopt, _openSession);
    const auto location = co_await std::move(task);
    if (alive && location)
        emit pushRoute(*location);
}

QVariantMap StrategiesPageViewModel::buildScreenSnapshot() const
{
    ScreenSnapshot s;
    s.source = QStringLiteral("strategies.list");
    s.capturedAt = ScreenSnapshot::capturedNow();
    ScreenSnapshotModule m;
    m.moduleId = QStringLiteral("strategies.list");
    m.title = QStringLiteral("Strategies");
    // Takes the rows loaded so far, so `itemCount` is their number and not the total the service
    // reported.
    const QVariantList items = _pages->rows()->rows();
    m.itemCount = items.size();
    ordered_json list = ordered_json::array();
    QStringList labels;
    for (const auto& v : items) {
        const QVariantMap row = v.toMap();
        ordered_json item{{"id", Json::sstr(row.value("id").toString())},
                          {"name", Json::sstr(row.value("name").toString())},
                          {"status", Json::sstr(row.value("status").toString())}};
        const QStringList goals = row.value("goalIds").toStringList();
        // A strategy without goals gets no "goalIds" key rather than an empty array.
        if (!goals.isEmpty()) {
            ordered_json ids = JsonFields::wireValue(goals);
            item["goalIds"] = ids;
        }
        list.push_back(item);
        // Collected once per row, repeats included, since the summary is made by counting equal
        // labels.
        labels << row.value("statusLabel").toString();
    }
    m.summary = items.isEmpty() ? QStringLiteral("No strategies to show.") : labelCounts(labels);
    m.envelope = ordered_json{{"strategies", list}};
    s.modules << m;
    return Json::toVariant(s.toJson()).toMap();
}
