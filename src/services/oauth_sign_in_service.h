#pragma once
// Browser sign-in through an outside identity provider. The provider flow runs in the system
// browser; the provider's answer comes back as a callback URL of the brand's "-auth" scheme, which
// the operating system hands to a (second) process of this app and `OAuthCallbackHandoff` passes
// to the running one.
//
// A callback is accepted only while a sign-in is pending and only with the state drawn for that
// sign-in. Callback URLs carry tokens: they never reach a log line.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <optional>
#include <stdexcept>

class AccountNotProvisionedException : public std::runtime_error {
public:
    static inline const QString defaultDescription = QStringLiteral(
        "Your account has not been provisioned yet. Please contact your organization administrator to obtain access.");
    explicit AccountNotProvisionedException(QString description = defaultDescription)
        : std::runtime_error(("AccountNotProvisionedException: " + description).toStdString()),
          errorDescription(std::move(description))
    {}
    QString toString() const { return QStringLiteral("AccountNotProvisionedException: ") + errorDescription; }
    QString errorDescription;
};

class OAuthSignInService : public QObject {
    Q_OBJECT
public:
    static OAuthSignInService& instance();
    explicit OAuthSignInService(QObject* parent = nullptr);

    // 32 characters, each drawn uniformly from [a-zA-Z0-9] by the system's secure generator.
    static QString _generateRandomString();
    // auth base + "/oauth/<provider>?origin=mobile&state=..&brand=..&successPath=..&failPath=..".
    static QUrl signInUrl(const QString& providerId, const QString& state);

    // True when signed in, or when a temporary account awaits its e-mail (pendingStateKey set).
    // Throws AccountNotProvisionedException; every other failure gives false.
    QCoro::Task<bool> signInWithProvider(QString providerId);

    // Hands a callback URL to the pending sign-in. False when none is pending or the scheme is not
    // the brand's (ignored), or when the state is not the one drawn (the sign-in then fails and
    // nothing of the callback is stored).
    bool deliverCallback(const QUrl& callback);
    bool isPending() const { return _pendingState.has_value(); }
    // Whether `state` is the one drawn for the pending sign-in.
    bool expectsState(const QString& state) const { return _pendingState && !state.isEmpty() && *_pendingState == state; }
    // The user gave up (closed the browser, pressed cancel): the pending sign-in ends with false.
    void cancel();

    // Seams: how the URL is opened (default: the system browser), how long to wait for the
    // callback, and how tokens become a signed-in user (default: the authentication service).
    using Opener = std::function<bool(const QUrl&)>;
    using Completer = std::function<QCoro::Task<bool>(QString accessToken, QString refreshToken)>;
    using PendingStateSink = std::function<void(QString state)>;
    void setOpener(Opener opener) { _opener = std::move(opener); }
    void setCompleter(Completer completer) { _completer = std::move(completer); }
    void setPendingStateSink(PendingStateSink sink) { _stateSink = std::move(sink); }
    void setCallbackTimeoutMs(int ms) { _timeoutMs = ms; }
    // The state a temporary account left behind (also handed to the pending-state sink).
    std::optional<QString> lastTemporaryState() const { return _temporaryState; }

signals:
    void callbackAccepted(const QUrl& callback);
    // A callback for the pending sign-in whose state is absent or not the one drawn.
    void callbackRefused();
    void cancelled();
    void _waitOver();

private:
    std::optional<QString> _pendingState;
    std::optional<QString> _temporaryState;
    Opener _opener;
    Completer _completer;
    PendingStateSink _stateSink;
    int _timeoutMs = 10 * 60 * 1000;
};

// On the desktop no installed app captures the provider's links, so the X guard always proceeds.
class OAuthLinkCheckService {
public:
    static QCoro::Task<bool> willHijackTwitterOAuth() { co_return false; }
    static QCoro::Task<bool> openXLinkSettings() { co_return false; }
};

class XLinkHijackGuard {
public:
    // True to go on with the flow.
    static QCoro::Task<bool> guardOrProceed(QObject* viewContext, QString providerId);
};
