#pragma once
// The process singleton of the signed-in identity: current user, last session context and plan
// information; e-mail sign-in, token storage and expiry test, auto-login, one-time codes,
// password and deletion calls, sign-out.
#include "models/json_reader.h"
#include "models/session_context.h"
#include "models/subscription_details.h"
#include "models/user.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

class AuthService : public QObject {
    Q_OBJECT
public:
    static AuthService& instance();

    // Restores the signed-in user once per process.
    QCoro::Task<void> initialize();
    bool isInitialized() const { return _isInitialized; }
    bool hasUser() const { return _currentUser.has_value(); }

    const std::optional<User>& currentUser() const { return _currentUser; }
    const std::optional<SessionContext>& sessionContext() const { return _sessionContext; }
    const std::optional<SubscriptionDetails>& subscriptionDetails() const { return _subscriptionDetails; }
    const std::optional<QString>& pendingStateKey() const { return _pendingStateKey; }
    void setPendingStateKey(std::optional<QString> state) { _pendingStateKey = std::move(state); }

    // E-mail sign-in: POST "/auth/login" on the auth base. Failures are rethrown unchanged.
    QCoro::Task<std::optional<User>> signInWithEmail(const QString& email, const QString& password);

    // Completes a sign-in from a login or OAuth token answer ({"access_token", "refresh_token"?,
    // "expires_in"?, "user"?}): stores the tokens first and then the user, so a sign-in that
    // fails half-way leaves neither behind. Without "user" the profile is read (auto-login).
    // A malformed "user" or a failed token write throws, with nothing stored.
    QCoro::Task<std::optional<User>> completeSignIn(const ordered_json& answer);
    // The token part of it: the pair when both tokens are present, else the access token alone.
    QCoro::Task<void> storeTokensFromAnswer(const ordered_json& answer);

    QCoro::Task<void> storeTokenPair(const QString& accessToken, qint64 expiresInSeconds, const QString& refreshToken);
    QCoro::Task<bool> tryAutoLogin();
    QCoro::Task<std::optional<User>> fetchUserProfile();
    QCoro::Task<bool> refreshTokens();
    QCoro::Task<bool> isAccessTokenExpired();
    QCoro::Task<bool> _hasValidToken();
    QCoro::Task<std::optional<QString>> getAccessToken();
    QCoro::Task<std::optional<QString>> getRefreshToken();
    QCoro::Task<void> clearTokens();
    QCoro::Task<void> _saveToStorage(const User& user);
    void _clearStorage();
    void clearSessionContext();
    // Puts a session context in place (team switching restores the previous one on failure).
    void setSessionContext(std::optional<SessionContext> context) { _setSessionContext(std::move(context)); }
    // Ends the session; never fails. Clears every per-user state in memory and on disk.
    QCoro::Task<void> signOut(const QString& reason);

    // One-time codes, password and account deletion (all on the auth base).
    QCoro::Task<std::optional<ordered_json>> initiateEmailVerification(const QString& email, const QString& stateKey);
    QCoro::Task<bool> verifyOTPAndCreateAccount(const QString& otp, const QString& stateKey, const QString& verificationKey);
    QCoro::Task<bool> requestPasswordReset(const QString& email);
    QCoro::Task<bool> resetPassword(const QString& email, const QString& newPassword, const QString& token);
    QCoro::Task<bool> changePassword(const QString& currentPassword, const QString& newPassword);
    QCoro::Task<void> requestAccountDeletion();
    QCoro::Task<void> confirmAccountDeletion(const QString& code);
    QCoro::Task<void> revokeAppleToken();

    // Session context: GET "/auth/me" on the API base, up to `maxRetries` attempts.
    QCoro::Task<std::optional<SessionContext>> fetchSessionContextWithRetry(int maxRetries = 3);
    QCoro::Task<std::optional<SessionContext>> fetchSessionContext();
    QCoro::Task<std::optional<SubscriptionDetails>> fetchSubscriptionDetails();

    // The preference that records the one-time wipe of this app's secure-store keys.
    static inline const QString migrationFlagKey = QStringLiteral("secure_store_migration_v1");
    // Waits between session-context attempts: (i + 1) × this. Tests shorten it.
    int retryBaseDelayMs = 300;

    // Tests: back to the state of a fresh process.
    void resetForTesting();

signals:
    void currentUserChanged();
    void sessionContextChanged();
    // After a sign-out has cleared every per-user state; per-user view state listens.
    void signedOut();

private:
    AuthService() = default;
    void _setUser(std::optional<User> user);
    void _setSessionContext(std::optional<SessionContext> context);
    QCoro::Task<void> _registerDevice(bool logFailure);
    QCoro::Task<void> _wipeOwnSecureStoreKeys();

    std::optional<User> _currentUser;
    std::optional<SessionContext> _sessionContext;
    std::optional<SubscriptionDetails> _subscriptionDetails;
    std::optional<QString> _pendingStateKey;
    bool _isInitialized = false;
};
