#pragma once
// What the signed-out pages and the account deletion page ask of the identity services, as one
// table of calls. The app fills it from `AuthService` and the post-sign-in routing; tests fill it
// with fakes. Each call may throw the HTTP client's `DioException` where the service would.
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

struct AuthPageServices {
    // E-mail sign-in: whether a user came back.
    std::function<QCoro::Task<bool>(QString email, QString password)> signInWithEmail;
    // Browser sign-in: true on success; throws AccountNotProvisionedException when refused.
    std::function<QCoro::Task<bool>(QString providerId)> signInWithProvider;
    // The pending state of a browser sign-in for a temporary account (empty: none).
    std::function<QString()> pendingStateKey;
    // One fetch of the session context: whether one came back (it is then cached by the service).
    std::function<QCoro::Task<bool>()> fetchSessionContext;
    // Routes a freshly signed-in user by the cached session context (PostAuthNavigation).
    std::function<QCoro::Task<void>(QObject* view)> handlePostAuth;
    // The signed-in user's home when no session context is known (RoleBasedNavigation.getHomeRoute).
    std::function<QCoro::Task<QString>(double windowWidth)> homeRoute;
    // Why this start is a signed-out one, said once by the sign-in page (empty: nothing to say).
    std::function<QString()> takeStartNotice;
    // The signed-in user's onboarding status ("PENDING", ...), empty when unknown.
    std::function<QString()> onboardingStatus;
    // The linked-account guard before an X sign-in: whether to go on.
    std::function<QCoro::Task<bool>(QString provider)> guardOrProceed;

    std::function<QCoro::Task<std::optional<QVariantMap>>(QString email, QString stateKey)> initiateEmailVerification;
    std::function<QCoro::Task<bool>(QString code, QString stateKey, QString verificationKey)> verifyOTPAndCreateAccount;
    std::function<QCoro::Task<bool>(QString email)> requestPasswordReset;
    std::function<QCoro::Task<bool>(QString email, QString password, QString token)> resetPassword;

    std::function<QCoro::Task<void>()> requestAccountDeletion;
    std::function<QCoro::Task<void>()> revokeAppleToken;
    std::function<QCoro::Task<void>(QString code)> confirmAccountDeletion;
    std::function<QCoro::Task<void>(QString reason)> signOut;
    std::function<QString()> currentUserEmail;

    static AuthPageServices& instance();
    // Replaces the table (tests); an empty table restores the app's own.
    static void setForTesting(std::optional<AuthPageServices> services);
};
