// Runs the QML test cases under qml/ against the statically linked App.Core and App.Theme modules.
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>
#include <utility>

Q_IMPORT_QML_PLUGIN(App_BasePlugin)
Q_IMPORT_QML_PLUGIN(App_ServicesPlugin)
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)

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

// The QML types the theme module declares, read from its qmldir, so a type added later is
// created by the test without anyone listing it.
static QStringList themeModuleTypes()
{
    QFile qmldir(QStringLiteral(":/App/Theme/qmldir"));
    if (!qmldir.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression typeLine(QStringLiteral("^([A-Z]\\w*) [0-9.]+ \\S+\\.qml$"));
    QStringList names;
    for (const QString& line : QString::fromUtf8(qmldir.readAll()).split(u'\n')) {
        const auto m = typeLine.match(line.trimmed());
        if (m.hasMatch() && !names.contains(m.captured(1)))
            names << m.captured(1);
    }
    return names;
}

class ThemeQmlSetup : public QObject {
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
        engine->rootContext()->setContextProperty(QStringLiteral("themeTypes"), themeModuleTypes());
        connect(engine, &QQmlEngine::warnings, &_warnings, &QmlWarningLog::add);
        engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"), &_warnings);
    }

    void cleanupTestCase() { _env.reset(); }

private:
    std::unique_ptr<TestEnv> _env;
    QmlWarningLog _warnings;
};

QUICK_TEST_MAIN_WITH_SETUP(test_theme_qml, ThemeQmlSetup)

#include "main.moc"
