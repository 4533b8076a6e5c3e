// Runs the composer's QML cases against the statically linked App modules, with a helper that
// drives an input method's composition the way a Chinese, Japanese or Korean input method does.
#include "support/test_env.h"
#include "theme/elegant_toast.h"

#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(App_BasePlugin)
Q_IMPORT_QML_PLUGIN(App_ServicesPlugin)
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

class InputMethodDriver : public QObject {
    Q_OBJECT
public:
    // Pre-edit text, as while the user is still choosing characters.
    Q_INVOKABLE void compose(QQuickItem* item, const QString& preedit)
    {
        QList<QInputMethodEvent::Attribute> attrs{{QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()}};
        QInputMethodEvent e(preedit, attrs);
        QCoreApplication::sendEvent(item, &e);
    }
    // The chosen text committed; the pre-edit ends.
    Q_INVOKABLE void commit(QQuickItem* item, const QString& text)
    {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(item, &e);
    }
    Q_INVOKABLE QStringList toasts() const
    {
        QStringList out;
        for (const auto& t : ToastQueue::instance().history())
            out << t.title;
        return out;
    }
    Q_INVOKABLE void clearToasts() { ToastQueue::instance().clearHistory(); }
};

class ComposerQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { _env = std::make_unique<TestEnv>(); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        QString renderDir = qEnvironmentVariable("APP_RENDER_DIR");
        if (!renderDir.isEmpty())
            QDir().mkpath(renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("appRenderDir"), renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("ime"), &_ime);
    }
    void cleanupTestCase() { _env.reset(); }

private:
    std::unique_ptr<TestEnv> _env;
    InputMethodDriver _ime;
};

QUICK_TEST_MAIN_WITH_SETUP(test_composer_qml, ComposerQmlSetup)

#include "main.moc"
