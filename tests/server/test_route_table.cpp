// The local service's route table and list pages, in-process: a second registration of one route
// is refused naming both domains, a collection's own route can be answered specially without a
// second registration, and every paged list follows one rule.
#include "internal.h"
#include "test_main.h"

#include <climits>

using ordered_json = nlohmann::ordered_json;  // the service's own JSON type
using ls::Role;

namespace {
// The two payloads differ so that a test can tell which handler a route ended up with. The tests
// never call the second one; it only fills the handler argument of a registration.
void answered(ls::Request&, ls::Response& res) { res.success(ordered_json("special")); }
void other(ls::Request&, ls::Response& res) { res.success(ordered_json("other")); }

// One call to add, kept as data. It holds bare pointers, so the strings must outlive the test
// rows; the literals used below do.
struct Registration {
    const char* domain;
    Role role;
    const char* method;
    const char* pattern;
};
}  // namespace
// Test columns carry the list as a Qt metatype. The macro specialises a global template, so it has
// to stand outside the anonymous namespace and before the first addColumn.
Q_DECLARE_METATYPE(QList<Registration>)

// The table is built by domains in turn; what a test arranges is a list of registrations.
class LocalServiceRouteTableTest : public QObject {
    Q_OBJECT

    // The refusal's text, or "" when every registration was taken.
    static QString build(const QList<Registration>& registrations)
    {
        ls::Routes table;
        // The first refusal ends the loop, so later registrations are not tried. Only
        // std::logic_error counts as a refusal; any other exception leaves build and fails the
        // test.
        try {
            for (const auto& r : registrations) {
                // The domain is state of the table, not an argument of add, so it must be set
                // before each add for a refusal to name the right one.
                table.domain = r.domain;
                table.add(r.role, r.method, r.pattern, &other);
            }
        } catch (const std::logic_error& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

private slots:
    void secondRegistrationIsRefused_data()
    {
        QTest::addColumn<QList<Registration>>("registrations");
        QTest::addColumn<QStringList>("named");  // in the refusal; empty: accepted
        const Registration records{"records", Role::api, "GET", "/tasks/:id"};
        QTest::newRow("a domain lands on a generic reader")
            << QList<Registration>{records, {"tasks", Role::api, "GET", "/tasks/:id"}}
            << QStringList{"GET /tasks/:id", "\"records\"", "\"tasks\""};
        // The phrase pins the order of the names too: first holder, then newcomer.
        QTest::newRow("twice in one domain") << QList<Registration>{{"conversation", Role::api, "GET", "/conversations/:id"},
                                                                    {"conversation", Role::api, "GET", "/conversations/:id"}}
                                             << QStringList{"\"conversation\" and again by \"conversation\""};
        // A parameter's name does not tell routes apart: /tasks/7 fits both patterns.
        QTest::newRow("parameters named apart")
            << QList<Registration>{records, {"tasks", Role::api, "GET", "/tasks/:taskId"}} << QStringList{"\"records\""};
        // This row varies two things at once, the method's case and a trailing slash. It is
        // refused only if both are evened out before comparing.
        QTest::newRow("method in lower case")
            << QList<Registration>{records, {"tasks", Role::api, "get", "/tasks/:id/"}} << QStringList{"\"tasks\""};
        // The roles differ, yet a GET of /tasks/7 on the api port would fit both routes, so
        // comparing roles for equality is not enough.
        QTest::newRow("every port meets one")
            << QList<Registration>{records, {"test hooks", Role::any, "GET", "/tasks/:x"}} << QStringList{"\"test hooks\""};
        QTest::newRow("another method") << QList<Registration>{records, {"tasks", Role::api, "PATCH", "/tasks/:id"}}
                                        << QStringList{};
        QTest::newRow("another port") << QList<Registration>{records, {"tasks", Role::ai, "GET", "/tasks/:id"}} << QStringList{};
        // /tasks/stats also fits /tasks/:id, but the patterns count as different. The row checks
        // acceptance only, not which route answers.
        QTest::newRow("a literal beside a parameter")
            << QList<Registration>{records, {"tasks", Role::api, "GET", "/tasks/stats"}} << QStringList{};
        QTest::newRow("one more segment") << QList<Registration>{records, {"tasks", Role::api, "GET", "/tasks/:id/notes"}}
                                          << QStringList{};
    }
    void secondRegistrationIsRefused()
    {
        QFETCH(QList<Registration>, registrations);
        QFETCH(QStringList, named);
        const QString refusal = build(registrations);
        // An accepted row needs its own check: with nothing named, the loop below would run zero
        // times and pass even on a refusal.
        if (named.isEmpty()) {
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            return;
        }
        for (const QString& part : named)
            QVERIFY2(refusal.contains(part), qPrintable(refusal));
    }

    // A collection's single-record read answered by its domain's own handler: one route, the
    // special answer, the collection's authentication kept.
    void collectionRouteAnsweredSpecially()
    {
        ls::Routes table;
        table.domain = "conversation";
        table.collection(Role::api, "/conversations", "conversations").handle("GET", "/conversations/:id", &answered);
        // The checks inside the loop prove nothing if no route matches, so matches are counted.
        // Zero would mean the read is gone, two that a second route was added beside it.
        int reads = 0;
        for (const auto& route : table.routes)
            if (route.method == "GET" && route.segments == std::vector<std::string>{"conversations", ":id"}) {
                ++reads;
                ls::Request req;
                ls::Response res;
                // The handler is called directly, with no authentication before it, so the
                // requirement is checked on the route's options instead.
                route.handler(req, res);
                QCOMPARE(ordered_json::parse(res.body)["data"], ordered_json("special"));
                QVERIFY(route.options.requireAuth && route.options.requireBrand);
            }
        QCOMPARE(reads, 1);
        // Answering the route specially does not free it: a plain add of the same route is still
        // refused.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, table.add(Role::api, "GET", "/conversations/:id", &other));
        // handle replaces a route the collection already has. A pattern it does not have is
        // refused rather than added.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 table.collection(Role::api, "/notes", "notes").handle("GET", "/notes/:id/versions", &answered));
    }

    // page, limit, item count -> items on the page (first..last), total pages, hasNext, hasPrevious.
    void pagesFollowOneRule_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("expected");  // first item, items, totalPages, hasNext, hasPrevious, page
        QTest::newRow("empty list") << 1 << 20 << 0 << QList<int>{-1, 0, 0, 0, 0, 1};
        // hasPrevious follows the page number alone, so it is set here although there are no pages
        // at all.
        QTest::newRow("empty list, later page") << 3 << 20 << 0 << QList<int>{-1, 0, 0, 0, 1, 3};
        QTest::newRow("empty list, everything") << 1 << 0 << 0 << QList<int>{-1, 0, 0, 0, 0, 1};
        QTest::newRow("first page") << 1 << 2 << 5 << QList<int>{0, 2, 3, 1, 0, 1};
        // Page 3 with limit 2 starts at item (3 - 1) * 2 = 4, the last of five, and 5 / 2 rounded
        // up gives three pages.
        QTest::newRow("short last page") << 3 << 2 << 5 << QList<int>{4, 1, 3, 0, 1, 3};
        // A page past the end is reported as asked, not pulled back to 3, while one below 1 is
        // raised to 1.
        QTest::newRow("past the end") << 4 << 2 << 5 << QList<int>{-1, 0, 3, 0, 1, 4};
        QTest::newRow("page below one") << -7 << 2 << 5 << QList<int>{0, 2, 3, 1, 0, 1};
        // Limit 0 means everything, so the requested page 2 becomes page 1 with nothing before it.
        QTest::newRow("everything on one page") << 2 << 0 << 5 << QList<int>{0, 5, 1, 0, 0, 1};
        // Neither (page - 1) * limit nor count + limit - 1 fits an int here, so slice must reach
        // these values without overflowing.
        QTest::newRow("largest page and limit") << INT_MAX << INT_MAX << 5 << QList<int>{-1, 0, 1, 0, 1, INT_MAX};
    }
    void pagesFollowOneRule()
    {
        QFETCH(int, page);
        QFETCH(int, limit);
        QFETCH(int, count);
        QFETCH(QList<int>, expected);
        std::vector<ordered_json> items;
        for (int i = 0; i < count; ++i)
            items.push_back(ordered_json{{"n", i}});
        const ls::Page p = ls::Page::slice(items, page, limit);
        // Each item's n is its index in the full list, so the front item shows where the slice
        // began. front() on an empty vector is undefined, hence -1.
        const int first = p.items.empty() ? -1 : p.items.front()["n"].get<int>();
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE((QList<int>{first, int(p.items.size()), p.totalPages, int(p.hasNext), int(p.hasPrevious), p.page}), expected);
        QCOMPARE(p.total, count);
        QCOMPARE(p.toJson()["pagination"]["totalPages"], ordered_json(expected[2]));
    }

    // The helpers route files share.
    void handlerHelpers()
    {
        QCOMPARE(ls::text(ordered_json{{"a", "x"}, {"b", 1}}, "a"), "x");
        QCOMPARE(ls::text(ordered_json{{"b", 1}}, "b"), "");
        // An array holding "a" has no key "a"; text gives an empty string instead of throwing.
        QCOMPARE(ls::text(ordered_json::array({"a"}), "a"), "");
        QCOMPARE(ls::lower("Ana@Example.COM"), "ana@example.com");

        // Without a principal there is no caller to scope by: refused, never an empty scope.
        ls::Request anonymous;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ls::callerScope(anonymous));
        ls::Request acting;
        acting.principal = ls::Principal();
        acting.principal->userId = "member";
        acting.principal->brand = "mendara";
        acting.principal->actingFor = "leader";
        const ls::Scope scope = ls::callerScope(acting);
        QCOMPARE(scope.brand, "mendara");
        // The owner is the user acted for, not the caller's own userId "member".
        QCOMPARE(scope.owner, "leader");
    }

    void bodyObject_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("status");  // 0: taken
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("none") << QByteArray() << 0 << QByteArray("{}");
        QTest::newRow("null") << QByteArray("null") << 0 << QByteArray("{}");
        QTest::newRow("object") << QByteArray(R"({"a":1})") << 0 << QByteArray(R"({"a":1})");
        QTest::newRow("list") << QByteArray("[1]") << 400 << QByteArray("{}");
        QTest::newRow("not JSON") << QByteArray("a=1") << 400 << QByteArray("{}");
    }
    void bodyObject()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ls::Request req;
        req.body = raw.toStdString();
        const ordered_json parsed = ls::parseJson(req.body);
        // An empty body and an unparsable one both leave hasJson false; only the body's emptiness
        // tells "none", which is taken, from "not JSON", which gets 400.
        req.hasJson = !req.body.empty() && !parsed.is_discarded();
        if (req.hasJson)
            req.json = parsed;
        ls::Response res;
        ordered_json got;
        QCOMPARE(ls::bodyObject(req, res, got), status == 0);
        // A taken body must leave the response untouched, which is read as 0 to match the status
        // column.
        QCOMPARE(res.kind == ls::Response::Kind::none ? 0 : res.status, status);
        // got starts as JSON null, which does not equal {}, so bodyObject has to set an empty
        // object even when it refuses.
        QCOMPARE(got, ordered_json::parse(body.toStdString()));
    }
};

// The route table's code reaches the store only from handlers these tests never run.
ls::Store& ls::store() { throw std::logic_error("no store in the route table's tests"); }
// Returns the record unchanged, giving the route table's code a definition to link against.
ls::Json ls::publicRecord(Json record) { return record; }

APP_TEST_CLASS(LocalServiceRouteTableTest)
#include "test_route_table.moc"
