/*
 * Loads the proposed outcomes, tracks the ticked ones and commits them or a skip. Ticks are kept
 * as positions in `_proposals`, so a new load has to replace both lists together. Each toggle
 * updates the picks, then the rows, then emits `changed`. continueStep() and skip() meet in
 * commitTask(), which goes to the walker on success and otherwise raises the flag behind
 * saveError. While a commit runs, toggles and further commits are ignored.
 */
#include "pages/onboarding_v2/onboarding_achievement_view_model.h"

#include "core/current_router_go.h"
#include "pages/onboarding_v2/onboarding_connect_rules.h"
#include "pages/onboarding_v2/onboarding_step_commit.h"
#include "services/onboarding/onboarding_walker_api.h"

OnboardingAchievementViewModel::OnboardingAchievementViewModel(QObject* parent) : AsyncViewModel(parent)
{
    connect(this, &AsyncViewModel::loadingChanged, this, &OnboardingAchievementViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &OnboardingAchievementViewModel::changed);
    _navigate = goOnCurrentRouter;
    // The read starts with construction; loading is set before it so that canContinue stays false
    // until the proposals are in.
    setLoading(true);
    bootstrap();
}

QString OnboardingAchievementViewModel::intro() const { return ConnectRules::achievementIntro(int(_proposals.size())); }

QString OnboardingAchievementViewModel::bmeaLine() const { return ConnectRules::bmeaLine(int(_proposals.size())); }

QStringList OnboardingAchievementViewModel::picks() const { return ConnectRules::achievementPicks(_proposals, _picked); }

// A reset replaces the rows after a load. Ticking only upserts, which is enough because the ids
// stay the same; after a load it would not be, as going from 5 proposals to 3 would leave the rows
// "3" and "4" behind.
void OnboardingAchievementViewModel::rebuildRows(bool reset)
{
    QVariantList rows;
    for (int i = 0; i < _proposals.size(); ++i) {
        const auto& p = _proposals[i];
        rows << QVariantMap{{"id", QString::number(i)},
                            {"title", p.title},
                            {"rationale", p.rationale},
                            {"dot", ConnectRules::confidenceDot(p.confidence)},
                            {"ticked", _picked.contains(i)}};
    }
    if (reset) {
        _rows.reset(rows);
        return;
    }
    for (const auto& row : rows)
        _rows.upsert(row.toMap().value(QStringLiteral("id")).toString(), row);
}

void OnboardingAchievementViewModel::bootstrap() { bootstrapTask(); }

QCoro::Task<void> OnboardingAchievementViewModel::bootstrapTask()
{
    auto fetch = []() -> QCoro::Task<QList<AchievementProposalEntry>> {
        OnboardingWalkerApi api;
        auto stateTask = api.getState();
        const WalkerState state = co_await std::move(stateTask);
        // A state without a current substep is read as an empty configuration.
        co_return AchievementProposalEntry::listFromConfig(state.currentSubstep ? state.currentSubstep->config
                                                                                : ordered_json::object());
    };
    auto apply = [this](QList<AchievementProposalEntry> proposals) {
        _proposals = std::move(proposals);
        _picked.clear();
        for (int i = 0; i < _proposals.size(); ++i)
            _picked << i;
        _allPicked = !_proposals.isEmpty();
        rebuildRows(true);
        setEmpty(_proposals.isEmpty());
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::ownMessage(loadFailure));
    // A failed read gives false, so the step is skipped only when the walker really answered with
    // no proposals.
    const bool applied = co_await std::move(task);
    // Applied on this turn of the event loop: the view model is here. Nothing to pick: the step
    // is skipped without a press.
    if (applied && _proposals.isEmpty())
        skip();
}

void OnboardingAchievementViewModel::toggleProposal(int index, bool ticked)
{
    if (index < 0 || index >= _proposals.size() || busy())
        return;
    // The check for an index already ticked keeps `_picked` free of duplicates, on which the size
    // comparison below relies.
    if (ticked) {
        if (!_picked.contains(index))
            _picked << index;
    } else {
        _picked.removeAll(index);
        _allPicked = false;
    }
    // Ticking the last open proposal turns the switch back on. With three proposals, unticking 1
    // leaves 0 and 2 with the switch off; ticking it again gives 0, 2, 1 and the switch on.
    if (!_proposals.isEmpty() && _picked.size() == _proposals.size())
        _allPicked = true;
    rebuildRows(false);
    emit changed();
}

// Overrides single ticks in both directions: on picks every proposal in list order, off clears
// them all, which also makes canContinue false.
void OnboardingAchievementViewModel::toggleBmea(bool ticked)
{
    if (busy())
        return;
    _allPicked = ticked;
    _picked.clear();
    if (ticked)
        for (int i = 0; i < _proposals.size(); ++i)
            _picked << i;
    rebuildRows(false);
    emit changed();
}

void OnboardingAchievementViewModel::continueStep()
{
    if (!canContinue())
        return;
    // The types are derived from the picks by ConnectRules, so the result is checked again: an
    // empty list is not committed.
    const QStringList types = picks();
    if (types.isEmpty())
        return;
    commitTask(types, false);
}

// Needs neither picks nor a finished load, unlike continueStep(); bootstrapTask() relies on this
// when there is nothing to tick.
void OnboardingAchievementViewModel::skip()
{
    if (busy())
        return;
    commitTask({}, true);
}

// `picks` is taken and captured by value, as the caller's list is gone once the commit is
// suspended.
QCoro::Task<void> OnboardingAchievementViewModel::commitTask(QStringList picks, bool skipped)
{
    auto action = [this, picks, skipped](const Alive& alive) -> QCoro::Task<QString> {
        // Clears the message of an earlier attempt before the new one starts.
        _saveFailed = false;
        emit changed();
        auto committing = StepCommit::commitFailure(
            [picks, skipped](OnboardingWalkerApi& api) {
                return skipped ? api.commitAchievementSkip() : api.commitAchievementPicks(picks);
            },
            QStringLiteral("OnboardingAchievementPage"));
        const QString failure = co_await std::move(committing);
        // The page may have been closed during the commit, so no member is touched before this
        // check.
        if (!alive)
            co_return {};
        // An empty text means success. A failure's own text is not passed on: saveError shows the
        // fixed saveFailure, and the picks stay for another try.
        if (failure.isEmpty()) {
            _navigate(QStringLiteral("/onboarding/walker"));
            co_return {};
        }
        _saveFailed = true;
        emit changed();
        co_return {};
    };
    auto task = run(std::move(action), {});
    co_await std::move(task);
}
