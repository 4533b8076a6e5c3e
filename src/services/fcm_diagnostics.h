#pragma once
// The push diagnostics' report and its two calls to the service. The desktop has no push-messaging
// client: its report names the platform and says push is not supported, with no device token and
// no build mode. Neither call throws: a failure comes back as {"success": false, "error": text,
// "diagnostics": a fresh report}, a success as {"success": true, "serverResponse": the answer's
// body, "diagnostics": the report sent}.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>

class FCMDiagnostics {
public:
    // {"timestamp": local ISO-8601, "platform": "desktop", "firebase": "not_supported"}.
    static ordered_json getTokenDiagnostics();
    // POST "/push-notification/send-test" {"deviceToken", "platform": "ANDROID", "environment"}
    // with the report's token and APNs environment (null on the desktop).
    static QCoro::Task<ordered_json> sendTestNotification();
    // POST "/push-notification/verify-credentials" with the report as the body.
    static QCoro::Task<ordered_json> verifyServerCredentials();

    // The text of a failure: the client's message (with the status of an error answer), and the
    // service's own message when it gave one.
    static QString errorText(const std::exception& error);
};
