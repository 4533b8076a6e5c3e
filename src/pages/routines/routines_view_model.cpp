/*
 * Lists the assistant's recurring check-ins and carries out the actions of their row menus. The
 * loader given to the base class reads the routines and turns each into a row, with a menu that
 * depends on its status and on the user's permission. A chosen action comes back to `perform` by
 * name, which pairs the service call with its outcome texts and passes both to `act`. The action
 * names in `menuFor` and `perform` must therefore stay the same.
 */
#include "pages/routines/routines_view_model.h"

#include "core/permission_utils.h"
#include "services/routines_service.h"
#include "theme/dialog_service.h"
#include "view_models/row_actions.h"
#include "core/cadence_label.h"
#include "utils/format_utils.h"
#include "utils/app_clock.h"

namespace {

struct RoutineStatusLook {
    const char* label;
    const char* tone;
};
RoutineStatusLook routineLook(RoutineStatus status)
{
    // There is no default branch, so compilers that warn about unhandled enumerators can point
    // here when a status is added. A value outside the enumerators ends at the "Unknown" look
    // below.
    switch (status) {
    case RoutineStatus::scheduled: return {"Active", "success"};
    case RoutineStatus::paused: return {"Paused", "warning"};
    case RoutineStatus::completed: return {"Done", "neutral"};
    case RoutineStatus::cancelled: return {"Stopped", "critical"};
    case RoutineStatus::unknown: break;
    }
    return {"Unknown", "neutral"};
}

// The row action's call: the service's `method` on the check-in `id`, its answer left aside.
template <typename Answer>
AsyncViewModel::Call routineCall(QString id, QCoro::Task<Answer> (RoutinesService::*method)(QString))
{
    return [id, method]() -> QCoro::Task<void> {
        // The service is a local of the coroutine, so it lives until the awaited call has
        // finished.
        RoutinesService service;
        auto task = (service.*method)(id);
        co_await std::move(task);
    };
}

}  // namespace

RoutinesViewModel::RoutinesViewModel(QObject* parent)
    : RowMenuListViewModel(
          [this]() -> QCoro::Task<QVariantList> {
              // `_clock` is assigned in the constructor body, after this lambda has gone to the
              // base, so a load may run only once construction is complete. Copying the clock here
              // means the member isn't read after the wait.
              const auto clock = _clock;
              RoutinesService service;
              auto task = service.listRoutines();
              const QList<Routine> routines = co_await std::move(task);
              // The time is taken after the answer has arrived, so a slow request doesn't make the
              // "Last run" texts lag.
              const QDateTime now = clock();
              QVariantList rows;
              const bool change = mayChange();
              for (const auto& r : routines)
                  rows << rowOf(r, now, change);
              co_return rows;
          },
          parent)
{
    _confirm = [](QString title, QString body) {
        return DialogService::instance().confirm(title, QStringLiteral("Remove"), body, QStringLiteral("Keep it"));
    };
    _clock = [] { return AppClock::now(); };
}

bool RoutinesViewModel::mayChange() { return PermissionUtils::hasPermission(QStringLiteral("task_management")); }

QVariantList RoutinesViewModel::menuFor(RoutineStatus status)
{
    QVariantList items;
    // Pause and Resume exclude each other, and a status other than scheduled or paused gets
    // neither. Run now and Remove are offered for every status, finished and stopped ones
    // included.
    if (status == RoutineStatus::scheduled)
        items << RowActions::menuItem("pause", "Pause");
    if (status == RoutineStatus::paused)
        items << RowActions::menuItem("resume", "Resume");
    items << RowActions::menuItem("runNow", "Run now") << RowActions::menuItem("remove", "Remove", true);
    return items;
}

QVariantMap RoutinesViewModel::rowOf(const Routine& r, const QDateTime& now, bool mayChange)
{
    const auto look = routineLook(r.status);
    // A routine that has never fired has no date to format, so it gets its own wording.
    const QString runText = r.lastFiredAt ? QStringLiteral("Last run ") + formatRelativeTime(r.lastFiredAt, now)
                                          : QStringLiteral("Not run yet");
    // An error message made only of blanks doesn't count as a failed run. Without the permission
    // the menu is an empty list, so the row offers no actions.
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("statusLabel"), QString::fromLatin1(look.label)},
            {QStringLiteral("statusTone"), QString::fromLatin1(look.tone)},
            {QStringLiteral("description"), r.description.value_or(QString()).trimmed()},
            {QStringLiteral("schedule"), cadenceLabel(r.cronExpression, r.intervalMinutes) + QStringLiteral(" · ") + runText},
            {QStringLiteral("failedLastRun"), !r.lastErrorMessage.value_or(QString()).trimmed().isEmpty()},
            {QStringLiteral("menu"), mayChange ? menuFor(r.status) : QVariantList()}};
}

QCoro::Task<void> RoutinesViewModel::perform(QString id, QString action)
{
    // The permission is checked again because the menu was built when the rows were loaded and may
    // be older than the user's current rights.
    if (busy() || !mayChange())
        co_return;
    // The name is read from the rows before any wait, so question and outcome name the same
    // routine even if the list changes meanwhile.
    const QString q = RowActions::quotedName(rows(), id);
    Outcome outcome;
    Call call;
    if (action == QLatin1String("pause")) {
        call = routineCall(id, &RoutinesService::pause);
        outcome = RowActions::outcome(QStringLiteral("Paused"), "pause", "paused", q);
    } else if (action == QLatin1String("resume")) {
        call = routineCall(id, &RoutinesService::resume);
        outcome = RowActions::outcome(QStringLiteral("Resumed"), "resume", "resumed", q);
    } else if (action == QLatin1String("runNow")) {
        call = routineCall(id, &RoutinesService::trigger);
        outcome = RowActions::outcome(QStringLiteral("Running now"), "run", "ran", q);
    } else if (action == QLatin1String("remove")) {
        // The lifetime token is taken before the dialog opens, because the view model may be
        // destroyed while the question is on screen.
        const Alive alive = lifetime();
        auto ask = _confirm(QStringLiteral("Remove ") + q + QLatin1Char('?'),
                            QStringLiteral("I'll stop running this check-in. You can ask me to set it up again any time."));
        const auto answer = co_await std::move(ask);
        // `alive` is tested before any member is used again. Only an explicit yes goes on: both
        // false and an empty answer leave the routine in place.
        if (!alive || answer != std::optional<bool>(true))
            co_return;
        call = routineCall(id, &RoutinesService::remove);
        outcome = RowActions::outcome(QStringLiteral("Removed"), "remove", "removed", q);
    } else {
        // An unknown action name ends here, before anything is called or reported.
        co_return;
    }
    auto task = act(std::move(call), std::move(outcome));
    co_await std::move(task);
}
