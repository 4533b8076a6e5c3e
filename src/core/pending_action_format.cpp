/*
 * Turns raw JSON records of pending actions into the labels, amounts, chips and dates a person
 * reads. A record's upper-cased type steers both the permission lookup and the inbox row, while
 * its payload supplies the details. Money goes through one chain: a double becomes rounded whole
 * cents, gets its thousands separators, and is framed by either a currency prefix or a suffix.
 * Nothing here keeps state beyond constant lookup tables, and the current time is passed in by the
 * caller. Missing or malformed input mostly ends in a fallback text, an empty string or nullopt.
 */
#include "core/pending_action_format.h"

#include "utils/currency_symbols.h"
#include "utils/created_ago.h"
#include "core/markdown_plain.h"

#include <QHash>
#include <cmath>

namespace PendingActionFormat {

namespace {

const QString kMinus = QStringLiteral("\u2212");

QString text(const ordered_json& j, std::string_view key) { return Json::string(j, key); }

// An ISO-8601 date-time: a zone marker gives that instant, none the local time.
std::optional<QDateTime> parseIso(const QString& value)
{
    if (value.trimmed().isEmpty())
        return std::nullopt;
    // The variant with milliseconds is tried first, plain ISO second. The result keeps the time
    // zone given in the text, which matters to callers that read its calendar date directly.
    QDateTime dt = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(value.trimmed(), Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

// Cents of |amount|, rounded, or nullopt when the amount is too large to count in cents.
std::optional<qint64> centsOf(double amount)
{
    const double cents = std::round(std::fabs(amount) * 100.0);
    // The negated comparison also catches NaN, since every comparison with NaN is false. The bound
    // lies just under the largest qint64 (about 9.22e18), so the cast below cannot overflow.
    if (!(cents < 9.0e18))
        return std::nullopt;
    return qint64(cents);
}

// A currency's own symbol, or none when it has no symbol of its own ("$" alone belongs to USD:
// a bare "$" of another currency would read as dollars).
QString ownSymbol(const QString& code)
{
    // A symbol equal to the code means there is no separate one. Returning an empty string for it
    // lets currencySuffix put the code behind the number instead.
    const QString symbol = currencySymbol(code);
    return (symbol == code || symbol == QLatin1String("$")) ? QString() : symbol;
}

// Pairs with currencySuffix, and for a given currency exactly one of the two is non-empty. USD
// gives "$" and no suffix, while a currency without its own symbol, such as NOK, gives no prefix
// and " NOK". A blank currency counts as USD in both, so change the two together.
QString currencyPrefix(const QString& currency)
{
    const QString code = currency.trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("USD"))
        return QStringLiteral("$");
    return ownSymbol(code);
}

QString currencySuffix(const QString& currency)
{
    const QString code = currency.trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("USD"))
        return {};
    return ownSymbol(code).isEmpty() ? QStringLiteral(" ") + code : QString();
}

}  // namespace

bool isFinalStatus(const QString& status)
{
    // The comparison is case-sensitive and statusOf does not change case, so "approved" would not
    // count as final.
    return status == QLatin1String("APPROVED") || status == QLatin1String("REJECTED") || status == QLatin1String("EXPIRED");
}

// Works by exclusion: a status outside the four named ones, an empty one included, counts as
// answerable.
bool isAnswerable(const QString& status) { return !isFinalStatus(status) && status != QLatin1String("SUPERSEDED"); }

QString statusOf(const ordered_json& record) { return text(record, "status"); }

QString actionTypeOf(const ordered_json& record)
{
    // Upper-casing here is what lets approvalFlagForType and project compare against upper-case
    // literals without folding case themselves.
    const QString type = text(record, "actionType").toUpper();
    return type.isEmpty() ? QStringLiteral("BROADCAST_POST") : type;
}

// The result is a reference, so keep the record alive and unchanged while using it; do not pass a
// temporary and hold on to what comes back.
const ordered_json& payloadOf(const ordered_json& record) { return Json::object(record, "payload"); }

QList<ordered_json> recipientsOf(const ordered_json& record)
{
    // Entries are copied, so the list stays valid after the record is gone. Entries that are not
    // objects are dropped, which means the count can be lower than the length of the JSON array.
    QList<ordered_json> out;
    for (const auto& r : Json::list(payloadOf(record), "recipients"))
        if (r.is_object())
            out << r;
    return out;
}

QString approvalFlagFor(const ordered_json& record)
{
    // Recipients are checked before the type and override it: a DM_REPLY whose payload lists even
    // one recipient object needs content_approval, not messaging_management.
    if (!recipientsOf(record).isEmpty())
        return QStringLiteral("content_approval");
    return approvalFlagForType(actionTypeOf(record));
}

QString approvalFlagForType(const QString& type)
{
    if (type == QLatin1String("AD_SPEND_CHANGE") || type == QLatin1String("BUDGET_SHIFT"))
        return QStringLiteral("ads_management");
    if (type == QLatin1String("REVIEW_REPLY"))
        return QStringLiteral("reviews_manage");
    if (type == QLatin1String("COMMENT_REPLY"))
        return QStringLiteral("engagement_management");
    // A direct-message reply goes out under the account's messaging credentials.
    if (type == QLatin1String("DM_REPLY"))
        return QStringLiteral("messaging_management");
    // A prefix match, so a new type starting with "CALENDAR_" gets this flag without a change
    // here.
    if (type.startsWith(QLatin1String("CALENDAR_")))
        return QStringLiteral("calendar_management");
    // A captured memory becomes part of what the assistant knows of the account.
    if (type == QLatin1String("MEMORY_CAPTURE"))
        return QStringLiteral("memory_management");
    // The fallback for broadcasts and for types not named above. A new action type that needs
    // another right must get its own branch before this line.
    return QStringLiteral("content_approval");
}

bool mayDecide(const ordered_json& record, const std::optional<TeamMemberPermissions>& teamPermissions)
{
    return !teamPermissions || teamPermissions->hasPermission(approvalFlagFor(record));
}

double toDouble(const ordered_json& value)
{
    const auto d = Json::asDouble(value);
    // Infinity and NaN are turned into 0 here, so the budget arithmetic and formatting of callers
    // start from a finite number.
    return d && std::isfinite(*d) ? *d : 0.0;
}

QString withThousandsSeparators(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    // Walks from the right so that inserted commas do not shift the positions still to come. For
    // 1234567 the commas go in at 4 and then at 1, giving "1,234,567"; with three digits or fewer
    // the loop does not run.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

QString formatAmount(const QString& currency, double amount)
{
    const auto cents = centsOf(amount);
    // An amount too large for cents still shows its currency, with a dash in place of the number.
    if (!cents)
        return currencyPrefix(currency) + QStringLiteral("—") + currencySuffix(currency);
    // centsOf drops the sign, so it is restored here, but just when something is left after
    // rounding: -0.004 rounds to 0 cents and reads "$0", without a minus.
    const QString sign = (amount < 0 && *cents > 0) ? QStringLiteral("-") : QString();
    QString number = sign + withThousandsSeparators(*cents / 100);
    // Whole amounts go without decimals, others get two zero-padded digits. 1234.5 becomes 123450
    // cents and reads "1,234.50", 25 reads "25", and 3.05 keeps its zero because 5 is padded to
    // "05".
    if (*cents % 100 != 0)
        number += QStringLiteral(".") + QStringLiteral("%1").arg(*cents % 100, 2, 10, QLatin1Char('0'));
    return currencyPrefix(currency) + number + currencySuffix(currency);
}

QString formatBudget(const QString& currency, double amount)
{
    // The suffix of a code-only currency goes before "/day": "25 NOK/day".
    return formatAmount(currency, amount) + QStringLiteral("/day");
}

ToneChip shiftChip(const QString& currency, double current, double proposed)
{
    const double diff = proposed - current;
    const QString sign = diff >= 0 ? QStringLiteral("+") : kMinus;
    // The tone follows the unrounded difference, so a rise from 1000 to 1001 reads "+0%" with the
    // success tone. adSpendDeltaChip rounds first and would call the same change "No change".
    const QString tone = diff > 0 ? QStringLiteral("success") : diff < 0 ? QStringLiteral("warning") : QStringLiteral("neutral");
    // A percentage needs a positive base, which also rules out dividing by zero. From 200 to 250
    // the difference is 50, hence "+25%"; from 0 to 10 the code falls through to the absolute
    // form, "+$10.00".
    if (current > 0) {
        const double percent = std::round(std::fabs(diff) / current * 100.0);
        // A tiny current budget can make the percentage enormous. The limit keeps the conversion
        // to qint64 in range and shows "∞" beyond it.
        const QString value = percent < 1e15 ? QString::number(qint64(percent)) : QStringLiteral("∞");
        return {sign + value + QStringLiteral("%"), tone};
    }
    const auto cents = centsOf(diff);
    // Unlike formatAmount, this form shows both decimals even for whole amounts. centsOf works on
    // the absolute value, so the direction comes from the sign alone.
    const QString amount = cents ? withThousandsSeparators(*cents / 100) + QStringLiteral(".") +
                                       QStringLiteral("%1").arg(*cents % 100, 2, 10, QLatin1Char('0'))
                                 : QStringLiteral("—");
    return {sign + currencyPrefix(currency) + amount + currencySuffix(currency), tone};
}

ToneChip adSpendDeltaChip(double current, double proposed)
{
    if (current > 0) {
        const double percent = std::round((proposed - current) / current * 100.0);  // halves away from zero
        // Tested after rounding, so a change from 100 to 100.4 counts as none. A small decrease
        // that rounds to negative zero lands here too, because -0.0 equals 0.
        if (percent == 0)
            return {QStringLiteral("No change"), QStringLiteral("neutral")};
        const QString value = std::fabs(percent) < 1e15 ? QString::number(qint64(std::fabs(percent))) : QStringLiteral("∞");
        if (percent < 0)
            return {kMinus + value + QStringLiteral("%"), QStringLiteral("warning")};
        return {QStringLiteral("+") + value + QStringLiteral("%"), QStringLiteral("success")};
    }
    // Without a positive current budget there is no base for a percentage: any positive proposal
    // is new, and the rest is no change.
    if (proposed > 0)
        return {QStringLiteral("New"), QStringLiteral("success")};
    return {QStringLiteral("No change"), QStringLiteral("neutral")};
}

QString adPlatformLabel(const QString& platform)
{
    const QString key = platform.trimmed().toUpper();
    static const QHash<QString, QString> labels = {{QStringLiteral("META"), QStringLiteral("Meta Ads")},
                                                   {QStringLiteral("GOOGLE"), QStringLiteral("Google Ads")},
                                                   {QStringLiteral("LINKEDIN"), QStringLiteral("LinkedIn Ads")},
                                                   {QStringLiteral("SNAPCHAT"), QStringLiteral("Snapchat Ads")},
                                                   {QStringLiteral("TIKTOK"), QStringLiteral("TikTok Ads")}};
    // An unknown platform comes back trimmed and upper-cased rather than as it was passed in.
    return labels.value(key, key);
}

QString adSetLabel(const QString& name, const QString& id)
{
    if (!name.isEmpty())
        return name;
    // An id too short to give four characters is left out altogether. With the id "1234567" and no
    // name the label is "Ad set 4567".
    if (id.size() < 4)
        return QStringLiteral("Ad set");
    return QStringLiteral("Ad set ") + id.right(4);
}

QString truncated(const QString& value)
{
    if (value.size() <= 80)
        return value;
    // Cutting to 79 leaves room for the ellipsis, so the result never exceeds 80 characters.
    QString head = value.left(79);
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    return head + QStringLiteral("…");
}

QString starRating(std::optional<qint64> rating)
{
    if (!rating)
        return QStringLiteral("—");
    // Clamping in qint64 before narrowing to int keeps huge values from wrapping, and keeps both
    // repeat counts between 0 and 5.
    const int stars = int(std::clamp<qint64>(*rating, 0, 5));
    return QString(stars, QChar(0x2605)) + QString(5 - stars, QChar(0x2606));
}

std::optional<qint64> intFromPayload(const ordered_json& value)
{
    if (value.is_number_integer() || value.is_number_unsigned())
        return Json::asInt(value);
    // Numbers and texts differ in strictness: the number 12.7 is handed to truncation, while the
    // text "12.7" fails toLongLong and yields no value. The text " 12 " is accepted because it is
    // trimmed.
    if (value.is_number_float())
        return Json::truncated(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = Json::qstr(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

std::optional<double> confidenceFromPayload(const ordered_json& value)
{
    if (!value.is_number() && !value.is_string())
        return std::nullopt;
    const auto d = Json::asDouble(value);
    // The finite check must come before the clamp, since std::clamp would let NaN through. A
    // finite 1.7 becomes 1.0.
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return std::clamp(*d, 0.0, 1.0);
}

QString formatChannelMix(const ordered_json& mix)
{
    QStringList parts;
    if (mix.is_object())
        for (auto it = mix.begin(); it != mix.end(); ++it) {
            if (!it.value().is_number())
                continue;
            const double count = it.value().get<double>();
            if (!(count > 0))
                continue;
            const auto whole = Json::truncated(count);
            // A count such as 0.5 passes the positive test above but truncates to 0, so it is
            // skipped here rather than shown as "0 EMAIL".
            if (!whole || *whole == 0)
                continue;
            parts << QString::number(*whole) + QStringLiteral(" ") + Json::qstr(it.key()).toUpper();
        }
    return parts.join(QStringLiteral(" · "));
}

QString recipientCountLine(int total, int approved)
{
    return QString::number(total) + (total == 1 ? QStringLiteral(" recipient") : QStringLiteral(" recipients")) +
           QStringLiteral(" · ") + QString::number(approved) + QStringLiteral(" already approved");
}

QString humanizeClassification(const QString& value)
{
    // Everything is lowered first and the first letter raised again at the end, so "NEEDS_REPLY"
    // becomes "Needs reply".
    const QString lower = value.toLower();
    if (lower.isEmpty())
        return {};
    QString rest = lower.mid(1);
    rest.replace(QLatin1Char('_'), QLatin1Char(' '));
    return lower.left(1).toUpper() + rest;
}

QString composeSenderLine(const QString& name, const QString& organisation)
{
    if (name.isEmpty())
        return organisation;
    if (!organisation.isEmpty())
        return name + QStringLiteral(" at ") + organisation;
    return name;
}

QString humanizeReviewDate(const QString& value, const QDateTime& now)
{
    const auto parsed = parseIso(value);
    if (!parsed)
        return value;
    const QDateTime local = parsed->toLocalTime();
    // A date after now is clamped to zero seconds and reads "just now" instead of giving a
    // negative age.
    const qint64 seconds = std::max<qint64>(0, local.secsTo(now));
    // Days are spans of 24 hours, not calendar days: something from 23 hours ago reads "23h ago"
    // even if it was yesterday. Divisions round down, so 90 minutes is "1h ago".
    const qint64 days = seconds / 86400;
    if (days >= 7)
        return local.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (days >= 1)
        return QString::number(days) + QStringLiteral("d ago");
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds >= 60)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    return QStringLiteral("just now");
}

QString inboxDate(const QString& value, const QDateTime& now)
{
    if (value.isEmpty())
        return {};
    const auto parsed = parseIso(value);
    // Text that does not parse as a date is shown unchanged, as in humanizeReviewDate.
    if (!parsed)
        return value;
    const qint64 seconds = std::max<qint64>(0, parsed->secsTo(now));
    if (seconds < 7 * 86400)
        return agoText(seconds);
    // The text's own calendar day: a "Z" time gives the UTC date.
    const QDate d = parsed->date();
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString stringifyPayload(const ordered_json* value)
{
    if (!value || value->is_null())
        return QStringLiteral("(no payload)");
    // Strings are unwrapped here because dump() would add quotes and escapes. In the object branch
    // below, values that asString cannot turn into text are written as JSON, one key per line.
    if (value->is_string())
        return Json::qstr(value->get<std::string>());
    if (value->is_object()) {
        QStringList lines;
        for (auto it = value->begin(); it != value->end(); ++it) {
            const auto asText = Json::asString(it.value());
            lines << Json::qstr(it.key()) + QStringLiteral(": ") + (asText ? *asText : Json::qstr(it.value().dump()));
        }
        return lines.join(QLatin1Char('\n'));
    }
    return Json::qstr(value->dump());
}

QString shortId(const QString& id) { return id.size() > 8 ? id.left(8) + QStringLiteral("…") : id; }

QString reviewProviderLabel(const QString& provider)
{
    if (provider == QLatin1String("google_business_profile"))
        return QStringLiteral("Google");
    if (provider == QLatin1String("app_store_connect"))
        return QStringLiteral("App Store");
    if (provider == QLatin1String("google_play_console"))
        return QStringLiteral("Play Store");
    if (provider.isEmpty())
        return QStringLiteral("Review");
    return provider;
}

namespace {

QString adPlatformOr(const ordered_json& payload, const QString& fallback)
{
    // The match is exact, with no trimming or case folding, so "meta" gives the fallback. The list
    // repeats the keys of the table in adPlatformLabel; a new platform has to go into both to
    // appear under its label here.
    const QString key = text(payload, "platform");
    static const QStringList known = {QStringLiteral("META"), QStringLiteral("GOOGLE"), QStringLiteral("LINKEDIN"),
                                      QStringLiteral("SNAPCHAT"), QStringLiteral("TIKTOK")};
    return known.contains(key) ? adPlatformLabel(key) : fallback;
}

QString budgetText(const ordered_json& value) { return Json::asString(value).value_or(QString()); }

QString joinNonEmpty(const QStringList& parts)
{
    QStringList kept;
    for (const auto& p : parts)
        if (!p.isEmpty())
            kept << p;
    return kept.join(QStringLiteral(" · "));
}

}  // namespace

// Picks the row by type, each branch returning at once; whatever matches none is shown as a
// broadcast post. The reason and the content are read from the record itself, the other details
// from its payload.
Projection project(const ordered_json& record)
{
    const QString type = actionTypeOf(record);
    const ordered_json& payload = payloadOf(record);
    const auto p = [&](std::string_view key) { return text(payload, key); };
    const auto firstOf = [&](std::initializer_list<std::string_view> keys) {
        for (auto k : keys)
            if (!p(k).isEmpty())
                return p(k);
        return QString();
    };
    if (type == QLatin1String("COMMENT_REPLY"))
        return {QStringLiteral("ui_copy"), QStringLiteral("Comment reply"), p("draftText")};
    if (type == QLatin1String("DM_REPLY"))
        return {QStringLiteral("ui_send"), QStringLiteral("Direct message"), p("draftText")};
    if (type == QLatin1String("AD_SPEND_CHANGE")) {
        const auto* current = Json::field(payload, "currentDailyBudget");
        const auto* proposed = Json::field(payload, "proposedDailyBudget");
        QString subtitle = text(record, "reason");
        // Both budgets must be present to replace the reason as subtitle. With USD and the texts
        // "50" and "75" it ends in "$50 → $75/day USD"; the budgets are shown as they arrive,
        // without formatAmount's rounding or separators.
        if (current && proposed) {
            const QString currency = p("currency").isEmpty() ? QStringLiteral("USD") : p("currency");
            const QString prefix = currencyPrefix(currency);
            subtitle = adPlatformOr(payload, QStringLiteral("Ad spend change")) + QStringLiteral(" · ") + p("adAccountName") +
                       QStringLiteral(" · ") + prefix + budgetText(*current) + QStringLiteral(" → ") + prefix +
                       budgetText(*proposed) + QStringLiteral("/day ") + currency;
        }
        return {QStringLiteral("target"), QStringLiteral("Ad spend change"), subtitle};
    }
    if (type == QLatin1String("BUDGET_SHIFT")) {
        QString detail;
        const QString kind = p("kind");
        const QString currency = p("currency").isEmpty() ? QStringLiteral("USD") : p("currency");
        if (kind == QLatin1String("within-campaign")) {
            const auto& within = Json::object(payload, "withinCampaign");
            const auto& shifts = Json::list(within, "shifts");
            // size() on a JSON object would count its keys, so anything but an array counts as 0.
            const qsizetype n = shifts.is_array() ? qsizetype(shifts.size()) : 0;
            detail = QString::number(n) + (n == 1 ? QStringLiteral(" ad set") : QStringLiteral(" ad sets")) +
                     QStringLiteral(" reallocated");
        } else if (kind == QLatin1String("cross-campaign")) {
            const auto* cross = Json::field(payload, "crossCampaign");
            const auto* from = cross ? Json::field(*cross, "from") : nullptr;
            const auto* to = cross ? Json::field(*cross, "to") : nullptr;
            if (from && to && from->is_object() && to->is_object()) {
                const auto amount = [&](const ordered_json& side, std::string_view key) {
                    return formatAmount(currency, toDouble(Json::field(side, key) ? *Json::field(side, key) : ordered_json()));
                };
                detail = QStringLiteral("Pull ") + amount(*from, "currentDailyBudget") + QStringLiteral(" → ") +
                         amount(*from, "proposedDailyBudget") + QStringLiteral(", send to ") + amount(*to, "currentDailyBudget") +
                         QStringLiteral(" → ") + amount(*to, "proposedDailyBudget");
            } else {
                detail = QStringLiteral("Cross-campaign shift");
            }
        }
        // For any other kind the detail stays empty, and joinNonEmpty leaves it out along with its
        // separator.
        return {QStringLiteral("target"), QStringLiteral("Budget shift"),
                joinNonEmpty({adPlatformOr(payload, QStringLiteral("Budget shift")), p("adAccountName"), detail})};
    }
    if (type == QLatin1String("GENERIC"))
        return {QStringLiteral("ui_approval"), QStringLiteral("Action requested"), text(record, "reason")};
    if (type == QLatin1String("DECISION_SETUP") || type == QLatin1String("MANDATE_SETUP"))
        return {QStringLiteral("ui_search"), QStringLiteral("Set up a watching rule"),
                firstOf({"name", "condition", "description"})};
    if (type == QLatin1String("DECISION_DRAFT")) {
        // The draft is Markdown; its preview shows the words, not the marks.
        const QString body = plainFromMarkdown(p("draftBody"));
        return {QStringLiteral("ui_sparkles"), QStringLiteral("Draft ready for your review"),
                body.size() > 80 ? body.left(80) + QStringLiteral("…") : body};
    }
    if (type == QLatin1String("VENDOR_RECONNECT"))
        return {QStringLiteral("ui_refresh"),
                QStringLiteral("Reconnect ") + (p("providerSlug").isEmpty() ? QStringLiteral("vendor") : p("providerSlug")),
                QStringLiteral("A Decision is watching this vendor but I can't reach it — tap to re-run the connection from "
                               "settings.")};
    if (type == QLatin1String("SUBJECT_SETUP")) {
        QString subtitle = firstOf({"proposedName", "name"});
        if (!p("category").isEmpty())
            subtitle += QStringLiteral(" · ") + p("category");
        return {QStringLiteral("ui_person"), QStringLiteral("Add a new subject"), subtitle};
    }
    if (type == QLatin1String("PLAYBOOK_ATTACH"))
        return {QStringLiteral("ui_document"), QStringLiteral("Attach a playbook"), firstOf({"title", "tag"})};
    QString subtitle;
    if (const auto* content = Json::field(record, "content"); content && content->is_object())
        subtitle = text(*content, "text").isEmpty() ? text(*content, "caption") : text(*content, "text");
    return {QStringLiteral("ui_send"), QStringLiteral("Broadcast post"), subtitle};
}

InboxFilter parseFilter(const QString& value)
{
    const QString v = value.toLower();
    if (v == QLatin1String("engagement"))
        return InboxFilter::engagement;
    if (v == QLatin1String("messaging"))
        return InboxFilter::messaging;
    if (v == QLatin1String("ad_spend") || v == QLatin1String("adspend"))
        return InboxFilter::adSpend;
    if (v == QLatin1String("budget_shift") || v == QLatin1String("budgetshift"))
        return InboxFilter::budgetShift;
    // "all", an empty text and unknown values end here. Each key from filterKey parses back to its
    // own filter, so a new filter needs its key in both functions.
    return InboxFilter::all;
}

QString filterLabel(InboxFilter filter)
{
    switch (filter) {
    case InboxFilter::engagement: return QStringLiteral("Comment replies");
    case InboxFilter::messaging: return QStringLiteral("DM replies");
    case InboxFilter::adSpend: return QStringLiteral("Ad spend changes");
    case InboxFilter::budgetShift: return QStringLiteral("Budget shifts");
    case InboxFilter::all: return QStringLiteral("Everything");
    }
    // Reached just for a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new filter is not handled.
    return {};
}

QString filterActionType(InboxFilter filter)
{
    switch (filter) {
    case InboxFilter::engagement: return QStringLiteral("COMMENT_REPLY");
    case InboxFilter::messaging: return QStringLiteral("DM_REPLY");
    case InboxFilter::adSpend: return QStringLiteral("AD_SPEND_CHANGE");
    case InboxFilter::budgetShift: return QStringLiteral("BUDGET_SHIFT");
    case InboxFilter::all: return {};
    }
    return {};
}

QString filterKey(InboxFilter filter)
{
    switch (filter) {
    case InboxFilter::engagement: return QStringLiteral("engagement");
    case InboxFilter::messaging: return QStringLiteral("messaging");
    case InboxFilter::adSpend: return QStringLiteral("ad_spend");
    case InboxFilter::budgetShift: return QStringLiteral("budget_shift");
    case InboxFilter::all: return QStringLiteral("all");
    }
    return {};
}

QList<InboxFilter> allFilters()
{
    return {InboxFilter::engagement, InboxFilter::messaging, InboxFilter::adSpend, InboxFilter::budgetShift, InboxFilter::all};
}

ToneChip suggestedActionChip(const QString& suggestion)
{
    const QString s = suggestion.toLower();
    if (s == QLatin1String("accept"))
        return {QStringLiteral("Accept"), QStringLiteral("success")};
    if (s == QLatin1String("decline"))
        return {QStringLiteral("Decline"), QStringLiteral("warning")};
    if (s == QLatin1String("propose_alternative") || s == QLatin1String("propose_new_time"))
        return {QStringLiteral("Propose a different time"), QStringLiteral("info")};
    if (s == QLatin1String("keep_new") || s == QLatin1String("keep_new_decline_existing"))
        return {QStringLiteral("Keep the new invite, decline the existing one"), QStringLiteral("info")};
    if (s == QLatin1String("keep_existing") || s == QLatin1String("keep_existing_decline_new"))
        return {QStringLiteral("Keep the existing event, decline the new invite"), QStringLiteral("neutral")};
    if (s == QLatin1String("tentative"))
        return {QStringLiteral("Tentatively accept"), QStringLiteral("neutral")};
    if (s.isEmpty())
        return {QStringLiteral("Awaiting your call"), QStringLiteral("neutral")};
    // An unknown suggestion is shown in its original spelling, not the lowered copy used for
    // matching.
    return {suggestion, QStringLiteral("neutral")};
}

QStringList conflictTitles(const ordered_json& value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    for (const auto& e : value) {
        if (e.is_object()) {
            // An object without a title still takes a place in the list, whereas empty strings and
            // other value types are dropped.
            const QString title = text(e, "title");
            out << (title.isEmpty() ? QStringLiteral("(untitled)") : title);
        } else if (e.is_string() && !e.get<std::string>().empty()) {
            out << Json::qstr(e.get<std::string>());
        }
    }
    return out;
}

}  // namespace PendingActionFormat
