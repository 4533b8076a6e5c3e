// The persona catalogue and the persona pick page's small rules: which personas each account type
// offers, the lookup the walker pages use, the preview heading, the website as the profile keeps
// it and the grid's columns.
#include "data/onboarding_persona_catalog.h"
#include "test_main.h"

#include <QtTest/QtTest>

class PersonaCatalogTest : public QObject {
    Q_OBJECT
private slots:
    void accountTypesOfferTheirPersonas_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("for myself") << "self"
                                    << QStringList{"Founder", "Business leader", "Political leader", "Celebrity",
                                                   "Content creator"};
        QTest::newRow("for a business") << "business" << QStringList{"Retail chain",  "Restaurant chain", "D2C brand",
                                                                     "Digital brand", "VC fund",          "Poultry farm"};
        QTest::newRow("unknown type") << "team" << QStringList{};
    }
    void accountTypesOfferTheirPersonas()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, labels);
        QStringList got;
        for (const auto* role : PersonaCatalog::rolesForType(type))
            got << role->label;
        QCOMPARE(got, labels);
    }

    void everyPersonaIsWhole()
    {
        auto all = PersonaCatalog::personaRoles();
        QCOMPARE(all.size(), 11);
        all << PersonaCatalog::freestyleRole();
        QSet<QString> ids;
        for (const auto& role : all) {
            QCOMPARE(role.promises.size(), 4);
            QCOMPARE(role.flavorLines.size(), 6);
            QVERIFY2(role.professionType == role.professionType.toUpper() && !role.professionType.isEmpty(), qPrintable(role.id));
            QVERIFY2(!ids.contains(role.id), qPrintable(role.id));
            ids.insert(role.id);
        }
        QCOMPARE(PersonaCatalog::freestyleRole().accountTypes, (QStringList{"self", "business"}));
    }

    void findRoleById_data()
    {
        QTest::addColumn<QString>("id");          // "<none>" for no id
        QTest::addColumn<QString>("profession");  // "-" for no role
        QTest::newRow("catalogue persona") << "restaurant-chain"
                                           << "RESTAURANT_OWNER";
        QTest::newRow("celebrity is an influencer") << "celebrity"
                                                    << "INFLUENCER";
        QTest::newRow("something else") << "freestyle"
                                        << "OTHER";
        QTest::newRow("unknown id") << "astronaut"
                                    << "-";
        QTest::newRow("other letter case") << "Founder"
                                           << "-";
        QTest::newRow("empty id") << ""
                                  << "-";
        QTest::newRow("no id") << "<none>"
                               << "-";
    }
    void findRoleById()
    {
        QFETCH(QString, id);
        QFETCH(QString, profession);
        const auto* role = PersonaCatalog::findRoleById(id == QLatin1String("<none>") ? std::nullopt
                                                                                      : std::optional<QString>(id));
        QCOMPARE(role ? role->professionType : QStringLiteral("-"), profession);
    }

    void previewHeading_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("heading");
        QTest::newRow("consonant") << "Business leader"
                                   << "What you'll get as a Business leader";
        QTest::newRow("founder") << "Founder"
                                 << "What you'll get as a Founder";
        QTest::newRow("political leader") << "Political leader"
                                          << "What you'll get as a Political leader";
        QTest::newRow("vowel, upper case") << "Entrepreneur"
                                           << "What you'll get as an Entrepreneur";
        QTest::newRow("vowel, lower case") << "owner"
                                           << "What you'll get as an owner";
        QTest::newRow("something else") << "Something else"
                                        << "What you'll get";
    }
    void previewHeading()
    {
        QFETCH(QString, label);
        QFETCH(QString, heading);
        QCOMPARE(PersonaCatalog::previewHeading(label), heading);
    }

    void normalizeWebsite_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");  // "-" for none
        QTest::newRow("bare host") << "harbourside.example"
                                   << "https://harbourside.example";
        QTest::newRow("blanks around") << "  harbourside.example/menu "
                                       << "https://harbourside.example/menu";
        QTest::newRow("http kept") << "http://harbourside.example"
                                   << "http://harbourside.example";
        QTest::newRow("https kept") << "https://harbourside.example"
                                    << "https://harbourside.example";
        QTest::newRow("scheme in capitals kept") << "HTTPS://Harbourside.example"
                                                 << "HTTPS://Harbourside.example";
        QTest::newRow("Http kept") << "Http://harbourside.example"
                                   << "Http://harbourside.example";
        QTest::newRow("blanks only") << "   "
                                     << "-";
        QTest::newRow("empty") << ""
                               << "-";
    }
    void normalizeWebsite()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(PersonaCatalog::normalizeWebsite(typed).value_or(QStringLiteral("-")), sent);
    }

    // The rule the profile holds a website to: what passes here is taken, what fails is refused.
    void isAcceptedWebsite_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https host") << "https://harbourside.example" << true;
        QTest::newRow("http host, path, query") << "http://harbourside.example/menu?day=1#top" << true;
        QTest::newRow("scheme in capitals") << "HTTPS://harbourside.example" << true;
        QTest::newRow("port") << "https://harbourside.example:8443/" << true;
        QTest::newRow("localhost") << "http://localhost:3000" << true;
        QTest::newRow("hyphen inside a label") << "https://noor-hadid.example" << true;
        QTest::newRow("blanks in the host") << "https://not a website" << false;
        QTest::newRow("blank in the path") << "https://harbourside.example/our menu" << false;
        QTest::newRow("no dot in the host") << "https://harbourside" << false;
        QTest::newRow("empty label") << "https://harbourside..example" << false;
        QTest::newRow("label ends with a hyphen") << "https://harbourside-.example" << false;
        QTest::newRow("underscore") << "https://harbour_side.example" << false;
        QTest::newRow("letters beyond ASCII") << "https://caf\u00e9.example" << false;
        QTest::newRow("user name") << "https://noor@harbourside.example" << false;
        QTest::newRow("port not digits") << "https://harbourside.example:web" << false;
        QTest::newRow("empty port") << "https://harbourside.example:" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("another scheme") << "ftp://harbourside.example" << false;
        QTest::newRow("no scheme") << "harbourside.example" << false;
    }
    void isAcceptedWebsite()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(PersonaCatalog::isAcceptedWebsite(address), accepted);
    }

    void gridColumns_data()
    {
        QTest::addColumn<int>("roles");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("4 roles, 1000 px") << 4 << 1000.0 << 4;
        QTest::newRow("8 roles, 1000 px") << 8 << 1000.0 << 5;
        QTest::newRow("6 roles at 900 px") << 6 << 900.0 << 5;
        QTest::newRow("no roles, wide") << 0 << 1200.0 << 1;
        QTest::newRow("700 px") << 6 << 700.0 << 3;
        QTest::newRow("620 px") << 5 << 620.0 << 3;
        QTest::newRow("500 px") << 5 << 500.0 << 2;
    }
    void gridColumns()
    {
        QFETCH(int, roles);
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(PersonaCatalog::gridColumns(roles, width), columns);
    }
};

APP_TEST_CLASS(PersonaCatalogTest)
#include "test_persona_catalog.moc"
