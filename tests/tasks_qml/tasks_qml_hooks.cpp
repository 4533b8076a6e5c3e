// What the tasks suite adds to the shared set-up: the local service with its seeded tasks and a
// signed-in token of the demo owner, and its journal for the cases ("localService").
#include "quick_test_setup.h"
#include "models/json_reader.h"
#include "services/preferences.h"
#include "services/secure_store.h"
#include "support/quick_service_hooks.h"
#include "support/wait_for.h"
#include "view_models/chat/answer_images.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class TasksQmlService : public QObject {
    Q_OBJECT
public:
    explicit TasksQmlService(LocalServiceFixture* service) : _service(service) {}
    // The requests of one method and path since the last clear.
    Q_INVOKABLE int count(const QString& method, const QString& path)
    {
        int n = 0;
        for (const auto& e : _service->journal())
            if (Json::string(e, "method") == method && Json::string(e, "path") == path)
                ++n;
        return n;
    }
    Q_INVOKABLE QString lastBody(const QString& method, const QString& path)
    {
        QString body;
        for (const auto& e : _service->journal())
            if (Json::string(e, "method") == method && Json::string(e, "path") == path)
                body = QString::fromStdString(e["body"].dump());
        return body;
    }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }
    Q_INVOKABLE QString preference(const QString& key) { return Preferences::instance().getString(key).value_or(QString()); }
    Q_INVOKABLE void removePreference(const QString& key) { Preferences::instance().remove(key); }
    // The seeds again; the reseed drops every issued token, so the owner signs in anew.
    Q_INVOKABLE void reset()
    {
        _service->reset();
        apptest::signInAgain(*_service);
    }

private:
    LocalServiceFixture* _service;
};

namespace {
class TasksQmlHooks : public apptest::QuickTestHooks {
public:
    explicit TasksQmlHooks(TestEnv& env)
    {
        _service = apptest::startServiceSignedIn(env);
        _control = std::make_unique<TasksQmlService>(_service.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("localService"), _control.get());
        // The thumbnails and the viewer load pictures as the app's window does.
        engine->addImageProvider(QLatin1String(AnswerImages::kProviderId), new AnswerImageProvider);
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<TasksQmlService> _control;
};
}  // namespace

APP_QUICK_TEST_HOOKS(TasksQmlHooks)

#include "tasks_qml_hooks.moc"
