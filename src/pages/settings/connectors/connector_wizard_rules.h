#pragma once
// The rules of the connector wizards that need no page: the form gates, the key validators, the
// package-name rule, how a refused reply and a failed request read to the user, and the reason
// codes of Razorpay. Kept apart so that they are tested as tables.
#include "models/json_reader.h"

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

namespace ConnectorWizardRules {
inline const QString pemBeginLine = QStringLiteral("-----BEGIN PRIVATE KEY-----");
inline const QString pemEndLine = QStringLiteral("-----END PRIVATE KEY-----");
// Razorpay's key IDs: "rzp_live_" or "rzp_test_" and the key's own characters.
inline const QString razorpayKeyPrefix = QStringLiteral("rzp_");

// A reply the wizard refuses itself: its description is "Exception: " and the reason, so the
// reason shows exactly as it came, even one that begins with "Exception: " itself.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& reason) : std::runtime_error(("Exception: " + reason).toStdString()) {}
};

// The failure's description less its first "Exception: ". A failed request reads as the HTTP
// client describes it, with the service's own "message" (or "error") after it when its reply
// carries one, so that a reason code in an error reply is still found; a request that got no
// answer reads as the service not reached, in plain words.
QString failureText(const std::exception& error);
// A failed step told to the user: what went wrong in words, chosen by the reply's status (or by a
// request that never reached the service), then the service's own "message" (or "error") when
// its reply carries one. A refusal of the wizard's own reads as its reason.
QString failureWords(const std::exception& error);
// The HTTP status of a failed request; 0 for anything else.
int failureStatus(const std::exception& error);

// The connection a store's key check made: the reply's "connectionId" when its "ok" is true.
// Otherwise a Refusal with the reply's "error", or `fallbackReason` when it carries none; so is an
// "ok" reply without a connection, which would leave nothing to provision (a failed check, not a
// step whose button would send nothing).
QString acceptedConnection(const ordered_json& reply, const QString& fallbackReason);

// App Store Connect.
bool ascKeyValid(const QString& text);
bool ascCanAdvance(const QString& issuerId, const QString& keyId, const QString& keyHolder);
// "Connect 2 apps", "Connect 1 app", "Pick at least one app".
QString ascConnectLabel(int picked);

// Google Play Console.
bool playPackageNameValid(const QString& name);
// The service account's address when `text` is a service-account key; none otherwise.
std::optional<QString> playServiceAccountEmail(const QString& text);
QString playAccessText(const QString& packageName, const QString& serviceAccount);

// Razorpay.
bool razorpayCanSubmit(const QString& keyId, const QString& keySecret);
// What keeps the key pair from being tested, in the user's words; empty when nothing does.
QString razorpayFormGap(const QString& keyId, const QString& keySecret);
// The message of the first reason code the text holds, else the text itself.
QString razorpayFailureText(const QString& failure);

// The API-key services: none when the reply is a success (an object whose "status" is
// "success"); otherwise the text to show: the reply's "message" as sent, else `fallbackCode`.
std::optional<QString> apiKeyReplyError(const ordered_json& reply, const QString& fallbackCode);
}  // namespace ConnectorWizardRules
