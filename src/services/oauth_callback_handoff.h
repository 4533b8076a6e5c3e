#pragma once
// Delivery of the sign-in callback to the running app. The operating system starts a second
// process of the app with the callback URL as its argument; that process hands the URL to the first
// one over a local socket that only the same user can reach, and exits.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class QLocalServer;

class OAuthCallbackHandoff : public QObject {
    Q_OBJECT
public:
    static OAuthCallbackHandoff& instance();

    // The callback URL among the process arguments (the brand's scheme), if any.
    static std::optional<QUrl> callbackFromArguments(const QStringList& arguments);
    // The local socket name of this brand for this user.
    static QString serverName();

    // Start-up: when the arguments carry a callback and an instance is already running, passes it
    // on and answers true: the caller then exits. Otherwise starts listening and answers false (a
    // callback among the arguments of this first instance is then delivered here).
    bool handleStartup(const QStringList& arguments);
    // Listens for callbacks from later processes.
    bool listen(const QString& name = serverName());
    // Sends one URL to the instance listening under `name`; false when none answers.
    static bool forward(const QUrl& callback, const QString& name = serverName(), int timeoutMs = 2000);

    // The default sink: a callback carrying the pending sign-in's state goes to the sign-in, any
    // other to the one waiting browser connection (BrowserConnectionWindow); with neither waiting
    // it is dropped unlogged. True when someone took it.
    static bool routeCallback(const QUrl& callback);
    // Where received callbacks go (default: routeCallback).
    using Sink = std::function<void(const QUrl&)>;
    void setSink(Sink sink) { _sink = std::move(sink); }
    void stop();

signals:
    void received(const QUrl& callback);

private:
    void deliver(const QUrl& url);
    QLocalServer* _server = nullptr;
    Sink _sink;
};

// Makes the OS hand URLs of the brand's callback scheme to this executable: a desktop entry with
// the x-scheme-handler MIME type on Linux, the per-user URL protocol keys on Windows. Safe to run
// on every start: it writes only when something changed. `applicationsDir` (Linux) defaults to
// the user's applications folder.
bool registerCallbackScheme(const QString& executablePath, const QString& applicationsDir = {});
