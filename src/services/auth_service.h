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
#include <QTimer>
#include <optional>
#include <utility>

class AuthService : public QObject {
    Q_OBJECT
public:
    static AuthService& instance();

    // Restores the signed-in user once per process. With tokens stored and a session context kept
    // from the last run it does not wait for the network: the context is confirmed in the
    // background (confirmSession), so a slow or unreachable service never holds the first frame.
    QCoro::Task<void> initialize();
    // Confirms the restored session with the service until it answers: a refreshed token when the
    // stored one has expired, then the session context and the plan. While the service cannot be
    // reached the session stays signed in on what was kept (isOffline), the user is told once, and
    // it tries again; a refusal (401 after a refresh, or 403) signs out. Started by initialize.
    QCoro::Task<void> confirmSession();
    // True while the restored session runs on what was kept because the service could not be reached.
    bool isOffline() const { return _offline; }
    bool isInitialized() const { return _isInitialized; }
    // What the sign-in page says once about why the start is a signed-out one (the platform store
    // could not be read, so the saved session could not be resumed); empty when nothing is to be
    // said. Taken: the next call answers empty.
    QString takeStartNotice() { return std::exchange(_startNotice, QString()); }
    static inline const QString storeUnreadableNotice = QStringLiteral(
        "Your saved sign-in couldn't be read from the system keychain. Please sign in again.");
    bool hasUser() const { return _currentUser.has_value(); }
    // Whether the last run left a signed-in user to restore (read from the preferences alone, before
    // the store is asked): a hint for what the start will most likely show, never a sign-in.
    static bool userKeptFromLastRun();
    // Changes whenever the signed-in user does (sign-in, sign-out, a reset): work begun for one
    // session checks it before acting for a session that may have ended.
    int sessionSerial() const { return _sessionSerial; }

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
    // The account's cached data, team and subjects on the device (sign-out, a start that cannot
    // resume the session); never fails.
    static void _forgetAccountData();
    void clearSessionContext();
    // Puts a session context in place (team switching restores the previous one on failure).
    void setSessionContext(std::optional<SessionContext> context) { _setSessionContext(std::move(context)); }
    // Ends the session; never fails. Clears every per-user state in memory and on disk.
    QCoro::Task<void> signOut(const QString& reason);

    // One-time codes, password and account deletion (all on the auth base). The code checks and
    // the reset request answer false when the service refused what was sent (a 400: a wrong or
    // expired code); any other failure (429 too many attempts, a 5xx, no connection) raises.
    QCoro::Task<std::optional<ordered_json>> initiateEmailVerification(const QString& email, const QString& stateKey);
    QCoro::Task<bool> verifyOTPAndCreateAccount(const QString& otp, const QString& stateKey, const QString& verificationKey);
    QCoro::Task<bool> requestPasswordReset(const QString& email);
    QCoro::Task<bool> resetPassword(const QString& email, const QString& newPassword, const QString& token);
    QCoro::Task<bool> changePassword(const QString& currentPassword, const QString& newPassword);
    // The same change, telling a refusal by the service (a 4xx: the current password is wrong,
    // the new one too weak) from a failure to get an answer (no connection, a 5xx). Shows no
    // toast of its own: the page that asks says the outcome once. Never raises.
    struct PasswordChange {
        enum Outcome { changed, refused, failed };
        Outcome outcome = failed;
        // With a refusal for anything but the current password (the new one too short, say): the
        // service's own words; empty when it refused the current password or gave no reason.
        QString reason;
    };
    QCoro::Task<PasswordChange> updatePassword(const QString& currentPassword, const QString& newPassword);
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
    // The session context kept with the session, so a restart can show the home without the network.
    static inline const QString sessionContextKey = QStringLiteral("session_context_data");
    // The first wait of confirmSession after the service could not be reached; it doubles up to
    // 32 times this. Tests shorten it.
    int offlineRetryBaseMs = 2000;
    // How long the confirmation waits for its first answer before the session counts as offline.
    int offlineNoticeAfterMs = 3000;
    // The send and receive time-outs of the session-context request. Tests shorten them.
    int sessionTimeoutMs = 10000;
    // The notice said once when a restored session starts without the service.
    static inline const QString offlineTitle = QStringLiteral("You're offline");
    static inline const QString offlineMessage = QStringLiteral("Showing what was saved. It updates once the service answers.");

    // Tests: back to the state of a fresh process.
    void resetForTesting();
    // Tests: the wait for the confirmation's first answer ends now, as if offlineNoticeAfterMs had
    // passed; false when no such wait runs.
    bool fireOfflineNoticeForTesting();

signals:
    void currentUserChanged();
    void sessionContextChanged();
    // A sign-out begins: the session's tokens still hold, so what must be told to the service as
    // this user (a write lease given back) goes out now.
    void signingOut();
    // After a sign-out has cleared every per-user state; per-user view state listens.
    void signedOut();
    void offlineChanged();
    // The service answered the confirmation after the restored session had gone offline: what the
    // start could not load while it was out of reach can be loaded now.
    void serviceAnswered();
    // The background confirmation read the session context afresh (it is held by now): a start
    // that routed on what the last run kept routes again when that has changed.
    void sessionConfirmed();

private:
    AuthService();
    void _setUser(std::optional<User> user);
    void _setSessionContext(std::optional<SessionContext> context);
    QCoro::Task<void> _registerDevice(bool logFailure);
    QCoro::Task<void> _wipeOwnSecureStoreKeys();
    enum class SessionFetch { answered, refused, failed };
    QCoro::Task<std::optional<SessionContext>> _fetchSession(int maxRetries, bool quiet, SessionFetch* outcome);
    std::optional<SessionContext> _keptSessionContext() const;
    void _setOffline(bool offline);
    void _goOffline();

    std::optional<User> _currentUser;
    std::optional<SessionContext> _sessionContext;
    std::optional<SubscriptionDetails> _subscriptionDetails;
    // A copy for a task's result: a member handed to co_return as it is is moved into the task
    // (QCoro takes a non-const value by forwarding it), leaving the kept plan without its texts.
    std::optional<SubscriptionDetails> keptPlan() const { return _subscriptionDetails; }
    std::optional<QString> _pendingStateKey;
    bool _isInitialized = false;
    QString _startNotice;
    bool _offline = false;
    bool _offlineSaid = false;
    bool _confirming = false;
    // Raised by every sign-in and sign-out: a confirmation started for an earlier session stops.
    int _sessionSerial = 0;
    // The confirmation's wait for its first answer, and the session it waits for.
    QTimer _offlineNotice;
    int _offlineNoticeSerial = 0;
    void _offlineNoticeDue();
};
