#pragma once
// The logic of the walker's panels and cards that talk to the service themselves: the category
// review (one goal at a time, a PATCH of "category" only when the owner changes it), the progress
// strip (given or fetched progress, the greeting), the research confirmation card (generates,
// then commits its own substep) and the strategy proposal card (activates, then hands back).
#include "core/qml_properties.h"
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
    WRITE_PROPERTY(QVariantList, reviews, setReviews, changed, _reviewMaps)
    READ_PROPERTY(int, index, changed, _index)
    READ_PROPERTY(bool, busy, changed, _busy)
    READ_PROPERTY(QString, errorText, changed, _error)
    // The question card's display for the current review (a QuestionCardDisplay map).
    COMPUTED_PROPERTY(QVariantMap, display, changed)
public:
    using QObject::QObject;
    void setReviews(const QVariantList& reviews);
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
    VALUE_PROPERTY(bool, hasGivenProgress, setHasGivenProgress, changed, _given)
    VALUE_PROPERTY(int, givenCompleted, setGivenCompleted, changed, _givenCompleted)
    VALUE_PROPERTY(int, givenTotal, setGivenTotal, changed, _givenTotal)
    READ_PROPERTY(int, completed, changed, _given ? _givenCompleted : _fetchedCompleted)
    READ_PROPERTY(int, total, changed, _given ? _givenTotal : _fetchedTotal)
    READ_PROPERTY(bool, ready, changed, _given || _fetched)
    READ_PROPERTY(bool, shown, changed, ready() && total() > 0)
    COMPUTED_PROPERTY(double, fraction, changed)
    COMPUTED_PROPERTY(QString, greeting, changed)
public:
    explicit OnboardingProgressStripModel(QObject* parent = nullptr);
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
    READ_PROPERTY(bool, hasCandidates, changed, _candidates.count() > 0)
    READ_PROPERTY(bool, hasResult, changed, _hasResult)
    READ_PROPERTY(QString, summary, changed, _summary)
    READ_PROPERTY(bool, noSignal, changed, _summary.toLower().contains(QLatin1String("no signal")))
    // The result's pampering hooks that are JSON objects, as maps.
    READ_PROPERTY(QVariantList, hooks, changed, _hooks)
    READ_PROPERTY(bool, loading, changed, _loading)
    READ_PROPERTY(bool, saving, changed, _saving)
    // The research failed: the error view with its text.
    READ_PROPERTY(QString, loadError, changed, _loadError)
    // The commit failed: its text above "Continue".
    READ_PROPERTY(QString, commitError, changed, _commitError)
    // The dictation into the free-text field; its failures become one toast per message.
    WRITE_PROPERTY(QObject*, dictation, setDictation, changed, _dictation.data())
public:
    explicit ResearchConfirmCardModel(QObject* parent = nullptr);
    RecordListModel* candidates() { return &_candidates; }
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
    READ_PROPERTY(bool, hasProposal, changed, _hasProposal)
    READ_PROPERTY(QVariantMap, display, changed, _display)
    READ_PROPERTY(bool, busy, changed, _busy)
    READ_PROPERTY(QString, errorText, changed, _error)
public:
    using SubstepCardModel::SubstepCardModel;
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
