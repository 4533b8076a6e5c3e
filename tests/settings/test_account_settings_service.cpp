// The account settings against the local service over real sockets: the notification preferences
// (the seeded catalogue and stored values, the merge of a PUT, the service's refusals), the
// notifications page's debounced save (one PUT for a burst, one PUT at a time, a failed save put
// back, a change sent when the page is left), the plans, the password change's three outcomes, the
// copy rows, and the auth token copied as a secret (a tap while it is read ignored).
#include "connection_test_helpers.h"
#include "pages/settings/copy_ids_view_model.h"
#include "pages/settings/manage_plan_view_model.h"
#include "pages/settings/notifications_settings_view_model.h"
#include "pages/settings/privacy_settings_view_model.h"
#include "repositories/notification_preferences_repository.h"
#include "services/app_version.h"
#include "services/auth_service.h"
#include "services/secure_store.h"
#include "services/user_feedback.h"
#include "signed_in_service.h"
#include "state/app_scope.h"
#include "test_main.h"
#include "theme/diagnostics_actions.h"
#include "view_models/team_context_view_model.h"
#include "wait_for.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QTimer>

namespace {
using connectiontest::requestsTo;
using connectiontest::wait;

class RecordedToasts : public UserFeedback {
public:
    void toast(const QString& title, const QString&, ToastVariant variant, int, QList<ToastAction>) override
    {
        shown << (variant == ToastVariant::error ? QStringLiteral("error: ") : QString()) + title;
    }
    bool navigate(const QString&) override { return false; }
    QStringList shown;
};

const QString kPrefsPath = QStringLiteral("/user/notification-preferences");

// A secure store whose reads take a while, as the platform keychain's may.
class SlowSecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(const QString& key) override
    {
        ++reads;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(300);
        auto fired = qCoro(&timer, &QTimer::timeout);
        co_await std::move(fired);
        const auto it = values.constFind(key);
        co_return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<void> write(const QString& key, const QString& value) override
    {
        values.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(const QString& key) override
    {
        values.remove(key);
        co_return;
    }
    QHash<QString, QString> values;
    int reads = 0;
};

QVariantMap cardIn(NotificationsSettingsViewModel& vm, const QString& key) { return vm.categories()->record(key).toMap(); }
}  // namespace

class AccountSettingsServiceTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    RecordedToasts toasts;
    UserFeedback* feedbackBefore = nullptr;

    QList<ordered_json> puts() { return requestsTo(*fx.service, "PUT", kPrefsPath); }
    std::unique_ptr<NotificationsSettingsViewModel> openNotifications(int delayMs)
    {
        auto vm = std::make_unique<NotificationsSettingsViewModel>();
        vm->setSaveDelayMs(delayMs);
        if (!QTest::qWaitFor([&] { return vm->ready() && !vm->loading(); }, 10000))
            return nullptr;
        fx.service->clearJournal();
        return vm;
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(fx.start(&why), qPrintable(why));
        feedbackBefore = &UserFeedback::current();
        UserFeedback::install(&toasts);
    }
    void init()
    {
        fx.signInAfresh();
        toasts.shown.clear();
    }
    void cleanupTestCase()
    {
        UserFeedback::install(feedbackBefore);
        fx.stop();
    }

    void fetchReadsTheSeededPreferences()
    {
        NotificationPreferencesRepository repo;
        const auto reply = wait(repo.fetch());
        QStringList keys;
        for (const auto& e : reply.catalog)
            keys << e.key + (e.userConfigurable ? "" : "!") + (e.breachesQuietHours ? "*" : "") +
                        (e.defaultMinRelevance ? "=" + QString::number(*e.defaultMinRelevance) : "");
        QCOMPARE(keys.join(','), QStringLiteral("approvals*,developments=8,feed_posts=6,digests,account_security!*"));
        QCOMPARE(reply.prefs.category("developments")->minRelevanceScore, std::optional<int>(6));
        QCOMPARE(reply.prefs.quietHours.startMinutes, 1500);
    }

    // What the service takes and what it refuses, as a real backend checks it.
    void updateMergesAndRefuses_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("a category merged") << R"({"categories":{"approvals":{"push":false,"email":true,"inApp":true}}})" << 200;
        QTest::newRow("push as text") << R"({"categories":{"approvals":{"push":"no","email":true,"inApp":true}}})" << 400;
        QTest::newRow("unknown category") << R"({"categories":{"weather":{"push":false,"email":true,"inApp":true}}})" << 400;
        QTest::newRow("not user-configurable")
            << R"({"categories":{"account_security":{"push":false,"email":false,"inApp":false}}})" << 400;
        QTest::newRow("quiet hours a list") << R"({"quietHours":[]})" << 400;
        QTest::newRow("digest hour 24") << R"({"digest":{"emailEnabled":true,"morningHour":24,"middayHour":13,"eveningHour":19}})"
                                        << 400;
        QTest::newRow("an unknown section") << R"({"version":3})" << 400;
        QTest::newRow("an empty patch") << R"({})" << 400;
    }
    void updateMergesAndRefuses()
    {
        QFETCH(QString, body);
        QFETCH(int, status);
        const auto reply = fx.service->request(MicroserviceHost::api, "PUT", kPrefsPath, Json::parse(body.toUtf8()),
                                               {{"Authorization", "Bearer " + fx.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(reply.status, status);
        NotificationPreferencesRepository repo;
        const auto after = wait(repo.fetch());
        // The stored score of another category survives a merge, and a refusal changes nothing.
        QCOMPARE(after.prefs.category("developments")->minRelevanceScore, std::optional<int>(6));
        QCOMPARE(after.prefs.category("approvals").has_value(), status == 200);
        const auto unauthorised = fx.service->request(MicroserviceHost::api, "GET", kPrefsPath, nullptr,
                                                      {{"X-Brand", "mendara"}});
        QCOMPARE(unauthorised.status, 401);
    }

    void updateFailureMessages()
    {
        NotificationPreferencesRepository repo;
        fx.service->script("api", "PUT", kPrefsPath, 500, ordered_json{{"message", "down"}});
        try {
            wait(repo.update(ordered_json{{"digest", DigestPrefs{}.toJson()}}));
            QFAIL("no failure");
        } catch (const NotificationPreferencesException& e) {
            QCOMPARE(e.message, NotificationPreferencesRepository::updateFailedMessage);
        }
        fx.service->script("api", "PUT", kPrefsPath, 200, ordered_json{{"status", "success"}, {"data", {{"prefs", 3}}}});
        try {
            wait(repo.update(ordered_json{{"digest", DigestPrefs{}.toJson()}}));
            QFAIL("no failure");
        } catch (const NotificationPreferencesException& e) {
            QCOMPARE(e.message, NotificationPreferencesRepository::wrongShapeMessage);
        }
        fx.service->script("api", "GET", kPrefsPath, 200,
                           ordered_json{{"status", "ok"}, {"data", {{"prefs", {{"quietHours", ordered_json::array()}}}}}});
        try {
            wait(repo.fetch());
            QFAIL("no failure");
        } catch (const NotificationPreferencesException& e) {
            QCOMPARE(e.message, NotificationPreferencesRepository::fetchFailedMessage);
        }
        QVERIFY(toasts.shown.isEmpty());  // the page says it; the client adds no toast
    }

    // Three switch changes in two categories within the pause: one PUT with both categories whole.
    void aBurstSendsOnePut()
    {
        auto vm = openNotifications(300);
        QVERIFY(vm);
        QCOMPARE(cardIn(*vm, "developments").value("score").toInt(), 6);
        QCOMPARE(cardIn(*vm, "developments").value("sliderValue").toInt(), 6);
        QVERIFY(!vm->categories()->contains("account_security"));
        vm->setChannel("approvals", "push", false);
        vm->setChannel("feed_posts", "email", true);
        vm->setChannel("approvals", "inApp", false);
        QVERIFY(!cardIn(*vm, "approvals").value("push").toBool());  // shown at once
        QVERIFY(QTest::qWaitFor([&] { return puts().size() == 1 && !vm->saving(); }, 5000));
        const ordered_json body = puts().first()["body"];
        QCOMPARE(Json::qstr(body.dump()),
                 QStringLiteral(R"({"categories":{"approvals":{"push":false,"email":true,"inApp":false},)"
                                R"("feed_posts":{"push":false,"email":true,"inApp":true,"minRelevanceScore":6}}})"));
        QCOMPARE(puts().size(), 1);
    }

    // Quiet hours and digest in one burst: only those two keys; 06:45 in "Until" is 405 and the
    // stored start of 1500 goes back unchanged; the morning digest keeps only the hour.
    void quietHoursAndDigest()
    {
        auto vm = openNotifications(60000);
        QVERIFY(vm);
        QCOMPARE(vm->quietHours().value("startHour").toInt(), 23);
        QCOMPARE(vm->quietHours().value("startMinute").toInt(), 59);
        vm->setQuietTime("end", 6, 45);
        vm->toggleSuppressedChannel("email");
        vm->setDigestTime("morning", 6, 45);
        QVERIFY(puts().isEmpty());
        vm->saveNow();
        QVERIFY(QTest::qWaitFor([&] { return puts().size() == 1 && !vm->saving(); }, 5000));
        const ordered_json body = puts().first()["body"];
        QCOMPARE(Json::qstr(body.dump()),
                 QStringLiteral(R"({"quietHours":{"enabled":true,"startMinutes":1500,"endMinutes":405,)"
                                R"("suppressedChannels":["push","email"]},"digest":{"emailEnabled":true,"morningHour":6,)"
                                R"("middayHour":13,"eveningHour":19}})"));
        vm->toggleSuppressedChannel("push");
        vm->saveNow();
        QVERIFY(QTest::qWaitFor([&] { return puts().size() == 2 && !vm->saving(); }, 5000));
        QCOMPARE(Json::qstr(puts().last()["body"]["quietHours"]["suppressedChannels"].dump()), QStringLiteral(R"(["email"])"));
    }

    // One PUT at a time: a change made while a save is in flight waits for it and goes next.
    void onePutAtATime()
    {
        auto vm = openNotifications(0);
        QVERIFY(vm);
        fx.service->script(ordered_json{{"role", "api"},
                                        {"method", "PUT"},
                                        {"path", Json::sstr(kPrefsPath)},
                                        {"passThrough", true},
                                        {"held", true}});  // held past the changes made meanwhile
        vm->setChannel("approvals", "push", false);
        QVERIFY(QTest::qWaitFor([&] { return vm->saving(); }, 10000));
        QTRY_COMPARE(fx.service->heldCount(), 1);
        vm->setChannel("digests", "email", true);
        vm->setChannel("approvals", "email", false);
        // When the first answer comes in, the changes made meanwhile are still waiting (not sent
        // beside the first PUT).
        std::optional<bool> waitingAtFirstAnswer;
        const auto answered = connect(vm.get(), &NotificationsSettingsViewModel::prefsChanged, this, [&] {
            if (!waitingAtFirstAnswer)
                waitingAtFirstAnswer = !vm->pendingPatch().empty();
        });
        QCOMPARE(puts().size(), 1);
        QCOMPARE(fx.service->releaseHeld(), 1);
        QVERIFY(QTest::qWaitFor([&] { return puts().size() == 2 && !vm->saving(); }, 20000));
        disconnect(answered);
        QCOMPARE(waitingAtFirstAnswer, std::optional<bool>(true));
        QCOMPARE(Json::qstr(puts()[1]["body"].dump()),
                 QStringLiteral(R"({"categories":{"digests":{"push":true,"email":true,"inApp":true},)"
                                R"("approvals":{"push":false,"email":false,"inApp":true}}})"));
        // The second answer is what the service holds: both changes shown.
        QVERIFY(!cardIn(*vm, "approvals").value("push").toBool());
        QVERIFY(cardIn(*vm, "digests").value("email").toBool());
    }

    // A failed save says so and puts back what the service last confirmed.
    void aFailedSaveIsPutBack()
    {
        auto vm = openNotifications(0);
        QVERIFY(vm);
        fx.service->script("api", "PUT", kPrefsPath, 503, ordered_json{{"message", "busy"}});
        vm->setChannel("approvals", "push", false);
        QVERIFY(!cardIn(*vm, "approvals").value("push").toBool());
        QVERIFY(QTest::qWaitFor([&] { return puts().size() == 1 && !vm->saving() && !toasts.shown.isEmpty(); }, 5000));
        QCOMPARE(toasts.shown, QStringList{"error: I couldn't save that change. Try again in a moment."});
        QVERIFY(cardIn(*vm, "approvals").value("push").toBool());
        QVERIFY(vm->errorMessage().isEmpty());
    }

    // Leaving the page with a change still waiting sends it at once.
    void leavingSendsTheWaitingChange()
    {
        auto vm = openNotifications(60000);
        QVERIFY(vm);
        vm->setDigestEnabled(false);
        vm.reset();
        QVERIFY(QTest::qWaitFor([&] { return puts().size() == 1; }, 5000));
        QCOMPARE(puts().first()["body"]["digest"]["emailEnabled"].get<bool>(), false);
        NotificationPreferencesRepository repo;
        QVERIFY(QTest::qWaitFor([&] { return !wait(repo.fetch()).prefs.digest.emailEnabled; }, 5000));
    }

    // A change saved as the page goes (its pause cut short, or its save already running) that
    // fails is told app-wide: the page is not there to say it.
    void leavingWithAFailingSaveSaysSo_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("left within the pause") << false;
        QTest::newRow("left while the save runs") << true;
    }
    void leavingWithAFailingSaveSaysSo()
    {
        QFETCH(bool, running);
        auto vm = openNotifications(running ? 0 : 60000);
        QVERIFY(vm);
        fx.service->script(ordered_json{{"role", "api"},
                                        {"method", "PUT"},
                                        {"path", Json::sstr(kPrefsPath)},
                                        {"status", 503},
                                        {"body", {{"message", "busy"}}},
                                        {"held", running}});
        vm->setChannel("approvals", "push", false);
        if (running)
            QVERIFY(QTest::qWaitFor([&] { return fx.service->heldCount() == 1; }, 10000));
        vm.reset();
        if (running)
            QCOMPARE(fx.service->releaseHeld(), 1);
        QVERIFY(QTest::qWaitFor([&] { return !toasts.shown.isEmpty(); }, 5000));
        QCOMPARE(toasts.shown, QStringList{"error: Your notification settings weren't saved"});
        QCOMPARE(puts().size(), 1);
    }

    void loadFailureShowsTheRepositoryMessage()
    {
        fx.service->script("api", "GET", kPrefsPath, 200, ordered_json{{"status", "OK"}, {"data", ordered_json::object()}});
        NotificationsSettingsViewModel vm;
        QVERIFY(QTest::qWaitFor([&] { return !vm.loading() && !vm.errorMessage().isEmpty(); }, 5000));
        QCOMPARE(vm.errorMessage(), NotificationPreferencesRepository::wrongShapeMessage);
        vm.reload();
        QVERIFY(QTest::qWaitFor([&] { return vm.ready() && !vm.loading(); }, 5000));
        QVERIFY(vm.errorMessage().isEmpty());
    }

    void plansFromTheService()
    {
        // Signed in, no plan kept yet (a sign-in reads the session, not the plan): the page asks
        // for it and shows the account's own, never the free plan in its place.
        QVERIFY(!AuthService::instance().subscriptionDetails());
        ManagePlanViewModel vm;
        QVERIFY(QTest::qWaitFor([&] { return !vm.loading() && vm.currentPlan().value("planName") == "Concierge"; }, 5000));
        QCOMPARE(vm.columns(), (QStringList{"Free", "Pro", "Concierge"}));
        const QVariantMap content = vm.sections().at(1).toMap();
        QCOMPARE(content.value("availability").toList().first().toMap().value("cells").toStringList(),
                 (QStringList{"999", "3M", "6K"}));
        QCOMPARE(vm.currentPlan().value("statusText").toString(), QStringLiteral("Active"));
        QCOMPARE(vm.currentPlan().value("credits").toString(), QStringLiteral("4200 / 6000"));
        QCOMPARE(vm.currentPlan().value("fill").toDouble(), 0.7);
        QCOMPARE(vm.currentColumn(), 2);

        // The plan unknown (its read refused, none kept): the free plan.
        apptest::waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
        QVERIFY(!AuthService::instance().subscriptionDetails());
        fx.signIn();
        fx.service->script("api", "GET", "/subscription/current", 500, ordered_json{{"message", "down"}});
        ManagePlanViewModel unknown;
        QVERIFY(QTest::qWaitFor([&] { return !unknown.loading(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !requestsTo(*fx.service, "GET", "/subscription/current").isEmpty(); }, 5000));
        QCOMPARE(unknown.currentPlan().value("planName").toString(), QStringLiteral("Free"));
        QCOMPARE(unknown.currentPlan().value("credits").toString(), QStringLiteral("0 / 0"));
        QCOMPARE(unknown.currentColumn(), 0);

        fx.service->script("api", "GET", "/subscription/plans", 500, ordered_json{{"message", "down"}});
        ManagePlanViewModel failed;
        QVERIFY(QTest::qWaitFor([&] { return !failed.loading(); }, 5000));
        QVERIFY(failed.sections().isEmpty());
        QVERIFY(failed.errorMessage().isEmpty());
        QVERIFY(toasts.shown.isEmpty());
    }

    // The password change: what is sent, and each outcome's one toast.
    void passwordOutcomes_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("scriptStatus");  // 0: the service answers itself
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("changed") << "Nerio-Demo-2026"
                                 << "Nerio-New-2027" << 0 << "Password changed successfully!" << true;
        QTest::newRow("wrong current password")
            << "not-it"
            << "Nerio-New-2027" << 0 << "error: Failed to change password. Please check your current password." << false;
        QTest::newRow("empty current, sent as empty")
            << ""
            << "Nerio-New-2027" << 0 << "error: Failed to change password. Please check your current password." << false;
        // The current password was right: the refusal says the service's own reason.
        QTest::newRow("seven characters: the service's refusal")
            << "Nerio-Demo-2026"
            << "abcdefg" << 0 << "error: The new password needs at least 8 characters" << false;
        QTest::newRow("server failure") << "Nerio-Demo-2026"
                                        << "Nerio-New-2027" << 502 << "error: An error occurred. Please try again." << false;
    }
    void passwordOutcomes()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(int, scriptStatus);
        QFETCH(QString, toast);
        QFETCH(bool, cleared);
        if (scriptStatus)
            fx.service->script("auth", "POST", "/auth/update-password", scriptStatus, ordered_json{{"message", "bad gateway"}});
        PrivacySettingsViewModel vm;
        vm.setCurrentPassword(current);
        vm.setNewPassword(next);
        vm.setConfirmPassword(next);
        vm.changePassword();
        QVERIFY(vm.busy());
        vm.changePassword();  // a second press while one runs does nothing
        QVERIFY(QTest::qWaitFor([&] { return !vm.busy(); }, 5000));
        QCOMPARE(toasts.shown, QStringList{toast});
        QCOMPARE(vm.newPassword().isEmpty(), cleared);
        const auto sent = requestsTo(*fx.service, "POST", "/auth/update-password");
        QCOMPARE(sent.size(), 1);
        // The service's journal keeps a password to its last four characters (nothing of a short
        // one); the toasts above show which password the service checked.
        const QString masked = current.isEmpty()     ? QString()
                               : current.size() <= 8 ? QStringLiteral("****")
                                                     : QStringLiteral("****") + current.right(4);
        QCOMPARE(Json::qstr(sent.first()["body"]["currentPassword"].get<std::string>()), masked);
    }

    // The token: read at tap time, copied as a secret and cleared from the clipboard later;
    // without one, "No value to copy" and the clipboard keeps what it had.
    void tokenCopiedAsASecret()
    {
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        DiagnosticsActions::secretClipboardLifetimeMs = 300;
        CopyIdsViewModel vm;
        QCOMPARE(vm.rows().at(1).toMap().value("value").toString(), CopyIdsViewModel::tokenMask);
        vm.copy("token");
        QVERIFY(QTest::qWaitFor([&] { return !vm.busy() && !toasts.shown.isEmpty(); }, 5000));
        QCOMPARE(toasts.shown, QStringList{"Copied Auth Token"});
        QCOMPARE(clipboard->text(), fx.env->secureStore->values.value("access_token"));
        QCOMPARE(clipboard->mimeData()->data("x-kde-passwordManagerHint"), QByteArray("secret"));
        QVERIFY(QTest::qWaitFor([&] { return clipboard->text().isEmpty(); }, 5000));

        toasts.shown.clear();
        clipboard->setText(QStringLiteral("mine"));
        apptest::waitForOrThrow(SecureStore::instance().remove(QStringLiteral("access_token")));
        vm.copy("token");
        QVERIFY(QTest::qWaitFor([&] { return !vm.busy(); }, 5000));
        QCOMPARE(toasts.shown, QStringList{"error: No value to copy"});
        QCOMPARE(clipboard->text(), QStringLiteral("mine"));
        DiagnosticsActions::secretClipboardLifetimeMs = 30000;
    }

    // Taps on the token row while the token is being read do nothing: one read, one copy, one
    // toast.
    void aTapWhileTheTokenIsReadIsIgnored()
    {
        auto slow = std::make_unique<SlowSecureStore>();
        slow->values = fx.env->secureStore->values;
        SlowSecureStore* store = slow.get();
        SecureStore::setInstance(std::move(slow));  // the next case's set-up installs its own again
        fx.env->secureStore = nullptr;
        CopyIdsViewModel vm;
        vm.copy("token");
        QVERIFY(vm.busy());
        vm.copy("token");
        vm.copy("token");
        QVERIFY(QTest::qWaitFor([&] { return !vm.busy(); }, 5000));
        QCOMPARE(store->reads, 1);
        QCOMPARE(toasts.shown, QStringList{"Copied Auth Token"});
        QCOMPARE(QGuiApplication::clipboard()->text(), store->values.value("access_token"));
    }

    // The "User ID" and "Version" rows: whose id is shown and copied, the name in the toast, and a
    // row without a value shown as "—" that does nothing when tapped.
    void copyRows_data()
    {
        QTest::addColumn<QString>("who");  // "owner", "leader" (no name), "named leader", "signed out"
        QTest::addColumn<bool>("versionKnown");
        QTest::addColumn<QString>("userValue");
        QTest::addColumn<QString>("userToast");  // empty: the tap does nothing
        QTest::newRow("own account, no version yet") << "owner" << false << "usr-mendara-owner"
                                                     << "Copied Avery Lindqvist's User ID";
        QTest::newRow("a leader without a name") << "leader" << false << "usr-leader-7"
                                                 << "Copied Leader's User ID";
        QTest::newRow("signed out") << "signed out" << false << "\u2014"
                                    << "";
        QTest::newRow("a named leader, version known") << "named leader" << true << "usr-leader-7"
                                                       << "Copied Dana Okafor's User ID";
    }
    void copyRows()
    {
        QFETCH(QString, who);
        QFETCH(bool, versionKnown);
        QFETCH(QString, userValue);
        QFETCH(QString, userToast);
        auto& auth = AuthService::instance();
        auth.resetForTesting();
        const auto signedOut = qScopeGuard([&auth] { auth.resetForTesting(); });
        if (who != QLatin1String("signed out"))
            QVERIFY(apptest::waitForOrThrow(
                        auth.signInWithEmail(QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026")))
                        .has_value());
        TeamContextViewModel* team = AppScope::instance().teamContext();
        const auto personal = qScopeGuard([team] { apptest::waitForOrThrow(team->clearAndNavigateToPersonal()); });
        if (who.contains(QLatin1String("leader"))) {
            SessionTeamMembership membership;
            membership.leaderId = membership.operatorId = QStringLiteral("usr-leader-7");
            membership.leaderName = who == QLatin1String("named leader") ? QStringLiteral("Dana Okafor") : QString();
            apptest::waitForOrThrow(team->setCurrentTeam(membership.leaderId, membership));
        }
        if (versionKnown)
            apptest::waitForOrThrow(AppVersion::initialize());
        QVERIFY(AppVersion::displayString().isEmpty() != versionKnown);
        toasts.shown.clear();
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("kept"));

        CopyIdsViewModel vm;
        const QVariantMap user = vm.rows().at(0).toMap();
        QCOMPARE(user.value("value").toString(), userValue);
        QCOMPARE(user.value("enabled").toBool(), !userToast.isEmpty());
        vm.copy("userId");
        QCOMPARE(toasts.shown, userToast.isEmpty() ? QStringList() : QStringList{userToast});
        QCOMPARE(clipboard->text(), userToast.isEmpty() ? QStringLiteral("kept") : userValue);

        toasts.shown.clear();
        clipboard->setText(QStringLiteral("kept"));
        const QVariantMap version = vm.rows().at(2).toMap();
        const QString display = AppVersion::displayString();
        QCOMPARE(version.value("value").toString(), versionKnown ? display : QStringLiteral("\u2014"));
        QCOMPARE(version.value("enabled").toBool(), versionKnown);
        vm.copy("version");
        QCOMPARE(toasts.shown, versionKnown ? QStringList{"Copied " + display} : QStringList());
        QCOMPARE(clipboard->text(), versionKnown ? display : QStringLiteral("kept"));
    }
};

APP_TEST_CLASS(AccountSettingsServiceTest)

#include "test_account_settings_service.moc"
