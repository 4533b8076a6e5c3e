/*
 * Runs a question-and-answer loop against the repository. fetchNext() stores a response, the
 * getters derive what the card shows from it, and the ways of answering meet in submit(), which on
 * success calls fetchNext() again until a response is marked done. State changes are announced
 * through the one `changed` signal. The coroutines keep a QPointer to the card and check it after
 * an await before they touch members, since the card may be destroyed while they wait.
 */
#include "widgets/onboarding/onboarding_qa_card_model.h"

#include "models/json_fields.h"
#include "services/oauth_connection_service.h"

#include "config/brand_config.h"
#include "models/json_variant.h"
#include "widgets/onboarding/substep_card_models.h"

#include <QPointer>

using namespace StepOnboarding;

namespace {
bool isChoice(const std::optional<QANextResponse>& r)
{
    return r && r->answerType && (*r->answerType == QAAnswerType::singleSelect || *r->answerType == QAAnswerType::multiSelect);
}
}  // namespace

QString OnboardingQACardModel::view() const
{
    // The order matters because the previous response is kept while the next one loads and when
    // that load fails. Tested first, it would show the answered question again in place of the
    // loading or error view.
    if (_loading)
        return QStringLiteral("loading");
    if (!_error.isEmpty())
        return QStringLiteral("error");
    if (_response)
        return _response->done ? QStringLiteral("done") : QStringLiteral("question");
    return QStringLiteral("loading");
}

QString OnboardingQACardModel::question() const { return _response ? _response->question.value_or(QString()) : QString(); }

QString OnboardingQACardModel::rationale() const { return _response ? _response->rationale.value_or(QString()) : QString(); }

QString OnboardingQACardModel::answerArea() const
{
    if (!_response || !_response->answerType)
        return QStringLiteral("text");
    // An OAuth question that names no connection, and a choice question without options, both fall
    // through to "text", so there is still a way to answer.
    if (*_response->answerType == QAAnswerType::oauth && _response->requiredConnection)
        return QStringLiteral("oauth");
    if (isChoice(_response) && _response->options && !_response->options->isEmpty())
        return QStringLiteral("chips");
    return QStringLiteral("text");
}

bool OnboardingQACardModel::multiSelect() const { return _response && _response->answerType == QAAnswerType::multiSelect; }

// Looks at the answer type alone, so it is true for a choice question without options too, where
// answerArea() says "text".
bool OnboardingQACardModel::chipsFooter() const { return isChoice(_response); }

bool OnboardingQACardModel::showTellMe() const { return isChoice(_response) && _response->allowFreeText; }

QStringList OnboardingQACardModel::options() const
{
    return _response && _response->options ? *_response->options : QStringList();
}

bool OnboardingQACardModel::canContinue() const
{
    return !_submitting && answerArea() == QLatin1String("chips") && !_picked.isEmpty();
}

bool OnboardingQACardModel::providerSupported() const { return OauthSubstepCardModel::providerRow(provider()).has_value(); }

QString OnboardingQACardModel::provider() const
{
    return _response ? _response->requiredConnection.value_or(QString()) : QString();
}

QString OnboardingQACardModel::providerLabel() const
{
    const auto row = OauthSubstepCardModel::providerRow(provider());
    return row ? row->label : QString();
}

QString OnboardingQACardModel::providerColor() const
{
    const auto row = OauthSubstepCardModel::providerRow(provider());
    return row ? row->color : QString();
}

QString OnboardingQACardModel::providerIcon() const
{
    const auto row = OauthSubstepCardModel::providerRow(provider());
    return row ? row->connectionKey : QString();
}

QString OnboardingQACardModel::connectHint() const
{
    const auto row = OauthSubstepCardModel::providerRow(provider());
    if (!row)
        return {};
    // Each hint names only the buttons that show with it.
    if (_connecting)
        return QStringLiteral("Authorize in your browser, or tap Cancel to stop.");
    // A repeated attempt does not clear _launched, so both flags can be set at once; _connecting
    // is tested first so that the Cancel hint wins.
    if (_launched)
        return QStringLiteral("Authorize in your browser, then tap \"I've connected\" below.");
    return QStringLiteral("Opens ") + row->label + QStringLiteral(" in your browser to authorize ") + BrandConfig::appName() +
           QLatin1Char('.');
}

QString OnboardingQACardModel::summary() const { return _response ? _response->summary.value_or(QString()) : QString(); }

QVariantList OnboardingQACardModel::keyFacts() const
{
    QVariantList rows;
    if (!_response)
        return rows;
    const auto facts = _response->keyFacts();
    // At most the first four facts are shown, in the order the response gives them.
    for (qsizetype i = 0; i < facts.size() && i < 4; ++i)
        rows << QVariantMap{{QStringLiteral("label"), facts[i].first}, {QStringLiteral("value"), facts[i].second}};
    return rows;
}

void OnboardingQACardModel::start()
{
    if (_started)
        return;
    _started = true;
    fetchNext();
}

void OnboardingQACardModel::retry()
{
    // _loading is true from construction, so a retry before start() does nothing, and a second
    // press cannot start a parallel fetch.
    if (_loading)
        return;
    fetchNext();
}

void OnboardingQACardModel::clearAnswer()
{
    _picked.clear();
    _tellMeOpen = false;
    _tellMeText.clear();
    _submitError.clear();
    _launched = false;
    _connecting = false;
    _connected = false;
    _connectError.clear();
}

QCoro::Task<void> OnboardingQACardModel::fetchNext()
{
    // The task starts running at the call and callers may drop it, so it has to notice by itself
    // that the card has gone.
    const QPointer<OnboardingQACardModel> alive(this);
    _loading = true;
    _error.clear();
    emit changed();
    std::optional<QANextResponse> next;
    try {
        next = co_await _repository.getQANext(_stepId, _substepId);
    } catch (const std::exception&) {
    }
    if (!alive)
        co_return;
    _loading = false;
    // An exception leaves `next` empty. The old response and the owner's answer are not touched in
    // that case.
    if (!next) {
        _error = loadFailedText;
        emit changed();
        co_return;
    }
    _response = std::move(next);
    clearAnswer();
    // Raised together with the reset in clearAnswer(): a connectTask() still waiting from the
    // earlier question sees another serial and drops its outcome.
    ++_serial;
    emit changed();
    if (_response->done) {
        QVariantMap answer{{QStringLiteral("done"), true}, {QStringLiteral("summary"), summary()}};
        // The key is present even when nothing was extracted, with an empty map as its value.
        answer.insert(QStringLiteral("extractedData"),
                      _response->extractedData ? Json::toVariant(*_response->extractedData).toMap() : QVariantMap());
        emit done(answer);
    }
}

QCoro::Task<void> OnboardingQACardModel::submit(ordered_json answer, QString mode, std::optional<QString> rawContent)
{
    // Guards all ways of answering at once: one answer in flight at a time, and none while a
    // question loads or after the last one. The arguments are taken by value because the coroutine
    // outlives the caller's locals.
    if (_submitting || _loading || !_response || _response->done)
        co_return;
    const QPointer<OnboardingQACardModel> alive(this);
    _submitting = true;
    _submitError.clear();
    emit changed();
    bool sent = false;
    try {
        co_await _repository.submitQAAnswer(_stepId, _substepId, std::move(answer), mode, std::move(rawContent));
        sent = true;
    } catch (const std::exception&) {
    }
    if (!alive)
        co_return;
    _submitting = false;
    if (!sent) {
        // The question, the picks and the text stay; the next press sends again.
        _submitError = submitFailedText;
        emit changed();
        co_return;
    }
    emit changed();
    // fetchNext() raises _loading before it first suspends, so further answers stay barred until
    // the load has ended.
    co_await fetchNext();
}

void OnboardingQACardModel::toggleOption(const QString& option)
{
    if (_submitting || answerArea() != QLatin1String("chips"))
        return;
    if (multiSelect()) {
        if (_picked.contains(option))
            _picked.removeAll(option);
        else
            _picked << option;
    } else {
        // A single-select pick is replaced, not toggled: tapping the picked option again leaves it
        // picked.
        _picked = QStringList{option};
    }
    emit changed();
}

void OnboardingQACardModel::continueWithChips()
{
    if (!canContinue())
        return;
    // The answer's shape follows the question type, not the number of picks: a multi-select
    // question with one pick still sends a list, a single-select one sends a bare string.
    if (multiSelect()) {
        ordered_json list = JsonFields::wireValue(_picked);
        submit(std::move(list), QStringLiteral("answer"));
    } else {
        submit(Json::sstr(_picked.first()), QStringLiteral("answer"));
    }
}

void OnboardingQACardModel::submitText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    submit(Json::sstr(trimmed), QStringLiteral("answer"));
}

void OnboardingQACardModel::openTellMe()
{
    if (_submitting || _tellMeOpen)
        return;
    _tellMeOpen = true;
    emit changed();
}

void OnboardingQACardModel::sendTellMe()
{
    if (!canSend())
        return;
    const QString trimmed = _tellMeText.trimmed();
    // The text goes out both as the answer and as the raw content. _tellMeText is left alone here,
    // so a failed send can be repeated; clearAnswer() empties it when the next question arrives.
    submit(Json::sstr(trimmed), QStringLiteral("tell-me"), trimmed);
}

void OnboardingQACardModel::connectProvider()
{
    const auto row = OauthSubstepCardModel::providerRow(provider());
    if (!row || _connecting || _submitting)
        return;
    connectTask(row->connectionKey);
}

void OnboardingQACardModel::cancelConnecting()
{
    // The call names neither card nor provider, so it is made only while this card itself is
    // waiting. _connecting is lowered in connectTask(), not here.
    if (_connecting)
        OAuthConnectionService::cancelConnecting();
}

QCoro::Task<void> OnboardingQACardModel::connectTask(QString key)
{
    const QPointer<OnboardingQACardModel> alive(this);
    // If the attempt starts at serial 3 and the next question raises it to 4, the outcome is
    // dropped; clearAnswer() has reset the connection flags by then.
    const int serial = _serial;
    _connecting = true;
    _connectError.clear();
    emit changed();
    const auto outcome = co_await OauthSubstepCardModel::connectOutcome(key);
    // Gone, or another question by now: the connection is not this card's to report.
    if (!alive || serial != _serial)
        co_return;
    _connecting = false;
    // Writes the outcome into the three fields passed to it; _connected is what confirmConnected()
    // waits for.
    outcome.settle(_connected, _launched, _connectError);
    emit changed();
}

void OnboardingQACardModel::confirmConnected()
{
    if (!_connected || _submitting)
        return;
    // The answer carries the provider as the response named it, not the label shown on the card.
    const QString given = provider();
    ordered_json answer = ordered_json::object();
    answer["provider"] = Json::sstr(given);
    answer["connected"] = true;
    submit(std::move(answer), QStringLiteral("answer"), QStringLiteral("Connected ") + given);
}
