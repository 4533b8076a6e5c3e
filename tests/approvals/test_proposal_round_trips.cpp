// Every typed approval kind: the payload as the assistant sends it, the cards it gives, the
// operator's edits, and the exact resume event Approve or Decline sends.
#include "models/approvals/payload_kind_registry.h"
#include "view_models/approvals/approval_card_models.h"
#include "test_main.h"

namespace {
// Builds a message the way it would arrive as JSON and runs it through Message::fromJson, so the
// tests cover the reading of the metadata too. The kind travels inside the metadata next to the
// payload. With the default interruptId, the resume events expected below carry "int-1" as their
// proposalId.
Message interrupt(const QString& kind, const std::string& payload, const QString& interruptId = QStringLiteral("int-1"))
{
    ordered_json meta{{"type", "interrupt"}, {"payloadKind", Json::sstr(kind)}};
    // An empty text is not valid JSON and ordered_json::parse would throw on it, so an empty
    // payload means the key is left out altogether. The "subject create: decline" row relies on
    // this to get a message without a payload.
    if (!payload.empty())
        meta["payload"] = ordered_json::parse(payload);
    // Leaving the key out, rather than writing an empty text, is how
    // proposalIdFallsBackToMessageId gets a message that has no interrupt id.
    if (!interruptId.isEmpty())
        meta["interruptId"] = Json::sstr(interruptId);
    // The id "msg-9" is what the card is expected to use as the proposal id when the metadata has
    // no interruptId. It differs from "int-1" so that a test can tell which of the two was used.
    ordered_json m{{"id", "msg-9"}, {"messageType", "interrupt"}, {"content", "Approve?"}, {"metadata", meta}};
    return Message::fromJson(m);
}

// {"<entry>": {"<field>": "<value>"}}
void applyEdits(HitlInterruptCardModel& card, const std::string& edits)
{
    // Rows that leave the card untouched pass "", which parse would reject with an exception.
    if (edits.empty())
        return;
    // The outer keys are card positions written as text, counted after unusable entries have been
    // dropped. In the goal list row the payload is [A, 7, B]; the 7 gives no card, so the key "1"
    // edits B. std::stoi throws on a key that does not start with a number.
    const auto j = ordered_json::parse(edits);
    // Fields are set one by one in the order they are written, because ordered_json keeps it. Each
    // value has to be a JSON string, since get<std::string>() throws on other types; that is why a
    // flag is edited as "false" and a number as "30".
    for (auto e = j.begin(); e != j.end(); ++e)
        for (auto f = e.value().begin(); f != e.value().end(); ++f)
            card.setField(std::stoi(e.key()), Json::qstr(f.key()), Json::qstr(f.value().get<std::string>()));
}
}  // namespace

// The tests are data-driven where there are many cases: Qt runs each slot once per row of the slot
// with the same name plus _data. Each test function builds its own card model, feeds it a message
// from interrupt(), edits it where needed, then checks either what is shown or what would be sent.
// The cards share no state between rows, so rows can be added or reordered freely; the payload
// kind registry is process-wide.
class ProposalRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    // One row is one full exchange. The sent text is compared character by character with the
    // dumped event, so key order, 168.0 against 168 and the presence of empty lists all matter. A
    // field added to an event or moved within it changes the expected text of each row of that
    // kind.
    void roundTrip_data()
    {
        // The column names and types must match the QFETCH lines in roundTrip(); Qt checks this
        // when the test runs, not when it is compiled.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("action");
        // Number of entries that survive reading, which can be lower than the number in the
        // payload. Zero also means that the card is expected to show its fallback.
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("sent");  // the resume event, or "" when nothing is sent

        // ---- goals
        QTest::newRow("goal: bare spec, untouched")
            << "goal-proposal-v1"
            << R"({"name":"Grow","anchorSubjectId":"s1"})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Grow","anchorSubjectId":"s1","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","horizonKind":"ongoing","derivation":{}}]})";
        // Received and typed texts are treated differently here: the proposed unit "  " goes back
        // as it came, while the typed " kg " is trimmed. Enum texts are matched without regard to
        // case or to hyphen against underscore, so "Lifespan-Of-Anchor" becomes
        // lifespan_of_anchor. The number in touches comes back as the text "1", and the whole
        // target 168 is written as 168.0.
        QTest::newRow("goal: list, non-object skipped, second card edited")
            << "goal-proposal-v1"
            << R"([{"spec":{"name":"A","anchorSubjectId":"s","metricName":"eggs","metricUnit":"  ","targetValue":168,"horizonKind":"Lifespan-Of-Anchor","touches":[1,"x"]},"existingGoalName":"Old"},7,{"spec":{"name":"B","anchorSubjectId":"s2","targetKind":"QUALITATIVE","targetDescription":" more ","metricDirection":"lower-is-better"}}])"
            << R"({"1":{"name":"  B2 ","metricName":"  ","metricUnit":" kg "}})"
            << "approve" << 2
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"A","anchorSubjectId":"s","touches":["1","x"],"metricName":"eggs","metricUnit":"  ","metricDirection":"higher_is_better","targetKind":"numeric","targetValue":168.0,"horizonKind":"lifespan_of_anchor","derivation":{}},{"name":"B2","anchorSubjectId":"s2","touches":[],"metricName":"","metricUnit":"kg","metricDirection":"lower_is_better","targetKind":"qualitative","targetDescription":"more","horizonKind":"ongoing","derivation":{}}]})";
        // "1,000" is not taken as a number, so the proposed 2.5 is sent instead of 1 or 1000. The
        // horizon picked in the same edit still applies, which shows that one refused field does
        // not undo the others. The start date is rewritten with milliseconds although nobody
        // touched it.
        QTest::newRow("goal: target typed with grouping keeps the proposed value")
            << "goal-proposal-v1"
            << R"({"spec":{"name":"G","anchorSubjectId":"s","targetValue":2.5,"updatesGoalId":"g1","horizonStart":"2026-01-05T10:00:00Z"}})"
            << R"({"0":{"targetValue":"1,000","horizonKind":"window"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"G","anchorSubjectId":"s","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","targetValue":2.5,"horizonKind":"window","horizonStart":"2026-01-05T10:00:00.000Z","derivation":{},"updatesGoalId":"g1"}]})";
        // A typed date has no time of day. The start takes over 10:00 from the proposal's own
        // start, giving 2026-02-01T10:00, while the end had no proposed value and so falls on
        // midnight. Both the ISO form and "30 Jun 2026" are accepted.
        QTest::newRow("goal: window dates typed move the day, keep the time")
            << "goal-proposal-v1"
            << R"({"spec":{"name":"G","anchorSubjectId":"s","horizonKind":"window","horizonStart":"2026-01-05T10:00:00Z"}})"
            << R"({"0":{"horizonStart":"2026-02-01","horizonEnd":"30 Jun 2026"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"G","anchorSubjectId":"s","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","horizonKind":"window","horizonStart":"2026-02-01T10:00:00.000Z","horizonEnd":"2026-06-30T00:00:00.000Z","derivation":{}}]})";
        // Blank text and a date that does not exist (month 13, day 40) are handled alike: neither
        // clears the bound, and the proposal's date is sent. An operator therefore cannot remove a
        // window date by emptying the field.
        QTest::newRow("goal: window dates cleared or unreadable keep the proposal's")
            << "goal-proposal-v1"
            << R"({"spec":{"name":"G","anchorSubjectId":"s","horizonKind":"window","horizonStart":"2026-01-05T10:00:00Z","horizonEnd":"2026-06-30T00:00:00Z"}})"
            << R"({"0":{"horizonStart":"  ","horizonEnd":"2026-13-40"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"G","anchorSubjectId":"s","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","horizonKind":"window","horizonStart":"2026-01-05T10:00:00.000Z","horizonEnd":"2026-06-30T00:00:00.000Z","derivation":{}}]})";
        // Clearing these fields does not erase them; the proposed metric name, unit, value and
        // description are sent. Switching the kind to qualitative does not remove the number
        // either, so targetValue 168.0 goes out together with the description. The name " Eggs "
        // is trimmed even though it was not edited.
        QTest::newRow("goal: blank unit, value and description keep the proposal's")
            << "goal-proposal-v1"
            << R"({"spec":{"name":" Eggs ","anchorSubjectId":"s","metricName":"Eggs","metricUnit":"eggs","targetValue":168,"targetDescription":"Full coop"}})"
            << R"({"0":{"metricUnit":"  ","metricName":"","targetValue":" ","targetDescription":"  ","targetKind":"qualitative"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Eggs","anchorSubjectId":"s","touches":[],"metricName":"Eggs","metricUnit":"eggs","metricDirection":"higher_is_better","targetKind":"qualitative","targetValue":168.0,"targetDescription":"Full coop","horizonKind":"ongoing","derivation":{}}]})";
        // The name follows another rule than the fields beside it. Typed blanks make it an empty
        // text, whereas a blank unit or metric name would fall back to the proposal, as the row
        // above shows. " 12.5 " is trimmed before it is read as a number.
        QTest::newRow("goal: typed texts replace the proposal's, trimmed")
            << "goal-proposal-v1"
            << R"({"spec":{"name":"Eggs","anchorSubjectId":"s","metricName":"Eggs","metricUnit":"eggs","targetValue":168}})"
            << R"({"0":{"metricUnit":" dz ","metricName":" Dozens ","targetValue":" 12.5 ","name":"  "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"","anchorSubjectId":"s","touches":[],"metricName":"Dozens","metricUnit":"dz","metricDirection":"higher_is_better","targetKind":"numeric","targetValue":12.5,"horizonKind":"ongoing","derivation":{}}]})";
        // A number given as the text "12" makes the whole entry unusable instead of being
        // converted or left out. With no card remaining, Approve sends no event at all.
        QTest::newRow("goal: spec of the wrong type is dropped, nothing to approve")
            << "goal-proposal-v1"
            << R"({"spec":{"name":"G","anchorSubjectId":"s","targetValue":"12"}})"
            << ""
            << "approve" << 0 << "";
        // Without a "spec" envelope, a name alone is not enough to be read as a goal; the first
        // row also has an anchorSubjectId. Decline works without any card, because the cancel
        // event needs the proposal id and carries no editedPayload.
        QTest::newRow("goal: object neither envelope nor bare spec")
            << "goal-proposal-v1"
            << R"({"name":"only a name"})"
            << ""
            << "decline" << 0 << R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})";

        // ---- mandates
        QTest::newRow("mandate: enums, trimmed texts, defaults written")
            << "mandate-proposal-v1"
            << R"({"spec":{"name":" R ","condition":"c","action":"a","actionType":"draft","priority":"critical","boundTo":["x",2]},"disposition":"EXTEND"})"
            << R"({"0":{"priority":"HIGH","condition":"  when x  "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"R","condition":"when x","action":"a","boundTo":["x","2"],"actionType":"DRAFT","priority":"HIGH","requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]}]})";
        // The edit arrives as the text "false" and has to override the received true. The unknown
        // action type "nope" becomes NOTIFY and the missing priority MEDIUM. description and
        // updatesMandateId are written here because the proposal has them; in the row above, which
        // lacks them, the keys are absent rather than empty.
        QTest::newRow("mandate: optional ids kept, approval flag edited")
            << "mandate-proposal-v1"
            << R"([{"spec":{"name":"N","description":"d","updatesMandateId":"m1","requiresApproval":true,"actionType":"nope"},"existingMandateName":"Old rule"}])"
            << R"({"0":{"requiresApproval":"false"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"N","condition":"","action":"","description":"d","boundTo":[],"actionType":"NOTIFY","priority":"MEDIUM","requiresApproval":false,"anchorSubjectIds":[],"updatesMandateId":"m1","boundToAddenda":[]}]})";
        // The entry is an object, but its spec is a text, so no card is made and Approve stays
        // silent.
        QTest::newRow("mandate: entry without spec object") << "mandate-proposal-v1"
                                                            << R"([{"spec":"x"}])"
                                                            << ""
                                                            << "approve" << 0 << "";

        // ---- playbook rules
        QTest::newRow("playbook: conflict untouched keeps the new rule; empty ids dropped; plain date")
            << "playbook-proposal-v1"
            << R"({"spec":{"content":" Be kind ","scope":"BUSINESS","subjectId":"","customTag":"","validity":{"from":"2026-03-01","until":""}},"disposition":"conflicts-with-existing","conflictsWith":[{"noteId":"n1"},7]})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"spec":{"content":"Be kind","scope":"business","validity":{"from":"2026-03-01T00:00:00.000"}},"conflictResolution":"keep-new"}]})";
        // The operator's pick replaces the keep-new that an untouched conflict sends. The scope
        // keeps its inner capital, so it cannot simply be lower-cased on the way out.
        QTest::newRow("playbook: conflict resolved on the card")
            << "playbook-proposal-v1"
            << R"({"spec":{"content":"x","scope":"brandVoice"},"disposition":"conflicts-with-existing"})"
            << R"({"0":{"conflictResolution":"keep-both","content":" y "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"spec":{"content":"y","scope":"brandVoice"},"conflictResolution":"keep-both"}]})";
        // Dispositions of playbook rules are matched with their case, so this one counts as a
        // plain create. A resolution belongs to a conflict, hence the keep-old set on the card is
        // not sent. The missing scope becomes business. The until date keeps its Z because it was
        // received with one; the plain date in the first playbook row is sent without.
        QTest::newRow("playbook: capitalised disposition reads as create, no resolution sent")
            << "playbook-proposal-v1"
            << R"({"spec":{"content":"x","mergesIntoNoteId":"n2","validity":{"until":"2026-04-01T12:30:00Z"}},"disposition":"Merge-Into-Existing"})"
            << R"({"0":{"conflictResolution":"keep-old"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"spec":{"content":"x","scope":"business","validity":{"until":"2026-04-01T12:30:00.000Z"},"mergesIntoNoteId":"n2"}}]})";

        // ---- projects
        QTest::newRow("project: entry without index skipped; members filtered; cleared name sent empty")
            << "project-proposal-v1"
            << R"([{"spec":{"name":"P1","brief":""},"proposalIndexId":"a","disposition":"update"},{"spec":{"name":"P2"}},{"spec":{"name":"P3","targetDate":"2026-06-30","initialMemberLinks":[{"memberKind":"user","memberId":"u1","memberName":"Ann"},{"memberKind":"user","memberId":"u2"},"x",{"memberKind":"team","memberId":"t","memberName":"Ops","role":"lead"}]},"proposalIndexId":"c","ambiguities":[{"question":"no field"},{"field":"name","question":"Which?"}]}])"
            << R"({"1":{"name":"   "}})"
            << "approve" << 2
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"P1","brief":"","initialMemberLinks":[]},{"name":"","targetDate":"2026-06-30","initialMemberLinks":[{"memberKind":"user","memberId":"u1","memberName":"Ann"},{"memberKind":"team","memberId":"t","memberName":"Ops","role":"lead"}]}]})";
        // The index is present, so it is the missing name that makes the entry unusable. Compare
        // the cleared name in the row above: a name must be received, but it may be emptied on the
        // card afterwards.
        QTest::newRow("project: spec without name leaves nothing to approve") << "project-proposal-v1"
                                                                              << R"({"spec":{"brief":"b"},"proposalIndexId":"a"})"
                                                                              << ""
                                                                              << "approve" << 0 << "";

        // ---- follow-up plans
        QTest::newRow("sequence: steps filled with defaults, contact ids as text")
            << "sequence-proposal-v1"
            << R"({"spec":{"name":"Plan","steps":["x",{"brief":"hi"},{"order":2,"channel":"email","offsetDays":3}],"enrollContactIds":[1,"c2"],"maxSteps":3},"proposalIndexId":"p"})"
            << R"({"0":{"name":" Plan B "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Plan B","steps":[{"order":0,"offsetDays":0,"offsetHours":0,"offsetMinutes":0,"channel":"","brief":"hi","cadenceLabel":""},{"order":2,"offsetDays":3,"offsetHours":0,"offsetMinutes":0,"channel":"email","brief":"","cadenceLabel":""}],"stopOnReply":false,"maxSteps":3,"enrollContactIds":["1","c2"]}]})";
        // A single contact id given as text is not wrapped into a list; it yields an empty one.
        // steps and enrollContactIds are written even when empty, while maxSteps is left out when
        // it was not received. A proposalIndexId that is a number is accepted as well.
        QTest::newRow("sequence: contacts not a list, no step limit")
            << "sequence-proposal-v1"
            << R"({"spec":{"name":"S","description":"d","stopOnReply":true,"enrollContactIds":"c1"},"proposalIndexId":1})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"S","description":"d","steps":[],"stopOnReply":true,"enrollContactIds":[]}]})";

        // ---- check-ins
        QTest::newRow("routine: action rewritten, missing texts written empty")
            << "routine-proposal-v1"
            << R"({"spec":{"name":"News","action":"Summarise","clockCron":"0 8 * * *"},"proposalIndexId":"p"})"
            << R"({"0":{"action":"  Read the news  "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"News","intent":"","action":"Read the news","clockCron":"0 8 * * *","timezone":"","cadenceLabel":""}]})";
        // A cleared action is sent as an empty text and does not fall back to "A". The requirement
        // that an action be present concerns the received proposal, not the edited card.
        QTest::newRow("routine: action cleared to blanks")
            << "routine-proposal-v1"
            << R"({"spec":{"name":"N","action":"A","clockCron":"c","timezone":"Europe/Paris","intent":"i","cadenceLabel":"Daily"},"proposalIndexId":"p"})"
            << R"({"0":{"action":"   "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"N","intent":"i","action":"","clockCron":"c","timezone":"Europe/Paris","cadenceLabel":"Daily"}]})";
        // There is a name, an action and an index, but no clockCron, and that alone leaves the
        // entry without a card.
        QTest::newRow("routine: no schedule, nothing to approve") << "routine-proposal-v1"
                                                                  << R"({"spec":{"name":"N","action":"A"},"proposalIndexId":"p"})"
                                                                  << ""
                                                                  << "approve" << 0 << "";

        // ---- watched subjects
        QTest::newRow("subject: string spec dropped, empty spec defaults")
            << "subject-proposal-v1"
            << R"([{"spec":"str"},{"spec":{}}])"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"","aliases":[],"category":"OTHER","metadata":{}}]})";
        // Aliases that nobody edited still pass through as text, so 3 becomes "3". The disposition
        // and the name of the matched subject are for display and do not appear in the event,
        // while metadata and canonicalId are handed back unchanged.
        QTest::newRow("subject: untouched aliases come back as text")
            << "subject-proposal-v1"
            << R"({"spec":{"name":"Acme","aliases":[3,"Acme Inc"],"category":"organization","canonicalId":"c1","metadata":{"k":1}},"disposition":"MATCH-EXISTING","matchesExistingSubjectName":5})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Acme","aliases":["3","Acme Inc"],"category":"ORGANIZATION","metadata":{"k":1},"canonicalId":"c1"}]})";
        // The aliases field is one comma-separated text. " A , ,B " splits into three parts, each
        // is trimmed and the empty middle one is dropped, leaving A and B. The unknown category
        // "galaxy" does not get in the way of the category picked on the card.
        QTest::newRow("subject: aliases split and trimmed, category chosen")
            << "subject-proposal-v1"
            << R"({"spec":{"name":"X","category":"galaxy","matchesExistingSubjectId":"s9"}})"
            << R"({"0":{"aliases":" A , ,B ","category":"PERSON","name":" Y "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Y","aliases":["A","B"],"category":"PERSON","metadata":{},"matchesExistingSubjectId":"s9"}]})";

        // ---- dashboard widgets
        QTest::newRow("widget: blank shape defaults, size lower-cased, order truncated")
            << "widget-proposal-v1"
            << R"({"spec":{"shapeId":"  ","size":"LARGE","order":2.7,"synthesisFocus":5},"headline":7})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"5","actionPolicy":"","size":"large","order":2}]})";
        // The order "3" is a text and is left out, whereas the numeric 2.7 in the row above is cut
        // to 2. An unknown size is not replaced by a default: size appears in this event because
        // "small" was picked.
        QTest::newRow("widget: unknown size dropped, size picked on the card, text order dropped")
            << "widget-proposal-v1"
            << R"({"spec":{"shapeId":"kpi.tile","size":"huge","order":"3","updatesWidgetId":"w1"},"disposition":"UPDATE"})"
            << R"({"0":{"size":"small","actionPolicy":" Be brief "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"shapeId":"kpi.tile","subjectId":"","synthesisFocus":"","actionPolicy":"Be brief","size":"small","updatesWidgetId":"w1"}]})";

        // ---- input streams
        QTest::newRow("stream: polled cadence typed; unknown provider; kind upper-cased")
            << "input-stream-proposal-v1"
            << R"({"spec":{"name":"X","provider":"TWITTER","kind":"poll","cadenceMinutes":15.9,"webhookMode":"realtime","tags":[1,"a"]}})"
            << R"({"0":{"cadence":" 30 ","source":" @acme "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"X","provider":"webhook_generic","source":"@acme","kind":"POLL","cadenceMinutes":30,"webhookMode":"REALTIME","tags":["1","a"]}]})";
        // The cadence belongs to polled streams. On a webhook the typed 30 is ignored and the
        // received 10 is sent back unchanged. An unknown webhook mode becomes AGGREGATED, and the
        // window of 5.5 minutes is cut to 5.
        QTest::newRow("stream: cadence has no effect on a webhook")
            << "input-stream-proposal-v1"
            << R"({"spec":{"kind":"webhook","cadenceMinutes":10,"webhookMode":"whatever","provider":"meta_ads","aggregationWindowMinutes":5.5,"subjectId":"s","updatesStreamId":"st"}})"
            << R"({"0":{"cadence":"30"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"","provider":"meta_ads","source":"","kind":"WEBHOOK","cadenceMinutes":10,"webhookMode":"AGGREGATED","aggregationWindowMinutes":5,"subjectId":"s","tags":[],"updatesStreamId":"st"}]})";
        // This row and the next two cover cadence texts that cannot be used. "often" is no number,
        // so the received 60 stays. The spec names no kind and is read as POLL, which is what
        // makes the typed cadence count at all.
        QTest::newRow("stream: cadence that is no number keeps the received one")
            << "input-stream-proposal-v1"
            << R"({"spec":{"name":"N","cadenceMinutes":60}})"
            << R"({"0":{"cadence":"often"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"N","provider":"webhook_generic","source":"","kind":"POLL","cadenceMinutes":60,"tags":[]}]})";
        // Zero can be read as a number but is no usable interval, so it is refused in the same way
        // as "often".
        QTest::newRow("stream: cadence of 0 keeps the received one")
            << "input-stream-proposal-v1"
            << R"({"spec":{"name":"N","cadenceMinutes":60}})"
            << R"({"0":{"cadence":"0"}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"N","provider":"webhook_generic","source":"","kind":"POLL","cadenceMinutes":60,"tags":[]}]})";
        // With a refused edit and nothing received to fall back to, the cadenceMinutes key is
        // missing from the event; neither -15 nor 0 is sent.
        QTest::newRow("stream: negative cadence, none received, sends none")
            << "input-stream-proposal-v1"
            << R"({"spec":{"name":"N"}})"
            << R"({"0":{"cadence":" -15 "}})"
            << "approve" << 1
            << R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"N","provider":"webhook_generic","source":"","kind":"POLL","tags":[]}]})";
        // An empty spec object is enough to give an input stream card. Declining it sends the id
        // alone, without the spec's defaults.
        QTest::newRow("stream: decline") << "input-stream-proposal-v1"
                                         << R"({"spec":{}})"
                                         << ""
                                         << "decline" << 1 << R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})";

        // ---- prerequisites
        QTest::newRow("connection: provider trimmed, blank address left out")
            << "connection-prerequisite-v1"
            << R"({"provider":"  meta_ads ","oauthInitiateUrl":"   "})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"provider":"meta_ads"}})";
        // Prerequisites send one object as editedPayload, where proposals send a list. A missing
        // provider is written as an empty text, but a missing or blank address is left out, as the
        // row above shows.
        QTest::newRow("connection: address kept")
            << "connection-prerequisite-v1"
            << R"({"oauthInitiateUrl":" /connect/x "})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"provider":"","oauthInitiateUrl":"/connect/x"}})";
        // The payload is valid JSON, a plain text, but not a map. Prerequisites differ from
        // proposals here: Approve still sends its event without a card, and editedPayload is
        // absent instead of being an empty object.
        QTest::newRow("connection: unreadable payload still approvable, without a map")
            << "connection-prerequisite-v1"
            << R"("text")"
            << ""
            << "approve" << 0 << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1"})";
        // Prerequisites have their own cancel kind, separate from the cancel-proposal-v1 that
        // declined proposals send.
        QTest::newRow("connection: decline") << "connection-prerequisite-v1"
                                             << R"({"provider":"x"})"
                                             << ""
                                             << "decline" << 1 << R"({"kind":"cancel-prerequisite-v1","proposalId":"int-1"})";
        // Candidate d has the highest confidence, 1, but an empty label, so it is passed over and
        // c wins with 0.9. b has no confidence and does not compete with c. The blank sourceIntent
        // is left out, while adapterKind is trimmed and kept.
        QTest::newRow("source: highest confidence preselected")
            << "source-adapter-prerequisite-v1"
            << R"({"adapterKind":" rss ","sourceIntent":"  ","candidates":[{"id":"a","label":"A","confidence":0.4},{"id":"b","label":"B"},{"id":"c","label":"C","confidence":0.9},{"id":"d","label":"","confidence":1}]})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"adapterKind":"rss","selectedCandidateId":"c"}})";
        // b and c both have 0.9. A later candidate has to be strictly better to replace an earlier
        // one, so b stays selected; a comparison that accepted equal values would pick c.
        QTest::newRow("source: equal confidences, the earlier is preselected")
            << "source-adapter-prerequisite-v1"
            << R"({"candidates":[{"id":"a","label":"A","confidence":0.4},{"id":"b","label":"B","confidence":0.9},{"id":"c","label":"C","confidence":0.9}]})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"selectedCandidateId":"b"}})";
        // None of the candidates has a confidence. The operator's pick is what gets sent, whatever
        // was preselected.
        QTest::newRow("source: another candidate picked")
            << "source-adapter-prerequisite-v1"
            << R"({"sourceIntent":"news","candidates":[{"id":"a","label":"A"},{"id":"b","label":"B"}]})"
            << R"({"0":{"selectedCandidateId":"b"}})"
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"sourceIntent":"news","selectedCandidateId":"b"}})";
        // A single candidate given as a map is not treated as a list of one. The card still
        // appears, so editedPayload is written, but as an empty object because there is nothing to
        // put in it.
        QTest::newRow("source: candidates not a list select nothing")
            << "source-adapter-prerequisite-v1"
            << R"({"candidates":{"id":"a"}})"
            << ""
            << "approve" << 1 << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{}})";
        // The candidate without an id has the top confidence, and the selection does not move on
        // to b. Sending b would approve a source that was not the preferred one, so the expected
        // map is empty.
        QTest::newRow("source: first candidate without id selects nothing")
            << "source-adapter-prerequisite-v1"
            << R"({"candidates":[{"label":"A","confidence":1},{"id":"b","label":"B"}]})"
            << ""
            << "approve" << 1 << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{}})";
        // category comes before proposedName in the event, whatever their order in the payload,
        // and the comparison depends on that order.
        QTest::newRow("subject create: category upper-cased, name trimmed")
            << "subject-create-prerequisite-v1"
            << R"({"proposedName":"  Jane ","category":"person"})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"category":"PERSON","proposedName":"Jane"}})";
        // "company" is not a known category and becomes OTHER. The hints are handed back as
        // received, although the card offers no edit for them in these rows.
        QTest::newRow("subject create: unknown category, hints passed back")
            << "subject-create-prerequisite-v1"
            << R"({"proposedName":"Acme","category":"company","hintFields":{"domain":"acme.io"}})"
            << R"({"0":{"proposedName":" Acme Ltd "}})"
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"category":"OTHER","proposedName":"Acme Ltd","hintFields":{"domain":"acme.io"}}})";
        // zip, city, area is not alphabetical order, so this row fails if the hints ever pass
        // through a container that sorts its keys. The null and the nested list must come back
        // with their JSON types, not as text. A blank name is sent empty instead of falling back
        // to "Acme".
        QTest::newRow("subject create: hints sent back in their order, empty name allowed")
            << "subject-create-prerequisite-v1"
            << R"({"proposedName":"Acme","category":"Region","hintFields":{"zip":"1000","city":null,"area":[1,2]}})"
            << R"({"0":{"proposedName":"   ","category":"TOPIC"}})"
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"category":"TOPIC","proposedName":"","hintFields":{"zip":"1000","city":null,"area":[1,2]}}})";
        // A received but empty map is kept apart from a missing one: the key is sent with {},
        // while a payload without hintFields sends no such key.
        QTest::newRow("subject create: empty hint map sent as empty")
            << "subject-create-prerequisite-v1"
            << R"({"proposedName":"Acme","hintFields":{}})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"category":"OTHER","proposedName":"Acme","hintFields":{}}})";
        // Hints have to be a map. A list is dropped without making the rest of the payload
        // unusable, so the card and the other fields remain.
        QTest::newRow("subject create: hints as a list are not sent")
            << "subject-create-prerequisite-v1"
            << R"({"proposedName":"Acme","hintFields":["a"]})"
            << ""
            << "approve" << 1
            << R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"category":"OTHER","proposedName":"Acme"}})";
        // interrupt() writes no payload key for this row. There is no card to show, yet the
        // operator can still decline.
        QTest::newRow("subject create: decline") << "subject-create-prerequisite-v1"
                                                 << ""
                                                 << ""
                                                 << "decline" << 0 << R"({"kind":"cancel-prerequisite-v1","proposalId":"int-1"})";
    }
    // The order of calls matters. The message has to be set before the edits, because it creates
    // the entries they address, and the event has to be taken after the edits so that it contains
    // them.
    void roundTrip()
    {
        // QFETCH looks each column up by the variable's name, so these names have to stay equal to
        // those in roundTrip_data().
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, edits);
        QFETCH(QString, action);
        QFETCH(int, cards);
        QFETCH(QString, sent);

        HitlInterruptCardModel card;
        card.setPayloadKind(kind);
        card.setMessage(interrupt(kind, payload.toStdString()));
        // handled() is expected to be true even for payloads that give no card. It tells whether
        // the kind is known, not whether the payload could be read.
        QVERIFY(card.handled());
        QCOMPARE(card.entries().size(), cards);
        // The fallback is shown when there are no entries and hidden as soon as there is one.
        // Checking both directions keeps a card and the fallback from appearing together.
        QCOMPARE(card.showsFallback(), cards == 0);
        applyEdits(card, edits.toStdString());

        // The spy is attached after the message and the edits, so the counts below concern the
        // decision alone.
        QSignalSpy responded(&card, &HitlInterruptCardModel::responded);
        // The event is built from the edited card before the decision is made. The signal's first
        // argument is just the decision word, so the event's content is checked through this
        // pointer.
        const ChatResumeEventPtr event = action == QLatin1String("approve") ? card.confirmEvent() : card.cancelEvent();
        if (action == QLatin1String("approve"))
            card.approve();
        else
            card.decline();
        // Returning here is required, because the checks below read the first recorded signal and
        // there is none in these rows.
        if (sent.isEmpty()) {
            QCOMPARE(responded.count(), 0);
            return;
        }
        QCOMPARE(responded.count(), 1);
        // The signal uses its own words, APPROVE and REJECT, which differ from the row's
        // lower-case action and from the event's kind.
        QCOMPARE(responded.first().at(0).toString(),
                 action == QLatin1String("approve") ? QStringLiteral("APPROVE") : QStringLiteral("REJECT"));
        // QVERIFY leaves the function when the pointer is null, so the next line does not
        // dereference it.
        QVERIFY(event);
        // dump() without arguments writes compact JSON in the stored key order, which is why the
        // expected texts have no spaces between keys and values.
        QCOMPARE(Json::qstr(event->toJson().dump()), sent);
    }

    // Values the cards show: the fields start from the proposal's own values and extras stay display-only.
    void cardStartValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // The field shows 168, although the event writes the same target as 168.0. The card text
        // is meant for typing and the event text is plain JSON of a floating-point number.
        QTest::newRow("goal whole target as a user types it") << "goal-proposal-v1"
                                                              << R"({"name":"G","anchorSubjectId":"s","targetValue":168})"
                                                              << "targetValue"
                                                              << "168";
        // General number formatting can turn 5000 into 5e+03, which an operator would not expect
        // in an input field. There is no grouping either: "5,000" could not be read back, as the
        // round trip with "1,000" shows.
        QTest::newRow("goal large target never in exponent form") << "goal-proposal-v1"
                                                                  << R"({"name":"G","anchorSubjectId":"s","targetValue":5000})"
                                                                  << "targetValue"
                                                                  << "5000";
        // The time of day is hidden in the field. It is not lost, since a typed day is combined
        // with the proposal's time when the event is built.
        QTest::newRow("goal window end as a date")
            << "goal-proposal-v1"
            << R"({"name":"G","anchorSubjectId":"s","horizonKind":"window","horizonEnd":"2026-06-30T00:00:00Z"})"
            << "horizonEnd"
            << "2026-06-30";
        // A missing bound starts as an empty field, not as today's date or a copy of the end.
        QTest::newRow("goal window without a start")
            << "goal-proposal-v1"
            << R"({"name":"G","anchorSubjectId":"s","horizonKind":"window","horizonEnd":"2026-06-30T00:00:00Z"})"
            << "horizonStart"
            << "";
        QTest::newRow("goal fractional target") << "goal-proposal-v1"
                                                << R"({"name":"G","anchorSubjectId":"s","targetValue":2.5})"
                                                << "targetValue"
                                                << "2.5";
        // The separator is a comma and a space, which the splitting and trimming in the round trip
        // undoes: "a, 2" is read as a and 2 again.
        QTest::newRow("subject aliases joined") << "subject-proposal-v1"
                                                << R"({"spec":{"aliases":["a",2]}})"
                                                << "aliases"
                                                << "a, 2";
        // An absent cadence shows as empty instead of 0, so the operator can tell that none was
        // received.
        QTest::newRow("stream cadence empty when absent") << "input-stream-proposal-v1"
                                                          << R"({"spec":{"kind":"POLL"}})"
                                                          << "cadence"
                                                          << "";
        // No size is preselected when none was received, in line with the event, which leaves the
        // key out.
        QTest::newRow("widget size absent") << "widget-proposal-v1"
                                            << R"({"spec":{}})"
                                            << "size"
                                            << "";
        // Values come in the same upper-case form that the event uses, so the field can be matched
        // directly against the names to pick from.
        QTest::newRow("mandate priority name") << "mandate-proposal-v1"
                                               << R"({"spec":{"priority":"urgent"}})"
                                               << "priority"
                                               << "URGENT";
        QTest::newRow("subject create category") << "subject-create-prerequisite-v1"
                                                 << R"({"category":"Media_Outlet"})"
                                                 << "category"
                                                 << "MEDIA_OUTLET";
    }
    // setPayloadKind() is not called here, unlike in roundTrip(); the kind in the message's
    // metadata is enough for the card to choose how to read the payload. Position 0 is the first
    // entry.
    void cardStartValues()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, field);
        QFETCH(QString, value);
        HitlInterruptCardModel card;
        card.setMessage(interrupt(kind, payload.toStdString()));
        QCOMPARE(card.field(0, field), value);
    }

    // The subject-create card's picked-up rows: in the payload's order, each value as text
    // ("—" for null, numbers in decimal, lists and maps as compact JSON); none unless the hints
    // are a map.
    void subjectCreateHintRows_data()
    {
        QTest::addColumn<QString>("hintFields");
        QTest::addColumn<QStringList>("rows");
        // The keys are deliberately out of alphabetical order, so a sorted map would fail the row.
        // Texts are shown without quotes, while the list and the map keep their JSON quotes.
        QTest::newRow("order and value forms")
            << R"({"website":"acme.io","city":"Porto","staff":12,"share":0.25,"owner":null,"open":true,"tags":["a","b"],"hq":{"floor":3}})"
            << QStringList{"website=acme.io", "city=Porto", "staff=12",          "share=0.25",
                           "owner=—",         "open=true",  R"(tags=["a","b"])", R"(hq={"floor":3})"};
        QTest::newRow("empty map") << "{}" << QStringList{};
        QTest::newRow("a list") << R"(["a"])" << QStringList{};
        // The inner quotes belong to the value: the column holds raw JSON, and without them the
        // assembled payload could not be parsed.
        QTest::newRow("text") << R"("city: Porto")" << QStringList{};
    }
    void subjectCreateHintRows()
    {
        QFETCH(QString, hintFields);
        QFETCH(QStringList, rows);
        HitlInterruptCardModel card;
        // The column is pasted into the payload as it stands, so a row can supply any JSON type
        // for hintFields. The closing brace is added after it.
        card.setMessage(interrupt("subject-create-prerequisite-v1",
                                  R"({"proposedName":"Acme","hintFields":)" + hintFields.toStdString() + "}"));
        QStringList shown;
        // toList() returns its own list, which the range-based for keeps alive for the whole loop
        // even though the temporaries it was read from are gone. Each row is joined as key=text,
        // so one comparison covers order, keys and values.
        for (const QVariant& row : card.entries().value(0).toMap().value("hints").toList())
            shown << row.toMap().value("key").toString() + "=" + row.toMap().value("text").toString();
        QCOMPARE(shown, rows);
    }

    // What the goal card reads in read mode.
    void goalSummaries_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("horizon");
        // With a metric name present, the unit is shown next to the target and not in the metric
        // line. The missing start becomes "?" because the end is known. The direction was not
        // given and reads as "Higher is better".
        QTest::newRow("grouped target with unit")
            << R"({"metricName":" Revenue ","metricUnit":"INR","targetValue":250000,"horizonKind":"window","horizonEnd":"2026-06-30T00:00:00"})"
            << "Revenue\nHigher is better"
            << "250,000 INR"
            << "?  →  30 Jun 2026";
        // Without a metric name, the unit takes its place in the metric line and still follows the
        // target.
        QTest::newRow("fraction, unit only, lower")
            << R"({"metricUnit":"kg","metricDirection":"lower_is_better","targetValue":2.5})"
            << "kg\nLower is better"
            << "2.5 kg"
            << "Ongoing";
        // A numeric kind without a value, a window without dates and no metric give three empty
        // texts. The default direction is not shown on its own, and two unknown dates do not
        // become "?  →  ?".
        QTest::newRow("nothing to say") << R"({"targetKind":"numeric","horizonKind":"window"})"
                                        << ""
                                        << ""
                                        << "";
        // For a qualitative goal the trimmed description is shown and the received number 3 is
        // not, although such a number is still sent on approval.
        QTest::newRow("qualitative, lifespan")
            << R"({"targetKind":"qualitative","targetDescription":" Calm inbox ","horizonKind":"lifespan_of_anchor","targetValue":3})"
            << ""
            << "Calm inbox"
            << "For this anchor's lifespan";
        // Grouping counts digits and leaves the sign out, so -2000 reads -2,000. Without a unit
        // there is no trailing space.
        QTest::newRow("negative whole target") << R"({"targetValue":-2000})"
                                               << ""
                                               << "-2,000"
                                               << "Ongoing";
    }
    // The summaries are read from the entry as the message produced it, with no edits applied.
    // goalSummariesFollowEdits covers the values after typing.
    void goalSummaries()
    {
        QFETCH(QString, spec);
        QFETCH(QString, metric);
        QFETCH(QString, target);
        QFETCH(QString, horizon);
        HitlInterruptCardModel card;
        // The spec is wrapped in an envelope because these rows have neither a name nor an anchor.
        // A goal sent bare needs to be recognisable by its own fields, while one inside "spec" is
        // accepted without them.
        card.setMessage(interrupt("goal-proposal-v1", R"({"spec":)" + spec.toStdString() + "}"));
        const QVariantMap entry = card.entries().value(0).toMap();
        QCOMPARE(entry.value("metricSummary").toString(), metric);
        QCOMPARE(entry.value("targetSummary").toString(), target);
        QCOMPARE(entry.value("horizonSummary").toString(), horizon);
    }

    // The card's closed view reads what Approve would send: the picks and the typed texts alike,
    // and a typed text that Approve would not take (grouped digits, a date it cannot read) leaves
    // the proposal's value showing.
    void goalSummariesFollowEdits_data()
    {
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("horizon");
        // The baseline for the rows that follow: what differs from these three texts there is the
        // effect of the edits.
        QTest::newRow("unedited") << ""
                                  << "Eggs\nHigher is better"
                                  << "5,000 eggs"
                                  << "Ongoing";
        QTest::newRow("target typed") << R"({"0":{"targetValue":"7000"}})"
                                      << "Eggs\nHigher is better"
                                      << "7,000 eggs"
                                      << "Ongoing";
        // The card shows 5,000 with grouping but does not accept grouping when typed. The summary
        // stays at the proposed value, the one Approve would send, instead of repeating text that
        // was refused.
        QTest::newRow("target typed with grouping") << R"({"0":{"targetValue":"7,000"}})"
                                                    << "Eggs\nHigher is better"
                                                    << "5,000 eggs"
                                                    << "Ongoing";
        // Both lines change when the unit is typed: the metric line takes the new name and the
        // target line the new unit, while the number 5,000 stays.
        QTest::newRow("metric typed, direction picked")
            << R"({"0":{"metricName":"Dozens","metricUnit":"dz","metricDirection":"lower_is_better"}})"
            << "Dozens\nLower is better"
            << "5,000 dz"
            << "Ongoing";
        // The pick of the kind decides which text is shown, so the description replaces "5,000
        // eggs" even though the number is still part of the goal.
        QTest::newRow("made qualitative, description typed")
            << R"({"0":{"targetKind":"qualitative","targetDescription":" Full coop "}})"
            << "Eggs\nHigher is better"
            << "Full coop"
            << "Ongoing";
        QTest::newRow("window with both dates typed, in either form")
            << R"({"0":{"horizonKind":"window","horizonStart":"2026-01-01","horizonEnd":" 30 Jun 2026 "}})"
            << "Eggs\nHigher is better"
            << "5,000 eggs"
            << "1 Jan 2026  →  30 Jun 2026";
        // "June" cannot be read as a date and the proposal has no end to fall back to, so the end
        // shows as "?". The start was readable and is kept.
        QTest::newRow("window with an unreadable end")
            << R"({"0":{"horizonKind":"window","horizonStart":"2026-01-01","horizonEnd":"June"}})"
            << "Eggs\nHigher is better"
            << "5,000 eggs"
            << "1 Jan 2026  →  ?";
    }
    // Values are read with summary() after the edits, so the test sees what the closed card would
    // show at that moment.
    void goalSummariesFollowEdits()
    {
        QFETCH(QString, edits);
        QFETCH(QString, metric);
        QFETCH(QString, target);
        QFETCH(QString, horizon);
        HitlInterruptCardModel card;
        card.setMessage(interrupt("goal-proposal-v1",
                                  R"({"spec":{"name":"Eggs","metricName":"Eggs","metricUnit":"eggs","targetValue":5000}})"));
        // The edits have to follow setMessage(), which creates the entry that position 0 refers
        // to.
        applyEdits(card, edits.toStdString());
        QCOMPARE(card.summary(0, "metricSummary"), metric);
        QCOMPARE(card.summary(0, "targetSummary"), target);
        QCOMPARE(card.summary(0, "horizonSummary"), horizon);
        // Position 1 is past the single entry. The expected result is an empty text, so a caller
        // may ask for a card that does not exist. Qt treats a null and an empty QString as equal
        // here.
        QCOMPARE(card.summary(1, "targetSummary"), QString());
    }

    // Covers values that help the operator decide but are not part of the edited spec. One model
    // takes three messages in turn, which also checks that setMessage() replaces the earlier
    // entries and the earlier kind.
    void displayOnlyExtrasShown()
    {
        HitlInterruptCardModel card;
        card.setMessage(interrupt("subject-proposal-v1",
                                  R"({"spec":{"name":"A"},"disposition":"matchExisting","matchesExistingSubjectName":5})"));
        const QVariantMap entry = card.entries().value(0).toMap();
        // The camel-case "matchExisting" is shown in the hyphenated form, so whoever reads the
        // entry has a single spelling to compare with.
        QCOMPARE(entry.value("disposition").toString(), QStringLiteral("match-existing"));
        QVERIFY(!entry.contains("matchesExistingSubjectName"));  // a number is no name

        // "merge" is no disposition that mandates know, so it reads as create. The empty spec
        // still gives a card because it is an object.
        card.setMessage(interrupt("mandate-proposal-v1", R"({"spec":{},"disposition":"merge","boundToAddenda":[1]})"));
        QCOMPARE(card.entries().value(0).toMap().value("disposition").toString(), QStringLiteral("create"));
        card.setMessage(interrupt("widget-proposal-v1",
                                  R"({"spec":{},"disposition":"Update","existingWidgetName":"Pulse","headline":"Fresh"})"));
        QCOMPARE(card.entries().value(0).toMap().value("headline").toString(), QStringLiteral("Fresh"));
    }

    // Approve and Decline must name the same proposal as the card itself, so all three ids are
    // checked. The empty interrupt id makes interrupt() leave the key out.
    void proposalIdFallsBackToMessageId()
    {
        HitlInterruptCardModel card;
        card.setMessage(interrupt("goal-proposal-v1", R"({"name":"G","anchorSubjectId":"s"})", QString()));
        QCOMPARE(card.proposalId(), QStringLiteral("msg-9"));
        QCOMPARE(card.confirmEvent()->proposalId, QStringLiteral("msg-9"));
        QCOMPARE(card.cancelEvent()->proposalId, QStringLiteral("msg-9"));
    }

    // Registering twice must neither duplicate nor reorder the kinds. The registry is one shared
    // instance, so it may already be filled when this test starts, and the repeated call has to be
    // harmless.
    void registryFilledOnceInOrder()
    {
        registerDefaultPayloadKinds();
        registerDefaultPayloadKinds();
        auto& registry = PayloadKindRegistry::instance();
        QStringList kinds;
        // Comparing the wire names instead of the enum values makes a failure readable and also
        // pins the spelling that messages use.
        for (auto k : registry.registeredKinds())
            kinds << ChatPayloadKinds::wire(k);
        QCOMPARE(kinds, QStringList({"goal-proposal-v1", "mandate-proposal-v1", "subject-create-prerequisite-v1",
                                     "source-adapter-prerequisite-v1", "input-stream-proposal-v1", "widget-proposal-v1",
                                     "subject-proposal-v1", "playbook-proposal-v1", "connection-prerequisite-v1",
                                     "routine-proposal-v1", "sequence-proposal-v1", "project-proposal-v1"}));
        // These two kinds exist in the enum but have no registered handler. lookup() has to give
        // an empty result for them, not a default handler.
        QVERIFY(!registry.lookup(ChatPayloadKind::questionCardV1));
        QVERIFY(!registry.lookup(ChatPayloadKind::strategyDraftV2));
    }

    // A kind without a handler must stay harmless: the card says so in a line naming the kind, and
    // neither decision emits a signal. This differs from a known kind with an unreadable payload,
    // where Decline still sends its event.
    void unregisteredKindShowsLineAndSendsNothing()
    {
        HitlInterruptCardModel card;
        card.setPayloadKind("strategy-draft-v1");
        card.setMessage(interrupt("strategy-draft-v1", R"({"narrative":"n"})"));
        QVERIFY(!card.handled());
        QCOMPARE(card.unhandledText(), QStringLiteral("(unhandled payload kind: strategy-draft-v1)"));
        QVERIFY(!card.actionable());
        // Approve and Decline are called directly, as if a button had been pressed anyway, to show
        // that the model itself holds them back and does not depend on the view hiding them.
        QSignalSpy responded(&card, &HitlInterruptCardModel::responded);
        card.approve();
        card.decline();
        QCOMPARE(responded.count(), 0);
        QVERIFY(!card.confirmEvent());
    }
};
// The include below it brings in the code that moc generates. It is needed because the Q_OBJECT
// class is declared in a .cpp file, and it has to come after the class definition.
APP_TEST_CLASS(ProposalRoundTripTest)
#include "test_proposal_round_trips.moc"
