#include "core/app_router.h"

#include <QCoro/QCoroSignal>
#include <QJSValue>
#include <QScopedValueRollback>
#include <utility>
#include "utils/debug_print.h"
#include "services/logging_http_client.h"
#include "services/service_locator.h"
#include "services/session_access.h"
#include "services/sign_in_status.h"
#include "core/permission_utils.h"
#include "core/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

namespace {
QPointer<AppRouter> g_current;
AppRouter::HomeRouteProvider g_home;
AppRouter::PermissionCheck g_permission;

void fileLog(const QString& line) { FileLogger::log(line); }
}  // namespace

AppRouter::AppRouter(QObject* parent) : QObject(parent)
{
    // The refresh source: every change of the sign-in flag routes the current location again.
    connect(&SignInStatus::instance(), &SignInStatus::changed, this, &AppRouter::refresh);
    connect(&SignInStatus::instance(), &SignInStatus::changed, this, &AppRouter::signedInChanged);
}

AppRouter* AppRouter::createRouter(QObject* parent, double windowWidth)
{
    auto* router = new AppRouter(parent);
    if (windowWidth > 0)
        router->_windowWidth = windowWidth;
    g_current = router;
    router->go(_getInitialLocation());
    return router;
}

AppRouter* AppRouter::current() { return g_current.data(); }

QString AppRouter::_getInitialLocation()
{
    try {
        ServiceLocator::instance().notificationService();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AppRouter] ⚠️ Error checking for pending notification: ") + QString::fromUtf8(e.what()));
    }
    debugPrint(QStringLiteral("[AppRouter] 🚀 Normal app launch, initial route: /login"));
    return QStringLiteral("/login");
}

void AppRouter::setHomeRouteProvider(HomeRouteProvider provider) { g_home = std::move(provider); }
void AppRouter::setPermissionCheck(PermissionCheck check) { g_permission = std::move(check); }

QString AppRouter::breakpointHome(double windowWidth)
{
    return windowWidth >= 840 ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home");
}

QString AppRouter::homeRoute(double windowWidth)
{
    if (g_home)
        return g_home(windowWidth);
    const QString home = RoleBasedNavigation::getHomeRouteSync(TeamContextViewModel::appWide(), SessionAccess::sessionContext(),
                                                               RoleBasedNavigation::isExpandedWidth(int(windowWidth)));
    // A restored session whose service cannot be reached, with no session context kept, is still
    // signed in: it opens the home for its width instead of the sign-in page.
    if (home == QLatin1String("/login") && SignInStatus::instance().isAuthenticated() && SessionAccess::isOffline())
        return breakpointHome(windowWidth);
    return home;
}

bool AppRouter::signedIn() const { return SignInStatus::instance().isAuthenticated(); }

QString AppRouter::path() const
{
    const int q = _location.indexOf(QLatin1Char('?'));
    return q < 0 ? _location : _location.left(q);
}

void AppRouter::setWindowWidth(double width)
{
    if (qFuzzyCompare(width, _windowWidth))
        return;
    const bool wasExpanded = RoleBasedNavigation::isExpandedWidth(int(_windowWidth));
    _windowWidth = width;
    emit windowWidthChanged();
    if (wasExpanded != RoleBasedNavigation::isExpandedWidth(int(width)))
        followBreakpoint();
}

void AppRouter::followBreakpoint()
{
    // Some locations show another page on the other side of the breakpoint ("/unified-home" is
    // the narrow home and the desktop home above it). A window resized across it shows what the
    // location now resolves to. Only a lone page is swapped: a stack the user built by pushing
    // stays as it is (its lone page follows once the user is back on it), and so does a page the
    // location still resolves to.
    if (_root.isEmpty() || canPop() || _location.isEmpty())
        return;
    RootEntry& root = _root.last();
    Entry& top = root.shell ? root.shellStack.last() : root.page;
    const bool expanded = RoleBasedNavigation::isExpandedWidth(int(_windowWidth));
    if (top.notFound || top.expanded == expanded)
        return;
    const ResolvedRoute r = resolve(_location, QVariant());
    if (r.notFound || r.chain.empty())
        return;
    const ResolvedPage& next = r.chain.back();
    if (next.pageId == top.page.pageId && next.location == top.page.location) {
        top.expanded = expanded;
        return;
    }
    debugPrint(QStringLiteral("[AppRouter] width crossed the breakpoint: ") + redactLocation(_location) +
               QStringLiteral(" shows ") + next.pageId);
    apply(r, false);
}

RouteContext AppRouter::context() const
{
    RouteContext ctx;
    ctx.authenticated = SignInStatus::instance().isAuthenticated();
    ctx.signingIn = SignInStatus::instance().isSigningIn;
    ctx.windowWidth = _windowWidth;
    const double width = _windowWidth;
    ctx.homeRoute = [width] { return homeRoute(width); };
    ctx.checkRoutePermission = [](const QString& key) -> std::optional<QString> {
        return g_permission ? g_permission(key) : PermissionUtils::checkRoutePermission(key);
    };
    return ctx;
}

ResolvedRoute AppRouter::resolve(const QString& location, const QVariant& extra) const
{
    return resolveLocation(RouteTable::app(), location, extra, context(), fileLog);
}

void AppRouter::go(const QString& location, const QVariant& extra) { navigate(location, extra, false); }
void AppRouter::push(const QString& location, const QVariant& extra) { navigate(location, extra, true); }

void AppRouter::navigate(const QString& location, const QVariant& extra, bool push, bool afresh)
{
    // Query values can hold reset tokens and codes: the log only ever sees them masked.
    debugPrint(QStringLiteral("[AppRouter] ") + (push ? QStringLiteral("push ") : QStringLiteral("go ")) +
               redactLocation(location));
    // An extra handed over from QML arrives as a script value: read it as plain data.
    QVariant data = extra;
    if (data.metaType() == QMetaType::fromType<QJSValue>())
        data = data.value<QJSValue>().toVariant();
    QPointer<AppRouter> self(this);
    if (heldByLeaveGuard(location, [self, location, data, push, afresh] {
            if (self)
                self->apply(self->resolve(location, data), push, afresh);
        }))
        return;
    apply(resolve(location, data), push, afresh);
}

bool AppRouter::holdsLeaveGuardUnder(const QObject* owner) const
{
    for (const LeaveGuardSlot& slot : _leaveGuards)
        for (const QObject* o = slot.owner; o; o = o->parent())
            if (o == owner)
                return true;
    return false;
}

void AppRouter::setLeaveGuard(const QObject* owner, LeaveGuard guard)
{
    for (int i = 0; i < _leaveGuards.size(); ++i) {
        if (_leaveGuards[i].owner != owner)
            continue;
        if (guard)
            _leaveGuards[i].guard = std::move(guard);
        else
            _leaveGuards.removeAt(i);
        return;
    }
    if (guard)
        _leaveGuards.append({_nextLeaveGuardId++, owner, std::move(guard)});
}

QString AppRouter::pathBeingShown() const
{
    const QString location = _arriving ? _arrivingLocation : _location;
    const int q = location.indexOf(QLatin1Char('?'));
    return q < 0 ? location : location.left(q);
}

bool AppRouter::heldByLeaveGuard(const QString& toLocation, std::function<void()> proceed)
{
    if (_leaveGuards.isEmpty() || _location.isEmpty())
        return false;
    const int q = toLocation.indexOf(QLatin1Char('?'));
    const QString to = q < 0 ? toLocation : toLocation.left(q);
    if (to == path())
        return false;
    QList<int> ids;
    for (const auto& slot : std::as_const(_leaveGuards))
        ids << slot.id;
    return askLeaveGuards(ids, path(), to, std::move(proceed));
}

bool AppRouter::holdForLeaving(const QString& toLocation, std::function<void()> proceed)
{
    const QScopedValueRollback leaving(_leavingThePages, true);
    return heldByLeaveGuard(toLocation, std::move(proceed));
}

bool AppRouter::askLeaveGuards(QList<int> ids, const QString& from, const QString& to, std::function<void()> proceed)
{
    while (!ids.isEmpty()) {
        const int id = ids.takeFirst();
        LeaveGuard guard;
        for (const auto& slot : std::as_const(_leaveGuards))
            if (slot.id == id)
                guard = slot.guard;  // a copy: the guard may remove itself while it runs
        if (!guard)
            continue;  // removed meanwhile (its page went away)
        QPointer<AppRouter> self(this);
        // A guard that asked lets the next ones be asked later: about the same way out.
        auto next = [self, ids, from, to, proceed, leaving = _leavingThePages] {
            if (!self)
                return;
            const QScopedValueRollback asked(self->_leavingThePages, leaving);
            if (!self->askLeaveGuards(ids, from, to, proceed))
                proceed();
        };
        if (guard(from, to, std::move(next)))
            return true;
    }
    return false;
}

void AppRouter::apply(const ResolvedRoute& r, bool push, bool afresh)
{
    QList<Entry> pages;
    if (r.notFound) {
        Entry e;
        e.key = QStringLiteral("notfound:") + r.notFoundText;
        e.notFound = true;
        e.notFoundText = r.notFoundText;
        e.page.pageId = QStringLiteral("NotFoundPage");
        e.page.location = r.notFoundText;
        e.page.transition = PageTransition::standard;
        e.page.inputs.insert(QStringLiteral("location"), r.notFoundText);
        RootEntry root;
        root.page = e;
        if (push)
            _root.append(root);
        else
            _root = {root};
        updateLocation();
        return;
    }
    for (const ResolvedPage& p : r.chain) {
        Entry e;
        e.page = p;
        // A location that shows another page on the other side of the breakpoint is another page.
        e.key = p.location + QLatin1Char('|') + p.pageId;
        // A page the stacks hold under its key stays as it is; under a new one it is made again.
        if (afresh)
            e.key += QLatin1Char('#') + QString::number(++_serial);
        e.expanded = RoleBasedNavigation::isExpandedWidth(int(_windowWidth));
        pages << e;
    }
    if (pages.isEmpty())
        return;
    if (push) {
        Entry top = pages.constLast();
        top.key += QLatin1Char('#') + QString::number(++_serial);  // the same location pushed twice is two pages
        if (_pendingSerial) {
            top.name = std::exchange(_pendingName, QString());
            top.namedSerial = std::exchange(_pendingSerial, 0);
            _openNamed.insert(top.namedSerial);
        }
        if (r.inShell()) {
            if (!_root.isEmpty() && _root.constLast().shell) {
                _root.last().shellStack.append(top);
            } else {
                RootEntry shell;
                shell.shell = true;
                shell.shellStack = {top};
                _root.append(shell);
            }
        } else {
            RootEntry root;
            root.page = top;
            _root.append(root);
        }
    } else if (r.inShell()) {
        RootEntry shell;
        shell.shell = true;
        shell.shellStack = pages;
        _root = {shell};
    } else {
        _root.clear();
        for (const Entry& e : pages) {
            RootEntry root;
            root.page = e;
            _root.append(root);
        }
    }
    updateLocation();
}

void AppRouter::updateLocation()
{
    QString top;
    if (!_root.isEmpty()) {
        const RootEntry& last = _root.constLast();
        top = last.shell ? (last.shellStack.isEmpty() ? QString() : last.shellStack.constLast().page.location)
                         : last.page.page.location;
    }
    // The pages made for the new stacks (right now, in the handlers of stacksChanged) read their
    // own path through pathBeingShown().
    const bool wasArriving = std::exchange(_arriving, true);
    const QString wasArrivingAt = std::exchange(_arrivingLocation, top);
    emit stacksChanged();
    _arriving = wasArriving;
    _arrivingLocation = wasArrivingAt;
    if (top != _location) {
        _location = top;
        emit locationChanged();
    }
    announceClosedRoutes();
}

void AppRouter::announceClosedRoutes()
{
    if (_openNamed.isEmpty())
        return;
    QSet<int> live;
    for (const RootEntry& r : std::as_const(_root)) {
        if (!r.shell && r.page.namedSerial)
            live.insert(r.page.namedSerial);
        for (const Entry& e : r.shellStack)
            if (e.namedSerial)
                live.insert(e.namedSerial);
    }
    const QSet<int> closed = _openNamed - live;
    _openNamed = live;
    QPointer<AppRouter> self(this);
    for (int serial : closed) {
        const QVariant result = _routeResults.take(serial);
        emit routeClosed(serial, result);
        if (!self)
            return;
    }
}

const AppRouter::Entry* AppRouter::topEntry() const
{
    if (_root.isEmpty())
        return nullptr;
    const RootEntry& last = _root.constLast();
    if (last.shell)
        return last.shellStack.isEmpty() ? nullptr : &last.shellStack.constLast();
    return &last.page;
}

int AppRouter::pushNamed(const QString& location, const QString& name, const QVariant& arguments)
{
    static int nextSerial = 0;
    const int serial = ++nextSerial;
    _pendingName = name;
    _pendingSerial = serial;
    navigate(location, arguments, true);
    // A navigation held by a leave guard pushes later, unnamed: nothing waits on it then.
    if (_pendingSerial == serial) {
        _pendingSerial = 0;
        _pendingName.clear();
        QPointer<AppRouter> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, serial] {
                if (self)
                    emit self->routeClosed(serial, {});
            },
            Qt::QueuedConnection);
    }
    return serial;
}

QCoro::Task<QVariant> AppRouter::pushForResult(QString location, QString name, QVariant arguments)
{
    // The answer may come while pushNamed still runs (a route that closes at once): listen first.
    QVariant result;
    bool closed = false;
    int serial = -1;
    QList<QPair<int, QVariant>> early;
    const auto link = connect(this, &AppRouter::routeClosed, this, [&](int s, const QVariant& r) {
        if (serial < 0)
            early.append({s, r});
        else if (s == serial) {
            result = r;
            closed = true;
        }
    });
    serial = pushNamed(location, name, arguments);
    for (const auto& [s, r] : early)
        if (s == serial) {
            result = r;
            closed = true;
        }
    QPointer<AppRouter> self(this);
    while (!closed && self)
        co_await qCoro(this, &AppRouter::routeClosed);
    if (self)
        disconnect(link);
    co_return result;
}

void AppRouter::popWithResult(const QVariant& result)
{
    QVariant value = result;
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    if (const Entry* top = topEntry(); top && top->namedSerial)
        _routeResults.insert(top->namedSerial, value);
    pop();
}

void AppRouter::popNamedPrefix(const QString& prefix)
{
    while (canPop()) {
        const Entry* top = topEntry();
        if (!top || !top->name.startsWith(prefix))
            break;
        popNow();
    }
}

QString AppRouter::topRouteName() const
{
    const Entry* top = topEntry();
    return top ? top->name : QString();
}

bool AppRouter::canPop() const
{
    if (_root.isEmpty())
        return false;
    if (_root.constLast().shell && _root.constLast().shellStack.size() > 1)
        return true;
    return _root.size() > 1;
}

void AppRouter::setBackGuard(const QObject* owner, const QString& path, BackGuard guard)
{
    _backGuards.removeIf([owner](const BackGuardSlot& slot) { return slot.owner.isNull() || slot.owner == owner; });
    if (owner && guard)
        _backGuards.append({owner, path, std::move(guard)});
}

const AppRouter::BackGuardSlot* AppRouter::shownBackGuard() const
{
    const QString shown = path();
    for (auto it = _backGuards.crbegin(); it != _backGuards.crend(); ++it)
        if (!it->owner.isNull() && it->path == shown)
            return &*it;
    return nullptr;
}

bool AppRouter::backGuarded() const { return shownBackGuard() != nullptr; }

void AppRouter::back(const QString& fallback)
{
    if (const BackGuardSlot* slot = shownBackGuard()) {
        // A copy: the handler may set or clear guards (and so change the list) while it runs.
        const BackGuard handler = slot->guard;
        handler();
        return;
    }
    if (canPop())
        pop();
    else
        go(fallback.isEmpty() ? homePath() : fallback);
}

void AppRouter::pop()
{
    if (!canPop())
        return;
    QPointer<AppRouter> self(this);
    const int depth = int(_root.size()) + (_root.constLast().shell ? int(_root.constLast().shellStack.size()) : 0);
    if (heldByLeaveGuard(locationAfterPop(), [self, depth] {
            // Only onto the stacks it was asked on: a navigation since then wins over it.
            if (self && self->canPop() &&
                int(self->_root.size()) + (self->_root.constLast().shell ? int(self->_root.constLast().shellStack.size()) : 0) ==
                    depth)
                self->popNow();
        }))
        return;
    popNow();
}

QString AppRouter::locationAfterPop() const
{
    const RootEntry& last = _root.constLast();
    if (last.shell && last.shellStack.size() > 1)
        return last.shellStack.at(last.shellStack.size() - 2).page.location;
    const RootEntry& below = _root.at(_root.size() - 2);
    if (below.shell)
        return below.shellStack.isEmpty() ? QString() : below.shellStack.constLast().page.location;
    return below.page.page.location;
}

void AppRouter::popNow()
{
    if (_root.constLast().shell && _root.constLast().shellStack.size() > 1)
        _root.last().shellStack.removeLast();
    else
        _root.removeLast();
    updateLocation();
    // The page now on top may have been made for a window on the other side of the breakpoint.
    followBreakpoint();
}

void AppRouter::refresh()
{
    if (_location.isEmpty())
        return;
    const ResolvedRoute r = resolve(_location);
    if (r.redirects.isEmpty() && !r.notFound)
        return;  // still allowed where it stands
    if (r.notFound && _root.size() == 1 && !_root.constFirst().shell && _root.constFirst().page.notFound)
        return;
    debugPrint(QStringLiteral("[AppRouter] refresh ") + redactLocation(_location) + QStringLiteral(" -> ") +
               redactLocation(r.location));
    apply(r, false);
}

QVariantMap AppRouter::toMap(const Entry& e)
{
    return {{QStringLiteral("key"), e.key},
            {QStringLiteral("pageId"), e.page.pageId},
            {QStringLiteral("title"), pageTitle(e.page.pageId)},
            {QStringLiteral("pattern"), e.page.pattern},
            {QStringLiteral("location"), e.page.location},
            {QStringLiteral("transition"), transitionName(e.page.transition)},
            {QStringLiteral("inputs"), e.page.inputs}};
}

QVariantList AppRouter::rootPages() const
{
    QVariantList out;
    for (const RootEntry& r : _root) {
        if (r.shell)
            out << QVariantMap{{QStringLiteral("key"), QStringLiteral("shell")},
                               {QStringLiteral("pageId"), QStringLiteral("ShellRoute")},
                               {QStringLiteral("transition"), QStringLiteral("default")},
                               {QStringLiteral("inputs"), QVariantMap{}}};
        else
            out << toMap(r.page);
    }
    return out;
}

QVariantList AppRouter::shellPages() const
{
    QVariantList out;
    // One shell view at a time: the topmost shell entry's stack.
    for (auto it = _root.crbegin(); it != _root.crend(); ++it)
        if (it->shell) {
            for (const Entry& e : it->shellStack)
                out << toMap(e);
            break;
        }
    return out;
}
