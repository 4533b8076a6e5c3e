#pragma once
// The broadcast endpoints the broadcast pages read: the history of the sagas started on the
// user's behalf, one saga with its posts, and the pending broadcast requests of other leaders.
// Each call throws the client's failure on a status outside 2xx, and BroadcastFormatError on an
// answer without the success marker or of another shape; the client shows its own error toast.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class BroadcastFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace BroadcastService {

constexpr int pageSize = 20;

// One page of records (objects only; other elements are skipped) and the number of pages.
struct Page {
    QList<ordered_json> items;
    int totalPages = 1;
};

// An object whose "status" is "success" or whose "success" is the boolean true.
bool isSuccess(const ordered_json& body);
// "data" an object holding "items" (not a list: an empty page) and "pagination"."totalPages"
// (absent: 1; not a whole number: a failure); "data" no object: an empty page.
Page readActivityPage(const ordered_json& body);
// "data" itself a list (one page), else as readActivityPage.
Page readRequestsPage(const ordered_json& body);
// "data" an object (the saga), null (none), anything else a failure.
std::optional<ordered_json> readSaga(const ordered_json& body);

// GET "/broadcast/activity": page, limit 20, and "status" unless it is "ALL".
QCoro::Task<Page> getActivity(int page, QString status);
// GET "/broadcast/saga/<id>" with the id as one encoded segment; an empty id sends nothing and
// fails.
QCoro::Task<std::optional<ordered_json>> getSaga(QString sagaId);
// GET "/broadcast/pending-actions": page, limit 20.
QCoro::Task<Page> getPendingActions(int page);

}  // namespace BroadcastService
