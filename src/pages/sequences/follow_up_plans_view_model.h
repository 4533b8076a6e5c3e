#pragma once
// "Follow-up plans": every plan with its status, touches and people, a tap opening its detail
// page, and the row menu that pauses, resumes or (after a confirmation) archives one; an archived
// plan's menu brings it back, paused. One action runs at a time, every row's menu disabled
// meanwhile; after a success the toast, then the whole list loads again.
#include "models/sequence/sequence.h"
#include "view_models/row_menu_list_view_model.h"

#include <QtQml/qqmlregistration.h>

class FollowUpPlansViewModel : public RowMenuListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FollowUpPlansViewModel(QObject* parent = nullptr);

    // Plans and the people on them are changed with the contacts' managing right (a member
    // without it reads them, and no row offers a change); in the own account always.
    static bool mayChange();
    static QVariantMap rowOf(const Sequence& plan, bool mayChange = true);
    static QVariantList menuFor(SequenceStatus status);
    // "3 touches · 12 people", "1 touch".
    static QString sizeLine(const Sequence& plan);

    Q_INVOKABLE void open(const QString& id);
    // "pause", "resume", "archive" or "restore" on the row of `id`.
    QCoro::Task<void> perform(QString id, QString action) override;

signals:
    void pushRoute(const QString& location);
};
