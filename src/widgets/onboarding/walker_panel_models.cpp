/*
 * Drives four onboarding pieces: reviewing guessed goal categories, showing setup progress,
 * confirming research findings, and accepting, skipping or reworking a proposed strategy. Public
 * calls check the current state and then start a coroutine that talks to a service, stores the
 * outcome in members and emits `changed` so bound views read again. Each coroutine holds a
 * QPointer to its object and tests it after waiting, because the object may be destroyed while the
 * request runs. Failures end as text on the panel, except in the progress strip, which keeps its
 * counts. The strategy card reports through the base class's `handBack`, the others through their
 * own signals or none.
 */
#include "widgets/onboarding/walker_panel_models.h"

#include "models/json_fields.h"
#include "core/app_router.h"
#include "models/json_variant.h"
#include "models/onboarding/walker_models.h"
#include "services/auth_service.h"
#include "services/user_feedback.h"
#include "services/authoring_service.h"
#include "services/entity_changes.h"
#include "services/goal_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/strategy_service.h"
#include "utils/debug_print.h"
#include "utils/url_path.h"
#include "widgets/onboarding/strategist_display.h"

#include <QPointer>
#include <cmath>

// ----- category review ------------------------------------------------------------------------

void CategoryReviewPanelModel::setReviews(const QVariantList& reviews)
{
    // The panel keeps its place: the walker makes a new panel for each commit.
    _reviewMaps = reviews;
    // Entries that don't parse are dropped, so the "Review 1 of 2" count covers the readable ones
    // and `_reviews` can be shorter than `_reviewMaps`.
    _reviews.clear();
    for (const auto& r : reviews)
        if (auto review = PendingCategoryReview::fromVariant(r.toMap()))
            _reviews << *review;
    emit changed();
}

// Stands in when a review carries no reasoning of its own.
QString CategoryReviewPanelModel::fallbackReasoning(double confidence)
{
    // Adding 0.5 before the floor rounds halves up: 0.726 gives 73.1 and so 73, 0.125 gives
    // exactly 13.
    const long percent = std::lround(std::floor(confidence * 100.0 + 0.5));
    return QStringLiteral("Confidence on my pick was %1%. Pick the category that matches what this Goal is really about.")
        .arg(percent);
}

// Builds the question afresh from the review at `_index`; an empty map means there is none to
// show.
QVariantMap CategoryReviewPanelModel::display() const
{
    if (_index < 0 || _index >= _reviews.size())
        return {};
    const auto& review = _reviews.at(_index);
    QuestionCardDisplay d;
    d.question = QStringLiteral("Got the category right for \"") + review.goalName + QStringLiteral("\"?");
    for (const auto& c : GoalCategories::all())
        d.options << GoalCategories::label(c);
    // A category that isn't in the list gives -1 from indexOf, which is raised to 0, so the first
    // option is then the recommended one.
    d.recommendedIndex = std::max(0, int(GoalCategories::all().indexOf(review.category)));
    d.reasoning = review.reasoning && !review.reasoning->trimmed().isEmpty() ? *review.reasoning
                                                                             : fallbackReasoning(review.confidence);
    d.reasoningSource = QStringLiteral("Step 6 category inference");
    // A single review shows no progress label; with three, the first reads "Review 1 of 3".
    if (_reviews.size() >= 2)
        d.progressLabel = QStringLiteral("Review %1 of %2").arg(_index + 1).arg(_reviews.size());
    d.subtitle = QStringLiteral("I tagged this as ") + review.category + QLatin1Char('.');
    d.busy = _busy;
    return d.toVariant();
}

void CategoryReviewPanelModel::resolve(int optionIndex)
{
    // `optionIndex` counts in the order of GoalCategories::all(), the order in which display()
    // lists the options; the two must stay the same or a tap saves another category. A tap while a
    // save runs is dropped.
    if (_busy || optionIndex < 0 || optionIndex >= GoalCategories::all().size() || _index >= _reviews.size())
        return;
    resolveTask(GoalCategories::all().at(optionIndex));
}

// Saves the picked category if it differs from the guess, then moves to the next review or emits
// `finished` after the last. The category is taken by value so that it lives in the coroutine
// across the wait.
QCoro::Task<void> CategoryReviewPanelModel::resolveTask(QString category)
{
    const QPointer<CategoryReviewPanelModel> alive(this);
    // A copy, since setReviews() may replace the list while the request is out.
    const PendingCategoryReview review = _reviews.at(_index);
    _busy = true;
    _error.clear();
    emit changed();
    bool resolved = true;
    // Agreeing with the guess sends no request and goes straight on.
    if (category != review.category) {
        try {
            ordered_json fields = ordered_json::object();
            fields["category"] = Json::sstr(category);
            GoalService goals;
            // Quiet: the panel says a failure under the question, once.
            co_await goals.updateGoal(review.goalId, fields, true);
            // An open goals list or goal page reads the goal again.
            EntityChanges::instance().announce(EntityKind::goal, review.goalId);
        } catch (const std::exception&) {
            resolved = false;
        }
    }
    // The goal change is announced before this check, so other views hear of it even when the
    // panel is gone; from here on members are touched.
    if (!alive)
        co_return;
    _busy = false;
    // `_index` stays where it is, so the same question is shown again with the error and can be
    // answered anew.
    if (!resolved) {
        _error = QStringLiteral("I couldn't save that change. Tap a chip to try again.");
        emit changed();
        co_return;
    }
    // With two reviews `_index` goes from 0 to 1; answering the second leaves it at 1 and emits
    // `finished`.
    if (_index + 1 < _reviews.size()) {
        ++_index;
        emit changed();
        co_return;
    }
    emit changed();
    emit finished();
}

// ----- progress strip -------------------------------------------------------------------------

OnboardingProgressStripModel::OnboardingProgressStripModel(QObject* parent) : QObject(parent)
{
    // The greeting holds the user's name, so a change of user has to make the views read it again.
    connect(&AuthService::instance(), &AuthService::currentUserChanged, this, &OnboardingProgressStripModel::changed);
}

double OnboardingProgressStripModel::fraction() const
{
    // Avoids dividing by zero before any total is known. The clamp below keeps a count such as 7
    // of 5 at 1.0.
    if (total() <= 0)
        return 0;
    return std::clamp(double(completed()) / double(total()), 0.0, 1.0);
}

QString OnboardingProgressStripModel::greetingFor(const std::optional<QString>& userName)
{
    // A name made only of spaces counts as no name and gets the plain greeting.
    const QString name = userName.value_or(QString()).trimmed();
    if (name.isEmpty())
        return QStringLiteral("Let's get you set up quickly.");
    return QStringLiteral("Hi, ") + name + QStringLiteral(". Let's get you set up quickly.");
}

QString OnboardingProgressStripModel::greeting() const
{
    const auto& user = AuthService::instance().currentUser();
    return greetingFor(user ? user->name : std::nullopt);
}

void OnboardingProgressStripModel::start()
{
    // Later calls do nothing, so the progress is requested at most once through here, and not at
    // all when `_given` is set.
    if (_started || _given)
        return;
    _started = true;
    fetchProgress();
}

QCoro::Task<void> OnboardingProgressStripModel::fetchProgress()
{
    const QPointer<OnboardingProgressStripModel> alive(this);
    std::optional<WalkerProgress> progress;
    // A failure is swallowed: `progress` stays empty, the earlier counts are kept, and `_fetched`
    // is still set below.
    try {
        OnboardingWalkerApi api;
        progress = (co_await api.getState(true)).progress;
    } catch (const std::exception&) {
    }
    if (!alive)
        co_return;
    if (progress) {
        // Clamped while still 64 bits wide, so a negative count becomes 0 and one beyond INT_MAX
        // stops there instead of wrapping in the cast.
        _fetchedCompleted = int(std::clamp<qint64>(progress->completed, 0, INT_MAX));
        _fetchedTotal = int(std::clamp<qint64>(progress->total, 0, INT_MAX));
    }
    _fetched = true;
    emit changed();
}

// ----- research confirmation ------------------------------------------------------------------

ResearchConfirmCardModel::ResearchConfirmCardModel(QObject* parent) : QObject(parent)
{
    // Makes properties derived from the rows refresh when the number of rows changes.
    connect(&_candidates, &RecordListModel::countChanged, this, &ResearchConfirmCardModel::changed);
}

void ResearchConfirmCardModel::start()
{
    if (_started)
        return;
    _started = true;
    generateTask();
}

void ResearchConfirmCardModel::retry()
{
    // Unlike start() this may run repeatedly, but not during a load or a save: a second result
    // would replace the rows under the one in progress.
    if (_loading || _saving)
        return;
    generateTask();
}

// Asks the service for the findings and rebuilds the rows from them. It checks no flags itself;
// start() and retry() decide whether it may run.
QCoro::Task<void> ResearchConfirmCardModel::generateTask()
{
    const QPointer<ResearchConfirmCardModel> alive(this);
    _loading = true;
    _loadError.clear();
    emit changed();
    // Stays empty when the request throws, which is how the code after the wait tells failure from
    // a result with no candidates.
    std::optional<SubstepGenerateResult> result;
    QString error;
    try {
        OnboardingWalkerApi api;
        result = co_await api.generateSubstep(_moduleId, _substepId);
    } catch (const WalkerStateError& e) {
        error = e.toString();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!alive)
        co_return;
    _loading = false;
    if (!result) {
        // An exception without text still needs a message, as submit() treats a non-empty
        // `_loadError` as the sign that loading failed.
        _loadError = error.isEmpty() ? QStringLiteral("Something went wrong") : error;
        emit changed();
        co_return;
    }
    // Reached only on success, so a failed retry leaves the earlier summary, hooks and rows as
    // they were.
    _hasResult = true;
    _commitError.clear();
    _summary = result->summary.value_or(QString());
    _hooks.clear();
    for (const auto& h : result->pamperingHooks)
        if (h.is_object())
            _hooks << Json::toVariant(h);
    // The confident findings start kept.
    QVariantList rows;
    // The bound is inclusive: a confidence of 0.6 starts kept, 0.59 does not. The rows are built
    // anew, so toggles made on an earlier result are not carried over.
    for (const auto& c : result->candidates)
        rows << QVariantMap{{QStringLiteral("id"), c.id},
                            {QStringLiteral("label"), c.label},
                            {QStringLiteral("confidence"), c.confidence},
                            {QStringLiteral("kept"), c.confidence >= 0.6}};
    _candidates.reset(rows);
    emit changed();
}

void ResearchConfirmCardModel::toggle(const QString& candidateId)
{
    // An unknown id gives a null row and is ignored. Toggling stops during a save so the chips
    // keep matching the answer that was sent.
    const QVariant row = _candidates.record(candidateId);
    if (row.isNull() || _saving)
        return;
    _candidates.patch(candidateId, {{QStringLiteral("kept"), !row.toMap().value(QStringLiteral("kept")).toBool()}});
}

// Collects labels, not ids, in row order; they are what the commit sends.
QStringList ResearchConfirmCardModel::keptLabels() const
{
    QStringList out;
    for (const auto& r : _candidates.rows()) {
        const QVariantMap m = r.toMap();
        if (m.value(QStringLiteral("kept")).toBool())
            out << m.value(QStringLiteral("label")).toString();
    }
    return out;
}

// `pickedCandidates` is written even when nothing is kept, while `freeText` is left out when
// blank. Keeping "A" and typing " x " gives the one label and "x".
ordered_json ResearchConfirmCardModel::outputsFor(const QStringList& keptLabels, const QString& freeText)
{
    ordered_json outputs = ordered_json::object();
    ordered_json list = JsonFields::wireValue(keptLabels);
    outputs["pickedCandidates"] = std::move(list);
    const QString text = freeText.trimmed();
    if (!text.isEmpty())
        outputs["freeText"] = Json::sstr(text);
    return outputs;
}

void ResearchConfirmCardModel::submit(const QString& freeText)
{
    // Needs a finished load without an error. Keeping nothing and typing nothing is still accepted
    // as an answer.
    if (_saving || _loading || !_loadError.isEmpty())
        return;
    commitTask(outputsFor(keptLabels(), freeText));
}

// Takes the outputs by value, so they outlive submit() and toggles made later can't alter them.
QCoro::Task<void> ResearchConfirmCardModel::commitTask(ordered_json outputs)
{
    const QPointer<ResearchConfirmCardModel> alive(this);
    _saving = true;
    _commitError.clear();
    emit changed();
    QString error;
    bool ok = true;
    try {
        OnboardingWalkerApi api;
        co_await api.commitSubstep(outputs, _moduleId, _substepId);
    } catch (const WalkerStateError& e) {
        ok = false;
        error = e.toString();
    } catch (const std::exception& e) {
        ok = false;
        error = QString::fromUtf8(e.what());
    }
    // `ok` and `error` are locals, so nothing of the card is touched before this check.
    if (!alive)
        co_return;
    if (!ok) {
        // The chips and the text stay; "Continue" commits again.
        _saving = false;
        _commitError = error.trimmed().isEmpty() ? QStringLiteral("Could not save your answer. Try again.") : error;
        emit changed();
        co_return;
    }
    // Saving stays set: the walker replaces the card.
    emit done();
}

void ResearchConfirmCardModel::setDictation(QObject* dictation)
{
    // Null or an object of another type becomes null here, which detaches the present control.
    auto* control = qobject_cast<DictationControl*>(dictation);
    if (control == _dictation)
        return;
    // Without this the former control's changes would still reach onDictationChanged().
    if (_dictation)
        disconnect(_dictation, nullptr, this, nullptr);
    _dictation = control;
    if (_dictation)
        connect(_dictation, &DictationControl::changed, this, &ResearchConfirmCardModel::onDictationChanged);
    emit changed();
}

// Shows a dictation failure as a toast once, although `changed` may fire several times during the
// same error. Two signals with one message give one toast; error, another state, then the same
// error give two.
void ResearchConfirmCardModel::onDictationChanged()
{
    if (!_dictation)
        return;
    if (_dictation->state() != QLatin1String("error")) {
        // The same message may be shown again after a later failure.
        _lastDictationError.clear();
        return;
    }
    const QString message = _dictation->error();
    if (message.isEmpty() || message == _lastDictationError)
        return;
    _lastDictationError = message;
    notifyUser(message, {}, ToastVariant::error);
}

// ----- strategy proposal ----------------------------------------------------------------------

void StrategyProposalSubstepCardModel::readConfig(const ordered_json& config)
{
    // Anything but a list means no proposals; entries that are no objects are skipped.
    const auto* proposals = Json::field(config, "strategyProposals");
    // Leaves `_hasProposal` false, which makes tweak() do nothing.
    if (!proposals || !proposals->is_array())
        return;
    for (const auto& p : *proposals) {
        if (!p.is_object())
            continue;
        _hasProposal = true;
        _strategyId = StrictJson::string(p, "strategyId");
        _goalId = StrictJson::string(p, "goalId");
        // Warnings that are no objects are skipped; without a list the conflicts stay empty.
        QList<StrategistAdapters::Conflict> conflicts;
        if (const auto* warnings = Json::field(p, "competitionWarnings"); warnings && warnings->is_array())
            for (const auto& w : *warnings)
                if (w.is_object())
                    conflicts << StrategistAdapters::Conflict{StrictJson::string(w, "reason"),
                                                              StrictJson::string(w, "strategyId")};
        // Left unset when the field is missing or no list, so the display can tell that apart from
        // a list that is empty. The accounts below work the same way.
        std::optional<QStringList> actions;
        if (const auto* f = Json::field(p, "routineDescriptions"); f && f->is_array())
            actions = WalkerJson::texts(p, "routineDescriptions");
        std::optional<QStringList> accounts;
        if (const auto* f = Json::field(p, "subjectNames"); f && f->is_array())
            accounts = WalkerJson::texts(p, "subjectNames");
        std::optional<QString> advisory;
        // A value that is no string is treated as no advisory instead of failing the card.
        if (const auto* f = Json::field(p, "overlapAdvisory"); f && f->is_string())
            advisory = QString::fromStdString(f->get<std::string>());
        _display = StrategistAdapters::onboardingProposalToRatification(
                       StrictJson::string(p, "name"), StrictJson::string(p, "narrative"), advisory, conflicts,
                       StrictJson::optTruncated(p, "aggregationWindowMinutes"), actions, accounts)
                       .toVariant();
        break;  // the first proposal is shown
    }
}

QString StrategyProposalSubstepCardModel::tweakContextText() const
{
    return QString::fromStdString(tweakContext(_strategyId, _goalId).dump());
}

// The goal is left out when unknown, the strategy is always written: "s1" with an empty goal gives
// {"existingStrategyId":"s1"}. Both tweakContextText() and tweakTask() use it, so the text and the
// opened session carry the same context.
ordered_json StrategyProposalSubstepCardModel::tweakContext(const QString& strategyId, const QString& goalId)
{
    ordered_json context = ordered_json::object();
    if (!goalId.isEmpty())
        context["goalId"] = Json::sstr(goalId);
    context["existingStrategyId"] = Json::sstr(strategyId);
    return context;
}

void StrategyProposalSubstepCardModel::lockIn()
{
    // Lock-in and tweak share one busy flag: while either runs, both wait.
    if (_busy || handedBack())
        return;
    lockInTask(_strategyId);
}

// Activates the strategy and, once it is known to run, hands back its id. An empty id sends no
// request and ends in the same error as a refusal. The id is a parameter, so the one reported is
// the one activated even if the card's configuration is read again meanwhile.
QCoro::Task<void> StrategyProposalSubstepCardModel::lockInTask(QString id)
{
    const QPointer<StrategyProposalSubstepCardModel> alive(this);
    _busy = true;
    _error.clear();
    emit changed();
    bool ok = false;
    // A failed request (the service logs it) and an answer without a strategy read the same to
    // the owner; nothing is left to escape the card.
    if (!id.isEmpty()) {
        try {
            StrategyService strategies;
            strategies.quiet = true;  // the card says what failed
            ok = (co_await strategies.activateStrategy(id)).has_value();
        } catch (const std::exception&) {
        }
        // A plan locked in before (the walk stepped back to its step since) is refused a second
        // start: it runs already, so the lock-in stands.
        if (!ok && alive) {
            // If this lookup throws or shows another status, `ok` stays false and the first
            // failure stands. `alive` is tested above so a destroyed card sends no second request.
            try {
                StrategyService strategies;
                strategies.quiet = true;
                const auto current = co_await strategies.getStrategy(id);
                ok = current && current->status == StrategyStatus::active;
            } catch (const std::exception&) {
            }
        }
    }
    if (!alive)
        co_return;
    _busy = false;
    // No result has gone out yet, so the owner can still lock in, skip or tweak.
    if (!ok) {
        _error = QStringLiteral("Couldn't start this plan. Give it another try?");
        emit changed();
        co_return;
    }
    emit changed();
    // Same two keys as skip() writes: here {"acceptedStrategyIds":["s1"],"skipped":false}, there
    // an empty list and true.
    ordered_json outputs = ordered_json::object();
    ordered_json ids = ordered_json::array();
    ids.push_back(Json::sstr(id));
    outputs["acceptedStrategyIds"] = ids;
    outputs["skipped"] = false;
    handBack(std::move(outputs));
}

void StrategyProposalSubstepCardModel::skip()
{
    // Refused while a lock-in runs, since the strategy may be starting at that moment. No test of
    // handedBack() is needed, as handBack() lets only one result out.
    if (_busy)
        return;
    ordered_json outputs = ordered_json::object();
    outputs["acceptedStrategyIds"] = ordered_json::array();
    outputs["skipped"] = true;
    handBack(std::move(outputs));
}

void StrategyProposalSubstepCardModel::tweak()
{
    if (_busy || handedBack() || !_hasProposal)
        return;
    tweakTask(_strategyId, _goalId);
}

// Opens a chat about the strategy and goes to it. It hands back no result, so the step remains
// unanswered and the card can be used again afterwards.
QCoro::Task<void> StrategyProposalSubstepCardModel::tweakTask(QString id, QString goalId)
{
    const QPointer<StrategyProposalSubstepCardModel> alive(this);
    _busy = true;
    _error.clear();
    emit changed();
    QString conversationId;
    // An exception leaves the id empty, so it ends in the same message as a session that came back
    // without an id.
    try {
        AuthoringService authoring;
        conversationId = co_await authoring.openSession(tweakContext(id, goalId), QStringLiteral("restrategize"));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[StrategyProposalSubstepCard] tweak failed: ") + QString::fromUtf8(e.what()));
    }
    if (!alive)
        co_return;
    // Cleared before navigating, so the buttons work when the owner returns to the card.
    _busy = false;
    if (conversationId.isEmpty()) {
        _error = QStringLiteral("Couldn't open the chat. Try again or accept the draft as-is?");
        emit changed();
        co_return;
    }
    emit changed();
    const QString location = QStringLiteral("/conversation/") + UrlPath::encodeSegment(conversationId);
    // `openLocation`, when set, takes the router's place. With neither at hand nothing opens and
    // no error is shown.
    if (openLocation)
        openLocation(location);
    else if (auto* router = AppRouter::current())
        router->push(location);
}
