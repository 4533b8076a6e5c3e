#pragma once
// The onboarding lab's strategize step: the goal the mock-up composes for, the captions it rotates
// through while composing, the strategist questions it pauses on, and how its phases move.
// Constants and pure functions only.
#include <QList>
#include <QString>
#include <QStringList>

struct StrategistQuestion {
    QString question;
    QStringList options;
    int defaultIndex = 0;  // the recommended option
    QString reasoning;
    QString source;
};

// The goal composed for the persona, "Your first Goal" for an id outside the personas.
QString currentGoalName(const QString& personaId);

// "restaurant", "poultry" and "shop" get the vigilance questions, every other id the growth list.
bool isVigilancePersona(const QString& personaId);
// "operational" for "poultry", "reviews" for every other id.
QString vigilanceDomain(const QString& personaId);
QList<StrategistQuestion> vigilanceQuestions(const QString& personaId);
QList<StrategistQuestion> growthQuestions();
QList<StrategistQuestion> questionsFor(const QString& personaId);

// The six captions shown while composing, in order, naming the running brand's assistant.
QStringList composingCaptions();
// The caption after `index` (the rotation wraps after the sixth).
int nextIllustration(int index);

// The phases: 0 composing, 1 to 4 the questions (a phase's number is its question's).
constexpr int kComposingPhase = 0;
constexpr int kMaxQuestionPhase = 4;
// The phase after a question's card is answered: the next question, or composing after the last
// of `count`.
int phaseAfterQuestion(int phase, int count);
// "Question k of n".
QString questionProgressLabel(int phase, int count);
