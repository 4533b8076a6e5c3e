// The accounts page's, the manage-accounts sheet's and the connection settings page's view models
// against the local service: connecting (the browser, a wizard, the first-time setup), the one
// connection at a time, a failed read that keeps the page, disconnecting; the first-time and the
// ordinary settings, the change test, the window's range, the save with its dashboard subject.
#include "clock_scope.h"
#include "fake_connection_browser.h"
#include "pages/settings/accounts_connections_view_model.h"
#include "pages/settings/connection_routes.h"
#include "pages/settings/connection_settings_view_model.h"
#include "pages/settings/manage_accounts_view_model.h"
#include "services/browser_connection_window.h"
#include "services/oauth_connection_service.h"
#include "services/preferences.h"
#include "services/user_questions.h"
#include "connection_test_helpers.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "wait_for.h"

namespace {
using connectiontest::requestsTo;
using connectiontest::wait;
// Builds the sections afresh on each call, so it sees the view model's present state, and returns
// the first card with that key. With no such card it returns an empty map, whose values read as
// false, 0 or an empty string. A check for false therefore passes for a missing card too.
QVariantMap cardIn(const AccountsConnectionsViewModel& vm, const QString& key)
{
    for (const auto& section : vm.buildSections())
        for (const auto& card : section.toMap().value("items").toList())
            if (card.toMap().value("key").toString() == key)
                return card.toMap();
    return {};
}
// One call of the route opener, kept by value so that a case can check it after the view model has
// moved on.
struct OpenedRoute {
    QString location;
    QString name;
    QVariantMap arguments;
};
}  // namespace

// The handlers installed here capture this object and write into its fields, which the cases then
// read. Qt Test runs init before and cleanup after each case and each data row, so whatever a case
// changes in these fields must be set back in init, or the next row starts with it.
class ConnectionPagesTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    // Built anew for each case on the running service, so it has to be released before the service
    // stops.
    std::unique_ptr<FakeConnectionBrowser> browser;
    QList<OpenedRoute> routes;
    // What every opened route resolves to. The default is an invalid QVariant; a case that needs a
    // wizard's outcome sets it before the route opens.
    QVariant routeResult;
    // Counts the calls of the closer, which is how a save ends the setup routes.
    int wizardCloses = 0;
    // Each question as "title | body", in the order asked. Cases compare the whole string or cut
    // the title off at the separator.
    QStringList questions;
    // Read when a question is asked, not when the handler is installed, so a case can change it
    // between two questions.
    bool answer = true;
    std::optional<ClockScope> _clock;  // each case's clock moves go back at its end

private slots:
    // If the service doesn't start, the failed check here makes Qt Test skip the cases, and the
    // reason is printed.
    void initTestCase()
    {
        QString why;
        QVERIFY2(fx.start(&why), qPrintable(why));
        // Installed once for the whole class, as it holds no state of its own: it records the
        // question and answers at once from the field. The question comes by value, so the
        // coroutine keeps its own copy.
        UserQuestions::install([this](UserQuestion q) -> QCoro::Task<bool> {
            questions << q.title + QStringLiteral(" | ") + q.body;
            co_return answer;
        });
    }
    void init()
    {
        // The clock scope opens before anything else, so the sign-in and the case both run inside
        // it.
        _clock.emplace();
        fx.signInAfresh();
        browser = std::make_unique<FakeConnectionBrowser>(fx.service.get());
        // A static hook outlives a case, so it is cleared here, after the fake browser is built
        // and before the case begins.
        OAuthConnectionService::webAuthenticate = nullptr;
        routes.clear();
        routeResult = QVariant();
        wizardCloses = 0;
        questions.clear();
        answer = true;
        // Records the route and completes at once, so to the caller each page or wizard opens and
        // closes straight away with routeResult. That lets a case wait for a whole connect flow
        // without any real page.
        ConnectionRoutes::install([this](QString location, QString name, QVariantMap args) -> QCoro::Task<QVariant> {
            routes << OpenedRoute{location, name, args};
            co_return routeResult;
        });
        ConnectionRoutes::installCloser([this] { ++wizardCloses; });
        // The preference outlives the view model: without this, the mode saved by
        // viewModePreference would decide the sections in the cases after it.
        Preferences::instance().remove(AccountsConnectionsViewModel::viewModeKey);
    }
    // Qt Test calls this after a failed case too, so nothing a case set up is left to the next
    // one. The view models are locals of the case and are already gone.
    void cleanup()
    {
        browser.reset();
        ConnectionRoutes::install({});
        ConnectionRoutes::installCloser({});
        _clock.reset();
    }
    // The question handler captures this object, so it is taken off before the object goes.
    void cleanupTestCase()
    {
        UserQuestions::install({});
        fx.stop();
    }

    // An empty "saved" stands for no preference at all. An unknown value such as "grid" is
    // expected to fall back to "function", just as none does.
    void viewModePreference_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("mode");
        QTest::newRow("none") << ""
                              << "function";
        QTest::newRow("provider") << "provider"
                                  << "provider";
        QTest::newRow("other value") << "grid"
                                     << "function";
    }
    void viewModePreference()
    {
        QFETCH(QString, saved);
        // The row without a saved value must leave the key absent, as init removed it; storing an
        // empty string would be another case.
        if (!saved.isEmpty())
            Preferences::instance().setString(AccountsConnectionsViewModel::viewModeKey, saved);
        AccountsConnectionsViewModel vm;
        vm.start();
        QTEST(vm.viewMode(), "mode");
        // Setting a known mode writes the preference at once. The unknown "grid" after it is
        // ignored and the mode stays "provider".
        vm.setViewMode(QStringLiteral("provider"));
        QCOMPARE(Preferences::instance().getString(AccountsConnectionsViewModel::viewModeKey), QStringLiteral("provider"));
        vm.setViewMode(QStringLiteral("grid"));
        QCOMPARE(vm.viewMode(), QStringLiteral("provider"));
    }

    // The cards are drawn from what fetchConnections read, so each check follows a finished fetch.
    void cardsFromTheLists()
    {
        AccountsConnectionsViewModel vm;
        QVERIFY(wait(vm.fetchConnections()));
        const auto ads = cardIn(vm, "meta_ads");
        QCOMPARE(ads.value("connected").toBool(), true);
        QCOMPARE(ads.value("count").toInt(), 2);
        // The label depends on the count: 2 accounts give "Manage 2 accounts", while a single one
        // gives "Manage account" without a number.
        QCOMPARE(ads.value("manageLabel").toString(), QStringLiteral("Manage 2 accounts"));
        QCOMPARE(cardIn(vm, "microsoft_outlook").value("manageLabel").toString(), QStringLiteral("Manage account"));
        QCOMPARE(cardIn(vm, "linkedin").value("connected").toBool(), true);
        QCOMPARE(cardIn(vm, "google_youtube").value("connected").toBool(), false);
        // The filter works on the lists already read, so no new fetch is needed before building
        // the sections again.
        vm.setConnectedOnly(true);
        QStringList shown;
        for (const auto& s : vm.buildSections())
            for (const auto& c : s.toMap().value("items").toList())
                shown << c.toMap().value("key").toString();
        // The comparison covers order as well as content: the keys come section by section, in the
        // order the page shows them.
        QCOMPARE(shown, (QStringList{"linkedin", "microsoft_outlook", "meta_ads", "zoho_crm"}));
        // A later entry of a provider replaces an earlier one.
        fx.service->script(
            "auth", "GET", "/oauth/connections", 200,
            {{"data", {{{"provider", "google"}, {"connected", true}}, {{"provider", "google"}, {"connected", false}}}}});
        QVERIFY(wait(vm.fetchConnections()));
        // The reply lists google twice, first true and then false, and the map ends at false.
        // Keeping the first entry, or joining the two with "or", would give true.
        QCOMPARE(vm.providerConnections().value("google"), false);
    }

    // A failed read keeps what the page shows; with nothing shown yet it is the error.
    void failedReadKeepsThePage()
    {
        AccountsConnectionsViewModel vm;
        // A scripted reply serves one request. The next fetch gets the service's ordinary lists
        // again, which is what lets the same case go from failure to success.
        fx.service->script("auth", "GET", "/oauth/product-connections", 500, {{"message", "down"}});
        QVERIFY(!wait(vm.fetchConnections()));
        QVERIFY(!vm.errorMessage().isEmpty());
        // The page counts as shown only after a first successful read, and that decides where a
        // later failure is reported.
        QVERIFY(!vm.shown());
        QVERIFY(wait(vm.fetchConnections()));
        QVERIFY(vm.errorMessage().isEmpty());
        // This time the other of the two lists fails. One failed list is enough to fail the whole
        // fetch.
        fx.service->script("auth", "GET", "/oauth/connections", 500, {{"message", "down"}});
        QVERIFY(!wait(vm.fetchConnections()));
        QVERIFY(vm.errorMessage().isEmpty());
        // With cards on the page the failure goes to the notice, not to errorMessage, so the cards
        // aren't replaced by an error; the Meta Ads card still reads as connected.
        QVERIFY(!vm.refreshNotice().isEmpty());
        QCOMPARE(cardIn(vm, "meta_ads").value("connected").toBool(), true);
    }

    // Zoho CRM: the toast, then the first-time setup titled by the catalogue, then the lists again.
    void connectingOpensTheFirstTimeSetup_data()
    {
        // An empty title marks a connection after which no setup opens. An empty product marks one
        // made for the provider as a whole.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("product");
        QTest::newRow("zoho crm") << "zoho_crm"
                                  << "Zoho CRM"
                                  << "zoho"
                                  << "zoho_crm";
        QTest::newRow("outlook") << "microsoft_outlook"
                                 << "Outlook Mail"
                                 << "microsoft"
                                 << "microsoft_outlook";
        QTest::newRow("youtube has no surfaces") << "google_youtube"
                                                 << ""
                                                 << "google"
                                                 << "google_youtube";
        QTest::newRow("linkedin") << "linkedin"
                                  << "LinkedIn"
                                  << "linkedin"
                                  << "";
    }
    void connectingOpensTheFirstTimeSetup()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, provider);
        QFETCH(QString, product);
        AccountsConnectionsViewModel vm;
        QVERIFY(wait(vm.fetchConnections()));
        // The fetch above is needed for the page but mustn't count. Clearing the journal after it
        // makes the final count of 2 cover only the reads made by the connection itself.
        fx.service->clearJournal();
        // An empty product from the table is passed as no value at all, since an empty string
        // would be a product named "".
        wait(vm.handleConnectProduct(provider, product.isEmpty() ? std::nullopt : std::optional<QString>(product)));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("Connected successfully!")));
        QCOMPARE(vm.connectingKey(), QString());
        // YouTube still gets the success toast, but with no surfaces to choose from there is
        // nothing to set up, so the checks on the route don't apply.
        if (title.isEmpty()) {
            QVERIFY(routes.isEmpty());
            return;
        }
        QCOMPARE(routes.size(), 1);
        QCOMPARE(routes[0].location, ConnectionRoutes::settingsLocation);
        QCOMPARE(routes[0].name, QStringLiteral("wizard:connection-settings"));
        QCOMPARE(routes[0].arguments.value("title").toString(), title);
        QCOMPARE(routes[0].arguments.value("firstTime").toBool(), true);
        QCOMPARE(routes[0].arguments.value("provider").toString(), provider);
        QCOMPARE(routes[0].arguments.value("product").toString(), product);
        // The setup is opened with provider and product only; the argument must be absent, not
        // empty. The settings page then looks up the stream by those two, as firstTimeSetup does.
        QVERIFY(!routes[0].arguments.contains("connectionId"));
        // The lists are read after the window and again once the setup closes.
        QCOMPARE(requestsTo(*fx.service, "GET", "/oauth/product-connections").size(), 2);
    }

    void declinedAndCancelledConnections()
    {
        AccountsConnectionsViewModel vm;
        QVERIFY(wait(vm.fetchConnections()));
        // The browser returns with a refusal. That is reported in its own words, apart from a
        // failure, and opens no setup.
        browser->decision = QStringLiteral("decline");
        wait(vm.handleConnectProduct(QStringLiteral("zoho"), QStringLiteral("zoho_books")));
        QCOMPARE(SignedInService::toastTitles().last(), QStringLiteral("Access was not granted. Try again when you are ready."));
        QVERIFY(routes.isEmpty());

        // Both records are emptied so that the checks for silence after the cancel can't be met or
        // spoiled by what the declined connection left.
        ToastQueue::instance().clearHistory();
        fx.service->clearJournal();
        // With "none" the browser gives no decision, so the connection stays open until it is
        // cancelled.
        browser->decision = QStringLiteral("none");
        // The task is kept and not waited for: it has to be running while the checks below look at
        // the page, and it is waited for only after the cancel.
        auto running = vm.handleConnectProduct(QStringLiteral("facebook"), QStringLiteral("meta_ads"));
        // The key is the card's, here the product "meta_ads", and not the provider "facebook".
        // Only so can one Meta card spin while the others merely wait.
        QTRY_COMPARE(vm.connectingKey(), QStringLiteral("meta_ads"));
        // One browser connection at a time: every other connect waits, the running card spins.
        QCOMPARE(cardIn(vm, "meta_ads").value("busy").toBool(), true);
        QCOMPARE(cardIn(vm, "meta_facebook").value("busy").toBool(), false);
        QCOMPARE(cardIn(vm, "meta_facebook").value("canConnect").toBool(), false);
        // A second connect returns without opening a browser. The opened list isn't cleared within
        // this case, so its size also covers the declined connection at the start.
        wait(vm.handleConnectProduct(QStringLiteral("google"), QStringLiteral("google_youtube")));
        QCOMPARE(browser->opened.size(), 1);
        // Cancel pressed while the connection is still being set up: its window ends at once.
        vm.cancelConnecting();
        wait(std::move(running));
        QCOMPARE(vm.connectingKey(), QString());
        QVERIFY(SignedInService::toastTitles().isEmpty());                                // a cancelled window says nothing
        QVERIFY(requestsTo(*fx.service, "GET", "/oauth/product-connections").isEmpty());  // nor reloads
        // Once the first connection has ended, the other cards can connect again without a reload.
        QCOMPARE(cardIn(vm, "meta_facebook").value("canConnect").toBool(), true);

        // Cancel once the browser shows the provider's page.
        auto second = vm.handleConnectProduct(QStringLiteral("facebook"), QStringLiteral("meta_ads"));
        // Waiting for the pending window puts the cancel in the later stage, when the connection
        // waits for the browser to come back. The cancel above struck before that.
        QTRY_VERIFY(BrowserConnectionWindow::instance().isPending());
        vm.cancelConnecting();
        wait(std::move(second));
        QCOMPARE(vm.connectingKey(), QString());
        QVERIFY(SignedInService::toastTitles().isEmpty());
    }

    void failedInitiateSaysFailedToConnect()
    {
        AccountsConnectionsViewModel vm;
        // The status is 200, but the reply holds a token and no address to open. The view model
        // must treat that as a failure, and the browser is never called.
        fx.service->script("auth", "POST", "/oauth/initiate-connection", 200, {{"connectionToken", "t"}});
        wait(vm.handleConnectProduct(QStringLiteral("zoho"), QStringLiteral("zoho_crm")));
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("Failed to connect")));
        QVERIFY(browser->opened.isEmpty());
    }

    // These connectors go through a wizard route instead of the browser. Razorpay opens the
    // connection settings after a success, hence 2 routes, and stops at 1 when the wizard was
    // left. The other two open 1 route even when the result is true.
    void wizardConnectors_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("routeCount");
        QTest::newRow("razorpay with success") << "razorpay"
                                               << "/settings/accounts/connectors/razorpay"
                                               << "wizard:byok-razorpay" << true << 2;
        QTest::newRow("razorpay left") << "razorpay"
                                       << "/settings/accounts/connectors/razorpay"
                                       << "wizard:byok-razorpay" << false << 1;
        QTest::newRow("app store connect") << "app_store_connect"
                                           << "/settings/accounts/connectors/app-store-connect"
                                           << "" << true << 1;
        QTest::newRow("heygen") << "heygen"
                                << "/settings/accounts/connectors/heygen"
                                << "" << true << 1;
    }
    void wizardConnectors()
    {
        QFETCH(QString, key);
        QFETCH(bool, result);
        // Set before connectItem, since the opener hands it back as soon as the route is opened.
        routeResult = result;
        AccountsConnectionsViewModel vm;
        QVERIFY(wait(vm.fetchConnections()));
        // connectItem starts the flow and returns, so the routes are polled for.
        vm.connectItem(key);
        QFETCH(int, routeCount);
        QTRY_COMPARE(routes.size(), routeCount);
        QTEST(routes[0].location, "location");
        QTEST(routes[0].name, "name");
        QVERIFY(browser->opened.isEmpty());
        if (routeCount == 2) {
            QCOMPARE(routes[1].arguments.value("title").toString(), QStringLiteral("Razorpay"));
            QCOMPARE(routes[1].arguments.value("provider").toString(), QStringLiteral("razorpay"));
            // Razorpay is connected as a provider, so the settings get no product key at all.
            QVERIFY(!routes[1].arguments.contains("product"));
        }
    }

    // No fetch comes first: the titles and arguments of the settings don't depend on the lists
    // having been read. Opened this way, the page is in ordinary mode, with firstTime false.
    void settingsButtons()
    {
        AccountsConnectionsViewModel vm;
        vm.openSettings(QStringLiteral("razorpay"));
        vm.openSettings(QStringLiteral("app_store_connect"));
        QTRY_COMPARE(routes.size(), 2);
        QCOMPARE(routes[0].arguments.value("title").toString(), QStringLiteral("Razorpay"));
        QCOMPARE(routes[0].arguments.value("firstTime").toBool(), false);
        QCOMPARE(routes[1].arguments.value("title").toString(), QStringLiteral("App Store Connect"));
        QCOMPARE(routes[1].arguments.value("product").toString(), QStringLiteral("app_store_connect"));
    }

    void disconnecting()
    {
        AccountsConnectionsViewModel vm;
        QVERIFY(wait(vm.fetchConnections()));
        // A "no" ends the matter after the question: nothing is sent to the service.
        answer = false;
        vm.disconnectItem(QStringLiteral("linkedin"));
        QTRY_COMPARE(questions.size(), 1);
        QVERIFY(requestsTo(*fx.service, "POST", "/oauth/disconnect/linkedin").isEmpty());
        answer = true;
        // Here the answer is yes but the service doesn't carry it out. The toast names the
        // provider, and the request was sent once, without a retry.
        vm.disconnectItem(QStringLiteral("linkedinCommunity"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("Failed to disconnect LinkedInCommunity")));
        QCOMPARE(questions.last(),
                 QStringLiteral("Disconnect LinkedInCommunity? | This will revoke access and deactivate linked accounts."));
        QCOMPARE(requestsTo(*fx.service, "POST", "/oauth/disconnect/linkedinCommunity").size(), 1);
        vm.disconnectItem(QStringLiteral("linkedin"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("LinkedIn disconnected")));
        // Polled, because the card may change only after the toast has appeared.
        QTRY_COMPARE(cardIn(vm, "linkedin").value("connected").toBool(), false);
        vm.disconnectItem(QStringLiteral("meta_ads"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("Disconnected successfully")));
        // A product card asks without a name and speaks of accounts for this product, while a
        // provider card names the provider and speaks of revoking access.
        QCOMPARE(questions.last(), QStringLiteral("Disconnect? | This will deactivate associated accounts for this product."));
        QTRY_COMPARE(cardIn(vm, "meta_ads").value("connected").toBool(), false);
    }

    void manageSheet()
    {
        AccountsConnectionsViewModel page;
        QVERIFY(wait(page.fetchConnections()));
        ManageAccountsViewModel sheet;
        QSignalSpy closes(&sheet, &ManageAccountsViewModel::closeRequested);
        QSignalSpy changes(&sheet, &ManageAccountsViewModel::connectionsChanged);
        // The page prepares what the sheet needs from lists it has already read, so the count line
        // stands at once. The streams are read afterwards, which is why hasStream is polled.
        sheet.open(page.manageSheetFor(QStringLiteral("zoho_crm")));
        QCOMPARE(sheet.countLine(), QStringLiteral("2 connected accounts"));
        QTRY_COMPARE(sheet.rows()->record("conn-m-zcrm-1").toMap().value("hasStream").toBool(), true);
        const auto failed = sheet.rows()->record("conn-m-zcrm-1").toMap();
        QCOMPARE(failed.value("failed").toBool(), true);
        QCOMPARE(failed.value("name").toString(), QStringLiteral("Lindqvist Sales"));
        QCOMPARE(failed.value("secondLine").toString(), QStringLiteral("zcrm-4410"));
        // The row turns busy before the call returns, so a second press can't slip in ahead of the
        // reply.
        sheet.syncNow(QStringLiteral("conn-m-zcrm-1"));
        QVERIFY(sheet.rows()->isBusy("conn-m-zcrm-1"));
        sheet.reconnect(QStringLiteral("conn-m-zcrm-1"));  // waits while the sync runs
        QTRY_VERIFY(sheet.rows()->record("conn-m-zcrm-1").toMap().value("pulledFresh").toBool());
        // The reconnect pressed during the sync was dropped, not queued: the sync is over and
        // still no browser has opened. That is why it is pressed again below.
        QVERIFY(browser->opened.isEmpty());
        QVERIFY(SignedInService::toastTitles().contains(QStringLiteral("I'm pulling the latest now")));
        // Reconnect: the stream's provider and no product.
        sheet.reconnect(QStringLiteral("conn-m-zcrm-1"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("Back online")));
        const auto initiate = requestsTo(*fx.service, "POST", "/oauth/initiate-connection");
        // The body is compared as text, so the order of its keys counts as well as their values.
        // No product key appears, although the sheet was opened for one.
        QCOMPARE(initiate.last()["body"].dump(), std::string(R"({"provider":"zoho","origin":"APP","brand":"mendara"})"));
        QTRY_COMPARE(changes.size(), 1);
        // Disconnecting one account closes the sheet first; a failure says so.
        fx.service->script("auth", "POST", "/oauth/disconnect-connection/:id", 500, {{"message", "down"}});
        sheet.disconnectAccount(QStringLiteral("conn-m-zcrm-2"));
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("Could not disconnect that account. Try again.")));
        // The sheet asked to be closed even though the request then failed. It only signals this,
        // and the object goes on working for the calls that follow.
        QCOMPARE(closes.size(), 1);
        QCOMPARE(questions.last().section(" | ", 0, 0), QStringLiteral("Disconnect Volunteer Desk?"));
        sheet.disconnectAccount(QStringLiteral("conn-m-zcrm-2"));
        // One change came from the reconnect and one from the successful disconnect. The request
        // count of 2 includes the failed attempt.
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(requestsTo(*fx.service, "POST", "/oauth/disconnect-connection/conn-m-zcrm-2").size(), 2);
        // Its settings: the sheet's title and the account's connection id.
        sheet.openSettings(QStringLiteral("conn-m-zcrm-1"));
        QTRY_COMPARE(routes.size(), 1);
        QCOMPARE(routes[0].arguments.value("connectionId").toString(), QStringLiteral("conn-m-zcrm-1"));
        QCOMPARE(routes[0].arguments.value("title").toString(), QStringLiteral("Zoho CRM"));
        QCOMPARE(routes[0].arguments.value("product").toString(), QStringLiteral("zoho_crm"));  // its surfaces
        // The sheet hands its provider and product on through the signal, in that order.
        QSignalSpy another(&sheet, &ManageAccountsViewModel::connectAnotherRequested);
        sheet.connectAnother();
        QCOMPARE(another.size(), 1);
        QCOMPARE(another[0][0].toString(), QStringLiteral("zoho"));
        QCOMPARE(another[0][1].toString(), QStringLiteral("zoho_crm"));
    }

    // First time after Zoho CRM: the default surfaces, 5 and 5, "Start watching" at once; the save
    // writes the five keys, puts the stream on the dashboard, and closes the setup routes.
    void firstTimeSetup()
    {
        ConnectionSettingsViewModel vm;
        // No connection id is given: in the first-time setup the stream is found by provider and
        // product.
        vm.setArguments({{"title", "Zoho CRM"}, {"provider", "zoho"}, {"product", "zoho_crm"}, {"firstTime", true}});
        QVERIFY(wait(vm.loadSettings()));
        QVERIFY(vm.hasForm());
        QCOMPARE(vm.working()->watchedSurfaces, (QStringList{"leads", "deals"}));
        QCOMPARE(vm.working()->cadenceMinutes, 5);
        QCOMPARE(vm.working()->aggregationWindowMinutes, 5);
        // Nothing has been edited, yet the save is open: the first time, accepting the defaults is
        // itself a choice. In ordinary mode an untouched form can't be saved.
        QVERIFY(!vm.isDirty());
        QVERIFY(vm.canSave());
        QCOMPARE(vm.saveLabel(), QStringLiteral("Start watching"));
        QVERIFY(wait(vm.saveSettings()));
        // The id comes from the loaded stream, as the arguments didn't hold one; the paths of both
        // requests are built from it.
        const QString id = vm.working()->id;
        const auto patches = requestsTo(*fx.service, "PATCH", "/bios/input-streams/" + id);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(
            patches[0]["body"].dump(),
            std::string(
                R"({"webhookMode":"AGGREGATED","aggregationWindowMinutes":5,"cadenceMinutes":5,"status":"ACTIVE","watchedSurfaces":["leads","deals"]})"));
        const auto attach = requestsTo(*fx.service, "POST", "/bios/input-streams/" + id + "/attach-widget");
        QCOMPARE(attach.size(), 1);
        // The dashboard subject takes its name from the title argument.
        QCOMPARE(attach[0]["body"].dump(), std::string(R"({"subjectName":"Zoho CRM"})"));
        QCOMPARE(SignedInService::toastTitles().last(), QStringLiteral("I'll watch Zoho CRM on your dashboard."));
        // The setup is closed through the installed closer, once for the save.
        QCOMPARE(wizardCloses, 1);
        // Again: the subject is already there.
        QVERIFY(wait(vm.saveSettings()));
        QCOMPARE(SignedInService::toastTitles().last(), QStringLiteral("Watching Zoho CRM."));
    }

    void ordinaryModeChangeTest()
    {
        ConnectionSettingsViewModel vm;
        // The same form opened by connection id and without firstTime, which ties the save to an
        // actual change.
        vm.setArguments({{"title", "Zoho CRM"}, {"connectionId", "conn-m-zcrm-1"}, {"product", "zoho_crm"}});
        QVERIFY(wait(vm.loadSettings()));
        QVERIFY(!vm.canSave());
        QCOMPARE(vm.saveLabel(), QStringLiteral("Save changes"));
        vm.toggleSurface(QStringLiteral("contacts"));
        QVERIFY(vm.canSave());
        // Ticking and unticking brings back the loaded value, so the change test compares values
        // and doesn't just remember that something was touched.
        vm.toggleSurface(QStringLiteral("contacts"));
        QVERIFY(!vm.canSave());
        vm.toggleSurface(QStringLiteral("leads"));
        // From ["leads","deals"], the first toggle leaves ["deals"] and the second appends "leads"
        // at the end. Order carries no meaning for the watched surfaces, so this mustn't open the
        // save.
        vm.toggleSurface(QStringLiteral("leads"));  // ["deals","leads"]: only the order changed
        QCOMPARE(vm.working()->watchedSurfaces, (QStringList{"deals", "leads"}));
        QVERIFY(!vm.canSave());
        vm.setCadence(15);
        QVERIFY(vm.canSave());
        QVERIFY(wait(vm.saveSettings()));
        QCOMPARE(SignedInService::toastTitles().last(), QStringLiteral("Saved"));
        // Only the first-time setup puts the stream on the dashboard; an ordinary save sends no
        // attach request.
        QVERIFY(requestsTo(*fx.service, "POST", "/bios/input-streams/cst-m-zcrm-1/attach-widget").isEmpty());
    }

    // A reconnect reads the stream again under the open form: the account's status and what
    // changed elsewhere come from the new read, the changes made here and not saved stay unsaved.
    void reconnectKeepsTheEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("reread");  // the stream as the service has it after the reconnect
        QTest::addColumn<QString>("saved");   // what Save then writes
        // The edit adds "contacts" to the loaded leads and deals, while the cadence wasn't touched
        // here. So 30 is taken from the new read and the save writes both.
        QTest::newRow("a surface ticked, the cadence changed elsewhere")
            << "contacts"
            << R"({"cadenceMinutes": 30, "watchedSurfaces": ["leads", "deals"]})"
            << R"({"webhookMode":"AGGREGATED","aggregationWindowMinutes":10,"cadenceMinutes":30,"status":"ACTIVE","watchedSurfaces":["leads","deals","contacts"]})";
        // Both sides changed the cadence: the unsaved 15 wins over the 60 from the new read. The
        // surfaces weren't edited here, so the shorter list ["leads"] is taken over.
        QTest::newRow("the cadence set, the surfaces changed elsewhere")
            << "15"
            << R"({"cadenceMinutes": 60, "watchedSurfaces": ["leads"]})"
            << R"({"webhookMode":"AGGREGATED","aggregationWindowMinutes":10,"cadenceMinutes":15,"status":"ACTIVE","watchedSurfaces":["leads"]})";
    }
    void reconnectKeepsTheEdits()
    {
        QFETCH(QString, edit);
        QFETCH(QString, reread);
        QFETCH(QString, saved);
        ConnectionSettingsViewModel vm;
        vm.setArguments({{"title", "Zoho CRM"}, {"connectionId", "conn-m-zcrm-1"}, {"product", "zoho_crm"}});
        QVERIFY(wait(vm.loadSettings()));
        QVERIFY(vm.failed());
        // The edit column holds either kind of change: text that parses as a number sets the
        // cadence, anything else is a surface to toggle.
        bool minutes = false;
        const int cadence = edit.toInt(&minutes);
        if (minutes)
            vm.setCadence(cadence);
        else
            vm.toggleSurface(edit);
        QVERIFY(vm.hasUnsavedChanges());
        ordered_json stream = ordered_json::parse(R"({"id": "cst-m-zcrm-1", "kind": "POLL", "provider": "zoho",
            "source": "Lindqvist Sales", "schemaTag": "zoho_crm.v1", "webhookMode": "AGGREGATED", "aggregationWindowMinutes": 10,
            "status": "ACTIVE", "connectionId": "conn-m-zcrm-1", "product": "zoho_crm"})");
        // The row's keys are laid over the common stream, so each row states only what differs
        // from it.
        stream.update(ordered_json::parse(reread.toStdString()));
        // Scripted only after the first load, which would otherwise have used up the reply. The
        // reconnect's own read is the one to receive it.
        fx.service->script("api", "GET", "/bios/input-streams/by-connection", 200, stream);
        vm.reconnect();
        QTRY_VERIFY(SignedInService::toastTitles().contains(QStringLiteral("Back online")));
        // The toast can come before the stream has been read again. Saving sooner would write the
        // form without the new values.
        QTRY_VERIFY(!vm.busy() && !vm.loading());
        QVERIFY(!vm.failed());
        QVERIFY(vm.hasUnsavedChanges());
        QVERIFY(wait(vm.saveSettings()));
        const auto patches = requestsTo(*fx.service, "PATCH", "/bios/input-streams/cst-m-zcrm-1");
        QCOMPARE(patches.size(), 1);
        QCOMPARE(QString::fromStdString(patches[0]["body"].dump()), saved);
    }

    // The window field: outside 1..1440 the save waits for a valid value.
    void windowField_data()
    {
        // "0" and "2000" lie either side of the range 1 to 1440, and an empty field is no number.
        // "30" is valid but equals the loaded value, so there is nothing to save.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("45") << "45" << true << true;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("2000") << "2000" << false << false;
        QTest::newRow("30 as loaded") << "30" << true << false;
    }
    void windowField()
    {
        ConnectionSettingsViewModel vm;
        vm.setArguments({{"title", "Meta Ads"}, {"connectionId", "conn-m-mads-1"}});
        QVERIFY(wait(vm.loadSettings()));
        // The window field takes part only while updates are aggregated, so both conditions are
        // checked before its text is changed.
        QVERIFY(vm.showsDelivery());
        QVERIFY(vm.aggregated());
        QCOMPARE(vm.windowText(), QStringLiteral("30"));
        QFETCH(QString, text);
        vm.setWindowText(text);
        QTEST(vm.windowValid(), "valid");
        QTEST(vm.canSave(), "canSave");
        // Right away hides the field: the window keeps its value and no longer blocks the save.
        vm.setWebhookMode(QStringLiteral("REALTIME"));
        QVERIFY(vm.windowValid());
        QVERIFY(vm.canSave());
    }

    void healthAndSync()
    {
        // The status line tells time by the app clock, so it is set to a known moment and then
        // moved by hand instead of waiting.
        AppClock::setNow(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        ConnectionSettingsViewModel vm;
        vm.setArguments({{"title", "Zoho CRM"}, {"connectionId", "conn-m-zcrm-1"}});
        QVERIFY(wait(vm.loadSettings()));
        QCOMPARE(vm.statusLine(), QStringLiteral("I can't reach this account right now"));
        vm.syncNow();
        // The line changes before syncNow returns, so no polling is needed here.
        QCOMPARE(vm.statusLine(), QStringLiteral("Syncing…"));
        QTRY_VERIFY(!vm.syncing());
        QCOMPARE(vm.statusLine(), QStringLiteral("Synced just now"));
        const QDateTime synced = AppClock::now();
        AppClock::setNow(synced.addSecs(45));
        QCOMPARE(vm.statusLine(), QStringLiteral("Synced 45 seconds ago"));
        // 61 minutes read as "1 hour": the rest is dropped, not rounded up or shown.
        AppClock::setNow(synced.addSecs(61 * 60));
        QCOMPARE(vm.statusLine(), QStringLiteral("Synced 1 hour ago"));

        ConnectionSettingsViewModel byProvider;
        byProvider.setArguments({{"title", "Razorpay"}, {"provider", "razorpay"}});
        QVERIFY(wait(byProvider.loadSettings()));
        QVERIFY(!byProvider.showsCadence());
        QVERIFY(!byProvider.showsDelivery());
        // Opened by provider alone, the page has no connection id to sync. It says so at once; the
        // toast is recorded as "title / body".
        byProvider.syncNow();
        QCOMPARE(SignedInService::toastTitles().last(),
                 QStringLiteral(
                     "I don't know which account to sync / Open this from the connections list so I can sync the right one."));
    }

    void emptyAndErrorStates()
    {
        ConnectionSettingsViewModel none;
        none.setArguments({{"title", "LinkedIn"}, {"connectionId", "conn-m-linkedin-1"}});
        // A read that finds no stream is a success: the page is empty, not in error.
        QVERIFY(wait(none.loadSettings()));
        QVERIFY(none.empty());
        QVERIFY(none.errorMessage().isEmpty());
        ConnectionSettingsViewModel broken;
        broken.setArguments({{"title", "Zoho CRM"}, {"connectionId", "conn-m-zcrm-1"}});
        // Scripted after the LinkedIn page has loaded, as that read uses the same path and would
        // have taken the failure. The second load then shows that an error can be recovered from.
        fx.service->script("api", "GET", "/bios/input-streams/by-connection", 500, {{"message", "down"}});
        QVERIFY(!wait(broken.loadSettings()));
        QCOMPARE(broken.errorMessage(), QStringLiteral("I couldn't load this"));
        QVERIFY(wait(broken.loadSettings()));
        QVERIFY(broken.hasForm());
        ConnectionSettingsViewModel nothing;
        // A title names no stream: with neither a connection id nor a provider, the load reports
        // failure.
        nothing.setArguments({{"title", "x"}});
        QVERIFY(!wait(nothing.loadSettings()));
    }

    void failedSaveKeepsTheEdits()
    {
        ConnectionSettingsViewModel vm;
        vm.setArguments({{"title", "Zoho CRM"}, {"connectionId", "conn-m-zcrm-2"}});
        QVERIFY(wait(vm.loadSettings()));
        vm.setCadence(15);
        // Only the save is made to fail; the load above already went through.
        fx.service->script("api", "PATCH", "/bios/input-streams/:id", 500, {{"message", "down"}});
        QVERIFY(!wait(vm.saveSettings()));
        // Only the toast's title is compared, cut off before the " / ".
        QCOMPARE(SignedInService::toastTitles().last().section(" / ", 0, 0), QStringLiteral("Could not save"));
        // The edit stays in the form and still counts as unsaved, so the user can press Save again
        // without redoing it. Nor is the page closed.
        QCOMPARE(vm.working()->cadenceMinutes, 15);
        QVERIFY(vm.canSave());
        QCOMPARE(wizardCloses, 0);
    }
};

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included after it or its
// meta-object code wouldn't be linked.
APP_TEST_CLASS(ConnectionPagesTest)

#include "test_connection_pages.moc"
