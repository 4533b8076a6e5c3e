// The briefing's choices: module ids and colours, the hero pick, rail entries, the hero's wording
// and the goals' status and time left.
#include "test_main.h"
#include "widgets/dashboard/briefing_logic.h"
#include "widgets/dashboard/briefing_presenter.h"
#include "utils/app_clock.h"

#include <QSet>
#include <QTest>

using nlohmann::ordered_json;
using namespace BriefingLogic;

namespace {
// Builds a widget from literal metadata. The default "{}" gives an empty object, and malformed
// JSON throws out of the test, because parse is called with its exceptions on.
HomeWidget w(const QString& id, const char* metadata = "{}")
{
    HomeWidget x;
    x.id = id;
    x.title = id + QStringLiteral(" title");
    x.metadata = ordered_json::parse(metadata);
    return x;
}
// Metadata with a single suggested action. Both arguments go into the JSON unescaped, so a quote
// or backslash in a title would break the parse in wa.
QString action(const char* tone, const char* title = "Do it")
{
    return QStringLiteral(R"({"suggestedActions":[{"title":"%1","tone":"%2"}]})").arg(QLatin1String(title), QLatin1String(tone));
}
// As w, for metadata already held in a QString, such as what action returns. The parsed value
// replaces the empty object that w set.
HomeWidget wa(const QString& id, const QString& metadata)
{
    HomeWidget x = w(id);
    x.metadata = ordered_json::parse(metadata.toStdString());
    return x;
}
}  // namespace

// Each case builds its widgets in memory and keeps nothing in the class, so the slots can run in
// any order. Qt Test pairs a slot with its table by the _data suffix, so the two must be renamed
// together.
class TestBriefingLogic : public QObject {
    Q_OBJECT
private slots:
    void moduleIds_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("module");
        // Only the part after the last dot counts, and its hyphens become underscores.
        QTest::newRow("prefixed kebab") << "acme.v2.messaging-queue"
                                        << "messaging_queue";
        QTest::newRow("plain") << "tasks"
                               << "tasks";
        QTest::newRow("no shape uses the id") << ""
                                              << "widget_id";
    }
    void moduleIds()
    {
        QFETCH(QString, shape);
        QFETCH(QString, module);
        HomeWidget x = w(QStringLiteral("widget_id"));
        // For the empty row the key is left out altogether, so the case covers a missing shapeId,
        // not an empty one.
        if (!shape.isEmpty())
            x.metadata = ordered_json{{"shapeId", Json::sstr(shape)}};
        QCOMPARE(moduleIdOf(x), module);
    }

    void paletteHash()
    {
        // The value is that of h = h * 31 + character, starting from 0: 97, then 97 * 31 + 98 =
        // 3105, then 3105 * 31 + 99 = 96354. The remainder by 12 is 6. Another hash would move
        // modules to other colours.
        QCOMPARE(BriefingLogic::paletteHash(QStringLiteral("abc")), 96354u);
        QCOMPARE(BriefingLogic::paletteHash(QStringLiteral("abc")) % 12, 6u);
        QCOMPARE(BriefingLogic::paletteHash(QStringLiteral("tasks")) % 12, 10u);
    }

    void moduleColours()
    {
        QList<HomeWidget> list;
        for (int i = 0; i < 13; ++i)
            list << w(QStringLiteral("module_%1").arg(i));
        // A repeated id must not take a new colour: had module_0 been given one held by modules 1
        // to 11, the set below would have fewer than 12 entries.
        list << w(QStringLiteral("module_0"));
        const auto colors = assignModuleColors(list);
        QSet<quint32> firstTwelve;
        for (int i = 0; i < 12; ++i)
            firstTwelve.insert(colors.value(QStringLiteral("module_%1").arg(i)));
        QCOMPARE(firstTwelve.size(), 12);
        // With twelve colours in use the thirteenth module may repeat one, but not the one just
        // before it.
        QVERIFY(colors.value("module_12") != colors.value("module_11"));
    }

    // The hero is given as an index into the list, with -1 for none. In the first case the
    // critical tone at index 1 beats the earlier warning, and the second critical at index 2 does
    // not displace it.
    void heroPick()
    {
        const struct {
            const char* name;
            QList<HomeWidget> widgets;
            int hero;
        } cases[] = {
            {"critical after warning wins",
             {wa("a", action("warning")), wa("b", action("critical")), wa("c", action("critical"))},
             1},
            {"warning when no critical", {wa("a", action("info")), wa("b", action("warning"))}, 1},
            {"analysis needs rows too",
             {w("a", R"({"analysis":{}})"), w("b", R"({"analysis":{},"previewItems":[{"id":"1","title":"t"}]})")},
             1},
            {"a queue with items last",
             {w("a", R"({"actionQueue":{"items":[]}})"), w("b", R"({"actionQueue":{"items":[{"id":"q"}]}})")},
             1},
            {"nothing", {w("a")}, -1},
        };
        // The case name is the failure message, as there are no data rows here to name it; the
        // first mismatch ends the loop.
        for (const auto& c : cases)
            QVERIFY2(pickHero(c.widgets) == c.hero, c.name);
    }

    void railEntries()
    {
        const auto stats = railEntry(w("x", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"a","value":1}]}})"));
        QVERIFY(stats);
        // The count is of rows, not of stats: a stat grid alone earns an entry, with count 0.
        QCOMPARE(stats->count, 0);
        QVERIFY(!railEntry(w("x")));
        const auto news = railEntry(
            w("x", R"({"shapeId":"a.b.news-watch","previewItems":[{"id":"1","title":"T","subtitle":""}]})"));
        QCOMPARE(news->label, QStringLiteral("Stories to watch"));
        // The row's subtitle is empty, so the context falls back to its title.
        QCOMPARE(news->subtitle.value_or(QString()), QStringLiteral("T"));
    }

    // A row's context never says its caption again: a headline that is the count and caption
    // gives way to the first row, and to nothing when every context restates it.
    void railContextNeverRestatesTheRow_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("subtitle");
        // A fragment without its outer braces, kept as a QString so that the raw literals around
        // it can be joined with +.
        const QString rows = QStringLiteral(R"("previewItems":[{"id":"i0","title":"Ruth Adeyemi","subtitle":"Reply drafted"}])");
        QTest::newRow("headline with a count")
            << R"({"shapeId":"inbox_queue",)" + rows + R"(,"analysis":{"headline":"2 emails ready for your decision"}})"
            << "Reply drafted";
        // The comparison ignores letter case and surrounding spaces as well as a leading count.
        QTest::newRow("headline without one")
            << R"({"shapeId":"inbox_queue",)" + rows + R"(,"analysis":{"headline":" Emails Ready For Your Decision "}})"
            << "Reply drafted";
        QTest::newRow("a headline of its own")
            << R"({"shapeId":"inbox_queue",)" + rows + R"(,"analysis":{"headline":"Ruth needs a repair date"}})"
            << "Ruth needs a repair date";
        QTest::newRow("nothing else to say")
            << R"({"shapeId":"inbox_queue","previewItems":[{"id":"i0","title":"2 emails ready for your decision"}]})"
            << "";
    }
    void railContextNeverRestatesTheRow()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, subtitle);
        const auto entry = railEntry(wa("x", metadata));
        QVERIFY(entry);
        QCOMPARE(entry->label, QStringLiteral("Emails ready for your decision"));
        // An absent subtitle and an empty one both pass as "" here.
        QCOMPARE(entry->subtitle.value_or(QString()), subtitle);
    }

    void briefingLeavesGoalsOutOfTheRailsAndDimsTheHero()
    {
        // None of these has a shapeId, so their ids choose the section. The critical action makes
        // the first one the hero, yet it stays in its rail, marked isHero.
        const QList<HomeWidget> list{
            wa("news_watch",
               QStringLiteral(
                   R"({"previewItems":[{"id":"1","title":"T"}],"suggestedActions":[{"title":"Go","tone":"critical"}]})")),
            w("goals", R"({"previewItems":[]})"), w("tasks", R"({"previewItems":[{"id":"t","title":"Late"}]})")};
        const auto b = BriefingPresenter::present(list, AppClock::now());
        QCOMPARE(b.value("watching").toList().size(), 1);
        QVERIFY(b.value("watching").toList().first().toMap().value("isHero").toBool());
        QCOMPARE(b.value("needsYou").toList().first().toMap().value("label").toString(), QStringLiteral("Overdue tasks"));
        QVERIFY(b.value("goals").toList().isEmpty());
        QCOMPARE(b.value("hero").toMap().value("title").toString(), QStringLiteral("Go"));
        QVERIFY(!b.value("empty").toBool());
    }

    // Widgets with nothing in them yet show nothing in the briefing: it says so, for the page's
    // empty state; one row anywhere, a stat or a goal with rows is something to show.
    void briefingWithNothingToShow_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("empty");
        QTest::newRow("only empty widgets") << R"({"previewItems":[]})" << true;
        QTest::newRow("a row") << R"({"previewItems":[{"id":"1","title":"Late"}]})" << false;
        QTest::newRow("a stat") << R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"a","value":1}]}})" << false;
    }
    void briefingWithNothingToShow()
    {
        QFETCH(QString, second);
        QFETCH(bool, empty);
        // The bytes behind constData live until the end of this declaration, which is enough
        // because w parses them at once.
        const QList<HomeWidget> list{w("tasks", R"({"previewItems":[]})"), w("calendar", second.toUtf8().constData())};
        QCOMPARE(BriefingPresenter::present(list, AppClock::now()).value("empty").toBool(), empty);
        // Goals are kept out of the rails, so they need their own check that rows there count as
        // something to show.
        const QList<HomeWidget> goals{w("goals", R"({"previewItems":[{"id":"g","title":"Grow"}]})")};
        QVERIFY(!BriefingPresenter::present(goals, AppClock::now()).value("empty").toBool());
    }

    void heroWording()
    {
        const auto info = wa(
            "h",
            QStringLiteral(R"({"suggestedActions":[{"title":"Act","tone":"info"}],"previewItems":[{"id":"1","title":"Row"}]})"));
        // An info action does not name the hero, so the first row's title does; a warning action,
        // below, comes before the row.
        QCOMPARE(heroTitle(info), QStringLiteral("Row"));
        const auto warn = wa(
            "h", QStringLiteral(
                     R"({"suggestedActions":[{"title":"Act","tone":"warning"}],"previewItems":[{"id":"1","title":"Row"}]})"));
        QCOMPARE(heroTitle(warn), QStringLiteral("Act"));
        const auto analysis = w("h", R"({"analysis":{"headline":"H","bullets":["a","b","c"]}})");
        // The headline counts towards the limit of three, so "c" is dropped.
        QCOMPARE(heroSeeingBullets(analysis), QStringList({"H", "a", "b"}));
        HomeWidget empty = w("h", R"({"analysis":{},"previewItems":[{"id":"1","title":"r","subtitle":"rs"}]})");
        empty.subtitle = QStringLiteral("ws");
        // With no headline or bullets, the widget's own subtitle comes first and then the row's.
        QCOMPARE(heroSeeingBullets(empty), QStringList({"ws", "rs"}));
        QCOMPARE(heroToneColor(heroTone(w("h"))), 0xFFD97548u);
        // A widget without metadata still has a tone and so a colour, but no next line.
        QVERIFY(!heroDoingNextLine(w("h")));
    }

    void goals_data()
    {
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("days");
        // Days are cut towards zero: 36 hours is 1.5 days and reads 1, 30 hours past reads
        // "overdue 1d", and 12 hours reads "today". A missing status counts as active, while an
        // unknown one, in the last row, has no label.
        QTest::newRow("36 h ahead") << QByteArray(R"({"horizonEnd":"2025-03-09T00:00:00Z"})") << "Active"
                                    << "1d to go";
        QTest::newRow("30 h past") << QByteArray(R"({"status":"off_pace","horizonEnd":"2025-03-06T06:00:00Z"})") << "Behind pace"
                                   << "overdue 1d";
        QTest::newRow("12 h ahead") << QByteArray(R"({"status":"abandoned","horizonEnd":"2025-03-08T00:00:00Z"})") << "Abandoned"
                                    << "today";
        QTest::newRow("unknown status, bad date") << QByteArray(R"({"status":"later","horizonEnd":"soon"})") << ""
                                                  << "";
    }
    void goals()
    {
        QFETCH(QByteArray, meta);
        QFETCH(QString, label);
        QFETCH(QString, days);
        const auto goal = HomeWidgetPreviewItem::fromJson(
            {{"id", "g"}, {"title", "Goal"}, {"meta", ordered_json::parse(meta.toStdString())}});
        // A fixed moment in UTC, matching the Z of the horizon dates, keeps the hour differences
        // in the row names true whatever the clock or time zone.
        const QDateTime now(QDate(2025, 3, 7), QTime(12, 0), QTimeZone::utc());
        QCOMPARE(goalStatusLabel(goalStatus(goal)).value_or(QString()), label);
        QCOMPARE(daysToHorizonLabel(goal, now).value_or(QString()), days);
    }
};

APP_TEST_CLASS(TestBriefingLogic)
#include "test_briefing_logic.moc"
