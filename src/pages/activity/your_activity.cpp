/*
 * Turns the list of social accounts into what the activity page draws: chips, a count line, cards
 * and routes. Everything hinges on upper-case platform keys, which the chips hand out and the
 * filter compares with each account's upper-cased platform. The functions keep no state beyond
 * constant tables, so the caller holds the accounts and the selection and passes the same pair for
 * the count and the cards to keep them in step.
 */
#include "pages/activity/your_activity.h"

#include <QHash>
#include <QUrl>

namespace YourActivity {

// The order here is the chip order, and membership decides whether a card gets a platform's own
// label and icon. A key added here needs an entry in both tables below, or it shows as the raw key
// with the "activity" icon.
const QStringList& platforms()
{
    static const QStringList keys{QStringLiteral("FACEBOOK"), QStringLiteral("INSTAGRAM"), QStringLiteral("LINKEDIN"),
                                  QStringLiteral("YOUTUBE"), QStringLiteral("TWITTER")};
    return keys;
}

// The lookup is case-sensitive, so callers upper-case first. The table knows more keys than
// platforms(), but cardLabel asks platforms() before coming here, so a card for "TikTok" keeps its
// text as sent.
QString platformLabel(const QString& key)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("ALL"), QStringLiteral("All")},
        {QStringLiteral("FACEBOOK"), QStringLiteral("Facebook")},
        {QStringLiteral("INSTAGRAM"), QStringLiteral("Instagram")},
        {QStringLiteral("TWITTER"), QStringLiteral("Twitter / X")},
        {QStringLiteral("YOUTUBE"), QStringLiteral("YouTube")},
        {QStringLiteral("LINKEDIN"), QStringLiteral("LinkedIn")},
        {QStringLiteral("MESSENGER"), QStringLiteral("Messenger")},
        {QStringLiteral("WHATSAPP"), QStringLiteral("WhatsApp")},
        {QStringLiteral("SNAPCHAT"), QStringLiteral("Snapchat")},
        {QStringLiteral("TIKTOK"), QStringLiteral("TikTok")},
        {QStringLiteral("TELEGRAM"), QStringLiteral("Telegram")},
    };
    return labels.value(key, key);
}

QString platformIcon(const QString& key)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("FACEBOOK"), QStringLiteral("facebook")}, {QStringLiteral("INSTAGRAM"), QStringLiteral("instagram")},
        {QStringLiteral("TWITTER"), QStringLiteral("x")},         {QStringLiteral("YOUTUBE"), QStringLiteral("youtube")},
        {QStringLiteral("LINKEDIN"), QStringLiteral("linkedin")}, {QStringLiteral("MESSENGER"), QStringLiteral("messenger")},
        {QStringLiteral("WHATSAPP"), QStringLiteral("whatsapp")}, {QStringLiteral("SNAPCHAT"), QStringLiteral("snapchat")},
        {QStringLiteral("TIKTOK"), QStringLiteral("tiktok")},     {QStringLiteral("TELEGRAM"), QStringLiteral("telegram")},
    };
    return icons.value(key, QStringLiteral("activity"));
}

QString cardIcon(const QString& platform)
{
    const QString key = platform.toUpper();
    return platforms().contains(key) ? platformIcon(key) : QStringLiteral("account");
}

QString cardLabel(const QString& platform)
{
    const QString key = platform.toUpper();
    return platforms().contains(key) ? platformLabel(key) : platform;
}

// Accounts on YOUTUBE, FACEBOOK and YOUTUBE again give All, Facebook, YouTube, Instagram,
// LinkedIn, Twitter / X. Repeats do no harm, as the list of present platforms is only searched. A
// platform outside the five gets no chip, so its accounts show under All alone.
QVariantList chips(const QList<SMAccount>& accounts)
{
    QStringList present;
    for (const auto& a : accounts)
        present << a.platform.toUpper();
    QStringList order;
    for (const auto& key : platforms())
        if (present.contains(key))
            order << key;
    for (const auto& key : platforms())
        if (!present.contains(key))
            order << key;
    QVariantList out;
    const auto chip = [&](const QString& key, const QString& icon) {
        out << QVariantMap{
            {QStringLiteral("key"), key}, {QStringLiteral("label"), platformLabel(key)}, {QStringLiteral("icon"), icon}};
    };
    chip(QStringLiteral("ALL"), QString());
    for (const auto& key : order)
        chip(key, platformIcon(key));
    return out;
}

// Only the account's side is upper-cased, so the selection must already be an upper-case key;
// "facebook" would match nothing. The accounts keep their order.
QList<SMAccount> filtered(const QList<SMAccount>& accounts, const QString& selection)
{
    if (selection == QLatin1String("ALL"))
        return accounts;
    QList<SMAccount> out;
    for (const auto& a : accounts)
        if (a.platform.toUpper() == selection)
            out << a;
    return out;
}

QString countLine(int count, const QString& selection)
{
    const QString label = selection == QLatin1String("ALL") ? QStringLiteral("connected accounts")
                                                            : platformLabel(selection) + QStringLiteral(" accounts");
    return QString::number(count) + QLatin1Char(' ') + label;
}

QString routeOf(const SMAccount& account)
{
    const QString id = account.platformUserId.value_or(account.id);
    // Each part one path segment, whatever it holds.
    const auto segment = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    // An id such as "a/b" becomes "a%2Fb", so it cannot split the route. The encoded bytes are
    // plain ASCII, which makes the Latin-1 conversion lossless.
    return QStringLiteral("/your-activity/") + segment(account.platform.toLower()) + QLatin1Char('/') + segment(id);
}

// Both bounds are exclusive: 900 gives 2 columns and 500 gives 1.
int columnsFor(double width) { return width > 900 ? 3 : width > 500 ? 2 : 1; }

QVariantMap cardOf(const SMAccount& account)
{
    // An empty display name counts as a missing one, which value_or alone would not catch, so the
    // username and then the platform as sent take its place.
    QString name = account.displayName.value_or(QString());
    if (name.isEmpty())
        name = account.username.value_or(QString());
    if (name.isEmpty())
        name = account.platform;
    return {{QStringLiteral("id"), account.id},
            {QStringLiteral("name"), name},
            {QStringLiteral("platformLabel"), cardLabel(account.platform)},
            {QStringLiteral("icon"), cardIcon(account.platform)},
            {QStringLiteral("status"), account.accountStatus.value_or(QStringLiteral("UNKNOWN"))},
            {QStringLiteral("active"), account.isActive()},
            {QStringLiteral("route"), routeOf(account)}};
}

}  // namespace YourActivity
