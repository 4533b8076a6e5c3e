#pragma once
// The client side of the service's notifications. The desktop has no push channel: starting only
// writes a line. What it does: marks notifications read on the server, keeps the history of failed
// notifications for the diagnostics page, and turns a tapped notification's data into a route,
// which it opens through UserFeedback::navigate, never through the router itself.
#include "models/json_reader.h"
#include "models/notification/notification_model.h"
#include "models/notification_type.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

class NotificationService : public QObject {
    Q_OBJECT
public:
    static NotificationService& instance();
    QCoro::Task<void> initCritical();
    QCoro::Task<void> init();
    bool isInitialized() const { return _initialized; }
    // The sign-in and sign-out hooks: nothing to register on the desktop.
    QCoro::Task<void> onSignedIn() { co_return; }
    QCoro::Task<void> onSignOut() { co_return; }

    // How a read-state call ended. The calls never throw: a failure is written to the log and
    // handed back, so the inbox can put a row back or keep it unread. Signed out there is nothing
    // to mark and the call succeeds.
    struct ReadResult {
        bool succeeded = true;
        QString error;  // why it failed (empty on success)
        explicit operator bool() const { return succeeded; }
    };
    // PUT "/push-notification/<id>/read", the id as one encoded segment.
    QCoro::Task<ReadResult> markNotificationAsRead(QString notificationId);
    // PUT "/push-notification/read-all".
    QCoro::Task<ReadResult> markAllAsRead();
    // GET "/push-notification": the signed-in account's inbox, in the service's order. Throws the
    // client's failure, or Json::FormatError when the answer is no list of notifications.
    QCoro::Task<QList<NotificationModel>> fetchNotifications();

    static inline const QString failedNotificationsKey = QStringLiteral("failed_notifications");
    QList<ordered_json> getFailedNotifications();
    void clearFailedNotifications();

    // The route a notification's data opens (ids percent-encoded into the path), after the
    // lines of each step. Without a navigator to move it writes an error line.
    void navigateBasedOnNotification(const ordered_json& data);
    Q_INVOKABLE void navigateBasedOnNotification(const QVariantMap& data);
    // The route alone, without navigating or logging.
    static QString routeFor(const ordered_json& data);

    // Every line goes to the console; the file log takes only the lines with a failure or
    // navigation marker.
    static void _log(const QString& line);
    static bool _isFileLogLine(const QString& line);

private:
    NotificationService() = default;
    bool _initialized = false;
};

// Sample payloads of every kind, for the diagnostics page.
class NotificationPayloadTester {
public:
    static ordered_json generatePayload(const QString& body, const QString& title, NotificationType type);
    // Builds the payload, writes it and shows it through the local-notification presenter.
    static ordered_json simulateNotification(const QString& body, const QString& title, NotificationType type);
    // The diagnostics page's texts for a kind: title "<NAME> Test", body "This is a test notification for <NAME>".
    static ordered_json simulateKind(NotificationType type);
    // Shows a local notification (title, body); no presenter: nothing is shown.
    static inline std::function<void(const QString& title, const QString& body)> presenter;
};
