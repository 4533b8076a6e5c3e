#pragma once
// The badge numbers of the menus, from "/dashboard/menu-counts".
#include "models/json_reader.h"

#include <QHash>
#include <QMap>
#include <QString>

struct MenuCounts {
    int playbooks = 0;
    int operatesSubjects = 0;
    QMap<QString, int> inputStreamsByProvider;
    int goals = 0;
    int decisions = 0;
    int competitors = 0;
    int routines = 0;
    int sequences = 0;
    int projects = 0;
    int notificationsUnread = 0;
    int broadcastsPending = 0;
    int tasks = 0;
    int notes = 0;
    int documents = 0;
    int team = 0;
    int contacts = 0;
    int supporters = 0;
    int leaders = 0;

    // Each count must be a number or absent (a real is cut toward zero); another kind throws
    // Json::FormatError. "decisions" wins over "mandates".
    static MenuCounts fromJson(const ordered_json& data);
    // The count of a menu key ("mandates" gives decisions); an unknown key gives 0.
    int byKey(const QString& key) const;
    bool operator==(const MenuCounts&) const = default;
};
