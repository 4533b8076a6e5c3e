#pragma once
#include "core/qml_properties.h"

#include <QJSEngine>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The process-wide count of open modal surfaces; the floating composer hides while it is above 0.
// Beside it, the count of open popup menus (which are not modal): tooltips hide while one is open,
// so a tooltip that came up over its button never lies over the menu that button opened.
class ModalPresence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ count NOTIFY countChanged)
    READ_PROPERTY(int, count, countChanged, _count)
    READ_PROPERTY(int, menus, menusChanged, _menus)
public:
    static ModalPresence& instance()
    {
        static ModalPresence* p = new ModalPresence();
        return *p;
    }
    static ModalPresence* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }
    int depth() const { return _count; }
    Q_INVOKABLE void enter()
    {
        ++_count;
        emit countChanged();
    }
    Q_INVOKABLE void exit()
    {
        if (_count == 0)
            return;
        --_count;
        emit countChanged();
    }

    Q_INVOKABLE void enterMenu()
    {
        ++_menus;
        emit menusChanged();
    }
    Q_INVOKABLE void exitMenu()
    {
        if (_menus == 0)
            return;
        --_menus;
        emit menusChanged();
    }

signals:
    void countChanged();
    void menusChanged();

private:
    ModalPresence() = default;
    int _count = 0;
    int _menus = 0;
};
