#pragma once
// A signal of a toolkit class the theme has no header for (a control's visualFocusChanged, a
// button's pressedChanged), connected by its index in that class. An item made from QML has a
// meta-object of its own, so the class is found up its chain once, and the index looked up once
// for every item after it.
#include <QMetaObject>
#include <QObject>
#include <cstring>

struct SignalOfClass {
    const char* className;
    const char* signature;  // normalised, "pressedChanged()"
    const QMetaObject* meta = nullptr;
    int index = -1;

    // The connection of `sender`'s signal to `receiver`'s method `slot` (a signature); none when
    // `sender` is not of the class.
    QMetaObject::Connection connect(const QObject* sender, const QObject* receiver, const char* slot)
    {
        const QMetaObject* m = sender->metaObject();
        while (m && m != meta && std::strcmp(m->className(), className) != 0)
            m = m->superClass();
        if (!m)
            return {};
        if (m != meta) {
            meta = m;
            index = m->indexOfSignal(signature);
        }
        const int slotIndex = receiver->metaObject()->indexOfSlot(slot);
        if (index < 0 || slotIndex < 0)
            return {};
        return QMetaObject::connect(sender, index, receiver, slotIndex);
    }
};
