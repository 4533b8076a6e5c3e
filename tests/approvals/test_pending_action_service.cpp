// The pending-action family against the local service: the inbox list with its filters and
// pages, one record, every way of deciding one (approve with an edited reply or a chosen
// channel, decline with a reason, sends to many recipients guarded by the list's hash, posts
// posted through the platform or by hand), a new copy, thread drafts, and the refusals: 409 for a
// decided action or a changed list, 501 for what is not carried out yet, 403 for a member
// without the right for the action's kind.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/dio_client.h"
#include "services/pending_action_api.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QRegularExpression>

namespace {

template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
void wait(QCoro::Task<void>&& task) { apptest::waitForOrThrow(std::move(task)); }

// The HTTP status a call failed with; 0 when it succeeded or failed without an answer.
int failureStatus(QCoro::Task<void>&& task)
{
    try {
        wait(std::move(task));
    } catch (const DioException& e) {
        return e.statusCode();
    }
    return 0;
}

// The status a load failed with.
int loadStatus(const QString& id)
{
    try {
        wait(PendingActionApi::load(id));
    } catch (const DioException& e) {
        return e.statusCode();
    }
    return 0;
}

QStringList idsOf(const QList<ordered_json>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << Json::string(i, "id");
    return out;
}

}  // namespace

class PendingActionServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    ordered_json stored(const QString& id)
    {
        for (const auto& r : service->records(QStringLiteral("pending_actions"), QStringLiteral("mendara")))
            if (Json::string(r, "id") == id)
                return r;
        return {};
    }
    // A call of a member acting for the owner, straight to the service.
    LocalServiceFixture::Reply asMember(const QString& member, const QByteArray& method, const QString& path,
                                        const ordered_json& body = ordered_json::object())
    {
        const QString token = service->issueToken(member, QStringLiteral("mendara"));
        return service->request(MicroserviceHost::api, method, path, body,
                                {{"Authorization", "Bearer " + token.toUtf8()},
                                 {"X-Brand", "mendara"},
                                 {"X-Quorvel-Effected-Id", "usr-mendara-owner"},
                                 {"X-Quorvel-Effector-Id", member.toUtf8()}});
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init() { apptest::reseedSignedIn(*service, env); }

    void listsByFilterAndPage()
    {
        PendingActionApi::ListQuery q;
        q.page = 1;
        q.limit = 20;
        const auto first = wait(PendingActionApi::list(q));
        QCOMPARE(first.items.size(), 20);
        QCOMPARE(first.totalPages, 2);
        q.page = 2;
        const auto second = wait(PendingActionApi::list(q));
        QVERIFY(!second.items.isEmpty());
        QStringList all = idsOf(first.items) + idsOf(second.items);
        QVERIFY2(!all.join(',').contains(QStringLiteral("memory")), "captured memories stay with the memory review");
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());

        q = {};
        q.actionType = QStringLiteral("BUDGET_SHIFT");
        const auto shifts = wait(PendingActionApi::list(q));
        QCOMPARE(shifts.items.size(), 2);
        for (const auto& i : shifts.items)
            QCOMPARE(Json::string(i, "actionType"), QStringLiteral("BUDGET_SHIFT"));

        // The thread drafts' query: one thread, one platform named as the thread page names it.
        q = {};
        q.actionType = QStringLiteral("DM_REPLY");
        q.threadId = QStringLiteral("wa-thread-tomas");
        q.platform = QStringLiteral("WHATSAPP");
        q.status = QStringLiteral("PENDING,APPROVED,REJECTED,EXPIRED,SUPERSEDED");
        q.limit = 10;
        QCOMPARE(idsOf(wait(PendingActionApi::list(q)).items), QStringList{QStringLiteral("pa-mendara-dm-wa")});
        q.status = QStringLiteral("APPROVED");
        QVERIFY(wait(PendingActionApi::list(q)).items.isEmpty());
    }

    void listAnswers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("items");  // -1: the answer is refused
        QTest::addColumn<int>("totalPages");
        QTest::newRow("no pagination is one page") << R"({"status": "success", "data": {"items": [{"id": "a"}, 3]}})" << 1 << 1;
        QTest::newRow("items not a list") << R"({"success": true, "data": {"items": {}, "pagination": {"totalPages": 4}}})" << 0
                                          << 4;
        QTest::newRow("no success marker") << R"({"data": {"items": []}})" << -1 << 0;
        QTest::newRow("page count as text")
            << R"({"status": "success", "data": {"items": [], "pagination": {"totalPages": "2"}}})" << -1 << 0;
    }
    void listAnswers()
    {
        QFETCH(QString, body);
        QFETCH(int, items);
        try {
            const auto page = PendingActionApi::readListPage(ordered_json::parse(body.toStdString()));
            QCOMPARE(page.items.size(), items);
            QTEST(page.totalPages, "totalPages");
        } catch (const PendingActionFormatError&) {
            QCOMPARE(items, -1);
        }
    }

    void loadsOneRecord()
    {
        const auto record = wait(PendingActionApi::load(QStringLiteral("pa-mendara-email-1")));
        QCOMPARE(Json::string(record, "actionType"), QStringLiteral("EMAIL_REPLY"));
        QCOMPARE(loadStatus(QStringLiteral("nope")), 404);
        // A data value that is not an object still loads, as a record holding it.
        QCOMPARE(PendingActionApi::readRecord(ordered_json::parse(R"({"success": true, "data": [1]})")),
                 ordered_json::parse(R"({"data": [1]})"));
    }

    void approvesOnceThenRefusesAsNotPending()
    {
        wait(PendingActionApi::approve(QStringLiteral("pa-mendara-generic-1"), std::nullopt, true));
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-generic-1")), "status"), QStringLiteral("APPROVED"));
        try {
            wait(PendingActionApi::approve(QStringLiteral("pa-mendara-generic-1"), std::nullopt, true));
            QFAIL("a decided action was approved again");
        } catch (const DioException& e) {
            QCOMPARE(e.statusCode(), 409);
            QCOMPARE(Json::string(e.response->json(), "outcome"), QStringLiteral("pa_not_pending"));
        }
    }

    void notReadyStaysPending()
    {
        QCOMPARE(failureStatus(PendingActionApi::approve(QStringLiteral("pa-mendara-generic-late"), std::nullopt, true)), 501);
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-generic-late")), "status"), QStringLiteral("PENDING"));
        // A send to several that cannot be carried out yet is not approved one recipient at a
        // time either.
        ordered_json late = stored(QStringLiteral("pa-mendara-broadcast-3"));
        late["id"] = "pa-mendara-broadcast-late";
        late["executionReady"] = false;
        service->insertRecord(QStringLiteral("pending_actions"), late, QStringLiteral("mendara"),
                              QStringLiteral("usr-mendara-owner"));
        for (const char* recipient : {"sub-lead-1", "sub-lead-2"})
            QCOMPARE(failureStatus(PendingActionApi::approveRecipients(QStringLiteral("pa-mendara-broadcast-late"),
                                                                       {QString::fromLatin1(recipient)})),
                     501);
        const auto kept = stored(QStringLiteral("pa-mendara-broadcast-late"));
        QCOMPARE(Json::string(kept, "status"), QStringLiteral("PENDING"));
        QCOMPARE(kept["payload"]["recipients"], late["payload"]["recipients"]);
    }

    void declinesWithAReason()
    {
        wait(PendingActionApi::reject(QStringLiteral("pa-mendara-comment-1"), QStringLiteral("Too chatty"), true));
        const auto r = stored(QStringLiteral("pa-mendara-comment-1"));
        QCOMPARE(Json::string(r, "status"), QStringLiteral("REJECTED"));
        QCOMPARE(Json::string(r, "rejectionReason"), QStringLiteral("Too chatty"));
    }

    // What the operator edited is what goes out; an empty edit is refused by the service too.
    void emailReplySendsTheEditedText()
    {
        QCOMPARE(failureStatus(
                     PendingActionApi::approve(QStringLiteral("pa-mendara-email-1"), ordered_json{{"draftText", "   "}}, true)),
                 400);
        wait(PendingActionApi::approve(QStringLiteral("pa-mendara-email-1"),
                                       ordered_json{{"draftText", "Dear Ruth, fixed by Friday."}}, true));
        const auto payload = Json::object(stored(QStringLiteral("pa-mendara-email-1")), "payload");
        QCOMPARE(Json::string(payload, "responseText"), QStringLiteral("Dear Ruth, fixed by Friday."));
    }

    void decisionDraftNeedsItsChosenChannel()
    {
        const QString id = QStringLiteral("pa-mendara-decision-1");
        QCOMPARE(failureStatus(PendingActionApi::approve(id, ordered_json::object(), true)), 400);
        QCOMPARE(failureStatus(PendingActionApi::approve(id, ordered_json{{"chosenChannel", "Fax"}}, true)), 400);
        wait(PendingActionApi::approve(id, ordered_json{{"chosenChannel", "E-mail"}}, true));
        QCOMPARE(Json::string(stored(id), "chosenChannel"), QStringLiteral("E-mail"));
        // A draft without a quick check goes with an empty object.
        wait(PendingActionApi::approve(QStringLiteral("pa-mendara-decision-2"), ordered_json::object(), true));
    }

    // The service asks for a channel only where the page shows a check to answer (a question
    // that says something, an option written as text): any other check never holds the draft.
    void decisionDraftAsksOnlyForAShownCheck_data()
    {
        QTest::addColumn<QString>("ambiguity");
        QTest::addColumn<QString>("chosen");  // empty: none sent
        QTest::addColumn<int>("status");
        const QString shown = QStringLiteral(R"({"question": "Which channel?", "options": ["WhatsApp", "E-mail"]})");
        QTest::newRow("shown, no choice") << shown << "" << 400;
        QTest::newRow("shown, a listed choice") << shown << "E-mail" << 0;
        QTest::newRow("blank question") << R"({"question": " ", "options": ["WhatsApp"]})"
                                        << "" << 0;
        QTest::newRow("no-break spaces") << "{\"question\": \"\u00A0\u2003\", \"options\": [\"WhatsApp\"]}"
                                         << "" << 0;
        QTest::newRow("no question") << R"({"options": ["WhatsApp"]})"
                                     << "" << 0;
        QTest::newRow("options not text") << R"({"question": "Which channel?", "options": [3, null]})"
                                          << "" << 0;
        QTest::newRow("blank question, a channel not offered") << R"({"question": "", "options": ["WhatsApp"]})"
                                                               << "Fax" << 400;
    }
    void decisionDraftAsksOnlyForAShownCheck()
    {
        QFETCH(QString, ambiguity);
        QFETCH(QString, chosen);
        const QString id = QStringLiteral("pa-mendara-decision-check");
        ordered_json record = stored(QStringLiteral("pa-mendara-decision-1"));
        record["id"] = Json::sstr(id);
        record["payload"]["ambiguity"] = ordered_json::parse(ambiguity.toStdString());
        service->insertRecord(QStringLiteral("pending_actions"), record, QStringLiteral("mendara"),
                              QStringLiteral("usr-mendara-owner"));
        ordered_json body = ordered_json::object();
        if (!chosen.isEmpty())
            body["chosenChannel"] = Json::sstr(chosen);
        QFETCH(int, status);
        QCOMPARE(failureStatus(PendingActionApi::approve(id, body, true)), status);
        QCOMPARE(Json::string(stored(id), "status"), status == 0 ? QStringLiteral("APPROVED") : QStringLiteral("PENDING"));
    }

    void approveAllIsGuardedByTheListsHash()
    {
        const QString id = QStringLiteral("pa-mendara-broadcast-21");
        const auto summary = wait(PendingActionApi::recipientsSummary(id));
        QVERIFY(PendingActionApi::isSuccess(summary));
        const auto& data = Json::object(summary, "data");
        QCOMPARE(Json::integer(data, "totalCount"), 21);
        QCOMPARE(Json::object(data, "channelMix"), ordered_json::parse(R"({"WHATSAPP": 7, "EMAIL": 7, "SMS": 7})"));
        const QString hash = Json::string(data, "recipientsHash");
        QVERIFY(!hash.isEmpty());

        QCOMPARE(failureStatus(PendingActionApi::approveAll(id, QString())), 400);
        QCOMPARE(failureStatus(PendingActionApi::approveAll(id, QStringLiteral("stale"))), 409);
        // The list changes after the operator saw it: their hash no longer passes.
        auto recipients = Json::object(stored(id), "payload")["recipients"];
        recipients[0]["channel"] = "SMS";
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/pending-actions/%1/recipients").arg(id),
                               ordered_json{{"recipients", recipients}})
                     .status,
                 200);
        QCOMPARE(failureStatus(PendingActionApi::approveAll(id, hash)), 409);
        const QString fresh = Json::string(Json::object(wait(PendingActionApi::recipientsSummary(id)), "data"), "recipientsHash");
        QVERIFY(fresh != hash);
        wait(PendingActionApi::approveAll(id, fresh));
        const auto done = stored(id);
        QCOMPARE(Json::string(done, "status"), QStringLiteral("APPROVED"));
        for (const auto& r : Json::list(Json::object(done, "payload"), "recipients"))
            QVERIFY(Json::boolean(r, "approved"));
    }

    void approvesChosenRecipients()
    {
        const QString id = QStringLiteral("pa-mendara-broadcast-3");
        QCOMPARE(failureStatus(PendingActionApi::approveRecipients(id, {QStringLiteral("sub-nobody")})), 400);
        wait(PendingActionApi::approveRecipients(id, {QStringLiteral("sub-lead-1")}));
        auto r = stored(id);
        QCOMPARE(Json::string(r, "status"), QStringLiteral("PENDING"));
        QVERIFY(Json::boolean(Json::list(Json::object(r, "payload"), "recipients")[1], "approved"));
        // The last one settles the whole send.
        wait(PendingActionApi::approveRecipients(id, {QStringLiteral("sub-lead-2")}));
        QCOMPARE(Json::string(stored(id), "status"), QStringLiteral("APPROVED"));
        // A send to several is never approved as one plain approval.
        QCOMPARE(failureStatus(PendingActionApi::approve(QStringLiteral("pa-mendara-broadcast-21"), std::nullopt, true)), 400);
    }

    void postsThroughThePlatformOrByHand()
    {
        QCOMPARE(failureStatus(PendingActionApi::approvePost(QStringLiteral("pa-mendara-post-insta"))), 422);
        const QDateTime now = AppClock::now();
        wait(PendingActionApi::markPosted(QStringLiteral("pa-mendara-post-insta"), now));
        const auto posted = stored(QStringLiteral("pa-mendara-post-insta"));
        QCOMPARE(Json::string(posted, "status"), QStringLiteral("APPROVED"));
        QVERIFY(Json::boolean(posted, "manuallyPosted"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                     .match(Json::string(posted, "postedAt"))
                     .hasMatch(),
                 qPrintable(Json::string(posted, "postedAt")));

        wait(PendingActionApi::approvePost(QStringLiteral("pa-mendara-post-x")));
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-post-x")), "status"), QStringLiteral("APPROVED"));
        QCOMPARE(failureStatus(PendingActionApi::rejectPost(QStringLiteral("pa-mendara-done-2"), std::nullopt)), 409);
    }

    void newCopyIsOnlyText()
    {
        const auto copy = wait(PendingActionApi::requestNewCopy(QStringLiteral("pa-mendara-post-x"), QStringLiteral("shorter")));
        QCOMPARE(copy.value_or(QString()),
                 QStringLiteral("Ward 4 surgeries move to Thursday evenings from January, 6–8 pm at Mill Lane library."));
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-post-x")), "status"), QStringLiteral("PENDING"));
        QCOMPARE(PendingActionApi::readNewCopy(ordered_json::parse(R"({"message": 42})")),
                 std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(PendingActionApi::readNewCopy(ordered_json::parse(R"([])")), std::nullopt);
    }

    // A member acting for the owner decides only the kinds their flags allow.
    void rightsOfTeamMembers_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("viewer, post") << "usr-mendara-multi"
                                      << "/broadcast/pending-actions/pa-mendara-post-x/approve" << 403;
        QTest::newRow("viewer, budget") << "usr-mendara-multi"
                                        << "/pending-actions/pa-mendara-shift-1/approve" << 403;
        QTest::newRow("viewer, decline") << "usr-mendara-multi"
                                         << "/pending-actions/pa-mendara-comment-2/reject" << 403;
        QTest::newRow("viewer, approve-all") << "usr-mendara-multi"
                                             << "/pending-actions/pa-mendara-broadcast-21/approve-all" << 403;
        QTest::newRow("staff, budget") << "usr-mendara-staff"
                                       << "/pending-actions/pa-mendara-shift-1/approve" << 403;
        QTest::newRow("staff, calendar") << "usr-mendara-staff"
                                         << "/pending-actions/pa-mendara-cal-rsvp/approve" << 403;
        QTest::newRow("staff, review") << "usr-mendara-staff"
                                       << "/pending-actions/pa-mendara-review-1/approve" << 200;
        QTest::newRow("staff, post") << "usr-mendara-staff"
                                     << "/broadcast/pending-actions/pa-mendara-post-x/approve" << 200;
    }
    void rightsOfTeamMembers()
    {
        QFETCH(QString, member);
        QFETCH(QString, path);
        const auto reply = asMember(member, "POST", path,
                                    path.endsWith(QStringLiteral("approve-all")) ? ordered_json{{"recipientsHash", "x"}}
                                                                                 : ordered_json::object());
        QTEST(reply.status, "status");
        // Reading the inbox needs a right to decide some kind of action: the staff member approves
        // content, the viewer decides nothing.
        QCOMPARE(asMember(member, "GET", QStringLiteral("/pending-actions")).status,
                 member == QLatin1String("usr-mendara-staff") ? 200 : 403);
    }

    void threadDrafts()
    {
        const auto cold = service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/pending-actions/threads/new-thread/draft"),
            ordered_json{{"platform", "WHATSAPP"}},
            {{"Authorization", "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8()},
             {"X-Brand", "mendara"}});
        QCOMPARE(cold.status, 422);
        QCOMPARE(Json::string(cold.json, "code"), QStringLiteral("cold_start_no_seed"));

        const auto auth = QList<QPair<QByteArray, QByteArray>>{
            {"Authorization", "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8()}, {"X-Brand", "mendara"}};
        const auto fresh = service->request(MicroserviceHost::api, "POST",
                                            QStringLiteral("/pending-actions/threads/wa-thread-tomas/draft"),
                                            ordered_json{{"platform", "WHATSAPP"}, {"guidance", "warmer"}}, auth);
        QCOMPARE(fresh.status, 201);
        const QString newId = Json::string(Json::object(fresh.json, "data"), "id");
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-dm-wa")), "status"), QStringLiteral("SUPERSEDED"));
        const auto again = service->request(MicroserviceHost::api, "POST",
                                            QStringLiteral("/pending-actions/%1/regenerate-draft").arg(newId),
                                            ordered_json::object(), auth);
        QCOMPARE(again.status, 201);
        QCOMPARE(Json::string(stored(newId), "status"), QStringLiteral("SUPERSEDED"));
        // A superseded draft can no longer be answered.
        QCOMPARE(failureStatus(PendingActionApi::approve(newId, std::nullopt, true)), 409);
    }
};

APP_TEST_CLASS(PendingActionServiceTest)
#include "test_pending_action_service.moc"
