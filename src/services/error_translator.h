#pragma once
// Turns any failure, above all a failed request of the HTTP client, into a friendly title,
// a first-person message and the one action the user should take next.
#include <QObject>
#include <QString>
#include <exception>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace FriendlyErrorCtaNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(FriendlyErrorCta)
enum class FriendlyErrorCta { retry, reconnect, signIn, none };
Q_ENUM_NS(FriendlyErrorCta)
}  // namespace FriendlyErrorCtaNs
using FriendlyErrorCta = FriendlyErrorCtaNs::FriendlyErrorCta;

struct FriendlyError {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(FriendlyErrorCtaNs::FriendlyErrorCta cta MEMBER cta CONSTANT)
    Q_PROPERTY(QString provider READ providerText CONSTANT)
public:
    QString title;
    QString message;
    FriendlyErrorCta cta = FriendlyErrorCta::retry;
    std::optional<QString> provider;  // only with reconnect, as the server gave it

    QString providerText() const { return provider.value_or(QString()); }
    bool operator==(const FriendlyError&) const = default;
};

// Never throws.
FriendlyError translateError(const std::exception& error, const std::optional<QString>& subject = std::nullopt);
FriendlyError translateError(std::exception_ptr error, const std::optional<QString>& subject = std::nullopt);
QString friendlyErrorMessage(const std::exception& error);
QString friendlyErrorMessage(std::exception_ptr error);
// Why a request failed, for the line under a failure's own title: friendlyErrorMessage of a failed
// request (plain words when the service was out of reach, its own message when it refused);
// empty for anything else, which has nothing to tell the user.
QString requestFailureText(const std::exception& error);
QString requestFailureText(std::exception_ptr error);
// Why the service refused what was sent, in its own words (a 400 with a message: a field longer
// than the service takes, a required one missing), for the line under a save's failure title;
// `otherwise` for any other failure, which the user cannot mend by changing what they wrote.
QString refusedInputText(const std::exception& error, const QString& otherwise = {});
// Why the service refused a request it will refuse again, in its own words (a 4xx with a message:
// a record there already, a field longer than it takes); `otherwise` for any other failure.
QString refusalReasonText(const std::exception& error, const QString& otherwise = {});
// A refusal that says which right the member lacks (its key under "permission"): the heading of a
// refusal with that right by the name a person reads, as "You don't have access to this. It needs
// the Manage Files permission."; none for any other failure. The service's own message words it
// around the key, which means nothing to the member.
std::optional<QString> missingRightText(const std::exception& error);
// A refusal for too many tries in a while (a 429): the same request will be refused until the
// service's window passes.
bool isTooManyAttempts(const std::exception& error);
// "google_business" gives "Google Business".
QString providerTitleCase(const QString& name);
