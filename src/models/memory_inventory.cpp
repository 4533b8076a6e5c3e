/*
 * Builds the four lists of notes top down: the inventory looks up its sections by key, each
 * section filters its list, and each object left becomes a note. Sections are lenient about shape
 * and simply stay empty, while fields inside a note go through the StrictJson readers. Order
 * within a list is kept.
 */
#include "models/memory_inventory.h"

#include "models/strict_json.h"

MemoryNote MemoryNote::fromJson(const ordered_json& j)
{
    MemoryNote n;
    n.id = StrictJson::string(j, "id");
    n.title = StrictJson::string(j, "title").trimmed();
    if (n.title.isEmpty())
        n.title = QStringLiteral("(Untitled)");
    n.content = StrictJson::string(j, "content");
    // Not kept, but held to their types.
    for (const char* key : {"updatedAt", "source", "subjectId"})
        StrictJson::optString(j, key);
    for (const char* key : {"tags", "playbookTags"})
        StrictJson::optList(j, key);
    return n;
}

MemorySection MemorySection::fromJson(const ordered_json* j)
{
    MemorySection s;
    // A null pointer stands for a key that was not found, so missing and malformed sections end
    // alike.
    if (!j || !j->is_object())
        return s;
    const auto* items = Json::field(*j, "items");
    if (!items || !items->is_array())
        return s;
    for (const auto& e : *items)
        if (e.is_object())
            s.items << MemoryNote::fromJson(e);
    return s;
}

MemoryInventory MemoryInventory::fromJson(const ordered_json& data)
{
    MemoryInventory inv;
    inv.playbook = MemorySection::fromJson(Json::field(data, "playbook"));
    inv.dailyBriefs = MemorySection::fromJson(Json::field(data, "dailyBriefs"));
    inv.topicBriefs = MemorySection::fromJson(Json::field(data, "topicBriefs"));
    inv.pendingReview = MemorySection::fromJson(Json::field(data, "pendingReview"));
    return inv;
}
