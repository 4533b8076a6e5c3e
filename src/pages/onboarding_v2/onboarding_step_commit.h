#pragma once
// What the walker's connect-and-pick pages share around their requests: how a closed browser flow
// reads, the error toast, and running the commit that hands a step's answer back to the walker.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class OnboardingWalkerApi;

namespace StepCommit {

// A browser flow the user closed says so in its text; it shows nothing.
bool cancelledText(const QString& text);
// The error toast a page's row action shows.
void snackBar(const QString& message);
// Runs `call` on a fresh walker API; "" once it went through, else the text for the user (the
// friendly message, or the raw one), logged under `page`.
QCoro::Task<QString> commitFailure(std::function<QCoro::Task<void>(OnboardingWalkerApi&)> call, QString page);

}  // namespace StepCommit
