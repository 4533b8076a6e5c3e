#pragma once
// Counters bumped when goals, subjects or source adapters change; list pages and menu counts listen.
// Services announce the changes through EntityChanges::changed; the bus counts every announcement
// of those three kinds from the moment it exists (the start-up wiring creates it first).
#include "services/entity_changes.h"

#include <QJSEngine>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class EntityRefreshBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int goals READ goals NOTIFY changed)
    Q_PROPERTY(int subjects READ subjects NOTIFY changed)
    Q_PROPERTY(int sourceAdapters READ sourceAdapters NOTIFY changed)
    // Raised by every note created, saved or deleted (one by one or in bulk): the notes page
    // reloads when it moves. Not part of sum(): the menu counts do not follow notes.
    Q_PROPERTY(int notes READ notes NOTIFY notesChanged)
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
    int goals() const { return _goals; }
    int subjects() const { return _subjects; }
    int sourceAdapters() const { return _sourceAdapters; }
    int notes() const { return _notes; }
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
