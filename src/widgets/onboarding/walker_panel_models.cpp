#include "widgets/onboarding/walker_panel_models.h"

#include "config/app_router.h"
#include "models/json_variant.h"
#include "models/onboarding/walker_models.h"
#include "services/auth_service.h"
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
    _reviews.clear();
    for (const auto& r : reviews)
        if (auto review = PendingCategoryReview::fromVariant(r.toMap()))
            _reviews << *review;
    emit changed();
}

QString CategoryReviewPanelModel::fallbackReasoning(double confidence)
{
    const long percent = std::lround(std::floor(confidence * 100.0 + 0.5));
    return QStringLiteral("Confidence on my pick was %1%. Pick the category that matches what this Goal is really about.")
        .arg(percent);
}

QVariantMap CategoryReviewPanelModel::display() const
{
    if (_index < 0 || _index >= _reviews.size())
        return {};
    const auto& review = _reviews.at(_index);
    QuestionCardDisplay d;
    d.question = QStringLiteral("Got the category right for \"") + review.goalName + QStringLiteral("\"?");
    for (const auto& c : GoalCategories::all())
        d.options << GoalCategories::label(c);
    d.recommendedIndex = std::max(0, int(GoalCategories::all().indexOf(review.category)));
    d.reasoning = review.reasoning && !review.reasoning->trimmed().isEmpty() ? *review.reasoning
                                                                             : fallbackReasoning(review.confidence);
    d.reasoningSource = QStringLiteral("Step 6 category inference");
    if (_reviews.size() >= 2)
        d.progressLabel = QStringLiteral("Review %1 of %2").arg(_index + 1).arg(_reviews.size());
    d.subtitle = QStringLiteral("I tagged this as ") + review.category + QLatin1Char('.');
    d.busy = _busy;
    return d.toVariant();
}

void CategoryReviewPanelModel::resolve(int optionIndex)
{
    if (_busy || optionIndex < 0 || optionIndex >= GoalCategories::all().size() || _index >= _reviews.size())
        return;
    resolveTask(GoalCategories::all().at(optionIndex));
}

QCoro::Task<void> CategoryReviewPanelModel::resolveTask(QString category)
{
    const QPointer<CategoryReviewPanelModel> alive(this);
    const PendingCategoryReview review = _reviews.at(_index);
    _busy = true;
    _error.clear();
    emit changed();
    bool resolved = true;
    if (category != review.category) {
        try {
            ordered_json fields = ordered_json::object();
            fields["category"] = Json::sstr(category);
            GoalService goals;
            co_await goals.updateGoal(review.goalId, fields);
            // An open goals list or goal page reads the goal again.
            EntityChanges::instance().announce(EntityKind::goal, review.goalId);
        } catch (const std::exception&) {
            resolved = false;
        }
    }
    if (!alive)
        co_return;
    _busy = false;
    if (!resolved) {
        _error = QStringLiteral("I couldn't save that change. Tap a chip to try again.");
        emit changed();
        co_return;
    }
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
    connect(&AuthService::instance(), &AuthService::currentUserChanged, this, &OnboardingProgressStripModel::changed);
}

void OnboardingProgressStripModel::setHasGivenProgress(bool given)
{
    if (given == _given)
        return;
    _given = given;
    emit changed();
}

void OnboardingProgressStripModel::setGivenCompleted(int value)
{
    if (value == _givenCompleted)
        return;
    _givenCompleted = value;
    emit changed();
}

void OnboardingProgressStripModel::setGivenTotal(int value)
{
    if (value == _givenTotal)
        return;
    _givenTotal = value;
    emit changed();
}

double OnboardingProgressStripModel::fraction() const
{
    if (total() <= 0)
        return 0;
    return std::clamp(double(completed()) / double(total()), 0.0, 1.0);
}

QString OnboardingProgressStripModel::greetingFor(const std::optional<QString>& userName)
{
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
    if (_started || _given)
        return;
    _started = true;
    fetchProgress();
}

QCoro::Task<void> OnboardingProgressStripModel::fetchProgress()
{
    const QPointer<OnboardingProgressStripModel> alive(this);
    std::optional<WalkerProgress> progress;
    try {
        OnboardingWalkerApi api;
        progress = (co_await api.getState()).progress;
    } catch (const std::exception&) {
    }
    if (!alive)
        co_return;
    if (progress) {
        _fetchedCompleted = int(std::clamp<qint64>(progress->completed, 0, INT_MAX));
        _fetchedTotal = int(std::clamp<qint64>(progress->total, 0, INT_MAX));
    }
    _fetched = true;
    emit changed();
}

// ----- research confirmation ------------------------------------------------------------------

void ResearchConfirmCardModel::start()
{
    if (_started)
        return;
    _started = true;
    generateTask();
}

QCoro::Task<void> ResearchConfirmCardModel::generateTask()
{
    const QPointer<ResearchConfirmCardModel> alive(this);
    _loading = true;
    emit changed();
    QVariantList candidates;
    QString error;
    try {
        OnboardingWalkerApi api;
        const SubstepGenerateResult result = co_await api.generateSubstep(_moduleId, _substepId);
        for (const auto& c : result.candidates)
            candidates << QVariantMap{
                {QStringLiteral("id"), c.id}, {QStringLiteral("label"), c.label}, {QStringLiteral("confidence"), c.confidence}};
    } catch (const WalkerStateError& e) {
        error = e.toString();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!alive)
        co_return;
    _loading = false;
    _candidates = candidates;
    _error = error;
    emit changed();
}

void ResearchConfirmCardModel::submit(const QStringList& pickedLabels, const QString& freeText)
{
    if (_busy || _loading)
        return;
    commitTask(pickedLabels, freeText.trimmed());
}

QCoro::Task<void> ResearchConfirmCardModel::commitTask(QStringList picked, QString freeText)
{
    const QPointer<ResearchConfirmCardModel> alive(this);
    _busy = true;
    _error.clear();
    emit changed();
    ordered_json outputs = ordered_json::object();
    ordered_json list = ordered_json::array();
    for (const auto& p : picked)
        list.push_back(Json::sstr(p));
    outputs["pickedCandidates"] = list;
    if (!freeText.isEmpty())
        outputs["freeText"] = Json::sstr(freeText);
    bool ok = true;
    try {
        OnboardingWalkerApi api;
        co_await api.commitSubstep(outputs, _moduleId, _substepId);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!alive)
        co_return;
    _busy = false;
    if (!ok)
        _error = QStringLiteral("Could not save your answer. Try again.");
    emit changed();
    if (ok)
        emit done();
}

// ----- strategy proposal ----------------------------------------------------------------------

void StrategyProposalSubstepCardModel::readConfig(const ordered_json& config)
{
    const auto* proposals = StrictJson::optList(config, "strategyProposals");
    if (!proposals)
        return;
    for (const auto& p : *proposals) {
        if (!p.is_object())
            continue;
        _strategyId = StrictJson::string(p, "strategyId", StrictJson::string(p, "id"));
        _goalId = StrictJson::string(p, "goalId");
        QList<StrategistAdapters::Conflict> conflicts;
        if (const auto* warnings = StrictJson::optList(p, "competitionWarnings"))
            for (const auto& w : *warnings)
                if (w.is_object())
                    conflicts << StrategistAdapters::Conflict{StrictJson::string(w, "reason"),
                                                              StrictJson::string(w, "strategyId")};
        std::optional<QStringList> actions;
        if (StrictJson::optList(p, "routineDescriptions"))
            actions = WalkerJson::texts(p, "routineDescriptions");
        std::optional<QStringList> accounts;
        if (StrictJson::optList(p, "subjectNames"))
            accounts = WalkerJson::texts(p, "subjectNames");
        _display = StrategistAdapters::onboardingProposalToRatification(
                       StrictJson::string(p, "name"), StrictJson::string(p, "narrative"),
                       StrictJson::optString(p, "overlapAdvisory"), conflicts,
                       StrictJson::optTruncated(p, "aggregationWindowMinutes"), actions, accounts)
                       .toVariant();
        break;  // the first proposal is shown
    }
}

void StrategyProposalSubstepCardModel::lockIn()
{
    if (_busy || handedBack() || _strategyId.isEmpty())
        return;
    lockInTask(_strategyId);
}

QCoro::Task<void> StrategyProposalSubstepCardModel::lockInTask(QString id)
{
    const QPointer<StrategyProposalSubstepCardModel> alive(this);
    _busy = true;
    _error.clear();
    emit changed();
    bool ok = false;
    try {
        StrategyService strategies;
        ok = (co_await strategies.activateStrategy(id)).has_value();
    } catch (const std::exception&) {
    }
    if (!alive)
        co_return;
    _busy = false;
    if (!ok) {
        _error = QStringLiteral("Couldn't lock that in. Try again.");
        emit changed();
        co_return;
    }
    emit changed();
    ordered_json outputs = ordered_json::object();
    ordered_json ids = ordered_json::array();
    ids.push_back(Json::sstr(id));
    outputs["acceptedStrategyIds"] = ids;
    outputs["skipped"] = false;
    handBack(std::move(outputs));
}

void StrategyProposalSubstepCardModel::skip()
{
    if (_busy)
        return;
    ordered_json outputs = ordered_json::object();
    outputs["acceptedStrategyIds"] = ordered_json::array();
    outputs["skipped"] = true;
    handBack(std::move(outputs));
}

void StrategyProposalSubstepCardModel::tweak()
{
    if (_busy || _strategyId.isEmpty())
        return;
    tweakTask(_strategyId, _goalId);
}

QCoro::Task<void> StrategyProposalSubstepCardModel::tweakTask(QString id, QString goalId)
{
    const QPointer<StrategyProposalSubstepCardModel> alive(this);
    _busy = true;
    emit changed();
    QString conversationId;
    try {
        ordered_json context = ordered_json::object();
        if (!goalId.isEmpty())
            context["goalId"] = Json::sstr(goalId);
        context["existingStrategyId"] = Json::sstr(id);
        AuthoringService authoring;
        conversationId = co_await authoring.openSession(context, QStringLiteral("restrategize"));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[StrategyProposalSubstepCard] tweak failed: ") + QString::fromUtf8(e.what()));
    }
    if (!alive)
        co_return;
    _busy = false;
    emit changed();
    if (conversationId.isEmpty())
        co_return;
    const QString location = QStringLiteral("/conversation/") + UrlPath::encodeSegment(conversationId);
    if (openLocation)
        openLocation(location);
    else if (auto* router = AppRouter::current())
        router->push(location);
}
