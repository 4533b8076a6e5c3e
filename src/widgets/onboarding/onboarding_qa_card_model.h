#pragma once
// The logic of the interview card: the service asks one question at a time; the card shows it,
// keeps the owner's picks and text, sends the answer and asks for the next question until the
// service says it is done. A failed answer keeps the question, the picks and the text and says so
// beside them; the next press sends again. An OAuth question connects through the connections
// register and offers its confirmation only once the connection succeeded; a provider the card
// does not know shows its message and the text field, so the interview can go on.
#include "core/qml_properties.h"
#include "models/onboarding/qa_next_response.h"
#include "repositories/onboarding_repository.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class OnboardingQACardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, stepId, setStepId, changed, _stepId)
    VALUE_PROPERTY(QString, substepId, setSubstepId, changed, _substepId)
    // "loading", "error", "question" or "done".
    COMPUTED_PROPERTY(QString, view, changed)
    READ_PROPERTY(bool, submitting, changed, _submitting)
    READ_PROPERTY(QString, errorText, changed, _error)
    // A failed answer, said beside the question.
    READ_PROPERTY(QString, submitError, changed, _submitError)
    COMPUTED_PROPERTY(QString, question, changed)
    COMPUTED_PROPERTY(QString, rationale, changed)
    // "oauth", "chips" or "text": what answers the question.
    COMPUTED_PROPERTY(QString, answerArea, changed)
    COMPUTED_PROPERTY(bool, multiSelect, changed)
    COMPUTED_PROPERTY(bool, chipsFooter, changed)
    COMPUTED_PROPERTY(bool, showTellMe, changed)
    COMPUTED_PROPERTY(QStringList, options, changed)
    READ_PROPERTY(QStringList, picked, changed, _picked)
    COMPUTED_PROPERTY(bool, canContinue, changed)
    READ_PROPERTY(bool, tellMeOpen, changed, _tellMeOpen)
    VALUE_PROPERTY(QString, tellMeText, setTellMeText, changed, _tellMeText)
    READ_PROPERTY(bool, canSend, changed, !_submitting && !_tellMeText.trimmed().isEmpty())
    // Grows by one per question shown: the text field's identity, so every question starts empty.
    READ_PROPERTY(int, questionSerial, changed, _serial)
    // The OAuth question's connect card.
    COMPUTED_PROPERTY(bool, providerSupported, changed)
    COMPUTED_PROPERTY(QString, provider, changed)
    COMPUTED_PROPERTY(QString, providerLabel, changed)
    COMPUTED_PROPERTY(QString, providerColor, changed)
    COMPUTED_PROPERTY(QString, providerIcon, changed)
    COMPUTED_PROPERTY(QString, connectHint, changed)
    READ_PROPERTY(bool, launched, changed, _launched)
    READ_PROPERTY(bool, connecting, changed, _connecting)
    READ_PROPERTY(QString, connectError, changed, _connectError)
    // The done answer.
    COMPUTED_PROPERTY(QString, summary, changed)
    COMPUTED_PROPERTY(QVariantList, keyFacts, changed)
public:
    explicit OnboardingQACardModel(QObject* parent = nullptr) : QObject(parent) {}

    // Starts the interview (once; later calls do nothing).
    Q_INVOKABLE void start();
    // After a failed load: asks for the question again.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleOption(const QString& option);
    Q_INVOKABLE void continueWithChips();
    Q_INVOKABLE void submitText(const QString& text);
    Q_INVOKABLE void openTellMe();
    Q_INVOKABLE void sendTellMe();
    Q_INVOKABLE void connectProvider();
    // The owner gave up on the browser: the waiting connection ends, the tile reads as before.
    Q_INVOKABLE void cancelConnecting();
    Q_INVOKABLE void confirmConnected();

    static inline const QString loadFailedText = QStringLiteral("Couldn't load the next question. Tap to retry.");
    static inline const QString submitFailedText = QStringLiteral("Couldn't submit your answer. Try again.");

    QCoro::Task<void> fetchNext();
    QCoro::Task<void> submit(ordered_json answer, QString mode, std::optional<QString> rawContent = std::nullopt);

signals:
    void changed();
    // The service is done: {"done": true, "summary", "extractedData"}.
    void done(const QVariantMap& response);

private:
    QCoro::Task<void> connectTask(QString key);
    void clearAnswer();
    OnboardingRepository _repository;
    QString _stepId;
    QString _substepId;
    bool _started = false;
    bool _loading = true;
    bool _submitting = false;
    QString _error;
    QString _submitError;
    std::optional<StepOnboarding::QANextResponse> _response;
    QStringList _picked;  // in the order picked; one at most for a single-select question
    bool _tellMeOpen = false;
    QString _tellMeText;
    int _serial = 0;
    bool _launched = false;
    bool _connecting = false;
    bool _connected = false;
    QString _connectError;
};
