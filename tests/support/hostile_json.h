#pragma once
// JSON texts built to break parsers, shared by the suites that check each entry point.
#include <QByteArray>

namespace HostileJson {

// {"a":{"a":...1,"b":1},"b":1}, `levels` deep. The second key at every level is what makes a
// naive ordered parse copy the nested value (and overflow the stack) while it builds.
inline QByteArray nestedObjects(int levels)
{
    QByteArray text;
    for (int i = 0; i < levels; ++i)
        text += "{\"a\":";
    text += "1";
    for (int i = 0; i < levels; ++i)
        text += ",\"b\":1}";
    return text;
}

// [[[...]]], `levels` deep.
inline QByteArray nestedArrays(int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

}  // namespace HostileJson
