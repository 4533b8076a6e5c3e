/*
 * Turns competitor data into the texts, colours and links the pages show, and typed text into
 * handles. typedHandle and normalizeHandle strip an address down to a handle, and externalUrl
 * builds a stored handle up into a link again, so the two directions have to agree on what a
 * handle contains. Platform codes are compared in upper case, so callers may pass them in any
 * case. No state is kept beyond constant tables built on first use, and the current time is passed
 * in.
 */
#include "pages/competitors/competitor_format.h"

#include "theme/logic/ui_logic.h"

#include <QRegularExpression>
#include <cmath>

namespace CompetitorFormat {

// The add dialog lists its platforms and sends its adds in this order. A platform added here also
// needs a pattern in competitorStripPatterns and a branch in externalUrl, or pasted addresses stay
// whole and its accounts get no link.
const QList<PlatformSpec>& platformSpecs()
{
    static const QList<PlatformSpec> specs{
        {"TWITTER", "https://x.com/", "nasa"},
        {"LINKEDIN", "https://linkedin.com/", "in/satyanadella  ·  company/microsoft"},
        {"INSTAGRAM", "https://instagram.com/", "natgeo"},
        {"YOUTUBE", "https://youtube.com/@", "mkbhd"},
        {"TIKTOK", "https://tiktok.com/@", "khaby.lame"},
    };
    return specs;
}

namespace {
// Every list is static because a reference is returned. That includes the empty one for a platform
// without patterns, whose text keeps its host.
const QList<QRegularExpression>& competitorStripPatterns(const QString& platform)
{
    static const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const QList<QRegularExpression> twitter{
        QRegularExpression(QStringLiteral("^https?://(www\\.)?(x\\.com|twitter\\.com)/"), ci)};
    // LinkedIn also takes an address pasted without its scheme. The "in/" or "company/" after the
    // host stays, since externalUrl needs it to rebuild the link.
    static const QList<QRegularExpression> linkedin{QRegularExpression(QStringLiteral("^https?://(www\\.)?linkedin\\.com/"), ci),
                                                    QRegularExpression(QStringLiteral("^(www\\.)?linkedin\\.com/"), ci)};
    static const QList<QRegularExpression> instagram{
        QRegularExpression(QStringLiteral("^https?://(www\\.)?instagram\\.com/"), ci)};
    static const QList<QRegularExpression> youtube{
        QRegularExpression(QStringLiteral("^https?://(www\\.)?youtube\\.com/(@|c/|channel/)?"), ci)};
    static const QList<QRegularExpression> tiktok{QRegularExpression(QStringLiteral("^https?://(www\\.)?tiktok\\.com/@?"), ci)};
    static const QList<QRegularExpression> none;
    const QString p = platform.toUpper();
    if (p == QLatin1String("TWITTER"))
        return twitter;
    if (p == QLatin1String("LINKEDIN"))
        return linkedin;
    if (p == QLatin1String("INSTAGRAM"))
        return instagram;
    if (p == QLatin1String("YOUTUBE"))
        return youtube;
    if (p == QLatin1String("TIKTOK"))
        return tiktok;
    return none;
}
}  // namespace

// The order matters: the host goes first, which brings an "@" behind it to the front, where the
// next step can drop it. "@nasa?lang=en#top" becomes "nasa". A LinkedIn address ending in
// "in/abc/?x=1" becomes "in/abc/", its last slash left for normalizeHandle to remove.
QString typedHandle(const QString& platform, const QString& text)
{
    QString s = text.trimmed();
    for (const auto& re : competitorStripPatterns(platform)) {
        const auto m = re.match(s);
        if (m.hasMatch())
            s.remove(0, m.capturedLength());
    }
    if (s.startsWith(QLatin1Char('@')))
        s.remove(0, 1);
    if (const auto q = s.indexOf(QLatin1Char('?')); q >= 0)
        s.truncate(q);
    if (const auto h = s.indexOf(QLatin1Char('#')); h >= 0)
        s.truncate(h);
    return s;
}

QString normalizeHandle(const QString& platform, const QString& text)
{
    QString s = typedHandle(platform, text);
    // Loops because several slashes can trail: "in/abc//" becomes "in/abc". Text made of slashes
    // alone becomes empty.
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

QString initials(const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    // Only the first and last words count: "blue ocean labs" gives "BL", "nasa" gives "N", and a
    // blank name gives "?".
    if (words.isEmpty() || words.first().isEmpty())
        return QStringLiteral("?");
    QString out = words.first().left(1);
    if (words.size() >= 2)
        out += words.last().left(1);
    return out.toUpper();
}

namespace {
QString competitorPlural(int n, const char* noun)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(noun) + (n == 1 ? QString() : QStringLiteral("s"));
}
}  // namespace

QString channelCount(int count) { return competitorPlural(count, "channel") + QStringLiteral(" tracked"); }

QString trackedAcross(int channels, int platforms)
{
    return competitorPlural(channels, "channel") + QStringLiteral(" tracked across ") + competitorPlural(platforms, "platform");
}

QString displayHandle(const QString& platformHandle)
{
    // The cut lengths 3 and 8 are those of "in/" and "company/". The match is case-sensitive, and
    // other handles pass unchanged.
    if (platformHandle.startsWith(QLatin1String("in/")))
        return platformHandle.mid(3);
    if (platformHandle.startsWith(QLatin1String("company/")))
        return platformHandle.mid(8);
    return platformHandle;
}

QString accent(const QString& platform)
{
    static const QHash<QString, QString> accents{
        {QStringLiteral("TWITTER"), QStringLiteral("#1DA1F2")},  {QStringLiteral("LINKEDIN"), QStringLiteral("#0077B5")},
        {QStringLiteral("FACEBOOK"), QStringLiteral("#4267B2")}, {QStringLiteral("INSTAGRAM"), QStringLiteral("#E1306C")},
        {QStringLiteral("YOUTUBE"), QStringLiteral("#FF0000")},  {QStringLiteral("TIKTOK"), QStringLiteral("#010101")},
        {QStringLiteral("REDDIT"), QStringLiteral("#FF4500")},   {QStringLiteral("NEWS"), QStringLiteral("#5F6368")},
    };
    return accents.value(platform.toUpper(), QStringLiteral("#0078D4"));
}

QString platformLabel(const QString& platform)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("TWITTER"), QStringLiteral("X")},         {QStringLiteral("LINKEDIN"), QStringLiteral("LinkedIn")},
        {QStringLiteral("FACEBOOK"), QStringLiteral("Facebook")}, {QStringLiteral("INSTAGRAM"), QStringLiteral("Instagram")},
        {QStringLiteral("YOUTUBE"), QStringLiteral("YouTube")},   {QStringLiteral("TIKTOK"), QStringLiteral("TikTok")},
        {QStringLiteral("REDDIT"), QStringLiteral("Reddit")},
    };
    return labels.value(platform.toUpper(), platform);
}

QString chipLabel(const QString& filter)
{
    const QString f = filter.toUpper();
    if (f == QLatin1String("ALL"))
        return QStringLiteral("All");
    if (f == QLatin1String("TWITTER"))
        return QStringLiteral("X");
    if (f == QLatin1String("YOUTUBE"))
        return QStringLiteral("YouTube");
    if (f == QLatin1String("NEWS"))
        return QStringLiteral("News");
    return f;
}

QString sourceLabel(const QString& source)
{
    const QString s = source.toUpper();
    if (s == QLatin1String("NEW_TWEET"))
        return QStringLiteral("Tweet");
    if (s == QLatin1String("NEW_NEWS"))
        return QStringLiteral("News mention");
    if (s == QLatin1String("NEW_YOUTUBE_VIDEO"))
        return QStringLiteral("YouTube video");
    return QStringLiteral("Post");
}

QString relativeTime(const QDateTime& when, const QDateTime& now)
{
    // Times ahead give a count of zero or less and so also read "just now".
    const qint64 minutes = when.secsTo(now) / 60;
    if (minutes < 1)
        return QStringLiteral("just now");
    if (const auto age = UiRules::shortAge(minutes, 7))
        return *age;
    const qint64 days = minutes / 60 / 24;
    const qint64 weeks = days / 7;
    // Weeks are used up to 34 days ("4w ago"). At 35 days weeks is 5, and 35 / 30 gives "1mo ago",
    // so the month count is never 0.
    if (weeks <= 4)
        return QString::number(weeks) + QStringLiteral("w ago");
    return QString::number(days / 30) + QStringLiteral("mo ago");
}

// Rounds to the nearest day, halves up: 168 hours give 7, 36 give 2, and 11 give 0.
qint64 windowDays(qint64 hours) { return qint64(std::llround(double(hours) / 24.0)); }

QString activityHeading(qint64 days)
{
    return QStringLiteral("· last ") + QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

QUrl externalUrl(const CompetitorAccount& account)
{
    const QString p = account.platform.toUpper();
    const QString h = account.platformHandle;
    QString url;
    if (p == QLatin1String("TWITTER"))
        url = QStringLiteral("https://x.com/") + h;
    else if (p == QLatin1String("LINKEDIN"))
        url = QStringLiteral("https://linkedin.com/") + h;
    else if (p == QLatin1String("INSTAGRAM"))
        url = QStringLiteral("https://instagram.com/") + h;
    else if (p == QLatin1String("YOUTUBE"))
        url = QStringLiteral("https://youtube.com/@") + h;
    else if (p == QLatin1String("TIKTOK"))
        url = QStringLiteral("https://tiktok.com/@") + h;
    else if (p == QLatin1String("REDDIT"))
        url = QStringLiteral("https://reddit.com/user/") + h;
    // A platform without a branch above, such as FACEBOOK or NEWS, has no link. Neither has an
    // empty handle, which would otherwise lead to an address without an account.
    if (url.isEmpty() || h.isEmpty())
        return {};
    const QUrl parsed(url, QUrl::StrictMode);
    return isOpenableLink(parsed) ? parsed : QUrl();
}

bool isOpenableLink(const QUrl& url)
{
    // Both a web scheme and a host are required, so file and mail links and relative addresses are
    // refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString removeBody(const QString& name, int channels)
{
    return QStringLiteral("Stop tracking ") + name + QStringLiteral(" across all ") + competitorPlural(channels, "channel") +
           QStringLiteral("?");
}

QString addedToast(int added, int failed)
{
    // 3 added and 0 failed read "Added 3 channels"; 2 added and 1 failed read "Added 2, 1 failed".
    if (failed == 0)
        return QStringLiteral("Added ") + competitorPlural(added, "channel");
    return QStringLiteral("Added ") + QString::number(added) + QStringLiteral(", ") + QString::number(failed) +
           QStringLiteral(" failed");
}

}  // namespace CompetitorFormat
