#pragma once
// Navigation of the whole app. The route table and the matcher live in route_table.h; this object
// keeps the two navigators' stacks (the root one and the shell's), re-routes whenever the sign-in
// state changes, and tells the QML adapter which pages each stack should hold.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "core/qml_properties.h"
#include "core/route_table.h"

class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root view")
    READ_PROPERTY(QString, location, locationChanged, _location)
    COMPUTED_PROPERTY(QString, path, locationChanged)
    COMPUTED_PROPERTY(bool, canPop, stacksChanged)
    COMPUTED_PROPERTY(QVariantList, rootPages, stacksChanged)
    COMPUTED_PROPERTY(QVariantList, shellPages, stacksChanged)
    COMPUTED_PROPERTY(bool, signedIn, signedInChanged)
    WRITE_PROPERTY(double, windowWidth, setWindowWidth, windowWidthChanged, _windowWidth)
public:
    // The signed-in user's home path for a window width (RoleBasedNavigation.getHomeRouteSync).
    using HomeRouteProvider = std::function<QString(double windowWidth)>;
    // The permission guard of a route (PermissionUtils.checkRoutePermission): no answer, or where
    // to go instead.
    using PermissionCheck = std::function<std::optional<QString>(const QString& guardKey)>;

    // The router of the whole app, made by the root view at start and on every app restart. Given
    // the window's width (when above 0), the first location resolves on the right side of the
    // breakpoint: a narrow window opens on the narrow home, not on the desktop one.
    static AppRouter* createRouter(QObject* parent, double windowWidth = 0);
    // The router the root view currently shows (null before the root view exists).
    static AppRouter* current();
    static QString _getInitialLocation();

    // The home and the guards come from RoleBasedNavigation and PermissionUtils; tests put fakes
    // in their place (an empty function restores the real one).
    static void setHomeRouteProvider(HomeRouteProvider provider);
    static void setPermissionCheck(PermissionCheck check);
    static QString breakpointHome(double windowWidth);
    static QString homeRoute(double windowWidth);

    // Asked before a navigation (go, push or back) that changes the path: true holds it, and the
    // guard runs `proceed` once the navigation may go on (it asked the user something first, such
    // as what becomes of unsaved edits). A held navigation that never proceeds changes nothing.
    // Each owner sets one guard (an empty one removes it); the guards are asked in the order they
    // were first set, and a navigation goes on once each of them let it. The guard without an
    // owner is the document panel's.
    using LeaveGuard = std::function<bool(const QString& fromPath, const QString& toPath, std::function<void()> proceed)>;
    void setLeaveGuard(const QObject* owner, LeaveGuard guard);
    void setLeaveGuard(LeaveGuard guard) { setLeaveGuard(nullptr, std::move(guard)); }
    // Asks the leave guards as a navigation to `toLocation` would, for a way out that is not a
    // navigation of its own (signing out): true when one holds it, and then `proceed` runs once
    // every guard let it go (never, when the user stayed); false when none holds it.
    bool holdForLeaving(const QString& toLocation, std::function<void()> proceed);
    // True while the leave guards are asked about such a way out (not a move between pages): an
    // editor whose Save moves it on then lets the way out go once its words went through.
    bool leavingThePages() const { return _leavingThePages; }
    // A go that asks no leave guard: theirs was asked before (the sign-out, whose session has
    // ended by the time it goes to "/login", so a Save could no longer go through).
    void goAsked(const QString& location) { apply(resolve(location), false); }
    // Whether `owner`, or one of the objects below it, has a leave guard set now (tests: an
    // editor page holds one while it shows).
    bool holdsLeaveGuardUnder(const QObject* owner) const;
    // The path of the page being shown: while the stacks change for a navigation (its pages are
    // being made) the path it goes to, else path(). A page made for a navigation reads its own
    // path here.
    QString pathBeingShown() const;

    void setWindowWidth(double width);

    // The pages of the matched chain replace the stack of their navigator.
    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    // The same as go(), but the pages are made anew even where the stacks already show them: what
    // they read belongs to a team or an account that has just changed.
    void goAfresh(const QString& location) { navigate(location, {}, false, true); }
    // The matched page goes on top of the current stack; back returns to the page below.
    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void pop();
    // Named page routes: `location`'s page pushed under a route name ("wizard:connection-settings")
    // with `arguments` as its extra. The answer is the route's serial; routeClosed(serial, result)
    // tells when it leaves the stacks, however it leaves (popped with a result, popped by the
    // back control, or replaced by a go).
    Q_INVOKABLE int pushNamed(const QString& location, const QString& name, const QVariant& arguments = {});
    // The same, awaited: resolves with the route's result (invalid when it closed without one).
    QCoro::Task<QVariant> pushForResult(QString location, QString name, QVariant arguments = {});
    // Pops the top page with a result for whoever awaits its route.
    Q_INVOKABLE void popWithResult(const QVariant& result);
    // Closes routes from the top while the top route's name begins with `prefix` (the setup steps
    // of a connection, "wizard:"); the first route without it stays.
    Q_INVOKABLE void popNamedPrefix(const QString& prefix);
    // The name of the top route (empty for an unnamed one).
    Q_INVOKABLE QString topRouteName() const;
    // The user's way back: the scaffold's and the shell's back controls and the mouse's back
    // button. While the page shown has a back guard, its handler runs instead and nothing is
    // popped (an editor asks about unsaved edits, a list leaves its selection mode); otherwise
    // the top page is popped, or with nothing to pop `fallback` (the home when empty) is shown.
    Q_INVOKABLE void back(const QString& fallback = {});
    // One back guard per owner, for the page at `path`; it holds only while that path is shown
    // and its owner exists. An empty handler removes the owner's guard. The latest one set wins.
    using BackGuard = std::function<void()>;
    void setBackGuard(const QObject* owner, const QString& path, BackGuard guard);
    bool backGuarded() const;
    // The home path for the current window (the not-found page, back fallbacks).
    Q_INVOKABLE QString homePath() const { return homeRoute(_windowWidth); }
    // Routes the current location again (the sign-in state changed).
    Q_INVOKABLE void refresh();

    // What a resolution of `location` would give now, without navigating (tests, diagnostics).
    ResolvedRoute resolve(const QString& location, const QVariant& extra = {}) const;
    RouteContext context() const;

signals:
    void routeClosed(int serial, const QVariant& result);
    void locationChanged();
    void stacksChanged();
    void windowWidthChanged();
    void signedInChanged();

protected:
    explicit AppRouter(QObject* parent);

private:
    struct Entry {
        QString key;
        ResolvedPage page;
        QString notFoundText;
        bool notFound = false;
        // Which side of the breakpoint the page was resolved on.
        bool expanded = true;
        // A named route's name and serial (0: unnamed).
        QString name;
        int namedSerial = 0;
    };
    const Entry* topEntry() const;
    void announceClosedRoutes();
    QString _pendingName;
    int _pendingSerial = 0;
    QHash<int, QVariant> _routeResults;
    QSet<int> _openNamed;
    struct RootEntry {
        bool shell = false;
        Entry page;               // when not the shell
        QList<Entry> shellStack;  // when the shell
    };
    void navigate(const QString& location, const QVariant& extra, bool push, bool afresh = false);
    bool heldByLeaveGuard(const QString& toLocation, std::function<void()> proceed);
    // Asks the guards `ids` (those still set) in turn; true when one holds the navigation, which
    // then goes on through `proceed` once the rest have let it too.
    bool askLeaveGuards(QList<int> ids, const QString& from, const QString& to, std::function<void()> proceed);
    void popNow();
    QString locationAfterPop() const;
    void apply(const ResolvedRoute& r, bool push, bool afresh = false);
    void followBreakpoint();
    void updateLocation();
    static QVariantMap toMap(const Entry& e);

    QList<RootEntry> _root;
    QString _location;
    double _windowWidth = 1280;
    int _serial = 0;
    struct LeaveGuardSlot {
        int id = 0;
        const QObject* owner = nullptr;
        LeaveGuard guard;
    };
    QList<LeaveGuardSlot> _leaveGuards;
    struct BackGuardSlot {
        QPointer<const QObject> owner;
        QString path;
        BackGuard guard;
    };
    QList<BackGuardSlot> _backGuards;
    const BackGuardSlot* shownBackGuard() const;
    int _nextLeaveGuardId = 1;
    QString _arrivingLocation;  // while the stacks change for a navigation
    bool _arriving = false;
    bool _leavingThePages = false;
};
