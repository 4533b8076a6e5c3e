// The screen snapshot on the wire, the dashboard registry, the route-bound active context and the
// page mixins that install builders into it.
#include "models/strict_json.h"
#include "state/active_screen_context.h"
#include "state/screen_context_registry.h"
#include "test_main.h"
#include "widgets/mixins/screen_context_mixins.h"
#include "widgets/screen_context_scope.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <memory>

namespace {
// Builds a module in one expression so a test spells out just what it compares. The id and title
// go through fromLatin1, so keep those literals to Latin-1 text. Left to its defaults a module
// counts one item, has no summary and carries an empty object as envelope; the absent summary
// matters, because its key is then left out of the JSON.
ScreenSnapshotModule module(const char* id, const char* title, qint64 count = 1, std::optional<QString> summary = std::nullopt,
                            ordered_json envelope = ordered_json::object())
{
    ScreenSnapshotModule m;
    m.moduleId = QString::fromLatin1(id);
    m.title = QString::fromLatin1(title);
    m.itemCount = count;
    m.summary = std::move(summary);
    m.envelope = std::move(envelope);
    return m;
}

// The snapshot's JSON text with its capture time fixed, so the whole document compares as text.
std::string wire(ScreenSnapshot s)
{
    // Anchored at both ends, with exactly three fraction digits and a closing Z. A local time or a
    // stamp without milliseconds makes wire() return the explaining text instead of JSON, so the
    // caller's comparison fails and shows the offending value.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
    if (!iso.match(s.capturedAt).hasMatch())
        return "capturedAt not in the wire form: " + Json::sstr(s.capturedAt);
    // Replaced only after the form was checked, and only in this function's own copy: the snapshot
    // is taken by value, so the caller's keeps its real capture time.
    s.capturedAt = QStringLiteral("2026-12-15T08:00:00.000Z");
    return s.toJson().dump();
}

// Flattens a snapshot to "id:title,id:title" in module order, so one text comparison covers
// membership, order and titles. An absent snapshot and one without modules both give the empty
// string; a test that cares about the difference has to look at the optional itself.
std::string moduleIds(const std::optional<ScreenSnapshot>& s)
{
    std::string out;
    // The conditional yields a temporary list, a copy of the modules or an empty one, which the
    // range-for keeps alive until the loop ends.
    for (const auto& m : s ? s->modules : QList<ScreenSnapshotModule>{})
        out += (out.empty() ? "" : ",") + Json::sstr(m.moduleId) + ":" + Json::sstr(m.title);
    return out;
}
}  // namespace

// The class has no fields: a slot builds the registry or context it needs on its own stack, so the
// slots can run in any order. Qt Test feeds a slot from the rows of the slot with the same name
// plus "_data".
class ScreenContextTest : public QObject {
    Q_OBJECT
private slots:
    // The whole document as the assistant receives it, for the dashboard, a detail page and a list page.
    void snapshotWireJson()
    {
        // The name given to the registry comes out as the snapshot's "source".
        ScreenContextRegistry registry(QStringLiteral("dashboard"));
        registry.registerModule(QStringLiteral("tasks_today"),
                                module("tasks_today", "Tasks due today", 8, QStringLiteral("3 due before noon"),
                                       {{"shapeId", "tasks_today"}, {"subject", "Acme"}}));
        // A module that counts nothing is still sent, with itemCount 0. It has no summary, so that
        // key is absent rather than null, while the envelope is written even when empty.
        registry.registerModule(QStringLiteral("reviews"), module("reviews", "Reviews", 0));
        // ordered_json writes keys in insertion order, so comparing the text also fixes the order
        // of the keys. Reordering the writes in toJson() breaks this test even though the document
        // means the same.
        const std::string dashboard =
            R"({"source":"dashboard","capturedAt":"2026-12-15T08:00:00.000Z","modules":[)"
            R"({"moduleId":"tasks_today","title":"Tasks due today","itemCount":8,"summary":"3 due before noon",)"
            R"("envelope":{"shapeId":"tasks_today","subject":"Acme"}},)"
            R"({"moduleId":"reviews","title":"Reviews","itemCount":0,"envelope":{}}]})";
        QCOMPARE(wire(*registry.snapshot()), dashboard);

        // The id is a number here on purpose: the envelope keeps it as 42, while targetEntityId
        // carries it as the text "42".
        const ordered_json note{{"id", 42}, {"title", "Q3 plan"}, {"body", "Draft"}};
        const std::string detail = R"({"source":"notes.detail","capturedAt":"2026-12-15T08:00:00.000Z","modules":[)"
                                   R"({"moduleId":"notes.detail","title":"This note","itemCount":1,)"
                                   R"("envelope":{"id":42,"title":"Q3 plan","body":"Draft"}}],"targetEntityId":"42"})";
        // For a single record the given name serves twice, as the snapshot's source and as the id
        // of its one module.
        QCOMPARE(wire(SingleEntityScreenContext::snapshotOf(QStringLiteral("notes.detail"), QStringLiteral("This note"), note)),
                 detail);

        ScreenSnapshot goals;
        goals.source = QStringLiteral("goals.list");
        // A real time is needed although wire() overwrites it, because wire() first checks its
        // form and an empty capturedAt would fail there.
        goals.capturedAt = ScreenSnapshot::capturedNow();
        goals.modules = {module("goals.empty", "Goals", 0, QStringLiteral("No goals yet."))};
        // The enum value goes out as "add_goal". With no target entity set, the targetEntityId key
        // is left out, so intent is the last key.
        goals.intent = ScreenIntent::addGoal;
        const std::string list = R"({"source":"goals.list","capturedAt":"2026-12-15T08:00:00.000Z","modules":[)"
                                 R"({"moduleId":"goals.empty","title":"Goals","itemCount":0,"summary":"No goals yet.",)"
                                 R"("envelope":{}}],"intent":"add_goal"})";
        QCOMPARE(wire(goals), list);
    }

    void capturedAtIsUtcWithMilliseconds()
    {
        // The zone lies 3600 seconds east of UTC, so 09:30:05.007 local becomes 08:30:05.007Z.
        // Seven milliseconds also show that the fraction is padded to three digits.
        const QDateTime local(QDate(2026, 12, 15), QTime(9, 30, 5, 7), QTimeZone(3600));
        QCOMPARE(ScreenSnapshot::capturedAtText(local), QStringLiteral("2026-12-15T08:30:05.007Z"));
    }

    void parseLenientAboutAbsentValues_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");  // the parsed document written back
        // A fractional count is cut to a whole one, 2.9 to 2, and the list entry "text" is skipped
        // because it is not an object. An absent source falls back to "dashboard" and an absent
        // title to empty text.
        QTest::newRow("only modules")
            << R"({"modules":[{"moduleId":"m","itemCount":2.9},"text"]})"
            << R"({"source":"dashboard","capturedAt":"","modules":[{"moduleId":"m","title":"","itemCount":2,"envelope":{}}]})";
        // A null is treated like an absent key: no exception, the same defaults, and no null
        // written back.
        QTest::newRow("nulls") << R"({"source":null,"capturedAt":null,"modules":null,"intent":null,"targetEntityId":null})"
                               << R"({"source":"dashboard","capturedAt":"","modules":[]})";
        QTest::newRow("intent kept")
            << R"({"source":"goals.list","modules":[],"intent":"add_goal","targetEntityId":"g1"})"
            << R"({"source":"goals.list","capturedAt":"","modules":[],"intent":"add_goal","targetEntityId":"g1"})";
        // A text that names no known intent is dropped quietly, while an intent that is not text
        // at all throws, as the strict cases below show.
        QTest::newRow("unknown intent dropped") << R"({"modules":[],"intent":"add_task"})"
                                                << R"({"source":"dashboard","capturedAt":"","modules":[]})";
        // Counts are cut towards zero, so -3.7 becomes -3 and not -4. An envelope that is an array
        // is replaced by an empty object instead of failing the parse.
        QTest::newRow("envelope not an object")
            << R"({"modules":[{"moduleId":"m","envelope":[1],"itemCount":-3.7}]})"
            << R"({"source":"dashboard","capturedAt":"","modules":[{"moduleId":"m","title":"","itemCount":-3,"envelope":{}}]})";
        // 1e300 does not fit a qint64, and converting such a double directly is undefined in C++.
        // The parser has to clamp first, which gives the largest qint64.
        QTest::newRow("huge count stays in range")
            << R"({"modules":[{"itemCount":1e300}]})"
            << R"({"source":"dashboard","capturedAt":"","modules":[{"moduleId":"","title":"","itemCount":9223372036854775807,"envelope":{}}]})";
    }
    void parseLenientAboutAbsentValues()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        // Writing the parsed snapshot back makes the filled-in defaults visible, so a row can
        // state its whole result as one text.
        const auto s = ScreenSnapshot::fromJson(ordered_json::parse(json.toStdString()));
        QCOMPARE(QString::fromStdString(s.toJson().dump()), expected);
    }

    void parseStrictAboutWrongTypes_data()
    {
        QTest::addColumn<QString>("json");
        // A row holds one field of the wrong JSON type and leaves the others out. Absent fields
        // are accepted, as the lenient cases show, so the exception can come only from the field
        // the row is named after.
        QTest::newRow("source") << R"({"source":5})";
        QTest::newRow("capturedAt") << R"({"capturedAt":true})";
        QTest::newRow("intent") << R"({"intent":1})";
        QTest::newRow("targetEntityId") << R"({"targetEntityId":42})";
        QTest::newRow("moduleId") << R"({"modules":[{"moduleId":7}]})";
        QTest::newRow("title") << R"({"modules":[{"title":{}}]})";
        QTest::newRow("summary") << R"({"modules":[{"summary":[]}]})";
        QTest::newRow("itemCount text") << R"({"modules":[{"itemCount":"3"}]})";
    }
    void parseStrictAboutWrongTypes()
    {
        QFETCH(QString, json);
        // The row's text is valid JSON, so the inner parse passes and the refusal comes from
        // fromJson(). The macro accepts just ModelParseError or a type derived from it; another
        // exception fails the row.
        QVERIFY_THROWS_EXCEPTION(ModelParseError, ScreenSnapshot::fromJson(ordered_json::parse(json.toStdString())));
    }

    void registryKeepsInsertionOrder()
    {
        ScreenContextRegistry registry(QStringLiteral("dashboard"));
        QVERIFY(!registry.snapshot());  // no module: no snapshot at all
        registry.registerModule(QStringLiteral("a"), module("a", "first"));
        registry.registerModule(QStringLiteral("b"), module("b", "B"));
        // Registering a known id replaces the entry where it stands: "a" keeps the first place and
        // takes the title "second", instead of moving behind "b".
        registry.registerModule(QStringLiteral("a"), module("a", "second"));
        // An empty id registers nothing, which is why the comparison below lists two modules.
        registry.registerModule(QString(), module("", "ignored"));
        QCOMPARE(moduleIds(registry.snapshot()), std::string("a:second,b:B"));
        // Removing an id that was never registered is a no-op and leaves both entries alone.
        registry.unregisterModule(QStringLiteral("missing"));
        registry.unregisterModule(QStringLiteral("a"));
        QCOMPARE(moduleIds(registry.snapshot()), std::string("b:B"));
        registry.clearAll();
        QVERIFY(!registry.snapshot());
    }

    // Two tiles of one module: the one that goes away leaves the other's entry in place.
    void twoTilesOfOneModuleKeepEachOther()
    {
        // Declared before the scopes so that it is destroyed after them: a scope that goes away
        // still changes its registry.
        ScreenContextRegistry registry(QStringLiteral("dashboard"));
        auto first = std::make_unique<ScreenContextScope>();
        auto second = std::make_unique<ScreenContextScope>();
        auto other = std::make_unique<ScreenContextScope>();
        // The registry has to be set before componentComplete(), which is where the scopes enter
        // their modules.
        for (auto* s : {first.get(), second.get(), other.get()})
            s->setRegistryForTesting(&registry);
        first->setModuleId(QStringLiteral("reviews"));
        first->setTitle(QStringLiteral("Reviews A"));
        other->setModuleId(QStringLiteral("tasks"));
        other->setTitle(QStringLiteral("Tasks"));
        second->setModuleId(QStringLiteral("reviews"));
        second->setTitle(QStringLiteral("Reviews B"));
        // Called by hand because no QML engine creates these scopes. The order matters: "reviews"
        // takes the first place through the first tile, "tasks" the second, and then the second
        // tile takes over the "reviews" entry without moving it.
        first->componentComplete();
        other->componentComplete();
        second->componentComplete();
        QCOMPARE(moduleIds(registry.snapshot()), std::string("reviews:Reviews B,tasks:Tasks"));
        // The tile whose title showed goes first. The registry must fall back to the entry of the
        // tile that remains, in the same place, and drop "reviews" only when that one goes as
        // well.
        second.reset();
        QCOMPARE(moduleIds(registry.snapshot()), std::string("reviews:Reviews A,tasks:Tasks"));
        first.reset();
        QCOMPARE(moduleIds(registry.snapshot()), std::string("tasks:Tasks"));
    }

    void tileScopeModule()
    {
        ScreenContextRegistry registry(QStringLiteral("dashboard"));
        ScreenContextScope a, b;
        a.setRegistryForTesting(&registry);
        b.setRegistryForTesting(&registry);
        a.setModuleId(QStringLiteral("digest"));
        a.setTitle(QStringLiteral("Digest"));
        a.setSummary(QStringLiteral("Two new"));
        // The item count is the previewed items plus the remainder, here 3 + 5 = 8.
        a.setPreviewItemCount(3);
        a.setPreviewRemainder(5);
        b.setModuleId(QStringLiteral("calendar"));
        b.setTitle(QStringLiteral("Calendar"));
        a.componentComplete();
        b.componentComplete();
        auto s = registry.snapshot();
        QCOMPARE(s->modules.at(0).itemCount, qint64(8));
        QCOMPARE(s->modules.at(0).summary.value(), QStringLiteral("Two new"));
        QCOMPARE(s->modules.at(1).envelope.dump(), std::string("{}"));  // no metadata: an empty object
        // The same id again replaces in place; a new id removes the old one.
        a.setTitle(QStringLiteral("Digest today"));
        QCOMPARE(moduleIds(registry.snapshot()), std::string("digest:Digest today,calendar:Calendar"));
        // Unlike a new title, a new id gives up the old place: the "digest" entry is removed and
        // "digest_v2" is added at the end, behind the calendar.
        a.setModuleId(QStringLiteral("digest_v2"));
        QCOMPARE(moduleIds(registry.snapshot()), std::string("calendar:Calendar,digest_v2:Digest today"));
        // A scope with a title but no module id registers nothing, so the count stays at the two
        // modules above.
        ScreenContextScope empty;
        empty.setRegistryForTesting(&registry);
        empty.setTitle(QStringLiteral("Nothing"));
        empty.componentComplete();
        QCOMPARE(registry.count(), 2);
    }

    void builderAnswersOnlyForItsRoute()
    {
        ActiveScreenContext ctx;
        QSignalSpy changed(&ctx, &ActiveScreenContext::changed);
        int calls = 0;
        // The counter shows when the builder is really run. The wrapped builder is kept in a
        // variable because the context compares identity: passing this very one again must not
        // notify.
        auto builder = makeScreenSnapshotBuilder([&]() -> std::optional<ScreenSnapshot> {
            ++calls;
            ScreenSnapshot s;
            s.source = QStringLiteral("notes.detail");
            return s;
        });
        QVERIFY(!ctx.snapshotForRoute(QStringLiteral("/notes/7")));
        ctx.setBuilder(builder, QStringLiteral("/notes/7"));
        QCOMPARE(changed.count(), 1);
        // A route that does not match is answered with none before the builder is called, so the
        // counter is still 0.
        QVERIFY(!ctx.snapshotForRoute(QStringLiteral("/notes/8")));
        QCOMPARE(calls, 0);
        QCOMPARE(ctx.snapshotForRoute(QStringLiteral("/notes/7"))->source, QStringLiteral("notes.detail"));
        QCOMPARE(calls, 1);
        ctx.setBuilder(builder, QStringLiteral("/notes/7"));  // the very same: nothing
        QCOMPARE(changed.count(), 1);
        // A new function object doing the same still notifies.
        ctx.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }), QStringLiteral("/notes/7"));
        QCOMPARE(changed.count(), 2);
        // A null builder clears the route as well, even though one is passed along, and notifies
        // once. Clearing an already empty context below stays silent.
        ctx.setBuilder(nullptr, QStringLiteral("/notes/7"));
        QVERIFY(!ctx.route());
        QCOMPARE(changed.count(), 3);
        ctx.setBuilder(nullptr);
        QCOMPARE(changed.count(), 3);
        // Without a route a builder answers for every path.
        ctx.setBuilder(builder);
        QVERIFY(ctx.snapshotForRoute(QStringLiteral("/anything")));
    }

    // A page going away clears only its own builder, never the one the page now shown installed.
    void disposedPageKeepsTheNextPagesBuilder()
    {
        // The context is declared before the pages so that it outlives them if a check fails
        // half-way: a page going away still reaches into it to withdraw its builder.
        ActiveScreenContext ctx;
        auto pageA = std::make_unique<ScreenContextRegistrar>();
        auto pageB = std::make_unique<ScreenContextRegistrar>();
        pageA->setContext(&ctx);
        pageB->setContext(&ctx);
        pageA->setBuildScreenSnapshot([] {
            ScreenSnapshot s;
            s.source = QStringLiteral("tasks.list");
            return std::optional<ScreenSnapshot>(s);
        });
        pageB->setBuildScreenSnapshot([] {
            ScreenSnapshot s;
            s.source = QStringLiteral("calendar");
            return std::optional<ScreenSnapshot>(s);
        });
        // Both pages are alive at once, as during a page change, and the second registration
        // replaces the first. When page A then goes, it must notice that the installed builder is
        // no longer its own.
        pageA->registerNow(QStringLiteral("/tasks"));
        pageB->registerNow(QStringLiteral("/calendar"));
        pageA.reset();
        QVERIFY(ctx.hasBuilder());
        QCOMPARE(ctx.snapshotForRoute(QStringLiteral("/calendar"))->source, QStringLiteral("calendar"));
        pageB.reset();
        QVERIFY(!ctx.hasBuilder());
    }

    void detailPageBuilder()
    {
        ActiveScreenContext ctx;
        SingleEntityScreenContext page;
        page.setContext(&ctx);
        page.setModuleId(QStringLiteral("updates.detail"));
        page.registerNow(QStringLiteral("/updates/u1"));
        QVERIFY(ctx.hasBuilder());
        QVERIFY(!ctx.snapshotForRoute(QStringLiteral("/updates/u1")));  // still loading
        // The record arrives after registration. The installed builder reads the page's current
        // record on each question, so it answers now without being installed again.
        page.setRecord(QVariantMap{{"id", "u1"}, {"headline", "Price change"}});
        const auto s = ctx.snapshotForRoute(QStringLiteral("/updates/u1"));  // no second registration
        QCOMPARE(s->targetEntityId.value(), QStringLiteral("u1"));
        // No title was set, so it is derived from the module id: "updates.detail" gives "This
        // update".
        QCOMPARE(s->modules.at(0).title, QStringLiteral("This update"));
        // QVariantMap keeps its keys sorted, so "headline" comes before "id" although the id was
        // put in first.
        const std::string envelope = R"({"headline":"Price change","id":"u1"})";
        QCOMPARE(s->modules.at(0).envelope.dump(), envelope);
        // A record without an id still gives a snapshot, just without a target entity.
        page.setRecord(QVariantMap{{"name", "no id"}});
        QVERIFY(!ctx.snapshotForRoute(QStringLiteral("/updates/u1"))->targetEntityId);
        page.setContextTitle(QStringLiteral("This approval"));
        QCOMPARE(ctx.snapshotForRoute(QStringLiteral("/updates/u1"))->modules.at(0).title, QStringLiteral("This approval"));
    }

    // A view model that serialises its record may go before the page's context does: the context
    // then answers none and never calls into it.
    void detailSerializerOfAViewModelThatWentIsNotCalled()
    {
        ActiveScreenContext ctx;
        SingleEntityScreenContext page;
        page.setContext(&ctx);
        page.setModuleId(QStringLiteral("notes.detail"));
        page.registerNow(QStringLiteral("/notes/n1"));
        // The owner's lifetime decides whether the serializer may run, because the function could
        // refer to the object that is gone.
        auto owner = std::make_unique<QObject>();
        int calls = 0;
        page.setSerializer(owner.get(), [&calls]() -> std::optional<ordered_json> {
            ++calls;
            return ordered_json{{"id", "n1"}};
        });
        QCOMPARE(ctx.snapshotForRoute(QStringLiteral("/notes/n1"))->targetEntityId.value(), QStringLiteral("n1"));
        owner.reset();
        QVERIFY(!ctx.snapshotForRoute(QStringLiteral("/notes/n1")));
        // The count stays at the one call made while the owner lived, so the empty answer came
        // without running the serializer.
        QCOMPARE(calls, 1);
    }

    // A list page answers with what it shows when the question is asked.
    void listPageSnapshotIsTakenAtQuestionTime()
    {
        ActiveScreenContext ctx;
        ScreenContextRegistrar page;
        page.setContext(&ctx);
        QString filter = QStringLiteral("open");
        // The filter is captured by reference and changed only after registration. A snapshot
        // built at registration time would still say "open".
        page.setBuildScreenSnapshot([&] {
            ScreenSnapshot s;
            s.source = QStringLiteral("tasks.list");
            s.modules = {module("tasks.list", "Tasks", 2, QStringLiteral("Filter: ") + filter)};
            return std::optional<ScreenSnapshot>(s);
        });
        page.registerNow(QStringLiteral("/tasks"));
        filter = QStringLiteral("done");
        QCOMPARE(ctx.snapshotForRoute(QStringLiteral("/tasks"))->modules.at(0).summary.value(), QStringLiteral("Filter: done"));
    }

    void defaultTitlesReadAsEnglish_data()
    {
        QTest::addColumn<QString>("moduleId");
        QTest::addColumn<QString>("title");
        // The default title drops ".detail", turns underscores into spaces and makes a plural
        // singular: "strategies" becomes "strategy" and "contact_lists" becomes "contact list".
        // Names that are already singular, such as "team", must pass unchanged.
        QTest::newRow("updates") << "updates.detail"
                                 << "This update";
        QTest::newRow("strategies") << "strategies.detail"
                                    << "This strategy";
        QTest::newRow("contact_lists") << "contact_lists.detail"
                                       << "This contact list";
        QTest::newRow("tracked_pages") << "tracked_pages.detail"
                                       << "This tracked page";
        QTest::newRow("team") << "team.detail"
                              << "This team";
        QTest::newRow("audit") << "audit.detail"
                               << "This audit";
        QTest::newRow("restaurant_floor") << "restaurant_floor.detail"
                                          << "This restaurant floor";
    }
    void defaultTitlesReadAsEnglish()
    {
        QFETCH(QString, moduleId);
        QFETCH(QString, title);
        QCOMPARE(SingleEntityScreenContext::defaultContextTitle(moduleId), title);
    }
};

APP_TEST_CLASS(ScreenContextTest)
#include "test_screen_context.moc"
