#pragma once
// What the walker's connect-and-pick pages share around their requests: the error toast, the toast
// of a browser connection that did not go through, and running the commit that hands a step's
// answer back to the walker.
#include "services/oauth_connection_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class OnboardingWalkerApi;

namespace StepCommit {

// The error toast a page's row action shows.
void snackBar(const QString& message);
// Runs `call` on a fresh walker API; "" once it went through, else the text for the user (the
// friendly message, or the raw one), logged under `page`.
QCoro::Task<QString> commitFailure(std::function<QCoro::Task<void>(OnboardingWalkerApi&)> call, QString page);

// The toast for a connection that did not go through: none for a browser the user closed, the
// service's message where it gave one, else `failureText`; a failure is logged under `page`.
void reportConnectFailure(const OAuthConnectionService::Attempt& outcome, const QString& page, const QString& failureText);

}  // namespace StepCommit
