#pragma once
// The user's notification preferences and the service's category catalogue: one GET to read both,
// one PUT that carries only the top-level sections that changed. Keeps no state of its own.
// Every failure comes out as NotificationPreferencesException, whose message is shown as it is.
#include "models/notification_preferences.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <string>

class NotificationPreferencesException : public std::exception {
public:
    explicit NotificationPreferencesException(QString message) : message(std::move(message)), _what(this->message.toStdString())
    {}
    const char* what() const noexcept override { return _what.c_str(); }
    QString message;

private:
    std::string _what;
};

class NotificationPreferencesRepository {
public:
    explicit NotificationPreferencesRepository(DioClient& client = DioClient::instance()) : _client(client) {}

    // GET "/user/notification-preferences".
    QCoro::Task<NotificationPreferencesResponse> fetch();
    // PUT "/user/notification-preferences" with `patch` as built by the caller; the service's
    // merged preferences.
    QCoro::Task<NotificationPrefs> update(ordered_json patch);

    static inline const QString path = QStringLiteral("/user/notification-preferences");
    static inline const QString wrongShapeMessage = QStringLiteral("Server returned an unexpected response shape.");
    static inline const QString fetchFailedMessage = QStringLiteral(
        "I couldn't load your notification settings. Try again in a moment.");
    static inline const QString updateFailedMessage = QStringLiteral("I couldn't save that change. Try again in a moment.");

    // The reply bodies as the two calls read them (throw NotificationPreferencesException for a
    // wrong shape, Json::FormatError for a wrongly typed field).
    static NotificationPreferencesResponse parseFetchReply(const ordered_json& body);
    static NotificationPrefs parseUpdateReply(const ordered_json& body);
    static bool _statusOk(const ordered_json& body);

private:
    DioClient& _client;
};
