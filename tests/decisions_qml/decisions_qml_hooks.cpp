// What the decision and note suite adds to the shared set-up: the local service with the demo
// owner signed in, and what the cases may do to it and read of it ("decisionsService"): scripted
// failures, the journal, the toasts, the open dialogs, the service taken off the network and
// back, and the lists' retry waits held for a case to end; and a router for the back paths
// ("testRouter").
#include "config/env_config.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "state/app_scope.h"
#include "support/quick_service_control.h"
#include "view_models/team_context_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>

#include <functional>
#include <memory>

class DecisionsQmlService : public apptest::QuickFailureServiceControl {
    Q_OBJECT
public:
    using QuickFailureServiceControl::QuickFailureServiceControl;
    ~DecisionsQmlService() override { PaginatedListController::setRetryTimerForTesting({}); }
    // Off the network the service's port refuses every connection, as a service that is down.
    Q_INVOKABLE void setServiceReachable(bool reachable)
    {
        EnvConfig::overrideLocalPortsForTesting(reachable ? _service->apiPort() : 1, _service->authPort(), _service->smPort(),
                                                _service->aiPort());
    }
    // From now on a list's wait before it tries again by itself ends only at fireRetry().
    Q_INVOKABLE void holdRetries()
    {
        PaginatedListController::setRetryTimerForTesting([this](int waitMs, QObject* context, std::function<void()> fire) {
            _waits.append(waitMs);
            _pending.append({QPointer<QObject>(context), std::move(fire)});
        });
    }
    // The waits asked for since the retries were held, in milliseconds.
    Q_INVOKABLE QVariantList retryWaits() const
    {
        QVariantList out;
        for (int ms : _waits)
            out.append(ms);
        return out;
    }
    // Ends the oldest wait still running; false when none is.
    Q_INVOKABLE bool fireRetry()
    {
        if (_pending.isEmpty())
            return false;
        auto [context, fire] = _pending.takeFirst();
        if (context)
            fire();
        return true;
    }
    // The lists' waits run on the event loop again; the held ones are dropped.
    Q_INVOKABLE void stopHoldingRetries()
    {
        PaginatedListController::setRetryTimerForTesting({});
        _waits.clear();
        _pending.clear();
    }
    // From now on (until the next reset) takeToasts() words each toast as "title / message", for a
    // case about what a toast says under its title.
    Q_INVOKABLE void wordToastsWithMessages() { _withMessages = true; }
    QString toastText(const QString& title, const QString& message) const override
    {
        return _withMessages && !message.isEmpty() ? title + QStringLiteral(" / ") + message : title;
    }
    Q_INVOKABLE void reset()
    {
        _withMessages = false;
        stopHoldingRetries();
        setServiceReachable(true);
        QuickFailureServiceControl::reset();
    }

private:
    bool _withMessages = false;
    QList<int> _waits;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> _pending;
};

namespace {
class DecisionsQmlHooks : public apptest::ServiceControlHooks<DecisionsQmlService> {
public:
    explicit DecisionsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("decisionsService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(DecisionsQmlHooks)

#include "decisions_qml_hooks.moc"
