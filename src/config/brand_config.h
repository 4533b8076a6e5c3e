#pragma once
#include <QString>

// The brand the process runs as, fixed once by the brand's entry point before anything else runs.
class BrandConfig {
public:
    static void initialize(const QString& brandId);
    static QString brand();
    static bool isInitialized();

    static QString appName();                               // "Mendara Nerio" for mendara, else "Quorvel"
    static QString displayNameFor(const QString& brandId);  // "Quorvel" for quorvel, else "Mendara Nerio"
    // The assistant as the texts name it: "Quorvel" for quorvel, else (also before start-up) "Nerio".
    static QString assistantName();
    static QString callbackUrlScheme();  // brand id + "-auth"
    static QString assetPath();          // "assets/" + brand id
    static QString asset(const QString& fileName);
    static QString storeLink(const QString& brandId);
    static QString supportWhatsAppNumber();
    // The service's public web host as people see it in the brand's links ("quorvel.example").
    static QString publicWebHost();
    // The brand's own public website (privacy policy, terms, about), without a trailing slash.
    static QString publicSiteUrl();

    // Tests fix a brand repeatedly; the app never calls this.
    static void resetForTesting();
};
