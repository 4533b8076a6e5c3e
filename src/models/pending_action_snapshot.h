#pragma once
// A reply draft the service keeps for a messaging thread: the fields the composer reads.
#include "models/json_reader.h"

#include <QString>

struct PendingActionSnapshot {
    QString id;
    QString status;                             // "PENDING" and others
    ordered_json raw = ordered_json::object();  // the record as the service sent it

    static PendingActionSnapshot fromJson(const ordered_json& j)
    {
        PendingActionSnapshot s;
        s.id = Json::string(j, "id");
        s.status = Json::string(j, "status");
        s.raw = j.is_object() ? j : ordered_json::object();
        return s;
    }
};
