#pragma once
// "/notifications": the inbox, loaded once when the page opens, in the service's order. A tap on
// an unread row shows it read at once, marks it on the service, puts every row of that id back to
// unread when the service refused (unless a "Mark all as read" went through meanwhile), and only
// then opens what the notification is about (a tap on a row of that id meanwhile does nothing);
// a read row opens at once. "Mark all as read" marks the rows only once the service has. A failed load shows
// the error with Retry, never the empty inbox.
#include "core/qml_properties.h"
#include "models/notification/notification_model.h"
#include "services/notification_service.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class NotificationsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One row per entry: "key" (its place in the inbox; two entries may share an id), "id",
    // "title", "body", "timestamp", "read", "type".
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    READ_PROPERTY(int, unreadCount, unreadCountChanged, _unread)
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your notifications just now. Please try again.");
    static inline const QString logPrefix = QStringLiteral("[NOTIFICATIONS_PAGE] ");

    explicit NotificationsPageViewModel(QObject* parent = nullptr);

    using Fetch = std::function<QCoro::Task<QList<NotificationModel>>()>;
    using MarkOne = std::function<QCoro::Task<NotificationService::ReadResult>(QString id)>;
    using MarkAll = std::function<QCoro::Task<NotificationService::ReadResult>()>;
    using Navigate = std::function<void(const ordered_json& data)>;
    // By default the app's NotificationService does each of these.
    void setFetchForTesting(Fetch f) { _fetch = std::move(f); }
    void setMarkOneForTesting(MarkOne f) { _markOne = std::move(f); }
    void setMarkAllForTesting(MarkAll f) { _markAll = std::move(f); }
    void setNavigateForTesting(Navigate f) { _navigate = std::move(f); }

    const QList<NotificationModel>& entries() const { return _entries; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void tap(int row);
    Q_INVOKABLE void markAllAsRead();

signals:
    void unreadCountChanged();

private:
    struct ReadMark {
        NotificationService::ReadResult result;
    };
    void show(QList<NotificationModel> entries);
    // Every entry with `id` marked read or unread.
    void setRead(const QString& id, bool read);
    void setAllRead();
    void countUnread();
    void open(const NotificationModel& entry) const;
    static QVariantMap rowOf(const NotificationModel& entry, int index);

    Fetch _fetch;
    MarkOne _markOne;
    MarkAll _markAll;
    Navigate _navigate;
    QList<NotificationModel> _entries;
    int _unread = 0;
    // How many "Mark all as read" the service has done: a single mark that fails after one of
    // them was done leaves its rows read, as the service now holds them.
    int _allMarked = 0;
    bool _started = false;
    RecordListModel* _rows;
};
