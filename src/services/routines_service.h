#pragma once
// The backend client of scheduled check-ins: list them, pause and resume one, run one now and
// remove one. It keeps no state; each page makes its own. Every failure (the HTTP client's for a
// status outside 2xx, or a record that does not parse) writes one console line and is thrown on.
#include "models/routine/routine.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class RoutinesService {
public:
    QCoro::Task<QList<Routine>> listRoutines();
    QCoro::Task<std::optional<Routine>> pause(QString id);
    QCoro::Task<std::optional<Routine>> resume(QString id);
    // True for a 2xx answer.
    QCoro::Task<bool> trigger(QString id);
    // True for a 2xx answer (a 204 without a body included).
    QCoro::Task<bool> remove(QString id);

    // The list envelope: data as a list, or data.items; entries that are not objects are skipped.
    // A body that is not an object, or another "data", gives nothing; "items" of another kind
    // than a list throws Json::FormatError.
    static QList<ordered_json> listEntries(const ordered_json& body);
    // data as an object, else none.
    static const ordered_json* singleEntry(const ordered_json& body);

    // The check-ins' and the follow-up plans' calls. A failure goes to `log` under `what` (the
    // call's name) and is thrown on.
    using FailureLog = void (*)(const QString& what, const std::exception& e);
    // GET `path`: every entry of the list envelope (listEntries) as `read` takes it.
    template <typename Record>
    static QCoro::Task<QList<Record>> readEntries(QString path, Record (*read)(const ordered_json&), QString what,
                                                  FailureLog log);
    // PATCH `path` {"status": `wire`}: the changed record (singleEntry) as `read` takes it, announced
    // as a change of `kind` `id`; none when the answer holds no record.
    template <typename Record>
    static QCoro::Task<std::optional<Record>> patchStatus(QString path, QString wire, Record (*read)(const ordered_json&),
                                                          QString kind, QString id, QString what, FailureLog log);

private:
    QCoro::Task<std::optional<Routine>> _patchStatus(QString id, RoutineStatus status);
};

template <typename Record>
QCoro::Task<QList<Record>> RoutinesService::readEntries(QString path, Record (*read)(const ordered_json&), QString what,
                                                        FailureLog log)
{
    try {
        const auto response = co_await DioClient::instance().get(path);
        QList<Record> out;
        for (const auto& e : listEntries(response.json()))
            out << read(e);
        co_return out;
    } catch (const std::exception& e) {
        log(what, e);
        throw;
    }
}

template <typename Record>
QCoro::Task<std::optional<Record>> RoutinesService::patchStatus(QString path, QString wire, Record (*read)(const ordered_json&),
                                                                QString kind, QString id, QString what, FailureLog log)
{
    try {
        const ordered_json request{{"status", Json::sstr(wire)}};
        auto call = DioClient::instance().patch(path, request);
        const auto response = co_await std::move(call);
        const ordered_json body = response.json();
        const auto* data = singleEntry(body);
        if (!data)
            co_return std::nullopt;
        Record changed = read(*data);
        EntityChanges::instance().announce(kind, id);
        co_return changed;
    } catch (const std::exception& e) {
        log(what, e);
        throw;
    }
}
