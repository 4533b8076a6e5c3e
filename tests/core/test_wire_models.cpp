/*
 * Feeds literal JSON to the parsers of the wire enums, the pagination types and the calendar
 * event, and compares the fields, the JSON written back or the exception. Paged replies pass
 * through two steps: extractData brings differing bodies to one shape, then fromJson builds the
 * page from it. How bad input ends differs by type: unknown direction text gives no value, an
 * unknown event type gets a fallback, and a wrong kind of pagination field mostly throws
 * Json::FormatError. Tables carry the flags as 0 or 1 in a list of ints, so one comparison covers
 * a whole result.
 */
#include "models/api_enums.h"
#include "models/calendar/tracked_event.h"
#include "models/pagination/pagination_models.h"
#include "test_main.h"

namespace {
// For literals in the tests; malformed text throws from parse. Table rows arrive as QString and
// are parsed where they are used.
ordered_json j(const char* text) { return ordered_json::parse(text); }

// The smallest element type a page can hold: PaginatedResponse uses the element's own static
// fromJson when no parser is passed.
struct Item {
    QString id;
    static Item fromJson(const ordered_json& json)
    {
        // Throws a plain runtime_error, which lets parserFailurePropagates check that an element's
        // own exception gets through.
        if (!json.is_object())
            throw std::runtime_error("not an item");
        return {Json::string(json, "id")};
    }
};

// Works for any extension with values(), toJson and fromJson. It returns a bool and leaves QVERIFY
// to the caller, because that macro leaves a function with a bare return and so needs a void one.
template <typename Extension>
bool roundTripsEveryMember()
{
    for (auto member : Extension::values()) {
        const QString name = Extension::toJson(member);
        // An empty optional differs from every member, so a name that can't be read back fails
        // here. So do two members sharing one name, since reading it can give just one of them.
        if (name.isEmpty() || Extension::fromJson(name) != member)
            return false;
    }
    return true;
}
}  // namespace

class WireEnumTest : public QObject {
    Q_OBJECT
private slots:
    void everyMemberRoundTripsByItsName()
    {
        QVERIFY(roundTripsEveryMember<StatusExtension>());
        QVERIFY(roundTripsEveryMember<ConversationSourceExtension>());
        QVERIFY(roundTripsEveryMember<ContentTypeExtension>());
        QVERIFY(roundTripsEveryMember<ContentProcessingStatusExtension>());
        QVERIFY(roundTripsEveryMember<MessageTypeExtension>());
        QVERIFY(roundTripsEveryMember<MessageDirectionExtension>());
        // The round trip visits only what values() lists, so a member missing there would go
        // unnoticed; the exact sizes catch that. They are size_t because QCOMPARE wants the same
        // type on both sides.
        QCOMPARE(StatusExtension::values().size(), std::size_t(11));
        QCOMPARE(ConversationSourceExtension::values().size(), std::size_t(12));
        QCOMPARE(ContentTypeExtension::values().size(), std::size_t(7));
        QCOMPARE(ContentProcessingStatusExtension::values().size(), std::size_t(10));
        QCOMPARE(MessageTypeExtension::values().size(), std::size_t(6));
        QCOMPARE(MessageDirectionExtension::values().size(), std::size_t(2));
        // The round trip would pass with any spelling that reads back, so two names are checked
        // letter by letter.
        QCOMPARE(ConversationSourceExtension::toJson(ConversationSource::SETUP_SESSION), QStringLiteral("SETUP_SESSION"));
        QCOMPARE(ContentProcessingStatusExtension::toJson(ContentProcessingStatus::PROCESSING_FAILED),
                 QStringLiteral("PROCESSING_FAILED"));
    }

    void unknownOrAbsentTextGivesNone_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("inbound");
        // The quotes inside the raw string belong to the JSON text. Only the exact name matches:
        // case and a leading blank both count, and null or a number gives no value and doesn't
        // throw.
        QTest::newRow("exact") << R"("INBOUND")" << true;
        QTest::newRow("lower case") << R"("inbound")" << false;
        QTest::newRow("padded") << R"(" INBOUND")" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("number") << "1" << false;
        QTest::newRow("empty") << R"("")" << false;
    }
    void unknownOrAbsentTextGivesNone()
    {
        QFETCH(QString, json);
        QFETCH(bool, inbound);
        const auto got = MessageDirectionExtension::fromJson(ordered_json::parse(json.toStdString()));
        QCOMPARE(got.has_value(), inbound);
        // The optional is dereferenced only in the row that expects a value; the comparison before
        // has already left the function if it was empty.
        if (inbound)
            QCOMPARE(*got, MessageDirection::INBOUND);
        // The typed empty optional picks the overload for text that may be absent, which gives
        // none as well.
        QCOMPARE(MessageDirectionExtension::fromJson(std::optional<QString>()), std::nullopt);
    }
};

class PaginationTest : public QObject {
    Q_OBJECT
private slots:
    void paramsQueryAndEquality()
    {
        const PaginationParams params(2, 20);
        // A list of pairs, so the order is checked too: page first, then limit, both as text.
        const QList<QPair<QString, QString>> query{{"page", "2"}, {"limit", "20"}};
        QCOMPARE(params.toQueryParams(), query);
        QVERIFY(params == PaginationParams(2, 20));
        QVERIFY(!(params == PaginationParams(2, 25)));
        // Equal params must hash alike, or a lookup in a QHash keyed by them would miss.
        QCOMPARE(qHash(params), qHash(PaginationParams(2, 20)));
        QCOMPARE(params.toString(), QStringLiteral("PaginationParams(page: 2, limit: 20)"));
    }

    // Each row: the "pagination" map → page, limit, total, totalPages, hasNext, hasPrevious.
    void metaFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<int>>("expected");
        // hasPrevious isn't in this map, so it is derived from the page: 3 is past the first page,
        // hence 1. In the next row the page defaults to 1, which gives 0.
        QTest::newRow("page only") << R"({"page":3})" << QList<int>{3, 0, 0, 0, 0, 1};
        QTest::newRow("empty") << "{}" << QList<int>{1, 0, 0, 0, 0, 0};
        // The limit is read leniently: text holding a number counts, while "abc" and the real 25.0
        // give 0 without an error.
        QTest::newRow("limit as text") << R"({"limit":"25"})" << QList<int>{1, 25, 0, 0, 0, 0};
        QTest::newRow("limit unparsable") << R"({"limit":"abc"})" << QList<int>{1, 0, 0, 0, 0, 0};
        QTest::newRow("limit real") << R"({"limit":25.0})" << QList<int>{1, 0, 0, 0, 0, 0};
        // hasMore takes precedence when both flags are present; hasNext counts when it stands
        // alone, as in the next row.
        QTest::newRow("hasMore false wins") << R"({"hasMore":false,"hasNext":true})" << QList<int>{1, 0, 0, 0, 0, 0};
        QTest::newRow("hasNext alone") << R"({"hasNext":true})" << QList<int>{1, 0, 0, 0, 1, 0};
        // A flag that is given beats the derived one: page 3 alone would have made it 1.
        QTest::newRow("hasPrevious given") << R"({"page":3,"hasPrevious":false})" << QList<int>{3, 0, 0, 0, 0, 0};
        QTest::newRow("null is absent") << R"({"page":null,"total":null})" << QList<int>{1, 0, 0, 0, 0, 0};
        QTest::newRow("full") << R"({"page":2,"limit":20,"total":45,"totalPages":3,"hasNext":true,"hasPrevious":true})"
                              << QList<int>{2, 20, 45, 3, 1, 1};
    }
    void metaFromJson()
    {
        QFETCH(QString, json);
        QFETCH(QList<int>, expected);
        const PaginationMeta m = PaginationMeta::fromJson(ordered_json::parse(json.toStdString()));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE((QList<int>{m.page, m.limit, m.total, m.totalPages, int(m.hasNext), int(m.hasPrevious)}), expected);
    }

    // Apart from the limit, which has no row here, these fields must have the right JSON kind:
    // even 2.0 is refused as a page, and 1 as a flag. Null is not a wrong kind; it counts as
    // absent in the table above.
    void metaWrongKindIsAFormatError_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("page text") << R"({"page":"2"})";
        QTest::newRow("page real") << R"({"page":2.0})";
        QTest::newRow("total text") << R"({"total":"9"})";
        QTest::newRow("totalPages bool") << R"({"totalPages":true})";
        QTest::newRow("hasMore text") << R"({"hasMore":"true"})";
        QTest::newRow("hasNext number") << R"({"hasNext":1})";
        QTest::newRow("hasPrevious text") << R"({"hasPrevious":"no"})";
    }
    void metaWrongKindIsAFormatError()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, PaginationMeta::fromJson(ordered_json::parse(json.toStdString())));
    }

    void metaToJsonWritesHasNextNeverHasMore()
    {
        // Reading accepts hasMore, but the value lands in hasNext, the one name used for writing.
        const PaginationMeta m = PaginationMeta::fromJson(j(R"({"hasMore":true})"));
        const ordered_json out = m.toJson();
        // ordered_json keeps keys in the order written and compares them in that order, so this
        // fixes the order of the output as well as its values.
        QCOMPARE(out, j(R"({"page":1,"limit":0,"total":0,"totalPages":0,"hasNext":true,"hasPrevious":false})"));
        QVERIFY(!out.contains("hasMore"));
        QCOMPARE(PaginationMeta::fromJson(out), m);
        QCOMPARE(m.toString(), QStringLiteral("PaginationMeta(page: 1/0, items: 0, hasNext: true)"));
    }

    void responseWithoutPaginationUsesTheDefault()
    {
        const auto page = PaginatedResponse<Item>::fromJson(j(R"({"items":[{"id":"a"},{"id":"b"},{"id":"c"}]})"));
        QCOMPARE(page.items.size(), 3);
        QCOMPARE(page.items.at(2).id, QStringLiteral("c"));
        QCOMPARE(page.pagination, PaginationMeta::fromJson(j(R"({"page":1,"limit":20,"total":3,"totalPages":1})")));
        QVERIFY(!page.pagination.hasNext);
        QVERIFY(!page.pagination.hasPrevious);
        QVERIFY(page.isNotEmpty());
        QVERIFY(!page.metadata);
        // Only the end of the text is compared, leaving out what comes before the closing bracket.
        QVERIFY(page.toString().endsWith(
            QStringLiteral(">(items: 3, pagination: PaginationMeta(page: 1/1, items: 3, hasNext: false))")));
    }

    void responseKeepsMetadataAndUsesTheGivenParser()
    {
        // These elements are bare strings, so the page needs a parser passed in. The pagination
        // map leaves out hasPrevious, which follows from page 2.
        const auto page = PaginatedResponse<QString>::fromJson(
            j(R"({"items":["x","y"],"pagination":{"page":2,"total":12},"metadata":{"unread":4}})"),
            [](const ordered_json& e) { return Json::qstr(e.get<std::string>()); });
        QCOMPARE(page.items, (QList<QString>{"x", "y"}));
        QCOMPARE(page.pagination.page, 2);
        QVERIFY(page.pagination.hasPrevious);
        QCOMPARE(*page.metadata, j(R"({"unread":4})"));
    }

    void responseOfTheWrongShapeIsAFormatError_data()
    {
        QTest::addColumn<QString>("json");
        // Each row has one part of the wrong shape: items must be a list, pagination and metadata
        // must be maps. The empty items list in the last two rows is valid, so the other part is
        // what throws.
        QTest::newRow("items map") << R"({"items":{"a":1}})";
        QTest::newRow("pagination list") << R"({"items":[],"pagination":[]})";
        QTest::newRow("metadata text") << R"({"items":[],"metadata":"x"})";
    }
    void responseOfTheWrongShapeIsAFormatError()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, PaginatedResponse<Item>::fromJson(ordered_json::parse(json.toStdString())));
    }

    void parserFailurePropagates()
    {
        // The first element is good and the second is a 7, which Item refuses. One bad element
        // fails the whole page; it is not dropped.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PaginatedResponse<Item>::fromJson(j(R"({"items":[{"id":"a"},7]})")));
    }

    // extractData then fromJson: page, limit, total, totalPages, hasNext, hasPrevious, item count.
    void extractDataNormalisesEveryReplyShape_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<int>>("expected");
        const QString twenty = QStringLiteral("[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]");
        // The missing values are computed from the counters: 45 items at 20 a page make 3 pages,
        // and 2 × 20 = 40 is below 45, so another page follows. On page 3, 60 is past 45 and
        // hasNext turns 0.
        QTest::newRow("envelope, flat, page 2")
            << QStringLiteral(R"({"status":"success","data":{"items":%1,"total":45,"page":2,"limit":20}})").arg(twenty)
            << QList<int>{2, 20, 45, 3, 1, 1, 20};
        QTest::newRow("envelope, flat, page 3")
            << QStringLiteral(R"({"status":"success","data":{"items":%1,"total":45,"page":3,"limit":20}})").arg(twenty)
            << QList<int>{3, 20, 45, 3, 0, 1, 20};
        // A limit of 0 must not lead to a division by zero: totalPages stays 0. The total falls
        // back to the 2 items, and 1 × 0 is below 2, so hasNext is 1.
        QTest::newRow("flat, limit 0") << R"({"items":[1,2],"limit":0})" << QList<int>{1, 0, 2, 0, 1, 0, 2};
        QTest::newRow("flat, no counters") << R"({"items":[1,2,3]})" << QList<int>{1, 20, 3, 1, 0, 0, 3};
        // The given hasNext stands although 1 × 20 already covers the total of 1.
        QTest::newRow("flat, hasNext given") << R"({"items":[1],"hasNext":true,"total":1})" << QList<int>{1, 20, 1, 1, 1, 0, 1};
        // Counters sent as text are converted here, before fromJson, which on its own refuses a
        // total given as text.
        QTest::newRow("flat, counters as text")
            << R"({"items":[1],"limit":"10","total":"30"})" << QList<int>{1, 10, 30, 3, 1, 0, 1};
        // A body that already has a pagination map keeps its numbers; only the missing hasPrevious
        // is filled in, from page 4.
        QTest::newRow("envelope, standard")
            << R"({"status":"success","data":{"items":[1],"pagination":{"page":4,"limit":1,"total":9,"totalPages":9,"hasNext":true}}})"
            << QList<int>{4, 1, 9, 9, 1, 1, 1};
        QTest::newRow("map without items") << R"({"status":"success","data":{"count":3}})" << QList<int>{1, 20, 0, 1, 0, 0, 0};
        // A body that isn't a map gives an empty page, not an error. The list's three elements are
        // not taken as items, and the limit is 0, where a map without items gets 20.
        QTest::newRow("bare list") << "[1,2,3]" << QList<int>{1, 0, 0, 0, 0, 0, 0};
        QTest::newRow("text") << R"("oops")" << QList<int>{1, 0, 0, 0, 0, 0, 0};
    }
    void extractDataNormalisesEveryReplyShape()
    {
        QFETCH(QString, body);
        QFETCH(QList<int>, expected);
        const ordered_json data = PaginatedResponse<int>::extractData(ordered_json::parse(body.toStdString()));
        // The parser is passed because int has no fromJson of its own.
        const auto page = PaginatedResponse<int>::fromJson(data, [](const ordered_json& e) { return e.get<int>(); });
        const PaginationMeta& m = page.pagination;
        QCOMPARE((QList<int>{m.page, m.limit, m.total, m.totalPages, int(m.hasNext), int(m.hasPrevious), int(page.items.size())}),
                 expected);
    }
};

class TrackedEventTest : public QObject {
    Q_OBJECT
private slots:
    void readsAndWritesTheRecord()
    {
        const auto e = TrackedEvent::fromJson(j(R"({"id":"e1","userId":"u1","title":"Board meeting",
            "date":"2026-05-01T09:30:00.000Z","type":"content_post","createdAt":"2026-04-01T00:00:00Z",
            "updatedAt":"2026-04-02T00:00:00Z","assets":["a.png"]})"));
        // The type is read from lower case but written back in upper case further down.
        QCOMPARE(e.type, EventType::contentPost);
        // The input names neither source nor status, so these two are the defaults.
        QCOMPARE(e.source, QStringLiteral("MANUAL"));
        QCOMPARE(e.status, QStringLiteral("ACTIVE"));
        QCOMPARE(e.date, QDateTime(QDate(2026, 5, 1), QTime(9, 30), Qt::UTC));
        const ordered_json out = e.toJson();
        // Eight keys came in and thirteen go out: absent fields are written too, the description
        // as null. Reading a missing key from a const object is not allowed, so the lines below
        // rely on those keys being there.
        QCOMPARE(out.size(), std::size_t(13));
        QCOMPARE(out["type"], ordered_json("CONTENT_POST"));
        QVERIFY(out["description"].is_null());
        // Unknown event text falls back to a member, unlike the message direction, which gives
        // none.
        QCOMPARE(EventTypeExtension::fromString(QStringLiteral("whatever")), EventType::special);
    }

    void missingRequiredFieldThrows()
    {
        // The date is present but can't be parsed, and that counts as failure just as a missing
        // one does; no default is put in its place.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, TrackedEvent::fromJson(j(R"({"id":"e1","userId":"u1","title":"x",
            "date":"not a date","createdAt":"2026-04-01T00:00:00Z","updatedAt":"2026-04-02T00:00:00Z"})")));
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, TrackedEvent::fromJson(j(R"({"id":"e1"})")));
    }
};

APP_TEST_CLASS(WireEnumTest)
APP_TEST_CLASS(PaginationTest)
APP_TEST_CLASS(TrackedEventTest)
#include "test_wire_models.moc"
