#pragma once
// The dashboard's screen context: one module per visible tile, in the order the tiles registered.
// A question sent from the dashboard carries it as its snapshot.
#include "core/qml_properties.h"
#include "models/screen_snapshot.h"

#include <QJSEngine>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;

class ScreenContextRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(int, count, changed, int(_entries.size()))
public:
    // The process's one registry, labelled "dashboard"; never disposed.
    static ScreenContextRegistry& dashboard();
    static ScreenContextRegistry* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&dashboard(), QJSEngine::CppOwnership);
        return &dashboard();
    }

    QString label() const { return _label; }

    // Stores the module under the id, replacing an earlier one in its place; an empty id is ignored.
    void registerModule(const QString& moduleId, const ScreenSnapshotModule& module);
    // Removes the module of that id, whoever registered it; an empty id is ignored.
    void unregisterModule(const QString& moduleId);
    // Registration on behalf of one holder (a tile's scope). Two holders may register the same id
    // (two tiles of one module): the id shows the latest holder's module, and a holder that goes
    // away removes only its own registration, so the other tile's module stays.
    void registerFor(const void* holder, const QString& moduleId, const ScreenSnapshotModule& module);
    void unregisterFor(const void* holder, const QString& moduleId);
    Q_INVOKABLE void clearAll();

    // None while no module is registered.
    std::optional<ScreenSnapshot> snapshot() const;
    QList<ScreenSnapshotModule> modules() const;

    // For QML: a module as {title, itemCount, summary?, envelope}.
    Q_INVOKABLE void registerModule(const QString& moduleId, const QVariantMap& module);
    Q_INVOKABLE QVariantMap snapshotJson() const;

    // Tests make their own; the app uses dashboard().
    explicit ScreenContextRegistry(QString label, QObject* parent = nullptr) : QObject(parent), _label(std::move(label)) {}

signals:
    void changed();

private:
    struct Holding {
        const void* holder;  // null: registered by id alone
        ScreenSnapshotModule module;
    };
    struct Entry {
        QString moduleId;
        QList<Holding> holdings;  // the last one is shown
    };
    Entry* find(const QString& moduleId);
    void put(const void* holder, const QString& moduleId, const ScreenSnapshotModule& module);

    QString _label;
    QList<Entry> _entries;  // insertion order
};

// A module from QML: {moduleId?, title, itemCount, summary, envelope}.
ScreenSnapshotModule screenModuleFromVariant(const QString& moduleId, const QVariantMap& module);
