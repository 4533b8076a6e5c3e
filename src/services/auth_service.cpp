#include "services/auth_service.h"

#include "config/brand_config.h"
#include "services/sign_in_status.h"
#include "utils/debug_print.h"
#include "services/dio_client.h"
#include "services/error_translator.h"
#include "services/logging_http_client.h"
#include "services/preferences.h"
#include "services/secure_store.h"
#include "services/user_feedback.h"
#include "services/user_service.h"
#include "services/session_context_cache.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QDateTime>
#include <chrono>

namespace {
const QString kAccessToken = QStringLiteral("access_token");
const QString kRefreshToken = QStringLiteral("refresh_token");
const QString kExpiresAt = QStringLiteral("token_expires_at");
const QString kUserId = QStringLiteral("user_id");
const QString kUserData = QStringLiteral("user_data");
// Set while tokens of an ended session may still be in the platform store (their removal failed):
// the next start removes them before anything could sign that session back in.
const QString kTokensLeft = QStringLiteral("tokens_left_behind");

QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString what(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The token stored under `key`, with whether there is one in the diagnostics log (never the token
// itself) under `reader`'s name; none when the store failed.
QCoro::Task<std::optional<QString>> readToken(QString key, QString reader)
{
    try {
        const auto token = co_await SecureStore::instance().read(key);
        FileLogger::log(QStringLiteral("[AUTH_DIAG] ") + reader + QStringLiteral(": present=") +
                        boolText(token && !token->isEmpty()));
        co_return token;
    } catch (const std::exception& e) {
        FileLogger::log(QStringLiteral("[AUTH_DIAG] ") + reader + QStringLiteral(" KEYCHAIN_ERROR: ") + what(e));
    }
    co_return std::nullopt;
}

RequestOptions authJson()
{
    RequestOptions o = RequestOptions::on(MicroserviceHost::auth);
    o.headers.insert("Content-Type", "application/json");
    return o;
}

// The one-time code, password-reset and deletion calls belong to the identity pages, which show
// a failure in their own error banner: the generic failure toast would say it a second time.
RequestOptions shownByPage(RequestOptions o) { return o.setQuiet(); }

// The service refused what was sent (a 400: the code is wrong or has expired, the address is not
// taken): the page says its own refusal. Anything else (too many attempts, the service in trouble
// or out of reach) goes on to the page as the failure it is.
bool refusedTheCode(const std::exception& e)
{
    const auto* dio = dynamic_cast<const DioException*>(&e);
    return dio && dio->statusCode() == 400;
}

// A step of the password reset: true when the service took it (a 200), false when it refused what
// was sent (the page says its own refusal); any other failure goes on to the page. A failure is
// logged after `failed`.
QCoro::Task<bool> postPasswordResetStep(QString path, ordered_json body, QString failed)
{
    std::exception_ptr failure;
    try {
        const DioResponse response = co_await DioClient::instance().post(path, body, shownByPage(authJson()));
        co_return response.statusCode == 200;
    } catch (const std::exception& e) {
        debugPrint(failed + what(e));
        if (!refusedTheCode(e))
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return false;
}

bool isConnectionFailure(DioExceptionType t)
{
    return t == DioExceptionType::connectionError || t == DioExceptionType::connectionTimeout ||
           t == DioExceptionType::sendTimeout || t == DioExceptionType::receiveTimeout;
}
// After a token refresh, the session's context and subscription are read again in the background.
// A session that ends meanwhile (signed out, another user signed in) gets no request in its name:
// one sent without its token would be refused, and that refusal read as this session expiring.
QCoro::Task<void> refreshAfterTokenRefresh(AuthService& auth)
{
    const int serial = auth.sessionSerial();
    const auto current = [&auth, serial] { return auth.sessionSerial() == serial && auth.hasUser(); };
    try {
        if (!current())
            co_return;
        co_await auth.fetchSessionContextWithRetry(1);
        if (!current())
            co_return;
        co_await auth.fetchSubscriptionDetails();
    } catch (...) {
    }
}

// The reason is kept in the task's own frame: the client's caller gives a temporary.
QCoro::Task<void> signOutFor(AuthService& auth, QString reason) { co_await auth.signOut(reason); }
}  // namespace

AuthService::AuthService()
{
    _offlineNotice.setSingleShot(true);
    connect(&_offlineNotice, &QTimer::timeout, this, &AuthService::_offlineNoticeDue);
    // The HTTP client asks the session through these: the one service is made once and kept.
    DioClient::session = DioClient::Session{
        .hasUser = [this] { return hasUser(); },
        .isOffline = [this] { return isOffline(); },
        .context = [this]() -> const SessionContext* { return _sessionContext ? &*_sessionContext : nullptr; },
        .signOut = [this](QString reason) { return signOutFor(*this, std::move(reason)); },
        .refreshAfterTokenRefresh = [this] { return refreshAfterTokenRefresh(*this); },
    };
}

AuthService& AuthService::instance()
{
    static AuthService* service = new AuthService();
    return *service;
}

void AuthService::resetForTesting()
{
    _offlineNotice.stop();
    _currentUser.reset();
    _sessionContext.reset();
    _subscriptionDetails.reset();
    _pendingStateKey.reset();
    _isInitialized = false;
    _startNotice.clear();
    _offline = false;
    _offlineSaid = false;
    _confirming = false;
    ++_sessionSerial;
}

void AuthService::_setUser(std::optional<User> user)
{
    const bool changed = user != _currentUser;
    _currentUser = std::move(user);
    if (changed) {
        ++_sessionSerial;
        emit currentUserChanged();
    }
}

void AuthService::_setSessionContext(std::optional<SessionContext> context)
{
    // Kept with the session, so the next start shows the home without waiting for the service.
    if (context)
        Preferences::instance().setString(sessionContextKey, QString::fromStdString(context->toJson().dump()));
    _sessionContext = std::move(context);
    emit sessionContextChanged();
}

QCoro::Task<void> AuthService::_registerDevice(bool logFailure)
{
    // The desktop has no push service: device registration has nothing to do here.
    Q_UNUSED(logFailure);
    co_return;
}

// The one-time wipe removes this app's own entries only (the token keys and the user id), never
// another application's entries in the platform store.
QCoro::Task<void> AuthService::_wipeOwnSecureStoreKeys()
{
    auto& store = SecureStore::instance();
    try {
        for (const QString& key : {kAccessToken, kRefreshToken, kExpiresAt, kUserId})
            co_await store.remove(key);
    } catch (...) {
        SecureStore::clearCache();
        throw;
    }
    // Nothing read before the wipe survives it, whichever keys it named.
    SecureStore::clearCache();
}

// ---- start-up ----

QCoro::Task<void> AuthService::initialize()
{
    if (_isInitialized)
        co_return;
    debugPrint(QStringLiteral("[AuthService] Initializing..."));
    FileLogger::log(QStringLiteral("[AUTH_INIT] Starting initialization"));

    auto& prefs = Preferences::instance();
    if (!prefs.contains(migrationFlagKey)) {
        debugPrint(QStringLiteral("[AuthService] Running one-time keychain migration (clearing this app's stored credentials)"));
        FileLogger::log(QStringLiteral("[AUTH_INIT] Running one-time keychain migration"));
        std::optional<QString> wipeError;
        try {
            co_await _wipeOwnSecureStoreKeys();
        } catch (const std::exception& e) {
            wipeError = what(e);
        }
        if (wipeError) {
            debugPrint(QStringLiteral("[AuthService] Keychain migration failed: ") + *wipeError);
            FileLogger::log(QStringLiteral("[AUTH_INIT] Keychain migration FAILED: ") + *wipeError);
        } else {
            debugPrint(QStringLiteral("[AuthService] Keychain migration complete — will require re-login"));
            FileLogger::log(QStringLiteral("[AUTH_INIT] Keychain migration complete"));
        }
        prefs.setBool(migrationFlagKey, true);
    }

    // A session whose tokens could not be removed when it ended (a sign-out while the platform
    // store failed) is never signed back in from them: they go now, and while they cannot, no
    // token found in the store stands for a session.
    const auto stored = prefs.getString(kUserData);
    if (prefs.contains(kTokensLeft) && !stored) {
        FileLogger::log(QStringLiteral("[AUTH_INIT] Tokens of an ended session left in the store — removing them"));
        co_await clearTokens();
    }
    bool confirmLater = false;
    if (!stored && prefs.contains(kTokensLeft)) {
        FileLogger::log(QStringLiteral("[AUTH_INIT] Tokens of an ended session still in the store — starting signed out"));
    } else if (!stored) {
        FileLogger::log(QStringLiteral("[AUTH_INIT] No stored user data, trying auto-login"));
        co_await tryAutoLogin();
    } else {
        FileLogger::log(QStringLiteral("[AUTH_INIT] Found stored user data"));
        std::optional<QString> initError;
        bool storeFailed = false;
        try {
            const ordered_json j = Json::parse(stored->toUtf8());
            _setUser(User::fromJson(j));
            co_await SecureStore::instance().write(kUserId, _currentUser->id);
            // Read from the store itself, so a failure of the store ends this start as one (below)
            // rather than passing for a session without tokens.
            const auto access = co_await SecureStore::instance().read(kAccessToken);
            const auto refresh = co_await SecureStore::instance().read(kRefreshToken);
            FileLogger::log(QStringLiteral("[AUTH_DIAG] initialize: access present=") + boolText(access && !access->isEmpty()) +
                            QStringLiteral(" refresh present=") + boolText(refresh && !refresh->isEmpty()));
            const bool tokensStored = (access && !access->isEmpty()) || (refresh && !refresh->isEmpty());
            const auto kept = tokensStored ? _keptSessionContext() : std::nullopt;
            if (!tokensStored) {
                // Nothing could ever confirm this session: the start is a signed-out one, and what
                // the account left on the device goes as at its sign-out.
                FileLogger::log(QStringLiteral("[AUTH_INIT] No tokens stored — starting signed out"));
                _setUser(std::nullopt);
                _clearStorage();
                _forgetAccountData();
            } else if (kept) {
                // The home is shown from what the last run kept; the service confirms it meanwhile.
                FileLogger::log(
                    QStringLiteral("[AUTH_INIT] Session context kept from the last run — confirming in the background"));
                _setSessionContext(kept);
                confirmLater = true;
            } else {
                if (co_await isAccessTokenExpired()) {
                    debugPrint(QStringLiteral("[AuthService] Token expired on startup, refreshing..."));
                    FileLogger::log(QStringLiteral("[AUTH_INIT] Token expired on startup, attempting refresh"));
                    if (co_await refreshTokens()) {
                        FileLogger::log(QStringLiteral("[AUTH_INIT] Token refresh succeeded on startup"));
                    } else {
                        debugPrint(QStringLiteral("[AuthService] Token refresh failed on startup"));
                        FileLogger::log(QStringLiteral("[AUTH_INIT] Token refresh FAILED on startup"));
                    }
                } else {
                    FileLogger::log(QStringLiteral("[AUTH_INIT] Token not expired, skipping refresh"));
                }
                // One attempt: a start waits for the network only when nothing was kept to show.
                SessionFetch outcome = SessionFetch::failed;
                const auto context = co_await _fetchSession(1, true, &outcome);
                if (context) {
                    co_await fetchSubscriptionDetails();
                } else if (outcome == SessionFetch::refused || !(co_await _hasValidToken())) {
                    FileLogger::log(QStringLiteral("[AUTH_INIT] Session refused on startup — starting signed out"));
                    _setUser(std::nullopt);
                    // The sign-in page comes next, perhaps for another account: what this one
                    // left on the device goes as at a sign-out, and tokens the service refused
                    // with it.
                    _forgetAccountData();
                    if (outcome == SessionFetch::refused)
                        co_await clearTokens();
                } else {
                    FileLogger::log(
                        QStringLiteral("[AUTH_INIT] Session context fetch failed but token valid — network error on startup"));
                    _goOffline();
                    confirmLater = true;
                }
            }
        } catch (const SecureStoreError& e) {
            initError = what(e);
            storeFailed = true;
        } catch (const std::exception& e) {
            initError = what(e);
        }
        if (initError) {
            debugPrint(QStringLiteral("[AuthService] Init error: ") + *initError);
            FileLogger::log(QStringLiteral("[AUTH_INIT] Init error: ") + *initError + QStringLiteral(" — clearing storage"));
            // No session can be resumed from here: the start is a signed-out one, and nothing of
            // the account stays for the next start or the next account (as at a sign-out).
            _setUser(std::nullopt);
            _setSessionContext(std::nullopt);
            _clearStorage();
            _forgetAccountData();
            co_await clearTokens();
            if (storeFailed)
                _startNotice = storeUnreadableNotice;
            confirmLater = false;
        }
    }

    _isInitialized = true;
    debugPrint(QStringLiteral("[AuthService] Initialized - authenticated: ") + boolText(hasUser()));
    FileLogger::log(QStringLiteral("[AUTH_INIT] Complete — authenticated=") + boolText(hasUser()));
    if (confirmLater && hasUser())
        confirmSession();
}

void AuthService::_offlineNoticeDue()
{
    if (_offlineNoticeSerial == _sessionSerial && _confirming && hasUser())
        _goOffline();
}

bool AuthService::fireOfflineNoticeForTesting()
{
    if (!_offlineNotice.isActive())
        return false;
    _offlineNotice.stop();
    _offlineNoticeDue();
    return true;
}

bool AuthService::userKeptFromLastRun() { return Preferences::instance().contains(kUserData); }

QCoro::Task<void> AuthService::confirmSession()
{
    const int serial = _sessionSerial;
    int failures = 0;
    _confirming = true;
    // A service that accepts and never answers is out of reach too, long before the request
    // gives up: the user hears it after a short wait.
    _offlineNoticeSerial = serial;
    _offlineNotice.start(offlineNoticeAfterMs);
    while (serial == _sessionSerial && hasUser()) {
        // The client refreshes an expiring token before the request, and once after a 401; a
        // refresh the service refuses ends the session there.
        SessionFetch outcome = SessionFetch::failed;
        const auto context = co_await _fetchSession(1, true, &outcome);
        if (serial != _sessionSerial || !hasUser())
            co_return;
        if (context) {
            _confirming = false;
            const bool wasOffline = _offline;
            if (wasOffline)
                FileLogger::log(QStringLiteral("[AUTH_INIT] Service answered — session confirmed"));
            _setOffline(false);
            if (wasOffline)
                emit serviceAnswered();
            emit sessionConfirmed();
            if (serial != _sessionSerial || !hasUser())
                co_return;
            co_await fetchSubscriptionDetails();
            co_return;
        }
        if (outcome == SessionFetch::refused) {
            _confirming = false;
            FileLogger::log(QStringLiteral("[AUTH_INIT] Session refused by the service — signing out"));
            _setOffline(false);
            co_await signOut(QStringLiteral("session_refused_on_start"));
            if (DioClient::appContext && UserFeedback::current().navigate(QStringLiteral("/login")))
                notifyUser(QStringLiteral("Session expired"), QStringLiteral("Please log in again."), ToastVariant::warning,
                           3000);
            co_return;
        }
        _goOffline();
        const int waitMs = offlineRetryBaseMs * (1 << qMin(failures, 5));
        ++failures;
        co_await QCoro::sleepFor(std::chrono::milliseconds(waitMs));
    }
}

void AuthService::_goOffline()
{
    if (!_offline)
        FileLogger::log(QStringLiteral("[AUTH_INIT] Service unreachable — showing the kept session"));
    _setOffline(true);
    // Said once, and only where a toast can be seen; a failure before the root view is shown is
    // said at the next one.
    if (!_offlineSaid && DioClient::appContext) {
        _offlineSaid = true;
        notifyUser(offlineTitle, offlineMessage, ToastVariant::info, 6000);
    }
}

void AuthService::_setOffline(bool offline)
{
    if (_offline == offline)
        return;
    _offline = offline;
    emit offlineChanged();
}

std::optional<SessionContext> AuthService::_keptSessionContext() const
{
    const auto text = Preferences::instance().getString(sessionContextKey);
    if (!text)
        return std::nullopt;
    try {
        auto context = SessionContext::fromJson(Json::parse(text->toUtf8()));
        // Another account's context (a record left behind) is never shown for this one.
        if (context && _currentUser && !context->userId.isEmpty() && context->userId != _currentUser->id)
            return std::nullopt;
        return context;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---- sign-in ----

QCoro::Task<std::optional<User>> AuthService::signInWithEmail(const QString& email, const QString& password)
{
    std::exception_ptr failure;
    std::optional<User> user;
    try {
        RequestOptions o = authJson();
        o.headers.insert("X-Brand", BrandConfig::brand().toUtf8());
        const ordered_json requestBody = ordered_json{
            {"email", Json::sstr(email)}, {"password", Json::sstr(password)}, {"origin", "mobile"}};
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/auth/login"), requestBody, o);
        const ordered_json answer = response.json();
        if (!Json::field(answer, "user"))
            throw std::invalid_argument("login answer carries no user");
        user = co_await completeSignIn(answer);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("Email sign in error: ") + what(e));
        failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    std::optional<QString> deviceError;
    try {
        co_await _registerDevice(true);
    } catch (const std::exception& e) {
        deviceError = what(e);
    }
    if (deviceError)
        debugPrint(QStringLiteral("Device registration failed (non-fatal): ") + *deviceError);
    co_return user;
}

QCoro::Task<std::optional<User>> AuthService::completeSignIn(const ordered_json& answer)
{
    // Parse before anything is written: a malformed user leaves no token behind.
    std::optional<User> user;
    if (const auto* u = Json::field(answer, "user"))
        user = User::fromJson(*u);
    co_await storeTokensFromAnswer(answer);
    if (!user) {
        const bool signedIn = co_await tryAutoLogin();
        co_return signedIn ? _currentUser : std::nullopt;
    }
    std::exception_ptr failure;
    try {
        _setUser(user);
        co_await _saveToStorage(*user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _setUser(std::nullopt);
        _clearStorage();
        co_await clearTokens();
        std::rethrow_exception(failure);
    }
    co_return user;
}

QCoro::Task<void> AuthService::storeTokensFromAnswer(const ordered_json& answer)
{
    const QString access = Json::string(answer, "access_token");
    const QString refresh = Json::string(answer, "refresh_token");
    if (access.isEmpty())
        co_return;
    std::exception_ptr failure;
    try {
        if (!refresh.isEmpty())
            // Clamped to ten years: the expiry is computed in milliseconds and must not overflow.
            co_await storeTokenPair(access, Json::clampedInt(answer, "expires_in", 86400, 0, 10LL * 365 * 86400), refresh);
        else {
            co_await SecureStore::instance().write(kAccessToken, access);
            Preferences::instance().remove(kTokensLeft);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await clearTokens();
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> AuthService::storeTokenPair(const QString& accessToken, qint64 expiresInSeconds, const QString& refreshToken)
{
    const QString expiry = QString::number(AppClock::msecsSinceEpoch() + expiresInSeconds * 1000);
    auto& store = SecureStore::instance();
    auto a = store.write(kAccessToken, accessToken);
    auto r = store.write(kRefreshToken, refreshToken);
    auto e = store.write(kExpiresAt, expiry);
    std::exception_ptr failure;
    for (auto* task : {&a, &r, &e}) {
        try {
            co_await *task;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& ex) {
            FileLogger::log(QStringLiteral("[AUTH_DIAG] storeTokenPair KEYCHAIN_ERROR: ") + what(ex));
        }
        std::rethrow_exception(failure);
    }
    FileLogger::log(QStringLiteral("[AUTH_DIAG] storeTokenPair: success expiresIn=%1s").arg(expiresInSeconds));
    // The store holds this session's tokens now, not an ended one's.
    Preferences::instance().remove(kTokensLeft);
}

QCoro::Task<std::optional<User>> AuthService::fetchUserProfile()
{
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/user/profile"));
    const ordered_json body = response.json();
    if (response.statusCode != 200 || body.is_discarded() || body.is_null())
        co_return std::nullopt;
    const auto* user = Json::field(body, "user");
    co_return User::fromJson(user ? *user : body);
}

QCoro::Task<bool> AuthService::tryAutoLogin()
{
    std::optional<QString> token;
    try {
        token = co_await SecureStore::instance().read(kAccessToken);
    } catch (...) {
        co_return false;
    }
    if (!token || token->isEmpty())
        co_return false;

    std::optional<QString> failure;
    bool refused = false;
    try {
        const auto user = co_await fetchUserProfile();
        if (!user)
            co_return false;
        _setUser(user);
        co_await _saveToStorage(*user);
    } catch (const DioException& e) {
        failure = e.message;
        refused = e.statusCode() == 401 || e.statusCode() == 403;
    } catch (const std::exception& e) {
        failure = what(e);
    }
    if (failure) {
        debugPrint(QStringLiteral("[AuthService] Auto-login failed: ") + *failure);
        // Only the backend refusing the token ends it; an offline start keeps the user signed in.
        if (refused)
            co_await clearTokens();
        co_return false;
    }
    try {
        co_await _registerDevice(false);
    } catch (...) {
    }
    co_return true;
}

QCoro::Task<bool> AuthService::refreshTokens() { co_return co_await DioClient::instance()._attemptTokenRefresh(); }

QCoro::Task<bool> AuthService::isAccessTokenExpired()
{
    std::optional<QString> failure;
    try {
        const auto stored = co_await SecureStore::instance().read(kExpiresAt);
        if (!stored) {
            FileLogger::log(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
            co_return true;
        }
        bool ok = false;
        const qint64 expiresAt = stored->trimmed().toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument("token_expires_at is not a number: " + stored->toStdString());
        const qint64 now = AppClock::msecsSinceEpoch();
        const bool expired = now + 10000 > expiresAt;  // stored text may hold any number
        FileLogger::log(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired: %1 (expiresAt=%2, now=%3)")
                            .arg(boolText(expired))
                            .arg(expiresAt)
                            .arg(now));
        co_return expired;
    } catch (const std::exception& e) {
        failure = what(e);
    }
    FileLogger::log(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired KEYCHAIN_ERROR: ") + *failure);
    debugPrint(QStringLiteral("[AuthService] Error parsing token expiration: ") + *failure);
    co_return true;
}

QCoro::Task<bool> AuthService::_hasValidToken()
{
    try {
        const auto token = co_await SecureStore::instance().read(kAccessToken);
        const bool valid = token && !token->isEmpty();
        FileLogger::log(QStringLiteral("[AUTH_DIAG] _hasValidToken: ") + boolText(valid));
        co_return valid;
    } catch (const std::exception& e) {
        FileLogger::log(QStringLiteral("[AUTH_DIAG] _hasValidToken KEYCHAIN_ERROR: ") + what(e));
    }
    co_return false;
}

QCoro::Task<std::optional<QString>> AuthService::getAccessToken()
{
    return readToken(kAccessToken, QStringLiteral("getAccessToken"));
}

QCoro::Task<std::optional<QString>> AuthService::getRefreshToken()
{
    return readToken(kRefreshToken, QStringLiteral("getRefreshToken"));
}

QCoro::Task<void> AuthService::clearTokens()
{
    auto& store = SecureStore::instance();
    auto a = store.remove(kAccessToken);
    auto r = store.remove(kRefreshToken);
    auto e = store.remove(kExpiresAt);
    std::optional<QString> failure;
    for (auto* task : {&a, &r, &e}) {
        try {
            co_await *task;
        } catch (const std::exception& ex) {
            if (!failure)
                failure = what(ex);
        }
    }
    if (failure) {
        FileLogger::log(QStringLiteral("[AUTH_DIAG] clearTokens KEYCHAIN_ERROR: ") + *failure);
        Preferences::instance().setBool(kTokensLeft, true);
    } else {
        FileLogger::log(QStringLiteral("[AUTH_DIAG] clearTokens: success"));
        Preferences::instance().remove(kTokensLeft);
    }
}

QCoro::Task<void> AuthService::_saveToStorage(const User& user)
{
    Preferences::instance().setString(kUserData, Json::qstr(user.toJson().dump()));
    co_await SecureStore::instance().write(kUserId, user.id);
}

void AuthService::_clearStorage()
{
    Preferences::instance().remove(kUserData);
    Preferences::instance().remove(sessionContextKey);
}

void AuthService::clearSessionContext() { _setSessionContext(std::nullopt); }

void AuthService::_forgetAccountData()
{
    // Every other per-user state, so the next account never sees this one's profile or team:
    // the cached backend data, the cached session context, the leader acted for and the
    // operated subjects.
    try {
        UserService::clearUserCaches();
        SessionContextCache::clear();
        auto& prefs = Preferences::instance();
        prefs.remove(QStringLiteral("lastLeaderId"));
        for (const QString& key : prefs.keys())
            if (key.startsWith(QLatin1String("scope.")))
                prefs.remove(key);
    } catch (...) {
    }
}

QCoro::Task<void> AuthService::signOut(const QString& reason)
{
    debugPrint(QStringLiteral("[AuthService] Signing out..."));
    FileLogger::log(QStringLiteral("[SIGNOUT] reason=") + reason + QStringLiteral(" logoutAll=false"));
    emit signingOut();
    const auto refresh = co_await getRefreshToken();
    const auto access = co_await getAccessToken();

    _setUser(std::nullopt);
    // The session ends here even when it held no user (a sign-up answered without one): what it
    // still waits for is dropped when it answers.
    ++_sessionSerial;
    _setSessionContext(std::nullopt);
    _subscriptionDetails.reset();
    _setOffline(false);
    _offlineSaid = false;
    SignInStatus::instance().setAuthenticated(false);

    // What the device keeps of the session goes before the service is told: the request can take
    // its full time (a service slow or out of reach), and an app quit meanwhile must not start
    // signed in as this account again, nor show its cached data to the next one. The request
    // revokes the session with the tokens read above.
    try {
        _clearStorage();
    } catch (...) {
    }

    _forgetAccountData();
    // Last of the device's part: it waits on the platform store, and what is above is gone by then.
    co_await clearTokens();

    try {
        ordered_json body = ordered_json::object();
        if (refresh && !refresh->isEmpty())
            body["refresh_token"] = Json::sstr(*refresh);
        body["logout_all"] = false;
        RequestOptions o = authJson();
        if (access && !access->isEmpty())
            o.headers.insert("Authorization", "Bearer " + access->toUtf8());
        o.extra.insert(QStringLiteral("skipAuthInterceptor"), true);
        // Its failure is ignored, so it has no toast either.
        o.setQuiet();
        o.sendTimeoutMs = 10000;
        o.receiveTimeoutMs = 10000;
        co_await DioClient::instance().post(QStringLiteral("/auth/logout"), body, o);
    } catch (...) {
    }

    emit signedOut();
}

// ---- one-time codes, password, deletion ----

QCoro::Task<std::optional<ordered_json>> AuthService::initiateEmailVerification(const QString& email, const QString& stateKey)
{
    std::exception_ptr failure;
    try {
        const ordered_json requestBody = ordered_json{
            {"stateKey", Json::sstr(stateKey)}, {"email", Json::sstr(email)}, {"origin", "mobile"}};
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/oauth/verify-email"), requestBody,
                                                                         shownByPage(authJson()));
        const ordered_json body = response.json();
        if (response.statusCode != 200 || body.is_discarded() || body.is_null())
            co_return std::nullopt;
        ordered_json result = {{"success", true}};
        if (const auto* key = Json::field(body, "verificationKey"))
            result["verificationKey"] = *key;
        if (const auto* message = Json::field(body, "message"))
            result["message"] = *message;
        co_return result;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] Email verification error: ") + what(e));
        failure = std::current_exception();
    }
    std::rethrow_exception(failure);
}

QCoro::Task<bool> AuthService::verifyOTPAndCreateAccount(const QString& otp, const QString& stateKey,
                                                         const QString& verificationKey)
{
    std::exception_ptr failure;
    bool refused = false;
    ordered_json body;
    try {
        const ordered_json requestBody = ordered_json{{"otp", Json::sstr(otp)},
                                                      {"verificationKey", Json::sstr(verificationKey)},
                                                      {"stateKey", Json::sstr(stateKey)},
                                                      {"origin", "mobile"}};
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/oauth/verify-otp"), requestBody,
                                                                         shownByPage(authJson()));
        body = response.json();
        if (response.statusCode != 200 || Json::string(body, "access_token").isEmpty())
            co_return false;
        _pendingStateKey.reset();
        co_await storeTokensFromAnswer(body);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] OTP verification error: ") + what(e));
        refused = refusedTheCode(e);
        if (!refused)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (refused)
        co_return false;
    std::optional<QString> userError;
    try {
        const auto* u = Json::field(body, "user");
        if (u && u->is_object() && u->contains("email")) {
            const User user = User::fromJson(*u);
            _setUser(user);
            co_await _saveToStorage(user);
        }
    } catch (const std::exception& e) {
        userError = what(e);
    }
    if (userError)
        debugPrint(QStringLiteral("[AuthService] minimal user payload; hydrating via session: ") + *userError);
    try {
        co_await _registerDevice(false);
    } catch (...) {
    }
    co_return true;
}

QCoro::Task<bool> AuthService::requestPasswordReset(const QString& email)
{
    return postPasswordResetStep(QStringLiteral("/auth/reset-password/request"), ordered_json{{"email", Json::sstr(email)}},
                                 QStringLiteral("Password reset request error: "));
}

QCoro::Task<bool> AuthService::resetPassword(const QString& email, const QString& newPassword, const QString& token)
{
    return postPasswordResetStep(
        QStringLiteral("/auth/reset-password/verify"),
        ordered_json{{"email", Json::sstr(email)}, {"token", Json::sstr(token)}, {"newPassword", Json::sstr(newPassword)}},
        QStringLiteral("Password reset verification error: "));
}

QCoro::Task<bool> AuthService::changePassword(const QString& currentPassword, const QString& newPassword)
{
    try {
        const auto token = co_await SecureStore::instance().read(kAccessToken);
        RequestOptions o = authJson();
        o.headers.insert("Authorization", "Bearer " + token.value_or(QString()).toUtf8());
        const ordered_json requestBody = ordered_json{{"currentPassword", Json::sstr(currentPassword)},
                                                      {"newPassword", Json::sstr(newPassword)}};
        co_await DioClient::instance().post(QStringLiteral("/auth/update-password"), requestBody, o);
        co_return true;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] Failed to change password: ") + what(e));
    }
    co_return false;
}

QCoro::Task<AuthService::PasswordChange> AuthService::updatePassword(const QString& currentPassword, const QString& newPassword)
{
    try {
        const auto token = co_await SecureStore::instance().read(kAccessToken);
        RequestOptions o = shownByPage(authJson());
        o.headers.insert("Authorization", "Bearer " + token.value_or(QString()).toUtf8());
        const ordered_json requestBody = ordered_json{{"currentPassword", Json::sstr(currentPassword)},
                                                      {"newPassword", Json::sstr(newPassword)}};
        co_await DioClient::instance().post(QStringLiteral("/auth/update-password"), requestBody, o);
        co_return PasswordChange{PasswordChange::changed, {}};
    } catch (const DioException& e) {
        debugPrint(QStringLiteral("[AuthService] Failed to change password: ") + what(e));
        const int status = e.statusCode();
        if (status < 400 || status >= 500)
            co_return PasswordChange{PasswordChange::failed, {}};
        const ordered_json body = e.response->json();
        const ordered_json* code = body.is_object() ? Json::field(body, "error") : nullptr;
        const bool currentRefused = code && Json::asString(*code).value_or(QString()) == QLatin1String("invalid_password");
        co_return PasswordChange{PasswordChange::refused, currentRefused ? QString() : refusalReasonText(e)};
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] Failed to change password: ") + what(e));
    }
    co_return PasswordChange{PasswordChange::failed, {}};
}

QCoro::Task<void> AuthService::requestAccountDeletion()
{
    std::exception_ptr failure;
    try {
        co_await DioClient::instance().post(QStringLiteral("/auth/delete-account/request"), std::nullopt,
                                            shownByPage(RequestOptions::on(MicroserviceHost::auth)));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] Request account deletion error: ") + what(e));
        failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> AuthService::confirmAccountDeletion(const QString& code)
{
    std::exception_ptr failure;
    try {
        const ordered_json requestBody = ordered_json{{"token", Json::sstr(code)}};
        co_await DioClient::instance().post(QStringLiteral("/auth/delete-account/confirm"), requestBody, shownByPage(authJson()));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] Confirm account deletion error: ") + what(e));
        failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> AuthService::revokeAppleToken()
{
    try {
        co_await DioClient::instance().post(QStringLiteral("/oauth/apple/revoke"), std::nullopt,
                                            RequestOptions::on(MicroserviceHost::auth));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] Apple token revocation (non-fatal): ") + what(e));
    }
}

// ---- session context and plan ----

QCoro::Task<std::optional<SessionContext>> AuthService::fetchSessionContextWithRetry(int maxRetries)
{
    co_return co_await _fetchSession(maxRetries, false, nullptr);
}

QCoro::Task<std::optional<SessionContext>> AuthService::_fetchSession(int maxRetries, bool quiet, SessionFetch* outcome)
{
    if (outcome)
        *outcome = SessionFetch::failed;
    // An answer for a session that has ended meanwhile (signed out, another account signed in)
    // says nothing about the one in use: storing it would bring the old account's context back
    // and keep it for the next start, and its refusal would forget the next account.
    const int serial = _sessionSerial;
    const auto ended = [this, serial] { return serial != _sessionSerial; };
    // A store failure here is the one error passed on to the caller.
    const auto token = co_await SecureStore::instance().read(kAccessToken);
    if (!token || token->isEmpty()) {
        if (outcome)
            *outcome = SessionFetch::refused;
        co_return std::nullopt;
    }

    for (int i = 0; i < maxRetries; ++i) {
        bool refused = false;
        try {
            RequestOptions o;
            o.sendTimeoutMs = sessionTimeoutMs;
            o.receiveTimeoutMs = sessionTimeoutMs;
            // The background confirmation says "offline" itself, once.
            o.setQuiet(quiet);
            const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/auth/me"), o);
            if (ended())
                co_return std::nullopt;
            const ordered_json body = response.json();
            const auto* data = Json::field(body, "data");
            if (response.statusCode == 200 && Json::string(body, "status") == QLatin1String("success") && data) {
                if (auto context = SessionContext::fromJson(*data)) {
                    _setSessionContext(context);
                    if (outcome)
                        *outcome = SessionFetch::answered;
                    co_return context;
                }
            }
        } catch (const DioException& e) {
            refused = (e.statusCode() == 401 || e.statusCode() == 403) && !isConnectionFailure(e.type);
        } catch (const std::exception&) {
        }
        if (ended())
            co_return std::nullopt;
        if (refused) {
            // The backend refuses this session: the next start must not restore the user.
            _clearStorage();
            if (outcome)
                *outcome = SessionFetch::refused;
            co_return std::nullopt;
        }
        if (i < maxRetries - 1) {
            co_await QCoro::sleepFor(std::chrono::milliseconds((i + 1) * retryBaseDelayMs));
            if (ended())
                co_return std::nullopt;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<SessionContext>> AuthService::fetchSessionContext()
{
    co_return co_await fetchSessionContextWithRetry(1);
}

QCoro::Task<std::optional<SubscriptionDetails>> AuthService::fetchSubscriptionDetails()
{
    try {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/subscription/current"));
        const ordered_json body = response.json();
        if (response.statusCode == 200 && !body.is_discarded() && !body.is_null()) {
            const auto* data = body.is_object() && body.contains("data") ? &body["data"] : &body;
            if (data->is_object()) {
                _subscriptionDetails = SubscriptionDetails::fromJson(*data);
                co_return keptPlan();
            }
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuthService] Failed to fetch subscription: ") + what(e));
    }
    co_return keptPlan();
}
