#pragma once
#include <QString>

// Which backend the build talks to. Fixed when the program is built; there is no run-time switch.
enum class Environment { local, development, production };

// The backend roles a request can go to. `api` is the default host of every request.
enum class MicroserviceHost { api, auth, ai, sm };

class EnvConfig {
public:
    static Environment environment();
    static bool isLocal() { return environment() == Environment::local; }
    static bool isDevelopment() { return environment() == Environment::development; }
    static bool isProduction() { return environment() == Environment::production; }
    static QString environmentName();

    static QString apiBaseUrl();
    static QString authBaseUrl();
    static QString smBaseUrl();
    static QString aiBaseUrl();
    static QString baseUrlFor(MicroserviceHost host);
    // Where uploaded files are fetched from by bucket and path; ends in "/".
    static QString storageBaseUrl();

    // Local ports of the four roles.
    static constexpr int apiLocalPort = 9999;
    static constexpr int authLocalPort = 9998;
    static constexpr int smLocalPort = 9997;
    static constexpr int aiLocalPort = 9996;

    // Tests run the local service on free ports; this moves the local base URLs there.
    // Only a local or development build honours it (production always uses its origins).
    static void overrideLocalPortsForTesting(int api, int auth, int sm, int ai);
    static void clearLocalPortOverrides();

private:
    static QString _resolveUrl(int port, const QString& productionBaseUrl);
};
