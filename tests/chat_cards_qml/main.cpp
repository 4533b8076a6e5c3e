// Runs the transcript cards' QML test cases against the statically linked App.Core, App.Theme and
// App.Views modules, with the local service started for them and a signed-in token.
#include "support/local_service_fixture.h"
#include "support/test_env.h"

#include <QDateTime>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

// Links the static QML plugins into the test binary and hands Qt Quick Test a setup object whose
// slots it calls by name. The service starts first, because it issues the token kept in the
// environment's secure store and supplies the address the cases read as apiBase.
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

class ChatCardsQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        _env = std::make_unique<TestEnv>();
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        // A failed start ends the whole run here, since the token below has to come from a running
        // service.
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _env->secureStore->values.insert(QStringLiteral("access_token"), _service->issueToken("usr-mendara-owner", "mendara"));
        // Expiry is epoch milliseconds as decimal text, 3,600,000 ms or one hour ahead.
        _env->secureStore->values.insert(QStringLiteral("token_expires_at"),
                                         QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        QString renderDir = qEnvironmentVariable("APP_RENDER_DIR");
        // With the variable unset no directory is made, but appRenderDir is still defined, as an
        // empty string.
        if (!renderDir.isEmpty())
            QDir().mkpath(renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("appRenderDir"), renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("apiBase"), _service->baseUrl(MicroserviceHost::api));
    }

    void cleanupTestCase()
    {
        // Torn down in the reverse of the order they were made.
        _service.reset();
        _env.reset();
    }

private:
    std::unique_ptr<TestEnv> _env;
    std::unique_ptr<LocalServiceFixture> _service;
};

QUICK_TEST_MAIN_WITH_SETUP(test_chat_cards_qml, ChatCardsQmlSetup)

#include "main.moc"
