/*
 * Obtains the session context the page needs and, when it lists team memberships but no team is
 * current, waits for the stored team to be restored before publishing it. The constructor fills
 * three replaceable dependencies. loadContext copies them, hands a fetch step and an apply step to
 * the inherited load, then turns a caught exception or a missing context into the page's error.
 */
#include "pages/unified_home_page/unified_home_view_model.h"

#include "services/auth_service.h"
#include "services/service_locator.h"
#include "state/app_scope.h"
#include "view_models/team_context_view_model.h"

#include <QPointer>

UnifiedHomeViewModel::UnifiedHomeViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // The placeholder layout from the first frame: nothing of the home is built before the load.
    setLoading(true);
    _deps.heldContext = [] { return ServiceLocator::instance().authService().sessionContext(); };
    _deps.fetchContext = [] { return ServiceLocator::instance().authService().fetchSessionContext(); };
    _deps.teamContext = [] { return AppScope::instance().teamContext(); };
    // `ready` also reads loading() and errorMessage() but notifies through contextChanged alone,
    // so both base signals are forwarded or bindings would go stale.
    connect(this, &AsyncViewModel::loadingChanged, this, &UnifiedHomeViewModel::contextChanged);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &UnifiedHomeViewModel::contextChanged);
}

QCoro::Task<void> UnifiedHomeViewModel::loadContext()
{
    struct Outcome {
        std::optional<SessionContext> context;
        QString failure;
    };
    // The fetch captures copies and a QPointer rather than `this`, so it can finish after the view
    // model or the team context is destroyed.
    auto held = _deps.heldContext;
    auto fetchContext = _deps.fetchContext;
    QPointer<TeamContextViewModel> team = _deps.teamContext ? _deps.teamContext() : nullptr;
    auto fetch = [held, fetchContext, team]() -> QCoro::Task<Outcome> {
        Outcome out;
        try {
            out.context = held ? held() : std::nullopt;
            if (!out.context && fetchContext) {
                auto task = fetchContext();
                out.context = co_await std::move(task);
            }
            // A member's current team is known before the home is built over it.
            if (out.context && !out.context->teamMemberships.isEmpty() && team && !team->currentTeam()) {
                auto restore = team->restoreFromStorage();
                co_await std::move(restore);
            }
        } catch (const std::exception& e) {
            // If the restore throws, the context already obtained stays in `out`; `ready` is still
            // false because the error gets set.
            out.failure = QString::fromUtf8(e.what());
            if (out.failure.isEmpty())
                out.failure = QStringLiteral("Please try again");
        }
        co_return out;
    };
    QString failure;
    auto apply = [this, &failure](Outcome o) {
        _context = std::move(o.context);
        failure = o.failure;
        emit contextChanged();
    };
    // Taken before the await: afterwards `this` may be gone, so the token is tested before any
    // member is touched.
    const Alive alive = lifetime();
    auto task = load(std::move(fetch), std::move(apply));
    const bool applied = co_await std::move(task);
    if (!alive || !applied)
        co_return;
    if (!failure.isEmpty())
        setError(failure);
    else if (!_context)
        setError(QStringLiteral("Please try again"));
}
