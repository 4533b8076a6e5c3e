/*
 * Turns JSON answers about ad campaigns into typed records, and the records into QVariantMap rows
 * that carry raw values next to finished display text. The lookup functions at the top tie
 * enumerations to wire texts, labels and tones, the format functions turn numbers, money and dates
 * into text, and the records draw on both. Campaigns, their metrics and their rejections can also
 * be read back from a row, which uses the raw keys and ignores the derived texts. Figures are read
 * leniently and fall back to zero or none, while texts go through the StrictJson readers. The only
 * shared state is constant tables, so the calls need no set-up.
 */
#include "models/analytics/ads_analytics.h"

#include "models/strict_json.h"
#include "utils/currency_symbols.h"

#include <QLocale>
#include <cmath>

// ----- platforms and ranges ---------------------------------------------------------------------

namespace AdsPlatforms {
const QList<AdsPlatform>& all()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QList<AdsPlatform> platforms{AdsPlatform::meta,     AdsPlatform::google,  AdsPlatform::linkedin,
                                              AdsPlatform::snapchat, AdsPlatform::youtube, AdsPlatform::reddit};
    return platforms;
}
const QList<AdsPlatform>& live()
{
    // isLive tests membership of this list, so a platform added to the enumeration counts as not
    // live until it is listed here too.
    static const QList<AdsPlatform> platforms{AdsPlatform::meta, AdsPlatform::google, AdsPlatform::linkedin};
    return platforms;
}
QString wireName(AdsPlatform p)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a platform added later. The return after the switch serves a value that no case matches.
    switch (p) {
    case AdsPlatform::meta: return QStringLiteral("meta");
    case AdsPlatform::google: return QStringLiteral("google");
    case AdsPlatform::linkedin: return QStringLiteral("linkedin");
    case AdsPlatform::snapchat: return QStringLiteral("snapchat");
    case AdsPlatform::youtube: return QStringLiteral("youtube");
    case AdsPlatform::reddit: return QStringLiteral("reddit");
    }
    return QStringLiteral("meta");
}
QString label(AdsPlatform p)
{
    switch (p) {
    case AdsPlatform::meta: return QStringLiteral("Meta");
    case AdsPlatform::google: return QStringLiteral("Google");
    case AdsPlatform::linkedin: return QStringLiteral("LinkedIn");
    case AdsPlatform::snapchat: return QStringLiteral("Snapchat");
    case AdsPlatform::youtube: return QStringLiteral("YouTube");
    case AdsPlatform::reddit: return QStringLiteral("Reddit");
    }
    return QStringLiteral("Meta");
}
bool isLive(AdsPlatform p) { return live().contains(p); }
// The comparison is case-sensitive: "meta" is found, "Meta" gives none. Since the search runs over
// all(), a platform missing from that list is not found even when wireName knows it.
std::optional<AdsPlatform> exactly(const QString& wire)
{
    for (AdsPlatform p : all())
        if (wireName(p) == wire)
            return p;
    return std::nullopt;
}
// Unknown or empty text silently becomes meta. Code that has to tell an unknown platform apart
// must call exactly instead.
AdsPlatform fromWire(const QString& wire) { return exactly(wire).value_or(AdsPlatform::meta); }
}  // namespace AdsPlatforms

namespace AdsTimeRanges {
int days(AdsTimeRange r)
{
    switch (r) {
    case AdsTimeRange::last7Days: return 7;
    case AdsTimeRange::last30Days: return 30;
    case AdsTimeRange::last90Days: return 90;
    }
    return 30;
}
// The key is derived from the day count, so last7Days gives "7d". A change in days() changes the
// keys as well, and with them what fromKey accepts.
QString key(AdsTimeRange r) { return QString::number(days(r)) + u'd'; }
std::optional<AdsTimeRange> fromKey(const QString& key)
{
    // The parameter hides the function of the same name, hence the qualified call. Comparing
    // against generated keys keeps the two directions in step without a second table.
    for (AdsTimeRange r : {AdsTimeRange::last7Days, AdsTimeRange::last30Days, AdsTimeRange::last90Days})
        if (AdsTimeRanges::key(r) == key)
            return r;
    return std::nullopt;
}
// Steps back by whole 24-hour spans, not calendar days: seven days are 604800 seconds. Across a
// clock change the local time of day therefore shifts.
QDateTime startDate(AdsTimeRange r, const QDateTime& now) { return now.addSecs(-qint64(days(r)) * 24 * 3600); }
}  // namespace AdsTimeRanges

// ----- statuses ---------------------------------------------------------------------------------

namespace {
// One row ties a status to its texts and its bucket, so a new status needs just one entry here for
// parsing, naming, labelling and toning to work.
struct AdsStatusRow {
    CampaignStatus status;
    // Null in the row for `other`, which stands for unrecognised text; parse must test for null
    // before it compares.
    const char* wire;
    // Several statuses may share a bucket. The tone and the dormancy test go by the bucket, so the
    // choice made here decides both.
    CampaignStatusBucket bucket;
    // The text a campaign row stores as its status and fromVariant looks up again, so it has to be
    // unique within the table.
    const char* name;
    const char* label;
};
// In the order the wire texts are compared.
const AdsStatusRow adsStatusRows[] = {
    {CampaignStatus::active, "ACTIVE", CampaignStatusBucket::active, "active", "Running"},
    {CampaignStatus::paused, "PAUSED", CampaignStatusBucket::paused, "paused", "Paused"},
    {CampaignStatus::draft, "DRAFT", CampaignStatusBucket::draft, "draft", "Draft"},
    {CampaignStatus::archived, "ARCHIVED", CampaignStatusBucket::archived, "archived", "Archived"},
    {CampaignStatus::inReview, "IN_REVIEW", CampaignStatusBucket::inReview, "inReview", "In review"},
    {CampaignStatus::rejected, "REJECTED", CampaignStatusBucket::rejected, "rejected", "Rejected"},
    {CampaignStatus::deleted, "DELETED", CampaignStatusBucket::deleted, "deleted", "Deleted"},
    {CampaignStatus::other, nullptr, CampaignStatusBucket::other, "other", "Unknown"},
    {CampaignStatus::metaPendingBillingInfo, "META_PENDING_BILLING_INFO", CampaignStatusBucket::paused, "metaPendingBillingInfo",
     "Billing info missing"},
    {CampaignStatus::metaCampaignPaused, "META_CAMPAIGN_PAUSED", CampaignStatusBucket::paused, "metaCampaignPaused",
     "Parent campaign paused"},
    {CampaignStatus::metaAdSetPaused, "META_ADSET_PAUSED", CampaignStatusBucket::paused, "metaAdSetPaused",
     "Parent audience paused"},
    {CampaignStatus::metaInProcess, "META_IN_PROCESS", CampaignStatusBucket::inReview, "metaInProcess", "Spinning up"},
    {CampaignStatus::metaPreapproved, "META_PREAPPROVED", CampaignStatusBucket::inReview, "metaPreapproved",
     "Approved, not yet running"},
    {CampaignStatus::metaWithIssues, "META_WITH_ISSUES", CampaignStatusBucket::rejected, "metaWithIssues", "Policy issue"},
    {CampaignStatus::linkedInCompleted, "LINKEDIN_COMPLETED", CampaignStatusBucket::archived, "linkedInCompleted", "Completed"},
    {CampaignStatus::linkedInCanceled, "LINKEDIN_CANCELED", CampaignStatusBucket::archived, "linkedInCanceled", "Cancelled"},
    {CampaignStatus::linkedInPendingDeletion, "LINKEDIN_PENDING_DELETION", CampaignStatusBucket::deleted,
     "linkedInPendingDeletion", "Pending deletion"},
};
const AdsStatusRow& adsStatusRow(CampaignStatus s)
{
    for (const auto& row : adsStatusRows)
        if (row.status == s)
            return row;
    // Index 7 is the row for `other`, counting from zero. Inserting or removing a row above it
    // means changing this index, or the fallback would describe a different status.
    return adsStatusRows[7];
}
}  // namespace

namespace CampaignStatuses {
// Keeps two cases apart: missing or empty text gives none, while text that matches no row gives
// `other`. Rows then show nulls for the first and "Unknown" for the second.
std::optional<CampaignStatus> parse(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Wire texts in the table are upper case, so raising the input makes the match ignore case:
    // "paused" finds PAUSED.
    const QString upper = text->toUpper();
    for (const auto& row : adsStatusRows)
        if (row.wire && upper == QLatin1String(row.wire))
            return row.status;
    return CampaignStatus::other;
}
CampaignStatusBucket bucket(CampaignStatus s) { return adsStatusRow(s).bucket; }
QString name(CampaignStatus s) { return QString::fromLatin1(adsStatusRow(s).name); }
QString label(CampaignStatus s) { return QString::fromLatin1(adsStatusRow(s).label); }
// Goes by the bucket, so a status specific to one platform needs no case of its own:
// META_WITH_ISSUES sits in the rejected bucket and comes out critical. Paused, draft, archived,
// deleted and other are neutral.
QString tone(CampaignStatus s)
{
    switch (bucket(s)) {
    case CampaignStatusBucket::active: return QStringLiteral("success");
    case CampaignStatusBucket::inReview: return QStringLiteral("warning");
    case CampaignStatusBucket::rejected: return QStringLiteral("critical");
    default: return QStringLiteral("neutral");
    }
}
QString bucketName(CampaignStatusBucket b)
{
    switch (b) {
    case CampaignStatusBucket::active: return QStringLiteral("active");
    case CampaignStatusBucket::paused: return QStringLiteral("paused");
    case CampaignStatusBucket::draft: return QStringLiteral("draft");
    case CampaignStatusBucket::archived: return QStringLiteral("archived");
    case CampaignStatusBucket::inReview: return QStringLiteral("inReview");
    case CampaignStatusBucket::rejected: return QStringLiteral("rejected");
    case CampaignStatusBucket::other: return QStringLiteral("other");
    case CampaignStatusBucket::deleted: return QStringLiteral("deleted");
    }
    return QStringLiteral("other");
}
}  // namespace CampaignStatuses

// ----- formats ----------------------------------------------------------------------------------

namespace AdsFormat {
// Reads a count sent either as a number or as text. Missing, null and unreadable values all become
// 0, so the result cannot tell "not sent" from a real zero; callers that care test the pointer
// first.
qint64 toInt(const ordered_json* v)
{
    if (!v || v->is_null())
        return 0;
    if (v->is_number_integer() || v->is_number_unsigned())
        return Json::asInt(*v).value_or(0);
    // Fractional numbers have a branch of their own because the text route below parses whole
    // numbers only.
    if (v->is_number_float())
        return Json::truncated(v->get<double>()).value_or(0);
    // A value that is not a string is tried through its JSON text, so true becomes "true", fails
    // to parse and yields 0. Text with a fraction, such as "12.5", fails as well.
    const auto text = Json::asString(*v).value_or(Json::qstr(v->dump()));
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
// The result is always finite, so later sums, comparisons and formats need not guard against
// infinity or NaN.
double toDouble(const ordered_json* v)
{
    if (!v || v->is_null())
        return 0;
    if (v->is_number()) {
        const double d = v->get<double>();
        return std::isfinite(d) ? d : 0;
    }
    const auto text = Json::asString(*v).value_or(Json::qstr(v->dump()));
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // Qt accepts "inf" and "nan" as numbers and sets ok for them, so the finite test is needed
    // besides ok.
    return ok && std::isfinite(d) ? d : 0;
}
std::optional<double> toOptionalDouble(const ordered_json* v)
{
    if (!v)
        return std::nullopt;
    if (v->is_number()) {
        const double d = v->get<double>();
        return std::isfinite(d) ? std::optional(d) : std::nullopt;
    }
    if (v->is_string()) {
        bool ok = false;
        // get_ref throws when the value is not a string, so this line depends on the type test
        // above.
        const double d = Json::qstr(v->get_ref<const std::string&>()).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional(d) : std::nullopt;
    }
    return std::nullopt;
}

// The suffix goes by magnitude, so negative values scale too: -1500 gives "-1.5K". It is picked
// before rounding, which is why 999999 reads "1000.0K" and not "1.0M". Below a thousand the value
// is rounded to a whole number, halves away from zero.
QString compactNum(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 1000000)
        return QString::number(value / 1000000, 'f', 1) + u'M';
    if (magnitude >= 1000)
        return QString::number(value / 1000, 'f', 1) + u'K';
    return QString::number(std::round(value), 'f', 0);
}

// With `compact`, cents disappear and large amounts are shortened: without a currency, 12.5 gives
// "$13" and 1500 gives "$1.5K". Otherwise two decimals are kept, as in "$12.50".
QString formatMoney(double amount, bool compact, const std::optional<QString>& currency)
{
    // Zero carries no currency symbol in either form. The test is exact, so a tiny amount still
    // prints with its symbol, as "$0.00" in the full form.
    if (amount == 0)
        return compact ? QStringLiteral("—") : QStringLiteral("0");
    const QString number = compact ? compactNum(amount) : QString::number(amount, 'f', 2);
    if (!currency)
        return u'$' + number;
    const QString code = currency->toUpper();
    const QString symbol = currencySymbol(code);
    // A code the table does not know comes back as itself and stands apart from the number.
    static const QStringList known{QStringLiteral("USD"), QStringLiteral("CAD"), QStringLiteral("AUD"), QStringLiteral("EUR"),
                                   QStringLiteral("GBP"), QStringLiteral("INR"), QStringLiteral("JPY"), QStringLiteral("CNY"),
                                   QStringLiteral("KRW"), QStringLiteral("BRL"), QStringLiteral("MXN"), QStringLiteral("CHF"),
                                   QStringLiteral("SGD"), QStringLiteral("HKD"), QStringLiteral("AED"), QStringLiteral("SAR")};
    // A three-letter code that comes back as its own symbol passes the length test, so it is the
    // list that sets it apart: 12 in an unlisted code XYZ reads "XYZ 12.00". A listed code with a
    // symbol longer than three characters gets the space too.
    return symbol.size() <= 3 && known.contains(code) ? symbol + number : symbol + u' ' + number;
}

// The whole-number counterpart of compactNum: 2500 gives "2.5K" and 999 stays "999". The
// thresholds look at the signed value, so a negative count is printed in full.
QString compact(qint64 count)
{
    if (count == 0)
        return QStringLiteral("0");
    if (count >= 1000000)
        return QString::number(double(count) / 1000000, 'f', 1) + u'M';
    if (count >= 1000)
        return QString::number(double(count) / 1000, 'f', 1) + u'K';
    return QString::number(count);
}

// Expects a fraction, so 0.0123 gives "1.23%". For a value that is already a percentage use
// formatPct; mixing them up is wrong by a factor of a hundred.
QString pct(double rate)
{
    if (rate == 0)
        return QStringLiteral("0%");
    return QString::number(rate * 100, 'f', 2) + u'%';
}
// Expects a percentage, the unit AdMetrics::ctr is treated as throughout: 1.23 gives "1.23%".
QString formatPct(double percent)
{
    if (percent == 0)
        return QStringLiteral("0%");
    return QString::number(percent, 'f', 2) + u'%';
}
// Takes a percentage but compares it as a fraction. From 2.5 upwards the tone is success, above
// 0.5 it is neutral, and exactly 0.5 or less is a warning.
QString ctrTone(double ctrPercent)
{
    const double rate = ctrPercent / 100;
    if (rate >= 0.025)
        return QStringLiteral("success");
    if (rate > 0.005)
        return QStringLiteral("neutral");
    return QStringLiteral("warning");
}
// The prefix to show ahead of an amount. Blank text counts as no currency and gives the dollar
// sign; a symbol longer than three characters brings its own space to stand off from the number.
QString currencyHint(const std::optional<QString>& currency)
{
    if (!currency || currency->trimmed().isEmpty())
        return QStringLiteral("$");
    const QString symbol = currencySymbol(currency->toUpper());
    return symbol.size() <= 3 ? symbol : symbol + u' ';
}
// None covers both a missing time and one that cannot be parsed, so a caller needs a single
// fallback.
std::optional<QString> formatCreated(const std::optional<QString>& createdAt)
{
    if (!createdAt)
        return std::nullopt;
    auto dt = Json::parseDateTime(*createdAt);
    if (!dt)
        return std::nullopt;
    // Shown as the operator's own calendar day.
    const QDate day = dt->toLocalTime().date();
    // The month names are fixed English and do not follow the system locale. QDate counts months
    // from 1 and the array from 0, hence the subtraction; the result looks like "Mar 5, 2024".
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2, %3")
        .arg(QLatin1String(months[day.month() - 1]))
        .arg(day.day())
        .arg(day.year(), 4, 10, QChar(u'0'));
}
}  // namespace AdsFormat

// ----- records ----------------------------------------------------------------------------------

namespace {
// A row's optional value: the value, or a null QVariant that QML reads as null.
template <typename T>
QVariant adsOrNull(const std::optional<T>& v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}
void adsPut(QVariantMap& m, const char* key, const QVariant& v) { m.insert(QLatin1String(key), v); }
// The value a row holds under `key`, none when it is missing or null.
std::optional<QVariant> adsPresent(const QVariantMap& m, const char* key)
{
    // A missing key yields an invalid QVariant, the same thing adsOrNull stores for an empty
    // optional, so writing and reading agree on what "none" looks like.
    const QVariant v = m.value(QLatin1String(key));
    return v.isValid() && !v.isNull() ? std::optional(v) : std::nullopt;
}
std::optional<QString> adsTextOf(const QVariantMap& m, const char* key)
{
    const auto v = adsPresent(m, key);
    return v ? std::optional(v->toString()) : std::nullopt;
}
// A status as a row shows it: the enumeration's name, its label and its tone, or nulls.
void adsPutStatus(QVariantMap& m, const std::optional<CampaignStatus>& status)
{
    // Going through one lambda makes the three keys turn null together. They are written even
    // without a status, so a reader finds them in the row either way.
    auto of = [&](QString (*text)(CampaignStatus)) { return status ? QVariant(text(*status)) : QVariant(); };
    adsPut(m, "status", of(&CampaignStatuses::name));
    adsPut(m, "statusLabel", of(&CampaignStatuses::label));
    adsPut(m, "statusTone", of(&CampaignStatuses::tone));
}
// The figures an ad set's and an ad's rows print.
void adsPutMetricTexts(QVariantMap& m, const AdMetrics& metrics)
{
    // With 1500 impressions the text is "1.5K impressions". The click rate goes through formatPct
    // because it is already a percentage.
    m.insert(QStringLiteral("impressionsText"), AdsFormat::compact(metrics.impressions) + QStringLiteral(" impressions"));
    m.insert(QStringLiteral("spendText"), AdsFormat::formatMoney(metrics.spend, true, metrics.currency));
    m.insert(QStringLiteral("ctrText"), AdsFormat::formatPct(metrics.ctr));
    m.insert(QStringLiteral("ctrTone"), AdsFormat::ctrTone(metrics.ctr));
}
}  // namespace

// The basic figures fall back to 0, so a partial answer still gives a complete record. Reach and
// conversions are optional and stay none when the field is not found, which keeps "not reported"
// apart from zero.
AdMetrics AdMetrics::fromJson(const ordered_json& j)
{
    AdMetrics m;
    m.impressions = AdsFormat::toInt(Json::field(j, "impressions"));
    m.clicks = AdsFormat::toInt(Json::field(j, "clicks"));
    m.spend = AdsFormat::toDouble(Json::field(j, "spend"));
    m.ctr = AdsFormat::toDouble(Json::field(j, "ctr"));
    m.cpc = AdsFormat::toDouble(Json::field(j, "cpc"));
    m.cpm = AdsFormat::toDouble(Json::field(j, "cpm"));
    if (const auto* r = Json::field(j, "reach"))
        m.reach = AdsFormat::toInt(r);
    if (const auto* c = Json::field(j, "conversions"))
        m.conversions = AdsFormat::toInt(c);
    m.currency = StrictJson::optString(j, "currency");
    return m;
}
QVariantMap AdMetrics::toVariant() const
{
    // The keys written here are the ones fromVariant reads; renaming one on one side only would
    // turn that figure into 0 after a round trip.
    QVariantMap m{{QStringLiteral("impressions"), impressions},
                  {QStringLiteral("clicks"), clicks},
                  {QStringLiteral("spend"), spend},
                  {QStringLiteral("ctr"), ctr},
                  {QStringLiteral("cpc"), cpc},
                  {QStringLiteral("cpm"), cpm}};
    adsPut(m, "reach", adsOrNull(reach));
    adsPut(m, "conversions", adsOrNull(conversions));
    adsPut(m, "currency", adsOrNull(currency));
    return m;
}
// Missing plain figures become 0, because converting an invalid QVariant gives 0. The optional
// ones go through adsPresent first, so a null does not turn into a reported zero.
AdMetrics AdMetrics::fromVariant(const QVariantMap& m)
{
    AdMetrics metrics;
    metrics.impressions = m.value(QStringLiteral("impressions")).toLongLong();
    metrics.clicks = m.value(QStringLiteral("clicks")).toLongLong();
    metrics.spend = m.value(QStringLiteral("spend")).toDouble();
    metrics.ctr = m.value(QStringLiteral("ctr")).toDouble();
    metrics.cpc = m.value(QStringLiteral("cpc")).toDouble();
    metrics.cpm = m.value(QStringLiteral("cpm")).toDouble();
    if (const auto reach = adsPresent(m, "reach"))
        metrics.reach = reach->toLongLong();
    if (const auto conversions = adsPresent(m, "conversions"))
        metrics.conversions = conversions->toLongLong();
    metrics.currency = adsTextOf(m, "currency");
    return metrics;
}

AdRejection AdRejection::fromJson(const ordered_json& j)
{
    AdRejection r;
    r.platformReason = StrictJson::string(j, "platformReason");
    r.plainEnglish = StrictJson::string(j, "plainEnglish");
    r.suggestedAction = StrictJson::optString(j, "suggestedAction");
    return r;
}
QVariantMap AdRejection::toVariant() const
{
    QVariantMap m{{QStringLiteral("platformReason"), platformReason}, {QStringLiteral("plainEnglish"), plainEnglish}};
    adsPut(m, "suggestedAction", adsOrNull(suggestedAction));
    return m;
}
AdRejection AdRejection::fromVariant(const QVariantMap& m)
{
    // The values are given in the order of the struct's fields. Two of them are plain texts, so
    // swapping those would compile and mix up the reasons.
    return {m.value(QStringLiteral("platformReason")).toString(), m.value(QStringLiteral("plainEnglish")).toString(),
            adsTextOf(m, "suggestedAction")};
}

namespace {
std::optional<AdRejection> adsRejectionOf(const ordered_json& j)
{
    // Something other than an object under this key is treated like no rejection, so it never
    // reaches the readers of the single fields.
    const auto* r = Json::field(j, "rejection");
    if (!r || !r->is_object())
        return std::nullopt;
    return AdRejection::fromJson(*r);
}
std::optional<AdMetrics> adsMetricsOf(const ordered_json& j)
{
    // None here makes an ad set or ad row leave out its figure texts, where a record full of zeros
    // would print them.
    const auto* m = Json::field(j, "metrics");
    if (!m || !m->is_object())
        return std::nullopt;
    return AdMetrics::fromJson(*m);
}
// Keys an answer may carry that the records do not keep: still text or null when present.
void adsCheckTexts(const ordered_json& j, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        (void)StrictJson::optString(j, key);
}
}  // namespace

AdCampaignMetrics AdCampaignMetrics::fromJson(const ordered_json& j, const QString& platform)
{
    AdCampaignMetrics c;
    c.id = StrictJson::string(j, "id");
    c.name = StrictJson::string(j, "name");
    // The platform comes from the caller; the JSON is not asked for it.
    c.platform = platform;
    const auto* metrics = Json::field(j, "metrics");
    // A campaign has metrics in every case: without the field an empty object is read, which gives
    // zeros. Ad sets and ads keep none instead.
    c.metrics = AdMetrics::fromJson(metrics ? *metrics : ordered_json::object());
    c.adAccountId = StrictJson::optString(j, "adAccountId");
    c.adAccountName = StrictJson::optString(j, "adAccountName");
    c.status = CampaignStatuses::parse(StrictJson::optString(j, "status"));
    c.objective = StrictJson::optString(j, "objective");
    c.createdAt = StrictJson::optString(j, "createdAt");
    c.rejection = adsRejectionOf(j);
    c.accountLocked = StrictJson::optBool(j, "accountLocked");
    c.accountLockReason = StrictJson::optString(j, "accountLockReason");
    return c;
}
// A campaign without a status is grouped with those whose status was not recognised.
CampaignStatusBucket AdCampaignMetrics::bucket() const
{
    return status ? CampaignStatuses::bucket(*status) : CampaignStatusBucket::other;
}
// Marks a campaign that has no figures and is not running, so that its row can show dashes. An
// active one with no impressions yet is not dormant and shows "0"; a paused one with a single
// click is not dormant either.
bool AdCampaignMetrics::isDormant() const
{
    // Goes by bucket, so META_IN_PROCESS and META_PREAPPROVED count as running through inReview.
    const bool running = status && (CampaignStatuses::bucket(*status) == CampaignStatusBucket::active ||
                                    CampaignStatuses::bucket(*status) == CampaignStatusBucket::inReview);
    return metrics.impressions < 1 && metrics.clicks < 1 && !(metrics.spend > 0) && !running;
}
QVariantMap AdCampaignMetrics::toVariant() const
{
    // `platform` keeps the text as received, while the label goes through fromWire, so an unknown
    // platform is labelled "Meta". `locked`, `dormant` and `bucket` are derived, and fromVariant
    // does not read them.
    QVariantMap m{{QStringLiteral("id"), id},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("platform"), platform},
                  {QStringLiteral("platformLabel"), AdsPlatforms::label(AdsPlatforms::fromWire(platform))},
                  {QStringLiteral("metrics"), metrics.toVariant()},
                  {QStringLiteral("locked"), locked()},
                  {QStringLiteral("dormant"), isDormant()},
                  {QStringLiteral("bucket"), CampaignStatuses::bucketName(bucket())}};
    adsPut(m, "adAccountId", adsOrNull(adAccountId));
    adsPut(m, "adAccountName", adsOrNull(adAccountName));
    adsPutStatus(m, status);
    adsPut(m, "objective", adsOrNull(objective));
    adsPut(m, "createdAt", adsOrNull(createdAt));
    adsPut(m, "rejection", rejection ? QVariant(rejection->toVariant()) : QVariant());
    adsPut(m, "accountLocked", adsOrNull(accountLocked));
    adsPut(m, "accountLockReason", adsOrNull(accountLockReason));
    // The table's texts.
    const bool dormant = isDormant();
    // hasCreated lets the view tell a real date from the dash without comparing texts.
    m.insert(QStringLiteral("createdText"), AdsFormat::formatCreated(createdAt).value_or(QStringLiteral("—")));
    m.insert(QStringLiteral("hasCreated"), AdsFormat::formatCreated(createdAt).has_value());
    m.insert(QStringLiteral("impressionsText"), dormant ? QStringLiteral("—") : AdsFormat::compact(metrics.impressions));
    m.insert(QStringLiteral("spendText"),
             dormant ? QStringLiteral("—") : AdsFormat::formatMoney(metrics.spend, true, metrics.currency));
    // pct wants a fraction and the stored rate is a percentage, hence the division: 1.5 becomes
    // 0.015 and prints "1.50%".
    m.insert(QStringLiteral("ctrText"), dormant ? QStringLiteral("—") : AdsFormat::pct(metrics.ctr / 100));
    m.insert(QStringLiteral("ctrTone"), AdsFormat::ctrTone(metrics.ctr));
    QString account = adAccountName.value_or(QString());
    // An empty name counts as no name, so the account id takes its place. With neither, the text
    // is empty, not null.
    if (account.isEmpty())
        account = adAccountId.value_or(QString());
    m.insert(QStringLiteral("accountText"), account);
    return m;
}
AdCampaignMetrics AdCampaignMetrics::fromVariant(const QVariantMap& m)
{
    AdCampaignMetrics c;
    c.id = m.value(QStringLiteral("id")).toString();
    c.name = m.value(QStringLiteral("name")).toString();
    c.platform = m.value(QStringLiteral("platform")).toString();
    c.metrics = AdMetrics::fromVariant(m.value(QStringLiteral("metrics")).toMap());
    c.adAccountId = adsTextOf(m, "adAccountId");
    c.adAccountName = adsTextOf(m, "adAccountName");
    // The row keeps the enumeration name; read it back by name.
    if (const auto name = adsTextOf(m, "status")) {
        // A name that matches no row leaves the status none, where parse would give `other`. The
        // loop runs on after a match, which does no harm while the names are unique.
        for (const auto& row : adsStatusRows)
            if (*name == QLatin1String(row.name))
                c.status = row.status;
    }
    c.objective = adsTextOf(m, "objective");
    c.createdAt = adsTextOf(m, "createdAt");
    if (const auto rejection = adsPresent(m, "rejection"))
        c.rejection = AdRejection::fromVariant(rejection->toMap());
    // Null stays none, so "not stated" does not come back as "not locked".
    if (const auto locked = adsPresent(m, "accountLocked"))
        c.accountLocked = locked->toBool();
    c.accountLockReason = adsTextOf(m, "accountLockReason");
    return c;
}

// One day's figures, with the date kept as the text received and the platform supplied by the
// caller.
AdDailyMetric AdDailyMetric::fromJson(const ordered_json& j, const QString& platform)
{
    AdDailyMetric d;
    d.date = StrictJson::string(j, "date");
    d.platform = platform;
    d.impressions = AdsFormat::toInt(Json::field(j, "impressions"));
    d.clicks = AdsFormat::toInt(Json::field(j, "clicks"));
    d.spend = AdsFormat::toDouble(Json::field(j, "spend"));
    return d;
}

AdSet AdSet::fromJson(const ordered_json& j)
{
    AdSet s;
    s.id = StrictJson::string(j, "id");
    s.name = StrictJson::string(j, "name");
    s.status = CampaignStatuses::parse(StrictJson::optString(j, "status"));
    // Budgets use the optional reader so that a missing or unreadable one stays none and
    // budgetLabel can move on to the other.
    s.dailyBudget = AdsFormat::toOptionalDouble(Json::field(j, "dailyBudget"));
    s.lifetimeBudget = AdsFormat::toOptionalDouble(Json::field(j, "lifetimeBudget"));
    s.optimizationGoal = StrictJson::optString(j, "optimizationGoal");
    s.metrics = adsMetricsOf(j);
    s.rejection = adsRejectionOf(j);
    adsCheckTexts(j, {"campaignId", "platform", "bidStrategy", "billingEvent", "startTime", "endTime", "createdAt", "updatedAt"});
    return s;
}
// The daily budget wins when both are set. Zero or less counts as not set: a daily 0 with a
// lifetime 1500 and no currency gives "$1.5K total".
std::optional<QString> AdSet::budgetLabel() const
{
    // The budget fields carry no currency of their own, so the metrics' one is borrowed. Without
    // metrics, formatMoney falls back to the dollar sign.
    const auto currency = metrics ? metrics->currency : std::nullopt;
    if (dailyBudget && *dailyBudget > 0)
        return AdsFormat::formatMoney(*dailyBudget, true, currency) + QStringLiteral("/day");
    if (lifetimeBudget && *lifetimeBudget > 0)
        return AdsFormat::formatMoney(*lifetimeBudget, true, currency) + QStringLiteral(" total");
    return std::nullopt;
}
QVariantMap AdSet::toVariant() const
{
    QVariantMap m{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    adsPutStatus(m, status);
    adsPut(m, "budgetLabel", adsOrNull(budgetLabel()));
    // A copy, because replace changes the string in place and the record must keep the original.
    // LINK_CLICKS is shown as "link clicks".
    QString goal = optimizationGoal.value_or(QString());
    m.insert(QStringLiteral("goalText"), goal.replace(u'_', u' ').toLower());
    m.insert(QStringLiteral("metrics"), metrics ? QVariant(metrics->toVariant()) : QVariant());
    // Without metrics the figure texts are absent from the row, while `metrics` itself is present
    // as null.
    if (metrics)
        adsPutMetricTexts(m, *metrics);
    m.insert(QStringLiteral("rejection"), rejection ? QVariant(rejection->toVariant()) : QVariant());
    return m;
}

Ad Ad::fromJson(const ordered_json& j, const QString& platform)
{
    Ad a;
    a.id = StrictJson::string(j, "id");
    a.audienceId = StrictJson::string(j, "audienceId");
    a.campaignId = StrictJson::string(j, "campaignId");
    a.platform = StrictJson::string(j, "platform", platform);
    a.name = StrictJson::string(j, "name");
    a.status = CampaignStatuses::parse(StrictJson::optString(j, "status"));
    a.creativeType = StrictJson::optString(j, "creativeType");
    a.creativePreviewUrl = StrictJson::optString(j, "creativePreviewUrl");
    // A missing or non-array field leaves `assets` none, but an array with no usable entry gives
    // an empty list. toJson keeps the difference: it omits the key for the first and writes an
    // empty array for the second.
    if (const auto* assets = Json::field(j, "assets"); assets && assets->is_array()) {
        QVariantList list;
        for (const auto& e : *assets) {
            // Entries that are not objects, or whose url is empty, are skipped one by one, so the
            // usable ones around them are kept in order.
            if (!e.is_object())
                continue;
            const QString url = StrictJson::string(e, "url");
            if (url.isEmpty())
                continue;
            const auto type = StrictJson::optString(e, "type");
            // Only the exact text "video" makes a video; a missing or different type is shown as
            // an image.
            QVariantMap asset{{QStringLiteral("type"),
                               type && *type == QLatin1String("video") ? QStringLiteral("video") : QStringLiteral("image")},
                              {QStringLiteral("url"), url}};
            // The optional keys are left out and not set to null, since toJson tests for them with
            // contains() and would write out a null as empty text or 0.
            if (const auto thumb = StrictJson::optString(e, "thumbnailUrl"))
                asset.insert(QStringLiteral("thumbnailUrl"), *thumb);
            if (const auto ratio = StrictJson::optNumber(e, "aspectRatio"))
                asset.insert(QStringLiteral("aspectRatio"), *ratio);
            list << asset;
        }
        a.assets = list;
    }
    a.destinationUrl = StrictJson::optString(j, "destinationUrl");
    a.createdAt = StrictJson::optString(j, "createdAt");
    a.updatedAt = StrictJson::optString(j, "updatedAt");
    a.metrics = adsMetricsOf(j);
    a.rejection = adsRejectionOf(j);
    return a;
}
CampaignStatusBucket Ad::statusBucket() const { return status ? CampaignStatuses::bucket(*status) : CampaignStatusBucket::other; }
// Absent optional fields are omitted, not written as null. ordered_json keeps insertion order, so
// the order of these assignments is the order of the keys in the output. Metrics and rejection are
// not part of it.
ordered_json Ad::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["audienceId"] = Json::sstr(audienceId);
    j["campaignId"] = Json::sstr(campaignId);
    j["platform"] = Json::sstr(platform);
    j["name"] = Json::sstr(name);
    if (status)
        j["status"] = Json::sstr(CampaignStatuses::name(*status));
    if (creativeType)
        j["creativeType"] = Json::sstr(*creativeType);
    if (creativePreviewUrl)
        j["creativePreviewUrl"] = Json::sstr(*creativePreviewUrl);
    if (assets) {
        ordered_json list = ordered_json::array();
        for (const QVariant& v : *assets) {
            const QVariantMap a = v.toMap();
            ordered_json o = ordered_json::object();
            o["type"] = Json::sstr(a.value(QStringLiteral("type")).toString());
            o["url"] = Json::sstr(a.value(QStringLiteral("url")).toString());
            if (a.contains(QStringLiteral("thumbnailUrl")))
                o["thumbnailUrl"] = Json::sstr(a.value(QStringLiteral("thumbnailUrl")).toString());
            if (a.contains(QStringLiteral("aspectRatio")))
                o["aspectRatio"] = a.value(QStringLiteral("aspectRatio")).toDouble();
            // `o` is rebuilt on every turn, so its contents can be moved into the list without a
            // copy.
            list.push_back(std::move(o));
        }
        j["assets"] = std::move(list);
    }
    if (destinationUrl)
        j["destinationUrl"] = Json::sstr(*destinationUrl);
    if (createdAt)
        j["createdAt"] = Json::sstr(*createdAt);
    if (updatedAt)
        j["updatedAt"] = Json::sstr(*updatedAt);
    return j;
}
QVariantMap Ad::toVariant() const
{
    QVariantMap m{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("platform"), platform}};
    adsPut(m, "statusLabel", status ? QVariant(CampaignStatuses::label(*status)) : QVariant());
    // The ad's chip takes the tone of its bucket (none: other, so neutral).
    m.insert(QStringLiteral("statusTone"), statusBucket() == CampaignStatusBucket::active     ? QStringLiteral("success")
                                           : statusBucket() == CampaignStatusBucket::inReview ? QStringLiteral("warning")
                                           : statusBucket() == CampaignStatusBucket::rejected ? QStringLiteral("critical")
                                                                                              : QStringLiteral("neutral"));
    // Works on a copy: the preview image steps in for the view when there are no assets, yet the
    // record's own list is untouched and toJson does not write the preview as an asset.
    QVariantList media = assets.value_or(QVariantList());
    if (media.isEmpty() && creativePreviewUrl && !creativePreviewUrl->isEmpty())
        media << QVariantMap{{QStringLiteral("type"), QStringLiteral("image")}, {QStringLiteral("url"), *creativePreviewUrl}};
    m.insert(QStringLiteral("media"), media);
    m.insert(QStringLiteral("creativeText"), creativeType.value_or(QString()).toLower());
    m.insert(QStringLiteral("metrics"), metrics ? QVariant(metrics->toVariant()) : QVariant());
    if (metrics) {
        adsPutMetricTexts(m, *metrics);
        // No clicks gives an empty text, unlike impressions, which print "0 impressions".
        m.insert(QStringLiteral("clicksText"),
                 metrics->clicks > 0 ? AdsFormat::compact(metrics->clicks) + QStringLiteral(" clicks") : QString());
    }
    m.insert(QStringLiteral("rejection"), rejection ? QVariant(rejection->toVariant()) : QVariant());
    return m;
}
