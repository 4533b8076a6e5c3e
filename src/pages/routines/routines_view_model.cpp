#include "pages/routines/routines_view_model.h"

#include "services/routines_service.h"
#include "theme/dialog_service.h"
#include "utils/cadence_label.h"
#include "utils/format_utils.h"

namespace {

struct RoutineStatusLook {
    const char* label;
    const char* tone;
};
RoutineStatusLook routineLook(RoutineStatus status)
{
    switch (status) {
    case RoutineStatus::scheduled: return {"Active", "success"};
    case RoutineStatus::paused: return {"Paused", "warning"};
    case RoutineStatus::completed: return {"Done", "neutral"};
    case RoutineStatus::cancelled: return {"Stopped", "critical"};
    case RoutineStatus::unknown: break;
    }
    return {"Unknown", "neutral"};
}

QString quotedRoutineName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QVariantMap routineMenuItem(const char* value, const char* label, bool destructive = false)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("destructive"), destructive}};
}

}  // namespace

RoutinesViewModel::RoutinesViewModel(QObject* parent) : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _confirm = [](QString title, QString body) {
        return DialogService::instance().confirm(title, QStringLiteral("Remove"), body, QStringLiteral("Keep it"));
    };
    _clock = [] { return QDateTime::currentDateTime(); };
    // The service answers every routine at once: one page, no more after it.
    _pages->setFetcher([this](int page, int limit) -> QCoro::Task<ListPage> {
        const auto clock = _clock;
        RoutinesService service;
        auto task = service.listRoutines();
        const QList<Routine> routines = co_await std::move(task);
        ListPage out;
        out.page = page;
        out.limit = limit;
        const QDateTime now = clock();
        for (const auto& r : routines)
            out.items << rowOf(r, now);
        out.total = int(out.items.size());
        co_return out;
    });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::itemsChanged, this, &RoutinesViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &RoutinesViewModel::changed);
}

QVariantList RoutinesViewModel::menuFor(RoutineStatus status)
{
    QVariantList items;
    if (status == RoutineStatus::scheduled)
        items << routineMenuItem("pause", "Pause");
    if (status == RoutineStatus::paused)
        items << routineMenuItem("resume", "Resume");
    items << routineMenuItem("runNow", "Run now") << routineMenuItem("remove", "Remove", true);
    return items;
}

QVariantMap RoutinesViewModel::rowOf(const Routine& r, const QDateTime& now)
{
    const auto look = routineLook(r.status);
    const QString runText = r.lastFiredAt ? QStringLiteral("Last run ") + formatRelativeTime(r.lastFiredAt, now)
                                          : QStringLiteral("Not run yet");
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("statusLabel"), QString::fromLatin1(look.label)},
            {QStringLiteral("statusTone"), QString::fromLatin1(look.tone)},
            {QStringLiteral("description"), r.description.value_or(QString()).trimmed()},
            {QStringLiteral("schedule"), cadenceLabel(r.cronExpression, r.intervalMinutes) + QStringLiteral(" · ") + runText},
            {QStringLiteral("failedLastRun"), !r.lastErrorMessage.value_or(QString()).trimmed().isEmpty()},
            {QStringLiteral("menu"), menuFor(r.status)}};
}

void RoutinesViewModel::start() { _pages->loadInitialPage(); }

void RoutinesViewModel::refresh() { _pages->refresh(); }

QCoro::Task<void> RoutinesViewModel::reloadAfterAction()
{
    auto task = _pages->reloadTask();
    co_await std::move(task);
}

void RoutinesViewModel::choose(const QString& id, const QString& action) { perform(id, action); }

QCoro::Task<void> RoutinesViewModel::perform(QString id, QString action)
{
    if (busy())
        co_return;
    QString name;
    for (const auto& row : rows())
        if (row.toMap().value(QStringLiteral("id")).toString() == id)
            name = row.toMap().value(QStringLiteral("name")).toString();
    const QString q = quotedRoutineName(name);
    Outcome outcome;
    Call call;
    if (action == QLatin1String("pause")) {
        call = [id]() -> QCoro::Task<void> {
            RoutinesService service;
            auto task = service.pause(id);
            co_await std::move(task);
        };
        outcome = {QStringLiteral("Paused"), ToastVariant::success, QStringLiteral("I couldn't pause that"),
                   QStringLiteral("Please try again.")};
        outcome.successText = QStringLiteral("I paused ") + q + QLatin1Char('.');
    } else if (action == QLatin1String("resume")) {
        call = [id]() -> QCoro::Task<void> {
            RoutinesService service;
            auto task = service.resume(id);
            co_await std::move(task);
        };
        outcome = {QStringLiteral("Resumed"), ToastVariant::success, QStringLiteral("I couldn't resume that"),
                   QStringLiteral("Please try again.")};
        outcome.successText = QStringLiteral("I resumed ") + q + QLatin1Char('.');
    } else if (action == QLatin1String("runNow")) {
        call = [id]() -> QCoro::Task<void> {
            RoutinesService service;
            auto task = service.trigger(id);
            co_await std::move(task);
        };
        outcome = {QStringLiteral("Running now"), ToastVariant::success, QStringLiteral("I couldn't run that"),
                   QStringLiteral("Please try again.")};
        outcome.successText = QStringLiteral("I ran ") + q + QLatin1Char('.');
    } else if (action == QLatin1String("remove")) {
        const Alive alive = lifetime();
        auto ask = _confirm(QStringLiteral("Remove ") + q + QLatin1Char('?'),
                            QStringLiteral("I'll stop running this check-in. You can ask me to set it up again any time."));
        const auto answer = co_await std::move(ask);
        if (!alive || answer != std::optional<bool>(true))
            co_return;
        call = [id]() -> QCoro::Task<void> {
            RoutinesService service;
            auto task = service.remove(id);
            co_await std::move(task);
        };
        outcome = {QStringLiteral("Removed"), ToastVariant::success, QStringLiteral("I couldn't remove that"),
                   QStringLiteral("Please try again.")};
        outcome.successText = QStringLiteral("I removed ") + q + QLatin1Char('.');
    } else {
        co_return;
    }
    auto task = act(std::move(call), std::move(outcome));
    co_await std::move(task);
}
