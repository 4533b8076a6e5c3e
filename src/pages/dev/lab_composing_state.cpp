/*
 * Two independent tracks share this object: the phase, which is set in selectPhase(), and the
 * caption, which rotate() moves on. Rotation has one time source at once, because setClock() stops
 * the timer before it listens to a manual clock.
 */
#include "pages/dev/lab_composing_state.h"

#include "pages/dev/lab_strategize.h"

LabComposingState::LabComposingState(QObject* parent) : QObject(parent)
{
    _timer.setInterval(kRotationMs);
    connect(&_timer, &QTimer::timeout, this, &LabComposingState::rotate);
    _timer.start();
}

void LabComposingState::setQuestionCount(int count)
{
    // Clamping before the comparison means that a count of 9 after one of 4 emits nothing.
    count = qBound(0, count, kMaxQuestionPhase);
    if (count == _questionCount)
        return;
    _questionCount = count;
    emit questionCountChanged();
    emit phaseChanged();  // what the current phase shows follows the new list; the phase stays
}

void LabComposingState::setClock(LabManualClock* clock)
{
    if (clock == _clock)
        return;
    if (_clock)
        disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    // Time gathered on the previous clock is dropped, so a new one must advance a full 3500 ms
    // before the caption moves.
    _pendingMs = 0;
    if (_clock) {
        _timer.stop();
        connect(_clock, &LabManualClock::advanced, this, &LabComposingState::onClockAdvanced);
    } else {
        _timer.start();
    }
    emit clockChanged();
}

bool LabComposingState::questionShown() const { return _phase >= 1 && _phase <= _questionCount; }

QString LabComposingState::progressLabel() const
{
    return questionShown() ? questionProgressLabel(_phase, _questionCount) : QString();
}

void LabComposingState::selectPhase(int phase)
{
    if (phase < kComposingPhase || phase > kMaxQuestionPhase)
        return;
    _phase = phase;
    emit phaseChanged();
}

void LabComposingState::answerQuestion()
{
    if (!questionShown())
        return;
    selectPhase(phaseAfterQuestion(_phase, _questionCount));
}

void LabComposingState::rotate()
{
    _illustration = nextIllustration(_illustration);
    emit illustrationChanged();
}

void LabComposingState::onClockAdvanced(int ms)
{
    _pendingMs += qMax(0, ms);
    // One large step can owe several rotations: 8000 ms from zero rotates twice and leaves 1000
    // pending.
    while (_pendingMs >= kRotationMs) {
        _pendingMs -= kRotationMs;
        rotate();
    }
}
