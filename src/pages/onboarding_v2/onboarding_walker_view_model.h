#pragma once
// The hub of the server-driven onboarding: reads the walker state, shows the current substep in
// place (a card chosen by its answer type, the introduction, the research card, the category
// review) or hands it to its own page one frame later, commits what a card hands back, and with
// nothing left completes the walk and moves to the completion page. Loads are numbered by the
// base, so a state that arrives after a newer load started never wins.
#include "core/qml_properties.h"
#include "models/onboarding/walker_models.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class EditorLeaveGuard;
class PageBackGuard;

class OnboardingWalkerViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "ownerRuns", "error", "substep" or "loading": what the body shows, in that order of precedence.
    COMPUTED_PROPERTY(QString, view, changed)
    // Acting for another account without the right to edit its profile: the account's owner runs
    // its setup, and the walker reads and commits nothing (the service would refuse it).
    CONSTANT_PROPERTY(bool, ownerRuns, _ownerRuns)
    COMPUTED_PROPERTY(QString, failureText, changed)
    READ_PROPERTY(bool, hasState, changed, _state.has_value())
    COMPUTED_PROPERTY(int, progressCompleted, changed)
    COMPUTED_PROPERTY(int, progressTotal, changed)
    COMPUTED_PROPERTY(QString, substepTitle, changed)
    COMPUTED_PROPERTY(QString, substepDescription, changed)
    // "review", "research", "handOff", "intro", "card" or "unknown".
    COMPUTED_PROPERTY(QString, render, changed)
    // {moduleId, substepId, answerType (its name, "singleSelect"), config} of the card shown, and
    // "answer": the outputs of the step's last save when that failed, for the card to start with.
    COMPUTED_PROPERTY(QVariantMap, descriptor, changed)
    READ_PROPERTY(QVariantList, pendingReviews, changed, _reviews)
    // The persona's research flavour lines for the loading view (none until a persona is known).
    VALUE_PROPERTY(QStringList, flavorLines, setFlavorLines, flavorLinesChanged, _flavorLines)
    // The shown card's typed answer not yet sent (its edited outputs), or empty: Back and leaving
    // the walk ask before it is lost. The page keeps it from the card.
    VALUE_PROPERTY(QVariantMap, typedOutputs, setTypedOutputs, typedOutputsChanged, _typedOutputs)
    // The card shown in place, or none. A card with checks of its own before it hands back (a
    // `saveUnsent()` of its own) is saved through them when the leave question's Save is pressed.
    Q_PROPERTY(QObject* card READ card WRITE setCard NOTIFY cardChanged)
public:
    QObject* card() const { return _card; }
    void setCard(QObject* card);

    explicit OnboardingWalkerViewModel(QObject* parent = nullptr);

    // The page starts: the state is read. `stepBack`: the page came from a dedicated page's Back,
    // so a walk still at that page's step steps back from it (at the walk's first step it stays).
    Q_INVOKABLE void start(bool stepBack = false);
    // "Retry", and every re-read after a step.
    Q_INVOKABLE void refresh();
    // A card's result for the current substep.
    Q_INVOKABLE void commit(const QVariant& editedOutputs);
    // The chrome's back button and the navigator's back: true when the page may be left (the walk
    // is at its start), false when the walk stepped back itself or is busy.
    Q_INVOKABLE bool handleBack();
    Q_INVOKABLE void markIntroCompleteAndRefresh();
    Q_INVOKABLE void categoryReviewComplete();

    // The route a substep is handed to: research to its page, the five meta pages by module id.
    static std::optional<QString> routeForOffloadSubstep(const WalkerCurrentSubstep& substep);
    // The reviews a commit reply asks for (its "categoryInferences" that need confirmation).
    static QVariantList extractPendingCategoryReviews(const ordered_json& reply);
    // The card's configuration and answer type wire value (a nested "config" wins).
    static std::pair<ordered_json, QString> cardOf(const WalkerCurrentSubstep& substep);

    // Where the walk goes when it is done; the page connects the router. Tests replace it.
    std::function<void(const QString& route, const QVariant& extra)> navigate;
    // The session context is read again once the walk is complete, before the move.
    std::function<QCoro::Task<void>()> refreshSession;

signals:
    void changed();
    void flavorLinesChanged();
    void typedOutputsChanged();
    void cardChanged();
    // A substep lives on its own page: the page goes there after the next frame.
    void handOff(const QString& route);
    // The walk is complete: the page goes to the completion page with the summary (a
    // WalkerCompletion, or invalid when the completion call failed).
    void completed(const QVariant& completion);
    // Back reached the walk's start: the page passes the back on to its navigator.
    void leaveRequested();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    struct Loaded {
        std::optional<WalkerState> state;
        QString failure;
    };
    QCoro::Task<void> refreshState();
    QCoro::Task<void> routeToComplete();
    QCoro::Task<void> commitTask(ordered_json outputs);
    QCoro::Task<void> backTask();
    QCoro::Task<void> askBackTask();
    // The answer Back and leaving ask about (and Save sends): the card's typing, or in the error
    // view the answer whose save failed.
    QVariantMap typedAnswer() const;
    bool hasTypedAnswer() const;
    // Whether the answer whose save failed is the current step's.
    bool answersCurrentStep() const;
    // That answer as the card reports its typing, or empty.
    QVariantMap unsavedAnswer() const;
    bool stepBackOrLeave();
    // The leave question's Save: through the shown card's own save when it has one, else the
    // typed answer sent as it stands.
    void saveTyped();
    QCoro::Task<void> introTask();
    void setFailure(const QString& text);

    bool _ownerRuns = false;
    std::optional<WalkerState> _state;
    QString _failure;
    QVariantList _reviews;
    QStringList _flavorLines;
    bool _completing = false;
    bool _steppingBack = false;
    // Until the first state read: the walk is to step back from the dedicated page Back came from.
    bool _backOnArrival = false;
    QVariantMap _typedOutputs;
    QPointer<QObject> _card;
    // The answer of the step last sent, until the service has stored it.
    struct UnsavedAnswer {
        QString moduleId;
        QString substepId;
        ordered_json outputs;
    };
    std::optional<UnsavedAnswer> _unsaved;
    PageBackGuard* _backGuard = nullptr;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
