#pragma once
// The profile hub's "WHO ARE YOUR COMPETITORS?" block: one row per tracked account, its own
// one-channel add dialog, and removing one account (after a question naming it). A removal shows
// at once; when it fails only that row comes back. A reload keeps the rows on screen until the new
// ones arrive; a first read that fails is the section's error, never an empty list. Any page may
// embed it; the hub asks it to reload on refresh. A team member without the right to manage
// competitors reads the rows only: no add and no remove (the service refuses both), and a refusal
// says why.
#include "core/qml_properties.h"
#include "models/competitor.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class CompetitorsSectionModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    READ_PROPERTY(bool, firstLoad, firstLoadChanged, _firstLoad)
    Q_PROPERTY(QVariantList platforms READ platforms CONSTANT)
    // Competitors may be added and removed here (the own account may do all).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your competitors just now. Please try again.");
    explicit CompetitorsSectionModel(QObject* parent = nullptr);

    using List = std::function<QCoro::Task<QList<Competitor>>()>;
    // An add or a removal answers false, or throws (a refusal keeps the service's words): not done.
    using Add = std::function<QCoro::Task<bool>(QString platform, QString handle, std::optional<QString> label)>;
    using Remove = std::function<QCoro::Task<bool>(QString accountId)>;
    void setCallsForTesting(List list, Add add, Remove remove)
    {
        _list = std::move(list);
        _add = std::move(add);
        _remove = std::move(remove);
    }

    QVariantList platforms() const;
    static QVariantMap rowOf(const Competitor& c);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void remove(const QString& accountId);
    // The add dialog's "Add": a blank handle does nothing; the handle goes as typed (trimmed).
    Q_INVOKABLE void add(const QString& platform, const QString& handle, const QString& label);

signals:
    void firstLoadChanged();
    // The add went through: the dialog closes (the rows follow).
    void addSucceeded();

private:
    QCoro::Task<void> refreshRows();

    List _list;
    Add _add;
    Remove _remove;
    RecordListModel* _rows;
    bool _firstLoad = true;
    bool _canManage = false;
};
