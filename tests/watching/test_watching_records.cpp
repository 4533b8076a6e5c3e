// The records of what the assistant watches, read from wire JSON, and how the pages word them:
// subjects (strict where a field's kind is wrong), the subjects list body, input-stream rows and
// their list envelope, headings, cadence lines, menus and summaries; competitor persons and
// details; handle clean-up, initials, relative times and the link rule.
#include "brand_scope.h"
#include "models/competitor.h"
#include "models/input_stream.h"
#include "models/subject.h"
#include "pages/competitors/competitor_format.h"
#include "pages/input_streams/input_stream_rows.h"
#include "pages/subjects/subject_rows.h"
#include "repositories/input_stream_repository.h"
#include "repositories/subject_repository.h"
#include "services/competitor_service.h"
#include "test_main.h"

#include <QtTest/QtTest>
#include <optional>

namespace {
// Keeps the keys in the order the text has them, so cases that compare dumped text also check key
// order. Text that is not JSON throws here, before the code under test is reached.
ordered_json j(const char* text) { return ordered_json::parse(text); }
// An error thrown by fromJson passes straight through, which the cases expecting Json::FormatError
// rely on.
InputStreamRow streamOf(const char* text) { return InputStreamRow::fromJson(j(text)); }
}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row. The class has no
// fields, so every case builds its own input and can be run alone or in another order. Helpers
// stay outside the slots section or are lambdas, since a plain helper slot would be run as a test
// too.
class WatchingRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // The toJson column is compared only for rows that parse, so the rejected rows leave it empty.
    void subjectParse_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("toJson");
        // A numeric id is accepted and comes back as the text "42". The fields left out are still
        // written, each with its default: empty name, OTHER, null, null and an empty list.
        QTest::newRow("bare id") << R"({"id":42})" << true
                                 << R"({"id":"42","name":"","category":"OTHER","canonicalId":null,"metadata":null,"aliases":[]})";
        // Entries inside aliases are converted, so 7 becomes "7" where a numeric name would reject
        // the whole subject.
        QTest::newRow("alias numbers as text")
            << R"({"id":"s","aliases":["a",7]})" << true
            << R"({"id":"s","name":"","category":"OTHER","canonicalId":null,"metadata":null,"aliases":["a","7"]})";
        // A wrong kind for aliases is forgiven and gives an empty list, unlike the fields in the
        // last four rows.
        QTest::newRow("aliases not a list")
            << R"({"id":"s","aliases":"a"})" << true
            << R"({"id":"s","name":"","category":"OTHER","canonicalId":null,"metadata":null,"aliases":[]})";
        // The category goes back out in the sender's spelling, not as the upper-case enum name.
        // The metadata has b before a on purpose: a map that sorts its keys would write a first
        // and fail this row.
        QTest::newRow("category kept as sent")
            << R"({"id":"s","category":"region","metadata":{"b":1,"a":2}})" << true
            << R"({"id":"s","name":"","category":"region","canonicalId":null,"metadata":{"b":1,"a":2},"aliases":[]})";
        // From here on a wrong kind yields no subject at all: nothing is converted, although the
        // same number would do as an id.
        QTest::newRow("numeric name") << R"({"id":"s","name":5})" << false << "";
        QTest::newRow("numeric category") << R"({"id":"s","category":5})" << false << "";
        QTest::newRow("numeric canonical id") << R"({"id":"s","canonicalId":5})" << false << "";
        QTest::newRow("metadata a list") << R"({"id":"s","metadata":[1]})" << false << "";
    }
    void subjectParse()
    {
        QFETCH(QString, body);
        QFETCH(bool, parses);
        QFETCH(QString, toJson);
        const auto s = Subject::fromJson(ordered_json::parse(body.toStdString()));
        // A failed QCOMPARE leaves the slot, so the output below is compared only when a subject
        // was both expected and found.
        QCOMPARE(s.has_value(), parses);
        // dump() writes compact text, so this is an exact match of spelling, key order and nulls.
        if (s)
            QCOMPARE(QString::fromStdString(s->toJson().dump()), toJson);
    }

    // A QString column cannot tell a missing category from an empty one, so isNull carries that
    // difference. Both end at "Other", as does text that names no category.
    void categoryParseAndLabels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("label");
        QTest::newRow("null") << "" << true << "Other";
        QTest::newRow("empty") << "" << false << "Other";
        QTest::newRow("person") << "person" << false << "Person";
        QTest::newRow("Person") << "Person" << false << "Person";
        // Case is ignored but the separator is not: "media_outlet" matches, while the same words
        // with a blank or a hyphen fall to "Other".
        QTest::newRow("media_outlet lower") << "media_outlet" << false << "Publication";
        QTest::newRow("media outlet blank") << "media outlet" << false << "Other";
        QTest::newRow("media-outlet") << "media-outlet" << false << "Other";
        // The label "Place / region" belongs to REGION. Labels are not accepted as input, so
        // "place" is unknown.
        QTest::newRow("place") << "place" << false << "Other";
        QTest::newRow("region") << "REGION" << false << "Place / region";
        QTest::newRow("phenomenon") << "PHENOMENON" << false << "Ongoing situation";
        QTest::newRow("self") << "SELF" << false << "You / your org";
        QTest::newRow("organization") << "ORGANIZATION" << false << "Organisation";
        QTest::newRow("workflow") << "WORKFLOW" << false << "Workflow";
        QTest::newRow("cohort") << "COHORT" << false << "Cohort";
    }
    void categoryParseAndLabels()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNull);
        QFETCH(QString, label);
        // The explicit optional gives both branches of the conditional a common type; std::nullopt
        // and a plain QString have none.
        const auto c = SubjectEnums::categoryFromString(isNull ? std::nullopt : std::optional<QString>(text));
        QCOMPARE(SubjectEnums::label(c), label);
    }
    // The whole list is compared, so a category added, dropped or moved fails here and not just a
    // swap of WORKFLOW and COHORT.
    void pickersOfferWorkflowBeforeCohort()
    {
        QStringList names;
        for (auto c : SubjectEnums::pickerOrder())
            names << SubjectEnums::name(c);
        // The outer parentheses are needed: without them the preprocessor would split the braced
        // list at its commas into separate macro arguments.
        QCOMPARE(names, (QStringList{"PERSON", "ORGANIZATION", "PHENOMENON", "EVENT", "REGION", "TOPIC", "MEDIA_OUTLET", "SELF",
                                     "WORKFLOW", "COHORT", "OTHER"}));
    }

    // Three outcomes are kept apart: a list (possibly empty, count 0), a body without a recognised
    // list (-1) and a body that throws. In throwing rows the count is not looked at.
    void subjectsListBody_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");  // -1: no list
        QTest::addColumn<bool>("throws");
        // The stray 3 is skipped, so three entries give two subjects.
        QTest::newRow("data list") << R"({"data":[{"id":"a"},3,{"id":"b"}]})" << 2 << false;
        QTest::newRow("items empty") << R"({"data":{"items":[]}})" << 0 << false;
        QTest::newRow("subjects key") << R"({"data":{"subjects":[{"id":"a"}]}})" << 1 << false;
        // A null under "items" counts as absent and the search goes on to "subjects"; a text
        // there, as in a later row, throws instead.
        QTest::newRow("items null, subjects used") << R"({"data":{"items":null,"subjects":[{"id":"a"}]}})" << 1 << false;
        QTest::newRow("empty data map") << R"({"data":{}})" << -1 << false;
        // A list is recognised only inside "data", so a bare one counts as no list and not as an
        // error.
        QTest::newRow("bare list") << R"([{"id":"a"}])" << -1 << false;
        QTest::newRow("items a text") << R"({"data":{"items":"x"}})" << -1 << true;
        // An entry that is no object is skipped, but an object with a field of the wrong kind
        // fails the whole list, so one bad subject is not silently lost.
        QTest::newRow("malformed subject") << R"({"data":[{"id":"a","name":1}]})" << -1 << true;
    }
    void subjectsListBody()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        QFETCH(bool, throws);
        const ordered_json b = ordered_json::parse(body.toStdString());
        // The return matters: going on would parse the same body again outside the expectation,
        // and the exception would escape the test.
        if (throws) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, SubjectRepository::parseListResponse(b));
            return;
        }
        const auto list = SubjectRepository::parseListResponse(b);
        // The optional is folded into the count, with -1 for no list, so that an empty list stays
        // distinct from it.
        QCOMPARE(list ? int(list->size()) : -1, count);
    }

    // Covers what the subjects page shows of a subject: order, placeholder name, alias preview,
    // metadata lines, tone and the count line.
    void subjectRows()
    {
        // Dereferences the result unchecked, so each text passed in must be a valid subject; a
        // numeric name, for instance, would leave nothing to dereference.
        auto s = [](const char* text) { return *Subject::fromJson(j(text)); };
        // Ids 1, 2, 3 come back as 2, 3, 1: the name decides the order, not the id or the order
        // received.
        const auto sorted = SubjectRows::sortedByName(
            {s(R"({"id":"1","name":"beta"})"), s(R"({"id":"2","name":"Alpha"})"), s(R"({"id":"3","name":"alpha2"})")});
        QStringList names;
        for (const auto& x : sorted)
            names << x.name;
        QCOMPARE(names, (QStringList{"Alpha", "alpha2", "beta"}));
        // The placeholder belongs to the page's row alone. The snapshot item checked next keeps
        // the name empty, while its category is the label and not the wire name.
        QCOMPARE(SubjectRows::row(s(R"({"id":"x","name":""})")).value("name").toString(), QStringLiteral("(Untitled)"));
        QCOMPARE(QString::fromStdString(SubjectRows::snapshotItem(s(R"({"id":"x","name":"","category":"REGION"})")).dump()),
                 QStringLiteral(R"({"id":"x","name":"","category":"Place / region"})"));
        // 80 characters stay whole; 81 are cut at 77 with an ellipsis.
        const QString eighty(80, QLatin1Char('a'));
        QCOMPARE(SubjectRows::aliasesPreview({eighty}), eighty);
        // With the ellipsis the cut text is 78 characters long, so it is shorter than the longest
        // text left whole.
        QCOMPARE(SubjectRows::aliasesPreview({eighty + "b"}), QString(77, QLatin1Char('a')) + QStringLiteral("…"));
        QCOMPARE(SubjectRows::aliasesPreview({"a", "b"}), QStringLiteral("a, b"));
        // Of the three metadata entries the blank text and the null are dropped, and the number 3
        // is shown as text. One line remains, which is enough to set hasMore; a subject with
        // neither metadata nor aliases leaves it unset.
        const QVariantMap meta = SubjectRows::row(s(R"({"id":"m","metadata":{"region":"  ","rank":3,"gone":null}})"));
        QVERIFY(meta.value("hasMore").toBool());
        QCOMPARE(meta.value("metadataLines").toList().size(), 1);
        QCOMPARE(meta.value("metadataLines").toList().first().toMap().value("value").toString(), QStringLiteral("3"));
        QVERIFY(!SubjectRows::row(s(R"({"id":"p"})")).value("hasMore").toBool());
        // The category is matched whatever its case, as "event" shows.
        QCOMPARE(SubjectRows::tone("SELF"), QStringLiteral("success"));
        QCOMPARE(SubjectRows::tone("event"), QStringLiteral("info"));
        QCOMPARE(SubjectRows::tone("TOPIC"), QStringLiteral("neutral"));
        QCOMPARE(SubjectRows::summary(1), QStringLiteral("1 subject"));
        QCOMPARE(SubjectRows::summary(3), QStringLiteral("3 subjects"));
    }

    // Text that is not recognised never fails in these cases but falls back to a default:
    // webhookGeneric for a provider, active for a status.
    void streamEnums()
    {
        using E = InputStreamProvider;
        // Provider names must match exactly. Upper case, a capital or a leading blank is enough to
        // fall back to webhookGeneric, unlike subject categories and stream statuses, where case
        // is ignored.
        QCOMPARE(InputStreamEnums::providerFromWire(QStringLiteral("meta_ads")), E::metaAds);
        for (const char* other : {"META_ADS", "Twitter", " twitter"})
            QCOMPARE(InputStreamEnums::providerFromWire(QString::fromLatin1(other)), E::webhookGeneric);
        QCOMPARE(InputStreamEnums::providerFromWire(std::nullopt), E::webhookGeneric);
        QCOMPARE(InputStreamEnums::label(E::rtspCamera), QStringLiteral("RTSP camera"));
        QCOMPARE(InputStreamEnums::label(E::connection), QStringLiteral("Connected source"));
        QCOMPARE(InputStreamEnums::label(E::webhookGeneric), QStringLiteral("Webhook"));
        QCOMPARE(InputStreamEnums::statusFromWire(QStringLiteral("paused")), InputStreamRowStatus::paused);
        // A status that is not known reads as active, so a new status on the wire would show its
        // streams as running until it is added to the enum.
        QCOMPARE(InputStreamEnums::statusFromWire(QStringLiteral("DELETED")), InputStreamRowStatus::active);
        QCOMPARE(InputStreamEnums::statusFromWire(std::nullopt), InputStreamRowStatus::active);
        QCOMPARE(InputStreamEnums::webhookModeFromWire(QStringLiteral("realtime")), InputStreamWebhookMode::realtime);
        // The wire text "batched" reads as aggregated; the label "Batched" in the detail lines is
        // the wording for the same mode.
        QCOMPARE(InputStreamEnums::webhookModeFromWire(QStringLiteral("batched")), InputStreamWebhookMode::aggregated);
    }

    // Shows which fields of a stream are forgiving and which are strict: a wrong kind inside
    // config is ignored, while one in a field such as displayName or tags throws.
    void streamRowParse()
    {
        // Without a name of its own a stream is called "provider: source", or just the provider
        // when the source is missing too.
        QCOMPARE(streamOf(R"({"provider":"twitter","source":"someone"})").name, QStringLiteral("twitter: someone"));
        QCOMPARE(streamOf(R"({"provider":"twitter"})").name, QStringLiteral("twitter"));
        // An empty object is a valid row. Mode and window stay unset here, so the "Batched" and
        // "10 min" seen in the detail lines are supplied by the wording and not by the parse.
        const auto bare = streamOf(R"({})");
        QCOMPARE(bare.name, QString());
        QCOMPARE(bare.provider, InputStreamProvider::webhookGeneric);
        QVERIFY(!bare.webhookMode && !bare.aggregationWindowMinutes);
        QVERIFY(!streamOf(R"({"config":{"webhookMode":1}})").webhookMode);
        // The fraction is cut off, not rounded: 90.7 gives 90 and not 91.
        QCOMPARE(streamOf(R"({"cadenceMinutes":90.7})").cadenceMinutes.value_or(0), 90);
        // A blank subject name counts as none. The id is kept on its own, as the next case shows,
        // so a stream may have a subjectId without a subjectName.
        QVERIFY(!streamOf(R"({"subjectId":"s","subject":{"name":"  "}})").subjectName);
        const auto anchored = streamOf(R"({"subjectId":"s"})");
        QCOMPARE(anchored.subjectId.value_or(QString()), QStringLiteral("s"));
        QVERIFY(!anchored.subjectName);
        // Texts are trimmed first and then dropped if nothing is left: " d " becomes "d", while
        // two blanks leave displayName unset.
        QCOMPARE(streamOf(R"({"displayName":"  ","description":" d "})").description.value_or(QString()), QStringLiteral("d"));
        QVERIFY(!streamOf(R"({"displayName":"  "})").displayName);
        // Nothing is converted for these fields: the text "15" is not taken as a number, nor the
        // number 1 as an id, although a subject's own id may be numeric.
        for (const char* bad : {R"({"displayName":3})", R"({"cadenceMinutes":"15"})", R"({"tags":"a"})", R"({"subjectId":1})"})
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, streamOf(bad));
    }

    void streamListEnvelope()
    {
        // The stray 7 is skipped. With no total in the body the total is the number of rows kept,
        // so it is 3 and not 4.
        const auto three = InputStreamRepository::parseList(
            j(R"({"status":"ok","data":{"items":[{"id":"a"},{"id":"b"},{"id":"c"},7]}})"));
        QCOMPARE(three.items.size(), 3);
        QCOMPARE(three.total, 3);
        // A total that is sent wins over the number of rows, so a page of one row can still report
        // 250 streams.
        QCOMPARE(InputStreamRepository::parseList(j(R"({"status":"ok","data":{"items":[{"id":"a"}],"total":250}})")).total, 250);
        // The status "success" gives an empty list here without an error, while "ok" is read. The
        // competitor bodies further down are the other way round, so the two parsers' status
        // checks cannot be swapped.
        QCOMPARE(InputStreamRepository::parseList(j(R"({"status":"success","data":{"items":[{"id":"a"}]}})")).items.size(), 0);
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, InputStreamRepository::parseList(
                                                        j(R"({"status":"ok","data":{"items":[{"id":"a","displayName":1}]}})")));
        // The total is checked even when the body has no items: a text there throws and is not
        // converted.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError,
                                 InputStreamRepository::parseList(j(R"({"status":"ok","data":{"total":"3"}})")));
        // Joins the pairs in the order given, so the order of the parameters is checked as well as
        // their values.
        auto keys = [](const QList<QPair<QString, QString>>& q) {
            QStringList out;
            for (const auto& [k, v] : q)
                out << k + "=" + v;
            return out.join("&");
        };
        // The provider is left out when none is given, so no empty filter is sent. The offset
        // counts rows, not pages: with a limit of 100 the second page starts at 100.
        QCOMPARE(keys(InputStreamRepository::listParameters({}, 0)), QStringLiteral("status=ACTIVE,PAUSED&limit=100&offset=0"));
        QCOMPARE(keys(InputStreamRepository::listParameters("youtube", 100)),
                 QStringLiteral("status=ACTIVE,PAUSED&limit=100&offset=100&provider=youtube"));
    }

    // What follows the dash is the display name if there is one, otherwise the source with its
    // platform's prefix.
    void streamHeadings_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("heading");
        QTest::newRow("twitter gets @") << R"({"provider":"twitter","source":"someone"})"
                                        << "Twitter — @someone";
        // The source is trimmed before the prefix is tested; otherwise the leading blank would
        // hide the @ and a second one would be added.
        QTest::newRow("no second @") << R"({"provider":"instagram","source":" @acme "})"
                                     << "Instagram — @acme";
        QTest::newRow("reddit gets r/") << R"({"provider":"reddit","source":"town"})"
                                        << "Reddit — r/town";
        QTest::newRow("reddit keeps r/") << R"({"provider":"reddit","source":"r/town"})"
                                         << "Reddit — r/town";
        // The display name wins over the source "x" and gets no prefix.
        QTest::newRow("display name first") << R"({"provider":"youtube","source":"x","displayName":"Council"})"
                                            << "YouTube — Council";
        // With neither source nor display name the stream's name stands alone, without the
        // provider's label in front.
        QTest::newRow("name alone") << R"({"provider":"news","name":"Local press"})"
                                    << "Local press";
        QTest::newRow("other provider as is") << R"({"provider":"news","source":"town hall"})"
                                              << "News — town hall";
    }
    void streamHeadings()
    {
        QFETCH(QString, row);
        QFETCH(QString, heading);
        // The temporary from toUtf8() lives until the end of the full expression, so its pointer
        // stays valid while streamOf() parses it. Storing that pointer in a variable first would
        // leave it dangling.
        QCOMPARE(InputStreamRows::focalHeading(streamOf(row.toUtf8().constData())), heading);
    }

    // Polling intervals use the largest unit that divides them evenly: days, then hours, then
    // minutes. A count of one is dropped, giving "every hour" and "every day".
    void cadenceLines_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("brand");  // the brand the app runs as; "" the suite's own
        QTest::newRow("15") << R"({"kind":"poll","cadenceMinutes":15})"
                            << "Checking every 15 min"
                            << "";
        QTest::newRow("60") << R"({"kind":"poll","cadenceMinutes":60})"
                            << "Checking every hour"
                            << "";
        // 90 is more than an hour but not a whole number of hours, so it stays in minutes; 180 /
        // 60 gives 3 hours.
        QTest::newRow("90") << R"({"kind":"poll","cadenceMinutes":90})"
                            << "Checking every 90 min"
                            << "";
        QTest::newRow("180") << R"({"kind":"poll","cadenceMinutes":180})"
                             << "Checking every 3 hours"
                             << "";
        QTest::newRow("1440") << R"({"kind":"poll","cadenceMinutes":1440})"
                              << "Checking every day"
                              << "";
        // 2880 / 1440 gives 2, so days are preferred to "48 hours".
        QTest::newRow("2880") << R"({"kind":"poll","cadenceMinutes":2880})"
                              << "Checking every 2 days"
                              << "";
        // The kind is read whatever its case, and a poll without an interval still gets a line.
        QTest::newRow("no cadence") << R"({"kind":"POLL"})"
                                    << "Checking on a cadence"
                                    << "";
        // The default window's wording names the brand the app runs as, so this row and the next
        // set one explicitly. The other lines do not mention a brand and leave the column empty.
        QTest::newRow("webhook default") << R"({"kind":"webhook"})"
                                         << "Push, batched every 10 min (Nerio default)"
                                         << "mendara";
        QTest::newRow("webhook default, Quorvel app") << R"({"kind":"webhook"})"
                                                      << "Push, batched every 10 min (Quorvel default)"
                                                      << "quorvel";
        // A window sent with the stream replaces the default and drops the brand's mention, as it
        // is no longer the brand's choice.
        QTest::newRow("webhook window") << R"({"kind":"webhook","config":{"aggregationWindowMinutes":30}})"
                                        << "Push, batched every 30 min"
                                        << "";
        // Real-time pushes are not batched, so the line has no window.
        QTest::newRow("webhook realtime") << R"({"kind":"webhook","config":{"webhookMode":"REALTIME"}})"
                                          << "Push, real-time"
                                          << "";
        QTest::newRow("clock") << R"({"kind":"clock"})"
                               << "On a schedule"
                               << "";
        QTest::newRow("push") << R"({"kind":"push"})"
                              << "Stay connected"
                              << "";
        QTest::newRow("manual") << R"({"kind":"manual"})"
                                << "When you upload"
                                << "";
    }
    void cadenceLines()
    {
        QFETCH(QString, row);
        QFETCH(QString, line);
        QFETCH(QString, brand);
        // Declared outside the if so that the scope is still alive at the comparison below; a
        // BrandScope local to the if would be destroyed before the line is worded. It stays empty
        // for rows without a brand.
        std::optional<BrandScope> runAs;
        if (!brand.isEmpty())
            runAs.emplace(brand);
        QCOMPARE(InputStreamRows::cadenceLine(streamOf(row.toUtf8().constData())), line);
    }

    void streamDetailsMenusAndSummaries()
    {
        // Flattens each line to "label=value", so one comparison covers the wording, the order and
        // which lines are present.
        auto labels = [](const QVariantList& lines) {
            QStringList out;
            for (const auto& l : lines)
                out << l.toMap().value("label").toString() + "=" + l.toMap().value("value").toString();
            return out;
        };
        // A missing source still gets its line, with a dash. Mode and window show the defaults,
        // since the row sends neither.
        QCOMPARE(labels(InputStreamRows::detailLines(streamOf(R"({"provider":"email","kind":"webhook"})"))),
                 (QStringList{"Provider=Email", "Source=—", "How=Push (webhook)", "Mode=Batched", "Window=10 min"}));
        // Real-time mode drops the Window line altogether, and the missing provider shows as
        // Webhook.
        QCOMPARE(labels(InputStreamRows::detailLines(
                     streamOf(R"({"kind":"webhook","source":"s","config":{"webhookMode":"REALTIME"}})"))),
                 (QStringList{"Provider=Webhook", "Source=s", "How=Push (webhook)", "Mode=Real-time"}));
        // A paused stream offers resume in place of pause, and changeCadence appears for the poll
        // but not for the webhook below. A failed stream can still be paused or stopped, while an
        // archived one offers nothing.
        QCOMPARE(InputStreamRows::menuActions(streamOf(R"({"kind":"poll","status":"PAUSED"})")),
                 (QStringList{"resume", "changeCadence", "stop"}));
        QCOMPARE(InputStreamRows::menuActions(streamOf(R"({"kind":"webhook","status":"FAILED"})")),
                 (QStringList{"pause", "stop"}));
        QVERIFY(InputStreamRows::menuActions(streamOf(R"({"kind":"poll","status":"ARCHIVED"})")).isEmpty());
        // An empty error gives empty text, so the page never shows the "Last error:" prefix with
        // nothing after it.
        QCOMPARE(InputStreamRows::row(streamOf(R"({"status":"FAILED","lastError":""})")).value("lastError").toString(),
                 QString());
        QCOMPARE(InputStreamRows::row(streamOf(R"({"status":"FAILED","lastError":"x"})")).value("lastError").toString(),
                 QStringLiteral("Last error: x"));
        using S = InputStreamRowStatus;
        // Five streams go in but four are counted: archived ones are left out. Groups with no
        // streams are not mentioned, so archived streams alone give an empty summary.
        QCOMPARE(InputStreamRows::summary({S::active, S::failed, S::active, S::active, S::archived}),
                 QStringLiteral("3 active, 1 failing"));
        QCOMPARE(InputStreamRows::summary({S::active, S::paused, S::active}), QStringLiteral("2 active, 1 paused"));
        QCOMPARE(InputStreamRows::summary({S::archived}), QString());
        // The same rule as the polling lines: 360 / 60 gives 6 hours, while 45 stays in minutes.
        QCOMPARE(InputStreamRows::cadenceLabel(360), QStringLiteral("Every 6 hours"));
        QCOMPARE(InputStreamRows::cadenceLabel(45), QStringLiteral("Every 45 min"));
        QCOMPARE(InputStreamRows::pageTitle({}), QStringLiteral("Sources I'm watching"));
        QCOMPARE(InputStreamRows::pageTitle("youtube"), QStringLiteral("YouTube — what I'm watching"));
        // A provider that is not known takes the webhook label, in line with the fallback of
        // providerFromWire(); only an empty one gives the general title.
        QCOMPARE(InputStreamRows::pageTitle("unknown"), QStringLiteral("Webhook — what I'm watching"));
    }

    // Follows one body from the persons parsed, through the platforms they are on, to the flat
    // rows with one entry per account.
    void competitorBodies()
    {
        // The text entry "stray" is skipped between the two persons, and p2 has no accounts key at
        // all, which is valid and gives an empty list.
        const auto persons = CompetitorService::parsePersons(j(R"({"status":"success","data":{"items":[
            {"competitorUserId":"p1","name":"Ada","accounts":[{"id":"a1","platform":"twitter","platformHandle":"ada"},
                                                             {"id":"a2","platform":"TWITTER","platformHandle":"ada2"},
                                                             {"id":"a3","platform":"LINKEDIN","platformHandle":"in/ada"}]},
            "stray",
            {"competitorUserId":"p2","name":"Bo"}]}})"));
        QCOMPARE(persons.size(), 2);
        // "twitter" and "TWITTER" count as one platform. The list is in upper case and in the
        // order of first appearance.
        QCOMPARE(persons[0].platforms(), (QStringList{"TWITTER", "LINKEDIN"}));
        QVERIFY(persons[1].accounts.isEmpty());
        QList<Competitor> rows;
        for (const auto& p : persons)
            rows << p.toFlatRows();
        // Three accounts for p1 and none for p2 give three rows. A person without accounts has no
        // row, so persons cannot be counted from the flat list.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].platform, QStringLiteral("twitter"));  // as received
        // Each row made from p1's accounts carries the person's id, which ties the rows together
        // again.
        QCOMPARE(rows[2].competitorUserId, QStringLiteral("p1"));
        QVERIFY(CompetitorService::parsePersons(j(R"({"status":"success","data":{}})")).isEmpty());
        // Only the status differs in kind here: the item is readable, but "ok" is not the status
        // this parser takes, so the result is empty and nothing throws.
        QVERIFY(CompetitorService::parsePersons(j(R"({"status":"ok","data":{"items":[{"name":"x"}]}})")).isEmpty());
        // A wrong kind deep inside one account fails the whole body, while a stray entry in the
        // list is merely skipped.
        QVERIFY_THROWS_EXCEPTION(
            Json::FormatError,
            CompetitorService::parsePersons(j(R"({"status":"success","data":{"items":[{"accounts":[{"platformHandle":7}]}]}})")));
        // Without a window in the body 720 hours are used, which windowDays() words as 30 days. A
        // fraction is cut off, so 36.9 gives 36.
        QCOMPARE(CompetitorDetail::fromJson(j(R"({"name":"x"})")).activityWindowHours, 720);
        QCOMPARE(CompetitorDetail::fromJson(j(R"({"activityWindowHours":36.9})")).activityWindowHours, 36);
        // A date that is missing, empty or unreadable does not throw but reads as 0 milliseconds
        // since the epoch, so one bad date does not cost the rest of the item.
        for (const char* when : {R"({})", R"({"createdAt":""})", R"({"createdAt":"yesterday"})"})
            QCOMPARE(CompetitorActivityItem::fromJson(j(when)).createdAt.toMSecsSinceEpoch(), 0);
    }

    // Shows how typed text is reduced to the handle that is kept: blanks, the platform's address,
    // a leading @, a trailing slash and anything from ? on are removed.
    void handleCleanUp_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Scheme and host are matched whatever their case. Removing them leaves "acme/?x", and
        // then the query and the slash go.
        QTest::newRow("instagram URL") << "INSTAGRAM"
                                       << "HTTPS://WWW.Instagram.COM/acme/?x"
                                       << "acme";
        QTest::newRow("blanks, @ and slash") << "INSTAGRAM"
                                             << " @acme/ "
                                             << "acme";
        QTest::newRow("query and fragment") << "TWITTER"
                                            << "acme?ref=1#top"
                                            << "acme";
        QTest::newRow("former twitter host") << "TWITTER"
                                             << "https://twitter.com/acme"
                                             << "acme";
        // LinkedIn keeps the "in/" part because the profile link is built from it; displayHandle()
        // strips it for showing.
        QTest::newRow("linkedin profile") << "LINKEDIN"
                                          << "https://www.linkedin.com/in/acme-corp/"
                                          << "in/acme-corp";
        QTest::newRow("linkedin without scheme") << "LINKEDIN"
                                                 << "linkedin.com/in/acme-corp/"
                                                 << "in/acme-corp";
        // The host is recognised without a scheme for LinkedIn, but for Instagram the same kind of
        // input is kept whole.
        QTest::newRow("host without scheme stays elsewhere") << "INSTAGRAM"
                                                             << "instagram.com/acme"
                                                             << "instagram.com/acme";
        QTest::newRow("youtube channel") << "YOUTUBE"
                                         << "https://youtube.com/channel/UC123"
                                         << "UC123";
        QTest::newRow("youtube @") << "YOUTUBE"
                                   << "https://www.youtube.com/@acme"
                                   << "acme";
        QTest::newRow("tiktok") << "TIKTOK"
                                << "https://tiktok.com/@acme"
                                << "acme";
        // Nothing is left after the @ is removed, so the result can be empty even though something
        // was typed.
        QTest::newRow("only @") << "TWITTER"
                                << "@"
                                << "";
    }
    void handleCleanUp()
    {
        QFETCH(QString, platform);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(CompetitorFormat::normalizeHandle(platform, typed), kept);
    }

    void competitorWording()
    {
        using namespace CompetitorFormat;
        QCOMPARE(initials("ada"), QStringLiteral("A"));
        // The initials come from the first and last words, so the middle name is passed over. Text
        // of blanks alone gives "?" and not an empty string.
        QCOMPARE(initials("Ada King Byron"), QStringLiteral("AB"));
        QCOMPARE(initials("   "), QStringLiteral("?"));
        QCOMPARE(channelCount(1), QStringLiteral("1 channel tracked"));
        QCOMPARE(channelCount(3), QStringLiteral("3 channels tracked"));
        QCOMPARE(trackedAcross(2, 2), QStringLiteral("2 channels tracked across 2 platforms"));
        QCOMPARE(trackedAcross(1, 1), QStringLiteral("1 channel tracked across 1 platform"));
        QCOMPARE(displayHandle("in/ada"), QStringLiteral("ada"));
        QCOMPARE(displayHandle("company/acme"), QStringLiteral("acme"));
        QCOMPARE(addedToast(1, 0), QStringLiteral("Added 1 channel"));
        // Once something has failed, the wording is shorter and drops the word "channels".
        QCOMPARE(addedToast(2, 1), QStringLiteral("Added 2, 1 failed"));
        QCOMPARE(removeBody("Ada", 2), QStringLiteral("Stop tracking Ada across all 2 channels?"));
        QCOMPARE(windowDays(720), 30);
        // 36 / 24 is 1.5 and gives 2, and 12 / 24 is 0.5 and gives 1. Plain integer division would
        // give 1 and 0, and the heading would then speak of the last 0 days.
        QCOMPARE(windowDays(36), 2);
        QCOMPARE(windowDays(12), 1);
        QCOMPARE(activityHeading(1), QStringLiteral("· last 1 day"));
        QCOMPARE(activityHeading(30), QStringLiteral("· last 30 days"));
        QCOMPARE(chipLabel("TWITTER"), QStringLiteral("X"));
        // The chip shows platforms in upper case apart from X, while platformLabel() uses the
        // usual spelling and returns an unknown platform as it was sent.
        QCOMPARE(chipLabel("instagram"), QStringLiteral("INSTAGRAM"));
        QCOMPARE(platformLabel("FACEBOOK"), QStringLiteral("Facebook"));
        QCOMPARE(platformLabel("mastodon"), QStringLiteral("mastodon"));
        QCOMPARE(sourceLabel("new_tweet"), QStringLiteral("Tweet"));
        QCOMPARE(sourceLabel("OTHER"), QStringLiteral("Post"));
        QCOMPARE(accent("reddit"), QStringLiteral("#FF4500"));
        // An empty platform still gets a colour, so the page always has a value to paint with
        // here.
        QCOMPARE(accent(""), QStringLiteral("#0078D4"));
    }

    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A negative age puts the moment after now, as when a server's clock runs ahead; it reads
        // "just now" and not as a negative time.
        QTest::newRow("future") << qint64(-600) << "just now";
        QTest::newRow("30 s") << qint64(30) << "just now";
        QTest::newRow("5 min") << qint64(300) << "5m ago";
        QTest::newRow("3 h") << qint64(3 * 3600) << "3h ago";
        QTest::newRow("2 d") << qint64(2 * 86400) << "2d ago";
        // 34 / 7 is 4.86 and is cut to 4 weeks. Months take over at 35 days, so "5w ago" does not
        // appear.
        QTest::newRow("34 d") << qint64(34 * 86400) << "4w ago";
        QTest::newRow("35 d") << qint64(35 * 86400) << "1mo ago";
        QTest::newRow("60 d") << qint64(60 * 86400) << "2mo ago";
    }
    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The present is fixed and passed in, so the results do not depend on when the test runs.
        // UTC has no clock changes that could shift the hours.
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        QCOMPARE(CompetitorFormat::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    // Links are built from the platform and the stored handle, each platform with its own path;
    // the second half checks which links may be opened.
    void profileLinksOpenOnlyTheWeb()
    {
        using CompetitorFormat::externalUrl;
        QCOMPARE(externalUrl({"a", "YOUTUBE", "acme", {}, {}, {}}).toString(), QStringLiteral("https://youtube.com/@acme"));
        // The handle already holds "in/", so it is appended as it stands; adding the prefix again
        // would break the link.
        QCOMPARE(externalUrl({"a", "LINKEDIN", "in/ada", {}, {}, {}}).toString(), QStringLiteral("https://linkedin.com/in/ada"));
        QCOMPARE(externalUrl({"a", "REDDIT", "ada", {}, {}, {}}).toString(), QStringLiteral("https://reddit.com/user/ada"));
        // No link is made for this platform, and the result is an empty URL, so a caller has to
        // test for that before offering one.
        QVERIFY(externalUrl({"a", "FACEBOOK", "ada", {}, {}, {}}).isEmpty());
        QVERIFY(CompetitorFormat::isOpenableLink(QUrl("https://news.example.com/a")));
        for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.c", "https://", "ftp://x.y/z"})
            QVERIFY2(!CompetitorFormat::isOpenableLink(QUrl(QString::fromLatin1(bad))), bad);
    }
};

// The moc include below is needed because the class with Q_OBJECT is defined in a .cpp file:
// without it the meta-object code would be missing, and Qt Test finds the slots through that.
APP_TEST_CLASS(WatchingRecordsTest)

#include "test_watching_records.moc"
