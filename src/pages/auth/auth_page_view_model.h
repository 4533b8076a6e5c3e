#pragma once
// What every signed-out page's view model shares (sign-in, forgot and reset password, e-mail
// collection, account deletion): the busy flag and error banner text of the async base, the form
// fields' change signal, the identity calls and the routing after a sign-in.
#include "pages/auth/auth_page_services.h"
#include "view_models/async_view_model.h"
#include "view_models/text_property.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the identity pages' view models")
public:
    explicit AuthPageViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}

signals:
    void formChanged();

protected:
    static AuthPageServices& api() { return AuthPageServices::instance(); }
    // The width the router lays out for (1280 without a router).
    static double windowWidth();
    // The signed-in user's home for this window; never the sign-in page while signed in.
    static QString signedInHome();
    static void navigate(const QString& location);
    // Up to three fetches of the session context, 500 ms apart; whether one came back.
    static QCoro::Task<bool> fetchSessionContextWithRetry(const QString& logPrefix);
    // The password rules of both reset views; empty when the new password is acceptable.
    static QString passwordProblem(const QString& password, const QString& confirmation);
    // Runs an identity call that answers whether it went through (as run()): yes runs `done` while
    // the view model exists, no shows `refused` in the error banner, a failure errorOccurred().
    QCoro::Task<void> runAnswered(std::function<QCoro::Task<bool>()> call, QString refused, std::function<void()> done);
    // The text shown for any unexpected failure of the password and reset calls: too many attempts
    // (a 429) as the wait it asks for, anything else as what went wrong.
    static QString errorOccurred(const std::exception& e);
    static inline const QString tooManyAttemptsText = QStringLiteral("Too many attempts. Please wait and try again.");
};
