#include "pages/decisions/decisions_page_view_model.h"

#include "models/screen_snapshot.h"
#include "pages/decisions/decision_format.h"
#include "services/entity_changes.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "core/permission_utils.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <stdexcept>

namespace {
// A list row, carrying the record it shows (read back for the screen snapshot and the options).
QVariantMap decisionRow(const Decision& d)
{
    QVariantMap row = DecisionFormat::listRow(d);
    row.insert(QStringLiteral("record"), QVariant::fromValue(Json::dump(d.toJson())));
    return row;
}

QCoro::Task<ListPage> fetchDecisionPage(std::shared_ptr<DecisionRepository> repository, int page, int limit, QString filter)
{
    std::optional<QString> status;
    if (!filter.isEmpty())
        status = filter;
    auto task = repository->getDecisions(PaginationParams(page, limit), status);
    const auto answer = co_await std::move(task);
    co_return ListPage::of(page, limit, answer, &decisionRow);
}
}  // namespace

DecisionsPageViewModel::DecisionsPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _repository(std::make_shared<DecisionRepository>()), _pages(new PaginatedListController(this))
{
    _repository->setOwnErrorToasts(true);
    _canManage = PermissionUtils::hasPermission(QStringLiteral("mandates_management"));
    _pages->setPageSize(pageSize);
    _pages->setScrollThreshold(0.85);
    _pages->setFetcher([this](int page, int limit) { return fetchDecisionPage(_repository, page, limit, _filter); });
    // A decision paused or activated elsewhere leaves a status's list in place (fetchRow), and the
    // service pages what is left.
    _pages->setRowsLeaveThePaging(true);
    followList(_pages, QStringLiteral("We couldn't load your decisions"));
    // A decision changed on its detail or edit page (or anywhere else) shows here as it is now.
    followChanges(EntityKind::decision, _pages->rows());
    // Every page that lands: what is loaded (for the snapshot) and the options it confirms.
    connect(_pages, &PaginatedListController::itemsChanged, this, [this] {
        _loaded.clear();
        for (const auto& item : _pages->rows()->rows()) {
            const QVariantMap row = item.toMap();
            if (const auto d = Decision::fromJson(Json::parse(row.value(QStringLiteral("record")).toByteArray()))) {
                _loaded << *d;
                if (!_pages->rows()->isBusy(d->id))
                    _confirmed.insert(d->id, d->actions);
            }
        }
    });
}

QString DecisionsPageViewModel::emptyTitle() const
{
    return _filter.isEmpty() ? QStringLiteral("You haven't made a decision yet") : QStringLiteral("No decisions here");
}

QString DecisionsPageViewModel::emptyText() const
{
    return _filter.isEmpty() ? QStringLiteral("Tell me when to act on your behalf and I'll handle the rest.")
                             : QStringLiteral("Try a different filter.");
}

// The list view starts the first page too when it is made: whichever comes first loads it, once.
void DecisionsPageViewModel::start() { _pages->loadInitialPage(); }

QCoro::Task<std::optional<QVariant>> DecisionsPageViewModel::fetchRow(RecordListModel*, QString id)
{
    auto repository = _repository;
    const QString filter = _filter;
    std::optional<Decision> decision;
    try {
        auto read = repository->getDecision(id);
        decision = co_await std::move(read);
    } catch (const std::exception&) {
        decision.reset();
    }
    // Unreadable (gone, or the read failed): the list is read again, which tells the two apart.
    if (!decision)
        co_return std::nullopt;
    if (!filter.isEmpty() && DecisionEnums::statusName(decision->status) != filter)
        co_return QVariant();
    co_return QVariant(decisionRow(*decision));
}

QCoro::Task<void> DecisionsPageViewModel::reloadAfterAction()
{
    _pages->refresh();
    co_return;
}

void DecisionsPageViewModel::setFilter(const QString& status)
{
    if (status == _filter)
        return;
    _filter = status;
    _confirmed.clear();
    emit filterChanged();
    _pages->requery();
}

void DecisionsPageViewModel::removeOption(const QString& decisionId, int index)
{
    RecordListModel* rows = _pages->rows();
    // Not while a removal is out (the row's menus are off meanwhile): the row shows the shorter list
    // the service may yet refuse, and `index` counts in the confirmed one.
    if (!_canManage || !rows->contains(decisionId) || rows->isBusy(decisionId))
        return;
    const QList<DecisionAction> previous = _confirmed.value(decisionId);
    if (index < 0 || index >= previous.size())
        return;
    QList<DecisionAction> next = previous;
    next.removeAt(index);
    next = DecisionFormat::resequence(next);
    const QPointer<RecordListModel> list(rows);
    confirmThenActOnRow(
        {QStringLiteral("Remove this response?"), QStringLiteral("Remove"),
         QStringLiteral("I'll stop offering this response when this rule fires."), QStringLiteral("Cancel")},
        rows, decisionId,
        [repository = _repository, list, decisionId, next, previous]() -> QCoro::Task<Decision> {
            // The row shows the shorter list at once; a refusal puts back what was confirmed.
            list->patch(decisionId, {{QStringLiteral("options"), DecisionFormat::optionRows(next)}});
            auto task = repository->updateDecisionActions(next, decisionId);
            const auto stored = co_await std::move(task);
            if (!stored) {
                if (list)
                    list->patch(decisionId, {{QStringLiteral("options"), DecisionFormat::optionRows(previous)}});
                throw std::runtime_error("the options were not saved");
            }
            co_return *stored;
        },
        Outcome{.successTitle = QStringLiteral("Response removed"),
                .failTitle = QStringLiteral("Couldn't remove"),
                .failText = QStringLiteral("Please try again.")},
        [this](Decision stored) {
            _confirmed.insert(stored.id, stored.actions);
            return decisionRow(stored);
        });
}

void DecisionsPageViewModel::openDecision(const QString& decisionId)
{
    if (!decisionId.isEmpty())
        emit pushRoute(DecisionRepository::pathOf(decisionId));
}

void DecisionsPageViewModel::addDecision()
{
    if (auto* composer = AppScope::instance().composer())
        composer->focus(addSeed);
}

void DecisionsPageViewModel::bindScreenContext(ScreenContextRegistrar* registrar)
{
    if (!registrar)
        return;
    const QPointer<PaginatedListController> pages(_pages);
    registrar->setBuildScreenSnapshot([this, pages]() -> std::optional<ScreenSnapshot> {
        if (!pages)
            return std::nullopt;
        const auto module = ScreenSnapshotModule::listOf(QStringLiteral("decisions.list"), QStringLiteral("Decisions"),
                                                         DecisionFormat::summary(_loaded), "decisions", _loaded,
                                                         [](const Decision& d) {
                                                             ordered_json item = ordered_json::object();
                                                             item["id"] = Json::sstr(d.id);
                                                             item["condition"] = Json::sstr(d.condition);
                                                             item["status"] = Json::sstr(DecisionEnums::statusName(d.status));
                                                             item["triggerCount"] = d.triggerCount;
                                                             return item;
                                                         });
        return ScreenSnapshot::takenNow(QStringLiteral("decisions.list"), {module});
    });
}
