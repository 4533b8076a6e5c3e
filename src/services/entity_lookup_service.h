#pragma once
// The single-record requests behind the transcript's entity cards: one GET per kind of app record
// (task, goal, decision, note, strategy, report, contact, team member), read into a title and a
// one-line status. A failed or refused lookup gives none, never an error toast: the card then
// shows the link as it was written.
#include "models/entity_preview.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace EntityLookupService {
// The request path of one record; none for a kind without a lookup and for an id that could not
// stay one path segment ("", ".", ".."). Everything else in the id is percent-encoded.
std::optional<QString> recordPath(LinkKind kind, const QString& id);
QString kindName(LinkKind kind);
QCoro::Task<std::optional<EntityDisplay>> fetch(LinkKind kind, QString id);

// One document of the library by id (GET /documents/{id}): its URL and file name; none when the
// request fails or the id is refused.
struct DocumentLink {
    std::optional<QString> url;
    QString fileName;
};
QCoro::Task<std::optional<DocumentLink>> documentById(QString id);
}  // namespace EntityLookupService
