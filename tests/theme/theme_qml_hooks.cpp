// What the theme suite adds to the shared set-up: the QML types the theme module declares.
#include "quick_test_setup.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

namespace {
// The QML types the theme module declares, read from its qmldir, so a type added later is
// created by the test without anyone listing it.
QStringList themeModuleTypes()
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

class ThemeQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ThemeQmlHooks(TestEnv&) {}
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("themeTypes"), themeModuleTypes());
    }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ThemeQmlHooks)
