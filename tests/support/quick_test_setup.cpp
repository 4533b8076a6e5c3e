/*
 * Builds what the Quick suites share in the order Qt Quick Test calls the slots: the home and the
 * suite's hooks once, then the import path and context properties for each engine, and at the end
 * the teardown.
 */
#include "quick_test_setup.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>

namespace {
apptest::QuickTestHooksFactory& hooksFactory()
{
    // A local static is ready at first use, so a registrar in another source can set it during
    // static initialization, whatever the order.
    static apptest::QuickTestHooksFactory factory = nullptr;
    return factory;
}
}  // namespace

void apptest::QmlWarningLog::add(const QList<QQmlError>& errors)
{
    for (const QQmlError& e : errors)
        _lines << e.toString();
}

apptest::QuickTestHooksRegistrar::QuickTestHooksRegistrar(QuickTestHooksFactory factory)
{
    // One suite, one set of hooks: a second would silently replace the first.
    Q_ASSERT(!hooksFactory());
    hooksFactory() = factory;
}

void QuickTestSetup::applicationAvailable()
{
    // Made first because the hooks' factory takes a reference to it.
    _env = std::make_unique<TestEnv>();
    if (hooksFactory())
        _hooks = hooksFactory()(*_env);
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
    // APP_RENDER_DIR: where the cases save a PNG of what they create (empty: none).
    const QString renderDir = qEnvironmentVariable("APP_RENDER_DIR");
    if (!renderDir.isEmpty())
        QDir().mkpath(renderDir);
    engine->rootContext()->setContextProperty(QStringLiteral("appRenderDir"), renderDir);
    // Connected before the hooks run, so warnings they cause are logged too.
    connect(engine, &QQmlEngine::warnings, &_warnings, &apptest::QmlWarningLog::add);
    engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"), &_warnings);
    engine->rootContext()->setContextProperty(QStringLiteral("userInput"), &_reach);
    if (_hooks)
        _hooks->qmlEngineAvailable(engine);
}

void QuickTestSetup::cleanupTestCase()
{
    _hooks.reset();
    _env.reset();
}
