#include "pages/onboarding_v2/onboarding_connect_rules.h"

namespace ConnectRules {

std::optional<ProviderChrome> chromeFor(const QString& provider, bool withNeutral)
{
    struct Row {
        const char* key;
        const char* label;
        const char* color;
        const char* asset;
    };
    static const Row rows[] = {
        {"twitter", "X", "#000000", "assets/icons/x.svg"},
        {"linkedin", "LinkedIn", "#0A66C2", "assets/icons/linkedin.svg"},
        {"linkedinCommunity", "LinkedIn Community", "#0A66C2", "assets/icons/linkedin.svg"},
        {"facebook", "Facebook", "#0866FF", "assets/icons/facebook.svg"},
        {"instagram", "Instagram", "#E1306C", "assets/icons/instagram.svg"},
        {"youtube", "YouTube", "#FF0000", "assets/icons/youtube.svg"},
        {"tiktok", "TikTok", "#000000", "assets/icons/tiktok.svg"},
        {"whatsapp", "WhatsApp", "#25D366", "assets/icons/whatsapp.svg"},
        {"reddit", "Reddit", "#FF4500", "assets/icons/reddit.svg"},
        {"snapchat", "Snapchat", "#FFFC00", "assets/icons/snapchat.svg"},
        {"google", "Google", "#4285F4", "assets/icons/google.svg"},
    };
    for (const auto& row : rows)
        if (provider == QLatin1String(row.key))
            return ProviderChrome{QString::fromLatin1(row.label), QString::fromLatin1(row.color), QString::fromLatin1(row.asset),
                                  false};
    if (withNeutral) {
        if (provider == QLatin1String("google_workspace"))
            return ProviderChrome{QStringLiteral("Google Workspace"), {}, {}, true};
        if (provider == QLatin1String("microsoft"))
            return ProviderChrome{QStringLiteral("Microsoft"), {}, {}, true};
    }
    return std::nullopt;
}

QString fallbackName(const QString& key)
{
    if (key.isEmpty())
        return QStringLiteral("Account");
    return key.left(1).toUpper() + key.mid(1);
}

QString humanize(const QString& type)
{
    if (type.isEmpty())
        return type;
    QString text = type;
    text.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    return text.left(1).toUpper() + text.mid(1);
}

std::optional<OAuthTarget> oauthTargetFor(const QString& provider)
{
    if (provider == QLatin1String("whatsapp"))
        return OAuthTarget{QStringLiteral("facebook"), QStringLiteral("meta_whatsapp"), QStringLiteral("meta_whatsapp")};
    if (provider == QLatin1String("instagram"))
        return OAuthTarget{QStringLiteral("facebook"), QStringLiteral("meta_facebook"), QStringLiteral("meta_instagram")};
    if (provider == QLatin1String("youtube"))
        return OAuthTarget{QStringLiteral("google"), QStringLiteral("google_youtube"), QStringLiteral("google_youtube")};
    return std::nullopt;
}

QHash<QString, bool> connectionMap(const QList<OAuthConnection>& connections)
{
    QHash<QString, bool> map;
    for (const auto& c : connections)
        map.insert(c.provider, c.connected);
    return map;
}

bool isConnected(const QString& provider, const QHash<QString, bool>& map, const QList<ProductConnection>& products)
{
    if (const auto target = oauthTargetFor(provider)) {
        for (const auto& p : products)
            if (p.product == target->productRead && p.connected)
                return true;
        return false;
    }
    return map.value(provider, false);
}

bool isLinkedIn(const QString& provider)
{
    return provider == QLatin1String("linkedin") || provider == QLatin1String("linkedinCommunity");
}

QString badgeOf(const PersonaConnectionEntry& entry)
{
    if (entry.isRequired())
        return QStringLiteral("required");
    if (entry.atLeastOneOfGroup())
        return QStringLiteral("group");
    if (entry.recommended)
        return QStringLiteral("recommended");
    return {};
}

namespace {
bool connectedAt(const QList<bool>& connected, qsizetype i) { return i < connected.size() && connected[i]; }

// The first group (in entry order) without a connected member.
bool someGroupUnmet(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected)
{
    QHash<QString, bool> met;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (const auto group = entries[i].atLeastOneOfGroup())
            met[*group] = met.value(*group, false) || connectedAt(connected, i);
    for (auto it = met.cbegin(); it != met.cend(); ++it)
        if (!it.value())
            return true;
    return false;
}

bool someRequiredUnmet(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].isRequired() && !connectedAt(connected, i))
            return true;
    return false;
}
}  // namespace

bool canContinue(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected, const ConnectInputs& inputs)
{
    if (inputs.loading || inputs.saving)
        return false;
    bool any = false;
    for (qsizetype i = 0; i < entries.size(); ++i)
        any = any || connectedAt(connected, i);
    if (!any)
        return false;
    if (someRequiredUnmet(entries, connected) || someGroupUnmet(entries, connected))
        return false;
    return !inputs.linkedInPending;
}

QString continueHint(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected, bool linkedInPending)
{
    if (linkedInPending)
        return QStringLiteral("Choose which LinkedIn page I should read.");
    if (someRequiredUnmet(entries, connected))
        return QStringLiteral("Connect the required account to continue.");
    if (someGroupUnmet(entries, connected))
        return QStringLiteral("Connect at least one highlighted account to continue.");
    return QStringLiteral("Connect one account so we have somewhere to start.");
}

QStringList connectedProviders(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected)
{
    QStringList out;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (connectedAt(connected, i))
            out << entries[i].provider;
    return out;
}

QSet<QString> satisfiedGroups(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& map)
{
    QSet<QString> out;
    for (const auto& g : gaps)
        if (!g.isAssisted() && g.satisfyGroup && map.value(g.provider, false))
            out.insert(*g.satisfyGroup);
    return out;
}

bool allGapsSatisfied(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& map)
{
    if (gaps.isEmpty())
        return false;
    const QSet<QString> satisfied = satisfiedGroups(gaps, map);
    for (const auto& g : gaps) {
        if (g.isAssisted())
            continue;
        const bool ok = g.satisfyGroup ? satisfied.contains(*g.satisfyGroup) : map.value(g.provider, false);
        if (!ok)
            return false;
    }
    return true;
}

bool isCovered(const ConditionalConnectionGap& gap, const QHash<QString, bool>& map, const QSet<QString>& satisfied)
{
    return !gap.isAssisted() && gap.satisfyGroup && satisfied.contains(*gap.satisfyGroup) && !map.value(gap.provider, false);
}

QStringList gapPicks(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& map)
{
    QStringList out;
    for (const auto& g : gaps)
        if (!g.isAssisted() && map.value(g.provider, false))
            out << g.provider;
    return out;
}

QString gapName(const ConditionalConnectionGap& gap)
{
    if (gap.displayName)
        return *gap.displayName;
    if (const auto chrome = chromeFor(gap.provider, true))
        return chrome->label;
    return fallbackName(gap.provider);
}

QString assistedName(const ConditionalConnectionGap& gap)
{
    if (gap.displayName)
        return *gap.displayName;
    if (gap.category)
        return fallbackName(*gap.category);
    return fallbackName(gap.provider);
}

QSet<QString> requestedCategories(const QList<ConditionalConnectionGap>& gaps)
{
    QSet<QString> out;
    for (const auto& g : gaps)
        if (g.isAssisted() && g.requested && g.category)
            out.insert(*g.category);
    return out;
}

QStringList achievementPicks(const QList<AchievementProposalEntry>& proposals, const QList<int>& tickedInOrder)
{
    QStringList out;
    for (int i : tickedInOrder) {
        if (i < 0 || i >= proposals.size())
            continue;
        const QString& type = proposals[i].type;
        if (!type.isEmpty() && !out.contains(type))
            out << type;
    }
    return out;
}

QString achievementIntro(int count)
{
    if (count >= 4 || count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("I found the one outcome that matches your business exactly. This is the one worth starting with.");
    return QStringLiteral("I found the outcomes that match your business exactly. These are the ones worth starting with.");
}

QString bmeaLine(int count)
{
    if (count >= 4)
        return QStringLiteral("Take everything below off my plate.");
    return count == 1 ? QStringLiteral("Do this for me.") : QStringLiteral("Do these for me.");
}

QString confidenceDot(double confidence)
{
    if (confidence <= 0)
        return {};
    return confidence >= 0.75 ? QStringLiteral("green") : QStringLiteral("orange");
}

}  // namespace ConnectRules
