/*
 * Shows tracked competitors as rows, and lets a member with the right permission add or remove
 * them. The constructor fills `_list`, `_add` and `_remove` with the service calls, and the
 * methods reach the service only through these. The list goes through `refreshRows()`, which turns
 * each competitor into a row map and replaces the content of `_rows`. An add waits for the service
 * and then reads the list again, while a removal takes the row out first and puts it back if the
 * call fails.
 */
#include "widgets/personalize/competitors_section_model.h"

#include "core/permission_utils.h"
#include "services/competitor_service.h"
#include "services/error_translator.h"
#include "services/user_feedback.h"

#include <QPointer>

CompetitorsSectionModel::CompetitorsSectionModel(QObject* parent)
    : AsyncViewModel(parent), _rows(new RecordListModel(this)),
      _canManage(PermissionUtils::hasPermission(QStringLiteral("competitors_management")))
{
    // A failed read is thrown, as the competitors page reads it: the section says it could not
    // load them rather than "No competitors added yet".
    _list = []() -> QCoro::Task<QList<Competitor>> {
        auto read = CompetitorService::readPersons();
        const QList<CompetitorPerson> persons = co_await std::move(read);
        // `toFlatRows()` gives a list, so one person can add several rows; they stay in the order
        // of the persons.
        QList<Competitor> rows;
        for (const auto& p : persons)
            rows << p.toFlatRows();
        co_return rows;
    };
    // Success is the call ending without a throw. `add()` still handles false as a failure that
    // brings no text of its own.
    _add = [](QString platform, QString handle, std::optional<QString> label) -> QCoro::Task<bool> {
        auto call = CompetitorService::postCompetitor(std::move(platform), std::move(handle), std::move(label));
        co_await std::move(call);
        co_return true;
    };
    _remove = [](QString id) -> QCoro::Task<bool> {
        auto call = CompetitorService::deleteCompetitor(std::move(id));
        co_await std::move(call);
        co_return true;
    };
}

QVariantList CompetitorsSectionModel::platforms() const
{
    return {
        QVariantMap{{QStringLiteral("text"), QStringLiteral("Twitter / X")},
                    {QStringLiteral("value"), QStringLiteral("TWITTER")}},
        QVariantMap{{QStringLiteral("text"), QStringLiteral("LinkedIn")}, {QStringLiteral("value"), QStringLiteral("LINKEDIN")}},
        QVariantMap{{QStringLiteral("text"), QStringLiteral("Instagram")},
                    {QStringLiteral("value"), QStringLiteral("INSTAGRAM")}},
        QVariantMap{{QStringLiteral("text"), QStringLiteral("YouTube")}, {QStringLiteral("value"), QStringLiteral("YOUTUBE")}}};
}

// The tag is the platform in lower case ("TWITTER" gives "twitter"). `showName` compares exactly,
// so the handle "acme" with the name "Acme" still shows both.
QVariantMap CompetitorsSectionModel::rowOf(const Competitor& c)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("handle"), c.handle},
            {QStringLiteral("tag"), c.platform.toLower()},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("showName"), c.name != c.handle}};
}

void CompetitorsSectionModel::reload() { refreshRows(); }

QCoro::Task<void> CompetitorsSectionModel::refreshRows()
{
    // Only the latest list is shown; the rows stay until it comes.
    auto task = load(
        [list = _list]() -> QCoro::Task<QList<Competitor>> {
            auto call = list();
            co_return co_await std::move(call);
        },
        [this](QList<Competitor> rows) {
            QVariantList out;
            for (const auto& c : rows)
                out << rowOf(c);
            _rows->reset(out);
            setEmpty(out.isEmpty());
            // Flips once, with the first list that is put in; later refreshes don't signal it
            // again.
            if (_firstLoad) {
                _firstLoad = false;
                emit firstLoadChanged();
            }
        },
        LoadFailure::orRefusal(loadFailedText));
    co_await std::move(task);
}

void CompetitorsSectionModel::remove(const QString& accountId)
{
    // This copy is taken while the row still exists: it gives the prompt its handle and is what a
    // failed removal puts back.
    const QVariantMap row = _rows->record(accountId).toMap();
    if (!_canManage || row.isEmpty() || _rows->isBusy(accountId))
        return;
    const int at = _rows->indexOf(accountId);
    const QPointer<RecordListModel> rows(_rows);
    confirmThenActOnRow(
        {QStringLiteral("Remove Competitor"), QStringLiteral("Remove"),
         QStringLiteral("Remove ") + row.value(QStringLiteral("handle")).toString() + QStringLiteral(" from your competitors?"),
         QStringLiteral("Cancel")},
        _rows, accountId,
        [rows, remove = _remove, accountId, row, at]() -> QCoro::Task<void> {
            // The row goes before the service answers. The row model is held by a QPointer because
            // it may be destroyed during the wait.
            if (rows)
                rows->remove(accountId);
            auto call = remove(accountId);
            std::exception_ptr failure;
            bool removed = false;
            try {
                removed = co_await std::move(call);
            } catch (...) {
                failure = std::current_exception();
            }
            // A false result and an exception both end here; the exception is kept until the row
            // is back.
            if (!removed) {
                // Only this row comes back, where it was; others removed meanwhile stay removed.
                if (rows && !rows->contains(accountId)) {
                    // Reached only if the id is absent, so a refresh that already brought the row
                    // back causes no duplicate. The old place is bounded by the present size: a
                    // row from index 4 goes in at 2 when only two rows are left.
                    QVariantList next = rows->rows();
                    next.insert(qBound(0, at, int(next.size())), row);
                    rows->reset(next);
                }
                // Thrown on so that `failTextOf` can take its text from the original exception.
                if (failure)
                    std::rethrow_exception(failure);
                throw std::runtime_error("not removed");
            }
        },
        // A refused member reads why; trying again would be refused again.
        Outcome{
            .failTitle = QStringLiteral("Failed to remove competitor"),
            .failText = QStringLiteral("Please try again."),
            .failTextOf = [](const std::exception& e) { return refusalText(e).value_or(QStringLiteral("Please try again.")); },
            .deletesRecord = true},
        dropRow);
}

void CompetitorsSectionModel::add(const QString& platform, const QString& handle, const QString& label)
{
    const QString h = handle.trimmed();
    if (!_canManage || h.isEmpty() || busy())
        return;
    const QString l = label.trimmed();
    run(
        [this, add = _add, platform, h, l](const Alive& alive) -> QCoro::Task<QString> {
            // A blank label is sent as no label, not as an empty string.
            auto call = add(platform, h, l.isEmpty() ? std::nullopt : std::optional<QString>(l));
            bool ok = false;
            // The service's words when it refused the add: a member it refuses, or an account
            // tracked already.
            std::optional<QString> refusal;
            try {
                ok = co_await std::move(call);
            } catch (const std::exception& e) {
                refusal = refusalText(e);
                // The text from `refusalText` wins; the reason fills in only when there is none
                // and it isn't empty itself.
                if (const QString reason = refusalReasonText(e); !refusal && !reason.isEmpty())
                    refusal = reason;
            }
            // The model may be gone after the wait, so this comes before anything that uses its
            // members.
            if (!alive)
                co_return QString();
            if (!ok) {
                notifyUser(QStringLiteral("Failed to add competitor"), refusal.value_or(QStringLiteral("Please try again.")),
                           ToastVariant::error);
                co_return QString();
            }
            // Sent before the list is read again, so listeners learn of the add without waiting
            // for the refresh.
            emit addSucceeded();
            auto refresh = refreshRows();
            co_await std::move(refresh);
            co_return QString();
        },
        [](const std::exception&) { return QString(); });
}
