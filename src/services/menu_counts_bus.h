#pragma once
// The menus' badge counts, fetched from "/dashboard/menu-counts" and fetched again whenever an
// entity revision changes or a record of any kind is announced changed (EntityChanges). One fetch
// at a time: a refresh asked for while one runs is dropped.
#include "models/menu_counts.h"

#include <QCoro/QCoroTask>
#include <QObject>

class MenuCountsBus : public QObject {
    Q_OBJECT
public:
    static MenuCountsBus& instance();

    const MenuCounts& counts() const { return _counts; }
    bool loaded() const { return _loaded; }
    bool inFlight() const { return _inFlight; }

    QCoro::Task<void> refresh();
    // Starts a refresh unless the counts are loaded or a fetch runs.
    void ensureLoaded();
    // The account signed out: its counts go, and a fetch still running for it is dropped, so the
    // next account never sees the previous one's badges.
    void clear();

signals:
    void changed();

private:
    MenuCountsBus();
    void _onEntitiesChanged();

    MenuCounts _counts;
    bool _loaded = false;
    bool _inFlight = false;
    int _lastSeenRevisionSum = -1;
    int _generation = 0;
};
