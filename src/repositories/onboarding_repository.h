#pragma once
// The REST client of the step-based onboarding: its configuration, status and summary, a step's
// kick-off, retry and skip, completing or restarting it, and the interview's two calls. No state:
// every holder makes its own. Each failure is written as one console line with the operation's
// prefix and rethrown unchanged. The client's generic error toast is off for these requests: the
// page, card or skip action that asked says what failed, once.
#include "models/json_reader.h"
#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_status.h"
#include "models/onboarding/onboarding_summary.h"
#include "models/onboarding/qa_next_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class OnboardingRepository {
public:
    QCoro::Task<StepOnboarding::OnboardingStatus> getStatus();
    QCoro::Task<StepOnboarding::OnboardingConfig> getConfig();
    QCoro::Task<StepOnboarding::OnboardingSummary> getSummary();
    // PUT "/onboarding/kick-off" with {"step": stepId, ...data}; a "step" in `data` wins.
    QCoro::Task<void> kickOff(QString stepId, ordered_json data);
    QCoro::Task<StepOnboarding::OnboardingStatus> retryStep(QString stepId);
    QCoro::Task<StepOnboarding::OnboardingStatus> skipStep(QString stepId);
    // PUT "/onboarding/complete" with the reason; gives the resulting status once the session
    // context has been read again (a failed refresh is only written).
    QCoro::Task<StepOnboarding::OnboardingStatus> completeOnboarding(QString reason);
    // POST "/onboarding/reset": the new status.
    QCoro::Task<StepOnboarding::OnboardingStatus> reset();

    QCoro::Task<StepOnboarding::QANextResponse> getQANext(QString stepId, QString substepId);
    // `answer` is a text, a list of texts or an object; `mode` "answer" or "tell-me". Gives the
    // payload's "qaHistoryLength" (0 when it is no integer).
    QCoro::Task<int> submitQAAnswer(QString stepId, QString substepId, ordered_json answer, QString mode,
                                    std::optional<QString> rawContent = std::nullopt);

    // The object a parser reads: "data" when it is an object, else the body when it is one, else {}.
    static ordered_json extractPayload(const ordered_json& body);
    // The kick-off's body: "step" first, then the entries of `data` in order.
    static ordered_json kickOffBody(const QString& stepId, const ordered_json& data);
    // "/onboarding/steps/<id>/<action>", the id one encoded segment.
    static QString stepPath(const QString& stepId, const QString& action);
};
