#pragma once
// Counters bumped when goals, subjects or source adapters change; list pages and menu counts listen.
// Services announce the changes through EntityChanges::changed; the bus counts every announcement
// of those three kinds from the moment it exists (the start-up wiring creates it first).
#include "core/qml_properties.h"
#include "services/entity_changes.h"

#include <QJSEngine>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class EntityRefreshBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(int, goals, changed, _goals)
    READ_PROPERTY(int, subjects, changed, _subjects)
    READ_PROPERTY(int, sourceAdapters, changed, _sourceAdapters)
    // Raised by every note created, saved or deleted (one by one or in bulk): the notes page
    // reloads when it moves. Not part of sum(): the menu counts do not follow notes.
    READ_PROPERTY(int, notes, notesChanged, _notes)
public:
    static EntityRefreshBus& instance()
    {
        static EntityRefreshBus* bus = new EntityRefreshBus();
        return *bus;
    }
    static EntityRefreshBus* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }
    int sum() const { return _goals + _subjects + _sourceAdapters; }

    void notifyGoalsChanged()
    {
        ++_goals;
        emit changed();
    }
    void notifySubjectsChanged()
    {
        ++_subjects;
        emit changed();
    }
    void notifySourceAdaptersChanged()
    {
        ++_sourceAdapters;
        emit changed();
    }

    void notifyNotesChanged()
    {
        ++_notes;
        emit notesChanged();
    }

signals:
    void changed();
    void notesChanged();

private:
    EntityRefreshBus()
    {
        // The kinds the menu counts follow; every other kind reaches its pages through
        // EntityChanges alone.
        connect(&EntityChanges::instance(), &EntityChanges::changed, this, [this](const QString& kind) {
            if (kind == EntityKind::goal)
                notifyGoalsChanged();
            else if (kind == EntityKind::subject)
                notifySubjectsChanged();
            else if (kind == EntityKind::sourceAdapter)
                notifySourceAdaptersChanged();
            else if (kind == EntityKind::note)
                notifyNotesChanged();
        });
    }
    int _goals = 0;
    int _subjects = 0;
    int _sourceAdapters = 0;
    int _notes = 0;
};
