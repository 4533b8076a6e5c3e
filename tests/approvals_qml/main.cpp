// Runs the approval cards' QML test cases against the statically linked App.Core, App.Theme and App.Views modules.
#include "support/test_env.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>
#include <utility>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

// Collects the engine's QML warnings so a case can assert that a control loaded cleanly.
class QmlWarningLog : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QStringList take() { return std::exchange(_lines, {}); }
    void add(const QList<QQmlError>& errors)
    {
        for (const QQmlError& e : errors)
            _lines << e.toString();
    }

private:
    QStringList _lines;
};

class ApprovalsQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { _env = std::make_unique<TestEnv>(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // APP_RENDER_DIR: where the cases save a PNG of every control they create (empty: none).
        QString renderDir = qEnvironmentVariable("APP_RENDER_DIR");
        if (!renderDir.isEmpty())
            QDir().mkpath(renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("appRenderDir"), renderDir);
        connect(engine, &QQmlEngine::warnings, &_warnings, &QmlWarningLog::add);
        engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"), &_warnings);
    }

    void cleanupTestCase() { _env.reset(); }

private:
    std::unique_ptr<TestEnv> _env;
    QmlWarningLog _warnings;
};

QUICK_TEST_MAIN_WITH_SETUP(test_approvals_qml, ApprovalsQmlSetup)

#include "main.moc"
