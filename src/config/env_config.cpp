#include "config/env_config.h"

#include <array>

namespace {
// Production origins of the four roles: settings of the build.
const QString kProductionApi = QStringLiteral("https://api.chiefofstaff.app");
const QString kProductionAuth = QStringLiteral("https://auth.chiefofstaff.app");
const QString kProductionSm = QStringLiteral("https://social.chiefofstaff.app");
const QString kProductionAi = QStringLiteral("https://ai.chiefofstaff.app");
const QString kProductionStorage = QStringLiteral("https://storage.chiefofstaff.app/");
// The demonstration host of the deployment's floor pages: a setting of the build.
const QString kProductionDemoMediaHost = QStringLiteral("demo-media.chiefofstaff.app");
QString g_demoMediaHostOverride;

std::array<int, 4> g_portOverrides{0, 0, 0, 0};  // api, auth, sm, ai

int port(int index, int fallback) { return g_portOverrides[index] > 0 ? g_portOverrides[index] : fallback; }
}  // namespace

Environment EnvConfig::environment()
{
#if defined(APP_ENVIRONMENT_PRODUCTION)
    return Environment::production;
#elif defined(APP_ENVIRONMENT_DEVELOPMENT)
    return Environment::development;
#else
    return Environment::local;
#endif
}

QString EnvConfig::environmentName()
{
    switch (environment()) {
    case Environment::local: return QStringLiteral("LOCAL");
    case Environment::development: return QStringLiteral("DEV");
    case Environment::production: return QStringLiteral("PROD");
    }
    return QStringLiteral("PROD");
}

QString EnvConfig::_resolveUrl(int localPort, const QString& productionBaseUrl)
{
    if (isLocal() || isDevelopment())
        return QStringLiteral("http://127.0.0.1:%1").arg(localPort);
    return productionBaseUrl;
}

QString EnvConfig::apiBaseUrl() { return _resolveUrl(port(0, apiLocalPort), kProductionApi); }
QString EnvConfig::authBaseUrl() { return _resolveUrl(port(1, authLocalPort), kProductionAuth); }
QString EnvConfig::smBaseUrl() { return _resolveUrl(port(2, smLocalPort), kProductionSm); }
QString EnvConfig::aiBaseUrl() { return _resolveUrl(port(3, aiLocalPort), kProductionAi); }

QString EnvConfig::storageBaseUrl()
{
    // The local service serves what it stores on the API port.
    if (isLocal() || isDevelopment())
        return apiBaseUrl() + QStringLiteral("/storage/");
    return kProductionStorage;
}

QString EnvConfig::baseUrlFor(MicroserviceHost host)
{
    switch (host) {
    case MicroserviceHost::api: return apiBaseUrl();
    case MicroserviceHost::auth: return authBaseUrl();
    case MicroserviceHost::ai: return aiBaseUrl();
    case MicroserviceHost::sm: return smBaseUrl();
    }
    return apiBaseUrl();
}

void EnvConfig::overrideLocalPortsForTesting(int api, int auth, int sm, int ai) { g_portOverrides = {api, auth, sm, ai}; }
void EnvConfig::clearLocalPortOverrides() { g_portOverrides = {0, 0, 0, 0}; }

QString EnvConfig::demoMediaHost()
{
    if (isLocal() || isDevelopment())
        return g_demoMediaHostOverride.isEmpty() ? QStringLiteral("127.0.0.1") : g_demoMediaHostOverride;
    return kProductionDemoMediaHost;
}

QString EnvConfig::demoMediaEmbedUrl(const QString& query)
{
    return QStringLiteral("http://%1:%2/?%3").arg(demoMediaHost()).arg(demoMediaEmbedPort).arg(query);
}

QString EnvConfig::demoMediaMetricsUrl()
{
    return QStringLiteral("http://%1:%2/api/metrics").arg(demoMediaHost()).arg(demoMediaMetricsPort);
}

void EnvConfig::overrideDemoMediaHostForTesting(const QString& host) { g_demoMediaHostOverride = host; }
