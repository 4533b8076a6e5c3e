// MessageTemplateService against the local service: what each operation sends (checked in the
// service's journal), how it reads the answers, and the checks the service makes as WhatsApp would.
#include "services/dio_client.h"
#include "services/message_template_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
// The journal's entries whose path starts with `prefix`.
QList<ordered_json> sent(LocalServiceFixture& service, const QString& prefix)
{
    // Entries keep the journal's order, so callers read the first request with [0] and the latest
    // with last(). A prefix without a closing slash matches the collection path and everything
    // under it; "/messaging/templates/" leaves out the plain list and create calls.
    QList<ordered_json> out;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix))
            out << e;
    return out;
}
// ordered_json iterates in insertion order, so comparing the joined text pins the order of the
// keys as well as which ones are present. A body with content and then variables gives
// "content,variables".
QString keysOf(const ordered_json& body)
{
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys.join(QLatin1Char(','));
}
// The answer's message of a refused call.
QString refusal(const std::function<void()>& call)
{
    // The DioException handler stands first so that a refused request yields its status and
    // message, not just what(). The second handler turns other standard exceptions into text,
    // which then fails the caller's comparison instead of escaping from the case.
    try {
        call();
    } catch (const DioException& e) {
        // A failure without a response has no body to read, so an empty JSON value takes its
        // place.
        const auto body = e.response ? e.response->json() : ordered_json();
        // Status and message are joined by one blank, which is the form the expected texts take:
        // "400 Please add body text".
        return QString::number(e.statusCode()) + QLatin1Char(' ') + Json::string(body, "message");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // Reached only when the call did not throw. The word is compared with the expected refusal, so
    // a request that slips through shows up as "accepted" in the failure output.
    return QStringLiteral("accepted");
}
// The smallest content used here: one BODY component. The explicit array() matters because the
// JSON library otherwise infers from nested braces whether a list is an object or an array.
ordered_json bodyOnly(const char* text) { return {{"components", ordered_json::array({{{"type", "BODY"}, {"text", text}}})}}; }
// Returns the first template with that name.
MessageTemplate byName(const QList<MessageTemplate>& list, const QString& name)
{
    for (const auto& t : list)
        if (t.templateName == name)
            return t;
    // A name that isn't in the list gives a default template. Callers test its empty id to tell
    // absent from present, so they need no separate lookup result.
    return {};
}
}  // namespace

// The slots share one running service and one client object. Qt Test calls init() before each test
// function and again before each data row, so a row that deletes or edits a template does not
// disturb the next one.
class TemplateServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // Constructed together with the suite object, before initTestCase() starts the service, and
    // kept across the cases; init() does not replace it.
    MessageTemplateService svc;

    // Fetches the list anew on each call, so it shows what the service holds now. The fetch is
    // itself journalled under "/messaging/templates": read last() before calling this when an
    // earlier request is the one of interest.
    QList<MessageTemplate> list() { return apptest::waitForOrThrow(svc.listWhatsAppTemplates()); }

private slots:
    void initTestCase() { s.startForSuite(); }
    // The cases count on a known starting point: eight seeded templates, and a journal in which
    // the first list call is the only template request.
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void listsTheSeedWithItsQuery()
    {
        const auto templates = list();
        // Other cases build on this number: the sync case expects 10 after importing two, and the
        // permissions case expects 8 still there at the end.
        QCOMPARE(templates.size(), 8);
        const auto requests = sent(*s.service, QStringLiteral("/messaging/templates"));
        QCOMPARE(requests.size(), 1);
        // The whole query is compared as text, so an extra or missing parameter fails here as well
        // as a wrong value.
        QCOMPARE(QString::fromStdString(requests[0]["query"].dump()),
                 QString::fromUtf8("{\"channel\":\"WHATSAPP\",\"limit\":\"all\",\"vendor\":\"meta\"}"));
        // Every status, both content shapes, an authentication template, four buttons.
        QSet<int> statuses;
        // Statuses are collected as integers in a set, so repeated ones count once: eight
        // templates, six distinct statuses.
        for (const auto& t : templates)
            statuses << int(t.status);
        QCOMPARE(statuses.size(), 6);
        const auto login = byName(templates, QStringLiteral("login_code"));
        QCOMPARE(login.categoryDisplayName(), QStringLiteral("Authentication"));
        // The type is read through the parsed content, so the component must have been recognised
        // as the body whichever shape the template was stored in.
        QCOMPARE(login.content.body()->type, QStringLiteral("BODY"));
        QCOMPARE(byName(templates, QStringLiteral("boas_vindas_campanha")).content.buttonsComponent()->buttons->size(), 4);
        // These two lines check only whether a reason is present, not its wording: one template
        // must have none and the other must have one.
        QVERIFY(!byName(templates, QStringLiteral("crossing_survey")).rejectionReason);
        QVERIFY(byName(templates, QStringLiteral("rally_today")).rejectionReason);
    }

    void createSendsTheDocument()
    {
        TemplateDraft::Draft d;
        d.body = QStringLiteral("Hi {{1}}, order {{2}} shipped");
        // Examples are keyed by blank number, so "Sam" belongs to {{1}} and "A-7" to {{2}}.
        d.examples = {{1, QStringLiteral("Sam")}, {2, QStringLiteral("A-7")}};
        // Content and variables both come from the same draft, as the service compares the blanks
        // in the text with the examples sent for them.
        const auto created = apptest::waitForOrThrow(svc.createTemplate(QStringLiteral("UTILITY"), TemplateDraft::buildContent(d),
                                                                        QStringLiteral("en_US"), QStringLiteral("shipping_note"),
                                                                        TemplateDraft::variables(d.body)));
        QVERIFY(created);
        QCOMPARE(created->status, MessageTemplateStatus::pendingApproval);
        // Taken before list() is called below; that call would add its own entry under this prefix
        // and become the last one.
        const auto body = sent(*s.service, QStringLiteral("/messaging/templates")).last()["body"];
        QCOMPARE(keysOf(body), QStringLiteral("channel,vendor,templateName,category,language,content,variables"));
        // Blank numbers travel as strings, not as JSON numbers.
        QCOMPARE(QString::fromStdString(body["variables"].dump()), QString::fromUtf8("[\"1\",\"2\"]"));
        // body_text is a list of example sets. There is one set here, holding the values in blank
        // order, hence the double brackets.
        QCOMPARE(QString::fromStdString(body["content"]["components"][0]["example"].dump()),
                 QString::fromUtf8("{\"body_text\":[[\"Sam\",\"A-7\"]]}"));
        // Looks the template up in a fresh list, so the check is on what the service stored and
        // not just on the answer to the create call.
        QVERIFY(!byName(list(), QStringLiteral("shipping_note")).id.isEmpty());
    }

    void updateOfAnApprovedTemplateNamesNoCategory()
    {
        // With nullopt as the category, the key must be left out of the body altogether, since the
        // service refuses a category for this approved template (see the refusals).
        const auto updated = apptest::waitForOrThrow(
            svc.updateTemplate(QStringLiteral("tpl-mendara-order"), std::nullopt, bodyOnly("Your order is confirmed."), {}));
        QVERIFY(updated);
        // An edit goes back to review.
        QCOMPARE(updated->status, MessageTemplateStatus::pendingApproval);
        QCOMPARE(updated->content.components.size(), 1);
        // The closing slash in the prefix limits the search to paths below the collection.
        const auto request = sent(*s.service, QStringLiteral("/messaging/templates/")).last();
        QCOMPARE(QString::fromStdString(request["method"].get<std::string>()), QStringLiteral("PUT"));
        QCOMPARE(keysOf(request["body"]), QStringLiteral("content,variables"));

        // The same call with a category given: the key is then added after content and variables,
        // which the joined keys below show.
        apptest::waitForOrThrow(svc.updateTemplate(QStringLiteral("tpl-mendara-flash"), QStringLiteral("MARKETING"),
                                                   bodyOnly("Today only: two coffees for one."), {}));
        QCOMPARE(keysOf(sent(*s.service, QStringLiteral("/messaging/templates/")).last()["body"]),
                 QStringLiteral("content,variables,category"));
    }

    void idsAreOneSegment()
    {
        // The answer is scripted because no template with such an id is needed; the case is about
        // the path that gets sent.
        s.service->script(QStringLiteral("api"), QStringLiteral("DELETE"), QStringLiteral("/messaging/templates/:id"), 200,
                          {{"success", true}});
        QVERIFY(apptest::waitForOrThrow(svc.deleteTemplate(QStringLiteral("a/b?c"))));
        // "target" is compared because it shows the escapes as sent. Left as they are, the slash
        // in a/b?c would begin another segment and the question mark would begin the query, so the
        // request would address something else.
        QCOMPARE(
            QString::fromStdString(sent(*s.service, QStringLiteral("/messaging/templates/")).last()["target"].get<std::string>()),
            QStringLiteral("/messaging/templates/a%2Fb%3Fc"));
        // Removes the DELETE above, so the closing check sees only what the calls with an empty id
        // might send.
        s.service->clearJournal();
        // An empty id must fail in the client. The exception alone would not prove that, as a
        // refusal from the service throws too; the empty journal below does.
        QVERIFY_THROWS_EXCEPTION(std::exception, apptest::waitForOrThrow(svc.deleteTemplate(QString())));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 apptest::waitForOrThrow(svc.updateTemplate(QString(), std::nullopt, bodyOnly("x"), {})));
        QVERIFY(sent(*s.service, QStringLiteral("/messaging")).isEmpty());
    }

    void deleteReadsTheAnswer_data()
    {
        // An empty "answer" means that nothing is scripted and the service replies by itself.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("done");
        QTest::newRow("success flag") << "{\"success\":true}" << true;
        // The HTTP status is 200 here as well, but the result is false: the success flag decides,
        // not the status code or a similar word in the body.
        QTest::newRow("status ok") << "{\"status\":\"ok\"}" << false;
        QTest::newRow("the service's own") << "" << true;
    }
    void deleteReadsTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(bool, done);
        if (!answer.isEmpty())
            s.service->script(QStringLiteral("api"), QStringLiteral("DELETE"), QStringLiteral("/messaging/templates/:id"), 200,
                              ordered_json::parse(answer.toStdString()));
        // The template exists in the seed, so the row without a script really deletes it.
        QCOMPARE(apptest::waitForOrThrow(svc.deleteTemplate(QStringLiteral("tpl-mendara-draft"))), done);
    }

    void removedNamesStayTaken()
    {
        // The deletion has to come first, as the refusal below depends on the name having belonged
        // to a removed template.
        QVERIFY(apptest::waitForOrThrow(svc.deleteTemplate(QStringLiteral("tpl-mendara-draft"))));
        QVERIFY(byName(list(), QStringLiteral("newsletter_teaser")).id.isEmpty());
        // The name is gone from the list yet still can't be used again. startsWith leaves the rest
        // of the message after this sentence unchecked.
        QVERIFY(refusal([&] {
                    apptest::waitForOrThrow(svc.createTemplate(QStringLiteral("MARKETING"), bodyOnly("Again"),
                                                               QStringLiteral("en"), QStringLiteral("newsletter_teaser"), {}));
                }).startsWith(QStringLiteral("400 The name newsletter_teaser was used by a removed template")));
    }

    void syncFollowsItsScript()
    {
        // "moves" changes the status of a template that is already there, while "imported" brings
        // in new ones, whatever their status.
        const ordered_json plan{
            {"brand", "mendara"},
            {"owner", "usr-mendara-owner"},
            {"moves", ordered_json::array({{{"templateName", "winter_surgeries_invite"}, {"status", "APPROVED"}}})},
            {"imported", ordered_json::array({{{"templateName", "from_whatsapp_a"}, {"status", "APPROVED"}},
                                              {{"templateName", "from_whatsapp_b"}, {"status", "REJECTED"}}})}};
        // The plan goes straight to the service's test path. Checking for 200 here makes a
        // rejected plan fail at this line and not later as a puzzling summary.
        QCOMPARE(s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/messaging/templates/sync-plan"), plan)
                     .status,
                 200);
        const auto result = apptest::waitForOrThrow(svc.syncTemplates());
        QVERIFY(result);
        // The two imported templates count as new, the rejected one included, and the single move
        // counts as updated.
        QCOMPARE(result->summaryMessage(), QStringLiteral("2 new, 1 updated from WhatsApp"));
        const auto after = list();
        QCOMPARE(byName(after, QStringLiteral("winter_surgeries_invite")).status, MessageTemplateStatus::approved);
        // Eight seeded templates plus two imported; the moved one was already counted.
        QCOMPARE(after.size(), 10);
        // The script is used once: the next sync reviews by time (nothing has waited long enough).
        QCOMPARE(apptest::waitForOrThrow(svc.syncTemplates())->summaryMessage(), QStringLiteral("Up to date"));
    }

    // What WhatsApp refuses, refused with its message before anything is stored.
    void refusals_data()
    {
        // Bodies are written as JSON text, so the rows can hold documents that TemplateDraft plays
        // no part in building.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("answer");
        const QString create = QStringLiteral("/messaging/templates");
        // The keys shared by the create rows. The text ends in a comma and has no braces, so a row
        // must put "{" before it and at least one more key after it.
        const QString base = QString::fromUtf8(
            "\"channel\":\"WHATSAPP\",\"vendor\":\"meta\",\"category\":\"UTILITY\",\"language\":\"en\",");
        QTest::newRow("name with capitals") << "POST" << create
                                            << "{" + base +
                                                   "\"templateName\":\"Order\",\"content\":{\"components\":[{\"type\":\"BODY\","
                                                   "\"text\":\"x\"}]},\"variables\":[]}"
                                            << "400 Use only lowercase letters, numbers and underscores";
        // 513 letters, one more than the limit. They are all lowercase, so the rule on characters
        // is met and only the length is at fault.
        QTest::newRow("name too long") << "POST" << create
                                       << "{" + base + "\"templateName\":\"" + QString(513, QLatin1Char('a')) +
                                              "\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"x\"}]},"
                                              "\"variables\":[]}"
                                       << "400 A template name can be at most 512 characters";
        // The name belongs to a template in the seed.
        QTest::newRow("name taken") << "POST" << create
                                    << "{" + base +
                                           "\"templateName\":\"surgery_booking\",\"content\":{\"components\":[{\"type\":"
                                           "\"BODY\",\"text\":\"x\"}]},\"variables\":[]}"
                                    << "400 A template named surgery_booking already exists";
        // A footer alone makes the component list non-empty, so it is the missing BODY that is
        // refused.
        QTest::newRow("no body") << "POST" << create
                                 << "{" + base +
                                        "\"templateName\":\"no_body\",\"content\":{\"components\":[{\"type\":\"FOOTER\",\"text\":"
                                        "\"x\"}]},\"variables\":[]}"
                                 << "400 Please add body text";
        // Two blanks with one example between them. The number in the message is the count of
        // blanks, not of missing examples.
        QTest::newRow("blanks without examples")
            << "POST" << create
            << "{" + base +
                   "\"templateName\":\"short_examples\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"{{1}} "
                   "{{2}}\",\"example\":{\"body_text\":[[\"a\"]]}}]},\"variables\":[\"1\",\"2\"]}"
            << "400 WhatsApp needs one example for each blank (2)";
        // Builds a create body around one text. "examples" and "variables" are pasted inside
        // brackets as they are, so they must arrive as quoted JSON strings separated by commas,
        // such as "1","3" with the quotes included.
        const auto blanks = [&](const QString& name, const QString& text, const QString& examples, const QString& variables) {
            return "{" + base + "\"templateName\":\"" + name + "\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"" +
                   text + "\",\"example\":{\"body_text\":[[" + examples + "]]}}]},\"variables\":[" + variables + "]}";
        };
        // One blank and one example, so the counts agree and the numbering is the only fault.
        QTest::newRow("blank 2 without blank 1")
            << "POST" << create << blanks("second_only", "Your order {{2}} is ready", "\"A-17\"", "\"2\"")
            << "400 Blanks must be numbered from {{1}} without gaps: add {{1}}";
        // Two blanks with two examples. Counting from 1, the first number not found is 2, and that
        // is the one the message names.
        QTest::newRow("blanks 1 and 3") << "POST" << create
                                        << blanks("gap_between", "Hello {{1}}, order {{3}}", "\"Ana\",\"A-17\"", "\"1\",\"3\"")
                                        << "400 Blanks must be numbered from {{1}} without gaps: add {{2}}";
        // The numbering rule holds for an edit as it does for a create.
        QTest::newRow("a change to blank 2 alone")
            << "PUT"
            << "/messaging/templates/tpl-mendara-flash"
            << "{\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"Sale ends {{2}}\",\"example\":{"
               "\"body_text\":[[\"Friday\"]]}}]},\"variables\":[\"2\"]}"
            << "400 Blanks must be numbered from {{1}} without gaps: add {{1}}";
        // The label has 39 characters against a limit of 25.
        QTest::newRow("label too long") << "POST" << create
                                        << "{" + base +
                                               "\"templateName\":\"long_label\",\"content\":{\"components\":[{\"type\":\"BODY\","
                                               "\"text\":\"x\"},{\"type\":\"BUTTONS\",\"buttons\":[{\"type\":\"QUICK_REPLY\","
                                               "\"text\":\"This label is far too long for WhatsApp\"}]}]},\"variables\":[]}"
                                        << "400 A button label can be at most 25 characters";
        // The blank is in the button's link, not in the body, so it needs an example of its own.
        QTest::newRow("link blank without example")
            << "POST" << create
            << "{" + base +
                   "\"templateName\":\"link_no_example\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"x\"},{"
                   "\"type\":\"BUTTONS\",\"buttons\":[{\"type\":\"URL\",\"text\":\"Go\",\"url\":\"https://a.example/"
                   "{{1}}\"}]}]},\"variables\":[]}"
            << "400 WhatsApp needs an example link when the URL has a blank";
        // A link's blank of 99,000 digits: refused by its length, where looking for the blank
        // first took the service down.
        QTest::newRow("link too long")
            << "POST" << create
            << "{" + base +
                   "\"templateName\":\"long_link\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"x\"},{"
                   "\"type\":\"BUTTONS\",\"buttons\":[{\"type\":\"URL\",\"text\":\"Go\",\"url\":\"https://a.example/{{" +
                   QString(99000, QLatin1Char('7')) + "}}\"}]}]},\"variables\":[]}"
            << "400 A link can be at most 2000 characters";
        // The rest of the body is a valid edit, so the language key alone causes the refusal.
        QTest::newRow("language change")
            << "PUT"
            << "/messaging/templates/tpl-mendara-flash"
            << "{\"language\":\"es\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"x\"}]},\"variables\":[]}"
            << "400 WhatsApp doesn't allow changing a template's language after it's created.";
        QTest::newRow("name change")
            << "PUT"
            << "/messaging/templates/tpl-mendara-flash"
            << "{\"templateName\":\"other\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"x\"}]},\"variables\":[]}"
            << "400 WhatsApp doesn't allow changing a template's name";
        // The category is refused because this template is approved; the update case sends one for
        // tpl-mendara-flash and succeeds.
        QTest::newRow("category of an approved one")
            << "PUT"
            << "/messaging/templates/tpl-mendara-order"
            << "{\"category\":\"MARKETING\",\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"x\"}]},\"variables\":[]}"
            << "400 WhatsApp doesn't allow changing an approved template's category.";
        // The body would do for an edit; it is the state of the template that blocks it.
        QTest::newRow("in review") << "PUT"
                                   << "/messaging/templates/tpl-mendara-winter"
                                   << "{\"content\":{\"components\":[{\"type\":\"BODY\",\"text\":\"x\"}]},\"variables\":[]}"
                                   << "400 This template is in review with WhatsApp. You can edit it once the review ends";
    }
    void refusals()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(QString, answer);
        // A copy of the whole collection from before the call, to compare with afterwards.
        const auto before = s.service->records(QStringLiteral("message_templates"));
        const QString result = refusal([&] {
            // Uses the client directly, since the rows choose method, path and raw body
            // themselves. Parsing happens inside the lambda, so a mistyped body comes back as the
            // parser's message and fails the comparison.
            auto call = DioClient::instance().request(method.toUtf8(), path, ordered_json::parse(body.toStdString()), {});
            apptest::waitForOrThrow(std::move(call));
        });
        QCOMPARE(result, answer);
        // Covers the edits as well as the creates: a refused request may neither add a record nor
        // alter one.
        QCOMPARE(s.service->records(QStringLiteral("message_templates")), before);
    }

    void membersNeedTheMessagingFlags()
    {
        // Builds the headers for acting as one user on the owner's behalf. The effected id stays
        // the owner's while the token and the effector id name the user, so the permissions tested
        // are those of the user.
        auto as = [&](const char* user) {
            const auto token = s.service->issueToken(QString::fromUtf8(user), QStringLiteral("mendara")).toUtf8();
            return QList<QPair<QByteArray, QByteArray>>{{"Authorization", "Bearer " + token},
                                                        {"X-Brand", "mendara"},
                                                        {"X-Quorvel-Effected-Id", "usr-mendara-owner"},
                                                        {"X-Quorvel-Effector-Id", user}};
        };
        // Sends the request with the given headers and without a body, past the signed-in client,
        // whose owner session would not show what a member may do.
        auto status = [&](const QByteArray& method, const QString& path, const QList<QPair<QByteArray, QByteArray>>& headers) {
            return s.service->request(MicroserviceHost::api, method, path, nullptr, headers).status;
        };
        // The staff member holds no messaging flag.
        QCOMPARE(status("GET", QStringLiteral("/messaging/templates"), as("usr-mendara-staff")), 403);
        // A member holding "messaging_view" reads and syncs, but does not change.
        s.service->insertRecord(QStringLiteral("team_memberships"),
                                ordered_json{{"id", "tm-templates-viewer"},
                                             {"leaderId", "usr-mendara-owner"},
                                             {"memberUserId", "usr-mendara-supporter"},
                                             {"role", "MEMBER"},
                                             {"status", "ACTIVE"},
                                             {"permissions", {{"messaging_view", true}}}},
                                QStringLiteral("mendara"));
        const auto viewer = as("usr-mendara-supporter");
        QCOMPARE(status("GET", QStringLiteral("/messaging/templates"), viewer), 200);
        QCOMPARE(status("POST", QStringLiteral("/messaging/templates/sync"), viewer), 200);
        // The template exists, so 403 comes from the missing permission and not from an unknown
        // id.
        QCOMPARE(status("DELETE", QStringLiteral("/messaging/templates/tpl-mendara-draft"), viewer), 403);
        // The count is unchanged: the refused DELETE removed nothing, and the sync, which had no
        // plan, imported nothing.
        QCOMPARE(s.service->records(QStringLiteral("message_templates"), QStringLiteral("mendara")).size(), 8);
    }
};

APP_TEST_CLASS(TemplateServiceTest)

#include "test_template_service.moc"
