#pragma once
// "/onboarding/research": what the research found about the owner, one section per research
// substep of the owner's profession, each edited as lines; a shared free text; the owner's
// identity confirmed before anything is researched; the places to track; a banner when the public
// record is thin; encouraging remarks one toast at a time; and the commit of every section in
// order before the walker moves on.
//
// A commit that fails keeps what the service took: the next Continue starts at the first section
// not yet committed, and the failure's text shows by the button.
#include "core/qml_properties.h"
#include "models/onboarding/pampering_hook.h"
#include "models/onboarding/walker_models.h"
#include "models/subject.h"
#include "pages/onboarding_v2/research_section_state.h"
#include "view_models/async_view_model.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class EditorLeaveGuard;

// The toasts of one visit: hooks queue in arrival order, one is shown at a time, never more than
// six in all, never a text twice, nothing below 0.6.
struct ResearchHookQueue {
    static constexpr int maxShown = 6;
    static constexpr double minConfidence = 0.6;
    QList<PamperingHook> queued;
    QSet<QString> shownTexts;
    int shown = 0;
    // Appends the acceptable hooks, in order, while shown plus queued stays below six.
    void accept(const QList<PamperingHook>& hooks);
    // The next hook to show (its text counted as shown), or none.
    std::optional<PamperingHook> takeNext();
};

class OnboardingResearchViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error", "identity", "choice" or "research", in that order of precedence.
    COMPUTED_PROPERTY(QString, view, changed)
    COMPUTED_PROPERTY(QString, loadErrorText, changed)
    // A failed commit's text, shown by "Continue" (empty otherwise).
    COMPUTED_PROPERTY(QString, commitErrorText, changed)
    COMPUTED_PROPERTY(QVariantList, sections, changed)
    COMPUTED_PROPERTY(int, progressCompleted, changed)
    COMPUTED_PROPERTY(int, progressTotal, changed)
    COMPUTED_PROPERTY(QString, summary, changed)
    READ_PROPERTY(bool, showOperates, changed, _operates && !_operatesHandled)
    Q_PROPERTY(QVariantMap operatesCandidates READ operatesCandidatesMap NOTIFY changed)
    READ_PROPERTY(bool, showThinBanner, changed, _thin && !_thinDismissed)
    READ_PROPERTY(QVariantList, hintRows, changed, _hint ? hintRowsOf(*_hint) : QVariantList())
    READ_PROPERTY(bool, identitySubmitting, changed, _identityPending&& busy())
    READ_PROPERTY(bool, committing, changed, _committing&& busy())
    READ_PROPERTY(QString, continueLabel, changed, continueLabelOf(committing(), _committedCount, int(_sections.size())))
    VALUE_PROPERTY(QString, freeText, setFreeText, freeTextChanged, _freeText)
    // The words typed into the identity card's context field, kept by the page: the card comes and
    // goes with the identity view, and leaving asks about them.
    VALUE_PROPERTY(QString, identityContext, setIdentityContext, identityContextChanged, _identityContext)
    READ_PROPERTY(bool, hasToast, toastChanged, _toast.has_value())
    READ_PROPERTY(bool, toastVisible, toastChanged, _toastVisible)
    READ_PROPERTY(QString, toastText, toastChanged, _toast ? _toast->text : QString())
    READ_PROPERTY(QString, toastSource, toastChanged, _toast ? _toast->source.trimmed() : QString())
    // The toast timer's running interval in ms (0: none), for the views' tests.
    READ_PROPERTY(int, toastTimerInterval, toastChanged, _toastTimer.isActive() ? _toastTimer.interval() : 0)
    // The persona picked on the persona pick page ("role" of the device's onboarding state).
    VALUE_PROPERTY(QString, roleId, setRoleId, roleIdChanged, _roleId)
    COMPUTED_PROPERTY(QStringList, flavorLines, roleIdChanged)
    // Whether the picked persona asks to offer the research choice (no catalogue persona does).
    VALUE_PROPERTY(bool, roleOffersChoice, setRoleOffersChoice, changed, _roleOffersChoice)
public:
    static constexpr int toastHoldMs = 3200;
    static constexpr int toastFadeMs = 320;

    explicit OnboardingResearchViewModel(QObject* parent = nullptr);

    const QList<ResearchSectionState*>& sectionStates() const { return _sections; }
    QVariantMap operatesCandidatesMap() const;
    // Whether any of the places is one the workspace operates already, as the service tells a
    // repeat: the same canonical id, or for a place without one the same name (in any case) and
    // the card's category. The owner answered the card on an earlier visit then, and tracking it
    // again would only be refused.
    static bool answeredBefore(const OperatesCandidates& candidates, const QList<Subject>& operated);
    QString professionType() const;

    // The page starts, and "Retry" of the error view: loads the sections, the walker state and
    // the identity hint.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retrySection(const QString& substepId);
    Q_INVOKABLE void confirmSection(const QString& substepId);
    Q_INVOKABLE void expandSection(const QString& substepId);
    // "Yes, that's me".
    Q_INVOKABLE void confirmIdentity();
    // "Look me up": the trimmed context goes to the service, then the research starts, whether or
    // not the service took it; when it did not, a toast says so and "Retry" on it sends the words
    // again. A blank text does nothing.
    Q_INVOKABLE void submitIdentityContext(const QString& context);
    // The research choice: research every section, or go to the interview.
    Q_INVOKABLE void chooseAutomatic();
    Q_INVOKABLE void chooseSelfAnswer();
    // The operates card was committed or dismissed: it goes for the rest of the visit.
    Q_INVOKABLE void operatesHandled();
    // The thin-record banner: "Answer a few questions" or its close button.
    Q_INVOKABLE void answerThinRecord();
    Q_INVOKABLE void dismissThinRecord();
    // "Continue": commits every section in order, then goes to the walker.
    Q_INVOKABLE void onContinue();
    // Back from research: to the walker with "stepBack", so the walk steps back (the walker alone
    // would hand research straight back). Every back of the navigator comes here, the mouse's
    // back button's too.
    Q_INVOKABLE void back();
    // What leaving would lose: the identity context typed and not yet sent, the free text typed,
    // or a section's text edited from what the research gave, not yet taken by "Continue" (the
    // leave guard asks about it; the walker brings the page back afresh).
    Q_INVOKABLE bool hasUnsavedChanges() const;
    // The toast timer fired (tests call it in place of the timer).
    Q_INVOKABLE void toastTimerElapsed();

    // The lines a section's text commits: leading blanks, bullets, hyphens and asterisks removed,
    // trimmed, empty lines dropped.
    static QStringList parseBullets(const QString& text);
    // {label, value} rows of an identity hint, in order: name, handles, website, role.
    static QVariantList hintRowsOf(const IdentityHint& hint);
    static QString handleText(const QString& handle);
    static QString websiteText(const QString& website);
    // Whether the thin-record banner is due: `n` sections, of the settled ones `ready` and
    // `failed`, `defaults` of the ready ones from the catalogue's defaults.
    static bool thinRecordDue(int n, int ready, int failed, int defaults);
    static QString continueLabelOf(bool committing, std::optional<int> committedCount, int total);
    // The progress row's total: the page's own when at least 1, else the progress's.
    static int shownTotal(const std::optional<WalkerProgress>& progress, int totalOverride);
    // The walker is on another step than research, with steps still to do: the page goes back.
    static bool walkerElsewhere(const WalkerState& state);

    // Where the page goes; the default uses the router. Tests replace it.
    std::function<void(const QString& route, const QVariant& extra)> navigate;

signals:
    void changed();
    void freeTextChanged();
    void identityContextChanged();
    void toastChanged();
    void roleIdChanged();

private:
    struct Loaded {
        QList<ResearchSubstepEntry> substeps;
        WalkerState state;
        std::optional<IdentityHint> hint;
    };
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> commitAll();
    QCoro::Task<void> submitContextTask(QString context);
    void applyLoaded(Loaded loaded);
    void proceedAfterIdentity();
    void loadAllSections();
    void onSectionGenerated(ResearchSectionState* section, const QList<PamperingHook>& hooks);
    void checkFallbackCondition();
    void enqueueHooks(const QList<PamperingHook>& hooks);
    void maybeShowNextToast();
    void beginToastFadeOut();
    void goToInterview();
    void leaveLater(const QString& route);
    ResearchSectionState* section(const QString& substepId) const;

    QList<ResearchSectionState*> _sections;
    std::optional<OperatesCandidates> _operates;
    // Committed or dismissed on this visit, or answered on an earlier one (a place of the card
    // is operated already).
    bool _operatesHandled = false;
    std::optional<WalkerProgress> _progress;
    int _total = 0;
    bool _committing = false;
    std::optional<int> _committedCount;
    QSet<QString> _committedIds;  // sections the service has taken on this visit
    // The first section the walk has not passed yet: after a step back from the walker only the
    // last research sections are still to answer, the earlier ones the walk holds already.
    int _firstOpen = 0;
    EditorLeaveGuard* _leaveGuard = nullptr;
    bool _identityPending = false;
    std::optional<IdentityHint> _hint;
    bool _offerChoice = false;
    bool _roleOffersChoice = false;
    bool _thin = false;
    bool _thinDismissed = false;
    QString _freeText;
    QString _answeredFreeText;  // the free text (trimmed) the walk's answers carried when the page opened
    QString _sentFreeText;      // the free text (trimmed) a section the service took carried
    QString _identityContext;
    QString _roleId;
    ResearchHookQueue _hooks;
    std::optional<PamperingHook> _toast;
    bool _toastVisible = false;
    bool _toastFading = false;
    QTimer _toastTimer;
};
