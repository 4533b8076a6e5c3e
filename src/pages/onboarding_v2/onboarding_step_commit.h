#pragma once
// What the walker's connect-and-pick pages share around their requests: how a closed browser flow
// reads, the error toast, and running the commit that hands a step's answer back to the walker.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class OnboardingWalkerApi;

namespace StepCommit {

// A browser flow the user closed says so in its text; it shows nothing.
bool cancelledText(const QString& text);
// The error toast a page's row action shows.
void snackBar(const QString& message);
// Runs `call` on a fresh walker API; "" once it went through, else the text for the user (the
// friendly message, or the raw one), logged under `page`.
QCoro::Task<QString> commitFailure(std::function<QCoro::Task<void>(OnboardingWalkerApi&)> call, QString page);

// A connection made in the browser: the service's answer, or the text the flow failed with.
struct BrowserConnect {
    QHash<QString, QString> result;
    bool failed = false;
    QString thrown;

    bool succeeded() const { return !failed && result.value(QStringLiteral("status")) == QLatin1String("success"); }
};
// Connects `provider` (with `product` where it names one) through the browser; never throws.
QCoro::Task<BrowserConnect> connectInBrowser(QString provider, std::optional<QString> product = {});
// The toast for a connection that did not go through: none for a browser the user closed, the
// service's message where it gave one, else `failureText`; a failure is logged under `page`.
void reportConnectFailure(const BrowserConnect& outcome, const QString& page, const QString& failureText);

}  // namespace StepCommit
