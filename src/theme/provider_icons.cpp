/*
 * Maps a provider key to its icon path through a hash table built on the first call and shared by
 * later ones; a key it does not hold gives the caller's fallback.
 */
#include "theme/provider_icons.h"

#include <QHash>

QString providerIconAsset(const QString& provider, const QString& fallback)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // Keys must be written in lower case, since the lookup lowers the provider first: an entry
        // "GitHub" would never be found. A key listed twice keeps the later asset.
        auto add = [&t](std::initializer_list<const char*> keys, const char* asset) {
            for (const char* k : keys)
                t.insert(QString::fromLatin1(k), QString::fromLatin1(asset));
        };
        add({"twitter", "x"}, "assets/icons/x.svg");
        add({"youtube"}, "assets/icons/youtube.svg");
        add({"facebook", "meta_ads"}, "assets/icons/facebook.svg");
        add({"instagram"}, "assets/icons/instagram.svg");
        add({"linkedin"}, "assets/icons/linkedin.svg");
        add({"reddit"}, "assets/icons/reddit.svg");
        add({"news"}, "assets/icons/news.svg");
        add({"newspaper"}, "assets/icons/newspaper.svg");
        add({"telegram"}, "assets/icons/telegram.svg");
        add({"whatsapp"}, "assets/icons/whatsapp.svg");
        add({"medium"}, "assets/icons/medium.svg");
        add({"pinterest"}, "assets/icons/pinterest.svg");
        add({"tiktok"}, "assets/icons/tiktok.svg");
        add({"snapchat"}, "assets/icons/snapchat.svg");
        add({"quora"}, "assets/icons/quora.svg");
        add({"github"}, "assets/icons/github.svg");
        add({"email"}, "assets/icons/email.svg");
        add({"rtsp_camera", "manual_csv", "webhook_generic", "connection"}, "assets/icons/automated.svg");
        return t;
    }();
    if (provider.isEmpty())
        return fallback;
    // "YouTube" becomes "youtube" and finds its icon; spaces are not trimmed, so " youtube" gives
    // the fallback.
    return table.value(provider.toLower(), fallback);
}
