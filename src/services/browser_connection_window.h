#pragma once
// The web-authentication window of a browser connection on the desktop: the connection's address
// opens in the system browser (through ExternalLinkOpener) and the window waits for the provider's
// callback of the brand's scheme, which the operating system hands to the app and
// OAuthCallbackHandoff delivers here. One connection waits at a time: a new one replaces the one
// the user left open in the browser (that one ends as cancelled), and a callback that names the
// replaced connection's token is refused. Callback URLs may carry tokens: they never reach a log line.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class BrowserConnectionWindow : public QObject {
    Q_OBJECT
public:
    static BrowserConnectionWindow& instance();
    explicit BrowserConnectionWindow(QObject* parent = nullptr) : QObject(parent) {}

    // Opens `url` and resolves with the callback URL of `callbackScheme`. `connectionToken` is the
    // token the service gave this connection: a callback carrying another "connectionToken" is not
    // this connection's. Throws an error whose text holds "CANCELED" when the user cancels
    // (cancel()), when a newer connection replaces this one and when no answer comes in time;
    // another error when the browser cannot be opened.
    QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme, QString connectionToken = {});

    bool isPending() const { return _waiting != nullptr; }
    // Hands a callback to the waiting connection; false when none waits, the scheme is another or
    // the callback names another connection's token.
    bool deliver(const QUrl& callback);
    // The user gave up (the connecting card's Cancel): the waiting connection ends with CANCELED;
    // pressed before the window opened (the connection is still being set up), the window of
    // that connection ends so as soon as it is asked for.
    Q_INVOKABLE void cancel();
    // A connection starts: a Cancel left from an earlier one no longer counts.
    void beginConnection();
    void setTimeoutMs(int ms) { _timeoutMs = ms; }

signals:
    void pendingChanged();
    void _ended();

private:
    enum class End { none, callback, cancelled, replaced, timedOut };
    struct Waiting {
        QString scheme;
        QString token;
        QUrl callback;
        End end = End::none;
    };
    void end(std::shared_ptr<Waiting> waiting, End how);  // by value: the woken window may drop _waiting
    std::shared_ptr<Waiting> _waiting;
    int _timeoutMs = 10 * 60 * 1000;
    bool _cancelBeforeOpen = false;
};
