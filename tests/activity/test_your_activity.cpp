// The activity page's rules (chip order, filter, count line, card texts, the route a card opens,
// the grid's columns) and its view model against the local service.
#include "local_service_fixture.h"
#include "pages/activity/your_activity.h"
#include "pages/activity/your_activity_view_model.h"
#include "services/auth_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

namespace {
// Goes through Json::parse and SMAccount::fromJson, as cards() does, so the rules are tested on
// records read from wire text, odd letter case and missing keys included.
SMAccount account(const char* json) { return SMAccount::fromJson(Json::parse(QByteArray(json))); }
// Keeps the order of the texts given. filterAndCount() depends on that, since it expects the
// Facebook accounts back as f1, then f2.
QList<SMAccount> accounts(std::initializer_list<const char*> jsons)
{
    QList<SMAccount> out;
    for (const char* j : jsons)
        out << account(j);
    return out;
}
// Keeps the order of the chips, so one list comparison checks both which chips exist and where
// they stand.
QStringList chipLabels(const QVariantList& chips)
{
    QStringList out;
    for (const auto& c : chips)
        out << c.toMap().value("label").toString();
    return out;
}
// The parameter binds to temporaries only, so a task held in a variable has to be passed with
// std::move.
template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
}  // namespace

// The rule cases call YourActivity's static functions on literal records, while the last two cases
// drive a view model against the running service. The service is started once for the suite, and
// init() signs in again before each case and each data row, the rule cases included.
class YourActivityTest : public QObject {
    Q_OBJECT
    SignedInService fx;

private slots:
    void chipOrder_data()
    {
        QTest::addColumn<QList<SMAccount>>("list");
        QTest::addColumn<QStringList>("labels");
        const QStringList fixed{"All", "Facebook", "Instagram", "LinkedIn", "YouTube", "Twitter / X"};
        QTest::newRow("none") << QList<SMAccount>{} << fixed;
        // Both platforms present already lead the fixed order, so nothing moves. Two Facebook
        // accounts in different letter case give one chip, and Facebook stays before Instagram
        // although the Instagram account comes first in the list.
        QTest::newRow("one instagram, two facebook")
            << accounts({R"({"id":"a","platform":"INSTAGRAM"})", R"({"id":"b","platform":"facebook"})",
                         R"({"id":"c","platform":"FACEBOOK"})"})
            << fixed;
        // LinkedIn and Twitter have accounts, so they move up behind "All", in the fixed order and
        // not in the order of the accounts (twitter comes first there). The absent Facebook,
        // Instagram and YouTube follow. TikTok adds no chip.
        QTest::newRow("present ones first, fixed order kept")
            << accounts({R"({"id":"a","platform":"twitter"})", R"({"id":"b","platform":"LinkedIn"})",
                         R"({"id":"c","platform":"TIKTOK"})"})
            << QStringList{"All", "LinkedIn", "Twitter / X", "Facebook", "Instagram", "YouTube"};
    }
    void chipOrder()
    {
        QFETCH(QList<SMAccount>, list);
        QFETCH(QStringList, labels);
        const auto chips = YourActivity::chips(list);
        QCOMPARE(chipLabels(chips), labels);
        // The "All" chip carries no icon. A missing key and an empty text both pass here, because
        // an absent map value reads as an empty string.
        QCOMPARE(chips.first().toMap().value("icon").toString(), QString());
    }

    void filterAndCount_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("line");
        // "ALL" is a selection of its own: it lets every platform through, Messenger included, and
        // its count line says "connected" where the others name a platform.
        QTest::newRow("all, other platforms too") << "ALL" << QStringList{"i", "f1", "m", "f2"} << "4 connected accounts";
        // The expected line keeps the plural at one, as it does at zero below. Wording that
        // follows the number would have to change these rows too.
        QTest::newRow("one instagram in lower case") << "INSTAGRAM" << QStringList{"i"} << "1 Instagram accounts";
        QTest::newRow("two facebook, service order") << "FACEBOOK" << QStringList{"f1", "f2"} << "2 Facebook accounts";
        QTest::newRow("none") << "LINKEDIN" << QStringList{} << "0 LinkedIn accounts";
        QTest::newRow("messenger only under All") << "MESSENGER" << QStringList{"m"} << "1 Messenger accounts";
    }
    void filterAndCount()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, ids);
        QFETCH(QString, line);
        const auto list = accounts({R"({"id":"i","platform":"instagram"})", R"({"id":"f1","platform":"FACEBOOK"})",
                                    R"({"id":"m","platform":"MESSENGER"})", R"({"id":"f2","platform":"Facebook"})"});
        // The selection is in capitals while the records hold "instagram", "FACEBOOK" and
        // "Facebook", so the comparison has to ignore case. For "FACEBOOK" it must return f1 and
        // f2 and skip the Messenger account between them.
        const auto shown = YourActivity::filtered(list, selection);
        QStringList got;
        for (const auto& a : shown)
            got << a.id;
        QCOMPARE(got, ids);
        // The count comes from the filtered list, not the full one: "FACEBOOK" leaves 2 of the 4
        // accounts, giving "2 Facebook accounts".
        QCOMPARE(YourActivity::countLine(int(shown.size()), selection), line);
        // Chips exist for the five only: a Messenger account has no chip of its own.
        QVERIFY(!chipLabels(YourActivity::chips(list)).contains("Messenger"));
    }

    void cards_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("route");
        // The display name wins over the user name. The status text is shown as it came, "active",
        // while the active flag ignores its case; the route uses platformUserId.
        QTest::newRow("display name, lower-case active")
            << R"({"id":"r1","platform":"instagram","platformUserId":"1789","displayName":"Avery","username":"avery","accountStatus":"active"})"
            << "Avery"
            << "Instagram"
            << "instagram"
            << "active" << true << "/your-activity/instagram/1789";
        // Without a display name the user name is the title. Without a platformUserId the route
        // falls back to the record's id, r2, and the platform is written in lower case in the
        // route.
        QTest::newRow("user name, no platform user id: record id")
            << R"({"id":"r2","platform":"FACEBOOK","username":"page","accountStatus":"EXPIRED"})"
            << "page"
            << "Facebook"
            << "facebook"
            << "EXPIRED" << false << "/your-activity/facebook/r2";
        // A missing status reads "UNKNOWN" and counts as not active. The slash in "a/b" becomes
        // %2F, so the id stays one segment of the route and cannot be taken for two.
        QTest::newRow("no name, no status, other platform") << R"({"id":"r3","platform":"TikTok","platformUserId":"a/b"})"
                                                            << "TikTok"
                                                            << "TikTok"
                                                            << "account"
                                                            << "UNKNOWN" << false << "/your-activity/tiktok/a%2Fb";
        // With neither name the title is the platform text as it came, "twitter", and not the
        // label "Twitter / X". The TikTok row cannot show this, as both texts are the same there.
        QTest::newRow("twitter") << R"({"id":"r4","platform":"twitter","platformUserId":"9","accountStatus":"ACTIVE"})"
                                 << "twitter"
                                 << "Twitter / X"
                                 << "x"
                                 << "ACTIVE" << true << "/your-activity/twitter/9";
    }
    void cards()
    {
        QFETCH(QString, json);
        const auto card = YourActivity::cardOf(SMAccount::fromJson(Json::parse(json.toUtf8())));
        // QTEST compares with the named column of the current row, so only the input column needs
        // a QFETCH.
        QTEST(card.value("name").toString(), "name");
        QTEST(card.value("platformLabel").toString(), "label");
        QTEST(card.value("icon").toString(), "icon");
        QTEST(card.value("status").toString(), "status");
        QTEST(card.value("active").toBool(), "active");
        QTEST(card.value("route").toString(), "route");
    }

    // The rows sit on both sides of each limit. A width of exactly 900 still gives two columns and
    // exactly 500 still gives one; the next column starts just above.
    void columns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("901") << 901.0 << 3;
        QTest::newRow("900") << 900.0 << 2;
        QTest::newRow("501") << 501.0 << 2;
        QTest::newRow("500") << 500.0 << 1;
        QTest::newRow("320") << 320.0 << 1;
    }
    void columns()
    {
        QFETCH(double, width);
        QTEST(YourActivity::columnsFor(width), "columns");
    }

    // An unknown platform keeps the text it came with as its label and gets the "activity" icon,
    // whereas the TikTok card above expects "account".
    void labels()
    {
        QCOMPARE(YourActivity::platformLabel("TELEGRAM"), QStringLiteral("Telegram"));
        QCOMPARE(YourActivity::platformLabel("reddit"), QStringLiteral("reddit"));
        QCOMPARE(YourActivity::platformIcon("TWITTER"), QStringLiteral("x"));
        QCOMPARE(YourActivity::platformIcon("REDDIT"), QStringLiteral("activity"));
    }

    // Against the local service.
    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    // loadsTheSocialAccounts() reads the journal without clearing it first, so it relies on this
    // step to start from an empty one. If the sign-in fails, Qt Test does not run the case.
    void init() { QVERIFY(fx.signInAfreshWithEmptyJournal()); }

    void loadsTheSocialAccounts()
    {
        YourActivityViewModel vm;
        // A new view model already reports loading before anything was asked, so a page opened on
        // it does not pass for an empty one.
        QVERIFY(vm.loading());
        QVERIFY(wait(vm.loadAccounts(false)));
        QVERIFY(!vm.loading());
        QVERIFY(!vm.accounts().isEmpty());
        QVERIFY(!vm.empty());
        QCOMPARE(vm.cards()->count(), vm.accounts().size());
        // One matching request is enough. The path picks out the account requests, and the
        // category is looked for in the target, which holds the query too.
        bool askedSocial = false;
        for (const auto& e : fx.service->journal())
            if (Json::string(e, "path").startsWith("/sm-accounts/"))
                askedSocial = askedSocial || Json::string(e, "target").contains("category=SOCIAL");
        QVERIFY2(askedSocial, "the list asks for the SOCIAL category");

        // The selection narrows the cards and survives a refresh.
        vm.select("INSTAGRAM");
        // The expected number is worked out from the loaded accounts, so the case does not depend
        // on how many the service holds. It also shows that accounts() stays unfiltered while
        // cards() is narrowed.
        const int instagram = int(YourActivity::filtered(vm.accounts(), "INSTAGRAM").size());
        QCOMPARE(vm.cards()->count(), instagram);
        QCOMPARE(vm.countLine(), QString::number(instagram) + " Instagram accounts");
        // The refresh replaces the accounts, so the selection has to be applied again to the new
        // list; otherwise the cards would show every platform.
        QVERIFY(wait(vm.loadAccounts(true)));
        QCOMPARE(vm.selection(), QStringLiteral("INSTAGRAM"));
        QCOMPARE(vm.cards()->count(), instagram);
    }

    void failureAndEmpty()
    {
        // The refusal is scripted before the load that should meet it. The load then returns false
        // and leaves its message in errorMessage().
        fx.service->script("api", "GET", "/sm-accounts/:userId", 500, ordered_json{{"status", "error"}});
        YourActivityViewModel vm;
        QVERIFY(!wait(vm.loadAccounts(false)));
        QCOMPARE(vm.errorMessage(), QStringLiteral("Failed to load accounts"));
        fx.service->script("api", "GET", "/sm-accounts/:userId", 200,
                           ordered_json{{"status", "success"}, {"data", {{"accounts", ordered_json::array()}}}});
        // A successful load with no accounts is a state of its own: it returns true, clears the
        // earlier message and sets empty(), where the failed load returned false.
        QVERIFY(wait(vm.loadAccounts(true)));
        QCOMPARE(vm.errorMessage(), QString());
        QVERIFY(vm.empty());
        QCOMPARE(vm.cards()->count(), 0);
    }
};

APP_TEST_CLASS(YourActivityTest)

#include "test_your_activity.moc"
