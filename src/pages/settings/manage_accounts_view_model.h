#pragma once
// The manage-accounts sheet of one connected product: a row per outside account with its health
// (read from the account's stream), "Sync now", "Reconnect" for a failed one, its settings,
// disconnecting just that account, and connecting another. The rows are fixed when it opens.
#include "services/oauth_connection_service.h"
#include "models/oauth_connection.h"
#include "services/user_questions.h"
#include "view_models/async_view_model.h"
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ManageAccountsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, title, sheetChanged, _title)
    COMPUTED_PROPERTY(QString, countLine, sheetChanged)
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
public:
    explicit ManageAccountsViewModel(QObject* parent = nullptr);

    // Opens on what manageSheetFor gave: provider, product, title, accounts.
    Q_INVOKABLE void open(const QVariantMap& sheet);

    Q_INVOKABLE void syncNow(const QString& id);
    Q_INVOKABLE void reconnect(const QString& id);
    // The user gave up on the reconnect's browser (closed it): the button reads as before, silently.
    Q_INVOKABLE void cancelConnecting() { OAuthConnectionService::cancelConnecting(); }
    Q_INVOKABLE void disconnectAccount(const QString& id);
    Q_INVOKABLE void openSettings(const QString& id);
    Q_INVOKABLE void connectAnother();

    static QVariantMap rowOf(const ProductConnectionAccount& account);

signals:
    void sheetChanged();
    // The sheet closes (before a disconnect, the settings, another connection).
    void closeRequested();
    // The product's accounts changed: the page reads its lists again.
    void connectionsChanged();
    void connectAnotherRequested(const QString& provider, const QString& product);

private:
    void setField(const QString& id, const QString& field, const QVariant& value);
    // The health of every row, read from its account's stream.
    QCoro::Task<bool> loadHealth();
    QCoro::Task<QString> reconnectFlow(Alive alive, QString id, QString provider);
    QCoro::Task<QString> disconnectFlow(Alive alive, QString id, UserQuestion question);
    // Waits for a sync started by any sheet, then frees that account's row in every sheet.
    static QCoro::Task<> followSync(QString id, QCoro::Task<bool> sync);
    // The account's sync or reconnect has answered: its row is free in every sheet.
    static void settled(const QString& id);

    QString _provider;
    QString _product;
    QString _title;
    RecordListModel* _rows = nullptr;
    // The accounts whose disconnect is on its way: the sheet opened again while it is leaves them
    // out, so no second disconnect goes for an account the first is removing.
    QSet<QString> _disconnecting;
    // The accounts whose "Sync now" or reconnect is out (the `running` of each), and every
    // sheet's view model: the row's busy flag belongs to the request, not to the sheet that sent
    // it, so a sheet opened meanwhile (this page's again, or one on the page left and opened anew)
    // shows the row as it runs until the answer and sends no second one for that account.
    static QHash<QString, QString> s_running;
    static QList<QPointer<ManageAccountsViewModel>> s_sheets;
};
