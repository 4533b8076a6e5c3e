#pragma once
// The pending-action family of the API: drafts the service prepared outside a conversation
// (posts, replies, calendar answers, budget changes, decision drafts, sends to many recipients,
// a tile's queued replies, captured memories), listed, read one at a time and decided. Every call
// throws the HTTP client's failure (DioException) on a status outside 2xx; a 2xx answer without
// the envelope's success marker throws PendingActionFormatError. `quiet` calls ask the client not
// to show its own error toast, for callers that report the failure themselves.
#include "models/widget_json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class PendingActionFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace PendingActionApi {

// An answer counts as good when it is an object whose "status" is "success" or whose "success"
// is the boolean true.
bool isSuccess(const ordered_json& body);

struct ListQuery {
    int page = 0;  // 0: not sent
    int limit = 0;
    QString actionType;  // empty: every type
    QString threadId;
    QString platform;
    QString status;  // statuses joined by commas
};
struct ListPage {
    QList<ordered_json> items;  // the object entries of data.items
    int totalPages = 1;         // data.pagination.totalPages; 1 when absent
};
// The query parameters of a list call, in the order they are sent.
QList<QPair<QString, QString>> listParameters(const ListQuery& query);
// data.items and data.pagination.totalPages of a good answer; throws PendingActionFormatError on
// another answer or a page count that is not an integer.
ListPage readListPage(const ordered_json& body);
// GET "/pending-actions".
QCoro::Task<ListPage> list(ListQuery query);

// The record of a good answer: a copy of `data` when it is an object, else {"data": value}.
ordered_json readRecord(const ordered_json& body);
// GET "/broadcast/pending-actions/<id>".
QCoro::Task<ordered_json> load(QString id);

// POST "/pending-actions/<id>/approve" with `body` (an object; none sends no body).
QCoro::Task<void> approve(QString id, std::optional<ordered_json> body, bool quiet = false);
// POST "/pending-actions/<id>/reject": {"reason": reason} when one is given, else {}.
QCoro::Task<void> reject(QString id, std::optional<QString> reason = std::nullopt, bool quiet = false);

// Sends to several recipients.
QCoro::Task<void> approveRecipients(QString id, QStringList recipientIds);
// GET "/pending-actions/<id>/recipients-summary": the answer's body.
QCoro::Task<ordered_json> recipientsSummary(QString id);
// POST "/pending-actions/<id>/approve-all" with the hash of the list the operator reviewed.
QCoro::Task<void> approveAll(QString id, QString recipientsHash);

// Social posts: posted through the platform's interface, recorded as posted by hand, declined.
QCoro::Task<void> approvePost(QString id);
ordered_json manualPostBody(const QDateTime& localNow);
QCoro::Task<void> markPosted(QString id, QDateTime localNow);
QCoro::Task<void> rejectPost(QString id, std::optional<QString> reason);

// POST "/dummy/regenerate-pending-action" on the AI base: the new copy ("text", else "content",
// else "message"), none when the answer carries none.
std::optional<QString> readNewCopy(const ordered_json& body);
QCoro::Task<std::optional<QString>> requestNewCopy(QString id, QString prompt);

}  // namespace PendingActionApi

namespace MemoryReviewApi {
// {} to keep the capture as it is; {"editedPayload": {"captures": [{"content": text}]}} for an
// edit that is not empty once trimmed.
ordered_json approveBody(const std::optional<QString>& editedText);
QCoro::Task<void> approve(QString id, std::optional<QString> editedText);
// POST "/pending-actions/<id>/reject" with no body.
QCoro::Task<void> reject(QString id);
}  // namespace MemoryReviewApi
