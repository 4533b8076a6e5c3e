// What the memory and documents suite adds to the shared set-up: the local service with the demo
// owner signed in, and what the cases may do to it and read of it ("memoryService"): scripted
// failures, the journal, the toasts, the open dialogs; a router for the back paths
// ("testRouter"); and the addresses handed to the system's applications ("externalOpens").
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/external_link_opener.h"
#include "state/app_scope.h"
#include "support/quick_service_control.h"
#include "view_models/team_context_view_model.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {
// Keeps what would have gone to the platform's applications.
class ExternalOpens : public QObject, public ExternalLinkOpener {
    Q_OBJECT
public:
    ExternalOpens() { ExternalLinkOpener::install(this); }
    ~ExternalOpens() override { ExternalLinkOpener::install(nullptr); }
    bool open(const QUrl& url) override
    {
        _opened << url.toString();
        return true;
    }
    // The addresses opened since the last call, oldest first.
    Q_INVOKABLE QStringList take() { return std::exchange(_opened, {}); }

private:
    QStringList _opened;
};

class MemoryQmlHooks : public apptest::ServiceControlHooks<apptest::QuickFailureServiceControl> {
public:
    explicit MemoryQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("memoryService")) { control().reset(); }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        ServiceControlHooks::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("externalOpens"), &_opens);
    }

private:
    ExternalOpens _opens;
};
}  // namespace

APP_QUICK_TEST_HOOKS(MemoryQmlHooks)

#include "memory_qml_hooks.moc"
