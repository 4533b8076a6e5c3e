#pragma once
// The WhatsApp templates page: the workspace's templates with their review status, the sync with
// WhatsApp (by itself at most once every 120 seconds per process, and on "Check status"), removal
// after a question, and the way to the template form. Only the newest list asked for is shown: a
// removal drops the answers still out, so a list asked before it never brings the template back.
// A team member who may only view the templates reads the list and checks their status; creating,
// editing and removing them take the right to manage messaging, as the service asks.
#include "core/qml_properties.h"
#include "models/message_template/message_template.h"
#include "services/message_template_service.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class WhatsAppTemplatesViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, templates, _rows)
    // A manual sync runs (until the list it changed has been read again).
    READ_PROPERTY(bool, syncing, syncChanged, busy())
    READ_PROPERTY(QString, syncMessage, syncChanged, _syncMessage)
    // "New template" and each row's edit and remove are offered (the own account may do all).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
public:
    static inline const QString loadFailedText = QStringLiteral("I had trouble loading your templates. Please try again.");
    static inline const QString syncFailedText = QStringLiteral(
        "Couldn't reach WhatsApp right now. Please try again in a moment.");
    static constexpr qint64 autoSyncIntervalMs = 120000;

    explicit WhatsAppTemplatesViewModel(QObject* parent = nullptr);

    // The page opened: the list, and the sync when the last one is 120 seconds old or more.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // "Check status".
    Q_INVOKABLE void sync();
    Q_INVOKABLE void openCreate();
    Q_INVOKABLE void openEdit(const QString& id);
    Q_INVOKABLE void remove(const QString& id);
    // The page is on top again: after the form was opened from here, the list is read again.
    Q_INVOKABLE void shownAgain();

    // The row a template shows as.
    static QVariantMap rowOf(const MessageTemplate& t);
    static QString statusLabel(MessageTemplateStatus status);

    // The process-wide time of the last sync and the clock it is compared with (milliseconds of a
    // monotonic clock by default), for the tests.
    static void setClockForTesting(std::function<qint64()> clock);
    static void forgetLastSyncForTesting();
    static void setLastSyncForTesting(qint64 at);
    // How long the sync message stays after the reload that follows a sync (5 s).
    void setMessageHoldForTesting(int ms) { _messageHoldMs = ms; }
    // The message shown goes now, as when its hold ends.
    void endMessageHoldForTesting()
    {
        if (_messageTimer.isActive())
            _messageTimer.start(0);
    }

signals:
    void syncChanged();
    // Open the form: `extra` is the template to edit (none when creating).
    void openForm(const QVariant& extra);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    QCoro::Task<void> _load();
    void _autoSync();
    void _apply(const QList<MessageTemplate>& list);
    static qint64 _now();

    MessageTemplateService _service;
    RecordListModel* _rows;
    bool _canManage = false;
    QHash<QString, MessageTemplate> _byId;
    QString _syncMessage;
    bool _clearMessageAfterLoad = false;
    bool _formOpen = false;
    int _messageHoldMs = 5000;
    QTimer _messageTimer;
};
