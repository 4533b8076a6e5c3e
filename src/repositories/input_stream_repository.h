#pragma once
// The input streams the assistant watches: a page of them (active and paused, optionally of one
// provider), and pausing, resuming, stopping (archiving) or re-timing one.
#include "models/input_stream.h"

#include <QCoro/QCoroTask>
#include <QPair>
#include <optional>

namespace InputStreamRepository {

inline constexpr int pageSize = 100;

// "status" = "ACTIVE,PAUSED", "limit" = 100, "offset", then "provider" when given and not empty.
QList<QPair<QString, QString>> listParameters(const QString& provider, int offset);
// The page of a {"status":"ok","data":{"items","total"}} body; any other body is an empty page.
// Throws Json::FormatError when a row, "items" or "total" is of the wrong kind.
InputStreamListResult parseList(const ordered_json& body);
// GET "/bios/input-streams"; throws when the request or the body fails.
QCoro::Task<InputStreamListResult> listStreams(QString provider, int offset = 0);

// {"status"?, "cadenceMinutes"?} to PATCH "/bios/input-streams/<id>" (one encoded segment). An
// empty change is true at once; any 2xx is true; never throws. A success announces the stream
// as changed (the streams page and the menu counts read again).
QCoro::Task<bool> patchStream(QString id, std::optional<InputStreamRowStatus> status,
                              std::optional<int> cadenceMinutes = std::nullopt);
QCoro::Task<bool> pauseStream(QString id);
QCoro::Task<bool> resumeStream(QString id);
QCoro::Task<bool> archiveStream(QString id);

}  // namespace InputStreamRepository
