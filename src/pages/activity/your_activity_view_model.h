#pragma once
// The activity page ("/your-activity"): the user's connected social accounts (a load of the kit:
// skeleton, "Failed to load accounts" with Retry, "No connected accounts" when there are none),
// narrowed by a platform chip; the selection survives refreshes.
#include "models/sm_account/sm_account.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class YourActivityViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY accountsChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY cardsChanged)
    Q_PROPERTY(RecordListModel* cards READ cards CONSTANT)
public:
    explicit YourActivityViewModel(QObject* parent = nullptr);

    QString selection() const { return _selection; }
    QVariantList chips() const;
    QString countLine() const;
    RecordListModel* cards() const { return _cards; }
    const QList<SMAccount>& accounts() const { return _accounts; }

    // The columns of the card grid for an available width.
    Q_INVOKABLE int columnsFor(double width) const;

    Q_INVOKABLE void start() { loadAccounts(false); }
    // Pull-to-refresh and Retry.
    Q_INVOKABLE void refresh() { loadAccounts(true); }
    // A chip tapped; the selected one stays selected.
    Q_INVOKABLE void select(const QString& key);

    QCoro::Task<bool> loadAccounts(bool refresh);

signals:
    void selectionChanged();
    void accountsChanged();
    void cardsChanged();

private:
    void showCards();

    QList<SMAccount> _accounts;
    QString _selection = QStringLiteral("ALL");
    RecordListModel* _cards = nullptr;
};
