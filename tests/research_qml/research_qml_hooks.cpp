// What the research suite adds to the shared set-up: the local service with the demo owner (whom
// the research has a guess about) signed in, what the cases may do to it and read of it
// ("researchService": the owner's walk, scripted failures, the journal), and a router for the
// page's moves ("testRouter").
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/auth_service.h"
#include "state/app_scope.h"
#include "view_models/scope_context_view_model.h"
#include "support/quick_service_control.h"
#include "wait_for.h"

#include <QJSValue>
#include <QJsonDocument>

#include <memory>

namespace {
class ResearchServiceControl : public apptest::QuickFailureServiceControl {
    Q_OBJECT
public:
    using QuickFailureServiceControl::QuickFailureServiceControl;
    // A new walk of these substeps for the owner, `completed` of them done already.
    Q_INVOKABLE void setWalk(const QVariant& substeps, int completed = 0) { setOwnerWalk(substeps, completed); }
    // The subjects the owner operates, by name.
    Q_INVOKABLE QStringList operatedNames()
    {
        QStringList out;
        for (const auto& r : _service->records(QStringLiteral("operated_subjects"), QStringLiteral("mendara"),
                                               QStringLiteral("usr-mendara-owner")))
            out << QString::fromStdString(r.value("name", std::string()));
        return out;
    }
    // The app forgets the subjects it read for the owner, as after a sign-out: a case starts from
    // what the service it reset holds, not from what an earlier case tracked.
    Q_INVOKABLE void forgetOperated()
    {
        if (auto* scope = AppScope::instance().scopeContext())
            scope->reset();
    }
};

class ResearchQmlHooks : public apptest::ServiceControlHooks<ResearchServiceControl> {
public:
    explicit ResearchQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("researchService"))
    {
        control().reset();
        apptest::waitForOrThrow(AuthService::instance().tryAutoLogin());
    }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ResearchQmlHooks)
#include "research_qml_hooks.moc"
