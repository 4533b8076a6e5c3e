// Runs the conversation page's QML test cases against the statically linked App.Core, App.Theme
// and App.Views modules, with the local service started for them and a signed-in token.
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

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

class ChatQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        _env = std::make_unique<TestEnv>();
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _env->secureStore->values.insert(QStringLiteral("access_token"), _service->issueToken("usr-mendara-owner", "mendara"));
        _env->secureStore->values.insert(QStringLiteral("token_expires_at"),
                                         QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
        // A conversation of three pages for the older-page case.
        nlohmann::ordered_json messages = nlohmann::ordered_json::array();
        for (int i = 0; i < 120; ++i)
            messages.push_back({{"id", "long-" + std::to_string(i)},
                                {"content", "Message number " + std::to_string(i) + (i % 3 ? "" : "\n\nwith a second paragraph")},
                                {"metadata", {{"role", i % 2 ? "assistant" : "user"}}},
                                {"createdAt", "2026-01-01T10:00:00Z"}});
        _service->insertRecord("conversations", {{"id", "conv-long"}, {"title", "A long conversation"}, {"messages", messages}},
                               "mendara", "usr-mendara-owner");
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        QString renderDir = qEnvironmentVariable("APP_RENDER_DIR");
        if (!renderDir.isEmpty())
            QDir().mkpath(renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("appRenderDir"), renderDir);
    }

    void cleanupTestCase()
    {
        _service.reset();
        _env.reset();
    }

private:
    std::unique_ptr<TestEnv> _env;
    std::unique_ptr<LocalServiceFixture> _service;
};

QUICK_TEST_MAIN_WITH_SETUP(test_chat_qml, ChatQmlSetup)

#include "main.moc"
