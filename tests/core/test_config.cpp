/*
 * Checks how the brand settings resolve names, assets and links from a brand id, and which
 * addresses a local build uses. The brand is state shared by the whole process and is kept from
 * the first initialize() on, so each case that needs one sets it and cleanup() clears it again.
 * Lookups that take a brand id as an argument are tested without initializing.
 */
#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/dio_client.h"
#include "test_main.h"

class ConfigTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and data row. Without it the first brand set would stay, and
    // later initialize() calls would have no effect.
    void cleanup() { BrandConfig::resetForTesting(); }

    void brandIsFixedOnceInLowerCase()
    {
        BrandConfig::initialize(QStringLiteral("MENDARA"));
        QCOMPARE(BrandConfig::brand(), QStringLiteral("mendara"));
        // A second call with another brand is ignored without an error, as the next check shows.
        BrandConfig::initialize(QStringLiteral("quorvel"));
        QCOMPARE(BrandConfig::brand(), QStringLiteral("mendara"));
        QCOMPARE(BrandConfig::callbackUrlScheme(), QStringLiteral("mendara-auth"));
        QCOMPARE(BrandConfig::assetPath(), QStringLiteral("assets/mendara"));
        QCOMPARE(BrandConfig::asset(QStringLiteral("monogram.svg")), QStringLiteral("assets/mendara/monogram.svg"));
        QCOMPARE(BrandConfig::appName(), QStringLiteral("Mendara Nerio"));
    }

    void namesOfOtherBrands_data()
    {
        QTest::addColumn<QString>("brandId");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("quorvel caps") << "QUORVEL"
                                      << "Quorvel";
        QTest::newRow("quorvel") << "quorvel"
                                 << "Quorvel";
        QTest::newRow("mendara") << "mendara"
                                 << "Mendara Nerio";
        QTest::newRow("unknown") << "acme"
                                 << "Mendara Nerio";
    }
    void namesOfOtherBrands()
    {
        QFETCH(QString, brandId);
        QFETCH(QString, displayName);
        QCOMPARE(BrandConfig::displayNameFor(brandId), displayName);
    }

    // The two lookups fall back differently for the same unknown id, so one cannot replace the
    // other.
    void unknownBrandAppNameFallsBackToQuorvel()
    {
        BrandConfig::initialize(QStringLiteral("acme"));
        QCOMPARE(BrandConfig::appName(), QStringLiteral("Quorvel"));
        QCOMPARE(BrandConfig::displayNameFor(QStringLiteral("acme")), QStringLiteral("Mendara Nerio"));
    }

    void storeLinkComparesWithoutCase()
    {
        QCOMPARE(BrandConfig::storeLink(QStringLiteral("MENDARA")), BrandConfig::storeLink(QStringLiteral("mendara")));
        QVERIFY(BrandConfig::storeLink(QStringLiteral("mendara")) != BrandConfig::storeLink(QStringLiteral("quorvel")));
    }

    // Holds only in a build configured as local. Each role has its own port, from 9999 down to
    // 9996, so a mix-up of two roles would show.
    void localBuildPointsEveryRoleAtTheLocalMachine()
    {
        QVERIFY(EnvConfig::isLocal());
        QCOMPARE(EnvConfig::environmentName(), QStringLiteral("LOCAL"));
        QCOMPARE(EnvConfig::apiBaseUrl(), QStringLiteral("http://127.0.0.1:9999"));
        QCOMPARE(EnvConfig::authBaseUrl(), QStringLiteral("http://127.0.0.1:9998"));
        QCOMPARE(EnvConfig::smBaseUrl(), QStringLiteral("http://127.0.0.1:9997"));
        QCOMPARE(EnvConfig::aiBaseUrl(), QStringLiteral("http://127.0.0.1:9996"));
    }
};

APP_TEST_CLASS(ConfigTest)
#include "test_config.moc"
