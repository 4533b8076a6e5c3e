// The persona pick and the capability picker page against the local service over real sockets:
// what the commit writes (device state, profile, the walker's introduction), that every step
// must succeed, that the values of the press are the ones sent; the picker's catalogue, its
// assisted requests and the page's commit; the ingestion strip's polls.
#include "local_service_fixture.h"
#include "pages/onboarding_v2/module_picker_page_view_model.h"
#include "pages/onboarding_v2/onboarding_persona_pick_view_model.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/preferences.h"
#include "services/user_feedback.h"
#include "services/vertical_onboarding_service.h"
#include "settle_requests.h"
#include "signed_in_service.h"
#include "recorded_feedback.h"
#include "test_main.h"
#include "wait_for.h"
#include "widgets/onboarding/ingestion_progress_strip_model.h"
#include "widgets/onboarding/module_picker_card_model.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

class PersonaPickServiceTest : public QObject {
    Q_OBJECT
    SignedInService _s;
    QString _leftTo;
    QVariant _extra;

    std::unique_ptr<OnboardingPersonaPickViewModel> pickPage(VerticalOnboardingProvider* provider)
    {
        auto vm = std::make_unique<OnboardingPersonaPickViewModel>();
        vm->setProvider(provider);
        vm->setNavigate([this](const QString& location, const QVariant& extra) {
            _leftTo = location;
            _extra = extra;
        });
        return vm;
    }

private slots:
    void initTestCase() { _s.startForSuite(); }
    void init()
    {
        _s.signInAfresh();
        _leftTo.clear();
        _extra = {};
    }
    void cleanupTestCase() { _s.stop(); }

    void commitWritesStateProfileAndIntroduction_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("profile");  // the PUT /user/profile body
        QTest::newRow("business with both fields")
            << "business"
            << "restaurant-chain"
            << "  Harbourside Kitchens "
            << "harbourside.example"
            << R"({"professionType":"RESTAURANT_OWNER","accountType":"business","businessName":"Harbourside Kitchens","businessWebsite":"https://harbourside.example"})";
        QTest::newRow("self, blank fields left out") << "self"
                                                     << "founder"
                                                     << ""
                                                     << "   "
                                                     << R"({"professionType":"FOUNDER","accountType":"self"})";
        QTest::newRow("something else with an http site")
            << "self"
            << "freestyle"
            << ""
            << "http://me.example"
            << R"({"professionType":"OTHER","accountType":"self","businessWebsite":"http://me.example"})";
    }
    void commitWritesStateProfileAndIntroduction()
    {
        QFETCH(QString, type);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, site);
        QFETCH(QString, profile);
        // A leftover state from an earlier walk is replaced.
        Preferences::instance().setString(VerticalOnboardingService::storageKey,
                                          QStringLiteral(R"({"verticalId":"poultry","selections":{"subtype":"layer"}})"));
        VerticalOnboardingProvider provider;
        auto vm = pickPage(&provider);
        vm->chooseAccountType(type);
        vm->pickRole(role);
        vm->setBusinessName(name);
        vm->setWebsite(site);
        QVERIFY(apptest::waitForOrThrow(vm->continueTask()));
        QCOMPARE(_leftTo, QStringLiteral("/onboarding/walker"));
        QCOMPARE(_extra.toMap().value("pickedRoleId").toString(), role);

        const auto profiles = _s.bodiesSent("PUT", "/user/profile");
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(QString::fromStdString(profiles[0].dump()), profile);
        const auto intros = _s.bodiesSent("PUT", "/onboarding/step/introduction");
        QCOMPARE(intros.size(), 1);
        QCOMPARE(intros[0]["introductionStatus"], "COMPLETED");
        ordered_json data = ordered_json::parse(profile.toStdString());
        ordered_json expected = ordered_json::object();
        expected["roleId"] = role.toStdString();
        for (auto& [k, v] : data.items())
            expected[k] = v;
        QCOMPARE(QString::fromStdString(intros[0]["introduction"]["data"].dump()), QString::fromStdString(expected.dump()));

        // The device's state: vertical "default", the role and account type, a zone-less time.
        const QString stored = Preferences::instance().getString(VerticalOnboardingService::storageKey).value_or(QString());
        const ordered_json j = Json::parse(stored.toUtf8());
        QCOMPARE(j["verticalId"], "default");
        QCOMPARE(QString::fromStdString(j["selections"].dump()),
                 QStringLiteral(R"({"accountType":"%1","role":"%2"})").arg(type, role));
        const QString at = QString::fromStdString(j["completedAt"].get<std::string>());
        QVERIFY2(QDateTime::fromString(at, Qt::ISODateWithMs).isValid() && !at.endsWith('Z') && !at.contains('+'),
                 qPrintable(at));
        QCOMPARE(provider.roleId(), role);

        // The profile now holds the profession.
        const auto users = _s.service->records("users", "mendara");
        bool found = false;
        for (const auto& u : users)
            if (u.value("id", std::string()) == "usr-mendara-owner")
                found = u.value("professionType", std::string()) == ordered_json::parse(profile.toStdString())["professionType"];
        QVERIFY(found);
    }

    void everyFailedStepKeepsTheOwnerOnThePage_data()
    {
        QTest::addColumn<QString>("failing");  // the path answered 500
        QTest::newRow("profile update") << "/user/profile";
        QTest::newRow("introduction step") << "/onboarding/step/introduction";
    }
    void everyFailedStepKeepsTheOwnerOnThePage()
    {
        QFETCH(QString, failing);
        apptest::ScopedFeedback feedback;
        VerticalOnboardingProvider provider;
        auto vm = pickPage(&provider);
        vm->chooseAccountType(QStringLiteral("business"));
        vm->pickRole(QStringLiteral("store"));
        vm->setBusinessName(QStringLiteral("Corner Shop"));
        _s.service->script("api", "PUT", failing, 500, ordered_json{{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(vm->continueTask()));
        QVERIFY(_leftTo.isEmpty());
        QCOMPARE(vm->errorMessage(), OnboardingPersonaPickViewModel::saveFailure);
        QVERIFY(!vm->busy());
        QCOMPARE(vm->pickedRoleId(), QStringLiteral("store"));
        QCOMPARE(vm->businessName(), QStringLiteral("Corner Shop"));
        // A tap clears the error; the next press goes through.
        vm->pickRole(QStringLiteral("store"));
        QVERIFY(vm->errorMessage().isEmpty());
        QVERIFY(apptest::waitForOrThrow(vm->continueTask()));
        QCOMPARE(_leftTo, QStringLiteral("/onboarding/walker"));
    }

    // While the commit runs the inputs stay as they were pressed: a tap on the other account
    // type does nothing, and what is sent is what was on screen at the press.
    void commitSendsTheValuesOfThePress()
    {
        VerticalOnboardingProvider provider;
        auto vm = pickPage(&provider);
        vm->chooseAccountType(QStringLiteral("business"));
        vm->pickRole(QStringLiteral("brand"));
        vm->setBusinessName(QStringLiteral("Tidewater"));
        _s.service->script(
            ordered_json{{"role", "api"}, {"method", "PUT"}, {"path", "/user/profile"}, {"passThrough", true}, {"held", true}});
        auto task = vm->continueTask();
        QTRY_VERIFY(vm->busy());
        QTRY_COMPARE(_s.service->heldCount(), 1);
        vm->chooseAccountType(QStringLiteral("self"));
        vm->setBusinessName(QStringLiteral("Other"));
        vm->pickRole(QStringLiteral("founder"));
        QCOMPARE(_s.service->releaseHeld(), 1);
        QVERIFY(apptest::waitForOrThrow(std::move(task)));
        QCOMPARE(vm->accountType(), QStringLiteral("business"));
        const auto profiles = _s.bodiesSent("PUT", "/user/profile");
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles[0]["accountType"], "business");
        QCOMPARE(profiles[0]["businessName"], "Tidewater");
        QCOMPARE(profiles[0]["professionType"], "BRAND");
        QCOMPARE(provider.state().selections.value("accountType"), QStringLiteral("business"));
    }

    void accountTypeSwitchDropsThePick()
    {
        VerticalOnboardingProvider provider;
        auto vm = pickPage(&provider);
        QVERIFY(vm->roles()->count() == 0 && vm->preview().isEmpty());
        vm->chooseAccountType(QStringLiteral("self"));
        vm->pickRole(QStringLiteral("politician"));
        vm->setWebsite(QStringLiteral("me.example"));
        QCOMPARE(vm->preview().value("heading").toString(), QStringLiteral("What you'll get as a Political leader"));
        vm->chooseAccountType(QStringLiteral("self"));  // the same type keeps everything
        QCOMPARE(vm->pickedRoleId(), QStringLiteral("politician"));
        QCOMPARE(vm->website(), QStringLiteral("me.example"));
        vm->chooseAccountType(QStringLiteral("business"));
        QVERIFY(vm->pickedRoleId().isEmpty() && vm->website().isEmpty() && vm->preview().isEmpty());
        QCOMPARE(vm->roles()->count(), 6);
        vm->pickRole(QStringLiteral("founder-of-nothing"));  // unknown: nothing picked
        QVERIFY(vm->pickedRoleId().isEmpty());
        QVERIFY(!apptest::waitForOrThrow(vm->continueTask()));
        QVERIFY(_s.bodiesSent("PUT", "/user/profile").isEmpty());
    }

    void pickerCardAgainstTheService()
    {
        apptest::ScopedFeedback feedback;
        ModulePickerCardModel card;
        QTRY_VERIFY_WITH_TIMEOUT(!card.loading(), 10000);
        QVERIFY2(card.errorMessage().isEmpty(), qPrintable(card.errorMessage()));
        QVERIFY(!card.entries().isEmpty());
        // Every assisted entry of the catalogue is picked, with a note where it takes one.
        QStringList assisted;
        for (const auto& e : card.entries())
            if (e.requiresAssistedSetup && e.assistedCategory && !e.isDisabled() == true) {
                if (!card.picked().contains(e.id))
                    card.togglePick(e.id);
                card.setNote(e.id, QStringLiteral("  Zoho  "));
                assisted << *e.assistedCategory;
            }
        QVERIFY2(!assisted.isEmpty(), "the catalogue has an assisted entry");
        QSignalSpy committed(&card, &ModulePickerCardModel::committed);
        QVERIFY(apptest::waitForOrThrow(card.continueTask()));
        QCOMPARE(committed.count(), 1);
        const auto asked = _s.bodiesSent("POST", "/onboarding/assisted-connect");
        QSet<QString> categories;
        for (const auto& b : asked) {
            categories.insert(QString::fromStdString(b["category"].get<std::string>()));
            QVERIFY(b["vendorNames"].get<std::string>().find("Zoho") == 0);
        }
        QCOMPARE(categories, QSet<QString>(assisted.begin(), assisted.end()));
        QCOMPARE(qsizetype(asked.size()), categories.size());
    }

    void pickerPageCommitsAndFailsWithTheSnackBar()
    {
        apptest::ScopedFeedback feedback;
        // The walk stands at its capability picker.
        _s.service->request(
            MicroserviceHost::api, "POST", "/__test/onboarding/walk",
            ordered_json{{"brand", "mendara"},
                         {"userId", "usr-mendara-owner"},
                         {"substeps", ordered_json::array({ordered_json{{"moduleId", "module-picker"},
                                                                        {"substepId", "picker"},
                                                                        {"kind", "meta"},
                                                                        {"title", "Pick what we do for you"}}})}});
        QString left;
        ModulePickerPageViewModel page;
        page.setNavigate([&](const QString& location) { left = location; });
        QCOMPARE(page.descriptor().value("answerType").toString(), QStringLiteral("multiSelect"));
        _s.service->script("api", "POST", "/onboarding/substep/module-picker/picker/commit", 500,
                           ordered_json{{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(page.commitTask(QVariantMap{{"picked", QVariantList{"morning-report"}}})));
        QVERIFY(left.isEmpty());
        QVERIFY(!page.committing());
        QVERIFY(feedback.toasts.contains(ModulePickerPageViewModel::commitFailure));
        QVERIFY(apptest::waitForOrThrow(page.commitTask(QVariantMap{{"picked", QVariantList{"morning-report"}}})));
        QCOMPARE(left, QStringLiteral("/onboarding/walker"));
        QVERIFY(page.committing());  // stays set while it leaves
        QVERIFY(!apptest::waitForOrThrow(page.commitTask(QVariantMap{{"picked", QVariantList{"reply-drafts"}}})));
        const auto commits = _s.bodiesSent("POST", "/onboarding/substep/module-picker/picker/commit");
        QCOMPARE(commits.size(), 2);
        QCOMPARE(QString::fromStdString(commits[1].dump()), QStringLiteral(R"({"editedOutputs":{"picked":["morning-report"]}})"));
    }

    void ingestionStripSettlesAgainstTheService()
    {
        _s.service->request(
            MicroserviceHost::api, "POST", "/__test/onboarding/walk",
            ordered_json{{"brand", "mendara"},
                         {"userId", "usr-mendara-owner"},
                         {"ingestion", ordered_json::array({ordered_json{{"connector", "linkedin"}, {"label", "LinkedIn"}}})}});
        IngestionProgressStripModel strip;
        strip.setIntervalMs(30);
        strip.setActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(!strip.statuses().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!strip.polling() && strip.statuses().value(0).toMap().value("done").toBool(), 10000);
        QCOMPARE(strip.requests(), 3);  // queued, learning, done
        QCOMPARE(_s.bodiesSent("GET", "/onboarding/ingestion-status").size(), 3);
    }
};

APP_TEST_CLASS(PersonaPickServiceTest)
#include "test_persona_pick_service.moc"
