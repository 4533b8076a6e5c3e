// The supporter repository and service against the local service: what each call sends, how the
// answers read (an envelope without "success" gives the empty value), and the checks the service
// makes (whose relations a caller may change, a card that is gone, supporting oneself).
#include "models/supporter/supporter_format.h"
#include "pages/supporter/my_supporters_view_model.h"
#include "repositories/supporter_repository.h"
#include "services/session_access.h"
#include "services/supporter_service.h"
#include "held_last.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "services/dio_client.h"
#include "config/env_config.h"
#include "theme/elegant_toast.h"
#include "wait_for.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest/QtTest>

namespace {

// Later matches overwrite earlier ones, so the newest entry wins. With no match the result is a
// null JSON value and no error, and the trouble shows in the caller's lookup or comparison. The
// path is compared whole and carries no query: "/supporters" finds a request for
// "/supporters?page=2" but not one for "/supporters/confirm".
ordered_json lastRequest(LocalServiceFixture& service, const QString& path)
{
    ordered_json found;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["path"].get<std::string>()) == path)
            found = e;
    return found;
}

// Goes by prefix, unlike lastRequest, so "/supporters" also counts "/supporters/confirm". Clear
// the journal first, or the requests of earlier steps count too.
int requestsTo(LocalServiceFixture& service, const QString& prefix)
{
    int n = 0;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix))
            ++n;
    return n;
}

// The failure a call raised, as (status, message); (-1, "") when it did not fail.
template <typename Task>
std::pair<int, QString> failureOf(Task&& task)
{
    // The task's result is dropped, so a call that ends without an exception gives -1 even when
    // its value is empty or false. An exception that isn't a std::exception isn't turned into a
    // pair but goes on to the test.
    try {
        apptest::waitForOrThrow(std::forward<Task>(task));
    } catch (const std::exception& e) {
        return {SupporterRepository::failureStatus(e), SupporterRepository::failureMessage(e)};
    }
    return {-1, QString()};
}

}  // namespace

// The tests share one local service: initTestCase starts it, init signs in again before each test
// and each table row, and cleanupTestCase stops it. The tests look at a call from both ends, the
// value the repository or view model gives and what the service's journal or records hold. The
// user signed in by default is the leader usr-mendara-owner; tests that need another side of a
// relation change over with signInAs.
class SupporterServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;

    // Puts a new token for this user in place of the stored one, so the calls made after it go out
    // as that user. It must come before the call it is meant for; s.signIn() goes back to the
    // suite's own user.
    void signInAs(const QString& userId)
    {
        s.env->secureStore->values.insert(QStringLiteral("access_token"), s.service->issueToken(userId, "mendara"));
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    // The targets are written decoded, as the test decodes what was sent before it compares. An
    // empty tag list must send the same query as no list at all, with no tags key in it.
    void supportersQuery_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("target");
        QTest::newRow("defaults") << 0 << "/supporters?page=1&limit=20";
        QTest::newRow("empty tag list") << 1 << "/supporters?page=1&limit=20";
        QTest::newRow("level and two tags") << 2 << "/supporters?page=2&limit=20&supportLevel=FULL&tags=donor,press";
    }
    void supportersQuery()
    {
        QFETCH(int, which);
        QFETCH(QString, target);
        SupporterRepository repository;
        // Emptied so that the entry found below can only be this row's request.
        s.service->clearJournal();
        PaginatedResponse<EnrichedSupporter> page;
        if (which == 0)
            page = apptest::waitForOrThrow(repository.getSupporters());
        else if (which == 1)
            page = apptest::waitForOrThrow(repository.getSupporters({1, 20}, std::nullopt, QStringList()));
        else
            page = apptest::waitForOrThrow(repository.getSupporters(
                {2, 20}, SupportLevel::full, QStringList{QStringLiteral("donor"), QStringLiteral("press")}));
        const auto request = lastRequest(*s.service, QStringLiteral("/supporters"));
        // The target is compared because the journal's path has no query. Undoing the
        // percent-encoding first keeps the row independent of whether the comma between the tags
        // travels as it is or as %2C.
        QCOMPARE(QUrl::fromPercentEncoding(QByteArray::fromStdString(request["target"].get<std::string>())), target);
        // The suite's data fills more than one page, so the first holds exactly the limit of 20
        // and says that more follow.
        if (which == 0) {
            QCOMPARE(page.items.size(), 20);
            QVERIFY(page.pagination.hasNext);
            QVERIFY(page.metadata && page.metadata->contains("byLevel"));
        }
        // The tags are alternatives: a supporter with either one belongs on the page, while the
        // level must match for all of them.
        for (const auto& item : page.items) {
            if (which == 2) {
                QCOMPARE(item.supportLevel, SupportLevel::full);
                QVERIFY(item.tags.contains(QStringLiteral("donor")) || item.tags.contains(QStringLiteral("press")));
            }
        }
    }

    void anOkEnvelopeGivesAnEmptyPage()
    {
        // A 200 with one item, but the status is "ok" and not "success", so the item must not get
        // through. The answer gives no page or limit either: the 3 and 20 checked below come from
        // the request. hasPrevious is false although this is page 3.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/supporters"), 200,
                          {{"status", "ok"}, {"data", {{"items", ordered_json::array({{{"id", "x"}}})}}}});
        SupporterRepository repository;
        const auto page = apptest::waitForOrThrow(repository.getSupporters({3, 20}));
        QVERIFY(page.items.isEmpty());
        QCOMPARE(page.pagination.page, 3);
        QCOMPARE(page.pagination.limit, 20);
        QCOMPARE(page.pagination.total, 0);
        QVERIFY(!page.pagination.hasNext && !page.pagination.hasPrevious);
    }

    // A full load that lands after a newer one began is dropped: the rows and figures are the
    // newer load's, checked once the older answer has arrived.
    void anOlderFullLoadLandingLateIsDropped()
    {
        s.service->script(
            ordered_json{{"role", "api"}, {"method", "GET"}, {"path", "/supporters"}, {"passThrough", true}, {"held", true}});
        int pageOneAnswers = 0;
        // Counted at the network manager, because a dropped answer leaves no sign in the view
        // model. The path is compared without its query, so the load without a level and the one
        // for FULL both count.
        const auto counted = connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, this,
                                     [&pageOneAnswers](QNetworkReply* reply) {
                                         if (reply->url().path() == QLatin1String("/supporters"))
                                             ++pageOneAnswers;
                                     });
        MySupportersViewModel vm;
        vm.start();  // held back by the service
        // The first load must have reached the service and be held there before the level changes.
        // Otherwise the second could be the one held back, and the order under test would be
        // turned round.
        QTRY_COMPARE(s.service->heldCount(), 1);
        vm.setLevel(QStringLiteral("FULL"));
        QVERIFY(apptest::releaseHeldLast(*s.service));
        // Both answers must be in before the checks. Without this wait they could pass on the
        // newer load alone, before the older one had its chance to overwrite it.
        QTRY_VERIFY_WITH_TIMEOUT(pageOneAnswers == 2, 10000);
        QTRY_VERIFY(!vm.loading());
        disconnect(counted);
        QVERIFY(vm.list()->count() > 0);
        for (const auto& row : vm.list()->rows()->rows())
            QCOMPARE(row.toMap().value(QStringLiteral("level")).toString(), QStringLiteral("FULL"));
        QCOMPARE(vm.level(), QStringLiteral("FULL"));
        // The figure is checked besides the rows, as a late answer carries both and could
        // overwrite one without the other.
        QCOMPARE(vm.total(), 45);
    }

    // Another level or tag whose page fails shows the error and none of the supporters shown
    // before, which would read as the new filter's; the same list read again that fails keeps
    // them under the notice.
    void aFilterWhosePageFails_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("anotherQuery");
        QTest::addColumn<QString>("asked");  // in the failed request's query
        QTest::newRow("another level") << "level" << true << "FULL";
        QTest::newRow("another tag") << "tag" << true << "Ward";
        QTest::newRow("reload") << "reload" << false << "";
    }
    void aFilterWhosePageFails()
    {
        QFETCH(QString, change);
        QFETCH(bool, anotherQuery);
        QFETCH(QString, asked);
        MySupportersViewModel vm;
        vm.start();
        // A first load that works gives the rows the change must drop or keep; their number is
        // noted for the reload.
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.list()->count() > 0, 10000);
        const int shown = vm.list()->count();
        // Cleared, and the failing answer scripted, only after the first load: the failure can't
        // hit that load, and the journal from here on holds just what the change sends.
        s.service->clearJournal();
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/supporters"), 500,
                          {{"status", "error"}, {"message", "down"}});
        if (change == u"level")
            vm.setLevel(QStringLiteral("FULL"));
        else if (change == u"tag")
            vm.toggleTag(QStringLiteral("Ward 7"));
        else
            vm.reload();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
        // The filter picks the requests for the list's first page. There must be exactly one, so
        // the failed page isn't asked for a second time.
        const QStringList requests =
            s.service->requestLines(QStringLiteral("/supporters")).filter(QStringLiteral("GET /supporters?page=1&"));
        QCOMPARE(requests.size(), 1);
        // For the tag the row looks for Ward without its number, since the blank in "Ward 7" can't
        // stand as it is in a request line.
        QVERIFY2(requests.first().contains(asked), qPrintable(requests.first()));
        // The two outcomes are mirror images. Under a new filter the error is set, the list is
        // empty and there is no notice; after a reload the rows stay, the notice is set and the
        // error stays empty, so the page isn't replaced by a failure text.
        if (anotherQuery) {
            QCOMPARE(vm.errorMessage(), MySupportersViewModel::loadFailedText);
            QCOMPARE(vm.list()->count(), 0);
            QCOMPARE(vm.refreshNotice(), QString());
        } else {
            QCOMPARE(vm.errorMessage(), QString());
            QCOMPARE(vm.list()->count(), shown);
            QCOMPARE(vm.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        }
    }

    void aPledgeSendsSixKeysAndARepeatIsAConflict()
    {
        // The card pledged to is the owner's, and the owner is the default user, whose pledge
        // would be refused as supporting oneself.
        signInAs(QStringLiteral("usr-mendara-staff"));
        SupporterRepository repository;
        ConfirmSupportRequest pledge;
        pledge.cardId = QStringLiteral("card-m-owner");
        pledge.subcategory = QStringLiteral("General Supporter");
        const auto relation = apptest::waitForOrThrow(repository.confirmSupport(pledge));
        QVERIFY(relation);
        QCOMPARE(relation->leaderId, QStringLiteral("usr-mendara-owner"));
        // Compared as text, so the order of the keys and the nulls for unset details are checked
        // along with the values.
        QCOMPARE(lastRequest(*s.service, QStringLiteral("/supporters/confirm"))["body"].dump(),
                 std::string(R"({"cardId":"card-m-owner","supportLevel":"REGULAR","subcategory":"General Supporter",)"
                             R"("message":null,"skills":null,"availability":null})"));
        // The session now names the leader; the same level again is refused, another changes it.
        auto session = apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
        QVERIFY(session && !session->supporterOf.isEmpty());
        // The pledge is sent again unchanged. failureOf turns the exception into a pair, so the
        // status and the service's own wording can both be checked.
        const auto [status, message] = failureOf(repository.confirmSupport(pledge));
        QCOMPARE(status, 409);
        QVERIFY(message.contains(QLatin1String("already supporting")));
        // Same card and same call, but another level: this must change the standing relation
        // instead of meeting the 409.
        pledge.supportLevel = SupportLevel::sensitive;
        pledge.subcategory = QStringLiteral("Office");
        QCOMPARE(apptest::waitForOrThrow(repository.confirmSupport(pledge))->supportLevel, SupportLevel::sensitive);
        // Withdrawn, the leader leaves the session's list.
        QVERIFY(apptest::waitForOrThrow(repository.withdrawSupport(QStringLiteral("usr-mendara-owner"))));
        session = apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
        QVERIFY(session && session->supporterOf.isEmpty());
    }

    // A pledge at another level changes the supporter's level, its category and the details the
    // pledge gives; what it leaves out or sends as null (the join page's office-bot pledge sends
    // no message, skills or availability) stays as the supporter gave it.
    void aPledgeAtAnotherLevelKeepsTheDetailsItLeavesOut_data()
    {
        QTest::addColumn<QString>("pledge");
        QTest::addColumn<QString>("stored");
        QTest::newRow("the join page's pledge, details as null")
            << R"({"supportLevel":"SENSITIVE","subcategory":"Office","message":null,"skills":null,"availability":null})"
            << R"({"supportLevel":"SENSITIVE","category":"SENSITIVE","subcategory":"Office",)"
               R"("message":"Count me in for the Saturday canvass.","skills":["Canvassing"],"availability":"Weekends"})";
        QTest::newRow("only a level")
            << R"({"supportLevel":"FULL"})"
            << R"({"supportLevel":"FULL","category":"I","subcategory":"General Supporter",)"
               R"("message":"Count me in for the Saturday canvass.","skills":["Canvassing"],"availability":"Weekends"})";
        QTest::newRow("a new message and skills")
            << R"({"supportLevel":"FULL","message":"I can drive on weekdays too.","skills":["Driving"]})"
            << R"({"supportLevel":"FULL","category":"I","subcategory":"General Supporter",)"
               R"("message":"I can drive on weekdays too.","skills":["Driving"],"availability":"Weekends"})";
    }
    void aPledgeAtAnotherLevelKeepsTheDetailsItLeavesOut()
    {
        QFETCH(QString, pledge);
        QFETCH(QString, stored);
        // The row holds what the pledge says and the test adds the card. The body goes straight to
        // the service because ConfirmSupportRequest writes unset details as null: it couldn't
        // leave a key out, as the second and third rows do.
        ordered_json body = ordered_json::parse(pledge.toStdString());
        body["cardId"] = "card-m-owner";
        // Without the app's client in between, the token and the brand header are given by hand.
        // The sender is the user behind the record sup-lena-owner, so the pledge meets a standing
        // support and doesn't start a new one.
        const auto r = s.service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/supporters/confirm"), body,
            {{"Authorization", "Bearer " + s.service->issueToken(QStringLiteral("usr-mendara-supporter"), "mendara").toUtf8()},
             {"X-Brand", "mendara"}});
        QCOMPARE(r.status, 200);
        // Stays null when the record isn't found, which the is_object check reports before the
        // keys are looked up.
        ordered_json relation;
        for (const auto& record :
             s.service->records(QStringLiteral("supporters"), QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner")))
            if (record["id"] == "sup-lena-owner")
                relation = record;
        QVERIFY(relation.is_object());
        const ordered_json expected = ordered_json::parse(stored.toStdString());
        // Only the row's keys are compared, so the record may hold more. A key it lacks comes back
        // as null and fails with its name in the message.
        for (const auto& [key, value] : expected.items())
            QVERIFY2(relation[key] == value, (key + ": " + relation[key].dump()).c_str());
        // A change of level must not send a confirmed support back to waiting for its
        // confirmation.
        QCOMPARE(relation["status"].get<std::string>(), std::string("CONFIRMED"));
    }

    // The status -1 is what failureOf gives for a call that went through. A record that belongs to
    // someone else answers 404, the same as one that doesn't exist.
    void theServiceRefuses_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("status");
        QTest::newRow("supporting oneself") << 0 << 400;
        QTest::newRow("a card that does not exist") << 1 << 404;
        QTest::newRow("ending another leader's supporter") << 2 << 404;
        QTest::newRow("withdrawing from a leader not backed") << 3 << 404;
        QTest::newRow("changing a level not held") << 4 << 404;
        QTest::newRow("an unknown level") << 5 << 400;
        QTest::newRow("tags for someone else's supporter") << 6 << 404;
        QTest::newRow("reopening a support the supporter withdrew") << 7 << 409;
        QTest::newRow("suspending a support the supporter withdrew") << 8 << 409;
        // (not refused: the leader's own change of a support that goes on)
        QTest::newRow("suspending a support that goes on") << 9 << -1;
    }
    void theServiceRefuses()
    {
        QFETCH(int, which);
        QFETCH(int, status);
        SupporterRepository repository;
        ConfirmSupportRequest own;
        own.cardId = QStringLiteral("card-m-owner");
        std::pair<int, QString> failure;
        // The owner is signed in when the switch is reached, so the cases without a signInAs act
        // as the owner.
        switch (which) {
        case 0: failure = failureOf(repository.confirmSupport(own)); break;
        case 1: failure = failureOf(repository.getQuorvelCardById(QStringLiteral("card-none"))); break;
        // sup-m-01 is the supporter of another leader than the one signed in here, so the status
        // change finds nothing to act on.
        case 2:
            signInAs(QStringLiteral("usr-mendara-leader2"));
            failure = failureOf(repository.updateSupporterStatus(QStringLiteral("sup-m-01"), SupporterStatus::terminated));
            break;
        case 3: failure = failureOf(repository.withdrawSupport(QStringLiteral("usr-mendara-leader2"))); break;
        case 4:
            failure = failureOf(
                repository.updateSupporterRelationship(QStringLiteral("usr-mendara-leader2"), {{"supportLevel", "FULL"}}));
            break;
        // This user does support the owner, so the relation is found and the 400 is for the level.
        // From a user without the relation the call could end in the 404 of case 4 instead.
        case 5:
            signInAs(QStringLiteral("usr-mendara-supporter"));
            failure = failureOf(
                repository.updateSupporterRelationship(QStringLiteral("usr-mendara-owner"), {{"supportLevel", "GOLD"}}));
            break;
        // Tags go by the supporter's user id, usr-sup-m-01, while a status change goes by the
        // relation's id, sup-m-01. Mixing them up would also give a 404 here, for the wrong
        // reason.
        case 6:
            signInAs(QStringLiteral("usr-mendara-leader2"));
            failure = failureOf(repository.addTags({QStringLiteral("usr-sup-m-01")}, {QStringLiteral("x")}));
            break;
        // Two users take turns: the supporter withdraws, then the owner, signed in again, tries to
        // confirm (7) or suspend (8). The withdrawal is checked on its own, because without it
        // there is no ended support to refuse.
        case 7:
        case 8:
            signInAs(QStringLiteral("usr-mendara-supporter"));
            QVERIFY(apptest::waitForOrThrow(repository.withdrawSupport(QStringLiteral("usr-mendara-owner"))));
            s.signIn();
            failure = failureOf(repository.updateSupporterStatus(
                QStringLiteral("sup-lena-owner"), which == 7 ? SupporterStatus::confirmed : SupporterStatus::suspended));
            break;
        // The same change as case 8 without the withdrawal. It goes through, which shows that the
        // 409 there comes from the support having ended and not from suspending as such.
        case 9:
            failure = failureOf(repository.updateSupporterStatus(QStringLiteral("sup-lena-owner"), SupporterStatus::suspended));
            break;
        }
        QCOMPARE(failure.first, status);
        // A 409 could have another cause, so the wording is checked too. The stored record must
        // still be TERMINATED: a refusal that came after the record had been changed would pass on
        // the status alone.
        if (which == 7 || which == 8) {
            QVERIFY2(failure.second.contains(QLatin1String("ended")), qPrintable(failure.second));
            for (const auto& record :
                 s.service->records(QStringLiteral("supporters"), QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner")))
                if (record["id"] == "sup-lena-owner")
                    QCOMPARE(record["status"].get<std::string>(), std::string("TERMINATED"));
        }
    }

    void aNewCardRetiresTheOldLink()
    {
        SupporterRepository repository;
        const auto old = apptest::waitForOrThrow(repository.getQuorvelCard());
        QVERIFY(old && old->qrCode.startsWith(QLatin1String("data:image/png;base64,")));
        // The slug is the last piece of the link; -1 makes section count from the end, so the host
        // and the number of segments don't matter.
        const QString oldSlug = old->supportLink.section(QLatin1Char('/'), -1);
        // The old link has to work before the new card is made, or the 404 further down would
        // prove nothing.
        QVERIFY(apptest::waitForOrThrow(repository.getQuorvelCardBySlug(oldSlug)));
        const auto fresh = apptest::waitForOrThrow(repository.generateQuorvelCard());
        QVERIFY(fresh && fresh->supportLink != old->supportLink);
        // The old card must be gone by both ways in, its slug and its id, while the new slug leads
        // to the new card.
        QCOMPARE(failureOf(repository.getQuorvelCardBySlug(oldSlug)).first, 404);
        QCOMPARE(failureOf(repository.getQuorvelCardById(old->id)).first, 404);
        QCOMPARE(apptest::waitForOrThrow(repository.getQuorvelCardBySlug(fresh->supportLink.section(QLatin1Char('/'), -1)))->id,
                 fresh->id);
    }

    void theQrPictureIsAQrCodeOfTheLink()
    {
        SupporterRepository repository;
        const auto card = apptest::waitForOrThrow(repository.generateQuorvelCard());
        QVERIFY(card);
        const auto bytes = SupporterFormat::qrImageBytes(card->qrCode);
        QVERIFY(bytes);
        QImage image;
        // Naming the format makes Qt read the bytes as PNG, so a picture of another kind fails
        // here.
        QVERIFY(image.loadFromData(*bytes, "PNG"));
        QCOMPARE(image.width(), image.height());
        // Three finder patterns: the corner modules inside the quiet zone are dark, the quiet
        // zone light, and the bottom-right corner (no finder) differs from the others' pattern.
        const int module = 5, quiet = 4 * module;
        // A module is 5 pixels wide and the quiet zone 20. The corner points are the middle of a
        // module: 20 + 2 = 22 lies in pixels 20 to 24, and with a side of 185 the far point is 185
        // - 20 - 3 = 162, in pixels 160 to 164. A small shift of the drawing therefore doesn't
        // decide the result.
        const int side = image.width();
        // Half grey is the limit, so the picture needn't be pure black and white.
        auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        QVERIFY(!dark(1, 1));
        QVERIFY(dark(quiet + 2, quiet + 2));
        QVERIFY(dark(side - quiet - 3, quiet + 2));
        QVERIFY(dark(quiet + 2, side - quiet - 3));
        // Inside a finder: a light ring one module in, a dark core two in.
        QVERIFY(!dark(quiet + module + 2, quiet + module + 2));
        // Three modules in from its corner is the centre of a finder, which is seven modules wide.
        QVERIFY(dark(quiet + 3 * module, quiet + 3 * module));
        // 21 + 4·(version − 1) modules plus the quiet zone: a link of this length needs version 3 or 4.
        const int modules = side / module - 8;
        // A side of 185 pixels gives 185 / 5 - 8 = 29 modules, which is version 3, and 205 pixels
        // give 33, version 4. The 8 takes off the quiet zone's four modules on both sides. A
        // longer link can need a higher version and then fails here.
        QVERIFY2(modules == 29 || modules == 33, qPrintable(QString::number(modules)));
    }

    // These calls end before the network, with an empty or false answer and no exception. For the
    // service's status change an id made of blanks alone counts as empty too.
    void emptyIdsSendNothing()
    {
        SupporterRepository repository;
        s.service->clearJournal();
        QVERIFY(!apptest::waitForOrThrow(repository.getQuorvelCardById(QString())));
        QVERIFY(!apptest::waitForOrThrow(repository.getQuorvelCardBySlug(QString())));
        QVERIFY(!apptest::waitForOrThrow(repository.withdrawSupport(QString())));
        SupporterService service;
        QVERIFY(!apptest::waitForOrThrow(service.updateSupporterStatus(QStringLiteral("   "), SupporterStatus::terminated)));
        // The prefix covers the paths under /supporters as well, so a single count speaks for the
        // calls above.
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/supporters")), 0);
    }

    // Sent as it stands, a/b?c would be read as two segments and a query. The journal's path is
    // decoded, so the entry is looked up by the plain text, while its target is as sent, with / as
    // %2F and ? as %3F. The 404 only says that no card has this slug.
    void idsTravelAsEncodedSegments()
    {
        SupporterRepository repository;
        s.service->clearJournal();
        QCOMPARE(failureOf(repository.getQuorvelCardBySlug(QStringLiteral("a/b?c"))).first, 404);
        const auto request = lastRequest(*s.service, QStringLiteral("/supporters/by-slug/a/b?c"));
        QCOMPARE(request["target"].get<std::string>(), std::string("/supporters/by-slug/a%2Fb%3Fc"));
    }

    // The HTTP status is 200 both times, so the envelope decides. "success" counts as done even
    // with null for the data: the caller must not need a record back. "failed" gives false and no
    // exception, which would end the test at the call.
    void endingASupporterSucceedsOnAnySuccessAnswer()
    {
        s.service->script(QStringLiteral("api"), QStringLiteral("PUT"), QStringLiteral("/supporters/:id/status"), 200,
                          {{"status", "success"}, {"data", nullptr}});
        SupporterService service;
        QVERIFY(apptest::waitForOrThrow(service.terminateSupporter(QStringLiteral("sup-m-01"))));
        s.service->script(QStringLiteral("api"), QStringLiteral("PUT"), QStringLiteral("/supporters/:id/status"), 200,
                          {{"status", "failed"}});
        QVERIFY(!apptest::waitForOrThrow(service.terminateSupporter(QStringLiteral("sup-m-01"))));
    }

    void myLeadersCarryTheirCategories()
    {
        signInAs(QStringLiteral("usr-mendara-supporter"));
        SupporterRepository repository;
        const auto leaders = apptest::waitForOrThrow(repository.getMyLeaders());
        QStringList categories;
        for (const auto& l : leaders)
            categories << Json::string(l, "category");
        // Sorted, because the order of the answer isn't what is checked. The categories come
        // through as they are, OBSERVER included, without being turned into a level.
        categories.sort();
        QCOMPARE(categories, (QStringList{"I", "II", "OBSERVER", "SENSITIVE"}));
        // The same list whether "data" is the list or holds it under "leaders".
        const ordered_json list = ordered_json::array({{{"category", "I"}}});
        QCOMPARE(SupporterRepository::leadersOf({{"status", "success"}, {"data", list}}).size(), 1);
        QCOMPARE(SupporterRepository::leadersOf({{"status", "success"}, {"data", {{"leaders", list}}}}).size(), 1);
        // Null data and an object without "leaders" give an empty list, not a failure, so a caller
        // can loop over the result without asking first.
        QCOMPARE(SupporterRepository::leadersOf({{"status", "success"}, {"data", nullptr}}).size(), 0);
        QCOMPARE(SupporterRepository::leadersOf({{"status", "success"}, {"data", ordered_json::object()}}).size(), 0);
    }

    // getAllTags is read after each step, so the tag must be seen to arrive before its removal
    // means anything. The last check also needs that no one else in the suite's data carries Ward
    // 7, as the tag would then stay in the list.
    void tagsAddAndRemove()
    {
        SupporterRepository repository;
        QVERIFY(apptest::waitForOrThrow(repository.addTags({QStringLiteral("usr-sup-m-02")}, {QStringLiteral("Ward 7")})));
        QVERIFY(apptest::waitForOrThrow(repository.getAllTags()).contains(QStringLiteral("Ward 7")));
        QVERIFY(apptest::waitForOrThrow(repository.removeTags({QStringLiteral("usr-sup-m-02")}, {QStringLiteral("Ward 7")})));
        QVERIFY(!apptest::waitForOrThrow(repository.getAllTags()).contains(QStringLiteral("Ward 7")));
    }

    // With the service out of reach a tag's change is told once, in the page's own words: the
    // HTTP client's "Unable to reach the server." would say the same a second time.
    void aTagChangeOutOfReachIsToldOnce_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("toast");
        QTest::newRow("taken off") << false << "Failed to remove tag";
        QTest::newRow("added") << true << "Failed to add tag";
    }
    void aTagChangeOutOfReachIsToldOnce()
    {
        QFETCH(bool, add);
        // Loaded while the service can still be reached, so that the only thing to fail later is
        // the tag's change.
        MySupportersViewModel vm;
        vm.start();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.loading() && vm.list()->count() > 0, 10000);
        // A window is up, as in the app: the client tells what it meets unless told to be quiet.
        QObject window;
        // The guard below clears the pointer at the end, on an early exit too. Declared after the
        // window, it runs before the window is destroyed, so the client isn't left pointing at an
        // object that is gone.
        DioClient::appContext = &window;
        const auto unmounted = qScopeGuard([] { DioClient::appContext = nullptr; });
        // Only toasts raised from here on may count; the history could still hold those of earlier
        // tests.
        ToastQueue::instance().clearHistory();
        // Only the api port changes, to 1, where the local service isn't; the other three stay as
        // they are. The guard after it puts the real port back even when a check fails, or the
        // tests that follow would be cut off as well.
        EnvConfig::overrideLocalPortsForTesting(1, s.service->authPort(), s.service->smPort(), s.service->aiPort());
        auto restorePorts = qScopeGuard([this] {
            EnvConfig::overrideLocalPortsForTesting(s.service->apiPort(), s.service->authPort(), s.service->smPort(),
                                                    s.service->aiPort());
        });
        if (add)
            vm.addTag(QStringLiteral("usr-sup-m-02"), QStringLiteral("Ward 7"));
        else
            vm.removeTag(QStringLiteral("usr-sup-m-02"), QStringLiteral("Ward 7"));
        // The change must be under way as soon as the call returns. Without this check the wait
        // below could end before anything had begun, and the toasts would be counted too early.
        QVERIFY(vm.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!vm.busy(), 10000);
        const QStringList toasts = SignedInService::toastTitles();
        // The titles are joined into the message, so a failure shows which toasts came and not
        // just how many.
        QVERIFY2(toasts.size() == 1, qPrintable(toasts.join(QStringLiteral(" | "))));
        // The part of the title before the first " / " is compared with the row's toast column,
        // which QTEST looks up by its name.
        QTEST(toasts.value(0).section(QStringLiteral(" / "), 0, 0), "toast");
    }
};

APP_TEST_CLASS(SupporterServiceTest)
#include "test_supporter_service.moc"
