#pragma once
// Moving the whole client from one team (or the own account) to another.
//
// The entry points only navigate to "/switching"; a guard drops further requests for 500 ms. The
// switching page runs the steps under a 15 s limit; on failure or time-out it puts back the
// previous team and the previous session context. Every attempt carries a generation: steps of an
// attempt that was given up (timed out, or superseded) are dropped when they finish late.
#include "core/qml_properties.h"
#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(SessionTeamMembership)

class PageBackGuard;
class TeamContextViewModel;

// The outcome of one switch attempt: its steps, or the time limit, whichever settles first.
class TeamSwitchRace : public QObject {
    Q_OBJECT
public:
    enum class Outcome { pending, done, failed, timedOut };
    Outcome outcome = Outcome::pending;
    QString error;
    void finish(Outcome o, const QString& e = {})
    {
        if (outcome != Outcome::pending)
            return;
        outcome = o;
        error = e;
        emit settled();
    }
signals:
    void settled();
};

class TeamSwitch {
public:
    using Navigate = std::function<void(const QString& location, const QVariant& extra)>;

    static constexpr int defaultGuardMs = 500;
    static constexpr int defaultLimitMs = 15000;
    static int guardMs() { return defaultGuardMs; }
    static int limitMs() { return defaultLimitMs; }
    // Tests: the clock the guard's window is measured on (milliseconds; nullptr: the monotonic
    // clock). Setting it also lifts the guard.
    static void setGuardClockForTesting(std::function<qint64()> nowMs);
    // Tests: the newest attempt's limit passes now (false when no attempt is waiting).
    static bool expireLimitForTesting();

    // Both return once navigation has been requested. A request within 500 ms of the start of the
    // last switch is dropped (false). The window is measured on a clock, not by a timer, so a
    // request that waited behind a busy moment of the event loop is judged by when it came, not
    // by whether a timer has had its turn. A navigation error still arms the guard and is passed on.
    static bool switchToTeam(const SessionTeamMembership& membership, const Navigate& navigate = {});
    static bool switchToPersonal(const Navigate& navigate = {});
    static bool guardSet();

    // Empties everything cached for the previous team (the stored user record stays).
    static QCoro::Task<void> flushTeamCaches();
    // What the app shows of one team is made again for the next: the dashboard's layout is read
    // anew, the documents bound to the left team's conversations are forgotten, and the composer's
    // drafts typed for `fromLeader` ("" the own account) are put aside for it while those of
    // `toLeader` come back. True when the drafts moved (a composer exists).
    static bool renewTeamViews(const QString& fromLeader, const QString& toLeader);

    // The generation of the newest attempt; an attempt's steps run only while theirs is newest.
    static int currentGeneration();
    static int beginAttempt();
    static void invalidateAttempts();

    // The router's navigation (replacing).
    static void routerGo(const QString& location, const QVariant& extra);
};

// The view model of the switching page at "/switching".
class TeamSwitchingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, target, setTarget, changed, _target.isEmpty() ? QStringLiteral("account") : _target)
    Q_PROPERTY(QVariant membership READ membershipVariant WRITE setMembershipVariant NOTIFY changed)
    COMPUTED_PROPERTY(QString, errorText, changed)
    READ_PROPERTY(bool, failed, changed, !errorText().isEmpty())
    READ_PROPERTY(QString, workingText, changed, QStringLiteral("Switching to ") + target() + QStringLiteral("..."))
    COMPUTED_PROPERTY(QString, stayLabel, changed)
public:
    static inline const QString timeoutMessage = QStringLiteral(
        "Couldn't reach the server. Check your connection and try again.");
    static inline const QString failureMessage = QStringLiteral("Something went wrong while switching. Please try again.");

    explicit TeamSwitchingViewModel(QObject* parent = nullptr);

    void setTarget(const QString& target);
    QVariant membershipVariant() const;
    void setMembershipVariant(const QVariant& v);
    void setMembership(std::optional<SessionTeamMembership> m);

    // Test seams: the team context (default: the app-wide one) and the navigation.
    void setTeamContext(TeamContextViewModel* team);
    void setNavigate(TeamSwitch::Navigate navigate);

    // Takes the snapshot and runs the attempt (not awaited by the page).
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // "Stay on ...": home with the reverted team context.
    Q_INVOKABLE void stay();
    // The attempt itself, awaitable by tests.
    QCoro::Task<void> attempt();
    // Tests: take the snapshot as start() does, then run and await the attempt.
    QCoro::Task<void> attemptAfterStartForTesting();

signals:
    void changed();

private:
    // What a switch holds from its start to its end. Its steps and its revert share it with the
    // page: they go on to their end through the app's scope when the page goes meanwhile.
    struct Switch;
    void takeSnapshot();
    static QCoro::Task<void> runAttempt(std::shared_ptr<Switch> state, QPointer<TeamSwitchingViewModel> page);
    static QCoro::Task<void> runSteps(std::shared_ptr<Switch> state, int generation);
    static QCoro::Task<void> revert(std::shared_ptr<Switch> state);
    static void navigate(const Switch& state, const QString& location);

    QString _target;
    std::optional<SessionTeamMembership> _membership;
    bool _started = false;
    std::shared_ptr<Switch> _switch;
    // Back does nothing while an attempt runs: the switch goes on without the page, and going
    // home meanwhile would show the home of a team half switched.
    PageBackGuard* _backGuard = nullptr;
};

// QML entry points of the switch (the sheet, the pill's popup, the shell's switcher).
class TeamSwitcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit TeamSwitcher(QObject* parent = nullptr) : QObject(parent) {}
    // The membership of `leaderId` from the cached session, else from the available teams.
    Q_INVOKABLE bool switchToTeam(const QString& leaderId);
    Q_INVOKABLE bool switchToPersonal();
    // The memberships to offer: the cached session's, else the team context's available teams.
    Q_INVOKABLE QVariantList memberships() const;
    Q_INVOKABLE int membershipCount() const { return memberships().size(); }
};
