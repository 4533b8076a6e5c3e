#pragma once
#include <QJSEngine>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The process-wide count of open modal surfaces; the floating composer hides while it is above 0.
class ModalPresence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ count NOTIFY countChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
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
    int count() const { return _count; }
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

signals:
    void countChanged();

private:
    ModalPresence() = default;
    int _count = 0;
};
