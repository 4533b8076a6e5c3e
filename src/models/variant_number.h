#pragma once
// Whether a value handed over from QML or a variant map holds a number of any width; a text that
// reads as one does not count.
#include <QVariant>

inline bool isNumberVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}
