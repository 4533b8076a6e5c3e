#pragma once
// What the assistant remembers of the user, in four sections: the rules it keeps (`playbook`), its
// daily and topic briefs, and the memories captured from chats that wait for the user's word
// (`pendingReview`, whose ids are pending-action ids). Read strictly: a field of the wrong type
// anywhere fails the whole inventory.
#include "models/json_reader.h"

#include <QList>
#include <QString>

struct MemoryNote {
    QString id;
    QString title;    // trimmed; "(Untitled)" when missing or blank
    QString content;  // as sent
    static MemoryNote fromJson(const ordered_json& j);
};

struct MemorySection {
    QList<MemoryNote> items;
    // A section that is not an object, or whose "items" is not a list, has no items; elements
    // that are not objects are skipped.
    static MemorySection fromJson(const ordered_json* j);
};

struct MemoryInventory {
    MemorySection playbook;
    MemorySection dailyBriefs;
    MemorySection topicBriefs;
    MemorySection pendingReview;
    bool isEmpty() const
    {
        return playbook.items.isEmpty() && dailyBriefs.items.isEmpty() && topicBriefs.items.isEmpty() &&
               pendingReview.items.isEmpty();
    }
    static MemoryInventory fromJson(const ordered_json& data);
};
