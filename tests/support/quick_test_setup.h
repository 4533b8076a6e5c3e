#pragma once
// The one set-up of the Qt Quick Test suites (tests/*_qml, tests/theme): a throwaway home, the app's
// QML modules on the engine's import path, and for every case the render folder ("appRenderDir",
// from APP_RENDER_DIR), the engine's warnings ("qmlWarnings") and whether an item can be clicked yet
// ("userInput.reachable(item)", quick_item_reach.h). What a suite has of its own (a
// local service, a driver the cases call, factories set before the first page) is a QuickTestHooks
// class in the suite's folder, registered with APP_QUICK_TEST_HOOKS.
#include "quick_item_reach.h"
#include "test_env.h"

#include <QList>
#include <QObject>
#include <QQmlError>
#include <QStringList>
#include <memory>
#include <utility>

class QQmlEngine;

namespace apptest {
// Collects the engine's QML warnings so a case can assert that a control loaded cleanly.
class QmlWarningLog : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QStringList take() { return std::exchange(_lines, {}); }
    void add(const QList<QQmlError>& errors);

private:
    QStringList _lines;
};

// What one suite adds to the shared set-up. Made once the application and the throwaway home exist, before
// the first case; destroyed after the last, before the home goes.
class QuickTestHooks {
public:
    virtual ~QuickTestHooks() = default;
    // Each test file gets an engine of its own: what the suite's cases reach from QML.
    virtual void qmlEngineAvailable(QQmlEngine* engine) { Q_UNUSED(engine); }
};

using QuickTestHooksFactory = std::unique_ptr<QuickTestHooks> (*)(TestEnv& env);
struct QuickTestHooksRegistrar {
    explicit QuickTestHooksRegistrar(QuickTestHooksFactory factory);
};
}  // namespace apptest

// In one source of a suite: the hooks class, constructed from the suite's TestEnv&.
#define APP_QUICK_TEST_HOOKS(ClassName)                            \
    static apptest::QuickTestHooksRegistrar ClassName##_registrar( \
        [](TestEnv& env) -> std::unique_ptr<apptest::QuickTestHooks> { return std::make_unique<ClassName>(env); });

// The setup object of QUICK_TEST_MAIN_WITH_SETUP (tests/support/quick_test_main.cpp.in).
class QuickTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);
    void cleanupTestCase();

private:
    std::unique_ptr<TestEnv> _env;
    std::unique_ptr<apptest::QuickTestHooks> _hooks;
    apptest::QmlWarningLog _warnings;
    apptest::QuickItemReach _reach;
};
