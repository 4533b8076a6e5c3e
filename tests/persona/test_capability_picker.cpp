// The capability picker's rules (statuses, sections and their order, picks, what "Continue" hands
// back and asks for), the remarks above it, and the card: its catalogue, and its assisted-setup
// requests awaited once per category while it is shown.
#include "models/onboarding/capability_entry.h"
#include "models/onboarding/pampering_hook.h"
#include "test_env.h"
#include "test_main.h"
#include "services/user_feedback.h"
#include "view_models/record_list_model.h"
#include "widgets/onboarding/module_picker_card_model.h"

#include <QSignalSpy>
#include <QtTest/QtTest>
#include <stdexcept>

namespace {
// A catalogue entry as the service sends it, read the way the walker's client reads it.
CapabilityEntry wireEntry(const ordered_json& j) { return CapabilityEntry::fromWire(ModulePickerCatalogEntry::fromJson(j)); }

// The picker fixture: listening, presence, business and unsorted entries, hidden and assisted ones.
QList<CapabilityEntry> fixtureCatalogue()
{
    // Tests below rely on this order and mix. Four entries start checked (mentions, posting,
    // engine, voice), and "engine" is the one that gets no row, which leaves 8 of 9. "ledger" and
    // "voice" are both coming soon, but only "ledger" has an assisted setup, so it can be ticked
    // and "voice" cannot. "crm" and "desk" share the category "crm", which exercises the merging
    // of requests; "cameras" has neither group nor category.
    return {
        wireEntry({{"id", "reviews"}, {"displayName", "Reviews"}, {"outcomeGroup", "listening"}}),
        wireEntry({{"id", "mentions"}, {"displayName", "Mentions"}, {"outcomeGroup", "listening"}, {"defaultChecked", true}}),
        wireEntry({{"id", "posting"}, {"displayName", "Posting"}, {"outcomeGroup", "presence"}, {"defaultChecked", true}}),
        wireEntry({{"id", "ledger"},
                   {"displayName", "Books"},
                   {"outcomeGroup", "business"},
                   {"requiresAssistedSetup", true},
                   {"assistedCategory", "erp"},
                   {"status", "coming-soon"}}),
        wireEntry({{"id", "crm"},
                   {"displayName", "Customers"},
                   {"outcomeGroup", "business"},
                   {"requiresAssistedSetup", true},
                   {"assistedCategory", "crm"}}),
        wireEntry({{"id", "desk"},
                   {"displayName", "Help desk"},
                   {"outcomeGroup", "business"},
                   {"requiresAssistedSetup", true},
                   {"assistedCategory", "crm"}}),
        wireEntry({{"id", "cameras"}, {"displayName", "Cameras"}, {"requiresAssistedSetup", true}}),
        wireEntry({{"id", "engine"}, {"displayName", "Engine"}, {"isUserPickable", false}, {"defaultChecked", true}}),
        wireEntry({{"id", "voice"}, {"displayName", "Voice"}, {"status", "coming-soon"}, {"defaultChecked", true}}),
    };
}

// Keeps the toast titles the card shows.
class PickerToasts : public UserFeedback {
public:
    // Takes the place of the installed feedback for as long as the object lives. The destructor
    // installs nullptr instead of putting an earlier one back, so two of these must not overlap,
    // and one has to be made before the action whose toast is to be caught.
    PickerToasts() { UserFeedback::install(this); }
    ~PickerToasts() override { UserFeedback::install(nullptr); }
    // Only the title is kept, in the order shown; the message, variant, number and actions are
    // dropped.
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { titles << title; }
    bool navigate(const QString&) override { return true; }
    QStringList titles;
};

// Stands in for the service behind the card. A test changes the fields between calls, and the next
// call sees the change because both callbacks read them through `this`. For the same reason the
// object must outlive the card, so the tests declare it first.
struct FakePickerService {
    QList<CapabilityEntry> entries;
    bool catalogueFails = false;
    // Categories whose request throws; the others succeed.
    QSet<QString> failingCategories;
    QStringList asked;  // "category|vendorNames" in order
    // The two callbacks are given in the order of the Api's members: the catalogue load first,
    // then the assisted-setup request.
    ModulePickerCardModel::Api api()
    {
        return {[this]() -> QCoro::Task<ModulePickerCatalog> {
                    // Read at the time of the call, so a test can fail the first load, clear the
                    // flag and have the reload succeed.
                    if (catalogueFails)
                        throw std::runtime_error("service down");
                    // Turns the entries back into their wire form, so that the card does its own
                    // conversion from the wire. The description is not copied, so a card fed from
                    // here cannot be tested for it.
                    ModulePickerCatalog c;
                    for (const auto& e : entries) {
                        ModulePickerCatalogEntry w;
                        w.id = e.id;
                        w.displayName = e.displayName;
                        // Two spellings are enough for the fixture: a "partial" entry would come
                        // out as "shipped" here.
                        w.status = e.status == CapabilityStatus::comingSoon ? QStringLiteral("coming-soon")
                                                                            : QStringLiteral("shipped");
                        w.isUserPickable = e.isUserPickable;
                        w.requiresAssistedSetup = e.requiresAssistedSetup;
                        w.outcomeGroup = e.outcomeGroup;
                        w.assistedCategory = e.assistedCategory;
                        w.defaultChecked = e.defaultChecked;
                        c.entries << w;
                    }
                    co_return c;
                },
                [this](QString category, std::optional<QString> vendorNames) -> QCoro::Task<void> {
                    // Noted before the failure check, so a refused request is listed too; the
                    // retry test counts on seeing "erp|Tally" once for each attempt. "-" stands
                    // for no vendor names, which keeps that apart from an empty text.
                    asked << category + QLatin1Char('|') + vendorNames.value_or(QStringLiteral("-"));
                    if (failingCategories.contains(category))
                        throw std::runtime_error("request refused");
                    co_return;
                }};
    }
};
}  // namespace

// The first tests call the picker's rules and the hook parser directly, with no card and no
// service. Those from cardLoadsItsCatalogueAndRetries() on build a card over a FakePickerService
// and let the event loop run until its load is over.
class CapabilityPickerTest : public QObject {
    Q_OBJECT
private slots:
    // An unrecognised status falls back to shipped and is no error, so an entry with a status this
    // client does not know still shows as available.
    void statusFromWire_data()
    {
        QTest::addColumn<QString>("wire");
        // Carried as an int, which QtTest can print when a comparison fails.
        QTest::addColumn<int>("status");
        QTest::newRow("shipped") << "shipped" << int(CapabilityStatus::shipped);
        QTest::newRow("partial") << "partial" << int(CapabilityStatus::partial);
        QTest::newRow("coming soon") << "coming-soon" << int(CapabilityStatus::comingSoon);
        // Only the hyphenated spelling is recognised; with an underscore the text counts as
        // unknown and gives shipped.
        QTest::newRow("other spelling") << "coming_soon" << int(CapabilityStatus::shipped);
        QTest::newRow("empty") << "" << int(CapabilityStatus::shipped);
    }
    void statusFromWire()
    {
        QFETCH(QString, wire);
        QFETCH(int, status);
        QCOMPARE(int(wireEntry({{"id", "x"}, {"status", Json::sstr(wire)}}).status), status);
    }

    // An entry with nothing but an id is pickable, unassisted, unchecked and shipped. Its group
    // and category are absent, not empty texts, and callers tell the two apart through the
    // optional.
    void fromWireCarriesEveryFieldAndItsDefaults()
    {
        const auto bare = wireEntry({{"id", "a"}});
        QVERIFY(bare.isUserPickable && !bare.requiresAssistedSetup && !bare.defaultChecked);
        QVERIFY(!bare.outcomeGroup && !bare.assistedCategory);
        QCOMPARE(bare.status, CapabilityStatus::shipped);
        // Each flag is the opposite of its default above, so a key that was not read would fail
        // the checks instead of passing by luck.
        const auto full = wireEntry({{"id", "b"},
                                     {"displayName", "B"},
                                     {"userFacingDescription", "Does b."},
                                     {"isUserPickable", false},
                                     {"requiresAssistedSetup", true},
                                     {"outcomeGroup", "presence"},
                                     {"assistedCategory", "pos"},
                                     {"defaultChecked", true},
                                     {"professionFit", {"FOUNDER"}}});
        QCOMPARE(full.displayName, QStringLiteral("B"));
        QCOMPARE(full.description, QStringLiteral("Does b."));
        QVERIFY(!full.isUserPickable && full.requiresAssistedSetup && full.defaultChecked);
        QCOMPARE(full.outcomeGroup.value_or(QString()), QStringLiteral("presence"));
        QCOMPARE(full.assistedCategory.value_or(QString()), QStringLiteral("pos"));
    }

    // Each expected string holds one section's title and its ids, so a row checks the order of the
    // sections and the order inside them together.
    void sectionsAndRanks_data()
    {
        QTest::addColumn<QList<CapabilityEntry>>("entries");
        QTest::addColumn<QStringList>("expected");  // "TITLE: id id"
        // "checked" overtakes "plain" although it comes later in the catalogue. "soon" lands in
        // the last section because it has no outcome group, not because of its status: the
        // coming-soon entry two rows down stays in its own section.
        QTest::newRow("checked first, coming soon unsorted")
            << QList<CapabilityEntry>{wireEntry({{"id", "plain"}, {"outcomeGroup", "presence"}}),
                                      wireEntry({{"id", "soon"}, {"status", "coming-soon"}}),
                                      wireEntry({{"id", "checked"}, {"outcomeGroup", "presence"}, {"defaultChecked", true}})}
            << QStringList{"SHOW UP WHERE YOUR AUDIENCE LIVES: checked plain", "MORE WAYS WE HELP: soon"};
        // The entries arrive as business, weather, operational, listening and come out as
        // listening, operational, business, then the catch-all for "weather", a group the picker
        // does not know. Sections without entries are left out, so no presence title appears.
        QTest::newRow("fixed section order, unknown group last")
            << QList<CapabilityEntry>{wireEntry({{"id", "n"}, {"outcomeGroup", "business"}}),
                                      wireEntry({{"id", "x"}, {"outcomeGroup", "weather"}}),
                                      wireEntry({{"id", "o"}, {"outcomeGroup", "operational"}}),
                                      wireEntry({{"id", "l"}, {"outcomeGroup", "listening"}})}
            << QStringList{"STAY ON TOP OF WHAT'S BEING SAID: l", "WATCH WHAT'S HAPPENING ON THE GROUND: o",
                           "STAY ON TOP OF YOUR NUMBERS: n", "MORE WAYS WE HELP: x"};
        // Three ranks apply within a section: checked, unchecked, coming soon. "s" is checked and
        // first in the catalogue, yet its status puts it last. Equal ranks need a stable sort: c1
        // stays before c2 and u1 before u2.
        QTest::newRow("coming soon ranks last even when checked; ties keep catalogue order")
            << QList<CapabilityEntry>{wireEntry({{"id", "s"},
                                                 {"outcomeGroup", "listening"},
                                                 {"status", "coming-soon"},
                                                 {"defaultChecked", true}}),
                                      wireEntry({{"id", "u1"}, {"outcomeGroup", "listening"}}),
                                      wireEntry({{"id", "c1"}, {"outcomeGroup", "listening"}, {"defaultChecked", true}}),
                                      wireEntry({{"id", "u2"}, {"outcomeGroup", "listening"}}),
                                      wireEntry({{"id", "c2"}, {"outcomeGroup", "listening"}, {"defaultChecked", true}})}
            << QStringList{"STAY ON TOP OF WHAT'S BEING SAID: c1 c2 u1 u2 s"};
        // An entry the owner cannot pick is dropped even when it is checked by default, unless it
        // is coming soon, when it is still listed. Being hidden does not take it out of the picks,
        // as picksAndToggles() shows with "engine".
        QTest::newRow("hidden: neither pickable nor coming soon")
            << QList<CapabilityEntry>{wireEntry({{"id", "hidden"}, {"isUserPickable", false}, {"defaultChecked", true}}),
                                      wireEntry({{"id", "hiddenSoon"}, {"isUserPickable", false}, {"status", "coming-soon"}})}
            << QStringList{"MORE WAYS WE HELP: hiddenSoon"};
        // No entries give no sections at all, not an empty catch-all.
        QTest::newRow("empty catalogue") << QList<CapabilityEntry>{} << QStringList{};
    }
    void sectionsAndRanks()
    {
        QFETCH(QList<CapabilityEntry>, entries);
        QFETCH(QStringList, expected);
        QStringList got;
        // Flattened to the "TITLE: id id" form of the expected column, so a mismatch prints
        // readable text.
        for (const auto& s : CapabilityPicker::sections(entries)) {
            QStringList ids;
            for (const auto& e : s.entries)
                ids << e.id;
            got << s.title + QStringLiteral(": ") + ids.join(QLatin1Char(' '));
        }
        QCOMPARE(got, expected);
    }

    void picksAndToggles()
    {
        const auto entries = fixtureCatalogue();
        // Hidden and disabled default-checked entries are picked too, in catalogue order.
        QStringList picked = CapabilityPicker::defaultPicks(entries);
        QCOMPARE(picked, (QStringList{"mentions", "posting", "engine", "voice"}));
        // Returns a copy. An unknown id would give a default-made entry, not a failure, so the ids
        // used below must exist in the fixture.
        const auto byId = [&](const QString& id) {
            for (const auto& e : entries)
                if (e.id == id)
                    return e;
            return CapabilityEntry{};
        };
        // A disabled entry ignores taps; a coming-soon one with an assisted setup toggles.
        QCOMPARE(CapabilityPicker::togglePick(picked, byId("voice")), picked);
        // Both entries are coming soon. The assisted setup is what keeps "ledger" enabled, since
        // the owner can already ask for it.
        QVERIFY(byId("voice").isDisabled() && !byId("ledger").isDisabled());
        // A newly ticked id goes to the end of the list, not to its place in the catalogue.
        picked = CapabilityPicker::togglePick(picked, byId("ledger"));
        QCOMPARE(picked.last(), QStringLiteral("ledger"));
        // Off and on again moves the id to the end.
        picked = CapabilityPicker::togglePick(CapabilityPicker::togglePick(picked, byId("mentions")), byId("mentions"));
        // The first toggle takes "mentions" off the front and leaves posting, engine, voice,
        // ledger; the second appends it after "ledger".
        QCOMPARE(picked, (QStringList{"posting", "engine", "voice", "ledger", "mentions"}));
    }

    // "Continue" splits the picks in two: entries with an assisted setup turn into requests and
    // leave the list, and the rest are handed back in the order picked.
    void handleContinue_data()
    {
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QStringList>("notes");  // "id=text"
        QTest::addColumn<QStringList>("handedBack");
        QTest::addColumn<QStringList>("requests");  // "category|vendors" ("-" none)
        // "gone" is in no catalogue and "engine" is hidden, yet both are handed back: an id that
        // cannot be matched to an assisted entry is passed on, not filtered out.
        QTest::newRow("plain and unknown ids join, hidden too") << QStringList{"mentions", "gone", "engine"} << QStringList{}
                                                                << QStringList{"mentions", "gone", "engine"} << QStringList{};
        // The note is trimmed before it becomes the vendor names, and "crm" itself is not handed
        // back.
        QTest::newRow("assisted crm with a padded name") << QStringList{"posting", "crm"} << QStringList{"crm=  HubSpot  "}
                                                         << QStringList{"posting"} << QStringList{"crm|HubSpot"};
        // A note of spaces only is trimmed to nothing and then counts as absent: the request still
        // goes out, with the category alone.
        QTest::newRow("blank note sends only the category")
            << QStringList{"crm"} << QStringList{"crm=   "} << QStringList{} << QStringList{"crm|-"};
        // Without a category there is nothing to request, so "cameras" appears in neither result
        // and its note goes nowhere.
        QTest::newRow("assisted without category is dropped silently")
            << QStringList{"cameras", "posting"} << QStringList{"cameras=the shop floor"} << QStringList{"posting"}
            << QStringList{};
        // The picks set the order, not the catalogue, where "ledger" comes first and "crm"
        // precedes "desk". "desk" opens the crm request, "ledger" the erp one, and "crm" then
        // joins the request already open, which gives "Zendesk, HubSpot".
        QTest::newRow("one request per category, notes joined")
            << QStringList{"desk", "ledger", "crm"} << QStringList{"desk=Zendesk", "crm=HubSpot", "ledger=Tally"} << QStringList{}
            << QStringList{"crm|Zendesk, HubSpot", "erp|Tally"};
    }
    void handleContinue()
    {
        QFETCH(QStringList, picked);
        QFETCH(QStringList, notes);
        QFETCH(QStringList, handedBack);
        QFETCH(QStringList, requests);
        // Notes are keyed by entry id. A QHash has no order of its own, so the order of the joined
        // names can only come from the picks.
        QHash<QString, QString> noteMap;
        // Split at the first "=" only, with the spaces kept, so the padded and blank notes reach
        // the rule untrimmed.
        for (const auto& n : notes)
            noteMap.insert(n.section(QLatin1Char('='), 0, 0), n.section(QLatin1Char('='), 1));
        const PickerContinue out = CapabilityPicker::handleContinue(fixtureCatalogue(), picked, noteMap);
        QCOMPARE(out.picked, handedBack);
        QStringList got;
        for (const auto& r : out.requests)
            got << r.category + QLatin1Char('|') + r.vendorNames.value_or(QStringLiteral("-"));
        QCOMPARE(got, requests);
    }

    // The explanation is checked by its opening words only, so its later wording may change
    // freely; the hint must match in full.
    void assistedTexts_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("explanationStart");
        QTest::addColumn<QString>("hint");
        QTest::newRow("erp") << "erp"
                             << "Your accounting or ERP tool"
                             << "Which accounting or ERP tool do you use? e.g. Zoho Books, QuickBooks, Tally.";
        QTest::newRow("crm") << "crm"
                             << "Your customer database"
                             << "Which CRM or customer tool do you use? e.g. Zoho CRM, HubSpot, Salesforce.";
        QTest::newRow("pos") << "pos"
                             << "Your billing or POS system"
                             << "Which billing or POS system do you use?";
        QTest::newRow("cameras")
            << "camera_iot"
            << "Cameras need a special setup."
            << "Tell us what you'd like to keep an eye on, like footfall, staff activity, or specific behaviour to watch for.";
        // A category with no texts of its own gets the general explanation and hint.
        QTest::newRow("other") << "hr"
                               << "This needs a special setup."
                               << "Tell us which tool you use, or what you need.";
    }
    void assistedTexts()
    {
        QFETCH(QString, category);
        QFETCH(QString, explanationStart);
        QFETCH(QString, hint);
        QVERIFY(CapabilityPicker::assistedExplanation(category).startsWith(explanationStart));
        QCOMPARE(CapabilityPicker::assistedHint(category), hint);
        // An entry without a category gets the same general hint as an unknown one. This does not
        // depend on the row and simply runs again with each.
        QCOMPARE(CapabilityPicker::assistedHint(std::nullopt), QStringLiteral("Tell us which tool you use, or what you need."));
    }

    // Null takes the field's default, while a value of the wrong type fails the whole hook. The
    // confidence and source of the failing rows are only fillers, as the parser throws before they
    // are compared.
    void pamperingHookParse_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<double>("confidence");
        QTest::addColumn<QString>("source");
        QTest::newRow("whole") << R"({"text":"Loved","confidence":0.8,"source":"Google"})" << true << 0.8 << "Google";
        // A confidence above 1 is read as a percentage: 85 becomes 0.85.
        QTest::newRow("percentage") << R"({"text":"Loved","confidence":85})" << true << 0.85 << "";
        // The boundary case: exactly 1 is already a full fraction and must not turn into 0.01.
        QTest::newRow("one stays one") << R"({"text":"Loved","confidence":1})" << true << 1.0 << "";
        QTest::newRow("nulls take defaults") << R"({"text":null,"confidence":null,"source":null})" << true << 0.0 << "";
        QTest::newRow("confidence as text fails") << R"({"text":"x","confidence":"high"})" << false << 0.0 << "";
        QTest::newRow("text as number fails") << R"({"text":5})" << false << 0.0 << "";
        QTest::newRow("source as list fails") << R"({"text":"x","source":["a"]})" << false << 0.0 << "";
    }
    void pamperingHookParse()
    {
        QFETCH(QString, json);
        QFETCH(bool, parses);
        QFETCH(double, confidence);
        QFETCH(QString, source);
        // Either outcome is checked against the row: returning from the parser requires `parses`,
        // and a ModelParseError requires its opposite. Another kind of exception is not caught
        // here and so does not pass for a refusal.
        try {
            const auto hook = PamperingHook::fromJson(Json::parse(json.toUtf8()));
            QVERIFY(parses);
            // qFuzzyCompare() works relative to the size of its arguments and is of no use around
            // zero. Adding 1 to both sides lets the row that expects 0.0 be compared like the
            // others.
            QVERIFY(qFuzzyCompare(1 + hook.confidence, 1 + confidence));
            QCOMPARE(hook.source, source);
        } catch (const ModelParseError&) {
            QVERIFY(!parses);
        }
    }

    // The threshold is inclusive, and the cap takes the first three that pass, not the three most
    // confident.
    void filterAndCap_data()
    {
        QTest::addColumn<QList<double>>("confidences");
        QTest::addColumn<QList<int>>("kept");  // indices
        // 0.5 is dropped, 0.9, 0.6 and 0.7 fill the three places, and 0.95 comes too late although
        // it is the highest: indices 0, 2 and 3 remain.
        QTest::newRow("0.6 passes, cap at three") << QList<double>{0.9, 0.5, 0.6, 0.7, 0.95} << QList<int>{0, 2, 3};
        QTest::newRow("all below") << QList<double>{0.1, 0.59} << QList<int>{};
        QTest::newRow("none") << QList<double>{} << QList<int>{};
        QTest::newRow("percent 60 counts as 0.6") << QList<double>{60} << QList<int>{0};
        // A comparison with NaN is false, so the value is neither scaled as a percentage below nor
        // found to reach the threshold.
        QTest::newRow("not a number never passes") << QList<double>{qQNaN(), 0.7} << QList<int>{1};
    }
    void filterAndCap()
    {
        QFETCH(QList<double>, confidences);
        QFETCH(QList<int>, kept);
        QList<PamperingHook> hooks;
        for (int i = 0; i < confidences.size(); ++i) {
            PamperingHook h;
            // The text carries the index, which tells afterwards which hooks were kept.
            h.text = QString::number(i);
            // These hooks are built by hand and skip the parser, so its percentage rule is applied
            // here: 60 becomes 0.6 and just passes.
            h.confidence = confidences[i] > 1 ? confidences[i] / 100 : confidences[i];
            hooks << h;
        }
        QList<int> got;
        for (const auto& h : PamperingHookStrip::filterAndCap(hooks, 0.6))
            got << h.text.toInt();
        QCOMPARE(got, kept);
        // The list a card gets: malformed objects and non-objects left out before the filter.
        const auto parsed = PamperingHook::listFrom(Json::parse(
            QByteArray(R"([{"text":"a","confidence":60},"b",{"text":"c","confidence":"x"},{"text":"","confidence":0.9}])")));
        // "a" and the hook with the empty text remain. One bad element costs only itself here,
        // whereas fromJson() throws for it.
        QCOMPARE(parsed.size(), 2);
        // Called without a threshold, so this covers the default as well: "a", read as 0.6, still
        // passes.
        QCOMPARE(PamperingHookStrip::filterAndCap(parsed).size(), 2);  // empty texts are kept
    }

    // --- the card ---

    void cardLoadsItsCatalogueAndRetries()
    {
        TestEnv env;
        FakePickerService service;
        service.entries = fixtureCatalogue();
        // Has to be set before the card is made, because the constructor starts the first load by
        // itself.
        service.catalogueFails = true;
        ModulePickerCardModel card(service.api(), nullptr);
        // Loading is on as soon as the constructor returns, so a page never sees an idle card with
        // neither sections nor an error.
        QVERIFY(card.loading());
        QTRY_VERIFY(!card.loading());
        QCOMPARE(card.errorMessage(), ModulePickerCardModel::loadFailure);
        QVERIFY(card.sections().isEmpty());
        service.catalogueFails = false;
        // A reload that succeeds clears the earlier error and fills in the default picks.
        card.reload();
        QTRY_VERIFY(!card.loading());
        QVERIFY(card.errorMessage().isEmpty());
        QCOMPARE(card.picked(), (QStringList{"mentions", "posting", "engine", "voice"}));
        // Listening, presence, business and the catch-all; the fixture has no operational entry,
        // so that section is missing.
        QCOMPARE(card.sections().size(), 4);
        // A catalogue arriving again resets the picks and the notes.
        card.togglePick(QStringLiteral("crm"));
        card.setNote(QStringLiteral("crm"), QStringLiteral("HubSpot"));
        card.reload();
        QTRY_VERIFY(!card.loading());
        QCOMPARE(card.picked(), (QStringList{"mentions", "posting", "engine", "voice"}));
    }

    void continueAwaitsAssistedRequestsOncePerCategory()
    {
        TestEnv env;
        // Made before the card, so it is in place when the failing request raises its toast.
        PickerToasts toasts;
        FakePickerService service;
        service.entries = fixtureCatalogue();
        ModulePickerCardModel card(service.api(), nullptr);
        QTRY_VERIFY(!card.loading());
        QSignalSpy committed(&card, &ModulePickerCardModel::committed);
        // Ticked in this order so that the crm request goes out first and has succeeded by the
        // time the erp one fails.
        card.togglePick(QStringLiteral("crm"));
        card.togglePick(QStringLiteral("ledger"));
        card.setNote(QStringLiteral("crm"), QStringLiteral(" HubSpot "));
        card.setNote(QStringLiteral("ledger"), QStringLiteral("Tally"));
        service.failingCategories = {QStringLiteral("erp")};

        // The erp request fails: nothing is handed back, the owner stays with a toast.
        QVERIFY(!apptest::waitForOrThrow(card.continueTask()));
        QCOMPARE(committed.count(), 0);
        // The note " HubSpot " was sent trimmed. The erp request is listed although it was
        // refused, as the fake notes it before throwing.
        QCOMPARE(service.asked, (QStringList{"crm|HubSpot", "erp|Tally"}));
        // A failure must end the busy state too, or the owner could not press "Continue" again.
        QVERIFY(!card.busy());
        QCOMPARE(toasts.titles, QStringList{ModulePickerCardModel::assistedFailure});

        // Again: crm went through already and is not asked twice.
        service.failingCategories.clear();
        QVERIFY(apptest::waitForOrThrow(card.continueTask()));
        // Only "erp|Tally" is added. The card remembers each category that went through, not just
        // whether the whole press succeeded.
        QCOMPARE(service.asked, (QStringList{"crm|HubSpot", "erp|Tally", "erp|Tally"}));
        QCOMPARE(committed.count(), 1);
        const QVariantList picked = committed.at(0).at(0).toMap().value("picked").toList();
        // "crm" and "ledger" were ticked but are not handed back: they went out as requests. What
        // is left is the default picks.
        QCOMPARE(picked, (QVariantList{"mentions", "posting", "engine", "voice"}));

        // A third press hands back again without asking anyone.
        QVERIFY(apptest::waitForOrThrow(card.continueTask()));
        // By now erp is remembered as well, so the count stays at three while the signal is sent
        // once more.
        QCOMPARE(service.asked.size(), 3);
        QCOMPARE(committed.count(), 2);
    }

    // A tick or "More info" changes the one row it touches: the list is neither reset nor redrawn
    // elsewhere, so the view keeps every row's delegate (and the keyboard focus on it).
    void aTickChangesOneRow()
    {
        TestEnv env;
        FakePickerService service;
        service.entries = fixtureCatalogue();
        ModulePickerCardModel card(service.api(), nullptr);
        QTRY_VERIFY(!card.loading());
        RecordListModel* rows = card.rows();
        QCOMPARE(rows->count(), 8);  // "engine" is not the owner's to pick
        // The spies are attached after the load, whose own filling of the list would otherwise be
        // counted.
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy sections(&card, &ModulePickerCardModel::catalogueChanged);
        // Finds a row by its entry id, so the checks depend on no fixed position; -1 if there is
        // none.
        auto rowOf = [&](const QString& id) {
            for (int i = 0; i < rows->count(); ++i)
                if (rows->get(i).toMap().value("entryId") == id)
                    return i;
            return -1;
        };
        const int crm = rowOf(QStringLiteral("crm"));
        card.togglePick(QStringLiteral("crm"));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changed.count(), 1);
        // The first two arguments of dataChanged are the corners of the changed range. Both being
        // the crm row proves that nothing beside it was redrawn.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), crm);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), crm);
        const QVariantMap row = rows->get(crm).toMap();
        // For an entry with an assisted setup the tick also opens the note field, within the same
        // single change.
        QVERIFY(row.value("picked").toBool() && row.value("checked").toBool() && row.value("showNote").toBool());
        // "voice" is greyed and cannot be ticked, but its "More info" still opens.
        card.toggleExpand(QStringLiteral("voice"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), rowOf(QStringLiteral("voice")));
        QVERIFY(rows->get(rowOf(QStringLiteral("voice"))).toMap().value("expanded").toBool());
        // Typing a note touches no row; a greyed row ignores its tick.
        card.setNote(QStringLiteral("crm"), QStringLiteral("HubSpot"));
        card.togglePick(QStringLiteral("voice"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(resets.count(), 0);
        // Ticks, notes and expanding must not announce a new catalogue: that signal is for a load.
        QCOMPARE(sections.count(), 0);
        // The first row of each section carries its title, in section order.
        QStringList titles;
        for (int i = 0; i < rows->count(); ++i)
            if (rows->get(i).toMap().value("firstInSection").toBool())
                titles << rows->get(i).toMap().value("sectionTitle").toString();
        QCOMPARE(titles, (QStringList{"STAY ON TOP OF WHAT'S BEING SAID", "SHOW UP WHERE YOUR AUDIENCE LIVES",
                                      "STAY ON TOP OF YOUR NUMBERS", "MORE WAYS WE HELP"}));
    }

    void continueNeedsAPick()
    {
        TestEnv env;
        FakePickerService service;
        // Not checked by default, so the card starts with no picks at all.
        service.entries = {wireEntry({{"id", "solo"}, {"displayName", "Solo"}})};
        ModulePickerCardModel card(service.api(), nullptr);
        QTRY_VERIFY(!card.loading());
        QVERIFY(!card.canContinue());
        QSignalSpy committed(&card, &ModulePickerCardModel::committed);
        // The task refuses by itself and does not rely on the button being disabled: it returns
        // false and hands nothing back.
        QVERIFY(!apptest::waitForOrThrow(card.continueTask()));
        QCOMPARE(committed.count(), 0);
        card.togglePick(QStringLiteral("solo"));
        QVERIFY(card.canContinue());
    }

    void cardHooksComeFromTheConfiguration()
    {
        TestEnv env;
        FakePickerService service;
        ModulePickerCardModel card(service.api(), nullptr);
        // "b" is no object and is left out, so one hook remains of two.
        card.setDescriptor({{"config", QVariantMap{{"pamperingHooks", QVariantList{QVariantMap{{"text", "a"}}, "b"}}}}});
        QCOMPARE(card.hooks().size(), 1);
        // A text where a list is expected gives no hooks and no error, and the hook from the
        // earlier descriptor does not linger.
        card.setDescriptor({{"config", QVariantMap{{"pamperingHooks", "none"}}}});
        QVERIFY(card.hooks().isEmpty());
    }
};

// The class carries Q_OBJECT inside a .cpp, so the generated .moc has to be included here, after
// the class is complete.
APP_TEST_CLASS(CapabilityPickerTest)
#include "test_capability_picker.moc"
