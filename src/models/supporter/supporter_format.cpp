/*
 * Turns supporter data into the slugs, phrases, labels, colours and image bytes that pages
 * display. The functions keep no state and need no call order; the time-based ones measure against
 * the "now" they are passed, and only the card name depends on outside configuration. Input that
 * cannot be read gives none or a fallback text rather than an exception raised here. The edit
 * page's two level functions work as a pair: levelOfCategory yields the wire name that
 * editLevelLabel matches.
 */
#include "models/supporter/supporter_format.h"

#include "config/brand_config.h"
#include "models/month_names.h"

#include <QUrl>

namespace SupporterFormat {

std::optional<QString> extractSlug(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Without a scheme, "h.com/support/abc" would parse as one relative path with "h.com" as its
    // first segment; the prefix makes it the host, leaving "support" and "abc".
    const QString asUrl = trimmed.startsWith(QLatin1String("http")) ? trimmed : QStringLiteral("https://") + trimmed;
    const QUrl url(asUrl, QUrl::StrictMode);
    if (url.isValid()) {
        QStringList segments;
        // Skipping empty pieces lets leading, trailing and doubled slashes pass: "/support/abc/"
        // still gives two segments.
        for (const auto& s : url.path(QUrl::FullyDecoded).split(QLatin1Char('/')))
            if (!s.isEmpty())
                segments << s;
        if (segments.size() >= 2 && (segments[0] == QLatin1String("support") || segments[0] == QLatin1String("supporters")))
            return segments[1];
        if (segments.size() == 1)
            return segments[0];
    }
    // A bare "Abc" became a host with an empty path above, so it arrives here and is returned from
    // the trimmed text with its letter case kept.
    if (!trimmed.contains(QLatin1Char('/')) && !trimmed.contains(QLatin1Char('.')))
        return trimmed;
    return std::nullopt;
}

QString supportDuration(const QString& createdAt, const QDateTime& now)
{
    const auto start = Json::parseDateTime(createdAt);
    if (!start)
        return QStringLiteral("recently");
    // Whole 24-hour spans, not calendar days: a start at 23:00 seen at 08:00 next morning is 0
    // days, hence "since today", as is a start in the future.
    const qint64 days = start->msecsTo(now) / (24LL * 3600 * 1000);
    auto counted = [](qint64 n, const char* unit) {
        return QStringLiteral("for ") + QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) +
               (n >= 2 ? QStringLiteral("s") : QString());
    };
    // Months count as 30 days and years as 365: day 30 reads "for 30 days", day 31 "for 1 month",
    // day 365 "for 12 months" and day 366 "for 1 year".
    if (days > 365)
        return counted(days / 365, "year");
    if (days >= 31)
        return counted(days / 30, "month");
    if (days >= 1)
        return counted(days, "day");
    return QStringLiteral("since today");
}

QString joinedAgo(const QDateTime& joined, const QDateTime& now)
{
    const qint64 secs = joined.secsTo(now);
    if (secs >= 24 * 3600)
        return QString::number(secs / (24 * 3600)) + QStringLiteral(" days ago");
    if (secs >= 3600)
        return QString::number(secs / 3600) + QStringLiteral(" hours ago");
    return QStringLiteral("Just now");
}

QString joinedDate(const QDateTime& when)
{
    // Converted before the date is taken, since 23:30 UTC on Mar 4 is already Mar 5 one hour east.
    const QDate day = when.toLocalTime().date();
    return monthAbbreviation(day.month()) + QLatin1Char(' ') + QString::number(day.day()) + QStringLiteral(", ") +
           QString::number(day.year());
}

QString initials(const QString& name)
{
    const QStringList words = name.split(QLatin1Char(' '));
    QString out;
    for (int i = 0; i < words.size() && i < 2; ++i)
        if (!words[i].isEmpty())
            out += words[i].at(0);
    return out;
}

QString firstLetter(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

std::optional<QByteArray> qrImageBytes(const QString& qrCode)
{
    QString text = qrCode.trimmed();
    if (text.startsWith(QLatin1String("data:image"))) {
        const int comma = text.indexOf(QLatin1Char(','));
        // A data prefix with no comma has no payload, so the text becomes empty and the result is
        // none.
        text = comma < 0 ? QString() : text.mid(comma + 1);
    }
    if (text.isEmpty())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

QString levelLabel(SupportLevel level)
{
    switch (level) {
    case SupportLevel::sensitive: return QStringLiteral("Sensitive");
    case SupportLevel::full: return QStringLiteral("Full");
    case SupportLevel::regular: break;
    }
    return QStringLiteral("Regular");
}

QString editLevelLabel(const QString& wireLevel)
{
    if (wireLevel == QLatin1String("SENSITIVE"))
        return QStringLiteral("Sensitive");
    if (wireLevel == QLatin1String("FULL"))
        return QStringLiteral("Full (Office)");
    return QStringLiteral("Regular");
}

QString levelOfCategory(const QString& category)
{
    // Upper-cased first, so "i" and "full" also give "FULL"; editLevelLabel compares exactly and
    // relies on capitals.
    const QString upper = category.toUpper();
    if (upper == QLatin1String("I") || upper == QLatin1String("FULL"))
        return QStringLiteral("FULL");
    if (upper == QLatin1String("SENSITIVE"))
        return QStringLiteral("SENSITIVE");
    return QStringLiteral("REGULAR");
}

QString levelColor(SupportLevel level)
{
    switch (level) {
    case SupportLevel::sensitive: return QStringLiteral("#0078D4");
    case SupportLevel::full: return QStringLiteral("#0F7B0F");
    case SupportLevel::regular: break;
    }
    return QStringLiteral("#D97548");
}

QString statusColor(SupporterStatus status)
{
    switch (status) {
    case SupporterStatus::pending: return QStringLiteral("#CA5D00");
    case SupporterStatus::confirmed: return QStringLiteral("#0F7B0F");
    // Declined, suspended and terminated share the final colour.
    default: break;
    }
    return QStringLiteral("#E53E3E");
}

QString cardName()
{
    // The initialization check comes first, so the brand is not read before it is set up and the
    // default name is used.
    return BrandConfig::isInitialized() && BrandConfig::brand() == QLatin1String("quorvel") ? QStringLiteral("Quorvel Card")
                                                                                            : QStringLiteral("Mendara Card");
}

}  // namespace SupporterFormat
