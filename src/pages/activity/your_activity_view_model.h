#pragma once
// The activity page ("/your-activity"): the user's connected social accounts (a load of the kit:
// skeleton, "Failed to load accounts" with Retry, "No connected accounts" when there are none, the
// refusal without Retry for a team member who may not see them), narrowed by a platform chip; the
// selection survives refreshes.
#include "core/qml_properties.h"
#include "models/sm_account/sm_account.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class YourActivityViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, selection, selectionChanged, _selection)
    COMPUTED_PROPERTY(QVariantList, chips, accountsChanged)
    COMPUTED_PROPERTY(QString, countLine, cardsChanged)
    CONSTANT_PROPERTY(RecordListModel*, cards, _cards)
public:
    explicit YourActivityViewModel(QObject* parent = nullptr);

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
