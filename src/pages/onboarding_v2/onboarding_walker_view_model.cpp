#include "pages/onboarding_v2/onboarding_walker_view_model.h"

#include "core/app_router.h"
#include "models/json_variant.h"
#include "models/onboarding/pending_category_review.h"
#include "models/onboarding/substep_contract.h"
#include "services/auth_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "state/page_back_guard.h"
#include "theme/unsaved_edits.h"
#include "utils/debug_print.h"
#include "core/permission_utils.h"

#include <memory>
#include <utility>

namespace {

const QString kLeaveQuestion = QStringLiteral("Do you want to save your changes before leaving?");
const QString kSaveFailure = QStringLiteral("Bad state: Could not save your changes. Tap Retry to try again.");

// The text form of a failed state read, as the error view shows it.
QString walkerFailureText(const std::exception& e)
{
    if (const auto* state = dynamic_cast<const WalkerStateError*>(&e))
        return state->toString();
    // A request's failure carries its own message as its text.
    return QString::fromUtf8(e.what());
}

// A step of the walk on the service whose failure only goes to the log under `name`: the state read
// next shows where the walk stands.
AsyncViewModel::Call loggedStep(const char* name, std::function<QCoro::Task<void>(OnboardingWalkerApi&)> step)
{
    return [name, step]() -> QCoro::Task<void> {
        try {
            OnboardingWalkerApi api;
            auto task = step(api);
            co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[OnboardingWalkerPage] ") + QLatin1String(name) + QStringLiteral(" failed: ") +
                       walkerFailureText(e));
        }
    };
}
}  // namespace

OnboardingWalkerViewModel::OnboardingWalkerViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _ownerRuns = !PermissionUtils::hasPermission(QStringLiteral("profile_manage"));
    navigate = [](const QString& route, const QVariant& extra) {
        if (auto* router = AppRouter::current())
            router->go(route, extra);
    };
    refreshSession = []() -> QCoro::Task<void> {
        try {
            co_await AuthService::instance().fetchSessionContext();
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[OnboardingWalkerPage] session refresh after completion failed: ") +
                       QString::fromUtf8(e.what()));
        }
    };
    // Every back of the navigator comes here first; the walk steps back itself when it can.
    _backGuard = new PageBackGuard([this] { handleBack(); }, this);
    _backGuard->setActive(true);
    // Words typed into a step and not yet sent are asked about before the walk is left (the skip,
    // the rail), as every editor does. Save saves them as the card's own save does, and the walk
    // moves on by itself (or the card stays, telling what it refused), so the navigation asked for
    // is not followed.
    _leaveGuard = guardSavedByGoingOn(
        this, [this] { return hasTypedAnswer(); }, kLeaveQuestion, [this] { saveTyped(); });
    connect(this, &AsyncViewModel::loadingChanged, this, &OnboardingWalkerViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &OnboardingWalkerViewModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &OnboardingWalkerViewModel::changed);
}

QString OnboardingWalkerViewModel::failureText() const { return _failure.isEmpty() ? errorMessage() : _failure; }

QString OnboardingWalkerViewModel::view() const
{
    if (_ownerRuns)
        return QStringLiteral("ownerRuns");
    if (!failureText().isEmpty())
        return QStringLiteral("error");
    if (_state && !loading() && !busy() && !_completing && !_backOnArrival && _state->currentSubstep)
        return QStringLiteral("substep");
    return QStringLiteral("loading");
}

int OnboardingWalkerViewModel::progressCompleted() const
{
    return _state ? int(std::clamp<qint64>(_state->progress.completed, 0, INT_MAX)) : 0;
}

int OnboardingWalkerViewModel::progressTotal() const
{
    return _state ? int(std::clamp<qint64>(_state->progress.total, 0, INT_MAX)) : 0;
}

QString OnboardingWalkerViewModel::substepTitle() const
{
    return _state && _state->currentSubstep ? _state->currentSubstep->title.value_or(QString()) : QString();
}

QString OnboardingWalkerViewModel::substepDescription() const
{
    return _state && _state->currentSubstep ? _state->currentSubstep->description.value_or(QString()) : QString();
}

std::optional<QString> OnboardingWalkerViewModel::routeForOffloadSubstep(const WalkerCurrentSubstep& substep)
{
    if (substep.kind == WalkerSubstepKind::research)
        return QStringLiteral("/onboarding/research");
    if (substep.kind != WalkerSubstepKind::meta)
        return std::nullopt;
    static const QStringList pages = {QStringLiteral("module-picker"), QStringLiteral("team-invites"), QStringLiteral("connect"),
                                      QStringLiteral("achievement-proposal"), QStringLiteral("conditional-connect")};
    if (pages.contains(substep.moduleId))
        return QStringLiteral("/onboarding/") + substep.moduleId;
    return std::nullopt;
}

std::pair<ordered_json, QString> OnboardingWalkerViewModel::cardOf(const WalkerCurrentSubstep& substep)
{
    ordered_json config = substep.config;
    QString answerType = substep.answerType;
    if (const auto* nested = Json::field(config, "config"); nested && nested->is_object()) {
        ordered_json inner = *nested;
        if (const auto* type = Json::field(inner, "answerType");
            type && type->is_string() && !type->get_ref<const std::string&>().empty())
            answerType = Json::qstr(type->get_ref<const std::string&>());
        config = std::move(inner);
    }
    return {config, answerType};
}

QString OnboardingWalkerViewModel::render() const
{
    if (!_reviews.isEmpty())
        return QStringLiteral("review");
    if (!_state || !_state->currentSubstep)
        return {};
    const auto& substep = *_state->currentSubstep;
    if (substep.kind == WalkerSubstepKind::research)
        return QStringLiteral("research");
    if (substep.kind == WalkerSubstepKind::meta)
        return routeForOffloadSubstep(substep) ? QStringLiteral("handOff") : QStringLiteral("intro");
    try {
        (void)SubstepAnswerTypes::fromWire(cardOf(substep).second);
    } catch (const UnknownAnswerTypeError&) {
        return QStringLiteral("unknown");
    }
    return QStringLiteral("card");
}

QVariantMap OnboardingWalkerViewModel::descriptor() const
{
    if (!_state || !_state->currentSubstep)
        return {};
    const auto& substep = *_state->currentSubstep;
    const auto [config, wire] = cardOf(substep);
    QString name;
    try {
        name = SubstepAnswerTypes::name(SubstepAnswerTypes::fromWire(wire));
    } catch (const UnknownAnswerTypeError&) {
    }
    QVariantMap out{{QStringLiteral("moduleId"), substep.moduleId},
                    {QStringLiteral("substepId"), substep.substepId},
                    {QStringLiteral("answerType"), name},
                    {QStringLiteral("answerTypeWire"), wire},
                    {QStringLiteral("title"), substep.title.value_or(QString())},
                    {QStringLiteral("description"), substep.description.value_or(QString())},
                    {QStringLiteral("config"), Json::toVariant(config)}};
    if (answersCurrentStep())
        out.insert(QStringLiteral("answer"), Json::toVariant(_unsaved->outputs));
    return out;
}

bool OnboardingWalkerViewModel::answersCurrentStep() const
{
    return _unsaved && _state && _state->currentSubstep && _state->currentSubstep->moduleId == _unsaved->moduleId &&
           _state->currentSubstep->substepId == _unsaved->substepId;
}

QVariantMap OnboardingWalkerViewModel::unsavedAnswer() const
{
    return answersCurrentStep() ? Json::toVariant(_unsaved->outputs).toMap() : QVariantMap();
}

QVariantList OnboardingWalkerViewModel::extractPendingCategoryReviews(const ordered_json& reply)
{
    QVariantList out;
    const auto* inferences = Json::field(reply, "categoryInferences");
    if (!inferences || !inferences->is_array())
        return out;
    for (const auto& entry : *inferences) {
        if (!entry.is_object())
            continue;
        const auto* confirm = Json::field(entry, "needsConfirmation");
        if (!confirm || !confirm->is_boolean() || !confirm->get<bool>())
            continue;
        if (auto review = PendingCategoryReview::fromJson(entry))
            out << review->toVariant();
    }
    return out;
}

void OnboardingWalkerViewModel::setFailure(const QString& text)
{
    if (text == _failure)
        return;
    _failure = text;
    emit changed();
}

void OnboardingWalkerViewModel::start(bool stepBack)
{
    _backOnArrival = stepBack && !_ownerRuns;
    refresh();
}

void OnboardingWalkerViewModel::refresh()
{
    if (!_ownerRuns)
        refreshState();
}

QCoro::Task<void> OnboardingWalkerViewModel::refreshState()
{
    setFailure({});
    auto task = load(
        []() -> QCoro::Task<Loaded> {
            OnboardingWalkerApi api;
            try {
                WalkerState state = co_await api.getState();
                co_return Loaded{std::move(state), {}};
            } catch (const std::exception& e) {
                co_return Loaded{std::nullopt, walkerFailureText(e)};
            }
        },
        [this](Loaded loaded) {
            if (loaded.state)
                _state = std::move(loaded.state);
            else
                _failure = loaded.failure;
            // An answer whose save failed belongs to its step: the walk elsewhere drops it.
            if (!answersCurrentStep())
                _unsaved.reset();
            // The card shown next reports its own typing.
            setTypedOutputs({});
            emit changed();
        });
    // Applied: this was the latest load of a view model that still exists.
    const bool applied = co_await std::move(task);
    if (!applied || !_failure.isEmpty() || !_state)
        co_return;
    // Back on a dedicated page brought the owner here: handing its step straight back to it would
    // make that Back go nowhere (the walk resumed after a restart stands there as well). The walk
    // steps back from it as the walker's own Back does; the step shown next is the one before. At
    // the walk's first step there is nothing before it, and the page is handed its step again.
    if (std::exchange(_backOnArrival, false)) {
        if (_state->currentSubstep && routeForOffloadSubstep(*_state->currentSubstep) && _state->progress.completed > 0) {
            backTask();
            co_return;
        }
        emit changed();
    }
    if (!_state->currentSubstep) {
        auto complete = routeToComplete();
        co_await std::move(complete);
        co_return;
    }
    if (auto route = routeForOffloadSubstep(*_state->currentSubstep))
        emit handOff(*route);
}

QCoro::Task<void> OnboardingWalkerViewModel::routeToComplete()
{
    _completing = true;
    emit changed();
    const auto refreshFn = refreshSession;
    auto task = load(
        [refreshFn]() -> QCoro::Task<QVariant> {
            QVariant extra;
            try {
                OnboardingWalkerApi api;
                extra = QVariant::fromValue(co_await api.complete());
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[OnboardingWalkerPage] complete failed: ") + walkerFailureText(e));
            }
            // "Open dashboard" routes on the session context: it must know the walk is done.
            if (refreshFn) {
                auto session = refreshFn();
                co_await std::move(session);
            }
            co_return extra;
        },
        [this](QVariant extra) {
            emit completed(extra);
            if (navigate)
                navigate(QStringLiteral("/onboarding/complete"), extra);
        });
    co_await std::move(task);
}

void OnboardingWalkerViewModel::commit(const QVariant& editedOutputs)
{
    if (_ownerRuns || !_state || !_state->currentSubstep || busy() || loading())
        return;
    setTypedOutputs({});
    // A card's C++ model hands its result over whole (its keys in their order); a plain map is read too.
    ordered_json outputs = editedOutputs.metaType() == QMetaType::fromType<SubstepResult>()
                               ? editedOutputs.value<SubstepResult>().editedOutputs
                               : Json::fromVariant(editedOutputs);
    if (!outputs.is_object())
        outputs = ordered_json::object();
    // Kept until the service has it: a failed save must not cost the owner the answer.
    _unsaved = UnsavedAnswer{_state->currentSubstep->moduleId, _state->currentSubstep->substepId, outputs};
    commitTask(std::move(outputs));
}

QCoro::Task<void> OnboardingWalkerViewModel::commitTask(ordered_json outputs)
{
    const QString moduleId = _state->currentSubstep->moduleId;
    const QString substepId = _state->currentSubstep->substepId;
    auto reply = std::make_shared<ordered_json>(ordered_json::object());
    auto task = act(
        [reply, outputs, moduleId, substepId]() -> QCoro::Task<void> {
            OnboardingWalkerApi api;
            // A failed save is told by the error view ("Something stalled."), once.
            *reply = co_await api.commitSubstep(outputs, moduleId, substepId, true);
        },
        Outcome{.failText = kSaveFailure, .failAsError = true},
        [this, reply] {
            _unsaved.reset();
            _reviews = extractPendingCategoryReviews(*reply);
            emit changed();
        });
    co_await std::move(task);
}

QCoro::Task<void> OnboardingWalkerViewModel::reloadAfterAction()
{
    // After a commit with reviews to confirm the panel takes the card's place; the state is read
    // once they are done. A step back reads it at once (the reviews stay until the panel is done).
    // A completed walk has left for the completion page.
    const bool stepBack = std::exchange(_steppingBack, false);
    if ((!_reviews.isEmpty() && !stepBack) || _completing)
        co_return;
    auto task = refreshState();
    co_await std::move(task);
}

QVariantMap OnboardingWalkerViewModel::typedAnswer() const
{
    // The error view shows no card to report it: what leaving would lose there is the answer
    // whose save failed (the step, shown again, offers it back to its card).
    return failureText().isEmpty() ? _typedOutputs : unsavedAnswer();
}

bool OnboardingWalkerViewModel::hasTypedAnswer() const
{
    return !busy() && !loading() && !_completing && !typedAnswer().isEmpty();
}

bool OnboardingWalkerViewModel::handleBack()
{
    if (busy() || loading() || _completing)
        return false;
    // Back would throw away what was typed into the step: it asks first.
    if (hasTypedAnswer()) {
        askBackTask();
        return false;
    }
    return stepBackOrLeave();
}

QCoro::Task<void> OnboardingWalkerViewModel::askBackTask()
{
    // Asked without marking the page busy: the card, and the words in it, stay shown under the
    // question, so Cancel goes on with them. Discard is answered only while this view model still
    // exists (the question answers nothing for an editor gone meanwhile).
    auto ask = settleUnsavedEdits(this, kLeaveQuestion, [this]() -> QCoro::Task<bool> {
        saveTyped();
        co_return false;
    });
    const bool discarded = co_await std::move(ask);
    if (!discarded)
        co_return;
    _unsaved.reset();
    setTypedOutputs({});
    stepBackOrLeave();
}

void OnboardingWalkerViewModel::setCard(QObject* card)
{
    if (_card == card)
        return;
    _card = card;
    emit cardChanged();
}

void OnboardingWalkerViewModel::saveTyped()
{
    // What the card checks before it hands back (a goal's target in words is told, and nothing
    // sent) holds for this Save as for its own button. The error view shows no card: the answer
    // whose save failed goes again as it was.
    if (failureText().isEmpty() && _card && _card->metaObject()->indexOfMethod("saveUnsent()") >= 0) {
        QMetaObject::invokeMethod(_card, "saveUnsent");
        return;
    }
    commit(typedAnswer());
}

bool OnboardingWalkerViewModel::stepBackOrLeave()
{
    if (busy() || loading() || _completing)
        return false;
    if (!_state || _state->progress.completed == 0) {
        // Nothing to step back to: the navigator pops the walker when a page lies below it.
        if (auto* router = AppRouter::current(); router && router->canPop()) {
            _backGuard->setActive(false);
            router->pop();
        }
        emit leaveRequested();
        return true;
    }
    backTask();
    return false;
}

QCoro::Task<void> OnboardingWalkerViewModel::backTask()
{
    _steppingBack = true;
    auto task = act(loggedStep("back", [](OnboardingWalkerApi& api) { return api.goBack(); }), Outcome{});
    co_await std::move(task);
}

void OnboardingWalkerViewModel::markIntroCompleteAndRefresh()
{
    if (_ownerRuns || busy() || loading())
        return;
    introTask();
}

QCoro::Task<void> OnboardingWalkerViewModel::introTask()
{
    auto task = act(loggedStep("markIntroComplete", [](OnboardingWalkerApi& api) { return api.markIntroComplete(); }), Outcome{});
    co_await std::move(task);
}

void OnboardingWalkerViewModel::categoryReviewComplete()
{
    _reviews.clear();
    emit changed();
    if (!_ownerRuns)
        refreshState();
}
