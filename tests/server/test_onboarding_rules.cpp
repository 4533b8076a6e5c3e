// The onboarding routes hold what the owner types to a backend's rules, and the walk's completion
// counts what the owner set up, each thing once.
#include "local_service_fixture.h"
#include "test_main.h"

#include <QtTest>

using ordered_json = nlohmann::ordered_json;

namespace {
// The account the helpers act for unless a test passes another. pickWalk has no user parameter and
// sets this account's walk, so a test that hands another user to call() or connectAccount() gets
// no walk for it from pickWalk.
const char* const kUser = "usr-mendara-new";

// Carries no "config"; a step that needs one has it added by the caller, as the
// conditional-connect steps do with their "gaps" before they go to pickWalk.
ordered_json metaStep(const char* module, const char* substep)
{
    return {{"moduleId", module}, {"substepId", substep}, {"kind", "meta"}};
}
// The module is fixed, so the commit and generate routes for these steps run under
// /onboarding/substep/research/ with the substep as the next part of the path.
ordered_json researchStep(const char* substep)
{
    return {{"moduleId", "research"}, {"substepId", substep}, {"kind", "research"}};
}
}  // namespace

// The tests work through the service's HTTP routes: pickWalk sets the steps, call() sends the
// owner's answers, and results are read from the replies, from /onboarding/state or from the
// fixture's records(). One service instance is shared by the whole class, so anything a test
// needs, such as a walk or a connected account, is set up inside that test.
class OnboardingRulesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

    // Asks the fixture for a token on each call, so the service has to be running first. The brand
    // stands in both the X-Brand header and the token, and the two have to be changed together if
    // a test ever moves to another brand.
    QList<QPair<QByteArray, QByteArray>> headers(const char* user = kUser)
    {
        return {{"X-Brand", "mendara"},
                {"Authorization", "Bearer " + service->issueToken(QString::fromLatin1(user), "mendara").toUtf8()}};
    }
    // Goes to the api host only; sign-in routes live on the auth host and use service->request
    // directly, as connectAccount does. `body` defaults to a JSON null, which is what the GET
    // calls and POSTs such as walker/back send.
    LocalServiceFixture::Reply call(const QByteArray& method, const QString& path, const ordered_json& body = nullptr,
                                    const char* user = kUser)
    {
        return service->request(MicroserviceHost::api, method, path, body, headers(user));
    }
    // The owner connects `provider` as in the browser: the connection started, consent allowed.
    void connectAccount(const char* provider, const char* product = nullptr, const char* user = kUser)
    {
        // Shared by tests that later name accounts in an answer. The steps run in order, because
        // the consent address comes out of the reply to the first request.
        ordered_json body{{"provider", provider}, {"brand", "mendara"}};
        if (product)
            body["product"] = product;
        // Sent with the same headers as api calls, so the connection belongs to `user` and not to
        // the default account when a test passes one.
        const auto started = service->request(MicroserviceHost::auth, "POST", "/oauth/initiate-connection", body, headers(user));
        // QVERIFY2 and QCOMPARE leave the enclosing function with a bare return, so helpers and
        // lambdas that use them must return void. Those that give back a value leave the checking
        // to their caller.
        QVERIFY2(started.status == 200, started.body.constData());
        // The reply's redirectUrl is a path on the auth host with a query already in it, hence the
        // base address in front and "&" rather than "?" before the brand.
        const QUrl consent(service->baseUrl(MicroserviceHost::auth) +
                           QString::fromStdString(started.json["redirectUrl"].get<std::string>()) +
                           QStringLiteral("&brand=mendara"));
        // An allowed consent answers with a redirect, 303, not with 200.
        QCOMPARE(service->browserSignIn(consent, {{"decision", "allow"}}).status, 303);
    }
    // Lays out the walk through a test route of the api host. The order of `substeps` is the order
    // in which the owner meets them. Most tests close the walk with a connect step so that, once
    // the steps under test are answered, there is still a current step to go back from.
    void pickWalk(const ordered_json& substeps)
    {
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "POST", "/__test/onboarding/walk",
                               {{"brand", "mendara"}, {"userId", kUser}, {"substeps", substeps}})
                     .status,
                 200);
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    // The dot resets the unique_ptr and so destroys the fixture; the arrow in init() below calls
    // the fixture's own reset() and keeps it alive for the next test.
    void cleanupTestCase() { service.reset(); }
    // QtTest runs this before each test function and, in the data-driven ones, before each row, so
    // a row must not count on what an earlier row did.
    void init() { service->reset(); }

    // What a backend refuses is refused in its usual form (400, "validation_error", a message);
    // what it takes, including the longest it takes, goes through.
    void typedValuesHeldToABackendsRules_data()
    {
        // Column names and types must match the QFETCH lines in the test. A plain literal streamed
        // into a row is stored as a QString, which suits "path" and "body", while "method" is a
        // QByteArray column and needs its values wrapped explicitly.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // Holds JSON as text, parsed in the test before it is sent, so a row has to be well-formed
        // JSON even where its values are meant to be refused.
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        // 64 letters, the "@", 184 letters and the 5 characters of ".test" add up to 254.
        const QString local254 = QString(64, 'a') + QStringLiteral("@") + QString(184, 'b') + QStringLiteral(".test");  // 254
        const auto invite = [](const QString& email) {
            return QStringLiteral(R"({"invites":[{"email":"%1","role":"EDITOR"}]})").arg(email);
        };
        QTest::newRow("invite of 254 characters") << QByteArray("POST") << "/onboarding/team-invites" << invite(local254) << 200;
        // One letter more in front brings the whole to 255 characters and the part before the "@"
        // from 64 to 65.
        QTest::newRow("invite of 255 characters")
            << QByteArray("POST") << "/onboarding/team-invites" << invite(QStringLiteral("x") + local254) << 400;
        QTest::newRow("invite of 317 characters") << QByteArray("POST") << "/onboarding/team-invites"
                                                  << invite(QString(300, 'n') + QStringLiteral("@mendara.example")) << 400;
        QTest::newRow("invite without a domain")
            << QByteArray("POST") << "/onboarding/team-invites" << invite(QStringLiteral("noor@")) << 400;
        QTest::newRow("invite with a blank")
            << QByteArray("POST") << "/onboarding/team-invites" << invite(QStringLiteral("noor hadid@mendara.example")) << 400;
        QTest::newRow("invite with two @") << QByteArray("POST") << "/onboarding/team-invites"
                                           << invite(QStringLiteral("noor@eastgate@mendara.example")) << 400;
        // Builds `count` invites to member0, member1 and so on. The addresses differ so that no
        // two can be taken for one person and the request really holds that many. `modules` is
        // pasted in as raw JSON, which lets a row pass a list of names, an empty list or a number.
        const auto invites = [](int count, const QString& modules) {
            QStringList list;
            for (int i = 0; i < count; ++i)
                list << QStringLiteral(R"({"email":"member%1@mendara.example","role":"VIEWER","moduleIds":%2})")
                            .arg(i)
                            .arg(modules);
            return QStringLiteral(R"({"invites":[%1]})").arg(list.join(QLatin1Char(',')));
        };
        QTest::newRow("50 invites") << QByteArray("POST") << "/onboarding/team-invites" << invites(50, "[]") << 200;
        // One past the longest list taken: 50 invites go through in the row above, and the 51st
        // turns the whole request down.
        QTest::newRow("51 invites") << QByteArray("POST") << "/onboarding/team-invites" << invites(51, "[]") << 400;
        QTest::newRow("invite to known modules")
            << QByteArray("POST") << "/onboarding/team-invites" << invites(1, R"(["morning-report","crm-sync"])") << 200;
        // One known module beside an unknown one: the good name does not save the invite.
        QTest::newRow("invite to an unknown module")
            << QByteArray("POST") << "/onboarding/team-invites" << invites(1, R"(["morning-report","no-such-module"])") << 400;
        // The list arrives as the JSON number 7, not the text "7", so this row checks the type of
        // an entry rather than its name.
        QTest::newRow("invite to a module by number")
            << QByteArray("POST") << "/onboarding/team-invites" << invites(1, "[7]") << 400;

        // The other fields stay valid and the same in each row, so the length of the LinkedIn name
        // alone decides between 200 and 400: 100 characters pass, 101 do not.
        const auto intro = [](const QString& name) {
            return QStringLiteral(R"({"step":"introduction","introduction":"Noor, ward organiser","linkedinUsername":"%1"})")
                .arg(name);
        };
        QTest::newRow("linkedin name of 100") << QByteArray("PUT") << "/onboarding/kick-off" << intro(QString(100, 'n')) << 200;
        QTest::newRow("linkedin name of 101") << QByteArray("PUT") << "/onboarding/kick-off" << intro(QString(101, 'n')) << 400;
        QTest::newRow("linkedin name of 320") << QByteArray("PUT") << "/onboarding/kick-off" << intro(QString(320, 'n')) << 400;

        const auto profile = [](const QString& site) { return QStringLiteral(R"({"businessWebsite":"%1"})").arg(site); };
        // The same website as in `profile`, but nested in the answer of the introduction step, so
        // that both routes are held to one rule.
        const auto pick = [](const QString& site) {
            return QStringLiteral(
                       R"({"introductionStatus":"COMPLETED","introduction":{"data":{"roleId":"founder","businessWebsite":"%1"}}})")
                .arg(site);
        };
        const QList<QPair<QString, int>> sites{{QStringLiteral("https://noor.example/about?x=1"), 200},
                                               {QStringLiteral("http://localhost:8080"), 200},
                                               {QStringLiteral("https://noor for eastgate"), 400},
                                               {QStringLiteral("https://noor"), 400},
                                               {QStringLiteral("https://"), 400},
                                               {QStringLiteral("https://.example"), 400},
                                               {QStringLiteral("https://noor.example:port"), 400},
                                               {QStringLiteral("ftp://noor.example"), 400}};
        const auto identity = [](const char* context) { return QStringLiteral(R"({"context":"%1"})").arg(context); };
        QTest::newRow("identity context") << QByteArray("PATCH") << "/onboarding/research-context/identity"
                                          << identity("Avery, Eastgate ward") << 200;
        // The doubled backslashes survive into the JSON text as \n and \t, so the parsed context
        // is a blank, a newline, a tab and a blank: not empty, yet with nothing to read in it.
        QTest::newRow("identity context of blanks")
            << QByteArray("PATCH") << "/onboarding/research-context/identity" << identity(" \\n\\t ") << 400;
        QTest::newRow("identity context empty")
            << QByteArray("PATCH") << "/onboarding/research-context/identity" << identity("") << 400;
        // An assisted gap without a kind of system asks with an empty category; a request that
        // names none at all, or not as text, is no request.
        QTest::newRow("assisted request of no category") << QByteArray("POST") << "/onboarding/assisted-connect"
                                                         << R"({"category":""})" << 200;
        QTest::newRow("assisted request of a category") << QByteArray("POST") << "/onboarding/assisted-connect"
                                                        << R"({"category":"crm","vendorNames":"Zoho"})" << 200;
        QTest::newRow("assisted request without category") << QByteArray("POST") << "/onboarding/assisted-connect"
                                                           << "{}" << 400;
        QTest::newRow("assisted request of a numbered category") << QByteArray("POST") << "/onboarding/assisted-connect"
                                                                 << R"({"category":7})" << 400;
        // The site goes into the row name together with the route, which keeps the names apart and
        // shows in a failure which address and which route it was.
        for (const auto& [site, status] : sites) {
            QTest::newRow(qPrintable(QStringLiteral("profile site ") + site))
                << QByteArray("PUT") << "/user/profile" << profile(site) << status;
            QTest::newRow(qPrintable(QStringLiteral("persona pick site ") + site))
                << QByteArray("PUT") << "/onboarding/step/introduction" << pick(site) << status;
        }
    }
    void typedValuesHeldToABackendsRules()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(int, status);
        // Team invites come first, so the invite rows answer the step the walk stands on. The
        // other rows go to routes of their own and leave this walk to show whether a refusal moved
        // it.
        pickWalk(ordered_json::array({metaStep("team-invites", "invite"), metaStep("connect", "connect")}));
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "POST", "/__test/onboarding/steps",
                               {{"brand", "mendara"}, {"userId", kUser}, {"fresh", true}})
                     .status,
                 200);
        // Parsing throws on malformed text, so a mistake in a row's JSON stops here and is not
        // mistaken for a refusal by the service.
        const auto reply = call(method, path, ordered_json::parse(body.toStdString()));
        QVERIFY2(reply.status == status, reply.body.constData());
        // Accepted rows are done once the status matches; the checks below describe refusals.
        if (status != 400)
            return;
        QCOMPARE(reply.json["status"], "error");
        QCOMPARE(reply.json["error"], "validation_error");
        QVERIFY(!reply.json["message"].get<std::string>().empty());
        // Nothing of a refused answer is kept or moves the walk on.
        QVERIFY(service->records("team_invites", "mendara", QString::fromLatin1(kUser)).empty());
        QVERIFY(service->records("assisted_connect_requests", "mendara", QString::fromLatin1(kUser)).empty());
        // The identity context has no table of its own to look in, so the user's record is
        // searched: after a refusal the field must be absent, not merely empty. The list holds the
        // brand's users, hence the match on the id.
        for (const auto& user : service->records("users", "mendara"))
            if (user["id"] == kUser)
                QVERIFY(!user.contains("researchIdentity"));
        // A refused team-invites request must leave the first step unanswered, so the count of
        // completed steps stays at zero.
        QCOMPARE(call("GET", "/onboarding/state").json["progress"]["completed"], 0);
    }

    // A step shown again after a step back starts at what was answered there: the pick as the
    // choice's default, the words as the text's draft; a step never answered keeps its own.
    void steppedBackStepShowsItsAnswer_data()
    {
        QTest::addColumn<QString>("substep");
        QTest::addColumn<QString>("outputs");
        // The field of the step's config in which the earlier answer must turn up: "default" for a
        // choice, "draft" for a text.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("choice") << "tone"
                                << R"({"picked":"Formal"})"
                                << "default"
                                << "Formal";
        QTest::newRow("text") << "story"
                              << R"({"text":"Renters first"})"
                              << "draft"
                              << "Renters first";
        // This step is declared as "text" on the outside while the card inside its config is a
        // single-select. The answer has to follow the inner card, and so lands in that card's
        // "default".
        QTest::newRow("nested choice") << "channel"
                                       << R"({"picked":"E-mail"})"
                                       << "default"
                                       << "E-mail";
    }
    void steppedBackStepShowsItsAnswer()
    {
        QFETCH(QString, substep);
        QFETCH(QString, outputs);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        // Gives all three steps the same module, so their commit routes differ in the substep
        // alone.
        const auto moduleStep = [](const char* id, const char* type, const ordered_json& config) {
            return ordered_json{
                {"moduleId", "voice"}, {"substepId", id}, {"kind", "module"}, {"answerType", type}, {"config", config}};
        };
        // "Formal" and "E-mail" are the second options and "Renters first" differs from "A draft",
        // so none of the expected values can come from a step's own starting config or from its
        // first option.
        const ordered_json steps = ordered_json::array(
            {moduleStep("tone", "single-select", {{"options", {"Warm and plain", "Formal"}}, {"default", "Warm and plain"}}),
             moduleStep("story", "text", {{"draft", "A draft"}}),
             moduleStep("channel", "text", {{"config", {{"answerType", "single-select"}, {"options", {"Phone", "E-mail"}}}}}),
             metaStep("connect", "connect")});
        pickWalk(steps);
        // Asks the service afresh on each call; the loop below depends on that to see the walk
        // move on.
        const auto current = [&] { return call("GET", "/onboarding/state").json["currentSubstep"]; };
        // Returns the card the owner sees: the inner config where a step nests one, otherwise the
        // step's own.
        const auto configShown = [&](const ordered_json& s) {
            return s["config"].contains("config") ? s["config"]["config"] : s["config"];
        };
        const ordered_json answer = ordered_json::parse(outputs.toStdString());
        const std::string id = substep.toStdString();
        // Answers the steps ahead of the one under test. For "channel" that means "Warm and plain"
        // for tone and "Other words" for story; for "tone" the loop does not run at all. These
        // answers differ from the expected one, so a value taken from the wrong step would show.
        while (current()["substepId"] != id) {
            const auto s = current();
            const auto config = configShown(s);
            const ordered_json other = config.contains("options") ? ordered_json{{"picked", config["options"][0]}}
                                                                  : ordered_json{{"text", "Other words"}};
            // A refused commit fails the comparison and ends the test here, so the loop cannot go
            // on asking about a step that never moves.
            QCOMPARE(call("POST",
                          QStringLiteral("/onboarding/substep/voice/%1/commit").arg(QString::fromStdString(s["substepId"])),
                          {{"editedOutputs", other}})
                         .status,
                     200);
        }
        QCOMPARE(
            call("POST", QStringLiteral("/onboarding/substep/voice/%1/commit").arg(substep), {{"editedOutputs", answer}}).status,
            200);
        // The commit has moved the walk to the next step, so a single step back lands on the one
        // just answered.
        QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);
        const auto again = current();
        QCOMPARE(again["substepId"], id);
        QCOMPARE(configShown(again)[key.toStdString()], shown.toStdString());
    }

    // A goal renamed before Continue and a file uploaded on its step are what the step shows again
    // after a step back: the proposal carries the owner's title and target over its own fields, the
    // file card's "uploaded" the file sent; Continue with them again is taken.
    void steppedBackGoalAndFileShowTheAnswer_data()
    {
        QTest::addColumn<QString>("answerType");
        // Whether the card sits directly in the step's config or one level deeper, under a second
        // "config".
        QTest::addColumn<bool>("nested");
        QTest::newRow("renamed goal") << "goal-proposal" << false;
        QTest::newRow("renamed goal, nested card") << "goal-proposal" << true;
        QTest::newRow("uploaded file") << "file-upload" << false;
        QTest::newRow("uploaded file, nested card") << "file-upload" << true;
    }
    void steppedBackGoalAndFileShowTheAnswer()
    {
        QFETCH(QString, answerType);
        QFETCH(bool, nested);
        const bool goal = answerType == QLatin1String("goal-proposal");
        // The goal as the service offers it. The test later changes its name and target value and
        // leaves the rest, so both the owner's fields and the untouched ones can be looked for.
        const ordered_json proposal{{"name", "Grow the newsletter"}, {"metricName", "Subscribers"}, {"metricUnit", "people"},
                                    {"targetKind", "numeric"},       {"targetValue", 500},          {"horizonKind", "ongoing"}};
        ordered_json card = goal ? ordered_json{{"proposal", proposal}, {"reasoning", "Members read late in the evening."}}
                                 : ordered_json{{"acceptedFormats", {"pdf"}}};
        // The nested form needs the answer type inside the inner card as well; the step built
        // below keeps its own copy outside.
        if (nested) {
            card["answerType"] = answerType.toStdString();
            card = ordered_json{{"config", card}};
        }
        pickWalk(ordered_json::array({{{"moduleId", "setup"},
                                       {"substepId", "given"},
                                       {"kind", "module"},
                                       {"answerType", answerType.toStdString()},
                                       {"config", card}},
                                      metaStep("connect", "connect")}));
        ordered_json outputs;
        if (goal) {
            // Starts from a full copy of the proposal, since "goalSpec" carries the whole goal and
            // not just the fields the owner changed.
            ordered_json renamed = proposal;
            renamed["name"] = "Grow the tenants' newsletter";
            renamed["targetValue"] = 800;
            outputs = {{"goalSpec", renamed}, {"accepted", true}};
        } else {
            // The multipart body is written by hand. In the Content-Type header the boundary
            // stands bare; in the body it has "--" in front of it, and the last one "--" after it
            // too. The empty line (\r\n\r\n) parts the headers from the file's bytes, so the line
            // ends matter.
            const QByteArray boundary = "minutes-boundary";
            const QByteArray form = "--" + boundary +
                                    "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"minutes.pdf\"\r\n"
                                    "Content-Type: application/pdf\r\n\r\n%PDF-1.4 minutes\r\n--" +
                                    boundary + "--\r\n";
            auto sendHeaders = headers();
            sendHeaders.append({"Content-Type", "multipart/form-data; boundary=" + boundary});
            // rawRequest takes the bytes as they are, where call() would send a JSON body.
            const auto uploaded = service->rawRequest(MicroserviceHost::api, "POST", "/upload/single", form, sendHeaders);
            QVERIFY2(uploaded.status == 200, uploaded.body.constData());
            // The path is the one the upload answered with, so the answer points to the file just
            // sent. The size is that of the content "%PDF-1.4 minutes": 8 characters, a blank and
            // 7 more make 16 bytes.
            outputs = {{"fileName", "minutes.pdf"}, {"filePath", uploaded.json["data"]["url"]}, {"size", 16}};
        }
        // Hands back the whole reply unchecked, so that the caller can both verify the status and
        // read the progress from it.
        const auto commit = [&](const ordered_json& answer) {
            return call("POST", "/onboarding/substep/setup/given/commit", {{"editedOutputs", answer}});
        };
        const auto first = commit(outputs);
        QVERIFY2(first.status == 200, first.body.constData());
        QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);

        const auto again = call("GET", "/onboarding/state").json["currentSubstep"];
        QCOMPARE(again["substepId"], "given");
        const ordered_json shown = nested ? again["config"]["config"] : again["config"];
        ordered_json answerShown;
        if (goal) {
            // The name and the target of 800 come from the answer. The reasoning was not part of
            // the answer and stands beside the proposal, so finding it here shows that the card
            // was kept and not replaced by what the owner sent.
            QCOMPARE(shown["proposal"]["name"], "Grow the tenants' newsletter");
            QCOMPARE(shown["proposal"]["targetValue"], 800);
            QCOMPARE(shown["proposal"]["metricUnit"], "people");
            QCOMPARE(shown["reasoning"], "Members read late in the evening.");
            answerShown = {{"goalSpec", shown["proposal"]}, {"accepted", true}};
        } else {
            // `shown` is const, and operator[] must not be used on a const JSON object for a key
            // it lacks. value() gives a null instead, and the comparison below then fails with a
            // readable message.
            answerShown = shown.value("uploaded", ordered_json());
            QCOMPARE(answerShown, outputs);
            QCOMPARE(shown["acceptedFormats"], ordered_json({"pdf"}));
        }
        // The second answer is built from what the step showed, as a page would do when the owner
        // just presses Continue, so the shown form must be one that the commit route accepts.
        const auto second = commit(answerShown);
        QVERIFY2(second.status == 200, second.body.constData());
        // The step was answered twice but counts as one completed step.
        QCOMPARE(second.json["progress"]["completed"], 1);
    }

    // A goal card answered again after a step back is still one goal, now as the owner renamed it;
    // another goal card makes a goal of its own, and a goal deleted in between is made again.
    void goalAnsweredAgainIsOneGoal_data()
    {
        QTest::addColumn<bool>("deletedBetween");
        QTest::newRow("renamed and answered again") << false;
        QTest::newRow("deleted on the goals page, then answered again") << true;
    }
    void goalAnsweredAgainIsOneGoal()
    {
        QFETCH(bool, deletedBetween);
        const ordered_json proposal{{"name", "Grow the newsletter"}, {"metricName", "Subscribers"}, {"targetValue", 500}};
        // Both cards carry the same proposal and differ in their substep alone, so the service has
        // to tell their goals apart by the card and not by what the goal says.
        const auto goalCard = [&](const char* substep) {
            return ordered_json{{"moduleId", "setup"},
                                {"substepId", substep},
                                {"kind", "module"},
                                {"answerType", "goal-proposal"},
                                {"config", {{"proposal", proposal}}}};
        };
        pickWalk(ordered_json::array({goalCard("first"), goalCard("second"), metaStep("connect", "connect")}));
        // Gives the id of the goal the answer made or changed, or a null when the commit was
        // refused; callers check is_string() to catch that case.
        const auto commit = [&](const char* substep, const ordered_json& spec) {
            const auto reply = call("POST", QStringLiteral("/onboarding/substep/setup/%1/commit").arg(QLatin1String(substep)),
                                    {{"editedOutputs", {{"goalSpec", spec}, {"accepted", true}}}});
            return reply.status == 200 ? reply.json["categoryInferences"][0]["goalId"] : ordered_json();
        };
        // The counts below hold as long as the account's goals all fit in the 50 asked for here.
        const auto goals = [&] { return call("GET", "/goals?limit=50").json["data"]["items"]; };
        // The account may have goals before the walk, so later counts are taken relative to this
        // one.
        const size_t before = goals().size();

        const ordered_json firstId = commit("first", proposal);
        QVERIFY(firstId.is_string());
        QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);
        if (deletedBetween)
            QCOMPARE(call("DELETE", QStringLiteral("/goals/%1").arg(QString::fromStdString(firstId.get<std::string>()))).status,
                     200);
        // The second answer changes the name and leaves the target out altogether. Taking the
        // field away tests more than changing it: if the new answer were merely laid over the old
        // goal, the 500 would still be there.
        ordered_json renamed = proposal;
        renamed["name"] = "Grow the tenants' newsletter";
        renamed.erase("targetValue");
        const ordered_json againId = commit("first", renamed);
        QVERIFY(againId.is_string());
        // Compares two truths: without a deletion the id must be the same one, after a deletion it
        // must be a new one.
        QCOMPARE(againId == firstId, !deletedBetween);

        const auto listed = goals();
        // One goal more than before in both rows: either the first was changed in place, or it was
        // deleted and one made anew.
        QCOMPARE(listed.size(), before + 1);
        // The search runs over the stored copy `listed`. begin() and end() have to come from the
        // same object, which two separate calls of goals() would not give.
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const ordered_json& g) { return g["id"] == againId; });
        QVERIFY2(found != listed.end(), listed.dump().c_str());
        const auto goal = *found;
        QCOMPARE(goal["name"], "Grow the tenants' newsletter");
        QCOMPARE(goal["status"], "pending");
        QVERIFY2(!goal.contains("targetValue"), goal.dump().c_str());
        // Read a second time through the goal's own route, so that the list and the single goal
        // are seen to agree on the new name.
        QCOMPARE(
            call("GET", QStringLiteral("/goals/%1").arg(QString::fromStdString(againId.get<std::string>()))).json["data"]["name"],
            "Grow the tenants' newsletter");

        // The next card's goal is a goal of its own.
        const ordered_json secondId = commit("second", proposal);
        // A wrong match by content would show here, since this proposal equals the one the first
        // card was answered with at the start.
        QVERIFY(secondId.is_string());
        QVERIFY(secondId != againId);
        QCOMPARE(goals().size(), before + 2);
    }

    // The team invites page answered again after a step back keeps one invite a person: an address
    // invited before (case aside) has its invite changed to the new role, a new address gets its own.
    void invitesAnsweredAgainAreOneEach()
    {
        pickWalk(ordered_json::array({metaStep("team-invites", "invite"), metaStep("connect", "connect")}));
        const auto send = [&](const ordered_json& invites) {
            return call("POST", "/onboarding/team-invites", {{"invites", invites}});
        };
        // Ben is invited here and left out of the second request, which lets the end of the test
        // show that answering again takes no earlier invite away.
        const auto first = send(
            {{{"email", "ana@example.com"}, {"role", "VIEWER"}}, {{"email", "ben@example.com"}, {"role", "EDITOR"}}});
        QVERIFY2(first.status == 200, first.body.constData());
        QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);
        // Ana comes back with other capitals and a new role, next to Cy, who is new; the reply
        // lists Ana first, as the request does.
        const auto again = send(
            {{{"email", "Ana@Example.com"}, {"role", "ADMIN"}}, {{"email", "cy@example.com"}, {"role", "VIEWER"}}});
        QVERIFY2(again.status == 200, again.body.constData());
        // The same id means the stored invite was changed, not deleted and made again.
        QCOMPARE(again.json["teamInvites"]["invites"][0]["id"], first.json["teamInvites"]["invites"][0]["id"]);

        // Each address with the roles of its invites, in the order they were stored.
        QStringList roles;
        // Addresses are lowered before they are compared, so the test does not depend on which
        // spelling of Ana's address the record keeps.
        for (const auto& invite : service->records("team_invites", "mendara", kUser))
            roles << QString::fromStdString(invite["email"].get<std::string>()).toLower() + " " +
                         QString::fromStdString(invite["role"].get<std::string>());
        // Sorting takes the storage order out of the comparison. A second invite for Ana would
        // still show, as an extra entry in the list.
        roles.sort();
        QCOMPARE(roles, QStringList({"ana@example.com ADMIN", "ben@example.com EDITOR", "cy@example.com VIEWER"}));
    }

    // An address named twice in one request, case aside, is one invite and one mail: the answer
    // lists and counts what was kept and sent, the later naming's role standing.
    void invitesNamedTwiceAreOneEach()
    {
        pickWalk(ordered_json::array({metaStep("team-invites", "invite"), metaStep("connect", "connect")}));
        // Four namings of two people, interleaved, so a repeat does not directly follow the first
        // naming. The second person's address is one that mail cannot reach, which puts the
        // failure count to the test as well.
        const auto reply = call("POST", "/onboarding/team-invites",
                                {{"invites",
                                  {{{"email", "sam@example.com"}, {"role", "VIEWER"}},
                                   {{"email", "nobody@unreachable.example"}, {"role", "VIEWER"}},
                                   {{"email", "SAM@example.com"}, {"role", "ADMIN"}},
                                   {{"email", "Nobody@Unreachable.example"}, {"role", "EDITOR"}}}}});
        QVERIFY2(reply.status == 200, reply.body.constData());
        const auto& invites = reply.json["teamInvites"]["invites"];
        QCOMPARE(invites.size(), size_t(2));
        // Sam stays in first place, where first named, but with the spelling and role of the later
        // naming.
        QCOMPARE(invites[0]["email"], "SAM@example.com");
        QCOMPARE(invites[0]["role"], "ADMIN");
        QCOMPARE(invites[1]["role"], "EDITOR");
        const auto& dispatch = reply.json["dispatch"];
        // Each person counts once: one mail sent to Sam and one failure, although the unreachable
        // address was named twice.
        QCOMPARE(dispatch["sent"], 1);
        QCOMPARE(dispatch["failed"], 1);
        QCOMPARE(dispatch["failures"].size(), size_t(1));
        // A mail that failed does not cost the invite; both stay on record.
        QCOMPARE(service->records("team_invites", "mendara", kUser).size(), size_t(2));
    }

    // The research page opened again after steps back reads the free text it sent, whichever
    // section it rode on and whether that section's answer still stands.
    void researchFreeTextShownAfterStepsBack_data()
    {
        // How many times the owner steps back from the connect step, where the walk stands after
        // both sections are answered.
        QTest::addColumn<int>("backs");
        QTest::addColumn<QString>("current");
        QTest::newRow("back to the last section") << 1 << "audience";
        QTest::newRow("back to the first section") << 2 << "places";
    }
    void researchFreeTextShownAfterStepsBack()
    {
        QFETCH(int, backs);
        QFETCH(QString, current);
        pickWalk(ordered_json::array({researchStep("places"), researchStep("audience"), metaStep("connect", "connect")}));
        const auto commit = [&](const char* substep, const ordered_json& outputs) {
            const auto reply = call("POST", QStringLiteral("/onboarding/substep/research/%1/commit").arg(substep),
                                    {{"editedOutputs", outputs}});
            QVERIFY2(reply.status == 200, reply.body.constData());
        };
        // The free text goes with the first section alone. After one step back that section's
        // answer still stands, and the text must show on the other section; after two, the section
        // that brought it is itself open again.
        commit("places", {{"pickedCandidates", {"Eastgate Ward 5"}}, {"freeText", "Renters first"}});
        // Answered with no picks and without a "freeText" field: leaving it out must not wipe the
        // text sent before.
        commit("audience", {{"pickedCandidates", ordered_json::array()}});
        for (int i = 0; i < backs; ++i)
            QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);
        auto shown = call("GET", "/onboarding/state").json["currentSubstep"];
        QCOMPARE(shown["substepId"], current.toStdString());
        QCOMPARE(shown["config"]["freeText"], "Renters first");
    }

    // A research section stepped back to generates the lines it was answered with (a line added,
    // one taken out), not its first research again; one never answered generates its research.
    void researchSectionSteppedBackShowsItsAnswer_data()
    {
        QTest::addColumn<int>("backs");
        QTest::addColumn<QString>("section");
        // The lines expected from the section. An empty list stands for "the same as its first
        // research", since a section never answered has no lines of its own to name here.
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("back to the last section") << 1 << "audience" << QStringList{"Renters", "Students in shared flats"};
        QTest::newRow("back past it: the first section") << 2 << "places" << QStringList{"Eastgate Ward 6"};
        QTest::newRow("a section the walk has not reached") << 0 << "audience" << QStringList{};
    }
    void researchSectionSteppedBackShowsItsAnswer()
    {
        QFETCH(int, backs);
        QFETCH(QString, section);
        QFETCH(QStringList, labels);
        pickWalk(ordered_json::array({researchStep("places"), researchStep("audience"), metaStep("connect", "connect")}));
        // Asks for the section under test whether or not the walk stands on it, and keeps the
        // labels in the order they come.
        const auto generated = [&] {
            const auto reply = call("POST", QStringLiteral("/onboarding/substep/research/%1/generate").arg(section),
                                    ordered_json::object());
            QStringList out;
            for (const auto& c : reply.json["candidates"])
                out << QString::fromStdString(c["label"].get<std::string>());
            return out;
        };
        // Taken before anything is answered, as the measure for the unanswered row. It must not be
        // empty, or the comparison at the end could hold with nothing generated.
        const QStringList researched = generated();
        QVERIFY(!researched.isEmpty());
        const auto commit = [&](const char* substep, const ordered_json& outputs) {
            const auto reply = call("POST", QStringLiteral("/onboarding/substep/research/%1/commit").arg(substep),
                                    {{"editedOutputs", outputs}});
            QVERIFY2(reply.status == 200, reply.body.constData());
        };
        // With no steps back nothing is committed either, so the walk stays on "places" while
        // lines are generated for "audience", a section still ahead.
        if (backs > 0) {
            commit("places", {{"pickedCandidates", {"Eastgate Ward 6"}}});
            commit("audience", {{"pickedCandidates", {"Renters", "Students in shared flats"}}});
        }
        for (int i = 0; i < backs; ++i)
            QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);
        // The row without steps back expects "places", not the section it generates for; the other
        // rows expect to stand on their section.
        QCOMPARE(call("GET", "/onboarding/state").json["currentSubstep"]["substepId"],
                 (backs == 0 ? QStringLiteral("places") : section).toStdString());
        // The order of the lines counts here, unlike in the picker test, where both lists are
        // sorted first.
        QCOMPARE(generated(), labels.isEmpty() ? researched : labels);
    }

    // The capability picker stepped back to starts at the picks it was answered with (a default
    // taken out, another added), in the walker's card and on the picker's own page alike; a picker
    // never answered starts at the catalogue's defaults.
    void pickerSteppedBackShowsItsPicks_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("answered");
        QTest::newRow("the walker's multi-select card") << "listening"
                                                        << "module" << true;
        QTest::newRow("the picker's own page") << "module-picker"
                                               << "meta" << true;
        QTest::newRow("not answered yet") << "listening"
                                          << "module" << false;
    }
    void pickerSteppedBackShowsItsPicks()
    {
        QFETCH(QString, module);
        QFETCH(QString, kind);
        QFETCH(bool, answered);
        // The commit route needs the matching pair: module-picker/picker for the picker's own
        // page, listening/channels for the walker's card.
        const std::string substep = module == "module-picker" ? "picker" : "channels";
        ordered_json step{{"moduleId", module.toStdString()}, {"substepId", substep}, {"kind", kind.toStdString()}};
        // The meta step is recognised without an answer type; the module step says through it that
        // its card is a multi-select.
        if (kind == "module")
            step["answerType"] = "multi-select";
        pickWalk(ordered_json::array({step, metaStep("connect", "connect")}));
        // Reads the picker's own generate route in each row, even when the walk's step is the
        // "listening" card, so picks made on that card have to reach this route too. An entry
        // without "defaultChecked" counts as not checked.
        const auto checked = [&] {
            QStringList out;
            const auto reply = call("POST", "/onboarding/substep/module-picker/picker/generate", ordered_json::object());
            for (const auto& e : reply.json["entries"])
                if (e.value("defaultChecked", false))
                    out << QString::fromStdString(e["id"].get<std::string>());
            return out;
        };
        const QStringList defaults = checked();
        // The test swaps these two entries, so one must be a default and the other must not.
        // Should the catalogue change, this fails first and says what the defaults were.
        QVERIFY2(defaults.contains("morning-report") && !defaults.contains("mentions-watch"), qPrintable(defaults.join(",")));
        QStringList picks = defaults;
        picks.removeAll("morning-report");
        picks << "mentions-watch";
        if (answered) {
            ordered_json picked = ordered_json::array();
            for (const auto& id : picks)
                picked.push_back(id.toStdString());
            // The two-argument arg() fills both places in one pass, so text put in for the module
            // is not searched again for place markers.
            const auto reply = call(
                "POST", QStringLiteral("/onboarding/substep/%1/%2/commit").arg(module, QString::fromStdString(substep)),
                {{"editedOutputs", {{"picked", picked}}}});
            QVERIFY2(reply.status == 200, reply.body.constData());
            QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);
        }
        // Holds for the unanswered row as well, where the walk has not moved from its first step.
        QCOMPARE(call("GET", "/onboarding/state").json["currentSubstep"]["substepId"], substep);
        QStringList shown = checked();
        // The catalogue's order and the order of the picks may differ, so both sides are sorted
        // and compared as sets.
        shown.sort();
        QStringList expected = answered ? picks : defaults;
        expected.sort();
        QCOMPARE(shown, expected);
    }

    // Stepping back and answering again, or naming a subject or account twice, counts it once;
    // what a step back undid no longer counts.
    void completionCountsEachThingOnce()
    {
        // The gap names LinkedIn again, so that one account can be chosen on two steps and has to
        // be counted once.
        ordered_json conditional = metaStep("conditional-connect", "pick");
        conditional["config"] = {{"gaps", {{{"provider", "linkedin"}}}}};
        pickWalk(
            ordered_json::array({researchStep("places"), researchStep("audience"), metaStep("connect", "connect"), conditional}));
        // Both accounts are connected before the walk is answered, since a connect answer may name
        // only connected accounts.
        connectAccount("linkedin");
        connectAccount("twitter");
        const auto commit = [&](const char* module, const char* substep, const ordered_json& outputs) {
            const auto reply = call("POST", QStringLiteral("/onboarding/substep/%1/%2/commit").arg(module, substep),
                                    {{"editedOutputs", outputs}});
            QVERIFY2(reply.status == 200, reply.body.constData());
        };
        const ordered_json places{{"pickedCandidates", {"Eastgate Ward 5", "Eastgate Ward 6"}}};
        commit("research", "places", places);
        // "Eastgate Ward 6" is named in both sections, a repeat across steps rather than within
        // one.
        commit("research", "audience", {{"pickedCandidates", {"Renters aged 25 to 40", "Eastgate Ward 6"}}});
        // Twitter is chosen in this round and left out of the next; it stays a connected account,
        // so its absence from the final counts is down to the answer.
        commit("connect", "connect", {{"selectedProviders", {"linkedin", "twitter"}}});
        // Back to the places section; the owner answers it and the rest again, fewer this time.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(call("POST", "/onboarding/walker/back").status, 200);
        // Three answers were given, so the walk stood on the conditional step, and three steps
        // back pass connect and audience to reach places.
        QCOMPARE(call("GET", "/onboarding/state").json["currentSubstep"]["substepId"], "places");
        commit("research", "places", places);
        // The ward is written with other capitals, a leading blank and a double one, and must
        // still be taken for "Eastgate Ward 5". With Ward 6 and the renters that makes three
        // subjects.
        commit("research", "audience", {{"pickedCandidates", {" eastgate  ward 5", "Renters aged 25 to 40"}}});
        commit("connect", "connect", {{"selectedProviders", {"linkedin"}}});
        // Another spelling of the provider chosen one step earlier; it must neither be refused nor
        // add a second connection.
        commit("conditional-connect", "pick", {{"selectedProviders", {"LinkedIn"}}, {"skipped", false}});

        const auto connectors = call("GET", "/onboarding/ingestion-status").json["connectors"];
        QCOMPARE(connectors.size(), size_t(1));
        const auto done = call("POST", "/onboarding/complete");
        QCOMPARE(done.status, 200);
        QCOMPARE(done.json["subjectsCount"], 3);     // the two wards and the renters
        QCOMPARE(done.json["connectionsCount"], 1);  // LinkedIn; twitter was taken back
        QCOMPARE(done.json["streamsCount"], 1);
    }

    // A connect answer names accounts this account connected, and the conditional step's answer
    // only those of its gaps that connect in the browser; anything else is refused and the walk
    // stays where it is.
    void connectAnswersNameConnectedAccountsAsked_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("status");
        QTest::newRow("connect: connected") << "connect" << QStringList{"twitter"} << 200;
        QTest::newRow("connect: connected, another case") << "connect" << QStringList{"Twitter"} << 200;
        QTest::newRow("connect: none") << "connect" << QStringList{} << 200;
        // One account in the list is connected and one is not: a single wrong name refuses the
        // whole answer.
        QTest::newRow("connect: never connected") << "connect" << QStringList{"twitter", "reddit"} << 400;
        QTest::newRow("connect: the demo owner's") << "connect" << QStringList{"microsoft"} << 400;
        // Twitter, LinkedIn and Facebook are connected in each row, the last for its WhatsApp
        // product. That lets "whatsapp" be named, while "instagram" in the next row is refused, as
        // no connection was made for it.
        QTest::newRow("connect: read through its product") << "connect" << QStringList{"whatsapp"} << 200;
        QTest::newRow("connect: its sign-in only") << "connect" << QStringList{"instagram"} << 400;
        QTest::newRow("conditional: a connected gap") << "conditional-connect" << QStringList{"twitter"} << 200;
        QTest::newRow("conditional: a gap never connected")
            << "conditional-connect" << QStringList{"twitter", "google_workspace"} << 400;
        // LinkedIn is connected but not among the step's gaps, so being connected is not enough on
        // the conditional step.
        QTest::newRow("conditional: connected, not a gap") << "conditional-connect" << QStringList{"linkedin"} << 400;
        QTest::newRow("conditional: the assisted gap") << "conditional-connect" << QStringList{"tally"} << 400;
    }
    void connectAnswersNameConnectedAccountsAsked()
    {
        QFETCH(QString, module);
        QFETCH(QStringList, selected);
        QFETCH(int, status);
        ordered_json step = metaStep(module == "connect" ? "connect" : "conditional-connect",
                                     module == "connect" ? "connect" : "pick");
        // Three kinds of gap: one never connected, one connected, and one in assisted mode, which
        // does not connect in the browser and so cannot be named in the answer.
        if (module != "connect")
            step["config"] = {{"gaps",
                               {{{"provider", "google_workspace"}, {"satisfyGroup", "mail"}},
                                {{"provider", "twitter"}},
                                {{"provider", "tally"}, {"mode", "assisted"}, {"category", "erp"}}}}};
        // The walk is this one step, so the completed count at the end is 1 when the answer was
        // taken and 0 when it was refused.
        pickWalk(ordered_json::array({step}));
        connectAccount("twitter");
        connectAccount("linkedin");
        connectAccount("facebook", "meta_whatsapp");
        // Starts as an explicit empty array, so the "none" row sends an empty list rather than
        // leaving the field out.
        ordered_json outputs{{"selectedProviders", ordered_json::array()}};
        for (const auto& provider : selected)
            outputs["selectedProviders"].push_back(provider.toStdString());
        if (module != "connect")
            outputs["skipped"] = false;
        const auto reply = call("POST",
                                QStringLiteral("/onboarding/substep/%1/%2/commit")
                                    .arg(module, QString::fromStdString(step["substepId"].get<std::string>())),
                                {{"editedOutputs", outputs}});
        QVERIFY2(reply.status == status, reply.body.constData());
        // Checked for both outcomes: an accepted answer completes the step, a refused one leaves
        // the walk in place.
        QCOMPARE(call("GET", "/onboarding/state").json["progress"]["completed"], status == 200 ? 1 : 0);
        if (status == 400)
            QCOMPARE(reply.json["error"], "validation_error");
    }

    // Each account keeps its own LinkedIn page, chosen as often as it likes: a second account's
    // choice neither fails nor touches the first's.
    void eachAccountKeepsItsLinkedInPage()
    {
        const char* const owner = "usr-mendara-owner";
        const char* const staff = "usr-mendara-staff";
        // The product is passed as nullptr just to reach the user argument; connectAccount then
        // leaves it out of the request.
        connectAccount("linkedin", nullptr, staff);
        // Read before a choice is made, and kept to compare with the options offered afterwards.
        const auto offered = call("GET", "/onboarding/linkedin/companies", nullptr, staff);
        QVERIFY2(offered.status == 200, offered.body.constData());
        QCOMPARE(offered.json["needsSelection"], true);
        QCOMPARE(offered.json["options"].back()["slug"], "jonah-whitcombe");
        const auto select = [&](const char* user, const char* slug) {
            const auto reply = call("POST", "/onboarding/linkedin/select-company", {{"slug", slug}}, user);
            QVERIFY2(reply.status == 200, reply.body.constData());
        };
        // Choosing the same page a second time must answer 200 as well, not trip over the choice
        // already stored.
        for (int i = 0; i < 2; ++i)
            select(staff, "jonah-whitcombe");
        // The second account chooses after the first and then changes its mind, so its last choice
        // has to stand while the first account's stays as it was.
        select(owner, "lindqvist-ventures");
        select(owner, "harbourside");

        const auto staffChoice = call("GET", "/onboarding/linkedin/companies", nullptr, staff).json;
        QCOMPARE(staffChoice["target"], "jonah-whitcombe");
        // Neither account's choices change what this one is offered.
        QCOMPARE(staffChoice["options"], offered.json["options"]);
        const auto ownerChoice = call("GET", "/onboarding/linkedin/companies", nullptr, owner).json;
        QCOMPARE(ownerChoice["target"], "harbourside");
        QCOMPARE(ownerChoice["options"].size(), size_t(3));
    }
};

// Q_OBJECT is used in a source file and not in a header, so the moc output has to be included
// below, after the class is complete; without it the class's meta-object code would be missing at
// link time.
APP_TEST_CLASS(OnboardingRulesTest)
#include "test_onboarding_rules.moc"
