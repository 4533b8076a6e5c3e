// The ads area: the records and formats as the wire sends them, the status rules, the error
// translation, the synthesis, the table's sort, the campaign description, the dialogs' checks and
// bodies, and the ads view model against the local service (the order of the requests, the
// one-change-per-campaign guard, a forced load asked during a load, late answers after a range
// change or a sign-out).
#include "local_service_fixture.h"
#include "services/analytics_service.h"
#include "services/auth_service.h"
#include "services/user_questions.h"
#include "settle_requests.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "zone_scope.h"
#include "services/ads_mutation_error_translator.h"
#include "view_models/ads_view_model.h"
#include "wait_for.h"

#include <QSignalSpy>

namespace {

ordered_json adsj(const char* text) { return Json::parse(QByteArray(text)); }

// Runs a task to its end before the next statement. Cases that need two things under way keep the
// task in a variable and hand it over later with std::move.
template <typename T>
T adsWait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}

// A DioException with an answer body, as the client raises for a refused change.
DioException adsRefusal(int status, const QByteArray& body)
{
    // The body is kept as raw bytes, so the same helper serves JSON answers and the plain text
    // answer in translation_data().
    DioResponse r;
    r.statusCode = status;
    r.body = body;
    return DioException(DioExceptionType::badResponse, QStringLiteral("Bad response %1").arg(status), r);
}

// Sets the platform and three figures and leaves the rest at their defaults. Click rates are not
// given but follow from the figures: 120 clicks on 4000 impressions are 3%.
PlatformRollup adsRollup(AdsPlatform p, qint64 impressions, qint64 clicks, double spend)
{
    PlatformRollup r;
    r.platform = p;
    r.impressions = impressions;
    r.clicks = clicks;
    r.spend = spend;
    return r;
}

// The platform is a separate argument because fromJson takes it beside the record and does not
// read it from the text. Cases that depend on another platform pass it themselves.
AdCampaignMetrics adsCampaign(const char* json, const char* platform = "meta")
{
    return AdCampaignMetrics::fromJson(adsj(json), QString::fromLatin1(platform));
}

}  // namespace

// The first groups check static rules on literal records; the last group runs AdsViewModel, or
// plain requests, against the local service. Those cases steer the service through hook() and
// holdDailyFigures(), then look at the journal, at the stored records or at the view model. init()
// signs in again before each case and each data row.
class AdsTest : public QObject {
    Q_OBJECT
    SignedInService fx;

    // Returns the journal entries in the order they were logged. The prefix covers both
    // /ads-analytics and /ads-management but not the /__test/ads hooks, so steering the service
    // never changes the counts a case compares.
    QList<ordered_json> adsRequests()
    {
        QList<ordered_json> out;
        for (const auto& e : fx.service->journal())
            if (Json::qstr(e.value("path", std::string())).startsWith(QStringLiteral("/ads-")))
                out << e;
        return out;
    }
    // Gives one comparable line per request, such as "POST /ads-analytics/stats?platform=meta".
    // The platform is added only when the entry has a query; the rest of the query is left out.
    static QString summary(const ordered_json& e)
    {
        const auto* q = Json::field(e, "query");
        return Json::qstr(e.value("method", std::string())) + u' ' + Json::qstr(e.value("path", std::string())) +
               (q ? QStringLiteral("?platform=") + Json::string(*q, "platform") : QString());
    }
    // Every daily-figures answer waits on the service until clearScripts(): a case that acts while
    // a load runs holds that load rather than racing a delay against the machine.
    void holdDailyFigures()
    {
        // Only the daily requests are held. The stats answers still arrive, so a load gets through
        // its first half and then stops with isLoading() true until the scripts are cleared.
        fx.service->script(ordered_json{{"role", "api"},
                                        {"method", "POST"},
                                        {"path", "/ads-analytics/daily"},
                                        {"passThrough", true},
                                        {"held", true},
                                        {"times", 0}});
    }
    void hook(const char* path, const ordered_json& body)
    {
        // A failing check returns from this helper and not from its caller: the case is marked as
        // failed but goes on with its next statement.
        const auto reply = fx.service->request(MicroserviceHost::api, "POST", QString::fromLatin1(path), body);
        QVERIFY2(reply.status == 200, path);
    }

private slots:
    void initTestCase() { fx.startForSuite(); }
    void init() { fx.signInAfresh(); }
    void cleanupTestCase() { fx.stop(); }

    // ----- records ------------------------------------------------------------------------------

    void metricsReadLeniently_data()
    {
        // Figures never fail a record. What cannot be read counts as zero, in contrast to the text
        // keys in campaignRecord(), which throw.
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("impressions");
        QTest::addColumn<qint64>("clicks");
        QTest::addColumn<double>("spend");
        // "1200" is read as a number although it is text, 3.9 is cut to 3 and not rounded to 4,
        // and "abc" becomes 0.
        QTest::newRow("text, real, bad text")
            << R"({"impressions":"1200","clicks":3.9,"spend":"abc"})" << qint64(1200) << qint64(3) << 0.0;
        // A count given as text must be a whole number, so "12.5" gives 0 and not 12, while a real
        // JSON number such as 3.9 is cut. The spend is a real number and takes "7.25" as it is.
        QTest::newRow("a decimal text is no integer")
            << R"({"impressions":"12.5","spend":"7.25"})" << qint64(0) << qint64(0) << 7.25;
        QTest::newRow("nothing") << "{}" << qint64(0) << qint64(0) << 0.0;
        QTest::newRow("nulls") << R"({"impressions":null,"clicks":null,"spend":null})" << qint64(0) << qint64(0) << 0.0;
    }
    void metricsReadLeniently()
    {
        QFETCH(QString, json);
        const auto m = AdMetrics::fromJson(Json::parse(json.toUtf8()));
        QTEST(m.impressions, "impressions");
        QTEST(m.clicks, "clicks");
        QTEST(m.spend, "spend");
    }

    void campaignRecord()
    {
        const auto bare = adsCampaign(R"({"id":"c1"})");
        // A record without a metrics object still has metrics, with zero counts and no currency,
        // so callers can read them without a check.
        QCOMPARE(bare.metrics.impressions, 0);
        QVERIFY(!bare.metrics.currency);
        QVERIFY(!bare.status);  // absent, not "other"
        // A status the reader does not know becomes "other", while a missing one stays unset. The
        // two must stay apart because the summary texts count campaigns "without status info".
        QCOMPARE(adsCampaign(R"({"status":"SOMETHING"})").status, CampaignStatus::other);
        // A rejection that is not an object is dropped without an error.
        QVERIFY(!adsCampaign(R"({"rejection":"no"})").rejection);
        // An empty object still counts as a rejection, only with an empty explanation, so its
        // presence has to be tested on the optional and not on the text.
        const auto empty = adsCampaign(R"({"rejection":{}})");
        QVERIFY(empty.rejection);
        QCOMPARE(empty.rejection->plainEnglish, QString());
        // A text key holding something else fails the record.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, adsCampaign(R"({"name":5})"));
        // Ad sets follow the same rule as campaigns: a number where text belongs raises a
        // FormatError.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, AdSet::fromJson(adsj(R"({"bidStrategy":7})")));
    }

    void adSetBudgets_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        // The text is read as a number and shown in whole units, so 25.5 becomes 26. Without a
        // currency the dollar sign is used.
        QTest::newRow("daily as text, rounded") << R"({"dailyBudget":"25.5"})"
                                                << "$26/day";
        // A budget that cannot be read gives no label at all, not "$0/day".
        QTest::newRow("no number") << R"({"dailyBudget":"lots"})"
                                   << "";
        // A daily budget of 0 does not count as set, so the lifetime budget is shown. The currency
        // comes from the ad set's metrics.
        QTest::newRow("lifetime in EUR") << R"({"dailyBudget":0,"lifetimeBudget":500,"metrics":{"currency":"EUR"}})"
                                         << "€500 total";
        QTest::newRow("none") << "{}"
                              << "";
    }
    void adSetBudgets()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        const auto s = AdSet::fromJson(Json::parse(json.toUtf8()));
        // A missing label is turned into an empty text here so that both kinds of row fit one
        // column.
        QCOMPARE(s.budgetLabel().value_or(QString()), label);
    }

    void adAssets()
    {
        // Three entries go in and one comes out: the one with an empty address and the bare 7 are
        // skipped, and neither fails the record.
        const auto ad = Ad::fromJson(adsj("{\"assets\":[{\"url\":\"\"},{\"url\":\"https://x/v.mp4\",\"type\":\"VIDEO\"},7]}"),
                                     "meta");
        QVERIFY(ad.assets);
        QCOMPARE(ad.assets->size(), 1);
        QCOMPARE(ad.assets->first().toMap().value("type").toString(), QStringLiteral("image"));  // the type compare is exact
        QCOMPARE(ad.platform, QStringLiteral("meta"));
        // A preview address alone is enough for one media entry. The backslashes belong to the
        // JSON text, where an escaped slash reads as a plain one.
        const auto preview = Ad::fromJson(adsj(R"({"creativePreviewUrl":"https:\/\/x\/p.jpg"})"), "meta").toVariant();
        QCOMPARE(preview.value("media").toList().size(), 1);
        QCOMPARE(Ad::fromJson(adsj("{}"), "meta").toVariant().value("media").toList().size(), 0);
        // Writing back uses the enumeration's name, "inReview", and not the wire text "in_review"
        // that was read, so the output is not a copy of the input.
        const auto written = Ad::fromJson(adsj(R"({"id":"a","status":"in_review"})"), "google").toJson();
        QCOMPARE(written.value("status", std::string()), std::string("inReview"));
        // Metrics that never came are left out when writing; they are not written as zeros.
        QVERIFY(!written.contains("metrics"));
    }

    void statusRules_data()
    {
        // One wire text leads to three answers: the label shown, the bucket used for grouping and
        // the tone. The rows mix upper and lower case because parsing must ignore it.
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("bucket");
        QTest::addColumn<QString>("tone");
        QTest::newRow("active") << "active"
                                << "Running"
                                << "active"
                                << "success";
        QTest::newRow("Paused") << "Paused"
                                << "Paused"
                                << "paused"
                                << "neutral";
        QTest::newRow("draft") << "DRAFT"
                               << "Draft"
                               << "draft"
                               << "neutral";
        QTest::newRow("archived") << "archived"
                                  << "Archived"
                                  << "archived"
                                  << "neutral";
        QTest::newRow("in review") << "In_Review"
                                   << "In review"
                                   << "inReview"
                                   << "warning";
        QTest::newRow("rejected") << "REJECTED"
                                  << "Rejected"
                                  << "rejected"
                                  << "critical";
        QTest::newRow("deleted") << "deleted"
                                 << "Deleted"
                                 << "deleted"
                                 << "neutral";
        // A text with no rule of its own still parses, to "other", so a new status on the service
        // side shows as "Unknown" in a neutral tone.
        QTest::newRow("unknown") << "NEW_THING"
                                 << "Unknown"
                                 << "other"
                                 << "neutral";
        // States specific to one platform keep their own label but share a general bucket. Here
        // the label tells the reason, missing billing info, while grouping treats the campaign as
        // paused.
        QTest::newRow("billing") << "meta_pending_billing_info"
                                 << "Billing info missing"
                                 << "paused"
                                 << "neutral";
        QTest::newRow("parent") << "META_CAMPAIGN_PAUSED"
                                << "Parent campaign paused"
                                << "paused"
                                << "neutral";
        QTest::newRow("ad set paused") << "Meta_AdSet_Paused"
                                       << "Parent audience paused"
                                       << "paused"
                                       << "neutral";
        QTest::newRow("in process") << "META_IN_PROCESS"
                                    << "Spinning up"
                                    << "inReview"
                                    << "warning";
        // Approved but not yet running is grouped with the campaigns in review and has their
        // warning tone, so it does not count as active.
        QTest::newRow("preapproved") << "meta_preapproved"
                                     << "Approved, not yet running"
                                     << "inReview"
                                     << "warning";
        QTest::newRow("with issues") << "META_WITH_ISSUES"
                                     << "Policy issue"
                                     << "rejected"
                                     << "critical";
        // Completed and cancelled LinkedIn campaigns both fall in the archived bucket, while one
        // that is pending deletion already counts as deleted.
        QTest::newRow("completed") << "linkedin_completed"
                                   << "Completed"
                                   << "archived"
                                   << "neutral";
        QTest::newRow("canceled") << "LinkedIn_Canceled"
                                  << "Cancelled"
                                  << "archived"
                                  << "neutral";
        QTest::newRow("pending deletion") << "LINKEDIN_PENDING_DELETION"
                                          << "Pending deletion"
                                          << "deleted"
                                          << "neutral";
    }
    void statusRules()
    {
        QFETCH(QString, wire);
        // The parser returns an optional. The check below ends the case on an empty one, before
        // the later lines dereference it.
        const auto s = CampaignStatuses::parse(wire);
        QVERIFY(s);
        QTEST(CampaignStatuses::label(*s), "label");
        QTEST(CampaignStatuses::bucketName(CampaignStatuses::bucket(*s)), "bucket");
        QTEST(CampaignStatuses::tone(*s), "tone");
    }

    // ----- formats ------------------------------------------------------------------------------

    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        // Zero has two forms: a dash in the compact style and a bare 0 without a currency sign in
        // the full style.
        QTest::newRow("zero") << 0.0 << true << ""
                              << "—";
        QTest::newRow("zero, full") << 0.0 << false << ""
                                    << "0";
        QTest::newRow("1500") << 1500.0 << true << ""
                              << "$1.5K";
        // Shortening starts at a thousand, so 999 is written out while 1500 in the row above
        // becomes 1.5K.
        QTest::newRow("999") << 999.0 << true << ""
                             << "$999";
        // Currency codes are accepted in lower case: "inr" finds the rupee sign, and 2500000 is
        // written in millions as 2.5M.
        QTest::newRow("inr") << 2500000.0 << true << "inr"
                             << "₹2.5M";
        QTest::newRow("chf full") << 12.345 << false << "chf"
                                  << "CHF12.35";
        // A code without a known symbol is put in front with a space, "NOK 1.2K". CHF in the row
        // above is a known one and stands without a space.
        QTest::newRow("unknown code") << 1200.0 << true << "NOK"
                                      << "NOK 1.2K";
        // The size decides on the shortening, not the signed value, so -1500 also becomes 1.5K.
        // The minus sign stands after the currency symbol.
        QTest::newRow("negative") << -1500.0 << true << "EUR"
                                  << "€-1.5K";
    }
    void money()
    {
        QFETCH(double, amount);
        QFETCH(bool, compact);
        QFETCH(QString, currency);
        // An empty cell stands for no currency at all, which is a different input from an empty
        // code and leads to the dollar sign in the "1500" row.
        const auto code = currency.isEmpty() ? std::nullopt : std::optional(currency);
        QTEST(AdsFormat::formatMoney(amount, compact, code), "text");
    }

    void counts()
    {
        QCOMPARE(AdsFormat::compact(0), QStringLiteral("0"));
        QCOMPARE(AdsFormat::compact(999), QStringLiteral("999"));
        // The shortened form keeps one decimal even when it is zero, and it rounds: 1260000 is
        // 1.26 million and shows as 1.3M.
        QCOMPARE(AdsFormat::compact(1000), QStringLiteral("1.0K"));
        QCOMPARE(AdsFormat::compact(1260000), QStringLiteral("1.3M"));
        QCOMPARE(AdsFormat::pct(0), QStringLiteral("0%"));
        // The two percentage functions take different units. pct() takes a fraction, so 0.02 is
        // 2.00%, while formatPct() takes a value already in percent, so 1.25 stays 1.25%.
        QCOMPARE(AdsFormat::pct(0.02), QStringLiteral("2.00%"));
        QCOMPARE(AdsFormat::formatPct(1.25), QStringLiteral("1.25%"));
        // The tone is judged on a rate in percent. Exactly 0.5 still warns and 0.6 is neutral, so
        // the lower limit belongs to the warning side.
        QCOMPARE(AdsFormat::ctrTone(2.5), QStringLiteral("success"));
        QCOMPARE(AdsFormat::ctrTone(0.6), QStringLiteral("neutral"));
        QCOMPARE(AdsFormat::ctrTone(0.5), QStringLiteral("warning"));
        QCOMPARE(AdsFormat::currencyHint(QStringLiteral("eur")), QStringLiteral("€"));
        QCOMPARE(AdsFormat::currencyHint(QStringLiteral("CHF")), QStringLiteral("CHF"));
        // No currency falls back to the dollar sign, but an unknown code is returned as it is, so
        // an amount in NOK is never shown as dollars.
        QCOMPARE(AdsFormat::currencyHint(std::nullopt), QStringLiteral("$"));
        QCOMPARE(AdsFormat::currencyHint(QStringLiteral("NOK")), QStringLiteral("NOK"));
        QCOMPARE(AdsFormat::currencyHint(QStringLiteral("aed")), QStringLiteral("د.إ"));
    }

    // The creation date is the operator's own calendar day, not UTC's.
    void createdDateIsLocal_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("text");
        // In Asia/Kolkata, 5:30 ahead of UTC, 20:00 on March 4 is 01:30 on March 5, so the local
        // date is a day later than the one in the text.
        QTest::newRow("late UTC evening is the next day east") << "2025-03-04T20:00:00Z"
                                                               << "Mar 5, 2025";
        // A time without a zone mark is taken as local already. If it were read as UTC, times late
        // in the day would move to the next date.
        QTest::newRow("local text as written") << "2025-03-05T01:00:00"
                                               << "Mar 5, 2025";
        // A text that is no date gives no value, which the case turns into an empty string.
        QTest::newRow("unparsable") << "soon"
                                    << "";
    }
    void createdDateIsLocal()
    {
        QFETCH(QString, createdAt);
        // The zone object lives only inside this lambda, so it is gone before the comparison runs
        // and a failed row does not keep the zone for the cases after it.
        const QString text = [&] {
            const ZoneScope zone("Asia/Kolkata");
            return AdsFormat::formatCreated(createdAt).value_or(QString());
        }();
        QTEST(text, "text");
    }

    // ----- error translation --------------------------------------------------------------------

    void translation_data()
    {
        // An empty answer in these rows means that there is no translation. The pairs set a text
        // that matches beside one that nearly does.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("answer");
        // The rule looks for the digits followed by a comma. "(#200)" has the same number without
        // the comma and must stay untranslated; the next row, "Error 200,", matches.
        QTest::newRow("(#200) is not 200,") << QByteArray("{\"message\":\"(#200) Permissions error\"}") << "meta"
                                            << "";
        QTest::newRow("meta 200,")
            << QByteArray(R"({"message":"Error 200, no edit right"})") << "meta"
            << "I don't have edit permission on this Meta ad account. The account owner needs to grant you "
               "Advertiser access from Business Settings → People.";
        // The two words need not stand side by side: "Insufficient ads permission" has a word
        // between them and still matches.
        QTest::newRow("insufficient permission together")
            << QByteArray(R"({"message":"Insufficient ads permission"})") << "meta"
            << "I don't have edit permission on this Meta ad account. The account "
               "owner needs to grant you Advertiser access from Business Settings → People.";
        // An empty message does not end the search; the error key is read next.
        QTest::newRow("empty message, error text")
            << QByteArray("{\"message\":\"\",\"error\":\"Error validating access token\"}") << "meta"
            << "Meta logged me out. Reconnect Meta in Settings → Connections, then try again.";
        // The wire text is in capitals, so the comparison with the known phrases must ignore case.
        QTest::newRow("google capitals") << QByteArray(R"({"message":"RESOURCE_EXHAUSTED"})") << "google"
                                         << "Google rate-limited the request. Give it a couple of minutes and try again.";
        // This message is already fit for the user and goes through word for word.
        QTest::newRow("linkedin message as it is")
            << QByteArray("{\"message\":\"LinkedIn doesn't natively support dayparting\"}") << "linkedin"
            << "LinkedIn doesn't natively support dayparting";
        // Rules belong to a platform. The phrase is one that only counts for Google, so the same
        // text from Meta gives no translation.
        QTest::newRow("suspended is Google's word") << QByteArray(R"({"message":"Account suspended"})") << "meta"
                                                    << "";
        // A connection failure is recognised whatever the platform, and the sentence uses the
        // platform text as it was passed, here in lower case.
        QTest::newRow("network on any platform")
            << QByteArray(R"({"message":"SocketException: reset"})") << "google"
            << "I couldn't reach google right now. Check your connection and try again in a moment.";
        QTest::newRow("locked account")
            << QByteArray(R"({"message":"Ad account status does not allow edits"})") << "meta"
            << "Meta isn't accepting edits on this ad account right now — it's been disabled, put in "
               "review, or the billing on it has lapsed. Older campaigns on a closed Meta account will "
               "stay in their last-known state until the account is restored. Open Business Manager → "
               "Account Settings to check what's going on.";
        // The body is not JSON, so the plain text itself is searched. Reading it as JSON alone
        // would lose the reason.
        QTest::newRow("text body") << QByteArray("throttle reached") << "meta"
                                   << "Meta rate-limited the request. Give it a couple of minutes and try again.";
    }
    void translation()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, platform);
        // Every row uses status 400, so the outcome depends on the body and the platform alone.
        QTEST(translateAdsMutationError(adsRefusal(400, body), platform).value_or(QString()), "answer");
    }
    void translationOfAnEmptyError()
    {
        // This error is no DioException and has nothing to say. The translator must cope with that
        // and return no value, not an empty sentence.
        struct Silent : std::exception {
            const char* what() const noexcept override { return ""; }
        };
        QVERIFY(!translateAdsMutationError(Silent(), QStringLiteral("meta")));
    }

    // ----- synthesis ----------------------------------------------------------------------------

    void synthesisAcrossPlatforms()
    {
        // The totals are impressions, clicks, spend, currency and the mixed flag. They must agree
        // with the two rollups below: 620 clicks on 54000 impressions are 1.148%, shown as 1.15%.
        AdsSynthesis::Totals totals{50000 + 4000, 500 + 120, 580, std::nullopt, false};
        const QList<PlatformRollup> rollups{adsRollup(AdsPlatform::meta, 50000, 500, 500),
                                            adsRollup(AdsPlatform::google, 4000, 120, 80)};
        QCOMPARE(AdsSynthesis::observations(totals, rollups, {}),
                 QStringList({"You spent $580 on ads in this window, reaching 54.0K impressions (1.15% CTR).",
                              "Meta is your biggest spend at $500.", "Google is converting the strongest at 3.00% CTR."}));
        // Meta has 500 clicks on 50000 impressions, 1%, and Google 120 on 4000, 3%. Three is more
        // than twice one, so the first advice is to move budget to Google.
        const auto advice = AdsSynthesis::recommendations(totals, rollups);
        QCOMPARE(advice.size(), 2);
        QCOMPARE(advice[0].label, QStringLiteral("This week"));
        QCOMPARE(advice[0].text,
                 QStringLiteral("Shift some Meta budget to Google — Google's CTR is more than double Meta's right now."));
        QCOMPARE(advice[1].label, QStringLiteral("Soon"));
        QCOMPARE(advice[1].tone, QStringLiteral("info"));
    }

    void synthesisCases_data()
    {
        // The number picks a set of rollups in the case below, which also builds the totals from
        // them. A new row needs a branch there.
        QTest::addColumn<int>("rollupCase");
        QTest::addColumn<QStringList>("observations");
        QTest::addColumn<int>("advisories");
        // With a single platform there is nothing to compare, so neither the biggest spender nor
        // the strongest rate is named.
        QTest::newRow("one platform: no advice")
            << 1 << QStringList{"You spent $50 on ads in this window, reaching 1.0K impressions (1.00% CTR)."} << 0;
        // Both platforms have 20 clicks on 1000 impressions. A tie names no winner, although the
        // spends of 300 and 100 still give a biggest one.
        QTest::newRow("equal rates: no strongest")
            << 2
            << QStringList{"You spent $400 on ads in this window, reaching 2.0K impressions (2.00% CTR).",
                           "Meta is your biggest spend at $300."}
            << 0;
        // Meta has 1% for a spend of 100 and Google 3% for 300, yet neither a strongest platform
        // nor advice is expected. The row puts the weaker platform's spend exactly on the limit,
        // which is not enough.
        QTest::newRow("worst spends exactly 100")
            << 3
            << QStringList{"You spent $400 on ads in this window, reaching 11.0K impressions (2.82% CTR).",
                           "Google is your biggest spend at $300."}
            << 0;
        // Amounts in different currencies cannot be compared, so the lines about the total spend
        // and the biggest spender are both dropped. What remains is 40 clicks on 2000 impressions,
        // 2%.
        QTest::newRow("several currencies: counts only")
            << 4 << QStringList{"2.0K impressions across your ads in this window (2.00% CTR)."} << 0;
        // With one known currency the sentences use its sign. Meta's 1% at a spend of 500 against
        // Google's 3% brings back the strongest line and both pieces of advice.
        QTest::newRow("one currency: its symbol")
            << 5
            << QStringList{"You spent €580 on ads in this window, reaching 2.0K impressions (2.00% CTR).",
                           "Meta is your biggest spend at €500.", "Google is converting the strongest at 3.00% CTR."}
            << 2;
    }
    void synthesisCases()
    {
        QFETCH(int, rollupCase);
        QList<PlatformRollup> rollups;
        AdsSynthesis::Totals totals;
        if (rollupCase == 1)
            rollups = {adsRollup(AdsPlatform::meta, 1000, 10, 50)};
        else if (rollupCase == 2)
            rollups = {adsRollup(AdsPlatform::meta, 1000, 20, 300), adsRollup(AdsPlatform::google, 1000, 20, 100)};
        else if (rollupCase == 3)
            rollups = {adsRollup(AdsPlatform::meta, 1000, 10, 100), adsRollup(AdsPlatform::google, 10000, 300, 300)};
        else if (rollupCase == 4)
            rollups = {adsRollup(AdsPlatform::meta, 1000, 20, 300), adsRollup(AdsPlatform::google, 1000, 20, 90)};
        else
            rollups = {adsRollup(AdsPlatform::meta, 1000, 10, 500), adsRollup(AdsPlatform::google, 1000, 30, 80)};
        // The totals are added up from the rollups of the row, so the sums in the sentences cannot
        // drift from the figures per platform.
        for (const auto& r : rollups) {
            totals.impressions += r.impressions;
            totals.clicks += r.clicks;
            totals.spend += r.spend;
        }
        // The flag is set by hand because the rollups here carry no currency. Without it, case 4
        // would be summed up as a plain spend of 390.
        totals.mixedCurrency = rollupCase == 4;
        if (rollupCase == 5)
            totals.currency = QStringLiteral("EUR");
        QTEST(AdsSynthesis::observations(totals, rollups, {}), "observations");
        QTEST(int(AdsSynthesis::recommendations(totals, rollups).size()), "advisories");
    }

    void synthesisWithoutSpend()
    {
        // The two paused campaigns differ in letter case and must count together; the third has no
        // status and is counted on its own in the sentence.
        const QList<AdCampaignMetrics> three{adsCampaign(R"({"id":"a","status":"PAUSED"})"),
                                             adsCampaign(R"({"id":"b","status":"paused"})"), adsCampaign(R"({"id":"c"})")};
        QCOMPARE(
            AdsSynthesis::observations({}, {}, three),
            QStringList{"You have 3 campaigns on file (2 paused, 1 without status info) — but none of them ran this window."});
        // A single campaign takes the singular, and the part about missing statuses goes when
        // there is none to report.
        QCOMPARE(AdsSynthesis::observations({}, {}, {three.first()}),
                 QStringList{"You have 1 campaign on file (1 paused) — but none of them ran this window."});
        // Impressions are enough to count as having run. Although nothing was spent and three
        // campaigns are passed in, the sentence gives 30 clicks on 1500 impressions and not the
        // list of campaigns on file.
        AdsSynthesis::Totals views{1500, 30, 0, std::nullopt, false};
        QCOMPARE(AdsSynthesis::observations(views, {}, three),
                 QStringList{"1.5K impressions across your ads in this window (2.00% CTR)."});
    }

    // ----- the table ----------------------------------------------------------------------------

    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QStringList>("ids");
        // An empty direction means no sorting, so the rows keep the order they came in, whatever
        // the column number says.
        QTest::newRow("none keeps order") << 0 << "" << QStringList{"b", "a", "c"};
        QTest::newRow("name down") << 0 << "descending" << QStringList{"c", "b", "a"};
        // Names are compared without regard to case. Ordered by character code, "Gamma" would come
        // before "beta", as capitals sort first.
        QTest::newRow("name up") << 0 << "ascending" << QStringList{"a", "b", "c"};
        // Dates written year first sort the same as text and as dates: January (c), February (b),
        // March (a).
        QTest::newRow("created as text, up") << 3 << "ascending" << QStringList{"c", "b", "a"};
        // The spends are 9 for a, 5 for c and 1 for b. The column number is the position in the
        // table, so moving a column changes what these numbers sort by.
        QTest::newRow("spend down") << 5 << "descending" << QStringList{"a", "c", "b"};
        QTest::newRow("ctr up") << 6 << "ascending" << QStringList{"c", "b", "a"};
    }
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(QString, direction);
        const QList<AdCampaignMetrics> rows{
            adsCampaign(R"({"id":"b","name":"beta","createdAt":"2025-02-01","metrics":{"spend":1,"ctr":2}})"),
            adsCampaign(R"({"id":"a","name":"Alpha","createdAt":"2025-03-01","metrics":{"spend":9,"ctr":3}})"),
            adsCampaign(R"({"id":"c","name":"Gamma","createdAt":"2025-01-01","metrics":{"spend":5,"ctr":1}})")};
        QStringList ids;
        for (const auto& c : AdsViewModel::sortCampaigns(rows, column, direction))
            ids << c.id;
        QTEST(ids, "ids");
    }

    // A row read aloud: name, account (its name, else its id, else "unknown account"),
    // platform, impressions; a campaign without a name is "Untitled campaign".
    void rowLabels_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        // The account's name wins over its id, and the impressions are written out as 1500 and not
        // shortened to 1.5K as in the other texts.
        QTest::newRow("named, account named")
            << R"({"id":"a","name":"Spring sale","adAccountId":"act_1","adAccountName":"Bakery","metrics":{"impressions":1500}})"
            << "Spring sale, Bakery, google, 1500 impressions";
        // A record without metrics is read out with 0 impressions, since missing metrics are
        // zeros.
        QTest::newRow("account id only") << R"({"id":"a","name":"Spring sale","adAccountId":"act_1"})"
                                         << "Spring sale, act_1, google, 0 impressions";
        QTest::newRow("no name, no account") << R"({"id":"a","metrics":{"impressions":7}})"
                                             << "Untitled campaign, unknown account, google, 7 impressions";
    }
    void rowLabels()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while the record is parsed. Storing the pointer first would leave it dangling.
        const auto campaign = adsCampaign(json.toUtf8().constData(), "google");
        QCOMPARE(AdsViewModel::campaignRowLabel(campaign), label);
    }

    void dormantCells_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("cells");
        // Cells are impressions, spend and click rate. A dash says that the campaign did not run,
        // which a zero would not tell.
        QTest::newRow("paused, nothing ran") << "PAUSED" << QStringList{"—", "—", "—"};
        // A campaign in review is still expected to run, so its zero counts are shown as zeros.
        // The spend stays a dash, the compact form of zero.
        QTest::newRow("in review, nothing yet") << "IN_REVIEW" << QStringList{"0", "—", "0%"};
        QTest::newRow("no status") << "" << QStringList{"—", "—", "—"};
    }
    void dormantCells()
    {
        QFETCH(QString, status);
        ordered_json j = {{"id", "x"}, {"metrics", ordered_json::object()}};
        // The key is left out for an empty status. An empty text written into the record would be
        // a present status and not a missing one.
        if (!status.isEmpty())
            j["status"] = Json::sstr(status);
        const auto row = AdCampaignMetrics::fromJson(j, "meta").toVariant();
        QTEST((QStringList{row.value("impressionsText").toString(), row.value("spendText").toString(),
                           row.value("ctrText").toString()}),
              "cells");
    }

    void editorAddresses()
    {
        // A platform without an editor page gives no address, which becomes an empty text. The
        // fully encoded form is compared because the default one may show escapes such as %20
        // decoded.
        auto url = [](const char* json, const char* platform) {
            const auto u = AdsViewModel::externalEditUrl(adsCampaign(json, platform));
            return u ? u->toString(QUrl::FullyEncoded) : QString();
        };
        QCOMPARE(url(R"({"id":"12 3"})", "meta"),
                 QStringLiteral("https://adsmanager.facebook.com/adsmanager/manage/campaigns/edit?campaign_ids=12%203"));
        // The slash in the id becomes %2F, so it stays part of the query value.
        QCOMPARE(url(R"({"id":"9/1"})", "google"), QStringLiteral("https://ads.google.com/aw/campaigns?campaignId=9%2F1"));
        // The account id is encoded like the campaign id: a "/" in it cannot reach another path.
        QCOMPARE(url(R"({"id":"5","adAccountId":"a/../b"})", "linkedin"),
                 QStringLiteral("https://www.linkedin.com/campaignmanager/accounts/a%2F..%2Fb/campaigns/5/edit"));
        QCOMPARE(url(R"({"id":"5"})", "snapchat"), QString());
    }

    // ----- the campaign page --------------------------------------------------------------------

    void describe_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        // The status belongs to the paused bucket, and the general sentence for paused campaigns
        // is used, not one about the ad set.
        QTest::newRow("ad set paused: the paused row")
            << R"({"status":"META_ADSET_PAUSED"})"
            << "This campaign is paused on Meta — nothing reached anyone in the current "
               "window. Resume it from Meta Ads Manager when you're ready.";
        // Pending deletion falls in the deleted bucket but is described with the archived
        // sentence. The platform named is the one passed in, Meta, and not the one in the status
        // text.
        QTest::newRow("pending deletion: archived")
            << R"({"status":"LINKEDIN_PENDING_DELETION"})"
            << "This campaign is archived on Meta. Numbers below are whatever ran before it was put away.";
        // Missing billing info is in the paused bucket too but has its own sentence, so it must be
        // checked before the general paused text.
        QTest::newRow("billing")
            << R"({"status":"META_PENDING_BILLING_INFO"})"
            << "Meta paused this — billing info is missing. Update the card on file in Meta Ads Manager and it'll resume.";
        // With neither a status nor impressions the cause is unknown, so the sentence offers
        // several.
        QTest::newRow("no status") << "{}"
                                   << "Meta hasn't reported any impressions for this campaign in the current window. Either it's "
                                      "brand-new, paused, or the numbers haven't synced yet.";
        // Parts of the sentence appear only for figures that exist: with no clicks and no spend it
        // ends after the reach.
        QTest::newRow("reach only") << R"({"metrics":{"impressions":1200}})"
                                    << "Reached 1.2K people on Meta.";
        // The rate is taken from the record and not worked out: 15 clicks on 3000 impressions
        // would be 0.5%, but the text says 1.25%. The spend is in the full style, with two
        // decimals.
        QTest::newRow("clicks and spend")
            << R"({"metrics":{"impressions":3000,"clicks":15,"ctr":1.25,"spend":40,"currency":"INR"}})"
            << "Reached 3.0K people on Meta, drew 15 clicks (1.25% CTR) and cost ₹40.00.";
    }
    void describe()
    {
        QFETCH(QString, json);
        QTEST(AdsViewModel::describe(AdCampaignMetrics::fromJson(Json::parse(json.toUtf8()), "meta"), AdsPlatform::meta), "text");
    }

    void detailTiles()
    {
        // No load is needed, because campaignDetail() works on the map it is given, in the form
        // toVariant() produces.
        AdsViewModel vm;
        auto tiles = [&vm](const char* json) {
            QStringList labels;
            for (const auto& t : vm.campaignDetail(adsCampaign(json).toVariant()).value("tiles").toList())
                labels << t.toMap().value("label").toString();
            return labels;
        };
        // Six tiles are there even with empty metrics. Conversions and reach are added only when
        // the record has them, in the page's order and not in the record's, where reach comes
        // first.
        QCOMPARE(tiles(R"({"metrics":{}})"), QStringList({"Impressions", "Clicks", "CTR", "Spend", "CPC", "CPM"}));
        QCOMPARE(tiles(R"({"metrics":{"reach":5,"conversions":2}})"),
                 QStringList({"Impressions", "Clicks", "CTR", "Spend", "CPC", "CPM", "Conversions", "Reach"}));
    }

    // ----- dialogs ------------------------------------------------------------------------------

    void dialogChecks()
    {
        // Characters that cannot be part of an amount are dropped while typing, so "12a.5" becomes
        // "12.5".
        QCOMPARE(AdsViewModel::amountTyped(QStringLiteral("12a.5")), QStringLiteral("12.5"));
        // These are made of digits and dots, so filtering while typing does not rule them out. The
        // check itself has to refuse two dots, a lone dot, nothing and zero.
        for (const char* bad : {"1.2.3", "0", "", "."})
            QCOMPARE(AdsViewModel::budgetError(QString::fromLatin1(bad)), QStringLiteral("Enter an amount greater than zero."));
        QCOMPARE(AdsViewModel::budgetError(QStringLiteral("49.99")), QString());
        QCOMPARE(AdsViewModel::scheduleError({}, {}), QStringLiteral("Pick a start, an end, or both."));
        QCOMPARE(AdsViewModel::scheduleError(QDate(2025, 6, 10), QDate(2025, 6, 5)),
                 QStringLiteral("End date must be after the start date."));
        // A run that starts and ends on the same day is accepted; only an end before the start is
        // refused.
        QCOMPARE(AdsViewModel::scheduleError(QDate(2025, 6, 10), QDate(2025, 6, 10)), QString());
        // A missing start changes the wording to "ending" and does not leave a gap in the
        // "running" form.
        QCOMPARE(AdsViewModel::scheduleSummary({}, QDate(2025, 9, 30)), QStringLiteral("ending Sep 30, 2025"));
        QCOMPARE(AdsViewModel::scheduleSummary(QDate(2025, 9, 1), QDate(2025, 9, 30)),
                 QStringLiteral("running Sep 1, 2025 → Sep 30, 2025"));
        // Times are minutes since midnight: 540 is 9:00 and 1020 is 17:00.
        auto window = [](QVariantList days, int start, int end) {
            return QVariantMap{{"days", days}, {"startMinute", start}, {"endMinute", end}};
        };
        // From 22:00 to 2:00 is 1320 to 120. A window cannot run past midnight, so it is refused
        // as ending before it starts; equal times are refused as well.
        QCOMPARE(AdsViewModel::windowsError({window({1, 2}, 22 * 60, 2 * 60)}),
                 QStringLiteral("Window 1: end time must be after the start time."));
        QCOMPARE(AdsViewModel::windowsError({window({1}, 540, 540)}),
                 QStringLiteral("Window 1: end time must be after the start time."));
        // Windows are counted from 1 in the message. The first one is valid, so the message must
        // point to the second, whose list of days is empty.
        QCOMPARE(AdsViewModel::windowsError({window({1}, 540, 1020), window({}, 600, 1200)}),
                 QStringLiteral("Window 2: pick at least one day."));
        QCOMPARE(AdsViewModel::windowsError({window({1}, 540, 1020)}), QString());
    }

    void changeBodies()
    {
        // The comparison is on the exact bytes, so the order of the keys and the form 1500.0 count
        // too. The type and the currency are put in capitals whatever the caller passes.
        QCOMPARE(Json::dump(AnalyticsService::budgetBody("act", QStringLiteral("usd"), "meta", "lifetime", 1500)),
                 QByteArray(
                     R"({"platform":"meta","adAccountId":"act","budget":{"amount":1500.0,"type":"LIFETIME","currency":"USD"}})"));
        // "US" has two letters and is no currency code. The key is then left out, and the budget
        // is still sent.
        QCOMPARE(Json::dump(AnalyticsService::budgetBody("act", QStringLiteral("US"), "meta", "DAILY", 49.99)),
                 QByteArray(R"({"platform":"meta","adAccountId":"act","budget":{"amount":49.99,"type":"DAILY"}})"));
        // A date that is not set is absent from the body, not null, so the service can tell "leave
        // it" from a value.
        QCOMPARE(Json::dump(AnalyticsService::scheduleBody("act", std::nullopt, QDate(2025, 9, 30), "google")),
                 QByteArray(R"({"platform":"google","adAccountId":"act","schedule":{"endDate":"2025-09-30"}})"));
        QCOMPARE(
            Json::dump(AnalyticsService::daypartingBody("act", "meta", {{{1, 2, 3, 4, 5}, 540, 1020}})),
            QByteArray(
                R"({"platform":"meta","adAccountId":"act","dayparting":{"timezone":"USER","windows":[{"days":[1,2,3,4,5],"startMinute":540,"endMinute":1020}]}})"));
    }

    void answersOutsideTheEnvelope()
    {
        // Success without data gives no value, so callers have to treat it like an answer they
        // cannot use.
        QVERIFY(!AnalyticsService::adsDataOf(adsj(R"({"success":true})")));
        // The flag must be a real boolean. The text "true" is not accepted, even with data beside
        // it.
        QVERIFY(!AnalyticsService::adsDataOf(adsj(R"({"success":"true","data":[{}]})")));
        // A body that is not an object at all raises an error and is not treated as a missing
        // value.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, AnalyticsService::adsDataOf(adsj("[1]")));
    }

    // ----- against the local service ------------------------------------------------------------

    // Opening: three stats requests before any daily one, with the local window of 30 days.
    void loadOrderAndWindow()
    {
        AdsViewModel vm;
        // Cleared just before the load so that the comparison below sees this load's requests and
        // nothing earlier.
        fx.service->clearJournal();
        adsWait(vm.load());
        QVERIFY(vm.hasLoaded());
        const auto sent = adsRequests();
        QStringList order;
        for (const auto& e : sent)
            order << summary(e);
        // Comparing the whole list fixes the order, the number of requests and the platforms in
        // one step; a request sent twice would fail it too.
        QCOMPARE(order,
                 QStringList({"POST /ads-analytics/stats?platform=meta", "POST /ads-analytics/stats?platform=google",
                              "POST /ads-analytics/stats?platform=linkedin", "POST /ads-analytics/daily?platform=meta",
                              "POST /ads-analytics/daily?platform=google", "POST /ads-analytics/daily?platform=linkedin"}));
        const ordered_json body = sent.first().value("body", ordered_json::object());
        QCOMPARE(Json::string(body, "endDate"), AppClock::today().toString(Qt::ISODate));
        // The window starts 30 days before today by the app's own clock, the same source the
        // expected end date uses.
        QCOMPARE(Json::string(body, "startDate"), AppClock::today().addDays(-30).toString(Qt::ISODate));
        // The seed: campaigns of all three platforms, the error account and the locked one.
        QVERIFY(vm.rollupFor(AdsPlatform::meta));
        QVERIFY(vm.rollupFor(AdsPlatform::linkedin));
        bool locked = false;
        for (const auto& c : vm.campaigns())
            locked = locked || c.locked();
        QVERIFY(locked);
        // Campaigns are listed with the most impressions first. Only the two ends are compared, so
        // the case does not depend on the seed's figures.
        QVERIFY(vm.campaigns().first().metrics.impressions >= vm.campaigns().last().metrics.impressions);
        // Coming back sends nothing.
        fx.service->clearJournal();
        adsWait(vm.load());
        QCOMPARE(adsRequests().size(), 0);
    }

    // What the page offers the assistant ("ads.list"): each visible campaign and a summary.
    void theScreenSnapshot()
    {
        AdsViewModel vm;
        adsWait(vm.load());
        // The snapshot follows the platform filter. Its items are the visible campaigns and not
        // everything that was loaded.
        vm.setPlatform(QStringLiteral("google"));
        const QVariantList items = vm.snapshotItems();
        QCOMPARE(items.size(), vm.visibleCampaigns().size());
        QVERIFY(!items.isEmpty());
        double spend = 0;
        for (const QVariant& v : items) {
            const QVariantMap m = v.toMap();
            QCOMPARE(m.value("platform").toString(), QStringLiteral("google"));
            for (const char* key : {"id", "name", "spend", "impressions", "clicks"})
                QVERIFY2(m.contains(key), key);
            // The spends are added unrounded and the sum is rounded once in the summary. Rounding
            // each item first could give another number.
            spend += m.value("spend").toDouble();
        }
        const QVariantMap first = items.first().toMap();
        QCOMPARE(first.value("status").toString(), QStringLiteral("active"));  // the enumeration's name
        QCOMPARE(vm.snapshotSummary(),
                 QString::number(items.size()) + QStringLiteral(" campaigns · spend ") + QString::number(spend, 'f', 0));
    }

    // The staff account spends in euros, rupees and pounds: no sum of money, the counts only.
    void currenciesAreNeverAdded()
    {
        // The token is replaced before the view model is made, so its requests go out as the staff
        // user and not as the owner init() signed in.
        fx.env->secureStore->values.insert(QStringLiteral("access_token"),
                                           fx.service->issueToken("usr-mendara-staff", "mendara"));
        AdsViewModel vm;
        adsWait(vm.load());
        QVERIFY(vm.hasLoaded());
        QCOMPARE(vm.rollupFor(AdsPlatform::meta)->currency.value_or(QString()), QStringLiteral("EUR"));
        QCOMPARE(vm.rollupFor(AdsPlatform::linkedin)->currency.value_or(QString()), QStringLiteral("GBP"));
        // Google's two accounts spend in rupees and dollars: its own spend is no single amount either.
        QVERIFY(vm.rollupFor(AdsPlatform::google)->mixedCurrency);
        QVERIFY(!vm.rollupFor(AdsPlatform::meta)->mixedCurrency);
        QVERIFY(vm.totals().mixedCurrency);
        // With mixed currencies the total is 0, which here means that no sum is given, so
        // mixedCurrency has to be looked at before the figure is shown.
        QCOMPARE(vm.totalSpend(), 0.0);
        const QStringList seen = vm.observationTexts();
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().contains(QStringLiteral(" impressions across your ads in this window (")),
                 qPrintable(seen.first()));
        QVERIFY(vm.recommendationRows().isEmpty());
    }

    void aFailingPlatformIsLeftOut()
    {
        hook("/__test/ads/fail-stats", {{"platform", "google"}, {"status", 500}});
        AdsViewModel vm;
        adsWait(vm.load());
        // The failed platform has no rollup at all, not one full of zeros, and the page shows no
        // error while another platform answers.
        QVERIFY(!vm.rollupFor(AdsPlatform::google));
        QVERIFY(vm.rollupFor(AdsPlatform::meta));
        QCOMPARE(vm.error(), QString());
        // No platform answers at all: the earlier data stays under the banner.
        for (const char* p : {"meta", "linkedin"})
            hook("/__test/ads/fail-stats", {{"platform", p}, {"status", 503}});
        const int before = vm.campaigns().size();
        // This load is forced because a plain one sends nothing once data is there. The window is
        // unchanged, so the earlier campaigns are still right for it and may stay.
        adsWait(vm.load(true));
        QCOMPARE(vm.error(), QStringLiteral("Could not load your ads right now"));
        QCOMPARE(vm.campaigns().size(), before);
    }

    // The seeded account whose token expired is left out of every figure, and named with its error.
    void anAccountInErrorIsNamed()
    {
        AdsViewModel vm;
        adsWait(vm.load());
        // The text is the account's name, a colon and the platform's error. It stands apart from
        // error(), which stays empty because the load as a whole succeeded.
        QCOMPARE(vm.accountErrors(), QStringList{"Old agency account: Error validating access token: Session has expired"});
        for (const auto& c : vm.campaigns())
            QVERIFY(c.adAccountName.value_or(QString()) != QStringLiteral("Old agency account"));
        QCOMPARE(vm.error(), QString());
    }

    // Another window whose read fails shows the failure with nothing of the window before (its
    // figures would read as the new window's); read again, the new window's figures come.
    void aFailedNewWindowDropsTheOldFigures()
    {
        AdsViewModel vm;
        adsWait(vm.load());
        QVERIFY(!vm.campaigns().isEmpty());
        for (const char* p : {"meta", "google", "linkedin"})
            hook("/__test/ads/fail-stats", {{"platform", p}, {"status", 503}});
        // Changing the range starts a load of its own and gives no task to wait for, so the case
        // polls isLoading().
        vm.setTimeRange(AdsTimeRange::last7Days);
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoading(), 15000);
        QCOMPARE(vm.error(), QStringLiteral("Could not load your ads right now"));
        // The model counts as not loaded after this failure, which is what lets the plain load()
        // further down send requests again.
        QVERIFY(!vm.hasLoaded());
        QVERIFY(vm.campaigns().isEmpty());
        QVERIFY(vm.observationTexts().isEmpty());
        QVERIFY(vm.snapshotItems().isEmpty());
        QCOMPARE(vm.totalImpressions(), 0);
        QVERIFY(vm.accountErrors().isEmpty());

        // Status 0 takes the failure away again, so the next load meets the normal answers.
        for (const char* p : {"meta", "google", "linkedin"})
            hook("/__test/ads/fail-stats", {{"platform", p}, {"status", 0}});
        fx.service->clearJournal();
        adsWait(vm.load());
        QCOMPARE(vm.error(), QString());
        QVERIFY(!vm.campaigns().isEmpty());
        // The request body proves that the retry asks for the new window, 7 days back, and not for
        // the 30 days loaded first.
        QCOMPARE(Json::string(adsRequests().first().value("body", ordered_json::object()), "startDate"),
                 AppClock::today().addDays(-7).toString(Qt::ISODate));
    }

    // A forced load asked while one runs waits its turn and then runs with the new window.
    void aForcedLoadDuringALoadRunsNext()
    {
        // The hold has to be in place before the load starts; otherwise its daily answers could
        // come before the range changes.
        holdDailyFigures();
        AdsViewModel vm;
        fx.service->clearJournal();
        auto first = vm.load();
        QTRY_VERIFY(vm.isLoading());
        // The change of range asks for a forced load while the first is still held, so it has to
        // wait. The plain load() after it adds nothing.
        vm.setTimeRange(AdsTimeRange::last7Days);
        auto plain = vm.load();  // dropped
        // Waits until a daily request is really held. Clearing the scripts sooner would let the
        // first load finish without ever having been caught halfway.
        QTRY_VERIFY_WITH_TIMEOUT(fx.service->heldCount() > 0, 10000);
        fx.service->clearScripts();  // the first load's figures come only now
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoading(), 15000);
        QStringList starts;
        for (const auto& e : adsRequests())
            if (summary(e) == QStringLiteral("POST /ads-analytics/stats?platform=meta"))
                starts << Json::string(e.value("body", ordered_json::object()), "startDate");
        // Each load sends one stats request for Meta, so two start dates mean two loads. A third
        // entry would mean that the plain load was not dropped.
        QCOMPARE(starts, QStringList({AppClock::today().addDays(-30).toString(Qt::ISODate),
                                      AppClock::today().addDays(-7).toString(Qt::ISODate)}));
    }

    // One change per campaign: the second tap meanwhile sends nothing and answers at once.
    void theChangeGuard()
    {
        AdsViewModel vm;
        adsWait(vm.load());
        // The delay keeps the first change under way long enough for the second call to meet the
        // guard.
        hook("/__test/ads/delay", {{"what", "mutation"}, {"ms", 400}});
        fx.service->clearJournal();
        auto first = vm.setCampaignActive(false, "o-act-meta-main", "o-cmp-spring", "meta");
        const auto second = adsWait(vm.setCampaignActive(true, "o-act-meta-main", "o-cmp-spring", "meta"));
        QVERIFY(!second.ok);
        // No reason means that there is nothing to tell the user: the second tap was ignored and
        // not refused by the service.
        QVERIFY(!second.reason);
        const auto done = adsWait(std::move(first));
        QVERIFY(done.ok);
        int puts = 0;
        // The comparison adds 0 or 1 per request, so this counts the changes sent and passes over
        // the reads of the reload.
        for (const auto& e : adsRequests())
            puts += e.value("method", std::string()) == "PUT";
        QCOMPARE(puts, 1);
        // The answer came after the reload: the list shows the change already.
        for (const auto& c : vm.campaigns())
            if (c.id == QLatin1String("o-cmp-spring"))
                QCOMPARE(c.status, CampaignStatus::paused);
        // Without an account id the change cannot be addressed, so it ends as not ok.
        QVERIFY(!adsWait(vm.setCampaignActive(false, "", "o-cmp-spring", "meta")).ok);
    }

    void refusalsAreTranslated()
    {
        // A mounted app, so the client would show its own error toast for a request that asks it to.
        QObject app;
        DioClient::appContext = &app;
        // Toasts of earlier cases are cleared, so the empty list compared at the end speaks for
        // this case alone.
        ToastQueue::instance().clearHistory();
        AdsViewModel vm;
        hook("/__test/ads/fail-next-mutation", {{"status", 400}, {"message", "(#17) User request limit reached"}});
        const auto r = adsWait(
            vm.setCampaignBudget("o-act-meta-main", "o-cmp-spring", QStringLiteral("USD"), "meta", "DAILY", 20));
        QVERIFY(!r.ok);
        QCOMPARE(r.reason.value_or(QString()),
                 QStringLiteral("Meta rate-limited the request. Give it a couple of minutes and try again."));
        // The LinkedIn refusal reaches the caller in the service's own words, unlike the Meta one
        // above, which is replaced by a friendlier sentence.
        const auto li = adsWait(vm.setDayparting("o-act-li-main", "o-cmp-li-leads", "linkedin", {{{1}, 540, 1020}}));
        QVERIFY(!li.ok);
        QVERIFY(li.reason.value_or(QString()).contains(QStringLiteral("doesn't natively support")));
        // Pausing a campaign on the locked account fails as well, although the same call succeeds
        // on an open one in theChangeGuard().
        const auto locked = adsWait(vm.setCampaignActive(false, "o-act-google-held", "o-cmp-held", "google"));
        QVERIFY(!locked.ok);
        // One failure, one toast: the client's own error toast is not raised for these.
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    void changesPersist()
    {
        AdsViewModel vm;
        QVERIFY(
            adsWait(vm.setCampaignSchedule("o-act-google-main", "o-cmp-search", std::nullopt, QDate(2025, 9, 30), "google")).ok);
        QVERIFY(adsWait(vm.deleteCampaign("o-act-meta-main", "o-cmp-summer", "meta")).ok);
        // Reads what the service has stored and not what the view model shows, so a change made
        // only on the screen would fail here.
        const auto stored = fx.service->records("ad_campaigns", "mendara", "usr-mendara-owner");
        // Both flags start as false, so a campaign missing from the records fails the case.
        // Deleting marks a record as removed and leaves it in the store.
        bool scheduled = false, removed = false;
        for (const auto& c : stored) {
            if (c.value("id", std::string()) == "o-cmp-search")
                scheduled = c["schedule"].value("endDate", std::string()) == "2025-09-30";
            if (c.value("id", std::string()) == "o-cmp-summer")
                removed = c.value("removed", false);
        }
        QVERIFY(scheduled);
        QVERIFY(removed);
    }

    void theServiceChecksBodies_data()
    {
        // These requests go straight to the service, past the dialogs' own checks, to show that it
        // refuses bad bodies by itself.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("bad status") << "/ads-management/campaigns/o-cmp-spring"
                                    << QByteArray(R"({"platform":"meta","adAccountId":"o-act-meta-main","status":"STOPPED"})")
                                    << 400;
        QTest::newRow("bad budget type")
            << "/ads-management/campaigns/o-cmp-spring"
            << QByteArray(R"({"platform":"meta","adAccountId":"o-act-meta-main","budget":{"amount":5,"type":"WEEKLY"}})") << 400;
        // A list without windows is refused instead of being taken as "run at no time".
        QTest::newRow("empty windows")
            << "/ads-management/audiences/o-cmp-spring/dayparting"
            << QByteArray(R"({"platform":"meta","adAccountId":"o-act-meta-main","dayparting":{"timezone":"USER","windows":[]}})")
            << 400;
        // The date has the right form but does not exist. The start and, in the next row, the end
        // are checked separately.
        QTest::newRow("a day the calendar lacks")
            << "/ads-management/campaigns/o-cmp-spring"
            << QByteArray(R"({"platform":"meta","adAccountId":"o-act-meta-main","schedule":{"startDate":"2026-02-30"}})") << 400;
        QTest::newRow("31 April as the end")
            << "/ads-management/campaigns/o-cmp-spring"
            << QByteArray(R"({"platform":"meta","adAccountId":"o-act-meta-main","schedule":{"endDate":"2026-04-31"}})") << 400;
        // The counterpart of the two rows above: 2028 is a leap year, so February 29 exists and
        // the change is accepted.
        QTest::newRow("29 February of a leap year")
            << "/ads-management/campaigns/o-cmp-spring"
            << QByteArray(R"({"platform":"meta","adAccountId":"o-act-meta-main","schedule":{"endDate":"2028-02-29"}})") << 200;
        // The status and the budget would each be valid alone; one request may carry only one kind
        // of change.
        QTest::newRow("a pause and a budget at once")
            << "/ads-management/campaigns/o-cmp-spring"
            << QByteArray(
                   R"({"platform":"meta","adAccountId":"o-act-meta-main","status":"PAUSED","budget":{"amount":5,"type":"DAILY"}})")
            << 400;
        // The campaign exists, but under the Google account. The answer is 404, as for one that
        // does not exist, and not a refusal of the body.
        QTest::newRow("another account's campaign")
            << "/ads-management/campaigns/o-cmp-search"
            << QByteArray(R"({"platform":"meta","adAccountId":"o-act-meta-main","status":"PAUSED"})") << 404;
    }
    void theServiceChecksBodies()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        // The headers the app's client would add are given by hand: the owner's token and the
        // brand.
        const auto reply = fx.service->request(MicroserviceHost::api, "PUT", target, Json::parse(body),
                                               {{"Authorization", "Bearer " + fx.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QTEST(reply.status, "status");
    }

    // A date sent alone is checked against the other one already set: the run window never ends
    // before it starts, and a refused change leaves the stored one as it was.
    void aScheduleEndBeforeTheStoredStartIsRefused()
    {
        // Sends a schedule that may hold one date only; the three calls below build on what the
        // earlier ones left stored.
        auto put = [this](const ordered_json& schedule) {
            return fx.service
                ->request(MicroserviceHost::api, "PUT", "/ads-management/campaigns/o-cmp-spring",
                          {{"platform", "meta"}, {"adAccountId", "o-act-meta-main"}, {"schedule", schedule}},
                          {{"Authorization", "Bearer " + fx.ownerToken().toUtf8()}, {"X-Brand", "mendara"}})
                .status;
        };
        QCOMPARE(put({{"startDate", "2026-06-10"}}), 200);
        // June 5 lies before the stored start of June 10, so the end is refused although it is a
        // valid date by itself. The same day, tried next, is accepted.
        QCOMPARE(put({{"endDate", "2026-06-05"}}), 400);
        QCOMPARE(put({{"endDate", "2026-06-10"}}), 200);
        for (const auto& c : fx.service->records("ad_campaigns", "mendara", "usr-mendara-owner"))
            if (c.value("id", std::string()) == "o-cmp-spring")
                QCOMPARE(c["schedule"], ordered_json({{"startDate", "2026-06-10"}, {"endDate", "2026-06-10"}}));
    }

    // An ad-set answer from before a range change is not stored; the section asks again.
    void aLateAdSetAnswerAfterARangeChangeIsDropped()
    {
        AdsViewModel vm;
        // The delay makes the ad sets arrive after the range has changed.
        hook("/__test/ads/delay", {{"what", "adsets"}, {"ms", 500}});
        auto task = vm.loadAdSetsFor(AdsPlatform::meta, "o-cmp-spring");
        vm.setTimeRange(AdsTimeRange::last90Days);
        // The task runs to its end, so the answer has arrived by now and an empty result means
        // that it was dropped, not that it is still on its way.
        adsWait(std::move(task));
        QVERIFY(!vm.adSetsFor(AdsPlatform::meta, "o-cmp-spring"));
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoading(), 15000);
        // The delay is lifted and the range's own load is over, so this second request belongs to
        // the new window and may be stored.
        hook("/__test/ads/delay", {{"what", "adsets"}, {"ms", 0}});
        adsWait(vm.loadAdSetsFor(AdsPlatform::meta, "o-cmp-spring"));
        const auto sets = vm.adSetsFor(AdsPlatform::meta, "o-cmp-spring");
        QVERIFY(sets);
        QCOMPARE(sets->adSets.size(), 2);
        // The account in error is a line beside the rows.
        QCOMPARE(sets->errors, QStringList{"Old agency account: Error validating access token: Session has expired"});
    }

    // Sign-out drops everything, and an answer that comes after it touches nothing.
    void signOutClearsAndDropsLateAnswers()
    {
        AdsViewModel vm;
        adsWait(vm.load());
        QVERIFY(!vm.campaigns().isEmpty());
        // The hold comes after the first load, so the model has campaigns to lose and only the
        // reload is caught halfway.
        holdDailyFigures();
        auto reload = vm.load(true);
        QTRY_VERIFY(vm.isLoading());
        // A different viewer has to clear the model at once, without waiting for the reload that
        // is still under way.
        vm.setViewer(QStringLiteral("someone-else"), QString());
        QVERIFY2(vm.campaigns().isEmpty(),
                 qPrintable(QString::number(vm.campaigns().size()) + (vm.hasLoaded() ? " loaded" : " not loaded")));
        QVERIFY(!vm.hasLoaded());
        fx.service->clearScripts();  // the reload's figures come only after the sign-out
        adsWait(std::move(reload));
        // Gives anything still outstanding the chance to arrive, so that the two checks below
        // would catch an answer stored late.
        apptest::settleRequests();
        QVERIFY(vm.campaigns().isEmpty());
        QVERIFY(!vm.hasLoaded());
        // The sign-out itself, as the session announces it, clears a loaded view model too.
        AdsViewModel signedIn;
        // A second, freshly loaded model is needed because the first is already empty and would
        // pass whatever the signal does.
        adsWait(signedIn.load());
        QVERIFY(!signedIn.campaigns().isEmpty());
        // The lists are checked on the very next line, so the model has to clear itself while the
        // signal is being sent, not later from the event loop.
        emit AuthService::instance().signedOut();
        QVERIFY(signedIn.campaigns().isEmpty());
        QVERIFY(!signedIn.hasLoaded());
    }

    // Inside a team without the right, the service refuses: reads without "ads_view" (the
    // analytics right staff holds does not show the spend), changes without "ads_management".
    void theServiceChecksRights()
    {
        // The token belongs to the staff user, while the last header names the owner. The request
        // therefore acts on the owner's data with the staff user's rights.
        const QString token = fx.service->issueToken("usr-mendara-staff", "mendara");
        const auto reply = fx.service->request(MicroserviceHost::api, "PUT", "/ads-management/campaigns/o-cmp-spring",
                                               {{"platform", "meta"}, {"adAccountId", "o-act-meta-main"}, {"status", "PAUSED"}},
                                               {{"Authorization", "Bearer " + token.toUtf8()},
                                                {"X-Brand", "mendara"},
                                                {"X-Quorvel-Effected-Id", "usr-mendara-owner"}});
        QCOMPARE(reply.status, 403);
        // The answer names the right that is missing, so 403 for another reason would not pass.
        QCOMPARE(QString::fromStdString(reply.json.value("permission", "")), QStringLiteral("ads_management"));
        // The read is refused for a different right than the change, so the two checks cannot
        // stand in for each other.
        const auto read = fx.service->request(MicroserviceHost::api, "POST", "/ads-analytics/stats?platform=meta",
                                              {{"startDate", "2026-01-01"}, {"endDate", "2026-01-31"}},
                                              {{"Authorization", "Bearer " + token.toUtf8()},
                                               {"X-Brand", "mendara"},
                                               {"X-Quorvel-Effected-Id", "usr-mendara-owner"}});
        QCOMPARE(read.status, 403);
        QCOMPARE(QString::fromStdString(read.json.value("permission", "")), QStringLiteral("ads_view"));
    }
};

APP_TEST_CLASS(AdsTest)
#include "test_ads.moc"
