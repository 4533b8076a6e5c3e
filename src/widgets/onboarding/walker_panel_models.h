#pragma once
// The logic of the walker's panels and cards that talk to the service themselves: the category
// review (one goal at a time, a PATCH of "category" only when the owner changes it), the progress
// strip (given or fetched progress, the greeting), the research confirmation card (generates,
// then commits its own substep) and the strategy proposal card (activates, then hands back).
#include "models/onboarding/pending_category_review.h"
#include "services/dictation_control.h"
#include "view_models/record_list_model.h"
#include "widgets/onboarding/substep_card_models.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class CategoryReviewPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList reviews READ reviews WRITE setReviews NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The question card's display for the current review (a QuestionCardDisplay map).
    Q_PROPERTY(QVariantMap display READ display NOTIFY changed)
public:
    using QObject::QObject;
    QVariantList reviews() const { return _reviewMaps; }
    void setReviews(const QVariantList& reviews);
    int index() const { return _index; }
    bool busy() const { return _busy; }
    QString errorText() const { return _error; }
    QVariantMap display() const;
    // Both actions of the card: the category at `optionIndex` (0..4; others do nothing).
    Q_INVOKABLE void resolve(int optionIndex);
    // The empty panel's "Continue".
    Q_INVOKABLE void finish() { emit finished(); }

    // The card's fallback reasoning for a confidence of 0..1.
    static QString fallbackReasoning(double confidence);

signals:
    void changed();
    void finished();

private:
    QCoro::Task<void> resolveTask(QString category);
    QVariantList _reviewMaps;
    QList<PendingCategoryReview> _reviews;
    int _index = 0;
    bool _busy = false;
    QString _error;
};

class OnboardingProgressStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Set by a host that has the progress; unset, the strip reads the state itself on start().
    Q_PROPERTY(bool hasGivenProgress READ hasGivenProgress WRITE setHasGivenProgress NOTIFY changed)
    Q_PROPERTY(int givenCompleted READ givenCompleted WRITE setGivenCompleted NOTIFY changed)
    Q_PROPERTY(int givenTotal READ givenTotal WRITE setGivenTotal NOTIFY changed)
    Q_PROPERTY(int completed READ completed NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
public:
    explicit OnboardingProgressStripModel(QObject* parent = nullptr);
    bool hasGivenProgress() const { return _given; }
    void setHasGivenProgress(bool given);
    int givenCompleted() const { return _givenCompleted; }
    void setGivenCompleted(int value);
    int givenTotal() const { return _givenTotal; }
    void setGivenTotal(int value);
    int completed() const { return _given ? _givenCompleted : _fetchedCompleted; }
    int total() const { return _given ? _givenTotal : _fetchedTotal; }
    bool ready() const { return _given || _fetched; }
    bool shown() const { return ready() && total() > 0; }
    double fraction() const;
    QString greeting() const;
    static QString greetingFor(const std::optional<QString>& userName);
    Q_INVOKABLE void start();

signals:
    void changed();

private:
    QCoro::Task<void> fetchProgress();
    bool _given = false;
    int _givenCompleted = 0;
    int _givenTotal = 0;
    bool _fetched = false;
    int _fetchedCompleted = 0;
    int _fetchedTotal = 0;
    bool _started = false;
};

// Generates the research substep, shows what came back as chips the owner keeps or drops (the
// confident ones already kept), takes a line of the owner's own (typed or dictated), and commits
// the substep itself; `done` then tells the walker to read its state again. A failed commit keeps
// the chips and the text and shows its error above "Continue", which commits again.
class ResearchConfirmCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString moduleId MEMBER _moduleId NOTIFY changed)
    Q_PROPERTY(QString substepId MEMBER _substepId NOTIFY changed)
    // Rows of {id, label, confidence, kept}; a tap changes one row.
    Q_PROPERTY(RecordListModel* candidates READ candidates CONSTANT)
    Q_PROPERTY(bool hasCandidates READ hasCandidates NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool noSignal READ noSignal NOTIFY changed)
    // The result's pampering hooks that are JSON objects, as maps.
    Q_PROPERTY(QVariantList hooks READ hooks NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // The research failed: the error view with its text.
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    // The commit failed: its text above "Continue".
    Q_PROPERTY(QString commitError READ commitError NOTIFY changed)
    // The dictation into the free-text field; its failures become one toast per message.
    Q_PROPERTY(QObject* dictation READ dictation WRITE setDictation NOTIFY changed)
public:
    explicit ResearchConfirmCardModel(QObject* parent = nullptr);
    RecordListModel* candidates() { return &_candidates; }
    bool hasCandidates() const { return _candidates.count() > 0; }
    bool hasResult() const { return _hasResult; }
    QString summary() const { return _summary; }
    bool noSignal() const { return _summary.toLower().contains(QLatin1String("no signal")); }
    QVariantList hooks() const { return _hooks; }
    bool loading() const { return _loading; }
    bool saving() const { return _saving; }
    QString loadError() const { return _loadError; }
    QString commitError() const { return _commitError; }
    QObject* dictation() const { return _dictation.data(); }
    void setDictation(QObject* dictation);

    Q_INVOKABLE void start();
    // "Retry": a fresh research (the typed text stays in its field).
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggle(const QString& candidateId);
    // "Continue": the kept labels and the trimmed text.
    Q_INVOKABLE void submit(const QString& freeText);

    // The answer for kept candidate labels and a free text.
    static ordered_json outputsFor(const QStringList& keptLabels, const QString& freeText);
    // The labels of the kept rows, in candidate order.
    QStringList keptLabels() const;

signals:
    void changed();
    void done();

private:
    QCoro::Task<void> generateTask();
    QCoro::Task<void> commitTask(ordered_json outputs);
    void onDictationChanged();
    QString _moduleId;
    QString _substepId;
    RecordListModel _candidates{
        QStringLiteral("id"),
        {QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("confidence"), QStringLiteral("kept")}};
    bool _hasResult = false;
    QString _summary;
    QVariantList _hooks;
    bool _loading = true;
    bool _saving = false;
    bool _started = false;
    QString _loadError;
    QString _commitError;
    QPointer<DictationControl> _dictation;
    QString _lastDictationError;
};

// The first strategy the walk proposes, as a ratification display: lock-in activates it and then
// hands back; tweak opens a setup conversation to rework it.
class StrategyProposalSubstepCardModel : public SubstepCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasProposal READ hasProposal NOTIFY changed)
    Q_PROPERTY(QVariantMap display READ display NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    using SubstepCardModel::SubstepCardModel;
    bool hasProposal() const { return _hasProposal; }
    QVariantMap display() const { return _display; }
    bool busy() const { return _busy; }
    QString errorText() const { return _error; }
    Q_INVOKABLE void lockIn();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void tweak();
    // Opens a conversation (tests replace it).
    std::function<void(const QString& location)> openLocation;
    // The setup conversation's context for a tweak: "goalId" when there is one, and always
    // "existingStrategyId".
    static ordered_json tweakContext(const QString& strategyId, const QString& goalId);
    QString tweakContextText() const;

protected:
    void readConfig(const ordered_json& config) override;

private:
    QCoro::Task<void> lockInTask(QString id);
    QCoro::Task<void> tweakTask(QString id, QString goalId);
    QVariantMap _display;
    QString _strategyId;
    QString _goalId;
    bool _hasProposal = false;
    bool _busy = false;
    QString _error;
};
