/*
 * Holds the connector table in code and answers lookups on it by linear scan. Each row is built by
 * one of two helpers, and the one used decides whether isProduct() holds, which in turn steers
 * providerKey(), key(), hasSettings() and the title lookups. The row, section and settings tables
 * are function-local statics, built at the first call and handed out by const reference, so calls
 * may come in any order. Rows and section tables are tied together only by matching key strings.
 */
#include "data/connector_catalog.h"

#include "services/oauth_connection_service.h"

#include <QHash>

namespace {
// Fills a row that connects through a named provider. `product` must not be empty, since
// isProduct() looks at nothing else; `platform` stays empty. The arguments are positional and
// nearly all of one type, so a swapped pair compiles and shows only as an item with a wrong key or
// in a wrong section.
ConnectorItem productItem(const char* title, const char* subtitle, const char* product, const char* provider,
                          const char* function, const char* tag, const char* icon, bool readOnly = false)
{
    ConnectorItem i;
    // Visible text is read as UTF-8, so it may hold any character; the keys below are plain ASCII,
    // for which Latin-1 gives the same result.
    i.title = QString::fromUtf8(title);
    i.subtitle = QString::fromUtf8(subtitle);
    i.product = QString::fromLatin1(product);
    i.provider = QString::fromLatin1(provider);
    i.function = QString::fromLatin1(function);
    i.providerTag = QString::fromLatin1(tag);
    i.icon = QString::fromLatin1(icon);
    i.readOnly = readOnly;
    return i;
}
// Fills a row with no product: `product` and `provider` stay empty and readOnly keeps its default.
// `platform` is an identifier as well as a name, since the provider key is derived from it and its
// lower-cased form is looked up in settingsKeys(). Only the title is free text, as in
// "LinkedInCommunity" beside "LinkedIn Community".
ConnectorItem platformItem(const char* title, const char* subtitle, const char* platform, const char* function, const char* tag,
                           const char* icon)
{
    ConnectorItem i;
    i.title = QString::fromUtf8(title);
    i.subtitle = QString::fromUtf8(subtitle);
    i.platform = QString::fromLatin1(platform);
    i.function = QString::fromLatin1(function);
    i.providerTag = QString::fromLatin1(tag);
    i.icon = QString::fromLatin1(icon);
    return i;
}
// Stands for the last argument of productItem; the rows that pass it are the six whose subtitle
// begins with "Linked via".
constexpr bool R = true;
}  // namespace

// Not unique among the rows: YouTube and Gmail both give "google". To tell two items apart, use
// key().
QString ConnectorItem::providerKey() const { return isProduct() ? provider : OAuthConnectionService::providerKey(platform); }

const QList<QList<ConnectorItem>>& ConnectorCatalog::groups()
{
    // Every function and tag used in a row must be a key of the matching table in sections(); a
    // row with an unlisted key stays in all() but drops out of grouped() without an error.
    static const QList<QList<ConnectorItem>> catalogue = {
        {
            productItem("YouTube", "Manage channels and upload videos", "google_youtube", "google", "social", "google",
                        "youtube"),
            productItem("Google Calendar", "Linked via Google", "google_calendar", "google", "calendar", "google", "calendar", R),
            productItem("Gmail", "Linked via Google", "google_gmail", "google", "email", "google", "email", R),
            productItem("Google Ads", "Manage ad campaigns", "google_ads", "google", "ads", "google", "google"),
        },
        {
            productItem("Facebook", "Manage pages and posts", "meta_facebook", "facebook", "social", "meta", "facebook"),
            productItem("Instagram", "Linked via Facebook", "meta_instagram", "facebook", "social", "meta", "instagram", R),
            productItem("WhatsApp", "Business messaging", "meta_whatsapp", "facebook", "messaging", "meta", "whatsapp"),
            productItem("Meta Ads", "Manage ad campaigns", "meta_ads", "facebook", "ads", "meta", "facebook"),
            productItem("Pages Messaging", "Linked via Facebook", "meta_pages_messaging", "facebook", "messaging", "meta",
                        "facebook", R),
            productItem("IG Messaging", "Linked via Facebook", "meta_ig_messaging", "facebook", "messaging", "meta", "instagram",
                        R),
            productItem("Messenger", "Linked via Facebook", "meta_messenger", "facebook", "messaging", "meta", "messenger", R),
        },
        {
            platformItem("Razorpay", "Track payments and refunds", "Razorpay", "payments", "razorpay", "wallet"),
            productItem("Zoho Books", "Track invoices, bills, expenses", "zoho_books", "zoho", "books", "zoho", "briefcase"),
            productItem("Zoho CRM", "Track customers and deals", "zoho_crm", "zoho", "crm", "zoho", "users"),
            productItem("Zoho People", "Track employees and HR", "zoho_people", "zoho", "hr", "zoho", "userCog"),
            productItem("Zoho Desk", "Track support tickets", "zoho_desk", "zoho", "support", "zoho", "headphones"),
            productItem("Zoho Projects", "Track projects and milestones", "zoho_projects", "zoho", "projects", "zoho", "kanban"),
            productItem("Zoho Inventory", "Track stock and orders", "zoho_inventory", "zoho", "inventory", "zoho", "package"),
        },
        {
            productItem("Outlook Mail", "I will read and send mail on your behalf", "microsoft_outlook", "microsoft", "email",
                        "microsoft", "mail"),
            productItem("Outlook Calendar", "I will watch your meetings and book new ones", "microsoft_calendar", "microsoft",
                        "calendar", "microsoft", "calendar"),
            productItem("OneDrive", "I will keep an eye on your files", "microsoft_onedrive", "microsoft", "files", "microsoft",
                        "cloud"),
            productItem("Outlook Contacts", "So I know who is who in your network", "microsoft_contacts", "microsoft", "contacts",
                        "microsoft", "contactRound"),
        },
        {
            productItem("Gmail (Workspace)", "I will read and send mail on your behalf", "google_workspace_gmail",
                        "google_workspace", "email", "google_workspace", "mail"),
            productItem("Google Calendar (Workspace)", "I will watch your meetings and book new ones",
                        "google_workspace_calendar", "google_workspace", "calendar", "google_workspace", "calendar"),
            productItem("Google Drive", "I will keep an eye on your files", "google_workspace_drive", "google_workspace", "files",
                        "google_workspace", "cloud"),
            productItem("Google Contacts", "So I know who is who in your network", "google_workspace_contacts",
                        "google_workspace", "contacts", "google_workspace", "contactRound"),
        },
        {
            productItem("Google Business Profile", "Reviews on your Google Maps / Business listing", "google_business_profile",
                        "google_business_profile", "reviews", "google", "mapPin"),
            productItem("App Store Connect", "Reviews on your iOS app", "app_store_connect", "app_store_connect", "reviews",
                        "apple", "smartphone"),
            productItem("Google Play Console", "Reviews on your Android app", "google_play_console", "google_play_console",
                        "reviews", "google", "play"),
        },
        {
            platformItem("Twitter / X", "Post and schedule tweets", "Twitter", "social", "twitter", "x"),
            platformItem("LinkedIn", "Share professional updates", "LinkedIn", "social", "linkedin", "linkedin"),
            platformItem("LinkedIn Community", "Manage community posts", "LinkedInCommunity", "social", "linkedin", "linkedin"),
            platformItem("TikTok", "Share short-form videos", "TikTok", "social", "tiktok", "tiktok"),
            platformItem("Snapchat", "Connect your Snapchat account", "Snapchat", "social", "snapchat", "snapchat"),
            platformItem("Reddit", "Engage with communities", "Reddit", "social", "reddit", "reddit"),
        },
        {
            platformItem("Alohaa", "AI-powered calling and voice IVR", "alohaa", "voice", "alohaa", "phone"),
            platformItem("Bolna", "AI voice agent builder", "bolna", "voice", "bolna", "mic"),
        },
        {
            platformItem("Azure OpenAI", "Image generation with your Azure key", "azure_openai", "ai", "azure_openai", "cpu"),
            platformItem("OpenAI", "Sora video generation with your OpenAI key", "openai", "ai", "openai", "bot"),
            platformItem("HeyGen", "AI avatar video generation", "heygen", "ai", "heygen", "video"),
        },
    };
    return catalogue;
}

// Joins the groups in order, so their boundaries are lost. The list is made anew at each call and
// belongs to the caller, who may reorder it without touching the catalogue.
QList<ConnectorItem> ConnectorCatalog::all()
{
    QList<ConnectorItem> out;
    for (const auto& g : groups())
        out << g;
    return out;
}

// Only the exact string "provider" picks the provider table; any other value, "Provider" included,
// gives the function table. grouped() makes the same comparison to choose the item field, and the
// two must agree, or items would be filed under keys the chosen table lacks.
const QList<ConnectorSection>& ConnectorCatalog::sections(const QString& viewMode)
{
    static const QList<ConnectorSection> byFunction = {
        {"social", "Social"},
        {"messaging", "Messaging"},
        {"reviews", "Reviews"},
        {"email", "Email"},
        {"calendar", "Calendar"},
        {"files", "Files"},
        {"contacts", "Contacts"},
        {"ads", "Ads"},
        {"payments", "Payments"},
        {"books", "Books"},
        {"crm", "CRM"},
        {"hr", "HR"},
        {"support", "Support"},
        {"projects", "Projects"},
        {"inventory", "Inventory"},
        {"voice", "Voice"},
        {"ai", "AI Models"},
    };
    // These keys match `providerTag`, which can differ from the provider key: Facebook connects
    // through "facebook" but is filed under "meta", and App Store Connect is filed under "apple".
    static const QList<ConnectorSection> byProvider = {
        {"google", "Google"},
        {"google_workspace", "Google Workspace"},
        {"apple", "Apple"},
        {"meta", "Meta"},
        {"microsoft", "Microsoft 365"},
        {"twitter", "Twitter / X"},
        {"linkedin", "LinkedIn"},
        {"tiktok", "TikTok"},
        {"snapchat", "Snapchat"},
        {"reddit", "Reddit"},
        {"razorpay", "Razorpay"},
        {"zoho", "Zoho"},
        {"alohaa", "Alohaa"},
        {"bolna", "Bolna"},
        {"azure_openai", "Azure OpenAI"},
        {"openai", "OpenAI"},
        {"heygen", "HeyGen"},
    };
    return viewMode == QLatin1String("provider") ? byProvider : byFunction;
}

const QStringList& ConnectorCatalog::settingsKeys()
{
    // Product keys as they stand in the rows, and one platform name, "razorpay". A platform entry
    // must be in lower case, since hasSettings() lowers only the item's side.
    static const QStringList keys = {
        "razorpay",
        "zoho_books",
        "zoho_crm",
        "zoho_people",
        "zoho_desk",
        "zoho_projects",
        "zoho_inventory",
        "meta_whatsapp",
        "meta_pages_messaging",
        "meta_ig_messaging",
        "meta_messenger",
        "microsoft_outlook",
        "microsoft_calendar",
        "microsoft_onedrive",
        "microsoft_contacts",
        "google_workspace_gmail",
        "google_workspace_calendar",
        "google_workspace_drive",
        "google_workspace_contacts",
        "google_business_profile",
        "app_store_connect",
        "google_play_console",
    };
    return keys;
}

bool ConnectorCatalog::hasSettings(const ConnectorItem& item)
{
    // The read-only flag wins over the list: "meta_messenger" is among the keys, yet its row is
    // read-only and gives false. "meta_whatsapp" is listed and not read-only, so it gives true.
    if (item.isProduct())
        return !item.readOnly && settingsKeys().contains(item.product);
    // "Razorpay" becomes "razorpay" and is found; "Twitter" becomes "twitter", which is not
    // listed.
    return settingsKeys().contains(item.platform.toLower());
}

// Files the items into buckets by key, then walks the section table and picks the buckets up in
// its order. By function, "email" receives Gmail, Outlook Mail and Gmail (Workspace), from groups
// 1, 4 and 5.
QList<QPair<ConnectorSection, QList<ConnectorItem>>> ConnectorCatalog::grouped(const QString& viewMode)
{
    const bool byProvider = viewMode == QLatin1String("provider");
    // A hash keeps no usable order; it serves for lookup only, and the section table sets the
    // order of the result.
    QHash<QString, QList<ConnectorItem>> bySection;
    for (const auto& group : groups())
        for (const auto& item : group) {
            const QString key = byProvider ? item.providerTag : item.function;
            if (!key.isEmpty())
                bySection[key] << item;
        }
    QList<QPair<ConnectorSection, QList<ConnectorItem>>> out;
    // Without the contains() test, value() would give an empty list for a missing key, and so a
    // heading with nothing under it.
    for (const auto& section : sections(viewMode))
        if (bySection.contains(section.key))
            out.append({section, bySection.value(section.key)});
    return out;
}

// Compares exactly, case included, and gives the first hit in catalogue order.
std::optional<QString> ConnectorCatalog::labelForProductKey(const QString& productKey)
{
    // isProduct() matters here because platform rows have an empty product: without it an empty
    // `productKey` would match Razorpay, the first of them.
    for (const auto& group : groups())
        for (const auto& item : group)
            if (item.isProduct() && item.product == productKey)
                return item.title;
    return std::nullopt;
}

// A non-empty product key settles the title by itself, and `providerKey` is then ignored even if
// the product is unknown. An empty product key counts as none.
QString ConnectorCatalog::titleFor(const QString& providerKey, const std::optional<QString>& productKey)
{
    if (productKey && !productKey->isEmpty()) {
        if (auto label = labelForProductKey(*productKey))
            return *label;
        return *productKey;
    }
    // Matches key(), not providerKey(), so the shared provider "google" does not pick YouTube
    // merely because that row comes first. "app_store_connect" is both the product and the
    // provider key of its row, so it finds the title when passed alone.
    for (const auto& group : groups())
        for (const auto& item : group)
            if (item.key() == providerKey)
                return item.title;
    return providerKey;
}

// An exact lookup: "userCog" is a glyph, "usercog" is not. A key missing from the list counts as a
// picture, so a new line icon needs an entry here.
bool ConnectorCatalog::isGlyphIcon(const QString& icon)
{
    static const QStringList glyphs = {"wallet", "briefcase", "users",    "userCog",      "headphones", "kanban",     "package",
                                       "mail",   "cloud",     "calendar", "contactRound", "mapPin",     "smartphone", "play",
                                       "phone",  "mic",       "cpu",      "bot",          "video"};
    return glyphs.contains(icon);
}

// Falls back to the key itself as the file name: "wallet" gives business.svg, while "youtube" has
// no entry and gives youtube.svg. Whether the file exists is not checked, so a new key needs a
// picture of its own name or an entry. Every glyph key has an entry too, so a path comes out for
// those as well.
QString ConnectorCatalog::iconAsset(const QString& icon)
{
    // The line icons the catalogue names, drawn with the nearest picture of the app's set; the
    // brands' own marks where the set has them. A support desk and a calling service wear the
    // headset (the set has no telephone); the music note is for audio only.
    static const QHash<QString, QString> pictures = {
        {"wallet", "business"},       {"briefcase", "ui_briefcase"},
        {"users", "people"},          {"userCog", "team"},
        {"headphones", "headphones"}, {"kanban", "ui_board"},
        {"package", "ui_document"},   {"mail", "ui_envelope"},
        {"cloud", "files"},           {"contactRound", "contacts"},
        {"calendar", "ui_calendar"},  {"mapPin", "region"},
        {"smartphone", "apple"},      {"play", "ui_play"},
        {"phone", "headphones"},      {"mic", "ui_mic"},
        {"cpu", "ui_sparkles"},       {"bot", "magic"},
        {"video", "ui_video"},        {"google", "website"},
        {"messenger", "ui_chat"},
    };
    return QStringLiteral("assets/icons/") + pictures.value(icon, icon) + QStringLiteral(".svg");
}
