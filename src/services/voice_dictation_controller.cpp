/*
 * Mirrors the shared transcription service into one bound text field. toggle() records the field's
 * text as prefix and baseline and starts the service; each change signal then runs rewrite(),
 * which puts prefix and transcript together as long as the field still holds what was last
 * written. _released ends the writing until the next start by toggle().
 */
#include "services/voice_dictation_controller.h"

VoiceDictationController::VoiceDictationController(TranscriptionService* service, QObject* parent)
    : DictationControl(parent), _service(service ? service : &TranscriptionService::instance())
{
    // The field is rewritten first, so receivers of changed() already see the new text.
    connect(_service, &TranscriptionService::changed, this, [this] {
        rewrite();
        emit changed();
    });
    connect(_service, &TranscriptionService::levelsChanged, this, &VoiceDictationController::levelsChanged);
}

void VoiceDictationController::setField(QObject* f)
{
    if (f == _field)
        return;
    _field = f;
    emit fieldChanged();
}

bool VoiceDictationController::isActive() const
{
    using S = TranscriptionService::State;
    const S s = _service->state();
    return s == S::connecting || s == S::recording || s == S::stopping || s == S::transcribing;
}

void VoiceDictationController::toggle()
{
    // The state is the service's, so this also stops a dictation that another controller started.
    if (isActive()) {
        auto task = _service->stop();
        Q_UNUSED(task);
        return;
    }
    // Taken before start(), so a change signal of the new run is measured against this text and
    // not the previous run's.
    _prefix = _field ? _field->property("text").toString() : QString();
    _written = _prefix;
    _released = false;
    auto task = _service->start(this);
    Q_UNUSED(task);
}

void VoiceDictationController::release()
{
    if (_service->owner() != this)
        return;
    // Set before stop(), so a transcript that arrives while the service finishes is not written.
    _released = true;
    if (isActive()) {
        auto task = _service->stop();
        Q_UNUSED(task);
    }
}

QString VoiceDictationController::compose(const QString& prefix, const QString& transcript)
{
    if (transcript.isEmpty())
        return prefix;
    // "Hello" and "world" become "Hello world"; a prefix that ends in a space, newline or tab gets
    // no second separator.
    const bool joined = prefix.isEmpty() || prefix.endsWith(QLatin1Char(' ')) || prefix.endsWith(QLatin1Char('\n')) ||
                        prefix.endsWith(QLatin1Char('\t'));
    return prefix + (joined ? QString() : QStringLiteral(" ")) + transcript;
}

void VoiceDictationController::rewrite()
{
    // Another field's dictation: the shared transcript is not this field's text.
    if (!_field || _service->owner() != this || _released)
        return;
    const QString shown = _field->property("text").toString();
    if (shown != _written) {
        // Typed into, or given another text: the words there are the user's now.
        _released = true;
        return;
    }
    const QString next = compose(_prefix, _service->liveTranscript());
    if (shown == next)
        return;
    _field->setProperty("text", next);
    _field->setProperty("cursorPosition", int(next.size()));
    // Read back instead of storing next: if the field alters the text it is given, the next
    // comparison must not take that for typing.
    _written = _field->property("text").toString();
}
