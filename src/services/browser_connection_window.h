#pragma once
// The web-authentication window of a browser connection on the desktop: the connection's address
// opens in the system browser (through ExternalLinkOpener) and the window waits for the provider's
// callback of the brand's scheme, which the operating system hands to the app and
// OAuthCallbackHandoff delivers here. One connection at a time: a desktop callback cannot say which
// of two connections it ends. Callback URLs may carry tokens: they never reach a log line.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

class BrowserConnectionWindow : public QObject {
    Q_OBJECT
public:
    static BrowserConnectionWindow& instance();
    explicit BrowserConnectionWindow(QObject* parent = nullptr) : QObject(parent) {}

    // Opens `url` and resolves with the callback URL of `callbackScheme`. Throws an error whose
    // text holds "CANCELED" when the user cancels (cancel()) and when no answer comes in time;
    // another error when the browser cannot be opened or a connection is already waiting.
    QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme);

    bool isPending() const { return _pending; }
    // Hands a callback to the waiting connection; false when none waits or the scheme is another.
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
    enum class End { none, callback, cancelled, timedOut };
    bool _pending = false;
    QString _scheme;
    QUrl _callback;
    End _end = End::none;
    int _timeoutMs = 10 * 60 * 1000;
    bool _cancelBeforeOpen = false;
};
