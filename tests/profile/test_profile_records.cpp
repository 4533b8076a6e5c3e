// The profile area's records read as tables: a brand kit (defaults, kinds that fail the record,
// dates), the bodies a save sends (exact keys, clearing as null), the upload reply shapes and error
// texts, the MIME tables, the kit form's colours, a skill, and how a playbook rule is placed and
// labelled.
#include "models/brand_kit/brand_kit.h"
#include "models/help_content.h"
#include "models/note.h"
#include "models/skill/skill_catalog_item.h"
#include "pages/profile/kit_editor_state.h"
#include "pages/profile/playbook_rules.h"
#include "repositories/brand_kit_repository.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QtTest/QtTest>

namespace {
// Keeps keys in the order the text gives them, and throws on malformed JSON, so a slip in a
// literal fails the test instead of passing as an empty record.
ordered_json profileJson(const char* text) { return ordered_json::parse(text); }
}  // namespace

// Qt Test calls each "_data" slot first, then the slot of the same name once per row. The column
// names and types declared there must match the QFETCH lines, or the row fails at run time. The
// class has no fields, so no test depends on what another one left behind.
class ProfileRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // "check" picks the group of assertions for a row that parses. Rows that must throw leave it
    // empty, because the test returns before reading it.
    void brandKitReads_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("check");
        QTest::newRow("full")
            << QString::fromLatin1(
                   R"({"id":"k1","userId":"u","name":"Main","isDefault":true,"logoFileId":"f1","fontFileIds":["a","b"],)"
                   R"("brandColors":{"primary":"#000"},"bodyFont":"Inter","fontLicenseAttested":false,"status":"ARCHIVED",)"
                   R"("createdAt":"2025-03-05T10:00:00Z","updatedAt":"2025-03-06T10:00:00Z"})")
            << true << "full";
        // Null and a wrong type are treated differently: null counts as "not given" and takes the
        // default, while the rows below show a wrong type failing the whole record.
        QTest::newRow("nulls take defaults")
            << R"({"id":null,"name":null,"isDefault":null,"fontFileIds":null,"status":null})" << true << "defaults";
        QTest::newRow("name a number") << R"({"name":3})" << false << "";
        QTest::newRow("isDefault as text") << R"({"isDefault":"true"})" << false << "";
        // One bad element is enough to reject the record; it is not skipped to leave ["a"].
        QTest::newRow("number among fonts") << R"({"fontFileIds":["a",2]})" << false << "";
        // Pairs with the "soon" row: a number is the wrong type and throws, while a string that is
        // no date still parses and takes the current time.
        QTest::newRow("createdAt a number") << R"({"createdAt":17})" << false << "";
        QTest::newRow("colours not an object") << R"({"brandColors":"#fff"})" << false << "";
        QTest::newRow("createdAt not a date") << R"({"createdAt":"soon"})" << true << "now";
    }
    void brandKitReads()
    {
        QFETCH(QString, wire);
        QFETCH(bool, parses);
        QFETCH(QString, check);
        const auto j = ordered_json::parse(wire.toStdString());
        if (!parses) {
            // The exact exception type matters, since a different exception escaping from fromJson
            // would also fail the row.
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, BrandKit::fromJson(j));
            return;
        }
        // The fallback for a missing or unreadable date is the current time, which has no fixed
        // value to compare with. This lower bound is taken before parsing, with five seconds of
        // slack.
        const QDateTime before = AppClock::now().addSecs(-5);
        const BrandKit k = BrandKit::fromJson(j);
        if (check == QLatin1String("full")) {
            QCOMPARE(k.name, QStringLiteral("Main"));
            QVERIFY(k.isDefault);
            QCOMPARE(*k.fontFileIds, QStringList({"a", "b"}));
            QCOMPARE(k.color("primary"), QStringLiteral("#000"));
            // A colour that is not in the kit reads as an empty string. QString comparison treats
            // null and empty as equal, so either form passes.
            QCOMPARE(k.color("accent"), QString());
            // Comparing with the optional, not with a plain bool, tells a stored false from a flag
            // that was never given.
            QCOMPARE(k.fontLicenseAttested, std::optional<bool>(false));
            QCOMPARE(k.status, QStringLiteral("ARCHIVED"));
            // Checked apart from the value, because QDateTime equality compares instants: the same
            // moment held in local time would pass the next line.
            QCOMPARE(k.createdAt.timeSpec(), Qt::UTC);
            QCOMPARE(k.createdAt, QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC));
            // Written back: UTC instants end in "Z"; absent optionals stay absent.
            const ordered_json out = k.toJson();
            // Milliseconds are written even when zero, so "10:00:00Z" on the way in becomes
            // "10:00:00.000Z" on the way out.
            QCOMPARE(out["createdAt"].get<std::string>(), std::string("2025-03-05T10:00:00.000Z"));
            QVERIFY(!out.contains("monogramFileId"));
            // False is a given value and is written; only an absent optional is left out.
            QVERIFY(out.contains("fontLicenseAttested"));
        } else if (check == QLatin1String("defaults")) {
            QCOMPARE(k.id, QString());
            QVERIFY(!k.isDefault);
            QVERIFY(!k.fontFileIds);  // absent, not an empty list
            QCOMPARE(k.status, QStringLiteral("ACTIVE"));
            QVERIFY(k.createdAt >= before);
        } else {
            // Reached by the "now" row, whose createdAt is the string "soon".
            QVERIFY(k.createdAt >= before);
        }
    }

    // What a create, a change and setting the default send: only what is given, in order; a key
    // cleared on a stored kit goes as null.
    void kitBodies_data()
    {
        // Selects how the values are built: 0 and 1 fill BrandKitValues directly, 2 and 3 go
        // through the form, so those two also cover trimming and clearing.
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("body");
        // isDefault goes out as false though the test sets only the name, whereas the next row
        // shows that an unset name is left out altogether.
        QTest::newRow("new kit with a name only") << 0 << QByteArray(R"({"name":"X","isDefault":false})");
        QTest::newRow("set as default") << 1 << QByteArray(R"({"isDefault":true})");
        // The licence flag is sent as false although the stored kit has none, because the kit has
        // a font. No colours were stored or entered, so there is no brandColors key.
        QTest::newRow("stored kit with logo and tone cleared")
            << 2
            << QByteArray(
                   R"({"name":"Main","isDefault":true,"logoFileId":null,"fontFileIds":["a"],"houseTone":null,"fontLicenseAttested":false})");
        // The blank secondary colour is dropped from brandColors instead of being sent as null or
        // as an empty string.
        QTest::newRow("new form, fonts and blank colours")
            << 3
            << QByteArray("{\"name\":\"N\",\"isDefault\":false,\"fontFileIds\":[\"f\"],\"brandColors\":{\"primary\":\"#111\","
                          "\"accent\":\"#D97548\"},\"fontLicenseAttested\":true}");
    }
    void kitBodies()
    {
        QFETCH(int, which);
        QFETCH(QByteArray, body);
        BrandKitValues v;
        if (which == 0) {
            v.name = QStringLiteral("X");
        } else if (which == 1) {
            v.isDefault = true;
        } else if (which == 2) {
            const BrandKit kit = BrandKit::fromJson(profileJson(
                R"({"id":"k","name":"Main","isDefault":true,"logoFileId":"L","fontFileIds":["a"],"houseTone":"Warm"})"));
            // fromKit hands back a raw pointer, which the unique_ptr deletes at the end of this
            // block; the values are taken out before that.
            std::unique_ptr<KitEditorState> form(KitEditorState::fromKit(kit, nullptr));
            form->setFileId(QStringLiteral("logo"), {});
            // A text of blanks only counts as cleared. As the stored kit had "Warm", the body
            // carries houseTone as null, which is not the same as leaving the key out.
            form->setHouseTone(QStringLiteral("   "));
            v = form->values();
        } else {
            KitEditorState form;
            form.setName(QStringLiteral("  N "));
            // Outer blanks are trimmed, so " #111 " is sent as "#111", just as "  N " becomes "N".
            form.setPrimaryColor(QStringLiteral(" #111 "));
            form.setSecondaryColor(QStringLiteral("   "));
            form.setAccentColor(QStringLiteral("#D97548"));
            form.appendFont(QStringLiteral("f"));
            form.setFontLicenseAttested(true);
            v = form.values();
        }
        // Compares the dumped bytes, so the order of the keys is part of what is checked, not only
        // their values.
        QCOMPARE(Json::dump(v.body()), body);
    }

    // When no colour has any text, buildBrandColors gives nothing at all, not an empty object.
    void buildBrandColorsEmpty()
    {
        KitEditorState form;
        form.setPrimaryColor(QStringLiteral("  "));
        QVERIFY(!form.buildBrandColors());
        // Without fonts, neither the list nor the licence flag is sent.
        form.setFontLicenseAttested(true);
        // The flag was set to true just above, yet it is dropped since the form has no font. In
        // the kitBodies row with font "f" the same setting is sent.
        const ordered_json body = form.values().body();
        QVERIFY(!body.contains("fontFileIds") && !body.contains("fontLicenseAttested"));
    }

    // The id may sit under data.successful, in a data list or in a bare list, and the first entry
    // counts. An empty expected id means the reply is readable but yields none.
    void uploadReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("id");  // "!" : throws
        QTest::newRow("successful, first of two") << R"({"data":{"successful":[{"id":"a"},{"id":"b"}],"failed":[]}})"
                                                  << "a";
        // An entry under "failed" neither supplies an id nor makes the reading throw.
        QTest::newRow("successful empty") << R"({"data":{"successful":[],"failed":[{"name":"x"}]}})"
                                          << "";
        QTest::newRow("data list") << R"({"data":[{"id":"c"}]})"
                                   << "c";
        QTest::newRow("bare list") << R"([{"id":"d"}])"
                                   << "d";
        QTest::newRow("empty bare list") << R"([])"
                                         << "";
        // An id directly inside the data object is not picked up; only the lists are searched.
        QTest::newRow("data object without list") << R"({"data":{"id":"e"}})"
                                                  << "";
        QTest::newRow("id null") << R"({"data":[{"id":null}]})"
                                 << "";
        // As with the kit's own fields, a wrong type throws, while the null id in the row above
        // merely counts as no id.
        QTest::newRow("id a number") << R"({"data":[{"id":5}]})"
                                     << "!";
        QTest::newRow("entry not an object") << R"([3])"
                                             << "!";
    }
    void uploadReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, id);
        const auto j = ordered_json::parse(reply.toStdString());
        if (id == QLatin1String("!")) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, BrandKitRepository::uploadedId(j));
            return;
        }
        // value_or turns "no id" into the empty string that the table uses for it.
        QCOMPARE(BrandKitRepository::uploadedId(j).value_or(QString()), id);
    }

    void uploadErrorTexts_data()
    {
        QTest::addColumn<QString>("body");  // "" : no response
        QTest::addColumn<QString>("text");
        const QString generic = QStringLiteral("Upload failed. Please try again.");
        QTest::newRow("error only") << R"({"error":"Too big"})"
                                    << "Too big";
        // With all three keys present, message wins. The later row with a null message shows the
        // search moving on to detail.
        QTest::newRow("message first") << R"({"detail":"d","error":"e","message":"m"})"
                                       << "m";
        // A number is accepted here and turned into text, unlike the record parsers, which reject
        // wrong types.
        QTest::newRow("message a number") << R"({"message":413})"
                                          << "413";
        QTest::newRow("message null, detail") << R"({"message":null,"detail":"d"})"
                                              << "d";
        // Valid JSON that is not an object has no keys to look up, so the general text is used and
        // nothing is thrown.
        QTest::newRow("a list") << R"(["x"])" << generic;
        QTest::newRow("no response") << "" << generic;
    }
    void uploadErrorTexts()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        // An empty string is not valid JSON and would make parse throw, so the "no response" row
        // passes a null pointer instead.
        if (body.isEmpty()) {
            QCOMPARE(BrandKitRepository::extractErrorMessage(nullptr), text);
            return;
        }
        const auto j = ordered_json::parse(body.toStdString());
        QCOMPARE(BrandKitRepository::extractErrorMessage(&j), text);
    }

    // Each name goes through both functions, so a row also fixes the fallback of the table it does
    // not belong to: application/octet-stream for assets and font/ttf for fonts. Letter case in
    // the extension makes no difference.
    void mimeTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("font");
        QTest::newRow("PNG in capitals") << "LOGO.PNG"
                                         << "image/png"
                                         << "font/ttf";
        QTest::newRow("svg") << "mark.svg"
                             << "image/svg+xml"
                             << "font/ttf";
        // With two dots the last part decides: "a.b.JPEG" is read as jpeg.
        QTest::newRow("jpeg") << "a.b.JPEG"
                              << "image/jpeg"
                              << "font/ttf";
        QTest::newRow("docx") << "letter.docx"
                              << "application/vnd.openxmlformats-officedocument.wordprocessingml.document"
                              << "font/ttf";
        QTest::newRow("pptx") << "deck.pptx"
                              << "application/vnd.openxmlformats-officedocument.presentationml.presentation"
                              << "font/ttf";
        QTest::newRow("WOFF2") << "Brand.WOFF2"
                               << "application/octet-stream"
                               << "font/woff2";
        QTest::newRow("otf") << "x.Otf"
                             << "application/octet-stream"
                             << "font/otf";
        QTest::newRow("woff") << "x.woff"
                              << "application/octet-stream"
                              << "font/woff";
        // Without a dot the whole name is taken as the extension, so "webp" still gives
        // image/webp.
        QTest::newRow("no dot") << "webp"
                                << "image/webp"
                                << "font/ttf";
    }
    void mimeTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, asset);
        QFETCH(QString, font);
        QCOMPARE(brandKitAssetMime(name), asset);
        QCOMPARE(brandKitFontMime(name), font);
    }

    void skillItems_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("parses");
        QTest::newRow("full")
            << R"({"key":"k","label":"L","description":"D","category":"images","status":"live","isEnabled":true})" << true;
        // No key is required: an empty object parses into an item that is switched off and has the
        // status "tbd".
        QTest::newRow("empty object") << "{}" << true;
        QTest::newRow("isEnabled as text") << R"({"isEnabled":"yes"})" << false;
        QTest::newRow("label a number") << R"({"label":1})" << false;
    }
    void skillItems()
    {
        QFETCH(QString, wire);
        QFETCH(bool, parses);
        const auto j = ordered_json::parse(wire.toStdString());
        if (!parses) {
            QVERIFY_THROWS_EXCEPTION(Json::FormatError, SkillCatalogItem::fromJson(j));
            return;
        }
        const auto s = SkillCatalogItem::fromJson(j);
        // Only the empty-object row takes this branch; the other row that parses is the full one,
        // whose label "L" is checked below.
        if (j.empty()) {
            QCOMPARE(s.status, QStringLiteral("tbd"));
            QVERIFY(!s.isEnabled);
            QCOMPARE(s.key, QString());
        } else {
            QVERIFY(s.isEnabled);
            // withEnabled returns a changed copy and leaves the const item alone; the label check
            // shows that other fields are carried over.
            QVERIFY(!s.withEnabled(false).isEnabled);
            QCOMPARE(s.withEnabled(false).label, QStringLiteral("L"));
        }
    }

    void playbookPlacing_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("bucket");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("validity");
        const char* dates = R"("createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-01T00:00:00Z")";
        // Puts the shared dates in front of each row's own fields, so a row shows only what it is
        // about. Both arguments are filled in one call, so a percent sign inside the first could
        // not be mistaken for a place marker.
        auto n = [dates](const char* rest) {
            return QString::fromLatin1("{%1,%2}").arg(QLatin1String(dates), QLatin1String(rest));
        };
        // Having the "playbook:" prefix is not enough: a word that is not a known bucket sends the
        // note to the other bucket.
        QTest::newRow("unknown bucket word") << n(R"("id":"1","tags":["x","playbook:outreach"])") << "__playbook:other__"
                                             << ""
                                             << "";
        QTest::newRow("two playbook tags, first wins")
            << n(R"("id":"2","tags":["playbook:business","playbook:temporary"])") << "playbook:business"
            << ""
            << "";
        // An id of four characters is not shown, and a fixed label stands in for it. The ten
        // characters of the next row are cut to the first eight plus an ellipsis.
        QTest::newRow("short subject id") << n(R"("id":"3","tags":["playbook:permanent"],"subjectId":"abcd")")
                                          << "playbook:permanent"
                                          << "Subject anchored"
                                          << "";
        QTest::newRow("long subject id") << n(R"("id":"4","tags":["playbook:permanent"],"subjectId":"0123456789")")
                                         << "playbook:permanent" << QStringLiteral("Subject 01234567\u2026") << "";
        // A subject name in the metadata takes precedence over the id, and its outer blanks are
        // removed.
        QTest::newRow("subject name trimmed")
            << n(R"("id":"5","tags":["playbook:permanent"],"subjectId":"0123456789","metadata":{"subjectName":"  Ward 4 "})")
            << "playbook:permanent"
            << "Ward 4"
            << "";
        QTest::newRow("until only")
            << n(R"("id":"6","tags":["playbook:temporary"],"metadata":{"validity":{"until":"2025-03-05T00:00:00Z"}})")
            << "playbook:temporary"
            << ""
            << "Valid until 5 Mar 2025";
        QTest::newRow("from and until")
            << n(R"("id":"7","tags":["playbook:temporary"],"metadata":{"validity":{"from":"2025-01-01T00:00:00Z","until":"2025-03-05T23:30:00Z"}})")
            << "playbook:temporary"
            << ""
            << "Valid from 1 Jan 2025 until 5 Mar 2025";
        // "later" is not a date, so the upper limit counts as absent and the line names only the
        // start. 23:00 UTC on 31 December must stay in 2025 whatever the time zone of the machine.
        QTest::newRow("from only")
            << n(R"("id":"8","tags":["playbook:temporary"],"metadata":{"validity":{"from":"2025-12-31T23:00:00Z","until":"later"}})")
            << "playbook:temporary"
            << ""
            << "Valid from 31 Dec 2025";
        // The day the text names, whatever its offset: not the UTC day of that instant.
        QTest::newRow("offset days")
            << n(R"("id":"9","tags":["playbook:temporary"],"metadata":{"validity":{"from":"2027-01-10T00:00:00+05:30","until":"2027-01-20T23:00:00-05:00"}})")
            << "playbook:temporary"
            << ""
            << "Valid from 10 Jan 2027 until 20 Jan 2027";
    }
    void playbookPlacing()
    {
        QFETCH(QString, note);
        QFETCH(QString, bucket);
        QFETCH(QString, subject);
        QFETCH(QString, validity);
        const auto e = PlaybookNoteEntry::fromJson(ordered_json::parse(note.toStdString()));
        QCOMPARE(PlaybookRules::bucketFor(e), bucket);
        // An empty subject column means the label is not checked for that row, whereas an empty
        // validity column does require an empty line.
        if (!subject.isEmpty())
            QCOMPARE(PlaybookRules::subjectLabel(e), subject);
        // In the offset row, midnight on 10 January at +05:30 is 18:30 UTC on the 9th, and 23:00
        // on the 20th at -05:00 is 04:00 UTC on the 21st. The line must still say 10 and 20
        // January.
        QCOMPARE(PlaybookRules::validityLine(e.from, e.until), validity);
    }

    // The compiled-in help: its counts, the ads topic's prompts, the one how-to with an action.
    void helpCatalogue()
    {
        // These counts and the positions used below are tied to the catalogue's content, so
        // adding, removing or moving an entry means changing them too.
        QCOMPARE(helpPrompts().size(), 35);
        QCOMPARE(helpHowTos().size(), 5);
        QStringList ads;
        for (const auto& p : helpPrompts()) {
            QVERIFY(!p.examples.isEmpty() && !p.topics.isEmpty());
            if (p.topics.contains(HelpTopic::ads))
                ads << p.title;
        }
        // The titles are gathered in catalogue order, so this fixes which prompts carry the ads
        // topic and also their order.
        QCOMPARE(ads, (QStringList{"How do I keep on top of my paid ads?", "How do I adjust an ad campaign?"}));
        // Index 29 is the thirtieth prompt; an entry inserted before it shifts which one is
        // checked.
        QCOMPARE(helpPrompts().at(29).examples.size(), 3);
        int withAction = 0;
        for (const auto& h : helpHowTos()) {
            QCOMPARE(h.steps.size(), 4);
            withAction += h.action ? 1 : 0;
        }
        // Together with the next line this shows that the first how-to is the one with an action.
        // The count alone would not say which, and the next line dereferences that optional.
        QCOMPARE(withAction, 1);
        QCOMPARE(helpHowTos().first().action->label, QStringLiteral("Get my invite PDF"));
        const HelpHowTo& brandKit = helpHowTos().last();
        QCOMPARE(brandKit.title, QStringLiteral("Setting up your Brand Kit"));
        // The primary topic is a single one, while the topics list may hold more: this how-to is
        // also found under personalizing.
        QCOMPARE(brandKit.primaryTopic(), HelpTopic::creating);
        QVERIFY(brandKit.topics.contains(HelpTopic::personalizing));
        QCOMPARE(helpHowTos().at(1).steps.last().text,
                 QStringLiteral("Once linked, ask me in chat, like \"What is on my calendar tomorrow?\""));
        QCOMPARE(helpTopicLabel(HelpTopic::ads), QStringLiteral("Ads"));
        QCOMPARE(helpTopicFromName(QStringLiteral("ads")), std::optional(HelpTopic::ads));
        // The lookup is case-sensitive and takes the topic's name, not its label: "ads" is found,
        // but the label text "Ads" is not.
        QVERIFY(!helpTopicFromName(QStringLiteral("Ads")));
    }

    void sectionTitles()
    {
        QCOMPARE(PlaybookRules::bucketKeys().size(), 8);
        QCOMPARE(PlaybookRules::sectionTitle(QStringLiteral("playbook:preferences")),
                 QStringLiteral("Preferences (notifications, scheduling, etc.)"));
        QCOMPARE(PlaybookRules::sectionTitle(QStringLiteral("__playbook:other__")), QStringLiteral("Other"));
        // A key without a title of its own is returned unchanged. bucketFor puts a note with this
        // tag in the other bucket, so the two functions treat an unknown word differently.
        QCOMPARE(PlaybookRules::sectionTitle(QStringLiteral("playbook:outreach")), QStringLiteral("playbook:outreach"));
    }
};

APP_TEST_CLASS(ProfileRecordsTest)
#include "test_profile_records.moc"
