// What the reviews suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("reviewsService"): scripted failures and the
// journal.
#include "pages/reviews/kept_review_replies.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/session_access.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/service_locator.h"
#include "services/user_feedback.h"
#include "support/quick_service_control.h"
#include "support/quick_service_hooks.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class ReviewsQmlService : public apptest::QuickServiceControl {
    Q_OBJECT
public:
    explicit ReviewsQmlService(LocalServiceFixture* service) : QuickServiceControl(service)
    {
        DioClient::appContext = this;  // as with the app's window, so the client toasts its failures
    }
    ~ReviewsQmlService() override { DioClient::appContext = nullptr; }
    // The next answer to `method` `path` is `status` with the JSON text `body`.
    Q_INVOKABLE void answerJson(const QString& method, const QString& path, int status, const QString& body)
    {
        _service->script(QStringLiteral("api"), method, path, status, nlohmann::ordered_json::parse(body.toStdString()));
    }
    // The demo owner signed in as the app signs in (the read-state calls need a signed-in user).
    Q_INVOKABLE bool signInAsDemo()
    {
        auto user = apptest::waitForOrThrow(ServiceLocator::instance().authService().signInWithEmail(
            QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026")));
        _service->clearJournal();
        return user.has_value();
    }
    // Where the app was sent (a tapped notification opens its page through this) and what it toasted.
    Q_INVOKABLE QStringList locations() const { return _feedback.locations; }
    Q_INVOKABLE QStringList toasts() const { return _feedback.toasts; }
    // A toast reads "title / message" (its title alone when it has none).
    QString toastText(const QString& title, const QString& message) const override
    {
        return message.isEmpty() ? title : title + QStringLiteral(" / ") + message;
    }
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, int times = 1)
    {
        answerNextWithError(method, path, status, times);
    }
    Q_INVOKABLE void reset()
    {
        SessionAccess::clearSessionContext();
        _feedback.toasts.clear();
        _feedback.locations.clear();
        ServiceLocator::instance().authService().resetForTesting();
        // The replies an earlier case kept on leaving a review.
        KeptReviewReplies::clear();
        reseedSignedIn(false);
    }
};

namespace {
class ReviewsQmlHooks : public apptest::ServiceControlHooks<ReviewsQmlService> {
public:
    explicit ReviewsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("reviewsService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ReviewsQmlHooks)

#include "reviews_qml_hooks.moc"
