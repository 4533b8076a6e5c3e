#pragma once
// Starts the local service (LOCAL_SERVICE_BIN, set by app_add_test(... SERVICE)) with --test-mode on
// free ports and a throwaway data folder, points EnvConfig's local URLs at it and drives its test
// hooks. Calls are synchronous (blocking sockets, no event loop is spun). The process stops with
// the fixture, and with the test process if that dies first.
#include "config/env_config.h"

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "models/nlohmann_json.h"

#include <memory>

class LocalServiceFixture {
public:
    struct Options {
        bool testMode = true;
        QStringList extraArguments;
        int maxOpenFiles = 0;  // when set: the service's descriptor limit (RLIMIT_NOFILE, Linux only)
        // The day and time the test runs on, for the test process's clock and the service's alike:
        // by default the day the seed is written against (seedDay(), local noon), so the seed's
        // dates read the same on any real day. Invalid: the clock as it is (APP_CLOCK_NOW or real).
        QDateTime now = seedDay();
    };
    // Local noon of the day the local service's seed is written against: on it, the seed's dates
    // stand as written ("2026-12-20" is in three days).
    static QDateTime seedDay() { return QDateTime(QDate(2026, 12, 17), QTime(12, 0)); }
    struct Reply {
        int status = 0;  // 0: no answer
        QByteArray body;
        nlohmann::ordered_json json;  // null when the body is no JSON
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [k, v] : headers)
                if (k.compare(name, Qt::CaseInsensitive) == 0)
                    return v;
            return {};
        }
    };

    LocalServiceFixture() : LocalServiceFixture(Options{}) {}
    explicit LocalServiceFixture(Options options);
    // A suite's start: the process's brand fixed afresh (as a new start of that brand's app would)
    // and the service started. The caller checks isRunning(); APP_START_LOCAL_SERVICE does both.
    static std::unique_ptr<LocalServiceFixture> startForBrand(const QString& brand, Options options);
    // An overload rather than a default argument: a nested struct with member initialisers cannot be
    // defaulted inside its own enclosing class.
    static std::unique_ptr<LocalServiceFixture> startForBrand(const QString& brand) { return startForBrand(brand, Options{}); }
    // A local port nothing listens on: connections to it are refused, as to a stopped service.
    static int refusingPort();
    ~LocalServiceFixture();
    LocalServiceFixture(const LocalServiceFixture&) = delete;
    LocalServiceFixture& operator=(const LocalServiceFixture&) = delete;

    bool isRunning() const { return _running; }
    QString errorString() const { return _error; }  // why it did not start, with the service's stderr
    QString dataDir() const { return _dataDir.path(); }
    qint64 processId() const { return _process ? _process->processId() : 0; }

    int apiPort() const { return _ports[0]; }
    int authPort() const { return _ports[1]; }
    int smPort() const { return _ports[2]; }
    int aiPort() const { return _ports[3]; }
    int port(MicroserviceHost host) const;
    QString baseUrl(MicroserviceHost host) const;

    // Every request the service received (not the /__test ones), oldest first.
    nlohmann::ordered_json journal();
    // The journal's `method` requests whose path starts with `pathPrefix`, oldest first.
    QList<nlohmann::ordered_json> requests(const QString& method, const QString& pathPrefix);
    // The journal's requests whose path starts with `pathPrefix`, oldest first, each as
    // "METHOD target" (the target with its query, as sent).
    QStringList requestLines(const QString& pathPrefix);
    // The body of the last such request; null when there is none.
    nlohmann::ordered_json lastBody(const QString& pathPrefix);
    void clearJournal();
    // Scripted next responses: one entry or an array of entries, each
    // {"role"?, "method"?, "path" (":param" segments allowed), "status", "body" | "text", "headers"?,
    //  "delayMs"?, "times"? (default 1, 0 = every time), "events"? [{"data", "delayMs"?, "event"?}]}.
    // With "passThrough": true the route answers as it would, held back by "delayMs". With
    // "hang": true the request is accepted and never answered (a backend that hangs); "path": "*"
    // matches every path. With "held": true the answer waits (then "delayMs" more) until
    // releaseHeld(): a case that shows what the app does while a request runs holds its answer
    // rather than racing a delay against the machine's speed.
    void script(const nlohmann::ordered_json& entries);
    void script(const QString& role, const QString& method, const QString& path, int status, const nlohmann::ordered_json& body,
                int times = 1, int delayMs = 0);
    void clearScripts();
    // How many requests wait on a held answer; releaseHeld() sends them all (clearScripts() and
    // reset() do too) and says how many it sent.
    int heldCount();
    int releaseHeld();
    // Drops all state and loads the seed again; clears the journal and the scripts. The client's
    // requests still in flight are first given a moment to end, and the rest are cancelled.
    void reset();
    // The stored records of a collection (password hashes left out), optionally of one brand/owner.
    nlohmann::ordered_json records(const QString& collection, const QString& brand = {}, const QString& owner = {});
    // Stores a record as it is (an "id" is kept); brand and owner scope it. A "password" of a user
    // is stored as its hash. Returns the stored record.
    nlohmann::ordered_json insertRecord(const QString& collection, nlohmann::ordered_json record, const QString& brand = {},
                                        const QString& owner = {});
    // Changes a stored record as the service itself would (the fields merged in, a null clearing
    // one), whatever the client's routes allow. Returns the changed record, null when there is none.
    nlohmann::ordered_json patchRecord(const QString& collection, const QString& id, const nlohmann::ordered_json& changes,
                                       const QString& brand = {}, const QString& owner = {});
    // A valid access token for a user (seeded or invented) of a brand.
    QString issueToken(const QString& userId, const QString& brand, int ttlSeconds = 3600);

    // One plain HTTP request to a role; body is sent as JSON when not null.
    Reply request(MicroserviceHost host, const QByteArray& method, const QString& target,
                  const nlohmann::ordered_json& body = nullptr, const QList<QPair<QByteArray, QByteArray>>& headers = {},
                  int timeoutMs = 10000);

    // The same with a body sent as it is; headers carry its Content-Type.
    Reply rawRequest(MicroserviceHost host, const QByteArray& method, const QString& target, const QByteArray& payload,
                     const QList<QPair<QByteArray, QByteArray>>& headers = {}, int timeoutMs = 10000);

    // The user in the browser sign-in: opens `url` (the app's OAuth address on the auth role),
    // posts the page's form with its hidden fields and `fields` (for example consent=1, or email
    // and password) and returns the reply, whose Location is where the browser goes next.
    Reply browserSignIn(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& fields);

    // Stops the process (the destructor does it too).
    void stop();

private:
    Reply _control(const QByteArray& method, const QString& target, const nlohmann::ordered_json& body = nullptr);

    QTemporaryDir _dataDir;
    std::unique_ptr<QProcess> _process;
    int _ports[4] = {0, 0, 0, 0};
    bool _running = false;
    QString _error;
};

// In a test's initTestCase: starts the service for `brand` into `fixture` and fails the suite,
// with the service's own error, when it does not run.
#define APP_START_LOCAL_SERVICE(fixture, brand)                              \
    do {                                                                     \
        fixture = LocalServiceFixture::startForBrand(QStringLiteral(brand)); \
        QVERIFY2(fixture->isRunning(), qPrintable(fixture->errorString()));  \
    } while (false)
