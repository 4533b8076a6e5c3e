/*
 * Feeds the competitors page with one card per person and carries out opening and removing.
 * reload() runs _list and keeps the answer twice: in _persons with the accounts, and in _rows as
 * the cards built by cardOf(). remove() needs both, taking the account ids from _persons and the
 * card with its position from _rows. The service is reached only through _list and _remove, which
 * the constructor fills and a test can replace before start().
 */
#include "pages/competitors/competitors_page_view_model.h"

#include "core/permission_utils.h"
#include "pages/competitors/competitor_format.h"
#include "services/competitor_service.h"
#include "utils/url_path.h"

#include <stdexcept>
#include <vector>

CompetitorsPageViewModel::CompetitorsPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _rows(new RecordListModel(this)),
      _canManage(PermissionUtils::hasPermission(QStringLiteral("competitors_management")))
{
    // Rows are found by this key, so every map built by cardOf() has to carry it; remove() looks
    // the card up by the same id.
    _rows->setIdKey(QStringLiteral("competitorUserId"));
    _list = [] { return CompetitorService::listPersons(); };
    // The result is true whenever the call returns without throwing, so with this default a failed
    // removal reaches remove() as an exception.
    _remove = [](QString id) -> QCoro::Task<bool> {
        auto call = CompetitorService::deleteCompetitor(std::move(id));
        co_await std::move(call);
        co_return true;
    };
}

// Starts the load and finishes at once, without waiting for the list to arrive.
QCoro::Task<void> CompetitorsPageViewModel::reloadAfterAction()
{
    reload();
    co_return;
}

QVariantMap CompetitorsPageViewModel::cardOf(const CompetitorPerson& person)
{
    // A person has no label of its own: the card takes the first non-empty one among the accounts,
    // or stays without.
    QString label;
    for (const auto& a : person.accounts)
        if (a.label && !a.label->isEmpty()) {
            label = *a.label;
            break;
        }
    QVariantList chips;
    for (const auto& a : person.accounts)
        chips << QVariantMap{{QStringLiteral("platform"), a.platform.toLower()},
                             {QStringLiteral("handle"), QStringLiteral("@") + CompetitorFormat::displayHandle(a.platformHandle)},
                             {QStringLiteral("accent"), CompetitorFormat::accent(a.platform)}};
    return {{QStringLiteral("competitorUserId"), person.competitorUserId},
            {QStringLiteral("name"), person.name},
            {QStringLiteral("initials"), CompetitorFormat::initials(person.name)},
            {QStringLiteral("channelCount"), CompetitorFormat::channelCount(int(person.accounts.size()))},
            {QStringLiteral("label"), label},
            {QStringLiteral("chips"), chips}};
}

void CompetitorsPageViewModel::reload()
{
    load(
        [list = _list]() -> QCoro::Task<QList<CompetitorPerson>> {
            auto task = list();
            auto persons = co_await std::move(task);
            // No value means the load failed. Throwing keeps that apart from an empty list, which
            // is a valid answer and ends in setEmpty(true).
            if (!persons)
                throw std::runtime_error("competitors not loaded");
            co_return std::move(*persons);
        },
        [this](QList<CompetitorPerson> persons) {
            _persons = std::move(persons);
            QVariantList cards;
            for (const auto& p : _persons)
                cards << cardOf(p);
            _rows->reset(cards);
            setEmpty(cards.isEmpty());
        },
        loadFailedText);
}

void CompetitorsPageViewModel::open(const QString& competitorUserId)
{
    // The id is encoded so that a character such as "/" in it stays within one path segment.
    if (!competitorUserId.isEmpty())
        emit pushRoute(QStringLiteral("/profile/competitors/") + UrlPath::encodeSegment(competitorUserId));
}

void CompetitorsPageViewModel::remove(const QString& competitorUserId)
{
    const CompetitorPerson* found = nullptr;
    for (const auto& p : _persons)
        if (p.competitorUserId == competitorUserId)
            found = &p;
    // Checked before the question is asked: an id that is not in _persons, or whose row is still
    // busy, is ignored.
    if (!_canManage || !found || _rows->isBusy(competitorUserId))
        return;
    // Copied because found points into _persons, which the next reload replaces.
    const CompetitorPerson person = *found;
    QStringList accountIds;
    for (const auto& a : person.accounts)
        accountIds << a.id;
    // The action captures no this. The rows belong to the view model and may be destroyed during a
    // wait, so each use checks the pointer first.
    const QPointer<RecordListModel> rows(_rows);
    confirmThenAct(
        {QStringLiteral("Remove competitor?"), QStringLiteral("Remove"),
         CompetitorFormat::removeBody(person.name, int(person.accounts.size())), QStringLiteral("Cancel")},
        [rows, remove = _remove, accountIds, competitorUserId]() -> QCoro::Task<void> {
            // The card leaves at once; every account of the person is removed in parallel.
            const QVariant card = rows ? rows->record(competitorUserId) : QVariant();
            // Read before the row is removed; afterwards the position could no longer be found.
            const int at = rows ? rows->indexOf(competitorUserId) : -1;
            if (rows)
                rows->remove(competitorUserId);
            // A QCoro task starts when it is created, so filling the vector sets all removals
            // going and the loop below only collects their results.
            std::vector<QCoro::Task<bool>> calls;
            for (const auto& id : accountIds)
                calls.push_back(remove(id));
            bool all = true;
            std::exception_ptr failure;  // the first removal that threw, told once all are done
            for (auto& call : calls) {
                try {
                    // The wait stands left of && on purpose: with all first, one failure would
                    // skip waiting for the remaining calls.
                    all = (co_await std::move(call)) && all;
                } catch (...) {
                    all = false;
                    if (!failure)
                        failure = std::current_exception();
                }
            }
            // contains() avoids a second card if a reload has already brought the person back.
            // qMin covers a list that shrank meanwhile: a card from position 4 goes to 2 when two
            // rows are left.
            if (!all && rows && at >= 0 && !rows->contains(competitorUserId)) {
                // The card comes back where it was, before the list is read again: should that
                // read fail too (the service out of reach), the person still shows.
                rows->insertRuns({{qMin(at, rows->count()), QVariantList{card}}});
            }
            // The original exception is passed on, since failTextOf takes the refusal's words from
            // it.
            if (failure)
                std::rethrow_exception(failure);
            // A removal that answered false threw nothing, so an error is raised here to make the
            // action count as failed.
            if (!all)
                throw std::runtime_error("not every account was removed");
        },
        // After a partial failure some accounts are gone on the service: the list is read again,
        // so the person shows with the accounts the service kept. A refused member reads why.
        Outcome{.successTitle = QStringLiteral("Removed ") + person.name,
                .failTitle = QStringLiteral("Failed to remove competitor"),
                .reloadOnFailure = true,
                .failTextOf = [](const std::exception& e) { return refusalText(e).value_or(QString()); }});
}
