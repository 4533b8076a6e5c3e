// The connection services against the local service over real sockets: the browser connection
// through the system browser and the callback hand-off, the lists and the disconnects, the stream
// settings (reads, the five-key PATCH, attach-widget, sync-now), with what the service received.
#include "fake_connection_browser.h"
#include "services/browser_connection_window.h"
#include "services/connection_settings_service.h"
#include "services/dio_client.h"
#include "services/oauth_connection_service.h"
#include "services/oauth_sign_in_service.h"
#include "connection_test_helpers.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QScopeGuard>
#include <QUrlQuery>

namespace {
using connectiontest::requestsTo;
using connectiontest::wait;
QString failureOf(QCoro::Task<QHash<QString, QString>>&& task)
{
    try {
        wait(std::move(task));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}
}  // namespace

class ConnectionServicesTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    std::unique_ptr<FakeConnectionBrowser> browser;

private slots:
    void initTestCase() { fx.startForSuite(); }
    void init()
    {
        fx.signInAfresh();
        browser = std::make_unique<FakeConnectionBrowser>(fx.service.get());
        OAuthConnectionService::webAuthenticate = nullptr;  // the system browser
    }
    void cleanup() { browser.reset(); }
    void cleanupTestCase() { fx.stop(); }

    // YouTube: the exact initiate body, the window address the browser gets, and the result.
    void youtubeConnectsThroughTheBrowser()
    {
        const auto result = wait(OAuthConnectionService::connect(QStringLiteral("google"), QStringLiteral("google_youtube")));
        QCOMPARE(result.value("status"), QStringLiteral("success"));
        QCOMPARE(result.value("provider"), QStringLiteral("google"));
        QCOMPARE(result.value("product"), QStringLiteral("google_youtube"));
        const auto initiate = requestsTo(*fx.service, "POST", "/oauth/initiate-connection");
        QCOMPARE(initiate.size(), 1);
        QCOMPARE(initiate[0]["body"].dump(),
                 std::string(R"({"provider":"google","origin":"APP","brand":"mendara","product":"google_youtube"})"));
        QCOMPARE(browser->opened.size(), 1);
        const QUrl url = browser->opened.first();
        QCOMPARE(url.toString(QUrl::FullyEncoded).left(fx.service->baseUrl(MicroserviceHost::auth).size()),
                 fx.service->baseUrl(MicroserviceHost::auth));
        QCOMPARE(url.path(), QStringLiteral("/oauth/connect/consent"));
        // The redirect carried "?token=": the app's own parameters follow with "&".
        QVERIFY2(url.query().endsWith(QStringLiteral("&origin=APP&brand=mendara")), qPrintable(url.query()));
        QVERIFY(url.query().startsWith(QStringLiteral("token=")));
        // The new account is in the product list.
        const auto products = wait(OAuthConnectionService::fetchProductConnections());
        QVERIFY(products);
        bool found = false;
        for (const auto& p : *products)
            found = found || (p.product == QLatin1String("google_youtube") && p.connected && p.accountCount == 1);
        QVERIFY(found);
    }

    void googleAloneSendsNoProduct()
    {
        wait(OAuthConnectionService::connect(QStringLiteral("google")));
        const auto initiate = requestsTo(*fx.service, "POST", "/oauth/initiate-connection");
        QCOMPARE(initiate.size(), 1);
        QVERIFY(!initiate[0]["body"].contains("product"));
    }

    void outcomesOfTheWindow_data()
    {
        QTest::addColumn<QString>("decision");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("declined") << "decline"
                                  << "error"
                                  << "Access was not granted. Try again when you are ready.";
        QTest::newRow("bare callback") << "bare"
                                       << "error"
                                       << "Unknown result";
    }
    void outcomesOfTheWindow()
    {
        QFETCH(QString, decision);
        browser->decision = decision;
        const auto result = wait(OAuthConnectionService::connect(QStringLiteral("zoho"), QStringLiteral("zoho_crm")));
        QTEST(result.value("status"), "status");
        QTEST(result.value("message"), "message");
        QCOMPARE(result.value("provider"), QStringLiteral("zoho"));
    }

    // The connecting card's Cancel ends the waiting window with CANCELED; so does a second
    // connection attempt's refusal leave the first one waiting.
    void cancelEndsTheWindow()
    {
        browser->decision = QStringLiteral("none");
        QTimer::singleShot(50, [] { BrowserConnectionWindow::instance().cancel(); });
        const QString failure = failureOf(
            OAuthConnectionService::connect(QStringLiteral("facebook"), QStringLiteral("meta_ads")));
        QVERIFY2(failure.contains(QLatin1String("CANCELED")), qPrintable(failure));
        QVERIFY(!BrowserConnectionWindow::instance().isPending());
    }

    // A connection the user left open in the browser does not block the next one: the new one
    // opens its own window, the left one ends as cancelled, and the left window's late answer is
    // refused while the new one's is taken.
    void aNewConnectionReplacesALeftOne()
    {
        auto& window = BrowserConnectionWindow::instance();
        browser->decision = QStringLiteral("none");
        auto left = OAuthConnectionService::connect(QStringLiteral("facebook"), QStringLiteral("meta_ads"));
        QTRY_COMPARE(browser->opened.size(), 1);
        auto current = OAuthConnectionService::connect(QStringLiteral("google"));
        QVERIFY(failureOf(std::move(left)).contains(QLatin1String("CANCELED")));
        QTRY_COMPARE(browser->opened.size(), 2);
        QVERIFY(window.isPending());

        const auto callbackOf = [this](const QUrl& address) {
            const auto reply = fx.service->browserSignIn(address, {{"decision", "allow"}});
            return QUrl(QString::fromUtf8(reply.header("Location")));
        };
        QVERIFY(!OAuthCallbackHandoff::routeCallback(callbackOf(browser->opened[0])));
        QVERIFY(window.isPending());
        QVERIFY(OAuthCallbackHandoff::routeCallback(callbackOf(browser->opened[1])));
        const auto result = wait(std::move(current));
        QCOMPARE(result.value("status"), QStringLiteral("success"));
        QCOMPARE(result.value("provider"), QStringLiteral("google"));
        QVERIFY(!window.isPending());
    }

    void unknownProviderOrProductIsRefused_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("product");
        QTest::newRow("unknown provider") << "acme"
                                          << "";
        QTest::newRow("product of another provider") << "google"
                                                     << "zoho_crm";
    }
    void unknownProviderOrProductIsRefused()
    {
        QFETCH(QString, provider);
        QFETCH(QString, product);
        const QString failure = failureOf(
            OAuthConnectionService::connect(provider, product.isEmpty() ? std::nullopt : std::optional<QString>(product)));
        QVERIFY2(failure.contains(QLatin1String("400")), qPrintable(failure));
        QVERIFY(browser->opened.isEmpty());
    }

    // The hand-off: the pending sign-in's state goes to the sign-in, any other callback to the
    // waiting connection, and with nothing waiting it is dropped.
    void callbackRouting()
    {
        QVERIFY(!OAuthCallbackHandoff::routeCallback(QUrl(QStringLiteral("mendara-auth://oauth/connect?status=success"))));
        browser->decision = QStringLiteral("none");
        auto pending = OAuthConnectionService::connect(QStringLiteral("linkedin"));
        QTRY_VERIFY(BrowserConnectionWindow::instance().isPending());
        QVERIFY(OAuthCallbackHandoff::routeCallback(
            QUrl(QStringLiteral("mendara-auth://oauth/connect?status=success&provider=linkedin&state=other"))));
        const auto result = wait(std::move(pending));
        QCOMPARE(result.value("status"), QStringLiteral("success"));
    }

    // With a sign-in and a connection both waiting, the sign-in's state picks the sign-in.
    void callbackRoutingWithASignInWaiting()
    {
        auto& signIn = OAuthSignInService::instance();
        signIn.setCallbackTimeoutMs(5000);  // a callback sent elsewhere fails the case instead of hanging it
        QString state;
        signIn.setOpener([&state](const QUrl& url) {
            state = QUrlQuery(url).queryItemValue(QStringLiteral("state"));
            return true;
        });
        QStringList completed;
        signIn.setCompleter([&completed](QString access, QString) -> QCoro::Task<bool> {
            completed << access;
            co_return true;
        });
        auto signingIn = signIn.signInWithProvider(QStringLiteral("microsoft-signin"));
        QTRY_VERIFY(signIn.isPending());
        browser->decision = QStringLiteral("none");
        auto connecting = OAuthConnectionService::connect(QStringLiteral("linkedin"));
        QTRY_VERIFY(BrowserConnectionWindow::instance().isPending());
        QVERIFY(OAuthCallbackHandoff::routeCallback(QUrl(QStringLiteral("mendara-auth://?access_token=tok&state=") + state)));
        QVERIFY(wait(std::move(signingIn)));
        QCOMPARE(completed, QStringList{QStringLiteral("tok")});
        QVERIFY(BrowserConnectionWindow::instance().isPending());
        QVERIFY(OAuthCallbackHandoff::routeCallback(QUrl(QStringLiteral("mendara-auth://oauth/connect?status=success"))));
        QCOMPARE(wait(std::move(connecting)).value("status"), QStringLiteral("success"));
        signIn.setOpener({});
        signIn.setCallbackTimeoutMs(10 * 60 * 1000);
    }

    void listsAndDisconnects()
    {
        auto providers = wait(OAuthConnectionService::fetchConnections());
        QVERIFY(providers);
        QStringList names;
        for (const auto& c : *providers)
            names << c.provider;
        names.sort();
        QCOMPARE(names, (QStringList{"facebook", "linkedin", "microsoft", "zoho"}));
        const auto products = wait(OAuthConnectionService::fetchProductConnections());
        QVERIFY(products);
        QCOMPARE(products->size(), 3);
        QCOMPARE(products->at(1).product, QStringLiteral("meta_ads"));
        QCOMPARE(products->at(1).connections.size(), 2);

        QVERIFY(wait(OAuthConnectionService::disconnectConnection(QStringLiteral("conn-m-mads-2"))));
        QVERIFY(!wait(OAuthConnectionService::disconnectConnection(QStringLiteral("conn-m-mads-2"))));  // 404 now
        QVERIFY(wait(OAuthConnectionService::disconnectProduct(QStringLiteral("zoho_crm"))));
        QVERIFY(wait(OAuthConnectionService::disconnectProvider(QStringLiteral("linkedin"))));
        QVERIFY(!wait(OAuthConnectionService::disconnectProvider(QStringLiteral("tiktok"))));
        // Another user's account is no one's to disconnect here.
        QVERIFY(!wait(OAuthConnectionService::disconnectConnection(QStringLiteral("conn-q-mads-1"))));
        // Keys and ids enter the path as one encoded segment.
        wait(OAuthConnectionService::disconnectConnection(QStringLiteral("a/b?c")));
        bool encoded = false;
        for (const auto& e : fx.service->journal())
            encoded = encoded || e.value("target", std::string()) == "/oauth/disconnect-connection/a%2Fb%3Fc";
        QVERIFY(encoded);
        const auto after = wait(OAuthConnectionService::fetchProductConnections());
        QCOMPARE(after->size(), 2);
    }

    // A failed read is told apart from an empty list.
    void failedListIsNoEmptyList()
    {
        fx.service->script("auth", "GET", "/oauth/product-connections", 500, {{"status", "error"}, {"message", "down"}});
        QVERIFY(!wait(OAuthConnectionService::fetchProductConnections()));
        fx.service->script("auth", "GET", "/oauth/connections", 200, {{"data", {{{"provider", "g"}}, 3}}});
        QVERIFY(!wait(OAuthConnectionService::fetchConnections()));
        fx.service->script("auth", "GET", "/oauth/connections", 200, {{"data", nlohmann::ordered_json::array()}});
        const auto empty = wait(OAuthConnectionService::fetchConnections());
        QVERIFY(empty && empty->isEmpty());
    }

    void streamReads()
    {
        auto failed = wait(ConnectionSettingsService::fetchByConnectionId(QStringLiteral("conn-m-zcrm-1")));
        QVERIFY(failed);
        QCOMPARE(failed->status, QStringLiteral("FAILED"));
        QCOMPARE(failed->kind, QStringLiteral("POLL"));
        QCOMPARE(failed->provider, QStringLiteral("zoho"));
        QVERIFY(!wait(ConnectionSettingsService::fetchByConnectionId(QStringLiteral("conn-m-linkedin-1"))));  // 404
        {
            // The gear of a connector not watched yet: the page's own empty card, no toast beside it.
            QObject window;  // the client toasts only while a window is up
            DioClient::appContext = &window;
            auto unmount = qScopeGuard([] { DioClient::appContext = nullptr; });
            ToastQueue::instance().clearHistory();
            QVERIFY(!wait(ConnectionSettingsService::fetchByProduct(QStringLiteral("app_store_connect"), QString())));
            QVERIFY(!wait(ConnectionSettingsService::fetchByConnectionId(QStringLiteral("conn-m-linkedin-1"))));
            QCOMPARE(SignedInService::toastTitles(), QStringList());
        }
        const auto razorpay = wait(ConnectionSettingsService::fetchByProduct(QStringLiteral("razorpay"), QString()));
        QVERIFY(razorpay);
        QCOMPARE(razorpay->kind, QStringLiteral("MANUAL"));
        const auto product = requestsTo(*fx.service, "GET", "/bios/input-streams/by-product");
        QCOMPARE(product.last()["query"].dump(), std::string(R"({"provider":"razorpay"})"));
        QVERIFY(
            wait(ConnectionSettingsService::fetchByProduct(QStringLiteral("microsoft"), QStringLiteral("microsoft_outlook"))));
        // A list is no stream; a 500 is a failure, not a missing stream.
        fx.service->script("api", "GET", "/bios/input-streams/by-connection", 200, nlohmann::ordered_json::array());
        QVERIFY(!wait(ConnectionSettingsService::fetchByConnectionId(QStringLiteral("x"))));
        fx.service->script("api", "GET", "/bios/input-streams/by-connection", 500, {{"message", "404 in a text"}});
        bool threw = false;
        try {
            wait(ConnectionSettingsService::fetchByConnectionId(QStringLiteral("x")));
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
    }

    // A stream is missing only when the service answered 404; a failed read whose words merely
    // mention 404 (the host it could not reach, the stored item it could not read, a body that
    // says so) is a failure the caller hears about.
    void missingStreamIsA404Answer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("status");  // 0: no answer
        QTest::addColumn<bool>("missing");
        QTest::newRow("404 answer") << int(DioExceptionType::badResponse) << "Bad response: status code 404" << 404 << true;
        QTest::newRow("404 answer, other words") << int(DioExceptionType::badResponse) << "Not Found" << 404 << true;
        QTest::newRow("500 answer") << int(DioExceptionType::badResponse) << "Bad response: status code 500" << 500 << false;
        QTest::newRow("302 answer to a 404 host")
            << int(DioExceptionType::badResponse) << "Bad response: status code 302" << 302 << false;
        QTest::newRow("unreachable host named with 404")
            << int(DioExceptionType::connectionError) << "Host streams-404.example not found" << 0 << false;
        QTest::newRow("store item named with 404")
            << int(DioExceptionType::unknown) << "Secure store read failed: item 404 is locked" << 0 << false;
        QTest::newRow("timed out") << int(DioExceptionType::receiveTimeout) << "The request timed out (receiveTimeout)" << 0
                                   << false;
    }
    void missingStreamIsA404Answer()
    {
        QFETCH(int, type);
        QFETCH(QString, words);
        QFETCH(int, status);
        QFETCH(bool, missing);
        std::optional<DioResponse> answer;
        if (status > 0) {
            answer.emplace();
            answer->statusCode = status;
            answer->body = R"({"message":"404 in a text"})";
        }
        const DioException failure(DioExceptionType(type), words, answer, QStringLiteral("/bios/input-streams/by-connection"));
        QCOMPARE(ConnectionSettingsService::isMissingStream(failure), missing);
    }

    void patchSendsFiveKeysInOrder()
    {
        const auto saved = wait(ConnectionSettingsService::patch(QStringLiteral("cst-m-zcrm-1"), QStringLiteral("AGGREGATED"), 10,
                                                                 15, QStringLiteral("FAILED"), {QStringLiteral("deals")}));
        QCOMPARE(saved.cadenceMinutes, 15);
        QCOMPARE(saved.watchedSurfaces, QStringList{QStringLiteral("deals")});
        QCOMPARE(saved.status, QStringLiteral("FAILED"));
        const auto patches = requestsTo(*fx.service, "PATCH", "/bios/input-streams/cst-m-zcrm-1");
        QCOMPARE(patches.size(), 1);
        QCOMPARE(
            patches[0]["body"].dump(),
            std::string(
                R"({"webhookMode":"AGGREGATED","aggregationWindowMinutes":10,"cadenceMinutes":15,"status":"FAILED","watchedSurfaces":["deals"]})"));
    }

    void patchIsValidated_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("cadence");
        QTest::newRow("window 0") << "AGGREGATED" << 0 << 60;
        QTest::newRow("cadence 1441") << "AGGREGATED" << 10 << 1441;
        QTest::newRow("unknown mode") << "SOMETIMES" << 10 << 60;
    }
    void patchIsValidated()
    {
        QFETCH(QString, mode);
        QFETCH(int, window);
        QFETCH(int, cadence);
        int status = 0;
        try {
            wait(ConnectionSettingsService::patch(QStringLiteral("cst-m-zcrm-2"), mode, window, cadence, QStringLiteral("ACTIVE"),
                                                  {}));
        } catch (const DioException& e) {
            status = e.statusCode();
        }
        QCOMPARE(status, 400);
    }

    void attachWidgetThenExisting()
    {
        const auto first = wait(
            ConnectionSettingsService::attachWidget(QStringLiteral("cst-m-outlook-1"), QStringLiteral("Outlook Mail")));
        QCOMPARE(first.outcome, QStringLiteral("created"));
        QVERIFY(first.isNew());
        const auto second = wait(
            ConnectionSettingsService::attachWidget(QStringLiteral("cst-m-outlook-1"), QStringLiteral("Outlook Mail")));
        QCOMPARE(second.outcome, QStringLiteral("existing"));
        QVERIFY(!second.isNew());
        const auto posts = requestsTo(*fx.service, "POST", "/bios/input-streams/cst-m-outlook-1/attach-widget");
        QCOMPARE(posts[0]["body"].dump(), std::string(R"({"subjectName":"Outlook Mail"})"));
    }

    void syncNow()
    {
        wait(ConnectionSettingsService::syncNow(QStringLiteral("conn-m-zcrm-2")));
        QCOMPARE(requestsTo(*fx.service, "POST", "/connections/conn-m-zcrm-2/sync-now").size(), 1);
        bool threw = false;
        try {
            wait(ConnectionSettingsService::syncNow(QStringLiteral("conn-q-zcrm-2")));  // another user's
        } catch (const DioException& e) {
            threw = e.statusCode() == 404;
        }
        QVERIFY(threw);
    }
};

APP_TEST_CLASS(ConnectionServicesTest)

#include "test_connection_services.moc"
