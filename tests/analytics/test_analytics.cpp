// The social analytics: the records (snapshots, connected accounts, messaging summary) read as
// the wire sends them, the fold into accounts and a summary, the section's number and axis rules
// as pure functions, and the analytics view model and service against the local service (the
// dates each range asks for, an overlapping range change, failures, the screen snapshot).
#include "local_service_fixture.h"
#include "services/analytics_service.h"
#include "services/auth_service.h"
#include "held_last.h"
#include "settle_requests.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "zone_scope.h"
#include "utils/app_clock.h"
#include "view_models/analytics_view_model.h"
#include "view_models/social_chart.h"
#include "wait_for.h"

#include <ctime>

namespace {

ordered_json aj(const QString& text) { return Json::parse(text.toUtf8()); }

template <typename T>
T wait(QCoro::Task<T>&& task)
{
    // Blocks the test until the task is done. An exception thrown in the task comes out here,
    // which lets adsReadsTreatAStrayRowByKind see a refused reply as a throw.
    return apptest::waitForOrThrow(std::move(task));
}

// A snapshot of `account` on `platform` at `at` with the given metrics.
AccountAnalyticsRecord snap(const char* platform, const char* account, const char* at, const char* metrics)
{
    // The metrics are pasted in unquoted, so they must be a complete JSON value. All four values
    // go into one arg call, which fills the places in a single pass, so a percent sign inside the
    // metrics is not taken for a place.
    return AccountAnalyticsRecord::fromJson(
        aj(QStringLiteral(R"({"platform":"%1","accountId":"%2","capturedAt":"%3","metrics":%4})")
               .arg(platform, account, at, metrics)));
}

// A platform's entry with `points` follower points of `followers`.
PlatformMetricData entry(const char* platform, qint64 followers, int points)
{
    // The history climbs by one a day and ends exactly at followers: 5000 with 3 points gives
    // 4998, 4999 and 5000 on March 1, 2 and 3. With fewer followers than points the early values
    // fall to zero or below, and a caller that draws them has to clamp them.
    PlatformMetricData p;
    p.platform = platform;
    p.accountName = QString::fromLatin1(platform) + "-name";
    p.followers = followers;
    const QDateTime start = QDateTime::fromString("2026-03-01T12:00:00Z", Qt::ISODate);
    for (int i = 0; i < points; ++i)
        p.followerHistory.append({start.addDays(i), followers - points + i + 1});
    return p;
}

}  // namespace

// One local service runs for the whole suite and fx is shared by all the tests. init signs in
// again and empties the request journal before each of them, so no test depends on what an earlier
// one asked for.
class AnalyticsTest : public QObject {
    Q_OBJECT
    SignedInService fx;

private slots:
    // ----- records ------------------------------------------------------------------------------

    void snapshotMetrics_data()
    {
        QTest::addColumn<QString>("metrics");
        QTest::addColumn<qint64>("followers");
        QTest::addColumn<qint64>("posts");
        QTest::addColumn<qint64>("impressions");
        QTest::addColumn<double>("rate");
        QTest::newRow("a real is cut") << R"({"followers":1500.7})" << qint64(1500) << qint64(0) << qint64(0) << 0.0;
        // A key whose value cannot be read as a count does not end the search. The text "many"
        // gives way to followers, 20, and the text "12.5", which is no whole number, gives way to
        // postsCount, 4.
        QTest::newRow("no number: the next key")
            << R"({"followers_count":"many","followers":20,"post_count":"12.5","postsCount":4})" << qint64(20) << qint64(4)
            << qint64(0) << 0.0;
        // Text that holds a number counts as that number: "300" becomes 300 and "4.5" becomes 4.5.
        // Each figure is also looked up under several platforms' spellings of its key.
        QTest::newRow("numeric text") << R"({"subscriber_count":"300","video_count":7,"viewCount":90,"engagementRate":"4.5"})"
                                      << qint64(300) << qint64(7) << qint64(90) << 4.5;
        // The two keys are alternatives, not parts of a sum: the result is 5, neither 90 nor 95.
        QTest::newRow("impressions before views")
            << R"({"impressions":5,"viewCount":90,"engagementRate":3})" << qint64(0) << qint64(0) << qint64(5) << 3.0;
        QTest::newRow("no metrics") << "{}" << qint64(0) << qint64(0) << qint64(0) << 0.0;
    }
    void snapshotMetrics()
    {
        QFETCH(QString, metrics);
        const auto r = snap("x", "a", "2026-03-01", metrics.toUtf8().constData());
        QTEST(r.followers(), "followers");
        QTEST(r.postsCount(), "posts");
        QTEST(r.impressions(), "impressions");
        QTEST(r.engagementRate(), "rate");
    }

    void snapshotsFailWhereTheWireIsWrong_data()
    {
        // Each of these is refused by fromJson itself, so no record comes into being. Metrics are
        // treated differently: an odd value inside the object passes here and matters only when
        // its reader is called.
        QTest::addColumn<QString>("json");
        QTest::newRow("platform no text") << R"({"platform":3})";
        QTest::newRow("status no text") << R"({"status":true})";
        QTest::newRow("metrics no object") << R"({"metrics":[1]})";
        QTest::newRow("not an object") << R"([])";
    }
    void snapshotsFailWhereTheWireIsWrong()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, AccountAnalyticsRecord::fromJson(aj(json)));
    }

    void aRateThatIsNoNumberFailsItsReader()
    {
        // Building the record succeeds, since fromJson does not look at the rate. The error comes
        // from engagementRate, in contrast to the count readers, which pass over text such as
        // "many" and try the next key.
        const auto r = snap("x", "a", "2026-03-01", R"({"engagementRate":"high"})");
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, r.engagementRate());
        // And so the fold that reads it, which fails the page's load.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, SocialAnalytics::fold({r}, {}, QDateTime::currentDateTime()));
    }

    void connectedAccounts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("platforms");
        QTest::addColumn<QStringList>("named");
        // Traced by account: ig1 gives the platform and a name; fb1 is disconnected and gives
        // neither; ig2 repeats the platform and has no name to give; t1 uses snake_case keys,
        // which are not read; x1 has an empty platform, so it adds none, yet its name is kept.
        QTest::newRow("active only, lower case too, once per platform, camelCase only")
            << R"({"status":"success","data":{"accounts":[)"
               R"({"platform":"INSTAGRAM","accountStatus":"ACTIVE","platformUserId":"ig1","displayName":"Avery"},)"
               R"({"platform":"facebook","accountStatus":"DISCONNECTED","platformUserId":"fb1","displayName":"Page"},)"
               R"({"platform":"instagram","accountStatus":"active","platformUserId":"ig2"},)"
               R"({"platform":"twitter","account_status":"ACTIVE","platform_user_id":"t1","display_name":"T"},)"
               R"({"platform":"","accountStatus":"ACTIVE","platformUserId":"x1","displayName":"X"}]}})"
            << QStringList{"instagram"} << QStringList{"ig1=Avery", "x1=X"};
        // The account in this body is active and would count under "success"; the status word
        // alone empties the result.
        QTest::newRow("ok is no success") << R"({"status":"ok","data":{"accounts":[{"platform":"x","accountStatus":"ACTIVE"}]}})"
                                          << QStringList{} << QStringList{};
        QTest::newRow("no accounts") << R"({"status":"success","data":{}})" << QStringList{} << QStringList{};
    }
    void connectedAccounts()
    {
        QFETCH(QString, body);
        const auto result = SocialAccountsResult::fromBody(aj(body));
        QTEST(result.platforms, "platforms");
        QStringList named;
        for (auto it = result.accountNames.cbegin(); it != result.accountNames.cend(); ++it)
            named << it.key() + "=" + it.value();
        QTEST(named, "named");
    }

    void messagingSummary()
    {
        const auto m = MessagingSummary::fromJson(
            aj(R"({"totals":{"totalSent":10,"totalFailed":1},)"
               R"("byPlatform":{"whatsapp":{"sent":10}},"recentCampaigns":[{"id":"c1","totalPosts":3,"completedAt":null}]})"));
        QCOMPARE(m.totalSent, 10);
        QStringList channels;
        for (const auto& [name, stats] : m.byPlatform)
            channels << name + ":" + QString::number(stats.sent);
        // All four channels are present in a fixed order whatever the wire sends. Those without an
        // entry read as zero, so a view can list them without checking, and an empty object still
        // gives four.
        QCOMPARE(channels, (QStringList{"sms:0", "whatsapp:10", "email:0", "ivrs:0"}));
        QCOMPARE(m.recentCampaigns.size(), 1);
        // A null completion time reads as no time at all, not as an error.
        QVERIFY(!m.recentCampaigns.first().completedAt);
        QCOMPARE(MessagingSummary::fromJson(aj("{}")).byPlatform.size(), 4);
        // Counts here are strict, unlike the snapshot metrics above: 10.0 is refused although its
        // value is whole, and so is the text "10". A change that shares one number reader between
        // the two would break one of them.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, MessagingSummary::fromJson(aj(R"({"totals":{"totalSent":10.0}})")));
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, MessagingSummary::fromJson(aj(R"({"totals":{"totalSent":"10"}})")));
        QVERIFY_THROWS_EXCEPTION(Json::FormatError,
                                 MessagingSummary::fromJson(aj(R"({"recentCampaigns":[{"failedPosts":3.5}]})")));
    }

    // ----- the fold -----------------------------------------------------------------------------

    void foldsAccountsAndTheSummary()
    {
        // Three days of one Instagram account, out of order and with a zero day in the middle,
        // plus two accounts with one snapshot each. The figures are chosen so that latest, sum and
        // average give different results.
        const QList<AccountAnalyticsRecord> records = {
            // Sent out of order: the capture time's text orders them.
            snap("instagram", "ig1", "2026-03-03T12:00:00Z",
                 R"({"followers":120,"posts":0,"impressions":5,"engagementRate":3.0})"),
            snap("instagram", "ig1", "2026-03-01T12:00:00Z",
                 R"({"followers":100,"posts":9,"impressions":7,"engagementRate":2.5})"),
            snap("instagram", "ig1", "2026-03-02T12:00:00Z", R"({"followers":0,"posts":11,"engagementRate":0})"),
            snap("twitter", "tw1", "2026-03-01T12:00:00Z", R"({"followers_count":300,"tweet_count":40,"engagementRate":"4.0"})"),
            // The same id on another platform is another account.
            snap("linkedin", "ig1", "2026-03-01T12:00:00Z", "{\"impressions\":50,\"url\":\"https://l.example/company/acme/\"}"),
        };
        const auto fold = SocialAnalytics::fold(records, {{"tw1", "Ward news"}}, QDateTime::currentDateTime());
        QCOMPARE(fold.platforms.size(), 3);
        // By followers, highest first.
        QCOMPARE(fold.platforms.at(0).platform, QStringLiteral("twitter"));
        QCOMPARE(fold.platforms.at(0).accountName, QStringLiteral("Ward news"));
        const auto& ig = fold.platforms.at(1);
        QCOMPARE(ig.followers, 120);  // the latest positive count
        // Posts follow the same rule as followers: the latest count above zero. March 3 sends 0,
        // so March 2's 11 is taken, not March 1's 9.
        QCOMPARE(ig.posts, 11);
        // Impressions are added up over the snapshots, 5 + 7, with nothing from the day that sends
        // none.
        QCOMPARE(ig.impressions, 12);
        // The mean of the rates above zero: (3.0 + 2.5) / 2. Counting March 2's zero as a third
        // rate would pull it down to about 1.83.
        QCOMPARE(ig.engagementRate, 2.75);
        // March 2 has no followers to show, so it leaves no point; otherwise the line would dip to
        // zero between 100 and 120.
        QCOMPARE(ig.followerHistory.size(), 2);
        QCOMPARE(ig.accountName, QStringLiteral("ig1"));
        const auto& li = fold.platforms.at(2);
        // An account without a follower count is kept for its other figures, with an empty
        // history. It sorts last because its followers are 0.
        QVERIFY(li.followerHistory.isEmpty());
        QCOMPARE(li.followers, 0);
        QCOMPARE(li.impressions, 50);
        // No connected name is known for this id, so the last segment of the page's url serves,
        // with the trailing slash ignored.
        QCOMPARE(li.accountName, QStringLiteral("acme"));
        // The totals add up the accounts' figures, not the snapshots': 120 + 300 + 0 followers, 11
        // + 40 + 0 posts and 12 + 0 + 50 impressions.
        QCOMPARE(fold.summary.totalFollowers, 420);
        QCOMPARE(fold.summary.totalPosts, 51);
        QCOMPARE(fold.summary.totalImpressions, 62);
        // The 9.5 is 3.0 + 2.5 + 4.0, so the summary averages the snapshots' rates directly.
        // Averaging the accounts' own averages would give (2.75 + 4.0) / 2, or about 3.38.
        QCOMPARE(fold.summary.avgEngagementRate, 3.17);  // 9.5 / 3, two places
        QCOMPARE(SocialChart::shortestReal(fold.summary.avgEngagementRate) + "%", QStringLiteral("3.17%"));

        // With no records there are no rates to divide by, and the average must come out as 0
        // rather than as not a number.
        const auto none = SocialAnalytics::fold({}, {}, QDateTime::currentDateTime());
        QVERIFY(none.platforms.isEmpty());
        QCOMPARE(none.summary.totalFollowers, 0);
        QCOMPARE(none.summary.avgEngagementRate, 0.0);
    }

    void namesResolve_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        // The url would yield "acme"; the connected account's name is tried first and wins.
        QTest::newRow("a connected account's name") << "https://x.example/acme"
                                                    << "known"
                                                    << "Known Name";
        QTest::newRow("the last segment") << "https://x.example/acme/"
                                          << "a1"
                                          << "acme";
        // A last segment made of digits tells a reader nothing, so the account id is shown
        // instead.
        QTest::newRow("a number: the id") << "https://x.example/groups/123456"
                                          << "a2"
                                          << "a2";
        QTest::newRow("no path: the id") << "https://x.example/"
                                         << "a3"
                                         << "a3";
        QTest::newRow("no url: the id") << ""
                                        << "a4"
                                        << "a4";
    }
    void namesResolve()
    {
        QFETCH(QString, url);
        QFETCH(QString, account);
        // An empty column leaves the url key out altogether, so the last row tests an absent url,
        // not an empty one.
        const QString metrics = url.isEmpty() ? "{}" : QStringLiteral(R"({"url":"%1"})").arg(url);
        const auto r = AccountAnalyticsRecord::fromJson(
            aj(QStringLiteral(R"({"platform":"x","accountId":"%1","metrics":%2})").arg(account, metrics)));
        QTEST(SocialAnalytics::resolveAccountName(r, {{"known", "Known Name"}}), "name");
    }

    // ----- the section's rules ------------------------------------------------------------------

    void compactNumbers_data()
    {
        // The unit is chosen before the rounding, which leaves no decimals: 1,500 is 1.5K and
        // shows as 2K, while 999,999 is still below a million and shows as 1000K rather than 1M.
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1,000") << qint64(1000) << "1K";
        QTest::newRow("1,500") << qint64(1500) << "2K";
        QTest::newRow("999,999") << qint64(999999) << "1000K";
        QTest::newRow("2,500,000") << qint64(2500000) << "3M";
        QTest::newRow("0") << qint64(0) << "0";
    }
    void compactNumbers()
    {
        QFETCH(qint64, value);
        QTEST(SocialChart::formatCompact(value), "text");
    }

    void gridSteps_data()
    {
        // The step is a quarter of the maximum, rounded up: 1,001 / 4 is 250.25 and gives 251. It
        // is at least 1, so a maximum of 0 does not produce a zero step, with which a grid would
        // never advance.
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("step");
        QTest::newRow("1,000") << qint64(1000) << qint64(250);
        QTest::newRow("1,001") << qint64(1001) << qint64(251);
        QTest::newRow("3") << qint64(3) << qint64(1);
        QTest::newRow("0") << qint64(0) << qint64(1);
    }
    void gridSteps()
    {
        QFETCH(qint64, max);
        QTEST(SocialChart::calcInterval(max), "step");
    }

    void figures_data()
    {
        // The shortest form keeps the digits the value needs but at least one decimal, so 3 reads
        // "3.0". The other form rounds to exactly one: 2.75 becomes "2.8" and 3.17 becomes "3.2".
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shortest");
        QTest::addColumn<QString>("oneDecimal");
        QTest::newRow("3.2") << 3.2 << "3.2"
                             << "3.2";
        QTest::newRow("3") << 3.0 << "3.0"
                           << "3.0";
        QTest::newRow("0") << 0.0 << "0.0"
                           << "0.0";
        QTest::newRow("2.75") << 2.75 << "2.75"
                              << "2.8";
        QTest::newRow("3.17") << 3.17 << "3.17"
                              << "3.2";
    }
    void figures()
    {
        QFETCH(double, value);
        QTEST(SocialChart::shortestReal(value), "shortest");
        QTEST(SocialChart::oneDecimal(value), "oneDecimal");
    }

    void bottomLabels_data()
    {
        // The step is a fifth of the points, rounded up, which leaves at most five labels: 10
        // points step by 2, and 61 / 5 is 12.2 and steps by 13. Past 60 points the label also
        // drops the day and shows the month alone.
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("first");
        QTest::newRow("3 points") << 3 << 1 << "Mar 1";
        QTest::newRow("10 points") << 10 << 2 << "Mar 1";
        QTest::newRow("60 points") << 60 << 12 << "Mar 1";
        QTest::newRow("61 points: months") << 61 << 13 << "Mar";
    }
    void bottomLabels()
    {
        QFETCH(int, points);
        // The points lie at noon UTC. Fixing the zone keeps the expected "Mar 1" from depending on
        // where the test runs, as noon UTC is already the next day in zones more than twelve hours
        // ahead.
        ZoneScope zone("UTC");
        QTEST(SocialChart::bottomLabelStep(points), "step");
        const auto p = entry("twitter", 5000, points);
        QList<QDateTime> dates;
        for (const auto& point : p.followerHistory)
            dates << point.date;
        QTEST(SocialChart::bottomLabel(0.0, dates), "first");
        // Positions off either end of the dates have no label; the index equal to the number of
        // points is already past the last one.
        QCOMPARE(SocialChart::bottomLabel(-1, dates), QString());
        QCOMPARE(SocialChart::bottomLabel(points, dates), QString());
        // A position between two points still has a label up to the end. With 3 points this asks
        // for 2.5, which has to land on index 2; rounding it up would reach 3, beyond the list.
        QCOMPARE(SocialChart::bottomLabel(points - 0.5, dates).isEmpty(), false);
    }

    // The plot reaches up to a labelled grid line: no line runs above the highest label, and
    // that label is the plot's top edge; the lowest figure is at or above the bottom line.
    void linesStayWithinTheLabelledGrid_data()
    {
        // The top line is the first multiple of the grid step that reaches the highest figure. For
        // 13 followers the step is 13 / 4 rounded up, 4, and the top is 16. For 5,101 the step is
        // 1,276 and the top 5,104, shown as "5K". With no followers the step is 1 and one step is
        // still drawn.
        QTest::addColumn<QList<qint64>>("followers");  // one account each, 10 points ending there
        QTest::addColumn<QString>("topLabel");
        QTest::newRow("5.1K, between two steps") << QList<qint64>{5101} << "5K";
        QTest::newRow("two accounts") << QList<qint64>{5101, 2003} << "5K";
        QTest::newRow("on a step") << QList<qint64>{4000} << "4K";
        QTest::newRow("a few followers") << QList<qint64>{13} << "16";
        QTest::newRow("none") << QList<qint64>{0} << "1";
    }
    void linesStayWithinTheLabelledGrid()
    {
        QFETCH(QList<qint64>, followers);
        QList<PlatformMetricData> platforms;
        for (qint64 n : followers) {
            auto p = entry("twitter", n, 10);
            // entry counts backwards from the final figure, so the account with 0 followers would
            // start at -9 and its line would run below the grid.
            for (auto& point : p.followerHistory)
                point.followers = std::max<qint64>(0, point.followers);
            platforms << p;
        }
        const auto chart = SocialChart::chartOf(platforms);
        QVERIFY(chart.visible);
        const double height = 200;
        const QVariantList grid = chart.gridLines();
        QVERIFY(!grid.isEmpty());
        // Both start at the opposite edge so that the first grid line replaces them. y grows
        // downwards, so the highest line has the smallest y.
        double highest = height, lowest = 0;
        QString highestText;
        for (const auto& g : grid) {
            // Grid lines give y as a fraction of the plot, while linePoints below is asked for
            // coordinates at this height, so the fraction is scaled before the two are compared.
            const double y = g.toMap().value("y").toDouble() * height;
            if (y < highest) {
                highest = y;
                highestText = g.toMap().value("text").toString();
            }
            lowest = std::max(lowest, y);
        }
        // QCOMPARE's tolerance for doubles is relative and vanishes at zero, so the top line has
        // to sit exactly on the plot's edge.
        QCOMPARE(highest, 0.0);
        QTEST(highestText, "topLabel");
        for (int line = 0; line < chart.lines.size(); ++line)
            for (const auto& point : chart.linePoints(line, 600, height)) {
                const double y = point.toPointF().y();
                QVERIFY2(y >= highest && y <= lowest,
                         qPrintable(QStringLiteral("a point at %1, the grid from %2 to %3").arg(y).arg(highest).arg(lowest)));
            }
    }

    void theChartKeepsEightLines()
    {
        QList<PlatformMetricData> platforms;
        // Followers rise by 100 with the index, from twitter's 1,000 to tiktok's 1,800, so twitter
        // is the one to give way when nine lines compete for eight places. Only youtube, at index
        // 4, has 10 points.
        const char* keys[] = {"twitter", "facebook", "instagram", "linkedin", "youtube", "meta", "google", "snapchat", "tiktok"};
        for (int i = 0; i < 9; ++i)
            platforms << entry(keys[i], 1000 + i * 100, i == 4 ? 10 : 3);
        // This account has by far the most followers, so a chart that picked the top eight before
        // dropping single points would lose a line to it.
        platforms << entry("one-point", 99999, 1);
        const auto chart = SocialChart::chartOf(platforms);
        QVERIFY(chart.visible);
        QCOMPARE(chart.lines.size(), 8);
        // The fewest followers is left out; the one with a single point never draws.
        for (const auto& line : chart.lines)
            QVERIFY(line.value("name").toString() != "twitter-name" && line.value("name").toString() != "one-point-name");
        QCOMPARE(chart.points, 10);  // the longest series gives the axis
        // Ten points step by 2, which puts labels at 0, 2, 4, 6 and 8.
        QCOMPARE(chart.bottomLabels().size(), 5);
        QCOMPARE(SocialChart::cardGroups(platforms).size(), 10);  // every account still has its card
        // One point makes no line, so with no other account there is no chart at all.
        QVERIFY(!SocialChart::chartOf({entry("x", 10, 1)}).visible);
    }

    void platformColoursAndGroups()
    {
        // Lookups ignore case, and a LinkedIn community shares LinkedIn's colour and icon.
        // Likewise "meta" has no icon of its own here and uses Facebook's.
        QCOMPARE(SocialChart::colorForPlatform("Instagram"), QStringLiteral("#E1306C"));
        QCOMPARE(SocialChart::colorForPlatform("LinkedinCommunity"), QStringLiteral("#0077B5"));
        QCOMPARE(SocialChart::colorForPlatform("tiktok"), QStringLiteral("#3D4A94"));
        QCOMPARE(SocialChart::platformGlyph("LinkedinCommunity"), QStringLiteral("assets/icons/linkedin.svg"));
        QCOMPARE(SocialChart::platformGlyph("meta"), QStringLiteral("assets/icons/facebook.svg"));
        // Grouping, unlike the colours, goes by the exact text: the two "Instagram" cards join
        // although another lies between them, and "instagram" forms a second group. That group's
        // title is capitalised, so both read the same on screen.
        const auto groups = SocialChart::cardGroups(
            {entry("Instagram", 10, 2), entry("instagram", 5, 2), entry("Instagram", 3, 2)});
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).toMap().value("cards").toList().size(), 2);
        QCOMPARE(groups.at(1).toMap().value("title").toString(), QStringLiteral("Instagram"));
        // Tiles keep one decimal where formatCompact has none: 2,500,000 is "2.5M" here and "3M"
        // there. The values are followers, rate, posts and impressions, in the order of the
        // summary's fields.
        const auto tiles = SocialChart::tiles({1234, 3.0, 2500000, 0});
        QStringList values;
        for (const auto& t : tiles)
            values << t.toMap().value("label").toString() + "=" + t.toMap().value("value").toString();
        QCOMPARE(values, (QStringList{"Total Followers=1.2K", "Avg Engagement=3.0%", "Total Posts=2.5M", "Total Impressions=0"}));
    }

    // ----- against the local service ------------------------------------------------------------

    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    // Qt Test calls this before each test function and before each data row. The tests below count
    // requests from zero, so the journal has to be empty when they begin.
    void init() { QVERIFY(fx.signInAfreshWithEmptyJournal()); }

    void theMonthLoadsEveryAccount()
    {
        AnalyticsViewModel vm;
        // Before the first load: the range and no accounts.
        const auto before = vm.buildScreenSnapshot();
        // Comparing the dumped text, not the parsed object, also pins the order of the keys, with
        // the range before the platforms.
        QCOMPARE(Json::qstr(before.modules.first().envelope.dump()), QStringLiteral(R"({"timeRange":"1M","platforms":[]})"));
        QCOMPARE(before.modules.first().itemCount, 0);
        QVERIFY(!before.modules.first().summary);
        // Loading is already true before start is called, so the screen does not claim to be empty
        // before anything was asked.
        QVERIFY(vm.loading());

        vm.start();
        QTRY_VERIFY(!vm.loading());
        QVERIFY(vm.isSocialLoaded());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.platforms().size(), 9);
        QVERIFY(vm.summary()->totalFollowers > 0);
        QVERIFY(vm.chartVisible());
        // Nine accounts came back, but the chart stops at eight lines.
        QCOMPARE(vm.chartLines().size(), 8);
        // Names: a connected account's, a page's last segment, else the id.
        QStringList names;
        for (const auto& p : vm.platforms())
            names << p.accountName;
        QVERIFY(names.contains("@lindqvist.council"));
        QVERIFY(names.contains("lindqvist-for-council"));
        QVERIFY(names.contains("li-community-9"));
        // The numeric-text rate was read.
        bool rated = false;
        // The rate is checked on this one account because it is the one sent as text; a reader
        // that took numbers alone would not give it a rate above 3.
        for (const auto& p : vm.platforms())
            rated = rated || (p.accountName == "@lindqvist.council" && p.engagementRate > 3);
        QVERIFY(rated);

        const auto asked = fx.requestsTo("/analytics");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(fx.queryOf(asked.first(), "analyticsType"), QStringLiteral("ACCOUNT"));
        QCOMPARE(fx.queryOf(asked.first(), "endDate"), AppClock::now().toString("yyyy-MM-dd"));
        // The month is 30 days of 86,400 seconds, counted back from now, not a calendar month:
        // from March 31 it starts on March 1.
        QCOMPARE(fx.queryOf(asked.first(), "startDate"), AppClock::now().addSecs(-2592000).toString("yyyy-MM-dd"));
        QCOMPARE(fx.requestsTo("/user/social-media-accounts").size(), 1);

        const auto after = vm.buildScreenSnapshot();
        const auto& module = after.modules.first();
        QCOMPARE(after.source, QStringLiteral("analytics.social"));
        QCOMPARE(module.title, QStringLiteral("SM analytics"));
        QCOMPARE(module.itemCount, 9);
        // The sentence holds plain digits, neither grouped nor shortened as on the tiles.
        QCOMPARE(module.summary.value_or(QString()),
                 QStringLiteral("%1 followers, %2 posts").arg(vm.summary()->totalFollowers).arg(vm.summary()->totalPosts));
        QCOMPARE(Json::qstr(module.envelope.begin().key()), QStringLiteral("timeRange"));
    }

    void oneDayAsksYesterdayAndToday()
    {
        AnalyticsViewModel vm;
        // Choosing a range other than the current one starts a load by itself, so start is not
        // called here, and exactly one request follows.
        vm.setTimeRange("1D");
        QTRY_VERIFY(!vm.loading());
        const auto asked = fx.requestsTo("/analytics");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(fx.queryOf(asked.first(), "startDate"), AppClock::today().addDays(-1).toString("yyyy-MM-dd"));
        QCOMPARE(fx.queryOf(asked.first(), "endDate"), AppClock::today().toString("yyyy-MM-dd"));
        vm.setTimeRange("1D");  // the selected range: no load
        QCOMPARE(fx.requestsTo("/analytics").size(), 1);
        // A late-evening start is sent as its own day, not the next.
        ZoneScope zone("Pacific/Auckland");
        // A QDateTime made from a date and a time is in local time, so it is built after the zone
        // is set.
        const QDateTime evening(QDate(2026, 3, 5), QTime(23, 30));
        const auto q = AnalyticsService::analyticsQuery(evening, evening);
        QCOMPARE(q.at(1).second, QStringLiteral("2026-03-05"));
    }

    void aLaterRangeWinsOverAnEarlierLoad()
    {
        AnalyticsViewModel vm;
        // The month comes late, after the week was asked for and answered.
        fx.service->script(ordered_json{{"method", "GET"}, {"path", "/analytics"}, {"passThrough", true}, {"held", true}});
        vm.start();
        // The month's request must have arrived before the week is chosen. Otherwise the week's
        // request could be the one that meets the held script, and the order under test would be
        // reversed.
        QTRY_COMPARE(fx.requestsTo("/analytics").size(), 1);
        vm.setTimeRange("1W");
        QTRY_COMPARE(fx.requestsTo("/analytics").size(), 2);
        QVERIFY(apptest::releaseHeldLast(*fx.service));
        // Gives the month's late answer a chance to reach the view model. Without this the checks
        // below could pass simply because it had not arrived yet.
        QCoreApplication::processEvents();
        QVERIFY(!vm.loading());
        QCOMPARE(vm.timeRange(), QStringLiteral("1W"));
        // A week of daily snapshots: 8 days from a week ago to today, never the month's 31.
        QCOMPARE(vm.platforms().first().followerHistory.size(), 8);
    }

    void aFailedLoadShowsTheError()
    {
        AnalyticsViewModel vm;
        // The script answers a single request, so each refresh further down needs one of its own.
        // The server's own message, "down", is not what the user sees; the view model shows its
        // fixed text.
        fx.service->script("api", "GET", "/analytics", 500, ordered_json{{"status", "error"}, {"message", "down"}});
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), AnalyticsViewModel::loadFailedText);
        QVERIFY(!vm.isSocialLoaded());
        // A rate that is no number fails the load too.
        fx.service->script(
            "api", "GET", "/analytics", 200,
            aj(R"({"status":"success","data":[{"platform":"x","accountId":"a","metrics":{"followers":3,"engagementRate":"high"}}]})"));
        // The reply is a 200 and its JSON is well formed. The load fails later, when the fold
        // reads the rate "high", and it ends in the same error text as a failed request.
        vm.refresh();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), AnalyticsViewModel::loadFailedText);
        // Nothing at all: the empty notice.
        fx.service->script("api", "GET", "/analytics", 200, aj(R"({"status":"success","data":[]})"));
        vm.refresh();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QString());
        // An empty list is a successful answer: no error, a summary that exists and holds zeros,
        // and the empty flag. Before the first load, by contrast, the snapshot has no summary.
        QVERIFY(vm.empty());
        QCOMPARE(vm.summary()->totalFollowers, 0);
    }

    // Another range whose read fails shows the error, not the range before's figures under the
    // new pill (nor tells the assistant those figures are the new range's); asked again, the new
    // range's figures come. A failed refresh of the same range keeps what it shows.
    void aFailedNewRangeShowsTheErrorNotTheOldFigures()
    {
        AnalyticsViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QVERIFY(!vm.tiles().isEmpty());
        fx.service->script("api", "GET", "/analytics", 500, ordered_json{{"status", "error"}, {"message", "down"}});
        // The range changes at once, before its figures are known, and stays changed when the load
        // fails.
        vm.setTimeRange("1Y");
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.timeRange(), QStringLiteral("1Y"));
        QCOMPARE(vm.errorMessage(), AnalyticsViewModel::loadFailedText);
        // The failure of a new range is told as an error alone. The notice belongs to a refresh
        // that still has figures to show.
        QCOMPARE(vm.refreshNotice(), QString());
        QVERIFY(vm.tiles().isEmpty());
        QVERIFY(vm.cardGroups().isEmpty());
        QVERIFY(!vm.chartVisible());
        const auto failed = vm.buildScreenSnapshot();
        QCOMPARE(Json::qstr(failed.modules.first().envelope.dump()), QStringLiteral(R"({"timeRange":"1Y","platforms":[]})"));
        QVERIFY(!failed.modules.first().summary);

        vm.refresh();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QString());
        const auto asked = fx.requestsTo("/analytics");
        // The month, the failed year and the repeated year. The last one must still ask for the
        // year, 365 days of 86,400 seconds back.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(fx.queryOf(asked.last(), "startDate"), AppClock::now().addSecs(-31536000).toString("yyyy-MM-dd"));
        QCOMPARE(vm.platforms().size(), 9);
        // Kept to show that the failed refresh below leaves the tiles exactly as they were.
        const QVariantList yearTiles = vm.tiles();
        QVERIFY(!yearTiles.isEmpty());
        QCOMPARE(vm.buildScreenSnapshot().modules.first().itemCount, 9);

        fx.service->script("api", "GET", "/analytics", 500, ordered_json{{"status", "error"}, {"message", "down"}});
        vm.refresh();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QString());
        // The same 500 as before, but now the figures on screen belong to the range asked for.
        // They stay, and the failure shows as a notice instead of an error.
        QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        QCOMPARE(vm.tiles(), yearTiles);
    }

    void accountsAndSummaryNeverFail()
    {
        AnalyticsService service;
        const auto live = wait(service.getConnectedAccounts());
        QVERIFY(live.platforms.contains("instagram"));
        // The accounts stored with snake_case keys answer in camelCase too: the active Facebook
        // page counts (the profile beside it is expired), and both stored names read.
        QVERIFY(live.platforms.contains("facebook"));
        QCOMPARE(live.accountNames.value("fb-page-lindqvist"), QStringLiteral("Lindqvist for Council"));
        QCOMPARE(live.accountNames.value("ig-avery-studio"), QStringLiteral("Avery's studio"));
        QVERIFY(!live.accountNames.contains("fb-user-avery"));
        // Three ways to go wrong follow: another status word, accounts sent as an object instead
        // of a list, and a 500. Each must end in an empty result, since an exception would come
        // out of wait and fail the test.
        fx.service->script("api", "GET", "/user/social-media-accounts", 200, aj(R"({"status":"ok","data":{"accounts":[]}})"));
        QVERIFY(wait(service.getConnectedAccounts()).platforms.isEmpty());
        fx.service->script("api", "GET", "/user/social-media-accounts", 200,
                           aj(R"({"status":"success","data":{"accounts":{}}})"));
        QVERIFY(wait(service.getConnectedAccounts()).platforms.isEmpty());
        fx.service->script("api", "GET", "/user/social-media-accounts", 500, aj(R"({"status":"error"})"));
        QVERIFY(wait(service.getConnectedPlatforms()).isEmpty());

        const auto summary = wait(service.getMessagingSummary());
        QVERIFY(summary);
        QVERIFY(summary->totalCampaigns > 0);
        // MessagingSummary::fromJson refuses 10.0 with a FormatError. The service turns that into
        // an empty optional, so a caller checks for a value and needs no catch.
        fx.service->script("api", "GET", "/broadcast/messaging-summary", 200, aj(R"({"totals":{"totalSent":10.0}})"));
        QVERIFY(!wait(service.getMessagingSummary()));
    }

    // A row of an ads read that is not an object: the per-account answers refuse the reply, the
    // lists of ad sets and ads pass over the row and keep the others.
    void adsReadsTreatAStrayRowByKind_data()
    {
        // The read column picks the service call made in the rows lambda; method and path say
        // which request gets the scripted reply, so the two must match in each row.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("stats") << "stats"
                               << "POST"
                               << "/ads-analytics/stats" << true;
        QTest::newRow("daily") << "daily"
                               << "POST"
                               << "/ads-analytics/daily" << true;
        QTest::newRow("ad sets") << "adsets"
                                 << "GET"
                                 << "/ads-management/adsets" << false;
        QTest::newRow("ads") << "ads"
                             << "GET"
                             << "/ads-management/ads" << false;
    }
    void adsReadsTreatAStrayRowByKind()
    {
        QFETCH(QString, read);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        // The single row is the number 1, so a read that passes over it has nothing left and
        // returns 0 rows.
        fx.service->script("api", method, path, 200, aj(R"({"success":true,"data":[1]})"));
        AnalyticsService service;
        const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
        const QDateTime end = start.addDays(7);
        // Wrapping the call in a lambda delays it until the macros below run it. Called earlier, a
        // refusal would throw outside QVERIFY_THROWS_EXCEPTION and fail the test.
        const auto rows = [&]() -> qsizetype {
            if (read == QLatin1String("stats"))
                return wait(service.getAdsStats(start, end, QStringLiteral("meta"))).size();
            if (read == QLatin1String("daily"))
                return wait(service.getAdsDailyBreakdown(start, end, QStringLiteral("meta"))).size();
            if (read == QLatin1String("adsets"))
                return wait(service.listAdSetsForCampaign(QStringLiteral("cmp-1"), start, end, QStringLiteral("meta"))).size();
            return wait(service.listAdsForAudience(QStringLiteral("as-1"), QStringLiteral("cmp-1"), start, end,
                                                   QStringLiteral("meta")))
                .size();
        };
        if (refused)
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, rows());
        else
            QCOMPARE(rows(), 0);
    }

    void theServiceChecksTheRange_data()
    {
        // These requests go straight to the local service, without AnalyticsService, because they
        // test the service's own checks: a date the code under test gets wrong should earn a 400
        // rather than figures.
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::newRow("good") << "/analytics?analyticsType=ACCOUNT&startDate=2026-01-01&endDate=2026-01-02" << 200;
        QTest::newRow("another type") << "/analytics?analyticsType=POST&startDate=2026-01-01&endDate=2026-01-02" << 400;
        QTest::newRow("no end") << "/analytics?analyticsType=ACCOUNT&startDate=2026-01-01" << 400;
        QTest::newRow("no date") << "/analytics?analyticsType=ACCOUNT&startDate=yesterday&endDate=2026-01-02" << 400;
        // The text has the right shape, but February has no 30th, so matching the pattern alone is
        // not enough. The next row is the counterpart: 2028 is a leap year and its 29th is
        // accepted.
        QTest::newRow("a day the calendar lacks")
            << "/analytics?analyticsType=ACCOUNT&startDate=2026-02-30&endDate=2026-03-02" << 400;
        QTest::newRow("29 February of a leap year")
            << "/analytics?analyticsType=ACCOUNT&startDate=2028-02-29&endDate=2028-03-02" << 200;
        QTest::newRow("backwards") << "/analytics?analyticsType=ACCOUNT&startDate=2026-01-03&endDate=2026-01-02" << 400;
    }
    void theServiceChecksTheRange()
    {
        QFETCH(QString, target);
        const auto reply = fx.service->request(MicroserviceHost::api, "GET", target, nullptr,
                                               {{"Authorization", "Bearer " + fx.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QTEST(reply.status, "status");
        // The same target without the sign-in header is a 401 in every row, the ones with a bad
        // range included, so the service looks at the sign-in before it looks at the query.
        QCOMPARE(fx.service->request(MicroserviceHost::api, "GET", target, nullptr, {{"X-Brand", "mendara"}}).status, 401);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated code has to be included below,
// after the class.
APP_TEST_CLASS(AnalyticsTest)

#include "test_analytics.moc"
