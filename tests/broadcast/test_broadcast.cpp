// The broadcast pages' rules (relative dates and date-times in local time, badges, platforms,
// cards, the saga page's view and snapshot envelope, the answers' readers) and their view models
// against the local service (paging, filters, overlapping loads, encoded ids, the links they open,
// the requests' count against the menu badge).
#include "local_service_fixture.h"
#include "pages/broadcast/broadcast_activity_view_model.h"
#include "pages/broadcast/broadcast_format.h"
#include "pages/broadcast/broadcast_notifications_view_model.h"
#include "pages/broadcast/broadcast_saga_view_model.h"
#include "services/auth_service.h"
#include "services/broadcast_service.h"
#include "services/pending_action_api.h"
#include "services/console_log_service.h"
#include "services/external_link_opener.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "zone_scope.h"
#include "held_last.h"
#include "settle_requests.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <ctime>

namespace {

// Takes a C string, so callers holding a QString pass toUtf8().constData(). That pointer lives
// until the end of the full expression, which is why the conversion is written inside the call and
// not kept in a variable.
ordered_json js(const char* text) { return Json::parse(QByteArray(text)); }

template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}

// Keeps the chips in the order they are shown, so the comparisons check the order along with the
// texts.
QStringList chipTexts(const QVariantMap& card)
{
    QStringList out;
    for (const auto& c : card.value("chips").toList())
        out << c.toMap().value("text").toString();
    return out;
}

// Stands in for the system's link opener. It accepts whatever it is given, so its list shows
// exactly which links got past the view model's own check.
class RecordingOpener : public ExternalLinkOpener {
public:
    bool open(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    QStringList opened;
};

}  // namespace

// QtTest finds the set-up slots by name, not by position: initTestCase() runs before the first
// case and init() before each case and each data row. The pure rules at the top therefore also run
// with the service started and signed in, although they send nothing.
class BroadcastTest : public QObject {
    Q_OBJECT
    SignedInService fx;

    // Asks whether the parameter was sent at all. The first test guards the second, as a request
    // may have no query object to look into.
    static bool hasQuery(const ordered_json& request, const char* key)
    {
        const auto* q = Json::field(request, "query");
        return q && Json::field(*q, key);
    }
    // A card shows its status in the case the service sent it, so the text is upper-cased before
    // it is compared with a filter's name.
    static QStringList statusesOf(PaginatedListController* list)
    {
        QStringList out;
        for (const auto& row : list->rows()->rows())
            out << row.toMap().value("status").toString().toUpper();
        return out;
    }

private slots:
    // ----- pure rules -------------------------------------------------------------------------

    void relativeDates_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("shown");
        const QString now = "2026-03-12T12:00:00Z";
        QTest::newRow("empty") << "UTC"
                               << ""
                               << "";
        QTest::newRow("30 s") << "UTC"
                              << "2026-03-12T11:59:30Z"
                              << "Just now";
        // A time ahead of the clock has a negative age. It reads as new, not as a negative number
        // of minutes.
        QTest::newRow("ahead") << "UTC"
                               << "2026-03-12T13:00:00Z"
                               << "Just now";
        // 12:00 less 11:01 is 59 minutes, the last value shown in minutes. The next row, at
        // exactly 60, already counts in hours.
        QTest::newRow("59 min") << "UTC"
                                << "2026-03-12T11:01:00Z"
                                << "59m ago";
        QTest::newRow("60 min") << "UTC"
                                << "2026-03-12T11:00:00Z"
                                << "1h ago";
        // Ages are cut off, not rounded: 23 h 59 min stays "23h ago", and in the next row 6 d 23 h
        // stays "6d ago".
        QTest::newRow("23 h 59") << "UTC"
                                 << "2026-03-11T12:01:00Z"
                                 << "23h ago";
        QTest::newRow("6 d 23 h") << "UTC"
                                  << "2026-03-05T13:00:00Z"
                                  << "6d ago";
        // An age of 8 days and 3 hours is shown as a date, with the day before the month and no
        // leading zeros.
        QTest::newRow("8 d") << "UTC"
                             << "2026-03-04T09:00:00Z"
                             << "4/3/2026";
        // Text that is no date is shown as it came, so the reader still sees what the service
        // sent.
        QTest::newRow("unreadable") << "UTC"
                                    << "next Tuesday"
                                    << "next Tuesday";
        // The date of the user's own day, not the UTC one.
        QTest::newRow("8 d, a zone ahead") << "Pacific/Auckland"
                                           << "2026-03-04T20:00:00Z"
                                           << "5/3/2026";
        // At 03:00 UTC on 4 March it is 22:00 on 3 March in New York, so the day goes back by one.
        // In the row above, 20:00 UTC is 09:00 on 5 March in Auckland, and the day goes forward.
        QTest::newRow("8 d, a zone behind") << "America/New_York"
                                            << "2026-03-04T03:00:00Z"
                                            << "3/3/2026";
    }
    void relativeDates()
    {
        QFETCH(QString, zone);
        QFETCH(QString, when);
        // Has to be in place before the date is formatted, because the expected day depends on the
        // local zone.
        ZoneScope scope(zone.toLatin1().constData());
        // The clock is passed in as a fixed moment, so the ages in the table do not change with
        // the day the test is run.
        const QDateTime now = QDateTime::fromString("2026-03-12T12:00:00Z", Qt::ISODate);
        QTEST(BroadcastFormat::relativeDate(when, now), "shown");
    }

    void dateTimes_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("shown");
        // Hours and minutes are padded to two digits, while the day and the month are not.
        QTest::newRow("UTC") << "UTC"
                             << "2026-03-05T09:07:00Z"
                             << "5/3/2026 09:07";
        // Auckland is 13 hours ahead in March: 09:07 and 13 hours make 22:07 on the same day.
        QTest::newRow("local time ahead") << "Pacific/Auckland"
                                          << "2026-03-05T09:07:00Z"
                                          << "5/3/2026 22:07";
        // The offset in the text is honoured: 09:07 at +02:00 is 07:07 in UTC.
        QTest::newRow("an offset") << "UTC"
                                   << "2026-03-05T09:07:00+02:00"
                                   << "5/3/2026 07:07";
        QTest::newRow("empty") << "UTC"
                               << ""
                               << "";
        // As with the relative dates, text that cannot be read is passed through and an empty one
        // stays empty.
        QTest::newRow("unreadable") << "UTC"
                                    << "soon"
                                    << "soon";
    }
    void dateTimes()
    {
        QFETCH(QString, zone);
        QFETCH(QString, when);
        ZoneScope scope(zone.toLatin1().constData());
        QTEST(BroadcastFormat::dateTime(when), "shown");
    }

    // The status colours of a broadcast and of one post, read in any case.
    void statusColors_data()
    {
        // The same status is looked up twice, as that of a broadcast and as that of one post, and
        // the two sets differ: COMPLETED has a colour for a broadcast alone, SUCCESS for a post
        // alone, FAILED for both. An empty text means that there is no colour of its own.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("saga");
        QTest::addColumn<QString>("post");
        QTest::newRow("completed") << "COMPLETED"
                                   << "#0F7B0F"
                                   << "";
        QTest::newRow("in progress, lower case") << "in_progress"
                                                 << "#3D4A94"
                                                 << "";
        QTest::newRow("failed") << "FAILED"
                                << "#E53E3E"
                                << "#E53E3E";
        QTest::newRow("success") << "Success"
                                 << ""
                                 << "#0F7B0F";
        QTest::newRow("executing") << "EXECUTING"
                                   << ""
                                   << "#3D4A94";
        QTest::newRow("pending approval") << "PENDING_APPROVAL"
                                          << ""
                                          << "#D97548";
        QTest::newRow("unknown") << "QUEUED"
                                 << ""
                                 << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void statusColors()
    {
        QFETCH(QString, status);
        QTEST(BroadcastFormat::sagaStatusColor(status), "saga");
        QTEST(BroadcastFormat::postStatusColor(status), "post");
    }

    // "twitter" and "x" share an icon but differ in name and colour. Keys are read in any case. An
    // unfamiliar key is shown with its first letter in capitals, the general colour and no icon,
    // and an empty key is named "Unknown".
    void platforms_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("icon");
        QTest::newRow("twitter") << "twitter"
                                 << "Twitter/X"
                                 << "#1DA1F2"
                                 << "assets/icons/x.svg";
        QTest::newRow("x") << "x"
                           << "X"
                           << "#3D4A94"
                           << "assets/icons/x.svg";
        QTest::newRow("LinkedIn in capitals") << "LINKEDIN"
                                              << "LinkedIn"
                                              << "#0A66C2"
                                              << "assets/icons/linkedin.svg";
        QTest::newRow("none") << ""
                              << "Unknown"
                              << "#3D4A94"
                              << "";
        QTest::newRow("another") << "mastodon"
                                 << "Mastodon"
                                 << "#3D4A94"
                                 << "";
    }
    void platforms()
    {
        QFETCH(QString, key);
        const auto p = BroadcastFormat::platform(key);
        QTEST(p.name, "name");
        QTEST(p.color, "color");
        QTEST(p.icon, "icon");
    }

    // The rows fix which chips appear and in what order, the texts that replace missing values,
    // and when a card can be tapped.
    void sagaCards_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("initiator");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("tappable");
        QTest::newRow("all counts")
            << R"({"sagaId":"s1","conversationTitle":"Rally","invokingUser":{"name":"avery"},"totalPosts":6,"completedPosts":3,"successfulPosts":2,"failedPosts":1,"pendingApprovalPosts":1,"status":"COMPLETED"})"
            << QStringList{"6 posts", "3 completed", "2 successful", "1 failed", "1 pending"} << "Rally"
            << "avery"
            << "COMPLETED"
            << "#0F7B0F" << true;
        // The total arrives as text and the saga id as a number, and both are accepted. Counts of
        // 0 give no chip. The status keeps its own case, with the underscore turned into a space,
        // while its colour is found all the same.
        QTest::newRow("zeros hidden, total always, lower-case status")
            << R"({"sagaId":7,"totalPosts":"4","completedPosts":0,"failedPosts":0,"status":"in_progress"})"
            << QStringList{"4 posts"} << "Untitled Broadcast"
            << "Unknown User"
            << "in progress"
            << "#3D4A94" << true;
        // The total is shown even when it is missing, as "0 posts". An empty user object counts as
        // no user, and without a saga id there is nothing to open, so the card is not tappable.
        QTest::newRow("nothing, no saga id") << R"({"invokingUser":{}})" << QStringList{"0 posts"} << "Untitled Broadcast"
                                             << "Unknown User"
                                             << "UNKNOWN"
                                             << "" << false;
        // A status without a colour is still shown in words. The failed count gets its chip even
        // though the total is absent.
        QTest::newRow("other status") << R"({"sagaId":"s2","status":"PARTIALLY_COMPLETED","failedPosts":2})"
                                      << QStringList{"0 posts", "2 failed"} << "Untitled Broadcast"
                                      << "Unknown User"
                                      << "PARTIALLY COMPLETED"
                                      << "" << true;
    }
    void sagaCards()
    {
        QFETCH(QString, json);
        const QDateTime now = QDateTime::fromString("2026-03-12T12:00:00Z", Qt::ISODate);
        const auto card = BroadcastFormat::sagaCard(js(json.toUtf8().constData()), now, "row-1-0");
        QTEST(chipTexts(card), "chips");
        QTEST(card.value("title").toString(), "title");
        QTEST(card.value("initiator").toString(), "initiator");
        QTEST(card.value("status").toString(), "status");
        QTEST(card.value("statusColor").toString(), "color");
        QTEST(card.value("tappable").toBool(), "tappable");
        // A card is keyed by its saga id where it has one, otherwise by the key passed in. The
        // second row is keyed "7" and the third "row-1-0", so a card without an id still has a key
        // for the list to hold it by.
        QCOMPARE(card.value("key").toString(), card.value("tappable").toBool() ? card.value("sagaId").toString() : "row-1-0");
    }

    void requestCards_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("preview");
        // With both a text and a caption the text is the preview. The action is upper-cased and
        // joined to the campaign name by a bullet.
        QTest::newRow("text")
            << R"({"id":"a","platform":"linkedin","action":"publish","campaignName":"Winter surgeries","content":{"text":"T","caption":"C"}})"
            << "LinkedIn"
            << "PUBLISH \u2022 Winter surgeries"
            << "T";
        // Without an action the campaign name stands alone, with no bullet before it.
        QTest::newRow("caption only")
            << R"({"id":"b","platform":"instagram","campaignName":"Clean streets","content":{"caption":"C"}})"
            << "Instagram"
            << "Clean streets"
            << "C";
        // The content is a plain string here, not an object with a text or a caption, so
        // contentPreview is used instead.
        QTest::newRow("no content object: the preview") << R"({"id":"c","action":"share","content":"x","contentPreview":"P"})"
                                                        << "Unknown"
                                                        << "SHARE"
                                                        << "P";
        QTest::newRow("nothing") << R"({})"
                                 << "Unknown"
                                 << ""
                                 << "";
    }
    void requestCards()
    {
        QFETCH(QString, json);
        // The current time will do as the clock because this case compares no date.
        const auto card = BroadcastFormat::requestCard(js(json.toUtf8().constData()), QDateTime::currentDateTimeUtc(), "k");
        QTEST(card.value("platformName").toString(), "platform");
        QTEST(card.value("subtitle").toString(), "subtitle");
        QTEST(card.value("preview").toString(), "preview");
        // A request can be tapped exactly when it has an id, which the row "nothing" has not.
        QCOMPARE(card.value("tappable").toBool(), !card.value("id").toString().isEmpty());
    }

    // The flag tells a route that carried an empty conversation id from a route that carried none.
    // In the first case the empty id wins and no link is shown; in the second the record's own id
    // is used.
    void conversationLink_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("routeId");
        QTest::addColumn<bool>("routeHas");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the route's wins") << R"({"conversationId":"c9"})"
                                          << "c1" << true << "c1";
        QTest::newRow("the route's, even empty") << R"({"conversationId":"c9"})"
                                                 << "" << true << "";
        // The record's id is a number and must come out as the text "42".
        QTest::newRow("the record's") << R"({"conversationId":42})"
                                      << "" << false << "42";
        QTest::newRow("none") << R"({"conversationId":""})"
                              << "" << false << "";
    }
    void conversationLink()
    {
        QFETCH(QString, record);
        QFETCH(QString, routeId);
        QFETCH(bool, routeHas);
        const auto detail = BroadcastFormat::sagaDetail(js(record.toUtf8().constData()), routeId, routeHas);
        QTEST(detail.value("conversationId").toString(), "shown");
    }

    void sagaDetail()
    {
        // The expected texts hold clock times, so the zone is fixed before anything is formatted.
        ZoneScope scope("UTC");
        // The raw strings use the delimiter J because the JSON contains a bracket followed by a
        // quote, in the alert(1) link, which would end a plain raw string early. The adjacent
        // pieces join into one document.
        const auto detail = BroadcastFormat::sagaDetail(
            js(R"J({)J"
               R"J("conversationTitle": "Rally", "invokingUser": {"name": "avery"}, "status": "COMPLETED",)J"
               R"J("createdAt": "2026-03-05T09:07:00Z",)J"
               R"J("posts": [)J"
               R"J({"platform": "x", "status": "pending_approval", "user": {"name": "dana"},)J"
               R"J("content": {"text": "Hi", "media": [{"url": "https://m/a.jpg"}, {"url": "https://m/v.mp4", "type": "video"}, {"url": ""}],)J"
               R"J("mediaUrl": "https://m/ignored.jpg"},)J"
               R"J("postUrl": "javascript:alert(1)"},)J"
               R"J("not an object",)J"
               R"J({"platform": "twitter", "action": "share", "status": "SUCCESS", "content": {"mediaUrl": "https://m/one.jpg"},)J"
               R"J("error": "Refused"})J"
               R"J(]})J"),
            {}, false);
        QCOMPARE(detail.value("created").toString(), QStringLiteral("Created: 5/3/2026 09:07"));
        // Without completedAt the whole line is empty, label included.
        QCOMPARE(detail.value("completed").toString(), QString());
        // The list has three entries, but the one that is a string is passed over, so the label
        // counts 2.
        QCOMPARE(detail.value("postsLabel").toString(), QStringLiteral("POSTS (2)"));
        const auto posts = detail.value("posts").toList();
        const auto first = posts.at(0).toMap();
        QCOMPARE(first.value("status").toString(), QStringLiteral("pending approval"));
        QCOMPARE(first.value("statusColor").toString(), QStringLiteral("#D97548"));
        // The first post names no action and is shown as "POST".
        QCOMPARE(first.value("action").toString(), QStringLiteral("POST"));
        QCOMPARE(first.value("platformName").toString(), QStringLiteral("X"));
        const auto media = first.value("media").toList();
        QCOMPARE(media.size(), 2);  // the list wins over mediaUrl; an empty url shows nothing
        // An entry without a type counts as an image here, while the one marked as video does not.
        QVERIFY(media.at(0).toMap().value("image").toBool());
        QVERIFY(!media.at(1).toMap().value("image").toBool());
        const auto second = posts.at(1).toMap();
        // Posts are numbered after the string entry has been dropped: the share is third in the
        // JSON and shown as number 2.
        QCOMPARE(second.value("number").toInt(), 2);
        QCOMPARE(second.value("user").toString(), QStringLiteral("Unknown User"));
        // With no media list the single mediaUrl is used, as one entry.
        QCOMPARE(second.value("media").toList().size(), 1);
        QCOMPARE(second.value("error").toString(), QStringLiteral("Refused"));

        // The reverse of the record above, with a completion time and no creation time. The
        // created line keeps its label with nothing after it, unlike the completed line, which
        // disappears.
        const auto bare = BroadcastFormat::sagaDetail(js(R"({"completedAt":"2026-03-06T10:00:00Z"})"), {}, false);
        QCOMPARE(bare.value("postsLabel").toString(), QStringLiteral("POSTS (0)"));
        QCOMPARE(bare.value("completed").toString(), QStringLiteral("Completed: 6/3/2026 10:00"));
        QCOMPARE(bare.value("created").toString(), QStringLiteral("Created: "));
    }

    // The dumped text is compared, which checks the order of the keys too, because an ordered_json
    // keeps the order of insertion. Consumers of the snapshot get one fixed order, whatever order
    // the record came in.
    void snapshotEnvelope()
    {
        // The id comes from the argument, not from the record. A null title is left out instead of
        // being written as null, and the posts are not part of the envelope.
        const auto only = BroadcastFormat::serialize("s1", js(R"({"status":"COMPLETED","title":null,"posts":[]})"));
        QCOMPARE(Json::qstr(only.dump()), QStringLiteral(R"({"id":"s1","status":"COMPLETED"})"));
        // The input lists actionsCount first and the status last. The output has the status right
        // after the id and actionsCount at the end.
        const auto all = BroadcastFormat::serialize(
            "s2", js(R"({"actionsCount":3,"platform":"multi","message":"m","title":"t","status":"IN_PROGRESS"})"));
        QCOMPARE(Json::qstr(all.dump()),
                 QStringLiteral(
                     R"({"id":"s2","status":"IN_PROGRESS","title":"t","message":"m","platform":"multi","actionsCount":3})"));
    }

    // Success can be marked in two ways, success: true or status: "success"; anything else must
    // raise an error. For rows that fail, the item and page numbers are fillers that are not
    // compared.
    void readers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("fails");
        // The 2 among the items is no object and is left out, so two of the three entries remain.
        QTest::newRow("success marker")
            << R"({"success":true,"data":{"items":[{"a":1},2,{"b":2}],"pagination":{"totalPages":3}}})" << 2 << 3 << false;
        QTest::newRow("no pagination: one page") << R"({"status":"success","data":{"items":[{}]}})" << 1 << 1 << false;
        // The reader is lenient about the items: a wrong shape, here or in data itself as in the
        // next row, gives an empty single page and no error.
        QTest::newRow("items no list") << R"({"status":"success","data":{"items":{}}})" << 0 << 1 << false;
        QTest::newRow("data no object") << R"({"status":"success","data":"x"})" << 0 << 1 << false;
        QTest::newRow("ok is no success") << R"({"status":"ok","data":{"items":[{}]}})" << 0 << 0 << true;
        QTest::newRow("success false") << R"({"success":false})" << 0 << 0 << true;
        // The reader is strict about the page count. A fraction, or a number sent as text in the
        // next row, is an error, whereas a card's post total may well be text.
        QTest::newRow("a page count that is no whole number")
            << R"({"status":"success","data":{"items":[],"pagination":{"totalPages":2.5}}})" << 0 << 0 << true;
        QTest::newRow("a page count as text")
            << R"({"status":"success","data":{"items":[],"pagination":{"totalPages":"2"}}})" << 0 << 0 << true;
    }
    void readers()
    {
        QFETCH(QString, body);
        QFETCH(bool, fails);
        // Both outcomes are checked: a row that should fail but is read stops at the first check,
        // and a row that should be read but throws stops in the handler. An exception of another
        // type is not caught and fails the row.
        try {
            const auto page = BroadcastService::readActivityPage(js(body.toUtf8().constData()));
            QVERIFY(!fails);
            QTEST(int(page.items.size()), "items");
            QTEST(page.totalPages, "pages");
        } catch (const BroadcastFormatError&) {
            QVERIFY(fails);
        }
    }

    void requestReaders()
    {
        // The requests may come as a bare list under data, which counts as one page, or as items
        // with pagination.
        const auto list = BroadcastService::readRequestsPage(js(R"({"status":"success","data":[{"id":1},{"id":2},{"id":3}]})"));
        QCOMPARE(list.items.size(), 3);
        QCOMPARE(list.totalPages, 1);
        const auto paged = BroadcastService::readRequestsPage(
            js(R"({"status":"success","data":{"items":[{"id":1}],"pagination":{"totalPages":2}}})"));
        QCOMPARE(paged.items.size(), 1);
        QCOMPARE(paged.totalPages, 2);
        // A null saga is a valid answer meaning none and gives an empty optional. A list where the
        // saga should be is a format error.
        QVERIFY(!BroadcastService::readSaga(js(R"({"status":"success","data":null})")));
        QVERIFY_THROWS_EXCEPTION(BroadcastFormatError, BroadcastService::readSaga(js(R"({"status":"success","data":[1]})")));
    }

    // ----- against the local service ----------------------------------------------------------

    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    // The cases count requests in the journal, down to none at all in sagaIdsAreOneSegment(), so
    // the requests of the sign-in itself must not be left in it.
    void init() { QVERIFY(fx.signInAfreshWithEmptyJournal()); }

    void historyPagesThroughEveryPage()
    {
        // The log is shared by the whole process. It is cleared so that the search at the end of
        // the case sees only what these pages wrote.
        ConsoleLogService::instance().initialize();
        ConsoleLogService::instance().clear();
        BroadcastActivityViewModel vm;
        // The cards read their age against the newest send's time, however long a loaded machine
        // takes between the seed and the pages.
        QDateTime newest;
        for (const auto& saga : fx.service->records(QStringLiteral("broadcast_sagas"), QStringLiteral("mendara")))
            newest = std::max(newest, QDateTime::fromString(Json::qstr(saga["createdAt"]), Qt::ISODateWithMs));
        // With no seeded broadcast, or an unreadable time, the clock below would be meaningless,
        // so the case stops here.
        QVERIFY(newest.isValid());
        // Set before start(), as the cards are built from the first answer. Five seconds after the
        // newest send, that card must read "Just now".
        vm.setClockForTesting([newest] { return newest.addSecs(5); });
        vm.start();
        QTRY_VERIFY(!vm.loading());
        // 45 broadcasts at 20 a page: the list grows from 20 to 40 to 45, because each page is
        // added to the rows already there.
        QCOMPARE(vm.list()->count(), 20);
        QVERIFY(vm.hasMore());
        vm.loadMore();
        QTRY_COMPARE(vm.list()->count(), 40);
        vm.loadMore();
        QTRY_COMPARE(vm.list()->count(), 45);
        QVERIFY(!vm.hasMore());
        vm.loadMore();  // no trailing row: nothing more is asked for
        const auto asked = fx.requestsTo("/broadcast/activity");
        // Four calls could have asked, start() and three times loadMore(), but the last one found
        // no further page and sent nothing.
        QCOMPARE(asked.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(fx.queryOf(asked.at(i), "page"), QString::number(i + 1));
            QCOMPARE(fx.queryOf(asked.at(i), "limit"), QStringLiteral("20"));
            // While no filter is chosen the status parameter is left out, not sent as "ALL".
            QVERIFY(!hasQuery(asked.at(i), "status"));
        }
        // The newest first; the one without a saga id is shown but opens nothing.
        const auto rows = vm.list()->rows()->rows();
        QCOMPARE(rows.first().toMap().value("date").toString(), QStringLiteral("Just now"));
        // The second newest is still under way, and its status is shown in words in the case it
        // was sent.
        QCOMPARE(rows.at(1).toMap().value("status").toString(), QStringLiteral("in progress"));
        int untappable = 0;
        for (const auto& r : rows)
            untappable += r.toMap().value("tappable").toBool() ? 0 : 1;
        // Exactly one seeded broadcast has no saga id. More than one would mean that ids are being
        // lost on the way to the cards.
        QCOMPARE(untappable, 1);
        // The console hears how many came, never what they hold.
        bool counted = false;
        for (const auto& e : ConsoleLogService::instance().logs()) {
            QVERIFY(!e.message.contains(QStringLiteral("Rally invite")));
            counted = counted || e.message.contains(QStringLiteral("[BroadcastActivity] Extracted 20 items"));
        }
        QVERIFY(counted);
    }

    void filterChipsAskWhatTheyShow()
    {
        BroadcastActivityViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        // Drops the request of the first load, so that the indexes below count from the first
        // filter change.
        fx.service->clearJournal();
        vm.setFilter("FAILED");
        QTRY_VERIFY(!vm.loading());
        // The loop below would pass on an empty list, so there must be something to check first.
        QVERIFY(vm.list()->count() > 0);
        for (const auto& s : statusesOf(vm.list()))
            QCOMPARE(s, QStringLiteral("FAILED"));
        vm.setFilter("FAILED");  // the selected chip: nothing
        vm.setFilter("ALL");
        QTRY_VERIFY(!vm.loading());
        const auto asked = fx.requestsTo("/broadcast/activity");
        // Three calls to setFilter() make two requests, because choosing the chip that is already
        // selected does nothing.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(fx.queryOf(asked.at(0), "status"), QStringLiteral("FAILED"));
        QCOMPARE(fx.queryOf(asked.at(0), "page"), QStringLiteral("1"));
        QVERIFY(!hasQuery(asked.at(1), "status"));
    }

    // Two loads overlap and their answers arrive in reverse order. The view model must show the
    // rows of the latest filter, whichever answer comes last.
    void aPageOfAnEarlierChipIsDropped()
    {
        BroadcastActivityViewModel vm;
        // The first answer (every status) comes late, after the FAILED one.
        fx.service->script(
            ordered_json{{"method", "GET"}, {"path", "/broadcast/activity"}, {"passThrough", true}, {"held", true}});
        vm.start();
        // Waits until the first request has reached the service and taken the held script.
        // Changing the filter any earlier could let the FAILED request take it.
        QTRY_COMPARE(fx.requestsTo("/broadcast/activity").size(), 1);
        vm.setFilter("FAILED");
        QTRY_COMPARE(fx.requestsTo("/broadcast/activity").size(), 2);
        // Both answers are in, the late one too, before anything is looked at.
        QVERIFY(apptest::releaseHeldLast(*fx.service));
        // Runs whatever the late answer still has queued, so a wrong overwrite of the list would
        // have happened before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!vm.loading());
        QVERIFY(vm.list()->count() > 0);
        for (const auto& s : statusesOf(vm.list()))
            QCOMPARE(s, QStringLiteral("FAILED"));
        QCOMPARE(vm.filter(), QStringLiteral("FAILED"));
    }

    // A chip whose page fails shows the error, not the former chip's cards under the new chip.
    void aChipWhosePageFailsShowsTheError()
    {
        BroadcastActivityViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.list()->count(), 20);
        // Serves one request alone: the filter change fails, and the refresh further down gets a
        // normal answer.
        fx.service->script("api", "GET", "/broadcast/activity", 500, ordered_json{{"status", "error"}, {"message", "down"}});
        vm.setFilter("FAILED");
        // Checked before the event loop runs again, so the former cards must be gone within
        // setFilter() itself and not only when the answer arrives.
        QCOMPARE(vm.list()->count(), 0);
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), BroadcastActivityViewModel::loadFailedText);
        QCOMPARE(vm.list()->count(), 0);
        // With no cards left to keep, the failure belongs in the error message and not in the
        // notice of a failed refresh.
        QCOMPARE(vm.refreshNotice(), QString());
        // The refresh has to repeat the request for the chosen filter, so the rows that come back
        // are the FAILED ones.
        vm.refresh();
        QTRY_VERIFY(!vm.loading());
        QVERIFY(vm.list()->count() > 0);
        for (const auto& s : statusesOf(vm.list()))
            QCOMPARE(s, QStringLiteral("FAILED"));
    }

    // The answer has the HTTP status 200, but its body is marked "ok", which the reader does not
    // take as success. The page must show the error and not an empty list, and a good refresh must
    // clear it.
    void aFailedFirstPageShowsTheError()
    {
        BroadcastActivityViewModel vm;
        fx.service->script("api", "GET", "/broadcast/activity", 200, ordered_json{{"status", "ok"}, {"data", nullptr}});
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), BroadcastActivityViewModel::loadFailedText);
        vm.refresh();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.list()->count(), 20);
    }

    // The id goes into the route as one segment: the slash becomes %2F and the space %20. Opening
    // an empty id pushes no route, so the spy counts one.
    void aCardOpensItsSagaByEncodedId()
    {
        BroadcastActivityViewModel vm;
        QSignalSpy pushed(&vm, &BroadcastActivityViewModel::pushRoute);
        vm.open("a/b c");
        vm.open("");
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/broadcast/saga/a%2Fb%20c"));
    }

    void sagaLoadsWithItsSnapshot()
    {
        BroadcastSagaViewModel vm;
        // The last two arguments are the conversation id of the route and whether the route had
        // one. Here it had none, so the id found below is the one in the record.
        vm.start("saga-m-1", {}, false);
        QTRY_VERIFY(!vm.loading());
        QVERIFY(vm.hasRecord());
        QCOMPARE(vm.detail().value("postsLabel").toString(), QStringLiteral("POSTS (6)"));
        QCOMPARE(vm.detail().value("conversationId").toString(), QStringLiteral("conv-broadcast-1"));
        const auto envelope = vm.serialize();
        // The envelope is an optional, and it is checked before it is read.
        QVERIFY(envelope);
        QCOMPARE(Json::qstr((*envelope)["id"].get<std::string>()), QStringLiteral("saga-m-1"));
        QSignalSpy pushed(&vm, &BroadcastSagaViewModel::pushRoute);
        vm.openConversation();
        // The route carries its origin in the query, as "from=broadcast".
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/conversation/conv-broadcast-1?from=broadcast"));

        SingleEntityScreenContext context;
        context.setModuleId("broadcasts.detail");
        context.setContextTitle("This broadcast");
        // Binding lets the context build its snapshot from the view model's record. The context
        // adds the module id as the source and the title, while the target's id comes from the
        // saga.
        vm.bindScreenContext(&context);
        const auto snapshot = context.buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("broadcasts.detail"));
        QCOMPARE(snapshot->modules.first().title, QStringLiteral("This broadcast"));
        QCOMPARE(snapshot->targetEntityId.value_or(QString()), QStringLiteral("saga-m-1"));
    }

    void sagaIdsAreOneSegment()
    {
        BroadcastSagaViewModel empty;
        // An empty id ends in the ordinary load error, without a request to a path that has no id.
        empty.start({}, {}, false);
        QTRY_VERIFY(!empty.loading());
        QCOMPARE(empty.errorMessage(), BroadcastSagaViewModel::loadFailedText);
        QVERIFY(fx.service->journal().empty());  // nothing was sent
        SingleEntityScreenContext context;
        empty.bindScreenContext(&context);
        // With no record loaded there is nothing to describe, so no snapshot may be built.
        QVERIFY(!context.buildSnapshot());

        BroadcastSagaViewModel odd;
        // Sent raw, this id could resolve to the path of saga-m-2 and open a different broadcast.
        // With its slashes encoded it stays one odd id, which matches nothing.
        odd.start("saga-m-1/../saga-m-2", "c/1", true);
        QTRY_VERIFY(!odd.loading());
        QCOMPARE(odd.errorMessage(), BroadcastSagaViewModel::loadFailedText);  // no such saga
        const auto sent = fx.service->journal();
        // The journal was still empty after the first half of the case, so this one entry belongs
        // to the odd id.
        QCOMPARE(int(sent.size()), 1);
        QVERIFY(Json::qstr(sent[0].value("target", std::string())).startsWith("/broadcast/saga/saga-m-1%2F..%2Fsaga-m-2"));
    }

    void aSagaOfAnotherAccountIsNotFound()
    {
        BroadcastSagaViewModel vm;
        vm.start("saga-q-1", {}, false);
        QTRY_VERIFY(!vm.loading());
        // The same text as for an id that does not exist, so the page does not reveal that the
        // saga belongs to somebody else.
        QCOMPARE(vm.errorMessage(), BroadcastSagaViewModel::loadFailedText);
        // The saga exists and is the owner's, but the request carries no token: the service
        // answers 401 before any question of whose saga it is.
        const auto anonymous = fx.service->request(MicroserviceHost::api, "GET", "/broadcast/saga/saga-m-1", nullptr,
                                                   {{"X-Brand", "mendara"}});
        QCOMPARE(anonymous.status, 401);
    }

    // Success with null data is a state of its own: empty() is true and there is no error message,
    // unlike the failures above.
    void aNullSagaShowsNoData()
    {
        fx.service->script("api", "GET", "/broadcast/saga/:id", 200, ordered_json{{"success", true}, {"data", nullptr}});
        BroadcastSagaViewModel vm;
        vm.start("s1", {}, false);
        QTRY_VERIFY(!vm.loading());
        QVERIFY(vm.empty());
        QCOMPARE(vm.errorMessage(), QString());
    }

    void liveLinksOpenOnlyOnTheWeb()
    {
        RecordingOpener opener;
        // The opener is a local object and install() is given its address, so it is taken out
        // again below, before the object goes out of scope.
        ExternalLinkOpener::install(&opener);
        BroadcastSagaViewModel vm;
        QVERIFY(vm.openLivePost("https://x.com/a/status/1"));
        QVERIFY(vm.openLivePost("http://example.org/p"));
        // Links come from the service's data, so only http and https are let through. A script, a
        // local file, plain words and an empty text all give false.
        QVERIFY(!vm.openLivePost("javascript:alert(1)"));
        QVERIFY(!vm.openLivePost("file:///etc/passwd"));
        QVERIFY(!vm.openLivePost("not a url"));
        QVERIFY(!vm.openLivePost(""));
        ExternalLinkOpener::install(nullptr);
        // The return values alone would not show whether a refused link had been opened anyway.
        // The recorded list does: it holds the two web links and nothing else.
        QCOMPARE(opener.opened, (QStringList{"https://x.com/a/status/1", "http://example.org/p"}));
    }

    // The menu badge and this page get their numbers from different requests, and they must agree,
    // or the badge would announce requests that the page does not show.
    void requestsMatchTheBadge()
    {
        BroadcastNotificationsViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        const auto counts = fx.service->request(
            MicroserviceHost::api, "GET", "/dashboard/menu-counts", nullptr,
            {{"Authorization", "Bearer " + fx.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(counts.status, 200);
        // The list holds what has been loaded, one page of 20, so this comparison needs all the
        // pending requests to fit on the first page.
        QCOMPARE(int(counts.json["data"]["broadcastsPending"].get<int>()), vm.list()->count());
        // Two zeros would also be equal, so a minimum is asked for.
        QVERIFY(vm.list()->count() >= 3);
        QStringList platforms, ids;
        for (const auto& r : vm.list()->rows()->rows()) {
            platforms << r.toMap().value("platformName").toString();
            ids << r.toMap().value("id").toString();
        }
        QVERIFY(platforms.contains("LinkedIn"));
        // The account's own send to its volunteers is decided in the pending actions, not here.
        QVERIFY2(!ids.contains("pa-mendara-broadcast-21"), qPrintable(ids.join(", ")));
        const auto asked = fx.requestsTo("/broadcast/pending-actions");
        QCOMPARE(fx.queryOf(asked.first(), "page"), QStringLiteral("1"));
        QCOMPARE(fx.queryOf(asked.first(), "limit"), QStringLiteral("20"));
        QSignalSpy pushed(&vm, &BroadcastNotificationsViewModel::pushRoute);
        // A request opens on the route of the pending actions, not on one of the broadcast pages.
        vm.open("pa-mendara-post-x");
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/pending-action/pa-mendara-post-x"));
    }

    // A request decided on its own page (or anywhere else) leaves the list, which reads itself
    // again: back on it, the request no longer shows as waiting.
    void aRequestDecidedElsewhereLeavesTheList()
    {
        BroadcastNotificationsViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        // The request must be listed to begin with, or its absence at the end would prove nothing.
        QVERIFY(vm.list()->rows()->contains(QStringLiteral("pa-mendara-post-x")));
        const int before = vm.list()->count();
        // The approval goes through the API and not through the view model, and refresh() is not
        // called afterwards. The list has to notice the decision by itself.
        apptest::waitForOrThrow(PendingActionApi::approve(QStringLiteral("pa-mendara-post-x"), std::nullopt));
        QTRY_COMPARE(vm.list()->count(), before - 1);
        QVERIFY(!vm.list()->rows()->contains(QStringLiteral("pa-mendara-post-x")));
    }

    void requestsOfALaterPageAreAppended()
    {
        // Two answers for the same path are used up in order, one for each request. In the JSON
        // initialisers a list of named pairs becomes an object, and the extra pair of braces
        // around it is what makes items a list.
        fx.service->script(ordered_json::array(
            {{{"method", "GET"},
              {"path", "/broadcast/pending-actions"},
              {"status", 200},
              {"body", {{"status", "success"}, {"data", {{"items", {{{"id", "r1"}}}}, {"pagination", {{"totalPages", 2}}}}}}}},
             {{"method", "GET"},
              {"path", "/broadcast/pending-actions"},
              {"status", 200},
              {"body",
               {{"status", "success"},
                {"data", {{"items", {{{"id", "r2"}}, {{"id", "r3"}}}}, {"pagination", {{"totalPages", 2}}}}}}}}}));
        BroadcastNotificationsViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.list()->count(), 1);
        QVERIFY(vm.hasMore());
        vm.loadMore();
        // The one row of page 1 and the two of page 2: the later page is added and does not
        // replace the first.
        QTRY_COMPARE(vm.list()->count(), 3);
        // Page 2 of 2 has been read, so nothing more is offered.
        QVERIFY(!vm.hasMore());
        QCOMPARE(fx.queryOf(fx.requestsTo("/broadcast/pending-actions").last(), "page"), QStringLiteral("2"));
    }

    void theHistoryChecksWhatItIsAsked()
    {
        const auto token = "Bearer " + fx.ownerToken().toUtf8();
        // An unknown status is refused with 400. Taking it as no filter would return every
        // broadcast under a wrong heading.
        const auto bad = fx.service->request(MicroserviceHost::api, "GET", "/broadcast/activity?status=NOPE", nullptr,
                                             {{"Authorization", token}, {"X-Brand", "mendara"}});
        QCOMPARE(bad.status, 400);
        const auto summary = fx.service->request(MicroserviceHost::api, "GET", "/broadcast/messaging-summary", nullptr,
                                                 {{"Authorization", token}, {"X-Brand", "mendara"}});
        QCOMPARE(summary.status, 200);
        QVERIFY(summary.json["totals"]["totalSent"].is_number_integer());
        // The summary is sent bare, with its totals at the top level and no status marker, so the
        // readers tested above, which insist on such a marker, would not accept it.
        QVERIFY(!summary.json.contains("status"));
        // The brand header alone is not enough: without a token the pending requests are refused.
        QCOMPARE(
            fx.service->request(MicroserviceHost::api, "GET", "/broadcast/pending-actions", nullptr, {{"X-Brand", "mendara"}})
                .status,
            401);
    }
};

APP_TEST_CLASS(BroadcastTest)

#include "test_broadcast.moc"
