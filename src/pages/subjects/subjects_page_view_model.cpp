/*
 * Loads the watched subjects through a replaceable function and keeps them in two forms: _subjects
 * as records for the snapshot and summary, _rows as display maps for the list. reload() fills
 * both, together with the source they came from, and a successful stop updates them before the
 * list is read again. The two must stay in step, because stopWatching() checks the id in one and
 * takes the name from the other.
 */
#include "pages/subjects/subjects_page_view_model.h"

#include "models/json_variant.h"
#include "pages/subjects/subject_rows.h"
#include "services/entity_changes.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "core/permission_utils.h"

#include <stdexcept>

SubjectsPageViewModel::SubjectsPageViewModel(QObject* parent) : AsyncViewModel(parent), _rows(new RecordListModel(this))
{
    _list = [] { return SubjectRepository::listSubjects(); };
    _stop = [](QString id, SubjectRepository::Source source) { return SubjectRepository::stopWatching(std::move(id), source); };
    _canManage = PermissionUtils::hasPermission(QStringLiteral("subjects_management"));
    // A subject approved or changed elsewhere: the list is read again (the page reads it whole).
    followChanges(EntityKind::subject, _rows);
}

QCoro::Task<void> SubjectsPageViewModel::reloadAfterAction()
{
    // Starts the load and ends at once, without waiting for the new list.
    reload();
    co_return;
}

void SubjectsPageViewModel::start() { reload(); }

void SubjectsPageViewModel::reload()
{
    // The right is read on each reload, so a change since the last one reaches the page through
    // permissionChanged.
    const bool manage = PermissionUtils::hasPermission(QStringLiteral("subjects_management"));
    if (manage != _canManage) {
        _canManage = manage;
        emit permissionChanged();
    }
    load(
        [list = _list]() -> QCoro::Task<SubjectRepository::SubjectList> {
            auto task = list();
            auto answer = co_await std::move(task);
            // No answer is turned into an exception, so load() reports a failure and the page does
            // not pass it off as an empty list.
            if (!answer)
                throw std::runtime_error("subjects not loaded");
            co_return std::move(*answer);
        },
        [this](SubjectRepository::SubjectList answer) {
            // Sorted before the rows are built, which gives _subjects and _rows the same order.
            _subjects = SubjectRows::sortedByName(std::move(answer.items));
            // Kept with the list because stopWatching() must address the same source.
            _source = answer.source;
            QVariantList rows;
            for (const auto& s : _subjects)
                rows << SubjectRows::row(s);
            _rows->reset(rows);
            setEmpty(rows.isEmpty());
            emit listChanged();
        },
        loadFailedText);
}

QVariantList SubjectsPageViewModel::snapshotItems() const
{
    QVariantList out;
    for (const auto& s : _subjects)
        out << Json::toVariant(SubjectRows::snapshotItem(s));
    return out;
}

QString SubjectsPageViewModel::summary() const
{
    // An empty list gives an empty text here, not "0 subjects".
    return _subjects.isEmpty() ? QString() : SubjectRows::summary(_subjects.size());
}

void SubjectsPageViewModel::stopWatching(const QString& id)
{
    // The row test ignores a request for a subject that has already left the list.
    if (!_canManage || !_rows->contains(id))
        return;
    QString name;
    for (const auto& s : _subjects)
        if (s.id == id)
            name = s.name;
    // Copied before the question is asked: a reload while it is open may change _source, but the
    // stop still goes where the list on screen came from.
    const auto source = _source;
    confirmThenActOnRow(
        {QStringLiteral("Stop watching \"") + name + QStringLiteral("\"?"), QStringLiteral("Stop watching"),
         QStringLiteral("I'll stop bringing this up in your briefs. You can always start watching again later."),
         QStringLiteral("Cancel")},
        _rows, id, [stop = _stop, id, source]() { return stop(id, source); },
        Outcome{.failTitle = QStringLiteral("I couldn't stop watching ") + name + QStringLiteral("."), .deletesRecord = true},
        [this, id]() {
            // Gone at once; the list is then read again from the service.
            QList<Subject> kept;
            for (const auto& s : _subjects)
                if (s.id != id)
                    kept << s;
            _subjects = kept;
            // Set here and not left to the reload, so stopping the only subject shows the empty
            // state at once.
            setEmpty(_subjects.isEmpty());
            emit listChanged();
            reload();
            return dropRow();
        });
}

void SubjectsPageViewModel::watchSomethingNew()
{
    if (!_canManage)
        return;
    // Without a composer nothing happens. Otherwise it is focused with the opening words of a
    // request.
    if (auto* composer = AppScope::instance().composer())
        composer->focus(addSeed);
}
