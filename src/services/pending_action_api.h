#pragma once
// Decisions on the drafts the service prepared outside a conversation (pending actions): a tile's
// queued reply is sent by approving it, a captured memory is kept (as it is, or edited) by
// approving it and dropped by rejecting it. Each call completes on a 2xx answer and throws the
// HTTP client's failure otherwise.
#include "models/widget_json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace PendingActionApi {
// POST "/pending-actions/<id>/approve" with `body` (an object).
QCoro::Task<void> approve(QString id, ordered_json body);
// POST "/pending-actions/<id>/reject" without a body.
QCoro::Task<void> reject(QString id);
}  // namespace PendingActionApi

namespace MemoryReviewApi {
// {} to keep the capture as it is; {"editedPayload": {"captures": [{"content": text}]}} for an
// edit that is not empty once trimmed.
ordered_json approveBody(const std::optional<QString>& editedText);
QCoro::Task<void> approve(QString id, std::optional<QString> editedText);
QCoro::Task<void> reject(QString id);
}  // namespace MemoryReviewApi
