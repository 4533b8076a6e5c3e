#pragma once
// The state behind the step-based onboarding page: the configuration and status (loaded together,
// within 15 s), the status kept current by polling while a step runs on the server (20 s, then
// 15, 10 and 5 s as the step runs on), the owner's actions (submit a step's input, retry, skip,
// stop the onboarding) and the introduction's choices. Created by the page, gone with it.
// A failed load shows the page's error view; a failed action says so in one toast and keeps the
// step on screen with what was typed.
#include "core/qml_properties.h"
#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_status.h"
#include "repositories/onboarding_repository.h"
#include "view_models/async_view_model.h"

#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class OnboardingProvider : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, hasContent, changed, _config&& _status)
    COMPUTED_PROPERTY(QVariantList, chips, changed)
    // Configured steps done (COMPLETED or SKIPPED) over the configured steps: never above 1.
    COMPUTED_PROPERTY(double, progress, changed)
    COMPUTED_PROPERTY(QString, progressLabel, changed)
    // The one step card shown (empty: none), see stepCard().
    COMPUTED_PROPERTY(QVariantMap, shownStep, changed)
    COMPUTED_PROPERTY(bool, allComplete, changed)
    READ_PROPERTY(QStringList, selectedPlatforms, changed, _selectedPlatforms)
    READ_PROPERTY(QString, linkedinUsername, changed, _linkedinUsername.value_or(QString()))
    READ_PROPERTY(QString, initialIntroduction, changed, _initialIntroduction.value_or(QString()))
    COMPUTED_PROPERTY(bool, canSubmitIntroduction, changed)
public:
    explicit OnboardingProvider(QObject* parent = nullptr);
    ~OnboardingProvider() override;

    // ----- the state ----------------------------------------------------------------------------
    const std::optional<StepOnboarding::OnboardingConfig>& config() const { return _config; }
    const std::optional<StepOnboarding::OnboardingStatus>& status() const { return _status; }
    bool isLoading() const { return loading(); }
    bool isSubmitting() const { return busy(); }
    int pollCount() const { return _pollCount; }
    bool polling() const { return _polling; }
    QList<StepOnboarding::OnboardingStep> steps() const;
    std::optional<StepOnboarding::OnboardingStep> currentStep() const;
    bool hasInProgressStep() const { return _status && _status->hasInProgressStep(); }
    StepOnboarding::StepStatus getStepStatus(const QString& stepId) const;
    // The step the page shows: the current one, else the first PENDING or IN_PROGRESS one.
    std::optional<StepOnboarding::OnboardingStep> shownStepRecord() const;

    // ----- what the page calls -------------------------------------------------------------------
    Q_INVOKABLE void start() { initialize(); }
    // The page's submit: the introduction sends its text with the platforms (and the LinkedIn user
    // name once one is typed); any other step {"input": text}.
    Q_INVOKABLE void submitInput(const QString& stepId, const QString& text);
    Q_INVOKABLE void retry(const QString& stepId) { retryStep(stepId); }
    Q_INVOKABLE void skip(const QString& stepId) { skipStep(stepId); }
    // "Skip for now": home, nothing sent. "Don't show again": the onboarding completed, then home.
    Q_INVOKABLE void skipForNow();
    Q_INVOKABLE void dontShowAgain() { completeOnboarding(); }
    Q_INVOKABLE void togglePlatform(const QString& platformId);
    Q_INVOKABLE void setLinkedinUsername(const QString& text);

    QCoro::Task<void> initialize();
    QCoro::Task<void> refreshStatus();
    QCoro::Task<void> fetchSummary();
    QCoro::Task<bool> submitStep(QString stepId, ordered_json data);
    QCoro::Task<bool> retryStep(QString stepId);
    QCoro::Task<bool> skipStep(QString stepId);
    QCoro::Task<bool> completeOnboarding();
    // Shows a configuration and a status as a load that succeeded does (without its polling or
    // pre-fill): the bench feeds it statuses this way.
    void showLoaded(StepOnboarding::OnboardingConfig config, StepOnboarding::OnboardingStatus status);
    // One poll, as the timer runs it.
    QCoro::Task<void> pollTick();
    Q_INVOKABLE void dispose();

    // The delay before the next poll after `count` ticks: 20 s, 15 s (1-3), 10 s (4-8), then 5 s.
    static int pollDelayMs(int count);
    // What a step card shows for the step and its status (see the .cpp).
    static QVariantMap stepCard(const StepOnboarding::OnboardingStep& step, const StepOnboarding::StepStatus& status);
    // The glyph asset of a step's icon key.
    static QString stepGlyph(const std::optional<QString>& icon);
    // The introduction pre-fill from a profile answer; none when it names neither.
    static std::optional<QString> introductionPrefill(const ordered_json& profile);
    // "67%": rounded, halves away from zero.
    static QString percentLabel(double progress);

    // Tests: instead of a timer, the delay of each scheduled poll goes here (the test ticks).
    std::function<void(int delayMs)> pollScheduler;
    // How long the first load may take.
    int loadLimitMs = 15000;
    static inline const QString timeoutText = QStringLiteral("Onboarding did not respond within 15s");

signals:
    void changed();
    void summaryFetched();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    static void _log(const QString& message);
    void _startPolling();
    void _scheduleNextPoll();
    void _stopPolling();
    void _applyStatus(StepOnboarding::OnboardingStatus status);
    // A step call the service answers with the new status, as an action: refused while one runs or
    // once disposed; on success `taken` has the status; a failure is logged after `logPrefix` and
    // told under `failTitle` with what went wrong.
    using StatusCall = std::function<QCoro::Task<StepOnboarding::OnboardingStatus>(OnboardingRepository&)>;
    QCoro::Task<bool> _statusCall(StatusCall call, QString failTitle, QString logPrefix,
                                  std::function<void(StepOnboarding::OnboardingStatus)> taken);
    QCoro::Task<void> _loadInitialIntroduction();
    void _goHome();

    std::optional<StepOnboarding::OnboardingConfig> _config;
    std::optional<StepOnboarding::OnboardingStatus> _status;
    QTimer _pollTimer;
    bool _polling = false;
    bool _disposed = false;
    int _pollCount = 0;
    QStringList _selectedPlatforms{QStringLiteral("twitter")};
    std::optional<QString> _linkedinUsername;
    std::optional<QString> _initialIntroduction;
    // What follows an action that succeeded, before its busy flag clears.
    bool _refreshAfter = false;
    bool _pollAfter = false;
    bool _leaving = false;
};
