/*
 * Offers a list of candidates for selection and, on commit, adds the selected ones to the app's
 * scope one after another. `_selected` holds indexes into the list in the order of picking, and
 * `_added` holds those that went through, so a commit after a failure resumes where the last one
 * stopped. Both belong to the current list and are reset with it in setCandidates(). `committed`
 * is emitted only after the whole selection has been added.
 */
#include "widgets/onboarding/operates_candidates_card_model.h"

#include "services/scope/scope_service.h"
#include "state/app_scope.h"
#include "view_models/scope_context_view_model.h"

#include <utility>

OperatesCandidatesCardModel::OperatesCandidatesCardModel(QObject* parent) : AsyncViewModel(parent)
{
    addOperates = [this](OperatesCandidate candidate, QString categoryHint) -> QCoro::Task<void> {
        // Read when the owner commits: the scope of the app as it is then.
        ScopeContextViewModel* scope = _scope ? _scope.data() : AppScope::instance().scopeContext();
        // Thrown rather than skipped, so that a missing scope does not count as a successful add.
        if (!scope)
            throw std::runtime_error("no scope context");
        // A candidate with a canonical id is added by that id alone; one without is described by
        // its category hint and name.
        if (candidate.canonicalId && !candidate.canonicalId->isEmpty())
            co_await scope->addOperates(*candidate.canonicalId);
        else
            co_await scope->addOperates(std::nullopt, categoryHint, candidate.name);
    };
    connect(this, &AsyncViewModel::busyChanged, this, &OperatesCandidatesCardModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &OperatesCandidatesCardModel::changed);
}

void OperatesCandidatesCardModel::setCandidatesMap(const QVariantMap& map)
{
    // Setting an equal map again must not reach setCandidates(), which would select everything
    // again and forget what was added.
    if (map == _map)
        return;
    _map = map;
    OperatesCandidates c;
    c.categoryHint = map.value(QStringLiteral("categoryHint"), QStringLiteral("OTHER")).toString();
    c.discoveryMode = map.value(QStringLiteral("discoveryMode"), QStringLiteral("DISCOVERED")).toString();
    const QString state = map.value(QStringLiteral("state")).toString();
    if (!state.isEmpty())
        c.state = state;
    for (const auto& v : map.value(QStringLiteral("candidates")).toList()) {
        const QVariantMap m = v.toMap();
        OperatesCandidate candidate;
        candidate.name = m.value(QStringLiteral("name")).toString();
        const QString id = m.value(QStringLiteral("canonicalId")).toString();
        // An empty id is left unset, so the candidate is later added by name.
        if (!id.isEmpty())
            candidate.canonicalId = id;
        c.candidates << candidate;
    }
    setCandidates(c);
}

void OperatesCandidatesCardModel::setCandidates(const OperatesCandidates& candidates)
{
    _candidates = candidates;
    // Every candidate starts selected, in list order.
    _selected.clear();
    // These are indexes into the previous list; kept, they would make commitTask() skip unrelated
    // candidates of the new one.
    _added.clear();
    for (int i = 0; i < _candidates.candidates.size(); ++i)
        _selected << i;
    emit changed();
}

void OperatesCandidatesCardModel::setScopeContext(ScopeContextViewModel* scope)
{
    if (scope == _scope)
        return;
    _scope = scope;
    emit changed();
}

QVariantList OperatesCandidatesCardModel::chips() const
{
    QVariantList out;
    for (int i = 0; i < _candidates.candidates.size(); ++i)
        out << QVariantMap{{QStringLiteral("name"), _candidates.candidates[i].name},
                           {QStringLiteral("selected"), _selected.contains(i)}};
    return out;
}

QString OperatesCandidatesCardModel::pluralNoun(const QString& categoryHint)
{
    return categoryHint == QLatin1String("REGION") ? QStringLiteral("constituencies") : QStringLiteral("places");
}

QString OperatesCandidatesCardModel::singularNoun(const QString& categoryHint)
{
    return categoryHint == QLatin1String("REGION") ? QStringLiteral("constituency") : QStringLiteral("place");
}

QString OperatesCandidatesCardModel::headingOf(const OperatesCandidates& c)
{
    const QString plural = pluralNoun(c.categoryHint);
    if (c.isCanonical()) {
        if (c.state && !c.state->isEmpty())
            return QStringLiteral("Got it — %1. Which %2?").arg(*c.state, plural);
        return QStringLiteral("Which %1?").arg(plural);
    }
    if (c.candidates.size() == 1)
        return QStringLiteral("I see %1. Is that your only %2?").arg(c.candidates.first().name, singularNoun(c.categoryHint));
    return QStringLiteral("I noticed you run %1 %2. Should I track each one for you?").arg(c.candidates.size()).arg(plural);
}

// With 0, 1, 2 selected, toggling 0 twice leaves 1, 2, 0, which is also the order commitTask()
// adds them in.
void OperatesCandidatesCardModel::toggle(int index)
{
    if (saving() || index < 0 || index >= _candidates.candidates.size())
        return;
    // Selected again, a candidate moves to the end of the order.
    if (!_selected.removeOne(index))
        _selected << index;
    emit changed();
}

void OperatesCandidatesCardModel::dismiss()
{
    if (saving())
        return;
    emit dismissed();
}

void OperatesCandidatesCardModel::commit()
{
    if (saving() || _selected.isEmpty())
        return;
    commitTask();
}

QCoro::Task<void> OperatesCandidatesCardModel::commitTask()
{
    const QList<int> order = _selected;
    const QString hint = _candidates.categoryHint;
    for (int index : order) {
        // If 0, 1, 2 are selected and 1 fails, 0 is already in _added, so the next commit begins
        // with 1.
        if (_added.contains(index))
            continue;
        const OperatesCandidate candidate = _candidates.candidates[index];
        const auto add = addOperates;
        // Each candidate gets its own act() call, so a success is recorded at once and a later
        // failure does not undo it. The lambda captures copies, not references to this loop's
        // locals.
        auto task = act(
            [add, candidate, hint]() -> QCoro::Task<void> {
                try {
                    co_await add(candidate, hint);
                } catch (const std::exception& e) {
                    // Operated already (tracked on an earlier visit of the page, before the owner
                    // stepped back): what the owner asked for holds, so it counts as added.
                    if (!ScopeService::isOperatedAlready(e))
                        throw;
                }
            },
            Outcome{.failText = saveFailure, .failAsError = true}, [this, index] { _added.insert(index); });
        // False: this one failed (the card says so) or the card is gone.
        if (!co_await std::move(task))
            co_return;
    }
    // Reached only when no add failed. _done is set and announced first, so a listener to
    // `committed` finds the model finished.
    _done = true;
    emit changed();
    emit committed();
}
