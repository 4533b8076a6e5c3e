#pragma once
// The logic of the walker's panels and cards that talk to the service themselves: the category
// review (one goal at a time, a PATCH of "category" only when the owner changes it), the progress
// strip (given or fetched progress, the greeting), the research confirmation card (generates,
// then commits its own substep) and the strategy proposal card (activates, then hands back).
#include "models/onboarding/pending_category_review.h"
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

// Generates the research substep, lets the owner pick candidates and add a line, and commits the
// substep itself; `done` then tells the walker to read its state again.
class ResearchConfirmCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString moduleId MEMBER _moduleId NOTIFY changed)
    Q_PROPERTY(QString substepId MEMBER _substepId NOTIFY changed)
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    using QObject::QObject;
    QVariantList candidates() const { return _candidates; }
    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    QString errorText() const { return _error; }
    Q_INVOKABLE void start();
    Q_INVOKABLE void submit(const QStringList& pickedLabels, const QString& freeText);

signals:
    void changed();
    void done();

private:
    QCoro::Task<void> generateTask();
    QCoro::Task<void> commitTask(QStringList picked, QString freeText);
    QString _moduleId;
    QString _substepId;
    QVariantList _candidates;
    bool _loading = false;
    bool _busy = false;
    bool _started = false;
    QString _error;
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
    bool hasProposal() const { return !_strategyId.isEmpty() || !_display.isEmpty(); }
    QVariantMap display() const { return _display; }
    bool busy() const { return _busy; }
    QString errorText() const { return _error; }
    Q_INVOKABLE void lockIn();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void tweak();
    // Opens a conversation (tests replace it).
    std::function<void(const QString& location)> openLocation;

protected:
    void readConfig(const ordered_json& config) override;

private:
    QCoro::Task<void> lockInTask(QString id);
    QCoro::Task<void> tweakTask(QString id, QString goalId);
    QVariantMap _display;
    QString _strategyId;
    QString _goalId;
    bool _busy = false;
    QString _error;
};
