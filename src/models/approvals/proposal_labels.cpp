/*
 * Turns proposal values such as bound keys, cadences, providers, confidences and dates into the
 * short English texts a card displays, and parses typed cadences and alias lists back into values.
 * The functions are stateless apart from constant lookup tables, so they need no call order.
 * Larger texts are built from smaller helpers: the extension sentence from bound-key labels,
 * stream descriptions from the cadence wording, and validity ranges from the short date. Missing
 * or unknown input mostly ends in a fallback phrase or a label derived from the raw key, while the
 * parsing and preselection functions answer with an empty optional or list.
 */
#include "models/approvals/proposal_labels.h"

#include "config/brand_config.h"
#include "models/month_names.h"

#include <QHash>
#include <QUrl>
#include <cmath>

namespace ProposalLabels {

namespace {
// Changes the first character only, so capitals later in the word survive.
QString labelCapitalised(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }
// For a positive b the result lies in 0 to b-1 even when a is negative, where plain % could give a
// negative remainder: -30 and 60 give 30.
qint64 labelFloorMod(qint64 a, qint64 b) { return ((a % b) + b) % b; }
}  // namespace

// Reads a dotted key as pipeline and layer, ignoring case and any further segments:
// "twitter.layer2" gives "Twitter (filter out)" and "news" gives "News". A layer other than layer2
// or layer3 appears in lower case as it stands. A blank key gives an empty string, which the
// extension sentence relies on to skip it.
QString humanReadableBoundTo(const QString& key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    const QString pipeline = parts.value(0).toLower();
    // value() yields an empty string when the key has no dot, so a missing layer needs no size
    // check.
    const QString layer = parts.value(1).toLower();
    // A key such as ".layer2" has no pipeline to name and comes back unchanged, untrimmed.
    if (pipeline.isEmpty())
        return key;
    static const QHash<QString, QString> names = {
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},     {QStringLiteral("news"), QStringLiteral("News")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},     {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")}, {QStringLiteral("facebook"), QStringLiteral("Facebook")}};
    const QString label = names.value(pipeline, labelCapitalised(pipeline));
    if (layer.isEmpty())
        return label;
    const QString layerText = layer == QLatin1String("layer2")   ? QStringLiteral("filter out")
                              : layer == QLatin1String("layer3") ? QStringLiteral("alerts")
                                                                 : layer;
    return label + QStringLiteral(" (") + layerText + QLatin1Char(')');
}

// Joins the labels as a spoken list: three keys can read "Twitter, News and YouTube". Order and
// duplicates are kept. With no usable key the sentence speaks of "a new channel", and with a blank
// name it says "this rule" instead of quoting one.
QString extendBadgeText(const std::optional<QString>& extendsMandateName, const QStringList& boundToAddenda)
{
    QStringList labels;
    for (const auto& key : boundToAddenda)
        if (const QString l = humanReadableBoundTo(key); !l.isEmpty())
            labels << l;
    QString added;
    if (labels.isEmpty())
        added = QStringLiteral("a new channel");
    else if (labels.size() == 1)
        added = labels.first();
    else
        added = labels.mid(0, labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + labels.last();
    const QString name = extendsMandateName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return QStringLiteral("I'm extending \u201C") + name + QStringLiteral("\u201D — adding ") + added + QLatin1Char('.');
    return QStringLiteral("I'm extending this rule — adding ") + added + QLatin1Char('.');
}

// Picks the largest unit that divides the minutes exactly, and drops the number when it is one so
// the text fits after "every": 1440 gives "day", 120 gives "2 hours", 90 stays "90 min" and 1500
// gives "25 hours". Days must be tested first, because a multiple of 1440 is also a multiple of
// 60.
QString cadenceWords(qint64 m)
{
    if (labelFloorMod(m, 1440) == 0) {
        const qint64 d = m / 1440;
        return d == 1 ? QStringLiteral("day") : QString::number(d) + QStringLiteral(" days");
    }
    if (labelFloorMod(m, 60) != 0)
        return QString::number(m) + QStringLiteral(" min");
    const qint64 h = m / 60;
    return h == 1 ? QStringLiteral("hour") : QString::number(h) + QStringLiteral(" hours");
}

// The cadence matters only for POLL; the other kinds ignore it.
QString describeWithCadence(InputStreamKind kind, const std::optional<qint64>& cadenceMinutes)
{
    switch (kind) {
    case InputStreamKind::WEBHOOK: return QStringLiteral("Push when ready");
    case InputStreamKind::POLL:
        return cadenceMinutes ? QStringLiteral("Check every ") + cadenceWords(*cadenceMinutes)
                              : QStringLiteral("Check on a cadence");
    case InputStreamKind::CLOCK: return QStringLiteral("On schedule");
    case InputStreamKind::PUSH: return QStringLiteral("Stay connected");
    // Leaves the switch for the shared return below, which also gives a result for a value outside
    // the listed cases.
    case InputStreamKind::MANUAL: break;
    }
    return QStringLiteral("When you upload");
}

QString readOnlyCadence(const std::optional<qint64>& cadenceMinutes)
{
    return cadenceMinutes ? QStringLiteral("Every ") + cadenceWords(*cadenceMinutes) : QStringLiteral("Every hour (default)");
}

// Accepts a whole number with surrounding spaces: " 15 " gives 15. Empty text, "2.5" and numbers
// too large for 64 bits fail the conversion and give no value.
std::optional<qint64> typedCadence(const QString& text)
{
    bool ok = false;
    const qint64 minutes = text.trimmed().toLongLong(&ok);
    // A cadence below one minute is no cadence: the proposed one stands.
    if (!ok || minutes < 1)
        return std::nullopt;
    return minutes;
}

QString assistantName() { return BrandConfig::assistantName(); }

// An absent mode does not equal realtime, so it is described as batched. An absent window counts
// as 10, and an explicit 10 gets the same "default" wording.
QString aggregationText(const std::optional<InputStreamWebhookMode>& mode, const std::optional<qint64>& windowMinutes)
{
    if (mode == InputStreamWebhookMode::realtime)
        return QStringLiteral("Real-time — every event evaluated the moment it lands.");
    const qint64 w = windowMinutes.value_or(10);
    if (w == 10)
        return QStringLiteral("Batched every 10 min (") + assistantName() + QStringLiteral(" default).");
    return QStringLiteral("Batched every ") + QString::number(w) + QStringLiteral(" min.");
}

QString providerChipLabel(InputStreamProvider p)
{
    // Indexed by the enum's integer value, so the order must match InputStreamProvider and the
    // values must stay within 0 to 12. Adding or moving an enumerator means changing this table
    // and the one in providerHint together.
    static const char* const labels[] = {"Twitter",          "YouTube",    "LinkedIn", "Reddit",      "Instagram",
                                         "Facebook",         "Meta Ads",   "News",     "RTSP camera", "Email",
                                         "Connected source", "CSV upload", "Webhook"};
    return QString::fromUtf8(labels[int(p)]);
}

QString providerHint(InputStreamProvider p)
{
    static const char* const hints[] = {"Twitter feed",      "YouTube channel", "LinkedIn profile", "Reddit community",
                                        "Instagram account", "Facebook page",   "Meta Ads account", "News topic",
                                        "RTSP camera",       "mailbox",         "connected source", "CSV upload",
                                        "webhook endpoint"};
    return QString::fromUtf8(hints[int(p)]);
}

// Splits on underscores and capitalises each piece: "sales_report" gives "Sales Report". Doubled
// underscores leave an empty piece, and so an extra space.
QString wordsOf(const QString& snake)
{
    QStringList pieces;
    for (const auto& piece : snake.split(QLatin1Char('_')))
        pieces << labelCapitalised(piece);
    return pieces.join(QLatin1Char(' '));
}

QString connectionProviderLabel(const QString& provider)
{
    static const QHash<QString, QString> labels = {{QStringLiteral("twitter"), QStringLiteral("Twitter")},
                                                   {QStringLiteral("youtube"), QStringLiteral("YouTube")},
                                                   {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
                                                   {QStringLiteral("reddit"), QStringLiteral("Reddit")},
                                                   {QStringLiteral("instagram"), QStringLiteral("Instagram")},
                                                   {QStringLiteral("facebook"), QStringLiteral("Facebook")},
                                                   {QStringLiteral("meta_ads"), QStringLiteral("Meta Ads")},
                                                   {QStringLiteral("news"), QStringLiteral("News")},
                                                   {QStringLiteral("rtsp_camera"), QStringLiteral("RTSP camera")},
                                                   {QStringLiteral("email"), QStringLiteral("Email")},
                                                   {QStringLiteral("connection"), QStringLiteral("Connected source")},
                                                   {QStringLiteral("manual_csv"), QStringLiteral("CSV upload")},
                                                   {QStringLiteral("webhook_generic"), QStringLiteral("Webhook")},
                                                   {QString(), QStringLiteral("this vendor")}};
    const QString key = provider.toLower();
    // The lookup uses the lower-cased key, but the fallback formats the original text, so an
    // unlisted "POS_feed" becomes "POS Feed" and keeps its capitals.
    if (const auto it = labels.constFind(key); it != labels.constEnd())
        return *it;
    return wordsOf(provider);
}

QString adapterKindLabel(const QString& adapterKind)
{
    static const QHash<QString, QString> labels = {{QStringLiteral("operator_csv"), QStringLiteral("CSV upload")},
                                                   {QStringLiteral("erp_query"), QStringLiteral("ERP query")},
                                                   {QStringLiteral("subject_metadata"), QStringLiteral("Subject metadata")},
                                                   {QStringLiteral("connection"), QStringLiteral("Connected source")},
                                                   {QString(), QStringLiteral("Source")}};
    if (const auto it = labels.constFind(adapterKind.toLower()); it != labels.constEnd())
        return *it;
    return wordsOf(adapterKind);
}

// Chooses the candidate with the highest confidence. If that one has no id, nothing is
// preselected; the runner-up is not tried.
std::optional<QString> preselectedCandidate(const QList<SourceAdapterCandidate>& candidates)
{
    if (candidates.isEmpty())
        return std::nullopt;
    int best = 0;
    for (int i = 1; i < candidates.size(); ++i)
        if (candidates[i].confidence > candidates[best].confidence)
            best = i;
    if (candidates[best].id.isEmpty())
        return std::nullopt;
    return candidates[best].id;
}

// Rounds halves away from zero, so 0.875 gives "88%". The value is not clamped: 1.2 gives "120%".
QString confidencePercent(double confidence) { return QString::number(qint64(std::round(confidence * 100))) + QLatin1Char('%'); }

QString anchorText(const std::optional<QString>& subjectId)
{
    const QString id = subjectId.value_or(QString()).trimmed();
    if (id.isEmpty())
        return QStringLiteral("Generic (applies broadly)");
    // The ellipsis is appended even when the id has eight characters or fewer.
    return QStringLiteral("Subject ") + id.left(8) + QStringLiteral("…");
}

QString shortDate(const QDateTime& date)
{
    // Takes the calendar day in the QDateTime's own time zone; nothing is converted to local time
    // here.
    const QDate d = date.date();
    return QString::number(d.day()) + QLatin1Char(' ') + monthAbbreviation(d.month()) + QLatin1Char(' ') +
           QString::number(d.year());
}

QString validityText(const std::optional<PlaybookValidity>& validity)
{
    // A validity object with neither bound set reads the same as no validity at all. Past this
    // point at least one part is added.
    if (!validity || (!validity->from && !validity->until))
        return QStringLiteral("No sunset date set");
    QStringList parts;
    if (validity->from)
        parts << QStringLiteral("From ") + shortDate(*validity->from);
    if (validity->until)
        parts << QStringLiteral("Until ") + shortDate(*validity->until);
    return parts.join(QStringLiteral("  ·  "));
}

// Trims each piece and drops blank ones, so "a, ,b," gives "a" and "b". Order and duplicates are
// kept, and blank text gives an empty list.
QStringList splitAliases(const QString& text)
{
    QStringList out;
    for (const auto& piece : text.trimmed().split(QLatin1Char(',')))
        if (const QString alias = piece.trimmed(); !alias.isEmpty())
            out << alias;
    return out;
}

// Sorts the link into one of two results: an absolute http or https URL goes in the first field
// with the accounts page in the second, while a path starting with a single slash goes in the
// second field with the first empty. Anything else, including empty text and other schemes, leads
// to the accounts page alone.
ConnectTarget connectTarget(const QString& oauthInitiateUrl)
{
    const QString url = oauthInitiateUrl.trimmed();
    const QString accounts = QStringLiteral("/settings/accounts");
    // Two leading slashes denote a host without a scheme, not a local path, so that form is
    // replaced by the accounts page. This test comes before the URL parsing because neither slash
    // form carries a scheme.
    if (url.startsWith(QLatin1Char('/')))
        return {QString(), url.startsWith(QLatin1String("//")) ? accounts : url};
    // Strict mode makes malformed text invalid instead of having QUrl repair it, so it falls
    // through to the last return.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (parsed.isValid() && !parsed.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return {url, accounts};
    return {QString(), accounts};
}

}  // namespace ProposalLabels
