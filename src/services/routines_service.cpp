/*
 * Calls the routine endpoints: list, status change, trigger and removal. Listing and status
 * changes run through the class's shared templates, which take the path, the record reader and the
 * failure logger as arguments; trigger and removal make their own request. Status changes and
 * removals are announced through EntityChanges once the answer has been judged good.
 */
#include "services/routines_service.h"

#include "services/answer_status.h"
#include "models/strict_json.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"

#include <QDebug>

namespace {
void logRoutinesFailure(const QString& what, const std::exception& e)
{
    qWarning().noquote() << QStringLiteral("[RoutinesService] ") + what + QStringLiteral(" failed: ") +
                                QString::fromUtf8(e.what());
}
QString routinePathOf(const QString& id) { return DioClient::path({QStringLiteral("routines"), id}); }
}  // namespace

// The entries are copied out, so the result stays valid after the body is gone; readEntries passes
// a temporary one. A "data" object whose "items" hold one object and the number 5 gives one entry.
QList<ordered_json> RoutinesService::listEntries(const ordered_json& body)
{
    QList<ordered_json> out;
    if (!body.is_object())
        return out;
    const auto* data = Json::field(body, "data");
    const ordered_json* list = nullptr;
    if (data && data->is_array())
        list = data;
    else if (data && data->is_object())
        list = StrictJson::optList(*data, "items");
    if (!list)
        return out;
    for (const auto& e : *list)
        if (e.is_object())
            out << e;
    return out;
}

// The pointer leads into `body`, so the caller must keep the body in a variable while using it, as
// patchStatus does.
const ordered_json* RoutinesService::singleEntry(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    return data && data->is_object() ? data : nullptr;
}

QCoro::Task<QList<Routine>> RoutinesService::listRoutines()
{
    return readEntries(QStringLiteral("/routines"), &Routine::fromJson, QStringLiteral("listRoutines"), &logRoutinesFailure);
}

QCoro::Task<std::optional<Routine>> RoutinesService::_patchStatus(QString id, RoutineStatus status)
{
    // `id` feeds several arguments whose evaluation order is not fixed, so it is copied; moving it
    // into one could empty it for the others.
    return patchStatus(routinePathOf(id), RoutineStatusX::toWire(status), &Routine::fromJson, EntityKind::routine, id,
                       QStringLiteral("patchStatus(") + id + QLatin1Char(')'), &logRoutinesFailure);
}

QCoro::Task<std::optional<Routine>> RoutinesService::pause(QString id)
{
    auto task = _patchStatus(std::move(id), RoutineStatus::paused);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Routine>> RoutinesService::resume(QString id)
{
    // Resuming means setting the status back to scheduled.
    auto task = _patchStatus(std::move(id), RoutineStatus::scheduled);
    co_return co_await std::move(task);
}

QCoro::Task<bool> RoutinesService::trigger(QString id)
{
    try {
        const auto response = co_await DioClient::instance().post(routinePathOf(id) + QStringLiteral("/trigger"));
        co_return response.statusCode >= 200 && response.statusCode < 300;
    } catch (const std::exception& e) {
        logRoutinesFailure(QStringLiteral("trigger(") + id + QLatin1Char(')'), e);
        throw;
    }
}

QCoro::Task<bool> RoutinesService::remove(QString id)
{
    try {
        const auto response = co_await DioClient::instance().del(routinePathOf(id));
        const bool answered = response.statusCode >= 200 && response.statusCode < 300;
        // The order matters: a 2xx status settles the result, and the body, which a 204 does not
        // have, is then not parsed.
        const bool removed = answered || ServiceAnswer::succeeded(response.json());
        if (removed)
            EntityChanges::instance().announce(EntityKind::routine, id);
        co_return removed;
    } catch (const std::exception& e) {
        logRoutinesFailure(QStringLiteral("remove(") + id + QLatin1Char(')'), e);
        throw;
    }
}
