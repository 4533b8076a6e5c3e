// What a streamed answer leaves in its conversation: the interrupt cards and artifacts the client
// received in the stream come back from the conversation's messages, and an answered card comes
// back decided.
#include "local_service_fixture.h"
#include "test_main.h"

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

// One running service is shared by the whole class, and each test goes through it as a client
// would: a turn or an answer is posted to the ai host, then the conversation is read back from the
// api host and compared with what the stream carried. Counts of stored records, taken before and
// after a request, show whether it kept anything.
class LocalServiceConversationStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    // The owner's bearer token, issued anew by init() for each test. It is held as bytes because
    // it is joined straight into header values.
    QByteArray token;

    // A turn's answer as sent: by the signed-in owner, or by a member acting for the owner.
    LocalServiceFixture::Reply respond(const ordered_json& body, const QString& member = {})
    {
        // A member signs in with a token of their own, and the second header names the account
        // acted for. With no member the owner's token goes alone, so the same body can be sent
        // under either identity.
        QList<Header> headers{{"Content-Type", "application/json"}};
        if (member.isEmpty()) {
            headers.append(Header("Authorization", "Bearer " + token));
        } else {
            headers.append(Header("Authorization", "Bearer " + service->issueToken(member, "mendara").toUtf8()));
            headers.append(Header("X-Quorvel-Effected-Id", "usr-mendara-owner"));
        }
        // The body comes back raw, because a streamed turn is a series of lines and not one JSON
        // document. Callers that expect a refusal parse the body themselves.
        return service->rawRequest(MicroserviceHost::ai, "POST", QStringLiteral("/conversation/respond"),
                                   QByteArray::fromStdString(body.dump()), headers);
    }
    // The events of one streamed turn, in order.
    QList<ordered_json> turn(const ordered_json& body, const QString& member = {})
    {
        // A refusal is logged and not failed here. Its body holds no event lines, so the list
        // comes back empty, and callers detect this by checking the list or the conversation id
        // taken from it.
        const auto reply = respond(body, member);
        QList<ordered_json> events;
        if (reply.status != 200)
            qWarning("the turn answered %d: %s", reply.status, reply.body.constData());
        // An event is read from a single line. The prefix "data: " is six bytes long, so mid(6)
        // turns `data: {"type":"meta"}` into `{"type":"meta"}`. The closing [DONE] mark is left
        // out because it carries no event.
        for (const QByteArray& line : reply.body.split('\n'))
            if (line.startsWith("data: ") && line != "data: [DONE]") {
                // The `false` makes a malformed line give a discarded value instead of throwing,
                // and the check below then drops that line.
                const auto event = ordered_json::parse(line.mid(6).toStdString(), nullptr, false);
                if (!event.is_discarded())
                    events << event;
            }
        return events;
    }
    static std::string conversationIdOf(const QList<ordered_json>& events)
    {
        // The service names the conversation in its "meta" event, which is how a turn sent without
        // a conversationId learns where it was stored. Without such an event the result is an
        // empty string, which callers test for before going on.
        for (const auto& e : events)
            if (e.value("type", "") == "meta")
                return e.value("conversationId", "");
        return {};
    }
    static ordered_json eventOfType(const QList<ordered_json>& events, const std::string& type)
    {
        // The type may stand at the top of an event or inside its metadata, so both places are
        // looked at. The first match in stream order is returned.
        for (const auto& e : events)
            if (e.value("type", "") == type || (e.contains("metadata") && e["metadata"].value("type", "") == type))
                return e;
        // Becomes a JSON null, which a caller can tell from a found event with is_object().
        return nullptr;
    }
    ordered_json messagesOf(const std::string& conversationId)
    {
        // Reads with the owner's token, whoever sent the turn, so the result is the conversation
        // as the owner sees it. Any status but 200 gives a null value, whose size is 0 and over
        // which a loop does nothing.
        const auto r = service->request(MicroserviceHost::api, "GET",
                                        QStringLiteral("/conversations/%1").arg(QString::fromStdString(conversationId)), nullptr,
                                        {{"Authorization", "Bearer " + token}, {"X-Brand", "mendara"}});
        return r.status == 200 ? r.json["data"]["messages"] : ordered_json();
    }

    // Clears the owner's list so that a test can compare the ids it gets with exactly those it
    // added. It reports through a bool because QVERIFY leaves a function with a bare return, which
    // fits only a void one.
    bool deleteTheSeedsConversations()
    {
        // The records are read straight from the store, but the deletion goes through the
        // conversations' own route. The first status of 300 or above stops the loop and fails the
        // caller's check.
        for (const auto& old : service->records("conversations", "mendara", "usr-mendara-owner"))
            if (service
                    ->request(MicroserviceHost::api, "DELETE",
                              QStringLiteral("/conversations/%1").arg(QString::fromStdString(old["id"].get<std::string>())),
                              nullptr, {{"Authorization", "Bearer " + token}, {"X-Brand", "mendara"}})
                    .status >= 300)
                return false;
        return true;
    }

private slots:
    // Runs once, before the first test. If the service did not start, Qt Test skips the tests
    // instead of letting each fail on its own.
    void initTestCase()
    {
        service = std::make_unique<LocalServiceFixture>();
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
    }
    // Qt Test calls this before each test function and again before each data row, so a row does
    // not see the goals, answers or conversations that the row before it made.
    void init()
    {
        service->reset();
        // Issued after the reset, so that the token belongs to the state the test is about to run
        // on.
        token = service->issueToken("usr-mendara-owner", "mendara").toUtf8();
        QVERIFY(!token.isEmpty());
    }
    // The dot matters: this is unique_ptr's reset, which destroys the fixture, while the arrow in
    // init() calls the fixture's own reset and keeps it running.
    void cleanupTestCase() { service.reset(); }

    // The card follows what the answer said before it, as in the transcript: its text, the
    // stream's metadata with the card's fields at its top, and its interrupt id as it was raised.
    void interruptCardIsStoredAsStreamed()
    {
        // No conversationId is sent, so the turn begins a conversation of its own and the message
        // count below starts from nothing.
        const auto events = turn({{"history", ordered_json::array()}, {"command", "Track a goal for the newsletter"}});
        const std::string id = conversationIdOf(events);
        // Held in a non-const value on purpose. On a const object nlohmann's operator[] requires
        // the key to exist, while on a non-const one a missing key reads as null, so a field that
        // is absent on one side shows up as a failed comparison.
        ordered_json raised = eventOfType(events, "interrupt");
        QVERIFY(!id.empty() && raised.is_object());
        ordered_json messages = messagesOf(id);
        // The three are the user's command, the text streamed ahead of the card, and the card
        // itself. The text is a message of its own and is not merged into the card.
        QCOMPARE(int(messages.size()), 3);
        QCOMPARE(messages[0]["role"], "user");
        QCOMPARE(messages[1]["role"], "assistant");
        // The trailing space counts, since the text has to be kept exactly as it was streamed.
        QCOMPARE(messages[1]["content"], "I can track that as a goal. ");
        QVERIFY(!messages[1].contains("messageType"));
        ordered_json card = messages[2];
        QCOMPARE(card["messageType"], "interrupt");
        QCOMPARE(card["role"], "assistant");
        QCOMPARE(card["content"], raised["text"]);
        // The event's data is kept whole under "data", and the fields below repeat parts of it one
        // level higher. Both forms are compared with the same event, so they cannot drift apart
        // unnoticed.
        QCOMPARE(card["metadata"]["data"], raised["metadata"]["data"]);
        QCOMPARE(card["metadata"]["type"], "interrupt");
        QCOMPARE(card["metadata"]["interruptId"], raised["metadata"]["data"]["interruptId"]);
        QCOMPARE(card["metadata"]["payloadKind"], "goal-proposal-v1");
        QCOMPARE(card["metadata"]["payload"], raised["metadata"]["data"]["payload"]);
        QVERIFY(!card["metadata"].contains("interruptStatus"));  // still open
        // The id and the time are the service's own choice, so just their type can be checked.
        QVERIFY(card["id"].is_string() && card["createdAt"].is_string());
    }

    // Answering the card settles it in the conversation, with the kind of answer given.
    void answeredCardComesBackDecided_data()
    {
        // An empty resumeKind means the answer is sent with no resumeEvent at all. The last two
        // columns are the values expected in the stored card's metadata.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("resumeKind");
        QTest::addColumn<QString>("resolutionKind");
        QTest::addColumn<QString>("resolution");
        QTest::newRow("confirmed") << "Track a goal"
                                   << "HITL_ACTION::APPROVE"
                                   << "confirm-proposal-v1"
                                   << "approved"
                                   << "approved";
        QTest::newRow("cancelled") << "Track a goal"
                                   << "HITL_ACTION::REJECT"
                                   << "cancel-proposal-v1"
                                   << "declined"
                                   << "rejected";
        // With no resume event to go by, the outcome has to follow from the command alone: a
        // reject still ends as "declined" and "rejected".
        QTest::newRow("plain rejection") << "Need a plain approval"
                                         << "HITL_ACTION::REJECT"
                                         << ""
                                         << "declined"
                                         << "rejected";
        // Shows that the two stored fields are separate. The command is the same as for the
        // confirmed row, so the resolution is "approved" in both, but the kind of resume event
        // turns "approved" into "answered".
        QTest::newRow("question answered") << "Ask me a question"
                                           << "HITL_ACTION::APPROVE"
                                           << "answer-question-v1"
                                           << "answered"
                                           << "approved";
    }
    void answeredCardComesBackDecided()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, resumeKind);
        QFETCH(QString, resolutionKind);
        QFETCH(QString, resolution);
        const auto events = turn({{"history", ordered_json::array()}, {"command", command.toStdString()}});
        const std::string id = conversationIdOf(events);
        // The id is taken from the event's data, where the client finds it, and not from the
        // stored message, so the answer is built from the stream alone.
        const std::string interruptId = eventOfType(events, "interrupt")["metadata"]["data"].value("interruptId", "");
        QVERIFY(!id.empty() && !interruptId.empty());
        // An answer goes to the same route as a turn. It is marked by isInterruptResponse, and the
        // two ids tie it to the conversation and to the card in it.
        ordered_json resume{{"history", ordered_json::array()},
                            {"command", answer.toStdString()},
                            {"conversationId", id},
                            {"interruptId", interruptId},
                            {"isInterruptResponse", true}};
        if (!resumeKind.isEmpty())
            resume["resumeEvent"] = {{"kind", resumeKind.toStdString()}, {"response", {{"selectedValues", {"email"}}}}};
        // A refused answer gives no events, so a non-empty list shows that the service accepted it
        // and streamed a continuation.
        QVERIFY(!turn(resume).isEmpty());

        // Stays null when no message carries the interrupt id, which the is_object() check below
        // turns into a failure.
        ordered_json card;
        for (const auto& m : messagesOf(id))
            if (m["metadata"].value("interruptId", "") == interruptId)
                card = m;
        QVERIFY(card.is_object());
        QCOMPARE(card["metadata"]["interruptStatus"], "RESOLVED");
        QCOMPARE(card["metadata"]["resolutionKind"], resolutionKind.toStdString());
        QCOMPARE(card["metadata"]["resolution"], resolution.toStdString());
        QVERIFY(card["metadata"]["resolvedAt"].is_string());
        // The same selectedValues go out with each row that has a resume event, but they are
        // checked just for the question, where they are the answer itself. The expected value is
        // in parentheses because the preprocessor would otherwise split the macro's arguments at
        // the commas inside the braces.
        if (resumeKind == QLatin1String("answer-question-v1"))
            QCOMPARE(card["metadata"]["resolutionPayload"], (ordered_json{{"selectedValues", {"email"}}}));
        // The continuation follows the decided card.
        QCOMPARE(messagesOf(id).back()["role"], "assistant");
        // The last message carries no interrupt id, so it is the continuation and not the card
        // moved to the end.
        QVERIFY(messagesOf(id).back()["metadata"].value("interruptId", "").empty());
    }

    // Chatting for the account is not managing its areas: a member approving a card that makes
    // goals or check-ins in the owner's records needs the right making them there needs, else the
    // answer is refused as the access table refuses (403 naming the right) and nothing is made.
    void approvingForTheOwnerAsksTheAreasRight_data()
    {
        // For the rows that expect 200 the permission stays empty and is not compared. The
        // collection names the records that are counted before and after the approval.
        QTest::addColumn<QString>("card");  // "goal": raised by a turn; "routine": a stored card
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("collection");
        // multi@ may chat for the owner but manages nothing there; staff@ manages goals and tasks.
        QTest::newRow("goal, chat only") << "goal"
                                         << "usr-mendara-multi" << 403 << "goals_management"
                                         << "goals";
        QTest::newRow("goal, goals manager") << "goal"
                                             << "usr-mendara-staff" << 200 << ""
                                             << "goals";
        QTest::newRow("check-in, chat only") << "routine"
                                             << "usr-mendara-multi" << 403 << "task_management"
                                             << "routines";
        QTest::newRow("check-in, tasks manager") << "routine"
                                                 << "usr-mendara-staff" << 200 << ""
                                                 << "routines";
        // An empty member makes respond() use the owner's token with no second header, so this row
        // shows that the check does not get in the owner's own way.
        QTest::newRow("goal, the owner") << "goal"
                                         << "" << 200 << ""
                                         << "goals";
    }
    void approvingForTheOwnerAsksTheAreasRight()
    {
        QFETCH(QString, card);
        QFETCH(QString, member);
        QFETCH(int, status);
        QFETCH(QString, permission);
        QFETCH(QString, collection);
        std::string conversationId, interruptId;
        ordered_json edited;
        if (card == QLatin1String("goal")) {
            // The card is raised by the same member who will approve it. This keeps the two steps
            // apart: a member who may only chat still gets the card, and the refusal comes at the
            // approval.
            const auto events = turn({{"history", ordered_json::array()}, {"command", "Track a goal for the newsletter"}},
                                     member);
            conversationId = conversationIdOf(events);
            interruptId = eventOfType(events, "interrupt")["metadata"]["data"].value("interruptId", "");
            // Exactly one goal, so that an accepted approval raises the count by one.
            edited = ordered_json::array({{{"name", "Reach 6,000 readers"}}});
        } else {
            // Here no turn is run, so there is no event to take the ids from and they are fixed in
            // advance.
            conversationId = "conv-checkin-card";
            interruptId = "int-checkin-card";
            // A card placed directly in the store. It has no interruptStatus, so it is still open,
            // and its payload carries the spec of one check-in, which the approval takes as it
            // stands because `edited` stays null for this case.
            const ordered_json stored{
                {"_brand", "mendara"},
                {"_owner", "usr-mendara-owner"},
                {"id", conversationId},
                {"title", "A check-in"},
                {"messages", ordered_json::array({{{"role", "assistant"},
                                                   {"messageType", "interrupt"},
                                                   {"content", "Shall I check in every Monday?"},
                                                   {"metadata",
                                                    {{"type", "interrupt"},
                                                     {"interruptId", interruptId},
                                                     {"payloadKind", "routine-proposal-v1"},
                                                     {"payload", {{"spec", {{"name", "Monday check-in"}}}}}}}}})}};
            QCOMPARE(service->request(MicroserviceHost::api, "POST", "/__test/records/conversations", stored).status, 201);
        }
        QVERIFY(!conversationId.empty() && !interruptId.empty());
        // Counted after the card exists and before it is answered, so that any difference comes
        // from the answer alone.
        const size_t before = service->records(collection, "mendara", "usr-mendara-owner").size();
        ordered_json resume{{"history", ordered_json::array()}, {"command", "HITL_ACTION::APPROVE"},
                            {"conversationId", conversationId}, {"interruptId", interruptId},
                            {"isInterruptResponse", true},      {"resumeEvent", {{"kind", "confirm-proposal-v1"}}}};
        // Edits are added just for the goal card. The check-in's resume event holds its kind and
        // nothing more.
        if (!edited.is_null())
            resume["resumeEvent"]["editedPayload"] = edited;
        // Sent with respond() and not turn(), because the status and the body of the refusal are
        // both needed.
        const auto reply = respond(resume, member);
        QCOMPARE(reply.status, status);
        const size_t after = service->records(collection, "mendara", "usr-mendara-owner").size();
        if (status == 403) {
            const auto refusal = ordered_json::parse(reply.body.toStdString());
            QCOMPARE(QString::fromStdString(refusal.value("permission", "")), permission);
            // The sentence is built from the row's permission. For the goals row it reads "This
            // needs the goals_management permission of the account you act for".
            QCOMPARE(refusal.value("message", ""),
                     "This needs the " + permission.toStdString() + " permission of the account you act for");
            QCOMPARE(after, before);
        } else {
            // Exactly one more: none would mean the approval was accepted without effect, and two
            // that the card's proposal was made twice.
            QCOMPARE(after, before + 1);
        }
    }

    // A card already decided takes no second answer: it is refused (409) before anything is kept,
    // so what the first approval made is not made again and the decision stands.
    void aDecidedCardTakesNoSecondAnswer_data()
    {
        QTest::addColumn<QString>("first");  // "approve", "decline" or "new turn" (the card gives way)
        QTest::addColumn<QString>("second");
        // The rows cover the same answer repeated, a change of mind in each direction, and a card
        // that was never answered but overtaken by a later turn.
        QTest::newRow("approved twice") << "approve"
                                        << "approve";
        QTest::newRow("declined once approved") << "approve"
                                                << "decline";
        QTest::newRow("approved once declined") << "decline"
                                                << "approve";
        QTest::newRow("approved after a newer turn") << "new turn"
                                                     << "approve";
    }
    void aDecidedCardTakesNoSecondAnswer()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const auto events = turn({{"history", ordered_json::array()}, {"command", "Track a goal for the newsletter"}});
        const std::string id = conversationIdOf(events);
        const std::string interruptId = eventOfType(events, "interrupt")["metadata"]["data"].value("interruptId", "");
        QVERIFY(!id.empty() && !interruptId.empty());
        // Builds the body for either answer to the one card. An approval brings a goal with it, so
        // a second approval that got through would raise the goal count. The payload takes three
        // opening braces: the inner two make an object with a name, and the outer one makes the
        // list that holds it.
        const auto answer = [&](const QString& how) {
            const bool approve = how == QLatin1String("approve");
            return ordered_json{{"history", ordered_json::array()},
                                {"command", approve ? "HITL_ACTION::APPROVE" : "HITL_ACTION::REJECT"},
                                {"conversationId", id},
                                {"interruptId", interruptId},
                                {"isInterruptResponse", true},
                                {"resumeEvent", approve ? ordered_json{{"kind", "confirm-proposal-v1"},
                                                                       {"editedPayload", {{{"name", "Reach 6,000 readers"}}}}}
                                                        : ordered_json{{"kind", "cancel-proposal-v1"}}}};
        };
        // Naming the conversation puts this turn in the one that holds the open card, and that is
        // what closes the card without an answer.
        if (first == QLatin1String("new turn"))
            QVERIFY(!turn({{"history", ordered_json::array()}, {"command", "Something else"}, {"conversationId", id}}).isEmpty());
        else
            QCOMPARE(respond(answer(first)).status, 200);
        // Returns a copy of the card's metadata, so the value outlives the message list it was
        // read from. It is null when no message carries the id.
        const auto card = [&] {
            for (const auto& m : messagesOf(id))
                if (m["metadata"].value("interruptId", "") == interruptId)
                    return m["metadata"];
            return ordered_json();
        };
        // The whole metadata is kept, resolution time included, so even an answer that rewrote the
        // card with the same outcome would show as a difference.
        const ordered_json decided = card();
        // Gives goals and stored answers as one list, so a single comparison covers both.
        const auto kept = [this] {
            return QList<size_t>{service->records("goals", "mendara", "usr-mendara-owner").size(),
                                 service->records("interrupt_resumes", "mendara", "usr-mendara-owner").size()};
        };
        // Taken after the first answer, so the goal and the answer it may have stored are already
        // in these counts.
        const auto before = kept();

        const auto reply = respond(answer(second));
        // The same status and message hold for all four rows, including the one where the card was
        // closed by a newer turn and not by an answer.
        QCOMPARE(reply.status, 409);
        QCOMPARE(ordered_json::parse(reply.body.toStdString()).value("message", ""), "This request was already answered");
        QCOMPARE(kept(), before);
        QCOMPARE(card(), decided);
    }

    // A turn or an answer with a field of the wrong type is refused before anything is kept: the
    // card stays open, nothing it proposed is made, no answer or conversation is stored.
    void aWrongTypeIsRefusedBeforeAnythingIsKept_data()
    {
        // `value` is JSON text that is parsed before use: 5 becomes a number, while the text for
        // "confirm" keeps its inner quotes so that it becomes a string.
        QTest::addColumn<bool>("answer");    // the field is in an answer to a goal card, else in a new turn
        QTest::addColumn<QString>("field");  // set to `value`
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("named");  // by the refusal
        QTest::newRow("answer's command as a number") << true << "command" << QByteArray("5") << "command";
        QTest::newRow("answer's interrupt id as a number") << true << "interruptId" << QByteArray("7") << "interruptId";
        QTest::newRow("answer's conversation as a number") << true << "conversationId" << QByteArray("7") << "conversationId";
        QTest::newRow("answer's resume event as text") << true << "resumeEvent" << QByteArray("\"confirm\"") << "resumeEvent";
        QTest::newRow("answer's history as an object") << true << "history" << QByteArray("{}") << "history";
        QTest::newRow("turn's command as a list") << false << "command" << QByteArray("[\"Track a goal\"]") << "command";
        QTest::newRow("turn's conversation as an object") << false << "conversationId" << QByteArray("{}") << "conversationId";
        // The goals an approval makes take what the goals' own routes take.
        const QByteArray approved = R"({"kind":"confirm-proposal-v1","editedPayload":[%1]})";
        // QByteArray::replace changes the array it is called on, so each row works on a copy of
        // the template. Here the payload becomes [{"name":5}]. The refusal has to name the inner
        // field and not resumeEvent, which is itself well formed.
        QTest::newRow("approved goal's name as a number")
            << true << "resumeEvent" << QByteArray(approved).replace("%1", R"({"name":5})") << "name";
        // The name is valid in this row and the ones after it, so a refusal can come just from the
        // second field.
        QTest::newRow("approved goal's target as text")
            << true << "resumeEvent" << QByteArray(approved).replace("%1", R"({"name":"Reach","targetValue":"6000"})")
            << "targetValue";
        QTest::newRow("approved goal's touches as text")
            << true << "resumeEvent" << QByteArray(approved).replace("%1", R"({"name":"Reach","touches":"email"})") << "touches";
        QTest::newRow("updated goal named by a number")
            << true << "resumeEvent" << QByteArray(approved).replace("%1", R"({"name":"Reach","updatesGoalId":1})")
            << "updatesGoalId";
    }
    void aWrongTypeIsRefusedBeforeAnythingIsKept()
    {
        QFETCH(bool, answer);
        QFETCH(QString, field);
        QFETCH(QByteArray, value);
        QFETCH(QString, named);
        // Serves twice: it is the turn under test when `answer` is false, and otherwise the turn
        // that raises the card, after which the body is replaced by the answer.
        ordered_json body{{"history", ordered_json::array()}, {"command", "Track a goal for the newsletter"}};
        std::string conversationId, interruptId;
        if (answer) {
            const auto events = turn(body);
            conversationId = conversationIdOf(events);
            interruptId = eventOfType(events, "interrupt")["metadata"]["data"].value("interruptId", "");
            QVERIFY(!conversationId.empty() && !interruptId.empty());
            // A complete approval that would be accepted as it stands, so the one field changed
            // below is the sole reason for a refusal.
            body = {{"history", ordered_json::array()},
                    {"command", "HITL_ACTION::APPROVE"},
                    {"conversationId", conversationId},
                    {"interruptId", interruptId},
                    {"isInterruptResponse", true},
                    {"resumeEvent", {{"kind", "confirm-proposal-v1"}, {"editedPayload", {{{"name", "Reach 6,000 readers"}}}}}}};
        }
        // Overwrites the field, or adds it where the body lacks it, as with the conversationId of
        // a new turn.
        body[field.toStdString()] = ordered_json::parse(value.toStdString());
        // Conversations are counted too, because a refused new turn must not leave an empty one
        // behind.
        const auto kept = [this] {
            return QList<size_t>{service->records("goals", "mendara", "usr-mendara-owner").size(),
                                 service->records("conversations", "mendara", "usr-mendara-owner").size(),
                                 service->records("interrupt_resumes", "mendara", "usr-mendara-owner").size()};
        };
        const auto before = kept();

        const auto reply = respond(body);
        // The start of the body is printed on failure, since a bare status would not tell which
        // check the request ran into.
        QVERIFY2(reply.status == 400, reply.body.left(300).constData());
        const auto refusal = ordered_json::parse(reply.body.toStdString(), nullptr, false);
        QCOMPARE(refusal.value("status", ""), "error");
        QCOMPARE(kept(), before);
        QVERIFY2(QString::fromStdString(refusal.value("message", "")).contains(named), reply.body.constData());
        // The lookup uses the ids taken from the stream and not those in the body, which may be
        // the very field the row has spoiled.
        if (answer)
            for (const auto& m : messagesOf(conversationId))
                if (m["metadata"].value("interruptId", "") == interruptId)
                    QVERIFY2(!m["metadata"].contains("interruptStatus"), m.dump().c_str());
    }

    // An approved goal card whose edits update a goal the account does not hold (another
    // account's, or one gone) is refused whole before anything is kept, in words the chat shows:
    // not answered as done with that edit left out and the other goal made. The account's own goal
    // takes the edit.
    void anApprovalUpdatingAGoalNotTheAccountsIsRefused_data()
    {
        // The first two rows expect the same refusal, so the reply does not tell a goal held by
        // another account from one that does not exist.
        QTest::addColumn<QString>("goalId");
        QTest::addColumn<int>("status");
        QTest::newRow("another account's goal") << "goal-q-1" << 400;
        QTest::newRow("a goal that is gone") << "goal-m-none" << 400;
        QTest::newRow("the account's own goal") << "goal-m-1" << 200;
    }
    void anApprovalUpdatingAGoalNotTheAccountsIsRefused()
    {
        QFETCH(QString, goalId);
        QFETCH(int, status);
        const auto events = turn({{"history", ordered_json::array()}, {"command", "Track a goal for the newsletter"}});
        const std::string conversationId = conversationIdOf(events);
        const std::string interruptId = eventOfType(events, "interrupt")["metadata"]["data"].value("interruptId", "");
        QVERIFY(!conversationId.empty() && !interruptId.empty());
        // A new goal stands ahead of the update on purpose. If the edits were applied one by one,
        // the first would already be made when the second is refused, and the comparison of names
        // would show it.
        const ordered_json edits = ordered_json::array(
            {{{"name", "Reach 6,000 readers"}}, {{"name", "Renamed by the card"}, {"updatesGoalId", goalId.toStdString()}}});
        // Lists the goals of both accounts as "id=name", for example "goal-m-1=Renamed by the
        // card". Names are needed because a renamed goal leaves the count unchanged, and both
        // accounts because the goal at risk belongs to the other one.
        const auto goalNames = [this] {
            QStringList names;
            // std::pair deduces const char* for both parts, so entries of different text length
            // still have one type and can share the list.
            for (const auto& [brand, owner] :
                 {std::pair{"mendara", "usr-mendara-owner"}, std::pair{"quorvel", "usr-quorvel-owner"}})
                for (const auto& g : service->records("goals", brand, owner))
                    names << QString::fromStdString(g.value("id", "") + "=" + g.value("name", ""));
            return names;
        };
        const auto before = goalNames();
        const size_t answersBefore = service->records("interrupt_resumes", "mendara", "usr-mendara-owner").size();

        const auto reply = respond({{"history", ordered_json::array()},
                                    {"command", "HITL_ACTION::APPROVE"},
                                    {"conversationId", conversationId},
                                    {"interruptId", interruptId},
                                    {"isInterruptResponse", true},
                                    {"resumeEvent", {{"kind", "confirm-proposal-v1"}, {"editedPayload", edits}}}});
        QVERIFY2(reply.status == status, reply.body.left(300).constData());
        // The accepted row ends here. What follows checks that a refusal left goals, answers and
        // card as they were.
        if (status == 200) {
            QVERIFY(goalNames().contains(goalId + "=Renamed by the card"));
            return;
        }
        QCOMPARE(ordered_json::parse(reply.body.toStdString()).value("message", ""),
                 "The goal this proposal updates was not found");
        QCOMPARE(goalNames(), before);
        QCOMPARE(service->records("interrupt_resumes", "mendara", "usr-mendara-owner").size(), answersBefore);
        for (const auto& m : messagesOf(conversationId))
            if (m["metadata"].value("interruptId", "") == interruptId)
                QVERIFY2(!m["metadata"].contains("interruptStatus"), m.dump().c_str());
    }

    // Artifacts announced on the way ride on the answer, as the stream sent them, each once; so do
    // the follow-up prompts.
    void artifactsRideOnTheAnswer()
    {
        const auto events = turn({{"history", ordered_json::array()}, {"command", "Make my weekly plan"}});
        const std::string id = conversationIdOf(events);
        // Gathers the artifacts of each such event into one list in stream order. The comparison
        // below is therefore about order and number as well as content.
        ordered_json announced = ordered_json::array();
        for (const auto& e : events)
            if (e.contains("metadata") && e["metadata"].value("type", "") == "artifacts")
                for (const auto& a : e["metadata"]["artifacts"])
                    announced.push_back(a);
        QVERIFY(!id.empty() && !announced.empty());
        // The answer is the last message of the conversation.
        ordered_json answer = messagesOf(id).back();
        QCOMPARE(answer["role"], "assistant");
        QVERIFY(!answer["content"].get<std::string>().empty());
        QCOMPARE(answer["metadata"]["artifacts"], announced);
        // Assigned and not appended, so a later event of this type replaces an earlier one. It
        // stays null when none arrives, and the is_array() check then fails.
        ordered_json prompts;
        for (const auto& e : events)
            if (e.contains("metadata") && e["metadata"].value("type", "") == "suggestedPrompts")
                prompts = e["metadata"]["suggestions"];
        QVERIFY(prompts.is_array() && !prompts.empty());
        QCOMPARE(answer["metadata"]["suggestedPrompts"], prompts);
    }

    // A document an answer made is one of the conversation's files from then on (the files
    // popup lists them), once however often an answer brings it again.
    void aMadeDocumentIsAFileOfTheConversation()
    {
        const auto first = turn({{"history", ordered_json::array()}, {"command", "Make my weekly plan"}});
        const std::string id = conversationIdOf(first);
        QVERIFY(!id.empty());
        // Names the conversation of the first turn, so both answers belong to the same one and the
        // file list is asked to hold the document a single time.
        turn({{"conversationId", id}, {"history", ordered_json::array()}, {"command", "Make my weekly plan again"}});
        const auto r = service->request(MicroserviceHost::api, "GET",
                                        QStringLiteral("/conversations/%1/artifacts").arg(QString::fromStdString(id)), nullptr,
                                        {{"Authorization", "Bearer " + token}, {"X-Brand", "mendara"}});
        QCOMPARE(r.status, 200);
        const auto files = r.json["data"]["artifacts"];
        QCOMPARE(files.size(), size_t(1));
        QCOMPARE(files[0]["artifactId"], "art-plan");
        QCOMPARE(files[0]["fileName"], "plan.md");
        // The time differs from run to run, so it is checked for being there as text and not for
        // its value.
        QVERIFY(files[0]["boundAt"].is_string());
    }

    // The conversation column's source filter and title search narrow the list: several sources
    // joined by "," keep a conversation of any of them, and the search reads only the title.
    void theListFiltersBySourceAndTitle_data()
    {
        // The ids are expected in list order, newest first, and not in the order the query names
        // the sources: "NEW_EVENT,NEW_NEWS" still gives f-news ahead of f-event.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("one source") << "source=NEW_NEWS" << QStringList{"f-news"};
        QTest::newRow("two sources") << "source=NEW_EVENT,NEW_NEWS" << QStringList{"f-news", "f-event"};
        QTest::newRow("a source with none") << "source=NEW_TWEET" << QStringList{};
        // Lower-case "bus" has to find "Bus route approved", so the search ignores case.
        QTest::newRow("title") << "search=bus" << QStringList{"f-news"};
        // The word stands in the message of all three conversations but in no title, so a search
        // that read messages would return the full list.
        QTest::newRow("not a message's words") << "search=ribbon" << QStringList{};
        QTest::newRow("not the source's name") << "search=NEW_EVENT" << QStringList{};
        QTest::newRow("source and title") << "source=NEW_EVENT,NEW_NEWS&search=fair" << QStringList{"f-event"};
        QTest::newRow("neither") << "" << QStringList{"f-news", "f-event", "f-user"};
    }
    void theListFiltersBySourceAndTitle()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        QVERIFY(deleteTheSeedsConversations());
        // All three share one message text, so they differ just in id, source, title and time,
        // which are what the rows filter and order by.
        const auto add = [&](const char* id, const char* source, const char* title, const char* created) {
            service->insertRecord("conversations",
                                  {{"id", id},
                                   {"title", title},
                                   {"source", source},
                                   {"createdAt", created},
                                   {"messages", ordered_json::array({{{"role", "user"}, {"content", "Ribbon cutting"}}})}},
                                  "mendara", "usr-mendara-owner");
        };
        // Added oldest first, the reverse of the order expected back, so a list that simply
        // followed insertion would fail.
        add("f-user", "USER_INITIATED", "Weekly plan", "2026-12-01T10:00:00.000Z");
        add("f-event", "NEW_EVENT", "Summer fair", "2026-12-02T10:00:00.000Z");
        add("f-news", "NEW_NEWS", "Bus route approved", "2026-12-03T10:00:00.000Z");
        const auto r = service->request(MicroserviceHost::api, "GET", QStringLiteral("/conversations?") + query, nullptr,
                                        {{"Authorization", "Bearer " + token}, {"X-Brand", "mendara"}});
        QCOMPARE(r.status, 200);
        QStringList got;
        for (const auto& c : r.json["data"]["items"])
            got << QString::fromStdString(c["id"].get<std::string>());
        QCOMPARE(got, ids);
    }

    // The list leads with the conversation written in last, not the one begun last: a turn in an
    // older conversation moves it to the top, as its row's "updated" time says.
    void aConversationWrittenInComesFirst()
    {
        QVERIFY(deleteTheSeedsConversations());
        const auto add = [&](const char* id, const char* created) {
            service->insertRecord("conversations",
                                  {{"id", id},
                                   {"title", id},
                                   {"source", "USER_INITIATED"},
                                   {"createdAt", created},
                                   {"messages", ordered_json::array({{{"role", "user"}, {"content", "Hello"}}})}},
                                  "mendara", "usr-mendara-owner");
        };
        // These times lie far enough back that the turn sent below is later than all of them.
        add("o-first", "2020-01-01T10:00:00.000Z");
        add("o-second", "2020-01-02T10:00:00.000Z");
        add("o-third", "2020-01-03T10:00:00.000Z");
        // Reads the list through the route the client uses and keeps its order. It is called
        // before and after the turn.
        const auto listed = [&] {
            const auto r = service->request(MicroserviceHost::api, "GET", QStringLiteral("/conversations"), nullptr,
                                            {{"Authorization", "Bearer " + token}, {"X-Brand", "mendara"}});
            QStringList got;
            for (const auto& c : r.json["data"]["items"])
                got << QString::fromStdString(c["id"].get<std::string>());
            return got;
        };
        // Nothing has been written in yet, so the time of creation decides and the newest leads.
        QCOMPARE(listed(), (QStringList{"o-third", "o-second", "o-first"}));
        QVERIFY(
            !turn({{"conversationId", "o-first"}, {"history", ordered_json::array()}, {"command", "One more thing"}}).isEmpty());
        // Just the conversation written in has moved. The other two keep their order, so the turn
        // did not touch them.
        QCOMPARE(listed(), (QStringList{"o-first", "o-third", "o-second"}));
    }

    // An interrupt the answer says it stored is in the conversation by the time the client,
    // reading the event, reloads it.
    void announcedStoredInterruptIsThereOnReload()
    {
        const auto events = turn({{"history", ordered_json::array()}, {"command", "Please store an interrupt"}});
        const std::string id = conversationIdOf(events);
        // This event is a notice and not the card itself: its interruptId and payloadKind are read
        // from its top level, while a card raised in the stream carries its id under metadata and
        // data.
        ordered_json created = eventOfType(events, "interrupt_created");
        QVERIFY(!id.empty() && created.is_object());
        ordered_json messages = messagesOf(id);
        QCOMPARE(int(messages.size()), 3);
        // The stored interrupt stands between the user's command and the answer's text, whereas a
        // card raised in the stream comes after the text.
        QCOMPARE(messages[1]["messageType"], "interrupt");
        QCOMPARE(messages[1]["metadata"]["interruptId"], created["interruptId"]);
        QCOMPARE(messages[1]["metadata"]["payloadKind"], created["payloadKind"]);
        QCOMPARE(messages[2]["content"], "I saved a request for you.");
    }
};

// The moc include below is needed because a class with Q_OBJECT is declared in a source file and
// not in a header, so its generated code has to be compiled here, after the class.
APP_TEST_CLASS(LocalServiceConversationStoreTest)
#include "test_conversation_store.moc"
