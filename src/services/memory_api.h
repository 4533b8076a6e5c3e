#pragma once
// The assistant's memory on the service: the whole inventory in one read, and a kept rule edited or
// forgotten (rules are notes, so these go to "/notes/<id>"). Stateless: callers make one freely.
// Failures reach the caller unchanged; the memory page shows its own texts, so every request here
// carries "suppressErrorToast".
#include "models/memory_inventory.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class MemoryApi {
public:
    // GET "/notes/memory", with "search" (the trimmed text) only when the text is not blank. An
    // answer that is no object fails with "Unexpected memory inventory response shape", one whose
    // "data" is no object with "Memory inventory missing data field".
    QCoro::Task<MemoryInventory> getInventory(std::optional<QString> search = std::nullopt) const;
    // PUT "/notes/<id>" with exactly {"title", "content"} as given.
    QCoro::Task<void> updatePlaybook(QString id, QString title, QString content) const;
    // DELETE "/notes/<id>", no body.
    QCoro::Task<void> deleteNote(QString id) const;

    // What getInventory makes of an answer's body (throws as it does).
    static MemoryInventory inventoryOf(const ordered_json& body);
};
