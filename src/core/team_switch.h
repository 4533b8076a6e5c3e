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
#include <optional>

Q_DECLARE_METATYPE(SessionTeamMembership)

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
    READ_PROPERTY(QString, errorText, changed, _error)
    READ_PROPERTY(bool, failed, changed, !_error.isEmpty())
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
    void setNavigate(TeamSwitch::Navigate navigate) { _navigate = std::move(navigate); }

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
    void takeSnapshot();
    QCoro::Task<void> runSteps(int generation);
    QCoro::Task<void> revert();
    void navigate(const QString& location);

    QString _target;
    std::optional<SessionTeamMembership> _membership;
    QString _error;
    bool _started = false;
    QPointer<TeamContextViewModel> _team;
    TeamSwitch::Navigate _navigate;
    // Snapshot taken when the page starts.
    std::optional<QString> _prevLeaderId;
    std::optional<SessionTeamMembership> _prevMembership;
    // The composer's drafts were put aside for the team left (undone by a revert).
    bool _draftsMoved = false;
    std::optional<SessionContext> _prevSession;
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
