// The post list's rules: the three post shapes turned into one (with the wire JSON where the shape
// matters), the card's media choice, the comment tiles of both platforms, the time and duration
// texts on a fixed clock, and the media asset's JSON form.
// Addresses inside the raw JSON write "/" as "\/" (JSON reads it as "/"): moc takes a raw
// string's "//" for a comment and would miss the test class.
#include "models/json_reader.h"
#include "pages/activity/social_posts.h"
#include "services/external_link_opener.h"
#include "test_main.h"
#include "zone_scope.h"
#include "widgets/media/media_asset.h"

#include <QScopeGuard>
#include <ctime>

namespace {
// Malformed text makes parse throw, so a slip in a sample ends the test instead of passing as an
// empty record.
ordered_json wire(const char* text) { return ordered_json::parse(text); }

// A fixed "now": 12:00 UTC on the 10th of December 2026.
QDateTime clockNow() { return QDateTime(QDate(2026, 12, 10), QTime(12, 0), Qt::UTC); }
}  // namespace

// Works on plain values without a service. Functions that depend on the time get clockNow() handed
// in, so their texts don't change with the day the tests run.
class SocialPostsTest : public QObject {
    Q_OBJECT
private slots:
    void instagramRecords_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("isVideo");
        // An empty string here stands for a missing address as well as an empty one, since the
        // check reads both the same way.
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<QString>("videoUrl");
        QTest::addColumn<QString>("media");
        // For a video the media address is the clip itself and the thumbnail is its still.
        QTest::newRow("REEL with thumbnail")
            << R"({"id":"1","media_type":"REEL","media_url":"https:\/\/h/v.mp4","thumbnail_url":"https:\/\/h/t.jpg"})" << true
            << "https://h/t.jpg"
            << "https://h/v.mp4"
            << "video";
        // A thumbnail that is present but empty is taken as it is and doesn't fall back to
        // media_url. The card still says video because there is an address to play.
        QTest::newRow("VIDEO, empty thumbnail wins")
            << R"({"id":"2","media_type":"VIDEO","media_url":"https:\/\/h/v.mp4","thumbnail_url":""})" << true << ""
            << "https://h/v.mp4"
            << "video";
        // With the key missing altogether the clip's own address serves as the still, so both
        // columns hold the same one.
        QTest::newRow("REEL without thumbnail")
            << R"({"id":"3","media_type":"REEL","media_url":"https:\/\/h/v.mp4"})" << true << "https://h/v.mp4"
            << "https://h/v.mp4"
            << "video";
        // A picture uses its own address even when a thumbnail is offered, and has no video
        // address.
        QTest::newRow("IMAGE")
            << R"({"id":"4","media_type":"IMAGE","media_url":"https:\/\/h/i.jpg","thumbnail_url":"https:\/\/h/t.jpg"})" << false
            << "https://h/i.jpg"
            << ""
            << "grid";
        // The media type is matched exactly. A record that isn't recognised as video is treated as
        // a picture, with its media_url as the image.
        QTest::newRow("lower-case video is no video")
            << R"({"id":"5","media_type":"video","media_url":"https:\/\/h/v.mp4"})" << false << "https://h/v.mp4"
            << ""
            << "grid";
    }
    void instagramRecords()
    {
        QFETCH(QString, json);
        const NormalizedPost p = SocialPosts::fromInstagram(InstagramPost::fromJson(ordered_json::parse(json.toStdString())));
        QTEST(p.isVideo, "isVideo");
        QTEST(p.imageUrl.value_or(QString()), "imageUrl");
        QTEST(p.videoUrl.value_or(QString()), "videoUrl");
        QVERIFY(p.imageUrls.isEmpty());
        QCOMPARE(p.shareCount, 0);
        // Type and metrics stay unset rather than empty, so a reader can tell that this shape
        // brings none.
        QVERIFY(!p.type && !p.metrics);
        QTEST(SocialPosts::cardRow(p, clockNow()).value("media").toString(), "media");
    }

    // The platform's shape and the flattened one, as the host sends them.
    void facebookRecords()
    {
        // Likes come nested under likes.summary.total_count here, and the video's address is
        // called source.
        const auto platform = FacebookPost::fromJson(wire(R"({"id":"fb-1","message":"Hi","full_picture":"https:\/\/h/p.jpg",
            "type":"video_inline","source":"https:\/\/h/v.mp4","created_time":"2026-12-09T12:00:00+0000",
            "likes":{"summary":{"total_count":1234}},"shareCount":4,"comments_count":2})"));
        const NormalizedPost a = SocialPosts::fromFacebook(platform);
        QCOMPARE(a.caption.value_or(""), QStringLiteral("Hi"));
        // No flag says so: the record has only its type "video_inline" and its source to go by.
        QVERIFY(a.isVideo);
        QCOMPARE(a.videoUrl.value_or(""), QStringLiteral("https://h/v.mp4"));
        QCOMPARE(a.type.value_or(""), QStringLiteral("video_inline"));
        QCOMPARE(a.likeCount, 1234);
        QCOMPARE(a.shareCount, 4);
        const QVariantMap row = SocialPosts::cardRow(a, clockNow());
        // 1234 / 1000 is 1.234, shown with one decimal.
        QCOMPARE(row.value("likeText").toString(), QStringLiteral("1.2K"));
        // Created at 12:00 UTC on the 9th, exactly 24 hours before the fixed clock.
        QCOMPARE(row.value("timeText").toString(), QStringLiteral("1d ago"));
        QCOMPARE(row.value("media").toString(), QStringLiteral("video"));

        // The flattened shape has likeCount at the top level instead of the nested summary.
        ordered_json flat = wire(R"({"id":"fb-2","message":"","imageUrl":"","likeCount":3,"shareCount":0})");
        flat["imageUrls"] = ordered_json::array();
        for (int i = 1; i <= 7; ++i)
            flat["imageUrls"].push_back("https://h/" + std::to_string(i) + ".jpg");
        const NormalizedPost b = SocialPosts::fromFacebook(FacebookPost::fromJson(flat));
        // An empty imageUrl becomes no value at all here, unlike the empty Instagram thumbnail,
        // which is kept.
        QVERIFY(!b.imageUrl);
        const QVariantMap grid = SocialPosts::cardRow(b, clockNow());
        // All 7 addresses stay in the row, and "more" is 3, which leaves four pictures outside
        // that count.
        QCOMPARE(grid.value("images").toStringList().size(), 7);
        QCOMPARE(grid.value("more").toInt(), 3);
        QCOMPARE(grid.value("media").toString(), QStringLiteral("grid"));
        // An empty message counts as no text, so the card has none to show.
        QCOMPARE(grid.value("hasText").toBool(), false);
    }

    void jsonPosts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qint64>("likes");
        QTest::addColumn<bool>("isVideo");
        QTest::addColumn<bool>("hasMetrics");
        // A null counts as missing, so the next key is tried.
        QTest::newRow("text null, caption used") << R"({"id":"a","text":null,"caption":"Hello"})" << 0 << "a"
                                                 << "Hello" << qint64(0) << false << false;
        // An empty string counts as present and ends the search, so "Hello" is not used.
        QTest::newRow("empty text hides the caption") << R"({"id":"b","text":"","caption":"Hello"})" << 0 << "b"
                                                      << "" << qint64(0) << false << false;
        // The same rule for numbers: likeCount is there, though as text, so it gives 0 and the 30
        // under likes is never looked at.
        QTest::newRow("likeCount text, likes not read") << R"({"id":"c","likeCount":"12","likes":30})" << 0 << "c"
                                                        << "" << qint64(0) << false << false;
        // Only JSON integers count. 30.0 is a real number to the parser and gives 0, where 30 in
        // the next row gives 30.
        QTest::newRow("real likes give 0") << R"({"id":"d","likes":30.0})" << 0 << "d"
                                           << "" << qint64(0) << false << false;
        QTest::newRow("integer likes") << R"({"id":"e","likes":30})" << 0 << "e"
                                       << "" << qint64(30) << false << false;
        // A post without an id gets one from its position, so posts in one list stay
        // distinguishable.
        QTest::newRow("no id at 3") << R"({"caption":"x"})" << 3 << "scraped_3"
                                    << "x" << qint64(0) << false << false;
        QTest::newRow("numeric id") << R"({"id":42})" << 0 << "42"
                                    << "" << qint64(0) << false << false;
        // An entry that isn't an object still gives a post, with a different prefix and otherwise
        // empty, so it doesn't make the whole list fail.
        QTest::newRow("a number at 5") << "7" << 5 << "unknown_5"
                                       << "" << qint64(0) << false << false;
        QTest::newRow("postType video") << R"({"id":"f","postType":"video"})" << 0 << "f"
                                        << "" << qint64(0) << true << false;
        // Matched exactly, as with Instagram's media type.
        QTest::newRow("postType Video is no video") << R"({"id":"g","postType":"Video"})" << 0 << "g"
                                                    << "" << qint64(0) << false << false;
        // The address alone makes it a video, without a flag or a type.
        QTest::newRow("a video address") << R"({"id":"h","videoUrl":"https:\/\/h/v.mp4"})" << 0 << "h"
                                         << "" << qint64(0) << true << false;
        // Only a JSON boolean is a flag; the text "true" is passed over.
        QTest::newRow("isVideo text is no flag") << R"({"id":"i","isVideo":"true"})" << 0 << "i"
                                                 << "" << qint64(0) << false << false;
        QTest::newRow("statistics") << R"({"id":"j","statistics":{"views":9}})" << 0 << "j"
                                    << "" << qint64(0) << false << true;
        // For metrics a value of the wrong kind is skipped and the next key tried, unlike
        // likeCount, where a present key settles it.
        QTest::newRow("public_metrics not an object, statistics used")
            << R"({"id":"k","public_metrics":5,"statistics":{"views":9}})" << 0 << "k"
            << "" << qint64(0) << false << true;
    }
    void jsonPosts()
    {
        QFETCH(QString, json);
        QFETCH(int, index);
        const NormalizedPost p = SocialPosts::fromJson(ordered_json::parse(json.toStdString()), index);
        QTEST(p.id, "id");
        // A missing caption and an empty one look the same in this check.
        QTEST(p.caption.value_or(QString()), "caption");
        QTEST(p.likeCount, "likes");
        QTEST(p.isVideo, "isVideo");
        QTEST(p.metrics.has_value(), "hasMetrics");
    }

    void jsonPostFields()
    {
        // One post using the second-choice names throughout: displayUrl, comments and shares in
        // place of imageUrl, commentCount and shareCount.
        const NormalizedPost p = SocialPosts::fromJson(
            wire(R"({"id":"p","displayUrl":"https:\/\/h/d.jpg","imageUrls":["https:\/\/h/1.jpg","",3,"https:\/\/h/2.jpg"],
                      "comments":4,"shares":2,"public_metrics":{"impressions":10},"statistics":{"views":9}})"),
            0);
        QCOMPARE(p.imageUrl.value_or(""), QStringLiteral("https://h/d.jpg"));
        // The empty string and the number 3 are dropped, and the other two keep their order.
        QCOMPARE(p.imageUrls, (QStringList{"https://h/1.jpg", "https://h/2.jpg"}));
        QCOMPARE(p.commentCount, 4);
        QCOMPARE(p.shareCount, 2);
        QCOMPARE(p.metrics->value("impressions").toInt(), 10);
        // The two metric objects are not merged: once public_metrics is usable, statistics is left
        // out entirely.
        QVERIFY(!p.metrics->contains("views"));
    }

    void jsonTimestamps_data()
    {
        QTest::addColumn<QString>("json");
        // An invalid QDateTime stands for a post without a time.
        QTest::addColumn<QDateTime>("time");
        QTest::newRow("integer seconds, local time")
            << R"({"timestamp":1709800000})" << QDateTime::fromSecsSinceEpoch(1709800000, Qt::LocalTime);
        QTest::newRow("text with a zone") << R"({"created_time":"2024-03-07T08:00:00Z"})"
                                          << QDateTime(QDate(2024, 3, 7), QTime(8, 0), Qt::UTC);
        // Text that can't be read as a date leaves the post without a time instead of failing it.
        QTest::newRow("text that is no date") << R"({"timestamp":"yesterday"})" << QDateTime();
        // The null is passed over, then takenAtTimestamp is used and the valid createdTime after
        // it is not.
        QTest::newRow("first present key wins")
            << R"({"timestamp":null,"takenAtTimestamp":1709800000,"createdTime":"2020-01-01"})"
            << QDateTime::fromSecsSinceEpoch(1709800000, Qt::LocalTime);
        // As with likes, a real number is not taken for an integer.
        QTest::newRow("a real is no time") << R"({"timestamp":1709800000.5})" << QDateTime();
        // The number fits a 64-bit integer but lies far beyond any usable date, so it has to be
        // refused rather than turned into a nonsense time.
        QTest::newRow("out of range") << R"({"timestamp":99999999999999999})" << QDateTime();
    }
    void jsonTimestamps()
    {
        QFETCH(QString, json);
        QFETCH(QDateTime, time);
        const NormalizedPost p = SocialPosts::fromJson(ordered_json::parse(json.toStdString()), 0);
        QCOMPARE(p.timestamp.has_value(), time.isValid());
        if (time.isValid())
            QCOMPARE(p.timestamp->toMSecsSinceEpoch(), time.toMSecsSinceEpoch());
        // A post without a time shows none.
        if (!time.isValid())
            QCOMPARE(SocialPosts::cardRow(p, clockNow()).value("timeText").toString(), QString());
    }

    void cardMedia_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("media");
        QTest::addColumn<int>("images");
        // The flag alone is not enough: without a still or an address there is nothing to show, so
        // the card has no media area.
        QTest::newRow("video flag, no still, no address") << R"({"id":"a","isVideo":true})"
                                                          << "none" << 0;
        // The still is enough for the video form, even without an address to play; it counts as
        // the one image.
        QTest::newRow("video flag with a still") << R"({"id":"b","isVideo":true,"imageUrl":"https:\/\/h/s.jpg"})"
                                                 << "video" << 1;
        QTest::newRow("one picture") << R"({"id":"c","imageUrl":"https:\/\/h/1.jpg"})"
                                     << "grid" << 1;
        // The single picture is not added to the list: two images, not three.
        QTest::newRow("list wins over one")
            << R"({"id":"d","imageUrl":"https:\/\/h/x.jpg","imageUrls":["https:\/\/h/1.jpg","https:\/\/h/2.jpg"]})"
            << "grid" << 2;
        QTest::newRow("nothing") << R"({"id":"e"})"
                                 << "none" << 0;
    }
    void cardMedia()
    {
        QFETCH(QString, json);
        const QVariantMap row = SocialPosts::cardRow(SocialPosts::fromJson(ordered_json::parse(json.toStdString()), 0),
                                                     clockNow());
        QTEST(row.value("media").toString(), "media");
        QTEST(int(row.value("images").toStringList().size()), "images");
    }

    // Direct replies indented and without Reply; replies of replies not shown; hidden kept.
    void commentTiles()
    {
        // One comment with two replies: r1 hidden and with a reply of its own, r2 with nothing but
        // an id to test the fallbacks.
        const auto fb = FacebookComment::fromJson(wire(R"({"id":"c1","message":"Top","from":{"name":"olu"},"like_count":1500,
            "created_time":"2026-12-10T11:15:00Z","comments":{"data":[
              {"id":"r1","message":"Reply","from":{"name":"Sam"},"is_hidden":true,"comments":{"data":[{"id":"rr1","message":"deep"}]}},
              {"id":"r2"}]}})"));
        const QVariantList rows = SocialPosts::commentRows(QList<FacebookComment>{fb}, clockNow(), true);
        // c1, r1 and r2. The reply rr1 under r1 is left out.
        QCOMPARE(rows.size(), 3);
        const QVariantMap top = rows[0].toMap(), reply = rows[1].toMap(), bare = rows[2].toMap();
        // Taken from the name "olu" and put in upper case.
        QCOMPARE(top.value("initial").toString(), QStringLiteral("O"));
        // 11:15 to 12:00 on the fixed clock.
        QCOMPARE(top.value("timeText").toString(), QStringLiteral("45m ago"));
        QCOMPARE(top.value("likeCount").toLongLong(), 1500);
        QCOMPARE(top.value("canReply").toBool(), true);
        QCOMPARE(reply.value("depth").toInt(), 1);
        // The link to the parent is what lets a deleted comment take the replies shown under it
        // along.
        QCOMPARE(reply.value("parentId").toString(), QStringLiteral("c1"));
        QCOMPARE(reply.value("canReply").toBool(), false);
        QCOMPARE(reply.value("isHidden").toBool(), true);
        // Without an author there is no letter to take, so a question mark stands in. Text and
        // time stay empty rather than being invented.
        QCOMPARE(bare.value("initial").toString(), QStringLiteral("?"));
        QCOMPARE(bare.value("text").toString(), QString());
        QCOMPARE(bare.value("timeText").toString(), QString());

        // Instagram names the flag hidden, Facebook is_hidden; both end up as isHidden in the row.
        const auto ig = InstagramComment::fromJson(wire(R"({"id":"i1","text":"Hi","username":"maya","hidden":true})"));
        const QVariantList igRows = SocialPosts::commentRows(QList<InstagramComment>{ig}, clockNow(), true);
        QCOMPARE(igRows.size(), 1);
        QCOMPARE(igRows[0].toMap().value("author").toString(), QStringLiteral("maya"));
        QCOMPARE(igRows[0].toMap().value("isHidden").toBool(), true);

        // The stand-in for a sent reply: made-up id, nothing to moderate until the next load.
        const QVariantMap local = SocialPosts::localReplyRow("Thanks", clockNow());
        // The id is the prefix plus the clock in milliseconds, so the fixed clock makes it
        // predictable here.
        QCOMPARE(local.value("id").toString(), "reply_" + QString::number(clockNow().toMSecsSinceEpoch()));
        QCOMPARE(local.value("author").toString(), QStringLiteral("You"));
        QCOMPARE(local.value("timeText").toString(), QStringLiteral("Just now"));
        QCOMPARE(local.value("canModerate").toBool(), false);
        QCOMPARE(local.value("canReply").toBool(), false);
    }

    void formatTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("20 s") << qint64(20) << "Just now";
        // Units are cut, not rounded: 90 seconds is one and a half minutes and reads 1m.
        QTest::newRow("90 s") << qint64(90) << "1m ago";
        QTest::newRow("45 min") << qint64(45 * 60) << "45m ago";
        QTest::newRow("3 h") << qint64(3 * 3600 + 59) << "3h ago";
        QTest::newRow("3 d") << qint64(3 * 86400 + 10) << "3d ago";
        // The last second that still counts as 30 whole days; one more makes 31, and the calendar
        // date takes over.
        QTest::newRow("30 d") << qint64(30 * 86400 + 86399) << "30d ago";
        // A time ahead of the clock, as from a device running fast, reads as just now and not as a
        // negative age.
        QTest::newRow("future") << qint64(-3600) << "Just now";
    }
    void formatTime()
    {
        QFETCH(qint64, secondsAgo);
        // The sign is turned, so the row with -3600 lies one hour after the clock.
        QTEST(SocialPosts::formatTime(clockNow().addSecs(-secondsAgo), clockNow()), "text");
    }

    // Older than 30 days: the user's own calendar date, whatever zone the time came in.
    void formatTimeOldDates()
    {
        // A zone far from UTC, so that a UTC date and the local one differ.
        const ZoneScope zone("Pacific/Auckland");
        // Auckland is 13 hours ahead of UTC in March, so 20:00 on the 7th is 09:00 on the 8th
        // there. Month and day carry no leading zero.
        QCOMPARE(SocialPosts::formatTime(QDateTime(QDate(2024, 3, 7), QTime(20, 0), Qt::UTC), clockNow()),
                 QStringLiteral("3/8/2024"));
        // Noon in Auckland is 23:00 UTC on the 6th. Given in UTC below, the same moment must still
        // read as the 7th, which a date taken straight from the value would get wrong.
        const QDateTime march7 = QDateTime(QDate(2024, 3, 7), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(SocialPosts::formatTime(march7, clockNow()), QStringLiteral("3/7/2024"));
        QCOMPARE(SocialPosts::formatTime(march7.toUTC(), clockNow()), QStringLiteral("3/7/2024"));
        // 23:30 UTC falls on the next day east of Greenwich and on the same day west of it.
        const QDateTime late = QDateTime(QDate(2024, 3, 7), QTime(23, 30), Qt::UTC);
        // Worked out through the zone in force instead of written down, so this check holds in
        // whatever zone it runs.
        const QDate local = late.toLocalTime().date();
        QCOMPARE(SocialPosts::formatTime(late, clockNow()),
                 QStringLiteral("%1/%2/%3").arg(local.month()).arg(local.day()).arg(local.year()));
    }

    void formatDuration_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "00:00";
        QTest::newRow("65 s") << qint64(65000) << "01:05";
        // One millisecond short of an hour: the rest is cut, so it doesn't round up to 1:00:00.
        QTest::newRow("59:59") << qint64(3599999) << "59:59";
        // From an hour on a third part appears, and the hours are not padded as the minutes are.
        QTest::newRow("1 h") << qint64(3600000) << "1:00:00";
        // 3725 is 3600 + 2 * 60 + 5.
        QTest::newRow("3725 s") << qint64(3725000) << "1:02:05";
        // Held at zero, so an unset or faulty length doesn't show a minus sign.
        QTest::newRow("negative") << qint64(-5) << "00:00";
    }
    void formatDuration()
    {
        QFETCH(qint64, ms);
        QTEST(SocialPosts::formatDuration(ms), "text");
    }

    void mediaAssetJson()
    {
        // Five entries, of which the bare text and the one with an empty url are skipped without
        // failing the list; three remain.
        const auto list = MediaAsset::listFromJson(wire(R"([{"type":"VIDEO","url":"https:\/\/h/a"},"text",{"url":""},
            {"type":"video","url":"https:\/\/h/v","thumbnailUrl":"https:\/\/h/t","aspectRatio":2},{"url":"https:\/\/h/i","aspectRatio":1.5}])"));
        QCOMPARE(list.size(), 3);
        // A type that isn't recognised falls back to image.
        QCOMPARE(list[0].type, MediaAssetType::image);  // "VIDEO" is not "video"
        QVERIFY(list[1].isVideo());
        QCOMPARE(list[1].stillUrl(), QStringLiteral("https://h/t"));
        QCOMPARE(list[1].aspectRatio.value_or(0), 2.0);
        // Written in the table's key order (kept out of the test macros: moc reads their arguments).
        const std::string video =
            "{\"type\":\"video\",\"url\":\"https://h/v\",\"thumbnailUrl\":\"https://h/t\",\"aspectRatio\":2.0}";
        // No thumbnailUrl key at all: members without a value are left out, not written as null.
        // The order of the keys counts because the dumped text is compared.
        const std::string image = "{\"type\":\"image\",\"url\":\"https://h/i\",\"aspectRatio\":1.5}";
        const std::string bare = "{\"type\":\"image\",\"url\":\"https://h/a\"}";
        // The aspect ratio was read from the integer 2 and is written as 2.0, because it is held
        // as a floating-point number.
        QCOMPARE(list[1].toJson().dump(), video);
        QCOMPARE(list[2].toJson().dump(), image);
        QCOMPARE(list[0].toJson().dump(), bare);
        // A video with an empty thumbnail shows its url as the still.
        const auto emptyThumbnail = MediaAsset::fromJson(wire(R"({"type":"video","url":"https:\/\/h/v","thumbnailUrl":""})"));
        QCOMPARE(emptyThumbnail->stillUrl(), QStringLiteral("https://h/v"));

        // A member of the wrong type fails the carrying record.
        for (const char* bad :
             {R"([{"url":5}])", R"([{"url":"https:\/\/h/a","type":1}])", R"([{"url":"https:\/\/h/a","thumbnailUrl":[]}])",
              R"([{"url":"https:\/\/h/a","aspectRatio":"wide"}])"})
            QVERIFY_THROWS_EXCEPTION(std::exception, MediaAsset::listFromJson(wire(bad)));
    }

    void mediaLaunchesOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("launched");
        QTest::newRow("https") << "https://h/v.mp4" << true;
        QTest::newRow("http") << "http://127.0.0.1:9/v.mp4" << true;
        // An address from a post must not be able to open a local file.
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("custom scheme") << "intent://x" << false;
        // The scheme is right but there is no host, so checking the scheme alone would not be
        // enough.
        QTest::newRow("not a uri") << "http://" << false;
    }
    void mediaLaunchesOnlyWebAddresses()
    {
        // Takes the place of the system's opener, so nothing really opens. It always reports
        // success, which means a false from launchVideo is its own refusal.
        struct Recorder final : ExternalLinkOpener {
            QList<QUrl> opened;
            bool open(const QUrl& url) override
            {
                opened << url;
                return true;
            }
        } recorder;
        ExternalLinkOpener::install(&recorder);
        QFETCH(QString, url);
        QFETCH(bool, launched);
        QCOMPARE(MediaAssets::launchVideo(url), launched);
        // A refused address must not even reach the opener.
        QCOMPARE(recorder.opened.size(), launched ? 1 : 0);
        // The player follows the same rule as the opener: a refused address yields an empty
        // source.
        QCOMPARE(MediaAssets::playableSource(url).isEmpty(), !launched);
        // The recorder is a local object, so the installed pointer has to go before it does.
        ExternalLinkOpener::install(nullptr);
    }
};

APP_TEST_CLASS(SocialPostsTest)

#include "test_social_posts.moc"
