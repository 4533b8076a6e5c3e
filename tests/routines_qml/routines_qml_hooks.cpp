// What the check-in and plan page suite adds to the shared set-up: the local service started for
// the cases, with a signed-in token of the Mendara demo owner, and "localService" for a case that
// changes the seeds to put them back, scripts a failure, holds an answer or answers a question.
#include "support/quick_service_control.h"
#include "support/signed_in_quick_hooks.h"

namespace {
class RoutinesQmlService : public apptest::QuickFailureServiceControl {
    Q_OBJECT
public:
    using QuickFailureServiceControl::QuickFailureServiceControl;
    // The owner's seeded plans stored again `copies` times over (each copy its own id, made after
    // the seeded ones), for a list longer than the window; reset() puts the seed back.
    Q_INVOKABLE int morePlans(int copies)
    {
        const QString brand = QStringLiteral("mendara");
        const QString owner = QStringLiteral("usr-mendara-owner");
        const auto seeded = _service->records(QStringLiteral("sequences"), brand, owner);
        int made = 0;
        for (int copy = 1; copy <= copies; ++copy) {
            for (const auto& plan : seeded) {
                auto record = plan;
                record["id"] = plan["id"].get<std::string>() + "-copy-" + std::to_string(copy);
                record["name"] = plan["name"].get<std::string>() + " " + std::to_string(copy + 1);
                record["createdAt"] = "2026-12-16T0" + std::to_string(copy % 10) + ":00:00Z";
                _service->insertRecord(QStringLiteral("sequences"), record, brand, owner);
                ++made;
            }
        }
        return made;
    }
};

class RoutinesQmlHooks : public apptest::SignedInQuickHooks<RoutinesQmlService> {
public:
    explicit RoutinesQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("localService")) {}
};
}  // namespace

APP_QUICK_TEST_HOOKS(RoutinesQmlHooks)

#include "routines_qml_hooks.moc"
