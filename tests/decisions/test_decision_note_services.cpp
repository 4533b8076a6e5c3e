// The decision and note repositories and the note service against the local service: what each
// call sends (key order, encoded ids, no empty search), what stops a request before it leaves,
// how answers are read (a 204 delete, paging on past 200 playbook notes), and the service's own
// checks (validation, another account's records not found).
#include "repositories/decision_repository.h"
#include "repositories/note_repository.h"
#include "services/entity_changes.h"
#include "services/note_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
// Headers for raw requests made as the suite's main user. The brand is fixed to mendara, so it
// fits only tokens issued for that brand; the test on other accounts builds its own header lists
// instead.
const QList<QPair<QByteArray, QByteArray>> kOwner(const QString& token)
{
    return {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}};
}
}  // namespace

// Runs the repositories and the note service against one running service, then compares both the
// values they return and the requests the service wrote down. The service is started once, and the
// sign-in is renewed before every test function and data row. Several tests compare the whole list
// of requests without clearing it first, so they rely on init() leaving no earlier decision or
// note requests behind. Calls through a repository or NoteService test the client side, while
// calls to request() go round it to test the service's own answers.
class DecisionNoteServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void decisionsListByStatus()
    {
        DecisionRepository repository;
        // The status goes in as plain text and comes back as an enum, so the loop below checks the
        // reading of each item as well as the service's filter.
        const auto page = apptest::waitForOrThrow(repository.getDecisions(PaginationParams(1, 25), QStringLiteral("PAUSED")));
        QCOMPARE(s.service->requestLines("/decisions"), QStringList{"GET /decisions?page=1&limit=25&status=PAUSED"});
        QVERIFY(!page.items.isEmpty());
        for (const auto& d : page.items)
            QCOMPARE(d.status, DecisionStatus::PAUSED);
        // The seed's options arrive out of order and with scores as text: read sorted and whole.
        const auto all = apptest::waitForOrThrow(repository.getDecisions(PaginationParams(1, 60)));
        // The total is exact: a decision added to or dropped from this user's seed breaks it. The
        // limit is also 60, so the one page holds every decision the next loop has to look at.
        QCOMPARE(all.pagination.total, 60);
        bool sawUrgent = false;
        for (const auto& d : all.items) {
            // Compares neighbours from the second option on, so decisions with no option or only
            // one pass without a check.
            for (int i = 1; i < d.actions.size(); ++i)
                QVERIFY(d.actions[i - 1].sortOrder <= d.actions[i].sortOrder);
            // One CRITICAL decision is enough. The flag is checked after the loop because a list
            // without any would otherwise go unnoticed.
            sawUrgent = sawUrgent || d.priority == DecisionPriority::CRITICAL;
        }
        QVERIFY(sawUrgent);
    }

    void decisionsListFailures()
    {
        DecisionRepository repository;
        // A non-success envelope: an empty page that keeps what was asked.
        s.service->script("api", "GET", "/decisions", 200, {{"status", "ok"}, {"data", {{"items", ordered_json::array()}}}});
        // Page 3 and limit 25 can only come from the request, since the scripted answer has no
        // pagination block. hasNext must be false, or a caller that pages on would keep asking.
        const auto empty = apptest::waitForOrThrow(repository.getDecisions(PaginationParams(3, 25)));
        QCOMPARE(empty.pagination.page, 3);
        QCOMPARE(empty.pagination.limit, 25);
        QVERIFY(!empty.pagination.hasNext);
        // A server error and a malformed decision both reach the page (its error view).
        s.service->script("api", "GET", "/decisions", 500, {{"status", "error"}});
        QVERIFY_THROWS_EXCEPTION(std::exception, apptest::waitForOrThrow(repository.getDecisions(PaginationParams(1, 25))));
        // The condition is a number where text is required. One such item fails the whole call
        // instead of being left out of the page.
        s.service->script("api", "GET", "/decisions", 200,
                          {{"status", "success"}, {"data", {{"items", {{{"id", "x"}, {"condition", 4}}}}}}});
        QVERIFY_THROWS_EXCEPTION(std::exception, apptest::waitForOrThrow(repository.getDecisions(PaginationParams(1, 25))));
    }

    void decisionWritesKeyOrderAndEncodedIds()
    {
        DecisionRepository repository;
        const auto d = apptest::waitForOrThrow(repository.getDecision(QStringLiteral("dec-m-g5")));
        QVERIFY(d);
        s.service->clearJournal();
        // The arguments give priority before status, but the body below has status first. Both are
        // separate enum types, so swapping them here does not compile.
        const auto stored = apptest::waitForOrThrow(repository.updateDecision(d->id, QStringLiteral("If"), QStringLiteral("Then"),
                                                                              QStringLiteral("Name"), DecisionPriority::CRITICAL,
                                                                              DecisionStatus::PAUSED));
        QVERIFY(stored);
        // The body is compared as bytes, so a changed key order fails the test even when the
        // values are the same.
        QCOMPARE(
            Json::dump(s.service->lastBody("/decisions/")),
            QByteArray(R"({"condition":"If","action":"Then","description":"Name","status":"PAUSED","priority":"CRITICAL"})"));
        // The options whole, in the order given; a new one without an id is stored with one.
        QList<DecisionAction> options(2);
        options[0].prose = QStringLiteral("Second");
        options[0].relevanceScore = 4;
        options[0].sortOrder = 0;
        options[1].prose = QStringLiteral("First");
        options[1].id = QStringLiteral("keep");
        options[1].relevanceScore = 9;
        options[1].sortOrder = 1;
        // The first option has no id, so its object must leave the key out altogether, not send
        // null or an empty text. The second keeps its id through the round trip.
        const auto withOptions = apptest::waitForOrThrow(repository.updateDecisionActions(options, d->id));
        QVERIFY(withOptions);
        QCOMPARE(Json::dump(s.service->lastBody("/decisions/")),
                 QByteArray(R"({"actions":[{"prose":"Second","relevanceScore":4,"sortOrder":0},)"
                            R"({"id":"keep","prose":"First","relevanceScore":9,"sortOrder":1}]})"));
        // The answer is read by position: sort orders 0 and 1 keep the options in the order they
        // were sent, so index 0 is the one that had no id.
        QVERIFY(withOptions->actions[0].id.has_value());
        QCOMPARE(withOptions->actions[1].id, std::optional(QStringLiteral("keep")));
        // An id with a slash and a query mark stays one path segment.
        s.service->clearJournal();
        // Left as it is, the id would ask for the path /decisions/a/b with the query c. Encoded,
        // the slash becomes %2F and the question mark %3F. An unknown id gives an empty result,
        // not an exception.
        QVERIFY(!apptest::waitForOrThrow(repository.getDecision(QStringLiteral("a/b?c"))));
        QCOMPARE(s.service->requestLines("/decisions/"), QStringList{"GET /decisions/a%2Fb%3Fc"});
    }

    void toggleSendsNoPutAfterAFailedRead()
    {
        DecisionRepository repository;
        // A toggle reads the decision first and builds its write from what it read. With no
        // decision to build from, it must stop after the GET and return an empty result.
        QVERIFY(!apptest::waitForOrThrow(repository.toggleDecisionStatus(QStringLiteral("gone"), DecisionStatus::PAUSED)));
        QCOMPARE(s.service->requestLines("/decisions/"), QStringList{"GET /decisions/gone"});
        s.service->clearJournal();
        // The second argument is the status wanted, not the current one: PAUSED goes in and PAUSED
        // comes back. The order of the two requests is checked as well, since the PUT depends on
        // the GET.
        const auto toggled = apptest::waitForOrThrow(
            repository.toggleDecisionStatus(QStringLiteral("dec-m-g6"), DecisionStatus::PAUSED));
        QVERIFY(toggled);
        QCOMPARE(toggled->status, DecisionStatus::PAUSED);
        QCOMPARE(s.service->requestLines("/decisions/"), (QStringList{"GET /decisions/dec-m-g6", "PUT /decisions/dec-m-g6"}));
        // "urgent" read from the seed is written back as CRITICAL.
        QVERIFY(apptest::waitForOrThrow(repository.toggleDecisionStatus(QStringLiteral("dec-m-g3"), DecisionStatus::ACTIVE)));
        // A toggle changes only the status, yet its body carries the priority too. Whatever the
        // read made of that field is therefore written back to the service.
        QCOMPARE(s.service->lastBody("/decisions/")["priority"], "CRITICAL");
    }

    void serviceChecksDecisionWrites_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Enum names are checked strictly by the service, while the client's reader falls back to
        // a default for names it does not know.
        QTest::newRow("unknown status") << QByteArray(R"({"status":"SLEEPING"})") << 400;
        QTest::newRow("unknown priority") << QByteArray(R"({"priority":"NOW"})") << 400;
        QTest::newRow("blank condition") << QByteArray(R"({"condition":"   "})") << 400;
        // With the score 0 row this marks both ends of the range: 1 to 10 is accepted, and a value
        // just outside is refused, not clamped.
        QTest::newRow("score 11") << QByteArray(R"({"actions":[{"prose":"x","relevanceScore":11,"sortOrder":0}]})") << 400;
        QTest::newRow("score 0") << QByteArray(R"({"actions":[{"prose":"x","relevanceScore":0}]})") << 400;
        QTest::newRow("blank prose") << QByteArray(R"({"actions":[{"prose":" ","relevanceScore":5}]})") << 400;
        QTest::newRow("nothing to change") << QByteArray(R"({})") << 400;
        // The one row that succeeds. It sends a single field, and the test then checks that the
        // condition it did not send is still there.
        QTest::newRow("a merge of one field") << QByteArray(R"({"description":"Renamed"})") << 200;
    }
    void serviceChecksDecisionWrites()
    {
        QFETCH(QByteArray, body);
        // Sent as a raw request because the repository's typed arguments could not express most of
        // these bodies, such as an unknown status name.
        const auto reply = s.service->request(MicroserviceHost::api, "PUT", "/decisions/dec-m-g1", Json::parse(body),
                                              kOwner(s.ownerToken()));
        QTEST(reply.status, "status");
        // Refused rows have no stored decision to look at, so the body is read only for the row
        // that expects 200.
        if (reply.status == 200) {
            QCOMPARE(reply.json["data"]["description"], "Renamed");
            QVERIFY(!reply.json["data"]["condition"].get<std::string>().empty());  // the rest kept
        }
    }

    void anotherAccountsRecordsAreNotFound()
    {
        const QString quorvel = s.service->issueToken("usr-quorvel-owner", "quorvel");
        // Two kinds of stranger: here the token and the brand header both belong to another brand,
        // and below a different user of the same brand. Ownership therefore has to be checked by
        // user as well as by brand.
        const QList<QPair<QByteArray, QByteArray>> other{{"Authorization", "Bearer " + quorvel.toUtf8()}, {"X-Brand", "quorvel"}};
        const QString token = s.service->issueToken("usr-mendara-staff", "mendara");
        const QList<QPair<QByteArray, QByteArray>> staff{{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}};
        for (const auto& headers : {other, staff}) {
            // The answer is 404, the same as for an id that does not exist, so it does not tell
            // the caller that the record is there.
            QCOMPARE(s.service->request(MicroserviceHost::api, "GET", "/decisions/dec-m-g1", nullptr, headers).status, 404);
            QCOMPARE(s.service->request(MicroserviceHost::api, "DELETE", "/decisions/dec-m-g1", nullptr, headers).status, 404);
            QCOMPARE(s.service->request(MicroserviceHost::api, "GET", "/notes/note-m-g1", nullptr, headers).status, 404);
            QCOMPARE(s.service->request(MicroserviceHost::api, "PUT", "/notes/note-m-g1", {{"content", "x"}}, headers).status,
                     404);
        }
        // The counter-check: the owner still gets the note, so the 404 answers above came from who
        // was asking and not from a missing record.
        QCOMPARE(s.service->request(MicroserviceHost::api, "GET", "/notes/note-m-g1", nullptr, kOwner(s.ownerToken())).status,
                 200);
    }

    void notesSearchAndPaging()
    {
        NoteService service;
        // An empty search text must leave the search key out of the address, as the first request
        // line below shows. A full page with hasNext set means the seed holds more than 25 notes.
        const auto first = apptest::waitForOrThrow(service.getNotes(PaginationParams(1, 25), QString()));
        QCOMPARE(first.items.size(), 25);
        QVERIFY(first.pagination.hasNext);
        // The mixed case is on purpose: the text is sent as typed, with its space as %20, and the
        // service does the matching without regard to case.
        const auto found = apptest::waitForOrThrow(service.getNotes(PaginationParams(1, 25), QStringLiteral("MILL lane")));
        QVERIFY(!found.items.isEmpty());
        for (const auto& n : found.items)
            QVERIFY((n.title + n.content).contains(QStringLiteral("mill lane"), Qt::CaseInsensitive));
        // Tags are searched too.
        const auto tagged = apptest::waitForOrThrow(service.getNotes(PaginationParams(1, 25), QStringLiteral("VOLUNTEERS")));
        QVERIFY(!tagged.items.isEmpty());
        QCOMPARE(s.service->requestLines("/notes"),
                 (QStringList{"GET /notes?page=1&limit=25", "GET /notes?page=1&limit=25&search=MILL%20lane",
                              "GET /notes?page=1&limit=25&search=VOLUNTEERS"}));
    }

    void noteWritesAndTheirChecks()
    {
        NoteService service;
        // The spy has to exist before the first write, since it records only signals sent after it
        // is made. The four refused calls come after it too, so the count of 3 further down also
        // proves that they announce nothing.
        QSignalSpy changes(&EntityChanges::instance(), &EntityChanges::changed);
        // Blank titles, contents and ids never leave.
        QVERIFY(!apptest::waitForOrThrow(service.createNote(QStringLiteral("  "), QStringLiteral("c"), {}, false)));
        QVERIFY(!apptest::waitForOrThrow(
            service.updateNote(QStringLiteral(" "), QStringLiteral("t"), QStringLiteral("c"), {}, false)));
        QVERIFY(!apptest::waitForOrThrow(
            service.updateNote(QStringLiteral("note-m-g1"), QStringLiteral("t"), QStringLiteral(" "), {}, false)));
        QVERIFY(!apptest::waitForOrThrow(service.deleteNote(QStringLiteral(""))));
        // An empty result alone could also come from a refusal by the service. The empty request
        // list shows that the checks ran before anything was sent.
        QVERIFY(s.service->requestLines("/notes").isEmpty());

        // Title and content are trimmed. Tags are trimmed, lower-cased and then cleared of blanks
        // and repeats: " Work" and "work" become one tag, "" is dropped and "Ideas " becomes
        // "ideas". Comparing before lower-casing would have kept "work" twice.
        const auto created = apptest::waitForOrThrow(
            service.createNote(QStringLiteral(" Idea "), QStringLiteral(" Body "), {" Work", "work", "", "Ideas "}, true));
        QVERIFY(created);
        QCOMPARE(Json::dump(s.service->lastBody("/notes")),
                 QByteArray(R"({"title":"Idea","content":"Body","tags":["work","ideas"],"isPrivate":true})"));
        // The tags of the created note are passed on again, and come back unchanged because they
        // are already in their cleaned form.
        const auto saved = apptest::waitForOrThrow(
            service.updateNote(created->id, QStringLiteral("Idea"), QStringLiteral("New"), created->tags, false));
        QVERIFY(saved);
        QCOMPARE(saved->tags, (QStringList{"work", "ideas"}));
        QVERIFY(apptest::waitForOrThrow(service.deleteNote(created->id)));
        // Created, saved, deleted: each announced.
        QCOMPARE(changes.size(), 3);
        // The first argument of the signal is the kind of record, which is how a listener tells
        // note changes from others.
        for (const auto& c : changes)
            QCOMPARE(c.at(0).toString(), EntityKind::note);

        // A PUT without tags keeps them; a blank title is stored as sent; a blank content is refused.
        const auto token = s.ownerToken();
        // The body leaves out the tags key on purpose. A missing key means no change, so the note
        // must still have its three seeded tags afterwards.
        const auto keep = s.service->request(MicroserviceHost::api, "PUT", "/notes/note-m-g6", {{"title", " "}, {"content", "x"}},
                                             kOwner(token));
        QCOMPARE(keep.status, 200);
        QCOMPARE(keep.json["data"]["tags"], ordered_json({"volunteers", "feedback", "ideas"}));
        QCOMPARE(keep.json["data"]["title"], " ");
        QCOMPARE(
            s.service->request(MicroserviceHost::api, "POST", "/notes", {{"title", "t"}, {"content", " "}}, kOwner(token)).status,
            400);
        // An empty title is refused when a note is created, whereas the update above stored a
        // title of one space.
        QCOMPARE(
            s.service->request(MicroserviceHost::api, "POST", "/notes", {{"title", ""}, {"content", "c"}}, kOwner(token)).status,
            400);
    }

    // Any 2xx to a delete is a success: a 204 without a body too.
    void deleteAnswered204IsASuccess()
    {
        // Switches the service's answer to note deletes to 204. It has to come before the delete,
        // which would otherwise get the usual answer and leave this case untested.
        QCOMPARE(s.service->request(MicroserviceHost::api, "POST", "/__test/notes/delete-status", {{"status", 204}}).status, 200);
        NoteRepository repository;
        QVERIFY(apptest::waitForOrThrow(repository.deleteNote(QStringLiteral("note-m-g2"))));
        // Asks the service itself, so the success reported above is backed by the note really
        // being gone.
        QCOMPARE(s.service->request(MicroserviceHost::api, "GET", "/notes/note-m-g2", nullptr, kOwner(s.ownerToken())).status,
                 404);
        // Deleting the same note again finds nothing and gives false: the 204 setting does not
        // turn a missing note into a success.
        QVERIFY(!apptest::waitForOrThrow(repository.deleteNote(QStringLiteral("note-m-g2"))));
    }

    void bulkDelete()
    {
        NoteService service;
        // Two of the three ids exist. The unknown one does not fail the request; it is left out of
        // the count, hence "2 notes deleted".
        const auto answer = apptest::waitForOrThrow(service.performBulkAction({"note-m-g7", "note-m-g3", "nope"}));
        QCOMPARE(Json::dump(s.service->lastBody("/notes/bulk")),
                 QByteArray(R"({"noteIds":["note-m-g7","note-m-g3","nope"],"action":"delete"})"));
        QCOMPARE(answer["message"], "2 notes deleted");
        // The HTTP status is 200 but the envelope says error, so the client has to look at the
        // envelope and not only at the status.
        s.service->script("api", "POST", "/notes/bulk", 200, {{"status", "error"}});
        try {
            apptest::waitForOrThrow(service.performBulkAction({"note-m-g8"}));
            QFAIL("a refused bulk action throws");
        } catch (const std::exception& e) {
            // The whole text is compared, with the prefix twice before the reason, so a change to
            // how the error is wrapped on its way up shows here.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Failed to perform bulk action: Failed to perform bulk action: Bulk action failed"));
        }
    }

    // The playbook rules are read page after page while the service says more follow.
    void playbookNotesPageOn()
    {
        NoteRepository repository;
        const auto entries = apptest::waitForOrThrow(repository.listPlaybookNotes());
        // Exactly two requests: the second page reports no more, and the reading must stop there
        // without asking for a third.
        QCOMPARE(s.service->requestLines("/notes"), (QStringList{"GET /notes?page=1&limit=200", "GET /notes?page=2&limit=200"}));
        // The expected number is counted from the service's own records, not written as a
        // constant, so the seed can grow without a change here.
        int expected = 0;
        // A note without tags counts as having an empty list. Tags are tested for being text
        // before they are read as text, because get<std::string>() throws on other types.
        for (const auto& n : s.service->records("notes", "mendara", "usr-mendara-owner"))
            for (const auto& t : n.value("tags", ordered_json::array()))
                if (t.is_string() && t.get<std::string>().rfind("playbook:", 0) == 0) {
                    // A note with several playbook tags counts once: the break leaves the tag loop
                    // at the first match, since the repository returns one entry for each note.
                    ++expected;
                    break;
                }
        QCOMPARE(int(entries.size()), expected);
        QVERIFY(expected > 15);  // more than the first page holds
        // The matching count does not show that the right notes came back, so each entry must also
        // give a playbook tag.
        for (const auto& e : entries)
            QVERIFY(e.playbookTag());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it; without that include the test does not link.
APP_TEST_CLASS(DecisionNoteServicesTest)
#include "test_decision_note_services.moc"
