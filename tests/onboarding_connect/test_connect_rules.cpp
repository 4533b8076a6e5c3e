// The rules of the connect steps as tables: the footer's rule and hint, a tile's badge and look,
// which product tells a provider's state, gaps satisfied and covered and what a commit carries,
// how an outcome type reads, which types a pick commits, the achievement page's sentences and
// dots, and the records' strictness.
#include "pages/onboarding_v2/onboarding_connect_rules.h"
#include "pages/onboarding_v2/onboarding_connect_view_model.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// Data-driven cases call the static functions of ConnectRules directly, with no page, service or
// sign-in behind them. Two small builders make the entries and gaps by parsing JSON, so the rules
// work on what the record classes yield from such input. Connected state is passed in beside the
// records: as a list matched by position for the persona entries, and as a map keyed by provider
// for the gaps. The later cases turn to the records themselves, separating bad input that is
// tolerated from input that throws ModelParseError.
PersonaConnectionEntry entry(const char* provider, const char* requirement = nullptr, bool recommended = false)
{
    ordered_json j{{"provider", provider}, {"recommended", recommended}};
    // "group:" is a shorthand of this helper: "group:social" becomes the object
    // {"atLeastOneOf":"social"}, where the + 6 skips the six characters of the prefix. Other text
    // is passed on as a plain string, and a null pointer leaves the key out.
    if (requirement && QString::fromLatin1(requirement).startsWith(QLatin1String("group:")))
        j["requirement"] = ordered_json{{"atLeastOneOf", std::string(requirement + 6)}};
    else if (requirement)
        j["requirement"] = requirement;
    return PersonaConnectionEntry::fromJson(j);
}
// A braced list of key and value pairs turns into a JSON object here. A key left out of it is
// absent for fromJson, not null, which is how the cases below reach the defaults.
ConditionalConnectionGap gap(const ordered_json& j) { return ConditionalConnectionGap::fromJson(j); }
}  // namespace

// Test columns travel through QVariant, which needs their types known to Qt's meta-type system, so
// these declarations stand at global scope ahead of the class that uses them.
Q_DECLARE_METATYPE(QList<PersonaConnectionEntry>)
Q_DECLARE_METATYPE(QList<bool>)

class ConnectRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows cover two lists: one with recommended entries only, where a single connected
    // account is enough, and one where a required entry and a group must both be met.
    void continueRulesAndHints_data()
    {
        QTest::addColumn<QList<PersonaConnectionEntry>>("entries");
        // Matched to the entries by position: for the mixed list, {true, false, false} means that
        // linkedin is connected while twitter and google are not.
        QTest::addColumn<QList<bool>>("connected");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("can");
        QTest::addColumn<QString>("hint");
        const QList<PersonaConnectionEntry> recommendedOnly{entry("twitter", nullptr, true), entry("facebook", nullptr, true)};
        const QList<PersonaConnectionEntry> mixed{entry("linkedin", "group:social"), entry("twitter", "group:social"),
                                                  entry("google", "required")};
        const QString one = QStringLiteral("Connect one account so we have somewhere to start.");
        const QString required = QStringLiteral("Connect the required account to continue.");
        const QString groupHint = QStringLiteral("Connect at least one highlighted account to continue.");
        const QString linkedIn = QStringLiteral("Choose which LinkedIn page I should read.");
        QTest::newRow("nothing connected") << recommendedOnly << QList<bool>{false, false} << false << false << one;
        QTest::newRow("any one recommended") << recommendedOnly << QList<bool>{false, true} << false << true << one;
        QTest::newRow("group met, required not") << mixed << QList<bool>{true, false, false} << false << false << required;
        QTest::newRow("required met, group not") << mixed << QList<bool>{false, false, true} << false << false << groupHint;
        // Twitter meets the social group and google is the required one, so linkedin may stay
        // unconnected. The hint is not cleared once the step can continue; it goes back to the
        // general sentence.
        QTest::newRow("required and one of the group") << mixed << QList<bool>{false, true, true} << false << true << one;
        QTest::newRow("page pick pending comes first") << mixed << QList<bool>{false, false, false} << true << false << linkedIn;
        // A pending page pick blocks even with all three accounts connected, and its hint replaces
        // the others.
        QTest::newRow("all met but the page pick") << mixed << QList<bool>{true, true, true} << true << false << linkedIn;
        // With no entries nothing can be connected, so an empty list blocks the step instead of
        // letting it through.
        QTest::newRow("no entries") << QList<PersonaConnectionEntry>{} << QList<bool>{} << false << false << one;
    }
    void continueRulesAndHints()
    {
        QFETCH(QList<PersonaConnectionEntry>, entries);
        QFETCH(QList<bool>, connected);
        QFETCH(bool, pending);
        QFETCH(bool, can);
        QFETCH(QString, hint);
        // Flags not named in the braces keep their defaults, so each call tests one reason to
        // block at a time.
        QCOMPARE(ConnectRules::canContinue(entries, connected, {.linkedInPending = pending}), can);
        QCOMPARE(ConnectRules::continueHint(entries, connected, pending), hint);
        // Loading or saving never continues.
        QVERIFY(!ConnectRules::canContinue(entries, connected, {.loading = true}));
        // Checked on every row, including those where the accounts alone would allow continuing:
        // these flags win over the connections.
        QVERIFY(!ConnectRules::canContinue(entries, connected, {.saving = true}));
    }

    void badgesAndLooks_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("requirement");
        QTest::addColumn<bool>("recommended");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        // The first three rows fix the order of badges: required, then group, then recommended. An
        // entry gets one badge at most, so the recommended flag shows only when no known
        // requirement applies.
        QTest::newRow("required beats recommended") << "twitter"
                                                    << "required" << true << "required"
                                                    << "X" << true;
        QTest::newRow("group beats recommended") << "linkedinCommunity"
                                                 << "group:social" << true << "group"
                                                 << "LinkedIn Community" << true;
        QTest::newRow("recommended") << "instagram"
                                     << "" << true << "recommended"
                                     << "Instagram" << true;
        QTest::newRow("no badge") << "snapchat"
                                  << "" << false << ""
                                  << "Snapchat" << true;
        // A requirement text the rules don't know is neither an error nor a badge.
        QTest::newRow("an unknown requirement text") << "google"
                                                     << "optional" << false << ""
                                                     << "Google" << true;
        // Without a chrome row the name is made from the key: "acme" reads "Acme", and an empty
        // key reads "Account", so a tile never has a blank name.
        QTest::newRow("no chrome row") << "acme"
                                       << "" << false << ""
                                       << "Acme" << false;
        QTest::newRow("empty key") << ""
                                   << "" << false << ""
                                   << "Account" << false;
        // Called without the second argument, chromeFor gives nothing for microsoft. The name
        // still reads "Microsoft", but here it comes from the fallback and not from a row's label.
        QTest::newRow("neutral rows only on the conditional page") << "microsoft"
                                                                   << "" << false << ""
                                                                   << "Microsoft" << false;
    }
    void badgesAndLooks()
    {
        QFETCH(QString, provider);
        QFETCH(QString, requirement);
        QFETCH(bool, recommended);
        QFETCH(QString, badge);
        QFETCH(QString, name);
        QFETCH(bool, known);
        const QByteArray req = requirement.toUtf8();
        // An empty requirement cell is passed as a null pointer, so the entry has no requirement
        // key at all, which differs from one holding an empty string.
        const auto e = entry(provider.toUtf8().constData(), requirement.isEmpty() ? nullptr : req.constData(), recommended);
        QCOMPARE(ConnectRules::badgeOf(e), badge);
        const auto chrome = ConnectRules::chromeFor(provider);
        QCOMPARE(chrome.has_value(), known);
        QCOMPARE(chrome ? chrome->label : ConnectRules::fallbackName(provider), name);
    }

    void neutralRowsOfTheConditionalPage()
    {
        const auto microsoft = ConnectRules::chromeFor(QStringLiteral("microsoft"), true);
        // The optional is tested first, so a missing row fails the check before anything is read
        // through it. A neutral row has a label but no icon.
        QVERIFY(microsoft && microsoft->neutral && microsoft->asset.isEmpty());
        QCOMPARE(microsoft->label, QStringLiteral("Microsoft"));
        QCOMPARE(ConnectRules::chromeFor(QStringLiteral("google_workspace"), true)->label, QStringLiteral("Google Workspace"));
        QCOMPARE(ConnectRules::chromeFor(QStringLiteral("linkedin"))->color, QStringLiteral("#0A66C2"));
        // Every brand row's icon is in the app's resources.
        for (const char* key : {"twitter", "linkedin", "linkedinCommunity", "facebook", "instagram", "youtube", "tiktok",
                                "whatsapp", "reddit", "snapchat", "google"})
            QVERIFY2(QFile::exists(QStringLiteral(":/") + ConnectRules::chromeFor(QString::fromLatin1(key))->asset), key);
    }

    // The products a provider signs in with and the one its state is read from.
    void productsReadForConnectedState_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("oauth");
        // The product sent at sign-in is kept apart from the products that are read back, because
        // the two can differ for one provider.
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<QStringList>("providers");
        QTest::addColumn<bool>("connected");
        // Instagram signs in through facebook and sends meta_facebook, yet it counts as connected
        // by meta_instagram, even with an empty provider map.
        QTest::newRow("instagram reads meta_instagram")
            << "instagram"
            << "facebook"
            << "meta_facebook" << QStringList{"meta_instagram"} << QStringList{} << true;
        // The product sent is not proof of connection. Even with instagram itself set to true in
        // the map the answer is false, so for this provider the map is not a second way in.
        QTest::newRow("instagram not by meta_facebook")
            << "instagram"
            << "facebook"
            << "meta_facebook" << QStringList{"meta_facebook"} << QStringList{"facebook", "instagram"} << false;
        QTest::newRow("whatsapp") << "whatsapp"
                                  << "facebook"
                                  << "meta_whatsapp" << QStringList{"meta_whatsapp"} << QStringList{} << true;
        // A google sign-in alone does not make youtube connected: the map holds google, but no
        // product is listed.
        QTest::newRow("youtube") << "youtube"
                                 << "google"
                                 << "google_youtube" << QStringList{} << QStringList{"google"} << false;
        // Twitter is read from the provider map, so an empty product list does not matter.
        QTest::newRow("twitter by the map") << "twitter"
                                            << "twitter"
                                            << "" << QStringList{} << QStringList{"twitter"} << true;
    }
    void productsReadForConnectedState()
    {
        QFETCH(QString, provider);
        QFETCH(QString, oauth);
        QFETCH(QString, sent);
        QFETCH(QStringList, products);
        QFETCH(QStringList, providers);
        QFETCH(bool, connected);
        const auto target = ConnectRules::oauthTargetFor(provider);
        // A provider without a target signs in under its own key and sends no product. The null
        // string used in that case equals an empty cell, since Qt compares null and empty strings
        // as equal.
        QCOMPARE(target ? target->oauthProvider : provider, oauth);
        QCOMPARE(target ? target->productSent : QString(), sent);
        // Only products named in the row are added, each as connected; the others are absent from
        // the list, not present as false. The map below is filled the same way.
        QList<ProductConnection> productList;
        for (const auto& p : products) {
            ProductConnection c;
            c.product = p;
            c.connected = true;
            productList << c;
        }
        QHash<QString, bool> map;
        for (const auto& p : providers)
            map.insert(p, true);
        QCOMPARE(ConnectRules::isConnected(provider, map, productList), connected);
    }

    // The rows hold only what is connected; the gaps are the fixed list in gapRules().
    // Google_workspace and microsoft share the group "mail", and twitter stands alone.
    void gapRules_data()
    {
        QTest::addColumn<QStringList>("connected");
        QTest::addColumn<bool>("satisfied");
        QTest::addColumn<QStringList>("covered");
        QTest::addColumn<QStringList>("picks");
        QTest::newRow("nothing") << QStringList{} << false << QStringList{} << QStringList{};
        // Microsoft satisfies "mail", so google_workspace is covered without being connected.
        // Twitter is still open, so the whole is not satisfied. Picks hold what is connected,
        // never what is merely covered.
        QTest::newRow("one of the group covers the other")
            << QStringList{"microsoft"} << false << QStringList{"google_workspace"} << QStringList{"microsoft"};
        QTest::newRow("group and lone gap") << QStringList{"google_workspace", "twitter"} << true << QStringList{"microsoft"}
                                            << QStringList{"google_workspace", "twitter"};
        // A connected gap is not also covered, so that list is empty. The picks follow the order
        // of the gaps, not of the connections: microsoft was connected first but comes second.
        QTest::newRow("both of the group, in gap order")
            << QStringList{"microsoft", "google_workspace", "twitter"} << true << QStringList{}
            << QStringList{"google_workspace", "microsoft", "twitter"};
    }
    void gapRules()
    {
        QFETCH(QStringList, connected);
        QFETCH(bool, satisfied);
        QFETCH(QStringList, covered);
        QFETCH(QStringList, picks);
        const QList<ConditionalConnectionGap> gaps{
            gap({{"provider", "google_workspace"}, {"satisfyGroup", "mail"}}),
            gap({{"provider", "microsoft"}, {"satisfyGroup", "mail"}}),
            gap({{"provider", "twitter"}}),
            // An assisted gap never blocks and is never picked, even under a connected key.
            gap({{"provider", "twitter"}, {"mode", "assisted"}, {"category", "erp"}}),
        };
        QHash<QString, bool> map;
        for (const auto& p : connected)
            map.insert(p, true);
        QCOMPARE(ConnectRules::allGapsSatisfied(gaps, map), satisfied);
        // The groups have to be worked out before the loop, from the same gaps and map, because
        // isCovered() judges one gap at a time and can't see its siblings.
        const auto groups = ConnectRules::satisfiedGroups(gaps, map);
        QStringList coveredNow;
        for (const auto& g : gaps)
            if (ConnectRules::isCovered(g, map, groups))
                coveredNow << g.provider;
        QCOMPARE(coveredNow, covered);
        QCOMPARE(ConnectRules::gapPicks(gaps, map), picks);
    }

    // Assisted gaps alone count as satisfied with nothing connected, and yield no picks.
    void onlyAssistedGapsNeverBlock()
    {
        const QList<ConditionalConnectionGap> assisted{gap({{"provider", "tally"}, {"mode", "assisted"}})};
        QVERIFY(ConnectRules::allGapsSatisfied(assisted, {}));
        QVERIFY(ConnectRules::gapPicks(assisted, {}).isEmpty());
        // An empty gap list is not satisfied, unlike a list whose gaps are all assisted. Code that
        // filters the list before asking would change the answer.
        QVERIFY(!ConnectRules::allGapsSatisfied({}, {}));
        // "native" is whatever is not "assisted".
        QVERIFY(!ConnectRules::allGapsSatisfied({gap({{"provider", "x"}, {"mode", "manual"}})}, {}));
    }

    void namesAndHumanizedTypes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Both separators become spaces, and only the very first letter is raised.
        QTest::newRow("dash and underscore") << "lead_gen-push"
                                             << "Lead gen push";
        // Letters after the first keep the case they came in: the capital T stays, whereas "gen"
        // and "push" in the row above gain no capital.
        QTest::newRow("later words stay lower") << "Inbox-Triage"
                                                << "Inbox Triage";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one letter") << "a"
                                    << "A";
    }
    void namesAndHumanizedTypes()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(ConnectRules::humanize(in), out);
    }

    void gapNames()
    {
        // No second argument is needed here: gapName() gives "Microsoft" for the key alone. In the
        // next check a displayName wins over the provider's own label.
        QCOMPARE(ConnectRules::gapName(gap({{"provider", "microsoft"}})), QStringLiteral("Microsoft"));
        QCOMPARE(ConnectRules::gapName(gap({{"provider", "linkedin"}, {"displayName", "Company page"}})),
                 QStringLiteral("Company page"));
        QCOMPARE(ConnectRules::gapName(gap({{"provider", "zoho"}})), QStringLiteral("Zoho"));
        // An assisted gap is named by its category first, so "erp" gives "Erp" although the
        // provider is tally. Without a category the provider is used, and with neither the name is
        // "Account".
        QCOMPARE(ConnectRules::assistedName(gap({{"provider", "tally"}, {"mode", "assisted"}, {"category", "erp"}})),
                 QStringLiteral("Erp"));
        QCOMPARE(ConnectRules::assistedName(gap({{"provider", "tally"}, {"mode", "assisted"}})), QStringLiteral("Tally"));
        QCOMPARE(ConnectRules::assistedName(gap({{"mode", "assisted"}})), QStringLiteral("Account"));
        // Only the first of the three gaps counts. The second has no category and adds no empty
        // entry to the set; the third is requested but not assisted, so "crm" stays out.
        const auto requested = ConnectRules::requestedCategories(
            {gap({{"mode", "assisted"}, {"category", "pos"}, {"requested", true}}),
             gap({{"mode", "assisted"}, {"requested", true}}), gap({{"category", "crm"}, {"requested", true}})});
        QCOMPARE(requested, QSet<QString>{QStringLiteral("pos")});
    }

    void achievementPickOrder_data()
    {
        // Ticks are positions in the proposal list built in achievementPickOrder(): 0 and 1 are
        // both "leads", 2 is "reviews" and 3 has no type.
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("picks");
        // The order of ticking is kept, not the order of the list: ticking 2 and then 0 gives
        // reviews before leads.
        QTest::newRow("in the order ticked") << QList<int>{2, 0} << QStringList{"reviews", "leads"};
        QTest::newRow("a type once, first kept") << QList<int>{0, 1, 2} << QStringList{"leads", "reviews"};
        QTest::newRow("empty types dropped") << QList<int>{3} << QStringList{};
        // Positions 9 and -1 lie outside the four proposals and are skipped, while 1 still gives
        // its type. A stale tick therefore costs nothing but itself.
        QTest::newRow("out of range ignored") << QList<int>{9, -1, 1} << QStringList{"leads"};
    }
    void achievementPickOrder()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, picks);
        const QList<AchievementProposalEntry> proposals{
            AchievementProposalEntry::fromJson({{"type", "leads"}}), AchievementProposalEntry::fromJson({{"type", "leads"}}),
            AchievementProposalEntry::fromJson({{"type", "reviews"}}), AchievementProposalEntry::fromJson({{"title", "x"}})};
        QCOMPARE(ConnectRules::achievementPicks(proposals, ticked), picks);
    }

    void achievementSentencesAndDots()
    {
        const QString single = QStringLiteral(
            "I found the one outcome that matches your business exactly. This is the one worth starting with.");
        const QString few = QStringLiteral(
            "I found the outcomes that match your business exactly. These are the ones worth starting with.");
        // The wording changes at two counts. From 1 to 2 both sentences turn plural; from 4 on the
        // intro is empty and the line speaks of everything below.
        const struct {
            int count;
            QString intro;
            QString line;
        } rows[] = {{1, single, QStringLiteral("Do this for me.")},
                    {2, few, QStringLiteral("Do these for me.")},
                    {3, few, QStringLiteral("Do these for me.")},
                    {4, QString(), QStringLiteral("Take everything below off my plate.")},
                    {7, QString(), QStringLiteral("Take everything below off my plate.")}};
        for (const auto& r : rows) {
            QCOMPARE(ConnectRules::achievementIntro(r.count), r.intro);
            QCOMPARE(ConnectRules::bmeaLine(r.count), r.line);
        }
        // Zero gives no dot at all, not an orange one. The bound for green is inclusive: 0.75 is
        // green and 0.74 is orange.
        QCOMPARE(ConnectRules::confidenceDot(0), QString());
        QCOMPARE(ConnectRules::confidenceDot(0.75), QStringLiteral("green"));
        QCOMPARE(ConnectRules::confidenceDot(0.74), QStringLiteral("orange"));
        QCOMPARE(ConnectRules::confidenceDot(1), QStringLiteral("green"));
    }

    void proposalRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Rows that fail carry 0.0 as confidence only to fill the column; it is never compared.
        QTest::addColumn<bool>("fails");
        QTest::addColumn<double>("confidence");
        QTest::newRow("above one clamps") << QByteArray(R"({"type":"a","confidence":1.7})") << false << 1.0;
        // A confidence of the wrong type is tolerated and read as 0, and the text is not converted
        // to 0.9. The text fields below are strict: a number, list or boolean there makes the
        // parse throw.
        QTest::newRow("text counts as 0") << QByteArray(R"({"type":"a","confidence":"0.9"})") << false << 0.0;
        QTest::newRow("negative clamps") << QByteArray(R"({"confidence":-3})") << false << 0.0;
        QTest::newRow("integer") << QByteArray(R"({"confidence":1})") << false << 1.0;
        QTest::newRow("title not a string") << QByteArray(R"({"title":5})") << true << 0.0;
        QTest::newRow("type not a string") << QByteArray(R"({"type":["a"]})") << true << 0.0;
        QTest::newRow("rationale not a string") << QByteArray(R"({"rationale":true})") << true << 0.0;
    }
    void proposalRecords()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        QFETCH(double, confidence);
        const ordered_json j = ordered_json::parse(json.toStdString());
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(ModelParseError, AchievementProposalEntry::fromJson(j));
            // Leaving here is needed: the parse below would throw again, this time outside the
            // macro that expects it.
            return;
        }
        QCOMPARE(AchievementProposalEntry::fromJson(j).confidence, confidence);
    }

    void gapRecords_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("count");  // -1: the parse fails
        // A missing key gives an empty list, whereas a key holding the wrong type throws.
        QTest::newRow("no gaps key") << QByteArray(R"({})") << 0;
        // Stray items in the list are passed over one by one, so the number and the text go and
        // the one object stays. A wrong type inside an object, as in the rows further down, fails
        // the whole list instead.
        QTest::newRow("non-objects skipped") << QByteArray(R"({"gaps":[1,"x",{"provider":"twitter"}]})") << 1;
        QTest::newRow("gaps not a list") << QByteArray(R"({"gaps":{"provider":"twitter"}})") << -1;
        QTest::newRow("achievementTypes not a list") << QByteArray(R"({"gaps":[{"achievementTypes":"a"}]})") << -1;
        QTest::newRow("requested not a boolean") << QByteArray(R"({"gaps":[{"requested":"yes"}]})") << -1;
        QTest::newRow("category not a string") << QByteArray(R"({"gaps":[{"category":3}]})") << -1;
        QTest::newRow("non-string types dropped") << QByteArray(R"({"gaps":[{"achievementTypes":["a",2,"b"]}]})") << 1;
    }
    void gapRecords()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, count);
        const ordered_json j = ordered_json::parse(config.toStdString());
        if (count < 0) {
            QVERIFY_THROWS_EXCEPTION(ModelParseError, ConditionalConnectionGap::listFromConfig(j));
            return;
        }
        const auto gaps = ConditionalConnectionGap::listFromConfig(j);
        QCOMPARE(gaps.size(), count);
        // The count is tested first so that "gaps" is read only when it exists: on a const JSON
        // object this operator must not be given a missing key. The last item is inspected because
        // the row with skipped items puts its object at the end.
        if (count == 1 && j["gaps"].back().contains("achievementTypes"))
            QCOMPARE(gaps[0].achievementTypes, QStringList({"a", "b"}));
        // None of these rows sets a mode, so this checks the default.
        if (count == 1)
            QCOMPARE(gaps[0].mode, QStringLiteral("native"));
    }

    // A known role gives its type in upper case; an unknown role and an empty one both fall back
    // to "OTHER", so the result is never empty in these cases.
    void professionTypeOfThePick()
    {
        QCOMPARE(OnboardingConnectViewModel::resolveProfessionType(QStringLiteral("politician")), QStringLiteral("POLITICIAN"));
        QCOMPARE(OnboardingConnectViewModel::resolveProfessionType(QStringLiteral("no-such-role")), QStringLiteral("OTHER"));
        QCOMPARE(OnboardingConnectViewModel::resolveProfessionType(QString()), QStringLiteral("OTHER"));
    }
};

APP_TEST_CLASS(ConnectRulesTest)
#include "test_connect_rules.moc"
