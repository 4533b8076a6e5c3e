// Runs the conversation page's QML test cases against the statically linked App.Core, App.Theme
// and App.Views modules, with the local service started for them and a signed-in token.
#include "config/env_config.h"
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

// Builds a Qt Quick Test program around one local service that is seeded with conversations before
// any QML loads. The setup object starts the service, stores a token for the user who owns the
// seeded records, and then gives each QML engine the service's address and a control object.
// Through that object, named localService in QML, a case cuts off the assistant or scripts its
// answer while the test runs. The control borrows the service by raw pointer, so the service has
// to outlive it.
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

// What the QML cases may do to the local service: take the assistant's port off the network (a
// connection refused, as offline), or make its next answer stall after a first token.
class ChatQmlService : public QObject {
    Q_OBJECT
public:
    explicit ChatQmlService(LocalServiceFixture* service) : _service(service) {}
    // Unreachable is done by pointing the assistant at port 1, where normally nothing listens, so
    // a connection is refused at once instead of timing out. The other three ports are passed
    // again unchanged, and the service itself keeps running, so a later call with true restores
    // the assistant. The override outlasts the call: a case that turns the assistant off has to
    // turn it back on for those after it.
    Q_INVOKABLE void setAssistantReachable(bool reachable)
    {
        EnvConfig::overrideLocalPortsForTesting(_service->apiPort(), _service->authPort(), _service->smPort(),
                                                reachable ? _service->aiPort() : 1);
    }
    // The next answer streams `tokens` tokens of text, `gapMs` apart, then stops without ending.
    Q_INVOKABLE void scriptLongAnswer(int tokens, int gapMs)
    {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        for (int i = 0; i < tokens; ++i) {
            const std::string text = i % 12 == 11 ? "line " + std::to_string(i) + ".\n\n" : "word" + std::to_string(i) + " ";
            // The first token carries no delay, so 24 tokens with a gap of 50 ask for 23 gaps,
            // 1150 ms in all.
            events.push_back({{"data", {{"text", text}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}},
                              {"delayMs", i == 0 ? 0 : gapMs}});
        }
        events.push_back({{"data", "[DONE]"}});
        _service->script(
            {{"role", "ai"}, {"method", "POST"}, {"path", "/conversation/respond"}, {"status", 200}, {"events", events}});
    }

private:
    LocalServiceFixture* _service;
};

class ChatQmlSetup : public QObject {
    Q_OBJECT
public slots:
    // Runs once, before any engine exists, so the records seeded here are shared by all the test
    // files and keep what earlier cases did to them.
    void applicationAvailable()
    {
        _env = std::make_unique<TestEnv>();
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        // The token names the same user and brand that the records below are inserted under.
        _env->secureStore->values.insert(QStringLiteral("access_token"), _service->issueToken("usr-mendara-owner", "mendara"));
        _env->secureStore->values.insert(QStringLiteral("token_expires_at"),
                                         QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
        // A conversation of three pages for the older-page case.
        nlohmann::ordered_json messages = nlohmann::ordered_json::array();
        // Even numbers are the user's and odd ones the assistant's, and each third message, from 0
        // on, has a second paragraph so that row heights differ. All 120 share one createdAt, so
        // their order rests on their place in the array, not on time.
        for (int i = 0; i < 120; ++i)
            messages.push_back({{"id", "long-" + std::to_string(i)},
                                {"content", "Message number " + std::to_string(i) + (i % 3 ? "" : "\n\nwith a second paragraph")},
                                {"metadata", {{"role", i % 2 ? "assistant" : "user"}}},
                                {"createdAt", "2026-01-01T10:00:00Z"}});
        _service->insertRecord("conversations", {{"id", "conv-long"}, {"title", "A long conversation"}, {"messages", messages}},
                               "mendara", "usr-mendara-owner");
        // A short conversation the floating composer sends into.
        nlohmann::ordered_json two = nlohmann::ordered_json::array();
        two.push_back({{"id", "attach-0"},
                       {"content", "What is on today?"},
                       {"metadata", {{"role", "user"}}},
                       {"createdAt", "2026-01-02T09:00:00Z"}});
        two.push_back({{"id", "attach-1"},
                       {"content", "Two calls and the budget review."},
                       {"metadata", {{"role", "assistant"}}},
                       {"createdAt", "2026-01-02T09:00:05Z"}});
        // An answer made only of files.
        nlohmann::ordered_json files = nlohmann::ordered_json::array();
        files.push_back({{"id", "files-0"},
                         {"content", "Draft the two letters"},
                         {"metadata", {{"role", "user"}}},
                         {"createdAt", "2026-01-03T09:00:00Z"}});
        nlohmann::ordered_json artifacts = nlohmann::ordered_json::array();
        for (const char* name : {"Letter to donors.md", "Letter to volunteers.md"})
            artifacts.push_back(
                {{"artifactId", std::string("art-") + name}, {"fileName", name}, {"kind", "markdown"}, {"role", "CREATED"}});
        // The content is empty on purpose: the files in the metadata are all this answer has to
        // show.
        files.push_back({{"id", "files-1"},
                         {"content", ""},
                         {"metadata", {{"role", "assistant"}, {"artifacts", artifacts}}},
                         {"createdAt", "2026-01-03T09:00:05Z"}});
        _service->insertRecord("conversations", {{"id", "conv-files"}, {"title", "Letters"}, {"messages", files}}, "mendara",
                               "usr-mendara-owner");
        _service->insertRecord("conversations", {{"id", "conv-attach"}, {"title", "Today"}, {"messages", two}}, "mendara",
                               "usr-mendara-owner");
        // Short conversations of their own for the offline send, the long answer and the one
        // opened in place of another.
        for (const char* id : {"conv-offline", "conv-follow", "conv-next"})
            _service->insertRecord("conversations", {{"id", id}, {"title", "Today"}, {"messages", two}}, "mendara",
                                   "usr-mendara-owner");
    }

    // Qt Quick Test calls this for each QML test file, with the context properties set before the
    // file loads.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        QString renderDir = qEnvironmentVariable("APP_RENDER_DIR");
        if (!renderDir.isEmpty())
            QDir().mkpath(renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("appRenderDir"), renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("apiBase"), _service->baseUrl(MicroserviceHost::api));
        // A new control replaces the one made for the previous file; the service stays the same.
        _control = std::make_unique<ChatQmlService>(_service.get());
        // The context does not take ownership, so _control has to stay alive while the engine uses
        // it.
        engine->rootContext()->setContextProperty(QStringLiteral("localService"), _control.get());
    }

    void cleanupTestCase()
    {
        // The control goes first because it holds a plain pointer to the service.
        _control.reset();
        _service.reset();
        _env.reset();
    }

private:
    std::unique_ptr<TestEnv> _env;
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<ChatQmlService> _control;
};

// Generates main() and finds the slots above through the meta-object, so renaming one would
// silently stop it from being called.
QUICK_TEST_MAIN_WITH_SETUP(test_chat_qml, ChatQmlSetup)

#include "main.moc"
