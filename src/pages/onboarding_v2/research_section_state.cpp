/*
 * Keeps one research section's state and derives what the page shows from it. generate() marks the
 * section started and launches generateTask(), whose load parses the answer through
 * generatedFrom() and then fills the result, the generated text and the editable text. The status
 * is not stored: status() works it out from these fields and the base's loading and error state,
 * so whatever alters an input has to emit changed().
 */
#include "pages/onboarding_v2/research_section_state.h"

#include "services/onboarding/onboarding_walker_api.h"

#include <utility>

ResearchSectionState::ResearchSectionState(ResearchSubstepEntry entry, QObject* parent)
    : AsyncViewModel(parent), _entry(std::move(entry))
{
    // changed() goes out before settled(), and settled() only when loading turns false, not when
    // it begins.
    connect(this, &AsyncViewModel::loadingChanged, this, [this] {
        emit changed();
        if (!loading())
            emit settled();
    });
    connect(this, &AsyncViewModel::errorMessageChanged, this, &ResearchSectionState::changed);
}

ResearchSectionState::Status ResearchSectionState::status() const
{
    // The order of the checks matters on a retry: loading hides an earlier result or error, and an
    // error outranks a result that is still held.
    if (!_started || loading())
        return Status::loading;
    if (!errorMessage().isEmpty())
        return Status::error;
    return _result ? Status::ready : Status::loading;
}

QString ResearchSectionState::statusName(Status status)
{
    switch (status) {
    case Status::loading: return QStringLiteral("loading");
    case Status::ready: return QStringLiteral("ready");
    case Status::error: return QStringLiteral("error");
    }
    return {};
}

QString ResearchSectionState::statusName() const { return statusName(status()); }

void ResearchSectionState::setText(const QString& text)
{
    if (text == _text)
        return;
    _text = text;
    emit textChanged();
    emit changed();
}

void ResearchSectionState::setConfirmed(bool confirmed)
{
    if (confirmed == _confirmed)
        return;
    _confirmed = confirmed;
    emit changed();
}

void ResearchSectionState::setTaken()
{
    if (_taken)
        return;
    _taken = true;
    emit changed();
}

bool ResearchSectionState::showLooksRight() const
{
    // Typing the generated text back in makes this true again. An empty generated text still
    // counts as generated, since the optional then holds a value.
    return status() == Status::ready && _generatedText && _text == *_generatedText;
}

QString ResearchSectionState::textOf(const QList<SubstepCandidate>& candidates)
{
    QStringList lines;
    for (const auto& c : candidates)
        lines << QStringLiteral("- ") + c.label;
    // Labels "A" and "B" give "- A", a newline and "- B"; no candidates give an empty text.
    return lines.join(QLatin1Char('\n'));
}

ResearchSectionState::Generated ResearchSectionState::generatedFrom(SubstepGenerateResult result)
{
    Generated out;
    for (const auto& raw : result.pamperingHooks)
        if (raw.is_object())
            out.hooks << PamperingHook::fromJson(raw);  // throws on a value of the wrong type
    // Moved only after the loop, which still reads the hooks from it.
    out.result = std::move(result);
    return out;
}

void ResearchSectionState::generate()
{
    _started = true;
    // A retried section is no longer marked "Looks right".
    _confirmed = false;
    generateTask();
}

QCoro::Task<void> ResearchSectionState::generateTask()
{
    const QString id = _entry.id;
    auto task = load(
        [id]() -> QCoro::Task<Generated> {
            OnboardingWalkerApi api;
            SubstepGenerateResult result = co_await api.generateSubstep(QStringLiteral("research"), id);
            co_return generatedFrom(std::move(result));
        },
        [this](Generated generated) {
            // The text is built before the result is moved away, and _generatedText is set before
            // setText(), whose changed() makes showLooksRight() compare the two. When the text is
            // unchanged setText() emits nothing, so changed() follows on its own.
            const QString text = textOf(generated.result.candidates);
            _result = std::move(generated.result);
            _generatedText = text;
            setText(text);
            emit changed();
            emit this->generated(generated.hooks);
        },
        LoadFailure::ownMessage(QStringLiteral("We couldn't load this section right now.")));
    co_await std::move(task);
}
