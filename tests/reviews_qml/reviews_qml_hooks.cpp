// What the reviews suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("reviewsService"): scripted failures and the
// journal.
#include "quick_test_setup.h"
#include "services/session_access.h"
#include "support/quick_service_hooks.h"

#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class ReviewsQmlService : public QObject {
    Q_OBJECT
public:
    explicit ReviewsQmlService(LocalServiceFixture* service) : _service(service) {}
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, int delayMs = 0, int times = 1)
    {
        _service->script(QStringLiteral("api"), method, path, status, {{"status", "error"}, {"message", "Server error"}}, times,
                         delayMs);
    }
    Q_INVOKABLE void reset()
    {
        SessionAccess::clearSessionContext();
        _service->reset();
        apptest::signInAgain(*_service);
    }
    // The journal's requests whose path starts with `prefix`: {method, path, target, query, body}.
    Q_INVOKABLE QVariantList requests(const QString& prefix)
    {
        QVariantList out;
        for (const auto& e : _service->journal()) {
            const QString path = QString::fromStdString(e.value("path", std::string()));
            if (path.startsWith(prefix))
                out.append(QJsonDocument::fromJson(QByteArray::fromStdString(e.dump())).toVariant());
        }
        return out;
    }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }

private:
    LocalServiceFixture* _service;
};

namespace {
class ReviewsQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ReviewsQmlHooks(TestEnv& /*env*/)
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _control = std::make_unique<ReviewsQmlService>(_service.get());
        _control->reset();
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("reviewsService"), _control.get());
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<ReviewsQmlService> _control;
};
}  // namespace

APP_QUICK_TEST_HOOKS(ReviewsQmlHooks)

#include "reviews_qml_hooks.moc"
