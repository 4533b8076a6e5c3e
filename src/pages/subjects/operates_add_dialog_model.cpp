/*
 * Searches the constituency catalogue and adds the picked or typed subject to the scope. The
 * setters store one part of the search each and lead to `search`, at once or through the debounce
 * timer; `search` takes a copy of the parts, asks the scope's service and turns the answer into
 * rows. `pick`, `addCustom` and `addNamed` differ only in what they pass to `add`, which creates
 * the subject, tells the user and emits `added` on success.
 */
#include "pages/subjects/operates_add_dialog_model.h"

#include "services/error_translator.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "theme/shell/shell_rules.h"
#include "utils/debug_print.h"
#include "view_models/scope_context_view_model.h"

OperatesAddDialogModel::OperatesAddDialogModel(QObject* parent) : AsyncViewModel(parent)
{
    _scope = AppScope::instance().scopeContext();
    _debounce.setSingleShot(true);
    _debounce.setInterval(searchDelayMs);
    connect(&_debounce, &QTimer::timeout, this, &OperatesAddDialogModel::search);
    // `searchFailed` is derived from both the error message and the refresh notice, so a change in
    // either must announce it.
    connect(this, &AsyncViewModel::errorMessageChanged, this, &OperatesAddDialogModel::searchFailedChanged);
    connect(this, &AsyncViewModel::refreshNoticeChanged, this, &OperatesAddDialogModel::searchFailedChanged);
}

// The same word the scope column and the page's "Add another" use for one of the category.
QString OperatesAddDialogModel::noun() const { return ShellRules::_categorySingular(_category); }

// State and level belong to the former country and are dropped; the typed name stays and is part
// of the new search.
void OperatesAddDialogModel::setCountry(const QString& country)
{
    _country = country;
    _state.reset();
    _level.reset();
    emit changed();
    search();
}

void OperatesAddDialogModel::submitState(const QString& text)
{
    const QString t = text.trimmed();
    // Blank text means no filter, not a filter on an empty state.
    _state = t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    search();
}

void OperatesAddDialogModel::submitLevel(const QString& text)
{
    const QString t = text.trimmed();
    _level = t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    search();
}

void OperatesAddDialogModel::setQuery(const QString& text)
{
    _query = text;
    // Starting a running timer restarts it, so each key puts the search off by the full delay.
    _debounce.start();
}

void OperatesAddDialogModel::search()
{
    // A search that runs at once also takes in the latest typed text, so a pending timer would
    // only repeat it.
    _debounce.stop();
    if (!_scope)
        return;
    const QString q = _query.trimmed();
    // What the search asks for; the results shown answer `_shownSearch`.
    const QStringList asked{_country, _state.value_or(QString()), _level.value_or(QString()), q};
    // Only the latest search's answer is shown; an older one that comes later is dropped.
    auto fetch = [scope = _scope, country = _country, state = _state, level = _level,
                  query = q.isEmpty() ? std::nullopt : std::optional<QString>(q)]() -> QCoro::Task<QList<CanonicalConstituency>> {
        // The captured pointer is a weak one and becomes null if the scope is destroyed before the
        // fetch runs.
        if (!scope)
            co_return QList<CanonicalConstituency>{};
        auto task = scope->service().searchConstituencies(country, state, level, query);
        co_return co_await std::move(task);
    };
    auto apply = [this, asked](QList<CanonicalConstituency> found) {
        _shownSearch = asked;
        _results.clear();
        for (const auto& c : found) {
            QStringList parts;
            // Empty parts are skipped so no stray separator appears: state "A", no district and
            // level "B" give "A · B".
            for (const QString& p : {c.state, c.district.value_or(QString()), c.level})
                if (!p.isEmpty())
                    parts << p;
            _results << QVariantMap{{QStringLiteral("id"), c.id},
                                    {QStringLiteral("name"), c.name},
                                    {QStringLiteral("line"), parts.join(QStringLiteral(" · "))}};
        }
        emit resultsChanged();
    };
    // Another search: the results shown matched the former one, and go as it is asked.
    if (asked != _shownSearch) {
        requery(
            fetch, apply,
            [this] {
                _results.clear();
                emit resultsChanged();
            },
            LoadFailure::orRefusal(searchFailedText));
        return;
    }
    // The same search asked again keeps its rows on screen while it is read anew.
    load(fetch, apply, LoadFailure::orRefusal(searchFailedText));
}

void OperatesAddDialogModel::add(std::optional<QString> canonicalId, std::optional<QString> category, std::optional<QString> name,
                                 const char* logWhat)
{
    // A second click while an add is running is ignored, so it cannot create the subject twice.
    if (busy() || !_scope)
        return;
    const QString what = QString::fromLatin1(logWhat);
    run(
        [this, scope = _scope, canonicalId, category, name, what](const Alive& alive) -> QCoro::Task<QString> {
            std::optional<Subject> created;
            QString why = QStringLiteral("Please try again.");
            try {
                if (scope) {
                    auto task = scope->addOperates(canonicalId, category, name);
                    created = co_await std::move(task);
                }
            } catch (const std::exception& e) {
                debugPrint(what + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
                // A refusal the service explained (operated already, a name longer than it takes)
                // would be refused again: its reason, not a try again.
                why = refusalReasonText(e, why);
            }
            // The dialog may have closed during the request, in which case neither a toast nor
            // `added` follows.
            if (!alive)
                co_return QString();
            if (!created) {
                notifyUser(QStringLiteral("Could not add"), why, ToastVariant::error);
                co_return QString();
            }
            notifyUser(QStringLiteral("Added \"") + created->name + QStringLiteral("\""));
            emit added(created->name);
            // All paths return an empty string, as `notifyUser` has already told the outcome.
            co_return QString();
        },
        [](const std::exception&) { return QString(); });
}

void OperatesAddDialogModel::pick(const QString& canonicalId)
{
    add(canonicalId, std::nullopt, std::nullopt, "[CanonicalPickerDialog] pick");
}

// A typed constituency has no catalogue id, so it goes with a name and a fixed category; a blank
// name does nothing.
void OperatesAddDialogModel::addCustom(const QString& name)
{
    const QString n = name.trimmed();
    if (!n.isEmpty())
        add(std::nullopt, QStringLiteral("REGION"), n, "[CanonicalPickerDialog] custom add");
}

void OperatesAddDialogModel::addNamed(const QString& name)
{
    const QString n = name.trimmed();
    // The category is sent in upper case, so "farm" goes out as "FARM".
    if (!n.isEmpty())
        add(std::nullopt, _category.toUpper(), n, "[DiscoveredAddDialog] add");
}
