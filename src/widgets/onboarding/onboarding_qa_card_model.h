#pragma once
// The logic of the interview card: the service asks one question at a time; the card shows it,
// keeps the owner's picks and text, sends the answer and asks for the next question until the
// service says it is done. A failed answer keeps the question, the picks and the text and says so
// beside them; the next press sends again. An OAuth question connects through the connections
// register and offers its confirmation only once the connection succeeded; a provider the card
// does not know shows its message and the text field, so the interview can go on.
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
    Q_PROPERTY(QString stepId READ stepId WRITE setStepId NOTIFY changed)
    Q_PROPERTY(QString substepId READ substepId WRITE setSubstepId NOTIFY changed)
    // "loading", "error", "question" or "done".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // A failed answer, said beside the question.
    Q_PROPERTY(QString submitError READ submitError NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString rationale READ rationale NOTIFY changed)
    // "oauth", "chips" or "text": what answers the question.
    Q_PROPERTY(QString answerArea READ answerArea NOTIFY changed)
    Q_PROPERTY(bool multiSelect READ multiSelect NOTIFY changed)
    Q_PROPERTY(bool chipsFooter READ chipsFooter NOTIFY changed)
    Q_PROPERTY(bool showTellMe READ showTellMe NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    Q_PROPERTY(QStringList picked READ picked NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool tellMeOpen READ tellMeOpen NOTIFY changed)
    Q_PROPERTY(QString tellMeText READ tellMeText WRITE setTellMeText NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // Grows by one per question shown: the text field's identity, so every question starts empty.
    Q_PROPERTY(int questionSerial READ questionSerial NOTIFY changed)
    // The OAuth question's connect card.
    Q_PROPERTY(bool providerSupported READ providerSupported NOTIFY changed)
    Q_PROPERTY(QString provider READ provider NOTIFY changed)
    Q_PROPERTY(QString providerLabel READ providerLabel NOTIFY changed)
    Q_PROPERTY(QString providerColor READ providerColor NOTIFY changed)
    Q_PROPERTY(QString providerIcon READ providerIcon NOTIFY changed)
    Q_PROPERTY(QString connectHint READ connectHint NOTIFY changed)
    Q_PROPERTY(bool launched READ launched NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(QString connectError READ connectError NOTIFY changed)
    // The done answer.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QVariantList keyFacts READ keyFacts NOTIFY changed)
public:
    explicit OnboardingQACardModel(QObject* parent = nullptr) : QObject(parent) {}

    QString stepId() const { return _stepId; }
    void setStepId(const QString& id);
    QString substepId() const { return _substepId; }
    void setSubstepId(const QString& id);
    QString view() const;
    bool submitting() const { return _submitting; }
    QString errorText() const { return _error; }
    QString submitError() const { return _submitError; }
    QString question() const;
    QString rationale() const;
    QString answerArea() const;
    bool multiSelect() const;
    bool chipsFooter() const;
    bool showTellMe() const;
    QStringList options() const;
    QStringList picked() const { return _picked; }
    bool canContinue() const;
    bool tellMeOpen() const { return _tellMeOpen; }
    QString tellMeText() const { return _tellMeText; }
    void setTellMeText(const QString& text);
    bool canSend() const { return !_submitting && !_tellMeText.trimmed().isEmpty(); }
    int questionSerial() const { return _serial; }
    bool providerSupported() const;
    QString provider() const;
    QString providerLabel() const;
    QString providerColor() const;
    QString providerIcon() const;
    QString connectHint() const;
    bool launched() const { return _launched; }
    bool connecting() const { return _connecting; }
    QString connectError() const { return _connectError; }
    QString summary() const;
    QVariantList keyFacts() const;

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
