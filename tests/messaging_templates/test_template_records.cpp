// The template records as the wire gives them, the sync summary, and the form's pure rules: the
// blanks of a body, where "Add a blank" puts the next one, the name filter and the content
// document a submission sends.
#include "models/message_template/message_template.h"
#include "models/message_template/template_draft.h"
#include "services/message_template_service.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// Parses literal test input; malformed text throws a parse error here, before the code under test
// is reached. The type is ordered_json, which keeps keys in insertion order, so comparisons of
// dumped text also pin the key order.
ordered_json parsed(const char* text) { return ordered_json::parse(text); }
// Flattens a component list into one comparable string, for example "HEADER/TEXT,BODY": the type,
// then a slash and the format where one is set, joined by commas. An empty list gives an empty
// string, so a single QCOMPARE checks the count, order, types and formats together.
QString componentTypes(const TemplateContent& c)
{
    QStringList out;
    for (const auto& x : c.components)
        out << x.type + (x.format ? QLatin1Char('/') + *x.format : QString());
    return out.join(QLatin1Char(','));
}
}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is called first to build a
// table, and its namesake then runs once for each row, so column names and types must agree with
// the QFETCH lines. The cases keep no members and call static functions or local objects, so their
// order does not matter. Because Q_OBJECT stands in a .cpp file, the .moc include at the end is
// needed to bring in the generated meta-object code.
class TemplateRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Status text is matched without regard to case. Unknown, empty and missing values fall back
    // to draft instead of failing, so a status added on the wire later still leaves the list
    // readable.
    void status_data()
    {
        QTest::addColumn<QString>("json");
        // The enum travels through the table as an int, which needs no metatype or printing
        // support for the enum; status() casts the parsed value the same way.
        QTest::addColumn<int>("status");
        QTest::newRow("lower case") << "{\"status\":\"approved\"}" << int(MessageTemplateStatus::approved);
        QTest::newRow("pending") << "{\"status\":\"PENDING_APPROVAL\"}" << int(MessageTemplateStatus::pendingApproval);
        QTest::newRow("paused") << "{\"status\":\"Paused\"}" << int(MessageTemplateStatus::paused);
        QTest::newRow("failed") << "{\"status\":\"FAILED\"}" << int(MessageTemplateStatus::failed);
        QTest::newRow("unknown") << "{\"status\":\"IN_APPEAL\"}" << int(MessageTemplateStatus::draft);
        QTest::newRow("empty") << "{\"status\":\"\"}" << int(MessageTemplateStatus::draft);
        QTest::newRow("missing") << "{}" << int(MessageTemplateStatus::draft);
    }
    void status()
    {
        QFETCH(QString, json);
        QFETCH(int, status);
        QCOMPARE(int(MessageTemplate::fromJson(ordered_json::parse(json.toStdString())).status), status);
    }

    // Reads one record with deliberately awkward values: a numeric id, a date that does not parse
    // and a number where a date text belongs. None of these may throw, unlike the fields listed in
    // wrongTypesFail_data().
    void fields()
    {
        const auto t = MessageTemplate::fromJson(
            parsed("{\"id\":42,\"templateName\":\"order_update\",\"category\":\"AUTHENTICATION\", \"rejectionReason\":\"Too "
                   "vague\",\"channel\":\"WHATSAPP\",\"vendor\":\"meta\",\"templateId\":\"99\",\"variables\":[\"1\"], "
                   "\"approvedAt\":\"not a date\",\"createdAt\":12}"));
        // The wire sends the number 42 and the record holds the text "42". This leniency covers
        // id; a numeric templateId is rejected in wrongTypesFail_data().
        QCOMPARE(t.id, QStringLiteral("42"));
        QCOMPARE(t.templateName, QStringLiteral("order_update"));
        // The input has no language key, so this checks the default.
        QCOMPARE(t.language, QStringLiteral("en"));
        QCOMPARE(t.categoryDisplayName(), QStringLiteral("Authentication"));
        QCOMPARE(t.rejectionReason.value_or(QString()), QStringLiteral("Too vague"));
        QVERIFY(t.content.components.isEmpty());
        // A missing category displays as empty text, not as one of the known names.
        QCOMPARE(MessageTemplate::fromJson(parsed("{}")).categoryDisplayName(), QString());
        QCOMPARE(MessageTemplate::fromJson(parsed("{\"category\":\"marketing\"}")).categoryDisplayName(),
                 QStringLiteral("Marketing"));
        // A category without a display name of its own is shown exactly as it was sent, capitals
        // included.
        QCOMPARE(MessageTemplate::fromJson(parsed("{\"category\":\"SERVICE\"}")).categoryDisplayName(),
                 QStringLiteral("SERVICE"));
    }

    // The code lookup ignores case, as "EN_gb" shows, and a code without an entry comes back
    // unchanged, so the user still sees something meaningful.
    void languageNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("en_US") << "en_US"
                               << "English (US)";
        QTest::newRow("EN_gb") << "EN_gb"
                               << "English (UK)";
        QTest::newRow("ar") << "ar"
                            << "Arabic";
        QTest::newRow("outside the table") << "pt_BR"
                                           << "pt_BR";
    }
    void languageNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(MessageTemplate::languageDisplayName(code), name);
    }

    // The content field may be an object with a components list, or the list itself. Absent
    // content, an object without components and a plain number all read as no components.
    void contentShapes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("metaStatus");
        QTest::newRow("absent") << "{}"
                                << ""
                                << "";
        // The stray 7 in the list is skipped without failing the read, and the lower case "header"
        // and "text" come out in capitals, which gives "HEADER/TEXT,BODY".
        QTest::newRow("object") << "{\"content\":{\"metaStatus\":\"APPROVED\",\"components\":[{\"type\":\"header\",\"format\":"
                                   "\"text\",\"text\":\"Hi\"}, {\"type\":\"BODY\",\"text\":\"Body\"},7]}}"
                                << "HEADER/TEXT,BODY"
                                << "APPROVED";
        QTest::newRow("object without components") << "{\"content\":{}}"
                                                   << ""
                                                   << "";
        // A bare list has no place for metaStatus, so that column stays empty; the text entry
        // between the two objects is dropped.
        QTest::newRow("bare list")
            << "{\"content\":[{\"type\":\"body\",\"text\":\"x\"},\"skip\",{\"type\":\"footer\",\"text\":\"y\"}]}"
            << "BODY,FOOTER"
            << "";
        QTest::newRow("a number") << "{\"content\":5}"
                                  << ""
                                  << "";
    }
    void contentShapes()
    {
        QFETCH(QString, json);
        QFETCH(QString, types);
        QFETCH(QString, metaStatus);
        const auto t = MessageTemplate::fromJson(ordered_json::parse(json.toStdString()));
        QCOMPARE(componentTypes(t.content), types);
        QCOMPARE(t.content.metaStatus.value_or(QString()), metaStatus);
    }

    // Covers the lookups by component type and the reading and writing of buttons, starting from a
    // bare list.
    void accessorsAndButtons()
    {
        const auto t = MessageTemplate::fromJson(
            parsed("{\"content\":[{\"type\":\"BODY\",\"text\":\"first\"},{\"type\":\"BODY\",\"text\":\"second\"}, "
                   "{\"type\":\"buttons\",\"buttons\":[{\"text\":\"Yes\",\"example\":[]},{\"type\":\"url\",\"text\":\"Go\","
                   "\"url\":\"https://x.example/{{1}}\",\"example\":[\"https://x.example/1\",2]}]}]}"));
        // With two BODY components the accessor returns the first one.
        QCOMPARE(t.content.body()->text.value_or(QString()), QStringLiteral("first"));
        // An absent component gives a result that tests false, so callers must check it before
        // dereferencing.
        QVERIFY(!t.content.header());
        QVERIFY(!t.content.footer());
        const auto& buttons = *t.content.buttonsComponent()->buttons;
        QCOMPARE(buttons.size(), 2);
        // The first button carries no type on the wire and becomes a quick reply.
        QCOMPARE(buttons[0].type, QStringLiteral("QUICK_REPLY"));
        // An empty example list is not written back.
        QCOMPARE(QString::fromStdString(buttons[0].toJson().dump()),
                 QString::fromUtf8("{\"type\":\"QUICK_REPLY\",\"text\":\"Yes\"}"));
        QCOMPARE(buttons[1].type, QStringLiteral("URL"));
        // Entries of a button's example list are turned into text, so the number 2 is read as "2".
        QCOMPARE(*buttons[1].example, (QStringList{QStringLiteral("https://x.example/1"), QStringLiteral("2")}));
        // Although the input was a bare list, writing produces the object form with "components"
        // as its first key. Only the start of the text is compared, which leaves the later
        // components unpinned here.
        QVERIFY(QString::fromStdString(t.content.toJson().dump())
                    .startsWith(QString::fromUtf8("{\"components\":[{\"type\":\"BODY\",\"text\":\"first\"}")));
    }

    // A value of the wrong type fails the whole read, a list of templates included.
    void wrongTypesFail_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("category a number") << "{\"category\":3}";
        QTest::newRow("status a list") << "{\"status\":[\"APPROVED\"]}";
        QTest::newRow("rejection reason an object") << "{\"rejectionReason\":{}}";
        QTest::newRow("templateId a number") << "{\"templateId\":7}";
        QTest::newRow("variables a text") << "{\"variables\":\"1,2\"}";
        QTest::newRow("components an object") << "{\"content\":{\"components\":{}}}";
        QTest::newRow("buttons a text") << "{\"content\":[{\"type\":\"BUTTONS\",\"buttons\":\"none\"}]}";
        // A body's example is not a list on the wire but an object, as the body_text entry in
        // contentDocument() shows. A button's example is the opposite: a list passes and a text
        // fails.
        QTest::newRow("example a list") << "{\"content\":[{\"type\":\"BODY\",\"example\":[]}]}";
        QTest::newRow("url a number") << "{\"content\":[{\"type\":\"BUTTONS\",\"buttons\":[{\"type\":\"URL\",\"url\":5}]}]}";
        QTest::newRow("phone a bool") << "{\"content\":[{\"type\":\"BUTTONS\",\"buttons\":[{\"phone_number\":true}]}]}";
        QTest::newRow("button example a text") << "{\"content\":[{\"type\":\"BUTTONS\",\"buttons\":[{\"example\":\"x\"}]}]}";
    }
    // The bad item follows a good one. Skipping or swallowing the bad one would return a list of
    // one template and fail this test; the whole answer has to be refused.
    void wrongTypesFail()
    {
        QFETCH(QString, item);
        // The JSON is parsed before the throwing check, so a typing error in a row cannot be
        // mistaken for the expected exception.
        const auto list = ordered_json::parse(
            (QString::fromUtf8("{\"status\":\"success\",\"data\":{\"items\":[{\"id\":\"good\"},") + item + QStringLiteral("]}}"))
                .toStdString());
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, MessageTemplateService::templatesOf(list));
    }

    // Missing or misplaced wrappers mean an empty list, and entries that are not objects are
    // skipped, so two objects and a stray 1 count as 2. The stricter case, items present but not a
    // list, is in itemsNotAListFails().
    void listAnswers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("two and a stray") << "{\"data\":{\"items\":[{\"id\":\"a\"},1,{\"id\":\"b\"}]}}" << 2;
        QTest::newRow("no data") << "{\"status\":\"success\"}" << 0;
        QTest::newRow("data without items") << "{\"data\":{}}" << 0;
        QTest::newRow("data a list") << "{\"data\":[{\"id\":\"a\"}]}" << 0;
        QTest::newRow("no object") << "[1]" << 0;
    }
    void listAnswers()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        QCOMPARE(MessageTemplateService::templatesOf(ordered_json::parse(body.toStdString())).size(), count);
    }
    // Here "items" exists with the wrong type, which throws; treating it as empty would show a
    // user with templates that there are none.
    void itemsNotAListFails()
    {
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, MessageTemplateService::templatesOf(parsed("{\"data\":{\"items\":{}}}")));
    }

    // A deletion counts as done on a boolean true in "success" or on the status text "success".
    // Near misses, such as "ok" or the text "true", count as not done.
    void deleteAnswers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("done");
        QTest::newRow("success flag") << "{\"success\":true}" << true;
        QTest::newRow("status success") << "{\"status\":\"success\",\"data\":{}}" << true;
        QTest::newRow("status ok") << "{\"status\":\"ok\"}" << false;
        QTest::newRow("success false") << "{\"success\":false}" << false;
        QTest::newRow("success as text") << "{\"success\":\"true\"}" << false;
        // The whole answer is the bare JSON value true, which is not an object and so gives no
        // confirmation.
        QTest::newRow("not an object") << "true" << false;
    }
    void deleteAnswers()
    {
        QFETCH(QString, body);
        QFETCH(bool, done);
        QCOMPARE(MessageTemplateService::deleted(ordered_json::parse(body.toStdString())), done);
    }

    // The summary lists new, updated and removed in that order and leaves out counts of zero. When
    // nothing remains it reads "Up to date", without the "from WhatsApp" ending.
    void syncSummary_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("summary");
        // Examined 9 and skipped 6 are in the answer but do not appear in the text.
        QTest::newRow("new first") << "{\"imported\":2,\"updated\":1,\"removed\":0,\"examined\":9,\"skipped\":6}"
                                   << "2 new, 1 updated from WhatsApp";
        QTest::newRow("all zero") << "{\"imported\":0,\"updated\":0,\"removed\":0}"
                                  << "Up to date";
        QTest::newRow("all missing") << "{}"
                                     << "Up to date";
        QTest::newRow("a real count") << "{\"removed\":3.0}"
                                      << "3 removed from WhatsApp";
        // Fractions are cut off, not rounded: 1.9 gives 1, where rounding would give 2.
        QTest::newRow("truncated") << "{\"updated\":1.9,\"removed\":2}"
                                   << "1 updated, 2 removed from WhatsApp";
        // A count sent as text is ignored, not converted, so "4" adds nothing.
        QTest::newRow("text counts are missing") << "{\"updated\":\"4\"}"
                                                 << "Up to date";
    }
    void syncSummary()
    {
        QFETCH(QString, data);
        QFETCH(QString, summary);
        const auto result = MessageTemplateService::syncResultOf(ordered_json::parse(
            (QString::fromUtf8("{\"status\":\"success\",\"data\":") + data + QLatin1Char('}')).toStdString()));
        QVERIFY(result);
        QCOMPARE(result->summaryMessage(), summary);
        // An answer without "data" gives no result at all. That differs from an empty "data"
        // object, which gives a result whose counts are all zero.
        QVERIFY(!MessageTemplateService::syncResultOf(parsed("{\"status\":\"success\"}")));
    }

    // The indices come back sorted and without repeats, and the next index is the highest one plus
    // one, or 1 when there are none. Only digits directly inside double braces count.
    void blanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("blanks");
        QTest::addColumn<int>("next");
        QTest::newRow("repeats, unordered") << "{{2}}{{1}}{{2}}" << QList<int>{1, 2} << 3;
        // Numbering starts at 1, so {{0}} is not a blank and does not affect the next index.
        QTest::newRow("zero") << "Hi {{0}}" << QList<int>{} << 1;
        QTest::newRow("spaces inside") << "Hi {{ 1 }}" << QList<int>{} << 1;
        QTest::newRow("single braces") << "Hi {1}" << QList<int>{} << 1;
        // The digits are read as a number, so {{01}} is blank 1 and the next is 2.
        QTest::newRow("leading zero") << "Hi {{01}}" << QList<int>{1} << 2;
        // The unused 2 is not filled in: the highest index is 3, so the next is 4.
        QTest::newRow("gap kept") << "{{1}} and {{3}}" << QList<int>{1, 3} << 4;
        // 99999999999 does not fit in an int. That blank is passed over, and {{2}} alone decides
        // that the next index is 3.
        QTest::newRow("too large to read") << "{{99999999999}} {{2}}" << QList<int>{2} << 3;
        QTest::newRow("none") << "" << QList<int>{} << 1;
    }
    void blanks()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, blanks);
        QFETCH(int, next);
        QCOMPARE(TemplateDraft::extractPlaceholderIndices(text), blanks);
        QCOMPARE(TemplateDraft::nextPlaceholderIndex(text), next);
    }

    // A start and end of -1 mean no selection, and the blank goes at the end. Otherwise it
    // replaces the range between the two positions, and the returned cursor stands just behind the
    // new blank.
    void insertBlank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("cursor");
        QTest::newRow("empty, no selection") << "" << -1 << -1 << "{{1}}" << 5;
        // The text is 10 characters long and {{2}} adds 5, so the cursor ends at 15.
        QTest::newRow("no selection appends") << "Hi {{1}}, " << -1 << -1 << "Hi {{1}}, {{2}}" << 15;
        // The new number depends on the whole text, not on the position: with 1 and 3 in use, the
        // inserted blank is {{4}} even though it stands before {{3}}.
        QTest::newRow("at the cursor") << "{{1}} and {{3}}" << 5 << 5 << "{{1}}{{4}} and {{3}}" << 10;
        QTest::newRow("over a word") << "Hello name!" << 6 << 10 << "Hello {{1}}!" << 11;
        // The same selection made from right to left; start and end may come in either order and
        // the result must equal the row above.
        QTest::newRow("selection backwards") << "Hello name!" << 10 << 6 << "Hello {{1}}!" << 11;
    }
    void insertBlank()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, result);
        QFETCH(int, cursor);
        const auto edit = TemplateDraft::insertBlank(text, start, end);
        QCOMPARE(edit.text, result);
        QCOMPARE(edit.cursor, cursor);
    }

    // The filter drops characters outside lower case letters, digits and underscores. The error
    // column is checked against the filtered name, not against what was typed.
    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("error");
        QTest::newRow("clean") << "order_update_2"
                               << "order_update_2"
                               << "";
        // Capitals are removed, not lowered: "Order Update!" loses O, the space, U and the
        // exclamation mark, which leaves "rderpdate".
        QTest::newRow("upper case and spaces") << "Order Update!"
                                               << "rderpdate"
                                               << "";
        QTest::newRow("pasted punctuation") << "sale-2026.v1"
                                            << "sale2026v1"
                                            << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "Please enter a name";
        // Accented capitals and the space are all filtered out, so typing something can still end
        // in the error for an empty name.
        QTest::newRow("only filtered") << "ÄÖ "
                                       << ""
                                       << "Please enter a name";
    }
    void names()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, error);
        QCOMPARE(TemplateDraft::filterName(typed), kept);
        QCOMPARE(TemplateDraft::nameError(kept), error);
        // nameError() does not rely on the filter having run: a name that reaches it unfiltered is
        // refused. This check and the next do not depend on the row.
        QCOMPARE(TemplateDraft::nameError(QStringLiteral("Has Caps")),
                 QStringLiteral("Use only lowercase letters, numbers and underscores"));
        // Spaces are forbidden characters too, but a name of only white space gets the message for
        // an empty name.
        QCOMPARE(TemplateDraft::nameError(QStringLiteral("   ")), QStringLiteral("Please enter a name"));
    }

    // The last column holds the keys of the fields expected to fail, and the comparison is exact,
    // so an extra error fails a row just as a missing one does. White space counts as empty.
    void buttonChecks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("failing");
        QTest::newRow("blank label") << "QUICK_REPLY"
                                     << "  "
                                     << ""
                                     << ""
                                     << "" << QStringList{"label"};
        QTest::newRow("link without address") << "URL"
                                              << "Go"
                                              << " "
                                              << ""
                                              << "" << QStringList{"url"};
        // The example address becomes mandatory through the {{1}} in the link; the next row has no
        // blank in its link and passes without an example.
        QTest::newRow("link with a blank, no example") << "URL"
                                                       << "Go"
                                                       << "https://a.example/{{1}}"
                                                       << " "
                                                       << "" << QStringList{"exampleUrl"};
        QTest::newRow("link without blank, no example") << "URL"
                                                        << "Go"
                                                        << "https://a.example/"
                                                        << ""
                                                        << "" << QStringList{};
        QTest::newRow("phone without number") << "PHONE_NUMBER"
                                              << "Call"
                                              << ""
                                              << ""
                                              << "" << QStringList{"phone"};
        // The address and phone fields are checked according to the type, so a leftover "{{" in
        // the address does not block a quick reply.
        QTest::newRow("quick reply ignores the rest") << "QUICK_REPLY"
                                                      << "Yes"
                                                      << "{{"
                                                      << ""
                                                      << "" << QStringList{};
    }
    void buttonChecks()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, url);
        QFETCH(QString, example);
        QFETCH(QString, phone);
        QFETCH(QStringList, failing);
        // The struct takes phone before example, while the table has example before phone. All
        // five are strings, so swapping them would compile and quietly test the wrong field.
        TemplateDraft::Button b{type, label, url, phone, example};
        QCOMPARE(TemplateDraft::buttonErrors(b).keys(), failing);
    }

    // Types are matched without regard to case. An unknown type such as COPY_CODE, or an empty
    // one, becomes a quick reply.
    void buttonTypesFromWire()
    {
        QCOMPARE(TemplateDraft::buttonTypeFromWire(QStringLiteral("url")), QStringLiteral("URL"));
        QCOMPARE(TemplateDraft::buttonTypeFromWire(QStringLiteral("phone_number")), QStringLiteral("PHONE_NUMBER"));
        QCOMPARE(TemplateDraft::buttonTypeFromWire(QStringLiteral("COPY_CODE")), QStringLiteral("QUICK_REPLY"));
        QCOMPARE(TemplateDraft::buttonTypeFromWire(QString()), QStringLiteral("QUICK_REPLY"));
    }

    // Compares the exact text of the submitted document, which fixes the component order, the key
    // order, the trimming and the parts that are left out.
    void contentDocument()
    {
        TemplateDraft::Draft d;
        d.headerOn = true;
        d.header = QStringLiteral("  Order update ");
        // {{2}} comes first and appears twice, so that the order of the examples and the removal
        // of repeats can be told apart from plain reading order.
        d.body = QStringLiteral("  Hi {{2}}, order {{1}} is {{2}} ready ");
        d.examples = {{1, QStringLiteral(" A-1 ")}, {2, QStringLiteral("Sam")}};
        // The switch decides, not the text: a footer that is turned off stays in the draft but is
        // absent from the document.
        d.footerOn = false;
        d.footer = QStringLiteral("kept but not sent");
        // Quick replies are entered on both sides of the phone button, after a link. In the
        // expected document they are moved to the front, Yes still before No, followed by the link
        // and the phone button.
        d.buttons = {{QStringLiteral("URL"),
                      QStringLiteral("Track"),
                      QStringLiteral("https://s.example/{{1}}"),
                      {},
                      QStringLiteral("https://s.example/1")},
                     {QStringLiteral("QUICK_REPLY"), QStringLiteral(" Yes "), {}, {}, {}},
                     {QStringLiteral("PHONE_NUMBER"), QStringLiteral("Call"), {}, QStringLiteral(" +441632960123 "), {}},
                     {QStringLiteral("QUICK_REPLY"), QStringLiteral("No"), {}, {}, {}}};
        // The body examples form a list within a list, ordered by blank number: "A-1" for 1, then
        // "Sam" for 2, although {{2}} comes first in the body. The link's example is a flat list
        // of one address.
        QCOMPARE(
            QString::fromStdString(TemplateDraft::buildContent(d).dump()),
            QString::fromUtf8(
                "{\"components\":[{\"type\":\"HEADER\",\"format\":\"TEXT\",\"text\":\"Order update\"},"
                "{\"type\":\"BODY\",\"text\":\"Hi {{2}}, order {{1}} is {{2}} "
                "ready\",\"example\":{\"body_text\":[[\"A-1\",\"Sam\"]]}},"
                "{\"type\":\"BUTTONS\",\"buttons\":[{\"type\":\"QUICK_REPLY\",\"text\":\"Yes\"},{\"type\":\"QUICK_REPLY\","
                "\"text\":\"No\"},"
                "{\"type\":\"URL\",\"text\":\"Track\",\"url\":\"https://s.example/{{1}}\",\"example\":[\"https://s.example/1\"]},"
                "{\"type\":\"PHONE_NUMBER\",\"text\":\"Call\",\"phone_number\":\"+441632960123\"}]}]}"));
        // The variables are the distinct blank numbers as text, in ascending order, so the
        // repeated {{2}} is listed once.
        QCOMPARE(TemplateDraft::variables(d.body), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(!TemplateDraft::firstBlankWithoutExample(d));

        // A header of white space, no blanks, no buttons: the body alone, without "example".
        TemplateDraft::Draft plain;
        // Being switched on is not enough for a header: after trimming nothing is left, so no
        // HEADER component is written.
        plain.headerOn = true;
        plain.header = QStringLiteral("   ");
        plain.body = QStringLiteral("Thanks!");
        // This footer is switched on and has text, so it is sent, trimmed, after the body.
        plain.footerOn = true;
        plain.footer = QStringLiteral(" Bye ");
        QCOMPARE(QString::fromStdString(TemplateDraft::buildContent(plain).dump()),
                 QString::fromUtf8(
                     "{\"components\":[{\"type\":\"BODY\",\"text\":\"Thanks!\"},{\"type\":\"FOOTER\",\"text\":\"Bye\"}]}"));
        QVERIFY(TemplateDraft::variables(plain.body).isEmpty());
    }

    // Finds the lowest numbered blank that still needs an example. Blank numbers start at 1, so
    // the 0 from value_or() stands for no result and cannot be confused with a real blank.
    void missingExamples()
    {
        TemplateDraft::Draft d;
        d.body = QStringLiteral("{{1}} {{2}}");
        d.examples = {{2, QStringLiteral("x")}};
        QCOMPARE(TemplateDraft::firstBlankWithoutExample(d).value_or(0), 1);
        // Blank 1 now has an entry, but it is only white space and still counts as missing.
        d.examples = {{1, QStringLiteral("  ")}, {2, QStringLiteral("x")}};
        QCOMPARE(TemplateDraft::firstBlankWithoutExample(d).value_or(0), 1);
        // With blank 1 filled in, the search goes on to blank 2, which has no entry.
        d.examples = {{1, QStringLiteral("a")}};
        QCOMPARE(TemplateDraft::firstBlankWithoutExample(d).value_or(0), 2);
    }
};

APP_TEST_CLASS(TemplateRecordsTest)

#include "test_template_records.moc"
