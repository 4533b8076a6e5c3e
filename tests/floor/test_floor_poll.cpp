// The zone pages' poll against the demo media host and its hooks, with the view model's clock
// injected: a plain GET at once carrying none of the app's headers, the caption from the answer's
// time, the screen context's envelope, failed or malformed answers keeping the last numbers, never
// two polls at once, and an answer dropped once the page is gone.
#include "floor_fixtures.h"
#include "pages/floor/floor_zone_view_model.h"
#include "test_main.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using floortest::waitUntil;

class TestFloorPoll : public QObject {
    Q_OBJECT
    std::unique_ptr<floortest::DemoMediaHost> host;
    const QDateTime t0 = QDateTime(QDate(2026, 12, 17), QTime(11, 59, 48), Qt::UTC);
    const QByteArray goodBody = R"({"metrics":{"total_humans":9,"avg_human_activity_score":85,"alert_count":1},
        "zone_occupancy":{"Seating Zone":4,"Service Zone":3,"lounge zone":2,"Entry Zone":2},
        "last_updated":"2026-12-17T11:59:48Z"})";

    std::unique_ptr<FloorZoneViewModel> model(const QString& kind, const QString& zone)
    {
        auto vm = std::make_unique<FloorZoneViewModel>();
        vm->setKind(kind);
        vm->setZoneId(zone);
        vm->setClock([this] { return t0.addSecs(12); });
        return vm;
    }
    static bool waitPoll(FloorZoneViewModel& vm, int ms = 8000)
    {
        return waitUntil([&] { return !vm.fetchInFlight(); }, ms);
    }
    static QStringList values(const FloorZoneViewModel& vm)
    {
        QStringList out;
        for (const QVariant& s : vm.stats())
            out << s.toMap().value("value").toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        host = std::make_unique<floortest::DemoMediaHost>();
        if (!host->running)
            QSKIP("the demo media host did not start (DEMO_MEDIA_HOST_BIN)");
    }
    void init()
    {
        host->reset();
        host->setMetrics(goodBody);
    }
    void cleanupTestCase() { host.reset(); }

    void firstPollCarriesNoAppHeaders()
    {
        auto vm = model("restaurant", FloorZoneViewModel::restaurantZoneKey());
        SingleEntityScreenContext context;
        QVERIFY(!context.buildSnapshot());  // nothing until the page starts
        vm->start(&context);
        QVERIFY(vm->fetchInFlight());
        QCOMPARE(vm->pollTimer().interval(), 30000);
        QVERIFY(vm->pollTimer().isActive());
        // Before the answer: the envelope has no live numbers.
        QVERIFY(!Json::field(context.buildSnapshot()->modules.first().envelope, "liveHeadcount"));
        QVERIFY(waitPoll(*vm));
        QCOMPARE(vm->caption(), QStringLiteral("Saffron Table · Front floor · live · updated 12s ago"));
        QCOMPARE(values(*vm), (QStringList{"9", "85", "1"}));
        QCOMPARE(vm->cameraTone(), QStringLiteral("warning"));
        QCOMPARE(vm->accentColor(), QColor(0xD97548));
        QVariantList zones = vm->zones();
        QCOMPARE(zones[0].toMap().value("name").toString(), QStringLiteral("Seating Zone"));
        QCOMPARE(zones[0].toMap().value("count").toInt(), 4);
        QCOMPARE(zones[2].toMap().value("count").toInt(), 0);  // "lounge zone" is not "Lounge Zone"

        const QVariantList journal = host->journal();
        QCOMPARE(journal.size(), 1);
        const QVariantMap request = journal.first().toMap();
        QCOMPARE(request.value("method").toString(), QStringLiteral("GET"));
        QCOMPARE(request.value("target").toString(), QStringLiteral("/api/metrics"));
        const QVariantMap headers = request.value("headers").toMap();
        for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
            const QString name = it.key().toLower();
            QVERIFY2(name != "authorization" && name != "x-brand" && name != "x-client-type" && name != "cookie",
                     qPrintable(name));
        }

        const auto snapshot = context.buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("restaurant_floor.detail"));
        QCOMPARE(snapshot->targetEntityId.value_or(QString()), FloorZoneViewModel::restaurantZoneKey());
        QCOMPARE(snapshot->modules.size(), 1);
        const auto& module = snapshot->modules.first();
        QCOMPARE(module.moduleId, QStringLiteral("restaurant_floor.detail"));
        QCOMPARE(module.title, QStringLiteral("This floor zone"));
        QCOMPARE(module.itemCount, 1);
        QCOMPARE(QByteArray::fromStdString(module.envelope.dump()),
                 QByteArray(R"({"id":"saffron-table-front-floor","title":"Front Floor — Saffron Table",)"
                            R"("label":"Saffron Table · Front floor","liveHeadcount":9,"liveAlertCount":1})"));
        vm->dispose();
        QVERIFY(!vm->pollTimer().isActive());
    }

    void failedAnswersKeepTheLastNumbers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("500") << "error500";
        QTest::newRow("metrics a list") << "metrics_list";
        QTest::newRow("hang past 4 s") << "hang";
    }
    void failedAnswersKeepTheLastNumbers()
    {
        QFETCH(QString, mode);
        auto vm = model("retail", FloorZoneViewModel::retailZoneKey());
        vm->start();
        QVERIFY(waitPoll(*vm));
        QCOMPARE(values(*vm), (QStringList{"9", "85", "1"}));
        host->setMetrics(R"({"metrics":{"total_humans":50,"avg_human_activity_score":10,"alert_count":0}})");
        host->next(mode);
        QSignalSpy finished(vm.get(), &FloorZoneViewModel::fetchFinished);
        vm->fetch();
        QVERIFY(vm->fetchInFlight());
        // A tick while the poll waits does nothing: still one request out.
        vm->fetch();
        QVERIFY(waitPoll(*vm));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(host->metricsRequests(), 2);
        QCOMPARE(values(*vm), (QStringList{"9", "85", "1"}));
        QCOMPARE(vm->caption(), QStringLiteral("Riverside Mall · Main concourse · live · updated 12s ago"));
        // The next good answer is taken.
        vm->fetch();
        QVERIFY(waitPoll(*vm));
        QCOMPARE(values(*vm), (QStringList{"50", "10", "0"}));
    }

    // A host that trickles its answer or stops answering: the poll ends within its limit, the
    // numbers stay, the caption tells their age as it grows, and the next poll that is answered
    // takes the new numbers.
    void stalledHostAgesTheCaption_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("a byte every 400 ms") << "trickle";
        QTest::newRow("no answer") << "hang";
    }
    void stalledHostAgesTheCaption()
    {
        QFETCH(QString, mode);
        QDateTime clock = t0.addSecs(12);
        auto vm = model("restaurant", FloorZoneViewModel::restaurantZoneKey());
        vm->setClock([&clock] { return clock; });
        vm->start();
        QVERIFY(waitPoll(*vm));
        QCOMPARE(vm->caption(), QStringLiteral("Saffron Table · Front floor · live · updated 12s ago"));
        host->next(mode);
        clock = t0.addSecs(75);
        QElapsedTimer took;
        took.start();
        vm->fetch();
        QVERIFY(vm->fetchInFlight());
        QVERIFY2(waitPoll(*vm, 12000), qPrintable(QString::number(took.elapsed())));
        QVERIFY2(took.elapsed() < FloorZoneViewModel::pollTimeoutMs + 1500, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(values(*vm), (QStringList{"9", "85", "1"}));
        QCOMPARE(vm->caption(), QStringLiteral("Saffron Table · Front floor · live · updated 1m ago"));
        // Answered again: polling goes on and takes the new numbers.
        host->setMetrics(R"({"metrics":{"total_humans":3,"avg_human_activity_score":20,"alert_count":0},
            "last_updated":"2026-12-17T12:00:58Z"})");
        clock = t0.addSecs(80);
        vm->fetch();
        QVERIFY(waitPoll(*vm));
        QCOMPARE(values(*vm), (QStringList{"3", "20", "0"}));
        QCOMPARE(vm->caption(), QStringLiteral("Saffron Table · Front floor · live · updated 10s ago"));
    }

    void disposeDropsTheAnswerInFlight()
    {
        auto vm = model("restaurant", FloorZoneViewModel::restaurantZoneKey());
        vm->start();
        QVERIFY(vm->fetchInFlight());
        vm->dispose();
        QVERIFY(!vm->pollTimer().isActive());
        // The poll that was out has ended: its reply finished (cut off, or answered) and reached
        // the view model, which took nothing from it.
        QVERIFY(waitPoll(*vm, 15000));
        QVERIFY(!vm->hasMetrics());
        QCOMPARE(vm->caption(), QStringLiteral("Saffron Table · Front floor · connecting…"));
        vm->fetch();  // a tick after dispose polls no more
        // Had it polled, the poll would be out until the host had journaled it and answered.
        QVERIFY(waitPoll(*vm, 15000));
        QVERIFY(host->metricsRequests() <= 1);
        QVERIFY(!vm->hasMetrics());
    }

    void fallbackZoneStillPolls()
    {
        auto vm = model("retail", "no-such-zone");
        QCOMPARE(vm->caption(), QStringLiteral("— · connecting…"));
        vm->start();
        QVERIFY(waitPoll(*vm));
        QCOMPARE(vm->title(), QStringLiteral("Floor"));
        QCOMPARE(vm->caption(), QStringLiteral("— · live · updated 12s ago"));
        QStringList order;
        for (const QVariant& z : vm->zones())
            order << z.toMap().value("name").toString() + "=" + z.toMap().value("count").toString();
        QCOMPARE(order, (QStringList{"Entry Zone=2", "Service Zone=3", "Lounge Zone=0", "Seating Zone=4"}));
    }
};

APP_TEST_CLASS(TestFloorPoll)
#include "test_floor_poll.moc"
