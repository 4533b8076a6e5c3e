#pragma once
// "/profile/competitors": one card per competitor person, in two columns from 720 px. Opening a
// card pushes its detail page; removing a person (after a question) removes every tracked account
// of it at once; when any removal failed the card comes back and the list is read again (accounts
// the service already removed stay removed). A failed load is an error with Retry, told apart from an empty registry. A team member
// without the right to manage competitors reads them only: no add and no remove (the service
// refuses both), and a refusal says why.
#include "core/qml_properties.h"
#include "models/competitor.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class CompetitorsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    // Competitors may be added and removed here (the own account may do all).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your competitors.");

    explicit CompetitorsPageViewModel(QObject* parent = nullptr);

    using List = std::function<QCoro::Task<std::optional<QList<CompetitorPerson>>>()>;
    // false, or a throw (a refusal keeps the service's words): not removed.
    using Remove = std::function<QCoro::Task<bool>(QString accountId)>;
    void setCallsForTesting(List list, Remove remove)
    {
        _list = std::move(list);
        _remove = std::move(remove);
    }

    static QVariantMap cardOf(const CompetitorPerson& person);

    Q_INVOKABLE void start() { reload(); }
    Q_INVOKABLE void reload();
    Q_INVOKABLE void open(const QString& competitorUserId);
    Q_INVOKABLE void remove(const QString& competitorUserId);

signals:
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    List _list;
    Remove _remove;
    RecordListModel* _rows;
    QList<CompetitorPerson> _persons;
    bool _canManage = false;
};
