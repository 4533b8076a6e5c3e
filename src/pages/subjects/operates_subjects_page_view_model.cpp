/*
 * Lists the scope view model's subjects by category and runs renames and removals against that
 * same view model, so no second copy of the list is kept here. The edit under way sits in
 * _renamingId and _renameText, which the field, the leave guard and a finished rename share.
 * Committing goes through rename() to renameTask(), and leaving the page reaches renameTask() too,
 * through settleRename(), so both ways of saving follow one set of rules. A change announced by
 * the scope view model is passed on as groupsChanged.
 */
#include "pages/subjects/operates_subjects_page_view_model.h"

#include "state/app_scope.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "theme/shell/shell_rules.h"
#include "utils/debug_print.h"
#include "core/permission_utils.h"
#include "services/error_translator.h"
#include "view_models/scope_context_view_model.h"

#include <stdexcept>

OperatesSubjectsPageViewModel::OperatesSubjectsPageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Going through the setter also wires the scope's changed signal, which a plain assignment to
    // _scope would not.
    setScopeForTesting(AppScope::instance().scopeContext());
    _canManage = PermissionUtils::hasPermission(QStringLiteral("subjects_management"));
    // The guard gets two callbacks, one telling whether an edit is pending and one settling it.
    // Both read the members when they run, so they see the text as typed by then.
    _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedChanges(); }, [this] { return settleRename(); }, this);
    _leaveGuard->arm();
}

QString OperatesSubjectsPageViewModel::nameOf(const QString& id) const
{
    // Gives an empty name when there is no scope or the id is not in its list. For the callers
    // that compare names, a non-blank typed name then counts as a change.
    if (_scope)
        for (const auto& s : _scope->availableSubjects())
            if (s.id == id)
                return s.name;
    return {};
}

void OperatesSubjectsPageViewModel::startRename(const QString& id)
{
    if (!_canManage)
        return;
    // Replaces a rename already open, along with its typed text, since there is room for one edit
    // only.
    _renamingId = id;
    _renameText = nameOf(id);
    emit renameChanged();
}

void OperatesSubjectsPageViewModel::setRenameText(const QString& text)
{
    // Text that is already stored emits nothing, so a field writing back the value it was just
    // given does not start another round of signals.
    if (_renamingId.isEmpty() || text == _renameText)
        return;
    _renameText = text;
    emit renameChanged();
}

void OperatesSubjectsPageViewModel::cancelRename()
{
    if (_renamingId.isEmpty())
        return;
    _renamingId.clear();
    _renameText.clear();
    emit renameChanged();
}

void OperatesSubjectsPageViewModel::commitRename()
{
    if (_renamingId.isEmpty())
        return;
    const QString id = _renamingId;
    const QString text = _renameText;
    const QString next = text.trimmed();
    // Nothing to send (a blank name, or the stored one): the field just closes. Else it stays with
    // the typed name while the rename runs, and closes only once the service has taken it, so a
    // refused name can be mended and sent again.
    if (next.isEmpty() || next == nameOf(id).trimmed()) {
        cancelRename();
        return;
    }
    // Passed on untrimmed, as renameTask() trims and checks again for callers that do not come
    // through here.
    rename(id, text);
}

bool OperatesSubjectsPageViewModel::hasUnsavedChanges() const
{
    // Without the right to manage, renameTask() would send nothing, so such an edit must not hold
    // the user on the page.
    if (_renamingId.isEmpty() || !_canManage)
        return false;
    const QString typed = _renameText.trimmed();
    // With "North Farm" stored, " North Farm " is no change and "North Farm 2" is one. An emptied
    // field is no change either.
    return !typed.isEmpty() && typed != nameOf(_renamingId).trimmed();
}

QCoro::Task<bool> OperatesSubjectsPageViewModel::settleRename()
{
    // The save callback reads the fields only when it is called, and its true or false tells
    // whether the typed name is settled.
    return settleUnsavedEdits(this, QStringLiteral("Do you want to save your changes before leaving?"),
                              [this] { return renameTask(_renamingId, _renameText); });
}

void OperatesSubjectsPageViewModel::readPermission()
{
    // Read again on start() and reload(), because the right may have changed since construction.
    // The signal goes out only on a real difference.
    const bool manage = PermissionUtils::hasPermission(QStringLiteral("subjects_management"));
    if (manage == _canManage)
        return;
    _canManage = manage;
    emit permissionChanged();
}

void OperatesSubjectsPageViewModel::setScopeForTesting(ScopeContextViewModel* scope)
{
    // Drops all connections from the former scope to this object. Otherwise a replaced scope would
    // go on raising groupsChanged here.
    if (_scope)
        disconnect(_scope, nullptr, this, nullptr);
    _scope = scope;
    if (_scope)
        connect(_scope, &ScopeContextViewModel::changed, this, &OperatesSubjectsPageViewModel::groupsChanged);
    emit groupsChanged();
}

QString OperatesSubjectsPageViewModel::pluralNoun(const QString& category)
{
    // Adds "s" to the singular noun, so "farm" gives "farms". A noun with an irregular plural
    // needs its own case, as the two below have.
    const QString noun = ShellRules::_categorySingular(category);
    if (noun == QLatin1String("constituency"))
        return QStringLiteral("constituencies");
    if (noun == QLatin1String("branch"))
        return QStringLiteral("branches");
    return noun + QStringLiteral("s");
}

QVariantList OperatesSubjectsPageViewModel::groups() const
{
    QVariantList out;
    if (!_scope)
        return out;
    for (const auto& g : ShellRules::_groupByCategory(ShellRules::_alphabetical(_scope->availableSubjects()))) {
        QVariantList rows;
        for (const auto& s : g.subjects)
            rows << QVariantMap{{QStringLiteral("id"), s.id}, {QStringLiteral("name"), s.name}};
        // For a category whose singular is "branch" the heading is "BRANCHES" and the button text
        // "Add another branch". The category itself goes out unchanged, for use as a key.
        out << QVariantMap{
            {QStringLiteral("category"), g.category},
            {QStringLiteral("heading"), pluralNoun(g.category).toUpper()},
            {QStringLiteral("addLabel"), QStringLiteral("Add another ") + ShellRules::_categorySingular(g.category)},
            {QStringLiteral("rows"), rows}};
    }
    return out;
}

void OperatesSubjectsPageViewModel::start()
{
    readPermission();
    load(
        [scope = _scope]() -> QCoro::Task<bool> {
            if (!scope)
                co_return false;
            try {
                auto task = scope->loadAvailable();
                co_await std::move(task);
            } catch (const std::exception& e) {
                // The page shows whatever the scope view model holds.
                debugPrint(QStringLiteral("[OperatesSubjectsPage] load failed: ") + QString::fromUtf8(e.what()));
            }
            // Also reached after a caught failure, which is only logged: load() then sees a normal
            // answer and not an exception.
            co_return true;
        },
        [this](bool) {
            // firstLoad has groupsChanged as its notify signal, so the emit below is needed even
            // when the list itself is the same.
            _firstLoad = false;
            emit groupsChanged();
        });
}

void OperatesSubjectsPageViewModel::reload()
{
    // Unlike start(), this calls the scope directly and not through load(), so _firstLoad is not
    // touched. The page hears of new subjects through the scope's changed signal.
    readPermission();
    if (_scope)
        _scope->loadAvailable();
}

// Starts the task and drops its answer; the outcome texts inform the user.
void OperatesSubjectsPageViewModel::rename(const QString& id, const QString& text) { renameTask(id, text); }

// Both arguments are taken by value, because the coroutine outlives the call and references to the
// caller's strings could dangle. True means the typed name is stored or needed no sending, false
// that it could not be sent or failed.
QCoro::Task<bool> OperatesSubjectsPageViewModel::renameTask(QString id, QString text)
{
    if (!_scope || !_canManage)
        co_return false;
    const QString next = text.trimmed();
    if (next.isEmpty() || next == nameOf(id).trimmed())
        co_return true;  // nothing to send: nothing is lost either
    // The last callback compares ids because another rename may have been opened meanwhile. If A
    // is sent and B is then opened, A's success leaves B's field alone.
    auto task = act(
        [scope = _scope, id, next]() -> QCoro::Task<void> {
            if (!scope)
                co_return;
            try {
                auto task = scope->renameOperates(id, next);
                co_await std::move(task);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[OperatesSubjectsPage] rename failed: ") + QString::fromUtf8(e.what()));
                // Thrown on so that act() sees the failure. Swallowed here, a refused name would
                // count as taken and its field would close.
                throw;
            }
        },
        // A name the service refused (longer than it takes) says why; any other failure asks to
        // try again.
        Outcome{.successTitle = QStringLiteral("Renamed"),
                .failTitle = QStringLiteral("Rename failed"),
                .failText = QStringLiteral("Please try again."),
                .failTextOf = [](const std::exception& e) { return refusedInputText(e, QStringLiteral("Please try again.")); }},
        [this, id] {
            // Taken: the field closes with the name now stored.
            if (_renamingId == id)
                cancelRename();
        });
    co_return co_await std::move(task);
}

void OperatesSubjectsPageViewModel::remove(const QString& id)
{
    if (!_scope || !_canManage)
        return;
    QString name;
    // The name is needed only for the question; the removal itself goes by id.
    for (const auto& s : _scope->availableSubjects())
        if (s.id == id)
            name = s.name;
    confirmThenAct(
        {QStringLiteral("Stop tracking \"") + name + QStringLiteral("\"?"), QStringLiteral("Remove"),
         QStringLiteral("I'll stop watching this for you. You can add it back any time."), QStringLiteral("Keep it")},
        [scope = _scope, id]() -> QCoro::Task<void> {
            if (!scope)
                co_return;
            try {
                auto task = scope->removeOperates(id);
                co_await std::move(task);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[OperatesSubjectsPage] remove failed: ") + QString::fromUtf8(e.what()));
                // As in the rename, the exception must reach the action for the failure text to
                // appear.
                throw;
            }
        },
        Outcome{.successTitle = QStringLiteral("Removed"),
                .failTitle = QStringLiteral("Remove failed"),
                .failText = QStringLiteral("Please try again.")});
}

QString OperatesSubjectsPageViewModel::addDialogFor(const QString& category) const
{
    // Compared in upper case, so "Region" gives "picker" too. An empty category first becomes
    // "ORGANIZATION" and so gives "named".
    return addCategory(category).toUpper() == QLatin1String("REGION") ? QStringLiteral("picker") : QStringLiteral("named");
}
