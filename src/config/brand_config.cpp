#include "config/brand_config.h"

#include "utils/debug_print.h"

namespace {
QString g_brand;
bool g_initialized = false;

// Settings of the build.
const QString kMendaraStoreLink = QStringLiteral("https://apps.apple.com/app/mendara-nerio/id6740000001");
const QString kQuorvelStoreLink = QStringLiteral("https://apps.apple.com/app/quorvel/id6740000002");
const QString kSupportWhatsAppNumber = QStringLiteral("919000000000");
const QString kMendaraWebHost = QStringLiteral("mendara.example");
const QString kQuorvelWebHost = QStringLiteral("quorvel.example");
const QString kMendaraPublicSite = QStringLiteral("https://www.mendara.app");
const QString kQuorvelPublicSite = QStringLiteral("https://www.quorvel.app");
}  // namespace

void BrandConfig::initialize(const QString& brandId)
{
    if (g_initialized) {
        debugPrint(QStringLiteral("[BrandConfig] Already initialized with brand: ") + g_brand);
        return;
    }
    g_brand = brandId.toLower();
    g_initialized = true;
    debugPrint(QStringLiteral("[BrandConfig] Initialized with brand: ") + g_brand);
}

QString BrandConfig::brand() { return g_brand; }
bool BrandConfig::isInitialized() { return g_initialized; }

QString BrandConfig::appName()
{
    return g_brand == QLatin1String("mendara") ? QStringLiteral("Mendara Nerio") : QStringLiteral("Quorvel");
}

QString BrandConfig::assistantName()
{
    return g_initialized && g_brand == QLatin1String("quorvel") ? QStringLiteral("Quorvel") : QStringLiteral("Nerio");
}

QString BrandConfig::displayNameFor(const QString& brandId)
{
    return brandId.compare(QLatin1String("quorvel"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Quorvel")
                                                                               : QStringLiteral("Mendara Nerio");
}

QString BrandConfig::callbackUrlScheme() { return g_brand + QStringLiteral("-auth"); }
QString BrandConfig::assetPath() { return QStringLiteral("assets/") + g_brand; }
QString BrandConfig::asset(const QString& fileName) { return assetPath() + QLatin1Char('/') + fileName; }

QString BrandConfig::storeLink(const QString& brandId)
{
    return brandId.compare(QLatin1String("mendara"), Qt::CaseInsensitive) == 0 ? kMendaraStoreLink : kQuorvelStoreLink;
}

QString BrandConfig::supportWhatsAppNumber() { return kSupportWhatsAppNumber; }

QString BrandConfig::publicWebHost() { return g_brand == QLatin1String("quorvel") ? kQuorvelWebHost : kMendaraWebHost; }
QString BrandConfig::publicSiteUrl() { return g_brand == QLatin1String("quorvel") ? kQuorvelPublicSite : kMendaraPublicSite; }

void BrandConfig::resetForTesting()
{
    g_brand.clear();
    g_initialized = false;
}
