// The review and draft records read from wire JSON: key pairs (camel-case first), ratings in
// every form the service sends, dates that do not parse, defaults, the derived state, toJson's
// order; and the list answer (skipped elements, cursor, the approximate total).
#include "models/review/review.h"
#include "services/reviews_service.h"
#include "test_main.h"

#include <QtTest/QtTest>

// These tests need no running service and share no state: each row parses a piece of JSON and
// checks the record or list made from it.
class ReviewRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void keyPairs_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QString>("reviewId");
        QTest::addColumn<QString>("subjectName");
        QTest::newRow("snake only") << QByteArray(R"({"review_id":"r1","subject_name":"Ward 4"})") << "r1"
                                    << "Ward 4";
        // When both spellings are present, the camel-case value wins whatever the order of the
        // keys.
        QTest::newRow("camel wins") << QByteArray(R"({"review_id":"s","reviewId":"c","subject_name":"s","subjectName":"c"})")
                                    << "c"
                                    << "c";
        // A null under the camel-case key counts as missing, so the snake-case value is used
        // instead of an empty id.
        QTest::newRow("camel null") << QByteArray(R"({"reviewId":null,"review_id":"s"})") << "s"
                                    << "";
        // A numeric id is turned into text, 42 becoming "42", and is not dropped.
        QTest::newRow("number id") << QByteArray(R"({"reviewId":42})") << "42"
                                   << "";
    }
    void keyPairs()
    {
        QFETCH(QByteArray, wire);
        const Review r = Review::fromJson(Json::parse(wire));
        QTEST(r.reviewId, "reviewId");
        QTEST(r.subjectName, "subjectName");
    }

    void ratings_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("rating");
        QTest::newRow("integer") << QByteArray(R"({"rating":4})") << 4;
        QTest::newRow("text") << QByteArray(R"({"rating":"5"})") << 5;
        QTest::newRow("real 4.5") << QByteArray(R"({"rating":4.5})") << 0;
        // A real number is refused even when it is whole: 4.0 gives 0 just as 4.5 does, while the
        // text "5" is accepted.
        QTest::newRow("real 4.0") << QByteArray(R"({"rating":4.0})") << 0;
        QTest::newRow("missing") << QByteArray(R"({})") << 0;
        // The record does not clamp to the scale of five; 7 stays 7, and limiting the stars is
        // left to whoever displays them.
        QTest::newRow("out of range kept") << QByteArray(R"({"rating":7})") << 7;
        QTest::newRow("word") << QByteArray(R"({"rating":"five"})") << 0;
        // A number too large for an int stops at INT_MAX and does not wrap round to some
        // unrelated, perhaps negative, rating.
        QTest::newRow("huge") << QByteArray(R"({"rating":99999999999999})") << INT_MAX;
    }
    void ratings()
    {
        QFETCH(QByteArray, wire);
        QTEST(Review::fromJson(Json::parse(wire)).rating, "rating");
    }

    void datesDefaultsAndDraft()
    {
        const Review r = Review::fromJson(Json::parse(QByteArray(
            R"({"vendorCreatedAt":"yesterday","vendor_updated_at":"2026-12-14T08:00:00Z","draft":{"pending_action_id":"pa","draft_reply_text":"Hi"}})")));
        // A date that does not parse leaves the field unset, and the rest of the record is still
        // read.
        QVERIFY(!r.vendorCreatedAt);
        QVERIFY(r.vendorUpdatedAt);
        // The comparison is with a UTC time, so a reading that ignored the Z and took local time
        // would fail wherever the two differ.
        QCOMPARE(*r.vendorUpdatedAt, QDateTime(QDate(2026, 12, 14), QTime(8, 0), Qt::UTC));
        QCOMPARE(r.language, QStringLiteral("en"));
        QVERIFY(r.draft);
        QCOMPARE(r.draft->pendingActionId, QStringLiteral("pa"));
        QCOMPARE(r.draft->draftReplyText, QStringLiteral("Hi"));
        // The wire draft has no status, so PENDING is the default, as "en" is for the language.
        QCOMPARE(r.draft->status, QStringLiteral("PENDING"));
        // A draft that is no object is none.
        QVERIFY(!Review::fromJson(Json::parse(QByteArray(R"({"draft":[1]})"))).draft);
        QVERIFY(!Review::fromJson(Json::parse(QByteArray(R"({"draft":"text"})"))).draft);
    }

    void states_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<bool>("hasResponse");
        QTest::addColumn<QString>("state");
        QTest::newRow("nothing") << QByteArray(R"({})") << false << "new";
        QTest::newRow("blank reply") << QByteArray(R"({"responseText":"   "})") << false << "new";
        // A reply of blanks does not hide the draft: the text must hold more than blanks to count
        // as a response.
        QTest::newRow("blank reply, draft") << QByteArray(R"({"responseText":" ","draft":{}})") << false << "drafted";
        QTest::newRow("reply") << QByteArray(R"({"response_text":"Thanks"})") << true << "replied";
        // A reply outranks a draft, so the state is "replied" even while a draft is still
        // attached.
        QTest::newRow("reply beside a draft") << QByteArray(R"({"responseText":"Thanks","draft":{}})") << true << "replied";
    }
    void states()
    {
        QFETCH(QByteArray, wire);
        const Review r = Review::fromJson(Json::parse(wire));
        QTEST(r.hasVendorResponse(), "hasResponse");
        QTEST(r.state(), "state");
    }

    void toJsonOrder()
    {
        const QByteArray full =
            R"({"reviewId":"r","provider":"app_store_connect","vendorAccountId":"a","subjectId":"s","subjectName":"n","rating":3,)"
            R"("title":"t","body":"b","authorName":"au","vendorCreatedAt":"2026-12-01T09:00:00.000Z","vendorUpdatedAt":"2026-12-02T09:00:00.000Z",)"
            R"("vendorUrl":"https://x","surface":"web","territory":"GB","language":"fr","appVersion":"1.2","responseText":"ok",)"
            R"("draft":{"pendingActionId":"p","draftReplyText":"d","status":"PENDING","createdAt":"2026-12-03T09:00:00.000Z"}})";
        // The text is compared byte for byte after a round trip, so it fixes the order of the keys
        // and the form of the dates, with milliseconds and a Z, as well as the values.
        QCOMPARE(Json::dump(Review::fromJson(Json::parse(full)).toJson()), full);
        // The optional ones are left out; snake keys are written camel-case; the default language.
        QCOMPARE(
            Json::dump(Review::fromJson(Json::parse(QByteArray(R"({"review_id":"r","rating":"2"})"))).toJson()),
            QByteArray(
                R"({"reviewId":"r","provider":"","vendorAccountId":"","subjectId":"","subjectName":"","rating":2,"body":"","language":"en"})"));
    }

    void listAnswers_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<int>("total");
        // Only the object counts as an item; the 3 and the "x" are skipped without failing the
        // list. With no total sent, the number of items kept stands in, here 1.
        QTest::newRow("mixed items") << QByteArray(R"({"items":[{"reviewId":"a"},3,"x"],"nextCursor":""})") << 1 << "" << 1;
        QTest::newRow("total as text") << QByteArray(R"({"items":[],"nextCursor":"c20","totalApprox":"45"})") << 0 << "c20" << 45;
        // Empty objects are still items, and a total that is not a number falls back to their
        // count, 2.
        QTest::newRow("total not a number") << QByteArray(R"({"items":[{},{}],"totalApprox":"many"})") << 2 << "" << 2;
        // The total is read independently of the items: it stays 7 although no item could be read.
        QTest::newRow("items no list") << QByteArray(R"({"items":{"a":1},"totalApprox":7})") << 0 << "" << 7;
        QTest::newRow("not an object") << QByteArray(R"([1,2])") << 0 << "" << 0;
        QTest::newRow("number cursor") << QByteArray(R"({"items":[],"nextCursor":40})") << 0 << "40" << 0;
    }
    void listAnswers()
    {
        QFETCH(QByteArray, wire);
        const auto list = ReviewsService::readList(Json::parse(wire));
        QTEST(int(list.items.size()), "count");
        // An absent cursor and an empty one look the same in this comparison, so the rows do not
        // tell them apart.
        QTEST(list.nextCursor.value_or(QString()), "cursor");
        QTEST(list.totalApprox, "total");
    }

    void listParameters()
    {
        using Q = ReviewsService::ListQuery;
        // Joins the parameters in the order they are returned, so the comparisons below check
        // their order as well as their values.
        auto text = [](const Q& q) {
            QStringList out;
            for (const auto& [k, v] : ReviewsService::listParameters(q))
                out << k + QLatin1Char('=') + v;
            return out.join(QLatin1Char('&'));
        };
        QCOMPARE(text(Q{QStringLiteral("drafted")}), QStringLiteral("state=drafted&limit=20"));
        // Empty texts and an unset rating are left out altogether and not sent as empty
        // parameters, so this gives the same form as naming the state alone.
        QCOMPARE(text(Q{QStringLiteral("all"), QString(), std::nullopt, QString(), QString()}),
                 QStringLiteral("state=all&limit=20"));
        QCOMPARE(
            text(Q{QStringLiteral("new"), QStringLiteral("app_store_connect"), 2, QStringLiteral("s1"), QStringLiteral("c20")}),
            QStringLiteral("state=new&limit=20&provider=app_store_connect&rating=2&subjectId=s1&cursor=c20"));
        // The slash inside the id becomes %2F, so the id stays a single path segment and cannot be
        // taken for two.
        QCOMPARE(ReviewsService::reviewPath(QStringLiteral("google_business_profile"), QStringLiteral("a/b c")),
                 QStringLiteral("/reviews/google_business_profile/a%2Fb%20c"));
    }
};

APP_TEST_CLASS(ReviewRecordsTest)
#include "test_review_records.moc"
