#pragma once
// The setup requests of the connectors connected with keys instead of a browser sign-in: the App
// Store Connect and Google Play Console key checks and their provisioning, the Razorpay key pair,
// and the API-key services' user connections. Each request carries key material in its body only
// (the client's request log masks those fields); nothing is kept here. Every text is trimmed of
// surrounding white space before it is sent. A request that fails throws the client's
// DioException.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <exception>

namespace ConnectorKeyService {
// The reply body when it is a JSON object; an empty object for anything else.
QCoro::Task<ordered_json> ascKeySetup(QString issuerId, QString keyId, QString privateKeyPem);
QCoro::Task<void> ascProvision(QString connectionId, QStringList appIds);
QCoro::Task<ordered_json> playKeySetup(QString jsonKey, QString packageName);
QCoro::Task<void> playProvision(QString connectionId, QString packageName);
QCoro::Task<ordered_json> razorpayByok(QString keyId, QString keySecret);
// POST "/user-connections" on the API base; the reply body as it came (any JSON, or discarded).
QCoro::Task<ordered_json> saveUserConnection(ordered_json body);

// A failure as text: a failed request as the HTTP client describes it, followed by the service's
// own "message" (else "error") when its reply carries one, so that a reason code in an error reply
// is still found; anything else by its description.
QString describeFailure(const std::exception& error);
// The HTTP status of a failed request; 0 for anything else.
int failureStatus(const std::exception& error);
// The service's own word in a failed request's reply: its "message" less a leading "Exception: ",
// or its "error"; empty without one.
QString serviceMessage(const std::exception& error);
// Whether a failure is anything but a request that never reached the service.
bool answered(const std::exception& error);
}  // namespace ConnectorKeyService
