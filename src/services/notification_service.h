#pragma once
// The client side of the service's notifications. The desktop has no push channel: starting only
// writes a line. What it does: marks notifications read on the server, keeps the history of failed
// notifications for the diagnostics page, and turns a tapped notification's data into a route,
// which it opens through UserFeedback::navigate, never through the router itself.
#include "models/json_reader.h"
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

    QCoro::Task<void> markNotificationAsRead(QString notificationId);
    QCoro::Task<void> markAllAsRead();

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
