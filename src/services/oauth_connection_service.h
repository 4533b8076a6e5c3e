#pragma once
// The gateway to the backend's register of connections to outside services. This holds the
// browser connection flow that the HTTP client's "Reconnect" offer starts.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class OAuthConnectionService {
public:
    // Starts the browser connection for a provider (and optionally one of its products) and
    // gives the callback's query as a map that always holds "status", "message" and "provider";
    // "status" is "success" when the connection was made. Failures are thrown.
    static QCoro::Task<QHash<QString, QString>> connect(const QString& provider, std::optional<QString> product = std::nullopt);

    // The platform's browser-based web-authentication window: opens `url`, resolves with the
    // callback URL of `callbackScheme`. Installed by the platform layer; tests install a fake.
    static inline std::function<QCoro::Task<QUrl>(QUrl url, QString callbackScheme)> webAuthenticate;

    // The result map of a callback URL (step shared with the browser sign-in).
    static QHash<QString, QString> resultFromCallback(const QUrl& callback, const QString& provider);
};
