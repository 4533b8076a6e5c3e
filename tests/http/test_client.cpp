// The HTTP client and the authentication service against the local service over loopback.
#include "settle_requests.h"
#include "wait_for.h"
#include "core/app_router.h"
#include "core/team_switch.h"
#include "config/brand_config.h"
#include "journal_header.h"
#include "local_service_fixture.h"
#include "main/app_wiring.h"
#include "pages/auth/auth_state.h"
#include "pages/auth/login_view_model.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/logging_http_client.h"
#include "services/setup_session_service.h"
#include "test_env.h"
#include "test_main.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "services/session_access.h"
#include "services/session_context_cache.h"
#include "services/user_service.h"
#include "utils/app_clock.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <memory>

namespace {
const QString kOwnerEmail = QStringLiteral("demo@mendara.example");
const QString kOwnerPassword = QStringLiteral("Nerio-Demo-2026");

QString headerOf(const ordered_json& entry, const QString& name)
{
    return apptest::journalHeader(entry, name).value_or(QStringLiteral("<absent>"));
}

QList<ordered_json> entries(LocalServiceFixture& service, const QString& method, const QString& path)
{
    QList<ordered_json> out;
    for (const auto& e : service.journal())
        if (Json::qstr(e["method"]) == method && Json::qstr(e["path"]) == path)
            out << e;
    return out;
}

int toastsTitled(const QString& title)
{
    int n = 0;
    for (const auto& t : ToastQueue::instance().history())
        if (t.title == title)
            ++n;
    return n;
}

// Waits for a task and passes its exception on (QCoro's waitFor would wait forever for it).
template <typename T>
decltype(auto) wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}

QStringList secureKeys(MemorySecureStore* store)
{
    QStringList keys = store->values.keys();
    keys.sort();
    return keys;
}

// A host that is not the app's service, on a port of its own: it keeps the head of every request
// it receives and answers each with `status` and an empty JSON object.
class OtherHost {
public:
    explicit OtherHost(int status) : _status(status)
    {
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { _read(socket); });
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()) + path; }
    QList<QByteArray> heads;

private:
    void _read(QTcpSocket* socket)
    {
        QByteArray& pending = _pending[socket];
        pending += socket->readAll();
        const int end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        heads << pending.left(end).toLower();
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(_status) +
                                " X\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        socket->write(head);
        socket->disconnectFromHost();
    }
    int _status;
    QTcpServer _server;
    QHash<QTcpSocket*, QByteArray> _pending;
};
}  // namespace

class ClientTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QObject> context;

    void signIn()
    {
        wait(AuthService::instance().signInWithEmail(kOwnerEmail, kOwnerPassword));
        QVERIFY(AuthService::instance().hasUser());
    }
    DioResponse get(const QString& path, RequestOptions o = {}) { return wait(DioClient::instance().get(path, o)); }
    // The signed-in session holds an administrator's membership in `leader`'s team and acts for it.
    static void actForTeamOf(const QString& leader)
    {
        ordered_json session = AuthService::instance().sessionContext()->toJson();
        session["teamMemberships"] = ordered_json::array({{{"operatorId", Json::sstr(leader)},
                                                           {"leaderId", Json::sstr(leader)},
                                                           {"role", "ADMIN"},
                                                           {"permissions", ordered_json::object()}}});
        AuthService::instance().setSessionContext(SessionContext::fromJson(session));
        Preferences::instance().setString(QStringLiteral("lastLeaderId"), leader);
    }
    // Signed in as far as the app knows, with an access token the backend no longer knows.
    void signedInWithARevokedToken()
    {
        signIn();
        authState().setAuthenticated(true);
        env->put(QStringLiteral("access_token"), QStringLiteral("revoked-token"));
    }
    // What an account leaves in the preferences that a signed-out start must forget, but for the
    // theme and the migration flag, which are the device's.
    static void leaveAccountPreferences()
    {
        Preferences::instance().setString(QStringLiteral("lastLeaderId"), QStringLiteral("usr-x"));
        Preferences::instance().setString(QStringLiteral("scope.currentSubjectId"), QStringLiteral("s1"));
        Preferences::instance().setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        Preferences::instance().setBool(AuthService::migrationFlagKey, true);
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        context = std::make_unique<QObject>();
        AppRouter::createRouter(context.get());
        wait(DioClient::instance().init());
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->reset();
        service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/auth/config"),
                         ordered_json{{"accessTokenTtlSeconds", 3600}});
        AuthService::instance().resetForTesting();
        AuthService::instance().retryBaseDelayMs = 10;
        SessionContextCache::clear();
        DioClient::appContext = context.get();
        DioClient::brandMismatchDialogPresenter = nullptr;
        ToastQueue::instance().clearHistory();
        authState().setAuthenticated(false);
    }
    void cleanup()
    {
        DioClient::appContext = nullptr;
        env.reset();
    }
    void cleanupTestCase() { service.reset(); }

    // The client's headers in every case of the header table.
    void headers_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("skipAuth");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("bearer");
        QTest::addColumn<bool>("delegation");
        QTest::newRow("signed in") << true << false << ""
                                   << "/user/profile" << true << false;
        QTest::newRow("skip auth") << true << true << ""
                                   << "/user/profile" << false << false;
        QTest::newRow("no token") << false << false << ""
                                  << "/user/profile" << false << false;
        QTest::newRow("acting for a leader") << true << false << "usr-lead-1"
                                             << "/user/profile" << true << true;
        QTest::newRow("leader on /auth/") << true << false << "usr-lead-1"
                                          << "/auth/me" << true << false;
    }
    void headers()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, skipAuth);
        QFETCH(QString, leader);
        QFETCH(QString, path);
        QFETCH(bool, bearer);
        QFETCH(bool, delegation);
        if (signedIn) {
            signIn();
            QVERIFY(wait(AuthService::instance().fetchSessionContext()));
        }
        if (!leader.isEmpty()) {
            // Delegation needs a membership in the leader's team.
            actForTeamOf(leader);
        }
        service->clearJournal();
        RequestOptions o;
        o.headers.insert("X-Brand", "forged");
        o.headers.insert("x-client-type", "WEB");
        if (skipAuth)
            o.extra.insert(QStringLiteral("skipAuthInterceptor"), true);
        try {
            get(path, o);
        } catch (const DioException&) {
        }
        const auto sent = entries(*service, QStringLiteral("GET"), path);
        QVERIFY(!sent.isEmpty());  // a refused request is retried once after a refresh
        const auto& e = sent.first();
        QCOMPARE(headerOf(e, QStringLiteral("X-Brand")), QStringLiteral("mendara"));
        QCOMPARE(headerOf(e, QStringLiteral("x-client-type")), QStringLiteral("MOBILE"));
        const QString token = env->secureStore->values.value(QStringLiteral("access_token"));
        QCOMPARE(headerOf(e, QStringLiteral("Authorization")),
                 bearer ? QStringLiteral("Bearer ") + token : QStringLiteral("<absent>"));
        QCOMPARE(headerOf(e, QStringLiteral("X-Quorvel-Effected-Id")), delegation ? leader : QStringLiteral("<absent>"));
        QCOMPARE(headerOf(e, QStringLiteral("X-Quorvel-Effector-Id")),
                 delegation ? QStringLiteral("usr-mendara-owner") : QStringLiteral("<absent>"));
    }

    // A refresh or sign-out written through the process store shows on the very next request, and
    // the request reads its token without asking the platform store.
    void nextRequestCarriesTheTokenLastWritten_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("token replaced") << false;
        QTest::newRow("token deleted") << true;
    }
    void nextRequestCarriesTheTokenLastWritten()
    {
        QFETCH(bool, deleted);
        signIn();
        get(QStringLiteral("/user/profile"));
        const QString fresh = service->issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
        if (deleted)
            wait(SecureStore::instance().remove(QStringLiteral("access_token")));
        else
            env->put(QStringLiteral("access_token"), fresh);
        service->clearJournal();
        const int platformReads = env->secureStore->readCount;
        try {
            get(QStringLiteral("/user/profile"));
        } catch (const DioException&) {
        }
        const auto sent = entries(*service, QStringLiteral("GET"), QStringLiteral("/user/profile"));
        QVERIFY(!sent.isEmpty());
        QCOMPARE(headerOf(sent.first(), QStringLiteral("Authorization")),
                 deleted ? QStringLiteral("<absent>") : QStringLiteral("Bearer ") + fresh);
        if (!deleted)
            QCOMPARE(env->secureStore->readCount, platformReads);
    }

    void bodyCap_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("200") << 200;
        QTest::newRow("201") << 201;
    }
    void bodyCap()
    {
        QFETCH(int, length);
        // "{note: " + text + "}" is the map form: 8 characters around the text.
        const QString text(length - 8, QLatin1Char('x'));
        try {
            wait(DioClient::instance().post(QStringLiteral("/__nothing"), ordered_json{{"note", Json::sstr(text)}}));
        } catch (const DioException&) {
        }
        const QString bodyText = QStringLiteral("{note: ") + text + QLatin1Char('}');
        QCOMPARE(bodyText.size(), length);
        const QString log = env->logText();
        if (length <= 200)
            QVERIFY(log.contains(QStringLiteral(" [Data: ") + bodyText + QStringLiteral("]\n")));
        else
            QVERIFY(log.contains(QStringLiteral(" [Data: ") + bodyText.left(200) + QStringLiteral("...]\n")));
    }

    // What the service answered stays whole where it is kept, however often it is handed out: the
    // plan keeps its name and dates for the page that reads it later, and the cached session
    // context is the same on every serve.
    void keptAnswersStayWhole()
    {
        signIn();
        wait(AuthService::instance().fetchSubscriptionDetails());
        const auto& plan = AuthService::instance().subscriptionDetails();
        QVERIFY(plan);
        QCOMPARE(plan->planName, std::optional<QString>(QStringLiteral("Concierge")));
        QVERIFY(plan->creditResetDate && plan->creditResetDate->isValid());
        QVERIFY(plan->currentPeriodEnd && plan->currentPeriodEnd->isValid());

        SessionContextCache::clear();
        auto clearCache = qScopeGuard([] { SessionContextCache::clear(); });
        const auto fetch = [] { return AuthService::instance().fetchSessionContext(); };
        QVERIFY(wait(SessionContextCache::getSessionContext(fetch)));
        for (int serve = 0; serve < 2; ++serve) {
            const auto cached = wait(SessionContextCache::getSessionContext(fetch));
            QVERIFY(cached);
            QCOMPARE(cached->userId, QStringLiteral("usr-mendara-owner"));
        }
    }

    void signInLogsPasswordMasked()
    {
        signIn();
        const QString log = env->logText();
        QVERIFY(log.contains(QStringLiteral("{email: demo@mendara.example, password: ***, origin: mobile}")));
        QVERIFY(!log.contains(kOwnerPassword));
        QVERIFY(!log.contains(env->secureStore->values.value(QStringLiteral("access_token"))));
        QVERIFY(!log.contains(env->secureStore->values.value(QStringLiteral("refresh_token"))));
    }

    void secretsMaskedInEveryBodyForm()
    {
        signIn();
        RequestOptions o;
        o.query = {{QStringLiteral("token"), QStringLiteral("q-secret-1")}, {QStringLiteral("page"), QStringLiteral("2")}};
        try {
            get(QStringLiteral("/__nothing"), o);
        } catch (const DioException&) {
        }
        try {
            wait(DioClient::instance().requestRaw("POST", QStringLiteral("/__nothing"), R"({"password":"raw-secret-2"})",
                                                  "application/json"));
        } catch (const DioException&) {
        }
        try {
            wait(DioClient::instance().upload(
                QStringLiteral("/__nothing"),
                {MultipartField{QStringLiteral("apiKey"), QStringLiteral("form-secret-3"), {}, {}, {}, {}}}));
        } catch (const DioException&) {
        }
        const QString log = env->logText();
        for (const char* secret : {"q-secret-1", "raw-secret-2", "form-secret-3"})
            QVERIFY2(!log.contains(QLatin1String(secret)), secret);
        QVERIFY(log.contains(QStringLiteral("token=***&page=2")));
        QVERIFY(log.contains(QStringLiteral("FormData{apiKey: ***}")));
    }

    void errorBodiesCapped()
    {
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/big"), 500,
                        ordered_json{{"message", std::string(3000, 'e')}});
        QVERIFY_THROWS_EXCEPTION(DioException, get(QStringLiteral("/big")));
        for (const QString& line : env->logText().split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("[ERROR]")))
                QVERIFY(line.size() < 700);
        QCOMPARE(toastsTitled(QStringLiteral("Server error. Please try again later.")), 1);
    }

    void failingLogWriteNeverFailsTheRequest()
    {
        signIn();
        // The log folder's place is taken by a file: every append fails.
        QFile blocker(env->path() + QStringLiteral("/blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FileLogger::setDirectoryForTesting(blocker.fileName());
        QVERIFY(!FileLogger::log(QStringLiteral("probe")));
        QCOMPARE(get(QStringLiteral("/user/profile")).statusCode, 200);
    }

    void concurrentExpiredRequestsShareOneRefresh()
    {
        signIn();
        const QString oldToken = env->secureStore->values.value(QStringLiteral("access_token"));
        env->put(QStringLiteral("token_expires_at"),
                 QString::number(AppClock::msecsSinceEpoch() + 5000));  // inside the 10 s margin
        service->clearJournal();
        const int before = DioClient::instance().refreshCount();
        std::vector<QCoro::Task<DioResponse>> tasks;
        for (int i = 0; i < 10; ++i)
            tasks.push_back(DioClient::instance().get(QStringLiteral("/user/profile")));
        for (auto& t : tasks)
            QCOMPARE(wait(std::move(t)).statusCode, 200);
        QCOMPARE(DioClient::instance().refreshCount() - before, 1);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        const QString newToken = env->secureStore->values.value(QStringLiteral("access_token"));
        QVERIFY(newToken != oldToken);
        const auto sent = entries(*service, QStringLiteral("GET"), QStringLiteral("/user/profile"));
        QCOMPARE(sent.size(), 10);
        for (const auto& e : sent)
            QCOMPARE(headerOf(e, QStringLiteral("Authorization")), QStringLiteral("Bearer ") + newToken);
        QVERIFY(!env->logText().contains(oldToken));
    }

    // The token check that the chat's turns and the voice socket make before they read the token
    // themselves: a valid token stays, an expiring one is refreshed first, and one that cannot be
    // refreshed says so; the caller goes on in every case.
    void tokenCheckBeforeAnOwnRequest_data()
    {
        QTest::addColumn<qint64>("expiresInMs");
        QTest::addColumn<bool>("refreshToken");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("valid") << qint64(3600000) << true << true << 0;
        QTest::newRow("expiring") << qint64(5000) << true << true << 1;
        QTest::newRow("expired") << qint64(-1000) << true << true << 1;
        QTest::newRow("expired, no refresh token") << qint64(-1000) << false << false << 0;
    }
    void tokenCheckBeforeAnOwnRequest()
    {
        QFETCH(qint64, expiresInMs);
        QFETCH(bool, refreshToken);
        QFETCH(bool, valid);
        QFETCH(int, refreshes);
        signIn();
        const QString before = env->secureStore->values.value(QStringLiteral("access_token"));
        env->put(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() + expiresInMs));
        if (!refreshToken)
            wait(SecureStore::instance().remove(QStringLiteral("refresh_token")));
        service->clearJournal();
        QCOMPARE(wait(DioClient::instance().ensureValidToken()), valid);
        QCOMPARE(int(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size()), refreshes);
        QCOMPARE(env->secureStore->values.value(QStringLiteral("access_token")) != before, refreshes > 0);
    }

    void unauthorizedIsRetriedOnceAfterRefresh()
    {
        signIn();
        // The client believes the token is valid; the backend no longer knows it.
        env->put(QStringLiteral("access_token"), QStringLiteral("revoked-token"));
        service->clearJournal();
        QCOMPARE(get(QStringLiteral("/user/profile")).statusCode, 200);
        QCOMPARE(entries(*service, QStringLiteral("GET"), QStringLiteral("/user/profile")).size(), 2);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        QCOMPARE(ToastQueue::instance().history().size(), 0);
        QVERIFY(AuthService::instance().hasUser());
    }

    void secondUnauthorizedIsPassedOnWithoutAnotherRefresh()
    {
        signIn();
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/user/profile"), 401,
                        ordered_json{{"message", "Token expired"}}, 2);
        service->clearJournal();
        QVERIFY_THROWS_EXCEPTION(DioException, get(QStringLiteral("/user/profile")));
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        QCOMPARE(entries(*service, QStringLiteral("GET"), QStringLiteral("/user/profile")).size(), 2);
        QVERIFY(AuthService::instance().hasUser());
        QCOMPARE(DioClient::instance().sessionExpiryCount(), 0 + DioClient::instance().sessionExpiryCount());
    }

    // A refusal of the token a request went out with, arriving after another session stored its
    // own token (a sign-in, a refresh) or after a sign-out, ends nothing: the session in use stays
    // signed in. A read is asked again with the token in use; a change is not sent again, since it
    // was meant for the session it went out in.
    void refusalOfAnEndedSessionEndsNothing_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<bool>("retried");
        QTest::newRow("a read, another sign-in meanwhile") << QByteArray("GET") << "/user/profile" << false << true;
        QTest::newRow("a change, another sign-in meanwhile") << QByteArray("POST") << "/notes" << false << false;
        QTest::newRow("a read, signed out meanwhile") << QByteArray("GET") << "/user/profile" << true << false;
    }
    void refusalOfAnEndedSessionEndsNothing()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, signedOut);
        QFETCH(bool, retried);
        signIn();
        authState().setAuthenticated(true);
        // The old token's refusal is kept back until the other session has its token.
        service->script(
            ordered_json{{"role", "api"},
                         {"method", method.toStdString()},
                         {"path", path.toStdString()},
                         {"status", 401},
                         {"body", {{"status", "error"}, {"error", "invalid_token"}, {"message", "Invalid or expired token"}}},
                         {"held", true}});
        service->clearJournal();
        const int expiries = DioClient::instance().sessionExpiryCount();
        const int navigations = DioClient::instance().loginNavigationCount();
        auto sent = method == "GET"
                        ? DioClient::instance().get(path)
                        : DioClient::instance().post(path, ordered_json{{"title", "Late"}, {"content", "Sent before"}});
        QTRY_COMPARE(service->heldCount(), 1);
        QString next;
        if (signedOut) {
            wait(AuthService::instance().signOut(QStringLiteral("test")));
        } else {
            next = service->issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
            env->put(QStringLiteral("access_token"), next);
        }
        ToastQueue::instance().clearHistory();
        QCOMPARE(service->releaseHeld(), 1);
        if (retried)
            QCOMPARE(wait(std::move(sent)).statusCode, 200);
        else
            QVERIFY_THROWS_EXCEPTION(DioException, wait(std::move(sent)));
        const auto asked = entries(*service, QString::fromLatin1(method), path);
        QCOMPARE(asked.size(), retried ? 2 : 1);
        if (retried)
            QCOMPARE(headerOf(asked.last(), QStringLiteral("Authorization")), QStringLiteral("Bearer ") + next);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 0);
        QCOMPARE(DioClient::instance().sessionExpiryCount(), expiries);
        QCOMPARE(DioClient::instance().loginNavigationCount(), navigations);
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 0);
        if (!signedOut) {
            QCOMPARE(env->secureStore->values.value(QStringLiteral("access_token")), next);
            QVERIFY(AuthService::instance().hasUser());
            QVERIFY(authState().isAuthenticated());
        }
    }

    // Two requests refused for the same stale token: the first refreshes it, and the second's
    // refusal, arriving once the refresh has stored the new token, is about the same session: a
    // change is sent again with the new token as a read is, and nothing ends.
    void refusalAfterTheSessionsOwnRefreshIsSentAgain_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("a change") << QByteArray("POST") << "/notes" << 201;
        QTest::newRow("a read") << QByteArray("GET") << "/user/profile" << 200;
    }
    void refusalAfterTheSessionsOwnRefreshIsSentAgain()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        signIn();
        // The client believes the token is valid; the backend no longer knows it.
        env->put(QStringLiteral("access_token"), QStringLiteral("revoked-token"));
        service->script(ordered_json{{"role", "api"},
                                     {"method", method.toStdString()},
                                     {"path", path.toStdString()},
                                     {"passThrough", true},
                                     {"held", true}});
        service->clearJournal();
        auto late = method == "GET" ? DioClient::instance().get(path)
                                    : DioClient::instance().post(path, ordered_json{{"title", "Kept"}, {"content", "Sent once"}});
        QTRY_COMPARE(service->heldCount(), 1);
        QCOMPARE(get(QStringLiteral("/auth/me")).statusCode, 200);  // refused, refreshed, asked again
        const QString next = env->secureStore->values.value(QStringLiteral("access_token"));
        QVERIFY(next != QStringLiteral("revoked-token"));
        QCOMPARE(service->releaseHeld(), 1);
        int answered = 0;
        try {
            answered = wait(std::move(late)).statusCode;
        } catch (const DioException& e) {
            answered = e.statusCode();
        }
        QCOMPARE(answered, status);
        const auto asked = entries(*service, QString::fromLatin1(method), path);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(headerOf(asked.last(), QStringLiteral("Authorization")), QStringLiteral("Bearer ") + next);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        QVERIFY(AuthService::instance().hasUser());
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 0);
    }

    // The context and subscription read again after a token refresh stop when the session ends
    // meanwhile: no request goes out in its name, and no "Session expired" follows a sign-out.
    void backgroundRefreshStopsWhenTheSessionEnds()
    {
        signIn();
        // The refresh's context read is held back until the user has signed out.
        service->script(
            ordered_json{{"role", "api"}, {"method", "GET"}, {"path", "/auth/me"}, {"passThrough", true}, {"held", true}});
        env->put(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() - 1000));
        service->clearJournal();
        QCOMPARE(get(QStringLiteral("/user/profile")).statusCode, 200);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        ToastQueue::instance().clearHistory();
        wait(AuthService::instance().signOut(QStringLiteral("test")));
        const int navigations = DioClient::instance().loginNavigationCount();
        QTRY_COMPARE(entries(*service, QStringLiteral("GET"), QStringLiteral("/auth/me")).size(), 1);
        QTRY_COMPARE(service->heldCount(), 1);
        QCOMPARE(service->releaseHeld(), 1);
        // The held answer has come back, and whatever it would start has been asked and answered.
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(entries(*service, QStringLiteral("GET"), QStringLiteral("/subscription/current")).size(), 0);
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 0);
        QCOMPARE(DioClient::instance().loginNavigationCount(), navigations);
    }

    // A token refresh still out when the user signs out, or when another account signs in, is
    // dropped when it answers: the secure store keeps what the session in use left there, the
    // request that waited for the refresh does not go out with the old session, and the next
    // start does not sign the old account back in.
    void refreshAnswerAfterTheSessionEndedIsDropped_data()
    {
        QTest::addColumn<bool>("nextSignsIn");
        QTest::addColumn<bool>("refused");  // the service refuses the old refresh token
        QTest::newRow("signed out") << false << false;
        QTest::newRow("another account signed in") << true << false;
        QTest::newRow("another account signed in, the old token refused") << true << true;
    }
    void refreshAnswerAfterTheSessionEndedIsDropped()
    {
        QFETCH(bool, nextSignsIn);
        QFETCH(bool, refused);
        signIn();
        env->put(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() - 1000));
        ordered_json held = {{"role", "auth"}, {"method", "POST"}, {"path", "/auth/refresh"}, {"held", true}};
        if (refused)
            held.update({{"status", 401}, {"body", {{"error", "invalid_refresh_token"}, {"message", "Refresh token revoked"}}}});
        else
            held["passThrough"] = true;
        service->script(held);
        service->clearJournal();
        const auto read = []() -> QCoro::Task<void> {
            try {
                co_await DioClient::instance().get(QStringLiteral("/user/profile"));
            } catch (const DioException&) {
            }
        };
        auto request = read();
        QTRY_COMPARE(service->heldCount(), 1);
        wait(AuthService::instance().signOut(QStringLiteral("test")));
        QString next;  // the token of the session in use; empty: none
        if (nextSignsIn) {
            // A sign-in that needs no request of its own (the browser's callback carries the pair).
            next = service->issueToken(QStringLiteral("usr-mendara-staff"), QStringLiteral("mendara"));
            const ordered_json answer = {{"access_token", next.toStdString()},
                                         {"refresh_token", "staff-refresh"},
                                         {"user", {{"id", "usr-mendara-staff"}, {"email", "staff@mendara.example"}}}};
            wait(AuthService::instance().completeSignIn(answer));
        }
        const QStringList keysBefore = secureKeys(env->secureStore);
        const QString refreshBefore = env->secureStore->values.value(QStringLiteral("refresh_token"));
        QCOMPARE(service->releaseHeld(), 1);
        wait(std::move(request));

        QCOMPARE(secureKeys(env->secureStore), keysBefore);
        QCOMPARE(env->secureStore->values.value(QStringLiteral("access_token")), next);
        QCOMPARE(env->secureStore->values.value(QStringLiteral("refresh_token")), refreshBefore);
        const auto sent = entries(*service, QStringLiteral("GET"), QStringLiteral("/user/profile"));
        QVERIFY(!sent.isEmpty());
        for (const auto& e : sent)
            QCOMPARE(headerOf(e, QStringLiteral("Authorization")),
                     next.isEmpty() ? QStringLiteral("<absent>") : QStringLiteral("Bearer ") + next);

        // The next start.
        AuthService::instance().resetForTesting();
        SecureStore::clearCache();
        Preferences::instance().setBool(AuthService::migrationFlagKey, true);
        wait(AuthService::instance().initialize());
        QCOMPARE(AuthService::instance().hasUser(), nextSignsIn);
        if (nextSignsIn) {
            QCOMPARE(AuthService::instance().currentUser()->id, QStringLiteral("usr-mendara-staff"));
            QCOMPARE(AuthService::instance().sessionContext()->userId, QStringLiteral("usr-mendara-staff"));
        }
    }

    // A request acts for the team it was begun for. A team switch that lands while the request
    // waits for its token (an expiry refreshed first, or a refusal refreshed and asked again)
    // moves the next requests only: a note saved for one team is never written into the team
    // switched to, nor into the own account.
    void requestKeepsTheTeamItWasBegunFor_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("expired");  // else the token is refused and the request asked again
        QTest::addColumn<QString>("from");  // "" = the own account
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("ended");  // the switch has ended before the request goes on
        QTest::addColumn<int>("status");
        const QString second = QStringLiteral("usr-mendara-leader2");
        const QString owner = QStringLiteral("usr-mendara-owner");
        // The switch ends while the request waits, or is still reading the new team's session.
        for (const bool ended : {true, false}) {
            const char* when = ended ? "switched" : "switching";
            QTest::addRow("%s: a save, expired, to another team", when)
                << QByteArray("POST") << "/notes" << true << second << owner << ended << 201;
            QTest::addRow("%s: a save, refused, to another team", when)
                << QByteArray("POST") << "/notes" << false << second << owner << ended << 201;
            QTest::addRow("%s: a save, expired, to the own account", when)
                << QByteArray("POST") << "/notes" << true << second << "" << ended << 201;
            QTest::addRow("%s: a save, refused, from the own account", when)
                << QByteArray("POST") << "/notes" << false << "" << second << ended << 201;
            QTest::addRow("%s: a read, expired, to another team", when)
                << QByteArray("GET") << "/notes" << true << second << owner << ended << 200;
        }
    }
    void requestKeepsTheTeamItWasBegunFor()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, expired);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, ended);
        QFETCH(int, status);
        const QString multi = QStringLiteral("usr-mendara-multi");
        wait(
            AuthService::instance().signInWithEmail(QStringLiteral("multi@mendara.example"), QStringLiteral("Nerio-Multi-2026")));
        const auto session = wait(AuthService::instance().fetchSessionContext());
        QVERIFY(session);
        TeamContextViewModel team;
        auto membership = [&](const QString& leader) {
            const auto* m = session->membershipFor(leader);
            return m ? std::optional<SessionTeamMembership>(*m) : std::nullopt;
        };
        if (!from.isEmpty()) {
            QVERIFY(membership(from));
            wait(team.setCurrentTeam(from, *membership(from)));
        }
        if (expired)
            env->put(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() - 1000));
        else
            env->put(QStringLiteral("access_token"), QStringLiteral("revoked-token"));
        service->script(
            ordered_json{{"role", "auth"}, {"method", "POST"}, {"path", "/auth/refresh"}, {"passThrough", true}, {"held", true}});
        service->clearJournal();
        auto sent = method == "GET"
                        ? DioClient::instance().get(path)
                        : DioClient::instance().post(path, ordered_json{{"title", "For the team"}, {"content", "Begun before"}});
        QTRY_COMPARE(service->heldCount(), 1);

        // The switch runs while the refresh is held: to its end when the new team's session is read
        // without the service, else as far as that read, with the team already set.
        if (ended)
            SessionAccess::setFetcherForTesting(
                [session](int) -> QCoro::Task<std::optional<SessionContext>> { co_return session; });
        auto restoreFetch = qScopeGuard([] { SessionAccess::setFetcherForTesting(nullptr); });
        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setNavigate([](const QString&, const QVariant&) {});
        page.setMembership(to.isEmpty() ? std::nullopt : membership(to));
        auto switching = page.attemptAfterStartForTesting();
        QCOMPARE(Preferences::instance().getString(QStringLiteral("lastLeaderId")).value_or(QString()), to);
        if (ended) {
            wait(std::move(switching));
            QVERIFY(AuthService::instance().sessionContext());
        }

        QCOMPARE(service->releaseHeld(), 1);
        int answered = 0;
        try {
            answered = wait(std::move(sent)).statusCode;
        } catch (const DioException& e) {
            answered = e.statusCode();
        }
        if (!ended)
            wait(std::move(switching));
        QVERIFY(page.errorText().isEmpty());
        QCOMPARE(team.currentLeaderId().value_or(QString()), to);

        QCOMPARE(answered, status);
        const auto asked = entries(*service, QString::fromLatin1(method), path);
        QCOMPARE(asked.size(), expired ? 1 : 2);
        for (const auto& e : asked) {
            QCOMPARE(headerOf(e, QStringLiteral("X-Quorvel-Effected-Id")), from.isEmpty() ? QStringLiteral("<absent>") : from);
            QCOMPARE(headerOf(e, QStringLiteral("X-Quorvel-Effector-Id")), from.isEmpty() ? QStringLiteral("<absent>") : multi);
        }
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 0);
    }

    // The session's context read still out when the user signs out, or when another account has
    // signed in since, is dropped when it answers: the old account's context neither comes back
    // nor is kept for the next start, and its refusal does not forget the next account.
    void sessionAnswerAfterTheSessionEndedIsDropped_data()
    {
        QTest::addColumn<bool>("nextSignsIn");
        QTest::addColumn<int>("status");  // 0: the service's own answer
        QTest::newRow("signed out") << false << 0;
        QTest::newRow("another account signed in") << true << 0;
        QTest::newRow("another account signed in, the old one refused") << true << 403;
    }
    void sessionAnswerAfterTheSessionEndedIsDropped()
    {
        QFETCH(bool, nextSignsIn);
        QFETCH(int, status);
        signIn();
        ordered_json held = {{"role", "api"}, {"method", "GET"}, {"path", "/auth/me"}, {"held", true}};
        if (status)
            held.update({{"status", status}, {"body", {{"status", "error"}, {"message", "Forbidden"}}}});
        else
            held["passThrough"] = true;
        service->script(held);
        auto fetching = AuthService::instance().fetchSessionContext();
        QTRY_COMPARE(service->heldCount(), 1);
        wait(AuthService::instance().signOut(QStringLiteral("test")));
        if (nextSignsIn) {
            wait(AuthService::instance().signInWithEmail(QStringLiteral("staff@mendara.example"),
                                                         QStringLiteral("Nerio-Staff-2026")));
            QVERIFY(wait(AuthService::instance().fetchSessionContext()));
        }
        QCOMPARE(service->releaseHeld(), 1);
        const bool answered = wait(std::move(fetching)).has_value();
        const auto kept = Preferences::instance().getString(AuthService::sessionContextKey);
        if (nextSignsIn) {
            QCOMPARE(AuthService::instance().sessionContext()->userId, QStringLiteral("usr-mendara-staff"));
            QVERIFY(kept);
            QCOMPARE(SessionContext::fromJson(Json::parse(kept->toUtf8()))->userId, QStringLiteral("usr-mendara-staff"));
            QVERIFY(Preferences::instance().contains(QStringLiteral("user_data")));
        } else {
            QVERIFY(!AuthService::instance().sessionContext());
            QVERIFY(!kept);
        }
        QVERIFY(!answered);
    }

    void refusedRefreshEndsTheSessionOnce()
    {
        signedInWithARevokedToken();
        env->put(QStringLiteral("refresh_token"), QStringLiteral("revoked-refresh"));
        const int expiries = DioClient::instance().sessionExpiryCount();
        const int navigations = DioClient::instance().loginNavigationCount();
        auto a = DioClient::instance().get(QStringLiteral("/user/profile"));
        auto b = DioClient::instance().get(QStringLiteral("/subscription/current"));
        QVERIFY_THROWS_EXCEPTION(DioException, wait(std::move(a)));
        QVERIFY_THROWS_EXCEPTION(DioException, wait(std::move(b)));
        QCOMPARE(DioClient::instance().sessionExpiryCount() - expiries, 1);
        QCOMPARE(DioClient::instance().loginNavigationCount() - navigations, 1);
        QCOMPARE(AppRouter::current()->path(), QStringLiteral("/login"));
        QCOMPARE(ToastQueue::instance().history().size(), 1);
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 1);
        QCOMPARE(secureKeys(env->secureStore), QStringList{QStringLiteral("user_id")});
        QVERIFY(!AuthService::instance().hasUser());
        QVERIFY(!authState().isAuthenticated());
    }

    // A 401 whose refresh gets no answer (the auth service out of reach) says nothing about the
    // session: each request waiting on that refresh fails as a connection failure, the session and
    // its tokens stay, and once the service answers again the next request renews and succeeds.
    void unansweredRefreshKeepsTheSession_data()
    {
        QTest::addColumn<int>("requests");
        QTest::newRow("one request") << 1;
        QTest::newRow("two requests sharing the refresh") << 2;
    }
    void unansweredRefreshKeepsTheSession()
    {
        QFETCH(int, requests);
        signedInWithARevokedToken();
        const QString refresh = env->secureStore->values.value(QStringLiteral("refresh_token"));
        const int expiries = DioClient::instance().sessionExpiryCount();
        const int navigations = DioClient::instance().loginNavigationCount();
        EnvConfig::overrideLocalPortsForTesting(service->apiPort(), 1, service->smPort(), service->aiPort());
        auto restorePorts = qScopeGuard([this] {
            EnvConfig::overrideLocalPortsForTesting(service->apiPort(), service->authPort(), service->smPort(),
                                                    service->aiPort());
        });
        std::vector<QCoro::Task<DioResponse>> sent;
        for (int i = 0; i < requests; ++i)
            sent.push_back(
                DioClient::instance().get(i == 0 ? QStringLiteral("/user/profile") : QStringLiteral("/subscription/current")));
        for (auto& task : sent) {
            try {
                wait(std::move(task));
                QFAIL("the request succeeded without a token the service accepts");
            } catch (const DioException& e) {
                QCOMPARE(e.type, DioExceptionType::connectionError);
                QVERIFY(!e.response);
            }
        }
        QCOMPARE(DioClient::instance().sessionExpiryCount(), expiries);
        QCOMPARE(DioClient::instance().loginNavigationCount(), navigations);
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 0);
        QVERIFY(toastsTitled(QStringLiteral("Unable to reach the server. Please try again later.")) >= 1);
        QCOMPARE(env->secureStore->values.value(QStringLiteral("refresh_token")), refresh);
        QVERIFY(AuthService::instance().hasUser());
        QVERIFY(authState().isAuthenticated());

        EnvConfig::overrideLocalPortsForTesting(service->apiPort(), service->authPort(), service->smPort(), service->aiPort());
        service->clearJournal();
        QCOMPARE(get(QStringLiteral("/user/profile")).statusCode, 200);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        QVERIFY(AuthService::instance().hasUser());
    }

    // A 401 whose refresh the auth service fails with a server fault (a 5xx) refused nothing
    // either: the request fails as a server error with its toast, the session and its tokens stay,
    // and the next request refreshes again. A refresh it refuses (a 400 "invalid_grant") ends the
    // session.
    void refreshFailedByTheServiceKeepsTheSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("kept");
        QTest::newRow("500") << 500 << "internal_error" << true;
        QTest::newRow("503") << 503 << "unavailable" << true;
        QTest::newRow("400 invalid_grant") << 400 << "invalid_grant" << false;
    }
    void refreshFailedByTheServiceKeepsTheSession()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(bool, kept);
        signedInWithARevokedToken();
        const QString refresh = env->secureStore->values.value(QStringLiteral("refresh_token"));
        const int expiries = DioClient::instance().sessionExpiryCount();
        service->script(QStringLiteral("auth"), QStringLiteral("POST"), QStringLiteral("/auth/refresh"), status,
                        ordered_json{{"error", error.toStdString()}, {"message", "Refresh failed"}});
        service->clearJournal();
        try {
            get(QStringLiteral("/user/profile"));
            QFAIL("the request succeeded without a token the service accepts");
        } catch (const DioException& e) {
            if (kept)
                QCOMPARE(e.statusCode(), status);
        }
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        QCOMPARE(DioClient::instance().sessionExpiryCount() - expiries, kept ? 0 : 1);
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), kept ? 0 : 1);
        QCOMPARE(AuthService::instance().hasUser(), kept);
        QCOMPARE(authState().isAuthenticated(), kept);
        if (!kept)
            return;
        QCOMPARE(toastsTitled(QStringLiteral("Server error. Please try again later.")), 1);
        QCOMPARE(env->secureStore->values.value(QStringLiteral("refresh_token")), refresh);

        service->clearJournal();
        QCOMPARE(get(QStringLiteral("/user/profile")).statusCode, 200);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
        QVERIFY(AuthService::instance().hasUser());
    }

    void tokenOfTheOtherBrandEndsTheSession()
    {
        signIn();
        env->put(QStringLiteral("access_token"),
                 service->issueToken(QStringLiteral("usr-quorvel-owner"), QStringLiteral("quorvel")));
        QVERIFY_THROWS_EXCEPTION(DioException, get(QStringLiteral("/user/profile")));
        QCOMPARE(toastsTitled(QStringLiteral("Wrong app session")), 1);
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 1);
        QVERIFY(!AuthService::instance().hasUser());
    }

    void accountOfTheOtherBrandOpensWrongAppDialog()
    {
        std::optional<BrandMismatchDialog> shown;
        DioClient::brandMismatchDialogPresenter = [&](const BrandMismatchDialog& d) { shown = d; };
        QVERIFY_THROWS_EXCEPTION(DioException, wait(AuthService::instance().signInWithEmail(
                                                   QStringLiteral("demo@quorvel.example"), QStringLiteral("Quorvel-Demo-2026"))));
        QVERIFY(shown);
        QCOMPARE(shown->title, QStringLiteral("Wrong App"));
        QCOMPARE(shown->text,
                 QStringLiteral("Your account is registered on Quorvel. Please download and use the Quorvel app to sign in."));
        QCOMPARE(shown->actions.size(), 2);
        QCOMPARE(shown->actions[0].label, QStringLiteral("OK"));
        QCOMPARE(shown->actions[1].label, QStringLiteral("Get Quorvel"));
        QCOMPARE(ToastQueue::instance().history().size(), 0);  // a sign-in path: no generic toast
        QVERIFY(env->secureStore->values.isEmpty());
    }

    // In the app the wiring shows the "Wrong App" dialog through the dialog service: a tap outside
    // does not close it, "OK" only closes it, "Get <app>" opens the other app's store link.
    void wrongAppDialogThroughTheDialogService_data()
    {
        QTest::addColumn<bool>("getTheApp");
        QTest::addColumn<int>("linksOpened");
        QTest::newRow("OK") << false << 0;
        QTest::newRow("Get Quorvel") << true << 1;
    }
    void wrongAppDialogThroughTheDialogService()
    {
        QFETCH(bool, getTheApp);
        QFETCH(int, linksOpened);
        wireServicesToViews();
        QList<QUrl> opened;
        DioClient::externalUrlLauncher = [&opened](const QUrl& link) {
            opened << link;
            return true;
        };
        DialogService::instance().attachHost();
        QVERIFY_THROWS_EXCEPTION(DioException, wait(AuthService::instance().signInWithEmail(
                                                   QStringLiteral("demo@quorvel.example"), QStringLiteral("Quorvel-Demo-2026"))));
        const auto requests = DialogService::instance().openRequests();
        QCOMPARE(requests.size(), 1);
        DialogRequest* dialog = requests.first();
        QCOMPARE(dialog->kind(), QStringLiteral("confirm"));
        QCOMPARE(dialog->title(), QStringLiteral("Wrong App"));
        QCOMPARE(dialog->titleIcon(), QStringLiteral("assets/icons/ui_alert.svg"));
        QCOMPARE(dialog->body(),
                 QStringLiteral("Your account is registered on Quorvel. Please download and use the Quorvel app to sign in."));
        QCOMPARE(dialog->cancelLabel(), QStringLiteral("OK"));
        QCOMPARE(dialog->confirmLabel(), QStringLiteral("Get Quorvel"));
        QVERIFY(!dialog->barrierDismissible());
        dialog->finish(getTheApp);
        QTRY_COMPARE(DialogService::instance().openRequests().size(), 0);
        QTRY_COMPARE(opened.size(), linksOpened);
        if (linksOpened)
            QCOMPARE(opened.first(), QUrl(BrandConfig::storeLink(QStringLiteral("quorvel"))));
        DialogService::instance().detachHost();
        DioClient::externalUrlLauncher = nullptr;
    }

    // A redirect keeps the session's bearer and delegation on the service's own address and drops
    // them on the way to any other, where the request goes on as browsers send it; a refusal from
    // there says nothing about the session.
    void redirectCarriesTheSessionOnlyWithinItsOrigin_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("redirect");
        QTest::addColumn<int>("otherStatus");
        QTest::addColumn<QByteArray>("methodThere");
        QTest::addColumn<bool>("bodyThere");
        QTest::newRow("GET 302") << QByteArray("GET") << 302 << 200 << QByteArray("get") << false;
        QTest::newRow("POST 303") << QByteArray("POST") << 303 << 200 << QByteArray("get") << false;
        QTest::newRow("POST 307") << QByteArray("POST") << 307 << 200 << QByteArray("post") << true;
        QTest::newRow("refused there") << QByteArray("GET") << 302 << 401 << QByteArray("get") << false;
    }
    void redirectCarriesTheSessionOnlyWithinItsOrigin()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, redirect);
        QFETCH(int, otherStatus);
        QFETCH(QByteArray, methodThere);
        QFETCH(bool, bodyThere);
        signIn();
        QVERIFY(wait(AuthService::instance().fetchSessionContext()));
        const QString leader = QStringLiteral("usr-lead-1");
        actForTeamOf(leader);
        const QString token = env->secureStore->values.value(QStringLiteral("access_token"));

        // Within the service's own origin the bearer goes along.
        service->script(ordered_json{{"role", "api"},
                                     {"method", "GET"},
                                     {"path", "/moved-here"},
                                     {"status", 302},
                                     {"body", ordered_json::object()},
                                     {"headers", {{"Location", "/landing-here"}}}});
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/landing-here"), 200,
                        ordered_json::object());
        service->clearJournal();
        QCOMPARE(get(QStringLiteral("/moved-here")).statusCode, 200);
        const auto followed = entries(*service, QStringLiteral("GET"), QStringLiteral("/landing-here"));
        QCOMPARE(followed.size(), 1);
        QCOMPARE(headerOf(followed.first(), QStringLiteral("Authorization")), QStringLiteral("Bearer ") + token);
        QCOMPARE(headerOf(followed.first(), QStringLiteral("X-Quorvel-Effected-Id")), leader);

        OtherHost other(otherStatus);
        service->script(ordered_json{{"role", "api"},
                                     {"method", Json::sstr(QString::fromLatin1(method))},
                                     {"path", "/moved-away"},
                                     {"status", redirect},
                                     {"body", ordered_json::object()},
                                     {"headers", {{"Location", Json::sstr(other.url(QStringLiteral("/landing")))}}}});
        service->clearJournal();
        const int refreshesBefore = DioClient::instance().refreshCount();
        int status = 0;
        try {
            std::optional<ordered_json> body;
            if (method != "GET")
                body = ordered_json{{"note", "n"}};
            status = wait(DioClient::instance().request(method, QStringLiteral("/moved-away"), body, RequestOptions::quiet()))
                         .statusCode;
        } catch (const DioException& e) {
            status = e.statusCode();
        }
        QCOMPARE(status, otherStatus);
        QCOMPARE(headerOf(entries(*service, QString::fromLatin1(method), QStringLiteral("/moved-away")).value(0),
                          QStringLiteral("Authorization")),
                 QStringLiteral("Bearer ") + token);
        QCOMPARE(other.heads.size(), 1);
        const QByteArray head = other.heads.first();
        QVERIFY2(head.startsWith(methodThere + " /landing "), head.constData());
        QVERIFY2(!head.contains("authorization:"), head.constData());
        QVERIFY2(!head.contains("x-quorvel-"), head.constData());
        QCOMPARE(head.contains("content-length: 12"), bodyThere);
        QCOMPARE(DioClient::instance().refreshCount(), refreshesBefore);
        QVERIFY(AuthService::instance().hasUser());
        QCOMPARE(toastsTitled(QStringLiteral("Session expired")), 0);
    }

    // A segment of outside text never moves a request to another route: "." and "..", which the
    // network layer folds away (even percent-encoded), are refused before anything is sent; any
    // other text, dots and percent signs included, stays one segment of the route it was put in.
    void dotSegmentsNeverReachAnotherRoute_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sent");  // "" = refused, nothing sent
        const QString base = QStringLiteral("/supporters/by-slug/");
        QTest::newRow("..") << DioClient::path({QStringLiteral("supporters"), QStringLiteral("by-slug"), QStringLiteral("..")})
                            << "";
        QTest::newRow(".") << DioClient::path({QStringLiteral("supporters"), QStringLiteral("by-slug"), QStringLiteral(".")})
                           << "";
        QTest::newRow("encoded by its caller") << base + "%2E%2E"
                                               << "";
        QTest::newRow("typed %2E%2E") << DioClient::path(
                                             {QStringLiteral("supporters"), QStringLiteral("by-slug"), QStringLiteral("%2E%2E")})
                                      << base + "%252E%252E";
        QTest::newRow("dots inside") << DioClient::path(
                                            {QStringLiteral("supporters"), QStringLiteral("by-slug"), QStringLiteral("a..b")})
                                     << base + "a..b";
    }
    void dotSegmentsNeverReachAnotherRoute()
    {
        QFETCH(QString, path);
        QFETCH(QString, sent);
        signIn();
        service->clearJournal();
        QVERIFY_THROWS_EXCEPTION(DioException, get(path));  // refused, or no card of that slug
        QStringList targets;
        for (const auto& e : service->journal())
            targets << Json::qstr(e["target"]);
        QCOMPARE(targets, sent.isEmpty() ? QStringList() : QStringList{sent});
    }

    void permissionBodyKeepsTheSession()
    {
        signIn();
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/teams/members"), 401,
                        ordered_json{{"error", "Insufficient role for this team"}});
        service->clearJournal();
        QVERIFY_THROWS_EXCEPTION(DioException, get(QStringLiteral("/teams/members")));
        QCOMPARE(toastsTitled(QStringLiteral("Insufficient role for this team")), 1);
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 0);
        QVERIFY(AuthService::instance().hasUser());
    }

    void reconnectOffer()
    {
        const RequestOptions o = RequestOptions::quiet();
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/social/posts"), 400,
                        ordered_json{{"code", "TOKEN_EXPIRED"}, {"provider", "linkedin"}});
        QVERIFY_THROWS_EXCEPTION(DioException, get(QStringLiteral("/social/posts"), o));
        const auto history = ToastQueue::instance().history();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].title, QStringLiteral("Linkedin connection expired"));
        QCOMPARE(history[0].message, QStringLiteral("Reconnect to continue."));
        QCOMPARE(history[0].actions.size(), 1);
        QCOMPARE(history[0].actions[0].label, QStringLiteral("Reconnect"));
    }

    void genericToasts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<QString>("title");
        QTest::newRow("404") << 404 << false << "Resource not found.";
        QTest::newRow("404 suppressed") << 404 << true << "";
        QTest::newRow("422") << 422 << false << "Request failed. Please try again.";
        QTest::newRow("503") << 503 << false << "Server error. Please try again later.";
        QTest::newRow("403 plain") << 403 << false << "";
    }
    void genericToasts()
    {
        QFETCH(int, status);
        QFETCH(bool, suppress);
        QFETCH(QString, title);
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/x"), status,
                        ordered_json{{"message", "m"}});
        QVERIFY_THROWS_EXCEPTION(DioException, get(QStringLiteral("/x"), RequestOptions::quiet(suppress)));
        const auto history = ToastQueue::instance().history();
        QCOMPARE(history.size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty())
            QCOMPARE(history[0].title, title);
    }

    // A body over the request's size limit is refused by its stated length, or as it streams
    // once past it, without a toast; a refused download leaves no file. The service's
    // "/__test/bytes" stalls after the bytes it was asked to send, so waiting for the whole body
    // before looking at its size would end in a dropped connection instead. A request that sets
    // no limit has the default one for an answer held in memory, and none for a download.
    void responseSizeLimit_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("download");
        QTest::addColumn<qint64>("limit");  // -1: left unset
        QTest::addColumn<bool>("refused");
        const qint64 mb = 1024 * 1024;
        const QString stated = QStringLiteral("size=65536&stallAfter=65536&declare=4194304&stallMs=3000");
        const QString streamed = QStringLiteral("size=4194304&stallAfter=1179648&stallMs=3000");
        QTest::newRow("get, a stated length over the limit") << stated << false << mb << true;
        QTest::newRow("get, streaming past the limit") << streamed << false << mb << true;
        QTest::newRow("download, a stated length over the limit") << stated << true << mb << true;
        QTest::newRow("download, streaming past the limit") << streamed << true << mb << true;
        QTest::newRow("download at the limit") << QStringLiteral("size=1048576") << true << mb << false;
        const QString pastDefault = QStringLiteral("size=%1&stallAfter=%2&stallMs=3000")
                                        .arg(9 * mb)
                                        .arg(RequestOptions::kDefaultMaxResponseBytes + 65536);
        QTest::newRow("get, past the default limit") << pastDefault << false << qint64(-1) << true;
        QTest::newRow("get at the default limit")
            << QStringLiteral("size=%1").arg(RequestOptions::kDefaultMaxResponseBytes) << false << qint64(-1) << false;
        QTest::newRow("download past the default limit") << QStringLiteral("size=%1").arg(9 * mb) << true << qint64(-1) << false;
        QTest::newRow("get, no limit") << QStringLiteral("size=%1").arg(9 * mb) << false << qint64(0) << false;
    }
    void responseSizeLimit()
    {
        QFETCH(QString, query);
        QFETCH(bool, download);
        QFETCH(qint64, limit);
        QFETCH(bool, refused);
        RequestOptions o;
        if (limit >= 0)
            o.maxResponseBytes = limit;
        const QString path = QStringLiteral("/__test/bytes?") + query;
        const QString target = env->path() + QStringLiteral("/downloaded.bin");
        const qint64 size = QUrlQuery(query).queryItemValue(QStringLiteral("size")).toLongLong();
        std::optional<DioException> failure;
        qint64 received = -1;
        try {
            if (download)
                wait(DioClient::instance().download(service->baseUrl(MicroserviceHost::api) + path, target, o));
            else
                received = get(service->baseUrl(MicroserviceHost::api) + path, o).body.size();
        } catch (const DioException& e) {
            failure = e;
        }
        QCOMPARE(failure.has_value(), refused);
        if (refused) {
            QVERIFY2(failure->responseTooLarge, qPrintable(failure->message));
            QCOMPARE(ToastQueue::instance().history().size(), 0);
        } else if (!download) {
            QCOMPARE(received, size);
        }
        if (download) {
            QCOMPARE(QFileInfo(target).exists() ? QFileInfo(target).size() : -1, refused ? -1 : size);
            QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
        }
    }

    // The identity pages show these failures in their own banner; the client adds no toast.
    void identityPageCallsLeaveTheirFailureToThePage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("wrong e-mail code") << "/oauth/verify-otp";
        QTest::newRow("e-mail refused") << "/oauth/verify-email";
        QTest::newRow("deletion not requested") << "/auth/delete-account/request";
        QTest::newRow("wrong deletion code") << "/auth/delete-account/confirm";
    }
    void identityPageCallsLeaveTheirFailureToThePage()
    {
        QFETCH(QString, path);
        signIn();
        service->script(QStringLiteral("auth"), QStringLiteral("POST"), path, 400, ordered_json{{"message", "Invalid code"}});
        auto& auth = AuthService::instance();
        try {
            if (path == QLatin1String("/oauth/verify-otp"))
                QVERIFY(
                    !wait(auth.verifyOTPAndCreateAccount(QStringLiteral("000000"), QStringLiteral("st"), QStringLiteral("vk"))));
            else if (path == QLatin1String("/oauth/verify-email"))
                wait(auth.initiateEmailVerification(QStringLiteral("ann@example.com"), QStringLiteral("st")));
            else if (path == QLatin1String("/auth/delete-account/request"))
                wait(auth.requestAccountDeletion());
            else
                wait(auth.confirmAccountDeletion(QStringLiteral("123456")));
        } catch (const DioException&) {
        }
        QCOMPARE(entries(*service, QStringLiteral("POST"), path).size(), 1);
        QCOMPARE(ToastQueue::instance().history().size(), 0);
    }

    void unreachableServerKeepsTokensOnAutoLogin()
    {
        signIn();
        Preferences::instance().remove(QStringLiteral("user_data"));
        AuthService::instance().resetForTesting();
        EnvConfig::overrideLocalPortsForTesting(1, service->authPort(), service->smPort(), service->aiPort());
        const bool ok = wait(AuthService::instance().tryAutoLogin());
        EnvConfig::overrideLocalPortsForTesting(service->apiPort(), service->authPort(), service->smPort(), service->aiPort());
        QVERIFY(!ok);
        QVERIFY(env->secureStore->values.contains(QStringLiteral("access_token")));
        QVERIFY(env->secureStore->values.contains(QStringLiteral("refresh_token")));
        // A refusal does end it.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/user/profile"), 403,
                        ordered_json{{"message", "Forbidden"}});
        QVERIFY(!wait(AuthService::instance().tryAutoLogin()));
        QVERIFY(!env->secureStore->values.contains(QStringLiteral("access_token")));
    }

    void malformedSignInLeavesNothing()
    {
        service->script(QStringLiteral("auth"), QStringLiteral("POST"), QStringLiteral("/auth/login"), 200,
                        ordered_json{{"access_token", "a"}, {"refresh_token", "r"}, {"user", {{"id", 5}}}});
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 wait(AuthService::instance().signInWithEmail(kOwnerEmail, kOwnerPassword)));
        QVERIFY(env->secureStore->values.isEmpty());
        QVERIFY(!Preferences::instance().contains(QStringLiteral("user_data")));
        QVERIFY(!AuthService::instance().hasUser());
    }

    // Sign-in, a restart that restores it, and sign-out leave exactly the listed keys.
    void persistedKeysAcrossSignInRestartSignOut()
    {
        wait(AuthService::instance().initialize());  // first start: the one-time wipe
        QVERIFY(Preferences::instance().getBool(AuthService::migrationFlagKey).value_or(false));
        signIn();
        const QStringList tokenKeys = {QStringLiteral("access_token"), QStringLiteral("refresh_token"),
                                       QStringLiteral("token_expires_at"), QStringLiteral("user_id")};
        QCOMPARE(secureKeys(env->secureStore), tokenKeys);
        QVERIFY(Preferences::instance().contains(QStringLiteral("user_data")));

        // Restart.
        AuthService::instance().resetForTesting();
        wait(AuthService::instance().initialize());
        QVERIFY(AuthService::instance().hasUser());
        QCOMPARE(AuthService::instance().currentUser()->email, kOwnerEmail);
        QVERIFY(AuthService::instance().sessionContext());
        QCOMPARE(AuthService::instance().sessionContext()->userId, QStringLiteral("usr-mendara-owner"));
        QVERIFY(AuthService::instance().subscriptionDetails());
        QCOMPARE(secureKeys(env->secureStore), tokenKeys);

        // Per-user state that sign-out must clear.
        Preferences::instance().setString(QStringLiteral("lastLeaderId"), QStringLiteral("usr-x"));
        Preferences::instance().setString(QStringLiteral("scope.currentSubjectId"), QStringLiteral("s1"));
        Preferences::instance().setString(QStringLiteral("profile_data"), QStringLiteral("{}"));
        Preferences::instance().setInt(QStringLiteral("profile_data_time"), 1);
        Preferences::instance().setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        QVERIFY(wait(SessionContextCache::getSessionContext([] { return AuthService::instance().fetchSessionContext(); })));
        service->clearJournal();
        wait(AuthService::instance().signOut(QStringLiteral("user_initiated_rail_menu")));
        QCOMPARE(secureKeys(env->secureStore), QStringList{QStringLiteral("user_id")});
        QStringList prefs = Preferences::instance().keys();
        prefs.sort();
        QCOMPARE(prefs, (QStringList{AuthService::migrationFlagKey, QStringLiteral("theme_mode")}));
        QVERIFY(!SessionContextCache::hasEntry());
        QVERIFY(!AuthService::instance().sessionContext());
        QCOMPARE(entries(*service, QStringLiteral("POST"), QStringLiteral("/auth/logout")).size(), 1);
        // The revoked refresh token no longer refreshes.
        env->put(QStringLiteral("refresh_token"), QStringLiteral("gone"));
        QVERIFY(!wait(AuthService::instance().refreshTokens()));
    }

    // A service slow to answer the sign-out (or out of reach until the request gives up) must not
    // leave the session on the device meanwhile: an app quit while it waits would start signed in
    // as this account again, and show its cached data to the next one. The request still revokes
    // the session with the tokens it had.
    void signOutForgetsTheSessionBeforeTheServiceAnswers()
    {
        signIn();
        const QString refresh = env->secureStore->values.value(QStringLiteral("refresh_token"));
        QVERIFY(!refresh.isEmpty());
        Preferences::instance().setString(QStringLiteral("lastLeaderId"), QStringLiteral("usr-x"));
        Preferences::instance().setString(QStringLiteral("profile_data"), QStringLiteral("{}"));
        Preferences::instance().setInt(QStringLiteral("profile_data_time"), 1);
        service->script(
            ordered_json{{"role", "auth"}, {"method", "POST"}, {"path", "/auth/logout"}, {"passThrough", true}, {"held", true}});
        auto signingOut = AuthService::instance().signOut(QStringLiteral("user_initiated_rail_menu"));
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);

        for (const QString& key : {QStringLiteral("user_data"), AuthService::sessionContextKey, QStringLiteral("lastLeaderId"),
                                   QStringLiteral("profile_data"), QStringLiteral("profile_data_time")})
            QVERIFY2(!Preferences::instance().contains(key), qPrintable(key));
        QCOMPARE(secureKeys(env->secureStore), QStringList{QStringLiteral("user_id")});

        QCOMPARE(service->releaseHeld(), 1);
        wait(std::move(signingOut));
        env->put(QStringLiteral("refresh_token"), refresh);
        QVERIFY(!wait(AuthService::instance().refreshTokens()));  // revoked
    }

    // A sign-out whose removal of the tokens fails (the platform store refuses it) while the
    // service fails to revoke them still ends the session on this device: the next start removes
    // the tokens left behind and starts signed out, instead of signing the account back in from
    // them. While they still cannot be removed,
    // the start is signed out all the same; a sign-in afterwards is kept across starts.
    void signOutWhoseTokenRemovalFailedStaysSignedOut_data()
    {
        QTest::addColumn<bool>("storeFailsAtStart");
        QTest::newRow("the store works again") << false;
        QTest::newRow("the store still fails") << true;
    }
    void signOutWhoseTokenRemovalFailedStaysSignedOut()
    {
        QFETCH(bool, storeFailsAtStart);
        signIn();
        Preferences::instance().setBool(AuthService::migrationFlagKey, true);
        service->script(QStringLiteral("auth"), QStringLiteral("POST"), QStringLiteral("/auth/logout"), 503,
                        ordered_json{{"message", "Unavailable"}});
        env->secureStore->failing = true;
        wait(AuthService::instance().signOut(QStringLiteral("user_initiated_rail_menu")));
        env->secureStore->failing = false;
        QVERIFY(env->secureStore->values.contains(QStringLiteral("access_token")));

        // The next start.
        AuthService::instance().resetForTesting();
        SecureStore::clearCache();
        env->secureStore->failing = storeFailsAtStart;
        wait(AuthService::instance().initialize());
        env->secureStore->failing = false;
        QVERIFY(!AuthService::instance().hasUser());
        QCOMPARE(env->secureStore->values.contains(QStringLiteral("access_token")), storeFailsAtStart);

        // A sign-in afterwards is this session's, and the next start resumes it.
        signIn();
        AuthService::instance().resetForTesting();
        SecureStore::clearCache();
        wait(AuthService::instance().initialize());
        QVERIFY(AuthService::instance().hasUser());
        QCOMPARE(AuthService::instance().currentUser()->email, kOwnerEmail);
    }

    // A start that cannot resume the kept user's session (the platform store lost its tokens, or
    // the service refuses them) starts signed out, and like a sign-out leaves nothing of that
    // account for the next one to sign in: its cached profile, the team it acted for, the subjects
    // it operated, and tokens the service refused.
    void signedOutStartForgetsTheAccountsData_data()
    {
        QTest::addColumn<bool>("tokensLost");
        QTest::newRow("no tokens stored") << true;
        QTest::newRow("the service refuses the session") << false;
    }
    void signedOutStartForgetsTheAccountsData()
    {
        QFETCH(bool, tokensLost);
        signIn();
        wait(UserService::fetchUserProfile());
        QVERIFY(Preferences::instance().contains(DataCache::dataKey(UserService::profileCacheKey)));
        leaveAccountPreferences();

        // The next start.
        AuthService::instance().resetForTesting();
        SecureStore::clearCache();
        if (tokensLost)
            env->secureStore->values.clear();
        else
            service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/auth/me"), 403,
                            ordered_json{{"message", "Session revoked"}});
        wait(AuthService::instance().initialize());
        QVERIFY(!AuthService::instance().hasUser());
        QStringList kept = Preferences::instance().keys();
        kept.sort();
        QCOMPARE(kept, (QStringList{AuthService::migrationFlagKey, QStringLiteral("theme_mode")}));
        QVERIFY(!env->secureStore->values.contains(QStringLiteral("access_token")));
        QVERIFY(!env->secureStore->values.contains(QStringLiteral("refresh_token")));
    }

    // A start whose platform store fails (locked, refused) cannot resume the kept session: it
    // starts signed out, keeps nothing of that account for the next start or the next account,
    // and the sign-in page says why once.
    void startWithAFailingStoreIsSignedOutAndSaysWhy()
    {
        signIn();
        wait(AuthService::instance().fetchSessionContext());
        wait(UserService::fetchUserProfile());
        leaveAccountPreferences();

        // The next start.
        AuthService::instance().resetForTesting();
        SecureStore::clearCache();
        env->secureStore->failing = true;
        wait(AuthService::instance().initialize());
        env->secureStore->failing = false;
        QVERIFY(!AuthService::instance().hasUser());
        QVERIFY(!AuthService::instance().sessionContext());
        QStringList kept = Preferences::instance().keys();
        kept.sort();
        // The tokens the failing store kept are marked to go at the next start.
        QCOMPARE(kept, (QStringList{AuthService::migrationFlagKey, QStringLiteral("theme_mode"),
                                    QStringLiteral("tokens_left_behind")}));

        LoginViewModel login;
        QCOMPARE(login.errorMessage(), AuthService::storeUnreadableNotice);
        LoginViewModel again;
        QCOMPARE(again.errorMessage(), QString());
    }

    void sessionContextStopsOnRefusal()
    {
        signIn();
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/auth/me"), 500, ordered_json{{"m", 1}}, 2);
        service->clearJournal();
        QVERIFY(wait(AuthService::instance().fetchSessionContextWithRetry(3)));
        QCOMPARE(entries(*service, QStringLiteral("GET"), QStringLiteral("/auth/me")).size(), 3);
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/auth/me"), 403,
                        ordered_json{{"message", "No"}});
        service->clearJournal();
        QVERIFY(!wait(AuthService::instance().fetchSessionContextWithRetry(3)));
        QCOMPARE(entries(*service, QStringLiteral("GET"), QStringLiteral("/auth/me")).size(), 1);
        QVERIFY(!Preferences::instance().contains(QStringLiteral("user_data")));
    }

    void passwordChangeAndReset()
    {
        signIn();
        QVERIFY(!wait(AuthService::instance().changePassword(QStringLiteral("wrong"), QStringLiteral("New-Pass-123"))));
        QVERIFY(wait(AuthService::instance().changePassword(kOwnerPassword, QStringLiteral("New-Pass-123"))));
        QVERIFY(wait(AuthService::instance().requestPasswordReset(kOwnerEmail)));
        const auto code = service->request(MicroserviceHost::auth, "GET",
                                           QStringLiteral("/__test/auth/code?purpose=reset&brand=mendara&subject=") +
                                               kOwnerEmail);
        const QString token = Json::qstr(code.json["data"]["code"]);
        QVERIFY(
            !wait(AuthService::instance().resetPassword(kOwnerEmail, QStringLiteral("Other-Pass-1"), QStringLiteral("000000x"))));
        QVERIFY(wait(AuthService::instance().resetPassword(kOwnerEmail, QStringLiteral("Other-Pass-1"), token)));
        QVERIFY(!env->logText().contains(token));
        QVERIFY(!env->logText().contains(QStringLiteral("Other-Pass-1")));
    }

    void setupSession()
    {
        signIn();
        service->clearJournal();
        SetupSessionService setup;
        const auto handle = wait(setup.openSession(ordered_json::object(), SetupKind::strategy, SetupOriginHint::dashboardTyped));
        QVERIFY(!handle.conversationId.isEmpty());
        const auto sent = entries(*service, QStringLiteral("POST"), QStringLiteral("/setup/sessions"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0]["body"].dump(), std::string(R"({"kind":"strategy","originHint":"dashboard-typed"})"));
        service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/setup/sessions"), 200,
                        ordered_json::array());
        try {
            wait(setup.openSession(ordered_json::object(), SetupKind::goal, SetupOriginHint::newSession));
            QFAIL("no exception");
        } catch (const SetupSessionException& e) {
            QCOMPARE(e.message, QStringLiteral("Empty response from setup session open"));
            QCOMPARE(e.statusCode.value_or(0), 200);
        }
    }

    void logUpload()
    {
        signIn();
        FileLogger::log(QStringLiteral("[TEST] a line to upload"));
        wait(FileLogger::uploadLogFileToBackend());
        QCOMPARE(QFileInfo(FileLogger::logFilePath()).size(), 0);
        QVERIFY(!QFile::exists(QFileInfo(FileLogger::logFilePath()).absolutePath() + QStringLiteral("/http_logs_upload.txt")));
        const auto stored = service->request(MicroserviceHost::api, "GET",
                                             QStringLiteral("/__test/auth/system-logs?brand=mendara"));
        QCOMPARE(stored.json["data"].size(), size_t(1));
        const auto& record = stored.json["data"][0];
        QCOMPARE(Json::qstr(record["userId"]), QStringLiteral("usr-mendara-owner"));
        QCOMPARE(Json::qstr(record["logType"]), QStringLiteral("debug"));
        QVERIFY(Json::qstr(record["fileName"]).startsWith(QStringLiteral("usr-mendara-owner-")));
        QVERIFY(Json::qstr(record["content"]).contains(QStringLiteral("[TEST] a line to upload")));
        // The next line starts the emptied file: no gap where the uploaded lines were.
        FileLogger::log(QStringLiteral("[TEST] after the upload"));
        QFile after(FileLogger::logFilePath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        const QByteArray text = after.readAll();
        QVERIFY2(text.startsWith('[') && text.trimmed().endsWith("[TEST] after the upload") && !text.contains('\0'),
                 text.left(80).constData());
        after.close();
        QVERIFY(FileLogger::empty());

        // An empty log sends nothing.
        try {
            wait(FileLogger::uploadLogFileToBackend());
            QFAIL("no exception");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("No log file found or file is empty"));
        }
    }
};

APP_TEST_CLASS(ClientTest)
#include "test_client.moc"
