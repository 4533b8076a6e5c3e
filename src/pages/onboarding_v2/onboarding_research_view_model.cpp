/*
 * Drives the research page from load to commit. A load fetches the sections, walker state and
 * identity hint; then up to two gates, the identity question and the research choice, hold back
 * generation until each is answered. Sections report back through signals that feed the places
 * card, the thin-record banner and the toast queue. Continue sends the untaken sections one after
 * another and then navigates to the walker. What the page shows is computed on demand from shared
 * fields, so a change to those fields has to be followed by the changed signal.
 */
#include "pages/onboarding_v2/onboarding_research_view_model.h"

#include "core/app_router.h"
#include "data/onboarding_persona_catalog.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/error_translator.h"
#include "state/app_scope.h"
#include "state/page_back_guard.h"
#include "theme/unsaved_edits.h"
#include "view_models/scope_context_view_model.h"

#include <QRegularExpression>
#include <cmath>
#include <utility>

namespace {

const QString kWalker = QStringLiteral("/onboarding/walker");
const QString kInterview = QStringLiteral("/onboarding/research/interview");

// The text form of a failure, as the error view and the line by the button show it: a reply of
// the wrong shape as it is, a failed request in the owner's words.
QString failureTextOf(const std::exception& e)
{
    if (const auto* state = dynamic_cast<const WalkerStateError*>(&e))
        return state->toString();
    // The translated message is preferred, and the raw exception text is the last resort, so a
    // failure without a translation still yields something to show.
    const QString friendly = translateError(e).message;
    return friendly.isEmpty() ? QString::fromUtf8(e.what()) : friendly;
}

const QString kContextNotSaved = QStringLiteral("Your context was not saved");

// Sends the owner's identity context. The research never waits on it, but words the service did
// not take are not lost without a word: the toast says so and keeps them for "Retry", which sends
// them again (and says how that went), whether or not the page is still there.
QCoro::Task<void> sendIdentityContext(QString context, bool sayWhenSaved)
{
    OnboardingWalkerApi api;
    auto saving = api.patchResearchContextIdentity(context);
    if (co_await std::move(saving)) {
        if (sayWhenSaved)
            notifyUser(QStringLiteral("Your context was saved"));
        co_return;
    }
    // The Retry action holds its own copy of the words and calls this coroutine with sayWhenSaved
    // true. A first send that succeeds is therefore silent, a retry that succeeds is announced,
    // and a retry that fails puts up this same toast with a new Retry.
    notifyUser(kContextNotSaved, QStringLiteral("The research goes on without it. Retry sends it again."), ToastVariant::error,
               10000, {ToastAction{QStringLiteral("Retry"), [context] { sendIdentityContext(context, true); }}});
}

QVariantMap interviewExtra()
{
    return {{QStringLiteral("stepId"), QStringLiteral("research")},
            {QStringLiteral("substepId"), QStringLiteral("personal_background")},
            {QStringLiteral("returnTo"), kWalker}};
}

}  // namespace

// The minimum is tested as a negated >=, so a confidence that is not a number is turned away too,
// which a plain < would let through.
void ResearchHookQueue::accept(const QList<PamperingHook>& hooks)
{
    for (const auto& hook : hooks) {
        if (hook.text.isEmpty() || !(hook.confidence >= minConfidence) || shownTexts.contains(hook.text))
            continue;
        // Waiting hooks count against the limit as well as shown ones. With 2 shown and 3 queued
        // one more fits; after that the sum is 6 and the rest of the list is dropped, not kept for
        // later.
        if (shown + queued.size() >= maxShown)
            return;
        queued << hook;
    }
}

std::optional<PamperingHook> ResearchHookQueue::takeNext()
{
    if (queued.isEmpty())
        return std::nullopt;
    // Moving a hook from queued to shown leaves their sum unchanged, so taking one never opens
    // room for a seventh.
    PamperingHook hook = queued.takeFirst();
    shownTexts.insert(hook.text);
    ++shown;
    return hook;
}

OnboardingResearchViewModel::OnboardingResearchViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // The default navigator does nothing when there is no current router. The route's extra value
    // is passed on untouched.
    navigate = [](const QString& route, const QVariant& extra) {
        if (auto* router = AppRouter::current())
            router->go(route, extra);
    };
    (new PageBackGuard([this] { back(); }, this))->setActive(true);
    _toastTimer.setSingleShot(true);
    connect(&_toastTimer, &QTimer::timeout, this, &OnboardingResearchViewModel::toastTimerElapsed);
    // The view name, the error texts and the two submitting flags are derived from the base
    // class's loading, busy and error state but notify through changed, so these three signals are
    // forwarded. Without them the bindings would keep old values.
    connect(this, &AsyncViewModel::loadingChanged, this, &OnboardingResearchViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &OnboardingResearchViewModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &OnboardingResearchViewModel::changed);
    // Back or the skip with something typed asks first, as every editor does. Save is the view's
    // own way on: "Look me up" with the context typed, else "Continue", which sends the research
    // and moves the walk on by itself, so the navigation asked for is not followed.
    _leaveGuard = guardSavedByGoingOn(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
        [this] {
            // The view is read when Save is pressed, not when the guard is made, because the page
            // moves from the identity card to the research during its life.
            if (view() == QLatin1String("identity"))
                submitIdentityContext(_identityContext);
            else
                onContinue();
        });
}

bool OnboardingResearchViewModel::hasUnsavedChanges() const
{
    // While a commit runs its own move to the walker is under way. A press that failed is over:
    // what the service did not take is unsaved again.
    if (busy())
        return false;
    if (view() == QLatin1String("identity"))
        return !_identityContext.trimmed().isEmpty();
    // Free text counts as unsaved only when it differs from both the text a taken section carried
    // and the text the walk already held. Both are stored trimmed, so extra blanks at the ends do
    // not count as an edit.
    bool edited = !_freeText.trimmed().isEmpty() && _freeText.trimmed() != _sentFreeText &&
                  _freeText.trimmed() != _answeredFreeText;
    for (const ResearchSectionState* s : _sections) {
        if (_committedIds.contains(s->substepId()))
            continue;
        // Only a ready section can hold an edit worth asking about, and it is compared with what
        // was generated for it, so text changed and then changed back is not unsaved.
        if (s->status() == ResearchSectionState::Status::ready && s->generatedText() && s->text() != *s->generatedText())
            edited = true;
    }
    // Every section taken: the free text went with them.
    if (!_sections.isEmpty() && _committedIds.size() >= _sections.size())
        return false;
    return edited;
}

QString OnboardingResearchViewModel::view() const
{
    if (loading())
        return QStringLiteral("loading");
    // No sections and no error still reads as loading. That covers the time before the first load
    // and the moment after a load that only sends the owner back to the walker, so no empty page
    // appears in between.
    if (_sections.isEmpty())
        return errorMessage().isEmpty() ? QStringLiteral("loading") : QStringLiteral("error");
    if (_identityPending && _hint)
        return QStringLiteral("identity");
    if (_offerChoice)
        return QStringLiteral("choice");
    return QStringLiteral("research");
}

// The base class has one error message for both loading and committing. Whether sections exist
// decides which it is: without them it belongs to the error view, with them to the line by the
// button, so the two are never shown together.
QString OnboardingResearchViewModel::loadErrorText() const { return _sections.isEmpty() ? errorMessage() : QString(); }

QString OnboardingResearchViewModel::commitErrorText() const { return _sections.isEmpty() ? QString() : errorMessage(); }

QVariantList OnboardingResearchViewModel::sections() const
{
    QVariantList out;
    for (auto* s : _sections)
        out << QVariant::fromValue<QObject*>(s);
    return out;
}

int OnboardingResearchViewModel::progressCompleted() const
{
    // The count is clamped while still 64 bits wide, because narrowing first could turn a very
    // large number into a wrong or negative one.
    return _progress ? int(std::clamp<qint64>(_progress->completed, 0, INT_MAX)) : 0;
}

int OnboardingResearchViewModel::progressTotal() const { return shownTotal(_progress, _total); }

int OnboardingResearchViewModel::shownTotal(const std::optional<WalkerProgress>& progress, int totalOverride)
{
    if (totalOverride >= 1)
        return totalOverride;
    return progress ? int(std::clamp<qint64>(progress->total, 0, INT_MAX)) : 0;
}

QString OnboardingResearchViewModel::summary() const
{
    // The first ready section, in page order, with a summary that is more than blanks wins. The
    // result can change as an earlier section becomes ready after a later one.
    for (auto* s : _sections)
        if (s->status() == ResearchSectionState::Status::ready && s->result() && s->result()->summary &&
            !s->result()->summary->trimmed().isEmpty())
            return s->result()->summary->trimmed();
    return {};
}

QVariantMap OnboardingResearchViewModel::operatesCandidatesMap() const
{
    if (!_operates)
        return {};
    QVariantList candidates;
    for (const auto& c : _operates->candidates)
        candidates << QVariantMap{{QStringLiteral("name"), c.name},
                                  {QStringLiteral("canonicalId"), c.canonicalId.value_or(QString())}};
    return {{QStringLiteral("categoryHint"), _operates->categoryHint},
            {QStringLiteral("discoveryMode"), _operates->discoveryMode},
            {QStringLiteral("state"), _operates->state.value_or(QString())},
            {QStringLiteral("candidates"), candidates}};
}

QStringList OnboardingResearchViewModel::flavorLines() const
{
    const auto* role = PersonaCatalog::findRoleById(_roleId.isEmpty() ? std::nullopt : std::optional<QString>(_roleId));
    return role ? role->flavorLines : QStringList();
}

QString OnboardingResearchViewModel::professionType() const
{
    // An unset role is passed as no id, and a role that is not found gives "OTHER", so the
    // substeps can be asked for without a persona.
    const auto* role = PersonaCatalog::findRoleById(_roleId.isEmpty() ? std::nullopt : std::optional<QString>(_roleId));
    return role ? role->professionType : QStringLiteral("OTHER");
}

ResearchSectionState* OnboardingResearchViewModel::section(const QString& substepId) const
{
    for (auto* s : _sections)
        if (s->substepId() == substepId)
            return s;
    return nullptr;
}

void OnboardingResearchViewModel::start() { bootstrap(); }

QCoro::Task<void> OnboardingResearchViewModel::bootstrap()
{
    // The profession is read once here, so the role id must be set before start(). A later change
    // of role alone does not load other sections.
    const QString profession = professionType();
    auto task = load(
        [profession]() -> QCoro::Task<Loaded> {
            OnboardingWalkerApi api;
            // Both asked at once; the list is awaited first.
            auto listTask = api.listResearchSubsteps(profession);
            auto stateTask = api.getState();
            Loaded loaded;
            loaded.substeps = co_await std::move(listTask);
            loaded.state = co_await std::move(stateTask);
            // The hint is asked for only after both earlier replies have arrived, so a failure of
            // either ends the load before this request is made.
            loaded.hint = co_await api.getIdentityHint();
            co_return loaded;
        },
        [this](Loaded loaded) { applyLoaded(std::move(loaded)); },
        LoadFailure::ownMessage(QStringLiteral("Something went wrong")));
    co_await std::move(task);
}

// With 3 of 7 steps done and a current step of another kind this is true. With 7 of 7 done, or no
// current step at all, it is false and the page stays open.
bool OnboardingResearchViewModel::walkerElsewhere(const WalkerState& state)
{
    return state.currentSubstep && state.currentSubstep->kind != WalkerSubstepKind::research &&
           state.progress.completed < state.progress.total;
}

void OnboardingResearchViewModel::applyLoaded(Loaded loaded)
{
    // This check comes before any field is touched, so a page that is about to leave builds no
    // sections and starts no research.
    if (loaded.substeps.isEmpty() || walkerElsewhere(loaded.state)) {
        leaveLater(kWalker);
        return;
    }
    // Retry can run a load again, so sections from an earlier one are replaced. deleteLater keeps
    // the old objects valid until control is back in the event loop, in case a signal or a binding
    // is still using them.
    for (auto* s : std::as_const(_sections))
        s->deleteLater();
    _sections.clear();
    for (const auto& entry : std::as_const(loaded.substeps)) {
        auto* s = new ResearchSectionState(entry, this);
        connect(s, &ResearchSectionState::changed, this, &OnboardingResearchViewModel::changed);
        connect(s, &ResearchSectionState::generated, this,
                [this, s](const QList<PamperingHook>& hooks) { onSectionGenerated(s, hooks); });
        connect(s, &ResearchSectionState::settled, this, &OnboardingResearchViewModel::checkFallbackCondition);
        _sections << s;
    }
    // The walk takes only its current substep: the sections before it were answered on the way
    // here (the owner stepped back from the walker) and are not sent again.
    _firstOpen = 0;
    if (const auto& current = loaded.state.currentSubstep; current && current->kind == WalkerSubstepKind::research)
        for (int i = 0; i < loaded.substeps.size(); ++i)
            if (loaded.substeps[i].id == current->substepId) {
                // If the current substep is third in the list this becomes 2, and the loop below
                // marks the first two as taken. When the current substep is not research or is not
                // in the list it stays 0 and every section is open.
                _firstOpen = i;
                break;
            }
    for (int i = 0; i < _firstOpen; ++i) {
        _committedIds.insert(loaded.substeps[i].id);
        _sections[i]->setTaken();
    }
    // The free text sent before comes back in the field; sent again with the sections still open,
    // it stays with the walk's answer, and leaving with it unchanged loses nothing.
    if (const auto& current = loaded.state.currentSubstep; current && current->kind == WalkerSubstepKind::research)
        if (const auto& c = current->config;
            c.is_object() && c.contains("freeText") && c["freeText"].is_string() && _freeText.isEmpty()) {
            // Remembering the restored text next to the field lets hasUnsavedChanges() tell it
            // from new typing. It is restored only into an empty field, so a reload does not
            // overwrite words already typed.
            _answeredFreeText = QString::fromStdString(c["freeText"].get<std::string>()).trimmed();
            setFreeText(_answeredFreeText);
        }
    _progress = loaded.state.progress;
    _total = int(std::clamp<qint64>(loaded.state.progress.total, 0, INT_MAX));
    _hint = std::move(loaded.hint);
    _identityPending = _hint.has_value();
    // The identity question comes before the choice. While it is pending the offer stays off, and
    // proceedAfterIdentity() turns it on afterwards.
    _offerChoice = _roleOffersChoice && !_identityPending;
    emit changed();
    // Research starts here only when neither gate stands. Otherwise proceedAfterIdentity() or
    // chooseAutomatic() starts it, so a new gate must also end in loadAllSections() or the
    // sections are never generated.
    if (!_identityPending && !_offerChoice)
        loadAllSections();
}

void OnboardingResearchViewModel::loadAllSections()
{
    for (auto* s : std::as_const(_sections))
        s->generate();
}

void OnboardingResearchViewModel::onSectionGenerated(ResearchSectionState* section, const QList<PamperingHook>& hooks)
{
    const auto& result = section->result();
    // The first set of places that names any is kept; later ones never replace it.
    if (!_operates && result && result->operatesCandidates && !result->operatesCandidates->candidates.isEmpty()) {
        _operates = result->operatesCandidates;
        // Weighed once, as the places are held: the card's own commit changes what is operated
        // while it runs, and must not take the card away under it.
        const ScopeContextViewModel* scope = AppScope::instance().scopeContext();
        // The handled flag is set before changed is emitted, so showOperates goes straight to its
        // final value and a card answered earlier does not flash up.
        if (scope && answeredBefore(*_operates, scope->availableSubjects()))
            _operatesHandled = true;
        emit changed();
    }
    enqueueHooks(hooks);
}

// For 5 sections half is 3. One ready from defaults and two failed make 3 settled with all the
// ready ones from defaults, so the banner is due before the last two finish. With 4 ready, 3 of
// them from defaults, and 1 failed, it is due only because all 5 have settled. If all 5 failed it
// is due as well.
bool OnboardingResearchViewModel::thinRecordDue(int n, int ready, int failed, int defaults)
{
    if (n <= 0)
        return false;
    const int settled = ready + failed;
    if (settled == 0)
        return false;
    const int half = (n + 1) / 2;
    const bool fromDefaults = settled >= half && ready >= 1 && defaults == ready;
    const bool allSettled = settled >= n && (defaults >= half || failed == n);
    return fromDefaults || allSettled;
}

void OnboardingResearchViewModel::checkFallbackCondition()
{
    if (_sections.isEmpty())
        return;
    // The counts are taken afresh from the sections on each call, so neither the order in which
    // they settle nor a retried section can skew them.
    int ready = 0, failed = 0, defaults = 0;
    for (auto* s : std::as_const(_sections)) {
        if (s->status() == ResearchSectionState::Status::error) {
            ++failed;
        } else if (s->status() == ResearchSectionState::Status::ready) {
            ++ready;
            if (s->result() && s->result()->source == QLatin1String("catalog-defaults"))
                ++defaults;
        }
    }
    // Once raised, the banner stays until the owner acts on it, even if a retry later improves the
    // record. Once dismissed, it is not raised again by later results.
    if (!_thinDismissed && !_thin && thinRecordDue(int(_sections.size()), ready, failed, defaults)) {
        _thin = true;
        emit changed();
    }
}

void OnboardingResearchViewModel::enqueueHooks(const QList<PamperingHook>& hooks)
{
    if (_hooks.shown >= ResearchHookQueue::maxShown)
        return;
    _hooks.accept(hooks);
    maybeShowNextToast();
}

void OnboardingResearchViewModel::maybeShowNextToast()
{
    // A hook that arrives while a toast is up stays in the queue; toastTimerElapsed() calls this
    // again when that toast has gone.
    if (_toast)
        return;
    auto next = _hooks.takeNext();
    if (!next)
        return;
    _toast = std::move(next);
    _toastVisible = true;
    _toastFading = false;
    _toastTimer.start(toastHoldMs);
    emit toastChanged();
}

// The toast itself is kept during the fade, so the view still has its text to draw. The one timer
// serves both phases, and the fading flag tells toastTimerElapsed() which of them has ended: 3200
// ms of hold, then 320 ms of fade.
void OnboardingResearchViewModel::beginToastFadeOut()
{
    _toastVisible = false;
    _toastFading = true;
    _toastTimer.start(toastFadeMs);
    emit toastChanged();
}

void OnboardingResearchViewModel::toastTimerElapsed()
{
    // The slot can be called directly as well as by the timer. Stopping first keeps a still
    // running interval from firing a second time for the same phase.
    _toastTimer.stop();
    if (!_toast)
        return;
    if (!_toastFading) {
        beginToastFadeOut();
        return;
    }
    _toastFading = false;
    // The toast must be cleared before the next one is asked for, since maybeShowNextToast()
    // returns at once while one is held.
    _toast.reset();
    emit toastChanged();
    maybeShowNextToast();
}

void OnboardingResearchViewModel::retrySection(const QString& substepId)
{
    if (auto* s = section(substepId))
        s->generate();
}

void OnboardingResearchViewModel::confirmSection(const QString& substepId)
{
    if (auto* s = section(substepId))
        s->setConfirmed(true);
}

void OnboardingResearchViewModel::expandSection(const QString& substepId)
{
    if (auto* s = section(substepId))
        s->setConfirmed(false);
}

void OnboardingResearchViewModel::confirmIdentity() { proceedAfterIdentity(); }

// The pending flag makes this work once. If the owner confirms while a typed context is still
// being sent, the end of that send finds the flag down and does not start the sections again.
void OnboardingResearchViewModel::proceedAfterIdentity()
{
    if (!_identityPending)
        return;
    _identityPending = false;
    _offerChoice = _roleOffersChoice;
    emit changed();
    if (!_offerChoice)
        loadAllSections();
}

void OnboardingResearchViewModel::submitIdentityContext(const QString& context)
{
    const QString text = context.trimmed();
    if (text.isEmpty() || busy() || !_identityPending)
        return;
    submitContextTask(text);
}

QCoro::Task<void> OnboardingResearchViewModel::submitContextTask(QString context)
{
    // A context the service refuses still ends this action normally, because sendIdentityContext()
    // turns the refusal into a toast. The follow-up therefore runs and the research starts in
    // either case.
    auto task = act(
        [context]() -> QCoro::Task<void> {
            auto sending = sendIdentityContext(context, false);  // never fails
            co_await std::move(sending);
        },
        Outcome{}, [this] { proceedAfterIdentity(); });
    co_await std::move(task);
}

void OnboardingResearchViewModel::chooseAutomatic()
{
    // A second press finds the offer already gone, so the sections are not generated twice.
    if (!_offerChoice)
        return;
    _offerChoice = false;
    emit changed();
    loadAllSections();
}

void OnboardingResearchViewModel::chooseSelfAnswer() { goToInterview(); }

bool OnboardingResearchViewModel::answeredBefore(const OperatesCandidates& candidates, const QList<Subject>& operated)
{
    for (const auto& c : candidates.candidates)
        for (const auto& s : operated) {
            // A candidate with a canonical id is matched by that id alone; an equal name with
            // another id is no match. Without one, "North Ward" matches an operated "north ward",
            // but only when its category equals the card's hint.
            const bool byId = c.canonicalId && !c.canonicalId->isEmpty();
            if (byId ? s.canonicalId == c.canonicalId
                     : s.name.compare(c.name, Qt::CaseInsensitive) == 0 && s.category == candidates.categoryHint)
                return true;
        }
    return false;
}

void OnboardingResearchViewModel::operatesHandled()
{
    if (_operatesHandled)
        return;
    _operatesHandled = true;
    emit changed();
}

void OnboardingResearchViewModel::answerThinRecord()
{
    // The thin flag itself stays set; the dismissed flag is what hides the banner, here as after
    // the close button.
    _thinDismissed = true;
    emit changed();
    goToInterview();
}

void OnboardingResearchViewModel::dismissThinRecord()
{
    _thin = false;
    _thinDismissed = true;
    emit changed();
}

void OnboardingResearchViewModel::goToInterview()
{
    if (navigate)
        navigate(kInterview, interviewExtra());
}

void OnboardingResearchViewModel::leaveLater(const QString& route)
{
    // The move waits for the next turn of the event loop, so the load that asked for it can finish
    // before navigation may take the page down. With the page as the timer's context, the call is
    // dropped if the page goes first.
    QTimer::singleShot(0, this, [this, route] {
        if (navigate)
            navigate(route, {});
    });
}

void OnboardingResearchViewModel::back()
{
    navigate(QStringLiteral("/onboarding/walker"), QVariantMap{{QStringLiteral("stepBack"), true}});
}

void OnboardingResearchViewModel::onContinue()
{
    if (busy() || _sections.isEmpty())
        return;
    // One section still loading holds back the whole commit. A failed section does not, so the
    // owner can go on without it.
    for (auto* s : std::as_const(_sections))
        if (s->status() == ResearchSectionState::Status::loading)
            return;
    commitAll();
}

QCoro::Task<void> OnboardingResearchViewModel::commitAll()
{
    // This flag stays up when a press fails part-way. The committing property also asks busy(), so
    // the button goes back to "Continue" all the same.
    _committing = true;
    // Sections the service took before a failed press are not sent again.
    int done = 0;
    // Only the unbroken run of taken sections at the front is counted. With the first two of five
    // taken, the label starts at "Saving 2 of 5…".
    while (done < _sections.size() && _committedIds.contains(_sections[done]->substepId()))
        ++done;
    _committedCount = done;
    emit changed();
    const QString freeText = _freeText.trimmed();
    // The loop works on a copy of the list, so its length and order stay fixed while the coroutine
    // waits for each reply.
    const QList<ResearchSectionState*> sections = _sections;
    for (int i = 0; i < sections.size(); ++i) {
        ResearchSectionState* s = sections[i];
        const QString id = s->substepId();
        if (_committedIds.contains(id))
            continue;
        // A section that is not ready is still sent, with an empty list, because the walk has to
        // pass each substep in turn to reach the next.
        ordered_json picked = ordered_json::array();
        if (s->status() == ResearchSectionState::Status::ready)
            for (const auto& line : parseBullets(s->text()))
                picked.push_back(line.toStdString());
        ordered_json outputs = ordered_json::object();
        outputs["pickedCandidates"] = std::move(picked);
        // The free text goes with the first section sent; words added to it after a press that
        // failed part-way go with the next one, so nothing typed is left behind.
        const bool sendsFreeText = !freeText.isEmpty() && freeText != _sentFreeText;
        // If the first section carried "abc" and the second failed, the next press sends no free
        // text while it is still "abc", but sends "abcd" with the second section if a letter was
        // added.
        if (sendsFreeText)
            outputs["freeText"] = freeText.toStdString();
        auto task = act(
            [outputs, id]() -> QCoro::Task<void> {
                OnboardingWalkerApi api;
                co_await api.commitSubstep(outputs, QStringLiteral("research"), id);
            },
            Outcome{.failAsError = true, .failTextOf = [](const std::exception& e) { return failureTextOf(e); }},
            [this, s, id, i, sendsFreeText, freeText] {
                // The bookkeeping happens only after the service has taken the section. A failed
                // commit leaves the text and the id unrecorded, so the next press sends both
                // again.
                if (sendsFreeText)
                    _sentFreeText = freeText;
                _committedIds.insert(id);
                s->setTaken();
                _committedCount = i + 1;
                emit changed();
            });
        // False: the commit failed (its text is shown by the button) or the page is gone.
        if (!co_await std::move(task))
            co_return;
    }
    _committing = false;
    emit changed();
    if (navigate)
        navigate(kWalker, {});
}

QStringList OnboardingResearchViewModel::parseBullets(const QString& text)
{
    // Only the run of marks and blanks at the start is removed: "  • - Met twice - in May "
    // becomes "Met twice - in May". A line of nothing but marks ends up empty and is dropped.
    static const QRegularExpression lead(QStringLiteral("^[\\s•\\-\\*]+"));
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(lead);
        line = line.trimmed();
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

// A handle that already starts with the sign is kept as it is, so the sign is not doubled.
QString OnboardingResearchViewModel::handleText(const QString& handle)
{
    return handle.startsWith(QLatin1Char('@')) ? handle : QStringLiteral("@") + handle;
}

// For display only: a lower-case http or https scheme at the front and a single slash at the end
// are removed, and the rest of the path stays.
QString OnboardingResearchViewModel::websiteText(const QString& website)
{
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    static const QRegularExpression trailing(QStringLiteral("/$"));
    QString out = website;
    out.remove(scheme);
    out.remove(trailing);
    return out;
}

QVariantList OnboardingResearchViewModel::hintRowsOf(const IdentityHint& hint)
{
    QVariantList rows;
    const auto row = [&rows](const QString& label, const QString& value) {
        rows << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    if (hint.name)
        row(QStringLiteral("Name"), *hint.name);
    // Each handle makes its own row labelled with its platform, so a label may occur more than
    // once. The optional fields make no row when absent.
    for (const auto& h : hint.handles)
        row(h.platform, handleText(h.handle));
    if (hint.website)
        row(QStringLiteral("Website"), websiteText(*hint.website));
    if (hint.roleLabel)
        row(QStringLiteral("Role"), *hint.roleLabel);
    return rows;
}

QString OnboardingResearchViewModel::continueLabelOf(bool committing, std::optional<int> committedCount, int total)
{
    if (!committing)
        return QStringLiteral("Continue");
    // The total is the number of sections, not of walker steps. A count not yet set reads as 0.
    return QStringLiteral("Saving %1 of %2…").arg(committedCount.value_or(0)).arg(total);
}
