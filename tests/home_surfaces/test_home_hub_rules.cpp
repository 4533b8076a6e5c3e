// The narrow home's pure rules as tables: the carousel's label, chevrons and row cap, the room
// kept for the composer, the monogram over the empty home, cut texts and audio times, digest
// names, the swipes, whose profile a member sees and how a leader's context becomes the profile,
// the command center's rows by permission flags, the reorder draft's moves and the wire records.
#include "models/audit_report.h"
#include "models/decision.h"
#include "models/digest.h"
#include "pages/landing/leader/hub_menus.h"
#include "pages/unified_home_page/home_surface_rules.h"
#include "services/analytics_service.h"
#include "services/digest_service.h"
#include "test_main.h"
#include "widgets/dashboard/reorder_sheet_model.h"
#include "widgets/home_v2/carousel_rules.h"

#include <QTest>

using nlohmann::ordered_json;

namespace {
// Keeps the rows' order, and a row without a label gives an empty string instead of being skipped,
// so one comparison with an expected list checks labels, order and row count.
QStringList labelsOf(const QVariantList& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.toMap().value(QStringLiteral("label")).toString();
    return out;
}
// Gives the first section with this title, or an empty map when there is none. Reading "rows" from
// that empty map gives an empty list, so labelsOf sees a missing section and one without rows as
// the same; menuRows tells them apart for PEOPLE by testing the map itself.
QVariantMap sectionNamed(const QVariantList& sections, const QString& title)
{
    for (const auto& s : sections)
        if (s.toMap().value(QStringLiteral("title")).toString() == title)
            return s.toMap();
    return {};
}
// The display name is built from the id: membership("b", true) is a primary team whose leader is
// "b", named "b name". Fields not set here keep their defaults.
SessionTeamMembership membership(const QString& leader, bool primary)
{
    SessionTeamMembership m;
    m.leaderId = leader;
    m.leaderName = leader + QStringLiteral(" name");
    m.isPrimary = primary;
    return m;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot X with X_data, so
// X runs once for each row that X_data adds. Rename both together, or X loses its rows and QFETCH
// has nothing to read.
class TestHomeHubRules : public QObject {
    Q_OBJECT
private slots:
    // The first four columns are inputs, the last three the expected results. The page counts from
    // 0 and the label from 1, so page 1 of 5 reads "2 / 5".
    void carouselHeader_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("one widget") << 0 << 1 << false << false << QStringLiteral("INSIGHTS  \u00B7  1 / 1") << false << false;
        QTest::newRow("first of five") << 0 << 5 << false << false << QStringLiteral("INSIGHTS  \u00B7  1 / 5") << false << true;
        QTest::newRow("second of five") << 1 << 5 << false << false << QStringLiteral("INSIGHTS  \u00B7  2 / 5") << true << true;
        QTest::newRow("last of five") << 4 << 5 << false << false << QStringLiteral("INSIGHTS  \u00B7  5 / 5") << true << false;
        // Page 7 of 3 is brought back to the last page, index 2: hence "3 / 3", with the previous
        // chevron on and the next one off.
        QTest::newRow("page past the end") << 7 << 3 << false << false << QStringLiteral("INSIGHTS  \u00B7  3 / 3") << true
                                           << false;
        // This label needs loading with no widget to show. Once there are widgets, as in the last
        // row, loading leaves the normal label and its count.
        QTest::newRow("compiling") << 0 << 0 << true << false << QStringLiteral("COMPILING INSIGHTS  \u2026") << false << false;
        QTest::newRow("refreshing") << 1 << 5 << false << true << QStringLiteral("REFRESHING  \u00B7  2 / 5") << true << true;
        QTest::newRow("loading with widgets shown")
            << 0 << 2 << true << false << QStringLiteral("INSIGHTS  \u00B7  1 / 2") << false << true;
    }
    void carouselHeader()
    {
        // QFETCH looks a column up by name at run time, so name and type must match the addColumn
        // calls; the compiler does not notice a difference.
        QFETCH(int, page);
        QFETCH(int, count);
        QFETCH(bool, loading);
        QFETCH(bool, streaming);
        QFETCH(QString, label);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        // The page goes to all three functions as it stands in the table, so each has to cope by
        // itself with one past the end.
        QCOMPARE(CarouselRules::label(page, count, loading, streaming), label);
        QCOMPARE(CarouselRules::previousEnabled(page, count), previous);
        QCOMPARE(CarouselRules::nextEnabled(page, count), next);
    }

    void carouselBreathingAndShrinking()
    {
        QVERIFY(CarouselRules::breathing(true, false));
        QVERIFY(CarouselRules::breathing(false, true));
        QVERIFY(!CarouselRules::breathing(false, false));
        // The last card dismissed while shown: the new last page.
        QCOMPARE(CarouselRules::clampedPage(4, 4), 3);
        QCOMPARE(CarouselRules::clampedPage(2, 4), 2);
        // With no widgets the last page would be 0 - 1 = -1; the result is held at 0.
        QCOMPARE(CarouselRules::clampedPage(3, 0), 0);
    }

    // The caps expected here run from 2 to 8. The visual and the actions take their room before
    // the rows do: 700 with both leaves 2 rows, while 400 with neither leaves 3. When nothing is
    // left the cap is still 2, not 0.
    void capForHeight_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("actions");
        QTest::addColumn<int>("cap");
        QTest::newRow("700, visual and actions") << 700.0 << true << true << 2;
        QTest::newRow("1000, bare: capped at 8") << 1000.0 << false << false << 8;
        QTest::newRow("400, bare") << 400.0 << false << false << 3;
        QTest::newRow("nothing left") << 300.0 << true << false << 2;
        QTest::newRow("one row's room") << 220.0 << false << false << 2;
    }
    void capForHeight()
    {
        QFETCH(double, height);
        QFETCH(bool, visual);
        QFETCH(bool, actions);
        QFETCH(int, cap);
        QCOMPARE(CarouselRules::capForHeight(height, visual, actions), cap);
    }

    void clearanceAndMonogram()
    {
        // These values fit the height less 8, but at least 40: 120 gives 112, while 30 would give
        // 22 and gets 40. A height of 0 is a case of its own and gets 160, not the minimum.
        QCOMPARE(HomeSurfaceRules::homeClearance(120), 112.0);
        QCOMPARE(HomeSurfaceRules::homeClearance(30), 40.0);
        QCOMPARE(HomeSurfaceRules::homeClearance(0), 160.0);
        // Below a body the shell already ends above the composer: what is left of the clearance.
        QCOMPARE(HomeSurfaceRules::homeBodyClearance(158, 144), 6.0);
        // The clearance for 120 is 112, less than the 144 already kept, so the result stops at 0
        // instead of -32. With 158 above it is 150 - 144 = 6.
        QCOMPARE(HomeSurfaceRules::homeBodyClearance(120, 144), 0.0);
        QCOMPARE(HomeSurfaceRules::homeBodyClearance(120, 0), 112.0);
        // The hub's values fit the height plus 40, where the home's take 8 off: 72 gives 112. A
        // height of 0 gets the same 160 as on the home.
        QCOMPARE(HomeSurfaceRules::hubClearance(72), 112.0);
        QCOMPARE(HomeSurfaceRules::hubClearance(0), 160.0);
        QCOMPARE(HomeSurfaceRules::hubBodyClearance(158, 144), 54.0);
        QCOMPARE(HomeSurfaceRules::hubBodyClearance(72, 144), 0.0);
        QCOMPARE(HomeSurfaceRules::hubBodyClearance(72, 0), 112.0);
        QCOMPARE(HomeSurfaceRules::monogramOpacity(true, 0), 0.0);
        QCOMPARE(HomeSurfaceRules::monogramOpacity(false, 0), 1.0);
        // Fits 1 - offset / 100: 50 gives 0.5. At 250 that would be -1.5, so the fade stops at
        // 0.3.
        QCOMPARE(HomeSurfaceRules::monogramOpacity(false, 50), 0.5);
        QCOMPARE(HomeSurfaceRules::monogramOpacity(false, 250), 0.3);
        // Fits 1 - offset / 250: 50 gives 0.8 and 100 gives 0.6. An offset of -40 would give 1.16;
        // the scale does not grow past 1.
        QCOMPARE(HomeSurfaceRules::monogramScale(50), 0.8);
        QCOMPARE(HomeSurfaceRules::monogramScale(100), 0.6);
        QCOMPARE(HomeSurfaceRules::monogramScale(-40), 1.0);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // The limit of 50 does not count the dots: 51 characters become 50 and three dots, 53 in
        // all.
        const QString fifty(50, u'a');
        QTest::newRow("50 whole") << fifty << fifty;
        QTest::newRow("51 cut") << fifty + u'b' << fifty + QStringLiteral("...");
        QTest::newRow("empty") << QString() << QString();
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(HomeSurfaceRules::truncateText(text), line);
    }

    void researchAndNames()
    {
        // The same cut as truncateText, at 200 characters: exactly 200 stay whole, and one more
        // brings the dots.
        const QString two(200, u'r');
        QCOMPARE(HomeSurfaceRules::truncateResearch(two), two);
        QCOMPARE(HomeSurfaceRules::truncateResearch(two + u'x'), two + QStringLiteral("..."));
        QCOMPARE(HomeSurfaceRules::firstName(QStringLiteral("Avery Lindqvist")), QStringLiteral("Avery"));
        QCOMPARE(HomeSurfaceRules::firstName(QStringLiteral("Cher")), QStringLiteral("Cher"));
        // An empty name gives "there", so the caller has a word to show in its place.
        QCOMPARE(HomeSurfaceRules::firstName(QString()), QStringLiteral("there"));
    }

    void clockTexts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // The casts are needed: the column holds qint64, a bare 0 is an int, and Qt Test does not
        // convert a value to its column's type.
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0:00");
        // 187000 ms are 187 seconds, 3 * 60 + 7; the seconds are padded to two digits, the minutes
        // are not.
        QTest::newRow("3:07") << qint64(187000) << QStringLiteral("3:07");
        QTest::newRow("not wrapped at an hour") << qint64(75 * 60000) << QStringLiteral("75:00");
        // Part of a second is dropped, not rounded: 59999 ms are 59 whole seconds, where rounding
        // would show "1:00".
        QTest::newRow("partial second") << qint64(59999) << QStringLiteral("0:59");
        QTest::newRow("negative") << qint64(-5000) << QStringLiteral("0:00");
    }
    void clockTexts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(HomeSurfaceRules::clockText(ms), text);
    }

    void progressAndSwipes()
    {
        // A total of 0 gives 0 instead of dividing by it.
        QCOMPARE(HomeSurfaceRules::progress(500, 0), 0.0);
        QCOMPARE(HomeSurfaceRules::progress(500, 1000), 0.5);
        // The sign picks the target and the size decides whether there is one: 600 is enough
        // either way, 400 gives an empty string either way.
        QCOMPARE(HomeSurfaceRules::swipeTarget(600, 800), QStringLiteral("profile"));
        QCOMPARE(HomeSurfaceRules::swipeTarget(-600, 800), QStringLiteral("ccc"));
        QCOMPARE(HomeSurfaceRules::swipeTarget(400, 800), QString());
        QCOMPARE(HomeSurfaceRules::swipeTarget(-400, 800), QString());
        // The limit of 840 is exclusive: 839 still swipes home, 840 does not. Here only the
        // positive direction counts, so -600 is refused even at 800.
        QVERIFY(HomeSurfaceRules::swipesHome(600, 839));
        QVERIFY(!HomeSurfaceRules::swipesHome(600, 840));
        QVERIFY(!HomeSurfaceRules::swipesHome(-600, 800));
    }

    // The hours are the edges of four bands: 6 to 9, 10 to 13, 14 to 19, and 20 to 5. The last one
    // runs over midnight, so 0 and 5 check its far side.
    void digestNames_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("name");
        // newRow copies the tag, so the temporary string behind qPrintable may go at the end of
        // the statement.
        for (int h : {6, 9})
            QTest::newRow(qPrintable(QString::number(h))) << h << QStringLiteral("Early Morning Brief");
        for (int h : {10, 13})
            QTest::newRow(qPrintable(QString::number(h))) << h << QStringLiteral("Late Morning Brief");
        for (int h : {14, 19})
            QTest::newRow(qPrintable(QString::number(h))) << h << QStringLiteral("Afternoon Brief");
        for (int h : {20, 0, 5})
            QTest::newRow(qPrintable(QString::number(h))) << h << QStringLiteral("Evening Brief");
    }
    void digestNames()
    {
        QFETCH(int, hour);
        QFETCH(QString, name);
        QCOMPARE(DigestService::digestNameForHour(hour), name);
    }

    // The leader the member view shows is the one the requests act for; without a current team
    // the primary, else the first.
    void profileLeader_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("leader");
        // "a" is not the primary team, so this row fails if the primary is preferred to the
        // current one.
        QTest::newRow("current team") << "a"
                                      << "a";
        QTest::newRow("no current: primary") << ""
                                             << "b";
        QTest::newRow("current not a membership: primary") << "zz"
                                                           << "b";
    }
    void profileLeader()
    {
        QFETCH(QString, current);
        QFETCH(QString, leader);
        // The primary stands second, so that "the primary" and "the first" give different answers.
        const QList<SessionTeamMembership> ms{membership("a", false), membership("b", true), membership("c", false)};
        // An empty string in the table stands for no current team and is passed on as nullopt.
        const auto got = HomeSurfaceRules::profileLeader(ms, current.isEmpty() ? std::nullopt : std::optional<QString>(current));
        QVERIFY(got);
        QCOMPARE(got->leaderId, leader);
        // With neither a current team nor a primary, list order decides. This check and the last
        // one do not use the row's data and repeat with each row.
        const auto first = HomeSurfaceRules::profileLeader({membership("a", false), membership("c", false)}, std::nullopt);
        QCOMPARE(first->leaderId, QStringLiteral("a"));
        QVERIFY(!HomeSurfaceRules::profileLeader({}, std::nullopt));
    }

    void mergedProfile()
    {
        // Both parts hold a name, a title and an avatar; the email is only in "user" and the
        // introduction only in "profile". So the merge has to choose for three keys and carry two
        // over.
        const ordered_json context = {
            {"user", {{"name", nullptr}, {"email", "u@x"}, {"title", "Mayor"}, {"avatar", nullptr}}},
            {"profile", {{"name", "From profile"}, {"title", "Candidate"}, {"avatar", "a.png"}, {"introduction", "Hi"}}}};
        const ordered_json merged = HomeSurfaceRules::mergedProfile(context);
        QCOMPARE(merged["name"], ordered_json("From profile"));  // null in "user": the profile's
        QCOMPARE(merged["email"], ordered_json("u@x"));
        QCOMPARE(merged["avatar"], ordered_json("a.png"));
        QCOMPARE(merged["title"], ordered_json("Mayor"));  // other keys of "user" win
        QCOMPARE(merged["introduction"], ordered_json("Hi"));
        // On a result that is not const, operator[] gives null for a missing key, so this holds
        // whether "name" is absent or present as null.
        QVERIFY(HomeSurfaceRules::mergedProfile(ordered_json::object())["name"].is_null());
    }

    // Rows by flag sets: an own account sees everything; a member only what its flags grant.
    void menuRows_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("office");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<bool>("onboarding");
        // The feed asks the social flag inside a team, as its page's guard does.
        const QStringList always{"My Broadcasts", "Your Activity", "Messaging"};
        // The flags are empty, so all ten office rows have to come from the account being its own,
        // not from the flag callback.
        QTest::newRow("own account") << false << QStringList()
                                     << QStringList{"Tasks",          "Calendar",      "Notes",     "Documents", "My Broadcasts",
                                                    "Latest Updates", "Your Activity", "Messaging", "Reviews",   "Ads"}
                                     << QStringList{"Subjects I'm Tracking", "Goals we are pursuing", "Your digital Mentions",
                                                    "Your Social Media"}
                                     << QStringList{"Team", "Contacts", "Supporters", "Leaders", "My Card"} << true;
        QTest::newRow("flagless member") << true << QStringList() << always
                                         << QStringList{"Subjects I'm Tracking", "Goals we are pursuing"} << QStringList()
                                         << false;
        // Ads shows to a member viewing the campaigns who also holds the analytics right its page asks.
        QTest::newRow("member with tasks, analytics, leaders")
            << true << QStringList{"task_view", "analytics_access", "leader_support_view"}
            << QStringList{"Tasks", "My Broadcasts", "Your Activity", "Messaging"}
            << QStringList{"Subjects I'm Tracking", "Goals we are pursuing", "Your digital Mentions", "Your Social Media"}
            << QStringList{"Leaders", "My Card"} << false;
        // ads_view alone changes nothing: the lists are those of the flagless member.
        QTest::newRow("member viewing ads without analytics")
            << true << QStringList{"ads_view"} << always << QStringList{"Subjects I'm Tracking", "Goals we are pursuing"}
            << QStringList() << false;
        QTest::newRow("member viewing ads with analytics")
            << true << QStringList{"ads_view", "analytics_access"} << (always + QStringList{"Ads"})
            << QStringList{"Subjects I'm Tracking", "Goals we are pursuing", "Your digital Mentions", "Your Social Media"}
            << QStringList() << false;
        // Latest Updates belongs between My Broadcasts and Your Activity. The comparison is
        // ordered, so the list is written out here instead of being added to the end of the common
        // rows.
        QTest::newRow("member viewing social media")
            << true << QStringList{"social_media_view"}
            << QStringList{"My Broadcasts", "Latest Updates", "Your Activity", "Messaging"}
            << QStringList{"Subjects I'm Tracking", "Goals we are pursuing"} << QStringList() << false;
    }
    void menuRows()
    {
        QFETCH(bool, member);
        QFETCH(QStringList, flags);
        QFETCH(QStringList, office);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, people);
        QFETCH(bool, onboarding);
        HubMenus::Access access{member, [flags](const QString& f) { return flags.contains(f); }};
        const QVariantList sections = HubMenus::sections(access, QStringLiteral("System"));
        QCOMPARE(labelsOf(sectionNamed(sections, "OFFICE").value("rows").toList()), office);
        QCOMPARE(labelsOf(sectionNamed(sections, "REPORTS ON").value("rows").toList()), reports);
        // With no people rows the whole section must be left out, not shown as a bare heading; the
        // label comparison below cannot see that difference.
        QCOMPARE(sectionNamed(sections, "PEOPLE").isEmpty(), people.isEmpty());
        QCOMPARE(labelsOf(sectionNamed(sections, "PEOPLE").value("rows").toList()), people);
        QCOMPARE(labelsOf(sectionNamed(sections, "SETTINGS").value("rows").toList()).contains("Onboarding"), onboarding);
        // The connected accounts' page refuses a member without the social right: its row says so first.
        QCOMPARE(labelsOf(sectionNamed(sections, "SETTINGS").value("rows").toList()).contains("Connected Accounts"),
                 !member || flags.contains("social_media_view"));
        const QVariantList notifications = sectionNamed(sections, "NOTIFICATIONS").value("rows").toList();
        // A failed QCOMPARE leaves the test, so the reads by index below are reached only with two
        // rows there.
        QCOMPARE(notifications.size(), 2);
        QVERIFY(!notifications[0].toMap().value("badge").toBool());
        QVERIFY(notifications[1].toMap().value("badge").toBool());
    }

    // Narrow, the hub is the only way to the account's pages that the wide rail reaches through
    // its settings menu and account popover: each shows to an own account and to any member.
    void settingsRowsLeadToTheAccountPages_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("route");
        // Four routes for two kinds of account make eight rows, each with its route in the tag, so
        // a failure names the page that is missing.
        for (const char* route : {"/settings/manage-plan", "/settings/privacy", "/settings/notifications", "/delete-account"}) {
            QTest::addRow("own account, %s", route) << false << QString::fromLatin1(route);
            QTest::addRow("flagless member, %s", route) << true << QString::fromLatin1(route);
        }
    }
    void settingsRowsLeadToTheAccountPages()
    {
        QFETCH(bool, member);
        QFETCH(QString, route);
        // The callback refuses every flag, so a row that depends on a permission would be missing
        // for the member and fail the test.
        HubMenus::Access access{member, [](const QString&) { return false; }};
        QStringList routes;
        for (const QVariant& r :
             sectionNamed(HubMenus::sections(access, QStringLiteral("System")), "SETTINGS").value("rows").toList())
            routes << r.toMap().value("route").toString();
        // The message lists the routes that were found, since a bare "false" would not show
        // whether the row is gone or its route has changed.
        QVERIFY2(routes.contains(route), qPrintable(route + QStringLiteral(" not among ") + routes.join(QStringLiteral(", "))));
    }

    void themeRowAndAnalytics()
    {
        QCOMPARE(HubMenus::themeLabel("system"), QStringLiteral("System"));
        QCOMPARE(HubMenus::themeLabel("light"), QStringLiteral("Light"));
        QCOMPARE(HubMenus::themeLabel("dark"), QStringLiteral("Dark"));
        const QVariantList none = HubMenus::analyticsRows({});
        // Row 0 has no badge even with nothing connected; the seven after it have one until their
        // platform is connected.
        QCOMPARE(none.size(), 8);
        QVERIFY(!none[0].toMap().value("badge").toBool());
        for (int i = 1; i < 8; ++i)
            QVERIFY(none[i].toMap().value("badge").toBool());
        // Rows are read by fixed position, so a new order breaks these checks. With two platforms
        // connected, row 1 loses its badge and row 2 keeps it.
        const QVariantList some = HubMenus::analyticsRows({"twitter", "instagram"});
        QVERIFY(!some[1].toMap().value("badge").toBool());
        QCOMPARE(some[4].toMap().value("route").toString(), QStringLiteral("/analytics?platform=instagram"));
        QVERIFY(some[2].toMap().value("badge").toBool());
    }

    void connectedPlatforms()
    {
        // Of four accounts two count: platform and status are read in either case, the expired one
        // is left out, and so is the active one that names no platform.
        const ordered_json body = {{"status", "success"},
                                   {"data",
                                    {{{"platform", "TWITTER"}, {"accountStatus", "ACTIVE"}},
                                     {{"platform", "instagram"}, {"accountStatus", "active"}},
                                     {{"platform", "facebook"}, {"accountStatus", "EXPIRED"}},
                                     {{"accountStatus", "ACTIVE"}}}}};
        QCOMPARE(AnalyticsService::connectedIn(body), QSet<QString>({"twitter", "instagram"}));
        // A null "data" gives an empty set, not an exception.
        QVERIFY(AnalyticsService::connectedIn(ordered_json{{"data", nullptr}}).isEmpty());
    }

    void reorderMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        // The target is a gap in the list as it was before the move: 2 means in front of "c".
        // Taking "a" out shifts the rest down by one, so it goes in at index 1.
        QTest::newRow("first below the second") << 0 << 2 << QStringList{"b", "a", "c"};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{"c", "a", "b"};
        // 3 is past the last index but valid as a target: the gap after the last item.
        QTest::newRow("to the end") << 0 << 3 << QStringList{"b", "c", "a"};
        QTest::newRow("onto itself") << 1 << 1 << QStringList{"a", "b", "c"};
        // A source that is not in the list leaves the order as it was.
        QTest::newRow("out of range") << 5 << 0 << QStringList{"a", "b", "c"};
    }
    void reorderMoves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        QCOMPARE(ReorderSheetModel::moved({"a", "b", "c"}, from, to), order);
    }

    void wireRecords()
    {
        // The empty teaser does not count as a summary, so displaySummary goes on to the briefing.
        // The date label drops leading zeros and the time of day.
        const auto audit = AuditReport::fromJson({{"platforms", {"TWITTER", "Instagram", "YouTube", "Facebook", "LinkedIn"}},
                                                  {"startDate", "2026-01-05"},
                                                  {"endDate", "2026-12-15T10:00:00Z"},
                                                  {"dashboardTeaser", ""},
                                                  {"executiveBriefing", "Brief"}});
        QVERIFY(audit);
        QCOMPARE(audit->dateRangeLabel(), QStringLiteral("1/5/2026 - 12/15/2026"));
        QCOMPARE(audit->displaySummary().value_or(QString()), QStringLiteral("Brief"));
        QVERIFY(!AuditReport::fromJson({{"platforms", ordered_json::array()}})->displaySummary());

        // The parentheses matter: with braces this would be a string of two characters, not 80.
        const std::string eighty(80, 'c');
        Decision d = *Decision::fromJson(
            ordered_json{{"status", "paused"}, {"priority", "CRITICAL"}, {"condition", eighty}, {"action", eighty + "d"}});
        // The condition has exactly 80 characters and stays whole; the action has 81 and is cut to
        // 80 with dots.
        QCOMPARE(d.conditionPreview(), Json::qstr(eighty));
        QCOMPARE(d.actionPreview(), Json::qstr(eighty) + QStringLiteral("..."));
        QCOMPARE(Decision::statusLabel(d.status), QStringLiteral("Paused"));
        QCOMPARE(Decision::priorityLabel(d.priority), QStringLiteral("Critical"));
        // An unknown status does not fail the record; it reads as Active.
        QCOMPARE(Decision::statusLabel(Decision::fromJson({{"status", "weird"}})->status), QStringLiteral("Active"));

        // An empty URL counts as no audio, the same as having none to play.
        const auto digest = Digest::fromJson({{"id", "d1"}, {"audioUrl", ""}, {"content", "x"}});
        QVERIFY(!digest->hasAudio());
        // The record goes out to JSON, gets a URL and is read back, so the id and content checked
        // below have to survive both directions.
        ordered_json j = digest->toJson();
        j["audioUrl"] = "http://a/b.wav";
        const auto withAudio = Digest::fromJson(j);
        QVERIFY(withAudio->hasAudio());
        QCOMPARE(withAudio->id, QStringLiteral("d1"));
        QCOMPARE(withAudio->content, QStringLiteral("x"));
    }
};

// The .moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file;
// its name has to follow the file's own, so rename both together.
APP_TEST_CLASS(TestHomeHubRules)
#include "test_home_hub_rules.moc"
