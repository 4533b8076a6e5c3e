// The connection records read strictly, the list readers, the provider keys, the window address,
// the stream settings and their change test, the catalogue's sections and titles, the cadence
// picker and the age texts.
#include "config/brand_config.h"
#include "config/env_config.h"
#include "config/vendor_tracking_surfaces.h"
#include "data/connector_catalog.h"
#include "models/connection_stream_settings.h"
#include "models/oauth_connection.h"
#include "pages/settings/connection_settings_view_model.h"
#include "services/oauth_connection_service.h"
#include "test_main.h"
#include "widgets/onboarding/manual_cadence_picker_model.h"

#include <QSignalSpy>

namespace {
// Used where the JSON stands inline as a literal. The data-driven tests get theirs from a QString
// column and convert it with toUtf8 instead.
ordered_json js(const char* text) { return Json::parse(QByteArray(text)); }
// Keeps the order of the items, so a comparison with a list of titles checks the catalogue's order
// as well as its membership.
QStringList titlesOf(const QList<ConnectorItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.title;
    return out;
}
// Returns a copy of the items of the first section with this key. An unknown key gives an empty
// list, so a renamed section shows up as a failed title comparison in catalogueSections.
QList<ConnectorItem> sectionItems(const QString& mode, const QString& key)
{
    for (const auto& [section, items] : ConnectorCatalog::grouped(mode))
        if (section.key == key)
            return items;
    return {};
}
}  // namespace

// Qt Test runs initTestCase first and then the other slots. A slot with a twin ending in _data
// runs once per row of that twin, and the twin itself is not a test. QFETCH and QTEST look columns
// up by name at run time, so a renamed column must be changed in both slots. Because the Q_OBJECT
// class sits in a .cpp, its .moc must be included after it at the end of the file.
class ConnectionModelsTest : public QObject {
    Q_OBJECT
private slots:
    // Sets the brand for the whole class. The addresses and bodies expected in
    // windowAddressAndBody spell out "mendara", so another brand here breaks them.
    void initTestCase()
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
    }

    // Strict types: a value present with another JSON type fails the record (and so its list).
    void strictRecords_data()
    {
        // Values are streamed into a row in the order the columns are declared, and their types
        // must match. A plain literal is accepted for a QString column.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("throws");
        QTest::newRow("connection, all fields")
            << "connection"
            << R"({"provider":"google","connected":true,"scope":"r","expiresAt":"2026-12-01T00:00:00Z"})" << false;
        QTest::newRow("connection, provider a number") << "connection"
                                                       << R"({"provider":3,"connected":true})" << true;
        QTest::newRow("connection, scope a number") << "connection"
                                                    << R"({"provider":"g","scope":5})" << true;
        // The flag is the exception to the strict reading: text in place of a boolean means not
        // connected and does not fail the record. recordFields checks the resulting value.
        QTest::newRow("connection, connected as text is false") << "connection"
                                                                << R"({"provider":"g","connected":"true"})" << false;
        // The type is strict but the content is not: text that is no date is let through, while
        // the number in the next row fails the record.
        QTest::newRow("connection, bad date is none") << "connection"
                                                      << R"({"provider":"g","expiresAt":"soon"})" << false;
        QTest::newRow("connection, expiresAt a number") << "connection"
                                                        << R"({"provider":"g","expiresAt":12})" << true;
        QTest::newRow("product, accountCount as text") << "product"
                                                       << R"({"product":"zoho_crm","accountCount":"2"})" << true;
        // A null member is treated like an absent one, unlike a member of the wrong type.
        QTest::newRow("product, nulls are defaults") << "product"
                                                     << R"({"product":null,"label":null,"accountCount":null})" << false;
        // A wrong type inside a nested account fails the whole product. An element that is no
        // object at all is dropped instead, as recordFields shows.
        QTest::newRow("product, account id a number") << "product"
                                                      << R"({"product":"p","connections":[{"id":4}]})" << true;
        QTest::newRow("product, not an object") << "product"
                                                << R"("zoho")" << true;
    }
    // Checks just whether reading throws; the values read are covered by recordFields. Any kind
    // other than "connection" is read as a ProductConnection, so a misspelt kind in a row would
    // silently test the other type.
    void strictRecords()
    {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        QFETCH(bool, throws);
        // Parsed outside the try block, so that a malformed row cannot pass for a record that was
        // rejected.
        const ordered_json j = Json::parse(json.toUtf8());
        bool threw = false;
        try {
            if (kind == QLatin1String("connection"))
                OAuthConnection::fromJson(j);
            else
                ProductConnection::fromJson(j);
        } catch (const std::exception&) {
            threw = true;
        }
        QCOMPARE(threw, throws);
    }

    void recordFields()
    {
        // A number and a text both read as false here; the JSON boolean true is what sets the
        // flag.
        QCOMPARE(OAuthConnection::fromJson(js(R"({"provider":"google","connected":1})")).connected, false);
        QCOMPARE(OAuthConnection::fromJson(js(R"({"provider":"google","connected":"true"})")).connected, false);
        QCOMPARE(OAuthConnection::fromJson(js(R"({"provider":"google","connected":true})")).connected, true);
        // The count 2.9 is cut to 2, not rounded to 3. Of the four elements in the list, 7 and "x"
        // are passed over without failing the record, which leaves accounts "a" and "b".
        const auto p = ProductConnection::fromJson(js(
            R"({"product":"meta_ads","provider":"facebook","label":"Meta Ads","connected":true,"accountCount":2.9,
                "connections":[{"id":"a","providerAccountId":"act_1","accountLabel":"Ads"},7,"x",{"id":"b","providerAccountId":"act_2"}]})"));
        QCOMPARE(p.accountCount, 2);
        QCOMPARE(p.connections.size(), 2);  // only the objects
        // The label wins when there is one. The second account has none, so its name falls back to
        // providerAccountId, "act_2".
        QCOMPARE(p.connections[0].displayName(), QStringLiteral("Ads"));
        QCOMPARE(p.connections[1].accountLabel, std::nullopt);
        QCOMPARE(p.connections[1].displayName(), QStringLiteral("act_2"));
    }

    // The list readers: which member they read, and what is no list at all.
    void listReaders_data()
    {
        QTest::addColumn<QString>("body");
        // A size and a failure share one int column: zero or more is the length of the list, and
        // -1 means the reader threw.
        QTest::addColumn<int>("connections");  // -1: throws
        QTest::addColumn<int>("products");
        QTest::newRow("bare list") << R"([{"provider":"g","connected":true}])" << 1 << 1;
        // Both readers take their list from "data", and both accept a bare list as in the row
        // above.
        QTest::newRow("object with data") << R"({"data":[{"provider":"g"},{"provider":"f"}]})" << 2 << 2;
        // The fallback to a "connections" member belongs to the connection reader; the product
        // reader finds nothing here and returns an empty list.
        QTest::newRow("object with only connections") << R"({"connections":[{"provider":"g"}]})" << 1 << 0;
        QTest::newRow("object with neither") << R"({"status":"success"})" << 0 << 0;
        // A body that is neither list nor object counts as empty, but a "data" member that is
        // present with the wrong type, as in the next row, is a failure.
        QTest::newRow("text body") << R"("not json list")" << 0 << 0;
        QTest::newRow("data not a list") << R"({"data":{"provider":"g"}})" << -1 << -1;
        // The valid first element does not survive: one bad element fails the whole list for both
        // readers.
        QTest::newRow("one element not an object") << R"({"data":[{"provider":"g"},3]})" << -1 << -1;
    }
    void listReaders()
    {
        QFETCH(QString, body);
        QFETCH(int, connections);
        QFETCH(int, products);
        const ordered_json j = Json::parse(body.toUtf8());
        // The auto parameter lets one lambda call both readers. The cast to int is needed because
        // the return type is deduced and must be the same as that of the -1 in the handler.
        auto count = [&](auto reader) {
            try {
                return int(reader(j).size());
            } catch (const std::exception&) {
                return -1;
            }
        };
        QCOMPARE(count(&OAuthConnectionService::connectionsFromBody), connections);
        QCOMPARE(count(&OAuthConnectionService::productConnectionsFromBody), products);
    }

    void providerKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // The input is the title as the catalogue shows it, so the slash and the second name must
        // not end up in the key.
        QTest::newRow("twitter / x") << "Twitter / X"
                                     << "twitter";
        // YouTube has no key of its own and signs in under google.
        QTest::newRow("youtube") << "YouTube"
                                 << "google";
        // Must be told apart from plain LinkedIn, with or without the space. The key has a capital
        // C, so lower-casing the name is not enough to produce it.
        QTest::newRow("community spaced") << "LinkedIn Community"
                                          << "linkedinCommunity";
        QTest::newRow("community joined") << "LinkedInCommunity"
                                          << "linkedinCommunity";
        QTest::newRow("razorpay") << "Razorpay"
                                  << "razorpay";
        QTest::newRow("zoho") << "Zoho"
                              << "zoho";
        QTest::newRow("facebook") << "FACEBOOK"
                                  << "facebook";
    }
    void providerKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(OAuthConnectionService::providerKey(name), key);
    }

    // Covers how the origin and brand are added to an address and to the request body. The base
    // address is read from EnvConfig, so the expectations hold for whichever one is configured.
    void windowAddressAndBody()
    {
        const QString base = EnvConfig::authBaseUrl();
        QCOMPARE(OAuthConnectionService::windowAddress(QStringLiteral("/oauth/consent")),
                 base + QStringLiteral("/oauth/consent?origin=APP&brand=mendara"));
        // A path that already has a query is extended with "&"; a second "?" would make origin
        // part of the token's value.
        QCOMPARE(OAuthConnectionService::windowAddress(QStringLiteral("/oauth/consent?token=t")),
                 base + QStringLiteral("/oauth/consent?token=t&origin=APP&brand=mendara"));
        // The body is compared as dumped text, so the order of the members counts too. Without a
        // product the member is left out altogether, not written as null.
        QCOMPARE(OAuthConnectionService::initiateBody(QStringLiteral("google"), std::nullopt).dump(),
                 std::string(R"({"provider":"google","origin":"APP","brand":"mendara"})"));
        QCOMPARE(OAuthConnectionService::initiateBody(QStringLiteral("google"), QStringLiteral("google_youtube")).dump(),
                 std::string(R"({"provider":"google","origin":"APP","brand":"mendara","product":"google_youtube"})"));
    }

    void callbackResults_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<QVariantMap>("expected");
        // An address without a query still gives a complete result: the status falls back to
        // error, the message to a fixed text, and the provider to the one passed in by the caller.
        QTest::newRow("bare") << "mendara-auth://oauth/connect"
                              << QVariantMap{{"status", "error"}, {"message", "Unknown result"}, {"provider", "google"}};
        // The provider in the address overrides the caller's "google", and product is carried
        // along. The default message is filled in even on success, so its presence does not mean
        // failure.
        QTest::newRow("success with an extra")
            << "mendara-auth://oauth/connect?status=success&provider=facebook&product=meta_ads"
            << QVariantMap{
                   {"status", "success"}, {"message", "Unknown result"}, {"provider", "facebook"}, {"product", "meta_ads"}};
        // The message arrives percent-encoded and must be decoded, %20 becoming a space.
        QTest::newRow("declined, encoded message")
            << "mendara-auth://oauth/connect?status=error&message=Access%20was%20not%20granted"
            << QVariantMap{{"status", "error"}, {"message", "Access was not granted"}, {"provider", "google"}};
    }
    void callbackResults()
    {
        QFETCH(QString, callback);
        QFETCH(QVariantMap, expected);
        const auto result = OAuthConnectionService::resultFromCallback(QUrl(callback), QStringLiteral("google"));
        // Copied into a QVariantMap so that the complete set of entries is compared: an extra
        // entry fails the row just as a missing one does.
        QVariantMap got;
        for (auto it = result.begin(); it != result.end(); ++it)
            got.insert(it.key(), it.value());
        QCOMPARE(got, expected);
    }

    void streamSettings_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("poll");
        QTest::addColumn<bool>("webhook");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("cadence");
        QTest::addColumn<QStringList>("surfaces");
        // Pins the defaults that the other rows rely on: kind WEBHOOK, a window of 10, a cadence
        // of 60 and no surfaces.
        QTest::newRow("empty object") << "{}" << false << "WEBHOOK" << false << true << 10 << 60 << QStringList{};
        // PUSH is grouped with the webhook kinds and CLOCK, in the next row, with the polling
        // kinds, although the stored kind keeps its own name.
        QTest::newRow("push") << R"({"kind":"PUSH"})" << false << "PUSH" << false << true << 10 << 60 << QStringList{};
        QTest::newRow("clock") << R"({"kind":"CLOCK"})" << false << "CLOCK" << true << false << 10 << 60 << QStringList{};
        // The two kind tests are not opposites: a stream can be neither, so code must not take
        // "not webhook" to mean poll.
        QTest::newRow("manual is neither") << R"({"kind":"MANUAL"})" << false << "MANUAL" << false << false << 10 << 60
                                           << QStringList{};
        // Kinds are matched by exact case and stored as received, without being normalised.
        QTest::newRow("lower-case poll is neither")
            << R"({"kind":"poll"})" << false << "poll" << false << false << 10 << 60 << QStringList{};
        QTest::newRow("surfaces skip non-texts") << R"({"watchedSurfaces":["invoices",3,"bills"]})" << false << "WEBHOOK" << false
                                                 << true << 10 << 60 << QStringList{"invoices", "bills"};
        QTest::newRow("surfaces as text is empty")
            << R"({"watchedSurfaces":"invoices"})" << false << "WEBHOOK" << false << true << 10 << 60 << QStringList{};
        // Fractions are cut off, not rounded: 15.9 gives 15 and 90.7 gives 90.
        QTest::newRow("reals truncate") << R"({"aggregationWindowMinutes":15.9,"cadenceMinutes":90.7})" << false << "WEBHOOK"
                                        << false << true << 15 << 90 << QStringList{};
        // The columns after throws are fillers, since streamSettings returns before fetching them.
        // They must still be streamed, because a row needs a value for each declared column.
        QTest::newRow("window as text fails")
            << R"({"aggregationWindowMinutes":"15"})" << true << "" << false << false << 0 << 0 << QStringList{};
        QTest::newRow("id a number fails") << R"({"id":5})" << true << "" << false << false << 0 << 0 << QStringList{};
    }
    void streamSettings()
    {
        QFETCH(QString, json);
        QFETCH(bool, throws);
        ConnectionStreamSettings s;
        try {
            s = ConnectionStreamSettings::fromJson(Json::parse(json.toUtf8()));
        } catch (const std::exception&) {
            QVERIFY(throws);
            return;
        }
        // Reached when reading succeeded, so a row that expects a failure is caught here.
        QVERIFY(!throws);
        QFETCH(QString, kind);
        QFETCH(bool, poll);
        QFETCH(bool, webhook);
        QFETCH(int, window);
        QFETCH(int, cadence);
        QFETCH(QStringList, surfaces);
        QCOMPARE(s.kind, kind);
        QCOMPARE(s.isPollKind(), poll);
        QCOMPARE(s.isWebhookKind(), webhook);
        QCOMPARE(s.aggregationWindowMinutes, window);
        QCOMPARE(s.cadenceMinutes, cadence);
        QCOMPARE(s.watchedSurfaces, surfaces);
        // No row sets the status or the aggregation mode, so these two check the defaults after
        // every successful read.
        QCOMPARE(s.status, QStringLiteral("ACTIVE"));
        QCOMPARE(s.isAggregated(), true);
    }

    // What counts as a change: order of the surfaces alone does not.
    void changeTest()
    {
        // The window and cadence are left out and take their defaults of 10 and 60, which the
        // comparisons below depend on. In copyWith, std::nullopt keeps the present value.
        const auto base = ConnectionStreamSettings::fromJson(js(R"({"id":"s","watchedSurfaces":["leads","deals"]})"));
        QVERIFY(!base.differsFrom(base.copyWith(std::nullopt, std::nullopt, std::nullopt, QStringList{"deals", "leads"})));
        QVERIFY(base.differsFrom(base.copyWith(std::nullopt, std::nullopt, std::nullopt, QStringList{"leads"})));
        // Same number of surfaces but one is different, so comparing the counts would not be
        // enough.
        QVERIFY(base.differsFrom(base.copyWith(std::nullopt, std::nullopt, std::nullopt, QStringList{"leads", "contacts"})));
        QVERIFY(base.differsFrom(base.copyWith(std::nullopt, 45)));
        QVERIFY(base.differsFrom(base.copyWith(QStringLiteral("REALTIME"))));
        // Passing a value is not a change in itself: 10 and 60 are what the base already holds, so
        // nothing differs.
        QVERIFY(!base.differsFrom(base.copyWith(std::nullopt, 10, 60)));
        // Even with all four editable settings replaced, the copy must keep the identity, kind and
        // status of the record.
        const auto copy = base.copyWith(QStringLiteral("REALTIME"), 3, 4, QStringList{});
        QCOMPARE(copy.id, base.id);
        QCOMPARE(copy.kind, base.kind);
        QCOMPARE(copy.status, base.status);
    }

    void attachedWidgets_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("isNew");  // -1: throws
        QTest::newRow("no outcome is created") << "{}" << 1;
        // Of the outcomes tested, "existing" is the one that is not new; a missing outcome counts
        // as new.
        QTest::newRow("existing") << R"({"outcome":"existing"})" << 0;
        QTest::newRow("cloned") << R"({"outcome":"cloned"})" << 1;
        // The outcome decides here: subjectCreated being false does not make the widget count as
        // existing.
        QTest::newRow("attached") << R"({"outcome":"attached","subjectCreated":false})" << 1;
        // Unlike the connected flag of a connection, this boolean is strict, and text in its place
        // throws.
        QTest::newRow("subjectCreated as text") << R"({"subjectCreated":"yes"})" << -1;
    }
    void attachedWidgets()
    {
        QFETCH(QString, json);
        QFETCH(int, isNew);
        // Stays -1 when fromJson throws, which is why the handler below can be empty.
        int got = -1;
        try {
            got = AttachedWidget::fromJson(Json::parse(json.toUtf8())).isNew() ? 1 : 0;
        } catch (const std::exception&) {
        }
        QCOMPARE(got, isNew);
    }

    void catalogueSections()
    {
        // Counts the connectors over all groups. Adding or removing one means changing the total
        // below, and often a title list as well.
        int total = 0;
        for (const auto& g : ConnectorCatalog::groups())
            total += int(g.size());
        QCOMPARE(total, 40);
        QCOMPARE(titlesOf(sectionItems("function", "social")),
                 (QStringList{"YouTube", "Facebook", "Instagram", "Twitter / X", "LinkedIn", "LinkedIn Community", "TikTok",
                              "Snapchat", "Reddit"}));
        QCOMPARE(titlesOf(sectionItems("function", "email")), (QStringList{"Gmail", "Outlook Mail", "Gmail (Workspace)"}));
        // Grouping by provider cuts across the functions: YouTube comes from the social section
        // and Gmail from email. Gmail (Workspace) is in the email section but not in this one.
        QCOMPARE(titlesOf(sectionItems("provider", "google")), (QStringList{"YouTube", "Google Calendar", "Gmail", "Google Ads",
                                                                            "Google Business Profile", "Google Play Console"}));
        QCOMPARE(titlesOf(sectionItems("provider", "apple")), QStringList{"App Store Connect"});
        // The community connector is listed under linkedin, although providerKey gives it a key of
        // its own.
        QCOMPARE(titlesOf(sectionItems("provider", "linkedin")), (QStringList{"LinkedIn", "LinkedIn Community"}));
        // Pins the first and last section and their number. The order of those in between is not
        // checked.
        QStringList order;
        for (const auto& [section, items] : ConnectorCatalog::grouped(QStringLiteral("function")))
            order << section.key;
        QCOMPARE(order.first(), QStringLiteral("social"));
        QCOMPARE(order.last(), QStringLiteral("ai"));
        QCOMPARE(order.size(), 17);
    }

    void settingsButtons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("settings");
        QTest::newRow("razorpay") << "razorpay" << true;
        QTest::newRow("twitter") << "twitter" << false;
        QTest::newRow("pages messaging is read-only") << "meta_pages_messaging" << false;
        QTest::newRow("messenger is read-only") << "meta_messenger" << false;
        QTest::newRow("whatsapp") << "meta_whatsapp" << true;
        QTest::newRow("zoho crm") << "zoho_crm" << true;
        QTest::newRow("youtube") << "google_youtube" << false;
    }
    void settingsButtons()
    {
        QFETCH(QString, key);
        QFETCH(bool, settings);
        // Guards against a key that has left the catalogue: the loop would then compare nothing
        // and the row would pass unnoticed. Items sharing a key are all checked.
        bool found = false;
        for (const auto& item : ConnectorCatalog::all())
            if (item.key() == key) {
                found = true;
                QCOMPARE(ConnectorCatalog::hasSettings(item), settings);
            }
        QVERIFY(found);
    }

    // The picture a connector wears: a support desk and a calling service the headset, never the
    // music note of audio.
    void connectorPictures_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("asset");
        QTest::newRow("zoho desk") << "zoho_desk"
                                   << "assets/icons/headphones.svg";
        QTest::newRow("alohaa") << "alohaa"
                                << "assets/icons/headphones.svg";
        QTest::newRow("bolna") << "bolna"
                               << "assets/icons/ui_mic.svg";
        QTest::newRow("tiktok") << "tiktok"
                                << "assets/icons/tiktok.svg";
    }
    void connectorPictures()
    {
        QFETCH(QString, key);
        QFETCH(QString, asset);
        // Same guard as in settingsButtons, here with the key printed when it is not found.
        bool found = false;
        for (const auto& item : ConnectorCatalog::all())
            if (item.key() == key) {
                found = true;
                QCOMPARE(ConnectorCatalog::iconAsset(item.icon), asset);
            }
        QVERIFY2(found, qPrintable(key));
    }

    // Titles are the catalogue's, for every connector (not the bare key).
    void setupTitles_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("title");
        QTest::newRow("zoho crm") << "zoho"
                                  << "zoho_crm"
                                  << "Zoho CRM";
        // The product picks the title, as the provider "microsoft" alone does not name the
        // connector.
        QTest::newRow("outlook") << "microsoft"
                                 << "microsoft_outlook"
                                 << "Outlook Mail";
        QTest::newRow("razorpay") << "razorpay"
                                  << ""
                                  << "Razorpay";
        QTest::newRow("app store connect") << "app_store_connect"
                                           << "app_store_connect"
                                           << "App Store Connect";
        QTest::newRow("twitter") << "twitter"
                                 << ""
                                 << "Twitter / X";
        // With no catalogue entry the key itself is returned, so the caller still has something to
        // show.
        QTest::newRow("unknown key") << "acme"
                                     << ""
                                     << "acme";
    }
    void setupTitles()
    {
        QFETCH(QString, provider);
        QFETCH(QString, product);
        QFETCH(QString, title);
        // An empty column stands for no product. The explicit optional is needed because
        // std::nullopt and a QString have no common type for the conditional.
        QCOMPARE(ConnectorCatalog::titleFor(provider, product.isEmpty() ? std::nullopt : std::optional<QString>(product)), title);
    }

    void surfacesLookup()
    {
        QCOMPARE(trackingSurfacesFor(QStringLiteral("zoho_crm"), QStringLiteral("zoho")).size(), 3);
        // Without a product the lookup goes by the provider.
        QCOMPARE(trackingSurfacesFor(std::nullopt, QStringLiteral("razorpay")).size(), 4);
        // A product without surfaces gives an empty list, not an error.
        QVERIFY(trackingSurfacesFor(QStringLiteral("google_youtube"), QStringLiteral("google")).isEmpty());
        QCOMPARE(trackingSurfacesFor(QStringLiteral(""), QStringLiteral("linkedin")).size(), 3);
    }

    // The picker's normalisation: presets, the largest whole unit, the bounds.
    void cadencePicker_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("steps");  // "custom", "type:N", "unit:Name", "preset:N"
        // The values sent through the changed signal, in order; an empty list means the steps must
        // report nothing.
        QTest::addColumn<QVariantList>("reported");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("valid");  // what the picker shows is a cadence the owner holds
        // A preset wins over the largest whole unit: 60 stays "60 Minutes" and does not become 1
        // hour.
        QTest::newRow("60 is a preset") << 60 << "" << QVariantList{} << false << "60"
                                        << "Minutes" << true;
        // Choosing custom reports the held value even though it has not changed. Custom must then
        // stay selected when the owner hands 60 back, although 60 is a preset.
        QTest::newRow("60 then custom reports 60") << 60 << "custom" << QVariantList{60} << true << "60"
                                                   << "Minutes" << true;
        // 120 is no preset and divides evenly by 60, so it is shown as 2 hours. In the next row
        // 2880 / 1440 gives 2 days, while 90 is no whole number of hours and stays in minutes.
        QTest::newRow("120 is 2 hours") << 120 << "" << QVariantList{} << true << "2"
                                        << "Hours" << true;
        QTest::newRow("2880 is 2 days") << 2880 << "" << QVariantList{} << true << "2"
                                        << "Days" << true;
        QTest::newRow("90 minutes") << 90 << "" << QVariantList{} << true << "90"
                                    << "Minutes" << true;
        // A number out of bounds stays in the field as typed and is marked invalid, but it is not
        // reported, so the owner keeps 7.
        QTest::newRow("typing 3 is below the bound") << 7 << "type:3" << QVariantList{} << true << "3"
                                                     << "Minutes" << false;
        QTest::newRow("typing 15 selects the preset") << 7 << "type:15" << QVariantList{15} << false << "15"
                                                      << "Minutes" << true;
        QTest::newRow("typing 120 becomes 2 hours") << 7 << "type:120" << QVariantList{120} << true << "2"
                                                    << "Hours" << true;
        // Changing the unit keeps the number, so 2 hours becomes 2 days, or 2880 minutes, which is
        // too long to be reported. The same 2880 is valid as a starting value two rows up from "90
        // minutes" and its neighbours because the owner already holds it there.
        QTest::newRow("2 hours to days is above the bound") << 120 << "unit:Days" << QVariantList{} << true << "2"
                                                            << "Days" << false;
        QTest::newRow("empty field reports nothing") << 7 << "type:" << QVariantList{} << true << ""
                                                     << "Minutes" << false;
        // Unlike choosing custom, picking the preset that is already held reports nothing.
        QTest::newRow("selected preset again") << 60 << "preset:60" << QVariantList{} << false << "60"
                                               << "Minutes" << true;
        QTest::newRow("another preset once") << 60 << "preset:240" << QVariantList{240} << false << "240"
                                             << "Minutes" << true;
        // The 60 comes from the custom step; the 0 adds no report and leaves the picker in custom
        // mode, marked invalid.
        QTest::newRow("typing 0 is no cadence") << 60 << "custom,type:0" << QVariantList{60} << true << "0"
                                                << "Minutes" << false;
        // A preset recovers from an invalid entry: it is reported, replaces the text and leaves
        // custom mode.
        QTest::newRow("a preset after an invalid number")
            << 60 << "custom,type:0,preset:240" << QVariantList{60, 240} << false << "240"
            << "Minutes" << true;
    }

    void cadencePicker()
    {
        QFETCH(int, start);
        QFETCH(QString, steps);
        QFETCH(QVariantList, reported);
        ManualCadencePickerModel picker;
        // Set before the signal is connected, so that the list of reports holds just what the
        // steps cause.
        picker.setValueMinutes(start);
        QVariantList got;
        // The owner passes every report back, as the settings page does.
        connect(&picker, &ManualCadencePickerModel::changed, &picker, [&](int m) {
            got << m;
            picker.setValueMinutes(m);
        });
        for (const QString& step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // The text after the first colon. For "type:" it is empty, which is how a row clears
            // the field.
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step == QLatin1String("custom"))
                picker.selectCustom();
            else if (step.startsWith(QLatin1String("type:")))
                picker.editCustom(arg);
            else if (step.startsWith(QLatin1String("unit:")))
                picker.chooseUnit(arg);
            else if (step.startsWith(QLatin1String("preset:")))
                picker.selectPreset(arg.toInt());
        }
        QCOMPARE(got, reported);
        QTEST(picker.customSelected(), "custom");
        QTEST(picker.customText(), "text");
        QTEST(picker.unitName(), "unit");
        QTEST(picker.customValid(), "valid");
    }

    void ages_data()
    {
        // The rows cast to qint64 because the streamed type must match the column's exactly; a
        // plain int would not.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "just now";
        QTest::newRow("29") << qint64(29) << "just now";
        // The switch from "just now" to counted seconds lies exactly here, with 29 on the other
        // side.
        QTest::newRow("30") << qint64(30) << "30 seconds ago";
        QTest::newRow("45") << qint64(45) << "45 seconds ago";
        QTest::newRow("60") << qint64(60) << "1 minute ago";
        // Units are cut off, not rounded: 119 seconds is still 1 minute, and 23 hours 59 minutes
        // below is still 23 hours.
        QTest::newRow("119") << qint64(119) << "1 minute ago";
        QTest::newRow("59 min") << qint64(59 * 60) << "59 minutes ago";
        QTest::newRow("61 min") << qint64(61 * 60) << "1 hour ago";
        QTest::newRow("23 h") << qint64(23 * 3600 + 59 * 60) << "23 hours ago";
        // 49 hours is 2 days and 1 hour, and the remainder is dropped.
        QTest::newRow("2 days") << qint64(49 * 3600) << "2 days ago";
    }
    void ages()
    {
        QFETCH(qint64, seconds);
        // The function takes milliseconds, while the rows are written in seconds.
        QTEST(ConnectionSettingsViewModel::humanizeAgo(seconds * 1000), "text");
    }

    void surfaceToggles_data()
    {
        QTest::addColumn<QStringList>("watched");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("append") << QStringList{"a", "b"} << "c" << QStringList{"a", "b", "c"};
        QTest::newRow("remove keeps order") << QStringList{"a", "b", "c"} << "b" << QStringList{"a", "c"};
        // Toggling also tidies the list: the second "a" goes although the key is "b", and the
        // first occurrence keeps its place.
        QTest::newRow("repeats collapse") << QStringList{"a", "x", "a"} << "b" << QStringList{"a", "x", "b"};
        // Removing one copy would leave the surface watched, so all of them must go.
        QTest::newRow("removes every copy") << QStringList{"b", "a", "b"} << "b" << QStringList{"a"};
    }
    void surfaceToggles()
    {
        QFETCH(QStringList, watched);
        QFETCH(QString, key);
        QTEST(ConnectionSettingsViewModel::toggled(watched, key), "result");
    }
};

APP_TEST_CLASS(ConnectionModelsTest)

#include "test_connection_models.moc"
