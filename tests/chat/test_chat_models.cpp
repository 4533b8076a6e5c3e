/*
 * Checks how the chat models turn JSON into objects and back, mostly by feeding small JSON
 * literals to the static fromJson functions and comparing the resulting fields. Three outcomes are
 * kept apart: bad input that falls back to a default, bad list items that are dropped, and wrong
 * JSON types that throw ModelParseError. The serializing direction is checked through toJson,
 * where key order and omitted fields count as part of the contract. Tests share no state, so they
 * can run alone or in any order; table-driven ones take their rows from the slot of the same name
 * ending in _data.
 */
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "models/strict_json.h"
#include "test_main.h"

namespace {
// Keeps object keys in the order written, which the key-order and dump comparisons below depend
// on. Malformed text throws the JSON library's own parse error, not ModelParseError, so a typo in
// a literal is not mistaken for a model rejecting its input.
ordered_json J(const char* text) { return ordered_json::parse(text); }
}  // namespace

// Qt Test finds the tests through the meta-object and runs each private slot, so a new test must
// be declared in this section. A slot ending in _data is not run as a test itself; it fills the
// table for its partner, which then runs once per row.
class ChatModelsTest : public QObject {
    Q_OBJECT
private slots:
    // Direction and role are each derived from the other when only one is given, and with neither
    // the message counts as sent by the user.
    void messageDirectionAndRole_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("role");
        QTest::newRow("neither") << R"({"id":"m"})"
                                 << "OUTBOUND"
                                 << "user";
        QTest::newRow("role assistant") << R"({"role":"assistant"})"
                                        << "INBOUND"
                                        << "assistant";
        QTest::newRow("role user") << R"({"role":"user"})"
                                   << "OUTBOUND"
                                   << "user";
        // An unrecognized direction string falls back to OUTBOUND instead of throwing, unlike a
        // value of the wrong JSON type.
        QTest::newRow("unknown direction") << R"({"direction":"SIDEWAYS"})"
                                           << "OUTBOUND"
                                           << "user";
        QTest::newRow("inbound") << R"({"direction":"INBOUND"})"
                                 << "INBOUND"
                                 << "assistant";
        // The metadata role overrides only role(). The direction stays INBOUND, so the two can
        // disagree and code must not compute one from the other.
        QTest::newRow("metadata role wins") << R"({"direction":"INBOUND","metadata":{"role":"user"}})"
                                            << "INBOUND"
                                            << "user";
    }
    void messageDirectionAndRole()
    {
        QFETCH(QString, json);
        QFETCH(QString, direction);
        QFETCH(QString, role);
        const Message m = Message::fromJson(ordered_json::parse(json.toStdString()));
        QCOMPARE(WireEnum::name(m.direction), direction);
        QCOMPARE(m.role(), role);
    }

    void messageKinds_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("messageType");
        // A "type" that is not a known message type becomes TEXT, and its raw text survives in
        // messageType. That is how an interrupt stays recognizable after parsing.
        QTest::newRow("interrupt") << R"({"type":"interrupt"})"
                                   << "TEXT"
                                   << "interrupt";
        QTest::newRow("image") << R"({"type":"IMAGE"})"
                               << "IMAGE"
                               << "IMAGE";
        QTest::newRow("messageType") << R"({"messageType":"progress"})"
                                     << "TEXT"
                                     << "progress";
    }
    void messageKinds()
    {
        QFETCH(QString, json);
        QFETCH(QString, type);
        QFETCH(QString, messageType);
        const Message m = Message::fromJson(ordered_json::parse(json.toStdString()));
        QCOMPARE(WireEnum::name(m.type), type);
        QCOMPARE(m.messageType.value_or(QString()), messageType);
    }

    // Every row holds a field that is present but unusable, and one such field rejects the whole
    // message. A date that cannot be parsed counts as well, although it is a string; compare
    // boundAt in boundArtifacts, which is just left unset.
    void messageStrictTypes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("numeric content") << R"({"content":3})";
        QTest::newRow("numeric type") << R"({"type":1})";
        QTest::newRow("metadata list") << R"({"metadata":[]})";
        QTest::newRow("interruptId number") << R"({"metadata":{"interruptId":7}})";
        QTest::newRow("bad date") << R"({"createdAt":"yesterday"})";
        QTest::newRow("attachments text") << R"({"attachments":"a.pdf"})";
    }
    void messageStrictTypes()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ModelParseError, Message::fromJson(ordered_json::parse(json.toStdString())));
    }

    void topLevelArtifactsReplaceMetadataArtifacts()
    {
        // An empty top-level list does not replace the metadata list, so the one artifact "x"
        // remains.
        const Message kept = Message::fromJson(J(R"({"artifacts":[],"metadata":{"artifacts":[{"artifactId":"x"}],"k":1}})"));
        QCOMPARE(kept.artifacts().size(), 1);
        // A non-empty top-level list takes over completely: "x" is gone, the stray 3 is dropped,
        // and "a" is the only artifact left. Other metadata keys such as "k" must survive the
        // replacement.
        const Message m = Message::fromJson(
            J(R"({"artifacts":[{"artifactId":"a","fileName":"f.md"},3],"metadata":{"artifacts":[{"artifactId":"x"}],"k":1}})"));
        QCOMPARE(m.artifacts().size(), 1);
        QCOMPARE(m.artifacts().first().artifactId, QStringLiteral("a"));
        QCOMPARE(m.meta()["k"].get<int>(), 1);
    }

    void gettersReadMetadata()
    {
        const Message m = Message::fromJson(J(
            R"({"type":"interrupt","metadata":{"suggestedPrompts":["Next"," ",3,"More"],"thinkingDuration":95000,
                "toolCalls":[{"tool":"get_calendar_events"}],"reasoningSteps":[]}})"));
        // The blank prompt and the number 3 are filtered out, while the order of the rest is kept.
        QCOMPARE(m.suggestedPrompts(), (QStringList{"Next", "More"}));
        // 95000 ms is 95 s, which splits into 1 minute and 35 seconds.
        QCOMPARE(m.thinkingDurationLabel().value(), QStringLiteral("Thought for 1m 35s"));
        // The reasoningSteps list is empty, so the single step comes from toolCalls, with its
        // message and icon worked out from the tool name.
        QCOMPARE(m.reasoningSteps().size(), 1);
        QCOMPARE(Json::string(m.reasoningSteps().first(), "message"), QStringLiteral("Get calendar events"));
        QCOMPARE(Json::string(m.reasoningSteps().first(), "icon"), QStringLiteral("calendar"));
        QVERIFY(m.isPendingInterrupt());
        const Message resolved = m.copyWith({.metadata = J(R"({"interruptStatus":"RESOLVED"})")});
        QVERIFY(!resolved.isPendingInterrupt());
        // An empty change set must leave the metadata as it was.
        QCOMPARE(resolved.copyWith({}).meta(), resolved.meta());
    }

    void thinkingLabels_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("label");
        // Milliseconds are rounded to whole seconds before being split into minutes. 59499 gives
        // 59 s, but 59500 gives 60 s and so "1m"; splitting first could show "60s". Zero seconds
        // are left out, and there is no hour unit, so 3600000 reads "60m".
        QTest::newRow("59.499") << qint64(59499) << "Thought for 59s";
        QTest::newRow("59.5") << qint64(59500) << "Thought for 1m";
        QTest::newRow("hour") << qint64(3600000) << "Thought for 60m";
        QTest::newRow("120.4") << qint64(120400) << "Thought for 2m";
    }
    void thinkingLabels()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, label);
        QCOMPARE(Message::thinkingLabelFor(ms), label);
    }

    void toolIcons()
    {
        // This name contains both "search" and "post", and the search icon must win. An empty name
        // gets the settings icon.
        QCOMPARE(Message::toolIcon("search_posts"), QStringLiteral("search"));
        QCOMPARE(Message::toolIcon("create_post_stats"), QStringLiteral("post"));
        QCOMPARE(Message::toolIcon(""), QStringLiteral("settings"));
        // Underscores become spaces and only the first word is capitalized.
        QCOMPARE(Message::humanizeToolName("search_news_items"), QStringLiteral("Search news items"));
        QCOMPARE(Message::humanizeToolName("fetch"), QStringLiteral("Fetch"));
    }

    void messageJsonKeyOrder()
    {
        Message m = Message::fromJson(J(R"({"id":"1","content":"hi","reasoning":"r"})"));
        QStringList keys;
        const ordered_json j = m.toJson();
        for (auto it = j.begin(); it != j.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The input has just three of these twelve keys; the other nine are written too. Moving or
        // adding a key in toJson breaks this comparison.
        QCOMPARE(keys, (QStringList{"id", "conversationId", "content", "type", "direction", "metadata", "status", "createdAt",
                                    "updatedAt", "messageType", "interruptId", "reasoning"}));
    }

    void conversationDefaultsAndSetupContext()
    {
        const Conversation c = Conversation::fromJson(J(R"({"id":"c1"})"));
        QCOMPARE(c.source, ConversationSource::OTHERS);
        // A conversation without "messages" leaves the list unset, which differs from an empty
        // list, and toJson writes it as null. Empty openArtifacts are instead left out of the
        // output.
        QVERIFY(!c.messages);
        QVERIFY(!c.setupSessionContext());
        QVERIFY(!c.screenSnapshot());
        QVERIFY(!c.toJson().contains("openArtifacts"));
        QVERIFY(c.toJson()["messages"].is_null());
        const Conversation goal = Conversation::fromJson(
            J(R"({"source":"SETUP_SESSION","metadata":{"kind":"goal","context":{"goalName":""}}})"));
        QCOMPARE(goal.setupSessionContext()->kindLabel(), QStringLiteral("Goal"));
        // An empty goalName is treated as absent, so callers need to test only for a missing
        // value.
        QVERIFY(!goal.setupSessionContext()->goalName);
        // The source alone is not enough for a setup context: an empty kind yields none.
        QVERIFY(!Conversation::fromJson(J(R"({"source":"SETUP_SESSION","metadata":{"kind":""}})")).setupSessionContext());
        // A wrongly typed openArtifacts is read as empty, whereas a totalMessages given as text
        // rejects the conversation.
        QVERIFY(Conversation::fromJson(J(R"({"openArtifacts":"x"})")).openArtifacts.isEmpty());
        QVERIFY_THROWS_EXCEPTION(ModelParseError, Conversation::fromJson(J(R"({"totalMessages":"3"})")));
    }

    // One unreadable message is skipped; the conversation and its other messages stay readable.
    void malformedMessageIsSkipped()
    {
        const Conversation c = Conversation::fromJson(
            J(R"({"id":"c1","messages":[{"id":"a","content":"one"},{"id":"b","content":5},{"id":"c","content":"three"}]})"));
        // Message "b" has a numeric content, which Message::fromJson rejects. It is counted in
        // skippedMessages and "c" moves up to index 1, so positions here need not match those in
        // the JSON.
        QCOMPARE(c.messages->size(), 2);
        QCOMPARE(c.messages->at(1).id, QStringLiteral("c"));
        QCOMPARE(c.skippedMessages, 1);
    }

    void boundArtifacts()
    {
        // "id" and "url" are accepted in place of artifactId and downloadUrl. The raw string
        // passes the escaped slash through unchanged, and the JSON parser turns it into a plain
        // one.
        const BoundArtifact a = BoundArtifact::fromJson(
            J(R"({"id":"x","url":"https:\/\/f/x","role":"derived","boundAt":"nope"})"));
        QCOMPARE(a.artifactId, QStringLiteral("x"));
        QCOMPARE(a.downloadUrl.value(), QStringLiteral("https://f/x"));
        QCOMPARE(a.role, BoundArtifactRole::derived);
        QVERIFY(!a.boundAt);
        // An unknown role falls back to referenced, while the numeric kind at the end of this test
        // throws.
        QCOMPARE(BoundArtifact::fromJson(J(R"({"role":"owner"})")).role, BoundArtifactRole::referenced);
        const BoundArtifact full = BoundArtifact::fromJson(J(
            R"({"artifactId":"a","kind":"md","fileName":"plan.md","summary":"s","role":"CREATED","boundAt":"2024-05-01T10:00:00Z"})"));
        const BoundArtifact back = BoundArtifact::fromJson(full.toJson());
        QCOMPARE(back.toJson(), full.toJson());
        QVERIFY_THROWS_EXCEPTION(ModelParseError, BoundArtifact::fromJson(J(R"({"kind":3})")));
    }

    void payloadKindsAreExact()
    {
        // Matching is exact in both case and version, so a near miss gives no value instead of the
        // closest kind.
        QVERIFY(!ChatPayloadKinds::fromWire(QStringLiteral("Goal-Proposal-v1")));
        QVERIFY(!ChatPayloadKinds::fromWire(QStringLiteral("goal-proposal-v2")));
        QCOMPARE(ChatPayloadKinds::fromWire(QStringLiteral("strategy-draft-v2")).value(), ChatPayloadKind::strategyDraftV2);
        // Adding or removing a payload kind means changing this count.
        QCOMPARE(ChatPayloadKinds::allWire().size(), 15);
        QVERIFY(!ChatInterruptResolutionKinds::fromWire(QStringLiteral("Approved")));
        QCOMPARE(ChatInterruptResolutionKinds::label(ChatInterruptResolutionKind::superseded), QStringLiteral("Overridden"));
    }

    void resumeEventWireForms_data()
    {
        QTest::addColumn<std::shared_ptr<ChatResumeEvent>>("event");
        // The expected text is the full dump, so key order and the absence of unset fields are
        // checked along with the values.
        QTest::addColumn<QString>("wire");
        using P = std::shared_ptr<ChatResumeEvent>;
        // With no edited payload the key is missing altogether, not null.
        QTest::newRow("confirm") << P(new ConfirmProposalEventV1("p1")) << R"({"kind":"confirm-proposal-v1","proposalId":"p1"})";
        QTest::newRow("confirm edited") << P(new ConfirmProposalEventV1("p1", J(R"([{"title":"A"}])")))
                                        << R"({"kind":"confirm-proposal-v1","proposalId":"p1","editedPayload":[{"title":"A"}]})";
        QTest::newRow("cancel") << P(new CancelProposalEventV1("p1")) << R"({"kind":"cancel-proposal-v1","proposalId":"p1"})";
        QTest::newRow("refine") << P(new RefineProposalEventV1("p1", "shorter"))
                                << R"({"kind":"refine-proposal-v1","proposalId":"p1","instructions":"shorter"})";
        QTest::newRow("prereq") << P(new ConfirmPrerequisiteEventV1("p1", J(R"({"handle":"@a"})")))
                                << R"({"kind":"confirm-prerequisite-v1","proposalId":"p1","editedPayload":{"handle":"@a"}})";
        QTest::newRow("cancel prereq") << P(new CancelPrerequisiteEventV1("p1"))
                                       << R"({"kind":"cancel-prerequisite-v1","proposalId":"p1"})";
        // Even an answer with nothing in it sends "response" as an empty object.
        QTest::newRow("answer empty") << P(new AnswerQuestionEventV1("p1", {}))
                                      << R"({"kind":"answer-question-v1","proposalId":"p1","response":{}})";
        QTest::newRow("answer full")
            << P(new AnswerQuestionEventV1("p1", {"a", "b"}, QStringLiteral("why"), true))
            << R"({"kind":"answer-question-v1","proposalId":"p1","response":{"selectedValues":["a","b"],"freeText":"why","confirmed":true}})";
    }
    void resumeEventWireForms()
    {
        QFETCH(std::shared_ptr<ChatResumeEvent>, event);
        QFETCH(QString, wire);
        QCOMPARE(QString::fromStdString(event->toJson().dump()), wire);
    }

    void questionCards()
    {
        auto p = QuestionCardPayloadV1::fromJson(J(
            R"({"question":"Q","kind":"multi_select","options":[{"value":"a","label":"A"},{"value":"b"},{"value":"c","label":"C"}],
                "minSelections":2.9,"allowFreeText":"true"})"));
        QVERIFY(p);
        QCOMPARE(p->kind, QuestionCardKind::multiSelect);
        // Option "b" has no label and is dropped, which puts "c" at index 1.
        QCOMPARE(p->options.size(), 2);
        QCOMPARE(p->options.at(1).value, QStringLiteral("c"));
        // A fractional count is cut, not rounded: 2.9 becomes 2.
        QCOMPARE(p->minSelections.value(), 2);
        // The text "true" is not accepted as a boolean.
        QVERIFY(!p->allowFreeText);
        // The wire spelling is "multi_select". An unknown kind returns no payload, while a
        // question of the wrong JSON type throws, so callers must handle both.
        QVERIFY(!QuestionCardPayloadV1::fromJson(J(R"({"question":"Q","kind":"multiSelect"})")));
        QVERIFY_THROWS_EXCEPTION(ModelParseError, QuestionCardPayloadV1::fromJson(J(R"({"question":1,"kind":"radio"})")));
        QCOMPARE(QuestionCardResolutionPayload::fromJson(J(R"({"selectedValues":[1,"x"]})")).selectedValues, QStringList{"x"});
    }

    void strategyDraftV1()
    {
        auto p = StrategyDraftPayloadV1::fromJson(J(R"({"narrative":"N","conversationId":"c",
            "mandates":[{"proposalId":"d1","name":"n","templateKey":"t","boundTo":[1,2],
                         "actions":[{"prose":"  "},{"prose":"Call","relevanceScore":"7"},{"prose":"B","relevanceScore":11.5},{"prose":"C","relevanceScore":"high"}],
                         "cadence":{"requested":"daily","clampedMinutes":90.5}}],
            "subjects":[{"proposalId":"s1","proposedName":"A"},{"proposalId":"s2","proposedName":"B","category":"brand"}]})"));
        QVERIFY(p);
        // The entry was sent under "mandates", which is read as another name for "decisions".
        QCOMPARE(p->decisions.size(), 1);
        const auto& d = p->decisions.first();
        // A list is not a usable boundTo, so the field stays unset and the decision itself is
        // kept.
        QVERIFY(!d.boundTo);
        // The action with blank prose is removed, so index 0 below is "Call". Its score "7" is
        // read from text, 11.5 is limited to 10, and "high" leaves the score unset.
        QCOMPARE(d.actions.size(), 3);
        QCOMPARE(d.actions.at(0).relevanceScore.value(), 7);
        QCOMPARE(d.actions.at(1).relevanceScore.value(), 10);
        QVERIFY(!d.actions.at(2).relevanceScore);
        QCOMPARE(d.cadence.clampedMinutes, 90);
        // Subject "s1" has no category and is dropped.
        QCOMPARE(p->subjects.size(), 1);
        QCOMPARE(p->subjects.first().proposalId, QStringLiteral("s2"));
        // "decisions" wins over "mandates", even empty.
        auto both = StrategyDraftPayloadV1::fromJson(J(R"({"narrative":"N","conversationId":"c","decisions":[],
            "mandates":[{"proposalId":"d1","name":"n","templateKey":"t"}]})"));
        QVERIFY(both->decisions.isEmpty());
        QVERIFY(!StrategyDraftPayloadV1::fromJson(J(R"({"narrative":"N"})")));
        // Unlike relevanceScore, cadenceMinutes does not accept a number written as text, and the
        // whole draft is rejected.
        QVERIFY_THROWS_EXCEPTION(ModelParseError, StrategyDraftPayloadV1::fromJson(J(R"({"narrative":"N","conversationId":"c",
            "inputStreams":[{"derivedFromDecisionProposalId":"d","provider":"p","observationKind":"o","cadenceMinutes":"60"}]})")));
    }

    void strategyDraftV2()
    {
        auto p = StrategyDraftPayloadV2::fromJson(J(R"({"proposedName":"S","proposedNarrative":"N",
            "subjects":[{"name":"no id"},{"id":"1","name":"A"}],"routines":[{"id":"r","name":"Weekly"}],"streams":[{"id":"s","label":"L"}]})"));
        QVERIFY(p);
        // The subject without an id is skipped, yet a routine without a cadenceLabel is kept with
        // an empty label.
        QCOMPARE(p->subjects.size(), 1);
        QCOMPARE(p->routines.first().cadenceLabel, QString());
        QCOMPARE(p->streams.first().label, QStringLiteral("L"));
        QVERIFY(!StrategyDraftPayloadV2::fromJson(J(R"({"proposedName":"S"})")));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
APP_TEST_CLASS(ChatModelsTest)
#include "test_chat_models.moc"
