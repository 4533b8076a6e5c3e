#pragma once
// "Scheduled check-ins": every routine with its schedule, status and last run, and the row menu
// that pauses, resumes, runs now or (after a confirmation) removes one. One action runs at a
// time: while it runs every row's menu is disabled, so a second "Run now" runs nothing. After a
// success the toast, then the whole list loads again.
#include "models/routine/routine.h"
#include "view_models/row_menu_list_view_model.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>
#include <functional>

class RoutinesViewModel : public RowMenuListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit RoutinesViewModel(QObject* parent = nullptr);

    // The clock the rows' "Last run" reads; tests hand in their own.
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    // Check-ins are paused, resumed, run and removed with the tasks' managing right (a member
    // without it reads them, and no row offers a change); in the own account always.
    static bool mayChange();
    // A row as the page shows it (tests read the same); without `mayChange` it offers no menu.
    static QVariantMap rowOf(const Routine& routine, const QDateTime& now, bool mayChange = true);
    // The row menu's items for a status: {value, label, destructive}.
    static QVariantList menuFor(RoutineStatus status);

    // A menu item chosen on the row of `id`: "pause", "resume", "runNow" or "remove".
    QCoro::Task<void> perform(QString id, QString action) override;

private:
    std::function<QDateTime()> _clock;
};
