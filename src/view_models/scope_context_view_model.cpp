/*
 * Keeps the current subject in step between memory, Preferences and the widget orchestrator, and
 * checks it against the subjects the service lists. Adding, renaming and removing go to the
 * service first; the list in memory follows only through loadAvailable. The coroutines can outlive
 * the object, so a QPointer is tested after an await before members are used again.
 */
#include "view_models/scope_context_view_model.h"

#include "utils/debug_print.h"
#include "services/preferences.h"
#include "services/service_locator.h"
#include "services/session_access.h"
#include "services/widget_orchestrator.h"

#include <QPointer>

ScopeContextViewModel::ScopeContextViewModel(QObject* parent) : QObject(parent) {}

QString ScopeContextViewModel::_prefsKey()
{
    // The team requests act for: a stored choice the session cannot back keeps the own account's
    // scope, never the team's.
    const QString leader = SessionAccess::actingLeaderId();
    // Worked out anew on each call, so a choice stored under one leader is not found under
    // another.
    return leader.isEmpty() ? QStringLiteral("scope.currentSubjectId")
                            : QStringLiteral("scope.") + leader + QStringLiteral(".currentSubjectId");
}

QCoro::Task<void> ScopeContextViewModel::tellOrchestrator(std::optional<QString> subjectId)
{
    // A missing or failing orchestrator never blocks the scope context.
    try {
        if (!ServiceLocator::instance().hasWidgetOrchestrator())
            co_return;
        co_await ServiceLocator::instance().widgetOrchestrator().setScope(subjectId);
    } catch (...) {
    }
}

QCoro::Task<void> ScopeContextViewModel::restoreFromStorage()
{
    // A second call returns at once; it does not wait for the restore already running.
    if (_restoring)
        co_return;
    QPointer<ScopeContextViewModel> self(this);
    _restoring = true;
    try {
        const QString stored = Preferences::instance().getString(_prefsKey()).value_or(QString());
        if (!stored.isEmpty()) {
            // Set before the load, because loadAvailable drops a current id that the fetched list
            // lacks.
            _currentId = stored;
            debugPrint(QStringLiteral("[ScopeContext] Restored from storage: ") + stored);
        }
        co_await loadAvailable();
    } catch (...) {
        // Left true, the flag would turn every later restore into a no-op.
        if (self)
            _restoring = false;
        throw;
    }
    if (!self)
        co_return;
    // Sends the id as it stands after the load: an unknown one has become none by now, while a
    // failed fetch leaves the stored one.
    co_await tellOrchestrator(_currentId);
    if (self)
        _restoring = false;
}

void ScopeContextViewModel::reset()
{
    // Raised even when nothing is held, since a fetch may still be running: one begun at 3 finds 4
    // on its return and drops its result.
    ++_account;
    if (_available.isEmpty() && !_currentId)
        return;
    // Only memory is cleared; the stored choice stays in Preferences for a later
    // restoreFromStorage.
    _available.clear();
    _currentId.reset();
    debugPrint(QStringLiteral("[ScopeContext] Cleared for the next account"));
    emit changed();
}

QCoro::Task<void> ScopeContextViewModel::loadAvailable()
{
    QPointer<ScopeContextViewModel> self(this);
    const int account = _account;
    QList<Subject> subjects;
    try {
        subjects = co_await _service.fetchOperatesSubjects();
    } catch (const std::exception&) {
        // Not known now: the list and the stored choice stay as they were.
        co_return;
    }
    if (!self || _account != account)
        co_return;
    _available = std::move(subjects);
    if (_currentId) {
        // An empty list that was fetched successfully counts too: it makes any current id unknown.
        const bool known = std::any_of(_available.cbegin(), _available.cend(),
                                       [&](const Subject& s) { return s.id == *_currentId; });
        if (!known) {
            Preferences::instance().remove(_prefsKey());
            _currentId.reset();
            debugPrint(QStringLiteral("[ScopeContext] Cleared stale currentSubjectId"));
            co_await tellOrchestrator(std::nullopt);
            if (!self)
                co_return;
        }
    }
    emit changed();
}

QCoro::Task<void> ScopeContextViewModel::setCurrent(std::optional<QString> subjectId)
{
    // selectSubject passes a plain string, so clearing from QML arrives here as an empty id.
    if (subjectId && subjectId->isEmpty())
        subjectId.reset();
    // The id is not checked against the list; currentSubject gives none until a subject with that
    // id is there.
    _currentId = subjectId;
    if (!subjectId) {
        Preferences::instance().remove(_prefsKey());
        debugPrint(QStringLiteral("[ScopeContext] Cleared current scope"));
    } else {
        Preferences::instance().setString(_prefsKey(), *subjectId);
        debugPrint(QStringLiteral("[ScopeContext] Set current scope: ") + *subjectId);
    }
    // Emitted before the push, so bound views do not wait for the orchestrator.
    emit changed();
    co_await tellOrchestrator(subjectId);
}

std::optional<Subject> ScopeContextViewModel::currentSubject() const
{
    if (!_currentId)
        return std::nullopt;
    for (const auto& s : _available)
        if (s.id == *_currentId)
            return s;
    return std::nullopt;
}

QCoro::Task<Subject> ScopeContextViewModel::addOperates(std::optional<QString> canonicalId, std::optional<QString> category,
                                                        std::optional<QString> name)
{
    QPointer<ScopeContextViewModel> self(this);
    // An exception from the service reaches the caller and skips the reload.
    Subject s = co_await _service.addOperates(canonicalId, category, name);
    if (self)
        co_await loadAvailable();
    co_return s;
}

QCoro::Task<Subject> ScopeContextViewModel::renameOperates(QString subjectId, QString newName)
{
    QPointer<ScopeContextViewModel> self(this);
    Subject s = co_await _service.renameOperates(subjectId, newName);
    if (self)
        co_await loadAvailable();
    co_return s;
}

QCoro::Task<void> ScopeContextViewModel::removeOperates(QString subjectId)
{
    QPointer<ScopeContextViewModel> self(this);
    co_await _service.removeOperates(subjectId);
    // If the removed subject was the current one, the reload finds its id missing, clears the
    // choice and tells the orchestrator.
    if (self)
        co_await loadAvailable();
}

QVariantList ScopeContextViewModel::availableSubjectsVariant() const
{
    QVariantList out;
    for (const auto& s : _available)
        out << QVariantMap{
            {QStringLiteral("id"), s.id}, {QStringLiteral("name"), s.name}, {QStringLiteral("category"), s.category}};
    return out;
}
