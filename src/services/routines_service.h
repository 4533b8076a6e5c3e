#pragma once
// The backend client of scheduled check-ins: list them, pause and resume one, run one now and
// remove one. It keeps no state; each page makes its own. Every failure (the HTTP client's for a
// status outside 2xx, or a record that does not parse) writes one console line and is thrown on.
#include "models/routine/routine.h"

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

private:
    QCoro::Task<std::optional<Routine>> _patchStatus(QString id, RoutineStatus status);
};
