// The Personalize hub's and the trackers' rules as tables: the prompt map from an answer, the
// card cuts, the decisions footer, the editors' titles, the tracker URL check, bodies, messages
// and name keys, the tracking list answer's three forms, a tracked account's normalised profile,
// the insights' labels and figures, and the tracked page's envelope.
#include "models/json_variant.h"
#include "pages/profile/post_insights.h"
#include "pages/profile/profile_hub_rules.h"
#include "pages/profile/social_profile.h"
#include "pages/profile/tracked_page_detail_view_model.h"
#include "pages/profile/tracker_rules.h"
#include "services/tracking_service.h"
#include "widgets/mixins/screen_context_mixins.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
// Parses a JSON literal into the map form the rules take. QVariant::toMap gives an empty map for a
// value that is no map, so a row meant to carry fields has to be a JSON object.
QVariantMap vmap(const char* json) { return Json::toVariant(Json::parse(QByteArray(json))).toMap(); }
// Joins the figures in the order they arrive, so one text comparison covers labels, values, count
// and order at once: {Reach, 9}, {Clicks, 2} becomes "Reach=9, Clicks=2", and no figures give an
// empty text.
QString figureLines(const PostInsights::Figures& figures)
{
    QStringList out;
    for (const auto& [label, value] : figures)
        out << label + QLatin1Char('=') + QString::number(value);
    return out.join(QStringLiteral(", "));
}
}  // namespace

// Qt Test finds the private slots through the meta-object and runs each slot X once per row of
// X_data. Columns are looked up by name as text and by exact type, so renaming a column or
// changing its type has to be done in the _data slot and in its QFETCH or QTEST together; a
// mismatch shows up at run time, not at compile time. Rows share no state, so they can be added or
// reordered freely.
class PersonalizeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void promptMap_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("texts");  // the six keys in the hub's order
        // Sets the first and the last of the six keys, which pins both ends of the order and shows
        // the four between them coming back as empty texts.
        QTest::newRow("texts") << QByteArray(R"({"relevancePrompt":"r","memeCreationPrompt":"m"})")
                               << QStringList{"r", "", "", "", "", "m"};
        // Numbers become their plain text in the slot of their own key: 2026 lands second as
        // "2026" and 1.5 lands fourth as "1.5".
        QTest::newRow("a number is its text") << QByteArray(R"({"tweetCreationPrompt":2026,"posterCreationPrompt":1.5})")
                                              << QStringList{"", "2026", "", "1.5", "", ""};
        QTest::newRow("null and missing are empty")
            << QByteArray(R"({"relevancePrompt":null})") << QStringList{"", "", "", "", "", ""};
        // An answer that is no object raises no error; it still gives the full set of keys, each
        // with an empty text.
        QTest::newRow("a list is no map") << QByteArray(R"(["relevancePrompt"])") << QStringList{"", "", "", "", "", ""};
        QTest::newRow("a text is no map") << QByteArray(R"("x")") << QStringList{"", "", "", "", "", ""};
    }
    void promptMap()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, texts);
        const QVariantMap map = ProfileHub::promptMapOf(Json::parse(answer));
        QStringList got;
        // Reads the map in the order of promptRows(), so moving a row in that table breaks the
        // expected lists here.
        for (const auto& row : ProfileHub::promptRows())
            got << map.value(QString::fromUtf8(row.key)).toString();
        // The list comparison alone can't tell a missing key from an empty one, since value() on a
        // missing key also turns into an empty text. The size check proves that the six keys are
        // really there, even for null or a list.
        QCOMPARE(map.size(), 6);
        QCOMPARE(got, texts);
    }

    void cuts_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("shownLength");  // -1: whole
        QTest::newRow("research 800 wide") << "research" << 800 << true << -1;
        // One character past the wide limit: 800 are kept and three dots added, so the shown text
        // has 803 characters, longer than the 801 that came in.
        QTest::newRow("research 801 wide") << "research" << 801 << true << 803;
        QTest::newRow("research 200 narrow") << "research" << 200 << false << -1;
        // The narrow research limit is 200, so 201 characters become 200 plus three dots, which is
        // 203.
        QTest::newRow("research 201 narrow") << "research" << 201 << false << 203;
        QTest::newRow("relevance 300") << "relevance" << 300 << true << -1;
        QTest::newRow("relevance 301 wide") << "relevance" << 301 << true << 303;
        // The relevance cut doesn't depend on the width: 301 characters give 300 + 3 = 303 both
        // wide and narrow. The expanded column is never passed to relevanceShown().
        QTest::newRow("relevance 301 narrow") << "relevance" << 301 << false << 303;
    }
    void cuts()
    {
        QFETCH(QString, card);
        QFETCH(int, length);
        QFETCH(bool, expanded);
        QFETCH(int, shownLength);
        const QString text(length, QLatin1Char('a'));
        const QString shown = card == QLatin1String("research") ? ProfileHub::researchShown(text, expanded)
                                                                : ProfileHub::relevanceShown(text);
        if (shownLength < 0) {
            // A text exactly at the limit has to come back unchanged, with no dots.
            QCOMPARE(shown, text);
        } else {
            QCOMPARE(shown.size(), shownLength);
            // Together with the length this shows that the dots follow directly on the last kept
            // character, with no blank or other sign in between.
            QVERIFY(shown.endsWith(QLatin1String("a...")));
        }
    }

    void decisionFooter_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("footer");
        QTest::newRow("3 wide") << 3 << true << "Manage decisions";
        // The footer changes once more decisions are loaded than the preview shows. Wide, the
        // preview holds 3, so 3 loaded keeps "Manage decisions" and 4 gives "View all decisions";
        // narrow it holds 2, so the change comes at 3.
        QTest::newRow("4 wide") << 4 << true << "View all decisions";
        QTest::newRow("5 wide") << 5 << true << "View all decisions";
        QTest::newRow("2 narrow") << 2 << false << "Manage decisions";
        QTest::newRow("3 narrow") << 3 << false << "View all decisions";
    }
    void decisionFooter()
    {
        QFETCH(int, loaded);
        QFETCH(bool, expanded);
        QFETCH(QString, footer);
        QCOMPARE(ProfileHub::decisionFooter(loaded, expanded), footer);
        // Ties the footer to the preview size: if this count changes, the boundary rows of the
        // table have to move with it.
        QCOMPARE(ProfileHub::decisionPreviewCount(expanded), expanded ? 3 : 2);
    }

    void decisionChips_data()
    {
        QTest::addColumn<QByteArray>("decision");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("priority");
        QTest::newRow("active") << QByteArray(R"({"id":"d1","condition":"c","action":"a","status":"ACTIVE","priority":"LOW"})")
                                << "Active"
                                << "#0F7B0F"
                                << "Low";
        // Paused and archived share one colour, and active has its own. A status's text and colour
        // are therefore checked separately, as the colour alone doesn't tell these two apart.
        QTest::newRow("paused") << QByteArray(
                                       R"({"id":"d2","condition":"c","action":"a","status":"PAUSED","priority":"CRITICAL"})")
                                << "Paused"
                                << "#CA5D00"
                                << "Critical";
        QTest::newRow("archived") << QByteArray(
                                         R"({"id":"d3","condition":"c","action":"a","status":"ARCHIVED","priority":"HIGH"})")
                                  << "Archived"
                                  << "#CA5D00"
                                  << "High";
    }
    void decisionChips()
    {
        QFETCH(QByteArray, decision);
        const auto d = Decision::fromJson(Json::parse(decision));
        // QVERIFY leaves the slot when the decision didn't parse, so the dereference below is
        // never reached without a value.
        QVERIFY(d);
        const QVariantMap preview = ProfileHub::decisionPreview(*d);
        QTEST(preview.value("status").toString(), "status");
        QTEST(preview.value("statusColor").toString(), "colour");
        QTEST(preview.value("priority").toString(), "priority");
    }

    void editorTitles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("relevance") << "relevancePrompt"
                                   << "Relevance Prompt";
        QTest::newRow("linkedin") << "linkedinPostCreationPrompt"
                                  << "LinkedIn Post Creation";
        QTest::newRow("meme") << "memeCreationPrompt"
                              << "Meme Creation";
        // A key the table doesn't know is returned as its own title, so the editor still has a
        // heading and not an empty one.
        QTest::newRow("outside the table") << "customPrompt"
                                           << "customPrompt";
    }
    void editorTitles()
    {
        QFETCH(QString, key);
        QTEST(ProfileHub::editorTitleOf(key), "title");
    }

    // The address check asks for a web address with a host; a path alone, a missing scheme, or
    // another scheme fail.
    void urlCheck_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::newRow("scheme host path") << "https://news.example/rss.xml" << true;
        QTest::newRow("scheme host") << "https://host" << true;
        QTest::newRow("trailing slash") << "https://host/" << true;
        QTest::newRow("http") << "http://feeds.example/a" << true;
        // Blanks around the address don't make it invalid, which fits the request body, where they
        // are trimmed away.
        QTest::newRow("spaces around") << "  https://host/x  " << true;
        QTest::newRow("bare path") << "/feed" << false;
        // Without a scheme the whole text reads as a relative path, so "example.com" is not taken
        // as the host.
        QTest::newRow("no scheme") << "example.com/rss" << false;
        QTest::newRow("javascript") << "javascript:/x" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // This address has a host, so it fails on its scheme alone; the file and javascript rows
        // lack a host as well and couldn't show that rule by themselves.
        QTest::newRow("ftp") << "ftp://host/x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void urlCheck()
    {
        QFETCH(QString, url);
        QTEST(TrackerRules::isValidUrl(url), "valid");
    }

    void fieldMessages_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("urlError");
        // Wide, the message says just "URL"; narrow, it starts with the type's own field label, as
        // in "RSS Feed URL is required" for news.
        QTest::newRow("both empty wide") << "news"
                                         << ""
                                         << "" << true << "Name is required"
                                         << "URL is required";
        // Blanks count as empty: " " and "  " get the "required" messages, not the one about an
        // invalid address.
        QTest::newRow("both empty narrow") << "news"
                                           << " "
                                           << "  " << false << "Name is required"
                                           << "RSS Feed URL is required";
        QTest::newRow("youtube narrow") << "youtube"
                                        << "a"
                                        << "" << false << ""
                                        << "YouTube Channel URL is required";
        // A filled field that fails the address check gets the format message, without the field's
        // label. The name is fine here, so its error stays empty: the two fields are judged
        // independently.
        QTest::newRow("not a web address") << "twitter"
                                           << "a"
                                           << "twitter.com/x" << true << ""
                                           << "Please enter a valid URL";
        // An empty text means that the field has no error.
        QTest::newRow("fine") << "reddit"
                              << "a"
                              << "https://reddit.com/r/x" << false << ""
                              << "";
    }
    void fieldMessages()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(bool, expanded);
        QTEST(TrackerRules::nameError(name), "nameError");
        QTEST(TrackerRules::urlError(type, url, expanded), "urlError");
    }

    void bodies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        // News is the type whose body carries the name and the description. The description typed
        // as three blanks is trimmed to an empty text, yet its key is still sent.
        QTest::newRow("news") << "news"
                              << QByteArray("{\"name\":\"Gazette\",\"url\":\"https://x.example/a\",\"description\":\"\"}");
        // The address goes out whole under "username"; no handle is cut out of it. As in the other
        // rows below, the typed name and description are left out.
        QTest::newRow("twitter as typed") << "twitter" << QByteArray("{\"username\":\"https://x.example/a\"}");
        QTest::newRow("instagram") << "instagram" << QByteArray("{\"username\":\"https://x.example/a\"}");
        QTest::newRow("youtube") << "youtube" << QByteArray("{\"channelUrl\":\"https://x.example/a\"}");
        QTest::newRow("facebook") << "facebook" << QByteArray("{\"pageUrl\":\"https://x.example/a\"}");
        QTest::newRow("reddit") << "reddit" << QByteArray("{\"communityUrl\":\"https://x.example/a\"}");
    }
    void bodies()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        // Every row gets the same input with blanks around it, so a row's body differs by type
        // alone. The dumped bytes are compared, which makes the order of the keys part of the
        // expectation: name, url, description.
        QCOMPARE(Json::dump(TrackerRules::body(type, QStringLiteral(" Gazette "), QStringLiteral(" https://x.example/a "),
                                               QStringLiteral("   "))),
                 body);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("formTitle");
        QTest::addColumn<QString>("listTitle");
        QTest::addColumn<QString>("empty");
        // These titles are built from the type's id with a capital first letter, hence "Youtube"
        // here, while the URL field's label spells it "YouTube". The empty title keeps the id in
        // lower case.
        QTest::newRow("youtube") << "youtube"
                                 << "Add Youtube Tracker"
                                 << "Youtube Tracker"
                                 << "No youtube tracked";
        QTest::newRow("twitter") << "twitter"
                                 << "Add Twitter Tracker"
                                 << "Twitter Tracker"
                                 << "No twitter tracked";
        QTest::newRow("news") << "news"
                              << "Add News Tracker"
                              << "News Tracker"
                              << "No news tracked";
    }
    void texts()
    {
        QFETCH(QString, type);
        QTEST(TrackerRules::formTitle(type), "formTitle");
        QTEST(TrackerRules::listTitle(type), "listTitle");
        QTEST(TrackerRules::emptyTitle(type), "empty");
    }

    // The URL field's label and example by type; a type outside the six gets the plain ones.
    void urlWords_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::newRow("news") << "news"
                              << "RSS Feed URL"
                              << "https://example.com/rss.xml";
        QTest::newRow("twitter") << "twitter"
                                 << "Twitter Profile/Handle URL"
                                 << "https://twitter.com/username";
        QTest::newRow("youtube") << "youtube"
                                 << "YouTube Channel URL"
                                 << "https://youtube.com/@channel";
        QTest::newRow("facebook") << "facebook"
                                  << "Facebook Page URL"
                                  << "https://facebook.com/page";
        QTest::newRow("instagram") << "instagram"
                                   << "Instagram Profile URL"
                                   << "https://instagram.com/username";
        QTest::newRow("reddit") << "reddit"
                                << "Reddit Subreddit URL"
                                << "https://reddit.com/r/subreddit";
        QTest::newRow("other") << "podcast"
                               << "URL"
                               << "https://example.com";
        // The lookup is case-sensitive: "News" is not "news" and gets the same plain words as an
        // unknown type.
        QTest::newRow("case") << "News"
                              << "URL"
                              << "https://example.com";
    }
    void urlWords()
    {
        QFETCH(QString, type);
        QTEST(TrackerRules::urlLabel(type), "label");
        QTEST(TrackerRules::urlHint(type), "hint");
    }

    void nameKeys_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("name") << QByteArray(R"({"name":"Corner Cafe","screen_name":"cc"})") << "Corner Cafe";
        QTest::newRow("screen name") << QByteArray(R"({"screen_name":"cornercafe"})") << "cornercafe";
        // An empty name counts as absent, so the search goes on to the next key and doesn't stop
        // at the first one present.
        QTest::newRow("empty name falls through") << QByteArray(R"({"name":"","screen_name":"cornercafe"})") << "cornercafe";
        QTest::newRow("title") << QByteArray(R"({"title":"City Hall Live"})") << "City Hall Live";
        QTest::newRow("feed name") << QByteArray(R"({"feedName":"Gazette"})") << "Gazette";
        // An address is not used as a name; without any of the name keys the words "this item"
        // stand in, so a sentence built around the name still reads well.
        QTest::newRow("none") << QByteArray("{\"url\":\"https://x\"}") << "this item";
    }
    void nameKeys()
    {
        QFETCH(QByteArray, item);
        // The byte array ends in a zero byte, so its constData() can be passed as the C string
        // vmap() takes.
        QTEST(TrackerRules::nameOf(vmap(item.constData())), "name");
    }

    void itemIds_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("id");
        // When both forms are present, "id" wins over "_id".
        QTest::newRow("id") << QByteArray(R"({"id":"a","_id":"b"})") << "a";
        QTest::newRow("_id") << QByteArray(R"({"_id":"b"})") << "b";
        // A numeric id becomes its decimal text, so callers can handle ids as texts throughout.
        QTest::newRow("number") << QByteArray(R"({"id":42})") << "42";
        QTest::newRow("none") << QByteArray(R"({"name":"x"})") << "";
    }
    void itemIds()
    {
        QFETCH(QByteArray, item);
        QTEST(TrackingService::idOf(vmap(item.constData())), "id");
    }

    // The list answer's forms: paginated, legacy wrapped (news "feeds", twitter "data"), legacy
    // list, anything else; and the parse errors.
    void listForms_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");  // -1: a parse error
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<bool>("hasNext");
        // The answer's own pagination wins over what was asked: page 3 with limit 10 was
        // requested, and page 2 with limit 2 comes back.
        QTest::newRow("paginated")
            << "reddit"
            << QByteArray(
                   R"({"data":{"items":[{"id":"1"},{"id":"2"}],"pagination":{"page":2,"limit":2,"total":6,"totalPages":3,"hasNext":true,"hasPrevious":true}}})")
            << 2 << 2 << 2 << 6 << 3 << true;
        // A data object without pagination gets page 1 and limit 20, not the requested 3 and 10;
        // the total is the number of items received, here 1.
        QTest::newRow("paginated without pagination")
            << "news" << QByteArray(R"({"data":{"items":[{"id":"1"}]}})") << 1 << 1 << 20 << 1 << 1 << false;
        // An empty object still counts as the paginated form, as the default limit of 20 shows. No
        // items give a total of 0 but still one page.
        QTest::newRow("empty data object") << "news" << QByteArray(R"({"data":{}})") << 0 << 1 << 20 << 0 << 1 << false;
        // A null "data" is treated as missing, so the legacy "feeds" list is used. The legacy
        // forms carry no pagination, so page and limit are those asked for, the total is the 2
        // items received, and there is one page with no next.
        QTest::newRow("null data, feeds") << "news" << QByteArray(R"({"data":null,"feeds":[{"id":"1"},{"id":"2"}]})") << 2 << 3
                                          << 10 << 2 << 1 << false;
        QTest::newRow("twitter data list") << "twitter" << QByteArray(R"({"data":[{"id":"1"}]})") << 1 << 3 << 10 << 1 << 1
                                           << false;
        // A list under "data" is read for twitter but not for youtube: the same answer gives an
        // empty page here and no error.
        QTest::newRow("data list, other type")
            << "youtube" << QByteArray(R"({"data":[{"id":"1"}]})") << 0 << 3 << 10 << 0 << 1 << false;
        // In the same way "feeds" is read for news and not for reddit.
        QTest::newRow("reddit feeds") << "reddit" << QByteArray(R"({"feeds":[{"id":"1"}]})") << 0 << 3 << 10 << 0 << 1 << false;
        QTest::newRow("bare list") << "facebook" << QByteArray(R"([{"id":"1"},{"id":"2"},{"id":"3"}])") << 3 << 3 << 10 << 3 << 1
                                   << false;
        QTest::newRow("empty list") << "facebook" << QByteArray(R"([])") << 0 << 3 << 10 << 0 << 1 << false;
        // Null and a bare text give zero pages, while an empty list gives one. Code that counts
        // pages has to expect both.
        QTest::newRow("null") << "news" << QByteArray("null") << 0 << 3 << 10 << 0 << 0 << false;
        QTest::newRow("text") << "news" << QByteArray(R"("ok")") << 0 << 3 << 10 << 0 << 0 << false;
        // A member that is present with the wrong type is an error and not an empty page. The
        // zeros after -1 are fillers: the test returns before it reads them.
        QTest::newRow("data text") << "news" << QByteArray(R"({"data":"ok"})") << -1 << 0 << 0 << 0 << 0 << false;
        // One element that is no object fails the whole list; the good first item isn't returned
        // on its own.
        QTest::newRow("a number in the list") << "facebook" << QByteArray(R"([{"id":"1"},5])") << -1 << 0 << 0 << 0 << 0 << false;
        QTest::newRow("feeds not a list") << "news" << QByteArray(R"({"feeds":{"id":"1"}})") << -1 << 0 << 0 << 0 << 0 << false;
    }
    void listForms()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        QFETCH(int, items);
        // These differ from the defaults 1 and 20, so each row shows whether its page and limit
        // came from the request or from the defaults.
        const PaginationParams asked(3, 10);
        if (items < 0) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, TrackingService::pageOf(Json::parse(body), type, asked));
            // The return is needed: the parse below would throw again for the same body, this time
            // outside any check.
            return;
        }
        const auto page = TrackingService::pageOf(Json::parse(body), type, asked);
        QCOMPARE(int(page.items.size()), items);
        QTEST(page.pagination.page, "page");
        QTEST(page.pagination.limit, "limit");
        QTEST(page.pagination.total, "total");
        QTEST(page.pagination.totalPages, "totalPages");
        QTEST(page.pagination.hasNext, "hasNext");
    }

    void endpoints_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("endpoint");  // empty: unknown
        QTest::newRow("news") << "news"
                              << "/tracking/news/feeds";
        QTest::newRow("reddit") << "reddit"
                                << "/tracking/reddit";
        // Type ids are matched by exact case here too, so "Twitter" has no endpoint.
        QTest::newRow("capital T") << "Twitter"
                                   << "";
        QTest::newRow("rss") << "rss"
                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void endpoints()
    {
        QFETCH(QString, type);
        QFETCH(QString, endpoint);
        // An unknown type gives no value, which becomes the empty text the table uses for
        // "unknown". No known type may therefore have an empty endpoint.
        QCOMPARE(TrackingService::endpointOf(type).value_or(QString()), endpoint);
        if (endpoint.isEmpty()) {
            try {
                // Both the call and the wait are inside the try, so the exception is caught
                // whether it is thrown at once or comes out of the awaited result.
                apptest::waitForOrThrow(TrackingService::getTrackedItems(PaginationParams(1, 20), type));
                // QFAIL leaves the slot here if nothing was thrown, so an unknown type that is
                // quietly accepted can't pass.
                QFAIL("an unknown type starts no request");
            } catch (const std::invalid_argument& e) {
                // The message ends with the type exactly as given, so for the empty type it ends
                // after the colon and its blank.
                QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unknown tracker type: ") + type);
            }
        }
    }

    void normalized_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");  // "-": none
        QTest::addColumn<QString>("stats");     // "-": none
        QTest::addColumn<bool>("expandable");
        QTest::newRow("twitter named") << "twitter" << QByteArray(R"({"name":"Corner Cafe","screen_name":"cornercafe"})")
                                       << "Corner Cafe"
                                       << "@cornercafe"
                                       << "-" << false;
        // With an empty name the handle moves up to the title and the subtitle is left out, so the
        // handle isn't shown twice.
        QTest::newRow("twitter unnamed") << "twitter" << QByteArray(R"({"name":"","screen_name":"cornercafe"})") << "@cornercafe"
                                         << "-"
                                         << "-" << false;
        // A missing username leaves the bare "@" as the title. The bio is what makes this profile
        // expandable; the named row below has none and is not.
        QTest::newRow("instagram without username") << "instagram" << QByteArray(R"({"followerCount":120,"bio":"b"})") << "@"
                                                    << "-"
                                                    << "Followers: 120" << true;
        // Instagram puts the handle first and the name below it, the reverse of twitter.
        QTest::newRow("instagram named") << "instagram" << QByteArray(R"({"username":"cc","name":"Corner"})") << "@cc"
                                         << "Corner"
                                         << "-" << false;
        // Here the count is the subtitle, not a stat as for instagram, and it stays 12500 without
        // being shortened. headerStats() shortens the same number to 12.5K.
        QTest::newRow("facebook count as received")
            << "facebook" << QByteArray(R"({"name":"Page","followerCount":12500,"description":"d"})") << "Page"
            << "Followers: 12500"
            << "-" << true;
        QTest::newRow("facebook without count") << "facebook" << QByteArray(R"({"name":"Page"})") << "Page"
                                                << "-"
                                                << "-" << false;
        // A description doesn't make a youtube profile expandable, while it does for facebook. The
        // count came as text and is shown unchanged.
        QTest::newRow("youtube") << "youtube" << QByteArray(R"({"title":"Chan","subscriberCount":"1.2M","description":"d"})")
                                 << "Chan"
                                 << "Subscribers: 1.2M"
                                 << "-" << false;
        QTest::newRow("reddit") << "reddit" << QByteArray(R"({"name":"r/x","subscriberCount":5})") << "r/x"
                                << "Subscribers: 5"
                                << "-" << false;
    }
    void normalized()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, item);
        QFETCH(QString, subtitle);
        QFETCH(QString, stats);
        const QVariantMap p = SocialProfile::normalize(vmap(item.constData()), platform);
        QTEST(p.value("title").toString(), "title");
        // contains() separates a missing key from one holding an empty text, since value() would
        // give an empty text for both. The "-" marker lets the table require that the key is
        // absent.
        QCOMPARE(p.contains("subtitle") ? p.value("subtitle").toString() : QStringLiteral("-"), subtitle);
        QCOMPARE(p.contains("stats") ? p.value("stats").toString() : QStringLiteral("-"), stats);
        QTEST(p.value("expandable").toBool(), "expandable");
    }

    void headerStats_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("stats");
        // Whether a count shows depends on its presence, not its size: likeCount 0 still gives
        // "Fans 0". From a thousand up numbers are shortened, 12500 / 1000 giving "12.5K".
        QTest::newRow("facebook count format")
            << "facebook" << QByteArray(R"({"followerCount":12500,"likeCount":0})") << "Followers 12.5K, Fans 0";
        QTest::newRow("instagram posts") << "instagram" << QByteArray(R"({"followerCount":120,"postCount":5})")
                                         << "Followers 120, Posts 5";
        // A count that comes as text is taken as already formatted and passed through.
        QTest::newRow("text as received") << "instagram" << QByteArray(R"({"followerCount":"1.2M"})") << "Followers 1.2M";
        // The same likeCount that gives "Fans" for facebook is ignored for twitter.
        QTest::newRow("twitter no fans") << "twitter" << QByteArray(R"({"followerCount":3,"likeCount":9})") << "Followers 3";
        QTest::newRow("none") << "facebook" << QByteArray(R"({"name":"x"})") << "";
    }
    void headerStats()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, item);
        QStringList got;
        for (const auto& s : SocialProfile::headerStats(vmap(item.constData()), platform))
            got << s.toMap().value("label").toString() + QLatin1Char(' ') + s.toMap().value("value").toString();
        QTEST(got.join(QStringLiteral(", ")), "stats");
        const QVariantMap profile = SocialProfile::normalize(vmap(item.constData()), platform);
        // normalize() puts facebook's follower count into the subtitle, so a header showing both
        // the subtitle and the stats would repeat it. headerSubtitle() has to drop it; QCOMPARE
        // treats a null and an empty QString as equal.
        if (platform == QLatin1String("facebook"))
            QCOMPARE(SocialProfile::headerSubtitle(profile), QString());  // the count shows as a stat
    }

    void descriptionToggle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toggle");
        QTest::newRow("120") << QString(120, QLatin1Char('a')) << false;
        // The limit is 120 characters: 120 fit without a toggle, and one more needs it.
        QTest::newRow("121") << QString(121, QLatin1Char('a')) << true;
        // A line break asks for the toggle by itself, although this text is far below 120
        // characters.
        QTest::newRow("two short lines") << QStringLiteral("short\nsecond line of thirty") << true;
    }
    void descriptionToggle()
    {
        QFETCH(QString, text);
        QTEST(SocialProfile::needsToggle(text), "toggle");
    }

    void metricLabels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("views") << "post_media_view"
                               << "Views";
        QTest::newRow("reach") << "membersReached"
                               << "Reach";
        QTest::newRow("avg") << "total_video_avg_time_watched"
                             << "Avg Watch Time";
        QTest::newRow("favorites") << "favoriteCount"
                                   << "Favorites";
        // The rows from here on show labels built from the key: the "post_" prefix goes, the
        // underscores become blanks and each word gets a capital.
        QTest::newRow("derived engaged") << "post_engaged_users"
                                         << "Engaged Users";
        // A "_unique" ending moves into brackets at the end. The "video_" start stays, unlike
        // "post_".
        QTest::newRow("derived unique") << "video_views_unique"
                                        << "Video Views (Unique)";
        // "post_" is dropped and "_by_type_total" turns into "Breakdown", which leaves "Clicks
        // Breakdown".
        QTest::newRow("derived breakdown") << "post_clicks_by_type_total"
                                           << "Clicks Breakdown";
        // Both the "blue_reels_" start and the "_count" ending are dropped, so just "share" is
        // left to be capitalised.
        QTest::newRow("derived count") << "blue_reels_share_count"
                                       << "Share";
        // The empty part between two underscores is skipped, so the label has one blank and not
        // two.
        QTest::newRow("derived double blank") << "a__b"
                                              << "A B";
    }
    void metricLabels()
    {
        QFETCH(QString, key);
        QTEST(PostInsights::metricLabel(key), "label");
    }

    void figures_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("insights");
        QTest::addColumn<QString>("figures");
        // The watch time comes in milliseconds and is kept in whole seconds, rounded: 12600 / 1000
        // = 12.6 gives 13. Cutting it off would give 12.
        QTest::newRow("facebook avg watch time")
            << "facebook" << QByteArray(R"({"data":[{"name":"total_video_avg_time_watched","values":[{"value":12600}]}]})")
            << "Avg Watch Time=13";
        // A value that is an object is summed over its members, 4 + 2 = 6. The platform's case
        // doesn't matter here, unlike the tracker types.
        QTest::newRow("facebook breakdown")
            << "Facebook"
            << QByteArray(R"({"data":[{"name":"post_reactions_by_type_total","values":[{"value":{"like":4,"love":2}}]}]})")
            << "Reactions=6";
        // A sum of zero gives no figure at all, not "Reactions=0".
        QTest::newRow("facebook breakdown of zero")
            << "FACEBOOK" << QByteArray(R"({"data":[{"name":"post_reactions_by_type_total","values":[{"value":{"like":0}}]}]})")
            << "";
        // "reach" and "post_total_media_view_unique" share the label Reach. The later value 9
        // replaces 5 without being added to it, and the figure keeps its first place ahead of
        // Clicks.
        QTest::newRow("facebook same label")
            << "facebook"
            << QByteArray(
                   R"({"data":[{"name":"reach","values":[{"value":5}]},{"name":"post_clicks","values":[{"value":2}]},{"name":"post_total_media_view_unique","values":[{"value":9}]}]})")
            << "Reach=9, Clicks=2";
        // Passed over without an error are a number in place of an object, an entry without
        // values, an empty values list and a value sent as text. The last entry remains, and its
        // 1500.9 is cut to 1500, not rounded as the watch time is.
        QTest::newRow("facebook skips bad elements")
            << "facebook"
            << QByteArray(
                   R"({"data":[3,{"name":"post_clicks"},{"name":"post_clicks","values":[]},{"name":"x","values":[{"value":"7"}]},{"name":"post_media_view","values":[{"value":1500.9}]}]})")
            << "Views=1500";
        QTest::newRow("facebook data not a list") << "facebook" << QByteArray(R"({"data":{"name":"x"}})") << "";
        // Likes come first although the answer lists them last, and the zero replies are left out.
        QTest::newRow("twitter flat") << "twitter" << QByteArray(R"({"retweet_count":3,"reply_count":0,"like_count":10})")
                                      << "Likes=10, Retweets=3";
        // When an "insights" member is present the figures come from it, and the outer reach of 99
        // is ignored.
        QTest::newRow("instagram insights member")
            << "instagram" << QByteArray(R"({"insights":{"reach":40,"saved":2},"reach":99})") << "Reach=40, Saves=2";
        QTest::newRow("reddit nothing") << "reddit" << QByteArray(R"({"score":10})") << "";
    }
    void figures()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, insights);
        QTEST(figureLines(PostInsights::parse(platform, vmap(insights.constData()))), "figures");
    }

    void tiles()
    {
        const auto tiles = PostInsights::tiles({{QStringLiteral("Avg Watch Time"), 13}, {QStringLiteral("Views"), 1500}});
        // The average watch time gets an "s" for seconds and not the shortened count format; the
        // figure itself carries no unit, just the number 13.
        QCOMPARE(tiles[0].toMap().value("value").toString(), QStringLiteral("13s"));
        QCOMPARE(tiles[1].toMap().value("value").toString(), QStringLiteral("1.5K"));
        // Turns each tile into "label value", so that comparing lists also checks the order and
        // that there is no extra tile.
        auto labels = [](const QVariantList& row) {
            QStringList out;
            for (const auto& t : row)
                out << t.toMap().value("label").toString() + QLatin1Char(' ') + t.toMap().value("value").toString();
            return out;
        };
        // Zero shares leave their tile out, while 1500 and 2300000 are shortened to one decimal,
        // 1.5K and 2.3M.
        QCOMPARE(labels(PostInsights::engagement(1500, 2300000, 0)), (QStringList{"Likes 1.5K", "Comments 2.3M"}));
        QCOMPARE(labels(PostInsights::engagement(1, 2, 3)), (QStringList{"Likes 1", "Comments 2", "Shares 3"}));
    }

    void envelope_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("envelope");
        // Without an id the username serves as one, and it is also kept under its own key.
        QTest::newRow("instagram username only")
            << "instagram" << QByteArray(R"({"username":"cornercafe","followerCount":120})")
            << QByteArray(R"({"id":"cornercafe","platform":"instagram","username":"cornercafe","followerCount":120})");
        // An id that is present is used as it is. "url" goes into the envelope, and the differing
        // "pageUrl" beside it is left out.
        QTest::newRow("facebook id first")
            << "facebook" << QByteArray("{\"id\":\"t1\",\"name\":\"P\",\"url\":\"https://f.example/p\",\"pageUrl\":\"x\"}")
            << QByteArray("{\"id\":\"t1\",\"platform\":\"facebook\",\"name\":\"P\",\"url\":\"https://f.example/p\"}");
        // "id" and "platform" are written even for an empty item, so a reader can count on both
        // keys but has to allow for an empty id.
        QTest::newRow("nothing") << "facebook" << QByteArray(R"({})") << QByteArray(R"({"id":"","platform":"facebook"})");
    }
    void envelope()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, envelope);
        // Compares the dumped bytes, so the order of keys counts as well, id and platform first,
        // and so does 120 staying a number and not a text.
        QCOMPARE(Json::dump(TrackedPageDetailViewModel::envelope(platform, vmap(item.constData()))), envelope);
    }

    // What the assistant is told while a tracked page is open: one module of the page's item,
    // aimed at the envelope's id.
    void trackedPageSnapshot()
    {
        TrackedPageDetailViewModel page;
        SingleEntityScreenContext context;
        context.setModuleId(QStringLiteral("tracked_pages.detail"));
        context.setContextTitle(QStringLiteral("This tracked page"));
        // Binds the context before the page starts, so the item given to start() is what the
        // snapshot has to reflect, without a second call to the context.
        page.bindScreenContext(&context);
        const QVariantMap item{{"username", "cornercafe"}, {"followerCount", 120}};
        page.start(QStringLiteral("instagram"), item);
        const auto snapshot = context.buildSnapshot();
        // Stops the slot when there is no snapshot, before the dereferences below.
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("tracked_pages.detail"));
        QCOMPARE(snapshot->modules.size(), 1);
        QCOMPARE(snapshot->modules.first().moduleId, QStringLiteral("tracked_pages.detail"));
        QCOMPARE(snapshot->modules.first().title, QStringLiteral("This tracked page"));
        QCOMPARE(snapshot->modules.first().itemCount, 1);
        // The same item and result as the envelope table's first row: the assistant gets exactly
        // what envelope() builds, so a change there changes this as well.
        QCOMPARE(Json::dump(snapshot->modules.first().envelope),
                 QByteArray(R"({"id":"cornercafe","platform":"instagram","username":"cornercafe","followerCount":120})"));
        // The item has no id, so the target is the username that the envelope took as its id. A
        // missing target would read as empty here and fail.
        QCOMPARE(snapshot->targetEntityId.value_or(QString()), QStringLiteral("cornercafe"));
    }
};

APP_TEST_CLASS(PersonalizeRulesTest)
#include "test_personalize_rules.moc"
