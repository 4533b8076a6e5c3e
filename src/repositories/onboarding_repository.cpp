/*
 * Talks to the onboarding endpoints through the shared client: reading status, config and summary,
 * moving steps along, and exchanging questions and answers. Calls that return a record go through
 * onboardingRecord, which starts the request, unwraps the payload, reads the record, and logs and
 * rethrows a failure. kickOff and submitQAAnswer do the same in their own try blocks, since one
 * returns nothing and the other a number. The requests are all quiet, so telling the user is left
 * to the caller that receives the exception. Completing onboarding also refreshes the session
 * context.
 */
#include "repositories/onboarding_repository.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/session_access.h"
#include "utils/url_path.h"

#include <limits>

using namespace StepOnboarding;

namespace {
void logFailure(const char* prefix, const std::exception& e)
{
    debugPrint(QString::fromUtf8(prefix) + QString::fromUtf8(e.what()));
}
// Sends what `send` starts and reads the answer's payload as a `Record`; a failure is logged
// under `prefix` and goes on to the caller.
template <typename Record, typename Send>
QCoro::Task<Record> onboardingRecord(const char* prefix, Send send)
{
    // send is taken by value, so the lambda and the strings it captured live in this coroutine's
    // frame while the request runs. By reference it would dangle, because the calling functions
    // return as soon as they have the task.
    try {
        auto sending = send();
        const DioResponse response = co_await std::move(sending);
        co_return Record::fromJson(OnboardingRepository::extractPayload(response.json()));
    } catch (const std::exception& e) {
        logFailure(prefix, e);
        throw;
    }
}
}  // namespace

// Accepts wrapped and bare answers and gives an object in every case: {"data":{"a":1}} and {"a":1}
// both give {"a":1}, {"data":[1]} comes back whole, and a body that is no object gives {}. Callers
// can therefore use find on the result without testing its kind.
ordered_json OnboardingRepository::extractPayload(const ordered_json& body)
{
    if (!body.is_object())
        return ordered_json::object();
    const auto it = body.find("data");
    if (it != body.end() && it->is_object())
        return *it;
    return body;
}

// The fields of data are laid beside "step" at the top level, not nested. They are written after
// it, so a "step" key inside data replaces stepId. Data that is not an object, null for one,
// leaves a body with "step" alone.
ordered_json OnboardingRepository::kickOffBody(const QString& stepId, const ordered_json& data)
{
    ordered_json body = ordered_json::object();
    body["step"] = Json::sstr(stepId);
    if (data.is_object())
        for (const auto& [key, value] : data.items())
            body[key] = value;
    return body;
}

QString OnboardingRepository::stepPath(const QString& stepId, const QString& action)
{
    // Only the id is encoded. The action goes in as it stands, so it has to be a plain path word
    // such as "retry" or "skip".
    return QStringLiteral("/onboarding/steps/") + UrlPath::encodeSegment(stepId) + QLatin1Char('/') + action;
}

QCoro::Task<OnboardingStatus> OnboardingRepository::getStatus()
{
    return onboardingRecord<OnboardingStatus>("[OnboardingRepository] Error fetching status: ", [] {
        return DioClient::instance().get(QStringLiteral("/onboarding"), RequestOptions::quiet());
    });
}

QCoro::Task<OnboardingConfig> OnboardingRepository::getConfig()
{
    return onboardingRecord<OnboardingConfig>("[OnboardingRepository] Error fetching config: ", [] {
        return DioClient::instance().get(QStringLiteral("/onboarding/config"), RequestOptions::quiet());
    });
}

QCoro::Task<OnboardingSummary> OnboardingRepository::getSummary()
{
    return onboardingRecord<OnboardingSummary>("[OnboardingRepository] Error fetching summary: ", [] {
        return DioClient::instance().get(QStringLiteral("/onboarding/summary"), RequestOptions::quiet());
    });
}

QCoro::Task<void> OnboardingRepository::kickOff(QString stepId, ordered_json data)
{
    try {
        // The answer's body is not read: the step counts as kicked off when the request ends
        // without an exception.
        co_await DioClient::instance().put(QStringLiteral("/onboarding/kick-off"), kickOffBody(stepId, data),
                                           RequestOptions::quiet());
    } catch (const std::exception& e) {
        logFailure("[OnboardingRepository] Error kicking off step: ", e);
        throw;
    }
}

QCoro::Task<OnboardingStatus> OnboardingRepository::retryStep(QString stepId)
{
    // Captured by value, since stepId is gone once this function has returned its task.
    return onboardingRecord<OnboardingStatus>("[OnboardingRepository] Error retrying step: ", [stepId] {
        return DioClient::instance().post(stepPath(stepId, QStringLiteral("retry")), std::nullopt, RequestOptions::quiet());
    });
}

QCoro::Task<OnboardingStatus> OnboardingRepository::skipStep(QString stepId)
{
    return onboardingRecord<OnboardingStatus>("[OnboardingRepository] Error skipping step: ", [stepId] {
        return DioClient::instance().put(stepPath(stepId, QStringLiteral("skip")), std::nullopt, RequestOptions::quiet());
    });
}

QCoro::Task<OnboardingStatus> OnboardingRepository::completeOnboarding(QString reason)
{
    auto completing = onboardingRecord<OnboardingStatus>("[OnboardingRepository] Error completing onboarding: ", [reason] {
        // The double braces make an object with one key, {"reason": ...}, not a list.
        const ordered_json body = {{"reason", Json::sstr(reason)}};
        return DioClient::instance().put(QStringLiteral("/onboarding/complete"), body, RequestOptions::quiet());
    });
    // Awaited before the session is touched: if completing fails, the exception leaves here and no
    // refresh is made.
    const OnboardingStatus status = co_await std::move(completing);
    // The session context carries the workspace's onboarding state: it is read again before the
    // caller moves on to the home page.
    try {
        // Has a try of its own because onboarding is already complete at this point. A failed
        // refresh is logged, and the caller still gets the status instead of an error for
        // something that succeeded.
        co_await SessionAccess::fetchSessionContext();
    } catch (const std::exception& e) {
        logFailure("[OnboardingRepository] Session refresh after completion failed: ", e);
    }
    co_return status;
}

QCoro::Task<OnboardingStatus> OnboardingRepository::reset()
{
    return onboardingRecord<OnboardingStatus>("[OnboardingRepository] Error resetting onboarding: ", [] {
        return DioClient::instance().post(QStringLiteral("/onboarding/reset"), std::nullopt, RequestOptions::quiet());
    });
}

QCoro::Task<QANextResponse> OnboardingRepository::getQANext(QString stepId, QString substepId)
{
    return onboardingRecord<QANextResponse>("[OnboardingRepository] Error fetching QA next: ", [stepId, substepId] {
        RequestOptions options = RequestOptions::quiet();
        options.query = {{QStringLiteral("stepId"), stepId}, {QStringLiteral("substepId"), substepId}};
        return DioClient::instance().get(QStringLiteral("/onboarding/qa/next"), options);
    });
}

QCoro::Task<int> OnboardingRepository::submitQAAnswer(QString stepId, QString substepId, ordered_json answer, QString mode,
                                                      std::optional<QString> rawContent)
{
    try {
        ordered_json body = ordered_json::object();
        body["stepId"] = Json::sstr(stepId);
        body["substepId"] = Json::sstr(substepId);
        body["answer"] = std::move(answer);
        body["mode"] = Json::sstr(mode);
        // Without raw content the key is left out, not sent as null.
        if (rawContent)
            body["rawContent"] = Json::sstr(*rawContent);
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/onboarding/qa/answer"), body,
                                                                         RequestOptions::quiet());
        const ordered_json payload = extractPayload(response.json());
        const auto it = payload.find("qaHistoryLength");
        // A count sent as text or as a fraction, such as "3" or 3.0, is not taken and gives 0.
        if (it != payload.end() && it->is_number_integer()) {
            const auto n = it->get<long long>();
            // Checked while still a long long, before the cast: -1 and 3000000000 both give 0. A
            // result of 0 can therefore mean a missing or unusable count as well as a real zero; a
            // failed request throws instead.
            co_return n >= 0 && n <= std::numeric_limits<int>::max() ? int(n) : 0;
        }
        co_return 0;
    } catch (const std::exception& e) {
        logFailure("[OnboardingRepository] Error submitting QA answer: ", e);
        throw;
    }
}
