// The home widget record, its preview getters, the provider metadata copy and the layout records.
#include "models/dashboard_config.h"
#include "models/home_widget.h"
#include "models/widget_provider.h"
#include "test_main.h"
#include "utils/app_clock.h"

namespace {
// Builds the least widget the getters need. The JSON must be well formed, because a syntax error
// throws here, before the getter under test is reached.
HomeWidget withMetadata(const char* json)
{
    HomeWidget w;
    w.id = QStringLiteral("w");
    w.createdAt = AppClock::now();
    w.metadata = ordered_json::parse(json);
    return w;
}
// A std::set is walked in the order of the enumeration and holds no duplicates, so the names come
// out in a fixed order whatever the order in the JSON.
QStringList sizeNames(const std::set<WidgetTileSize>& sizes)
{
    QStringList out;
    for (auto s : sizes)
        out << WidgetEnums::name(s);
    return out;
}
}  // namespace

class WidgetModelTest : public QObject {
    Q_OBJECT
private slots:
    // A widget with no metadata must be readable by all of these getters without a throw. The one
    // reading that isn't empty or zero is the size, which falls back to small.
    void noMetadataGivesEmptyReadings()
    {
        HomeWidget w;
        QVERIFY(HomeWidgetPreview::previewItems(w).isEmpty());
        QVERIFY(HomeWidgetPreview::trackingHealth(w).isEmpty());
        QVERIFY(HomeWidgetPreview::pendingMemoryCaptures(w).isEmpty());
        QVERIFY(HomeWidgetPreview::suggestedActions(w).isEmpty());
        QCOMPARE(HomeWidgetPreview::previewRemainder(w), 0);
        QCOMPARE(sizeNames(HomeWidgetPreview::supportedSizes(w)), QStringList{"small"});
        QVERIFY(!HomeWidgetPreview::previewVisual(w));
        QVERIFY(!HomeWidgetPreview::actionQueue(w));
        QVERIFY(!HomeWidgetPreview::playbar(w));
        QVERIFY(!HomeWidgetPreview::analysis(w));
        QVERIFY(!w.supportsResync());
    }

    // An entry that isn't an object is left out without a gap, so "b", third in the JSON, is at
    // index 1.
    void previewItemsSkipNonObjects()
    {
        const auto items = HomeWidgetPreview::previewItems(
            withMetadata(R"({"previewItems": [{"id": "a", "title": "A"}, "text", {"id": "b", "title": "B", "subtitle": "s"}]})"));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].id, QStringLiteral("b"));
        QCOMPARE(items[1].subtitle.value_or(QString()), QStringLiteral("s"));
    }

    // Stricter than for a stray entry: an object in the list with a missing or wrongly typed field
    // isn't skipped but fails the whole getter. A caller must expect WidgetPayloadError even when
    // the other items are good.
    void malformedItemFailsTheGetter_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("id missing") << R"({"title": "A"})";
        QTest::newRow("title a number") << R"({"id": "a", "title": 3})";
        QTest::newRow("trailing a text") << R"({"id": "a", "title": "A", "trailing": "x"})";
        QTest::newRow("meta a list") << R"({"id": "a", "title": "A", "meta": []})";
        QTest::newRow("subtitle a number") << R"({"id": "a", "title": "A", "subtitle": 1})";
    }
    void malformedItemFailsTheGetter()
    {
        QFETCH(QString, item);
        // The pointer from constData() belongs to a temporary that lives until the end of this
        // statement, which is long enough because withMetadata() parses the text before it
        // returns.
        const HomeWidget w = withMetadata(("{\"previewItems\": [" + item + "]}").toUtf8().constData());
        QVERIFY_THROWS_EXCEPTION(WidgetPayloadError, HomeWidgetPreview::previewItems(w));
        // The stored map is untouched by a failed reading.
        QCOMPARE(w.metadata->at("previewItems").size(), size_t(1));
    }

    void remainderAndSizes_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<qint64>("remainder");
        QTest::addColumn<QStringList>("sizes");
        // A real number is cut, not rounded: 2.7 gives 2. A number written as text, as in the next
        // row, isn't converted and gives 0.
        QTest::newRow("real remainder") << R"({"previewRemainder": 2.7})" << qint64(2) << QStringList{"small"};
        QTest::newRow("text remainder") << R"({"previewRemainder": "5"})" << qint64(0) << QStringList{"small"};
        QTest::newRow("empty sizes") << R"({"supportedSizes": []})" << qint64(0) << QStringList{"small"};
        // A name that isn't known reads as small, so "huge" puts small into the set, and the set's
        // order places it before medium.
        QTest::newRow("unknown size") << R"({"supportedSizes": ["medium", "huge"]})" << qint64(0)
                                      << QStringList{"small", "medium"};
        // Entries that aren't texts are skipped, and a list with nothing else leaves no size at
        // all. The fallback to small applies to an empty list, not to an empty result, so callers
        // can meet an empty set.
        QTest::newRow("no text sizes") << R"({"supportedSizes": [1, 2]})" << qint64(0) << QStringList{};
    }
    void remainderAndSizes()
    {
        QFETCH(QString, metadata);
        QFETCH(qint64, remainder);
        QFETCH(QStringList, sizes);
        const HomeWidget w = withMetadata(metadata.toUtf8().constData());
        QCOMPARE(HomeWidgetPreview::previewRemainder(w), remainder);
        QCOMPARE(sizeNames(HomeWidgetPreview::supportedSizes(w)), sizes);
    }

    // Names are compared with their case. "Warning" isn't a known tone and falls back to neutral,
    // and a missing trailing kind falls back to badge.
    void enumerationNamesAreExact()
    {
        QCOMPARE(WidgetEnums::toneFromName(QStringLiteral("Warning")), PreviewTone::neutral);
        QCOMPARE(WidgetEnums::toneFromName(QStringLiteral("warning")), PreviewTone::warning);
        QCOMPARE(WidgetEnums::trailingKindFromName(std::nullopt), PreviewTrailingKind::badge);
        QCOMPARE(WidgetEnums::visualKindFromName(QStringLiteral("donut")), WidgetVisualKind::donut);
        QCOMPARE(WidgetEnums::tileSizeFromName(QStringLiteral("large")), WidgetTileSize::large);
    }

    void expansionBlocks()
    {
        const auto item = HomeWidgetPreviewItem::fromJson(
            ordered_json::parse(R"({"id": "a", "title": "A", "expansion": {"blocks": [
            {"kind": "text", "value": 3}, {"kind": "meter", "label": "L", "value": "x"}, {"kind": "chart"},
            {"kind": "meter", "label": "Fill", "value": 1.4, "tone": "success"},
            {"kind": "rows", "items": [{"subtitle": "s"}, "skip"]}, {"kind": "text", "label": "T", "value": "v"}]}})"));
        QVERIFY(item.expansion);
        // Three of the six blocks are dropped: the text whose value is a number, the meter whose
        // value is a text, and the unknown kind. The meter, the rows and the last text stay in
        // their order and move up to 0, 1 and 2; std::get throws if a block there is of another
        // type.
        QCOMPARE(item.expansion->blocks.size(), 3);
        const auto& meter = std::get<MeterDetailBlock>(item.expansion->blocks[0]);
        // The value 1.4 is over the top of the meter and is cut to 1.
        QCOMPARE(meter.clampedValue(), 1.0);
        QCOMPARE(meter.tone, PreviewTone::success);
        const auto& rows = std::get<RowsDetailBlock>(item.expansion->blocks[1]);
        // The text "skip" is left out, while the object without a title stays, with an empty
        // title. A missing title is no error in a row, though it is one in a preview item.
        QCOMPARE(rows.items.size(), 1);
        QCOMPARE(rows.items[0].title, QString());
        QCOMPARE(std::get<TextDetailBlock>(item.expansion->blocks[2]).value, QStringLiteral("v"));

        // When no block is usable, the expansion is still an object but an empty one, so callers
        // have to ask isEmpty() and not just whether there is an expansion.
        const auto onlyBadText = WidgetItemExpansion::fromJson(
            ordered_json::parse(R"({"blocks": [{"kind": "text", "value": 1}]})"));
        QVERIFY(onlyBadText.isEmpty());
    }

    void visualsParseAsThemselves()
    {
        const auto visual = HomeWidgetPreview::previewVisual(withMetadata(R"({"previewVisual": {"kind": "statGrid",
            "stats": [{"label": "Entrances", "value": 1840}, {"value": true}, "x"], "labels": ["a"], "series": [1, 2.5]}})"));
        QVERIFY(visual);
        QCOMPARE(visual->kind, WidgetVisualKind::statGrid);
        // The text "x" is dropped and the two objects stay. Their values become texts, 1840 as
        // "1840" and true as "true", and the missing label becomes an empty text.
        QCOMPARE(visual->stats.size(), 2);
        QCOMPARE(visual->stats[0].value, QStringLiteral("1840"));
        QCOMPARE(visual->stats[1].label, QString());
        QCOMPARE(visual->stats[1].value, QStringLiteral("true"));
        QCOMPARE(visual->series, (QList<double>{1, 2.5}));
        QVERIFY(!visual->xAxisLabels);
        QCOMPARE(*visual->labels, QStringList{"a"});
        // Whole numbers of the series come out as reals, 1 as 1.0. xAxisLabels was not given and
        // is left out, not written as null, while the tones are written with their default.
        QCOMPARE(
            visual->toJson().dump(),
            R"({"kind":"statGrid","series":[1.0,2.5],"labels":["a"],"tone":"neutral","stats":[{"label":"Entrances","value":"1840","tone":"neutral"},{"label":"","value":"true","tone":"neutral"}]})");
        QVERIFY(HomeWidgetPreview::previewVisual(withMetadata(R"({"previewVisual": {"kind": "donut"}})"))->kind ==
                WidgetVisualKind::donut);
        // The series isn't lenient like the stats: a number given as text fails the whole visual,
        // as skipping it would shift the points after it.
        QVERIFY_THROWS_EXCEPTION(WidgetPayloadError,
                                 HomeWidgetPreview::previewVisual(withMetadata(R"({"previewVisual": {"series": [1, "2"]}})")));
    }

    void defaultsOfSmallRecords()
    {
        const auto actions = HomeWidgetPreview::suggestedActions(withMetadata(R"({"suggestedActions": [{"title": "Call"}]})"));
        QCOMPARE(actions[0].actionLabel, QStringLiteral("Open"));
        QCOMPARE(actions[0].toJson().dump(), R"({"title":"Call","tone":"neutral","actionLabel":"Open","route":""})");
        // An empty object is enough for a playbar, which then gets its default title; without the
        // key there is none.
        QCOMPARE(HomeWidgetPreview::playbar(withMetadata(R"({"playbar": {}})"))->title, QStringLiteral("Audio summary"));
        const auto analysis = HomeWidgetPreview::analysis(withMetadata(R"({"analysis": {"bullets": ["a", 1, "b"]}})"));
        QCOMPARE(analysis->bullets, (QStringList{"a", "b"}));
        // The flag must be the JSON value true. The text "true" counts as false.
        QVERIFY(!withMetadata(R"({"supportsResync": "true"})").supportsResync());
        QVERIFY(withMetadata(R"({"supportsResync": true})").supportsResync());
    }

    void actionQueue()
    {
        const auto queue = HomeWidgetPreview::actionQueue(withMetadata(R"({"actionQueue": {"items": [
            {"id": "1", "sourceTimestamp": "2026-12-14T10:00:00Z", "contextStatus": "cold-start", "payload": {"vip": true, "messageMode": "template-required"}},
            {"id": "2", "sourceTimestamp": "yesterday", "contextStatus": "Insufficient"}, 7],
            "bulkOperators": [{"id": "b", "count": 3.9}, {"id": "c", "appliesTo": "all"}]}})"));
        QVERIFY(queue);
        // The bare 7 is dropped, which leaves the two objects.
        QCOMPARE(queue->items.size(), 2);
        const ActionItem& first = queue->items[0];
        // The time arrives in UTC and is kept as the same instant in local time. toJson() turns it
        // back, which is why the text below ends in Z again.
        QCOMPARE(first.sourceTimestamp, QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC).toLocalTime());
        QCOMPARE(first.sourceTimestamp.timeSpec(), Qt::LocalTime);
        QCOMPARE(first.contextStatus, ActionItemContextStatus::coldStart);
        QVERIFY(first.isVip());
        QCOMPARE(first.messageMode().value_or(QString()), QStringLiteral("template-required"));
        // The status is read from "cold-start" but written as "coldStart", so the text that goes
        // out isn't the text that came in.
        QCOMPARE(Json::qstr(first.toJson()["contextStatus"]), QStringLiteral("coldStart"));
        QCOMPARE(Json::qstr(first.toJson()["sourceTimestamp"]), QStringLiteral("2026-12-14T10:00:00.000Z"));
        QCOMPARE(first.primaryAction.label, QStringLiteral("Send"));
        QCOMPARE(first.primaryAction.kind, QStringLiteral("send"));
        const ActionItem& second = queue->items[1];
        // "yesterday" is no timestamp, and the item gets the current time in its place. The clock
        // has moved on since the parsing, hence a range of five seconds instead of an exact
        // comparison.
        QVERIFY(qAbs(second.sourceTimestamp.secsTo(AppClock::now())) < 5);
        QCOMPARE(second.contextStatus, ActionItemContextStatus::sufficient);
        // Cut, not rounded: 3.9 gives 3. The same operator names no scope and is written out with
        // the default "sufficient-context".
        QCOMPARE(queue->bulkOperators[0].count, 3);
        QCOMPARE(Json::qstr(queue->bulkOperators[0].toJson()["appliesTo"]), QStringLiteral("sufficient-context"));
        QCOMPARE(queue->bulkOperators[1].appliesTo, BulkOperatorScope::all);

        QVERIFY(!ActionQueue{}.hasRenderableContent());
        // The text for an empty queue is something to show by itself, so a queue without items can
        // still be worth drawing.
        ActionQueue synthesis;
        synthesis.synthesisOnEmpty = QStringLiteral("All done");
        QVERIFY(synthesis.hasRenderableContent());
    }

    void widgetToJsonWritesEveryKey()
    {
        HomeWidget w;
        w.id = QStringLiteral("tasks_overdue");
        w.type = WidgetType::alert;
        w.priority = WidgetPriority::high;
        w.title = QStringLiteral("Overdue Tasks");
        w.icon = 57808;
        w.iconAsset = QStringLiteral("assets/icons/tasks.svg");
        // 0xFFC0392B is 4290787627 in decimal. It is over the range of a signed 32-bit integer, so
        // it must be written as a wider or unsigned number to stay positive.
        w.color = 0xFFC0392B;
        w.createdAt = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
        const ordered_json j = w.toJson();
        // Fields without a value are written as null here and not left out, and the keys have a
        // fixed order. iconAsset is set above but isn't among the keys.
        QCOMPARE(
            j.dump(),
            R"({"id":"tasks_overdue","type":"alert","priority":"high","title":"Overdue Tasks","subtitle":null,)"
            R"("description":null,"icon":57808,"color":4290787627,"actionLabel":null,"actionRoute":null,"action":null,)"
            R"("isDismissible":true,"createdAt":"2026-12-15T09:30:00.000","dismissedAt":null,"metadata":null,"isFresh":true})");
    }

    void metadataCopiesPreviewKeysByType_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("metadata");
        // With nothing to copy the result is no metadata at all, not an empty object.
        QTest::newRow("no preview key") << R"({"overdueCount": 3})"
                                        << "null";
        QTest::newRow("only resync") << R"({"supportsResync": true})"
                                     << R"({"supportsResync":true})";
        // A key of the wrong type is left out without an error, and the rest is still copied. An
        // empty list has the right type, so previewItems stays.
        QTest::newRow("wrong types left out")
            << R"({"previewRemainder": "2", "previewVisual": [], "shapeId": 4, "supportsResync": "true", "previewItems": []})"
            << R"({"previewItems":[]})";
        // The output follows the function's own order, not the input's: shapeId comes first though
        // it was third. The remainder is copied as 3.5, uncut, and title isn't a key that is
        // copied.
        QTest::newRow("real remainder kept, key order fixed")
            << R"({"subject": {"id": "s"}, "previewRemainder": 3.5, "shapeId": "tasks", "title": "T"})"
            << R"({"shapeId":"tasks","previewRemainder":3.5,"subject":{"id":"s"}})";
        QTest::newRow("widget settings kept when texts")
            << R"({"actionPolicy": "Ping me", "synthesisFocus": 3, "widgetInstanceId": "wi-1"})"
            << R"({"widgetInstanceId":"wi-1","actionPolicy":"Ping me"})";
    }
    void metadataCopiesPreviewKeysByType()
    {
        QFETCH(QString, data);
        QFETCH(QString, metadata);
        const ordered_json module = ordered_json::parse(data.toStdString());
        const auto built = buildWidgetMetadata(&module);
        QCOMPARE(QString::fromStdString(built ? built->dump() : "null"), metadata);
        QVERIFY(!buildWidgetMetadata(nullptr));
    }

    void layoutRecords()
    {
        // A size that isn't known becomes medium, the order 2.9 is cut to 2, and a missing hidden
        // means false. Written back, the record holds these corrected values.
        const auto c = WidgetCustomization::fromJson(ordered_json::parse(R"({"shapeId": "a", "size": "huge", "order": 2.9})"));
        QCOMPARE(c.size, WidgetSizeOption::medium);
        QCOMPARE(c.order, 2);
        QVERIFY(!c.hidden);
        QCOMPARE(c.toJson().dump(), R"({"shapeId":"a","size":"medium","order":2,"hidden":false})");
        QVERIFY_THROWS_EXCEPTION(WidgetPayloadError, WidgetCustomization::fromJson(ordered_json::parse(R"({"shapeId": "a"})")));
        QVERIFY_THROWS_EXCEPTION(WidgetPayloadError, DashboardConfig::fromJson(ordered_json::parse(R"({"customizations": []})")));
        // An entry that isn't an object fails the whole configuration, where the preview lists
        // would skip it. A null in place of the list, as below, is accepted and means no
        // customizations.
        QVERIFY_THROWS_EXCEPTION(WidgetPayloadError, DashboardConfig::fromJson(
                                                         ordered_json::parse(R"({"seedLayoutId": "s", "customizations": [1]})")));
        QCOMPARE(DashboardConfig::fromJson(ordered_json::parse(R"({"seedLayoutId": "s", "customizations": null})"))
                     .customizations.size(),
                 0);

        // The title falls back to the shapeId, and "Operating" with its capital isn't a known
        // group and becomes general. The number 2 in matches is turned into text and kept, unlike
        // in the bullets of an analysis.
        const auto entry = CatalogEntry::fromJson(
            ordered_json::parse(R"({"shapeId": "tasks", "group": "Operating", "matches": ["a", 2]})"));
        QCOMPARE(entry.title, QStringLiteral("tasks"));
        QCOMPARE(entry.group, CatalogGroup::general);
        QCOMPARE(entry.matches, (QStringList{"a", "2"}));
        QCOMPARE(CatalogEntry::fromJson(ordered_json::parse(R"({"shapeId": "x", "group": "watching"})")).group,
                 CatalogGroup::watching);
        // An exception without a status shows null in the brackets.
        QCOMPARE(DashboardConfigException(QStringLiteral("boom"), std::nullopt).toString(),
                 QStringLiteral("DashboardConfigException(null): boom"));
    }
};

APP_TEST_CLASS(WidgetModelTest)
#include "test_widget_models.moc"
