// A campaign's row as the ads table holds it: what toVariant writes, fromVariant reads back, so
// a row handed back by the table (to open its detail or change it) is the campaign it came from.
#include "models/analytics/ads_analytics.h"
#include "test_main.h"

#include <QtTest/QtTest>

class AdsRowsTest : public QObject {
    Q_OBJECT
private slots:
    void campaignRowReadsBack_data()
    {
        QTest::addColumn<QString>("campaign");
        QTest::newRow("every key") << R"({"id":"c1","name":"Spring","adAccountId":"act_1","adAccountName":"Shop",
            "status":"PAUSED","objective":"SALES","createdAt":"2025-03-05T10:00:00Z",
            "metrics":{"impressions":1200,"clicks":30,"spend":12.5,"ctr":2.5,"cpc":0.41,"cpm":10.4,"reach":900,
                       "conversions":4,"currency":"EUR"},
            "rejection":{"platformReason":"POLICY","plainEnglish":"Too bold","suggestedAction":"Tone it down"},
            "accountLocked":true,"accountLockReason":"billing"})";
        QTest::newRow("nothing optional") << R"({"id":"c2","name":"Bare","metrics":{}})";
        // Zero reach, a false lock and a rejection with a reason but no suggestion are all sent
        // values that are easily mistaken for absent ones, so this row differs from the bare one
        // above.
        QTest::newRow("rejection without a suggestion, zero reach")
            << R"({"id":"c3","metrics":{"reach":0},"rejection":{"platformReason":"X"},"accountLocked":false})";
    }
    void campaignRowReadsBack()
    {
        QFETCH(QString, campaign);
        // The platform is passed beside the JSON because none of the campaigns carries it.
        const auto original = AdCampaignMetrics::fromJson(Json::parse(campaign.toUtf8()), QStringLiteral("meta"));
        const QVariantMap row = original.toVariant();
        const AdCampaignMetrics back = AdCampaignMetrics::fromVariant(row);
        // Equal maps show only that a second write repeats the first. A value toVariant dropped
        // would be gone from both sides, so the lines below compare fields with the original
        // itself.
        QCOMPARE(back.toVariant(), row);
        QCOMPARE(back.metrics.reach, original.metrics.reach);
        QCOMPARE(back.metrics.conversions, original.metrics.conversions);
        QCOMPARE(back.metrics.currency, original.metrics.currency);
        // QCOMPARE returns from the test on a mismatch, so back.rejection is dereferenced below
        // only once both sides are known to hold one.
        QCOMPARE(back.rejection.has_value(), original.rejection.has_value());
        if (original.rejection)
            QCOMPARE(back.rejection->suggestedAction, original.rejection->suggestedAction);
        QCOMPARE(back.accountLocked, original.accountLocked);
        QCOMPARE(back.status, original.status);
    }
};

APP_TEST_CLASS(AdsRowsTest)
#include "test_ads_rows.moc"
