#pragma once
// The one gateway to the backend's register of connections to outside services, on the auth base:
// a browser connection for a provider or one of its products, the provider-level and product-level
// lists, the three disconnects, and the provider key of a display name. No state: each call asks
// the backend afresh. The service shows nothing; its callers tell the user.
#include "models/oauth_connection.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class OAuthConnectionService {
public:
    // Starts the browser connection for a provider (and optionally one of its products) and
    // gives the callback's query as a map that always holds "status", "message" and "provider";
    // "status" is "success" when the connection was made. Failures are thrown; a window the user
    // closed fails with a text holding "CANCELED".
    static QCoro::Task<QHash<QString, QString>> connect(QString provider, std::optional<QString> product = std::nullopt);

    // What a browser connection came to, for a caller that tells the user: the callback's map, or
    // the text it failed with ("failed" where the failure said nothing).
    struct Attempt {
        QHash<QString, QString> result;
        QString failure;
        bool failed() const { return !failure.isEmpty(); }
        bool succeeded() const { return !failed() && result.value(QStringLiteral("status")) == QLatin1String("success"); }
        QString message() const { return result.value(QStringLiteral("message")); }
    };
    // `connect`, its failure caught into the attempt.
    static QCoro::Task<Attempt> attempt(QString provider, std::optional<QString> product = std::nullopt);
    // A failure's text says the user closed the browser flow (or cancelled it): nothing to show.
    static bool isCancellation(const QString& text);

    // The lists; none when the read failed (a failed request, a member that is no list, one element
    // of the wrong shape), so that a failure is never taken for a user without connections.
    static QCoro::Task<std::optional<QList<OAuthConnection>>> fetchConnections();
    static QCoro::Task<std::optional<QList<ProductConnection>>> fetchProductConnections();

    // True on a successful status; false on any failure (logged).
    // The user gave up on the connection that waits for the browser (a page's or card's Cancel):
    // its `connect` fails with "CANCELED", also when it is still being set up.
    static void cancelConnecting();

    static QCoro::Task<bool> disconnectProvider(QString provider);
    static QCoro::Task<bool> disconnectProduct(QString product);
    static QCoro::Task<bool> disconnectConnection(QString connectionId);

    // "Twitter / X" -> "twitter", "YouTube" -> "google", "LinkedIn Community" -> "linkedinCommunity";
    // any other name lower-cased.
    static QString providerKey(const QString& name);

    // The address the window opens: auth base + redirect path + "?" (or "&" after a "?") +
    // "origin=APP&brand=<brand>".
    static QString windowAddress(const QString& redirectPath);
    // The initiate body: provider, origin, brand, and product only when one is given.
    static ordered_json initiateBody(const QString& provider, const std::optional<QString>& product);
    // The lists' readers over a decoded body (throw on a malformed one; a body that is neither an
    // object nor a list gives an empty list).
    static QList<OAuthConnection> connectionsFromBody(const ordered_json& body);
    static QList<ProductConnection> productConnectionsFromBody(const ordered_json& body);

    // The platform's browser-based web-authentication window: opens `url`, resolves with the
    // callback URL of `callbackScheme`. Unset: the system browser (BrowserConnectionWindow).
    static inline std::function<QCoro::Task<QUrl>(QUrl url, QString callbackScheme)> webAuthenticate;

    // The result map of a callback URL (step shared with the browser sign-in).
    static QHash<QString, QString> resultFromCallback(const QUrl& callback, const QString& provider);
};
