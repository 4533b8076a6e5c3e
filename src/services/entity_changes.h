#pragma once
// How services announce that goals, subjects or source adapters changed on the backend, without
// knowing who listens: the state layer's EntityRefreshBus counts the announcements for the list
// pages and menu counts.
#include <QObject>

class EntityChanges : public QObject {
    Q_OBJECT
public:
    enum class Kind { goals, subjects, sourceAdapters };
    static EntityChanges& instance()
    {
        static EntityChanges* changes = new EntityChanges();
        return *changes;
    }
    void announce(Kind kind) { emit announced(kind); }

signals:
    void announced(EntityChanges::Kind kind);

private:
    EntityChanges() = default;
};
