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

    // The demo media host of the floor demonstration pages: camera embed pages over plain HTTP on
    // port 8501, live floor metrics on port 8502. Loopback in a local or development build.
    static constexpr int demoMediaEmbedPort = 8501;
    static constexpr int demoMediaMetricsPort = 8502;
    static QString demoMediaHost();
    // "http://<host>:8501/?" + query.
    static QString demoMediaEmbedUrl(const QString& query);
    // "http://<host>:8502/api/metrics".
    static QString demoMediaMetricsUrl();
    // Tests run each demo media host on a loopback address of its own (the ports are fixed);
    // honoured only by a local or development build. Empty restores the default.
    static void overrideDemoMediaHostForTesting(const QString& host);

private:
    static QString _resolveUrl(int port, const QString& productionBaseUrl);
};
