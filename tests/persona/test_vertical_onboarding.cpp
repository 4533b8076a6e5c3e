// The device's vertical-onboarding state: its stored form read back in every shape the store may
// hold, and the provider's writes (saved before anyone is told, the first load awaited, a failed
// save leaving the state as it was).
#include "providers/vertical_onboarding_provider.h"
#include "services/preferences.h"
#include "services/vertical_onboarding_service.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QtTest/QtTest>
#include <memory>
#include <stdexcept>

namespace {
// A store that keeps the state in memory and fails its writes while `failing` is set.
class FlakyOnboardingStore : public VerticalOnboardingService {
public:
    explicit FlakyOnboardingStore(VerticalOnboardingState stored = {}) : stored(std::move(stored)) {}
    QCoro::Task<VerticalOnboardingState> loadState() override
    {
        ++loads;
        co_return stored;
    }
    QCoro::Task<void> saveState(VerticalOnboardingState state) override
    {
        if (failing)
            throw std::runtime_error("disk full");
        stored = state;
        ++saves;
        co_return;
    }
    QCoro::Task<void> resetState() override
    {
        if (failing)
            throw std::runtime_error("disk full");
        stored = {};
        ++resets;
        co_return;
    }
    VerticalOnboardingState stored;
    bool failing = false;
    int loads = 0, saves = 0, resets = 0;
};

VerticalOnboardingState answered(const QString& vertical, QMap<QString, QString> selections, std::optional<QDateTime> at = {})
{
    VerticalOnboardingState s;
    s.verticalId = vertical;
    s.selections = std::move(selections);
    s.completedAt = std::move(at);
    return s;
}
}  // namespace

class VerticalOnboardingTest : public QObject {
    Q_OBJECT
private slots:
    void storedTextReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vertical");  // "-" for none
        QTest::addColumn<QStringList>("selections");
        QTest::addColumn<bool>("completed");
        QTest::newRow("a list") << "[]"
                                << "-" << QStringList{} << false;
        QTest::newRow("broken text") << "{\"verticalId\": "
                                     << "-" << QStringList{} << false;
        QTest::newRow("numeric completion") << R"({"verticalId":"poultry","selections":{},"completedAt":17})"
                                            << "poultry" << QStringList{} << false;
        QTest::newRow("non-string answers dropped")
            << R"({"verticalId":"default","selections":{"role":"founder","n":3,"o":{},"accountType":"self"}})"
            << "default" << QStringList{"accountType=self", "role=founder"} << false;
        QTest::newRow("numeric vertical: unreadable") << R"({"verticalId":5,"selections":{"role":"founder"}})"
                                                      << "-" << QStringList{} << false;
        QTest::newRow("selections not an object") << R"({"verticalId":"political","selections":["role"]})"
                                                  << "political" << QStringList{} << false;
        QTest::newRow("null vertical, stamped") << R"({"verticalId":null,"completedAt":"2026-12-17T09:30:00"})"
                                                << "-" << QStringList{} << true;
        QTest::newRow("unparsable time") << R"({"verticalId":"poultry","completedAt":"yesterday"})"
                                         << "poultry" << QStringList{} << false;
    }
    void storedTextReads()
    {
        QFETCH(QString, text);
        QFETCH(QString, vertical);
        QFETCH(QStringList, selections);
        QFETCH(bool, completed);
        const VerticalOnboardingState s = VerticalOnboardingService::decode(text);
        QCOMPARE(s.verticalId.value_or(QStringLiteral("-")), vertical);
        QStringList pairs;
        for (auto it = s.selections.cbegin(); it != s.selections.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        QCOMPARE(pairs, selections);
        QCOMPARE(s.completedAt.has_value(), completed);
    }

    void completionTimeIsWrittenWithoutZoneAndReadBackTheSame()
    {
        const QDateTime at(QDate(2026, 12, 17), QTime(21, 5, 7, 250));  // local time
        const auto s = answered(QStringLiteral("default"), {{"role", "founder"}}, at);
        const ordered_json j = s.toJson();
        const QString text = Json::qstr(j["completedAt"].get<std::string>());
        QCOMPARE(text, QStringLiteral("2026-12-17T21:05:07.250"));
        QVERIFY(!text.endsWith(QLatin1Char('Z')) && !text.contains(QLatin1Char('+')));
        const auto back = VerticalOnboardingState::fromJson(Json::parse(Json::dump(j)));
        QVERIFY(back);
        QCOMPARE(*back, s);
        QCOMPARE(back->completedAt->toLocalTime(), at);
    }

    void serviceRoundTripsThroughThePreferences()
    {
        TestEnv env;
        VerticalOnboardingService service;
        QVERIFY(apptest::waitForOrThrow(service.loadState()).isEmpty());  // fresh install
        const auto s = answered(QStringLiteral("poultry"), {{"subtype", "layer"}});
        apptest::waitForOrThrow(service.saveState(s));
        QVERIFY(Preferences::instance().contains(VerticalOnboardingService::storageKey));
        QCOMPARE(apptest::waitForOrThrow(service.loadState()), s);
        apptest::waitForOrThrow(service.resetState());
        QVERIFY(!Preferences::instance().contains(VerticalOnboardingService::storageKey));
    }

    void freshProviderHydratesOnceFromTheStore()
    {
        TestEnv env;
        Preferences::instance().setString(VerticalOnboardingService::storageKey,
                                          QStringLiteral(R"({"verticalId":"poultry","selections":{"subtype":"broiler"}})"));
        VerticalOnboardingProvider provider;
        QSignalSpy changed(&provider, &VerticalOnboardingProvider::stateChanged);
        QVERIFY(!provider.hydrated());
        QVERIFY(provider.state().isEmpty());
        QTRY_VERIFY(provider.hydrated());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(provider.verticalIdText(), QStringLiteral("poultry"));
        QCOMPARE(provider.selectionsMap().value("subtype").toString(), QStringLiteral("broiler"));
    }

    // A write made before the first load has finished lands on the stored state, not on the empty
    // one that the load would then replace.
    void writerWaitsForTheFirstLoad()
    {
        auto store = std::make_unique<FlakyOnboardingStore>(answered(QStringLiteral("poultry"), {{"subtype", "layer"}}));
        auto* raw = store.get();
        VerticalOnboardingProvider provider(std::move(store));
        QVERIFY(!provider.hydrated());
        apptest::waitForOrThrow(provider.select(QStringLiteral("note"), QStringLiteral("x")));
        QVERIFY(provider.hydrated());
        QCOMPARE(raw->loads, 1);
        QCOMPARE(provider.state().verticalId, std::optional<QString>(QStringLiteral("poultry")));
        QCOMPARE(provider.state().selections.value("subtype"), QStringLiteral("layer"));
        QCOMPARE(raw->stored.selections.value("note"), QStringLiteral("x"));
    }

    void operationsChangeSaveAndTell_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("before");  // JSON text of the stored state
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QStringList>("selections");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("notices");
        const QString done = QStringLiteral(
            R"({"verticalId":"poultry","selections":{"subtype":"layer"},"completedAt":"2026-12-17T08:00:00"})");
        QTest::newRow("select adds an answer") << "select"
                                               << R"({"verticalId":"default"})"
                                               << "default" << QStringList{"role=founder"} << false << 1;
        QTest::newRow("select vertical after complete keeps the time")
            << "selectVertical:freestyle" << done << "freestyle" << QStringList{} << true << 1;
        QTest::newRow("complete stamps") << "complete"
                                         << R"({"verticalId":"default"})"
                                         << "default" << QStringList{} << true << 1;
        QTest::newRow("reset clears the time") << "reset" << done << "-" << QStringList{} << false << 1;
        QTest::newRow("back removes only the answer") << "goBack" << done << "poultry" << QStringList{} << true << 1;
        QTest::newRow("back from the question clears the vertical") << "goBack"
                                                                    << R"({"verticalId":"poultry"})"
                                                                    << "-" << QStringList{} << false << 1;
        QTest::newRow("back on default clears everything") << "goBack"
                                                           << R"({"verticalId":"default","selections":{"role":"founder"}})"
                                                           << "-" << QStringList{} << false << 1;
        QTest::newRow("back with no vertical tells nobody") << "goBack"
                                                            << R"({"selections":{"role":"founder"}})"
                                                            << "-" << QStringList{"role=founder"} << false << 0;
    }
    void operationsChangeSaveAndTell()
    {
        QFETCH(QString, operation);
        QFETCH(QString, before);
        QFETCH(QString, vertical);
        QFETCH(QStringList, selections);
        QFETCH(bool, completed);
        QFETCH(int, notices);
        auto store = std::make_unique<FlakyOnboardingStore>(VerticalOnboardingService::decode(before));
        auto* raw = store.get();
        VerticalOnboardingProvider provider(std::move(store));
        QTRY_VERIFY(provider.hydrated());
        QSignalSpy changed(&provider, &VerticalOnboardingProvider::stateChanged);
        // Listeners never see a state that is not stored yet.
        connect(&provider, &VerticalOnboardingProvider::stateChanged, this, [&] { QCOMPARE(raw->stored, provider.state()); });
        if (operation == QLatin1String("select"))
            apptest::waitForOrThrow(provider.select(QStringLiteral("role"), QStringLiteral("founder")));
        else if (operation.startsWith(QLatin1String("selectVertical:")))
            apptest::waitForOrThrow(provider.selectVertical(operation.section(QLatin1Char(':'), 1)));
        else if (operation == QLatin1String("complete"))
            apptest::waitForOrThrow(provider.complete());
        else if (operation == QLatin1String("reset"))
            apptest::waitForOrThrow(provider.reset());
        else
            apptest::waitForOrThrow(provider.goBack());
        QCOMPARE(provider.state().verticalId.value_or(QStringLiteral("-")), vertical);
        QStringList pairs;
        for (auto it = provider.state().selections.cbegin(); it != provider.state().selections.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        QCOMPARE(pairs, selections);
        QCOMPARE(provider.state().completedAt.has_value(), completed);
        QCOMPARE(changed.count(), notices);
    }

    void failedWriteKeepsTheStateAndReachesTheCaller_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("select") << "select";
        QTest::newRow("select vertical") << "selectVertical";
        QTest::newRow("complete") << "complete";
        QTest::newRow("reset") << "reset";
        QTest::newRow("back") << "goBack";
    }
    void failedWriteKeepsTheStateAndReachesTheCaller()
    {
        QFETCH(QString, operation);
        const auto before = answered(QStringLiteral("poultry"), {{"subtype", "layer"}});
        auto store = std::make_unique<FlakyOnboardingStore>(before);
        auto* raw = store.get();
        VerticalOnboardingProvider provider(std::move(store));
        QTRY_VERIFY(provider.hydrated());
        raw->failing = true;
        QSignalSpy changed(&provider, &VerticalOnboardingProvider::stateChanged);
        bool threw = false;
        try {
            if (operation == QLatin1String("select"))
                apptest::waitForOrThrow(provider.select(QStringLiteral("role"), QStringLiteral("founder")));
            else if (operation == QLatin1String("selectVertical"))
                apptest::waitForOrThrow(provider.selectVertical(QStringLiteral("default")));
            else if (operation == QLatin1String("complete"))
                apptest::waitForOrThrow(provider.complete());
            else if (operation == QLatin1String("reset"))
                apptest::waitForOrThrow(provider.reset());
            else
                apptest::waitForOrThrow(provider.goBack());
        } catch (const std::runtime_error&) {
            threw = true;
        }
        QVERIFY(threw);
        QCOMPARE(provider.state(), before);
        QCOMPARE(changed.count(), 0);
    }

    void catalogueHasItsThreeVerticalsAndLookups()
    {
        const auto& config = VerticalOnboarding::config();
        QCOMPARE(&config, &VerticalOnboarding::config());
        QStringList summary;
        for (const auto& v : config.verticals)
            summary << v.id + QLatin1Char('/') + v.step.id + QLatin1Char('/') + QString::number(v.step.options.size()) +
                           QLatin1Char('/') + v.color.name();
        QCOMPARE(summary, (QStringList{"political/role/3/#3d4a94", "poultry/subtype/5/#5b9a6b", "freestyle/module/4/#bf7b3f"}));
        QVERIFY(!config.vertical(QStringLiteral("default")));
        QVERIFY(!config.vertical(std::nullopt));
        QCOMPARE(config.vertical(QStringLiteral("poultry"))->step.option(QStringLiteral("other"))->label,
                 QStringLiteral("Something else"));
        QVERIFY(!config.vertical(QStringLiteral("political"))->step.option(QStringLiteral("layer")));
        QCOMPARE(config.vertical(QStringLiteral("political"))->step.subtitle.value_or(QString()),
                 QStringLiteral("We will tailor your workspace and intake accordingly."));
    }
};

APP_TEST_CLASS(VerticalOnboardingTest)
#include "test_vertical_onboarding.moc"
