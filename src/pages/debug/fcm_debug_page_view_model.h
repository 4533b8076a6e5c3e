#pragma once
// The push diagnostics page: a running log on screen (kept for the life of the page), the test
// push and the credential check asked of the service, the permission request and the device
// registration (neither does anything on the desktop), the history of notifications that failed
// to be handled, and a local test notification of every kind. Each action writes its start line,
// then its outcome; the ones that talk to the service or change the history hold the page busy,
// which disables the action and tester buttons.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "view_models/async_view_model.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class FCMDebugPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QStringList, log, logChanged, _log)
    // {title, body, error, time, id} per failed notification.
    READ_PROPERTY(QVariantList, failedNotifications, failedNotificationsChanged, _failed)
    // Every notification kind's name, in declaration order.
    Q_PROPERTY(QStringList notificationTypes READ notificationTypes CONSTANT)
public:
    using AsyncViewModel::AsyncViewModel;

    QStringList notificationTypes() const;

    // The page opened: the diagnostics and the history load start together.
    Q_INVOKABLE void start();
    Q_INVOKABLE void runInitialDiagnostics();
    Q_INVOKABLE void loadFailedNotifications();
    Q_INVOKABLE void sendTestNotification();
    Q_INVOKABLE void verifyServerCredentials();
    Q_INVOKABLE void requestPermissions();
    Q_INVOKABLE void registerDevice();
    Q_INVOKABLE void clearFailedNotifications();
    Q_INVOKABLE void testNotificationType(const QString& typeName);

    // A failed notification as the page shows it.
    static QVariantMap recordRow(const ordered_json& record, const QDateTime& now);
    // day/month hour:minute without leading zeros ("5/3 9:7"): a text ending in Z in UTC, any other
    // in local time, none (or one that does not read) the current time.
    static QString recordTime(const std::optional<QString>& timestamp, const QDateTime& now);

signals:
    void logChanged();
    void failedNotificationsChanged();
    // The log list is to move to its end.
    void scrollToEndRequested();

private:
    void append(const QStringList& lines);
    void setRecords(const QList<ordered_json>& records);
    // One busy action: `step` gives the outcome lines; a throw gives `errorPrefix` + its text.
    void busyAction(const QString& startLine, std::function<QCoro::Task<QStringList>()> step, const QString& errorPrefix,
                    bool scroll);

    QStringList _log;
    QVariantList _failed;
};
