// The account page's view model against the local service: both sections loaded side by side,
// the profile figures, each section failing and retrying alone, and the placeholder platforms
// that ask nothing.
#include "settle_requests.h"
#include "local_service_fixture.h"
#include "pages/activity/account_detail_view_model.h"
#include "services/auth_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

namespace {
// Flattens the figures to "label=value" strings, so one comparison covers labels, values and their
// order.
QStringList stats(const AccountProfileSection* p)
{
    QStringList out;
    for (const auto& s : p->stats())
        out << s.toMap().value("label").toString() + "=" + s.toMap().value("value").toString();
    return out;
}
}  // namespace

// The service fixture is shared by all tests here and starts once for the suite. Tests that count
// requests rely on init emptying the journal before each test and each data row. A Q_OBJECT class
// declared in a .cpp also needs the .moc include at the end.
class AccountDetailTest : public QObject {
    Q_OBJECT
    SignedInService fx;

    // Waits for the view model as a whole, so both the profile and the posts have ended, whether
    // with data or with an error.
    static void settle(const AccountDetailViewModel& vm) { QTRY_VERIFY_WITH_TIMEOUT(!vm.refreshing(), 10000); }

private slots:
    // Pins the boundary: a failure text of up to 100 characters is appended to the message, and
    // from 101 on only the plain sentence is shown.
    void profileErrorText_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("kept");
        QTest::newRow("100 kept") << 100 << true;
        QTest::newRow("101 dropped") << 101 << false;
        QTest::newRow("short kept") << 12 << true;
    }
    void profileErrorText()
    {
        QFETCH(int, length);
        QFETCH(bool, kept);
        const QString failure(length, QLatin1Char('x'));
        QCOMPARE(AccountDetail::profileErrorText(failure),
                 kept ? "Could not load profile: " + failure : QStringLiteral("Could not load profile"));
    }

    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    void init() { QVERIFY(fx.signInAfreshWithEmptyJournal()); }

    void profilesAndPosts_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<int>("posts");
        // This row and the next differ only in the platform's case and expect identical results,
        // so the platform must be matched without regard to case.
        QTest::newRow("instagram, lower case")
            << "instagram"
            << "ig-lindqvist"
            << "Instagram"
            << "Lindqvist for Council" << QStringList{"Followers=4.2K", "Following=180", "Posts=96"} << 5;
        QTest::newRow("INSTAGRAM, same account")
            << "INSTAGRAM"
            << "ig-lindqvist"
            << "Instagram"
            << "Lindqvist for Council" << QStringList{"Followers=4.2K", "Following=180", "Posts=96"} << 5;
        // Facebook has its own set of figures: Fans follows Followers, with no Following or Posts.
        QTest::newRow("facebook page") << "facebook"
                                       << "fb-page-lindqvist"
                                       << "Facebook"
                                       << "Lindqvist for Council" << QStringList{"Followers=3.1K", "Fans=3.0K"} << 3;
    }
    void profilesAndPosts()
    {
        QFETCH(QString, platform);
        QFETCH(QString, id);
        AccountDetailViewModel vm;
        vm.open(platform, id);
        QVERIFY(vm.supported());
        // Checked before the event loop runs again, so open itself must put both sections into
        // loading; neither may wait for the other.
        QVERIFY(vm.profile()->loading());
        QVERIFY(vm.posts()->loading());
        settle(vm);
        // QTEST compares with the current row's column of that name, so these columns need no
        // QFETCH.
        QTEST(vm.title(), "title");
        QCOMPARE(vm.profile()->errorMessage(), QString());
        QTEST(vm.profile()->name(), "name");
        QTEST(stats(vm.profile()), "figures");
        QTEST(vm.posts()->rows()->count(), "posts");
    }

    void placeholdersAskNothing_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::newRow("linkedin") << "linkedin"
                                  << "LinkedIn"
                                  << "linkedin";
        // An unknown platform shows its raw name as the title and the general activity icon,
        // whereas LinkedIn has a title and icon of its own.
        QTest::newRow("reddit") << "reddit"
                                << "reddit"
                                << "activity";
    }
    void placeholdersAskNothing()
    {
        AccountDetailViewModel vm;
        QFETCH(QString, platform);
        vm.open(platform, "some-id");
        QVERIFY(!vm.supported());
        QTEST(vm.title(), "title");
        QTEST(vm.icon(), "icon");
        QVERIFY(!vm.refreshing());
        // Waiting first gives a request sent late the chance to reach the journal; an immediate
        // count could pass too early.
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(fx.service->journal().size(), size_t(0));
    }

    void sectionsFailAndRetryAlone()
    {
        // Both first requests fail. The retries below expect ordinary data without any new script,
        // so each scripted failure must cover one request only.
        fx.service->script("sm", "POST", "/instagram/profiles", 500, ordered_json{{"status", "error"}});
        fx.service->script("sm", "POST", "/instagram/media", 500, ordered_json{{"message", "down"}});
        AccountDetailViewModel vm;
        vm.open("instagram", "ig-lindqvist");
        settle(vm);
        QVERIFY(vm.profile()->errorText().startsWith("Could not load profile: "));
        // The failure text is 29 characters long, well within the limit of 100, so it is appended
        // in full.
        QCOMPARE(vm.profile()->errorText(), QStringLiteral("Could not load profile: Bad response: status code 500"));
        // The posts section shows a fixed sentence; the "down" from the service's answer does not
        // appear in it.
        QCOMPARE(vm.posts()->errorMessage(), QStringLiteral("Could not load posts"));

        // Retrying the posts asks for the posts only; the profile keeps its error.
        fx.service->clearJournal();
        vm.posts()->reload();
        settle(vm);
        QCOMPARE(vm.posts()->errorMessage(), QString());
        QCOMPARE(vm.posts()->rows()->count(), 5);
        QCOMPARE(fx.requestsTo("/instagram/media").size(), 1);
        QCOMPARE(fx.requestsTo("/instagram/profiles").size(), 0);
        QVERIFY(!vm.profile()->errorText().isEmpty());

        // Now the other way round: the profile recovers by itself and must not load the posts
        // again.
        vm.profile()->reload();
        settle(vm);
        QCOMPARE(vm.profile()->errorText(), QString());
        QCOMPARE(vm.profile()->name(), QStringLiteral("Lindqvist for Council"));
        // The journal was not cleared since the posts were retried, so the one request is that
        // retry; a second would come from the profile's reload.
        QCOMPARE(fx.requestsTo("/instagram/media").size(), 1);
    }

    void refreshEndsWhenBothEnd()
    {
        AccountDetailViewModel vm;
        vm.open("facebook", "fb-page-lindqvist");
        // The first load has to end before the late answer is scripted, or that load could use it
        // up instead of the refresh.
        settle(vm);
        // The profile answers late: the refresh is not over when the posts are in.
        fx.service->script("sm", "GET", "/facebook/get-user-profile", 200,
                           ordered_json{{"status", "success"}, {"data", {{"name", "Late"}}}}, 1, 600);
        vm.refresh();
        // The refresh must count as running as soon as it is called, before any answer.
        QVERIFY(vm.refreshing());
        QTRY_VERIFY_WITH_TIMEOUT(!vm.posts()->loading(), 5000);
        // The heart of the test: the posts are in, yet the refresh goes on because the profile is
        // still awaited.
        QVERIFY(vm.refreshing());
        settle(vm);
        QCOMPARE(vm.profile()->name(), QStringLiteral("Late"));
        // The late answer carries a name only. Missing figures read 0, and the 3.1K and 3.0K of
        // the first load are not kept.
        QCOMPARE(stats(vm.profile()), (QStringList{"Followers=0", "Fans=0"}));
    }
};

APP_TEST_CLASS(AccountDetailTest)

#include "test_account_detail.moc"
