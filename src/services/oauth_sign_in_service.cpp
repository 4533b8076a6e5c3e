#include "services/oauth_sign_in_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/auth_service.h"
#include "utils/debug_print.h"
#include "services/secure_store.h"
#include "utils/next_signal.h"

#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QRandomGenerator>
#include <QTimer>
#include <chrono>

namespace {
void logFailure(const QString& providerId, const QString& error)
{
    debugPrint(QStringLiteral("[AuthService] ") + providerId + QStringLiteral(" sign in error: ") + error);
}
const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

bool isAccountNotFound(const QUrlQuery& query)
{
    return query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded) == QLatin1String("account_not_found");
}
}  // namespace

OAuthSignInService& OAuthSignInService::instance()
{
    static OAuthSignInService service;
    return service;
}

OAuthSignInService::OAuthSignInService(QObject* parent) : QObject(parent)
{
    // By default the tokens go to the authentication service, which then reads the profile.
    _completer = [](QString access, QString refresh) -> QCoro::Task<bool> {
        auto& auth = AuthService::instance();
        if (!refresh.isEmpty())
            co_await auth.storeTokenPair(access, 86400, refresh);
        else
            co_await SecureStore::instance().write(QStringLiteral("access_token"), access);
        co_return co_await auth.tryAutoLogin();
    };
    _stateSink = [](QString state) { AuthService::instance().setPendingStateKey(state); };
}

QString OAuthSignInService::_generateRandomString()
{
    QString out;
    out.reserve(32);
    auto* rng = QRandomGenerator::system();
    for (int i = 0; i < 32; ++i)
        out += kAlphabet.at(int(rng->bounded(quint32(kAlphabet.size()))));
    return out;
}

QUrl OAuthSignInService::signInUrl(const QString& providerId, const QString& state)
{
    const QString back = QString::fromLatin1(QUrl::toPercentEncoding(BrandConfig::callbackUrlScheme() + QStringLiteral("://")));
    const QString text = EnvConfig::authBaseUrl() + QStringLiteral("/oauth/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(providerId)) + QStringLiteral("?origin=mobile&state=") +
                         state + QStringLiteral("&brand=") + BrandConfig::brand() + QStringLiteral("&successPath=") + back +
                         QStringLiteral("&failPath=") + back;
    return QUrl(text, QUrl::StrictMode);
}

bool OAuthSignInService::deliverCallback(const QUrl& callback)
{
    if (!_pendingState) {
        debugPrint(QStringLiteral("[AuthService] OAuth callback ignored: no sign-in pending"));
        return false;
    }
    if (callback.scheme().compare(BrandConfig::callbackUrlScheme(), Qt::CaseInsensitive) != 0) {
        debugPrint(QStringLiteral("[AuthService] OAuth callback ignored: foreign scheme"));
        return false;
    }
    const QUrlQuery query(callback);
    // The provider's refusal of an unprovisioned account may come back without our state; it
    // carries no tokens, so it ends the pending sign-in with its own answer instead of a generic
    // failure.
    if (isAccountNotFound(query)) {
        emit callbackAccepted(callback);
        return true;
    }
    if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != *_pendingState) {
        debugPrint(QStringLiteral("[AuthService] OAuth callback refused: state mismatch"));
        emit callbackRefused();
        return false;
    }
    emit callbackAccepted(callback);
    return true;
}

void OAuthSignInService::cancel()
{
    if (_pendingState)
        emit cancelled();
}

QCoro::Task<bool> OAuthSignInService::signInWithProvider(QString providerId)
{
    const QString state = _generateRandomString();
    QUrl received;
    try {
        _pendingState = state;
        const QUrl url = signInUrl(providerId, state);

        // Wait for the accepted callback, a refused one, the user's cancel, or the time limit.
        enum class End { none, callback, refused, cancelled, timedOut, openFailed } end = End::none;
        QUrl callback;
        auto over = [this, &end](End e) {
            if (end == End::none) {
                end = e;
                emit _waitOver();
            }
        };
        QTimer limit;
        limit.setSingleShot(true);
        const QList<QMetaObject::Connection> links{
            connect(this, &OAuthSignInService::callbackAccepted, this,
                    [&](const QUrl& u) {
                        callback = u;
                        over(End::callback);
                    }),
            connect(this, &OAuthSignInService::callbackRefused, this, [&] { over(End::refused); }),
            connect(this, &OAuthSignInService::cancelled, this, [&] { over(End::cancelled); }),
            connect(&limit, &QTimer::timeout, this, [&] { over(End::timedOut); }),
        };
        limit.start(_timeoutMs);
        const bool opened = _opener ? _opener(url) : QDesktopServices::openUrl(url);
        if (!opened)
            over(End::openFailed);
        if (end == End::none)
            co_await nextSignal(this, &OAuthSignInService::_waitOver);
        for (const auto& link : links)
            disconnect(link);
        _pendingState.reset();
        if (end == End::refused)
            throw std::runtime_error("state mismatch");
        if (end == End::openFailed)
            throw std::runtime_error("the browser could not be opened");
        if (end == End::cancelled)
            throw std::runtime_error("the sign-in was cancelled");
        if (end != End::callback)
            throw std::runtime_error("no answer from the browser");

        received = callback;
    } catch (const std::exception& e) {
        _pendingState.reset();
        logFailure(providerId, QString::fromUtf8(e.what()));
        co_return false;
    }

    const QUrlQuery query(received);
    auto param = [&](const char* key) { return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    if (isAccountNotFound(query)) {
        throw AccountNotProvisionedException(query.hasQueryItem(QStringLiteral("error_description"))
                                                 ? param("error_description")
                                                 : AccountNotProvisionedException::defaultDescription);
    }
    if (param("isTemporary") == QLatin1String("true")) {
        _temporaryState = state;
        if (_stateSink)
            _stateSink(state);
        co_return true;
    }
    const QString access = param("access_token");
    if (access.isEmpty())
        co_return false;
    if (!_completer) {
        logFailure(providerId, QStringLiteral("no sign-in completion available"));
        co_return false;
    }
    bool signedIn = false;
    QString failure;
    try {
        signedIn = co_await _completer(access, param("refresh_token"));
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty())
        logFailure(providerId, failure);
    co_return signedIn;
}

QCoro::Task<bool> XLinkHijackGuard::guardOrProceed(QObject*, QString providerId)
{
    if (providerId.toLower() != QLatin1String("twitter"))
        co_return true;
    if (!co_await OAuthLinkCheckService::willHijackTwitterOAuth())
        co_return true;
    // Never on the desktop: no installed app captures the provider's links here.
    debugPrint(QStringLiteral("[XLinkHijackGuard] hijack detected (provider=twitter), showing sheet"));
    co_return false;
}
