#pragma once
// The strategize step's own state: which phase shows (composing, or question 1 to 4) and which
// caption the composing screen rotates to. The caption moves on every 3500 ms in every phase; the
// phase moves only when the designer taps a phase chip or answers a question card. The rotation
// runs on a timer of this object, or on a LabManualClock when one is given (tests step time by
// hand), and stops with the object.
#include "core/qml_properties.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Time that moves only when told: advance(ms) fires what fell due.
class LabManualClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LabManualClock(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void advance(int ms) { emit advanced(ms); }

signals:
    void advanced(int ms);
};

class LabComposingState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int phase READ phase NOTIFY phaseChanged)  // 0 composing, 1..4 the questions
    WRITE_PROPERTY(int, questionCount, setQuestionCount, questionCountChanged, _questionCount)
    READ_PROPERTY(int, illustrationIndex, illustrationChanged, _illustration)
    CONSTANT_PROPERTY(int, rotationMs, kRotationMs)
    WRITE_PROPERTY(LabManualClock*, clock, setClock, clockChanged, _clock)
    // Question phase k shows the card of question k - 1 when the list has one; else nothing.
    COMPUTED_PROPERTY(bool, questionShown, phaseChanged)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY phaseChanged)  // -1 when none shows
    COMPUTED_PROPERTY(QString, progressLabel, phaseChanged)
    READ_PROPERTY(bool, isLastQuestion, phaseChanged, questionShown() && _phase == _questionCount)
public:
    static constexpr int kRotationMs = 3500;

    explicit LabComposingState(QObject* parent = nullptr);

    int phase() const { return _phase; }
    void setQuestionCount(int count);
    void setClock(LabManualClock* clock);

    int questionIndex() const { return questionShown() ? _phase - 1 : -1; }

    // A phase chip: 0 composing, k the k-th question. Outside 0..4 nothing changes.
    Q_INVOKABLE void selectPhase(int phase);
    // Either button of a question card: the next question, or composing after the last.
    Q_INVOKABLE void answerQuestion();

signals:
    void phaseChanged();
    void questionCountChanged();
    void illustrationChanged();
    void clockChanged();

private:
    void rotate();
    void onClockAdvanced(int ms);

    int _phase = 0;
    int _questionCount = 0;
    int _illustration = 0;
    QTimer _timer{this};
    QPointer<LabManualClock> _clock;
    int _pendingMs = 0;  // time on the manual clock since the last rotation
};
