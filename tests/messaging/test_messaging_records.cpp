// The direct-message and social-account records read from wire JSON: the inboxes' strict types
// (a wrong type fails the whole answer), a conversation's counterpart, the platforms' date forms,
// and the account records' key fallbacks, counts and result rules.
#include "models/sm_account/sm_account.h"
#include "models/social_dm_message.h"
#include "services/sm_account_service.h"
#include "test_main.h"
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"

namespace {
ordered_json parse(const QString& text) { return Json::parse(text.toUtf8()); }
}  // namespace

class MessagingRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // A list answer parses whole or not at all.
    void conversationsAreStrict_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");  // -1: the parse fails
        QTest::newRow("envelope")
            << R"({"status":"success","data":{"data":[{"id":"c1","unread_count":3,"message_count":9}],"paging":{"cursors":{"after":"x"}}}})"
            << 1;
        QTest::newRow("bare object payload") << R"({"paging":{"cursors":{}}})" << 0;
        QTest::newRow("list payload gives none") << R"({"data":[1,2]})" << 0;
        QTest::newRow("null data") << R"({"data":null})" << 0;
        QTest::newRow("string payload") << R"({"data":"oops"})" << 0;
        QTest::newRow("unread as text") << R"({"data":{"data":[{"id":"c1","unread_count":"3"}]}})" << -1;
        QTest::newRow("message count as real") << R"({"data":{"data":[{"id":"c1","message_count":2.5}]}})" << -1;
        QTest::newRow("numeric id") << R"({"data":{"data":[{"id":7}]}})" << -1;
        QTest::newRow("participants as list") << R"({"data":{"data":[{"id":"c1","participants":[]}]}})" << -1;
        QTest::newRow("participant not an object") << R"({"data":{"data":[{"id":"c1","participants":{"data":["x"]}}]}})" << -1;
        QTest::newRow("email must be text") << R"({"data":{"data":[{"id":"c1","participants":{"data":[{"id":"a","email":5}]}}]}})"
                                            << -1;
        QTest::newRow("email may be null")
            << R"({"data":{"data":[{"id":"c1","participants":{"data":[{"id":"a","email":null}]}}]}})" << 1;
        QTest::newRow("cursor must be text") << R"({"data":{"data":[],"paging":{"cursors":{"after":3}}}})" << -1;
        QTest::newRow("item not an object") << R"({"data":{"data":["c1"]}})" << -1;
    }
    void conversationsAreStrict()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        try {
            const auto list = SocialMessages::conversationsFromResponse(parse(body), QStringLiteral("page-1"),
                                                                        QStringLiteral("facebook"), std::nullopt);
            QCOMPARE(int(list.size()), count);
            for (const auto& c : list) {
                QCOMPARE(c.ownId, QStringLiteral("page-1"));
                QCOMPARE(c.platform, QStringLiteral("facebook"));
            }
        } catch (const ModelParseError&) {
            QCOMPARE(count, -1);
        }
    }

    void messagesAreStrict_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("read");  // id|text|sender per message, "!" when the parse fails
        QTest::newRow("text, attachment, sender name fallbacks")
            << R"({"data":{"data":[{"id":"m1","message":"hi","created_time":"2026-12-15T13:52:00+0000","from":{"id":"u","name":"Ana"}},{"id":"m2","message":null,"from":{"id":"u","username":"ana_b"}},{"id":"m3","from":{"id":"u"}}]}})"
            << "m1|hi|Ana;m2|-|ana_b;m3|-|Unknown";
        QTest::newRow("list payload reads nothing") << R"({"data":[{"id":"m1","message":"x"}]})"
                                                    << "";
        QTest::newRow("sender as text") << R"({"data":{"data":[{"id":"m1","from":"Ana"}]}})"
                                        << "!";
        QTest::newRow("message as number") << R"({"data":{"data":[{"id":"m1","message":5}]}})"
                                           << "!";
        QTest::newRow("time as number") << R"({"data":{"data":[{"id":"m1","created_time":1700000000}]}})"
                                        << "!";
    }
    void messagesAreStrict()
    {
        QFETCH(QString, body);
        QFETCH(QString, read);
        QStringList got;
        try {
            for (const auto& m : SocialMessages::fromResponse(parse(body)))
                got << m.id + "|" + m.message.value_or("-") + "|" + (m.from ? m.from->name : "none");
        } catch (const ModelParseError&) {
            got = QStringList{"!"};
        }
        QCOMPARE(got.join(';'), read);
    }

    // The other party: the first participant that is not the account (its page or Instagram
    // account), else the first one.
    void counterpart_data()
    {
        QTest::addColumn<QString>("participants");
        QTest::addColumn<QString>("ig");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("recipient");  // "-": none
        QTest::newRow("page first") << R"([{"id":"page-1","name":"Page"},{"id":"u1","name":"Ana"}])"
                                    << ""
                                    << "Ana"
                                    << "u1";
        QTest::newRow("instagram account first") << R"([{"id":"ig-1","name":"Me"},{"id":"u2","name":"Bo"}])"
                                                 << "ig-1"
                                                 << "Bo"
                                                 << "u2";
        QTest::newRow("only own ids") << R"([{"id":"page-1","name":"Page"},{"id":"ig-1","name":"Me"}])"
                                      << "ig-1"
                                      << "Page"
                                      << "page-1";
        QTest::newRow("one participant, the page") << R"([{"id":"page-1","name":"Page"}])"
                                                   << ""
                                                   << "Page"
                                                   << "page-1";
        QTest::newRow("none") << R"([])"
                              << ""
                              << "Unknown"
                              << "-";
    }
    void counterpart()
    {
        QFETCH(QString, participants);
        QFETCH(QString, ig);
        const auto json = parse(QStringLiteral(R"({"id":"c","participants":{"data":%1}})").arg(participants));
        const auto c = SocialConversation::fromJson(json, QStringLiteral("page-1"), QStringLiteral("instagram"),
                                                    ig.isEmpty() ? std::nullopt : std::optional<QString>(ig));
        QTEST(c.displayName(), "name");
        QTEST(c.recipientId().value_or(QStringLiteral("-")), "recipient");
    }

    void lenientTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");  // "local": read as local time; "": not read
        QTest::newRow("offset without colon") << "2024-05-01T12:34:56+0000"
                                              << "2024-05-01T12:34:56Z";
        QTest::newRow("blank before the zone") << "2024-05-01T12:34:56 +02:00"
                                               << "2024-05-01T10:34:56Z";
        QTest::newRow("date alone") << "2024-05-01"
                                    << "local";
        QTest::newRow("no zone") << "2024-05-01 08:00"
                                 << "local";
        QTest::newRow("hours over 23 in the zone") << "2024-05-01T12:00:00+2500"
                                                   << "";
        QTest::newRow("words") << "yesterday"
                               << "";
    }
    void lenientTimes()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const auto t = SocialMessages::parseLenientDateTime(text);
        QCOMPARE(t.has_value(), !utc.isEmpty());
        if (!t)
            return;
        if (utc == QLatin1String("local"))
            QCOMPARE(t->timeSpec(), Qt::LocalTime);
        else
            QCOMPARE(t->toUTC().toString(Qt::ISODate), utc);
    }

    void accountKeys_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("read");  // platform|platformUserId|displayName|status|metadata?, "!" on failure
        QTest::newRow("camelCase")
            << R"({"id":"a","platform":"FACEBOOK","platformUserId":"p1","displayName":"Page","accountStatus":"ACTIVE","metadata":{"k":1}})"
            << "FACEBOOK|p1|Page|ACTIVE|meta";
        QTest::newRow("snake_case")
            << R"({"id":"a","platform":"instagram","platform_user_id":"p2","display_name":"Ig","account_status":"active","user_id":"u","profile_url":"x"})"
            << "instagram|p2|Ig|active|-";
        QTest::newRow("camel wins, null falls through")
            << R"({"platformUserId":null,"platform_user_id":"p3","displayName":"A","display_name":"B"})"
            << "|p3|A|-|-";
        QTest::newRow("metadata as list") << R"({"metadata":[1]})"
                                          << "|-|-|-|-";
        QTest::newRow("numeric id fails") << R"({"id":5})"
                                          << "!";
        QTest::newRow("owner id must be text") << R"({"userId":5})"
                                               << "!";
    }
    void accountKeys()
    {
        QFETCH(QString, json);
        QString got;
        try {
            const auto a = SMAccount::fromJson(parse(json));
            got = a.platform + "|" + a.platformUserId.value_or("-") + "|" + a.displayName.value_or("-") + "|" +
                  a.accountStatus.value_or("-") + "|" + (a.metadata ? "meta" : "-");
        } catch (const ModelParseError&) {
            got = "!";
        }
        QTEST(got, "read");
    }

    void facebookPostCounts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("likes");
        QTest::addColumn<qint64>("comments");
        QTest::addColumn<int>("images");
        QTest::addColumn<bool>("video");
        QTest::newRow("summary total") << R"({"likes":{"summary":{"total_count":12}},"full_picture":"f.jpg"})" << qint64(12)
                                       << qint64(0) << 1 << false;
        QTest::newRow("count as text") << R"({"likeCount":"7","comments":{"summary":{"total_count":"3"}}})" << qint64(7)
                                       << qint64(3) << 0 << false;
        QTest::newRow("likes text not a number")
            << R"({"likes":"many","comments_count":3.9})" << qint64(0) << qint64(3) << 0 << false;
        QTest::newRow("likes by suffix") << R"({"likes_count":4,"imageUrls":["","a.jpg",5]})" << qint64(4) << qint64(0) << 1
                                         << false;
        QTest::newRow("image list of nothing")
            << R"({"imageUrls":["",5],"imageUrl":"x.jpg"})" << qint64(0) << qint64(0) << 0 << false;
        QTest::newRow("inline video") << R"({"type":"video_inline"})" << qint64(0) << qint64(0) << 0 << true;
        QTest::newRow("video url whatever the type")
            << R"({"type":"photo","source":"v.mp4"})" << qint64(0) << qint64(0) << 0 << true;
    }
    void facebookPostCounts()
    {
        QFETCH(QString, json);
        const auto p = FacebookPost::fromJson(parse(json));
        QTEST(p.likeCount, "likes");
        QTEST(p.commentCount, "comments");
        QTEST(int(p.imageUrls.size()), "images");
        QTEST(p.isVideo(), "video");
    }

    void nestedRecords()
    {
        const auto c = FacebookComment::fromJson(parse(
            R"({"id":"c","message":"a","from":{"id":"u","name":"Ana"},"is_hidden":true,"comments":{"data":[{"id":"r","comments":{"data":[{"id":"rr","fromName":"Bo"}]}}]}})"));
        QCOMPARE(c.fromName.value_or(""), QStringLiteral("Ana"));
        QVERIFY(c.isHidden);
        QCOMPARE(c.replies.size(), 1);
        QCOMPARE(c.replies.first().replies.first().fromName.value_or(""), QStringLiteral("Bo"));
        const auto ig = InstagramComment::fromJson(parse(R"({"id":"i","is_hidden":true,"timestamp":"not a date"})"));
        QVERIFY(ig.hidden);
        QVERIFY(!ig.timestamp);
        const auto profile = InstagramProfile::fromJson(parse(R"({"postsCount":"12","followers_count":3.9})"));
        QCOMPARE(profile.mediaCount.value_or(-1), 12);
        QCOMPARE(profile.followerCount.value_or(-1), 3);
        QVERIFY(!profile.followingCount);
        const auto page = FacebookProfile::fromJson(parse(R"({"about":"hi","picture":{"data":{"url":"p.jpg"}},"fan_count":5})"));
        QCOMPARE(page.bio.value_or(""), QStringLiteral("hi"));
        QCOMPARE(page.profilePicture.value_or(""), QStringLiteral("p.jpg"));
        QCOMPARE(page.fanCount.value_or(-1), 5);
    }

    // The four result rules of the social-media host's answers.
    void resultRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");  // items, or keys for the object rule
        QTest::newRow("nested: object holding a list") << "nested"
                                                       << R"({"data":{"data":[{"id":"a"},{"id":"b"}]}})" << 2;
        QTest::newRow("nested: list directly") << "nested"
                                               << R"({"data":[{"id":"a"}]})" << 1;
        QTest::newRow("nested: object without data") << "nested"
                                                     << R"({"data":{"items":[1]}})" << 0;
        QTest::newRow("nested: no body") << "nested"
                                         << R"(null)" << 0;
        QTest::newRow("profile: first of a list") << "profile"
                                                  << R"({"data":[{"name":"a"},{"name":"b"}]})" << 1;
        QTest::newRow("profile: empty list") << "profile"
                                             << R"({"data":[]})" << 0;
        QTest::newRow("object: a map") << "object"
                                       << R"({"data":{"reach":1,"saved":2}})" << 2;
        QTest::newRow("object: a list") << "object"
                                        << R"({"data":[1]})" << 0;
        QTest::newRow("public: list") << "public"
                                      << R"({"data":[{"id":1},2,{"id":3}]})" << 2;
        QTest::newRow("public: posts in data") << "public"
                                               << R"({"data":{"posts":[{"id":1}]}})" << 1;
        QTest::newRow("public: posts at the top") << "public"
                                                  << R"({"posts":[{"id":1},{"id":2}]})" << 2;
        QTest::newRow("public: nothing") << "public"
                                         << R"({"data":{}})" << 0;
        QTest::newRow("accounts: no data") << "accounts"
                                           << R"({"status":"success"})" << 0;
        QTest::newRow("accounts: no list") << "accounts"
                                           << R"({"data":{"accounts":{}}})" << 0;
        QTest::newRow("accounts: two") << "accounts"
                                       << R"({"data":{"accounts":[{"id":"a"},{"id":"b"}]}})" << 2;
    }
    void resultRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, body);
        const auto j = parse(body);
        int got = -1;
        if (rule == "nested") {
            const auto* list = SMAccountResults::nestedList(j);
            got = list ? int(list->size()) : 0;
        } else if (rule == "profile") {
            got = SMAccountResults::singleProfile(j).empty() ? 0 : 1;
            if (got)
                QCOMPARE(InstagramProfile::fromJson(SMAccountResults::singleProfile(j)).name.value_or(""), QStringLiteral("a"));
        } else if (rule == "object") {
            got = int(SMAccountResults::object(j).size());
        } else if (rule == "public") {
            got = int(SMAccountResults::publicPosts(j).size());
        } else {
            got = int(SMAccountResults::accounts(j).size());
        }
        QTEST(got, "count");
    }

    // A bubble's time: hour and minute in the reader's zone, as the locale writes them.
    void bubbleTimes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("24-hour locale drops the seconds") << "C"
                                                          << "HH:mm";
        QTest::newRow("12-hour locale keeps its marker") << "en_US"
                                                         << "h:mm AP";
    }
    void bubbleTimes()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        const QDateTime zoned = *SocialMessages::parseLenientDateTime(QStringLiteral("2026-12-15T13:52:10+0000"));
        const QLocale l(locale);
        QCOMPARE(threadTimeText(zoned, l), l.toString(zoned.toLocalTime().time(), expected));
        QVERIFY(!threadTimeText(zoned, l).contains(QStringLiteral(":10")));
        QCOMPARE(threadTimeText(QDateTime(), l), QString());
    }

    void accountElementMustBeAnObject()
    {
        QVERIFY_THROWS_EXCEPTION(ModelParseError, SMAccountResults::accounts(parse(R"({"data":{"accounts":["a"]}})")));
    }
};

APP_TEST_CLASS(MessagingRecordsTest)

#include "test_messaging_records.moc"
