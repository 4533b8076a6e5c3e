// The skills page's view model against the local service: the groups in the order categories
// first occur, a switch that moves at once and takes the service's answer, a refused change put
// back with one toast, one change per skill at a time, a refresh read before a change not undoing
// it, and no switching without the flag.
#include "pages/profile/what_i_make_view_model.h"
#include "repositories/skill_repository.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
QStringList skillLines(const WhatIMakeViewModel& vm)
{
    QStringList out;
    for (const auto& r : vm.rows()->rows()) {
        const QVariantMap m = r.toMap();
        out << (m.value("kind") == QLatin1String("category")
                    ? m.value("label").toString()
                    : "  " + m.value("id").toString() + (m.value("isEnabled").toBool() ? " on" : " off"));
    }
    return out;
}
int patches(LocalServiceFixture& service)
{
    int n = 0;
    for (const auto& e : service.journal())
        if (e["method"] == "PATCH" && QString::fromStdString(e["path"].get<std::string>()).startsWith("/skills/"))
            ++n;
    return n;
}
}  // namespace

class WhatIMakeTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void groupsAndSwitches()
    {
        WhatIMakeViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(skillLines(vm),
                 (QStringList{"Documents", "  proposal_document on", "  letter_document off", "Images", "  social_image off"}));
        s.service->clearJournal();
        vm.toggle(QStringLiteral("social_image"));
        QCOMPARE(vm.rows()->record("social_image").toMap().value("isEnabled").toBool(), true);  // at once
        QVERIFY(vm.rows()->isBusy("social_image"));
        vm.toggle(QStringLiteral("social_image"));  // a second change waits for the first
        QTRY_VERIFY(!vm.rows()->isBusy("social_image"));
        QCOMPARE(patches(*s.service), 1);
        QCOMPARE(Json::dump(s.service->journal().back()["body"]), QByteArray(R"({"isEnabled":true})"));
        QCOMPARE(skillLines(vm)[4], QStringLiteral("  social_image on"));

        // The service keeps a skill still being built off: its answer wins, without a toast.
        vm.toggle(QStringLiteral("letter_document"));
        QTRY_VERIFY(!vm.rows()->isBusy("letter_document"));
        QCOMPARE(skillLines(vm)[2], QStringLiteral("  letter_document off"));
        QVERIFY(SignedInService::toastTitles().isEmpty());

        // A refused change goes back, with one toast.
        s.service->script("api", "PATCH", "/skills/proposal_document", 500, {{"status", "error"}, {"message", "down"}});
        vm.toggle(QStringLiteral("proposal_document"));
        QTRY_VERIFY(!vm.rows()->isBusy("proposal_document"));
        QCOMPARE(skillLines(vm)[1], QStringLiteral("  proposal_document on"));
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Could not save. Please try again."});
    }

    // A pull to refresh right after a switch is changed, read by the service before the change
    // and answering after it was saved, leaves the switch where the service now holds it, not
    // where the refresh read it.
    void refreshReadBeforeAChangeDoesNotUndoIt()
    {
        WhatIMakeViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        const auto before = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/skills"), nullptr,
                                               {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(before.status, 200);
        s.service->script(ordered_json::array(
            {{{"role", "api"}, {"method", "GET"}, {"path", "/skills"}, {"status", 200}, {"body", before.json}, {"held", true}}}));
        vm.toggle(QStringLiteral("social_image"));
        vm.reload();
        QTRY_VERIFY(s.service->heldCount() == 1 && !vm.rows()->isBusy("social_image"));
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(skillLines(vm)[4], QStringLiteral("  social_image on"));
        QVERIFY(SignedInService::toastTitles().isEmpty());
    }

    void noSwitchingWithoutTheFlag()
    {
        WhatIMakeViewModel vm;
        vm.setCanManageForTesting(false);
        vm.start();
        QTRY_VERIFY(!vm.loading());
        s.service->clearJournal();
        vm.toggle(QStringLiteral("social_image"));
        QCOMPARE(patches(*s.service), 0);
        QCOMPARE(skillLines(vm)[4], QStringLiteral("  social_image off"));
    }

    void readsTheEnvelope()
    {
        SkillRepository repo;
        s.service->script("api", "GET", "/skills", 200, {{"success", false}, {"items", ordered_json::array()}});
        QVERIFY(apptest::waitForOrThrow(repo.list()).isEmpty());
        s.service->script("api", "PATCH", "/skills/:key", 200, {{"status", "success"}});
        try {
            apptest::waitForOrThrow(repo.setEnabled(QStringLiteral("x/y"), true));
            QFAIL("a reply without data fails");
        } catch (const std::exception& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Empty response from PATCH /skills/x%2Fy"));
        }
        s.service->script("api", "GET", "/skills", 200, {{"success", true}, {"data", ordered_json::array()}});
        WhatIMakeViewModel vm;
        vm.start();
        QTRY_VERIFY(!vm.loading());
        QVERIFY(vm.empty());
    }
};

APP_TEST_CLASS(WhatIMakeTest)
#include "test_what_i_make.moc"
